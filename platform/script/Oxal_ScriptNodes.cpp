#include "Oxal_ScriptNodes.h"

#include "Oxal_Script.h"
#include "Oxal_ScriptError.h"
#include "Oxal_ScriptText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

using VK = TOxalScriptValue::Kind;

namespace {

TOxalScriptRuntimeError rangeError(const QString &message)
{
    return TOxalScriptRuntimeError(message, QStringLiteral("ERangeError"));
}

void checkJoinedLength(const QString &a, const QString &b)
{
    OxalScriptTypes::checkTextLength(a.size() + b.size());
}

bool truth(const TOxalScriptValue &value)
{
    return value.kind() == VK::Boolean ? value.flag() : value.toBoolean();
}

const TOxalScriptValue &resolved(const TOxalScriptValue &value)
{
    return value.kind() == VK::Reference ? *value.target() : value;
}

// Applies `change` to the storage of `expr`, in place when it has storage,
// else by reading, changing and writing back.
template<class Change>
void modify(TOxalScriptMachine &m, const TOxalScriptExpr &expr, Change change)
{
    if (expr.hasStorage()) {
        std::shared_ptr<void> keep;
        if (TOxalScriptValue *slot = expr.ref(m, &keep)) {
            change(*slot);
            return;
        }
    }
    TOxalScriptValue value = expr.eval(m);
    change(value);
    expr.assign(m, std::move(value));
}

qint64 checkedIndex(const TOxalScriptValue &index)
{
    return index.kind() == VK::Integer ? index.integer() : index.toInteger();
}

// Side-effect free: evaluating it twice, or after the container it indexes, changes nothing.
bool isPure(const TOxalScriptExpr &expr)
{
    if (dynamic_cast<const OxalScriptNodes::Var *>(&expr) || dynamic_cast<const OxalScriptNodes::Const *>(&expr))
        return true;
    const auto *binary = dynamic_cast<const OxalScriptNodes::Binary *>(&expr);
    return binary && binary->integerOperands && isPure(*binary->left) && isPure(*binary->right);
}

// The operand's value where it lies, when `inPlace` allows and it lies
// anywhere, else evaluated into `scratch`.
Q_ALWAYS_INLINE const TOxalScriptValue &valueOf(TOxalScriptMachine &m, const TOxalScriptExpr &expr, bool inPlace,
                                                TOxalScriptValue &scratch)
{
    if (inPlace) {
        if (const TOxalScriptValue *value = expr.inPlace(m))
            return *value;
    }
    scratch = expr.eval(m);
    return scratch;
}

// Calls a host handler: arguments converted to their parameter types, `var`
// arguments written back after the call, the result converted to the
// declared result type. A property setter gets the assigned value as its
// last argument and answers nothing: its signature's result is the property's
// type, which its empty answer need not convert to.
TOxalScriptValue callHost(TOxalScriptMachine &m, const TOxalScriptHandler &handler,
                          const TOxalScriptSignature *signature, const QString &name, void *self,
                          const TOxalScriptClass *cls, const std::vector<TOxalScriptExprPtr> &args,
                          const TOxalScriptValue *assignedToProperty = nullptr)
{
    if (!handler)
        throw TOxalScriptRuntimeError(QStringLiteral("'%1' cannot be called").arg(name));
    m.checkStack();
    const size_t declared = signature ? signature->params.size() : 0;
    if (signature && args.size() > declared)
        throw TOxalScriptRuntimeError(QStringLiteral("Too many actual parameters for '%1'").arg(signature->name));
    // Each argument is built in its place and converted there: a host call
    // of a text routine is the hot path of string work.
    QVarLengthArray<TOxalScriptValue, 8> values;
    values.reserve(qsizetype(std::max(args.size(), declared) + (assignedToProperty ? 1 : 0)));
    for (size_t i = 0; i < args.size(); ++i) {
        const TOxalScriptParam *param = i < declared ? &signature->params[i] : nullptr;
        TOxalScriptValue &value = values.emplace_back(args[i]->eval(m));
        if (value.kind() == VK::Array)
            value = OxalScriptArrays::forHost(value);
        if (param && !param->type->isVariant())
            m.coerceInPlace(value, param->type);
    }
    for (size_t i = args.size(); i < declared; ++i) {
        const TOxalScriptParam &param = signature->params[i];
        if (!param.hasDefault)
            throw TOxalScriptRuntimeError(QStringLiteral("Not enough actual parameters for '%1'").arg(name));
        values.append(param.defaultValue);
    }
    if (assignedToProperty)
        values.append(OxalScriptArrays::forHost(*assignedToProperty));
    TOxalScriptCall call {name, self, cls, std::span<TOxalScriptValue>(values.data(), size_t(values.size())), &m.script};
    TOxalScriptValue result = handler(call);
    for (size_t i = 0; i < args.size() && i < declared; ++i) {
        const TOxalScriptParam &param = signature->params[i];
        if (param.byReference()) // converted to what the script's variable holds
            args[i]->assign(m, m.coerce(values[qsizetype(i)], args[i]->type ? args[i]->type : param.type));
    }
    if (signature && signature->result && !assignedToProperty)
        m.coerceInPlace(result, signature->result);
    return result;
}

const TOxalScriptMember *memberOf(const TOxalScriptValue &object, const QString &name)
{
    if (object.kind() != VK::Object)
        throw TOxalScriptRuntimeError(QStringLiteral("Object expected for '%1', not %2").arg(name, object.typeName()),
                                      QStringLiteral("EInvalidCast"));
    if (!object.objectPointer())
        throw TOxalScriptRuntimeError(QStringLiteral("Nil object reference (reading '%1')").arg(name),
                                      QStringLiteral("EAccessViolation"));
    const TOxalScriptMember *member = object.objectClass() ? object.objectClass()->findMember(name) : nullptr;
    if (!member)
        throw TOxalScriptRuntimeError(QStringLiteral("Class '%1' has no member '%2'")
                                          .arg(object.objectClass() ? object.objectClass()->name() : QString(), name));
    return member;
}

void setProperty(TOxalScriptMachine &m, const TOxalScriptValue &object, const TOxalScriptMember &member,
                 const std::vector<TOxalScriptExprPtr> &indexes, const TOxalScriptValue &value)
{
    if (member.kind != TOxalScriptMember::Kind::Property)
        throw TOxalScriptRuntimeError(QStringLiteral("'%1' is not a property").arg(member.name));
    if (!member.setter)
        throw TOxalScriptRuntimeError(QStringLiteral("Property '%1' is read-only").arg(member.name));
    const TOxalScriptSignature *signature = member.signature.get();
    TOxalScriptValue converted = signature && signature->result ? m.coerce(value, signature->result) : value;
    callHost(m, member.setter, signature, member.name, object.objectPointer(), object.objectClass(), indexes, &converted);
}

} // namespace

void Oxal_RethrowAtStatement(TOxalScriptMachine &m, const TOxalScriptStmt &stmt)
{
    try {
        throw;
    } catch (const TOxalScriptRuntimeError &error) {
        throw m.throwFrom(error, stmt.line, stmt.column);
    } catch (TOxalScriptHalt &halt) {
        if (!halt.line) {
            halt.line = stmt.line;
            halt.column = stmt.column;
        }
        throw;
    }
}

namespace {

// Types whose every value is a plain number, flag, date or set: a Variant
// starts Unassigned but may come to hold a text, an array or an object.
bool holdsOnlyPlainValues(const TOxalScriptType *type)
{
    using Kind = TOxalScriptType::Kind;
    switch (type->kind) {
    case Kind::Integer:
    case Kind::Enum:
    case Kind::Double:
    case Kind::Currency:
    case Kind::Boolean:
    case Kind::DateTime:
    case Kind::Set:
        return true;
    default:
        return false;
    }
}

} // namespace

void Oxal_FinishRoutine(TOxalScriptRoutine &routine)
{
    const auto *block = dynamic_cast<const OxalScriptNodes::Block *>(routine.body.get());
    if (block) {
        routine.firstStatement = block->statements.data();
        routine.endStatement = block->statements.data() + block->statements.size();
    } else {
        routine.firstStatement = &routine.body;
        routine.endStatement = &routine.body + 1;
    }
    const auto &params = routine.signature->params;
    routine.firstLocal = params.size() + 1;
    if (std::any_of(params.begin(), params.end(), [](const TOxalScriptParam &param) { return param.byReference(); }))
        return;
    std::vector<TOxalScriptValue> initial;
    for (const TOxalScriptType *type : routine.slotTypes) {
        if (!holdsOnlyPlainValues(type))
            return;
        initial.push_back(OxalScriptTypes::initialValue(type));
    }
    routine.plainFrame = std::move(initial);
}

bool TOxalScriptExpr::evalBoolean(TOxalScriptMachine &m) const
{
    return truth(eval(m));
}

TOxalScriptValue *TOxalScriptExpr::ref(TOxalScriptMachine &, std::shared_ptr<void> *) const
{
    return nullptr;
}

void TOxalScriptExpr::assign(TOxalScriptMachine &, TOxalScriptValue) const
{
    throw TOxalScriptRuntimeError(QStringLiteral("Left side cannot be assigned to"));
}

namespace OxalScriptNodes {

int compare(TOxalScriptMachine &m, const TOxalScriptValue &left, const TOxalScriptValue &right, bool &comparable)
{
    comparable = true;
    auto order = [](auto a, auto b) { return a < b ? -1 : (a > b ? 1 : 0); };
    VK lk = left.kind(), rk = right.kind();
    if (lk == VK::Null || rk == VK::Null) {
        comparable = lk == rk;
        return 0;
    }
    if (lk == VK::Integer && rk == VK::Integer)
        return order(left.integer(), right.integer());
    if (lk == VK::String && rk == VK::String)
        return order(left.text().compare(right.text()), 0);
    if (lk == VK::Object || rk == VK::Object) {
        comparable = (lk == VK::Object || left.isUnassigned()) && (rk == VK::Object || right.isUnassigned());
        return left.objectPointer() == right.objectPointer() ? 0 : 1;
    }
    if (lk == VK::Routine || rk == VK::Routine)
        return left.routinePointer() == right.routinePointer() && lk == rk ? 0 : 1;
    if (lk == VK::Set && rk == VK::Set)
        return left.mask() == right.mask() ? 0 : 1;
    if (lk == VK::String || rk == VK::String) {
        const TOxalScriptValue &text = lk == VK::String ? left : right;
        const TOxalScriptValue &other = lk == VK::String ? right : left;
        if (other.isUnassigned())
            return lk == VK::String ? order(text.text().compare(QString()), 0) : order(0, text.text().compare(QString()));
        double number = 0;
        if (other.isNumeric() && OxalScriptFormat::tryStrToFloat(text.text(), number, m.settings())) {
            double a = lk == VK::String ? number : other.toDouble();
            double b = lk == VK::String ? other.toDouble() : number;
            return order(a, b);
        }
        return order(left.toString(m.settings()).compare(right.toString(m.settings())), 0);
    }
    if (lk == VK::Array || rk == VK::Array) {
        comparable = false;
        return 0;
    }
    if (lk == VK::Integer && (rk == VK::Boolean || rk == VK::Unassigned))
        return order(left.integer(), right.toInteger());
    return order(left.toDouble(), right.toDouble());
}

namespace {

[[noreturn]] void throwZeroDivide()
{
    throw TOxalScriptRuntimeError(QStringLiteral("Floating point division by zero"), QStringLiteral("EZeroDivide"));
}

bool isReal(const TOxalScriptValue &v)
{
    return v.kind() == VK::Double || v.kind() == VK::DateTime;
}

TOxalScriptValue setOperation(Op op, quint64 a, quint64 b)
{
    switch (op) {
    case Op::Add: return TOxalScriptValue::set(a | b);
    case Op::Sub: return TOxalScriptValue::set(a & ~b);
    case Op::Mul: return TOxalScriptValue::set(a & b);
    case Op::Equal: return TOxalScriptValue(a == b);
    case Op::NotEqual: return TOxalScriptValue(a != b);
    case Op::LessEqual: return TOxalScriptValue((a & ~b) == 0);
    case Op::GreaterEqual: return TOxalScriptValue((b & ~a) == 0);
    default:
        throw TOxalScriptRuntimeError(QStringLiteral("Invalid operation on sets"));
    }
}

// The integer-valued operators: arithmetic and bits.
bool isIntegerArithmetic(Op op)
{
    return op <= Op::Shr && op != Op::Divide;
}

qint64 integerArithmetic(Op op, qint64 a, qint64 b)
{
    switch (op) {
    case Op::Add: return qint64(quint64(a) + quint64(b));
    case Op::Sub: return qint64(quint64(a) - quint64(b));
    case Op::Mul: return qint64(quint64(a) * quint64(b));
    case Op::IntDiv:
    case Op::Mod:
        if (b == 0)
            throw TOxalScriptRuntimeError(QStringLiteral("Division by zero"), QStringLiteral("EDivByZero"));
        if (b == -1) // the one quotient that overflows
            return op == Op::Mod ? qint64(0) : qint64(0 - quint64(a));
        return op == Op::IntDiv ? a / b : a % b;
    case Op::And: return a & b;
    case Op::Or: return a | b;
    case Op::Xor: return a ^ b;
    case Op::Shl: return b >= 64 || b < 0 ? qint64(0) : qint64(quint64(a) << b);
    default: return b >= 64 || b < 0 ? qint64(0) : qint64(quint64(a) >> b);
    }
}

TOxalScriptValue integerOperation(Op op, qint64 a, qint64 b)
{
    if (isIntegerArithmetic(op))
        return TOxalScriptValue(integerArithmetic(op, a, b));
    switch (op) {
    case Op::Divide:
        if (b == 0)
            throwZeroDivide();
        return TOxalScriptValue(double(a) / double(b));
    case Op::Equal: return TOxalScriptValue(a == b);
    case Op::NotEqual: return TOxalScriptValue(a != b);
    case Op::Less: return TOxalScriptValue(a < b);
    case Op::LessEqual: return TOxalScriptValue(a <= b);
    case Op::Greater: return TOxalScriptValue(a > b);
    case Op::GreaterEqual: return TOxalScriptValue(a >= b);
    default:
        break;
    }
    throw TOxalScriptRuntimeError(QStringLiteral("Invalid operation"));
}

TOxalScriptValue realOperation(Op op, const TOxalScriptValue &left, const TOxalScriptValue &right)
{
    double a = left.toDouble(), b = right.toDouble();
    bool leftDate = left.kind() == VK::DateTime, rightDate = right.kind() == VK::DateTime;
    switch (op) {
    case Op::Add:
        return leftDate != rightDate ? TOxalScriptValue::dateTime(a + b) : TOxalScriptValue(a + b);
    case Op::Sub:
        return leftDate && !rightDate ? TOxalScriptValue::dateTime(a - b) : TOxalScriptValue(a - b);
    case Op::Mul: return TOxalScriptValue(a * b);
    case Op::Divide:
        if (b == 0)
            throwZeroDivide();
        return TOxalScriptValue(a / b);
    default:
        break;
    }
    throw TOxalScriptRuntimeError(QStringLiteral("Invalid operation on %1 and %2").arg(left.typeName(), right.typeName()),
                                  QStringLiteral("EVariantError"));
}

// A Variant text in arithmetic counts as the number it spells; one that
// spells none fails as a Variant operation does.
double variantNumber(TOxalScriptMachine &m, const TOxalScriptValue &value)
{
    if (value.kind() != VK::String)
        return value.toDouble();
    double number = 0;
    if (!OxalScriptFormat::tryStrToFloat(value.text(), number, m.settings()))
        value.cannotConvertTo("Double");
    return number;
}

bool isComparison(Op op)
{
    return op == Op::Equal || op == Op::NotEqual || op == Op::Less || op == Op::LessEqual || op == Op::Greater
        || op == Op::GreaterEqual;
}

TOxalScriptValue comparison(TOxalScriptMachine &m, Op op, const TOxalScriptValue &left, const TOxalScriptValue &right)
{
    bool comparable = true;
    int order = compare(m, left, right, comparable);
    if (!comparable)
        return TOxalScriptValue(op == Op::NotEqual);
    switch (op) {
    case Op::Equal: return TOxalScriptValue(order == 0);
    case Op::NotEqual: return TOxalScriptValue(order != 0);
    case Op::Less: return TOxalScriptValue(order < 0);
    case Op::LessEqual: return TOxalScriptValue(order <= 0);
    case Op::Greater: return TOxalScriptValue(order > 0);
    default: return TOxalScriptValue(order >= 0);
    }
}

} // namespace

TOxalScriptValue binary(TOxalScriptMachine &m, Op op, const TOxalScriptValue &left, const TOxalScriptValue &right)
{
    VK lk = left.kind(), rk = right.kind();
    if (lk == VK::Integer && rk == VK::Integer)
        return integerOperation(op, left.integer(), right.integer());
    if (isComparison(op) && !(lk == VK::Set && rk == VK::Set))
        return comparison(m, op, left, right);
    if (lk == VK::Null || rk == VK::Null)
        return TOxalScriptValue::null();
    if (lk == VK::Set && rk == VK::Set)
        return setOperation(op, left.mask(), right.mask());
    if (lk == VK::Boolean && rk == VK::Boolean) {
        switch (op) {
        case Op::And: return TOxalScriptValue(left.flag() && right.flag());
        case Op::Or: return TOxalScriptValue(left.flag() || right.flag());
        case Op::Xor: return TOxalScriptValue(left.flag() != right.flag());
        default: break;
        }
    }
    if (op == Op::Add && (lk == VK::String || rk == VK::String)) {
        bool bothText = (lk == VK::String || lk == VK::Unassigned) && (rk == VK::String || rk == VK::Unassigned);
        if (bothText) {
            checkJoinedLength(left.text(), right.text());
            return TOxalScriptValue(left.text() + right.text());
        }
    }
    if (op == Op::IntDiv || op == Op::Mod || op == Op::Shl || op == Op::Shr
        || ((op == Op::And || op == Op::Or || op == Op::Xor) && !isReal(left) && !isReal(right)))
        return integerOperation(op, left.toInteger(), right.toInteger());
    if (op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Divide) {
        if (!isReal(left) && !isReal(right) && op != Op::Divide
            && lk != VK::String && rk != VK::String)
            return integerOperation(op, left.toInteger(), right.toInteger());
        if ((lk == VK::String || rk == VK::String) && op != Op::Divide) {
            double a = variantNumber(m, left);
            double b = variantNumber(m, right);
            bool integral = a == std::trunc(a) && b == std::trunc(b) && !isReal(left) && !isReal(right);
            TOxalScriptValue result = realOperation(op, TOxalScriptValue(a), TOxalScriptValue(b));
            return integral && std::fabs(result.real()) < 9e15 ? TOxalScriptValue(qint64(result.real())) : result;
        }
        return realOperation(op, left, right);
    }
    throw TOxalScriptRuntimeError(QStringLiteral("Invalid operation on %1 and %2").arg(left.typeName(), right.typeName()),
                                  QStringLiteral("EVariantError"));
}

TOxalScriptValue unary(Op op, const TOxalScriptValue &operand)
{
    switch (op) {
    case Op::Negate:
        if (operand.kind() == VK::Integer)
            return TOxalScriptValue(qint64(0 - quint64(operand.integer())));
        if (operand.kind() == VK::Null)
            return operand;
        if (operand.kind() == VK::DateTime)
            return TOxalScriptValue::dateTime(-operand.real());
        return TOxalScriptValue(-operand.toDouble());
    case Op::Not:
        if (operand.kind() == VK::Boolean)
            return TOxalScriptValue(!operand.flag());
        if (operand.kind() == VK::Integer)
            return TOxalScriptValue(~operand.integer());
        if (operand.kind() == VK::Null)
            return operand;
        return TOxalScriptValue(!operand.toBoolean());
    default:
        return operand;
    }
}

namespace {

bool isComparisonOp(Op op)
{
    return op >= Op::Equal && op <= Op::GreaterEqual;
}

bool compareIntegers(Op op, qint64 a, qint64 b)
{
    switch (op) {
    case Op::Equal: return a == b;
    case Op::NotEqual: return a != b;
    case Op::Less: return a < b;
    case Op::LessEqual: return a <= b;
    case Op::Greater: return a > b;
    default: return a >= b;
    }
}

} // namespace

namespace {

// Operands whose evalInteger gives what coercing their value to an integer
// parameter would.
bool evaluatesExactInteger(const TOxalScriptExpr &expr)
{
    if (!expr.type || expr.type->kind != TOxalScriptType::Kind::Integer)
        return false;
    if (const auto *binary = dynamic_cast<const Binary *>(&expr))
        return binary->integerOperands;
    return dynamic_cast<const Var *>(&expr) || dynamic_cast<const Const *>(&expr)
        || dynamic_cast<const UserCall *>(&expr) || dynamic_cast<const Index *>(&expr);
}

} // namespace

void IntegerOperand::bind(const TOxalScriptExpr &operand)
{
    expr = &operand;
    if (const auto *variable = dynamic_cast<const Var *>(&operand)) {
        kind = Kind::Slot;
        level = variable->level;
        slot = variable->slot;
    } else if (const auto *value = dynamic_cast<const Const *>(&operand);
               value && value->value.kind() == TOxalScriptValue::Kind::Integer) {
        kind = Kind::Constant;
        constant = value->value.integer();
    }
}

namespace {

bool isIntegerType(const TOxalScriptType *type)
{
    return type->kind == TOxalScriptType::Kind::Integer;
}

} // namespace

bool isRealOperandType(const TOxalScriptType *type)
{
    using Kind = TOxalScriptType::Kind;
    return type && (type->kind == Kind::Integer || type->kind == Kind::Double || type->kind == Kind::Currency);
}

void RealOperand::bind(const TOxalScriptExpr &operand)
{
    expr = &operand;
    if (evaluatesExactInteger(operand)) {
        kind = Kind::Integer;
        integer.bind(operand);
    } else if (const auto *variable = dynamic_cast<const Var *>(&operand)) {
        kind = Kind::Slot;
        level = variable->level;
        slot = variable->slot;
    } else if (const auto *value = dynamic_cast<const Const *>(&operand); value && value->value.kind() == VK::Double) {
        kind = Kind::Constant;
        constant = value->value.real();
    }
}

void Binary::bindOperands()
{
    m_leftInPlace = isPure(*right);
    leftInteger.bind(*left);
    rightInteger.bind(*right);
    leftReal.bind(*left);
    rightReal.bind(*right);
}

qint64 Binary::evalInteger(TOxalScriptMachine &m) const
{
    if (!integerOperands || isComparisonOp(op) || op == Op::Divide)
        return eval(m).toInteger();
    const qint64 a = leftInteger.read(m);
    const qint64 b = rightInteger.read(m);
    switch (op) {
    case Op::Add: return qint64(quint64(a) + quint64(b));
    case Op::Sub: return qint64(quint64(a) - quint64(b));
    case Op::Mul: return qint64(quint64(a) * quint64(b));
    case Op::Shr: // an Integer shifts its own 32 bits: -8 shr 1 is 2147483644
        if (type->bits <= 32)
            return b >= 32 || b < 0 ? 0 : qint64(quint32(a) >> b);
        return integerArithmetic(op, a, b);
    default: return integerArithmetic(op, a, b);
    }
}

namespace {

// div or mod by a positive divisor. Operands that fit 32 bits, as an
// Integer's do, divide in 32 bits, which the processor does several times
// faster than a 64-bit division; the result is the same.
template<Op Operator>
Q_ALWAYS_INLINE qint64 positiveDivision(qint64 a, qint64 b)
{
    if (quint64(a) - quint64(INT32_MIN) <= quint64(UINT32_MAX) && b <= INT32_MAX) {
        const qint32 narrow = qint32(a), divisor = qint32(b);
        return Operator == Op::Mod ? narrow % divisor : narrow / divisor;
    }
    return Operator == Op::Mod ? a % b : a / b;
}

// The integer operators' 64-bit results, wrapping as the processor does.
template<Op Operator>
Q_ALWAYS_INLINE qint64 integerResult(qint64 a, qint64 b)
{
    if constexpr (Operator == Op::Add)
        return qint64(quint64(a) + quint64(b));
    else if constexpr (Operator == Op::Sub)
        return qint64(quint64(a) - quint64(b));
    else if constexpr (Operator == Op::Mul)
        return qint64(quint64(a) * quint64(b));
    else if constexpr (Operator == Op::IntDiv || Operator == Op::Mod)
        return b > 0 ? positiveDivision<Operator>(a, b) : integerArithmetic(Operator, a, b);
    else
        return integerArithmetic(Operator, a, b);
}

} // namespace

template<Op Operator, OperandShape Left, OperandShape Right>
qint64 IntegerBinary<Operator, Left, Right>::evalInteger(TOxalScriptMachine &m) const
{
    const qint64 a = leftInteger.readAs<Left>(m);
    return integerResult<Operator>(a, rightInteger.readAs<Right>(m));
}

template<Op Operator, OperandShape Left, OperandShape Right>
bool IntegerComparison<Operator, Left, Right>::evalBoolean(TOxalScriptMachine &m) const
{
    const qint64 a = leftInteger.readAs<Left>(m);
    return compareIntegers(Operator, a, rightInteger.readAs<Right>(m));
}

namespace {

// What the Variant operation gives for two numbers, one of them a Double.
template<Op Operator>
Q_ALWAYS_INLINE double realResult(double a, double b)
{
    if constexpr (Operator == Op::Add)
        return a + b;
    else if constexpr (Operator == Op::Sub)
        return a - b;
    else if constexpr (Operator == Op::Mul)
        return a * b;
    else {
        if (b == 0) [[unlikely]]
            throwZeroDivide();
        return a / b;
    }
}

} // namespace

template<Op Operator, OperandShape Left, OperandShape Right>
double RealBinary<Operator, Left, Right>::evalReal(TOxalScriptMachine &m) const
{
    const double a = leftReal.readAs<Left>(m);
    return realResult<Operator>(a, rightReal.readAs<Right>(m));
}

// As the Variant comparison orders numbers: what is neither less nor
// greater is equal, a NaN included.
template<Op Operator, OperandShape Left, OperandShape Right>
bool RealComparison<Operator, Left, Right>::evalBoolean(TOxalScriptMachine &m) const
{
    const double a = leftReal.readAs<Left>(m);
    const double b = rightReal.readAs<Right>(m);
    if constexpr (Operator == Op::Equal)
        return !(a < b) && !(a > b);
    else if constexpr (Operator == Op::NotEqual)
        return a < b || a > b;
    else if constexpr (Operator == Op::Less)
        return a < b;
    else if constexpr (Operator == Op::LessEqual)
        return !(a > b);
    else if constexpr (Operator == Op::Greater)
        return a > b;
    else
        return !(a < b);
}

double Unary::evalReal(TOxalScriptMachine &m) const
{
    if (op == Op::Negate && isRealOperandType(type) && !isIntegerType(type))
        return -operand->evalReal(m);
    return eval(m).toDouble();
}

namespace {

// The node for the operator and the operands' shapes, as `Base`.
template<template<Op, OperandShape, OperandShape> class Node, Op Operator, class Base = Binary>
std::unique_ptr<Base> shaped(OperandShape left, OperandShape right)
{
    auto withRight = [right]<OperandShape Left>() -> std::unique_ptr<Base> {
        switch (right) {
        case OperandShape::Slot: return std::make_unique<Node<Operator, Left, OperandShape::Slot>>();
        case OperandShape::Constant: return std::make_unique<Node<Operator, Left, OperandShape::Constant>>();
        case OperandShape::Any: break;
        }
        return std::make_unique<Node<Operator, Left, OperandShape::Any>>();
    };
    switch (left) {
    case OperandShape::Slot: return withRight.template operator()<OperandShape::Slot>();
    case OperandShape::Constant: return withRight.template operator()<OperandShape::Constant>();
    case OperandShape::Any: break;
    }
    return withRight.template operator()<OperandShape::Any>();
}

std::unique_ptr<Binary> makeRealBinary(Op op, OperandShape l, OperandShape r)
{
    switch (op) {
    case Op::Add: return shaped<RealBinary, Op::Add>(l, r);
    case Op::Sub: return shaped<RealBinary, Op::Sub>(l, r);
    case Op::Mul: return shaped<RealBinary, Op::Mul>(l, r);
    case Op::Divide: return shaped<RealBinary, Op::Divide>(l, r);
    case Op::Equal: return shaped<RealComparison, Op::Equal>(l, r);
    case Op::NotEqual: return shaped<RealComparison, Op::NotEqual>(l, r);
    case Op::Less: return shaped<RealComparison, Op::Less>(l, r);
    case Op::LessEqual: return shaped<RealComparison, Op::LessEqual>(l, r);
    case Op::Greater: return shaped<RealComparison, Op::Greater>(l, r);
    case Op::GreaterEqual: return shaped<RealComparison, Op::GreaterEqual>(l, r);
    default: return nullptr;
    }
}

} // namespace

std::unique_ptr<Binary> makeBinary(Op op, const TOxalScriptExpr &leftOperand, const TOxalScriptExpr &rightOperand)
{
    const TOxalScriptType *left = leftOperand.type;
    const TOxalScriptType *right = rightOperand.type;
    const bool integerOperands = isIntegerType(left) && isIntegerType(right);
    if (isRealOperandType(left) && isRealOperandType(right) && (!integerOperands || op == Op::Divide)) {
        RealOperand leftReal, rightReal;
        leftReal.bind(leftOperand);
        rightReal.bind(rightOperand);
        if (std::unique_ptr<Binary> real = makeRealBinary(op, leftReal.shape(), rightReal.shape()))
            return real;
    }
    if (!integerOperands)
        return std::make_unique<Binary>();
    IntegerOperand leftInteger, rightInteger;
    leftInteger.bind(leftOperand);
    rightInteger.bind(rightOperand);
    const OperandShape l = leftInteger.shape(), r = rightInteger.shape();
    switch (op) {
    case Op::Add: return shaped<IntegerBinary, Op::Add>(l, r);
    case Op::Sub: return shaped<IntegerBinary, Op::Sub>(l, r);
    case Op::Mul: return shaped<IntegerBinary, Op::Mul>(l, r);
    case Op::IntDiv: return shaped<IntegerBinary, Op::IntDiv>(l, r);
    case Op::Mod: return shaped<IntegerBinary, Op::Mod>(l, r);
    case Op::Equal: return shaped<IntegerComparison, Op::Equal>(l, r);
    case Op::NotEqual: return shaped<IntegerComparison, Op::NotEqual>(l, r);
    case Op::Less: return shaped<IntegerComparison, Op::Less>(l, r);
    case Op::LessEqual: return shaped<IntegerComparison, Op::LessEqual>(l, r);
    case Op::Greater: return shaped<IntegerComparison, Op::Greater>(l, r);
    case Op::GreaterEqual: return shaped<IntegerComparison, Op::GreaterEqual>(l, r);
    default: return std::make_unique<Binary>();
    }
}

namespace {

// Two texts compared as `compare` orders them, an equality without the order.
bool compareTexts(Op op, const QString &a, const QString &b)
{
    switch (op) {
    case Op::Equal: return a == b;
    case Op::NotEqual: return a != b;
    case Op::Less: return a.compare(b) < 0;
    case Op::LessEqual: return a.compare(b) <= 0;
    case Op::Greater: return a.compare(b) > 0;
    default: return a.compare(b) >= 0;
    }
}

} // namespace

bool Binary::evalBoolean(TOxalScriptMachine &m) const
{
    if (integerOperands && isComparisonOp(op))
        return compareIntegers(op, leftInteger.read(m), rightInteger.read(m));
    if (!isComparisonOp(op))
        return truth(eval(m));
    TOxalScriptValue leftScratch, rightScratch;
    const TOxalScriptValue &a = valueOf(m, *left, m_leftInPlace, leftScratch);
    const TOxalScriptValue &b = valueOf(m, *right, true, rightScratch);
    if (a.kind() == VK::String && b.kind() == VK::String)
        return compareTexts(op, a.text(), b.text());
    return truth(binary(m, op, a, b));
}

TOxalScriptValue Binary::eval(TOxalScriptMachine &m) const
{
    if (integerOperands && op != Op::Divide)
        return isComparisonOp(op) ? TOxalScriptValue(evalBoolean(m)) : TOxalScriptValue(evalInteger(m));
    TOxalScriptValue a = left->eval(m);
    TOxalScriptValue b = right->eval(m);
    if (a.kind() == VK::Integer && b.kind() == VK::Integer) {
        switch (op) {
        case Op::Add: return TOxalScriptValue(qint64(quint64(a.integer()) + quint64(b.integer())));
        case Op::Sub: return TOxalScriptValue(qint64(quint64(a.integer()) - quint64(b.integer())));
        case Op::Less: return TOxalScriptValue(a.integer() < b.integer());
        case Op::LessEqual: return TOxalScriptValue(a.integer() <= b.integer());
        case Op::Equal: return TOxalScriptValue(a.integer() == b.integer());
        default: return integerOperation(op, a.integer(), b.integer());
        }
    }
    if (op == Op::Add && a.kind() == VK::String && b.kind() == VK::String) {
        checkJoinedLength(a.text(), b.text());
        a.text() += b.text();
        return a;
    }
    return binary(m, op, a, b);
}

bool ShortCircuit::evalBoolean(TOxalScriptMachine &m) const
{
    if (type->kind != TOxalScriptType::Kind::Boolean)
        return truth(eval(m));
    return isAnd ? left->evalBoolean(m) && right->evalBoolean(m) : left->evalBoolean(m) || right->evalBoolean(m);
}

TOxalScriptValue ShortCircuit::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue a = left->eval(m);
    if (a.kind() == VK::Boolean) {
        if (isAnd != a.flag())
            return a;
        TOxalScriptValue b = right->eval(m);
        return b.kind() == VK::Boolean ? b : binary(m, isAnd ? Op::And : Op::Or, a, b);
    }
    return binary(m, isAnd ? Op::And : Op::Or, a, right->eval(m));
}

TOxalScriptValue *RefVar::ref(TOxalScriptMachine &m, std::shared_ptr<void> *keepAlive) const
{
    const TOxalScriptValue &reference = m.display[level][slot];
    if (keepAlive)
        *keepAlive = reference.shared();
    return reference.target();
}

// --- indexing -------------------------------------------------------------

namespace {

TOxalScriptValue characterOf(const QString &text, qint64 at)
{
    if (at < 1 || at > text.size())
        throw rangeError(QStringLiteral("String index out of bounds (%1)").arg(at));
    return TOxalScriptValue(OxalScriptText::character(text[qsizetype(at - 1)].unicode()));
}

// A `var` argument naming an element of an unboxed array works on this copy
// of the element, written back when the last reference to it goes: when
// the call returns or the intrinsic is done.
struct ElementCopy
{
    TOxalScriptValue value;
    std::shared_ptr<void> array;
    size_t position = 0;

    ~ElementCopy()
    {
        auto *items = static_cast<TOxalScriptArray *>(array.get());
        const bool fits = value.kind() != TOxalScriptValue::Kind::String || value.text().size() == 1;
        if (position < items->size() && fits && value.kind() == items->at(position).kind())
            items->put(position, value);
    }
};

} // namespace

void Index::bindAccess()
{
    m_baseInPlace = std::all_of(indexes.begin(), indexes.end(), [](const TOxalScriptExprPtr &index) { return isPure(*index); });
    const TOxalScriptExpr &position = *indexes[0];
    if (!position.type || position.type->kind != TOxalScriptType::Kind::Integer || !isPure(position))
        return;
    if (const auto *variable = dynamic_cast<const Var *>(base.get())) {
        m_access = Access::Variable;
        m_level = variable->level;
        m_slot = variable->slot;
    } else if (const auto *reference = dynamic_cast<const RefVar *>(base.get())) {
        m_access = Access::Reference;
        m_level = reference->level;
        m_slot = reference->slot;
    }
    m_position.bind(position);
}

qint64 Index::evalInteger(TOxalScriptMachine &m) const
{
    size_t position = 0;
    if (const TOxalScriptArray *items = directArray(m, position))
        return items->integerAt(position);
    return eval(m).toInteger();
}

double Index::evalReal(TOxalScriptMachine &m) const
{
    size_t position = 0;
    if (const TOxalScriptArray *items = directArray(m, position))
        return items->realAt(position);
    return eval(m).toDouble();
}

bool Index::evalBoolean(TOxalScriptMachine &m) const
{
    size_t position = 0;
    if (const TOxalScriptArray *items = directArray(m, position))
        return items->flagAt(position);
    return truth(eval(m));
}

void Index::assignConverted(TOxalScriptMachine &m, qint64 value) const
{
    assign(m, TOxalScriptValue(value));
}

void Index::assignConverted(TOxalScriptMachine &m, double value) const
{
    assign(m, TOxalScriptValue(value));
}

void Index::assignConverted(TOxalScriptMachine &m, bool value) const
{
    assign(m, TOxalScriptValue(value));
}

TOxalScriptValue Index::eval(TOxalScriptMachine &m) const
{
    size_t position = 0;
    if (const TOxalScriptArray *items = directArray(m, position))
        return items->at(position);
    TOxalScriptValue scratch;
    const TOxalScriptValue &container = valueOf(m, *base, m_baseInPlace, scratch);
    switch (container.kind()) {
    case VK::Array: {
        const TOxalScriptArray *items = container.arrayData();
        return items->at(items->position(indexes[0]->evalInteger(m)));
    }
    case VK::String:
        return characterOf(container.text(), indexes[0]->evalInteger(m));
    case VK::Object: {
        const TOxalScriptMember *member = container.objectClass() ? container.objectClass()->defaultProperty() : nullptr;
        if (!container.objectPointer())
            throw TOxalScriptRuntimeError(QStringLiteral("Nil object reference"), QStringLiteral("EAccessViolation"));
        if (!member)
            throw TOxalScriptRuntimeError(QStringLiteral("Class '%1' has no default property").arg(container.objectClass()->name()));
        return callHost(m, member->handler, member->signature.get(), member->name, container.objectPointer(),
                        container.objectClass(), indexes);
    }
    default:
        throw TOxalScriptRuntimeError(QStringLiteral("%1 cannot be indexed").arg(container.typeName()));
    }
}

namespace {

// The storage of an element; for an unboxed array a copy of it, kept alive
// by `keepAlive`, that is written back when `keepAlive` lets go of it.
TOxalScriptValue *elementOf(TOxalScriptMachine &m, const TOxalScriptValue &container, const TOxalScriptExpr &index,
                            std::shared_ptr<void> *keepAlive)
{
    TOxalScriptArray *items = container.arrayData();
    const size_t at = items->position(checkedIndex(index.eval(m)));
    if (!items->isUnboxed()) {
        if (keepAlive)
            *keepAlive = container.shared();
        return &items->items[at];
    }
    if (!keepAlive)
        return nullptr;
    auto copy = std::make_shared<ElementCopy>();
    copy->value = items->at(at);
    copy->array = container.shared();
    copy->position = at;
    TOxalScriptValue *value = &copy->value;
    *keepAlive = std::move(copy);
    return value;
}

// An unboxed array takes the value converted to its element type.
void putElement(TOxalScriptMachine &m, TOxalScriptArray &items, size_t position, TOxalScriptValue value)
{
    items.put(position, items.isUnboxed() && items.elementType ? m.coerce(value, items.elementType) : std::move(value));
}

} // namespace

TOxalScriptValue *Index::ref(TOxalScriptMachine &m, std::shared_ptr<void> *keepAlive) const
{
    TOxalScriptValue container = base->eval(m);
    if (container.kind() != VK::Array)
        return nullptr;
    return elementOf(m, container, *indexes[0], keepAlive);
}

void Index::assign(TOxalScriptMachine &m, TOxalScriptValue value) const
{
    size_t position = 0;
    if (TOxalScriptArray *items = directArray(m, position)) {
        putElement(m, *items, position, std::move(value));
        return;
    }
    TOxalScriptValue container = base->eval(m);
    if (TOxalScriptArray *items = container.arrayData()) {
        putElement(m, *items, items->position(checkedIndex(indexes[0]->eval(m))), std::move(value));
        return;
    }
    if (container.kind() == VK::Object) {
        const TOxalScriptMember *member = container.objectClass() ? container.objectClass()->defaultProperty() : nullptr;
        if (!container.objectPointer() || !member)
            throw TOxalScriptRuntimeError(QStringLiteral("Object has no default property"));
        setProperty(m, container, *member, indexes, value);
        return;
    }
    if (container.kind() != VK::String)
        throw TOxalScriptRuntimeError(QStringLiteral("%1 cannot be indexed").arg(container.typeName()));
    qint64 at = checkedIndex(indexes[0]->eval(m));
    TOxalScriptValue character = m.coerce(value, OxalScriptTypes::character());
    modify(m, *base, [&](TOxalScriptValue &text) {
        characterOf(text.text(), at);
        text.text()[qsizetype(at - 1)] = character.text()[0];
    });
}

// --- members and calls ------------------------------------------------------

TOxalScriptValue Member::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue target = object->eval(m);
    const TOxalScriptMember *member = memberOf(target, name);
    return callHost(m, member->handler, member->signature.get(), member->name, target.objectPointer(),
                    target.objectClass(), args);
}

void Member::assign(TOxalScriptMachine &m, TOxalScriptValue value) const
{
    TOxalScriptValue target = object->eval(m);
    setProperty(m, target, *memberOf(target, name), args, value);
}

TOxalScriptValue ClassCall::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue result = callHost(m, member->handler, member->signature.get(), member->name, nullptr, cls, args);
    if (result.kind() == VK::Object && result.objectPointer() && !result.objectClass())
        return TOxalScriptValue::object(result.objectPointer(), cls, result.shared());
    return result;
}


void UserCall::bindArguments()
{
    const auto &params = routine->signature->params;
    m_passes.assign(args.size(), Pass());
    for (size_t i = 0; i < args.size(); ++i)
        m_passes[i].argument = args[i].get();
    for (size_t i = 0; i < args.size() && i < params.size(); ++i) {
        const TOxalScriptParam &param = params[i];
        const TOxalScriptExpr &argument = *args[i];
        Pass &pass = m_passes[i];
        pass.type = param.type;
        const bool byValue = !param.byReference() && param.type;
        if (byValue && param.type->kind == TOxalScriptType::Kind::Integer && evaluatesExactInteger(argument)) {
            pass.width = TOxalScriptIntegerWidth::of(param.type);
            pass.integer.bind(argument);
            if (pass.integer.shape() == OperandShape::Constant) {
                pass.kind = Pass::Kind::IntegerConstant;
                pass.integer.constant = pass.width.wrap(pass.integer.constant);
            } else {
                pass.kind = pass.integer.shape() == OperandShape::Slot ? Pass::Kind::IntegerSlot : Pass::Kind::Integer;
            }
        } else if (byValue && isRealOperandType(param.type) && !isIntegerType(param.type) && isRealOperandType(argument.type)) {
            pass.kind = param.type->kind == TOxalScriptType::Kind::Currency ? Pass::Kind::Currency : Pass::Kind::Real;
            pass.real.bind(argument);
        } else if (byValue && param.type->kind == TOxalScriptType::Kind::Boolean && argument.type
                   && argument.type->kind == TOxalScriptType::Kind::Boolean) {
            pass.kind = Pass::Kind::Flag;
        } else {
            pass.kind = param.byReference() ? Pass::Kind::Reference : Pass::Kind::Value;
        }
    }
}


// The parameters' slots are free slots of the frame stack until the call
// fills them, so that they hold nothing to let go of. Inline into the
// call, with the passes that build a value out of line.
Q_ALWAYS_INLINE void UserCall::passArguments(TOxalScriptMachine &m, TOxalScriptValue *frame) const
{
    TOxalScriptValue *slot = frame + 1;
    for (const Pass &pass : m_passes) {
        switch (pass.kind) {
        case Pass::Kind::IntegerSlot:
            slot->overwriteInteger(pass.width.wrap(pass.integer.readAs<OperandShape::Slot>(m)));
            break;
        case Pass::Kind::IntegerConstant:
            slot->overwriteInteger(pass.integer.constant);
            break;
        case Pass::Kind::Integer:
            slot->overwriteInteger(pass.width.wrap(pass.argument->evalInteger(m)));
            break;
        case Pass::Kind::Real:
            slot->overwriteReal(pass.real.read(m));
            break;
        case Pass::Kind::Currency:
            slot->overwriteReal(TOxalScriptMachine::roundCurrency(pass.real.read(m)));
            break;
        case Pass::Kind::Flag:
            slot->overwriteFlag(pass.argument->evalBoolean(m));
            break;
        case Pass::Kind::Reference:
        case Pass::Kind::Value:
            passValue(m, pass, *slot, size_t(slot - frame) - 1);
            break;
        }
        ++slot;
    }
}

void UserCall::passValue(TOxalScriptMachine &m, const Pass &pass, TOxalScriptValue &slot, size_t index) const
{
    if (pass.kind == Pass::Kind::Value) {
        slot = pass.argument->eval(m);
        m.coerceInPlace(slot, pass.type);
        return;
    }
    std::shared_ptr<void> keep;
    TOxalScriptValue *target = pass.argument->ref(m, &keep);
    if (!target)
        throw TOxalScriptRuntimeError(QStringLiteral("Variable required for parameter '%1'")
                                          .arg(routine->signature->params[index].name));
    slot = TOxalScriptValue::reference(target, std::move(keep));
}

template<class Read>
auto UserCall::run(TOxalScriptMachine &m, Read read) const
{
    TOxalScriptCallFrame call(m, *routine);
    TOxalScriptValue *frame = call.values();
    passArguments(m, frame);
    call.activate();
    for (const TOxalScriptStmtPtr *statement = routine->firstStatement; statement != routine->endStatement; ++statement) {
        if (Oxal_RunStatement(m, **statement) != TOxalScriptFlow::Normal)
            break;
    }
    return read(frame[0]);
}

TOxalScriptValue UserCall::eval(TOxalScriptMachine &m) const
{
    return run(m, [](TOxalScriptValue &result) { return std::move(result); });
}

// An Integer, Double or Boolean function's result read straight from its slot.
qint64 UserCall::evalInteger(TOxalScriptMachine &m) const
{
    if (type->kind != TOxalScriptType::Kind::Integer)
        return eval(m).toInteger();
    return run(m, [](const TOxalScriptValue &result) {
        return result.kind() == VK::Integer ? result.integer() : result.toInteger();
    });
}

double UserCall::evalReal(TOxalScriptMachine &m) const
{
    return run(m, [](const TOxalScriptValue &result) {
        return result.kind() == VK::Double ? result.real() : result.toDouble();
    });
}

bool UserCall::evalBoolean(TOxalScriptMachine &m) const
{
    return run(m, [](const TOxalScriptValue &result) { return truth(result); });
}

TOxalScriptValue RoutineValueCall::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue value = target->eval(m);
    auto *routine = static_cast<const TOxalScriptRoutine *>(value.kind() == VK::Routine ? value.routinePointer() : nullptr);
    if (!routine)
        throw TOxalScriptRuntimeError(QStringLiteral("Call of an unassigned procedure variable"), QStringLiteral("EAccessViolation"));
    std::vector<TOxalScriptValue> values;
    for (const auto &arg : args)
        values.push_back(arg->eval(m));
    TOxalScriptValue result = m.invoke(*routine, values);
    const auto &params = routine->signature->params;
    for (size_t i = 0; i < args.size() && i < params.size(); ++i) {
        if (params[i].byReference())
            args[i]->assign(m, values[i]);
    }
    return result;
}

TOxalScriptValue HostCall::eval(TOxalScriptMachine &m) const
{
    return callHost(m, *handler, signature.get(), name, nullptr, nullptr, args);
}

// --- sets and arrays ----------------------------------------------------------

namespace {

quint64 bitOf(qint64 element)
{
    if (element < 0 || element > 63)
        throw rangeError(QStringLiteral("Set element out of range (%1)").arg(element));
    return quint64(1) << element;
}

qint64 ordinal(const TOxalScriptValue &value)
{
    if (value.kind() == VK::String && value.text().size() == 1)
        return value.text()[0].unicode();
    if (value.kind() == VK::Boolean)
        return value.flag() ? 1 : 0;
    return value.toInteger();
}

} // namespace

TOxalScriptValue SetLiteral::eval(TOxalScriptMachine &m) const
{
    quint64 mask = 0;
    for (const auto &[from, to] : elements.items) {
        qint64 low = ordinal(from->eval(m));
        qint64 high = to ? ordinal(to->eval(m)) : low;
        for (qint64 e = low; e <= high; ++e)
            mask |= bitOf(e);
    }
    return TOxalScriptValue::set(mask);
}

TOxalScriptValue InList::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue v = value->eval(m);
    for (const auto &[from, to] : elements.items) {
        bool comparable = true;
        int low = compare(m, v, from->eval(m), comparable);
        if (!comparable)
            continue;
        if (!to) {
            if (low == 0)
                return TOxalScriptValue(true);
            continue;
        }
        if (low >= 0 && compare(m, v, to->eval(m), comparable) <= 0 && comparable)
            return TOxalScriptValue(true);
    }
    return TOxalScriptValue(false);
}

TOxalScriptValue InSet::eval(TOxalScriptMachine &m) const
{
    qint64 element = ordinal(value->eval(m));
    TOxalScriptValue mask = m.coerce(set->eval(m), OxalScriptTypes::anySet());
    return TOxalScriptValue(element >= 0 && element < 64 && (mask.mask() >> element) & 1);
}

TOxalScriptValue ArrayLiteral::eval(TOxalScriptMachine &m) const
{
    auto array = TOxalScriptArray::make(elementType);
    for (const auto &item : items)
        array->append(elementType ? m.coerce(item->eval(m), elementType) : item->eval(m));
    array->integerBits = integerBits;
    return TOxalScriptValue::array(std::move(array));
}

TOxalScriptValue IsInstance::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue value = operand->eval(m);
    if (value.kind() == VK::Reference)
        value = *value.target();
    const TOxalScriptClass *actual = value.objectClass();
    return TOxalScriptValue(value.objectPointer() && actual && actual->inheritsFrom(classType->cls));
}

TOxalScriptValue Cast::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue value = operand->eval(m);
    if (type->kind == TOxalScriptType::Kind::Integer && (value.kind() == VK::Boolean
        || (value.kind() == VK::String && operand->type && operand->type->kind == TOxalScriptType::Kind::Char)))
        return m.coerce(TOxalScriptValue(ordinal(value)), type);
    if (type->kind == TOxalScriptType::Kind::Boolean && value.kind() == VK::Integer)
        return TOxalScriptValue(value.integer() != 0);
    return m.coerce(value, type);
}

// --- intrinsics ----------------------------------------------------------------

namespace {

qint64 lengthOf(const TOxalScriptValue &value)
{
    switch (value.kind()) {
    case VK::String: return value.text().size();
    case VK::Array: return qint64(value.arrayData()->size());
    case VK::Unassigned: return 0;
    default:
        throw TOxalScriptRuntimeError(QStringLiteral("Length of %1 is undefined").arg(value.typeName()));
    }
}

void setLength(TOxalScriptValue &target, qint64 length, const TOxalScriptType *declared)
{
    if (length < 0)
        throw rangeError(QStringLiteral("Invalid length (%1)").arg(length));
    if (target.kind() == VK::String || target.isUnassigned()) {
        OxalScriptTypes::checkTextLength(length);
        QString text = target.text();
        text.resize(qsizetype(length), QLatin1Char(' '));
        target = TOxalScriptValue(std::move(text));
        return;
    }
    if (target.kind() != VK::Array)
        throw TOxalScriptRuntimeError(QStringLiteral("SetLength needs a string or a dynamic array"));
    if (length > OxalScriptTypes::kMaxArrayElements)
        throw rangeError(QStringLiteral("Array too large (%1 elements)").arg(length));
    // A shared array is copied first, so that other references keep their elements.
    if (target.shared().use_count() > 1)
        target = TOxalScriptValue::array(std::make_shared<TOxalScriptArray>(*target.arrayData()));
    TOxalScriptArray *items = target.arrayData();
    const TOxalScriptType *element = items->elementType ? items->elementType
                                   : (declared && declared->element ? declared->element : OxalScriptTypes::variant());
    items->resize(size_t(length), element);
}

TOxalScriptValue step(TOxalScriptMachine &m, const TOxalScriptValue &value, qint64 by, const TOxalScriptType *type)
{
    if (value.kind() == VK::String && value.text().size() == 1)
        return TOxalScriptValue(QString(QChar(char16_t(value.text()[0].unicode() + by))));
    TOxalScriptValue next(qint64(quint64(value.toInteger()) + quint64(by)));
    return type && type->kind == TOxalScriptType::Kind::Integer ? m.coerce(next, type) : next;
}

TOxalScriptValue copyOf(const TOxalScriptValue &source, qint64 index, qint64 count)
{
    if (source.kind() == VK::Array) {
        const TOxalScriptArray *items = source.arrayData();
        qint64 size = qint64(items->size());
        qint64 from = std::clamp<qint64>(index, 0, size);
        qint64 to = std::clamp<qint64>(from + std::max<qint64>(0, count), from, size);
        return TOxalScriptValue::array(items->slice(size_t(from), size_t(to)));
    }
    const QString &text = source.kind() == VK::String ? source.text() : source.toString();
    qint64 from = std::max<qint64>(1, index);
    if (from > text.size() || count <= 0)
        return TOxalScriptValue(QString());
    return TOxalScriptValue(text.mid(qsizetype(from - 1), qsizetype(std::min<qint64>(count, text.size()))));
}

} // namespace

void Intrinsic::bindArguments()
{
    m_firstInPlace = std::all_of(args.begin() + 1, args.end(), [](const TOxalScriptExprPtr &arg) { return isPure(*arg); });
}

qint64 Intrinsic::evalInteger(TOxalScriptMachine &m) const
{
    TOxalScriptValue scratch;
    switch (kind) {
    case Kind::Length:
        return lengthOf(valueOf(m, *args[0], m_firstInPlace, scratch));
    case Kind::Ord:
        return ordinal(valueOf(m, *args[0], m_firstInPlace, scratch));
    default:
        return eval(m).toInteger();
    }
}

TOxalScriptValue Intrinsic::eval(TOxalScriptMachine &m) const
{
    TOxalScriptValue scratch;
    switch (kind) {
    case Kind::Length:
        return TOxalScriptValue(lengthOf(valueOf(m, *args[0], m_firstInPlace, scratch)));
    case Kind::High:
    case Kind::Low: {
        TOxalScriptValue value = args[0]->eval(m);
        if (value.kind() == VK::Array) {
            const TOxalScriptArray *items = value.arrayData();
            return TOxalScriptValue(kind == Kind::Low ? items->low : items->low + qint64(items->size()) - 1);
        }
        return TOxalScriptValue(kind == Kind::Low ? qint64(1) : lengthOf(value));
    }
    case Kind::Ord:
        return TOxalScriptValue(ordinal(valueOf(m, *args[0], m_firstInPlace, scratch)));
    case Kind::Chr: {
        qint64 code = args[0]->evalInteger(m);
        if (code < 0 || code > 0xFFFF)
            throw rangeError(QStringLiteral("Character code out of range (%1)").arg(code));
        return TOxalScriptValue(OxalScriptText::character(char16_t(code)));
    }
    case Kind::Succ:
    case Kind::Pred:
        return step(m, args[0]->eval(m), kind == Kind::Succ ? 1 : -1, argType);
    case Kind::Odd:
        return TOxalScriptValue((args[0]->evalInteger(m) & 1) != 0);
    case Kind::Abs: {
        TOxalScriptValue value = args[0]->eval(m);
        if (value.kind() == VK::Integer)
            return TOxalScriptValue(value.integer() < 0 ? qint64(0 - quint64(value.integer())) : value.integer());
        return TOxalScriptValue(std::fabs(value.toDouble()));
    }
    case Kind::Assigned: {
        TOxalScriptValue value = resolved(args[0]->eval(m));
        if (value.kind() == VK::Routine)
            return TOxalScriptValue(value.routinePointer() != nullptr);
        if (value.kind() == VK::Array)
            return TOxalScriptValue(value.arrayData()->size() != 0);
        return TOxalScriptValue(value.objectPointer() != nullptr);
    }
    case Kind::SetLength: {
        qint64 length = args[1]->evalInteger(m);
        modify(m, *args[0], [&](TOxalScriptValue &target) { setLength(target, length, argType); });
        return {};
    }
    case Kind::Inc:
    case Kind::Dec: {
        qint64 by = args.size() > 1 ? args[1]->evalInteger(m) : 1;
        modify(m, *args[0], [&](TOxalScriptValue &target) {
            target = step(m, target, kind == Kind::Inc ? by : -by, argType);
        });
        return {};
    }
    case Kind::Include:
    case Kind::Exclude: {
        quint64 bit = bitOf(ordinal(args[1]->eval(m)));
        modify(m, *args[0], [&](TOxalScriptValue &target) {
            quint64 mask = m.coerce(target, OxalScriptTypes::anySet()).mask();
            target = TOxalScriptValue::set(kind == Kind::Include ? mask | bit : mask & ~bit);
        });
        return {};
    }
    case Kind::Copy: {
        const TOxalScriptValue &source = valueOf(m, *args[0], m_firstInPlace, scratch);
        qint64 index = args.size() > 1 ? args[1]->evalInteger(m) : (source.kind() == VK::Array ? 0 : 1);
        qint64 count = args.size() > 2 ? args[2]->evalInteger(m) : std::numeric_limits<int>::max();
        return copyOf(source, index, count);
    }
    case Kind::IntToHex: {
        const qint64 value = args[0]->evalInteger(m);
        const int declared = OxalScriptTypes::declaredIntegerBits(argType);
        const int bits = declared ? declared : OxalScriptFormat::integerBits(value);
        const qint64 digits = std::clamp<qint64>(args[1]->evalInteger(m), 0, 16);
        return TOxalScriptValue(OxalScriptFormat::hexDigits(value, bits).rightJustified(qsizetype(digits), QLatin1Char('0')));
    }
    case Kind::ExceptionMessage:
        if (m.handledExceptions.empty())
            return TOxalScriptValue(QString());
        if (auto *object = m.handledExceptions.back().exception.ownedObject<TOxalScriptExceptionObject>())
            return TOxalScriptValue(object->message);
        return TOxalScriptValue(QString());
    }
    return {};
}

// --- statements ------------------------------------------------------------------

TOxalScriptFlow ExprStmt::exec(TOxalScriptMachine &m) const
{
    expr->eval(m);
    return TOxalScriptFlow::Normal;
}

namespace {

enum class StoreKind : quint8 { Integer, Double, Currency, Flag };
enum class StoreTarget : quint8 { Slot, Reference, Element };

// One kind of store into one kind of target. The value is taken first, then
// the target's storage, as the converting store does.
template<StoreKind Kind, StoreTarget Target>
struct TypedAssign final : Assign
{
    IntegerOperand integer;
    RealOperand real;
    int level = 0;
    int slot = 0;
    const Index *element = nullptr;
    // A Boolean constant, stored as it stands.
    std::optional<bool> flag;

    TOxalScriptIntegerWidth width; // of the target, for an integer store

    TOxalScriptFlow exec(TOxalScriptMachine &m) const override
    {
        if constexpr (Kind == StoreKind::Integer)
            store(m, width.wrap(integer.read(m)));
        else if constexpr (Kind == StoreKind::Double)
            store(m, real.read(m));
        else if constexpr (Kind == StoreKind::Currency)
            store(m, TOxalScriptMachine::roundCurrency(real.read(m)));
        else
            store(m, flag ? *flag : value->evalBoolean(m));
        return TOxalScriptFlow::Normal;
    }

    template<class Value>
    Q_ALWAYS_INLINE void store(TOxalScriptMachine &m, Value result) const
    {
        if constexpr (Target == StoreTarget::Element)
            storeElement(*element, m, result);
        else if constexpr (Target == StoreTarget::Slot)
            storeSlot(m.display[level][slot], result);
        else
            storeSlot(*target->ref(m, nullptr), result);
    }
    static void storeSlot(TOxalScriptValue &slot, qint64 result) { slot.setInteger(result); }
    static void storeSlot(TOxalScriptValue &slot, double result) { slot.setReal(result); }
    static void storeSlot(TOxalScriptValue &slot, bool result) { slot.setFlag(result); }
    static void storeElement(const Index &e, TOxalScriptMachine &m, qint64 result) { e.storeInteger(m, result); }
    static void storeElement(const Index &e, TOxalScriptMachine &m, double result) { e.storeReal(m, result); }
    static void storeElement(const Index &e, TOxalScriptMachine &m, bool result) { e.storeFlag(m, result); }
};

// `v := a op b` into an integer variable for the operators that have an
// IntegerBinary node (+, -, *, div, mod): the store does the operation
// itself, which saves a call per assignment, the step of a loop's counter
// (`j := j + i`) and an accumulation (`t := (t + x) mod n`) alike.
struct IntegerOperationStore : Assign
{
    IntegerOperand left;
    IntegerOperand right;
    int level = 0;
    int slot = 0;
    TOxalScriptIntegerWidth width;
};

template<Op Operator, OperandShape Left, OperandShape Right>
struct IntegerOperationAssign final : IntegerOperationStore
{
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override
    {
        const qint64 a = left.readAs<Left>(m);
        const qint64 result = integerResult<Operator>(a, right.readAs<Right>(m));
        m.display[level][slot].setInteger(width.wrap(result));
        return TOxalScriptFlow::Normal;
    }
};

std::unique_ptr<IntegerOperationStore> shapedOperationAssign(Op op, OperandShape left, OperandShape right)
{
    using Store = IntegerOperationStore;
    switch (op) {
    case Op::Add: return shaped<IntegerOperationAssign, Op::Add, Store>(left, right);
    case Op::Sub: return shaped<IntegerOperationAssign, Op::Sub, Store>(left, right);
    case Op::Mul: return shaped<IntegerOperationAssign, Op::Mul, Store>(left, right);
    case Op::IntDiv: return shaped<IntegerOperationAssign, Op::IntDiv, Store>(left, right);
    case Op::Mod: return shaped<IntegerOperationAssign, Op::Mod, Store>(left, right);
    default: return nullptr;
    }
}

// `v := a op b` into a Double variable for the operators that have a
// RealBinary node (+, -, *, /), the same way.
struct RealOperationStore : Assign
{
    RealOperand left;
    RealOperand right;
    int level = 0;
    int slot = 0;
};

template<Op Operator, OperandShape Left, OperandShape Right>
struct RealOperationAssign final : RealOperationStore
{
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override
    {
        const double a = left.readAs<Left>(m);
        m.display[level][slot].setReal(realResult<Operator>(a, right.readAs<Right>(m)));
        return TOxalScriptFlow::Normal;
    }
};

std::unique_ptr<Assign> realOperationAssign(const Var &target, const TOxalScriptExpr &value)
{
    const auto *operation = dynamic_cast<const Binary *>(&value);
    if (!operation || !isRealOperandType(operation->left->type) || !isRealOperandType(operation->right->type)
        || (operation->integerOperands && operation->op != Op::Divide))
        return nullptr;
    const OperandShape left = operation->leftReal.shape(), right = operation->rightReal.shape();
    std::unique_ptr<RealOperationStore> made;
    switch (operation->op) {
    case Op::Add: made = shaped<RealOperationAssign, Op::Add, RealOperationStore>(left, right); break;
    case Op::Sub: made = shaped<RealOperationAssign, Op::Sub, RealOperationStore>(left, right); break;
    case Op::Mul: made = shaped<RealOperationAssign, Op::Mul, RealOperationStore>(left, right); break;
    case Op::Divide: made = shaped<RealOperationAssign, Op::Divide, RealOperationStore>(left, right); break;
    default: return nullptr;
    }
    made->left = operation->leftReal;
    made->right = operation->rightReal;
    made->level = target.level;
    made->slot = target.slot;
    return made;
}

std::unique_ptr<Assign> integerOperationAssign(const Var &target, const TOxalScriptExpr &value)
{
    const auto *operation = dynamic_cast<const Binary *>(&value);
    if (!operation || !operation->integerOperands)
        return nullptr;
    std::unique_ptr<IntegerOperationStore> made = shapedOperationAssign(
        operation->op, operation->leftInteger.shape(), operation->rightInteger.shape());
    if (!made)
        return nullptr;
    made->left = operation->leftInteger;
    made->right = operation->rightInteger;
    made->level = target.level;
    made->slot = target.slot;
    made->width = TOxalScriptIntegerWidth::of(target.type);
    return made;
}

template<StoreKind Kind>
std::unique_ptr<Assign> typedAssign(const TOxalScriptExpr &target, const TOxalScriptExpr &value)
{
    auto made = [&]<StoreTarget Target>() {
        auto assign = std::make_unique<TypedAssign<Kind, Target>>();
        assign->width = TOxalScriptIntegerWidth::of(target.type);
        assign->integer.bind(value);
        assign->real.bind(value);
        if (const auto *constant = dynamic_cast<const Const *>(&value);
            constant && constant->value.kind() == TOxalScriptValue::Kind::Boolean)
            assign->flag = constant->value.flag();
        return assign;
    };
    if (const auto *plain = dynamic_cast<const Var *>(&target)) {
        auto assign = made.template operator()<StoreTarget::Slot>();
        assign->level = plain->level;
        assign->slot = plain->slot;
        return assign;
    }
    if (const auto *element = dynamic_cast<const Index *>(&target)) {
        auto assign = made.template operator()<StoreTarget::Element>();
        assign->element = element;
        return assign;
    }
    return made.template operator()<StoreTarget::Reference>();
}

std::unique_ptr<Assign> assignFor(const TOxalScriptExpr &target, const TOxalScriptExpr &value)
{
    using Kind = TOxalScriptType::Kind;
    const auto *element = dynamic_cast<const Index *>(&target);
    const bool variable = dynamic_cast<const Var *>(&target) || dynamic_cast<const RefVar *>(&target);
    if (!variable && !(element && element->isDirect()))
        return std::make_unique<Assign>();
    const Kind kind = target.type->kind;
    if (kind == Kind::Integer && isIntegerType(value.type)) {
        if (const auto *plain = dynamic_cast<const Var *>(&target)) {
            if (std::unique_ptr<Assign> operation = integerOperationAssign(*plain, value))
                return operation;
        }
        return typedAssign<StoreKind::Integer>(target, value);
    }
    if (kind == Kind::Double && isRealOperandType(value.type)) {
        if (const auto *plain = dynamic_cast<const Var *>(&target)) {
            if (std::unique_ptr<Assign> operation = realOperationAssign(*plain, value))
                return operation;
        }
        return typedAssign<StoreKind::Double>(target, value);
    }
    if (kind == Kind::Currency && isRealOperandType(value.type))
        return typedAssign<StoreKind::Currency>(target, value);
    if (kind == Kind::Boolean && value.type->kind == Kind::Boolean)
        return typedAssign<StoreKind::Flag>(target, value);
    return std::make_unique<Assign>();
}

} // namespace

std::unique_ptr<Assign> makeAssign(TOxalScriptExprPtr target, TOxalScriptExprPtr value, int line, int column)
{
    std::unique_ptr<Assign> assign = assignFor(*target, *value);
    assign->line = line;
    assign->column = column;
    assign->target = std::move(target);
    assign->value = std::move(value);
    return assign;
}

TOxalScriptFlow Assign::exec(TOxalScriptMachine &m) const
{
    TOxalScriptValue converted = value->eval(m);
    m.coerceInPlace(converted, target->type);
    target->assign(m, std::move(converted));
    return TOxalScriptFlow::Normal;
}

TOxalScriptFlow Append::exec(TOxalScriptMachine &m) const
{
    std::shared_ptr<void> keep;
    TOxalScriptValue *slot = target->ref(m, &keep);
    // Holding a second reference makes any change `piece` makes to the
    // variable detach it, so an unchanged buffer proves the text is as it
    // was before `piece` ran, and Pascal's left-to-right order holds.
    TOxalScriptValue before = *slot;
    // The pieces of a chain are texts: each partial sum's length is checked
    // before the next piece runs, as the sums themselves would be.
    QVarLengthArray<TOxalScriptValue, 4> adds;
    bool allTexts = before.kind() == VK::String;
    qsizetype length = allTexts ? before.text().size() : 0;
    for (const TOxalScriptExprPtr &piece : pieces) {
        const TOxalScriptValue &add = adds.emplace_back(piece->eval(m));
        allTexts = allTexts && add.kind() == VK::String;
        if (allTexts) {
            length += add.text().size();
            OxalScriptTypes::checkTextLength(length);
        }
    }
    slot = target->ref(m, &keep);
    bool unchanged = allTexts && slot->kind() == VK::String && slot->text().constData() == before.text().constData()
        && slot->text().size() == before.text().size();
    if (unchanged) {
        before = TOxalScriptValue();
        for (const TOxalScriptValue &add : adds)
            slot->text() += add.text();
        return TOxalScriptFlow::Normal;
    }
    TOxalScriptValue sum = std::move(before);
    for (const TOxalScriptValue &add : adds)
        sum = binary(m, Op::Add, sum, add);
    *slot = m.coerce(sum, target->type);
    return TOxalScriptFlow::Normal;
}

TOxalScriptFlow If::exec(TOxalScriptMachine &m) const
{
    if (condition->evalBoolean(m))
        return Oxal_RunStatement(m, *thenBranch);
    return elseBranch ? Oxal_RunStatement(m, *elseBranch) : TOxalScriptFlow::Normal;
}

void Loop::bindBody()
{
    m_block = dynamic_cast<const Block *>(body.get());
}

TOxalScriptFlow While::exec(TOxalScriptMachine &m) const
{
    while (condition->evalBoolean(m)) {
        if (const std::optional<TOxalScriptFlow> end = pass(m))
            return *end;
    }
    return TOxalScriptFlow::Normal;
}

TOxalScriptFlow Repeat::exec(TOxalScriptMachine &m) const
{
    do {
        if (const std::optional<TOxalScriptFlow> end = pass(m))
            return *end;
    } while (!condition->evalBoolean(m));
    return TOxalScriptFlow::Normal;
}

template<bool Down>
TOxalScriptFlow For::count(TOxalScriptMachine &m, TOxalScriptValue &counter, qint64 first, qint64 last) const
{
    for (qint64 i = first;; Down ? --i : ++i) {
        counter.setInteger(i);
        if (const std::optional<TOxalScriptFlow> end = pass(m))
            return *end;
        if (i == last)
            return TOxalScriptFlow::Normal;
    }
}

TOxalScriptFlow For::exec(TOxalScriptMachine &m) const
{
    bool isChar = variable->type && variable->type->kind == TOxalScriptType::Kind::Char;
    bool isInteger = from->type->kind == TOxalScriptType::Kind::Integer && to->type->kind == TOxalScriptType::Kind::Integer;
    qint64 first = isInteger ? from->evalInteger(m) : ordinal(from->eval(m));
    qint64 last = isInteger ? to->evalInteger(m) : ordinal(to->eval(m));
    if (down ? first < last : first > last)
        return TOxalScriptFlow::Normal;
    std::shared_ptr<void> keep;
    TOxalScriptValue *slot = variable->ref(m, &keep);
    if (slot && !isChar)
        return down ? count<true>(m, *slot, first, last) : count<false>(m, *slot, first, last);
    for (qint64 i = first;; down ? --i : ++i) {
        if (slot)
            *slot = TOxalScriptValue(QString(QChar(char16_t(i))));
        else
            variable->assign(m, isChar ? TOxalScriptValue(QString(QChar(char16_t(i)))) : TOxalScriptValue(i));
        if (const std::optional<TOxalScriptFlow> end = pass(m))
            return *end;
        if (i == last)
            break;
    }
    return TOxalScriptFlow::Normal;
}

TOxalScriptFlow Case::exec(TOxalScriptMachine &m) const
{
    TOxalScriptValue value = selector->eval(m);
    for (const Branch &branch : branches) {
        for (const auto &[low, high] : branch.labels) {
            bool comparable = true;
            int fromLow = compare(m, value, low, comparable);
            if (!comparable || fromLow < 0)
                continue;
            if (fromLow == 0 || (compare(m, value, high, comparable) <= 0 && comparable))
                return Oxal_RunStatement(m, *branch.body);
        }
    }
    return elseBranch ? Oxal_RunStatement(m, *elseBranch) : TOxalScriptFlow::Normal;
}

TOxalScriptFlow TryExcept::exec(TOxalScriptMachine &m) const
{
    std::optional<TOxalScriptThrow> caught;
    try {
        return Oxal_RunStatement(m, *body);
    } catch (TOxalScriptThrow &thrown) {
        caught = std::move(thrown);
    }
    const TOxalScriptClass *cls = caught->exception.objectClass();
    const TOxalScriptStmt *handlerBody = elseBranch.get();
    const TOxalScriptExpr *variable = nullptr;
    for (const Handler &handler : handlers) {
        if (!handler.cls || (cls && cls->inheritsFrom(handler.cls))) {
            handlerBody = handler.body.get();
            variable = handler.variable.get();
            break;
        }
    }
    if (!handlerBody)
        throw *caught;
    m.handledExceptions.push_back(*caught);
    struct Pop {
        TOxalScriptMachine &m;
        ~Pop() { m.handledExceptions.pop_back(); }
    } pop {m};
    if (variable)
        variable->assign(m, caught->exception);
    return Oxal_RunStatement(m, *handlerBody);
}

TOxalScriptFlow TryFinally::exec(TOxalScriptMachine &m) const
{
    TOxalScriptFlow flow;
    try {
        flow = Oxal_RunStatement(m, *body);
    } catch (...) {
        Oxal_RunStatement(m, *cleanup);
        throw;
    }
    TOxalScriptFlow after = Oxal_RunStatement(m, *cleanup);
    return after != TOxalScriptFlow::Normal ? after : flow;
}

TOxalScriptFlow Raise::exec(TOxalScriptMachine &m) const
{
    if (!exception) {
        if (m.handledExceptions.empty())
            throw TOxalScriptRuntimeError(QStringLiteral("Re-raising an exception is only allowed in an exception handler"));
        throw m.handledExceptions.back();
    }
    TOxalScriptValue object = exception->eval(m);
    const TOxalScriptClass *base = m.program.classes.value(QStringLiteral("EXCEPTION"));
    if (!object.objectPointer() || !object.objectClass() || !object.objectClass()->inheritsFrom(base))
        throw TOxalScriptRuntimeError(QStringLiteral("Exception object expected"));
    throw TOxalScriptThrow {object, line, column};
}

} // namespace OxalScriptNodes
