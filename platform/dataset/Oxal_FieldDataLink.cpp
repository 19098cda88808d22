/*
 * Turns the dataset's state changes into the control's callbacks and holds the user's change
 * behind a modified flag until UpdateRecord() writes it. m_active and m_editing keep what was last
 * announced, so their callbacks run only on a real change.
 */
#include "Oxal_FieldDataLink.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

TOxalFieldDataLink::TOxalFieldDataLink(QObject *parent) : TOxalDataSetLink(parent) {}

bool TOxalFieldDataLink::active() const
{
    return dataSet() && dataSet()->isActive();
}

void TOxalFieldDataLink::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    updateEditing();
}

bool TOxalFieldDataLink::canModify() const
{
    const TOxalField *f = field();
    return !m_readOnly && f && !f->isReadOnly() && f->kind() == TOxalFieldKind::Data && dataSet()->canModify();
}

bool TOxalFieldDataLink::Edit()
{
    if (canModify() && dataSet()->state() == TOxalDataSetState::Browse)
        dataSet()->edit();
    // The result comes from the state after the attempt, so a refused edit() gives false, and a
    // link already in edit or insert state gives true.
    updateEditing();
    return m_editing;
}

void TOxalFieldDataLink::Reset()
{
    if (onDataChange)
        onDataChange();
    // Cleared after the callback, so a control that calls Modified() while it is being refilled
    // still ends up unmodified.
    m_modified = false;
}

bool TOxalFieldDataLink::UpdateRecord()
{
    // Having nothing to write counts as success.
    if (!m_modified || !field() || !onUpdateData)
        return true;
    m_updating = true;
    QString error;
    const bool written = onUpdateData(error);
    m_updating = false;
    if (!written) {
        // m_modified stays set here, so the next UpdateRecord() tries the same change again.
        reportFailure(error);
        return false;
    }
    m_modified = false;
    return true;
}

// The link's own write does not come back to the control.
void TOxalFieldDataLink::recordChanged()
{
    if (m_updating)
        return;
    Reset();
}

// Entering edit state keeps what the control shows (and its selection); any
// other change of state (opened, closed, a new row, posted, cancelled) shows
// the field again.
void TOxalFieldDataLink::dataSetStateChanged()
{
    const bool activeChanged = active() != m_active;
    if (activeChanged) {
        m_active = active();
        if (onActiveChange)
            onActiveChange();
    }
    const bool enteredEdit = dataSet() && dataSet()->state() == TOxalDataSetState::Edit;
    if (activeChanged || !enteredEdit)
        recordChanged();
    updateEditing();
}

void TOxalFieldDataLink::updateEditing()
{
    const TOxalDataSetState state = dataSet() ? dataSet()->state() : TOxalDataSetState::Inactive;
    const bool editing = (state == TOxalDataSetState::Edit || state == TOxalDataSetState::Insert) && canModify();
    if (editing == m_editing)
        return;
    m_editing = editing;
    if (onEditingChange)
        onEditingChange();
}
