#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

// Slows down guessing: each refused login from one address, or for one user
// name, beyond a few makes the next refusal wait longer (doubling, up to a
// few seconds), so that guessing gets slow while the office can still log in.
// A key is forgotten some minutes after its last refusal; the user's own
// successful login clears his name. Any worker thread may ask.
class TTavrionLoginThrottle
{
public:
    // Counts the refusal and answers how long to hold its answer back.
    int refusalDelayMs(const QString &address, const QString &userName);
    void accepted(const QString &userName);

private:
    struct Refusals
    {
        int count = 0;
        qint64 lastMs = 0;
    };
    int count(QHash<QString, Refusals> &table, const QString &key, qint64 nowMs);

    QMutex m_mutex;
    QHash<QString, Refusals> m_byAddress;
    QHash<QString, Refusals> m_byUser;
};
