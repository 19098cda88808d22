/*
 * Tests the checked combo box from outside, through real clicks and key presses as well as direct
 * calls, and compares three views of its state: the marks on the items, the shown text and the ID
 * strings or sum. Captions appear in the order of checking, while IDs and hints follow the list. A
 * test builds its own window with TComboWindow and must show it before clicking, since clicks are
 * sent to the native window. The rest covers the size and place of the drop-down, its menu, and
 * the colours and captions taken from the global Appl_Info.
 */
#include "ControlsTestSupport.h"
#include "Oxal_ApplLib.h"
#include "Oxal_BitBtn.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_CtrlsUtils.h"
#include "Oxal_Edit.h"
#include "Oxal_Menus.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_NumEdit.h"
#include "Oxal_StdCtrls.h"

#include <QScreen>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A shown window holding one combo box with the given items.
struct TComboWindow
{
    // The two lists run in parallel: ids[i] belongs to captions[i], so they need the same length.
    // Both may be empty, as dropDownRows() does before it adds items one by one.
    explicit TComboWindow(const QStringList &captions, const QList<int> &ids)
        : combo(new TOxalCheckedComboBox(&window))
    {
        combo->SetItems(captions, ids);
        combo->move(10, 10);
        window.resize(300, 200);
    }

    // Through the window, as the user clicks: a click outside an open drop-down
    // closes it and then reaches what lies under it.
    void clickButton()
    {
        // Needs a window that has been shown, because windowHandle() is null until the native
        // window exists. The tests call showAndActivate() first for that reason.
        TOxalBitBtn *button = combo->Button();
        const QPoint at = button->mapTo(&window, button->rect().center());
        // The point is in window coordinates, which is why the button's centre was mapped to the
        // window. Handling the pending events afterwards lets the drop-down finish opening or
        // closing before the test looks at it.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Space toggles the check box of the list's current item.
    void toggleInList(int index)
    {
        TOxalCheckListBox *list = combo->ListBox();
        // Space acts on the current row, so the row must be set first. A second call with the same
        // index takes the mark off again.
        list->setCurrentRow(index);
        QTest::keyClick(list, Qt::Key_Space);
    }

    // Must stay declared before combo: members are initialised in the order of declaration, and
    // combo is built with the address of window. As the parent, window also deletes the combo box.
    QWidget window;
    TOxalCheckedComboBox *combo;
};

// The caller owns the result and puts it in a unique_ptr. The IDs are single bits, so each choice
// of items has its own sum: A and B give 1 + 2 = 3, all three give 7.
TComboWindow *abcWindow()
{
    return new TComboWindow({u"A"_s, u"B"_s, u"C"_s}, {1, 2, 4});
}

// Reads the marks item by item, so the result is in list order whatever the order of checking. It
// does not depend on the shown text, which lets a test catch the two drifting apart.
QStringList checkedCaptions(const TOxalCheckedComboBox &combo)
{
    QStringList captions;
    for (int i = 0; i < combo.ItemCount(); ++i)
        if (combo.GetChecked(i))
            captions.append(combo.ItemCaption(i));
    return captions;
}

// The application information that the look routine reads, for one test.
struct TLookColours
{
    // Appl_Info is a global pointer, so an object of this type has to be alive before
    // Init_CtrlsLook() is called and while its colours are being set.
    TLookColours() { Appl_Info = new TOxal_ApplInfo; }
    ~TLookColours()
    {
        // Resetting the pointer after the delete keeps the tests that follow from seeing a
        // dangling address.
        delete Appl_Info;
        Appl_Info = nullptr;
    }
};

} // namespace

class TestCheckedComboBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the locale is fixed before any combo box
    // is built.
    void initTestCase();
    void clicksKeepTheCheckingOrder();
    // A slot ending in _data fills the table for the test with the same name, which then runs once
    // per row with a fresh window.
    void textByQuoteStyle_data();
    void textByQuoteStyle();
    void checkByMask_data();
    void checkByMask();
    void checkByIDTextReportsBadPieces();
    void checkBetween_data();
    void checkBetween();
    void uncheckingRemovesTheWholeCaption();
    void selectionNeverPassesTheLimit();
    void changedItemsEmptyTheShownText();
    void dropDownRows_data();
    void dropDownRows();
    void dropDownLinesOutsideTheRangeAreIgnored_data();
    void dropDownLinesOutsideTheRangeAreIgnored();
    void clickOnTheButtonWhileOpenOnlyCloses();
    void escClosesTheDropDown();
    void dropDownStaysOnTheScreen();
    void titleAndMenuCommands();
    void focusColours();
    void lookAndClearing();
};

void TestCheckedComboBox::initTestCase()
{
    pinGreekLocale();
}

// Checks B before A, so that checking order and list order differ and every getter shows which of
// the two it follows.
void TestCheckedComboBox::clicksKeepTheCheckingOrder()
{
    std::unique_ptr<TComboWindow> w(abcWindow());
    QVERIFY(showAndActivate(w->window));
    QSignalSpy changes(w->combo, &TOxalCheckedComboBox::OnChange);
    w->clickButton();
    QVERIFY(w->combo->IsDropDownOpened());
    w->toggleInList(1);
    w->toggleInList(0);
    QCOMPARE(w->combo->GetDisplaytext(), u"B,A"_s);
    // One OnChange for each toggle, not one for the whole visit to the list.
    QCOMPARE(changes.count(), 2);
    // IDs and hint are in list order although B was checked first. The value is the sum of the
    // IDs, 1 + 2 = 3.
    QCOMPARE(w->combo->GetChecked_IDStr(), u"1,2"_s);
    QCOMPARE(w->combo->GetChecked_Value(), 3);
    QCOMPARE(w->combo->GetHintText(), u"A\rB"_s);
    w->toggleInList(2);
    QCOMPARE(w->combo->GetDisplaytext(), u"[Ολα]"_s);
    // With everything checked this string is empty, just as with nothing checked. A caller that
    // must tell the two apart needs GetChecked_IDStr_Plus(), which still lists every ID.
    QCOMPARE(w->combo->GetChecked_IDStr(), QString());
    QCOMPARE(w->combo->GetChecked_IDStr_Plus(), u"1,2,4"_s);
    w->toggleInList(0);
    // Taking one mark off a full selection has to replace the text for all by the captions that
    // are still checked.
    QCOMPARE(w->combo->GetDisplaytext(), u"B,C"_s);
    w->toggleInList(1);
    w->toggleInList(2);
    // After the last mark is removed the text is a single space, not an empty string. An empty
    // text is what a combo box shows when nothing has been checked since its items were set.
    QCOMPARE(w->combo->GetDisplaytext(), u" "_s);
    QCOMPARE(w->combo->GetChecked_IDStr(), QString());
}

// The quotes go around each caption, or around the text for all as one piece. With qsInt the text
// consists of IDs instead, in list order, and a full selection is still written out as 1,2,4.
void TestCheckedComboBox::textByQuoteStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("checkOrder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << int(qsNone) << QList<int>{1, 0} << u"B,A"_s;
    QTest::newRow("single") << int(qsSingle) << QList<int>{1, 0} << u"'B','A'"_s;
    QTest::newRow("double") << int(qsDouble) << QList<int>{1, 0} << u"\"B\",\"A\""_s;
    QTest::newRow("IDs in list order") << int(qsInt) << QList<int>{2, 0} << u"1,4"_s;
    QTest::newRow("IDs of all") << int(qsInt) << QList<int>{0, 1, 2} << u"1,2,4"_s;
    QTest::newRow("all, single") << int(qsSingle) << QList<int>{0, 1, 2} << u"'[Ολα]'"_s;
    QTest::newRow("nothing ever checked, single") << int(qsSingle) << QList<int>{} << QString();
    QTest::newRow("nothing ever checked, IDs") << int(qsInt) << QList<int>{} << QString();
}

void TestCheckedComboBox::textByQuoteStyle()
{
    QFETCH(int, style);
    QFETCH(QList<int>, checkOrder);
    QFETCH(QString, expected);
    std::unique_ptr<TComboWindow> w(abcWindow());
    // The table stores the style as an int, so it is cast back here. It is set before the
    // checking, and the text is read once at the end.
    w->combo->SetQuoteStyle(TCHBQuoteStyle(style));
    for (const int index : checkOrder)
        w->combo->SetChecked(index, true);
    QCOMPARE(w->combo->GetText(), expected);
}

void TestCheckedComboBox::checkByMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("checked");
    // 5 is 4 + 1, so it takes A and C. B3 has the ID 3 and shares just bit 1 with the mask, which
    // is not enough: all bits of an ID must be in the mask.
    QTest::newRow("5") << 5 << QStringList{u"A"_s, u"C"_s};
    // An ID of 0 has no bits and would pass a plain "all bits present" test for every mask, so Z
    // must be left out explicitly.
    QTest::newRow("7, never the ID 0") << 7 << QStringList{u"A"_s, u"B"_s, u"C"_s, u"B3"_s};
    QTest::newRow("0") << 0 << QStringList{};
    QTest::newRow("3 needs both bits") << 2 << QStringList{u"B"_s};
}

void TestCheckedComboBox::checkByMask()
{
    QFETCH(int, mask);
    QFETCH(QStringList, checked);
    TComboWindow w({u"Z"_s, u"A"_s, u"B"_s, u"C"_s, u"B3"_s}, {0, 1, 2, 4, 3});
    // Z is checked beforehand to prove that the mask replaces the old selection rather than adding
    // to it. Z must be gone in every row, including the one with mask 0.
    w.combo->SetChecked(0, true);
    w.combo->SetChecked_ByInteger(mask);
    QCOMPARE(checkedCaptions(*w.combo), checked);
    // Z is never among the checked items, so the selection is never complete and the captions are
    // joined even for mask 7. An emptied selection shows the single space.
    QCOMPARE(w.combo->GetDisplaytext(), checked.isEmpty() ? u" "_s : checked.join(u','));
}

void TestCheckedComboBox::checkByIDTextReportsBadPieces()
{
    const TOxalMessageRecorder messages;
    std::unique_ptr<TComboWindow> w(abcWindow());
    w->combo->SetChecked(0, true);
    // Spaces around the numbers are accepted, A loses its earlier mark, x is reported and skipped,
    // and the unknown ID 8 is passed over without a message. Hence exactly one message is expected
    // below.
    w->combo->SetChecked_ByIDStr(u" 2 , 4,x,8"_s);
    QCOMPARE(checkedCaptions(*w->combo), (QStringList{u"B"_s, u"C"_s}));
    QCOMPARE(w->combo->GetDisplaytext(), u"B,C"_s);
    // Indexes outside the list change nothing.
    w->combo->SetChecked(-1, true);
    w->combo->SetChecked(3, true);
    QVERIFY(!w->combo->GetChecked(3));
    QCOMPARE(w->combo->GetDisplaytext(), u"B,C"_s);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text,
             u"TOxalCheckedComboBox.SetChecked_ByIDStr: 'x' is not a valid integer value"_s);
}

void TestCheckedComboBox::checkBetween_data()
{
    QTest::addColumn<QList<int>>("checkOrder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("checked");
    // The marks at both ends are filled up to A, B and C, which is everything, so the text for all
    // appears. A single mark has nothing to fill and stays as it is.
    QTest::newRow("A and C") << QList<int>{2, 0} << u"[Ολα]"_s << QStringList{u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("only B") << QList<int>{1} << u"B"_s << QStringList{u"B"_s};
    // Even with no marks the call rewrites the text, which turns the untouched empty text into the
    // single space.
    QTest::newRow("nothing") << QList<int>{} << u" "_s << QStringList{};
}

void TestCheckedComboBox::checkBetween()
{
    QFETCH(QList<int>, checkOrder);
    QFETCH(QString, shown);
    QFETCH(QStringList, checked);
    std::unique_ptr<TComboWindow> w(abcWindow());
    for (const int index : checkOrder)
        w->combo->SetChecked(index, true);
    w->combo->SetCheckedBetween();
    QCOMPARE(w->combo->GetDisplaytext(), shown);
    QCOMPARE(checkedCaptions(*w->combo), checked);
}

void TestCheckedComboBox::uncheckingRemovesTheWholeCaption()
{
    // A is also the beginning of AB. The text is "AB,A" before the unchecking, and cutting out the
    // first "A" found would leave "B,A", so the caption has to be matched as a whole piece.
    TComboWindow w({u"A"_s, u"AB"_s, u"C"_s}, {1, 2, 4});
    w.combo->SetChecked(1, true);
    w.combo->SetChecked(0, true);
    w.combo->SetChecked(0, false);
    QCOMPARE(w.combo->GetDisplaytext(), u"AB"_s);
    QCOMPARE(w.combo->GetChecked_IDStr(), u"2"_s);
}

void TestCheckedComboBox::selectionNeverPassesTheLimit()
{
    const TOxalMessageRecorder messages;
    const QString part = QString(4000, u'x');
    // Each long caption has 4001 characters. Two with a comma make 8003 and still fit, while a
    // third would bring the text to 12005 and is refused. D stays unchecked, so three marks are
    // not the full selection.
    TComboWindow w({part + u'1', part + u'2', part + u'3', u"D"_s}, {1, 2, 3, 4});
    QVERIFY(showAndActivate(w.window));
    w.combo->SetChecked(0, true);
    w.combo->SetChecked(1, true);
    const QString before = w.combo->GetDisplaytext();
    w.combo->SetChecked(2, true);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"There is no room for Selected"_s);
    // A refused SetChecked() leaves both the mark and the text as they were, unlike the click
    // further down.
    QVERIFY(!w.combo->GetChecked(2));
    QCOMPARE(w.combo->GetDisplaytext(), before);
    // A click keeps its mark although the list did not take the caption.
    w.clickButton();
    w.toggleInList(2);
    QCOMPARE(messages.count(), 2);
    QVERIFY(w.combo->GetChecked(2));
    QCOMPARE(w.combo->GetDisplaytext(), before);
    // The IDs are gathered from the marks, not from the text, so the third one is included
    // although its caption is not shown.
    QCOMPARE(w.combo->GetChecked_IDStr(), u"1,2,3"_s);
}

void TestCheckedComboBox::changedItemsEmptyTheShownText()
{
    std::unique_ptr<TComboWindow> w(abcWindow());
    w->combo->SetChecked(0, true);
    w->combo->AddItem(u"D"_s, 8);
    // Adding an item drops every mark and empties the text completely, without the single space.
    // Code that extends the list must check its items again afterwards.
    QCOMPARE(w->combo->GetDisplaytext(), QString());
    QCOMPARE(checkedCaptions(*w->combo), QStringList());
    QCOMPARE(w->combo->ListBox()->count(), 4);
    w->combo->SetChecked(3, true);
    QCOMPARE(w->combo->GetDisplaytext(), u"D"_s);
    w->combo->SetSorted(true);
    // By code point the capital Γ would come before the small α, so α in first place shows a sort
    // that ignores case. The IDs move with their captions: Γ ends up last and still has 3.
    w->combo->SetItems({u"Γ"_s, u"α"_s, u"Β"_s}, {3, 1, 2});
    QCOMPARE(w->combo->ItemCaption(0), u"α"_s);
    QCOMPARE(w->combo->ItemID(2), 3);
    w->combo->Clear();
    QCOMPARE(w->combo->ItemCount(), 0);
    QCOMPARE(w->combo->ListBox()->count(), 0);
}

void TestCheckedComboBox::dropDownRows_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("lines");
    // Without a column setting the list has one column. Eight items then get 6 lines, the default,
    // and scroll. Short lists get fewer lines, but an empty one still gets 3.
    QTest::newRow("eight in one column") << 8 << 0 << 6;
    QTest::newRow("three") << 3 << 0 << 5;
    QTest::newRow("none") << 0 << 0 << 3;
    QTest::newRow("eight in two columns") << 8 << 2 << 7;
    // Two columns of 45 rows would need more than 40 lines, so the result stops at 40, the largest
    // value that SetDropDownLines() accepts.
    QTest::newRow("ninety in two columns") << 90 << 2 << 40;
}

void TestCheckedComboBox::dropDownRows()
{
    QFETCH(int, items);
    QFETCH(int, columns);
    QFETCH(int, lines);
    TComboWindow w({}, {});
    for (int i = 0; i < items; ++i)
        w.combo->AddItem(QString::number(i), 1 << (i % 30));
    w.combo->SetColumns(columns);
    QVERIFY(showAndActivate(w.window));
    w.clickButton();
    QVERIFY(w.combo->IsDropDownOpened());
    // The number of lines is read after opening, when it has been fitted to the items. The height
    // then holds one line more than that plus 4 pixels: 6 lines give 7 item heights + 4.
    QCOMPARE(w.combo->DropDownLines(), lines);
    QCOMPARE(w.combo->DropDown()->height(), w.combo->ItemHeight() * (lines + 1) + 4);
    QCOMPARE(w.combo->DropDown()->width(), w.combo->width());
    QCOMPARE(w.combo->DropDown()->pos(), w.combo->mapToGlobal(QPoint(0, w.combo->height())));
}

void TestCheckedComboBox::dropDownLinesOutsideTheRangeAreIgnored_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // The accepted range is 3 to 40, both included. A value outside it is not clamped to the
    // nearest limit but dropped, so the default of 6 remains.
    QTest::newRow("2") << 2 << 6;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("40") << 40 << 40;
    QTest::newRow("41") << 41 << 6;
}

void TestCheckedComboBox::dropDownLinesOutsideTheRangeAreIgnored()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    TOxalCheckedComboBox combo;
    combo.SetDropDownLines(value);
    QCOMPARE(combo.DropDownLines(), expected);
}

void TestCheckedComboBox::clickOnTheButtonWhileOpenOnlyCloses()
{
    std::unique_ptr<TComboWindow> w(abcWindow());
    QVERIFY(showAndActivate(w->window));
    QSignalSpy beforeShow(w->combo, &TOxalCheckedComboBox::OnBeforeShowList);
    QSignalSpy clicks(w->combo, &TOxalCheckedComboBox::OnClick);
    w->clickButton();
    QVERIFY(w->combo->IsDropDownOpened());
    w->clickButton();
    QVERIFY(!w->combo->IsDropDownOpened());
    // OnBeforeShowList was emitted for both clicks, also for the one that closed the list, so a
    // slot on it cannot take it as proof that the list opens. OnClick came once in total.
    QCOMPARE(beforeShow.count(), 2);
    QCOMPARE(clicks.count(), 1);
    w->clickButton();
    QVERIFY(w->combo->IsDropDownOpened());
    // A press elsewhere closes it without arming the button.
    QTest::mouseClick(w->window.windowHandle(), Qt::LeftButton, {}, QPoint(250, 150));
    QVERIFY(!w->combo->IsDropDownOpened());
    // One click must be enough to open the list again. If the press elsewhere were remembered as a
    // closing click on the button, this click would be swallowed.
    w->clickButton();
    QVERIFY(w->combo->IsDropDownOpened());
    w->combo->Close_IfIsOpen();
    QVERIFY(!w->combo->IsDropDownOpened());
}

void TestCheckedComboBox::escClosesTheDropDown()
{
    std::unique_ptr<TComboWindow> w(abcWindow());
    QVERIFY(showAndActivate(w->window));
    w->clickButton();
    QVERIFY(w->combo->IsDropDownOpened());
    QTest::keyClick(w->combo->ListBox(), Qt::Key_Escape);
    QVERIFY(!w->combo->IsDropDownOpened());
    // Closing by key must not leave the button believing that the list is open, or this first
    // click would do nothing.
    w->clickButton();
    QVERIFY(w->combo->IsDropDownOpened());
}

void TestCheckedComboBox::dropDownStaysOnTheScreen()
{
    std::unique_ptr<TComboWindow> w(abcWindow());
    const QRect screen = w->window.screen()->geometry();
    w->combo->SetDropWidth(200);
    // Puts the window in the bottom right corner, where a list 200 pixels wide below the combo box
    // would run off the screen on both sides.
    w->window.setGeometry(screen.right() - 150, screen.bottom() - 60, 150, 50);
    QVERIFY(showAndActivate(w->window));
    w->clickButton();
    QVERIFY(w->combo->IsDropDownOpened());
    const QRect drop = w->combo->DropDown()->geometry();
    QCOMPARE(drop.width(), 200);
    // The list is moved back inside, 40 pixels above the bottom and 10 from the right edge. On a
    // screen 1920 pixels wide its left side is at 1920 - 200 - 10 = 1710.
    QCOMPARE(drop.top(), screen.height() - drop.height() - 40);
    QCOMPARE(drop.left(), screen.width() - 200 - 10);
}

void TestCheckedComboBox::titleAndMenuCommands()
{
    std::unique_ptr<TComboWindow> w(abcWindow());
    QVERIFY(showAndActivate(w->window));
    w->combo->SetCapSelectAll(u"Όλα"_s);
    w->combo->SetDropCaption(u"Καταστάσεις"_s);
    w->clickButton();
    auto *title = w->combo->DropDown()->findChild<TOxalLabel *>();
    QVERIFY(title->isVisible());
    QCOMPARE(title->text(), u" Καταστάσεις"_s);
    QCOMPARE(title->height(), w->combo->ItemHeight() + 12);
    QVERIFY(title->font().bold());
    const QList<TOxalMenuItem *> items = w->combo->MenuItems();
    // The caption set for the command changes the menu text alone. The text for a full selection
    // remains "[Ολα]", as the next check shows.
    QCOMPARE(items.at(0)->text(), u"Όλα"_s);
    items.at(0)->trigger();
    QCOMPARE(w->combo->GetDisplaytext(), u"[Ολα]"_s);
    QCOMPARE(checkedCaptions(*w->combo).size(), 3);
    items.at(1)->trigger();
    QCOMPARE(w->combo->GetDisplaytext(), u" "_s);
    w->combo->SetChecked(0, true);
    w->combo->SetChecked(2, true);
    // The commands go by position: 0 checks all, 1 clears, 2 fills the gap between the outer
    // marks. Here A and C are checked, so the last one adds B and completes the selection.
    items.at(2)->trigger();
    QCOMPARE(w->combo->GetDisplaytext(), u"[Ολα]"_s);
    w->combo->Close_IfIsOpen();
    // A caption of blanks counts as none, so the title is hidden. The label found earlier is used
    // again, which relies on the drop-down keeping the same label between openings.
    w->combo->SetDropCaption(u"  "_s);
    w->clickButton();
    QVERIFY(!title->isVisible());
}

void TestCheckedComboBox::focusColours()
{
    QWidget window;
    auto *other = new TOxalEdit(&window);
    auto *combo = new TOxalCheckedComboBox(&window);
    combo->move(0, 40);
    QVERIFY(showAndActivate(window));
    combo->SetFocusColor(0x80FFFF);
    // Each setter paints the edit at once, whether or not the colour fits the present focus. The
    // edit does not have the focus yet, as the OnEnter counted below confirms.
    QCOMPARE(combo->Edit()->CurrentColor(), TColor(0x80FFFF));
    combo->SetNotFocusColor(0xE0E0E0);
    QCOMPARE(combo->Edit()->CurrentColor(), TColor(0xE0E0E0));
    QSignalSpy enter(combo, &TOxalCheckedComboBox::OnEnter);
    QSignalSpy exit(combo, &TOxalCheckedComboBox::OnExit);
    focusWidget(combo->Edit());
    QCOMPARE(combo->Edit()->CurrentColor(), TColor(0x80FFFF));
    QCOMPARE(enter.count(), 1);
    focusWidget(other);
    QCOMPARE(combo->Edit()->CurrentColor(), TColor(0xE0E0E0));
    QCOMPARE(exit.count(), 1);
    combo->setEnabled(false);
    QVERIFY(!combo->Button()->isEnabled());
    QVERIFY(!combo->Edit()->isEnabled());
}

void TestCheckedComboBox::lookAndClearing()
{
    // Declared first so that it is destroyed last, after the window and its controls.
    const TLookColours colours;
    Appl_Info->NormEdColor = 0x00E0F0F0;
    Appl_Info->SelEdColor = 0x0070E0E0;
    std::unique_ptr<TComboWindow> w(abcWindow());
    auto *number = new TOxalNumEdit(&w->window);
    number->SetValue(12);
    // Set before Init_CtrlsLook() to show that the call keeps a caption somebody has chosen. The
    // two captions that were left alone have the standard Greek texts afterwards.
    w->combo->SetCapDeSelectAll(u"Κανένα"_s);
    w->combo->SetChecked(1, true);
    Init_CtrlsLook({&w->window});
    QCOMPARE(w->combo->FocusColor(), TColor(0x0070E0E0));
    QCOMPARE(w->combo->NotFocusColor(), TColor(0x00E0F0F0));
    QCOMPARE(w->combo->Edit()->CurrentColor(), TColor(0x00E0F0F0));
    QVERIFY(w->combo->Ctl3D());
    QCOMPARE(w->combo->CapSelectAll(), u"Επιλογή Όλων"_s);
    QCOMPARE(w->combo->CapDeSelectAll(), u"Κανένα"_s);
    QCOMPARE(w->combo->CapSelectBetw(), u"Επιλογή Ενδιάμεσων"_s);
    Clear_CtrlsValues({&w->window});
    QCOMPARE(number->Value(), 0.0);
    // Clearing the values resets the number edit to 0 but leaves the combo box with its mark and
    // its text.
    QCOMPARE(w->combo->GetDisplaytext(), u"B"_s);
    QVERIFY(w->combo->GetChecked(1));
}

QTEST_MAIN(TestCheckedComboBox)
#include "tst_CheckedComboBox.moc"
