#pragma once

#include <QString>

class TOxalGridTableView;
struct TOxalGridExportOptions;

enum class TOxalGridExportFormat { Xls, Html, Xml, Text, Xlsx };

// Writes what the view shows (its drawn columns, the rows the options choose)
// to the file in the format; false with the reason when it could not.
bool Oxal_ExportGridToFile(const TOxalGridTableView &view, TOxalGridExportFormat format, const QString &fileName,
                           const TOxalGridExportOptions &options, QString &error);
