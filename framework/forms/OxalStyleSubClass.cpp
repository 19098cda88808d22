/*
 * Watches one widget through an event filter and keeps the hover, focus and press flags that its
 * paint methods read. Input events change the flags and ask the widget to update; the drawing
 * happens later, when the widget paints itself. The filter lets each event through, so the widget
 * behaves as before. The object belongs to the style, while the widget is held by a guarded
 * pointer because it may be destroyed first.
 */
#include "OxalStyleSubClass.h"

#include "OxalStyle.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ControlColors.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace {

bool subClassHadBorder(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->hasFrame();
    if (const auto *frame = qobject_cast<const QFrame *>(control))
        return frame->frameShape() != QFrame::NoFrame;
    // Controls that are neither line edits nor frames count as bordered.
    return true;
}

// The controls on which a double click counts as a second press.
bool subClassPressesTwice(const QWidget *control)
{
    return qobject_cast<const TOxalButton *>(control) || qobject_cast<const QToolButton *>(control) ||
           qobject_cast<const QCheckBox *>(control);
}

} // namespace

TControlSubClass::TControlSubClass(QWidget *control, TOxalStyle *style)
    : QObject(style)
    , FBorderSingle(subClassHadBorder(control))
    , m_control(control)
    , m_style(style)
{
    // The control may already have the focus when it is taken, and then no FocusIn event would
    // follow to tell.
    FIsFocused = control->hasFocus();
    control->installEventFilter(this);
}

TControlSubClass::~TControlSubClass()
{
    if (m_control)
        m_control->removeEventFilter(this);
}

void TControlSubClass::paint()
{
    if (m_control)
        m_control->update();
}

bool TControlSubClass::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus also counts as hot, and losing it clears the flag even if the mouse is still
        // inside; the next Enter sets it again.
        FMouseInControl = true;
        paint();
        break;
    case QEvent::FocusOut:
        FMouseInControl = false;
        paint();
        break;
    case QEvent::Paint:
        FBuilding = false;
        // The filter runs before the widget handles its paint event, so the painters see the
        // current focus. The focus events themselves need only request a repaint.
        FIsFocused = m_control->hasFocus();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        // A disabled control keeps its last hot state, as entering and leaving are ignored.
        if (m_control->isEnabled()) {
            FMouseInControl = event->type() == QEvent::Enter;
            paint();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        handleKey(event);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        handleMouse(event);
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        paint();
        break;
    default:
        break;
    }
    return false;
}

// A held Space repeats its key-down: the pressed look is painted once and
// kept until the key really comes up.
void TControlSubClass::handleKey(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() != Qt::Key_Space)
        return;
    if (event->type() == QEvent::KeyPress) {
        FBressed = true;
        // One press followed by five repeats therefore adds 1 to SpacePaints, not 6.
        if (!FIsKeyDown) {
            ++SpacePaints;
            paint();
        }
        FIsKeyDown = true;
    } else if (!key->isAutoRepeat()) {
        FBressed = false;
        FIsKeyDown = false;
        paint();
    }
}

// Qt already turns a double click on a button into a second press; the
// painter only shows it pressed again.
void TControlSubClass::handleMouse(const QEvent *event)
{
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return;
    // Elsewhere the second press of a double click leaves the flag as the preceding release set
    // it.
    if (event->type() == QEvent::MouseButtonDblClick && !subClassPressesTwice(m_control))
        return;
    FLButtonBressed = event->type() != QEvent::MouseButtonRelease;
    paint();
}

TColor TControlSubClass::parentColor() const
{
    const QWidget *parent = m_control ? m_control->parentWidget() : nullptr;
    // A top-level control has no parent to blend into, so its own window colour is used.
    if (!parent)
        return Oxal_FromQColor(m_control->palette().color(QPalette::Window));
    return Oxal_FromQColor(parent->palette().color(parent->backgroundRole()));
}
