/*
 * Has the server make a set from a query and folds the outcome into one number: a usable ID, 0 or
 * -1.
 */
#include "Vell_RelatedRecSet.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

using namespace Qt::StringLiterals;

int Vell_MakeRelatedRecSet(int setKind, const QString &sql)
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        return -1;
    int setId = -1;
    int recs = 0;
    try {
        dm->RecSet_make(setKind, 0, u"-"_s, sql, setId, recs);
    } catch (const EOxalServerError &) {
        return -1;
    }
    // Failure is tested before emptiness, since recs is still 0 when no set was made and would
    // wrongly bring up the message that nothing was found.
    if (setId < 0)
        return -1;
    if (recs == 0) {
        OxalMessageDlg(u"Δεν βρέθηκε καμμία Εγγραφή!"_s, mtaInformation, {u"&ΟΚ"_s}, 1);
        return 0;
    }
    return setId;
}
