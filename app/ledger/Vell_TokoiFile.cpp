/*
 * Turns worksheet rows and notes into code page 1253 text and back. Writing formats amounts from
 * whole cents and dates as day numbers, so no decimal sign or date format of the machine enters
 * the file. Reading splits the bytes into lines once, then takes one of two paths: the older
 * layout copies fields as they stand, while the newer one demands a header, sorts notes from rows
 * and converts amounts and dates to cell texts. Both paths fill one TVell_TokoiFileContent and
 * count the rows beyond maxRows.
 */
#include "Vell_TokoiFile.h"

#include <Ek_CodePage.h>

using namespace Qt::StringLiterals;

namespace {

const QString Header = u"FILEINFO=TOKOI_TXT_VER_2"_s;
const QString NotesMarker = u"REM  ==== General Notes follow..."_s;
const QString LinesMarker = u"REM  ==== Now the lines themselves..."_s;
const QString FieldEnd = u"~"_s;
const QString ZeroAmount = u"0|00"_s;
constexpr int Columns = 7;
constexpr int NoteLength = 255;

// Day 0 of the day counts in the file: 31/12/1899 is 1 and 01/01/2000 is 36526.
QDate dayZero()
{
    return QDate(1899, 12, 30);
}

// "########0.00" with "|" for the decimal mark, exactly from the cents.
QString amountField(qint64 cents)
{
    // The sign is taken off first and written apart, because -5 / 100 is 0 and would lose it: -5
    // cents become "-0|05".
    const qint64 whole = cents < 0 ? -cents : cents;
    return u"%1%2|%3"_s.arg(cents < 0 ? u"-"_s : QString()).arg(whole / 100).arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString dayField(const QDate &date)
{
    return QString::number(dayZero().daysTo(date));
}

QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines = EkCodePage(1253).decode(bytes).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The last line's end leaves an empty piece after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList olderRow(const QString &line)
{
    // A line of seven fields ended by "~" splits into eight pieces, the last empty. Padding and
    // then cutting gives seven cells whatever the line holds.
    QStringList cells = line.split(u'~');
    while (cells.size() < Columns)
        cells.append(QString());
    return cells.mid(0, Columns);
}

QString amountCell(const QString &field, QChar decimalSeparator)
{
    // "0|00" is what the writer makes of 0 cents, its value for an empty cell, so it is read back
    // as one. "12|50" becomes "12,50" when the separator is a comma.
    if (field == ZeroAmount)
        return {};
    QString cell = field;
    const qsizetype bar = cell.indexOf(u'|');
    if (bar >= 0)
        cell[bar] = decimalSeparator;
    return cell;
}

// A day number is read only when its date has the four-digit year that the
// cell's "dd/MM/yyyy" shows; a number beyond those, infinity or NaN (which
// no whole count of days holds) is not one.
bool dateCell(const QString &field, QString &cell)
{
    static const double firstDay = double(dayZero().daysTo(QDate(1, 1, 1)));
    static const double lastDay = double(dayZero().daysTo(QDate(9999, 12, 31)));
    bool number = false;
    const double days = field.trimmed().toDouble(&number);
    // The range test must precede the cast to qint64, which is undefined for a double out of
    // range. lastDay + 1 lets the last day pass with a time fraction; the cast then drops the
    // fraction, so 36526.75 gives 01/01/2000.
    if (!number || !(days >= firstDay && days < lastDay + 1))
        return false;
    cell = dayZero().addDays(qint64(days)).toString(u"dd/MM/yyyy"_s);
    return true;
}

// False, with the content's error, when a date cannot be read.
bool readRow(const QString &line, QChar decimalSeparator, TVell_TokoiFileContent &content)
{
    QStringList fields = line.split(u'~');
    while (fields.size() < Columns)
        fields.append(QString());
    QStringList cells = {fields.at(0), fields.at(1), amountCell(fields.at(2), decimalSeparator),
                         amountCell(fields.at(3), decimalSeparator), {}, {}, fields.at(6)};
    for (int field : {4, 5})
        if (!dateCell(fields.at(field), cells[field])) {
            // Rows are appended only when whole, so the failing one is the count so far plus one.
            content.error = u"«%1» δεν είναι αριθμός ημέρας (γραμμή %2 του πίνακα)"_s.arg(fields.at(field))
                                .arg(content.rows.size() + 1);
            return false;
        }
    content.rows.append(cells);
    return true;
}

void addRow(TVell_TokoiFileContent &content, const QStringList &cells, int maxRows)
{
    if (content.rows.size() < maxRows)
        content.rows.append(cells);
    else
        ++content.leftOut;
}

void readNewerLayout(const QStringList &lines, QChar decimalSeparator, int maxRows, TVell_TokoiFileContent &content)
{
    bool headerSeen = false;
    for (const QString &line : lines) {
        // Tested before the header, so REM lines may stand above it. The lines marker is itself
        // one and is skipped: a leading "~", not the marker, tells a note from a row.
        if (line.startsWith(u"REM"_s, Qt::CaseInsensitive))
            continue;
        if (!headerSeen) {
            if (!line.contains(Header, Qt::CaseInsensitive)) {
                content.headerMissing = true;
                content.error = u"Μη αποδεκτό αρχείο!"_s;
                return;
            }
            headerSeen = true;
        } else if (line.startsWith(u'~')) {
            content.notes.append(line.mid(1, NoteLength));
        } else if (line.isEmpty()) {
            // The writer never leaves one: no row is lost by passing over it.
        } else if (content.rows.size() >= maxRows) {
            // Rows past the limit are counted unread, so a bad date in them does not stop the
            // reading.
            ++content.leftOut;
        } else if (!readRow(line, decimalSeparator, content)) {
            return;
        }
    }
    if (!headerSeen) {
        content.headerMissing = true;
        content.error = u"Μη αποδεκτό αρχείο!"_s;
    }
    if (!content.notes.isEmpty() && content.notes.last().trimmed().isEmpty())
        content.notes.removeLast();
}

} // namespace

QByteArray Vell_WriteTokoiFile(const QStringList &notes, const QList<TVell_TokoiFileRow> &rows)
{
    QStringList lines = {Header, NotesMarker};
    for (const QString &note : notes)
        lines.append(u'~' + note);
    lines.append(LinesMarker);
    for (const TVell_TokoiFileRow &row : rows) {
        const QStringList fields = {row.counts,          row.bears,        amountField(row.debt),
                                    amountField(row.payment), dayField(row.start), dayField(row.end),
                                    row.remarks};
        // Each field is closed, the last too: "1~0~12|50~0|00~36526~36557~x~".
        lines.append(fields.join(FieldEnd) + FieldEnd);
    }
    return EkCodePage(1253).encode(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

TVell_TokoiFileContent Vell_ReadTokoiFile(const QByteArray &bytes, bool olderLayout, QChar decimalSeparator,
                                          int maxRows)
{
    TVell_TokoiFileContent content;
    const QStringList lines = linesOf(bytes);
    if (olderLayout) {
        for (const QString &line : lines)
            addRow(content, olderRow(line), maxRows);
    } else {
        readNewerLayout(lines, decimalSeparator, maxRows, content);
    }
    return content;
}
