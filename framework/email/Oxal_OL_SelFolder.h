#pragma once

#include "Oxal_EmailKinds.h"
#include "Oxal_OL_Lib.h"

#include <Oxal_FormF.h>

#include <QList>

class QKeyEvent;
class QListWidget;
class QPushButton;
class TOxalHTMLabel;

// The modal picker in which the user browses the stores and their folders
// of one item kind and chooses the folder that receives exported items.
// Each list entry carries the folder's class number, the parent entry 0.
// A double click (or Enter in the folder list) opens a folder, Enter
// elsewhere chooses the selected one and Esc cancels.
class TOxalSelOLFolderF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = OxalKind_SelOLFolder;

    explicit TOxalSelOLFolderF(QWidget *parent = nullptr);

    // Lists the stores of the connected store and opens the first.
    void Fill(const TOxal_OL_Lib_Info &info);
    void OpenStore();
    void ShowPath();
    void OpenFolder();
    void GoUp();
    void ChooseFolder();

    TOxal_OL_Lib_Info TheInfo;
    QString Selected_Folder;
    TOxalItemFolder *Selected_FolderVar = nullptr;
    // The folder of each entry of FolderLB, none for the parent entry.
    QList<TOxalItemFolder *> OLEArray;

    TOxalHTMLabel *FilesLabel;
    QListWidget *FileLB;
    TOxalHTMLabel *FoldersLabel;
    QListWidget *FolderLB;
    TOxalHTMLabel *pATHLAB;
    TOxalHTMLabel *HelpLabel;
    QPushButton *SelectB;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // Lists the folder's subfolders of the kind, after the parent entry when
    // asked.
    void ListSubfolders(TOxalItemFolder &folder, bool withParentEntry);
    void AddEntry(const QString &text, int classNumber, TOxalItemFolder *folder);
};

// Shows the picker for the info; true when a folder was chosen, with
// FullFolderName and FolderVar filled; false when cancelled or when the
// store could not be reached ("Σφάλμα<br>" and the error shown).
bool Oxal_SelectOLFolder(TOxal_OL_Lib_Info &Info);
