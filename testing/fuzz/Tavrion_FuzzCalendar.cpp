// The calendar reader: an appointment's or a task's ".ics" file in a folder
// of the item store, read back as the store lists it.

#include "Tavrion_FuzzItemFolder.h"

#include <Oxal_CalendarItems.h>

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TOxalItemFolder &folder = Tavrion_FuzzItemFolder(QStringLiteral("Ημερολόγιο"), TOxalItemKind::Appointment, 9);
    Oxal_ReadCalendarItem(Tavrion_FuzzBytes(data, size), folder);
    return 0;
}
