#pragma once

// What the collection tests share: a desk over the demo office behind a
// recording proxy, with the collection setup, bare cases to work on, and
// whether the server runs a user's statement.

#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Vell_SetupCollection.h>

#include <QString>

#include <memory>

struct TCollectionDesk
{
    // The server started, the demo user logged in through the proxy.
    bool start(const QString &station)
    {
        if (!office.start())
            return false;
        proxy = std::make_unique<TRecordingProxy>(office.port());
        desk = std::make_unique<TTestWindowDesk>(proxy->port(), station);
        if (!desk->open(1366, 768))
            return false;
        // The level of the shipped program: its columns of level 1 shown.
        desk->info.Appl_Level = 600;
        Vell_SetupCollection(*desk->info.Registry);
        return true;
    }

    // Each test from no open window and no handler period of the cases
    // from `firstCase` on, with its own message recorder and request log.
    void beginTest(int firstCase)
    {
        Init_GlWindArray();
        desk->makeCurrent();
        messages = std::make_unique<TOxalMessageRecorder>();
        office.execute(QStringLiteral("delete from T_CROSSCASE_COLL where CCC_CASE >= ?"), {firstCase});
        proxy->clear();
    }

    void endTest(int windowKind)
    {
        Test_DiscardWindowOfKind(windowKind);
        messages.reset();
    }

    TTestOffice office;
    std::unique_ptr<TRecordingProxy> proxy;
    std::unique_ptr<TTestWindowDesk> desk;
    std::unique_ptr<TOxalMessageRecorder> messages;
};

// Cases first, first + 1 ... without customer, filed as prefix + number.
inline void Test_MakeCollectionCases(TTestOffice &office, int first, int count, const QString &prefix)
{
    office.execute(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                  "insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) "
                                  "values (%2 + :i, 0, 'Είσπραξη', '%3' || :i); i = i + 1; end end")
                       .arg(count)
                       .arg(first)
                       .arg(prefix));
}

// Whether the statement runs for the workstation's user.
inline bool Test_CollStatementRuns(TTestWorkstation &station, const QString &sql)
{
    TOxalKbmClientQuery query;
    station.dm.Assign_Queries({&query});
    query.setSQL(sql);
    try {
        if (sql.startsWith(QStringLiteral("select")))
            query.OxalOpen();
        else
            query.ExecSQL();
    } catch (const EOxalServerError &) {
        return false;
    }
    return true;
}
