/*
 * Covers a list box whose items carry integer IDs, and two ways of giving it add, remove and
 * remove-all buttons: a panel that holds list and buttons, and a list that keeps its buttons
 * beside it in the same parent. ID text is split into integers, loaded as items and read back as
 * text, with the splitter also tested alone. Removal through the panel may ask a question first,
 * and a message recorder supplies the queued answer and keeps what was asked. Layout tests need a
 * shown window and compare exact rectangles.
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_BtnTextListBox.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_ImageList.h"
#include "Oxal_MessageHook.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_TextListBox.h"
#include "Oxal_TextListBoxWBtn.h"
#include "Vell_SplitIntList.h"

#include <QScrollBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QStringList textListTexts(const TOxalTextListBox &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// Both ends are included, and the numbers are joined by commas in the form the ID methods read.
QString textListNumbers(int first, int last)
{
    QStringList numbers;
    for (int i = first; i <= last; ++i)
        numbers.append(QString::number(i));
    return numbers.join(u',');
}

// Repeats the expected rule for the scroll width: the text plus one "x" as room at the end,
// measured in the font of the list.
int textListWidthOf(const TOxalTextListBox &list, const QString &text)
{
    return QFontMetrics(list.font()).horizontalAdvance(text + u'x');
}

// A window holding a panel with its list filled with three named records.
struct TWBtnWindow
{
    TWBtnWindow() : panel(new TOxalTextListBoxWBtn(&window))
    {
        panel->setGeometry(10, 10, 200, 102);
        panel->ListBox()->AddItem(u"Αθήνα"_s, 11);
        panel->ListBox()->AddItem(u"Πάτρα"_s, 12);
        panel->ListBox()->AddItem(u"Χανιά"_s, 13);
        window.resize(300, 200);
    }
    // Declared before panel, because the panel takes it as parent when it is built. As the parent,
    // the window also deletes the panel, so a plain pointer is enough.
    QWidget window;
    TOxalTextListBoxWBtn *panel;
};

} // namespace

class TestTextListBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void splitIntList_data();
    void splitIntList();
    void splitIntListPassesOnTheConversionError();
    void loadFromIds_data();
    void loadFromIds();
    void badIdTextKeepsTheItems();
    void idsPerLine_data();
    void idsPerLine();
    void idsPerLineWithoutStringsSaysSo();
    void selectionByObject();
    void deleteByObject();
    void horizontalExtentFollowsTheWidestItem();
    void ownerDrawnListKeepsItsExtent();
    void panelLayout_data();
    void panelLayout();
    void panelButtons();
    void autoClickReportsListAndButton();
    void remAll();
    void remSelectedAsksWithTheItemText();
    void imagesClearTheCaptions();
    void attributesAndHints();
    void btnListPlacesItsButtons_data();
    void btnListPlacesItsButtons();
    void btnListButtonsFollowTheList();
    void btnListClickHandlers();
    void btnListForgetsAFreedButton();
};

void TestTextListBox::initTestCase()
{
    pinGreekLocale();
}

void TestTextListBox::splitIntList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    QTest::addColumn<TOxalIntegerArray>("expected");
    // Empty pieces are skipped without using a slot, while a written 0 is kept: three numbers fill
    // the first three of five places and the rest keep their -1.
    QTest::newRow("empty pieces take no place") << u"12,,0,7"_s << 5 << TOxalIntegerArray{12, 0, 7, -1, -1};
    QTest::newRow("last piece without delimiter") << u"3,4"_s << 3 << TOxalIntegerArray{3, 4, -1};
    QTest::newRow("trailing delimiter") << u"3,4,"_s << 3 << TOxalIntegerArray{3, 4, -1};
    // The size of the array sets the limit, and further numbers are dropped without an error.
    QTest::newRow("rest ignored when full") << u"1,2,3,4"_s << 2 << TOxalIntegerArray{1, 2};
    QTest::newRow("full with a last piece") << u"1,2,3"_s << 2 << TOxalIntegerArray{1, 2};
    QTest::newRow("empty text") << QString() << 2 << TOxalIntegerArray{-1, -1};
    QTest::newRow("negative numbers") << u"-5,8"_s << 2 << TOxalIntegerArray{-5, 8};
}

void TestTextListBox::splitIntList()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(TOxalIntegerArray, expected);
    // The array must be sized before the call. The -1 fill makes the slots that were not written
    // visible in the comparison.
    TOxalIntegerArray values(places, -1);
    Vell_SplitIntList(text, u","_s, values);
    QCOMPARE(values, expected);
}

void TestTextListBox::splitIntListPassesOnTheConversionError()
{
    TOxalIntegerArray values(3, 0);
    // A piece that is not a number is an error here, whereas Set_Checked_IDS of the check list
    // skips it.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, Vell_SplitIntList(u"1,a,3"_s, u","_s, values));
}

void TestTextListBox::loadFromIds_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("readBack");
    // The splitter would keep the 0, but the list drops it as an ID, so four pieces leave two
    // items.
    QTest::newRow("zeros and empty pieces dropped") << u"12,,0,7"_s << QStringList{u"12"_s, u"7"_s} << u"12,7"_s;
    QTest::newRow("empty text") << QString() << QStringList() << QString();
    QTest::newRow("one ID") << u"42"_s << QStringList{u"42"_s} << u"42"_s;
    QStringList fifty = textListNumbers(1, 50).split(u',');
    // Sixty IDs go in and the first fifty are kept; the rest are left out without an error.
    QTest::newRow("at most 50 IDs") << textListNumbers(1, 60) << fifty << textListNumbers(1, 50);
}

void TestTextListBox::loadFromIds()
{
    QFETCH(QString, ids);
    QFETCH(QStringList, texts);
    QFETCH(QString, readBack);
    TOxalTextListBox list;
    // An item from before, which must be gone after loading, even when the text is empty.
    list.AddItem(u"παλιό"_s, 99);
    list.Set_Objects_IDs_AsString(ids);
    QCOMPARE(textListTexts(list), texts);
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(QString::number(list.ItemObject(i)), texts.at(i));
    QCOMPARE(list.Get_Objects_IDS(), readBack);
}

void TestTextListBox::badIdTextKeepsTheItems()
{
    TOxalTextListBox list;
    list.Set_Objects_IDs_AsString(u"5,6"_s);
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, list.Set_Objects_IDs_AsString(u"7,x"_s));
    // The text has to be converted completely before the list is cleared. Otherwise the error at
    // "x" would leave the list empty or holding only the 7.
    QCOMPARE(list.Get_Objects_IDS(), u"5,6"_s);
}

void TestTextListBox::idsPerLine_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<QStringList>("lines");
    // Five IDs at two a line give two full lines and a last one with the single ID 5. No line ends
    // in a comma.
    QTest::newRow("a shorter last line") << u"1,2,3,4,5"_s << 2 << QStringList{u"1,2"_s, u"3,4"_s, u"5"_s};
    QTest::newRow("whole lines") << u"1,2,3,4"_s << 2 << QStringList{u"1,2"_s, u"3,4"_s};
    QTest::newRow("one line") << u"1,2,3"_s << 10 << QStringList{u"1,2,3"_s};
    QTest::newRow("one a line") << u"8,9"_s << 1 << QStringList{u"8"_s, u"9"_s};
    QTest::newRow("empty list") << QString() << 3 << QStringList();
}

void TestTextListBox::idsPerLine()
{
    QFETCH(QString, ids);
    QFETCH(int, perLine);
    QFETCH(QStringList, lines);
    TOxalTextListBox list;
    list.Set_Objects_IDs_AsString(ids);
    // Old content in the target must be replaced, also in the row where the list is empty and no
    // line is written.
    QStringList strings{u"left over"_s};
    list.Get_Objects_IDs_Strings(&strings, perLine);
    QCOMPARE(strings, lines);
}

void TestTextListBox::idsPerLineWithoutStringsSaysSo()
{
    // Must exist before the call that raises the message, so that the message is recorded.
    TOxalMessageRecorder recorder;
    TOxalTextListBox list;
    list.Set_Objects_IDs_AsString(u"1,2"_s);
    list.Get_Objects_IDs_Strings(nullptr, 2);
    QCOMPARE(recorder.count(), 1);
    // A null target is reported by a message and not by an exception. The text is compared letter
    // for letter.
    QCOMPARE(recorder.last().text, u"Nil AStrings in TOxalTextListBox.Get_Objects_IDs_Strings!"_s);
}

void TestTextListBox::selectionByObject()
{
    TOxalTextListBox list;
    QCOMPARE(list.ObjSelectedAsInt(), -1);
    list.SelectByObjAsInt(5, true);
    // On an empty list even the fallback to the first item has nothing to select, so the result
    // stays at -1.
    QCOMPARE(list.ObjSelectedAsInt(), -1);
    list.Set_Objects_IDs_AsString(u"4,5,6"_s);
    // Loading items selects none of them.
    QCOMPARE(list.ObjSelectedAsInt(), -1);
    list.SelectByObjAsInt(77, false);
    QCOMPARE(list.ObjSelectedAsInt(), -1);
    list.SelectByObjAsInt(77, true);
    // 77 isn't in the list, so the fallback picks the first item, whose object is 4.
    QCOMPARE(list.ObjSelectedAsInt(), 4);
    list.SelectByObjAsInt(6, false);
    QCOMPARE(list.ObjSelectedAsInt(), 6);
    list.SelectByObjAsInt(77, false);
    // Without the fallback, a failed search keeps the selection made before.
    QCOMPARE(list.ObjSelectedAsInt(), 6);
    list.clearSelection();
    QCOMPARE(list.ObjSelectedAsInt(), -1);
}

void TestTextListBox::deleteByObject()
{
    TOxalTextListBox list;
    list.Set_Objects_IDs_AsString(u"4,5,4"_s);
    list.DeleteByObjAsInt(9);
    QCOMPARE(list.Get_Objects_IDS(), u"4,5,4"_s);
    list.DeleteByObjAsInt(4);
    // Only the first match goes: 4,5,4 becomes 5,4.
    QCOMPARE(list.Get_Objects_IDS(), u"5,4"_s);
}

void TestTextListBox::horizontalExtentFollowsTheWidestItem()
{
    QWidget window;
    auto *list = new TOxalTextListBox(&window);
    list->setGeometry(0, 0, 120, 100);
    // The viewport gets its real width only once the window is shown, and the scroll range below
    // depends on it.
    QVERIFY(showAndActivate(window));
    list->AddItem(u"Αθήνα"_s, 1);
    list->AddItem(u"Θεσσαλονίκη Κεντρικής Μακεδονίας"_s, 2);
    const QString longText = u"Πρωτοδικείο "_s.repeated(12);
    list->AddItem(longText, 3);
    // Lets pending layout work run, so that the scroll bar has its new range before it is read.
    QCoreApplication::processEvents();
    QCOMPARE(list->HorizontalExtent(), textListWidthOf(*list, longText));
    QScrollBar *bar = list->horizontalScrollBar();
    // The bar covers only what doesn't fit: the widest text less the visible width.
    QCOMPARE(bar->maximum(), list->HorizontalExtent() - list->viewport()->width());
    QVERIFY(bar->isVisible());
    // Scrolled to the far end on purpose, so that removing the widest item has to pull the
    // position back too.
    bar->setValue(bar->maximum());
    list->DeleteByObjAsInt(3);
    QCoreApplication::processEvents();
    QCOMPARE(list->HorizontalExtent(), textListWidthOf(*list, u"Θεσσαλονίκη Κεντρικής Μακεδονίας"_s));
    QCOMPARE(bar->value(), 0);
    list->DeleteByObjAsInt(1);
    // Removing an item that isn't the widest must leave the extent alone.
    QCOMPARE(list->HorizontalExtent(), textListWidthOf(*list, u"Θεσσαλονίκη Κεντρικής Μακεδονίας"_s));
    list->clear();
    QCOMPARE(list->HorizontalExtent(), 0);
    QCOMPARE(bar->maximum(), 0);
}

void TestTextListBox::ownerDrawnListKeepsItsExtent()
{
    TOxalTextListBox list;
    // In this style the list doesn't measure the texts, so even a very long item leaves the extent
    // at 0.
    list.SetStyle(TOxalTextListBox::lbOwnerDrawVariable);
    list.AddItem(u"Πρωτοδικείο "_s.repeated(12), 1);
    QCOMPARE(list.HorizontalExtent(), 0);
}

void TestTextListBox::panelLayout_data()
{
    QTest::addColumn<int>("panelHeight");
    QTest::addColumn<QList<int>>("heights"); // add, remove, remove all
    QTest::addColumn<QList<int>>("tops");
    // The inner height is 102 - 2 = 100. The first two buttons take 45% and 35% of it, and the
    // last takes the remaining 20 plus 3. The tops are 1, then 1 + 45 - 1 = 45, then 45 + 35 - 2 =
    // 78, so neighbours overlap slightly and the last one ends at 101.
    QTest::newRow("102 high") << 102 << QList<int>{45, 35, 23} << QList<int>{1, 45, 78};
    QTest::newRow("202 high") << 202 << QList<int>{90, 70, 43} << QList<int>{1, 90, 158};
    // 45% and 35% of 40 would be 18 and 14, so both are raised to 20. The last gets the minimum 20
    // plus 3, and the column then reaches below the panel, to 38 + 23 = 61.
    QTest::newRow("at least 20 each") << 42 << QList<int>{20, 20, 23} << QList<int>{1, 20, 38};
    // 45% and 35% of 150 are 67.5 and 52.5. The row expects 68 and 52, so halves go to the even
    // number; rounding them all up would give 53.
    QTest::newRow("152 high") << 152 << QList<int>{68, 52, 33} << QList<int>{1, 68, 118};
}

void TestTextListBox::panelLayout()
{
    QFETCH(int, panelHeight);
    QFETCH(QList<int>, heights);
    QFETCH(QList<int>, tops);
    TOxalTextListBoxWBtn panel;
    panel.resize(200, panelHeight);
    QVERIFY(showAndActivate(panel));
    const QList<TOxalBitBtn *> buttons{panel.BtnAdd(), panel.BtnRem(), panel.BtnRemAll()};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons[i]->geometry(), QRect(1, tops[i], 20, heights[i]));
    }
    // The list starts at x = 20, the last column of the buttons, which span 1 to 20, so the
    // borders share a column. Its width is 176 here.
    QCOMPARE(panel.ListBox()->geometry(), QRect(20, 1, 200 - 2 - 2 - 20, panelHeight - 2));
    // A new button width must lay out the list again at once: it starts at 30 and loses 10 pixels.
    panel.SetBtnWidth(30);
    QCOMPARE(panel.BtnAdd()->width(), 30);
    QCOMPARE(panel.ListBox()->geometry(), QRect(30, 1, 200 - 2 - 2 - 30, panelHeight - 2));
}

void TestTextListBox::panelButtons()
{
    TOxalTextListBoxWBtn panel;
    QCOMPARE(panel.BtnWidth(), 20);
    QCOMPARE(panel.ListBox()->objectName(), u"ListBox"_s);
    QCOMPARE(panel.BtnAdd()->objectName(), u"BtnAdd"_s);
    // The names are compared exactly: the two remove buttons carry a leading F, the add button
    // doesn't.
    QCOMPARE(panel.BtnRem()->objectName(), u"FBtnRem"_s);
    QCOMPARE(panel.BtnRemAll()->objectName(), u"FBtnRemAll"_s);
    const QList<TOxalBitBtn *> buttons{panel.BtnAdd(), panel.BtnRem(), panel.BtnRemAll()};
    for (int i = 0; i < 3; ++i) {
        // The values 1, 2 and 3 tell the buttons apart in the click report tested below.
        QCOMPARE(buttons[i]->IntValue, i + 1);
        QCOMPARE(buttons[i]->text(), QString());
        QCOMPARE(buttons[i]->RoundPixels(), 0);
    }
    QCOMPARE(panel.frameShape(), QFrame::NoFrame);
}

void TestTextListBox::autoClickReportsListAndButton()
{
    TWBtnWindow w;
    QVERIFY(showAndActivate(w.window));
    QList<QList<int>> reports;
    QObject *sender = nullptr;
    w.panel->OnListBoxButtonClicked = [&](QObject *button, int listValue, int buttonValue) {
        sender = button;
        reports.append({listValue, buttonValue});
    };
    w.panel->ListBox()->SetIntValue(7);
    QTest::mouseClick(w.panel->BtnRem(), Qt::LeftButton);
    // Before SetBtnAllAutoClick, a click on a button gives no report.
    QVERIFY(reports.isEmpty());
    w.panel->SetBtnAllAutoClick();
    // Called twice on purpose: each click must still be reported once, so a second call may not
    // connect again.
    w.panel->SetBtnAllAutoClick();
    QTest::mouseClick(w.panel->BtnRem(), Qt::LeftButton);
    QTest::mouseClick(w.panel->BtnAdd(), Qt::LeftButton);
    QTest::mouseClick(w.panel->BtnRemAll(), Qt::LeftButton);
    // Each pair is the value of the list, 7, then that of the button, in the order of the clicks.
    QCOMPARE(reports, (QList<QList<int>>{{7, 2}, {7, 1}, {7, 3}}));
    QCOMPARE(sender, w.panel->BtnRemAll());
}

void TestTextListBox::remAll()
{
    TOxalMessageRecorder recorder;
    TWBtnWindow w;
    // An empty question means removing without asking.
    QVERIFY(w.panel->RemAll(QString()));
    QCOMPARE(w.panel->ListBox()->count(), 0);
    // The list is empty by now, so the call returns false without putting the question, as the
    // recorder count of 0 shows.
    QVERIFY(!w.panel->RemAll(u"Να αφαιρεθούν όλα;"_s));
    QCOMPARE(recorder.count(), 0);
    w.panel->ListBox()->Set_Objects_IDs_AsString(u"1,2"_s);
    // The answer is queued first because the question is answered inside the call. 2 is the cancel
    // button and 1 is yes.
    recorder.queueAnswer(2);
    QVERIFY(!w.panel->RemAll(u"Να αφαιρεθούν όλα %s;"_s));
    // There is no single item to name here, so %s stays in the text as it is.
    QCOMPARE(recorder.last().text, u"Να αφαιρεθούν όλα %s;"_s);
    QCOMPARE(w.panel->ListBox()->count(), 2);
    recorder.queueAnswer(1);
    QVERIFY(w.panel->RemAll(u"Να αφαιρεθούν όλα;"_s));
    QCOMPARE(w.panel->ListBox()->count(), 0);
}

void TestTextListBox::remSelectedAsksWithTheItemText()
{
    TOxalMessageRecorder recorder;
    TWBtnWindow w;
    // Nothing is selected yet, so nothing is removed and the result is false, even with no
    // question to ask.
    QVERIFY(!w.panel->RemSelected(QString()));
    w.panel->ListBox()->SelectByObjAsInt(12, false);
    recorder.queueAnswer(2);
    QVERIFY(!w.panel->RemSelected(u"Να αφαιρεθεί η πόλη %s;"_s));
    QCOMPARE(recorder.count(), 1);
    const TOxalMessageRequest &asked = recorder.last();
    // Unlike in RemAll, %s is replaced by the text of the selected item, found here through its
    // object 12.
    QCOMPARE(asked.text, u"Να αφαιρεθεί η πόλη Πάτρα;"_s);
    QCOMPARE(asked.kind, int(mkQuestion));
    QCOMPARE(asked.buttons, (QStringList{Oxal_Texts.common.yes, Oxal_MsgCancelCaption()}));
    // Escape counts as the second button, cancel, so closing the question that way keeps the item.
    QCOMPARE(asked.escButton, 2);
    QCOMPARE(w.panel->ListBox()->Get_Objects_IDS(), u"11,12,13"_s);
    recorder.queueAnswer(1);
    QVERIFY(w.panel->RemSelected(u"Να αφαιρεθεί η πόλη %s;"_s));
    QCOMPARE(w.panel->ListBox()->Get_Objects_IDS(), u"11,13"_s);
    w.panel->ListBox()->SelectByObjAsInt(13, false);
    QVERIFY(w.panel->RemSelected(QString()));
    QCOMPARE(w.panel->ListBox()->Get_Objects_IDS(), u"11"_s);
    // Still two: the last removal had an empty question and asked nothing.
    QCOMPARE(recorder.count(), 2);
}

void TestTextListBox::imagesClearTheCaptions()
{
    TOxalTextListBoxWBtn panel;
    panel.BtnAdd()->setText(u"+"_s);
    panel.BtnRemAll()->setText(u"="_s);
    TOxalImageList images(16, 16);
    panel.SetImages(&images);
    QCOMPARE(panel.Images(), &images);
    for (TOxalBitBtn *button : {panel.BtnAdd(), panel.BtnRem(), panel.BtnRemAll()}) {
        QCOMPARE(button->Images(), &images);
        // Setting an image list clears the captions, including those set just before.
        QCOMPARE(button->text(), QString());
    }
    panel.BtnAdd()->setText(u"+"_s);
    // The same image list again counts as no change, so a caption set in between survives.
    // ClearBtnText is the direct way to remove it.
    panel.SetImages(&images);
    QCOMPARE(panel.BtnAdd()->text(), u"+"_s);
    panel.ClearBtnText();
    QCOMPARE(panel.BtnAdd()->text(), QString());
}

void TestTextListBox::attributesAndHints()
{
    TOxalTextListBoxWBtn panel;
    // The order here is colour, gradient end, gradient flag. SetBtnAttr below takes the flag
    // before the gradient end.
    panel.SetBtnAllAttr(0x00FF00, 0x008000, true);
    for (TOxalBitBtn *button : {panel.BtnAdd(), panel.BtnRem(), panel.BtnRemAll()}) {
        QCOMPARE(button->Color(), TColor(0x00FF00));
        QCOMPARE(button->ColorGradTo(), TColor(0x008000));
        QVERIFY(button->ColorUseGradient());
    }
    panel.SetBtnAttr(panel.BtnRem(), 0x0000FF, false, 0x000080);
    QCOMPARE(panel.BtnRem()->Color(), TColor(0x0000FF));
    QVERIFY(!panel.BtnRem()->ColorUseGradient());
    panel.SetBtnAllHint(u"Προσθήκη"_s, u"Αφαίρεση"_s, u"Όλα"_s);
    QCOMPARE(panel.BtnAdd()->toolTip(), u"Προσθήκη"_s);
    QCOMPARE(panel.BtnRem()->toolTip(), u"Αφαίρεση"_s);
    QCOMPARE(panel.BtnRemAll()->toolTip(), u"Όλα"_s);
}

void TestTextListBox::btnListPlacesItsButtons_data()
{
    QTest::addColumn<QRect>("list");
    QTest::addColumn<QList<QRect>>("buttons");
    // The buttons stand left of the list, from x = 100 - 21 = 79. With a width of 22 they reach
    // column 100 and share the first column of the list. The first takes half the height and the
    // second starts at 50 + 50 - 1 = 99. The last ends at 127 + 23 = 150, level with the bottom of
    // the list.
    QTest::newRow("100 high") << QRect(100, 50, 150, 100)
                              << QList<QRect>{{79, 50, 22, 50}, {79, 99, 22, 36}, {79, 127, 22, 23}};
    QTest::newRow("200 high") << QRect(60, 10, 150, 200)
                              << QList<QRect>{{39, 10, 22, 100}, {39, 109, 22, 71}, {39, 178, 22, 32}};
}

void TestTextListBox::btnListPlacesItsButtons()
{
    QFETCH(QRect, list);
    QFETCH(QList<QRect>, buttons);
    QWidget window;
    auto *box = new TOxalBtnTextListBox(&window);
    box->setGeometry(list);
    QVERIFY(showAndActivate(window));
    // The buttons are siblings of the list, so their rectangles are in window coordinates like
    // that of the list itself.
    QCOMPARE(box->AddBtn()->geometry(), buttons[0]);
    QCOMPARE(box->RemBtn()->geometry(), buttons[1]);
    QCOMPARE(box->RemAllBtn()->geometry(), buttons[2]);
}

void TestTextListBox::btnListButtonsFollowTheList()
{
    QWidget window;
    window.resize(400, 300);
    auto *box = new TOxalBtnTextListBox(&window);
    box->setObjectName(u"LBTypes"_s);
    box->setGeometry(100, 50, 150, 100);
    QVERIFY(showAndActivate(window));
    const QList<TOxalBitBtn *> buttons{box->AddBtn(), box->RemBtn(), box->RemAllBtn()};
    // The names are built from the object name of the list and a suffix, so they depend on the
    // name being set.
    const QStringList names{u"LBTypes_Add"_s, u"LBTypes_Rem"_s, u"LBTypes_RemAll"_s};
    const QStringList captions{u"+"_s, u"-"_s, u"="_s};
    const QStringList hints{u"Προσθήκη Αντικειμένου"_s, u"Αφαίρεση Επιλεγμένου Αντικειμένου"_s, u"Αφαίρεση Όλων"_s};
    const QList<QColor> colours{QColor(0, 0, 128), QColor(255, 0, 0), QColor(255, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons[i]->parentWidget(), &window);
        QCOMPARE(buttons[i]->objectName(), names[i]);
        QCOMPARE(buttons[i]->text(), captions[i]);
        QCOMPARE(buttons[i]->toolTip(), hints[i]);
        QCOMPARE(buttons[i]->font().family(), u"Arial Narrow"_s);
        QCOMPARE(buttons[i]->font().pointSize(), 20);
        QCOMPARE(buttons[i]->palette().color(QPalette::ButtonText), colours[i]);
        QVERIFY(buttons[i]->isVisible());
    }
    box->move(150, 80);
    // The buttons keep their offset of 21 when the list moves: 150 - 21 = 129.
    QCOMPARE(box->AddBtn()->pos(), QPoint(129, 80));
    // Value, enabled state and visibility are set on the list alone; the loop checks that they
    // reach all three buttons.
    box->SetIntValue(4);
    box->setEnabled(false);
    box->hide();
    for (TOxalBitBtn *button : buttons) {
        QCOMPARE(button->IntValue, 4);
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->isVisible());
    }
    box->setEnabled(true);
    box->show();
    box->setLayoutDirection(Qt::RightToLeft);
    for (TOxalBitBtn *button : buttons) {
        QVERIFY(button->isEnabled());
        QVERIFY(button->isVisible());
        QCOMPARE(button->layoutDirection(), Qt::RightToLeft);
    }
    QWidget other(&window);
    other.setGeometry(0, 0, 400, 300);
    other.show();
    box->setParent(&other);
    // setParent hides a widget, so the list has to be shown again, and its buttons with it.
    box->show();
    for (TOxalBitBtn *button : buttons) {
        QCOMPARE(button->parentWidget(), &other);
        QVERIFY(button->isVisible());
    }
    QCOMPARE(box->AddBtn()->pos(), QPoint(129, 80));
    // Renaming the list renames its buttons as well.
    box->setObjectName(u"LBFolders"_s);
    QCOMPARE(box->RemAllBtn()->objectName(), u"LBFolders_RemAll"_s);
    // A QPointer turns null when its object is deleted. The button is a child of other, not of the
    // list, so this shows that the list deletes its buttons itself.
    QPointer<TOxalBitBtn> add = box->AddBtn();
    delete box;
    QVERIFY(add.isNull());
}

void TestTextListBox::btnListClickHandlers()
{
    QWidget window;
    auto *box = new TOxalBtnTextListBox(&window);
    box->setGeometry(100, 50, 150, 100);
    QVERIFY(showAndActivate(window));
    QList<QObject *> senders;
    box->SetOnAddClick([&](QObject *sender) { senders.append(sender); });
    QTest::mouseClick(box->RemBtn(), Qt::LeftButton);
    // A button without a handler does nothing when clicked.
    QVERIFY(senders.isEmpty());
    QTest::mouseClick(box->AddBtn(), Qt::LeftButton);
    box->SetOnRemAllClick([&](QObject *sender) { senders.append(sender); });
    QTest::mouseClick(box->RemAllBtn(), Qt::LeftButton);
    // The handler gets the button as sender, not the list.
    QCOMPARE(senders, (QList<QObject *>{box->AddBtn(), box->RemAllBtn()}));
    QVERIFY(box->OnAddClick());
    // An unset handler reads back as empty, so callers can test for it.
    QVERIFY(!box->OnRemClick());
}

void TestTextListBox::btnListForgetsAFreedButton()
{
    QWidget window;
    auto *box = new TOxalBtnTextListBox(&window);
    box->setGeometry(100, 50, 150, 100);
    QVERIFY(showAndActivate(window));
    // Deletes the button from outside, as a parent window may do with its children. The list must
    // notice this and give null from then on.
    delete box->RemBtn();
    QCOMPARE(box->RemBtn(), nullptr);
    // The next three calls each pass a change on to the buttons and must skip the one that is
    // gone. The two assertions at the end show that the add button still follows: x = 120 - 21 =
    // 99 and half of 200 is 100.
    box->setGeometry(120, 50, 150, 200);
    box->SetIntValue(3);
    box->setObjectName(u"LB"_s);
    QCOMPARE(box->AddBtn()->geometry(), QRect(99, 50, 22, 100));
    QCOMPARE(box->AddBtn()->IntValue, 3);
}

QTEST_MAIN(TestTextListBox)
#include "tst_TextListBox.moc"
