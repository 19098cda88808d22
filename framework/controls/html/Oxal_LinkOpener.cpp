#include "Oxal_LinkOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace {

void openWithDesktop(const QUrl &url) { QDesktopServices::openUrl(url); }

TOxalLinkOpener &installedOpener()
{
    static TOxalLinkOpener opener = openWithDesktop;
    return opener;
}

} // namespace

TOxalLinkOpener Oxal_SetLinkOpener(TOxalLinkOpener opener)
{
    TOxalLinkOpener previous = installedOpener();
    installedOpener() = opener ? std::move(opener) : TOxalLinkOpener(openWithDesktop);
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
    installedOpener()(QUrl(target.trimmed()));
    return true;
}

void Oxal_OpenLink(const QUrl &url)
{
    installedOpener()(url);
}

void Oxal_OpenLocalFile(const QString &fileName)
{
    installedOpener()(QUrl::fromLocalFile(fileName));
}
