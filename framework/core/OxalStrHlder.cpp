/*
 * Holds a list of strings and keeps named values, string lists and integer lists as lines in it.
 * Edits such as Assign(), Add() and Clear() run through change(), which puts the OnChanging and
 * OnChange signals around them. The SHRead and SHWrite methods go through a TOxalNamedValues made
 * for each call from the lines, the current Section and the decimal separator. WriteStoredForm()
 * and ReadStoredForm() turn the lines into hexadecimal items, with the key as the first item, and
 * back.
 */
#include "OxalStrHlder.h"

#include "Oxal_NamedValues.h"
#include "Oxal_PlainMessage.h"

#include <QStringDecoder>

#include <algorithm>
#include <stdexcept>

namespace {

const QString sectionSeparator = QStringLiteral("$$$");
const QString itemsCountName = QStringLiteral("ItemsCount");
const QString stringPrefix = QStringLiteral("STR_");
const QString integerPrefix = QStringLiteral("INT_");

// The words must be in capitals, since the comparison is case-sensitive and the caller passes
// upper-case text.
bool startsWithAny(const QString &upper, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&upper](const char *word) { return upper.startsWith(QLatin1String(word)); });
}

// The single ordering for sorting and for the search in Add(); the two must agree or lower_bound
// finds wrong positions.
bool lessIgnoringCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Repeats the key over the bytes: with a two-byte key, byte 2 meets key byte 0 again. Applying it
// twice restores the input, so encoding and decoding share it. An empty key changes nothing.
QByteArray xorWithKey(QByteArray bytes, const QByteArray &key)
{
    if (key.isEmpty())
        return bytes;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes.at(i) ^ key.at(i % key.size()));
    return bytes;
}

} // namespace

// Turns a list of conditions into a where clause in place: "a=1", "b=2", "c=3" become "where",
// "a=1", "and b=2", "and c=3". Blank lines go first, so they neither count as conditions nor
// receive an "and". An empty list stays empty.
void Oxal_MakeItWhereSQL(QStringList &lines)
{
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    if (lines.isEmpty())
        return;
    // In "id in (select k from t where" the word is found at 23, so a where line is still put in
    // front.
    const qsizetype where = lines.constFirst().toUpper().indexOf(QLatin1String("WHERE"));
    // A WHERE further in belongs to a sub-query of the first condition.
    if (where < 0 || where >= 10)
        lines.prepend(QStringLiteral("where"));
    if (lines.size() <= 2)
        return;
    // Index 0 is the where line and index 1 the first condition, which takes no "and".
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString &line = lines[i];
        const QString upper = line.toUpper();
        if (upper.startsWith(QLatin1String("AND ")))
            continue;
        // These are prefixes, not whole words, so an "order by" line passes as OR and is left as
        // it is.
        if (!line.startsWith(QLatin1Char(')')) && !startsWithAny(upper, {"SELECT", "JOIN", "AND", "OR", "#"}))
            line.prepend(QStringLiteral("and "));
        // The mark keeps a line from getting "and" and is then blanked: "#or b=2" ends as " OR
        // B=2", since the upper-case copy replaces the whole line.
        if (upper.startsWith(QLatin1Char('#'))) {
            line = upper;
            line[0] = QLatin1Char(' ');
        }
    }
}

TOxalStrHolder::TOxalStrHolder(QObject *Owner)
    : QObject(Owner), m_decSeparator(Oxal_LocaleDecimalSeparator())
{
}

TOxalStrHolder::~TOxalStrHolder() = default;

// Runs the edit exactly once, between the two signals, so a directly connected OnChanging handler
// still sees the old lines. While a stored form is loading both signals are held back. If the edit
// throws, OnChange is not sent.
template <typename Change>
void TOxalStrHolder::change(Change &&apply)
{
    if (!m_loading)
        Q_EMIT OnChanging();
    apply();
    if (!m_loading)
        Q_EMIT OnChange();
}

void TOxalStrHolder::SetCapacity(qsizetype Capacity)
{
    m_lines.reserve(Capacity);
}

// Only switching on sorts and signals; switching off leaves the lines in their present order. The
// stable sort keeps lines that differ just in case in their earlier order.
void TOxalStrHolder::SetSorted(bool Sorted)
{
    if (m_sorted == Sorted)
        return;
    m_sorted = Sorted;
    if (m_sorted)
        change([this] { std::stable_sort(m_lines.begin(), m_lines.end(), lessIgnoringCase); });
}

// Replaces the lines as a whole and sorts them if needed, but does not apply the duplicate
// setting, which Add() alone checks.
void TOxalStrHolder::Assign(const QStringList &Lines)
{
    change([&] {
        m_lines = Lines;
        if (m_sorted)
            std::stable_sort(m_lines.begin(), m_lines.end(), lessIgnoringCase);
    });
}

// Takes over the lines only; this holder's key, Section and sorting setting stay as they are.
void TOxalStrHolder::Assign(const TOxalStrHolder &Other)
{
    Assign(Other.Strings());
}

void TOxalStrHolder::AssignTo(QStringList &Lines) const
{
    Lines = m_lines;
}

void TOxalStrHolder::Clear()
{
    change([this] { m_lines.clear(); });
}

// Returns the line's index. Unsorted lists append and do not look for duplicates. In a sorted list
// the new line goes before its equals: adding "B" to "a", "b", "c" gives index 1 and "a", "B",
// "b", "c".
qsizetype TOxalStrHolder::Add(const QString &Line)
{
    if (!m_sorted) {
        change([&] { m_lines.append(Line); });
        return m_lines.size() - 1;
    }
    const auto position = std::lower_bound(m_lines.begin(), m_lines.end(), Line, lessIgnoringCase);
    const qsizetype index = position - m_lines.begin();
    const bool duplicate = position != m_lines.end() && QString::compare(*position, Line, Qt::CaseInsensitive) == 0;
    // The index of the line already there is returned, and as nothing changes no signal is sent.
    if (duplicate && m_duplicates == dupIgnore)
        return index;
    // Thrown before change(), so listeners never see an OnChanging for a line that is refused.
    if (duplicate && m_duplicates == dupError)
        throw std::invalid_argument("String list does not allow duplicates");
    change([&] { m_lines.insert(index, Line); });
    return index;
}

void TOxalStrHolder::append(const QString &Line)
{
    Add(Line);
}

void TOxalStrHolder::MakeItWhereSQL()
{
    change([this] { Oxal_MakeItWhereSQL(m_lines); });
}

// The hexadecimal step keeps the item plain ASCII whatever bytes the key produces. "A" is 41
// without a key; with the key "1" it is 41 xor 31, so "70".
QString TOxalStrHolder::EncodeLine(const QString &Line, const QByteArray &Key)
{
    return QString::fromLatin1(xorWithKey(Line.toUtf8(), Key).toHex());
}

// The form's version chooses the reading: 0 returns the item untouched, a negative one reads
// single-byte text, a positive one UTF-8. Without a key, "41" gives 4 * 16 + 1 = 65, an "A".
QString TOxalStrHolder::DecodeLine(const QString &Item, const QByteArray &Key, int InternalVer)
{
    if (InternalVer == 0)
        return Item;
    QByteArray bytes;
    bytes.reserve(Item.size() / 2);
    // Takes whole pairs only, so an odd last character is dropped: "414" yields one byte.
    for (qsizetype i = 0; i + 1 < Item.size(); i += 2) {
        const int high = hexDigit(Item.at(i));
        const int low = hexDigit(Item.at(i + 1));
        // The zero holds the place of an unreadable pair, so that later bytes still meet the right
        // byte of the key.
        bytes.append(high < 0 || low < 0 ? char(0) : char(high * 16 + low));
    }
    // Must come before the blanks are put in; otherwise the key would turn them into other
    // characters.
    bytes = xorWithKey(bytes, Key);
    // A pair that is not hexadecimal reads as a blank.
    for (qsizetype i = 0, pair = 0; pair + 1 < Item.size(); ++i, pair += 2) {
        if (hexDigit(Item.at(pair)) < 0 || hexDigit(Item.at(pair + 1)) < 0)
            bytes[i] = ' ';
    }
    if (InternalVer < 0) {
        // Older forms kept single-byte text of the Greek Windows code page.
        QStringDecoder greek("windows-1253");
        // Latin-1 serves as the fallback when Qt has no converter for that code page.
        return greek.isValid() ? QString(greek(bytes)) : QString::fromLatin1(bytes);
    }
    return QString::fromUtf8(bytes);
}

// With an ancestor, only a difference from it is stored; without one, any line or key is. Lines
// are compared without regard to case, the key exactly.
TOxalStrHolderStoredForm TOxalStrHolder::WriteStoredForm(const TOxalStrHolder *Ancestor) const
{
    TOxalStrHolderStoredForm form;
    if (Ancestor) {
        const bool sameLines = m_lines.size() == Ancestor->m_lines.size()
            && std::equal(m_lines.begin(), m_lines.end(), Ancestor->m_lines.begin(), [](const QString &a, const QString &b) {
                   return QString::compare(a, b, Qt::CaseInsensitive) == 0;
               });
        form.HasStrData = !sameLines || m_key != Ancestor->m_key;
    } else {
        form.HasStrData = !m_lines.isEmpty() || !m_key.isEmpty();
    }
    if (!form.HasStrData)
        return form;
    // The key always takes item 0, even when empty, because ReadStoredForm() reads lines from item
    // 1 on. A key without lines therefore gives one item.
    form.StrData.append(QString::fromLatin1(m_key));
    for (const QString &line : m_lines)
        form.StrData.append(EncodeLine(line, m_key));
    return form;
}

// Replaces the lines without sending change signals. A form without data empties the list but
// leaves the present key in place.
void TOxalStrHolder::ReadStoredForm(const TOxalStrHolderStoredForm &Form)
{
    m_loading = true;
    m_lines.clear();
    if (Form.HasStrData && !Form.StrData.isEmpty()) {
        // The key has to be set before the loop, which decodes each line with it.
        m_key = Form.StrData.constFirst().toLatin1();
        for (qsizetype i = 1; i < Form.StrData.size(); ++i)
            m_lines.append(DecodeLine(Form.StrData.at(i), m_key, Form.InternalVer));
    }
    m_loading = false;
}

namespace {

// A section "Main" gives the text "Main$$$", which keeps equal names in different sections apart.
TOxalNamedValues::Options holderValueOptions(const QString &section, QChar decimalSeparator)
{
    return {section + sectionSeparator, decimalSeparator, true};
}

} // namespace

TOxalNamedValues TOxalStrHolder::reader() const
{
    return TOxalNamedValues(m_lines, holderValueOptions(Section, m_decSeparator), {});
}

// New lines come in through append() and so through Add(), which keeps sorting, the duplicate
// setting and the change signals in force. reader() passes an empty callback instead and can stay
// const.
TOxalNamedValues TOxalStrHolder::writer()
{
    return TOxalNamedValues(m_lines, holderValueOptions(Section, m_decSeparator), [this](const QString &line) { append(line); });
}

void TOxalStrHolder::SHWriteString(const QString &Name, const QString &Text) { writer().Write(Name, Text); }
QString TOxalStrHolder::SHReadString(const QString &Name, const QString &Default) const { return reader().ReadString(Name, Default); }
// The ReadDef methods that take one value use the writer, not the reader, and so are not const.
QString TOxalStrHolder::SHReadDefString(const QString &Name, const QString &Default) { return writer().ReadDefString(Name, Default); }
void TOxalStrHolder::SHWriteInteger(const QString &Name, qint32 N) { writer().WriteInteger(Name, N); }
qint32 TOxalStrHolder::SHReadInteger(const QString &Name, qint32 Default) const { return reader().ReadInteger(Name, Default); }
qint32 TOxalStrHolder::SHReadDefInteger(const QString &Name, qint32 Default) { return writer().ReadDefInteger(Name, Default); }
void TOxalStrHolder::SHWriteBool(const QString &Name, bool B) { writer().WriteBool(Name, B); }
bool TOxalStrHolder::SHReadBool(const QString &Name, bool Default) const { return reader().ReadBool(Name, Default); }
bool TOxalStrHolder::ReadDefboolean(const QString &Name, bool Default) { return writer().ReadDefboolean(Name, Default); }
void TOxalStrHolder::SHWriteFloat(const QString &Name, double X) { writer().WriteFloat(Name, X); }
double TOxalStrHolder::SHReadFloat(const QString &Name, double Default) const { return reader().ReadFloat(Name, Default); }
void TOxalStrHolder::SHWriteDate(const QString &Name, TDateTime D) { writer().WriteDate(Name, D); }
TDateTime TOxalStrHolder::SHReadDate(const QString &Name, TDateTime Default) const { return reader().ReadDate(Name, Default); }
TDateTime TOxalStrHolder::SHReadDefDate(const QString &Name, TDateTime Default) { return writer().ReadDefDate(Name, Default); }
void TOxalStrHolder::SHWriteDateTime(const QString &Name, TDateTime D) { writer().WriteDateTime(Name, D); }
TDateTime TOxalStrHolder::SHReadDateTime(const QString &Name, TDateTime Default) const { return reader().ReadDateTime(Name, Default); }
TDateTime TOxalStrHolder::SHReadDefDateTime(const QString &Name, TDateTime Default) { return writer().ReadDefDateTime(Name, Default); }
void TOxalStrHolder::SHWriteTime(const QString &Name, TDateTime T) { writer().WriteTime(Name, T); }
TDateTime TOxalStrHolder::SHReadTime(const QString &Name, TDateTime Default) const { return reader().ReadTime(Name, Default); }
void TOxalStrHolder::SHWriteDatePair(const QString &Name, TDateTime D1, TDateTime D2) { writer().WriteDatePair(Name, D1, D2); }

void TOxalStrHolder::SHReadDatePair(const QString &Name, TDateTime &D1, TDateTime &D2, TDateTime Default1,
                                    TDateTime Default2) const
{
    reader().ReadDatePair(Name, Default1, Default2, D1, D2);
}

void TOxalStrHolder::SHWriteDateFromTo(const QString &Name, const TOxalDateRangeValues &Range)
{
    writer().WriteDateFromTo(Name, Range);
}

// The order of the defaults differs: this method takes the "to" date first, the reader the "from"
// date, so they are swapped in the call.
void TOxalStrHolder::SHReadDateFromTo(const QString &Name, TOxalDateRangeValues &Range, THowUseRange DefaultMode,
                                      TDateTime DefaultTo, TDateTime DefaultFrom) const
{
    Range = reader().ReadDateFromTo(Name, DefaultFrom, DefaultTo, DefaultMode);
}

// Reads items 1 to ItemsCount: a count of 2 with the prefix "STR_" reads STR_1 and STR_2. A
// missing count means an empty list, a missing item an empty string. After an exception the user
// sees a message and the caller gets the lines read so far.
QStringList TOxalStrHolder::readList(const QString &ASection, const QString &Prefix) const
{
    QStringList lines;
    try {
        const TOxalNamedValues named = reader();
        const qint32 count = named.ReadInteger(itemsCountName, 0);
        for (qint32 i = 1; i <= count; ++i)
            lines.append(named.ReadString(Prefix + QString::number(i), QString()));
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(QStringLiteral("Error in ReadStrings [") + ASection + QLatin1Char(']'));
    }
    return lines;
}

// Stored numbers start at 1 while list indexes start at 0, hence i + 1, matching the loop in
// readList().
void TOxalStrHolder::SHWriteStrings(const QString &ASection, const QStringList &AStrings)
{
    const TOxalNamedValues named = writer();
    named.WriteInteger(itemsCountName, qint32(AStrings.size()));
    for (qsizetype i = 0; i < AStrings.size(); ++i)
        named.Write(stringPrefix + QString::number(i + 1), AStrings.at(i));
}

void TOxalStrHolder::SHReadStrings(const QString &ASection, QStringList &AStrings) const
{
    AStrings = readList(ASection, stringPrefix);
}

// A count of 0 stands for a missing list and for one stored empty, so an emptied list receives the
// defaults again on the next call.
void TOxalStrHolder::SHReadDefStrings(const QString &ASection, QStringList &AStrings, const QStringList &Defaults)
{
    if (reader().ReadInteger(itemsCountName, 0) != 0) {
        SHReadStrings(ASection, AStrings);
        return;
    }
    SHWriteStrings(ASection, Defaults);
    AStrings = Defaults;
}

// Shares the ItemsCount name with the string lists, so a string list and an integer list need
// different values of Section.
void TOxalStrHolder::SHWriteIntArray(const QString &ASection, const TOxalIntegerArray &IntArray)
{
    const TOxalNamedValues named = writer();
    named.WriteInteger(itemsCountName, qint32(IntArray.size()));
    for (qsizetype i = 0; i < IntArray.size(); ++i)
        named.WriteInteger(integerPrefix + QString::number(i + 1), IntArray.at(i));
}

// Items that are missing read as 0. Exceptions pass to the caller, unlike in readList().
void TOxalStrHolder::SHReadIntArray(const QString &ASection, TOxalIntegerArray &IntArray) const
{
    const TOxalNamedValues named = reader();
    const qint32 count = named.ReadInteger(itemsCountName, 0);
    IntArray.clear();
    for (qint32 i = 1; i <= count; ++i)
        IntArray.append(named.ReadInteger(integerPrefix + QString::number(i), 0));
}

void TOxalStrHolder::SHReadDefIntArray(const QString &ASection, TOxalIntegerArray &IntArray,
                                       const TOxalIntegerArray &Defaults)
{
    // Covers reading and writing alike. IntArray receives the defaults only after they were
    // stored, so a failed write leaves it as it was; a failure while reading items can leave it
    // partly filled.
    try {
        if (reader().ReadInteger(itemsCountName, 0) != 0) {
            SHReadIntArray(ASection, IntArray);
            return;
        }
        SHWriteIntArray(ASection, Defaults);
        IntArray = Defaults;
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(QStringLiteral("Error in ReadIntArray [") + ASection + QLatin1Char(']'));
    }
}
