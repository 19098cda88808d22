/*
 * Keeps the calls made to one person at a time, and converts the root IDs of answered and
 * unanswered calls to and from text lines. The two arrays are written as prefixed lines, answered
 * ones first, and read back by the same prefixes.
 */
#include "Vell_TelInfo.h"

namespace {

const QString answeredPrefix = QStringLiteral("SUCC|");
const QString unansweredPrefix = QStringLiteral("FAIL|");
constexpr int MaxIdLength = 255;

// The ID after the prefix, or 0 when it is not a whole number of at least 1.
qint32 rootIdAfter(const QString &line, const QString &prefix)
{
    // Text that is not a number, or one too large for 32 bits, leaves ok false. The callers can
    // use 0 as "no ID" because valid IDs start at 1.
    bool ok = false;
    const qint32 id = line.mid(prefix.size(), MaxIdLength).toInt(&ok);
    return ok && id >= 1 ? id : 0;
}

} // namespace

TToAPersonsCallsList::TToAPersonsCallsList()
    : FLastCalls(GrowBy)
{
}

// Only the marks are reset: the old elements stay in FLastCalls and are overwritten later, so
// FLastUsedElem alone tells which ones count.
void TToAPersonsCallsList::ZeroData()
{
    FLastUsedElem = -1;
    FLastCalled_PersonID = 0;
}

void TToAPersonsCallsList::AddACall(const QString &, qint32 PersonID, const QString &ATelCategTreeCode,
                                    const QString &APhoneNr, const QString &ACTE_TypeStr, qint32 ACallHow,
                                    qint32 ACallHist, qint32 acte)
{
    // The list belongs to one person, so a call to another empties it. The ID is set after
    // ZeroData, which clears it.
    if (PersonID != FLastCalled_PersonID) {
        ZeroData();
        FLastCalled_PersonID = PersonID;
    }
    for (int p = 0; p <= FLastUsedElem; ++p) {
        if (FLastCalls.at(p).CTE_ID != acte)
            continue;
        // A known call is not listed twice: it takes the new category code, keeps its other values
        // and moves to the front. With the IDs 5, 7, 9, a repeat of 9 gives 9, 5, 7. The copy is
        // taken first because the removal destroys the element.
        TToAPersonCall call = FLastCalls.at(p);
        call.Tel_EnCategTreeCode = ATelCategTreeCode;
        FLastCalls.remove(p);
        FLastCalls.insert(0, call);
        return;
    }
    ++FLastUsedElem;
    // Keeps at least one spare element behind the last used one: at a size of 10, using index 9
    // already makes the list grow.
    if (FLastUsedElem >= FLastCalls.size() - 1)
        FLastCalls.resize(FLastCalls.size() + GrowBy);
    FLastCalls[FLastUsedElem] = {acte, ACallHist, ACallHow, ACTE_TypeStr, APhoneNr, ATelCategTreeCode};
}

TTelephony_Info::TTelephony_Info()
    : History(std::make_unique<QStringList>())
    , LastPersonTelCalls(std::make_unique<TToAPersonsCallsList>())
{
}

void TTelephony_Info::WriteEnTypesToStrings(QStringList &lines) const
{
    lines.clear();
    for (qint32 id : TelSuccRootID_Arr)
        lines.append(answeredPrefix + QString::number(id));
    for (qint32 id : TelFailRootID_Arr)
        lines.append(unansweredPrefix + QString::number(id));
}

// Replaces both arrays. Spaces around a line and its letter case do not matter, so " succ|12"
// gives the answered ID 12; "SUCC|0" and lines with neither prefix are passed over.
void TTelephony_Info::ReadEnTypesFromStrings(const QStringList &lines)
{
    TelSuccRootID_Arr.clear();
    TelFailRootID_Arr.clear();
    for (const QString &raw : lines) {
        const QString line = raw.trimmed().toUpper();
        if (line.startsWith(answeredPrefix)) {
            if (const qint32 id = rootIdAfter(line, answeredPrefix))
                TelSuccRootID_Arr.append(id);
        } else if (line.startsWith(unansweredPrefix)) {
            if (const qint32 id = rootIdAfter(line, unansweredPrefix))
                TelFailRootID_Arr.append(id);
        }
    }
}
