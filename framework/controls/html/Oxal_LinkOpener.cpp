#include "Oxal_LinkOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace {

void openWithDesktop(const QUrl &url) { QDesktopServices::openUrl(url); }

// The opener in place: a plain one, a checked one, or (neither) the desktop's.
struct TInstalledOpener {
    TOxalLinkOpener plain;
    TOxalCheckedLinkOpener checked;
};

TInstalledOpener &installedOpener()
{
    static TInstalledOpener opener;
    return opener;
}

bool openThroughInstalled(const QUrl &url)
{
    const TInstalledOpener &opener = installedOpener();
    if (opener.checked)
        return opener.checked(url);
    if (opener.plain) {
        opener.plain(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace

// The desktop's opener handed out stands for the desktop, which also tells
// when no program took a file.
TOxalLinkOpener Oxal_SetLinkOpener(TOxalLinkOpener opener)
{
    TInstalledOpener &installed = installedOpener();
    TOxalLinkOpener previous = installed.plain || installed.checked ? installed.plain : TOxalLinkOpener(openWithDesktop);
    const auto *target = opener.target<void (*)(const QUrl &)>();
    const bool desktop = !opener || (target && *target == openWithDesktop);
    installed = {desktop ? TOxalLinkOpener() : std::move(opener), {}};
    return previous;
}

TOxalCheckedLinkOpener Oxal_SetCheckedLinkOpener(TOxalCheckedLinkOpener opener)
{
    TOxalCheckedLinkOpener previous = installedOpener().checked;
    installedOpener() = {{}, std::move(opener)};
    return previous;
}

bool Oxal_IsDesktopLink(const QString &target)
{
    const QString trimmed = target.trimmed();
    return trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

bool Oxal_OpenDesktopLink(const QString &target)
{
    if (!Oxal_IsDesktopLink(target))
        return false;
    openThroughInstalled(QUrl(target.trimmed()));
    return true;
}

bool Oxal_OpenLink(const QUrl &url)
{
    return openThroughInstalled(url);
}

bool Oxal_OpenLocalFile(const QString &fileName)
{
    return openThroughInstalled(QUrl::fromLocalFile(fileName));
}
