/*
 * Decodes a criteria file's bytes into lines, encodes lines back into bytes, and picks lines apart
 * by tag or by a fixed start. Decoding covers the whole file before it is split, so tags and
 * lengths count characters and not bytes. Nothing is kept between calls.
 */
#include "Vell_CriteriaFiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype criteriaTagLength = 4;
constexpr qsizetype criteriaPayloadLength = 1024;
constexpr qsizetype wantedNumberLength = 60;
const char *const criteriaCodePage = "windows-1253";

QString criteriaFileText(const QByteArray &bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        if (*marked != QStringConverter::Latin1 && *marked != QStringConverter::System) {
            QStringDecoder decoder(*marked);
            return decoder(bytes);
        }
    }
    // A Qt build without a codec of this name gives an invalid decoder; Latin-1 then maps each
    // byte to one character.
    QStringDecoder greek(criteriaCodePage);
    return greek.isValid() ? QString(greek(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

QStringList Vell_ReadCriteriaFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = criteriaFileText(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(u"\r\n"_s, u"\n"_s);
    QStringList lines = text.split(u'\n');
    // The writer ends every line with a break, so "A\r\nB\r\n" splits into A, B and an empty
    // piece. Only that last piece goes; blank lines before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool Vell_WriteCriteriaFile(const QString &fileName, const QStringList &lines, QString &error)
{
    QStringEncoder greek(criteriaCodePage, QStringConverter::Flag::Default);
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += greek.isValid() ? QByteArray(greek(line)) : line.toLatin1();
        bytes += "\r\n";
    }
    QFile file(fileName);
    // Opening truncates the old file, so a failed write does not bring its former lines back.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QHash<QString, QStringList> Vell_SplitTaggedLines(const QStringList &lines, const QStringList &tags)
{
    QHash<QString, QStringList> byTag;
    for (const QString &line : lines) {
        const QString tag = line.left(criteriaTagLength);
        if (tags.contains(tag))
            byTag[tag].append(line.mid(criteriaTagLength, criteriaPayloadLength));
    }
    return byTag;
}

int Vell_WantedTypeID(const QString &line, const QString &start)
{
    if (!line.startsWith(start))
        return 0;
    bool ok = false;
    // With the start "WANTED+|", "WANTED+| 12" gives 12 and "WANTED+|12a" gives 0.
    const int id = line.mid(start.size(), wantedNumberLength).trimmed().toInt(&ok);
    return ok ? id : 0;
}
