// The settings members of TOxalRTFormF: its place and size and the values of
// groups of controls, in the section IniSection of the script's IniFile.
#include "Oxal_RTFormF.h"

#include "Oxal_ScriptIniFile.h"

#include <Oxal_MultiValues.h>
#include <Oxal_ScriptError.h>
#include <Oxal_WinPos.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

const QString rtPositionKey = QStringLiteral("WRECT");
const QString rtPositionDefault = QStringLiteral("50,50,0,0");
constexpr int rtScreenReserve = 30;

} // namespace

TOxalIniFile &TOxalRTFormF::Ini() const
{
    if (!m_iniFile)
        throw TOxalScriptRuntimeError(
            QStringLiteral("The dialog has no IniFile: assign one before its settings members"),
            QStringLiteral("EInvalidOperation"));
    return m_iniFile->File();
}

// At most 30 pixels short of the screen's right and bottom edges, so that a
// place stored on a larger screen stays reachable.
void TOxalRTFormF::keepOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize area = screen->geometry().size();
    move(std::min(x(), area.width() - rtScreenReserve), std::min(y(), area.height() - rtScreenReserve));
}

void TOxalRTFormF::ReadPosSizeVars_FromIni(int &T, int &L, int &CW, int &CH) const
{
    Ini().ReadWinPosSizeIntoVars(IniSection, rtPositionKey, rtPositionDefault, T, L, CW, CH);
}

void TOxalRTFormF::ReadSize_FromIni()
{
    Ini().ReadWinSize(IniSection, rtPositionKey, this);
    keepOnScreen();
}

void TOxalRTFormF::ReadPos_FromIni()
{
    int top = 0, left = 0, clientWidth = 0, clientHeight = 0;
    ReadPosSizeVars_FromIni(top, left, clientWidth, clientHeight);
    move(left, top);
    keepOnScreen();
}

void TOxalRTFormF::ReadPosSize_FromIni()
{
    int top = 0, left = 0, clientWidth = 0, clientHeight = 0;
    ReadPosSizeVars_FromIni(top, left, clientWidth, clientHeight);
    resize(clientWidth != 0 ? clientWidth : width(), clientHeight != 0 ? clientHeight : height());
    move(left, top);
    keepOnScreen();
}

void TOxalRTFormF::WritePosSize_ToIni()
{
    Ini().WriteString(IniSection, rtPositionKey, Oxal_WinPosToStr(this));
}

void TOxalRTFormF::IniWriteMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal)
{
    Oxal_WriteMultiVal(Ini(), IniSection, Ctrls, Names, UseObjVal);
}

void TOxalRTFormF::IniReadMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names,
                                   const QVariantList &DefVals, bool UseObjVal)
{
    Oxal_ReadMultiVal(Ini(), IniSection, Ctrls, Names, DefVals, UseObjVal);
}
