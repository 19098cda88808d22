#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

// One entry of the help's contents list.
struct TOxalHelpTopic
{
    QString title;
    QUrl page;
};

// The help folder's map file: the contents list in reading order, and the
// page (with its place on the page) that each help context opens. Windows
// give their window kind as their help context; the application's own help
// is the main context.
class TOxalHelpMap
{
public:
    static constexpr int MainContext = 100000;
    static QString MapFileName(const QString &helpFolder);

    explicit TOxalHelpMap(const QString &helpFolder);

    bool IsFound() const { return !m_contents.isEmpty(); }
    bool Maps(int context) const { return m_pages.contains(context); }
    // A context the map doesn't name opens the main page, not an error.
    QUrl PageOf(int context) const;
    QUrl HomePage() const { return PageOf(MainContext); }
    const QList<TOxalHelpTopic> &Contents() const { return m_contents; }
    QList<int> Contexts() const { return m_pages.keys(); }

private:
    QUrl pageUrl(const QString &mapped) const;

    QString m_folder;
    QList<TOxalHelpTopic> m_contents;
    QHash<int, QUrl> m_pages;
};
