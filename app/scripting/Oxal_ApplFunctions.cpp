/*
 * Registers the global script functions for text work, message boxes, combo selection and windows.
 * Most are thin lambdas that convert script arguments, call a framework routine and wrap the
 * result as a script value. Functions with var parameters write their results back through argRef,
 * while the combo functions use the same item lookup as the combo box class's own members. The
 * window functions also need the object registry, which maps framework forms and wraps the form
 * that is found.
 */
#include "Oxal_ApplParts.h"

#include "Oxal_ScriptArgs.h"

#include <Oxal_FormF.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumberFormats.h>
#include <Oxal_SafeConvert.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_TextSplit.h>
#include <Oxal_Types.h>
#include <Oxal_WindLib.h>

#include <QComboBox>
#include <QUuid>
#include <QWidget>

#include <vector>

namespace {
namespace applFunctions {

using TApplValue = TOxalScriptValue;

QString text(const TOxalScriptCall &call, int index)
{
    return call.arg(index).toString();
}

// The texts of an array of strings, element by element.
QStringList textsOf(const TOxalScriptValue &array)
{
    QStringList texts;
    // A value that is not an array has no array data and gives an empty list.
    if (const TOxalScriptArray *data = array.arrayData())
        for (const TOxalScriptValue &item : data->items)
            texts << item.toString();
    return texts;
}

// Splits into the script's array, which keeps its length: its length limits
// the parts stored, as the framework's routine does with the caller's array.
TApplValue delimStringIntoArray(TOxalScriptCall &call)
{
    TOxalScriptValue &target = call.argRef(2);
    // This points into the caller's current value, so it may be read only until target is assigned
    // below.
    const TOxalScriptArray *given = target.arrayData();
    // The vector's size carries the limit: an array of three elements offers three slots, and a
    // value that is not an array offers none. The slots start as empty strings, so the old element
    // texts are not carried over.
    std::vector<QString> parts(given ? given->items.size() : 0);
    const int count = DELIMSTRING_INTOARRAY(text(call, 0), text(call, 1), parts);
    auto filled = std::make_shared<TOxalScriptArray>();
    if (given) {
        // The bounds start and the element type come from the old array, so the script sees the
        // same kind of array after the call.
        filled->low = given->low;
        filled->elementType = given->elementType;
    }
    for (const QString &part : parts)
        filled->items.emplace_back(part);
    // Replaces the caller's variable itself, which works because the parameter is declared var.
    target = TOxalScriptValue::array(std::move(filled));
    return TApplValue(count);
}

// Bit 0 replaces every occurrence, bit 1 ignores case; the other bits are
// passed over.
QString stringReplace(const QString &source, const QString &oldPattern, const QString &newPattern, qint64 flags)
{
    // An empty pattern matches at every position without moving forward, so with bit 0 set the
    // loop below would never end.
    if (oldPattern.isEmpty())
        return source;
    const Qt::CaseSensitivity sensitivity = (flags & 2) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool everyOccurrence = flags & 1;
    QString result;
    qsizetype from = 0;
    // The search runs over the source, never over the result, so inserted text is not matched
    // again and replacing "a" with "aa" still ends. Matches do not overlap: "aaa" with "aa"
    // replaced by "b" and flags 1 matches at 0, resumes at 2, finds nothing more and gives "ba".
    for (qsizetype at = source.indexOf(oldPattern, 0, sensitivity); at >= 0;
         at = source.indexOf(oldPattern, from, sensitivity)) {
        result += QStringView(source).mid(from, at - from);
        result += newPattern;
        from = at + oldPattern.size();
        if (!everyOccurrence)
            break;
    }
    // Adds what follows the last match, or the whole source when nothing matched.
    result += QStringView(source).mid(from);
    return result;
}

TApplValue safeStrToFloat(const QString &value)
{
    // Only a conversion error becomes 0.0, which a script cannot tell from a real zero; other
    // exceptions pass through.
    try {
        return TApplValue(Oxal_Safe_StrToFloat(value));
    } catch (const EOxalConvertError &) {
        return TApplValue(0.0);
    }
}

void declareTexts(TOxalScript &script)
{
    // The var on StringArr must stay, because delimStringIntoArray writes to argument 2.
    script.addFunction(
        QStringLiteral("function DELIMSTRING_INTOARRAY(S, Delim: string; var StringArr: array of string): Integer"),
        delimStringIntoArray);
    script.addFunction(QStringLiteral("function Get_MD5(AString: string): string"),
                       [](TOxalScriptCall &call) { return TApplValue(Get_MD5(text(call, 0))); });
    script.addFunction(
        QStringLiteral("function StringReplace(S, OldPattern, NewPattern: string; Flags: Integer): string"),
        [](TOxalScriptCall &call) {
            return TApplValue(stringReplace(text(call, 0), text(call, 1), text(call, 2), call.arg(3).toInteger()));
        });
    script.addFunction(QStringLiteral("function NewGUID: string"), [](TOxalScriptCall &) {
        const QUuid guid = QUuid::createUuid();
        // A null GUID gives an empty string. Otherwise the text is in upper case and keeps its
        // braces, 38 characters in all.
        return TApplValue(guid.isNull() ? QString() : guid.toString(QUuid::WithBraces).toUpper());
    });
    script.addFunction(QStringLiteral("function Uni_UpperCase(s: string): string"),
                       [](TOxalScriptCall &call) { return TApplValue(Uni_UpperCase(text(call, 0))); });
    script.addFunction(QStringLiteral("function Oxal_Safe_StrToDate(s: string): TDateTime"), [](TOxalScriptCall &call) {
        return TApplValue::dateTime(Oxal_Safe_StrToDate(text(call, 0)));
    });
    script.addFunction(QStringLiteral("function Oxal_Safe_StrToFloat(AStr: string): Double"),
                       [](TOxalScriptCall &call) { return safeStrToFloat(text(call, 0)); });
}

void declareMessageBox(TOxalScript &script)
{
    script.addFunction(
        QStringLiteral("function OxalMessageDlg(Msg: string; kind: Integer; Btns: array of string; "
                       "EscBtnNo: Integer): Integer"),
        [](TOxalScriptCall &call) {
            // The button texts are converted by textsOf, so a Btns value that is not an array
            // reaches the dialog as an empty list.
            return TApplValue(OxalMessageDlg(text(call, 0), int(call.arg(1).toInteger()), textsOf(call.arg(2)),
                                             int(call.arg(3).toInteger())));
        });
}

void declareCombos(TOxalScript &script)
{
    script.addFunction(QStringLiteral("function ObjAsInt(AObj: TObject): Integer"), [](TOxalScriptCall &call) {
        return TApplValue(call.script->objectToInteger(call.arg(0)));
    });
    script.addFunction(
        QStringLiteral("procedure Set_ComboSelByObjAsInt(AComboBox: TComboBox; ObjIntValue, WhatIfFail: Integer)"),
        [](TOxalScriptCall &call) {
            auto *combo = OxalScriptArgs::object<QComboBox>(call, 0, "a combo box");
            // WhatIfFail is a second object value to look for, not a row number. With items
            // holding 10 and 20, the values 99 and 10 select row 0, while 99 and 98 leave the
            // selection unchanged.
            int index = OxalAppl::comboIndexOfObject(*combo, qint32(call.arg(1).toInteger()));
            if (index < 0)
                index = OxalAppl::comboIndexOfObject(*combo, qint32(call.arg(2).toInteger()));
            if (index >= 0)
                combo->setCurrentIndex(index);
            return TApplValue();
        });
    script.addFunction(
        QStringLiteral("function Get_ComboSelObjAsInt(AComboBox: TComboBox; WhatIfNone: Integer): Integer"),
        [](TOxalScriptCall &call) {
            auto *combo = OxalScriptArgs::object<QComboBox>(call, 0, "a combo box");
            const int index = combo->currentIndex();
            // WhatIfNone is returned only when no row is current. A current row without data gives
            // 0 instead.
            return index < 0 ? TApplValue(call.arg(1).toInteger()) : TApplValue(OxalAppl::comboItemObject(*combo, index));
        });
}

void declareWindows(TOxalScript &script, const OxalAppl::TObjectsPtr &objects)
{
    // The framework's windows are forms to scripts.
    objects->mapClass(&TOxalFormF::staticMetaObject, QStringLiteral("TForm"));
    script.addFunction(QStringLiteral("procedure GetControlScreenXY(AControl: TControl; var LEFT, TOP: Integer)"),
                       [](TOxalScriptCall &call) {
                           QWidget *control = OxalScriptArgs::object<QWidget>(call, 0, "a control");
                           // LEFT and TOP are inputs as well as outputs: they give a point in the
                           // control's own coordinates. Both are read before either is
                           // overwritten.
                           const QPoint local(int(call.arg(1).toInteger()), int(call.arg(2).toInteger()));
                           // For a control whose top left corner is at 100, 50 on the screen, the
                           // point 5, 5 becomes 105, 55.
                           const QPoint screen = control->mapToGlobal(local);
                           call.argRef(1) = TApplValue(screen.x());
                           call.argRef(2) = TApplValue(screen.y());
                           return TApplValue();
                       });
    // The registry pointer is captured by value, because the lambda runs long after the reference
    // parameter is gone.
    script.addFunction(QStringLiteral("function Find_WindowForm(WindowType: Integer; WindowKey: Variant): TForm"),
                       [objects](TOxalScriptCall &call) {
                           TOxalFormF *form = Find_WindowForm(int(call.arg(0).toInteger()),
                                                              OxalScriptData::toVariant(call.arg(1)));
                           // The form goes through the registry, where the mapping made at the top
                           // of this function gives TOxalFormF the script class TForm.
                           return objects->wrap(form);
                       });
}

} // namespace applFunctions
} // namespace

void OxalAppl::declareFunctions(TOxalScript &script, const TObjectsPtr &objects)
{
    applFunctions::declareTexts(script);
    applFunctions::declareMessageBox(script);
    applFunctions::declareCombos(script);
    applFunctions::declareWindows(script, objects);
}
