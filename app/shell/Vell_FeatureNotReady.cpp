#include "Vell_FeatureNotReady.h"

#include "Oxal_HTMLEscape.h"
#include <Oxal_MessageHook.h>

#include <QString>

using namespace Qt::StringLiterals;

QString Vell_FeatureNotReadyText(const QString &feature)
{
    return u"Η λειτουργία «<b>%1</b>» δεν είναι ακόμη διαθέσιμη σε αυτή την έκδοση της εφαρμογής."_s.arg(
        OxalHTMLEscape(feature));
}

void Vell_FeatureNotReady(const QString &feature)
{
    OxalInfoMessage(Vell_FeatureNotReadyText(feature));
}
