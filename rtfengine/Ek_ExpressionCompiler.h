#pragma once

#include "Ek_Types.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class EkCommandBuffer;
class TEkUDFList;

// Operand kinds returned by NextOperand besides the value kinds.
constexpr int operandStartsWithPrefix = -13;
constexpr int operandNone = -5;

// Reads the expression language up to nested call texts: operands and
// operators, infix to calls of the operator functions, call texts split into
// their arguments, function lookup and the format functions.
class EkExpressionCompiler {
public:
    EkExpressionCompiler(const TEkUDFList *udfList, int currencyDecimals)
        : m_udfList(udfList), m_currencyDecimals(currencyDecimals) {}

    int NextOperand(const QString &text, QString &token, bool dotAsColon, QString &rest) const;
    static bool NextOperator(const QString &text, QString &token, bool unary, QString &rest);
    // The expression as nested call text: a+b*c becomes SYS_ADD(SYS_MULT(c,b),a).
    QString CompileExpression(const QString &expr, bool dotAsColon) const;

    static bool SplitArguments(const QString &text, QStringList &list);
    bool ParseFunctionCall(const QString &text, QStringList &list, int &index) const;
    bool FindFunctionIndex(const QString &name, int &index) const;
    int FunctionArgMin(int index) const;
    int FunctionArgMax(int index) const;
    int FunctionResultType(int index) const;
    QString FunctionName(int index) const;

    // Strips one format function from a value command; FDTM keeps its format
    // text in the buffer's string table.
    void ParseFormatFunction(QString &text, TEkFieldFormat &format, EkCommandBuffer &buffer) const;
    bool FormatAcceptsResult(int index, const TEkFieldFormat &format) const;

private:
    const TEkUDFList *m_udfList;
    int m_currencyDecimals;
};
