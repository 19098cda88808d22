/*
 * Studies the time users recorded on case actions: the options become SQL over three action
 * tables, the rows go into an in-memory table, and that table feeds a print, a Word document or a
 * workbook. Prepare has to run before use, since it fills the choices and loads the saved
 * settings. An output button then goes through readKind, which builds the statement of the chosen
 * kind, and readInto, which runs it, adds the users' four numbers and leaves a copy in MT.
 * Building the statement also sets DateText, so the data must be read before the period is shown.
 */
#include "Vell_StudApasx.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_WindLib.h>
#include <Vell_PrExTemplGrid.h>
#include <Vell_Routes.h>
#include <Vell_UserCheckCombo.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString WorkTimesSection = u"PREXP_WORKTIMES"_s;
constexpr int CategoryKind = 561;
constexpr int CustomerCaseKind = 563;
// Select, card, and no "not set" entry: a customer limit names a customer.
constexpr int CustomerPickerFlags = 1 | 2 | 512;
const QString NoCustomer = u"Επιλογή Πελάτη..."_s;
// These names serve twice, as fields of the users' table and as columns added to both result
// tables. The arrays and loops below count on exactly four of them.
const QStringList UserNumbers = {u"USR_USRNUM1"_s, u"USR_USRNUM2"_s, u"USR_USRNUM3"_s, u"USR_USRNUM4"_s};
const QStringList ActionTables = {u"T_ENERG"_s, u"T_RELFILES"_s, u"T_ECONOM"_s};

TOxalDataSet *resultTable(QObject *parent, const QString &name, std::initializer_list<TOxalFieldDef> fields)
{
    auto *table = new TOxalDataSet(parent);
    table->setObjectName(name);
    table->addFields(fields);
    for (const QString &number : UserNumbers)
        table->addField(number, TOxalFieldType::Float);
    table->open();
    return table;
}

// Personal events and tasks are no work on a case.
QString tableCondition(const QString &table)
{
    // The condition starts with "and", so it can only follow a where clause; Get_Where supplies
    // one even with no option set.
    return table == u"T_ENERG"_s ? u" and (not (ET_ID between 980 and 982))"_s : QString();
}

// The four user numbers of every user of the globals' user table.
QHash<int, std::array<QVariant, 4>> userNumbers()
{
    QHash<int, std::array<QVariant, 4>> numbers;
    const TOxalGlobF *globals = Oxal_GlobalsForm();
    // Without an open users' table the result is empty, and the studies still run, with the number
    // columns left null.
    if (!globals || !globals->UserT->isActive())
        return numbers;
    const TOxalDataSet &users = *globals->UserT;
    const int idField = users.fieldIndex(u"USR_ID"_s);
    for (int row = 0; idField >= 0 && row < users.recordCount(); ++row) {
        std::array<QVariant, 4> values;
        for (int i = 0; i < 4; ++i)
            if (const int field = users.fieldIndex(UserNumbers.at(i)); field >= 0 && !users.isNullAt(row, field))
                values[std::size_t(i)] = users.valueAt(row, field).toDouble();
        numbers.insert(users.valueAt(row, idField).toInt(), values);
    }
    return numbers;
}

} // namespace

void Vell_ShowStudyApasx()
{
    TOxalFormF *open = nullptr;
    auto *window = ShowOpenWindow(TStudApasxF::WindowKind, 1, open)
        ? qobject_cast<TStudApasxF *>(open)
        : TOxalFormF::CreateMDI<TStudApasxF>(TStudApasxF::WindowKind, 1, false, false);
    // A study in the middle of its print is only brought forward, not set up
    // again under it.
    if (!window || TOxalLongRun::Holds(window))
        return;
    window->Prepare();
    window->show();
    window->BringToFront();
}

// The columns of MT561 and MT562 are matched by name with those of the statements in readInto, so
// a rename has to be made on both sides. MT gets no columns here, as readInto copies a filled
// table into it.
TStudApasxF::TStudApasxF(QWidget *parent)
    : TVell_StudyPrExF(parent)
    , UsersCB(new TOxalCheckedComboBox(OptionsPanel))
    , GeneralRB(new QRadioButton(u"Γενικά"_s, OptionsPanel))
    , PeriodRB(new QRadioButton(u"Εντός Καθορ/νου Χρον.Διαστήματος"_s, OptionsPanel))
    , DateRange(MakeDateRange(u"DateRange"_s))
    , CustOn(new QCheckBox(u"Μόνο για τον Παρακάτω Πελάτη (Αν είναι ατσεκάριστο, περιλαμβάνονται όλοι)"_s,
                           OptionsPanel))
    , CustB(new QPushButton(NoCustomer, OptionsPanel))
    , ModeCB(new QComboBox(OptionsPanel))
    , LevelCB(new QComboBox(OptionsPanel))
    , Q(new TOxalKbmClientQuery(this))
    , MT561(resultTable(this, u"MT561"_s,
                        {{u"ET_TREECODE"_s, TOxalFieldType::String, 16},
                         {u"EN_USER"_s, TOxalFieldType::Integer},
                         {u"APASX"_s, TOxalFieldType::Float},
                         {u"TEM"_s, TOxalFieldType::Integer},
                         {u"YP_CUST"_s, TOxalFieldType::Integer},
                         {u"CUST_NAME"_s, TOxalFieldType::String, 80}}))
    , MT562(resultTable(this, u"MT562"_s,
                        {{u"EN_USER"_s, TOxalFieldType::Integer},
                         {u"EN_YPOTH"_s, TOxalFieldType::Integer},
                         {u"YP_ARC1"_s, TOxalFieldType::String, 40},
                         {u"YP_THEMA"_s, TOxalFieldType::String, 120},
                         {u"YP_ARC2"_s, TOxalFieldType::String, 40},
                         {u"YP_CUST"_s, TOxalFieldType::Integer},
                         {u"CUST_NAME"_s, TOxalFieldType::String, 80},
                         {u"APASX"_s, TOxalFieldType::Float},
                         {u"TEM"_s, TOxalFieldType::Integer},
                         {u"APASX_CONF"_s, TOxalFieldType::Float}}))
    , MT(new TOxalDataSet(this))
{
    Q->setObjectName(u"Q"_s);
    MT->setObjectName(u"MT"_s);
    UsersCB->setObjectName(u"UsersCB"_s);
    UsersCB->All_Descr = u"Όλοι οι Χειριστές"_s;
    GeneralRB->setObjectName(u"GeneralRB"_s);
    PeriodRB->setObjectName(u"PeriodRB"_s);
    CustOn->setObjectName(u"CustOn"_s);
    CustB->setObjectName(u"CustB"_s);
    ModeCB->setObjectName(u"ModeCB"_s);
    // The entries stand in the order of TMode, whose values are compared with the current index.
    ModeCB->addItems({u"Χρόνου Απασχόλησης"_s, u"Χρόνου Απασχόλησης πρός Χρέωση:"_s});
    LevelCB->setObjectName(u"LevelCB"_s);
    auto *times = new QButtonGroup(this);
    times->addButton(GeneralRB);
    times->addButton(PeriodRB);
    GeneralRB->setChecked(true);
    connect(CustB, &QPushButton::clicked, this, [this] { CustBClick(); });
    buildOptions();
}

void TStudApasxF::buildOptions()
{
    auto *layout = new QGridLayout(OptionsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"Χειριστές:"_s, OptionsPanel), 0, 0);
    layout->addWidget(UsersCB, 0, 1, 1, 2);
    layout->addWidget(GeneralRB, 1, 0);
    layout->addWidget(PeriodRB, 1, 1);
    layout->addWidget(DateRange, 1, 2);
    layout->addWidget(CustOn, 2, 0, 1, 3);
    layout->addWidget(CustB, 3, 0, 1, 3);
    layout->addWidget(new QLabel(u"Τρόπος:"_s, OptionsPanel), 4, 0);
    layout->addWidget(ModeCB, 4, 1);
    layout->addWidget(LevelCB, 4, 2);
    UsersCB->setMinimumHeight(24);
}

void TStudApasxF::Prepare()
{
    // The window can be prepared again while open, and a second filling would double the entries.
    // They must exist before PrepareStudy, because ReadSettings looks the saved level up by its
    // data, 1 or 2, and not by its position.
    if (LevelCB->count() == 0) {
        LevelCB->addItem(u"Συνοπτικότερα"_s, 1);
        LevelCB->addItem(u"Αναλυτικότερα"_s, 2);
    }
    // The users' list before the settings, which check some of them.
    Vell_FillUserCheckCombo(UsersCB, false, false);
    PrepareStudy(*Q, WorkTimesSection);
    SetBasCaption(u"Απασχόληση Χειριστών "_s);
    ShowKinds({u"[0561] Συγκ/κά η Απασχ/ση κατά Κατηγορία Ενέργειας"_s,
               u"[0562] H Απασχόληση κατά Χειριστή & Πελάτη/Υπόθεση"_s,
               u"[0563] Η Απασχόληση κατά Πελάτη & Υπόθεση"_s});
    UsersCB->setFocus();
}

void TStudApasxF::ReadSettings(TOxalIniFile &ini)
{
    ReadStudySettings(ini, *DateRange, u"DatePeriod"_s);
    PeriodRB->setChecked(ini.ReadBool(WorkTimesSection, u"PeriodRB"_s, false));
    GeneralRB->setChecked(!PeriodRB->isChecked());
    // The customer limit, the two time choices and the customer: one value.
    const QStringList choices = ini.ReadString(WorkTimesSection, u"Choices"_s, u"0,0,1,0"_s).split(u',');
    // The saved text holds customer limit, time mode, level and customer ID. The default 0,0,1,0
    // means no limit, worked time, level 1 and no customer. A missing part reads as an empty
    // string and so as 0.
    CustOn->setChecked(choices.value(0).toInt() != 0);
    ModeCB->setCurrentIndex(std::clamp(choices.value(1).toInt(), 0, int(ChargeableTime)));
    LevelCB->setCurrentIndex(std::max(0, LevelCB->findData(choices.value(2).toInt())));
    CustID = choices.value(3).toInt();
    CustName = ini.ReadString(WorkTimesSection, u"ThisCustName"_s, QString());
    showCustomer();
    const QStringList users = ini.ReadString(WorkTimesSection, u"Users"_s, QString()).split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < UsersCB->ItemCount(); ++i)
        UsersCB->SetChecked(i, users.contains(QString::number(UsersCB->ItemID(i))));
}

void TStudApasxF::WriteSettings(TOxalIniFile &ini)
{
    WriteStudySettings(ini, *DateRange, u"DatePeriod"_s);
    ini.WriteBool(WorkTimesSection, u"PeriodRB"_s, PeriodRB->isChecked());
    // The order of the four parts must stay the one ReadSettings splits, for example 1,0,2,57 for
    // a limit to customer 57, worked time and level 2. The level is written as its data, the mode
    // as its index.
    ini.WriteString(WorkTimesSection, u"Choices"_s,
                    QStringList{QString::number(int(CustOn->isChecked())), QString::number(ModeCB->currentIndex()),
                                LevelCB->currentData().toString(), QString::number(CustID)}
                        .join(u','));
    ini.WriteString(WorkTimesSection, u"ThisCustName"_s, CustName);
    ini.WriteString(WorkTimesSection, u"Users"_s, checkedUsers().join(u','));
}

QStringList TStudApasxF::checkedUsers() const
{
    QStringList users;
    for (int i = 0; i < UsersCB->ItemCount(); ++i)
        if (UsersCB->IsChecked(i))
            users << QString::number(UsersCB->ItemID(i));
    return users;
}

void TStudApasxF::showCustomer()
{
    CustB->setText(CustID > 0 ? CustName : NoCustomer);
}

void TStudApasxF::CustBClick()
{
    Vell_Routes().Persons.Vell_ShowCustPicker.Run(u"Επιλογή Πελάτη"_s, u"Πελάτης:"_s, CustomerPickerFlags, this);
}

void TStudApasxF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What != CustomerPickerKind) {
        TVell_StudyPrExF::CallBack(W, What, P);
        return;
    }
    // The ID is taken from slot 0 and the name from slot 1 of the application's shared array.
    // Choosing a customer does not check CustOn, so the choice alone sets no limit.
    CustID = Appl_Info->Var_Arr[0].toInt();
    CustName = Appl_Info->Var_Arr[1].toString();
    showCustomer();
}

void TStudApasxF::LBClick()
{
    // RepIKind is read after the base class has handled the click. The category kind has no Word
    // or workbook output, and WordBClick and ExcelBClick refuse it as well.
    TVell_StudyPrExF::LBClick();
    const bool documents = RepIKind != CategoryKind;
    for (QWidget *control : std::initializer_list<QWidget *>{WordB, ExcelB, static_cast<QWidget *>(TemplLB), static_cast<QWidget *>(ExTemplLB)})
        control->setEnabled(documents);
    // The template buttons stay hidden without the right to edit templates.
    for (QToolButton *button : {TemplEditB, TemplEditB2, ExcelEditB, TemplExEditB})
        button->setEnabled(documents);
}

// Besides returning the common conditions this sets DateText, the period shown on the outputs, so
// both statement builders go through it.
QString TStudApasxF::Get_Where()
{
    QString where = u"where en_duration>0"_s;
    const QStringList users = checkedUsers();
    // No checked user and a fully checked list both mean no limit, which also avoids an empty in
    // list, invalid in SQL. With 4 and 7 checked out of ten users the text is en_user in (4,7).
    if (!users.isEmpty() && users.size() < UsersCB->ItemCount())
        where += u" and (en_user in ("_s + users.join(u',') + u"))"_s;
    // Clearing first keeps the period of an earlier run off a study without one.
    DateText.clear();
    if (PeriodRB->isChecked()) {
        where += u" and "_s + DateRange->SQLScript();
        DateText = DateRange->Description();
    }
    return where;
}

// The callback is run once per table and must return the same columns in the same order for each.
// Union all keeps equal rows, where a plain union would drop one of two tables' equal sums and
// lose its time.
QString TStudApasxF::unionOf(const std::function<QString(const QString &table)> &select) const
{
    QStringList selects;
    for (const QString &table : ActionTables)
        selects << select(table);
    return selects.join(u"\nunion all\n"_s);
}

// Each table is grouped by itself and nothing sums across them, so a handler and category code can
// come back once per table. Level 2 groups by the first 5 characters of the type code, otherwise
// by the first 2. The final order by sorts the whole union by that shortened code.
QString TStudApasxF::Get_SQL_561()
{
    const QString where = Get_Where();
    const QString code = u"substring(ET_KODID from 1 for %1)"_s.arg(LevelCB->currentData().toInt() == 2 ? 5 : 2);
    return unionOf(
        [&](const QString &table) {
            return QStringList{
                u"select "_s + code + u" ET_TREECODE, en_user, sum(en_duration*1.0) apasx,"_s,
                u" sum(en_duration_conf*1.0) apasx_conf, count(en_id) tem"_s,
                u" from "_s + table + u" join T_YPOTHES on YP_ID=EN_YPOTH"_s,
                u" left join T_SYNALL CUST on YP_CUST=CUST.SY_ID join T_ENTYPES on ET_ID=EN_CATEG"_s,
                u' ' + where + tableCondition(table),
                u" group by en_user, "_s + code + u" having sum(en_duration)<>0"_s,
            }.join(u'\n');
        })
        + u"\norder by 1"_s;
}

// Sums twice: the inner selects give a row per table, handler and case, and the outer one adds
// these up. Thirty minutes from T_ENERG and 15 from T_ECONOM for the same handler and case become
// one row of 45. The time mode decides which sum must differ from zero for a row to stay; both
// sums are returned either way.
QString TStudApasxF::Get_SQL_562_3(bool hours)
{
    const QString where = Get_Where();
    // The factor is text put after en_duration*, so it reads as multiply, then divide: 90 minutes
    // give 90*1.0/60.0, which is 1.5 hours.
    const QString factor = hours ? u"1.0/60.0"_s : u"1.0"_s;
    const QString customer = CustOn->isChecked() ? u" and (YP_CUST=%1)"_s.arg(CustID) : QString();
    const QString kept = ModeCB->currentIndex() == ChargeableTime ? u"apasx_conf"_s : u"apasx"_s;
    const QString name = u"coalesce(CUST.SY_LNAME, '')||' '||coalesce(CUST.SY_FNAME, '')"_s;
    // The outer order by counts positions in this list: for kind 563, 5 is CUST_NAME, 2 en_ypoth
    // and 1 en_user. A column moved or put in between changes the sorting without an error.
    const QString caseColumns = u"en_user, en_ypoth, YP_ARC1, yp_cust, CUST_NAME, Yp_Thema, Yp_Arc2"_s;
    const QString tables = unionOf([&](const QString &table) {
        // Related files and economic moves count only on a case with a
        // customer; the person 0 is none.
        const QString join = table == u"T_ENERG"_s ? u"left join"_s : u"join"_s;
        return QStringList{
            u"select en_user, en_ypoth, YP_ARC1, yp_cust, "_s + name + u" CUST_NAME, Yp_Thema, Yp_Arc2,"_s,
            u" sum(en_duration*"_s + factor + u") apasx, sum(en_duration_conf*"_s + factor + u") apasx_conf,"_s,
            u" count(en_id) tem"_s,
            u" from "_s + table + u" join T_YPOTHES on YP_ID=EN_YPOTH"_s,
            u' ' + join + u" T_SYNALL CUST on YP_CUST=CUST.SY_ID and YP_CUST<>0 join T_ENTYPES on ET_ID=EN_CATEG"_s,
            u' ' + where + tableCondition(table) + customer,
            u" group by en_user, en_ypoth, Yp_Arc1, yp_cust, "_s + name + u", Yp_Thema, Yp_Arc2"_s,
        }.join(u'\n');
    });
    // One row per handler and case, whichever tables its time came from.
    return QStringList{
        u"select "_s + caseColumns + u", sum(apasx) apasx, sum(apasx_conf) apasx_conf, sum(tem) tem from ("_s,
        tables,
        u") group by "_s + caseColumns,
        u"having sum("_s + kept + u")<>0"_s,
        u"order by "_s + (RepIKind == CustomerCaseKind ? u"5, 2, 1"_s : u"1, 2, 3"_s),
    }.join(u'\n');
}

// Builds the rows in memory in the target's field order, then replaces the target's rows and
// copies them to MT. The target is emptied after the query has been read, so a failing query
// leaves the earlier rows in place.
bool TStudApasxF::readInto(TOxalDataSet &target, const QString &sql)
{
    return Guarded([&] {
        OpenStudyQuery(*Q, sql);
        // A target column the statement does not return gets a negative index here and starts as a
        // null value; the four user numbers are such columns.
        QList<int> sources;
        for (int field = 0; field < target.fieldCount(); ++field)
            sources << Q->fieldIndex(target.field(field)->name());
        const int userField = target.fieldIndex(u"EN_USER"_s);
        const QHash<int, std::array<QVariant, 4>> numbers = userNumbers();
        QList<QList<QVariant>> rows;
        rows.reserve(Q->recordCount());
        for (int row = 0; row < Q->recordCount(); ++row) {
            QList<QVariant> values;
            for (int source : std::as_const(sources))
                values << (source >= 0 ? Q->valueAt(row, source) : QVariant());
            // Both result tables have EN_USER, which this lookup needs. A handler missing from the
            // users' table keeps null numbers.
            const auto user = numbers.constFind(values.at(userField).toInt());
            for (int i = 0; i < 4 && user != numbers.cend(); ++i)
                values[target.fieldIndex(UserNumbers.at(i))] = user->at(std::size_t(i));
            rows << values;
        }
        QList<int> fields;
        for (int field = 0; field < target.fieldCount(); ++field)
            fields << field;
        target.emptyTable();
        // A refused append is thrown so that it ends in Guarded like a failed query, with a
        // message and false.
        if (!target.appendStoredRows(rows, fields))
            throw TOxalDataSetError(target.lastError());
        target.first();
        MT->copyFrom(target);
        MT->first();
        Q->close();
    });
}

bool TStudApasxF::Get_Data_561()
{
    return readInto(*MT561, Get_SQL_561());
}

bool TStudApasxF::Get_Data_562_3(bool hours)
{
    return readInto(*MT562, Get_SQL_562_3(hours));
}

// The choice must agree with ResultTable, which names the table filled here. Kind 561 ignores the
// hours flag.
bool TStudApasxF::readKind(bool hours)
{
    return RepIKind == CategoryKind ? Get_Data_561() : Get_Data_562_3(hours);
}

TOxalDataSet *TStudApasxF::ResultTable() const
{
    return RepIKind == CategoryKind ? MT561 : MT562;
}

bool TStudApasxF::PrintBClick()
{
    // The run object lives until the method returns, and while it holds the window
    // Vell_ShowStudyApasx does not prepare it again under the print.
    const TOxalLongRun run(this);
    if (!TVell_StudyPrExF::PrintBClick() || LBPr->count() == 0)
        return false;
    QList<TOxalDataSet *> dataSets;
    return Gather_ReportData(dataSets) && Run_Report(dataSets);
}

bool TStudApasxF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    if (!readKind(false))
        return false;
    dataSets = {MT};
    return true;
}

bool TStudApasxF::WordBClick()
{
    if (RepIKind == CategoryKind)
        return false;
    const TOxalLongRun run(this);
    // The order counts: the base class may refuse, then readKind fills the table and sets
    // DateText, and RunWord uses both.
    return TVell_StudyPrExF::WordBClick() && readKind(false) && RunWord({ResultTable()});
}

bool TStudApasxF::ExcelBClick()
{
    if (RepIKind == CategoryKind)
        return false;
    const TOxalLongRun run(this);
    return TVell_StudyPrExF::ExcelBClick() && readKind(true) && RunExcel({ResultTable()});
}
