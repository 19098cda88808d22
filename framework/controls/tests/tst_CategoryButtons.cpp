/*
 * Tests a scrolling list of captioned categories whose buttons stand for QAction objects. The
 * action is the source of text, hint, enabled state and visibility; the tests change it after the
 * button exists and check that the button follows, and in the other direction that a click
 * triggers it. The remaining tests cover the layout, the collapsing header, reordering by drag and
 * pictures from an image list. Where positions matter, the list is shown and waited for first,
 * because the layout must have placed the buttons.
 */
#include "ControlsTestSupport.h"
#include "Oxal_CategoryButtons.h"
#include "Oxal_ImageList.h"

#include <QAction>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A left-button move or release as a drag sends it to the grabbing button.
void sendMouse(QWidget *button, QEvent::Type type, QWidget *over, Qt::MouseButtons held)
{
    // During a drag the pressed button keeps receiving the mouse, with positions relative to
    // itself. The centre of the target is therefore turned into global coordinates and then into
    // those of the dragged button, and may lie outside it.
    const QPoint local = button->mapFromGlobal(over->mapToGlobal(over->rect().center()));
    // The held buttons describe the state after the event: left for a move, none for a release.
    QMouseEvent event(type, QPointF(local), QPointF(button->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
}

// Gives the captions in the category's current order, so that an order can be compared as one
// list.
QStringList captionsOf(const TOxalButtonCategory &category)
{
    QStringList captions;
    for (const TOxalCategoryButton *button : category.Buttons())
        captions << button->text();
    return captions;
}

} // namespace

class TestCategoryButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonFollowsItsAction_data();
    void buttonFollowsItsAction();
    void clickRunsTheAction();
    void buttonsFillTheListWidth();
    void collapsingUnderTheCaption();
    void categoryWithoutCaption();
    void dragReordersWithinTheCategory();
    void pictureFromTheImageList();
};

void TestCategoryButtons::buttonFollowsItsAction_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::newRow("enabled and visible") << true << true;
    QTest::newRow("disabled") << false << true;
    QTest::newRow("hidden") << true << false;
}

void TestCategoryButtons::buttonFollowsItsAction()
{
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    TOxalCategoryButtons list;
    QAction action(u"Παράμετροι"_s);
    TOxalCategoryButton *button = list.AddCategory(u"Collection"_s)->AddButton(&action);
    // A child reports itself visible only when its parents are shown, so without this the
    // visibility check would fail for the visible rows.
    list.show();
    action.setText(u"...Ρυθμίσεις"_s);
    action.setToolTip(u"Παράμετροι Κτηματολογίου"_s);
    action.setEnabled(enabled);
    action.setVisible(visible);
    QCOMPARE(button->text(), u"...Ρυθμίσεις"_s);
    QCOMPARE(button->toolTip(), u"Παράμετροι Κτηματολογίου"_s);
    // A hidden action counts as disabled.
    QCOMPARE(button->isEnabled(), enabled && visible);
    QCOMPARE(button->isVisible(), visible);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
}

void TestCategoryButtons::clickRunsTheAction()
{
    TOxalCategoryButtons list;
    QAction action(u"Ένσημα"_s);
    TOxalCategoryButton *button = list.AddCategory(u"Ενσημα"_s)->AddButton(&action);
    QSignalSpy runs(&action, &QAction::triggered);
    list.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs.count(), 1);
    // A disabled action must stop clicks on its button as well, so the count stays at 1.
    action.setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs.count(), 1);
}

void TestCategoryButtons::buttonsFillTheListWidth()
{
    TOxalCategoryButtons list;
    QAction action(u"Οικ.Περίοδοι"_s);
    TOxalCategoryButton *button = list.AddCategory(u"Λογιστική"_s)->AddButton(&action);
    list.resize(160, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list, 60000));
    QCOMPARE(button->height(), TOxalCategoryButton::DefaultHeight);
    QVERIFY(button->width() >= TOxalCategoryButton::DefaultWidth);
    // The button must stretch to the viewport, with less than 10 pixels left over for margins. The
    // viewport is measured and not the list, because a frame or scroll bar takes part of the 160.
    QVERIFY(button->width() > list.viewport()->width() - 10);
}

void TestCategoryButtons::collapsingUnderTheCaption()
{
    TOxalCategoryButtons list;
    QAction action(u"Αγορές"_s);
    TOxalButtonCategory *category = list.AddCategory(u"Ενσημα"_s);
    TOxalCategoryButton *button = category->AddButton(&action);
    list.show();
    // The sign before the caption shows the state, minus for open and plus for collapsed.
    // Collapsing hides the buttons but keeps them in the category, so a second click brings them
    // back.
    QCOMPARE(category->Header()->text(), u"- Ενσημα"_s);
    QTest::mouseClick(category->Header(), Qt::LeftButton);
    QVERIFY(category->Collapsed());
    QCOMPARE(category->Header()->text(), u"+ Ενσημα"_s);
    QVERIFY(!button->isVisible());
    QTest::mouseClick(category->Header(), Qt::LeftButton);
    QVERIFY(!category->Collapsed());
    QVERIFY(button->isVisible());
}

void TestCategoryButtons::categoryWithoutCaption()
{
    TOxalCategoryButtons list;
    // A category without a caption still has its header object, just hidden, and a caption given
    // later makes it appear.
    TOxalButtonCategory *category = list.AddCategory(QString());
    list.show();
    QVERIFY(!category->Header()->isVisible());
    category->SetCaption(u"Εργασίες Συστήματος"_s);
    QVERIFY(category->Header()->isVisible());
}

void TestCategoryButtons::dragReordersWithinTheCategory()
{
    TOxalCategoryButtons list;
    QAction first(u"Α"_s), second(u"Β"_s), third(u"Γ"_s), elsewhere(u"Δ"_s);
    TOxalButtonCategory *category = list.AddCategory(u"Συγχωνεύσεις"_s);
    for (QAction *action : {&first, &second, &third})
        category->AddButton(action);
    TOxalCategoryButton *other = list.AddCategory(u"Μαζικές Διαγραφές"_s)->AddButton(&elsewhere);
    QSignalSpy runs(&first, &QAction::triggered);
    list.resize(160, 300);
    list.show();
    // The drag works with real button positions, so the list must be on the screen and laid out
    // before the centres are taken.
    QVERIFY(QTest::qWaitForWindowExposed(&list, 60000));

    TOxalCategoryButton *dragged = category->Buttons().at(0);
    QTest::mousePress(dragged, Qt::LeftButton);
    // Dropping the first button on the third puts it in that place and moves the others up: Α, Β,
    // Γ becomes Β, Γ, Α. The release must not count as a click, so the action does not run.
    sendMouse(dragged, QEvent::MouseMove, category->Buttons().at(2), Qt::LeftButton);
    sendMouse(dragged, QEvent::MouseButtonRelease, category->Buttons().at(2), Qt::NoButton);
    QCOMPARE(captionsOf(*category), (QStringList{u"Β"_s, u"Γ"_s, u"Α"_s}));
    QCOMPARE(runs.count(), 0);

    // Dropped on a button of another category, nothing moves.
    QTest::mousePress(dragged, Qt::LeftButton);
    sendMouse(dragged, QEvent::MouseMove, other, Qt::LeftButton);
    sendMouse(dragged, QEvent::MouseButtonRelease, other, Qt::NoButton);
    QCOMPARE(captionsOf(*category), (QStringList{u"Β"_s, u"Γ"_s, u"Α"_s}));
    QCOMPARE(runs.count(), 0);
}

void TestCategoryButtons::pictureFromTheImageList()
{
    TOxalImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(QPixmap(16, 16));
    images.Add(red);
    TOxalCategoryButtons list;
    list.SetImages(&images);
    QAction action(u"Ρυθμίσεις"_s);
    // The picture is chosen by a dynamic property of the action, counted from 0, so 1 picks the
    // red one.
    action.setProperty("ImageIndex", 1);
    TOxalCategoryButton *button = list.AddCategory(u"Κτηματολόγιο"_s)->AddButton(&action);
    QCOMPARE(button->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // Changing the text makes the button refresh from its action. The action has no icon of its
    // own, so a refresh that copied that icon would blank the picture; the second check guards
    // against this.
    action.setText(u"Παράμετροι"_s);
    QCOMPARE(button->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

QTEST_MAIN(TestCategoryButtons)
#include "tst_CategoryButtons.moc"
