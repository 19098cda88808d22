/*
 * Sets, reads and counts the check marks of many rows at once, and toggles a single row. The bulk
 * methods walk the rows from 0 and let a row through by its kind (heading, disabled) and by its ID
 * before they change or count it. The two counting methods share one walk in CheckedInfo, which
 * they call with the range 0..0.
 */
#include "Oxal_MCTextListBox.h"

#include "Vell_SplitIntList.h"

#include <QStringList>

namespace {

constexpr int mcCheckedIdPlaces = 400;

} // namespace

bool TOxalMCTextListBox::inRange(int row, int lowId, int highId) const
{
    // Both ends belong to the range: with 100 to 199, IDs 100 and 199 pass and 200 does not.
    if (lowId == 0 && highId == 0)
        return true;
    const int id = m_listBox->ItemObject(row);
    return id >= lowId && id <= highId;
}

bool TOxalMCTextListBox::checkable(int row, bool alsoDisabled) const
{
    return !ItemIsHeader(row) && (alsoDisabled || ItemIsEnabled(row));
}

void TOxalMCTextListBox::CheckAll(TCheckBoxState state, bool, bool allowDisabled, int lowId, int highId)
{
    for (int row = 0; row < Count(); ++row)
        if (checkable(row, allowDisabled) && inRange(row, lowId, highId))
            SetState(row, state);
}

void TOxalMCTextListBox::InverseCheck(bool allowDisabled)
{
    for (int row = 0; row < Count(); ++row)
        if (checkable(row, allowDisabled))
            SetState(row, State(row) == cbChecked ? cbUnchecked : cbChecked);
}

// Checked rows that are disabled are listed too; when nothing matches, the result is an empty
// string.
QString TOxalMCTextListBox::Get_Checked_IDS(int lowId, int highId) const
{
    QStringList ids;
    for (int row = 0; row < Count(); ++row)
        if (!ItemIsHeader(row) && State(row) == cbChecked && inRange(row, lowId, highId))
            ids.append(QString::number(m_listBox->ItemObject(row)));
    return ids.join(u',');
}

void TOxalMCTextListBox::Set_Checked_IDs_AsString(const QString &ids, int lowId, int highId)
{
    TOxalIntegerArray values(mcCheckedIdPlaces, 0);
    Vell_SplitIntList(ids, QStringLiteral(","), values);
    // Clearing comes first, disabled rows included, so that rows in the range that ids does not
    // name end up unchecked.
    CheckAll(cbUnchecked, false, true, lowId, highId);
    // The array starts out filled with zeros, so 0 is passed over, and a row whose ID is 0 cannot
    // be checked this way.
    for (const qint32 id : std::as_const(values))
        if (id != 0)
            SetState(m_listBox->IndexOfObject(id), cbChecked);
}

int TOxalMCTextListBox::CheckableCount(bool alsoDisabled) const
{
    int checkableRows = 0;
    int checkedRows = 0;
    CheckedInfo(alsoDisabled, checkableRows, checkedRows, 0, 0);
    return checkableRows;
}

int TOxalMCTextListBox::CheckedCount(bool alsoDisabled) const
{
    int checkableRows = 0;
    int checkedRows = 0;
    CheckedInfo(alsoDisabled, checkableRows, checkedRows, 0, 0);
    return checkedRows;
}

void TOxalMCTextListBox::CheckedInfo(bool alsoDisabled, int &checkableRows, int &checkedRows, int lowId,
                                     int highId) const
{
    checkableRows = 0;
    checkedRows = 0;
    for (int row = 0; row < Count(); ++row) {
        if (!checkable(row, alsoDisabled) || !inRange(row, lowId, highId))
            continue;
        ++checkableRows;
        if (State(row) == cbChecked)
            ++checkedRows;
    }
}

void TOxalMCTextListBox::ToggleRow(int row)
{
    // The bounds are tested here because the space key passes on the selected index untested.
    if (row < 0 || row >= Count() || !checkable(row, false))
        return;
    SetState(row, State(row) == cbChecked ? cbUnchecked : cbChecked);
    m_listBox->viewport()->repaint(checkArea(row));
    if (OnClickCheck)
        OnClickCheck(this);
}
