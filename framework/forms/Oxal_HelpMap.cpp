/*
 * Reads the help folder's map file once, on construction, and answers page lookups from memory.
 */
#include "Oxal_HelpMap.h"

#include <Oxal_BaseIniFile.h>

#include <QDir>

using namespace Qt::StringLiterals;

QString TOxalHelpMap::MapFileName(const QString &helpFolder)
{
    return QDir(helpFolder).filePath(u"HelpContexts.ini"_s);
}

TOxalHelpMap::TOxalHelpMap(const QString &helpFolder) : m_folder(helpFolder)
{
    const TOxalBaseIniFile map(MapFileName(helpFolder));
    for (const auto &[page, title] : map.ReadSectionEntries(u"Contents"_s))
        m_contents << TOxalHelpTopic{title, pageUrl(page)};
    for (const auto &[context, page] : map.ReadSectionEntries(u"Contexts"_s)) {
        bool isNumber = false;
        const int number = context.toInt(&isNumber);
        // Keys that are not whole numbers are passed over.
        if (isNumber)
            m_pages.insert(number, pageUrl(page));
    }
}

// Falls back in steps: the context's own page, the main context's page, the first page of the
// contents, then an empty QUrl.
QUrl TOxalHelpMap::PageOf(int context) const
{
    if (const auto found = m_pages.constFind(context); found != m_pages.constEnd())
        return *found;
    return m_pages.value(MainContext, m_contents.isEmpty() ? QUrl() : m_contents.first().page);
}

QUrl TOxalHelpMap::pageUrl(const QString &mapped) const
{
    // The anchor is split off because fromLocalFile would take # as part of the file name:
    // guide.html#print becomes the file guide.html with the fragment print.
    const QString file = mapped.section(u'#', 0, 0);
    QUrl url = QUrl::fromLocalFile(QDir(m_folder).absoluteFilePath(file));
    if (mapped.contains(u'#'))
        url.setFragment(mapped.section(u'#', 1));
    return url;
}
