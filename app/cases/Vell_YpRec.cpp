#include "Vell_YpRec.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetModel.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Alert.h>
#include <Oxal_Menus.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_ShowRoutines.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int YpRecFileCodeLength = 36;
constexpr int YpRecThemaLength = 80;
constexpr int YpRecMinWidth = 635;
constexpr int YpRecMinHeight = 380;
constexpr int YpRecStatusList = 8;

// The columns each person list shows, in order, with their captions.
struct TYpRecColumn {
    const char *field;
    const char *caption;
};

const QList<TYpRecColumn> &ypRecListColumns(int kind)
{
    static const QList<TYpRecColumn> customers = {
        {"CRY_MAIN", "Β"}, {"CRY_PERSON", "ID"}, {"CRY_KINDDESCR", "Χαρ/σμός"}, {"PersonName", "Ονοματεπώνυμο"}};
    static const QList<TYpRecColumn> opponents = {{"CRY_MAIN", "Β"},
                                                  {"CRY_PERSON", "ID"},
                                                  {"CRY_KINDDESCR", "Χαρ/σμός"},
                                                  {"PersonName", "Ονοματεπώνυμο"},
                                                  {"THRCNT", "Νήματα Υπόθεσης"},
                                                  {"CRY_STR1", "Πρόσθ.Πληροφ."}};
    static const QList<TYpRecColumn> handlers = {
        {"CRY_MAIN", "Β"}, {"CRY_KINDDESCR", "Χαρ/σμός"}, {"PersonName", "Ονοματεπώνυμο"}};
    return kind == TBaseYpRecF::KindOpponent ? opponents : kind == TBaseYpRecF::KindHandler ? handlers : customers;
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
    , PageControl(new QTabWidget)
    , CustGr(new QTableView)
    , AntiGr(new QTableView)
    , UserGr(new QTableView)
    , BegDateEd(new TOxalDateEdit)
    , EndDateEd(new TOxalDateEdit)
    , StatusCB(new QComboBox)
    , ThemaEd(new QLineEdit)
    , DeptB(ypRecButton("DeptB", {}, u"Ομάδα Υπόθεσης"_s))
    , CategB(ypRecButton("CategB", {}, u"Επιλογή Βασικής Κατηγορίας"_s))
    , CustStB(ypRecButton("CustStB", {}, u"Επιλογή Ιδιότητας Πελάτη"_s))
    , CourtB(ypRecButton("CourtB", {}, u"Επιλογή Δικαστηρίου"_s))
    , EkkrGr(new QTableWidget(0, 4))
{
    setMinimumSize(YpRecMinWidth, YpRecMinHeight);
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
    PageControl->setTabPosition(QTabWidget::West);
    EkkrGr->setObjectName(u"EkkrGr"_s);
    EkkrGr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EkkrGr->verticalHeader()->hide();
    EkkrGr->horizontalHeader()->hide();
    EkkrGr->horizontalHeader()->setStretchLastSection(true);

    auto *header = new QWidget;
    buildHeader(header);
    PageControl->addTab(buildPersonsPage(), u"1"_s);
    auto *body = new QHBoxLayout;
    body->addWidget(PageControl, 3);
    body->addWidget(EkkrGr, 1);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    connectControls();
}

TYpRecF::~TYpRecF() = default;

void TYpRecF::buildHeader(QWidget *header)
{
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"Πελάτης:"_s));
    row->addWidget(MainCustB, 3);
    row->addWidget(new QLabel(u"Κωδ.Φακ. Α':"_s));
    row->addWidget(ArcLekt1, 1);
    row->addWidget(ArcLekt1B);
    row->addWidget(new QLabel(u"Β':"_s));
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

QWidget *TYpRecF::buildPersonList(const QString &title, QTableView *grid, TOxalDataSet *view,
                                  const QList<QPushButton *> &buttons)
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title), 0, 0);
    grid->setModel(new TOxalDataSetModel(*view, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The grid's row is the view's current row, which the buttons act on.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
            [view](const QModelIndex &current) { view->setPosition(current.row()); });
    layout->addWidget(grid, 1, 0);
    auto *column = new QVBoxLayout;
    for (QPushButton *button : buttons)
        column->addWidget(button);
    column->addStretch();
    layout->addLayout(column, 1, 1);
    return box;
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
    AddUserB = ypRecButton("AddUserB", u"+"_s, u"Προσθήκη Χειριστή Δικηγόρου"_s);
    SetMainUserB = ypRecButton("SetMainUserB", u"Β"_s, u"Ορισμός Βασικού Χειριστή"_s);
    KindUserB = ypRecButton("KindUserB", u"Χ"_s, u"Χαρακτηρισμός Χειριστού "_s);
    RemUserB = ypRecButton("RemUserB", u"-"_s, u"Αφαίρεση Επιλεγμένου Χειριστού"_s);
    CustGr->setObjectName(u"CustGr"_s);
    AntiGr->setObjectName(u"AntiGr"_s);
    UserGr->setObjectName(u"UserGr"_s);

    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->addWidget(buildPersonList(u"Πελάτες:"_s, CustGr, CustV, {AddCustB, SetMainCustB, DispCustB, KindCustB, RemCustB}),
                      0, 0, 1, 4);
    layout->addWidget(buildPersonList(u"Αντίδικοι:"_s, AntiGr, AntiV, {AddAntiB, SetMainAntiB, DispAntiB, KindAntiB, RemAntiB}),
                      1, 0, 1, 4);
    layout->addWidget(buildPersonList(u"Χειριστές:"_s, UserGr, UserV, {AddUserB, SetMainUserB, KindUserB, RemUserB}),
                      2, 0, 1, 4);
    layout->addWidget(new QLabel(u"Έναρξη:"_s), 3, 0);
    layout->addWidget(BegDateEd, 3, 1);
    layout->addWidget(new QLabel(u"Λήξη:"_s), 3, 2);
    layout->addWidget(EndDateEd, 3, 3);
    layout->addWidget(new QLabel(u"Status:"_s), 4, 0);
    layout->addWidget(StatusCB, 4, 1);
    layout->addWidget(new QLabel(u"Τμήμα:"_s), 4, 2);
    layout->addWidget(DeptB, 4, 3);
    layout->addWidget(new QLabel(u"Συνοπτική Περιγραφή:"_s), 5, 0);
    layout->addWidget(ThemaEd, 5, 1, 1, 3);
    layout->addWidget(new QLabel(u"Βασική Κατηγ/ση:"_s), 6, 0);
    layout->addWidget(CategB, 6, 1);
    layout->addWidget(new QLabel(u"Ιδιότητα Πελάτη:"_s), 6, 2);
    layout->addWidget(CustStB, 6, 3);
    layout->addWidget(new QLabel(u"Δικαστήριο:"_s), 7, 0);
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
            openPicker(u"Vell_ShowAntiPicker"_s, u"Ορισμός Αντίδικου"_s, {527});
    });
    connect(AddUserB, &QPushButton::clicked, this,
            [this] { openPicker(u"Vell_SelectUser"_s, u"Προσθήκη Χειριστή Δικηγόρου"_s); });
    connect(CourtB, &QPushButton::clicked, this, [this] {
        if (IsInEdit)
            openPicker(u"Vell_SelectCourt"_s, u"Επιλογή Δικαστηρίου"_s);
    });
    const QList<std::pair<QPushButton *, int>> categories = {{CustStB, 3}, {DeptB, 7}, {CategB, 10300}};
    for (const auto &[button, list] : categories)
        connect(button, &QPushButton::clicked, this, [this, button, list] {
            if (IsInEdit)
                openPicker(u"Vell_SelectVarCateg"_s, button->toolTip(), {list});
        });
    using TStep = void (TYpRecF::*)();
    const QList<std::tuple<QPushButton *, QTableView *, TStep>> rowSteps = {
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

// A button acts on the row the user sees selected, whatever row a search of
// the view left current.
void TYpRecF::followGrid(QTableView *grid)
{
    auto *model = qobject_cast<TOxalDataSetModel *>(grid->model());
    const QModelIndex current = grid->currentIndex();
    if (model && model->dataSet() && current.isValid())
        model->dataSet()->setPosition(current.row());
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
void TYpRecF::openPicker(const QString &routine, const QString &caption, const QVariantList &more)
{
    Vell_RunShowRoutine(routine, QVariantList{QVariant::fromValue<QObject *>(this), caption} + more, caption);
}

void TYpRecF::openCustomerPicker(bool forMain)
{
    CustPickerForMain = forMain;
    openPicker(u"Vell_ShowCustPicker"_s, forMain ? u"Ορισμός (βασικού) Πελάτου"_s : u"Ορισμός Πρόσθετου Πελάτου"_s,
               {527});
}

void TYpRecF::showPersonCard(TOxalDataSet *view)
{
    if (!view->isEmpty())
        Vell_RunShowRoutine(u"Vell_OpenPersonCard"_s, {ypRecInt(*view, "CRY_PERSON")}, bas_caption);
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
    fillStatusList();
    TBaseYpRecF::Open_Card();
    if (open_mode == ModeNew) {
        Status_ID = NewCaseStatus;
        showStatus();
        BegDateEd->SetDate(Oxal_Today());
        bas_caption = u"Νέα Εγγραφή Υπόθεσης"_s;
        Update_Caption();
        return;
    }
    bas_caption = u"Υπόθεση: [%1] "_s.arg(rec_id.toInt());
    Update_Caption();
    if (Vell_ApplInfo && Vell_ApplInfo->UserLogInfo.User_DbLog_Enabled && Vell_ApplInfo->UserLogInfo.Last_CasesLOg
        && rec_id.toInt() >= 1 && DataModule())
        DataModule()->UpdDb_for_LastOpenRec(CaseTable, rec_id.toInt(), Vell_ApplInfo->UserLogInfo.Max_LastCases, false);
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
    CustStB->setText(CustSt_ID ? Get_VC_FullDescr(CustSt_ID) : QString());
    CategB->setText(Categ_ID ? Get_VC_FullDescr(Categ_ID) : QString());
    DeptB->setText(Dept_ID ? Get_VC_FullDescr(Dept_ID) : QString());
    DeptB->setToolTip(Dept_ID ? DeptB->text() : u"Ομάδα Υπόθεσης"_s);
    CourtB->setText(Court_ID ? Get_MPL_Descr(Court_ID) : QString());
}

void TYpRecF::Show_MainCust(const QString &Name, int ID)
{
    MainCustB->setText(ID ? Name : QString());
    MainCustB->setToolTip(ID ? u"%1\r(ID: %2)"_s.arg(Name).arg(ID) : QString());
}

void TYpRecF::CallBack(TOxalFormF *W, int What, void *P)
{
    TBaseYpRecF::CallBack(W, What, P);
    const auto &slot = Appl_Info->Var_Arr;
    switch (What) {
    case 111: Add_OneUser(); break;
    case 150: Add_OneCust(); break;
    case 151: Add_OneAnti(slot[0].toInt(), slot[1].toString()); break;
    case 152: Adik_ID = slot[0].toInt(); break;
    case 155: Edik_ID = slot[0].toInt(); break;
    case 604: Court_ID = slot[0].toInt(); break;
    case 20003: CustSt_ID = slot[0].toInt(); break;
    case 20007: Dept_ID = slot[0].toInt(); break;
    case 20010: DebitWay_ID = slot[0].toInt(); break;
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
    DataModule()->GetMulti(ReadQueries());
    DataModule()->DataSetsFieldsAsNoRequired(WriteQueries());
    m_drawnCaseID = 0;
    Fill_Form();
    Read_Details();
    fillPendingActions();
    immed_exit = false;
    is_changed = false;
    Trap_changes = IsInEdit || open_mode == ModeNew;
    DoStoreRecL->setVisible(false);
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
    Show_MainCust(found && !RestSyQ->isEmpty() ? RestSyQ->fieldByName(u"CUST_NAME"_s).asString().trimmed() : QString(),
                  MainCust_ID);
}

void TYpRecF::Read_Details()
{
    ReadMT_Persons();
    AttachPersonViews();
    for (const auto &[view, kind] : {std::pair{CustV, KindCustomer}, std::pair{AntiV, KindOpponent}, std::pair{UserV, KindHandler}})
        arrangeColumns(*view, kind);
    Fill_Originpanel();
}

// Each list shows its own columns of the shared rows, under their captions.
void TYpRecF::arrangeColumns(TOxalDataSet &view, int kind)
{
    const QList<TYpRecColumn> &columns = ypRecListColumns(kind);
    for (int i = 0; i < view.fieldCount(); ++i) {
        TOxalField &field = *view.field(i);
        const auto wanted = std::find_if(columns.cbegin(), columns.cend(), [&field](const TYpRecColumn &column) {
            return field.name().compare(QLatin1String(column.field), Qt::CaseInsensitive) == 0;
        });
        field.setVisible(wanted != columns.cend());
        if (wanted != columns.cend())
            field.setDisplayLabel(QString::fromUtf8(wanted->caption));
    }
    emit view.structureChanged();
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
    const int count = EkkrQ->recordCount();
    for (EkkrQ->first(); !EkkrQ->eof(); EkkrQ->next()) {
        const int row = EkkrGr->rowCount();
        EkkrGr->insertRow(row);
        const QString type = EkkrQ->fieldByName(u"ET_LEKT"_s).asString();
        const QString hint = u"Eνέργεια: %1  \r\nΣχόλια: %2\r\n[ %3 από %4 ]"_s.arg(
            type, EkkrQ->fieldByName(u"EN_MEMO"_s).asString()).arg(row + 1).arg(count);
        const QStringList cells = {EkkrQ->fieldByName(u"EN_STATUS"_s).asString() == u"-"_s ? u"Ί"_s : QString(),
                                   EkkrQ->fieldByName(u"EN_DATE"_s).asDate().toString(u"dd/MM/yyyy"_s),
                                   EkkrQ->fieldByName(u"EN_TIME"_s).asTime().toString(u"HH:mm"_s), type};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            item->setToolTip(hint);
            if (column == 0)
                item->setForeground(Qt::red);
            EkkrGr->setItem(row, column, item);
        }
    }
}

void TYpRecF::Fill_Originpanel() {}

void TYpRecF::LockFields(bool Lock)
{
    for (QLineEdit *edit : {ArcLekt1, ArcLekt2, ThemaEd})
        edit->setReadOnly(Lock);
    BegDateEd->setReadOnly(Lock);
    EndDateEd->setReadOnly(Lock);
    for (QWidget *control : std::initializer_list<QWidget *>{
             StatusCB, CustStB, CourtB, DeptB, CategB, AddCustB, RemCustB, AddAntiB, RemAntiB, AddUserB, RemUserB,
             SetMainCustB, SetMainAntiB, SetMainUserB, KindCustB, KindAntiB, KindUserB})
        control->setEnabled(!Lock);
    IsInEdit = !Lock;
}

// The lock names the case by its stored codes and customer.
void TYpRecF::DoEnterEditLExecute()
{
    const QString arc1 = RQ->isEmpty() ? QString() : RQ->fieldByName(u"YP_ARC1"_s).asString();
    const QString arc2 = RQ->isEmpty() ? QString() : RQ->fieldByName(u"YP_ARC2"_s).asString();
    LockRec_Descr = u"(ID: %1)(ΚΦ Α: %2) (ΚΦ Β: %3) (Πελ: %4)"_s.arg(rec_id.toInt()).arg(arc1, arc2, MainCustB->text());
    if (!EnterEditMode())
        return;
    ArcLekt1->setFocus();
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
