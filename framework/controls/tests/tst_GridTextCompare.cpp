/*
 * Checks that accented and plain Greek letters count as equal when a dataset-backed grid sorts its
 * rows and when typed keys look for a row. Both tests fill a dataset with towns, bind a view to
 * it, install the compare hook and read back the row order or the focused row.
 */
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_LangLib.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QtTest>

// The framework's text comparison installed as a grid's compare hook, as the
// grid windows install it: texts compare by Uni_CompareText, anything else
// by the grid's ordinary comparison.

namespace {

int frameworkCompare(const QVariant &first, const QVariant &second)
{
    return Uni_CompareText(first.toString(), second.toString());
}

// AMOUNT records the order of entry, starting at 0, which gives towns that compare as equal a
// second key to be sorted by.
void fillTowns(TOxalDataSet &ds, const QStringList &towns)
{
    ds.addField(QStringLiteral("TOWN"), TOxalFieldType::WideString, 40);
    ds.addField(QStringLiteral("AMOUNT"), TOxalFieldType::Integer);
    ds.open();
    for (int i = 0; i < towns.size(); ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("TOWN")).setString(towns[i]);
        ds.fieldByName(QStringLiteral("AMOUNT")).setInteger(i);
        ds.post();
    }
    // Appending leaves the dataset on its last record, so it is moved back to the start.
    ds.first();
}

void setUpView(TOxalGridDBTableView &view, TOxalDataSet &ds)
{
    view.setDataSet(&ds);
    // The creation order fixes the column indexes: TOWN is 0 and AMOUNT is 1, as the sort keys and
    // shownTowns assume.
    for (const QString &field : {QStringLiteral("TOWN"), QStringLiteral("AMOUNT")})
        view.createColumn(field)->fieldName = field;
    view.columnsChanged();
    view.dataController().setCompare(frameworkCompare);
}

QStringList shownTowns(const TOxalGridTableView &view)
{
    QStringList towns;
    for (int row = 0; row < view.rowCount(); ++row)
        towns << view.displayText(row, 0);
    return towns;
}

} // namespace

class TestGridTextCompare : public QObject
{
    Q_OBJECT

private slots:
    void accentedAndPlainSortTogether_data();
    void accentedAndPlainSortTogether();
    void typingFoldsAccents();
};

void TestGridTextCompare::accentedAndPlainSortTogether_data()
{
    QTest::addColumn<bool>("byAmountToo");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("expected");
    // Άρτα was entered first (amount 0) and Αρτα last (amount 3). As equal texts they keep that
    // order, in the descending row too, where the tie is not reversed. Sorting by amount
    // descending as second key puts 3 before 0 and swaps them.
    QTest::newRow("town") << false << false
                          << QStringList{QStringLiteral("Άρτα"), QStringLiteral("Αρτα"), QStringLiteral("Βόλος"), QStringLiteral("Έδεσσα")};
    QTest::newRow("town descending") << false << true
                                     << QStringList{QStringLiteral("Έδεσσα"), QStringLiteral("Βόλος"), QStringLiteral("Άρτα"), QStringLiteral("Αρτα")};
    QTest::newRow("town, amount descending orders the tie") << true << false
                          << QStringList{QStringLiteral("Αρτα"), QStringLiteral("Άρτα"), QStringLiteral("Βόλος"), QStringLiteral("Έδεσσα")};
}

void TestGridTextCompare::accentedAndPlainSortTogether()
{
    QFETCH(bool, byAmountToo);
    QFETCH(bool, descending);
    QFETCH(QStringList, expected);
    TOxalDataSet ds;
    // Without folding, "Έδεσσα" would come between the two Artas only if
    // accents sorted last; Άρτα (U+0386) and Αρτα (U+0391) sit apart in code points.
    fillTowns(ds, {QStringLiteral("Άρτα"), QStringLiteral("Βόλος"), QStringLiteral("Έδεσσα"), QStringLiteral("Αρτα")});
    TOxalGridDBTableView view;
    setUpView(view, ds);
    QList<TOxalGridDataController::SortKey> keys{{0, descending ? Qt::DescendingOrder : Qt::AscendingOrder}};
    if (byAmountToo)
        keys.append({1, Qt::DescendingOrder});
    view.setSorting(keys);
    QCOMPARE(shownTowns(view), expected);
}

void TestGridTextCompare::typingFoldsAccents()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πειραιάς"), QStringLiteral("Πάτρα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    setUpView(view, ds);
    view.setEditing(false); // a list: in an editable cell the keys start its editor
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, 60000));
    view.table()->setFocus();
    view.setFocusedRow(0);
    for (QChar c : QStringLiteral("Πα")) {
        // The letter travels only in the event's text, with no key code for it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view.table(), &press);
    }
    // "Π" alone fits row 1, Πειραιάς; "Πα" fits Πάτρα once the accent is folded, and the first of
    // the two equal rows, 2, gets the focus. The dataset's position has to follow.
    QCOMPARE(view.focusedRow(), 2);
    QCOMPARE(ds.position(), 2);
}

QTEST_MAIN(TestGridTextCompare)
#include "tst_GridTextCompare.moc"
