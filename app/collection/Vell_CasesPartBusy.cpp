/*
 * Holds the window in its busy state for the lifetime of one object and undoes it in the
 * destructor, so a bulk action only needs a local object around its loop. The constructor holds
 * the views, disables the controls and starts the bar through Phase. Step then counts within the
 * current phase and passes on only the counts that fall on its interval.
 */
#include "Vell_CasesPartBusy.h"
#include "Vell_CasesPart2Users.h"

#include <Oxal_Colors.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_StatusProgress.h>

#include <QApplication>

namespace {

constexpr int ProgressTextPanel = 3;
constexpr int ProgressBarPanel = 2;

} // namespace

TVell_CasesPartBusy::TVell_CasesPartBusy(TVellCasesPartF &window, const QString &text, qint64 steps)
    : m_window(window)
    , m_focus(QApplication::focusWidget())
{
    m_window.Form_Is_Busy = true;
    for (TOxalGridDBTableView *view : {m_window.View1, m_window.View2, m_window.View3})
        view->beginUpdate();
    m_window.View1->setDataSet(nullptr);
    // Only controls found enabled are remembered, so one that was disabled beforehand stays
    // disabled after the run.
    for (QWidget *control : m_window.ListControls())
        if (control->isEnabled()) {
            control->setEnabled(false);
            m_disabled << control;
        }
    Phase(text, steps);
    m_run.emplace(&m_window);
}

// m_run is destroyed after this body, so the long run ends only once the window is restored.
TVell_CasesPartBusy::~TVell_CasesPartBusy()
{
    HTMLProgressBar_Finish(m_window.SB, ProgressTextPanel, ProgressBarPanel);
    m_window.View1->setDataSet(m_window.CaseQ);
    for (TOxalGridDBTableView *view : {m_window.View1, m_window.View2, m_window.View3})
        view->endUpdate();
    for (const QPointer<QWidget> &control : std::as_const(m_disabled))
        if (control)
            control->setEnabled(true);
    // Focus comes back after the controls are enabled, since Qt gives no focus to a disabled
    // widget.
    if (m_focus)
        m_focus->setFocus();
    m_window.Form_Is_Busy = false;
    m_window.ShowSelectionSums();
}

void TVell_CasesPartBusy::Phase(const QString &text, qint64 steps)
{
    m_done = 0;
    m_every = steps <= 300 ? 5 : 50;
    HTMLProgressBar_Init(m_window.SB, ProgressTextPanel, ProgressBarPanel, steps, text, false, clRed);
}

void TVell_CasesPartBusy::Step()
{
    if (++m_done % m_every == 0)
        HTMLProgressBar_Upd(m_window.SB, ProgressBarPanel, m_done);
}
