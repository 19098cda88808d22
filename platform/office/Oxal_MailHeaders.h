#pragma once

#include <QByteArray>
#include <QList>

// The header block of an RFC 822 message: the lines up to the first empty
// one, folded lines joined. Names are compared without regard to case; the
// values stay as the message wrote them (encoded words and all).
class TOxalMailHeaders
{
public:
    TOxalMailHeaders() = default;
    explicit TOxalMailHeaders(const QByteArray &message);

    // The first value of the name, empty when the header is absent.
    QByteArray value(const QByteArray &name) const;
    // Every value of the name, in the order written (top first).
    QList<QByteArray> values(const QByteArray &name) const;
    int count() const { return int(m_fields.size()); }

private:
    struct Field {
        QByteArray name;
        QByteArray value;
    };
    QList<Field> m_fields;
};
