// Measures a grid view over a dataset against the view a Qt programmer
// would reach for (a QTableView over a QStandardItemModel holding the same
// rows), in one run, and prints the ratios ours / peer: the first paint of a
// view made over loaded data, a sort on a text column (ours with the
// framework's text comparison too), and scrolling a hundred pages; then
// grouping by a text column with a footer and a group-row sum against the
// peer sorting that column (the nearest a plain table offers), expanding
// all groups, and scrolling a hundred pages of grouped rows.
//
// Wall times are noisy on a busy machine, so one phase of one side can be run
// alone and its instructions counted, all measured work passing through
// measuredWork():
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredWork*'
//            bench_grid paint|sort|scroll grid|peer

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
    } else {
        std::fprintf(stderr, "usage: bench_grid [paint|sort|scroll grid|peer]\n");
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
    // The peer's model takes minutes to free its items once they were sorted.
    std::fflush(stdout);
    std::_Exit(0);
}
