/*
 * Exercises a multi-column list box whose rows carry text, an integer ID and a byte of attribute
 * flags, with optional leading columns for check boxes and buttons. Most tests build rows with
 * AddObject, act through mouse, keyboard or bulk calls, and read the result as a comma-separated
 * list of checked IDs. The attributes sit in an array apart from the rows, so removing, clearing
 * and sorting have to keep the two in step, which several tests check. Tests that need real input
 * or drawing use TMCWindow, a shown parent window around one list.
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_HeaderControl.h"
#include "Oxal_MCTextListBox.h"
#include "Oxal_MessageRecorder.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A shown window with one check list of a single text column.
struct TMCWindow
{
    // The list is a child of window, which deletes it. Its check column becomes header section 0,
    // so the text column added here is section 1.
    TMCWindow() : box(new TOxalMCTextListBox(&window))
    {
        box->SetHasCheckBox(true);
        box->Sections()->AddSection(u"Περιγραφή"_s, 150);
        box->setGeometry(10, 10, 300, 200);
        window.resize(400, 300);
    }

    // In viewport coordinates, which is also what the simulated clicks, mouse moves and grabs
    // expect.
    QRect rowRect(int row) const
    {
        TOxalTextListBox *list = box->ListBox();
        return list->visualItemRect(list->item(row));
    }

    // x decides which column is hit: 5 lies inside the 20 pixel check column, while 60 and 120 lie
    // in the text.
    void clickRow(int row, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(box->ListBox()->viewport(), button, {}, QPoint(x, rowRect(row).center().y()));
    }

    // Must stay declared before box, since members are built in this order and box needs its
    // parent.
    QWidget window;
    TOxalMCTextListBox *box;
};

QStringList mcRowTexts(const TOxalMCTextListBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.Count(); ++i)
        texts.append(box.ListBox()->item(i)->text());
    return texts;
}

QList<int> mcAttributes(const TOxalMCTextListBox &box)
{
    QList<int> attributes;
    for (int i = 0; i < box.Count(); ++i)
        attributes.append(box.Attributes(i));
    return attributes;
}

// Fields of cases under their headings: user-defined 10000 to 10900, fixed 10901 to 10999.
void mcAddCaseFields(TOxalMCTextListBox &box)
{
    // Resulting rows: 0 heading, 1 to 3 the checked user fields, 4 a heading that is itself
    // checked, 5 checked, 6 unchecked, 7 checked but disabled. Row 4 has an ID inside the fixed
    // range, so any ID list that wrongly included headings would show 10920. Tests address these
    // rows by number, so the order matters.
    box.AddObject(u"Πεδία χρήστη"_s, 0, TOxalMCTextListBox::raHeading);
    box.AddObject(u"Αριθμός σύμβασης"_s, 10000, TOxalMCTextListBox::raChecked);
    box.AddObject(u"Ποσό οφειλής"_s, 10450, TOxalMCTextListBox::raChecked);
    box.AddObject(u"Ημερομηνία καταγγελίας"_s, 10900, TOxalMCTextListBox::raChecked);
    box.AddObject(u"Σταθερά πεδία"_s, 10920, TOxalMCTextListBox::raHeading | TOxalMCTextListBox::raChecked);
    box.AddObject(u"Δικαστήριο"_s, 10901, TOxalMCTextListBox::raChecked);
    box.AddObject(u"Χειριστής"_s, 10902, 0);
    box.AddObject(u"Κατάσταση"_s, 10950, TOxalMCTextListBox::raChecked | TOxalMCTextListBox::raDisabled);
}

// Clicks the item of the context menu that is up now.
void mcChooseFromPopup(const QString &caption)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // A failed check here leaves just this helper and marks the test as failed; the calling test
    // carries on.
    QVERIFY(menu);
    for (QAction *action : menu->actions()) {
        if (action->text() == caption) {
            // A real click at the item's place, unlike a trigger() call, also closes the menu,
            // which the caller then waits for.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    QFAIL("no such menu item");
}

// Renders one row to pixels, so tests can compare what is drawn without knowing how.
QImage mcRowImage(TMCWindow &w, int row)
{
    return w.box->ListBox()->viewport()->grab(w.rowRect(row)).toImage();
}

} // namespace

class TestMCTextListBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void createdEmpty();
    void addObjectGrowsTheAttributes();
    void remByIdxMovesTheAttributes();
    void clearListResetsTheAttributes();
    void getField_data();
    void getField();
    void checkedIdsByRange_data();
    void checkedIdsByRange();
    void setCheckedIdsWithinARange();
    void counts();
    void checkAllAndInverse();
    void clickOnTheCheckArea();
    void clickOnHeadingOrDisabledRowDoesNothing();
    void spaceTogglesTheSelectedRow();
    void contextMenuChecksInBulk_data();
    void contextMenuChecksInBulk();
    void optionalColumnsMoveTheTextColumns();
    void buttonColumnLayout();
    void buttonClicksReportTheirValues();
    void lastColumnStretches();
    void oneTextColumnShowsDelimitersAsBlanks();
    void listWithoutTextColumnsShowsItsTexts();
    void sortingByHeaderClick_data();
    void sortingByHeaderClick();
    void sortingNeedsAllowSorting();
    void numericSortOfANonNumberMovesNothing();
    void rowHints();
};

void TestMCTextListBox::initTestCase()
{
    // Runs once before the other tests, so it holds for all of them, including the numeric sort
    // with decimal commas such as "2,5".
    pinGreekLocale();
}

void TestMCTextListBox::createdEmpty()
{
    TOxalMCTextListBox box;
    // Room for 50 rows is there from the start, although the list is empty.
    QCOMPARE(box.AttrArraySize(), 50);
    QCOMPARE(box.DelimChar, u';');
    QCOMPARE(box.BtnWidth(), 20);
    QCOMPARE(box.TextDisabledColor, TColor(0xA4A0A0));
    QVERIFY(!box.HasBtns());
    QVERIFY(!box.HasCheckBox());
    QVERIFY(!box.Flat);
    QCOMPARE(box.Header()->objectName(), u"Header"_s);
    QCOMPARE(box.ListBox()->objectName(), u"ListBox"_s);
    QCOMPARE(box.ListBox()->Style(), TOxalTextListBox::lbOwnerDrawVariable);
    QCOMPARE(box.FirstTextColumn(), 0);
}

// The values i % 8 run through every combination of the three lowest flag bits, and the 120 rows
// force the array past its first 50 slots. Growing must keep earlier values and leave at least one
// slot more than there are rows.
void TestMCTextListBox::addObjectGrowsTheAttributes()
{
    TOxalMCTextListBox box;
    for (int i = 0; i < 120; ++i)
        box.AddObject(QString::number(i), 1000 + i, quint8(i % 8));
    QVERIFY(box.AttrArraySize() >= 121);
    for (int i = 0; i < 120; ++i)
        QCOMPARE(int(box.Attributes(i)), i % 8);
    // Rows added straight to the inner list bypass AddObject, so the array has to be brought up to
    // size by an explicit call. Its size must then exceed the 122 rows.
    box.ListBox()->AddItem(u"απευθείας"_s, 5000);
    box.ListBox()->AddItem(u"απευθείας"_s, 5001);
    box.Check_AttrArraySize();
    QVERIFY(box.AttrArraySize() > box.Count());
}

void TestMCTextListBox::remByIdxMovesTheAttributes()
{
    TOxalMCTextListBox box;
    box.AddObject(u"α"_s, 1, 1);
    box.AddObject(u"β"_s, 2, 4);
    box.AddObject(u"γ"_s, 3, 2);
    // Index 3 is one past the last row and -1 lies before the first; both are ignored.
    box.RemByIdx(3);
    box.RemByIdx(-1);
    QCOMPARE(box.Count(), 3);
    // Removing β drops its attribute 4 and moves γ's 2 from slot 2 to slot 1. The vacated slot 2
    // must read 0, or a later row there could inherit an old flag.
    box.RemByIdx(1);
    QCOMPARE(mcRowTexts(box), (QStringList{u"α"_s, u"γ"_s}));
    QCOMPARE(mcAttributes(box), (QList<int>{1, 2}));
    QCOMPARE(int(box.Attributes(2)), 0);
    QCOMPARE(box.AttrArraySize(), 50);
}

void TestMCTextListBox::clearListResetsTheAttributes()
{
    TOxalMCTextListBox box;
    for (int i = 0; i < 70; ++i)
        box.AddObject(QString::number(i), i, 1);
    // The 70 rows had pushed the array beyond 50 slots; clearing takes it back to its starting
    // size.
    box.ClearList();
    QCOMPARE(box.Count(), 0);
    QCOMPARE(box.AttrArraySize(), 50);
    box.AddObject(u"νέο"_s, 1, 0);
    QCOMPARE(int(box.Attributes(0)), 0);
}

// Fields count from 0. An index past the last field gives an empty text, just like a field that is
// empty, so a caller cannot tell the two apart.
void TestMCTextListBox::getField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    QTest::newRow("first") << u"Αθήνα;12;Αττική"_s << 0 << u"Αθήνα"_s;
    QTest::newRow("middle") << u"Αθήνα;12;Αττική"_s << 1 << u"12"_s;
    QTest::newRow("last") << u"Αθήνα;12;Αττική"_s << 2 << u"Αττική"_s;
    QTest::newRow("beyond the last") << u"Αθήνα;12;Αττική"_s << 3 << QString();
    QTest::newRow("empty field") << u"α;;γ"_s << 1 << QString();
}

void TestMCTextListBox::getField()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, field);
    TOxalMCTextListBox box;
    QCOMPARE(box.GetField(text, index), field);
}

void TestMCTextListBox::checkedIdsByRange_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("ids");
    // Both bounds are inclusive: 10000 and 10900 appear in the next row's result. The disabled but
    // checked 10950 is listed, the checked heading 10920 is not, and a range of 0 to 0 means every
    // ID.
    QTest::newRow("fixed fields") << 10901 << 10999 << u"10901,10950"_s;
    QTest::newRow("user-defined fields") << 10000 << 10900 << u"10000,10450,10900"_s;
    QTest::newRow("every ID") << 0 << 0 << u"10000,10450,10900,10901,10950"_s;
    QTest::newRow("an empty range") << 500 << 600 << QString();
}

void TestMCTextListBox::checkedIdsByRange()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, ids);
    TOxalMCTextListBox box;
    mcAddCaseFields(box);
    QCOMPARE(box.Get_Checked_IDS(low, high), ids);
}

void TestMCTextListBox::setCheckedIdsWithinARange()
{
    TOxalMCTextListBox box;
    box.AddObject(u"Πελάτες"_s, 0, TOxalMCTextListBox::raHeading);
    for (int id = 1001; id <= 1006; ++id)
        box.AddObject(QString::number(id), id, id == 1002 ? TOxalMCTextListBox::raChecked : 0);
    // Row 3 holds ID 1003, since the heading takes row 0. It is checked while disabled, to show
    // that setting the IDs reaches disabled rows too.
    box.SetItemIsEnabled(3, false);
    box.SetState(3, cbChecked);
    box.AddObject(u"1901"_s, 1901, TOxalMCTextListBox::raChecked);
    box.AddObject(u"10000"_s, 10000, TOxalMCTextListBox::raChecked);
    // Within 1000 to 1900 the list becomes the whole truth: 1001 and 1005 are checked, 1002 and
    // 1003 are unchecked. The checked 1901 and 10000 lie outside and keep their state.
    box.Set_Checked_IDs_AsString(u"1001,1005"_s, 1000, 1900);
    QCOMPARE(box.Get_Checked_IDS(1000, 1900), u"1001,1005"_s);
    QCOMPARE(box.Get_Checked_IDS(0, 0), u"1001,1005,1901,10000"_s);
    // No row inside the range is named, so 1001 and 1005 lose their checks.
    box.Set_Checked_IDs_AsString(u"1901"_s, 1000, 1900);
    QCOMPARE(box.Get_Checked_IDS(0, 0), u"1901,10000"_s);
    box.Set_Checked_IDs_AsString(QString(), 0, 0);
    QCOMPARE(box.Get_Checked_IDS(0, 0), QString());
}

void TestMCTextListBox::counts()
{
    TOxalMCTextListBox box;
    mcAddCaseFields(box);
    // The flag decides whether disabled rows count. Rows 1, 2, 3, 5 and 6 are enabled and make 5;
    // row 7 makes it 6. Headings are left out either way, even the checked one.
    QCOMPARE(box.CheckableCount(false), 5);
    QCOMPARE(box.CheckableCount(true), 6);
    QCOMPARE(box.CheckedCount(false), 4);
    QCOMPARE(box.CheckedCount(true), 5);
    // Started at -1, a value no count can have, so the checks show that both output arguments were
    // written.
    int checkable = -1;
    int checked = -1;
    box.CheckedInfo(true, checkable, checked, 10901, 10999);
    QCOMPARE(checkable, 3);
    QCOMPARE(checked, 2);
    box.CheckedInfo(false, checkable, checked, 10901, 10999);
    QCOMPARE(checkable, 2);
    QCOMPARE(checked, 1);
}

void TestMCTextListBox::checkAllAndInverse()
{
    TOxalMCTextListBox box;
    mcAddCaseFields(box);
    // Limited to the user fields, so the fixed ones 10901 and 10950 stay checked.
    box.CheckAll(cbUnchecked, false, false, 10000, 10900);
    QCOMPARE(box.Get_Checked_IDS(0, 0), u"10901,10950"_s);
    box.CheckAll(cbChecked, false, false, 0, 0);
    QCOMPARE(box.Get_Checked_IDS(0, 0), u"10000,10450,10900,10901,10902,10950"_s);
    // With the third argument true the disabled row is changed as well; with false, 10950 would
    // have kept its check.
    box.CheckAll(cbUnchecked, false, true, 0, 0);
    QCOMPARE(box.Get_Checked_IDS(0, 0), QString());
    box.SetState(2, cbChecked);
    // There is no third state in a row: setting grayed reads back as unchecked.
    box.SetState(3, cbGrayed);
    QCOMPARE(box.State(3), cbUnchecked);
    // Just 10450 is checked at this point. Inverting the enabled rows clears it and checks the
    // other four, while the disabled 10950 stays unchecked. The second call, with true, flips all
    // six and leaves 10450 and 10950.
    box.InverseCheck(false);
    QCOMPARE(box.Get_Checked_IDS(0, 0), u"10000,10900,10901,10902"_s);
    box.InverseCheck(true);
    QCOMPARE(box.Get_Checked_IDS(0, 0), u"10450,10950"_s);
    QVERIFY(box.ItemIsHeader(4));
    // The heading still has the check it was created with, untouched by every bulk call above.
    QCOMPARE(box.State(4), cbChecked);
}

void TestMCTextListBox::clickOnTheCheckArea()
{
    TMCWindow w;
    mcAddCaseFields(*w.box);
    QVERIFY(showAndActivate(w.window));
    QList<QObject *> senders;
    w.box->OnClickCheck = [&](QObject *sender) { senders.append(sender); };
    // Row 6 starts unchecked and row 1 checked, so the two clicks cover both directions. Each one
    // calls OnClickCheck once, with the list itself as sender.
    w.clickRow(6, 5);
    QCOMPARE(w.box->State(6), cbChecked);
    QCOMPARE(senders, QList<QObject *>{w.box});
    w.clickRow(1, 5);
    QCOMPARE(w.box->State(1), cbUnchecked);
    QCOMPARE(senders.size(), 2);
    // A click in the text column neither toggles the row nor calls the handler.
    w.clickRow(1, 120);
    QCOMPARE(w.box->State(1), cbUnchecked);
    QCOMPARE(senders.size(), 2);
}

void TestMCTextListBox::clickOnHeadingOrDisabledRowDoesNothing()
{
    TMCWindow w;
    mcAddCaseFields(*w.box);
    QVERIFY(showAndActivate(w.window));
    int clicks = 0;
    w.box->OnClickCheck = [&](QObject *) { ++clicks; };
    const QList<int> before = mcAttributes(*w.box);
    // Rows 0 and 4 are headings and row 7 is disabled. The attributes are compared as a whole, so
    // a change to any other row would show as well.
    w.clickRow(0, 5);
    w.clickRow(4, 5);
    w.clickRow(7, 5);
    QCOMPARE(mcAttributes(*w.box), before);
    QCOMPARE(clicks, 0);
    // Without the check column the same spot belongs to the text, and a click there must not
    // toggle anything.
    w.box->SetHasCheckBox(false);
    w.clickRow(6, 5);
    QCOMPARE(w.box->State(6), cbUnchecked);
}

void TestMCTextListBox::spaceTogglesTheSelectedRow()
{
    TMCWindow w;
    mcAddCaseFields(*w.box);
    QVERIFY(showAndActivate(w.window));
    int clicks = 0;
    w.box->OnClickCheck = [&](QObject *) { ++clicks; };
    w.box->ListBox()->setCurrentRow(6);
    // Space goes to the focused widget, and it acts on the current row chosen just before.
    focusWidget(w.box->ListBox());
    QTest::keyClick(w.box->ListBox(), Qt::Key_Space);
    QCOMPARE(w.box->State(6), cbChecked);
    QCOMPARE(clicks, 1);
    // Row 7 is disabled, so Space neither clears its check nor calls the handler again.
    w.box->ListBox()->setCurrentRow(7);
    QTest::keyClick(w.box->ListBox(), Qt::Key_Space);
    QCOMPARE(w.box->State(7), cbChecked);
    QCOMPARE(clicks, 1);
}

void TestMCTextListBox::contextMenuChecksInBulk_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("checked");
    // The disabled 10950 keeps its check in all three rows, because the menu changes enabled rows
    // only. Inverting therefore leaves 10902, the one enabled field that was unchecked, together
    // with 10950.
    QTest::newRow("all") << u"Επιλογή Όλων"_s << u"10000,10450,10900,10901,10902,10950"_s;
    QTest::newRow("none") << u"Απο-Επιλογή Όλων"_s << u"10950"_s;
    QTest::newRow("inverse") << u"Αντιστροφή Επιλογής"_s << u"10902,10950"_s;
}

void TestMCTextListBox::contextMenuChecksInBulk()
{
    QFETCH(QString, caption);
    QFETCH(QString, checked);
    TMCWindow w;
    mcAddCaseFields(*w.box);
    QVERIFY(showAndActivate(w.window));
    int clicks = 0;
    w.box->OnClickCheck = [&](QObject *) { ++clicks; };
    w.clickRow(2, 60, Qt::RightButton);
    // The menu does not block the caller: the click returns and the test waits for the popup to
    // appear.
    QTRY_VERIFY(QApplication::activePopupWidget());
    mcChooseFromPopup(caption);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.box->Get_Checked_IDS(0, 0), checked);
    // A bulk change from the menu shows in the list's Tag and not through OnClickCheck, which must
    // stay silent here.
    QCOMPARE(w.box->ListBox()->Tag, 1);
    QCOMPARE(clicks, 0);
    // The menu is a child of the list and is deleted some time after it closes, so the test waits
    // for that; otherwise each right click would leave one more menu behind.
    QTRY_VERIFY(w.box->findChildren<QMenu *>().isEmpty());
}

// The optional columns come before the text columns in the header. Each one switched on moves the
// text one section to the right, and each one switched off moves it back, so text column numbers
// have to be offset by FirstTextColumn.
void TestMCTextListBox::optionalColumnsMoveTheTextColumns()
{
    TOxalMCTextListBox box;
    box.Sections()->AddSection(u"Περιγραφή"_s, 100);
    box.SetHasCheckBox(true);
    QCOMPARE(box.FirstTextColumn(), 1);
    QCOMPARE(box.Header()->SectionWidth(0), 20);
    box.SetHasBtns(true);
    QCOMPARE(box.FirstTextColumn(), 2);
    QCOMPARE(box.Header()->SectionCount(), 3);
    QCOMPARE(box.Header()->SectionWidth(0), 20);
    QCOMPARE(box.Header()->SectionText(2), u"Περιγραφή"_s);
    QVERIFY(box.BtnPanel());
    QCOMPARE(box.BtnPanel()->objectName(), u"BtnPanel"_s);
    box.SetHasCheckBox(false);
    QCOMPARE(box.FirstTextColumn(), 1);
    QCOMPARE(box.Header()->SectionText(1), u"Περιγραφή"_s);
    // QPointer turns null when its object is deleted. It is null right after SetHasBtns(false), so
    // pointers obtained from BtnAdd must not be kept beyond that call.
    QPointer<TOxalBitBtn> add = box.BtnAdd();
    box.SetHasBtns(false);
    QVERIFY(add.isNull());
    QCOMPARE(box.BtnPanel(), nullptr);
    QCOMPARE(box.FirstTextColumn(), 0);
    QCOMPARE(box.Header()->SectionCount(), 1);
}

void TestMCTextListBox::buttonColumnLayout()
{
    QWidget window;
    auto *box = new TOxalMCTextListBox(&window);
    box->SetHasBtns(true);
    box->Sections()->AddSection(u"Περιγραφή"_s, 100);
    box->setGeometry(0, 0, 300, 201);
    QVERIFY(showAndActivate(window));
    QCOMPARE(box->BtnPanel()->geometry(), QRect(0, 0, 20, 200));
    // The buttons overlap by one pixel: the first covers 0 to 97 and the second starts at 97, the
    // second ends at 156 where the third starts. The third ends at 200, the full panel height.
    QCOMPARE(box->BtnAdd()->geometry(), QRect(1, 0, 20, 98));
    QCOMPARE(box->BtnRem()->geometry(), QRect(1, 97, 20, 60));
    QCOMPARE(box->BtnRemAll()->geometry(), QRect(1, 156, 20, 44));
    QCOMPARE(box->ListBox()->x(), 20);
    // One call has to move three things together: the panel, the first header section and the left
    // edge of the list.
    box->SetBtnWidth(26);
    QCOMPARE(box->BtnPanel()->width(), 26);
    QCOMPARE(box->Header()->SectionWidth(0), 26);
    QCOMPARE(box->ListBox()->x(), 26);
    const QList<TOxalBitBtn *> buttons{box->BtnAdd(), box->BtnRem(), box->BtnRemAll()};
    const QStringList names{u"BtnAdd"_s, u"BtnRem"_s, u"BtnRemAll"_s};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons[i]->objectName(), names[i]);
        // Numbered from 1; this is the button number that OnListBoxButtonClicked reports.
        QCOMPARE(buttons[i]->IntValue, i + 1);
        QCOMPARE(buttons[i]->text(), QString());
    }
    box->SetBtnEnabled(true, false, true);
    QVERIFY(!box->BtnRem()->isEnabled());
    box->SetBtnImageIdx(4, 5, 6);
    QCOMPARE(box->BtnRemAll()->ImageIndex(), 6);
}

void TestMCTextListBox::buttonClicksReportTheirValues()
{
    QWidget window;
    auto *box = new TOxalMCTextListBox(&window);
    box->SetHasBtns(true);
    box->IntValue = 9;
    box->setGeometry(0, 0, 300, 201);
    QVERIFY(showAndActivate(window));
    QList<QList<int>> reports;
    box->OnListBoxButtonClicked = [&](QObject *sender, int value, int button) {
        // A failed comparison returns from the lambda only, so the report would then be missing
        // from the list checked below.
        QCOMPARE(static_cast<TOxalBitBtn *>(sender)->IntValue, button);
        reports.append({value, button});
    };
    QTest::mouseClick(box->BtnRemAll(), Qt::LeftButton);
    QTest::mouseClick(box->BtnAdd(), Qt::LeftButton);
    // Each report pairs the list's own IntValue, 9, with the button's number: 3 for remove all,
    // then 1 for add.
    QCOMPARE(reports, (QList<QList<int>>{{9, 3}, {9, 1}}));
}

void TestMCTextListBox::lastColumnStretches()
{
    TMCWindow w;
    w.box->Sections()->AddSection(u"Κωδικός"_s, 60);
    QVERIFY(showAndActivate(w.window));
    TOxalHeaderControl *header = w.box->Header();
    QCOMPARE(header->SectionWidth(1), 150);
    // The last column takes the rest of the list's width minus 2 pixels. It starts at 170, after
    // the 20 pixel check column and the 150 pixel text column.
    QCOMPARE(header->SectionWidth(2), w.box->ListBox()->width() - header->SectionLeft(2) - 2);
    w.box->resize(600, 200);
    QCOMPARE(header->SectionWidth(2), w.box->ListBox()->width() - header->SectionLeft(2) - 2);
    w.box->resize(100, 200);
    // At a width of 100 the rest would be 100 - 170 - 2, which is negative, so the column keeps
    // the 428 it had at 600.
    QCOMPARE(header->SectionWidth(2), 600 - header->SectionLeft(2) - 2);
}

void TestMCTextListBox::oneTextColumnShowsDelimitersAsBlanks()
{
    TMCWindow w;
    w.box->AddObject(u"Αγωγή;Αθήνα;2024"_s, 1, 0);
    w.box->AddObject(u"Αγωγή Αθήνα 2024"_s, 2, 0);
    QVERIFY(showAndActivate(w.window));
    // With a single text column the text is not split into fields; each delimiter is drawn as a
    // blank, so both rows look the same to the pixel. Once the delimiter is "|", the semicolons of
    // row 0 become visible and the rows differ.
    QCOMPARE(mcRowImage(w, 0), mcRowImage(w, 1));
    w.box->DelimChar = u'|';
    w.box->ListBox()->viewport()->repaint();
    QVERIFY(mcRowImage(w, 0) != mcRowImage(w, 1));
}

// A check list whose window gives it no text columns, as the column choosers
// of the lists do: each item's text still shows beside its box.
void TestMCTextListBox::listWithoutTextColumnsShowsItsTexts()
{
    QWidget window;
    auto *box = new TOxalMCTextListBox(&window);
    box->SetHasCheckBox(true);
    box->setGeometry(10, 10, 300, 200);
    window.resize(400, 300);
    box->AddObject(u"Ιδιότητα Πελάτη"_s, 10979, 0);
    // The empty row is the reference: if texts were not drawn, both rows would look alike.
    box->AddObject(QString(), 10978, 0);
    QVERIFY(showAndActivate(window));
    TOxalTextListBox *list = box->ListBox();
    const auto rowImage = [list](int row) { return list->viewport()->grab(list->visualItemRect(list->item(row))).toImage(); };
    QVERIFY(rowImage(0) != rowImage(1));
}

void TestMCTextListBox::sortingByHeaderClick_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("sorted");
    // Type 3 compares as numbers, type 0 as text, where "100" comes before "9".
    QTest::newRow("numbers") << 3 << QStringList{u"10"_s, u"9"_s, u"100"_s} << QStringList{u"9"_s, u"10"_s, u"100"_s};
    QTest::newRow("decimal numbers") << 3 << QStringList{u"2,5"_s, u"-1"_s, u"2,25"_s}
                                     << QStringList{u"-1"_s, u"2,25"_s, u"2,5"_s};
    QTest::newRow("texts of type 0") << 0 << QStringList{u"10"_s, u"9"_s, u"100"_s}
                                     << QStringList{u"10"_s, u"100"_s, u"9"_s};
    // By code points the capitals Β and Γ would come before both words that begin with alpha.
    QTest::newRow("case and accents do not count")
        << 0 << QStringList{u"Γάτα"_s, u"άλφα"_s, u"Βόδι"_s, u"αλεπού"_s}
        << QStringList{u"αλεπού"_s, u"άλφα"_s, u"Βόδι"_s, u"Γάτα"_s};
}

void TestMCTextListBox::sortingByHeaderClick()
{
    QFETCH(int, dataType);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, sorted);
    TMCWindow w;
    w.box->Sections()->AddSection(u"Ποσό"_s, 80);
    // This index counts text columns from 0, so 1 is the second one. In the header it is section
    // 2, after the check column, and SortColumn reports that section number.
    w.box->SetColumnDataType(1, dataType);
    for (int i = 0; i < fields.size(); ++i)
        w.box->AddObject(u"γραμμή "_s + fields[i] + u";"_s + fields[i], 100 + i, quint8(i == 0 ? 1 : 0));
    w.box->SetAllowSorting(true);
    QVERIFY(showAndActivate(w.window));
    TOxalHeaderControl *header = w.box->Header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->SectionLeft(2) + 10, header->height() / 2));
    QCOMPARE(w.box->SortColumn(), 2);
    QStringList shown;
    for (int i = 0; i < w.box->Count(); ++i) {
        const QString field = w.box->GetField(w.box->ListBox()->item(i)->text(), 1);
        shown.append(field);
        const int original = int(fields.indexOf(field));
        QCOMPARE(w.box->ListBox()->ItemObject(i), 100 + original);
        QCOMPARE(int(w.box->Attributes(i)), original == 0 ? 1 : 0);
    }
    QCOMPARE(shown, sorted);
    QVERIFY(w.box->ListBox()->hasFocus());
}

void TestMCTextListBox::sortingNeedsAllowSorting()
{
    TMCWindow w;
    w.box->AddObject(u"Βήτα"_s, 1, 0);
    w.box->AddObject(u"Άλφα"_s, 2, 0);
    QVERIFY(showAndActivate(w.window));
    TOxalHeaderControl *header = w.box->Header();
    const QPoint onText(header->SectionLeft(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onText);
    QCOMPARE(w.box->ListBox()->Get_Objects_IDS(), u"1,2"_s);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    // Switching sorting on does not sort by itself, and clicks made earlier are not made up for;
    // the next click on the text column does it and puts Άλφα before Βήτα.
    w.box->SetAllowSorting(true);
    QCOMPARE(w.box->ListBox()->Get_Objects_IDS(), u"1,2"_s);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onText);
    QCOMPARE(w.box->ListBox()->Get_Objects_IDS(), u"2,1"_s);
}

void TestMCTextListBox::numericSortOfANonNumberMovesNothing()
{
    // Created before the click so that it is in place when the message comes.
    TOxalMessageRecorder recorder;
    TMCWindow w;
    w.box->SetColumnDataType(0, 3);
    w.box->AddObject(u"10"_s, 1, 0);
    w.box->AddObject(u"δέκα"_s, 2, 0);
    w.box->AddObject(u"9"_s, 3, 0);
    QVERIFY(showAndActivate(w.window));
    w.box->SetAllowSorting(true);
    TOxalHeaderControl *header = w.box->Header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->SectionLeft(1) + 10, header->height() / 2));
    // The sort is all or nothing: the failed conversion of "δέκα" leaves even the two valid
    // numbers where they were.
    QCOMPARE(w.box->ListBox()->Get_Objects_IDS(), u"1,2,3"_s);
    QCOMPARE(recorder.count(), 1);
    QVERIFY(recorder.last().text.contains(u"δέκα"_s));
    // The header click turns the failure into one message, while a direct call to SortRows passes
    // the exception on to its caller.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, w.box->SortRows());
}

void TestMCTextListBox::rowHints()
{
    TMCWindow w;
    mcAddCaseFields(*w.box);
    // Tall enough to leave a blank strip below the eight rows, which the last mouse move needs.
    w.box->resize(300, 250);
    QVERIFY(showAndActivate(w.window));
    QList<int> asked;
    w.box->OnListBoxLineHint = [&](int row) {
        asked.append(row);
        return u"Γραμμή %1"_s.arg(row);
    };
    QWidget *viewport = w.box->ListBox()->viewport();
    QTest::mouseMove(viewport, QPoint(40, w.rowRect(2).center().y()));
    QTRY_COMPARE(w.box->ListBox()->toolTip(), u"Γραμμή 2"_s);
    QTest::mouseMove(viewport, QPoint(40, w.rowRect(5).center().y()));
    QTRY_COMPARE(w.box->ListBox()->toolTip(), u"Γραμμή 5"_s);
    // Below the last row the hint must be cleared, not left at the text of the row visited before.
    QTest::mouseMove(viewport, QPoint(40, viewport->height() - 3));
    QTRY_COMPARE(w.box->ListBox()->toolTip(), QString());
    QVERIFY(asked.contains(2));
    QVERIFY(asked.contains(5));
}

QTEST_MAIN(TestMCTextListBox)
#include "tst_MCTextListBox.moc"
