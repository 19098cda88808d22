#pragma once

#include <QPointer>

class QEvent;
class QWidget;

// A form previews the keys of its controls, but a key its first receiver
// ignores travels on to the receiver's parents, passing the application's
// filters again at each. Previewing it there as well would act on it twice,
// and on a state the first receiver just changed: Enter in a search field
// runs the search, which moves the focus to the grid, and the same Enter
// seen again "on the grid" chose the first hit. This tells the first
// delivery of a key press from its travel upwards.
class TOxalKeyPreview
{
public:
    // True for a key press reaching its first receiver, false while the
    // same press travels up from there.
    bool isFirstDelivery(QWidget *receiver, const QEvent *event);
    // Every key press is preceded by its shortcut check and followed by its
    // release: either ends the press before, so that a new press placed at
    // the same address is never taken for it.
    void endPress();

private:
    const QEvent *m_press = nullptr;
    QPointer<QWidget> m_firstReceiver;
};

// Escape belongs to an open pop-up menu or to a grid cell being edited
// before it belongs to the window around them: it closes them, not the
// window.
bool Oxal_EscapeBelongsToOpenPart();
