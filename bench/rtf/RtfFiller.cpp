/*
 * Loads the optional data file, hands its contents to a fresh report engine and runs it, turning a
 * load failure or a thrown engine exception into false with the reason in error.
 */
#include "RtfFiller.h"

#include "Ek_DataFile.h"
#include "Ek_Exceptions.h"
#include "Ek_RTF.h"

bool fillTemplate(const QString &templateFile, const QString &dataFile, const QString &outputFile, QString &error)
{
    EkDataFile data;
    // An empty data file name skips loading and the template is run with an empty EkDataFile.
    if (!dataFile.isEmpty() && !data.load(dataFile, error))
        return false;
    TEkRTF report;
    data.applyTo(report);
    report.SetInFile(templateFile);
    report.SetOutFile(outputFile);
    try {
        report.Execute(data.dataSets());
    } catch (const EkException &) {
        error = report.LastErrMsg();
        return false;
    }
    return true;
}
