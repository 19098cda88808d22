/*
 * Turns constant tables of looks and editor settings into the named styles, sheets and editors of
 * the main window's repositories. Styles are added before the sheets, since a sheet looks its
 * styles up by name while it is being built. Editor settings are applied to each new item in turn,
 * and some are skipped when the table gives no value.
 */
#include "Oxal_MainFormRepositories.h"

#include "Oxal_BaseEditStyleTable.h"
#include "Oxal_BaseGridStylesTable.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridStyleRepository.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace {

constexpr int mainFormFontSize = 8;

void fillStyles(TOxalGridStyleRepository &repository, const std::vector<TOxalStyleLook> &looks)
{
    for (const TOxalStyleLook &look : looks) {
        TOxalGridStyle *style = repository.addStyle(QString::fromLatin1(look.name));
        style->background = look.background;
        style->textColor = look.textColor;
        // A look that asks for neither bold nor a size leaves the style's font alone. Bold with
        // size 0 gives Tahoma 8 bold, and size 12 without bold gives Tahoma 12 regular.
        if (look.bold || look.tahomaSize > 0) {
            QFont font(u"Tahoma"_s, look.tahomaSize > 0 ? look.tahomaSize : mainFormFontSize);
            font.setBold(look.bold);
            style->font = font;
        }
    }
}

// The named styles must already be in the repository. The sheet is returned so that the caller can
// add to it, as NormalBand_1 does with its band header.
TOxalGridStyleSheet *rowsSheet(TOxalGridStyleRepository &grid, const QString &name, const char *even,
                               const char *odd, const char *inactive, const char *selection, const char *header)
{
    TOxalGridStyleSheet *sheet = grid.addStyleSheet(name);
    sheet->contentEven = grid.style(QString::fromLatin1(even));
    sheet->contentOdd = grid.style(QString::fromLatin1(odd));
    sheet->inactiveSelection = grid.style(QString::fromLatin1(inactive));
    sheet->selection = grid.style(QString::fromLatin1(selection));
    sheet->header = grid.style(QString::fromLatin1(header));
    return sheet;
}

void applySetting(TOxalGridEditItem &item, const TOxalEditItemSetting &setting)
{
    if (setting.alignment)
        item.setAlignment(*setting.alignment);
    item.setReadOnly(setting.flags.readOnly);
    item.setAllowGrayed(setting.flags.allowGrayed);
    item.setNullAsUnchecked(setting.flags.nullAsUnchecked);
    item.setShowDescriptions(!setting.flags.picturesOnly);
    item.setImmediatePost(setting.flags.immediatePost);
    // Check values and texts are set together and need all three states; a setting with any other
    // number of them leaves the item's own.
    if (setting.checkStates.size() == 3) {
        const auto &s = setting.checkStates;
        item.setCheckValues(s[0].value, s[1].value, s[2].value);
        item.setCheckTexts(s[0].text, s[1].text, s[2].text);
    }
    // An entry's picture index is its position in the list, taken as the size before the append,
    // so the third entry gets 2.
    QList<TOxalGridEditItem::ImageComboEntry> entries;
    for (const auto &entry : setting.entries)
        entries.append({entry.value, entry.text, int(entries.size())});
    if (!entries.isEmpty())
        item.setEntries(entries);
    item.setDisplayFormat(setting.displayFormat);
    // A count of 0 keeps the item's own buttons, while the length and width below are passed on
    // even when 0.
    if (setting.buttonCount > 0)
        item.setButtonCount(setting.buttonCount);
    item.setMaxLength(setting.maxLength);
    item.setPopupWidth(setting.popupWidth);
}

} // namespace

void Oxal_FillBaseStyleLib(TOxalGridStyleRepository &Lib)
{
    fillStyles(Lib, BaseStyleLibLooks);
}

void Oxal_FillBaseGridStyles(TOxalGridStyleRepository &Grid)
{
    fillStyles(Grid, BaseGridStylesLooks);
    rowsSheet(Grid, u"Normal_1"_s, "RowEvenStyle", "RowOddStyle", "RowInactiveStyle", "RowSelectStyle", "HeaderStyle");
    rowsSheet(Grid, u"NormalBand_1"_s, "RowEvenStyle", "RowOddStyle", "RowInactiveStyle", "RowSelectStyle",
              "HeaderStyle")
        ->bandHeader = Grid.style(u"BandHeaderStyle"_s);
    rowsSheet(Grid, u"BigNormal_1"_s, "cxStyle3", "cxStyle4", "PosoStyle", "cxStyle7", "BigBlackBoldGrayBackStyle");
}

void Oxal_FillBaseTreeListStyles(TOxalGridStyleRepository &Tree)
{
    fillStyles(Tree, BaseTreeListStylesLooks);
}

void Oxal_FillBaseEditStyle(TOxalGridEditRepository &Repository)
{
    for (const TOxalEditItemSetting &setting : BaseEditStyleSettings)
        applySetting(*Repository.addItem(setting.kind, QString::fromLatin1(setting.name)), setting);
}
