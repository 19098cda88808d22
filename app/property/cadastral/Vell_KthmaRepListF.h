#pragma once

#include <Vell_FormF.h>

#include <functional>
#include <span>

class QAction;
class QKeySequence;
class QToolBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The base of the windows that list representatives or declarations of the
// cadastral declarations in one grid: the query of the concrete list, its
// columns under their captions and shared editors, the grid tools and
// export, and the reload on F5 or when a card stored or deleted one of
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

    // A column's caption and, when it has one, the shared editor that shows it.
    struct TListColumn
    {
        const char16_t *field;
        const char16_t *caption;
        const char16_t *editor;
    };

protected:
    virtual QString DataSql() const = 0;
    virtual void EditCardLExecute() = 0;
    // The query's columns that the grid leaves out.
    virtual QStringList HiddenColumns() const = 0;
    // By default the person's columns under the captions of boxes 31 to 44.
    virtual std::span<const TListColumn> Columns() const;
    // After the first reading made the columns, before the stored layout.
    virtual void ColumnsReady() {}
    QAction *AddTool(const QString &name, const QString &caption, const QKeySequence &key, std::function<void()> work);

private:
    void setUpColumns();

    const QString m_layoutFile;
    bool m_gridReady = false;
    int m_readings = 0;
};
