/*
 * Feeds encoded table images to TOxalImagesFeed in pieces and compares the result with
 * Oxal_ImagesFromEncoded, which reads the same bytes whole. The feed asks a callback for a builder
 * for each image index, fills that builder as bytes come in, and passes over the image if it gets
 * a null pointer. The caller adds the pieces in order and then calls finish, which tells whether
 * the bytes ended where they should. The input comes in three shapes: streamed, written from a
 * tree, and with rows ahead of fields.
 */
#include "Oxal_ImagesFeed.h"
#include "Oxal_ReplyForms.h"
#include "Oxal_TableImage.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtTest>

#include <memory>
#include <vector>

// A feed must read, piece by piece, exactly what the whole bytes read.
class TestImagesFeed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWhatTheWholeBytesRead_data();
    void readsWhatTheWholeBytesRead();
    void rowsArriveBeforeTheImageEnds();
    void skippedImageIsPassedOver();
    void badBytesAreRefused_data();
    void badBytesAreRefused();
};

namespace {

QList<TOxalImageField> feedFields()
{
    TOxalImageField id;
    id.name = QStringLiteral("ID");
    id.type = QStringLiteral("integer");
    TOxalImageField name;
    name.name = QStringLiteral("NAME");
    name.type = QStringLiteral("varchar");
    name.size = 40;
    TOxalImageField when;
    when.name = QStringLiteral("WHEN_AT");
    when.type = QStringLiteral("timestamp");
    return {id, name, when};
}

// Row 0 and each third row after it have a null name; the others have Greek text, whose letters
// take two bytes, so small pieces cut inside a character. The remainders keep dates and times
// valid: row 30 is 3 March at 09:30.
QList<QVariant> feedRow(int i)
{
    return {qint64(i), i % 3 ? QVariant(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ %1").arg(i)) : QVariant(),
            QDateTime(QDate(2026, 3, 1 + i % 28), QTime(9, i % 60))};
}

TOxalTableImage feedImage(int rows)
{
    TOxalTableImage image;
    image.fields = feedFields();
    for (int i = 0; i < rows; ++i)
        image.rows.append(feedRow(i));
    return image;
}

// As a server streams it: the rows' array of open length.
QByteArray streamedImages(const QList<int> &rowCounts)
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    // The count of images is fixed up front, so each image must be written as exactly one item;
    // the array is closed after the last.
    writer.startArray(quint64(rowCounts.size()));
    for (int rows : rowCounts) {
        Oxal_StartImage(writer, feedFields());
        for (const QList<QVariant> &row : feedImage(rows).rows) {
            writer.startArray(quint64(row.size()));
            writer.append(row.at(0).toLongLong());
            // A null name goes out as CBOR null, not as an empty text, so that it reads back as
            // null.
            row.at(1).isNull() ? writer.append(nullptr) : writer.append(row.at(1).toString());
            // Written as text with milliseconds, row 0 being 2026-03-01T09:00:00.000. It must read
            // back as the QDateTime that feedRow made.
            writer.append(row.at(2).toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
            writer.endArray();
        }
        Oxal_EndImage(writer);
    }
    writer.endArray();
    return bytes;
}

// As a tree writes it: every length known.
QByteArray treeImages(const QList<int> &rowCounts)
{
    QList<TOxalTableImage> images;
    for (int rows : rowCounts)
        images.append(feedImage(rows));
    return Oxal_ImagesToCbor(images).toCbor();
}

// Rows before fields, as another writer may put them.
QByteArray rowsFirstImage()
{
    const QCborMap tree = Oxal_TableImageToCbor(feedImage(4)).toMap();
    QCborMap reordered;
    // QCborMap keeps the order of insertion, so rows are encoded first and the feed meets values
    // before it knows their fields.
    reordered.insert(QStringLiteral("rows"), tree.value(QStringLiteral("rows")));
    reordered.insert(QStringLiteral("fields"), tree.value(QStringLiteral("fields")));
    return QCborValue(QCborArray{reordered}).toCbor();
}

// What one run of feed leaves behind: the images, the verdict and the first error.
struct TFedImages
{
    // The callback gives the feeder raw pointers. Holding each builder through unique_ptr keeps
    // its address the same when the vector grows for the next image.
    std::vector<std::unique_ptr<TOxalTableImageBuilder>> builders;
    // Starts as true so that the loop in feed is entered; the first refused piece sets it to false
    // and ends the loop.
    bool added = true;
    bool finished = false;
    QString error;
    int images = 0;

    QList<TOxalTableImage> images_() const
    {
        QList<TOxalTableImage> out;
        for (const auto &builder : builders)
            out.append(builder->image);
        return out;
    }
};

// Feeds `bytes` in pieces of `pieceSize`.
TFedImages feed(const QByteArray &bytes, qsizetype pieceSize)
{
    TFedImages fed;
    // The callback holds fed by reference, so the feeder must not be used after this function
    // returns.
    TOxalImagesFeed feeder([&fed](int) {
        fed.builders.push_back(std::make_unique<TOxalTableImageBuilder>());
        return fed.builders.back().get();
    });
    // pieceSize must be above zero or the loop would not advance. The last piece is cut to what is
    // left: 10 bytes in pieces of 7 are added as 7 and 3.
    for (qsizetype at = 0; at < bytes.size() && fed.added; at += pieceSize)
        fed.added = feeder.add(QByteArrayView(bytes).sliced(at, std::min(pieceSize, bytes.size() - at)), &fed.error);
    // finish is skipped after a refused piece, so the error from add is kept.
    fed.finished = fed.added && feeder.finish(&fed.error);
    fed.images = feeder.imageCount();
    return fed;
}

} // namespace

void TestImagesFeed::readsWhatTheWholeBytesRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("streamed, one image") << streamedImages({25});
    // The empty image in the middle must still count as an image, or the third would take its
    // place.
    QTest::newRow("streamed, three images, one empty") << streamedImages({7, 0, 12});
    // No builder is ever asked for here, yet finish must accept the empty array.
    QTest::newRow("streamed, no image") << streamedImages({});
    QTest::newRow("tree form") << treeImages({9, 3});
    QTest::newRow("rows before fields") << rowsFirstImage();
}

// At every piece size from one byte up: the same images as the whole bytes.
void TestImagesFeed::readsWhatTheWholeBytesRead()
{
    QFETCH(QByteArray, bytes);
    QList<TOxalTableImage> whole;
    QString error;
    // The whole read has to succeed first, as its result is what each piece size is measured
    // against.
    QVERIFY2(Oxal_ImagesFromEncoded(bytes, whole, &error), qPrintable(error));
    for (const qsizetype pieceSize : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(64), bytes.size()}) {
        const TFedImages fed = feed(bytes, pieceSize);
        QVERIFY2(fed.finished, qPrintable(QStringLiteral("pieces of %1: %2").arg(pieceSize).arg(fed.error)));
        QCOMPARE(fed.images_(), whole);
        QCOMPARE(fed.images, whole.size());
    }
}

void TestImagesFeed::rowsArriveBeforeTheImageEnds()
{
    const QByteArray bytes = streamedImages({100});
    TOxalTableImageBuilder builder;
    TOxalImagesFeed feeder([&builder](int) { return &builder; });
    QString error;
    QVERIFY2(feeder.add(QByteArrayView(bytes).first(bytes.size() / 2), &error), qPrintable(error));
    QCOMPARE(builder.image.fields, feedFields());
    // Half the bytes must already give a good share of the rows, but not all: the feed hands rows
    // over as they complete instead of holding them until the image ends.
    QVERIFY(builder.image.rows.size() > 30);
    QVERIFY(builder.image.rows.size() < 100);
    QCOMPARE(builder.image.rows.constFirst(), feedImage(1).rows.constFirst());
    // Asking too early gives false but must not spoil the feed: the second half is added
    // afterwards and the image comes out whole.
    QVERIFY(!feeder.finish());
    QVERIFY2(feeder.add(QByteArrayView(bytes).sliced(bytes.size() / 2), &error), qPrintable(error));
    QVERIFY2(feeder.finish(&error), qPrintable(error));
    QCOMPARE(builder.image, feedImage(100));
}

void TestImagesFeed::skippedImageIsPassedOver()
{
    TOxalTableImageBuilder second;
    // The first image gets no builder. Its bytes must still be read through to find where the
    // second begins.
    TOxalImagesFeed feeder([&second](int index) { return index == 1 ? &second : nullptr; });
    QString error;
    const QByteArray bytes = streamedImages({5, 6});
    for (qsizetype at = 0; at < bytes.size(); at += 3)
        QVERIFY2(feeder.add(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(3, bytes.size() - at)), &error),
                 qPrintable(error));
    QVERIFY2(feeder.finish(&error), qPrintable(error));
    QCOMPARE(second.image, feedImage(6));
}

void TestImagesFeed::badBytesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QByteArray whole = streamedImages({3});
    // The start of a valid reply is accepted by add, so the shortage comes out in finish.
    QTest::newRow("cut short") << whole.first(whole.size() - 2) << QStringLiteral("reply is not well-formed CBOR");
    // The added 0x01 is a valid item by itself, so the message must speak of extra bytes and not
    // of bad CBOR.
    QTest::newRow("bytes after") << whole + QByteArray("\x01", 1) << QStringLiteral("bytes after the table images");
    QTest::newRow("not an array") << QCborValue(7).toCbor() << QStringLiteral("reply is not an array of table images");
    QByteArray shortRow = whole;
    // 0x83 heads an array of three and 0x00 is the ID of row 0. With 0x82 the row claims two
    // values, and its date text is left standing alone among the rows. The sizes are given because
    // the patterns contain a zero byte.
    shortRow.replace(QByteArray("\x83\x00", 2), QByteArray("\x82\x00", 2)); // the first row loses its last value
    QTest::newRow("row without its last value")
        << shortRow << QStringLiteral("table image row does not match its fields");
}

void TestImagesFeed::badBytesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // The message must not depend on where the pieces were cut, so one expected text serves all
    // three sizes.
    for (const qsizetype pieceSize : {qsizetype(1), qsizetype(5), bytes.size()}) {
        const TFedImages fed = feed(bytes, pieceSize);
        QVERIFY(!fed.finished);
        QCOMPARE(fed.error, error);
    }
}

QTEST_GUILESS_MAIN(TestImagesFeed)
#include "tst_ImagesFeed.moc"
