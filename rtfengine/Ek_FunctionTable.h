#pragma once

#include <QtCore/QString>

// The fixed tables of the expression language: operators, built-in
// functions (code -n for the n-th entry) and format functions.
namespace EkFunctionTable {

enum BuiltIn : int {
    fnSum = -1, fnCtn = -2, fnCts = -3, fnVar = -4,
    fnAnd = -5, fnOr = -6, fnLtEq = -7, fnGtEq = -8, fnNotEq = -9,
    fnUMinus = -10, fnUPlus = -11, fnNot = -12,
    fnMult = -13, fnDiv = -14, fnPercent = -15, fnAdd = -16, fnSub = -17, fnGt = -18, fnLt = -19,
    fnIf = -20, fnWhile = -21, fnBracket = -22, fnEq = -23, fnSet = -24, fnTrim = -25,
    fnMid = -26, fnSubstr = -27, fnCopy = -28, fnUpper = -29, fnLower = -30, fnStr = -31,
    fnVal = -32, fnEof = -33, fnBof = -34, fnNext = -35, fnPrior = -36, fnFirst = -37, fnLast = -38,
    fnInt = -39, fnFrac = -40, fnRound = -41, fnNow = -42, fnDate = -43, fnTime = -44,
    fnDateToStr = -45, fnDateTimeToStr = -46, fnTimeToStr = -47,
    fnStrToDate = -48, fnStrToDateTime = -49, fnStrToTime = -50,
    fnYear = -51, fnMonth = -52, fnDay = -53, fnSYear = -54, fnSMonth = -55, fnSDay = -56,
    fnDtos = -57, fnStod = -58, fnFormatFloat = -59, fnPower = -60, fnIntPower = -61,
    fnIif = -62, fnElsIf = -63, fnPos = -64, fnLet = -65,
    fnIifTest = -66, fnIifTrue = -67, fnIifFalse = -68,
};

constexpr int builtInCount = 68;

struct BuiltInEntry {
    const char *name;
    int minArgs;
    int maxArgs;
    int resultKind; // 1 the call yields a value, 0 nothing printable
};

// The entry of code `code` (-1 .. -68).
const BuiltInEntry &builtIn(int code);
// Code of the built-in named `upperName` (already trimmed and upper-cased), 0 when none.
int builtInCode(const QString &upperName);

struct OperatorEntry {
    const char *token;
    const char *function;
    int priority;
    int operands;
};

// The operator of token `token` ("u-" and "u+" for the prefix signs), nullptr when none.
const OperatorEntry *findOperator(const QString &token);
constexpr int openBracketPriority = 0;
constexpr int closeBracketPriority = 1;

enum Format : int {
    NOFORMAT = 0, FEXP = 1, FFIX = 2, FNUM = 3, FCUR = 4, FIMG = 5, FLNK = 6,
    FFIXR = 7, FNUMR = 8, FDTM = 9, FBOOL = 10, FRTF = 11,
};

enum class FloatStyle { None, Exponent, Fixed, Number, Currency };

struct FormatEntry {
    const char *name;
    int minArgs;
    int maxArgs;
    bool acceptsPicture; // every format accepts a value; FIMG a picture too
    FloatStyle floatStyle;
};

constexpr int formatCount = 12;
const FormatEntry &format(int code);
// Code of the format function named `upperName`, -1 when none.
int formatCode(const QString &upperName);

} // namespace EkFunctionTable
