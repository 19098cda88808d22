/*
 * Asks Qt about the host: its name, its IPv4 addresses, the documents folder and the version of
 * the running program. The functions keep no state, so each call queries Qt afresh. Version
 * questions first pass a check that the path is the running program itself, and both sources of
 * addresses go through one filter. The Windows version codes come from a fixed mapping of the
 * numbers passed in.
 */
#include "Oxal_HostLib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

namespace {

bool isOwnProgram(const QString &filePath)
{
    // Without an application object there is no program path to compare with.
    if (!QCoreApplication::instance())
        return false;
    // Canonical paths resolve symbolic links and relative parts, so a link to the program matches
    // as well. A file that does not exist gives an empty path.
    return QFileInfo(filePath).canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

QStringList ipv4Of(const QList<QHostAddress> &addresses, bool skipLoopback)
{
    QStringList result;
    for (const QHostAddress &address : addresses) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || (skipLoopback && address.isLoopback()))
            continue;
        const QString text = address.toString();
        // The same address can turn up more than once; the first occurrence fixes its place in the
        // result.
        if (!result.contains(text))
            result.append(text);
    }
    return result;
}

} // namespace

QString Oxal_GetComputerName()
{
    return QSysInfo::machineHostName();
}

bool Oxal_GetFileVersion(const QString &filePath, quint16 &major, quint16 &minor, quint16 &release, quint16 &build)
{
    if (!isOwnProgram(filePath))
        return false;
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    quint16 numbers[4] = {0, 0, 0, 0};
    // Missing parts stay 0 and parts after the fourth are ignored: "5.2" gives 5, 2, 0, 0. A part
    // that is no number or exceeds 65535 fails the call before an output is touched.
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toUShort(&ok);
        if (!ok)
            return false;
    }
    major = numbers[0];
    minor = numbers[1];
    release = numbers[2];
    build = numbers[3];
    return true;
}

QString Oxal_GetFileVersionStr(const QString &filePath)
{
    quint16 major = 0, minor = 0, release = 0, build = 0;
    // The result can be ignored, because a failed call leaves the zeros in place.
    Oxal_GetFileVersion(filePath, major, minor, release, build);
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

QString Oxal_GetLocalIPs(const QString &separator)
{
    const QHostInfo host = QHostInfo::fromName(QHostInfo::localHostName());
    // A failed lookup ends as an empty list too, so it takes the same way to the interface
    // addresses as a loopback-only name.
    QStringList addresses = host.error() == QHostInfo::NoError ? ipv4Of(host.addresses(), true) : QStringList();
    if (addresses.isEmpty())
        addresses = ipv4Of(QNetworkInterface::allAddresses(), true);
    return addresses.join(separator);
}

QString Oxal_GetDocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The size check keeps a folder that is just "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

int Oxal_WindowsVersionCodeOf(int major, int minor, bool ntPlatform)
{
    switch (major) {
    case 3:
        return 3051;
    case 4:
        switch (minor) {
        case 0: return 3950;
        case 10: return 3980;
        case 90: return 3990;
        default: return ntPlatform ? 4000 : -1;
        }
    case 5:
        return minor == 0 ? 5000 : minor == 1 ? 5010 : -1;
    case 6:
        return minor == 0 ? 6000 : minor == 1 ? 6010 : -1;
    default:
        return -1;
    }
}

int Oxal_WindowsVersionCode()
{
    // Not a Windows system: the code for "anything else".
    return -1;
}
