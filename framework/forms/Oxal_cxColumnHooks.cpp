// The framework's own column set-up: by name conventions, and the bodies of
// the hooks that the column builders call by field kind.
#include "Oxal_cxFormF.h"

#include "Oxal_FrameworkTexts.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_cxColumnLook.h"
#include "Oxal_cxColumnSummary.h"

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::Alignment hooksLeftHeader = Qt::AlignLeft | Qt::AlignVCenter;

// The comparison is case-sensitive, so the name has to arrive in upper case, as the column
// builders pass it.
bool hooksContainsAny(const QString &name, std::initializer_list<QStringView> parts)
{
    for (QStringView part : parts)
        if (name.contains(part))
            return true;
    return false;
}

// The audit columns are there for filtering, not for show.
void hooksAuditColumn(TOxalGridColumn &column, const QString &item, const QString &caption)
{
    Oxal_cxUseItem(column, item);
    column.filtering = true;
    column.visible = false;
    column.caption = caption;
}

// The order of the tests is free, since _WHEN_UPD is not part of _WHEN_WUPD or _WHEN_LUPD. The
// last return serves _WHEN_LUPD, the one name of the caller's list without a test here.
QString hooksWhenCaption(const QString &name)
{
    const TOxalPromptTexts &texts = Oxal_Texts.prompt;
    if (name.contains(u"_WHEN_INS"))
        return texts.inserted;
    if (name.contains(u"_WHEN_UPD"))
        return texts.lastUpdate;
    if (name.contains(u"_WHEN_WUPD"))
        return texts.lastUpdateFromWeb;
    return texts.lastUpdateByApplication;
}

void hooksBalanceColumn(TOxalGridColumn &column, const QString &item)
{
    Oxal_cxUseItem(column, item);
    Oxal_cxUseContentStyle(column, u"BalanceStyle"_s);
    // Must come before the summary below, whose last format contains the caption: a caption of
    // Total gives [Total: ###,###,##0.00].
    column.caption = Oxal_Texts.prompt.total;
    Oxal_cxUseFooterStyle(column, u"Footer"_s);
    const QString format = u"#,###,##0.00"_s;
    Oxal_cxSetColumnSummary(column, TOxalGridSummaryKind::Sum,
                            {format, format, u"["_s + column.caption + u": ###,###,##0.00]"_s});
}

void hooksDateColumn(TOxalGridColumn &column, const QString &item)
{
    Oxal_cxDateLook(column, item);
    Oxal_cxUseContentStyle(column, u"Date1Style"_s);
    column.headerAlignment = hooksLeftHeader;
}

} // namespace

// Returns true when a name rule has set up the column, and the builders then try nothing further
// by name or alignment. The captions set here replace a dictionary caption given earlier. A false
// result leaves the column untouched.
bool TOxalcxFormF::Set_RI_AcxViewCol_JustByName(TOxalGridColumn *ACol, const QString &FldName)
{
    if (hooksContainsAny(FldName, {u"_USER_INS", u"_USER_UPD"})) {
        const TOxalPromptTexts &texts = Oxal_Texts.prompt;
        hooksAuditColumn(*ACol, u"UserNameEd"_s,
                         FldName.contains(u"_USER_INS") ? texts.insertingUser : texts.lastUpdatingUser);
        return true;
    }
    // The audit set-up chooses item, caption and visibility; the date style and left header are
    // added here because user columns go without them.
    if (hooksContainsAny(FldName, {u"_WHEN_UPD", u"_WHEN_INS", u"_WHEN_LUPD", u"_WHEN_WUPD"})) {
        hooksAuditColumn(*ACol, u"WhenEd"_s, hooksWhenCaption(FldName));
        Oxal_cxUseContentStyle(*ACol, u"Date1Style"_s);
        ACol->headerAlignment = hooksLeftHeader;
        return true;
    }
    // Has to precede the _BALANCE test, because every name with EN_BALANCE contains _BALANCE too
    // and would get LGBalanceEd.
    if (FldName.contains(u"EN_BALANCE")) {
        hooksBalanceColumn(*ACol, u"EnBalanceEd"_s);
        return true;
    }
    if (FldName.contains(u"_BALANCE")) {
        hooksBalanceColumn(*ACol, u"LGBalanceEd"_s);
        return true;
    }
    return false;
}

// The credit test comes first: a name with both words is a credit.
void TOxalcxFormF::Set_RI_AcxViewCol_Dec_ApplLevel(TOxalGridColumn *AColumn, const QString &FldName, int, int)
{
    if (FldName.contains(u"CREDIT")) {
        Oxal_cxUseItem(*AColumn, u"LGPosoEd"_s);
        Oxal_cxUseContentStyle(*AColumn, u"CreditStyle"_s);
    } else if (FldName.contains(u"DEBIT")) {
        Oxal_cxUseItem(*AColumn, u"LGPosoEd"_s);
        Oxal_cxUseContentStyle(*AColumn, u"DebitStyle"_s);
    } else {
        Oxal_cxUseItem(*AColumn, u"PosoEd"_s);
        Oxal_cxUseContentStyle(*AColumn, u"PosoStyle"_s);
    }
    // Given in all three cases, whether or not the column has a summary. The width is not set
    // here, so the column keeps the one it had.
    Oxal_cxUseFooterStyle(*AColumn, u"Footer"_s);
}

void TOxalcxFormF::Set_RI_AcxViewCol_Date_ApplLevel(TOxalGridColumn *AColumn, const QString &, int, int)
{
    hooksDateColumn(*AColumn, u"DateEd"_s);
}

// Differs from the plain date hook in its item alone; the name, attributes and definition number
// are ignored by both.
void TOxalcxFormF::Set_RI_AcxViewCol_DateWLimits_ApplLevel(TOxalGridColumn *AColumn, const QString &, int, int)
{
    hooksDateColumn(*AColumn, u"DatePlusEd"_s);
}

void TOxalcxFormF::Set_RI_AcxViewCol_Str_ApplLevel(TOxalGridColumn *AColumn, const QString &, int Attr, int UserDefID)
{
    // Bit 2 adds the style that belongs to the definition number, while the left-aligned item is
    // used for every string. Attr 1 therefore gives the item only, and Attr 3 gives both.
    if (Attr & 2)
        Oxal_cxUseContentStyle(*AColumn, Oxal_cxUserDefTextStyle(UserDefID));
    Oxal_cxUseItem(*AColumn, u"TextEdLeft"_s);
}

void TOxalcxFormF::Oxal_cxSetColDefaultWidth(TOxalGridColumn *AColumn)
{
    // Names are compared whole, so an item missing from the table, such as DatePlusEd, leaves the
    // width alone. Each name occurs once, so at most one width is set: a column with DateEd
    // becomes 68 wide.
    static const std::pair<QStringView, int> widths[] = {
        {u"DateEd", 68},        {u"WhenEd", 100},     {u"PosoEd", 80},    {u"TimeEd", 40},
        {u"IntLogicalEd", 40},  {u"IntExLogicalEd", 40}, {u"LogicalEd", 40}, {u"ExLogicalEd", 40},
        {u"IntNumEd", 70},      {u"LGPosoEd", 80},    {u"LGBalanceEd", 80},
    };
    // A column without an item gets an empty name, which matches no entry, and so keeps its width.
    const QString item = AColumn->repositoryItem ? AColumn->repositoryItem->name() : QString();
    for (const auto &[name, width] : widths)
        if (item == name)
            AColumn->width = width;
}
