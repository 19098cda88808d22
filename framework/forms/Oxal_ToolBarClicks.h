#pragma once

#include <QPointer>

class QEvent;
class QObject;
class QWidget;

// A tool bar's commands change the bar: a store hides Καταχώρηση, an edit
// hides Μεταβολή, and the buttons after them move along. The second press of
// a double click then lands on whatever button moved under the pointer and
// runs a command the user never aimed at. A double click's second press
// counts only on the button its first press hit.
class TOxalToolBarClicks
{
public:
    // True for the second press of a double click on a tool bar button other
    // than the one the first press hit: that press is to be dropped.
    bool isStrayDoubleClick(QObject *watched, const QEvent *event);

private:
    QPointer<QWidget> m_firstPressed;
};
