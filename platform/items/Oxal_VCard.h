#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One content line of a vCard: its name (upper case, without a group), its
// parameters (names upper case) and its value still escaped.
struct TOxalVCardLine
{
    QString name;
    QMap<QString, QString> params;
    QString rawValue;

    // The value unescaped, as one text.
    QString Text() const;
    // The components of a structured value (N, ADR), each unescaped.
    QStringList Components() const;
};

// Writes vCard text: UTF-8, CRLF line ends, lines folded at 75 octets
// without splitting a character, "\", ",", ";" and line breaks escaped.
class TOxalVCardWriter
{
public:
    // params as written after the name, such as "TYPE=home", without ";".
    void AddText(const QString &name, const QString &text, const QStringList &params = {});
    void AddStructured(const QString &name, const QStringList &components, const QStringList &params = {});
    QByteArray Text() const { return m_text; }

    static QString Escaped(const QString &text);

private:
    void AddLine(const QString &line);

    QByteArray m_text;
};

// The content lines of the first vCard in the text, unfolded; empty when the
// text holds none.
QList<TOxalVCardLine> Oxal_ReadVCard(const QByteArray &text);
