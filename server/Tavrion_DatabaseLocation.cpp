#include "Tavrion_DatabaseLocation.h"

#include <QRegularExpression>

namespace {
constexpr int FirebirdDefaultPort = 3050;
}

TTavrionDatabaseLocation TTavrionDatabaseLocation::parse(const QString &database)
{
    // host:path or host/port:path; a one-letter "host" is a Windows drive.
    static const QRegularExpression remote(QStringLiteral("^([^:/\\\\]{2,})(?:/(\\d+))?:(.+)$"));
    const QRegularExpressionMatch match = remote.match(database);
    if (!match.hasMatch())
        return {QString(), 0, database};
    const QString port = match.captured(2);
    return {match.captured(1), port.isEmpty() ? FirebirdDefaultPort : port.toInt(), match.captured(3)};
}
