#include "Oxal_Script.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

// Runs every script of tests/cases: NAME.pas with NAME.out (the lines the
// script prints) or NAME.err (the error text, "message at line:column",
// of a script that must fail to compile or to run). Scripts print with
// Print(V), a host procedure, so that every case also passes through the
// host binding.
class TestScriptCases : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void run_data();
    void run();
    void cutSourcesFailCleanly_data();
    void cutSourcesFailCleanly();
};

namespace {

QString casesFolder()
{
    return QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR")).filePath(QStringLiteral("platform/script/tests/cases"));
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

void TestScriptCases::run_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator it(casesFolder(), {QStringLiteral("*.pas")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    if (paths.isEmpty())
        QTest::newRow("no cases found") << casesFolder();
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QDir(casesFolder()).relativeFilePath(path))) << path;
}

void TestScriptCases::run()
{
    QFETCH(QString, path);
    QVERIFY2(path.endsWith(QLatin1String(".pas")), qPrintable(path));
    QString base = path.chopped(4);
    bool expectsError = QFile::exists(base + QStringLiteral(".err"));
    QString expected = readText(base + (expectsError ? QStringLiteral(".err") : QStringLiteral(".out"))).trimmed();

    TOxalScript script;
    QStringList output;
    script.addFunction(QStringLiteral("procedure Print(V: Variant);"), [&](TOxalScriptCall &call) {
        const TOxalScriptValue &v = call.arg(0);
        output << (v.isNull() ? QStringLiteral("Null") : v.toString(call.script->formatSettings()));
        return TOxalScriptValue();
    });
    script.setDialogs({[&](const QString &message) { output << QStringLiteral("ShowMessage: ") + message; }, {}, {}});
    script.setSource(readText(path));
    bool ok = script.compile() && script.execute();
    if (expectsError) {
        QVERIFY2(!ok, qPrintable(output.join(QLatin1Char('\n'))));
        QCOMPARE(script.error().text(), expected);
    } else {
        QVERIFY2(ok, qPrintable(script.error().text()));
        QCOMPARE(output.join(QLatin1Char('\n')).trimmed(), expected);
    }
}

void TestScriptCases::cutSourcesFailCleanly_data()
{
    run_data();
}

// Every prefix of every case compiles or fails with a positioned message;
// none may crash the compiler or leave it without an error text.
void TestScriptCases::cutSourcesFailCleanly()
{
    QFETCH(QString, path);
    QString source = readText(path);
    TOxalScript script;
    script.addFunction(QStringLiteral("procedure Print(V: Variant);"), [](TOxalScriptCall &) { return TOxalScriptValue(); });
    qsizetype step = std::max<qsizetype>(2, source.size() / 150);
    for (qsizetype length = 0; length < source.size(); length += step) {
        script.setSource(source.left(length));
        if (!script.compile())
            QVERIFY2(!script.error().message.isEmpty() && script.error().line > 0, qPrintable(source.left(length)));
    }
}

QTEST_GUILESS_MAIN(TestScriptCases)
#include "tst_ScriptCases.moc"
