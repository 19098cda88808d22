/*
 * Builds a record set in two client queries, one for the header row and one for the member rows,
 * and sends both to the server together. The constructor draws the set's ID and opens both
 * queries; SetParams keeps the header values, which Fill_SetRecord copies into a row the caller
 * has opened in SetQ. Members go in through Add_DetailRecord, and a hook on each post completes
 * them. SetParams has to come before members that take the set's type, and Write2Disk comes last,
 * since it counts the members.
 */
#include "Oxal_KbmMemRecSet.h"

#include "Oxal_ClientKbm_DM.h"
#include "Oxal_KbmClientQuery.h"
#include "Oxal_ServerError.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>

#include <QDateTime>

namespace {

// The framework's empty date, written into last-update columns.
const QDateTime EmptyDate(QDate(1900, 10, 1), QTime(0, 0));

} // namespace

TOxal_KbmMemRecSet::TOxal_KbmMemRecSet(TOxal_ClientKbm_DM &ADataMod)
    : FDataMod(ADataMod)
    , m_setQ(new TOxalKbmClientQuery)
    , m_detSetQ(new TOxalKbmClientQuery)
{
    m_setQ->setObjectName(QStringLiteral("SetQ"));
    m_detSetQ->setObjectName(QStringLiteral("DetSetQ"));
    // The ID is drawn before any row exists, so members can point to the set while its header is
    // still unsaved.
    FSetID = FDataMod.Get_NewRec_ID(QStringLiteral("GEN_RST_ID"), 1);
    // The key condition is there to get the columns without stored rows; the builder's own rows
    // are added later.
    m_setQ->setSQL(QStringLiteral("select * from T_RECSETS where RST_ID=-1"));
    m_setQ->setTableName(QStringLiteral("T_RECSETS"));
    m_setQ->setKeyFields(QStringLiteral("RST_ID"));
    m_detSetQ->setSQL(QStringLiteral("select * from T_RECSET_DET where RSD_ID=-1"));
    m_detSetQ->setTableName(QStringLiteral("T_RECSET_DET"));
    m_detSetQ->setKeyFields(QStringLiteral("RSD_ID"));
    // The hook is on the query itself, so rows a script appends straight through DetSetQ are
    // completed too. It captures this, which holds because the builder owns the query and deletes
    // it in its destructor.
    m_detSetQ->beforePost = [this](TOxalDataSet &) { return beforeDetailPost(); };
    FDataMod.Assign_Queries({m_setQ, m_detSetQ});
    FDataMod.GetMulti({m_setQ, m_detSetQ});
}

TOxal_KbmMemRecSet::~TOxal_KbmMemRecSet()
{
    delete m_setQ;
    delete m_detSetQ;
}

void TOxal_KbmMemRecSet::SetParams(const QString &ADescr, int ARecType, int Attr, int AUserIns, int ACateg,
                                   int AOwner, int ADept)
{
    FDescr = ADescr;
    FRecType = ARecType;
    FAttr = Attr;
    FUserIns = AUserIns;
    FCateg = ACateg;
    FOwner = AOwner;
    FDept = ADept;
}

// Neither opens nor posts the row: the caller appends or edits before the call and posts after it.
void TOxal_KbmMemRecSet::Fill_SetRecord()
{
    TOxalKbmClientQuery &q = *m_setQ;
    const int user = FDataMod.LoggedInUserID();
    q.fieldByName(QStringLiteral("RST_ID")).setInteger(FSetID);
    q.fieldByName(QStringLiteral("RST_DESCR")).setString(FDescr);
    // Owner 0 means the logged-in user. RST_USER_INS has no such fallback and takes the value of
    // SetParams as it is.
    q.fieldByName(QStringLiteral("RST_USER")).setInteger(FOwner == 0 ? user : FOwner);
    q.fieldByName(QStringLiteral("RST_ATTR")).setInteger(FAttr);
    q.fieldByName(QStringLiteral("RST_RECTYPE")).setInteger(FRecType);
    q.fieldByName(QStringLiteral("RST_USER_INS")).setInteger(FUserIns);
    q.fieldByName(QStringLiteral("RST_USER_UPD")).setInteger(user);
    q.fieldByName(QStringLiteral("RST_DEPT")).setInteger(FDept);
    q.fieldByName(QStringLiteral("RST_CATEG")).setInteger(FCateg);
    q.fieldByName(QStringLiteral("RST_WHEN_LUPD")).setDateTime(EmptyDate);
    for (const char *name : {"RST_SQL", "RST_INFO", "RST_EXTFLT", "RST_CRITERIO"})
        q.fieldByName(QString::fromLatin1(name)).setString(QString());
}

void TOxal_KbmMemRecSet::Add_DetailRecord(int ARec, int ARecType, int AAttr)
{
    TOxalKbmClientQuery &q = *m_detSetQ;
    q.append();
    q.fieldByName(QStringLiteral("RSD_REC")).setInteger(ARec);
    // With type 0 the field stays null, which is what lets beforeDetailPost put in the set's type.
    // For a set of type 5, Add_DetailRecord(120) ends as record 120, type 5, attribute 1.
    if (ARecType != 0)
        q.fieldByName(QStringLiteral("RSD_RECTYPE")).setInteger(ARecType);
    q.fieldByName(QStringLiteral("RSD_ATTR")).setInteger(AAttr);
    q.post();
}

// Fills only what is still null, so values given by the caller win. The set's ID is the exception:
// it is written on every post, and a member cannot be stored under another set.
bool TOxal_KbmMemRecSet::beforeDetailPost()
{
    TOxalKbmClientQuery &q = *m_detSetQ;
    TOxalField &id = q.fieldByName(QStringLiteral("RSD_ID"));
    if (id.isNull())
        id.setInteger(Appl_Info->Appl_NextNeg_ID());
    q.fieldByName(QStringLiteral("RSD_RECSET")).setInteger(FSetID);
    if (TOxalField &type = q.fieldByName(QStringLiteral("RSD_RECTYPE")); type.isNull())
        type.setInteger(FRecType);
    if (TOxalField &attr = q.fieldByName(QStringLiteral("RSD_ATTR")); attr.isNull())
        attr.setInteger(1);
    return true;
}

int TOxal_KbmMemRecSet::GetRecs() const
{
    return m_detSetQ->recordCount();
}

// Counts the members whose RSD_ATTR is exactly 1. Attributes 1, 1 and 0 give two active members
// out of three.
int TOxal_KbmMemRecSet::activeRecs() const
{
    const int attr = m_detSetQ->fieldIndex(QStringLiteral("RSD_ATTR"));
    int active = 0;
    for (int row = 0; row < m_detSetQ->recordCount(); ++row)
        active += m_detSetQ->valueAt(row, attr).toInt() == 1 ? 1 : 0;
    return active;
}

bool TOxal_KbmMemRecSet::Write2Disk(QString &AMsg, bool)
{
    AMsg.clear();
    // The counts go with the header, so that the set's lists know its size.
    TOxalKbmClientQuery &q = *m_setQ;
    // Without a header row, or when it cannot be edited, the counts are skipped and the resolve
    // still runs.
    if (!q.isEmpty() && q.edit()) {
        q.fieldByName(QStringLiteral("RST_RECS")).setInteger(GetRecs());
        q.fieldByName(QStringLiteral("RST_RECS_ACT")).setInteger(activeRecs());
        q.post();
    }
    try {
        // Both queries go in one call, header first, so that they are stored as one unit. Only
        // EOxalServerError is turned into a message and false; other exceptions reach the caller.
        return FDataMod.OxalSmartResolve({m_setQ, m_detSetQ}, true);
    } catch (const EOxalServerError &error) {
        AMsg = error.message();
        return false;
    }
}
