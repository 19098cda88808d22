#include "Vell_PrExReportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

TFR4_RepInfo reportFile(const QFileInfo &file, int type, TFR4_RepCodePlace place)
{
    TFR4_RepInfo info;
    info.FName = file.absoluteFilePath();
    info.FR4_RepCode = file.fileName().mid(place.start - 1, place.width);
    QString name;
    QStringList description;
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
    appendFolder(files, mask, applicationFolder, TFR4_RepInfo::Application, place);
    appendFolder(files, mask, customFolder, TFR4_RepInfo::Custom, place);
    return files;
}

// A report file is an XML document whose root element is the report, with
// its options as attributes.
bool Vell_ReadReportOptions(const QString &fileName, QString &name, QStringList &description)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != u"TfrxReport"_s)
        return false;
    const QXmlStreamAttributes options = xml.attributes();
    name = options.value(u"ReportOptions.Name"_s).toString();
    description = options.value(u"ReportOptions.Description.Text"_s).toString().split(QRegularExpression(u"\r?\n"_s));
    return !xml.hasError();
}
