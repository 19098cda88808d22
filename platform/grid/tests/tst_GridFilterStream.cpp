/*
 * Saves a view's filter to bytes and loads it into another view, then checks which rows remain
 * shown. savedFilter writes the criteria from a view of its own, load feeds bytes to a second
 * view, and both views stand on the same dataset, so a difference in rows can only come from the
 * load. The refusal cases damage the saved bytes or bind a view without the needed column. The
 * last case builds the older layout by hand instead of saving it.
 */
#include "GridTestSupport.h"

#include "Oxal_GridFilterStream.h"

#include <QBuffer>

namespace {

const QStringList filterTowns = {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Άρτα"),
                           QStringLiteral("Αθήνα"), QStringLiteral("Βόλος")};

// The filter "town like Αθ* or ID between 4 and 5", saved.
QByteArray savedFilter(TOxalDataSet &ds)
{
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    TOxalGridFilter &filter = view.dataController().filter();
    filter.setJoin(TOxalGridFilter::Or);
    filter.addCondition(1, TOxalGridFilterOperator::Like, {QStringLiteral("Αθ*")});
    filter.addCondition(0, TOxalGridFilterOperator::Between, {4, 5});
    view.applyFilter();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!Oxal_SaveGridFilter(view, buffer, &error))
        qWarning() << error;
    return buffer.data();
}

// The bytes come by value because QBuffer works on a non-const array that must outlive the read;
// the caller's copy stays as it was.
bool load(TOxalGridTableView &view, QByteArray bytes, QString *error)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Oxal_LoadGridFilter(view, buffer, error);
}

} // namespace

class TestGridFilterStream : public QObject
{
    Q_OBJECT

private slots:
    void savedCriteriaFilterAFreshViewAlike();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void aFileOfTheFirstVersionStillReads();
};

void TestGridFilterStream::savedCriteriaFilterAFreshViewAlike()
{
    TOxalDataSet ds;
    fillTowns(ds, filterTowns);
    const QByteArray saved = savedFilter(ds);

    // A fresh view whose columns come in another order.
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN"), QStringLiteral("ID")});
    QString error;
    QVERIFY2(load(view, saved, &error), qPrintable(error));
    // IDs run from 1, so row 1 passes by town, row 5 (Βόλος) by ID and row 4 by both; a join read
    // as And would leave row 4 alone.
    QCOMPARE(shownColumn(view, 0), (QStringList{"Αθήνα", "Αθήνα", "Βόλος"}));
    QCOMPARE(view.dataController().filter().join(), TOxalGridFilter::Or);
    // TOWN was column 1 when saved and is column 0 here, so the condition has to find its column
    // by name, not by index.
    QCOMPARE(view.dataController().filter().conditions().first().column, 0);
}

void TestGridFilterStream::damagedFileIsRefused_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("truncated") << 0;
    QTest::newRow("a byte changed in the criteria") << 1;
    QTest::newRow("not a filter file") << 2;
    QTest::newRow("a later version") << 3;
    QTest::newRow("empty") << 4;
    QTest::newRow("a column the view lacks") << 5;
}

void TestGridFilterStream::damagedFileIsRefused()
{
    QFETCH(int, damage);
    TOxalDataSet ds;
    fillTowns(ds, filterTowns);
    QByteArray bytes = savedFilter(ds);
    // Keeps the indexes below in range: the cases chop 7 bytes, write bytes 0 and 5, and reach 12
    // back from the end.
    QVERIFY(bytes.size() > 20);
    switch (damage) {
    case 0: bytes.chop(7); break;
    case 1: bytes[bytes.size() - 12] = char(bytes[bytes.size() - 12] ^ 0x5A); break;
    case 2: bytes[0] = 'X'; break;
    case 3: bytes[5] = char(3); break; // the version follows the four-byte mark
    case 4: bytes.clear(); break;
    default: break;
    }
    TOxalGridDBTableView view;
    // Case 5 leaves the bytes whole and takes TOWN away from the view instead.
    bindView(view, ds, {damage == 5 ? QStringLiteral("FLAG") : QStringLiteral("TOWN"), QStringLiteral("ID")});
    // A filter in place before the load goes too.
    view.dataController().filter().addCondition(1, TOxalGridFilterOperator::Equal, {2});
    view.applyFilter();
    QCOMPARE(view.rowCount(), 1);

    QString error;
    QVERIFY(!load(view, bytes, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(view.dataController().filter().isEmpty());
    // A refused load leaves no filter at all, neither the old nor a partial one, so all five rows
    // show again.
    QCOMPARE(view.rowCount(), filterTowns.size());
}

// Written as the first version wrote it: "town like Αθ*", no groups.
void TestGridFilterStream::aFileOfTheFirstVersionStillReads()
{
    // The criteria are written apart first, since their size goes before them and their checksum
    // after them. writeRawData adds no length of its own; streaming the array with << would put a
    // second one in.
    QByteArray criteria;
    QDataStream out(&criteria, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint8(TOxalGridFilter::And) << false << true << QChar(u'*') << QChar(u'?') << quint32(1)
        << QStringLiteral("TOWN") << qint32(TOxalGridFilterOperator::Like) << QVariantList{QStringLiteral("Αθ*")};
    QByteArray bytes;
    QDataStream file(&bytes, QIODevice::WriteOnly);
    file.setVersion(QDataStream::Qt_6_0);
    file << quint32(0x4F58464C) << quint16(1) << quint32(criteria.size());
    file.writeRawData(criteria.constData(), int(criteria.size()));
    file << quint16(qChecksum(criteria));

    TOxalDataSet ds;
    fillTowns(ds, filterTowns);
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    QString error;
    QVERIFY2(load(view, bytes, &error), qPrintable(error));
    QCOMPARE(shownColumn(view, 1), (QStringList{"Αθήνα", "Αθήνα"}));
}

QTEST_MAIN(TestGridFilterStream)
#include "tst_GridFilterStream.moc"
