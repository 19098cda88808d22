/*
 * Turns a field reference or a special field number into the caption shown to the user. A
 * reference is split into field, table and role, looked up in the field dictionary, and then given
 * either the dictionary's description or the user-defined name that the description points to by
 * number. Special numbers are first translated into such a reference and take the same path. Grid
 * columns skip the dictionary and get their user-defined name straight from their Tag. The lookup
 * needs the globals form with its dictionary open; otherwise the reference itself serves as
 * caption. Captions of user-defined fields also update the shared Oxal_cxFieldHint.
 */
#include "Vell_FieldGroups.h"
#include "Vell_Fields.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridTableView.h>

using namespace Qt::StringLiterals;

namespace {

// The dictionary row of a column (of a table, when one is named).
bool captionDictionaryRow(const QString &field, const QString &table, TVell_FieldCaption &caption, QString &descr)
{
    TOxalGlobF *form = Oxal_GlobalsForm();
    if (!form || !form->FieldsM->isActive())
        return false;
    const QString wanted = u"FID_DESCR;FID_LTYPE;FID_LEVEL;FID_ATTR"_s;
    // Without a table the name alone is matched, in either letter case; with one, both must match.
    const QVariant found = table.isNull()
                               ? form->FieldsM->lookup(u"FID_NAME"_s, {field}, wanted, TOxalLocateOption::CaseInsensitive)
                               : form->FieldsM->lookup(u"FID_NAME;FID_TABLE"_s, {field, table}, wanted,
                                                       TOxalLocateOption::CaseInsensitive);
    // A lookup that finds nothing yields no list of four values, so the size test also covers an
    // unknown field. The output arguments are then left as they were.
    const QVariantList values = found.toList();
    if (values.size() < 4)
        return false;
    descr = values[0].toString();
    caption.Kind = values[1].toInt();
    caption.Level = values[2].toInt();
    caption.Attributes = values[3].toInt();
    return true;
}

void captionSetHint(const QString &reference, int setId)
{
    // Set 0 clears the hint rather than leaving the text of the field asked for before.
    if (setId == 0) {
        Oxal_cxFieldHint.clear();
        return;
    }
    const QString original = Appl_Info ? Appl_Info->Var_Arr[5].toString() : QString();
    Oxal_cxFieldHint = u"%1: %2\r%3: %4"_s.arg(u"Πεδίο Βάσης"_s, reference, u"Αρχικός Τίτλος"_s, original);
}

} // namespace

TVell_FieldCaption Vell_GetFieldCaption(const QString &referenceText, int setId)
{
    const QString reference = referenceText.toUpper();
    QString field = reference, table, prefix;
    int group = 0;
    const TVell_FieldRole *role = nullptr;
    bool roleWritten = false;
    // Three forms are accepted: FIELD;TABLE, ROLE__FIELD and a plain field. CUST__SY_AFM gives the
    // role word CUST and the field SY_AFM. The semicolon is tested first, so a reference that has
    // one is not searched for a role.
    if (const qsizetype semicolon = reference.indexOf(u';'); semicolon >= 0) {
        field = reference.left(semicolon);
        table = reference.mid(semicolon + 1);
    } else if (const qsizetype roleEnd = reference.indexOf(u"__"_s); roleEnd >= 0) {
        roleWritten = true;
        role = Vell_FieldRoleOf(reference.left(roleEnd), false);
        field = reference.mid(roleEnd + 2);
        // With an unknown role word the field is still looked up without it, but gets no prefix
        // and no group.
        if (role) {
            prefix = role->captionPrefix;
            group = role->captionGroup;
        }
    }
    TVell_FieldCaption caption;
    QString descr;
    if (!captionDictionaryRow(field, table, caption, descr)) {
        caption = TVell_FieldCaption();
        // A field that is not in the dictionary shows its reference in capitals, role or table
        // included.
        caption.Caption = caption.FullCaption = reference;
        return caption;
    }
    caption.Found = true;
    caption.Caption = descr.isEmpty() ? reference : descr;
    // With this bit set, the description is expected to hold the number of a user-defined field
    // instead of a title. An EN_ field described as "12" becomes 20000 + 12 = 20012, and its name
    // is fetched under that ID. If the description is no number, it stays as the caption.
    if (caption.Attributes & 2) {
        const bool actionField = field.startsWith(u"EN_");
        // The action group replaces the one that a role may have given.
        if (actionField)
            group = 20000;
        bool isNumber = false;
        const int number = descr.trimmed().toInt(&isNumber);
        if (isNumber) {
            caption.UserFieldID = number + (roleWritten || actionField ? group : 0);
            caption.Caption = Get_UserDefName(caption.UserFieldID, setId);
            captionSetHint(reference, setId);
            if (role && role->word == u"THRANTI")
                caption.Caption.prepend(u"<N>"_s);
        }
    } else {
        caption.Caption.prepend(prefix);
    }
    caption.FullCaption = caption.Caption;
    return caption;
}

QString Vell_SpecialFieldColumn(int id)
{
    // IDs from 1000 to 8999 are reduced to their last three digits, so 1910, 2910 and 8910 all
    // lead to case 910. Those from 9000 up are compared whole, as 10978 and 20901 are.
    const int key = id >= 1000 && id <= 8999 ? id % 1000 : id;
    switch (key) {
    case 910: return u"SY_AFM"_s;
    case 911: return u"SY_ADDR1"_s;
    case 912: return u"SY_CITY1"_s;
    case 913: return u"SY_ZIP1"_s;
    case 996: return u"SY_ARM1VALUE"_s;
    case 997: return u"SY_ORIGINVALUE"_s;
    case 998: return u"SY_ARM1"_s;
    case 999: return u"SY_ORIGINATOR"_s;
    case 10978: return u"YP_USER"_s;
    case 10979: return u"YP_CUSTST"_s;
    case 20901: return u"PRILIDET_VALUE"_s;
    default: return {};
    }
}

QString Vell_GetSpecialFieldCaption(int id)
{
    const QString column = Vell_SpecialFieldColumn(id);
    if (column.isEmpty())
        return {};
    QString reference;
    // The range of the ID supplies the role that the column lost: 1910 becomes CUST__SY_AFM and
    // 2910 becomes ANTI__SY_AFM. An ID outside these ranges, such as 910 or 3910, has a column but
    // gets an empty caption.
    if (id >= 1900 && id <= 1999)
        reference = u"CUST__"_s + column;
    else if (id >= 2900 && id <= 2999)
        reference = u"ANTI__"_s + column;
    else if (id >= 8900 && id <= 8999)
        reference = u"THRANTI__"_s + column;
    else if ((id >= 10900 && id <= 10999) || (id >= 20900 && id <= 20999))
        reference = column;
    else
        return {};
    return Vell_GetFieldCaption(reference, 0).Caption;
}

void Vell_SetUsrFieldColumnCaptions(TOxalGridTableView &view, int setId)
{
    for (int i = 0; i < view.columnCount(); ++i) {
        TOxalGridColumn *column = view.column(i);
        // A Tag of 0 marks a column without a user-defined field; it keeps its caption.
        if (column->Tag != 0)
            column->caption = Get_UserDefName(column->Tag, setId);
    }
    // Called once after the loop, so the view is told of all the new captions together.
    view.columnsChanged();
}
