/*
 * Answers a letter's requests for pictures and styles with the bytes of files below one folder,
 * and with an empty value for everything else; SetLetterFolder must come before the letter is
 * loaded.
 */
#include "Oxal_EmailPreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

TOxalEmailPreview::TOxalEmailPreview(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void TOxalEmailPreview::SetLetterFolder(const QString &folder)
{
    m_folder = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

QVariant TOxalEmailPreview::loadResource(int, const QUrl &name)
{
    if (m_folder.isEmpty())
        return {};
    QString path;
    if (name.isRelative() && name.host().isEmpty())
        path = QDir(m_folder).filePath(name.path());
    else if (name.isLocalFile())
        path = name.toLocalFile();
    else
        return {};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Both paths are canonical, so "../" and symbolic links are already resolved; the added slash
    // keeps a folder "mail/12" from matching "mail/123/a.png".
    if (canonical.isEmpty() || !canonical.startsWith(m_folder + QLatin1Char('/')))
        return {};
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
