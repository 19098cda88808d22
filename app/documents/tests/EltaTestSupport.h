#pragma once

// What the tests of the postal windows share: documents with registered-mail
// codes laid into the test office, and the removal of every row a test
// added after the demo's own.

#include <Tavrion_TestWindows.h>

#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_SetupDocuments.h>

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <memory>

namespace EltaTest {

inline int caseOf(TTestOffice &office, const QString &fileCode)
{
    return office.query(QStringLiteral("select YP_ID from T_YPOTHES where YP_ARC1 = ?"), {fileCode})
        .rows.value(0)
        .value(0)
        .toInt();
}

inline int lastId(TTestOffice &office, const QString &table, const QString &key)
{
    return office.query(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(key, table)).rows.at(0).at(0).toInt();
}

// A composed document of the case holding the code, dispatched on `sent`
// (none when null); its ID.
inline int addDocument(TTestOffice &office, const QString &code, int caseId, const QString &storedValues = {},
                       const QDate &sent = {})
{
    const int id = office.query(QStringLiteral("select gen_id(GEN_ADOC_ID, 1) from rdb$database")).rows.at(0).at(0).toInt();
    office.execute(QStringLiteral("insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_DATA, ADOC_ELTA_CODE, "
                                  "ADOC_ELTA_DATE) values (?, 1, ?, ?, ?, ?)"),
                   {id, caseId, storedValues, code, sent.isValid() ? QVariant(sent.startOfDay()) : QVariant()});
    return id;
}

// Forgets the documents and actions laid after the ones given.
inline void removeAddedRows(TTestOffice &office, int lastDocument, int lastAction)
{
    office.execute(QStringLiteral("delete from T_AUTODOCS where ADOC_ID > ?"), {lastDocument});
    office.execute(QStringLiteral("delete from T_ENERG where EN_ID > ?"), {lastAction});
}

// The test office with the demo user's desk and the documents' routes; each
// test gets a fresh message recorder and leaves no rows of its own behind.
class TDesk
{
public:
    // In initTestCase: false when the office or the desk did not start.
    bool start()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        if (!office.start())
            return false;
        desk = std::make_unique<TTestWindowDesk>(office);
        if (!desk->open(1366, 768))
            return false;
        Vell_SetupDocuments(*desk->info.Registry);
        m_lastDocument = lastId(office, QStringLiteral("T_AUTODOCS"), QStringLiteral("ADOC_ID"));
        m_lastAction = lastId(office, QStringLiteral("T_ENERG"), QStringLiteral("EN_ID"));
        caseId = caseOf(office, QStringLiteral("Α-104/2026"));
        return caseId > 0;
    }
    void stop() { desk.reset(); }
    void begin()
    {
        Init_GlWindArray();
        desk->makeCurrent();
        messages = std::make_unique<TOxalMessageRecorder>();
    }
    void end(int windowKind)
    {
        Test_DiscardWindowOfKind(windowKind);
        messages.reset();
        removeAddedRows(office, m_lastDocument, m_lastAction);
    }
    QString lastMessage() const { return messages && messages->count() ? messages->last().text : QString(); }

    TTestOffice office;
    std::unique_ptr<TTestWindowDesk> desk;
    std::unique_ptr<TOxalMessageRecorder> messages;
    // An active case without pauses of dunning, for the documents a test lays.
    int caseId = 0;

private:
    int m_lastDocument = 0;
    int m_lastAction = 0;
};

} // namespace EltaTest
