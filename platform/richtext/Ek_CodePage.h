#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>

class QChar;
class QString;

// The single-byte code page in which the engine writes its documents and
// reads template bytes: Greek (1253) by default, Western (1252) on request.
// A character the code page lacks becomes "?".
class EkCodePage {
public:
    explicit EkCodePage(int number = 1253);

    int number() const { return m_number; }
    void setNumber(int number);

    char toByte(QChar c) const;
    QChar toChar(char byte) const;
    QByteArray encode(const QString &text) const;
    QString decode(const QByteArray &bytes) const;

private:
    int m_number = 1253;
    const char16_t *m_high = nullptr;
    QHash<char16_t, char> m_reverse;
};
