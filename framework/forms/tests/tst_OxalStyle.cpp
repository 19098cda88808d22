/*
 * Tests which controls on a form TOxalStyle takes over, how it paints them and how it gives them
 * back. The usual path is to build a TStyleTestWindow, change XPSettings, and only then call
 * SetActive(true), because the choice of controls is made at that call. SubClassOf then tells
 * whether a control was taken, and a pixel from a grabbed picture tells how it was drawn. Expected
 * shades are computed from a base colour with the Oxal_ colour routines. Input reaches the
 * controls as events sent straight to them, so no window has to be shown.
 */
#include "OxalStyle.h"
#include "OxalStyleSubClass.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_DbEdit.h"
#include "Oxal_Edit.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_UCSet.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleOption>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// QColor::rgb() gives an alpha of 255, so comparing its result with a grabbed pixel also demands
// that the pixel be opaque.
QRgb styleTestRgb(TColor color)
{
    return Oxal_ToQColor(color).rgb();
}

// grab() paints the widget even while its window is hidden. The coordinates count picture pixels,
// which equal widget coordinates at a device pixel ratio of 1.
QRgb styleTestPixel(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixel(x, y);
}

// A window with a panel in a colour of its own: an edit directly on the
// window, an edit and a button on the panel.
struct TStyleTestWindow
{
    // Members are initialised in the order they are declared, so the window must stay the first
    // one: the other objects are created with it, or with its panel, as their parent.
    TStyleTestWindow()
        : panel(new TOxalPanel(&window))
        , formEdit(new TOxalEdit(&window))
        , panelEdit(new TOxalEdit(panel))
        , button(new TOxalButton(u"Αποθήκευση"_s, panel))
        , painter(new TOxalStyle(&window))
    {
        window.resize(400, 300);
        panel->setGeometry(10, 60, 380, 200);
        QPalette colours = panel->palette();
        // The panel differs in colour from the window, so a shade derived from a control's direct
        // parent can be told from one derived from the form. The expected values in
        // editBorder_data, comboArrow and panelBevels repeat these three numbers and must change
        // with them.
        colours.setColor(QPalette::Window, QColor(200, 100, 50));
        panel->setPalette(colours);
        // A child widget otherwise leaves its background to its parent, and the panel's colour
        // would not reach the grabbed picture.
        panel->setAutoFillBackground(true);
        formEdit->setGeometry(10, 10, 120, 22);
        // At 120 by 22, pixel (0, 11) is halfway down the left edge and (60, 0) is the middle of
        // the top edge; editBorder reads both.
        panelEdit->setGeometry(10, 10, 120, 22);
        // With a height of 26, pixel (0, 13) lies halfway down the left border, the place
        // spaceHeldButton watches.
        button->setGeometry(10, 50, 100, 26);
    }

    // Gives a control its hot look without a real pointer. sendEvent returns after the event has
    // been handled, so the next grab already shows the result.
    void enter(QWidget *widget)
    {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(widget, &event);
    }

    // The window is held by value, and its destructor deletes the child widgets; the raw pointers
    // below must therefore not be deleted after it.
    QWidget window;
    TOxalPanel *panel;
    TOxalEdit *formEdit;
    TOxalEdit *panelEdit;
    TOxalButton *button;
    TOxalStyle *painter;
};

// While a key is held down, Qt delivers pairs of release and press marked as auto-repeat. The flag
// lets a test tell those pairs from the real press and the real release.
void styleTestKey(QWidget *widget, QEvent::Type type, bool autoRepeat)
{
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, u" "_s, autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

void styleTestMouse(QWidget *widget, QEvent::Type type)
{
    const QPointF at(5, 5);
    // The buttons argument is the state after the event: the left button is still down for a press
    // or a double click, but no longer for a release.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data runs
// first and fills a table, and the slot of the same name is then repeated for each row. The tests
// build their own widgets, so a row does not depend on the one before it.
class TestOxalStyleControls : public QObject
{
    Q_OBJECT

private slots:
    void settingsDefaults();
    void settingsStreamByName();
    void settingsAssign();
    void workingColors_data();
    void workingColors();
    void editBorder_data();
    void editBorder();
    void formChildrenNeedFormContainer();
    void dbEditTakenWhateverMaskEdit();
    void tag999KeepsOwnLook_data();
    void tag999KeepsOwnLook();
    void sameActiveValueDoesNothing();
    void switchingOffRestoresLook();
    void comboArrow_data();
    void comboArrow();
    void droppedComboButton();
    void panelBevels_data();
    void panelBevels();
    void spaceHeldButton();
    void doubleClickPressesTwice();
    void destroyedControlLeavesPainter();
    void setFormMovesThePainter();
    void membersThatSelectNothing();
};

void TestOxalStyleControls::settingsDefaults()
{
    TOxalXPSet set;
    // The glyph tests for menus rely on these two defaults: an idle glyph is expected 30 lighter,
    // and a disabled one is greyed with 10.
    QCOMPARE(set.DimLevel(), 30);
    QCOMPARE(set.GrayLevel(), 10);
    QCOMPARE(set.Color, clBtnFace);
    QCOMPARE(set.SelectColor, clHighlight);
    QCOMPARE(set.DisabledColor, clInactiveCaption);
    QCOMPARE(set.FontColor(), clMenuText);
    QCOMPARE(set.SelectFontColor, clMenuText);
    QCOMPARE(set.IconWidth, 24);
    QVERIFY(set.DrawSelect && set.UseSystemColors);
    QVERIFY(!set.OverrideOwnerDraw && !set.Gradient && !set.FlatMenu && !set.AutoDetect);
    // 1023 has the ten lowest bits set, one for each container name listed in
    // settingsStreamByName.
    QCOMPARE(set.XPContainers, TOxalXPContainers(1023));
    // 65535 sets bits 0 to 15. Memos are not among them, so switchingOffRestoresLook has to add
    // their bit itself.
    QCOMPARE(set.XPControls, TOxalXPControls(65535));
    QCOMPARE(set.Font(), QApplication::font("QMenu"));
}

// The sets are kept as bit masks but exchanged as text through the Qt property system, so a stored
// form depends on the names and not on the bit numbers.
void TestOxalStyleControls::settingsStreamByName()
{
    TOxalXPSet set;
    QCOMPARE(set.property("XPContainers").toString(),
             u"[xccForm,xccFrame,xccToolbar,xccCoolbar,xccControlbar,xccPanel,xccScrollBox,xccGroupBox,"
             u"xccTabSheet,xccPageScroller]"_s);
    // The blank after the comma is ignored and the unknown name is skipped, while setProperty
    // still succeeds. Three of the four names therefore end up as bits.
    QVERIFY(set.setProperty("XPControls", u"[xcEdit,xcOxalMemo, xcMaskEdit,xcUnknown]"_s));
    QCOMPARE(set.XPControls, TOxalXPControls((1u << xcEdit) | (1u << xcOxalMemo) | (1u << xcMaskEdit)));
    // Names are written in the order of their bits, not in the order they were read: xcMaskEdit
    // now comes before xcOxalMemo.
    QCOMPARE(set.property("XPControls").toString(), u"[xcEdit,xcMaskEdit,xcOxalMemo]"_s);
    QVERIFY(set.setProperty("XPContainers", u"[]"_s));
    QCOMPARE(set.XPContainers, TOxalXPContainers(0));
    QVERIFY(set.setProperty("DimLevel", 55));
    QCOMPARE(set.DimLevel(), 55);
}

void TestOxalStyleControls::settingsAssign()
{
    TOxalXPSet source;
    // The values differ from the defaults checked in settingsDefaults, for instance 12 against 30
    // here and 30 against 24 for IconWidth, so a field that Assign left out would show up.
    source.SetDimLevel(12);
    source.SetGrayLevel(7);
    QFont font(u"Serif"_s, 15);
    source.SetFont(font);
    source.SetFontColor(clRed);
    source.SelectColor = clLime;
    source.IconWidth = 30;
    source.FlatMenu = true;
    source.XPControls = 5;
    source.BitBtnColor = clNavy;
    TOxalXPSet target;
    target.Assign(source);
    QCOMPARE(target.DimLevel(), 12);
    QCOMPARE(target.GrayLevel(), 7);
    QCOMPARE(target.Font(), font);
    QCOMPARE(target.FontColor(), clRed);
    QCOMPARE(target.SelectColor, clLime);
    QCOMPARE(target.IconWidth, 30);
    QVERIFY(target.FlatMenu);
    QCOMPARE(target.XPControls, TOxalXPControls(5));
    QCOMPARE(target.BitBtnColor, clNavy);
}

void TestOxalStyleControls::workingColors_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("systemColors");
    QTest::addColumn<quint32>("select");
    QTest::addColumn<quint32>("checkedArea");
    QTest::addColumn<quint32>("checkedAreaSelect");
    QTest::addColumn<quint32>("menuColor");
    // The own colour must equal the SelectColor set in workingColors. In the rows with system
    // colours it plays no part, and the shades start from clHighlight instead.
    const TColor mine = 0x4080C0;
    QTest::newRow("true colour, own colours") << 32 << false << Oxal_LightenColor(mine, 68)
                                              << Oxal_LightenColor(mine, 80) << Oxal_LightenColor(mine, 50)
                                              << clBtnFace;
    // At 256 colours no blends are computed: the selection colour is used as it is, and the
    // checked areas fall back to plain white and silver.
    QTest::newRow("256 colours, own colours") << 8 << false << mine << clWhite << clSilver << clBtnFace;
    QTest::newRow("true colour, system colours")
        << 32 << true << Oxal_LightenColor(clHighlight, 68) << Oxal_LightenColor(clHighlight, 80)
        << Oxal_LightenColor(clHighlight, 50) << Oxal_LightenColor(clBtnFace, 86);
    QTest::newRow("256 colours, system colours") << 8 << true << clWhite << clWhite << clWhite << clWhite;
}

void TestOxalStyleControls::workingColors()
{
    QFETCH(int, depth);
    QFETCH(bool, systemColors);
    QWidget window;
    // Declared after the window, so the painter is destroyed before the form it was made for.
    TOxalStyle painter(&window);
    painter.XPSettings()->SelectColor = 0x4080C0;
    painter.XPSettings()->UseSystemColors = systemColors;
    painter.SetColorDepth(depth);
    // The working colours are computed here from the settings and the depth, so both must be set
    // before this call.
    painter.RefreshColors(nullptr);
    // The limit lies between 15 and 16 bits; a depth of 32 therefore counts as well, whatever the
    // method's name suggests.
    QCOMPARE(painter.Is16Bit(), depth > 15);
    QTEST(painter.Colors().FFSelectColor, "select");
    QTEST(painter.Colors().FCheckedAreaColor, "checkedArea");
    QTEST(painter.Colors().FCheckedAreaSelectColor, "checkedAreaSelect");
    QTEST(painter.Colors().FFColor, "menuColor");
}

void TestOxalStyleControls::editBorder_data()
{
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<quint32>("expected");
    const TColor parent = Oxal_RGB(200, 100, 50);
    // Without a border the idle edge takes the parent's colour and so melts into the panel. A hot
    // edit gets a lightened highlight colour, in a stronger tone (60 instead of 80) when it has a
    // border.
    QTest::newRow("no border, idle") << false << false << parent;
    QTest::newRow("no border, hot") << false << true << Oxal_LightenColor(clHighlight, 80);
    QTest::newRow("border, idle") << true << false << Oxal_DarkenColor(parent, 60);
    QTest::newRow("border, hot") << true << true << Oxal_LightenColor(clHighlight, 60);
}

void TestOxalStyleControls::editBorder()
{
    QFETCH(bool, bordered);
    QFETCH(bool, hot);
    QFETCH(quint32, expected);
    TStyleTestWindow w;
    w.panelEdit->setFrame(bordered);
    w.painter->SetActive(true);
    QVERIFY(w.painter->SubClassOf(w.panelEdit));
    if (hot)
        w.enter(w.panelEdit);
    // Two sides are sampled at their middle, away from the corners.
    QCOMPARE(styleTestPixel(w.panelEdit, 0, 11), styleTestRgb(expected));
    QCOMPARE(styleTestPixel(w.panelEdit, 60, 0), styleTestRgb(expected));
}

void TestOxalStyleControls::formChildrenNeedFormContainer()
{
    TStyleTestWindow w;
    // Clears just the bit for the form. Edits directly on the window are then passed over, while
    // the one on the panel still qualifies through its own container.
    w.painter->XPSettings()->XPContainers = TOxalXPContainers(1023 & ~(1u << xccForm));
    w.painter->SetActive(true);
    QVERIFY(!w.painter->SubClassOf(w.formEdit));
    QVERIFY(w.painter->SubClassOf(w.panelEdit));
    // The sets are read when the painter becomes active, so it has to be switched off and on again
    // before a changed set counts.
    w.painter->SetActive(false);
    w.painter->XPSettings()->XPContainers = 1023;
    w.painter->SetActive(true);
    QVERIFY(w.painter->SubClassOf(w.formEdit));
}

void TestOxalStyleControls::dbEditTakenWhateverMaskEdit()
{
    QWidget window;
    auto *dbEdit = new TOxalDbEdit(&window);
    auto *plain = new QLineEdit(&window);
    TOxalStyle painter(&window);
    // With this bit cleared the plain QLineEdit is left alone and keeps the application's style,
    // yet the TOxalDbEdit is still taken.
    painter.XPSettings()->XPControls = TOxalXPControls(65535 & ~(1u << xcMaskEdit));
    painter.SetActive(true);
    QVERIFY(painter.SubClassOf(dbEdit));
    QVERIFY(!painter.SubClassOf(plain));
    QCOMPARE(plain->style(), QApplication::style());
}

void TestOxalStyleControls::tag999KeepsOwnLook_data()
{
    QTest::addColumn<bool>("onParent");
    QTest::newRow("control") << false;
    QTest::newRow("parent") << true;
}

void TestOxalStyleControls::tag999KeepsOwnLook()
{
    QFETCH(bool, onParent);
    TStyleTestWindow w;
    (onParent ? static_cast<QWidget *>(w.panel) : w.panelEdit)->setProperty("Tag", 999);
    // Taken after the tag is set but before the painter is active, so a difference in the last
    // comparison could come only from the painter.
    const QImage before = w.panelEdit->grab().toImage();
    w.painter->SetActive(true);
    // Holds for both rows: a tag of 999 on the parent shields the edit inside it just as a tag on
    // the edit itself does.
    QVERIFY(!w.painter->SubClassOf(w.panelEdit));
    // Shows that the painter did become active; without this the test would also pass if nothing
    // was taken at all.
    QVERIFY(w.painter->SubClassOf(w.formEdit));
    QCOMPARE(w.panelEdit->grab().toImage(), before);
}

void TestOxalStyleControls::sameActiveValueDoesNothing()
{
    TStyleTestWindow w;
    w.painter->SetActive(false);
    QCOMPARE(w.formEdit->style(), QApplication::style());
    w.painter->SetActive(true);
    auto *later = new TOxalEdit(&w.window);
    // The painter is already active, so this call returns without looking for new controls, and
    // the edit created just before stays untouched. Loaded() is the call that searches the form
    // again.
    w.painter->SetActive(true);
    QVERIFY(!w.painter->SubClassOf(later));
    w.painter->Loaded();
    QVERIFY(w.painter->SubClassOf(later));
}

void TestOxalStyleControls::switchingOffRestoresLook()
{
    TStyleTestWindow w;
    auto *combo = new TOxalComboBox(w.panel);
    combo->addItem(u"Αθήνα"_s);
    combo->setGeometry(150, 10, 120, 22);
    auto *memo = new TOxalMemo(w.panel);
    memo->setGeometry(150, 40, 120, 60);
    // The frame has to be set before the first pictures are taken, as they are what the final
    // state is compared with.
    w.panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel's picture includes its children, so it changes along with them as well as through
    // its own bevel.
    const QList<QWidget *> controls{w.formEdit, w.panelEdit, w.button, combo, memo, w.panel};
    QList<QImage> before;
    for (QWidget *control : controls)
        before.append(control->grab().toImage());
    // Memos are not among the kinds taken by default.
    w.painter->XPSettings()->XPControls |= 1u << xcOxalMemo;
    w.painter->SetActive(true);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QVERIFY2(w.painter->SubClassOf(controls.at(i)), qPrintable(QString::number(i)));
        // Each control must look different while taken; otherwise the comparison after switching
        // off would prove nothing. The index in the message tells which control failed.
        QVERIFY2(controls.at(i)->grab().toImage() != before.at(i), qPrintable(QString::number(i)));
    }
    w.painter->SetActive(false);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QCOMPARE(controls.at(i)->style(), QApplication::style());
        QCOMPARE(controls.at(i)->grab().toImage(), before.at(i));
    }
}

void TestOxalStyleControls::comboArrow_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<quint32>("arrow");
    QTest::newRow("enabled") << true << clBlack;
    QTest::newRow("disabled") << false << clWhite;
}

void TestOxalStyleControls::comboArrow()
{
    QFETCH(bool, enabled);
    QFETCH(quint32, arrow);
    TStyleTestWindow w;
    auto *combo = new TOxalComboBox(w.panel);
    combo->addItem(u"Πειραιάς"_s);
    combo->setGeometry(150, 10, 120, 22);
    combo->setEnabled(enabled);
    w.painter->SetActive(true);
    const QImage image = combo->grab().toImage();
    // The arrow's upper row covers the five pixels 110 to 114. Their middle is 112, where the tip
    // is looked for two rows lower.
    for (int x = 110; x < 115; ++x)
        QCOMPARE(image.pixel(x, 10), styleTestRgb(arrow));
    QCOMPARE(image.pixel(112, 12), styleTestRgb(arrow));
    // An idle combo shows no frame of its own: its edge has the colour of the panel behind it.
    QCOMPARE(image.pixel(0, 11), styleTestRgb(Oxal_RGB(200, 100, 50)));
}

void TestOxalStyleControls::droppedComboButton()
{
    TStyleTestWindow w;
    auto *combo = new TOxalComboBox(w.panel);
    combo->setGeometry(150, 10, 120, 22);
    w.painter->SetActive(true);
    QStyleOptionComboBox option;
    // The option is built by hand and passed to PaintCombo directly, so the dropped state can be
    // drawn without opening a list. State_On is what marks the combo as dropped.
    option.initFrom(combo);
    option.rect = QRect(0, 0, 120, 22);
    option.state |= QStyle::State_On;
    QImage image(120, 22, QImage::Format_ARGB32);
    QPainter canvas(&image);
    w.painter->SubClassOf(combo)->PaintCombo(canvas, option);
    canvas.end();
    // The arrow turns white although the combo is enabled, because the button behind it is now
    // filled with the darker checked colour.
    QCOMPARE(image.pixel(110, 10), styleTestRgb(clWhite));
    QCOMPARE(image.pixel(116, 4), styleTestRgb(w.painter->Colors().FCheckedAreaSelectColor));
}

void TestOxalStyleControls::panelBevels_data()
{
    QTest::addColumn<int>("shadow");
    QTest::addColumn<bool>("lowered");
    QTest::newRow("raised") << int(QFrame::Raised) << false;
    // A plain shadow is drawn with the same light and dark sides as a raised one; only a sunken
    // one swaps them.
    QTest::newRow("space") << int(QFrame::Plain) << false;
    QTest::newRow("lowered") << int(QFrame::Sunken) << true;
}

void TestOxalStyleControls::panelBevels()
{
    QFETCH(int, shadow);
    QFETCH(bool, lowered);
    TStyleTestWindow w;
    w.panel->setFrameStyle(QFrame::Panel | shadow);
    w.painter->SetActive(true);
    const TColor color = Oxal_RGB(200, 100, 50);
    const QRgb light = styleTestRgb(Oxal_LightenColor(color, 60));
    const QRgb dark = styleTestRgb(Oxal_DarkenColor(color, 60));
    const QImage image = w.panel->grab().toImage();
    // The panel measures 380 by 200, so 379 and 199 are its last column and row. Sampling at 100
    // keeps clear of the corners, where two sides meet.
    QCOMPARE(image.pixel(0, 100), lowered ? dark : light);
    QCOMPARE(image.pixel(100, 0), lowered ? dark : light);
    QCOMPARE(image.pixel(379, 100), lowered ? light : dark);
    QCOMPARE(image.pixel(100, 199), lowered ? light : dark);
}

void TestOxalStyleControls::spaceHeldButton()
{
    TStyleTestWindow w;
    w.painter->SetActive(true);
    // Brings the working colours up to date before the expected shade is computed from them.
    w.painter->RefreshColors(nullptr);
    // Two steps lead to the pressed shade: the border colour lightened by 60, then that result
    // darkened by 50.
    const TColor border = Oxal_LightenColor(w.painter->Colors().FFSelectBorderColor, 60);
    const QRgb pressedShade = styleTestRgb(Oxal_DarkenColor(border, 50));
    QVERIFY(styleTestPixel(w.button, 0, 13) != pressedShade);
    styleTestKey(w.button, QEvent::KeyPress, false);
    QCOMPARE(styleTestPixel(w.button, 0, 13), pressedShade);
    // Five pairs of repeated events stand for a key held down. The button must keep its pressed
    // look throughout and not flicker between the two states.
    for (int repeat = 0; repeat < 5; ++repeat) {
        styleTestKey(w.button, QEvent::KeyRelease, true);
        styleTestKey(w.button, QEvent::KeyPress, true);
        QCOMPARE(styleTestPixel(w.button, 0, 13), pressedShade);
    }
    TControlSubClass *state = w.painter->SubClassOf(w.button);
    // Only the first press counts. The ten repeated events add nothing, and neither do the grabs,
    // although they paint the button too.
    QCOMPARE(state->SpacePaints, 1);
    styleTestKey(w.button, QEvent::KeyRelease, false);
    QVERIFY(!state->FBressed);
    QVERIFY(styleTestPixel(w.button, 0, 13) != pressedShade);
}

void TestOxalStyleControls::doubleClickPressesTwice()
{
    TStyleTestWindow w;
    w.painter->SetActive(true);
    // The spies must be connected before the first event, or the first press would be missed.
    QSignalSpy pressed(w.button, &QAbstractButton::pressed);
    QSignalSpy clicked(w.button, &QAbstractButton::clicked);
    TControlSubClass *state = w.painter->SubClassOf(w.button);
    styleTestMouse(w.button, QEvent::MouseButtonPress);
    styleTestMouse(w.button, QEvent::MouseButtonRelease);
    // Qt sends a double click in place of the second press, so the button has to treat it as a
    // press of its own. Two presses and two clicks are therefore expected in the end.
    styleTestMouse(w.button, QEvent::MouseButtonDblClick);
    QVERIFY(state->FLButtonBressed);
    styleTestMouse(w.button, QEvent::MouseButtonRelease);
    QVERIFY(!state->FLButtonBressed);
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(clicked.count(), 2);
}

void TestOxalStyleControls::destroyedControlLeavesPainter()
{
    TStyleTestWindow w;
    w.painter->SetActive(true);
    // A destroyed control has to drop out of the painter's records, or switching off would try to
    // restore a widget that no longer exists.
    delete w.panelEdit;
    QVERIFY(!w.painter->SubClassOf(w.panelEdit));
    w.painter->SetActive(false);
    QCOMPARE(w.formEdit->style(), QApplication::style());
    auto *painterGoesFirst = new TOxalStyle(&w.window);
    painterGoesFirst->SetActive(true);
    // Proves that the second painter took the edit, so the check after its deletion means that its
    // destructor gave the style back.
    QCOMPARE(w.formEdit->style()->metaObject()->className(), "TOxalXPProxyStyle");
    delete painterGoesFirst;
    QCOMPARE(w.formEdit->style(), QApplication::style());
}

void TestOxalStyleControls::setFormMovesThePainter()
{
    TStyleTestWindow w;
    QWidget other;
    auto *otherEdit = new TOxalEdit(&other);
    w.painter->SetActive(true);
    // With an active painter one call does both halves: the controls of the old form get their
    // style back and those of the new form are taken.
    w.painter->SetForm(&other);
    QCOMPARE(w.painter->Form(), &other);
    QCOMPARE(w.formEdit->style(), QApplication::style());
    QVERIFY(!w.painter->SubClassOf(w.formEdit));
    QVERIFY(w.painter->SubClassOf(otherEdit));
    w.painter->SetActive(false);
    // An inactive painter only changes its form; nothing is taken until it is switched on.
    w.painter->SetForm(&w.window);
    QVERIFY(!w.painter->SubClassOf(w.formEdit));
}

void TestOxalStyleControls::membersThatSelectNothing()
{
    TStyleTestWindow w;
    auto *memo = new TOxalMemo(w.panel);
    auto *bitButton = new TOxalBitBtn(w.panel);
    auto *combo = new TOxalComboBox(w.panel);
    auto *plain = new QLineEdit(w.panel);
    // Five bits are set, yet neither the memo, the bit button nor the panel is taken through the
    // bit that bears its name. The combo, the plain edit and the button have no bit of their own
    // here.
    w.painter->XPSettings()->XPControls =
        (1u << xcEdit) | (1u << xcMemo) | (1u << xcBitBtn) | (1u << xcOxalEdit) | (1u << xcOxalPanel);
    w.painter->SetActive(true);
    // The casts give the list a single element type; with different pointer types the loop could
    // not deduce one.
    for (QWidget *control : {static_cast<QWidget *>(memo), static_cast<QWidget *>(bitButton),
                             static_cast<QWidget *>(combo), static_cast<QWidget *>(plain),
                             static_cast<QWidget *>(w.button), static_cast<QWidget *>(w.panel)})
        QVERIFY(!w.painter->SubClassOf(control));
    QVERIFY(w.painter->SubClassOf(w.panelEdit));
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestOxalStyleControls)
#include "tst_OxalStyle.moc"
