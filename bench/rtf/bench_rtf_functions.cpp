// A template that calls TotalsByCustAnti inside a scan of 1,000 records,
// each call one request to a real server of the test office through a
// recording proxy, against the same scan without the call, in one run.
// Prints the best of three of each, their ratio (min, median and max over
// the rounds) and the requests counted at the proxy.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Ek_DataFile.h>
#include <Ek_RTF.h>
#include <VellGlobals.h>
#include <Vell_RtfLib.h>
#include <Vell_TemplateFunctions.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Records = 1000;
constexpr int Rounds = 3;
constexpr int Customer = 9501;
constexpr int Opponent = 9502;

// Ten cases of the customer against the opponent.
void addCases(TTestOffice &office)
{
    office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME) values (?, 1, 'Τράπεζα')"_s, {Customer});
    office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME) values (?, 2, 'Οφειλέτης')"_s, {Opponent});
    for (int i = 0; i < 10; ++i) {
        // Case 9600 + i belongs to the customer, and row 9700 + i ties it to the opponent: i = 3
        // makes case 9603 with the amount 30 and link 9703. The ten amounts, 0 to 90, add up to
        // 450.
        office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_USRNUM2) values (?, ?, ?, ?)"_s,
                       {9600 + i, Customer, u"Α-%1"_s.arg(i), 10.0 * i});
        office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) values (?, ?, ?, 2)"_s,
                       {9700 + i, 9600 + i, Opponent});
    }
}

// Every record names the same customer and opponent, the pair that addCases stored, so the calls
// made during a scan all carry the same arguments.
QByteArray records()
{
    QJsonArray rows;
    for (int r = 0; r < Records; ++r)
        rows.append(QJsonArray{r + 1, Customer, Opponent});
    const QJsonArray fields{QJsonObject{{"name", "ID"}, {"type", "integer"}},
                            QJsonObject{{"name", "CUST"}, {"type", "integer"}},
                            QJsonObject{{"name", "ANTI"}, {"type", "integer"}}};
    return QJsonDocument(QJsonObject{{"datasets", QJsonArray{QJsonObject{{"name", "R"}, {"fields", fields}, {"rows", rows}}}}})
        .toJson(QJsonDocument::Compact);
}

// Puts perRecord inside the scan, just before the paragraph end. An empty argument gives the
// baseline, so the two templates differ by nothing but the call.
QByteArray scanTemplate(const QByteArray &perRecord)
{
    return "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
           "\\\\SCAN(R)\\\\\\\\R:ID\\\\ \\\\R:CUST\\\\ \\\\R:ANTI\\\\ " + perRecord + "\\par \\\\ENDSCAN\\\\}";
}

// Seconds of one fill into memory; negative when it failed.
double fill(EkDataFile &data, const QByteArray &templ)
{
    // A new engine for each fill, with the template functions attached before it runs, so no
    // engine state passes from one round to the next.
    TEkRTF report;
    Vell_AttachTemplateFunctions(report);
    report.SetTemplateBuffer(templ);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    QElapsedTimer timer;
    timer.start();
    // The data sets are shared by all fills, and the previous scan has moved through them, so each
    // is put back on its first record.
    for (TOxalDataSet *dataSet : data.dataSets())
        dataSet->first();
    report.ExecuteStream(data.dataSets(), &out);
    // Success is asked for first and the clock read after it; the -1 for a failure is caught by
    // the caller's test for values up to zero.
    return report.ExecuteSuccessful() ? timer.nsecsElapsed() / 1e9 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TTestOffice office;
    if (!office.start()) {
        std::fprintf(stderr, "server did not start: %s\n", qPrintable(office.errorText()));
        return 1;
    }
    addCases(office);
    // Requests travel from the desk through the proxy to the office's server, which is why the
    // desk gets the proxy's port. Locals are destroyed in reverse order, so the desk goes before
    // the proxy and the proxy before the office.
    TRecordingProxy proxy(office.port());
    TTestProductDesk desk(proxy.port(), u"PC-BENCH"_s);
    if (desk.logIn() <= 0)
        return 1;
    desk.loadCaches();
    Vell_FillRtfLib(desk.globals->RTF_LIB);
    EkDataFile data;
    QString error;
    if (!data.loadJson(records(), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QByteArray plain = scanTemplate({});
    const QByteArray totals = scanTemplate("\\\\TotalsByCustAnti(R:CUST,R:ANTI,\"YP_USRNUM2\")\\\\");
    QList<double> withCall, without, ratios;
    qsizetype requests = 0;
    for (int round = 0; round < Rounds; ++round) {
        without << fill(data, plain);
        // Drops what the login, the cache loading and the plain fill sent, leaving only the
        // requests of the fill with the call to be counted.
        proxy.clear();
        withCall << fill(data, totals);
        requests = proxy.requests().size();
        // Rejects a failed fill and also a zero time, which would otherwise be a divisor below.
        if (without.last() <= 0 || withCall.last() <= 0) {
            std::fprintf(stderr, "a fill failed\n");
            return 1;
        }
        ratios << withCall.last() / without.last();
    }
    std::sort(ratios.begin(), ratios.end());
    // The two best times may come from different rounds, so their quotient need not equal any
    // ratio printed here. The request count is that of the last round.
    std::printf("scan of %d records: with TotalsByCustAnti %.3f s (%lld requests at the proxy), without %.4f s; "
                "ratio min %.1f median %.1f max %.1f\n",
                Records, *std::min_element(withCall.begin(), withCall.end()), qlonglong(requests),
                *std::min_element(without.begin(), without.end()), ratios.first(), ratios.at(ratios.size() / 2),
                ratios.last());
    return 0;
}
