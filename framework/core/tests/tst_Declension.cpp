/*
 * Runs the Greek name declension routines over two sets of data. The larger set is a text file
 * with one case per line, which gives the routine's name, the gender, the input and the expected
 * result; the name is looked up in a table of callables and the result compared. The smaller set
 * is written in the code and goes to Get_Name_InPtosi, which combines a grammatical case with a
 * letter case.
 */
#include <Oxal_Declension.h>

#include <QtTest>

#include <QFile>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using TDeclineRoutine = std::function<QString(const QString &name, int gender)>;

// Gives all the routines one signature so that the text file can call them by name. Two of them
// take the gender as a number; for the others it becomes a flag, so 1 and 2 mean the same to them.
// A new routine must be added here before the file can use it.
const QHash<QString, TDeclineRoutine> &declineRoutines()
{
    static const QHash<QString, TDeclineRoutine> routines{
        {u"Get_FName_Genikh"_s, [](const QString &n, int g) { return Get_FName_Genikh(n, g); }},
        {u"Get_LName_Genikh"_s, [](const QString &n, int g) { return Get_LName_Genikh(n, g != 0); }},
        {u"Get_FullName_Genikh"_s, [](const QString &n, int g) { return Get_FullName_Genikh(n, g != 0); }},
        {u"Get_FName_Aitiatikh"_s, [](const QString &n, int g) { return Get_FName_Aitiatikh(n, g != 0); }},
        {u"Get_LName_Aitiatikh"_s, [](const QString &n, int g) { return Get_LName_Aitiatikh(n, g != 0); }},
        {u"Get_Genikh_ByGender"_s, [](const QString &n, int g) { return Get_Genikh_ByGender(n, g); }},
    };
    return routines;
}

QString declensionCasesPath()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/framework/core/tests/declension_cases.txt"_s;
}

// A field of the table: between double quotes its blanks are kept.
QString caseField(const QString &field)
{
    const QString trimmed = field.trimmed();
    // A field of `" ab "` keeps its inner blanks, while the same text unquoted becomes "ab". A
    // lone quote both starts and ends with itself, so the length check leaves it as plain text.
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

} // namespace

// Names put into the genitive and the accusative: the checked-in table of
// hand-checked cases, and the letter cases of the grammatical-case routine.
class TestDeclension : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableCases_data();
    void tableCases();
    void nameInCase_data();
    void nameInCase();
};

void TestDeclension::tableCases_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QFile file(declensionCasesPath());
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    int lineNumber = 0;
    while (!file.atEnd()) {
        // readLine keeps the line end, and Text mode has already made it a single character. Every
        // line of the file, the last included, must therefore end with a newline.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        ++lineNumber;
        // A comment needs its # in the first column; after a blank it would be taken as data.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // The split comes before the quotes are looked at, so a field cannot contain a bar even
        // between quotes.
        const QStringList fields = line.split(u'|');
        QVERIFY2(fields.size() == 4, qPrintable(u"line %1: %2"_s.arg(lineNumber).arg(line)));
        const QString routine = caseField(fields.at(0));
        // An unknown name is stopped here with its line number; otherwise tableCases would call an
        // empty function.
        QVERIFY2(declineRoutines().contains(routine), qPrintable(u"line %1: %2"_s.arg(lineNumber).arg(routine)));
        // The line number keeps the row names distinct and leads from a failed case to its place
        // in the file.
        QTest::addRow("%d %s %s", lineNumber, qPrintable(routine), qPrintable(caseField(fields.at(2))))
            << routine << caseField(fields.at(1)).toInt() << caseField(fields.at(2)) << caseField(fields.at(3));
    }
}

void TestDeclension::tableCases()
{
    QFETCH(QString, routine);
    QFETCH(int, gender);
    QFETCH(QString, name);
    QTEST(declineRoutines().value(routine)(name, gender), "expected");
}

// As the rows show, letter case 0 gives small letters, 1 accent-free capitals, 2 a capital first
// letter, and 3 leaves the text as it is. Grammatical case 1 is the nominative, 2 the genitive and
// 4 the accusative.
void TestDeclension::nameInCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("letterCase");
    QTest::addColumn<int>("grammaticalCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("genitive, first letter a capital") << u"γιώργος"_s << 0 << 2 << 2 << u"Γιώργου"_s;
    QTest::newRow("genitive in accent-free capitals") << u"γιώργος"_s << 0 << 1 << 2 << u"ΓΙΩΡΓΟΥ"_s;
    QTest::newRow("genitive in small letters") << u"Γιάννης"_s << 0 << 0 << 2 << u"γιάννη"_s;
    // Small letters do not bring back an accent that the capitals lacked.
    QTest::newRow("nominative in small letters") << u"ΕΛΕΝΗ"_s << 1 << 0 << 1 << u"ελενη"_s;
    QTest::newRow("neuter genitive as it is") << u"Γραφείο"_s << 2 << 3 << 2 << u"Γραφείου"_s;
    // 7 is none of the letter cases 0 to 3 and behaves like 3.
    QTest::newRow("other letter case as it is") << u"Γιώργος"_s << 0 << 7 << 2 << u"Γιώργου"_s;
    QTest::newRow("accusative leaves the name") << u"γιώργος"_s << 0 << 3 << 4 << u"γιώργος"_s;
    QTest::newRow("nominative in capitals") << u"Ελένη"_s << 1 << 1 << 1 << u"ΕΛΕΝΗ"_s;
    // The nominative keeps the leading blank and still capitalises the first real letter, whereas
    // the genitive in the next row drops the blanks.
    QTest::newRow("leading blank, first letter a capital") << u" γιώργος"_s << 0 << 2 << 1 << u" Γιώργος"_s;
    QTest::newRow("leading blank in the genitive") << u"  γιώργος"_s << 0 << 2 << 2 << u"Γιώργου"_s;
    QTest::newRow("only blanks stay") << u"  "_s << 0 << 2 << 1 << u"  "_s;
    QTest::newRow("empty stays empty") << QString() << 0 << 2 << 2 << QString();
}

void TestDeclension::nameInCase()
{
    QFETCH(QString, text);
    QFETCH(int, gender);
    QFETCH(int, letterCase);
    QFETCH(int, grammaticalCase);
    QTEST(Get_Name_InPtosi(text, gender, letterCase, grammaticalCase), "expected");
}

QTEST_GUILESS_MAIN(TestDeclension)
#include "tst_Declension.moc"
