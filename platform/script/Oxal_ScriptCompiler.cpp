/*
 * Compiles a script in one pass: a recursive-descent parser reads the tokens, resolves names
 * against a stack of scopes, checks types and builds the executable node tree as it goes. The
 * predeclared names and the host's declarations are bound first, and the script is read in a scope
 * of its own above them. Constant expressions are evaluated during the parse by a machine working
 * on the same program. The results land in the TOxalScriptProgram, and the first error ends the
 * compilation with a CompileError, which compile() turns into the caller's error.
 */
#include "Oxal_ScriptCompiler.h"

#include "Oxal_ScriptLexer.h"
#include "Oxal_ScriptMachine.h"
#include "Oxal_ScriptNodes.h"

#include <QSet>

namespace {

using namespace OxalScriptNodes;
using TK = TOxalScriptToken::Kind;
using TypeKind = TOxalScriptType::Kind;
using Types = std::vector<const TOxalScriptType *>;

// Thrown at the first error and caught in compile(), so the parse methods need no error results.
// error() leaves line and column at 0 for a host declaration, which has no place in the script's
// source.
struct CompileError
{
    QString message;
    int line = 0;
    int column = 0;
};

// What a name stands for; `kind` tells which other fields count. A variable uses level, slot and
// byReference, a constant its value, a script routine `routine`, a host function signature,
// handler and hostName, and an intrinsic `intrinsic`. `type` is filled for variables, constants,
// types and script routines.
struct Symbol
{
    enum class Kind { Variable, Constant, Type, Routine, Host, Intrinsic, Statement };
    Kind kind = Kind::Variable;
    const TOxalScriptType *type = nullptr;
    // 0 for globals, 1 for the names of a routine declared at the top, 2 for those of a routine
    // nested in it, and so on. Level and slot together address the variable at run time.
    int level = 0;
    int slot = 0;
    // The slot then holds a reference to the caller's variable instead of a value, and
    // variableNode() makes a RefVar for it.
    bool byReference = false;
    TOxalScriptValue value;
    TOxalScriptRoutine *routine = nullptr;
    std::shared_ptr<const TOxalScriptSignature> signature;
    const TOxalScriptHandler *handler = nullptr;
    QString hostName;
    Intrinsic::Kind intrinsic = Intrinsic::Kind::Length;
};

// One layer of names. A `with` scope leaves `names` empty and sets withClass; withLevel and
// withSlot then say where the hidden variable that holds the object lies.
struct Scope
{
    QHash<QString, Symbol> names;
    const TOxalScriptClass *withClass = nullptr; // a `with` scope: members of this class
    int withLevel = 0;
    int withSlot = 0;
};

// Names a script cannot use as identifiers, in upper case because they are compared with a token's
// `upper`. Words such as OUT, FORWARD, IS, AS and OTHERWISE are missing on purpose of the grammar:
// they act as keywords only where the parser asks for them, and expectIdentifier() accepts them
// elsewhere.
const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("AND"), QStringLiteral("ARRAY"), QStringLiteral("BEGIN"), QStringLiteral("CASE"),
        QStringLiteral("CONST"), QStringLiteral("DIV"), QStringLiteral("DO"), QStringLiteral("DOWNTO"),
        QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("EXCEPT"), QStringLiteral("FINALLY"),
        QStringLiteral("FOR"), QStringLiteral("FUNCTION"), QStringLiteral("IF"), QStringLiteral("IN"),
        QStringLiteral("MOD"), QStringLiteral("NIL"), QStringLiteral("NOT"), QStringLiteral("OF"),
        QStringLiteral("ON"), QStringLiteral("OR"), QStringLiteral("PROCEDURE"), QStringLiteral("PROGRAM"),
        QStringLiteral("RAISE"), QStringLiteral("REPEAT"), QStringLiteral("SET"), QStringLiteral("SHL"),
        QStringLiteral("SHR"), QStringLiteral("THEN"), QStringLiteral("TO"), QStringLiteral("TRY"),
        QStringLiteral("TYPE"), QStringLiteral("UNTIL"), QStringLiteral("USES"), QStringLiteral("VAR"),
        QStringLiteral("WHILE"), QStringLiteral("WITH"), QStringLiteral("XOR"), QStringLiteral("CONSTRUCTOR"),
    };
    return words;
}

// Holds the state of one compilation. Many methods pass around references to tokens; these point
// into m_tokens and are good until the next tokenize(), which happens once per host declaration
// and a last time for the script's source. While the script itself is parsed they therefore stay
// valid.
class Compiler
{
public:
    Compiler(TOxalScript &script, TOxalScript::Declarations &declarations, TOxalScriptProgram &program)
        : m_declarations(declarations), m_program(program), m_machine(script, program)
    {
    }

    void run(const QString &source)
    {
        // The order matters: host declarations may use the predeclared names, and the script may
        // use both. The script gets a scope of its own so that it can declare a name the host
        // already uses and hide it, where a second declaration in the same scope fails as
        // redeclared.
        try {
            m_scopes.emplace_back(); // predeclared names
            declareIntrinsics();
            bindHostDeclarations();
            // Separates the host's global slots from the script's. With three host variables they
            // take the slots 0 to 2, this becomes 3, and the script's first global gets slot 3.
            m_program.firstScriptGlobal = int(m_program.globals.size());
            m_scopes.emplace_back(); // the script's own globals
            tokenize(source, false);
            parseProgram();
        } catch (const TOxalScriptRuntimeError &failure) { // a constant that does not convert
            error(failure.message());
        }
    }

private:
    // --- tokens ------------------------------------------------------------------

    void tokenize(const QString &text, bool isDeclaration)
    {
        m_tokens.clear();
        m_pos = 0;
        QString message;
        int line = 0, column = 0;
        TOxalScriptLexer lexer(text);
        if (!lexer.tokenize(m_tokens, message, line, column))
            throw CompileError {message, line, column};
        // This text doubles as a flag. While it is set, error() names the host declaration instead
        // of a position, and declare() lets a name replace an earlier one of the same scope.
        m_declarationText = isDeclaration ? text : QString();
    }

    // The index is clamped to the last token, so looking ahead near the end, or reading on after
    // it, keeps giving that token. The list must hold at least one token, because size() - 1 wraps
    // round for an empty vector.
    const TOxalScriptToken &token(int ahead = 0) const
    {
        size_t at = std::min(m_tokens.size() - 1, m_pos + size_t(ahead));
        return m_tokens[at];
    }

    // Does not return, so a caller can test a pointer, call this on failure and use the pointer on
    // the next line.
    [[noreturn]] void error(const QString &message, const TOxalScriptToken &at) const
    {
        if (!m_declarationText.isEmpty())
            throw CompileError {QStringLiteral("%1 in host declaration \"%2\"").arg(message, m_declarationText), 0, 0};
        throw CompileError {message, at.line, at.column};
    }
    [[noreturn]] void error(const QString &message) const { error(message, token()); }
    [[noreturn]] void errorAt(const QString &message, int line, int column) const
    {
        TOxalScriptToken at;
        at.line = line;
        at.column = column;
        error(message, at);
    }

    // The lexer delivers keywords as identifiers, and here they are recognised by their upper-case
    // spelling. `word` must therefore be given in upper case; the script may write it in any case.
    bool isKeyword(const char *word, int ahead = 0) const
    {
        const TOxalScriptToken &t = token(ahead);
        return t.kind == TK::Identifier && t.upper == QLatin1String(word);
    }
    bool isSymbol(const char *symbol, int ahead = 0) const
    {
        const TOxalScriptToken &t = token(ahead);
        return t.kind == TK::Symbol && t.text == QLatin1String(symbol);
    }
    // Consumes the token only when it matches and otherwise leaves the position alone, which lets
    // callers try one alternative after the other.
    bool acceptKeyword(const char *word)
    {
        if (!isKeyword(word))
            return false;
        ++m_pos;
        return true;
    }
    bool acceptSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            return false;
        ++m_pos;
        return true;
    }
    QString describe(const TOxalScriptToken &t) const
    {
        switch (t.kind) {
        case TK::End: return QStringLiteral("end of file");
        case TK::String: return QStringLiteral("string constant");
        case TK::Integer:
        case TK::Real: return QStringLiteral("number");
        default: return QStringLiteral("'%1'").arg(t.text);
        }
    }
    void expectKeyword(const char *word)
    {
        if (!acceptKeyword(word))
            error(QStringLiteral("'%1' expected but %2 found").arg(QString::fromLatin1(word), describe(token())));
    }
    void expectSymbol(const char *symbol)
    {
        if (!acceptSymbol(symbol))
            error(QStringLiteral("'%1' expected but %2 found").arg(QString::fromLatin1(symbol), describe(token())));
    }
    const TOxalScriptToken &expectIdentifier()
    {
        const TOxalScriptToken &t = token();
        // A reserved word has the token kind of an identifier, so the kind alone is not enough.
        // Without the second test `var begin: Integer` would declare a variable.
        if (t.kind != TK::Identifier || reservedWords().contains(t.upper))
            error(QStringLiteral("Identifier expected but %1 found").arg(describe(t)));
        ++m_pos;
        return t;
    }

    // Creates a node and copies the position into it. The node must not keep the token itself,
    // since the tokens go away with the compiler while the nodes live on in the program.
    template<class Node>
    std::unique_ptr<Node> node(const TOxalScriptToken &at)
    {
        auto made = std::make_unique<Node>();
        made->line = at.line;
        made->column = at.column;
        return made;
    }

    // --- scopes ------------------------------------------------------------------

    const Symbol *lookup(const QString &upper, Scope **withScope = nullptr)
    {
        // Searches from the innermost scope outwards, so the nearest declaration wins. In `with A,
        // B do X` the scope of B was pushed last and is asked first, then that of A, then the
        // ordinary names. The returned pointer leads into a hash and must not be used after names
        // have been added to that scope.
        for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
            if (it->withClass) {
                if (it->withClass->findMember(upper)) {
                    // A member of a `with` object has no Symbol. The result is null and *withScope
                    // tells the caller which object to use; a caller that passes no withScope sees
                    // the name as not found.
                    if (withScope)
                        *withScope = &*it;
                    return nullptr;
                }
                // A `with` scope holds no names of its own, so the search goes on outside it.
                continue;
            }
            auto found = it->names.constFind(upper);
            if (found != it->names.constEnd())
                return &found.value();
        }
        return nullptr;
    }

    // Adds a name to the innermost scope only. A name that exists further out is hidden and not an
    // error, so a routine may reuse the name of a global for a local variable.
    void declare(const TOxalScriptToken &at, const QString &upper, Symbol symbol)
    {
        Scope &scope = m_scopes.back();
        // A later host declaration hides an earlier one; a script may not declare a name twice.
        if (scope.names.contains(upper) && m_declarationText.isEmpty())
            error(QStringLiteral("Identifier redeclared: '%1'").arg(at.text), at);
        scope.names.insert(upper, std::move(symbol));
    }

    // A new slot in the frame being compiled (the globals at level 0).
    int allocateSlot(const TOxalScriptType *type)
    {
        if (!m_routine) {
            m_program.globals.push_back(OxalScriptTypes::initialValue(type));
            m_program.globalTypes.push_back(type);
            // push_back() may have moved the globals to new memory. The compile-time machine reads
            // them through display[0], which would be left pointing at the old block.
            m_machine.display[0] = m_program.globals.data();
            return int(m_program.globals.size()) - 1;
        }
        // slotTypes and frameSize grow together, so that the entry n of slotTypes is the type of
        // slot n. A change that adds to one must add to the other.
        m_routine->slotTypes.push_back(type);
        return m_routine->frameSize++;
    }

    int currentLevel() const { return m_routine ? m_routine->level : 0; }

    // The program owns the types through unique_ptr, so the pointers given out here stay good
    // while the vector grows, and also after the compiler is gone.
    const TOxalScriptType *newType(TOxalScriptType type)
    {
        m_program.types.push_back(std::make_unique<TOxalScriptType>(std::move(type)));
        return m_program.types.back().get();
    }

    // Makes one type object per class and hands out the same pointer from then on, so that uses of
    // a class in different declarations share their type.
    const TOxalScriptType *classType(const TOxalScriptClass *cls)
    {
        auto it = m_classTypes.constFind(cls);
        if (it != m_classTypes.constEnd())
            return it.value();
        TOxalScriptType type;
        type.kind = TypeKind::Class;
        type.name = cls->name();
        type.cls = cls;
        const TOxalScriptType *made = newType(std::move(type));
        m_classTypes.insert(cls, made);
        return made;
    }

    // --- predeclared and host names -----------------------------------------------

    void declareIntrinsics()
    {
        const std::pair<const char *, Intrinsic::Kind> intrinsics[] = {
            {"LENGTH", Intrinsic::Kind::Length}, {"HIGH", Intrinsic::Kind::High}, {"LOW", Intrinsic::Kind::Low},
            {"ORD", Intrinsic::Kind::Ord}, {"CHR", Intrinsic::Kind::Chr}, {"SUCC", Intrinsic::Kind::Succ},
            {"PRED", Intrinsic::Kind::Pred}, {"ASSIGNED", Intrinsic::Kind::Assigned},
            {"SETLENGTH", Intrinsic::Kind::SetLength}, {"INC", Intrinsic::Kind::Inc}, {"DEC", Intrinsic::Kind::Dec},
            {"INCLUDE", Intrinsic::Kind::Include}, {"EXCLUDE", Intrinsic::Kind::Exclude},
            {"COPY", Intrinsic::Kind::Copy}, {"ODD", Intrinsic::Kind::Odd}, {"ABS", Intrinsic::Kind::Abs},
            {"EXCEPTIONMESSAGE", Intrinsic::Kind::ExceptionMessage}, {"INTTOHEX", Intrinsic::Kind::IntToHex},
        };
        // Intrinsics are ordinary symbols of the outermost scope and not reserved words, so a host
        // or a script may declare a routine named Copy or Abs and hide the built-in one.
        for (const auto &[name, kind] : intrinsics) {
            Symbol symbol;
            symbol.kind = Symbol::Kind::Intrinsic;
            symbol.intrinsic = kind;
            m_scopes.back().names.insert(QString::fromLatin1(name), symbol);
        }
        // EXIT, BREAK and CONTINUE are symbols too. parseStatement() treats them as jumps only
        // while the lookup still finds this kind, so a script variable called `Exit` takes
        // precedence.
        for (const char *name : {"EXIT", "BREAK", "CONTINUE"}) {
            Symbol symbol;
            symbol.kind = Symbol::Kind::Statement;
            m_scopes.back().names.insert(QString::fromLatin1(name), symbol);
        }
        auto constant = [&](const char *name, TOxalScriptValue value, const TOxalScriptType *type) {
            Symbol symbol;
            symbol.kind = Symbol::Kind::Constant;
            symbol.value = std::move(value);
            symbol.type = type;
            m_scopes.back().names.insert(QString::fromLatin1(name), symbol);
        };
        constant("TRUE", TOxalScriptValue(true), OxalScriptTypes::boolean());
        constant("FALSE", TOxalScriptValue(false), OxalScriptTypes::boolean());
        constant("NULL", TOxalScriptValue::null(), OxalScriptTypes::variant());
        constant("UNASSIGNED", TOxalScriptValue(), OxalScriptTypes::variant());
        constant("MAXINT", TOxalScriptValue(qint64(2147483647)), OxalScriptTypes::integer());
        constant("PI", TOxalScriptValue(3.14159265358979323846), OxalScriptTypes::real());
    }

    void bindHostDeclarations()
    {
        // Classes come first because types, variables and functions may name them. All these names
        // share one scope, and insert() replaces an existing entry, so a later declaration hides
        // an earlier one: a host function takes the place of a constant of the same name.
        for (const TOxalScriptClass &cls : m_declarations.classes) {
            m_program.classes.insert(cls.name().toUpper(), &cls);
            Symbol symbol;
            symbol.kind = Symbol::Kind::Type;
            symbol.type = classType(&cls);
            m_scopes.back().names.insert(cls.name().toUpper(), symbol);
        }
        for (const QString &declaration : m_declarations.types) {
            tokenize(declaration, true);
            parseTypeDeclaration();
        }
        for (const auto &constant : m_declarations.constants) {
            Symbol symbol;
            symbol.kind = Symbol::Kind::Constant;
            symbol.value = constant.value;
            // A host constant comes without a type text, so its type is derived from the value it
            // holds.
            symbol.type = typeOfValue(constant.value);
            m_scopes.back().names.insert(constant.name.toUpper(), symbol);
        }
        for (const auto &variable : m_declarations.variables) {
            // The type text goes through the same parser as a script's types, so it may be any
            // type expression. A variable declared without one becomes a Variant.
            tokenize(variable.typeName.isEmpty() ? QStringLiteral("Variant") : variable.typeName, true);
            const TOxalScriptType *type = parseType();
            Symbol symbol;
            symbol.kind = Symbol::Kind::Variable;
            symbol.type = type;
            symbol.slot = allocateSlot(type);
            // An unassigned value means that the host gave none, and the variable keeps the empty
            // value of its type. Any other value is converted to the declared type now, so one
            // that does not fit fails the compilation.
            m_program.globals[size_t(symbol.slot)] = variable.value.isUnassigned()
                ? OxalScriptTypes::initialValue(type) : convertConstant(variable.value, type);
            m_program.globalIndex.insert(variable.name.toUpper(), symbol.slot);
            m_scopes.back().names.insert(variable.name.toUpper(), symbol);
        }
        for (const auto &function : m_declarations.functions) {
            tokenize(function.declaration, true);
            auto signature = parseHeading(nullptr);
            Symbol symbol;
            symbol.kind = Symbol::Kind::Host;
            symbol.signature = signature;
            // The address of the handler is kept and not a copy, and it ends up in the call nodes.
            // The host's declarations must therefore outlive the compiled program.
            symbol.handler = &function.handler;
            symbol.hostName = signature->name.toUpper();
            m_scopes.back().names.insert(symbol.hostName, symbol);
        }
        // Members are read after all classes, types and functions are known, so a method may take
        // or return a class that was declared later than its own.
        for (TOxalScriptClass &cls : m_declarations.classes) {
            for (TOxalScriptMember &member : cls.members()) {
                tokenize(member.declaration, true);
                // The signature is renewed at each compilation, because the types it points to may
                // belong to the program being compiled.
                member.signature = member.kind == TOxalScriptMember::Kind::Property ? parseProperty()
                                                                                    : parseHeading(&cls);
            }
        }
        m_declarationText.clear();
    }

    // Uses the machine's own conversion, so a default or initial value is converted by the same
    // code as a value at run time. A failure is reported as a compile error at the token the
    // parser has reached.
    TOxalScriptValue convertConstant(const TOxalScriptValue &value, const TOxalScriptType *type)
    {
        try {
            return m_machine.coerce(value, type);
        } catch (const TOxalScriptRuntimeError &failure) {
            error(failure.message());
        }
    }

    static const TOxalScriptType *typeOfValue(const TOxalScriptValue &value)
    {
        using VK = TOxalScriptValue::Kind;
        switch (value.kind()) {
        case VK::Integer: return OxalScriptTypes::integer();
        case VK::Double: return OxalScriptTypes::real();
        case VK::Boolean: return OxalScriptTypes::boolean();
        // A text of one character counts as a Char and any other length as a String, the same rule
        // that parseFactor() applies to literals.
        case VK::String: return value.text().size() == 1 ? OxalScriptTypes::character() : OxalScriptTypes::string();
        case VK::DateTime: return OxalScriptTypes::dateTime();
        case VK::Set: return OxalScriptTypes::anySet();
        default: return OxalScriptTypes::variant();
        }
    }

    // --- types -------------------------------------------------------------------

    const TOxalScriptType *parseType()
    {
        const TOxalScriptToken &start = token();
        // The destructor lowers the counter on each of the many returns below and also when an
        // error is thrown. The limit of 50 keeps a text such as `array of array of ...` from
        // recursing without end.
        struct Depth {
            int &depth;
            ~Depth() { --depth; }
        } depth {++m_typeDepth};
        if (m_typeDepth > 50)
            error(QStringLiteral("Type nested too deeply"), start);
        if (acceptKeyword("ARRAY")) {
            if (acceptSymbol("[")) {
                // The bounds are collected first because the element type follows them in the
                // text, and the dimensions can only be built once it is known.
                std::vector<std::pair<qint64, qint64>> bounds;
                do {
                    qint64 low = constantValue(parseExpression()).toInteger();
                    expectSymbol("..");
                    qint64 high = constantValue(parseExpression()).toInteger();
                    if (high < low || high - low >= OxalScriptTypes::kMaxArrayElements)
                        error(QStringLiteral("Invalid array bounds"), start);
                    bounds.emplace_back(low, high);
                } while (acceptSymbol(","));
                expectSymbol("]");
                expectKeyword("OF");
                const TOxalScriptType *element = parseType();
                // Built from the last dimension inwards to the first: array[1..2, 1..3] of Integer
                // first makes array[1..3] of Integer and then wraps it in array[1..2], the same
                // nesting as array[1..2] of array[1..3]. The size is checked after each step,
                // because dimensions that pass one by one may be too large together.
                for (auto it = bounds.rbegin(); it != bounds.rend(); ++it) {
                    TOxalScriptType type;
                    type.kind = TypeKind::StaticArray;
                    type.low = it->first;
                    type.high = it->second;
                    type.element = element;
                    type.name = QStringLiteral("array[%1..%2] of %3").arg(it->first).arg(it->second).arg(element->name);
                    if (OxalScriptTypes::elementCount(&type) > OxalScriptTypes::kMaxArrayElements)
                        error(QStringLiteral("Array too large"), start);
                    element = newType(std::move(type));
                }
                return element;
            }
            expectKeyword("OF");
            TOxalScriptType type;
            type.kind = TypeKind::DynamicArray;
            // `array of const` takes elements of any type, which is expressed as an array of
            // Variant.
            if (acceptKeyword("CONST"))
                type.element = OxalScriptTypes::variant();
            else
                type.element = parseType();
            type.name = QStringLiteral("array of %1").arg(type.element->name);
            return newType(std::move(type));
        }
        if (acceptKeyword("SET")) {
            expectKeyword("OF");
            TOxalScriptType type;
            type.kind = TypeKind::Set;
            type.element = parseType();
            type.name = QStringLiteral("set of %1").arg(type.element->name);
            return newType(std::move(type));
        }
        // A procedural type uses the parameter syntax of a heading but has no name after the
        // keyword, so parseHeading() cannot be used for it.
        if (isKeyword("PROCEDURE") || isKeyword("FUNCTION")) {
            bool isFunction = isKeyword("FUNCTION");
            ++m_pos;
            auto signature = std::make_shared<TOxalScriptSignature>();
            if (isSymbol("("))
                parseParameters(*signature);
            if (isFunction) {
                expectSymbol(":");
                signature->result = parseType();
            }
            // `of object` is accepted and leaves no trace in the type; procedural types with and
            // without it are the same here.
            if (acceptKeyword("OF"))
                expectKeyword("OBJECT");
            TOxalScriptType type;
            type.kind = TypeKind::Procedural;
            type.name = isFunction ? QStringLiteral("function") : QStringLiteral("procedure");
            type.signature = std::move(signature);
            return newType(std::move(type));
        }
        if (isSymbol("("))
            return parseEnumType(QString());
        const TOxalScriptToken &name = expectIdentifier();
        // The length in the brackets is parsed to get past it and then dropped.
        if (name.upper == QLatin1String("STRING") && acceptSymbol("[")) { // string[N] is a plain string here
            parseExpression();
            expectSymbol("]");
        }
        // The predeclared types are asked before the scopes, so within a type expression their
        // names cannot be hidden by a script's declaration.
        if (const TOxalScriptType *type = OxalScriptTypes::predeclared(name.upper))
            return type;
        const Symbol *symbol = lookup(name.upper);
        if (!symbol || symbol->kind != Symbol::Kind::Type)
            error(QStringLiteral("Undeclared type: '%1'").arg(name.text), name);
        return symbol->type;
    }

    // Reads the names in brackets, makes the type and then declares the names as constants
    // numbered from 0: (red, green, blue) gives green the value 1. The type has to exist before
    // the constants, since they point to it. They go into the current scope, so two enumerations
    // of one scope in a script cannot share a name.
    const TOxalScriptType *parseEnumType(const QString &name)
    {
        expectSymbol("(");
        TOxalScriptType type;
        type.kind = TypeKind::Enum;
        type.name = name;
        std::vector<const TOxalScriptToken *> items;
        do {
            items.push_back(&expectIdentifier());
            type.enumNames << items.back()->text;
        } while (acceptSymbol(","));
        expectSymbol(")");
        const TOxalScriptType *made = newType(std::move(type));
        for (size_t i = 0; i < items.size(); ++i) {
            Symbol symbol;
            symbol.kind = Symbol::Kind::Constant;
            symbol.value = TOxalScriptValue(qint64(i));
            symbol.type = made;
            declare(*items[i], items[i]->upper, symbol);
        }
        return made;
    }

    void parseTypeDeclaration()
    {
        const TOxalScriptToken &name = expectIdentifier();
        expectSymbol("=");
        // An enumeration is given its name here, as parseType() would create it without one. The
        // type's own name is declared after the text has been read, so a type cannot refer to
        // itself.
        const TOxalScriptType *type = isSymbol("(") ? parseEnumType(name.text) : parseType();
        // The semicolon is optional because host declarations are usually written without it.
        acceptSymbol(";");
        Symbol symbol;
        symbol.kind = Symbol::Kind::Type;
        symbol.type = type;
        declare(name, name.upper, symbol);
    }

    // --- headings ----------------------------------------------------------------

    void parseParameters(TOxalScriptSignature &signature)
    {
        expectSymbol("(");
        if (acceptSymbol(")"))
            return;
        do {
            // The mode covers all names up to the next semicolon: in (var a, b: Integer; c:
            // Integer) a and b are var parameters and c is not. OUT is not reserved, so it counts
            // as a mode only when another identifier follows: (out x: Integer) has an out
            // parameter x, while (out: Integer) has a value parameter called `out`.
            TOxalScriptParam::Mode mode = TOxalScriptParam::Mode::Value;
            if (acceptKeyword("VAR"))
                mode = TOxalScriptParam::Mode::Var;
            else if (acceptKeyword("CONST"))
                mode = TOxalScriptParam::Mode::Const;
            else if (isKeyword("OUT") && token(1).kind == TK::Identifier && acceptKeyword("OUT"))
                mode = TOxalScriptParam::Mode::Out;
            std::vector<QString> names;
            do {
                names.push_back(expectIdentifier().text);
            } while (acceptSymbol(","));
            // A parameter without a type is a Variant.
            const TOxalScriptType *type = OxalScriptTypes::variant();
            if (acceptSymbol(":")) {
                // `array of T` written directly in a heading is an open array. A named array type
                // is not, though both give a dynamic array, so this must be seen from the tokens
                // before parseType() consumes them.
                bool open = isKeyword("ARRAY") && isKeyword("OF", 1);
                type = parseType();
                if (open && mode == TOxalScriptParam::Mode::Value) {
                    // The finished type is shared as const and cannot be marked afterwards, so the
                    // mark goes on a copy.
                    TOxalScriptType copy = *type;
                    copy.isOpenArray = true;
                    type = newType(std::move(copy));
                }
            }
            TOxalScriptValue defaultValue;
            bool hasDefault = false;
            // The default must be a constant expression and is converted to the parameter's type
            // once, here. After a parameter with a default the later ones need one too, because a
            // call can leave out arguments only from the end: (a: Integer = 1; b: Integer) is
            // refused at b.
            if (acceptSymbol("=")) {
                defaultValue = convertConstant(constantValue(parseExpression()), type);
                hasDefault = true;
            } else if (!signature.params.empty() && signature.params.back().hasDefault) {
                error(QStringLiteral("Default value required for '%1'").arg(names.front()));
            }
            for (const QString &name : names)
                signature.params.push_back({name, mode, type, hasDefault, defaultValue});
        } while (acceptSymbol(";"));
        expectSymbol(")");
    }

    // "function Name(params): Type;", "procedure Name;", "constructor Create(…)".
    std::shared_ptr<TOxalScriptSignature> parseHeading(const TOxalScriptClass *cls)
    {
        auto signature = std::make_shared<TOxalScriptSignature>();
        bool isFunction = acceptKeyword("FUNCTION");
        // Anything that is neither FUNCTION nor PROCEDURE has to be a constructor, and
        // expectKeyword() reports the rest.
        if (!isFunction && !acceptKeyword("PROCEDURE")) {
            expectKeyword("CONSTRUCTOR");
            signature->isConstructor = true;
        }
        signature->name = expectIdentifier().text;
        if (isSymbol("("))
            parseParameters(*signature);
        if (isFunction) {
            expectSymbol(":");
            signature->result = parseType();
        }
        // A constructor's text names no result. Its type is the class the member belongs to, which
        // gives TClass.Create(...) a type for member access and assignment.
        if (signature->isConstructor && cls)
            signature->result = classType(cls);
        acceptSymbol(";");
        return signature;
    }

    // "property Name[Index: Integer]: Type; default": the index parameters and the type.
    std::shared_ptr<TOxalScriptSignature> parseProperty()
    {
        expectKeyword("PROPERTY");
        auto signature = std::make_shared<TOxalScriptSignature>();
        signature->name = expectIdentifier().text;
        if (isSymbol("[")) {
            // Index parameters have the syntax of routine parameters apart from the brackets. Both
            // brackets are rewritten to round ones in the token list, so that parseParameters()
            // can read `[Index: Integer]` as `(Index: Integer)`. The change is harmless to later
            // text, as the next tokenize() replaces the tokens.
            m_tokens[m_pos].text = QStringLiteral("(");
            size_t close = m_pos;
            while (close < m_tokens.size() && !(m_tokens[close].kind == TK::Symbol && m_tokens[close].text == QLatin1String("]")))
                ++close;
            if (close < m_tokens.size())
                m_tokens[close].text = QStringLiteral(")");
            parseParameters(*signature);
        }
        expectSymbol(":");
        // Whatever follows the type, such as `; default`, is left unread and vanishes with the
        // next tokenize().
        signature->result = parseType();
        return signature;
    }

    // --- program -----------------------------------------------------------------

    void parseProgram()
    {
        if (acceptKeyword("PROGRAM")) {
            expectIdentifier();
            expectSymbol(";");
        }
        // The unit names are checked for their syntax and otherwise ignored; they bring no names
        // into scope.
        if (acceptKeyword("USES")) {
            do {
                if (token().kind == TK::String)
                    ++m_pos;
                else
                    expectIdentifier();
            } while (acceptSymbol(","));
            expectSymbol(";");
        }
        parseDeclarations();
        checkForwards();
        // The main block is optional. A script made only of declarations gets this empty block, so
        // that there is a body to run and the host can still call its routines.
        auto main = node<Block>(token());
        if (isKeyword("BEGIN")) {
            main = parseCompound();
            if (!acceptSymbol("."))
                acceptSymbol(";");
        }
        // Nothing may follow the main block. The check also catches a stray token after the
        // declarations of a script without a main block.
        if (token().kind != TK::End)
            error(QStringLiteral("'.' expected but %1 found").arg(describe(token())));
        m_program.main = std::move(main);
    }

    void parseDeclarations()
    {
        // The sections may come in any order and be repeated, as names only have to be declared
        // before their use. A section ends at the first reserved word or non-identifier, which is
        // why the loops below test for reserved words, though these have the token kind of
        // identifiers.
        while (true) {
            if (acceptKeyword("VAR")) {
                while (token().kind == TK::Identifier && !reservedWords().contains(token().upper))
                    parseVariableDeclaration();
            } else if (acceptKeyword("CONST")) {
                while (token().kind == TK::Identifier && !reservedWords().contains(token().upper))
                    parseConstantDeclaration();
            } else if (acceptKeyword("TYPE")) {
                while (token().kind == TK::Identifier && !reservedWords().contains(token().upper))
                    parseTypeDeclaration();
            } else if (isKeyword("PROCEDURE") || isKeyword("FUNCTION")) {
                parseRoutine();
            } else {
                return;
            }
        }
    }

    void parseVariableDeclaration()
    {
        // The names are gathered first, since their shared type and initial value come after them.
        std::vector<const TOxalScriptToken *> names;
        do {
            names.push_back(&expectIdentifier());
        } while (acceptSymbol(","));
        expectSymbol(":");
        const TOxalScriptType *type = parseType();
        TOxalScriptValue initial;
        bool hasInitial = false;
        if (acceptSymbol("=")) {
            initial = convertConstant(constantValue(parseExpression()), type);
            hasInitial = true;
        }
        expectSymbol(";");
        for (const TOxalScriptToken *name : names) {
            Symbol symbol;
            symbol.kind = Symbol::Kind::Variable;
            symbol.type = type;
            symbol.level = currentLevel();
            symbol.slot = allocateSlot(type);
            // A global gets its initial value straight into its slot while compiling. A local
            // variable has no frame yet and needs the value anew at each call, so it is noted in
            // m_initializers and parseRoutineBody() turns it into an assignment at the start of
            // the body.
            if (hasInitial) {
                if (m_routine)
                    m_initializers.push_back({symbol.level, symbol.slot, type, initial, name});
                else
                    m_program.globals[size_t(symbol.slot)] = initial;
            }
            // Only globals are entered in the program's index by name; locals exist only while
            // their routine runs.
            if (!m_routine)
                m_program.globalIndex.insert(name->upper, symbol.slot);
            declare(*name, name->upper, symbol);
        }
    }

    void parseConstantDeclaration()
    {
        const TOxalScriptToken &name = expectIdentifier();
        const TOxalScriptType *type = nullptr;
        if (acceptSymbol(":"))
            type = parseType();
        expectSymbol("=");
        TOxalScriptExprPtr expr = parseExpression();
        TOxalScriptValue value = constantValue(expr);
        expectSymbol(";");
        Symbol symbol;
        symbol.kind = Symbol::Kind::Constant;
        // Without a declared type the constant takes that of its expression, so `const Limit = 10`
        // is an integer. With one, the value is converted, so `const Rate: Double = 10` holds a
        // real.
        symbol.type = type ? type : expr->type;
        symbol.value = type ? convertConstant(value, type) : value;
        declare(name, name.upper, symbol);
    }

    // Handles a routine in three forms: a forward heading, the body that fulfils one, and a
    // heading with its body at once. The routine is declared before its body is parsed, so it can
    // call itself.
    void parseRoutine()
    {
        const TOxalScriptToken &start = token();
        bool isFunction = isKeyword("FUNCTION");
        ++m_pos;
        const TOxalScriptToken &name = expectIdentifier();
        auto signature = std::make_shared<TOxalScriptSignature>();
        signature->name = name.text;
        if (isSymbol("("))
            parseParameters(*signature);
        if (isFunction) {
            expectSymbol(":");
            signature->result = parseType();
        }
        expectSymbol(";");
        bool isForward = acceptKeyword("FORWARD");
        if (isForward)
            expectSymbol(";");

        TOxalScriptRoutine *routine = nullptr;
        // Only the innermost scope is searched: a body fulfils a forward of its own scope and
        // hides a routine of the same name further out. The existing object is reused because
        // calls compiled since the forward already point to it. It also keeps the forward's
        // signature, so the parameter names and defaults used are those of the first heading.
        auto existing = m_scopes.back().names.find(name.upper);
        if (existing != m_scopes.back().names.end() && existing->kind == Symbol::Kind::Routine
            && existing->routine->isForward && !isForward) {
            routine = existing->routine;
            if (!sameHeading(*routine->signature, *signature))
                error(QStringLiteral("Declaration of '%1' differs from previous declaration").arg(name.text), name);
            routine->isForward = false;
        } else {
            // A routine's level must stay below the machine's kMaxLevels. Top-level routines have
            // level 1, since level 0 belongs to the globals.
            if (currentLevel() + 1 >= TOxalScriptMachine::kMaxLevels)
                error(QStringLiteral("Routines nested too deeply"), start);
            m_program.routines.push_back(std::make_unique<TOxalScriptRoutine>());
            routine = m_program.routines.back().get();
            routine->signature = signature;
            routine->level = currentLevel() + 1;
            routine->isForward = isForward;
            // Slot 0 is set aside for the result, also in a procedure, where it stays an unused
            // Variant. Parameters thus start at slot 1 in all routines.
            routine->slotTypes.push_back(signature->result ? signature->result : OxalScriptTypes::variant());
            for (const auto &param : signature->params) {
                // The slot of a parameter passed by reference holds the reference and not a value
                // of the declared type, so it is typed as Variant here; the real type stays in the
                // signature.
                routine->slotTypes.push_back(param.byReference() ? OxalScriptTypes::variant() : param.type);
                ++routine->frameSize;
            }
            Symbol symbol;
            symbol.kind = Symbol::Kind::Routine;
            symbol.routine = routine;
            symbol.type = signature->result ? signature->result : OxalScriptTypes::voidType();
            // declare() refuses the name when the scope already has it, which also covers a second
            // body for the same routine.
            declare(name, name.upper, symbol);
            // Nested routines are left out of the index by name, as they cannot run without the
            // frame of the routine around them.
            if (!m_routine)
                m_program.routineIndex.insert(name.upper, routine);
        }
        if (isForward)
            return;
        parseRoutineBody(routine);
        expectSymbol(";");
    }

    // Compares parameter count, types, modes and result, but not names or defaults. Types match by
    // pointer or by kind and name, because `array of Integer` written twice gives two type
    // objects.
    static bool sameHeading(const TOxalScriptSignature &a, const TOxalScriptSignature &b)
    {
        auto sameType = [](const TOxalScriptType *x, const TOxalScriptType *y) {
            return x == y || (x && y && x->kind == y->kind && x->name == y->name);
        };
        // After procedure P(a: Integer); forward; the body may start with just procedure P; as the
        // first heading already tells the rest.
        if (a.params.size() != b.params.size() || !sameType(a.result, b.result))
            return b.params.empty() && !b.result; // the body may repeat just the name
        for (size_t i = 0; i < a.params.size(); ++i) {
            if (!sameType(a.params[i].type, b.params[i].type) || a.params[i].mode != b.params[i].mode)
                return false;
        }
        return true;
    }

    void parseRoutineBody(TOxalScriptRoutine *routine)
    {
        // The state of the surrounding routine is put aside and restored at the end. This is
        // needed because a nested routine is parsed in the middle of the outer one's declarations,
        // while the outer initializers are still being collected; without it they would run in the
        // inner body.
        TOxalScriptRoutine *outer = m_routine;
        auto outerInitializers = std::move(m_initializers);
        m_initializers.clear();
        m_routine = routine;
        m_enclosing.push_back(routine);
        // The set is copied and not emptied, so a nested routine sees the const parameters of the
        // outer ones as read-only too. It has to be restored afterwards, because the next routine
        // of the same level uses the same slot numbers.
        auto outerReadOnly = m_readOnlySlots;
        m_scopes.emplace_back();
        const auto &params = routine->signature->params;
        for (size_t i = 0; i < params.size(); ++i) {
            Symbol symbol;
            symbol.kind = Symbol::Kind::Variable;
            symbol.type = params[i].type;
            symbol.level = routine->level;
            // Must agree with the order in which parseRoutine() filled slotTypes: with the
            // parameters a and b, a has slot 1 and b slot 2.
            symbol.slot = int(i) + 1;
            symbol.byReference = params[i].byReference();
            if (params[i].mode == TOxalScriptParam::Mode::Const)
                m_readOnlySlots.insert({routine->level, symbol.slot});
            m_scopes.back().names.insert(params[i].name.toUpper(), symbol);
        }
        // `Result` exists only in functions and stands for slot 0, the slot that Exit(value) and
        // an assignment to the function's name write as well.
        if (routine->signature->result) {
            Symbol result;
            result.kind = Symbol::Kind::Variable;
            result.type = routine->signature->result;
            result.level = routine->level;
            result.slot = 0;
            m_scopes.back().names.insert(QStringLiteral("RESULT"), result);
        }
        parseDeclarations();
        checkForwards();
        const TOxalScriptToken &begin = token();
        if (!isKeyword("BEGIN"))
            error(QStringLiteral("'begin' expected but %1 found").arg(describe(begin)));
        auto body = parseCompound();
        // The initial values become assignments in front of the body. They are part of the
        // routine's code and so run at each call, which gives a local variable its initial value
        // again instead of the one left by the last call.
        if (!m_initializers.empty()) {
            auto block = node<Block>(begin);
            for (const auto &init : m_initializers) {
                auto assign = node<Assign>(*init.at);
                assign->target = variableNode(init.level, init.slot, init.type, false, *init.at);
                auto value = node<Const>(*init.at);
                value->value = init.value;
                value->type = init.type;
                assign->value = std::move(value);
                block->statements.push_back(std::move(assign));
            }
            block->statements.push_back(std::move(body));
            body = std::move(block);
        }
        routine->body = std::move(body);
        // Called once the body is complete and all slots are allocated, since the body may add
        // hidden slots, for instance for `with` and `on E:`.
        Oxal_FinishRoutine(*routine);
        m_scopes.pop_back();
        m_enclosing.pop_back();
        m_readOnlySlots = std::move(outerReadOnly);
        m_routine = outer;
        m_initializers = std::move(outerInitializers);
    }

    // Runs after the declarations of the program and of each routine, when no further body can
    // follow in that scope. A forward without a body would leave calls pointing to a routine with
    // nothing to run.
    void checkForwards()
    {
        for (const Symbol &symbol : m_scopes.back().names) {
            if (symbol.kind == Symbol::Kind::Routine && symbol.routine->isForward)
                error(QStringLiteral("Unsatisfied forward declaration: '%1'").arg(symbol.routine->signature->name));
        }
    }

    // --- statements --------------------------------------------------------------

    std::unique_ptr<Block> parseCompound()
    {
        const TOxalScriptToken &begin = token();
        expectKeyword("BEGIN");
        auto block = node<Block>(begin);
        parseStatementList(*block, {"END"});
        expectKeyword("END");
        return block;
    }

    // Reads statements up to one of the terminators, which it leaves for the caller to consume.
    // The end of the text stops it too, and the caller's expectKeyword() then reports the missing
    // word.
    void parseStatementList(Block &block, std::initializer_list<const char *> terminators)
    {
        auto atEnd = [&] {
            for (const char *word : terminators) {
                if (isKeyword(word))
                    return true;
            }
            return token().kind == TK::End;
        };
        while (!atEnd()) {
            if (acceptSymbol(";"))
                continue;
            if (auto statement = parseStatement())
                block.statements.push_back(std::move(statement));
            // Two statements need a semicolon between them, while the last one may do without. The
            // check also stops the loop at a misplaced word such as UNTIL: parseStatement()
            // returns an empty statement there without moving on, and the missing semicolon
            // becomes the error.
            if (!atEnd() && !acceptSymbol(";"))
                error(QStringLiteral("';' expected but %1 found").arg(describe(token())));
        }
    }

    TOxalScriptStmtPtr parseStatement()
    {
        const TOxalScriptToken &start = token();
        // Counts nested statements and is lowered again on any way out. Statements nest by
        // recursion, so the limit of 200 protects the native stack against a long chain such as
        // `if a then if b then ...`.
        struct Depth {
            int &depth;
            ~Depth() { --depth; }
        } depth {++m_statementDepth};
        if (m_statementDepth > 200)
            error(QStringLiteral("Statements nested too deeply"), start);
        if (isKeyword("BEGIN"))
            return parseCompound();
        if (acceptKeyword("IF"))
            return parseIf(start);
        if (acceptKeyword("WHILE"))
            return parseWhile(start);
        if (acceptKeyword("REPEAT"))
            return parseRepeat(start);
        if (acceptKeyword("FOR"))
            return parseFor(start);
        if (acceptKeyword("CASE"))
            return parseCase(start);
        if (acceptKeyword("WITH"))
            return parseWith(start);
        if (acceptKeyword("TRY"))
            return parseTry(start);
        if (acceptKeyword("RAISE"))
            return parseRaise(start);
        // The word is left unread because it belongs to the enclosing construct. This makes `if a
        // then else b` valid, with nothing to do when a holds.
        if (isSymbol(";") || isKeyword("END") || isKeyword("UNTIL") || isKeyword("EXCEPT") || isKeyword("FINALLY")
            || isKeyword("ELSE"))
            return node<Block>(start); // the empty statement
        if (start.kind == TK::Identifier) {
            const Symbol *symbol = lookup(start.upper);
            if (symbol && symbol->kind == Symbol::Kind::Statement)
                return parseJump(start);
        }
        return parseSimpleStatement(start);
    }

    TOxalScriptStmtPtr parseJump(const TOxalScriptToken &start)
    {
        ++m_pos;
        auto jump = node<Jump>(start);
        if (start.upper == QLatin1String("EXIT")) {
            jump->flow = TOxalScriptFlow::Exit;
            // Exit(x) becomes two statements, x assigned to slot 0 and then the jump, so that the
            // value is in place when the routine ends. Outside a function there is no result slot
            // to fill.
            if (acceptSymbol("(")) {
                if (!m_routine || !m_routine->signature->result)
                    error(QStringLiteral("Exit with a value outside a function"), start);
                auto block = node<Block>(start);
                auto assign = node<Assign>(start);
                assign->target = variableNode(m_routine->level, 0, m_routine->signature->result, false, start);
                assign->value = parseValue();
                checkAssignable(m_routine->signature->result, *assign->value, start);
                expectSymbol(")");
                block->statements.push_back(std::move(assign));
                block->statements.push_back(std::move(jump));
                return block;
            }
            return jump;
        }
        // Exit is allowed anywhere, also in the main block, but the other two need a loop around
        // them to act on.
        if (m_loopDepth == 0)
            error(QStringLiteral("BREAK or CONTINUE outside of loop"), start);
        jump->flow = start.upper == QLatin1String("BREAK") ? TOxalScriptFlow::Break : TOxalScriptFlow::Continue;
        return jump;
    }

    TOxalScriptStmtPtr parseSimpleStatement(const TOxalScriptToken &start)
    {
        // An assignment and a call begin alike, so the designator is parsed first and the next
        // token decides. The argument `true` lets the name of the function being compiled stand
        // for its result when `:=` follows.
        TOxalScriptExprPtr target = parseDesignator(true);
        if (acceptSymbol(":=")) {
            if (!target->isAssignable())
                error(QStringLiteral("Left side cannot be assigned to"), start);
            checkWritable(*target, start);
            // The target's type is passed on, so that `[a, b]` becomes a set or an array to suit,
            // and a bare routine name becomes a reference when the target is an event.
            TOxalScriptExprPtr value = parseValue(target->type);
            checkAssignable(target->type, *value, start);
            // Tried before the general assignment, because it takes target and value over only
            // when the pattern fits and otherwise leaves both as they were.
            if (auto append = appendInPlace(target, value, start))
                return append;
            return OxalScriptNodes::makeAssign(std::move(target), std::move(value), start.line, start.column);
        }
        // Only nodes that can stand for a call may be a statement of their own. A lone `x;` or
        // `5;` parses as an expression but is refused here.
        if (!dynamic_cast<UserCall *>(target.get()) && !dynamic_cast<HostCall *>(target.get())
            && !dynamic_cast<Member *>(target.get()) && !dynamic_cast<ClassCall *>(target.get())
            && !dynamic_cast<Intrinsic *>(target.get()) && !dynamic_cast<RoutineValueCall *>(target.get()))
            error(QStringLiteral("Statement expected"), start);
        auto statement = node<ExprStmt>(start);
        statement->expr = std::move(target);
        return statement;
    }

    // True only for two plain variables, or two parameters passed by reference, with the same
    // level and slot. A Var and a RefVar are not matched, even if the reference should lead to
    // that variable.
    static bool sameVariable(const TOxalScriptExpr &a, const TOxalScriptExpr &b)
    {
        auto *x = dynamic_cast<const Var *>(&a);
        auto *y = dynamic_cast<const Var *>(&b);
        if (x && y)
            return x->level == y->level && x->slot == y->slot;
        auto *rx = dynamic_cast<const RefVar *>(&a);
        auto *ry = dynamic_cast<const RefVar *>(&b);
        return rx && ry && rx->level == ry->level && rx->slot == ry->slot;
    }

    // s := s + x, or a chain s + x + y … whose pieces are all texts, so that
    // every partial sum is a text too.
    TOxalScriptStmtPtr appendInPlace(TOxalScriptExprPtr &target, TOxalScriptExprPtr &value, const TOxalScriptToken &at)
    {
        if (target->type->kind != TypeKind::String)
            return nullptr;
        // Sums are left-associative, so s + a + b is (s + a) + b. The loop walks down the left
        // side and collects the outer sum, then the inner one, where it finds s and stops. A right
        // side that is not a text ends the attempt, since the partial sums would no longer be
        // plain joining of texts.
        std::vector<Binary *> sums; // the outermost first
        for (auto *sum = dynamic_cast<Binary *>(value.get()); sum && sum->op == Op::Add;
             sum = dynamic_cast<Binary *>(sum->left.get())) {
            sums.push_back(sum);
            if (sameVariable(*target, *sum->left))
                break;
            if (!sum->right->type->isText())
                return nullptr;
        }
        // A single s + x may have an x of any type the sum allows, as no partial sum depends on
        // it. In a longer chain the innermost piece has to be a text as well; the loop broke off
        // before testing it.
        if (sums.empty() || !sameVariable(*target, *sums.back()->left)
            || (sums.size() > 1 && !sums.back()->right->type->isText()))
            return nullptr;
        auto append = node<Append>(at);
        append->target = std::move(target);
        // The pieces are taken in reverse, because the innermost sum holds the leftmost one: for s
        // + a + b the list becomes a, b, which keeps the order of the text.
        for (auto sum = sums.rbegin(); sum != sums.rend(); ++sum)
            append->pieces.push_back(std::move((*sum)->right));
        return append;
    }

    // Compares level and slot with the const parameters in force, so an assignment in a nested
    // routine to a const parameter of the outer one is refused too.
    void checkWritable(const TOxalScriptExpr &target, const TOxalScriptToken &at)
    {
        if (const auto *variable = dynamic_cast<const Var *>(&target); variable && m_readOnlySlots.contains({variable->level, variable->slot}))
            error(QStringLiteral("Constant parameter cannot be assigned to"), at);
    }

    TOxalScriptStmtPtr parseIf(const TOxalScriptToken &start)
    {
        auto statement = node<If>(start);
        statement->condition = parseCondition();
        expectKeyword("THEN");
        statement->thenBranch = parseStatement();
        // The inner call sees the ELSE first, so in `if a then if b then x else y` the else
        // belongs to `if b`.
        if (acceptKeyword("ELSE"))
            statement->elseBranch = parseStatement();
        return statement;
    }

    TOxalScriptExprPtr parseCondition()
    {
        const TOxalScriptToken &at = token();
        TOxalScriptExprPtr condition = parseValue();
        // A Variant is let through, as its content is known only at run time.
        if (!condition->type->isVariant() && condition->type->kind != TypeKind::Boolean)
            error(QStringLiteral("Type of expression must be BOOLEAN"), at);
        return condition;
    }

    // Raises the depth while the body is parsed, which is what parseJump() asks before it allows
    // Break and Continue.
    TOxalScriptStmtPtr parseLoopBody()
    {
        ++m_loopDepth;
        TOxalScriptStmtPtr body = parseStatement();
        --m_loopDepth;
        return body;
    }

    TOxalScriptStmtPtr parseWhile(const TOxalScriptToken &start)
    {
        auto statement = node<While>(start);
        statement->condition = parseCondition();
        expectKeyword("DO");
        statement->body = parseLoopBody();
        statement->bindBody();
        return statement;
    }

    TOxalScriptStmtPtr parseRepeat(const TOxalScriptToken &start)
    {
        auto statement = node<Repeat>(start);
        auto body = node<Block>(start);
        // A repeat loop holds a whole statement list without begin and end, so it cannot use
        // parseLoopBody() and counts the depth itself. The condition comes after the count is
        // lowered, as it is no longer part of the body.
        ++m_loopDepth;
        parseStatementList(*body, {"UNTIL"});
        --m_loopDepth;
        expectKeyword("UNTIL");
        statement->body = std::move(body);
        statement->bindBody();
        statement->condition = parseCondition();
        return statement;
    }

    TOxalScriptStmtPtr parseFor(const TOxalScriptToken &start)
    {
        auto statement = node<For>(start);
        const TOxalScriptToken &name = token();
        statement->variable = parseDesignator(false);
        // The loop writes the variable on each pass, so it needs storage of its own. An array
        // element has storage as well but is refused, since its index could change meanwhile.
        if (!statement->variable->hasStorage() || dynamic_cast<Index *>(statement->variable.get()))
            error(QStringLiteral("For loop control variable must be a simple variable"), name);
        if (!statement->variable->type->isOrdinal() && !statement->variable->type->isVariant())
            error(QStringLiteral("For loop control variable must have ordinal type"), name);
        expectSymbol(":=");
        statement->from = parseValue();
        // Both limits must be assignable to the variable, not only the start, as the variable runs
        // through all the values between them.
        checkAssignable(statement->variable->type, *statement->from, name);
        if (acceptKeyword("DOWNTO"))
            statement->down = true;
        else
            expectKeyword("TO");
        statement->to = parseValue();
        checkAssignable(statement->variable->type, *statement->to, name);
        expectKeyword("DO");
        statement->body = parseLoopBody();
        statement->bindBody();
        return statement;
    }

    TOxalScriptStmtPtr parseCase(const TOxalScriptToken &start)
    {
        auto statement = node<Case>(start);
        statement->selector = parseValue();
        const TOxalScriptType *selectorType = statement->selector->type;
        // Labels are compared with the selector, so texts are allowed beside ordinals; a real
        // selector is refused.
        if (!selectorType->isOrdinal() && !selectorType->isText() && !selectorType->isVariant())
            error(QStringLiteral("Ordinal type required"), start);
        expectKeyword("OF");
        while (!isKeyword("END") && !isKeyword("ELSE") && !isKeyword("OTHERWISE")) {
            Case::Branch branch;
            do {
                const TOxalScriptToken &at = token();
                TOxalScriptExprPtr low = parseExpression();
                checkComparable(selectorType, low->type, at);
                TOxalScriptValue from = constantValue(low);
                // A single label is stored as a range whose ends are equal, so `3` and `3..7`
                // share one form, 3 to 3 and 3 to 7.
                TOxalScriptValue to = from;
                if (acceptSymbol(".."))
                    to = constantValue(parseExpression());
                // The branch being read is not in the statement yet and is passed separately; this
                // way `1, 1:` is found as well as a repeat in another branch.
                if (overlapsEarlierLabel(*statement, branch, from, to))
                    error(QStringLiteral("Duplicate case label"), at);
                branch.labels.emplace_back(from, to);
            } while (acceptSymbol(","));
            expectSymbol(":");
            branch.body = parseStatement();
            statement->branches.push_back(std::move(branch));
            // The last branch may do without its semicolon. If another label follows without one,
            // the loop ends here and the missing END is reported.
            if (!acceptSymbol(";"))
                break;
        }
        if (acceptKeyword("ELSE") || acceptKeyword("OTHERWISE")) {
            // The else part is a statement list up to END, not a single statement as in `if`.
            auto block = node<Block>(token());
            parseStatementList(*block, {"END"});
            statement->elseBranch = std::move(block);
        }
        expectKeyword("END");
        return statement;
    }

    // Two ranges overlap unless one ends before the other begins. For an earlier 1..5 and a new
    // 5..7, 7 is not below 1 and 5 is not above 5, so they overlap; a new 6..7 lies above 5 and is
    // accepted. Labels that cannot be compared with each other do not count as duplicates.
    bool overlapsEarlierLabel(const Case &statement, const Case::Branch &current, const TOxalScriptValue &from,
                              const TOxalScriptValue &to)
    {
        auto overlaps = [&](const Case::Branch &branch) {
            for (const auto &[low, high] : branch.labels) {
                bool lowComparable = true, highComparable = true;
                bool before = OxalScriptNodes::compare(m_machine, to, low, lowComparable) < 0;
                bool after = OxalScriptNodes::compare(m_machine, from, high, highComparable) > 0;
                if (lowComparable && highComparable && !before && !after)
                    return true;
            }
            return false;
        };
        return overlaps(current) || std::any_of(statement.branches.begin(), statement.branches.end(), overlaps);
    }

    // Each object is evaluated once into a hidden variable, and names in the body go through that
    // variable. The body therefore keeps working on the same object even if it changes the
    // variable the object was taken from.
    TOxalScriptStmtPtr parseWith(const TOxalScriptToken &start)
    {
        auto block = node<Block>(start);
        size_t scopes = m_scopes.size();
        do {
            const TOxalScriptToken &at = token();
            TOxalScriptExprPtr object = parseValue();
            if (object->type->kind != TypeKind::Class || !object->type->cls)
                error(QStringLiteral("Record, object or class type required"), at);
            const TOxalScriptType *type = object->type;
            int slot = allocateSlot(type);
            auto assign = node<Assign>(at);
            assign->target = variableNode(currentLevel(), slot, type, false, at);
            assign->value = std::move(object);
            block->statements.push_back(std::move(assign));
            // The scope is opened before the next object is parsed, so in `with A, B do` the name
            // B may be a member of A.
            Scope scope;
            scope.withClass = type->cls;
            scope.withLevel = currentLevel();
            scope.withSlot = slot;
            m_scopes.push_back(std::move(scope));
        } while (acceptSymbol(","));
        expectKeyword("DO");
        block->statements.push_back(parseStatement());
        // Removes all the scopes opened above at once, however many objects the statement listed.
        m_scopes.resize(scopes);
        return block;
    }

    TOxalScriptStmtPtr parseTry(const TOxalScriptToken &start)
    {
        auto body = node<Block>(start);
        parseStatementList(*body, {"EXCEPT", "FINALLY"});
        // A try statement has either a finally or an except part, not both. Code that needs both
        // nests one try in another.
        if (acceptKeyword("FINALLY")) {
            auto statement = node<TryFinally>(start);
            auto cleanup = node<Block>(token());
            parseStatementList(*cleanup, {"END"});
            expectKeyword("END");
            statement->body = std::move(body);
            statement->cleanup = std::move(cleanup);
            return statement;
        }
        expectKeyword("EXCEPT");
        auto statement = node<TryExcept>(start);
        statement->body = std::move(body);
        // Allows a bare `raise` in the handlers. It is a counter and not a flag, because a handler
        // may hold another try statement with handlers of its own.
        ++m_handlerDepth;
        if (isKeyword("ON")) {
            while (acceptKeyword("ON"))
                statement->handlers.push_back(parseHandler());
            if (acceptKeyword("ELSE")) {
                auto otherwise = node<Block>(token());
                parseStatementList(*otherwise, {"END"});
                statement->elseBranch = std::move(otherwise);
            }
        } else {
            // An except part without any `on` is stored as the else branch of an empty handler
            // list, so it takes whatever no handler has claimed.
            auto handler = node<Block>(token());
            parseStatementList(*handler, {"END"});
            statement->elseBranch = std::move(handler);
        }
        --m_handlerDepth;
        expectKeyword("END");
        return statement;
    }

    TryExcept::Handler parseHandler()
    {
        TryExcept::Handler handler;
        // In `on E: Exception do` the first name is a variable, in `on Exception do` it is the
        // class. Only the colon after it tells which, so the meaning is settled once the next
        // token is seen.
        const TOxalScriptToken &first = expectIdentifier();
        const TOxalScriptToken *className = &first;
        const TOxalScriptToken *variableName = nullptr;
        if (acceptSymbol(":")) {
            variableName = &first;
            className = &expectIdentifier();
        }
        const Symbol *symbol = lookup(className->upper);
        if (!symbol || symbol->kind != Symbol::Kind::Type || symbol->type->kind != TypeKind::Class)
            error(QStringLiteral("Exception class expected: '%1'").arg(className->text), *className);
        // The type is copied out of the symbol now, because the scope added below may move the
        // scopes in memory.
        const TOxalScriptType *handlerType = symbol->type;
        handler.cls = handlerType->cls;
        expectKeyword("DO");
        size_t scopes = m_scopes.size();
        // The variable gets a slot in the current frame and a scope that lasts for this handler's
        // body only, so several handlers can each have an E of a different class.
        if (variableName) {
            int slot = allocateSlot(handlerType);
            handler.variable = variableNode(currentLevel(), slot, handlerType, false, *variableName);
            m_scopes.emplace_back();
            Symbol variable;
            variable.kind = Symbol::Kind::Variable;
            variable.type = handlerType;
            variable.level = currentLevel();
            variable.slot = slot;
            m_scopes.back().names.insert(variableName->upper, variable);
        }
        handler.body = parseStatement();
        m_scopes.resize(scopes);
        acceptSymbol(";");
        return handler;
    }

    TOxalScriptStmtPtr parseRaise(const TOxalScriptToken &start)
    {
        auto statement = node<Raise>(start);
        // Without an exception after it, `raise` passes on the one being handled. This is seen
        // from the token that ends the statement, and it makes sense only inside a handler.
        if (isSymbol(";") || isKeyword("END") || isKeyword("ELSE") || isKeyword("EXCEPT") || isKeyword("FINALLY")
            || isKeyword("UNTIL")) {
            if (m_handlerDepth == 0)
                error(QStringLiteral("Re-raising an exception is only allowed in an exception handler"), start);
            return statement;
        }
        statement->exception = parseValue();
        if (statement->exception->type->kind != TypeKind::Class && !statement->exception->type->isVariant())
            error(QStringLiteral("Exception object expected"), start);
        return statement;
    }

    // --- expressions -------------------------------------------------------------

    // An expression that must yield a value; `expected` steers [..] and bare routine names.
    TOxalScriptExprPtr parseValue(const TOxalScriptType *expected = nullptr)
    {
        const TOxalScriptToken &at = token();
        // Where a procedural value is wanted, a bare routine name means the routine itself. The
        // token after it must end the value: `OnClick := DoClick;` takes a reference, while
        // `OnClick := Pick(1);` calls Pick and assigns its result.
        if (expected && expected->kind == TypeKind::Procedural && at.kind == TK::Identifier) {
            const Symbol *symbol = lookup(at.upper);
            if (symbol && symbol->kind == Symbol::Kind::Routine && (isSymbol(";", 1) || isKeyword("END", 1)
                || isSymbol(")", 1) || isSymbol(",", 1) || isKeyword("ELSE", 1))) {
                ++m_pos;
                return routineRef(symbol->routine, at, expected);
            }
        }
        // Set right before the expression starts, since the first factor takes it and clears it.
        // It reaches a bracket literal that opens the expression and no later part of it.
        m_expected = expected;
        TOxalScriptExprPtr expr = parseExpression();
        // A procedure call has the type Void and is fine as a statement, but gives nothing to
        // assign, compare or pass on.
        if (expr->type->kind == TypeKind::Void)
            error(QStringLiteral("Expression has no value"), at);
        return expr;
    }

    TOxalScriptExprPtr routineRef(const TOxalScriptRoutine *routine, const TOxalScriptToken &at, const TOxalScriptType *type)
    {
        // A nested routine needs its enclosing frames, which are gone once they return.
        if (routine->level > 1)
            error(QStringLiteral("Local procedure/function '%1' assigned to procedure variable").arg(routine->signature->name), at);
        auto ref = node<RoutineRef>(at);
        ref->routine = routine;
        // `@Name` has no expected type to take over, so a procedural type is made from the
        // routine's own signature.
        if (!type) {
            TOxalScriptType procedural;
            procedural.kind = TypeKind::Procedural;
            procedural.name = QStringLiteral("procedure");
            procedural.signature = routine->signature;
            type = newType(std::move(procedural));
        }
        ref->type = type;
        return ref;
    }

    // The lowest precedence level: comparisons, `in` and `is`, taken from left to right. In `a + 1
    // = b` the sum is therefore complete before the comparison is built.
    TOxalScriptExprPtr parseExpression()
    {
        // Brackets, arguments and indexes come back to this method, so the counter limits how deep
        // they nest. It is not restored when an error is thrown, which does no harm because an
        // error ends the compilation.
        if (++m_nesting > 200)
            error(QStringLiteral("Expression too complex"));
        TOxalScriptExprPtr left = parseSimpleExpression();
        while (true) {
            const TOxalScriptToken &at = token();
            std::optional<Op> op;
            if (acceptSymbol("=")) op = Op::Equal;
            else if (acceptSymbol("<>")) op = Op::NotEqual;
            else if (acceptSymbol("<")) op = Op::Less;
            else if (acceptSymbol("<=")) op = Op::LessEqual;
            else if (acceptSymbol(">")) op = Op::Greater;
            else if (acceptSymbol(">=")) op = Op::GreaterEqual;
            else if (acceptKeyword("IN")) {
                left = parseIn(std::move(left), at);
                continue;
            } else if (acceptKeyword("IS")) {
                auto test = node<IsInstance>(at);
                test->classType = classOperand(*left, at);
                test->operand = std::move(left);
                test->type = OxalScriptTypes::boolean();
                left = std::move(test);
                continue;
            }
            if (!op)
                break;
            TOxalScriptExprPtr right = parseSimpleExpression();
            // Has to come before the type check: `[]` alone is an empty array, and comparing that
            // with a set would be refused.
            emptyBracketsAsSet(left, right);
            checkComparable(left->type, right->type, at);
            left = binaryNode(*op, std::move(left), std::move(right), OxalScriptTypes::boolean(), at);
        }
        --m_nesting;
        return left;
    }

    // The class type after "is" or "as"; the object before it must be of a
    // class (or a Variant holding one).
    const TOxalScriptType *classOperand(const TOxalScriptExpr &object, const TOxalScriptToken &at)
    {
        if (object.type->kind != TypeKind::Class && !object.type->isVariant())
            error(QStringLiteral("Class type expected"), at);
        const TOxalScriptType *type = parseType();
        if (type->kind != TypeKind::Class || !type->cls)
            error(QStringLiteral("Class type expected"), at);
        return type;
    }

    // "X as TClass" is the checked cast: nil stays nil, an object of
    // another class raises EInvalidCast.
    TOxalScriptExprPtr parseAs(TOxalScriptExprPtr object, const TOxalScriptToken &at)
    {
        auto cast = node<Cast>(at);
        cast->type = classOperand(*object, at);
        cast->operand = std::move(object);
        return cast;
    }

    TOxalScriptExprPtr parseIn(TOxalScriptExprPtr value, const TOxalScriptToken &at)
    {
        // A list in brackets gets a node of its own that keeps the element expressions. Passed to
        // parseSimpleExpression(), `[1, 2]` would become an array and fail the test for a set
        // below.
        if (isSymbol("[")) {
            ++m_pos;
            auto list = node<InList>(at);
            list->value = std::move(value);
            parseSetElements(list->elements);
            list->type = OxalScriptTypes::boolean();
            return list;
        }
        auto in = node<InSet>(at);
        in->value = std::move(value);
        in->set = parseSimpleExpression();
        if (in->set->type->kind != TypeKind::Set && !in->set->type->isVariant())
            error(QStringLiteral("Set type expected"), at);
        in->type = OxalScriptTypes::boolean();
        return in;
    }

    TOxalScriptExprPtr parseSimpleExpression()
    {
        // A leading sign belongs to the first factor, as in Delphi: -8 shr 1
        // shifts -8.
        TOxalScriptExprPtr left = parseTerm();
        // Each result becomes the left operand of the next operator, so 10 - 4 - 3 is (10 - 4) - 3
        // = 3.
        while (true) {
            const TOxalScriptToken &at = token();
            std::optional<Op> op;
            if (acceptSymbol("+")) op = Op::Add;
            else if (acceptSymbol("-")) op = Op::Sub;
            else if (acceptKeyword("OR")) op = Op::Or;
            else if (acceptKeyword("XOR")) op = Op::Xor;
            if (!op)
                return left;
            left = arithmetic(*op, std::move(left), parseTerm(), at);
        }
    }

    // The multiplying operators, `and`, the shifts and `as` bind tighter than `+` and `or`. As
    // `and` also binds tighter than comparisons, `a = 1 and b = 2` is read as a = (1 and b) = 2,
    // so scripts put such comparisons in brackets.
    TOxalScriptExprPtr parseTerm()
    {
        TOxalScriptExprPtr left = parseFactor();
        while (true) {
            const TOxalScriptToken &at = token();
            std::optional<Op> op;
            if (acceptSymbol("*")) op = Op::Mul;
            else if (acceptSymbol("/")) op = Op::Divide;
            else if (acceptKeyword("DIV")) op = Op::IntDiv;
            else if (acceptKeyword("MOD")) op = Op::Mod;
            else if (acceptKeyword("AND")) op = Op::And;
            else if (acceptKeyword("SHL")) op = Op::Shl;
            else if (acceptKeyword("SHR")) op = Op::Shr;
            else if (acceptKeyword("AS")) {
                left = parseAs(std::move(left), at);
                continue;
            }
            if (!op)
                return left;
            left = arithmetic(*op, std::move(left), parseFactor(), at);
        }
    }

    TOxalScriptExprPtr parseFactor()
    {
        const TOxalScriptToken &at = token();
        // The expected type is taken and cleared at once, so that arguments and inner expressions
        // parsed below do not see a type meant for the whole value.
        const TOxalScriptType *expected = m_expected;
        m_expected = nullptr;
        switch (at.kind) {
        case TK::Integer:
            ++m_pos;
            // A literal beyond the 32-bit range is typed as a 64-bit integer: 2147483647 is an
            // Integer, 2147483648 an Int64. Arithmetic with it then has a 64-bit result type too.
            return constant(TOxalScriptValue(at.integer),
                            at.integer > 2147483647 || at.integer < -2147483648LL ? OxalScriptTypes::int64() : OxalScriptTypes::integer(), at);
        case TK::Real:
            ++m_pos;
            return constant(TOxalScriptValue(at.real), OxalScriptTypes::real(), at);
        case TK::String:
            ++m_pos;
            return constant(TOxalScriptValue(at.text),
                            at.text.size() == 1 ? OxalScriptTypes::character() : OxalScriptTypes::string(), at);
        case TK::End:
            error(QStringLiteral("Expression expected but end of file found"));
        default:
            break;
        }
        if (acceptSymbol("(")) {
            TOxalScriptExprPtr inner = parseExpression();
            expectSymbol(")");
            // A bracketed expression may go on with a member, an index or a call, as in (A as
            // TB).Name.
            return parsePostfix(std::move(inner));
        }
        if (isSymbol("-") || isSymbol("+")) { // -2 * -3, as Delphi allows
            bool negate = isSymbol("-");
            ++m_pos;
            // Signs and NOT recurse into parseFactor() directly and bypass the count in
            // parseExpression(), so they count for themselves; otherwise a long run of minus signs
            // could exhaust the stack.
            if (++m_nesting > 200)
                error(QStringLiteral("Expression too complex"), at);
            TOxalScriptExprPtr operand = parseFactor();
            --m_nesting;
            return negate ? unaryNode(Op::Negate, std::move(operand), at) : std::move(operand);
        }
        // NOT applies to the next factor only: `not a = b` means (not a) = b, and negating the
        // comparison needs brackets. It works on Booleans and on integers.
        if (acceptKeyword("NOT")) {
            if (++m_nesting > 200)
                error(QStringLiteral("Expression too complex"), at);
            TOxalScriptExprPtr operand = parseFactor();
            --m_nesting;
            const TOxalScriptType *type = operand->type;
            if (type->kind != TypeKind::Boolean && type->kind != TypeKind::Integer && !type->isVariant())
                error(QStringLiteral("Operator not applicable to this operand type"), at);
            return unaryNode(Op::Not, std::move(operand), at);
        }
        if (acceptKeyword("NIL"))
            return constant(TOxalScriptValue::object(nullptr, nullptr), OxalScriptTypes::nil(), at);
        if (acceptSymbol("@")) {
            const TOxalScriptToken &name = expectIdentifier();
            const Symbol *symbol = lookup(name.upper);
            if (!symbol || symbol->kind != Symbol::Kind::Routine)
                error(QStringLiteral("Procedure or function expected after '@'"), name);
            return routineRef(symbol->routine, at, nullptr);
        }
        if (isSymbol("[")) {
            ++m_pos;
            return parseBracketLiteral(at, expected);
        }
        if (at.kind == TK::Symbol || reservedWords().contains(at.upper))
            error(QStringLiteral("Expression expected but %1 found").arg(describe(at)));
        // What is left is an identifier. With `false`, the name of the function being compiled is
        // a call to it and not its result variable.
        return parseDesignator(false);
    }

    // Reads up to and including the closing bracket; the opening one is already consumed. An
    // element without `..` has a null second expression, which is how users of the list tell a
    // single value from a range.
    void parseSetElements(SetElements &elements)
    {
        if (acceptSymbol("]"))
            return;
        do {
            TOxalScriptExprPtr from = parseExpression();
            TOxalScriptExprPtr to;
            if (acceptSymbol(".."))
                to = parseExpression();
            elements.items.emplace_back(std::move(from), std::move(to));
        } while (acceptSymbol(","));
        expectSymbol("]");
    }

    // [a, b] is a set where a set is expected or the elements are ordinals of
    // an enumeration; otherwise it builds an open array.
    TOxalScriptExprPtr parseBracketLiteral(const TOxalScriptToken &at, const TOxalScriptType *expected)
    {
        SetElements elements;
        parseSetElements(elements);
        // With nothing expected, [1, 2] becomes an array, [1..5] a set because of the range, and a
        // list made up of enumeration values a set as well. An empty [] counts as an array, since
        // `enumerated` starts out false for it.
        bool hasRange = false, enumerated = !elements.items.empty();
        for (const auto &[from, to] : elements.items) {
            hasRange = hasRange || to;
            enumerated = enumerated && from->type->kind == TypeKind::Enum;
        }
        bool wantsArray = expected && expected->isArray();
        bool wantsSet = expected && expected->kind == TypeKind::Set;
        if (wantsSet || hasRange || (!wantsArray && enumerated)) {
            auto set = node<SetLiteral>(at);
            set->elements = std::move(elements);
            set->type = wantsSet ? expected : OxalScriptTypes::anySet();
            return set;
        }
        auto array = node<ArrayLiteral>(at);
        array->elementType = wantsArray ? expected->element : nullptr;
        const bool ofConst = !array->elementType || array->elementType->isVariant();
        for (auto &[from, to] : elements.items) {
            if (array->elementType)
                checkAssignable(array->elementType, *from, at);
            // Where the elements become Variants, the declared width of each is noted in step with
            // `items`, because the Variant itself no longer tells it. With a fixed element type
            // the width is known from that type.
            if (ofConst)
                array->integerBits.push_back(quint8(OxalScriptTypes::declaredIntegerBits(from->type)));
            array->items.push_back(std::move(from));
        }
        // If no item has a width to note, the list is emptied instead of carrying zeros along.
        if (std::ranges::all_of(array->integerBits, [](quint8 bits) { return bits == 0; }))
            array->integerBits.clear();
        if (wantsArray) {
            // The literal's type is a fresh dynamic array of the expected element type, also where
            // a static array is expected, since the number of items comes from the literal.
            TOxalScriptType type;
            type.kind = TypeKind::DynamicArray;
            type.element = expected->element;
            type.name = QStringLiteral("array of %1").arg(expected->element ? expected->element->name : QString());
            array->type = newType(std::move(type));
        } else {
            array->type = OxalScriptTypes::variantArray();
        }
        return array;
    }

    // A name with what follows it: calls, members, indexes.
    TOxalScriptExprPtr parseDesignator(bool statementStart)
    {
        const TOxalScriptToken &name = expectIdentifier();
        Scope *with = nullptr;
        const Symbol *symbol = lookup(name.upper, &with);
        // The name is a member of a `with` object, so it is read as if the hidden variable and a
        // dot stood before it.
        if (with) {
            auto object = variableNode(with->withLevel, with->withSlot, classType(with->withClass), false, name);
            return parsePostfix(memberAccess(std::move(object), name));
        }
        if (!symbol) {
            // Predeclared types are tried last here, unlike in parseType(), so a variable or
            // routine named like one of them hides it in expressions.
            if (const TOxalScriptType *type = OxalScriptTypes::predeclared(name.upper))
                return parsePostfix(typeUse(type, name));
            error(QStringLiteral("Undeclared identifier: '%1'").arg(name.text), name);
        }
        switch (symbol->kind) {
        case Symbol::Kind::Variable:
            return parsePostfix(variableNode(symbol->level, symbol->slot, symbol->type, symbol->byReference, name));
        case Symbol::Kind::Constant:
            return parsePostfix(constant(symbol->value, symbol->type, name));
        case Symbol::Kind::Type:
            return parsePostfix(typeUse(symbol->type, name));
        case Symbol::Kind::Routine:
            // At the start of a statement, F := x inside F sets the result in slot 0. Anywhere
            // else the name is a call, so `F := F + 1` calls F on the right side.
            if (statementStart && isSymbol(":=") && isOwnFunction(symbol->routine))
                return variableNode(symbol->routine->level, 0, symbol->routine->signature->result, false, name);
            return parsePostfix(userCall(symbol->routine, name));
        case Symbol::Kind::Host:
            return parsePostfix(hostCall(*symbol, name));
        case Symbol::Kind::Intrinsic:
            return parsePostfix(intrinsic(symbol->intrinsic, name));
        case Symbol::Kind::Statement:
            break;
        }
        error(QStringLiteral("Expression expected but %1 found").arg(describe(name)), name);
    }

    // All the routines being compiled are searched, not just the innermost, so a nested procedure
    // can set the result of the function around it. The routine's own level then leads to the
    // right frame.
    bool isOwnFunction(const TOxalScriptRoutine *routine) const
    {
        return routine->signature->result
            && std::find(m_enclosing.begin(), m_enclosing.end(), routine) != m_enclosing.end();
    }

    TOxalScriptExprPtr variableNode(int level, int slot, const TOxalScriptType *type, bool byReference,
                                    const TOxalScriptToken &at)
    {
        // Both nodes address a slot by level and number, but a RefVar's slot holds a reference
        // that has to be followed to reach the value.
        if (byReference) {
            auto ref = node<RefVar>(at);
            ref->level = level;
            ref->slot = slot;
            ref->type = type;
            return ref;
        }
        auto variable = node<Var>(at);
        variable->level = level;
        variable->slot = slot;
        variable->type = type;
        return variable;
    }

    TOxalScriptExprPtr constant(TOxalScriptValue value, const TOxalScriptType *type, const TOxalScriptToken &at)
    {
        auto made = node<Const>(at);
        made->value = std::move(value);
        made->type = type;
        return made;
    }

    // Integer(x) casts; TClass.Create(…) and other calls on a class.
    TOxalScriptExprPtr typeUse(const TOxalScriptType *type, const TOxalScriptToken &name)
    {
        // The operand of a cast is not checked against the type here; whether the conversion works
        // shows when the cast is evaluated.
        if (acceptSymbol("(")) {
            auto cast = node<Cast>(name);
            cast->operand = parseExpression();
            expectSymbol(")");
            cast->type = type;
            return cast;
        }
        if (type->kind == TypeKind::Class && acceptSymbol(".")) {
            const TOxalScriptToken &memberName = expectIdentifier();
            const TOxalScriptMember *member = type->cls->findMember(memberName.upper);
            // A property needs an object, so on the class name itself only methods and
            // constructors can be called.
            if (!member || member->kind == TOxalScriptMember::Kind::Property)
                error(QStringLiteral("Undeclared identifier: '%1'").arg(memberName.text), memberName);
            auto call = node<ClassCall>(memberName);
            call->cls = type->cls;
            call->member = member;
            call->args = parseArguments(member->signature.get(), memberName, false, "(", ")");
            call->type = member->signature && member->signature->result ? member->signature->result : OxalScriptTypes::voidType();
            return call;
        }
        error(QStringLiteral("Expression expected but type '%1' found").arg(name.text), name);
    }

    // Only the heading is needed here, so a routine whose body is still being parsed, or follows a
    // forward, can be called already. bindArguments() comes last because it needs routine and
    // arguments in place.
    TOxalScriptExprPtr userCall(const TOxalScriptRoutine *routine, const TOxalScriptToken &name)
    {
        auto call = node<UserCall>(name);
        call->routine = routine;
        call->args = parseArguments(routine->signature.get(), name, true, "(", ")");
        call->type = routine->signature->result ? routine->signature->result : OxalScriptTypes::voidType();
        call->bindArguments();
        return call;
    }

    TOxalScriptExprPtr hostCall(const Symbol &symbol, const TOxalScriptToken &name)
    {
        auto call = node<HostCall>(name);
        call->name = symbol.hostName;
        call->handler = symbol.handler;
        call->signature = symbol.signature;
        // `false` because a host function does not write straight into script variables, so the
        // strict rules for var arguments of script routines do not apply.
        call->args = parseArguments(symbol.signature.get(), name, false, "(", ")");
        call->type = symbol.signature->result ? symbol.signature->result : OxalScriptTypes::voidType();
        return call;
    }

    // Arguments checked against the heading; defaults fill the rest.
    std::vector<TOxalScriptExprPtr> parseArguments(const TOxalScriptSignature *signature, const TOxalScriptToken &name,
                                                   bool needStorage, const char *open, const char *close)
    {
        // The brackets may be missing altogether: `F` and `F()` both pass no arguments. Properties
        // use the same method with square brackets.
        std::vector<TOxalScriptExprPtr> args;
        if (acceptSymbol(open) && !acceptSymbol(close)) {
            do {
                const TOxalScriptToken &at = token();
                size_t index = args.size();
                // A null signature means that the callee is known only at run time, as with a
                // method of a Variant. The arguments are then taken as they come, without checks.
                const TOxalScriptParam *param = signature && index < signature->params.size() ? &signature->params[index] : nullptr;
                if (signature && !param)
                    error(QStringLiteral("Too many actual parameters"), at);
                // The parameter's type steers the argument: for an array parameter [1, 2] becomes
                // an array, for an event parameter a bare routine name becomes a reference.
                TOxalScriptExprPtr arg = parseValue(param ? param->type : nullptr);
                if (param) {
                    if (param->byReference()) {
                        // A script routine writes straight into the variable, so its type must match.
                        bool mismatch = needStorage && (param->type->isVariant() != arg->type->isVariant()
                                                        || !OxalScriptTypes::assignable(arg->type, param->type));
                        if (!arg->isAssignable() || (needStorage && !arg->hasStorage()) || mismatch)
                            error(QStringLiteral("Types of actual and formal var parameters must be identical"), at);
                    }
                    checkAssignable(param->type, *arg, at);
                }
                args.push_back(std::move(arg));
            } while (acceptSymbol(","));
            expectSymbol(close);
        }
        // For F(a: Integer; b: Integer = 2), the call F(1) passes 1 and a constant 2 to a script
        // routine, whose frame needs a value for each parameter. A host function gets just the 1;
        // there only the number of required arguments is checked.
        if (signature && needStorage) {
            for (size_t i = args.size(); i < signature->params.size(); ++i) {
                if (!signature->params[i].hasDefault)
                    error(QStringLiteral("Not enough actual parameters"), name);
                args.push_back(constant(signature->params[i].defaultValue, signature->params[i].type, name));
            }
        } else if (signature && int(args.size()) < signature->requiredCount()) {
            error(QStringLiteral("Not enough actual parameters"), name);
        }
        return args;
    }

    TOxalScriptExprPtr intrinsic(Intrinsic::Kind kind, const TOxalScriptToken &name)
    {
        using K = Intrinsic::Kind;
        auto call = node<Intrinsic>(name);
        call->kind = kind;
        // One argument is the rule, and the cases below list the exceptions: Inc(x) or Inc(x, 5),
        // Copy with one to three, ExceptionMessage with none.
        int minimum = 1, maximum = 1;
        switch (kind) {
        case K::SetLength: case K::Include: case K::Exclude: case K::IntToHex: minimum = maximum = 2; break;
        case K::Inc: case K::Dec: maximum = 2; break;
        case K::Copy: maximum = 3; break;
        case K::ExceptionMessage: minimum = maximum = 0; break;
        default: break;
        }
        // In High(Integer) the argument is a type name, which is not an expression. The three
        // tokens are therefore examined first and skipped together when the middle one names a
        // type; High(x) of a variable goes on below.
        if ((kind == K::High || kind == K::Low) && isSymbol("(") && isSymbol(")", 2)) {
            if (const TOxalScriptType *type = typeNamed(token(1))) {
                m_pos += 3;
                return constant(TOxalScriptValue(bound(type, kind == K::High, name)), OxalScriptTypes::int64(), name);
            }
        }
        if (acceptSymbol("(") && !acceptSymbol(")")) {
            do {
                call->args.push_back(parseValue());
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (int(call->args.size()) < minimum)
            error(QStringLiteral("Not enough actual parameters"), name);
        if (int(call->args.size()) > maximum)
            error(QStringLiteral("Too many actual parameters"), name);
        if (kind == K::ExceptionMessage) {
            call->type = OxalScriptTypes::string();
            return call;
        }
        const TOxalScriptType *argType = call->args[0]->type;
        call->argType = argType;
        // For an integer or enumeration the bound follows from the type alone, so the call is
        // replaced by a constant and its argument is never evaluated.
        if ((kind == K::High || kind == K::Low) && (argType->kind == TypeKind::Integer || argType->kind == TypeKind::Enum))
            return constant(TOxalScriptValue(bound(argType, kind == K::High, name)), OxalScriptTypes::int64(), name);
        // These write their result back into the first argument, so it has to be something that
        // can be assigned to.
        bool modifies = kind == K::SetLength || kind == K::Inc || kind == K::Dec || kind == K::Include || kind == K::Exclude;
        if (modifies && !call->args[0]->isAssignable())
            error(QStringLiteral("Variable required"), name);
        switch (kind) {
        case K::Length: case K::High: case K::Low: case K::Ord:
            call->type = OxalScriptTypes::integer();
            break;
        case K::Chr:
            call->type = OxalScriptTypes::character();
            break;
        case K::Succ: case K::Pred:
            call->type = argType;
            break;
        case K::Assigned: case K::Odd:
            call->type = OxalScriptTypes::boolean();
            break;
        case K::Abs:
            // An integer or a Variant keeps its type, so Abs(-3) is still an integer and can index
            // an array; otherwise the result is a real.
            call->type = argType->kind == TypeKind::Integer || argType->isVariant() ? argType : OxalScriptTypes::real();
            break;
        case K::Copy:
            // Copy works on texts and arrays alike, and for an array it gives an array of the same
            // type.
            call->type = argType->isArray() ? argType : OxalScriptTypes::string();
            break;
        case K::IntToHex:
            checkAssignable(OxalScriptTypes::int64(), *call->args[0], name);
            checkAssignable(OxalScriptTypes::integer(), *call->args[1], name);
            call->type = OxalScriptTypes::string();
            break;
        default:
            call->type = OxalScriptTypes::voidType();
            break;
        }
        if ((kind == K::Inc || kind == K::Dec) && !argType->isOrdinal() && !argType->isVariant())
            error(QStringLiteral("Ordinal type required"), name);
        call->bindArguments();
        return call;
    }

    // Answers null for anything that is not a type, with no error, because the caller is only
    // looking ahead and has another way to read the text.
    const TOxalScriptType *typeNamed(const TOxalScriptToken &name)
    {
        if (name.kind != TK::Identifier)
            return nullptr;
        if (const TOxalScriptType *type = OxalScriptTypes::predeclared(name.upper))
            return type;
        const Symbol *symbol = lookup(name.upper);
        return symbol && symbol->kind == Symbol::Kind::Type ? symbol->type : nullptr;
    }

    // The bounds of an ordinal type: High(Integer), Low(Byte), High(TColor).
    qint64 bound(const TOxalScriptType *type, bool high, const TOxalScriptToken &at)
    {
        // The bounds are computed from the type's width. An unsigned type of 8 bits gives 0 and
        // 255; a signed one of 32 bits gives (1 << 31) - 1 = 2147483647 as the top and -2147483648
        // as the bottom. An enumeration of three names runs from 0 to 2.
        if (type->kind == TypeKind::Enum)
            return high ? type->enumNames.size() - 1 : 0;
        if (type->kind == TypeKind::Boolean)
            return high ? 1 : 0;
        if (type->kind == TypeKind::Char)
            return high ? 0xFFFF : 0;
        if (type->kind != TypeKind::Integer)
            error(QStringLiteral("Ordinal type required"), at);
        if (type->isUnsigned)
            return high ? qint64((quint64(1) << type->bits) - 1) : 0;
        // A width of 64 is handled apart, because the shift would run into the sign bit.
        qint64 top = type->bits >= 64 ? std::numeric_limits<qint64>::max() : (qint64(1) << (type->bits - 1)) - 1;
        return high ? top : -top - 1;
    }

    TOxalScriptExprPtr memberAccess(TOxalScriptExprPtr object, const TOxalScriptToken &name)
    {
        const TOxalScriptType *type = object->type;
        const TOxalScriptMember *member = nullptr;
        // With a known class the member must exist now. For a Variant, or a class type without a
        // class behind it, `member` stays null, and the name is left to be resolved at run time.
        if (type->kind == TypeKind::Class && type->cls) {
            member = type->cls->findMember(name.upper);
            if (!member)
                error(QStringLiteral("Undeclared identifier: '%1'").arg(name.text), name);
        } else if (!type->isVariant() && type->kind != TypeKind::Class) {
            error(QStringLiteral("Record, object or class type required"), name);
        }
        auto access = node<Member>(name);
        access->object = std::move(object);
        access->name = name.upper;
        const TOxalScriptSignature *signature = member ? member->signature.get() : nullptr;
        bool isProperty = member && member->kind == TOxalScriptMember::Kind::Property;
        // Index arguments in square brackets are read here only when the property declares index
        // parameters. Otherwise a following `[` is left to parsePostfix() and indexes the
        // property's value.
        if (isProperty) {
            if (signature && !signature->params.empty())
                access->args = parseArguments(signature, name, false, "[", "]");
        } else if (member) {
            access->args = parseArguments(signature, name, false, "(", ")");
        } else if (isSymbol("(")) {
            access->args = parseArguments(nullptr, name, false, "(", ")");
        }
        // A method without a result is Void and cannot be used as a value. A member found only at
        // run time, or a property without a known type, counts as a Variant.
        access->type = signature && signature->result ? signature->result
                     : (member && !isProperty ? OxalScriptTypes::voidType() : OxalScriptTypes::variant());
        return access;
    }

    // Goes on as long as something follows the expression, with each step wrapping the result so
    // far: A.B[1].C becomes the member C of the element 1 of the member B of A.
    TOxalScriptExprPtr parsePostfix(TOxalScriptExprPtr expr)
    {
        while (true) {
            const TOxalScriptToken &at = token();
            if (acceptSymbol(".")) {
                const TOxalScriptToken &name = expectIdentifier();
                expr = memberAccess(std::move(expr), name);
            } else if (isSymbol("[")) {
                ++m_pos;
                expr = indexAccess(std::move(expr), at);
            } else if (isSymbol("(") && expr->type->kind == TypeKind::Procedural) {
                auto call = node<RoutineValueCall>(at);
                // The signature is fetched before `expr` is moved away. Arguments are held to the
                // strict rules for script routines, because a procedural value refers to one.
                const TOxalScriptSignature *signature = expr->type->signature.get();
                call->target = std::move(expr);
                call->args = parseArguments(signature, at, true, "(", ")");
                call->type = signature && signature->result ? signature->result : OxalScriptTypes::voidType();
                expr = std::move(call);
            } else if (acceptSymbol("^")) {
                // Dereferencing has no effect here: P^.Name is read like P.Name.
                continue;
            } else {
                return expr;
            }
        }
    }

    TOxalScriptExprPtr indexAccess(TOxalScriptExprPtr base, const TOxalScriptToken &at)
    {
        const TOxalScriptType *type = base->type;
        if (type->kind == TypeKind::Class) {
            // Indexing an object means its default property, and all the indexes go into one node,
            // because they are the arguments of a single property access.
            const TOxalScriptMember *property = type->cls ? type->cls->defaultProperty() : nullptr;
            if (type->cls && !property)
                error(QStringLiteral("Class '%1' has no default property").arg(type->cls->name()), at);
            auto index = node<Index>(at);
            index->base = std::move(base);
            do {
                index->indexes.push_back(parseValue());
            } while (acceptSymbol(","));
            expectSymbol("]");
            index->type = property && property->signature && property->signature->result ? property->signature->result
                                                                                           : OxalScriptTypes::variant();
            return index;
        }
        // For arrays and texts, a[i, j] is the same as a[i][j], one node per index. The type is
        // taken anew at each step, so with an array of strings a[1, 2] is the second index applied
        // to a text and gives a Char.
        do {
            const TOxalScriptToken &indexAt = token();
            TOxalScriptExprPtr position = parseValue();
            if (!position->type->isOrdinal() && !position->type->isVariant())
                error(QStringLiteral("Ordinal type required"), indexAt);
            const TOxalScriptType *current = base->type;
            const TOxalScriptType *element = nullptr;
            if (current->isArray())
                element = current->element ? current->element : OxalScriptTypes::variant();
            else if (current->isText())
                element = OxalScriptTypes::character();
            else if (current->isVariant())
                element = OxalScriptTypes::variant();
            else
                error(QStringLiteral("Array type required"), at);
            auto index = node<Index>(at);
            index->base = std::move(base);
            index->indexes.push_back(std::move(position));
            index->type = element;
            // Called after base, index and type are set, as the access is chosen from them.
            index->bindAccess();
            base = std::move(index);
        } while (acceptSymbol(","));
        expectSymbol("]");
        return base;
    }

    // --- operators and their types ------------------------------------------------

    TOxalScriptExprPtr unaryNode(Op op, TOxalScriptExprPtr operand, const TOxalScriptToken &at)
    {
        if (op == Op::Negate && !operand->type->isNumeric() && !operand->type->isVariant())
            error(QStringLiteral("Operator not applicable to this operand type"), at);
        auto made = node<Unary>(at);
        // The height is that of the operand plus one, and it is read before the operand is moved
        // into the node.
        made->height = checkedHeight(operand->height + 1, at);
        made->op = op;
        made->type = operand->type;
        made->operand = std::move(operand);
        return made;
    }

    TOxalScriptExprPtr binaryNode(Op op, TOxalScriptExprPtr left, TOxalScriptExprPtr right,
                                  const TOxalScriptType *type, const TOxalScriptToken &at)
    {
        // Types and heights are read, and makeBinary() looks at both operands, before they are
        // moved into the node. bindOperands() comes last, when the node is complete.
        const bool integerOperands = left->type->kind == TypeKind::Integer && right->type->kind == TypeKind::Integer;
        std::unique_ptr<Binary> made = OxalScriptNodes::makeBinary(op, *left, *right);
        made->line = at.line;
        made->column = at.column;
        made->height = checkedHeight(std::max(left->height, right->height) + 1, at);
        made->integerOperands = integerOperands;
        made->op = op;
        made->left = std::move(left);
        made->right = std::move(right);
        made->type = type;
        made->bindOperands();
        return made;
    }

    // Evaluation recurses once per operator level; a limit keeps generated
    // giant expressions from exhausting the native stack.
    int checkedHeight(int height, const TOxalScriptToken &at)
    {
        // parseExpression() cannot catch this case: a + b + c ... is parsed by a loop without
        // nesting, yet the tree grows one level to the left with each operator.
        if (height > 1000)
            error(QStringLiteral("Expression too complex"), at);
        return height;
    }

    // "[]" beside a set is the empty set of its type, on either side.
    void emptyBracketsAsSet(TOxalScriptExprPtr &left, TOxalScriptExprPtr &right)
    {
        // Both sides are tried, so `s = []` and `[] = s` both work. If neither side is of a set
        // type nothing is replaced, and `[]` remains an empty array.
        for (TOxalScriptExprPtr *brackets : {&left, &right}) {
            const TOxalScriptExprPtr &other = brackets == &left ? right : left;
            auto *array = dynamic_cast<const ArrayLiteral *>(brackets->get());
            if (!array || !array->items.empty() || other->type->kind != TypeKind::Set)
                continue;
            auto set = std::make_unique<SetLiteral>();
            set->line = array->line;
            set->column = array->column;
            set->type = other->type;
            *brackets = std::move(set);
        }
    }

    TOxalScriptExprPtr arithmetic(Op op, TOxalScriptExprPtr left, TOxalScriptExprPtr right, const TOxalScriptToken &at)
    {
        // Comes before the result type is worked out, so that `s + []` is seen as a sum of two
        // sets.
        emptyBracketsAsSet(left, right);
        const TOxalScriptType *type = resultType(op, left->type, right->type);
        if (!type)
            error(QStringLiteral("Incompatible types: '%1' and '%2'").arg(left->type->name, right->type->name), at);
        // `and` and `or` on Booleans or Variants get a node that can skip the right side, as in
        // `(p <> nil) and p.Active`. On two integers they are bitwise and need both sides, and so
        // does `xor` in any case.
        bool logical = (op == Op::And || op == Op::Or)
            && (left->type->kind == TypeKind::Boolean || left->type->isVariant())
            && (right->type->kind == TypeKind::Boolean || right->type->isVariant());
        if (logical) {
            auto made = node<ShortCircuit>(at);
            made->height = checkedHeight(std::max(left->height, right->height) + 1, at);
            made->isAnd = op == Op::And;
            made->left = std::move(left);
            made->right = std::move(right);
            made->type = type;
            return made;
        }
        return binaryNode(op, std::move(left), std::move(right), type, at);
    }

    static const TOxalScriptType *resultType(Op op, const TOxalScriptType *l, const TOxalScriptType *r)
    {
        using namespace OxalScriptTypes;
        bool variant = l->isVariant() || r->isVariant();
        // The result is 64 bits wide as soon as one operand is wider than 32, and a plain Integer
        // otherwise, also for two narrower operands such as bytes.
        auto integerOf = [&] { return l->bits > 32 || r->bits > 32 ? int64() : integer(); };
        switch (op) {
        case Op::Add:
            // Two texts, Char or String, join to a String, so 'a' + 'b' is not a Char. A text and
            // a number fit none of the cases below and are refused, while a text and a Variant
            // give a Variant.
            if (l->isText() && r->isText())
                return string();
            [[fallthrough]];
        case Op::Sub:
        case Op::Mul:
            if (l->kind == TypeKind::Set && r->kind == TypeKind::Set)
                return l;
            if (variant)
                return OxalScriptTypes::variant();
            if (l->kind == TypeKind::Integer && r->kind == TypeKind::Integer)
                return integerOf();
            if (l->isNumeric() && r->isNumeric()) {
                // A date plus or minus a number is again a date, in either order for a sum. Two
                // dates give a real, so that the difference of two dates is a number of days, and
                // so does a number minus a date.
                bool leftDate = l->kind == TypeKind::DateTime, rightDate = r->kind == TypeKind::DateTime;
                if (op == Op::Add && leftDate != rightDate)
                    return dateTime();
                if (op == Op::Sub && leftDate && !rightDate)
                    return dateTime();
                return real();
            }
            return nullptr;
        case Op::Divide:
            // `/` gives a real even for two integers: 4 / 2 is 2.0 and needs a conversion before
            // it can go into an integer variable.
            if (variant || (l->isNumeric() && r->isNumeric()))
                return real();
            return nullptr;
        case Op::IntDiv:
        case Op::Mod:
        case Op::Shl:
        case Op::Shr:
            if (variant)
                return OxalScriptTypes::variant();
            return l->kind == TypeKind::Integer && r->kind == TypeKind::Integer ? integerOf() : nullptr;
        case Op::And:
        case Op::Or:
        case Op::Xor:
            if (variant)
                return OxalScriptTypes::variant();
            if (l->kind == TypeKind::Boolean && r->kind == TypeKind::Boolean)
                return boolean();
            return l->kind == TypeKind::Integer && r->kind == TypeKind::Integer ? integerOf() : nullptr;
        default:
            return nullptr;
        }
    }

    // Values of related kinds may be compared: numbers with dates, Char with String, and objects,
    // nil and routines with each other. With a Variant on either side the decision is left to run
    // time.
    void checkComparable(const TOxalScriptType *l, const TOxalScriptType *r, const TOxalScriptToken &at)
    {
        auto classLike = [](const TOxalScriptType *t) {
            return t->kind == TypeKind::Class || t->kind == TypeKind::Nil || t->kind == TypeKind::Procedural;
        };
        bool ok = l->isVariant() || r->isVariant() || (l->isNumeric() && r->isNumeric()) || (l->isText() && r->isText())
            || (l->kind == TypeKind::Boolean && r->kind == TypeKind::Boolean)
            || (l->kind == TypeKind::Enum && r->kind == TypeKind::Enum)
            || (l->kind == TypeKind::Set && r->kind == TypeKind::Set) || (classLike(l) && classLike(r));
        if (!ok)
            error(QStringLiteral("Incompatible types: '%1' and '%2'").arg(l->name, r->name), at);
    }

    // Follows the one rule set in OxalScriptTypes::assignable(), which parseArguments() uses as
    // well for var parameters.
    void checkAssignable(const TOxalScriptType *target, const TOxalScriptExpr &value, const TOxalScriptToken &at)
    {
        if (!OxalScriptTypes::assignable(target, value.type))
            error(QStringLiteral("Incompatible types: '%1' and '%2'").arg(target->name, value.type->name), at);
    }

    // The value of a constant expression, computed while compiling.
    TOxalScriptValue constantValue(const TOxalScriptExprPtr &expr)
    {
        // Tested before evaluating, because there are no frames while compiling; an expression
        // that reads a local variable or calls a routine has nothing to work on. The error points
        // to the expression and not to the token reached.
        if (!isConstant(*expr))
            errorAt(QStringLiteral("Constant expression expected"), expr->line, expr->column);
        try {
            return expr->eval(m_machine);
        } catch (const TOxalScriptRuntimeError &failure) {
            error(failure.message());
        }
    }

    // Constants already declared arrive here as Const nodes, so `const B = A + 1` works. A kind of
    // node not listed counts as not constant, so a new node type is refused until it is added
    // here.
    static bool isConstant(const TOxalScriptExpr &expr)
    {
        if (dynamic_cast<const Const *>(&expr))
            return true;
        if (auto *unary = dynamic_cast<const Unary *>(&expr))
            return isConstant(*unary->operand);
        if (auto *binary = dynamic_cast<const Binary *>(&expr))
            return isConstant(*binary->left) && isConstant(*binary->right);
        if (auto *logical = dynamic_cast<const ShortCircuit *>(&expr))
            return isConstant(*logical->left) && isConstant(*logical->right);
        if (auto *cast = dynamic_cast<const Cast *>(&expr))
            return isConstant(*cast->operand);
        if (auto *set = dynamic_cast<const SetLiteral *>(&expr)) {
            for (const auto &[from, to] : set->elements.items) {
                if (!isConstant(*from) || (to && !isConstant(*to)))
                    return false;
            }
            return true;
        }
        if (auto *call = dynamic_cast<const Intrinsic *>(&expr)) {
            using K = Intrinsic::Kind;
            // Only intrinsics that depend on their arguments alone are listed; the ones that
            // change a variable or read the current exception cannot be worked out while
            // compiling.
            if (call->kind != K::Ord && call->kind != K::Chr && call->kind != K::Succ && call->kind != K::Pred
                && call->kind != K::Length && call->kind != K::Abs && call->kind != K::Odd)
                return false;
            for (const auto &arg : call->args) {
                if (!isConstant(*arg))
                    return false;
            }
            return true;
        }
        return false;
    }

    // A local variable's initial value, kept from its declaration until the body has been parsed.
    // `at` points into m_tokens and gives the assignment its position.
    struct Initializer
    {
        int level;
        int slot;
        const TOxalScriptType *type;
        TOxalScriptValue value;
        const TOxalScriptToken *at;
    };

    TOxalScript::Declarations &m_declarations;
    TOxalScriptProgram &m_program;
    // Built from m_program, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    TOxalScriptMachine m_machine; // evaluates constant expressions
    std::vector<TOxalScriptToken> m_tokens;
    size_t m_pos = 0;
    QString m_declarationText;
    // The innermost scope is last. Index 0 holds the predeclared and host names, index 1 the
    // script's globals, and routines, `with` and `on E:` add theirs above.
    std::vector<Scope> m_scopes;
    // The routine whose body or declarations are being parsed, null at the top level.
    // allocateSlot() and currentLevel() depend on it.
    TOxalScriptRoutine *m_routine = nullptr;
    std::vector<Initializer> m_initializers;
    QHash<const TOxalScriptClass *, const TOxalScriptType *> m_classTypes;
    // Level and slot of the const parameters in force, for checkWritable().
    QSet<std::pair<int, int>> m_readOnlySlots;
    // Valid only from parseValue() to the first parseFactor(), which clears it.
    const TOxalScriptType *m_expected = nullptr;
    // The routines being compiled, from the outermost to the innermost; isOwnFunction() searches
    // it.
    std::vector<const TOxalScriptRoutine *> m_enclosing;
    int m_loopDepth = 0;
    int m_handlerDepth = 0;
    // Separate counters for expressions, statements and types, each with its own limit against
    // recursion that goes too deep.
    int m_nesting = 0;
    int m_statementDepth = 0;
    int m_typeDepth = 0;
};

} // namespace

namespace OxalScriptCompiler {

// Errors arrive here as CompileError, since run() has turned the machine's runtime errors into it.
// `error` is written only on failure, and `program` may then be partly filled, so the caller must
// not run it after a result of false.
bool compile(TOxalScript &script, TOxalScript::Declarations &declarations, const QString &source,
             TOxalScriptProgram &program, TOxalScriptError &error)
{
    try {
        Compiler compiler(script, declarations, program);
        compiler.run(source);
        return true;
    } catch (const CompileError &failure) {
        error = {failure.message, failure.line, failure.column};
        return false;
    }
}

} // namespace OxalScriptCompiler
