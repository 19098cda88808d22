#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;
class TVellCasesPartF;

// One bulk action of the distribution window. While it runs the three views
// draw nothing, the case grid is detached from the case list, the lists and
// the actions take no input and the window refuses to close; its progress
// text shows in status panel 3 and its bar in panel 2. All of it comes back
// when the action ends, also when it ends by an exception.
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
};
