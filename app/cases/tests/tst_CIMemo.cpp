/*
 * Checks Vell_GetFromCIMemo, which finds a line by prefix and key and converts what follows the
 * marker to the kind asked for. Each data row is read twice, from the whole text and from the same
 * text split at its line ends; the first result is held against the expected value and the second
 * against the first. A further test takes a value that cannot become a whole number, again in both
 * forms. No window is involved, so the program runs without a GUI application.
 */
#include <Vell_CIMemo.h>

#include <Oxal_Types.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// A typed value read from a memo, over the memo's text and over the lines
// the document engine passes: both forms give the same value.
class TestCIMemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameValueOverTextAndLines_data();
    void sameValueOverTextAndLines();
    void bracedBlanksFailAsWholeNumber_data();
    void bracedBlanksFailAsWholeNumber();
};

void TestCIMemo::sameValueOverTextAndLines_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("expected");
    // One memo serves all the rows, so a new line must not match the prefix and key of another
    // row. ΕΞΟΔΑ stands on two lines on purpose: the first has no colon, so the value 80 comes
    // from the second.
    const QString memo = u"Σημειώσεις της υπόθεσης\r\n"
                         "#ΕΠΙΔ ΚΛΗΤΗΡΑΣ: Παπαδάκης\r\n"
                         "#ΤΡΑΠ ΑΡ.ΣΥΜΒ: 4412: 88: 5173\r\n"
                         "#ΠΟΣΑ ΚΕΦΑΛΑΙΟ: {12500}\r\n"
                         "#ΠΟΣΑ ΤΟΚΟΙ: 1234,56\r\n"
                         "#ΠΟΣΑ ΕΞΟΔΑ χωρίς σημάδι\r\n"
                         "#ΠΟΣΑ ΕΞΟΔΑ: 80\r\n"
                         "#ΑΦΜ ΑΡΙΘΜΟΣ: 094 556 106"_s;
    QTest::newRow("a text") << memo << u"#ΕΠΙΔ"_s << u"ΚΛΗΤΗΡΑΣ"_s << u"STR"_s << QVariant(u"Παπαδάκης"_s);
    // The line reads 4412: 88: 5173, and only what follows the last colon is returned. The kind is
    // in small letters here, which has to work like STR.
    QTest::newRow("the marker twice: after the last") << memo << u"#ΤΡΑΠ"_s << u"ΑΡ.ΣΥΜΒ"_s << u"str"_s
                                                       << QVariant(u"5173"_s);
    QTest::newRow("a whole number in braces") << memo << u"#ΠΟΣΑ"_s << u"ΚΕΦΑΛΑΙΟ"_s << u"INT"_s << QVariant(12500);
    QTest::newRow("a number with a decimal comma") << memo << u"#ΠΟΣΑ"_s << u"ΤΟΚΟΙ"_s << u"FLOAT"_s
                                                   << QVariant(1234.56);
    QTest::newRow("a line without the marker is passed over")
        << memo << u"#ΠΟΣΑ"_s << u"ΕΞΟΔΑ"_s << u"INT"_s << QVariant(80);
    QTest::newRow("digit groups joined") << memo << u"#ΑΦΜ"_s << u"ΑΡΙΘΜΟΣ"_s << u"STRNUM"_s
                                         << QVariant(u"094556106"_s);
    QTest::newRow("no such key: an empty whole number is 0")
        << memo << u"#ΠΟΣΑ"_s << u"ΠΡΟΣΤΙΜΟ"_s << u"INT"_s << QVariant(0);
    QTest::newRow("an empty prefix matches no line") << memo << QString() << u"ΚΛΗΤΗΡΑΣ"_s << u"STR"_s
                                                     << QVariant(QString());
    // The line exists and has a value, but MONEY is no kind the function converts, so the
    // passed-in text comes back unchanged.
    QTest::newRow("another kind gives the value passed in")
        << memo << u"#ΕΠΙΔ"_s << u"ΚΛΗΤΗΡΑΣ"_s << u"MONEY"_s << QVariant(u"ό,τι ήρθε"_s);
}

void TestCIMemo::sameValueOverTextAndLines()
{
    QFETCH(QString, memo);
    QFETCH(QString, prefix);
    QFETCH(QString, key);
    QFETCH(QString, kind);
    const QVariant passedIn(u"ό,τι ήρθε"_s);
    const QVariant fromText = Vell_GetFromCIMemo(memo, prefix, key, u":"_s, kind, passedIn);
    const QVariant fromLines = Vell_GetFromCIMemo(memo.split(u"\r\n"_s), prefix, key, u":"_s, kind, passedIn);
    QTEST(fromText, "expected");
    QCOMPARE(fromLines, fromText);
}

void TestCIMemo::bracedBlanksFailAsWholeNumber_data()
{
    QTest::addColumn<bool>("asLines");
    QTest::newRow("text") << false;
    QTest::newRow("lines") << true;
}

// The braces go, the blanks between the digits stay, and "12 34" is no
// whole number: the caller hears of it.
void TestCIMemo::bracedBlanksFailAsWholeNumber()
{
    QFETCH(bool, asLines);
    const QString memo = u"Σημείωση\r\n#ΠΟΣΑ ΔΟΣΕΙΣ= {12 34}"_s;
    // The last argument is left out here, so these calls use the function's own default for it.
    const auto read = [&](const QString &kind) {
        return asLines ? Vell_GetFromCIMemo(memo.split(u"\r\n"_s), u"#ΠΟΣΑ"_s, u"ΔΟΣΕΙΣ"_s, u"="_s, kind)
                       : Vell_GetFromCIMemo(memo, u"#ΠΟΣΑ"_s, u"ΔΟΣΕΙΣ"_s, u"="_s, kind);
    };
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, read(u"INT"_s));
    QCOMPARE(read(u"STR"_s), QVariant(u"12 34"_s));
}

QTEST_GUILESS_MAIN(TestCIMemo)
#include "tst_CIMemo.moc"
