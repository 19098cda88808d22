#pragma once

#include "Oxal_FieldBinding.h"
#include "Oxal_HTMLCheckBox.h"

// The HTML check box bound to a field: a Boolean field, or a field whose text
// stands for a state. ValueChecked, ValueUnchecked and ValueGray are lists of
// texts separated by ";": a field's text that matches an item of a list
// (items trimmed, letter case ignored) gives that state, NULL and any other
// text give grayed, and the first item of a list is what the state writes.
// The user turns the box only while the link can edit; Escape brings the
// stored state back. A change is written when the box is left (a write that
// fails keeps the focus here) or when the dataset posts.
class TOxalHTMLDbCheckBox : public TOxalCustomHTMLCheckBox, public TOxalFieldBinding
{
    Q_OBJECT
public:
    explicit TOxalHTMLDbCheckBox(QWidget *parent = nullptr);

    // The link's read-only state stands for the box's own, which stays off.
    using TOxalFieldBinding::ReadOnly;
    using TOxalFieldBinding::SetReadOnly;

    const QString &ValueChecked() const { return m_valueCheck; }
    void SetValueChecked(const QString &value);
    const QString &ValueUnchecked() const { return m_valueUncheck; }
    void SetValueUnchecked(const QString &value);
    const QString &ValueGray() const { return m_valueGray; }
    void SetValueGray(const QString &value);

    bool Checked() const { return State() == cbChecked; }
    TCheckBoxState GetFieldState() const;
    // Whether one of the ";"-separated items, trimmed, is the text (letter
    // case ignored); the text itself is not trimmed.
    static bool ValueMatch(const QString &list, const QString &text);

    void Toggle() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void DataChange();
    bool UpdateData(QString &error);

    QString m_valueUncheck;
    QString m_valueCheck;
    QString m_valueGray;
};
