#include "Oxal_CaptionBarButtons.h"

#include <QMdiArea>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

class TestCaptionBarButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namesTakeTheLowestFreeNumber();
    void duplicatedNameIsRefused();
    void speedIsBounded_data();
    void speedIsBounded();
    void downFollowsTheGroup();
    void pressingAGroupedButtonPutsTheOthersUp();
    void releaseOutsideFiresNothing();
    void doubleClickIsASecondPressNotAMaximise();
    void buttonReachingIntoTheCaptionIsNotDrawn();
    void rollUpOnAStandAloneWindow();
    void rollUpAndStayOnTopRefusedOnAnMdiChild();
    void stayOnTopSetsAndClearsTheFlag();
    void hiddenButtonLeavesTheTitleBar();
    void buttonsAreDrawnOverTheTitleBar();
    void hintShowsUnderThePointer();
    void assignToCopiesEveryProperty();
    void linkFollowsTheFormIntoTheMdiArea();
};

namespace {

// An MDI area with one child window carrying caption-bar buttons.
struct CaptionMdiFixture {
    QMdiArea area;
    QWidget *form;
    QMdiSubWindow *subWindow;
    TOxalCaptionBarButtons *bar;

    explicit CaptionMdiFixture(const QString &title = u"Αντίδικος"_s)
    {
        area.resize(900, 600);
        form = new QWidget;
        form->setWindowTitle(title);
        subWindow = area.addSubWindow(form);
        subWindow->resize(600, 300);
        bar = new TOxalCaptionBarButtons(form);
        area.show();
    }

    bool shown() { return QTest::qWaitForWindowExposed(&area, 60000); }

    TmxCaptionButton *add(int width)
    {
        TmxCaptionButton *button = bar->Buttons()->Add();
        button->SetWidth(width);
        bar->Refresh();
        return button;
    }

    QPoint centre(const TmxCaptionButton *button) const { return button->ButtonRect().center(); }
};

// A stand-alone window with a layout, as the windows are built.
struct CaptionWindowFixture {
    QWidget form;
    TOxalCaptionBarButtons *bar;

    CaptionWindowFixture()
    {
        form.setWindowTitle(u"Κάρτα"_s);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(new QPlainTextEdit);
        form.resize(400, 300);
        bar = new TOxalCaptionBarButtons(&form);
    }
};

// As a double click reaches a widget: a click, then a press with the double
// click, then the release.
void captionDoubleClick(QWidget *widget, QPoint position)
{
    QTest::mouseMove(widget, position);
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    QTest::mousePress(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
}

int captionCount(const QList<QObject *> &senders, QObject *expected)
{
    return int(std::count(senders.begin(), senders.end(), expected));
}

} // namespace

void TestCaptionBarButtons::namesTakeTheLowestFreeNumber()
{
    CaptionMdiFixture w;
    TmxCaptionButtons *buttons = w.bar->Buttons();
    QCOMPARE(buttons->Add()->Name(), u"mxCaptionButton1"_s);
    QCOMPARE(buttons->Add()->Name(), u"mxCaptionButton2"_s);
    buttons->Delete(0);
    QCOMPARE(buttons->Add()->Name(), u"mxCaptionButton1"_s);
    QCOMPARE(buttons->Add()->Name(), u"mxCaptionButton3"_s);
    buttons->GetButton(0)->SetName(u"MXCAPTIONBUTTON4"_s);
    QCOMPARE(buttons->Add()->Name(), u"mxCaptionButton2"_s);
    QCOMPARE(buttons->Add()->Name(), u"mxCaptionButton5"_s);
    QCOMPARE(w.bar->ButtonByIndex(4), buttons->GetButton(4));
    QVERIFY(!w.bar->ButtonByIndex(5));
    QCOMPARE(w.bar->Version(), u"1.22"_s);
}

void TestCaptionBarButtons::duplicatedNameIsRefused()
{
    CaptionMdiFixture w;
    TmxCaptionButton *first = w.bar->Buttons()->Add();
    TmxCaptionButton *second = w.bar->Buttons()->Add();
    try {
        second->SetName(u"MXCaptionButton1"_s);
        QFAIL("a duplicated name was taken");
    } catch (const EmxCaptionButtonError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), u"Duplicated button name"_s);
    }
    QCOMPARE(second->Name(), u"mxCaptionButton2"_s);
    // The same name in another case is no change at all.
    first->SetName(u"MXCAPTIONBUTTON1"_s);
    QCOMPARE(first->Name(), u"mxCaptionButton1"_s);
    second->SetName(u"btnPerson"_s);
    QCOMPARE(second->Name(), u"btnPerson"_s);
}

void TestCaptionBarButtons::speedIsBounded_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("kept");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
    QTest::newRow("within") << 25 << 25;
    QTest::newRow("50") << 50 << 50;
    QTest::newRow("80") << 80 << 50;
}

void TestCaptionBarButtons::speedIsBounded()
{
    QFETCH(int, written);
    QFETCH(int, kept);
    CaptionMdiFixture w;
    TmxCaptionButton *button = w.bar->Buttons()->Add();
    QCOMPARE(button->Speed(), 30);
    button->SetSpeed(written);
    QCOMPARE(button->Speed(), kept);
}

void TestCaptionBarButtons::downFollowsTheGroup()
{
    CaptionMdiFixture w;
    TmxCaptionButton *button = w.bar->Buttons()->Add();
    button->SetDown(true);
    QVERIFY(!button->Down());
    button->SetAllowAllUp(true);
    QVERIFY(!button->AllowAllUp());

    button->SetGroupIndex(1);
    button->SetDown(true);
    QVERIFY(button->Down());
    button->SetDown(false);
    QVERIFY(button->Down());

    button->SetAllowAllUp(true);
    button->SetDown(false);
    QVERIFY(!button->Down());

    button->SetDown(true);
    button->SetGroupIndex(0);
    QVERIFY(!button->Down());
    QVERIFY(!button->AllowAllUp());
}

void TestCaptionBarButtons::pressingAGroupedButtonPutsTheOthersUp()
{
    CaptionMdiFixture w;
    TmxCaptionButton *left = w.add(40);
    TmxCaptionButton *right = w.add(40);
    TmxCaptionButton *other = w.add(40);
    for (TmxCaptionButton *button : {left, right})
        button->SetGroupIndex(7);
    other->SetGroupIndex(8);
    other->SetDown(true);
    right->SetDown(true);
    QVERIFY(w.shown());
    QList<QObject *> clicks;
    left->SetOnClick([&clicks](QObject *sender) { clicks << sender; });

    QTest::mouseClick(w.subWindow, Qt::LeftButton, {}, w.centre(left));
    QVERIFY(left->Down());
    QVERIFY(!right->Down());
    QVERIFY(other->Down());
    // A button of a group acts only when its click leaves it up.
    QVERIFY(clicks.isEmpty());

    left->SetAllowAllUp(true);
    QVERIFY(right->AllowAllUp());
    QTest::mouseClick(w.subWindow, Qt::LeftButton, {}, w.centre(left));
    QVERIFY(!left->Down());
    QCOMPARE(clicks, QList<QObject *>{w.form});
}

void TestCaptionBarButtons::releaseOutsideFiresNothing()
{
    CaptionMdiFixture w;
    TmxCaptionButton *button = w.add(0);
    TmxCaptionButton *beside = w.add(0);
    QVERIFY(w.shown());
    QList<QObject *> clicks;
    button->SetOnClick([&clicks](QObject *sender) { clicks << sender; });
    beside->SetOnClick([&clicks](QObject *) { clicks << nullptr; });
    const QPoint outside = w.centre(button) + QPoint(0, 60);
    const QPoint position = w.subWindow->pos();

    QTest::mousePress(w.subWindow, Qt::LeftButton, {}, w.centre(button));
    QVERIFY(button->Pressed());
    QTest::mouseMove(w.subWindow, outside);
    QVERIFY(!button->Focused());
    QTest::mouseRelease(w.subWindow, Qt::LeftButton, {}, outside);
    QVERIFY(clicks.isEmpty());
    QVERIFY(!button->Pressed());

    QTest::mousePress(w.subWindow, Qt::LeftButton, {}, w.centre(button));
    QTest::mouseMove(w.subWindow, outside);
    QTest::mouseMove(w.subWindow, w.centre(button));
    QVERIFY(button->Focused());
    QTest::mouseRelease(w.subWindow, Qt::LeftButton, {}, w.centre(button));
    QCOMPARE(clicks, QList<QObject *>{w.form});

    // A press on one button released over another fires neither.
    QTest::mousePress(w.subWindow, Qt::LeftButton, {}, w.centre(beside));
    QTest::mouseMove(w.subWindow, w.centre(button));
    QTest::mouseRelease(w.subWindow, Qt::LeftButton, {}, w.centre(button));
    QCOMPARE(clicks.size(), 1);
    // The sub-window did not move under the presses.
    QCOMPARE(w.subWindow->pos(), position);
}

void TestCaptionBarButtons::doubleClickIsASecondPressNotAMaximise()
{
    CaptionMdiFixture w;
    TmxCaptionButton *button = w.add(100);
    QVERIFY(w.shown());
    QList<QObject *> clicks;
    button->SetOnClick([&clicks](QObject *sender) { clicks << sender; });
    captionDoubleClick(w.subWindow, w.centre(button));
    QVERIFY(!w.subWindow->isMaximized());
    QCOMPARE(captionCount(clicks, w.form), 2);

    // Elsewhere on the title the double click still maximises.
    captionDoubleClick(w.subWindow, QPoint(button->ButtonRect().left() - 20, w.centre(button).y()));
    QVERIFY(w.subWindow->isMaximized());
}

void TestCaptionBarButtons::buttonReachingIntoTheCaptionIsNotDrawn()
{
    CaptionMdiFixture w(u"Κάρτα αντιδίκου με πολύ μεγάλο τίτλο"_s);
    TmxCaptionButton *first = w.add(60);
    TmxCaptionButton *wide = w.add(400);
    TmxCaptionButton *after = w.add(20);
    QVERIFY(w.shown());
    QVERIFY(!first->ButtonRect().isEmpty());
    QCOMPARE(wide->ButtonRect(), QRect());
    QCOMPARE(after->ButtonRect(), QRect());
    QCOMPARE(w.bar->LastLeft(), first->ButtonRect().left());
    QList<QObject *> clicks;
    wide->SetOnClick([&clicks](QObject *sender) { clicks << sender; });
    after->SetOnClick([&clicks](QObject *sender) { clicks << sender; });
    const QPoint whereItWouldBe(first->ButtonRect().left() - 30, w.centre(first).y());
    QTest::mouseClick(w.subWindow, Qt::LeftButton, {}, whereItWouldBe);
    QVERIFY(clicks.isEmpty());

    // Narrow enough, it stands left of the first one.
    wide->SetWidth(30);
    QCOMPARE(wide->ButtonRect().right() + 1, first->ButtonRect().left());
    QVERIFY(!after->ButtonRect().isEmpty());
}

void TestCaptionBarButtons::rollUpOnAStandAloneWindow()
{
    CaptionWindowFixture w;
    TmxCaptionButton *roller = w.bar->Buttons()->Add();
    roller->SetButtonType(TmxCaptionButton::btRoller);
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form, 60000));
    QWidget *strip = w.bar->CaptionFrame();
    QVERIFY(strip && strip->parentWidget() == &w.form);
    QCOMPARE(strip->width(), 400);

    QTest::mouseClick(strip, Qt::LeftButton, {}, roller->ButtonRect().center());
    QVERIFY(roller->RolledUp());
    QCOMPARE(w.form.height(), strip->height());
    QTest::mouseClick(strip, Qt::LeftButton, {}, roller->ButtonRect().center());
    QVERIFY(!roller->RolledUp());
    QCOMPARE(w.form.height(), 300);

    roller->SetAnimate(true);
    roller->SetSpeed(50);
    roller->SetRolledUp(true);
    QCOMPARE(w.form.height(), strip->height());
    roller->SetRolledUp(false);
    QCOMPARE(w.form.height(), 300);

    // Another type unrolls it.
    roller->SetRolledUp(true);
    roller->SetButtonType(TmxCaptionButton::btCustom);
    roller->SetButtonType(TmxCaptionButton::btRoller);
    QVERIFY(!roller->RolledUp());
    QCOMPARE(w.form.height(), 300);
}

void TestCaptionBarButtons::rollUpAndStayOnTopRefusedOnAnMdiChild()
{
    CaptionMdiFixture w;
    TmxCaptionButton *roller = w.add(0);
    roller->SetButtonType(TmxCaptionButton::btRoller);
    TmxCaptionButton *stay = w.add(0);
    stay->SetButtonType(TmxCaptionButton::btStayOnTop);
    QVERIFY(w.shown());
    const QSize size = w.subWindow->size();
    QTest::mouseClick(w.subWindow, Qt::LeftButton, {}, w.centre(roller));
    QVERIFY(!roller->RolledUp());
    stay->SetStayOnTop(true);
    QVERIFY(!stay->StayOnTop());
    QCOMPARE(w.subWindow->size(), size);
    QVERIFY(!(w.form->windowFlags() & Qt::WindowStaysOnTopHint));

    // A custom button keeps its own state out of both.
    CaptionWindowFixture window;
    TmxCaptionButton *custom = window.bar->Buttons()->Add();
    custom->SetRolledUp(true);
    custom->SetStayOnTop(true);
    QVERIFY(!custom->RolledUp());
    QVERIFY(!custom->StayOnTop());
    QCOMPARE(window.form.height(), 300);
}

void TestCaptionBarButtons::stayOnTopSetsAndClearsTheFlag()
{
    CaptionWindowFixture w;
    TmxCaptionButton *stay = w.bar->Buttons()->Add();
    stay->SetButtonType(TmxCaptionButton::btStayOnTop);
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form, 60000));
    QTest::mouseClick(w.bar->CaptionFrame(), Qt::LeftButton, {}, stay->ButtonRect().center());
    QVERIFY(stay->StayOnTop());
    QVERIFY(w.form.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(w.form.isVisible());
    stay->SetStayOnTop(false);
    QVERIFY(!(w.form.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(w.form.isVisible());
}

void TestCaptionBarButtons::hiddenButtonLeavesTheTitleBar()
{
    CaptionMdiFixture w;
    TmxCaptionButton *person = w.add(100);
    person->SetCaption(u"Πρόσωπο"_s);
    TmxCaptionButton *next = w.add(0);
    QVERIFY(w.shown());
    QList<QObject *> clicks;
    person->SetOnClick([&clicks](QObject *sender) { clicks << sender; });
    QCOMPARE(person->ButtonRect().width(), 100);
    QTest::mouseClick(w.subWindow, Qt::LeftButton, {}, w.centre(person));
    QCOMPARE(clicks, QList<QObject *>{w.form});

    const int nextLeft = next->ButtonRect().left();
    const QPoint where = w.centre(person);
    person->SetVisible(false);
    QCOMPARE(person->ButtonRect(), QRect());
    QCOMPARE(next->ButtonRect().left(), nextLeft + 100);
    QTest::mouseClick(w.subWindow, Qt::LeftButton, {}, where);
    QCOMPARE(clicks.size(), 1);
    person->SetVisible(true);
    QCOMPARE(next->ButtonRect().left(), nextLeft);
}

void TestCaptionBarButtons::buttonsAreDrawnOverTheTitleBar()
{
    CaptionMdiFixture w;
    TmxCaptionButton *painted = w.add(30);
    painted->SetButtonGlyph(bgOwnerDraw);
    QList<TOwnerDrawState> states;
    painted->SetOnDrawButton([&states](QObject *, QPainter &canvas, QRect rect, TOwnerDrawState state) {
        canvas.fillRect(rect, Qt::red);
        states << state;
    });
    TmxCaptionButton *closeGlyph = w.add(0);
    closeGlyph->SetButtonGlyph(bgClose);
    QVERIFY(w.shown());
    const QImage image = w.subWindow->grab().toImage();
    QCOMPARE(image.pixelColor(w.centre(painted)), QColor(Qt::red));
    QVERIFY(!states.isEmpty());
    QCOMPARE(states.last(), 0);

    painted->SetEnabled(false);
    w.subWindow->grab();
    QCOMPARE(states.last(), TOwnerDrawState(odDisabled));
    // The system close glyph stands left of the sub-window's own buttons.
    QVERIFY(closeGlyph->ButtonRect().right() < painted->ButtonRect().left());
}

void TestCaptionBarButtons::hintShowsUnderThePointer()
{
    CaptionMdiFixture w;
    TmxCaptionButton *button = w.add(60);
    button->SetHint(u"Στοιχεία προσώπου"_s);
    QVERIFY(w.shown());
    QTest::mouseMove(w.subWindow, w.centre(button));
    QVERIFY(button->Focused());
    QVERIFY(button->HintShown());
    QLabel *hint = button->HintWindow();
    QVERIFY(hint->isVisible());
    const QPoint global = w.subWindow->mapToGlobal(w.centre(button));
    const int textWidth = QFontMetrics(hint->font()).horizontalAdvance(u"Στοιχεία προσώπου"_s);
    QCOMPARE(hint->geometry(), QRect(global.x(), global.y() + 10, textWidth + 7, 15));
    QTest::mouseMove(w.subWindow, w.centre(button) + QPoint(0, 80));
    QVERIFY(!hint->isVisible());
    QVERIFY(!button->Focused());
}

void TestCaptionBarButtons::assignToCopiesEveryProperty()
{
    CaptionMdiFixture w;
    TmxCaptionButton *source = w.bar->Buttons()->Add();
    TmxCaptionButton *copy = w.bar->Buttons()->Add();
    QMenu menu;
    int fired = 0;
    source->SetTag(12);
    source->SetCaption(u"Τηλέφωνα"_s);
    source->SetGroupIndex(3);
    source->SetAllowAllUp(true);
    source->SetDown(true);
    source->SetAnimate(true);
    source->SetButtonGlyph(bgHelp);
    source->SetHint(u"Βοήθεια"_s);
    source->SetSeparator(4);
    source->SetWidth(70);
    source->SetSpeed(12);
    source->SetEnabled(false);
    source->SetPopupMenu(&menu);
    source->SetDropDownMenu(&menu);
    source->SetOnClick([&fired](QObject *) { ++fired; });
    w.bar->Buttons()->SetButton(1, *source);
    QCOMPARE(copy->Name(), source->Name());
    QCOMPARE(copy->Tag(), 12);
    QCOMPARE(copy->Caption(), u"Τηλέφωνα"_s);
    QCOMPARE(copy->GroupIndex(), 3);
    QVERIFY(copy->AllowAllUp());
    QVERIFY(copy->Down());
    QVERIFY(copy->Animate());
    QCOMPARE(copy->ButtonGlyph(), bgHelp);
    QCOMPARE(copy->Hint(), u"Βοήθεια"_s);
    QCOMPARE(copy->Separator(), 4);
    QCOMPARE(copy->Width(), 70);
    QCOMPARE(copy->Speed(), 12);
    QVERIFY(!copy->Enabled());
    QCOMPARE(copy->PopupMenu(), &menu);
    QCOMPARE(copy->DropDownMenu(), &menu);
    copy->OnClick()(nullptr);
    QCOMPARE(fired, 1);
}

void TestCaptionBarButtons::linkFollowsTheFormIntoTheMdiArea()
{
    QMdiArea area;
    area.resize(800, 500);
    auto *form = new QWidget;
    form->setWindowTitle(u"Υπόθεση"_s);
    auto *bar = new TOxalCaptionBarButtons(form);
    QWidget *strip = bar->CaptionFrame();
    QVERIFY(strip && strip->parentWidget() == form);
    QCOMPARE(form->contentsMargins().top(), strip->height());

    QMdiSubWindow *subWindow = area.addSubWindow(form);
    QCOMPARE(bar->CaptionFrame(), subWindow);
    QVERIFY(bar->OnMdiChild());
    QCOMPARE(form->contentsMargins().top(), 0);
    QVERIFY(!form->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly));

    // Removing the component leaves the sub-window to itself.
    delete bar;
    subWindow->resize(600, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area, 60000));
    captionDoubleClick(subWindow, QPoint(200, 14));
    QVERIFY(subWindow->isMaximized());
}

QTEST_MAIN(TestCaptionBarButtons)
#include "tst_CaptionBarButtons.moc"
