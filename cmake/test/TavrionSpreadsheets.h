#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>

#include "TavrionLibreOffice.h"

// Workbooks as LibreOffice Calc reads them: every file converted to CSV in one
// headless run with a profile of its own (so that parallel tests don't meet),
// text cells quoted and every cell as its value, not as formatted: a number
// comes out bare ("1234.5") and a date in the standard form of the US
// locale ("04/03/2017" for 3 April 2017), whatever format the file gave it. The files need distinct base
// names; the result maps each file to its rows of cells.
namespace TavrionSpreadsheets {

inline QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(cell);
            cell.clear();
        } else if (c == u'\n') {
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty())
        rows.append(row << cell);
    return rows;
}

inline bool readAsCalc(const QStringList &files, QHash<QString, QList<QStringList>> &tables, QString &error)
{
    QTemporaryDir work;
    if (!runLibreOffice(QStringList{QStringLiteral("--convert-to"),
                                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,false,false"),
                                    QStringLiteral("--outdir"), work.filePath(QStringLiteral("out"))}
                            + files,
                        300000, error))
        return false;
    for (const QString &file : files) {
        QFile csv(work.filePath(QStringLiteral("out/") + QFileInfo(file).completeBaseName() + QStringLiteral(".csv")));
        if (!csv.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("LibreOffice did not read ") + file;
            return false;
        }
        tables.insert(file, parseCsv(QString::fromUtf8(csv.readAll())));
    }
    return true;
}

// The file converted by LibreOffice (headless, a profile of its own)
// into `folder`, for example with the filter "xls:MS Excel 97": the name
// of the new file, or empty with the error.
inline QString convertWithLibreOffice(const QString &file, const QString &filter, const QString &folder, QString &error)
{
    if (!runLibreOffice({QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), folder, file}, 300000, error))
        return QString();
    const QString converted = QDir(folder).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.')
                                                    + filter.section(QLatin1Char(':'), 0, 0));
    if (!QFileInfo::exists(converted)) {
        error = QStringLiteral("LibreOffice did not convert ") + file;
        return QString();
    }
    return converted;
}

// The rows of a table written as XML (an HTML page, an XML spreadsheet): a
// row starts at each element named rowTag, a cell is the whole text of each
// element named in cellTags. A page that does not parse gives the error.
inline QString cellText(QXmlStreamReader &xml)
{
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        depth += xml.isStartElement() ? 1 : xml.isEndElement() ? -1 : 0;
        if (xml.isCharacters() && !xml.isWhitespace())
            text += xml.text();
    }
    return text;
}

inline QList<QStringList> xmlTableRows(const QByteArray &bytes, const QString &rowTag, const QStringList &cellTags,
                                       QString &error)
{
    QXmlStreamReader xml(bytes);
    QList<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == rowTag)
            rows.append(QStringList());
        else if (cellTags.contains(xml.name().toString()) && !rows.isEmpty())
            rows.last().append(cellText(xml));
    }
    error = xml.hasError() ? xml.errorString() : QString();
    return rows;
}

} // namespace TavrionSpreadsheets
