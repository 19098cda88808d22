/*
 * Reads the rules of a scenario from an ini file and answers which plan a dialled number gets.
 * load turns every section except [General] into a rule and keeps their order; planFor then takes
 * the first rule whose pattern fits, so the order decides between overlapping patterns.
 */
#include "Telsim_Scenario.h"

#include <Oxal_BaseIniFile.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString GeneralSection = QStringLiteral("General");

// A missing or empty key is no error and leaves `out` at the value it had, so defaults survive.
// Text that is no number, or a negative one, fails.
bool readSeconds(const TOxalBaseIniFile &ini, const QString &section, const QString &key, double &out)
{
    const QString text = ini.ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return true;
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && out >= 0;
}

bool readOutcome(const QString &text, TTelsimCallPlan::Outcome &out)
{
    const QString wanted = text.trimmed().toLower();
    if (wanted == QLatin1String("answer"))
        out = TTelsimCallPlan::Outcome::Answer;
    else if (wanted == QLatin1String("busy"))
        out = TTelsimCallPlan::Outcome::Busy;
    else if (wanted == QLatin1String("noanswer"))
        out = TTelsimCallPlan::Outcome::NoAnswer;
    else
        return false;
    return true;
}

} // namespace

// The pattern must fit the whole number: "12?*" takes "123" and "12345" but not "12" or "0123".
// Other characters are escaped and stand for themselves, such as the plus in "+1*". Blanks around
// either text are ignored.
bool Telsim_NumberMatches(const QString &pattern, const QString &number)
{
    QString expression;
    for (const QChar c : pattern.trimmed()) {
        if (c == QLatin1Char('*'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(number.trimmed()).hasMatch();
}

bool TTelsimScenario::load(const QString &fileName, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QFileInfo(fileName).isReadable())
        return fail(QStringLiteral("the scenario %1 cannot be read").arg(fileName));
    const TOxalBaseIniFile ini(fileName);
    // Earlier rules go before anything is read, so a load that fails further on leaves just the
    // rules read up to then.
    m_rules.clear();
    if (!readSeconds(ini, GeneralSection, QStringLiteral("TimeOutSecs"), m_timeOutSecs))
        return fail(QStringLiteral("TimeOutSecs of [General] is no number of seconds"));
    for (const QString &section : ini.ReadSections()) {
        if (section.compare(GeneralSection, Qt::CaseInsensitive) == 0)
            continue;
        Rule rule;
        rule.pattern = ini.ReadString(section, QStringLiteral("Pattern"), QString()).trimmed();
        // Pattern and Outcome are required, since an empty outcome fits none of the three words;
        // the seconds may be left out. One bad rule fails the whole load.
        const bool ok = !rule.pattern.isEmpty()
                        && readOutcome(ini.ReadString(section, QStringLiteral("Outcome"), QString()), rule.plan.outcome)
                        && readSeconds(ini, section, QStringLiteral("AfterSecs"), rule.plan.afterSecs)
                        && readSeconds(ini, section, QStringLiteral("TalkSecs"), rule.plan.talkSecs);
        if (!ok)
            return fail(QStringLiteral("rule [%1] needs a Pattern, an Outcome and seconds as numbers").arg(section));
        rule.plan.person = ini.ReadInteger(section, QStringLiteral("Person"), 0);
        rule.plan.name = ini.ReadString(section, QStringLiteral("Name"), QString());
        rule.plan.caseId = ini.ReadInteger(section, QStringLiteral("Case"), 0);
        m_rules.append(rule);
    }
    return true;
}

TTelsimCallPlan TTelsimScenario::planFor(const QString &number) const
{
    // A rule for "*" hides every rule after it, so wide patterns belong at the end. A number that
    // fits no rule gets the default plan.
    for (const Rule &rule : m_rules)
        if (Telsim_NumberMatches(rule.pattern, number))
            return rule.plan;
    return {};
}

double TTelsimScenario::timeOutSecs(int callerSecs) const
{
    // The scenario's value wins when it is above zero: 20 against the caller's 30 gives 20, while
    // 0 gives 30.
    return m_timeOutSecs > 0 ? m_timeOutSecs : callerSecs;
}
