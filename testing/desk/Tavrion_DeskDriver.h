#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <type_traits>

// The desk test's side of the program: it runs on a thread of its own, so
// that a window's modal loop never stops it; it reads and drives the widgets
// on the GUI thread, waits by polling with a time-out, and records every
// failed check with the window it concerns and a screenshot of the screen.
class TDeskDriver
{
public:
    explicit TDeskDriver(const QString &folder);

    // Runs `work` on the GUI thread, inside whatever event loop runs there,
    // and answers its result. On the GUI thread itself it runs at once, as
    // a blocking call to the own thread would wait for ever.
    template <class Work> static auto onGui(Work work)
    {
        using Result = std::invoke_result_t<Work>;
        if (QThread::currentThread() == qApp->thread()) {
            return work();
        } else if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(qApp, std::move(work), Qt::BlockingQueuedConnection);
        } else {
            Result result{};
            QMetaObject::invokeMethod(qApp, std::move(work), Qt::BlockingQueuedConnection, &result);
            return result;
        }
    }
    // Starts `work` on the GUI thread and returns at once: for what may open
    // a modal loop there.
    template <class Work> static void postToGui(Work work)
    {
        QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
    }

    // Polls `condition` on this thread until it holds; false at the time-out.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs);
    // The same for a condition read on the GUI thread.
    static bool waitOnGui(const std::function<bool()> &condition, int timeoutMs);

    // The whole screen as the X server shows it, into the test's folder;
    // the file's path.
    QString shot(const QString &name);
    // Seconds since the start, leading every line the test writes, so that
    // a slow step shows.
    QString elapsed() const;
    // Records a failed check of `subject` (a window or an action) with a
    // screenshot taken now.
    void fail(const QString &subject, const QString &what);
    // Records it unless `holds`; answers `holds`.
    bool check(bool holds, const QString &subject, const QString &what);
    void note(const QString &text) const;

    const QStringList &failures() const { return m_failures; }

private:
    QString m_folder;
    QStringList m_failures;
    int m_shots = 0;
    QElapsedTimer m_clock;
};
