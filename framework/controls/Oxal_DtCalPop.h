#pragma once

#include "Oxal_Types.h"

#include <QPointer>
#include <QWidget>

class TOxalCalendar;

// The borderless drop-down that carries a date edit's month calendar. Enter,
// a click on a day or on the today button and a click elsewhere accept the
// date shown; Escape and the cancel button bring back the date it opened on.
// The edit it belongs to owns it.
class TOxalDtCalPop : public QWidget
{
    Q_OBJECT
public:
    explicit TOxalDtCalPop(QWidget *dateEdit = nullptr);

    TOxalCalendar *Calendar() const { return m_calendar; }
    QWidget *DateEditControl() const { return m_dateEdit; }
    void Set_DateEditControl(QWidget *edit) { m_dateEdit = edit; }
    bool Cancelled() const { return m_cancelled; }

    // Below the edit, or above it when there is no room below; moved left to
    // stay on the screen.
    void Popup();
    // The same, waiting until the drop-down closes.
    void PopupModal();
    void Accept();
    void Cancel();
    QPoint PlacementFor(QSize popupSize) const;

Q_SIGNALS:
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void prepareToShow();

    TOxalCalendar *m_calendar;
    QPointer<QWidget> m_dateEdit;
    TDateTime m_shownDate = 0;
    bool m_cancelled = false;
    bool m_open = false;
};
