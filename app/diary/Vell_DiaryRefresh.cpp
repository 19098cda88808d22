/*
 * Reloads the diary on F5, on a timer and on a change of period. The timer runs only for an
 * interval within the limits below, and each restart begins a full interval anew.
 */
#include "Vell_Diary.h"

#include <Oxal_StdCtrls.h>
#include <Oxal_DateNavigator.h>
#include <Oxal_HTMLCheckBox.h>

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int ShortestRefreshMinutes = 5;
constexpr int LongestRefreshMinutes = 60;

} // namespace

void TNewDiaryF::installRefresh()
{
    RefreshL->setText(u"Ανανέωση από τη Βάση"_s);
    RefreshL->setShortcut(QKeySequence(Qt::Key_F5));
    // The shortcut works only while the diary or one of its children has the focus, and for that
    // the action must also be added to the window.
    RefreshL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(RefreshL);
    RefreshTimer = new QTimer(this);
    RefreshTimer->setObjectName(u"RefreshTimer"_s);
    connect(RefreshTimer, &QTimer::timeout, this, [this] { RefreshLExecute(); });
    for (TOxalComboBox *combo : {RefreshCB, PendingTasksCB})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RestartRefreshTimer(); });
    connect(DateNavigator, &TOxalDateNavigator::periodChanged, this,
            [this](const QDate &start, const QDate &end) { PeriodChanged(start, end); });
    // Applies the interval already selected, which sends no change signal.
    RestartRefreshTimer();
}

void TNewDiaryF::RestartRefreshTimer()
{
    RefreshTimer->stop();
    const int minutes = RefreshCB->ObjSelectedAsInt();
    // Any other value, such as 0 or 90, leaves the timer stopped.
    if (minutes >= ShortestRefreshMinutes && minutes <= LongestRefreshMinutes)
        RefreshTimer->start(minutes * RefreshMsPerMinute);
}

void TNewDiaryF::PeriodChanged(const QDate &start, const QDate &end)
{
    if (start == LastPeriod_Start && end == LastPeriod_End)
        return;
    if (AutoLoadAfterChangeOn->Checked())
        Async_Ask_BothData(start, end);
}
