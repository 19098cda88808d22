/*
 * Checks how Greek text is folded to a search form, spelled in Latin capitals, transliterated and
 * compared. The first three return a new string, while the comparison returns a signed number that
 * can also drive a sort. For a slot with a matching _data slot, Qt Test fills the table first and
 * then runs the slot once per row; QFETCH reads the columns by the names given there. The expected
 * strings mix Greek and Latin letters that look the same, so retyping one in the wrong alphabet
 * breaks its row.
 */
#include "Oxal_LangLib.h"

#include <QtTest>

using namespace Qt::StringLiterals;

#include <algorithm>

class TestLangLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void upperCase_data();
    void upperCase();
    void upperCaseKeepsLengthOfSurrogates();
    void upperCaseLatin_data();
    void upperCaseLatin();
    void transliterate_data();
    void transliterate();
    void compareText_data();
    void compareText();
    void compareTextSortsSpellingsTogether();
};

void TestLangLib::upperCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower case with tonos and blanks") << u"  αθήνα "_s << u"ΑΘΗΝΑ"_s;
    QTest::newRow("already the search form") << u"ΑΘΗΝΑ"_s << u"ΑΘΗΝΑ"_s;
    // Latin A, H and N turn into the Greek capitals of the same shape, so a word typed on the
    // wrong keyboard is still found. In the next row C stays as it is, having no Greek twin.
    QTest::newRow("Latin look-alikes around θ") << u"AθHNA"_s << u"ΑΘΗΝΑ"_s;
    QTest::newRow("Latin word") << u"BACK"_s << u"ΒΑCΚ"_s;
    QTest::newRow("final sigma") << u"καλός"_s << u"ΚΑΛΟΣ"_s;
    // Full Unicode upper-casing would expand this letter into three code points, so it is left
    // alone here; compareText still treats it as Ι.
    QTest::newRow("iota with dialytika and tonos has no capital") << u"ΐ"_s << u"ΐ"_s;
    QTest::newRow("diaeresis capitals") << u"ϊϋΪΫ"_s << u"ΙΥΙΥ"_s;
    QTest::newRow("every accented capital") << u"ΆΈΉΊΌΎΏ"_s << u"ΑΕΗΙΟΥΩ"_s;
    // U+0001 is not white space to Qt, so QString::trimmed() alone would not pass this row.
    QTest::newRow("control characters trimmed") << u"\t\r\nπαπάς\x01"_s << u"ΠΑΠΑΣ"_s;
    QTest::newRow("inner blanks stay") << u" Νίκος  Παπάς "_s << u"ΝΙΚΟΣ  ΠΑΠΑΣ"_s;
    QTest::newRow("digits and signs stay") << u"οδός 25ης-Μαρτίου 12%"_s << u"ΟΔΟΣ 25ΗΣ-ΜΑΡΤΙΟΥ 12%"_s;
    QTest::newRow("only blanks") << u"   "_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("Latin accented letters upper-cased only") << u"é"_s << u"É"_s;
    QTest::newRow("Cyrillic above the table") << u"жд"_s << u"ЖД"_s;
}

void TestLangLib::upperCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Uni_UpperCase(text), expected);
}

void TestLangLib::upperCaseKeepsLengthOfSurrogates()
{
    // ß would become "SS" and a surrogate pair must not be merged or split.
    const QString text = u"ß\U0001F600ŉ"_s;
    const QString result = Uni_UpperCase(text);
    QCOMPARE(result.size(), text.size());
    // The text is four UTF-16 units: ß, two for the emoji, and ŉ. Units 1 and 2 are therefore the
    // surrogate pair.
    QCOMPARE(result.mid(1, 2), text.mid(1, 2));
}

void TestLangLib::upperCaseLatin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only letters with a Latin twin change: Ά, ρ and η give Latin A, P and H, while the final ς
    // gives Greek Σ.
    QTest::newRow("Άρης") << u"Άρης"_s << u"APHΣ"_s;
    QTest::newRow("look-alikes") << u"αβεζηικμνορτυχ"_s << u"ABEZHIKMNOPTYX"_s;
    QTest::newRow("accents and diaeresis") << u"ΆΈΉΊΪΌΎΫ"_s << u"AEHIIOYY"_s;
    QTest::newRow("omega with tonos stays Greek") << u"ώ"_s << u"Ω"_s;
    QTest::newRow("letters without look-alike") << u"γδθλξπσφψ"_s << u"ΓΔΘΛΞΠΣΦΨ"_s;
    QTest::newRow("trimmed") << u" ab "_s << u"AB"_s;
}

void TestLangLib::upperCaseLatin()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Uni_UpperCase_Latin(text), expected);
}

void TestLangLib::transliterate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Ψυχή") << u"Ψυχή"_s << u"PSYXI"_s;
    QTest::newRow("Θεσσαλονίκη") << u"Θεσσαλονίκη"_s << u"THESSALONIKI"_s;
    QTest::newRow("Ωρωπός") << u"Ωρωπός"_s << u"OROPOS"_s;
    // Several letters share a result (η and ι give I, ξ and χ give X, ο and ω give O), so the
    // Greek cannot be rebuilt from it.
    QTest::newRow("whole alphabet")
        << u"αβγδεζηθικλμνξοπρστυφχψω"_s << u"ABGDEZITHIKLMNXOPRSTYFXPSO"_s;
    // Latin H must be told from Greek Η, which gives I. Going through Uni_UpperCase first would
    // merge the two and lose the H of HOTEL.
    QTest::newRow("Latin H stays H") << u"Hotel Ήλιος"_s << u"HOTEL ILIOS"_s;
    QTest::newRow("diaeresis") << u"Ϊϋ"_s << u"IY"_s;
    QTest::newRow("trimmed after the first pass") << u" Γη "_s << u"GI"_s;
}

void TestLangLib::transliterate()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Uni_Transliterate(text), expected);
}

void TestLangLib::compareText_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("expected");
    QTest::newRow("Latin and Greek look-alikes") << u"abc"_s << u"ΑΒC"_s << 0;
    QTest::newRow("prefix") << u"ab"_s << u"abc"_s << -1;
    QTest::newRow("Β after Α") << u"Β"_s << u"Α"_s << 1;
    QTest::newRow("accents and case") << u"Αθήνα"_s << u"ΑΘΗΝΑ"_s << 0;
    QTest::newRow("diaeresis with tonos") << u"ΐ"_s << u"Ι"_s << 0;
    QTest::newRow("final sigma") << u"ς"_s << u"Σ"_s << 0;
    // Blanks are not trimmed here, unlike in Uni_UpperCase, and a longer text with an equal start
    // comes second by 1.
    QTest::newRow("trailing blank counts") << u"Α "_s << u"Α"_s << 1;
    // The exact difference of the two keys is expected, not just its sign: 83 for S less 931 for Σ
    // is -848.
    QTest::newRow("Latin s is not Greek Σ") << u"s"_s << u"Σ"_s << int(u'S') - int(u'Σ');
    QTest::newRow("key difference") << u"Γ"_s << u"Α"_s << int(u'Γ') - int(u'Α');
    QTest::newRow("accented Latin is itself") << u"é"_s << u"e"_s << int(u'é') - int(u'Ε');
    QTest::newRow("empty texts") << QString() << QString() << 0;
}

void TestLangLib::compareText()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, expected);
    QCOMPARE(Uni_CompareText(first, second), expected);
    // Swapping the texts must flip the sign, or a sort using the comparison would have no
    // consistent order.
    QCOMPARE(Uni_CompareText(second, first), -expected);
}

void TestLangLib::compareTextSortsSpellingsTogether()
{
    QStringList names{u"Παπάς"_s, u"Αλεξίου"_s, u"ΠΑΠΑΣ"_s, u"Ζαχαρίου"_s, u"αλεξιου"_s};
    // Spellings that compare equal keep their input order only because the sort is stable; with
    // std::sort the expected list would not be guaranteed.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return Uni_CompareText(a, b) < 0; });
    QCOMPARE(names, (QStringList{u"Αλεξίου"_s, u"αλεξιου"_s, u"Ζαχαρίου"_s, u"Παπάς"_s, u"ΠΑΠΑΣ"_s}));
}

QTEST_GUILESS_MAIN(TestLangLib)
#include "tst_LangLib.moc"
