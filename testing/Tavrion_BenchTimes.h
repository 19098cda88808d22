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
#include <functional>
#include <limits>

// What the benches time with: one run in milliseconds, the fastest of
// several runs, and a query read straight from the engine into a data set,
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
