/*
 * Checks how a grid of access rights shows, colours, edits and reports its values. Nearly all
 * cases build a TRiGridFixture, put values into RightsArr directly or through SetValue, and read
 * the outcome from the stored element, from the cell painter after Paint, or from the in-place
 * editor that Open or Click brings up. Cases that work with an editor call Show first, since focus
 * and key events need an active window. Leave, EndEditing and Escape are the ways an edit ends,
 * and they differ in whether the value is stored. A fresh fixture is built in each run of a case,
 * so values do not carry over between data rows.
 */
#include "OxalRightsCell.h"
#include "OxalRightsGrid.h"
#include "OxalRightsGridEditors.h"
#include "OxalRiGridCellPainter.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_ControlColors.h"
#include "Oxal_NumEdit.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_Strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Pairs each text with a number. That number, not the position in the list, is what an element
// stores when the option is chosen.
void riTestFill(TOxalStrings &list, std::initializer_list<std::pair<QString, int>> items)
{
    for (const auto &[text, object] : items)
        list.AddObject(text, object);
}

// A small window with one rights grid holding a row of every type, laid out
// as the role and user cards do it: a header row, element i in row i + 1.
struct TRiGridFixture {
    // The order matters: elements are added first, because the row count is taken from
    // RightsArrUsedCount, then rows are linked, and column widths come last. Ten elements and the
    // header make eleven rows.
    TRiGridFixture()
    {
        riTestFill(options, {{u"Κανένα"_s, 0}, {u"Όλα"_s, 1}, {u"Μόνο δικά του"_s, 2}});
        // These numbers are powers of two, so one stored value can hold several options at once: 9
        // is 1 + 8, the first and the fourth.
        riTestFill(multiOptions, {{u"Πελάτες"_s, 1}, {u"Αντίδικοι"_s, 2}, {u"Δικαστήρια"_s, 4}, {u"Συμβολαιογράφοι"_s, 8}});
        // The window is the grid's parent and deletes it, so the fixture has no delete of its own.
        grid = new TOxalRightsGrid(&window);
        grid->setGeometry(0, 0, 600, 300);
        window.resize(600, 300);
        // Each Add call returns the element's index in RightsArr, and the cases use that index to
        // reach both the element and its row.
        section = grid->AddSection(u"Υποθέσεις"_s, 0);
        table = grid->AddTableRights(34, u"Κάρτα Υπόθεσης"_s, 0);
        fieldReq = grid->AddFieldReqRights(10201, u"Αξία αντικειμένου"_s, 0, u"T_YPOTHES.YP_AXIA"_s);
        field = grid->AddFieldRights(10202, u"Σημειώσεις"_s, 0, u"T_YPOTHES.YP_NOTES"_s);
        list = grid->AddComboSelection(150001, u"Τμήματα"_s, 0, &options);
        // A list may come without options. Its value then has no text to show, which displayTexts
        // checks.
        noOptions = grid->AddComboSelection(150002, u"Χωρίς επιλογές"_s, 0, nullptr);
        singleCheck = grid->AddSingleColSelection(100001, rdtCheckBox, 0, nullptr, nullptr, u"Διαγραφές"_s);
        singleList = grid->AddSingleColSelection(100003, rdtList, 0, nullptr, &options, u"Επίπεδο"_s);
        multi = grid->AddSingleColSelection(100006, rdtMultiOption, 0, &multiOptions, nullptr, u"Επαφές"_s);
        limit = grid->AddMaxRecsRow(120001, u"Μέγιστες εγγραφές"_s, 0);
        grid->setRowCount(grid->RightsArrUsedCount() + 1);
        // Element i goes to row i + 1 because row 0 holds the captions. RowOf repeats this
        // mapping, so the two have to change together.
        for (int i = 0; i < grid->RightsArrUsedCount(); ++i)
            grid->Right_LinkToRow(i, i + 1);
        const QStringList captions = {{}, u"ID"_s, u"Περιγραφή"_s, u"Ανάγνωση"_s, u"Εισαγωγή"_s, u"Μεταβολή"_s,
                                      u"Διαγραφή"_s};
        for (int col = 0; col < captions.size(); ++col)
            grid->setItem(0, col, new TOxalRightsCell(captions.at(col)));
        // The first three columns get fixed widths before AdjustColWidths, which shares out what
        // remains among the value columns.
        grid->setColumnWidth(0, 16);
        grid->setColumnWidth(1, 50);
        grid->setColumnWidth(2, 220);
        grid->AdjustColWidths();
        // Each report is kept as the ID, a bar and the key. An element without a key, such as the
        // multi-option row, gives "100006|".
        grid->OnRightChanged = [this](TOxalRightsGrid *, qint32 id, const QString &key) {
            changes.append(QString::number(id) + u'|' + key);
        };
    }

    // Returns false if the window has not become active within 60 seconds, so callers wrap it in
    // QVERIFY and stop there instead of sending keys to an inactive window.
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window, 60000);
    }

    TRightsElemCtl &E(int idx) { return grid->RightsArr[idx]; }
    static int RowOf(int idx) { return idx + 1; }

    // Writes only the first of the four values, then has the grid rebuild the element's display
    // texts. Cases that write Values directly skip that step, which is enough where they do not
    // read those texts.
    void SetValue(int idx, qint32 value, qint32 base = 0)
    {
        E(idx).Values[0] = value;
        E(idx).BaseValues[0] = base;
        grid->Oxal_PrepDisp_ARightElem(idx);
    }

    // Makes the cell current and returns the editor this opens. The result is null both when no
    // editor opened and when it is of another class than Editor, so a single QVERIFY covers the
    // two. Column 3 is the first value column, and column 3 + n belongs to Values[n].
    template <class Editor = QWidget>
    Editor *Open(int idx, int col = 3)
    {
        grid->setFocus();
        grid->setCurrentCell(RowOf(idx), col);
        QCoreApplication::processEvents();
        return qobject_cast<Editor *>(grid->InplaceEditor());
    }

    // Ends an edit as a user would, with Tab. The key goes to the widget that has the focus, which
    // may be a child of the editor, and to the grid itself when nothing has the focus.
    void Leave()
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : grid, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // Takes the column first, like the other helpers here, while the model's index wants the row
    // first. The rectangle is in viewport coordinates.
    QRect CellRect(int col, int row) const { return grid->visualRect(grid->model()->index(row, col)); }

    // The click goes to the viewport, since that is the widget whose coordinates CellRect uses.
    // Pending events are handled before returning, so callers can look at the editor and the
    // values at once.
    void Click(int col, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellRect(col, row).center());
        QCoreApplication::processEvents();
    }

    // Paints one cell into an image, leaving the painter as it drew that cell.
    TOxalRiGridCellPainter &Paint(int col, int row)
    {
        // The cell is drawn at the origin of an image of its own, so positions read from the
        // painter afterwards, such as ImageRect, are relative to the cell and not to the grid.
        QImage image(CellRect(col, row).size() + QSize(1, 1), QImage::Format_RGB32);
        QPainter canvas(&image);
        grid->PaintCell(&canvas, QRect(QPoint(0, 0), CellRect(col, row).size()), col, row, 0);
        // This is the grid's own painter, not a copy. The next Paint changes what the reference
        // shows, so read it before painting another cell.
        return grid->CellPainter();
    }

    // The background of a cell, read from the grid as painted, clear of its check box.
    QColor Background(int col, int row)
    {
        // Grabbing the viewport shows the cell as the whole grid draws it, unlike Paint, which
        // draws a single cell apart from its neighbours.
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = CellRect(col, row);
        return image.pixelColor(cell.left() + 2, cell.top() + 2);
    }

    // The grid is given pointers to both option lists. They are declared ahead of window and so
    // destroyed after it, which keeps them alive for as long as the grid exists.
    TOxalStrings options;
    TOxalStrings multiOptions;
    QWidget window;
    TOxalRightsGrid *grid;
    QStringList changes;
    // Indexes into RightsArr, not rows; use RowOf to get the row. They stay -1 until the
    // constructor has added the elements.
    int section = -1, table = -1, fieldReq = -1, field = -1, list = -1, noOptions = -1;
    int singleCheck = -1, singleList = -1, multi = -1, limit = -1;
};

} // namespace

class tst_RightsGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected texts use Greek number formatting, for example 12.500 with a point between the
    // thousands, so the default locale is set for the whole run and put back to C at the end.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void displayTexts_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list, an option") << u"list"_s << 2 << u"Μόνο δικά του"_s;
        QTest::newRow("list, no option") << u"list"_s << 7 << u"???"_s;
        QTest::newRow("one-column list, no option") << u"singleList"_s << -1 << u"???"_s;
        QTest::newRow("multi-option 9") << u"multi"_s << 9 << u"Πελάτες,Συμβολαιογράφοι"_s;
        QTest::newRow("multi-option 0") << u"multi"_s << 0 << u"Πελάτες"_s;
        QTest::newRow("list without options") << u"noOptions"_s << 5 << QString();
    }

    void displayTexts()
    {
        QFETCH(QString, element);
        QFETCH(int, value);
        QFETCH(QString, shown);
        TRiGridFixture f;
        // The data rows are made before any fixture exists, so they name the element in text and
        // it is turned into an index here. A name not listed falls through to noOptions.
        const int idx = element == u"list"_s        ? f.list
                        : element == u"singleList"_s ? f.singleList
                        : element == u"multi"_s      ? f.multi
                                                     : f.noOptions;
        f.SetValue(idx, value);
        // The same text is followed through three stages: the description of the value, the text
        // prepared for display, and the text the painter drew.
        QCOMPARE(f.E(idx).ValDescr, shown);
        QCOMPARE(f.E(idx).DispValStr, shown);
        QCOMPARE(f.Paint(3, f.RowOf(idx)).Text, shown);
    }

    // The stored number has to be split into ticks when the editor opens. With 9 = 1 + 8 the
    // options worth 1 and 8 are ticked and those worth 2 and 4 are not.
    void multiOptionOpensWithItsBits()
    {
        TRiGridFixture f;
        f.SetValue(f.multi, 9);
        QVERIFY(f.Show());
        auto *editor = f.Open<TOxalRights_CheckCombo_Editor>(f.multi);
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), u"CheckedCombo_Panel"_s);
        QList<bool> ticked;
        for (int i = 0; i < editor->FCheckCB->ItemCount(); ++i)
            ticked.append(editor->FCheckCB->IsChecked(i));
        QCOMPARE(ticked, QList<bool>({true, false, false, true}));
        // The combo keeps the height its font needs.
        QCOMPARE(editor->FCheckCB->pos(), QPoint(0, -1));
        QCOMPARE(editor->FCheckCB->width(), f.grid->columnWidth(3));
        // Focus given to the grid while an editor is open has to end up in the editor's combo. It
        // may land on a child widget of the combo, hence the second half of the check.
        f.grid->SetFocus();
        QVERIFY(QApplication::focusWidget() == editor->FCheckCB
                || editor->FCheckCB->isAncestorOf(QApplication::focusWidget()));
    }

    // Opening an editor and leaving it without a change must not be reported. A real change is
    // reported only while TrapChanges is on.
    void changesAreTrappedOnlyWhenReal_data()
    {
        QTest::addColumn<bool>("trap");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("cleared") << true << true << QStringList{u"100006|"_s};
        QTest::newRow("left at 5") << true << false << QStringList{};
        QTest::newRow("cleared, trapping off") << false << true << QStringList{};
    }

    void changesAreTrappedOnlyWhenReal()
    {
        QFETCH(bool, trap);
        QFETCH(bool, clear);
        QFETCH(QStringList, reported);
        TRiGridFixture f;
        // Value and base both start at 5, which is 1 + 4, so clearing the ticks gives 0 and is a
        // real change.
        f.SetValue(f.multi, 5, 5);
        f.grid->TrapChanges = trap;
        QVERIFY(f.Show());
        auto *editor = f.Open<TOxalRights_CheckCombo_Editor>(f.multi);
        QVERIFY(editor);
        if (clear)
            editor->FCheckCB->SetUnCheckedAll();
        f.Leave();
        QVERIFY(!f.grid->InplaceEditor());
        // The new value is stored whether or not changes are trapped. Only the mark on the element
        // and the report depend on TrapChanges.
        QCOMPARE(f.E(f.multi).Values[0], clear ? 0 : 5);
        QCOMPARE(f.E(f.multi).RiHasChanged, !reported.isEmpty());
        QCOMPARE(f.changes, reported);
    }

    // Column 4 belongs to Values[1], so one click there takes it from 0 to 1. For a field element
    // the report carries the field's key after the ID.
    void fieldChangeReportsItsKey()
    {
        TRiGridFixture f;
        f.grid->TrapChanges = true;
        QVERIFY(f.Show());
        f.Click(4, f.RowOf(f.fieldReq));
        QCOMPARE(f.E(f.fieldReq).Values[1], 1);
        QCOMPARE(f.changes, QStringList{u"10201|T_YPOTHES.YP_AXIA"_s});
    }

    // The first row holds the columns' captions, and shows them.
    void headerRowShowsItsCaptions()
    {
        TRiGridFixture f;
        const QStringList captions{QString(), u"ID"_s, u"Λειτουργία"_s, u"Δυνατότητα Χρήσης"_s};
        // Plain table items replace the fixture's TOxalRightsCell items, so the captions must be
        // read from whatever kind of item the cell holds. The table deletes the items it had
        // before.
        for (int col = 0; col < captions.size(); ++col)
            f.grid->setItem(0, col, new QTableWidgetItem(captions.at(col)));
        for (int col = 1; col < captions.size(); ++col) {
            TOxalRiGridCellPainter &painter = f.Paint(col, 0);
            QCOMPARE(painter.Text, captions.at(col));
            QVERIFY(painter.Font.bold());
        }
    }

    // Zero is shown as a word instead of a number. Other counts get thousands separators and a
    // leading space.
    void recordLimits_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all") << 0 << u"Όλες"_s;
        QTest::newRow("a count") << 12500 << u" 12.500"_s;
    }

    void recordLimits()
    {
        QFETCH(int, value);
        QFETCH(QString, shown);
        TRiGridFixture f;
        // The value is written without preparing display texts, so the painted text has to come
        // from the number itself. Values[1] is drawn in column 4.
        f.E(f.limit).Values[1] = value;
        TOxalRiGridCellPainter &painter = f.Paint(4, f.RowOf(f.limit));
        QCOMPARE(painter.Text, shown);
        QVERIFY(painter.Font.bold());
    }

    // 999999 is the highest limit that is stored. Typing 1000000 leaves the earlier 250 in place.
    void recordLimitEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("the highest") << u"999999"_s << 999999;
        QTest::newRow("beyond the highest") << u"1000000"_s << 250;
    }

    void recordLimitEdit()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        TRiGridFixture f;
        f.E(f.limit).Values[0] = 250;
        QVERIFY(f.Show());
        auto *number = f.Open<TOxalNumEdit>(f.limit);
        QVERIFY(number);
        QCOMPARE(number->Value(), 250.0);
        QCOMPARE(number->Decimals(), 0);
        QVERIFY(number->Thousands());
        QVERIFY(number->Alignment() & Qt::AlignRight);
        // The old digits are selected so that typing replaces them. Otherwise the new digits would
        // join the 250 already in the field.
        number->selectAll();
        QTest::keyClicks(number, typed);
        f.Leave();
        QCOMPARE(f.E(f.limit).Values[0], stored);
    }

    // Both arrays start with one slot and grow by 20 while a slot is still free. The first element
    // takes index 0 and brings them to 21. The 21st takes index 20, which would still fit, yet the
    // arrays go to 41, so their size stays above the number of elements used.
    void arraysGrowByTwenty()
    {
        TOxalRightsGrid grid;
        QCOMPARE(grid.RightsArr.size(), 1);
        QCOMPARE(grid.LinkTable.size(), 1);
        QCOMPARE(grid.AddTableRights(1, u"Πρώτο"_s, 0), 0);
        QCOMPARE(grid.RightsArr.size(), 21);
        QCOMPARE(grid.LinkTable.size(), 21);
        for (int i = 2; i <= 20; ++i)
            grid.AddTableRights(i, u"Στοιχείο"_s, 0);
        QCOMPARE(grid.RightsArr.size(), 21);
        QCOMPARE(grid.AddMaxRecsRow(21, u"Εικοστό πρώτο"_s, 0), 20);
        QCOMPARE(grid.RightsArr.size(), 41);
        QCOMPARE(grid.LinkTable.size(), 41);
        // -1 marks a row that is linked to no element. Slots gained by growing must hold it too,
        // or they would seem to point at element 0.
        QVERIFY(std::all_of(grid.LinkTable.cbegin(), grid.LinkTable.cend(), [](qint32 link) { return link == -1; }));
        QCOMPARE(grid.GetIndexByIntID(21), 20);
        QCOMPARE(grid.GetIndexByIntID(999), -1);
        // A slot used again keeps the values it had: the owner loads them.
        grid.RightsArr[0].Values[2] = 1;
        // Clearing keeps the arrays at 41 slots and only starts the filling again from index 0.
        grid.Rights_Clear();
        QCOMPARE(grid.RightsArr.size(), 41);
        grid.AddFieldRights(7, u"Πεδίο"_s, 0, u"T_CUST.CU_NAME"_s);
        QCOMPARE(grid.RightsArr.at(0).Values[2], 1);
        QCOMPARE(grid.RightsArr.at(0).SelStrID, u"T_CUST.CU_NAME"_s);
        // Element 21 was in use before the clearing. The lookup must not find it any more,
        // although the arrays kept their size.
        QCOMPARE(grid.GetIndexByIntID(21), -1);
    }

    // A section runs across the whole row. Lists and multi-option elements have one value, so
    // their cell runs from column 3 to the last column, while a table element keeps a separate
    // cell for each right.
    void linkingSpansAndSizesRows()
    {
        TRiGridFixture f;
        QCOMPARE(f.grid->columnSpan(f.RowOf(f.section), 0), f.grid->columnCount());
        QCOMPARE(f.grid->item(f.RowOf(f.section), 0)->text(), u"Υποθέσεις"_s);
        QCOMPARE(f.grid->item(f.RowOf(f.table), 2)->text(), u"Κάρτα Υπόθεσης"_s);
        QCOMPARE(f.grid->columnSpan(f.RowOf(f.list), 3), f.grid->columnCount() - 3);
        QCOMPARE(f.grid->columnSpan(f.RowOf(f.multi), 3), f.grid->columnCount() - 3);
        QCOMPARE(f.grid->columnSpan(f.RowOf(f.table), 3), 1);
        // The one-column list gets a row height of its own, 20, whereas an ordinary list row is as
        // high as a table row.
        QCOMPARE(f.grid->rowHeight(f.RowOf(f.singleList)), 20);
        QCOMPARE(f.grid->rowHeight(f.RowOf(f.list)), f.grid->rowHeight(f.RowOf(f.table)));
        // LookUpID leads from an element to its row and LinkTable from a row to its element. The
        // two must agree, and row 0, the header, stays at -1.
        QCOMPARE(f.E(f.limit).LookUpID, f.RowOf(f.limit));
        QCOMPARE(f.grid->LinkTable.at(0), -1);
        QCOMPARE(f.grid->LinkTable.at(f.RowOf(f.multi)), f.multi);
    }

    void differencesAreColoured()
    {
        TRiGridFixture f;
        // Only the second of the four values differs from its base, so only column 4 may take the
        // difference colour. Column 3 holds 1 in both and keeps the colour of the row.
        f.E(f.table).Values = {1, 0, 1, 0};
        f.E(f.table).BaseValues = {1, 1, 1, 0};
        // For lists the difference shows in the colour of the text. The first list has 2 against a
        // base of 1 and is marked; the one-column list has 1 against 1 and is not.
        f.SetValue(f.list, 2, 1);
        f.SetValue(f.singleList, 1, 1);
        QVERIFY(f.Show());
        const int row = f.RowOf(f.table);
        // The colours alternate by element index and not by row number: element 0 is in row 1 and
        // takes ColorEven. The table is element 1 in row 2, so it takes ColorOdd.
        const QColor rowBack = Oxal_ToQColor(row % 2 == 1 ? f.grid->ColorEven : f.grid->ColorOdd);
        QCOMPARE(f.Background(3, row), rowBack);
        QCOMPARE(f.Background(4, row), Oxal_ToQColor(f.grid->DifferBackColor));
        QCOMPARE(f.Paint(3, f.RowOf(f.list)).FontColor, f.grid->DifferTextColor);
        QCOMPARE(f.Paint(3, f.RowOf(f.singleList)).FontColor, clWindowText);
        // With the switch off, the same unequal values fall back to the row's background and the
        // normal text colour.
        f.grid->UseDifferColor = false;
        f.grid->viewport()->update();
        QCOMPARE(f.Background(4, row), rowBack);
        QCOMPARE(f.Paint(3, f.RowOf(f.list)).FontColor, clWindowText);
    }

    // The handler gets the colours by reference and may alter them for one cell. The next cell
    // must start from the grid's own colours again, or the altered one would spread down the
    // column.
    void ownerColoursOneCellOnly()
    {
        TRiGridFixture f;
        QList<int> asked;
        f.grid->OnChangeColors = [&asked](TOxalRightsGrid *, qint32 id, TColor &descr, TColor &, int idx) {
            asked.append(idx);
            if (id == 34)
                descr = 0x000080;
        };
        QCOMPARE(f.Paint(2, f.RowOf(f.table)).FontColor, TColor(0x000080));
        QCOMPARE(f.Paint(2, f.RowOf(f.fieldReq)).FontColor, f.grid->DescrTextColor);
        QCOMPARE(f.Paint(1, f.RowOf(f.fieldReq)).FontColor, f.grid->IDColor);
        QCOMPARE(f.Paint(1, f.RowOf(f.fieldReq)).Text, u"10201"_s);
        // Four cells of elements were painted so far, one of the table row and three of the field
        // row, and the handler was asked once for each. The comparison stands before the header
        // and section cells are painted, so it says nothing about those.
        QCOMPARE(asked, QList<int>({f.table, f.fieldReq, f.fieldReq, f.fieldReq}));
        QVERIFY(f.Paint(1, 0).Font.bold());
        QCOMPARE(f.Paint(1, 0).FontColor, f.grid->HeaderTextColor);
        QCOMPARE(f.Paint(0, f.RowOf(f.section)).FontColor, f.grid->SectionTextColor);
    }

    // The image belongs to column 0 and appears only once the element's RiHasChanged is set;
    // before that the painter's Image is null.
    void changedRowsShowTheImage()
    {
        TRiGridFixture f;
        QPixmap mark(10, 10);
        mark.fill(Qt::red);
        QLabel picture;
        picture.setPixmap(mark);
        f.grid->SetChangedImage(&picture);
        QVERIFY(f.Paint(0, f.RowOf(f.table)).Image.isNull());
        f.E(f.table).RiHasChanged = true;
        TOxalRiGridCellPainter &painter = f.Paint(0, f.RowOf(f.table));
        QVERIFY(!painter.Image.isNull());
        // The image starts one pixel in from the left, and its height leaves at least two pixels
        // of the cell free.
        QCOMPARE(painter.ImageRect().left(), 1);
        QVERIFY(painter.ImageRect().height() <= f.CellRect(0, f.RowOf(f.table)).height() - 2);
    }

    // One click both opens the check box editor and switches the value, with no second click
    // needed.
    void clickTicksAtOnce()
    {
        TRiGridFixture f;
        QVERIFY(f.Show());
        f.Click(5, f.RowOf(f.table));
        QVERIFY(qobject_cast<QCheckBox *>(f.grid->InplaceEditor()));
        QCOMPARE(f.E(f.table).Values[2], 1);
        // Clicking another cell closes the first editor. That must not switch the first value
        // again, so Values[2] of the table is compared once more below.
        f.Click(3, f.RowOf(f.singleCheck));
        QCOMPARE(f.E(f.singleCheck).Values[0], 1);
        QCOMPARE(f.E(f.table).Values[2], 1);
        // The current cell, its editor closed, switches with one click too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.grid->InplaceEditor());
        f.Click(3, f.RowOf(f.singleCheck));
        QCOMPARE(f.E(f.singleCheck).Values[0], 0);
    }

    // A check box stores its value at the moment it is switched, so Escape afterwards only closes
    // the editor. A combo stores on leaving, so Escape drops the choice made in it.
    void spaceTogglesAndEscapeCancels()
    {
        TRiGridFixture f;
        f.SetValue(f.list, 1);
        QVERIFY(f.Show());
        QVERIFY(f.Open<QCheckBox>(f.field, 4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f.E(f.field).Values[1], 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.grid->InplaceEditor());
        // The editor is closed, so the grid itself handles this Space. The value goes from 1 to 0,
        // which also shows that Escape had kept the tick: had it been undone, the result here
        // would be 1.
        QTest::keyClick(f.grid, Qt::Key_Space);
        QCOMPARE(f.E(f.field).Values[1], 0);
        auto *combo = f.Open<TOxalComboBox>(f.list);
        QVERIFY(combo);
        // Index 2 carries the number 2. The value is still 1 after Escape, so the choice was not
        // stored.
        combo->setCurrentIndex(2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!f.grid->InplaceEditor());
        QCOMPARE(f.E(f.list).Values[0], 1);
    }

    void listEditorStoresItsOption_data()
    {
        QTest::addColumn<bool>("none");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("next option by the keyboard") << false << 2 << u"Μόνο δικά του"_s;
        QTest::newRow("no option chosen") << true << -1 << u"???"_s;
    }

    void listEditorStoresItsOption()
    {
        QFETCH(bool, none);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        TRiGridFixture f;
        f.SetValue(f.singleList, 1);
        QVERIFY(f.Show());
        auto *combo = f.Open<TOxalComboBox>(f.singleList);
        QVERIFY(combo);
        QCOMPARE(combo->ObjSelectedAsInt(), 1);
        QVERIFY(combo->maxVisibleItems() >= 20);
        if (none)
            combo->setCurrentIndex(-1);
        else
            QTest::keyClick(combo, Qt::Key_Down);
        // Ends the edit from code and stores the value, without the focus having to move as it
        // does in Leave.
        f.grid->EndEditing();
        QVERIFY(!f.grid->InplaceEditor());
        QCOMPARE(f.E(f.singleList).Values[0], stored);
        QCOMPARE(f.E(f.singleList).DispValStr, shown);
    }

    // Columns 0 to 2 hold no values, and sections and the header have none to edit. A field
    // element has two rights, in columns 3 and 4, so column 5 is empty for it. The last row uses a
    // cell that can normally be edited and switches editing off for the whole grid.
    void cellsWithoutEditor_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("editing");
        QTest::newRow("change mark") << u"table"_s << 0 << true;
        QTest::newRow("ID") << u"table"_s << 1 << true;
        QTest::newRow("description") << u"table"_s << 2 << true;
        QTest::newRow("section") << u"section"_s << 3 << true;
        QTest::newRow("beyond two rights") << u"field"_s << 5 << true;
        QTest::newRow("header row") << u"header"_s << 3 << true;
        QTest::newRow("editing off") << u"table"_s << 3 << false;
    }

    void cellsWithoutEditor()
    {
        QFETCH(QString, element);
        QFETCH(int, col);
        QFETCH(bool, editing);
        TRiGridFixture f;
        f.grid->SetEditing(editing);
        QVERIFY(f.Show());
        const int row = element == u"header"_s ? 0 : f.RowOf(element == u"table"_s ? f.table
                                                         : element == u"field"_s ? f.field
                                                                                 : f.section);
        f.Click(col, row);
        QVERIFY(!f.grid->InplaceEditor());
        // Besides opening no editor, the click must not have switched a value of the table row;
        // all four are still zero.
        QCOMPARE(f.E(f.table).Values, (std::array<qint32, 4>{}));
    }

    // A hidden column takes no part in the sum. Columns 0 and 2 use 16 + 220 = 236 pixels and the
    // 40 of column 1 are not counted, so each value column gets (600 - 236 - 14) / 4 = 87, with
    // the fraction dropped.
    void valueColumnsShareTheRest()
    {
        QWidget window;
        TOxalRightsGrid grid(&window);
        grid.setGeometry(0, 0, 600, 200);
        grid.setColumnWidth(0, 16);
        grid.setColumnWidth(1, 40);
        grid.setColumnHidden(1, true);
        grid.setColumnWidth(2, 220);
        grid.AdjustColWidths();
        for (int col = 3; col < 7; ++col)
            QCOMPARE(grid.columnWidth(col), (600 - 236 - 14) / 4);
    }
};

QTEST_MAIN(tst_RightsGrid)
#include "tst_RightsGrid.moc"
