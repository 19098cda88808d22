#include "Vell_NetwInfoF.h"

#include "Vell_PaintedTabs.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <Vell_RecTypes.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 netwInfoWholeTable = -9999;
const QString netwInfoYes = u"&Ναί"_s;

TOxalGridColumn *netwInfoColumn(TOxalGridDBTableView *view, const QString &field, const QString &caption,
                                const QString &item = QString())
{
    TOxalGridColumn *column = view->createColumn(u"Col"_s + field);
    column->fieldName = field;
    column->caption = caption;
    if (!item.isEmpty())
        Oxal_cxUseItem(*column, item);
    return column;
}

void netwInfoApplName(const TOxalGridColumn &, int, const QVariant &value, QString &text)
{
    Vell_Get_ApplCodeName(value.toString(), text);
}

// A code that is not a number counts as 0.
void netwInfoTableCaption(const TOxalGridColumn &, int, const QVariant &value, QString &text)
{
    Vell_Get_RecTypeCaption(value.toString().toInt(), text);
}

QPushButton *netwInfoButton(QWidget *parent, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setToolTip(hint);
    return button;
}

bool netwInfoConfirmed(const QString &question, const QStringList &buttons)
{
    const int answer = OxalMessageDlg(question, mtaConfirmation, buttons, 1);
    return answer > 0 && buttons.value(answer - 1).remove(u'^') == netwInfoYes;
}

} // namespace

TDEPNetwInfoF::TDEPNetwInfoF(QWidget *parent)
    : TVell_FormF(parent)
    , UQ(new TOxalKbmClientQuery(this))
    , LQ(new TOxalKbmClientQuery(this))
{
    UQ->setSQL(u"select USR_ID,USR_NAME,LIN_NODEID,%1,%2,%3,%4,%5 from V_USERS_SHARED join T_LOGINS on %6=USR_ID"_s.arg(
        u"LG_APPLICATION"_s, u"LG_APPLVERSION"_s, u"LG_IPADDR"_s, u"LG_STATION"_s, u"LG_WHENINFO"_s, u"LG_USERID"_s));
    LQ->setSQL(u"select T_Lock_recs.* from T_Lock_recs"_s);
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({UQ, LQ});
    buildWidgets();
    connectWidgets();
    can_unlock = Perm_QueryAllowed(UnlockRight);
    can_be_maxed = true;
}

TDEPNetwInfoF::~TDEPNetwInfoF() = default;

void TDEPNetwInfoF::buildWidgets()
{
    PG = new TVell_PaintedTabs(this);
    UserSheet = new QWidget;
    RecSheet = new QWidget;
    PG->addTab(UserSheet, u"Χειριστές"_s);
    PG->addTab(RecSheet, u"Εγγραφές"_s);
    UsersLabel = new TOxalHTMLabel(UserSheet);
    UsersLabel->SetHTMLText({u"Οι παρακάτω χρήστες εμφανίζονται ως συνδεδεμένοι <br>με τη βάση:"_s});
    LocksLabel = new TOxalHTMLabel(RecSheet);
    LocksLabel->SetHTMLText({u"Οι παρακάτω εγγραφές εμφανίζονται ως «επεξεργαζόμενες»<br>που διατίθενται μόνο για ανάγνωση:"_s});
    UsersGrid = new TOxalGrid(UserSheet);
    View2 = new TOxalGridDBTableView;
    View2->setObjectName(u"View2"_s);
    UsersGrid->addView(View2);
    LocksGrid = new TOxalGrid(RecSheet);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    LocksGrid->addView(View1);
    for (auto [sheet, label, grid] : {std::tuple{UserSheet, UsersLabel, UsersGrid}, std::tuple{RecSheet, LocksLabel, LocksGrid}}) {
        auto *layout = new QVBoxLayout(sheet);
        layout->addWidget(label);
        layout->addWidget(grid, 1);
    }
    buildUserColumns();
    buildLockColumns();
    Init_CxGrids({UsersGrid, LocksGrid}, false);
    View2->columnByFieldName(u"LG_APPLICATION"_s)->onGetDisplayText = netwInfoApplName;
    TOxalGridColumn *table = View1->columnByFieldName(u"LCK_TABLEID"_s);
    table->onGetDisplayText = netwInfoTableCaption;
    table->onGetFilterDisplayText = netwInfoTableCaption;
    View1->columnByFieldName(u"LCK_APPL"_s)->onGetDisplayText = netwInfoApplName;
    View2->setDataSet(UQ);
    View1->setDataSet(LQ);

    UNDOICON = netwInfoButton(this, u"Ανανέωση"_s, u"Ανανέωση απο Αρχεία"_s);
    ExitB = netwInfoButton(this, u"Έξοδος"_s, u"Έξοδος"_s);
    UnlockB = netwInfoButton(this, u"Ξεκλείδωμα Χρήστη"_s, u"«Ξεκλείδωμα» όλων των εγγραφών\r\nεπιλεγμένου Χρήστη."_s);
    unlockOneB = netwInfoButton(this, u"Ξεκλείδωμα Εγγραφής"_s, u"«Ξεκλείδωμα» επιλεγμένης εγγραφής"_s);
    UnlockAllB = netwInfoButton(this, u"Ξεκλείδωμα Όλων"_s, u"«Ξεκλείδωμα» Όλων των Κλειδωμένων Εγγραφών"_s);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {UNDOICON, UnlockB, unlockOneB, UnlockAllB})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(ExitB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PG, 1);
    layout->addLayout(buttons);
    resize(760, 480);
}

void TDEPNetwInfoF::buildUserColumns()
{
    netwInfoColumn(View2, u"USR_ID"_s, u"ID Χειριστή"_s);
    netwInfoColumn(View2, u"USR_NAME"_s, u"Χειριστής"_s);
    netwInfoColumn(View2, u"LG_STATION"_s, u"Σταθμός Εργασίας"_s);
    netwInfoColumn(View2, u"LG_WHENINFO"_s, u"Σύνδεση"_s, u"WhenEd"_s);
    netwInfoColumn(View2, u"LG_APPLICATION"_s, u"Εφαρμογή"_s);
    netwInfoColumn(View2, u"LG_APPLVERSION"_s, u"Έκδοση Εφαρμογής"_s);
    netwInfoColumn(View2, u"LIN_NODEID"_s, u"Κόμβος"_s);
    netwInfoColumn(View2, u"LG_IPADDR"_s, u"Διεύθυνση IP"_s);
}

void TDEPNetwInfoF::buildLockColumns()
{
    netwInfoColumn(View1, u"LCK_TABLEID"_s, u"Πίνακας"_s);
    netwInfoColumn(View1, u"LCK_DESCR"_s, u"Αφορά"_s);
    netwInfoColumn(View1, u"LCK_WHENINFO"_s, u"Ημέρα & Ώρα"_s, u"WhenEd"_s);
    netwInfoColumn(View1, u"LCK_USRID"_s, u"Χειριστής"_s, u"UserNameEd"_s);
    netwInfoColumn(View1, u"LCK_APPL"_s, u"Εφαρμογή"_s);
}

void TDEPNetwInfoF::connectWidgets()
{
    connect(PG, &QTabWidget::currentChanged, this, &TDEPNetwInfoF::PGChange);
    connect(UNDOICON, &QPushButton::clicked, this, &TDEPNetwInfoF::read_Data);
    connect(ExitB, &QPushButton::clicked, this, &TDEPNetwInfoF::CloseWindow);
    connect(UnlockB, &QPushButton::clicked, this, &TDEPNetwInfoF::UnlockBClick);
    connect(unlockOneB, &QPushButton::clicked, this, &TDEPNetwInfoF::unlockOneBClick);
    connect(UnlockAllB, &QPushButton::clicked, this, &TDEPNetwInfoF::UnlockAllBClick);
}

QString TDEPNetwInfoF::layoutFile() const
{
    return Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"Network_Info.dat"_s : QString();
}

void TDEPNetwInfoF::read_Data()
{
    const TOxalWaitCursor cursor;
    try {
        LQ->close();
        UQ->close();
        LQ->OxalOpen();
        UQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
    }
    if (m_layoutsRestored)
        return;
    m_layoutsRestored = true;
    ReStore_TableViewLayout(View1, layoutFile(), u"View1"_s);
    ReStore_TableViewLayout(View2, layoutFile(), u"View2"_s);
}

void TDEPNetwInfoF::PGChange()
{
    const bool users = PG->currentIndex() == UsersPage;
    UnlockB->setVisible(users);
    unlockOneB->setVisible(!users);
    UnlockAllB->setVisible(!users);
    TOxalKbmClientQuery *query = users ? UQ : LQ;
    if (!query->isActive() && Oxal_ApplDataModule()) {
        try {
            query->OxalOpen();
        } catch (const EOxalServerError &error) {
            OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
        }
    }
}

void TDEPNetwInfoF::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        read_Data();
        return;
    }
    TVell_FormF::keyPressEvent(event);
}

bool TDEPNetwInfoF::mayRelease()
{
    if (can_unlock)
        return true;
    OxalMessageDlg(Oxal_Texts.common.noRightsForAction, mtaWarning, {u"Ά&κυρο"_s}, 1);
    return false;
}

void TDEPNetwInfoF::UnlockBClick()
{
    if (!UQ->isActive() || UQ->isEmpty())
        return;
    const bool administrator = User_Info && (User_Info->User_Role == 1 || User_Info->User_Role == -2);
    if (!can_unlock || !administrator) {
        OxalMessageDlg(Oxal_Texts.admin.releaseUserLocksAdministratorsOnly, mtaInformation, {u"^Άκυρο"_s}, 1);
        return;
    }
    if (!netwInfoConfirmed(Oxal_Texts.admin.releaseUserLocksQuestion, {u"^Ά&κυρο"_s, netwInfoYes}))
        return;
    const QString node = UQ->fieldByName(u"LIN_NODEID"_s).asString();
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    try {
        dm->Delete_StationLocks(node);
    } catch (const EOxalServerError &) {
        OxalMessageDlg(u"Error while unlocking..."_s, mtaInformation, {u"&ΟΚ"_s}, 1);
    }
    dm->Remove_Login(node);
    read_Data();
}

int TDEPNetwInfoF::releaseLockRow(int tableId, qint64 rowId)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    const int stored = rowId == netwInfoWholeTable ? dm->Get_InDb_TableID(tableId) : tableId;
    TOxalKbmClientQuery release;
    dm->Assign_Queries({&release});
    release.setSQL(u"delete from T_LOCK_RECS where LCK_TABLEID = ? and LCK_ROWID = ?"_s);
    release.setParams({stored, rowId});
    return int(release.ExecSQL());
}

void TDEPNetwInfoF::unlockOneBClick()
{
    if (!LQ->isActive() || LQ->isEmpty() || !mayRelease())
        return;
    if (!netwInfoConfirmed(u"Με την επιλογή αυτή ελευθερώνεται η επιλεγμένη εγγραφή.\rΘέλετε να συνεχίσετε;"_s,
                           {u"Ά&κυρο"_s, u"^&Ναί"_s}))
        return;
    try {
        const int table = LQ->fieldByName(u"LCK_TABLEID"_s).asInteger();
        const qint64 row = LQ->fieldByName(u"LCK_ROWID"_s).asLargeInt();
        if (releaseLockRow(table, row) != 1)
            OxalMessageDlg(u"Το κλείδωμα δεν μπόρεσε να διαγραφεί..."_s, mtaWarning, {u"&ΟΚ"_s}, 1);
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(u"Error!<br>"_s + error.message(), mtaInformation, {u"&ΟΚ"_s}, 1);
    }
    read_Data();
}

QDateTime TDEPNetwInfoF::OldLocksCutOff(const QDateTime &now)
{
    const QDateTime before = now.addSecs(-120);
    return QDateTime(before.date(), QTime(before.time().hour(), before.time().minute(), 59));
}

void TDEPNetwInfoF::UnlockAllBClick()
{
    if (!LQ->isActive() || LQ->isEmpty() || !mayRelease())
        return;
    if (!netwInfoConfirmed(u"Με την επιλογή αυτή απελευθερώνονται όλες οι κλειδωμένες (μέχρι πριν 2') εγγραφές.\rΘέλετε να συνεχίσετε;"_s,
                           {u"^Ά&κυρο"_s, netwInfoYes}))
        return;
    try {
        TOxalKbmClientQuery DelQ;
        Oxal_ApplDataModule()->Assign_Queries({&DelQ});
        // The cut-off is bound, never written into the statement.
        DelQ.setSQL(u"delete from T_LOCK_RECS where %1 <= ?"_s.arg(u"LCK_WHENINFO"_s));
        DelQ.setParams({OldLocksCutOff(Clock())});
        DelQ.ExecSQL();
    } catch (const EOxalServerError &) {
        OxalMessageDlg(u"Error!"_s, mtaInformation, {u"&ΟΚ"_s}, 1);
    }
    read_Data();
}

void TDEPNetwInfoF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    Store_TableViewLayout(View1, layoutFile(), u"View1"_s);
    Store_TableViewLayout(View2, layoutFile(), u"View2"_s);
    TVell_FormF::FormClose(Action);
}

void Vell_ShowNetworkInfo(qint32 page)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TDEPNetwInfoF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TDEPNetwInfoF>(TDEPNetwInfoF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->SetBasCaption(u"Συνδεδεμένοι Χειριστές & «Κλειδωμένες» Εγγραφές"_s);
    window->IniSection = u"NETWORK_INFO"_s;
    window->ReadPosSize_FromIni();
    window->read_Data();
    window->PG->setCurrentIndex(page == 0 ? TDEPNetwInfoF::UsersPage : page);
    window->PGChange();
    window->show();
}
