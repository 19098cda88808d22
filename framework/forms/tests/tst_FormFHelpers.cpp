// The base form's section headings, toggle handlers, criteria check boxes,
// date check of the focused control and row selection in grid views.
#include "FormsTestEnv.h"

#include "Oxal_DataSet.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DbDateEdit.h"
#include "Oxal_Edit.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_NumEdit.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor helpersSectionColor = 0x00C08040; // blue-ish, as TColor (BGR)
constexpr TColor helpersSectionFontColor = 0x000000FF; // red

// The columns holding ink (pixels other than the background) and their count.
struct THelpersInk
{
    // -1 means that no ink has been found yet; an image of plain background leaves both edges
    // there.
    int left = -1;
    int right = -1;
    int pixels = 0;
};

// Compares exact colours, so the blended pixels at the edges of smoothed letters count as ink too.
THelpersInk helpersInk(const QImage &image, QRgb background)
{
    THelpersInk ink;
    // Columns are walked from left to right in the outer loop, so the first hit fixes the left
    // edge and the latest hit is the right edge.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == background)
                continue;
            ++ink.pixels;
            ink.left = ink.left < 0 ? x : ink.left;
            ink.right = x;
        }
    return ink;
}

// A shown view over three rows, every row selectable.
struct THelpersGrid
{
    // Adds the field before opening the data set and the records before binding the view. The
    // three rows are numbered 0 to 2 in the order of the towns, and the selection tests compare
    // against those numbers.
    THelpersGrid()
    {
        dataSet.addField(u"A"_s, TOxalFieldType::String, 20);
        dataSet.open();
        for (const QString &town : {u"Πάτρα"_s, u"Αθήνα"_s, u"Βόλος"_s}) {
            dataSet.append();
            dataSet.field(0)->setString(town);
            dataSet.post();
        }
        view.setDataSet(&dataSet);
        view.createColumn(u"colA"_s)->fieldName = u"A"_s;
        view.columnsChanged();
        view.setMultiSelect(true);
        view.resize(300, 200);
        view.show();
    }
    // Sorted, so that the tests compare which rows are selected and not the order in which the
    // view reports them.
    QList<int> selected() const
    {
        QList<int> rows = view.selectedSourceRows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Declared before the view that points to it, so it is destroyed after the view.
    TOxalDataSet dataSet;
    TOxalGridDBTableView view;
};

} // namespace

class tst_FormFHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sectionHeadingsOfAPopUpMenu()
    {
        TFormsTestEnv env;
        TTestForm form;
        TOxalPopupMenu menu;
        auto *heading = new TOxalMenuItem(u"Ενότητα"_s, &menu);
        heading->IntValue = 0x01000000 | 2048; // the high bits are not the kind
        // Its IntValue is left alone, so Init_PopUpMenu must give it no draw handler.
        auto *plain = new TOxalMenuItem(u"Άνοιγμα"_s, &menu);
        menu.addAction(heading);
        menu.addAction(plain);
        form.Init_PopUpMenu(&menu);
        QVERIFY(heading->HasDrawHandler());
        QVERIFY(!plain->HasDrawHandler());
        // A heading is measured in the form's font made bold, plus two pixels of height.
        QFont bold = form.font();
        bold.setBold(true);
        QCOMPARE(form.Measure_SectionMenuItem(*heading).height(), QFontMetrics(bold).height() + 2);
    }

    void aShownPopUpMenuDrawsItsHeading()
    {
        TFormsTestEnv env;
        Appl_Info->MenuSectionColor = helpersSectionColor;
        TTestForm form;
        TOxalPopupMenu menu;
        auto *heading = new TOxalMenuItem(u"Ενότητα"_s, &menu);
        heading->IntValue = 2048;
        menu.addAction(heading);
        menu.addAction(new TOxalMenuItem(u"Άνοιγμα"_s, &menu));
        form.Init_PopUpMenu(&menu);
        menu.popup(QPoint(20, 20));
        // The heading has to be laid out and on screen before it can be found and grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&menu, 60000));
        // The heading is shown by a widget placed directly in the menu, and the ordinary item adds
        // none, so exactly one child is expected.
        const QList<QWidget *> drawn = menu.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(drawn.size(), 1);
        const QImage image = drawn.first()->grab().toImage();
        // TColor holds blue in the high byte: 0x00C08040 is red 0x40, green 0x80 and blue 0xC0.
        // The pixel lies near the corner, where the background is expected and not the text.
        QCOMPARE(image.pixel(1, 1), QColor(0x40, 0x80, 0xC0).rgb());
        menu.close();
    }

    // The same drawing routine serves both kinds of heading; IntValue decides where the text goes.
    void sectionHeadingIsDrawnInTheSectionColours_data()
    {
        QTest::addColumn<int>("intValue");
        QTest::newRow("centred") << 2048;
        QTest::newRow("at the left") << 4096;
    }
    void sectionHeadingIsDrawnInTheSectionColours()
    {
        QFETCH(int, intValue);
        TFormsTestEnv env;
        Appl_Info->MenuSectionColor = helpersSectionColor;
        Appl_Info->MenuSectionFontColor = helpersSectionFontColor;
        TTestForm form;
        TOxalMenuItem item(u"Ενότητα"_s);
        item.IntValue = intValue;
        // The height is the one the form measures for the item. The width of 240 should leave room
        // beside the text, so that centred and left-aligned headings can be told apart.
        QImage image(240, form.Measure_SectionMenuItem(item).height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        form.Draw_SectionMenuItem(item, canvas, image.rect());
        // The heading is drawn in bold on the caller's painter, which must get its own font back
        // afterwards.
        QVERIFY(!canvas.font().bold());
        canvas.end();

        const QRgb background = QColor(0x40, 0x80, 0xC0).rgb();
        QCOMPARE(image.pixel(0, 0), background);
        // Anything that differs from the section background is taken as the heading's text, which
        // gives its extent and weight.
        const THelpersInk ink = helpersInk(image, background);
        QVERIFY(ink.pixels > 0);
        // Smoothing blends the edges of the letters with the background, so a single pixel of pure
        // red is enough to prove the font colour.
        bool hasFontColour = false;
        for (int x = ink.left; x <= ink.right && !hasFontColour; ++x)
            for (int y = 0; y < image.height() && !hasFontColour; ++y)
                hasFontColour = image.pixel(x, y) == QColor(Qt::red).rgb();
        QVERIFY(hasFontColour);
        // Compares the margins on both sides: ink from 90 to 149 in the 240 wide image leaves 90
        // on the left and 240 - 1 - 149 = 90 on the right. Two pixels of difference are allowed
        // for rounding and the shape of the letters.
        if (intValue == 2048)
            QVERIFY(qAbs(ink.left - (image.width() - 1 - ink.right)) <= 2);
        else
            QVERIFY(ink.left >= 4 && ink.left <= 6);

        // Draws the same text in the form's ordinary font with the same two colours. The heading
        // must cover more pixels than this one, which shows that it was drawn in bold.
        QImage regular(image.size(), QImage::Format_RGB32);
        regular.fill(background);
        QPainter plain(&regular);
        plain.setFont(form.font());
        plain.setPen(Qt::red);
        plain.drawText(QPoint(4, 1 + plain.fontMetrics().ascent()), item.text());
        plain.end();
        QVERIFY(ink.pixels > helpersInk(regular, background).pixels); // bold
    }

    // Three handlers, each on a plain and a checkable item, each reached by a signal and by a
    // direct call, make twelve rows with names such as "action checkable bound".
    void toggleHandlersFlipOncePerUse_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("bound");
        for (const QString &handler : {u"menu item"_s, u"action"_s, u"tool button"_s})
            for (bool checkable : {false, true}) {
                const QString kind = checkable ? u" checkable"_s : u" plain"_s;
                QTest::newRow(qPrintable(handler + kind + u" bound"_s)) << handler << checkable << true;
                QTest::newRow(qPrintable(handler + kind + u" called"_s)) << handler << checkable << false;
            }
    }
    // One use must flip the item exactly once. Qt flips a checkable action or button itself before
    // it emits triggered or clicked, so a handler bound to that signal must not flip it again. A
    // plain item is not flipped by Qt, and a direct call has no click behind it, so there the
    // handler has to do it.
    void toggleHandlersFlipOncePerUse()
    {
        QFETCH(QString, handler);
        QFETCH(bool, checkable);
        QFETCH(bool, bound);
        TFormsTestEnv env;
        TTestForm form;
        TOxalAction action;
        QToolButton button;
        // Seen as a QObject, the action and the button can share the checks below, which use the
        // property names "checkable" and "checked" that both classes have.
        QObject *item = handler == u"tool button"_s ? static_cast<QObject *>(&button) : &action;
        item->setProperty("checkable", checkable);
        const std::function<void()> handle = [&] {
            if (handler == u"menu item"_s)
                form.Toggle_AMenuItem(&action);
            else if (handler == u"action"_s)
                form.Toggle_AnAction(&action);
            else
                form.Toggle_AToolButton(&button);
        };
        // Both signals are connected in every row, but just one item is used. In the "called" rows
        // the connections do not add a second flip, since changing the checked state emits toggled
        // and not triggered or clicked.
        connect(&action, &QAction::triggered, &form, handle);
        connect(&button, &QToolButton::clicked, &form, handle);
        const std::function<void()> use = [&] {
            if (!bound)
                handle();
            else if (item == &button)
                button.click();
            else
                action.trigger();
        };
        // The item starts unchecked, so three uses must give on, off, on. A double flip would
        // already show as off after the first use.
        use();
        QCOMPARE(item->property("checked").toBool(), true);
        use();
        QCOMPARE(item->property("checked").toBool(), false);
        use();
        QCOMPARE(item->property("checked").toBool(), true);
    }

    void turningOnAMenuItemKeepsItOn()
    {
        TFormsTestEnv env;
        TTestForm form;
        TOxalMenuItem item(u"Κλείδωμα"_s);
        form.TurnOn_AMenuItem(&item);
        QVERIFY(item.isChecked());
        // The second call tells turning on from toggling: a toggle would switch the item off here.
        form.TurnOn_AMenuItem(&item);
        QVERIFY(item.isChecked());
    }

    // Text of blanks alone counts as empty, while blanks around a name do no harm.
    void checkBoxFollowsAnEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("blanks") << u"   "_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("a name") << u" Παπαδόπουλος "_s << true;
    }
    void checkBoxFollowsAnEdit()
    {
        QFETCH(QString, text);
        QFETCH(bool, ticked);
        TFormsTestEnv env;
        TTestForm form;
        TOxalEdit edit;
        TOxalHTMLCheckBox box;
        edit.setText(text);
        // Starts from the opposite state, so the routine has to change the box in every row.
        box.SetChecked(!ticked);
        form.Interact_Check_Edit(&edit, &box);
        QCOMPARE(box.Checked(), ticked);
        // Ctrl_Text is given a ticked box: it must take the tick away when the edit has no text
        // and leave it when there is some.
        box.SetChecked(true);
        form.Ctrl_Text(&edit, &box);
        QCOMPARE(box.Checked(), ticked);
    }

    // A zero means no date. The empty mode needs no dates, so its tick stays; the two range modes
    // need at least one end, and either end will do.
    void dateRangeCheckBox_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("keptTicked");
        QTest::newRow("empty mode, no dates") << int(oxalptIsNull) << 0.0 << 0.0 << true;
        QTest::newRow("between, no dates") << int(oxalptBetween) << 0.0 << 0.0 << false;
        QTest::newRow("outside, no dates") << int(oxalptNotBetween) << 0.0 << 0.0 << false;
        QTest::newRow("between, a from date") << int(oxalptBetween) << 42736.0 << 0.0 << true;
        QTest::newRow("between, a to date") << int(oxalptBetween) << 0.0 << 42736.0 << true;
    }
    void dateRangeCheckBox()
    {
        QFETCH(int, mode);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, keptTicked);
        TFormsTestEnv env;
        TTestForm form;
        TOxalDateFromTo range;
        range.SetValues({from, to, THowUseRange(mode)});
        TOxalHTMLCheckBox box;
        box.SetChecked(true);
        // This check acts although Trap_changes has not been set, unlike the Interact routine
        // further down.
        form.Ctrl_DatesFromTo(&range, &box);
        QCOMPARE(box.Checked(), keptTicked);

        box.SetChecked(false);
        form.Interact_Check_DateFromTo(&range, &box);
        QVERIFY(!box.Checked()); // changes are not trapped
        form.Trap_changes = true;
        form.Interact_Check_DateFromTo(&range, &box);
        // Once changes are trapped, the tick depends on the dates alone and not on the mode. The
        // empty mode without dates is therefore left unticked here, although the check above let
        // its tick stand.
        QCOMPARE(box.Checked(), from != 0 || to != 0);
    }

    // The two routines judge differently. Interact ticks the box when either number is not zero,
    // and Ctrl_NumPair unticks it when the pair equals the given defaults 1 and 99. So 0 and 0 is
    // unticked by the first but kept by the second, and 1 and 99 the other way round.
    void numberPairCheckBox_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("keptAgainstDefaults");
        QTest::newRow("both zero") << 0.0 << 0.0 << false << true;
        QTest::newRow("a first value") << 12.5 << 0.0 << true << true;
        QTest::newRow("a second value") << 0.0 << 3.0 << true << true;
        QTest::newRow("the defaults") << 1.0 << 99.0 << true << false;
    }
    void numberPairCheckBox()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, ticked);
        QFETCH(bool, keptAgainstDefaults);
        TFormsTestEnv env;
        TTestForm form;
        TOxalNumEdit num1;
        TOxalNumEdit num2;
        num1.SetValue(first);
        num2.SetValue(second);
        TOxalHTMLCheckBox box;
        // The opposite of the expected state, so that a routine acting too early, before changes
        // are trapped, shows up at once.
        box.SetChecked(!ticked);
        form.Interact_Check_Num1Num2(&num1, &num2, &box);
        form.Ctrl_NumPair(&num1, &num2, 1, 99, &box);
        QCOMPARE(box.Checked(), !ticked); // changes are not trapped
        form.Trap_changes = true;
        form.Interact_Check_Num1Num2(&num1, &num2, &box);
        QCOMPARE(box.Checked(), ticked);
        // Ticked again, since Ctrl_NumPair is checked for whether it lets an existing tick stand.
        box.SetChecked(true);
        form.Ctrl_NumPair(&num1, &num2, 1, 99, &box);
        QCOMPARE(box.Checked(), keptAgainstDefaults);
    }

    // 31/02/2017 is fully typed yet no real day, so the error must come from the calendar and not
    // from missing digits. Both kinds of date edit have to give the same answer.
    void aHalfTypedDateInTheFocusedControl_data()
    {
        QTest::addColumn<bool>("dataAware");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("error");
        QTest::newRow("no such day") << false << u"31/02/2017"_s << true;
        QTest::newRow("a date") << false << u"28/02/2017"_s << false;
        QTest::newRow("data-aware, no such day") << true << u"31/02/2017"_s << true;
        QTest::newRow("data-aware, a date") << true << u"28/02/2017"_s << false;
    }
    void aHalfTypedDateInTheFocusedControl()
    {
        QFETCH(bool, dataAware);
        QFETCH(QString, typed);
        QFETCH(bool, error);
        TFormsTestEnv env;
        TTestForm form;
        // The cast gives both branches of the condition the common base type; the form is passed
        // as parent and deletes the edit.
        TOxalCustomDateEdit *edit = dataAware ? static_cast<TOxalCustomDateEdit *>(new TOxalDbDateEdit(&form))
                                              : new TOxalDateEdit(&form);
        edit->SetOptions(edit->Options() & ~TDateOptions(doFocusOnError));
        edit->move(0, 40);
        form.show();
        form.activateWindow();
        // A widget gets the keyboard focus only in an active window, and the check under test
        // looks at the focused control.
        QVERIFY(QTest::qWaitForWindowActive(&form, 60000));
        form.Edit->setFocus();
        QTRY_VERIFY(form.Edit->hasFocus());
        form.Edit->setText(typed);
        QVERIFY(!form.IsError_InDate_ActControl()); // an edit that is no date edit
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        if (dataAware) {
            edit->setText(typed); // without a dataset the edit takes no keys
        } else {
            QTest::keyClicks(edit, typed);
            // Makes sure that the keys arrived as typed, so that the result below is about this
            // text and not about an edit left empty or changed on the way.
            QCOMPARE(edit->text(), typed);
        }
        QCOMPARE(form.IsError_InDate_ActControl(), error);
    }

    void selectingEveryRecordOfAView()
    {
        TFormsTestEnv env;
        TTestForm form;
        THelpersGrid grid;
        form.SelectAll_in_View(&grid.view);
        QCOMPARE(grid.selected(), QList<int>({0, 1, 2}));
        form.DeSelectAll_in_View(&grid.view);
        QCOMPARE(grid.selected(), QList<int>());
        // Looks at the table's own selection model too, so that no cell stays highlighted after
        // the view reports no rows.
        QCOMPARE(grid.view.table()->selectionModel()->selectedIndexes().size(), 0);
    }

    void reversingTheSelection()
    {
        TFormsTestEnv env;
        TTestForm form;
        THelpersGrid grid;
        QItemSelectionModel *selection = grid.view.table()->selectionModel();
        // Selects the whole of row 1 through the table, as a click would, and drops whatever was
        // selected before.
        selection->select(grid.view.table()->model()->index(1, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(grid.selected(), QList<int>({1}));
        form.ReverseSelection_in_View(&grid.view);
        QCOMPARE(grid.selected(), QList<int>({0, 2}));
        // The view must not be left locked once the selection has been reversed.
        QVERIFY(!grid.view.isLocked());
        // Reversing twice has to lead back to the starting selection: {1} becomes {0, 2} and then
        // {1} again.
        form.ReverseSelection_in_View(&grid.view);
        QCOMPARE(grid.selected(), QList<int>({1}));
    }
};

QTEST_MAIN(tst_FormFHelpers)
#include "tst_FormFHelpers.moc"
