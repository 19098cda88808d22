#pragma once

#include "Oxal_ButEditPanel.h"

// A text edit with a small button at its right end that opens a picker; the
// window treats the pair as one control. The button keeps the picked record's
// keys (StrValue, StrValue2, IntValue) beside the shown text.
class TOxalButEdit : public TOxalButEditPanel
{
    Q_OBJECT
public:
    explicit TOxalButEdit(QWidget *parent = nullptr);

    TOxalEdit *Edit() const;
    bool ReadOnly() const;
    void SetReadOnly(bool value);
};

// A short code typed or picked on the left, its description shown read-only
// to the right of the button.
class TOxalKodButEdit : public TOxalButEdit
{
    Q_OBJECT
public:
    explicit TOxalKodButEdit(QWidget *parent = nullptr);

    using TOxalButEditPanel::DescrEdit;
    using TOxalButEditPanel::Descr;
    using TOxalButEditPanel::SetDescr;
    using TOxalButEditPanel::DescrColor;
    using TOxalButEditPanel::SetDescrColor;
    using TOxalButEditPanel::EditWidth;
    using TOxalButEditPanel::SetEditWidth;
    using TOxalButEditPanel::Gap;
    using TOxalButEditPanel::SetGap;
};
