#include "Tavrion_DeskDriver.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int PollMs = 40;
// Qt maps a PNG's quality to zlib's level as (100 - quality) * 9 / 91: 80 is level 1.
constexpr int FastPngQuality = 80;

QString fileNamePart(const QString &name)
{
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_-]+"_s);
    return QString(name).replace(unsafe, u"-"_s);
}

} // namespace

TDeskDriver::TDeskDriver(const QString &folder)
    : m_folder(folder)
{
    QDir().mkpath(m_folder);
    m_clock.start();
}

QString TDeskDriver::elapsed() const
{
    return u"[%1 s]"_s.arg(m_clock.elapsed() / 1000.0, 6, 'f', 1);
}

bool TDeskDriver::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(PollMs);
    }
    return true;
}

bool TDeskDriver::waitOnGui(const std::function<bool()> &condition, int timeoutMs)
{
    return waitUntil([&condition] { return onGui([&condition] { return condition(); }); }, timeoutMs);
}

QString TDeskDriver::shot(const QString &name)
{
    const QString file =
        QDir(m_folder).filePath(u"%1-%2.png"_s.arg(++m_shots, 3, 10, QChar(u'0')).arg(fileNamePart(name)));
    // The root window: what the X server shows, frames and all. A shot is
    // packed at zlib's fastest level: the default level took a third of the
    // whole test's CPU, for files a little smaller.
    const bool saved = onGui([&file] {
        return QGuiApplication::primaryScreen()->grabWindow(0).save(file, "PNG", FastPngQuality);
    });
    return saved ? file : u"(no screenshot)"_s;
}

void TDeskDriver::fail(const QString &subject, const QString &what)
{
    const QString text = u"FAIL %1: %2 (screenshot %3)"_s.arg(subject, what, shot(u"FAIL-"_s + subject));
    m_failures << text;
    std::fprintf(stderr, "%s %s\n", qPrintable(elapsed()), qPrintable(text));
    std::fflush(stderr);
}

bool TDeskDriver::check(bool holds, const QString &subject, const QString &what)
{
    if (!holds)
        fail(subject, what);
    return holds;
}

void TDeskDriver::note(const QString &text) const
{
    std::fprintf(stdout, "%s %s\n", qPrintable(elapsed()), qPrintable(text));
    std::fflush(stdout);
}
