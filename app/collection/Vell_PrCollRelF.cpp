/*
 * Prints one creditor's action codes in one of three kinds, chosen by radio button.
 * Vell_ShowPrCollRel hands the creditor to the window, and OK runs OpenData, then Request, then
 * the report. The chosen kind decides the SQL of both queries, whether details are fetched, which
 * pages are hidden and the title. The report calls back into FRepGetValue while it runs, and some
 * of those calls also filter the details to the current main row, so the window and its two
 * queries must stay alive and open until it is done.
 */
#include "Vell_PrCollRelF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>
#include <Vell_ReportHooks.h>
#include <Vell_TreeCodes.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString PrCollRelSection = u"PRINT_COLL_REL"_s;
const QString PrCollRelStep = u"Εκτύπωση Ενεργειών"_s;
// The pages of the template, one for each kind; the window hides the others.
const QStringList PrCollRelPages = {u"PAGE_CODES"_s, u"PAGE_CODES_MAPPED"_s, u"PAGE_ENTYPES"_s};

} // namespace

TPrCollRelF::TPrCollRelF(QWidget *parent)
    : TVell_FormF(parent)
    , FRSet(new TOxalKbmClientQuery(this))
    , FRDetSet(new TOxalKbmClientQuery(this))
{
    FRSet->setObjectName(u"FRSet"_s);
    FRDetSet->setObjectName(u"FRDetSet"_s);
    buildWidgets();
}

TPrCollRelF::~TPrCollRelF() = default;

void TPrCollRelF::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(u"Αντικείμενο / Τρόπος Εκτύπωσης"_s, this);
    auto *kinds = new QVBoxLayout(group);
    Kind1RB = new QRadioButton(u"&1:  Κωδικοί Τράπεζας / Εξωτ.Συνεργάτου"_s, group);
    Kind2RB = new QRadioButton(u"&2:  Κωδικοί Τράπεζας / Εξωτ.Συνεργάτου ΚΑΙ οι αντιστοιχήσεις με Ενέργειες μας"_s,
                               group);
    Kind3RB = new QRadioButton(u"&3: Ενέργειες μας πού έχουν Αντιστοίχηση σε Τράπεζα /Εξωτ.Συνεργάτη"_s, group);
    Kind1RB->setObjectName(u"Kind1RB"_s);
    Kind2RB->setObjectName(u"Kind2RB"_s);
    Kind3RB->setObjectName(u"Kind3RB"_s);
    for (QRadioButton *button : {Kind1RB, Kind2RB, Kind3RB})
        kinds->addWidget(button);
    Kind1RB->setChecked(true);
    OKB = new QPushButton(u"OK"_s, this);
    OKB->setObjectName(u"OKB"_s);
    OKB->setDefault(true);
    CancelB = new QPushButton(u"Άκυρο"_s, this);
    CancelB->setObjectName(u"CancelB"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKB);
    buttons->addWidget(CancelB);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(OKB, &QPushButton::clicked, this, [this] { OKBExecute(); });
    connect(CancelB, &QPushButton::clicked, this, [this] { CloseWindow(); });
    resize(520, 200);
}

// Handles Enter without modifiers; Ctrl+Enter and other keys go to the base class. The keypad flag
// is masked out because the Enter of the numeric keypad carries it.
bool TPrCollRelF::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return TVell_FormF::FormKeyDown(event);
    // The cast gives null for a radio button or when nothing has the focus, and OK is then
    // pressed. With the focus on the cancel button, Enter cancels.
    auto *focused = qobject_cast<QPushButton *>(focusWidget());
    (focused ? focused : OKB)->click();
    return true;
}

// Keeps the name for reportTitle and sets the base caption; Vell_ShowPrCollRel calls
// Update_Caption afterwards.
void TPrCollRelF::SetCreditor(int code)
{
    m_creditor = code;
    m_name = Get_CollCreditor_Descr(code);
    SetBasCaption(u"Εκτύπωση Ενεργειών: "_s + m_name);
}

int TPrCollRelF::PrintKind() const
{
    return Kind3RB->isChecked() ? MappedEnTypes : Kind2RB->isChecked() ? CodesAndMappings : CodesOnly;
}

// A number outside the three kinds selects the first.
void TPrCollRelF::SetPrintKind(int kind)
{
    (kind == MappedEnTypes ? Kind3RB : kind == CodesAndMappings ? Kind2RB : Kind1RB)->setChecked(true);
}

QString TPrCollRelF::mainSql() const
{
    // For this kind the main rows are the office's action types. Selecting them by "in" over the
    // mappings lists a type once, even if several of the creditor's codes map to it.
    if (PrintKind() == MappedEnTypes)
        return QStringList{u"select * from T_ENTYPES where ET_ID in "_s,
                           u"(select distinct CCCET_ET from T_COLL_CROSSCUST_ET join t_coll_cust_entypes on "
                           "CCCET_CCET=CCET_ID where %1=%2)"_s.arg(u"CCCET_CATEG"_s)
                               .arg(m_creditor)}
            .join(u'\n');
    return QStringList{u"select * from T_COLL_CUST_ENTYPES"_s, u"where %1=%2"_s.arg(u"CCET_CATEG"_s).arg(m_creditor),
                       u"order by ccet_treecode"_s}
        .join(u'\n');
}

// Fetches the details of the whole creditor at once; followMainRow later narrows them to one main
// row. They must therefore carry the linking column: CCCET_ET for the mapped action types,
// CCCET_CCET for the codes with their mappings.
QString TPrCollRelF::detailSql() const
{
    if (PrintKind() == MappedEnTypes)
        return QStringList{u"select *"_s, u"from t_coll_cust_entypes "_s,
                           u"join t_coll_crosscust_et on CCET_ID=CCCET_CCET "_s,
                           u"join T_ENTYPES on ET_ID=%1 "_s.arg(u"CCCET_ET"_s),
                           u"where %1=%2"_s.arg(u"CCCET_CATEG"_s).arg(m_creditor),
                           u"order by %1 "_s.arg(u"ET_KODID"_s)}
            .join(u'\n');
    return QStringList{u"select * from T_COLL_CROSSCUST_ET"_s, u"where %1=%2"_s.arg(u"CCCET_CATEG"_s).arg(m_creditor)}
        .join(u'\n');
}

bool TPrCollRelF::OpenData()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    dm->Assign_Queries({FRSet, FRDetSet});
    FRSet->close();
    FRDetSet->close();
    // A previous print leaves the filter on its last main row, which would hide rows of the new
    // fetch.
    FRDetSet->setFiltered(false);
    FRSet->setSQL(mainSql());
    const bool details = PrintKind() != CodesOnly;
    // For CodesOnly the details stay closed, and Request does not offer them to the report either.
    if (details)
        FRDetSet->setSQL(detailSql());
    return Oxal_GuardedRun(PrCollRelStep, [&] {
        if (details)
            dm->GetMulti({FRSet, FRDetSet});
        else
            dm->GetMulti({FRSet});
        FRSet->first();
    });
}

TVell_ReportRequest TPrCollRelF::Request()
{
    TVell_ReportRequest request;
    request.ReportFile = Vell_ReportPath(TemplateFile);
    request.Title = Caption();
    request.Rows = FRSet;
    if (PrintKind() != CodesOnly)
        request.MoreRows.append({u"FRDetSet"_s, FRDetSet});
    // Kinds count from 1 and the page list from 0, hence kind - 1. Printing kind 2 hides the pages
    // at 0 and 2.
    for (int kind = CodesOnly; kind <= MappedEnTypes; ++kind)
        if (kind != PrintKind())
            request.HiddenPages.append(PrCollRelPages.at(kind - 1));
    // The callback holds this window by pointer, so the request must not be used after the window
    // is gone.
    request.GetValue = [this](const QString &name) { return FRepGetValue(name); };
    request.Preview = true;
    return request;
}

// The fetch and the print as one long run: a second press meanwhile would
// print twice.
bool TPrCollRelF::OKBExecute()
{
    // A named local lasts until the function returns, so it covers both the fetch and the report.
    // If the fetch fails, no report is shown.
    const TOxalLongRun run(this);
    return OpenData() && Vell_ShowReport(Request());
}

// Limits the details to those belonging to the current main row. The main row's ID is copied into
// the filter, which does not follow FRSet by itself, so this must be called again for each main
// row. On a main row with CCET_ID 12, the details with CCCET_CCET 12 remain.
void TPrCollRelF::followMainRow(const QString &detailField, const QString &mainField)
{
    const int current = FRSet->fieldByName(mainField).asInteger();
    FRDetSet->setFilter([detailField, current](const TOxalDataSet &rows) {
        return rows.fieldByName(detailField).asInteger() == current;
    });
    FRDetSet->setFiltered(true);
    // From the second main row on the filter is already switched on, so the refresh applies the
    // new condition to the rows.
    FRDetSet->refreshFilter();
    FRDetSet->first();
}

QString TPrCollRelF::reportTitle() const
{
    switch (PrintKind()) {
    case CodesAndMappings:
        return u"Εκτύπωση Ενεργειών Τρίτου (%1) και τυχόν αντιστοιχημένες ενέργειες μας "_s.arg(m_name);
    case MappedEnTypes: return u"Αντιστοιχημένες Ενέργειες μας σε σχέση με ενέργειες Τρίτου (%1)"_s.arg(m_name);
    default: return u"Εκτύπωση Ενεργειών Τρίτου: "_s + m_name;
    }
}

// Answers the report's variables by name. Those above the isActive check do not depend on the
// rows; the rest read the current row of FRSet and give null while it is closed.
QVariant TPrCollRelF::FRepGetValue(const QString &name)
{
    if (name == u"DORN_EMU_VAR"_s)
        return true;
    if (name == u"PRKIND_VAR"_s)
        return PrintKind();
    // The answer is the name of a column, not its value.
    if (name == u"CNSFLD_CCCET_ENCATEG"_s)
        return u"CCCET_ET"_s;
    if (name == u"REP_TITLE"_s)
        return reportTitle();
    // Seven characters from index 5 of "Vell_9171_01.fr3" give "9171_01".
    if (name == u"REP_INFO"_s)
        return TemplateFile.mid(5, 7);
    if (!FRSet->isActive())
        return {};
    // Tells whether the main rows are the creditor's codes; without this column the values taken
    // from them are null.
    const TOxalField *code = FRSet->findField(u"CCET_TREECODE"_s);
    if (name == u"KOD_LEVEL"_s)
        return code ? QVariant(Get_TreeCode_Level(code->asString())) : QVariant();
    if (name == u"FORM_ID"_s)
        return code ? FRSet->fieldByName(u"CCET_ID"_s).value() : QVariant();
    if (name == u"BANK_DESCR"_s) {
        // The filter moves before the description is returned, so the details match the row being
        // printed.
        if (PrintKind() == CodesAndMappings)
            followMainRow(u"CCCET_CCET"_s, u"CCET_ID"_s);
        return code ? FRSet->fieldByName(u"CCET_DESCR"_s).value() : QVariant();
    }
    if (name == u"LAWENTYPE_DESCR"_s) {
        if (PrintKind() == MappedEnTypes)
            followMainRow(u"CCCET_ET"_s, u"ET_ID"_s);
        // The text is empty for all kinds; what the report gains by asking is the moved filter.
        return QString();
    }
    return {};
}

void TPrCollRelF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

TPrCollRelF *Vell_ShowPrCollRel(int CreditorCode)
{
    TOxalFormF *open = nullptr;
    // Key 0 is used for each creditor, so a window that is already open is found and reused
    // instead of a second one being made.
    auto *window = ShowOpenWindow(TPrCollRelF::WindowKind, 0, open)
        ? qobject_cast<TPrCollRelF *>(open)
        : TOxalFormF::CreateMDI<TPrCollRelF>(TPrCollRelF::WindowKind, 0, false, false);
    if (!window)
        return nullptr;
    // Just a newly made window gets its section and stored position, in that order, as the section
    // must be set before the position is read. A reused window stays where the user put it.
    if (!open) {
        window->IniSection = PrCollRelSection;
        window->ReadPosSize_FromIni();
    }
    // Done for a reused window too: one left open on creditor 140 switches to 141 when asked for
    // it.
    window->SetCreditor(CreditorCode);
    window->Update_Caption();
    window->show();
    return window;
}
