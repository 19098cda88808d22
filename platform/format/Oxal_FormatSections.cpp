/*
 * Walks the mask once, remembering which quote is open, so the other kind of quote does not close
 * it; an empty mask gives one empty section.
 */
#include "Oxal_FormatSections.h"

QStringList Oxal_SplitFormatSections(const QString &mask)
{
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}
