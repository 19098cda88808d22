/*
 * Decides whether a database's schema is new enough for a gated column. A recorded version is
 * first turned into a level, then compared with the threshold as text; the two Db functions do the
 * same for the logged-in database.
 */
#include "Vell_SchemaLevel.h"

#include <Oxal_ApplLib.h>

namespace {

// The prefix of the versions that this project's schema scripts record.
const QString BuiltSchemaPrefix = QStringLiteral("01.");

QString currentDbVersion()
{
    // Without Appl_Info the version is empty, which sorts below a threshold with any text, so both
    // gates stay shut.
    return Appl_Info ? Appl_Info->Curr_DbSchemaVers : QString();
}

} // namespace

QString Vell_SchemaLevel(const QString &recorded)
{
    return recorded.startsWith(BuiltSchemaPrefix) ? Vell_BuiltSchemaLevel : recorded;
}

bool Vell_SchemaAbove(const QString &recorded, const QString &threshold)
{
    // Text order needs digits padded to equal width: "04.9" would sort above "04.107". A recorded
    // "01.003" becomes "04.107", which is above "04.079" but not above "04.107" itself.
    return QString::compare(Vell_SchemaLevel(recorded), threshold) > 0;
}

bool Vell_SchemaAtLeast(const QString &recorded, const QString &threshold)
{
    return QString::compare(Vell_SchemaLevel(recorded), threshold) >= 0;
}

bool Vell_DbSchemaAbove(const QString &threshold)
{
    return Vell_SchemaAbove(currentDbVersion(), threshold);
}

bool Vell_DbSchemaAtLeast(const QString &threshold)
{
    return Vell_SchemaAtLeast(currentDbVersion(), threshold);
}
