/*
 * Holds the constant tables of built-in functions, operators and format functions and finds their
 * rows by name or by code. A row's position is its key: row i of the built-ins has code -(i + 1),
 * row i of the formats has code i, so the rows must stay in the order of the enums. An operator
 * row refers to its built-in by name, which builtInCode turns into a code: "&&" names SYS_AND,
 * code -5.
 */
#include "Ek_FunctionTable.h"

#include <QtCore/QHash>

namespace EkFunctionTable {

namespace {

// The columns are name, least and greatest number of arguments, and result kind. A row put in the
// middle would shift the codes of the rows after it, so a new one goes at the end, together with
// its enum value and builtInCount.
const BuiltInEntry builtIns[builtInCount] = {
    {"SUM", 2, 3, 0}, {"CTN", 2, 3, 0}, {"CTS", 2, 3, 0}, {"VAR", 1, 10000, 0},
    {"SYS_AND", 2, 2, 1}, {"SYS_OR", 2, 2, 1}, {"SYS_LTEQ", 2, 2, 1}, {"SYS_GTEQ", 2, 2, 1}, {"SYS_NOTEQ", 2, 2, 1},
    {"SYS_UMINUS", 1, 1, 1}, {"SYS_UPLUS", 1, 1, 1}, {"SYS_NOT", 1, 1, 1},
    {"SYS_MULT", 2, 2, 1}, {"SYS_DIV", 2, 2, 1}, {"SYS_PERCENT", 2, 2, 1}, {"SYS_ADD", 2, 2, 1},
    {"SYS_SUB", 2, 2, 1}, {"SYS_GT", 2, 2, 1}, {"SYS_LT", 2, 2, 1},
    {"IF", 1, 1, 1}, {"WHILE", 1, 1, 1}, {"", 1, 1, 1}, {"SYS_EQ", 2, 2, 1}, {"SET", 2, 2, 0},
    {"TRIM", 1, 1, 1}, {"MID", 2, 3, 1}, {"SUBSTR", 2, 3, 1}, {"COPY", 2, 3, 1},
    {"UPPER", 1, 1, 1}, {"LOWER", 1, 1, 1}, {"STR", 1, 3, 1},
    {"VAL", 1, 1, 1}, {"EOF", 1, 1, 1}, {"BOF", 1, 1, 1},
    {"NEXT", 1, 1, 0}, {"PRIOR", 1, 1, 0}, {"FIRST", 1, 1, 0}, {"LAST", 1, 1, 0},
    {"INT", 1, 1, 1}, {"FRAC", 1, 1, 1}, {"ROUND", 1, 2, 1},
    {"NOW", 0, 0, 1}, {"DATE", 0, 0, 1}, {"TIME", 0, 0, 1},
    {"DATETOSTR", 1, 1, 1}, {"DATETIMETOSTR", 1, 1, 1}, {"TIMETOSTR", 1, 1, 1},
    {"STRTODATE", 1, 1, 1}, {"STRTODATETIME", 1, 1, 1}, {"STRTOTIME", 1, 1, 1},
    {"YEAR", 1, 1, 1}, {"MONTH", 1, 1, 1}, {"DAY", 1, 1, 1},
    {"SYEAR", 1, 1, 1}, {"SMONTH", 1, 1, 1}, {"SDAY", 1, 1, 1}, {"DTOS", 1, 1, 1},
    {"STOD", 1, 1, 1}, {"FORMATFLOAT", 2, 2, 1}, {"POWER", 2, 2, 1}, {"INTPOWER", 2, 2, 1},
    {"IIF", 3, 3, 1}, {"ELSIF", 1, 1, 1}, {"POS", 2, 2, 1}, {"SYS_LET", 2, 2, 0},
    {"SYS_IIF_TEST", 1, 1, 1}, {"SYS_IIF_TRUE", 1, 1, 1}, {"SYS_IIF_FALSE", 1, 1, 1},
};

// Two spellings may share a function, as "=>" and ">=" do. "&&" and "||" have the same priority,
// unlike in C++. The bracket rows name no function and take no operands.
const OperatorEntry operators[] = {
    {"&&", "SYS_AND", 3, 2}, {"||", "SYS_OR", 3, 2}, {"<=", "SYS_LTEQ", 5, 2},
    {"=>", "SYS_GTEQ", 5, 2}, {">=", "SYS_GTEQ", 5, 2}, {"<>", "SYS_NOTEQ", 4, 2},
    {"!=", "SYS_NOTEQ", 4, 2}, {"u-", "SYS_UMINUS", 8, 1}, {"u+", "SYS_UPLUS", 8, 1},
    {"!", "SYS_NOT", 8, 1}, {"*", "SYS_MULT", 7, 2}, {"/", "SYS_DIV", 7, 2},
    {"%", "SYS_PERCENT", 7, 2}, {"+", "SYS_ADD", 6, 2}, {"-", "SYS_SUB", 6, 2},
    {">", "SYS_GT", 5, 2}, {"<", "SYS_LT", 5, 2}, {"=", "SYS_EQ", 4, 2},
    {":=", "SYS_LET", 2, 2},
    {"(", "", openBracketPriority, 0}, {")", "", closeBracketPriority, 0},
};

// Rows follow the Format enum, because format() uses the code directly as an index.
const FormatEntry formats[formatCount] = {
    {"NOFORMAT", 1, 1, false, FloatStyle::None},
    {"FEXP", 1, 2, false, FloatStyle::Exponent},
    {"FFIX", 1, 2, false, FloatStyle::Fixed},
    {"FNUM", 1, 2, false, FloatStyle::Number},
    {"FCUR", 1, 2, false, FloatStyle::Currency},
    {"FIMG", 1, 2, true, FloatStyle::None},
    {"FLNK", 1, 1, false, FloatStyle::None},
    {"FFIXR", 1, 2, false, FloatStyle::Fixed},
    {"FNUMR", 1, 2, false, FloatStyle::Number},
    {"FDTM", 2, 2, false, FloatStyle::None},
    {"FBOOL", 1, 1, false, FloatStyle::None},
    {"FRTF", 1, 1, false, FloatStyle::None},
};

// N is deduced from the array, so the index covers the whole table. If a name occurred twice, the
// first row would keep it.
template <typename Entry, int N>
QHash<QString, int> indexByName(const Entry (&entries)[N], int (*codeOf)(int))
{
    QHash<QString, int> index;
    for (int i = 0; i < N; ++i) {
        const QString name = QString::fromLatin1(entries[i].name);
        if (!index.contains(name))
            index.insert(name, codeOf(i));
    }
    return index;
}

} // namespace

const BuiltInEntry &builtIn(int code)
{
    // Code -1 gives index 0 and -68 gives 67. The range is not checked, so the 0 that builtInCode
    // returns for an unknown name must be sorted out by the caller.
    return builtIns[-code - 1];
}

int builtInCode(const QString &upperName)
{
    // Built on the first call and kept. Zero can mean "not found" because the codes of built-ins
    // are negative.
    static const QHash<QString, int> index = indexByName(builtIns, [](int i) { return -(i + 1); });
    return index.value(upperName, 0);
}

const OperatorEntry *findOperator(const QString &token)
{
    // The pointer leads into the constant table, so the caller must not free it.
    for (const OperatorEntry &entry : operators)
        if (token == QLatin1String(entry.token))
            return &entry;
    return nullptr;
}

const FormatEntry &format(int code)
{
    return formats[code];
}

int formatCode(const QString &upperName)
{
    // Here -1 means "not found", as 0 is the code of NOFORMAT.
    static const QHash<QString, int> index = indexByName(formats, [](int i) { return i; });
    return index.value(upperName, -1);
}

} // namespace EkFunctionTable
