/*
 * Watches a folder, and on request its subtree, with a QFileSystemWatcher and signals OnChange.
 * The watcher exists only while the monitor is active, so its presence is the active state.
 * Changes of folder, filter or depth go through restart, which builds a new watcher; its signals
 * lead to changeArrived, which reports at once or starts the delay timer.
 */
#include "Oxal_FolderMonitor.h"

#include <QDir>
#include <QDirIterator>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

TOxalFolderMonitor::TOxalFolderMonitor(QObject *parent)
    : QObject(parent)
{
}

TOxalFolderMonitor::~TOxalFolderMonitor()
{
    // A report still waiting in the delay timer is dropped with it.
    stop();
    delete m_delayTimer;
}

bool TOxalFolderMonitor::Active() const
{
    return m_watcher != nullptr;
}

void TOxalFolderMonitor::SetActive(bool active)
{
    if (active != Active())
        restart(active);
}

unsigned TOxalFolderMonitor::DelayTime() const
{
    return m_delayTimer ? unsigned(m_delayTimer->interval()) : m_delayTime;
}

void TOxalFolderMonitor::SetDelayTime(unsigned milliseconds)
{
    m_delayTime = milliseconds;
    if (!m_delayTimer)
        return;
    if (milliseconds == 0)
        delete m_delayTimer;
    else
        m_delayTimer->setInterval(int(milliseconds));
}

void TOxalFolderMonitor::SetFilter(TOxalFileChangeFilters filter)
{
    if (filter == m_filter)
        return;
    const TOxalFileChangeFilters old = m_filter;
    const bool wasActive = Active();
    m_filter = filter;
    try {
        restart(wasActive);
    } catch (const EOxalFolderMonitorError &) {
        m_filter = old;
        // The way back may fail too, leaving the monitor inactive. That second error is swallowed
        // so that the caller gets the first one.
        try {
            restart(wasActive);
        } catch (const EOxalFolderMonitorError &) {
        }
        throw;
    }
}

void TOxalFolderMonitor::SetFolderName(const QString &folder)
{
    if (folder == m_folderName)
        return;
    m_folderName = folder;
    // If the new folder does not exist the monitor turns inactive, and a later valid name does not
    // wake it; SetActive(true) has to be called again.
    restart(Active());
}

void TOxalFolderMonitor::SetMonitorSubtree(bool subtree)
{
    if (subtree == m_monitorSubtree)
        return;
    m_monitorSubtree = subtree;
    restart(Active());
}

void TOxalFolderMonitor::restart(bool active)
{
    stop();
    // The empty name is tested by itself because QDir takes an empty path as the current
    // directory.
    if (active && !m_folderName.isEmpty() && QDir(m_folderName).exists())
        start();
}

void TOxalFolderMonitor::stop()
{
    // The QPointer turns null with the delete, which makes Active() false.
    delete m_watcher;
}

void TOxalFolderMonitor::start()
{
    auto *watcher = new QFileSystemWatcher(this);
    if (!watcher->addPath(m_folderName)) {
        delete watcher;
        throw EOxalFolderMonitorError("Oxal Rx Error: the folder cannot be watched: " + m_folderName.toStdString());
    }
    // Set only once the folder is watched, so a failure leaves the monitor inactive, and before
    // watchContents, which returns at once without it.
    m_watcher = watcher;
    watchContents(m_folderName);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &folder) {
        // New sub-folders are picked up before the report goes out.
        watchContents(folder);
        changeArrived();
    });
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &TOxalFolderMonitor::changeArrived);
}

bool TOxalFolderMonitor::watchesFiles() const
{
    // The default filter is 0x1B and shares fnSize and fnLastWrite with this mask, so files are
    // watched; with only fnFileName and fnDirName they are not.
    return m_filter & (fnAttributes | fnSize | fnLastWrite | fnLastAccess | fnSecurity);
}

// Qt watches one folder's entries; sub-folders, and the files whose contents
// count, are watched one by one and picked up again after every change.
void TOxalFolderMonitor::watchContents(const QString &folder)
{
    if (!m_watcher)
        return;
    QDir::Filters filters = QDir::NoDotAndDotDot;
    if (m_monitorSubtree)
        filters |= QDir::Dirs;
    if (watchesFiles())
        filters |= QDir::Files;
    if (filters == QDir::NoDotAndDotDot)
        return;
    QStringList paths;
    QDirIterator it(folder, filters, m_monitorSubtree ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        paths.append(it.next());
    const QStringList watchedFiles = m_watcher->files();
    const QStringList watchedFolders = m_watcher->directories();
    QSet<QString> watched(watchedFiles.begin(), watchedFiles.end());
    watched.unite(QSet<QString>(watchedFolders.begin(), watchedFolders.end()));
    // A rescan finds the known paths again; only new ones go to addPaths.
    paths.removeIf([&watched](const QString &path) { return watched.contains(path); });
    if (!paths.isEmpty())
        m_watcher->addPaths(paths);
}

void TOxalFolderMonitor::changeArrived()
{
    if (m_delayTime == 0) {
        Q_EMIT OnChange();
        return;
    }
    // With a delay of 500, changes at 0, 200 and 450 milliseconds give one report at 500.
    if (m_delayTimer)
        return;
    m_delayTimer = new QTimer(this);
    m_delayTimer->setSingleShot(true);
    m_delayTimer->setInterval(int(m_delayTime));
    connect(m_delayTimer, &QTimer::timeout, this, &TOxalFolderMonitor::delayEnded);
    m_delayTimer->start();
}

void TOxalFolderMonitor::delayEnded()
{
    // The timer is still sending its signal, so it is deleted later. The pointer is cleared before
    // OnChange, so that a change arriving during the report starts a new wait.
    m_delayTimer->deleteLater();
    m_delayTimer = nullptr;
    Q_EMIT OnChange();
}
