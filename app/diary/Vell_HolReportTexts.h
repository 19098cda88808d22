#pragma once

#include <QString>

// The report's "CALC_DESCR" of a holiday definition: how far a movable feast
// lies from Easter ("<b>48</b> μέρες πριν το Πάσχα"; empty for 0 and beyond
// 360 days), or the fixed day ("Κάθε <b>25 Μαρ</b> ", with the year when the
// definition holds for one year only). "Error" when the date cannot be formed.
QString Vell_HolDefCalcDescr(bool isMobile, int daysOffset, int day, int month, int year);
