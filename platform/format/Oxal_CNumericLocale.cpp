/*
 * Installs a copy of the thread's current locale with its numeric category set to C, and puts the
 * previous locale back on destruction.
 */
#include "Oxal_CNumericLocale.h"

TOxalCNumericLocale::TOxalCNumericLocale()
{
    locale_t current = duplocale(uselocale(nullptr));
    if (!current)
        return;
    // On success newlocale takes over the copy; only after a failure must it be freed here.
    m_numeric = newlocale(LC_NUMERIC_MASK, "C", current);
    if (!m_numeric) {
        freelocale(current);
        return;
    }
    m_previous = uselocale(m_numeric);
}

TOxalCNumericLocale::~TOxalCNumericLocale()
{
    if (!m_numeric)
        return;
    uselocale(m_previous);
    freelocale(m_numeric);
}
