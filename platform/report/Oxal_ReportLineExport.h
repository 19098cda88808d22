#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The line outputs of a report, in UTF-8: one line per band placement.

// The fields separated by ";", quoted where they hold one, a quote or a line break.
QByteArray Oxal_ReportCsv(const QList<QStringList> &lines);
// The fields separated by a space.
QByteArray Oxal_ReportText(const QList<QStringList> &lines);
// <report name="…"><line><cell>…</cell>…</line>…</report>
QByteArray Oxal_ReportXml(const QList<QStringList> &lines, const QString &title);
