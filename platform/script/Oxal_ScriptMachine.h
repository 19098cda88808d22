#pragma once

#include "Oxal_ScriptTypes.h"
#include "Oxal_ScriptValue.h"

#include <QHash>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

class TOxalScript;
class TOxalScriptClass;
struct TOxalScriptFormatSettings;
struct TOxalScriptStmt;

// A routine the script declares: its heading, where its frame lives and its body.
struct TOxalScriptRoutine
{
    std::shared_ptr<const TOxalScriptSignature> signature;
    int level = 1;                 // nesting level of its frame; the main program is 0
    int frameSize = 1;             // slot 0 holds Result
    std::vector<const TOxalScriptType *> slotTypes;
    std::unique_ptr<TOxalScriptStmt> body;
    // What a call runs: the body's statements one after another, or the
    // body itself when it is no block (a call then skips the block's own
    // call).
    const std::unique_ptr<TOxalScriptStmt> *firstStatement = nullptr;
    const std::unique_ptr<TOxalScriptStmt> *endStatement = nullptr;
    // When result, parameters and locals are all of types whose values
    // are plain numbers, flags, dates or sets and no parameter is passed by
    // reference: their initial values, which a frame takes in place instead
    // of being built slot by slot from each slot's type; such a frame
    // leaves nothing to free either. Empty otherwise.
    std::vector<TOxalScriptValue> plainFrame;
    size_t firstLocal = 1;         // the slot after the parameters
    bool isForward = false;
};

// The compiled form of a script.
struct TOxalScriptProgram
{
    std::vector<std::unique_ptr<TOxalScriptType>> types;
    std::vector<std::unique_ptr<TOxalScriptRoutine>> routines;
    std::vector<TOxalScriptValue> globals;
    std::vector<const TOxalScriptType *> globalTypes;
    int firstScriptGlobal = 0;     // globals before this slot are the host's variables
    QHash<QString, int> globalIndex;
    QHash<QString, TOxalScriptRoutine *> routineIndex;
    std::unique_ptr<TOxalScriptStmt> main;
    QHash<QString, const TOxalScriptClass *> classes;
};

// An exception the script can catch: an object of class Exception or a descendant.
struct TOxalScriptThrow
{
    TOxalScriptValue exception;
    int line = 0;
    int column = 0;
};

// The end of a run that no handler may catch: a stop asked by the host or a stack overflow.
struct TOxalScriptHalt
{
    QString message;
    int line = 0;
    int column = 0;
};

// The object behind a script-created exception.
struct TOxalScriptExceptionObject
{
    QString message;
};

enum class TOxalScriptFlow : quint8 { Normal, Break, Continue, Exit };

// The width of an integer type as the cut to it needs it: taken from the
// type once, when a store is compiled, a store then costs two shifts and
// no test of the width.
struct TOxalScriptIntegerWidth
{
    quint8 shift = 0; // 64 less the width in bits
    bool isUnsigned = false;

    static TOxalScriptIntegerWidth of(const TOxalScriptType *type)
    {
        return {quint8(type->bits >= 64 ? 0 : 64 - type->bits), type->isUnsigned};
    }
    qint64 wrap(qint64 value) const
    {
        const quint64 high = quint64(value) << shift;
        return isUnsigned ? qint64(high >> shift) : qint64(high) >> shift;
    }
};

// The state of running code: frames, the stop flag and the current exceptions.
class TOxalScriptMachine
{
public:
    static constexpr int kMaxLevels = 32;

    TOxalScriptMachine(TOxalScript &script, TOxalScriptProgram &program);

    TOxalScript &script;
    TOxalScriptProgram &program;
    TOxalScriptValue *display[kMaxLevels] = {};
    std::vector<TOxalScriptThrow> handledExceptions; // innermost last, for `raise;`
    // The host's stop request and heartbeat turn (TOxalScript's signal word).
    const std::atomic<quint32> &signalWord;
    int maxDepth = 4000;
    size_t stackLimit = 1024 * 1024;
    // What one call level may still take beyond the check at its entry: the
    // deepest statements and operator tree a routine may hold and the host
    // routines they call. The check stops this much before the limit, so
    // that a thread with `stackLimit` bytes free never runs out first.
    static constexpr size_t kStackMargin = 256 * 1024;

    const TOxalScriptFormatSettings &settings() const;
    // One load while nothing is asked; the rest is out of line.
    void poll() const
    {
        if (signalWord.load(std::memory_order_relaxed)) [[unlikely]]
            answerSignals();
    }

    // Frames: slots of one call, contiguous and stable while the call lasts.
    // A free slot, above the current frame, holds plain bytes: a frame that
    // may hold anything else clears its slots when it goes. So a call
    // fills its parameters and the initial values of a plain frame without
    // looking for anything to free.
    struct FrameMark
    {
        size_t chunk = 0;
        TOxalScriptValue *top = nullptr;
        TOxalScriptValue *end = nullptr;
    };
    Q_ALWAYS_INLINE TOxalScriptValue *pushFrame(const TOxalScriptRoutine &routine, FrameMark &mark)
    {
        const size_t size = size_t(routine.frameSize);
        mark = {m_chunk, m_top, m_end};
        if (size_t(m_end - m_top) < size) {
            takeNextChunk(size);
            if (!mark.top) // the run's first frame: the calls after it start where it did
                mark = {m_chunk, m_top, m_end};
        }
        TOxalScriptValue *frame = m_top;
        m_top += size;
        if (!routine.plainFrame.empty()) { // the caller fills the parameters
            frame[0].overwritePlain(routine.plainFrame[0]);
            for (size_t i = routine.firstLocal; i < size; ++i)
                frame[i].overwritePlain(routine.plainFrame[i]);
        } else {
            initialiseFrame(routine, frame);
        }
        return frame;
    }
    Q_ALWAYS_INLINE void popFrame(const TOxalScriptRoutine &routine, const FrameMark &mark)
    {
        if (routine.plainFrame.empty()) {
            TOxalScriptValue *frame = m_top - routine.frameSize;
            for (int i = 0; i < routine.frameSize; ++i)
                frame[i].clear();
        }
        m_chunk = mark.chunk;
        m_top = mark.top;
        m_end = mark.end;
    }
    // Before a call takes anything: raises "Stack overflow" or "Script stopped".
    void checkCall() const
    {
        if (m_depth >= maxDepth)
            stackOverflow();
        checkStack();
        poll();
    }
    // Before a host call evaluates its arguments: nested host calls are what
    // one expression's evaluation takes most native stack with (over a
    // kilobyte a level), so they count against the limit as script calls do.
    void checkStack() const
    {
        char probe = 0;
        const quintptr here = quintptr(&probe);
        const size_t used = m_stackBase > here ? m_stackBase - here : here - m_stackBase;
        if (m_stackBase && used > m_stackUsable)
            stackOverflow();
    }
    // Once the call's frame is taken.
    void enterCall() { ++m_depth; }
    void leaveCall() { --m_depth; }
    void markStackBase();
    size_t stackLeft(quintptr here) const;

    // An integer cut to the width of an integer type, as storing it does.
    static qint64 wrapInteger(qint64 value, const TOxalScriptType *type)
    {
        return TOxalScriptIntegerWidth::of(type).wrap(value);
    }
    // A Currency keeps four decimals, rounded half to even.
    static double roundCurrency(double value) { return std::nearbyint(value * 10000.0) / 10000.0; }
    // Converts a value for storage in a variable of the type.
    TOxalScriptValue coerce(const TOxalScriptValue &value, const TOxalScriptType *type);
    // The same for a value the caller owns: one that is of the type already,
    // as nearly every argument and result of a host call is, stays as it is
    // instead of being copied, which for a text costs two atomic operations.
    void coerceInPlace(TOxalScriptValue &value, const TOxalScriptType *type)
    {
        if (!isAlreadyOf(value, type))
            value = coerce(value, type);
    }
    TOxalScriptValue makeException(const QString &className, const QString &message);
    TOxalScriptThrow throwFrom(const class TOxalScriptRuntimeError &error, int line, int column);

    // Objects as integer references: an integer becomes an object again only
    // when it names an object the script has seen.
    qint64 objectToInteger(const TOxalScriptValue &object);
    TOxalScriptValue objectFromInteger(qint64 handle, const TOxalScriptClass *expected);

    // Runs a script routine with arguments by position; `var` arguments are written back.
    TOxalScriptValue invoke(const TOxalScriptRoutine &routine, std::vector<TOxalScriptValue> &args);

private:
    static bool isAlreadyOf(const TOxalScriptValue &value, const TOxalScriptType *type)
    {
        using VK = TOxalScriptValue::Kind;
        switch (type->kind) {
        case TOxalScriptType::Kind::Variant:
            return value.kind() != VK::Reference;
        case TOxalScriptType::Kind::String:
            return value.kind() == VK::String;
        case TOxalScriptType::Kind::Integer:
            return value.kind() == VK::Integer && TOxalScriptIntegerWidth::of(type).wrap(value.integer()) == value.integer();
        case TOxalScriptType::Kind::Double:
            return value.kind() == VK::Double;
        case TOxalScriptType::Kind::Boolean:
            return value.kind() == VK::Boolean;
        default:
            return false;
        }
    }
    // Moves the frame stack on to the next chunk, one with room for `size` slots.
    void takeNextChunk(size_t size);
    // Free slots hold nothing to free; the caller fills the parameters (slots 1…n).
    static void initialiseFrame(const TOxalScriptRoutine &routine, TOxalScriptValue *frame)
    {
        initialiseSlot(frame[0], routine.slotTypes[0]);
        for (size_t i = routine.signature->params.size() + 1; i < size_t(routine.frameSize); ++i)
            initialiseSlot(frame[i], routine.slotTypes[i]);
    }
    // Integers, the commonest locals, are written in place into the empty slot.
    static void initialiseSlot(TOxalScriptValue &slot, const TOxalScriptType *type)
    {
        if (type->kind == TOxalScriptType::Kind::Integer || type->kind == TOxalScriptType::Kind::Enum)
            slot.setInteger(0);
        else
            slot = OxalScriptTypes::initialValue(type);
    }
    [[noreturn]] static void stackOverflow();
    void answerSignals() const;

    struct Chunk
    {
        std::unique_ptr<TOxalScriptValue[]> values;
        size_t size = 0;
    };
    std::vector<Chunk> m_chunks;
    size_t m_chunk = 0;
    TOxalScriptValue *m_top = nullptr; // the first free slot of the current chunk
    TOxalScriptValue *m_end = nullptr; // and its end
    int m_depth = 0;
    quintptr m_stackBase = 0; // the native stack position where the run began
    size_t m_stackUsable = 0; // what the run may take of it, the margin kept back
};

// One call of a script routine: entering checks the depth and the stop
// request and takes the frame; leaving restores the caller's frame and frees
// the slots, also when an exception passes.
class TOxalScriptCallFrame
{
public:
    Q_ALWAYS_INLINE TOxalScriptCallFrame(TOxalScriptMachine &m, const TOxalScriptRoutine &routine)
        : m_machine(m), m_routine(routine), m_saved(m.display[routine.level])
    {
        m.checkCall();
        m_slots = m.pushFrame(routine, m_mark);
        m.enterCall();
    }
    Q_ALWAYS_INLINE ~TOxalScriptCallFrame()
    {
        m_machine.display[m_routine.level] = m_saved;
        m_machine.popFrame(m_routine, m_mark);
        m_machine.leaveCall();
    }
    TOxalScriptCallFrame(const TOxalScriptCallFrame &) = delete;
    TOxalScriptCallFrame &operator=(const TOxalScriptCallFrame &) = delete;

    TOxalScriptValue *values() const { return m_slots; }
    // Makes the frame the current one of its level, once the arguments,
    // which see the caller's frames, are in place.
    void activate() { m_machine.display[m_routine.level] = m_slots; }

private:
    TOxalScriptMachine &m_machine;
    const TOxalScriptRoutine &m_routine;
    TOxalScriptValue *m_saved;
    TOxalScriptValue *m_slots;
    TOxalScriptMachine::FrameMark m_mark;
};
