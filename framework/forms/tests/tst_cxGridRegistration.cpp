// A window's grids and tree lists registered and given the framework's look.
#include "FormsTestEnv.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_Grid.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridStyle.h"
#include "Oxal_GridTreeList.h"
#include "Oxal_GridUnboundTableView.h"
#include "Oxal_cxFormF.h"

#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A grid window that notes which views and tree-list columns it prepared.
class TRegistrationForm : public TOxalcxFormF
{
public:
    // Both lists keep call order, so comparing them with an expected list also catches a view
    // prepared twice or out of turn.
    QList<TOxalGridTableView *> prepared;
    QList<QPair<TOxalGridTreeList *, int>> treeColumns;

    // Notes the view, then hands it to the base class. Without that second step the look checked
    // by the tests would lack whatever the base preparation gives.
    void Init_cxViewColumns(TOxalGridTableView *AView) override
    {
        prepared.append(AView);
        TOxalcxFormF::Init_cxViewColumns(AView);
    }
    // Records the pair and does not call the base class, so the test sees the hook's calls and
    // nothing the base would do with a column.
    void ExtendInit_CxViewColumnsView_Rest_TreeListView(TOxalGridTreeList *ATreeList, int AColIndex) override
    {
        treeColumns.append({ATreeList, AColIndex});
    }
};

// A grid with a data view over two rows, a banded view and a view of its
// own rows; every view starts with the SQL wildcards.
struct TRegistrationGrid
{
    // All members are already built when this body runs, including the three views made by the
    // initialisers further down. The data view is completed before the loop at the end adds the
    // views to the grid.
    TRegistrationGrid()
    {
        dataSet.addField(u"EN_BALANCE"_s, TOxalFieldType::Float);
        dataSet.open();
        // Two rows are the least the drawing test can use: it looks at model row 1, the one
        // holding -3.0.
        for (double balance : {5.0, -3.0}) {
            dataSet.append();
            dataSet.field(0)->setFloat(balance);
            dataSet.post();
        }
        dataSet.first();
        table->setDataSet(&dataSet);
        TOxalGridColumn *column = table->createColumn(u"Balance"_s);
        column->fieldName = u"EN_BALANCE"_s;
        // Oxal_MainForm() is dereferenced here, so the main form must exist before this fixture is
        // built. The tests declare their TFormsTestEnv ahead of it.
        column->repositoryItem = Oxal_MainForm()->BaseEditStyle->item(u"EnBalanceEd"_s);
        // Called after the field name and repository item are set, because both are assigned to
        // the column once it has been created.
        table->columnsChanged();
        banded->setDataSet(&dataSet);
        // The handler draws nothing. It is there to be found again: the finalising test checks
        // that a handler on the unbound view survives.
        unbound->createColumn(u"Own"_s)->onCustomDrawCell = [](const TOxalGridColumn &, TOxalGridCellDraw &) {
            return false;
        };
        for (TOxalGridTableView *view : views()) {
            grid.addView(view);
            // Starting from % and _ makes the later check for * and ? meaningful, since
            // registration itself has to change them.
            view->dataController().filter().setWildcards(u'%', u'_');
        }
    }
    // The order matches the order of adding to the grid, and the tests compare it with the order
    // of preparation.
    QList<TOxalGridTableView *> views() const { return {table, banded, unbound}; }

    // Declared before the grid, so it is destroyed after it and the views' data source outlives
    // the grid. The views are raw pointers handed to the grid; this struct never deletes them.
    TOxalDataSet dataSet;
    TOxalGrid grid;
    TOxalGridDBTableView *table = new TOxalGridDBTableView;
    TOxalGridDBBandedTableView *banded = new TOxalGridDBBandedTableView;
    TOxalGridUnboundTableView *unbound = new TOxalGridUnboundTableView;
};

// A view without a sheet yields an empty string, so a comparison fails with a readable message
// instead of dereferencing null.
QString sheetOf(const TOxalGridTableView *view)
{
    return view->viewStyleSheet() ? view->viewStyleSheet()->name : QString();
}

} // namespace

// The form is declared last in each test and so destroyed first, while the grids and tree lists it
// was given still exist.
class tst_cxGridRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyViewIsPrepared_data()
    {
        QTest::addColumn<bool>("native");
        QTest::newRow("native style") << true;
        QTest::newRow("own style") << false;
    }
    void everyViewIsPrepared()
    {
        QFETCH(bool, native);
        TFormsTestEnv env;
        TRegistrationGrid fixture;
        TRegistrationForm form;
        form.Init_CxGrids({&fixture.grid}, native);
        QCOMPARE(form.cxGridArr, (QList<TOxalGrid *>{&fixture.grid}));
        QCOMPARE(form.prepared, fixture.views());
        QCOMPARE(fixture.grid.lookAndFeel(), TOxalGrid::Office11Look);
        QCOMPARE(fixture.grid.nativeStyle(), native);
        // Any update lock taken while registering has to be released again by the time the call
        // returns.
        QVERIFY(!fixture.grid.isLocked());
        for (TOxalGridTableView *view : fixture.views()) {
            QCOMPARE(view->dataController().filter().anyRunWildcard(), u'*');
            QCOMPARE(view->dataController().filter().oneCharWildcard(), u'?');
            QCOMPARE(view->gridLineColor(), QColor(210, 240, 255));
            QVERIFY(!view->cellSelection());
            QVERIFY(view->navigator()->hintsVisible());
        }
        // The banded view takes a sheet of its own, while the plain data view and the unbound view
        // share one.
        QCOMPARE(sheetOf(fixture.table), u"Normal_1"_s);
        QCOMPARE(sheetOf(fixture.banded), u"NormalBand_1"_s);
        QCOMPARE(sheetOf(fixture.unbound), u"Normal_1"_s);
    }

    // The second row is drawn in the sheet's odd-row colour.
    void aRegisteredGridDrawsInTheFrameworkLook()
    {
        TFormsTestEnv env;
        TRegistrationGrid fixture;
        TRegistrationForm form;
        form.Init_CxGrids({&fixture.grid}, false);
        fixture.grid.resize(400, 300);
        fixture.grid.show();
        // The cell rectangle and the grabbed picture are taken only once the window is exposed and
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.grid, 60000));
        QTableView *table = fixture.table->table();
        const QRect second = table->visualRect(table->model()->index(1, 0));
        const QImage image = table->viewport()->grab().toImage();
        // Sampled three pixels inside the left edge at mid-height, to stay off the line around the
        // cell.
        QCOMPARE(image.pixelColor(second.left() + 3, second.center().y()), QColor(253, 249, 223));
    }

    void addingPreparesOnlyTheNewGrids()
    {
        TFormsTestEnv env;
        TRegistrationGrid first;
        TRegistrationGrid second;
        TRegistrationGrid third;
        TRegistrationForm form;
        form.Init_CxGrids({&first.grid}, false);
        // Emptied before each further call, so the comparison sees only the views which that call
        // prepared.
        form.prepared.clear();
        form.Add2CxGrids({&second.grid}, false);
        QCOMPARE(form.cxGridArr, (QList<TOxalGrid *>{&first.grid, &second.grid}));
        QCOMPARE(form.prepared, second.views());
        form.prepared.clear();
        // Prepares the third grid's views but leaves the registered list at the first two.
        form.InitOnly_CxGrids({&third.grid}, false);
        QCOMPARE(form.cxGridArr, (QList<TOxalGrid *>{&first.grid, &second.grid}));
        QCOMPARE(form.prepared, third.views());
        // A second Init_CxGrids replaces the list: first and second drop out and only third
        // remains.
        form.Init_CxGrids({&third.grid}, false);
        QCOMPARE(form.cxGridArr, (QList<TOxalGrid *>{&third.grid}));
    }

    void finalisingTakesTheDataViewsDrawingOff()
    {
        TFormsTestEnv env;
        TRegistrationGrid fixture;
        TRegistrationForm form;
        form.Init_CxGrids({&fixture.grid}, false);
        // The fixture puts no handler on this column, so finding one shows that registration
        // installed it.
        QVERIFY(fixture.table->column(0)->onCustomDrawCell);
        form.Finalise_CxGrids();
        QVERIFY(!fixture.table->column(0)->onCustomDrawCell);
        QVERIFY(fixture.unbound->column(0)->onCustomDrawCell);
    }

    void treeListsTakeTheLook_data()
    {
        QTest::addColumn<bool>("native");
        QTest::newRow("native style") << true;
        QTest::newRow("own style") << false;
    }
    void treeListsTakeTheLook()
    {
        QFETCH(bool, native);
        TFormsTestEnv env;
        TOxalGridTreeList first;
        TOxalGridTreeList second;
        for (const QString &caption : {u"Κωδικός"_s, u"Περιγραφή"_s, u"Επίπεδο"_s})
            first.addColumn(caption);
        second.addColumn(u"Όνομα"_s);
        TRegistrationForm form;
        form.Init_CxTreeLists({&first, &second}, native);
        // Column indexes restart with each tree: 0, 1, 2 for the first, then 0 for the second.
        const QList<QPair<TOxalGridTreeList *, int>> hooked{{&first, 0}, {&first, 1}, {&first, 2}, {&second, 0}};
        QCOMPARE(form.treeColumns, hooked);
        for (TOxalGridTreeList *tree : {&first, &second}) {
            QCOMPARE(tree->lookAndFeel(), TOxalGrid::Office11Look);
            QCOMPARE(tree->gridLineColor(), QColor(210, 240, 255));
            QVERIFY(!tree->cellSelection());
            QCOMPARE(tree->viewStyleSheet()->name, u"Normal_1"_s);
            QCOMPARE(tree->nativeStyle(), native);
        }
        // Tree lists get the look without entering the array of registered grids.
        QVERIFY(form.cxGridArr.isEmpty());
    }
};

QTEST_MAIN(tst_cxGridRegistration)
#include "tst_cxGridRegistration.moc"
