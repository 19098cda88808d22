/*
 * Translates document-template definitions between their stored text and the rows of a sheet, in
 * one of two layouts chosen by comparing dates. Vell_AutoDocGeneration makes the choice, and one
 * type must keep the same result through all later calls, since field count, script position,
 * headers and widths follow from it. Decoding and encoding both bring a row to the exact field
 * count before they touch its script field.
 */
#include "Vell_AutoDocDefinition.h"

#include <Vell_ApplInfo.h>

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace {

constexpr int fourthFields = 7;
constexpr int earlierFields = 8;
constexpr double msecsPerDay = 86400000.0;

// Times compared to the millisecond, as the database keeps them.
qint64 wholeMilliseconds(TDateTime value)
{
    // Rounding removes the tiny errors of a fractional day count, so two times equal to the
    // millisecond compare equal: 45000.5 days become 3888043200000.
    return qRound64(value * msecsPerDay);
}

QString lineBreaksAsMarkers(QString text)
{
    // CR LF goes first; replacing lone line feeds first would leave a stray carriage return before
    // the marker.
    text.replace(u"\r\n"_s, Vell_AutoDocLineBreakMarker);
    text.replace(u'\n', Vell_AutoDocLineBreakMarker);
    return text;
}

} // namespace

TDateTime Vell_AutoDocV4StartDate()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Dikogr_Info.V4StartDate : 0;
}

TVell_AutoDocGeneration Vell_AutoDocGeneration(TDateTime insertedAt, TDateTime v4StartDate)
{
    return wholeMilliseconds(insertedAt) > wholeMilliseconds(v4StartDate) ? TVell_AutoDocGeneration::Fourth
                                                                          : TVell_AutoDocGeneration::Earlier;
}

int Vell_AutoDocFieldCount(TVell_AutoDocGeneration generation)
{
    return generation == TVell_AutoDocGeneration::Fourth ? fourthFields : earlierFields;
}

int Vell_AutoDocScriptField(TVell_AutoDocGeneration generation)
{
    return Vell_AutoDocFieldCount(generation) - 1;
}

QStringList Vell_AutoDocColumnHeaders(TVell_AutoDocGeneration generation)
{
    // Headers and widths must keep as many entries as Vell_AutoDocFieldCount gives, seven here and
    // eight below.
    if (generation == TVell_AutoDocGeneration::Fourth)
        return {u"Attr"_s,     u"Είδος"_s,      u"RefCode"_s,    u"Περιγραφή"_s, u"Συνάρτηση Πρότασης Τιμής"_s,
                u"Παράμετροι"_s, u"Script Code"_s};
    return {u"Επανάληψη"_s, u"Είδος"_s, u"RefCode"_s, u"Περιγραφή"_s, u"Σχετιζόμενα Πεδία"_s,
            u"Συνάρτηση Πρότασης Τιμής"_s, u"Τιμή"_s, u"Script Code"_s};
}

QList<int> Vell_AutoDocColumnWidths(TVell_AutoDocGeneration generation)
{
    if (generation == TVell_AutoDocGeneration::Fourth)
        return {30, 70, 90, 200, 400, 150, 150};
    return {30, 70, 90, 200, 400, 150, 10, 150};
}

QStringList Vell_AutoDocSplitLine(const QString &line)
{
    QStringList fields = line.split(Vell_AutoDocFieldSeparator);
    // Just one empty end is removed, so empty last fields survive: a, separator, separator gives a
    // and one empty field.
    if (line.endsWith(Vell_AutoDocFieldSeparator))
        fields.removeLast();
    return fields;
}

QList<TVell_AutoDocRow> Vell_AutoDocDecode(const QString &text, TVell_AutoDocGeneration generation)
{
    const int count = Vell_AutoDocFieldCount(generation);
    const int script = Vell_AutoDocScriptField(generation);
    QList<TVell_AutoDocRow> rows;
    for (const QString &line : text.split(u"\r\n"_s)) {
        if (line.isEmpty())
            continue;
        TVell_AutoDocRow row = Vell_AutoDocSplitLine(line).mid(0, count);
        // Padding comes before the script field is read, as its index would be out of range in a
        // shorter row.
        while (row.size() < count)
            row.append(QString());
        row[script].replace(Vell_AutoDocLineBreakMarker, u"\n"_s);
        rows.append(row);
    }
    return rows;
}

QString Vell_AutoDocEncode(const QList<TVell_AutoDocRow> &rows, TVell_AutoDocGeneration generation)
{
    const int count = Vell_AutoDocFieldCount(generation);
    const int script = Vell_AutoDocScriptField(generation);
    QStringList lines;
    for (const TVell_AutoDocRow &given : rows) {
        // Ends the list instead of skipping the row, so filled rows below it are not written.
        if (given.value(0).isEmpty())
            break;
        TVell_AutoDocRow row = given.mid(0, count);
        while (row.size() < count)
            row.append(QString());
        row[script] = lineBreaksAsMarkers(row.at(script));
        QString line;
        for (const QString &field : std::as_const(row))
            line += field + Vell_AutoDocFieldSeparator;
        lines.append(line);
    }
    return lines.join(u"\r\n"_s);
}
