// The address map on the offscreen platform, opened from opponent cards of
// a real server's demo office: the search text and captions of the fixed
// addresses and of an address row, the shared window, the start-up rule of
// the first page load, geocoding through a stand-in service, dragging and
// typing the point, undo, handing the point to the card (closed, locked or
// open), and the web map's address.

#include "AddrMapTestDesk.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GeoCode.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MapView.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_AnAddrmapF.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneAntiF.h>
#include <Vell_Registry.h>
#include <Vell_SetupPersons.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The address rows that start with a stored point use this pair. Its latitude shows in the edit as
// "37,9453000": seven decimals and a decimal comma.
constexpr double MapRowLat = 37.9453;
constexpr double MapRowLng = 22.9576;

// Closes the next lock-holder window once it shows; `shown` says it came.
void mapCloseNextHolder(bool &shown)
{
    // The caller's next step blocks inside the modal window, so closing has to come from a timer
    // that its nested event loop still serves. `shown` is captured by reference and must outlive
    // the timer.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        // Ticks before the window is up end here, and the timer tries again 10 ms later.
        if (!holder || !holder->isVisible())
            return;
        // Stopping first keeps a further tick from acting on another window while this one closes.
        // The timer is deleted later because its own timeout is still being handled.
        timer->stop();
        timer->deleteLater();
        shown = true;
        holder->CloseWindow();
    });
    timer->start(10);
}

// The tests read the edit state from this colour: red for a typed or dragged value that is not
// stored, black after undo, storing or a fresh read.
QColor mapTextColor(const QWidget *edit)
{
    return edit->palette().color(QPalette::Text);
}

// Selecting everything first makes the keys replace the old text. Real key strokes are used, so
// the edit can refuse single characters as it does for a user: "37,9x75" ends as "37,975".
void mapType(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Drags a marker by an offset in pixels, as the mouse would. Pixel rows grow downwards, so a
// negative y moves the point north and a positive x moves it east.
void mapDrag(TOxalMapView *map, int marker, const QPoint &by)
{
    // The start is worked out from the marker's present position and the map's present view, so
    // the map must already be placed where the marker can be hit.
    const QPoint from = map->PixelOf(map->Marker(marker).Position).toPoint();
    QTest::mousePress(map, Qt::LeftButton, {}, from);
    QTest::mouseMove(map, from + by);
    QTest::mouseRelease(map, Qt::LeftButton, {}, from + by);
}

} // namespace

class TestAnAddrmapF : public TAddrMapTestDesk
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void emptyHomeAddressKeepsItsSeparators();
    void addressTextsShowAsTyped();
    void fixedAddressesOfTwoPersonsShareOneWindow();
    void fixedAddressStillTakesTypedAndDraggedPoints();
    void coordinateEditsTakeOnlyDegrees_data();
    void coordinateEditsTakeOnlyDegrees();
    void unsetStoredPointSearchesOnceTheRunHasSearched();
    void oneResultIsShownDragAndUndo();
    void resultRowAssignsItsPoint();
    void reopeningReadsTheRowAgain();
    void storingUpdatesTheCardsRow();
    void storingRefused_data();
    void storingRefused();
    void webMapAddress_data();
    void webMapAddress();

};

void TestAnAddrmapF::initTestCase()
{
    startDesk();
}

void TestAnAddrmapF::init()
{
    prepareTest();
}

void TestAnAddrmapF::cleanup()
{
    endTest();
}

void TestAnAddrmapF::cleanupTestCase()
{
    endDesk();
}

// Addresses with "<" and "&" show as typed on the label, the fixed ones
// and the further address rows alike.
void TestAnAddrmapF::addressTextsShowAsTyped()
{
    // With the start-up flag set, the page load does not search by itself, so this test compares
    // texts without a geocoding request in between.
    Vell_SetAddrMapStartUp(true);
    const int id = addPerson(u"Αλεξίου"_s, u"Ερμού <8> & Αιόλου"_s, u"Αθήνα & Πειραιάς"_s, u"10563"_s);
    const int row = addAddressRow(id, 0.0, 0.0);
    // The texts are changed before the card is opened, so the card and its map read the marked-up
    // street and floor.
    m_office.execute(u"update T_SYNALL_COLL set SCO_STR1 = 'Οδός <b>Β</b>', SCO_MSTR2 = 'Κ&Ν' where SCO_ID = ?"_s, {row});
    TOneAntiF *card = openCard(id);
    QVERIFY(card);
    TAnAddrmapF *home = openMap(card, -1);
    QVERIFY(home);
    // Escaping applies to the address values alone: "<" becomes "&lt;" and "&" becomes "&amp;",
    // while the label's own bold tags stay markup.
    QCOMPARE(home->AddrHTM->GetFullHTMLText(),
             u"Δ/νση Οικίας: <b>Ερμού &lt;8&gt; &amp; Αιόλου</b>, Πόλη Περιοχή: <b>Αθήνα &amp; Πειραιάς</b>, "
             "TK: <b>10563</b>"_s);
    TAnAddrmapF *other = openMap(card, row);
    QVERIFY(other);
    // An address row also shows its kind in brackets and, after the postcode, the SCO_MSTR2 text
    // as a fourth bold part.
    QCOMPARE(other->AddrHTM->GetFullHTMLText(),
             u"Δ/νση: [Άλλη] <b>Οδός &lt;b&gt;Β&lt;/b&gt;</b>, Πόλη Περιοχή: <b>Πειραιάς</b>, TK: <b>18545</b>,  "
             "<b>Κ&amp;Ν</b>"_s);
}

// The search text is street, comma, city, space, postcode and the country. With the first three
// empty, the comma, the space and ", Ελλάς" remain, which gives ", , Ελλάς". The caption and the
// label keep their fixed parts in the same way.
void TestAnAddrmapF::emptyHomeAddressKeepsItsSeparators()
{
    Vell_SetAddrMapStartUp(true);
    const int id = addPerson(u"Αλεξίου"_s, QString(), QString(), QString());
    TOneAntiF *card = openCard(id);
    QVERIFY(card);
    TAnAddrmapF *map = openMap(card, -1);
    QVERIFY(map);
    QCOMPARE(map->AddrEd->text(), u", , Ελλάς"_s);
    QCOMPARE(map->BasCaption(), u"Δ/νση Οικίας: γιά %1 - Αλεξίου Νικόλαος"_s.arg(id));
    QCOMPARE(map->AddrHTM->GetFullHTMLText(), u"Δ/νση Οικίας: <b></b>, Πόλη Περιοχή: <b></b>, TK: <b></b>"_s);
    // The marker for the stored point exists even without a point. It is hidden, not missing, so
    // it can be read by its index.
    QVERIFY(map->GMMap1->MarkerCount() >= 1);
    QVERIFY(!map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker).Visible);
    // Until the run's first search, the page load waits for the user.
    QTest::qWait(50);
    QVERIFY(m_geo->asked.isEmpty());
    QVERIFY(Vell_AddrMapStartUp());
    // A search asked for by the user runs even with the start-up flag set, and it clears the flag.
    // The request is checked straight after the trigger, without waiting.
    map->DoFindL->trigger();
    QCOMPARE(m_geo->asked, QStringList{u", , Ελλάς"_s});
    QVERIFY(!Vell_AddrMapStartUp());
}

// The home addresses of all persons go to one window, so opening it for a second person has to
// replace everything the first one left: search text, caption, ID, typed point and changed state.
void TestAnAddrmapF::fixedAddressesOfTwoPersonsShareOneWindow()
{
    const int first = addPerson(u"Βασιλείου"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    const int second = addPerson(u"Γεωργιάδης"_s, u"Τσιμισκή 44"_s, u"Θεσσαλονίκη"_s, u"54623"_s);
    TOneAntiF *firstCard = openCard(first);
    TOneAntiF *secondCard = openCard(second);
    QVERIFY(firstCard && secondCard);
    // A guarded pointer turns null if the window is deleted, so the comparison after the second
    // opening also fails if the first window was replaced.
    QPointer<TAnAddrmapF> map = openMap(firstCard, -1);
    QVERIFY(map);
    QCOMPARE(map->AddrEd->text(), u"Ερμού 8,Αθήνα 10563, Ελλάς"_s);
    // This leaves an unsaved latitude behind, which the second person's opening must drop.
    mapType(map->LatEd, u"38,1"_s);
    QCOMPARE(openMap(secondCard, -1), map.data());
    TOxalArrayOfForm forms;
    QCOMPARE(Get_OpenWindowsByKind(TAnAddrmapF::WindowKind, forms), 1);
    QCOMPARE(map->AddrEd->text(), u"Τσιμισκή 44,Θεσσαλονίκη 54623, Ελλάς"_s);
    QCOMPARE(map->BasCaption(), u"Δ/νση Οικίας: γιά %1 - Γεωργιάδης Νικόλαος"_s.arg(second));
    QCOMPARE(map->Synall_ID, second);
    // The first person's typed point does not stay with the second.
    QCOMPARE(map->TypedLat(), 0.0);
    QVERIFY(!map->is_changed);
    // The work address is a window of its own.
    QVERIFY(openMap(secondCard, -2) != map.data());
}

// A fixed address has no address row to take a point, so the store and assign actions are hidden.
// Typing, going to the point and dragging still work, for looking at the map.
void TestAnAddrmapF::fixedAddressStillTakesTypedAndDraggedPoints()
{
    const int id = addPerson(u"Δημητρίου"_s, u"Πατησίων 76"_s, u"Αθήνα"_s, u"10434"_s);
    TOneAntiF *card = openCard(id);
    QVERIFY(card);
    TAnAddrmapF *map = openMap(card, -1);
    QVERIFY(map);
    QVERIFY(!map->DoSaveL->isVisible());
    QVERIFY(!map->DoAssign2DbCoordL->isVisible());
    mapType(map->LatEd, u"37,9985"_s);
    mapType(map->LNGEd, u"23,7330"_s);
    QCOMPARE(mapTextColor(map->LatEd), QColor(Qt::red));
    QVERIFY(map->is_changed);
    // The typed point marks the map as changed, yet the store action stays disabled for a fixed
    // address.
    QVERIFY(!map->DoSaveL->isEnabled());
    // Typing alone fills the edits. This action takes both values to the map: it shows the marker
    // there and centres the view on it, which also brings the marker within reach of the drag
    // below.
    map->GoToCoordL->trigger();
    const TOxalMapMarker &placed = map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker);
    QVERIFY(placed.Visible);
    QCOMPARE(placed.Position, (TOxalGeoPoint{37.9985, 23.7330}));
    QCOMPARE(map->GMMap1->Center(), (TOxalGeoPoint{37.9985, 23.7330}));
    mapDrag(map->GMMap1, TAnAddrmapF::DataBaseMarker, QPoint(30, -20));
    const TOxalGeoPoint dragged = map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker).Position;
    // The drag goes 30 pixels right and 20 up, so both the longitude and the latitude must have
    // grown.
    QVERIFY(dragged.Lat > 37.9985 && dragged.Lng > 23.7330);
    // The edits hold rounded text while the marker keeps its full position, so they are compared
    // with a tolerance. Rounding to seven decimals shifts a value by at most 0.00000005, well
    // below 0.000001.
    QVERIFY(qAbs(map->TypedLat() - dragged.Lat) < 1e-6);
    QVERIFY(qAbs(map->TypedLng() - dragged.Lng) < 1e-6);
}

// `shown` is the text left in the edit after typing and `value` the number read from it. Comma and
// point both serve as the decimal mark, and the typed mark is kept in the text.
void TestAnAddrmapF::coordinateEditsTakeOnlyDegrees_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::newRow("Greek decimal mark") << u"37,9750"_s << u"37,9750"_s << 37.975;
    QTest::newRow("pasted point's mark") << u"23.7348"_s << u"23.7348"_s << 23.7348;
    QTest::newRow("south") << u"-33,8688"_s << u"-33,8688"_s << -33.8688;
    // Just the refused key is lost. The digits after the "x" are still taken, so the value is
    // 37.975 and not 37.9.
    QTest::newRow("letters are refused") << u"37,9x75"_s << u"37,975"_s << 37.975;
    // A sign may stand alone, since a negative number begins that way. Until digits follow, it
    // reads as zero.
    QTest::newRow("nothing but a sign") << u"-"_s << u"-"_s << 0.0;
}

void TestAnAddrmapF::coordinateEditsTakeOnlyDegrees()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);
    const int id = addPerson(u"Θεοχάρης"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    TAnAddrmapF *map = openMap(openCard(id), -1);
    QVERIFY(map);
    mapType(map->LatEd, typed);
    QCOMPARE(map->LatEd->text(), shown);
    QCOMPARE(map->TypedLat(), value);
}

// A stored point of 0, 0 counts as no point: the marker stays hidden and the page load looks the
// address up by itself. The row with a real point in the next test starts no search.
void TestAnAddrmapF::unsetStoredPointSearchesOnceTheRunHasSearched()
{
    const int id = addPerson(u"Ευαγγέλου"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    const int row = addAddressRow(id, 0.0, 0.0);
    TOneAntiF *card = openCard(id);
    QVERIFY(card);
    TAnAddrmapF *map = openMap(card, row);
    QVERIFY(map);
    QVERIFY(!map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker).Visible);
    // The search starts from the page load, which can come after `openMap` has returned, so the
    // comparison is retried.
    QTRY_COMPARE(m_geo->asked, QStringList{u"Θερμοπυλών 17,Πειραιάς 18545, Ελλάς"_s});
    QCOMPARE(map->AddrHTM->GetFullHTMLText(),
             u"Δ/νση: [Άλλη] <b>Θερμοπυλών 17</b>, Πόλη Περιοχή: <b>Πειραιάς</b>, TK: <b>18545</b>,  <b>Β όροφος</b>"_s);
    QCOMPARE(map->BasCaption(), u"Δ/νση: %1 γιά %2 - Ευαγγέλου Νικόλαος"_s.arg(row).arg(id));
    // No service answered: nothing is listed or shown.
    QCOMPARE(map->LocT->recordCount(), 0);
    QVERIFY(map->Leftpanel->isHidden());
}

// Follows one row through its life: the stored point is shown without a search, a single search
// result is chosen at once, a drag changes the typed point, and undo returns to the stored one.
void TestAnAddrmapF::oneResultIsShownDragAndUndo()
{
    const int id = addPerson(u"Ζαφειρίου"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    const int row = addAddressRow(id, MapRowLat, MapRowLng);
    TOneAntiF *card = openCard(id);
    QVERIFY(card);
    TAnAddrmapF *map = openMap(card, row);
    QVERIFY(map);
    // The view is centred by the page load, so this waits for it. The check on `asked` below has
    // meaning once that load is done.
    QTRY_COMPARE(map->GMMap1->Center(), (TOxalGeoPoint{MapRowLat, MapRowLng}));
    QVERIFY(m_geo->asked.isEmpty());
    QVERIFY(map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker).Visible);
    QCOMPARE(map->LatEd->text(), u"37,9453000"_s);
    // The answer is prepared before the trigger because the search completes within it, and the
    // results are read on the next line.
    m_geo->answer = {TOxalGeoStatus::OK, {mapResult(u"Θερμοπυλών 17, Πειραιάς 185 45"_s, 37.9461, 22.9588)}};
    map->DoFindL->trigger();
    QCOMPARE(map->LocT->recordCount(), 1);
    QCOMPARE(map->GeoCodeStatus, u"OK"_s);
    // The stored point's marker and the found one are both on the map. The found marker is added
    // beside the first and leaves the typed point as it was.
    QCOMPARE(map->GMMap1->MarkerCount(), 2);
    QVERIFY(map->GMMap1->Marker(TAnAddrmapF::FoundMarker).Visible);
    QCOMPARE(map->GMMap1->Marker(TAnAddrmapF::FoundMarker).Position, (TOxalGeoPoint{37.9461, 22.9588}));
    QCOMPARE(map->GMMap1->Center(), (TOxalGeoPoint{37.9461, 22.9588}));
    QVERIFY(!map->Leftpanel->isHidden());
    QTreeWidgetItem *result = map->tvItems->topLevelItem(0);
    QVERIFY(result && result->isExpanded());
    QCOMPARE(result->text(0), u"Result 1"_s);
    QCOMPARE(result->child(1)->text(0), u"FormatedAddr: Θερμοπυλών 17, Πειραιάς 185 45"_s);
    // This follows the result tree by position: the result's fourth child, the second entry below
    // it, and that entry's second line.
    QCOMPARE(result->child(3)->child(1)->child(1)->text(0), u"LongName: Αθήνα"_s);
    // Moving the found marker changes nothing; marker 0 gives its place.
    QVERIFY(!map->is_changed);
    mapDrag(map->GMMap1, TAnAddrmapF::DataBaseMarker, QPoint(-25, 15));
    const TOxalGeoPoint dragged = map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker).Position;
    QVERIFY(qAbs(map->TypedLat() - dragged.Lat) < 1e-6);
    QVERIFY(map->is_changed);
    QVERIFY(map->DoSaveL->isEnabled());
    QCOMPARE(mapTextColor(map->LNGEd), QColor(Qt::red));
    // Undo restores both edits, although the drag is one step, and takes back the changed state,
    // the red text and the enabled store action with them.
    map->DoUndoL->trigger();
    QCOMPARE(map->TypedLat(), MapRowLat);
    QCOMPARE(map->TypedLng(), MapRowLng);
    QVERIFY(!map->is_changed);
    QVERIFY(!map->DoSaveL->isEnabled());
    QCOMPARE(mapTextColor(map->LatEd), QColor(Qt::black));
    QCOMPARE(mapTextColor(map->LNGEd), QColor(Qt::black));
}

// With several results the user has to choose. The action on a result's row copies that row's
// point into the edits and moves the stored point's marker to it, which counts as a change still
// to be stored.
void TestAnAddrmapF::resultRowAssignsItsPoint()
{
    const int id = addPerson(u"Ηλιόπουλος"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    const int row = addAddressRow(id, MapRowLat, MapRowLng);
    TOneAntiF *card = openCard(id);
    TAnAddrmapF *map = openMap(card, row);
    QVERIFY(map);
    m_geo->answer = {TOxalGeoStatus::OK,
                     {mapResult(u"Θερμοπυλών 17, Πειραιάς"_s, 37.9461, 22.9588),
                      mapResult(u"Θερμοπυλών 17, Αθήνα"_s, 37.9921, 23.7190)}};
    map->DoFindL->trigger();
    QCOMPARE(map->LocT->recordCount(), 2);
    // Two results: none is chosen until the user does.
    QCOMPARE(map->GMMap1->MarkerCount(), 1);
    // Moving to the second result makes sure the action uses the current row: 37.9921 is expected,
    // not the first result's 37.9461.
    map->LocT->last();
    QVERIFY(map->View1->navigator()->trigger(TOxalGridNavigator::CustomActions));
    QCOMPARE(map->TypedLat(), 37.9921);
    QCOMPARE(map->TypedLng(), 23.7190);
    QCOMPARE(map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker).Position, (TOxalGeoPoint{37.9921, 23.7190}));
    QVERIFY(map->is_changed);
}

// Opening the same row again gives the same window, but the point is read anew from the card. The
// typed 38,5 gives way to the 38.2 that the card received in the meantime.
void TestAnAddrmapF::reopeningReadsTheRowAgain()
{
    const int id = addPerson(u"Κωνσταντίνου"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    const int row = addAddressRow(id, MapRowLat, MapRowLng);
    TOneAntiF *card = openCard(id);
    QPointer<TAnAddrmapF> map = openMap(card, row);
    QVERIFY(map);
    mapType(map->LatEd, u"38,5"_s);
    // The longitude comes before the latitude here, the other way round from `addAddressRow` and
    // `Display_Map`. Swapped values would put the point at 23.1 north, 38.2 east.
    QVERIFY(card->Call_GMapUpd_Proc(row, 23.1, 38.2));
    QCOMPARE(openMap(card, row), map.data());
    TOxalArrayOfForm forms;
    QCOMPARE(Get_OpenWindowsByKind(TAnAddrmapF::WindowKind, forms), 1);
    QCOMPARE(map->TypedLat(), 38.2);
    QCOMPARE(map->TypedLng(), 23.1);
    QCOMPARE(map->PrevLat, 38.2);
    QCOMPARE(map->GMMap1->Marker(TAnAddrmapF::DataBaseMarker).Position, (TOxalGeoPoint{38.2, 23.1}));
    QVERIFY(!map->is_changed);
    QCOMPARE(mapTextColor(map->LatEd), QColor(Qt::black));
    // The pointer's place shows in the status bar, in the map's precision.
    map->Display_Map(38.2, 23.1);
    // The map was just centred on 38.2, 23.1, so its middle pixel stands for about that point.
    const QPoint middle(map->GMMap1->width() / 2, map->GMMap1->height() / 2);
    QTest::mouseMove(map->GMMap1, middle);
    // The middle falls on a whole pixel and can lie slightly to either side of the point, so both
    // 38.19 and 38.20 are accepted, and likewise 23.09 and 23.1.
    QTRY_VERIFY(map->SBAR->Panels().Items(1)->Text().startsWith(u"Lat: 38.19"_s)
                || map->SBAR->Panels().Items(1)->Text().startsWith(u"Lat: 38.20"_s));
    QVERIFY(map->SBAR->Panels().Items(2)->Text().startsWith(u"Lng: 23.1"_s)
            || map->SBAR->Panels().Items(2)->Text().startsWith(u"Lng: 23.09"_s));
    QCOMPARE(map->SBAR->Panels().Items(1)->Text().section(u'.', 1).size(), TOxalMapView::Precision);
}

// Storing hands the point to the open card, not straight to the database. The card goes into edit
// and becomes changed, while the map counts as unchanged again.
void TestAnAddrmapF::storingUpdatesTheCardsRow()
{
    const int id = addPerson(u"Θεοδωρίδης"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    // Null coordinates, unlike 0, 0 in the earlier test, stand for a row that has not had a point
    // at all.
    const int row = addAddressRow(id, QVariant(), QVariant());
    TOneAntiF *card = openCard(id);
    TAnAddrmapF *map = openMap(card, row);
    QVERIFY(map);
    QVERIFY(map->DoSaveL->isVisible());
    mapType(map->LatEd, u"37,9750"_s);
    mapType(map->LNGEd, u"23.7348"_s);
    QVERIFY(map->DoSaveL->isEnabled());
    map->DoSaveL->trigger();
    QVERIFY(card->IsInEdit);
    QVERIFY(card->is_changed);
    // The card's row set may stand on another address, so the row is located before its fields are
    // read.
    QVERIFY(card->DetQ->locate(u"SCO_ID"_s, row));
    QCOMPARE(card->DetQ->fieldByName(u"SCO_LAT"_s).asFloat(), 37.9750);
    QCOMPARE(card->DetQ->fieldByName(u"SCO_LNG"_s).asFloat(), 23.7348);
    // HAS_GMAP has to follow the coordinates in the same step, so the card's row says that it has
    // a point.
    QCOMPARE(card->DetQ->fieldByName(u"HAS_GMAP"_s).asInteger(), 1);
    QVERIFY(!map->is_changed);
    QVERIFY(!map->DoSaveL->isEnabled());
    QCOMPARE(mapTextColor(map->LatEd), QColor(Qt::black));
    QVERIFY(messageTexts().isEmpty());
}

void TestAnAddrmapF::storingRefused_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("card closed") << true;
    QTest::newRow("card locked by another client") << false;
}

// Whether the card is gone or its record is held by another client, the typed point must survive
// the refusal: it stays red, changed and ready to store again, and the database row keeps its
// null.
void TestAnAddrmapF::storingRefused()
{
    QFETCH(bool, closed);
    const int id = addPerson(u"Ιωαννίδου"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    const int row = addAddressRow(id, QVariant(), QVariant());
    QPointer<TOneAntiF> card = openCard(id);
    TAnAddrmapF *map = openMap(card, row);
    QVERIFY(map);
    mapType(map->LatEd, u"37,9750"_s);
    mapType(map->LNGEd, u"23,7348"_s);
    TTestWorkstation other(m_office, u"PC-12"_s);
    bool holderShown = false;
    if (closed) {
        card->CloseWindow();
        // The closed card is deleted through the event loop, so the test waits for its pointer to
        // turn null before storing.
        QTRY_VERIFY(card.isNull());
    } else {
        QVERIFY(other.logInAsAdmin());
        // The second workstation takes the person's record lock first, so the card cannot go into
        // edit when the map asks it to.
        QCOMPARE(other.dm.Lock_OneRec(card->table_id, id, u"Ιωαννίδου"_s), 1);
        // The closer is armed before the trigger, because the trigger does not return while the
        // lock holder's window is open.
        mapCloseNextHolder(holderShown);
    }
    map->DoSaveL->trigger();
    QVERIFY(map->is_changed);
    QVERIFY(map->DoSaveL->isEnabled());
    QCOMPARE(mapTextColor(map->LatEd), QColor(Qt::red));
    if (closed) {
        QCOMPARE(messageTexts(),
                 QStringList{u"Έχετε κλείσει την Κάρτα Ατόμου!<br>Δεν μπορείτε να καταχωρήσετε αλλαγές"_s});
        QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
        QCOMPARE(m_messages->last().escButton, 0);
    } else {
        QVERIFY(holderShown);
        QVERIFY(!card->IsInEdit);
        QVERIFY(!card->is_changed);
        QVERIFY(card->DetQ->locate(u"SCO_ID"_s, row));
        QVERIFY(card->DetQ->fieldByName(u"SCO_LAT"_s).isNull());
        // The lock is given back here, by the workstation that took it, so that it does not
        // outlast the test.
        QCOMPARE(other.dm.Release_OneLock(card->table_id, id), 1);
    }
    QVERIFY(cell(u"select SCO_LAT from T_SYNALL_COLL where SCO_ID = ?"_s, {row}).isNull());
}

// The address takes the latitude first, a plus sign, then the longitude, with decimal points and
// nine decimals whatever mark was typed: "37,9750" becomes 37.975000000. Zero counts as missing,
// and one missing value is enough for the message.
void TestAnAddrmapF::webMapAddress_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("url"); // none when the message shows
    QTest::newRow("typed point") << u"37,9750"_s << u"23,7348"_s
                                 << u"https://maps.google.com/maps?z=10&t=m&q=loc:37.975000000+23.734800000"_s;
    QTest::newRow("south and west") << u"-33,8688"_s << u"-70,6693"_s
                                    << u"https://maps.google.com/maps?z=10&t=m&q=loc:-33.868800000+-70.669300000"_s;
    QTest::newRow("longitude missing") << u"37,9750"_s << u"0"_s << QString();
    QTest::newRow("no point") << u"0"_s << u"0"_s << QString();
}

// A point typed for a fixed address is enough for the web map; it need not be stored. The desk
// collects the address in `m_opened`, so a test sees either one opened address or one message.
void TestAnAddrmapF::webMapAddress()
{
    QFETCH(QString, lat);
    QFETCH(QString, lng);
    QFETCH(QString, url);
    const int id = addPerson(u"Καραγιάννης"_s, u"Ερμού 8"_s, u"Αθήνα"_s, u"10563"_s);
    TOneAntiF *card = openCard(id);
    TAnAddrmapF *map = openMap(card, -1);
    QVERIFY(map);
    mapType(map->LatEd, lat);
    mapType(map->LNGEd, lng);
    map->DoGoWebL->trigger();
    if (url.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(messageTexts(), QStringList{u"Δεν υπάρχουν συντεταγμένες διαθέσιμες..."_s});
        QCOMPARE(m_messages->last().kind, int(mtaError));
    } else {
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.at(0).toString(), url);
        QVERIFY(messageTexts().isEmpty());
    }
}

QTEST_MAIN(TestAnAddrmapF)
#include "tst_AnAddrmapF.moc"
