// Measures the dataset against the practical limit (a std::vector of structs
// doing the same work) and against the peer a Qt programmer would reach for
// (QStandardItemModel), in one run, and prints the ratios and the heap bytes
// per row of each. The peer is slow and heavy, so it runs on a tenth of the
// rows (or of the keys) and its time is scaled up to the full count.

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

namespace {

// Row and key counts of the three blocks in main. The rates that report prints for each row use
// them as divisors, and the printed titles repeat them as text, so a changed count needs its title
// changed too.
constexpr int AppendRows = 1000000;
constexpr int LocateRows = 100000;
constexpr int LocateKeys = 100000;
constexpr int IniRows = 5000;
constexpr int IniLookups = 10000;
constexpr int PeerShare = 10; // the peer does 1/PeerShare of the work

// Callers take the difference of two readings, so memory held before a step cancels out. Large
// blocks that malloc maps directly are missing from uordblks, and a vector of a million rows is
// such a block, hence the second term.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks and mapped large ones
}

// The members stand in the same order as the columns of defineWide and appendPeer. That order is
// why the peer code can address amount as column 2, city as 5 and quantity as 8.
struct Row
{
    int id;
    qint64 code;
    double amount;
    qint64 price; // cents
    QString name;
    QString city;
    QDate date;
    bool flag;
    qint16 quantity;
    QString note;
};

// The inputs, made once; every contender copies the same values.
struct Inputs
{
    std::vector<int> ids;
    std::vector<double> amounts;
    QStringList names;
    QStringList cities;
    QStringList notes;

    // The fixed seed repeats the same draws on each start of the program, so timings of two builds
    // compare like with like.
    explicit Inputs(int rows)
    {
        std::mt19937 random(42);
        ids.resize(std::size_t(rows));
        for (int i = 0; i < rows; ++i)
            ids[std::size_t(i)] = i;
        // After the shuffle the ids are still a permutation of 0 to rows - 1, so a key below rows
        // matches exactly one row. Insertion order no longer follows the id, which leaves real
        // ordering work for an index.
        std::shuffle(ids.begin(), ids.end(), random);
        const QStringList towns = {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Βόλος"),
                                   QStringLiteral("Λάρισα"), QStringLiteral("Χανιά"), QStringLiteral("Καβάλα")};
        for (int i = 0; i < rows; ++i) {
            // Gives amounts from 0.00 to 999.99 in steps of a hundredth.
            amounts.push_back(double(random() % 100000) / 100.0);
            names.append(QStringLiteral("Παπαδόπουλος %1").arg(random() % 1000000));
            cities.append(towns[int(random() % towns.size())]);
            notes.append(QStringLiteral("σημείωση %1").arg(i));
        }
    }
};

struct Result
{
    double seconds = 0;
    std::size_t bytes = 0;
};

constexpr int Runs = 3;

// Keeps the whole Result of the quicker run, so the bytes come from the same run as the seconds.
// Run 0 is taken unconditionally because a default Result has 0 seconds, which no real run could
// beat.
Result fastest(const Result &best, const Result &now, int run)
{
    return run == 0 || now.seconds < best.seconds ? now : best;
}

// Runs the callable once on the wall clock and returns seconds. Anything a contender prepares
// outside the lambda stays out of its figure.
template <typename Work>
double timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The peer's figures must arrive already scaled to the full count, since all three are divided by
// the same rows. A ratio above 1 in dataset/vector means the dataset is slower; above 1 in
// peer/dataset, that the peer is.
void report(const char *what, const Result &vector, const Result &dataSet, const Result &peer, int rows)
{
    std::printf("%-34s vector %8.3f s   dataset %8.3f s   peer %8.3f s   dataset/vector %5.2f   peer/dataset %6.1f\n",
                what, vector.seconds, dataSet.seconds, peer.seconds, dataSet.seconds / vector.seconds,
                peer.seconds / dataSet.seconds);
    // Only the append functions fill in bytes. For sorts and look-ups the field stays 0 and the
    // memory line is left out.
    if (vector.bytes)
        std::printf("%-34s bytes per row: vector %.0f   dataset %.0f   peer %.0f\n", "", double(vector.bytes) / rows,
                    double(dataSet.bytes) / rows, double(peer.bytes) / rows);
}

// ---- append ----

void defineWide(TOxalDataSet &ds)
{
    ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("CODE"), TOxalFieldType::LargeInt);
    ds.addField(QStringLiteral("AMOUNT"), TOxalFieldType::Float);
    ds.addField(TOxalFieldDef{QStringLiteral("PRICE"), TOxalFieldType::Decimal, 18, 2});
    ds.addField(QStringLiteral("NAME"), TOxalFieldType::WideString, 60);
    ds.addField(QStringLiteral("CITY"), TOxalFieldType::WideString, 30);
    ds.addField(QStringLiteral("WHEN_INS"), TOxalFieldType::Date);
    ds.addField(QStringLiteral("FLAG"), TOxalFieldType::Boolean);
    ds.addField(QStringLiteral("QTY"), TOxalFieldType::SmallInt);
    ds.addField(QStringLiteral("NOTE"), TOxalFieldType::WideString, 100);
    ds.open();
}

// Dates are this day plus i % 1000, so they run from 2020-01-01 to 2022-09-26 and then repeat.
const QDate BaseDate(2020, 1, 1);

// The vector grows without a reserve, so its time includes the reallocations and its bytes include
// spare capacity. QString shares its data on copy: the text itself belongs to Inputs and is not
// counted here.
Result appendVector(const Inputs &in, int rows, std::vector<Row> &out)
{
    const std::size_t before = heapInUse();
    Result r;
    r.seconds = timed([&] {
        for (int i = 0; i < rows; ++i) {
            const auto s = std::size_t(i);
            out.push_back(Row{in.ids[s], qint64(in.ids[s]) * 7, in.amounts[s], qint64(in.amounts[s] * 100),
                              in.names[i], in.cities[i], BaseDate.addDays(i % 1000), (i & 1) != 0,
                              qint16(i % 100), in.notes[i]});
        }
    });
    r.bytes = heapInUse() - before;
    return r;
}

// The field definitions and open() fall inside the heap measurement but outside the timing.
Result appendDataSet(const Inputs &in, int rows, TOxalDataSet &ds)
{
    const std::size_t before = heapInUse();
    defineWide(ds);
    // Field pointers are fetched once after open() and reused for every row, which keeps look-ups
    // by position or name out of the timed loop.
    TOxalField *f[10];
    for (int i = 0; i < 10; ++i)
        f[i] = ds.field(i);
    Result r;
    r.seconds = timed([&] {
        for (int i = 0; i < rows; ++i) {
            const auto s = std::size_t(i);
            ds.append();
            f[0]->setInteger(in.ids[s]);
            f[1]->setLargeInt(qint64(in.ids[s]) * 7);
            f[2]->setFloat(in.amounts[s]);
            f[3]->setFloat(in.amounts[s]);
            f[4]->setString(in.names[i]);
            f[5]->setString(in.cities[i]);
            f[6]->setDate(BaseDate.addDays(i % 1000));
            f[7]->setBoolean((i & 1) != 0);
            f[8]->setInteger(i % 100);
            f[9]->setString(in.notes[i]);
            ds.post();
        }
    });
    r.bytes = heapInUse() - before;
    return r;
}

// Each cell becomes a heap-allocated item, which the model owns after appendRow. The values go in
// as typed QVariants rather than text, so a later sort on amount compares numbers and match()
// compares integers.
Result appendPeer(const Inputs &in, int rows, QStandardItemModel &model)
{
    const std::size_t before = heapInUse();
    Result r;
    r.seconds = timed([&] {
        model.setColumnCount(10);
        for (int i = 0; i < rows; ++i) {
            const auto s = std::size_t(i);
            const QVariant values[10] = {in.ids[s], qint64(in.ids[s]) * 7, in.amounts[s], in.amounts[s],
                                         in.names[i], in.cities[i], BaseDate.addDays(i % 1000), (i & 1) != 0,
                                         i % 100, in.notes[i]};
            QList<QStandardItem *> items;
            items.reserve(10);
            for (const QVariant &v : values) {
                auto *item = new QStandardItem;
                item->setData(v, Qt::DisplayRole);
                items.append(item);
            }
            model.appendRow(items);
        }
    });
    r.bytes = heapInUse() - before;
    return r;
}

// ---- locate on an index ----

Result locateVector(const std::vector<Row> &rows, const std::vector<int> &keys, long &checksum)
{
    Result r;
    std::vector<int> order(rows.size());
    r.seconds = timed([&] {
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return rows[std::size_t(a)].id < rows[std::size_t(b)].id; });
        for (int key : keys) {
            const auto it = std::lower_bound(order.begin(), order.end(), key,
                                             [&](int row, int k) { return rows[std::size_t(row)].id < k; });
            // lower_bound returns the first id not less than the key, so a missing key lands on a
            // larger id or at the end. Both cases must be ruled out before the row is read.
            if (it != order.end() && rows[std::size_t(*it)].id == key)
                checksum += rows[std::size_t(*it)].quantity;
        }
    });
    return r;
}

// The index is built inside the timing, so BY_ID must not exist on entry; main removes it before
// each run. The quantity field is fetched once and read after each successful locate, when it
// gives the value of the row found.
Result locateDataSet(TOxalDataSet &ds, const std::vector<int> &keys, long &checksum)
{
    Result r;
    const TOxalField &quantity = ds.fieldByName(QStringLiteral("QTY"));
    r.seconds = timed([&] {
        ds.addIndex(QStringLiteral("BY_ID"), QStringLiteral("ID"));
        for (int key : keys)
            if (ds.locate(QStringLiteral("ID"), key))
                checksum += quantity.asInteger();
    });
    return r;
}

Result locatePeer(QStandardItemModel &model, const std::vector<int> &keys, long &checksum)
{
    Result r;
    r.seconds = timed([&] {
        for (int key : keys) {
            // Starts at row 0 of the id column and stops at the first hit. This is a linear scan,
            // which is why the peer gets so few keys.
            const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, key, 1, Qt::MatchExactly);
            if (!found.isEmpty())
                checksum += model.index(found.first().row(), 8).data().toInt();
        }
    });
    return r;
}

// ---- sort on two fields (city, then amount) ----

Result sortVector(std::vector<Row> &rows)
{
    Result r;
    r.seconds = timed([&] {
        std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
            const int c = QString::compare(a.city, b.city);
            return c != 0 ? c < 0 : a.amount < b.amount;
        });
    });
    return r;
}

Result sortDataSet(TOxalDataSet &ds)
{
    Result r;
    r.seconds = timed([&] {
        ds.sortOn(QStringLiteral("CITY;AMOUNT"));
        // Puts the cursor on the first row of the new order; main then prints that row's city and
        // amount next to the vector's.
        ds.first();
    });
    return r;
}

// With rows (Βόλος, 5), (Αθήνα, 9), (Αθήνα, 2), the sort on amount gives 2, 5, 9, and the stable
// sort on city then gives Αθήνα 2, Αθήνα 9, Βόλος 5. Swapping the two calls would order by amount
// first.
Result sortPeer(QStandardItemModel &model)
{
    Result r;
    r.seconds = timed([&] {
        // Its sort is stable and takes one column: the second key first.
        model.sort(2);
        model.sort(5);
    });
    return r;
}

// ---- settings-row look-ups: section and key, then the value ----

struct IniRow
{
    int id;
    QString section;
    QString key;
    QString value;
    QString type;
};

// Builds 100 sections of 50 keys each: i = 123 becomes SECTION_2, KEY_23. A key name recurs in
// every section, so only the pair identifies a row.
std::vector<IniRow> iniRows()
{
    std::vector<IniRow> rows;
    for (int i = 0; i < IniRows; ++i)
        rows.push_back({i + 1, QStringLiteral("SECTION_%1").arg(i / 50), QStringLiteral("KEY_%1").arg(i % 50),
                        QStringLiteral("τιμή %1").arg(i), QStringLiteral("STR")});
    return rows;
}

std::vector<std::pair<QString, QString>> iniKeys()
{
    std::mt19937 random(7);
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 0; i < IniLookups; ++i) {
        // Draws from 0 to 5499, so about one in eleven misses: 5200 gives SECTION_104, while the
        // sections end at 99.
        const int row = int(random() % (IniRows + IniRows / 10)); // some are missing
        keys.emplace_back(QStringLiteral("SECTION_%1").arg(row / 50), QStringLiteral("KEY_%1").arg(row % 50));
    }
    return keys;
}

Result iniVector(const std::vector<IniRow> &source, const std::vector<std::pair<QString, QString>> &keys, long &checksum)
{
    // A fresh, unsorted copy for each run, made before the clock starts, so that every run pays
    // for the sort.
    std::vector<IniRow> rows = source;
    Result r;
    // Used for both the sort and the search. They must agree on the order, or lower_bound would
    // miss rows that are present.
    const auto less = [](const IniRow &a, const IniRow &b) {
        const int c = QString::compare(a.section, b.section);
        return c != 0 ? c < 0 : QString::compare(a.key, b.key) < 0;
    };
    r.seconds = timed([&] {
        std::sort(rows.begin(), rows.end(), less);
        for (const auto &[section, key] : keys) {
            const IniRow probe{0, section, key, QString(), QString()};
            const auto it = std::lower_bound(rows.begin(), rows.end(), probe, less);
            if (it != rows.end() && it->section == section && it->key == key)
                checksum += it->value.size();
        }
    });
    return r;
}

// Builds and fills a new dataset on every call, outside the timing. What is timed is the index,
// its selection and the look-ups, including finding the value field by name on each hit.
Result iniDataSet(const std::vector<IniRow> &source, const std::vector<std::pair<QString, QString>> &keys, long &checksum)
{
    TOxalDataSet ds;
    ds.addField(QStringLiteral("INI_ID"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("INI_SECTION"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_VAR"), TOxalFieldType::String, 60);
    ds.addField(QStringLiteral("INI_VALUE"), TOxalFieldType::WideString, 300);
    ds.addField(QStringLiteral("INI_TYPE"), TOxalFieldType::String, 10);
    ds.open();
    for (const IniRow &row : source) {
        ds.append();
        ds.field(0)->setInteger(row.id);
        ds.field(1)->setString(row.section);
        ds.field(2)->setString(row.key);
        ds.field(3)->setString(row.value);
        ds.field(4)->setString(row.type);
        ds.post();
    }
    Result r;
    r.seconds = timed([&] {
        ds.addIndex(QStringLiteral("LOGIC_IDX"), QStringLiteral("INI_SECTION;INI_VAR"));
        ds.setIndexName(QStringLiteral("LOGIC_IDX"));
        for (const auto &[section, key] : keys)
            if (ds.locate(QStringLiteral("INI_SECTION;INI_VAR"), {section, key}))
                checksum += ds.fieldByName(QStringLiteral("INI_VALUE")).asString().size();
    });
    return r;
}

// Compares section and key row by row and stops at the first match, so a missing pair costs a pass
// over all 5000 rows. Its checksum covers fewer keys than the others', so main does not compare
// it.
Result iniPeer(const std::vector<IniRow> &source, const std::vector<std::pair<QString, QString>> &keys, long &checksum)
{
    QStandardItemModel &model = *new QStandardItemModel(0, 5); // never freed, as above
    for (const IniRow &row : source) {
        QList<QStandardItem *> items;
        for (const QVariant &v : {QVariant(row.id), QVariant(row.section), QVariant(row.key), QVariant(row.value),
                                  QVariant(row.type)})
            items.append(new QStandardItem(v.toString()));
        model.appendRow(items);
    }
    Result r;
    r.seconds = timed([&] {
        for (const auto &[section, key] : keys) {
            for (int row = 0; row < model.rowCount(); ++row) {
                if (model.item(row, 1)->text() == section && model.item(row, 2)->text() == key) {
                    checksum += model.item(row, 3)->text().size();
                    break;
                }
            }
        }
    });
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    long checks[3] = {0, 0, 0};

    {
        const Inputs in(AppendRows);
        std::vector<Row> rows;
        rows.reserve(0);
        TOxalDataSet ds;
        // Never freed: its tear-down is quadratic in the row count, and the
        // process exit reclaims it.
        QStandardItemModel &model = *new QStandardItemModel;
        Result v, d;
        for (int run = 0; run < Runs; ++run) { // the best of a few runs: the machine is shared
            // Swapping with an empty vector releases the storage. clear() would keep the capacity,
            // and the next run would then show neither the reallocations nor the heap growth.
            std::vector<Row>().swap(rows);
            v = fastest(v, appendVector(in, AppendRows, rows), run);
            ds.clearFields();
            d = fastest(d, appendDataSet(in, AppendRows, ds), run);
        }
        // The peer runs once on 100,000 rows. Both time and bytes are multiplied by ten
        // afterwards, because report divides by the full row count.
        Result p = appendPeer(in, AppendRows / PeerShare, model);
        p.seconds *= PeerShare;
        p.bytes *= PeerShare;
        report("append 10^6 rows x 10 columns", v, d, p, AppendRows);

        const Result vs = sortVector(rows);
        const Result ds2 = sortDataSet(ds);
        // The model still holds only a tenth of the rows. By n log n, going from 10^5 to 10^6 rows
        // would cost about 12 times as much, against the factor of 10 applied.
        Result ps = sortPeer(model);
        ps.seconds *= PeerShare; // below n log n: flatters the peer a little
        report("sort 10^6 rows on two fields", vs, ds2, ps, AppendRows);
        std::printf("%-34s first row: vector %s %.2f   dataset %s %.2f\n", "", qPrintable(rows.front().city),
                    rows.front().amount, qPrintable(ds.fieldByName(QStringLiteral("CITY")).asString()),
                    ds.fieldByName(QStringLiteral("AMOUNT")).asFloat());
    }
    {
        const Inputs in(LocateRows);
        std::vector<Row> rows;
        TOxalDataSet ds;
        QStandardItemModel &model = *new QStandardItemModel; // never freed, as above
        appendVector(in, LocateRows, rows);
        appendDataSet(in, LocateRows, ds);
        appendPeer(in, LocateRows, model);
        std::mt19937 random(3);
        std::vector<int> keys;
        for (int i = 0; i < LocateKeys; ++i)
            keys.push_back(int(random() % (LocateRows + LocateRows / 10)));
        // 100000 / 10 / 10 leaves 1,000 keys, searched in a model with all 100,000 rows. The time
        // is therefore multiplied by 100 below.
        const std::vector<int> peerKeys(keys.begin(), keys.begin() + LocateKeys / PeerShare / 10);
        Result v, d;
        for (int run = 0; run < Runs; ++run) {
            // The look-ups add to these sums, so they restart with each run and the comparison
            // after the loop covers the last run alone. Equal sums show that vector and dataset
            // found rows with the same total quantity.
            checks[0] = checks[1] = 0;
            v = fastest(v, locateVector(rows, keys, checks[0]), run);
            ds.removeIndex(QStringLiteral("BY_ID"));
            d = fastest(d, locateDataSet(ds, keys, checks[1]), run);
        }
        Result p = locatePeer(model, peerKeys, checks[2]);
        p.seconds *= PeerShare * 10;
        report("locate 10^5 keys in 10^5 rows", v, d, p, LocateRows);
        if (checks[0] != checks[1])
            std::printf("CHECKSUM MISMATCH %ld %ld\n", checks[0], checks[1]);
    }
    {
        const std::vector<IniRow> source = iniRows();
        const auto keys = iniKeys();
        // The first 1,000 of the 10,000 look-ups, against all 5000 rows, hence the factor of ten
        // on the time.
        const std::vector<std::pair<QString, QString>> peerKeys(keys.begin(), keys.begin() + IniLookups / PeerShare);
        long c[3] = {0, 0, 0};
        Result v, d;
        for (int run = 0; run < Runs; ++run) {
            c[0] = c[1] = 0;
            v = fastest(v, iniVector(source, keys, c[0]), run);
            d = fastest(d, iniDataSet(source, keys, c[1]), run);
        }
        Result p = iniPeer(source, peerKeys, c[2]);
        p.seconds *= PeerShare;
        report("10^4 settings look-ups, 5000 rows", v, d, p, IniRows);
        if (c[0] != c[1])
            std::printf("CHECKSUM MISMATCH %ld %ld\n", c[0], c[1]);
    }
    return 0;
}
