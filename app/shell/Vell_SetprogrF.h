#pragma once

#include "Vell_ShellKinds.h"

#include <Vell_ExtApplsSettings.h>
#include <Vell_FormF.h>

#include <QStringList>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The per-user list of companion programs (at most ten) that the main menu
// offers: each entry is title + "|||" + program + "|||" + parameters. The
// visible list shows the titles, the hidden one keeps the whole entries in
// the same order; the window browses the list or edits one entry.
class TSetprogrF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CompanionPrograms;
    static constexpr int MaxPrograms = Vell_MaxExtAppls;
    enum EditMode { Amending = 1, Adding = 2 };

    explicit TSetprogrF(QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;

    // Browsing: the list and its buttons work, the entry's fields don't; editing the reverse.
    void SetBrowsing(bool browsing);
    void AddBClick();
    void ChangeBClick();
    void RemoveBClick();
    void BrowseBClick();
    void OkBClick();
    void CancelBClick();
    // The hidden list takes the application's list, the visible one their titles.
    void LoadList(const QStringList &programs);
    const QStringList &Entries() const { return HiddenList; }
    int Mode() const { return EditMode_; }

    QGroupBox *EntryGroup;
    QLineEdit *TitleEd;
    QLineEdit *ProgramEd;
    QToolButton *BrowseB;
    QLineEdit *ParamsEd;
    QPushButton *OkB;
    QPushButton *CancelB;
    QListWidget *ProgList;
    QPushButton *AddB;
    QPushButton *ChangeB;
    QPushButton *RemoveB;

private:
    void buildWidgets();
    void connectWidgets();
    void clearFields();
    // The application's list follows the hidden one, is stored and the menu rebuilt.
    void publishList();
    QString entryOfFields() const;

    QStringList HiddenList;
    int EditMode_ = Amending;
};

// Opens the list, or brings the open one forward.
void Vell_ShowCompanionPrograms();
// The list in the per-user settings, section "EXT_APPLS" (through the
// settings hook when one is installed).
void Vell_StoreCompanionPrograms();
