/*
 * Lets a script collect report variables and data sets in a job and pass it to a workbook filler
 * installed from elsewhere. The script's calls arrive in the lambdas of declareMembers, which
 * convert the arguments and forward them to the report object. SetValue and AddTable only store;
 * nothing reaches the filler before Run. One filler serves the whole process, so replacing it
 * affects every report that runs afterwards.
 */
#include "Oxal_RTXlsRep.h"

#include "Oxal_ApplParts.h"
#include "Oxal_ScriptArgs.h"

#include <Oxal_DataSet.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>
#include <Vell_TreeCodes.h>

#include <exception>

namespace {
namespace xlsReport {

using TXlsValue = TOxalScriptValue;

TOxalXlsTemplateFiller &installedFiller()
{
    // Built on first use, so it is ready even when another file's static initialiser installs a
    // filler.
    static TOxalXlsTemplateFiller filler;
    return filler;
}

// Numbers of every kind (flags as 1 and 0) as numbers, texts as texts; what
// else a script passes has no place in a workbook cell.
QVariant reportValue(const TOxalScriptValue &value)
{
    using Kind = TOxalScriptValue::Kind;
    // True becomes 1.0, and a date arrives as a plain double that the filler cannot tell from any
    // other number.
    switch (value.kind()) {
    case Kind::Integer:
    case Kind::Double:
    case Kind::DateTime:
    case Kind::Boolean:
        return value.toDouble();
    case Kind::String:
        return value.text();
    default:
        return QVariant();
    }
}

TOxalRT_XlsRep *report(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<TOxalRT_XlsRep>(call);
}

void declareMembers(TOxalScriptClass &cls, const OxalAppl::TObjectsPtr &objects)
{
    cls.addMethod(QStringLiteral("constructor Create"),
                  [objects](TOxalScriptCall &) { return objects->adopt(new TOxalRT_XlsRep, true); })
        .addMethod(QStringLiteral("procedure Free"),
                   [objects](TOxalScriptCall &call) {
                       report(call);
                       objects->free(OxalScriptObjects::guardOf(call), OxalScriptObjects::memberName(call));
                       return TXlsValue();
                   })
        .addMethod(QStringLiteral("procedure SetValue(AVar: string; AVal: Variant)"),
                   [](TOxalScriptCall &call) {
                       const QVariant value = reportValue(call.arg(1));
                       // A value without a cell form is dropped without an error, and a value
                       // stored earlier under that name stays.
                       if (value.isValid())
                           report(call)->SetValue(call.arg(0).toString(), value);
                       return TXlsValue();
                   })
        .addMethod(QStringLiteral("procedure AddTable(NameInTemp: string; ADataSet: TDataSet)"),
                   [](TOxalScriptCall &call) {
                       TOxalRT_XlsRep *target = report(call);
                       target->AddTable(call.arg(0).toString(),
                                        OxalScriptArgs::object<TOxalDataSet>(call, 1, "a data set"));
                       return TXlsValue();
                   })
        .addMethod(QStringLiteral("procedure Run(TemplateFn, ExpXLSFn: string)"), [](TOxalScriptCall &call) {
            TOxalRT_XlsRep *target = report(call);
            try {
                target->Run(call.arg(0).toString(), call.arg(1).toString());
            } catch (const TOxalScriptRuntimeError &) {
                // Rethrown as it is, because rebuilding the error from its message alone would
                // lose its exception class, such as EInvalidCast.
                throw;
            } catch (const std::exception &failure) {
                throw TOxalScriptRuntimeError(QString::fromUtf8(failure.what()));
            }
            return TXlsValue();
        });
}

} // namespace xlsReport
} // namespace

TOxalXlsTemplateFiller Oxal_SetXlsTemplateFiller(TOxalXlsTemplateFiller filler)
{
    // The old filler is handed back so that a caller can reinstall it later. A moved-from
    // std::function has no specified content, so the assignment below must follow.
    TOxalXlsTemplateFiller previous = std::move(xlsReport::installedFiller());
    xlsReport::installedFiller() = std::move(filler);
    return previous;
}

void TOxalRT_XlsRep::SetValue(const QString &name, const QVariant &value)
{
    // Names are compared case-sensitively: setting A=1, B=2, A=3 leaves A=3, B=2, while a
    // lowercase a would be a third entry.
    for (auto &[known, stored] : m_job.values) {
        if (known == name) {
            stored = value;
            return;
        }
    }
    m_job.values.append({name, value});
}

void TOxalRT_XlsRep::AddTable(const QString &nameInTemplate, TOxalDataSet *dataSet)
{
    // The job does not own the data set. If it is deleted before Run, the filler finds a null
    // pointer here. A repeated name adds a second entry.
    m_job.tables.append({nameInTemplate, QPointer<TOxalDataSet>(dataSet)});
}

void TOxalRT_XlsRep::Run(const QString &templateFileName, const QString &workbookFileName) const
{
    const TOxalXlsTemplateFiller &filler = xlsReport::installedFiller();
    if (!filler) {
        Vell_NotImplemented();
        return;
    }
    // The file names go into a copy, so the stored job stays unchanged and the same report can run
    // again with other files.
    TOxalXlsReportJob job = m_job;
    job.templateFileName = templateFileName;
    job.workbookFileName = workbookFileName;
    filler(job);
}

void OxalAppl::declareXlsReport(TOxalScript &script, const TObjectsPtr &objects)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalRT_XlsRep"), QStringLiteral("TObject"));
    objects->mapClass(&TOxalRT_XlsRep::staticMetaObject, QStringLiteral("TOxalRT_XlsRep"));
    xlsReport::declareMembers(cls, objects);
}
