#pragma once

// What the print benchmarks share: the folders of the source tree they read
// the reports and templates from, the office and the logged-in desk they
// run in, the check of what a print wrote, the per-case statement of their
// peer, the time of one run and the lines they report.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Vell_SetupDocuments.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

inline QString PrExBench_SourceFolder(const QString &relative)
{
    return QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR")).filePath(relative) + u'/';
}

// The engine counts an index's selectivity when the index is made and when
// it is asked to; an office's database, restored from its backups, has them
// counted over its rows. So has the bench's, once filled: the window's
// statements and the peer's are planned as in an office.
inline void PrExBench_CountIndexSelectivity(TTestOffice &office)
{
    office.execute(QStringLiteral(
        "execute block as declare name varchar(63); begin for select trim(RDB$INDEX_NAME) from RDB$INDICES "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do execute statement 'set statistics index ' || :name; end"));
}

// True when `file` was written anew by `run`: a print that failed must not be timed.
inline bool PrExBench_Writes(const QString &file, const std::function<void()> &run)
{
    QFile::remove(file);
    run();
    return QFileInfo(file).size() > 0;
}

// A statement of the whole set made a statement of one case, as a port done
// well asks it: `condition` (with one mark, the case) joins the conditions
// after every `marker`, in each arm of a union, instead of a filter over the
// whole set's rows.
class TPrExPerCaseStatement
{
public:
    TPrExPerCaseStatement(const QString &statement, const QVariantList &params, const QString &marker,
                          const QString &condition)
        : m_params(params)
    {
        qsizetype from = 0;
        for (qsizetype at = statement.indexOf(marker); at >= 0; at = statement.indexOf(marker, from)) {
            const qsizetype end = at + marker.size();
            const QString piece = statement.mid(from, end - from);
            m_marks += piece.count(u'?');
            m_caseMarks.push_back(m_marks++);
            m_text += piece + QStringLiteral(" and ") + condition;
            from = end;
        }
        m_text += statement.mid(from);
    }
    const QString &text() const { return m_text; }
    bool filters() const { return !m_caseMarks.empty(); }
    QVariantList params(const QVariant &caseId) const
    {
        QVariantList params = m_params;
        for (const qsizetype mark : m_caseMarks)
            params.insert(mark, caseId);
        return params;
    }

private:
    QString m_text;
    QVariantList m_params;
    qsizetype m_marks = 0;
    std::vector<qsizetype> m_caseMarks;
};

inline double PrExBench_Seconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The test office filled by the benchmark, the demo user logged in with the
// shipped reports and the report functions the program registers.
struct TPrExBenchDesk
{
    bool open(QTextStream &out, const std::function<void(TTestOffice &)> &fill)
    {
        if (!office.start()) {
            out << "server did not start: " << office.errorText() << Qt::endl;
            return false;
        }
        fill(office);
        desk = std::make_unique<TTestWindowDesk>(office);
        if (!desk->open(1366, 768)) {
            out << "the demo user could not log in" << Qt::endl;
            return false;
        }
        Vell_SetupDocuments(*desk->info.Registry);
        Appl_Info->FilesInfo->Report_path = PrExBench_SourceFolder(QStringLiteral("schema/demo/Reports"));
        return true;
    }

    TTestOffice office;
    std::unique_ptr<TTestWindowDesk> desk;
    QTemporaryDir dir;
};

// One round: the print, the window's own fetch of its rows, and the peer's
// fetch of the same rows per case, in seconds.
struct TPrExRound
{
    double print = 0;
    double fetch = 0;
    double naiveFetch = 0;
    // The print with its rows fetched per case, over the print.
    double ratio() const { return (naiveFetch + (print - fetch)) / print; }
};

// The rounds' spread of the print's time and of the per-case print's ratio
// to it. The goal holds when the slowest round's ratio is at least 5.
inline bool PrExBench_Met(const std::vector<TPrExRound> &rounds)
{
    return !rounds.empty() && std::all_of(rounds.begin(), rounds.end(), [](const TPrExRound &round) {
        return round.ratio() >= 5;
    });
}


inline void PrExBench_Report(QTextStream &out, const QString &what, const std::vector<TPrExRound> &rounds)
{
    std::vector<double> prints, fetches, naiveFetches, ratios;
    for (const TPrExRound &round : rounds) {
        prints.push_back(round.print);
        fetches.push_back(round.fetch);
        naiveFetches.push_back(round.naiveFetch);
        ratios.push_back(round.ratio());
    }
    out << "print of " << what << ", min / median / max of " << rounds.size() << " rounds: "
        << Tavrion_BenchSpreadText(Tavrion_BenchSpreadOf(prints)) << " s (fetch "
        << Tavrion_BenchSpreadText(Tavrion_BenchSpreadOf(fetches)) << " s); the peer's fetch per case: "
        << Tavrion_BenchSpreadText(Tavrion_BenchSpreadOf(naiveFetches)) << " s; ratio fetched per case / print "
        << Tavrion_BenchSpreadText(Tavrion_BenchSpreadOf(ratios)) << " (goal >= 5)" << Qt::endl;
}
