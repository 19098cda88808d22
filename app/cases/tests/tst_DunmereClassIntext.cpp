// The Dunmere bank's tagged-text blocks: the stored text of each block, the
// values read back from it and from the bank's data, the checks, and the
// class as scripts use it.

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_Types.h>
#include <Vell_DunmereClassIntext.h>
#include <Vell_DunmereScriptClass.h>
#include <Vell_ProductScriptModule.h>

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QVariantMap>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace dunmereTest {

using TBlock = TDunmereClassIntext;

// One column of a row of the bank's data; an invalid value leaves it null.
struct BankCell
{
    // Column name as the readers ask for it, such as PRO_9 or EXO_16. bankData() looks the field
    // up again by this name when it fills the row, so a name may occur only once in a BankRow.
    QString name;
    // Also decides the width given to the field: bankData() declares a WideString column with 80
    // and the other types with 0.
    TOxalFieldType type;
    QVariant value;
};
using BankRow = QList<BankCell>;

// Walks the property table and compares names exactly, so the spelling has to match the table, odd
// cases such as barosType and BARHDescr included. An unknown name ends the whole program through
// qFatal(): a typing error in a data row cannot pass as a value that was simply never set. The
// returned reference points into the table, which therefore has to outlive the call.
const TBlock::Property &propertyNamed(const QString &name)
{
    for (const TBlock::Property &property : TBlock::Properties())
        if (QLatin1String(property.name) == name)
            return property;
    qFatal("no property %s", qPrintable(name));
}

// Sets the kind first and then each value through the property table, the way the script tests
// reach them too, instead of naming members. The map is walked in key order, not in the order a
// test wrote it, so no value may depend on another being set before it. An entry named RecType
// would replace the kind given as the first argument.
TBlock blockWith(int recType, const QVariantMap &values)
{
    TBlock block;
    block.RecType = recType;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        block.setValue(propertyNamed(it.key()).member, it.value());
    return block;
}

// The block's values that are not empty, the texts left out.
QVariantMap filledValues(const TBlock &block)
{
    // RecType stands in this list although it is a number, because the tests compare the kind on
    // its own. ActionID and DoneDate are not in it, so a leftover in either shows up as an extra
    // entry in the comparison.
    static const QStringList texts = {u"ClassText"_s, u"RestText"_s, u"AllText"_s, u"NotOkReason"_s, u"RecType"_s};
    QVariantMap values;
    for (const TBlock::Property &property : TBlock::Properties()) {
        const QString name = QLatin1String(property.name);
        const QVariant value = block.value(property.member);
        // Dates are tested as numbers as well, 0 being no date. A zero cannot be told from a value
        // never set, so the maps compared with this result must not contain zeros or empty texts:
        // an expected entry of 0 would never be matched.
        const bool empty = property.type == TBlock::Property::Text ? value.toString().isEmpty() : value.toDouble() == 0;
        if (!empty && !texts.contains(name))
            values.insert(name, value);
    }
    return values;
}

// Builds the expected text by hand, without help from the block's own encoder. The two-argument
// arg() fills both places in one pass, so a percent sign followed by a digit inside the value is
// left alone. For example el("DEP", "17") gives <DEP>17</DEP>.
QString el(const QString &tag, const QString &value)
{
    return u"<%1>%2</%1>"_s.arg(tag, value);
}

// Elements in a stored text are parted by a single carriage return, with no line feed. The
// round-trip test relies on this when it gets the one-line form by removing this one character.
const QString CR = u"\r"_s;

TDateTime day(int year, int month, int dayOfMonth)
{
    return Oxal_EncodeDate(year, month, dayOfMonth);
}

// Compiles the declarations and main block of a script that sees the
// product's module; false with the error logged when it fails.
bool prepare(TOxalScript &script, const QString &source)
{
    // The module has to be added before compile(), since the sources declare variables of type
    // TDunmereClassIntext. The && keeps a source that did not compile from being run. After
    // success the script's variables stay readable and its procedures callable, which the tests
    // use to look at results between two calls.
    script.addModule(TFunctions());
    script.setSource(source);
    if (script.compile() && script.execute())
        return true;
    qWarning("%s", qPrintable(script.error().text()));
    return false;
}

TDunmereScriptObject *scriptObject(const TOxalScript &script, const QString &variable)
{
    // A script variable holds a guard and not the object itself. The static_cast is unchecked, so
    // the variable asked for must be one that holds a script object. The qobject_cast then gives
    // null for a target of another class. The pointer is only borrowed: the object goes when the
    // script frees it or is itself destroyed.
    auto *guard = static_cast<TOxalScriptGuard *>(script.variable(variable).objectPointer());
    return guard ? qobject_cast<TDunmereScriptObject *>(guard->target()) : nullptr;
}

std::unique_ptr<TOxalDataSet> bankData(const BankRow &row)
{
    // All columns are declared before open(), then one row is appended, filled and posted. A cell
    // with an invalid value is skipped on purpose: its column exists but stays null, which the
    // readers must treat differently from a column that is not there at all. The caller owns the
    // data set and has to keep it alive while a block reads from it.
    auto data = std::make_unique<TOxalDataSet>();
    for (const BankCell &cell : row)
        data->addField(cell.name, cell.type, cell.type == TOxalFieldType::WideString ? 80 : 0);
    data->open();
    data->append();
    for (const BankCell &cell : row)
        if (cell.value.isValid())
            data->fieldByName(cell.name).setValue(cell.value);
    data->post();
    return data;
}

// Picks the reader by number and pays no heed to the block's own RecType, so a test can hand over
// a block of another kind. A number without a case leaves the block as it was, and the check of
// RecType after the call then fails.
void readBlock(TBlock &block, int reader, const TOxalDataSet &data)
{
    switch (reader) {
    case TBlock::CACT: block.CACT_Read_From_CustDataset(data); break;
    case TBlock::PRO: block.PRO_Read_From_CustDataset(data); break;
    case TBlock::EXO: block.EXO_Read_From_CustDataset(data); break;
    case TBlock::EPI: block.EPI_Read_From_CustDataset(data); break;
    case TBlock::KTSX: block.KTSX_Read_From_CustDataset(data); break;
    case TBlock::AMN: block.AMN_Read_From_CustDataset(data); break;
    }
}

} // namespace dunmereTest

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed here and opened again below. It must also come before the first use of BankRow as a
// test column.
Q_DECLARE_METATYPE(dunmereTest::BankRow)

namespace dunmereTest {

// Qt Test runs each private slot as a test. A slot whose name ends in _data only fills the table
// for the slot of the same name, which then runs once per row with init() and cleanup() around it.
// A new test has to be declared among these slots, or it is never run.
class TestDunmereClassIntext : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void encodeContact_data();
    void encodeContact();
    void numbersAndDatesInTheWorkstationsFormat_data();
    void numbersAndDatesInTheWorkstationsFormat();
    void eachBlockReadsBackWhatItWrote_data();
    void eachBlockReadsBackWhatItWrote();
    void storedPropertySearchKeepsItsBailiff_data();
    void storedPropertySearchKeepsItsBailiff();
    void readFromTextTakesOnlyTheTextPassedIn();
    void restTextOnRequest_data();
    void restTextOnRequest();
    void integerTagWithLettersRaises();
    void isOk_data();
    void isOk();
    void readersTakeTheBanksColumns_data();
    void readersTakeTheBanksColumns();
    void missingBankColumnRaises();
    void zeroValuesKeepsTheBlockKind();
    void scriptEncodesAndReadsBack();
    void scriptReachesEveryProperty();
    void scriptChecksWithoutABankCode_data();
    void scriptChecksWithoutABankCode();
    void scriptCatchesTheConversionError();
    void scriptObjectsLeftBehindGoWithTheScript();
    void scriptObjectMisuseIsAScriptError_data();
    void scriptObjectMisuseIsAScriptError();
};

void TestDunmereClassIntext::init()
{
    // The expected texts are written with a decimal comma, 98000,00 for example, and the block
    // formats by the default locale. Setting it here keeps the results the same on a machine with
    // other settings. It is set again before each row, so a test that changes the locale does not
    // affect the next one.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
}

void TestDunmereClassIntext::cleanup()
{
    // Runs after a failed row too, so the changed default does not stay behind.
    QLocale::setDefault(QLocale::system());
}

void TestDunmereClassIntext::encodeContact_data()
{
    QTest::addColumn<TDateTime>("nextDate");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<bool>("addCrBef");
    QTest::addColumn<QString>("classText");
    const TDateTime next = day(2026, 12, 22);
    // An empty date is written as 0.0 and not 0 because the column holds floating-point values: Qt
    // Test checks the type of each cell against its column and stops on an int. The same check is
    // behind the int(...) around the block kinds in the other tables.
    QTest::newRow("both empty") << 0.0 << QString() << false << QString();
    // Comments made only of blanks count as empty: they are trimmed first, so neither an element
    // nor a line break is left.
    QTest::newRow("both empty, line break asked") << 0.0 << u"   "_s << true << QString();
    // The line break belongs between two elements. With no date before it, SXOLIA is the first
    // element and gets none, although it was asked for.
    QTest::newRow("only comments, line break asked") << 0.0 << u"Θα καλέσει ξανά"_s << true
                                                     << el(u"SXOLIA"_s, u"Θα καλέσει ξανά"_s);
    // Blanks at both ends of the comments are dropped before they are stored, and the carriage
    // return comes between the date and the comments, not at the end.
    QTest::newRow("both, line breaks") << next << u"  Θα καταβάλει την πρώτη δόση "_s << true
                                       << el(u"NEXT_DATE"_s, u"22.12.2026"_s) + CR
                                              + el(u"SXOLIA"_s, u"Θα καταβάλει την πρώτη δόση"_s);
    QTest::newRow("both, one line") << next << u"Νέα επαφή"_s << false
                                    << el(u"NEXT_DATE"_s, u"22.12.2026"_s) + el(u"SXOLIA"_s, u"Νέα επαφή"_s);
}

void TestDunmereClassIntext::encodeContact()
{
    QFETCH(TDateTime, nextDate);
    QFETCH(QString, comments);
    QFETCH(bool, addCrBef);
    QFETCH(QString, classText);
    // The kind is not set here, and the expected texts are those of a contact: a new block encodes
    // as CACT by default.
    TBlock block;
    // Old text is put in first so that the rows with nothing to encode prove something: the
    // encoder has to replace the text, even by an empty one, and not add to it.
    block.FClassText = u"παλιό κείμενο"_s;
    block.NextDate = nextDate;
    block.Sxolia = comments;
    block.EncodeTotext(addCrBef);
    QCOMPARE(block.FClassText, classText);
}

void TestDunmereClassIntext::numbersAndDatesInTheWorkstationsFormat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("classText");
    // The date is the same in both rows: only the decimal sign follows the locale. Dates keep the
    // form day.month.year with points, 30.11.2026.
    const QString date = el(u"EVAL_DATE"_s, u"30.11.2026"_s);
    // Amounts get two decimals and no sign between the thousands, so 1234.5 becomes 1234,50 here
    // and 1234.50 in the English row, never 1.234,50.
    QTest::newRow("Greek comma") << QLocale(QLocale::Greek, QLocale::Greece) << el(u"EST_VAL"_s, u"1234,50"_s) + date;
    QTest::newRow("English point") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                   << el(u"EST_VAL"_s, u"1234.50"_s) + date;
}

void TestDunmereClassIntext::numbersAndDatesInTheWorkstationsFormat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, classText);
    // Replaces the Greek default from init() and has to come before the encoding. The same locale
    // is still in force when the text is read back, so the decimal sign that was written is also
    // the one expected by the reader.
    QLocale::setDefault(locale);
    TBlock written = blockWith(TBlock::PRO, {{u"EvalVal"_s, 1234.5}, {u"EvalDate"_s, day(2026, 11, 30)}});
    written.EncodeTotext(false);
    QCOMPARE(written.FClassText, classText);
    TBlock read;
    read.RecType = TBlock::PRO;
    read.ReadFromText(written.FClassText);
    QCOMPARE(read.EvalVal, 1234.5);
    QCOMPARE(read.EvalDate, day(2026, 11, 30));
}

void TestDunmereClassIntext::eachBlockReadsBackWhatItWrote_data()
{
    QTest::addColumn<int>("recType");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("classText");
    // Names of values that the encoder writes but a read leaves empty. They are part of the
    // expected text and are taken out of the expected values.
    QTest::addColumn<QStringList>("notReadBack");
    const QString lawyer = u"Γεωργίου Ελένη"_s, bailiff = u"Παπαδόπουλος Νικόλαος"_s;
    const QString debtor = u"Αναστασίου Θεόδωρος"_s, court = u"Ειρηνοδικείο Λάρισας"_s;

    QTest::newRow("CACT") << int(TBlock::CACT)
                          << QVariantMap {{u"NextDate"_s, day(2026, 12, 22)}, {u"Sxolia"_s, u"Ζήτησε νέα επικοινωνία"_s}}
                          << el(u"NEXT_DATE"_s, u"22.12.2026"_s) + CR + el(u"SXOLIA"_s, u"Ζήτησε νέα επικοινωνία"_s)
                          << QStringList();

    // The order of this map has no meaning, as QVariantMap sorts by key: the order of the elements
    // comes from the encoder alone and is spelled out in the text below. The amounts cover whole
    // numbers, one decimal and two decimals, so 45.8 has to be filled up to 45,80 while 80000.25
    // becomes 80000,25.
    const QVariantMap property = {
        {u"PropDescr"_s, u"Διαμέρισμα 85 τ.μ., Λάρισα"_s}, {u"ProRes"_s, 1},
        {u"LandReg"_s, u"Υποθηκοφυλακείο Λάρισας"_s},       {u"DEP"_s, 17},
        {u"DEPName"_s, bailiff},                           {u"BARHDescr"_s, u"Προσημείωση υπέρ τράπεζας"_s},
        {u"Sxolia"_s, u"Ελεύθερο άλλων βαρών"_s},          {u"EvalVal"_s, 98000.0},
        {u"EggebarhVal"_s, 50000.0},                       {u"EvalDate"_s, day(2026, 11, 30)},
        {u"ByDikhg"_s, 4},                                 {u"InFavorOf"_s, 2},
        {u"barosType"_s, 3},                               {u"BarosDescr"_s, u"Προσημείωση υποθήκης"_s},
        {u"BarosDate"_s, day(2019, 5, 15)},                {u"BarosVal"_s, 80000.25},
        {u"Expense"_s, 45.8},                              {u"ProshmCode"_s, 12},
    };
    // Two tags here differ by one underscore: BY_ATTRN carries DEP, the bailiff, and BYATTRN
    // carries ByDikhg. BY_ATTRN and DEPNAME follow each other without a carriage return even when
    // line breaks are asked for, so the breaks do not simply stand after each element.
    QTest::newRow("PRO") << int(TBlock::PRO) << property
                         << el(u"PROPDESCR"_s, u"Διαμέρισμα 85 τ.μ., Λάρισα"_s) + CR + el(u"PRO_RESULT"_s, u"1"_s) + CR
                                + el(u"LANDREG"_s, u"Υποθηκοφυλακείο Λάρισας"_s) + CR + el(u"BY_ATTRN"_s, u"17"_s)
                                + el(u"DEPNAME"_s, bailiff) + CR
                                + el(u"VARHDESCR"_s, u"Προσημείωση υπέρ τράπεζας"_s) + CR
                                + el(u"SXOLIA"_s, u"Ελεύθερο άλλων βαρών"_s) + CR + el(u"EST_VAL"_s, u"98000,00"_s) + CR
                                + el(u"EGGVARH_VAL"_s, u"50000,00"_s) + CR + el(u"EVAL_DATE"_s, u"30.11.2026"_s) + CR
                                + el(u"BYATTRN"_s, u"4"_s) + CR + el(u"INFAVOR"_s, u"2"_s) + CR
                                + el(u"VAROSTYPE"_s, u"3"_s) + CR + el(u"VAROSDESCR"_s, u"Προσημείωση υποθήκης"_s) + CR
                                + el(u"VAROSDATE"_s, u"15.05.2019"_s) + CR + el(u"VAROS_VAL"_s, u"80000,25"_s) + CR
                                + el(u"EXPENSE_VAL"_s, u"45,80"_s) + CR + el(u"PROSHM_CODE"_s, u"12"_s)
                         << QStringList();

    const QVariantMap notice = {
        {u"ExoType"_s, 2},           {u"DEP"_s, 17},          {u"DEPName"_s, bailiff},
        {u"Dikhg"_s, 3},             {u"DikhgName"_s, lawyer}, {u"Receiver"_s, debtor},
        {u"ExoThrough"_s, u"Δικαστικό επιμελητή"_s},          {u"ExoFailWhy"_s, u"Απών ο παραλήπτης"_s},
        {u"EpidNum"_s, u"1452Β"_s}, {u"Sxolia"_s, u"Θυροκόλληση"_s},
        {u"Exoval"_s, 1500.0},       {u"Expense"_s, 62.0},
    };
    // The bailiff is stored under DEP here, not under BY_ATTRN as in a PRO block. The two names
    // are written right after their codes, but reading an EXO text does not fill DEPName and
    // DikhgName. The EPI row below has the same two tags and does get both names back, so the
    // difference lies in the block kind and not in the text.
    QTest::newRow("EXO") << int(TBlock::EXO) << notice
                         << el(u"EXOTYPE"_s, u"2"_s) + CR + el(u"DEP"_s, u"17"_s) + el(u"DEPNAME"_s, bailiff) + CR
                                + el(u"ATTRN"_s, u"3"_s) + el(u"ATTRNNAME"_s, lawyer) + CR + el(u"RECEIVER"_s, debtor)
                                + CR + el(u"EXOTHROUGH"_s, u"Δικαστικό επιμελητή"_s) + CR
                                + el(u"EXOFAILWHY"_s, u"Απών ο παραλήπτης"_s) + CR + el(u"EPIDNUM"_s, u"1452Β"_s) + CR
                                + el(u"SXOLIA"_s, u"Θυροκόλληση"_s) + CR + el(u"EXO_VAL"_s, u"1500,00"_s) + CR
                                + el(u"EXPENSE_VAL"_s, u"62,00"_s)
                         << QStringList {u"DEPName"_s, u"DikhgName"_s};

    const QVariantMap service = {
        {u"Dikhg"_s, 3},        {u"DikhgName"_s, lawyer},  {u"DEP"_s, 17},         {u"DEPName"_s, bailiff},
        {u"Receiver"_s, debtor}, {u"EpidNum"_s, u"881Α"_s}, {u"Dikast"_s, 8},       {u"DikastName"_s, court},
        {u"Sxolia"_s, u"Επίδοση αγωγής"_s},                {u"ByDikhg"_s, 4},      {u"EpiDPVal"_s, 35.5},
        {u"Expense"_s, 62.0},
    };
    // ByDikhg goes under BYLAWATTRN in this block, while PRO, KTSX and AMN use BYATTRN. COURT and
    // COURTNAME are parted by a line break here but joined in the AMN text, so the layout of one
    // block cannot be taken over for another.
    QTest::newRow("EPI") << int(TBlock::EPI) << service
                         << el(u"ATTRN"_s, u"3"_s) + el(u"ATTRNNAME"_s, lawyer) + CR + el(u"DEP"_s, u"17"_s)
                                + el(u"DEPNAME"_s, bailiff) + CR + el(u"RECEIVER"_s, debtor) + CR
                                + el(u"EPIDNUM"_s, u"881Α"_s) + CR + el(u"COURT"_s, u"8"_s) + CR
                                + el(u"COURTNAME"_s, court) + CR + el(u"SXOLIA"_s, u"Επίδοση αγωγής"_s) + CR
                                + el(u"BYLAWATTRN"_s, u"4"_s) + CR + el(u"EPIDP_VAL"_s, u"35,50"_s) + CR
                                + el(u"EXPENSE_VAL"_s, u"62,00"_s)
                         << QStringList();

    const QVariantMap auction = {
        {u"Ktsx_CodeRI"_s, u"RI-2231"_s}, {u"Ktsx_PropCode"_s, 9001}, {u"Ktsx_SeiraDunmere"_s, 2},
        {u"Ktsx_InFavorDunmereVal"_s, 120000.0}, {u"Dikhg"_s, 3}, {u"DikhgName"_s, lawyer},
        {u"Symb"_s, 11}, {u"SymbName"_s, u"Κωνσταντίνου Άννα"_s}, {u"KtsxPosEAP"_s, 1},
        {u"EpidNum"_s, u"3390Γ"_s}, {u"ExtDikastName"_s, u"Πρωτοδικείο Λάρισας"_s}, {u"Sxolia"_s, u"Άγονος"_s},
        {u"ByDikhg"_s, 4}, {u"KtsxPleistNum"_s, u"ΠΛ-77"_s}, {u"KtsxVal1"_s, 95000.0},
        {u"KtsxCommVal"_s, 1900.0}, {u"KtsxPleio"_s, 5}, {u"Expense"_s, 310.4},
    };
    // The lawyer and the SYMB pair are each written as code and name without a break between them.
    // The court is stored by name only, under EXTCOURTNAME, with no code beside it. KtsxVal1 is
    // the value behind KTSX_PL1_VAL.
    QTest::newRow("KTSX") << int(TBlock::KTSX) << auction
                          << el(u"CODERI"_s, u"RI-2231"_s) + CR + el(u"PROPCODE"_s, u"9001"_s) + CR
                                 + el(u"AADUNMERE"_s, u"2"_s) + CR + el(u"DUNMERE_VAL"_s, u"120000,00"_s) + CR
                                 + el(u"ATTRN"_s, u"3"_s) + el(u"ATTRNNAME"_s, lawyer) + CR + el(u"SYMB"_s, u"11"_s)
                                 + el(u"SYMBNAME"_s, u"Κωνσταντίνου Άννα"_s) + CR + el(u"KTSX_POSEAP"_s, u"1"_s) + CR
                                 + el(u"EPIDNUM"_s, u"3390Γ"_s) + CR + el(u"EXTCOURTNAME"_s, u"Πρωτοδικείο Λάρισας"_s)
                                 + CR + el(u"SXOLIA"_s, u"Άγονος"_s) + CR + el(u"BYATTRN"_s, u"4"_s) + CR
                                 + el(u"KTSXPLEISTNUM"_s, u"ΠΛ-77"_s) + CR + el(u"KTSX_PL1_VAL"_s, u"95000,00"_s) + CR
                                 + el(u"KTSX_COMM_VAL"_s, u"1900,00"_s) + CR + el(u"KTSX_PLEIO"_s, u"5"_s) + CR
                                 + el(u"EXPENSE_VAL"_s, u"310,40"_s)
                          << QStringList();

    const QVariantMap order = {
        {u"Dikhg"_s, 3},        {u"DEP"_s, 17},           {u"DikhgName"_s, lawyer},
        {u"Receiver"_s, debtor}, {u"ExtDikhgName"_s, u"Ιωάννου Πέτρος"_s}, {u"EpidNum"_s, u"77/2026"_s},
        {u"Dikast"_s, 8},       {u"DikastName"_s, court},  {u"DEPName"_s, bailiff},
        {u"AMNVal"_s, 23450.75}, {u"Expense"_s, 62.0},     {u"ByDikhg"_s, 4},
        {u"Sxolia"_s, u"Εκδόθηκε"_s}, {u"AMNDikDate"_s, day(2027, 3, 12)},
    };
    // In this block a name does not stand next to its code: ATTRNNAME follows DEP, and DEPNAME
    // comes only after the court's name. COURT, COURTNAME and DEPNAME run on without a break.
    // Texts are compared whole, so moving an element or a line break in the encoder fails this row
    // even if the values would still read back.
    QTest::newRow("AMN") << int(TBlock::AMN) << order
                         << el(u"ATTRN"_s, u"3"_s) + CR + el(u"DEP"_s, u"17"_s) + el(u"ATTRNNAME"_s, lawyer) + CR
                                + el(u"RECEIVER"_s, debtor) + CR + el(u"EXTATTRNNAME"_s, u"Ιωάννου Πέτρος"_s) + CR
                                + el(u"EPIDNUM"_s, u"77/2026"_s) + CR + el(u"COURT"_s, u"8"_s)
                                + el(u"COURTNAME"_s, court) + el(u"DEPNAME"_s, bailiff) + CR
                                + el(u"AMN_VAL"_s, u"23450,75"_s) + CR + el(u"EXPENSE_VAL"_s, u"62,00"_s) + CR
                                + el(u"BYATTRN"_s, u"4"_s) + CR + el(u"SXOLIA"_s, u"Εκδόθηκε"_s) + CR
                                + el(u"AMNDIKDATE"_s, u"12.03.2027"_s)
                         << QStringList();
}

void TestDunmereClassIntext::eachBlockReadsBackWhatItWrote()
{
    QFETCH(int, recType);
    QFETCH(QVariantMap, values);
    QFETCH(QString, classText);
    QFETCH(QStringList, notReadBack);
    TBlock written = blockWith(recType, values);
    written.EncodeTotext(true);
    QCOMPARE(written.FClassText, classText);
    // Encoding the same block a second time must replace the text, and without line breaks it has
    // to be the same elements in the same order. Removing every carriage return gives that form
    // only because none of the values contains one.
    written.EncodeTotext(false);
    QCOMPARE(written.FClassText, QString(classText).remove(u'\r'));

    TBlock read;
    // The stored text does not say which kind it belongs to, so the kind has to be set before
    // reading. With the wrong one, BYATTRN or DEP would be looked for under another block's rules.
    read.RecType = recType;
    read.ReadFromText(classText);
    for (const QString &name : notReadBack)
        values.remove(name);
    // Whole maps are compared, so a value that turns up without having been written fails the test
    // just as a lost one does.
    QCOMPARE(filledValues(read), values);
    QCOMPARE(read.RecType, recType);
}

void TestDunmereClassIntext::storedPropertySearchKeepsItsBailiff_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bailiff");
    // A property search can carry its bailiff under either of two tags. BY_ATTRN is the one the
    // encoder writes, DEP is used when BY_ATTRN is absent.
    QTest::newRow("under BY_ATTRN") << el(u"PRO_RESULT"_s, u"1"_s) + CR + el(u"BY_ATTRN"_s, u"17"_s) << 17;
    QTest::newRow("only under DEP") << el(u"PRO_RESULT"_s, u"1"_s) + CR + el(u"DEP"_s, u"23"_s)
                                           + el(u"DEPNAME"_s, u"Παπαδόπουλος Νικόλαος"_s)
                                    << 23;
    // Here "before" means precedence and not position: in the text DEP with 23 comes first, and
    // still 17 from BY_ATTRN has to win. Taking whichever tag is found first would give 23.
    QTest::newRow("BY_ATTRN before DEP") << el(u"DEP"_s, u"23"_s) + el(u"BY_ATTRN"_s, u"17"_s) << 17;
    // BYATTRN must not be taken for BY_ATTRN. With neither bailiff tag in the text, DEP stays 0
    // and the 4 is not used for it.
    QTest::newRow("the lawyer's tag is not the bailiff's") << el(u"BYATTRN"_s, u"4"_s) << 0;
}

void TestDunmereClassIntext::storedPropertySearchKeepsItsBailiff()
{
    QFETCH(QString, text);
    QFETCH(int, bailiff);
    TBlock block;
    block.RecType = TBlock::PRO;
    block.ReadFromText(text);
    QCOMPARE(block.DEP, bailiff);
}

void TestDunmereClassIntext::readFromTextTakesOnlyTheTextPassedIn()
{
    // Expense and ActionID are filled beforehand and do not occur in the text read below. Both
    // have to be gone afterwards: a read starts from an emptied block and does not merge into the
    // old values.
    TBlock block = blockWith(TBlock::EXO, {{u"ExoType"_s, 1}, {u"Receiver"_s, u"Παλιός παραλήπτης"_s},
                                           {u"Expense"_s, 80.0}, {u"ActionID"_s, 5512}});
    block.NotOkReason = u"| Κενός Κωδ.Δικ.Επ/τή"_s;
    block.ReadFromText(el(u"EXOTYPE"_s, u"3"_s) + CR + el(u"RECEIVER"_s, u"Αναστασίου Μαρία"_s));
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the map at its commas into several macro arguments. The reason of an earlier
    // check is cleared by the read as well, and only the kind survives.
    QCOMPARE(filledValues(block), (QVariantMap {{u"ExoType"_s, 3}, {u"Receiver"_s, u"Αναστασίου Μαρία"_s}}));
    QCOMPARE(block.NotOkReason, QString());
    QCOMPARE(block.RecType, int(TBlock::EXO));
}

void TestDunmereClassIntext::restTextOnRequest_data()
{
    QTest::addColumn<bool>("alsoRestText");
    QTest::addColumn<QString>("restText");
    QTest::newRow("asked") << true << u"Επίδοση στον οφειλέτη"_s;
    QTest::newRow("not asked") << false << QString();
}

void TestDunmereClassIntext::restTextOnRequest()
{
    QFETCH(bool, alsoRestText);
    QFETCH(QString, restText);
    TBlock block;
    block.RecType = TBlock::EXO;
    // Left over from an earlier read. It has to disappear in both rows: replaced when the rest
    // text is asked for, emptied when it is not.
    block.FResttext = u"από πριν"_s;
    // The rest is what stands outside the tagged elements, without the blanks and carriage returns
    // around it. Here the words before EXOTYPE remain, and the breaks between and after the
    // elements leave nothing behind. The elements themselves are read the same way whether or not
    // the rest is wanted.
    block.ReadFromText(u"\r Επίδοση στον οφειλέτη\r"_s + el(u"EXOTYPE"_s, u"2"_s) + CR + el(u"SXOLIA"_s, u"Ναι"_s) + CR,
                       alsoRestText);
    QCOMPARE(block.FResttext, restText);
    QCOMPARE(block.ExoType, 2);
    QCOMPARE(block.Sxolia, u"Ναι"_s);
}

void TestDunmereClassIntext::integerTagWithLettersRaises()
{
    TBlock block;
    block.RecType = TBlock::KTSX;
    // Letters in an integer tag must not quietly become 0, which would look like a code that was
    // never filled in. The same failure reaches a script as EConvertError, tested further down.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, block.ReadFromText(el(u"PROPCODE"_s, u"εννιά"_s)));
}

void TestDunmereClassIntext::isOk_data()
{
    QTest::addColumn<int>("recType");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("bankCode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason");
    const QString noBailiff = u"| Κενός Κωδ.Δικ.Επ/τή"_s;
    // With the lawyer filled in, an AMN block has only the bailiff left to complain about, so
    // these rows show the effect of the bank code alone.
    const QVariantMap lawyerOnly = {{u"Dikhg"_s, 3}};
    // 999500200 makes an AMN block without a bailiff fail below, but a contact passes with it. The
    // code matters only together with the kind of block.
    QTest::newRow("CACT empty") << int(TBlock::CACT) << QVariantMap() << u"999500200"_s << true << QString();
    QTest::newRow("PRO without result") << int(TBlock::PRO) << QVariantMap {{u"PropDescr"_s, u"Οικόπεδο"_s}}
                                        << QString() << false << u"| Κενό Αποτέλεσμα"_s;
    // The description is required when ProRes is 1. With 2 the block passes without one, and with
    // no result at all only the missing result is reported, not the description.
    QTest::newRow("PRO found without description") << int(TBlock::PRO) << QVariantMap {{u"ProRes"_s, 1}} << QString()
                                                   << false << u"| Κενή Περιγρ.Ακινήτου"_s;
    QTest::newRow("PRO found with description")
        << int(TBlock::PRO) << QVariantMap {{u"ProRes"_s, 1}, {u"PropDescr"_s, u"Οικόπεδο"_s}} << QString() << true
        << QString();
    QTest::newRow("PRO nothing found") << int(TBlock::PRO) << QVariantMap {{u"ProRes"_s, 2}} << QString() << true
                                       << QString();
    QTest::newRow("EXO empty") << int(TBlock::EXO) << QVariantMap() << u"999200130"_s << true << QString();
    QTest::newRow("EPI without bailiff, code that needs one") << int(TBlock::EPI) << lawyerOnly << u"999200210"_s
                                                              << false << noBailiff;
    QTest::newRow("EPI without bailiff, other code") << int(TBlock::EPI) << lawyerOnly << u"999200131"_s << true
                                                     << QString();
    QTest::newRow("EPI with bailiff") << int(TBlock::EPI) << QVariantMap {{u"DEP"_s, 17}} << u"999200130"_s << true
                                      << QString();
    // Reasons are not cut short at the first one: each missing value adds its own text, starting
    // with a bar and a blank, in a fixed order. An empty auction block gives five, and the next
    // row fills exactly those five values and passes.
    QTest::newRow("KTSX empty") << int(TBlock::KTSX) << QVariantMap() << QString() << false
                                << u"| Κενός Κωδικός RI Ακινήτου| Κενός Κωδικός Ακινήτου| Κενή Σειρά Προσ.υπέρ Dunmere"
                                   "| Κενό Ποσό Εγγρ.Προσημ.υπέρ Dunmere| Κενή Τιμή Α Προσφοράς/Ποσό Πλειοδοσίας"_s;
    QTest::newRow("KTSX complete")
        << int(TBlock::KTSX)
        << QVariantMap {{u"Ktsx_CodeRI"_s, u"RI-2231"_s}, {u"Ktsx_PropCode"_s, 9001}, {u"Ktsx_SeiraDunmere"_s, 2},
                        {u"Ktsx_InFavorDunmereVal"_s, 120000.0}, {u"KtsxVal1"_s, 95000.0}}
        << QString() << true << QString();
    QTest::newRow("KTSX without first offer")
        << int(TBlock::KTSX)
        << QVariantMap {{u"Ktsx_CodeRI"_s, u"RI-2231"_s}, {u"Ktsx_PropCode"_s, 9001}, {u"Ktsx_SeiraDunmere"_s, 2},
                        {u"Ktsx_InFavorDunmereVal"_s, 120000.0}}
        << QString() << false << u"| Κενή Τιμή Α Προσφοράς/Ποσό Πλειοδοσίας"_s;
    QTest::newRow("AMN without bailiff, other code") << int(TBlock::AMN) << lawyerOnly << u"999500201"_s << true
                                                     << QString();
    QTest::newRow("AMN without bailiff, code that needs one") << int(TBlock::AMN) << lawyerOnly << u"999500200"_s
                                                              << false << noBailiff;
    QTest::newRow("AMN without bailiff, last code of the list") << int(TBlock::AMN) << lawyerOnly << u"999500980"_s
                                                                << false << noBailiff;
    // Both checks fail and both reasons are kept, the lawyer's before the bailiff's. The following
    // row has no bank code, so only the lawyer is asked for.
    QTest::newRow("AMN empty, code that needs a bailiff") << int(TBlock::AMN) << QVariantMap() << u"999500515"_s
                                                          << false << u"| Κενός Κωδ.Δικηγόρου"_s + noBailiff;
    QTest::newRow("AMN empty, no code") << int(TBlock::AMN) << QVariantMap() << QString() << false
                                        << u"| Κενός Κωδ.Δικηγόρου"_s;
    // The known kinds end with AMN at 5. A number outside them is refused without a reason, so a
    // caller cannot expect NotOkReason to be filled whenever IsOk() gives false.
    QTest::newRow("kind past the last block") << 6 << QVariantMap() << QString() << false << QString();
    QTest::newRow("negative kind") << -1 << QVariantMap() << QString() << false << QString();
}

void TestDunmereClassIntext::isOk()
{
    QFETCH(int, recType);
    QFETCH(QVariantMap, values);
    QFETCH(QString, bankCode);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    TBlock block = blockWith(recType, values);
    // A reason from an earlier check, which must neither stay when the block passes nor be put
    // before the new reasons when it fails.
    block.NotOkReason = u"| παλιός λόγος"_s;
    QCOMPARE(block.IsOk(bankCode), ok);
    QCOMPARE(block.NotOkReason, reason);
    // A second check starts afresh.
    QCOMPARE(block.IsOk(bankCode), ok);
    QCOMPARE(block.NotOkReason, reason);
}

void TestDunmereClassIntext::readersTakeTheBanksColumns_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<BankRow>("row");
    QTest::addColumn<QVariantMap>("values");
    using FT = TOxalFieldType;
    // Midnight, so that the column's date and time compare equal to the whole day built by day()
    // in the AMN row.
    const QDateTime evaluated(QDate(2026, 11, 30), QTime(0, 0));

    // The CACT reader only sets the kind. The PRO_9 column is there to show that it takes nothing
    // from another block's columns.
    QTest::newRow("CACT reads nothing") << int(TBlock::CACT) << BankRow {{u"PRO_9"_s, FT::Integer, 1}} << QVariantMap();
    // PRO_15 and PRO_21 are null, and the dates they would fill stay 0 and so do not appear among
    // the expected values. The columns still have to be in the row: a null date is accepted, but a
    // column that is not there raises.
    QTest::newRow("PRO, null dates") << int(TBlock::PRO)
                                     << BankRow {{u"PRO_6"_s, FT::WideString, u"Υποθηκοφυλακείο Λάρισας"_s},
                                                 {u"PRO_8"_s, FT::Integer, 17},
                                                 {u"PRO_9"_s, FT::Integer, 1},
                                                 {u"PRO_10"_s, FT::WideString, u"Διαμέρισμα"_s},
                                                 {u"PRO_11"_s, FT::WideString, u"Προσημείωση"_s},
                                                 {u"PRO_12"_s, FT::Memo, u"Σχόλιο"_s},
                                                 {u"PRO_13"_s, FT::Float, 98000.5},
                                                 {u"PRO_14"_s, FT::Float, 50000.0},
                                                 {u"PRO_15"_s, FT::DateTime, QVariant()},
                                                 {u"PRO_16"_s, FT::Integer, 4},
                                                 {u"PRO_18"_s, FT::Integer, 2},
                                                 {u"PRO_19"_s, FT::Integer, 3},
                                                 {u"PRO_20"_s, FT::WideString, u"Υποθήκη"_s},
                                                 {u"PRO_21"_s, FT::DateTime, QVariant()},
                                                 {u"PRO_22"_s, FT::Float, 80000.25}}
                                     << QVariantMap {{u"LandReg"_s, u"Υποθηκοφυλακείο Λάρισας"_s}, {u"DEP"_s, 17},
                                                     {u"ProRes"_s, 1}, {u"PropDescr"_s, u"Διαμέρισμα"_s},
                                                     {u"BARHDescr"_s, u"Προσημείωση"_s}, {u"Sxolia"_s, u"Σχόλιο"_s},
                                                     {u"EvalVal"_s, 98000.5}, {u"EggebarhVal"_s, 50000.0},
                                                     {u"ByDikhg"_s, 4}, {u"InFavorOf"_s, 2}, {u"barosType"_s, 3},
                                                     {u"BarosDescr"_s, u"Υποθήκη"_s}, {u"BarosVal"_s, 80000.25}};
    // The bank's row gives codes for lawyer and bailiff but no names, so DikhgName and DEPName are
    // not expected here, unlike in the stored text. Expense keeps its fraction, 62.5.
    QTest::newRow("EXO") << int(TBlock::EXO)
                         << BankRow {{u"EXO_4"_s, FT::Integer, 2},         {u"EXO_5"_s, FT::Integer, 3},
                                     {u"EXO_8"_s, FT::WideString, u"Αναστασίου"_s},
                                     {u"EXO_9"_s, FT::WideString, u"Επιμελητή"_s},
                                     {u"EXO_10"_s, FT::Integer, 17},       {u"EXO_11"_s, FT::WideString, u"Απών"_s},
                                     {u"EXO_12"_s, FT::WideString, u"1452Β"_s},
                                     {u"EXO_14"_s, FT::WideString, u"Θυροκόλληση"_s},
                                     {u"EXO_15"_s, FT::Float, 1500.0},     {u"EXO_16"_s, FT::Float, 62.5}}
                         << QVariantMap {{u"ExoType"_s, 2},       {u"Dikhg"_s, 3},
                                         {u"Receiver"_s, u"Αναστασίου"_s}, {u"ExoThrough"_s, u"Επιμελητή"_s},
                                         {u"DEP"_s, 17},          {u"ExoFailWhy"_s, u"Απών"_s},
                                         {u"EpidNum"_s, u"1452Β"_s}, {u"Sxolia"_s, u"Θυροκόλληση"_s},
                                         {u"Exoval"_s, 1500.0},   {u"Expense"_s, 62.5}};
    QTest::newRow("EPI") << int(TBlock::EPI)
                         << BankRow {{u"EPI_6"_s, FT::Integer, 3},      {u"EPI_7"_s, FT::Integer, 17},
                                     {u"EPI_8"_s, FT::WideString, u"Αναστασίου"_s},
                                     {u"EPI_9"_s, FT::WideString, u"881Α"_s},
                                     {u"EPI_10"_s, FT::Integer, 8},     {u"EPI_12"_s, FT::WideString, u"Αγωγή"_s},
                                     {u"EPI_13"_s, FT::Integer, 4},     {u"EPI_14"_s, FT::Float, 35.5},
                                     {u"EPI_15"_s, FT::Float, 62.0}}
                         << QVariantMap {{u"Dikhg"_s, 3},         {u"DEP"_s, 17},     {u"Receiver"_s, u"Αναστασίου"_s},
                                         {u"EpidNum"_s, u"881Α"_s}, {u"Dikast"_s, 8},  {u"Sxolia"_s, u"Αγωγή"_s},
                                         {u"ByDikhg"_s, 4},       {u"EpiDPVal"_s, 35.5}, {u"Expense"_s, 62.0}};
    // This reader rounds the expense to a whole number: 310.75 in KTSX_18 arrives as 311.0, where
    // cutting off would give 310. The commission in KTSX_16 keeps its fraction, 1900.5, so the
    // rounding concerns this one column.
    QTest::newRow("KTSX, expense as a whole number")
        << int(TBlock::KTSX)
        << BankRow {{u"KTSX_6"_s, FT::Integer, 3},        {u"KTSX_7"_s, FT::Integer, 1},
                    {u"KTSX_8"_s, FT::Integer, 11},       {u"KTSX_9"_s, FT::WideString, u"3390Γ"_s},
                    {u"KTSX_11"_s, FT::WideString, u"ΠΛ-77"_s},
                    {u"KTSX_12"_s, FT::WideString, u"Πρωτοδικείο Λάρισας"_s},
                    {u"KTSX_13"_s, FT::WideString, u"Άγονος"_s}, {u"KTSX_14"_s, FT::Integer, 4},
                    {u"KTSX_15"_s, FT::Float, 95000.0},   {u"KTSX_16"_s, FT::Float, 1900.5},
                    {u"KTSX_17"_s, FT::Integer, 5},       {u"KTSX_18"_s, FT::Float, 310.75}}
        << QVariantMap {{u"Dikhg"_s, 3},          {u"KtsxPosEAP"_s, 1},         {u"Symb"_s, 11},
                        {u"EpidNum"_s, u"3390Γ"_s}, {u"KtsxPleistNum"_s, u"ΠΛ-77"_s},
                        {u"ExtDikastName"_s, u"Πρωτοδικείο Λάρισας"_s},        {u"Sxolia"_s, u"Άγονος"_s},
                        {u"ByDikhg"_s, 4},        {u"KtsxVal1"_s, 95000.0},     {u"KtsxCommVal"_s, 1900.5},
                        {u"KtsxPleio"_s, 5},      {u"Expense"_s, 311.0}};
    QTest::newRow("AMN") << int(TBlock::AMN)
                         << BankRow {{u"AMN_6"_s, FT::Integer, 3},       {u"AMN_7"_s, FT::WideString, u"Αναστασίου"_s},
                                     {u"AMN_8"_s, FT::WideString, u"Ιωάννου"_s},
                                     {u"AMN_9"_s, FT::WideString, u"77/2026"_s},
                                     {u"AMN_11"_s, FT::Integer, 8},      {u"AMN_12"_s, FT::Integer, 17},
                                     {u"AMN_13"_s, FT::Float, 23450.75}, {u"AMN_14"_s, FT::Float, 62.0},
                                     {u"AMN_15"_s, FT::Integer, 4},      {u"AMN_16"_s, FT::WideString, u"Εκδόθηκε"_s},
                                     {u"AMN_17"_s, FT::DateTime, evaluated}}
                         << QVariantMap {{u"Dikhg"_s, 3},           {u"Receiver"_s, u"Αναστασίου"_s},
                                         {u"ExtDikhgName"_s, u"Ιωάννου"_s}, {u"EpidNum"_s, u"77/2026"_s},
                                         {u"Dikast"_s, 8},          {u"DEP"_s, 17},
                                         {u"AMNVal"_s, 23450.75},   {u"Expense"_s, 62.0},
                                         {u"ByDikhg"_s, 4},         {u"Sxolia"_s, u"Εκδόθηκε"_s},
                                         {u"AMNDikDate"_s, day(2026, 11, 30)}};
}


void TestDunmereClassIntext::readersTakeTheBanksColumns()
{
    QFETCH(int, reader);
    QFETCH(BankRow, row);
    QFETCH(QVariantMap, values);
    const std::unique_ptr<TOxalDataSet> data = bankData(row);
    TBlock block;
    // The block starts with a kind other than the one read, so the check below passes only if the
    // reader sets RecType itself. CACT starts from AMN, and the other readers start from CACT.
    block.RecType = reader == TBlock::CACT ? TBlock::AMN : TBlock::CACT;
    readBlock(block, reader, *data);
    QCOMPARE(block.RecType, reader);
    QCOMPARE(filledValues(block), values);
}

void TestDunmereClassIntext::missingBankColumnRaises()
{
    // The row has the first column the EXO block uses but none of the others. The reader has to
    // raise instead of leaving the rest at zero, since a half-read block would look like one with
    // empty values.
    const std::unique_ptr<TOxalDataSet> data = bankData({{u"EXO_4"_s, TOxalFieldType::Integer, 2}});
    TBlock block;
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, block.EXO_Read_From_CustDataset(*data));
    // The date helper makes the same distinction on its own: null means no date, but a name the
    // data set does not know is an error.
    QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, TBlock::ReadDateValue(*data, u"PRO_15"_s));
}

void TestDunmereClassIntext::zeroValuesKeepsTheBlockKind()
{
    // Besides the block's own values this fills ActionID, DoneDate and the reason, and the lines
    // below fill the three texts, so that a member left out of ZeroValues() is noticed.
    TBlock block = blockWith(TBlock::KTSX, {{u"Ktsx_CodeRI"_s, u"RI-1"_s}, {u"Expense"_s, 10.0}, {u"ActionID"_s, 4},
                                            {u"DoneDate"_s, day(2026, 1, 5)}, {u"NotOkReason"_s, u"| λόγος"_s}});
    block.FClassText = u"α"_s;
    block.FResttext = u"β"_s;
    block.FAlltext = u"γ"_s;
    block.ZeroValues();
    // Goes over the whole property table, so a property added later is checked without a change
    // here, though it only proves something once it is filled above. The condition serves both
    // sorts of value: a text has to be empty, while a number or date is never an empty string and
    // has to be 0.
    for (const TBlock::Property &property : TBlock::Properties())
        if (QLatin1String(property.name) != "RecType")
            QVERIFY2(block.value(property.member).toString().isEmpty() || block.value(property.member).toDouble() == 0,
                     property.name);
    QCOMPARE(block.RecType, int(TBlock::KTSX));
}

void TestDunmereClassIntext::scriptEncodesAndReadsBack()
{
    // The main block is empty, so prepare() only sets the script up. The work sits in Make and
    // Done, which the host calls one after the other to look at the objects while they are still
    // alive. Kind 5 is AMN. A.EnCodeToText(True) asks for line breaks, and B gets its values from
    // the text alone.
    const QString source = uR"(
var A, B: TDunmereClassIntext;
    S: string; D: Integer; V: Double; Ok: Boolean;
procedure Make;
begin
  A := TDunmereClassIntext.Create;
  B := TDunmereClassIntext.Create;
  A.RecType := 5;
  A.Dikhg := 3;
  A.AMNVal := 1234.5;
  A.EnCodeToText(True);
  S := A.ClassText;
  B.RecType := 5;
  B.ReadFromText(S);
  D := B.Dikhg;
  V := B.AMNVal;
  Ok := B.IsOk;
end;
procedure Done;
begin
  A.Free;
  B.Free;
end;
begin
end.)"_s;
    TOxalScript script;
    QVERIFY(prepare(script, source));
    script.call(u"Make"_s);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error().text()));
    QCOMPARE(script.variable(u"S"_s).toString(), el(u"ATTRN"_s, u"3"_s) + CR + el(u"AMN_VAL"_s, u"1234,50"_s));
    QCOMPARE(script.variable(u"D"_s).toInteger(), 3);
    QCOMPARE(script.variable(u"V"_s).toDouble(), 1234.5);
    // B has a lawyer but no bailiff. It passes because IsOk is called without a bank code, and
    // without one the bailiff is not required.
    QCOMPARE(script.variable(u"Ok"_s).toBoolean(), true);

    // QPointer turns null by itself when its object is destroyed. The pointers have to be taken
    // before Done runs, and they then show that Free in the script destroys the host's object at
    // once and not only when the script ends.
    QPointer<TDunmereScriptObject> first = scriptObject(script, u"A"_s), second = scriptObject(script, u"B"_s);
    QVERIFY(first && second);
    script.call(u"Done"_s);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error().text()));
    QVERIFY(!first);
    QVERIFY(!second);
}

// Every value goes in through its setter and out through its getter: the
// script copies one object into another and the host compares.
void TestDunmereClassIntext::scriptReachesEveryProperty()
{
    QString body;
    TBlock expected;
    int n = 0;
    for (const TBlock::Property &property : TBlock::Properties()) {
        // The running number gives neighbouring properties different values, so a setter or getter
        // wired to the wrong member is noticed.
        ++n;
        const QString name = QLatin1String(property.name);
        QVariant value;
        QString literal;
        // Each case sets the value for the host and the same value as script source. A property
        // type without a case would leave the literal empty, and the script would then not
        // compile.
        switch (property.type) {
        case TBlock::Property::Integer: value = n; literal = QString::number(n); break;
        // A quarter is exact in binary, and numbers such as 7.25 fit in the six digits
        // QString::number() writes by default, so the literal and the value compare equal.
        case TBlock::Property::Float: value = n + 0.25; literal = QString::number(n + 0.25); break;
        // n % 28 + 1 stays within 1 to 28 and is a valid day of January for each n: 27 gives 28,
        // and 28 starts again at 1. The date goes into the script as its plain number.
        case TBlock::Property::DateTime: value = day(2026, 1, n % 28 + 1); literal = QString::number(value.toDouble()); break;
        case TBlock::Property::Text: value = u"τιμή %1"_s.arg(n); literal = u"'τιμή %1'"_s.arg(n); break;
        }
        expected.setValue(property.member, value);
        // The first line uses the setter on A, the second the getter on A and the setter on B.
        // Later assignments must leave earlier ones alone, since the values are compared only
        // after the whole script has run.
        body += u"  A.%1 := %2;\n  B.%1 := A.%1;\n"_s.arg(name, literal);
    }
    TOxalScript script;
    QVERIFY(prepare(script, u"var A, B: TDunmereClassIntext;\nbegin\n  A := TDunmereClassIntext.Create;\n"
                            "  B := TDunmereClassIntext.Create;\n"_s + body + u"end."_s));
    TDunmereScriptObject *copy = scriptObject(script, u"B"_s);
    QVERIFY(copy);
    // Compares B and not A, as only B's values have been through both directions. The block is
    // read directly from the host's object, without another script getter.
    for (const TBlock::Property &property : TBlock::Properties())
        QCOMPARE(copy->block.value(property.member), expected.value(property.member));
}

void TestDunmereClassIntext::scriptChecksWithoutABankCode_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason");
    // Kinds are plain numbers in a script: 3 is EPI, 5 AMN and 1 PRO. No bank code can demand a
    // bailiff here, so the first two rows pass, while the checks that do not depend on a code
    // still fail the last two.
    QTest::newRow("EPI without bailiff") << u"A.RecType := 3;"_s << true << QString();
    QTest::newRow("AMN without bailiff") << u"A.RecType := 5; A.Dikhg := 3;"_s << true << QString();
    QTest::newRow("AMN without lawyer") << u"A.RecType := 5;"_s << false << u"| Κενός Κωδ.Δικηγόρου"_s;
    QTest::newRow("PRO without result") << u"A.RecType := 1;"_s << false << u"| Κενό Αποτέλεσμα"_s;
}

void TestDunmereClassIntext::scriptChecksWithoutABankCode()
{
    QFETCH(QString, setup);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    TOxalScript script;
    // The result and the reason are copied into script variables before Free, because the object
    // is gone by the time the host looks. The finally part frees it even if the setup or the check
    // raises.
    QVERIFY(prepare(script, u"var A: TDunmereClassIntext; Ok: Boolean; R: string;\nbegin\n"
                            "  A := TDunmereClassIntext.Create;\n  try\n    %1\n    Ok := A.IsOk;\n"
                            "    R := A.NotOkReason;\n  finally\n    A.Free;\n  end;\nend."_s.arg(setup)));
    QCOMPARE(script.variable(u"Ok"_s).toBoolean(), ok);
    QCOMPARE(script.variable(u"R"_s).toString(), reason);
}

void TestDunmereClassIntext::scriptCatchesTheConversionError()
{
    TOxalScript script;
    // Kind 1 makes PRO_RESULT an integer tag, and its content is a word. The host's exception has
    // to arrive under the script's name EConvertError, or the handler does not match and prepare()
    // reports the failure. If nothing is raised at all, R becomes 'read' and the check below shows
    // it.
    QVERIFY(prepare(script, uR"(
var A: TDunmereClassIntext; R: string;
begin
  A := TDunmereClassIntext.Create;
  try
    A.RecType := 1;
    try
      A.ReadFromText('<PRO_RESULT>ένα</PRO_RESULT>');
      R := 'read';
    except
      on E: EConvertError do R := 'caught: ' + E.Message;
    end;
  finally
    A.Free;
  end;
end.)"_s));
    QVERIFY2(script.variable(u"R"_s).toString().startsWith(u"caught: "_s), qPrintable(script.variable(u"R"_s).toString()));
    // The message has to quote the text that could not be converted, so whoever reads it can find
    // the faulty element.
    QVERIFY(script.variable(u"R"_s).toString().contains(u"ένα"_s));
}

void TestDunmereClassIntext::scriptObjectsLeftBehindGoWithTheScript()
{
    // Declared outside the inner block so that it outlives the script and can be checked after it.
    // The script never calls Free, and the object has to be destroyed along with the script
    // instead of being leaked.
    QPointer<TDunmereScriptObject> left;
    {
        TOxalScript script;
        QVERIFY(prepare(script, u"var A: TDunmereClassIntext;\nbegin\n  A := TDunmereClassIntext.Create;\nend."_s));
        left = scriptObject(script, u"A"_s);
        QVERIFY(left);
    }
    QVERIFY(!left);
}

void TestDunmereClassIntext::scriptObjectMisuseIsAScriptError_data()
{
    QTest::addColumn<QString>("body");
    // Each body begins with a valid Free. What follows must end in an error the script reports,
    // not in a call on an object that no longer exists.
    QTest::newRow("freed twice") << u"A.Free;\n  A.Free;"_s;
    QTest::newRow("used after Free") << u"A.Free;\n  A.RecType := 2;"_s;
    QTest::newRow("encoded after Free") << u"A.Free;\n  A.EnCodeToText;"_s;
}

void TestDunmereClassIntext::scriptObjectMisuseIsAScriptError()
{
    QFETCH(QString, body);
    TOxalScript script;
    // Done step by step instead of through prepare(), which answers false for a compile error as
    // well as for a failed run. Here the source has to compile, and only the run may fail, with an
    // error text set.
    script.addModule(TFunctions());
    script.setSource(u"var A: TDunmereClassIntext;\nbegin\n  A := TDunmereClassIntext.Create;\n  %1\nend."_s.arg(body));
    QVERIFY2(script.compile(), qPrintable(script.error().text()));
    QVERIFY(!script.execute());
    QVERIFY(!script.error().isEmpty());
}

} // namespace dunmereTest

// Stands outside the namespace, hence the full name. The moc file is included after the class
// because Q_OBJECT is used in a source file, and the generated code needs to see the class
// definition.
QTEST_MAIN(dunmereTest::TestDunmereClassIntext)
#include "tst_DunmereClassIntext.moc"
