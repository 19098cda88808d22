/*
 * Finds the person and case behind a phone number, checks a name against a user ID, and stores a
 * finished call as two rows joined by the call's ID. Nothing is kept here between calls; all
 * access goes through the TTelsimOffice passed in. A query that yields no table is treated like
 * one without a match.
 */
#include "Telsim_CallRecords.h"

#include "Telsim_Office.h"

#include <Oxal_TableImage.h>

namespace {

// Durations are stored as fractions of a day: 21600 seconds become 0.25.
constexpr double SecondsOfDay = 86400.0;
constexpr int OpponentKind = 2;

} // namespace

std::optional<TTelsimPhone> Telsim_FindPhone(TTelsimOffice &office, const QString &number)
{
    // The left join keeps a number that has no person, and coalesce keeps one missing name part
    // from making the whole name null.
    const std::optional<TOxalTableImage> phones = office.query(
        QStringLiteral("select CTE_ID, CTE_SYNALL, trim(coalesce(SY_LNAME, '') || ' ' || coalesce(SY_FNAME, '')) "
                       "from T_COLL_TELS left join T_SYNALL on SY_ID = CTE_SYNALL where CTE_TEL = ?"),
        {number.trimmed()});
    // With two records for one number there is no telling who is meant, so the result is the same
    // as for none.
    if (!phones || phones->rows.size() != 1)
        return std::nullopt;
    const QList<QVariant> &row = phones->rows.first();
    TTelsimPhone phone{row.at(0).toLongLong(), row.at(1).toLongLong(), row.at(2).toString(), 0};
    const std::optional<TOxalTableImage> cases = office.query(
        QStringLiteral("select first 1 CRY_YP from T_CROSSYP where CRY_PERSON = ? and CRY_KIND = ? order by CRY_YP"),
        {phone.person, OpponentKind});
    // Without a case, or if this query fails, caseId stays 0 and the phone is still returned.
    if (cases && !cases->rows.isEmpty())
        phone.caseId = cases->rows.first().at(0).toLongLong();
    return phone;
}

bool Telsim_UserMatches(TTelsimOffice &office, qint64 userId, const QString &name)
{
    const std::optional<TOxalTableImage> users = office.query(
        QStringLiteral("select USR_NAME, USR_UNAME, USR_DIAKR from V_USERS_SHARED where USR_ID = ?"), {userId});
    // A blank name is refused first, as it would otherwise equal any name column that is empty.
    if (!users || users->rows.size() != 1 || name.trimmed().isEmpty())
        return false;
    for (const QVariant &known : users->rows.first())
        if (known.toString().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Telsim_WriteCallRows(TTelsimOffice &office, const TTelsimCallRecord &call, QString *error)
{
    // Taken before the inserts because both rows carry it, as TCD_ID and as NCA_TCD.
    const qint64 callId = office.newId(QStringLiteral("GEN_TCD_ID"));
    if (callId <= 0) {
        if (error)
            *error = QStringLiteral("no new ID for the call row");
        return false;
    }
    // The second insert runs only if the first succeeded. TCD_WHEN is when the call started,
    // NCA_WHEN when the row is written.
    return office.execute(
               QStringLiteral("insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_INOUT, "
                              "TCD_CALL_KIND, TCD_DURATION, TCD_DURATION_CONN, TCD_RESULT, TCD_HISTORY, TCD_USER_INS, "
                              "TCD_USER_UPD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {callId, call.phoneRecord, call.started, call.userId,
                call.answered ? QStringLiteral("+") : QStringLiteral("-"), call.inOut, call.callKind,
                call.durationSecs / SecondsOfDay, call.connectedSecs / SecondsOfDay, call.result, call.history,
                call.userId, call.userId},
               error)
           && office.execute(QStringLiteral("insert into T_NEW_CALLS (NCA_TCD, NCA_TEL, NCA_SYNALL, NCA_LINE, NCA_USER, "
                                            "NCA_NUMBER, NCA_WHEN) values (?, ?, ?, ?, ?, ?, ?)"),
                             {callId, call.phoneRecord, call.person, call.line, call.userId, call.number,
                              QDateTime::currentDateTime()},
                             error);
}
