#pragma once

#include "Oxal_ReportLayout.h"

#include <Oxal_Script.h>

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

struct TOxalReportTemplate;

// One run of a report: the template's script compiled with the host's
// functions and variables and with the template's named objects and bands
// as globals, its main block run before the report is laid out; then the
// answers the layout asks for. A memo's text a script sets changes the
// template the run lays out.
//
// Script objects: TfrxComponent (Name), TfrxView (Visible), TfrxMemoView
// (Text, its "[…]" expressions compiled anew) and TfrxBand; a band's
// procedure is called with the band as Sender.
class TOxalReportScriptRun : public TOxalReportRunHost
{
public:
    using GetValue = std::function<void(const QString &name, QVariant &value)>;

    TOxalReportScriptRun(TOxalReportTemplate &report, GetValue values);

    // Compiles and runs the main block, the variables set to `variables`
    // (keys upper-cased); throws TOxalReportError with the script's message,
    // line and column.
    void start(const QMap<QString, QVariant> &variables);
    void setVariable(const QString &name, const QVariant &value);

    // The script's variables and functions without arguments first, then
    // the window's answer.
    QVariant value(const QString &name) override;
    // The script's functions first, then the host's.
    QVariant call(const QString &name, const QList<QVariant> &args) override;
    void beforePrint(const TOxalReportBand &band) override;

private:
    void declareObjects();
    [[noreturn]] void failScript(const QString &what) const;

    TOxalReportTemplate &m_report;
    GetValue m_values;
    QMap<QString, QVariant> m_variables;
    TOxalScript m_script;
    const TOxalScriptClass *m_bandClass = nullptr;
    bool m_started = false;
};
