#include "Oxal_Script.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Broken scripts: the cases folder's scripts with tokens deleted, doubled,
// swapped or replaced, lines cut or doubled and stray tokens inserted, each
// compiled and, when it compiles, run. None may crash, hang or fail without
// a message. The mutations come from fixed seeds, so a failure names the seed
// that repeats it. A short pass runs by default; TAVRION_SCRIPT_FUZZ_COUNT sets
// how many scripts to try (tens of thousands under the sanitizers) and
// TAVRION_SCRIPT_FUZZ_FIRST the first seed.
class TestScriptBrokenSources : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void brokenScriptsFailCleanly();
};

namespace {

const int kDefaultCount = 1000;
const std::chrono::milliseconds kRunLimit {200};

QString caseSourcesFolder()
{
    return QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR")).filePath(QStringLiteral("platform/script/tests/cases"));
}

QStringList caseSources()
{
    QDirIterator it(caseSourcesFolder(), {QStringLiteral("*.pas")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    QStringList sources;
    for (const QString &path : std::as_const(paths)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources << QString::fromUtf8(file.readAll());
    }
    return sources;
}

// A source as tokens: words, numbers, quoted texts, comments, symbols and
// the white space between them, so that joining them gives the source back.
QStringList tokenize(const QString &source)
{
    static const QRegularExpression token(QStringLiteral(
        R"('(?:[^'\n]|'')*'?|\{[^}]*\}?|//[^\n]*|\(\*.*?\*\)|[A-Za-z_][A-Za-z0-9_]*|\$?[0-9A-Fa-f]+(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?|#[0-9]+|:=|<=|>=|<>|\.\.|\s+|.)"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList tokens;
    auto it = token.globalMatch(source);
    while (it.hasNext())
        tokens << it.next().captured();
    return tokens;
}

// Tokens a mutation may insert: what the grammar is made of and values at
// the edges of the types.
const QStringList &strayTokens()
{
    static const QStringList tokens = {
        QStringLiteral("begin"), QStringLiteral("end"), QStringLiteral("end."), QStringLiteral(";"), QStringLiteral(":="),
        QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral(","),
        QStringLiteral("."), QStringLiteral(".."), QStringLiteral(":"), QStringLiteral("^"), QStringLiteral("@"),
        QStringLiteral("if"), QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("while"), QStringLiteral("do"),
        QStringLiteral("for"), QStringLiteral("to"), QStringLiteral("downto"), QStringLiteral("repeat"), QStringLiteral("until"),
        QStringLiteral("case"), QStringLiteral("of"), QStringLiteral("try"), QStringLiteral("except"), QStringLiteral("finally"),
        QStringLiteral("raise"), QStringLiteral("on"), QStringLiteral("with"), QStringLiteral("var"), QStringLiteral("const"),
        QStringLiteral("type"), QStringLiteral("function"), QStringLiteral("procedure"), QStringLiteral("forward"),
        QStringLiteral("array"), QStringLiteral("set"), QStringLiteral("record"), QStringLiteral("class"), QStringLiteral("nil"),
        QStringLiteral("not"), QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("xor"), QStringLiteral("div"),
        QStringLiteral("mod"), QStringLiteral("shl"), QStringLiteral("shr"), QStringLiteral("in"), QStringLiteral("is"),
        QStringLiteral("as"), QStringLiteral("exit"), QStringLiteral("break"), QStringLiteral("continue"),
        QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("="),
        QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="), QStringLiteral("<>"),
        QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("255"), QStringLiteral("2147483647"),
        QStringLiteral("9223372036854775807"), QStringLiteral("99999999999999999999"), QStringLiteral("1e308"),
        QStringLiteral("$FFFFFFFF"), QStringLiteral("#0"), QStringLiteral("''"), QStringLiteral("'x'"), QStringLiteral("'"),
        QStringLiteral("{"), QStringLiteral("(*"), QStringLiteral("Result"), QStringLiteral("Self"), QStringLiteral("Print"),
        QStringLiteral("Integer"), QStringLiteral("string"), QStringLiteral("Variant"), QStringLiteral("Exception"),
        QStringLiteral("Length"), QStringLiteral("SetLength"), QStringLiteral("Copy"), QStringLiteral("High"),
    };
    return tokens;
}

// Indexes of the tokens that are not white space.
QList<qsizetype> solidTokens(const QStringList &tokens)
{
    QList<qsizetype> solid;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (!tokens[i].trimmed().isEmpty())
            solid << i;
    return solid;
}

void mutateTokens(QStringList &tokens, QRandomGenerator &random)
{
    const QList<qsizetype> solid = solidTokens(tokens);
    if (solid.isEmpty()) {
        tokens << strayTokens().at(random.bounded(strayTokens().size()));
        return;
    }
    const qsizetype at = solid.at(random.bounded(solid.size()));
    const qsizetype other = solid.at(random.bounded(solid.size()));
    switch (random.bounded(6)) {
    case 0: tokens.removeAt(at); break;
    case 1: tokens.insert(at, tokens.at(at)); break;
    case 2: tokens.swapItemsAt(at, other); break;
    case 3: tokens[at] = tokens.at(other); break;
    case 4: tokens.insert(at, strayTokens().at(random.bounded(strayTokens().size())) + QLatin1Char(' ')); break;
    default: tokens[at] = strayTokens().at(random.bounded(strayTokens().size())); break;
    }
}

void mutateLines(QString &source, QRandomGenerator &random)
{
    QStringList lines = source.split(QLatin1Char('\n'));
    const qsizetype at = random.bounded(lines.size());
    switch (random.bounded(3)) {
    case 0: lines.removeAt(at); break;
    case 1: lines.insert(at, lines.at(at)); break;
    default: lines.swapItemsAt(at, random.bounded(lines.size())); break;
    }
    source = lines.join(QLatin1Char('\n'));
}

// Mostly one mutation, so that many broken scripts still compile and run;
// mostly of tokens; sometimes the source is cut short.
QString mutate(const QString &source, QRandomGenerator &random)
{
    QString result = source;
    const int count = random.bounded(4) == 0 ? 2 + random.bounded(3) : 1;
    for (int i = 0; i < count; ++i) {
        const int choice = random.bounded(10);
        if (choice < 7) {
            QStringList tokens = tokenize(result);
            mutateTokens(tokens, random);
            result = tokens.join(QString());
        } else if (choice < 9) {
            mutateLines(result, random);
        } else if (!result.isEmpty()) {
            result.truncate(random.bounded(result.size()));
        }
    }
    return result;
}

// Stops a run that outlasts its limit, from a thread of its own: a mutation
// easily turns a loop's bound or condition into one that never ends.
class RunWatchdog
{
public:
    explicit RunWatchdog(TOxalScript &script) : m_script(script), m_thread([this] { watch(); }) {}
    ~RunWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    void startRun()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_run;
            m_deadline = std::chrono::steady_clock::now() + kRunLimit;
            m_running = true;
        }
        m_wake.notify_one();
    }
    void endRun()
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (!m_running) {
                m_wake.wait(lock);
                continue;
            }
            const quint64 run = m_run;
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_running && m_run == run)
                m_script.requestStop();
            // Asked again until the run ends: a request made as the run was
            // starting may have been cleared by it.
            if (m_running && m_run == run)
                m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
        }
    }

    TOxalScript &m_script;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    quint64 m_run = 0;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread;
};

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

void TestScriptBrokenSources::brokenScriptsFailCleanly()
{
    const QStringList sources = caseSources();
    QVERIFY2(!sources.isEmpty(), qPrintable(caseSourcesFolder()));
    const int count = environmentNumber("TAVRION_SCRIPT_FUZZ_COUNT", kDefaultCount);
    const int first = environmentNumber("TAVRION_SCRIPT_FUZZ_FIRST", 0);

    TOxalScript script;
    script.addFunction(QStringLiteral("procedure Print(V: Variant);"), [](TOxalScriptCall &) { return TOxalScriptValue(); });
    RunWatchdog watchdog(script);
    int compiled = 0;
    for (int seed = first; seed < first + count; ++seed) {
        QRandomGenerator random(quint32(seed) * 2654435761u + 1);
        const QString source = mutate(sources.at(seed % sources.size()), random);
        const QByteArray where = "seed " + QByteArray::number(seed) + ":\n" + source.toUtf8();
        script.setSource(source);
        if (!script.compile()) {
            QVERIFY2(!script.error().message.isEmpty() && script.error().line > 0, where.constData());
            continue;
        }
        ++compiled;
        watchdog.startRun();
        const bool ok = script.execute();
        watchdog.endRun();
        if (!ok)
            QVERIFY2(!script.error().message.isEmpty(), where.constData());
    }
    qInfo("%d broken scripts, %d of them compiled and ran", count, compiled);
}

QTEST_GUILESS_MAIN(TestScriptBrokenSources)
#include "tst_ScriptBrokenSources.moc"
