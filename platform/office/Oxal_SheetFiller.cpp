/*
 * Fills a workbook's template sheets from the tables, data sets, values and functions of a report.
 * prepare must run first, because tags are matched against the sources it creates. fillSheet then
 * compiles the template rows into parts, walks them while stepping the band sources, and writes
 * the result into m_out. On the way it notes which template row each written row came from and
 * which formulas are waiting. Only when all rows are out does carryLayout use those notes to place
 * heights, merges and formula references, and the finished sheet replaces the template.
 */
#include "Oxal_SheetFiller.h"

#include "Oxal_FormulaReferences.h"

#include <Oxal_DataSet.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {
namespace filling {

constexpr double MillisecondsPerDay = 86400000.0;
constexpr double Days1904 = 1462;

const QRegularExpression &tagPattern()
{
    static const QRegularExpression pattern(u"<#([^<>]+)>"_s);
    return pattern;
}

// What a "<#Table.Field>" tag names: the table in upper case (empty for a
// named value) and the field as written.
std::pair<QString, QString> tableAndField(const QString &text)
{
    const QString inner = text.trimmed();
    // Only the first dot splits, so "Orders.Item.No" gives "ORDERS" and "Item.No". Text with no
    // dot, or with a leading one, is a named value.
    const qsizetype dot = inner.indexOf(u'.');
    if (dot <= 0)
        return {QString(), inner};
    return {inner.left(dot).trimmed().toUpper(), inner.mid(dot + 1).trimmed()};
}

// "Name(a;b)": the function's name and its parameters.
bool functionCall(const QString &text, QString &name, QVariantList &parameters)
{
    static const QRegularExpression call(u"^\\s*(\\w+)\\s*\\((.*)\\)\\s*$"_s);
    const QRegularExpressionMatch match = call.match(text);
    if (!match.hasMatch())
        return false;
    name = match.captured(1);
    parameters.clear();
    const QString list = match.captured(2).trimmed();
    // Empty brackets mean no parameters, not one empty parameter.
    if (list.isEmpty())
        return true;
    static const QRegularExpression whole(u"^-?\\d+$"_s);
    for (const QString &parameter : list.split(u';')) {
        const QString trimmed = parameter.trimmed();
        bool isInteger = false;
        // Only an optional minus and digits make an integer, so "Name(7; x)" gives the number 7
        // and the text "x". Digits too large for 64 bits stay text.
        const qlonglong integer = whole.match(trimmed).hasMatch() ? trimmed.toLongLong(&isInteger) : 0;
        parameters << (isInteger ? QVariant(integer) : QVariant(trimmed));
    }
    return true;
}

bool isNumber(const QVariant &value)
{
    // The stored type decides, not whether the value could be converted, so a text such as "007"
    // is not taken for a number and keeps its zeros.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

QDateTime dateTimeOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
}

QString textOf(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(u"dd.MM.yyyy"_s);
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        // A date and time at exactly midnight is shown as a date alone.
        return when.time() == QTime(0, 0) ? when.toString(u"dd.MM.yyyy"_s) : when.toString(u"dd.MM.yyyy HH:mm"_s);
    }
    return value.toString();
}

// Where the template's rows went: for each template row the first written
// row at or after it and the last written row at or before it, so that a
// range over template rows covers what was written for them.
class RowMap
{
public:
    // Rows count from 1. If template rows 1 to 4 were written as 1, 2, 2, 2, 4, row 2 starts at 2
    // and ends at 4, and row 4 is at 5. Row 3, never written, starts at 5 and ends at 4; an end
    // before the start is how callers recognise rows that were left out.
    RowMap(const QList<int> &templateOf, int templateRows) : m_templateRows(templateRows), m_written(int(templateOf.size()))
    {
        m_start.fill(0, templateRows + 2);
        m_end.fill(0, templateRows + 2);
        m_isWritten.fill(false, templateRows + 2);
        for (int out = 1; out <= templateOf.size(); ++out) {
            const int row = templateOf.at(out - 1);
            if (!m_start[row])
                m_start[row] = out;
            m_end[row] = out;
            m_isWritten[row] = true;
        }
        int next = m_written + 1;
        // Going upwards, a row that was not written takes the start of the next written row below
        // it, or one past the last written row.
        for (int row = templateRows; row >= 1; --row)
            m_start[row] = next = m_isWritten[row] ? std::min(next, m_start[row]) : next;
        int previous = 0;
        // Going downwards, the largest end so far is carried on. In a nest written as 2, 3, 2 the
        // last output of row 3 is 2, but its end is raised to 3, so ends never run backwards.
        for (int row = 1; row <= templateRows; ++row)
            m_end[row] = previous = std::max(previous, m_end[row]);
    }

    int start(int row) const { return row > m_templateRows ? beyond(row) : m_start.value(row); }
    int end(int row) const { return row > m_templateRows ? beyond(row) : m_end.value(row); }

private:
    // Rows below the template move by the growth of the sheet: with 4 template rows and 5 written,
    // row 6 becomes 7.
    int beyond(int row) const { return row - m_templateRows + m_written; }

    int m_templateRows;
    int m_written;
    QList<int> m_start;
    QList<int> m_end;
    QList<bool> m_isWritten;
};

// A formula's references carried to where its rows went. In a band's row
// the relative rows move with the row, as a copied formula's do; every other
// reference follows its template row, a range's first end to the first row
// written for it and its last end to the last one. A range whose rows were
// all left out (an empty band) shrinks to the row above it.
QString carriedFormula(const QString &formula, int written, int templateRow, bool inBand, const RowMap &rows)
{
    // The first pass changes nothing and only collects the references, because one end of a range
    // needs the template row of the other. The second pass finds them by index, so both passes
    // must visit the references in the same order.
    QList<std::pair<TOxalCellReference, TOxalReferenceEnd>> references;
    Oxal_MapFormulaReferences(formula, [&references](const TOxalCellReference &reference, TOxalReferenceEnd end) {
        references.append({reference, end});
        return reference;
    });
    qsizetype at = 0;
    return Oxal_MapFormulaReferences(formula, [&](TOxalCellReference reference, TOxalReferenceEnd end) {
        const qsizetype index = at++;
        // A formula from template row 3 written at row 7 turns C3 into C7 and C2 into C6. A fixed
        // row such as C$3 goes through the row map instead.
        if (inBand && !reference.fixedRow) {
            reference.row += written - templateRow;
            return reference;
        }
        if (end == TOxalReferenceEnd::Single) {
            reference.row = rows.start(reference.row);
            return reference;
        }
        // The first end finds its partner right after it in the list, the last end right before
        // it.
        const int first = end == TOxalReferenceEnd::First ? reference.row : references.value(index - 1).first.row;
        const int last = end == TOxalReferenceEnd::Last ? reference.row : references.value(index + 1).first.row;
        const int start = rows.start(first);
        const int stop = rows.end(last);
        // If template row 2 was written to rows 2 to 4, B2:B2 becomes B2:B4. When the range was
        // left out, stop is below start and both ends take stop, but never less than row 1.
        reference.row = stop < start ? std::max(1, stop) : end == TOxalReferenceEnd::First ? start : stop;
        return reference;
    });
}

} // namespace filling
} // namespace

// One piece of a template cell: a text as it stands, or a tag.
struct TOxalSheetFiller::TPart
{
    enum Kind { Literal, Value, Field, Function };
    Kind kind = Literal;
    QString text;     // the literal, or the tag as written
    QString name;     // the value's name as set, or the function's
    // Looked up when the template is compiled, so it is the same in every row written.
    QVariant value;   // a named value
    // Borrowed from m_sources, which owns it.
    TOxalSheetSource *source = nullptr;
    int column = -1;
    // Points into the report's own function table, which must not change between compiling a sheet
    // and writing it.
    const TOxalSheetReport::TFunction *function = nullptr;
    QVariantList parameters;
};

struct TOxalSheetFiller::TTemplateCell
{
    int column = 0;
    TOxalWorkbookCell cell;
    bool whole = false; // one tag and nothing else
    QList<TPart> parts; // empty for a cell without tags
};

struct TOxalSheetFiller::TTemplateRow
{
    int row = 0;
    // Null for a row that is written exactly once.
    TOxalSheetSource *band = nullptr;
    QList<TTemplateCell> cells;
};

TOxalSheetFiller::TOxalSheetFiller(const TOxalSheetReport &report, TOxalWorkbook &book)
    : m_report(report), m_book(book)
{
    // The report points back to this filler while it runs. The destructor clears the pointer
    // without looking whose it is, so two fillers for one report must not overlap in time.
    m_report.m_running = this;
}

TOxalSheetFiller::~TOxalSheetFiller()
{
    m_report.m_running = nullptr;
}

bool TOxalSheetFiller::prepare(QString &error)
{
    for (auto table = m_report.m_tables.cbegin(); table != m_report.m_tables.cend(); ++table) {
        m_sources.push_back(std::make_unique<TOxalSheetTableSource>(table->name, table->table));
        m_sourceByName.insert(table.key(), m_sources.back().get());
    }
    for (auto named = m_report.m_dataSets.cbegin(); named != m_report.m_dataSets.cend(); ++named) {
        if (!named->dataSet) {
            error = u"Ο πίνακας %1 του προτύπου δεν υπάρχει πλέον"_s.arg(named->name);
            return false;
        }
        m_sources.push_back(std::make_unique<TOxalSheetDataSetSource>(named->name, named->dataSet.data()));
        // Data sets are entered after the tables, so under an equal key the data set is the one
        // that tags find.
        m_sourceByName.insert(named.key(), m_sources.back().get());
    }
    return true;
}

TOxalSheetSource *TOxalSheetFiller::source(const QString &upperName) const
{
    return m_sourceByName.value(upperName);
}

QVariant TOxalSheetFiller::currentValue(const QString &table, const QString &field) const
{
    // The answer depends on the row the source stands on at that moment. An unknown table or field
    // gives a null value.
    const TOxalSheetSource *found = source(table.toUpper());
    const int column = found ? found->column(field) : -1;
    return column < 0 ? QVariant() : found->value(column);
}

bool TOxalSheetFiller::fillSheet(TOxalWorkbookSheet &sheet, QString &error)
{
    const int lastColumn = sheet.lastColumn();
    // All rows are compiled before the first is written, so an unknown function or field is
    // reported before any band is stepped through. The sheet itself is replaced only at the end
    // and stays as it was on failure.
    std::vector<TTemplateRow> rows(std::size_t(sheet.lastRow()));
    for (int row = 1; row <= sheet.lastRow(); ++row)
        if (!compileRow(sheet, row, lastColumn, rows[std::size_t(row - 1)], error))
            return false;
    m_out = TOxalWorkbookSheet();
    m_out.name = sheet.name;
    m_lastOut = 0;
    m_templateOf.clear();
    m_formulas.clear();
    for (qsizetype at = 0; at < qsizetype(rows.size());) {
        // A nest is written as a unit and then skipped as a whole: with a plain row 1, a band in
        // row 2 and a nested band in row 3, the loop takes 1 row and then 2.
        const qsizetype count = rows[std::size_t(at)].band ? nestedRows(rows, at) : 1;
        if (!walk(rows, at, count, error))
            return false;
        at += count;
    }
    carryLayout(sheet, rows);
    sheet = std::move(m_out);
    return true;
}

// How many rows from `from` nest: each next row the band of a filtered or
// ranged data set not yet in the nest.
qsizetype TOxalSheetFiller::nestedRows(const std::vector<TTemplateRow> &rows, qsizetype from) const
{
    QList<const TOxalSheetSource *> nest = {rows[std::size_t(from)].band};
    qsizetype at = from + 1;
    for (; at < qsizetype(rows.size()); ++at) {
        const TOxalSheetSource *band = rows[std::size_t(at)].band;
        // A row without a band or with an independent one ends the nest. So does a band already in
        // it, because an inner loop over the same source would move the row that the outer loop is
        // using.
        if (!band || !band->followsScroll() || nest.contains(band))
            break;
        nest << band;
    }
    return at - from;
}

// The first row of the nest, written once for every row of its band (or
// once when it has none) and each time followed by the rest of the nest.
bool TOxalSheetFiller::walk(const std::vector<TTemplateRow> &rows, qsizetype from, qsizetype count, QString &error)
{
    const TTemplateRow &row = rows[std::size_t(from)];
    TOxalSheetSource *band = row.band;
    if (!band)
        return writeRow(row, error);
    // Each step of the outer band starts the inner one afresh. Two orders with 3 and 1 lines are
    // written as order, line, line, line, order, line. The source must stand on its row while
    // writeRow reads it.
    for (band->first(); !band->atEnd(); band->next()) {
        if (!writeRow(row, error) || (count > 1 && !walk(rows, from + 1, count - 1, error)))
            return false;
    }
    // Reached after every complete pass, also one over an empty band, and so once per outer row
    // for a nested band. A failure returns before it.
    band->rest();
    return true;
}

bool TOxalSheetFiller::writeRow(const TTemplateRow &row, QString &error)
{
    // The row number is taken and its template row noted together, so written row n has its
    // template row at index n - 1. A template row without cells passes here too, which keeps blank
    // rows in the sheet.
    const int out = ++m_lastOut;
    m_templateOf.append(row.row);
    for (const TTemplateCell &cell : row.cells) {
        TOxalWorkbookCell filled;
        if (!fillCell(cell, filled, error))
            return false;
        // The formula is noted as the template has it; its references can be moved only when the
        // place of every row is known.
        if (!cell.cell.formula.isEmpty())
            m_formulas.append({cell.column, out, row.row, cell.cell.formula});
        m_out.setCell(cell.column, out, filled);
    }
    return true;
}

bool TOxalSheetFiller::compileRow(const TOxalWorkbookSheet &sheet, int row, int lastColumn, TTemplateRow &compiled,
                                  QString &error)
{
    compiled.row = row;
    for (int column = 1; column <= lastColumn; ++column) {
        const TOxalWorkbookCell &cell = sheet.cell(column, row);
        // A cell with only a style or a formula is kept, since either must appear in the written
        // row.
        if (cell.kind == TOxalWorkbookCell::Empty && cell.style == 0 && cell.formula.isEmpty())
            continue;
        TTemplateCell templateCell;
        templateCell.column = column;
        if (!compileCell(cell, templateCell, error))
            return false;
        for (const TPart &part : std::as_const(templateCell.parts)) {
            // The first tag from the left that names a known source decides the band. Fields of
            // other sources in the same row do not repeat it and are read from whatever row those
            // sources stand on.
            if (!compiled.band && part.kind != TPart::Literal)
                compiled.band = bandOfTag(part.text);
        }
        compiled.cells.append(std::move(templateCell));
    }
    return true;
}

// The table whose field a tag names, or whose name a function takes first.
TOxalSheetSource *TOxalSheetFiller::bandOfTag(const QString &tagText) const
{
    QString function;
    QVariantList parameters;
    // Both "Orders.Total" and "Sum(Orders;Total)" give the band ORDERS. A function without
    // parameters gives no band.
    const QString table = filling::functionCall(tagText, function, parameters)
        ? parameters.value(0).toString().toUpper()
        : filling::tableAndField(tagText).first;
    return table.isEmpty() ? nullptr : source(table);
}

bool TOxalSheetFiller::compileCell(const TOxalWorkbookCell &cell, TTemplateCell &compiled, QString &error) const
{
    compiled.cell = cell;
    // Cells that are not text, or hold no tag opening, keep an empty parts list, and fillCell then
    // copies them unchanged.
    if (cell.kind != TOxalWorkbookCell::Text || !cell.text.contains(u"<#"_s))
        return true;
    qsizetype from = 0;
    auto tags = filling::tagPattern().globalMatch(cell.text);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        // "Sum: <#Total> net" becomes the literal "Sum: ", the tag and the literal " net".
        if (tag.capturedStart() > from)
            compiled.parts.append({TPart::Literal, cell.text.mid(from, tag.capturedStart() - from)});
        TPart part;
        if (!compileTag(tag.captured(1), part, error))
            return false;
        compiled.parts.append(std::move(part));
        from = tag.capturedEnd();
    }
    // If an opening "<#" is never closed there are no parts, and none is added here, so the cell
    // is copied as written.
    if (from < cell.text.size() && !compiled.parts.isEmpty())
        compiled.parts.append({TPart::Literal, cell.text.mid(from)});
    // Even one blank beside the tag makes the cell a mixed one, and its result is then text rather
    // than a number or date.
    compiled.whole = compiled.parts.size() == 1 && compiled.parts.first().kind != TPart::Literal;
    return true;
}

bool TOxalSheetFiller::compileTag(const QString &tagText, TPart &part, QString &error) const
{
    part.text = tagText;
    QString function;
    // Functions are tried first. An unregistered function stops the run with an error, unlike an
    // unknown name. When the text is no call, the parameters stay empty.
    if (filling::functionCall(tagText, function, part.parameters)) {
        const auto found = m_report.m_functions.constFind(function.toUpper());
        if (found == m_report.m_functions.constEnd()) {
            error = u"Άγνωστη συνάρτηση στο πρότυπο: %1"_s.arg(function);
            return false;
        }
        part.kind = TPart::Function;
        part.name = function;
        part.function = &*found;
        return true;
    }
    const auto [table, field] = filling::tableAndField(tagText);
    // A table that is not known is no error: the whole tag, dot included, is then looked up among
    // the named values.
    if (TOxalSheetSource *found = table.isEmpty() ? nullptr : source(table)) {
        part.kind = TPart::Field;
        part.source = found;
        part.column = found->column(field);
        if (part.column < 0) {
            error = u"Το πεδίο %1 δεν υπάρχει στον πίνακα %2 του προτύπου"_s.arg(field, found->name());
            return false;
        }
        // The name handed to OnCellValue, such as "Orders##Total", using the source's own spelling
        // rather than the tag's.
        part.name = found->name() + u"##"_s + found->fieldName(part.column);
        return true;
    }
    // An unknown name leaves its place empty.
    part.kind = TPart::Value;
    const auto named = m_report.m_values.constFind(tagText.trimmed().toUpper());
    if (named != m_report.m_values.constEnd()) {
        part.name = named->first;
        part.value = named->second;
    }
    return true;
}

bool TOxalSheetFiller::resolve(const TPart &part, QVariant &value, QString &error) const
{
    switch (part.kind) {
    case TPart::Literal:
        value = part.text;
        return true;
    case TPart::Value:
        value = part.value;
        break;
    case TPart::Field:
        value = part.source->value(part.column);
        break;
    case TPart::Function:
        // A standard exception from the function becomes the error text of the run; other
        // exception types pass through.
        try {
            value = (*part.function)(part.parameters);
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
            return false;
        }
        // Returns before offer, so OnCellValue sees field and named values but not function
        // results.
        return true;
    }
    offer(part.name, value);
    return true;
}

void TOxalSheetFiller::offer(const QString &field, QVariant &value) const
{
    // Null values, among them those of unknown names, are not offered.
    if (!value.isNull() && m_report.OnCellValue)
        m_report.OnCellValue(field, value);
}

bool TOxalSheetFiller::fillCell(const TTemplateCell &cell, TOxalWorkbookCell &filled, QString &error)
{
    // Three cases: no tags copies the template cell, a lone tag keeps the type of its value, and a
    // mixture is joined into text, so "No <#Id>" with 5 gives the text "No 5".
    if (cell.parts.isEmpty()) {
        filled = cell.cell;
        return true;
    }
    if (cell.whole) {
        QVariant value;
        if (!resolve(cell.parts.first(), value, error))
            return false;
        filled = typedCell(value, cell.cell);
        return true;
    }
    QString text;
    for (const TPart &part : cell.parts) {
        QVariant value;
        if (!resolve(part, value, error))
            return false;
        text += filling::textOf(value);
    }
    filled = TOxalWorkbookCell::ofText(text);
    // ofText builds a fresh cell, so the template's look has to be put back.
    filled.style = cell.cell.style;
    filled.format = cell.cell.format;
    return true;
}

// The value in the template cell's place, with its look.
TOxalWorkbookCell TOxalSheetFiller::typedCell(const QVariant &value, const TOxalWorkbookCell &templateCell)
{
    // Null is tested first, so an empty date or number gives an empty cell that still has the
    // template's format and style. Dates return early because dateCell chooses the format itself
    // and the lines at the end would overwrite it.
    TOxalWorkbookCell cell;
    if (value.isNull())
        cell = {};
    else if (value.typeId() == QMetaType::Bool)
        cell = TOxalWorkbookCell::ofBoolean(value.toBool());
    else if (filling::isNumber(value))
        cell = TOxalWorkbookCell::ofNumber(value.toDouble());
    else if (filling::isDate(value))
        return dateCell(filling::dateTimeOf(value), templateCell);
    else
        cell = TOxalWorkbookCell::ofText(value.toString());
    cell.format = templateCell.format;
    cell.style = templateCell.style;
    return cell;
}

// A date keeps the template cell's date format, or is shown as the office
// writes dates.
TOxalWorkbookCell TOxalSheetFiller::dateCell(const QDateTime &when, const TOxalWorkbookCell &templateCell)
{
    // Whole days count from 30 December 1899 and the time is a fraction of a day: 1 January 2024
    // at 18:00 is 45292.75.
    double days = double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / filling::MillisecondsPerDay;
    // The 1904 system starts 1462 days later, so the same moment becomes 43830.75.
    if (m_book.date1904)
        days -= filling::Days1904;
    int format = templateCell.format;
    // The fallback patterns are workbook formats, in which the months are written "mm", unlike the
    // "MM" of Qt in textOf.
    if (format == 0 || !m_book.isDateTimeFormat(format))
        format = formatIndex(when.time() == QTime(0, 0) ? u"dd.mm.yyyy"_s : u"dd.mm.yyyy hh:mm"_s);
    TOxalWorkbookCell cell = TOxalWorkbookCell::ofNumber(days, format);
    cell.style = templateCell.style;
    return cell;
}

int TOxalSheetFiller::formatIndex(const QString &format)
{
    const qsizetype found = m_book.formats.indexOf(format);
    if (found >= 0)
        return int(found);
    // New formats go to the end, so indexes already stored in cells stay valid. An equal format is
    // reused, which keeps the list from growing with every date.
    m_book.formats.append(format);
    return int(m_book.formats.size() - 1);
}

// Widths as they were; heights, merges and formulas carried to the rows
// written for their template rows.
void TOxalSheetFiller::carryLayout(const TOxalWorkbookSheet &sheet, const std::vector<TTemplateRow> &rows)
{
    const int templateRows = int(rows.size());
    // Needs the complete m_templateOf, so it is built only after the last row is written.
    const filling::RowMap map(m_templateOf, templateRows);
    // A merge or formula may name a row below the template; the bound keeps such a row from
    // indexing past the end.
    const auto inBand = [&rows, templateRows](int row) { return row <= templateRows && rows[std::size_t(row - 1)].band; };
    m_out.columnWidths = sheet.columnWidths;
    for (int out = 1; out <= m_templateOf.size(); ++out) {
        const int row = m_templateOf.at(out - 1);
        // The height is repeated for each row written from the template row.
        if (const auto height = sheet.rowHeights.constFind(row); height != sheet.rowHeights.cend())
            m_out.rowHeights.insert(out, *height);
    }
    for (const TOxalCellRange &merge : sheet.merges) {
        // A merge inside one band row is repeated per written row: with row 2 written to rows 2 to
        // 4, A2:C2 becomes three merges, not one block.
        if (merge.firstRow == merge.lastRow && inBand(merge.firstRow)) {
            for (int out = 1; out <= m_templateOf.size(); ++out)
                if (m_templateOf.at(out - 1) == merge.firstRow)
                    m_out.merges.append({merge.firstColumn, out, merge.lastColumn, out});
            continue;
        }
        TOxalCellRange carried = merge;
        carried.firstRow = map.start(merge.firstRow);
        carried.lastRow = map.end(merge.lastRow);
        // Other merges stretch over what was written, so A1:A2 becomes A1:A4. One whose rows were
        // all left out ends before it starts and is dropped.
        if (carried.lastRow >= carried.firstRow)
            m_out.merges.append(carried);
    }
    for (const TPendingFormula &pending : std::as_const(m_formulas)) {
        // The written cell is read back and only its formula replaced, so the value and look from
        // writeRow remain.
        TOxalWorkbookCell cell = m_out.cell(pending.column, pending.row);
        cell.formula = filling::carriedFormula(pending.formula, pending.row, pending.templateRow,
                                               inBand(pending.templateRow), map);
        m_out.setCell(pending.column, pending.row, cell);
    }
}
