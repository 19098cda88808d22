/*
 * Checks the editors that open in the value column and what they write back to the criterion. The
 * fixture builds a grid with a heading and seven criteria in an active window. A test opens an
 * editor with Open, changes its controls, and calls Leave, which sends a Tab; only then are the
 * criterion's value, active flag and texts read. The stored values and the flag are separate
 * results: a range in the wrong order is kept, but the criterion goes off.
 */
#include "CrGridTestSupport.h"

#include "OxalCrGridEditors.h"
#include "Oxal_BitBtn.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_DatePeriods.h"
#include "Oxal_DateTime.h"
#include "Oxal_Edit.h"
#include "Oxal_NDateEdit.h"
#include "Oxal_NumEdit.h"
#include "Oxal_Shape.h"
#include "Oxal_TimeEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// One criterion of each kind below a heading, in a shown and active window.
struct TCrEditorsFixture {
    TCrEditorsFixture()
    {
        values = crTestList({{u"Αστικό"_s, 1}, {u"Ποινικό"_s, 2}, {u"Διοικητικό"_s, 3}});
        TOxalCrGrid *grid = window.Grid;
        window.AddHeading(u"Υπόθεση"_s);
        text = grid->Criterio_AddS(0, crtStrWithOp, u"Θέμα"_s, u"YP_THEMA"_s);
        date = grid->Criterio_AddS(0, crtDate, u"Έναρξη"_s, u"YP_BEGDATE"_s);
        dateTime = grid->Criterio_AddS(0, crtDateTime, u"Καταχώρηση"_s, u"EN_WHEN"_s);
        integers = grid->Criterio_AddS(0, crtInt, u"Αριθμός"_s, u"YP_NUM"_s);
        numbers = grid->Criterio_AddS(0, crtNum, u"Ποσό"_s, u"YP_AMOUNT"_s);
        checked = grid->Criterio_AddCombo(0, crtCheckCombo, u"Κατηγορίες"_s, u"YP_CATEG"_s, values.get(), nullptr);
        // The handler captures this, so the fixture has to stay at the same address while the grid
        // can call it.
        picker = grid->Criterio_AddBitBtn(10300, crtBitBtn, u"Πελάτης"_s,
                                          [this](QObject *sender) { Picked(sender); }, {}, nullptr);
        // RowOf uses a criterion's index as its position in rows, so this list must have the same
        // order as the calls that added the criteria.
        for (int idx : {text, date, dateTime, integers, numbers, checked, picker})
            rows.append(window.AddRow(idx));
        window.Finish();
        // The date editors open this menu from their popup button, so it is attached and filled
        // before any editor is created.
        grid->PeriodPopupMenu = &periodMenu;
        Oxal_FillPeriodMenu(&periodMenu);
        window.show();
        window.activateWindow();
        // A QVERIFY here would only leave the constructor and the test would go on, so the result
        // is kept for each test to check first.
        ready = QTest::qWaitForWindowActive(&window, 60000);
    }

    int RowOf(int idx) const { return rows.at(idx); }

    // Moves to the value cell of a criterion and returns its editor, or null when none is open or
    // it has another type. Callers therefore verify the pointer before using it.
    template <class Editor>
    Editor *Open(int idx)
    {
        // Moving the focus to the grid first takes it away from any control of an editor that is
        // still open.
        window.Grid->setFocus();
        window.Grid->setCurrentCell(RowOf(idx), 2);
        QCoreApplication::processEvents();
        return qobject_cast<Editor *>(window.Grid->InplaceEditor());
    }

    // Leaves the cell as the user does, by Tab from the focused control.
    void Leave()
    {
        // The focus is normally on a control inside the editor, so the key must go there. The grid
        // is the fallback when nothing has the focus.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.Grid, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // Plays the host that lets the user pick a record. It notes what the button passed along, then
    // stores record 12 in the criterion. It does not prepare the display text; that is left to the
    // grid when the cell is left.
    void Picked(QObject *sender)
    {
        auto *button = qobject_cast<TOxalButton *>(sender);
        pickedTag = button->property("Tag").toInt();
        pickedIntValue = button->IntValue;
        TCritElemCtl &c = window.Grid->CritArr[picker];
        c.Int1 = 12;
        c.DispValStr = u"Αστικό"_s;
        c.IsAct = true;
    }

    TCritElemCtl &C(int idx) { return window.Grid->CritArr[idx]; }

    // Declared first, so the recorder exists before the window is built and is destroyed after it.
    TOxalMessageRecorder messages;
    TCrGridTestWindow window;
    QMenu periodMenu;
    std::unique_ptr<TOxalStrings> values;
    QList<int> rows;
    // The Criterio_Add calls return indexes from 0 upwards, so -1 means not yet added.
    int text = -1, date = -1, dateTime = -1, integers = -1, numbers = -1, checked = -1, picker = -1;
    int pickedTag = -1, pickedIntValue = -1;
    bool ready = false;
};

} // namespace

class tst_CrGridEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Opens the editors one after another in the same grid, so each step also replaces the editor
    // before it. Editors are children of the viewport, and the text editor passes the focus on to
    // its input field.
    void editorsByType()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        auto *text = f.Open<TOxalCrit_Str_Editor>(f.text);
        QVERIFY(text);
        QCOMPARE(text->objectName(), u"String_Panel"_s);
        QCOMPARE(text->parentWidget(), f.window.Grid->viewport());
        QCOMPARE(QApplication::focusWidget(), text->FStr1);
        QCOMPARE(text->HowApplyCB->count(), 3);
        QCOMPARE(text->HowApplyCB->itemText(1), u"Διαφέρει από:"_s);
        auto *date = f.Open<TOxalCrit_Date_Editor>(f.date);
        QVERIFY(date);
        QCOMPARE(date->FDate1->objectName(), u"DateEdit_Date1"_s);
        QCOMPARE(date->FDate2->objectName(), u"DateEdit_Date2"_s);
        QCOMPARE(date->FDate2->x(), 255);
        // The grid keeps pointers to the date and time controls of the open editor. A plain date
        // editor has no time controls, so CurrTime1 must be null here, while the date and time
        // editor sets CurrTime2 below.
        QCOMPARE(f.window.Grid->CurrNDate1.data(), date->FDate1);
        QVERIFY(!f.window.Grid->CurrTime1);
        auto *dateTime = f.Open<TOxalCrit_DateTime_Editor>(f.dateTime);
        QVERIFY(dateTime);
        QCOMPARE(dateTime->FTime2->x(), 347);
        QCOMPARE(dateTime->FPopupBtn->x(), 397);
        QCOMPARE(f.window.Grid->CurrTime2.data(), dateTime->FTime2);
        QVERIFY(f.Open<TOxalCrit_Int_Editor>(f.integers));
        auto *checked = f.Open<TOxalCrit_CheckCombo_Editor>(f.checked);
        QVERIFY(checked);
        QCOMPARE(checked->objectName(), u"CheckedCombo_Panel"_s);
        QCOMPARE(checked->FCheckCB->ItemCount(), 3);
        QVERIFY(f.Open<TOxalCrit_BitBtn_Editor>(f.picker));
    }

    // Text is trimmed when the cell is left, and the trimmed result decides the flag: a value
    // switches the criterion on, and blanks alone switch it off unless the operator is "is empty".
    void textTrimmedAndOperators()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        auto *editor = f.Open<TOxalCrit_Str_Editor>(f.text);
        QVERIFY(editor);
        crTestType(editor->FStr1, u"  Πάτρα  "_s);
        f.Leave();
        QCOMPARE(f.C(f.text).Str1, u"Πάτρα"_s);
        QVERIFY(f.C(f.text).IsAct);
        // The value cell is in the last column, so Tab has moved on to column 0 of the next row.
        QCOMPARE(f.window.Grid->currentColumn(), 0);

        editor = f.Open<TOxalCrit_Str_Editor>(f.text);
        QCOMPARE(editor->FStr1->text(), u"Πάτρα"_s);
        // The editor opens with the stored text, so it is selected first and the typed blanks
        // replace it.
        editor->FStr1->selectAll();
        crTestType(editor->FStr1, u"   "_s);
        f.Leave();
        QVERIFY(f.C(f.text).Str1.isEmpty());
        QVERIFY(!f.C(f.text).IsAct);

        // With operator 4, "is empty", blanks are a complete condition: both the operator and the
        // flag must survive the edit.
        f.C(f.text).HowApply = 4;
        f.C(f.text).IsAct = true;
        editor = f.Open<TOxalCrit_Str_Editor>(f.text);
        QCOMPARE(editor->HowApplyCB->ObjSelectedAsInt(), 4);
        crTestType(editor->FStr1, u"  "_s);
        f.Leave();
        QCOMPARE(f.C(f.text).HowApply, 4);
        QVERIFY(f.C(f.text).IsAct);

        // Operator 2 does need a text. The flag is still on from the step before, so this shows
        // that the edit clears it.
        f.C(f.text).HowApply = 2;
        editor = f.Open<TOxalCrit_Str_Editor>(f.text);
        crTestType(editor->FStr1, u" "_s);
        f.Leave();
        QVERIFY(!f.C(f.text).IsAct);
    }

    // Opening and leaving an editor without a change must not activate a criterion, even when it
    // already holds a text, a number or a date.
    void untouchedEditorsSwitchNothingOn()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        f.C(f.text).Str1 = u"Αθήνα"_s;
        f.C(f.integers).Int2 = 9;
        f.C(f.date).Date1 = Oxal_EncodeDate(2017, 3, 5);
        for (int idx : {f.text, f.integers, f.date, f.checked}) {
            // The common base class is asked for because the loop goes through editors of
            // different types.
            f.Open<TOxalCrit_PanelBased_Editor>(idx);
            f.Leave();
            QVERIFY2(!f.C(idx).IsAct, qPrintable(f.C(idx).Descr));
        }
        QCOMPARE(f.C(f.text).Str1, u"Αθήνα"_s);
        QCOMPARE(f.window.Grid->ActivatedCount(), 0);
    }

    // A date of 0 is an open end, so either date alone makes a valid range. With both set, the
    // first must not be later than the second: 8 March to 5 March goes off.
    void dateRanges_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("expectedAct");
        const double march5 = Oxal_EncodeDate(2017, 3, 5);
        QTest::newRow("only the first date") << march5 << 0.0 << true;
        QTest::newRow("first after second") << march5 + 3 << march5 << false;
        QTest::newRow("first before second") << march5 << march5 + 3 << true;
        QTest::newRow("only the second date") << 0.0 << march5 << true;
    }
    void dateRanges()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        auto *editor = f.Open<TOxalCrit_Date_Editor>(f.date);
        QVERIFY(editor);
        editor->FDate1->SetDate(from);
        editor->FDate2->SetDate(to);
        f.Leave();
        // Both dates are stored as entered, even when their order switches the criterion off.
        QCOMPARE(f.C(f.date).Date1, from);
        QCOMPARE(f.C(f.date).Date2, to);
        QTEST(f.C(f.date).IsAct, "expectedAct");
        // The pointer to the date control must be cleared once its editor has closed. A wrong
        // order is not an input error either: the data stay valid and no message appears.
        QVERIFY(!f.window.Grid->CurrNDate1);
        QVERIFY(f.window.Grid->LastEditCellDataIsValid());
        QCOMPARE(f.messages.count(), 0);
    }

    // 31 February cannot be read as a date, so leaving the cell gives one message that quotes the
    // typed text, marks the last edit as invalid and leaves the criterion off.
    void impossibleDateTyped()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        auto *editor = f.Open<TOxalCrit_Date_Editor>(f.date);
        QVERIFY(editor);
        crTestType(editor->FDate1, u"31/02/2017"_s);
        f.Leave();
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().text, u"Μη αποδεκτή/ές νέα/ες τιμή/ές:\r«31/02/2017»"_s);
        QVERIFY(!f.window.Grid->LastEditCellDataIsValid());
        QVERIFY(!f.C(f.date).IsAct);
    }

    // A time alone does not count as a change, so Tag stays 0 until a date is set. The time
    // entered earlier must survive that and is added to the day on leaving: 9:30 is 570 / 1440 of
    // a day.
    void dateTimeKeepsTimes()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        auto *editor = f.Open<TOxalCrit_DateTime_Editor>(f.dateTime);
        QVERIFY(editor);
        editor->FTime1->SetValue(Oxal_EncodeTime(9, 30, 0, 0));
        QCOMPARE(editor->Tag, 0);
        editor->FDate1->SetDate(Oxal_EncodeDate(2017, 3, 5));
        QCOMPARE(editor->Tag, 1);
        f.Leave();
        QCOMPARE(f.C(f.dateTime).Date1, Oxal_EncodeDate(2017, 3, 5) + Oxal_EncodeTime(9, 30, 0, 0));
        QVERIFY(f.C(f.dateTime).IsAct);
    }

    // After an edit the range is on only when the bounds are in order and not both 0. The wasAct
    // column starts the reversed ranges as active, so that switching them off can be seen.
    void numberRanges_data()
    {
        QTest::addColumn<bool>("integers");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("wasAct");
        QTest::addColumn<bool>("expectedAct");
        QTest::newRow("integers 0..0 stay off") << true << 0.0 << 0.0 << false << false;
        QTest::newRow("integers 5..3 go off") << true << 5.0 << 3.0 << true << false;
        QTest::newRow("integers 3..5 go on") << true << 3.0 << 5.0 << false << true;
        QTest::newRow("numbers 0..500 go on") << false << 0.0 << 500.0 << false << true;
        QTest::newRow("numbers 500..0 go off") << false << 500.0 << 0.0 << true << false;
    }
    void numberRanges()
    {
        QFETCH(bool, integers);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, wasAct);
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        const int idx = integers ? f.integers : f.numbers;
        f.C(idx).IsAct = wasAct;
        // This cast succeeds for the integer criterion too, so both kinds go through the same
        // steps.
        auto *editor = f.Open<TOxalCrit_Num_Editor>(idx);
        QVERIFY(editor);
        // Typing makes the editor count as changed, so leaving it judges the range. The 7 is then
        // replaced by the wanted bound, and in the 0..0 row the criterion must stay off in spite
        // of the edit.
        crTestType(editor->FNum1, u"7"_s);
        editor->FNum1->SetValue(from);
        editor->FNum2->SetValue(to);
        f.Leave();
        QTEST(f.C(idx).IsAct, "expectedAct");
        if (integers)
            QCOMPARE(f.C(idx).Int2, qint32(to));
        else
            QCOMPARE(f.C(idx).Num2, to);
    }

    // The ids of the ticked items are stored as a comma-separated text, and the hint lists their
    // captions, separated by carriage returns.
    void checkedList()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        auto *editor = f.Open<TOxalCrit_CheckCombo_Editor>(f.checked);
        QVERIFY(editor);
        editor->FCheckCB->SetChecked_ByIDStr(u"1,3"_s);
        f.Leave();
        QCOMPARE(f.C(f.checked).Str1, u"1,3"_s);
        QVERIFY(f.C(f.checked).IsAct);
        QCOMPARE(f.C(f.checked).Hinttext, u"Αστικό\rΔιοικητικό"_s);

        editor = f.Open<TOxalCrit_CheckCombo_Editor>(f.checked);
        QCOMPARE(editor->FCheckCB->GetChecked_IDStr(), u"1,3"_s);
        // Ticking every item restricts nothing, so it is stored like ticking none: no ids, the "no
        // choice" text and the criterion off.
        editor->FCheckCB->SetCheckedAll();
        f.Leave();
        QVERIFY(f.C(f.checked).Str1.isEmpty());
        QCOMPARE(f.C(f.checked).DispValStr, u"Καμμία Επιλογή"_s);
        QVERIFY(!f.C(f.checked).IsAct);
    }

    // A click ticks the box, but a date criterion without dates cannot become active. The box may
    // show the tick while it is open; once the cell is left, the cell must be unchecked again.
    void tickingDateWithoutDatesStaysOff()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        const int row = f.RowOf(f.date);
        QTest::mouseClick(f.window.Grid->viewport(), Qt::LeftButton, {}, f.window.CellCentre(0, row));
        auto *box = qobject_cast<QCheckBox *>(f.window.Grid->InplaceEditor());
        QVERIFY(box);
        QVERIFY(box->isChecked());
        QVERIFY(!f.C(f.date).IsAct);
        f.Leave();
        QVERIFY(!f.C(f.date).IsAct);
        QCOMPARE(f.window.Grid->Cell(0, row)->FCheckBoxState, Qt::Unchecked);
    }

    // Choosing a period must fill both dates and set the end time to 23:59, so that the last day
    // is included. It counts as a change, so the criterion is on after leaving.
    void periodMenuFillsOpenDates()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        auto *editor = f.Open<TOxalCrit_DateTime_Editor>(f.dateTime);
        QVERIFY(editor);
        // The menu opens on the press, so no release is sent. Its appearance is polled because it
        // may come later through the event loop.
        QTest::mousePress(editor->FPopupBtn, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(f.periodMenu.isVisible());
        QAction *thisWeek = nullptr;
        for (QAction *item : f.periodMenu.actions()) {
            if (Oxal_MenuItemTag(item) == 101)
                thisWeek = item;
        }
        QVERIFY(thisWeek);
        thisWeek->trigger();
        // The item was triggered in code, which does not close the menu. An open popup would take
        // the Tab that Leave sends.
        f.periodMenu.close();
        QDate from, to;
        // The expected dates are worked out from the editor's own idea of today, so that both
        // sides use the same day.
        QVERIFY(Oxal_PeriodDates(101, editor->FDate1->Today(), from, to));
        QCOMPARE(editor->FDate1->Date(), Oxal_FromQDate(from));
        QCOMPARE(editor->FDate2->Date(), Oxal_FromQDate(to));
        QCOMPARE(editor->FTime2->Value(), Oxal_EncodeTime(23, 59, 0, 0));
        QCOMPARE(editor->Tag, 1);
        f.Leave();
        QVERIFY(f.C(f.dateTime).IsAct);
        // Date2 also holds the time 23:59, about 0.9993 of a day, so only its whole part is
        // compared with the date.
        QCOMPARE(std::floor(f.C(f.dateTime).Date2), Oxal_FromQDate(to));
    }

    // The button shows the current record and gives the host two numbers: the criterion's index in
    // Tag and the record number, still the old 7, in IntValue. After leaving, the hint must show
    // the record the host stored, [12].
    void pickerButtonTellsTheHost()
    {
        TCrEditorsFixture f;
        QVERIFY(f.ready);
        f.C(f.picker).Int1 = 7;
        f.C(f.picker).DispValStr = u"Ποινικό"_s;
        auto *editor = f.Open<TOxalCrit_BitBtn_Editor>(f.picker);
        QVERIFY(editor);
        QCOMPARE(editor->FBitBtn->text(), u"Ποινικό"_s);
        QTest::mouseClick(editor->FBitBtn, Qt::LeftButton);
        QCOMPARE(f.pickedTag, f.picker);
        QCOMPARE(f.pickedIntValue, 7);
        f.Leave();
        QVERIFY(f.C(f.picker).IsAct);
        QCOMPARE(f.C(f.picker).Hinttext, u"[12] Αστικό"_s);
    }
};

QTEST_MAIN(tst_CrGridEditors)
#include "tst_CrGridEditors.moc"
