/*
 * Lets the user choose a handler from a grid read from V_USERS_SHARED, or choose none, and passes
 * the answer on through the exchange slots of Appl_Info. The two functions at the end create the
 * picker, modal or not, and getUserPrepare gives it its settings and caller before the first
 * ReadUsers. ReadUsers builds its statement from the check box and the typed text, and sets up the
 * grid after the first successful read. Pick and Clear fill the slots, then call the caller's
 * CallBack, then close; leaving without a choice writes no slot.
 */
#include "Vell_GetUserF.h"

#include "Vell_TextToolButton.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridSummary.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString GetUserSection = u"SELECT_USER"_s;
const QString GetUserLayoutFile = u"GetUserGrid"_s;
const QString GetUserCaption = u"Επιλογή Χειριστή"_s;
const QString GetUserActiveOnly = u"Εμφανίζονται μόνο οι <B>«Ενεργοί»</B> Χειριστές"_s;
const QString GetUserClearHint =
    u"Κάντε κλικ εδώ αν θέλετε να «καθαρίσετε» το πεδίο\r\nώστε να πάρει την τιμή «Μη Ορισθέν»"_s;
const QString GetUserNotSet = u"Μ.Ο."_s;

} // namespace

TVell_GetUserF::TVell_GetUserF(QWidget *parent)
    : TVell_FormF(parent)
    , UserQ(new TOxalKbmClientQuery(this))
{
    UserQ->setObjectName(u"UserQ"_s);
    // The query is handed to the data module before anything can call ReadUsers.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({UserQ});
    buildWidgets();
    connectWidgets();
}

TVell_GetUserF::~TVell_GetUserF() = default;

void TVell_GetUserF::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    SearchEd = new QLineEdit(this);
    SearchEd->setObjectName(u"SearchEd"_s);
    SearchEd->setPlaceholderText(u"Αναζήτηση (Ονοματεπώνυμο)"_s);
    RefreshB = Vell_TextToolButton(this, u"RefreshB"_s, u"Ανανέωση"_s, u"Ανάγνωση των Χειριστών από τη βάση"_s);
    GetB = Vell_TextToolButton(this, u"GetB"_s, u"Επιλογή"_s, GetUserCaption);
    ClearB = Vell_TextToolButton(this, u"ClearB"_s, u"Μ.Ο."_s, GetUserClearHint);
    ExitB = Vell_TextToolButton(this, u"ExitB"_s, u"Έξοδος"_s, u"Έξοδος χωρίς επιλογή"_s);
    top->addWidget(SearchEd, 1);
    for (QToolButton *button : {RefreshB, GetB, ClearB, ExitB})
        top->addWidget(button);
    ActiveOnlyCh = new TOxalHTMLCheckBox(this);
    ActiveOnlyCh->setObjectName(u"ActiveOnlyCh"_s);
    ActiveOnlyCh->SetCaption(GetUserActiveOnly);
    // Ticked before connectWidgets attaches OnClick, so this preset cannot start a read.
    ActiveOnlyCh->SetChecked(true);
    ActiveOnlyCh->setMinimumHeight(22);
    Grid = new TOxalGrid(this);
    Grid->setObjectName(u"Grid"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Grid->addView(View1);
    layout->addLayout(top);
    layout->addWidget(ActiveOnlyCh);
    layout->addWidget(Grid, 1);
    resize(420, 460);
}

void TVell_GetUserF::connectWidgets()
{
    // textEdited comes from the user's typing and not from setText. Typing only moves within the
    // rows already read; the text enters the statement at the next ReadUsers.
    connect(SearchEd, &QLineEdit::textEdited, this, [this](const QString &text) { LocateTyped(text); });
    connect(SearchEd, &QLineEdit::returnPressed, this, [this] { Pick(); });
    connect(RefreshB, &QToolButton::clicked, this, [this] { ReadUsers(); });
    connect(GetB, &QToolButton::clicked, this, [this] { Pick(); });
    connect(ClearB, &QToolButton::clicked, this, [this] { Clear(); });
    connect(ExitB, &QToolButton::clicked, this, [this] { ExitLExecute(); });
    connect(ActiveOnlyCh, &TOxalHTMLCheckBox::OnClick, this, [this] { ReadUsers(); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { Pick(); });
}

// The search text is already a pattern with its quotes doubled: it goes
// between quotes once.
bool TVell_GetUserF::ActiveOnly() const
{
    return ActiveOnlyCh->Checked();
}

// The office's people only: the first administrator (ID 1), whom the server
// lays down with the database, and the programs' own accounts hold no cases.
QString TVell_GetUserF::UsersSQL() const
{
    // The coalesce lets an account with a null usr_service count as an ordinary one.
    const QString handlers = u"(usr_id>1) and (coalesce(usr_service,'-')<>'+')"_s;
    QString sql = ActiveOnly() ? u"select * from V_USERS_SHARED where ((%1 and (usr_Act='+'))"_s.arg(handlers)
                               : u"select * from V_USERS_SHARED where ((%1) "_s.arg(handlers);
    // The current user is let in even when inactive or otherwise left out. For user 7 the
    // condition reads ((handlers and active) or (usr_id = 7)). The outer bracket closes only here,
    // so the name filter added below narrows both halves.
    sql += u"or (usr_id = %1))"_s.arg(User_Info ? User_Info->User_id : 0);
    const QString typed = SearchEd->text().trimmed();
    // The pattern is put into its own piece before that is appended, so a percent sign in it is
    // never taken for a placeholder.
    if (!typed.isEmpty())
        sql += u" and (usr_uname like '%1')"_s.arg(Oxal_SearchPatternUpper(typed));
    return sql + u" order by usr_uname"_s;
}

// A refused statement is reported and gives false, with the grid setup and the focus left as they
// were. After a good read the focus returns to the search line for further typing.
bool TVell_GetUserF::ReadUsers()
{
    UserQ->setSQL(UsersSQL());
    try {
        UserQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"&ΟΚ"_s}, 1);
        return false;
    }
    View1->setDataSet(UserQ);
    if (!m_gridReady)
        setUpGrid();
    SearchEd->setFocus();
    return true;
}

void TVell_GetUserF::setUpGrid()
{
    // FormClose reads this flag too: a grid that was never set up has no layout worth storing.
    m_gridReady = true;
    View1->deleteAllColumns();
    const QList<std::pair<QString, QString>> columns = {
        {u"USR_ID"_s, u"ID"_s}, {u"USR_NAME"_s, u"Ονοματεπώνυμο"_s}, {u"USR_ACT"_s, u"Ενεργός"_s}};
    for (const auto &[field, caption] : columns) {
        TOxalGridColumn *column = View1->createColumn(field);
        column->fieldName = field;
        column->caption = caption;
        column->editing = false;
        column->width = field == u"USR_NAME"_s ? 240 : 60;
    }
    View1->columnsChanged();
    View1->footerSummaryItems().append({0, TOxalGridSummaryKind::Count, TOxalGridSummaryPosition::Footer, {}, {}});
    View1->summariesChanged();
    View1->setFooterVisible(true);
    View1->setEditing(false);
    // The views and their names are registered before the restore, which works on the registered
    // views.
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
    Custom_ReStore_Views();
}

// Moves to the first name that begins with the typed text, in the order of usr_uname. The text is
// upper-cased to match that column, so "ab" looks for "AB". Empty text matches the first row, and
// text without a match leaves the position alone.
void TVell_GetUserF::LocateTyped(const QString &text)
{
    const QString key = Uni_UpperCase(text.trimmed());
    const int column = UserQ->fieldIndex(u"USR_UNAME"_s);
    if (column < 0)
        return;
    for (int row = 0; row < UserQ->recordCount(); ++row) {
        if (UserQ->stringAt(row, column).startsWith(key)) {
            UserQ->setPosition(row);
            return;
        }
    }
}

void TVell_GetUserF::Pick()
{
    // Nothing is handed over unless the query stands on a real record.
    if (internWindKind != WindowKind || !Appl_Info || !UserQ->isActive() || UserQ->isEmpty() || UserQ->eof())
        return;
    const QStringList fields = {u"USR_ID"_s, u"USR_NAME"_s, u"USR_ROLE"_s, u"USR_GROUP"_s};
    // The order of the fields is the order of the slots: ID, name, role, group. Clear fills the
    // same four places in Var_Arr.
    for (int slot = 0; slot < fields.size(); ++slot) {
        const QVariant value = UserQ->fieldByName(fields.at(slot)).value();
        Appl_Info->Var_Arr[std::size_t(slot)] = value;
        Appl_Info->Strict_Inp_Arr[std::size_t(slot)] = value;
    }
    // Set before CallBack, so the caller finds the ID here as well as in slot 0.
    Appl_Info->ModalResultInt = UserQ->fieldByName(u"USR_ID"_s).asInteger();
    if (CallBackWind)
        CallBackWind->CallBack(this, WindowKind, this);
    finish(AnswerPicked);
}

// "Not set" is an answer too, so it closes with AnswerPicked like a real choice; the ID 0 tells
// the two apart.
void TVell_GetUserF::Clear()
{
    if (!Appl_Info)
        return;
    Appl_Info->Var_Arr[0] = 0;
    Appl_Info->Var_Arr[1] = GetUserNotSet;
    Appl_Info->Var_Arr[2] = 0;
    Appl_Info->Var_Arr[3] = 0;
    Appl_Info->ModalResultInt = 0;
    if (CallBackWind)
        CallBackWind->CallBack(this, WindowKind, this);
    finish(AnswerPicked);
}

void TVell_GetUserF::ExitLExecute()
{
    finish(AnswerExit);
}

// The result is stored before the window closes, so it is in place when a modal run ends.
void TVell_GetUserF::finish(int answer)
{
    ModalResult = answer;
    CloseWindow();
}

// Enter in the grid picks, as a double click does; Escape leaves.
bool TVell_GetUserF::FormKeyDown(QKeyEvent *event)
{
    // Only with the focus in the grid: in the search line Enter already reaches Pick through
    // returnPressed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && View1->table()->hasFocus()) {
        Pick();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        ExitLExecute();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TVell_GetUserF::FormClose(TOxalCloseAction &Action)
{
    // Position and size are stored at each close, the grid layout only once it exists.
    WritePosSize_ToIni();
    if (m_gridReady)
        Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

namespace {

// The order matters: the ini section comes before the position is read, and the layout name before
// ReadUsers, whose first success restores the grid's layout.
void getUserPrepare(TVell_GetUserF &picker, const QString &caption, TOxalFormF *caller)
{
    picker.IniSection = GetUserSection;
    picker.ReadPosSize_FromIni();
    picker.Set_GridIniName(GetUserLayoutFile);
    picker.SetBasCaption(caption.isEmpty() ? GetUserCaption : caption);
    picker.CallBackWind = caller;
    picker.ClearB->setVisible(true);
    picker.ReadUsers();
}

} // namespace

// Gives 0 without running a dialog when ShowOpenWindow finds the picker already open or when it
// cannot be created.
int Vell_SelectUserModal(const QString &caption, TOxalFormF *caller)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_GetUserF::WindowKind, 0, open))
        return 0;
    auto *picker = TOxalFormF::CreateSDI<TVell_GetUserF>(TVell_GetUserF::WindowKind, 0, false);
    if (!picker)
        return 0;
    // Pick replaces this mark with the user's ID and Clear with 0; ExitLExecute leaves it as it
    // is.
    if (Appl_Info)
        Appl_Info->ModalResultInt = -999;
    getUserPrepare(*picker, caption, caller);
    return picker->ShowModal();
}

// Returns as soon as the picker is shown, so the choice reaches the caller only through CallBack.
void Vell_SelectUser(const QString &caption, TOxalFormF *caller)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_GetUserF::WindowKind, 0, open))
        return;
    auto *picker = TOxalFormF::CreateMDI<TVell_GetUserF>(TVell_GetUserF::WindowKind, 0, false, false);
    if (!picker)
        return;
    getUserPrepare(*picker, caption, caller);
    picker->show();
    // ReadUsers sets this focus only after a successful read; here it is set even when the read
    // failed.
    picker->SearchEd->setFocus();
}
