#include "Oxal_GridExportFile.h"

#include "Oxal_GridExportSheet.h"
#include "Oxal_GridWriters.h"

#include <QSaveFile>

namespace {

bool exportSaveBytes(const QString &fileName, const QByteArray &bytes, QString &error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    error = file.errorString();
    return false;
}

} // namespace

bool Oxal_ExportGridToFile(const TOxalGridTableView &view, TOxalGridExportFormat format, const QString &fileName,
                           const TOxalGridExportOptions &options, QString &error)
{
    const TOxalGridExportSheet sheet = Oxal_GridExportSheet(view, options);
    switch (format) {
    case TOxalGridExportFormat::Xls: return Oxal_WriteGridXls(sheet, fileName, error);
    case TOxalGridExportFormat::Xlsx: return Oxal_WriteGridXlsx(sheet, fileName, error);
    case TOxalGridExportFormat::Html: return exportSaveBytes(fileName, Oxal_GridHtml(sheet), error);
    case TOxalGridExportFormat::Xml: return exportSaveBytes(fileName, Oxal_GridXmlSpreadsheet(sheet), error);
    case TOxalGridExportFormat::Text: return exportSaveBytes(fileName, Oxal_GridText(sheet, QStringLiteral("|")), error);
    }
    return false;
}
