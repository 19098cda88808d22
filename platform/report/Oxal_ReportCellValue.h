#pragma once

#include <QDate>
#include <QString>

// What a printed text is worth in a spreadsheet: an amount or number in the
// Greek form ("1.500,00", "-16.694,25", "12"), a date ("22/12/2026"), or a
// text. Codes stay texts: a leading zero ("0401") or anything beside the
// digits and their separators keeps the text as printed.
struct TOxalReportCellValue
{
    enum Kind { Text, Number, Date };
    Kind kind = Text;
    double number = 0;
    QDate date;
    int decimals = 0;     // of a number, as printed
    bool grouped = false; // a number printed with thousands grouping, or an amount that could not show it

    // The spreadsheets' format code of a number ("#,##0.00"), in their
    // neutral form: "," groups, "." marks the decimals.
    QString numberFormat() const;
};

TOxalReportCellValue Oxal_ReportCellValue(const QString &text);
