#pragma once

#include <Vell_FormF.h>

#include <functional>

class QAction;
class QKeySequence;
class QToolBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The base of the windows that list representatives of the cadastral
// declarations in one grid: the query of the concrete list, the person's
// columns under the declaration's captions, the grid tools and export, and
// the reload on F5 or when a representative card stored or deleted one of
// theirs (message 33179).
class TKthmaRepListF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int ListsReload = 33179;

    TKthmaRepListF(const QString &layoutFile, QWidget *parent = nullptr);

    // Position from the section, the grid ready, the first reading.
    void Prepare(const QString &caption, const QString &section);
    // False, after the message, when the server failed.
    bool Get_Data();
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    bool FormKeyDown(QKeyEvent *event) override;
    void FormClose(TOxalCloseAction &Action) override;
    QString LayoutFile() const;
    // How many times the list read its rows: what a reload request shows.
    int Readings() const { return m_readings; }

    TOxalKbmClientQuery *VQ;
    QToolBar *Tools;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QAction *ReloadL;
    QAction *EditCardL;
    QAction *ExitL;

protected:
    virtual QString DataSql() const = 0;
    virtual void EditCardLExecute() = 0;
    // The query's columns that the grid leaves out.
    virtual QStringList HiddenColumns() const = 0;
    QAction *AddTool(const QString &name, const QString &caption, const QKeySequence &key, std::function<void()> work);

private:
    void setUpColumns();

    const QString m_layoutFile;
    bool m_gridReady = false;
    int m_readings = 0;
};
