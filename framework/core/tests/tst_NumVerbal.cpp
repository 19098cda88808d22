/*
 * Checks the spelling of amounts in Greek and English words, with case, gender, unit names and
 * letter case. The setters of a TOxalNumVerbal fill its settings, and the words are rebuilt from
 * them and the number, then read back through valueString(). Some setters affect others: the
 * language replaces the delimiter, and the type decides whether a gender is accepted. The table
 * covers the grammar and the rounding, while the slots after it cover the defaults and the order
 * in which changes take effect.
 */
#include "Oxal_LangLib.h"
#include "Oxal_NumVerbal.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestNumVerbal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void words_data();
    void words();
    void newInstanceIsEmpty();
    void languageBringsItsDelimiter();
    void genderOnlyForFreeNouns();
    void decimalPiecesWaitForTheNextRecomputation();
};

void TestNumVerbal::words_data()
{
    // Values are written 100.0 and not 100 because a row's data must have exactly the column's
    // type; an int would fail Qt Test's type check.
    QTest::addColumn<double>("value");
    QTest::addColumn<TOxalLanguage>("language");
    QTest::addColumn<TOxalVerbalType>("type");
    QTest::addColumn<TOxalVerbalGender>("gender");
    QTest::addColumn<TOxalVerbalPtosi>("ptosi");
    QTest::addColumn<bool>("displayType");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<ToxalCapitaliseType>("capitalise");
    QTest::addColumn<QString>("expected");
    // A hundred on its own has no final ν, a hundred followed by a smaller number has it, and a
    // hundred counting the thousands does not.
    QTest::newRow("hundred alone") << 100.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"εκατό"_s;
    QTest::newRow("hundred and one") << 101.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"εκατόν ένα"_s;
    QTest::newRow("hundred thousand") << 100000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"εκατό χιλιάδες"_s;
    QTest::newRow("thousand one hundred") << 1100.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"χίλια εκατόν"_s;
    // One thousand is a single word without a count before it, and it follows the requested
    // gender: χίλια, χίλιοι, χίλιες.
    QTest::newRow("thousand neuter") << 1000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"χίλια"_s;
    QTest::newRow("thousand masculine") << 1000.0 << alaHellenic << atyFree << ageMasc << aptOnomastiki << false << QString() << QString() << acaLower << u"χίλιοι"_s;
    QTest::newRow("thousand feminine") << 1000.0 << alaHellenic << atyFree << ageFem << aptOnomastiki << false << QString() << QString() << acaLower << u"χίλιες"_s;
    QTest::newRow("two thousand") << 2000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"δύο χιλιάδες"_s;
    QTest::newRow("eleven thousand") << 11000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"ένδεκα χιλιάδες"_s;
    // From two thousand on, the noun χιλιάδες is feminine and so is its count: 21 gives μία
    // although the row asks for the neuter.
    QTest::newRow("twenty-one thousand") << 21000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"είκοσι μία χιλιάδες"_s;
    QTest::newRow("a million months") << 1000000.0 << alaHellenic << atymonth << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"ένας εκατομμύριο"_s;
    QTest::newRow("a billion") << 1000000000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"ένα δισεκατομμύριο"_s;
    QTest::newRow("two billion") << 2000000000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"δύο δισεκατομμύρια"_s;
    QTest::newRow("ten billion") << 10000000000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"δέκα δισεκατομμύρια"_s;
    QTest::newRow("one euro") << 1.0 << alaHellenic << atyEuro << ageNetral << aptOnomastiki << true << QString() << QString() << acaLower << u"ένα ευρώ"_s;
    QTest::newRow("two euros") << 2.0 << alaHellenic << atyEuro << ageNetral << aptOnomastiki << true << QString() << QString() << acaLower << u"δύο ευρώ"_s;
    // With the type shown, the noun takes both case and number from the amount: μήνα for one,
    // μηνών for three.
    QTest::newRow("one month genitive") << 1.0 << alaHellenic << atymonth << ageNetral << aptGeniki << true << QString() << QString() << acaLower << u"ενός μήνα"_s;
    QTest::newRow("three months genitive") << 3.0 << alaHellenic << atymonth << ageNetral << aptGeniki << true << QString() << QString() << acaLower << u"τριών μηνών"_s;
    // The decimals are read as hundredths, so 0.5 is fifty cents. The zero text stands in for the
    // empty whole part.
    QTest::newRow("only cents") << 0.5 << alaHellenic << atyEuro << ageNetral << aptOnomastiki << true << u"μηδεν"_s << u"και"_s << acaLower << u"μηδεν και πενήντα λεπτά"_s;
    QTest::newRow("only cents without zero text") << 0.5 << alaHellenic << atyEuro << ageNetral << aptOnomastiki << true << QString() << u"και"_s << acaLower << u" και πενήντα λεπτά"_s;
    // Rounding to two decimals comes before the split: 2.999 becomes 3.00, so the whole part is
    // three, and neither cents nor delimiter appear. In the same way 0.996 gives one euro in the
    // next row.
    QTest::newRow("decimals rounding up to a whole") << 2.999 << alaHellenic << atyEuro << ageNetral << aptOnomastiki << true << QString() << u"και"_s << acaLower << u"τρία ευρώ"_s;
    QTest::newRow("cents rounding up to the next whole") << 0.996 << alaHellenic << atyEuro << ageNetral << aptOnomastiki << true << QString() << u"και"_s << acaLower << u"ένα ευρώ"_s;
    // The delimiter is set but must not show, as there are no decimals to join.
    QTest::newRow("no decimals no delimiter") << 7.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << u"και"_s << acaLower << u"επτά"_s;
    // The upper-case form also drops the accents, as Uni_UpperCase does: δεκατέσσερα becomes
    // ΔΕΚΑΤΕΣΣΕΡΑ.
    QTest::newRow("upper case") << 0.14 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << u"μηδεν"_s << u"και"_s << acaUpper << u"ΜΗΔΕΝ ΚΑΙ ΔΕΚΑΤΕΣΣΕΡΑ"_s;
    // Every group takes the genitive: 1 million, 250 thousand, an empty last group that adds
    // nothing, then 14 hundredths after the delimiter.
    QTest::newRow("first worked example") << 1250000.14 << alaHellenic << atyFree << ageNetral << aptGeniki << false << QString() << u"και"_s << acaLower << u"ενός εκατομμυρίου διακοσίων πενήντα χιλιάδων και δεκατεσσάρων"_s;
    QTest::newRow("second worked example") << 1135.47 << alaHellenic << atyFree << ageNetral << aptGeniki << false << QString() << u"και"_s << acaLower << u"χιλίων εκατόν τριάντα πέντε και σαράντα επτά"_s;
    QTest::newRow("three masculine without an accent") << 3.0 << alaHellenic << atyFree << ageMasc << aptOnomastiki << false << QString() << QString() << acaLower << u"τρεις"_s;
    QTest::newRow("thirteen feminine without an accent") << 13.0 << alaHellenic << atyFree << ageFem << aptOnomastiki << false << QString() << QString() << acaLower << u"δεκατρεις"_s;
    QTest::newRow("three feminine genitive") << 3.0 << alaHellenic << atyFree << ageFem << aptGeniki << false << QString() << QString() << acaLower << u"τριών"_s;
    QTest::newRow("hundreds accusative") << 300.0 << alaHellenic << atyFree << ageMasc << aptAitiatiki << false << QString() << QString() << acaLower << u"τριακόσιους"_s;
    QTest::newRow("thousand accusative") << 1000.0 << alaHellenic << atyFree << ageMasc << aptAitiatiki << false << QString() << QString() << acaLower << u"χιλίους"_s;
    QTest::newRow("one accusative") << 1.0 << alaHellenic << atyFree << ageMasc << aptAitiatiki << false << QString() << QString() << acaLower << u"ένα"_s;
    QTest::newRow("four feminine genitive") << 4.0 << alaHellenic << atyFree << ageFem << aptGeniki << false << QString() << QString() << acaLower << u"τεσσάρων"_s;
    // Four groups of three digits, each 999. Only the thousands use the feminine εννιακόσιες; the
    // billions, the millions and the units are neuter.
    QTest::newRow("largest number") << 999999999999.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"εννιακόσια ενενήντα εννέα δισεκατομμύρια εννιακόσια ενενήντα εννέα εκατομμύρια εννιακόσιες ενενήντα εννέα χιλιάδες εννιακόσια ενενήντα εννέα"_s;
    QTest::newRow("first letter upper") << 12.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaUpperStart << u"Δώδεκα"_s;
    // The decimals of 1234.5 are 50 hundredths, hence fifty and not five.
    QTest::newRow("English") << 1234.5 << alaEnglish << atyFree << ageNetral << aptOnomastiki << false << QString() << u"and"_s << acaLower << u"one thousand two hundreds thirty four and fifty"_s;
    QTest::newRow("English euros") << 21.15 << alaEnglish << atyEuro << ageNetral << aptOnomastiki << true << QString() << u"and"_s << acaLower << u"twenty one euros and fifteen cents"_s;
    // The expected text goes through Uni_UpperCase because the capitals that have a Greek twin
    // come out Greek; a plain "TWENTY ONE" in Latin letters would not match.
    QTest::newRow("English upper case takes Greek look-alikes") << 21.0 << alaEnglish << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaUpper << Uni_UpperCase(u"twenty one");
    QTest::newRow("English teens") << 19.0 << alaEnglish << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"nineteen"_s;
    // Negative amounts are not put into words but come back as figures with a point and two
    // decimals.
    QTest::newRow("negative numbers in figures") << -5.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"-5.00"_s;
    QTest::newRow("beyond the billions in figures") << 1000000000000.0 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"1000000000000.00"_s;
    // The limit applies to the rounded amount: this value is below 1000000000000 but rounds up to
    // it, so figures are returned.
    QTest::newRow("rounding up beyond the billions") << 999999999999.999 << alaHellenic << atyFree << ageNetral << aptOnomastiki << false << QString() << QString() << acaLower << u"1000000000000.00"_s;
}

void TestNumVerbal::words()
{
    QFETCH(double, value);
    QFETCH(TOxalLanguage, language);
    QFETCH(TOxalVerbalType, type);
    QFETCH(TOxalVerbalGender, gender);
    QFETCH(TOxalVerbalPtosi, ptosi);
    QFETCH(bool, displayType);
    QFETCH(QString, zero);
    QFETCH(QString, delimiter);
    QFETCH(ToxalCapitaliseType, capitalise);
    QFETCH(QString, expected);

    // In the order that callers use: the type before the gender, the number last.
    TOxalNumVerbal verbal;
    // The language goes before the delimiter, because setting it brings its own and would
    // overwrite the row's. For types other than atyFree the gender of the row may be refused, as
    // genderOnlyForFreeNouns shows for the euro.
    verbal.setLanguage(language);
    verbal.setVerbalType(type);
    verbal.setPtosi(ptosi);
    verbal.setGender(gender);
    verbal.setDisplayTypeOn(displayType);
    verbal.setZero(zero);
    verbal.setDelimeter(delimiter);
    verbal.setOxalCapitalise(capitalise);
    verbal.setValueNumber(value);
    QCOMPARE(verbal.valueString(), expected);
    // Asking for the words directly must give the same text as the one already stored.
    QCOMPARE(verbal.OxalNumToString(), expected);
}

void TestNumVerbal::newInstanceIsEmpty()
{
    const TOxalNumVerbal verbal;
    QCOMPARE(verbal.language(), alaHellenic);
    QCOMPARE(verbal.verbalType(), atyFree);
    QCOMPARE(verbal.gender(), ageMasc);
    // The delimiter is empty although the language is already Greek: it arrives with setLanguage,
    // not with the default.
    QVERIFY(verbal.delimeter().isEmpty());
    QVERIFY(verbal.valueString().isEmpty());
}

void TestNumVerbal::languageBringsItsDelimiter()
{
    TOxalNumVerbal verbal;
    verbal.setLanguage(alaEnglish);
    QCOMPARE(verbal.delimeter(), u"and"_s);
    verbal.setValueNumber(1.01);
    QCOMPARE(verbal.valueString(), u"one and one"_s);
    verbal.setLanguage(alaHellenic);
    QCOMPARE(verbal.delimeter().size(), 3);
    // No number was set again after the change of language, so the setter itself must have rebuilt
    // the words.
    QVERIFY(!verbal.valueString().contains(u"one"_s));
}

void TestNumVerbal::genderOnlyForFreeNouns()
{
    TOxalNumVerbal verbal;
    verbal.setVerbalType(atyEuro);
    verbal.setValueNumber(1);
    const QString euroWords = verbal.valueString();
    verbal.setGender(ageFem);
    // The refused gender leaves the default in place and the words as they were.
    QCOMPARE(verbal.gender(), ageMasc);
    QCOMPARE(verbal.valueString(), euroWords);
}

void TestNumVerbal::decimalPiecesWaitForTheNextRecomputation()
{
    TOxalNumVerbal verbal;
    verbal.setValueNumber(0.25);
    const QString before = verbal.valueString();
    verbal.setDecimalPieces(u"cents"_s);
    // Setting the same number again rebuilds nothing, so the new decimal text does not show yet.
    verbal.setValueNumber(0.25);
    QCOMPARE(verbal.valueString(), before);
    // The text passed here is discarded; the call only makes the words be rebuilt from the number,
    // and now they end with the decimal text.
    verbal.setValueString(u"anything"_s);
    QCOMPARE(verbal.valueString(), before + u" cents"_s);
}

QTEST_GUILESS_MAIN(TestNumVerbal)
#include "tst_NumVerbal.moc"
