// Measures a grid view over a dataset against the view a Qt programmer
// would reach for (a QTableView over a QStandardItemModel holding the same
// rows), in one run, and prints the ratios ours / peer: the first paint of a
// view made over loaded data, a sort on a text column (ours with the
// framework's text comparison too), and scrolling a hundred pages; then
// grouping by a text column with a footer and a group-row sum against the
// peer sorting that column (the nearest a plain table offers), expanding
// all groups, and scrolling a hundred pages of grouped rows; and a filter of
// two conditions (CITY equals "Αθήνα" and AMOUNT above 2500) against a
// QSortFilterProxyModel over the peer's model applying the same predicate.
//
// Wall times are noisy on a busy machine, so one phase of one side can be run
// alone and its instructions counted, all measured work passing through
// measuredWork():
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredWork*'
//            bench_grid paint|sort|scroll|filter grid|peer

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridSummary.h"
#include "Oxal_LangLib.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int Rows = 100000;
constexpr int Pages = 100;
constexpr int Repeats = 5; // the best of five runs counts

const char *const fieldNames[] = {"ID", "CODE", "NAME", "CITY", "AMOUNT", "WHEN_DATE", "FLAG", "QUANTITY", "NOTE", "PRICE"};
const TOxalFieldType fieldTypes[] = {TOxalFieldType::Integer, TOxalFieldType::LargeInt, TOxalFieldType::WideString,
                                     TOxalFieldType::WideString, TOxalFieldType::Float, TOxalFieldType::Date,
                                     TOxalFieldType::String, TOxalFieldType::SmallInt, TOxalFieldType::WideString,
                                     TOxalFieldType::Float};
constexpr int Columns = 10;

QList<QVariant> makeRow(int i, std::mt19937 &random)
{
    static const QStringList cities = {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Άρτα"),
                                       QStringLiteral("Βόλος"), QStringLiteral("Λάρισα"), QStringLiteral("Ηράκλειο")};
    const int pick = int(random() % 1000000);
    return {i, qint64(pick) * 7, QStringLiteral("Πελάτης %1").arg(pick), cities[pick % cities.size()],
            double(pick) / 100.0, QDate(2020, 1, 1).addDays(pick % 2000), QStringLiteral("+"), pick % 100,
            QStringLiteral("Σημείωση %1").arg(i), double(pick % 5000) / 10.0};
}

struct Data
{
    TOxalDataSet dataSet;
    QStandardItemModel peer{0, Columns};

    Data()
    {
        std::mt19937 random(25);
        for (int c = 0; c < Columns; ++c)
            dataSet.addField(QString::fromLatin1(fieldNames[c]), fieldTypes[c], c == 6 ? 1 : 60);
        dataSet.open();
        QList<QList<QVariant>> rows;
        rows.reserve(Rows);
        for (int i = 0; i < Rows; ++i)
            rows.append(makeRow(i, random));
        QList<int> targets;
        for (int c = 0; c < Columns; ++c)
            targets << c;
        dataSet.appendStoredRows(rows, targets);
        for (const auto &row : rows) {
            QList<QStandardItem *> items;
            for (const QVariant &value : row) {
                auto *item = new QStandardItem;
                item->setData(value, Qt::DisplayRole);
                items << item;
            }
            peer.appendRow(items);
        }
    }
};

double best(const std::function<double()> &run)
{
    double result = 1e9;
    for (int i = 0; i < Repeats; ++i)
        result = std::min(result, run());
    return result;
}

void prepare(QWidget &widget)
{
    widget.resize(1000, 700);
    widget.show();
    QApplication::processEvents();
}

std::unique_ptr<TOxalGridDBTableView> makeGrid(Data &data, TOxalGridEditRepository &repository)
{
    auto view = std::make_unique<TOxalGridDBTableView>();
    view->setDataSet(&data.dataSet);
    for (int c = 0; c < Columns; ++c) {
        TOxalGridColumn *column = view->createColumn(QString::fromLatin1(fieldNames[c]));
        column->fieldName = column->name;
        column->caption = column->name;
        column->width = 90;
        if (c == 4 || c == 9)
            column->repositoryItem = repository.item(QStringLiteral("PosoEd"));
        if (c == 6)
            column->repositoryItem = repository.item(QStringLiteral("LogicalEd"));
    }
    view->columnsChanged();
    return view;
}

std::unique_ptr<QTableView> makePeer(Data &data)
{
    auto view = std::make_unique<QTableView>();
    view->setModel(&data.peer);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return view;
}

[[gnu::noinline]] double measuredWork(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double timed(const std::function<void()> &work)
{
    return measuredWork(work);
}

// The view is made, shown and drawn once; it goes outside the measure.
template <typename Make> double firstPaint(Make make)
{
    decltype(make()) view;
    const double seconds = timed([&] {
        view = make();
        view->resize(1000, 700);
        view->show();
        view->grab();
    });
    return seconds;
}

double scroll(QTableView *table)
{
    return timed([table] {
        QScrollBar *bar = table->verticalScrollBar();
        for (int page = 1; page <= Pages; ++page) {
            bar->setValue(page * bar->pageStep());
            table->viewport()->repaint();
        }
    });
}

void report(const char *what, double ours, double peer)
{
    std::printf("%-40s grid %8.4f s   peer %8.4f s   grid/peer %5.2f\n", what, ours, peer, ours / peer);
}

void sums(TOxalGridDBTableView &view)
{
    TOxalGridSummaryItem footer;
    footer.column = 4;
    footer.kind = TOxalGridSummaryKind::Sum;
    footer.format = QStringLiteral("#,##0.00");
    TOxalGridSummaryItem group = footer;
    group.position = TOxalGridSummaryPosition::Group;
    view.footerSummaryItems() = {footer};
    view.defaultGroupSummaryItems() = {group};
    view.setFooterVisible(true);
}

// Grouping by `column` and drawing the first page, against the peer sorting it.
void groupingAgainstSorting(const char *what, TOxalGridDBTableView &grid, QTableView &peer, QStandardItemModel &model,
                            int column)
{
    const double ours = best([&] {
        grid.removeAllGrouping();
        return timed([&] {
            grid.groupBy(column);
            grid.table()->viewport()->repaint();
        });
    });
    const double theirs = best([&] {
        return timed([&] {
            model.sort(column, Qt::AscendingOrder);
            peer.viewport()->repaint();
        });
    });
    report(what, ours, theirs);
    std::printf("%-40s %d groups\n", "", grid.groupCount());
}

double gridSort(TOxalGridDBTableView &grid)
{
    return best([&] {
        return timed([&] {
            grid.setSorting({{2, Qt::AscendingOrder}});
            grid.table()->viewport()->repaint();
        });
    });
}

double peerSort(QTableView &peer, QStandardItemModel &model)
{
    return best([&] {
        return timed([&] {
            model.sort(2, Qt::AscendingOrder);
            peer.viewport()->repaint();
        });
    });
}

const QString filteredCity = QStringLiteral("Αθήνα");
constexpr double filteredAmount = 2500.0;

// The peer's filter: the grid's predicate written as a Qt programmer would.
class CityAmountFilter : public QSortFilterProxyModel
{
public:
    bool filtering = false;

    void refilter(bool on)
    {
        filtering = on;
        invalidate(); // a new predicate: the mapping is made afresh, not patched row by row
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (!filtering)
            return true;
        const QAbstractItemModel *source = sourceModel();
        return source->index(row, 3, parent).data().toString() == filteredCity
               && source->index(row, 4, parent).data().toDouble() > filteredAmount;
    }
};

double gridFilter(TOxalGridDBTableView &grid)
{
    return best([&] {
        grid.dataController().filter().clear();
        grid.applyFilter();
        return timed([&] {
            TOxalGridFilter &filter = grid.dataController().filter();
            filter.addCondition(3, TOxalGridFilterOperator::Equal, {filteredCity});
            filter.addCondition(4, TOxalGridFilterOperator::Greater, {filteredAmount});
            grid.applyFilter();
            grid.table()->viewport()->repaint();
        });
    });
}

double peerFilter(QTableView &peer, CityAmountFilter &proxy)
{
    return best([&] {
        proxy.refilter(false);
        return timed([&] {
            proxy.refilter(true);
            peer.viewport()->repaint();
        });
    });
}

double bestScroll(QTableView *table)
{
    return best([table] { return scroll(table); });
}

// One phase of one side, for counting its instructions.
int runAlone(const QByteArray &phase, bool ours, Data &data, TOxalGridEditRepository &repository)
{
    double seconds = 0;
    if (phase == "paint") {
        seconds = ours ? best([&] { return firstPaint([&] { return makeGrid(data, repository); }); })
                       : best([&] { return firstPaint([&] { return makePeer(data); }); });
    } else if (phase == "sort" || phase == "scroll") {
        auto grid = makeGrid(data, repository);
        auto peer = makePeer(data);
        QWidget &shown = ours ? static_cast<QWidget &>(*grid) : *peer;
        prepare(shown);
        QTableView *table = ours ? grid->table() : peer.get();
        if (phase == "sort")
            seconds = ours ? gridSort(*grid) : peerSort(*peer, data.peer);
        else
            seconds = bestScroll(table);
    } else if (phase == "filter") {
        auto grid = makeGrid(data, repository);
        CityAmountFilter proxy;
        proxy.setSourceModel(&data.peer);
        auto peer = makePeer(data);
        peer->setModel(&proxy);
        prepare(ours ? static_cast<QWidget &>(*grid) : *peer);
        seconds = ours ? gridFilter(*grid) : peerFilter(*peer, proxy);
    } else {
        std::fprintf(stderr, "usage: bench_grid [paint|sort|scroll|filter grid|peer]\n");
        return 2;
    }
    std::printf("%s %s %8.4f s\n", phase.constData(), ours ? "grid" : "peer", seconds);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Data data;
    TOxalGridEditRepository repository;
    TOxalGridEditItem *poso = repository.addItem(TOxalGridEditItem::Amount, QStringLiteral("PosoEd"));
    poso->setDisplayFormat(QStringLiteral(",###,##0.00;-,###,##0.00"));
    repository.addItem(TOxalGridEditItem::CheckBox, QStringLiteral("LogicalEd"))
        ->setCheckValues(QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"));
    if (argc == 3)
        return runAlone(argv[1], qstrcmp(argv[2], "grid") == 0, data, repository);
    std::printf("%d rows x %d columns\n", Rows, Columns);

    const double gridPaint = best([&] { return firstPaint([&] { return makeGrid(data, repository); }); });
    const double peerPaint = best([&] { return firstPaint([&] { return makePeer(data); }); });
    report("first paint", gridPaint, peerPaint);

    auto grid = makeGrid(data, repository);
    auto peer = makePeer(data);
    prepare(*grid);
    prepare(*peer);
    const double peerSorted = peerSort(*peer, data.peer);
    report("sort on a text column", gridSort(*grid), peerSorted);
    grid->dataController().setCompare(
        [](const QVariant &a, const QVariant &b) { return Uni_CompareText(a.toString(), b.toString()); });
    report("sort on a text column, Uni_CompareText", gridSort(*grid), peerSorted);
    if (grid->displayText(0, 2) != data.peer.item(0, 2)->text())
        std::printf("FIRST ROW MISMATCH %s %s\n", qPrintable(grid->displayText(0, 2)),
                    qPrintable(data.peer.item(0, 2)->text()));

    // Taken in turns, so that a busy moment of the machine hits both alike.
    double gridScroll = 1e9;
    double peerScroll = 1e9;
    for (int i = 0; i < Repeats; ++i) {
        gridScroll = std::min(gridScroll, scroll(grid->table()));
        peerScroll = std::min(peerScroll, scroll(peer.get()));
    }
    report("scrolling 100 pages", gridScroll, peerScroll);

    grid->dataController().setCompare({});
    grid->setSorting({});
    sums(*grid);
    groupingAgainstSorting("grouping by CITY, footer and group sums", *grid, *peer, data.peer, 3);
    grid->fullCollapse();
    const double expand = best([&] {
        grid->fullCollapse();
        return timed([&] {
            grid->fullExpand();
            grid->table()->viewport()->repaint();
        });
    });
    std::printf("%-40s grid %8.4f s\n", "expanding all groups", expand);
    double groupedScroll = 1e9;
    for (int i = 0; i < Repeats; ++i) {
        groupedScroll = std::min(groupedScroll, scroll(grid->table()));
        peerScroll = std::min(peerScroll, scroll(peer.get()));
    }
    report("scrolling 100 pages of grouped rows", groupedScroll, peerScroll);
    groupingAgainstSorting("grouping by NAME, footer and group sums", *grid, *peer, data.peer, 2);

    // The filter over ungrouped rows, against a proxy of its own over the same data.
    grid->removeAllGrouping();
    grid->setFooterVisible(false);
    CityAmountFilter proxy;
    proxy.setSourceModel(&data.peer);
    auto filtered = makePeer(data);
    filtered->setModel(&proxy);
    prepare(*filtered);
    const double ourFilter = gridFilter(*grid);
    report("filter: CITY equals and AMOUNT above", ourFilter, peerFilter(*filtered, proxy));
    std::printf("%-40s grid %d rows, peer %d rows\n", "", grid->rowCount(), proxy.rowCount());
    // The peer's model takes minutes to free its items once they were sorted.
    std::fflush(stdout);
    std::_Exit(0);
}
