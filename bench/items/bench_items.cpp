// Speed of the item store over 5,000 appointments saved, found by their
// marker and removed, against a peer of plain files doing the same durable
// work: the same iCalendar bytes written with QFile, each file's marker in an
// index file beside them, every file, the index and the folder synced to the
// disk once at the end; the items found by reading the index, their files
// deleted and the folder synced again. The two take turns, round by round;
// the ratio says what the store adds of its own.

#include "Oxal_CalendarItems.h"
#include "Oxal_ItemRestriction.h"
#include "Oxal_ItemRun.h"
#include "Oxal_ItemStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Items = 5000;
constexpr int Rounds = 5;
const QString Filter = u"[BillingInformation]='BRENVALE_ZEPH_APPL'"_s;

void fill(TOxalAppointment &item, int index)
{
    static const QTimeZone athens("Europe/Athens");
    item.BillingInformation = u"BRENVALE_ZEPH_APPL"_s;
    item.Subject = u"[Συζήτηση][Πελ: Παπαδόπουλος %1]"_s.arg(index);
    item.Body = u"Αίθουσα 5\r\n(Φακ Α: 1234/2024\r\nΘέμα:Αγωγή)"_s;
    item.Categories = u"Συζήτηση"_s;
    item.Location = u"Πρωτοδικείο Αθηνών"_s;
    item.Start = QDateTime(QDate(2024, 3, 5).addDays(index % 300), QTime(9, 0), athens);
    item.Duration = 15;
    item.ReminderSet = true;
    item.ReminderMinutesBeforeStart = 60;
}

qint64 storeRun(const QString &root)
{
    QElapsedTimer timer;
    timer.start();
    TOxalItemStore store(root);
    {
        TOxalItemRun run;
        for (int i = 0; i < Items; ++i) {
            std::unique_ptr<TOxalItem> item = store.Add(TOxalItemKind::Appointment);
            fill(static_cast<TOxalAppointment &>(*item), i);
            item->Save();
        }
        run.Commit();
    }
    const TOxalItemRestriction found(*store.DefaultFolder(9), Filter);
    {
        TOxalItemRun run;
        for (int i = 0; i < found.Count(); ++i)
            found.Delete(i);
        run.Commit();
    }
    const qint64 elapsed = timer.nsecsElapsed();
    if (found.Count() != Items)
        std::fprintf(stderr, "found %d of %d\n", found.Count(), Items);
    return elapsed;
}

// The bytes each appointment's file holds, made before the clock starts.
QList<QByteArray> preparedFiles(const QString &root)
{
    TOxalItemStore store(root);
    QList<QByteArray> files;
    for (int i = 0; i < Items; ++i) {
        std::unique_ptr<TOxalItem> item = store.Add(TOxalItemKind::Appointment);
        fill(static_cast<TOxalAppointment &>(*item), i);
        item->Save();
        QFile file(item->FileName());
        file.open(QIODevice::ReadOnly);
        files << file.readAll();
        item->Delete();
    }
    return files;
}

// Forces a file or folder to the disk.
void syncPath(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

qint64 plainRun(const QString &directory, const QList<QByteArray> &files)
{
    QElapsedTimer timer;
    timer.start();
    QDir().mkpath(directory);
    const QDir dir(directory);
    const QString indexName = dir.filePath(u"index.txt"_s);
    QStringList names;
    {
        QFile index(indexName);
        index.open(QIODevice::WriteOnly);
        for (int i = 0; i < files.size(); ++i) {
            names << dir.filePath(QString::number(i) + u".ics"_s);
            QFile file(names.last());
            file.open(QIODevice::WriteOnly);
            file.write(files.at(i));
            index.write("BRENVALE_ZEPH_APPL\t" + QFile::encodeName(names.last()) + '\n');
        }
    }
    for (const QString &name : names)
        syncPath(name);
    syncPath(indexName);
    syncPath(directory);
    QFile index(indexName);
    index.open(QIODevice::ReadOnly);
    int found = 0;
    while (!index.atEnd()) {
        const QByteArray line = index.readLine().chopped(1);
        if (const qsizetype tab = line.indexOf('\t'); tab > 0 && line.first(tab) == "BRENVALE_ZEPH_APPL") {
            QFile::remove(QFile::decodeName(line.mid(tab + 1)));
            ++found;
        }
    }
    index.close();
    QFile::remove(indexName);
    syncPath(directory);
    const qint64 elapsed = timer.nsecsElapsed();
    if (found != files.size())
        std::fprintf(stderr, "the peer found %d of %lld\n", found, qlonglong(files.size()));
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QList<QByteArray> files = preparedFiles(dir.filePath(u"prepared"_s));
    QList<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        const qint64 store = storeRun(dir.filePath(u"store"_s));
        const qint64 plain = plainRun(dir.filePath(u"plain"_s), files);
        ratios << double(store) / double(plain);
        std::printf("round %d: store %.1f ms, plain files synced at the end %.1f ms, ratio %.2f\n", round + 1, store / 1e6, plain / 1e6,
                    ratios.last());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("ratio min %.2f median %.2f max %.2f (goal <= 2)\n", ratios.first(), ratios.at(Rounds / 2), ratios.last());
    return 0;
}
