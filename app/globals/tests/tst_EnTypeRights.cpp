// Rights by action type on a cache loaded from a real server: the rows built
// from the role's and the user's restriction lines, and the rule that the
// nearest ancestor's row decides.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QScopeGuard>
#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_TableImage.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <VellGlobals.h>
#include <Vell_EnTypeRights.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

using namespace Qt::StringLiterals;

namespace {

enum class TRightsKind { Insert, Change, Delete };

QVariant rightsCell(TOxalDataSet &table, int typeID, const char *column)
{
    return table.lookup(u"ENTYPE_ID"_s, {typeID}, QString::fromLatin1(column));
}

// The table of a role or user card: the type and its values, nothing of the
// login fold's own.
void defineCardTable(TOxalDataSet &table)
{
    using T = TOxalFieldType;
    table.addFields({{u"ENTYPE_ID"_s, T::Integer},     {u"ENTYPE_TREECODE"_s, T::String, 18},
                     {u"ENTYPE_INS_NUM"_s, T::Float},  {u"ENTYPE_UPD_NUM"_s, T::Float},
                     {u"ENTYPE_UPD_SAME"_s, T::Integer}, {u"ENTYPE_DEL_NUM"_s, T::Float},
                     {u"ENTYPE_DEL_SAME"_s, T::Integer}});
}

const char *const CardValueColumns[] = {"ENTYPE_TREECODE", "ENTYPE_INS_NUM", "ENTYPE_UPD_NUM", "ENTYPE_UPD_SAME",
                                        "ENTYPE_DEL_NUM", "ENTYPE_DEL_SAME"};

QVariantList cardValues(TOxalDataSet &table, int typeID)
{
    QVariantList values;
    for (const char *column : CardValueColumns)
        values.append(rightsCell(table, typeID, column));
    return values;
}

} // namespace

Q_DECLARE_METATYPE(TRightsKind)

class TestEnTypeRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void rowsOfTheRoleAndTheUser_data();
    void rowsOfTheRoleAndTheUser();
    void unreadableLineIsReportedAndSkipped();
    void nearestRowDecides_data();
    void nearestRowDecides();
    void reloadOfTheTypesRebuildsTheRows();
    void anotherUserAfterAReconnectGetsHisRows();
    void cardLines_data();
    void cardLines();
    void unreadableCardLineIsReportedOnce();
    void loginAndCardsReadEveryLineAlike();

private:
    TTestOffice m_server;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
    TOxalMessageRecorder m_messages;
    int m_userId = 0;
};

void TestEnTypeRights::initTestCase()
{
    Oxal_InitFrameworkTexts();
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // The role: fees not inserted (the demo's line), hearings changed at any
    // time but never deleted, case progress changed for half a day and
    // deleted by the creator only. The user: hearings for one day, phone calls
    // never changed, and a line that cannot be read.
    m_server.execute(u"update T_ROLES set ROLE_ENTYPES_RESTRICTED = '42|-1@0|@|@' || ascii_char(10) || "
                     "'1001|@|0@0|-1@0' || ascii_char(13) || ascii_char(10) || '1|@|0_5@0|@1' where ROLE_ID = 12"_s);
    m_userId = m_server.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(u"sofia")})
                   .rows.at(0).at(0).toInt();
    m_server.execute(u"update T_USERS set USR_ENTYPES_RESTRICTED = '1001|@|1@0|1@1' || ascii_char(10) || "
                     "'1007|@|-1@0|@' || ascii_char(10) || 'abc|1|2|3' || ascii_char(10) || '1006|@|0@0|@' "
                     "where USR_ID = ?"_s, {m_userId});
    m_client = std::make_unique<TTestWorkstation>(m_server);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(u"SOFIA"_s, TTestOffice::demoPassword())));
    m_form = std::make_unique<TVellGlobF>();
    Appl_Info = &m_client->info;
    User_Info = &m_client->user;
    Appl_Info->Appl_GlobalsForm = m_form.get();
    Vell_ReLoad_CurrUser(*m_form, m_client->dm, m_client->user, false, false);
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, u"04.107"_s);
}

void TestEnTypeRights::cleanupTestCase()
{
    Appl_Info = nullptr;
    User_Info = nullptr;
    m_form.reset();
    m_client.reset();
}

void TestEnTypeRights::rowsOfTheRoleAndTheUser_data()
{
    QTest::addColumn<int>("typeID");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("role only") << 42 << u"DEFSTATUS"_s << QVariant(1);
    QTest::newRow("its tree code from the cache") << 42 << u"ENTYPE_TREECODE"_s << QVariant(u"040010000000"_s);
    QTest::newRow("no insert") << 42 << u"ENTYPE_INS_NUM"_s << QVariant(-1.0);
    QTest::newRow("empty number is 1") << 42 << u"ENTYPE_UPD_NUM"_s << QVariant(1.0);
    QTest::newRow("empty flag is 0") << 42 << u"ENTYPE_DEL_SAME"_s << QVariant(0);
    QTest::newRow("decimal mark") << 1 << u"ENTYPE_UPD_NUM"_s << QVariant(0.5);
    QTest::newRow("role overridden by the user") << 1001 << u"DEFSTATUS"_s << QVariant(3);
    QTest::newRow("the user's value in force") << 1001 << u"ENTYPE_DEL_NUM"_s << QVariant(1.0);
    QTest::newRow("the role's value kept") << 1001 << u"ROLE_DEL_NUM"_s << QVariant(-1.0);
    QTest::newRow("user only") << 1007 << u"DEFSTATUS"_s << QVariant(2);
    QTest::newRow("user only: no role values") << 1007 << u"ROLE_UPD_NUM"_s << QVariant();
    QTest::newRow("user only: in force") << 1007 << u"ENTYPE_UPD_NUM"_s << QVariant(-1.0);
    QTest::newRow("line after the bad one") << 1006 << u"DEFSTATUS"_s << QVariant(2);
}

void TestEnTypeRights::rowsOfTheRoleAndTheUser()
{
    QFETCH(int, typeID);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    const QVariant cell = rightsCell(*m_form->EnTypesRestrT, typeID, column.toLatin1().constData());
    QCOMPARE(cell.isNull(), value.isNull());
    if (!value.isNull())
        QCOMPARE(cell.toString(), value.toString());
}

void TestEnTypeRights::unreadableLineIsReportedAndSkipped()
{
    m_messages.clear();
    Vell_Apply_EnTypesRestr(*m_form);
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, u"Σφάλμα στην Ανάκτηση των Περιορισμών Χρήσης Ειδών Ενεργειών!"_s);
    QCOMPARE(m_form->EnTypesRestrT->recordCount(), 5);
}

void TestEnTypeRights::nearestRowDecides_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<TRightsKind>("kind");
    QTest::addColumn<bool>("byTheCreator");
    QTest::addColumn<double>("ageHours");
    QTest::addColumn<bool>("allowed");
    const QString fee = u"040010010000"_s, hearing = u"010070010000"_s, filing = u"010040010000"_s;
    const QString phoneCall = u"100010000000"_s, wordDocument = u"080010010000"_s, task = u"900020000000"_s;
    QTest::newRow("a fee under a group without inserts") << fee << TRightsKind::Insert << true << 0.0 << false;
    QTest::newRow("a fee is still changed") << fee << TRightsKind::Change << true << 2.0 << true;
    QTest::newRow("own row over the level-1 one: 13 hours") << hearing << TRightsKind::Change << true << 13.0 << true;
    QTest::newRow("own row: past its day") << hearing << TRightsKind::Change << true << 25.0 << false;
    QTest::newRow("level-1 row only: 11 hours") << filing << TRightsKind::Change << true << 11.0 << true;
    QTest::newRow("level-1 row only: 13 hours") << filing << TRightsKind::Change << true << 13.0 << false;
    QTest::newRow("delete by another user") << filing << TRightsKind::Delete << false << 1.0 << false;
    QTest::newRow("delete by the creator") << filing << TRightsKind::Delete << true << 1.0 << true;
    QTest::newRow("-1 refuses all") << phoneCall << TRightsKind::Change << true << 0.01 << false;
    QTest::newRow("0 days: a year-old action") << wordDocument << TRightsKind::Change << false << 24.0 * 365 << true;
    QTest::newRow("no row: insert") << task << TRightsKind::Insert << true << 0.0 << true;
    QTest::newRow("no row: change") << task << TRightsKind::Change << false << 24.0 * 365 << true;
    QTest::newRow("no row: delete") << task << TRightsKind::Delete << false << 24.0 * 365 << true;
}

void TestEnTypeRights::nearestRowDecides()
{
    QFETCH(QString, code);
    QFETCH(TRightsKind, kind);
    QFETCH(bool, byTheCreator);
    QFETCH(double, ageHours);
    QFETCH(bool, allowed);
    const int creator = byTheCreator ? m_userId : m_userId + 1;
    const QDateTime created = QDateTime::currentDateTime().addSecs(-qint64(ageHours * 3600));
    switch (kind) {
    case TRightsKind::Insert:
        QCOMPARE(Vell_EnType_InsAllowed(code, creator, QDateTime()), allowed);
        break;
    case TRightsKind::Change:
        QCOMPARE(Vell_EnType_UpdAllowed(code, creator, created), allowed);
        break;
    case TRightsKind::Delete:
        QCOMPARE(Vell_EnType_DelAllowed(code, creator, created), allowed);
        break;
    }
}

void TestEnTypeRights::reloadOfTheTypesRebuildsTheRows()
{
    m_client->handNoticesSoon();
    Vell_Install_HelpTableReloads(m_client->dm.NoticeHooks, *m_form, m_client->dm, {}, {});
    TTestWorkstation other(m_server, u"PC-08"_s);
    QVERIFY(other.logInAsAdmin());
    m_server.execute(u"update T_ENTYPES set ET_KODID = '100020000000' where ET_ID = 1007"_s);
    QVERIFY(other.dm.Publish_NeedUpdMsg_ATable(16));
    QTRY_COMPARE_WITH_TIMEOUT(rightsCell(*m_form->EnTypesRestrT, 1007, "ENTYPE_TREECODE").toString(),
                              u"100020000000"_s, 60000);
    QVERIFY(!Vell_EnType_UpdAllowed(u"100020000000"_s, m_userId, QDateTime::currentDateTime()));
    QVERIFY(Vell_EnType_UpdAllowed(u"100010000000"_s, m_userId, QDateTime::currentDateTime()));
    m_server.execute(u"update T_ENTYPES set ET_KODID = '100010000000' where ET_ID = 1007"_s);
}

// A reconnect may log another user in on the same station: the rows are
// rebuilt from his lines, and from the first user's again when he returns.
void TestEnTypeRights::anotherUserAfterAReconnectGetsHisRows()
{
    const QString fee = u"040010010000"_s;
    QVERIFY(!Vell_EnType_InsAllowed(fee, m_userId, QDateTime()));
    TTestWorkstation other(m_server, u"PC-09"_s);
    QVERIFY(other.logInAsAdmin());
    User_Info = &other.user;
    auto back = qScopeGuard([this] {
        User_Info = &m_client->user;
        Vell_ReLoad_CurrUser(*m_form, m_client->dm, m_client->user, false, false);
    });
    Vell_ReLoad_CurrUser(*m_form, other.dm, other.user, false, false);
    QCOMPARE(m_form->EnTypesRestrT->recordCount(), 0);
    QVERIFY(Vell_EnType_InsAllowed(fee, other.user.User_id, QDateTime()));
    back.dismiss();
    User_Info = &m_client->user;
    Vell_ReLoad_CurrUser(*m_form, m_client->dm, m_client->user, false, false);
    QVERIFY(!Vell_EnType_InsAllowed(fee, m_userId, QDateTime()));
    QCOMPARE(rightsCell(*m_form->EnTypesRestrT, 1007, "DEFSTATUS"), QVariant(2));
}

void TestEnTypeRights::cardLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariantList>("values"); // insert, update, its flag, delete, its flag
    QTest::addColumn<QString>("builtBack");
    const QString ownWithinDays = u"12|0@|2_5@1|0@0|"_s;
    QTest::newRow("own actions for two and a half days, decimal comma")
        << ownWithinDays << u"el_GR"_s << QVariantList{0.0, 2.5, 1, 0.0, 0} << ownWithinDays;
    QTest::newRow("own actions for two and a half days, decimal point")
        << ownWithinDays << u"en_US"_s << QVariantList{0.0, 2.5, 1, 0.0, 0} << ownWithinDays;
    QTest::newRow("empty counts and flags")
        << u"12|@|@|@|"_s << u"el_GR"_s << QVariantList{1.0, 1.0, 0, 1.0, 0} << u"12|1@|1@0|1@0|"_s;
    QTest::newRow("never")
        << u"12|-1@|-1@0|-1@0|"_s << u"el_GR"_s << QVariantList{-1.0, -1.0, 0, -1.0, 0} << u"12|-1@|-1@0|-1@0|"_s;
    QTest::newRow("a flag other than 1 is written 1")
        << u"12|0@|0@2|1@7|"_s << u"en_US"_s << QVariantList{0.0, 0.0, 2, 1.0, 7} << u"12|0@|0@1|1@1|"_s;
}

void TestEnTypeRights::cardLines()
{
    QFETCH(QString, line);
    QFETCH(QString, locale);
    QFETCH(QVariantList, values);
    QFETCH(QString, builtBack);
    const QLocale previous;
    QLocale::setDefault(QLocale(locale));
    auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    TOxalDataSet card;
    defineCardTable(card);
    m_messages.clear();
    Vell_EnTypesRestr_FromStrings(card, {line});
    QCOMPARE(m_messages.count(), 0);
    QCOMPARE(card.recordCount(), 1);
    QCOMPARE(cardValues(card, 12).mid(1), values);
    QStringList lines{u"left over"_s};
    Vell_EnTypesRestr_ToStrings(card, lines);
    QCOMPARE(lines, QStringList{builtBack});
}

void TestEnTypeRights::unreadableCardLineIsReportedOnce()
{
    TOxalDataSet card;
    defineCardTable(card);
    m_messages.clear();
    Vell_EnTypesRestr_FromStrings(card, {u"12|x@|"_s, u""_s, u"42|-1@|@|@|"_s});
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, u"Σφάλμα στην Ανάκτηση των Περιορισμών Χρήσης Ειδών Ενεργειών!"_s);
    QCOMPARE(card.recordCount(), 1);
    QCOMPARE(cardValues(card, 42).mid(0, 2), (QVariantList{u"040010000000"_s, -1.0}));
}

// The login fold and the cards hold the same values for every line, a line
// naming a type twice included; the cards' table takes its tree codes from
// the cache as the fold's does.
void TestEnTypeRights::loginAndCardsReadEveryLineAlike()
{
    const QStringList lines = {u"42|-1@0|@|@"_s, u"1001|@|0@0|-1@0|"_s, u"1|@|0_5@0|@1"_s, u"1007|0@|-1@0|@|"_s,
                               u"1001|@|1@0|1@1|"_s};
    TOxalDataSet login;
    Vell_Define_EnTypesRestr(login);
    Vell_Load_EnTypesRestr(login, lines.join(u"\r\n"_s), QString());
    TOxalDataSet card;
    defineCardTable(card);
    Vell_EnTypesRestr_FromStrings(card, lines);
    QCOMPARE(card.recordCount(), login.recordCount());
    for (int typeID : {42, 1001, 1, 1007})
        QCOMPARE(cardValues(card, typeID), cardValues(login, typeID));
}

QTEST_MAIN(TestEnTypeRights)
#include "tst_EnTypeRights.moc"
