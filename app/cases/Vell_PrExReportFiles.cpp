/*
 * Finds the report files matching a mask and turns each into a list entry, with the sub-code cut
 * from its file name and the name and description read from its contents.
 */
#include "Vell_PrExReportFiles.h"

#include <Oxal_Report.h>

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

TFR4_RepInfo reportFile(const QFileInfo &file, int type, TFR4_RepCodePlace place)
{
    TFR4_RepInfo info;
    info.FName = file.absoluteFilePath();
    // The place is 1-based while mid counts from 0: start 6 and width 7 take "0401ABC" out of
    // "Vell_0401ABC.fr3".
    info.FR4_RepCode = file.fileName().mid(place.start - 1, place.width);
    QString name;
    QStringList description;
    // On failure the entry returns early, so TypeCode keeps its default Unreadable whichever
    // folder the file is in.
    if (!Vell_ReadReportOptions(info.FName, name, description)) {
        info.FR4_RepName = file.fileName() + u": Σφάλμα"_s;
        info.FR4_RepDescr = info.FName;
        return info;
    }
    info.TypeCode = type;
    info.FR4_RepName = name;
    info.FR4_RepDescr = description.join(u' ').trimmed();
    if (info.FR4_RepDescr.isEmpty())
        info.FR4_RepDescr = name;
    return info;
}

void appendFolder(QList<TFR4_RepInfo> &files, const QString &mask, const QString &folder, int type,
                  TFR4_RepCodePlace place)
{
    // QDir takes an empty path as the current directory, so without this check an unset folder
    // would list files from there.
    if (folder.isEmpty())
        return;
    const QFileInfoList found = QDir(folder).entryInfoList({mask}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : found)
        files << reportFile(file, type, place);
}

} // namespace

QList<TFR4_RepInfo> Vell_FindReportFiles(const QString &mask, const QString &applicationFolder,
                                         const QString &customFolder, TFR4_RepCodePlace place)
{
    QList<TFR4_RepInfo> files;
    // Application files come first, each folder sorted by name; a file name present in both
    // folders is listed twice.
    appendFolder(files, mask, applicationFolder, TFR4_RepInfo::Application, place);
    appendFolder(files, mask, customFolder, TFR4_RepInfo::Custom, place);
    return files;
}

bool Vell_ReadReportOptions(const QString &fileName, QString &name, QStringList &description)
{
    return TOxalReport::ReadInfo(fileName, name, description);
}
