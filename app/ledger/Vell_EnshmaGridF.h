#pragma once

#include <Oxal_WindLib.h>
#include <Vell_FormF.h>

class QToolBar;
class QVBoxLayout;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The base of the stamp and ledger windows that list one query in one grid: a tool
// bar, the grid with its export, the columns made at the first answer and
// the grid's layout kept in the private folder between two openings.
class TEnshmaGridF : public TVell_FormF
{
    Q_OBJECT
public:
    // The layout is kept in the private folder's file under the view's name.
    TEnshmaGridF(const QString &layoutFile, QWidget *parent = nullptr, const QString &viewName = QStringLiteral("View1"));

    void FormClose(TOxalCloseAction &Action) override;
    QString LayoutFile() const;

    TOxalKbmClientQuery *VQ;
    QToolBar *Tools;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;

protected:
    // Runs the statement into the grid; false, after a message, when the
    // server failed.
    bool OpenQuery(const QString &sql);
    // The same statement again.
    bool RunQuery();
    // The columns of the first answer.
    virtual void SetUpColumns() = 0;
    // Where a window puts its criteria, between the tool bar and the grid.
    QVBoxLayout *Body;

private:
    const QString m_layoutFile;
    const QString m_viewName;
    bool m_gridReady = false;
};

// Brings the open window of the kind forward, or opens one after its
// Prepare; the new window or none.
template <class Window>
Window *Vell_ShowEnshmaGrid()
{
    if (TOxalFormF *open = Find_WindowForm(Window::WindowKind, 1)) {
        open->BringToFront();
        return nullptr;
    }
    auto *window = TOxalFormF::CreateMDI<Window>(Window::WindowKind, 1, false, false);
    if (!window)
        return nullptr;
    window->Prepare();
    window->show();
    window->BringToFront();
    return window;
}
