/*
 * Gives grid columns their shared look. An editor or a style is looked up by name through the main
 * window at the moment of the call, and the pointer found is put into the column. The date look is
 * built from the smaller helpers, and a separate function picks a style name by number. Nothing is
 * remembered between calls, so a column set up before the main window exists isn't filled in
 * later.
 */
#include "Oxal_cxColumnLook.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridStyleRepository.h"
#include "Oxal_MainFormF.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int cxLookDateWidth = 68;
constexpr int cxLookDateBestFit = 90;

} // namespace

TOxalGridEditItem *Oxal_cxEditItem(const QString &name)
{
    TOxalMainFormF *main = Oxal_MainForm();
    return main ? main->BaseEditStyle->item(name) : nullptr;
}

const TOxalGridStyle *Oxal_cxGridStyle(const QString &name)
{
    TOxalMainFormF *main = Oxal_MainForm();
    return main ? main->BaseGridStyles->style(name) : nullptr;
}

const TOxalGridStyleSheet *Oxal_cxGridStyleSheet(const QString &name)
{
    TOxalMainFormF *main = Oxal_MainForm();
    return main ? main->BaseGridStyles->styleSheet(name) : nullptr;
}

void Oxal_cxUseItem(TOxalGridColumn &column, const QString &item)
{
    // A name that isn't found replaces the column's earlier item with null.
    column.repositoryItem = Oxal_cxEditItem(item);
}

void Oxal_cxUseContentStyle(TOxalGridColumn &column, const QString &style)
{
    column.contentStyle = Oxal_cxGridStyle(style);
}

void Oxal_cxUseFooterStyle(TOxalGridColumn &column, const QString &style)
{
    column.footerStyle = Oxal_cxGridStyle(style);
}

void Oxal_cxFixWidth(TOxalGridColumn &column, int width)
{
    column.width = width;
    column.userSizing = false;
}

void Oxal_cxDateLook(TOxalGridColumn &column, const QString &item)
{
    Oxal_cxUseItem(column, item);
    Oxal_cxFixWidth(column, cxLookDateWidth);
    column.bestFitMaxWidth = cxLookDateBestFit;
}

QString Oxal_cxUserDefTextStyle(int UserDefID)
{
    // 2000 lies between the two ranges and falls through: 1999 gives "SielBackStyle", 2000
    // "GreenTextStyle", 2001 "RedBackStyle".
    if (UserDefID >= 1000 && UserDefID <= 1999)
        return u"SielBackStyle"_s;
    if (UserDefID >= 2001 && UserDefID <= 2999)
        return u"RedBackStyle"_s;
    return u"GreenTextStyle"_s;
}
