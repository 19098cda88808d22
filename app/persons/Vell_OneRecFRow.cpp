#include "Vell_OneRecF.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The table RQ's row is written to: the origin of its key field when the
// store writes by origin, else the query's own table; empty when neither is
// known.
QString recordTable(const TOxalKbmClientQuery &query, const TOxalField &key)
{
    const qsizetype dot = key.origin().indexOf(u'.');
    if (dot > 0)
        return key.origin().left(dot);
    return query.TableName();
}

} // namespace

int TVell_OneRecF::DrawnRecordID(const QString &Generator)
{
    if (m_drawnRecordID < 1 && m_dataModule)
        m_drawnRecordID = m_dataModule->Get_NewRec_ID(Generator, 1);
    return m_drawnRecordID;
}

TVell_OneRecF::TRecordRow TVell_OneRecF::Edit_RecordRow(const QString &Generator, const QString &IDField)
{
    if (open_mode != ModeNew || !RQ->isEmpty()) {
        RQ->first();
        RQ->edit();
        NewWritten_ID = open_mode == ModeNew ? QVariant(RQ->fieldByName(IDField).asInteger()) : rec_id;
        return TRecordRow::Editing;
    }
    const int id = DrawnRecordID(Generator);
    if (id < 1)
        return TRecordRow::NoID;
    RQ->append();
    RQ->fieldByName(IDField).setInteger(id);
    NewWritten_ID = id;
    return TRecordRow::Appended;
}

// Only the columns RQ reads are asked for; a table without them, or a row
// that is gone, leaves RQ as it is.
void TVell_OneRecF::Read_ServerSetColumns()
{
    const TOxalField *key = RQ->isActive() ? RQ->findField(PhysTable_prefix + u"ID"_s) : nullptr;
    if (!key || !m_dataModule || RQ->isEmpty() || PhysTable_prefix.isEmpty())
        return;
    const QString table = recordTable(*RQ, *key);
    if (table.isEmpty())
        return;
    Make_UserWhen_Fld();
    QStringList columns;
    for (const QString &column : {FldWhenIns, FldWhenUpd, FldWhenLUpd, FldUserInsID, FldUserUpdID})
        if (RQ->findField(column))
            columns.append(column);
    if (columns.isEmpty())
        return;
    TOxalKbmClientQuery stored;
    m_dataModule->Assign_Queries({&stored});
    stored.setSQL(u"select %1 from %2 where %3 = ?"_s.arg(columns.join(u", "_s), table, key->name()));
    stored.setParams({rec_id.toInt()});
    stored.OxalOpen();
    if (stored.isEmpty())
        return;
    RQ->first();
    RQ->edit();
    for (int i = 0; i < columns.size(); ++i)
        RQ->fieldByName(columns.at(i)).setValue(stored.valueAt(0, i));
    RQ->post();
    RQ->clearChangeLog();
}
