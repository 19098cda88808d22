// The values of an action record as scripts read and write them: the row's
// values and the texts shown with it, each a property of the same name.
#include "Vell_ProductScriptModule.h"

#include "Vell_OneEnClass.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_Types.h>

#include <QString>

#include <memory>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// A date member apart from a plain number, since both are doubles.
template <class T>
struct TDateMember
{
    // The wrapper gives dates a C++ type of their own; without it the variant below could not tell
    // a date from a Double.
    TDateTime T::*member;
};

// Holds a pointer to one member of T, whatever its type. The order of the alternatives matters:
// typeName goes by their index, so a new kind must be added in both places, and in readValue and
// writeValue too.
template <class T>
using TMember = std::variant<int T::*, double T::*, TDateMember<T>, QString T::*>;

// One row of a property table: the name scripts use and the member behind it.
template <class T>
struct TValueProperty
{
    const char *name;
    TMember<T> member;
};

// Gives the C++ object behind a script call, or raises a script error for nil. The cast is
// unchecked, so T must be the type whose pointers were wrapped under the script class;
// declareValues keeps to this by using one T for the whole class.
template <class T>
T &valuesOf(const TOxalScriptCall &call)
{
    // The class may be absent from the call, in which case the message goes without its name.
    if (!call.self)
        throw TOxalScriptRuntimeError(u"%1: nil object"_s.arg(call.cls ? call.cls->name() : QString()),
                                      u"EAccessViolation"_s);
    return *static_cast<T *>(call.self);
}

// The script type to declare for a member. A TDateMember has index 2 and so gives "TDateTime"; the
// default branch covers the QString alternative.
template <class T>
QString typeName(const TMember<T> &member)
{
    switch (member.index()) {
    case 0: return u"Integer"_s;
    case 1: return u"Double"_s;
    case 2: return u"TDateTime"_s;
    default: return u"string"_s;
    }
}

// Tries the alternatives in turn; get_if gives null for those not held. In `values.**m` the first
// star belongs to the member access, and the second fetches the member pointer out of the variant.
template <class T>
TOxalScriptValue readValue(const T &values, const TMember<T> &member)
{
    if (const auto *m = std::get_if<int T::*>(&member))
        return TOxalScriptValue(values.**m);
    if (const auto *m = std::get_if<double T::*>(&member))
        return TOxalScriptValue(values.**m);
    // A date goes back through dateTime(), so that the script sees a date and not a bare number.
    if (const auto *m = std::get_if<TDateMember<T>>(&member))
        return TOxalScriptValue::dateTime(values.*(m->member));
    return TOxalScriptValue(values.*std::get<QString T::*>(member));
}

// The counterpart of readValue, with the same cases. The script's value is converted to the
// member's type, so a date is stored from its number as a double is.
template <class T>
void writeValue(T &values, const TMember<T> &member, const TOxalScriptValue &value)
{
    if (const auto *m = std::get_if<int T::*>(&member))
        values.**m = int(value.toInteger());
    else if (const auto *m = std::get_if<double T::*>(&member))
        values.**m = value.toDouble();
    else if (const auto *m = std::get_if<TDateMember<T>>(&member))
        values.*(m->member) = value.toDouble();
    else
        values.*std::get<QString T::*>(member) = value.toString();
}

// Declares one script class from a table, with a reader and a writer for each row. The array's
// length is deduced, so adding a row is all it takes to publish another member. For instance, the
// En_Date row becomes "property En_Date: TDateTime".
template <class T, size_t N>
void declareValues(TOxalScript &script, const QString &className, const TValueProperty<T> (&properties)[N])
{
    TOxalScriptClass &cls = script.addClass(className, u"TObject"_s);
    for (const TValueProperty<T> &property : properties) {
        // A copy for the two lambdas, which outlive this loop and must not refer to its variable.
        const TMember<T> member = property.member;
        cls.addProperty(
            u"property %1: %2"_s.arg(QLatin1String(property.name), typeName(member)),
            [member](TOxalScriptCall &call) { return readValue(valuesOf<T>(call), member); },
            [member](TOxalScriptCall &call) {
                // As with other setters, the new value is the last argument.
                writeValue(valuesOf<T>(call), member, call.arg(call.count() - 1));
                return TOxalScriptValue();
            });
    }
}

using D = TOneEnClassData;
// The variant picks its alternative from the member's own type, so plain pointers serve int,
// double and QString members, and a member of another type does not compile. Dates must be wrapped
// in TDateMember: an unwrapped one still compiles but reaches scripts as a Double.
const TValueProperty<D> DataProperties[] = {
    {"En_ID", &D::En_ID},
    {"En_Private", &D::En_Private},
    {"En_User_Upd", &D::En_User_Upd},
    {"En_user_Ins", &D::En_user_Ins},
    {"En_Categ", &D::En_Categ},
    {"En_Ypoth", &D::En_Ypoth},
    {"En_Dep", &D::En_Dep},
    {"En_CustSt", &D::En_CustSt},
    {"En_Symb", &D::En_Symb},
    {"En_Edik", &D::En_Edik},
    {"En_User", &D::En_User},
    {"En_Dikast", &D::En_Dikast},
    {"En_LandReg", &D::En_LandReg},
    {"En_Int1", &D::En_Int1},
    {"En_Int2", &D::En_Int2},
    {"En_Int3", &D::En_Int3},
    {"En_Int4", &D::En_Int4},
    {"En_Thread", &D::En_Thread},
    {"En_LG", &D::En_LG},
    {"En_Di_State", &D::En_Di_State},
    {"En_Di_Options", &D::En_Di_Options},
    {"En_Place", &D::En_Place},
    {"En_Inv", &D::En_Inv},
    {"En_Date", TDateMember<D>{&D::En_Date}},
    {"En_LimDate", TDateMember<D>{&D::En_LimDate}},
    {"En_Time", TDateMember<D>{&D::En_Time}},
    {"En_Date2", TDateMember<D>{&D::En_Date2}},
    {"En_Coll_SentDate", TDateMember<D>{&D::En_Coll_SentDate}},
    {"En_External_SentDate", TDateMember<D>{&D::En_External_SentDate}},
    {"En_CollMgr_SentDate", TDateMember<D>{&D::En_CollMgr_SentDate}},
    {"En_When_Ins", TDateMember<D>{&D::En_When_Ins}},
    {"En_When_Upd", TDateMember<D>{&D::En_When_Upd}},
    {"En_When_LUpd", TDateMember<D>{&D::En_When_LUpd}},
    {"En_Duration", &D::En_Duration},
    {"En_Duration_Conf", &D::En_Duration_Conf},
    {"En_Credit", &D::En_Credit},
    {"En_Debit", &D::En_Debit},
    {"En_Credit2", &D::En_Credit2},
    {"En_Debit2", &D::En_Debit2},
    {"En_Coll_Sent", &D::En_Coll_Sent},
    {"En_External_Sent", &D::En_External_Sent},
    {"En_Status", &D::En_Status},
    {"En_Memo", &D::En_Memo},
    {"En_UsrStr1", &D::En_UsrStr1},
    {"En_FName", &D::En_FName},
    {"En_UsrStr2", &D::En_UsrStr2},
    {"En_Di_Subject", &D::En_Di_Subject},
    {"En_TreeCode", &D::En_TreeCode},
    {"Duration_Days_OverADay", &D::Duration_Days_OverADay},
    {"Duration_Conf_Days_OverADay", &D::Duration_Conf_Days_OverADay},
    {"DbTblID", &D::DbTblID},
    {"DbTblName", &D::DbTblName},
};

using S = TOneEnClassDisp;
// The texts and IDs shown beside a record, under the same rules as the table above. En_InvDate is
// the one date here.
const TValueProperty<S> DispProperties[] = {
    {"CaseAntiName", &S::CaseAntiName},
    {"CaseCustName", &S::CaseCustName},
    {"DEPName", &S::DEPName},
    {"SymbName", &S::SymbName},
    {"EDIKName", &S::EDIKName},
    {"LandRegName", &S::LandRegName},
    {"DikastName", &S::DikastName},
    {"UserName", &S::UserName},
    {"CustStDescr", &S::CustStDescr},
    {"EnTypeDescr", &S::EnTypeDescr},
    {"EnTypeFullDescr", &S::EnTypeFullDescr},
    {"CaseARc1", &S::CaseARc1},
    {"CaseArc2", &S::CaseArc2},
    {"ThreadAntiName", &S::ThreadAntiName},
    {"ThreadDescr", &S::ThreadDescr},
    {"En_Has_Status", &S::En_Has_Status},
    {"En_Has_Enshma", &S::En_Has_Enshma},
    {"En_InvNum", &S::En_InvNum},
    {"En_InvDate", TDateMember<S>{&S::En_InvDate}},
    {"En_ExtInvID", &S::En_ExtInvID},
    {"CaseAntiID", &S::CaseAntiID},
    {"CaseCustID", &S::CaseCustID},
    {"CaseID", &S::CaseID},
    {"Thr_Anti", &S::Thr_Anti},
    {"En_ExtAEI_InvState", &S::En_ExtAEI_InvState},
    {"En_NewAttr", &S::En_NewAttr},
    {"EnshmaVal", &S::EnshmaVal},
};

} // namespace

// Both class names must stay as they are spelled in the property types of TOneEnClass and in the
// calls of partOf, which finds the classes by these strings when a script reads EData or EDisp.
void TFunctions::declareActionValues(TOxalScript &script)
{
    declareValues(script, u"TOneEnClassData"_s, DataProperties);
    declareValues(script, u"TOneEnClassDisp"_s, DispProperties);
}
