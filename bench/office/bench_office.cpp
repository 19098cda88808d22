// Measures a workbook template filled and written against writing the same
// cells straight with libxlsxwriter (the practical limit: the sheet report
// writes through it), in one run, and prints the ratio ours / peer: a band
// of 10,000 rows of 8 columns (numbers, Greek texts, a date, an amount with
// its format, fill and border) from a live data set, and the sum of the
// amounts under it. Ours reads the template, fills it and writes the
// workbook; the peer writes the finished cells with their formats. Each side
// runs seven times, alternating; the ratio of each pair is printed as
// minimum, median and maximum.

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_SheetReport.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds a small template workbook and one set of rows, then times two ways to the same finished
// sheet. main writes the template and makes the rows once, before any timing; the report reads
// them through the data set, writeStraight from the vector that filled it. Both sides share
// addFormats and writeCaptions, so a change of style or heading reaches both. Fields, tags,
// captions and column numbers agree by position, so a change to one needs the others.
constexpr int Rows = 10000;
// Odd, so that median has a true middle value: index 3 of 7.
constexpr int Repeats = 7;
constexpr lxw_color_t AmountFill = 0xFFFF99;

// Pointers into one workbook, which owns the formats and frees them in workbook_close; they must
// not be used with another workbook or after the close.
struct Formats
{
    lxw_format *caption;
    lxw_format *date;
    lxw_format *amount;
};

Formats addFormats(lxw_workbook *book)
{
    Formats formats {workbook_add_format(book), workbook_add_format(book), workbook_add_format(book)};
    format_set_bold(formats.caption);
    format_set_num_format(formats.date, "dd/mm/yyyy");
    format_set_num_format(formats.amount, "#,##0.00");
    // No pattern is set: libxlsxwriter takes a background colour alone as a solid fill.
    format_set_bg_color(formats.amount, AmountFill);
    format_set_border(formats.amount, LXW_BORDER_THIN);
    return formats;
}

const char *const Captions[] = {"Α/Α", "Κωδικός", "Επωνυμία", "Πόλη", "Ημερομηνία", "Ποσό", "Τεμάχια", "Σημείωση"};
// The first part of a tag must be the name given to report.setDataSet, the second a field name
// from fillDataSet.
const char *const Tags[] = {"<#Moves.ID>",   "<#Moves.CODE>",   "<#Moves.NAME>",     "<#Moves.CITY>",
                            "<#Moves.WHEN>", "<#Moves.AMOUNT>", "<#Moves.QUANTITY>", "<#Moves.NOTE>"};

// Fills the first two rows of either workbook, so data starts at zero-based row 2, which
// writeTemplate and writeStraight both rely on.
void writeCaptions(lxw_worksheet *sheet, const Formats &formats)
{
    worksheet_set_column(sheet, 2, 2, 30, nullptr);
    worksheet_merge_range(sheet, 0, 0, 0, 7, "Κινήσεις πελατών", formats.caption);
    for (int column = 0; column < 8; ++column)
        worksheet_write_string(sheet, 1, lxw_col_t(column), Captions[column], formats.caption);
}

QString writeTemplate(const QString &file)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Κινήσεις");
    const Formats formats = addFormats(book);
    writeCaptions(sheet, formats);
    for (int column = 0; column < 8; ++column)
        worksheet_write_string(sheet, 2, lxw_col_t(column), Tags[column],
                               column == 4 ? formats.date : column == 5 ? formats.amount : nullptr);
    // Row 3 counted from zero is F4, right under the tag row; the range names just that one row.
    worksheet_write_formula(sheet, 3, 5, "=SUM(F3:F3)", formats.amount);
    workbook_close(book);
    return file;
}

struct Move
{
    int id;
    QString code, name, city;
    QDate when;
    double amount;
    int quantity;
    QString note;
};

// The values come from the index alone, with no random part, so that runs can be compared. For i =
// 1000: id 1001, code Κ-7000, amount 10.5 * 23 = 241.5, quantity 12.
std::vector<Move> makeMoves()
{
    static const QStringList cities = {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Άρτα"),
                                       QStringLiteral("Βόλος"), QStringLiteral("Λάρισα")};
    std::vector<Move> moves;
    for (int i = 0; i < Rows; ++i)
        moves.push_back({i + 1, QStringLiteral("Κ-%1").arg(i * 7), QStringLiteral("Πελάτης %1").arg(i),
                         cities[i % cities.size()], QDate(2024, 1, 1).addDays(i % 365), 10.5 * (i % 977), i % 13,
                         QStringLiteral("Σημείωση %1").arg(i % 101)});
    return moves;
}

void fillDataSet(TOxalDataSet &dataSet, const std::vector<Move> &moves)
{
    // The order here must be that of `values` below, which are set by field position, not by name.
    dataSet.addFields({{QStringLiteral("ID"), TOxalFieldType::Integer},
                       {QStringLiteral("CODE"), TOxalFieldType::String, 20},
                       {QStringLiteral("NAME"), TOxalFieldType::WideString, 60},
                       {QStringLiteral("CITY"), TOxalFieldType::WideString, 30},
                       {QStringLiteral("WHEN"), TOxalFieldType::Date},
                       {QStringLiteral("AMOUNT"), TOxalFieldType::Float},
                       {QStringLiteral("QUANTITY"), TOxalFieldType::Integer},
                       {QStringLiteral("NOTE"), TOxalFieldType::WideString, 40}});
    dataSet.open();
    for (const Move &move : moves) {
        dataSet.append();
        const QVariantList values = {move.id, move.code, move.name, move.city, move.when, move.amount, move.quantity, move.note};
        for (int field = 0; field < values.size(); ++field)
            dataSet.field(field)->setValue(values[field]);
        dataSet.post();
    }
}

// Turns a date into the serial number a spreadsheet stores, so 1 January 2024 gives 45292. It
// shows as a date only through the cell's number format.
double days(const QDate &date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

// The same workbook written cell by cell, as a program that already has its
// rows would write it.
void writeStraight(const QString &file, const std::vector<Move> &moves)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Κινήσεις");
    const Formats formats = addFormats(book);
    writeCaptions(sheet, formats);
    lxw_row_t row = 2;
    for (const Move &move : moves) {
        worksheet_write_number(sheet, row, 0, move.id, nullptr);
        // The UTF-8 bytes live until the end of the statement, which is enough because
        // libxlsxwriter copies the text.
        worksheet_write_string(sheet, row, 1, move.code.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 2, move.name.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 3, move.city.toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, row, 4, days(move.when), formats.date);
        worksheet_write_number(sheet, row, 5, move.amount, formats.amount);
        worksheet_write_number(sheet, row, 6, move.quantity, nullptr);
        worksheet_write_string(sheet, row, 7, move.note.toUtf8().constData(), nullptr);
        ++row;
    }
    // After the loop `row` is the zero-based row under the band and also the one-based number of
    // the last data row: 2 + 10,000 gives =SUM(F3:F10002), written to F10003.
    const QByteArray sum = QStringLiteral("=SUM(F3:F%1)").arg(row).toUtf8();
    worksheet_write_formula_str(sheet, row, 5, sum.constData(), formats.amount, "");
    workbook_close(book);
}

// Takes a copy, since sorting must not reorder the caller's runs. Needs at least one value; of an
// even count it would return the upper of the middle two.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString templ = writeTemplate(dir.filePath(QStringLiteral("EA0201_MOVES.xlsx")));
    const std::vector<Move> moves = makeMoves();
    TOxalDataSet dataSet;
    fillDataSet(dataSet, moves);
    TOxalSheetReport report;
    // The report gets the data set's address; declared earlier, the data set is destroyed after
    // the report.
    report.setDataSet(QStringLiteral("Moves"), &dataSet);
    std::vector<double> ours, peer, ratios;
    for (int run = 0; run < Repeats; ++run) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!report.run(templ, dir.filePath(QStringLiteral("Filled.xlsx")), error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // Read before the restart, so that storing the result does not count for the peer;
        // nanoseconds over 1e6 are milliseconds.
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        writeStraight(dir.filePath(QStringLiteral("Straight.xlsx")), moves);
        peer.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Above 1 ours is slower: 120 ms against 100 ms gives 1.2. The median printed below is
        // taken over these pairs and is not the quotient of the two medians.
        ratios.push_back(ours.back() / peer.back());
    }
    std::printf("template filled: %d rows x 8 columns, styles, a sum under them\n", Rows);
    std::printf("  ours (read, fill, write)  median %.1f ms\n", median(ours));
    std::printf("  libxlsxwriter straight    median %.1f ms\n", median(peer));
    std::printf("  ratio ours/peer           min %.2f  median %.2f  max %.2f\n",
                *std::min_element(ratios.begin(), ratios.end()), median(ratios),
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
