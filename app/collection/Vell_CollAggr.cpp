/*
 * Builds the descriptor of an aggregate group from a fixed table of names and a row of the
 * settings, then writes the group's pieces of SQL from it. Load fills the descriptor and lets
 * SetTypes decide whether it is active. The declaration, reset and fallback writers all test
 * HasStatement first and use the same two column names, so their texts fit together in one block.
 */
#include "Vell_CollAggr.h"

#include "Vell_CollGroups.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A fixed group: its number, the stem of its column names, and whether its actions are read from
// T_ECONOM instead of T_ENERG.
struct TAggrGroupName {
    int group;
    const char16_t *baseName;
    bool economic;
};

constexpr TAggrGroupName AggrGroupNames[] = {
    {1, u"XX_COMM_WITH_SAME", false},  {2, u"XX_COMM_WITH_RELS", false}, {3, u"XX_COMM_SUCCESS", false},
    {4, u"XX_COMM_TEL_ERROR", false},  {5, u"XX_COMM_TEL_NOREPLY", false}, {6, u"XX_COMM_FAILED", false},
    {7, u"XX_START_OFEILES", true},    {8, u"XX_ADD_XREOSEIS", true},    {9, u"XX_YPOSXESEIS", true},
    {10, u"XX_PAYMENT", true},         {21, u"XX_ENEGR_UDEF1", false},   {22, u"XX_ENEGR_UDEF2", false},
    {23, u"XX_ENEGR_UDEF3", false},    {31, u"XX_ECO_UDEF1", true},      {32, u"XX_ECO_UDEF2", true},
};

// Group numbers have gaps, such as 11 to 20, so the table is searched by number and not indexed;
// null means the slot has no fixed group.
const TAggrGroupName *aggrGroupName(int group)
{
    for (const TAggrGroupName &name : AggrGroupNames)
        if (name.group == group)
            return &name;
    return nullptr;
}

// The types must suit the values aggrReset and aggrFallback assign for the same kind; an unknown
// kind gives no text in all three.
QString aggrDeclType(int kind)
{
    switch (kind) {
    case Vell_CollAggrCount: return u" integer"_s;
    case Vell_CollAggrLastDate:
    case Vell_CollAggrFirstDate: return u" date"_s;
    case Vell_CollAggrValue: return u" emoney_type"_s;
    default: return {};
    }
}

// Each name starts from the initial value of its own kind.
QString aggrReset(int kind, const QString &name)
{
    switch (kind) {
    case Vell_CollAggrCount: return name + u" = 0; "_s;
    case Vell_CollAggrLastDate:
    case Vell_CollAggrFirstDate: return name + u" = null; "_s;
    case Vell_CollAggrValue: return name + u" = 0.0; "_s;
    default: return {};
    }
}

// What a forced group without action types holds: -1 for a count, nothing
// for a value; dates stay null.
QString aggrFallback(int kind, const QString &name)
{
    switch (kind) {
    case Vell_CollAggrCount: return name + u" = -1;"_s;
    case Vell_CollAggrValue: return name + u" = 0.0;"_s;
    default: return {};
    }
}

} // namespace

QString TCollAggrInfo::ValueName() const
{
    // Without a first kind no column is declared, so a value in the second kind has no column to
    // name either.
    if (!HasStatement())
        return {};
    if (Kind1 == Vell_CollAggrValue)
        return Name1;
    return Kind2 == Vell_CollAggrValue ? Name2 : QString();
}

QString Vell_CollAggr_Caption(int kind, const QString &description)
{
    // Indexed by kind, with an unused entry for kind 0; a new kind needs its prefix here, because
    // the check below lets through kinds up to Vell_CollAggrValue.
    static const QString prefixes[] = {{}, u"~#"_s, u"~Τελ.Ημ."_s, u"~1η.Ημ."_s, u"~[Σ]"_s};
    return kind > 0 && kind <= Vell_CollAggrValue ? prefixes[kind] + description : QString();
}

QString Vell_CollAggr_BaseName(int group)
{
    const TAggrGroupName *name = aggrGroupName(group);
    return name ? QString::fromUtf16(name->baseName) : QString();
}

QString Vell_CollAggr_Table(int group)
{
    const TAggrGroupName *name = aggrGroupName(group);
    if (!name)
        return {};
    return name->economic ? u"T_ECONOM"_s : u"T_ENERG"_s;
}

void Vell_CollAggr_SetTypes(TCollAggrInfo &info, const QString &stored)
{
    // The list is parsed and written out again, so Types holds the cleaned text and not the stored
    // one. A list with nothing usable in it becomes empty and switches the group off.
    info.Types = Vell_CollGroupTypesText(Vell_CollGroupTypes(stored));
    info.Active = !info.BaseName.isEmpty() && (info.Kind1 != 0 || info.Kind2 != 0) && !info.Types.isEmpty();
}

QString Vell_CollAggr_JoinTypes(const QString &first, const QString &second)
{
    QString joined = first.trimmed() + u',' + second.trimmed();
    // An empty side leaves its comma at an edge: "" and "12" give ",12", then "12". Two empty
    // lists give an empty text. Commas further inside are kept.
    while (joined.startsWith(u','))
        joined.remove(0, 1);
    while (joined.endsWith(u','))
        joined.chop(1);
    return joined;
}

TCollAggrInfo Vell_CollAggr_Load(TOxalDataSet &groups, int slot)
{
    TCollAggrInfo info;
    info.Group = slot;
    info.BaseName = Vell_CollAggr_BaseName(slot);
    if (info.BaseName.isEmpty())
        return info;
    info.Table = Vell_CollAggr_Table(slot);
    info.Name1 = info.BaseName + u"_1"_s;
    info.Name2 = info.BaseName + u"_2"_s;
    // A slot missing from the table returns with its names and table set but both kinds 0, so it
    // stays inactive. The search moves the cursor of the caller's data set.
    if (!groups.locate(u"CCA_ID"_s, slot))
        return info;
    info.Kind1 = groups.fieldByName(u"CCA_TYPE1"_s).asInteger();
    info.Kind2 = groups.fieldByName(u"CCA_TYPE2"_s).asInteger();
    info.Description = groups.fieldByName(u"CCA_DESCR"_s).asString().trimmed();
    info.Caption1 = Vell_CollAggr_Caption(info.Kind1, info.Description);
    info.Caption2 = Vell_CollAggr_Caption(info.Kind2, info.Description);
    // Comes last because the active flag is computed from the base name and kinds set above.
    Vell_CollAggr_SetTypes(info, groups.fieldByName(u"CCA_ENTYPES"_s).asString());
    return info;
}

QString Vell_CollAggr_DeclSQL(const TCollAggrInfo &info)
{
    if (!info.HasStatement())
        return {};
    // Group 10 with kinds 1 and 4 gives ",XX_PAYMENT_1 integer ,XX_PAYMENT_2 emoney_type". The
    // leading comma lets the text follow other declarations directly.
    QString text = u","_s + info.Name1 + aggrDeclType(info.Kind1);
    if (info.Kind2 != 0)
        text += u" ,"_s + info.Name2 + aggrDeclType(info.Kind2);
    return text;
}

QString Vell_CollAggr_ResetSQL(const TCollAggrInfo &info)
{
    if (!info.HasStatement())
        return {};
    QString text = aggrReset(info.Kind1, info.Name1);
    if (info.Kind2 != 0)
        text += u"  "_s + aggrReset(info.Kind2, info.Name2);
    return text;
}

QString Vell_CollAggr_FallbackSQL(const TCollAggrInfo &info)
{
    // SetTypes switches off a group with empty types, so there is text here only when the caller
    // sets Active itself afterwards.
    if (!info.HasStatement() || !info.Types.isEmpty())
        return {};
    QString text = aggrFallback(info.Kind1, info.Name1);
    if (info.Kind2 != 0) {
        // A date has no fallback text, so the separator is added only when the second kind has
        // some: kinds 1 and 2 give just the "= -1;" statement of the first column.
        const QString second = aggrFallback(info.Kind2, info.Name2);
        if (!second.isEmpty())
            text += u"  "_s + second;
    }
    return text;
}
