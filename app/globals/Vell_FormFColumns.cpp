// The product's column set-up: editors, colours, widths and sums by the
// field's name, type, attribute bits and user-defined-field ID, and the text
// handlers bound by editor.
#include "Vell_FormF.h"

#include <Oxal_GridColumn.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_cxColumnLook.h>
#include <Oxal_cxColumnSummary.h>

#include <QStringView>

#include <functional>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

enum class TVellNameTest { Contains, EndsWith, BeginsWith, Equals };

struct TVellNameRule
{
    TVellNameTest test;
    std::initializer_list<QStringView> names;
};

bool formColsMatches(const QString &name, const TVellNameRule &rule)
{
    for (QStringView part : rule.names) {
        switch (rule.test) {
        case TVellNameTest::Contains:
            if (name.contains(part))
                return true;
            break;
        case TVellNameTest::EndsWith:
            if (name.endsWith(part))
                return true;
            break;
        case TVellNameTest::BeginsWith:
            if (name.startsWith(part))
                return true;
            break;
        case TVellNameTest::Equals:
            if (name == part)
                return true;
            break;
        }
    }
    return false;
}

// One row of the integer table: any of its tests matching gives the editor.
struct TVellIntRule
{
    std::initializer_list<TVellNameRule> tests;
    QStringView editor;
};

using C = TVellNameTest;

const TVellIntRule formColsIntRules[] = {
    {{{C::Contains, {u"EN_CATEG", u"ENTYPE"}}}, u"EnTypeEd"},
    {{{C::EndsWith, {u"_USER"}}}, u"UserNameEd"},
    {{{C::Contains, {u"_USRCAT"}}}, u"ZephTreeVarCAtegEd"},
    {{{C::Contains,
       {u"YP_CATEG", u"CUSTST", u"YP_STATUS", u"SY_EPAGID", u"HOLDEF_PLACE", u"HOL_PLACE", u"YP_DEBITWAY",
        u"RST_CATEG", u"MPL_CATEG", u"LM_CATEG", u"SY_COUNTRY"}},
      {C::Equals, {u"YP_PLACE"}},
      {C::BeginsWith, {u"USR_GROUP"}},
      {C::Equals, {u"PROP_TYPE", u"PROP_OWNTYPE", u"PROPBA_TYPE", u"PROPBA_LANDREG_BYTYPE", u"REAS_TYPE", u"RST_DEPT"}}},
     u"ZephTreeVarCAtegEd"},
    {{{C::Contains, {u"ENSHTY_CATEG"}}}, u"EnshCategEd"},
    {{{C::Contains, {u"ENSHMOVE_ENSHTYPE"}}}, u"EnshDescrEd"},
    {{{C::Contains, {u"DIKAST"}}, {C::Equals, {u"SY_DOY", u"EN_LANDREG"}}}, u"MplEd"},
    {{{C::Contains, {u"LD_PERIOD"}}}, u"LgPeriodEd"},
    {{{C::Contains, {u"LM_ACCOUNT"}}}, u"LgTypeEd"},
    {{{C::Contains, {u"LD_CATEG"}}}, u"LgDocCategEd"},
    {{{C::Contains, {u"CALL_KIND"}}}, u"TelCallKindEd"},
    {{{C::Equals, {u"YP_CUST", u"YP_ANTI", u"YP_EDIK", u"YP_ADIK"}}}, u"IntNumEd"},
    {{{C::Equals, {u"EN_INT2"}}}, u"DocDirectionEd"},
    {{{C::Equals, {u"CCET_ID"}}}, u"CCETCustCodeEd"},
    {{{C::Equals, {u"CURRENT_CCC_USER"}}}, u"UserNameEd"},
    {{{C::Equals, {u"SPLIT_SUBCOMP"}}}, u"ExtSubAgentEd"},
    {{{C::EndsWith, {u"_PRICELIST"}}}, u"PriceListEd"},
    {{{C::Equals, {u"CCA_TYPE1", u"CCA_TYPE2"}}}, u"CollAggrTypeEd"},
};

QString formColsIntEditor(const QString &name)
{
    for (const TVellIntRule &rule : formColsIntRules)
        for (const TVellNameRule &test : rule.tests)
            if (formColsMatches(name, test))
                return rule.editor.toString();
    return u"IntNumEd"_s;
}

// The colour of a user-defined field by its group; empty outside both groups.
QString formColsUserFieldStyle(const QString &name, int UserDefID, int firstOfFirstGroup)
{
    if (UserDefID >= firstOfFirstGroup && UserDefID <= 1999)
        return u"SielBackStyle"_s;
    if (UserDefID >= 2001 && UserDefID <= 2999)
        return name.contains(u"THRANTI__") ? u"Red2BackStyle"_s : u"RedBackStyle"_s;
    return {};
}

void formColsStyleIfAny(TOxalGridColumn &column, const QString &style)
{
    if (!style.isEmpty())
        Oxal_cxUseContentStyle(column, style);
}

void formColsFilterOn(TOxalGridColumn &column)
{
    column.filtering = true;
}

constexpr int formColsDecMinWidth = 70;
constexpr Qt::Alignment formColsLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment formColsRight = Qt::AlignRight | Qt::AlignVCenter;

void formColsDecSums(TOxalGridColumn &column)
{
    Oxal_cxUseFooterStyle(column, u"Footer"_s);
    const QString format = u"#,###,##0.00"_s;
    Oxal_cxSetColumnSummary(column, TOxalGridSummaryKind::Sum,
                            {format, format, u"["_s + column.caption + u": ###,###,##0.00]"_s});
}

// A column set up by its name alone.
struct TVellByNameColumn
{
    QStringView name;
    QStringView editor;
    QString caption; // empty: unchanged
    int width = 0;   // 0: unchanged
    int bestFitMaxWidth = 0;
    bool fixedWidth = false;
    bool filterSettings = true;
};

} // namespace

void TVell_FormF::Set_RI_AcxViewCol_Int_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int Attr,
                                                  int UserDefID)
{
    if (!(Attr & 1)) {
        Oxal_cxUseItem(*ACol, u"IntNumEd"_s);
        return;
    }
    const QString editor = formColsIntEditor(FldName);
    Oxal_cxUseItem(*ACol, editor);
    if (FldName == u"EN_INT2") {
        ACol->width = 24;
        ACol->bestFitMaxWidth = 24;
    } else if (FldName == u"CCET_ID") {
        ACol->width = 150;
    }
    formColsFilterOn(*ACol);
    formColsStyleIfAny(*ACol, formColsUserFieldStyle(FldName, UserDefID, 1000));
}

void TVell_FormF::Set_RI_AcxViewCol_Dec_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int, int UserDefID)
{
    ACol->width = qMax(ACol->width, formColsDecMinWidth);
    const QString userStyle = formColsUserFieldStyle(FldName, UserDefID, 1001);
    if (!userStyle.isEmpty()) {
        Oxal_cxUseItem(*ACol, u"PosoEd"_s);
        Oxal_cxUseContentStyle(*ACol, userStyle);
    } else if (FldName == u"PRILIDET_VALUE") {
        Oxal_cxUseItem(*ACol, u"LGPosoEd"_s);
        Oxal_cxUseContentStyle(*ACol, u"ProDebitStyle"_s);
    } else {
        // The framework's rule: credit before debit, any other an amount.
        TOxalcxGridFormF::Set_RI_AcxViewCol_Dec_ApplLevel(ACol, FldName, 0, UserDefID);
    }
    formColsDecSums(*ACol);
}

void TVell_FormF::Set_RI_AcxViewCol_Date_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int, int UserDefID)
{
    Oxal_cxDateLook(*ACol, u"DateEd"_s);
    const QString userStyle = formColsUserFieldStyle(FldName, UserDefID, 1000);
    Oxal_cxUseContentStyle(*ACol, userStyle.isEmpty() ? u"Date1Style"_s : userStyle);
    ACol->headerAlignment = formColsLeft;
}

void TVell_FormF::Set_RI_AcxViewCol_Str_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int Attr,
                                                  int UserDefID)
{
    Oxal_cxUseItem(*ACol, u"TextEdLeft"_s);
    if (Attr & 2) {
        const QString userStyle = formColsUserFieldStyle(FldName, UserDefID, 1000);
        Oxal_cxUseContentStyle(*ACol, userStyle.isEmpty() ? u"GreenTextStyle"_s : userStyle);
        return;
    }
    if (FldName.contains(u"YP_THEMA")) {
        Oxal_cxUseContentStyle(*ACol, u"GrayText"_s);
    } else if (FldName == u"ET_TREECODE" || FldName == u"EN_FNAME") {
        Oxal_cxUseItem(*ACol, FldName == u"ET_TREECODE" ? u"TreeKod2ndLevelEd"_s : u"ClearFNameEd"_s);
        formColsFilterOn(*ACol);
    }
}

bool TVell_FormF::Set_RI_AcxViewCol_JustByName_ApplLevel(TOxalGridColumn *ACol, const QString &FldName)
{
    const TVellByNameColumn columns[] = {
        {u"YP_RESTUSERS", u"RestUsersEd", u"Λοιποί Χειριστές"_s},
        {u"ENCALC_DISPSTATUS", u"EnStatusEd", u"Εκκρεμεί ή Όχι"_s},
        {u"ENCALC_EXTINVID", u"ExtLgEd", ExtInvoicingName},
        {u"EXTAEI_INVSTATE", u"EXTAEIED", u"Διαθεσιμότητα για Εξωτ.Τιμολόγηση"_s},
        {u"EXTAEI_NUMDATESTR", u"TextEdLeft", u"Στοιχεία "_s + ExtInvoicingName},
        {u"ENCALC_DISPLG", u"EnDispLGEd", u"Λογιστικοποιημένο"_s, 25, 25, true},
        {u"ENCALC_DISPINT1", u"LgDocEd", u"Ένδειξη Πράξης"_s, 0, 24, true},
        {u"TO_BE_WRITTEN", u"IntLogicalEd", QString(), 25, 25},
        {u"YP_BEGYEAR", u"TextEdRight", u"Έτος Έναρξης"_s, 0, 0, false, false},
        {u"YP_ENDYEAR", u"TextEdRight", u"Έτος Λήξης"_s, 0, 0, false, false},
    };
    for (const TVellByNameColumn &column : columns) {
        if (FldName != column.name)
            continue;
        Oxal_cxUseItem(*ACol, column.editor.toString());
        if (!column.caption.isEmpty())
            ACol->caption = column.caption;
        if (column.width > 0)
            ACol->width = column.width;
        if (column.bestFitMaxWidth > 0)
            ACol->bestFitMaxWidth = column.bestFitMaxWidth;
        if (column.fixedWidth)
            ACol->userSizing = false;
        if (column.filterSettings)
            formColsFilterOn(*ACol);
        return true;
    }
    return false;
}

void TVell_FormF::bindTexts(TOxalGridColumn &column, TextHandler display, TextHandler filter, TextHandler data)
{
    if (display)
        column.onGetDisplayText = std::bind_front(display, this);
    if (filter)
        column.onGetFilterDisplayText = std::bind_front(filter, this);
    if (data)
        column.onGetDataText = std::bind_front(data, this);
}

namespace {

// What Init_AcxViewCol_ApplLevel binds for one editor.
struct TVellEditorTexts
{
    QStringView editor;
    TVell_FormF::TextHandler display;
    TVell_FormF::TextHandler filter;
    TVell_FormF::TextHandler data;
    bool textEditProperties; // the framework's left-aligned text editor for the cells
    bool sortedByText;       // sorts by the text it shows, not by the stored ID or code
};

using F = TVell_FormF;

const TVellEditorTexts formColsLookupEditors[] = {
    {u"EnTypeEd", &F::cxEnTypeEd_TableView_GetDisplayText, &F::cxEnTypeEd_TableView_GetFilterDisplayText, nullptr, true, true},
    {u"EnTypeFullDescrEd", &F::cxEnTypeFullDescrEd_TableView_GetDisplayText,
     &F::cxEnTypeFullDescrEd_TableView_GetFilterDisplayText, &F::cxEnTypeFullDescrEd_TableView_GetDataText, true, true},
    {u"TreeKod2ndLevelEd", &F::cxTreeKod2ndLevelEd_TableView_GetDisplayText,
     &F::cxTreeKod2ndLevelEd_TableView_GetFilterDisplayText, &F::cxTreeKod2ndLevelEd_TableView_GetDataText, true, true},
    {u"LgTypeEd", &F::cxLgTypeEd_TableView_GetDisplayText, &F::cxLgTypeEd_TableView_GetFilterDisplayText, nullptr, true, true},
    {u"MplEd", &F::cxMplEd_TableView_GetDisplayText, &F::cxMplEd_TableView_GetFilterDisplayText, nullptr, true, true},
    {u"LgPeriodEd", &F::cxLgPeriodEd_TableView_GetDisplayText, &F::cxLgPeriodEd_TableView_GetFilterDisplayText,
     nullptr, true, true},
    {u"LgDocCategEd", &F::cxLgDocCategEd_TableView_GetDisplayText, &F::cxLgDocCategEd_TableView_GetFilterDisplayText,
     nullptr, true, true},
    {u"EnshDescrEd", &F::cxEnshDescrEd_TableView_GetDisplayText, &F::cxEnshDescrEd_TableView_GetFilterDisplayText,
     nullptr, true, true},
    {u"EnshCategEd", &F::cxEnshCategEd_TableView_GetDisplayText, nullptr, nullptr, true, true},
    {u"CCETCustCodeEd", &F::cxCCETCustCodeEd_TableView_GetDisplayText,
     &F::cxCCETCustCodeEd_TableView_GetFilterDisplayText, nullptr, true, true},
    {u"ExtSubAgentEd", &F::cxExtSubAgentEd_TableView_GetDisplayText,
     &F::cxExtSubAgentEd_TableView_GetFilterDisplayText, nullptr, true, false},
    {u"TelCallKindEd", &F::cxTelCallKindEd_TableView_GetDisplayText, nullptr, nullptr, false, true},
    {u"PriceListEd", &F::cxPriceListEd_TableView_GetDisplayText, &F::cxPriceListEd_TableView_GetFilterDisplayText,
     nullptr, true, true},
    {u"ZephTreeVarCAtegEd", &F::cxZephTreeVarCategEd_TableView_GetDisplayText,
     &F::cxZephTreeVarCategEd_TableView_GetFilterDisplayText, nullptr, false, true},
    {u"RestUsersEd", &F::cxRestUsersEd_TableView_GetDisplayText, &F::cxRestUsersEd_TableView_GetFilterDisplayText,
     nullptr, false, true},
    // 0 stands for no external invoice and no availability row: the cell stays empty.
    {u"ExtLgEd", &F::cxIntNumNoZero_TableView_GetDisplayText, nullptr, nullptr, false, false},
    {u"EXTAEIED", &F::cxIntNumNoZero_TableView_GetDisplayText, nullptr, nullptr, false, false},
};

void formColsAlign(TOxalGridColumn &column, Qt::Alignment alignment)
{
    column.headerAlignment = alignment;
    column.footerAlignment = alignment;
}

} // namespace

void TVell_FormF::Init_AcxViewCol_ApplLevel(TOxalGridColumn *ACol)
{
    TOxalcxGridFormF::Init_AcxViewCol_ApplLevel(ACol);
    const QString editor = ACol->repositoryItem ? ACol->repositoryItem->name() : QString();
    for (const TVellEditorTexts &entry : formColsLookupEditors) {
        if (editor != entry.editor)
            continue;
        bindTexts(*ACol, entry.display, entry.filter, entry.data);
        formColsAlign(*ACol, formColsLeft);
        ACol->sortByDisplayText = entry.sortedByText;
        if (entry.textEditProperties)
            ACol->onGetProperties = std::bind_front(&TOxalcxFormF::cxTextEdLeft_TableView_GetProperties, this);
        if (editor == u"ZephTreeVarCAtegEd")
            ACol->onGetProperties = std::bind_front(&TVell_FormF::cxZephTreeVarCategEd_TableView_GetProperties, this);
        return;
    }
    if (editor == u"TextEdLeft") {
        formColsAlign(*ACol, formColsLeft);
        ACol->onGetProperties = std::bind_front(&TOxalcxFormF::cxTextEdLeft_TableView_GetProperties, this);
    } else if (editor == u"PosoEd") {
        formColsAlign(*ACol, formColsRight);
    } else if (editor == u"EnBalanceEd") {
        ACol->onCustomDrawCell = std::bind_front(&TOxalcxFormF::EnBalance_CustomDrawCell, this);
        ACol->onGetDisplayText = std::bind_front(&TOxalcxFormF::cxEnPosoEd_TableView_GetDisplayText, this);
        formColsAlign(*ACol, formColsRight);
    } else if (editor == u"LGPosoEd" || editor == u"LGBalanceEd") {
        if (editor == u"LGBalanceEd")
            ACol->onCustomDrawCell = std::bind_front(&TOxalcxFormF::LgBalance_CustomDrawCell, this);
        ACol->onGetDisplayText = std::bind_front(&TOxalcxFormF::cxLgPosoEd_TableView_GetDisplayText, this);
        formColsAlign(*ACol, formColsRight);
    }
}
