/*
 * Pins the C library's time zone to the machine's zone file.
 */
#include "Oxal_LocalTimeZone.h"

#include <QtGlobal>

#include <ctime>

void Oxal_ReadLocalTimeZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
