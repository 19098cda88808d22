#pragma once

#include <QWidget>

class QString;
class TOxalHTMLabel;

// The one please-wait window of the program: a long step shows it over the
// main window and closes it when done. Neither the user nor the system can
// close it in between.
class TOxalBusyFormF : public QWidget
{
    Q_OBJECT
public:
    TOxalBusyFormF();

    TOxalHTMLabel *HTM1;
    // True only while the window may close.
    bool isfinished = false;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// Shows the window with a mini-HTML text, painted before this returns; the
// window is made on first use and reused after.
void Show_BusyWind(const QString &Text);
// Closes the window when there is one.
void Close_BusyWind();
// The window, or null before the first Show_BusyWind.
TOxalBusyFormF *Oxal_BusyWindow();
