/*
 * Applies the grid look helpers to views and grids and reads back the properties they set. The
 * look of a view is tried once for the table variant and once for the banded one, with a style
 * sheet taken from the main form's repository, so the test environment must stay alive while the
 * sheet is in use. The last case shows a real window and opens an editor by key press.
 */
#include "FormsTestEnv.h"

#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_CtrlsUtils.h"
#include "Oxal_Grid.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridLook.h"
#include "Oxal_GridStyleRepository.h"
#include "Oxal_GridUnboundTableView.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_GridLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewLooks_data()
    {
        QTest::addColumn<bool>("banded");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("table") << false << u"Normal_1"_s;
        QTest::newRow("banded") << true << u"NormalBand_1"_s;
    }
    void viewLooks()
    {
        QFETCH(bool, banded);
        QFETCH(QString, sheet);
        TFormsTestEnv env;
        TOxalGridUnboundTableView view;
        view.setCellSelection(true);
        // Together with the cell selection above, this starts the view from settings the look has
        // to undo; left at their defaults, the checks below could pass with nothing applied.
        view.setRowSeparator(3, Qt::black);
        const TOxalGridStyleSheet *styles = env.main->BaseGridStyles->styleSheet(sheet);
        (banded ? Set_BandedViewLook : Set_TableViewLook)(&view, styles);
        QCOMPARE(view.gridLineColor(), QColor(0xD2, 0xF0, 0xFF));
        QCOMPARE(view.rowSeparatorColor(), QColor(Qt::white));
        QCOMPARE(view.rowSeparatorWidth(), 0);
        QVERIFY(!view.cellSelection());
        QCOMPARE(view.table()->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view.viewStyleSheet(), styles);
    }

    void gridsLookLikeOffice11()
    {
        TOxalGrid grid;
        QCOMPARE(grid.lookAndFeel(), TOxalGrid::StandardLook);
        Set_GridOffice11Look(&grid);
        QCOMPARE(grid.lookAndFeel(), TOxalGrid::Office11Look);
    }

    // The look of a window reaches the editor a grid opens on a cell.
    void aGridsEditorTakesTheEditColours()
    {
        TFormsTestEnv env;
        // The two edit colours differ, so the final comparison can tell which one the editor
        // received.
        Appl_Info->NormEdColor = 0x00C0FFFF;
        Appl_Info->SelEdColor = 0x0080FF80;
        QWidget window;
        auto *view = new TOxalGridUnboundTableView(&window);
        view->createColumn(u"Name"_s)->caption = u"Name"_s;
        view->columnsChanged();
        view->setRecordCount(1);
        view->setCellValue(0, 0, u"x"_s);
        view->resize(300, 200);
        // The look is applied while no cell editor exists yet; it has to reach the one that F2
        // creates later.
        Init_CtrlsLook({&window});
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        QTableView *table = view->table();
        table->setFocus();
        view->setFocusedRow(0);
        QTest::keyClick(table, Qt::Key_F2);
        auto *editor = table->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        // Emptied so that no letter covers the probed pixel, which lies a quarter of the width
        // right of the middle: x = 49 + 25 = 74 in an editor 100 wide.
        editor->setText(QString());
        const QImage focused = editor->grab().toImage();
        const QPoint middle = editor->rect().center();
        QCOMPARE(focused.pixelColor(middle + QPoint(editor->width() / 4, 0)), Oxal_ToQColor(Appl_Info->SelEdColor));
    }
};

QTEST_MAIN(tst_GridLook)
#include "tst_GridLook.moc"
