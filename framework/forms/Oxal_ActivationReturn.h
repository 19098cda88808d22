#pragma once

#include <QPointer>

class QMdiSubWindow;
class QWidget;

// A modal box leaves the activation to the window system when it closes,
// which may hand it to another MDI child than the one whose work the box
// reported, or to no window at all. Held around the box, this gives it back
// to the window, the MDI child and the control that had it when the box
// opened.
class TOxalActivationReturn
{
public:
    TOxalActivationReturn();
    ~TOxalActivationReturn();
    TOxalActivationReturn(const TOxalActivationReturn &) = delete;
    TOxalActivationReturn &operator=(const TOxalActivationReturn &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_child;
    QPointer<QWidget> m_focus;
};
