/*
 * Turns the decoded text of a command into records in the report's command buffer. ClassifyCommand
 * picks the kind and takes off the format function; simple operands then become one operand
 * record, while calls and operator expressions become a head, the records of their arguments and
 * an end record. CompileArguments and compileArgument call each other to follow the nesting, so an
 * inner call is written before the call that uses it. Heads carry the block number from
 * setCurrentBlock, which has to be set beforehand.
 */
#include "Ek_CommandCompiler.h"

#include "Ek_BaseReport.h"
#include "Ek_Exceptions.h"
#include "Ek_FunctionTable.h"

using namespace EkFunctionTable;

namespace {

QString formatName(const TEkFieldFormat &format)
{
    return QLatin1String(EkFunctionTable::format(format.fmtnumber).name);
}

} // namespace

EkCommandCompiler::EkCommandCompiler(TEkBaseReport &report, TEkRTFOptions options)
    : m_report(report),
      m_options(options),
      m_expressions(report.UDFList(), report.formatSettings().currencyDecimals)
{
}

int EkCommandCompiler::templatePos() const
{
    return m_report.templatePos();
}

// Block keywords are tried first, on an upper-case copy, and leave text untouched. Those without a
// bracket match as mere prefixes, so ELSE followed by more characters is still ckElse.
int EkCommandCompiler::ClassifyCommand(QString &text, TEkFieldFormat &format) const
{
    const QString upper = text.toUpper();
    const auto closedAfter = [&](const char *keyword, int length) {
        // The bracket is searched from index length on. SCAN() matches with its bracket at index
        // 5, but IF() has it at 3, before the start at 4, and is parsed as a value instead.
        return upper.startsWith(QLatin1String(keyword)) && upper.indexOf(QLatin1Char(')'), length) >= 0;
    };
    if (closedAfter("SCAN(", 5))
        return ckScan;
    if (upper.startsWith(QLatin1String("SCANENTRY")))
        return ckScanEntry;
    if (upper.startsWith(QLatin1String("SCANFOOTER")))
        return ckScanFooter;
    if (upper.startsWith(QLatin1String("ENDSCAN")))
        return ckEndScan;
    if (closedAfter("IF(", 4))
        return ckIf;
    if (upper.startsWith(QLatin1String("ENDIF")))
        return ckEndIf;
    if (upper.startsWith(QLatin1String("ELSE")))
        return ckElse;
    if (closedAfter("ELSIF(", 7))
        return ckElsIf;

    m_expressions.ParseFormatFunction(text, format, m_report.commandBuffer());
    text = text.trimmed();
    QString token, rest;
    int kind = m_expressions.NextOperand(text, token, dotAsColon(), rest);
    // In a+b the first operand is a and the rest is not blank, so the whole is an expression and
    // text keeps all of it instead of the token.
    if (!rest.trimmed().isEmpty() && kind != ckText)
        return ckExpression;
    if (Ek_IsValueKind(kind))
        text = token;
    return kind;
}

TEkRowContent EkCommandCompiler::valueRow(int kind, const QString &text, const QString &formatting, const QString &raw,
                                          const TEkFieldFormat &format) const
{
    TEkRowContent row;
    // The marks are put back around the raw text. A value with neither raw text nor formatting,
    // such as an argument of a call, gets an empty string.
    row.stestf = raw.isEmpty() && formatting.isEmpty() ? QString() : QStringLiteral("\\\\") + raw + QStringLiteral("\\\\");
    row.sout = formatting;
    row.fmt = format;
    row.Field = text;
    if (kind == ckString)
        row.Field = text.mid(1, text.size() - 2);
    // As ckField, cust:Name splits at the first colon into alias CUST and field Name; ckDotField
    // splits at the first dot. A one-letter alias keeps its case.
    if (kind == ckField || kind == ckDotField) {
        const int separator = text.indexOf(kind == ckField ? QLatin1Char(':') : QLatin1Char('.'));
        const QString alias = text.left(separator);
        row.Dalias = alias.size() == 1 ? alias : alias.toUpper();
        row.Field = text.mid(separator + 1).trimmed();
    }
    return row;
}

void EkCommandCompiler::CompileVariable(int kind, const QString &text, const QString &formatting, const QString &raw,
                                        const TEkFieldFormat &format)
{
    m_report.commandBuffer().WriteCmOperand(kind, valueRow(kind, text, formatting, raw, format), templatePos());
}

void EkCommandCompiler::CompileLiteral(int kind, const QString &text, const QString &formatting, const QString &raw,
                                       const TEkFieldFormat &format)
{
    CompileVariable(kind, text, formatting, raw, format);
}

void EkCommandCompiler::CompileField(int kind, const QString &text, const QString &formatting, const QString &raw,
                                     const TEkFieldFormat &format)
{
    CompileVariable(kind, text, formatting, raw, format);
}

// Both checks come before the first record, so the buffer gains nothing when the function is
// unknown (false) or the format doesn't accept its result (exception).
bool EkCommandCompiler::CompileCall(const QString &callText, const QString &expressionText, const QString &formatting,
                                    const TEkFieldFormat &format)
{
    QStringList arguments;
    int index = 0;
    if (!m_expressions.ParseFunctionCall(callText, arguments, index))
        return false;
    if (!m_expressions.FormatAcceptsResult(index, format))
        throw EIllegalFunctionUse(QStringLiteral("Format function %1 doesn't conform to it's expression: %2")
                                      .arg(formatName(format), callText));
    writeExpression(expressionText, index, formatting, format, true, false, arguments);
    return true;
}

bool EkCommandCompiler::CompileExpressionCommand(const QString &text, const QString &formatting, const TEkFieldFormat &format)
{
    // The operators are first rewritten as one function call, which is then parsed like any other;
    // the record's Field keeps the expression as it was passed in.
    return CompileCall(m_expressions.CompileExpression(text, dotAsColon()), text, formatting, format);
}

// An unknown function throws here instead of returning false, and the head goes out with print off
// and without formatting.
void EkCommandCompiler::compileCondition(const QString &callText, bool condition)
{
    QStringList arguments;
    int index = 0;
    if (!m_expressions.ParseFunctionCall(callText, arguments, index))
        throw EIllegalFunctionUse(QStringLiteral("Function not found: ") + callText);
    writeExpression(callText, index, QString(), TEkFieldFormat{0, 0, 0}, false, condition, arguments);
}

void EkCommandCompiler::writeExpression(const QString &expressionText, int index, const QString &formatting,
                                        const TEkFieldFormat &format, bool print, bool condition, const QStringList &arguments)
{
    EkExpressionHead head;
    head.row.Field = expressionText;
    head.row.sout = formatting;
    head.row.NField = index;
    head.row.fmt = format;
    head.row.ftype = rcdata;
    head.row.DefinedType = rcdata;
    head.row.Defined = true;
    head.print = print;
    head.condition = condition;
    // The record stores the block in 16 bits, so block numbers have to fit a qint16.
    head.block = qint16(m_currentBlock);
    EkCommandBuffer &buffer = m_report.commandBuffer();
    buffer.WriteCmExpression(head, templatePos());
    CompileArguments(index, arguments, 0, 0, 0);
    buffer.WriteCmExpressionEnd(templatePos());
}

void EkCommandCompiler::CompileArguments(int index, const QStringList &arguments, int iifNumber, int parent, int position)
{
    // An IIF draws its number before its arguments are compiled, so an outer IIF asks ahead of
    // those nested in it. For other functions the number handed down to the arguments is 0.
    const int ownIif = index == fnIif ? m_report.nextIifNumber() : 0;
    EkCommandBuffer &buffer = m_report.commandBuffer();
    for (int i = 0; i < arguments.size(); ++i) {
        compileArgument(arguments.at(i), ownIif, index, i);
        // IIF(a, b, c) comes out as a, fnIifTest, b, fnIifTest - 1, c, fnIifTest - 2 and then the
        // IIF call with argCount 3. The shared ownIif ties the three marker calls to each other.
        if (index == fnIif && i < 3)
            buffer.WriteCmCall(EkCallRecord{fnIifTest - i, 1, fnIif, i, ownIif}, templatePos());
    }
    // The call follows its arguments and carries the number of the IIF it is a direct argument of,
    // not its own.
    buffer.WriteCmCall(EkCallRecord{index, qint32(arguments.size()), parent, position, iifNumber}, templatePos());
}

void EkCommandCompiler::compileArgument(const QString &argument, int iifNumber, int parent, int position)
{
    QString text = argument.trimmed();
    TEkFieldFormat format{0, 0, 0};
    const int kind = ClassifyCommand(text, format);
    if (format.fmtnumber != NOFORMAT)
        throw EIllegalFunctionUse(QStringLiteral("Illegal function use: expression %1 has format function %2, which is not allowed within another expression")
                                      .arg(argument, formatName(format)));
    // Operands end the recursion with a single record; functions and expressions go back to
    // CompileArguments with the same parent, position and IIF number.
    if (Ek_IsValueKind(kind) && kind != ckFunction) {
        m_report.commandBuffer().WriteCmOperand(kind, valueRow(kind, text, QString(), QString(), TEkFieldFormat{0, 0, 0}), templatePos());
        return;
    }
    QString callText = text;
    if (kind == ckExpression)
        callText = m_expressions.CompileExpression(text, dotAsColon());
    else if (kind != ckFunction)
        throw EIllegalFunctionUse(QStringLiteral("Cannot use %1 as argument for another expression")
                                      .arg(argument.trimmed().isEmpty() ? QStringLiteral("empty string") : argument));
    QStringList arguments;
    int index = 0;
    if (!m_expressions.ParseFunctionCall(callText, arguments, index))
        throw EIllegalFunctionUse(QStringLiteral("Function not found: ") + callText);
    CompileArguments(index, arguments, iifNumber, parent, position);
}
