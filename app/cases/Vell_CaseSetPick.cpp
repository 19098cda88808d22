/*
 * Hands the caller's set to the installed record-set picker, fixed to cases.
 */
#include "Vell_CaseSetPick.h"

#include <Vell_Routes.h>

using namespace Qt::StringLiterals;

bool Vell_PickCaseSet(const QString &caption, TRecSet_InfoType &set)
{
    return Vell_Routes().Records.Vell_PickRecSet.Run(caption, u"(Υποθέσεις)"_s, u"34"_s, set);
}
