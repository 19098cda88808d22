/*
 * Turns a template into a flat sequence of records in the report's command buffer and checks the
 * nesting of SCAN and IF on the way. The scanner finds and decodes each command, the command
 * compiler classifies it, and compileCommand passes it to a block handler or to compileValue. The
 * block handlers share m_scans, whose innermost open block decides which block commands may come
 * next. An opening record is written with the next free block number and the block is entered
 * straight after, so the two must stay together. Structural errors leave as exceptions and end the
 * compile.
 */
#include "Ek_TemplateCompiler.h"

#include "Ek_BaseRTFReport.h"
#include "Ek_Exceptions.h"
#include "Ek_FunctionTable.h"
#include "Ek_Scans.h"

using namespace EkFunctionTable;

namespace {

// Which block commands the innermost open block allows, by block kind.
enum Allowed { AllowEntry = 1, AllowFooter = 2, AllowEndScan = 4, AllowElse = 8, AllowEndIf = 16, AllowElsIf = 32 };

// The default branch serves ELSIF blocks, which take the same commands as IF. ELSE accepts nothing
// but ENDIF, which rules out a second ELSE or a late ELSIF. Only the innermost block is asked, so
// an ENDSCAN inside an open IF is refused even when a SCAN encloses that IF.
int allowedIn(int kind)
{
    switch (kind) {
    case TEkScanInfo::Scan: return AllowEntry | AllowFooter | AllowEndScan;
    case TEkScanInfo::IfBlock: return AllowElse | AllowEndIf | AllowElsIf;
    case TEkScanInfo::ElseBlock: return AllowEndIf;
    default: return AllowElse | AllowEndIf | AllowElsIf;
    }
}

} // namespace

EkTemplateCompiler::EkTemplateCompiler(TEkBaseRTFReport &report, TEkScans &scans)
    : m_report(report), m_scans(scans), m_scanner(report), m_compiler(report, report.Options())
{
}

int EkTemplateCompiler::position() const
{
    return m_report.commandBuffer().position();
}

int EkTemplateCompiler::templatePos() const
{
    return m_report.templatePos();
}

void EkTemplateCompiler::compile()
{
    EkCommandBuffer &buffer = m_report.commandBuffer();
    buffer.create();
    // Template positions count from 1, which is why readers of the template bytes subtract one.
    buffer.WriteCmBegin(1);
    m_report.FUnicodeSkipCount = 1;
    m_report.FUcStack.clear();
    while (!m_report.TemplateEof()) {
        const QString raw = m_scanner.FindNextCommand();
        // An empty result ends the loop only at the end of the template. An empty command before
        // that still goes through compileCommand.
        if (raw.isEmpty() && m_report.TemplateEof())
            break;
        compileCommand(raw);
    }
    buffer.WriteCmEnd(templatePos());
    // A block still open here was never closed. The innermost one picks the message: a SCAN lacks
    // its endscan, and any other kind lacks its endif.
    if (TEkScanInfo *open = m_scans.CurrentTopScanInfo()) {
        if (open->EkLngId == TEkScanInfo::Scan)
            throw EIllegalScanUse(QStringLiteral("Nesting error - endscan expected, but end of document found"));
        throw EIllegalIFUse(QStringLiteral("Endif expected, but end of document found"));
    }
    // The walker keeps its own table state in this same flag, so it has to start from false again.
    m_report.FInTable = false;
}

void EkTemplateCompiler::compileCommand(const QString &raw)
{
    QString command, formatting;
    m_scanner.DecodeCommandText(raw, command, formatting);
    // Classification works on a copy. Block commands go on with the untouched command, while
    // compileValue receives the text as the classifier left it.
    QString text = command;
    TEkFieldFormat format{0, 0, 0};
    const int kind = m_compiler.ClassifyCommand(text, format);
    // Expressions carry a block number that the walker makes current before it evaluates them.
    // Setting it before the dispatch ties an IF or WHILE condition to the enclosing block, because
    // its own block is not entered yet.
    m_compiler.setCurrentBlock(m_scans.CurrentScanNum());
    switch (kind) {
    case ckScan: case ckScanEntry: case ckScanFooter: case ckEndScan:
        CompileScanCommand(kind, command, formatting);
        return;
    case ckIf: CompileIf(command, formatting); return;
    case ckElsIf: CompileElsIf(command, formatting); return;
    case ckElse: CompileElse(command, formatting); return;
    case ckEndIf: CompileEndIf(command, formatting); return;
    default:
        compileValue(kind, text, formatting, raw, format);
    }
}

// Picks the compiler by kind. The range test relies on the literal kinds lying next to each other
// from ckNumber to ckDate, so a new kind placed between them would be compiled as a literal. Only
// calls and expressions can report failure here. A variable or field that does not exist is dealt
// with when the walker reaches its record.
void EkTemplateCompiler::compileValue(int kind, const QString &text, const QString &formatting, const QString &raw,
                                      const TEkFieldFormat &format)
{
    EkCommandBuffer &buffer = m_report.commandBuffer();
    bool compiled = true;
    if (kind == ckVariable)
        m_compiler.CompileVariable(kind, text, formatting, raw, format);
    else if (kind >= ckNumber && kind <= ckDate)
        m_compiler.CompileLiteral(kind, text, formatting, raw, format);
    else if (kind == ckField || kind == ckDotField)
        m_compiler.CompileField(kind, text, formatting, raw, format);
    else if (kind == ckFunction)
        compiled = m_compiler.CompileCall(text, text, formatting, format);
    else if (kind == ckExpression)
        compiled = m_compiler.CompileExpressionCommand(text, formatting, format);
    else
        compiled = false;
    if (compiled)
        return;
    // An unknown function loses the command but keeps its formatting under
    // eoClearMissedFields; anything else stays in the document as typed.
    if ((kind == ckFunction || kind == ckExpression) && m_report.hasOption(eoClearMissedFields))
        buffer.WriteCmFormattingOnly(formatting, templatePos());
    else
        buffer.WriteCmText(templatePos());
}

// For ckIf records the walker skips the block when the current condition result equals
// skipWhenTrue. IF and ELSIF therefore pass false and run on a true result, while ELSE passes true
// and runs on a false one.
void EkTemplateCompiler::writeBlock(int kind, const QString &formatting, const QString &paragraph, int block, bool skipWhenTrue)
{
    m_report.commandBuffer().writeBlock(kind, EkBlockRecord{formatting, paragraph, qint16(block), skipWhenTrue}, templatePos());
}

// Returns the only item of a command, or an empty string when there is none, and throws when a
// comma list was given. IF and ELSIF reject the empty string through their test for a closing
// bracket. ELSE and ENDIF drop the result and use the call just for the check.
QString EkTemplateCompiler::singleItem(const QString &command, const QString &message)
{
    QStringList items;
    EkExpressionCompiler::SplitArguments(command, items);
    if (items.size() > 1)
        throw EIllegalIFUse(message + command);
    return items.isEmpty() ? QString() : items.first();
}

// Separates two errors: no block is open at all, or the innermost one does not allow this command.
// The allowed bits also choose the exception type, so IF commands raise EIllegalIFUse and scan
// commands EIllegalScanUse.
void EkTemplateCompiler::requireOpen(const QString &command, const QString &mustBeAfter, const QString &notExpected, int allowed)
{
    const TEkScanInfo *open = m_scans.CurrentTopScanInfo();
    const bool ifCommand = allowed & (AllowElse | AllowEndIf | AllowElsIf);
    if (!open) {
        if (ifCommand)
            throw EIllegalIFUse(mustBeAfter + command);
        throw EIllegalScanUse(mustBeAfter + command);
    }
    if (!(allowedIn(open->EkLngId) & allowed)) {
        if (ifCommand)
            throw EIllegalIFUse(notExpected + command);
        throw EIllegalScanUse(notExpected + command);
    }
}

// Keeps the first keyword position only. Later blocks leave the field alone until something sets
// it back to -1.
void EkTemplateCompiler::takeBoundary()
{
    if (m_report.FLastBoundaryPnt == -1)
        m_report.FLastBoundaryPnt = m_report.FKwdPnt;
}

void EkTemplateCompiler::CompileIf(const QString &command, const QString &formatting)
{
    const QString item = singleItem(command, QStringLiteral("Illegal using of \"if\" command: "));
    if (!item.endsWith(QLatin1Char(')')))
        throw EIllegalIFUse(QStringLiteral("Illegal using of \"if\" keyword: ") + item);
    // The condition goes into the buffer ahead of the ckIf record, since the walker must have its
    // result before it decides whether to enter the block.
    m_compiler.compileCondition(item.trimmed(), true);
    const int p = position();
    const QString paragraph = m_scanner.ReadCommandParagraph();
    // The block does not exist yet, so its number is the present count plus one. With two blocks
    // compiled so far this IF becomes block 3, and EnterScan must follow before another block is
    // entered.
    writeBlock(ckIf, formatting, paragraph, m_scans.ScCount() + 1, false);
    m_scans.EnterScan(p, templatePos(), nullptr, false, false, true, item, TEkScanInfo::IfBlock);
    // Each IF gets its own counter, so an ELSIF in a nested IF does not add to the outer chain.
    m_elsIfCounts.append(0);
    takeBoundary();
}

// ELSE is built as the end of the open branch followed by a new block with the test reversed. No
// condition is compiled for it: the ckEndIf record makes the walker restore the result the first
// branch was decided on, and the new ckIf record reads that same result.
void EkTemplateCompiler::CompileElse(const QString &command, const QString &formatting)
{
    singleItem(command, QStringLiteral("Illegal using of \"Else\" command: "));
    requireOpen(command, QStringLiteral("Error: \"else\" must be after \"if\": "), QStringLiteral("Error: \"else\" is not expected: "),
                AllowElse);
    const QString paragraph = m_scanner.ReadCommandParagraph();
    writeBlock(ckEndIf, formatting, paragraph, m_scans.CurrentScanNum());
    m_scans.ExitScan();
    const int p = position();
    writeBlock(ckIf, QString(), QString(), m_scans.ScCount() + 1, true);
    m_scans.EnterScan(p, templatePos(), nullptr, false, false, true, QString(), TEkScanInfo::ElseBlock);
}

// An ELSIF becomes an ELSE block with a further IF nested in it. For if(a), elsif(b), else, endif
// the blocks are 1 for a, 2 for its ELSE, 3 for b inside 2, and 4 for the final ELSE, also inside
// 2. When a is true block 2 is skipped whole, so b is not evaluated.
void EkTemplateCompiler::CompileElsIf(const QString &command, const QString &formatting)
{
    const QString item = singleItem(command, QStringLiteral("Illegal using of \"elsif\" command: "));
    if (!item.endsWith(QLatin1Char(')')))
        throw EIllegalIFUse(QStringLiteral("Illegal using of \"elsif\" keyword: ") + item);
    requireOpen(command, QStringLiteral("Error: \"elseif\" must be after \"if\": "),
                QStringLiteral("Error: \"elseif\" is not expected: "), AllowElsIf);
    writeBlock(ckEndIf, QString(), QString(), m_scans.CurrentScanNum());
    m_scans.ExitScan();
    int p = position();
    writeBlock(ckIf, formatting, QString(), m_scans.ScCount() + 1, true);
    m_scans.EnterScan(p, templatePos(), nullptr, false, false, true, QString(), TEkScanInfo::ElseBlock);
    // The condition lies inside the ELSE block just entered, so it must carry that block's number
    // and not the one set when the command was dispatched.
    m_compiler.setCurrentBlock(m_scans.CurrentScanNum());
    m_compiler.compileCondition(item.trimmed(), true);
    p = position();
    const QString paragraph = m_scanner.ReadCommandParagraph();
    writeBlock(ckIf, formatting, paragraph, m_scans.ScCount() + 1, false);
    m_scans.EnterScan(p, templatePos(), nullptr, false, false, true, item, TEkScanInfo::ElsIfBlock);
    // Counts the extra ELSE level, which has no ENDIF of its own in the template and is closed by
    // CompileEndIf.
    if (!m_elsIfCounts.isEmpty())
        ++m_elsIfCounts.last();
    takeBoundary();
}

void EkTemplateCompiler::CompileEndIf(const QString &command, const QString &formatting)
{
    singleItem(command, QStringLiteral("Illegal using of \"endif\" command: "));
    requireOpen(command, QStringLiteral("Error: \"endif\" must be after \"if\": "), QStringLiteral("Error: \"endif\" is not expected: "),
                AllowEndIf);
    // One ENDIF closes the last branch and every ELSE level the chain opened. With two ELSIFs the
    // loop writes two bare ckEndIf records and the code after it writes the third. Only that last
    // record carries the formatting and paragraph of the command, so they are output once.
    const int elsIfs = m_elsIfCounts.isEmpty() ? 0 : m_elsIfCounts.takeLast();
    for (int i = 0; i < elsIfs; ++i) {
        writeBlock(ckEndIf, QString(), QString(), m_scans.CurrentScanNum());
        m_scans.ExitScan();
    }
    const QString paragraph = m_scanner.ReadCommandParagraph();
    writeBlock(ckEndIf, formatting, paragraph, m_scans.CurrentScanNum());
    m_scans.ExitScan();
}

// Handles the four scan commands, with ENDSCAN as the case left at the end. The first item is the
// keyword itself and is dropped; what remains are clauses such as sums. Their place in the buffer
// decides when they run: after the record for SCAN and SCANENTRY, before the move to the next
// record for SCANFOOTER and ENDSCAN.
void EkTemplateCompiler::CompileScanCommand(int kind, const QString &command, const QString &formatting)
{
    QStringList clauses;
    EkExpressionCompiler::SplitArguments(command, clauses);
    if (!clauses.isEmpty())
        clauses.removeFirst();
    EkCommandBuffer &buffer = m_report.commandBuffer();
    if (kind == ckScan) {
        // compileScan takes page, noeof and while out of the list, so compileClauses sees only
        // function calls.
        compileScan(command, formatting, clauses);
        compileClauses(command, clauses);
        return;
    }
    if (kind == ckScanEntry) {
        TEkScanInfo *open = m_scans.CurrentTopScanInfo();
        if (!open)
            throw EIllegalScanUse(QStringLiteral("Error: Scanentry must be after scan: ") + command);
        if (open->IsEntry)
            throw EIllegalScanUse(QStringLiteral("Error: Scanentry already exists for scan block: ") + command);
        if (open->IsFooter)
            throw EIllegalScanUse(QStringLiteral("Error: Scanentry not allowed after scanfooter: ") + command);
        if (!(allowedIn(open->EkLngId) & AllowEntry))
            throw EIllegalScanUse(QStringLiteral("Error: Scanentry is not expected: ") + command);
        const QString paragraph = m_scanner.ReadCommandParagraph();
        // The position must be that of the record's header, because the walker seeks to the entry
        // and reads a header and a block record there on each repeat.
        const int p = position();
        writeBlock(ckScanEntry, formatting, paragraph, m_scans.CurrentScanNum());
        m_scans.SetScanEntry(p, templatePos());
        compileClauses(command, clauses);
        return;
    }
    if (kind == ckScanFooter) {
        TEkScanInfo *open = m_scans.CurrentTopScanInfo();
        if (!open)
            throw EIllegalScanUse(QStringLiteral("Error: Scanfooter must be after Scan: ") + command);
        if (open->IsFooter)
            throw EIllegalScanUse(QStringLiteral("Error: Scanfooter already exists for scan block: ") + command);
        if (!(allowedIn(open->EkLngId) & AllowFooter))
            throw EIllegalScanUse(QStringLiteral("Error: Scanfooter is not expected: ") + command);
        // The order is fixed: the clauses see the current record, then the dataset moves on, then
        // the WHILE condition is tested against the new record, and the footer record decides
        // whether to loop.
        compileClauses(command, clauses);
        buffer.WriteCmScanNext(qint16(m_scans.CurrentScanNum()), templatePos());
        compileWhileAgain();
        const QString paragraph = m_scanner.ReadCommandParagraph();
        const int p = position();
        writeBlock(ckScanFooter, formatting, paragraph, m_scans.CurrentScanNum());
        m_scans.SetScanFooter(p, templatePos());
        return;
    }
    TEkScanInfo *open = m_scans.CurrentTopScanInfo();
    if (!open)
        throw EIllegalScanUse(QStringLiteral("Error: Endscan must be after scan: ") + command);
    if (!(allowedIn(open->EkLngId) & AllowEndScan))
        throw EIllegalScanUse(QStringLiteral("Error: Endscan is not expected: ") + command);
    compileClauses(command, clauses);
    // With a footer the move and the repeated WHILE test already stand before it. Writing them
    // again would advance the dataset once more after the loop has ended.
    if (!open->IsFooter) {
        buffer.WriteCmScanNext(qint16(m_scans.CurrentScanNum()), templatePos());
        compileWhileAgain();
    }
    const QString paragraph = m_scanner.ReadCommandParagraph();
    writeBlock(ckEndScan, formatting, paragraph, m_scans.CurrentScanNum());
    m_scans.ExitScan();
}

void EkTemplateCompiler::compileScan(const QString &command, const QString &formatting, QStringList &clauses)
{
    QStringList items;
    EkExpressionCompiler::SplitArguments(command, items);
    const QString first = items.isEmpty() ? command : items.first();
    if (!first.endsWith(QLatin1Char(')')))
        throw EIllegalScanUse(QStringLiteral("Illegal using of \"scan\" keyword: ") + first);
    const int open = int(first.indexOf(QLatin1Char('(')));
    // Takes the text between the first opening bracket and the closing one at the end. For
    // scan(orders) the bracket is at 4 and the size is 12, so six characters are taken from index
    // 5. The name may be empty if a WHILE clause drives the loop.
    const QString alias = first.mid(open + 1, first.size() - open - 2).trimmed();
    EkDataSet *dataSet = nullptr;
    if (!alias.isEmpty()) {
        dataSet = m_report.dataSetByName(alias.toUpper());
        if (!dataSet)
            throw EIllegalScanUse(QStringLiteral("Scan Alias not found: ") + alias);
    }
    bool page = false, noEof = false;
    QString whileText;
    // The index moves on only when a clause stays. After a removal the next clause has slid into
    // the same place.
    for (int i = 0; i < clauses.size();) {
        const QString item = clauses.at(i).trimmed();
        const QString lower = item.toLower();
        if (lower == QLatin1String("page")) {
            page = true;
        } else if (lower == QLatin1String("noeof")) {
            // Eight characters is the shortest WHILE with a condition, as in while(x). An empty
            // while() has seven, stays in the list and is judged as an ordinary clause.
            noEof = true;
        } else if (item.size() >= 8 && lower.startsWith(QLatin1String("while(")) && item.endsWith(QLatin1Char(')'))) {
            if (!whileText.isEmpty())
                throw EIllegalScanUse(QStringLiteral("More than one \"while\" function is not allowed in command ") + command);
            whileText = item;
        } else {
            ++i;
            continue;
        }
        clauses.removeAt(i);
    }
    // Written ahead of the scan record, so it is evaluated once on the way in. Repeats jump to a
    // later point and use the copy from compileWhileAgain.
    if (!whileText.isEmpty())
        m_compiler.compileCondition(whileText, true);
    const int p = position();
    const QString paragraph = m_scanner.ReadCommandParagraph();
    if (alias.isEmpty() && whileText.isEmpty())
        throw EIllegalScanUse(QStringLiteral("Either \"scan\" with DataSet or \"while\" function must be present in command ") + command);
    const bool isWhile = !whileText.isEmpty();
    writeBlock(isWhile ? ckWhileScan : ckScan, formatting, paragraph, m_scans.ScCount() + 1);
    m_scans.EnterScan(p, templatePos(), dataSet, page, noEof, isWhile, whileText, TEkScanInfo::Scan);
    m_compiler.setCurrentBlock(m_scans.CurrentScanNum());
    takeBoundary();
}

// Compiles the stored WHILE text a second time at the bottom of the loop. Scans without WHILE
// write nothing here. The block kind is checked too, because IF blocks are also entered with
// IsWhile set.
void EkTemplateCompiler::compileWhileAgain()
{
    const TEkScanInfo *open = m_scans.CurrentTopScanInfo();
    if (open && open->EkLngId == TEkScanInfo::Scan && open->IsWhile)
        m_compiler.compileCondition(open->WhileString, true);
}

// Checks each clause before compiling it: it must be a known function without a format, and its
// arguments must have the kinds that function needs. All clauses run in the innermost open block.
// Clauses ahead of a bad one are already in the buffer when the exception is thrown.
void EkTemplateCompiler::compileClauses(const QString &command, const QStringList &clauses)
{
    m_compiler.setCurrentBlock(m_scans.CurrentScanNum());
    const EkExpressionCompiler &expressions = m_compiler.expressions();
    for (const QString &rawClause : clauses) {
        QString clause = rawClause.trimmed();
        TEkFieldFormat format{0, 0, 0};
        QString text = clause;
        if (m_compiler.ClassifyCommand(text, format) != ckFunction)
            throw EIllegalScanUse(QStringLiteral("Cannot process expression %1 in scan command %2").arg(clause, command));
        if (format.fmtnumber != NOFORMAT)
            throw EIllegalScanUse(QStringLiteral("Format function %1 not allowed in scan command %2").arg(clause, command));
        QStringList args;
        int index = 0;
        if (!expressions.ParseFunctionCall(clause, args, index))
            throw EIllegalFunctionUse(QStringLiteral("Function not found: ") + clause);
        // Classifies a copy, so the argument appears in error messages as it was typed.
        const auto kindOf = [&](const QString &argument, TEkFieldFormat &argFormat) {
            QString a = argument.trimmed();
            return m_compiler.ClassifyCommand(a, argFormat);
        };
        const QString illegal = QStringLiteral("Illegal function use: ");
        const auto formatRefused = [&](const QString &argument) {
            return EIllegalFunctionUse(illegal + argument + QStringLiteral(" - format function not allowed in scan command in expression ") + clause);
        };
        // The variable list accepts report variables alone, and each argument is checked.
        if (index == fnVar) {
            for (const QString &argument : args) {
                TEkFieldFormat f{0, 0, 0};
                const int kind = kindOf(argument, f);
                if (f.fmtnumber != NOFORMAT)
                    throw formatRefused(argument);
                if (kind != ckVariable)
                    throw EIllegalFunctionUse(illegal + argument + QStringLiteral(" - report variable expected as argument in expression ") + clause);
            }
        } else if (index == fnSum || index == fnCtn || index == fnCts) {
            // The first argument is the source and may be a field, a variable or a function. The
            // second must be a report variable. A third one, if given, can only be NORESET, in
            // either case.
            TEkFieldFormat f{0, 0, 0};
            const int first = kindOf(args.at(0), f);
            if (f.fmtnumber != NOFORMAT)
                throw formatRefused(args.at(0));
            if (first != ckField && first != ckDotField && first != ckVariable && first != ckFunction)
                throw EIllegalFunctionUse(illegal + args.at(0) + QStringLiteral(" - datafield, variable or UDF expected as first argument in expression ") + clause);
            TEkFieldFormat g{0, 0, 0};
            const int second = kindOf(args.at(1), g);
            if (g.fmtnumber != NOFORMAT)
                throw formatRefused(args.at(1));
            if (second != ckVariable)
                throw EIllegalFunctionUse(illegal + args.at(1) + QStringLiteral(" - report variable expected as second argument in expression ") + clause);
            if (args.size() == 3 && args.at(2).trimmed().toUpper() != QLatin1String("NORESET"))
                throw EIllegalFunctionUse(illegal + args.at(2).trimmed().toUpper()
                                          + QStringLiteral(" - symbol \")\" or keyword \"NORESET\" expected as third argument in expression ") + clause);
        }
        m_compiler.compileCondition(clause, false);
    }
}
