// The search of the complex action search: its criteria for the builder,
// what the hits open, the pickers' answers and the status of the grids.
#include "Vell_GetEnergAll.h"

#include "Vell_GetEnergClass.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Strings.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <OxalCrGrid.h>
#include <OxalGlobals.h>
#include <OxalStrHlder.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLocale>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Null while no window is registered. Restore_Criteria sets it if it is empty; FormClose and the
// destructor clear it.
TVell_GetEnergAllF *openGetEnergAll = nullptr;

// keepSet writes this to RST_ATTR together with the description.
constexpr int savedSetAttr = 1;
constexpr int setDescrMaxLength = 255;

// How a row's values go into the builder's criterion.
enum class TValueForm {
    DateRange, EnStatus, Int, IntZero, TextWithMode, TextZero, TextEmpty, Number, YesNo, IntWithRole, MarkedIDs
};

// The number is the ID under which the builder receives the criterion; the form decides which of
// its value fields are filled.
struct TRowCriterion {
    int number;
    TValueForm form;
};

// Goes from a grid row's StrID to its criterion, so EN_DATE becomes number 1 with a date range.
// The numbers must agree with the builder's; a row missing here is dropped unless it is a
// user-defined field.
const QHash<QString, TRowCriterion> &rowCriteria()
{
    using F = TValueForm;
    static const QHash<QString, TRowCriterion> rows = {
        {u"EN_DATE"_s, {1, F::DateRange}},          {u"EN_LIMDATE"_s, {2, F::DateRange}},
        {u"EN_TIME"_s, {35, F::DateRange}},         {u"EN_STATUS"_s, {6, F::EnStatus}},
        {u"EN_USER"_s, {5, F::Int}},                {u"EN_MEMO"_s, {29, F::TextWithMode}},
        {u"EN_USRSTR1"_s, {22, F::TextWithMode}},   {u"EN_THREAD_NUM"_s, {9, F::TextZero}},
        {u"EN_CUSTST"_s, {10, F::IntZero}},         {u"EN_COURT_LEVEL"_s, {14, F::IntZero}},
        {u"EN_COURT_AREA"_s, {16, F::IntZero}},     {u"EN_DIKAST"_s, {20, F::IntZero}},
        {u"EN_DEP"_s, {26, F::IntZero}},            {u"EN_SYMB"_s, {28, F::IntZero}},
        {u"EN_EDIK"_s, {27, F::IntZero}},           {u"EN_LANDREG"_s, {33, F::IntZero}},
        {u"EN_WHEN_INS"_s, {17, F::DateRange}},     {u"EN_WHEN_UPD"_s, {18, F::DateRange}},
        {u"EN_WHEN_LUPD"_s, {37, F::DateRange}},    {u"EN_INT2"_s, {31, F::Int}},
        {u"EN_FNAME"_s, {34, F::TextEmpty}},        {u"EN_DEBIT"_s, {24, F::Number}},
        {u"EN_CREDIT"_s, {25, F::Number}},          {u"EN_COLL_SENTDATE"_s, {39, F::DateRange}},
        {u"EN_EXTERNAL_SENTDATE"_s, {41, F::DateRange}}, {u"EN_MGR_SENTDATE"_s, {51, F::DateRange}},
        {u"EN_COLL_SENT"_s, {38, F::YesNo}},        {u"EN_EXTERNAL_SENT"_s, {40, F::YesNo}},
        {u"EN_USER_INS"_s, {49, F::IntZero}},       {u"EN_USER_UPD"_s, {50, F::IntZero}},
        {u"CASE_CUST"_s, {3, F::IntWithRole}},      {u"CASE_ANTI"_s, {4, F::IntWithRole}},
        {u"YP_USER"_s, {42, F::IntWithRole}},       {u"CASE_RECSET"_s, {7, F::IntZero}},
        {u"YP_STATUS"_s, {8, F::MarkedIDs}},         {u"YP_CUSTST"_s, {48, F::IntZero}},
        {u"YP_CATEG"_s, {11, F::IntZero}},          {u"YP_PLACE"_s, {12, F::IntZero}},
        {u"YP_THEMA"_s, {21, F::TextEmpty}},        {u"USER__CRY_KINDDESCR"_s, {30, F::TextEmpty}},
        {u"YP_BEGDATE"_s, {43, F::DateRange}},      {u"YP_ENDDATE"_s, {44, F::DateRange}},
        {u"YP_WHEN_INS"_s, {45, F::DateRange}},     {u"YP_WHEN_UPD"_s, {46, F::DateRange}},
        {u"YP_WHEN_LUPD"_s, {47, F::DateRange}},    {u"CUST__EPAG"_s, {52, F::IntZero}},
        {u"CUST__PLACE"_s, {53, F::IntZero}},       {u"CUST__PRICELIST"_s, {56, F::IntZero}},
        {u"ANTI__EPAG"_s, {54, F::IntZero}},        {u"ANTI__PLACE"_s, {55, F::IntZero}},
    };
    return rows;
}

// A user-defined field's row goes by its editor.
TValueForm userFieldForm(qint32 crType)
{
    // Rows with a picker button hold an ID, so they go as IntZero. Editors not named here are
    // taken as text.
    switch (crType) {
    case crtComboBox: return TValueForm::YesNo;
    case crtNum: return TValueForm::Number;
    case crtBitBtn: return TValueForm::IntZero;
    case crtDate: return TValueForm::DateRange;
    default: return TValueForm::TextEmpty;
    }
}

// The marked IDs of a check list; every item marked is the same as none.
QString markedIDs(const TCritElemCtl &c)
{
    // With three items, "1,2,3" becomes empty and sets no limit, while "1,3" is kept. A row
    // without a check list gives its text back unchanged.
    const qsizetype marked = c.Str1.split(u',', Qt::SkipEmptyParts).size();
    return c.CheckedItems && marked >= c.CheckedItems->Count() ? QString() : c.Str1;
}

// Copies one grid row into the builder's record. Fields that a form does not set keep the record's
// defaults, and VLowText carries the value as the user sees it.
TOneExtCriterio_Rec makeCriterion(const TCritElemCtl &c, int number, TValueForm form)
{
    TOneExtCriterio_Rec r;
    r.ID = number;
    r.Descr = c.Descr;
    r.ToBeUSed = true;
    switch (form) {
    case TValueForm::DateRange: r.VLow = c.Date1; r.VHigh = c.Date2; break;
    case TValueForm::EnStatus: r.VLow = TVell_BaseGetEnergAllF::Get_IntEnStatus_AsStr(c.Int1); break;
    case TValueForm::Int: r.VLow = c.Int1; break;
    case TValueForm::IntZero: r.VLow = c.Int1; r.VHigh = 0; break;
    // How the text is to be applied goes into VPlus here, while IntWithRole below puts the same
    // row field into VHigh; the two are not interchangeable.
    case TValueForm::TextWithMode: r.VLow = c.Str1; r.VPlus = c.HowApply; break;
    case TValueForm::TextZero: r.VLow = c.Str1; r.VHigh = 0; break;
    case TValueForm::TextEmpty: r.VLow = c.Str1; r.VHigh = QString(); break;
    case TValueForm::Number: r.VLow = c.Num1; r.VHigh = c.Num2; break;
    case TValueForm::YesNo: r.VLow = TVell_BaseGetEnergAllF::Get_IntYesNo_AsStr(c.Int1); break;
    case TValueForm::IntWithRole: r.VLow = c.Int1; r.VHigh = c.HowApply; break;
    case TValueForm::MarkedIDs: r.VLow = markedIDs(c); r.VHigh = 0; break;
    }
    r.VLowText = c.DispValStr;
    return r;
}

// Display_Activated reads these by the position of the grid, so they must stay in the order of
// Grids() and match it in number.
const char16_t *const statusCaptions[] = {u" Ενεργειών", u" Υποθέσεων", u" Πελατών", u" Αντιδίκων"};

} // namespace

// The window is the parent of the string holder, the query and the status bar, so they are deleted
// with it.
TVell_GetEnergAllF::TVell_GetEnergAllF(QWidget *parent)
    : TVell_BaseGetEnergAllF(parent)
    , IniH(new TOxalStrHolder(this))
    , VQ(new TOxalKbmClientQuery(this))
{
    SBar = new QWidget(this);
    auto *bar = new QHBoxLayout(SBar);
    bar->setContentsMargins(2, 0, 2, 0);
    for (int panel = 0; panel < 4; ++panel) {
        auto *label = new TOxalHTMLabel(SBar);
        SBarPanels << label;
        bar->addWidget(label, 1);
    }
    if (auto *main = qobject_cast<QVBoxLayout *>(layout()))
        main->addWidget(SBar);
    // Each action passes itself on as the sender, because ShowFound compares it with PrintL and
    // DoCreateRecSetL to choose what to open.
    for (QAction *search : {PrintL, DoFindL, DoCreateRecSetL})
        connect(search, &QAction::triggered, this, [this, search] { DoFindLExecute(search); });
    connect(DoSaveAsL, &QAction::triggered, this, [this] { DoSaveAsLExecute(); });
    connect(DoLoadFromL, &QAction::triggered, this, [this] { DoLoadFromLExecute(); });
    connect(PG, &QTabWidget::currentChanged, this, [this](int page) { PGChanging(page); });
}

// Covers a window destroyed without FormClose, which would leave the pointer dangling. Another
// window's registration is left alone.
TVell_GetEnergAllF::~TVell_GetEnergAllF()
{
    if (openGetEnergAll == this)
        openGetEnergAll = nullptr;
}

TVell_GetEnergAllF *Vell_OpenGetEnergAll()
{
    return openGetEnergAll;
}

void Vell_SetOpenGetEnergAll(TVell_GetEnergAllF *window)
{
    openGetEnergAll = window;
}

// Runs after Base_Init. The grids are set up first, because Restore_Criteria fills them; the empty
// name makes it read the default file.
void TVell_GetEnergAllF::Rest_Init()
{
    Init_Grids();
    ReadPosSize_FromIni();
    Restore_Criteria(QString());
    SetBasCaption(u"Αναζήτηση Ενεργειών (Σύνθετη)"_s);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ});
    PG->setCurrentIndex(0);
}

// Appends the grid's active rows to EXCriteria. A row is looked up in the fixed table first; a
// user-defined field goes under its own IntID, and other rows are passed over.
void TVell_GetEnergAllF::addGridCriteria(TOxalCrGrid *grid)
{
    for (int idx = 0; idx < grid->CritArrUsedCount(); ++idx) {
        const TCritElemCtl &c = grid->CritArr.at(idx);
        if (!c.IsAct)
            continue;
        const auto fixed = rowCriteria().constFind(c.StrID);
        if (fixed != rowCriteria().cend())
            EXCriteria.append(makeCriterion(c, fixed->number, fixed->form));
        else if (IsUserFieldRow(c))
            EXCriteria.append(makeCriterion(c, c.IntID, userFieldForm(c.CrType)));
    }
}

// Brings the builder up to date with the window and runs the search. RecSetID and RecSetCount,
// which the other methods read, are both set by the last call, the count through its argument.
void TVell_GetEnergAllF::Create_RecSet()
{
    // The type list is synchronised before the builder is used, so the search works on the types
    // now shown.
    syncEnTypes();
    TGet_ZephEnerg_Info &builder = *The_GetEnergClass;
    builder.FUseCriteria[0].Crit_Act = UseEnergOn->isChecked();
    builder.FSmart_EnStatus_Use = SmartUseEkkrOn->isChecked();
    builder.FEnLimDate_OR_Use = EnLimDateOrOn->isChecked();
    // Without this a second search would add its criteria to those of the first.
    EXCriteria.clear();
    for (TOxalCrGrid *grid : Grids())
        addGridCriteria(grid);
    builder.Apply_External_Criteria(EXCriteria);
    RecSetID = builder.Get_ResultSet(RecSetCount);
}

void TVell_GetEnergAllF::DoFindLExecute(QObject *sender)
{
    for (TOxalCrGrid *grid : Grids())
        grid->setCurrentItem(nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is put back on both ways out, because Qt stacks override cursors and one
    // left behind would stay on the whole application.
    try {
        Create_RecSet();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Tested before the general negative check, so this result ends the search without the error
    // message.
    if (RecSetID == TGet_ZephEnerg_Info::NoTableLeft)
        return;
    if (RecSetID < 0) {
        OxalInfoMessage(u"Σφάλμα κατά την Αναζήτηση!"_s);
        return;
    }
    if (RecSetID == 0 || RecSetCount <= 0) {
        OxalInfoMessage(u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
        return;
    }
    ShowFound(sender);
}

// Expects a search that has found something, as DoFindLExecute checks beforehand. Any sender other
// than the print and set actions means showing the list.
void TVell_GetEnergAllF::ShowFound(QObject *sender)
{
    if (sender == PrintL) {
        printList();
        return;
    }
    if (sender == DoCreateRecSetL) {
        askAndKeepSet();
        return;
    }
    // Exactly 150000 rows still open without a question; 150001 ask first.
    if (RecSetCount > MaxRowsWithoutQuestion) {
        const QString question =
            u"Οι ενέργειες που έχετε επιλέξει είναι: <b>%1</b>!"_s.arg(QLocale(QLocale::Greek).toString(RecSetCount))
            + u"<br>Είσθε σίγουροι ότι επιθυμείτε να επιχειρηθεί η εμφάνισή τους σε Grid;<br>"_s
            + u"<FONT color=\"CLBLUE\">(Πολύ μεγάλος αριθμός εγγραφών πρός εμφάνιση μπορεί- <br>ανάλογα και με φόρτο "
              "του server και τα χαρακτηριστικά του Η/Υ σας-<br>"_s
            + u"να καθυστερήσει ή και να «κολλήσει» την εφαρμογή...)</FONT>"_s;
        // Answers count from 1 in the order of the buttons, so 1 is the cancel button.
        if (OxalMessageDlg(question, mtaConfirmation, {u"Ά&κυρο"_s, u"Να εμφανισθούν"_s}, 1) == 1)
            return;
    }
    openList();
}

void TVell_GetEnergAllF::openList()
{
    Vell_Routes().Records.Vell_ShowEnergListOfSet.Run(u"Κατάλογος Ενεργειών"_s, RecSetID);
}

void TVell_GetEnergAllF::printList()
{
    Vell_Routes().Documents.Vell_ShowPrExEnerg.Run(u"Εκτύπωση Ενεργειών"_s, RecSetID, 1);
}

// The memo text comes back in descr and matters for answer 4 alone. An answer outside 2 to 4
// leaves the set as the search made it.
void TVell_GetEnergAllF::askAndKeepSet()
{
    QString descr;
    const int answer = OxalMessageDlgWithMemo(
        u"Αριθμός Εγγραφών που επελέγησαν: <b>%1</b><br>Μπορείτε να τις εμφανίσετε, να τις καταγράψετε ως Σετ ή να "
        "ακυρώσετε την διαδικασία..."_s.arg(RecSetCount),
        mtaInformation, {u"Ά&κυρο"_s, u"Εκτύπωση"_s, u"Εμφάνιση"_s, u"^Δημιουργία Set"_s}, 1, descr,
        setDescrMaxLength);
    switch (answer) {
    case 2: printList(); break;
    case 3: openList(); break;
    case 4: keepSet(descr); break;
    default: break;
    }
}

// Loads the set's own row, changes it in the client query and then sends it to the database. False
// means that the row is not there, that the query has no client module or that the sending failed.
bool TVell_GetEnergAllF::keepSet(const QString &descr)
{
    VQ->close();
    VQ->setSQL(u"select * from T_RECSETS where rst_id=%1"_s.arg(RecSetID));
    // The query's text alone does not say where a change goes, so the table and its key are named
    // before opening.
    VQ->setTableName(u"T_RECSETS"_s);
    VQ->setKeyFields(u"RST_ID"_s);
    VQ->OxalOpen();
    if (VQ->isEmpty())
        return false;
    VQ->SetAllFieldsAsNoRequired();
    VQ->edit();
    VQ->fieldByName(u"RST_DESCR"_s).setValue(descr);
    VQ->fieldByName(u"RST_ATTR"_s).setValue(savedSetAttr);
    VQ->post();
    auto *dm = qobject_cast<TOxal_ClientKbm_DM *>(VQ->Client());
    // post keeps the change in the client query; SmartResolve is the step that sends it on.
    return dm && dm->SmartResolve({VQ});
}

// Finds the grid that a category answer belongs to. A kind is the row's ID plus 20000: 21305 is
// field 1305 of a customer, 22305 is 2305 of an opponent, 30302 is 10302 of a case. Kinds that
// several grids share go to the grid remembered in the matching Last field, and an unknown kind
// gives null.
TOxalCrGrid *TVell_GetEnergAllF::categoryGrid(int kind) const
{
    switch (kind) {
    case 20001: return LastAreaGrid;
    case 20003: return LastCustStGrid;
    case 20004: return LastEpagGrid;
    case 20006: return EnergGr;
    case 20007: return CaseGr;
    default: break;
    }
    if (kind >= 30300 && kind <= 30399)
        return CaseGr;
    if (kind >= 21301 && kind <= 21399)
        return CustGr;
    if (kind >= 22301 && kind <= 22399)
        return AntiGr;
    return nullptr;
}

void TVell_GetEnergAllF::takeCategory(int kind)
{
    TOxalCrGrid *grid = categoryGrid(kind);
    if (!grid)
        return;
    int id = Appl_Info->Var_Arr[0].toInt();
    // Checked_Dept may give back another ID, so it runs before the description is looked up.
    if (kind == 20000 + DepartmentList)
        id = Checked_Dept(id, true);
    // Taking off 20000 gives the IntID by which the grid finds the row. The text comes from the
    // category itself and not from the second answer value.
    SetPickedValue(grid, grid->GetIndexByIntID(kind - 20000), id, Get_VC_FullDescr(id));
}

// Receives the pickers' answers: the ID is in Var_Arr[0] and the text in Var_Arr[1]. What tells
// which picker answered; codes without a case of their own are tried as category kinds.
void TVell_GetEnergAllF::CallBack(TOxalFormF *W, int What, void *P)
{
    Q_UNUSED(P);
    const int id = Appl_Info->Var_Arr[0].toInt();
    const QString text = Appl_Info->Var_Arr[1].toString();
    switch (What) {
    // One user picker serves several rows, so the name remembered when it was opened decides the
    // row. YP_USER is in the case grid, the others are in the action grid.
    case 111: {
        TOxalCrGrid *grid = LastUserSelName == u"YP_USER"_s ? CaseGr : EnergGr;
        SetPickedValue(grid, CriterionIndex(grid, LastUserSelName), id, text);
        return;
    }
    case 150: SetPickedValue(CaseGr, CustIdx, id, text); return;
    case 151: SetPickedValue(CaseGr, AntiIdx, id, text); return;
    case 153: SetPickedValue(EnergGr, CriterionIndex(EnergGr, u"EN_SYMB"_s), id, text); return;
    case 154: SetPickedValue(EnergGr, CriterionIndex(EnergGr, u"EN_DEP"_s), id, text); return;
    case 155: SetPickedValue(EnergGr, CriterionIndex(EnergGr, u"EN_EDIK"_s), id, text); return;
    case 604: SetPickedValue(EnergGr, DikastIdx, id, text); return;
    case 635: SetPickedValue(EnergGr, CriterionIndex(EnergGr, u"EN_LANDREG"_s), id, text); return;
    // Adds the type to the list and keeps it as the last one used; an ID of 0 or less adds
    // nothing. The picker is closed and the use of types switched on in either case.
    case 293:
        if (id > 0) {
            AddEnType(id);
            LastEncateg = id;
        }
        if (W)
            W->close();
        if (!UseEnergOn->isChecked())
            UseEnergOn->setChecked(true);
        return;
    default: takeCategory(What); return;
    }
}

// Also switches off the use of types when the list is empty, so call it after the list has been
// filled. A panel with active criteria shows their count in red: two give "<b>2</b>" after the
// caption.
void TVell_GetEnergAllF::Display_Activated()
{
    if (EnTypesCount() == 0)
        UseEnergOn->setChecked(false);
    const QList<TOxalCrGrid *> grids = Grids();
    for (int panel = 0; panel < grids.size(); ++panel) {
        const int count = grids.at(panel)->Get_ActCriteria();
        const QString caption = QString::fromUtf16(statusCaptions[panel]);
        const QString text = count == 0
            ? caption + (panel == 3 ? u":"_s : QString())
            : caption + u": <FONT color=\"clred\"><b>%1</b></FONT>"_s.arg(count);
        SBarPanels.at(panel)->SetHTMLText({text});
    }
}

QString TVell_GetEnergAllF::StatusPanelText(int panel) const
{
    // value gives null for a panel out of range, so at is reached with a valid index.
    return SBarPanels.value(panel) ? SBarPanels.at(panel)->GetFullHTMLText() : QString();
}

// The panels are refreshed through DoUncheckLExecute, so they need no call of their own here.
void TVell_GetEnergAllF::ClearSelLExecute()
{
    TVell_BaseGetEnergAllF::ClearSelLExecute();
    DoUncheckLExecute();
}

void TVell_GetEnergAllF::DoUncheckLExecute()
{
    TVell_BaseGetEnergAllF::DoUncheckLExecute();
    Display_Activated();
}

void TVell_GetEnergAllF::PGChanging(int pageIndex)
{
    // value gives null for a page that has no grid, such as -1 when no tab is current.
    if (TOxalCrGrid *grid = Grids().value(pageIndex))
        grid->setCurrentItem(nullptr);
}

// The criteria are stored before Finish_Grids, because storing reads the grids. The base class
// comes last, after the window has saved its state.
void TVell_GetEnergAllF::FormClose(TOxalCloseAction &Action)
{
    if (openGetEnergAll == this)
        openGetEnergAll = nullptr;
    Store_Criteria(QString());
    Finish_Grids();
    WritePosSize_ToIni();
    TVell_BaseGetEnergAllF::FormClose(Action);
}

// Ends early when a window of this kind is already open. Otherwise Base_Init must come before
// Rest_Init, and the caption is set after both because Rest_Init sets one too.
void Vell_ShowGetEnergAll()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_GetEnergAllF::WindowKind, 0, open))
        return;
    Appl_Info->Set_MDIStatus(1);
    TVell_GetEnergAllF *window = nullptr;
    try {
        window = TOxalFormF::CreateMDI<TVell_GetEnergAllF>(TVell_GetEnergAllF::WindowKind, 0, false, false);
        if (window) {
            window->Base_Init();
            window->Rest_Init();
            window->SetBasCaption(u"Επιλογή / Αναζήτηση Ενεργειών:"_s);
            window->Update_Caption();
        }
    } catch (...) {
        // The status set before creation is changed here as well, so a failed opening does not
        // leave it at 1.
        Appl_Info->Set_MDIStatus(24);
        throw;
    }
    Appl_Info->Set_MDIStatus(24);
}
