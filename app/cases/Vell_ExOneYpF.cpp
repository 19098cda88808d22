/*
 * Exports one case, with its persons and moves, to a Word or Excel template. Init_Case prepares
 * the window once; each export then runs the base class's check, gathers the data afresh and hands
 * the same datasets to the report. Gather_Data reads the case row first, since the persons are
 * sorted by the ids in it, and the date range before the moves are filtered. The moves are read in
 * one query, summed, and copied into one table per group. The right to see fees, held in
 * See_Amoibes, decides both which moves are copied and which totals are shown.
 */
#include "Vell_ExOneYpF.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Scans.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SheetReport.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Vell_BaseYpRec.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

#include <exception>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The settings are read and written under this same section, so another name would leave the
// stored ones behind.
const QString Section = u"PREXP_ONEYP"_s;
// The expenses group of the economic moves; the fees group is a fixed root.
const QString ExpensesPrefix = u"04004"_s;
const QString NoFeeRight = u"@@@"_s;
// The kinds are compared whole, not as bit masks. The first four are matched with a person's
// SY_KIND, HandlerKind with the CRY_KIND of a cross row.
constexpr int CustomerKind = 1;
constexpr int OpponentKind = 2;
constexpr int OpponentLawyerKind = 8;
constexpr int ExternalLawyerKind = 16;
constexpr int HandlerKind = 512;

const QStringList &templateEntries()
{
    static const QStringList entries = {
        u"[0111] - Τυπική ( Όλες οι Κινήσεις )"_s,
        u"[0112] - Τυπική ( Όλες οι Οικονομικές Κινήσεις )"_s,
        u"[0113] - Τυπική ( Αμοιβές )"_s,
        u"[0114] - Τυπική ( Έξοδα )"_s,
        u"[0115] - Τυπική ( Συνδεδεμένα Έγγραφα )"_s,
        u"[0116] - Τυπική ( Κινήσεις Εξέλιξης ) "_s,
        u"[0117] - Τυπική [ Λοιπές Κινήσεις ] "_s,
        u"[0118] -Τυπική [ Έξοδα / Αμοιβές ]"_s,
        u"[0135] - Τυπική [ Παράδειγμα: Όλα τα παραπάνω] "_s,
        u"[0140] - Εξώφυλλο Φακέλλου "_s,
    };
    return entries;
}

TOxalKbmClientQuery *exQuery(QObject *parent, const QString &name)
{
    auto *query = new TOxalKbmClientQuery(parent);
    query->setObjectName(name);
    return query;
}

TOxalDataSet *exTable(QObject *parent, const QString &name)
{
    auto *table = new TOxalDataSet(parent);
    table->setObjectName(name);
    return table;
}

QCheckBox *exOption(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

using TRowTest = std::function<bool(const TOxalDataSet &source, int row)>;

// The rows of `source` that pass, copied with its structure into `target`.
void copyPassing(const TOxalDataSet &source, TOxalDataSet &target, const TRowTest &passes)
{
    // The target takes over the source's columns, so field number n means the same column on both
    // sides and `fields` can simply count them all. The passing rows are collected first and
    // appended in one go; a failed append is raised as an error rather than leaving a report with
    // missing rows.
    target.copyStructureFrom(source);
    target.open();
    QList<QList<QVariant>> rows;
    QList<int> fields;
    for (int field = 0; field < source.fieldCount(); ++field)
        fields << field;
    for (int row = 0; row < source.recordCount(); ++row) {
        if (!passes(source, row))
            continue;
        QList<QVariant> values;
        for (int field : std::as_const(fields))
            values << source.valueAt(row, field);
        rows << values;
    }
    if (!target.appendStoredRows(rows, fields))
        throw TOxalDataSetError(target.lastError());
    target.first();
}

// A null comes out as 0 through QVariant, which is why the callers treat the id 0 as no person.
int intAt(const TOxalDataSet &table, int row, const QString &field)
{
    return table.valueAt(row, table.fieldIndex(field)).toInt();
}

QString textAt(const TOxalDataSet &table, int row, const QString &field)
{
    return table.valueAt(row, table.fieldIndex(field)).toString();
}

double numberAt(const TOxalDataSet &table, int row, const QString &field)
{
    return table.valueAt(row, table.fieldIndex(field)).toDouble();
}

// The case's user-defined fields that the user may see, as the case card
// shows them: a template prints no field the user's restrictions hide.
QString caseUserFieldColumns()
{
    const QStringList columns = Vell_ShownCaseUserColumns();
    // The comma comes with the list, because it follows a select's fixed columns: A and B give
    // ",A,B". With nothing to show the result is empty and the select still reads correctly.
    return columns.isEmpty() ? QString() : u","_s + columns.join(u',');
}

// The select for one of the three move tables. Its results are joined by a union, so `amounts`
// must bring the same four columns in the same order for each table, starting with a comma. Case,
// type and customer are inner joins, so a move lacking one of them is left out; the other persons,
// the MPL entry and the thread may be missing. The opponent of the move's thread comes before that
// of the case in THR_ANTI and THR_ANTINAME.
QString movesSelect(const QString &table, const QString &amounts, int caseId)
{
    // EN_OWNDIKAST and EN_OWNUSER are 0 when the move has the same value as its case. With YP_USER
    // 7, a move of user 7 gives 0 and one of user 9 gives 9.
    return QStringList{
        u"select EN_DATE, EN_TIME, YP_ARC1, YP_ARC2, EN_USER, CUST.SY_SNAME CUST_SNAME, ANTI.SY_SNAME ANTI_SNAME,"_s,
        u" EN_DIKAST, EN_LIMDATE, EN_EDIK, EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME,"_s,
        u" EN_DEP, DEP.SY_LNAME||' '||DEP.SY_FNAME DEP_NAME, EN_CATEG, ET_LEKT, EN_CUSTST, EN_YPOTH,"_s,
        u" ET_KODID ET_TREECODE, DIK.MPL_CODE DIKAST_TREECODE, DIK.MPL_NAME DIKAST_NAME,"_s,
        u" case when ET_HASSTATUS='+' and EN_STATUS='+' then '+' when ET_HASSTATUS='+' then '-' else '*' end"_s
            u" ENCALC_DISPSTATUS,"_s,
        u" case when EN_LG>0 then '1' else '0' end ENCALC_DISPLG, EN_INT2, EN_STATUS, EN_ID, EN_DATE2, ET_HASSTATUS,"_s,
        u" EN_DURATION, EN_DURATION_CONF, EN_USRSTR1, EN_MEMO, EN_CUSTST EN_CAPACITY, YP_CATEG, EN_PRIVATE,"_s,
        u" YP_CUST, CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, CUST.SY_ISFP CUST_ISFP,"_s,
        u" YP_ANTI, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME, ANTI.SY_ISFP ANTI_ISFP, YP_THEMA, YP_STATUS,"_s,
        u" EN_INT1, EN_INT3, EN_INT4, EN_LG, EN_THREAD, EN_LANDREG,"_s,
        u" EN_SYMB, SYMB.SY_LNAME||' '||SYMB.SY_FNAME SYMB_NAME,"_s,
        u" case when EN_DIKAST=YP_DIKAST then 0 else EN_DIKAST end EN_OWNDIKAST,"_s,
        u" case when EN_USER=YP_USER then 0 else EN_USER end EN_OWNUSER,"_s,
        u" CR_USER EN_USER_INS, UPD_USER EN_USER_UPD, CR_DATE EN_WHEN_INS, UPD_DATE EN_WHEN_UPD"_s,
        caseUserFieldColumns(),
        amounts,
        u",EN_COLL_SENT,EN_COLL_SENTDATE,EN_EXTERNAL_SENT, EN_EXTERNAL_SENTDATE"_s,
        u",coalesce(THRANTI.SY_ID, ANTI.SY_ID) THR_ANTI,"_s
            u" coalesce(THRANTI.SY_LNAME||' '||THRANTI.SY_FNAME, ANTI.SY_LNAME||' '||ANTI.SY_FNAME) THR_ANTINAME"_s,
        u", THR_DESCR"_s,
        u" from "_s + table,
        u" join T_YPOTHES on YP_ID=EN_YPOTH"_s,
        u" join T_ENTYPES on ET_ID=EN_CATEG"_s,
        u" join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s,
        u" left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s,
        u" left join T_SYNALL EDIK on EDIK.SY_ID=EN_EDIK"_s,
        u" left join T_SYNALL DEP on DEP.SY_ID=EN_DEP"_s,
        u" left join T_SYNALL SYMB on SYMB.SY_ID=EN_SYMB"_s,
        u" left join T_MPL DIK on DIK.MPL_ID=EN_DIKAST"_s,
        u" left join T_THREADS on THR_ID=EN_THREAD"_s,
        u" left join T_SYNALL THRANTI on THRANTI.SY_ID=THR_ANTI and THR_ANTI<>0"_s,
        u" where EN_YPOTH="_s + QString::number(caseId),
    }.join(u'\n');
}

} // namespace

TExOneYpF *Vell_ShowExOneCase(int caseId, TOxalFormF *calledBy)
{
    TOxalFormF *open = nullptr;
    // A case that already has a window gets that one back without a second Init_Case, so its
    // options stay as they are and `calledBy` is not taken over. The result can be null when no
    // window could be made.
    if (ShowOpenWindow(TExOneYpF::WindowKind, caseId, open))
        return qobject_cast<TExOneYpF *>(open);
    auto *window = TOxalFormF::CreateMDI<TExOneYpF>(TExOneYpF::WindowKind, caseId, true, false);
    if (window)
        window->Init_Case(caseId, calledBy);
    return window;
}

TExOneYpF::TExOneYpF(QWidget *parent)
    : TVell_PrExF(parent)
    , PreviewOn(exOption(this, u"PreviewOn"_s, u"Προεπισκόπηση"_s))
    , DateRangeOn(exOption(this, u"DateRangeOn"_s, u"Κινήσεις Χρονικού Διαστήματος"_s))
    , FromDE(new TOxalDateEdit(this))
    , ToDE(new TOxalDateEdit(this))
    , Yp(exQuery(this, u"Yp"_s))
    , CrossQ(exQuery(this, u"CrossQ"_s))
    , PersQ(exQuery(this, u"PersQ"_s))
    , MovesQ(exQuery(this, u"MovesQ"_s))
    , MCust(exTable(this, u"MCust"_s))
    , MAnti(exTable(this, u"MAnti"_s))
    , Cust(exTable(this, u"Cust"_s))
    , Anti(exTable(this, u"Anti"_s))
    , Adik(exTable(this, u"Adik"_s))
    , Edik(exTable(this, u"Edik"_s))
    , UserMT(exTable(this, u"UserMT"_s))
    , AllM(exTable(this, u"AllM"_s))
    , ExeM(exTable(this, u"ExeM"_s))
    , EcoM(exTable(this, u"EcoM"_s))
    , RelM(exTable(this, u"RelM"_s))
    , LoipaM(exTable(this, u"LoipaM"_s))
    , EcoExM(exTable(this, u"EcoExM"_s))
    , EcoAmM(exTable(this, u"EcoAmM"_s))
{
    FromDE->setObjectName(u"FromDE"_s);
    ToDE->setObjectName(u"ToDE"_s);
    // This table has no select behind it: Fetch_AllPersons fills it row by row, so its columns
    // must be declared here before it is first opened.
    UserMT->addFields({{u"Usr_id"_s, TOxalFieldType::Integer},
                       {u"Usr_Name"_s, TOxalFieldType::String, 80},
                       {u"Usr_main"_s, TOxalFieldType::String, 1}});
    buildOptions();
    // Gives templates a running number in `cnt`. The number goes back to 0 before a scan and is
    // raised before it is stored, so the first record at level 1 is 1; records at other levels
    // leave it alone.
    wrep->OnScanBefore = [this](TEkScanInfo &) { Cnt = 0; };
    wrep->OnScanRecord = [this](TEkScanInfo &info) {
        if (info.Level != 1)
            return;
        ++Cnt;
        wrep->OxalVarByName(u"cnt"_s).SetAsInteger(Cnt);
    };
}

TExOneYpF::~TExOneYpF() = default;

// The constructor made these controls as children of the window; adding them to the panel's layout
// makes them children of OptionsPanel.
void TExOneYpF::buildOptions()
{
    auto *layout = new QHBoxLayout(OptionsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PreviewOn);
    layout->addWidget(DateRangeOn);
    layout->addWidget(new QLabel(u"Από"_s, OptionsPanel));
    layout->addWidget(FromDE);
    layout->addWidget(new QLabel(u"Έως"_s, OptionsPanel));
    layout->addWidget(ToDE);
    ShowZerosOn->setVisible(true);
}

void TExOneYpF::Init_Case(int caseId, TOxalFormF *calledBy)
{
    Ypoth_ID = caseId;
    CalledByForm = calledBy;
    // The data module must have the queries before one of them is opened, which first happens for
    // the caption at the end of this method.
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({Yp, CrossQ, PersQ, MovesQ});
    Hasreport = false;
    HasWReport = true;
    HasXReport = true;
    Init_Form();
    PrExSection = Section;
    for (const QString &entry : templateEntries())
        LB->addItem(entry);
    readSettings();
    IniRead_Defaultprinter();
    Create_WordVars();
    Create_ExcelVars();
    // Only level 10 exactly shows the fees. The right is read once per window, and the totals and
    // the move filter both go by this value.
    See_Amoibes = Perm_QueryLevel(FeesRight) == 10;
    LBClick();
    IniRead_DefPage();
    // A short select just for the two file codes in the caption. Yp is closed again because
    // Gather_Data uses the same query with the full column list.
    Yp->setSQL(u"select YP_ARC1, YP_ARC2 from T_YPOTHES where YP_ID=?"_s);
    Yp->setParams({Ypoth_ID});
    Yp->OxalOpen();
    SetBasCaption(QString::asprintf("Εξαγωγή σε Κείμενο Υπόθ.[%d]  Κωδ.Φακ: [%s] [%s]", Ypoth_ID,
                                    qUtf8Printable(Yp->fieldByName(u"YP_ARC1"_s).asString()),
                                    qUtf8Printable(Yp->fieldByName(u"YP_ARC2"_s).asString())));
    Yp->close();
}

// Gives the total variables a blank until an export works them out. The names must match those in
// setTotalVariables, or a template would meet a variable that was not set here.
void TExOneYpF::Create_WordVars()
{
    TVell_PrExF::Create_WordVars();
    for (const QString &name : {u"Ex_Credit"_s, u"Ex_Debit"_s, u"Am_Credit"_s, u"Am_Debit"_s, u"Tot_Credit"_s,
                                u"Tot_Debit"_s, u"Amoibes"_s, u"Exoda"_s, u"Total"_s, u"Tot_Time"_s})
        setReportValue(name, u" "_s);
}

// Stores a value for both kinds of report, so that Word and Excel templates can use the same
// names. Only a QVariant holding exactly a double is stored as a number in the Word report; an int
// would go in as text.
void TExOneYpF::setReportValue(const QString &name, const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        wrep->OxalVarByName(name).SetAsFloat(value.toDouble());
    else
        wrep->OxalVarByName(name).SetAsString(value.toString());
    Ex->setValue(name, value);
}

// With nothing stored yet, preview is on, zeros and the date range are off, and both dates are
// today.
void TExOneYpF::readSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(Section, u"Pos"_s, this);
    TitleEd->setText(ini.ReadString(Section, u"Title"_s, QString()));
    PreviewOn->setChecked(ini.ReadBool(Section, u"PreviewOn"_s, true));
    ShowZerosOn->setChecked(ini.ReadBool(Section, u"ShowZerosOn"_s, false));
    DateRangeOn->setChecked(ini.ReadBool(Section, u"DateRangeOn"_s, false));
    const TDateTime today = Oxal_FromQDate(QDate::currentDate());
    FromDE->SetDate(ini.ReadDate(Section, u"DateFrom"_s, today));
    ToDE->SetDate(ini.ReadDate(Section, u"DateTo"_s, today));
}

void TExOneYpF::writeSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.WriteWinPosSize(Section, u"Pos"_s, this);
    ini.WriteString(Section, u"Title"_s, TitleEd->text());
    ini.WriteBool(Section, u"PreviewOn"_s, PreviewOn->isChecked());
    ini.WriteBool(Section, u"ShowZerosOn"_s, ShowZerosOn->isChecked());
    ini.WriteBool(Section, u"DateRangeOn"_s, DateRangeOn->isChecked());
    FromDE->DoDate();
    ToDE->DoDate();
    ini.WriteDate(Section, u"DateFrom"_s, FromDE->Date());
    ini.WriteDate(Section, u"DateTo"_s, ToDE->Date());
}

// The settings are written before the base class handles the close, so they are stored whatever it
// makes of `Action`.
void TExOneYpF::FormClose(TOxalCloseAction &Action)
{
    writeSettings();
    IniWrite_Defaultprinter();
    IniWrite_DefPage();
    TVell_PrExF::FormClose(Action);
}

QString TExOneYpF::VarText(const QString &name) const
{
    return wrep->OxalVarByName(name).AsString();
}

// Leaves both limits 0 when the option is off, which the filter and the period text take as no
// range. An empty end date becomes 1.1.2200, so with the option on D2 is not 0 and the range
// counts even if both dates were left empty. From 1.3.2024 with no end thus means everything from
// that day up to 2200.
void TExOneYpF::readDateRange()
{
    D1 = 0;
    D2 = 0;
    if (!DateRangeOn->isChecked())
        return;
    FromDE->DoDate();
    ToDE->DoDate();
    D1 = FromDE->Date();
    D2 = ToDE->Date();
    if (D2 == 0)
        D2 = Oxal_FromQDate(QDate(2200, 1, 1));
}

// Needs Yp open with the full columns. Handlers go from the cross rows straight into UserMT; the
// other persons are collected as ids, read with one select and then shared out by kind.
void TExOneYpF::Fetch_AllPersons()
{
    CrossQ->setSQL(QString::asprintf("select * from T_CROSSYP where CRY_YP =%d order by CRY_MAIN", Ypoth_ID));
    CrossQ->OxalOpen();
    UserMT->close();
    UserMT->open();
    const int caseHandler = Yp->fieldByName(u"YP_USER"_s).asInteger();
    // Starting with 0 keeps the list valid when the case has no persons and lets each id be added
    // with a comma before it: 12 and 15 give "in (0, 12, 15)". A row with id 0 would be dropped by
    // ofKind below.
    QString idList = u"in (0"_s;
    for (int row = 0; row < CrossQ->recordCount(); ++row) {
        const int person = intAt(*CrossQ, row, u"CRY_PERSON"_s);
        // A handler is a user, whose name comes from Get_UserName, so the id must not get into the
        // list for T_SYNALL, where the same number would be another person.
        if (intAt(*CrossQ, row, u"CRY_KIND"_s) == HandlerKind) {
            if (person == 0)
                continue;
            UserMT->append();
            UserMT->fieldByName(u"Usr_id"_s).setInteger(person);
            UserMT->fieldByName(u"Usr_Name"_s).setString(Get_UserName(person));
            UserMT->fieldByName(u"Usr_main"_s).setString(person == caseHandler ? u"+"_s : u"-"_s);
            UserMT->post();
            continue;
        }
        idList += QString::asprintf(", %d", person);
    }
    // The two lawyers are named in the case row itself and need not have a cross row. An id that
    // is in the list twice still brings its person only once.
    for (const QString &lawyer : {u"YP_ADIK"_s, u"YP_EDIK"_s}) {
        const int id = Yp->fieldByName(lawyer).asInteger();
        if (id != 0)
            idList += QString::asprintf(", %d", id);
    }
    idList += u')';
    // A person without a tax office is a person of the case all the same.
    PersQ->setSQL(QStringList{u"select T_SYNALL.*, SY_LNAME||' '||SY_FNAME SY_NAME"_s, u",MPL_NAME"_s,
                              u"from T_SYNALL left join T_MPL on MPL_ID=SY_DOY"_s, u"where SY_ID "_s + idList});
    PersQ->OxalOpen();
    const int mainCustomer = Yp->fieldByName(u"YP_CUST"_s).asInteger();
    const int mainOpponent = Yp->fieldByName(u"YP_ANTI"_s).asInteger();
    // Builds the row test for one table: the person's own kind must match, the id must not be 0,
    // and the extra test must pass. A case without a main opponent has 0 in YP_ANTI, so MAnti
    // stays empty and each opponent found goes to Anti.
    const auto ofKind = [](int kind, const std::function<bool(int)> &idPasses) {
        return [kind, idPasses](const TOxalDataSet &persons, int row) {
            const int id = intAt(persons, row, u"SY_ID"_s);
            return intAt(persons, row, u"SY_KIND"_s) == kind && id != 0 && idPasses(id);
        };
    };
    // The tests for MCust and Cust are opposites, as are those for MAnti and Anti, so a person of
    // these kinds lands in exactly one of the two.
    copyPassing(*PersQ, *MCust, ofKind(CustomerKind, [mainCustomer](int id) { return id == mainCustomer; }));
    copyPassing(*PersQ, *Cust, ofKind(CustomerKind, [mainCustomer](int id) { return id != mainCustomer; }));
    copyPassing(*PersQ, *MAnti, ofKind(OpponentKind, [mainOpponent](int id) { return id == mainOpponent; }));
    copyPassing(*PersQ, *Anti, ofKind(OpponentKind, [mainOpponent](int id) { return id != mainOpponent; }));
    copyPassing(*PersQ, *Adik, ofKind(OpponentLawyerKind, [](int) { return true; }));
    copyPassing(*PersQ, *Edik, ofKind(ExternalLawyerKind, [](int) { return true; }));
    UserMT->first();
}

// Tables without amounts give zeros, and those without a file name an empty text, so the three
// parts have the same columns. "union all" keeps equal rows, which a plain union would merge.
QString TExOneYpF::Make_OneCase_GetMoves_SQL() const
{
    return QStringList{
        movesSelect(u"T_ENERG"_s, u",0 EN_CREDIT, 0 EN_DEBIT, 0 EN_BALANCE, '' EN_FNAME"_s, Ypoth_ID),
        movesSelect(u"T_ECONOM"_s, u",EN_CREDIT, EN_DEBIT, EN_CREDIT - EN_DEBIT EN_BALANCE, '' EN_FNAME"_s, Ypoth_ID),
        movesSelect(u"T_RELFILES"_s, u",0 EN_CREDIT, 0 EN_DEBIT, 0 EN_BALANCE, EN_FNAME"_s, Ypoth_ID),
    }.join(u"\nunion all\n"_s);
}

void TExOneYpF::Get_Posa()
{
    if (posa_calced)
        return;
    Totals = {};
    const TVellEnTypeRoots &roots = Vell_EnTypeRoots();
    // The time of each move counts, but amounts only under the economic root. Fees and expenses
    // are parts of the overall sums, and an economic move of neither group counts only there: a
    // fee credit of 100, an expense debit of 40 and another credit of 10 give TotCredit 110 and
    // TotDebit 40. The sums come from MovesQ, before the date and fee filters.
    for (int row = 0; row < MovesQ->recordCount(); ++row) {
        const QString code = textAt(*MovesQ, row, u"ET_TREECODE"_s);
        Totals.Time += numberAt(*MovesQ, row, u"EN_DURATION"_s);
        if (!code.startsWith(roots.economic))
            continue;
        const double credit = numberAt(*MovesQ, row, u"EN_CREDIT"_s);
        const double debit = numberAt(*MovesQ, row, u"EN_DEBIT"_s);
        Totals.TotCredit += credit;
        Totals.TotDebit += debit;
        if (code.startsWith(roots.fees)) {
            Totals.AmCredit += credit;
            Totals.AmDebit += debit;
        } else if (code.startsWith(ExpensesPrefix)) {
            Totals.ExCredit += credit;
            Totals.ExDebit += debit;
        }
    }
    posa_calced = true;
    setTotalVariables();
}

void TExOneYpF::setTotalVariables()
{
    // Taking a double here makes setReportValue store a number and not a text.
    const auto set = [this](const QString &name, double value) { setReportValue(name, value); };
    set(u"Ex_Credit"_s, Totals.ExCredit);
    set(u"Ex_Debit"_s, Totals.ExDebit);
    set(u"Tot_Time"_s, Totals.Time);
    set(u"Exoda"_s, Totals.ExCredit - Totals.ExDebit);
    // The overall totals are hidden along with the fees, because the expenses stay visible: with
    // no other economic moves, a total of 60 beside expenses of -40 would tell that the fees are
    // 100.
    if (!See_Amoibes) {
        for (const QString &name : {u"Am_Credit"_s, u"Am_Debit"_s, u"Tot_Credit"_s, u"Tot_Debit"_s, u"Amoibes"_s,
                                    u"Total"_s})
            setReportValue(name, NoFeeRight);
        return;
    }
    set(u"Am_Credit"_s, Totals.AmCredit);
    set(u"Am_Debit"_s, Totals.AmDebit);
    set(u"Tot_Credit"_s, Totals.TotCredit);
    set(u"Tot_Debit"_s, Totals.TotDebit);
    set(u"Amoibes"_s, Totals.AmCredit - Totals.AmDebit);
    set(u"Total"_s, Totals.TotCredit - Totals.TotDebit);
}

bool TExOneYpF::VQFilterRecord(const TOxalDataSet &moves, int row) const
{
    // Both end days belong to the range, and only days are compared, so a move late on the last
    // day still passes. A move without a valid date is left out as soon as a range is set, but
    // kept when there is none.
    if (D1 != 0 || D2 != 0) {
        const QDate date = moves.valueAt(row, moves.fieldIndex(u"EN_DATE"_s)).toDateTime().date();
        if (!date.isValid() || date < Oxal_ToQDate(D1) || date > Oxal_ToQDate(D2))
            return false;
    }
    return See_Amoibes || !textAt(moves, row, u"ET_TREECODE"_s).startsWith(Vell_EnTypeRoots().fees);
}

void TExOneYpF::Prep_AllMoves()
{
    copyPassing(*MovesQ, *AllM, [this](const TOxalDataSet &moves, int row) { return VQFilterRecord(moves, row); });
    const TVellEnTypeRoots &roots = Vell_EnTypeRoots();
    const QList<std::pair<TOxalDataSet *, QString>> groups = {
        {ExeM, roots.caseProgress}, {EcoM, roots.economic},       {RelM, roots.relatedFiles},
        {LoipaM, roots.otherActions}, {EcoExM, ExpensesPrefix}, {EcoAmM, roots.fees},
    };
    // The groups are taken from AllM and not from MovesQ, so the date range and the fee right hold
    // for them too. They may overlap, as expenses and fees are also in EcoM when their codes start
    // with the economic root. A move that fits no prefix is found only in AllM.
    for (const auto &[group, prefix] : groups) {
        const QString groupPrefix = prefix;
        copyPassing(*AllM, *group, [groupPrefix](const TOxalDataSet &moves, int row) {
            return textAt(moves, row, u"ET_TREECODE"_s).startsWith(groupPrefix);
        });
    }
}

// Uses the limits as readDateRange left them, so an empty end date prints as 01.01.2200. Without a
// range the variable gets a blank, which takes away the period of an earlier export.
void TExOneYpF::setTimePeriod()
{
    DateLim = D1 == 0 && D2 == 0
        ? u" "_s
        : u"Χρονικό Διάστημα: "_s + Oxal_ToQDate(D1).toString(u"dd.MM.yyyy"_s) + u" - "_s
            + Oxal_ToQDate(D2).toString(u"dd.MM.yyyy"_s);
    setReportValue(u"Time_Period"_s, DateLim);
}

bool TExOneYpF::Gather_Data()
{
    const TOxalSqlCursor cursor;
    Yp->close();
    QStringList columns;
    Vell_Add_YpothesFields(columns, Vell_EconomicPerCase(), Vell_ShownCaseUserColumns().join(u','));
    // Templates also mark whether the case is private.
    columns << u",YP_PRIVATE"_s;
    Yp->setSQL(QStringList{u"select "_s} + columns + QStringList{u"from T_YPOTHES where yp_id=%1"_s.arg(Ypoth_ID)});
    // The case id is in the text of this select, so the parameter left from the caption's select
    // in Init_Case must be cleared.
    Yp->setParams({});
    Yp->OxalOpen();
    // Without the case row there is nothing to sort the persons by, so the export stops before
    // they are read.
    if (Yp->recordCount() == 0) {
        OxalInfoMessage(u"Η υπόθεση δεν βρέθηκε."_s);
        return false;
    }
    readDateRange();
    Fetch_AllPersons();
    const QString sql = Make_OneCase_GetMoves_SQL();
    // Recorded before the query is opened, so the text is there even when opening it fails.
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    MovesQ->setSQL(sql);
    MovesQ->OxalOpen();
    // Both steps read the rows of MovesQ, and Prep_AllMoves also needs the limits from
    // readDateRange, so neither can move further up.
    Get_Posa();
    Prep_AllMoves();
    setTimePeriod();
    return true;
}

// CrossQ, PersQ and MovesQ are left out, as they only feed the other tables. MovesQ above all must
// stay out: it still holds the fee moves that VQFilterRecord removes for users without the right.
QList<TOxalDataSet *> TExOneYpF::ReportDataSets() const
{
    return {Yp, MCust, MAnti, Cust, Anti, Adik, Edik, UserMT, AllM, ExeM, EcoM, RelM, LoipaM, EcoExM, EcoAmM};
}

// The data of either export; false, with the user told, when it failed.
bool TExOneYpF::gatherGuarded()
{
    try {
        return Gather_Data();
    } catch (const std::exception &error) {
        OxalInfoMessage(QString::fromUtf8(error.what()));
        return false;
    }
}

bool TExOneYpF::ExcelBClick()
{
    // Each step runs only if the one before it succeeded, so a refusal by the base class or a
    // failed gathering starts no report.
    return TVell_PrExF::ExcelBClick() && gatherGuarded() && Run_ExcelReport(ReportDataSets(), Yp);
}

bool TExOneYpF::WordBClick()
{
    if (!TVell_PrExF::WordBClick() || !gatherGuarded())
        return false;
    // The record number is cleared before the report, so a count left from an earlier export does
    // not carry over.
    Cnt = 0;
    return Run_WordReport(ReportDataSets());
}
