#pragma once

#include <Vell_PersonCardPages.h>

#include <QString>

class QAction;
class QToolBar;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// What tells the two frames of a person's property records apart: the
// captions and stored layout names of the upper and the lower grid, and the
// columns by which a lower row belongs to the focused upper row.
struct TVell_SyTwoGridsKind
{
    QString MasterCaption;
    QString DetailCaption;
    QString MasterLayout;
    QString DetailLayout;
    QString MasterLink;
    QString DetailLink;
};

// A page of the person card with two read-only grids over two queries that
// are read in one request: the upper rows and the lower rows, which the
// lower grid shows through a filterable second cursor, so that the master
// filter can show only the rows of the focused upper row.
class TVell_SyTwoGridsFr : public TVell_PersonCardPage
{
    Q_OBJECT
public:
    TVell_SyTwoGridsFr(TVellCasesPersonF &host, const TVell_SyTwoGridsKind &kind);
    ~TVell_SyTwoGridsFr() override;

    void Init_Frame() override;
    void Refresh_Frame() override;
    void Close_Frame() override;
    // Reads both queries in one request; the columns are made the first time.
    void Load();
    // The lower grid's rows after the toggle and the focused upper row.
    void ApplyMasterFilter();

    const TVell_SyTwoGridsKind Kind;
    TOxalKbmClientQuery *MasterQ;
    TOxalKbmClientQuery *DetailQ;
    TOxalDataSet *DetailCopy;
    TOxalGrid *MasterGrid;
    TOxalGrid *DetailGrid;
    TOxalGridDBTableView *MasterView;
    TOxalGridDBTableView *DetailView;
    QToolBar *ToolBar;
    QAction *RefreshL;
    QAction *MasterFilterL;
    QAction *GroupingL;

protected:
    // The statements of both queries for the host's person.
    virtual void Prepare_SQL() = 0;
    QAction *frameAction(const QString &name, const QString &caption, const QString &hint = {});

private:
    void makeColumns(TOxalGridDBTableView *view, const QString &layout);

    bool m_columnsMade = false;
    QString m_masterValue;
};
