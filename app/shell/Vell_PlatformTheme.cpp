#include "Vell_PlatformTheme.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QtGlobal>

#include <cmath>
#include <utility>

namespace {

// GTK ends the program when it finds no display, as on the offscreen and
// minimal platforms and on a workstation started without a desktop.
bool gtkFindsADisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").split(':').value(0);
    if (!platform.isEmpty() && platform != "xcb" && !platform.startsWith("wayland"))
        return false;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

bool Vell_UseGtkDialogsWhenInstalled(const QString &pluginsFolder)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME") || !gtkFindsADisplay())
        return false;
    if (!QFileInfo::exists(pluginsFolder + QStringLiteral("/platformthemes/libqgtk3.so")))
        return false;
    qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    return true;
}

namespace {

constexpr double readableContrast = 4.5;

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The grey moves towards black on a light ground, towards white on a dark
// one, only as far as it must: it still looks disabled.
QColor readableOn(const QColor &ground, QColor text)
{
    const QColor far = relativeLuminance(ground) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20 && Vell_ColourContrast(text, ground) < readableContrast; ++step)
        text = QColor::fromRgbF(text.redF() + (far.redF() - text.redF()) * 0.15,
                                text.greenF() + (far.greenF() - text.greenF()) * 0.15,
                                text.blueF() + (far.blueF() - text.blueF()) * 0.15);
    return Vell_ColourContrast(text, ground) < readableContrast ? far : text;
}

} // namespace

double Vell_ColourContrast(const QColor &one, const QColor &other)
{
    const double a = relativeLuminance(one) + 0.05;
    const double b = relativeLuminance(other) + 0.05;
    return a > b ? a / b : b / a;
}

void Vell_UseReadableDisabledTexts()
{
    QPalette palette = QApplication::palette();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> roles[] = {
        {QPalette::Text, QPalette::Base}, {QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button}};
    for (const auto &[text, ground] : roles)
        palette.setColor(QPalette::Disabled, text,
                         readableOn(palette.color(QPalette::Disabled, ground), palette.color(QPalette::Disabled, text)));
    QApplication::setPalette(palette);
}
