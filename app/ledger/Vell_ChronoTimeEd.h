#pragma once

#include <QFrame>

#include <functional>

class QSpinBox;

// The small borderless editor of "Αλλαγή Χρόνου" laid over a timer's panel:
// whole hours, minutes and seconds; Enter in any field or a double-click
// hands them to Confirmed and closes the editor.
class TChronoTimeEd : public QFrame
{
    Q_OBJECT
public:
    TChronoTimeEd(QWidget *over, int hours, int minutes, int seconds);

    std::function<void(int hours, int minutes, int seconds)> Confirmed;
    void Confirm();

    QSpinBox *HoursEd;
    QSpinBox *MinutesEd;
    QSpinBox *SecondsEd;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QSpinBox *addField(int value);
};
