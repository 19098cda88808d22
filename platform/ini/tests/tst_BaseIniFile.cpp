/*
 * Exercises the settings class against real files on disk. Before a test runs, init() gives it a
 * new temporary folder, so no test sees what another left behind. Most tests put known bytes in
 * the file or start with none, act through one or two TOxalBaseIniFile objects, then check both
 * what the class reads back and the exact text left on disk. The two data-driven tests take their
 * cases from the functions ending in _data.
 */
#include "Oxal_BaseIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestBaseIniFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this by name before each test function, and again before each row of a
    // data-driven one.
    void init();
    void missingFileReadsEmpty();
    void namesIgnoreCase_data();
    void namesIgnoreCase();
    void twoObjectsSeeEachOther();
    void otherLinesKept();
    void crlfAndBomKept();
    void newKeyGoesIntoItsSection();
    void integers_data();
    void integers();
    void booleans();
    void utf8RoundTrip();
    void sectionListings();
    void eraseAndDelete();
    void writeEntriesInOneRewrite();
    void lineBreaksCannotAddKeys();
    void unwritableFileRaises();

private:
    // Valid only after init() has set m_dir. The file is not created here, so a test that skips
    // setContents() starts with none.
    QString path(const QString &name = QStringLiteral("test.ini")) const { return m_dir->filePath(name); }
    QString contents() const;
    void setContents(const QByteArray &bytes) const;

    // Replacing the pointer in init() destroys the previous QTemporaryDir, which removes its
    // folder and files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBaseIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The file is opened without the Text flag, so line endings arrive untranslated. A file that
// cannot be opened gives the same empty string as an empty one; a test that must tell them apart
// asks QFile::exists().
QString TestBaseIniFile::contents() const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Opening with WriteOnly truncates, so the bytes replace whatever was there. The file is flushed
// and closed when `file` goes out of scope, before the object under test reads it.
void TestBaseIniFile::setContents(const QByteArray &bytes) const
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestBaseIniFile::missingFileReadsEmpty()
{
    TOxalBaseIniFile ini(path());
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("def")), QStringLiteral("def"));
    QVERIFY(ini.ReadSections().isEmpty());
    QVERIFY(!ini.ValueExists(QStringLiteral("A"), QStringLiteral("b")));
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("b"));
    ini.EraseSection(QStringLiteral("A"));
    QVERIFY2(!QFile::exists(path()), "reading or deleting must not create the file");
    // The first write has to create the file, the section header and the key together, with plain
    // LF endings.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    QCOMPARE(contents(), QStringLiteral("[A]\nb=c\n"));
}

void TestBaseIniFile::namesIgnoreCase_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::newRow("same") << "Main_Form" << "Wind_Pos";
    QTest::newRow("upper") << "MAIN_FORM" << "WIND_POS";
    // Blanks around the names passed by the caller must not count either.
    QTest::newRow("lower with blanks") << " main_form " << "wind_pos ";
    // The section name here ends in ς, but the stored one ends in Σ. Case folding turns both into
    // σ, while lower-casing letter by letter would leave ς against σ and miss the match.
    QTest::newRow("greek") << "Ρυθμίσεις" << "κλειδί";
}

void TestBaseIniFile::namesIgnoreCase()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    setContents("[Main_Form]\nWind_Pos=1\n[ΡΥΘΜΊΣΕΙΣ]\nΚΛΕΙΔΊ=2\n");
    TOxalBaseIniFile ini(path());
    QVERIFY(ini.ValueExists(section, key));
    ini.WriteString(section, key, QStringLiteral("9"));
    QCOMPARE(ini.ReadString(section, key, QString()), QStringLiteral("9"));
    // A write that failed to match would have added a third section or a second key, so the two
    // counts show that the existing line was replaced.
    QCOMPARE(ini.ReadSections().size(), 2);
    QCOMPARE(ini.ReadSection(section).size(), 1);
}

// Both objects stay alive throughout, so a value kept in memory by either would show up as a stale
// read.
void TestBaseIniFile::twoObjectsSeeEachOther()
{
    TOxalBaseIniFile first(path());
    TOxalBaseIniFile second(path());
    first.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    QCOMPARE(second.ReadString(QStringLiteral("s"), QStringLiteral("K"), QString()), QStringLiteral("1"));
    second.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    QCOMPARE(first.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    second.DeleteKey(QStringLiteral("S"), QStringLiteral("k"));
    QVERIFY(!first.ValueExists(QStringLiteral("S"), QStringLiteral("k")));
}

void TestBaseIniFile::otherLinesKept()
{
    const QByteArray original = "; settings of the office\nstray line before sections\n\n[A]\n; note on x\nx = 1\n\n[B]\ny=2\n";
    setContents(original);
    TOxalBaseIniFile ini(path());
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
    // The call says X but the file says x: the line keeps the file's spelling. It is rewritten as
    // x=5, without the blanks around the equals sign, and its neighbours stay untouched.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("5"));
    QCOMPARE(contents(), QStringLiteral("; settings of the office\nstray line before sections\n\n[A]\n; note on x\nx=5\n\n[B]\ny=2\n"));
    QCOMPARE(ini.ReadSection(QStringLiteral("A")), QStringList{QStringLiteral("x")});
}

void TestBaseIniFile::crlfAndBomKept()
{
    // The three bytes before [A] are the UTF-8 byte order mark. Taken as part of the line, they
    // would hide the section header.
    setContents("\xEF\xBB\xBF[A]\r\nx=1\r\n");
    TOxalBaseIniFile ini(path());
    ini.WriteString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so that the mark and each CR are part of the check. The added line
    // must end in CRLF like the others.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n"));
    QCOMPARE(ini.ReadSections(), QStringList{QStringLiteral("A")});
}

void TestBaseIniFile::newKeyGoesIntoItsSection()
{
    setContents("[A]\nx=1\n\n[B]\ny=2\n");
    TOxalBaseIniFile ini(path());
    // z goes after the last key of A and before the blank line that separates it from B. The
    // unknown section C is appended at the end, with no blank line before it.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"));
    QCOMPARE(contents(), QStringLiteral("[A]\nx=1\nz=3\n\n[B]\ny=2\n[C]\nw=4\n"));
}

void TestBaseIniFile::integers_data()
{
    QTest::addColumn<QString>("stored");
    // The test reads with -1 as default, so -1 here means the stored text was refused. 0x1F is 16
    // + 15 = 31 and $FF is 240 + 15 = 255; 99999999999 exceeds the 32-bit maximum of 2147483647.
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("hex 0x") << "0x1F" << 31;
    QTest::newRow("hex dollar") << "$FF" << 255;
    QTest::newRow("empty gives default") << "" << -1;
    QTest::newRow("text gives default") << "abc" << -1;
    QTest::newRow("overflow gives default") << "99999999999" << -1;
}

void TestBaseIniFile::integers()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    TOxalBaseIniFile ini(path());
    ini.WriteString(QStringLiteral("N"), QStringLiteral("v"), stored);
    QCOMPARE(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("v"), -1), expected);
    ini.WriteInteger(QStringLiteral("N"), QStringLiteral("w"), -123);
    QCOMPARE(ini.ReadString(QStringLiteral("N"), QStringLiteral("w"), QString()), QStringLiteral("-123"));
}

void TestBaseIniFile::booleans()
{
    TOxalBaseIniFile ini(path());
    ini.WriteBool(QStringLiteral("B"), QStringLiteral("t"), true);
    ini.WriteBool(QStringLiteral("B"), QStringLiteral("f"), false);
    ini.WriteString(QStringLiteral("B"), QStringLiteral("two"), QStringLiteral("2"));
    QCOMPARE(ini.ReadString(QStringLiteral("B"), QStringLiteral("t"), QString()), QStringLiteral("1"));
    QCOMPARE(ini.ReadString(QStringLiteral("B"), QStringLiteral("f"), QString()), QStringLiteral("0"));
    // Here and in the next check the default is the opposite of the expected result, so falling
    // back to it would fail the test.
    QVERIFY(ini.ReadBool(QStringLiteral("B"), QStringLiteral("two"), false));
    QVERIFY(!ini.ReadBool(QStringLiteral("B"), QStringLiteral("f"), true));
    QVERIFY(ini.ReadBool(QStringLiteral("B"), QStringLiteral("absent"), true));
}

void TestBaseIniFile::utf8RoundTrip()
{
    const QString text = QStringLiteral("Δημιουργήθηκαν οι φάκελοι – «Αθήνα»");
    TOxalBaseIniFile ini(path());
    ini.WriteString(QStringLiteral("ΓΕΝΙΚΑ"), QStringLiteral("Τίτλος"), text);
    // Read through a fresh object and in other letter case, so the text must have come from the
    // file.
    QCOMPARE(TOxalBaseIniFile(path()).ReadString(QStringLiteral("γενικα"), QStringLiteral("ΤΊΤΛΟΣ"), QString()), text);
    QVERIFY(contents().contains(text));
}

void TestBaseIniFile::sectionListings()
{
    // The line without an equals sign is not a key and is left out of the listings. Blanks around
    // K2 and its value go, but the one inside stays, and sql=a=b splits at the first equals sign
    // only. B has a header and no keys, yet exists.
    setContents("[A]\nk1=v1\nK2 = v 2 \nnot a key\nsql=a=b\n[B]\n");
    TOxalBaseIniFile ini(path());
    QCOMPARE(ini.ReadSections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(ini.ReadSection(QStringLiteral("a")), (QStringList{QStringLiteral("k1"), QStringLiteral("K2"), QStringLiteral("sql")}));
    QCOMPARE(ini.ReadSectionValues(QStringLiteral("A")),
             (QStringList{QStringLiteral("k1=v1"), QStringLiteral("K2=v 2"), QStringLiteral("sql=a=b")}));
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("SQL"), QString()), QStringLiteral("a=b"));
    QVERIFY(ini.SectionExists(QStringLiteral("b")));
    QVERIFY(ini.ReadSection(QStringLiteral("B")).isEmpty());
    QVERIFY(!ini.SectionExists(QStringLiteral("C")));
}

void TestBaseIniFile::eraseAndDelete()
{
    setContents("[A]\nx=1\ny=2\n[B]\nz=3\n");
    TOxalBaseIniFile ini(path());
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
    QCOMPARE(contents(), QStringLiteral("[A]\ny=2\n[B]\nz=3\n"));
    ini.EraseSection(QStringLiteral("A"));
    QCOMPARE(contents(), QStringLiteral("[B]\nz=3\n"));
}

void TestBaseIniFile::writeEntriesInOneRewrite()
{
    setContents("[L]\nItemsCount=3\nSTR_1=a\nSTR_2=b\nSTR_3=c\n");
    TOxalBaseIniFile ini(path());
    // STR_4 is not in the file: deleting an absent key must change nothing and raise nothing.
    ini.WriteEntries(QStringLiteral("L"), {{QStringLiteral("ItemsCount"), QStringLiteral("1")}, {QStringLiteral("STR_1"), QStringLiteral("z")}},
                     {QStringLiteral("STR_2"), QStringLiteral("STR_3"), QStringLiteral("STR_4")});
    QCOMPARE(contents(), QStringLiteral("[L]\nItemsCount=1\nSTR_1=z\n"));
}

void TestBaseIniFile::lineBreaksCannotAddKeys()
{
    TOxalBaseIniFile ini(path());
    // Each line break becomes one blank, so the text stays on the line of x and neither a section
    // B nor a key y appears.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1\n[B]\ny=2"));
    QCOMPARE(ini.ReadSections(), QStringList{QStringLiteral("A")});
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1 [B] y=2"));
}

void TestBaseIniFile::unwritableFileRaises()
{
    // The parent folder is missing, so opening for writing fails whatever rights the user has.
    // Reading the same path must still give the default.
    TOxalBaseIniFile ini(m_dir->filePath(QStringLiteral("no/such/folder/test.ini")));
    QVERIFY_THROWS_EXCEPTION(EOxalIniFileError, ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and must be seen first.
QTEST_GUILESS_MAIN(TestBaseIniFile)
#include "tst_BaseIniFile.moc"
