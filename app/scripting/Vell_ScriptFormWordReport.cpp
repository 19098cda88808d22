/*
 * Lets a script fill an RTF template and open the resulting document. The four WRep_ procedures
 * share the one report object wrep, so what one call sets is still there for the next: variables
 * and file names first, then WRep_CreateAndOpen, which runs the report and opens its out file.
 * buildWordReport must have made wrep before a script calls them. The helpers in wordReport turn
 * script values into report values and short names into paths.
 */
#include "Vell_ScriptFormF.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>
#include <Vell_ProducedDocument.h>
#include <Vell_TemplateFunctions.h>

#include <QDateTime>
#include <QList>

#include <cmath>
#include <exception>
#include <span>

using namespace Qt::StringLiterals;

namespace {
namespace wordReport {

constexpr quint16 greekLanguage = 1032;
constexpr int defaultOpenMode = 10;

// The ordinals of TFieldType that the report's variables tell apart.
enum FieldType : int {
    ftSmallint = 2, ftInteger = 3, ftBoolean = 5, ftFloat = 6, ftBCD = 8,
    ftDate = 9, ftTime = 10, ftDateTime = 11, ftLargeint = 25
};

QDateTime dateTimeOf(double days)
{
    // Days count from 30 December 1899 with the time as the fraction: 1.5 is 129600000 ms, noon on
    // 31 December 1899. Rounding to the nearest millisecond absorbs the small error of a binary
    // fraction.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(days * 86400000.0)));
}

void setVariable(TEkReportVariable &variable, int fieldType, const TOxalScriptValue &value,
                 const TOxalScriptFormatSettings &settings)
{
    // The declared field type picks the setter, not the value's own type. Types without a case go
    // in as text, written with the script's format settings.
    switch (fieldType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        variable.SetAsInteger(value.toInteger());
        return;
    case ftBoolean:
        variable.SetAsBoolean(value.toBoolean());
        return;
    case ftFloat:
    case ftBCD:
        variable.SetAsFloat(value.toDouble());
        return;
    case ftDate:
    case ftTime:
    case ftDateTime:
        // Dates and times are not trimmed to their part: an ftTime of 0.25 arrives as 30 December
        // 1899, 06:00.
        variable.SetAsDateTime(dateTimeOf(value.toDouble()));
        return;
    default:
        variable.SetAsString(value.toString(settings));
    }
}

QString withSlash(QString folder)
{
    folder.replace(u'\\', u'/');
    // An empty folder stays empty, since a lone slash would turn a relative name into a path from
    // the root.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString templateName(const QString &name, qint64 basePath)
{
    if (!Appl_Info || (basePath != 1 && basePath != 2))
        return name;
    // With the template path "D:\Templ" and the name "a.rtf", base path 1 gives
    // "D:/Templ/ApplDefined/a.rtf"; base path 2 with subfolder "u1" gives
    // "D:/Templ/UserDefined/u1/a.rtf".
    const QString root = withSlash(Appl_Info->FilesInfo->RtfTempl_Path);
    if (basePath == 1)
        return root + u"ApplDefined/"_s + name;
    return root + u"UserDefined/"_s + withSlash(Appl_Info->FilesInfo->Templ_UserSubFolder) + name;
}

QString outName(const QString &name, qint64 basePath)
{
    // Only 1 puts the file in the temporary folder; 2 has no meaning of its own here, unlike in
    // templateName.
    if (!Appl_Info || basePath != 1)
        return name;
    return withSlash(Appl_Info->FilesInfo->Temp_Path) + name;
}

QList<TOxalDataSet *> dataSetsOf(TOxalScriptCall &call)
{
    QList<TOxalDataSet *> dataSets;
    // A missing or non-array argument gives an empty list, and the report then runs without data
    // sets.
    const TOxalScriptArray *items = call.count() > 0 ? call.arg(0).arrayData() : nullptr;
    if (!items)
        return dataSets;
    for (TOxalScriptValue item : items->items) {
        // argumentObject reads from a call, so each element is wrapped as the only argument of a
        // small call. Its span points at the loop's own item and must not outlive this pass.
        TOxalScriptCall one {call.name, nullptr, nullptr, std::span<TOxalScriptValue>(&item, 1), call.script};
        auto *dataSet = qobject_cast<TOxalDataSet *>(OxalScriptObjects::argumentObject(one, 0));
        if (!dataSet)
            throw TOxalScriptRuntimeError(u"WRep_CreateAndOpen: δεν είναι σύνολο δεδομένων"_s, u"EInvalidCast"_s);
        dataSets.append(dataSet);
    }
    return dataSets;
}

} // namespace wordReport
} // namespace

void TScriptFormF::buildWordReport()
{
    // A new report drops the earlier one with its settings. The out file named here stands until a
    // script sets another.
    wrep = std::make_unique<TEkRTF>();
    wrep->SetOutFile(u"outfile.doc"_s);
    wrep->SetTrueValue(u"ΝΑΙ"_s);
    wrep->SetFalseValue(u"ΟΧΙ"_s);
    wrep->SetLang(wordReport::greekLanguage);
    wrep->SetOptions(wrep->Options() | eoGraphicsBinary);
    Vell_AttachTemplateFunctions(*wrep);
}

void TScriptFormF::declareWordReportNames()
{
    m_script->addFunction(u"procedure WRep_SetVarByName(Aname: string; FldType: TFieldType; AVal: variant)"_s,
                          [this](TOxalScriptCall &call) {
                              TEkReportVariable &variable = wrep->OxalVarByName(call.arg(0).toString());
                              wordReport::setVariable(variable, int(call.arg(1).toInteger()), call.arg(2),
                                                      call.script->formatSettings());
                              return TOxalScriptValue();
                          });
    m_script->addFunction(u"procedure WRep_SetTemplateFName(TemplateFName: string; BasePath: integer = 0)"_s,
                          [this](TOxalScriptCall &call) {
                              // The default repeats the one in the declared signature, so the two
                              // must be changed together.
                              const qint64 basePath = call.count() > 1 ? call.arg(1).toInteger() : 0;
                              wrep->SetInFile(wordReport::templateName(call.arg(0).toString(), basePath));
                              return TOxalScriptValue();
                          });
    m_script->addFunction(u"procedure WRep_SetOutFname(OutFName: string; BasePath: integer = 1)"_s,
                          [this](TOxalScriptCall &call) {
                              // Left out, the base path is 1 here, the temporary folder, while for
                              // templates it is 0, the name as given.
                              const qint64 basePath = call.count() > 1 ? call.arg(1).toInteger() : 1;
                              wrep->SetOutFile(wordReport::outName(call.arg(0).toString(), basePath));
                              return TOxalScriptValue();
                          });
    m_script->addFunction(u"procedure WRep_CreateAndOpen(DataSets: array of TDataSet; OpenMode: integer = 10)"_s,
                          [this](TOxalScriptCall &call) {
                              // Stays outside the try, so that a wrong element reaches the script
                              // with its own message instead of LastErrMsg.
                              const QList<TOxalDataSet *> dataSets = wordReport::dataSetsOf(call);
                              try {
                                  wrep->Execute(dataSets);
                              } catch (const std::exception &) {
                                  // The script sees the report's own message as a run-time error,
                                  // and the document is not opened.
                                  throw TOxalScriptRuntimeError(wrep->LastErrMsg());
                              }
                              // The desktop opens the document; the open mode is Windows' show command.
                              Vell_OpenProducedDocument(wrep->OutFile());
                              return TOxalScriptValue();
                          });
}
