#pragma once

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_TableImage.h>

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

// What the benches time with: one run in milliseconds, the fastest of
// several runs, the spread (fastest, median, slowest) of each of several ways
// taking turns, and a query read straight from the engine into a data set,
// the peer that a window's reading is measured against.

inline double Tavrion_BenchMs(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double Tavrion_BenchBest(int runs, const std::function<double()> &run)
{
    double fastest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i)
        fastest = std::min(fastest, run());
    return fastest;
}

// The fastest, the median and the slowest of one way's timings.
struct TTavrionBenchSpread
{
    double min = 0;
    double median = 0;
    double max = 0;
};

inline TTavrionBenchSpread Tavrion_BenchSpreadOf(std::vector<double> times)
{
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

// "min / median / max" of a spread, each with `decimals` decimals.
inline QString Tavrion_BenchSpreadText(const TTavrionBenchSpread &spread, int decimals = 2)
{
    return QStringLiteral("%1 / %2 / %3")
        .arg(QString::number(spread.min, 'f', decimals), QString::number(spread.median, 'f', decimals),
             QString::number(spread.max, 'f', decimals));
}

// Ours against a peer: both spreads and the ratios of their fastest and
// their medians.
inline QString Tavrion_BenchVersusText(const TTavrionBenchSpread &ours, const TTavrionBenchSpread &peer,
                                       int decimals = 1)
{
    return QStringLiteral("%1 against %2 (min / median / max), ratio of the fastest %3, of the medians %4")
        .arg(Tavrion_BenchSpreadText(ours, decimals), Tavrion_BenchSpreadText(peer, decimals),
             QString::number(ours.min / peer.min, 'f', 2), QString::number(ours.median / peer.median, 'f', 2));
}

// Each way's spread over `rounds` rounds in which the ways take turns. This
// machine's cores change speed for seconds at a time, each apart from the
// others, so ways timed in blocks of their own meet different speeds, and a
// few long rounds may all fall in one slow spell.
template<std::size_t N>
std::array<TTavrionBenchSpread, N> Tavrion_BenchSpreadInTurns(int rounds,
                                                              const std::array<std::function<double()>, N> &ways)
{
    std::array<std::vector<double>, N> times;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t way = 0; way < N; ++way)
            times[way].push_back(ways[way]());
    std::array<TTavrionBenchSpread, N> spreads;
    for (std::size_t way = 0; way < N; ++way)
        spreads[way] = Tavrion_BenchSpreadOf(std::move(times[way]));
    return spreads;
}

// The fastest timing of each way over `rounds` rounds in which the ways take turns.
template<std::size_t N>
std::array<double, N> Tavrion_BenchBestInTurns(int rounds, const std::array<std::function<double()>, N> &ways)
{
    const std::array<TTavrionBenchSpread, N> spreads = Tavrion_BenchSpreadInTurns<N>(rounds, ways);
    std::array<double, N> fastest;
    for (std::size_t way = 0; way < N; ++way)
        fastest[way] = spreads[way].min;
    return fastest;
}

inline double Tavrion_BenchReadDirectly(const TOxalFbAttachment &attachment, const QString &sql, int *rows = nullptr)
{
    return Tavrion_BenchMs([&] {
        TOxalFbTransaction transaction(attachment);
        TOxalDataSet data;
        Oxal_LoadDataSetFromImage(data, Oxal_FbQueryImage(transaction, sql));
        if (rows)
            *rows = data.recordCount();
        transaction.commit();
    });
}
