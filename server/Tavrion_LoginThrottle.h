#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

// The wait after the first refusal past the free ones, and the longest.
struct TTavrionLoginDelays
{
    int firstMs = 250;
    int maxMs = 4000;
};

// Slows down guessing across every connection: each refused login from one
// address, or for one user name, beyond a few makes the next attempt for that
// name or from that address wait longer (doubling, up to a few seconds),
// whichever connection it comes on, and one login of a name is checked at a
// time; so guessing gets slow however many connections it takes, while the
// office's other names and addresses log in at once. A key is forgotten some
// minutes after its last refusal; the user's own successful login clears his
// name. Any worker thread may ask.
class TTavrionLoginThrottle
{
public:
    explicit TTavrionLoginThrottle(TTavrionLoginDelays delays = {});

    // 0 when a login for `userName` from `address` may be checked now: it is
    // then the name's one login in check until finished(). Otherwise how
    // long to wait before asking again.
    int turn(const QString &address, const QString &userName);
    void finished(const QString &userName);
    // Counts a refusal: the next attempts wait.
    void refused(const QString &address, const QString &userName);
    void accepted(const QString &userName);

private:
    struct Refusals
    {
        int count = 0;
        qint64 lastMs = 0;
        qint64 notBeforeMs = 0;
    };
    void forgetOld(QHash<QString, Refusals> &table, qint64 nowMs);
    void count(QHash<QString, Refusals> &table, const QString &key, int free, qint64 nowMs);
    int delayFor(int refusals, int free) const;

    const TTavrionLoginDelays m_delays;
    QMutex m_mutex;
    QHash<QString, Refusals> m_byAddress;
    QHash<QString, Refusals> m_byUser;
    QSet<QString> m_inCheck;
};
