// Generated from the product description of the shared grid looks; edit the
// description and regenerate rather than this table.
#include "Oxal_BaseGridStylesTable.h"

#include <optional>

// Rows fill TOxalStyleLook by position: name, background, text colour, bold, size. The two colours
// have the same type, so swapping them still compiles; SelectedRow, for instance, is yellow (255,
// 255, 0) text on a navy (0, 0, 128) ground. std::nullopt means that the look names no colour,
// which is not the same as naming white or black. The vector is filled during program start, so
// static initialisers in other source files can't count on finding it ready.
const std::vector<TOxalStyleLook> BaseStyleLibLooks = {
    {"GridHeader", QColor(212, 208, 200), QColor(0, 0, 128), true, 0},
    {"GridDefault", std::nullopt, std::nullopt, false, 0},
    {"cxStyle1", std::nullopt, std::nullopt, false, 0},
    {"GroupRows", QColor(241, 179, 152), std::nullopt, false, 0},
    {"BoldNormalText", std::nullopt, std::nullopt, true, 0},
    {"LightYellow", QColor(253, 245, 219), std::nullopt, false, 0},
    {"LightRed", QColor(250, 234, 220), QColor(128, 0, 0), true, 0},
    {"SelectedRow", QColor(0, 0, 128), QColor(255, 255, 0), false, 0},
};

// Several rows repeat a look and differ in font size alone: cxStyle3, cxStyle4 and cxStyle7 have
// the colours of RowEvenStyle, RowOddStyle and RowSelectStyle at size 9 instead of 0, and
// BigBlackBoldGrayBackStyle is HeaderStyle at 9 instead of 8. A colour changed in one row of such
// a pair doesn't reach the other. Rows such as FieldStyle, with no colours, no bold and size 0,
// carry just their name.
const std::vector<TOxalStyleLook> BaseGridStylesLooks = {
    {"RowEvenStyle", QColor(254, 252, 241), std::nullopt, false, 0},
    {"RowOddStyle", QColor(253, 249, 223), std::nullopt, false, 0},
    {"RowInactiveStyle", QColor(215, 215, 215), std::nullopt, false, 0},
    {"RowSelectStyle", QColor(0, 0, 128), QColor(255, 255, 0), false, 0},
    {"HeaderStyle", QColor(218, 218, 218), QColor(128, 0, 64), true, 8},
    {"BandHeaderStyle", QColor(255, 255, 198), QColor(0, 0, 128), true, 0},
    {"cxStyle3", QColor(254, 252, 241), std::nullopt, false, 9},
    {"cxStyle4", QColor(253, 249, 223), std::nullopt, false, 9},
    {"PosoStyle", QColor(240, 240, 240), std::nullopt, false, 0},
    {"cxStyle7", QColor(0, 0, 128), QColor(255, 255, 0), false, 9},
    {"BigBlackBoldGrayBackStyle", QColor(218, 218, 218), QColor(128, 0, 64), true, 9},
    {"FixedStyle", std::nullopt, std::nullopt, false, 0},
    {"FieldStyle", std::nullopt, std::nullopt, false, 0},
    {"CriterioStyle", std::nullopt, std::nullopt, false, 0},
    {"ValueStyle", std::nullopt, std::nullopt, false, 0},
    {"AndOrStyle", std::nullopt, QColor(0, 0, 128), true, 0},
    {"GreenBoldStyle", std::nullopt, QColor(0, 128, 0), true, 0},
    {"CurrentStyle", QColor(255, 255, 198), std::nullopt, false, 0},
    {"DebitStyle", std::nullopt, QColor(128, 0, 0), false, 0},
    {"CreditStyle", std::nullopt, QColor(0, 0, 128), false, 0},
    {"Footer", std::nullopt, std::nullopt, true, 0},
    {"AutoCalcStyle", std::nullopt, std::nullopt, false, 0},
    {"Date1Style", std::nullopt, std::nullopt, false, 0},
    {"GrayText", std::nullopt, QColor(128, 128, 128), false, 0},
    {"GreenTextStyle", std::nullopt, QColor(0, 128, 0), false, 0},
    {"BlueTextStyle", std::nullopt, QColor(0, 0, 255), false, 0},
    {"MaroontextStyle", std::nullopt, QColor(128, 0, 0), false, 0},
    {"GreenBackStyle", QColor(204, 255, 204), std::nullopt, false, 0},
    {"SielBackStyle", QColor(166, 202, 240), std::nullopt, false, 0},
    {"RedBackStyle", QColor(255, 204, 204), std::nullopt, false, 0},
    {"BoldStyle", std::nullopt, std::nullopt, true, 0},
    {"BalanceStyle", std::nullopt, std::nullopt, false, 0},
    {"TempSelectionStyle", QColor(255, 255, 198), std::nullopt, false, 0},
    {"ProDebitStyle", std::nullopt, QColor(255, 0, 0), false, 0},
};

// Neither row asks for a colour, bold or a font size, so the name is all it supplies.
const std::vector<TOxalStyleLook> BaseTreeListStylesLooks = {
    {"NormList", std::nullopt, std::nullopt, false, 0},
    {"EdList", std::nullopt, std::nullopt, false, 0},
};

