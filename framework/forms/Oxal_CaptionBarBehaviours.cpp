#include "Oxal_CaptionBarButtons.h"

#include "Oxal_CaptionStrip.h"

#include <QMdiArea>
#include <QWidget>

// The two built-in behaviours: rolling the window up to its caption bar and
// back, and keeping it on top. Both need a window of its own: an MDI child or
// a window holding MDI children refuses them.

bool TOxalCaptionBarButtons::formStyleAllowsBehaviours() const
{
    return m_form && m_strip && !m_form->findChild<QMdiArea *>();
}

void TOxalCaptionBarButtons::RollButton(TmxCaptionButton &button, bool value)
{
    if (button.m_buttonType != TmxCaptionButton::btRoller || !formStyleAllowsBehaviours() || button.m_rolledUp == value)
        return;
    button.m_rolledUp = value;
    DrawButtons();
    if (value)
        rollUp(button);
    else
        unroll(button);
}

void TOxalCaptionBarButtons::rollUp(TmxCaptionButton &button)
{
    const int rolledHeight = m_strip->height();
    m_oldHeight = m_form->height();
    m_oldMinimumHeight = m_form->minimumHeight();
    m_form->setMinimumHeight(rolledHeight);
    if (button.m_animate) {
        for (int step = (m_oldHeight - rolledHeight) / button.m_speed - 1; step > 0; --step) {
            m_form->resize(m_form->width(), m_form->height() - button.m_speed);
            m_form->repaint();
        }
    }
    m_form->resize(m_form->width(), rolledHeight);
}

void TOxalCaptionBarButtons::unroll(TmxCaptionButton &button)
{
    if (button.m_animate) {
        for (int step = (m_oldHeight - m_form->height()) / button.m_speed - 1; step > 0; --step) {
            m_form->resize(m_form->width(), m_form->height() + button.m_speed);
            m_form->repaint();
        }
    }
    m_form->resize(m_form->width(), m_oldHeight);
    m_form->setMinimumHeight(m_oldMinimumHeight);
}

void TOxalCaptionBarButtons::StayButtonOnTop(TmxCaptionButton &button, bool value)
{
    if (button.m_buttonType != TmxCaptionButton::btStayOnTop || !formStyleAllowsBehaviours() || button.m_stayOnTop == value)
        return;
    button.m_stayOnTop = value;
    DrawButtons();
    // Changing a window's flags hides it; a shown window comes back at once.
    const bool shown = m_form->isVisible();
    m_form->setWindowFlag(Qt::WindowStaysOnTopHint, value);
    if (shown)
        m_form->show();
}
