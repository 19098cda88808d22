#pragma once

// While TZ is unset, the C library looks at /etc/localtime on the disk again
// for every conversion of a local time, to see whether the file changed: a
// stat for each timestamp a query reads, sends or shows, which costs more than
// the rest of reading the value. Naming that same file in TZ has it read once:
// the zone stays the machine's, and a change of it counts from the program's
// next start. A TZ already set is kept. Call first in main, before any other
// thread starts, since the environment is not guarded against threads.
void Oxal_ReadLocalTimeZoneOnce();
