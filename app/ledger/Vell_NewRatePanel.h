#pragma once

#include <QDate>
#include <QFrame>
#include <QList>

class QPushButton;
class TOxalDateEdit;
class TOxalNumEdit;

// The panel on which an interest window takes a new rate: its start date
// and percent, "Άκυρο" and "ΟΚ". While it is open the window's own rate
// buttons are hidden.
class TVell_NewRatePanel : public QFrame
{
public:
    TVell_NewRatePanel(QWidget *parent, const QList<QWidget *> &hiddenWhileOpen);

    // Starts at a rate of 0.001, the date focused.
    void Open();
    void Close();
    // The new rate when both fields are filled in properly; else false,
    // after the user was told.
    bool TakeRate(QDate &from, double &percent);

    TOxalDateEdit *NewDate;
    TOxalNumEdit *NewRate;
    QPushButton *UndoB;
    QPushButton *OkB;

private:
    void showOpen(bool open);

    QList<QWidget *> m_hiddenWhileOpen;
};
