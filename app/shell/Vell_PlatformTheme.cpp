#include "Vell_PlatformTheme.h"

#include <QFileInfo>
#include <QtGlobal>

bool Vell_UseGtkDialogsWhenInstalled(const QString &pluginsFolder)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME"))
        return false;
    if (!QFileInfo::exists(pluginsFolder + QStringLiteral("/platformthemes/libqgtk3.so")))
        return false;
    qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    return true;
}
