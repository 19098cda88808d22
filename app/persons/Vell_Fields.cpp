/*
 * Turns a field ID into its column name, label and flags, and fills pickers with the fields of a
 * group. Labels and flags come from fieldsLabelRow, which looks up one UsrLekT row;
 * Get_UserDefName lays a set's own label over it and leaves the used flag in Var_Arr. The list,
 * combo and list box fillers share fieldsWalkLabels, which calls Get_UserDefName and reads that
 * flag back from slot 1, so nothing that writes the slot may come between the two. The person list
 * reads the rows directly and leaves Var_Arr alone.
 */
#include "Vell_Fields.h"
#include "Vell_FieldGroups.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MCTextListBox.h>
#include <Oxal_Strings.h>
#include <VellGlobals.h>

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

const QString fieldsUnknown = u"???"_s;
const QString fieldsUsed = u"+"_s;

// The T_USRLEKT row of the cache, read without moving its cursor.
struct TFieldsLabelRow
{
    bool found = false;
    QString used;
    QString descr;
    int level = 0;
    int restricted = 0;
    int permitShow = 0;
};

TFieldsLabelRow fieldsLabelRow(int id)
{
    TFieldsLabelRow row;
    TOxalGlobF *form = Oxal_GlobalsForm();
    if (!form || !form->UsrLekT->isActive())
        return row;
    const QVariantList values = form->UsrLekT
                                    ->lookup(u"UL_ID"_s, {id}, u"UL_USED;UL_DESCR;UL_LEVEL;UL_RESTRICTED;UL_PERMIT_SHOW"_s)
                                    .toList();
    // A lookup without a match gives no list of five values, so a missing row ends here with
    // `found` false and the defaults in place.
    if (values.size() < 5)
        return row;
    row.found = true;
    row.used = values[0].toString();
    row.descr = values[1].toString();
    row.level = values[2].toInt();
    row.restricted = values[3].toInt();
    row.permitShow = values[4].toInt();
    return row;
}

void fieldsSetSlot(int slot, const QVariant &value)
{
    // Without the application information the value is dropped, and fieldsSlotText then reads an
    // empty text.
    if (Appl_Info)
        Appl_Info->Var_Arr[std::size_t(slot)] = value;
}

QString fieldsSlotText(int slot)
{
    return Appl_Info ? Appl_Info->Var_Arr[std::size_t(slot)].toString() : QString();
}

// The set's own label of a field, when the set has one.
bool fieldsSetLabel(int setId, int id, QString &descr, QString &used)
{
    // `descr` and `used` are written only on success, so the caller can fill them with the field's
    // own values first and keep those when the set has no row.
    TVellGlobF *form = Vell_GlobalsForm();
    if (!form || !form->UDSetDetT->isActive())
        return false;
    const QVariantList values =
        form->UDSetDetT->lookup(u"UDSD_SET;UDSD_UDEF"_s, {setId, id}, u"UDSD_DESCR;UDSD_USED"_s).toList();
    if (values.size() < 2)
        return false;
    descr = values[0].toString();
    used = values[1].toString();
    return true;
}

QString fieldsColumnStem(int group, int type)
{
    if (group == 1000 || group == 2000 || group == 8000 || group == 10000) {
        static const QStringList markers = {u"USRSTR"_s, u"USRBOOL"_s, u"USRNUM"_s, u"USRCAT"_s, u"USRDATE"_s};
        // Keeps the index inside the five markers: type 400 gives markers[4], the date marker,
        // while 500 would run past the end.
        if (type > 400)
            return {};
        return (group == 10000 ? u"YP_"_s : u"SY_"_s) + markers[type / 100];
    }
    if (group >= 20000 && group <= 23000) {
        if (type == 200)
            return u"EN_USRNUM"_s;
        if (type == 400)
            return u"EN_USRDATE"_s;
    }
    return {};
}

QString fieldsRolePrefix(int roleGroup)
{
    switch (roleGroup) {
    case 1000: return u"CUST."_s;
    case 2000: return u"ANTI."_s;
    case 8000: return u"THRANTI."_s;
    case 10000: return u"CASE."_s;
    default: return {};
    }
}

QString fieldsColumn(int id, int roleGroup, bool searchCopy)
{
    QString stem = fieldsColumnStem(Vell_UsrFieldGroup(id), Vell_UsrFieldType(id));
    if (stem.isEmpty())
        return {};
    // Only text fields have a search copy: 1007 gives SY_UUSRSTR7, while the number field 1203
    // stays SY_USRNUM3 in both forms.
    if (searchCopy && Vell_UsrFieldType(id) == 0)
        stem.replace(u"_USRSTR"_s, u"_UUSRSTR"_s);
    return fieldsRolePrefix(roleGroup) + stem + QString::number(Vell_UsrFieldNumber(id));
}

const QString &fieldsNotInUse()
{
    static const QString text = u" (Μη Ενεργό)"_s;
    return text;
}

// Every labelled field of group + type in order, as the pickers list it.
template <class Add> void fieldsWalkLabels(int groupType, bool onlyUsed, Add add)
{
    for (int n = 1; n <= 99; ++n) {
        const int id = groupType + n;
        QString label = Get_UserDefName(id, 0);
        if (label == fieldsUnknown)
            continue;
        // Reads the flag the Get_UserDefName call above has just left. Without the application
        // information it is empty, and every field counts as not in use.
        if (fieldsSlotText(1) != fieldsUsed) {
            if (onlyUsed)
                continue;
            label += fieldsNotInUse();
        }
        add(label, id);
    }
}

} // namespace

int Vell_UsrFieldDefinitionID(int id)
{
    // 8005 becomes 2005; 8000 itself is no field and stays as it is.
    return id >= 8001 && id <= 8999 ? id - 6000 : id;
}

QString Vell_UsrFieldName(int id, int roleGroup)
{
    return fieldsColumn(id, roleGroup, false);
}

QString Vell_UsrFieldUName(int id, int roleGroup)
{
    return fieldsColumn(id, roleGroup, true);
}

void Vell_UsrFieldUsedVisible(int id, bool &used, bool &visible)
{
    used = visible = false;
    // The hundreds digit is the type: 1512 gives 5, which no type has, so the row is not even
    // looked up.
    if (id % 1000 / 100 > 4)
        return;
    const TFieldsLabelRow row = fieldsLabelRow(Vell_UsrFieldDefinitionID(id));
    if (!row.found)
        return;
    used = row.used == fieldsUsed;
    // An empty UL_RESTRICTED converts to 0 and so counts as not restricted.
    visible = row.restricted == 0 || row.permitShow == 1;
}

QString Get_UserDefName(int id, int setId)
{
    const TFieldsLabelRow row = fieldsLabelRow(Vell_UsrFieldDefinitionID(id));
    if (!row.found) {
        // Only slot 1 is reset here; slots 2 and 5 keep what an earlier call left, so read them
        // only after a label was found.
        fieldsSetSlot(1, u"-"_s);
        return fieldsUnknown;
    }
    QString label = row.descr;
    QString used = row.used;
    // The set is searched with the ID as given, not the definition ID: for 8005 the base label
    // comes from row 2005, but a set's label must be stored under 8005.
    if (setId != 0)
        fieldsSetLabel(setId, id, label, used);
    fieldsSetSlot(1, used);
    fieldsSetSlot(2, row.level);
    fieldsSetSlot(5, row.descr);
    return label;
}

bool Get_UsrLektAttr(int id, int kind)
{
    const TFieldsLabelRow row = fieldsLabelRow(id);
    switch (kind) {
    case 1: return row.found;
    case 2: return row.found && row.restricted == 1;
    case 3: return row.found && row.permitShow == 1;
    default: return false;
    }
}

QString Get_Usrtable(int id)
{
    const TVell_FieldGroup *group = Vell_FieldGroupOfID(id);
    return group ? group->name : QString();
}

QString Vell_UsrFieldDescrAndTag(int id, QString &tag)
{
    const TFieldsLabelRow row = fieldsLabelRow(Vell_UsrFieldDefinitionID(id));
    if (!row.found)
        return fieldsUnknown;
    const TVell_FieldGroup *group = Vell_FieldGroupOfID(id);
    tag = group ? group->tag : QString();
    fieldsSetSlot(1, row.used);
    return row.descr;
}

QVariant Get_UsrRecField(int userId, const QString &fieldName)
{
    const QString name = fieldName.toUpper();
    // Tested after upper-casing and before any table is touched, so no spelling of the name in
    // small letters gets past the mask.
    if (name == u"USR_PASSW")
        return u"******"_s;
    TOxalGlobF *form = Oxal_GlobalsForm();
    if (!form || !form->UserT->isActive())
        return {};
    // The result is dropped on purpose: the call is there to throw for a column the table lacks,
    // before the lookup runs.
    form->UserT->fieldByName(name);
    return form->UserT->lookup(u"USR_ID"_s, {userId}, name);
}

void Vell_FillUsrFieldList(TOxalStrings &list, int groupType, const QString &firstEntry, bool clearFirst,
                           bool onlyUsed)
{
    if (clearFirst)
        list.Clear();
    if (!firstEntry.isEmpty())
        list.AddObject(firstEntry, 0);
    fieldsWalkLabels(groupType, onlyUsed, [&list](const QString &label, int id) { list.AddObject(label, id); });
}

void Vell_FillUsrFieldCombo(QComboBox &combo, int groupType, const QString &firstEntry, bool clearFirst,
                            bool onlyUsed)
{
    if (clearFirst)
        combo.clear();
    if (!firstEntry.isEmpty())
        combo.addItem(firstEntry, 0);
    fieldsWalkLabels(groupType, onlyUsed, [&combo](const QString &label, int id) { combo.addItem(label, id); });
    // The lower bound of 1 covers a combo left without items, where the count would ask for 0
    // visible rows.
    combo.setMaxVisibleItems(qMax(1, qMin(combo.count(), 20)));
}

void Vell_FillUsrFieldListBox(TOxalMCTextListBox &box, int group, bool onlyUsed, bool clearFirst)
{
    static const QStringList headings = {u"Αλφαριθμητικά"_s, u"Λογικά"_s, u"Αριθμητικά"_s, u"Κατηγοριοποιήσεις"_s,
                                         u"Ημερολογιακά"_s};
    if (clearFirst)
        box.ClearList();
    for (int type = 0; type < 5; ++type) {
        // The heading's index is its position before the add. With 7 rows in the box it lands at
        // 7; if the count is 8 after the walk, no field followed and row 7 is taken out again.
        const int heading = box.Count();
        box.AddObject(headings[type], 0, TOxalMCTextListBox::raHeading);
        fieldsWalkLabels(group + type * 100, onlyUsed,
                         [&box](const QString &label, int id) { box.AddObject(label, id, 0); });
        if (box.Count() == heading + 1)
            box.RemByIdx(heading);
    }
    box.Check_AttrArraySize();
}

void Vell_FillPersonUsrFieldList(TOxalStrings &list, int groupBase, bool onlyUsed)
{
    for (int id = groupBase + 1; id <= groupBase + 99; ++id) {
        // The ID is not mapped to its definition ID here, so base 8000 looks for rows 8001-8099
        // themselves. The base may include a type: 1000 reaches the text fields 1001-1099, 1200
        // the number fields 1201-1299.
        const TFieldsLabelRow row = fieldsLabelRow(id);
        if (row.found && (!onlyUsed || row.used == fieldsUsed))
            list.AddObject(row.descr, id);
    }
}
