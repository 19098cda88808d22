#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <deque>

class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TYpRecF;

// The base of the creditor frames of the case card: the frame's grids, each
// with its view, query, select and layout name. The frame only reads; it
// loads once (its first view's tag turns 1) and leaves its queries to the
// card's reads from then on.
class TYpRecCreditorFr : public QWidget
{
    Q_OBJECT
public:
    explicit TYpRecCreditorFr(QWidget *parent = nullptr);

    // Binds the queries to the card's data module and remembers the card.
    void InitFrame(TYpRecF *Card);
    // 0 not loaded yet, 1 loaded.
    int ViewTag() const;

    TYpRecF *BaseForm = nullptr;

protected:
    struct TFrameGrid {
        TOxalGrid *grid = nullptr;
        TOxalGridDBTableView *view = nullptr;
        TOxalKbmClientQuery *query = nullptr;
        QString select; // "%1" takes the case ID
        QString layoutName;
    };

    // A grid of the frame over a view of the kind given, under a caption
    // when there is one; the frame owns all of it.
    TFrameGrid &addGrid(TOxalGridDBTableView *View, const QString &Select, const QString &LayoutName,
                        const QString &Caption = {});
    // The loading steps for the grids given: one request, the columns, the
    // card's layouts, the card's reads, the tag.
    void loadGrids(const QList<TFrameGrid *> &Grids);
    // The frame's queries join the card's reads, each once.
    void addToReadTables(const QList<TFrameGrid *> &Grids);
    // The view's columns from its query's fields.
    virtual void buildColumns(TFrameGrid &Grid) = 0;

    // Kept in place: the frames hold their grids by address.
    std::deque<TFrameGrid> m_grids;
};
