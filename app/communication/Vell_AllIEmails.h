#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

#include <QStringList>

class QAction;
class QCheckBox;
class QSpinBox;
class QTreeWidget;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The statement of a mailbox folder (1 received, 2 sent, 3 unsent) of the
// user bound as its one parameter, in lines: the age limit (a day count)
// for the first two folders with `onlyNew`, and in the received folder every
// unread e-mail as well with `allUnread`.
QStringList Vell_IEmailsFolderSQL(int folder, bool onlyNew, bool allUnread, int days);

// The user's internal mailbox: the received, sent and unsent e-mails, one
// folder at a time, and who has read the focused one.
class TAllIEmailsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllIEmails;
    enum TFolder { Received = 1, Sent = 2, Unsent = 3 };
    // Where a folder node keeps the count it shows.
    static constexpr int CountRole = Qt::UserRole + 1;

    explicit TAllIEmailsF(QWidget *parent = nullptr);

    // Queries, caption, the folder tree and the stored settings.
    void Init_Form();
    int CurrDisplay() const { return FCurrDisplay; }
    // Another folder, read again when the folder shown was read.
    void SetCurrDisplay(int folder);
    void Read_Data();
    // The recipients of the focused e-mail, by attribute.
    void FillRecipients();
    // Whether the subject of the row is drawn bold in the folder shown.
    bool IsBoldSubject(int row) const;
    void OpenFocused();
    void FormClose(TOxalCloseAction &Action) override;

    QTreeWidget *EList;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    TOxalGridDBTableView *View2;
    TOxalGridDBTableView *View3;
    QTreeWidget *RecTr;
    QCheckBox *OnlyNewOn;
    QCheckBox *AllUnReadenOn;
    QSpinBox *DaysEd;
    QAction *DoRefreshL;
    QAction *DoNewL;
    QAction *DoEditL;
    QAction *DoExitL;
    TOxalKbmClientQuery *VQ;
    TOxalKbmClientQuery *OneQ;
    int FCurrDisplay = 0;
    bool FillUsers = false;
    QString RecTreeIniFName;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectParts();
    TOxalGridDBTableView *viewOf(int folder) const;
    void buildColumns(TOxalGridDBTableView &view);
    void restoreRecipientLayout();
    void storeRecipientLayout() const;

    QList<bool> m_viewBuilt{false, false, false};
};

// Brings the open mailbox forward, or opens it on the folder (0 or less:
// the one last used).
void Vell_ShowIEmails(int Folder);
// Reads the folder again in an open mailbox that shows it.
void Vell_RefreshIEmailsFolder(int Folder);
