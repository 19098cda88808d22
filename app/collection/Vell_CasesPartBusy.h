#pragma once

#include <Oxal_LongRun.h>

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;
class TVellCasesPartF;

// One bulk action of the distribution window, as a long run of the window:
// while it runs the three views draw nothing, the case grid is detached from
// the case list, the lists and the actions take no input, and a close asks
// and waits for the action's end; its progress text shows in status panel 3
// and its bar in panel 2. All of it comes back when the action ends, also
// when it ends by an exception.
class TVell_CasesPartBusy
{
public:
    TVell_CasesPartBusy(TVellCasesPartF &window, const QString &text, qint64 steps);
    ~TVell_CasesPartBusy();
    TVell_CasesPartBusy(const TVell_CasesPartBusy &) = delete;
    TVell_CasesPartBusy &operator=(const TVell_CasesPartBusy &) = delete;

    // The next phase of the same action, from the start of its own bar.
    void Phase(const QString &text, qint64 steps);
    // One step done; the bar moves every 5 steps up to 300, else every 50.
    void Step();

private:
    TVellCasesPartF &m_window;
    QList<QPointer<QWidget>> m_disabled;
    QPointer<QWidget> m_focus;
    qint64 m_done = 0;
    qint64 m_every = 1;
    // Made last, so that the window is already busy when the run's first
    // events come in.
    std::optional<TOxalLongRun> m_run;
};
