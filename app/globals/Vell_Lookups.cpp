/*
 * Turns IDs, tree codes and fixed codes into display texts, mostly from the help tables held by
 * the globals form. Many lookups also leave further columns of the found row in the numbered slots
 * of Appl_Info->Var_Arr, and what a slot means depends on the lookup that ran last. Several
 * functions here depend on this: they look up an ID and then read its tree code or attributes from
 * the slots, so no other slot-writing lookup may come between. Business partners and a customer's
 * price list are read from the server on each call.
 */
#include "Vell_Lookups.h"

#include "VellGlobals.h"
#include "Vell_LedgerDocCategs.h"
#include "Vell_ServerReads.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TreeCodeLevels.h>
#include <Vell_ApplInfo.h>
#include <Vell_TreeCodes.h>

#include <array>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Serves as the shown text and as the sign of a miss: several functions below compare a returned
// description with it to learn whether the ID exists.
const QString LookupNotFound = u"???"_s;
const QString LookupNone = u"Μ.Ο."_s;
// Codes are brought to this length before a search, because the lookup compares them with the
// whole stored code.
constexpr int LookupCodeLength = 12;
constexpr int LookupNoColour = 16704459; // FEE3CB, the colour of action types without one

// Returns a reference, and the fallback is one static array, so a lookup that writes slots and
// then reads them back also works without application information.
TVarArr_Type &lookupSlots()
{
    // Without application information the texts still come back.
    static TVarArr_Type unused;
    return Appl_Info ? Appl_Info->Var_Arr : unused;
}

// Slots that are not listed keep what an earlier lookup left, so a caller may read only those the
// last lookup sets. The slot numbers are not checked against the array size.
void setLookupSlots(std::initializer_list<std::pair<int, QVariant>> values)
{
    TVarArr_Type &found = lookupSlots();
    for (const auto &[slot, value] : values)
        found[std::size_t(slot)] = value;
}

QString lookupSlotText(int slot)
{
    return lookupSlots()[std::size_t(slot)].toString();
}

QString lookupPadded(const QString &code)
{
    return Oxal_TreeCodePadded(code, LookupCodeLength);
}

// Takes a pointer to member, so the caller names the table without needing the form. Without a
// form the result is null, which lookupRow treats as no match.
TOxalDataSet *lookupTable(TOxalDataSet *const TVellGlobF::*table)
{
    TVellGlobF *form = Vell_GlobalsForm();
    return form ? form->*table : nullptr;
}

TOxalDataSet *lookupCategoryTable()
{
    TVellGlobF *form = Vell_GlobalsForm();
    return form ? form->VCategT : nullptr;
}

// The columns of the first row whose `keys` match, in the order asked; a
// column the table lacks reads as an invalid value. None when no row matches.
std::optional<QVariantList> lookupRow(const TOxalDataSet *table, const QString &keys, const QVariantList &values,
                                      const QStringList &columns)
{
    if (!table || !table->isActive())
        return std::nullopt;
    // The first key leads the result so that the answer is always a list.
    QStringList present{keys.section(u';', 0, 0)};
    // Leaves out columns the table does not have; they come back as invalid values at their place
    // in the answer, so callers can index the row by the order they asked in.
    for (const QString &column : columns)
        if (table->findField(column))
            present.append(column);
    const QVariant found = table->lookup(keys, values, present.join(u';'));
    if (!found.isValid())
        return std::nullopt;
    const QVariantList list = found.toList();
    QVariantList row;
    for (const QString &column : columns) {
        // Starts at 1 to pass over the leading key. With key VC_ID and the columns VC_DESCR and
        // VC_TREECODE, the list holds three names and VC_TREECODE is found at 2.
        const qsizetype at = present.indexOf(column, 1);
        row.append(at < 0 ? QVariant() : list.value(at));
    }
    return row;
}

// ---- the four tree kinds ----

struct TLookupTreeKind
{
    // Null when there is no globals form.
    TOxalDataSet *table;
    QString id, text, code, key; // key empty: none
};

// Absent only for an unknown kind. A known kind without a form still gets its description with a
// null table, so its lookups end as "not found" and not as an empty text.
std::optional<TLookupTreeKind> lookupTreeKind(int kind)
{
    TVellGlobF *form = Vell_GlobalsForm();
    switch (kind) {
    case VellTreeCategories:
        return TLookupTreeKind{form ? form->VCategT : nullptr, u"VC_ID"_s, u"VC_DESCR"_s, u"VC_TREECODE"_s,
                               u"VC_CATEG"_s};
    case VellTreeActionTypes:
        return TLookupTreeKind{form ? form->ETypesT : nullptr, u"ET_ID"_s, u"ET_DESCR"_s, u"ET_TREECODE"_s, {}};
    case VellTreeLedgerAccounts:
        return TLookupTreeKind{form ? form->LGAccT : nullptr, u"LG_ID"_s, u"LG_DESCR"_s, u"LG_TREECODE"_s, {}};
    case VellTreeCreditorCodes:
        return TLookupTreeKind{form ? form->CCET : nullptr, u"CCET_ID"_s, u"CCET_DESCR"_s, u"CCET_TREECODE"_s,
                               u"CCET_EXTCUST"_s};
    default:
        return std::nullopt;
    }
}

// The row of a padded tree code (and of the key, for kinds that have one):
// its ID and description, without touching the slots.
std::optional<QVariantList> lookupTreeRowByCode(const TLookupTreeKind &tree, const QString &paddedCode, int key)
{
    // Kinds without a key column ignore the key. For the others the code alone is not enough: a
    // category is searched by its code together with its list.
    if (tree.key.isEmpty())
        return lookupRow(tree.table, tree.code, {paddedCode}, {tree.id, tree.text});
    return lookupRow(tree.table, tree.code + u';' + tree.key, {paddedCode, key}, {tree.id, tree.text});
}

// Slots: 0 ID, 1 description, 2 tree code, 3 code, 4 attribute, 5 list. ID 0 means "none" and is
// answered without the table, with 0 in slot 0; an unknown ID leaves -1 there.
QString lookupCategoryDescr(int ID)
{
    if (ID == 0) {
        setLookupSlots({{0, 0}, {1, LookupNone}, {2, QString(18, u'0')}, {3, QString()}, {4, 0}, {5, 0}});
        return LookupNone;
    }
    const auto row = lookupRow(lookupCategoryTable(), u"VC_ID"_s, {ID},
                               {u"VC_DESCR"_s, u"VC_TREECODE"_s, u"VC_CODE"_s, u"VC_ATTR"_s, u"VC_CATEG"_s});
    if (!row) {
        setLookupSlots({{0, -1}, {1, LookupNotFound}, {2, QString()}, {3, LookupNotFound}, {4, -1}, {5, -1}});
        return LookupNotFound;
    }
    const QVariantList &r = *row;
    setLookupSlots({{0, ID}, {1, r[0].toString()}, {2, r[1].toString()}, {3, r[2].toString()}, {4, r[3].toInt()},
                    {5, r[4].toInt()}});
    return r[0].toString();
}

// The values of slots 3 to 8 when there is no row, shared by ID 0 and an unknown ID. Slots 0 to 2
// differ between those two cases and are set by the caller.
void lookupActionTypeMiss()
{
    setLookupSlots({{3, false}, {4, QString()}, {5, LookupNoColour}, {6, QString()}, {7, 1}, {8, 0}});
}

QString lookupActionTypeDescr(int ID)
{
    if (ID == 0) {
        setLookupSlots({{0, 0}, {1, LookupNone}, {2, QString(17, u'0')}});
        lookupActionTypeMiss();
        return LookupNone;
    }
    const auto row = lookupRow(lookupTable(&TVellGlobF::ETypesT), u"ET_ID"_s, {ID},
                               {u"ET_DESCR"_s, u"ET_TREECODE"_s, u"ET_HASSTATUS"_s, u"ET_DI_SUBJECT"_s,
                                u"ET_COLOR"_s, u"ET_DISP"_s, u"ET_DI_STATE"_s, u"ET_NEWATTR"_s});
    if (!row) {
        setLookupSlots({{0, -1}, {1, QString()}, {2, QString()}});
        lookupActionTypeMiss();
        return LookupNotFound;
    }
    const QVariantList &r = *row;
    const QString descr = r[0].toString();
    const QString subject = r[3].toString();
    const int colour = r[4].toInt();
    const int state = r[6].toInt();
    // Fills gaps in the row: an empty subject becomes the description, colour 0 the default
    // colour, and a state above 4 becomes 1, so 7 gives 1 while 3 stays 3.
    setLookupSlots({{0, ID}, {1, descr}, {2, r[1].toString()}, {3, r[2].toString() == u"+"_s},
                    {4, subject.isEmpty() ? descr : subject}, {5, colour == 0 ? LookupNoColour : colour},
                    {6, r[5].toInt()}, {7, state > 4 ? 1 : state}, {8, r[7].toInt()}});
    return descr;
}

// Ledger accounts and creditor action codes fill the same three slots.
QString lookupCodeTreeDescr(int ID, const TLookupTreeKind &tree)
{
    if (ID == 0) {
        setLookupSlots({{0, 0}, {1, LookupNone}, {2, QString(17, u'0')}});
        return LookupNone;
    }
    // Searches by ID alone; the kind's key column plays no part here.
    const auto row = lookupRow(tree.table, tree.id, {ID}, {tree.text, tree.code});
    if (!row) {
        setLookupSlots({{0, -1}, {1, LookupNotFound}, {2, QString()}});
        return LookupNotFound;
    }
    setLookupSlots({{0, ID}, {1, (*row)[0].toString()}, {2, (*row)[1].toString()}});
    return (*row)[0].toString();
}

// Callers that compare with LookupNotFound need this test first: for an unknown kind
// Get_TreeItem_Descr returns an empty text, which would pass as a hit and leave the slots of an
// earlier lookup to be read.
bool lookupIsTreeKind(int kind)
{
    return lookupTreeKind(kind).has_value();
}

// ---- fixed lists ----

struct TLookupCreditor
{
    int code;
    const char16_t *name;
};

// The names of the collection creditors are installation data; 902 is the
// built-in "other firm" of every installation.
constexpr std::array<TLookupCreditor, 17> LookupCreditors = {{
    {140, u"Πιστωτής 140"}, {141, u"Πιστωτής 141"}, {142, u"Πιστωτής 142"}, {143, u"Πιστωτής 143"},
    {144, u"Πιστωτής 144"}, {145, u"Πιστωτής 145"}, {146, u"Πιστωτής 146"}, {147, u"Πιστωτής 147"},
    {148, u"Πιστωτής 148"}, {149, u"Πιστωτής 149"}, {150, u"Πιστωτής 150"}, {160, u"Πιστωτής 160"},
    {170, u"Πιστωτής 170"}, {174, u"Πιστωτής 174"}, {901, u"Πιστωτής 901"},
    {902, u"Άλλη Εταιρεία Δικ.Επιμ/τών"}, {903, u"Πιστωτής 903"},
}};

struct TLookupPersonKind
{
    int kind;
    QString singular, genitive, plural;
};

// The kinds are single bits but are compared whole, so a combination such as 3 finds nothing. The
// table is built on each call and so takes the user texts that Oxal_Texts holds at that moment.
std::optional<TLookupPersonKind> lookupPersonKind(int kind)
{
    const TOxalCommonTexts &texts = Oxal_Texts.common;
    const std::array<TLookupPersonKind, 8> kinds = {{
        {1, u"Πελάτης"_s, u"Πελάτου"_s, u"Πελάτες"_s},
        {2, u"Αντίδικος"_s, u"Αντιδίκου"_s, u"Αντίδικοι"_s},
        {8, u"Δικηγόρος Αντιδίκου"_s, u"Δικηγόρου Αντιδίκου"_s, u"Δικηγόροι Αντιδίκων"_s},
        {16, u"Εξωτ.Δικηγόρος"_s, u"Εξωτ.Δικηγόρου"_s, u"Εξωτερικοί Δικηγόροι"_s},
        {32, u"Συμβολαιογράφος"_s, u"Συμβολαιογράφου"_s, u"Συμβολαιογράφοι"_s},
        {64, u"Δικ/κός Επιμελητής"_s, u"Δικ/κού Επιμελητή"_s, u"Δικαστικοί Επιμελητές"_s},
        {512, texts.user, texts.userGenitive, texts.users},
        {1024, u"Επαφή"_s, u"Επαφής"_s, u"Επαφές"_s},
    }};
    for (const TLookupPersonKind &entry : kinds)
        if (entry.kind == kind)
            return entry;
    return std::nullopt;
}

const QString LookupFindSelect = u"Εύρεση/Επιλογή"_s;

} // namespace

// ---- by ID ----

QString Get_TreeItem_Descr(int ID, int kind)
{
    // An unknown kind gives an empty text and leaves the slots as they were.
    const auto tree = lookupTreeKind(kind);
    if (!tree)
        return QString();
    switch (kind) {
    case VellTreeCategories:
        return lookupCategoryDescr(ID);
    case VellTreeActionTypes:
        return lookupActionTypeDescr(ID);
    default:
        return lookupCodeTreeDescr(ID, *tree);
    }
}

QString Get_VC_Descr(int ID) { return Get_TreeItem_Descr(ID, VellTreeCategories); }
QString Get_ET_Descr(int ID) { return Get_TreeItem_Descr(ID, VellTreeActionTypes); }
QString Get_LGA_Descr(int ID) { return Get_TreeItem_Descr(ID, VellTreeLedgerAccounts); }
QString Get_CCET_CustCodeDescr(int ID) { return Get_TreeItem_Descr(ID, VellTreeCreditorCodes); }

// Uses its own slot layout: 0 and 1 name, 2 country, 3 level, 11 and 12 the external codes. Slot 2
// is no tree code here. A miss leaves slots 0 and 3 as they were. The external codes are empty
// when the table lacks their columns.
QString Get_MPL_Descr(int ID)
{
    const auto row = lookupRow(lookupTable(&TVellGlobF::MplT), u"MPL_ID"_s, {ID},
                               {u"MPL_NAME"_s, u"MPL_COUNTRY"_s, u"MPL_LEVEL"_s, u"MPL_EXTCODE1"_s,
                                u"MPL_EXTCODE2"_s});
    if (!row) {
        setLookupSlots({{1, -1}, {2, -1}, {11, QString()}, {12, QString()}});
        return LookupNotFound;
    }
    const QVariantList &r = *row;
    setLookupSlots({{0, r[0].toString()}, {1, r[0].toString()}, {2, r[1].toInt()}, {3, r[2].toInt()},
                    {11, r[3].toString()}, {12, r[4].toString()}});
    return r[0].toString();
}

// Display language 1 takes LGP_DESCR; any other language, or no application information, takes
// LGP_EDESCR. The slots are not touched.
QString GET_LGPERIOD_DESCR(int ID)
{
    const bool greek = Appl_Info && Appl_Info->Appl_DisplayLang == 1;
    const auto row = lookupRow(lookupTable(&TVellGlobF::LgPerT), u"LGP_ID"_s, {ID},
                               {greek ? u"LGP_DESCR"_s : u"LGP_EDESCR"_s});
    return row ? (*row)[0].toString() : LookupNotFound;
}

QString Get_PRILI_Descr(int ID)
{
    if (ID == 0)
        return Oxal_Texts.common.averageAbbreviation;
    const auto row = lookupRow(lookupTable(&TVellGlobF::PriceListsT), u"PRILI_ID"_s, {ID}, {u"PRILI_DESCR"_s});
    return row ? (*row)[0].toString() : LookupNotFound;
}

QString Get_EnshTypeDescr(int ID)
{
    const auto row = lookupRow(lookupTable(&TVellGlobF::EnshmaTypesT), u"ENSHTY_ID"_s, {ID},
                               {u"ENSHTY_SDESCR"_s, u"ENSHTY_DESCR"_s, u"ENSHTY_CODE"_s});
    if (!row) {
        // Unlike the tree kinds, a miss keeps the requested ID in slot 0, so slot 0 does not tell
        // whether the type exists.
        setLookupSlots({{0, ID}, {1, LookupNotFound}, {2, LookupNotFound}, {3, LookupNotFound}});
        return LookupNotFound;
    }
    const QVariantList &r = *row;
    setLookupSlots({{0, ID}, {1, r[0].toString()}, {2, r[1].toString()}, {3, r[2].toString()}});
    return r[0].toString();
}

// Reads the rows that Vell_Fill_Comm1T made, so the text is the short caption;
// GET_LGDocCateg_Descr gives the full one. Slot 1 gets the flag, or -1 on a miss, and slot 2 the
// tree code.
QString Get_CU_Descr(int ID)
{
    const auto row = lookupRow(lookupTable(&TVellGlobF::Comm1T), u"CU_ID"_s, {ID},
                               {u"CU_Descr"_s, u"CU_GID"_s, u"CU_TREEKOD"_s});
    if (!row) {
        setLookupSlots({{1, -1}});
        return LookupNotFound;
    }
    setLookupSlots({{1, (*row)[1].toInt()}, {2, (*row)[2].toString()}});
    return (*row)[0].toString();
}

QString Get_ExtSubAgentName(int ID)
{
    const auto *info = dynamic_cast<const TVell_ApplInfo *>(Appl_Info);
    if (info)
        for (const QString &entry : info->ExtExtSubAgentsList)
            if (entry.section(u'=', 0, 0).toInt() == ID && entry.contains(u'='))
                return entry.section(u'=', 1);
    return u"<ΑΓΝΩΣΤΟΣ>"_s;
}

// ---- by tree code ----

QString Get_Descr_ByTreeCode(const QString &code, int kind, int key)
{
    const auto tree = lookupTreeKind(kind);
    if (!tree)
        return QString();
    // Finds the ID first and then goes through the lookup by ID, so the slots end up as if the ID
    // had been asked for. A code without a row is passed on as -1, which fills the slots the way a
    // miss does.
    const auto row = lookupTreeRowByCode(*tree, lookupPadded(code), key);
    return Get_TreeItem_Descr(row ? (*row)[0].toInt() : -1, kind);
}

QString Get_ET_Descr_ByTreeCode(const QString &code) { return Get_Descr_ByTreeCode(code, VellTreeActionTypes); }
QString Get_TreeCode_Descr(const QString &code) { return Get_ET_Descr_ByTreeCode(code); }
QString Get_VC_Descr_ByKod(const QString &code, int list) { return Get_Descr_ByTreeCode(code, VellTreeCategories, list); }

// Cuts the code down to the given level and describes that ancestor among the action types.
QString Get_TreeCode_DWLev(const QString &code, int level)
{
    QString prefix;
    Vell_TreeCodePrefix(code, level, prefix);
    return Get_ET_Descr_ByTreeCode(lookupPadded(prefix));
}

void Get_ET_2ndLevelDescr(const QString &code, QString &result)
{
    if (code.isEmpty())
        return;
    const QString padded = lookupPadded(code.left(5));
    try {
        const auto row = lookupRow(lookupTable(&TVellGlobF::ETypesT), u"ET_TREECODE"_s, {padded}, {u"ET_DESCR"_s});
        result = row ? (*row)[0].toString() : padded;
    } catch (const std::exception &failure) {
        OxalInfoMessage(QString::fromUtf8(failure.what()));
    }
}

QString Get_TreeItem_FullDescr(int ID, const QString &delimiter, int kind)
{
    const auto tree = lookupTreeKind(kind);
    if (!tree)
        return QString();
    QString path = Get_TreeItem_Descr(ID, kind);
    // Slot 2 holds the tree code that the lookup just above stored, so the two lines must stay
    // together.
    const QString code = lookupSlotText(2);
    const int level = Get_TreeCode_Level(code);
    if (level == 0)
        return QString();
    // An ancestor has to come from the same category list as the item, and slot 5 holds that list
    // after a category lookup.
    const int list = kind == VellTreeCategories ? lookupSlots()[5].toInt() : 0;
    for (int ancestor = level - 1; ancestor >= 1; --ancestor) {
        QString prefix;
        Vell_TreeCodePrefix(code, ancestor, prefix);
        const auto row = lookupTreeRowByCode(*tree, lookupPadded(prefix), list);
        path.prepend((row ? (*row)[1].toString() : LookupNotFound) + delimiter);
    }
    return path;
}

QString Get_ET_FullDescr(int ID) { return Get_TreeItem_FullDescr(ID, u" \\ "_s, VellTreeActionTypes); }
QString Get_ET_DescrFull(int ID) { return Get_ET_FullDescr(ID); }
QString Get_VC_FullDescr(int ID) { return Get_TreeItem_FullDescr(ID, u" \\ "_s, VellTreeCategories); }
QString Get_LGA_FullDescr(int ID) { return Get_TreeItem_FullDescr(ID, u" \\ "_s, VellTreeLedgerAccounts); }
QString Get_LG_FullDescr(int ID) { return Get_LGA_FullDescr(ID); }

QString Get_ET_FullDescrDelim(int ID, const QString &delimiter)
{
    return Get_TreeItem_FullDescr(ID, delimiter, VellTreeActionTypes);
}

QString GET_ET_4LevDESCR(int ID)
{
    const QString descr = Get_ET_Descr(ID);
    switch (Get_TreeCode_Level(lookupSlotText(2))) {
    case 0:
        return QString();
    case 1:
        return descr;
    case 2:
        return u"\\"_s + descr;
    default: {
        const QString path = Get_ET_FullDescr(ID);
        return path.mid(path.indexOf(u'\\')).left(512);
    }
    }
}

QString Get_RootSQLTreeCodeByID(int ID, int kind)
{
    // The order matters: the description lookup comes last and fills the slot read below. ID 0 is
    // turned away first, because its lookup succeeds with a code of zeros that names no branch.
    if (ID == 0 || !lookupIsTreeKind(kind) || Get_TreeItem_Descr(ID, kind) == LookupNotFound)
        return QString();
    return Vell_TreeCodeOwnPrefix(lookupSlotText(2));
}

QString Get_VC_RootSQLTreeCodeByID(int ID) { return Get_RootSQLTreeCodeByID(ID, VellTreeCategories); }
QString Get_ET_RootSQLTreeCodeByID(int ID) { return Get_RootSQLTreeCodeByID(ID, VellTreeActionTypes); }
QString Get_LGA_RootSQLTreeCodeByID(int ID) { return Get_RootSQLTreeCodeByID(ID, VellTreeLedgerAccounts); }

// False when the kind or the ID is unknown. Otherwise the code is compared with the tree code that
// the lookup left in slot 2.
bool Is_TreeCode_UnderID(const QString &code, int ID, int kind)
{
    if (!lookupIsTreeKind(kind) || Get_TreeItem_Descr(ID, kind) == LookupNotFound)
        return false;
    return Vell_TreeCodeIsUnder(code, lookupSlotText(2));
}

// Tries the code itself and then its ancestors from level 4 up to level 1, and returns the first
// one the table holds, padded. If the code and its level 4 ancestor are missing but level 3 is
// stored, level 3 is the answer. Empty when none is stored or the table is not active.
QString Get_Nearest_TreeCode(const TOxalDataSet &table, const QString &field, const QString &code)
{
    const QString padded = lookupPadded(code);
    QStringList candidates{padded};
    for (int level = 4; level >= 1; --level) {
        QString prefix;
        Vell_TreeCodePrefix(padded, level, prefix);
        candidates.append(lookupPadded(prefix));
    }
    if (!table.isActive())
        return QString();
    for (const QString &candidate : candidates)
        if (table.lookup(field, {candidate}, field).isValid())
            return candidate;
    return QString();
}

// ---- fixed lists ----

QString Get_Sex_Descr(int code)
{
    if (code == 1)
        return Oxal_Texts.common.man;
    if (code == 2)
        return Oxal_Texts.common.woman;
    return u"-"_s;
}

QString Get_DocDirection(int code)
{
    switch (code) {
    case 0: return Oxal_Texts.common.averageAbbreviation;
    case 1: return u"ΕΙΣερχόμενο"_s;
    case 2: return u"Εξερχόμενο"_s;
    case 16: return u"Εσωτερικό"_s;
    default: return LookupNotFound;
    }
}

// Only an exact plus sign means yes; an empty text or any other character means no.
QString Get_yesNo(const QString &flag)
{
    return flag == u"+"_s ? u"Ναι"_s : u"Όχι"_s;
}

QString Get_EnshCategDescr(int code)
{
    switch (code) {
    case 1: return u"Αγωγόσημο"_s;
    case 2: return u"Ταμείου Νομικών"_s;
    case 3: return u"Ταμείου Προνoίας"_s; // the "o" after "Προν" is Latin, as stored texts have it
    case 4: return u"Μεγαρόσημο"_s;
    default: return u"Άγνωστο ??? ("_s + QString::number(code) + u')';
    }
}

QString Get_ExtInv_StateDescr(int code)
{
    switch (code) {
    case 0: return u"Κανονική"_s;
    case 30: return u"Εξαιρείται ΠΡΟΣΩΡΙΝΑ"_s;
    case 60: return u"Εξαιρείται"_s;
    default: return QString::number(code) + u" ???"_s;
    }
}

QString GET_LGDocCateg_Descr(int ID)
{
    const TVell_LedgerDocCateg *categ = Vell_FindLedgerDocCateg(ID);
    if (!categ)
        return LookupNotFound;
    // Set on a hit only; after an unknown ID slot 1 still holds its earlier value.
    setLookupSlots({{1, 10}});
    return QString::fromUtf16(categ->caption);
}

QString Get_CollCreditor_Descr(int code)
{
    for (const TLookupCreditor &creditor : LookupCreditors)
        if (creditor.code == code)
            return QString::fromUtf16(creditor.name);
    return LookupNotFound;
}

// Leaves out 901 to 903 and keeps the order of the table, which gives fourteen codes from 140 to
// 174.
QList<int> Vell_CollCustCreditorCodes()
{
    QList<int> codes;
    for (const TLookupCreditor &creditor : LookupCreditors)
        if (creditor.code < 900)
            codes.append(creditor.code);
    return codes;
}

// The form number picks the wording: 1 singular, 2 singular with the new-record notice, 3
// genitive, 4 find/select caption, 5 heading by kind, 10 plural. Kind -1 stands for all kinds and
// has a text in form 4 only. Unknown kinds and forms give an empty text.
QString Vell_Get_SynallKindDescr(int kind, int form)
{
    if (kind == -1)
        return form == 4 ? LookupFindSelect + u" Συναλλασσόμενου (Ανεξάρτητα Είδους)"_s : QString();
    const auto entry = lookupPersonKind(kind);
    if (!entry)
        return QString();
    // Only kinds 1 and 2 have a find/select caption, and only they take the genitive in form 5;
    // the other kinds return an empty text and the singular there.
    const bool party = kind == 1 || kind == 2;
    switch (form) {
    case 1: return entry->singular;
    case 2: return entry->singular + u": "_s + Oxal_Texts.common.newRecordNotice;
    case 3: return entry->genitive;
    case 4: return party ? LookupFindSelect + u' ' + entry->genitive : QString();
    case 5: return party ? entry->genitive : entry->singular;
    case 10: return entry->plural;
    default: return QString();
    }
}

// ---- through the server ----

QString Get_SY_Descr(int ID)
{
    // Answered without the server, and the slots keep their earlier values.
    if (ID <= 0)
        return LookupNone;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return LookupNotFound;
    const TVell_Query query = Vell_OpenQuery(
        *dm, u"select sy_lname,sy_fname,sy_id,sy_isfp,sy_addr1,sy_city1,sy_zip1,sy_contact,sy_kind "
             "from T_SYNALL where sy_id=%1"_s.arg(ID));
    if (query->isEmpty()) {
        setLookupSlots({{0, QString()}, {1, QString()}, {3, QString()}, {4, QString()}, {5, QString()}});
        return LookupNotFound;
    }
    const auto text = [&query](const char16_t *name) { return query->fieldByName(QString::fromUtf16(name)).asString(); };
    const QString naturalPerson = text(u"SY_ISFP");
    // Slots: 1 the SY_ISFP flag, 2 kind, 3 address, 4 city and postcode with two blanks between.
    // Slot 0 is written on a miss only.
    setLookupSlots({{1, naturalPerson}, {2, query->fieldByName(u"SY_KIND"_s).asInteger()}, {3, text(u"SY_ADDR1")},
                    {4, text(u"SY_CITY1") + u"  "_s + text(u"SY_ZIP1")}});
    // Slot 5 gets the contact only when the flag is not a plus sign. Otherwise it keeps an earlier
    // lookup's value, so check slot 1 before reading it.
    if (naturalPerson != u"+"_s)
        setLookupSlots({{5, text(u"SY_CONTACT")}});
    // The blank is added in any case, so a partner without a first name gets a text that ends with
    // one.
    return text(u"SY_LNAME") + u' ' + text(u"SY_FNAME");
}

bool Get_PriceListValue(int list, int actionType)
{
    // The first lookup fills slot 8 with ET_NEWATTR, whose bit 2 decides whether the type can have
    // a price: 6 passes, 5 does not. ID 0 passes the first test but fails the second, as its slot
    // 8 is 0.
    if (Get_ET_Descr(actionType) == LookupNotFound || (lookupSlots()[8].toInt() & 2) == 0)
        return false;
    const auto row = lookupRow(lookupTable(&TVellGlobF::PriceListsDetT), u"PRILIDET_PRICELIST;PRILIDET_ENTYPE"_s,
                               {list, actionType}, {u"PRILIDET_VALUE"_s, u"PRILIDET_KIND"_s});
    if (!row)
        return false;
    // Slot 9 gets the value and slot 10 its kind. When the function returns false both keep what
    // they held, so read them only after true.
    setLookupSlots({{9, (*row)[0]}, {10, (*row)[1]}});
    return true;
}

// Returns 0 for an unknown customer, an action type without a price and a missing data module
// alike, so 0 does not prove that a price of zero is stored.
double Get_CustomerPriceListValue(int customerID, int actionType)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return 0;
    const TVell_Query query = Vell_OpenQuery(*dm, u"select SY_PRICELIST from T_SYNALL where SY_ID=%1"_s.arg(customerID));
    // The row count is tested first, so the price list is read from the query only when there is
    // exactly one customer row. Slot 9 below is valid because this point is passed only after
    // Get_PriceListValue returned true.
    if (query->recordCount() != 1 || !Get_PriceListValue(query->fieldByName(u"SY_PRICELIST"_s).asInteger(), actionType))
        return 0;
    return lookupSlots()[9].toDouble();
}
