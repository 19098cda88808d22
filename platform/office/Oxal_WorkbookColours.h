#pragma once

#include <QList>
#include <QString>

class QByteArray;
class QXmlStreamAttributes;

// The colours a workbook's styles name, as "AARRGGBB": an RGB value as it
// stands, one of the document theme's colours lightened or darkened by its
// tint, or one of the 64 colours of the old palette; empty for the
// automatic colour.
class TOxalWorkbookColours
{
public:
    // The theme part's colour scheme; without one the Office theme's.
    void readTheme(const QByteArray &themeXml);
    QString colourOf(const QXmlStreamAttributes &attributes) const;

private:
    QList<QString> m_theme; // "RRGGBB" in the styles' order of theme indexes
};
