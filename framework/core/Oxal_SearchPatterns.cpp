#include "Oxal_SearchPatterns.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_LangLib.h"
#include "Oxal_MessageHook.h"
#include "Oxal_SqlQuote.h"
#include "Oxal_TextClean.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString withWildcards(QString pattern)
{
    pattern.replace(u'*', u'%');
    pattern.replace(u'?', u'_');
    if (!pattern.isEmpty() && !pattern.endsWith(u'%'))
        pattern += u'%';
    return pattern;
}

} // namespace

// A typed apostrophe is left out rather than doubled: the pattern is then the
// same text whether a caller binds it or pastes it between its own quotes.
QString Oxal_LikePattern(QStringView text)
{
    return withWildcards(Oxal_TrimBlanks(text).toString()).remove(u'\'');
}

QString Oxal_LikePatternUpper(QStringView text)
{
    QString pattern = withWildcards(Uni_UpperCase(text));
    if (pattern.isEmpty())
        pattern = u"%"_s;
    return pattern.remove(u'\'');
}

QString Oxal_SearchPatternUpper(QStringView text)
{
    QString pattern = Uni_UpperCase(text);
    if (pattern.size() > 1) {
        const qsizetype star = pattern.indexOf(u'*');
        if (star >= 0)
            pattern[star] = u'%';
    }
    if (!pattern.isEmpty() && !pattern.endsWith(u'%') && !Oxal_IsInteger(pattern))
        pattern += u'%';
    return Oxal_SqlDoubleQuotes(pattern);
}

namespace {

void showIdListProblem(const QString &message)
{
    OxalMessageDlg(message, mkStop, {Oxal_MsgCancelCaption()}, 0);
}

bool hasOnlyIdListChars(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u',' || c == u' ';
    });
}

// Cuts ranges out of the list: the comma on either side of each dash (from
// the second character on) becomes "|", so "1,2,5-9,12" reads "1,2|5-9|12".
QString withRangesCutOut(QString text)
{
    for (qsizetype dash = text.indexOf(u'-', 1); dash >= 0; dash = text.indexOf(u'-', dash + 1)) {
        const qsizetype before = text.lastIndexOf(u',', dash);
        if (before >= 0)
            text[before] = u'|';
        const qsizetype after = text.indexOf(u',', dash);
        if (after >= 0)
            text[after] = u'|';
    }
    return text;
}

QString rangeCondition(const QString &part, const QString &field)
{
    const qsizetype dash = part.indexOf(u'-');
    qint32 low = Oxal_StrToInt(part.left(dash).trimmed());
    qint32 high = Oxal_StrToInt(part.mid(dash + 1).trimmed());
    if (low > high)
        std::swap(low, high);
    return u"(%1 between %2 and %3)"_s.arg(field).arg(low).arg(high);
}

// The IDs are pasted as typed, so each must be a number: "1 2" or "1,,2"
// would otherwise reach the server as broken SQL.
QString listCondition(QString part, const QString &field)
{
    if (part.endsWith(u','))
        part.chop(1);
    for (const QString &id : part.split(u','))
        Oxal_StrToInt(id.trimmed());
    return u"(%1 in (%2))"_s.arg(field, part);
}

QString partCondition(const QString &part, const QString &field)
{
    return part.contains(u'-') ? rangeCondition(part, field) : listCondition(part, field);
}

} // namespace

QString Oxal_IDListToSQL(QStringView idList, const QString &field)
{
    const QString text = Oxal_TrimBlanks(idList).toString();
    if (text.isEmpty()) {
        showIdListProblem(u"Δεν έχετε συμπληρώσει κανένα ID!"_s);
        return {};
    }
    if (!hasOnlyIdListChars(text)) {
        showIdListProblem(u"Μη αποδεκτοί χαρακτήρες στα IDs!<br>(επιτρέπονται μόνο αριθμοί,κενά,κόμμα και η παύλα...)"_s);
        return {};
    }
    try {
        QStringList conditions;
        for (const QString &rawPart : withRangesCutOut(text).split(u'|')) {
            const QString part = rawPart.trimmed();
            if (part.isEmpty() || part == u"," || part == u"-")
                continue;
            conditions += partCondition(part, field);
        }
        return conditions.join(u" or "_s);
    } catch (const EOxalConvertError &error) {
        showIdListProblem(u"Σφάλμα στα IDs<br>"_s + error.message());
        return {};
    }
}
