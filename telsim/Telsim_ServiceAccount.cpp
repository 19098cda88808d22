/*
 * Gathers what the login at tavrion-server needs into one TTelsimOfficeLogin: the address from the
 * command line, the user from the environment or a settings file. Both functions fill their own
 * fields and can be called in either order; the caller may use the login only when both returned
 * true.
 */
#include "Telsim_ServiceAccount.h"

#include "Telsim_Office.h"

#include <Oxal_BaseIniFile.h>

#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("SERVICE");

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool readableByOthers(const QString &file)
{
    // One of the two read bits is enough to refuse the file.
    const QFileDevice::Permissions permissions = QFileInfo(file).permissions();
    return permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace

bool Telsim_ParseServerAddress(const QString &address, TTelsimOfficeLogin &login, QString *error)
{
    // The last colon separates, so a host may hold colons itself: "::1:4000" gives "::1" and 4000.
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    // Zero is excluded as well as -1: ":10021" has no host, and ok stays false.
    const uint port = colon > 0 ? address.mid(colon + 1).toUInt(&ok) : 0;
    if (!ok || port == 0 || port > 65535)
        return fail(error, QStringLiteral("--server needs HOST:PORT, not \"%1\"").arg(address));
    login.host = address.left(colon);
    login.port = quint16(port);
    return true;
}

bool Telsim_ReadServiceAccount(const QString &settingsFile, TTelsimOfficeLogin &login, QString *error)
{
    login.user = qEnvironmentVariable("TAVRION_TELSIM_USER");
    login.password = qEnvironmentVariable("TAVRION_TELSIM_PASSWORD");
    // The file is opened only when a value is still missing, and fills just that one.
    if ((login.user.isEmpty() || login.password.isEmpty()) && !settingsFile.isEmpty()) {
        if (!QFileInfo::exists(settingsFile))
            return fail(error, QStringLiteral("the settings file %1 does not exist").arg(settingsFile));
        if (readableByOthers(settingsFile))
            return fail(error, QStringLiteral("the settings file %1 holds a password and others may read it").arg(settingsFile));
        const TOxalBaseIniFile settings(settingsFile);
        if (login.user.isEmpty())
            login.user = settings.ReadString(Section, QStringLiteral("USER"), QString()).trimmed();
        // Not trimmed, unlike the user: blanks may belong to a password.
        if (login.password.isEmpty())
            login.password = settings.ReadString(Section, QStringLiteral("PASSWORD"), QString());
    }
    if (login.user.isEmpty() || login.password.isEmpty())
        return fail(error, QStringLiteral("the service user needs TAVRION_TELSIM_USER and TAVRION_TELSIM_PASSWORD "
                                          "or a settings file that names them"));
    return true;
}
