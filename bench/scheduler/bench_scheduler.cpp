// Measures the scheduler's month view grouped by resource (10 resources, 7
// on the page, 5,000 events spread over the month) drawn into an offscreen
// image: the first layout and paint, and a repaint with nothing changed.
// Peer: a QGraphicsScene with one rectangle item and one text item per event
// in the same places; limit: the same rectangles filled with
// QPainter::fillRect alone. Prints the times (median of the runs) and the
// ratios ours / peer and ours / limit.

#include "Oxal_DataSet.h"
#include "Oxal_SchedulerResources.h"
#include "Oxal_SchedulerStorage.h"
#include "Oxal_SchedulerView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int Events = 5000;
constexpr int Resources = 10;
constexpr int Runs = 7;
const QSize ViewSize(1600, 1000);
const QDate Month(2026, 3, 1);

// Owns everything the views read. The storage and resources are given the addresses of the data
// sets, which are declared first and therefore destroyed last.
struct Data
{
    TOxalDataSet events;
    TOxalDataSet users;
    TOxalSchedulerStorage storage;
    TOxalSchedulerResources resources;

    Data()
    {
        users.addFields({{QStringLiteral("USR_ID"), TOxalFieldType::Integer},
                         {QStringLiteral("USR_NAME"), TOxalFieldType::String, 40}});
        users.open();
        QList<QList<QVariant>> userRows;
        for (int r = 0; r < Resources; ++r)
            userRows.append({r + 1, QStringLiteral("Χειριστής %1").arg(r + 1)});
        users.appendStoredRows(userRows, {0, 1});
        events.addFields({{QStringLiteral("DI_ID"), TOxalFieldType::Integer},
                          {QStringLiteral("DI_SUBJECT"), TOxalFieldType::String, 60},
                          {QStringLiteral("DI_START"), TOxalFieldType::DateTime},
                          {QStringLiteral("DI_FINISH"), TOxalFieldType::DateTime},
                          {QStringLiteral("EN_USER"), TOxalFieldType::Integer},
                          {QStringLiteral("DI_COLOR"), TOxalFieldType::Integer},
                          {QStringLiteral("EN_MEMO"), TOxalFieldType::Memo}});
        events.open();
        // A fixed seed, so that one build lays out and paints the same events in every run.
        std::mt19937 random(95);
        QList<QList<QVariant>> rows;
        for (int i = 0; i < Events; ++i) {
            // Days run from the 1st to the 31st and starts from 08:00 to 17:45 in quarter hours.
            // With half an hour added, the latest event ends at 18:15, so none crosses midnight.
            const QDateTime start(Month.addDays(int(random() % 31)), QTime(8 + int(random() % 10), int(random() % 4) * 15));
            // The user number lies within 1 to Resources, matching a USR_ID above, so every event
            // belongs to an existing resource.
            rows.append({i + 1, QStringLiteral("Δικάσιμος %1").arg(i + 1), start, start.addSecs(30 * 60),
                         int(random() % Resources) + 1, int(random() % 0xFFFFFF), QStringLiteral("Σημείωμα")});
        }
        events.appendStoredRows(rows, {0, 1, 2, 3, 4, 5, 6});
        storage.setFieldMap({QStringLiteral("DI_SUBJECT"), {}, QStringLiteral("DI_FINISH"), QStringLiteral("DI_ID"),
                             QStringLiteral("DI_COLOR"), QStringLiteral("EN_MEMO"), {}, QStringLiteral("EN_USER"),
                             QStringLiteral("DI_START")});
        storage.setDataSet(&events);
        resources.setDataSet(&users, QStringLiteral("USR_ID"), QStringLiteral("USR_NAME"));
    }
};

// Builds a view fully set up but not yet painted. It is given pointers into data, which therefore
// has to outlive it.
std::unique_ptr<TOxalSchedulerView> makeView(Data &data)
{
    auto view = std::make_unique<TOxalSchedulerView>();
    view->resize(ViewSize);
    view->setStorage(&data.storage);
    view->setResources(&data.resources);
    view->setViewKind(TOxalSchedulerViewKind::Month);
    view->setGrouping(TOxalSchedulerGrouping::ByResource);
    view->setResourcesPerPage(TOxalSchedulerView::MaxResourcesPerPage);
    view->goToDate(Month);
    return view;
}

// One rectangle as our view placed it, with what the peer and the limit need to draw the same
// thing.
struct Placed
{
    QRectF rect;
    QString text;
    QColor color;
};

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes a copy, which it may sort freely. The list must not be empty; for the seven runs the
// result is index 3, the true middle value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The callback returns its own measured time, which lets it do untimed preparation before starting
// the clock.
double medianOf(const std::function<double()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i)
        times.push_back(run());
    return median(times);
}

void buildScene(QGraphicsScene &scene, const QList<Placed> &placed)
{
    for (const Placed &p : placed) {
        auto *rect = scene.addRect(p.rect, QPen(Qt::darkGray), p.color);
        // The text is a child of the rectangle, so the scene deletes both together. addRect leaves
        // the item itself at the origin and keeps the place in its geometry, so the child needs
        // the full top left corner, plus a small inset.
        auto *text = new QGraphicsSimpleTextItem(p.text, rect);
        text->setPos(p.rect.topLeft() + QPointF(3, 1));
    }
}

void printLine(const char *what, double ours, double peer, double limit)
{
    std::printf("%-28s ours %8.2f ms  peer %8.2f ms  limit %8.2f ms  ours/peer %5.2f  ours/limit %6.2f\n", what, ours,
                peer, limit, ours / peer, ours / limit);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication is made, since that is when the platform is chosen. A non-empty
    // value from the caller wins.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Data data;
    QImage image(ViewSize, QImage::Format_ARGB32_Premultiplied);

    // A new view for each run, so no layout is left from the run before. Making and destroying it
    // stay outside the clock; only the render is measured.
    const double oursFirst = medianOf([&] {
        auto view = makeView(data);
        return milliseconds([&] { view->render(&image); });
    });
    auto view = makeView(data);
    // This first render is not timed. It gets the layout done, both for the repaints measured next
    // and for the rectangles read from the view below.
    view->render(&image);
    const double oursRepaint = medianOf([&] { return milliseconds([&] { view->render(&image); }); });

    QList<Placed> placed;
    // Takes the places from our own view so that the peer draws the same picture. An event
    // contributes one entry for each rectangle the view reports, so the count printed as drawn is
    // of rectangles. The label colour holds red in its lowest byte: 0x102030 becomes red 0x30,
    // green 0x20, blue 0x10.
    for (const TOxalSchedulerEvent &event : data.storage.events())
        for (const QRect &rect : view->eventRects(event.id))
            placed.append({rect, event.start.time().toString(QStringLiteral("HH:mm ")) + event.caption,
                           QColor(event.labelColor & 0xFF, (event.labelColor >> 8) & 0xFF, (event.labelColor >> 16) & 0xFF)});

    // Source and target rectangles are equal, so the scene is drawn at scale 1 and no scaling
    // enters the time. The image is cleared first, as part of the measured work.
    const auto paintScene = [&](QGraphicsScene &scene) {
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), ViewSize), QRectF(QPointF(0, 0), ViewSize));
    };
    // Creating the scene, filling it, painting it and destroying it all fall within the measured
    // time.
    const double peerFirst = medianOf([&] {
        return milliseconds([&] {
            QGraphicsScene scene(QRectF(QPointF(0, 0), ViewSize));
            buildScene(scene, placed);
            paintScene(scene);
        });
    });
    // Built and painted once without the clock, so the repaints that follow start from a scene
    // that has already been drawn.
    QGraphicsScene scene(QRectF(QPointF(0, 0), ViewSize));
    buildScene(scene, placed);
    paintScene(scene);
    const double peerRepaint = medianOf([&] { return milliseconds([&] { paintScene(scene); }); });

    // Neither clears the image nor draws outlines or text, which makes it a floor for the cost of
    // the coloured areas.
    const double limit = medianOf([&] {
        return milliseconds([&] {
            QPainter painter(&image);
            for (const Placed &p : placed)
                painter.fillRect(p.rect, p.color);
        });
    });

    std::printf("month view by resource: %d resources (%d on the page), %d events, %lld drawn, %dx%d, median of %d\n",
                Resources, TOxalSchedulerView::MaxResourcesPerPage, Events, qlonglong(placed.size()), ViewSize.width(),
                ViewSize.height(), Runs);
    // Both lines are set against the same limit, because the bare fills have no separate first
    // run.
    printLine("first layout and paint", oursFirst, peerFirst, limit);
    printLine("repaint with no change", oursRepaint, peerRepaint, limit);
    std::printf("goal: a repaint under 50 ms: %s\n", oursRepaint < 50.0 ? "met" : "missed");
    return 0;
}
