/*
 * Keeps the three-state value and changes it in answer to the user. The base class handles the
 * events and calls the hooks here, and glyphState passes the state to drawGlyph at each paint. A
 * release or Space goes through toggleAndClick, which toggles and then emits OnClick; an
 * accelerator toggles without that signal.
 */
#include "Oxal_HTMLCheckBox.h"

namespace {

// The caption keeps this much more than the glyph's width from the glyph's side.
constexpr int kCheckCaptionGap = 12;

} // namespace

TOxalCustomHTMLCheckBox::TOxalCustomHTMLCheckBox(QWidget *parent) : TOxalHTMLGlyphButton(btOxal, kCheckCaptionGap, parent)
{
    SetCaption(QStringLiteral("TOxalCustomHTMLCheckBox"));
}

void TOxalCustomHTMLCheckBox::SetState(TCheckBoxState state)
{
    if (state == m_state)
        return;
    m_state = state;
    // The caption does not depend on the state, so the strip that holds the glyph is enough to
    // repaint.
    update(GlyphStrip());
}

void TOxalCustomHTMLCheckBox::SetStateAsInt(int value) { m_state = value == 1 ? cbChecked : cbUnchecked; }

int TOxalCustomHTMLCheckBox::StateExAsInt() const
{
    switch (m_state) {
    case cbChecked: return 1;
    case cbGrayed: return -1;
    default: return 0;
    }
}

void TOxalCustomHTMLCheckBox::SetStateExAsInt(int value)
{
    if (value == 0)
        m_state = cbUnchecked;
    else if (value == 1)
        m_state = cbChecked;
    else if (value == -1 && m_allowGrayed)
        m_state = cbGrayed;
}

void TOxalCustomHTMLCheckBox::Toggle()
{
    if (m_readOnly)
        return;
    SetState(m_state == cbChecked ? cbUnchecked : cbChecked);
    update();
}

void TOxalCustomHTMLCheckBox::drawGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement,
                                        const TOxalGlyphState &look)
{
    Oxal_DrawCheckGlyph(canvas, placement, look, *this);
}

int TOxalCustomHTMLCheckBox::glyphWidth(TButtonType style) const { return Oxal_CheckGlyphWidth(style); }

TOxalGlyphState TOxalCustomHTMLCheckBox::glyphState() const
{
    TOxalGlyphState look = commonGlyphState();
    look.checked = m_state == cbChecked;
    look.grayed = m_state == cbGrayed;
    return look;
}

void TOxalCustomHTMLCheckBox::toggleAndClick()
{
    // Toggle is virtual: an override may refuse the change, and OnClick is emitted all the same.
    Toggle();
    Q_EMIT OnClick();
}

void TOxalCustomHTMLCheckBox::releasedInside()
{
    // The press has asked for the focus before this runs, so a first click on an unfocused box
    // toggles too; without the focus the release does nothing.
    if (Focused())
        toggleAndClick();
}

void TOxalCustomHTMLCheckBox::spaceReleased() { toggleAndClick(); }

void TOxalCustomHTMLCheckBox::accelerated() { Toggle(); }

TOxalHTMLCheckBox::TOxalHTMLCheckBox(QWidget *parent) : TOxalCustomHTMLCheckBox(parent)
{
    SetCaption(QStringLiteral("TOxalHTMLCheckBox"));
}

void TOxalHTMLCheckBox::SetChecked(bool checked)
{
    SetState(checked ? cbChecked : cbUnchecked);
    update();
}
