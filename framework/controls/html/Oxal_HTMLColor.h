#pragma once

#include <Oxal_Colors.h>

#include <QtGlobal>

class QColor;
class QString;

// A colour of the mini-HTML format: 0x00BBGGRR for red, green and blue,
// 0xFF000000 plus a system colour index, or clNone (the framework's own).
using TOxalColor = quint32;

constexpr TOxalColor clOxalBlack = 0x000000;
constexpr TOxalColor clOxalWhite = 0xFFFFFF;
constexpr TOxalColor clOxalRed = 0x0000FF;
constexpr TOxalColor clOxalBlue = 0xFF0000;
constexpr TOxalColor clOxalGray = 0x808080;
constexpr TOxalColor clOxalSystem = 0xFF000000;

constexpr TOxalColor OxalSystemColor(int index) { return clOxalSystem + TOxalColor(index); }

// System colour indexes the framework uses by name.
enum TOxalSystemColorIndex {
    scWindow = 5,
    scWindowFrame = 6,
    scWindowText = 8,
    scBtnFace = 15,
    scBtnShadow = 16,
    scHighlight = 13,
    scHighlightText = 14,
    scBtnHighlight = 20,
};

// The colour of a name of the colour table ("clred", "clbtnface", ...); black
// for any other name. Callers lower-case the name first.
TOxalColor OxalHTMLColor(const QString &name);

// A "#RRGGBB" value (upper-case hexadecimal digits); a pair that is shorter
// than two characters or not hexadecimal counts 0.
TOxalColor OxalHTMLHexColor(const QString &value);

// A colour value of a tag attribute: "#" values and colour names.
TOxalColor OxalHTMLParseColor(const QString &value);

// The colour as Qt draws it, with system colours taken from the application's
// palette; an invalid QColor for clNone.
QColor OxalToQColor(TOxalColor color);

// A system colour by its index, as Qt draws it.
QColor OxalSystemQColor(int index);
