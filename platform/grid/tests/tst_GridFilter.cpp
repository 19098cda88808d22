#include "GridTestSupport.h"

#include "Oxal_GridCustomFilterDialog.h"
#include "Oxal_GridFilterBuilder.h"
#include "Oxal_GridFilterDropDown.h"
#include "Oxal_GridFilterPanel.h"
#include "Oxal_GridFilterStream.h"
#include "Oxal_GridFilterValueBox.h"
#include "Oxal_GridHeader.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridNavigator.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// ID 1 to 7, one town left blank.
const QStringList townsWithBlank = {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QString(), QStringLiteral("Αθήνα"),
                           QStringLiteral("Βόλος"), QStringLiteral("Άρτα"), QStringLiteral("Πάτρα")};

// A shown view over the townsWithBlank: ID, TOWN, the framework's kind of comparison.
struct FilteredTowns
{
    TOxalDataSet ds;
    TOxalGridDBTableView view;

    FilteredTowns()
    {
        fillTowns(ds, townsWithBlank);
        bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
        view.dataController().setCompare(foldedCompare);
        view.dataController().rebuild();
        showView(view);
    }

    TOxalGridHeader *header() const { return static_cast<TOxalGridHeader *>(view.table()->horizontalHeader()); }
    QStringList shown() const { return shownColumn(view, 1); }
    QStringList ids() const { return shownColumn(view, 0); }

    TOxalGridFilterDropDown *clickFilterButton(int column) const
    {
        const QRect button = header()->filterButtonRect(view.gridModel()->modelColumn(column));
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, button.center());
        return qobject_cast<TOxalGridFilterDropDown *>(view.filterDropDown());
    }
};

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Chooses an item of the drop-down by a click, or by the keyboard from its top.
void choose(TOxalGridFilterDropDown *dropDown, const QString &text, bool byKeys)
{
    QListWidget *list = dropDown->list();
    const int row = int(itemTexts(list).indexOf(text));
    QVERIFY2(row >= 0, qPrintable(text));
    if (!byKeys) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        return;
    }
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

QList<QComboBox *> conditionBoxes(TOxalGridFilterBuilder *builder, QTreeWidgetItem *item)
{
    // column, operator, first value, second value
    return builder->rowWidget(item)->findChildren<QComboBox *>(Qt::FindDirectChildrenOnly);
}

void fillCondition(TOxalGridFilterBuilder *builder, QTreeWidgetItem *item, const QString &column, TOxalGridFilterOperator op,
                   const QString &value)
{
    const QList<QComboBox *> boxes = conditionBoxes(builder, item);
    boxes[0]->setCurrentIndex(boxes[0]->findText(column));
    boxes[1]->setCurrentIndex(boxes[1]->findData(int(op)));
    boxes[2]->lineEdit()->clear();
    typeText(boxes[2]->lineEdit(), value);
}

// Answers the next file dialog with `path`.
void answerFileDialog(const QString &path)
{
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace

class TestGridFilter : public QObject
{
    Q_OBJECT

private slots:
    void headerDropDownOffersSpecialItemsAndDistinctValues();
    void dropDownChoiceFiltersTheColumn_data();
    void dropDownChoiceFiltersTheColumn();
    void keyboardOpensTheDropDownAndEscapeLeavesTheFilter();
    void panelShowsTheFilterAndSwitchesItOffAndAway();
    void filterFollowsAMovedColumn();
    void customFilterSetsTheColumnsConditions_data();
    void customFilterSetsTheColumnsConditions();
    void customFilterRefusesAValueTheColumnCannotTake();
    void builderBuildsGroupsAndAppliesThem();
    void builderRefusesABadValueLosingNothing();
    void builderSavesAndOpensFilterFiles();
};

void TestGridFilter::headerDropDownOffersSpecialItemsAndDistinctValues()
{
    FilteredTowns t;
    TOxalGridFilterDropDown *dropDown = t.clickFilterButton(1);
    QVERIFY(dropDown);
    QVERIFY(dropDown->isVisible());
    QCOMPARE(itemTexts(dropDown->list()), (QStringList{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Αθήνα", "Άρτα",
                                                       "Βόλος", "Πάτρα"}));
    QCOMPARE(dropDown->list()->currentRow(), 0);
    // A click on the section away from the button still sorts, and opens nothing.
    dropDown->close();
    QTest::mouseClick(t.header()->viewport(), Qt::LeftButton, {},
                      QPoint(t.header()->sectionViewportPosition(0) + 5, t.header()->height() / 2));
    QCOMPARE(t.view.dataController().sortKeys().size(), 1);
    QVERIFY(t.view.dataController().filter().isEmpty());
}

void TestGridFilter::dropDownChoiceFiltersTheColumn_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a value, clicked") << "Αθήνα" << false << QStringList{"Αθήνα", "Αθήνα"};
    QTest::newRow("a value, by the keys") << "Πάτρα" << true << QStringList{"Πάτρα", "Πάτρα"};
    QTest::newRow("blanks") << "(Blanks)" << true << QStringList{""};
    QTest::newRow("non-blanks") << "(NonBlanks)" << false
                                << QStringList{"Αθήνα", "Πάτρα", "Αθήνα", "Βόλος", "Άρτα", "Πάτρα"};
}

void TestGridFilter::dropDownChoiceFiltersTheColumn()
{
    QFETCH(QString, item);
    QFETCH(bool, byKeys);
    QFETCH(QStringList, shown);
    FilteredTowns t;
    // The ID column's own filter stays beside the town's.
    t.view.setColumnFilter(0, {{0, TOxalGridFilterOperator::LessOrEqual, {7}}}, TOxalGridFilter::And);
    choose(t.clickFilterButton(1), item, byKeys);
    QCOMPARE(t.shown(), shown);
    QVERIFY(t.view.dataController().filter().filtersColumn(0));

    // The drop-down opens on the choice, and "(All)" takes it back.
    TOxalGridFilterDropDown *again = t.clickFilterButton(1);
    QCOMPARE(again->list()->currentItem()->text(), item);
    choose(again, QStringLiteral("(All)"), byKeys);
    QCOMPARE(t.view.rowCount(), townsWithBlank.size());
    QVERIFY(!t.view.dataController().filter().filtersColumn(1));
}

void TestGridFilter::keyboardOpensTheDropDownAndEscapeLeavesTheFilter()
{
    FilteredTowns t;
    t.view.setColumnFilter(1, {{1, TOxalGridFilterOperator::Equal, {QStringLiteral("Βόλος")}}}, TOxalGridFilter::And);
    t.view.setFocusedRow(0);
    t.view.setFocusedColumn(1);
    t.view.table()->setFocus();
    QTest::keyClick(t.view.table(), Qt::Key_Down, Qt::AltModifier);
    auto *dropDown = qobject_cast<TOxalGridFilterDropDown *>(t.view.filterDropDown());
    QVERIFY(dropDown);
    QCOMPARE(dropDown->list()->currentItem()->text(), QStringLiteral("Βόλος"));
    QTest::keyClick(dropDown->list(), Qt::Key_Escape);
    QTRY_VERIFY(!t.view.filterDropDown());
    QCOMPARE(t.shown(), QStringList{"Βόλος"});
}

void TestGridFilter::panelShowsTheFilterAndSwitchesItOffAndAway()
{
    FilteredTowns t;
    TOxalGridFilterPanel *panel = t.view.filterPanel();
    QVERIFY(!panel->isVisible());
    choose(t.clickFilterButton(1), QStringLiteral("Αθήνα"), false);
    t.view.setColumnFilter(0, {{0, TOxalGridFilterOperator::Greater, {1}}}, TOxalGridFilter::And);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->text(), QStringLiteral("(TOWN equals 'Αθήνα') AND (ID is greater than 1)"));
    QCOMPARE(t.ids(), QStringList{"4"});

    QTest::mouseClick(panel->activeSwitch(), Qt::LeftButton);
    QCOMPARE(t.view.rowCount(), townsWithBlank.size());
    QVERIFY(panel->isVisible());
    QVERIFY(!panel->activeSwitch()->isChecked());
    QTest::mouseClick(panel->activeSwitch(), Qt::LeftButton);
    QCOMPARE(t.ids(), QStringList{"4"});

    QTest::mouseClick(panel->builderButton(), Qt::LeftButton);
    QVERIFY(qobject_cast<TOxalGridFilterBuilder *>(t.view.filterWindow()));
    t.view.filterWindow()->close();

    QTest::mouseClick(panel->clearButton(), Qt::LeftButton);
    QVERIFY(t.view.dataController().filter().isEmpty());
    QVERIFY(!panel->isVisible());
    QCOMPARE(t.view.rowCount(), townsWithBlank.size());

    // Shown always, it invites to define a filter.
    panel->setAlwaysShown(true);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->text(), QStringLiteral("Click here to define a filter"));

    // The navigator's filter button opens the builder.
    t.view.navigator()->setVisible(true);
    QTest::mouseClick(t.view.navigator()->button(TOxalGridNavigator::Filter), Qt::LeftButton);
    QVERIFY(qobject_cast<TOxalGridFilterBuilder *>(t.view.filterWindow()));
}

void TestGridFilter::filterFollowsAMovedColumn()
{
    FilteredTowns t;
    choose(t.clickFilterButton(1), QStringLiteral("Βόλος"), false);
    t.view.moveColumn(1, 0);
    t.view.applyFilter();
    QCOMPARE(shownColumn(t.view, 0), QStringList{"Βόλος"});
    QVERIFY(t.view.dataController().filter().filtersColumn(0));
}

void TestGridFilter::customFilterSetsTheColumnsConditions_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("firstOp");
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<bool>("orJoined");
    QTest::addColumn<int>("secondOp"); // -1: none
    QTest::addColumn<QString>("secondValue");
    QTest::addColumn<QStringList>("ids");
    using Op = TOxalGridFilterOperator;
    QTest::newRow("like with a wildcard") << 1 << int(Op::Like) << "Π?τ*" << false << -1 << "" << QStringList{"2", "7"};
    QTest::newRow("two values, or") << 1 << int(Op::Equal) << "Βόλος" << true << int(Op::Equal) << "Άρτα"
                                    << QStringList{"5", "6"};
    QTest::newRow("a range of numbers, and") << 0 << int(Op::Greater) << "2" << false << int(Op::LessOrEqual) << "4"
                                             << QStringList{"3", "4"};
    QTest::newRow("not like") << 1 << int(Op::NotLike) << "*α" << false << -1 << "" << QStringList{"3", "5"};
}

void TestGridFilter::customFilterSetsTheColumnsConditions()
{
    QFETCH(int, column);
    QFETCH(int, firstOp);
    QFETCH(QString, firstValue);
    QFETCH(bool, orJoined);
    QFETCH(int, secondOp);
    QFETCH(QString, secondValue);
    QFETCH(QStringList, ids);
    FilteredTowns t;
    choose(t.clickFilterButton(column), QStringLiteral("(Custom...)"), false);
    auto *dialog = qobject_cast<TOxalGridCustomFilterDialog *>(t.view.filterWindow());
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Custom Filter"));
    dialog->operatorBox(0)->setCurrentIndex(dialog->operatorBox(0)->findData(firstOp));
    typeText(dialog->valueBox(0)->lineEdit(), firstValue);
    if (orJoined)
        QTest::mouseClick(dialog->orButton(), Qt::LeftButton);
    if (secondOp >= 0) {
        dialog->operatorBox(1)->setCurrentIndex(dialog->operatorBox(1)->findData(secondOp));
        typeText(dialog->valueBox(1)->lineEdit(), secondValue);
    }
    QTest::keyClick(dialog->valueBox(0)->lineEdit(), Qt::Key_Return);
    QCOMPARE(t.ids(), ids);
    QTRY_VERIFY(!t.view.filterWindow());

    // Opened again, it shows the conditions as they stand.
    t.view.showCustomFilter(column);
    dialog = qobject_cast<TOxalGridCustomFilterDialog *>(t.view.filterWindow());
    QCOMPARE(dialog->operatorBox(0)->currentData().toInt(), firstOp);
    QCOMPARE(dialog->valueBox(0)->currentText(), firstValue);
    QCOMPARE(dialog->operatorBox(1)->currentData().toInt(), secondOp);
    QCOMPARE(dialog->orButton()->isChecked(), orJoined);
}

void TestGridFilter::customFilterRefusesAValueTheColumnCannotTake()
{
    FilteredTowns t;
    t.view.setColumnFilter(0, {{0, TOxalGridFilterOperator::Less, {3}}}, TOxalGridFilter::And);
    t.view.showCustomFilter(0);
    auto *dialog = qobject_cast<TOxalGridCustomFilterDialog *>(t.view.filterWindow());
    QTRY_VERIFY(dialog->isVisible());
    dialog->valueBox(0)->lineEdit()->clear();
    typeText(dialog->valueBox(0)->lineEdit(), QStringLiteral("τρία"));
    QTest::keyClick(dialog->valueBox(0)->lineEdit(), Qt::Key_Return);
    QCOMPARE(dialog->message(), QStringLiteral("Invalid value"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->valueBox(0)->currentText(), QStringLiteral("τρία"));
    QCOMPARE(t.ids(), (QStringList{"1", "2"}));
}

void TestGridFilter::builderBuildsGroupsAndAppliesThem()
{
    FilteredTowns t;
    t.view.navigator()->setVisible(true);
    QTest::mouseClick(t.view.navigator()->button(TOxalGridNavigator::Filter), Qt::LeftButton);
    auto *builder = qobject_cast<TOxalGridFilterBuilder *>(t.view.filterWindow());
    QVERIFY(builder);
    QTRY_VERIFY(builder->isVisible());
    QCOMPARE(builder->windowTitle(), QStringLiteral("Filter builder"));
    QTreeWidgetItem *root = builder->rootItem();
    QVERIFY(builder->rowWidget(root)->findChild<QLabel *>()->text() == QStringLiteral("Filter"));

    // ID greater than 1 AND (TOWN equals Αθήνα OR TOWN in Άρτα; Βόλος)
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::AddCondition), Qt::LeftButton);
    fillCondition(builder, root->child(0), QStringLiteral("ID"), TOxalGridFilterOperator::Greater, QStringLiteral("1"));
    builder->tree()->setCurrentItem(root);
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::AddGroup), Qt::LeftButton);
    QTreeWidgetItem *group = root->child(1);
    QVERIFY(TOxalGridFilterBuilder::isGroup(group));
    QMenu *joins = builder->rowWidget(group)->findChild<QToolButton *>()->menu();
    joins->actions().at(TOxalGridFilterBuilder::JoinOr)->trigger();
    QCOMPARE(builder->rowWidget(group)->findChild<QToolButton *>()->text(), QStringLiteral("OR"));
    fillCondition(builder, group->child(0), QStringLiteral("TOWN"), TOxalGridFilterOperator::Equal, QStringLiteral("Αθήνα"));
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::AddCondition), Qt::LeftButton);
    QCOMPARE(group->childCount(), 2);
    fillCondition(builder, group->child(1), QStringLiteral("TOWN"), TOxalGridFilterOperator::InList,
                  QStringLiteral("Άρτα; Βόλος"));

    // Apply shows the rows and keeps the builder; Cancel then changes nothing.
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::Apply), Qt::LeftButton);
    QCOMPARE(t.ids(), (QStringList{"4", "5", "6"}));
    QVERIFY(builder->isVisible());
    QCOMPARE(t.view.filterPanel()->text(),
             QStringLiteral("(ID is greater than 1) AND ((TOWN equals 'Αθήνα') OR (TOWN in ('Άρτα', 'Βόλος')))"));
    builder->tree()->setCurrentItem(root->child(0));
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::RemoveRow), Qt::LeftButton);
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::Cancel), Qt::LeftButton);
    QCOMPARE(t.ids(), (QStringList{"4", "5", "6"}));

    // Opened again it shows the filter; NOT OR turns the group around and OK applies.
    t.view.showFilterBuilder();
    builder = qobject_cast<TOxalGridFilterBuilder *>(t.view.filterWindow());
    root = builder->rootItem();
    QCOMPARE(root->childCount(), 2);
    builder->setGroupJoin(root->child(1), TOxalGridFilterBuilder::JoinNotOr);
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::Ok), Qt::LeftButton);
    QCOMPARE(t.ids(), (QStringList{"2", "3", "7"}));
    QTRY_VERIFY(!t.view.filterWindow());
}

void TestGridFilter::builderRefusesABadValueLosingNothing()
{
    FilteredTowns t;
    t.view.setColumnFilter(1, {{1, TOxalGridFilterOperator::Equal, {QStringLiteral("Πάτρα")}}}, TOxalGridFilter::And);
    t.view.showFilterBuilder();
    auto *builder = qobject_cast<TOxalGridFilterBuilder *>(t.view.filterWindow());
    QTRY_VERIFY(builder->isVisible());
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::AddCondition), Qt::LeftButton);
    QTreeWidgetItem *added = builder->rootItem()->child(1);
    fillCondition(builder, added, QStringLiteral("ID"), TOxalGridFilterOperator::Between, QStringLiteral("2"));
    typeText(conditionBoxes(builder, added)[3]->lineEdit(), QStringLiteral("x"));
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::Ok), Qt::LeftButton);
    QCOMPARE(builder->message(), QStringLiteral("Invalid value"));
    QVERIFY(builder->isVisible());
    QCOMPARE(builder->tree()->currentItem(), added);
    QCOMPARE(conditionBoxes(builder, added)[3]->currentText(), QStringLiteral("x"));
    QCOMPARE(t.ids(), (QStringList{"2", "7"}));

    // Mended, it applies.
    conditionBoxes(builder, added)[3]->lineEdit()->clear();
    typeText(conditionBoxes(builder, added)[3]->lineEdit(), QStringLiteral("5"));
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::Ok), Qt::LeftButton);
    QCOMPARE(t.ids(), QStringList{"2"});
}

void TestGridFilter::builderSavesAndOpensFilterFiles()
{
    QTemporaryDir folder;
    FilteredTowns t;
    t.view.setFilterFileFolder(folder.path());
    t.view.showFilterBuilder();
    auto *builder = qobject_cast<TOxalGridFilterBuilder *>(t.view.filterWindow());
    QTRY_VERIFY(builder->isVisible());
    QTreeWidgetItem *root = builder->rootItem();
    builder->setGroupJoin(root, TOxalGridFilterBuilder::JoinOr);
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::AddCondition), Qt::LeftButton);
    fillCondition(builder, root->child(0), QStringLiteral("TOWN"), TOxalGridFilterOperator::Like, QStringLiteral("Β*"));
    builder->tree()->setCurrentItem(root);
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::AddGroup), Qt::LeftButton);
    fillCondition(builder, root->child(1)->child(0), QStringLiteral("TOWN"), TOxalGridFilterOperator::Blanks, QString());

    // Saved under a name without its extension, the file takes ".flt".
    answerFileDialog(folder.filePath(QStringLiteral("CaseColl_Cases1")));
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::SaveAs), Qt::LeftButton);
    const QString saved = folder.filePath(QStringLiteral("CaseColl_Cases1.flt"));
    QVERIFY(QFile::exists(saved));
    QVERIFY(t.view.dataController().filter().isEmpty()); // saving applies nothing

    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::ClearAll), Qt::LeftButton);
    QCOMPARE(root->childCount(), 0);
    answerFileDialog(saved);
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::Open), Qt::LeftButton);
    root = builder->rootItem();
    QCOMPARE(builder->groupJoin(root), TOxalGridFilterBuilder::JoinOr);
    QCOMPARE(root->childCount(), 2);
    QTest::mouseClick(builder->button(TOxalGridFilterBuilder::Ok), Qt::LeftButton);
    QCOMPARE(t.ids(), (QStringList{"3", "5"}));

    // A file that is not one leaves the builder as it was, and says so.
    t.view.showFilterBuilder();
    builder = qobject_cast<TOxalGridFilterBuilder *>(t.view.filterWindow());
    const QString junk = folder.filePath(QStringLiteral("junk.flt"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a filter");
    file.close();
    QVERIFY(!builder->openFile(junk));
    QCOMPARE(builder->message(), QStringLiteral("Not a filter file"));
    QCOMPARE(builder->rootItem()->childCount(), 2);

    // The saved file restores the filter on a fresh view as the windows load it.
    FilteredTowns fresh;
    QFile again(saved);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY2(Oxal_LoadGridFilter(fresh.view, again, &error), qPrintable(error));
    QCOMPARE(fresh.ids(), (QStringList{"3", "5"}));
    QVERIFY(fresh.view.filterPanel()->isVisible());
}

QTEST_MAIN(TestGridFilter)
#include "tst_GridFilter.moc"
