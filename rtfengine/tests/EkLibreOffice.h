#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <TavrionLibreOffice.h>

// Opens an RTF document in LibreOffice (headless) and returns its text as
// LibreOffice reads it; a null string when LibreOffice is not installed.
inline QString textAsLibreOfficeReadsIt(const QString &rtfFile, QString *error = nullptr)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        return QString();
    QTemporaryDir work;
    QString failure;
    if (!runLibreOffice({QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                         QStringLiteral("--outdir"), work.path(), rtfFile},
                        120000, failure)) {
        if (error)
            *error = failure;
        return QStringLiteral("<conversion failed>");
    }
    QFile text(work.filePath(QFileInfo(rtfFile).completeBaseName() + QStringLiteral(".txt")));
    if (!text.open(QIODevice::ReadOnly))
        return QStringLiteral("<no text>");
    QString result = QString::fromUtf8(text.readAll());
    if (result.startsWith(QChar(0xFEFF)))
        result.remove(0, 1);
    // The text filter keeps a run of blanks by writing a six-per-em space
    // before each of its blanks; the document holds the plain blanks.
    result.remove(QChar(0x2006));
    return result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The text of an RTF document as LibreOffice prints it, headers and footers
// included: converted to PDF, read back by pdftotext. A null string when
// LibreOffice or pdftotext is not installed.
inline QString printedTextOf(const QString &rtfFile, QString *error = nullptr)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() || pdftotext.isEmpty())
        return QString();
    QTemporaryDir work;
    QString failure;
    if (!runLibreOffice({QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), work.path(), rtfFile},
                        120000, failure)) {
        if (error)
            *error = failure;
        return QStringLiteral("<conversion failed>");
    }
    QProcess reader;
    reader.start(pdftotext, {work.filePath(QFileInfo(rtfFile).completeBaseName() + QStringLiteral(".pdf")), QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return QStringLiteral("<no text>");
    return QString::fromUtf8(reader.readAllStandardOutput());
}
