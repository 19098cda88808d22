#pragma once

#include "Oxal_DataSetLink.h"

#include <functional>

// The link of a data-aware control, in the classic form: the control shows
// the field whenever the link reports a data change, asks the link to Edit
// before it lets the user type, marks the link Modified when the user changed
// something, and writes its value in the update-data callback, which the link
// runs from UpdateRecord only while it is modified: when the control is left,
// and when the dataset posts or leaves the row.
//
// The link edits only while it can modify: it is not read-only, its field is
// a data field that is not read-only, and the dataset is open and not
// read-only. Editing then follows the dataset's edit and insert states.
class TOxalFieldDataLink : public TOxalDataSetLink
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;
    // Writes the control's value into the field; false, with a message, when
    // the value cannot be written.
    using UpdateCallback = std::function<bool(QString &error)>;

    explicit TOxalFieldDataLink(QObject *parent = nullptr);

    bool active() const;
    bool editing() const { return m_editing; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool canModify() const;
    bool isModified() const { return m_modified; }

    // Puts the dataset into edit state when it browses; true when the link
    // now edits.
    bool Edit();
    void Modified() { m_modified = true; }
    // Shows the field's value again and drops the control's change.
    void Reset();
    // Writes a pending change through the update-data callback.
    bool UpdateRecord();

    bool writePending() override { return UpdateRecord(); }

    Callback onDataChange;
    Callback onEditingChange;
    Callback onActiveChange;
    UpdateCallback onUpdateData;

private:
    void recordChanged() override;
    void dataSetStateChanged() override;
    void updateEditing();

    bool m_readOnly = false;
    bool m_editing = false;
    bool m_active = false;
    bool m_modified = false;
    bool m_updating = false;
};
