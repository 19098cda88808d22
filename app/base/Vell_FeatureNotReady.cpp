/*
 * Builds the sentence in one function and shows it from the other; the feature's name is
 * HTML-escaped before it goes into the text.
 */
#include "Vell_FeatureNotReady.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>

#include <QString>

using namespace Qt::StringLiterals;

QString Vell_FeatureNotReadyText(const QString &feature)
{
    return u"Η λειτουργία «%1» δεν είναι ακόμη διαθέσιμη."_s.arg(OxalHTMLEscape(feature));
}

void Vell_FeatureNotReady(const QString &feature)
{
    OxalInfoMessage(Vell_FeatureNotReadyText(feature));
}
