#pragma once

#include "Vell_DiaryKinds.h"

#include <Oxal_FormF.h>

#include <QColor>
#include <QFrame>
#include <QList>

class QCheckBox;
class QLabel;
class QScrollBar;
class TOxalDataSet;

// One reminder of the list: its time, case, action type, customer, opponent,
// memo and status, on the colour of when it was found.
class TVell_AlarmPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TVell_AlarmPanel(QWidget *parent);

    // The row `row` of `rows`, or nothing when it is out of range.
    void ShowRow(const TOxalDataSet &rows, int row);
    void Clear();
    bool HasCase() const { return m_caseId > 0; }
    QColor PanelColor() const;

    QLabel *TimeL;
    QLabel *CaseL;
    QLabel *TypeL;
    QLabel *CustL;
    QLabel *AntiL;
    QLabel *MemoL;
    QLabel *StatusMark;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void labelClicked(QObject *label) const;

    int m_caseId = 0;
    int m_tableId = 0;
    int m_actionId = 0;
    int m_custId = 0;
    int m_antiId = 0;
};

// The list of today's reminders over the engine's display view.
class TVell_AlarmF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AlarmList;
    static constexpr int PanelHeight = 100;

    TVell_AlarmF();

    // Today and the time of the last check, and the rows again.
    void Show_CheckState();
    void FormClose(TOxalCloseAction &Action) override;
    // Shows the rows from the scroll position on.
    void RefreshPanels();
    // Only the rows found after start-up, or all.
    void SetOnlyNew(bool onlyNew);

    QCheckBox *OnlyNewCB;
    QScrollBar *RowsSB;
    QList<TVell_AlarmPanel *> Panels;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitPanels();

    QWidget *m_panelArea;
};

// Opens the list, or brings it forward.
void Vell_ShowAlarmList();
// The open list, or none.
TVell_AlarmF *Vell_OpenAlarmList();
void Vell_CloseAlarmList();
// The action's card through the card dispatcher; nothing when it cannot load.
void Vell_OpenAlarmActionCard(int tableId, int actionId);
