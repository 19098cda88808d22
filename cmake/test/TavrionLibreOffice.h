#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

// The LibreOffice profile of this test program: made by its first run and
// kept for the next ones, which then skip the seconds of making one. The
// conversions of one program run one after another, so they never share it
// at once.
inline QString libreOfficeProfile()
{
    static QTemporaryDir folder;
    return QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
}
