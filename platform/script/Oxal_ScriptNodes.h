#pragma once

#include "Oxal_ScriptHost.h"
#include "Oxal_ScriptMachine.h"

#include <memory>
#include <optional>
#include <vector>

// The executable tree the compiler builds: expressions yield values,
// statements run and report how control leaves them.

struct TOxalScriptExpr
{
    virtual ~TOxalScriptExpr() = default;
    virtual TOxalScriptValue eval(TOxalScriptMachine &m) const = 0;
    // Shortcuts for operands whose static type is known, without a Variant
    // temporary: integer and Double arithmetic and conditions are the hot
    // paths of loops.
    virtual qint64 evalInteger(TOxalScriptMachine &m) const { return eval(m).toInteger(); }
    virtual double evalReal(TOxalScriptMachine &m) const { return eval(m).toDouble(); }
    virtual bool evalBoolean(TOxalScriptMachine &m) const;
    // The storage behind a variable or array element, for `var` arguments;
    // `keepAlive` receives what must live while the pointer is used.
    virtual TOxalScriptValue *ref(TOxalScriptMachine &m, std::shared_ptr<void> *keepAlive) const;
    virtual void assign(TOxalScriptMachine &m, TOxalScriptValue value) const;
    virtual bool isAssignable() const { return false; }
    virtual bool hasStorage() const { return false; }
    // The value where it already lies, a variable or a constant, for a
    // reader that only looks at it: a copy of a text costs two atomic
    // operations. Null for anything that must be evaluated.
    virtual const TOxalScriptValue *inPlace(TOxalScriptMachine &) const { return nullptr; }

    const TOxalScriptType *type = nullptr;
    int line = 0;
    int column = 0;
    int height = 1; // of the operator tree below, which evaluation recurses through
};
using TOxalScriptExprPtr = std::unique_ptr<TOxalScriptExpr>;

struct TOxalScriptStmt
{
    virtual ~TOxalScriptStmt() = default;
    virtual TOxalScriptFlow exec(TOxalScriptMachine &m) const = 0;
    int line = 0;
    int column = 0;
};
using TOxalScriptStmtPtr = std::unique_ptr<TOxalScriptStmt>;

// Called from a handler: raises what is being handled again, a run-time
// error or a halt given the statement's position when it has none yet.
[[noreturn]] void Oxal_RethrowAtStatement(TOxalScriptMachine &m, const TOxalScriptStmt &stmt);

// Runs a statement, giving run-time errors the statement's position. Always
// inline, so that the try costs nothing where no error comes and a statement
// costs one call, its own.
Q_ALWAYS_INLINE TOxalScriptFlow Oxal_RunStatement(TOxalScriptMachine &m, const TOxalScriptStmt &stmt)
{
    try {
        return stmt.exec(m);
    } catch (...) {
        Oxal_RethrowAtStatement(m, stmt);
    }
}

// Once a routine's body is compiled: what a call runs and how its frame is set up.
void Oxal_FinishRoutine(TOxalScriptRoutine &routine);

namespace OxalScriptNodes {

enum class Op : quint8 {
    Add, Sub, Mul, Divide, IntDiv, Mod, And, Or, Xor, Shl, Shr,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Negate, Not
};

TOxalScriptValue binary(TOxalScriptMachine &m, Op op, const TOxalScriptValue &left, const TOxalScriptValue &right);
TOxalScriptValue unary(Op op, const TOxalScriptValue &operand);
int compare(TOxalScriptMachine &m, const TOxalScriptValue &left, const TOxalScriptValue &right, bool &comparable);

struct Const : TOxalScriptExpr
{
    TOxalScriptValue value;
    TOxalScriptValue eval(TOxalScriptMachine &) const override { return value; }
    const TOxalScriptValue *inPlace(TOxalScriptMachine &) const override { return &value; }
    qint64 evalInteger(TOxalScriptMachine &) const override
    {
        return value.kind() == TOxalScriptValue::Kind::Integer ? value.integer() : value.toInteger();
    }
    double evalReal(TOxalScriptMachine &) const override { return value.toDouble(); }
    bool evalBoolean(TOxalScriptMachine &m) const override
    {
        return value.kind() == TOxalScriptValue::Kind::Boolean ? value.flag() : TOxalScriptExpr::evalBoolean(m);
    }
};

struct Var : TOxalScriptExpr
{
    int level = 0;
    int slot = 0;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override { return m.display[level][slot]; }
    const TOxalScriptValue *inPlace(TOxalScriptMachine &m) const override { return &m.display[level][slot]; }
    qint64 evalInteger(TOxalScriptMachine &m) const override
    {
        const TOxalScriptValue &value = m.display[level][slot];
        return value.kind() == TOxalScriptValue::Kind::Integer ? value.integer() : value.toInteger();
    }
    double evalReal(TOxalScriptMachine &m) const override
    {
        const TOxalScriptValue &value = m.display[level][slot];
        return value.kind() == TOxalScriptValue::Kind::Double ? value.real() : value.toDouble();
    }
    bool evalBoolean(TOxalScriptMachine &m) const override
    {
        const TOxalScriptValue &value = m.display[level][slot];
        return value.kind() == TOxalScriptValue::Kind::Boolean ? value.flag() : value.toBoolean();
    }
    TOxalScriptValue *ref(TOxalScriptMachine &m, std::shared_ptr<void> *) const override { return &m.display[level][slot]; }
    void assign(TOxalScriptMachine &m, TOxalScriptValue value) const override { m.display[level][slot] = std::move(value); }
    bool isAssignable() const override { return true; }
    bool hasStorage() const override { return true; }
};

// A `var` or `out` parameter: the slot holds a reference to the caller's storage.
struct RefVar : TOxalScriptExpr
{
    int level = 0;
    int slot = 0;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override { return *m.display[level][slot].target(); }
    const TOxalScriptValue *inPlace(TOxalScriptMachine &m) const override { return m.display[level][slot].target(); }
    TOxalScriptValue *ref(TOxalScriptMachine &m, std::shared_ptr<void> *keepAlive) const override;
    void assign(TOxalScriptMachine &m, TOxalScriptValue value) const override { *m.display[level][slot].target() = std::move(value); }
    bool isAssignable() const override { return true; }
    bool hasStorage() const override { return true; }
};

// What a hot node knows of an operand's form when the script is compiled,
// so that reading it takes no test of the form at run time.
enum class OperandShape : quint8 { Slot, Constant, Any };

// An integer operand of a hot node. A plain variable or a constant is read
// in place; anything else through its own evalInteger.
struct IntegerOperand
{
    enum class Kind : quint8 { Tree, Slot, Constant };
    Kind kind = Kind::Tree;
    int level = 0;
    int slot = 0;
    qint64 constant = 0;
    const TOxalScriptExpr *expr = nullptr;

    void bind(const TOxalScriptExpr &operand);
    Q_ALWAYS_INLINE qint64 read(TOxalScriptMachine &m) const
    {
        if (kind == Kind::Constant)
            return constant;
        if (kind == Kind::Slot) {
            const TOxalScriptValue &value = m.display[level][slot];
            if (value.kind() == TOxalScriptValue::Kind::Integer)
                return value.integer();
        }
        return expr->evalInteger(m);
    }
    OperandShape shape() const
    {
        return kind == Kind::Slot ? OperandShape::Slot : (kind == Kind::Constant ? OperandShape::Constant : OperandShape::Any);
    }
    template<OperandShape Shape>
    Q_ALWAYS_INLINE qint64 readAs(TOxalScriptMachine &m) const
    {
        if constexpr (Shape == OperandShape::Constant) {
            return constant;
        } else if constexpr (Shape == OperandShape::Slot) {
            const TOxalScriptValue &value = m.display[level][slot];
            return value.kind() == TOxalScriptValue::Kind::Integer ? value.integer() : expr->evalInteger(m);
        } else {
            return expr->evalInteger(m);
        }
    }
};

// a[i], s[i] and the default index property of an object. An element of an
// array variable at a side-effect free integer index is read and written in
// place, its bounds checked once.
struct Index : TOxalScriptExpr
{
    TOxalScriptExprPtr base;
    std::vector<TOxalScriptExprPtr> indexes;
    // Once base and index are in place.
    void bindAccess();
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
    qint64 evalInteger(TOxalScriptMachine &m) const override;
    double evalReal(TOxalScriptMachine &m) const override;
    bool evalBoolean(TOxalScriptMachine &m) const override;
    TOxalScriptValue *ref(TOxalScriptMachine &m, std::shared_ptr<void> *keepAlive) const override;
    void assign(TOxalScriptMachine &m, TOxalScriptValue value) const override;
    bool isAssignable() const override { return true; }
    bool hasStorage() const override { return base->hasStorage(); }
    bool isDirect() const { return m_access != Access::Tree; }
    // Stores of a value of the element's type.
    Q_ALWAYS_INLINE void storeInteger(TOxalScriptMachine &m, qint64 value) const
    {
        store(m, value, &TOxalScriptArray::putInteger);
    }
    Q_ALWAYS_INLINE void storeReal(TOxalScriptMachine &m, double value) const
    {
        store(m, value, &TOxalScriptArray::putReal);
    }
    Q_ALWAYS_INLINE void storeFlag(TOxalScriptMachine &m, bool value) const
    {
        store(m, value, &TOxalScriptArray::putFlag);
    }

private:
    enum class Access : quint8 { Tree, Variable, Reference };
    Access m_access = Access::Tree;
    // The indexes change nothing, so a text or array is read where it lies.
    bool m_baseInPlace = false;
    int m_level = 0;
    int m_slot = 0;
    IntegerOperand m_position;
    // The array a direct access names and the element's position, its
    // bounds checked, or null when the access is not direct or the variable
    // holds no array. Inline, with the element's read or store, into the
    // node that asks.
    Q_ALWAYS_INLINE TOxalScriptArray *directArray(TOxalScriptMachine &m, size_t &position) const
    {
        if (m_access == Access::Tree)
            return nullptr;
        const TOxalScriptValue &slot = m.display[m_level][m_slot];
        const TOxalScriptValue &container = m_access == Access::Variable ? slot : *slot.target();
        TOxalScriptArray *items = container.arrayData();
        if (items)
            position = items->position(m_position.read(m));
        return items;
    }
    template<class Scalar, class Put>
    Q_ALWAYS_INLINE void store(TOxalScriptMachine &m, Scalar value, Put put) const
    {
        size_t position = 0;
        if (TOxalScriptArray *items = directArray(m, position))
            (items->*put)(position, value);
        else
            assignConverted(m, value);
    }
    // The stores' way when the access is not direct, out of line.
    void assignConverted(TOxalScriptMachine &m, qint64 value) const;
    void assignConverted(TOxalScriptMachine &m, double value) const;
    void assignConverted(TOxalScriptMachine &m, bool value) const;
};

// obj.Name, obj.Name(args), obj.Items[i]: a host member found by the object's class.
struct Member : TOxalScriptExpr
{
    TOxalScriptExprPtr object;
    QString name;                      // upper case
    std::vector<TOxalScriptExprPtr> args;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
    void assign(TOxalScriptMachine &m, TOxalScriptValue value) const override;
    bool isAssignable() const override { return true; }
};

// TClass.Create(args) and other calls on a class itself.
struct ClassCall : TOxalScriptExpr
{
    const TOxalScriptClass *cls = nullptr;
    const TOxalScriptMember *member = nullptr;
    std::vector<TOxalScriptExprPtr> args;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

// Whether an operand of the static type takes part in Double arithmetic as
// the number it holds: an Integer, Int64, Double or Currency. A date keeps
// its own kind through arithmetic and a Variant may hold anything.
bool isRealOperandType(const TOxalScriptType *type);

// A Double operand of a hot node: a plain variable or a constant is read in
// place, an integer operand through its integer path, anything else through
// its own evalReal.
struct RealOperand
{
    enum class Kind : quint8 { Tree, Slot, Constant, Integer };
    Kind kind = Kind::Tree;
    int level = 0;
    int slot = 0;
    double constant = 0;
    IntegerOperand integer;
    const TOxalScriptExpr *expr = nullptr;

    void bind(const TOxalScriptExpr &operand);
    Q_ALWAYS_INLINE double read(TOxalScriptMachine &m) const
    {
        switch (kind) {
        case Kind::Constant:
            return constant;
        case Kind::Integer:
            return double(integer.read(m));
        case Kind::Slot: {
            const TOxalScriptValue &value = m.display[level][slot];
            if (value.kind() == TOxalScriptValue::Kind::Double)
                return value.real();
            break;
        }
        case Kind::Tree:
            break;
        }
        return expr->evalReal(m);
    }
    OperandShape shape() const
    {
        return kind == Kind::Slot ? OperandShape::Slot : (kind == Kind::Constant ? OperandShape::Constant : OperandShape::Any);
    }
    template<OperandShape Shape>
    Q_ALWAYS_INLINE double readAs(TOxalScriptMachine &m) const
    {
        if constexpr (Shape == OperandShape::Constant) {
            return constant;
        } else if constexpr (Shape == OperandShape::Slot) {
            const TOxalScriptValue &value = m.display[level][slot];
            return value.kind() == TOxalScriptValue::Kind::Double ? value.real() : expr->evalReal(m);
        } else {
            return read(m);
        }
    }
};

struct UserCall : TOxalScriptExpr
{
    const TOxalScriptRoutine *routine = nullptr;
    std::vector<TOxalScriptExprPtr> args;  // defaults filled in by the compiler
    void bindArguments();
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
    qint64 evalInteger(TOxalScriptMachine &m) const override;
    double evalReal(TOxalScriptMachine &m) const override;
    bool evalBoolean(TOxalScriptMachine &m) const override;

private:
    // How one argument reaches its slot, fixed once the arguments are in
    // place: one test of `kind` per argument. A value parameter of an
    // integer type given an operand whose integer evaluation is exact is
    // stored straight into its slot, a constant already cut to the
    // parameter's width, and so are Double and Currency parameters given a
    // number and Boolean ones given a Boolean.
    struct Pass
    {
        enum class Kind : quint8 { IntegerSlot, IntegerConstant, Integer, Real, Currency, Flag, Reference, Value };
        Kind kind = Kind::Value;
        TOxalScriptIntegerWidth width; // of an integer parameter
        IntegerOperand integer;
        RealOperand real;
        const TOxalScriptExpr *argument = nullptr;
        const TOxalScriptType *type = nullptr;
    };
    std::vector<Pass> m_passes;
    void passArguments(TOxalScriptMachine &m, TOxalScriptValue *frame) const;
    // A Variant, text or other converted argument, or a `var` one.
    void passValue(TOxalScriptMachine &m, const Pass &pass, TOxalScriptValue &slot, size_t index) const;
    // Runs the call and reads its result slot with `read`.
    template<class Read>
    auto run(TOxalScriptMachine &m, Read read) const;
};

// A call of a procedural value: an event or a variable holding @Proc.
struct RoutineValueCall : TOxalScriptExpr
{
    TOxalScriptExprPtr target;
    std::vector<TOxalScriptExprPtr> args;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

struct HostCall : TOxalScriptExpr
{
    QString name;                          // upper case
    const TOxalScriptHandler *handler = nullptr;
    std::shared_ptr<const TOxalScriptSignature> signature;
    std::vector<TOxalScriptExprPtr> args;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

struct Unary : TOxalScriptExpr
{
    Op op = Op::Negate;
    TOxalScriptExprPtr operand;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override { return unary(op, operand->eval(m)); }
    double evalReal(TOxalScriptMachine &m) const override;
};

struct Binary : TOxalScriptExpr
{
    Op op = Op::Add;
    TOxalScriptExprPtr left;
    TOxalScriptExprPtr right;
    bool integerOperands = false; // both sides are statically integers
    IntegerOperand leftInteger;
    IntegerOperand rightInteger;
    RealOperand leftReal;
    RealOperand rightReal;
    // Once both sides are in place.
    void bindOperands();
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
    qint64 evalInteger(TOxalScriptMachine &m) const override;
    bool evalBoolean(TOxalScriptMachine &m) const override;

private:
    // The right side changes nothing, so a comparison reads the left one
    // where it lies.
    bool m_leftInPlace = false;
};

// Integer arithmetic and comparisons with the operator and the operands'
// shapes fixed when the script is compiled: the hot path of loops and
// recursions.
template<Op Operator, OperandShape Left, OperandShape Right>
struct IntegerBinary final : Binary
{
    TOxalScriptValue eval(TOxalScriptMachine &m) const override { return TOxalScriptValue(evalInteger(m)); }
    qint64 evalInteger(TOxalScriptMachine &m) const override;
};

template<Op Operator, OperandShape Left, OperandShape Right>
struct IntegerComparison final : Binary
{
    TOxalScriptValue eval(TOxalScriptMachine &m) const override { return TOxalScriptValue(evalBoolean(m)); }
    bool evalBoolean(TOxalScriptMachine &m) const override;
};

// Double arithmetic and comparisons of two numbers of which at least one is
// a Double or Currency, or a division of any two: what the Variant operation
// gives, without building the operands' values. The operands' shapes are
// fixed with the operator.
template<Op Operator, OperandShape Left, OperandShape Right>
struct RealBinary final : Binary
{
    TOxalScriptValue eval(TOxalScriptMachine &m) const override { return TOxalScriptValue(evalReal(m)); }
    double evalReal(TOxalScriptMachine &m) const override;
};

template<Op Operator, OperandShape Left, OperandShape Right>
struct RealComparison final : Binary
{
    TOxalScriptValue eval(TOxalScriptMachine &m) const override { return TOxalScriptValue(evalBoolean(m)); }
    bool evalBoolean(TOxalScriptMachine &m) const override;
};

// The node for an operator; the caller fills it in.
std::unique_ptr<Binary> makeBinary(Op op, const TOxalScriptExpr &left, const TOxalScriptExpr &right);

// `and` / `or` on booleans stop as soon as the result is known.
struct ShortCircuit : TOxalScriptExpr
{
    bool isAnd = true;
    TOxalScriptExprPtr left;
    TOxalScriptExprPtr right;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
    bool evalBoolean(TOxalScriptMachine &m) const override;
};

// A set constructor; ranges are pairs (from, to), single elements have no `to`.
struct SetElements
{
    std::vector<std::pair<TOxalScriptExprPtr, TOxalScriptExprPtr>> items;
};

struct SetLiteral : TOxalScriptExpr
{
    SetElements elements;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

// x in [a, b..c], tested element by element so that any ordinal or text fits.
struct InList : TOxalScriptExpr
{
    TOxalScriptExprPtr value;
    SetElements elements;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

struct InSet : TOxalScriptExpr
{
    TOxalScriptExprPtr value;
    TOxalScriptExprPtr set;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

struct ArrayLiteral : TOxalScriptExpr
{
    std::vector<TOxalScriptExprPtr> items;
    const TOxalScriptType *elementType = nullptr;
    std::vector<quint8> integerBits; // see TOxalScriptArray::integerBits
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

// X is TClass: a live object of the class or one derived from it.
struct IsInstance : TOxalScriptExpr
{
    TOxalScriptExprPtr operand;
    const TOxalScriptType *classType = nullptr;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

// Integer(x), String(x), TClass(x) …
struct Cast : TOxalScriptExpr
{
    TOxalScriptExprPtr operand;
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
};

struct RoutineRef : TOxalScriptExpr
{
    const TOxalScriptRoutine *routine = nullptr;
    TOxalScriptValue eval(TOxalScriptMachine &) const override { return TOxalScriptValue::routine(routine); }
};

// The predeclared routines that need to see their arguments' types or storage.
struct Intrinsic : TOxalScriptExpr
{
    enum class Kind : quint8 {
        Length, High, Low, Ord, Chr, Succ, Pred, Assigned, SetLength, Inc, Dec, Include, Exclude,
        Copy, Odd, Abs, ExceptionMessage,
        IntToHex // Delphi's overloads: an Integer gives its 32 bits, an Int64 its 64
    };
    Kind kind = Kind::Length;
    std::vector<TOxalScriptExprPtr> args;
    const TOxalScriptType *argType = nullptr; // the static type of the first argument
    // Once the arguments are in place.
    void bindArguments();
    TOxalScriptValue eval(TOxalScriptMachine &m) const override;
    qint64 evalInteger(TOxalScriptMachine &m) const override;

private:
    // The arguments after the first change nothing, so the first is read
    // where it lies.
    bool m_firstInPlace = false;
};

// --- statements ---

struct ExprStmt : TOxalScriptStmt
{
    TOxalScriptExprPtr expr;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

struct Assign : TOxalScriptStmt
{
    TOxalScriptExprPtr target;
    TOxalScriptExprPtr value;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

// `target := value` at the position given: a value of a simple type goes into
// a variable or a direct array element of a type that holds it as it is,
// without a Variant temporary; any other value is converted to the target's
// type.
std::unique_ptr<Assign> makeAssign(TOxalScriptExprPtr target, TOxalScriptExprPtr value, int line, int column);

// s := s + x, or s := s + x + y … with texts x, y …, on a text variable:
// appends in place instead of copying the whole text for every piece.
struct Append : TOxalScriptStmt
{
    TOxalScriptExprPtr target;  // a variable
    std::vector<TOxalScriptExprPtr> pieces; // in the order they are added
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

struct Block : TOxalScriptStmt
{
    std::vector<TOxalScriptStmtPtr> statements;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override { return run(m); }
    // The statements one after another; inline into the loops that run a
    // block as their body.
    Q_ALWAYS_INLINE TOxalScriptFlow run(TOxalScriptMachine &m) const
    {
        for (const auto &statement : statements) {
            const TOxalScriptFlow flow = Oxal_RunStatement(m, *statement);
            if (flow != TOxalScriptFlow::Normal)
                return flow;
        }
        return TOxalScriptFlow::Normal;
    }
};

struct If : TOxalScriptStmt
{
    TOxalScriptExprPtr condition;
    TOxalScriptStmtPtr thenBranch;
    TOxalScriptStmtPtr elseBranch;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

// What While, Repeat and For share: the body, run one pass at a time.
struct Loop : TOxalScriptStmt
{
    TOxalScriptStmtPtr body;
    // Once the body is in place.
    void bindBody();

protected:
    // One pass of the body, after a look at a stop request. Empty while the
    // loop goes on; otherwise what the loop statement returns: Normal after
    // a Break, Exit when the routine must end too.
    Q_ALWAYS_INLINE std::optional<TOxalScriptFlow> pass(TOxalScriptMachine &m) const
    {
        m.poll();
        const TOxalScriptFlow flow = m_block ? m_block->run(m) : Oxal_RunStatement(m, *body);
        if (flow == TOxalScriptFlow::Break)
            return TOxalScriptFlow::Normal;
        if (flow == TOxalScriptFlow::Exit)
            return flow;
        return std::nullopt;
    }

private:
    // A body that is a block runs its statements without the block's own
    // call: they give their errors their own positions.
    const Block *m_block = nullptr;
};

struct While : Loop
{
    TOxalScriptExprPtr condition;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

struct Repeat : Loop
{
    TOxalScriptExprPtr condition;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

struct For : Loop
{
    TOxalScriptExprPtr variable;
    TOxalScriptExprPtr from;
    TOxalScriptExprPtr to;
    bool down = false;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;

private:
    // The loop over a variable that holds the counter as an integer: the
    // counting without any other test per pass.
    template<bool Down>
    TOxalScriptFlow count(TOxalScriptMachine &m, TOxalScriptValue &counter, qint64 first, qint64 last) const;
};

struct Case : TOxalScriptStmt
{
    struct Branch
    {
        std::vector<std::pair<TOxalScriptValue, TOxalScriptValue>> labels; // ranges; single labels twice
        TOxalScriptStmtPtr body;
    };
    TOxalScriptExprPtr selector;
    std::vector<Branch> branches;
    TOxalScriptStmtPtr elseBranch;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

struct Jump : TOxalScriptStmt
{
    TOxalScriptFlow flow = TOxalScriptFlow::Break;
    TOxalScriptFlow exec(TOxalScriptMachine &) const override { return flow; }
};

struct TryExcept : TOxalScriptStmt
{
    struct Handler
    {
        const TOxalScriptClass *cls = nullptr;  // null catches everything
        TOxalScriptExprPtr variable;             // `on E: …` stores the object here
        TOxalScriptStmtPtr body;
    };
    TOxalScriptStmtPtr body;
    std::vector<Handler> handlers;
    TOxalScriptStmtPtr elseBranch;  // `else` after the handlers, or the bare handler block
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

struct TryFinally : TOxalScriptStmt
{
    TOxalScriptStmtPtr body;
    TOxalScriptStmtPtr cleanup;
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

struct Raise : TOxalScriptStmt
{
    TOxalScriptExprPtr exception;   // null: raise the handled exception again
    TOxalScriptFlow exec(TOxalScriptMachine &m) const override;
};

} // namespace OxalScriptNodes
