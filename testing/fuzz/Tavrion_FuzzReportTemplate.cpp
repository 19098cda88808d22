// The report template loader: a template file from the office's folders
// loaded for a run and for the designer.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_ReportError.h>
#include <Oxal_ReportLoader.h>
#include <Oxal_ReportTemplate.h>

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = Tavrion_FuzzInputFile(Tavrion_FuzzBytes(data, size),
                                               QStringLiteral("template.fr3"));
    if (file.isEmpty())
        return 0;
    try {
        OxalReportLoader::load(file);
    } catch (const TOxalReportError &) {
    }
    try {
        OxalReportLoader::loadForDesign(file);
    } catch (const TOxalReportError &) {
    }
    QString name;
    QStringList description;
    try {
        OxalReportLoader::readInfo(file, name, description);
    } catch (const TOxalReportError &) {
    }
    return 0;
}
