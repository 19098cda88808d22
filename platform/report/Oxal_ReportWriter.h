#pragma once

#include "Oxal_ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Writes a template in the format the loader reads, two blanks to a level
// and attributes in the order of FORMAT.md, leaving out what holds its
// default; memos and barcodes always name their font and size, as the
// shipped templates do. Elements kept from outside the format are written
// back as they were read. The same template always gives the same bytes.
namespace OxalReportWriter {

QByteArray toXml(const TOxalReportTemplate &report);
// Through QSaveFile: the old file stays whole until the new one is. Throws
// TOxalReportError.
void save(const QByteArray &xml, const QString &fileName);
// The number as the format writes it: a point, at most four decimals.
QString number(double value);

} // namespace OxalReportWriter
