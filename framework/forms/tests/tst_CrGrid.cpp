/*
 * Checks the criteria grid itself: its defaults, the array of criteria with its capacity and
 * lookups, the prepared look of each cell, and mouse and keyboard handling. Tests of pure data use
 * a bare grid and must call Criteria_SetSize before adding criteria. Tests of painting use the
 * window helper, where criteria are added to the grid, then given rows, then closed off by Finish.
 * Painting is checked in two ways, by preparing the shared cell painter directly on an image and
 * by reading pixels from a shown window.
 */
#include "CrGridTestSupport.h"

#include "OxalCrGridCellPainter.h"
#include "Oxal_DateTime.h"

#include <QCheckBox>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// The two placeholders take the tags that surround the value of an active criterion, so filling
// them with the bold tags gives the active text, and filling them with empty strings would give
// the inactive one.
const QString crTestTextFormat = u" Μοιάζει με: «%1<FONT color=\"clblue\"> Αθήνα </FONT>%2»"_s;

} // namespace

class tst_CrGridCriteria : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The default locale is global to the process, so it is set before the first test and put back
    // to C after the last one.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void defaults()
    {
        TOxalCrGrid grid;
        // Colours keep red in the low byte. 0xC6C6FF is therefore red FF, green C6, blue C6, a
        // light red and not a light blue.
        QCOMPARE(grid.ColorOdd, 0xEAEAEAu);
        QCOMPARE(grid.ColorEven, 0xF4F4F4u);
        QCOMPARE(grid.ColorOddAct, 0xC6C6FFu);
        QCOMPARE(grid.ColorEvenAct, 0xDFDFFFu);
        QCOMPARE(grid.TagValColor, u"clblue"_s);
        QCOMPARE(grid.TagTimeValColor, u"clMaroon"_s);
        QCOMPARE(grid.TagValActPrev, u"<b>"_s);
        QCOMPARE(grid.TagValActAfter, u"</b>"_s);
        QVERIFY(grid.TagValPrev.isEmpty() && grid.TagValAfter.isEmpty());
        QVERIFY(!grid.TrapChanges);
        QCOMPARE(grid.columnCount(), 3);
        QCOMPARE(grid.columnWidth(0), 20);
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 17);
        QCOMPARE(grid.font().pixelSize(), 11);
        QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // A size of n leaves room for n - 1 criteria. With size 3 the first two get indexes 0 and 1,
    // and the third gets -1, raises one message and leaves the used count at 2.
    void capacityHoldsOneLess()
    {
        TOxalMessageRecorder messages;
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        QCOMPARE(grid.Criterio_AddS(1, crtStr, u"Α"_s, {}), 0);
        QCOMPARE(grid.Criterio_AddS(2, crtStr, u"Β"_s, {}), 1);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(grid.Criterio_AddS(3, crtStr, u"Γ"_s, {}), -1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, u"NoMore Room for Criteria!"_s);
        QCOMPARE(grid.CritArrUsedCount(), 2);
        // Setting the size to the used count, 2, leaves no free place either: both criteria stay,
        // and the next one is refused.
        grid.Criteria_SetSize(grid.CritArrUsedCount());
        QCOMPARE(grid.Criterio_AddS(4, crtStr, u"Δ"_s, {}), -1);
        QCOMPARE(grid.CritArrUsedCount(), 2);
    }

    // A criterion may carry a text id, a number id or both. Without a text id the number is used
    // as text, so 10300 can also be found as "10300". Text lookups respect case, and a lookup that
    // finds nothing gives -1.
    void idsAndLookups()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(10);
        const int thema = grid.Criterio_AddS(0, crtStr, u"Θέμα"_s, u"YP_THEMA"_s);
        const int picked = grid.Criterio_AddBitBtn(10300, crtBitBtn, u"Πελάτης"_s, {}, {}, nullptr);
        const int second = grid.Criterio_AddS(0, crtDate, u"Έναρξη"_s, u"YP_BEGDATE"_s);
        QCOMPARE(grid.CritArr.at(thema).StrID, u"YP_THEMA"_s);
        QCOMPARE(grid.CritArr.at(picked).StrID, u"10300"_s);
        QCOMPARE(grid.GetIndexByStrID(u"yp_thema"_s), -1);
        QCOMPARE(grid.GetIndexByStrID(u"YP_BEGDATE"_s), second);
        // Two criteria have number id 0 here, and the lookup returns the first. Criteria added
        // with id 0 can therefore be told apart only by their text ids.
        QCOMPARE(grid.GetIndexByIntID(0), thema);
        QCOMPARE(grid.GetIndexByIntID(10300), picked);
        QCOMPARE(grid.GetIndexByIntID(5), -1);
    }

    // Emptying clears the value, its description and the active flag, but keeps the chosen
    // operator and the hint.
    void emptyKeepsHowApplyAndHint()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(5);
        const int idx = grid.Criterio_AddS(1, crtStrWithOp, u"Θέμα"_s, {});
        // This reference is read again after the criterion is emptied, so the element has to be
        // reset in place and the array must not be resized in between.
        TCritElemCtl &c = grid.CritArr[idx];
        c.HowApply = 2;
        c.Hinttext = u"υπόδειξη"_s;
        c.Str1 = u"Αθήνα"_s;
        c.Int1 = 4;
        c.IsAct = true;
        // Preparing the display first fills ValDescr, so the later check that it is empty proves
        // that emptying cleared it.
        grid.Oxal_PrepDisp_ACritElem(idx);
        grid.Oxal_Empty_ACritElem(idx);
        QCOMPARE(c.HowApply, 2);
        QCOMPARE(c.Hinttext, u"υπόδειξη"_s);
        QVERIFY(c.Str1.isEmpty() && c.ValDescr.isEmpty());
        QCOMPARE(c.Int1, 0);
        QVERIFY(!c.IsAct);
    }

    // Both counters must follow the IsAct flags, including a flag set directly in the array
    // without any call to the grid.
    void activeCount()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(5);
        grid.Criterio_AddS(1, crtStr, u"Α"_s, {});
        grid.Criterio_AddS(2, crtStr, u"Β"_s, {});
        QCOMPARE(grid.Get_ActCriteria(), 0);
        QCOMPARE(grid.ActivatedCount(), 0);
        grid.CritArr[1].IsAct = true;
        QCOMPARE(grid.Get_ActCriteria(), 1);
        QCOMPARE(grid.ActivatedCount(), 1);
        grid.Oxal_Uncheck_CritArr();
        QCOMPARE(grid.Get_ActCriteria(), 0);
    }

    // Row colours alternate by grid row, beginning with the odd colour in row 0, and each has an
    // active variant. 0xDFDFFF is expected as QColor(0xFF, 0xDF, 0xDF), because TColor has red in
    // its low byte.
    void rowBackgrounds()
    {
        TCrGridTestWindow window;
        TOxalCrGrid *grid = window.Grid;
        const int first = grid->Criterio_AddS(1, crtStr, u"Θέμα"_s, {});
        const int second = grid->Criterio_AddS(2, crtStr, u"Αντίδικος"_s, {});
        window.AddRow(first);
        window.AddRow(second);
        window.Finish();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        QCOMPARE(window.RowBackground(0), Oxal_ToQColor(0xEAEAEA));
        QCOMPARE(window.RowBackground(1), Oxal_ToQColor(0xF4F4F4));
        grid->CritArr[first].IsAct = true;
        grid->CritArr[second].IsAct = true;
        // The flags were written straight into the array, so the grid has to be told to repaint
        // before the pixels are read again.
        grid->InvalidateGrid();
        QCOMPARE(window.RowBackground(0), QColor(0xFF, 0xC6, 0xC6));
        QCOMPARE(window.RowBackground(1), QColor(0xFF, 0xDF, 0xDF));
    }

    // A heading is a row without a criterion: bold green text across all three columns, with no
    // editor.
    void headingRow()
    {
        TCrGridTestWindow window;
        TOxalCrGrid *grid = window.Grid;
        window.AddHeading(u"Υπόθεση"_s);
        const int row = window.AddRow(grid->Criterio_AddS(1, crtStr, u"Θέμα"_s, {}));
        window.Finish();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));

        QImage image(200, 17, QImage::Format_RGB32);
        QPainter canvas(&image);
        // The grid has one cell painter that is reused for every cell. Reset has to come before
        // each preparation, or the font, colours and text of the previous cell would remain.
        grid->CellPainter().Reset(&canvas, image.rect(), 0, grid->font(), clWindow);
        grid->Def_PrepareCellPainter(0, 0, image.rect(), 0);
        QVERIFY(grid->CellPainter().Font.bold());
        // 0x008000 reads the same in either byte order, so this check says nothing about red and
        // blue being swapped.
        QCOMPARE(grid->CellPainter().FontColor, TColor(0x008000));
        QCOMPARE(grid->CellPainter().Text, u"Υπόθεση"_s);
        canvas.end();

        const QImage shown = grid->viewport()->grab().toImage();
        bool green = false;
        const QRect heading = window.CellRect(0, 0);
        // The heading cell must reach the right edge of column 2, measured on the row below it,
        // give or take one pixel.
        QVERIFY(heading.right() >= window.CellRect(2, 1).right() - 1);
        // Smoothed text rarely has the exact font colour, so a pixel counts as green when green is
        // above 60 and more than twice both red and blue. Looking at the first 80 pixels is
        // enough, as the text starts at the left.
        for (int x = heading.left(); x < heading.left() + 80 && !green; ++x) {
            for (int y = heading.top(); y <= heading.bottom() && !green; ++y) {
                const QColor c = shown.pixelColor(x, y);
                green = c.green() > 60 && c.red() < c.green() / 2 && c.blue() < c.green() / 2;
            }
        }
        QVERIFY(green);

        // Only the check box column of the criterion row opens an editor here. The heading row and
        // the caption column must leave InplaceEditor null.
        grid->setCurrentCell(0, 0);
        QVERIFY(!grid->InplaceEditor());
        grid->setCurrentCell(row, 0);
        QVERIFY(qobject_cast<QCheckBox *>(grid->InplaceEditor()));
        grid->setCurrentCell(row, 1);
        QVERIFY(!grid->InplaceEditor());
    }

    // The hover colour moves each channel towards white by 40 %, or by 20 % when the cell is
    // focused. From 0xEA = 234 the distance to 255 is 21: 40 % adds 8 and gives 242 = 0xF2, while
    // 20 % adds 4 and gives 238 = 0xEE. White cannot become lighter, so it gets a tint of its own.
    void mouseOverLightens_data()
    {
        QTest::addColumn<TColor>("background");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("white") << TColor(0xFFFFFF) << false << TColor(0xE0F8F8);
        QTest::newRow("odd row, 40 %") << TColor(0xEAEAEA) << false << Oxal_RGB(0xF2, 0xF2, 0xF2);
        QTest::newRow("odd row focused, 20 %") << TColor(0xEAEAEA) << true << Oxal_RGB(0xEE, 0xEE, 0xEE);
    }
    void mouseOverLightens()
    {
        QFETCH(TColor, background);
        QFETCH(bool, focused);
        QFETCH(TColor, expected);
        TCrGridTestWindow window;
        TOxalCrGrid *grid = window.Grid;
        window.AddHeading(u"Υπόθεση"_s);
        window.AddRow(grid->Criterio_AddS(1, crtStr, u"Θέμα"_s, {}));
        window.Finish();
        // Both row colours get the same value, so the result does not depend on whether the tested
        // row is odd or even.
        grid->ColorOdd = background;
        grid->ColorEven = background;
        QImage image(100, 17, QImage::Format_RGB32);
        QPainter canvas(&image);
        const int state = gdMouseOver | (focused ? gdFocused : 0);
        grid->CellPainter().Reset(&canvas, image.rect(), state, grid->font(), clWindow);
        // The arguments are column, then row. The white case is prepared on the heading in row 0,
        // the others on the criterion in row 1.
        grid->Def_PrepareCellPainter(1, background == 0xFFFFFF ? 0 : 1, image.rect(), state);
        // In the white case the colour is resolved before the comparison, so a symbolic system
        // colour that stands for the expected value is accepted as well.
        if (background == 0xFFFFFF)
            QCOMPARE(Oxal_ResolveColor(grid->CellPainter().BackColor), expected);
        else
            QCOMPARE(grid->CellPainter().BackColor, expected);
    }

    // Moving the mouse onto a row must lighten it, and moving away must restore it. The repaint
    // arrives through the event loop, so the colour is polled and not compared at once.
    void mouseOverRowRepaints()
    {
        TCrGridTestWindow window;
        TOxalCrGrid *grid = window.Grid;
        const int row = window.AddRow(grid->Criterio_AddS(1, crtStr, u"Θέμα"_s, {}));
        window.Finish();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        const QRect cell = window.CellRect(1, row);
        QTest::mouseMove(grid->viewport(), QPoint(cell.right() - 3, cell.top() + 2));
        QTRY_COMPARE(window.RowBackground(row), Oxal_ToQColor(Oxal_RGB(0xF2, 0xF2, 0xF2)));
        // Rows are 17 pixels high by default, so 40 pixels below the centre of the only row is
        // certainly outside it.
        QTest::mouseMove(grid->viewport(), window.CellCentre(1, row) + QPoint(0, 40));
        QTRY_COMPARE(window.RowBackground(row), Oxal_ToQColor(0xEAEAEA));
    }

    // Prepares the three cells of one active criterion in turn: check box, bold caption and value
    // description.
    void criterionCells()
    {
        TCrGridTestWindow window;
        TOxalCrGrid *grid = window.Grid;
        const int idx = grid->Criterio_AddS(1, crtStr, u"Θέμα"_s, {});
        window.AddRow(idx);
        window.Finish();
        grid->CritArr[idx].Str1 = u"Αθήνα"_s;
        grid->CritArr[idx].IsAct = true;
        // Column 2 shows ValDescr, which is built here from Str1 and IsAct, so this must follow
        // the assignments above.
        grid->Oxal_PrepDisp_ACritElem(idx);
        QImage image(100, 17, QImage::Format_RGB32);
        QPainter canvas(&image);
        TOxalCrGridCellPainter &painter = grid->CellPainter();
        painter.Reset(&canvas, image.rect(), 0, grid->font(), clWindow);
        grid->Def_PrepareCellPainter(0, 0, image.rect(), 0);
        QVERIFY(painter.CheckBox);
        QCOMPARE(painter.CheckBoxState, Qt::Checked);
        // The state is kept in the cell object as well as in the painter, and the two must agree.
        QCOMPARE(grid->Cell(0, 0)->FCheckBoxState, Qt::Checked);
        painter.Reset(&canvas, image.rect(), 0, grid->font(), clWindow);
        grid->Def_PrepareCellPainter(1, 0, image.rect(), 0);
        QVERIFY(painter.Font.bold());
        QCOMPARE(painter.Text, u"Θέμα"_s);
        painter.Reset(&canvas, image.rect(), 0, grid->font(), clWindow);
        grid->Def_PrepareCellPainter(2, 0, image.rect(), 0);
        QCOMPARE(painter.Text, grid->CritArr.at(idx).ValDescr);
        QCOMPARE(painter.Attributes, taEndEllipsis | taWordBreak);
    }

    // Return and Tab both move one cell to the right. From the last column of the last row the
    // move wraps to cell (0, 0), even though that row is a heading.
    void enterAndTabMoveAndWrap()
    {
        TCrGridTestWindow window;
        TOxalCrGrid *grid = window.Grid;
        window.AddHeading(u"Υπόθεση"_s);
        const int first = window.AddRow(grid->Criterio_AddS(1, crtStr, u"Θέμα"_s, {}));
        const int last = window.AddRow(grid->Criterio_AddS(2, crtStr, u"Αντίδικος"_s, {}));
        window.Finish();
        window.show();
        // Key events and focus need an active window, so being exposed is not enough here.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
        grid->setFocus();
        grid->setCurrentCell(first, 1);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentRow(), first);
        QCOMPARE(grid->currentColumn(), 2);
        grid->setCurrentCell(last, 0);
        QVERIFY(qobject_cast<QCheckBox *>(grid->InplaceEditor()));
        // The check box has the focus while its cell is current, so the key goes to it and not to
        // the grid. Leaving the cell must also remove the editor.
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Tab);
        QCOMPARE(grid->currentColumn(), 1);
        QVERIFY(!grid->InplaceEditor());
        grid->setCurrentCell(last, 2);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentColumn(), 0);
    }

    // One click on the check box cell must switch the criterion on, rebuild its description and
    // recolour its row. The heading takes row 0, so the criterion in row 1 has the even colours.
    void clickOnCheckBox()
    {
        TCrGridTestWindow window;
        TOxalCrGrid *grid = window.Grid;
        window.AddHeading(u"Υπόθεση"_s);
        const int idx = grid->Criterio_AddS(1, crtStr, u"Θέμα"_s, {});
        const int row = window.AddRow(idx);
        window.Finish();
        // The text is set before the click because a text criterion without a value can be
        // switched off again when its display is prepared.
        grid->CritArr[idx].Str1 = u"Αθήνα"_s;
        grid->Oxal_PrepDisp_ACritElem(idx);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        QCOMPARE(window.RowBackground(row), Oxal_ToQColor(0xF4F4F4));

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, window.CellCentre(0, row));
        QVERIFY(grid->CritArr.at(idx).IsAct);
        // The bold tags appear only in the description of an active criterion, so finding them
        // shows that the click rebuilt the text.
        QCOMPARE(grid->CritArr.at(idx).ValDescr, crTestTextFormat.arg(u"<b>"_s, u"</b>"_s));
        QCOMPARE(window.RowBackground(row), QColor(0xFF, 0xDF, 0xDF));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots. The class is
// declared in a source file, so its moc output has to be included below.
QTEST_MAIN(tst_CrGridCriteria)
#include "tst_CrGrid.moc"
