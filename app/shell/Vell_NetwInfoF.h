#pragma once

#include "Vell_ShellKinds.h"

#include <Vell_FormF.h>

#include <QDateTime>

#include <functional>

class QPushButton;
class QTabWidget;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// Who is connected to the application server (T_LOGINS) and which records
// are locked (T_LOCK_RECS), with the release of locks for a user who holds
// right 100001: one lock, every lock older than two minutes, or, for the
// administrator roles, every lock and the login row of one workstation.
class TDEPNetwInfoF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_NetworkInfo;
    static constexpr int UsersPage = 0;
    static constexpr int RecordsPage = 1;
    static constexpr int UnlockRight = 100001;

    explicit TDEPNetwInfoF(QWidget *parent = nullptr);
    ~TDEPNetwInfoF() override;

    void FormClose(TOxalCloseAction &Action) override;

    // Reads both lists again; the first time also restores the grid layouts.
    void read_Data();
    void PGChange();
    void UnlockBClick();
    void unlockOneBClick();
    void UnlockAllBClick();

    // The release of old locks deletes what was taken up to this moment: two
    // minutes before `now`, at second 59 of that minute.
    static QDateTime OldLocksCutOff(const QDateTime &now);
    // The moment the old-locks release takes as now.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    bool can_unlock = false;
    TOxalKbmClientQuery *UQ;
    TOxalKbmClientQuery *LQ;
    QTabWidget *PG;
    QWidget *UserSheet;
    QWidget *RecSheet;
    TOxalHTMLabel *UsersLabel;
    TOxalHTMLabel *LocksLabel;
    TOxalGrid *UsersGrid;
    TOxalGrid *LocksGrid;
    TOxalGridDBTableView *View2;
    TOxalGridDBTableView *View1;
    QPushButton *UNDOICON;
    QPushButton *ExitB;
    QPushButton *UnlockB;
    QPushButton *unlockOneB;
    QPushButton *UnlockAllB;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWidgets();
    void buildUserColumns();
    void buildLockColumns();
    void connectWidgets();
    QString layoutFile() const;
    bool mayRelease();
    // Deletes one lock row with the user's own privileges; the rows deleted.
    int releaseLockRow(int tableId, qint64 rowId);

    bool m_layoutsRestored = false;
};

// Opens the window on `page` (0 users, 1 records), or brings the open one
// forward as it is.
void Vell_ShowNetworkInfo(qint32 page);
