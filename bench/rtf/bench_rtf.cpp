// Fills a template with a SCAN over 10,000 rows of five fields and a few
// hundred variables through the command-line filler's code, and prints the
// output throughput against copying the template file byte for byte (the
// limit) in the same run.

#include "RtfFiller.h"

#include "Ek_DataFile.h"
#include "Ek_RTF.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>

namespace {

constexpr int Rows = 10000;
constexpr int Variables = 300;
constexpr int Rounds = 5;

// Builds the template as bytes. Four backslashes in the source are two in the file, the mark that
// opens and closes a field, and a further pair in the source starts an RTF control word such as
// \par. The variable names v0 to v299 and the dataset and field names must match those that
// makeData writes.
QByteArray makeTemplate()
{
    QByteArray t = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}}"
                   "{\\colortbl;\\red0\\green0\\blue0;}\n\\pard\\plain\\f0\\fs20 ";
    for (int i = 0; i < Variables; ++i)
        t += "V" + QByteArray::number(i) + ": \\\\v" + QByteArray::number(i) + "\\\\\\par\n";
    t += "\\\\SCAN(Rows),SUM(A:AMOUNT,total),CTS(A:NAME,names)\\\\\\par\n"
         "\\trowd\\cellx1500\\cellx4500\\cellx6000\\cellx7500\\cellx9000\n"
         "\\intbl \\\\A:ID\\\\\\cell \\\\A:NAME\\\\\\cell \\\\FNUM(A:AMOUNT,2)\\\\\\cell \\\\A:DAY\\\\\\cell "
         "\\\\IIF(A:PAID,\"\xcd\xc1\xc9\",\"\xcf\xd7\xc9\")\\\\\\cell\\row\n"
         "\\\\ENDSCAN\\\\\\pard\\par\nTotal \\\\FNUM(total,2)\\\\ of \\\\names\\\\\\par\n}";
    return t;
}

// Writes the data file as compact JSON. Each row is a plain array, so its values must stay in the
// order of the fields list below.
QByteArray makeData()
{
    QJsonObject variables;
    for (int i = 0; i < Variables; ++i)
        variables.insert(QStringLiteral("v%1").arg(i), QStringLiteral("Τιμή μεταβλητής %1").arg(i));
    QJsonArray rows;
    // Values vary with r but repeat in each run: r = 1000 gives the amount 3 * 12.35 = 37.05, and
    // r = 13 gives the day 2024-02-14. The day part stays within 1 to 28, which makes it a valid
    // date in every month.
    for (int r = 0; r < Rows; ++r)
        rows.append(QJsonArray{r + 1, QStringLiteral("Πελάτης %1 Παπαδόπουλος").arg(r), (r % 997) * 12.35,
                               QStringLiteral("2024-%1-%2").arg(1 + r % 12, 2, 10, QLatin1Char('0')).arg(1 + r % 28, 2, 10, QLatin1Char('0')),
                               r % 3 == 0});
    QJsonArray fields{QJsonObject{{"name", "ID"}, {"type", "integer"}}, QJsonObject{{"name", "NAME"}, {"type", "string"}},
                      QJsonObject{{"name", "AMOUNT"}, {"type", "float"}}, QJsonObject{{"name", "DAY"}, {"type", "date"}},
                      QJsonObject{{"name", "PAID"}, {"type", "boolean"}}};
    QJsonObject data{{"variables", variables},
                     {"datasets", QJsonArray{QJsonObject{{"name", "Rows"}, {"fields", fields}, {"rows", rows}}}}};
    return QJsonDocument(data).toJson(QJsonDocument::Compact);
}

// True only when every byte was accepted. The file closes on return, before another step opens it.
bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns the shortest of the rounds, the one least disturbed by other load. The first failing
// round ends it with -1, which no real time can equal, so callers can test the sign.
double bestSeconds(const std::function<bool()> &work)
{
    double best = 1e9;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString templateFile = dir.filePath(QStringLiteral("template.rtf"));
    const QString dataFile = dir.filePath(QStringLiteral("data.json"));
    const QString outputFile = dir.filePath(QStringLiteral("out.rtf"));
    const QString copyFile = dir.filePath(QStringLiteral("copy.rtf"));
    if (!writeFile(templateFile, makeTemplate()) || !writeFile(dataFile, makeData())) {
        std::fprintf(stderr, "cannot write the benchmark's files\n");
        return 1;
    }

    QString error;
    // Each round goes through the whole path of the command-line tool, so loading and parsing the
    // data file are timed again every time.
    const double fill = bestSeconds([&] { return fillTemplate(templateFile, dataFile, outputFile, error); });
    if (fill < 0) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(error));
        return 1;
    }
    // Loaded once, outside the clock, so that the next measurement holds only the engine's own
    // work and its file access.
    EkDataFile data;
    if (!data.load(dataFile, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double run = bestSeconds([&] {
        TEkRTF report;
        data.applyTo(report);
        report.SetInFile(templateFile);
        report.SetOutFile(outputFile);
        report.Execute(data.dataSets());
        return report.ExecuteSuccessful();
    });
    // Goes through QFile one character at a time instead of copying blocks. Both files close when
    // the lambda returns, so the final flush is still inside the measured time.
    const double copy = bestSeconds([&] {
        QFile::remove(copyFile);
        QFile in(templateFile), out(copyFile);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        char byte;
        while (in.getChar(&byte))
            out.putChar(byte);
        return true;
    });
    // Both the fill and the run write to this same path, so the size is that of the last run's
    // output and serves for both throughputs.
    const double outputMiB = QFile(outputFile).size() / 1048576.0;
    const double templateMiB = QFile(templateFile).size() / 1048576.0;
    std::printf("fill: %d rows x 5 fields, %d variables: %.3f s, %.2f MiB output, %.2f MiB/s (data file load included)\n",
                Rows, Variables, fill, outputMiB, outputMiB / fill);
    std::printf("run:  the engine alone on loaded data: %.3f s, %.2f MiB/s\n", run, outputMiB / run);
    std::printf("copy: template byte for byte: %.4f s, %.3f MiB, %.2f MiB/s\n", copy, templateMiB, templateMiB / copy);
    // The output and the template differ in size, so rates are compared and not times. For
    // instance, 10 MiB/s of output against 40 MiB/s of copying gives 0.250, and a higher figure is
    // better.
    std::printf("ratio: fill / copy throughput = %.3f, run / copy throughput = %.3f\n", (outputMiB / fill) / (templateMiB / copy),
                (outputMiB / run) / (templateMiB / copy));
    return 0;
}
