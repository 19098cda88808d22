// The recalculation of a document's values: the type script, the built-in
// functions of the definitions and the row scripts.

#include "Vell_AutoDocClass.h"

#include "Vell_AutoDocValues.h"

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptModules.h>
#include <Vell_CIMemo.h>
#include <Vell_PersonPhrases.h>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int AutoDocFunctionParts = 5;
constexpr int AutoDocRowScriptParts = 3;
constexpr int AutoDocLegalPersonSex = 11;
const QString AutoDocScriptErrorPrefix = u"Σφαλμα στο Script:<br>"_s;

// A part that is no number, or 0, takes the default.
int autoDocNumberPart(const QStringList &parts, int index, int defaultValue)
{
    // A missing piece counts as empty and so takes the default too: POLYMORFNAME__3 gives 3 for
    // part 1 and the default for part 2.
    const int value = parts.value(index).trimmed().toInt();
    return value == 0 ? defaultValue : value;
}

// Only the collection rows of one person and one type pass while it lives.
class TAutoDocScoFilter
{
public:
    TAutoDocScoFilter(TOxalDataSet &addresses, const QString &typeText, int personId) : m_addresses(addresses)
    {
        m_addresses.setFilter([typeText, personId](const TOxalDataSet &row) {
            return row.fieldByName(u"SCO_TYPESTR"_s).asString() == typeText
                   && row.fieldByName(u"SCO_SYNALL"_s).asInteger() == personId;
        });
        m_addresses.setFiltered(true);
        m_addresses.first();
    }
    ~TAutoDocScoFilter()
    {
        // Runs also when a phrase function throws, so the rows are not left narrowed. The filter
        // is taken off altogether; one set earlier does not come back.
        m_addresses.setFiltered(false);
        m_addresses.setFilter({});
    }
    // A copy would take the filter off at its own end, while the first object still relies on it.
    TAutoDocScoFilter(const TAutoDocScoFilter &) = delete;
    TAutoDocScoFilter &operator=(const TAutoDocScoFilter &) = delete;

private:
    TOxalDataSet &m_addresses;
};

// These declarations share the one dispatch below, which picks by upper-case name. A new one needs
// its own test there, before the last return, or it would answer as Get_AttrByRow does.
const QStringList AutoDocScriptDeclarations = {
    u"function Get_Value(AString:String):variant"_s,
    u"procedure Set_Value(AString:String; v:variant)"_s,
    u"function Anti_FieldNameValue(AntiID:integer; FldName:string):variant"_s,
    u"function Case_FieldNameValue(FldName:string):variant"_s,
    u"function Get_AntiIDByRow(ARow:integer):variant"_s,
    u"function Get_OrgKeyByRow(ARow:integer):variant"_s,
    u"function Get_KeyByRow(ARow:integer):variant"_s,
    u"function Get_AttrByRow(ARow:integer):variant"_s,
};

} // namespace

// Computes the rows in list order, so a row can use what an earlier one has set, for example
// through Get_Value. Rows with other attributes keep their values unless a script sets them.
// Post_Init runs after the loop, when the whole list is computed, and can still change it with
// Set_Value.
void TAutoDocClass::Init_Values()
{
    prepareScript();
    for (int i = 0; i < FAutoDocData.size(); ++i) {
        switch (FAutoDocData.at(i).attr) {
        case AutoDocAttrComputed:
        case AutoDocAttrPerOpponent: calcRow(i); break;
        case AutoDocAttrLawyer: CalcLawyerData(); break;
        case AutoDocAttrSex: calcSexRow(FAutoDocData[i]); break;
        default: break;
        }
    }
    callScript(u"Post_Init"_s, {});
}

// Returns at once for a compiled script, so RowCnt and AntiCnt keep the counts of the moment of
// compiling. Modules, source, variables and functions must be in place before compile, which
// resolves names against them. A failed compile is told but does not stop Init_Values, so the
// built-in functions still run.
void TAutoDocClass::prepareScript()
{
    if (!FHasScript || !FTheScript || FTheScript->isCompiled())
        return;
    FTheScript->clear();
    Oxal_AddRegisteredModules(*FTheScript);
    FTheScript->setSource(FFSCode.join(u"\r\n"_s));
    FTheScript->addVariable(u"RowCnt"_s, u"Integer"_s, DataRowCnt());
    FTheScript->addVariable(u"AntiCnt"_s, u"Integer"_s, FAntiCnt);
    declareScriptFunctions();
    if (!FTheScript->compile())
        OxalInfoMessage(AutoDocScriptErrorPrefix + FTheScript->error().text());
}

void TAutoDocClass::declareScriptFunctions()
{
    const auto dispatch = [this](TOxalScriptCall &call) -> TOxalScriptValue {
        const auto rowValue = [this, &call](auto read) -> TOxalScriptValue {
            // Rows count from 0; an index outside the list gives an empty value instead of reading
            // past the end.
            const qint64 row = call.arg(0).toInteger();
            return row >= 0 && row < DataRowCnt() ? TOxalScriptValue(read(FAutoDocData.at(int(row)))) : TOxalScriptValue();
        };
        try {
            if (call.name == u"GET_VALUE"_s)
                return OxalScriptData::fromVariant(Get_ValueBykey(call.arg(0).toString()));
            if (call.name == u"SET_VALUE"_s) {
                Set_ValueBykey(call.arg(0).toString(), OxalScriptData::toVariant(call.arg(1)));
                return {};
            }
            if (call.name == u"ANTI_FIELDNAMEVALUE"_s)
                return OxalScriptData::fromVariant(opponentField(int(call.arg(0).toInteger()), call.arg(1).toString()));
            if (call.name == u"CASE_FIELDNAMEVALUE"_s)
                return FCaseQ ? OxalScriptData::fromVariant(FCaseQ->fieldByName(call.arg(0).toString()).value())
                              : TOxalScriptValue();
            if (call.name == u"GET_ANTIIDBYROW"_s)
                return rowValue([](const TAutoDocItem &row) { return row.AntiID; });
            if (call.name == u"GET_ORGKEYBYROW"_s)
                return rowValue([](const TAutoDocItem &row) { return row.orgkey; });
            if (call.name == u"GET_KEYBYROW"_s)
                return rowValue([](const TAutoDocItem &row) { return row.key; });
            return rowValue([](const TAutoDocItem &row) { return row.attr; });
        } catch (const TOxalDataSetError &failure) {
            // The next line turns the failure into a script error; the original exception is kept
            // aside so that callScript can raise it again with its own type once the routine has
            // ended.
            m_scriptFailure = std::current_exception();
            throw TOxalScriptRuntimeError(QString::fromUtf8(failure.what()), u"EDatabaseError"_s);
        }
    };
    for (const QString &declaration : AutoDocScriptDeclarations)
        FTheScript->addFunction(declaration, dispatch);
}

// A missing script or routine gives an empty value without a message, so Post_Init and ROWFUNCTION
// are optional.
TOxalScriptValue TAutoDocClass::callScript(const QString &name, const QList<TOxalScriptValue> &args)
{
    if (!FTheScript || !FTheScript->isCompiled() || !FTheScript->hasRoutine(name))
        return {};
    TOxalScriptValue result = FTheScript->call(name, args);
    // Comes before the error test, so a database failure reaches the caller as an exception and
    // not as a script message. The exchange clears the member, or the next call would raise the
    // same failure again.
    if (m_scriptFailure)
        std::rethrow_exception(std::exchange(m_scriptFailure, nullptr));
    // A routine that failed is told, and the other rows are still computed.
    if (!FTheScript->error().isEmpty())
        OxalInfoMessage(AutoDocScriptErrorPrefix + FTheScript->error().text());
    return result;
}

// Keeps the sex code in two places: in the row and, through Set_AntiSex, under the opponent's
// number. Only a natural person's own code is read, with 0 taken as 1; others get 11. A person not
// found leaves both places as they were.
void TAutoDocClass::calcSexRow(TAutoDocItem &row)
{
    if (!FAntiQ || !FAntiQ->locate(u"SY_ID"_s, row.AntiID))
        return;
    const bool natural = FAntiQ->fieldByName(u"SY_ISFP"_s).asString().trimmed() == u"+"_s;
    int sex = natural ? FAntiQ->fieldByName(u"SY_SEX"_s).asInteger() : AutoDocLegalPersonSex;
    if (sex == 0)
        sex = 1;
    Set_AntiSex(row.AntiAA, sex);
    row.ValueVal = qint64(sex);
}

// Runs what the first two characters of FnOrConst ask for, in the order written. For #^DATE the
// built-in function DATE stores today first, and the row script then receives it as its value;
// with ^# the script runs first and receives the older value. A row without a definition is left
// alone.
void TAutoDocClass::calcRow(int i)
{
    const int def = Get_DefIdxByOrgKey(FAutoDocData.at(i).orgkey);
    if (def < 0)
        return;
    QString function = FDefData.at(def).FnOrConst.trimmed();
    QChar markers[2];
    // Markers are blanked, not removed, so the second character stays at index 1 until the trim
    // below. A character that is no marker leaves its entry null, which matches neither case.
    for (int p = 0; p < 2 && p < function.size(); ++p) {
        if (function.at(p) == u'#' || function.at(p) == u'^') {
            markers[p] = function.at(p);
            function[p] = u' ';
        }
    }
    function = function.trimmed();
    for (const QChar marker : markers) {
        if (marker == u'#' && !function.isEmpty())
            callBuiltIn(i, function, FDefData.at(def).FnParams);
        else if (marker == u'^')
            callRowScript(i, FDefData.at(def).RowScript.trimmed());
    }
}

// A row not tied to an opponent falls back on the first one; 0 means there is none, and callers
// must test for it.
int TAutoDocClass::opponentOfRow(const TAutoDocItem &row) const
{
    if (row.AntiAA > 0)
        return row.AntiAA;
    return FAntiCnt > 0 ? 1 : 0;
}

// Splits at double underscores, so single ones stay inside names: FIELDVALUE__CASE__YP_PARAT gives
// FIELDVALUE, CASE and YP_PARAT. An unknown name returns before the assignment and keeps the row's
// value.
void TAutoDocClass::callBuiltIn(int i, const QString &function, const QString &params)
{
    const QStringList parts = function.split(u"__"_s).mid(0, AutoDocFunctionParts);
    const QString name = parts.at(0);
    const int opponent = opponentOfRow(FAutoDocData.at(i));
    // Puts FAntiQ on the opponent's record, because memoValue and fieldValue read the current
    // record without searching. FAntiIDS is indexed by the opponent number itself, so opponent 1
    // is at index 1.
    if (opponent > 0 && FAntiQ)
        FAntiQ->locate(u"SY_ID"_s, FAntiIDS.at(opponent));
    QVariant value;
    if (name == u"POLYMORFNAME"_s || name == u"POLYMORFADDR"_s || name == u"POLYMORFADT"_s)
        value = opponentPhrase(parts, opponent);
    else if (name == u"VALUEINMEMO"_s)
        value = memoValue(parts, params, opponent);
    else if (name == u"DATE"_s)
        value = Oxal_Today();
    else if (name == u"FIELDVALUE"_s)
        value = fieldValue(parts, opponent);
    else
        return;
    FAutoDocData[i].ValueVal = value;
}

QVariant TAutoDocClass::opponentPhrase(const QStringList &parts, int opponent)
{
    if (opponent == 0 || !FAntiQ || !FScoQ)
        return QString();
    const int sex = AntiSex(opponent);
    const int personId = FAntiIDS.at(opponent);
    const auto text = [this](const QString &column) { return FAntiQ->fieldByName(column).asString(); };
    QString phrase;
    if (parts.at(0) == u"POLYMORFNAME"_s) {
        Vell_PersonNamePhrase(sex, autoDocNumberPart(parts, 2, 1), text(u"SY_LNAME"_s), phrase, text(u"SY_HNAME"_s),
                              text(u"SY_MNAME"_s), text(u"SY_PNAME"_s), autoDocNumberPart(parts, 1, 2), text(u"SY_FNAME"_s));
    } else if (parts.at(0) == u"POLYMORFADDR"_s) {
        const QString typeText = parts.value(4);
        TAutoDocScoFilter filter(*FScoQ, typeText, personId);
        Vell_PersonAddressPhrase(sex, personId, autoDocNumberPart(parts, 3, 2), phrase, autoDocNumberPart(parts, 2, 7), *FScoQ,
                                 *FAntiQ, typeText, 0);
    } else {
        const QString typeText = Vell_AutoDocLatinUpper(parts.value(1));
        TAutoDocScoFilter filter(*FScoQ, typeText, personId);
        Vell_PersonIdentityPhrase(sex, personId, typeText, phrase, *FScoQ, *FAntiQ);
    }
    return phrase;
}

QVariant TAutoDocClass::memoValue(const QStringList &parts, const QString &params, int opponent) const
{
    const QString source = parts.value(1);
    const auto column = [](TOxalDataSet *dataSet, const QString &name) {
        return dataSet ? dataSet->fieldByName(name).asString() : QString();
    };
    QString memo;
    if (source == u"CASE_IMEMO"_s)
        memo = column(FCaseQ, u"YP_INTERNMEMO"_s);
    else if (source == u"CASE_PARAT"_s)
        memo = column(FCaseQ, u"YP_PARAT"_s);
    else if (source == u"ANTI_PARAT"_s && opponent > 0)
        memo = column(FAntiQ, u"SY_PARAT"_s);
    else if (source == u"ANTI_IMEMO"_s && opponent > 0)
        memo = column(FAntiQ, u"SY_INTERNMEMO"_s);
    // Missing pieces become empty texts, so a|b passes a, b and two empty ones.
    const QStringList fields = params.split(u'|');
    return Vell_GetFromCIMemo(memo, fields.value(0), fields.value(1), fields.value(2), fields.value(3));
}

QVariant TAutoDocClass::fieldValue(const QStringList &parts, int opponent) const
{
    if (parts.value(1) == u"CASE"_s)
        return FCaseQ ? FCaseQ->fieldByName(parts.value(2)).value() : QVariant(QString());
    if (opponent == 0 || !FAntiQ)
        return QString();
    return FAntiQ->fieldByName(parts.value(2)).value();
}

// Takes a person's ID, not an opponent number, and answers 0 instead of an empty value when
// nothing is found. The search moves FAntiQ, which callBuiltIn positions again before it runs a
// function for an opponent.
QVariant TAutoDocClass::opponentField(int personId, const QString &fieldName) const
{
    if (!FAntiQ)
        return 0;
    // A filter could hide the person from the search; it stays off afterwards.
    if (FAntiQ->isFiltered())
        FAntiQ->setFiltered(false);
    if (!FAntiQ->locate(u"SY_ID"_s, personId))
        return 0;
    return FAntiQ->fieldByName(fieldName).value();
}

void TAutoDocClass::callRowScript(int i, const QString &rowScript)
{
    QStringList parts = rowScript.split(u"__"_s).mid(0, AutoDocRowScriptParts);
    QList<TOxalScriptValue> args{FAutoDocData.at(i).key, OxalScriptData::fromVariant(FAutoDocData.at(i).ValueVal)};
    // Splitting an empty script still yields one empty piece, and counting the non-empty ones
    // keeps it from being passed. A__B counts two, so the routine gets four arguments: key, value,
    // A and B.
    const auto given = std::count_if(parts.cbegin(), parts.cend(), [](const QString &p) { return !p.isEmpty(); });
    for (int p = 0; p < given; ++p)
        args << Vell_AutoDocLatinUpper(parts.at(p));
    callScript(u"ROWFUNCTION"_s, args);
}
