/*
 * Counts messages in windows of at least 1000 ms, each opened by the first call after the last
 * expired.
 */
#include "Tavrion_PublicationRate.h"

bool TTavrionPublicationRate::admit()
{
    if (!m_secondStart.isValid() || m_secondStart.elapsed() >= 1000) {
        m_secondStart.start();
        m_admittedInSecond = 0;
        m_refusedInSecond = 0;
    }
    if (m_admittedInSecond < m_perSecond) {
        ++m_admittedInSecond;
        return true;
    }
    // Counting on past 1 makes firstRefusalOfItsSecond() true for one refusal per window.
    ++m_refusedInSecond;
    return false;
}
