#pragma once

#include "Oxal_DigitsEdit.h"

// A time of day as "HH:NN". Digits overwrite in place; an hour the rules let
// through but no clock has (29) falls back to "00:00" as soon as it is read.
class TOxalTimeEdit : public TOxalCustomDigitsEdit
{
    Q_OBJECT
public:
    explicit TOxalTimeEdit(QWidget *parent = nullptr);

    // Parses the text; a text that does not parse reads as 0 and is reset.
    TDateTime Value();
    void SetValue(TDateTime value);
    // The value last set, or refreshed from the text on entering.
    TDateTime StoredValue() const { return m_value; }
    TDateTime OldValue() const { return m_oldValue; }
    void SetOldValue(TDateTime value) { m_oldValue = value; }

    static QString FormatTime(TDateTime value);
    QString ViewText() const override;
    QSize minimumSizeHint() const override;

protected:
    bool applyKey(TOxalEditText &state, QChar key) const override;
    void applyDeleteChar(TOxalEditText &state, QChar key) const override;
    void applyDeleteSelection(TOxalEditText &state) const override;
    void checkOnEnter() override;
    void afterChange() override;
    bool viewFillsBackground() const override { return true; }

private:
    TDateTime m_value = 0;
    TDateTime m_oldValue = 0;
};
