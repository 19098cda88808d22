#pragma once

#include <Vell_FormF.h>

#include <QString>

class QFileSystemModel;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTreeView;
class TOxalHTMLabel;
class TSubDirFolderFilter;

// The modal picker of one file under a folder: the folder's tree beside the
// files of the folder selected in it, filtered by a mask that the user may
// widen to every file. Mode 1 picks a file to link, mode 3 a template.
class TSubDirF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 523;
    static constexpr int ModeLink = 1;
    static constexpr int ModeTemplate = 3;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    explicit TSubDirF(QWidget *parent = nullptr);
    ~TSubDirF() override;

    // Keeps the mode, folder and mask and makes the window ready to show.
    void init_Form(int Mode, const QString &Folder, const QString &Mask);
    void FormShow();
    void CustomizeByFilter(const QString &Filter);
    void DefMaskOnClick();
    void AllFilesOnClick();
    void ShellFolderDblClick(const QModelIndex &index);
    void FoldersListChange();
    void Update_Info();
    void FormClose(TOxalCloseAction &Action) override;
    // The chosen file: with exactly one file selected, its full path; else empty.
    QString SelectedFile() const;
    // The folder whose files the list shows.
    QString ListFolder() const;

    int UseMode = ModeLink;
    QString GivenFolder;
    QString GivenMask;
    bool Mode1InfoDrawn = false;

    TOxalHTMLabel *InfoLab;
    QWidget *Panel1;
    QTreeView *FoldersList;
    QSplitter *Splitter1;
    QTreeView *ShellFolder;
    QWidget *Panel2;
    QRadioButton *DefMaskOn;
    QRadioButton *AllFilesOn;
    QPushButton *OpenB;
    QPushButton *UndoB;
    QPushButton *OkB;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTree();
    void buildList();
    void buildButtons();
    void finish(int result);

    QFileSystemModel *m_folders;
    TSubDirFolderFilter *m_folderFilter;
    QFileSystemModel *m_files;
    QString m_treeRoot;
    bool m_shown = false;
};

// Shows the picker on the folder with the mask ("*.*" or empty for every
// file, several masks separated by ";"); the chosen file's full path, or an
// empty text when cancelled or when not exactly one file was selected.
QString Vell_PickFileInFolder(int Mode, const QString &Folder, const QString &Mask);
