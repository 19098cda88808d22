// The document engine over the demo office's cases: the value rows of a
// type for every opponent, their stored form, the recalculation by the
// built-in functions, the row scripts and the type script, and the report
// variables with the gendered endings, the lawyer and the constants.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_TableImage.h>
#include <Vell_AutoDocClass.h>
#include <Vell_AutoDocDefinition.h>
#include <Vell_ProductScriptModule.h>

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The claim's case: Σταυρόπουλος Παναγιώτης first, Γεωργίου Αικατερίνη second.
const QString AutoDocClaimCase = u"Α-101/2026"_s;
// A woman alone, a legal person alone.
const QString AutoDocWomanCase = u"Π-201/2026"_s;
const QString AutoDocLegalPersonCase = u"Α-102/2026"_s;
// A case of the test without opponents, whose memo holds a malformed number.
constexpr int AutoDocLoneCase = 9601;

// The opponents' columns as the composer reads them.
const QString AutoDocOpponentsSql =
    u"select SY_ID, SY_SYSXID, SY_KIND, SY_DEPT, SY_SNAME, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_HNAME, "
    "SY_GENOS, SY_ISFP, SY_PARAT, SY_SEX, SY_EPAGID, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_DOY, SY_AFM, "
    "SY_ADDR1, SY_ADDR2, SY_CITY1, SY_CITY2, SY_COUNTRY, SY_ZIP1, SY_ZIP2, SY_TEL1, SY_TEL2, SY_MOBILE, SY_FAX, "
    "SY_USER_INS, SY_USER_UPD, SY_WHEN_INS, SY_WHEN_UPD, SY_PRIVATE, SY_EMAIL, SY_COMPTYPEID, SY_CONTACT, SY_ARM1, "
    "SY_LGACC, SY_POST, SY_POST_ON, SY_POST_ZIP, SY_LOGIST, SY_FINALDATE, SY_SERIALID, SY_INTERNMEMO, SY_WHEN_LUPD, "
    "SY_SYSXID_COLL from T_SYNALL join T_CROSSYP on CRY_PERSON=SY_ID where (CRY_KIND=2) and (CRY_YP=%1) "
    "order by CRY_MAIN,CRY_PERSON"_s;
// %1 takes the case ID, and the link kind 2 is the one the opponents' query uses too, so both sets
// speak of the same persons. This one sorts by person ID, the other by CRY_MAIN first, so equal
// row positions in the two sets need not mean the same person.
const QString AutoDocAddressesSql =
    u"select T_SYNALL_COLL.* from T_SYNALL_COLL join T_CROSSYP on SCO_SYNALL=CRY_PERSON "
    "where CRY_YP=%1 and CRY_KIND=2 and SCO_TYPE between 21 and 29 order by SCO_SYNALL,SCO_ID"_s;

// Turns rows of cells into the definition text that a type row stores. The cells stand in the
// order of the fourth generation: attribute, kind, key, description, function, parameters, row
// script. The encoder pads short rows with empty cells, so a test names the leading ones it needs
// and writes {} for a gap. A row with an empty attribute would end the text there.
QString autoDocDefinition(const QList<QStringList> &rows)
{
    return Vell_AutoDocEncode(rows, TVell_AutoDocGeneration::Fourth);
}

// A type row as T_AUTODOC_TYPES holds it.
std::unique_ptr<TOxalDataSet> autoDocTypeRow(const QString &definition, const QString &script)
{
    // The caller owns the returned set. The fixture passes it as a temporary, which dies at the
    // end of the call to Read_AutoDocType_Info, so the engine has to take over what it needs
    // during that call and must not keep a reference to the row.
    auto row = std::make_unique<TOxalDataSet>();
    for (const char *name : {"ADT_ID", "ADT_EN_CATEG"})
        row->addField(QString::fromLatin1(name), TOxalFieldType::Integer);
    for (const char *name : {"ADT_INDICATION", "ADT_CODE", "ADT_NAME", "ADT_FNAME"})
        row->addField(QString::fromLatin1(name), TOxalFieldType::String, 255);
    for (const char *name : {"ADT_DEFINITION", "ADT_SCRIPT"})
        row->addField(QString::fromLatin1(name), TOxalFieldType::Memo);
    row->open();
    row->append();
    row->fieldByName(u"ADT_ID"_s).setInteger(77);
    row->fieldByName(u"ADT_EN_CATEG"_s).setInteger(72);
    row->fieldByName(u"ADT_DEFINITION"_s).setString(definition);
    row->fieldByName(u"ADT_NAME"_s).setString(u"Δοκιμή"_s);
    row->fieldByName(u"ADT_SCRIPT"_s).setString(script);
    row->post();
    return row;
}

QString autoDocVariable(const TEkRTF &report, const QString &name)
{
    const int line = report.VarList().indexOfName(name);
    return line < 0 ? u"<none>"_s : report.VarList().value(line);
}

} // namespace

// One document of one case: the engine with its datasets, script and report.
struct TAutoDocFixture
{
    // The order matters: datasets, script and report are handed over first, then the type is read,
    // its definition text is split into definitions, and Create_DispData builds the value rows
    // from these definitions and the opponents. No value is computed yet; a test calls Init_Values
    // or Fill_DispData_ByRestoredData for that.
    TAutoDocFixture(TTestOffice &office, int caseId, const QString &definition, const QString &script = {})
        : opponents(office.read(AutoDocOpponentsSql.arg(caseId))), addresses(office.read(AutoDocAddressesSql.arg(caseId))),
          caseRow(office.read(u"select * from T_YPOTHES where YP_ID=%1"_s.arg(caseId)))
    {
        engine.SetAntiQ(opponents.get());
        engine.SetScoQ(addresses.get());
        engine.SetCaseQ(caseRow.get());
        engine.SetTheScript(&script_);
        engine.SetDocRep(&report);
        engine.Read_AutoDocType_Info(*autoDocTypeRow(definition, script));
        engine.Load_Definitions();
        engine.Create_DispData();
    }

    QStringList keys() const
    {
        QStringList list;
        for (int i = 0; i < engine.DataRowCnt(); ++i)
            list << engine.DataRow(i).key;
        return list;
    }
    // The lookup trims the key and upper-cases its Latin letters, so " Λέξη_x " finds the row
    // "Λέξη_X". An unknown key makes the index -1, so callers pass keys that the document has.
    QVariant value(const QString &key) const { return engine.DataRowVal(engine.Get_DataIdxBykey(key)); }

    std::unique_ptr<TOxalDataSet> opponents;
    std::unique_ptr<TOxalDataSet> addresses;
    std::unique_ptr<TOxalDataSet> caseRow;
    TOxalScript script_;
    TEkRTF report;
    // Declared last on purpose of lifetime: the engine holds plain pointers to the datasets, the
    // script and the report above, and members are destroyed in reverse order, so it goes before
    // they do. Moving it up would leave it with dangling pointers during destruction.
    TAutoDocClass engine;
};

// All tests share one running office, one logged-in desk and one message recorder. The fixtures
// are built anew in each test, but database rows and recorded messages stay from one test to the
// next, so a test that counts messages clears the recorder first.
class TestAutoDocClass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void definitionLines();
    void scriptLength_data();
    void scriptLength();
    void rowsForEveryOpponent_data();
    void rowsForEveryOpponent();
    void storedForms_data();
    void storedForms();
    void restoredLinesSetSexAndLawyer();
    void markersRunInTheirOrder_data();
    void markersRunInTheirOrder();
    void opponentPhrases_data();
    void opponentPhrases();
    void genderedEndings();
    void lawyerVariables_data();
    void lawyerVariables();
    void variablesPage();
    void scriptReachesTheRows();
    void failuresOfTheRecalculation();
    void demoTypesProposeTheirValues_data();
    void demoTypesProposeTheirValues();

private:
    int caseId(const QString &code);
    std::unique_ptr<TAutoDocFixture> demoDocument(int typeId);

    TTestOffice m_office;
    std::unique_ptr<TTestProductDesk> m_desk;
    TOxalMessageRecorder m_messages;
};

void TestAutoDocClass::initTestCase()
{
    // When this fails, QtTest runs none of the test functions, so they may rely on a started
    // office.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The two memo lines serve failuresOfTheRecalculation: "12a" cannot be read as an integer,
    // while "7" after the other label reads as 7.0.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_ARC1, YP_INTERNMEMO) values (?, 'Τ-1', ?)"_s,
                     {AutoDocLoneCase, u"ΤΕΣΤ ΗΜΕΡΕΣ: 12a\r\nΤΕΣΤ ΠΟΣΟ: 7"_s});
    m_desk = std::make_unique<TTestProductDesk>(m_office.port(), u"PC-47"_s);
    QVERIFY(m_desk->logIn() > 0);
    // The user ID is known after the login, and the caches are loaded after this update so that
    // they cannot hold the earlier values. Sex 2 gives the lawyer the feminine forms, and '12345'
    // comes back as LAWYER_REG in lawyerVariables.
    m_office.execute(u"update T_USERS set USR_SEX = 2, USR_AM = '12345' where USR_ID = ?"_s, {m_desk->user.User_id});
    m_desk->loadCaches();
    // The product's script functions, as the program registers them at start.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
}

void TestAutoDocClass::cleanupTestCase()
{
    // The desk works on the office's port, so it is given up while the office still runs.
    m_desk.reset();
}

// Takes the first row without a check, so the code must be that of a case in the demo data.
int TestAutoDocClass::caseId(const QString &code)
{
    return m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {code}).rows.at(0).at(0).toInt();
}

// Short lines are no definitions, only Latin letters are upper-cased, and
// a line break of the row script reaches the script.
void TestAutoDocClass::definitionLines()
{
    // The row function writes its first script part back into its own row, which makes visible how
    // the seventh cell of the definition arrives in the script.
    const QString script = u"procedure ROWFUNCTION(AKey: String; AValue: Variant; APart0: String);\r\n"
                           "begin\r\n  Set_Value(AKey, APart0);\r\nend;\r\nbegin\r\nend."_s;
    // Two of the lines become rows. The first has blanks around its attribute and description and
    // a marker in the script cell. "ab" and the empty line are skipped. The last has "x" for its
    // attribute, which reads as 0, and three fields beyond the seventh, which do not disturb the
    // row.
    const QString definition = u" 0<@||@>STR<@||@>Λέξη_x<@||@>  Περιγραφή  <@||@>^<@||@><@||@>a«L@F»b<@||@>\r\n"
                               "ab\r\n\r\n"
                               "x<@||@>int<@||@>count<@||@><@||@><@||@><@||@><@||@>1<@||@>2<@||@>3<@||@>"_s;
    TAutoDocFixture doc(m_office, AutoDocLoneCase, definition, script);
    QCOMPARE(doc.keys(), (QStringList{u"Λέξη_X"_s, u"COUNT"_s}));
    QCOMPARE(doc.engine.DataRow(0).descr, u"Περιγραφή"_s);
    QCOMPARE(doc.engine.DataRow(1).attr, 0);
    QCOMPARE(doc.engine.DataRow(1).typestr, u"INT"_s);
    doc.engine.Init_Values();
    // The cell "a«L@F»b" reaches the script as its first part with the letters upper-cased and the
    // marker turned into CR LF.
    QCOMPARE(doc.value(u" Λέξη_x "_s).toString(), u"A\r\nB"_s);
    // The small Greek λ is left as it is and so does not match the capital Λ of the stored key.
    QCOMPARE(doc.engine.Get_DataIdxBykey(u"λέξη_X"_s), -1);
}

// The limit counts characters of the untrimmed text, line breaks and trailing blanks included: 5
// for "begin", 2+2 for two line breaks, 2 blanks, 2 for a break, 4 for "end." and 3 blanks make
// 20, which is still no script. One blank more makes it one.
void TestAutoDocClass::scriptLength_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("hasScript");
    QTest::newRow("twenty characters") << u"begin\r\n\r\n  \r\nend.   "_s << false;
    QTest::newRow("twenty-one") << u"begin\r\n\r\n  \r\nend.    "_s << true;
    QTest::newRow("none") << QString() << false;
}

void TestAutoDocClass::scriptLength()
{
    QFETCH(QString, script);
    QFETCH(bool, hasScript);
    TAutoDocFixture doc(m_office, AutoDocLoneCase, QString(), script);
    QCOMPARE(doc.engine.HasScript(), hasScript);
    // The text is kept whole even when it is too short to count as a script: blank lines and
    // trailing blanks come back unchanged.
    QCOMPARE(doc.engine.FSCode().join(u"\r\n"_s), script);
}

// With two opponents the rows with attribute 1 are repeated per opponent, each group led by a
// generated sex row, and the single rows follow. OTHER therefore comes after KEY_2 although it is
// defined first. Attributes 2 and 3 give no value row. Without opponents the repeated rows and the
// sex rows vanish altogether.
void TestAutoDocClass::rowsForEveryOpponent_data()
{
    QTest::addColumn<QString>("caseCode");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("firstEnding");
    QTest::newRow("two opponents") << AutoDocClaimCase
                                   << QStringList{u"SEX_ANTI_1"_s, u"KEY_1"_s, u"SEX_ANTI_2"_s, u"KEY_2"_s,
                                                  u"OTHER"_s, u"LAST"_s}
                                   << u"ο"_s;
    QTest::newRow("no opponents") << QString() << QStringList{u"OTHER"_s, u"LAST"_s} << u"<none>"_s;
}

void TestAutoDocClass::rowsForEveryOpponent()
{
    QFETCH(QString, caseCode);
    QFETCH(QStringList, keys);
    QFETCH(QString, firstEnding);
    TAutoDocFixture doc(m_office, caseCode.isEmpty() ? AutoDocLoneCase : caseId(caseCode),
                        autoDocDefinition({{u"0"_s, u"str"_s, u"other"_s, u"Άλλο"_s},
                                      {u"1"_s, u"STR"_s, u"KEY"_s, u"Όνομα"_s},
                                      {u"2"_s, u"STR"_s, u"HIDDEN"_s, u"Κρυφό"_s},
                                      {u"3"_s, u"STR"_s, u"CONST"_s, u"Σταθερά"_s, u"ο|η"_s},
                                      {u"64"_s, u"INT"_s, u"LAST"_s, u"Τελευταίο"_s}}));
    QCOMPARE(doc.keys(), keys);
    // The expected count is read from the expected keys: the list with a SEX_ANTI_1 belongs to the
    // case with two opponents.
    QCOMPARE(doc.engine.AntiCnt(), keys.count(u"SEX_ANTI_1"_s) ? 2 : 0);
    if (doc.engine.AntiCnt() > 0) {
        // Rows 0 to 2 are SEX_ANTI_1, KEY_1 and SEX_ANTI_2. The opponent's number, counted from 1,
        // is appended to the key with an underscore and to the description in parentheses.
        QCOMPARE(doc.engine.DataRow(1).descr, u"Όνομα (1)"_s);
        QCOMPARE(doc.engine.DataRow(2).descr, u"Φύλο Αντιδίκου (2)"_s);
        QCOMPARE(doc.engine.DataRow(2).AntiAA, 2);
        QCOMPARE(doc.engine.DataRow(2).byhand, u"0"_s);
    }
    // Init_Values has not run here, so the masculine ending is what the variables give before any
    // recalculation. Without opponents the variable is not set at all.
    doc.engine.Apply_RepVars(true);
    QCOMPARE(autoDocVariable(doc.report, u"O_H"_s), firstEnding);
}

// The stored text does not depend on the locale: a date is year.month.day, the decimal sign is an
// underscore and a leading zero is dropped, so -0.25 becomes "-_25". The zero date is stored as
// nothing and comes back as 0.0. Line breaks inside a text become the marker, because a stored
// value has to stay on one line. An unknown kind stores nothing and restores a null value.
void TestAutoDocClass::storedForms_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("restored");
    QTest::newRow("no date") << u"DATE"_s << QVariant(0.0) << QString() << QVariant(0.0);
    QTest::newRow("a date") << u"DATE"_s << QVariant(Oxal_EncodeDate(2026, 3, 9)) << u"2026.03.09"_s
                            << QVariant(Oxal_EncodeDate(2026, 3, 9));
    QTest::newRow("a number") << u"FLOAT"_s << QVariant(1234.5) << u"1234_5"_s << QVariant(1234.5);
    QTest::newRow("a computed number") << u"EXFLOAT"_s << QVariant(-0.25) << u"-_25"_s << QVariant(-0.25);
    QTest::newRow("an integer") << u"INT"_s << QVariant(qint64(42)) << u"42"_s << QVariant(qint64(42));
    QTest::newRow("a text") << u"STR"_s << QVariant(u"Αθήνα"_s) << u"Αθήνα"_s << QVariant(u"Αθήνα"_s);
    const QString threeLines = u"α\r\nβ\r\nγ"_s;
    QTest::newRow("three lines") << u"STRBIG"_s << QVariant(threeLines)
                                 << u"α«L@F»β«L@F»γ"_s << QVariant(threeLines);
    QTest::newRow("an unknown kind") << u"MEMO"_s << QVariant(u"x"_s) << QString() << QVariant();
}

void TestAutoDocClass::storedForms()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    QFETCH(QVariant, restored);
    // The second row never gets a value. It shows that an empty value still writes its key and
    // separator, and that the text ends without a line break.
    const QString definition = autoDocDefinition({{u"0"_s, kind, u"VAL"_s, u"Τιμή"_s}, {u"0"_s, u"STR"_s, u"TAIL"_s}});
    TAutoDocFixture doc(m_office, AutoDocLoneCase, definition);
    doc.engine.SetDataRowVal(0, value);
    doc.engine.Prepare_Data4Store();
    QCOMPARE(doc.engine.DataStored(), u"VAL<@||@>"_s + stored + u"\r\nTAIL<@||@>"_s);

    TAutoDocFixture again(m_office, AutoDocLoneCase, definition);
    // The line of a key that the definition lacks is put in front. It must be ignored, and VAL
    // must still reach row 0 although it now stands on the second line: values are matched by key
    // and not by position.
    again.engine.SetDataStored(u"GONE<@||@>1\r\n"_s + doc.engine.DataStored());
    again.engine.Fill_DispData_ByRestoredData();
    QCOMPARE(again.engine.DataRowVal(0), restored);
    // Storing the restored values has to give the same text again, so opening and saving a
    // document does not alter it.
    again.engine.Prepare_Data4Store();
    QCOMPARE(again.engine.DataStored(), doc.engine.DataStored());
}

// The case has one opponent, so the rows are SEX_ANTI_1 and LAWYER. The first half checks what a
// recalculation leaves in them, the second that restoring the stored lines alone, without
// Init_Values, also sets the opponent's sex and the lawyer in the engine.
void TestAutoDocClass::restoredLinesSetSexAndLawyer()
{
    const int demoUser = m_desk->user.User_id;
    TAutoDocFixture doc(m_office, caseId(AutoDocWomanCase),
                        autoDocDefinition({{u"16"_s, u"INT"_s, u"LAWYER"_s, u"Δικηγόρος"_s}}));
    // The display name is empty until the recalculation has run. After it, a lawyer ID of 0 shows
    // the text for "not set", with its leading blank.
    QCOMPARE(doc.engine.LawyerDispName(), QString());
    doc.engine.Init_Values();
    doc.engine.Prepare_Data4Store();
    QCOMPARE(doc.engine.DataStored(), u"SEX_ANTI_1<@||@>2\r\nLAWYER<@||@>0"_s);
    QCOMPARE(doc.engine.LawyerDispName(), u" Δεν έχει Ορισθεί"_s);

    TAutoDocFixture again(m_office, caseId(AutoDocWomanCase), autoDocDefinition({{u"16"_s, u"INT"_s, u"LAWYER"_s}}));
    again.engine.SetDataStored(u"SEX_ANTI_1<@||@>2\r\nLAWYER<@||@>%1"_s.arg(demoUser));
    again.engine.Fill_DispData_ByRestoredData();
    QCOMPARE(again.engine.AntiSex(1), 2);
    QCOMPARE(again.engine.LawyerID(), demoUser);
    QCOMPARE(again.engine.LawyerDispName(), u" Ελένη Δημητρίου"_s);
}

// In the function cell "^" calls the row script and "#" the built-in function, in the order in
// which they are written. Without "#" the function's name alone computes nothing, and without "^"
// the row script is not run.
void TestAutoDocClass::markersRunInTheirOrder_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("scriptFirst");
    QTest::addColumn<bool>("computed");
    QTest::newRow("script first") << u"^#POLYMORFNAME__1__2"_s << true << true;
    QTest::newRow("function first") << u"#^POLYMORFNAME__1__2"_s << false << true;
    QTest::newRow("script alone") << u"^POLYMORFNAME__1__2"_s << true << false;
    QTest::newRow("no marker") << u"POLYMORFNAME__1__2"_s << false << false;
}

// The row script notes the value it sees in another row: the last row it
// runs for is the second opponent's.
void TestAutoDocClass::markersRunInTheirOrder()
{
    QFETCH(QString, function);
    QFETCH(bool, scriptFirst);
    QFETCH(bool, computed);
    const QString script = u"procedure ROWFUNCTION(AKey: String; AValue: Variant; APart0: String);\r\n"
                           "begin\r\n  Set_Value('TRACE', APart0 + ':' + VarToStr(AValue));\r\nend;\r\n"
                           "begin\r\nend."_s;
    // The script cell "seen" arrives upper-cased as "SEEN". TRACE has attribute 5 and gives a
    // single row without an opponent's number, so the script can reach it under its plain key for
    // both opponents.
    TAutoDocFixture doc(m_office, caseId(AutoDocClaimCase),
                        autoDocDefinition({{u"1"_s, u"STR"_s, u"NAME"_s, {}, function, {}, u"seen"_s},
                                      {u"5"_s, u"STR"_s, u"TRACE"_s}}),
                        script);
    doc.engine.Init_Values();
    const QString secondName = u"Γεωργίου Αικατερίνης"_s;
    QCOMPARE(doc.value(u"NAME_1"_s).toString(), computed ? u"Σταυροπούλου Παναγιώτη"_s : QString());
    QCOMPARE(doc.value(u"NAME_2"_s).toString(), computed ? secondName : QString());
    // With the function first the trace is "SEEN:" and the second opponent's name. With the script
    // first, or alone, the value is still empty when the script sees it, which leaves "SEEN:".
    const bool scriptRan = function.contains(u'^');
    QCOMPARE(doc.value(u"TRACE"_s).toString(),
             !scriptRan ? QString() : u"SEEN:"_s + (scriptFirst ? QString() : secondName));
}

// Parts after the function's name are its arguments, split by double underscores. The sex column
// is what the recalculation leaves in the opponent's sex row: 1 for a man, 2 for a woman, 11 for
// the legal person. The man has no sex recorded, so his 1 is worked out. An address that does not
// exist gives a text saying so, not an empty value.
void TestAutoDocClass::opponentPhrases_data()
{
    QTest::addColumn<QString>("caseCode");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("sex");
    QTest::newRow("an address of the second opponent")
        << AutoDocClaimCase << u"#POLYMORFADDR__0__39__2__Δ0"_s << u"P_2"_s << u"κατοίκου 18531 Πειραιάς, Ερμού 8"_s
        << qint64(2);
    QTest::newRow("no address of that type")
        << AutoDocClaimCase << u"#POLYMORFADDR__0__39__2__Δ5"_s << u"P_2"_s << u"Δεν βρέθηκε!"_s << qint64(2);
    QTest::newRow("an identity") << AutoDocClaimCase << u"#POLYMORFADT__ΑΔΤ"_s << u"P_2"_s
                                 << u"ΑΒ335172 εκδόσεως Τ.Α. Πειραιά"_s << qint64(2);
    QTest::newRow("a man's name, no sex recorded")
        << AutoDocClaimCase << u"#POLYMORFNAME"_s << u"P_1"_s << u"Παναγιώτης Σταυρόπουλος"_s << qint64(1);
    QTest::newRow("a legal person") << AutoDocLegalPersonCase << u"#POLYMORFNAME__2__1"_s << u"P_1"_s
                                    << u"Οικοδομική Αττικής Ε.Π.Ε."_s << qint64(11);
    QTest::newRow("a column of the opponent")
        << AutoDocClaimCase << u"#FIELDVALUE__ANTI__SY_AFM"_s << u"P_2"_s << u"112908332"_s << qint64(2);
}

void TestAutoDocClass::opponentPhrases()
{
    QFETCH(QString, caseCode);
    QFETCH(QString, function);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(qint64, sex);
    TAutoDocFixture doc(m_office, caseId(caseCode), autoDocDefinition({{u"1"_s, u"STR"_s, u"P"_s, {}, function}}));
    // Counted before the recalculation, to compare with the count after it: the address set is
    // shared with the engine, and a filter left on it would hide rows from the next lookup.
    const int addresses = doc.addresses->recordCount();
    doc.engine.Init_Values();
    QCOMPARE(doc.value(key).toString().trimmed(), value);
    // The last character of the key is the opponent's number, so "P_2" leads to SEX_ANTI_2. This
    // works for numbers of one digit.
    QCOMPARE(doc.value(u"SEX_ANTI_"_s + key.right(1)).toLongLong(), sex);
    QVERIFY(!doc.addresses->isFiltered());
    QCOMPARE(doc.addresses->recordCount(), addresses);
    doc.engine.Apply_RepVars(true);
    // Only sex 2 takes the feminine ending; the legal person with 11 is treated like a man here.
    QCOMPARE(autoDocVariable(doc.report, u"O_A"_s + key.right(1)), sex == 2 ? u"α"_s : u"ο"_s);
}

void TestAutoDocClass::genderedEndings()
{
    // Attribute 3 is a constant per opponent, "masculine|feminine", chosen by that opponent's sex
    // and set under numbered names, so a plain ENAG does not exist. Attribute 18 is a constant of
    // the lawyer and has no number; with no lawyer set the masculine form is taken.
    TAutoDocFixture doc(m_office, caseId(AutoDocClaimCase),
                        autoDocDefinition({{u"3"_s, u"STR"_s, u"ENAG"_s, {}, u"εναγόμενος|εναγόμενη"_s},
                                      {u"18"_s, u"STR"_s, u"PLIR"_s, {}, u"ο πληρεξούσιος|η πληρεξούσια"_s}}));
    doc.engine.Init_Values();
    doc.engine.Apply_RepVars(true);
    const QList<std::pair<QString, QString>> expected = {
        {u"O_H"_s, u"ο"_s},         {u"O_H1"_s, u"ο"_s},       {u"O_H2"_s, u"η"_s},
        {u"O_H\u03A42"_s, u"ή"_s},  {u"OY_HST2"_s, u"ής"_s},  {u"ths_tria1"_s, u"της"_s},
        {u"th_trias2"_s, u"τριας"_s}, {u"ENAG1"_s, u"εναγόμενος"_s}, {u"ENAG2"_s, u"εναγόμενη"_s},
        {u"ENAG"_s, u"<none>"_s},   {u"PLIR"_s, u"ο πληρεξούσιος"_s}};
    for (const auto &[name, form] : expected)
        QCOMPARE(autoDocVariable(doc.report, name), form);
}

// Without a lawyer the four LAWYER variables are a dash, so the report shows no gap, while the
// constant with two forms falls back to the masculine one.
void TestAutoDocClass::lawyerVariables_data()
{
    QTest::addColumn<bool>("withLawyer");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("no lawyer") << false << QStringList{u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"ο πληρεξούσιος"_s};
    QTest::newRow("a woman") << true
                             << QStringList{u"Ελένη Δημητρίου"_s, u"Ελένης Δημητρίου"_s, u"12345"_s, u"η"_s,
                                            u"η πληρεξούσια"_s};
}

void TestAutoDocClass::lawyerVariables()
{
    QFETCH(bool, withLawyer);
    QFETCH(QStringList, values);
    TAutoDocFixture doc(m_office, AutoDocLoneCase,
                        autoDocDefinition({{u"16"_s, u"INT"_s, u"LAWYER"_s},
                                      {u"18"_s, u"STR"_s, u"PLIR"_s, {}, u"ο πληρεξούσιος|η πληρεξούσια"_s}}));
    if (withLawyer)
        doc.engine.SetLawyerID(m_desk->user.User_id);
    // SetLawyerID writes the ID into the LAWYER row at once; no recalculation is needed. Without a
    // lawyer the row reads as 0.
    QCOMPARE(doc.value(u"LAWYER"_s).toInt(), withLawyer ? m_desk->user.User_id : 0);
    doc.engine.Apply_RepVars(true);
    const QStringList names{u"LAWYER_FNAME"_s, u"LAWYER_FNAME_GEN"_s, u"LAWYER_REG"_s, u"LAWYER_O_H"_s, u"PLIR"_s};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(autoDocVariable(doc.report, names.at(i)), values.at(i));
}

void TestAutoDocClass::variablesPage()
{
    TAutoDocFixture doc(m_office, caseId(AutoDocWomanCase),
                        autoDocDefinition({{u"0"_s, u"FLOAT"_s, u"AMOUNT"_s}, {u"0"_s, u"DATE"_s, u"WHEN"_s},
                                      {u"0"_s, u"INT"_s, u"COUNT"_s}, {u"0"_s, u"MEMO"_s, u"ODD"_s}}));
    // The key is given in small letters and still reaches AMOUNT, since setting a value normalises
    // the key as the lookup does.
    doc.engine.Set_ValueBykey(u"amount"_s, 1234.5);
    doc.engine.Set_ValueBykey(u"WHEN"_s, Oxal_EncodeDate(2026, 3, 9));
    doc.engine.Set_ValueBykey(u"COUNT"_s, qint64(1234567));
    // Init_Values is not called here, so the sex is set by hand; the feminine O_H1 on the page
    // depends on it.
    doc.engine.Set_AntiSex(1, 2);
    doc.engine.Fill_VarsDisplayList();
    doc.engine.Apply_RepVars(true);
    const QStringList &page = doc.engine.VarsDisplayList();
    QVERIFY(page.contains(u"AMOUNT=1.234,50"_s));
    QVERIFY(page.contains(u"WHEN=09.03.2026"_s));
    QVERIFY(page.contains(u"COUNT=1.234.567"_s));
    QVERIFY(page.contains(u"O_H1=η"_s));
    // Some endings are given to the report but left out of the page, and ON_AN1 is one of them.
    QVERIFY(!page.contains(u"ON_AN1=αν"_s));
    QCOMPARE(autoDocVariable(doc.report, u"ON_AN1"_s), u"αν"_s);
    QCOMPARE(autoDocVariable(doc.report, u"ODD"_s), u"<none>"_s);
    // The value rows, the endings numbered and unnumbered, the lawyer.
    QCOMPARE(page.size(), 4 + 14 * 2 + 4);
    // 42 variables in the report against 36 on the page: three endings, each in a numbered and an
    // unnumbered form, make the difference of six. A new ending changes these counts.
    QCOMPARE(doc.report.VarList().count(), 4 + 17 * 2 + 4);
}

void TestAutoDocClass::scriptReachesTheRows()
{
    // Post_Init is the type script's own procedure, which Init_Values calls. It gathers the
    // answers of the script functions into one text, separated by slashes, so that a single
    // comparison covers them.
    const QString script =
        u"procedure Post_Init;\r\nbegin\r\n  Set_Value('INFO', IntToStr(RowCnt) + '/' + IntToStr(AntiCnt) + '/'"
        " + Get_KeyByRow(0) + '/' + VarToStr(Get_AttrByRow(0)) + '/' + VarToStr(Get_AntiIDByRow(1)) + '/'"
        " + Get_OrgKeyByRow(1) + '/' + VarToStr(Get_KeyByRow(99)) + '/' + VarToStr(Anti_FieldNameValue(3, 'SY_AFM'))"
        " + '/' + VarToStr(Anti_FieldNameValue(77777, 'SY_AFM')) + '/' + Case_FieldNameValue('YP_ARC1'));"
        "\r\nend;\r\nbegin\r\nend."_s;
    TAutoDocFixture doc(m_office, caseId(AutoDocClaimCase),
                        autoDocDefinition({{u"1"_s, u"STR"_s, u"KEY"_s}, {u"0"_s, u"STR"_s, u"INFO"_s}}), script);
    doc.engine.Init_Values();
    // Five rows: a sex row and a KEY for each of two opponents, and INFO. Row 0 is the generated
    // SEX_ANTI_1 with attribute 128, and row 1 has the original key KEY without its number. Row 99
    // does not exist and gives an empty text, hence the two slashes in a row; the unknown 77777
    // gives 0. The last slash belongs to the case code itself.
    QCOMPARE(doc.value(u"INFO"_s).toString(),
             u"5/2/SEX_ANTI_1/128/%1/KEY//112908332/0/Α-101/2026"_s.arg(doc.engine.DataRow(1).AntiID));

    // With the opponents' set closed, Create_DispData reports it and still builds the rows that
    // need no opponent. The old rows are replaced, not added to.
    doc.opponents->close();
    m_messages.clear();
    doc.engine.Create_DispData();
    QCOMPARE(m_messages.last().text, u"Closed FAntiQ DataSet!"_s);
    QCOMPARE(doc.keys(), QStringList{u"INFO"_s});
}

void TestAutoDocClass::failuresOfTheRecalculation()
{
    // A script that does not compile costs one message and nothing more: the built-in function of
    // the row still runs.
    TAutoDocFixture broken(m_office, AutoDocLoneCase,
                           autoDocDefinition({{u"0"_s, u"DATE"_s, u"TODAY"_s, {}, u"#DATE"_s}}),
                           u"begin\r\n  this is no script\r\nend."_s);
    m_messages.clear();
    broken.engine.Init_Values();
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(m_messages.last().text.startsWith(u"Σφαλμα στο Script:<br>"_s));
    QCOMPARE(broken.value(u"TODAY"_s).toDouble(), Oxal_Today());

    // An exception raised by the row function is shown once, with its own text, and the rows after
    // it are still computed. Row A has no script cell, so the function is declared without part
    // parameters.
    TAutoDocFixture raising(m_office, AutoDocLoneCase,
                            autoDocDefinition({{u"0"_s, u"STR"_s, u"A"_s, {}, u"^"_s},
                                               {u"0"_s, u"DATE"_s, u"TODAY"_s, {}, u"#DATE"_s}}),
                            u"procedure ROWFUNCTION(AKey: String; AValue: Variant);\r\nbegin\r\n"
                            "  raise Exception.Create('Λάθος γραμμής');\r\nend;\r\nbegin\r\nend."_s);
    m_messages.clear();
    raising.engine.Init_Values();
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(m_messages.last().text.startsWith(u"Σφαλμα στο Script:<br>Λάθος γραμμής"_s));
    QCOMPARE(raising.value(u"TODAY"_s).toDouble(), Oxal_Today());

    // The parameters name the words to find in the memo, the sign before the value and its kind.
    // The line "ΤΕΣΤ ΠΟΣΟ: 7" gives 7.0 to the first row; "12a" of the second is no integer.
    TAutoDocFixture memo(m_office, AutoDocLoneCase,
                         autoDocDefinition({{u"0"_s, u"FLOAT"_s, u"AMOUNT"_s, {}, u"#VALUEINMEMO__CASE_IMEMO"_s,
                                        u"ΤΕΣΤ|ΠΟΣΟ|:|FLOAT"_s},
                                       {u"0"_s, u"INT"_s, u"DAYS"_s, {}, u"#VALUEINMEMO__CASE_IMEMO"_s,
                                        u"ΤΕΣΤ|ΗΜΕΡΕΣ|:|INT"_s},
                                       {u"0"_s, u"DATE"_s, u"TODAY"_s, {}, u"#DATE"_s}}));
    // Unlike a script error this one leaves Init_Values and stops it midway: the row before the
    // bad one keeps its new value, the row after it stays at 0. Callers have to expect a
    // half-filled document.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, memo.engine.Init_Values());
    QCOMPARE(memo.value(u"AMOUNT"_s).toDouble(), 7.0);
    QCOMPARE(memo.value(u"TODAY"_s).toDouble(), 0.0);

    TAutoDocFixture column(m_office, AutoDocLoneCase,
                           autoDocDefinition({{u"0"_s, u"STR"_s, u"F"_s, {}, u"#FIELDVALUE__CASE__YP_NOSUCH"_s}}));
    // A column that does not exist leaves Init_Values as an exception too, from the built-in
    // function and, below, from inside the type script, where it is not turned into a message.
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, column.engine.Init_Values());
    TAutoDocFixture scriptColumn(m_office, AutoDocLoneCase, autoDocDefinition({{u"0"_s, u"STR"_s, u"F"_s}}),
                                 u"procedure Post_Init;\r\nbegin\r\n  Set_Value('F', Case_FieldNameValue('YP_NOSUCH'));"
                                 "\r\nend;\r\nbegin\r\nend."_s);
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, scriptColumn.engine.Init_Values());

    m_messages.clear();
    // An unknown key is no exception in either direction: reading gives a null value, writing
    // changes nothing that is checked here, and both leave a message.
    QVERIFY(memo.engine.Get_ValueBykey(u"NOSUCH"_s).isNull());
    QCOMPARE(m_messages.last().text, u"NOSUCH not found for Get!"_s);
    memo.engine.Set_ValueBykey(u"NOSUCH"_s, 1);
    QCOMPARE(m_messages.last().text, u"NOSUCH not found for Set!"_s);
    QCOMPARE(memo.engine.Get_ResultDocFName_Prefix(), QString());
    // The two messages are those of the read and the write above, so asking for the file name
    // prefix of a type without one adds none.
    QCOMPARE(m_messages.count(), 2);
}

// A document of a demo type on the claim's case, recalculated with the demo
// user as the lawyer; no box may show.
std::unique_ptr<TAutoDocFixture> TestAutoDocClass::demoDocument(int typeId)
{
    const auto type = m_office.read(u"select * from T_AUTODOC_TYPES where ADT_ID = %1"_s.arg(typeId));
    // Built with an empty definition and then loaded again from the demo type's row, in the same
    // order as in the constructor. The fixture lives on the heap because the engine keeps pointers
    // to its members, so it must not be moved.
    auto doc = std::make_unique<TAutoDocFixture>(m_office, caseId(AutoDocClaimCase), QString());
    doc->engine.Read_AutoDocType_Info(*type);
    doc->engine.Load_Definitions();
    doc->engine.Create_DispData();
    // The lawyer is set before the recalculation, so functions and scripts that use the lawyer
    // already see the demo user. The recorder is cleared right after, which leaves in it what the
    // recalculation itself reports.
    doc->engine.SetLawyerID(m_desk->user.User_id);
    m_messages.clear();
    doc->engine.Init_Values();
    doc->engine.Apply_RepVars(true);
    return doc;
}

// Values and variables are written as "name=text". The same opponents appear in different
// grammatical cases by type: the claim has the genitive, the notice the accusative. The lawyer's
// sex, set in initTestCase, makes PLIREXOUSIOS feminine.
void TestAutoDocClass::demoTypesProposeTheirValues_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("courtProposed");
    QTest::newRow("the claim") << 1 << u"ΦΑΚ-001_"_s << 12500.5
                               << QStringList{u"ANTI_NAME_2=Αικατερίνης Γεωργίου"_s,
                                              u"ANTI_ADDR_1=κατοίκου 12134 Περιστέρι, Θηβών 210"_s,
                                              u"ANTI_ADDR_2=κατοίκου 18531 Πειραιάς, Ερμού 8"_s}
                               << QStringList{u"ENAGOM1=εναγομένου"_s, u"ENAGOM2=εναγομένης"_s,
                                              u"PLIREXOUSIOS=Η πληρεξούσια δικηγόρος"_s}
                               << true;
    QTest::newRow("the notice") << 2 << u"ΕΞ2_"_s << 3200.0
                                << QStringList{u"ANTI_NAME_1=Παναγιώτη Σταυρόπουλο"_s,
                                               u"ANTI_ADDR_2=18531 Πειραιάς, Ερμού 8"_s, u"DAYS=5"_s}
                                << QStringList{u"PROS1=Προς τον"_s, u"PROS2=Προς την"_s,
                                               u"LAWYER_FNAME=Ελένη Δημητρίου"_s}
                                << false;
}

void TestAutoDocClass::demoTypesProposeTheirValues()
{
    QFETCH(int, typeId);
    QFETCH(QString, prefix);
    QFETCH(double, amount);
    QFETCH(QStringList, values);
    QFETCH(QStringList, variables);
    QFETCH(bool, courtProposed);
    const std::unique_ptr<TAutoDocFixture> doc = demoDocument(typeId);
    QVERIFY(doc->engine.HasScript());
    QCOMPARE(m_messages.count(), 0);
    QCOMPARE(doc->engine.Get_ResultDocFName_Prefix(), prefix);
    QCOMPARE(doc->value(u"AMOUNT"_s).toDouble(), amount);
    for (const QString &line : values)
        QCOMPARE(line.section(u'=', 0, 0) + u'=' + doc->value(line.section(u'=', 0, 0)).toString(), line);
    for (const QString &line : variables)
        QCOMPARE(line.section(u'=', 0, 0) + u'=' + autoDocVariable(doc->report, line.section(u'=', 0, 0)), line);
    if (courtProposed) {
        // The expected court is read from the case's own record instead of being written here. The
        // check that it is not empty keeps two empty texts from passing as a match.
        const auto court = m_office.query(u"select MPL_NAME from T_MPL where MPL_ID = "
                                          "(select YP_DIKAST from T_YPOTHES where YP_ARC1 = ?)"_s,
                                          {AutoDocClaimCase}).rows;
        QVERIFY(!court.isEmpty() && !court.at(0).at(0).toString().isEmpty());
        QCOMPARE(doc->value(u"COURT"_s).toString(), court.at(0).at(0).toString());
    }
}

QTEST_MAIN(TestAutoDocClass)
#include "tst_AutoDocClass.moc"
