#pragma once

#include "Oxal_HTMLGlyphButton.h"

#include <Oxal_CheckBoxState.h>

// The check box with three states and a mini-HTML caption. The user only
// moves it between checked and unchecked; grayed comes from code. The control
// raises OnClick itself, after toggling, on a click or Space, also when it is
// read-only.
class TOxalCustomHTMLCheckBox : public TOxalHTMLGlyphButton
{
    Q_OBJECT
public:
    explicit TOxalCustomHTMLCheckBox(QWidget *parent = nullptr);

    TCheckBoxState State() const { return m_state; }
    // Repaints the glyph strip; no click.
    void SetState(TCheckBoxState state);
    // 1 when checked, otherwise 0; writing 1 checks, any other value
    // unchecks. Neither repaints.
    int StateAsInt() const { return m_state == cbChecked ? 1 : 0; }
    void SetStateAsInt(int value);
    // 0 unchecked, 1 checked, -1 grayed. -1 is taken only with AllowGrayed,
    // other values are ignored. No repainting.
    int StateExAsInt() const;
    void SetStateExAsInt(int value);
    // Toggle does nothing; clicks still reach OnClick.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool allowGrayed) { m_allowGrayed = allowGrayed; }

    // Unless read-only: checked becomes unchecked, anything else checked.
    virtual void Toggle();

protected:
    void drawGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement, const TOxalGlyphState &look) override;
    int glyphWidth(TButtonType style) const override;
    TOxalGlyphState glyphState() const override;
    void releasedInside() override;
    void spaceReleased() override;
    void accelerated() override;

private:
    void toggleAndClick();

    TCheckBoxState m_state = cbUnchecked;
    bool m_readOnly = false;
    bool m_allowGrayed = false;
};

// The product's check box: Checked is true exactly in the checked state.
class TOxalHTMLCheckBox : public TOxalCustomHTMLCheckBox
{
    Q_OBJECT
public:
    explicit TOxalHTMLCheckBox(QWidget *parent = nullptr);

    bool Checked() const { return State() == cbChecked; }
    // Repaints; no click.
    void SetChecked(bool checked);
};
