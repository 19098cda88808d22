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

// What the benches time with: one run in milliseconds, the fastest of
// several runs, the fastest of each of several ways taking turns, and a query read straight from the engine into a data set,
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

// The fastest timing of each way over `rounds` rounds in which the ways take
// turns. This machine's cores change speed for seconds at a time, each apart
// from the others, so ways timed in blocks of their own meet different
// speeds, and a few long rounds may all fall in one slow spell.
template<std::size_t N>
std::array<double, N> Tavrion_BenchBestInTurns(int rounds, const std::array<std::function<double()>, N> &ways)
{
    std::array<double, N> fastest;
    fastest.fill(std::numeric_limits<double>::infinity());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t way = 0; way < N; ++way)
            fastest[way] = std::min(fastest[way], ways[way]());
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
