#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class TTelsimOffice;

// The office's rows behind a call, read and written through tavrion-server
// with bound values only.

struct TTelsimPhone
{
    qint64 phoneRecord = 0;
    qint64 person = 0;
    QString name;
    qint64 caseId = 0; // the first case where the person is an opponent
};

// The phone record of `number` and its person, when exactly one record has it.
std::optional<TTelsimPhone> Telsim_FindPhone(TTelsimOffice &office, const QString &number);
// Whether `userId` is a user of the office whose name, full or short, is `name`.
bool Telsim_UserMatches(TTelsimOffice &office, qint64 userId, const QString &name);

// One finished call as its rows keep it.
struct TTelsimCallRecord
{
    qint64 phoneRecord = 0;
    qint64 person = 0;
    qint64 userId = 0;
    QString line;
    QString number;
    int inOut = 2;  // 2 outgoing, 1 incoming
    int callKind = 0;
    QDateTime started;
    double durationSecs = 0;
    double connectedSecs = 0;
    int result = 0;
    int history = 0;
    bool answered = false;
};

// Writes the call row and its new-call row. False with the reason.
bool Telsim_WriteCallRows(TTelsimOffice &office, const TTelsimCallRecord &call, QString *error);
