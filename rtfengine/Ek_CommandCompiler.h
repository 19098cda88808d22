#pragma once

#include "Ek_ExpressionCompiler.h"
#include "Ek_Types.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TEkBaseReport;

// Writes the compiled records of value commands and expressions: one record
// per operand, the arguments of every call before the call itself.
class EkCommandCompiler {
public:
    EkCommandCompiler(TEkBaseReport &report, TEkRTFOptions options);

    // The kind of a decoded command; for value commands `text` becomes the
    // operand (or expression) without its format function, kept in `format`.
    int ClassifyCommand(QString &text, TEkFieldFormat &format) const;

    void CompileVariable(int kind, const QString &text, const QString &formatting, const QString &raw, const TEkFieldFormat &format);
    void CompileLiteral(int kind, const QString &text, const QString &formatting, const QString &raw, const TEkFieldFormat &format);
    void CompileField(int kind, const QString &text, const QString &formatting, const QString &raw, const TEkFieldFormat &format);
    // False when the call names no known function (the caller keeps the text).
    bool CompileCall(const QString &callText, const QString &expressionText, const QString &formatting, const TEkFieldFormat &format);
    bool CompileExpressionCommand(const QString &text, const QString &formatting, const TEkFieldFormat &format);
    // An expression compiled for its value alone (conditions and clauses).
    void compileCondition(const QString &callText, bool condition);
    void CompileArguments(int index, const QStringList &arguments, int iifNumber, int parent, int position);

    const EkExpressionCompiler &expressions() const { return m_expressions; }
    bool dotAsColon() const { return m_options & eoDotAsColon; }
    void setCurrentBlock(int block) { m_currentBlock = block; }

private:
    TEkRowContent valueRow(int kind, const QString &text, const QString &formatting, const QString &raw, const TEkFieldFormat &format) const;
    void writeExpression(const QString &expressionText, int index, const QString &formatting, const TEkFieldFormat &format,
                         bool print, bool condition, const QStringList &arguments);
    void compileArgument(const QString &argument, int iifNumber, int parent, int position);
    int templatePos() const;

    TEkBaseReport &m_report;
    TEkRTFOptions m_options;
    EkExpressionCompiler m_expressions;
    int m_currentBlock = 0;
};
