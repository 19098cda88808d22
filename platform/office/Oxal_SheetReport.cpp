#include "Oxal_SheetReport.h"

#include "Oxal_Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr double MillisecondsPerDay = 86400000.0;
constexpr double Days1904 = 1462;

// The column of `field` in `table`, whatever its case; -1 when it has none.
qsizetype fieldColumn(const TOxalSheetTable &table, const QString &field)
{
    const auto found = std::find_if(table.fields.cbegin(), table.fields.cend(), [&field](const QString &name) {
        return name.compare(field, Qt::CaseInsensitive) == 0;
    });
    return found == table.fields.cend() ? -1 : found - table.fields.cbegin();
}

const QRegularExpression &tagPattern()
{
    static const QRegularExpression pattern(u"<#([^<>]+)>"_s);
    return pattern;
}

// What one tag of a template cell names.
struct TTag
{
    QString table; // upper case; empty for a named value
    QString field; // as the tag writes it
};

TTag tagOf(const QString &text)
{
    const QString inner = text.trimmed();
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
    if (list.isEmpty())
        return true;
    static const QRegularExpression whole(u"^-?\\d+$"_s);
    for (const QString &parameter : list.split(u';')) {
        const QString trimmed = parameter.trimmed();
        bool isInteger = false;
        const qlonglong integer = whole.match(trimmed).hasMatch() ? trimmed.toLongLong(&isInteger) : 0;
        parameters << (isInteger ? QVariant(integer) : QVariant(trimmed));
    }
    return true;
}

bool isNumber(const QVariant &value)
{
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
        return when.time() == QTime(0, 0) ? when.toString(u"dd.MM.yyyy"_s) : when.toString(u"dd.MM.yyyy HH:mm"_s);
    }
    return value.toString();
}

} // namespace

// One run over a workbook: the template's rows written again with their tags
// filled and their bands repeated.
class TOxalSheetFiller
{
public:
    TOxalSheetFiller(const TOxalSheetReport &report, TOxalWorkbook &book) : m_report(report), m_book(book) {}

    bool fillSheet(TOxalWorkbookSheet &sheet, QString &error)
    {
        TOxalWorkbookSheet filled;
        filled.name = sheet.name;
        const int lastColumn = sheet.lastColumn();
        int out = 1;
        for (int row = 1; row <= sheet.lastRow(); ++row) {
            QString band;
            if (!bandOf(sheet, row, lastColumn, band, error))
                return false;
            const qsizetype times = band.isEmpty() ? 1 : m_report.m_tables.value(band).table.rows.size();
            for (int bandRow = 0; bandRow < times; ++bandRow, ++out) {
                for (int column = 1; column <= lastColumn; ++column) {
                    TOxalWorkbookCell cell;
                    if (!fillCell(sheet.cell(column, row), band, bandRow, cell, error))
                        return false;
                    filled.setCell(column, out, cell);
                }
            }
        }
        sheet = filled;
        return true;
    }

private:
    // The table whose field the row names first, or whose name a function of
    // the row takes first; empty for a plain row.
    bool bandOf(const TOxalWorkbookSheet &sheet, int row, int lastColumn, QString &band, QString &error) const
    {
        for (int column = 1; column <= lastColumn; ++column) {
            const TOxalWorkbookCell &cell = sheet.cell(column, row);
            if (cell.kind != TOxalWorkbookCell::Text)
                continue;
            auto tags = tagPattern().globalMatch(cell.text);
            while (tags.hasNext()) {
                band = bandOfTag(tags.next().captured(1));
                if (!band.isEmpty())
                    return true;
            }
        }
        return true;
    }

    // A field's table, or the table a function's first parameter names.
    QString bandOfTag(const QString &tagText) const
    {
        QString function;
        QVariantList parameters;
        const QString table = functionCall(tagText, function, parameters) ? parameters.value(0).toString().toUpper()
                                                                           : tagOf(tagText).table;
        return !table.isEmpty() && m_report.m_tables.contains(table) ? table : QString();
    }

    bool resolve(const QString &tagText, const QString &band, int bandRow, QVariant &value, QString &error) const
    {
        QString function;
        QVariantList parameters;
        if (functionCall(tagText, function, parameters))
            return call(function, parameters, band, bandRow, value, error);
        const TTag tag = tagOf(tagText);
        const auto table = m_report.m_tables.constFind(tag.table);
        if (!tag.table.isEmpty() && table != m_report.m_tables.constEnd())
            return resolveField(*table, tag.field, tag.table == band ? bandRow : 0, value, error);
        const auto named = m_report.m_values.constFind(tagText.trimmed().toUpper());
        if (named == m_report.m_values.constEnd()) {
            error = u"Άγνωστο όνομα στο πρότυπο: <#%1>"_s.arg(tagText);
            return false;
        }
        value = named->second;
        offer(named->first, value);
        return true;
    }

    bool call(const QString &function, const QVariantList &parameters, const QString &band, int bandRow,
              QVariant &value, QString &error) const
    {
        const auto found = m_report.m_functions.constFind(function.toUpper());
        if (found == m_report.m_functions.constEnd()) {
            error = u"Άγνωστη συνάρτηση στο πρότυπο: %1"_s.arg(function);
            return false;
        }
        m_report.m_band = band;
        m_report.m_bandRow = bandRow;
        try {
            value = (*found)(parameters);
        } catch (const EOxalSheetFunctionError &failure) {
            error = QString::fromUtf8(failure.what());
            return false;
        }
        return true;
    }

    bool resolveField(const TOxalSheetReport::TNamedTable &table, const QString &field, int row, QVariant &value,
                      QString &error) const
    {
        const qsizetype column = fieldColumn(table.table, field);
        if (column < 0) {
            error = u"Το πεδίο %1 δεν υπάρχει στον πίνακα %2 του προτύπου"_s.arg(field, table.name);
            return false;
        }
        value = row < table.table.rows.size() ? table.table.rows.at(row).value(column) : QVariant();
        offer(table.name + u"##"_s + table.table.fields.at(column), value);
        return true;
    }

    void offer(const QString &field, QVariant &value) const
    {
        if (!value.isNull() && m_report.OnCellValue)
            m_report.OnCellValue(field, value);
    }

    bool fillCell(const TOxalWorkbookCell &cell, const QString &band, int bandRow, TOxalWorkbookCell &filled,
                  QString &error)
    {
        filled = cell;
        if (cell.kind != TOxalWorkbookCell::Text || !cell.text.contains(u"<#"_s))
            return true;
        const QRegularExpressionMatch whole = tagPattern().match(cell.text);
        if (whole.hasMatch() && whole.capturedStart() == 0 && whole.capturedLength() == cell.text.size()) {
            QVariant value;
            if (!resolve(whole.captured(1), band, bandRow, value, error))
                return false;
            filled = typedCell(value, cell.format);
            return true;
        }
        QString text;
        qsizetype from = 0;
        auto tags = tagPattern().globalMatch(cell.text);
        while (tags.hasNext()) {
            const QRegularExpressionMatch tag = tags.next();
            QVariant value;
            if (!resolve(tag.captured(1), band, bandRow, value, error))
                return false;
            text += cell.text.mid(from, tag.capturedStart() - from) + textOf(value);
            from = tag.capturedEnd();
        }
        filled = TOxalWorkbookCell::ofText(text + cell.text.mid(from));
        return true;
    }

    TOxalWorkbookCell typedCell(const QVariant &value, int templateFormat)
    {
        if (value.isNull())
            return {};
        if (value.typeId() == QMetaType::Bool)
            return TOxalWorkbookCell::ofBoolean(value.toBool());
        if (isNumber(value))
            return TOxalWorkbookCell::ofNumber(value.toDouble(), templateFormat);
        if (isDate(value))
            return dateCell(dateTimeOf(value), templateFormat);
        return TOxalWorkbookCell::ofText(value.toString());
    }

    // A date keeps the template cell's date format, or is shown as the
    // office writes dates.
    TOxalWorkbookCell dateCell(const QDateTime &when, int templateFormat)
    {
        double days = double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / MillisecondsPerDay;
        if (m_book.date1904)
            days -= Days1904;
        int format = templateFormat;
        if (format == 0 || !m_book.isDateTimeFormat(format))
            format = formatIndex(when.time() == QTime(0, 0) ? u"dd.mm.yyyy"_s : u"dd.mm.yyyy hh:mm"_s);
        return TOxalWorkbookCell::ofNumber(days, format);
    }

    int formatIndex(const QString &format)
    {
        const qsizetype found = m_book.formats.indexOf(format);
        if (found >= 0)
            return int(found);
        m_book.formats.append(format);
        return int(m_book.formats.size() - 1);
    }

    const TOxalSheetReport &m_report;
    TOxalWorkbook &m_book;
};

void TOxalSheetReport::clear()
{
    m_values.clear();
    m_tables.clear();
}

void TOxalSheetReport::setValue(const QString &name, const QVariant &value)
{
    m_values.insert(name.toUpper(), {name, value});
}

QVariant TOxalSheetReport::value(const QString &name) const
{
    return m_values.value(name.toUpper()).second;
}

void TOxalSheetReport::setTable(const QString &name, const TOxalSheetTable &table)
{
    m_tables.insert(name.toUpper(), {name, table});
}

bool TOxalSheetReport::hasTable(const QString &name) const
{
    return m_tables.contains(name.toUpper());
}

void TOxalSheetReport::setFunction(const QString &name, TFunction function)
{
    m_functions.insert(name.toUpper(), std::move(function));
}

QVariant TOxalSheetReport::currentValue(const QString &table, const QString &field) const
{
    const QString name = table.toUpper();
    const auto found = m_tables.constFind(name);
    if (found == m_tables.constEnd())
        return {};
    const TOxalSheetTable &rows = found->table;
    const qsizetype column = fieldColumn(rows, field);
    const int row = name == m_band ? m_bandRow : 0;
    if (column < 0 || row >= rows.rows.size())
        return {};
    return rows.rows.at(row).value(column);
}

bool TOxalSheetReport::fill(TOxalWorkbook &book, QString &error) const
{
    TOxalSheetFiller filler(*this, book);
    for (TOxalWorkbookSheet &sheet : book.sheets)
        if (!filler.fillSheet(sheet, error))
            return false;
    return true;
}

bool TOxalSheetReport::run(const QString &templateFile, const QString &outputFile, QString &error) const
{
    TOxalWorkbook book;
    return Oxal_ReadWorkbook(templateFile, book, error) && fill(book, error)
        && Oxal_WriteWorkbookXlsx(book, outputFile, error);
}
