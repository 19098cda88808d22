// The map pane and the geocoder on the offscreen platform: the projection
// both ways, the first page load, dragging markers and the background, the
// pointer's position, and geocoding with and without a service.

#include <Oxal_GeoCode.h>
#include <Oxal_MapView.h>

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The spies record signal arguments as QVariant, and the tests read the points back with
// value<TOxalGeoPoint>().
Q_DECLARE_METATYPE(TOxalGeoPoint)

namespace {

// Notes each address it is asked for and returns the prepared answer, whatever the address.
class TFixedGeoService : public TOxalGeoCodeService
{
public:
    TOxalGeoAnswer Geocode(const QString &address) override
    {
        asked.append(address);
        return answer;
    }
    QStringList asked;
    TOxalGeoAnswer answer;
};

} // namespace

// Qt Test runs the private slots as tests, except that init and cleanup run around each test and
// data row, and a _data slot fills the table for the test of the same name.
class TestMapView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void projectionRoundTrips_data();
    void projectionRoundTrips();
    void activePaneLoadsItsPageOnce();
    void draggingMovesOnlyDraggableMarkers();
    void backgroundDragPansAndPointerIsReported();
    void geocodingWithoutServiceHasNoState();
    void geocodingAsksTheService();

private:
    std::unique_ptr<TOxalMapView> m_view;
};

void TestMapView::init()
{
    m_view = std::make_unique<TOxalMapView>();
    // The pan test relies on this size: it puts the middle of the pane at pixel (200, 150).
    m_view->resize(400, 300);
}

void TestMapView::cleanup()
{
    m_view.reset();
    // The service is shared by the program, so one left in place would answer in later tests,
    // including the one that expects none.
    Oxal_SetGeoCodeService(nullptr);
}

void TestMapView::projectionRoundTrips_data()
{
    // QFETCH looks the columns up by these names and types, so both functions have to change
    // together.
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<int>("zoom");
    QTest::newRow("Athens, street level") << 37.9750 << 23.7348 << 17;
    QTest::newRow("south and west") << -33.8688 << -151.2093 << 8;
    QTest::newRow("the origin") << 0.0 << 0.0 << 3;
}

void TestMapView::projectionRoundTrips()
{
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(int, zoom);
    const TOxalGeoPoint back = Oxal_MercatorPoint(Oxal_MercatorPixel({lat, lng}, zoom), zoom);
    // Logarithms and trigonometry round, so the way back is compared within a tolerance.
    QVERIFY(qAbs(back.Lat - lat) < 1e-9);
    QVERIFY(qAbs(back.Lng - lng) < 1e-9);
    // The world's middle is the origin's pixel at every zoom.
    QCOMPARE(Oxal_MercatorPixel({0, 0}, zoom), QPointF(128 << zoom, 128 << zoom));
}

void TestMapView::activePaneLoadsItsPageOnce()
{
    QSignalSpy loads(m_view.get(), &TOxalMapView::AfterPageLoaded);
    m_view->show();
    QTest::qWait(20);
    // Shown but not active, the pane must stay silent; the wait gives a deferred load time to
    // appear.
    QCOMPARE(loads.count(), 0);
    // The pane is visible, so this loads at once. Hiding and showing it afterwards must not add a
    // second signal.
    m_view->SetActive(true);
    m_view->hide();
    m_view->show();
    QTRY_COMPARE(loads.count(), 1);
    QCOMPARE(loads.at(0).at(0).toBool(), true);
    m_view->hide();
    m_view->show();
    // Lets a load queued by the last show arrive before the count is checked again.
    QTest::qWait(20);
    QCOMPARE(loads.count(), 1);
}

void TestMapView::draggingMovesOnlyDraggableMarkers()
{
    m_view->PanTo({37.9750, 23.7348});
    m_view->AddMarker(u"fixed"_s, {37.9750, 23.7348});
    // At the default zoom this lies about 28 pixels right of the fixed marker and 30 above it, so
    // a press on one is outside the grab radius of the other.
    const int dragged = m_view->AddMarker(u"moving"_s, {37.9760, 23.7360});
    // Marker() gives a const reference, so the flag is changed on a copy and stored with
    // SetMarker.
    TOxalMapMarker marker = m_view->Marker(dragged);
    marker.Draggable = true;
    m_view->SetMarker(dragged, marker);
    m_view->show();
    QSignalSpy ends(m_view.get(), &TOxalMapView::MarkerDragEnd);
    const QPoint from = m_view->PixelOf(m_view->Marker(dragged).Position).toPoint();
    // Right and down on the screen means east and south, hence the larger longitude and smaller
    // latitude expected below.
    const QPoint to = from + QPoint(40, 25);
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(m_view.get(), to);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, to);
    QCOMPARE(ends.count(), 1);
    QCOMPARE(ends.at(0).at(1).toInt(), dragged);
    const auto end = ends.at(0).at(0).value<TOxalGeoPoint>();
    // Exact equality holds because the signal carries the position just stored in the marker.
    QCOMPARE(end, m_view->Marker(dragged).Position);
    QVERIFY(end.Lat < 37.9760 && end.Lng > 23.7360);
    // The fixed marker under the pointer is not taken: the map pans instead.
    const QPoint fixed = m_view->PixelOf(m_view->Marker(0).Position).toPoint();
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, fixed);
    QTest::mouseMove(m_view.get(), fixed + QPoint(30, 0));
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, fixed + QPoint(30, 0));
    QCOMPARE(ends.count(), 1);
    // Panning changes the centre alone, so the marker keeps its earth position to the last bit.
    QCOMPARE(m_view->Marker(0).Position, (TOxalGeoPoint{37.9750, 23.7348}));
}

void TestMapView::backgroundDragPansAndPointerIsReported()
{
    m_view->PanTo({37.9750, 23.7348});
    m_view->show();
    QSignalSpy moves(m_view.get(), &TOxalMapView::MouseMove);
    const QPoint middle(200, 150);
    QTest::mouseMove(m_view.get(), middle);
    QTRY_VERIFY(moves.count() > 0);
    const auto under = moves.last().at(0).value<TOxalGeoPoint>();
    // The pointer is in the middle, so the centre is reported. The tolerance is a little over two
    // pixels of longitude at zoom 15.
    QVERIFY(qAbs(under.Lat - 37.9750) < 1e-4 && qAbs(under.Lng - 23.7348) < 1e-4);
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(m_view.get(), middle + QPoint(50, 0));
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, middle + QPoint(50, 0));
    // Pulling the ground 50 pixels east moves the centre west, by about 0.0021 degrees; a level
    // drag leaves the latitude alone but for rounding.
    QVERIFY(m_view->Center().Lng < 23.7348);
    QVERIFY(qAbs(m_view->Center().Lat - 37.9750) < 1e-9);
}

void TestMapView::geocodingWithoutServiceHasNoState()
{
    TOxalGeoCode geocoder;
    geocoder.Geocode(u"Πανεπιστημίου 30, Αθήνα, Ελλάς"_s);
    QCOMPARE(geocoder.GeoStatus(), TOxalGeoStatus::WithoutState);
    QCOMPARE(geocoder.Count(), 0);
}

void TestMapView::geocodingAsksTheService()
{
    auto service = std::make_shared<TFixedGeoService>();
    TOxalGeoResult found;
    found.FormattedAddress = u"Πανεπιστημίου 30, Αθήνα 106 79"_s;
    found.Location = {37.9804, 23.7330};
    service->answer = {TOxalGeoStatus::OK, {found}};
    Oxal_SetGeoCodeService(service);
    TOxalGeoCode geocoder;
    geocoder.Geocode(u"Πανεπιστημίου 30,Αθήνα 10679, Ελλάς"_s);
    // The text must arrive unchanged, down to the missing space after the first comma.
    QCOMPARE(service->asked, QStringList{u"Πανεπιστημίου 30,Αθήνα 10679, Ελλάς"_s});
    QCOMPARE(geocoder.GeoStatus(), TOxalGeoStatus::OK);
    QCOMPARE(geocoder.GeoStatusText(), u"OK"_s);
    QCOMPARE(geocoder.Count(), 1);
    QCOMPARE(geocoder.GeoResult(0).Location, (TOxalGeoPoint{37.9804, 23.7330}));
    // Clearing the service hands back the very object that was set.
    QCOMPARE(Oxal_SetGeoCodeService(nullptr), service);
}

QTEST_MAIN(TestMapView)
#include "tst_MapView.moc"
