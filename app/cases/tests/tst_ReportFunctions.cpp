// The product's report functions against the help tables of the test
// office: the common variables of every print window, the registered
// functions as the report layer calls them, the persons of a case through
// the application's hook, the display variables of an action row, and the
// field-name test the Excel conversion shares.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <Oxal_ReportScriptHost.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptDate.h>
#include <Oxal_ScriptFormat.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_ReportFunctions.h>
#include <Vell_TreeCodes.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Calls CallMethod directly, with no script compiled, so the name and the argument types arrive
// exactly as the test writes them. The vector is a named local that lives until CallMethod
// returns, which keeps call.args valid whether it copies the values or refers to them.
TOxalScriptValue callReportFunction(const QString &name, const QList<TOxalScriptValue> &args)
{
    std::vector<TOxalScriptValue> values(args.begin(), args.end());
    TOxalScriptCall call;
    call.name = name;
    call.args = values;
    return TDEP_FR4Functions::CallMethod(call);
}

// One action row with every column the display variables read.
std::unique_ptr<TOxalDataSet> actionRow(const QVariantMap &values)
{
    auto row = std::make_unique<TOxalDataSet>();
    for (const QString &field : {u"EN_USER"_s, u"EN_DIKAST"_s, u"EN_DEP"_s, u"EN_EDIK"_s, u"YP_CUST"_s,
                                 u"EN_CUSTST"_s, u"YP_ANTI"_s, u"EN_INT2"_s})
        row->addField(field, TOxalFieldType::Integer);
    for (const QString &field : {u"EN_USRSTR1"_s, u"DEP_NAME"_s, u"EDIK_NAME"_s, u"CUST_NAME"_s, u"ANTI_NAME"_s})
        row->addField(field, TOxalFieldType::String, 60);
    // The columns are added before open(), and the values go in between append() and post(). A
    // column missing from the map is left without a value, so a data row names just the columns
    // that matter to it.
    row->open();
    row->append();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        row->fieldByName(value.key()).setValue(value.value());
    row->post();
    return row;
}

} // namespace

// Qt Test runs initTestCase() before the other slots and calls a _data slot just before the slot
// it feeds. The data tables can therefore ask Appl_Info and the lookup functions for their
// expected values, which works only once the desk is logged in.
class TestReportFunctions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commonValues_data();
    void commonValues();
    void commonTimeOfTheRunAndCopyright();
    void registeredAsTheTemplatesKnowThem();
    void functionsAnswer_data();
    void functionsAnswer();
    void unknownUserColumnIsAScriptError();
    void caseUsersThroughTheHook();
    void energDisplayValues_data();
    void energDisplayValues();
    void fieldNameEndsWith_data();
    void fieldNameEndsWith();

private:
    TTestOffice m_office;
    // Declared after m_office, on which it is built, so it is destroyed first.
    std::unique_ptr<TTestDesk> m_desk;
};

void TestReportFunctions::initTestCase()
{
    // The order matters: the desk needs a started office, and the settings below are read through
    // the globals of the desk. QVERIFY2 leaves the slot on failure, so nothing is built on an
    // office that did not start.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-01"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    // As the start-up applies the office's settings.
    Appl_Info->CompanyName = DbReadString(*m_desk->globals->DbIniT, u"APPL_OFFICE_INFO"_s, u"OfficeName"_s, {});
    Appl_Info->CompanyKind = DbReadString(*m_desk->globals->DbIniT, u"APPL_OFFICE_INFO"_s, u"OfficeKind"_s,
                                          u"Νομικό Γραφείο"_s);
    // The name is read with an empty default, so a missing setting would go unnoticed: the office
    // rows of commonValues() would then compare empty with empty. The kind has a real default and
    // needs no such check.
    QVERIFY(!Appl_Info->CompanyName.isEmpty());
    // Fills the shared TOxalReportScriptHost instance that registeredAsTheTemplatesKnowThem()
    // reads later.
    TDEP_FR4Functions::Register();
}

// The value and the answer are checked separately. "όπως ήταν" is what commonValues() puts in the
// variable beforehand, so a row expecting it says that the variable must be left alone.
void TestReportFunctions::commonValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("answered");
    const QString office = Appl_Info->CompanyName;
    QTest::newRow("REPORT_END") << u"REPORT_END"_s << 600 << QVariant(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s) << true;
    QTest::newRow("CUSTOM_REPORT_END") << u"CUSTOM_REPORT_END"_s << 600
                                       << QVariant(u"ΤΕΛΟΣ ΠΡΟΣΑΡΜΟΣΜΕΝΗΣ ΑΝΑΦΟΡΑΣ"_s) << true;
    QTest::newRow("OFFICE_INF") << u"OFFICE_INF"_s << 600 << QVariant(office) << true;
    QTest::newRow("OFFICE_NAME") << u"OFFICE_NAME"_s << 600 << QVariant(office) << true;
    QTest::newRow("COMPANY_NAME") << u"COMPANY_NAME"_s << 600 << QVariant(office) << true;
    QTest::newRow("OFFICE_KIND") << u"OFFICE_KIND"_s << 600 << QVariant(Appl_Info->CompanyKind) << true;
    QTest::newRow("COMPANY_KIND") << u"COMPANY_KIND"_s << 600 << QVariant(Appl_Info->CompanyKind) << true;
    // Sets the value and still answers false, so the answer can't be read as "nothing was
    // written".
    QTest::newRow("APPL_VERS") << u"APPL_VERS"_s << 600 << QVariant(u"Επίδοση"_s) << false;
    QTest::newRow("VARESHVERS at 600") << u"VARESHVERS"_s << 600 << QVariant(u"Tavrion 4"_s) << true;
    QTest::newRow("VARESHVERS at 1200") << u"VARESHVERS"_s << 1200 << QVariant(u"Tavrion(Plus) 4"_s) << true;
    // The opposite of APPL_VERS: the name is answered as known, but level 700 has no text of its
    // own and the variable keeps what it held.
    QTest::newRow("VARESHVERS at 700") << u"VARESHVERS"_s << 700 << QVariant(u"όπως ήταν"_s) << true;
    // These names are case-sensitive: REP_WHEN is answered, rep_when is not. The display variables
    // further down accept either case.
    QTest::newRow("another letter case") << u"rep_when"_s << 600 << QVariant(u"όπως ήταν"_s) << false;
    QTest::newRow("a window's own") << u"REP_TITLE"_s << 600 << QVariant(u"όπως ήταν"_s) << false;
}

void TestReportFunctions::commonValues()
{
    QFETCH(QString, name);
    QFETCH(int, level);
    QFETCH(QVariant, value);
    QFETCH(bool, answered);
    // The level is global and outlives the row, so a row has to set it even where the value does
    // not depend on it.
    Appl_Info->Appl_Level = level;
    QVariant given(u"όπως ήταν"_s);
    QCOMPARE(Vell_GetCommonRepValue(name, given), answered);
    QCOMPARE(given, value);
}

void TestReportFunctions::commonTimeOfTheRunAndCopyright()
{
    QVariant copyright;
    QVERIFY(Vell_GetCommonRepValue(u"COPYRIGHT"_s, copyright));
    QVERIFY(copyright.toString().contains(u"Tavrion"_s));

    // The minute can turn during the call, so the times before and after are both accepted. With
    // 10:59 before and 11:00 after, either text passes.
    const QDateTime before = QDateTime::currentDateTime();
    QVariant value;
    QVERIFY(Vell_GetCommonRepValue(u"REP_WHEN"_s, value));
    const QDateTime after = QDateTime::currentDateTime();
    const auto &greek = TOxalScriptFormatSettings::greek();
    QStringList expected;
    for (const QDateTime &moment : {before, after})
        expected << OxalScriptFormat::formatDateTime(u"ddd, dd.mm.yyyy hh:nn"_s, OxalScriptDate::fromQDateTime(moment),
                                                     greek);
    QVERIFY2(expected.contains(value.toString()), qPrintable(value.toString()));
    // Checks the shape without the formatter, because the expected texts come from the same
    // formatter and would share its mistakes: a day name, a comma, a four-digit year, and hours
    // and minutes.
    static const QRegularExpression form(u"^\\S+, \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"_s);
    QVERIFY2(form.match(value.toString()).hasMatch(), qPrintable(value.toString()));
}

void TestReportFunctions::registeredAsTheTemplatesKnowThem()
{
    QStringList categories, declarations;
    // The host is shared, so only the categories starting with VELL are counted. The prefix test
    // ignores case, while the counts below match exactly; as 3 and 28 make up the 31, no third
    // spelling of the category can slip in.
    for (const TOxalReportHostFunction &function : TOxalReportScriptHost::instance().functions()) {
        if (function.category.startsWith(u"VELL"_s, Qt::CaseInsensitive)) {
            categories << function.category;
            declarations << function.declaration;
        }
    }
    QCOMPARE(declarations.size(), 31);
    QCOMPARE(categories.count(u"VELL_Functions"_s), 3);
    QCOMPARE(categories.count(u"VellFunctions"_s), 28);
    // The first, third and last declarations pin the order of registration as well as the wording.
    QCOMPARE(declarations.first(), u"function Get_UserName(ID:integer):String"_s);
    QCOMPARE(declarations.at(2), u"function Get_VC_FullDescr(ID:integer):String"_s);
    QVERIFY(declarations.contains(u"function Get_CaseUsers(CaseID,Mode:Integer; Delim:string):string"_s));
    QCOMPARE(declarations.last(), u"function Get_FirstTreeCodePart_ByLevel(ATreeCode:string; ALev:integer):string"_s);

    // Every declaration compiles into a report's script.
    TOxalScript script;
    // The functions have to be declared before compile(), or their names would be unknown to the
    // script. Answer is added from outside because the source has no var section.
    TOxalReportScriptHost::instance().declare(script);
    script.addVariable(u"Answer"_s, u"string"_s);
    script.setSource(u"begin Answer := Get_UserName(1) + '/' + IntToStr(Get_Kod_Level('040010000000')) + '/' + "
                     "Get_UsrRecField(1, 'usr_passw'); end."_s);
    QVERIFY2(script.compile() && script.execute(), qPrintable(script.error().text()));
    // The parts are the name of user 1, level 2 for '040010000000', and six stars in place of the
    // password. The name is looked up here too, so the test does not depend on the demo data.
    QCOMPARE(script.variable(u"Answer"_s).toString(), Get_UserName(1) + u"/2/******"_s);
}

void TestReportFunctions::functionsAnswer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QVariant>("result");
    QTest::newRow("CASE") << u"GET_FIELDTABLE"_s << QVariantList{u"CASE"_s} << QVariant(u"Υποθέσεις"_s);
    QTest::newRow("YP_ID") << u"GET_FIELDTABLE"_s << QVariantList{u"YP_ID"_s} << QVariant(u"Υποθέσεις"_s);
    QTest::newRow("CUST") << u"GET_FIELDTABLE"_s << QVariantList{u"CUST"_s} << QVariant(u"Πελάτες"_s);
    QTest::newRow("EN_ID") << u"GET_FIELDTABLE"_s << QVariantList{u"EN_ID"_s} << QVariant(u"Άγνωστος Πίνακας"_s);
    // The expected level comes from Get_TreeCode_Level() itself, so these rows prove only that
    // both script names lead to it, for a code of digits and for one with a letter.
    for (const QString &code : {u"040010000000"_s, u"04X"_s}) {
        const QVariant level = Get_TreeCode_Level(code);
        QTest::addRow("Get_Kod_Level %s", qPrintable(code)) << u"GET_KOD_LEVEL"_s << QVariantList{code} << level;
        QTest::addRow("Get_TreeCode_Level %s", qPrintable(code))
            << u"GET_TREECODE_LEVEL"_s << QVariantList{code} << level;
    }
    // 125 minutes are 2 hours and 5 minutes. In the next row 0.05 minute is 3 seconds, which
    // leaves no whole minute to show.
    QTest::newRow("125 minutes") << u"GET_FORMDURATION"_s << QVariantList{125.0} << QVariant(u"02:05"_s);
    QTest::newRow("0.05 minute") << u"GET_FORMDURATION"_s << QVariantList{0.05} << QVariant(u"00:00"_s);
    QTest::newRow("Windows path") << u"GET_FILENAME"_s << QVariantList{u"C:\\Έγγραφα\\Αγωγή.doc"_s}
                                  << QVariant(u"Αγωγή.doc"_s);
    // Both kinds of slash separate folders, and the last one decides: after the final backslash
    // only c.fr3 remains.
    QTest::newRow("mixed path") << u"GET_FILENAME"_s << QVariantList{u"C:\\a/b\\c.fr3"_s} << QVariant(u"c.fr3"_s);
    QTest::newRow("bare name") << u"GET_FILENAME"_s << QVariantList{u"c.fr3"_s} << QVariant(u"c.fr3"_s);
    // The password column is masked in whatever case the template writes it; with the upper-case
    // row gone, a case-sensitive test could let the stored value through.
    QTest::newRow("password") << u"GET_USRRECFIELD"_s << QVariantList{1, u"usr_passw"_s} << QVariant(u"******"_s);
    QTest::newRow("password upper") << u"GET_USRRECFIELD"_s << QVariantList{1, u"USR_PASSW"_s}
                                    << QVariant(u"******"_s);
    QTest::newRow("user name") << u"GET_USRRECFIELD"_s << QVariantList{1, u"usr_name"_s} << QVariant(Get_UserName(1));
    QTest::newRow("court") << u"GET_DIKASTNAME"_s << QVariantList{0} << QVariant(Get_MPL_Descr(0));
    QTest::newRow("yes") << u"GET_YESNO"_s << QVariantList{u"+"_s} << QVariant(u"Ναι"_s);
    // A null QVariant marks a name that CallMethod does not know.
    QTest::newRow("outside the table") << u"GET_NOTHING"_s << QVariantList{1} << QVariant();
}

void TestReportFunctions::functionsAnswer()
{
    QFETCH(QString, name);
    QFETCH(QVariantList, args);
    QFETCH(QVariant, result);
    QList<TOxalScriptValue> values;
    // The script value takes its type from the constructor chosen here, so 125.0 must arrive as a
    // double and an id as an integer. Types other than these two are passed as text.
    for (const QVariant &arg : args)
        values << (arg.typeId() == QMetaType::Double ? TOxalScriptValue(arg.toDouble())
                   : arg.typeId() == QMetaType::Int  ? TOxalScriptValue(arg.toInt())
                                                     : TOxalScriptValue(arg.toString()));
    const TOxalScriptValue answer = callReportFunction(name, values);
    // Tested apart from the text comparison, since as text an unassigned answer could pass for an
    // empty one.
    if (result.isNull()) {
        QVERIFY(answer.isUnassigned());
        return;
    }
    QCOMPARE(answer.toString(), result.toString());
}

// A column the users' table lacks is the template's fault, raised as a script error.
void TestReportFunctions::unknownUserColumnIsAScriptError()
{
    // No script runs here, so there is no script.error() to read; the exception itself has to
    // reach the test.
    QVERIFY_THROWS_EXCEPTION(TOxalScriptRuntimeError,
                             callReportFunction(u"GET_USRRECFIELD"_s, {1, u"NO_SUCH_COLUMN"_s}));
}

void TestReportFunctions::caseUsersThroughTheHook()
{
    TVell_ApplInfo product;
    TVell_ApplInfo *const before = Vell_ApplInfo;
    // The global points to a local object from here on, so the earlier pointer must be put back
    // before product goes out of scope.
    Vell_ApplInfo = &product;
    const QList<TOxalScriptValue> args = {42, 2, u"; "_s};
    // Without a holder the function neither fails nor answers empty: the message itself is the
    // result and would be printed in the report.
    QCOMPARE(callReportFunction(u"GET_CASEUSERS"_s, args).toString(),
             u"Not Defined Vell_Info.Holders_Info.GetCaseUsers_Holder"_s);
    QString asked;
    // Records what it was given, so the comparison with "42|2|; " below also proves the order of
    // the arguments and that the blank in the delimiter survives.
    product.Holders_Info.GetCaseUsers_Holder = [&asked](qint32 caseId, int kind, const QString &delimiter) {
        asked = u"%1|%2|%3"_s.arg(caseId).arg(kind).arg(delimiter);
        return u"Α; Β"_s;
    };
    QCOMPARE(callReportFunction(u"GET_CASEUSERS"_s, args).toString(), u"Α; Β"_s);
    QCOMPARE(asked, u"42|2|; "_s);
    Vell_ApplInfo = before;
}

// Mode 1 gives mini-HTML, modes 2 and 3 plain text. The blanks at the ends belong to the value:
// the handler starts with one, and the customer ends with two in mode 1 but none in mode 2.
void TestReportFunctions::energDisplayValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("value");
    const QString user = Get_UserName(1);
    const QVariantMap handled{{u"EN_USER"_s, 1}};
    QTest::newRow("handler, mini-HTML") << u"SD_EN_USERNAME"_s << 1 << handled << true
                                        << u" <font color=Maroon>(Χειρ: <b>"_s + user + u"</b>)</font>"_s;
    QTest::newRow("handler, plain") << u"SD_EN_USERNAME"_s << 2 << handled << true << u" (Χειρ: "_s + user + u")"_s;
    QTest::newRow("handler, mode 3") << u"sd_en_username"_s << 3 << handled << true << u" (Χειρ: "_s + user + u")"_s;
    QTest::newRow("no handler") << u"SD_EN_USERNAME"_s << 1 << QVariantMap{{u"EN_USER"_s, 0}} << true << QString();
    // The id decides, not the name: YP_CUST is 0, so "Κάποιος" must not appear in any of the three
    // modes.
    for (const int mode : {1, 2, 3})
        QTest::addRow("case without customer, mode %d", mode)
            << u"SD_EN_CUSTNAME"_s << mode << QVariantMap{{u"YP_CUST"_s, 0}, {u"CUST_NAME"_s, u"Κάποιος"_s}}
            << true << QString();
    const QVariantMap customer{{u"YP_CUST"_s, 7}, {u"CUST_NAME"_s, u"Τράπεζα"_s}};
    QTest::newRow("customer") << u"SD_EN_CUSTNAME"_s << 1 << customer << true
                              << u"<font color=Navy>(Πελ: <b>Τράπεζα</b>)</font>  "_s;
    QTest::newRow("customer, plain") << u"SD_EN_CUSTNAME"_s << 2 << customer << true << u"(Πελ: Τράπεζα)"_s;
    const QVariantMap department{{u"EN_DEP"_s, 3}, {u"DEP_NAME"_s, u"Νομικό"_s}};
    // Mode 1 writes the label with a Latin E and mode 2 with a Greek one. They look alike on
    // screen but compare as different, so the two expected texts must not be made the same.
    QTest::newRow("department, Latin E") << u"SD_EN_DEPNAME"_s << 1 << department << true
                                         << u" <font color=#000C610A>(ΔEπ: <b>Νομικό</b>)</font>"_s;
    QTest::newRow("department, Greek E") << u"SD_EN_DEPNAME"_s << 2 << department << true << u" (ΔΕπ: Νομικό)"_s;
    const QVariantMap status{{u"EN_CUSTST"_s, 1}};
    QTest::newRow("customer status") << u"SD_EN_CUSTSTATUS"_s << 1 << status << true
                                     << u"<font color=Navy> ***<b>"_s + Get_VC_Descr(1) + u"</b>***</font>  "_s;
    QTest::newRow("opponent") << u"SD_EN_ANTINAME"_s << 1 << QVariantMap{{u"YP_ANTI"_s, 9}, {u"ANTI_NAME"_s, u"Χ"_s}}
                              << true << u" <font color=Maroon>(Αντίδ: <b>Χ</b>)</font>   "_s;
    // The label has no id column to decide for it, so its text is trimmed first: three blanks
    // count as no label, and " Επείγον " in the next row loses its outer blanks.
    QTest::newRow("blank label") << u"SD_EN_USRSTR1"_s << 1 << QVariantMap{{u"EN_USRSTR1"_s, u"   "_s}} << true
                                 << QString();
    QTest::newRow("label") << u"SD_EN_USRSTR1"_s << 2 << QVariantMap{{u"EN_USRSTR1"_s, u" Επείγον "_s}} << true
                           << u" (Λεκτ: Επείγον)"_s;
    QTest::newRow("court, plain") << u"SD_EN_DIKASTNAME"_s << 3 << QVariantMap{{u"EN_DIKAST"_s, 0}} << true
                                  << QString();
    // Unlike the ids above, 0 here gives a text of its own and not an empty value.
    QTest::newRow("direction not set") << u"SD_EN_DOCDIRECTION"_s << 1 << QVariantMap{{u"EN_INT2"_s, 0}} << true
                                       << u"Μ.Ο."_s;
    QTest::newRow("outgoing") << u"SD_EN_DOCDIRECTION"_s << 2 << QVariantMap{{u"EN_INT2"_s, 2}} << true
                              << u"Εξερχόμενο"_s;
    // The name alone decides the answer: an unsupported mode is still true but leaves the variable
    // untouched, while an unknown name in the next row is false.
    QTest::newRow("mode 4") << u"SD_EN_USERNAME"_s << 4 << handled << true << u"όπως ήταν"_s;
    QTest::newRow("another name") << u"SD_EN_OTHER"_s << 1 << handled << false << u"όπως ήταν"_s;
}

void TestReportFunctions::energDisplayValues()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QVariantMap, row);
    QFETCH(bool, known);
    QFETCH(QString, value);
    const auto actions = actionRow(row);
    QVariant given(u"όπως ήταν"_s);
    QCOMPARE(Vell_GetEnergDisplayValue(*actions, mode, name, given), known);
    // Compared as text, so a null variant and an empty string both count as empty.
    QCOMPARE(given.toString(), value);
}

// The suffix is looked for within the last `within` characters, and the field must carry a data
// set before "##". EN_USER ends with _USER but has no data set, so it is refused.
void TestReportFunctions::fieldNameEndsWith_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("within");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("endsWith");
    QTest::newRow("at the end") << u"_USER"_s << 5 << u"ENERGQ##EN_USER"_s << true;
    QTest::newRow("without a data set") << u"_USER"_s << 5 << u"EN_USER"_s << false;
    // The last four characters are "OY_X", so _DOY lies too far from the end.
    QTest::newRow("too far in") << u"_DOY"_s << 4 << u"Q##SY_DOY_X"_s << false;
    // "_USER_INS" is exactly nine characters long, so _USER still falls inside although the name
    // does not end with it.
    QTest::newRow("within the last characters") << u"_USER"_s << 9 << u"Q##YP_USER_INS"_s << true;
}

void TestReportFunctions::fieldNameEndsWith()
{
    QFETCH(QString, suffix);
    QFETCH(int, within);
    QFETCH(QString, field);
    QFETCH(bool, endsWith);
    QCOMPARE(Vell_FieldNameEndsWith(suffix, within, field), endsWith);
}

QTEST_MAIN(TestReportFunctions)
#include "tst_ReportFunctions.moc"
