#pragma once

#include <QString>

// The question asked when a work timer's time goes into an action that is
// already charged with a duration: the present and the new time, each in
// hours with two decimals and in whole minutes; the caller's buttons add the
// new time to the present one or replace it.
QString Vell_DurationChargedQuestion(double presentMinutes, double newMinutes);
