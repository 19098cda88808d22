/*
 * Implements a radio button whose click, space key, accelerator and focus gain meet in SetChecked.
 * That method switches off the checked button of the same group among the parent's direct
 * children, then emits OnClick and queues a repaint.
 */
#include "Oxal_HTMLRadioButton.h"

namespace {

// The caption keeps this much more than the glyph's width from the glyph's side.
constexpr int kRadioCaptionGap = 5;

} // namespace

TOxalHTMLRadioButton::TOxalHTMLRadioButton(QWidget *parent) : TOxalHTMLGlyphButton(btClassic, kRadioCaptionGap, parent)
{
    SetCaption(QStringLiteral("TOxalHTMLRadioButton"));
}

void TOxalHTMLRadioButton::SetChecked(bool checked)
{
    // A click that first brings focus calls this twice; the second call stops here, so OnClick
    // fires once.
    if (checked == m_checked)
        return;
    SetTabStop(checked);
    // Stored before UncheckSiblings, so this button already counts as checked while the others
    // change. They get SetChecked(false), which skips that branch, so the calls do not recurse.
    m_checked = checked;
    if (checked) {
        UncheckSiblings();
        FireClick();
    }
    update();
}

void TOxalHTMLRadioButton::FireClick() { Q_EMIT OnClick(); }

void TOxalHTMLRadioButton::UncheckSiblings()
{
    if (!parentWidget())
        return;
    const auto siblings = parentWidget()->findChildren<TOxalHTMLRadioButton *>(Qt::FindDirectChildrenOnly);
    for (TOxalHTMLRadioButton *sibling : siblings) {
        if (sibling != this && sibling->GroupIndex() == m_groupIndex)
            sibling->SetChecked(false);
    }
}

void TOxalHTMLRadioButton::drawGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement,
                                     const TOxalGlyphState &look)
{
    Oxal_DrawRadioGlyph(canvas, placement, look, *this);
}

int TOxalHTMLRadioButton::glyphWidth(TButtonType style) const { return Oxal_RadioGlyphWidth(style); }

TOxalGlyphState TOxalHTMLRadioButton::glyphState() const
{
    TOxalGlyphState look = commonGlyphState();
    look.checked = m_checked;
    return look;
}

void TOxalHTMLRadioButton::releasedInside() { SetChecked(true); }

void TOxalHTMLRadioButton::spaceReleased() { SetChecked(true); }

void TOxalHTMLRadioButton::accelerated() { SetChecked(true); }

void TOxalHTMLRadioButton::focusGained() { SetChecked(true); }
