#pragma once

#include <Vell_FormF.h>

#include <functional>

class QAction;
class QToolBar;
class QVBoxLayout;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// A list window of the administration: a vertical bar of actions beside one
// read-only grid of its query, whose columns come from the first read; the
// window's position and the grid's layout are kept between uses.
class TVell_AdminListF : public TVell_FormF
{
    Q_OBJECT
public:
    TVell_AdminListF(const QString &KeyField, QWidget *parent = nullptr);

    // Esc and a closed window store the position and the layout.
    void FormClose(TOxalCloseAction &Action) override;
    QString LayoutFile() const;
    QString LayoutName() const { return m_layoutName; }

    TOxalKbmClientQuery *VQ;
    TOxalGrid *Grid1;
    TOxalGridDBTableView *View1;
    QToolBar *Buttons;
    QAction *DoExitL;
    bool ColumnsCreated = false;
    int RecCount = 0;

protected:
    // An action of the bar; Enter and a double click on a row run RowChosen.
    QAction *AddListAction(const QString &name, const QString &caption, std::function<void()> run);
    // Binds the query, reads the position and sets the caption.
    void Begin_Use(const QString &section, const QString &caption, const QString &layoutName,
                   const QString &layoutFile);
    // The grid's look, the first read and the stored layout.
    void Finish_Use(const std::function<void()> &firstRead);
    // Reads the rows of `sql`, the columns made the first time only.
    void ReadRows(const QString &sql);
    virtual void RowChosen() = 0;

    // The column beside the action bar, holding the grid; a window puts its
    // conditions above it.
    QVBoxLayout *GridColumn;

private:
    void WidenToTheColumns();

    QString m_layoutName;
    QString m_layoutFile;
};

// Brings the open window of `kind` and key 0 forward; false when none is open.
bool Vell_BringListForward(int kind);
