#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

// One side of a cell's border: its line as the file names it ("thin",
// "medium", "double" ...; empty for none) and its colour.
struct TOxalCellBorder
{
    QString line;
    QString colour; // "AARRGGBB"; empty for the automatic colour
    bool operator==(const TOxalCellBorder &) const = default;
};

// How a cell looks, apart from its number format. Empty texts and zeros
// leave the workbook's default in place.
struct TOxalCellStyle
{
    enum Side { Left, Right, Top, Bottom };
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString fontColour; // "AARRGGBB"
    QString fill;       // the colour of a solid fill, "AARRGGBB"
    std::array<TOxalCellBorder, 4> borders;
    QString horizontal; // "left", "center", "right" ... as the file names them
    QString vertical;   // "top", "center", "bottom" ...
    bool wrap = false;
    bool operator==(const TOxalCellStyle &) const = default;
};

// A rectangle of cells, both corners included, columns and rows from 1.
struct TOxalCellRange
{
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    bool operator==(const TOxalCellRange &) const = default;
};

// One cell of a workbook sheet as the spreadsheet file keeps it: its kind,
// its value, the index of its number format in the workbook's list, the
// index of its style in the workbook's styles and its formula, whose last
// result is the value.
struct TOxalWorkbookCell
{
    enum Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Empty;
    double number = 0; // numbers, and dates as the workbook's day count
    QString text;      // texts, and the error's text
    bool flag = false;
    int format = 0;
    int style = 0;
    QString formula; // without the leading "="; empty for a plain value

    static TOxalWorkbookCell ofNumber(double value, int format = 0);
    static TOxalWorkbookCell ofText(const QString &value);
    static TOxalWorkbookCell ofBoolean(bool value);
};

// A named sheet: rows of cells from row 1 and column 1.
class TOxalWorkbookSheet
{
public:
    QString name;
    // The widths as the file keeps them (characters of the default font),
    // the heights in points; only those set apart from the default.
    QMap<int, double> columnWidths;
    QMap<int, double> rowHeights;
    QList<TOxalCellRange> merges;

    // Empty for a cell outside what the sheet holds.
    const TOxalWorkbookCell &cell(int column, int row) const;
    void setCell(int column, int row, const TOxalWorkbookCell &value);
    // The last row and column holding any cell; 0 for an empty sheet.
    int lastRow() const { return int(m_rows.size()); }
    int lastColumn() const;

private:
    QList<QList<TOxalWorkbookCell>> m_rows;
};

// A workbook of named sheets with its number-format list (index → format
// text, the built-in ones included), its cell styles (index 0 is the
// default look) and whether its day count starts on 1 January 1904 instead
// of 30 December 1899.
class TOxalWorkbook
{
public:
    QList<TOxalWorkbookSheet> sheets;
    QStringList formats;
    QList<TOxalCellStyle> styles;
    bool date1904 = false;

    TOxalWorkbook();

    // The index of a style, added when the workbook has none like it.
    int styleIndex(const TOxalCellStyle &style);

    // The format text of an index; an index outside the list counts as 15.
    QString formatOf(int index) const;
    // Whether a number of this format is a date or a time.
    bool isDateTimeFormat(int index) const;
    // The day count of a cell as 30 December 1899 counts it.
    double days1900(double number) const { return date1904 ? number + 1462 : number; }
};

// ".xlsx" and ".xls" by the file's extension (anything else is refused).
// False with the reason in `error` when the file cannot be read or written.
bool Oxal_ReadWorkbook(const QString &fileName, TOxalWorkbook &book, QString &error);
bool Oxal_WriteWorkbookXlsx(const TOxalWorkbook &book, const QString &fileName, QString &error);

// Whether a number format text shows a date or a time: a date or time letter
// outside quotes, escapes and colour or locale brackets.
bool Oxal_IsDateTimeFormatText(const QString &format);
