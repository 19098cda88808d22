#pragma once

#include "Oxal_ReportTemplate.h"

#include <QString>
#include <QStringList>

// Reads the template format of FORMAT.md. Template files come from folders
// the office writes to, so the reader takes XML only (no DTD, hence no
// entities of the file's own), refuses files over 16 MB, and lets a picture
// name a file only inside the picture folder. Anything outside the format
// fails the load, naming the element and its line.
namespace OxalReportLoader {

inline constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Throws TOxalReportError. `pictureFolder` empty: the template's own folder.
TOxalReportTemplate load(const QString &fileName, const QString &pictureFolder = QString());
// As load, but an element outside the format is kept in the template's
// `foreign` lists as the file holds it, for the designer to write back.
TOxalReportTemplate loadForDesign(const QString &fileName, const QString &pictureFolder = QString());
// The full path of `fileName` (relative to `folder`) when it lies inside the
// folder by whole path parts ("Reports2/x.png" is not inside "Reports");
// empty otherwise.
QString insideFolder(const QString &folder, const QString &fileName);
// Reads the report element only: its name and its description's lines.
void readInfo(const QString &fileName, QString &name, QStringList &description);

} // namespace OxalReportLoader
