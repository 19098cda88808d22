/*
 * Ties grid columns to their behaviour by the name of the repository item they carry.
 * Init_cxViewColumns() prepares a view whose columns already exist: bindColumn() finds the item's
 * name in a chain of known ones and installs the handlers. The grid then calls these to turn raw
 * values into texts, colours, editors and hints. Most texts go through withValue(), which settles
 * what empty and unconvertible values give. The handlers are bound to this form, so it has to live
 * as long as the grid may call them.
 */
#include "Oxal_cxFormF.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DateTime.h"
#include "Oxal_Durations.h"
#include "Oxal_Grid.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridDataController.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridStyleRepository.h"
#include "Oxal_GridTableView.h"
#include "Oxal_ImageList.h"
#include "Oxal_LangLib.h"
#include "Oxal_MainFormF.h"
#include "Oxal_cxColumnLook.h"
#include "OxalGlobals.h"

#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QPainter>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Null of any type and the empty string are empty; 0 and a string of blanks are not.
bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// Strings aren't numbers here, even when they hold digits: toDateTime() refuses "45000", although
// toReal() would convert it.
bool isNumericValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool toReal(const QVariant &value, double &result)
{
    bool ok = false;
    result = value.toDouble(&ok);
    return ok;
}

bool toWhole(const QVariant &value, qint64 &result)
{
    double real = 0;
    if (!toReal(value, real))
        return false;
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. Because the way leads through a double,
    // whole numbers are exact only up to 2 to the power of 53.
    result = qint64(real);
    return true;
}

// Dates, times and plain numbers all end as a TDateTime, a number being taken as it stands. result
// is written even for an invalid date, so it counts only when the answer is true.
bool toDateTime(const QVariant &value, TDateTime &result)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        result = Oxal_FromQDateTime(value.toDateTime());
        return value.toDateTime().isValid();
    case QMetaType::QDate:
        result = Oxal_FromQDate(value.toDate());
        return value.toDate().isValid();
    case QMetaType::QTime:
        result = Oxal_FromQTime(value.toTime());
        return value.toTime().isValid();
    default:
        return isNumericValue(value) && toReal(value, result);
    }
}

// The common rule of the display handlers: empty gives empty, a value that
// converts gets its text, anything else keeps the grid's.
template <typename T, typename Convert, typename Produce>
void withValue(const QVariant &value, QString &text, Convert convert, Produce produce)
{
    if (isEmptyValue(value)) {
        text.clear();
        return;
    }
    T converted{};
    // produce gets the text by reference and may leave it alone, as emptyWhenZero() does for
    // amounts other than 0.
    if (convert(value, converted))
        produce(converted, text);
}

// The framework's empty date stands for no date at all: it shows as none.
void dateTimeText(const QVariant &value, QString &text, const QString &format)
{
    withValue<TDateTime>(value, text, toDateTime, [&](TDateTime when, QString &out) {
        // Only the exact value counts as no date; the same day with a time of its own is formatted
        // like any other.
        out = when == MagicDate ? QString() : Oxal_FormatDateTime(format, when);
    });
}

void nameText(const QVariant &value, QString &text, QString (*lookUp)(int))
{
    // The ID is cut to a whole number and then narrowed to int, so IDs have to fit an int.
    withValue<qint64>(value, text, toWhole, [&](qint64 id, QString &out) { out = lookUp(int(id)); });
}

// Category 0 is "none": it names no category rather than an unknown one.
QString categoryOrNone(int id)
{
    return id == 0 ? QString() : Oxal_Get_VC_Descr(id);
}

// Filter texts name a value; an empty one keeps its text.
void filterNameText(const QVariant &value, QString &text, QString (*lookUp)(int))
{
    if (!isEmptyValue(value))
        nameText(value, text, lookUp);
}

void emptyWhenZero(const QVariant &value, QString &text)
{
    withValue<double>(value, text, toReal, [](double amount, QString &out) {
        // Any other amount keeps the text the grid made, with its format. The test is exact: 0.001
        // isn't cleared, even if the grid rounds it to a shown zero.
        if (amount == 0)
            out.clear();
    });
}

// Taking a pointer to the member lets one null test serve all formats. Without Appl_Info the
// format is empty.
QString applFormat(QString TOxal_ApplInfo::*format)
{
    return Appl_Info ? Appl_Info->*format : QString();
}

QString itemName(const TOxalGridColumn &column)
{
    return column.repositoryItem ? column.repositoryItem->name() : QString();
}

QColor styleTextColor(const QString &name)
{
    const TOxalGridStyle *style = Oxal_cxGridStyle(name);
    // An invalid colour stands for "none": setColor() passes over it and the cell keeps the colour
    // it has.
    return style && style->textColor ? *style->textColor : QColor();
}

QColor balanceColor(double balance)
{
    // A balance of exactly 0 takes the credit colour.
    return styleTextColor(balance >= 0 ? u"CreditStyle"_s : u"DebitStyle"_s);
}

void setColor(TOxalGridCellDraw &cell, const QColor &color)
{
    if (color.isValid())
        cell.textColor = color;
}

QList<QIcon> iconsOf(const TOxalImageList *images)
{
    QList<QIcon> icons;
    // The condition tests images first, so a null list gives no icons instead of a crash.
    for (int i = 0; images && i < images->Count(); ++i)
        icons.append(QIcon(images->Image(i)));
    return icons;
}

constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment centred = Qt::AlignCenter;

} // namespace

TOxalcxFormF::TOxalcxFormF(QWidget *parent)
    : TOxalFormF(parent)
{
    Init_GridToolTexts(1);
}

// The compare function given to a data controller shares this flag and may be called after the
// form is gone. From here on it takes the ordinary order and no longer calls into the form.
TOxalcxFormF::~TOxalcxFormF()
{
    *m_alive = false;
}

void TOxalcxFormF::Init_Language()
{
    TOxalFormF::Init_Language();
    Alt_UserDef_DescrSet_ID = 0;
    Init_GridToolTexts(Appl_Info ? Appl_Info->Appl_DisplayLang : 0);
}

// --- Virtual hooks ---------------------------------------------------------------

int TOxalcxFormF::cxView_DataCompare(const QVariant &V1, const QVariant &V2)
{
    // Only a pair of strings is compared as text; a string against a number takes the ordinary
    // order.
    if (V1.typeId() == QMetaType::QString && V2.typeId() == QMetaType::QString)
        return Uni_CompareText(V1.toString(), V2.toString());
    return TOxalGridDataController::ordinaryCompare(V1, V2);
}

void TOxalcxFormF::Init_cxViewColumns(TOxalGridTableView *AView)
{
    if (!AView)
        return;
    // The flag is captured beside this because the view's controller can outlive the form. The
    // call goes through the member function, so that a form with a comparison of its own decides
    // the order.
    AView->dataController().setCompare([this, alive = m_alive](const QVariant &a, const QVariant &b) {
        return *alive ? cxView_DataCompare(a, b) : TOxalGridDataController::ordinaryCompare(a, b);
    });
    AView->navigator()->setHintsVisible(true);
    AView->setDataRowSizing(true);
    prepareNavigator(AView);
    for (int i = 0; i < AView->columnCount(); ++i)
        bindColumn(AView->column(i));
    AView->setCellHints(true);
    // Binding writes the columns' fields directly, so the view is told once, after the last of
    // them.
    AView->columnsChanged();
}

void TOxalcxFormF::prepareNavigator(TOxalGridTableView *view)
{
    TOxalGridNavigator *navigator = view->navigator();
    // A hidden navigator is one not prepared yet. If it's already shown, the method leaves it
    // alone, so a second Init_cxViewColumns() doesn't undo button choices made in between.
    if (!navigator->isHidden())
        return;
    navigator->setVisible(true);
    navigator->setInfoPanelVisible(true);
    using N = TOxalGridNavigator;
    // Whatever changes data starts hidden. The editing methods bring back the buttons a view
    // needs, which works only if they run after this.
    for (int button : {N::Append, N::Cancel, N::Delete, N::Edit, N::Refresh, N::SaveBookmark, N::GotoBookmark,
                       N::Insert, N::Post, N::CustomActions})
        navigator->setButtonVisible(button, false);
    for (int button : {N::First, N::Next, N::Last, N::Prior, N::PriorPage, N::NextPage, N::Filter})
        navigator->setButtonVisible(button, true);
    navigator->setButtonHint(N::Refresh, rs_gridtools);
    navigator->setButtonImageIndex(N::Refresh, 0);
    if (TOxalMainFormF *main = Oxal_MainForm())
        navigator->setImages(iconsOf(main->NavIm));
}

// For a column whose look was already set in code. bindColumn() overwrites alignments and, for
// some items, the content style; these three values are saved and put back, while the handlers
// stay. An "IntNumNoZeroEd" column, for example, keeps its own style instead of "GreenBoldStyle".
void TOxalcxFormF::bindBuiltColumn(TOxalGridColumn *column)
{
    const Qt::Alignment header = column->headerAlignment;
    const Qt::Alignment footer = column->footerAlignment;
    const TOxalGridStyle *content = column->contentStyle;
    bindColumn(column);
    column->headerAlignment = header;
    column->footerAlignment = footer;
    column->contentStyle = content;
}

// Chooses the handlers by the item's name. A column without an item is left as it is. "SexEd" is
// known but binds nothing, and its early return keeps it from the last branch, where unknown names
// go to Init_AcxViewCol_ApplLevel(). An item has to be set before this runs, since a later change
// of item doesn't change the handlers.
void TOxalcxFormF::bindColumn(TOxalGridColumn *column)
{
    const QString item = itemName(*column);
    if (item.isEmpty())
        return;
    // Sets the header's alignment but not the footer's; the balance items therefore call aligned()
    // as well.
    auto display = [&](auto handler, Qt::Alignment header) {
        column->onGetDisplayText = std::bind_front(handler, this);
        column->headerAlignment = header;
    };
    // For columns that hold an ID and show a name: the cell and the filter list both need the
    // translation, and header and footer share one alignment.
    auto named = [&](auto handler, auto filter, Qt::Alignment alignment) {
        display(handler, alignment);
        column->onGetFilterDisplayText = std::bind_front(filter, this);
        column->footerAlignment = alignment;
        // A user sorts and groups a column of names by the names shown.
        column->sortByDisplayText = true;
    };
    auto aligned = [&](Qt::Alignment alignment) {
        column->headerAlignment = alignment;
        column->footerAlignment = alignment;
    };
    if (item == u"ClearFNameEd")
        display(&TOxalcxFormF::cxClearFNameEd_TableView_GetDisplayText, left);
    else if (item == u"IntNumNoZeroEd") {
        display(&TOxalcxFormF::cxIntNumNoZero_TableView_GetDisplayText, left);
        column->contentStyle = Oxal_cxGridStyle(u"GreenBoldStyle"_s);
    } else if (item == u"WhenEd")
        display(&TOxalcxFormF::cxWhenEd_TableView_GetDisplayText, centred);
    else if (item == u"WhenSecEd")
        display(&TOxalcxFormF::cxWhenSecEd_TableView_GetDisplayText, centred);
    else if (item == u"DetWhenEd")
        display(&TOxalcxFormF::cxDetWhenEd_TableView_GetDisplayText, centred);
    else if (item == u"DateEd")
        display(&TOxalcxFormF::cxDateEd_TableView_GetDisplayText, centred);
    else if (item == u"DatePlusEd")
        display(&TOxalcxFormF::cxDatePlusEd_TableView_GetDisplayText, centred);
    else if (item == u"TimeEd")
        display(&TOxalcxFormF::cxTimeEd_TableView_GetDisplayText, centred);
    else if (item == u"TimeWSecEd")
        display(&TOxalcxFormF::cxTimeWSecEd_TableView_GetDisplayText, centred);
    else if (item == u"DurationEd")
        display(&TOxalcxFormF::cxDurationEd_TableView_GetDisplayText, left);
    else if (item == u"DurMinSecEd")
        display(&TOxalcxFormF::cxDurMinSecEd_TableView_GetDisplayText, left);
    else if (item == u"UserNameEd")
        named(&TOxalcxFormF::cxUserNameEd_TableView_GetDisplayText,
              &TOxalcxFormF::cxUserNameEd_TableView_GetFilterDisplayText, left);
    else if (item == u"TreeVarCategEd")
        named(&TOxalcxFormF::cxTreeVarCategEd_TableView_GetDisplayText,
              &TOxalcxFormF::cxTreeVarCategEd_TableView_GetFilterDisplayText, left);
    else if (item == u"SexEd")
        return;
    else if (item == u"RoleNameEd")
        named(&TOxalcxFormF::cxRoleNameEd_TableView_GetDisplayText,
              &TOxalcxFormF::cxRoleNameEd_TableView_GetFilterDisplayText, left);
    else if (item == u"DeptNameEd")
        named(&TOxalcxFormF::cxDeptNameEd_TableView_GetDisplayText,
              &TOxalcxFormF::cxDeptNameEd_TableView_GetFilterDisplayText, left);
    else if (item == u"TextEdLeft") {
        aligned(left);
        column->onGetProperties = std::bind_front(&TOxalcxFormF::cxTextEdLeft_TableView_GetProperties, this);
    } else if (item == u"PosoEd")
        aligned(right);
    else if (item == u"EnBalanceEd") {
        display(&TOxalcxFormF::cxEnPosoEd_TableView_GetDisplayText, right);
        aligned(right);
        // The text and the colour come from separate hooks: the display hook empties a zero, the
        // draw hook only picks the colour.
        column->onCustomDrawCell = std::bind_front(&TOxalcxFormF::EnBalance_CustomDrawCell, this);
    } else if (item == u"LGPosoEd") {
        display(&TOxalcxFormF::cxLgPosoEd_TableView_GetDisplayText, right);
        aligned(right);
    } else if (item == u"LGBalanceEd") {
        display(&TOxalcxFormF::cxLgPosoEd_TableView_GetDisplayText, right);
        aligned(right);
        column->onCustomDrawCell = std::bind_front(&TOxalcxFormF::LgBalance_CustomDrawCell, this);
    } else if (item == u"RecSetTypeEd")
        named(&TOxalcxFormF::cxRecSetTypeEd_TableView_GetDisplayText,
              &TOxalcxFormF::cxRecSetTypeEd_TableView_GetFilterDisplayText, right);
    else
        Init_AcxViewCol_ApplLevel(column);
}

// Lets the user and category columns hand out names instead of IDs as their data; ExportDataTexts
// calls this in pairs around an export. It works on the view active at the time of each call, so
// the active view mustn't change between the two. Switching off installs an empty hook, which also
// removes one set by other code.
void TOxalcxFormF::Toggle_CxGridView_GetData(TOxalGrid *AGrid, bool OnOff)
{
    auto *view = AGrid ? qobject_cast<TOxalGridDBTableView *>(AGrid->activeView()) : nullptr;
    if (!view)
        return;
    for (int i = 0; i < view->columnCount(); ++i) {
        TOxalGridColumn *column = view->column(i);
        const QString item = itemName(*column);
        if (item == u"UserNameEd")
            column->onGetDataText = OnOff ? std::bind_front(&TOxalcxFormF::cxUserNameEd_TableView_GetDataText, this)
                                          : TOxalGridColumn::TextHook();
        else if (item == u"TreeVarCategEd")
            column->onGetDataText = OnOff ? std::bind_front(&TOxalcxFormF::cxTreeVarCategEd_TableView_GetDataText, this)
                                          : TOxalGridColumn::TextHook();
    }
}

// These defaults do nothing, so an item name that bindColumn() doesn't know leaves the column
// unchanged.
void TOxalcxFormF::Init_AcxViewCol_ApplLevel(TOxalGridColumn *) {}
void TOxalcxFormF::Set_RI_AcxViewCol_Int_ApplLevel(TOxalGridColumn *, const QString &, int, int) {}
bool TOxalcxFormF::Set_RI_AcxViewCol_JustByName_ApplLevel(TOxalGridColumn *, const QString &) { return false; }
void TOxalcxFormF::ExtendInit_CxViewColumnsView_Rest_TreeListView(TOxalGridTreeList *, int) {}

void TOxalcxFormF::Oxal_cxSetColsOrder_fromStart(TOxalGridTableView *AView, const QStringList &StrArr, bool VisibleOnly)
{
    auto *view = qobject_cast<TOxalGridDBTableView *>(AView);
    if (!view)
        return;
    // Counts only columns really placed, so skipped names leave no gap: for {"A", "X", "B"}
    // without a column X, A goes to 0 and B to 1.
    int position = 0;
    for (const QString &name : StrArr) {
        TOxalGridColumn *column = view->columnByFieldName(name.toUpper());
        if (!column)
            continue;
        // Stands before the test for visibility, so hidden columns get their default width too.
        Oxal_cxSetColDefaultWidth(column);
        if (VisibleOnly && !column->visible)
            continue;
        // The index is looked up anew for each column, because every move shifts others.
        view->moveColumn(view->indexOfColumn(column), position++);
    }
    view->columnsChanged();
}

// --- Display texts -------------------------------------------------------------------

void TOxalcxFormF::cxClearFNameEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    if (isEmptyValue(Value)) {
        AText.clear();
        return;
    }
    const QString path = Value.toString();
    // The later of the two separators counts, so paths of either kind work. Without one,
    // lastIndexOf() gives -1, the start becomes 0 and the whole text stays. "C:\data\b.txt" gives
    // "b.txt"; a path that ends in a separator gives an empty text.
    AText = path.mid(qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

void TOxalcxFormF::cxIntNumNoZero_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    withValue<qint64>(Value, AText, toWhole, [](qint64 number, QString &out) {
        // The number is already cut to a whole one, so 0.4 shows as empty too.
        out = number == 0 ? QString() : QString::number(number);
    });
}

void TOxalcxFormF::cxWhenEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    dateTimeText(Value, AText, applFormat(&TOxal_ApplInfo::WhenFormat));
}

void TOxalcxFormF::cxWhenSecEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    dateTimeText(Value, AText, applFormat(&TOxal_ApplInfo::WhenFormatWithSec));
}

void TOxalcxFormF::cxDetWhenEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    // Puts the short name of the day before the usual date and time.
    dateTimeText(Value, AText, u"ddd, "_s + applFormat(&TOxal_ApplInfo::WhenFormat));
}

void TOxalcxFormF::cxDateEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    dateTimeText(Value, AText, applFormat(&TOxal_ApplInfo::DateFormat));
}

void TOxalcxFormF::cxDatePlusEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    withValue<TDateTime>(Value, AText, toDateTime, [](TDateTime date, QString &out) {
        // The whole part of a TDateTime is the day. A value with only a time, such as 0.75, has no
        // date to show and gives an empty text.
        out = std::trunc(date) == 0 ? QString() : Oxal_FormatDateTime(applFormat(&TOxal_ApplInfo::DateFormat), date);
    });
}

void TOxalcxFormF::cxTimeEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    dateTimeText(Value, AText, applFormat(&TOxal_ApplInfo::timeFormat));
}

void TOxalcxFormF::cxTimeWSecEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    // In these formats "nn" is the minute, as "mm" means the month.
    dateTimeText(Value, AText, u"hh:nn:ss"_s);
}

void TOxalcxFormF::cxDurationEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    withValue<double>(Value, AText, toReal, [](double minutes, QString &out) { out = Get_FormDuration(false, minutes); });
}

void TOxalcxFormF::cxDurMinSecEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    withValue<double>(Value, AText, toReal, [](double minutes, QString &out) { out = Oxal_MinutesToMinSec(minutes); });
}

void TOxalcxFormF::cxEnPosoEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    emptyWhenZero(Value, AText);
}

void TOxalcxFormF::cxLgPosoEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    emptyWhenZero(Value, AText);
}

void TOxalcxFormF::cxUserNameEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    nameText(Value, AText, Get_UserName);
}

void TOxalcxFormF::cxRoleNameEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    nameText(Value, AText, Get_RoleName_ByID);
}

void TOxalcxFormF::cxDeptNameEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    nameText(Value, AText, Get_DeptName_ByID);
}

void TOxalcxFormF::cxTreeVarCategEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                             QString &AText)
{
    nameText(Value, AText, categoryOrNone);
}

void TOxalcxFormF::cxRecSetTypeEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    nameText(Value, AText, Get_RecSetType_ByID);
}

void TOxalcxFormF::cxSexEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    // Only an empty value is handled; any other keeps the text the grid came with.
    if (isEmptyValue(Value))
        AText.clear();
}

// --- Data texts ---------------------------------------------------------------------

void TOxalcxFormF::cxUserNameEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    // Gives the same name as the display handler, but as the cell's data.
    // Toggle_CxGridView_GetData() installs it for the length of an export.
    nameText(Value, AText, Get_UserName);
}

void TOxalcxFormF::cxRoleNameEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    nameText(Value, AText, Get_RoleName_ByID);
}

void TOxalcxFormF::cxDeptNameEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    nameText(Value, AText, Get_DeptName_ByID);
}

void TOxalcxFormF::cxTreeVarCategEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    // The second handler used by exports. Like the display text, it gives an empty text for
    // category 0.
    nameText(Value, AText, categoryOrNone);
}

void TOxalcxFormF::cxRecSetTypeEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    nameText(Value, AText, Get_RecSetType_ByID);
}

void TOxalcxFormF::cxSexEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    if (isEmptyValue(Value))
        AText.clear();
}

// --- Filter texts ---------------------------------------------------------------------

void TOxalcxFormF::cxUserNameEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                               QString &AText)
{
    filterNameText(Value, AText, Get_UserName);
}

void TOxalcxFormF::cxRoleNameEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                               QString &AText)
{
    filterNameText(Value, AText, Get_RoleName_ByID);
}

void TOxalcxFormF::cxDeptNameEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                               QString &AText)
{
    filterNameText(Value, AText, Get_DeptName_ByID);
}

void TOxalcxFormF::cxTreeVarCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                                   QString &AText)
{
    filterNameText(Value, AText, categoryOrNone);
}

void TOxalcxFormF::cxRecSetTypeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                                 QString &AText)
{
    filterNameText(Value, AText, Get_RecSetType_ByID);
}

void TOxalcxFormF::cxSexEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    // Clears the text for an empty value, where the filter handlers above keep it.
    if (isEmptyValue(Value))
        AText.clear();
}

// --- Properties -----------------------------------------------------------------------

TOxalGridEditItem *TOxalcxFormF::cxTextEdLeft_TableView_GetProperties(const TOxalGridColumn &, int)
{
    // Neither column nor row matters: each cell gets the same shared item, which the grid must not
    // delete.
    return Oxal_cxEditItem(u"TextEdLeft"_s);
}

TOxalGridEditItem *TOxalcxFormF::cxUserNameEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row)
{
    // This and the next three pass the question on, so a change to the shared answer reaches them
    // all.
    return cxTextEdLeft_TableView_GetProperties(Sender, Row);
}

TOxalGridEditItem *TOxalcxFormF::cxRoleNameEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row)
{
    return cxTextEdLeft_TableView_GetProperties(Sender, Row);
}

TOxalGridEditItem *TOxalcxFormF::cxDeptNameEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row)
{
    return cxTextEdLeft_TableView_GetProperties(Sender, Row);
}

TOxalGridEditItem *TOxalcxFormF::cxSexEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row)
{
    return cxTextEdLeft_TableView_GetProperties(Sender, Row);
}

// --- Summaries, drawing and hints --------------------------------------------------------

void TOxalcxFormF::cxDurationEdSummary_TableView_GetDisplayText(const QVariant &Value, bool InFooter, QString &AText)
{
    double minutes = 0;
    // A sum over nothing shows as "00:00", whereas an empty duration cell shows no text.
    if (isEmptyValue(Value) || !toReal(Value, minutes)) {
        AText = u"00:00"_s;
        return;
    }
    const QString duration = Get_FormDuration(false, minutes);
    // In a group row the duration stands between "[: " and "]", to set it off from the group's own
    // text.
    AText = InFooter ? duration : u"[: "_s + duration + u"]"_s;
}

bool TOxalcxFormF::EnBalance_CustomDrawCell(const TOxalGridColumn &, TOxalGridCellDraw &ACell)
{
    double balance = 0;
    if (isEmptyValue(ACell.value) || !toReal(ACell.value, balance))
        return false;
    // Yellow replaces the credit or debit colour on a selected cell, whatever the sign. The false
    // below leaves the drawing to the grid, which uses the colour set here.
    setColor(ACell, ACell.selected ? QColor(Qt::yellow) : balanceColor(balance));
    return false;
}

bool TOxalcxFormF::LgBalance_CustomDrawCell(const TOxalGridColumn &, TOxalGridCellDraw &ACell)
{
    double balance = 0;
    // Unlike in EnBalance_CustomDrawCell(), an empty or unconvertible value counts as 0 and takes
    // the credit colour, and selection makes no difference.
    if (!isEmptyValue(ACell.value))
        toReal(ACell.value, balance);
    setColor(ACell, balanceColor(balance));
    return false;
}

bool TOxalcxFormF::IntLogicalNoZeroEd_CustomDrawCell(const TOxalGridColumn &, TOxalGridCellDraw &ACell)
{
    QPainter &painter = *ACell.painter;
    // The true at the end tells the grid that the cell is drawn, so the background has to be
    // painted here, also for cells without a dot.
    painter.fillRect(ACell.rect, ACell.background);
    qint64 number = 0;
    // Only whole numbers above 0 get the dot: 1 does, while 0, -1 and 0.5, which is cut to 0,
    // leave just the background.
    if (!isEmptyValue(ACell.value) && toWhole(ACell.value, number) && number > 0) {
        // The painter belongs to the caller; without save and restore the font and pen set here
        // would carry over to what it draws next.
        painter.save();
        painter.setFont(QFont(u"Tahoma"_s, 12));
        painter.setPen(ACell.textColor);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(ACell.rect, Qt::AlignHCenter | Qt::AlignVCenter, u"•"_s);
        painter.restore();
    }
    return true;
}

QString TOxalcxFormF::OnCustom_CellHint(const TOxalGridColumn &Sender, int, const QVariant &Value)
{
    // Only file name columns have a hint. Their cells show the name without its folder, so the
    // hint gives the full path.
    if (Sender.fieldName.isEmpty() || isEmptyValue(Value) || itemName(Sender) != u"ClearFNameEd")
        return QString();
    return Value.toString();
}
