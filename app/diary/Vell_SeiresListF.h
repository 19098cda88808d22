#pragma once

#include <Vell_FormF.h>

#include <QPointer>

class QAction;
class QKeySequence;
class QSplitter;
class QToolBar;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TVellGlobF;

// The base of the list of series and the series picker: the series of the
// globals' cache copied into a table of the window's own (the globals of the
// workstation the window was opened on), and below them the rows of the
// current series in their order. It reads the cache again on F5 and when the
// cache loader says it reloaded series (message 33179); the current series
// stays current when it is still listed.
class TVell_SeiresListF : public TVell_FormF
{
    Q_OBJECT
public:
    explicit TVell_SeiresListF(QWidget *parent = nullptr);
    ~TVell_SeiresListF() override;

    void LoadFromCache();
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void FormClose(TOxalCloseAction &Action) override;
    // The current series' ID, 0 when none is listed.
    int CurrentSeriesID() const;
    bool SelectSeries(int seriesId);
    // Opens the current series' card.
    void ShowCardLExecute();
    // Once the window exists: its section, the grids' layout file and the
    // key under which the lower grid's height is kept (the position and that
    // height are read), and it takes the reload message from now on.
    void Init_AfterCreate(const QString &section, const QString &layoutFile, const QString &splitKey);

    TOxalDataSet *SeriesT;
    TOxalDataSet *RowsT;
    TOxalGrid *SeriesGrid;
    TOxalGridDBTableView *SeriesView;
    TOxalGrid *RowsGrid;
    TOxalGridDBTableView *RowsView;
    QSplitter *Splitter;
    QToolBar *Tools;
    QAction *RefreshL;
    QAction *ExitL;

protected:
    // Which series the window lists.
    virtual int KindMask() const = 0;
    virtual bool ActiveOnly() const = 0;
    // The columns over the copied fields, once, when the first copy is made.
    virtual void BuildColumns() = 0;
    // The current series or row changed.
    virtual void CurrentChanged() {}

    QAction *AddTool(const QString &name, const QString &caption, const QKeySequence &key, void (TVell_SeiresListF::*step)());

private:
    void filterRows();

    QPointer<TVellGlobF> m_globals;
    QString m_splitKey;
};
