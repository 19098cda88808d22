#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The worksheet's files: ".TO2" written and read, the older ".TOK" only
// read. Both are text in code page 1253, one record a line.

// A row as it is written: the two flags as their cells hold them, the
// amounts in cents (0 when the cell is empty), the dates and the remarks.
struct TVell_TokoiFileRow
{
    QString counts;
    QString bears;
    qint64 debt = 0;
    qint64 payment = 0;
    QDate start;
    QDate end;
    QString remarks;
};

// The header, the notes, the lines marker and one line per row, each ended
// by CR LF.
QByteArray Vell_WriteTokoiFile(const QStringList &notes, const QList<TVell_TokoiFileRow> &rows);

// What a file gives the worksheet: the notes and the cell texts of columns
// 1 to 7 of each row from row 1 on, at most `maxRows` of them.
struct TVell_TokoiFileContent
{
    QStringList notes;
    QList<QStringList> rows;
    // The rows past the worksheet's last line.
    int leftOut = 0;
    // Set when the file was refused or its reading stopped; the rows read
    // before stay.
    QString error;
    bool headerMissing = false;
};

// `olderLayout` reads ".TOK": every line is a row, its fields taken as they
// stand. Else ".TO2": amounts with "|" get `decimalSeparator`, day numbers
// become dates "dd/MM/yyyy", "REM" lines are skipped anywhere.
TVell_TokoiFileContent Vell_ReadTokoiFile(const QByteArray &bytes, bool olderLayout, QChar decimalSeparator,
                                          int maxRows);
