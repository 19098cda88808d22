#pragma once

#include "Oxal_FolderWatch.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <stdexcept>

class QFileSystemWatcher;
class QTimer;

// What kinds of change count.
enum TOxalFileChangeFilter {
    fnFileName = 0x01,
    fnDirName = 0x02,
    fnAttributes = 0x04,
    fnSize = 0x08,
    fnLastWrite = 0x10,
    fnLastAccess = 0x20,
    fnCreation = 0x40,
    fnSecurity = 0x100,
};
using TOxalFileChangeFilters = int;

// A folder that cannot be watched.
class EOxalFolderMonitorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reports changes inside one folder through OnChange, on the main thread. With
// a DelayTime the changes of that many milliseconds after the first one are
// gathered into one report.
class TOxalFolderMonitor : public QObject, public TOxalFolderWatch
{
    Q_OBJECT
public:
    static constexpr TOxalFileChangeFilters DefaultFilter = fnFileName | fnDirName | fnSize | fnLastWrite;

    explicit TOxalFolderMonitor(QObject *parent = nullptr);
    ~TOxalFolderMonitor() override;

    bool Active() const override;
    // A folder that does not exist (or none) leaves the monitor inactive.
    void SetActive(bool active) override;
    unsigned DelayTime() const;
    void SetDelayTime(unsigned milliseconds);
    TOxalFileChangeFilters Filter() const { return m_filter; }
    // When the watch cannot be set up with the new filter the old one comes back
    // and the error is raised.
    void SetFilter(TOxalFileChangeFilters filter);
    const QString &FolderName() const override { return m_folderName; }
    void SetFolderName(const QString &folder) override;
    bool MonitorSubtree() const { return m_monitorSubtree; }
    void SetMonitorSubtree(bool subtree);

Q_SIGNALS:
    void OnChange();

private:
    void restart(bool active);
    void stop();
    void start();
    void watchContents(const QString &folder);
    void changeArrived();
    void delayEnded();
    bool watchesFiles() const;

    QPointer<QFileSystemWatcher> m_watcher;
    QPointer<QTimer> m_delayTimer;
    unsigned m_delayTime = 0;
    TOxalFileChangeFilters m_filter = DefaultFilter;
    QString m_folderName;
    bool m_monitorSubtree = true;
};
