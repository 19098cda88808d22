/*
 * Keeps text lines and one integer per line in two parallel lists, and reads or writes typed
 * values among the lines. Typed calls go through a short-lived TOxalNamedValues made by reader()
 * or writer(), which carries the section prefix and the decimal separator. String lists and
 * integer arrays are built on top of those single values, as a count followed by numbered lines.
 * The ID methods use only the integers, while MakeItWhereSQL edits the lines and keeps the
 * integers in step.
 */
#include "Oxal_Strings.h"

#include "OxalStrHlder.h"
#include "Oxal_NamedValues.h"
#include "Oxal_PlainMessage.h"

namespace {

// A list "L" of two entries is kept under L__Cnt, L__1 and L__2. Positions start at 1, and the
// writers and readers of both kinds of list depend on these same names.
QString countName(const QString &listName) { return listName + QStringLiteral("__Cnt"); }
QString lineName(const QString &listName, qsizetype position) { return listName + QStringLiteral("__") + QString::number(position); }

} // namespace

// The separators are taken once, when the list is created. The decimal one is handed to every
// reader and writer, so values written and read through one object use the same sign even if the
// locale changes in between.
TOxalStrings::TOxalStrings()
    : FSysThousandSep(Oxal_LocaleThousandSeparator()), FSysDecimalSep(Oxal_LocaleDecimalSeparator())
{
}

// Both lists must grow and shrink together, because position i in one belongs to position i in the
// other. The result is the position of the new line.
qsizetype TOxalStrings::AddObject(const QString &Line, qint64 Object)
{
    m_lines.append(Line);
    m_objects.append(Object);
    return m_lines.size() - 1;
}

void TOxalStrings::Clear()
{
    m_lines.clear();
    m_objects.clear();
}

namespace {

TOxalNamedValues::Options listValueOptions(const QString &section, QChar decimalSeparator)
{
    // An empty section gives no prefix at all, not a bare "$$$".
    return {section.isEmpty() ? QString() : section + QStringLiteral("$$$"), decimalSeparator, false};
}

} // namespace

// Made afresh for each call, so a section set in the meantime applies to the next access. Its
// empty last argument leaves it no way to add a line, which suits the const readers.
TOxalNamedValues TOxalStrings::reader() const
{
    return TOxalNamedValues(m_lines, listValueOptions(FSection, FSysDecimalSep), {});
}

TOxalNamedValues TOxalStrings::writer()
{
    // New lines go through Add and not straight into m_lines, so each gets its integer 0 and the
    // two lists stay equally long. The callback holds this object's address, so the writer must
    // not outlive the list.
    return TOxalNamedValues(m_lines, listValueOptions(FSection, FSysDecimalSep), [this](const QString &line) { Add(line); });
}

void TOxalStrings::WriteString(const QString &Ident, const QString &AString) { writer().Write(Ident, AString); }
QString TOxalStrings::ReadString(const QString &Ident, const QString &Default) const { return reader().ReadString(Ident, Default); }
// The ReadDef calls use writer() and are therefore not const: unlike the plain reads, they are
// given the means to append a line.
QString TOxalStrings::ReadDefString(const QString &Ident, const QString &Default) { return writer().ReadDefString(Ident, Default); }
void TOxalStrings::WriteFloat(const QString &Ident, double Value) { writer().WriteFloat(Ident, Value); }
double TOxalStrings::ReadFloat(const QString &Ident, double Default) const { return reader().ReadFloat(Ident, Default); }
void TOxalStrings::WriteInteger(const QString &Ident, qint32 Value) { writer().WriteInteger(Ident, Value); }
qint32 TOxalStrings::ReadInteger(const QString &Ident, qint32 Default) const { return reader().ReadInteger(Ident, Default); }
qint32 TOxalStrings::ReadDefInteger(const QString &Ident, qint32 Default) { return writer().ReadDefInteger(Ident, Default); }
void TOxalStrings::WriteBool(const QString &Ident, bool Value) { writer().WriteBool(Ident, Value); }
bool TOxalStrings::ReadBool(const QString &Ident, bool Default) const { return reader().ReadBool(Ident, Default); }
bool TOxalStrings::ReadDefboolean(const QString &Ident, bool Default) { return writer().ReadDefboolean(Ident, Default); }
void TOxalStrings::WriteDate(const QString &Ident, TDateTime Value) { writer().WriteDate(Ident, Value); }
TDateTime TOxalStrings::ReadDate(const QString &Ident, TDateTime Default) const { return reader().ReadDate(Ident, Default); }
TDateTime TOxalStrings::ReadDefDate(const QString &Ident, TDateTime Default) { return writer().ReadDefDate(Ident, Default); }
void TOxalStrings::WriteDateTime(const QString &Ident, TDateTime Value) { writer().WriteDateTime(Ident, Value); }
TDateTime TOxalStrings::ReadDateTime(const QString &Ident, TDateTime Default) const { return reader().ReadDateTime(Ident, Default); }
TDateTime TOxalStrings::ReadDefDateTime(const QString &Ident, TDateTime Default) { return writer().ReadDefDateTime(Ident, Default); }
void TOxalStrings::WriteTime(const QString &Ident, TDateTime Value) { writer().WriteTime(Ident, Value); }
TDateTime TOxalStrings::ReadTime(const QString &Ident, TDateTime Default) const { return reader().ReadTime(Ident, Default); }
void TOxalStrings::WriteDatePair(const QString &Ident, TDateTime First, TDateTime Second) { writer().WriteDatePair(Ident, First, Second); }

void TOxalStrings::ReadDatePair(const QString &Ident, TDateTime FirstDefault, TDateTime SecondDefault, TDateTime &First,
                                TDateTime &Second) const
{
    reader().ReadDatePair(Ident, FirstDefault, SecondDefault, First, Second);
}

void TOxalStrings::WriteColor(const QString &Ident, TColor Value) { writer().WriteColor(Ident, Value); }
TColor TOxalStrings::ReadColor(const QString &Ident, TColor Default) const { return reader().ReadColor(Ident, Default); }
void TOxalStrings::WriteFont(const QString &Ident, const TOxalFont &Font) { writer().WriteFont(Ident, Font); }
void TOxalStrings::ReadFont(const QString &Ident, TOxalFont &Font) const { reader().ReadFont(Ident, Font); }
void TOxalStrings::WriteRectPosSize(const QString &Ident, int t, int l, int cw, int ch) { writer().WriteRectPosSize(Ident, t, l, cw, ch); }

void TOxalStrings::ReadRectPosSizeIntoVars(const QString &Ident, const QString &Default, int &t, int &l, int &cw,
                                           int &ch) const
{
    reader().ReadRectPosSizeIntoVars(Ident, Default, t, l, cw, ch);
}

QString TOxalStrings::FloatToOxalDecStr(double Nr) const
{
    return Oxal_FloatToOxalDecStr(Nr);
}

double TOxalStrings::OxalDecStrToFloat(const QString &s) const
{
    return Oxal_OxalDecStrToFloat(s, FSysDecimalSep);
}

QStringList TOxalStrings::readList(const QString &Name, const QString &ErrorText) const
{
    QStringList lines;
    // A missing count reads as 0 and gives an empty list; a missing entry gives an empty text, so
    // later entries keep their positions. If reading raises, the user sees the message and the
    // caller gets the entries gathered so far.
    try {
        const TOxalNamedValues named = reader();
        const qint32 count = named.ReadInteger(countName(Name), 0);
        for (qint32 i = 1; i <= count; ++i)
            lines.append(named.ReadString(lineName(Name, i), QString()));
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(ErrorText + QStringLiteral(" [") + Name + QLatin1Char(']'));
    }
    return lines;
}

void TOxalStrings::WriteStrings(const QString &ListName, const QStringList &AStrings)
{
    // One writer serves the count and all entries, so they share the same section prefix.
    const TOxalNamedValues named = writer();
    named.WriteInteger(countName(ListName), qint32(AStrings.size()));
    for (qsizetype i = 0; i < AStrings.size(); ++i)
        named.Write(lineName(ListName, i + 1), AStrings.at(i));
}

void TOxalStrings::ReadStrings(const QString &ListName, QStringList &AStrings) const
{
    // The caller's list is replaced, not added to, also when readList has reported an error.
    AStrings = readList(ListName, QStringLiteral("Error in TOxalStrings.ReadStrings"));
}

void TOxalStrings::ReadDefStrings(const QString &ListName, QStringList &AStrings, const QStringList &DefStrings)
{
    // A count of 0, stored or missing, selects the defaults. A negative count takes the stored
    // path and gives an empty list, as the loop in readList never starts.
    if (reader().ReadInteger(countName(ListName), 0) != 0) {
        AStrings = readList(ListName, QStringLiteral("Error in TOxalStrings.ReadDefStrings"));
        return;
    }
    WriteStrings(ListName, DefStrings);
    AStrings = DefStrings;
}

void TOxalStrings::WriteIntArray(const QString &ArrName, const TOxalIntegerArray &IntArray)
{
    const TOxalNamedValues named = writer();
    named.WriteInteger(countName(ArrName), qint32(IntArray.size()));
    for (qsizetype i = 0; i < IntArray.size(); ++i)
        named.WriteInteger(lineName(ArrName, i + 1), IntArray.at(i));
}

void TOxalStrings::ReadIntArray(const QString &ArrName, TOxalIntegerArray &IntArray) const
{
    const TOxalNamedValues named = reader();
    // The count is read before the array is cleared, so an exception at this point leaves the
    // caller's array as it was. There is no guard here; ReadDefIntArray supplies its own.
    const qint32 count = named.ReadInteger(countName(ArrName), 0);
    IntArray.clear();
    for (qint32 i = 1; i <= count; ++i)
        IntArray.append(named.ReadInteger(lineName(ArrName, i), 0));
}

void TOxalStrings::ReadDefIntArray(const QString &ArrName, TOxalIntegerArray &IntArray,
                                   const TOxalIntegerArray &DefIntArray)
{
    // The guard covers the count, the reading and the writing of defaults. After the message the
    // caller's array may be untouched or partly filled, depending on where the exception came.
    try {
        if (reader().ReadInteger(countName(ArrName), 0) != 0) {
            ReadIntArray(ArrName, IntArray);
            return;
        }
        WriteIntArray(ArrName, DefIntArray);
        IntArray = DefIntArray;
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(QStringLiteral("Error in ReadDefIntArray.ReadIntDefArray [") + ArrName + QLatin1Char(']'));
    }
}

QString TOxalStrings::Get_Objects_IDS() const
{
    QStringList ids;
    ids.reserve(m_objects.size());
    // Lines added without an integer count as 0 and are not skipped: 5, 0 and 7 give "5,0,7".
    for (qint64 object : m_objects)
        ids.append(QString::number(object));
    return ids.join(QLatin1Char(','));
}

void TOxalStrings::Get_Objects_IDs_Strings(QStringList *AStrings, int IdsPerRow) const
{
    if (!AStrings) {
        Oxal_ShowPlainMessage(QStringLiteral("Nil AStrings in TOxalStrings.Get_Objects_IDs_Strings!"));
        return;
    }
    AStrings->clear();
    // At least 1, since a step of 0 would keep the loop below from ever ending.
    const qsizetype perRow = qMax(IdsPerRow, 1);
    for (qsizetype start = 0; start < m_objects.size(); start += perRow) {
        QStringList row;
        // Five IDs with two per row start rows at 0, 2 and 4; the limit by the list's size makes
        // the last row "5" alone for the IDs 1 to 5.
        for (qsizetype i = start; i < qMin(start + perRow, m_objects.size()); ++i)
            row.append(QString::number(m_objects.at(i)));
        AStrings->append(row.join(QLatin1Char(',')));
    }
}

void TOxalStrings::MakeItWhereSQL()
{
    // Blank lines go with their integers; the "where" line, when one is put in
    // front, carries none.
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        if (m_lines.at(i).trimmed().isEmpty()) {
            m_lines.removeAt(i);
            m_objects.removeAt(i);
        }
    }
    // Counted after the blank lines are gone, so that any growth comes from the call below. One
    // integer is put in front for it, which holds only as long as that call adds a single line, at
    // the start.
    const qsizetype before = m_lines.size();
    Oxal_MakeItWhereSQL(m_lines);
    if (m_lines.size() > before)
        m_objects.prepend(0);
}
