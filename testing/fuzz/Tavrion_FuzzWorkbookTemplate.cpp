// The workbook template reader: an Excel 2007 or 97-2003 template read, and
// its tags filled from named values and a table, as a window fills one.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_SheetReport.h>
#include <Oxal_Workbook.h>

#include <QCoreApplication>
#include <QDate>

namespace {

const TOxalSheetReport &filler()
{
    static TOxalSheetReport report = [] {
        TOxalSheetReport made;
        made.setValue(QStringLiteral("RepName"), QStringLiteral("Κατάσταση"));
        made.setValue(QStringLiteral("WhenStamp"), QDate(2026, 3, 1));
        made.setTable(QStringLiteral("Cases"),
                      {{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("AMOUNT")},
                       {{1, QStringLiteral("Άννα"), 10.5}, {2, QStringLiteral("Βασίλης"), 0.0}}});
        made.setFunction(QStringLiteral("Upper"), [](const QVariantList &parameters) {
            return parameters.isEmpty() ? QVariant() : QVariant(parameters.first().toString().toUpper());
        });
        return made;
    }();
    return report;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Tavrion_FuzzBytes(data, size);
    // The form by the file's first bytes, as an office's template may carry
    // the other one's extension: a zip archive is an Excel 2007 workbook.
    const QString name = bytes.startsWith("PK") ? QStringLiteral("template.xlsx") : QStringLiteral("template.xls");
    const QString file = Tavrion_FuzzInputFile(bytes, name);
    TOxalWorkbook book;
    QString error;
    if (!file.isEmpty() && Oxal_ReadWorkbook(file, book, error))
        filler().fill(book, error);
    return 0;
}
