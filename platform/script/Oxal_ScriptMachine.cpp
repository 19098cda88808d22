#include "Oxal_ScriptMachine.h"

#include "Oxal_Script.h"
#include "Oxal_ScriptError.h"
#include "Oxal_ScriptFormat.h"
#include "Oxal_ScriptHost.h"
#include "Oxal_ScriptNodes.h"

#include <algorithm>
#include <cmath>

#include <pthread.h>

namespace {

using Kind = TOxalScriptType::Kind;

const size_t kChunkSlots = 4096;

[[noreturn]] void incompatible(const TOxalScriptValue &value, const TOxalScriptType *type)
{
    throw TOxalScriptRuntimeError(QStringLiteral("Incompatible types: '%1' and '%2'").arg(type->name, value.typeName()),
                                  QStringLiteral("EConvertError"));
}

std::shared_ptr<TOxalScriptArray> copyArray(const TOxalScriptArray &source)
{
    return std::make_shared<TOxalScriptArray>(source);
}

} // namespace

TOxalScriptMachine::TOxalScriptMachine(TOxalScript &script, TOxalScriptProgram &program)
    : script(script), program(program), signalWord(script.m_signals)
{
    display[0] = program.globals.data();
}

const TOxalScriptFormatSettings &TOxalScriptMachine::settings() const
{
    return script.formatSettings();
}

void TOxalScriptMachine::takeNextChunk(size_t size)
{
    if (m_top)
        ++m_chunk;
    if (m_chunk >= m_chunks.size() || m_chunks[m_chunk].size < size) {
        Chunk chunk;
        chunk.size = std::max(kChunkSlots, size);
        chunk.values = std::make_unique<TOxalScriptValue[]>(chunk.size);
        // Inserted, not replacing a smaller free chunk: slots never move
        // or vanish while the machine lives.
        m_chunks.insert(m_chunks.begin() + qsizetype(m_chunk), std::move(chunk));
    }
    m_top = m_chunks[m_chunk].values.get();
    m_end = m_top + m_chunks[m_chunk].size;
}

void TOxalScriptMachine::stackOverflow()
{
    throw TOxalScriptHalt {QStringLiteral("Stack overflow"), 0, 0};
}

void TOxalScriptMachine::answerSignals() const
{
    script.answerSignals();
}

namespace {

// This thread's stack, lowest address and size; a size of 0 when the system
// does not tell it. Asked once per thread: for the main thread the system
// reads it from the process's map of its memory.
struct TThreadStack
{
    quintptr bottom = 0;
    size_t size = 0;
};

TThreadStack threadStack()
{
    TThreadStack stack;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return stack;
    void *lowest = nullptr;
    if (pthread_attr_getstack(&attributes, &lowest, &stack.size) != 0)
        stack.size = 0;
    pthread_attr_destroy(&attributes);
    stack.bottom = quintptr(lowest);
    return stack;
}

} // namespace

// The native stack left below `here` on this thread, within the limit.
size_t TOxalScriptMachine::stackLeft(quintptr here) const
{
    static thread_local const TThreadStack stack = threadStack();
    if (stack.size == 0 || here <= stack.bottom || here > stack.bottom + stack.size)
        return stackLimit;
    return std::min(stackLimit, size_t(here - stack.bottom));
}

void TOxalScriptMachine::markStackBase()
{
    char probe = 0;
    m_stackBase = quintptr(&probe);
    // A host may run scripts on a thread with less stack than the limit
    // says: the run then takes what the thread has.
    const size_t limit = stackLeft(m_stackBase);
    m_stackUsable = limit > 2 * kStackMargin ? limit - kStackMargin : limit / 2;
}

TOxalScriptValue TOxalScriptMachine::coerce(const TOxalScriptValue &value, const TOxalScriptType *type)
{
    using VK = TOxalScriptValue::Kind;
    switch (type->kind) {
    case Kind::Variant:
        if (value.kind() == VK::Reference)
            return *value.target();
        return value;
    case Kind::Integer:
        if (value.kind() == VK::Integer)
            return type->bits >= 64 ? value : TOxalScriptValue(wrapInteger(value.integer(), type));
        if (value.kind() == VK::Object)
            return objectToInteger(value);
        return TOxalScriptValue(wrapInteger(value.toInteger(), type));
    case Kind::Enum:
        return TOxalScriptValue(value.toInteger());
    case Kind::Double:
        if (value.kind() == VK::Double)
            return value;
        if (value.kind() == VK::String) {
            double real = 0;
            if (!OxalScriptFormat::tryStrToFloat(value.text(), real, settings()))
                incompatible(value, type);
            return TOxalScriptValue(real);
        }
        return TOxalScriptValue(value.toDouble());
    case Kind::Currency:
        return TOxalScriptValue(roundCurrency(value.toDouble()));
    case Kind::DateTime:
        if (value.kind() == VK::String) {
            double date = 0;
            if (!OxalScriptFormat::tryStrToDateTime(value.text(), date, settings()))
                incompatible(value, type);
            return TOxalScriptValue::dateTime(date);
        }
        return TOxalScriptValue::dateTime(value.toDouble());
    case Kind::Boolean:
        return value.kind() == VK::Boolean ? value : TOxalScriptValue(value.toBoolean());
    case Kind::String:
        if (value.kind() == VK::String)
            return value;
        if (value.kind() == VK::Null)
            incompatible(value, type);
        return TOxalScriptValue(value.toString(settings()));
    case Kind::Char:
        if (value.kind() == VK::String && value.text().size() == 1)
            return value;
        if (value.kind() == VK::Integer && value.integer() >= 0 && value.integer() <= 0xFFFF)
            return TOxalScriptValue(QString(QChar(char16_t(value.integer()))));
        incompatible(value, type);
    case Kind::Set:
        if (value.kind() == VK::Set)
            return value;
        if (value.kind() == VK::Integer)
            return TOxalScriptValue::set(quint64(value.integer()));
        incompatible(value, type);
    case Kind::StaticArray:
        if (value.kind() == VK::Array) {
            const TOxalScriptArray *items = value.arrayData();
            if (qint64(items->size()) != type->high - type->low + 1)
                incompatible(value, type);
            auto copy = copyArray(*items);
            copy->low = type->low;
            copy->elementType = type->element;
            return TOxalScriptValue::array(std::move(copy));
        }
        incompatible(value, type);
    case Kind::DynamicArray:
        if (value.kind() == VK::Array && (type->isOpenArray || value.arrayData()->low != 0)) { // open arrays count from 0
            auto copy = copyArray(*value.arrayData());
            copy->low = 0;
            return TOxalScriptValue::array(std::move(copy));
        }
        if (value.kind() == VK::Array || value.isNull()) // hosts read a Null list as "none"
            return value;
        if (value.isUnassigned() || value.isNil())
            return OxalScriptTypes::initialValue(type);
        incompatible(value, type);
    case Kind::Class:
        if (value.kind() == VK::Object) {
            if (value.objectPointer() && type->cls && value.objectClass() && !value.objectClass()->inheritsFrom(type->cls))
                throw TOxalScriptRuntimeError(QStringLiteral("Invalid class typecast: '%1' is not '%2'")
                                                  .arg(value.objectClass()->name(), type->cls->name()),
                                              QStringLiteral("EInvalidCast"));
            return value;
        }
        if (value.kind() == VK::Integer)
            return objectFromInteger(value.integer(), type->cls);
        if (value.isUnassigned())
            return TOxalScriptValue::object(nullptr, type->cls);
        incompatible(value, type);
    case Kind::Procedural:
        if (value.kind() == VK::Routine)
            return value;
        if (value.isNil() || value.isUnassigned())
            return TOxalScriptValue::routine(nullptr);
        incompatible(value, type);
    default:
        return value;
    }
}

TOxalScriptValue TOxalScriptMachine::makeException(const QString &className, const QString &message)
{
    const TOxalScriptClass *cls = program.classes.value(className.toUpper());
    if (!cls)
        cls = program.classes.value(QStringLiteral("EXCEPTION"));
    auto object = std::make_shared<TOxalScriptExceptionObject>();
    object->message = message;
    void *pointer = object.get();
    return TOxalScriptValue::object(pointer, cls, std::move(object));
}

TOxalScriptThrow TOxalScriptMachine::throwFrom(const TOxalScriptRuntimeError &error, int line, int column)
{
    return TOxalScriptThrow {makeException(error.className(), error.message()), line, column};
}

qint64 TOxalScriptMachine::objectToInteger(const TOxalScriptValue &object)
{
    return script.objectToInteger(object);
}

TOxalScriptValue TOxalScriptMachine::objectFromInteger(qint64 handle, const TOxalScriptClass *expected)
{
    if (handle == 0)
        return TOxalScriptValue::object(nullptr, expected);
    TOxalScriptValue object = script.objectFromInteger(handle);
    if (!object.isObject())
        throw TOxalScriptRuntimeError(QStringLiteral("Invalid object reference: %1").arg(handle),
                                      QStringLiteral("EInvalidCast"));
    if (expected && object.objectClass() && !object.objectClass()->inheritsFrom(expected))
        throw TOxalScriptRuntimeError(QStringLiteral("Invalid class typecast: '%1' is not '%2'")
                                          .arg(object.objectClass()->name(), expected->name()),
                                      QStringLiteral("EInvalidCast"));
    return object;
}

TOxalScriptValue TOxalScriptMachine::invoke(const TOxalScriptRoutine &routine, std::vector<TOxalScriptValue> &args)
{
    const auto &params = routine.signature->params;
    if (args.size() > params.size())
        throw TOxalScriptRuntimeError(QStringLiteral("Too many actual parameters for '%1'").arg(routine.signature->name));
    args.resize(params.size());
    TOxalScriptCallFrame call(*this, routine);
    TOxalScriptValue *frame = call.values();
    for (size_t i = 0; i < params.size(); ++i) {
        const TOxalScriptParam &param = params[i];
        if (args[i].isUnassigned() && param.hasDefault)
            args[i] = param.defaultValue;
        if (param.byReference()) {
            args[i] = coerce(args[i], param.type);
            frame[1 + i] = TOxalScriptValue::reference(&args[i], {});
        } else {
            frame[1 + i] = coerce(args[i], param.type);
        }
    }
    call.activate();
    routine.body->exec(*this);
    return frame[0];
}
