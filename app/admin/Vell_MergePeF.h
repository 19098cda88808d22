#pragma once

#include "Vell_AdminKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
class TVellMergeList;

// Merges duplicate persons of one kind, or duplicate users, into the entry
// the administrator selects in the merge list; every reference to the others
// moves to it and the others go, all in one transaction.
class TMergePeF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MergePersons;
    enum TPage { PersonsPage = 0, UsersPage = 1 };

    explicit TMergePeF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    void Init_Form();
    void FormClose(TOxalCloseAction &Action) override;

    // The person kind chosen (SY_KIND), 0 when none.
    int PersonKind() const;
    void SetPersonKind(int kind);
    // The persons of the kind by the name typed, or by the ID typed; false
    // when nothing was read.
    bool Get_Synall(bool byID);
    bool ReadUsers();
    // The result's current row into the merge list.
    void AddCurrentPerson();
    void AddCurrentUser();
    // The merge of the active tab; true when it ran to the end.
    bool MergeBClick();
    bool Do_Merge_Persons();
    bool Do_Merge_Users();
    QString Get_SourceNames() const;
    // The calls of a merge of the list, as one statement batch.
    QStringList PersonsBatch() const;
    QStringList UsersBatch() const;

    QTabWidget *Pages;
    QComboBox *KindCB;
    QLineEdit *NameEd;
    QLineEdit *IDEd;
    QCheckBox *SynDetailCB;
    QCheckBox *UserDetailCB;
    QPushButton *ReadUsersB;
    QPushButton *RemoveB;
    QPushButton *MergeB;
    TOxalKbmClientQuery *SynQ;
    TOxalKbmClientQuery *UsersQ;
    TOxalGrid *SynGrid;
    TOxalGrid *UsersGrid;
    TOxalGridDBTableView *SynView;
    TOxalGridDBTableView *UsersView;
    TVellMergeList *MergeList;

private:
    // The two questions, then the list's batch with the list held; the list
    // empties once the batch committed.
    bool mergeListed(QStringList (TMergePeF::*batch)() const);
    QWidget *buildPersonsPage();
    QWidget *buildUsersPage();
    // A new kind or tab: no result, no columns, an empty merge list.
    void resetResult();
    bool openRows(TOxalKbmClientQuery *rows, TOxalGridDBTableView *view, const QString &sql,
                  const QVariantList &params);
    bool confirmed(const QString &closing) const;

    TOxal_ClientKbm_DM &m_dm;
};

// Opens the window or brings the open one forward.
void Vell_ShowMergePersons();
