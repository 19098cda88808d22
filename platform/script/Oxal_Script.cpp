/*
 * Holds a script's life from the host's side: what the host declares is gathered first, compile
 * turns it and the source into a program with a machine, and execute or call then run that
 * program. Runs go through guardedRun, which counts nesting and turns exceptions into the stored
 * error, so callers see a plain failure. A single atomic word carries stop requests and due
 * heartbeats to the running thread, which deals with them in answerSignals. Compiling and clearing
 * are refused during a run, because both destroy the program and machine in use.
 */
#include "Oxal_Script.h"

#include "Oxal_ScriptCompiler.h"
#include "Oxal_ScriptLibrary.h"
#include "Oxal_ScriptMachine.h"
#include "Oxal_ScriptNodes.h"

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

// Marks the heartbeat due in the signal word while a run lasts, an interval
// after the run began or the last beat was answered; the running thread
// notices it at its next poll. Its own thread, since the running one is busy
// with the script, and a timer of the host's event loop would never fire.
class TOxalScriptTicker
{
public:
    // An interval below 1 is raised to 1 ms.
    TOxalScriptTicker(std::atomic<quint32> &word, quint32 bit, int intervalMs)
        : m_word(word), m_bit(bit), m_interval(std::max(intervalMs, 1)), m_thread([this] { tick(); })
    {
    }
    ~TOxalScriptTicker()
    {
        {
            // The flag is set under the lock so that the thread cannot miss it between testing it
            // and going to sleep. The join must follow, since the thread uses this object's
            // members and destroying a joinable std::thread ends the process.
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    TOxalScriptTicker(const TOxalScriptTicker &) = delete;
    TOxalScriptTicker &operator=(const TOxalScriptTicker &) = delete;

    void start() { change(true); }
    void stop() { change(false); }
    // The beat was answered: the next one is due an interval from now.
    void answered() { change(true); }

private:
    void change(bool running)
    {
        {
            std::lock_guard lock(m_mutex);
            m_running = running;
            // Counts every change, so that answered wakes the waiting thread even though the
            // running flag was true already.
            ++m_generation;
        }
        m_wake.notify_one();
    }
    void tick()
    {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (!m_running) {
                m_wake.wait(lock);
                continue;
            }
            const quint64 generation = m_generation;
            auto changed = [&] { return m_quit || m_generation != generation; };
            // True means a start, stop, answer or quit came before the interval was over, so the
            // loop begins again with the new state; false means the beat is due.
            if (m_wake.wait_for(lock, m_interval, changed))
                continue;
            // Relaxed order is enough: the bit is only a flag and no other data is handed over
            // with it.
            m_word.fetch_or(m_bit, std::memory_order_relaxed);
            // No further beat is timed until this one is answered. With an interval of 100 ms, a
            // beat due at 100 and answered at 130 is followed by the next at 230.
            m_wake.wait(lock, changed);
        }
    }

    // Belongs to the owner and must outlive the ticker's thread.
    std::atomic<quint32> &m_word;
    const quint32 m_bit;
    const std::chrono::milliseconds m_interval;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread; // last: it starts once the rest is set up
};

namespace {

QString exceptionClassName(const TOxalScriptValue &exception)
{
    return exception.objectClass() ? exception.objectClass()->name() : QStringLiteral("Exception");
}

// A script exception without an exception object of its own is described by its class name, so the
// error text still says something.
QString exceptionText(const TOxalScriptValue &exception)
{
    if (auto *object = exception.ownedObject<TOxalScriptExceptionObject>())
        return object->message;
    return exceptionClassName(exception);
}

bool isPascal(const QString &dialect)
{
    return dialect.isEmpty() || dialect.compare(QLatin1String("PascalScript"), Qt::CaseInsensitive) == 0;
}

} // namespace

TOxalScript::TOxalScript()
{
    declareRuntime();
}

TOxalScript::~TOxalScript() = default;

void TOxalScript::declareRuntime()
{
    OxalScriptLibrary::declare(*this);
}

void TOxalScript::clear()
{
    if (m_runDepth > 0) {
        fail(QStringLiteral("A script cannot be cleared while it runs"));
        return;
    }
    // The machine goes first, as it was built on a reference to the program.
    m_machine.reset();
    m_program.reset();
    m_initialGlobals.clear();
    // Integers handed out by objectToInteger no longer lead to an object after this.
    m_objects.clear();
    m_objectHandles.clear();
    // The host's functions, classes, constants, variables and types go too; only the runtime
    // library is declared again, so the host has to repeat its own declarations.
    m_declarations = Declarations();
    m_error = {};
    declareRuntime();
}

void TOxalScript::addModule(const TOxalScriptModule &module)
{
    module.declare(*this);
}

void TOxalScript::setSource(const QString &source)
{
    m_source = source;
}

void TOxalScript::addFunction(const QString &declaration, TOxalScriptHandler handler)
{
    // Only stored here; the compiler reads the declaration at the next compile, so a program that
    // is already compiled does not gain the function.
    m_declarations.functions.push_back({declaration, std::move(handler)});
}

TOxalScriptClass &TOxalScript::addClass(const QString &name, const QString &ancestor)
{
    QString upper = name.toUpper();
    // Names are compared without case. A class that exists is returned as it is and the ancestor
    // passed is ignored, so modules can add members to the same class.
    if (TOxalScriptClass *existing = m_declarations.classIndex.value(upper))
        return *existing;
    const TOxalScriptClass *base = nullptr;
    if (upper != QLatin1String("TOBJECT")) {
        QString ancestorName = ancestor.isEmpty() ? QStringLiteral("TObject") : ancestor;
        // An ancestor not yet declared is made on the spot beneath TObject, so the order of
        // declarations does not matter.
        base = m_declarations.classIndex.value(ancestorName.toUpper());
        if (!base)
            base = &addClass(ancestorName);
    }
    m_declarations.classes.emplace_back(name, base);
    // This address is kept in the index and as the base of later classes, so the container must
    // not move its elements when it grows.
    TOxalScriptClass *made = &m_declarations.classes.back();
    m_declarations.classIndex.insert(upper, made);
    return *made;
}

const TOxalScriptClass *TOxalScript::findClass(const QString &name) const
{
    return m_declarations.classIndex.value(name.toUpper());
}

void TOxalScript::addConstant(const QString &name, const TOxalScriptValue &value)
{
    m_declarations.constants.push_back({name, value});
}

void TOxalScript::addVariable(const QString &name, const QString &typeName, const TOxalScriptValue &value)
{
    m_declarations.variables.push_back({name, typeName, value});
}

void TOxalScript::addType(const QString &declaration)
{
    m_declarations.types << declaration;
}

bool TOxalScript::fail(const QString &message)
{
    // Line and column 0 mean that the error has no place in the source.
    m_error = {message, 0, 0};
    return false;
}

bool TOxalScript::compile()
{
    if (m_runDepth > 0)
        return fail(QStringLiteral("A script cannot be compiled while it runs"));
    // The old program goes before the new one is tried, so after a failed compile there is nothing
    // to run and execute says so.
    m_machine.reset();
    m_program.reset();
    m_error = {};
    if (!isPascal(m_dialect)) {
        static const QStringList known = {QStringLiteral("BasicScript"), QStringLiteral("C++Script"), QStringLiteral("JScript")};
        bool isKnown = known.contains(m_dialect, Qt::CaseInsensitive);
        m_error = {isKnown ? QStringLiteral("The %1 dialect is not supported; write the script in PascalScript").arg(m_dialect)
                           : QStringLiteral("Unknown script dialect '%1'").arg(m_dialect),
                   1, 1};
        return false;
    }
    // Built aside and taken over only on success, so m_program never holds a half compiled
    // program.
    auto program = std::make_unique<TOxalScriptProgram>();
    if (!OxalScriptCompiler::compile(*this, m_declarations, m_source, *program, m_error))
        return false;
    m_program = std::move(program);
    m_machine = std::make_unique<TOxalScriptMachine>(*this, *m_program);
    m_machine->stackLimit = m_stackLimit;
    // A snapshot of the declared values, from which resetScriptGlobals restores each run.
    m_initialGlobals = m_program->globals;
    return true;
}

// The script's own globals start every run from their declared values; the
// host's variables keep what the host set.
void TOxalScript::resetScriptGlobals()
{
    // The host's variables come first in the list: with firstScriptGlobal at 3 and five globals,
    // only 3 and 4 are reset.
    for (size_t i = size_t(m_program->firstScriptGlobal); i < m_program->globals.size(); ++i) {
        const TOxalScriptValue &initial = m_initialGlobals[i];
        // Array values share their data, so the snapshot's array is copied; otherwise a run that
        // changed an element would change the start value of the next run.
        if (const TOxalScriptArray *items = initial.arrayData())
            m_program->globals[i] = TOxalScriptValue::array(std::make_shared<TOxalScriptArray>(*items));
        else
            m_program->globals[i] = initial;
    }
}

template<class Body>
bool TOxalScript::guardedRun(Body body)
{
    // Only the outermost run sets up. A nested one must keep the pending signals, the stack base
    // and the exceptions being handled by the run around it. A stop requested before the outermost
    // run begins is dropped here.
    if (m_runDepth == 0) {
        m_signals.store(0);
        m_machine->stackLimit = m_stackLimit;
        m_machine->markStackBase();
        m_machine->handledExceptions.clear();
        if (m_ticker)
            m_ticker->start();
    }
    ++m_runDepth;
    // A destructor does this so that depth and ticker are also put right when the body throws. The
    // ticker stops only as the outermost run ends.
    struct Leave {
        TOxalScript &script;
        ~Leave()
        {
            if (--script.m_runDepth == 0 && script.m_ticker)
                script.m_ticker->stop();
        }
    } leave {*this};
    m_error = {};
    try {
        body();
        m_error = {}; // a nested call's failure was the host's to read when it returned
        return true;
    } catch (const TOxalScriptThrow &thrown) {
        m_error = {exceptionText(thrown.exception), thrown.line, thrown.column, exceptionClassName(thrown.exception)};
    } catch (const TOxalScriptHalt &halt) {
        m_error = {halt.message, halt.line, halt.column};
    } catch (const TOxalScriptRuntimeError &failure) {
        // This error carries no position, unlike a script exception or a halt.
        m_error = {failure.message(), 0, 0, failure.className()};
    } catch (const std::bad_alloc &) {
        // Must stand before std::exception, its base class, which would otherwise catch it.
        m_error = {QStringLiteral("Out of memory"), 0, 0};
    } catch (const std::exception &failure) { // a host handler's own exception
        m_error = {QStringLiteral("Host failure: %1").arg(QString::fromLocal8Bit(failure.what())), 0, 0};
    } catch (...) {
        m_error = {QStringLiteral("Host failure"), 0, 0};
    }
    return false;
}

bool TOxalScript::execute()
{
    if (!m_program)
        return fail(QStringLiteral("The script is not compiled"));
    // A nested execute leaves the globals alone, since the run around it is still using them.
    if (m_runDepth == 0)
        resetScriptGlobals();
    return guardedRun([&] { Oxal_RunStatement(*m_machine, *m_program->main); });
}

bool TOxalScript::hasRoutine(const QString &name) const
{
    return m_program && m_program->routineIndex.contains(name.toUpper());
}

TOxalScriptValue TOxalScript::call(const QString &name, const QList<TOxalScriptValue> &args)
{
    // The values a routine gives back by reference land in this copy and are dropped; callers who
    // want them use the overload below.
    QList<TOxalScriptValue> copy = args;
    return call(name, copy);
}

TOxalScriptValue TOxalScript::call(const QString &name, QList<TOxalScriptValue> &args)
{
    if (!m_program) {
        fail(QStringLiteral("The script is not compiled"));
        return {};
    }
    const TOxalScriptRoutine *routine = m_program->routineIndex.value(name.toUpper());
    // An unknown name gives an empty value and leaves the last error as it was; hasRoutine can
    // tell the cases apart beforehand.
    if (!routine)
        return {};
    return callRoutine(TOxalScriptValue::routine(routine), args);
}

TOxalScriptValue TOxalScript::callRoutine(const TOxalScriptValue &routineValue, QList<TOxalScriptValue> &args)
{
    const void *pointer = routineValue.kind() == TOxalScriptValue::Kind::Routine ? routineValue.routinePointer() : nullptr;
    const TOxalScriptRoutine *routine = nullptr;
    if (m_program) {
        // The pointer is only compared with the routines of the current program and not followed,
        // so a value left from a program that is gone is not dereferenced.
        for (const auto &candidate : m_program->routines) {
            if (candidate.get() == pointer)
                routine = candidate.get();
        }
    }
    if (!routine) {
        fail(QStringLiteral("Not a routine of this script"));
        return {};
    }
    std::vector<TOxalScriptValue> values(args.begin(), args.end());
    TOxalScriptValue result;
    // After a failure the caller's arguments are unchanged, as the routine worked on the copies.
    if (!guardedRun([&] { result = m_machine->invoke(*routine, values); }))
        return {};
    const auto &params = routine->signature->params;
    // Only by-reference parameters are copied back: for a routine with a value parameter and then
    // a var one, args[0] stays and args[1] is replaced. The loop ends at the shorter of the two
    // lists.
    for (qsizetype i = 0; i < args.size() && size_t(i) < params.size(); ++i) {
        if (params[size_t(i)].byReference())
            args[i] = OxalScriptArrays::forHost(values[size_t(i)]);
    }
    return OxalScriptArrays::forHost(result);
}

TOxalScriptValue TOxalScript::variable(const QString &name) const
{
    if (m_program) {
        // Once compiled, the live globals are read, the script's own included; before that only
        // the host's declared values can be found.
        int slot = m_program->globalIndex.value(name.toUpper(), -1);
        return slot >= 0 ? OxalScriptArrays::forHost(m_program->globals[size_t(slot)]) : TOxalScriptValue();
    }
    for (const auto &declared : m_declarations.variables) {
        if (declared.name.compare(name, Qt::CaseInsensitive) == 0)
            return declared.value;
    }
    return {};
}

bool TOxalScript::setVariable(const QString &name, const TOxalScriptValue &value)
{
    bool found = false;
    // The declared value is updated as well, so that it survives the next compile.
    for (auto &declared : m_declarations.variables) {
        if (declared.name.compare(name, Qt::CaseInsensitive) == 0) {
            declared.value = value;
            found = true;
        }
    }
    if (!m_program)
        return found;
    int slot = m_program->globalIndex.value(name.toUpper(), -1);
    if (slot < 0)
        return false;
    try {
        // The value is fitted to the variable's type; if that fails the live global keeps its old
        // value and the result is false.
        m_program->globals[size_t(slot)] = m_machine->coerce(value, m_program->globalTypes[size_t(slot)]);
    } catch (const TOxalScriptRuntimeError &) {
        return false;
    }
    return true;
}

void TOxalScript::requestStop()
{
    // Touches only the atomic word, so another thread can call it; the run ends when its own
    // thread next answers the signals.
    m_signals.fetch_or(StopRequested);
}

void TOxalScript::checkStop()
{
    if (m_machine)
        m_machine->poll();
}

void TOxalScript::setHeartbeat(std::function<void()> routine, int intervalMs)
{
    // Destroying the old ticker joins its thread, so no beat is marked by it after this line. An
    // empty routine then leaves the heartbeat switched off.
    m_ticker.reset();
    m_heartbeat = std::move(routine);
    if (!m_heartbeat)
        return;
    m_ticker = std::make_unique<TOxalScriptTicker>(m_signals, HeartbeatDue, intervalMs);
    // Set in the middle of a run, the ticker has to be started here; otherwise guardedRun starts
    // it with the next run.
    if (m_runDepth > 0)
        m_ticker->start();
}

void TOxalScript::answerSignals()
{
    if (m_signals.load() & HeartbeatDue) {
        m_signals.fetch_and(~quint32(HeartbeatDue));
        // The heartbeat may itself lead back here, for instance by running a script routine; the
        // flag keeps it from being entered a second time.
        if (m_heartbeat && !m_inHeartbeat) {
            m_inHeartbeat = true;
            struct Leave {
                bool &inside;
                ~Leave() { inside = false; }
            } leave {m_inHeartbeat};
            m_heartbeat();
        }
        // The interval is counted from the end of the routine, so a slow heartbeat does not find
        // the next one already due.
        if (m_ticker && m_runDepth > 0)
            m_ticker->answered();
    }
    // Comes after the heartbeat, so a stop requested by that routine takes effect at once.
    // fetch_and returns the old word, which tests and clears the request in one step; guardedRun
    // turns the halt into the error.
    if (m_signals.fetch_and(~quint32(StopRequested)) & StopRequested)
        throw TOxalScriptHalt {QStringLiteral("Script stopped"), 0, 0};
}

qint64 TOxalScript::objectToInteger(const TOxalScriptValue &object)
{
    const void *pointer = object.objectPointer();
    if (!pointer)
        return 0;
    // Handles look like aligned addresses above the low ones and stay
    // positive in 32 bits.
    constexpr qint64 firstHandle = 0x01000000;
    constexpr qint64 handleStep = 8;
    auto known = m_objectHandles.constFind(pointer);
    // An object seen before keeps its number. New ones count up in steps of 8: the first gets
    // 16777216, the second 16777224.
    const qint64 handle = known != m_objectHandles.constEnd() ? *known : firstHandle + handleStep * m_objects.size();
    if (handle > std::numeric_limits<qint32>::max())
        throw TOxalScriptRuntimeError(QStringLiteral("Too many object references held as integers"));
    m_objectHandles.insert(pointer, handle);
    // The table holds the object's value until clear. Nothing is taken out singly, so its size
    // only grows and no handle is given out twice.
    m_objects.insert(handle, object);
    return handle;
}

TOxalScriptValue TOxalScript::objectFromInteger(qint64 handle) const
{
    // An unknown handle, 0 for a null object included, gives an empty value.
    return m_objects.value(handle);
}
