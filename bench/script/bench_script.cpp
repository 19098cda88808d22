// Runs the same small programs in our PascalScript interpreter and in Lua 5.4
// (the interpreter an embedder would otherwise reach for), in the same run,
// and prints the time of each and the ratio ours / Lua. Both sides count
// processor time (Lua's os.clock is clock()), so that a busy machine, which
// stretches the wall clock, does not skew the ratio. Ours runs twice: bare,
// and with the 100 ms heartbeat that the script window gives every run, whose
// poll must cost nothing.

#include "Oxal_Script.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <ctime>

namespace {

struct Program
{
    const char *name;
    const char *pascal;
    const char *lua; // prints the seconds its work took and its result
};

const Program kPrograms[] = {
    {"numeric loop",
     "var i, total: Integer;\n"
     "begin\n"
     "  total := 0;\n"
     "  for i := 1 to 10000000 do total := (total + i * i) mod 1000003;\n"
     "  Result := total;\n"
     "end.",
     "local t = os.clock(); local total = 0\n"
     "for i = 1, 10000000 do total = (total + i * i) % 1000003 end\n"
     "print(os.clock() - t, total)"},
    {"string building",
     "var i: Integer; s: string;\n"
     "begin\n"
     "  s := '';\n"
     "  for i := 1 to 300000 do s := s + IntToStr(i mod 10);\n"
     "  Result := Length(s);\n"
     "end.",
     "local t = os.clock(); local parts = {}\n"
     "for i = 1, 300000 do parts[#parts + 1] = tostring(i % 10) end\n"
     "local s = table.concat(parts)\n"
     "print(os.clock() - t, #s)"},
    {"recursion",
     "function Fib(n: Integer): Integer;\n"
     "begin\n"
     "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
     "end;\n"
     "begin\n"
     "  Result := Fib(30);\n"
     "end.",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
     "local t = os.clock(); local r = fib(30)\n"
     "print(os.clock() - t, r)"},
};

double runOurs(const Program &program, bool heartbeat, QString &result)
{
    TOxalScript script;
    int beats = 0;
    if (heartbeat)
        script.setHeartbeat([&beats] { ++beats; }, 100);
    script.addVariable(QStringLiteral("Result"), QStringLiteral("Variant"));
    script.setSource(QString::fromLatin1(program.pascal));
    if (!script.compile()) {
        result = script.error().text();
        return -1;
    }
    const std::clock_t start = std::clock();
    bool ok = script.execute();
    double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    result = ok ? script.variable(QStringLiteral("Result")).toString() : script.error().text();
    return seconds;
}

double runLua(const QString &lua, const Program &program, QString &result)
{
    QProcess process;
    process.start(lua, {QStringLiteral("-e"), QString::fromLatin1(program.lua)});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    QStringList fields = QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    result = fields.value(1);
    return fields.value(0).toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString lua = QStandardPaths::findExecutable(QStringLiteral("lua5.4"));
    std::printf("%-16s %12s %12s %12s %8s %8s\n", "program", "ours (ms)", "beating (ms)", "lua (ms)", "ratio",
                "beating");
    auto keepBest = [](double seconds, double &best) {
        if (seconds >= 0 && (best < 0 || seconds < best))
            best = seconds;
    };
    for (const Program &program : kPrograms) {
        QString ours, beating, theirs;
        double best = -1, bestBeating = -1, bestLua = -1;
        for (int round = 0; round < 5; ++round) { // the best of five evens out a busy machine
            keepBest(runOurs(program, false, ours), best);
            keepBest(runOurs(program, true, beating), bestBeating);
            if (!lua.isEmpty())
                keepBest(runLua(lua, program, theirs), bestLua);
        }
        if (best < 0 || bestBeating < 0) {
            std::printf("%-16s failed: %s\n", program.name, qPrintable(best < 0 ? ours : beating));
            continue;
        }
        if (bestLua <= 0) {
            std::printf("%-16s %12.1f %12.1f %12s %8s %8s\n", program.name, best * 1000, bestBeating * 1000, "no lua5.4",
                        "-", "-");
            continue;
        }
        if (ours != theirs || beating != theirs)
            std::printf("%-16s results differ: %s / %s / %s\n", program.name, qPrintable(ours), qPrintable(beating),
                        qPrintable(theirs));
        std::printf("%-16s %12.1f %12.1f %12.1f %8.1f %8.1f\n", program.name, best * 1000, bestBeating * 1000,
                    bestLua * 1000, best / bestLua, bestBeating / bestLua);
    }
    return 0;
}
