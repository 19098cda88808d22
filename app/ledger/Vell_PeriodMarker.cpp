#include "Vell_PeriodMarker.h"

#include <Oxal_LangLib.h>

using namespace Qt::StringLiterals;

namespace {

// Typed with Latin letters; the upper-casing makes all but C Greek.
const QString NoCheckMarker = u"(\u039D\u039FC\u0397\u0395C\u039A)"_s;

} // namespace

bool Vell_PeriodHasNoCheckMarker(const QString &Descr)
{
    return Uni_UpperCase(Descr).indexOf(NoCheckMarker) > 0;
}
