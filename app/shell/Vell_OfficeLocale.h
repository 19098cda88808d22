#pragma once

// Makes the program's own formats Greek (day and month names, the decimal
// comma, the thousands point) whatever locale the workstation runs under, so
// that every workstation of the office shows dates and amounts alike.
void Vell_UseOfficeLocale();
