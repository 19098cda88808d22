#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One report file of a report kind, as the print page lists it.
struct TFR4_RepInfo
{
    enum TType { Unreadable = 0, Application = 1, Custom = 2 };

    QString FName;        // folder and file name
    QString FR4_RepCode;  // the sub-code from the file name
    QString FR4_RepName;  // the report's name from its options
    QString FR4_RepDescr; // its description, or the name when it has none
    int TypeCode = Unreadable;
};

// Where a report file's sub-code stands in its name (1-based) and how long it is.
struct TFR4_RepCodePlace
{
    int start = 6;
    int width = 7;
};

// The report files of `mask` ("Vell_0401*.fr3") in the application folder
// and then the custom folder, without subfolders, each read for its name and
// description. A file that cannot be read is listed all the same, named by
// its file name followed by ": Σφάλμα", with its path as description.
QList<TFR4_RepInfo> Vell_FindReportFiles(const QString &mask, const QString &applicationFolder,
                                         const QString &customFolder, TFR4_RepCodePlace place);

// The name and the description lines of a report file, read by the report
// layer's loader (the report element only); false when the file is not a
// report.
bool Vell_ReadReportOptions(const QString &fileName, QString &name, QStringList &description);
