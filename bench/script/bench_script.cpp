// Runs the same small programs in our PascalScript interpreter and in Lua 5.4
// (the interpreter an embedder would otherwise reach for), in the same run,
// and prints the time of each and the ratio ours / Lua. Both sides count
// processor time (Lua's os.clock is clock()), so that a busy machine, which
// stretches the wall clock, does not skew the ratio. Ours runs twice: bare,
// and with the 100 ms heartbeat that the script window gives every run, whose
// poll must cost nothing.
//
// Each program runs in several processes of its own; every process keeps
// its best round and the slowest process's best is the figure. On a shared
// virtual machine a processor can run a good deal slower than its fellows
// for minutes, whatever runs on it, so the i-th process of ours and the
// i-th of Lua's run on the same processor. The recursion runs in more
// processes still, Lua's beside ours, and the spread of each is printed with
// the processor of every process. Last, the bytes an array of each simple
// element type takes per element.

#include "Oxal_Script.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

// Live heap bytes, so that what an array's elements take can be read off.
namespace {
// Constant initialised, so it is ready even for allocations made by other static objects before
// main.
std::atomic<long long> liveBytes {0};
}

// Replaces the allocator of the whole program. Zero bytes are asked for as one, because malloc(0)
// may return null and that would be taken for a lack of memory.
void *operator new(std::size_t size)
{
    void *memory = std::malloc(size ? size : 1);
    if (!memory)
        throw std::bad_alloc();
    // Counts the usable size of the block, which may exceed the size asked for. The delete side
    // measures the same way, so the two cancel out exactly. Only memory obtained through operator
    // new is counted, not direct calls to malloc.
    liveBytes.fetch_add(qint64(malloc_usable_size(memory)), std::memory_order_relaxed);
    return memory;
}

// Passes on to the single form, so an array is counted once, there.
void *operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void *memory) noexcept
{
    // The size has to be read before free, after which the block may no longer be looked at.
    if (memory)
        liveBytes.fetch_sub(qint64(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

void operator delete[](void *memory) noexcept
{
    operator delete(memory);
}

// The size given by the compiler is ignored: subtracting it instead of the usable size would let
// the counter drift.
void operator delete(void *memory, std::size_t) noexcept
{
    operator delete(memory);
}

void operator delete[](void *memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace {

constexpr int kProcesses = 5;
constexpr int kRecursionProcesses = 10;
// Each process's rounds span a second or more: this machine's cores slow
// down for a second at a time, and a process whose few rounds all fell in one
// such spell counted as the slowest.
constexpr int kRounds = 15;

// One task written twice. Both versions must produce the same result as text, since the two
// strings are compared before the times are printed. The name is the row label and also how main
// finds the recursion entry.
struct Program
{
    const char *name;
    const char *pascal;
    const char *lua; // `work()` does the work and returns its result
};

// Each Pascal program leaves its answer in Result, which runOurs registers from outside, and each
// Lua text ends with a local function work that kLuaRounds, appended to the same chunk, can call.
// Changing a loop count or a constant on one side means changing it on the other, or the results
// will differ.
const Program kPrograms[] = {
    {"numeric loop",
     "var i, total: Integer;\n"
     "begin\n"
     "  total := 0;\n"
     "  for i := 1 to 10000000 do total := (total + i * i) mod 1000003;\n"
     "  Result := total;\n"
     "end.",
     "local function work() local total = 0\n"
     "for i = 1, 10000000 do total = (total + i * i) % 1000003 end\n"
     "return total end"},
    {"string building",
     "var i: Integer; s: string;\n"
     "begin\n"
     "  s := '';\n"
     "  for i := 1 to 300000 do s := s + IntToStr(i mod 10);\n"
     "  Result := Length(s);\n"
     "end.",
     "local function work() local parts = {}\n"
     "for i = 1, 300000 do parts[#parts + 1] = tostring(i % 10) end\n"
     "return #table.concat(parts) end"},
    {"Pos",
     "var i, found: Integer; s: string;\n"
     "begin\n"
     "  s := '';\n"
     "  for i := 1 to 200 do s := s + IntToStr(i) + ',';\n"
     "  found := 0;\n"
     "  for i := 1 to 300000 do found := found + Pos(IntToStr(i mod 200 + 1) + ',', s);\n"
     "  Result := found;\n"
     "end.",
     "local function work() local parts = {}\n"
     "for i = 1, 200 do parts[#parts + 1] = tostring(i) .. ',' end\n"
     "local s, found = table.concat(parts), 0\n"
     "for i = 1, 300000 do found = found + string.find(s, tostring(i % 200 + 1) .. ',', 1, true) end\n"
     "return found end"},
    {"Copy",
     "var i, total: Integer; s, part: string;\n"
     "begin\n"
     "  s := 'The quick brown fox jumps over the lazy dog';\n"
     "  total := 0;\n"
     "  for i := 1 to 1000000 do begin\n"
     "    part := Copy(s, i mod 40 + 1, 4);\n"
     "    if part[1] = 'o' then total := total + 2 else total := total + Length(part);\n"
     "  end;\n"
     "  Result := total;\n"
     "end.",
     "local function work() local s, total = 'The quick brown fox jumps over the lazy dog', 0\n"
     "for i = 1, 1000000 do\n"
     "  local part = string.sub(s, i % 40 + 1, i % 40 + 4)\n"
     "  if string.sub(part, 1, 1) == 'o' then total = total + 2 else total = total + #part end\n"
     "end\n"
     "return total end"},
    {"StrToInt",
     "var i, total: Integer;\n"
     "begin\n"
     "  total := 0;\n"
     "  for i := 1 to 500000 do total := (total + StrToInt(IntToStr(i * 7))) mod 1000003;\n"
     "  Result := total;\n"
     "end.",
     "local function work() local total = 0\n"
     "for i = 1, 500000 do total = (total + math.tointeger(tonumber(tostring(i * 7)))) % 1000003 end\n"
     "return total end"},
    {"appends",
     "var i: Integer; s, line: string;\n"
     "begin\n"
     "  s := '';\n"
     "  for i := 1 to 200000 do begin\n"
     "    line := 'item ';\n"
     "    line := line + IntToStr(i);\n"
     "    s := s + line;\n"
     "    s := s + Chr(65 + i mod 26);\n"
     "  end;\n"
     "  Result := Length(s);\n"
     "end.",
     "local function work() local parts = {}\n"
     "for i = 1, 200000 do\n"
     "  local line = 'item ' .. tostring(i)\n"
     "  parts[#parts + 1] = line\n"
     "  parts[#parts + 1] = string.char(65 + i % 26)\n"
     "end\n"
     "return #table.concat(parts) end"},
    {"key and value",
     "var i, at, total: Integer; s, value: string;\n"
     "begin\n"
     "  total := 0;\n"
     "  for i := 1 to 200000 do begin\n"
     "    s := 'key' + IntToStr(i) + '=' + IntToStr(i * 3);\n"
     "    at := Pos('=', s);\n"
     "    value := Copy(s, at + 1, Length(s) - at);\n"
     "    total := (total + StrToInt(value)) mod 1000003;\n"
     "  end;\n"
     "  Result := total;\n"
     "end.",
     "local function work() local total = 0\n"
     "for i = 1, 200000 do\n"
     "  local s = 'key' .. tostring(i) .. '=' .. tostring(i * 3)\n"
     "  local at = string.find(s, '=', 1, true)\n"
     "  local value = string.sub(s, at + 1, at + #s - at)\n"
     "  total = (total + math.tointeger(tonumber(value))) % 1000003\n"
     "end\n"
     "return total end"},
    {"characters",
     "var i, j, n: Integer; s: string;\n"
     "begin\n"
     "  s := '';\n"
     "  for i := 1 to 1000 do s := s + Chr(97 + i mod 26);\n"
     "  n := 0;\n"
     "  for j := 1 to 300 do\n"
     "    for i := 1 to Length(s) do\n"
     "      if s[i] = 'e' then Inc(n);\n"
     "  Result := n;\n"
     "end.",
     "local function work() local parts = {}\n"
     "for i = 1, 1000 do parts[#parts + 1] = string.char(97 + i % 26) end\n"
     "local s, n = table.concat(parts), 0\n"
     "for j = 1, 300 do\n"
     "  for i = 1, #s do\n"
     "    if string.sub(s, i, i) == 'e' then n = n + 1 end\n"
     "  end\n"
     "end\n"
     "return n end"},
    {"recursion",
     "function Fib(n: Integer): Integer;\n"
     "begin\n"
     "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
     "end;\n"
     "begin\n"
     "  Result := Fib(30);\n"
     "end.",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
     "local function work() return fib(30) end"},
    {"mandelbrot",
     "var x, y, i, inside: Integer; cr, ci, zr, zi, t: Double;\n"
     "begin\n"
     "  inside := 0;\n"
     "  for y := 0 to 199 do\n"
     "    for x := 0 to 199 do begin\n"
     "      cr := x / 80 - 1.75; ci := y / 100 - 1.0;\n"
     "      zr := 0; zi := 0; i := 0;\n"
     "      while (i < 100) and (zr * zr + zi * zi <= 4.0) do begin\n"
     "        t := zr * zr - zi * zi + cr;\n"
     "        zi := 2.0 * zr * zi + ci;\n"
     "        zr := t;\n"
     "        i := i + 1;\n"
     "      end;\n"
     "      if i = 100 then inside := inside + 1;\n"
     "    end;\n"
     "  Result := inside;\n"
     "end.",
     "local function work() local inside = 0\n"
     "for y = 0, 199 do for x = 0, 199 do\n"
     "  local cr, ci = x / 80 - 1.75, y / 100 - 1.0\n"
     "  local zr, zi, i = 0.0, 0.0, 0\n"
     "  while i < 100 and zr * zr + zi * zi <= 4.0 do\n"
     "    local t = zr * zr - zi * zi + cr\n"
     "    zi = 2.0 * zr * zi + ci\n"
     "    zr = t\n"
     "    i = i + 1\n"
     "  end\n"
     "  if i == 100 then inside = inside + 1 end\n"
     "end end\n"
     "return inside end"},
    {"boolean sieve",
     "var flags: array of Boolean; i, j, n, primes: Integer;\n"
     "begin\n"
     "  n := 2000000; primes := 0;\n"
     "  SetLength(flags, n + 1);\n"
     "  for i := 2 to n do flags[i] := True;\n"
     "  for i := 2 to n do\n"
     "    if flags[i] then begin\n"
     "      primes := primes + 1;\n"
     "      j := i + i;\n"
     "      while j <= n do begin flags[j] := False; j := j + i; end;\n"
     "    end;\n"
     "  Result := primes;\n"
     "end.",
     "local function work() local n, primes, flags = 2000000, 0, {}\n"
     "for i = 0, n do flags[i] = false end\n"
     "for i = 2, n do flags[i] = true end\n"
     "for i = 2, n do\n"
     "  if flags[i] then\n"
     "    primes = primes + 1\n"
     "    local j = i + i\n"
     "    while j <= n do flags[j] = false; j = j + i end\n"
     "  end\n"
     "end\n"
     "return primes end"},
    {"value calls",
     "function Mix(a, b, c: Integer; x: Double; up: Boolean): Integer;\n"
     "begin\n"
     "  if up then Result := a + b * c else Result := a - b + c;\n"
     "  if x > 1000.0 then Result := Result + 1;\n"
     "end;\n"
     "var i, total: Integer;\n"
     "begin\n"
     "  total := 0;\n"
     "  for i := 1 to 2000000 do total := (total + Mix(i, i mod 7, 3, i * 0.5, i mod 2 = 0)) mod 1000003;\n"
     "  Result := total;\n"
     "end.",
     "local function mix(a, b, c, x, up)\n"
     "  local r; if up then r = a + b * c else r = a - b + c end\n"
     "  if x > 1000.0 then r = r + 1 end\n"
     "  return r end\n"
     "local function work() local total = 0\n"
     "for i = 1, 2000000 do total = (total + mix(i, i % 7, 3, i * 0.5, i % 2 == 0)) % 1000003 end\n"
     "return total end"},
};

// Lua's side of one process: the best of the rounds, then the result.
const char kLuaRounds[] = "\nlocal best, result = math.huge\n"
                          "for round = 1, %1 do local t = os.clock(); result = work(); best = math.min(best, os.clock() - t) end\n"
                          "print(best, result)";

// Times are in seconds and negative while no round has succeeded. The result holds the program's
// answer, or the reason when it failed. Lua has no heartbeat, so for it both times are the same.
struct Timing
{
    double bare = -1;
    double beating = -1;
    QString result;
};

// Runs a program once in a new interpreter and returns its processor seconds, or -1 with the error
// text in result. Compiling happens before the clock starts, so only execution counts. The
// heartbeat callback does nothing but add one, which leaves the cost of polling as the main
// difference between the two kinds of run.
double runOurs(const Program &program, bool heartbeat, QString &result)
{
    TOxalScript script;
    int beats = 0;
    if (heartbeat)
        script.setHeartbeat([&beats] { ++beats; }, 100);
    // The main programs assign Result without declaring it, so it has to be registered before
    // compiling.
    script.addVariable(QStringLiteral("Result"), QStringLiteral("Variant"));
    script.setSource(QString::fromLatin1(program.pascal));
    if (!script.compile()) {
        result = script.error().text();
        return -1;
    }
    const std::clock_t start = std::clock();
    bool ok = script.execute();
    // Read before the result is fetched and turned into text, which would otherwise be charged to
    // the program.
    double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    result = ok ? script.variable(QStringLiteral("Result")).toString() : script.error().text();
    return ok ? seconds : -1;
}

// A failed run passes -1 and changes nothing. Starting from -1, the times 0.5, -1 and 0.4 leave
// 0.5, 0.5 and 0.4.
void keepBest(double seconds, double &best)
{
    if (seconds >= 0 && (best < 0 || seconds < best))
        best = seconds;
}

// The child's side: the best rounds of one program, printed for the parent.
int runRounds(const Program &program)
{
    Timing timing;
    for (int round = 0; round < kRounds; ++round) {
        // Bare and beating runs alternate within a round, so a slow spell of the machine tends to
        // touch both. The result text is that of the latest run.
        keepBest(runOurs(program, false, timing.result), timing.bare);
        keepBest(runOurs(program, true, timing.result), timing.beating);
    }
    // The line that runProcess takes apart: two times, then the text. A program that fails still
    // exits with 0 and prints -1, which is how its reason reaches the parent. Simplifying the text
    // keeps a multi-line error on this one line.
    std::printf("%.6f %.6f %s\n", timing.bare, timing.beating, qPrintable(timing.result.simplified()));
    return 0;
}

// The processors this process may run on.
std::vector<int> allowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    // If the query fails the list stays empty, and processorFor then answers -1.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set))
                processors.push_back(cpu);
        }
    }
    return processors;
}

// The processor the `index`-th process of a series runs on.
int processorFor(int index)
{
    // Read once, on the first call. Indexes beyond the list wrap round: with processors 2 and 3
    // allowed, processes 0 to 4 get 2, 3, 2, 3, 2. The answer depends only on the index, which is
    // what puts ours and Lua's process of the same number together.
    static const std::vector<int> processors = allowedProcessors();
    return processors.empty() ? -1 : processors[size_t(index) % processors.size()];
}

// One process's best times, or a failure with its reason in `result`.
Timing runProcess(const QString &program, const QStringList &arguments, int processor)
{
    Timing timing;
    QProcess process;
    // Runs in the child between fork and exec. The affinity survives the exec, so the program is
    // pinned from its first instruction while the parent stays free to move. A negative processor
    // means no pinning.
    process.setChildProcessModifier([processor] {
        if (processor < 0)
            return;
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(processor, &set);
        sched_setaffinity(0, sizeof(set), &set);
    });
    process.start(program, arguments);
    // Waits at most five minutes. A program that cannot be started also ends here, as
    // waitForFinished then returns false, and a child still running is killed when the QProcess is
    // destroyed.
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        timing.result = QStringLiteral("process failed");
        return timing;
    }
    // Simplifying turns the tab that Lua's print puts between its values into a space, so one
    // split serves both formats. Ours, such as "0.412000 0.413000 832040", has three fields or
    // more; Lua's, such as "0.35 832040", has two.
    const QStringList fields = QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    bool ok = false;
    timing.bare = fields.value(0).toDouble(&ok);
    // Output that does not start with a number, or no output at all, counts as a failure.
    if (!ok)
        timing.bare = -1;
    timing.beating = fields.size() > 2 ? fields.value(1).toDouble() : timing.bare;
    // An error message contains spaces and was split as well, so everything from the third field
    // on is joined again.
    timing.result = fields.size() > 2 ? fields.mid(2).join(QLatin1Char(' ')) : fields.value(1);
    return timing;
}

// Starts this same executable with --run, which main answers by calling runRounds. Each process
// thus begins with a new heap and interpreter.
Timing runOursInProcess(int index, int processor)
{
    return runProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), QString::number(index)},
                      processor);
}

Timing runLuaInProcess(const QString &lua, const Program &program, int processor)
{
    // The round count is filled into the appended part alone, which keeps the % operators of the
    // program text out of the substitution.
    const QString source = QString::fromLatin1(program.lua) + QString::fromLatin1(kLuaRounds).arg(kRounds);
    return runProcess(lua, {QStringLiteral("-e"), source}, processor);
}

// The slowest process's best; a failed process fails the whole.
Timing worstOf(const std::vector<Timing> &runs)
{
    // Needs at least one run. Each column takes its own maximum, so bests of 0.40, 0.45 and 0.42
    // give 0.45, and the bare and beating figures may come from different processes.
    Timing worst = runs.front();
    for (const Timing &run : runs) {
        if (run.bare < 0 || run.beating < 0)
            return run;
        worst.bare = std::max(worst.bare, run.bare);
        worst.beating = std::max(worst.beating, run.beating);
        // Differing answers do not stop the comparison; they turn into a text that will not match
        // the other side, so printComparison reports them.
        if (run.result != worst.result)
            worst.result = QStringLiteral("differs between processes: %1 / %2").arg(worst.result, run.result);
    }
    return worst;
}

// Prints one table row, in milliseconds. A failure of ours leaves only its reason, and without a
// usable Lua time our own times are still shown, with dashes for the ratios. Both ratios divide by
// the same Lua time: 50 ms bare and 52 ms beating against 40 ms give 1.25 and 1.30. Differing
// results add a line but do not suppress the times.
void printComparison(const Program &program, const Timing &ours, const Timing &theirs, bool haveLua)
{
    if (ours.bare < 0) {
        std::printf("%-16s failed: %s\n", program.name, qPrintable(ours.result));
        return;
    }
    if (!haveLua || theirs.bare <= 0) {
        std::printf("%-16s %12.1f %12.1f %12s %8s %8s\n", program.name, ours.bare * 1000, ours.beating * 1000,
                    haveLua ? "lua failed" : "no lua5.4", "-", "-");
        return;
    }
    if (ours.result != theirs.result)
        std::printf("%-16s results differ: %s / %s\n", program.name, qPrintable(ours.result), qPrintable(theirs.result));
    std::printf("%-16s %12.1f %12.1f %12.1f %8.2f %8.2f\n", program.name, ours.bare * 1000, ours.beating * 1000,
                theirs.bare * 1000, ours.bare / theirs.bare, ours.beating / theirs.bare);
}

// Ours and Lua's best times in milliseconds, process by process, with the processor of each.
void printSpread(const char *who, const std::vector<std::pair<int, double>> &runs)
{
    // The times are sorted for the figures, while the list of texts keeps the order of the
    // processes, so each time stays next to its processor. The runs must not be empty. For an even
    // number the upper of the two middle values is printed, index 5 of 10.
    std::vector<double> times;
    QStringList each;
    for (const auto &[processor, ms] : runs) {
        times.push_back(ms);
        each << QStringLiteral("cpu%1 %2").arg(processor).arg(ms, 0, 'f', 1);
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-5s min %.1f, median %.1f, max %.1f; max / min %.2f (%s)\n", who, times.front(),
                times[times.size() / 2], times.back(), times.back() / times.front(), qPrintable(each.join(u", ")));
}

// Runs both sides in turn on the same processor, like the main table but with more processes. A
// failure of ours ends the whole section, whereas a failed Lua run is only left out, so Lua's list
// may be the shorter one. Only the bare time is used.
void printRecursionSpread(int index, const QString &lua)
{
    std::vector<std::pair<int, double>> ours, theirs;
    for (int i = 0; i < kRecursionProcesses; ++i) {
        const int processor = processorFor(i);
        const Timing run = runOursInProcess(index, processor);
        if (run.bare < 0) {
            std::printf("recursion spread: failed: %s\n", qPrintable(run.result));
            return;
        }
        ours.emplace_back(processor, run.bare * 1000);
        if (lua.isEmpty())
            continue;
        const Timing luaRun = runLuaInProcess(lua, kPrograms[index], processor);
        if (luaRun.bare > 0)
            theirs.emplace_back(processor, luaRun.bare * 1000);
    }
    std::printf("\nrecursion in %d processes (ms):\n", kRecursionProcesses);
    printSpread("ours", ours);
    if (!theirs.empty())
        printSpread("lua", theirs);
}

// The heap an array of `count` elements of the type keeps while the script holds it.
double bytesPerElement(const char *elementType, int count)
{
    TOxalScript script;
    script.setSource(QStringLiteral("var a: array of %1;\nbegin\n  SetLength(a, %2);\nend.")
                         .arg(QLatin1String(elementType))
                         .arg(count));
    if (!script.compile())
        return -1;
    // Read after compiling, so the compiled program is not counted.
    const long long before = liveBytes.load();
    if (!script.execute())
        return -1;
    // The script object is still alive and holds the array in its variable a. Anything else that
    // execution keeps is divided by count too: 8,000,100 bytes for a million elements still prints
    // as 8.0.
    return double(liveBytes.load() - before) / count;
}

void printArraySizes()
{
    std::printf("\nbytes per array element:");
    // A million elements make the fixed overhead vanish in the one decimal printed. A type that
    // fails to compile or run shows as -1.0.
    for (const char *type : {"Boolean", "Integer", "Int64", "Double", "Char"})
        std::printf(" %s %.1f;", type, bytesPerElement(type, 1000000));
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    constexpr int programCount = int(std::size(kPrograms));
    // The child's branch comes before anything is printed, because the parent expects the first
    // word of the output to be a time. An index out of range exits with 2, which the parent
    // reports as a failed process.
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--run")) {
        const int index = arguments[2].toInt();
        return index >= 0 && index < programCount ? runRounds(kPrograms[index]) : 2;
    }
    // Empty when no such program is on the path. Everything below takes an empty path to mean that
    // only our own side is run.
    const QString lua = QStandardPaths::findExecutable(QStringLiteral("lua5.4"));
    std::printf("%d processes per program, each the best of %d rounds, the i-th of ours and of Lua's on the same "
                "processor; the slowest process counts\n",
                kProcesses, kRounds);
    std::printf("%-16s %12s %12s %12s %8s %8s\n", "program", "ours (ms)", "beating (ms)", "lua (ms)", "ratio",
                "beating");
    int recursion = -1;
    for (int index = 0; index < programCount; ++index) {
        const Program &program = kPrograms[index];
        // The table must keep an entry of this name, because the spread printed at the end uses
        // the index found here and -1 is not a valid one.
        if (QLatin1String(program.name) == QLatin1String("recursion"))
            recursion = index;
        std::vector<Timing> ours, theirs;
        for (int i = 0; i < kProcesses; ++i) { // interleaved, so that a busy spell hits both sides
            ours.push_back(runOursInProcess(index, processorFor(i)));
            if (!lua.isEmpty())
                theirs.push_back(runLuaInProcess(lua, program, processorFor(i)));
        }
        // Without Lua the second list is empty and must not reach worstOf, which reads its first
        // element, so a default Timing stands in for it.
        printComparison(program, worstOf(ours), lua.isEmpty() ? Timing() : worstOf(theirs), !lua.isEmpty());
    }
    printRecursionSpread(recursion, lua);
    // Runs in this parent process, where the counting allocator sees the interpreter's allocations
    // directly.
    printArraySizes();
    return 0;
}
