/*
 * Exercises combo boxes, list boxes, check lists, page controls and menu items that carry an
 * integer object with each entry. Most tests fill a control, select, check or delete by that
 * integer, and read the result back as a number or as comma-separated text. The popup and menu
 * tests need the event loop, so they poll or wait instead of checking at once. Lookups that find
 * nothing are tested beside those that succeed, because callers rely on what stays unchanged.
 */
#include "ControlsTestSupport.h"
#include "Oxal_Menus.h"
#include "Oxal_StdCtrls.h"

#include <QAbstractItemView>
#include <QApplication>

using namespace Qt::StringLiterals;

class TestStdCtrls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void comboSelectionByObject();
    void comboDeletesByObject();
    void comboRefusesDisabledItemsToTheMouse();
    void listBoxObjects();
    void setCheckedIdsSkipsWhatIsNotANumber();
    void checkedIdsInListOrder();
    void maskChecksTheMatchingBits();
    void emptyCheckList();
    void checkByObject();
    void visiblePages_data();
    void visiblePages();
    void sectionHeadings_data();
    void sectionHeadings();
    void menuItemsNestAndCarryTheirSlots();
};

namespace {

void fill(TOxalCheckListBox &list, std::initializer_list<int> objects)
{
    for (int object : objects)
        list.AddItem(QString::number(object), object);
}

} // namespace

void TestStdCtrls::comboSelectionByObject()
{
    TOxalComboBox combo;
    QCOMPARE(combo.ObjSelectedAsInt(), -1);
    combo.AddItem(u"α"_s, -1);
    combo.AddItem(u"β"_s, 7);
    combo.setCurrentIndex(-1);
    // -1 means that nothing is selected, but the first item also carries -1, so the value alone
    // can't tell the two cases apart.
    QCOMPARE(combo.ObjSelectedAsInt(), -1);
    combo.SelectByObjAsInt(7, false);
    QCOMPARE(combo.currentIndex(), 1);
    combo.SelectByObjAsInt(99, false);
    QCOMPARE(combo.currentIndex(), 1);
    // With true as the second argument, an unknown object falls back to the first item; with
    // false, the selection stays where it was.
    combo.SelectByObjAsInt(99, true);
    QCOMPARE(combo.currentIndex(), 0);
}

void TestStdCtrls::comboDeletesByObject()
{
    TOxalComboBox combo;
    combo.AddItem(u"α"_s, 1);
    combo.AddItem(u"β"_s, 2);
    combo.DeleteByObjAsInt(1);
    // No item carries 5, so this call must change nothing. After the first deletion the item with
    // object 2 has moved up to index 0.
    combo.DeleteByObjAsInt(5);
    QCOMPARE(combo.count(), 1);
    QCOMPARE(combo.ItemObject(0), 2);
}

void TestStdCtrls::comboRefusesDisabledItemsToTheMouse()
{
    QWidget window;
    auto *combo = new TOxalComboBox(&window);
    for (int i = 0; i < 4; ++i)
        combo->AddItem(QString::number(i), i * 10);
    // Only the row at index 2 is refused; the predicate gets the index, not the object value 20.
    combo->SetOnGetItemIsEnabled([](TOxalComboBox *, int index) { return index != 2; });
    QVERIFY(showAndActivate(window));
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The list ignores releases for a double-click interval after it opens.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Gives a point in viewport coordinates, which mouseClick on the viewport expects. The popup
    // must be open for visualRect to be meaningful.
    auto rowCentre = [view](int row) {
        return QPoint(view->viewport()->width() / 2, view->visualRect(view->model()->index(row, 0)).center().y());
    };
    const QPoint refused = rowCentre(2);
    // The current row is set by hand, because the test sends no mouse move that would take it to
    // the row under the pointer.
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, refused);
    QCOMPARE(combo->currentIndex(), 0);
    // A refused click leaves the popup open and the selection on item 0, yet ClickedItem still
    // tells which row was hit.
    QVERIFY(view->isVisible());
    QCOMPARE(combo->ClickedItem(), 2);
    const QPoint accepted = rowCentre(3);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    view->setCurrentIndex(view->model()->index(3, 0)); // the row under the mouse
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, accepted);
    QTRY_COMPARE(combo->currentIndex(), 3);
}

void TestStdCtrls::listBoxObjects()
{
    TOxalListBox list;
    QCOMPARE(list.Get_Objects_IDS(), QString());
    list.AddItem(u"α"_s, 3);
    list.AddItem(u"β"_s, -4);
    QCOMPARE(list.Get_Objects_IDS(), u"3,-4"_s);
}

void TestStdCtrls::setCheckedIdsSkipsWhatIsNotANumber()
{
    TOxalCheckListBox list;
    fill(list, {1, 3, 4, 5, 7, 9});
    // Checks index 0, object 1, beforehand; its absence from the result shows that the call
    // replaces the old checks instead of adding to them.
    list.SetChecked(0, true);
    list.Set_Checked_IDS(u" 3 , x, 5, , 7"_s);
    QCOMPARE(list.Get_Checked_IDS(), u"3,5,7"_s);
    QCOMPARE(list.CheckedCount(), 3);
    // Only commas separate IDs. The piece "1 2" is not a number as a whole, so nothing is checked
    // and the earlier checks are gone.
    list.Set_Checked_IDS(u"1 2"_s);
    QCOMPARE(list.Get_Checked_IDS(), QString());
}

void TestStdCtrls::checkedIdsInListOrder()
{
    TOxalCheckListBox list;
    fill(list, {3, 5, 5});
    list.Set_Checked_IDS(u"5,3"_s);
    // The result follows the order of the list, not that of the text given.
    QCOMPARE(list.Get_Checked_IDS(), u"3,5"_s);
    // Of two items with the object 5, only the first is checked.
    QVERIFY(!list.Checked(2));
}

void TestStdCtrls::maskChecksTheMatchingBits()
{
    TOxalCheckListBox list;
    fill(list, {1, 2, 4, 8});
    // 6 is 2 + 4, so the items 2 and 4 are checked while 1 and 8 share no bit with it. Reading
    // back combines the checked objects to 6 again.
    list.SelectByObjAsInt(6);
    QCOMPARE(list.Get_Checked_IDS(), u"2,4"_s);
    QCOMPARE(list.ObjSelectedAsInt(), 6);
}

void TestStdCtrls::emptyCheckList()
{
    TOxalCheckListBox list;
    QCOMPARE(list.Get_Checked_IDS(), QString());
    // An empty check list gives 0, an empty mask, unlike the combo box, which gives -1.
    QCOMPARE(list.ObjSelectedAsInt(), 0);
    QCOMPARE(list.CheckedCount(), 0);
}

void TestStdCtrls::checkByObject()
{
    TOxalCheckListBox list;
    fill(list, {1, 2});
    list.SetAnObjChecked(2);
    list.SetAnObjChecked(5);
    QVERIFY(list.IsAnObjChecked(2));
    QVERIFY(!list.IsAnObjChecked(1));
    QVERIFY(!list.IsAnObjChecked(5));
}

void TestStdCtrls::visiblePages_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // Positions count only the visible pages from 0. With A hidden, B, C and D are 0, 1 and 2, so
    // position 2 is tab index 3, and position 3 is past the end.
    QTest::newRow("2 gives D") << 2 << 3;
    QTest::newRow("3 does nothing") << 3 << 0;
    QTest::newRow("0 gives B") << 0 << 1;
}

void TestStdCtrls::visiblePages()
{
    QFETCH(int, position);
    QFETCH(int, expected);
    TOxalPageControl pages;
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        pages.addTab(new TTntTabSheet, name);
    pages.setTabVisible(0, false);
    // Makes the hidden page current, so index 0 differs from that of each visible page and an
    // unchanged 0 proves that the call did nothing.
    pages.setCurrentIndex(0);
    QCOMPARE(pages.VisiblePageCount(), 3);
    pages.SetVisiblePage(position);
    QCOMPARE(pages.currentIndex(), expected);
}

void TestStdCtrls::sectionHeadings_data()
{
    QTest::addColumn<int>("intValue");
    QTest::addColumn<bool>("heading");
    QTest::newRow("2048") << 2048 << true;
    QTest::newRow("4096") << 4096 << true;
    // Bits above the tested part must not matter: 0x3000000 is added to 2048 and the value still
    // counts as a heading.
    QTest::newRow("high bits ignored") << (0x3000000 | 2048) << true;
    // 6144 is 2048 + 4096. Either one alone marks a heading, both together do not.
    QTest::newRow("6144") << 6144 << false;
    QTest::newRow("0") << 0 << false;
}

void TestStdCtrls::sectionHeadings()
{
    QFETCH(int, intValue);
    QFETCH(bool, heading);
    QCOMPARE(Oxal_IsSectionHeading(intValue), heading);
}

void TestStdCtrls::menuItemsNestAndCarryTheirSlots()
{
    TOxalMenuItem parent(u"Παράθυρα"_s);
    auto *child = new TOxalMenuItem(u"Α"_s, &parent);
    child->ObjID = u"win1"_s;
    child->IntValue = 4096;
    child->SetTag(101);
    parent.Add(child);
    QCOMPARE(parent.Count(), 1);
    QCOMPARE(parent.GetItem(0), child);
    QVERIFY(parent.GetItem(0)->IsSectionHeading());
    QCOMPARE(parent.GetItem(0)->Tag(), 101);
    // An index past the end gives a null pointer.
    QVERIFY(!parent.GetItem(1));
    // Declared before the menu, so it is still alive whenever the menu paints.
    bool drawn = false;
    child->SetDrawHandler(QSize(80, 20), [&drawn](QPainter &, const QRect &, bool) { drawn = true; });
    TOxalPopupMenu menu;
    menu.addAction(child);
    menu.popup(QPoint(0, 0));
    // popup returns before anything is painted, so the flag has to be polled while events run.
    QTRY_VERIFY(drawn);
    menu.hide();
}

QTEST_MAIN(TestStdCtrls)
#include "tst_StdCtrls.moc"
