/*
 * Builds small trees in a real window and checks what the user would see: the pixel colours of
 * rows and the number of indexes a mouse click selects. Each test waits until its window is
 * exposed, because the row rectangles it measures and the clicks it sends depend on a laid-out
 * view.
 */
#include "Oxal_GridStyle.h"
#include "Oxal_GridTreeList.h"

#include <QHeaderView>
#include <QtTest>

class TestGridTreeList : public QObject
{
    Q_OBJECT

private slots:
    void rowsTakeTheStyleSheetsEvenAndOddColours();
    void cellSelectionSwitch();
};

void TestGridTreeList::rowsTakeTheStyleSheetsEvenAndOddColours()
{
    // The sheet stores the addresses of these two styles. They are declared before the tree, so
    // they are destroyed after it.
    const TOxalGridStyle even{QStringLiteral("even"), QColor(255, 255, 200), std::nullopt, std::nullopt};
    const TOxalGridStyle odd{QStringLiteral("odd"), QColor(200, 230, 255), std::nullopt, std::nullopt};
    TOxalGridStyleSheet sheet;
    sheet.contentEven = &even;
    sheet.contentOdd = &odd;

    TOxalGridTreeList tree;
    tree.addColumn(QStringLiteral("Υπόθεση"));
    tree.addColumn(QStringLiteral("Ποσό"));
    const QModelIndex root = tree.addNode({}, {QStringLiteral("Αγωγή"), 1});
    const QModelIndex child = tree.addNode(root, {QStringLiteral("Έφεση"), 2});
    tree.addNode(child, {QStringLiteral("Αναίρεση"), 3});
    tree.addNode({}, {QStringLiteral("Μήνυση"), 4});
    tree.setViewStyleSheet(&sheet);
    tree.setGridLines(false);
    tree.setCellSelection(false);
    tree.expandAll();
    tree.resize(400, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree, 60000));
    // A highlighted or current row could be painted in another colour, so both are cleared before
    // the picture is taken.
    tree.clearSelection();
    tree.setCurrentIndex(QModelIndex());

    const QImage image = tree.viewport()->grab().toImage();
    const int x = tree.header()->sectionViewportPosition(1) + 30;
    const QList<QColor> expected = {even.background.value(), odd.background.value(), even.background.value(),
                                    odd.background.value()};
    // Walks the rows in display order, whatever their depth: nodes 1, 2 and 3 are nested and 4 is
    // top-level again, yet the colours must run even, odd, even, odd.
    QModelIndex index = tree.model()->index(0, 1);
    for (int shown = 0; shown < expected.size(); ++shown) {
        QVERIFY(index.isValid());
        const QRect cell = tree.visualRect(index);
        QCOMPARE(image.pixelColor(x, cell.center().y()), expected[shown]);
        index = tree.indexBelow(index);
    }
    QCOMPARE(tree.indexBelow(tree.model()->index(0, 1)).data().toInt(), 2); // three levels shown
}

void TestGridTreeList::cellSelectionSwitch()
{
    TOxalGridTreeList tree;
    tree.addColumn(QStringLiteral("Α"));
    tree.addColumn(QStringLiteral("Β"));
    tree.addNode({}, {1, 2});
    tree.setCellSelection(false);
    tree.resize(300, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree, 60000));
    // The click lands in the second column both times; only the switch differs, giving two indexes
    // for the two-column row, then one.
    const QRect second = tree.visualRect(tree.model()->index(0, 1));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(tree.selectionModel()->selectedIndexes().size(), 2); // the whole row
    tree.setCellSelection(true);
    tree.clearSelection();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(tree.selectionModel()->selectedIndexes().size(), 1);
}

QTEST_MAIN(TestGridTreeList)
#include "tst_GridTreeList.moc"
