#pragma once

#include <locale.h>

// For as long as it lives, the C library formats and reads numbers on this
// thread as the C locale does ("41095.5"), whatever the workstation's
// locale: for the libraries that write a file of a fixed number syntax with
// printf (an xlsx sheet's XML), which would otherwise take the Greek locale's
// decimal comma. The other categories stay as they are.
class TOxalCNumericLocale
{
public:
    TOxalCNumericLocale();
    ~TOxalCNumericLocale();
    TOxalCNumericLocale(const TOxalCNumericLocale &) = delete;
    TOxalCNumericLocale &operator=(const TOxalCNumericLocale &) = delete;

private:
    locale_t m_numeric = nullptr;
    locale_t m_previous = nullptr;
};
