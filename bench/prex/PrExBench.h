#pragma once

// What the print benchmarks share: the office and the logged-in desk they
// run in, the time of one run and the line they report.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Vell_SetupDocuments.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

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
        Appl_Info->FilesInfo->Report_path =
            qEnvironmentVariable("TAVRION_SOURCE_DIR") + QStringLiteral("/schema/demo/Reports/");
        return true;
    }

    TTestOffice office;
    std::unique_ptr<TTestWindowDesk> desk;
    QTemporaryDir dir;
};

// The print's time against the same print with its rows fetched per case.
inline void PrExBench_Report(QTextStream &out, const QString &what, double print, double fetch, double naiveFetch)
{
    const double naive = naiveFetch + (print - fetch);
    out << "print of " << what << " to PDF: " << QString::number(print, 'f', 2) << " s (fetch "
        << QString::number(fetch, 'f', 2) << " s); fetched per case: " << QString::number(naive, 'f', 2)
        << " s (fetch " << QString::number(naiveFetch, 'f', 2) << " s); ratio " << QString::number(naive / print, 'f', 2)
        << " (goal >= 5)" << Qt::endl;
}
