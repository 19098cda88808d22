// The script of a parameter row and the four functions it may call: the
// values of the rows, the case's internal memo and a name's genitive.

#include "Vell_OneAutoDocRules.h"

#include "Vell_CIMemoScript.h"

#include <Oxal_CoreLib1.h>
#include <Oxal_DateTime.h>
#include <Oxal_DbIni.h>
#include <Oxal_Declension.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SafeConvert.h>
#include <Oxal_StdClasses.h>
#include <Oxal_Types.h>

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

enum class TRowValueKind { Number, Date, Integer, Text };

// The comparison is exact, so an unknown, empty or lower-case kind is treated as text; typedValue
// and storeValue both branch on this result.
TRowValueKind rowValueKind(const QString &kind)
{
    if (kind == u"FLOAT"_s || kind == u"EXFLOAT"_s)
        return TRowValueKind::Number;
    if (kind == u"DATE"_s)
        return TRowValueKind::Date;
    if (kind == u"INT"_s)
        return TRowValueKind::Integer;
    return TRowValueKind::Text;
}

void showMissingVariable(const QString &name)
{
    OxalMessageDlgNoEsc(u"Δεν βρέθηκε η μεταβλητή "_s + name + u"!"_s, mkStop, {Oxal_MsgOKCaption()});
}

TDateTime scriptDate(const TOxalScriptValue &value)
{
    // Scripts hand over dates either as text, which is parsed, or as a number, which is taken as
    // it is.
    return value.isString() ? Oxal_Safe_StrToDate(value.toString()) : value.toDouble();
}

} // namespace

void TOneAutoDocRules::Call_FS_RowCode(int row)
{
    // One interpreter serves the scripts of the rows, so its earlier contents are cleared and the
    // four functions declared again before each run.
    RowPas.clear();
    RowPas.addModule(TOxalStdClasses_Module());
    declareRowFunctions();
    // A definition holds one row per line, so a script's own line breaks are kept as a marker;
    // they become real ones in a copy, and Table_A stays as it was.
    RowPas.setSource(QString(Table_A[row][ColScript]).replace(Vell_AutoDocLineBreakMarker, u"\r\n"_s));
    // A script that does not compile is not run. One that fails while running keeps the effect of
    // the Set_Value calls it has already made.
    if (!RowPas.compile() || !RowPas.execute())
        OxalMessageDlg(u"Σφάλμα στο Script:<br>"_s + RowPas.error().text(), mkStop, {Oxal_MsgOKCaption()}, 1);
}

void TOneAutoDocRules::declareRowFunctions()
{
    const TOxalScriptHandler dispatch = [this](TOxalScriptCall &call) { return scriptCall(call); };
    RowPas.addFunction(u"function Get_Value(AString:String):variant"_s, dispatch);
    RowPas.addFunction(u"procedure Set_Value(AString:String; v:variant)"_s, dispatch);
    RowPas.addFunction(Vell_CIMemoScriptDeclaration, dispatch);
    RowPas.addFunction(u"function Get_FName_Gen(FName:String; ASex:integer):string"_s, dispatch);
}

TOxalScriptValue TOneAutoDocRules::scriptCall(TOxalScriptCall &call)
{
    // Names are compared in upper case. These two calls take no row key and must be handled first,
    // since further down the first argument is looked up as a row.
    if (call.name == u"GET_FNAME_GEN"_s)
        return Get_FName_Genikh(call.arg(0).toString(), int(call.arg(1).toInteger()));
    if (call.name == u"FROM_CIMEMO"_s)
        return Vell_ScriptFromCIMemo(m_caseMemo, call);
    const QString name = call.arg(0).toString();
    const int row = RowOfKey(name.toUpper());
    if (row < 0) {
        showMissingVariable(name);
        // The script can go on after the box: Get_Value yields the text "0", Set_Value yields
        // nothing, and no row changes.
        return call.name == u"GET_VALUE"_s ? TOxalScriptValue(u"0"_s) : TOxalScriptValue();
    }
    if (call.name == u"GET_VALUE"_s)
        return typedValue(row);
    storeValue(row, call.arg(1));
    return {};
}

// A row's value as the script reads it: numbers and dates typed, an empty
// number 0.
TOxalScriptValue TOneAutoDocRules::typedValue(int row) const
{
    const QString &text = Table_A[row][ColValue];
    switch (rowValueKind(Table_A[row][ColKind])) {
    case TRowValueKind::Number:
        return text.isEmpty() ? 0.0 : OxalDecStrToFloat(text);
    case TRowValueKind::Date:
        return TOxalScriptValue::dateTime(Oxal_Safe_StrToDate(text));
    case TRowValueKind::Integer:
        return text.isEmpty() ? qint64(0) : qint64(Oxal_Safe_StrToInt(text));
    case TRowValueKind::Text:
        break;
    }
    return text;
}

// Numbers in the neutral decimal form and dates as "YYYY.MM.DD", the cell
// shown as a number or a date.
void TOneAutoDocRules::storeValue(int row, const TOxalScriptValue &given)
{
    QVariant cell;
    int format = 0;
    switch (rowValueKind(Table_A[row][ColKind])) {
    case TRowValueKind::Number:
        cell = given.toDouble();
        value(row) = FloatToOxalDecStr(cell.toDouble());
        format = NumberCellFormat;
        break;
    case TRowValueKind::Date: {
        // Drops the time of day so that the text and the cell hold the same whole day: 45000.75
        // becomes 45000.
        const TDateTime date = std::floor(scriptDate(given));
        value(row) = Oxal_DateToStr(date);
        cell = Oxal_ToQDate(date);
        format = DateCellFormat;
        break;
    }
    case TRowValueKind::Integer:
        value(row) = QString::number(given.toInteger());
        cell = value(row);
        break;
    case TRowValueKind::Text:
        value(row) = given.toString();
        cell = value(row);
        break;
    }
    // Called after the row is written, because the window's handler reads the new text from
    // Table_A rather than from cell.
    if (OnValueCell)
        OnValueCell(row, cell, format);
}
