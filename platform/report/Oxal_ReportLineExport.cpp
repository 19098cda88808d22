#include "Oxal_ReportLineExport.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace {

QString csvField(QString text)
{
    static const QRegularExpression special(u"[;\"\r\n]"_s);
    if (!text.contains(special))
        return text;
    return u'"' + text.replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

QByteArray Oxal_ReportCsv(const QList<QStringList> &lines)
{
    QString content;
    for (const QStringList &line : lines) {
        QStringList fields;
        for (const QString &text : line)
            fields << csvField(text);
        content += fields.join(u';') + u"\r\n"_s;
    }
    return content.toUtf8();
}

QByteArray Oxal_ReportText(const QList<QStringList> &lines)
{
    QString content;
    for (const QStringList &line : lines)
        content += line.join(u' ') + u'\n';
    return content.toUtf8();
}

QByteArray Oxal_ReportXml(const QList<QStringList> &lines, const QString &title)
{
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(u"report"_s);
    xml.writeAttribute(u"name"_s, title);
    for (const QStringList &line : lines) {
        xml.writeStartElement(u"line"_s);
        for (const QString &text : line)
            xml.writeTextElement(u"cell"_s, text);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return content;
}
