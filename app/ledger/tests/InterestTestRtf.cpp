#include "InterestTestSupport.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString Test_DecodedRtf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    // Each character as its number, then a fallback byte or "?" for readers without Unicode.
    static const QRegularExpression unicode(uR"(\\u(-?\d+) ?(\\'[0-9a-fA-F]{2}|\?)?)"_s);
    QString decoded;
    qsizetype from = 0;
    for (auto match = unicode.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        decoded += text.mid(from, found.capturedStart() - from) + QChar(char16_t(found.captured(1).toInt()));
        from = found.capturedEnd();
    }
    return decoded + text.mid(from);
}

// The moc output of the header, compiled once.
#include "InterestTestSupport.moc"
