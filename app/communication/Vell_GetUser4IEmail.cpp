/*
 * Lets the user pick recipients in a modal window whose two grids look at one in-memory table.
 * UsrMT and SelMT are attached to AllActUserT and filter it on USR_TEMPSELECT, so moving a user
 * between the grids means changing that one number and refreshing both filters.
 * Vell_GetUsers4IEmail creates the window, has it load the users and returns the modal answer; the
 * chosen IDs travel back as text in Var_Arr[10] of Appl_Info. Load_Users has to run before the
 * window is shown, since it also marks the recipients chosen beforehand.
 */
#include "Vell_GetUser4IEmail.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TextSplit.h>
#include <Oxal_WindLib.h>
#include <Vell_TextToolButton.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Load_Users reads the IDs chosen beforehand into a fixed array of this size, so no more than 200
// users can come in already chosen.
constexpr int MaxChosenIds = 200;
const QString PickerSection = u"SELECT_IEMAIL_USER"_s;
const QString PickerLayoutFile = u"IEmail_GetUserGrid"_s;
const QString TempSelect = u"USR_TEMPSELECT"_s;

// Active users, and the user himself whatever his state.
bool mayReceive(const TOxalDataSet &users, int self)
{
    const int id = users.fieldByName(u"USR_ID"_s).asInteger();
    // With self 7, row 7 passes even when its USR_ACT is empty, while row 9 needs a "+".
    return (id > 0 && users.fieldByName(u"USR_ACT"_s).asString() == u"+"_s) || id == self;
}

} // namespace

TGetUser4IEmailF::TGetUser4IEmailF(QWidget *parent)
    : TVell_FormF(parent)
    , AllActUserT(new TOxalDataSet(this))
    , UsrMT(new TOxalDataSet(this))
    , SelMT(new TOxalDataSet(this))
{
    AllActUserT->setObjectName(u"AllActUserT"_s);
    UsrMT->setObjectName(u"UsrMT"_s);
    SelMT->setObjectName(u"SelMT"_s);
    AllActUserT->addFields({{u"USR_ID"_s, TOxalFieldType::Integer},
                            {u"USR_NAME"_s, TOxalFieldType::String, 40},
                            {u"USR_ROLE"_s, TOxalFieldType::Integer},
                            {u"USR_LAWYER"_s, TOxalFieldType::String, 1},
                            {u"USR_CONNECT"_s, TOxalFieldType::String, 1},
                            {u"USR_GROUP"_s, TOxalFieldType::Integer},
                            {u"USR_UNAME"_s, TOxalFieldType::String, 40},
                            {TempSelect, TOxalFieldType::SmallInt}});
    AllActUserT->open();
    // The views differ only in the number they filter on, 0 above and Chosen (1) below, so a row
    // marked with one of these belongs to one grid at a time. The filter holds its own copy of the
    // number, because it runs long after this loop has ended.
    for (auto [view, chosen] : {std::pair{UsrMT, 0}, std::pair{SelMT, Chosen}}) {
        view->attachTo(*AllActUserT);
        view->setFilter([chosen](const TOxalDataSet &rows) { return rows.fieldByName(TempSelect).asInteger() == chosen; });
        view->setFiltered(true);
        view->open();
    }
    buildWidgets();
    connectWidgets();
}

void TGetUser4IEmailF::buildWidgets()
{
    HintLab = new QLabel(u" Εμφανίζονται ΜΟΝΟ οι Ενεργοί Χειριστές που δεν έχουν επιλεγεί..."_s, this);
    ASKLEKT = new QLineEdit(this);
    ASKLEKT->setObjectName(u"ASKLEKT"_s);
    ASKLEKT->setPlaceholderText(
        u"Επιλέξτε τον Χειριστή που επιθυμείτε και κάντε κλικ στο Εικονίδιο Προσθήκης στην Λίστα Αποδεκτών"_s);
    SelectB = Vell_TextToolButton(this, u"SelectB"_s, u"Προσθήκη"_s, u"Επιλογή Χειριστή"_s);
    UnselectB = Vell_TextToolButton(this, u"UnselectB"_s, u"Αφαίρεση"_s, u"Αφαίρεση Χειριστή από την Λίστα Αποδεκτών"_s);
    DoItB = Vell_TextToolButton(this, u"DoItB"_s, u"Οριστικοποίηση"_s, u"Οριστικοποίηση Αποδεκτών \r\nκαι Κλείσιμο"_s);
    ExitB = Vell_TextToolButton(this, u"ExitB"_s, u"Έξοδος"_s, u"Έξοδος"_s);
    SelLab = new QLabel(u" Επιλεγμένοι Χειριστές..."_s, this);
    UsrGrid = new TOxalGrid(this);
    UsrGrid->setObjectName(u"UsrGrid"_s);
    UsrView = new TOxalGridDBTableView;
    UsrView->setObjectName(u"UsrView"_s);
    UsrGrid->addView(UsrView);
    SelGrid = new TOxalGrid(this);
    SelGrid->setObjectName(u"SelGrid"_s);
    SelView = new TOxalGridDBTableView;
    SelView->setObjectName(u"SelView"_s);
    SelGrid->addView(SelView);
    auto *search = new QHBoxLayout;
    search->addWidget(ASKLEKT, 1);
    for (QToolButton *button : {SelectB, UnselectB, DoItB, ExitB})
        search->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(HintLab);
    layout->addLayout(search);
    layout->addWidget(UsrGrid, 3);
    layout->addWidget(SelLab);
    layout->addWidget(SelGrid, 2);
    setUpView(*UsrView, *UsrMT);
    setUpView(*SelView, *SelMT);
    // The views and their names are listed in the same order; a grid added to one list belongs at
    // the same place in the other.
    SetViewArray({UsrView, SelView});
    SetViewNameArray({u"UsrView"_s, u"SelView"_s});
    setFocusProxy(ASKLEKT);
    resize(640, 560);
}

// Gives both grids the same read-only columns, so a user looks the same above and below. USR_UNAME
// and USR_TEMPSELECT get no column: they serve the search and the filters.
void TGetUser4IEmailF::setUpView(TOxalGridDBTableView &view, TOxalDataSet &rows)
{
    view.setDataSet(&rows);
    view.deleteAllColumns();
    const QList<std::pair<QString, QString>> columns = {
        {u"USR_ID"_s, u"ID"_s},         {u"USR_NAME"_s, u"Ονοματεπώνυμο"_s}, {u"USR_GROUP"_s, u"Τμήμα"_s},
        {u"USR_ROLE"_s, u"Ρόλος"_s},    {u"USR_LAWYER"_s, u"Δικηγόρος"_s},   {u"USR_CONNECT"_s, u"Συνδέεται"_s}};
    for (const auto &[field, caption] : columns) {
        TOxalGridColumn *column = view.createColumn(field);
        column->fieldName = field;
        column->caption = caption;
        column->editing = false;
        column->width = field == u"USR_NAME"_s ? 220 : 70;
    }
    view.columnsChanged();
    view.setEditing(false);
}

void TGetUser4IEmailF::connectWidgets()
{
    // textEdited fires for the user's typing and not for setText, so text set by code starts no
    // search.
    connect(ASKLEKT, &QLineEdit::textEdited, this, [this](const QString &text) { LocateTyped(text); });
    connect(SelectB, &QToolButton::clicked, this, [this] { MoveFocused(true); });
    connect(UnselectB, &QToolButton::clicked, this, [this] { MoveFocused(false); });
    connect(UsrView->table(), &QAbstractItemView::doubleClicked, this, [this] { MoveFocused(true); });
    connect(SelView->table(), &QAbstractItemView::doubleClicked, this, [this] { MoveFocused(false); });
    connect(DoItB, &QToolButton::clicked, this, [this] { DoItBClick(); });
    connect(ExitB, &QToolButton::clicked, this, [this] { ExitBClick(); });
}

// Copies the permitted users out of the shared cache, then marks those in chosenIds. Without an
// open cache it returns early and both grids stay empty. The walk moves the cache's own cursor and
// leaves it at the end.
void TGetUser4IEmailF::Load_Users(const QString &chosenIds)
{
    TOxalGlobF *globals = Oxal_GlobalsForm();
    if (!globals || !globals->UserT->isActive())
        return;
    TOxalDataSet &users = *globals->UserT;
    const int self = User_Info ? User_Info->User_id : 0;
    for (users.first(); !users.eof(); users.next()) {
        if (!mayReceive(users, self))
            continue;
        AllActUserT->append();
        for (const QString &field : {u"USR_ID"_s, u"USR_NAME"_s, u"USR_ROLE"_s, u"USR_LAWYER"_s, u"USR_CONNECT"_s,
                                     u"USR_GROUP"_s})
            AllActUserT->fieldByName(field).setValue(users.fieldByName(field).value());
        // The upper-case name is stored once here, with the same function LocateTyped applies to
        // the typed text, so the two can be compared directly.
        AllActUserT->fieldByName(u"USR_UNAME"_s).setString(Uni_UpperCase(users.fieldByName(u"USR_NAME"_s).asString()));
        AllActUserT->fieldByName(TempSelect).setInteger(0);
        AllActUserT->post();
    }
    // The search for the given IDs goes through UsrMT, so its filter is first brought up to date
    // with the rows just added.
    refreshViews();
    std::array<qint32, MaxChosenIds> ids{};
    Oxal_DelimStrToIntArray(chosenIds, u","_s, ids);
    // The array starts out filled with zeros, so slots the text does not fill are skipped: "5,7"
    // leads to two lookups. An ID whose user was not loaded is not found and is dropped without a
    // message.
    for (qint32 id : ids)
        if (id != 0 && UsrMT->locate(u"USR_ID"_s, id))
            choose(*UsrMT, Chosen);
    refreshViews();
    UsrMT->first();
}

// Changes the mark of the current row of the given view. The grids follow at the next
// refreshViews, which the callers run themselves; Load_Users does so once after all its changes.
void TGetUser4IEmailF::choose(TOxalDataSet &rows, int chosen)
{
    rows.edit();
    rows.fieldByName(TempSelect).setInteger(chosen);
    rows.post();
}

void TGetUser4IEmailF::refreshViews()
{
    UsrMT->refreshFilter();
    SelMT->refreshFilter();
}

// The row is taken from the grid it leaves: the upper one when choosing, the lower one when taking
// back. With no current row there, nothing happens.
void TGetUser4IEmailF::MoveFocused(bool choose)
{
    TOxalDataSet &rows = choose ? *UsrMT : *SelMT;
    if (rows.isEmpty() || rows.eof())
        return;
    // The parameter hides the method of the same name, hence the explicit this.
    this->choose(rows, choose ? Chosen : 0);
    refreshViews();
}

// Walks the upper grid's rows from the top and stops at the first match; without a match the
// position stays where it was. An empty text matches the first row, because every string starts
// with the empty one.
void TGetUser4IEmailF::LocateTyped(const QString &text)
{
    const QString key = Uni_UpperCase(text.trimmed());
    const int column = UsrMT->fieldIndex(u"USR_UNAME"_s);
    for (int row = 0; row < UsrMT->recordCount(); ++row) {
        if (UsrMT->stringAt(row, column).startsWith(key)) {
            UsrMT->setPosition(row);
            return;
        }
    }
}

// Reads the rows by number, so the lower grid's current row does not move. With nobody chosen the
// result is empty, a case DoItBClick stops beforehand.
QString TGetUser4IEmailF::ChosenIds() const
{
    QStringList ids;
    const int column = SelMT->fieldIndex(u"USR_ID"_s);
    for (int row = 0; row < SelMT->recordCount(); ++row)
        ids.append(SelMT->stringAt(row, column));
    return ids.join(u',');
}

// With no recipient the window stays open after the message, so the answer AnswerChosen always
// comes with at least one chosen row.
void TGetUser4IEmailF::DoItBClick()
{
    if (SelMT->isEmpty()) {
        OxalInfoMessage(u"Δεν έχετε επιλέξει αποδέκτες!"_s);
        return;
    }
    // The IDs are stored before the window closes, because the caller looks for them as soon as
    // ShowModal returns.
    if (Appl_Info)
        Appl_Info->Var_Arr[10] = ChosenIds();
    ModalResult = AnswerChosen;
    CloseWindow();
}

// Var_Arr[10] is left as it was, so a caller may read it only after the answer AnswerChosen.
void TGetUser4IEmailF::ExitBClick()
{
    ModalResult = AnswerExit;
    CloseWindow();
}

// Position and grid layouts are written before the base class handles the close, whichever button
// led here.
void TGetUser4IEmailF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

int Vell_GetUsers4IEmail(const QString &caption, const QString &chosenIds, TOxalFormF *card)
{
    // A picker that is already open is neither reused nor refilled; the caller gets 0 and has to
    // treat it as no answer.
    if (Find_WindowForm(TGetUser4IEmailF::WindowKind, 0))
        return 0;
    auto *picker = TOxalFormF::CreateSDI<TGetUser4IEmailF>(TGetUser4IEmailF::WindowKind, 0, false);
    if (!picker)
        return 0;
    picker->CallBackWind = card;
    picker->SetBasCaption(caption.isEmpty() ? u"Επιλογή Χειριστών"_s : caption);
    // The section and the layout file name are set before anything is read back, as the stored
    // position and grid layouts belong to them.
    picker->IniSection = PickerSection;
    picker->Set_GridIniName(PickerLayoutFile);
    picker->ReadPosSize_FromIni();
    picker->Load_Users(chosenIds);
    picker->Custom_ReStore_Views();
    picker->SetDialogFrame();
    return picker->ShowModal();
}
