/*
 * Words the question about a second duration, showing both times as hours and as minutes in bold
 * HTML.
 */
#include "Vell_DurationQuestion.h"

using namespace Qt::StringLiterals;

namespace {

QString durationHours(double minutes)
{
    return u"<b>"_s + QString::number(minutes / 60.0, 'f', 2) + u"</b> ώρες"_s;
}

// Rounds before choosing the word, so 1.4 minutes reads as one minute in the singular and 1.5 as
// two in the plural, while durationHours keeps the fraction: 100 minutes are 1.67 hours.
QString durationMinutes(double minutes)
{
    const int whole = qRound(minutes);
    return u"<b>"_s + QString::number(whole) + (whole == 1 ? u"</b> λεπτό"_s : u"</b> λεπτά"_s);
}

} // namespace

QString Vell_DurationChargedQuestion(double presentMinutes, double newMinutes)
{
    return u"Η εν λόγω κίνηση είναι ήδη «χρεωμένη» με απασχόληση %1 (%2)!<br>Θέλετε η (νέα) απασχόληση %3 (%4) να "
           "προστεθεί στήν ή νά αντικαταστήσει τήν προϋπάρχουσα;"_s.arg(durationHours(presentMinutes),
                                                                      durationMinutes(presentMinutes),
                                                                      durationHours(newMinutes),
                                                                      durationMinutes(newMinutes));
}
