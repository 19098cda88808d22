/*
 * Runs a template's script and answers the names and function calls of its expressions, converting
 * values between QVariant and the script's type. start() declares the host's functions, the
 * variables and the template's objects, then compiles and executes the source; after that value(),
 * call() and beforePrint() can reach the script. Without a script, names are answered from the
 * given variables or the GetValue callback, and functions from the host's table. The script works
 * on pointers into the template, so what it sets changes the template itself. Script errors leave
 * as TOxalReportError.
 */
#include "Oxal_ReportScriptRun.h"

#include "Oxal_ReportError.h"
#include "Oxal_ReportScriptHost.h"
#include "Oxal_ReportTemplate.h"

#include <Oxal_ScriptDate.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

TOxalScriptValue toScript(const QVariant &value)
{
    // A typed null counts as no value too: a null integer does not turn into 0.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDate:
        // A plain date becomes midnight of its day, and so comes back from fromScript() as a
        // QDateTime.
        return TOxalScriptValue::dateTime(OxalScriptDate::fromQDateTime(QDateTime(value.toDate(), QTime(0, 0))));
    case QMetaType::QDateTime:
        return TOxalScriptValue::dateTime(OxalScriptDate::fromQDateTime(value.toDateTime()));
    default:
        return value.toString();
    }
}

QVariant fromScript(const TOxalScriptValue &value)
{
    switch (value.kind()) {
    case TOxalScriptValue::Kind::Integer:
        return value.integer();
    case TOxalScriptValue::Kind::Double:
        return value.real();
    case TOxalScriptValue::Kind::Boolean:
        return value.flag();
    case TOxalScriptValue::Kind::String:
        return value.text();
    case TOxalScriptValue::Kind::DateTime: {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
        OxalScriptDate::decodeDate(value.real(), year, month, day);
        OxalScriptDate::decodeTime(value.real(), hour, minute, second, msec);
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
    }
    // Objects and unassigned values have no QVariant form and come back invalid.
    default:
        return {};
    }
}

QList<TOxalScriptValue> toScript(const QList<QVariant> &values)
{
    QList<TOxalScriptValue> converted;
    converted.reserve(values.size());
    for (const QVariant &value : values)
        converted << toScript(value);
    return converted;
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return identifier.match(name).hasMatch();
}

// The cast is unchecked: it holds for views and memos, whose `self` is a TOxalReportObject, but
// not for bands.
TOxalReportObject &objectOf(const TOxalScriptCall &call)
{
    return *static_cast<TOxalReportObject *>(call.self);
}

QVariant callHost(const TOxalReportHostFunction &function, const QString &name, const QList<QVariant> &args)
{
    // No script compiler has checked an expression's call, so the count is compared here, before
    // the handler runs.
    if (args.size() != function.parameterCount)
        throw TOxalReportError(u"Η %1 θέλει %2 ορίσματα"_s.arg(name).arg(function.parameterCount));
    std::vector<TOxalScriptValue> values;
    for (const QVariant &arg : args)
        values.push_back(toScript(arg));
    TOxalScriptCall call;
    // The handler sees the registered upper-case name, while error messages keep the spelling of
    // the expression.
    call.name = function.upperName;
    call.args = values;
    try {
        return fromScript(function.handler(call));
    } catch (const TOxalScriptRuntimeError &error) {
        // Either kind of failure becomes a report error headed by the function's name, so callers
        // have one type to catch.
        throw TOxalReportError(u"%1: %2"_s.arg(name, error.message()));
    } catch (const std::exception &error) { // the handler's own failure
        throw TOxalReportError(u"%1: %2"_s.arg(name, QString::fromUtf8(error.what())));
    }
}

} // namespace

TOxalReportScriptRun::TOxalReportScriptRun(TOxalReportTemplate &report, GetValue values)
    : m_report(report)
    , m_values(std::move(values))
{
}

void TOxalReportScriptRun::start(const QMap<QString, QVariant> &variables)
{
    // Kept even when there is no script, since value() then answers from this map.
    m_variables = variables;
    if (m_report.script.trimmed().isEmpty())
        return;
    TOxalReportScriptHost::instance().declare(m_script);
    // The map is searched by upper-cased name, so its keys must be upper case. A variable not
    // given is still declared, with an empty value, and the script can name it.
    for (const TOxalReportScriptVariable &variable : TOxalReportScriptHost::variables())
        m_script.addVariable(variable.name, variable.typeName, toScript(variables.value(variable.name.toUpper())));
    declareObjects();
    m_script.setSource(m_report.script);
    // Everything the source may name has to be declared before compile().
    if (!m_script.compile() || !m_script.execute())
        failScript(m_script.error().text());
    // Set last: a start that throws leaves it false, and later calls do not enter a half-prepared
    // script.
    m_started = true;
}

void TOxalReportScriptRun::setVariable(const QString &name, const QVariant &value)
{
    // The script has held its own value since start(), so a change must go to both places.
    m_variables.insert(name.toUpper(), value);
    if (m_started)
        m_script.setVariable(name, toScript(value));
}

void TOxalReportScriptRun::declareObjects()
{
    TOxalScriptClass &component = m_script.addClass(u"TfrxComponent"_s);
    TOxalScriptClass &view = m_script.addClass(u"TfrxView"_s, u"TfrxComponent"_s);
    TOxalScriptClass &memo = m_script.addClass(u"TfrxMemoView"_s, u"TfrxView"_s);
    m_bandClass = &m_script.addClass(u"TfrxBand"_s, u"TfrxComponent"_s);
    const TOxalScriptClass *bandClass = m_bandClass;
    component.addProperty(u"property Name: string"_s, [bandClass](TOxalScriptCall &call) {
        // Name is declared on the common base, so `self` may be a band or an object. These are
        // unrelated structs, and the class has to decide the cast.
        if (call.cls && call.cls->inheritsFrom(bandClass))
            return TOxalScriptValue(static_cast<TOxalReportBand *>(call.self)->name);
        return TOxalScriptValue(objectOf(call).name);
    });
    view.addProperty(
        u"property Visible: Boolean"_s, [](TOxalScriptCall &call) { return TOxalScriptValue(objectOf(call).visible); },
        [](TOxalScriptCall &call) {
            // The value being assigned is the last argument. It is written to the template's
            // object, and nothing here restores the earlier one.
            objectOf(call).visible = call.arg(call.count() - 1).toBoolean();
            return TOxalScriptValue();
        });
    memo.addProperty(
        u"property Text: string"_s,
        [](TOxalScriptCall &call) { return TOxalScriptValue(objectOf(call).text.source()); },
        [](TOxalScriptCall &call) {
            try {
                // Building the text can throw a report error, which is turned into the script's
                // own error type so that it is raised as a failure of the running script.
                objectOf(call).text = TOxalReportText(call.arg(call.count() - 1).toString());
            } catch (const TOxalReportError &error) {
                throw TOxalScriptRuntimeError(error.message());
            }
            return TOxalScriptValue();
        });

    // Non-const walks, so that the template's lists are its own before the
    // script holds pointers into them.
    QSet<QString> names;
    // The host's variables take their names first, so a template object of the same name cannot
    // declare them again.
    for (const TOxalReportScriptVariable &variable : TOxalReportScriptHost::variables())
        names << variable.name.toUpper();
    const auto declare = [&](const QString &name, void *self, const TOxalScriptClass &cls) {
        // Names are compared without regard to case and the first one wins: after "Memo1", a later
        // "MEMO1" is passed over and the script cannot reach it. A band comes before its own
        // objects. Names with letters beyond ASCII are left out as well.
        if (!isIdentifier(name) || names.contains(name.toUpper()))
            return;
        names << name.toUpper();
        m_script.addVariable(name, cls.name(), TOxalScriptValue::object(self, &cls));
    };
    for (TOxalReportPage &page : m_report.pages) {
        for (TOxalReportBand &band : page.bands) {
            declare(band.name, &band, *m_bandClass);
            // An object that is no memo has Name and Visible in the script, but no Text.
            for (TOxalReportObject &object : band.objects)
                declare(object.name, &object, object.kind == TOxalReportObjectKind::Memo ? memo : view);
        }
    }
}

void TOxalReportScriptRun::failScript(const QString &what) const
{
    throw TOxalReportError(u"Σφάλμα στο σενάριο της εκτύπωσης: %1"_s.arg(what));
}

// The script's routine comes first, then its variable, then the callback; without a script, the
// given variables stand in for the first two. A name nobody answers gives an invalid QVariant.
QVariant TOxalReportScriptRun::value(const QString &name)
{
    if (m_started && m_script.hasRoutine(name))
        return call(name, {});
    if (m_started) {
        const TOxalScriptValue known = m_script.variable(name);
        // An unassigned variable or a template object is no printable value, so the name goes on
        // to the callback: a data field may share its name with a memo.
        if (!known.isUnassigned() && !known.isObject())
            return fromScript(known);
    } else if (const auto found = m_variables.constFind(name.toUpper()); found != m_variables.constEnd()) {
        return *found;
    }
    QVariant answer;
    if (m_values)
        m_values(name, answer);
    return answer;
}

QVariant TOxalReportScriptRun::call(const QString &name, const QList<QVariant> &args)
{
    // A routine of the script hides a host function of the same name.
    if (m_started && m_script.hasRoutine(name)) {
        const TOxalScriptValue result = m_script.call(name, toScript(args));
        // A failed call leaves its error in the script instead of a usable result, so this is
        // checked before converting.
        if (!m_script.error().isEmpty())
            failScript(m_script.error().text());
        return fromScript(result);
    }
    if (const TOxalReportHostFunction *function = TOxalReportScriptHost::instance().findFunction(name))
        return callHost(*function, name, args);
    throw TOxalReportError(u"Άγνωστη συνάρτηση «%1»"_s.arg(name));
}

void TOxalReportScriptRun::beforePrint(const TOxalReportBand &band)
{
    if (band.beforePrint.isEmpty())
        return;
    // A band that names a procedure needs it: a template with no script at all fails here too,
    // rather than printing without the step.
    if (!m_started || !m_script.hasRoutine(band.beforePrint))
        throw TOxalReportError(
            u"Η διαδικασία «%1» της ζώνης «%2» δεν υπάρχει στο σενάριο"_s.arg(band.beforePrint, band.name));
    // The script may alter the band, so const is cast away. That is sound for a band of m_report,
    // which is held non-const; pass no band from elsewhere. m_bandClass is set by now, as start()
    // has run.
    auto *self = const_cast<TOxalReportBand *>(&band);
    m_script.call(band.beforePrint, {TOxalScriptValue::object(self, m_bandClass)});
    if (!m_script.error().isEmpty())
        failScript(m_script.error().text());
}
