/*
 * Questions the X server and sends it input by running xwininfo, xprop and xdotool and reading
 * what they print. Each run blocks the calling thread until the tool ends or the time-out passes.
 * A reading that fails gives empty values, while the input functions answer whether the tool
 * succeeded.
 */
#include "Tavrion_XServer.h"

#include <QPoint>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Tavrion_XServer {

namespace {

constexpr int ToolTimeoutMs = 10000;

QString runTool(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess tool;
    tool.start(program, arguments);
    const bool finished = tool.waitForFinished(ToolTimeoutMs);
    // A tool that could not be started also counts as not finished. The output is returned either
    // way, so a caller that needs a whole answer must pass `ok`.
    if (ok)
        *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (!finished)
        tool.kill();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

int xwininfoValue(const QString &info, const QString &label)
{
    // Multiline lets ^ match at each line's start. "Width: 400" gives 400, and a negative position
    // keeps its sign; a missing label gives 0.
    const QRegularExpression line(u"^\\s*"_s + QRegularExpression::escape(label) + u":\\s*(-?\\d+)"_s,
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).toInt();
}

QRect xwininfoGeometry(const QString &info)
{
    return QRect(xwininfoValue(info, u"Absolute upper-left X"_s), xwininfoValue(info, u"Absolute upper-left Y"_s),
                 xwininfoValue(info, u"Width"_s), xwininfoValue(info, u"Height"_s));
}

// The window IDs of one property line of "xprop -root", in their order:
// "NAME(WINDOW): window id # 0x..., 0x...".
QList<TXWindow> windowList(const QString &line)
{
    QList<TXWindow> windows;
    const qsizetype hash = line.indexOf(u'#');
    if (hash < 0)
        return windows;
    for (const QString &item : line.mid(hash + 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Base 16 accepts the 0x prefix: "# 0x1a, 0x2b" gives 26 and 43.
        const TXWindow window = item.trimmed().toULong(&ok, 16);
        if (ok)
            windows << window;
    }
    return windows;
}

} // namespace

TXWindowState windowState(TXWindow window)
{
    bool ok = false;
    const QString info = runTool(u"xwininfo"_s, {u"-id"_s, QString::number(window)}, &ok);
    if (!ok)
        return {};
    return {info.contains(u"Map State: IsViewable"_s), xwininfoGeometry(info)};
}

TXDesk deskState()
{
    const QString activeName = u"_NET_ACTIVE_WINDOW"_s;
    const QString stackingName = u"_NET_CLIENT_LIST_STACKING"_s;
    TXDesk desk;
    for (const QString &line : runTool(u"xprop"_s, {u"-root"_s, activeName, stackingName}).split(u'\n')) {
        if (line.startsWith(activeName))
            desk.active = windowList(line).value(0);
        else if (line.startsWith(stackingName))
            desk.stacking = windowList(line);
    }
    return desk;
}

QRect screenGeometry()
{
    static const QRect screen = xwininfoGeometry(runTool(u"xwininfo"_s, {u"-root"_s}));
    return screen;
}

bool sendKeys(const QStringList &keys)
{
    bool ok = false;
    runTool(u"xdotool"_s, QStringList{u"key"_s, u"--delay"_s, u"40"_s} + keys, &ok);
    return ok;
}

bool typeText(const QString &text)
{
    bool ok = false;
    // The "--" ends the options, so a text such as "-5" is typed rather than read as one.
    runTool(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"40"_s, u"--"_s, text}, &ok);
    return ok;
}

bool click(const QPoint &screenPoint)
{
    bool ok = false;
    // Both commands go in one run, so the pointer is moved before button 1, the left one, is
    // pressed.
    runTool(u"xdotool"_s,
            {u"mousemove"_s, QString::number(screenPoint.x()), QString::number(screenPoint.y()), u"click"_s, u"1"_s},
            &ok);
    return ok;
}

} // namespace Tavrion_XServer
