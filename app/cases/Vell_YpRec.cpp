#include "Vell_YpRec.h"

#include "Vell_YpRecPages.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Alert.h>
#include <Oxal_Menus.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_SymbolFonts.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int YpRecFileCodeLength = 36;
constexpr int YpRecThemaLength = 80;
constexpr int YpRecMinWidth = 635;
constexpr int YpRecMinHeight = 380;
constexpr int YpRecListButtonWidth = 28;
// Room for three person lists of a few rows each with the fields below them,
// and for the tool bar's commands in two rows.
constexpr int YpRecDesignedWidth = 920;
constexpr int YpRecDesignedHeight = 640;
constexpr int YpRecStatusList = 8;
// The pending actions: mark, date, time, type, and the hidden hint of the row.
constexpr int YpRecPendingColumns = 5;
constexpr int YpRecPendingHint = 4;

// The columns of each person list, in order, with their captions; the
// hidden ones the user may bring back, the editable ones edited in place.
struct TYpRecColumn {
    const char *field;
    const char *caption;
    bool shown = true;
    bool editable = false;
    int width = 90;
};

const QList<TYpRecColumn> &ypRecListColumns(int kind)
{
    static const QList<TYpRecColumn> customers = {{"CRY_MAIN", "Β", true, false, 24},
                                                  {"CRY_PERSON", "ID", true, false, 56},
                                                  {"CRY_KINDDESCR", "Χαρ/σμός", true, true},
                                                  {"PersonName", "Ονοματεπώνυμο", true, false, 260}};
    static const QList<TYpRecColumn> opponents = {{"CRY_MAIN", "Β", true, false, 24},
                                                  {"CRY_PERSON", "ID", true, false, 56},
                                                  {"CRY_KINDDESCR", "Χαρ/σμός", true, true},
                                                  {"PersonName", "Ονοματεπώνυμο", true, false, 260},
                                                  {"THRCNT", "Νήματα Υπόθεσης", true, false, 110},
                                                  {"CRY_STR1", "Πρόσθ.Πληροφ.", true, true, 130},
                                                  {"CRY_DATE1", "Τελ.Ενημ α/Αναθέτη", false, false, 120},
                                                  {"CRY_NUM1", "CrossID", false},
                                                  {"CRY_WHEN_INS", "Εισαγωγή", false, false, 120},
                                                  {"CRY_WHEN_UPD", "Τελ.Τροπ/ση", false, false, 120}};
    static const QList<TYpRecColumn> handlers = {{"CRY_MAIN", "Β", true, false, 24},
                                                 {"CRY_KINDDESCR", "Χαρ/σμός", true, true},
                                                 {"PersonName", "Ονοματεπώνυμο", true, false, 260}};
    return kind == TBaseYpRecF::KindOpponent ? opponents : kind == TBaseYpRecF::KindHandler ? handlers : customers;
}

// The colours of a row by its state: text, and background and text when selected.
struct TYpRecStateColours {
    int state;
    QColor text;
    QColor selectedBackground;
};

const QList<TYpRecStateColours> &ypRecStateColours()
{
    // The selected new row's green is the darker one (red 0, green 128, blue
    // 0) that yellow text reads on; the bright one all but hides it.
    static const QList<TYpRecStateColours> colours = {{TBaseYpRecF::RowNew, Qt::darkGreen, Qt::darkGreen},
                                                      {TBaseYpRecF::RowMarked, Qt::darkRed, Qt::red},
                                                      {TBaseYpRecF::RowChanged, QColor(0, 0, 128), Qt::blue}};
    return colours;
}

QPushButton *ypRecButton(const char *name, const QString &caption, const QString &hint = {})
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint.isEmpty() ? caption : hint);
    button->setAutoDefault(false);
    return button;
}

int ypRecInt(const TOxalDataSet &rows, const char *field)
{
    const TOxalField *found = rows.findField(QString::fromLatin1(field));
    return found ? found->asInteger() : 0;
}

TDateTime ypRecDate(const TOxalDataSet &rows, const char *field)
{
    const TOxalField &found = rows.fieldByName(QString::fromLatin1(field));
    return found.isNull() ? 0 : Oxal_FromQDate(found.asDate());
}

} // namespace

void Vell_ShowCaseCard(int CaseID)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TBaseYpRecF::WindowKind, CaseID, open))
        return;
    TYpRecF::CreateYpWind(CaseID);
}

TYpRecF::TYpRecF(QWidget *parent)
    : TBaseYpRecF(parent)
    , MainCustB(ypRecButton("MainCustB", {}))
    , ArcLekt1(new QLineEdit)
    , ArcLekt2(new QLineEdit)
    , ArcLekt1B(ypRecButton("ArcLekt1B", u"..."_s,
                            u"Σας ενημερώνει για τον μεγαλύτερο Κωδ.Α που υπάρχει ΗΔΗ στην βάση\nκαι ταιριάζει με ότι "
                            "έχετε ήδη συμπληρώσει στο πεδίο"_s))
    , ArcLekt2B(ypRecButton("ArcLekt2B", u"..."_s))
    , PageControl(new TYpRecPages)
    , CustGrid(new TOxalGrid)
    , AntiGrid(new TOxalGrid)
    , UserGrid(new TOxalGrid)
    , CustGr(new TOxalGridDBTableView)
    , AntiGr(new TOxalGridDBTableView)
    , UserGr(new TOxalGridDBTableView)
    , BegDateEd(new TOxalDateEdit)
    , EndDateEd(new TOxalDateEdit)
    , StatusCB(new QComboBox)
    , ThemaEd(new QLineEdit)
    , DeptB(ypRecButton("DeptB", {}, u"Ομάδα Υπόθεσης"_s))
    , CategB(ypRecButton("CategB", {}, u"Επιλογή Βασικής Κατηγορίας"_s))
    , CustStB(ypRecButton("CustStB", {}, u"Επιλογή Ιδιότητας Πελάτη"_s))
    , CourtB(ypRecButton("CourtB", {}, u"Επιλογή Δικαστηρίου"_s))
    , EkkrGr(new QTableWidget(0, YpRecPendingColumns))
{
    setMinimumSize(YpRecMinWidth, YpRecMinHeight);
    SetClientSize(YpRecDesignedWidth, YpRecDesignedHeight);
    // The interest worksheet's file button is dropped on the card.
    setAcceptDrops(true);
    ArcLekt1->setObjectName(u"ArcLekt1"_s);
    ArcLekt2->setObjectName(u"ArcLekt2"_s);
    ArcLekt1->setMaxLength(YpRecFileCodeLength);
    ArcLekt2->setMaxLength(YpRecFileCodeLength);
    ThemaEd->setObjectName(u"ThemaEd"_s);
    ThemaEd->setMaxLength(YpRecThemaLength);
    BegDateEd->setObjectName(u"BegDateEd"_s);
    EndDateEd->setObjectName(u"EndDateEd"_s);
    StatusCB->setObjectName(u"StatusCB"_s);
    PageControl->setObjectName(u"PageControl"_s);
    EkkrGr->setObjectName(u"EkkrGr"_s);
    EkkrGr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EkkrGr->verticalHeader()->hide();
    EkkrGr->horizontalHeader()->hide();
    EkkrGr->horizontalHeader()->setSectionResizeMode(YpRecPendingHint - 1, QHeaderView::Stretch);
    EkkrGr->setColumnHidden(YpRecPendingHint, true);

    auto *header = new QWidget;
    buildHeader(header);
    PageControl->addTab(buildPersonsPage(), u"1"_s);
    PageControl->addTab(buildLawyersPage(), u"2"_s);
    PageControl->addTab(buildUserFieldsPage(), u"3"_s);
    PageControl->addTab(buildMemoPage(u"Παρατηρήσεις:"_s, ParatMemo, ParatSizeEd, ParatFixedCB, "ParatMemo"), u"4"_s);
    PageControl->addTab(
        buildMemoPage(u" Παρατηρήσεις (Εσωτ.Χρήσης):"_s, InternMemo, InternSizeEd, InternFixedCB, "InternMemo"),
        u"5"_s);
    PageControl->addTab(buildSharesPage(), u"6"_s);
    PageControl->addTab(buildHistoryPage(), u"7"_s);
    Init_CxGrids({UserPCGrid, RateGrid, HUserGrid}, false);
    watchDetailTables();
    auto *body = new QHBoxLayout;
    body->addWidget(PageControl, 3);
    body->addWidget(EkkrGr, 1);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    buildCaseActions();
    buildCifSwap();
    connectControls();
}

TYpRecF::~TYpRecF() = default;

QLabel *TYpRecF::fieldLabel(const char *field, const QString &caption)
{
    auto *label = new QLabel(caption);
    m_fieldLabels[QString::fromLatin1(field)].append(label);
    return label;
}

void TYpRecF::buildHeader(QWidget *header)
{
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fieldLabel("YP_CUST", u"Πελάτης:"_s));
    row->addWidget(MainCustB, 3);
    row->addWidget(fieldLabel("YP_ARC1", u"Κωδ.Φακ. Α':"_s));
    row->addWidget(ArcLekt1, 1);
    row->addWidget(ArcLekt1B);
    row->addWidget(fieldLabel("YP_ARC2", u"Β':"_s));
    row->addWidget(ArcLekt2, 1);
    row->addWidget(ArcLekt2B);
}

// The largest stored code among the other cases whose code, in search form,
// begins with what was typed; the typed text goes to the server as a parameter.
void TYpRecF::showLargestFileCode(bool codeA)
{
    const QString column = codeA ? u"YP_ARC1"_s : u"YP_ARC2"_s;
    const QString letter = codeA ? u"Α"_s : u"Β"_s;
    const QString typed = (codeA ? ArcLekt1 : ArcLekt2)->text();
    QString largest;
    {
        const TOxalSqlCursor cursor;
        HelpQ->setSQL(u"select max(%1) from T_YPOTHES where %2 starting with ? and YP_ID <> ?"_s.arg(
            column, codeA ? u"YP_UARC1"_s : u"YP_UARC2"_s));
        HelpQ->setParams({Uni_UpperCase(typed.trimmed()), rec_id.toInt()});
        HelpQ->OxalOpen();
        largest = HelpQ->field(0)->asString().trimmed();
    }
    OxalMessageDlg(largest.isEmpty()
                       ? u"Δεν βρέθηκε καταχωρημένος Κωδ.Φακ. %1' που να ταιριάζει!"_s.arg(letter)
                       : u"O μεγαλύτερος καταχωρημένος Κωδ.Φακ. %1' από όσους ταιριάζουν είναι ο «%2»!"_s.arg(letter, largest),
                   mkInformation, {OxalCap_Ok}, 1);
}

QWidget *TYpRecF::buildPersonList(const char *field, const QString &title, TOxalGrid *grid,
                                  const QList<QPushButton *> &buttons)
{
    // The list's buttons stand in its title line: stacked beside the grid
    // they took more height than the card has for three lists.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->addWidget(fieldLabel(field, title));
    titleLine->addStretch();
    for (QPushButton *button : buttons) {
        button->setFixedWidth(std::max(YpRecListButtonWidth, button->sizeHint().height()));
        titleLine->addWidget(button);
    }
    layout->addLayout(titleLine);
    layout->addWidget(grid, 1);
    return box;
}

// Each list shows its own columns of the shared rows, and a hidden state
// column that colours the row.
void TYpRecF::buildPersonColumns(TOxalGridDBTableView *grid, TOxalDataSet *view, int kind)
{
    grid->setDataSet(view);
    for (const TYpRecColumn &wanted : ypRecListColumns(kind)) {
        TOxalGridColumn *column = grid->createColumn(grid->objectName() + QString::fromLatin1(wanted.field));
        column->fieldName = QString::fromLatin1(wanted.field);
        column->caption = QString::fromUtf8(wanted.caption);
        column->visible = wanted.shown;
        column->editing = wanted.editable;
        column->width = wanted.width;
    }
    TOxalGridColumn *state = grid->createColumn(grid->objectName() + u"RECSTAT"_s);
    state->fieldName = u"RECSTAT"_s;
    state->visible = false;
    state->hidden = true;
    state->editing = false;
    grid->columnsChanged();
    grid->setAppending(false);
    grid->setInserting(false);
    grid->setDeleting(false);
    grid->onEditing = [this, grid](int, int) { return IsInEdit && !m_lockedByRight.contains(grid); };
}

void TYpRecF::colourByState(TOxalGridDBTableView *grid)
{
    const int stateColumn = grid->indexOfColumn(grid->columnByFieldName(u"RECSTAT"_s));
    for (int i = 0; i < grid->columnCount(); ++i)
        grid->column(i)->onCustomDrawCell = [grid, stateColumn](const TOxalGridColumn &, TOxalGridCellDraw &draw) {
            const int state = stateColumn < 0 ? RowRead : grid->value(draw.row, stateColumn).toInt();
            for (const TYpRecStateColours &colours : ypRecStateColours())
                if (colours.state == state) {
                    draw.textColor = draw.selected ? QColor(Qt::yellow) : colours.text;
                    if (draw.selected)
                        draw.background = colours.selectedBackground;
                }
            return false;
        };
}

// A row edited in place while changes are trapped counts as changed.
void TYpRecF::watchInPlaceEdits(TOxalDataSet *view)
{
    view->beforePost = [this](TOxalDataSet &rows) {
        TOxalField &state = rows.fieldByName(u"RECSTAT"_s);
        if (Trap_changes && state.asInteger() == RowRead)
            state.setInteger(RowChanged);
        return true;
    };
    view->afterPost = [this](TOxalDataSet &) {
        if (Trap_changes)
            Persons_Changed();
    };
}

QWidget *TYpRecF::buildPersonsPage()
{
    AddCustB = ypRecButton("AddCustB", u"+"_s, u"Ορισμός Πρόσθετου Πελάτου"_s);
    SetMainCustB = ypRecButton("SetMainCustB", u"Β"_s, u"Ορισμός Βασικού Πελάτου"_s);
    DispCustB = ypRecButton("DispCustB", u"Κ"_s, u"Εμφάνιση Κάρτας Επιλεγμένου Πελάτου"_s);
    KindCustB = ypRecButton("KindCustB", u"Χ"_s, u"Χαρακτηρισμός Πελάτου"_s);
    RemCustB = ypRecButton("RemCustB", u"-"_s, u"Αφαίρεση Επιλεγμένου Πελάτου"_s);
    AddAntiB = ypRecButton("AddAntiB", u"+"_s, u"Ορισμός Αντίδικου"_s);
    SetMainAntiB = ypRecButton("SetMainAntiB", u"Β"_s, u"Ορισμός Βασικού Αντιδίκου"_s);
    DispAntiB = ypRecButton("DispAntiB", u"Κ"_s, u"Εμφάνιση Κάρτας Επιλεγμένου\r\nΑντιδίκου/ΑντιΣυμβαλλομένου"_s);
    KindAntiB = ypRecButton("KindAntiB", u"Χ"_s, u"Χαρακτηρισμός Αντιδίκου<br>(π.χ. ΕΓΓΥΗ, ΣΥΝΠΙΣΤ κλπ)"_s);
    RemAntiB = ypRecButton("RemAntiB", u"-"_s, u"Αφαίρεση Επιλεγμένου Αντιδίκου"_s);
    SwapCorvaneAntiB = ypRecButton("SwapCorvaneAntiB", u"CIF"_s);
    AddUserB = ypRecButton("AddUserB", u"+"_s, u"Προσθήκη Χειριστή Δικηγόρου"_s);
    SetMainUserB = ypRecButton("SetMainUserB", u"Β"_s, u"Ορισμός Βασικού Χειριστή"_s);
    KindUserB = ypRecButton("KindUserB", u"Χ"_s, u"Χαρακτηρισμός Χειριστού "_s);
    RemUserB = ypRecButton("RemUserB", u"-"_s, u"Αφαίρεση Επιλεγμένου Χειριστού"_s);
    const QList<std::tuple<TOxalGrid *, TOxalGridDBTableView *, TOxalDataSet *, int, const char *>> lists = {
        {CustGrid, CustGr, CustV, KindCustomer, "CustGr"},
        {AntiGrid, AntiGr, AntiV, KindOpponent, "AntiGr"},
        {UserGrid, UserGr, UserV, KindHandler, "UserGr"}};
    for (const auto &[grid, table, view, kind, name] : lists) {
        table->setObjectName(QString::fromLatin1(name));
        grid->addView(table);
        buildPersonColumns(table, view, kind);
        watchInPlaceEdits(view);
    }
    Init_CxGrids({CustGrid, AntiGrid, UserGrid}, false);
    for (const auto &[grid, table, view, kind, name] : lists)
        colourByState(table);

    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->addWidget(buildPersonList("YP_CUST", u"Πελάτες:"_s, CustGrid, {AddCustB, SetMainCustB, DispCustB, KindCustB, RemCustB}),
                      0, 0, 1, 4);
    layout->addWidget(buildPersonList("YP_ANTI", u"Αντίδικοι:"_s, AntiGrid, {AddAntiB, SetMainAntiB, DispAntiB, KindAntiB, RemAntiB, SwapCorvaneAntiB}),
                      1, 0, 1, 4);
    layout->addWidget(buildPersonList("YP_USER", u"Χειριστές:"_s, UserGrid, {AddUserB, SetMainUserB, KindUserB, RemUserB}),
                      2, 0, 1, 4);
    layout->addWidget(fieldLabel("YP_BEGDATE", u"Έναρξη:"_s), 3, 0);
    layout->addWidget(BegDateEd, 3, 1);
    layout->addWidget(fieldLabel("YP_ENDDATE", u"Λήξη:"_s), 3, 2);
    layout->addWidget(EndDateEd, 3, 3);
    layout->addWidget(fieldLabel("YP_STATUS", u"Status:"_s), 4, 0);
    layout->addWidget(StatusCB, 4, 1);
    layout->addWidget(fieldLabel("YP_PLACE", u"Τμήμα:"_s), 4, 2);
    layout->addWidget(DeptB, 4, 3);
    layout->addWidget(fieldLabel("YP_THEMA", u"Συνοπτική Περιγραφή:"_s), 5, 0);
    layout->addWidget(ThemaEd, 5, 1, 1, 3);
    layout->addWidget(fieldLabel("YP_CATEG", u"Βασική Κατηγ/ση:"_s), 6, 0);
    layout->addWidget(CategB, 6, 1);
    layout->addWidget(fieldLabel("YP_CUSTST", u"Ιδιότητα Πελάτη:"_s), 6, 2);
    layout->addWidget(CustStB, 6, 3);
    layout->addWidget(fieldLabel("YP_DIKAST", u"Δικαστήριο:"_s), 7, 0);
    layout->addWidget(CourtB, 7, 1, 1, 3);
    return page;
}

void TYpRecF::connectControls()
{
    for (QLineEdit *edit : {ArcLekt1, ArcLekt2, ThemaEd})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    for (TOxalDateEdit *edit : {BegDateEd, EndDateEd})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    connect(StatusCB, &QComboBox::activated, this, [this] {
        Status_ID = StatusCB->currentData().toInt();
        Field_Edited(StatusCB);
    });
    connect(ArcLekt1B, &QPushButton::clicked, this, [this] { showLargestFileCode(true); });
    connect(ArcLekt2B, &QPushButton::clicked, this, [this] { showLargestFileCode(false); });
    connect(DoEnterEditL, &QAction::triggered, this, [this] { DoEnterEditLExecute(); });
    connect(DoSaveLoved, &QAction::triggered, this, [this] { SaveLovedRec(CaseTable, rec_id.toInt()); });
    connect(MainCustB, &QPushButton::clicked, this, [this] {
        if (IsInEdit)
            openCustomerPicker(true);
    });
    connect(AddCustB, &QPushButton::clicked, this, [this] { openCustomerPicker(false); });
    connect(AddAntiB, &QPushButton::clicked, this, [this] {
        if (IsInEdit)
            openPersonPicker(Vell_Routes().Persons.Vell_ShowAntiPicker, u"Ορισμός Αντίδικου"_s);
    });
    connect(AddUserB, &QPushButton::clicked, this,
            [this] { openPicker(Vell_Routes().Persons.Vell_SelectUser, u"Προσθήκη Χειριστή Δικηγόρου"_s); });
    connect(CourtB, &QPushButton::clicked, this, [this] {
        if (IsInEdit)
            openPicker(Vell_Routes().Persons.Vell_SelectCourt, u"Επιλογή Δικαστηρίου"_s);
    });
    const QList<std::pair<QPushButton *, int>> categories = {{CustStB, 3}, {DeptB, 7}, {CategB, 10300}};
    for (const auto &[button, list] : categories)
        connect(button, &QPushButton::clicked, this, [this, button, list] {
            if (IsInEdit)
                openPicker(Vell_Routes().Persons.Vell_SelectVarCateg, button->toolTip(), list);
        });
    using TStep = void (TYpRecF::*)();
    const QList<std::tuple<QPushButton *, TOxalGridDBTableView *, TStep>> rowSteps = {
        {SetMainCustB, CustGr, &TYpRecF::SetMainCustLExecute}, {SetMainAntiB, AntiGr, &TYpRecF::SetMainAntiLExecute},
        {SetMainUserB, UserGr, &TYpRecF::SetMainUserLExecute}, {KindCustB, CustGr, &TYpRecF::SetCustKindDescrLExecute},
        {KindAntiB, AntiGr, &TYpRecF::SetAntiKindDescrLExecute}, {KindUserB, UserGr, &TYpRecF::SetUserKindDescrLExecute},
        {RemCustB, CustGr, &TYpRecF::RemCustClick},              {RemAntiB, AntiGr, &TYpRecF::RemAntiClick},
        {RemUserB, UserGr, &TYpRecF::RemUserClick},              {DispCustB, CustGr, &TYpRecF::showCustomerCard},
        {DispAntiB, AntiGr, &TYpRecF::showOpponentCard}};
    for (const auto &[button, grid, step] : rowSteps)
        connect(button, &QPushButton::clicked, this, [this, grid, step] {
            followGrid(grid);
            (this->*step)();
        });
}

// A button acts on the row the user sees focused.
void TYpRecF::followGrid(TOxalGridDBTableView *grid)
{
    const int row = grid->focusedRow();
    if (row >= 0 && grid->dataSet())
        grid->dataSet()->setPosition(grid->dataController().sourceRow(row));
}

void TYpRecF::showCustomerCard()
{
    showPersonCard(CustV);
}

void TYpRecF::showOpponentCard()
{
    showPersonCard(AntiV);
}

// The pickers answer through CallBack; one not built yet says so.
template <class Route, class... More>
void TYpRecF::openPicker(const Route &route, const QString &caption, More... more)
{
    route.Run(caption, this, caption, more...);
}

// The person pickers with Select, the card button, Add and no clear button.
void TYpRecF::openPersonPicker(const TVell_Route<void(const QString &, int, TOxalFormF *)> &route, const QString &caption)
{
    constexpr int flags = 527;
    route.Run(caption, caption, flags, this);
}

void TYpRecF::openCustomerPicker(bool forMain)
{
    CustPickerForMain = forMain;
    openPersonPicker(Vell_Routes().Persons.Vell_ShowCustPicker,
                     forMain ? u"Ορισμός (βασικού) Πελάτου"_s : u"Ορισμός Πρόσθετου Πελάτου"_s);
}

void TYpRecF::showPersonCard(TOxalDataSet *view)
{
    if (!view->isEmpty())
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(bas_caption, ypRecInt(*view, "CRY_PERSON"));
}

TYpRecF *TYpRecF::CreateYpWind(int CaseID)
{
    if (Appl_Info)
        Appl_Info->Set_MDIStatus(1);
    TYpRecF *card = CreateMDIRec<TYpRecF>(WindowKind, CaseID);
    if (Appl_Info)
        Appl_Info->Set_MDIStatus(24);
    return card;
}

void TYpRecF::Open_Card()
{
    Init_Form();
    if (const TVellGlobF *globals = Vell_GlobalsForm())
        m_stdFields = globals->CurrUserRights.CurrUser_Std_YpFields;
    fillStatusList();
    DebitWayPanel->setVisible(EconomicPerCase);
    OriginPanel->setVisible(EconomicPerCase);
    // An existing case shows its pages only once the user may see it.
    restorePersonLayouts();
    readMemoSettings();
    // The fields are made before the first read, which then reads their columns.
    Create_Usr_Fields();
    if (open_mode == ModeExisting)
        showDefaultPage();
    const bool deptControl = Vell_ApplInfo && Vell_ApplInfo->Vell_DeptAccessSettings.CTL_ACCESS_DEPT == 1 && User_Info
                             && User_Info->User_DeptID != 0;
    PageControl->setVisible(open_mode == ModeNew || !deptControl);
    TBaseYpRecF::Open_Card();
    if (open_mode == ModeNew) {
        applyNewCaseDefaults();
        bas_caption = u"Νέα Εγγραφή Υπόθεσης"_s;
        Update_Caption();
        return;
    }
    bas_caption = u"Υπόθεση: [%1] "_s.arg(rec_id.toInt());
    Update_Caption();
    if (PageControl->isHidden() && !IsCase_Accessible(Dept_ID)) {
        OxalMessageDlg(u"Βάσει του τμήματος σας, του τμήματος της υπόθεσης και του status της,\rδεν έχετε πρόσβαση στη "
                       "συγκεκριμένη υπόθεση!"_s,
                       mkWarning, {OxalCap_Cancel}, 1);
        immed_exit = true;
        CloseWindow();
        return;
    }
    PageControl->setVisible(true);
    if (Vell_ApplInfo && Vell_ApplInfo->UserLogInfo.User_DbLog_Enabled && Vell_ApplInfo->UserLogInfo.Last_CasesLOg
        && rec_id.toInt() >= 1 && DataModule())
        DataModule()->UpdDb_for_LastOpenRec(CaseTable, rec_id.toInt(), Vell_ApplInfo->UserLogInfo.Max_LastCases, false);
}

// The office's defaults of a new case: court, department, status, main
// handler (with its row) and main customer (with its own defaults).
void TYpRecF::applyNewCaseDefaults()
{
    const TDefValues defaults = Vell_ApplInfo ? Vell_ApplInfo->DefUV : TDefValues();
    Court_ID = defaults.dikast_id;
    Dept_ID = defaults.DefDept_id;
    Status_ID = NewCaseStatus;
    MainUser_ID = defaults.dikuser_id;
    BegDateEd->SetDate(Oxal_Today());
    showStatus();
    showCategoryButtons();
    Trap_changes = true;
    if (defaults.DefCust_id != 0)
        addDefaultCustomer(defaults.DefCust_id);
    if (defaults.dikuser_id != 0)
        AppendPerson(KindHandler, defaults.dikuser_id, Get_UserName(defaults.dikuser_id), true);
}

void TYpRecF::addDefaultCustomer(int CustomerID)
{
    HelpQ->setSQL(u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME, SY_ISFP ,SY_KIND, SY_LGACC, SY_SERIALID, SY_DEBITWAY "
                  "from T_SYNALL where SY_ID=?"_s);
    HelpQ->setParams({CustomerID});
    HelpQ->OxalOpen();
    if (HelpQ->recordCount() != 1)
        return;
    auto &slot = Appl_Info->Var_Arr;
    slot.fill(QVariant());
    slot[0] = HelpQ->fieldByName(u"SY_ID"_s).asInteger();
    slot[1] = HelpQ->fieldByName(u"SY_NAME"_s).asString().trimmed();
    slot[2] = HelpQ->fieldByName(u"SY_ISFP"_s).value();
    slot[3] = HelpQ->fieldByName(u"SY_LGACC"_s).value();
    slot[4] = HelpQ->fieldByName(u"SY_ISFP"_s).value();
    slot[5] = HelpQ->fieldByName(u"SY_SERIALID"_s).value();
    slot[6] = HelpQ->fieldByName(u"SY_DEBITWAY"_s).value();
    CustPickerForMain = true;
    Add_OneCust();
    CustPickerForMain = false;
}

void TYpRecF::fillStatusList()
{
    StatusCB->clear();
    StatusCB->addItem(u"Μ.Ο."_s, 0);
    TOxalGlobF *globals = Oxal_GlobalsForm();
    if (!globals)
        return;
    TOxalDataSet &categories = *globals->VCategT;
    QList<std::pair<QString, std::pair<QString, int>>> statuses;
    for (categories.first(); !categories.eof(); categories.next())
        if (categories.fieldByName(u"VC_CATEG"_s).asInteger() == YpRecStatusList)
            statuses.append({categories.fieldByName(u"VC_TREECODE"_s).asString(),
                             {categories.fieldByName(u"VC_DESCR"_s).asString(), categories.fieldByName(u"VC_ID"_s).asInteger()}});
    std::sort(statuses.begin(), statuses.end());
    for (const auto &[code, entry] : statuses)
        StatusCB->addItem(entry.first, entry.second);
}

void TYpRecF::showStatus()
{
    const int index = StatusCB->findData(Status_ID);
    StatusCB->setCurrentIndex(index < 0 ? 0 : index);
}

void TYpRecF::showCategoryButtons()
{
    CustStB->setText(CustSt_ID ? Get_VC_FullDescr(CustSt_ID) : Vell_NotSetText());
    CategB->setText(Categ_ID ? Get_VC_FullDescr(Categ_ID) : Vell_NotSetText());
    DeptB->setText(Dept_ID ? Get_VC_FullDescr(Dept_ID) : Vell_NotSetText());
    DeptB->setToolTip(Dept_ID ? DeptB->text() : u"Ομάδα Υπόθεσης"_s);
    CourtB->setText(Court_ID ? Get_MPL_Descr(Court_ID) : Vell_NotSetText());
}

void TYpRecF::Show_MainCust(const QString &Name, int ID)
{
    MainCustB->setText(ID ? Name : Vell_NotSetText());
    MainCustB->setToolTip(ID ? u"%1\r(ID: %2)"_s.arg(Name).arg(ID) : QString());
}

void TYpRecF::CallBack(TOxalFormF *W, int What, void *P)
{
    TBaseYpRecF::CallBack(W, What, P);
    const auto &slot = Appl_Info->Var_Arr;
    if (Take_UsrCategory(What)) {
        Field_Edited(this);
        Update_Caption();
        return;
    }
    switch (What) {
    case 111: Add_OneUser(); break;
    case 150: Add_OneCust(); break;
    case 151: Add_OneAnti(slot[0].toInt(), slot[1].toString()); break;
    case 152:
        Adik_ID = slot[0].toInt();
        showLawyer(AdikB, Adik_ID, slot[1].toString());
        break;
    case 155:
        Edik_ID = slot[0].toInt();
        showLawyer(EdikB, Edik_ID, slot[1].toString());
        break;
    case 194: takeOriginPick(); break;
    case 604: Court_ID = slot[0].toInt(); break;
    case 20003: CustSt_ID = slot[0].toInt(); break;
    case 20007: Dept_ID = slot[0].toInt(); break;
    case 20010:
        DebitWay_ID = slot[0].toInt();
        showDebitWay();
        break;
    case 30300: Categ_ID = slot[0].toInt(); break;
    default: return;
    }
    showCategoryButtons();
    Field_Edited(this);
    Update_Caption();
}

void TYpRecF::Read_Data()
{
    const TOxalSqlCursor cursor;
    if (!ReadPrepared) {
        Prepare_Read();
        ReadPrepared = true;
    }
    Trap_changes = false;
    DetachPersonViews();
    readCaseQueries();
    DataModule()->DataSetsFieldsAsNoRequired(WriteQueries());
    CrossColl_Changed = false;
    Fill_Form();
    Read_Details();
    Make_CreditorPage();
    fillPendingActions();
    immed_exit = false;
    is_changed = false;
    Trap_changes = IsInEdit || open_mode == ModeNew;
    DoStoreRecL->setVisible(false);
}

// The case is read in one request. When that fails, the pending actions, of
// which the card can show the case without, are read apart: their failure
// alone is told and the card goes on; any other failure stays the read's.
void TYpRecF::readCaseQueries()
{
    try {
        DataModule()->GetMulti(ReadQueries());
        return;
    } catch (const std::exception &) {
        QList<TOxalKbmClientQuery *> caseQueries = ReadQueries();
        caseQueries.removeOne(EkkrQ);
        DataModule()->GetMulti(caseQueries);
    }
    try {
        DataModule()->GetMulti({EkkrQ});
    } catch (const std::exception &) {
        EkkrQ->close();
        OxalMessageDlg(u"Σφάλμα κατά την ανάκτηση των Εκκρεμμοτήτων!"_s, mtaWarning, {u"&ΟΚ"_s}, 1);
    }
}

void TYpRecF::Fill_Form()
{
    Read_Fields();
    showCategoryButtons();
    showStatus();
    bas_caption = u"Υπόθεση: [%1]  [Κ.Φ: %2 • %3]"_s.arg(rec_id.toInt()).arg(ArcLekt1->text(), ArcLekt2->text());
    if (open_mode == ModeNew) {
        BegDateEd->SetDate(Oxal_Today());
        StatusCB->setCurrentIndex(StatusCB->count() > 1 ? 1 : 0);
        Status_ID = StatusCB->currentData().toInt();
    }
}

void TYpRecF::Read_Fields()
{
    const bool found = !RQ->isEmpty();
    Court_ID = found ? ypRecInt(*RQ, "YP_DIKAST") : 0;
    MainUser_ID = found ? ypRecInt(*RQ, "YP_USER") : 0;
    Status_ID = found ? ypRecInt(*RQ, "YP_STATUS") : 0;
    Categ_ID = found ? ypRecInt(*RQ, "YP_CATEG") : 0;
    MainCust_ID = found ? ypRecInt(*RQ, "YP_CUST") : 0;
    MainAnti_ID = found ? ypRecInt(*RQ, "YP_ANTI") : 0;
    CustSt_ID = found ? ypRecInt(*RQ, "YP_CUSTST") : 0;
    Adik_ID = found ? ypRecInt(*RQ, "YP_ADIK") : 0;
    Edik_ID = found ? ypRecInt(*RQ, "YP_EDIK") : 0;
    Dept_ID = found ? ypRecInt(*RQ, "YP_PLACE") : 0;
    DebitWay_ID = found && EconomicPerCase ? ypRecInt(*RQ, "YP_DEBITWAY") : 0;
    ArcLekt1->setText(found ? RQ->fieldByName(u"YP_ARC1"_s).asString().trimmed() : QString());
    ArcLekt2->setText(found ? RQ->fieldByName(u"YP_ARC2"_s).asString().trimmed() : QString());
    ThemaEd->setText(found ? RQ->fieldByName(u"YP_THEMA"_s).asString() : QString());
    BegDateEd->SetDate(found ? ypRecDate(*RQ, "YP_BEGDATE") : 0);
    EndDateEd->SetDate(found ? ypRecDate(*RQ, "YP_ENDDATE") : 0);
    const bool names = found && !RestSyQ->isEmpty();
    const auto name = [this, names](const char *column) {
        return names ? RestSyQ->fieldByName(QString::fromLatin1(column)).asString().trimmed() : QString();
    };
    Show_MainCust(name("CUST_NAME"), MainCust_ID);
    showLawyer(AdikB, Adik_ID, name("ADIK_NAME"));
    showLawyer(EdikB, Edik_ID, name("EDIK_NAME"));
    showDebitWay();
    const bool trapped = Trap_changes;
    Trap_changes = false;
    ParatMemo->setPlainText(found ? RQ->fieldByName(u"YP_PARAT"_s).asString() : QString());
    InternMemo->setPlainText(found ? RQ->fieldByName(u"YP_INTERNMEMO"_s).asString() : QString());
    Trap_changes = trapped;
    NextCallEd->SetDate(found ? ypRecDate(*RQ, "YP_COLL_NEXTCALL") : 0);
    NotCallEd->SetDate(found ? ypRecDate(*RQ, "YP_COLL_NOTCALL_UPTO") : 0);
    Read_UserDeFF();
}

void TYpRecF::Read_Details()
{
    ReadMT_Persons();
    AttachPersonViews();
    Fill_Originpanel();
}

void TYpRecF::ReadMT_Persons()
{
    static const QStringList sameNames = {u"CRY_ID"_s, u"CRY_YP"_s, u"CRY_PERSON"_s, u"CRY_KIND"_s, u"CRY_MAIN"_s,
                                          u"CRY_PCENT1"_s, u"CRY_PCENT2"_s, u"CRY_PCENT3"_s, u"CRY_NUM1"_s,
                                          u"CRY_NUM2"_s, u"CRY_NUM3"_s, u"CRY_DATE1"_s, u"CRY_WHEN_INS"_s,
                                          u"CRY_WHEN_UPD"_s, u"CRY_KINDDESCR"_s, u"CRY_STR1"_s};
    static const QList<std::pair<QString, QString>> renamed = {{u"SERIAL_ID"_s, u"CRY_SERIALID"_s},
                                                               {u"PersonName"_s, u"CRY_PERSONNAME"_s},
                                                               {u"SYKIND"_s, u"CRY_SY_KIND"_s},
                                                               {u"THRCNT"_s, u"CRY_THRCNT"_s}};
    for (CryVQ->first(); !CryVQ->eof(); CryVQ->next()) {
        CryQ->append();
        for (const QString &name : sameNames)
            CryQ->fieldByName(name).setValue(CryVQ->fieldByName(name).value());
        for (const auto &[target, source] : renamed)
            CryQ->fieldByName(target).setValue(CryVQ->fieldByName(source).value());
        CryQ->fieldByName(u"RECSTAT"_s).setInteger(RowRead);
        CryQ->post();
    }
    // The rows read are the stored state the next write starts from.
    CryQ->clearChangeLog();
}

void TYpRecF::fillPendingActions()
{
    EkkrGr->setRowCount(0);
    if (!EkkrQ->isActive())
        return;
    const int count = EkkrQ->recordCount();
    // The clock face of a pending action, drawn from the Wingdings letter even
    // where the workstation lacks that font.
    const TOxalShownSymbols pendingMark = Oxal_ShownSymbols(QFont(u"Wingdings"_s), u"Ί"_s);
    for (EkkrQ->first(); !EkkrQ->eof(); EkkrQ->next()) {
        const int row = EkkrGr->rowCount();
        EkkrGr->insertRow(row);
        const QString type = EkkrQ->fieldByName(u"ET_LEKT"_s).asString();
        const QString hint = u"Eνέργεια: %1  \r\nΣχόλια: %2\r\n[ %3 από %4 ]"_s.arg(
            type, EkkrQ->fieldByName(u"EN_MEMO"_s).asString()).arg(row + 1).arg(count);
        const QStringList cells = {EkkrQ->fieldByName(u"EN_STATUS"_s).asString() == u"-"_s ? pendingMark.text : QString(),
                                   EkkrQ->fieldByName(u"EN_DATE"_s).asDate().toString(u"dd/MM/yyyy"_s),
                                   EkkrQ->fieldByName(u"EN_TIME"_s).asTime().toString(u"HH:mm"_s), type, hint};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            item->setToolTip(hint);
            if (column == 0) {
                item->setForeground(Qt::red);
                item->setFont(pendingMark.font);
            }
            EkkrGr->setItem(row, column, item);
        }
    }
}

// The lock names the case by its stored codes and customer.
void TYpRecF::DoEnterEditLExecute()
{
    const QString arc1 = RQ->isEmpty() ? QString() : RQ->fieldByName(u"YP_ARC1"_s).asString();
    const QString arc2 = RQ->isEmpty() ? QString() : RQ->fieldByName(u"YP_ARC2"_s).asString();
    LockRec_Descr = u"(ID: %1)(ΚΦ Α: %2) (ΚΦ Β: %3) (Πελ: %4)"_s.arg(rec_id.toInt()).arg(arc1, arc2, MainCustB->text());
    if (!EnterEditMode())
        return;
    // The first file code the user may type in takes the focus, else the tool bar.
    QWidget *focus = RecToolBar;
    for (QLineEdit *code : {ArcLekt2, ArcLekt1})
        if (!code->isHidden() && !code->isReadOnly())
            focus = code;
    focus->setFocus();
    offerCifSwap();
    is_changed = false;
    Trap_changes = true;
    Update_Caption();
}

int TYpRecF::TryDeletion()
{
    HelpQ->setSQL(u"delete from T_YPOTHES where YP_ID = ?"_s);
    HelpQ->setParams({rec_id.toInt()});
    HelpQ->ExecSQL();
    return 1;
}
