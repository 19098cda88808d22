#pragma once

#include <QDate>

// The day this program was compiled. Read once: parsing a date by its format
// costs more than the replies that carry it.
QDate Oxal_BuildDate();
