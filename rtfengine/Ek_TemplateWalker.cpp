/*
 * Runs the compiled command buffer and writes the finished document. walk reads record after
 * record and sends each to a handler, while the template position is kept in step so that plain
 * text can be copied straight from the template bytes. Loops work by moving the buffer back to the
 * entry of a scan, and skipped blocks by reading on to the closing record with the same number.
 * Conditions pass from an expression record to the next block record through the report's
 * manageResult flag. Braces are counted per block, so that RTF groups still match when a part is
 * repeated or left out.
 */
#include "Ek_TemplateWalker.h"

#include "Ek_BraceBalance.h"
#include "Ek_DataSet.h"
#include "Ek_Exceptions.h"
#include "Ek_FunctionTable.h"
#include "Ek_RTF.h"
#include "Ek_Scans.h"
#include "Ek_UDF.h"

#include <QtCore/QIODevice>
#include <QtGui/QImage>

namespace {

// These kinds carry a block record and must be read with readBlock. ckScanNext is left out because
// its payload is only a block number.
bool isBlockKind(qint32 kind)
{
    switch (kind) {
    case ckScan: case ckWhileScan: case ckScanEntry: case ckScanFooter: case ckEndScan: case ckIf: case ckEndIf:
        return true;
    default:
        return false;
    }
}

// Handlers are optional, and an unset one is passed over. The block goes in by reference, so a
// handler can change it before the walk goes on.
void fire(const TEkRTF::ScanEvent &event, TEkScanInfo &info)
{
    if (event)
        event(info);
}

} // namespace

EkTemplateWalker::EkTemplateWalker(TEkRTF &report)
    : m_report(report), m_buffer(report.commandBuffer()), m_evaluator(report), m_writer(report)
{
}

void EkTemplateWalker::write(const QString &text)
{
    m_report.WriteOutText(text);
}

// Copies the template bytes between the last link read and the current template position, so
// ReadCmHeader and ReadCmLink must both have run for this record. Positions count from 1: from 5
// to 9 copies four bytes starting at index 4. An empty or reversed range writes nothing.
void EkTemplateWalker::copyText()
{
    const int from = m_buffer.lastFpnt();
    const int to = m_report.templatePos();
    if (to > from && from >= 1)
        m_report.writeOutBytes(m_report.templateBytes().constData() + from - 1, to - from);
}

// Later records rely on the current block, for example openIf when it takes over FirstPass. A
// number without a block means the buffer does not fit the scans, and it throws.
TEkScanInfo &EkTemplateWalker::makeCurrent(int block)
{
    m_report.scans().SetCurrentScan(block);
    TEkScanInfo *info = m_report.scans().block(block);
    if (!info)
        throw EIOError(QStringLiteral("Undefined block %1 in compiled template").arg(block));
    return *info;
}

void EkTemplateWalker::walk()
{
    int &pos = m_report.templatePosRef();
    for (;;) {
        // Taken before the header is read, because resolveField needs the start of the whole
        // record.
        const int start = m_buffer.position();
        const EkRecordHeader header = m_buffer.ReadCmHeader(pos);
        const qint32 kind = header.kind;
        if (kind == ckEnd)
            return;
        if (Ek_IsValueKind(kind)) {
            TEkRowContent row = m_buffer.ReadCmOperand();
            valueCommand(kind, row, start);
            continue;
        }
        switch (kind) {
        case ckText:
        case ckGroup:
            m_buffer.ReadCmLink();
            copyText();
            break;
        case ckRowStart:
        case ckRowEnd:
            m_buffer.ReadCmLink();
            m_report.FInTable = kind == ckRowStart;
            break;
        case ckFormattingOnly:
            write(m_buffer.readFormattingOnly());
            break;
        case ckFontTable:
        case ckColorTable:
        case ckStyleSheet:
        case ckDocInfo:
            m_buffer.ReadCmLink();
            m_report.AddOutTable(kind);
            break;
        case ckExpression:
            expression(m_buffer.ReadCmExpression());
            break;
        case ckScan:
        case ckWhileScan:
            openScan(m_buffer.readBlock(kind));
            break;
        case ckScanEntry:
            scanEntry(m_buffer.readBlock(kind));
            break;
        case ckScanNext:
            scanNext(m_buffer.ReadCmScanNext());
            break;
        case ckScanFooter:
        case ckEndScan:
            endScan(m_buffer.readBlock(kind));
            break;
        case ckIf:
            openIf(m_buffer.readBlock(kind));
            break;
        case ckEndIf:
            endIf(m_buffer.readBlock(kind));
            break;
        default:
            m_buffer.skipPayload();
        }
    }
}

// With eoClearMissedFields only the formatting remains in place of the value; otherwise the stored
// stestf text is written.
void EkTemplateWalker::missed(const TEkRowContent &row)
{
    write(m_report.hasOption(eoClearMissedFields) ? row.sout : row.stestf);
}

// Literals and variables are written directly, and everything that reaches the default case is
// looked up as a field. An unknown variable or field goes to missed. A known field whose dataset
// is at its end gives a blank plus the formatting.
void EkTemplateWalker::valueCommand(qint32 kind, TEkRowContent &row, int recordStart)
{
    TEkFieldFormat format = row.fmt;
    switch (kind) {
    case ckVariable:
        if (m_report.GetVarNumber(row.Field) == 0)
            missed(row);
        else
            m_writer.WriteFormattedValue(m_report.VarByName(row.Field).AsString(), format, row.sout);
        return;
    case ckNumber: {
        TEkReportVariable number(&m_report);
        number.SetLocal(true);
        number.setValueText(row.Field, ekdtNumber);
        m_writer.WriteFormattedValue(number.AsString(), format, row.sout);
        return;
    }
    case ckString:
        m_writer.WriteFormattedValue(row.Field, format, row.sout);
        return;
    // A boolean without a format of its own gets the boolean one. The change is made to the local
    // copy, so the row keeps its original format.
    case ckBoolean:
        if (format.fmtnumber == EkFunctionTable::NOFORMAT)
            format.fmtnumber = EkFunctionTable::FBOOL;
        m_writer.WriteFormattedValue(row.Field, format, row.sout);
        return;
    case ckDate:
        m_writer.WriteFormattedValue(m_report.DateVarTextToStr(row.Field), format, row.sout);
        return;
    default:
        break;
    }
    EkField *field = m_evaluator.resolveField(row, recordStart);
    if (!field)
        missed(row);
    else if (field->dataSet()->eof())
        write(QLatin1Char(' ') + row.sout);
    else
        m_writer.WriteFieldValue(*field, format, row.sout);
}

// Printing and setting the condition are independent, and one record may ask for both. A result
// that is not a variable counts as false for a condition. When there is nothing printable the
// formatting is still written, because its braces belong to the document.
void EkTemplateWalker::expression(const EkExpressionHead &head)
{
    m_report.scans().SetCurrentScan(head.block);
    int resultKind = udfrNone;
    const EkValue result = m_evaluator.evaluate(head, resultKind);
    if (head.print) {
        if (result.isVariable())
            m_writer.WriteFormattedValue(result.variable->AsString(), head.row.fmt, head.row.sout);
        else if (result.kind == EkValue::Kind::Picture)
            m_writer.writePicture(*result.picture, head.row.fmt.ImgFmt(), head.row.sout);
        else if (result.kind == EkValue::Kind::Stream) {
            m_report.writeOutBytes(result.stream->constData(), result.stream->size());
            write(head.row.sout);
        } else
            write(head.row.sout);
    }
    if (head.condition)
        m_report.manageResult() = result.isVariable() && result.variable->AsBoolean();
    // Must come last, since the result points to values that were used up to here.
    m_evaluator.release();
}

// Without NoEof the body runs once before any end test, even for an empty dataset or a false
// WHILE; the first test comes at the footer or ENDSCAN. With NoEof an empty scan is passed over,
// and OnScanEof still fires.
void EkTemplateWalker::openScan(const EkBlockRecord &record)
{
    write(record.formatting);
    TEkScanInfo &info = makeCurrent(record.block);
    info.FirstPass = true;
    if (!info.Balance)
        computeBalances(info);
    // Fires ahead of the end test, so rows selected in the handler are already in place when it is
    // made.
    fire(m_report.OnScanBefore, info);
    if (info.NoEof && !TEkScans::NotEof(info, m_report.manageResult())) {
        skipEmptyScan(info);
        fire(m_report.OnScanEof, info);
        info.IsCompleted = true;
        return;
    }
    write(record.paragraph);
    TEkScans::GoFirst(info);
    info.IsCompleted = false;
    fire(m_report.OnScanRecord, info);
}

// Reached on the first pass only. On repeats endScan reads this record itself and writes just the
// paragraph.
void EkTemplateWalker::scanEntry(const EkBlockRecord &record)
{
    write(record.formatting + record.paragraph);
    makeCurrent(record.block);
}

// Moves on unless the dataset is already at its end. For WHILE loops the flag is cleared, and the
// copy of the condition that follows this record sets it for the new record.
void EkTemplateWalker::scanNext(int block)
{
    TEkScanInfo &info = makeCurrent(block);
    if (TEkScans::NotDataSetEof(info))
        TEkScans::GoNext(info);
    if (info.IsWhile)
        m_report.manageResult() = false;
}

// Serves both SCANFOOTER and ENDSCAN. At a footer it loops until the data ends, then marks the
// block completed and lets the footer text run once. The ENDSCAN after it finds IsCompleted set,
// so it neither loops nor fires OnScanEof a second time.
void EkTemplateWalker::endScan(const EkBlockRecord &record)
{
    TEkScanInfo &info = makeCurrent(record.block);
    info.FirstPass = false;
    write(record.formatting);
    const bool notEof = TEkScans::NotEof(info, m_report.manageResult());
    if (notEof && !info.IsCompleted)
        fire(m_report.OnScanRecord, info);
    if (!notEof || info.IsCompleted) {
        write(record.paragraph);
        info.FirstPass = true;
        if (!info.IsCompleted) {
            fire(m_report.OnScanEof, info);
            info.IsCompleted = true;
        }
        return;
    }
    // Back to the start of the repeated part for the next record.
    if (info.FullBalance > 0)
        write(QString(info.FullBalance, QLatin1Char('}')));
    else if (info.FullBalance < 0)
        write(QString(-info.FullBalance, QLatin1Char('{')));
    // The entry record is read here by hand, so the walk goes on behind it. Reading the header
    // also moves the template position, which is why ScanEntryPnt is set after it.
    m_buffer.seek(info.EntryCmPosition);
    const EkRecordHeader header = m_buffer.ReadCmHeader(m_report.templatePosRef());
    const EkBlockRecord entry = m_buffer.readBlock(header.kind);
    m_report.setTemplatePos(info.ScanEntryPnt);
    write(entry.paragraph);
    if (info.NewPage)
        write(QStringLiteral("\\page "));
}

void EkTemplateWalker::openIf(const EkBlockRecord &record)
{
    write(record.formatting);
    // The new block takes FirstPass from the block that was current. A skipped IF keeps the value
    // it took over, so an ELSE behind it still sees that of the surrounding scan.
    const TEkScanInfo *previous = m_report.scans().CurrentScanInfo();
    const bool firstPass = previous ? previous->FirstPass : true;
    TEkScanInfo &info = makeCurrent(record.block);
    info.FirstPass = firstPass;
    if (!info.Balance)
        computeBalances(info);
    // Commands inside the body may overwrite the flag. endIf puts this value back, so after a true
    // IF with a false one nested in it the ELSE is still skipped.
    info.ScanManageResult = m_report.manageResult();
    if (m_report.manageResult() == record.skipWhenTrue) {
        skipIf(info);
        return;
    }
    info.IsCompleted = false;
    write(record.paragraph);
}

void EkTemplateWalker::endIf(const EkBlockRecord &record)
{
    TEkScanInfo &info = makeCurrent(record.block);
    info.FirstPass = false;
    write(record.formatting + record.paragraph);
    info.IsCompleted = true;
    m_report.manageResult() = info.ScanManageResult;
}

// Reads on to the ckEndIf with this block's number, so nested IFs do not end the skip early.
// Nothing in between is evaluated. Only the leftover braces and the closing record's texts are
// written, and the condition flag stays as it was for a following ELSE.
void EkTemplateWalker::skipIf(TEkScanInfo &info)
{
    int &pos = m_report.templatePosRef();
    for (;;) {
        const EkRecordHeader header = m_buffer.ReadCmHeader(pos);
        if (header.kind == ckEnd)
            throw EIOError(QStringLiteral("Undefined block %1 in compiled template").arg(info.Number));
        if (!isBlockKind(header.kind)) {
            m_buffer.skipPayload();
            continue;
        }
        const EkBlockRecord record = m_buffer.readBlock(header.kind);
        if (header.kind == ckEndIf && record.block == info.Number) {
            write(info.EmptyBalance + record.formatting + record.paragraph);
            info.IsCompleted = true;
            return;
        }
    }
}

// Like skipIf, but expressions are handed to prepareOnly with their own block current, and nested
// blocks get FirstPass back.
void EkTemplateWalker::skipEmptyScan(TEkScanInfo &info)
{
    int &pos = m_report.templatePosRef();
    for (;;) {
        const EkRecordHeader header = m_buffer.ReadCmHeader(pos);
        if (header.kind == ckEnd)
            throw EIOError(QStringLiteral("Undefined block %1 in compiled template").arg(info.Number));
        if (header.kind == ckExpression) {
            const EkExpressionHead head = m_buffer.ReadCmExpression();
            m_report.scans().SetCurrentScan(head.block);
            m_evaluator.prepareOnly(head);
            continue;
        }
        if (!isBlockKind(header.kind)) {
            m_buffer.skipPayload();
            continue;
        }
        const EkBlockRecord record = m_buffer.readBlock(header.kind);
        if (header.kind == ckEndScan && record.block == info.Number) {
            write(info.EmptyBalance + record.formatting + record.paragraph);
            return;
        }
        makeCurrent(record.block).FirstPass = true;
    }
}

// Reads the block once ahead of the walk and keeps two brace counts: EmptyBalance for a skipped
// body and FullBalance for one repeat. If a repeat writes two opening braces and one closing
// brace, FullBalance is 1 and endScan adds one closing brace before looping. The Balance flag
// makes this a single pass per block.
void EkTemplateWalker::computeBalances(TEkScanInfo &info)
{
    const int savedBuffer = m_buffer.position();
    int &pos = m_report.templatePosRef();
    const int savedPos = pos;
    const QByteArray &bytes = m_report.templateBytes();
    const bool isScan = info.EkLngId == TEkScanInfo::Scan;

    m_buffer.seek(info.CmPosition);
    const EkRecordHeader openingHeader = m_buffer.ReadCmHeader(pos);
    const EkBlockRecord opening = m_buffer.readBlock(openingHeader.kind);
    QString empty = EkBraceBalance::bracesOf(opening.paragraph);
    // Without SCANENTRY the repeated part begins with the opening paragraph. With one, counting
    // waits for the entry record.
    bool counting = isScan && !info.IsEntry;
    QString full = counting ? empty : QString();
    int nested = 0;
    const auto add = [&](const QString &text) {
        const QString braces = EkBraceBalance::bracesOf(text);
        empty += braces;
        if (counting && nested == 0)
            full += braces;
    };

    for (;;) {
        const EkRecordHeader header = m_buffer.ReadCmHeader(pos);
        const qint32 kind = header.kind;
        if (kind == ckEnd)
            break;
        if (kind == ckText) {
            m_buffer.ReadCmLink();
            const int from = m_buffer.lastFpnt();
            if (pos > from && from >= 1)
                add(QString::fromLatin1(bytes.mid(from - 1, pos - from)));
        } else if (Ek_IsValueKind(kind)) {
            add(m_buffer.ReadCmOperand().sout);
        } else if (kind == ckExpression) {
            add(m_buffer.ReadCmExpression().row.sout);
            // The operand records up to the end mark write no output of their own, so they are
            // passed over.
            while (m_buffer.ReadCmHeader(pos).kind != ckExpressionEnd)
                m_buffer.skipPayload();
            m_buffer.ReadCmLink();
        } else if (kind == ckFormattingOnly) {
            add(m_buffer.readFormattingOnly());
        } else if (isBlockKind(kind)) {
            const EkBlockRecord record = m_buffer.readBlock(kind);
            const bool own = record.block == info.Number;
            const QString a = EkBraceBalance::bracesOf(record.formatting);
            const QString b = EkBraceBalance::bracesOf(record.paragraph);
            // The closing formatting is written before each jump back and belongs to the repeat.
            // The closing paragraph appears only after the last pass and is not counted.
            if (own && kind == (isScan ? ckEndScan : ckEndIf)) {
                if (counting)
                    full += a;
                break;
            }
            empty += a + b;
            if (own && kind == ckScanEntry) {
                counting = true;
                full = b;
            } else if (own && kind == ckScanFooter) {
                if (counting)
                    full += a;
                counting = false;
            } else if (kind == ckScan || kind == ckWhileScan) {
                if (counting && nested == 0)
                    full += a;
                ++nested;
            } else if (kind == ckEndScan) {
                // The level must go down even while counting is off, so the decrement stands
                // first. Of a nested scan only the opening formatting and the closing paragraph
                // enter the outer repeat count.
                if (--nested == 0 && counting)
                    full += b;
            } else if ((kind == ckIf || kind == ckEndIf) && counting && nested == 0) {
                full += a + b;
            }
        } else {
            m_buffer.skipPayload();
        }
    }
    info.EmptyBalance = EkBraceBalance::unmatched(empty);
    info.FullBalance = EkBraceBalance::openMinusClosed(full);
    info.Balance = true;
    // The walk resumes in the middle of the opening command, so both the buffer and the template
    // position have to be put back.
    m_buffer.seek(savedBuffer);
    pos = savedPos;
}
