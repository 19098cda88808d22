/*
 * Keeps a user's own rights rows down to those that differ from his role. Vell_Store_UserRight
 * takes from Vell_RightColumnsInUse the mask of columns that count for the selection, compares
 * role and user in those alone, and then deletes, creates or updates the row.
 */
#include "Vell_UserOverrides.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

using namespace Qt::StringLiterals;

namespace {

// Ties a mask bit to its field and its member, so comparing and writing run over the same list.
struct TColumnValue
{
    int column;
    const char *name;
    int TVell_RightValues::*value;
};

constexpr TColumnValue RightColumns[] = {
    {Vell_QueryColumn, "USE_I_QUERY", &TVell_RightValues::query},
    {Vell_InsertColumn, "USE_I_INSERT", &TVell_RightValues::insert},
    {Vell_UpdateColumn, "USE_I_UPDATE", &TVell_RightValues::update},
    {Vell_DeleteColumn, "USE_I_DELETE", &TVell_RightValues::remove},
};

// A difference in a column outside the mask does not count: with mask 1, unequal update values
// still give true.
bool equalInUse(const TVell_RightValues &role, const TVell_RightValues &user, int columns)
{
    for (const TColumnValue &column : RightColumns)
        if ((columns & column.column) && role.*column.value != user.*column.value)
            return false;
    return true;
}

bool isRecordLimit(QChar kind)
{
    return kind.toUpper() == u'Q';
}

// Leaves the new row unposted; the caller writes the columns in use over the zeros and posts.
void appendUserRow(TOxalDataSet &userRows, const TVell_UserRight &right, int id)
{
    userRows.append();
    userRows.fieldByName(u"USE_ID"_s).setInteger(id);
    userRows.fieldByName(u"USE_USER_ID"_s).setInteger(right.userID);
    userRows.fieldByName(u"USE_SEL_ID"_s).setInteger(right.selectionID);
    for (const TColumnValue &column : RightColumns)
        userRows.fieldByName(QString::fromLatin1(column.name)).setInteger(0);
}

} // namespace

// The two fixed selections are tested first, so their kind has no influence. The masks are 7 and 5
// for them, 15 for T and S, 3 for Q and 1 for the rest.
int Vell_RightColumnsInUse(int selectionID, QChar kind)
{
    if (selectionID == Vell_CaseAccessSelection)
        return Vell_QueryColumn | Vell_InsertColumn | Vell_UpdateColumn;
    if (selectionID == Vell_InactivityLimitSelection)
        return Vell_QueryColumn | Vell_UpdateColumn;
    switch (kind.toUpper().unicode()) {
    case u'T':
    case u'S':
        return Vell_QueryColumn | Vell_InsertColumn | Vell_UpdateColumn | Vell_DeleteColumn;
    case u'Q':
        return Vell_QueryColumn | Vell_InsertColumn;
    default:
        return Vell_QueryColumn;
    }
}

TVell_OverrideChange Vell_Store_UserRight(TOxalDataSet &userRows, const TVell_UserRight &right,
                                          const std::function<int()> &nextTempID)
{
    const int columns = Vell_RightColumnsInUse(right.selectionID, right.kind);
    // Looks by selection alone, so the table must hold the rows of a single user.
    const bool exists = userRows.locate(u"USE_SEL_ID"_s, right.selectionID);
    if (equalInUse(right.role, right.user, columns)) {
        if (!exists)
            return TVell_OverrideChange::None;
        userRows.deleteRecord();
        return TVell_OverrideChange::Deleted;
    }
    if (exists)
        userRows.edit();
    else
        appendUserRow(userRows, right, nextTempID());
    // For a record limit the mask grows from 3 to 15, so update and delete values left in an
    // existing row are overwritten with 0.
    const int written = isRecordLimit(right.kind) ? columns | Vell_UpdateColumn | Vell_DeleteColumn : columns;
    TVell_RightValues values = right.user;
    if (isRecordLimit(right.kind))
        values.update = values.remove = 0;
    for (const TColumnValue &column : RightColumns)
        if (written & column.column)
            userRows.fieldByName(QString::fromLatin1(column.name)).setInteger(values.*column.value);
    // A refused post is raised as an exception, so a returned change has been posted.
    if (!userRows.post())
        throw TOxalDataSetError(userRows.lastError());
    return exists ? TVell_OverrideChange::Updated : TVell_OverrideChange::Created;
}
