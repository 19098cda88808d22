#pragma once

#include "Oxal_HTMLGlyphButton.h"

// The radio button with a mini-HTML caption. Checking one unchecks the other
// radio buttons of the same parent with the same GroupIndex; gaining the
// focus checks it, and OnClick fires whenever it becomes checked.
class TOxalHTMLRadioButton : public TOxalHTMLGlyphButton
{
    Q_OBJECT
public:
    explicit TOxalHTMLRadioButton(QWidget *parent = nullptr);

    bool Checked() const { return m_checked; }
    // A change sets TabStop to the new value; becoming checked unchecks the
    // siblings of the group and fires OnClick.
    void SetChecked(bool checked);
    quint8 GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(quint8 groupIndex) { m_groupIndex = groupIndex; }

protected:
    virtual void FireClick();
    void UncheckSiblings();

    void drawGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement, const TOxalGlyphState &look) override;
    int glyphWidth(TButtonType style) const override;
    TOxalGlyphState glyphState() const override;
    void releasedInside() override;
    void spaceReleased() override;
    void accelerated() override;
    void focusGained() override;

private:
    bool m_checked = false;
    quint8 m_groupIndex = 0;
};
