#pragma once

#include <Oxal_Types.h>

#include <QList>
#include <QString>
#include <QStringList>

// The two generations of document-template types. A type inserted strictly
// after the start date of the fourth generation is of the fourth (seven
// fields a definition line, a type script); any other of the earlier one
// (eight fields, no script). The generation never changes after insertion.
enum class TVell_AutoDocGeneration { Earlier, Fourth };

TVell_AutoDocGeneration Vell_AutoDocGeneration(TDateTime insertedAt, TDateTime v4StartDate);
// The office's start date of the fourth generation, 0 before the
// application's information is set up.
TDateTime Vell_AutoDocV4StartDate();
inline bool Vell_IsAutoDocV4(TDateTime insertedAt, TDateTime v4StartDate)
{
    return Vell_AutoDocGeneration(insertedAt, v4StartDate) == TVell_AutoDocGeneration::Fourth;
}

// The definition text of a type (ADT_DEFINITION): one definition a line,
// lines joined by CR LF, each field followed by the separator, so that a
// written line ends with it. Inside the script field (the last one) a line
// break is written as the marker.
inline const QString Vell_AutoDocFieldSeparator = QStringLiteral("<@||@>");
inline const QString Vell_AutoDocLineBreakMarker = QStringLiteral("\u00ABL@F\u00BB");

// One definition line as fields; the fields of a row as the sheet shows them.
using TVell_AutoDocRow = QStringList;

// Seven or eight.
int Vell_AutoDocFieldCount(TVell_AutoDocGeneration generation);
// The field that carries line breaks as the marker: the last one.
int Vell_AutoDocScriptField(TVell_AutoDocGeneration generation);
// The sheet's column headers and widths of a generation.
QStringList Vell_AutoDocColumnHeaders(TVell_AutoDocGeneration generation);
QList<int> Vell_AutoDocColumnWidths(TVell_AutoDocGeneration generation);

// The fields of one written line as stored, split at the separators; the
// empty rest after the last separator is not a field. Markers stay.
QStringList Vell_AutoDocSplitLine(const QString &line);

// The rows of a definition text, one for each non-empty line, each with
// exactly the generation's fields (missing ones empty, extra ones dropped)
// and line feeds for the markers of the script field.
QList<TVell_AutoDocRow> Vell_AutoDocDecode(const QString &text, TVell_AutoDocGeneration generation);

// The definition text of rows as the sheet holds them: the first row whose
// first field (the attribute or the repetition) is empty ends the list; in
// the script field CR LF and then any lone line feed become the marker.
QString Vell_AutoDocEncode(const QList<TVell_AutoDocRow> &rows, TVell_AutoDocGeneration generation);
