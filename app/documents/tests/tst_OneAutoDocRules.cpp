// The rules of the earlier-generation composer without its window, on the
// case and opponents of the test office's demo cases: proposals from
// columns and built-in functions, row scripts, and the template variables
// with their gendered endings and words.

#include "EarlierAutoDocTestSupport.h"

#include <Tavrion_TestWindows.h>

#include <EkLibreOffice.h>

#include <Ek_CodePage.h>
#include <Ek_ImageFormat.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_OneAutoDocRules.h>
#include <Vell_Registry.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The demo case with a main opponent (person 1) and a guarantor (person 2).
const QString RulesTwoOpponentsCase = u"Ε-302/2026"_s;
// Tax number by which setOpponent finds the main opponent's row. It must belong to person 1 of
// RulesTwoOpponentsCase, or the changed columns would not show in the computed rows.
const QString RulesMainOpponentAfm = u"800112233"_s;
// initTestCase inserts this case without linking persons to it, so both opponent data sets open
// empty.
constexpr int RulesCaseWithoutOpponents = 91500;


// Joins the lines with CR LF, the break between definition lines. An empty list gives an empty
// definition.
QString definitionText(const QList<QStringList> &lines)
{
    QStringList texts;
    for (const QStringList &fields : lines)
        texts << earlierDefinitionLine(fields);
    return texts.join(u"\r\n"_s);
}

// A row: person, kind, key, description, parameters, source, value, script.
QStringList paramRow(const QString &person, const QString &kind, const QString &key, const QString &source = {},
                const QString &params = {}, const QString &script = {}, const QString &value = {})
{
    // The source is passed before the parameters but stored after them, so the order of the
    // arguments is not the order of the fields. The description is built from the key because
    // error messages quote both: a failing row BAD is reported as (BAD: Περιγραφή BAD).
    return {person, kind, key, u"Περιγραφή "_s + key, params, source, value, script};
}

// The text <no row> keeps a missing row apart from a row with an empty value, and a failed
// comparison then says which of the two it met.
QString rowValue(const TOneAutoDocRules &rules, const QString &key)
{
    const int index = rules.RowOfKey(key);
    return index < 0 ? u"<no row>"_s : rules.Table_A[index][TOneAutoDocRules::ColValue];
}

QString docVariable(TOneAutoDocRules &rules, const QString &name)
{
    const int index = rules.TheDoc.VarList().indexOfName(name);
    return index < 0 ? u"<none>"_s : rules.TheDoc.OxalVarByName(name).AsString();
}

bool hasDocVariable(TOneAutoDocRules &rules, const QString &name)
{
    return rules.TheDoc.VarList().indexOfName(name) >= 0;
}

// Reads the line shown to the user, which for amounts, whole numbers and dates differs from the
// variable given to the template: 1.234,50 with a note in the line, 1234,50 in the variable. The
// first line with the name is returned.
QString sheetLineValue(const TOneAutoDocRules &rules, const QString &name)
{
    for (const TOneAutoDocVarLine &line : rules.X2)
        if (line.name == name)
            return line.value;
    return u"<none>"_s;
}

// The text of a written RTF file: its Unicode escapes, and the Greek
// letters written in code page 1253, read back, without control words.
QString writtenDocumentText(const QString &fileName)
{
    // A file that cannot be opened gives an empty text, so the caller's search for a phrase fails
    // and not the helper.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    // A Unicode escape with its fallback, or a byte of code page 1253.
    static const QRegularExpression escape(u"\\\\u(-?\\d+) ?(?:\\\\'[0-9a-fA-F]{2}|\\?)?|\\\\'([0-9a-fA-F]{2})"_s);
    // Turns the bytes written as \'xx into letters: the byte e1 is α in code page 1253.
    const EkCodePage greek(1253);
    QString decoded;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : escape.globalMatch(text)) {
        decoded += text.mid(from, match.capturedStart() - from);
        decoded += match.captured(2).isEmpty() ? QChar(char16_t(match.captured(1).toInt()))
                                               : greek.toChar(char(match.captured(2).toInt(nullptr, 16)));
        from = match.capturedEnd();
    }
    static const QRegularExpression controlWord(u"\\\\[a-z]+-?\\d* ?"_s);
    // The tail after the last escape; in a file without escapes this is the whole text.
    decoded += text.mid(from);
    return decoded.remove(controlWord);
}

} // namespace

// The tests follow the way of a document: rulesFor loads a definition, CalcValuesLExecute fills
// the rows from the case, its opponents and the handler, and Prepare_DocFile turns the rows into
// template variables in TheDoc and display lines in X2. Tests about variables alone skip the
// calculation and give the rows their values directly. Database changes last for the whole run, so
// a test sets the opponent's columns it relies on through setOpponent.
class TestOneAutoDocRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void definitionKeepsWordPairsApart();
    void sourceFlags_data();
    void sourceFlags();
    void nameFunctions_data();
    void nameFunctions();
    void parentsAndSpouse_data();
    void parentsAndSpouse();
    void addressFallbackOrder_data();
    void addressFallbackOrder();
    void caseWithoutOpponents();
    void caseLookupsAndMemo();
    void missingColumnsStayData_data();
    void missingColumnsStayData();
    void lawyerRowsOfTheHandler();
    void pickedLawyer();
    void storedDocumentAsksFirst();
    void scriptThatDoesNotCompileKeepsTheValue();
    void unknownVariableInAScript();
    void genderSets_data();
    void genderSets();
    void opponentAndLawyerWordPairs();
    void pairsFollowEachOpponentsSex();
    void capitalsOfLongKeys_data();
    void capitalsOfLongKeys();
    void amountAndCountInWords();
    void failingRowLeavesTheOthers();
    void pictureFormat();
    void demoStayApplication();

private:
    int caseId(const QString &arc);
    int userId(const QString &login);
    // The second argument is the SET list of an update with a question mark for each value, so
    // their numbers must agree.
    void setOpponent(const QString &afm, const QString &assignments, const QList<QVariant> &values);
    std::unique_ptr<TOneAutoDocRules> rulesFor(int caseId, const QList<QStringList> &rows);

    TTestOffice m_office;
    // Declared after the office it is built on, and released in cleanupTestCase before the office
    // goes.
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Made anew for each test, so message counts start at zero and answers queued by one test
    // cannot reach the next.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_demoUser = 0;
};

void TestOneAutoDocRules::initTestCase()
{
    // The expected texts use the decimal comma and the thousands point, so the locale is fixed
    // before any value is formatted.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demoUser = userId(u"demo"_s);
    // Registry number and sex of the user who handles the case without opponents.
    // lawyerRowsOfTheHandler expects them back as 4711 and as the feminine article η.
    m_office.execute(u"update T_USERS set USR_AM = '4711', USR_SEX = 2 where USR_ID = ?"_s, {m_demoUser});
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_ARC1, YP_USER) values (?, 'Τ-150', ?)"_s,
                     {RulesCaseWithoutOpponents, m_demoUser});
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
}

void TestOneAutoDocRules::cleanupTestCase()
{
    m_desk.reset();
}

void TestOneAutoDocRules::init()
{
    m_desk->makeCurrent();
    // addressFallbackOrder switches this on for some of its rows. Resetting it here keeps the
    // other order of address parts out of the tests that follow, even when that test stopped
    // early.
    m_desk->info.SpecialCust.IsDasmire = false;
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestOneAutoDocRules::cleanup()
{
    m_messages.reset();
}

int TestOneAutoDocRules::caseId(const QString &arc)
{
    return m_office.read(u"select YP_ID from T_YPOTHES where YP_ARC1 = '%1'"_s.arg(arc))
        ->fieldByName(u"YP_ID"_s).asInteger();
}

// The stored logins are matched in capitals, so the name is raised before the search. An unknown
// login leaves no row to read, so the user must be in the demo data.
int TestOneAutoDocRules::userId(const QString &login)
{
    return m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)})
        .rows.at(0).at(0).toInt();
}

void TestOneAutoDocRules::setOpponent(const QString &afm, const QString &assignments, const QList<QVariant> &values)
{
    m_office.execute(u"update T_SYNALL set %1 where SY_AFM = '%2'"_s.arg(assignments, afm), values);
}

// The case ID 0 serves tests that do not calculate. No callbacks are set, so the rules run without
// a sheet unless a test adds them.
std::unique_ptr<TOneAutoDocRules> TestOneAutoDocRules::rulesFor(int id, const QList<QStringList> &rows)
{
    auto rules = std::make_unique<TOneAutoDocRules>();
    rules->CaseID = id;
    rules->Load_Definition(definitionText(rows));
    return rules;
}

void TestOneAutoDocRules::definitionKeepsWordPairsApart()
{
    // The text mixes two rows, a line of blanks and two word lines, so the order of the table
    // shows that nothing but the rows was counted.
    const QString text = earlierDefinitionLine(paramRow(u"1"_s, u"STR"_s, u"A"_s)) + u"\r\n  \r\n"_s
                         + earlierDefinitionLine({u"0"_s, u"ANTI"_s, u"KAL_?"_s, {}, {}, u"καλούμενος|καλούμενη"_s})
                         + u"\r\n"_s + earlierDefinitionLine(paramRow(u"2"_s, u"INT"_s, u"B"_s)) + u"\r\n"_s
                         + earlierDefinitionLine({u"0"_s, u"LAWYER"_s, u"DIOR"_s, {}, {}, u"διορισμένος"_s});
    TOneAutoDocRules rules;
    rules.Load_Definition(text);
    QCOMPARE(rules.Table_A.size(), 2);
    QCOMPARE(rules.Table_A[0][TOneAutoDocRules::ColKey], u"A"_s);
    QCOMPARE(rules.Table_A[1][TOneAutoDocRules::ColPerson], u"2"_s);
    QCOMPARE(rules.Table_A[1].size(), int(TOneAutoDocRules::RowColumns));
    QCOMPARE(rules.Anti_Lekts.size(), 1);
    // The pair in the source field is split at the bar: the masculine word stays in the source
    // column, the feminine goes into the value column.
    QCOMPARE(rules.Anti_Lekts[0][TOneAutoDocRules::ColSource], u"καλούμενος"_s);
    QCOMPARE(rules.Anti_Lekts[0][TOneAutoDocRules::ColValue], u"καλούμενη"_s);
    // A word without a bar serves both sexes, so it is copied into the value column.
    QCOMPARE(rules.Lawyer_Lekts[0][TOneAutoDocRules::ColValue], u"διορισμένος"_s);
}

// The function or column first, then the script, which sees the value.
void TestOneAutoDocRules::sourceFlags_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    const QString appended = u"Γιώργου Παπαδοπούλου!"_s;
    // # marks a built-in function and ^ asks for the row's script afterwards. Both are taken out
    // of the text wherever they stand, so FULL#NAME_GEN^IKH still names FULLNAME_GENIKH.
    QTest::newRow("both flags before a function") << u"#^FULLNAME_GENIKH"_s << appended;
    QTest::newRow("flags anywhere") << u"FULL#NAME_GEN^IKH"_s << appended;
    QTest::newRow("script after a column") << u"^SY_LNAME"_s << u"Παπαδόπουλος!"_s;
    QTest::newRow("a column in small letters") << u"sy_fname"_s << u"Γιώργος"_s;
    QTest::newRow("a case column") << u"YP_ARC1"_s << RulesTwoOpponentsCase;
    // Without ^ the script does not run, although the test gives one to every row; the value stays
    // without the exclamation mark.
    QTest::newRow("a function matching none keeps the value") << u"#NO_SUCH_FUNCTION"_s << u"κρατημένη"_s;
}

void TestOneAutoDocRules::sourceFlags()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    // Sex 1 is needed for the genitive: with sex 0 the names would come out undeclined. Names and
    // sex are set here because other tests change the same person.
    setOpponent(RulesMainOpponentAfm, u"SY_SEX = 1, SY_FNAME = ?, SY_LNAME = ?"_s, {u"Γιώργος"_s, u"Παπαδόπουλος"_s});
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"1"_s, u"STR"_s, u"NAME"_s, source, {},
                               u"begin«L@F»  Set_Value('NAME', Get_Value('NAME') + '!');«L@F»end."_s,
                               u"κρατημένη"_s)});
    rules->CalcValuesLExecute();
    QCOMPARE(rowValue(*rules, u"NAME"_s), expected);
    QCOMPARE(m_messages->count(), 0);
}

void TestOneAutoDocRules::nameFunctions_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("expected");
    QTest::newRow("genitive of a man")
        << 1 << u"Γιώργος"_s << u"Παπαδόπουλος"_s << u"FULLNAME_GENIKH"_s << u"Γιώργου Παπαδοπούλου"_s;
    QTest::newRow("genitive of a woman")
        << 2 << u"Μαρία"_s << u"Παπαδοπούλου"_s << u"FULLNAME_GENIKH"_s << u"Μαρίας Παπαδοπούλου"_s;
    // Sex 0 gives the names as they are, in the nominative, while the code 11 in the next row
    // gives an empty text.
    QTest::newRow("genitive without a sex")
        << 0 << u"Γιώργος"_s << u"Παπαδόπουλος"_s << u"FULLNAME_GENIKH"_s << u"Γιώργος Παπαδόπουλος"_s;
    QTest::newRow("genitive of another sex code") << 11 << u"Γιώργος"_s << u"Α.Ε."_s << u"FULLNAME_GENIKH"_s
                                                  << QString();
    QTest::newRow("accusative of a man")
        << 1 << u"Γιώργος"_s << u"Παπαδάκης"_s << u"FULLNAME_AITIATIKH"_s << u"Γιώργο Παπαδάκη"_s;
    QTest::newRow("plain") << 1 << u"Γιώργος"_s << u"Παπαδάκης"_s << u"FULLNAME"_s << u"Γιώργος Παπαδάκης"_s;
    QTest::newRow("a company has no first name")
        << 0 << QString() << u"Οικοδομική Αττικής Ε.Π.Ε."_s << u"FULLNAME"_s << u"Οικοδομική Αττικής Ε.Π.Ε."_s;
    // With no first name the surname stands alone, without a leading space, and is still declined
    // by the sex code.
    QTest::newRow("a company in the genitive")
        << 1 << QString() << u"Αλέξανδρος"_s << u"FULLNAME_GENIKH"_s << u"Αλεξάνδρου"_s;
    QTest::newRow("article of a man") << 1 << u"Γιώργος"_s << u"Π"_s << u"O_H_BYSEX"_s << u"ο"_s;
    QTest::newRow("article of a woman") << 2 << u"Μαρία"_s << u"Π"_s << u"O_H_BYSEX"_s << u"η"_s;
    // Here the code 11 leaves the row's value alone, unlike the genitive above, which empties it.
    QTest::newRow("article of another code keeps the value")
        << 11 << u"Μαρία"_s << u"Π"_s << u"O_H_BYSEX"_s << u"κρατημένη"_s;
    QTest::newRow("a column through the function") << 1 << u"Γιώργος"_s << u"Π"_s << u"GET_SY_FIELD_SY_FNAME"_s
                                                    << u"Γιώργος"_s;
}

void TestOneAutoDocRules::nameFunctions()
{
    QFETCH(int, sex);
    QFETCH(QString, firstName);
    QFETCH(QString, surname);
    QFETCH(QString, function);
    QFETCH(QString, expected);
    setOpponent(RulesMainOpponentAfm, u"SY_SEX = ?, SY_FNAME = ?, SY_LNAME = ?"_s, {sex, firstName, surname});
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"1"_s, u"STR"_s, u"NAME"_s, u"#"_s + function, {}, {}, u"κρατημένη"_s)});
    rules->CalcValuesLExecute();
    QCOMPARE(rowValue(*rules, u"NAME"_s), expected);
}

void TestOneAutoDocRules::parentsAndSpouse_data()
{
    QTest::addColumn<QString>("natural");
    QTest::addColumn<QVariant>("spouse");
    QTest::addColumn<QString>("expected");
    // The space in front belongs to the result, so the text can follow a name directly. Parents
    // and spouse are put into the genitive: Γιώργος becomes Γιώργου and Ελένη becomes Ελένης.
    QTest::newRow("natural person with a spouse")
        << u"+"_s << QVariant(u"Νικόλαος Αλεξίου"_s) << u" του Γιώργου και της Ελένης, συζ. Νικόλαου Αλεξίου"_s;
    // An empty QVariant writes NULL into SY_HNAME, and the part with the spouse is then left out
    // together with its comma.
    QTest::newRow("natural person without a spouse") << u"+"_s << QVariant() << u" του Γιώργου και της Ελένης"_s;
    // A legal person without a spouse gets an empty text; the earlier value is not kept.
    QTest::newRow("legal person without a spouse") << u"-"_s << QVariant() << QString();
}

void TestOneAutoDocRules::parentsAndSpouse()
{
    QFETCH(QString, natural);
    QFETCH(QVariant, spouse);
    QFETCH(QString, expected);
    setOpponent(RulesMainOpponentAfm, u"SY_ISFP = ?, SY_PNAME = ?, SY_MNAME = ?, SY_HNAME = ?"_s,
                {natural, u"Γιώργος"_s, u"Ελένη"_s, spouse});
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"1"_s, u"STR"_s, u"PARENTS"_s, u"#PATRONYMO_MHTRONYMO"_s, {}, {}, u"κρατημένη"_s)});
    rules->CalcValuesLExecute();
    QCOMPARE(rowValue(*rules, u"PARENTS"_s), expected);
}

void TestOneAutoDocRules::addressFallbackOrder_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("expected");
    QTest::newRow("by types") << u"COLL_FULLADDRESS_BYTYPESTR"_s << false << u"10431 Αθήνα, οδός Αχαρνών 5"_s;
    // The special customer changes the order of the parts to street, city and post code, without
    // the word οδός. The plus function in the next row ignores the setting.
    QTest::newRow("by types, the special customer")
        << u"COLL_FULLADDRESS_BYTYPESTR"_s << true << u"Αχαρνών 5, Αθήνα 10431"_s;
    QTest::newRow("by types plus, the special customer too")
        << u"COLL_FULLADDRESSPLUS_BYTYPESTR"_s << true << u"10431 Αθήνα, οδός Αχαρνών 5"_s;
    QTest::newRow("by record text") << u"COLL_FULLADDRESS"_s << false << u"Αθήνα, οδός Αχαρνών 5"_s;
    QTest::newRow("with the post code") << u"FULLADDRESS_WITHZIP"_s << false << u"10431 Αθήνα, οδός Αχαρνών 5"_s;
    QTest::newRow("without the post code") << u"FULLADDRESS"_s << false << u"Αθήνα, οδός Αχαρνών 5"_s;
    QTest::newRow("the living of a natural person") << u"KATOIKOY_MEEDRA"_s << false << u"κατοίκου"_s;
    QTest::newRow("the identity card") << u"FULLADT"_s << false << u"ΑΒ123456 εκδόσεως Τ.Α. Αθηνών"_s;
}

void TestOneAutoDocRules::addressFallbackOrder()
{
    QFETCH(QString, function);
    QFETCH(bool, special);
    QFETCH(QString, expected);
    // The address, city and post code columns of the opponent are what the address functions
    // should end up with; the last two values serve the identity card row.
    setOpponent(RulesMainOpponentAfm,
                u"SY_ISFP = '+', SY_ADDR1 = ?, SY_CITY1 = ?, SY_ZIP1 = ?, SY_TAYT = ?, SY_IDENT_ISSUE = ?"_s,
                {u"Αχαρνών 5"_s, u"Αθήνα"_s, u"10431"_s, u"ΑΒ123456"_s, u"Τ.Α. Αθηνών"_s});
    m_desk->info.SpecialCust.IsDasmire = special;
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"1"_s, u"STR"_s, u"ADDRESS"_s, u"#"_s + function, u"ΚΑΝΕΝΑΣ ΤΥΠΟΣ|ΟΥΤΕ ΑΥΤΟΣ"_s)});
    rules->CalcValuesLExecute();
    QCOMPARE(rowValue(*rules, u"ADDRESS"_s), expected);
}

// Opponent columns read empty and the sex as 0; the engine sees empty copies.
void TestOneAutoDocRules::caseWithoutOpponents()
{
    auto rules = rulesFor(RulesCaseWithoutOpponents,
                          {paramRow(u"1"_s, u"STR"_s, u"ARTICLE"_s, u"#O_H_BYSEX"_s),
                           paramRow(u"1"_s, u"STR"_s, u"NAME"_s, u"#FULLNAME"_s),
                           paramRow(u"2"_s, u"STR"_s, u"CITY"_s, u"SY_CITY1"_s, {}, {}, u"κρατημένη"_s),
                           paramRow(u"1"_s, u"STR"_s, u"FILE"_s, u"YP_ARC1"_s)});
    rules->CalcValuesLExecute();
    // An absent opponent has the sex 0, and the article for 0 is the masculine one.
    QCOMPARE(rowValue(*rules, u"ARTICLE"_s), u"ο"_s);
    QCOMPARE(rowValue(*rules, u"NAME"_s), QString());
    // The column is read as empty and replaces the earlier value. This differs from an unknown
    // function or column, which leaves the value in place.
    QCOMPARE(rowValue(*rules, u"CITY"_s), QString());
    QCOMPARE(rowValue(*rules, u"FILE"_s), u"Τ-150"_s);
    // Both sets are open though they have no record, so they can be passed on to the template
    // engine like filled ones.
    QVERIFY(rules->Anti1Q->isActive() && rules->Anti1Q->isEmpty());
    QVERIFY(rules->Anti2Q->isActive() && rules->Anti2Q->isEmpty());
}

// Lookups by the case's IDs, today, defaults, and the case's internal memo
// for the memo function and for a row script.
void TestOneAutoDocRules::caseLookupsAndMemo()
{
    const int id = caseId(RulesTwoOpponentsCase);
    // The first court and category with a positive ID are written into the case below, so the
    // expected names are known without fixing them in the test.
    const auto court = m_office.query(u"select first 1 MPL_ID, MPL_NAME from T_MPL where MPL_ID > 0 order by MPL_ID"_s);
    const auto category =
        m_office.query(u"select first 1 VC_ID, VC_PERIG from T_VARCATEG where VC_ID > 0 order by VC_ID"_s);
    QVERIFY(!court.rows.isEmpty() && !category.rows.isEmpty());
    // The first memo line is there to be passed over. The amount stands in braces with a decimal
    // comma and the date as day.month.year, so both have to be converted on the way into a row.
    m_office.execute(u"update T_YPOTHES set YP_DIKAST = ?, YP_CATEG = ?, YP_INTERNMEMO = ? where YP_ID = ?"_s,
                     {court.rows.at(0).at(0), category.rows.at(0).at(0),
                      u"ΣΗΜ: άλλο\r\nΠΟΣΟ ΑΓΩΓΗΣ: {1234,5}\r\nΗΜΕΡ ΕΠΙΔΟΣΗΣ: 04.03.2026"_s, id});
    const QString script = u"begin Set_Value('SERVED', From_CIMemo('ΗΜΕΡ', 'ΕΠΙΔΟΣΗΣ', ':', 'DATE')); end."_s;
    auto rules = rulesFor(id, {paramRow(u"0"_s, u"STR"_s, u"COURT"_s, u"#GET_MPL_NAME_YP_DIKAST"_s),
                               paramRow(u"0"_s, u"STR"_s, u"CATEGORY"_s, u"#get_vc_descr_yp_categ"_s),
                               paramRow(u"0"_s, u"DATE"_s, u"TODAY"_s, u"#DATE"_s),
                               paramRow(u"0"_s, u"FLOAT"_s, u"CLAIM"_s, u"#SEARCH_YP_INTERNMEMO"_s,
                                   u"ΠΟΣΟ|ΑΓΩΓΗΣ|:|FLOAT"_s),
                               paramRow(u"0"_s, u"DATE"_s, u"SERVED"_s, u"^"_s, {}, script, u"κρατημένη"_s),
                               paramRow(u"0"_s, u"STR"_s, u"FIXED"_s, u" σταθερή "_s, u"has_default_value"_s)});
    rules->CalcValuesLExecute();
    QCOMPARE(rowValue(*rules, u"COURT"_s), court.rows.at(0).at(1).toString());
    QCOMPARE(rowValue(*rules, u"CATEGORY"_s), category.rows.at(0).at(1).toString());
    QCOMPARE(rowValue(*rules, u"TODAY"_s), QDate::currentDate().toString(u"yyyy.MM.dd"_s) + u" 00:00:00"_s);
    // Numbers are kept in a row with an underscore as the decimal mark, whatever the locale:
    // 1234,5 becomes 1234_5.
    QCOMPARE(rowValue(*rules, u"CLAIM"_s), u"1234_5"_s);
    QCOMPARE(rowValue(*rules, u"SERVED"_s), u"2026.03.04"_s);
    // With has_default_value, in capitals or not, the source is taken as the text itself and not
    // as a column name; its outer spaces stay.
    QCOMPARE(rowValue(*rules, u"FIXED"_s), u" σταθερή "_s);
    QCOMPARE(m_messages->count(), 0);
}

// Names the data sets lack raise the data layer's error into the row's
// message, the other rows still computed, and never reach the server.
void TestOneAutoDocRules::missingColumnsStayData_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("opponent column") << u"#GET_SY_FIELD_NO_SUCH_COLUMN"_s;
    // The text after the function's prefix is taken whole as a column name. It contains SQL to
    // show that such a name is looked up among the fields and not put into a statement.
    QTest::newRow("category column") << u"#GET_VC_DESCR_YP_CATEG from T_USERS --"_s;
    QTest::newRow("place column") << u"#GET_MPL_NAME_X'; delete from T_MPL; --"_s;
    QTest::newRow("plain column") << u"SY_NOTHING"_s;
}

void TestOneAutoDocRules::missingColumnsStayData()
{
    QFETCH(QString, source);
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase), {paramRow(u"1"_s, u"STR"_s, u"BAD"_s, source, {}, {}, u"πριν"_s),
                                                     paramRow(u"0"_s, u"STR"_s, u"FILE"_s, u"YP_ARC1"_s)});
    rules->CalcValuesLExecute();
    QCOMPARE(m_messages->count(), 1);
    QVERIFY2(m_messages->last().text.startsWith(
                 u"Σφάλμα στον υπολογισμό των μεταβλητών του Εγγράφου <br>(BAD: Περιγραφή BAD)<br>("_s),
             qPrintable(m_messages->last().text));
    // The failing row keeps its earlier value and the row after it is still computed, so one bad
    // source costs the user one message and not the whole sheet.
    QCOMPARE(rowValue(*rules, u"BAD"_s), u"πριν"_s);
    QCOMPARE(rowValue(*rules, u"FILE"_s), RulesTwoOpponentsCase);
    QVERIFY(m_office.query(u"select count(*) from T_MPL"_s).rows.at(0).at(0).toInt() > 0);
}

void TestOneAutoDocRules::lawyerRowsOfTheHandler()
{
    // Names the handler again, so this test does not depend on what others did to the case.
    m_office.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {m_demoUser, RulesCaseWithoutOpponents});
    auto rules = rulesFor(RulesCaseWithoutOpponents,
                          {paramRow(u"0"_s, u"STR"_s, u"L_NAME"_s, u"#LAWYER_FULLNAME"_s),
                           paramRow(u"0"_s, u"STR"_s, u"L_GEN"_s, u"#lawyer_fullname_genikh "_s),
                           paramRow(u"0"_s, u"STR"_s, u"L_AM"_s, u"#LAWYER_REGISTRY"_s),
                           paramRow(u"0"_s, u"STR"_s, u"LAWYER_O_H"_s, u"#LAWYER_O_H"_s),
                           paramRow(u"0"_s, u"STR"_s, u"OTHER"_s, u"#LAWYER_OTHER"_s, {}, {}, u"κρατημένη"_s)});
    int shown = 0;
    // Counts the refreshes: the rows are shown once after the whole calculation, not once for each
    // of the five rows.
    rules->OnRowsShown = [&shown] { ++shown; };
    rules->CalcValuesLExecute();
    QCOMPARE(rowValue(*rules, u"L_NAME"_s), u"Ελένη Δημητρίου"_s);
    QCOMPARE(rowValue(*rules, u"L_GEN"_s), u"Ελένης Δημητρίου"_s);
    QCOMPARE(rowValue(*rules, u"L_AM"_s), u"4711"_s);
    QCOMPARE(rowValue(*rules, u"LAWYER_O_H"_s), u"η"_s);
    QCOMPARE(rowValue(*rules, u"OTHER"_s), u"κρατημένη"_s);
    QCOMPARE(shown, 1);
}

void TestOneAutoDocRules::pickedLawyer()
{
    const int giorgos = userId(u"giorgos"_s);
    QString caption;
    // Stands in for the selection dialog: it leaves the chosen user's ID in Var_Arr[0] and answers
    // 1, as after a confirmed choice. Its ID differs from the case's handler, so the expected name
    // can come from this choice alone.
    m_desk->info.Registry->Routes.Persons.Vell_SelectUserModal.Fill(
        [&caption, giorgos](TOxalFormF *, const QString &given) {
            caption = given;
            Appl_Info->Var_Arr[0] = giorgos;
            Appl_Info->ModalResultInt = 1;
            return 1;
        });
    auto rules = rulesFor(RulesCaseWithoutOpponents, {paramRow(u"0"_s, u"STR"_s, u"L_NAME"_s, u"#LAWYER_FULLNAME"_s),
                                                 paramRow(u"0"_s, u"STR"_s, u"LAWYER_O_H"_s, u"#LAWYER_O_H"_s)});
    QVERIFY(rules->SelectDikigL(nullptr));
    QCOMPARE(caption, u"Επιλογή Δικηγόρου Δικογράφου"_s);
    QCOMPARE(rowValue(*rules, u"L_NAME"_s), u"Γιώργος Αντωνίου"_s);
    QCOMPARE(rowValue(*rules, u"LAWYER_O_H"_s), u"ο"_s);
    m_desk->info.Registry->Routes.Persons.Vell_SelectUserModal.Fill(
        [](TOxalFormF *, const QString &) { return 0; });
    rules->Table_A[0][TOneAutoDocRules::ColValue] = u"κρατημένη"_s;
    QVERIFY(!rules->SelectDikigL(nullptr));
    QCOMPARE(rowValue(*rules, u"L_NAME"_s), u"κρατημένη"_s);
}

void TestOneAutoDocRules::storedDocumentAsksFirst()
{
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"1"_s, u"STR"_s, u"FILE"_s, u"YP_ARC1"_s, {}, {}, u"δια χειρός"_s)});
    // Tells the rules that the document is already stored, which is what makes the calculation ask
    // before it overwrites values.
    rules->OpenMode = TOneAutoDocRules::OpenStored;
    // Answers count the buttons from 1: 2 is No and leaves the typed value, 1 is Yes and replaces
    // it.
    m_messages->queueAnswer(2);
    rules->CalcValuesLExecute();
    QCOMPARE(m_messages->last().kind, int(mkQuestion));
    QCOMPARE(m_messages->last().buttons, QStringList({u"&Ναί"_s, u"^Όχ&ι"_s}));
    QVERIFY(m_messages->last().text.startsWith(u"Ζητήσατε να <b>επαναϋπολογισθούν</b> οι τιμές"_s));
    QCOMPARE(rowValue(*rules, u"FILE"_s), u"δια χειρός"_s);
    m_messages->queueAnswer(1);
    rules->CalcValuesLExecute();
    QCOMPARE(rowValue(*rules, u"FILE"_s), RulesTwoOpponentsCase);
}

void TestOneAutoDocRules::scriptThatDoesNotCompileKeepsTheValue()
{
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"1"_s, u"STR"_s, u"FILE"_s, u"^YP_ARC1"_s, {}, u"begin Set_Value('FILE', ; end."_s)});
    rules->CalcValuesLExecute();
    // The column was read before the script was compiled, so the row holds the file number
    // although the script failed.
    QCOMPARE(rowValue(*rules, u"FILE"_s), RulesTwoOpponentsCase);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Σφάλμα στο Script:<br>"_s));
}

// The missing key's box, "0" to the script; the typed values of the others
// and the cells a script writes.
void TestOneAutoDocRules::unknownVariableInAScript()
{
    // The statements run in order, which fixes the first result: AMOUNT is still 1.5 when it is
    // doubled, and the unknown NOSUCH reads as 0, giving 0|3. After that AMOUNT becomes 12.25.
    // COUNT starts empty, reads as 0 and becomes 1.
    const QString script = u"begin«L@F»"
                           "  Set_Value('RESULT', Get_Value('NOSUCH') + '|' + FloatToStr(Get_Value('AMOUNT') * 2));«L@F»"
                           "  Set_Value('AMOUNT', 12.25);«L@F»"
                           "  Set_Value('WHEN', EncodeDate(2026, 3, 4));«L@F»"
                           "  Set_Value('COUNT', Get_Value('COUNT') + 1);«L@F»"
                           "  Set_Value('GENITIVE', Get_FName_Gen('Ελένη', 1));«L@F»"
                           "  Set_Value('NOWHERE', 1);«L@F»"
                           "end."_s;
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"0"_s, u"STR"_s, u"RESULT"_s, u"^YP_ARC1"_s, {}, script),
                           paramRow(u"0"_s, u"FLOAT"_s, u"AMOUNT"_s, {}, {}, {}, u"1_5"_s),
                           paramRow(u"0"_s, u"DATE"_s, u"WHEN"_s), paramRow(u"0"_s, u"INT"_s, u"COUNT"_s),
                           paramRow(u"0"_s, u"STR"_s, u"GENITIVE"_s)});
    QList<std::pair<int, int>> cells;
    rules->OnValueCell = [&cells](int row, const QVariant &, int format) { cells.append({row, format}); };
    // Runs the script of row 0 alone, without the calculation, so the column named in its source
    // is not read and the other rows keep their given values until the script writes them.
    rules->Call_FS_RowCode(0);
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->messages()[0].text, u"Δεν βρέθηκε η μεταβλητή NOSUCH!"_s);
    QCOMPARE(m_messages->messages()[0].escButton, 0);
    QCOMPARE(m_messages->messages()[0].kind, int(mkStop));
    QCOMPARE(m_messages->messages()[1].text, u"Δεν βρέθηκε η μεταβλητή NOWHERE!"_s);
    QCOMPARE(rowValue(*rules, u"RESULT"_s), u"0|3"_s);
    QCOMPARE(rowValue(*rules, u"AMOUNT"_s), u"12_25"_s);
    QCOMPARE(rowValue(*rules, u"WHEN"_s), u"2026.03.04"_s);
    QCOMPARE(rowValue(*rules, u"COUNT"_s), u"1"_s);
    QCOMPARE(rowValue(*rules, u"GENITIVE"_s), u"Ελένης"_s);
    // One entry for each successful write, in the order of the script, with the row and the cell's
    // format. NOWHERE has no row and so adds a message but no cell.
    const QList<std::pair<int, int>> expected{{0, 0}, {1, TOneAutoDocRules::NumberCellFormat},
                                              {2, TOneAutoDocRules::DateCellFormat}, {3, 0}, {4, 0}};
    QCOMPARE(cells, expected);
}

void TestOneAutoDocRules::genderSets_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("expected");
    // The article is recognised without its surrounding spaces and in Latin as well as Greek
    // letters, so " o " counts as masculine and gives the ending ος.
    QTest::newRow("small Latin o") << u"O_H1"_s << u" o "_s << u"OS_A1"_s << u"ος"_s;
    QTest::newRow("Greek omicron") << u"O_H1"_s << u"Ο"_s << u"O_H1_CAP"_s << u"Ο"_s;
    // Anything not recognised as the masculine article falls to the feminine side here, the empty
    // value included.
    QTest::newRow("empty is feminine") << u"O_H1"_s << QString() << u"PARISTAMENOS_H1_GEN"_s << u"παρισταμένης"_s;
    QTest::newRow("η") << u"O_H1"_s << u"η"_s << u"HS_IS1"_s << u"ις"_s;
    QTest::newRow("second person") << u"O_H2"_s << u"ο"_s << u"YPOXREOS_H2"_s << u"υπόχρεος"_s;
    QTest::newRow("second person has no capital") << u"O_H2"_s << u"ο"_s << u"O_H2_CAP"_s << u"<none>"_s;
    QTest::newRow("lawyer") << u"LAWYER_O_H"_s << u"η"_s << u"LAWYER_PLHREXOYSIOS_A_AIT"_s << u"πληρεξουσίαν"_s;
    QTest::newRow("lawyer's capitals") << u"LAWYER_O_H"_s << u"o"_s << u"LAWYER_PLHREXOYSIOS_A_CAP"_s
                                       << u"ΠΛΗΡΕΞΟΥΣΙΟΣ"_s;
    QTest::newRow("the last lawyer ending is long") << u"LAWYER_O_H"_s << u"o"_s
                                                    << u"LAWYER_PLHREXOYSIOS_A_AIT_CAP"_s << u"Ο"_s;
}

void TestOneAutoDocRules::genderSets()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, variable);
    QFETCH(QString, expected);
    // The key of the row alone decides which set of endings is made; with no calculation the given
    // value is used as it stands.
    auto rules = rulesFor(0, {paramRow(u"0"_s, u"STR"_s, key, {}, {}, {}, value)});
    QVERIFY(rules->Prepare_DocFile());
    QCOMPARE(docVariable(*rules, variable), expected);
    // The variable with the row's own key keeps the value untrimmed, although the choice of
    // endings ignores the spaces.
    QCOMPARE(docVariable(*rules, key), value);
    QCOMPARE(sheetLineValue(*rules, variable), expected);
}

void TestOneAutoDocRules::opponentAndLawyerWordPairs()
{
    auto rules = rulesFor(0, {paramRow(u"1"_s, u"STR"_s, u"O_H1"_s, {}, {}, {}, u"ο"_s),
                              paramRow(u"2"_s, u"STR"_s, u"O_H2"_s, {}, {}, {}, u"η"_s),
                              paramRow(u"0"_s, u"STR"_s, u"LAWYER_O_H"_s, {}, {}, {}, u"η"_s)});
    // Added in the form that Load_Definition leaves behind, with the masculine word in the source
    // column and the feminine in the value column, and not as one text with a bar.
    rules->Anti_Lekts.append({u"0"_s, u"ANTI"_s, u"ΠΡΟΣΦ_?"_s, {}, {}, u"προσφεύγων"_s, u"προσφεύγουσα"_s, {}});
    rules->Lawyer_Lekts.append({u"0"_s, u"LAWYER"_s, u"DIOR_?"_s, {}, {}, u"διορισμένος"_s, u"διορισμένη"_s, {}});
    QVERIFY(rules->Prepare_DocFile());
    // The question mark is replaced by the person's number, and that person's article picks the
    // word: O_H1 is ο and gives the masculine, O_H2 is η and gives the feminine.
    QCOMPARE(docVariable(*rules, u"ΠΡΟΣΦ_1"_s), u"προσφεύγων"_s);
    QCOMPARE(docVariable(*rules, u"ΠΡΟΣΦ_2"_s), u"προσφεύγουσα"_s);
    // The lawyer's pair keeps its name as written, question mark included, since it is not
    // numbered by person.
    QCOMPARE(docVariable(*rules, u"DIOR_?"_s), u"διορισμένη"_s);
    QVERIFY(!hasDocVariable(*rules, u"ΠΡΟΣΦ_?"_s));
    // The pair is the last variable of its row, and short: no capitals.
    QVERIFY(!hasDocVariable(*rules, u"HS_IS1_CAP"_s));
    QVERIFY(!hasDocVariable(*rules, u"ΠΡΟΣΦ_1_CAP"_s));
}

// Person 2 reads the second opponent: the guarantor after the main one.
void TestOneAutoDocRules::pairsFollowEachOpponentsSex()
{
    // The main opponent is made a woman and the guarantor a man, so reading the wrong record for a
    // person would exchange the two articles and the two words.
    setOpponent(RulesMainOpponentAfm, u"SY_SEX = 2"_s, {});
    setOpponent(u"134679855"_s, u"SY_SEX = 1"_s, {});
    auto rules = rulesFor(caseId(RulesTwoOpponentsCase),
                          {paramRow(u"1"_s, u"STR"_s, u"O_H1"_s, u"#O_H_BYSEX"_s),
                           paramRow(u"2"_s, u"STR"_s, u"O_H2"_s, u"#O_H_BYSEX"_s),
                           paramRow(u"3"_s, u"STR"_s, u"THIRD"_s, u"#O_H_BYSEX"_s, {}, {}, u"κανείς"_s)});
    rules->Anti_Lekts.append({u"0"_s, u"ANTI"_s, u"ΠΡΟΣΦ_?"_s, {}, {}, u"προσφεύγων"_s, u"προσφεύγουσα"_s, {}});
    rules->CalcValuesLExecute();
    QCOMPARE(rules->Anti1Q->recordCount(), 1);
    QCOMPARE(rules->Anti2Q->recordCount(), 1);
    QCOMPARE(rules->Anti2Q->fieldByName(u"CRY_MAIN"_s).asString(), u"-"_s);
    QCOMPARE(rowValue(*rules, u"O_H1"_s), u"η"_s);
    QCOMPARE(rowValue(*rules, u"O_H2"_s), u"ο"_s);
    // The case has no third opponent. The sex then reads as 0 and gives ο, replacing the earlier
    // value.
    QCOMPARE(rowValue(*rules, u"THIRD"_s), u"ο"_s);
    // Comes after the calculation because the word pairs follow the articles that it put into O_H1
    // and O_H2.
    QVERIFY(rules->Prepare_DocFile());
    QCOMPARE(docVariable(*rules, u"ΠΡΟΣΦ_1"_s), u"προσφεύγουσα"_s);
    QCOMPARE(docVariable(*rules, u"ΠΡΟΣΦ_2"_s), u"προσφεύγων"_s);
}

void TestOneAutoDocRules::capitalsOfLongKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("capitals");
    // A text key longer than ten characters gets a second variable with _CAP at its end.
    // ANTI_NAME_1 has eleven characters and gets one, ANTI_NAME1 has ten and does not. The
    // capitals are written without accents.
    QTest::newRow("eleven characters") << u"STR"_s << u"ANTI_NAME_1"_s << u"ΓΙΩΡΓΟΥ ΠΑΠΑΔΟΠΟΥΛΟΥ"_s;
    QTest::newRow("a big text") << u"STRBIG"_s << u"ANTI_NAME_12"_s << u"ΓΙΩΡΓΟΥ ΠΑΠΑΔΟΠΟΥΛΟΥ"_s;
    QTest::newRow("ten characters") << u"STR"_s << u"ANTI_NAME1"_s << u"<none>"_s;
    QTest::newRow("not a text") << u"INT"_s << u"ANTI_NAME_1"_s << u"<none>"_s;
}

void TestOneAutoDocRules::capitalsOfLongKeys()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, capitals);
    // A whole number needs a value that converts; with the name in it the row would fail, and the
    // missing capitals would prove nothing.
    auto rules = rulesFor(0, {paramRow(u"1"_s, kind, key, {}, {}, {}, kind == u"INT"_s ? u"7"_s : u"Γιώργου Παπαδοπούλου"_s)});
    QVERIFY(rules->Prepare_DocFile());
    QCOMPARE(docVariable(*rules, key + u"_CAP"_s), capitals);
}

void TestOneAutoDocRules::amountAndCountInWords()
{
    auto rules = rulesFor(0, {paramRow(u"0"_s, u"FLOAT"_s, u"POSO"_s, {}, {}, {}, u"1234_5"_s),
                              paramRow(u"0"_s, u"INT"_s, u"DOSEIS"_s, {}, {}, {}, u"3"_s),
                              paramRow(u"0"_s, u"INT"_s, u"EMPTY"_s),
                              paramRow(u"0"_s, u"DATE"_s, u"WHEN"_s, {}, {}, {}, u"2026.03.04"_s)});
    QVERIFY(rules->Prepare_DocFile());
    // The template's variable has two decimals and no thousands mark, while the line on the sheet
    // shows the grouped number and a note that the document decides the format.
    QCOMPARE(docVariable(*rules, u"POSO"_s), u"1234,50"_s);
    QCOMPARE(sheetLineValue(*rules, u"POSO"_s), u"1.234,50  (H μορφοποίηση του εξαρτάται από το Έγγραφο)"_s);
    QVERIFY(docVariable(*rules, u"POSO_VERBAL_EURO"_s).startsWith(u"χίλια διακόσια τριάντα τέσσερα"_s));
    QVERIFY(docVariable(*rules, u"POSO_VERBAL_EURO_GEN"_s).startsWith(u"χιλίων διακοσίων τριάντα τεσσάρων"_s));
    QVERIFY(docVariable(*rules, u"POSO_VERBAL_EURO_AIT"_s).startsWith(u"χίλια διακόσια τριάντα τέσσερα"_s));
    QCOMPARE(docVariable(*rules, u"DOSEIS"_s), u"3"_s);
    QCOMPARE(sheetLineValue(*rules, u"DOSEIS"_s), u"3  (H μορφοποίηση του εξαρτάται από το Έγγραφο)"_s);
    QCOMPARE(docVariable(*rules, u"DOSEIS_VERBAL_FEM_GEN"_s), u"τριών"_s);
    QCOMPARE(docVariable(*rules, u"DOSEIS_VERBAL_FEM_"_s), u"τρεις"_s);
    QCOMPARE(docVariable(*rules, u"DOSEIS_VERBAL_NETRAL_"_s), u"τρία"_s);
    QCOMPARE(sheetLineValue(*rules, u"DOSEIS_VERBAL_MASC_AIT"_s), u"τρεις"_s);
    // An empty whole number becomes 0 and still gets its variables in words.
    QCOMPARE(docVariable(*rules, u"EMPTY"_s), u"0"_s);
    QCOMPARE(rules->TheDoc.OxalVarByName(u"WHEN"_s).AsDate(), QDate(2026, 3, 4));
    QVERIFY(sheetLineValue(*rules, u"WHEN"_s).endsWith(u"  (H μορφοποίηση του εξαρτάται από το Έγγραφο)"_s));
    // One line and three amounts in words for POSO, one line and nine forms in words for each of
    // DOSEIS and EMPTY (three genders in three cases), and one line for the date: 25 in all.
    QCOMPARE(rules->X2.size(), 1 + 3 + 1 + 9 + 1 + 9 + 1);
}

void TestOneAutoDocRules::failingRowLeavesTheOthers()
{
    auto rules = rulesFor(0, {paramRow(u"0"_s, u"FLOAT"_s, u"BROKEN"_s, {}, {}, {}, u"δώδεκα"_s),
                              paramRow(u"0"_s, u"STR"_s, u"AFTER"_s, {}, {}, {}, u"μετά"_s)});
    // The preparation succeeds although a row fails to convert; the failure shows as a message,
    // and the row after it still gets its variable.
    QVERIFY(rules->Prepare_DocFile());
    QCOMPARE(m_messages->count(), 1);
    QVERIFY2(m_messages->last().text.startsWith(
                 u"Σφάλμα στον υπολογισμό των μεταβλητών του Εγγράφου <br>(BROKEN: Περιγραφή BROKEN)<br>("_s),
             qPrintable(m_messages->last().text));
    QCOMPARE(docVariable(*rules, u"AFTER"_s), u"μετά"_s);
    // A second run starts from no variables.
    QVERIFY(rules->Prepare_DocFile());
    // AFTER is the one variable: BROKEN leaves none, and AFTER is too short for capitals. A list
    // that was not emptied between the runs would hold more.
    QCOMPARE(rules->TheDoc.VarList().count(), 1);
}

void TestOneAutoDocRules::pictureFormat()
{
    TEkImageFormat picture(400, 300);
    // One number carries both sides in millimetres, the width in thousands and the height in the
    // rest: 120080 is 120 by 80. Fixed sides switch the proportional scaling off; 0 leaves the
    // picture's format as it was.
    TOneAutoDocRules::TheDocImageFormat(120080, picture);
    QCOMPARE(picture.SizeXmm(), 120.0);
    QCOMPARE(picture.SizeYmm(), 80.0);
    QVERIFY(!picture.Proportional());
    TEkImageFormat untouched(400, 300);
    TOneAutoDocRules::TheDocImageFormat(0, untouched);
    QVERIFY(untouched.Proportional());
    QCOMPARE(untouched.SizeXmm(), TEkImageFormat(400, 300).SizeXmm());
}

// The demo's stay application through the demo case: every kind of variable.
void TestOneAutoDocRules::demoStayApplication()
{
    // A natural person of sex 2 decides several results below: the genitive Μαρίας Παπαδοπούλου,
    // the word κατοίκου, and the feminine word of the pair in KATHOY_1.
    setOpponent(RulesMainOpponentAfm, u"SY_ISFP = '+', SY_SEX = 2, SY_FNAME = ?, SY_LNAME = ?"_s,
                {u"Μαρία"_s, u"Παπαδοπούλου"_s});
    TOneAutoDocRules rules;
    rules.CaseID = caseId(RulesTwoOpponentsCase);
    rules.Load_Definition(m_office.read(u"select ADT_DEFINITION from T_AUTODOC_TYPES where ADT_ID = 3"_s)
                              ->fieldByName(u"ADT_DEFINITION"_s).asString());
    QCOMPARE(rules.Anti_Lekts.size(), 1);
    QCOMPARE(rules.Lawyer_Lekts.size(), 1);
    // Has to run before Prepare_DocFile, which builds the variables from the computed rows, and
    // before Execute, which is given the data sets of the case and its opponents.
    rules.CalcValuesLExecute();
    QVERIFY(rules.Prepare_DocFile());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(docVariable(rules, u"ANTI_NAME_GEN"_s), u"Μαρίας Παπαδοπούλου"_s);
    QCOMPARE(docVariable(rules, u"ANTI_KATOIKOY"_s), u"κατοίκου"_s);
    QCOMPARE(docVariable(rules, u"OS_H1_T"_s), u"ή"_s);
    QCOMPARE(docVariable(rules, u"KATHOY_1"_s), u"καθ'ης"_s);
    QCOMPARE(docVariable(rules, u"FAKELOS"_s), u"Φάκ. "_s + RulesTwoOpponentsCase);
    QCOMPARE(docVariable(rules, u"POSO"_s), u"1500,50"_s);
    QVERIFY(hasDocVariable(rules, u"DOSEIS_VERBAL_FEM_GEN"_s));
    QCOMPARE(rules.TheDoc.OxalVarByName(u"HMEROMHNIA"_s).AsDate(), QDate::currentDate());
    QVERIFY(hasDocVariable(rules, u"LAWYER_DIORISMENOS"_s));

    QTemporaryDir output;
    // The template is taken from the source tree, so the environment variable must point to its
    // root when the test runs.
    rules.TheDoc.SetInFile(qEnvironmentVariable("TAVRION_SOURCE_DIR")
                           + u"/schema/demo/TemplatesRtf/Dikografa/AitisiAnastolis.rtf"_s);
    rules.TheDoc.SetOutFile(output.filePath(u"00001-ΑΝΑΣΤΟΛΗ.doc"_s));
    // The three data sets are passed beside the variables, so the template can also use their
    // columns directly.
    rules.TheDoc.Execute({rules.YpQ.get(), rules.Anti1Q.get(), rules.Anti2Q.get()});
    QVERIFY2(rules.TheDoc.ExecuteSuccessful(), qPrintable(rules.TheDoc.LastErrMsg()));
    const QString text = writtenDocumentText(rules.TheDoc.OutFile());
    QVERIFY2(text.contains(u"κατά της Μαρίας Παπαδοπούλου"_s), qPrintable(text));
    // The variable POSO was 1500,50; the thousands point appears here because the document formats
    // the amount itself.
    QVERIFY2(text.contains(u"για ποσό 1.500,50 €"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Αριθμός φακέλου: Φάκ. "_s + RulesTwoOpponentsCase), qPrintable(text));
    // A word processor reads the same.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        return;
    QString error;
    // simplified turns line breaks and runs of spaces into single spaces, so a phrase broken by
    // the page layout is still found. A result that begins with < is taken as a failure, and the
    // reason is in error.
    const QString printed = printedTextOf(rules.TheDoc.OutFile(), &error).simplified();
    QVERIFY2(!printed.startsWith(u'<'), qPrintable(error));
    for (const QString &value : {u"κατά της Μαρίας Παπαδοπούλου"_s, u"για ποσό 1.500,50 €"_s,
                                 u"Αριθμός φακέλου: Φάκ. "_s + RulesTwoOpponentsCase})
        QVERIFY2(printed.contains(value), qPrintable(value + u'\n' + printed));
}

QTEST_MAIN(TestOneAutoDocRules)
#include "tst_OneAutoDocRules.moc"
