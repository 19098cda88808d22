#pragma once

// What the print benchmarks share: the time of one run.

#include <QElapsedTimer>

#include <functional>

inline double PrExBench_Seconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}
