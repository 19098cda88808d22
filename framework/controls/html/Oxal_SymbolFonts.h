#pragma once

#include <QFont>
#include <QString>

// The program's marks are letters in the Windows symbol fonts ("Wingdings",
// "Wingdings 2", "Wingdings 3", "Webdings", "Symbol"). A workstation without
// such a family would draw the plain letters; there the marks are drawn as the
// Unicode characters of the same symbols, in an installed font that has them.
// Only the drawing changes: the stored texts keep their letters.

// A text as the workstation shows it, and the font it is shown in.
struct TOxalShownSymbols {
    QString text;
    QFont font;
};

// Whether family is a symbol font that this workstation lacks.
bool Oxal_SymbolFamilyMissing(const QString &family);

// The Unicode character that shows the symbol at letter of family; empty
// where the family is no symbol font or has no symbol there.
QString Oxal_SymbolCharacter(const QString &family, QChar letter);

// text in font as it is drawn here: unchanged where the font's family is
// installed or is no symbol font; otherwise each known symbol replaced and the
// font's family swapped for installed ones that have the replacements.
TOxalShownSymbols Oxal_ShownSymbols(const QFont &font, const QString &text);

// The same for a caption whose "&" marks the accelerator and "&&" stands for
// "&": the markers stay, the letters they mark are mapped.
TOxalShownSymbols Oxal_ShownCaption(const QFont &font, const QString &caption);
