/*
 * Writes two small UTF-8 settings files next to the given settings file. A file that already
 * exists counts as success and is left alone, so both functions can be called at every start.
 */
#include "Tavrion_DemoCriteria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool Tavrion_AddDemoPropertyCriteria(const QString &iniFile, QString *error)
{
    const QString folder = QFileInfo(iniFile).absolutePath();
    QFile file(folder + QStringLiteral("/Select_Properties.ini"));
    if (file.exists())
        return true;
    // The result of mkpath is not looked at: a folder that could not be made shows up as a failed
    // open below, which supplies the reason.
    QDir().mkpath(folder);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The byte-order mark tells the reader the file is UTF-8.
    file.write("\xEF\xBB\xBF");
    file.write(QStringLiteral("SEL_PROP$$$CityE=Λάρισα\nSEL_PROP$$$CityCh=1\n").toUtf8());
    return true;
}

bool Tavrion_AddDemoCollProgressParams(const QString &iniFile, QString *error)
{
    const QString folder = QFileInfo(iniFile).absolutePath();
    QFile file(folder + QStringLiteral("/Αιγαίου ανά θέμα.pro"));
    if (file.exists())
        return true;
    QDir().mkpath(folder);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(QStringLiteral("PAR$$$DescrEd=Αιγαίου ανά θέμα\nPAR$$$CustOn=0\nPAR$$$NoCustOn=1\n"
                              "PAR$$$ThemaOn=1\nPAR$$$ThemaEd=Είσπραξη*\nPAR$$$GroupByThemaOn=1\n")
                   .toUtf8());
    return true;
}
