/*
 * Asks the database whether a row is locked and, if so, shows the holder; the case check is the
 * same question put for the case table. It only reads and takes no lock, so a true answer tells
 * the state at the moment of the read and reserves nothing.
 */
#include "Vell_DiaryLocks.h"

#include <Oxal_ActionLocks.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MessageHook.h>
#include <Vell_DataMod.h>

#include <QStringList>

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

bool Vell_IsLockFree(int logicalTable, int rowId)
{
    TVell_DM *dm = Vell_DM();
    // Without a data module the answer is false with no message.
    if (!dm)
        return false;
    try {
        std::unique_ptr<TOxalKbmClientQuery> query(dm->NewQuery());
        query->setSQL(QStringList{u"select USR_NAME, LCK_TABLEID, LCK_ROWID, LCK_DESCR, LCK_STATION, LCK_USRID, "
                                  "LCK_WHENINFO, LCK_APPL"_s,
                                  u"from V_USERS_SHARED join T_LOCK_RECS on LCK_USRID=USR_ID"_s,
                                  u"where LCK_TABLEID=? and LCK_ROWID=?"_s});
        // The values follow the order of the two question marks, and the logical table is first
        // translated to its number in the database.
        query->setParams({dm->Get_InDb_TableID(logicalTable), rowId});
        query->OxalOpen();
        if (query->isEmpty())
            return true;
        query->first();
        Oxal_ShowLockHolder(query->fieldByName(u"LCK_TABLEID"_s).asInteger(),
                            query->fieldByName(u"LCK_USRID"_s).asInteger(),
                            query->fieldByName(u"LCK_STATION"_s).asString(),
                            query->fieldByName(u"LCK_WHENINFO"_s).asDateTime(), QString(),
                            query->fieldByName(u"LCK_APPL"_s).asString());
    } catch (const std::exception &failure) {
        OxalInfoMessage(QString::fromUtf8(failure.what()));
    }
    return false;
}

bool Vell_IsCaseLockFree(int caseId)
{
    return Vell_IsLockFree(TOxalActionLocks::CaseTable, caseId);
}
