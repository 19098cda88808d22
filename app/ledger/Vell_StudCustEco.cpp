/*
 * Sums debits, credits, number of moves and balance per customer or per opponent of the cases and
 * sends the result to print, Word or a workbook. Get_SQL turns the options and the chosen kind
 * into one statement, and Get_Data opens it in VQ, which the reports read directly. Building the
 * statement also sets DateText, so Get_Data has to come before an output. The list of action types
 * is filled through a picker whose answer arrives in CallBack.
 */
#include "Vell_StudCustEco.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Vell_CaseEnergSelects.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

const QString CustEcoSection = u"PREXP_CUST_ECO"_s;
constexpr int CustomerKind = 551;

// Doubles the quotes inside the text, so a'b becomes 'a''b' and does not end the SQL literal
// early.
QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

QCheckBox *option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

void Vell_ShowStudCustEco()
{
    TOxalFormF *open = nullptr;
    // An open window is left as it is: it is not prepared again, and its options and See_Fees
    // stay.
    if (ShowOpenWindow(TStudCustEcoF::WindowKind, 1, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TStudCustEcoF>(TStudCustEcoF::WindowKind, 1, false, false);
    if (!window)
        return;
    window->Prepare();
    window->show();
    window->BringToFront();
}

TStudCustEcoF::TStudCustEcoF(QWidget *parent)
    : TVell_StudyPrExF(parent)
    , PeriodOn(option(OptionsPanel, u"PeriodOn"_s, u"Μόνο γιά το δοσμένο διάστημα:"_s))
    , DateRange(MakeDateRange(u"DateRange"_s))
    , NonZeroOn(option(OptionsPanel, u"NonZeroOn"_s, u"Εμφάνιση μόνο αυτών με ΜΗ μηδενικό Ισοζύγιο "_s))
    , SortCB(new QComboBox(OptionsPanel))
    , TypesL(new TOxalTextListBoxWBtn(OptionsPanel))
    , VQ(new TOxalKbmClientQuery(this))
{
    VQ->setObjectName(u"VQ"_s);
    SortCB->setObjectName(u"SortCB"_s);
    // The entries stand in the order of TSort; the index is saved and also picks the sort in
    // Get_SQL.
    SortCB->addItems({u"Αξία Ισοζύγιου (Αύξουσα)"_s, u"Αξία Ισοζύγιου (Φθίνουσα)"_s, u"Ονοματεπώνυμο"_s,
                      u"Κωδικό (ID)"_s});
    TypesL->setObjectName(u"TypesL"_s);
    TypesL->OnListBoxButtonClicked = [this](QObject *, int, int button) { TypeListButton(button); };
    TypesL->SetBtnAllAutoClick();
    buildOptions();
}

void TStudCustEcoF::buildOptions()
{
    auto *layout = new QGridLayout(OptionsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"Ταξινόμηση κατά:"_s, OptionsPanel), 0, 0);
    layout->addWidget(SortCB, 0, 1);
    layout->addWidget(PeriodOn, 1, 0);
    layout->addWidget(DateRange, 1, 1);
    layout->addWidget(NonZeroOn, 2, 0, 1, 2);
    layout->addWidget(new QLabel(u"Είδη Ενεργειών (κενή λίστα: όλα τα είδη)"_s, OptionsPanel), 3, 0, 1, 2);
    layout->addWidget(TypesL, 4, 0, 1, 2);
    TypesL->setMinimumHeight(90);
}

void TStudCustEcoF::Prepare()
{
    // The right is the one of the opening: a change of it needs a new window.
    See_Fees = Perm_QueryLevel(FeesRight) == Vell_FeesSeeAll;
    PrepareStudy(*VQ, CustEcoSection);
    SetBasCaption(u"Οικονομικά Πελατών / Αντιδίκων"_s);
    ShowKinds({u"[0551] Συγκ/κά Στοιχεία κατά Πελάτη"_s, u"[0552] Συγκ/κά Στοιχεία κατά Αντίδικο"_s});
    SortCB->setFocus();
}

void TStudCustEcoF::ReadSettings(TOxalIniFile &ini)
{
    ReadStudySettings(ini, *DateRange, u"DateRange"_s);
    PeriodOn->setChecked(ini.ReadBool(CustEcoSection, u"PeriodOn"_s, false));
    NonZeroOn->setChecked(ini.ReadBool(CustEcoSection, u"NonZeroOn"_s, false));
    SortCB->setCurrentIndex(std::clamp(ini.ReadInteger(CustEcoSection, u"Sort"_s, 0), 0, int(ByID)));
    TOxalIntegerArray types;
    ini.ReadIntArray(CustEcoSection, types);
    // Zeros are skipped, and the texts are looked up afresh, since the saved list holds type IDs
    // and no texts.
    TypesL->ListBox()->clear();
    for (int type : std::as_const(types))
        if (type != 0)
            TypesL->ListBox()->AddItem(Get_ET_FullDescr(type), type);
}

void TStudCustEcoF::WriteSettings(TOxalIniFile &ini)
{
    WriteStudySettings(ini, *DateRange, u"DateRange"_s);
    ini.WriteBool(CustEcoSection, u"PeriodOn"_s, PeriodOn->isChecked());
    ini.WriteBool(CustEcoSection, u"NonZeroOn"_s, NonZeroOn->isChecked());
    ini.WriteInteger(CustEcoSection, u"Sort"_s, SortCB->currentIndex());
    ini.WriteIntArray(CustEcoSection, TypeIDs());
}

TOxalIntegerArray TStudCustEcoF::TypeIDs() const
{
    TOxalIntegerArray ids;
    const TOxalTextListBox *box = TypesL->ListBox();
    for (int i = 0; i < box->count(); ++i)
        ids << box->ItemObject(i);
    return ids;
}

void TStudCustEcoF::AddType(int typeID)
{
    LastType = typeID;
    TypesL->ListBox()->AddItem(Get_ET_FullDescr(typeID), typeID);
    TypesL->ListBox()->setCurrentRow(TypesL->ListBox()->count() - 1);
}

void TStudCustEcoF::TypeListButton(int button)
{
    TOxalTextListBox *box = TypesL->ListBox();
    switch (button) {
    case 1:
        // The limit is checked before the picker opens, so at 50 entries the user gets the warning
        // instead. AddType itself does not check it.
        if (box->count() >= MaxTypes) {
            OxalMessageDlg(u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s, mtaWarning, {u"Ά&κυρο"_s}, 1);
            return;
        }
        Vell_PickEnTypeForList(this, u"Επιλογή Είδους Ενέργειας"_s, LastType);
        return;
    case 2:
        TypesL->RemSelected(QString());
        return;
    case 3:
        TypesL->RemAll(u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s);
        return;
    default: return;
    }
}

void TStudCustEcoF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What != TGetEnTypeF::WindowKind) {
        TVell_StudyPrExF::CallBack(W, What, P);
        return;
    }
    // An ID of 0 or less adds nothing; the picker is closed in both cases.
    if (const int id = Appl_Info->Var_Arr[0].toInt(); id > 0)
        AddType(id);
    if (W)
        W->close();
}

// Each active option adds one condition, and with none the where line stays empty. Without the
// right to see fees, types whose code begins with the fees root are left out even if listed,
// because the conditions are joined with "and".
QString TStudCustEcoF::whereClause()
{
    QStringList conditions;
    if (PeriodOn->isChecked())
        conditions << DateRange->SQLScript();
    if (!See_Fees)
        conditions << u"not (ET_KODID starting with "_s + quoted(Vell_EnTypeRoots().fees) + u')';
    QStringList types;
    for (int type : TypeIDs())
        types << u"ET_KODID starting with "_s + quoted(Get_ET_RootSQLTreeCodeByID(type));
    // The brackets hold the OR list together; without them the period and fees conditions would
    // bind to the first type alone.
    if (!types.isEmpty())
        conditions << u'(' + types.join(u" OR "_s) + u')';
    return conditions.isEmpty() ? QString() : u"where "_s + conditions.join(u" and "_s);
}

QString TStudCustEcoF::Get_SQL()
{
    const bool customers = RepIKind == CustomerKind;
    const QString person = customers ? u"YP_CUST"_s : u"YP_ANTI"_s;
    // A missing person is returned as 0; the left join below keeps such cases in the sums.
    const QString personId = u"coalesce("_s + person + u", 0)"_s;
    const QString name = u"case when P.SY_ID is null then '' else coalesce(P.SY_LNAME, '')||' '||coalesce(P.SY_FNAME, '') end"_s;
    // These are column positions in the select: 6 is the balance, 2 the name, 1 the ID. Sort index
    // 1 thus gives 6 desc, the largest balance first.
    static const QStringList sorts = {u"6"_s, u"6 desc"_s, u"2"_s, u"1"_s};
    // The balance is credit minus debit, so a debit of 100 and a credit of 60 give -40. The group
    // by repeats the two select expressions, which have to change together.
    QStringList sql = {
        u"select "_s + personId + u' ' + person + u", "_s + name + (customers ? u" CUST_NAME"_s : u" ANTI_NAME"_s),
        u", sum(EN_DEBIT) EN_DEBIT, sum(EN_CREDIT) EN_CREDIT, count(EN_ID) TEM, sum(EN_CREDIT - EN_DEBIT) EN_BALANCE"_s,
        u"from T_ECONOM join T_YPOTHES on YP_ID = EN_YPOTH"_s,
        u"left join T_SYNALL P on P.SY_ID = "_s + person,
        u"join T_ENTYPES on ET_ID = EN_CATEG"_s,
        whereClause(),
        u"group by "_s + personId + u", "_s + name,
    };
    // Having must stand between group by and order by, so the two are appended in this order.
    if (NonZeroOn->isChecked())
        sql << u"having sum(EN_CREDIT - EN_DEBIT) <> 0"_s;
    sql << u"order by "_s + sorts.value(SortCB->currentIndex(), sorts.first());
    DateText = PeriodOn->isChecked() ? DateRange->Description() : u" "_s;
    return sql.join(u'\n');
}

bool TStudCustEcoF::Get_Data()
{
    // The statement is built inside Guarded too, so a standard exception from either step ends in
    // a message and false.
    return Guarded([this] { OpenStudyQuery(*VQ, Get_SQL()); });
}

bool TStudCustEcoF::PrintBClick()
{
    const TOxalLongRun run(this);
    QList<TOxalDataSet *> dataSets;
    return TVell_StudyPrExF::PrintBClick() && Gather_ReportData(dataSets) && Run_Report(dataSets);
}

bool TStudCustEcoF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    if (!Get_Data())
        return false;
    // The query itself is the report's data set, so it must stay open while the report runs.
    dataSets = {VQ};
    return true;
}

bool TStudCustEcoF::WordBClick()
{
    const TOxalLongRun run(this);
    // Get_Data runs after the base class has agreed and before RunWord, which writes the DateText
    // it set.
    return TVell_StudyPrExF::WordBClick() && Get_Data() && RunWord({VQ});
}

bool TStudCustEcoF::ExcelBClick()
{
    const TOxalLongRun run(this);
    return TVell_StudyPrExF::ExcelBClick() && Get_Data() && RunExcel({VQ});
}
