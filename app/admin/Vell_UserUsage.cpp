#include "Vell_UserUsage.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

using namespace Qt::StringLiterals;

namespace {

struct TUsageCount
{
    const char *table;
    // The condition naming the user; every `?` is the user's ID.
    const char *condition;
    const char *text;
};

constexpr TUsageCount usageCounts[] = {
    {"T_ENERG", "EN_USER=? or CR_USER=? or UPD_USER=?", "<br> <b>%D</b> εγγρ.Κιν.Υποθέσεων"},
    {"T_ECONOM", "EN_USER=? or CR_USER=? or UPD_USER=?", "<br> <b>%D</b> εγγρ.Οικον.Κιν.Υποθέσεων"},
    {"T_RELFILES", "EN_USER=? or CR_USER=? or UPD_USER=?", "<br> <b>%D</b> εγγρ.Συσχ.Εγγράφων Υποθέσεων"},
    {"T_CROSSYP", "CRY_PERSON=? and CRY_KIND=512", "<br> <b>%D</b> εγγρ. Συσχέτισης Ατόμων/Υποθέσεων"},
    {"T_SYNALL", "SY_USER_INS=? or SY_USER_UPD=?", "<br> <b>%D</b> εγγρ.Συναλλασσομένων"},
    {"T_LGDOCS", "LD_USER_INS=? or LD_USER_UPD=?", "<br> <b>%D</b> εγγρ.Πράξεων Λογ/κής"},
    {"T_RECSETS", "(RST_USER_INS=? or RST_USER_UPD=?) and RST_ATTR>0", "<br> <b>%D</b> εγγρ.Set Εγγραφών"},
    {"T_THREADS", "THR_USER_INS=? or THR_USER_UPD=?", "<br> <b>%D</b> εγγρ.Νημάτων.Υποθέσεων"},
    {"T_ROLES", "ROLE_USER_INS=? or ROLE_USER_UPD=?", "<br> <b>%D</b> εγγρ.Ρόλων Χειριστών"},
    {"T_USERS", "USR_USER_INS=? or USR_USER_UPD=?", "<br> <b>%D</b> εγγρ.Χειριστών"},
    {"T_ENSH_MOVES", "ENSHMOVE_USER_INS=? or ENSHMOVE_USER_UPD=?", "<br> <b>%D</b> εγγρ.Κινήσεων Ενσήμων"},
    {"T_AUTODOCS", "ADOC_USER_INS=? or ADOC_USER_UPD=?", "<br> <b>%D</b> εγγρ.Αυτόματα παραγ.Δικογράφων"},
    {"T_HIST_ACTIONS", "HACT_USER_INS=? or HACT_USER_UPD=?", "<br> <b>%D</b> εγγρ.Ιστορικού Κρίσιμων Ενεργειών"},
    {"T_INTEMAILS_DET", "IEMAILDET_USER=?", "<br> <b>%D</b> εγγρ.Εσωτερικής Αλληλογραφίας"},
};

} // namespace

QStringList Vell_UserUsageTables()
{
    QStringList tables;
    for (const TUsageCount &count : usageCounts)
        tables << QString::fromLatin1(count.table);
    return tables;
}

TVell_UserUsageStatement Vell_UserUsageStatement(const QSet<QString> &existingTables)
{
    TVell_UserUsageStatement statement;
    QStringList counts;
    for (const TUsageCount &count : usageCounts) {
        const QString table = QString::fromLatin1(count.table);
        if (!existingTables.contains(table))
            continue;
        const QString condition = QString::fromLatin1(count.condition);
        statement.Parameters += int(condition.count(u'?'));
        counts << u"(select count(*) from %1 where %2) %1"_s.arg(table, condition);
    }
    if (!counts.isEmpty())
        statement.Sql = u"select "_s + counts.join(u", "_s) + u" from RDB$DATABASE"_s;
    return statement;
}

QString Vell_UserUsageLines(const TOxalDataSet &counts)
{
    QString lines;
    if (!counts.isActive() || counts.isEmpty())
        return lines;
    for (const TUsageCount &count : usageCounts) {
        const TOxalField *field = counts.findField(QString::fromLatin1(count.table));
        const int value = field ? field->asInteger() : 0;
        if (value > 0)
            lines += QString::fromUtf8(count.text).replace(u"%D"_s, QString::number(value));
    }
    return lines;
}
