/*
 * Replaces a handler by an external lawyer in the cases and the tables that go with them, and then
 * deletes the handler's user record. ReadBClick fills the two lists. AllaxeBClick takes the
 * current row of each, refuses users who must stay, asks for confirmation and calls
 * changeUserToEdik, which runs the statements of HandOverBatch in one query and reads the lists
 * again. The lists are filled on request, and until then a press on AllaxeB does nothing.
 */
#include "Vell_UserToEdikF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_LongRun.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString UserToEdikSection = u"USER_TO_EDIK"_s;
const QString Explanation = u"Με την Λειτουργία αυτή ο ΕΠΙΛΕΓΜΕΝΟΣ ΧΕΙΡΙΣΤΗΣ <FONT color=\"#FF0000\">ΑΦΑΙΡΕΙΤΑΙ</FONT> "
                            "<BR>και στη θέση του (στις υποθέσεις && ενέργειες) συσχετίζεται ο ΕΠΙΛΕΓΜΕΝΟΣ ΕΞΩΤΕΡΙΚΟΣ "
                            "ΔΙΚΗΓΟΡΟΣ."_s;
const QString NotDeletable = u"Η συγκεκριμένη εγγραφή δεν μπορεί να διαγραφεί!"_s;

// The ID and name of the list's current row, or an ID of 0 when it has none.
std::pair<int, QString> currentOf(TOxalKbmClientQuery &rows, const QString &nameField)
{
    // A list not yet read is closed and counts as having no row.
    if (!rows.isActive() || rows.isEmpty() || rows.eof())
        return {0, {}};
    // Relies on the ID being the first column in both selects of ReadBClick.
    return {rows.field(0)->asInteger(), rows.fieldByName(nameField).asString()};
}

} // namespace

TUserToEdikF::TUserToEdikF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , ReadB(new QPushButton(u"Ανάγνωση"_s, this))
    , AllaxeB(new QPushButton(u"Αντικατάσταση"_s, this))
    , UsersQ(new TOxalKbmClientQuery(this))
    , LawyersQ(new TOxalKbmClientQuery(this))
    , m_dm(dm)
{
    IniSection = UserToEdikSection;
    ReadB->setObjectName(u"ReadB"_s);
    AllaxeB->setObjectName(u"AllaxeB"_s);
    AllaxeB->setDefault(true);
    UsersQ->setObjectName(u"UsersQ"_s);
    LawyersQ->setObjectName(u"LawyersQ"_s);
    // Both queries are tied to the data module here, before ReadBClick fetches them through it.
    m_dm.Assign_Queries({UsersQ, LawyersQ});
    UsersGrid = listGrid(u"UsersGrid"_s, UsersView, UsersQ, u"USR_NAME"_s);
    LawyersGrid = listGrid(u"LawyersGrid"_s, LawyersView, LawyersQ, u"SY_NAME"_s);
    auto *explanation = new QLabel(Explanation, this);
    explanation->setTextFormat(Qt::RichText);
    explanation->setWordWrap(true);
    auto *middle = new QVBoxLayout;
    middle->addWidget(ReadB);
    middle->addWidget(AllaxeB);
    middle->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(u"Χειριστές"_s, this), 0, 0);
    lists->addWidget(new QLabel(u"Εξωτερικοί Δικηγόροι"_s, this), 0, 2);
    lists->addWidget(UsersGrid, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(LawyersGrid, 1, 2);
    // Each list takes half of the width beside the buttons.
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(lists, 1);
    connect(ReadB, &QPushButton::clicked, this, [this] { ReadBClick(); });
    connect(AllaxeB, &QPushButton::clicked, this, [this] { AllaxeBClick(); });
    SetBasCaption(u"Μεταφορά από Χειριστή σε Εξωτ.Δικηγόρο"_s);
    Update_Caption();
    SetClientSize(820, 520);
}

// Makes a list of ID and name and hands its view back through the reference. The ID column follows
// from the name field: USR_NAME goes with USR_ID, any other name with SY_ID.
TOxalGrid *TUserToEdikF::listGrid(const QString &name, TOxalGridDBTableView *&view, TOxalKbmClientQuery *rows,
                                  const QString &nameField)
{
    auto *grid = new TOxalGrid(this);
    grid->setObjectName(name);
    view = new TOxalGridDBTableView;
    view->setObjectName(name + u"View"_s);
    grid->addView(view);
    view->setDataSet(rows);
    const QString idField = nameField == u"USR_NAME"_s ? u"USR_ID"_s : u"SY_ID"_s;
    for (const auto &[field, caption, width] :
         {std::tuple{idField, u"ID"_s, 60}, std::tuple{nameField, u"Όνομα"_s, 260}}) {
        TOxalGridColumn *column = view->createColumn(name + field);
        column->fieldName = field;
        column->caption = caption;
        column->width = width;
        column->editing = false;
    }
    view->columnsChanged();
    // The lists serve for choosing a row, so every way of changing data in the grid is switched
    // off.
    view->setEditing(false);
    view->setAppending(false);
    view->setInserting(false);
    view->setDeleting(false);
    return grid;
}

void TUserToEdikF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

// Returns whether both lists were read. The queries are closed before they get their SQL, and
// while one is closed currentOf gives ID 0 and AllaxeBClick stops.
bool TUserToEdikF::ReadBClick()
{
    try {
        const TOxalWaitCursor cursor;
        UsersQ->close();
        LawyersQ->close();
        // IDs of 0 are left out because 0 means "no row" in currentOf and "no handler" in the
        // tables HandOverBatch updates.
        UsersQ->setSQL(u"select USR_ID,USR_NAME from T_USERS where USR_ID>0 order by USR_NAME"_s);
        // The two name parts are joined as SY_NAME, the field that the grid and currentOf read.
        LawyersQ->setSQL(u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME from T_SYNALL where SY_ID>0 and SY_KIND=16 "
                         "order by SY_NAME"_s);
        // Both selects go out in one request.
        m_dm.GetMulti({UsersQ, LawyersQ});
        UsersQ->first();
        LawyersQ->first();
        return true;
    } catch (const EOxalServerError &error) {
        // The server's text is escaped because the dialog reads its message as HTML; a "<" in it
        // would otherwise be taken for markup.
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
}

// Builds the statements without running them. The order matters: the rows that name the user are
// changed or deleted first, his own record last.
QStringList TUserToEdikF::HandOverBatch(int userID, int lawyerID)
{
    QStringList batch;
    // For user 7 and lawyer 12 the first statement sets YP_EDIK=12 and YP_USER=0 in T_YPOTHES
    // where YP_USER=7. A lawyer already entered in such a row is overwritten.
    for (const auto &[table, lawyer, handler] : {std::tuple{u"T_YPOTHES"_s, u"YP_EDIK"_s, u"YP_USER"_s},
                                                 std::tuple{u"T_ENERG"_s, u"EN_EDIK"_s, u"EN_USER"_s},
                                                 std::tuple{u"T_RELFILES"_s, u"EN_EDIK"_s, u"EN_USER"_s},
                                                 std::tuple{u"T_ECONOM"_s, u"EN_EDIK"_s, u"EN_USER"_s}})
        batch << u"!update %1 set %2=%3, %4=0 where %4=%5;"_s.arg(table, lawyer).arg(lawyerID).arg(handler).arg(userID);
    batch << u"!delete from T_CROSSYP where CRY_PERSON=%1 and CRY_KIND=512;"_s.arg(userID)
          // The user's own rights go with him; his password goes by the trigger.
          << u"!delete from T_USER_SELECTIONS where USE_USER_ID=%1;"_s.arg(userID)
          << u"!delete from T_USERS where USR_ID=%1;"_s.arg(userID);
    return batch;
}

bool TUserToEdikF::AllaxeBClick()
{
    const auto [userID, userName] = currentOf(*UsersQ, u"USR_NAME"_s);
    const auto [lawyerID, lawyerName] = currentOf(*LawyersQ, u"SY_NAME"_s);
    // Without a current row in both lists there is nothing to hand over, and no message is shown.
    if (userID == 0 || lawyerID == 0)
        return false;
    // Without login data this is 0, which no chosen user has after the test above, so just
    // FirstUser is refused then.
    const int loggedIn = User_Info ? User_Info->User_id : 0;
    if (userID == FirstUser || userID == loggedIn) {
        OxalMessageDlg(NotDeletable, mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
    const QString question = u"Είσθε σίγουροι ότι όπου (σε υποθέσεις & ενέργειες) εμφανίζεται σαν Χειριστής ο\r(%1) %2\r"
                             "θέλετε να αντικατασταθεί με τον Εξωτερικό Δικηγόρο\r(%3) %4\r(Ο χειριστής θα γίνει "
                             "πλέον Μ.Ο.)"_s.arg(userID).arg(OxalHTMLEscape(userName)).arg(lawyerID)
                                 .arg(OxalHTMLEscape(lawyerName));
    // 1 stands for the first button, Yes; any other answer leaves the data as it was.
    if (OxalMessageDlg(question, mkQuestion, {OxalCap_Yes, OxalCap_Cancel}, 2) != 1)
        return false;
    return changeUserToEdik(userID, lawyerID);
}

// Returns whether the batch went through. The lists are read again in both cases, and the result
// of that reading does not change the answer.
bool TUserToEdikF::changeUserToEdik(int userID, int lawyerID)
{
    try {
        // The batch rewrites the whole office's cases and actions; a second
        // press while it runs would hand over a user already gone.
        const TOxalLongRun run(this);
        // The query serves this one batch and is freed at the end of the block, also when ExecSQL
        // throws.
        const std::unique_ptr<TOxalKbmClientQuery> batch(m_dm.NewQuery());
        batch->setSQL(HandOverBatch(userID, lawyerID));
        batch->ExecSQL();
    } catch (const EOxalServerError &error) {
        // The long-run guard has already ended here, since leaving the try block destroys it
        // before the message appears.
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        ReadBClick();
        return false;
    }
    // Takes the deleted user out of the list, so he cannot be chosen a second time.
    ReadBClick();
    return true;
}

// Keeps to one window: if one of this kind with key 0 is open, ShowOpenWindow deals with it and
// nothing is created.
void Vell_ShowUserToEdik()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TUserToEdikF::WindowKind, 0, open))
        return;
    // The window holds the data module by reference, so without one it cannot be made.
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    auto *window = TOxalFormF::CreateMDI<TUserToEdikF>(TUserToEdikF::WindowKind, 0, false, false, *dm);
    if (!window)
        return;
    // Read before show, so the window does not first appear at the constructor's size and then
    // jump.
    window->ReadPosSize_FromIni();
    window->show();
    window->BringToFront();
    // The focus is set when control is back in the event loop, after the showing and raising
    // above. With ReadB as context, the call is dropped if the window is destroyed before that.
    QTimer::singleShot(0, window->ReadB, [window] { window->ReadB->setFocus(); });
}
