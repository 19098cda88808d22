/*
 * Decodes the encoded words of a header text and joins them with the plain text around them. One
 * loop walks the matches and keeps in written the offset up to which the input has been used; each
 * word goes through its transfer encoding first and its charset second. A word that fails at
 * either step is copied as it was.
 */
#include "Oxal_MailWords.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace {

QString plainText(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error, so such bytes take the
    // Latin-1 path too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<QByteArray> fromQuoted(const QByteArray &encoded)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c == '_') {
            bytes += ' ';
        } else if (c == '=') {
            // Both digits must lie inside the text, so "=4" at the end fails the whole word. "=C3"
            // gives 12 * 16 + 3 = 195.
            const int high = i + 2 < encoded.size() ? hexDigit(encoded.at(i + 1)) : -1;
            const int low = high < 0 ? -1 : hexDigit(encoded.at(i + 2));
            if (low < 0)
                return std::nullopt;
            bytes += char(high * 16 + low);
            i += 2;
        } else {
            bytes += c;
        }
    }
    return bytes;
}

std::optional<QString> decodedWord(const QByteArray &charset, char encoding, const QByteArray &encoded)
{
    // RFC 2231 lets a language follow the charset ("utf-8*el").
    const qsizetype language = charset.indexOf('*');
    QStringDecoder decoder((language < 0 ? charset : charset.left(language)).constData());
    if (!decoder.isValid())
        return std::nullopt;
    QByteArray bytes;
    if (encoding == 'B' || encoding == 'b') {
        const auto result = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            return std::nullopt;
        bytes = result.decoded;
    } else {
        const std::optional<QByteArray> quoted = fromQuoted(encoded);
        if (!quoted)
            return std::nullopt;
        bytes = *quoted;
    }
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString Oxal_DecodeMailWords(const QByteArray &text)
{
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?\s]+)\?([BbQq])\?([^?\s]*)\?=)"));
    static const QRegularExpression blanks(QStringLiteral(R"(^\s+$)"));
    // Latin-1 turns each byte into one character, so match offsets in latin are also byte offsets
    // in text.
    const QString latin = QString::fromLatin1(text);
    QString decoded;
    qsizetype written = 0;
    bool lastWasWord = false;
    for (auto it = word.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const std::optional<QString> value =
            decodedWord(match.captured(1).toLatin1(), match.captured(2).at(0).toLatin1(), match.captured(3).toLatin1());
        const QString between = latin.mid(written, match.capturedStart() - written);
        // The broken word is copied together with the text before it. Clearing lastWasWord keeps
        // the blanks that follow it.
        if (!value) {
            decoded += plainText(text.mid(written, match.capturedEnd() - written));
            written = match.capturedEnd();
            lastWasWord = false;
            continue;
        }
        // "=?utf-8?Q?a?= =?utf-8?Q?b?=" gives "ab", but with "x" between the words the blanks and
        // the "x" all stay.
        if (!(lastWasWord && blanks.match(between).hasMatch()))
            decoded += plainText(text.mid(written, match.capturedStart() - written));
        decoded += *value;
        written = match.capturedEnd();
        lastWasWord = true;
    }
    decoded += plainText(text.mid(written));
    return decoded;
}
