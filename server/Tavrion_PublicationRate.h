#pragma once

#include <QElapsedTimer>

// How many messages one connection may publish: at most `perSecond` in each
// second, counted from the first message of that second.
class TTavrionPublicationRate
{
public:
    explicit TTavrionPublicationRate(int perSecond) : m_perSecond(perSecond) {}

    // Whether one more message may go now; counts it when it may.
    bool admit();
    // Whether the last refusal was the first of its second, the one worth a
    // line in the log.
    bool firstRefusalOfItsSecond() const { return m_refusedInSecond == 1; }

private:
    const int m_perSecond;
    QElapsedTimer m_secondStart;
    int m_admittedInSecond = 0;
    int m_refusedInSecond = 0;
};
