#pragma once

#include <QByteArray>
#include <QString>

// What every written output of a report says when its file can't be written.
QString Oxal_ReportUnwritableFile(const QString &fileName, const QString &reason = QString());
// The bytes as the whole file; false with the reason in `error`.
bool Oxal_WriteReportFile(const QString &fileName, const QByteArray &content, QString &error);
