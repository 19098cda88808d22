#pragma once

#include <QList>
#include <QString>

// What the exchange does with a dialled number.
struct TTelsimCallPlan
{
    enum class Outcome { Answer, Busy, NoAnswer };
    Outcome outcome = Outcome::NoAnswer;
    double afterSecs = 0;  // until answered or busy
    double talkSecs = 0;   // an answered call hangs up after this (0: when cancelled)
    int person = 0;        // 0: the person of the number's phone record
    QString name;
    int caseId = 0;
};

// The calls a run plays, read from an INI file (telsim/SCENARIOS.md): each
// section but [General] is a rule with a number pattern; the first rule whose
// pattern matches the dialled number decides. A number no rule takes rings
// unanswered until the time-out.
class TTelsimScenario
{
public:
    // False, with the reason, when the file cannot be read or a rule is wrong.
    bool load(const QString &fileName, QString *error);
    TTelsimCallPlan planFor(const QString &number) const;
    // Seconds an unanswered call rings: the scenario's, else the caller's.
    double timeOutSecs(int callerSecs) const;

private:
    struct Rule
    {
        QString pattern;
        TTelsimCallPlan plan;
    };
    QList<Rule> m_rules;
    double m_timeOutSecs = 0;
};

bool Telsim_NumberMatches(const QString &pattern, const QString &number);
