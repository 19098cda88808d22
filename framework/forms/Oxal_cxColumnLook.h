#pragma once

#include <QString>

class TOxalGridColumn;
class TOxalGridEditItem;
struct TOxalGridStyle;
struct TOxalGridStyleSheet;

// Grid columns own no editors or styles: they point to the main window's
// shared ones by name. Without a main window (or a name it lacks) they
// point to none.
TOxalGridEditItem *Oxal_cxEditItem(const QString &name);
const TOxalGridStyle *Oxal_cxGridStyle(const QString &name);
const TOxalGridStyleSheet *Oxal_cxGridStyleSheet(const QString &name);

void Oxal_cxUseItem(TOxalGridColumn &column, const QString &item);
void Oxal_cxUseContentStyle(TOxalGridColumn &column, const QString &style);
void Oxal_cxUseFooterStyle(TOxalGridColumn &column, const QString &style);
// So wide, and the user may not size it.
void Oxal_cxFixWidth(TOxalGridColumn &column, int width);
// A date column: the editor, 68 wide, best fit up to 90, not sized by the user.
void Oxal_cxDateLook(TOxalGridColumn &column, const QString &item);
// The content style of a user-defined text field by its group: 1000 to 1999
// "SielBackStyle", 2001 to 2999 "RedBackStyle", any other "GreenTextStyle".
QString Oxal_cxUserDefTextStyle(int UserDefID);
