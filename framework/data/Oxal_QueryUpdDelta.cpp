// The delta keeper of the updatable query: every insert, edit and delete of
// the rows is recorded in the change delta, one delta row per key.
#include "Oxal_QueryUpd.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbCurrentStep.h"
#include "Oxal_Transaction.h"

#include <Oxal_Field.h>

#include <utility>

namespace {

constexpr int queryUpdNoPost = 0;
constexpr int queryUpdInsertPending = 1;
constexpr int queryUpdEditPending = 2;

// A delta row that cannot be stored is the memory table's failure: the delta
// drops it and the operation of the rows that needed it stops.
void queryUpdPostDelta(TOxalDataSet &delta)
{
    if (delta.post())
        return;
    const QString error = delta.lastError();
    delta.cancel();
    throw TOxalDataSetError(error);
}

TOxalField &queryUpdChangeKind(TOxalDataSet &delta)
{
    return delta.fieldByName(QString::fromLatin1(OXAL_IRECI));
}

} // namespace

void TOxalQueryUpd::placeDeltaKeeper()
{
    beforeInsert = [this](TOxalDataSet &) {
        if (deltaOpen())
            FLastPostKind_for_MemTable = queryUpdInsertPending;
        return true;
    };
    beforeEdit = [this](TOxalDataSet &) { return !deltaOpen() || keeperBeforeEdit(); };
    beforePost = [this](TOxalDataSet &) { return !deltaOpen() || keeperBeforePost(); };
    afterPost = [this](TOxalDataSet &) {
        if (deltaOpen())
            keeperAfterPost();
    };
    beforeCancel = [this](TOxalDataSet &) {
        if (deltaOpen())
            keeperBeforeCancel();
        return true;
    };
    beforeDelete = [this](TOxalDataSet &) { return !deltaOpen() || keeperBeforeDelete(); };
}

bool TOxalQueryUpd::deltaOpen() const
{
    return FOxalDelta && FOxalDelta->isActive();
}

void TOxalQueryUpd::Fill_KeyValues(const TOxalDataSet &table)
{
    for (int index = 0; index < FKeyFields_Arr.size(); ++index)
        FKeyValues_Arr[index] = table.fieldByName(FKeyFields_Arr.at(index)).value();
}

bool TOxalQueryUpd::locateDeltaRow()
{
    return FOxalDelta->locate(FKeyFields, FKeyValues_Arr);
}

// The current row, as it is now, becomes a new delta row of `kind`.
void TOxalQueryUpd::appendDeltaRow(TOxalChangeKind kind)
{
    FOxalDelta->append();
    queryUpdChangeKind(*FOxalDelta).setInteger(int(kind));
    CopyCurRec(*FOxalDelta);
    queryUpdPostDelta(*FOxalDelta);
}

void TOxalQueryUpd::setDeltaKind(TOxalChangeKind kind, bool copyRow)
{
    FOxalDelta->edit();
    if (copyRow)
        CopyCurRec(*FOxalDelta);
    queryUpdChangeKind(*FOxalDelta).setInteger(int(kind));
    queryUpdPostDelta(*FOxalDelta);
}

// The delta keeps the row as it was before its first edit since the last
// check point; a new row stays new.
bool TOxalQueryUpd::keeperBeforeEdit()
{
    FLastPostKind_for_MemTable = queryUpdEditPending;
    Fill_KeyValues(*this);
    if (!locateDeltaRow()) {
        appendDeltaRow(TOxalChangeKind::Modified);
        return true;
    }
    if (queryUpdChangeKind(*FOxalDelta).asInteger() != int(TOxalChangeKind::Inserted))
        setDeltaKind(TOxalChangeKind::Modified, false);
    return true;
}

// A new row whose key the delta holds already would never be written: the
// post is refused and the row stays in insert state, as typed, so that the
// key can be corrected. Otherwise the row is recorded once the table has
// taken it, with the values it is posted with: a post that the table itself
// refuses (a required column left empty) records nothing.
bool TOxalQueryUpd::keeperBeforePost()
{
    FNewRowValues.clear();
    if (FLastPostKind_for_MemTable != queryUpdInsertPending)
        return true;
    Fill_KeyValues(*this);
    if (locateDeltaRow()) {
        OxalDb_ShowMessage(QStringLiteral("Σφάλμα (Error) in ") + FUpDTable + u'\r'
                           + QStringLiteral("Found In Delta a New Rec!!!!!") + u'\r' + u'«' + FKeyFields + u'»'
                           + u'\r' + KeyValues_Info());
        return false;
    }
    for (int index = 0; index < FOxalDelta->fieldCount(); ++index) {
        const QString &name = FOxalDelta->field(index)->name();
        FNewRowValues.append(name == QLatin1StringView(OXAL_IRECI) ? QVariant(int(TOxalChangeKind::Inserted))
                                                                  : fieldByName(name).value());
    }
    return true;
}

void TOxalQueryUpd::keeperAfterPost()
{
    FLastPostKind_for_MemTable = queryUpdNoPost;
    if (FNewRowValues.isEmpty())
        return;
    const QVariantList values = std::exchange(FNewRowValues, {});
    FOxalDelta->append();
    for (int index = 0; index < FOxalDelta->fieldCount(); ++index)
        FOxalDelta->field(index)->setValue(values.at(index));
    queryUpdPostDelta(*FOxalDelta);
}

void TOxalQueryUpd::keeperBeforeCancel()
{
    FLastPostKind_for_MemTable = queryUpdNoPost;
    FNewRowValues.clear();
}

// A new row deleted again never reached the database and leaves the delta;
// any other row is recorded as deleted with its values as they are now.
bool TOxalQueryUpd::keeperBeforeDelete()
{
    Fill_KeyValues(*this);
    if (!locateDeltaRow())
        appendDeltaRow(TOxalChangeKind::Deleted);
    else if (queryUpdChangeKind(*FOxalDelta).asInteger() == int(TOxalChangeKind::Inserted))
        FOxalDelta->deleteRecord();
    else
        setDeltaKind(TOxalChangeKind::Deleted, true);
    return true;
}
