#include "Vell_MainLooks.h"

#include "Vell_EditorPictures.h"

#include <Oxal_GridEditItem.h>
#include <Oxal_GridEditRepository.h>
#include <Oxal_GridStyleRepository.h>
#include <Oxal_MainFormF.h>

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Colours are kept as the office's settings store them: blue, green, red.
QColor mainLooksBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

enum class TVellTextColor { Unchanged, WindowText, Stored };

struct TVellStyleLook
{
    const char16_t *name;
    std::optional<quint32> background;
    TVellTextColor text;
    quint32 textBgr = 0;
    bool bold = false;
};

const TVellStyleLook mainLooksStyles[] = {
    {u"SielBackStyle", 0xFFE1D5, TVellTextColor::WindowText},
    {u"RedBackStyle", 0xEEE6FB, TVellTextColor::WindowText},
    {u"Red2BackStyle", 0xCCCCFF, TVellTextColor::Unchanged},
    {u"Date1Style", 0xFFFFEC, TVellTextColor::WindowText},
    {u"GrayText", std::nullopt, TVellTextColor::Stored, 0x747474},
    {u"GreenTextStyle", std::nullopt, TVellTextColor::Stored, 0x005B00},
    {u"PosoStyle", 0xF0F0F0, TVellTextColor::Stored, 0x000000},
    {u"CreditStyle", 0xC5FCEE, TVellTextColor::Stored, 0x800000},
    {u"DebitStyle", 0xC5FCEE, TVellTextColor::Stored, 0x0000D5},
    {u"ProDebitStyle", 0xA4FFFF, TVellTextColor::Stored, 0x0958FF},
    {u"Footer", 0x80FFFF, TVellTextColor::Stored, 0x000080, true},
};

// The code editors the product adds: texts read from the left.
const char16_t *const mainLooksEditors[] = {
    u"ZephTreeVarCAtegEd", u"EnshCategEd", u"EnshDescrEd", u"MplEd",     u"CCETCustCodeEd", u"ExtSubAgentEd",
    u"PriceListEd",        u"CollAggrTypeEd", u"EnDispLGEd", u"ExtLgEd", u"EXTAEIED",
};

// Columns point to the styles: a style is changed where it stands.
void mainLooksStyle(TOxalGridStyleRepository &repository, const TVellStyleLook &look)
{
    TOxalGridStyle &style = *repository.addStyle(QString::fromUtf16(look.name));
    if (look.background)
        style.background = mainLooksBgr(*look.background);
    if (look.text == TVellTextColor::WindowText)
        style.textColor = QGuiApplication::palette().color(QPalette::WindowText);
    else if (look.text == TVellTextColor::Stored)
        style.textColor = mainLooksBgr(look.textBgr);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    font.setBold(look.bold);
    style.font = font;
}

} // namespace

void Vell_FillMainLooks(TOxalMainFormF &main)
{
    for (const TVellStyleLook &look : mainLooksStyles)
        mainLooksStyle(*main.BaseGridStyles, look);
    for (const char16_t *name : mainLooksEditors) {
        const QString editor = QString::fromUtf16(name);
        if (!main.BaseEditStyle->item(editor))
            main.BaseEditStyle->addItem(TOxalGridEditItem::Text, editor)
                ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    Vell_FillEditorPictures(*main.BaseEditStyle);
}
