/*
 * Builds the one-line text and the multi-line hint of a set from its info record, both giving the
 * active count before the total, as in "[12] [# 3/5] Name ".
 */
#include "Vell_RecSetTexts.h"

#include <Oxal_DateTime.h>
#include <Oxal_RecSetInfo.h>

using namespace Qt::StringLiterals;

QString Vell_RecSetEditText(const TRecSet_InfoType &set)
{
    return u"[%1] [# %2/%3] %4 "_s.arg(set.SetID).arg(set.Recs_Act).arg(set.Recs).arg(set.Descr);
}

QString Vell_RecSetEditHint(const TRecSet_InfoType &set)
{
    return u"ID: %1 Κάτοχος: %2 Δημ: %3\rΕγγραφές: %4/%5\r%6"_s.arg(set.SetID)
        .arg(set.OwnerName, Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, set.When_Ins))
        .arg(set.Recs_Act)
        .arg(set.Recs)
        .arg(set.Descr);
}
