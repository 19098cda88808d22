/*
 * Runs Vell_AutoDocFileName over tables of inputs and checks the paths or the error text it
 * returns. The set-up lays out a template folder, a default folder and an output folder under one
 * temporary root, and a helper builds an input over them that is accepted as it stands. Each test
 * then overrides just the fields its row is about, so a refusal can be traced to that one value.
 * Accepted rows are compared by full path, refused ones by a piece of the message and by an output
 * folder that is still empty.
 */
#include <Vell_AutoDocFileName.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The name of a produced court document: where its template is found, the
// file it is written to, and every setting or value that stops production
// before anything is written.
class TestAutoDocFileName : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outputName_data();
    void outputName();
    void templateFound_data();
    void templateFound();
    void refused_data();
    void refused();

private:
    TAutoDocNameInput input() const;

    QTemporaryDir m_root;
    QString m_templates;
    QString m_output;
};

void TestAutoDocFileName::initTestCase()
{
    QVERIFY(m_root.isValid());
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("templates")) && root.mkpath(QStringLiteral("default"))
            && root.mkpath(QStringLiteral("dikografa")));
    m_templates = root.filePath(QStringLiteral("templates"));
    // The canonical path is empty for a folder that does not exist, so mkpath has to come first.
    // Links in the temporary path are resolved here because outputName compares against this text
    // literally.
    m_output = QFileInfo(root.filePath(QStringLiteral("dikografa"))).canonicalFilePath();
    // Both folders get a file of the same name, so only the folder in the result tells which of
    // the two was found.
    for (const QString &file : {QStringLiteral("templates/Agogi.rtf"), QStringLiteral("default/Agogi.rtf")}) {
        QFile rtf(root.filePath(file));
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1 }");
    }
}

// Prefix and mask are left at their defaults, which is the plain case of the first outputName row.
TAutoDocNameInput TestAutoDocFileName::input() const
{
    TAutoDocNameInput in;
    in.templateName = m_templates + QStringLiteral("/Agogi.rtf");
    in.defaultTemplatePath = m_root.filePath(QStringLiteral("default"));
    in.outputFolder = m_output;
    in.indication = QStringLiteral("ΑΓΩΓΗ");
    in.caseId = 42;
    return in;
}

void TestAutoDocFileName::outputName_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("caseId");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    // The case ID is padded with zeros to five digits, so 42 gives 00042, while 1234567 is already
    // longer and is kept whole.
    QTest::newRow("no prefix") << QString() << 42 << QString() << QStringLiteral("00042-ΑΓΩΓΗ.doc");
    QTest::newRow("a prefix") << QStringLiteral("ΕΠ") << 42 << QString() << QStringLiteral("ΕΠ_00042-ΑΓΩΓΗ.doc");
    // Naming TYPE_0 gives the same form as an empty mask; TYPE_1 is refused further down.
    QTest::newRow("the mask named") << QString() << 123 << QStringLiteral("TYPE_0") << QStringLiteral("00123-ΑΓΩΓΗ.doc");
    QTest::newRow("a long case ID") << QString() << 1234567 << QString() << QStringLiteral("1234567-ΑΓΩΓΗ.doc");
}

void TestAutoDocFileName::outputName()
{
    QFETCH(QString, prefix);
    QFETCH(int, caseId);
    QFETCH(QString, mask);
    QFETCH(QString, name);
    TAutoDocNameInput in = input();
    in.prefix = prefix;
    in.caseId = caseId;
    in.mask = mask;
    const TAutoDocFileName result = Vell_AutoDocFileName(in);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.outputPath, m_output + u'/' + name);
}

void TestAutoDocFileName::templateFound_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("found"); // under the temporary folder
    QTest::newRow("where it is named") << QStringLiteral("templates/Agogi.rtf") << QStringLiteral("templates/Agogi.rtf");
    QTest::newRow("a bare name") << QStringLiteral("Agogi.rtf") << QStringLiteral("default/Agogi.rtf");
    // The folder part is dropped when the file is not there, and the bare file name is looked up
    // in the default folder.
    QTest::newRow("a folder that is gone") << QStringLiteral("gone/Agogi.rtf") << QStringLiteral("default/Agogi.rtf");
}

void TestAutoDocFileName::templateFound()
{
    QFETCH(QString, templateName);
    QFETCH(QString, found);
    TAutoDocNameInput in = input();
    // A bare name must reach the function without any folder, so only names with a slash are
    // placed under the temporary root.
    in.templateName = templateName.contains(u'/') ? m_root.filePath(templateName) : templateName;
    const TAutoDocFileName result = Vell_AutoDocFileName(in);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.templatePath, QFileInfo(m_root.filePath(found)).absoluteFilePath());
}

void TestAutoDocFileName::refused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString badName = QStringLiteral("Μη αποδεκτό όνομα αρχείου");
    QTest::newRow("no template") << "template" << QString() << "Δεν έχετε ορίσει το Όνομα Αρχείου";
    // Neither the named folder nor the default one holds Other.rtf, so the fallback fails too.
    QTest::newRow("template missing in its folder") << "template" << "templates/Other.rtf" << "Other.rtf<br>";
    QTest::newRow("bare template missing") << "template" << "Other.rtf" << "Other.rtf<br>";
    QTest::newRow("no output folder") << "output" << "  " << "Δεν έχετε ορίσει τον Κατάλογο";
    QTest::newRow("output folder missing") << "output" << "nowhere" << "ΔΕΝ υφίσταται ή ΔΕΝ είναι προσβάσιμος!";
    QTest::newRow("no indication") << "indication" << QString() << "Δεν έχετε ορίσει το Διακριτικό";
    QTest::newRow("another mask") << "mask" << "TYPE_1" << "TYPE_1";
    QTest::newRow("prefix climbing out") << "prefix" << "../x" << badName;
    QTest::newRow("prefix with a backslash") << "prefix" << "a\\b" << badName;
    QTest::newRow("indication with a slash") << "indication" << "ΑΓ/ΩΓΗ" << badName;
    QTest::newRow("indication with a control character") << "indication" << "ΑΓ\nΩΓΗ" << badName;
    QTest::newRow("indication of dots") << "indication" << ".." << badName;
}

void TestAutoDocFileName::refused()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TAutoDocNameInput in = input();
    // "nowhere" has no slash but still needs the root in front, or the result would depend on the
    // working directory. Prefix, indication and mask rows use the raw value, not this path.
    const QString path = value.contains(u'/') || value == QLatin1String("nowhere") ? m_root.filePath(value) : value;
    if (field == QLatin1String("template"))
        in.templateName = value.contains(u'/') ? path : value;
    else if (field == QLatin1String("output"))
        in.outputFolder = value.trimmed().isEmpty() ? value : path;
    else if (field == QLatin1String("indication"))
        in.indication = value;
    else if (field == QLatin1String("mask"))
        in.mask = value;
    else
        in.prefix = value;
    const TAutoDocFileName result = Vell_AutoDocFileName(in);
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
    QVERIFY(result.outputPath.isEmpty());
    // Hidden from a plain comparison of the result, a file created before the refusal would show
    // up here.
    QCOMPARE(QDir(m_output).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

QTEST_MAIN(TestAutoDocFileName)
#include "tst_AutoDocFileName.moc"
