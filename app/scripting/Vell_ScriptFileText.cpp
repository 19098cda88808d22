/*
 * Decodes a script file and turns text back into bytes, with TScriptFileText carrying the encoding
 * and line ends from one step to the other.
 */
#include "Vell_ScriptFileText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char GreekCodePage[] = "windows-1253";

} // namespace

bool Vell_ReadScriptFile(const QString &name, TScriptFileText &read, QString *error)
{
    QFile file(name);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Checked after reading, so a file that broke off halfway is not taken for a whole script.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The named QString type makes the decoding happen here; hasError is meaningful only
    // afterwards.
    QString text = utf8(bytes);
    read.greekCodePage = utf8.hasError();
    if (read.greekCodePage) {
        QStringDecoder greek(GreekCodePage);
        text = greek(bytes);
    }
    // One CR LF is enough: a file with mixed line ends is saved with CR LF throughout.
    read.crLf = bytes.contains("\r\n");
    read.text = text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return true;
}

QByteArray Vell_ScriptFileBytes(const QString &text, const TScriptFileText &how)
{
    const QString lines = how.crLf ? QString(text).replace(u'\n', QLatin1String("\r\n")) : text;
    if (how.greekCodePage) {
        QStringEncoder greek(GreekCodePage);
        const QByteArray bytes = greek(lines);
        if (!greek.hasError())
            return bytes;
    }
    return lines.toUtf8();
}
