/*
 * Drives a check box with an HTML caption through simulated mouse and key input and checks its
 * state, its signals and its painted pixels. Tests that need focus or shortcuts build a BoxWindow
 * and wait for active() before sending input; tests of plain properties use a box without a
 * window. A QSignalSpy separates user clicks, which fire OnClick, from setters and accelerators,
 * which change the state silently. Painting is checked by counting exact colours in a grabbed
 * image or by comparing two grabs.
 */
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_LinkOpener.h"

#include "ControlPixels.h"

#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// A check box in an active window, and a line edit to move the focus to.
class BoxWindow
{
public:
    // The window owns both children, so the raw pointers stay valid as long as this object lives.
    // The edit takes the focus, so each test starts with an unfocused box and has to focus it by a
    // click or by setFocus().
    BoxWindow()
    {
        m_window.resize(300, 100);
        m_box = new TOxalHTMLCheckBox(&m_window);
        m_box->setGeometry(10, 10, 200, 20);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        m_box->setFont(font);
        m_edit = new QLineEdit(&m_window);
        m_edit->setGeometry(10, 50, 100, 20);
        m_window.show();
        m_window.activateWindow();
        m_edit->setFocus();
    }

    // Focus and shortcuts work only in an active window, so tests that depend on them must see
    // this return true first. The wait ends as soon as the window is active; the 60 seconds are
    // only an upper limit.
    bool active() { return QTest::qWaitForWindowActive(&m_window, 60000); }
    TOxalHTMLCheckBox &box() { return *m_box; }
    QLineEdit &edit() { return *m_edit; }
    QWidget &window() { return m_window; }
    // A fixed pixel format lets exact colours be counted and two grabs be compared.
    QImage image() { return m_box->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private:
    QWidget m_window;
    TOxalHTMLCheckBox *m_box;
    QLineEdit *m_edit;
};

// In box coordinates. The glyph of a left-aligned box stands at the left edge, so x = 6 hits it,
// and y = 10 is the middle of the 20 pixel height.
const QPoint kOnGlyph(6, 10);

} // namespace

class tst_HTMLCheckBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsUncheckedWithItsClassName();
    void grayedReadsUncheckedAndClickChecksIt();
    void firstClickFocusesAndToggles();
    void anyButtonTogglesFocusedBox_data();
    void anyButtonTogglesFocusedBox();
    void releaseOutsideDoesNotToggle();
    void spaceTogglesAndClicks();
    void readOnlyKeepsStateButStillClicks();
    void setterFiresNoClick();
    void stateExAsInt_data();
    void stateExAsInt();
    void stateAsInt_data();
    void stateAsInt();
    void anchorOfFocusedBoxIsReportedAndBoxToggles();
    void desktopLinkIsOpened();
    void acceleratorTogglesWithoutClick();
    void rightJustifiedGlyphStandsAtRightEdge();
    void tickTakesCheckColour();
    void disabledCaptionIsEngraved();
    void versionReadsAsFourNumbers();
    void returnMovesOnLikeTab();
    void everyGlyphStyleShowsEachState_data();
    void everyGlyphStyleShowsEachState();
    void pressedLookWhileMouseDown();
    void layoutGivesRoomForTheCaption();
};

void tst_HTMLCheckBox::startsUncheckedWithItsClassName()
{
    TOxalHTMLCheckBox box;
    QCOMPARE(box.State(), cbUnchecked);
    QCOMPARE(box.Caption(), QStringLiteral("TOxalHTMLCheckBox"));
    QCOMPARE(box.ButtonType(), btOxal);
    QCOMPARE(box.size(), QSize(98, 20));
    QCOMPARE(box.ShadowOffset(), 1);
    QCOMPARE(box.URLColor(), clOxalBlue);
}

void tst_HTMLCheckBox::grayedReadsUncheckedAndClickChecksIt()
{
    BoxWindow window;
    QVERIFY(window.active());
    // The grayed state reads as unchecked through Checked() but as -1 through StateExAsInt(). A
    // click leads from it to checked, not to unchecked.
    window.box().SetState(cbGrayed);
    QVERIFY(!window.box().Checked());
    QCOMPARE(window.box().StateExAsInt(), -1);
    QSignalSpy clicks(&window.box(), &TOxalHTMLCheckBox::OnClick);
    QTest::mouseClick(&window.box(), Qt::LeftButton, {}, kOnGlyph);
    QVERIFY(window.box().Checked());
    QCOMPARE(clicks.count(), 1);
}

void tst_HTMLCheckBox::firstClickFocusesAndToggles()
{
    BoxWindow window;
    QVERIFY(window.active());
    QVERIFY(!window.box().Focused());
    QTest::mouseClick(&window.box(), Qt::LeftButton, {}, kOnGlyph);
    QVERIFY(window.box().Focused());
    QVERIFY(window.box().Checked());
    // x = 150 is far from the glyph but inside the 200 wide box: the whole area reacts, not just
    // the glyph.
    QTest::mouseClick(&window.box(), Qt::LeftButton, {}, QPoint(150, 10));
    QVERIFY(!window.box().Checked());
}

void tst_HTMLCheckBox::anyButtonTogglesFocusedBox_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Right and middle button behave like the left one, with one OnClick each. The box gets the focus
// beforehand, so this says nothing about the click that brings the focus.
void tst_HTMLCheckBox::anyButtonTogglesFocusedBox()
{
    QFETCH(Qt::MouseButton, button);
    BoxWindow window;
    QVERIFY(window.active());
    window.box().setFocus();
    QSignalSpy clicks(&window.box(), &TOxalHTMLCheckBox::OnClick);
    QTest::mouseClick(&window.box(), button, {}, kOnGlyph);
    QVERIFY(window.box().Checked());
    QCOMPARE(clicks.count(), 1);
}

void tst_HTMLCheckBox::releaseOutsideDoesNotToggle()
{
    BoxWindow window;
    QVERIFY(window.active());
    window.box().setFocus();
    QTest::mousePress(&window.box(), Qt::LeftButton, {}, kOnGlyph);
    QVERIFY(window.box().Down());
    // x = 250 lies beyond the 200 wide box. The release ends the pressed look but must leave the
    // state alone.
    QTest::mouseRelease(&window.box(), Qt::LeftButton, {}, QPoint(250, 10));
    QVERIFY(!window.box().Down());
    QVERIFY(!window.box().Checked());
}

void tst_HTMLCheckBox::spaceTogglesAndClicks()
{
    BoxWindow window;
    QVERIFY(window.active());
    window.box().setFocus();
    QSignalSpy clicks(&window.box(), &TOxalHTMLCheckBox::OnClick);
    // The key press only sets the pressed look; state and OnClick wait for the release, as with
    // the mouse.
    QTest::keyPress(&window.box(), Qt::Key_Space);
    QVERIFY(window.box().Down());
    QVERIFY(!window.box().Checked());
    QTest::keyRelease(&window.box(), Qt::Key_Space);
    QVERIFY(!window.box().Down());
    QVERIFY(window.box().Checked());
    QCOMPARE(clicks.count(), 1);
}

void tst_HTMLCheckBox::readOnlyKeepsStateButStillClicks()
{
    BoxWindow window;
    QVERIFY(window.active());
    window.box().SetReadOnly(true);
    window.box().SetCaption(QStringLiteral("&Print"));
    QSignalSpy clicks(&window.box(), &TOxalHTMLCheckBox::OnClick);
    // Four ways to toggle, all without effect on a read-only box. OnClick still fires for the
    // mouse and the space key, which makes 2; the accelerator and Toggle() add none.
    QTest::mouseClick(&window.box(), Qt::LeftButton, {}, kOnGlyph);
    QTest::keyClick(&window.box(), Qt::Key_Space);
    QTest::keyClick(&window.window(), Qt::Key_P, Qt::AltModifier);
    window.box().Toggle();
    QVERIFY(!window.box().Checked());
    QCOMPARE(clicks.count(), 2);
}

void tst_HTMLCheckBox::setterFiresNoClick()
{
    TOxalHTMLCheckBox box;
    QSignalSpy clicks(&box, &TOxalHTMLCheckBox::OnClick);
    // The state runs through checked, grayed and checked again, so the final Toggle() must end at
    // unchecked, all without a single OnClick.
    box.SetChecked(true);
    box.SetState(cbGrayed);
    box.SetStateExAsInt(1);
    box.Toggle();
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!box.Checked());
}

void tst_HTMLCheckBox::stateExAsInt_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("allowGrayed");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");
    // Only 1, 0 and -1 have a meaning, and -1 only when grayed is allowed. Anything else keeps the
    // old state: a checked box still reads 1 after 5 is written, and an unchecked one still reads
    // 0 after -2.
    QTest::newRow("checks") << int(cbUnchecked) << false << 1 << 1;
    QTest::newRow("unchecks") << int(cbChecked) << false << 0 << 0;
    QTest::newRow("grayed allowed") << int(cbChecked) << true << -1 << -1;
    QTest::newRow("grayed not allowed") << int(cbChecked) << false << -1 << 1;
    QTest::newRow("other value ignored") << int(cbChecked) << true << 5 << 1;
    QTest::newRow("other negative ignored") << int(cbUnchecked) << true << -2 << 0;
}

void tst_HTMLCheckBox::stateExAsInt()
{
    QFETCH(int, start);
    QFETCH(bool, allowGrayed);
    QFETCH(int, written);
    QFETCH(int, read);
    TOxalHTMLCheckBox box;
    box.SetState(TCheckBoxState(start));
    box.SetAllowGrayed(allowGrayed);
    box.SetStateExAsInt(written);
    QCOMPARE(box.StateExAsInt(), read);
}

// Unlike StateExAsInt, this property ignores no value: whatever is not 1 unchecks. The box starts
// checked so that the change can be seen.
void tst_HTMLCheckBox::stateAsInt_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");
    QTest::newRow("1 checks") << 1 << 1;
    QTest::newRow("0 unchecks") << 0 << 0;
    QTest::newRow("2 unchecks") << 2 << 0;
    QTest::newRow("-1 unchecks") << -1 << 0;
}

void tst_HTMLCheckBox::stateAsInt()
{
    QFETCH(int, written);
    QFETCH(int, read);
    TOxalHTMLCheckBox box;
    box.SetChecked(true);
    box.SetStateAsInt(written);
    QCOMPARE(box.StateAsInt(), read);
    QCOMPARE(box.Checked(), read == 1);
}

void tst_HTMLCheckBox::anchorOfFocusedBoxIsReportedAndBoxToggles()
{
    BoxWindow window;
    QVERIFY(window.active());
    window.box().SetCaption(QStringLiteral("<a href=\"ΟΡΟΙ\">Όροι</a> χρήσης"));
    const QPoint onLink = window.box().CaptionRect().topLeft() + QPoint(6, 6);
    QCOMPARE(window.box().AnchorAt(onLink), QStringLiteral("ΟΡΟΙ"));
    QSignalSpy anchors(&window.box(), &TOxalHTMLCheckBox::OnAnchorClick);
    // The press that focuses the box looks up no anchor.
    QTest::mouseClick(&window.box(), Qt::LeftButton, {}, onLink);
    QCOMPARE(anchors.count(), 0);
    QVERIFY(window.box().Checked());
    // With the focus already there, the same click reports the anchor and toggles as well, so the
    // box goes from checked back to unchecked.
    QTest::mouseClick(&window.box(), Qt::LeftButton, {}, onLink);
    QCOMPARE(anchors.count(), 1);
    QCOMPARE(anchors.first().at(0).toString(), QStringLiteral("ΟΡΟΙ"));
    QVERIFY(!window.box().Checked());
}

void tst_HTMLCheckBox::desktopLinkIsOpened()
{
    BoxWindow window;
    QVERIFY(window.active());
    window.box().SetCaption(QStringLiteral("<a href=\"mailto:grammateia@tavrion.gr\">Email</a>"));
    // The focus must be there first, since the click that brings it looks up no anchor.
    window.box().setFocus();
    QList<QUrl> opened;
    const TOxalLinkOpener previous = Oxal_SetLinkOpener([&opened](const QUrl &url) { opened << url; });
    QSignalSpy anchors(&window.box(), &TOxalHTMLCheckBox::OnAnchorClick);
    QTest::mouseClick(&window.box(), Qt::LeftButton, {}, window.box().CaptionRect().topLeft() + QPoint(6, 6));
    // The previous opener goes back before the first check. A failing QCOMPARE leaves the function
    // at once, and the installed lambda would then refer to a local list that no longer exists.
    Oxal_SetLinkOpener(previous);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().scheme(), QStringLiteral("mailto"));
    // A mailto link goes to the link opener instead of being reported through OnAnchorClick.
    QCOMPARE(anchors.count(), 0);
}

void tst_HTMLCheckBox::acceleratorTogglesWithoutClick()
{
    BoxWindow window;
    QVERIFY(window.active());
    // The caption mixes an accelerator mark with an HTML entity that starts with the same
    // character; Alt+P must still work.
    window.box().SetCaption(QStringLiteral("&Print &amp; more"));
    QSignalSpy clicks(&window.box(), &TOxalHTMLCheckBox::OnClick);
    QTest::keyClick(&window.window(), Qt::Key_P, Qt::AltModifier);
    QVERIFY(window.box().Checked());
    QCOMPARE(clicks.count(), 0);
    // Without TabStop the focus stays where it was.
    QVERIFY(window.edit().hasFocus());
    window.box().SetTabStop(true);
    QTest::keyClick(&window.window(), Qt::Key_P, Qt::AltModifier);
    QVERIFY(!window.box().Checked());
    QVERIFY(window.box().hasFocus());
}

void tst_HTMLCheckBox::rightJustifiedGlyphStandsAtRightEdge()
{
    BoxWindow window;
    // With an empty caption, black pixels can come only from the glyph.
    window.box().SetCaption(QString());
    window.box().SetAlignment(taRightJustify);
    const QImage image = window.image();
    const int width = window.box().width();
    QCOMPARE(countColour(image, QRect(0, 0, 20, 20), qRgb(0, 0, 0)), 0);
    QVERIFY(countColour(image, QRect(width - 20, 0, 20, 20), qRgb(0, 0, 0)) > 20);
    QCOMPARE(window.box().CaptionRect().left(), 0);
    // The glyph takes 17 columns from the caption: in the 200 wide box the caption ends at x =
    // 182.
    QCOMPARE(window.box().CaptionRect().right(), width - 1 - 17);
}

void tst_HTMLCheckBox::tickTakesCheckColour()
{
    BoxWindow window;
    window.box().SetCaption(QString());
    // Red, as the low byte holds the red channel. Red pixels in the strip can then come only from
    // the tick: none while unchecked, and none once the checked box is disabled.
    window.box().SetCheckColor(0x0000FF);
    const QRect strip = window.box().GlyphStrip();
    QCOMPARE(countColour(window.image(), strip, qRgb(255, 0, 0)), 0);
    window.box().SetChecked(true);
    QVERIFY(countColour(window.image(), strip, qRgb(255, 0, 0)) > 10);
    window.box().setEnabled(false);
    QCOMPARE(countColour(window.image(), strip, qRgb(255, 0, 0)), 0);
}

void tst_HTMLCheckBox::disabledCaptionIsEngraved()
{
    BoxWindow window;
    // Engraved text shows both a grey and a white copy. Bold, wide letters give enough pixels in
    // the pure colours despite antialiasing.
    window.box().SetCaption(QStringLiteral("<b>ΜΜΜΜ</b>"));
    window.box().setEnabled(false);
    const QImage image = window.image();
    const QRect caption = window.box().CaptionRect();
    QVERIFY(countColour(image, caption, qRgb(0x80, 0x80, 0x80)) > 10);
    QVERIFY(countColour(image, caption, qRgb(0xFF, 0xFF, 0xFF)) > 10);
}

void tst_HTMLCheckBox::versionReadsAsFourNumbers()
{
    TOxalHTMLCheckBox box;
    QCOMPARE(box.Version(), QStringLiteral("1.4.0.1"));
}

void tst_HTMLCheckBox::returnMovesOnLikeTab()
{
    BoxWindow window;
    QVERIFY(window.active());
    window.box().SetTabStop(true);
    window.box().setFocus();
    QTest::keyClick(&window.box(), Qt::Key_Return);
    QVERIFY(window.box().hasFocus());
    // Without this setting Return leaves the focus on the box. With it the focus moves on to the
    // edit, and the box is not toggled either way.
    window.box().SetReturnIsTab(true);
    QTest::keyClick(&window.box(), Qt::Key_Return);
    QVERIFY(window.edit().hasFocus());
    QVERIFY(!window.box().Checked());
}

void tst_HTMLCheckBox::everyGlyphStyleShowsEachState_data()
{
    QTest::addColumn<int>("style");
    // Rows are named by the number of the style. A new button type has to be added to this list by
    // hand to be covered.
    for (const TButtonType type : {btClassic, btBorland, btFlat, btVorn, btWinXP, btOxal, btTheme})
        QTest::newRow(qPrintable(QString::number(int(type)))) << int(type);
}

void tst_HTMLCheckBox::everyGlyphStyleShowsEachState()
{
    QFETCH(int, style);
    TOxalHTMLCheckBox box;
    // Without a caption, differences between two grabs come from the glyph alone.
    box.SetCaption(QString());
    box.SetButtonType(TButtonType(style));
    const auto shown = [&box](TCheckBoxState state) {
        box.SetState(state);
        return box.grab().toImage();
    };
    const QImage unchecked = shown(cbUnchecked);
    const QImage checked = shown(cbChecked);
    QVERIFY(checked != unchecked);
    // A grayed box of the picture styles shows the picture of an unchecked one.
    if (style != btVorn)
        QVERIFY(shown(cbGrayed) != unchecked);
    // From x = 22 to the right edge of the 98 wide default box both pictures must match, so the
    // glyph keeps to the left 22 columns.
    QCOMPARE(checked.copy(22, 0, 76, 20), unchecked.copy(22, 0, 76, 20));
}

void tst_HTMLCheckBox::pressedLookWhileMouseDown()
{
    BoxWindow window;
    QVERIFY(window.active());
    window.box().SetCaption(QString());
    window.box().setFocus();
    // Taken after the box has the focus, so that a focus mark cannot be what makes the pressed
    // picture differ.
    const QImage up = window.image();
    QTest::mousePress(&window.box(), Qt::LeftButton, {}, kOnGlyph);
    QVERIFY(window.box().Down());
    QVERIFY(window.image() != up);
    // Leaving the box with the button held releases the pressed look and coming back restores it,
    // so the final release still toggles.
    QTest::mouseMove(&window.box(), QPoint(250, 10));
    QVERIFY(!window.box().Down());
    QTest::mouseMove(&window.box(), kOnGlyph);
    QVERIFY(window.box().Down());
    QTest::mouseRelease(&window.box(), Qt::LeftButton, {}, kOnGlyph);
    QVERIFY(window.box().Checked());
}

// In a grid beside an input, as criteria lists place them, the box keeps its
// glyph and the whole caption.
void tst_HTMLCheckBox::layoutGivesRoomForTheCaption()
{
    QWidget form;
    auto *grid = new QGridLayout(&form);
    auto *box = new TOxalHTMLCheckBox(&form);
    box->SetCaption(QStringLiteral("<b>Ημερομηνία Δήλωσης:</b>"));
    grid->addWidget(box, 0, 0);
    grid->addWidget(new QLineEdit(&form), 0, 1);
    // The edit's column takes the spare width, so the box has to get its room through its own size
    // hint.
    grid->setColumnStretch(1, 1);
    form.resize(600, 60);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 60000));
    // The caption is bold through its markup, not through the widget's font, so the needed width
    // is measured with a bold copy.
    QFont bold = box->font();
    bold.setBold(true);
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Ημερομηνία Δήλωσης:"));
    QVERIFY2(box->CaptionRect().width() >= captionWidth, qPrintable(QString::number(box->width())));
    QVERIFY(box->height() >= 20);
    const QSize shortHint = box->sizeHint();
    box->SetCaption(QStringLiteral("<b>Ημερομηνία Δήλωσης και Πιστοποιητικού:</b>"));
    QVERIFY(box->sizeHint().width() > shortHint.width());
    // Squeezed, a caption that wraps asks for the height of its lines.
    QVERIFY(box->hasHeightForWidth());
    // 120 pixels are too few for one line, so the height asked for must exceed that at the hinted
    // width.
    QVERIFY(box->heightForWidth(box->sizeHint().width()) < box->heightForWidth(120));
}

QTEST_MAIN(tst_HTMLCheckBox)
#include "tst_HTMLCheckBox.moc"
