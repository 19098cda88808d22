#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

// Workbooks as orcus-xlsx (liborcus-bin) reads them, a reader that shares
// nothing with the program's own: the cells with their formulas
// recalculated, one "sheet/row/column:kind:value" line each (rows and
// columns from 0, merges as "merge-width" and "merge-height" lines), and the
// sheet as an HTML table that shows the fills, borders, widths and heights.
namespace TavrionOrcus {

inline bool runOrcus(const QStringList &arguments, QString &output, QString &error)
{
    QProcess orcus;
    orcus.start(QStringLiteral("orcus-xlsx"), arguments);
    // It ends with 1 after a good run too; what it wrote tells.
    if (!orcus.waitForFinished(60000) || orcus.exitStatus() != QProcess::NormalExit) {
        error = QStringLiteral("orcus-xlsx failed: ") + QString::fromUtf8(orcus.readAllStandardError());
        return false;
    }
    output = QString::fromUtf8(orcus.readAllStandardOutput());
    error = QString::fromUtf8(orcus.readAllStandardError());
    return true;
}

inline QStringList checkLines(const QString &file, QString &error)
{
    QString output;
    if (!runOrcus({QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("check"), file}, output, error))
        return {};
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The HTML page of one sheet.
inline QString sheetHtml(const QString &file, const QString &sheet, QString &error)
{
    QTemporaryDir out;
    QString ignored;
    if (!runOrcus({QStringLiteral("-f"), QStringLiteral("html"), QStringLiteral("-o"), out.path(), file}, ignored, error))
        return QString();
    QFile page(QDir(out.path()).filePath(sheet + QStringLiteral(".html")));
    if (!page.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("orcus-xlsx wrote no page for ") + sheet;
        return QString();
    }
    return QString::fromUtf8(page.readAll());
}

} // namespace TavrionOrcus
