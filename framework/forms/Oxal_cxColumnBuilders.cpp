// Columns built from a view's dataset fields and the field dictionary: the
// first generation, the second (table or banded views, description sets,
// automatic sums) and the banded views' builder.
#include "Oxal_cxFormF.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_cxColumnLook.h"
#include "Oxal_cxColumnSummary.h"
#include "OxalGlobals.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The kind steers rules all through the builder. Second reads the form's alternate description
// set, ignores case in footer entries and knows automatic sums; Banded has name rules and defaults
// of its own; First always reads description set 0.
enum class BuilderKind { First, Second, Banded };

// Applied at the end of buildField, so it also limits widths set by the hooks; describe does not
// use it.
constexpr int builderWidthCap = 150;
// A marker placed among the footer entries, not a field name. Only the Second kind looks for it.
const QString builderAutoSums = u"_AUTO_NUMSUM"_s;

// One answer of the field dictionary. The zero defaults matter, because ilevel, udefid and itype
// are read for a field even when found is false.
struct BuilderFieldDescr
{
    QString name; // upper case
    QString descr;
    QString sdescr;
    // Chooses the case in setUpKind, and the mask and centring in setUpSummary.
    int itype = 0;
    // A bit set: bit 1 is tested for kind 2 and in the default rule, bit 2 for the text style of
    // kind 1. The banded default rule takes any value above 0 instead.
    int iattr = 0;
    int ilevel = 0;
    int udefid = 0;
    bool active = false;
    bool found = false;
};

BuilderFieldDescr builderDescribe(const QString &name, int descrSet)
{
    BuilderFieldDescr d;
    d.name = name;
    d.found = Get_FieldDescr(name, d.descr, d.sdescr, d.itype, d.iattr, d.ilevel, d.udefid, d.active, descrSet);
    return d;
}

// Holds the view's redrawing for the time of the work, also when it fails.
class BuilderUpdateBracket
{
public:
    // With on false the pointer stays null and both ends do nothing, which leaves the bracketing
    // to the caller.
    BuilderUpdateBracket(TOxalGridTableView &view, bool on) : m_view(on ? &view : nullptr)
    {
        if (m_view)
            m_view->beginUpdate();
    }
    ~BuilderUpdateBracket()
    {
        if (m_view)
            m_view->endUpdate();
    }
    // A copy would call endUpdate a second time for one beginUpdate.
    BuilderUpdateBracket(const BuilderUpdateBracket &) = delete;
    BuilderUpdateBracket &operator=(const BuilderUpdateBracket &) = delete;

private:
    TOxalGridTableView *m_view;
};

// Works on one view, either filling it with new columns or adjusting those it has. It keeps
// references, so the form and the view must outlive it. Use run for all fields of the dataset, or
// describe for one existing column without summaries from footer entries.
class BuilderOfColumns
{
public:
    BuilderOfColumns(TOxalcxFormF &form, TOxalGridDBTableView &view, BuilderKind kind, bool creating)
        : m_form(form), m_view(view), m_kind(kind), m_creating(creating)
    {
    }

    void run(const QStringList *nonWanted, const QStringList &footers);
    void describe(TOxalGridColumn &column);

private:
    void buildField(const TOxalField &field, const QStringList *nonWanted);
    TOxalGridColumn *columnFor(const TOxalField &field, const BuilderFieldDescr &d);
    int summaryCode(const BuilderFieldDescr &d) const;
    void setUpSummary(TOxalGridColumn &column, const BuilderFieldDescr &d, int code);
    void setUpDescribed(TOxalGridColumn &column, const BuilderFieldDescr &d);
    void setUpKind(TOxalGridColumn &column, const BuilderFieldDescr &d);
    void setUpDuration(TOxalGridColumn &column, const BuilderFieldDescr &d);
    void setUpUndescribed(TOxalGridColumn &column, const TOxalField &field, const QString &name);
    void defaultRule(TOxalGridColumn &column, const BuilderFieldDescr &d);
    bool byName(TOxalGridColumn &column, const QString &name);
    void bindDurationSummaries();

    TOxalcxFormF &m_form;
    TOxalGridDBTableView &m_view;
    BuilderKind m_kind;
    bool m_creating;
    // Filled by run before the first field; it stays empty when only describe is used.
    QStringList m_footers;
    bool m_autoSums = false;
};

void BuilderOfColumns::run(const QStringList *nonWanted, const QStringList &footers)
{
    m_footers = footers;
    // The entries are upper-cased in the builder's own copy, so the caller's list is untouched and
    // a marker written as _auto_numsum is found as well. This must come before the test for the
    // marker.
    if (m_kind == BuilderKind::Second) {
        for (QString &entry : m_footers)
            entry = entry.toUpper();
        m_autoSums = m_footers.contains(builderAutoSums);
    }
    // The alignment is set on the named item itself, once and ahead of the fields, not on each
    // column. A missing item is passed over.
    if (TOxalGridEditItem *poso = Oxal_cxEditItem(u"PosoEd"_s))
        poso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without this a second creation on the same view would add every column again. Since it comes
    // before the dataset test, creating on a view without a dataset leaves no columns.
    if (m_creating)
        m_view.deleteAllColumns();
    if (TOxalDataSet *dataSet = m_view.dataSet())
        for (int i = 0; i < dataSet->fieldCount(); ++i)
            buildField(*dataSet->field(i), nonWanted);
    // Comes after the fields, when the [DUR] summaries of kind 13 have been set.
    bindDurationSummaries();
    // The columns made here came after the view was prepared: they get the
    // texts of their editors now, so that a key shows the name it stands for.
    for (int i = 0; i < m_view.columnCount(); ++i)
        m_form.bindBuiltColumn(m_view.column(i));
    // The steps above write straight into the columns, so the view is told once, when everything
    // is in place.
    m_view.columnsChanged();
    m_view.summariesChanged();
}

void BuilderOfColumns::describe(TOxalGridColumn &column)
{
    // A column whose field the dictionary does not know is left as it was.
    const BuilderFieldDescr d = builderDescribe(column.fieldName.toUpper(), 0);
    if (!d.found)
        return;
    // The kind rules set widths of their own, so the present one is kept and put back: a kind 7
    // column at 130 would otherwise drop to 100.
    const int width = column.width;
    setUpKind(column, d);
    column.width = width;
    m_form.bindBuiltColumn(&column);
}

void BuilderOfColumns::buildField(const TOxalField &field, const QStringList *nonWanted)
{
    const QString name = field.name().toUpper();
    // Unwanted fields and the level test below matter only when creating; an update never drops a
    // column for either reason.
    if (m_creating && nonWanted && nonWanted->contains(name, Qt::CaseInsensitive))
        return;
    const BuilderFieldDescr d =
        builderDescribe(name, m_kind == BuilderKind::Second ? m_form.Alt_UserDef_DescrSet_ID : 0);
    // With an application level of 2, a field of level 3 gets no column and one of level 2 does.
    // Without Appl_Info no field is held back.
    if (m_creating && Appl_Info && Appl_Info->Appl_Level < d.ilevel)
        return;
    // Null on an update when the view has no column for this field, which is then skipped.
    TOxalGridColumn *column = columnFor(field, d);
    if (!column)
        return;
    // The summary comes first so that the kind rules have the last word on the item, the style
    // and, for kinds such as 13, the summary itself.
    setUpSummary(*column, d, summaryCode(d));
    if (d.found)
        setUpDescribed(*column, d);
    else
        setUpUndescribed(*column, field, name);
    // A column that ended at 220 becomes 150, while one at 68 stays.
    column->width = qMin(column->width, builderWidthCap);
}

TOxalGridColumn *BuilderOfColumns::columnFor(const TOxalField &field, const BuilderFieldDescr &d)
{
    if (!m_creating)
        return m_view.columnByFieldName(field.name());
    // A component name of its own, so that saved layouts and filters find it.
    TOxalGridColumn *column = m_view.createColumn(m_view.objectName() + field.name());
    column->Tag = d.udefid;
    column->fieldName = field.name();
    return column;
}

int BuilderOfColumns::summaryCode(const BuilderFieldDescr &d) const
{
    // An entry for the field itself wins over the automatic sums, even if its code is 0.
    const std::optional<int> code = Oxal_cxFooterCode(m_footers, d.name);
    if (code)
        return *code;
    // Automatic sums reach kinds 3 and 8 only; another kind gets 0, which setUpSummary takes as no
    // summary.
    return m_autoSums && (d.itype == 3 || d.itype == 8) ? 5 : 0;
}

// Codes 1 and 2 count, 5 sums and 9 averages. Any other code returns before a style or item is
// touched.
void BuilderOfColumns::setUpSummary(TOxalGridColumn &column, const BuilderFieldDescr &d, int code)
{
    using Kind = TOxalGridSummaryKind;
    const QString &countWord = Oxal_Texts.common.recordShort;
    // Code 2 is always centred, which is its one difference from code 1, and code 9 is centred
    // except for kind 5. A sum is centred only in the Second kind for kinds 3 and 8, so a kind 2
    // sum is not.
    const bool centred = code == 2 || (code == 9 && d.itype != 5)
                         || (code == 5 && m_kind == BuilderKind::Second && (d.itype == 3 || d.itype == 8));
    if (code == 1 || code == 2) {
        Oxal_cxSetColumnSummary(column, Kind::Count, {u"#,##0"_s, countWord + u": #,##0"_s, countWord + u": #,##0"_s});
    } else if (code == 5) {
        // Kind 3 keeps two decimals, so 1234.5 shows as 1,234.50; other kinds are shown without
        // decimals.
        const QString mask = d.itype == 3 ? u"#,##0.00"_s : u"#,##0"_s;
        Oxal_cxSetColumnSummary(column, Kind::Sum, {mask, countWord + u": "_s + mask, countWord + u": "_s + mask});
    } else if (code == 9) {
        const QString group = m_form.rs_average + u": #,##0.00"_s;
        Oxal_cxSetColumnSummary(column, Kind::Average, {u"#,##0.00"_s, group, group});
    } else {
        return;
    }
    if (centred)
        Oxal_cxUseItem(column, u"TextEdCenter"_s);
    Oxal_cxUseFooterStyle(column, u"Footer"_s);
    Oxal_cxUseContentStyle(column, u"FieldStyle"_s);
    // Follows the centring on purpose of order: a kind 5 field with code 2 is given TextEdCenter
    // first and the DateEd look after it.
    if (d.itype == 5)
        Oxal_cxDateLook(column, u"DateEd"_s);
}

void BuilderOfColumns::setUpDescribed(TOxalGridColumn &column, const BuilderFieldDescr &d)
{
    column.caption = d.descr;
    if (m_kind != BuilderKind::Second)
        column.headerHint = Oxal_cxFieldHint;
    // These two name tests replace the kind rules altogether, so such a column gets nothing from
    // setUpKind. A name with both parts is treated as YP_THEMA.
    if (m_kind == BuilderKind::Banded && d.name.contains(u"YP_THEMA")) {
        Oxal_cxUseContentStyle(column, u"GrayText"_s);
    } else if (m_kind == BuilderKind::Banded && d.name.contains(u"USER")) {
        Oxal_cxUseItem(column, u"UserNameEd"_s);
        column.filtering = true;
    } else {
        setUpKind(column, d);
    }
}

// Applies the rules for the dictionary kind. Several cases call form hooks, and a kind without a
// case, such as 4 or 12, goes to defaultRule.
void BuilderOfColumns::setUpKind(TOxalGridColumn &column, const BuilderFieldDescr &d)
{
    const bool banded = m_kind == BuilderKind::Banded;
    TOxalGridColumn *c = &column;
    switch (d.itype) {
    case 1:
        // In a banded view bit 2 gives the text style alone and bypasses the string hook, which
        // would also set the TextEdLeft item.
        if (banded && (d.iattr & 2))
            Oxal_cxUseContentStyle(column, Oxal_cxUserDefTextStyle(d.udefid));
        else
            m_form.Set_RI_AcxViewCol_Str_ApplLevel(c, d.name, d.iattr, d.udefid);
        break;
    case 2:
        // With iattr 3 the integer hook decides; with iattr 2 bit 1 is clear and the default rule
        // applies.
        if (d.iattr & 1)
            m_form.Set_RI_AcxViewCol_Int_ApplLevel(c, d.name, d.iattr, d.udefid);
        else
            defaultRule(column, d);
        break;
    case 3:
        m_form.Set_RI_AcxViewCol_Dec_ApplLevel(c, d.name, d.iattr, d.udefid);
        break;
    case 5:
        m_form.Set_RI_AcxViewCol_Date_ApplLevel(c, d.name, d.iattr, d.udefid);
        break;
    case 6:
        Oxal_cxUseItem(column, u"TimeEd"_s);
        column.width = 40;
        Oxal_cxUseContentStyle(column, u"Date1Style"_s);
        break;
    case 7:
        Oxal_cxUseItem(column, u"WhenEd"_s);
        column.width = 100;
        Oxal_cxUseContentStyle(column, u"Date1Style"_s);
        column.headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case 8:
        Oxal_cxUseItem(column, u"IntLogicalEd"_s);
        // Set even when no footer code was given, and after setUpSummary, so this format is
        // applied last.
        if (m_kind == BuilderKind::Second)
            Oxal_cxSetColumnSummary(column, TOxalGridSummaryKind::Sum, {u"###0"_s, u"###0"_s, u"###0"_s});
        break;
    case 9:
        Oxal_cxUseItem(column, u"IntExLogicalEd"_s);
        break;
    case 10:
        Oxal_cxUseItem(column, u"LogicalEd"_s);
        Oxal_cxFixWidth(column, 40);
        break;
    case 11:
        Oxal_cxUseItem(column, u"ExLogicalEd"_s);
        Oxal_cxFixWidth(column, 40);
        break;
    case 13:
        setUpDuration(column, d);
        break;
    case 14:
        Oxal_cxUseItem(column, u"SexEd"_s);
        column.width = 70;
        column.headerAlignment = Qt::AlignCenter;
        break;
    case 15:
        // Banded views have no rule of their own for kinds 15 and 17. The default rule then sets
        // TextEdLeft if iattr is above 0 and otherwise leaves the item alone.
        if (banded)
            defaultRule(column, d);
        else
            Oxal_cxUseItem(column, u"IntNumNoZeroEd"_s);
        break;
    case 16:
        m_form.Set_RI_AcxViewCol_DateWLimits_ApplLevel(c, d.name, d.iattr, d.udefid);
        break;
    case 17:
        if (banded) {
            defaultRule(column, d);
        } else {
            Oxal_cxUseItem(column, u"LogicalEdNullAsUncheckedEd"_s);
            Oxal_cxFixWidth(column, 40);
        }
        break;
    case 40:
        Oxal_cxUseItem(column, u"BaseVMemoEd"_s);
        if (m_kind == BuilderKind::First)
            column.sorting = true;
        break;
    default:
        defaultRule(column, d);
    }
}

// Minutes: summed everywhere, their texts made by the duration hook.
void BuilderOfColumns::setUpDuration(TOxalGridColumn &column, const BuilderFieldDescr &d)
{
    Oxal_cxUseItem(column, u"DurationEd"_s);
    column.width = 40;
    column.filtering = true;
    Oxal_cxUseContentStyle(column, d.name.contains(u"_CONF") ? u"DebitStyle"_s : u"Date1Style"_s);
    Oxal_cxUseFooterStyle(column, u"Footer"_s);
    // The same marker is handed over in bindDurationSummaries, so the two strings must stay equal
    // or the duration hook is not bound to these sums.
    const QString format = u"[DUR]"_s;
    Oxal_cxSetColumnSummary(column, TOxalGridSummaryKind::Sum, {format, format, format});
}

// The banded builder leaves the name hooks to undescribed fields, and
// aligns left any field with attributes.
void BuilderOfColumns::defaultRule(TOxalGridColumn &column, const BuilderFieldDescr &d)
{
    const bool banded = m_kind == BuilderKind::Banded;
    // A name hook that returns true has finished the column, so no alignment item is put over its
    // choice.
    if (!banded && byName(column, d.name))
        return;
    // With iattr 2 and kind 2, a banded column goes left, while the others find bit 1 clear and
    // use TextEdRight.
    const bool left = banded ? d.iattr > 0 : (d.iattr & 1) != 0;
    if (left || d.itype == 1)
        Oxal_cxUseItem(column, u"TextEdLeft"_s);
    else if (d.itype == 2)
        Oxal_cxUseItem(column, u"TextEdRight"_s);
}

// The form's second hook is asked only if the framework's own name rules did not match.
bool BuilderOfColumns::byName(TOxalGridColumn &column, const QString &name)
{
    return m_form.Set_RI_AcxViewCol_JustByName(&column, name) || m_form.Set_RI_AcxViewCol_JustByName_ApplLevel(&column, name);
}

void BuilderOfColumns::setUpUndescribed(TOxalGridColumn &column, const TOxalField &field, const QString &name)
{
    // A name rule may set its own caption, so returning here keeps the display label from
    // replacing it.
    if (byName(column, name))
        return;
    // An update leaves the caption the column already has.
    if (m_creating)
        column.caption = field.displayLabel();
    switch (field.type()) {
    case TOxalFieldType::Float:
    case TOxalFieldType::Decimal:
        Oxal_cxUseItem(column, u"PosoEd"_s);
        Oxal_cxUseContentStyle(column, u"PosoStyle"_s);
        column.width = 100;
        break;
    case TOxalFieldType::Date:
        Oxal_cxUseItem(column, u"DateEd"_s);
        Oxal_cxUseContentStyle(column, u"Date1Style"_s);
        column.width = 68;
        column.bestFitMaxWidth = 90;
        break;
    case TOxalFieldType::DateTime:
        Oxal_cxUseItem(column, u"WhenEd"_s);
        column.width = 100;
        Oxal_cxUseContentStyle(column, u"Date1Style"_s);
        break;
    default:
        break;
    }
}

// A window may go before its views are drawn for the last time.
void BuilderOfColumns::bindDurationSummaries()
{
    // The callback holds a guarded pointer by value, which turns null when the form is destroyed;
    // the text is then left as it came. Capturing m_form itself would leave a dangling reference.
    QPointer<TOxalcxFormF> form(&m_form);
    Oxal_cxBindSummaryTexts(m_view, u"[DUR]"_s,
                            [form](const TOxalGridSummaryItem &item, const QVariant &value, QString &text) {
                                if (form)
                                    form->cxDurationEdSummary_TableView_GetDisplayText(
                                        value, item.position != TOxalGridSummaryPosition::Group, text);
                            });
}

void builderRun(TOxalcxFormF &form, TOxalGridDBTableView *view, BuilderKind kind, const QStringList *nonWanted,
                  bool creating, const QStringList &footers, bool bracket)
{
    if (!view)
        return;
    // Declared before the builder runs, so endUpdate follows the change notices at the end of run.
    BuilderUpdateBracket update(*view, bracket);
    BuilderOfColumns(form, *view, kind, creating).run(nonWanted, footers);
}

} // namespace

// Replaces the view's present columns; the fields listed in NonWanted get none.
void TOxalcxFormF::Create_cxView_Fields(TOxalGridDBTableView *View1, const QStringList *NonWanted,
                                        const QStringList &Footers, bool AutoUseLockUpd)
{
    CreateUpdate_cxView_Fields(View1, NonWanted, true, Footers, AutoUseLockUpd);
}

// Keeps the columns and adjusts those matching a dataset field. There is no list of unwanted
// fields, since the builder reads it only when creating.
void TOxalcxFormF::Update_cxView_Fields(TOxalGridDBTableView *View1, const QStringList &Footers, bool AutoUseLockUpd)
{
    CreateUpdate_cxView_Fields(View1, nullptr, false, Footers, AutoUseLockUpd);
}

void TOxalcxFormF::CreateUpdate_cxView_Fields(TOxalGridDBTableView *View1, const QStringList *NonWanted,
                                              bool IsCreation, const QStringList &Footers, bool AutoUseLockUpd)
{
    builderRun(*this, View1, BuilderKind::First, NonWanted, IsCreation, Footers, AutoUseLockUpd);
}

void TOxalcxFormF::Create_cxView_Fields_v2(TOxalGridDBTableView *View1, const QStringList *NonWanted,
                                           const QStringList &Footers, bool AutoUseLockUpd)
{
    CreateUpdate_cxView_Fields_v2(View1, NonWanted, true, Footers, AutoUseLockUpd);
}

void TOxalcxFormF::Update_cxView_Fields_v2(TOxalGridDBTableView *View1, const QStringList &Footers,
                                           bool AutoUseLockUpd)
{
    CreateUpdate_cxView_Fields_v2(View1, nullptr, false, Footers, AutoUseLockUpd);
}

void TOxalcxFormF::CreateUpdate_cxView_Fields_v2(TOxalGridDBTableView *View1, const QStringList *NonWanted,
                                                 bool IsCreation, const QStringList &Footers, bool AutoUseLockUpd)
{
    builderRun(*this, View1, BuilderKind::Second, NonWanted, IsCreation, Footers, AutoUseLockUpd);
}

// Applies only the kind rules to the named columns. Names without a column are skipped, widths are
// kept, and the view is notified once after the loop rather than for each column.
void TOxalcxFormF::Describe_cxView_Columns(TOxalGridDBTableView *View, const QStringList &Fields)
{
    if (!View)
        return;
    BuilderOfColumns builder(*this, *View, BuilderKind::First, false);
    for (const QString &field : Fields)
        if (TOxalGridColumn *column = View->columnByFieldName(field))
            builder.describe(*column);
    View->columnsChanged();
}

void TOxalcxFormF::CreateUpdate_cxBandedView_Fields(TOxalGridDBBandedTableView *View1, const QStringList *NonWanted,
                                                    bool IsCreation, const QStringList &Footers)
{
    // Banded views are always bracketed; the caller has no switch for it.
    builderRun(*this, View1, BuilderKind::Banded, NonWanted, IsCreation, Footers, true);
}
