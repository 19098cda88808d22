// The database's carry of balances between ledger periods, over the demo
// office on a real server: the closing and opening documents of the
// accounts that transfer their balance, none for the others, a rebuild
// after a late posting that replaces the carry instead of adding to it, a
// rebuild of every boundary in order, and a secretary who sees only the
// periods running both rebuilds.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_LangLib.h>
#include <Oxal_TableImage.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int customerAccount = 20; // "Παπαδόπουλος Νικόλαος", flagged '+'
constexpr int feesAccount = 3;      // "Έσοδα αμοιβών", flagged '-'
constexpr int openingKind = 1002;
constexpr int closingKind = 1003;

} // namespace

class TestLedgerBalances : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void carryClosesAndOpensFlaggedAccounts();
    void lateMoveRebuildsTheSameCarry();
    void recalcAllChainsThePeriods();
    void periodsOnlyUserRunsBothRecalculations();

private:
    void addPeriod(int id, const QString &begin, const QString &end);
    void setCurrent(int previous, int current);
    void post(int period, const QString &date, int account, const QString &debit, const QString &credit);
    // (debit, credit) of the account's lines in the period's documents of that kind.
    QList<QString> carryLine(int period, int kind, int account);
    int documentCount(int period, int kind);
    QString balanceOf(int period, int account, bool withClosing);

    TTestOffice m_office;
    int m_nextId = 1000;
};

void TestLedgerBalances::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

void TestLedgerBalances::init()
{
    m_office.execute(u"delete from T_LGMOVES"_s);
    m_office.execute(u"delete from T_LGDOCS"_s);
    m_office.execute(u"delete from T_LGPERIODS where LGP_ID > 2"_s);
    m_office.execute(u"update T_LGPERIODS set LGP_ENDDATE = null where LGP_ID = 2"_s);
    setCurrent(1, 2);
}

void TestLedgerBalances::addPeriod(int id, const QString &begin, const QString &end)
{
    m_office.execute(u"update T_LGPERIODS set LGP_ENDDATE = cast(? as date) - 1 where LGP_ENDDATE is null"_s, {begin});
    m_office.execute(u"insert into T_LGPERIODS (LGP_ID, LGP_DESCR, LGP_BEGDATE, LGP_ENDDATE) values (?, ?, ?, ?)"_s,
                     {id, u"Χρήση %1"_s.arg(begin.left(4)), begin, end.isEmpty() ? QVariant() : QVariant(end)});
}

void TestLedgerBalances::setCurrent(int previous, int current)
{
    m_office.execute(u"update T_VARKODS set INT1 = ?, INT2 = ? where ID = 201"_s, {previous, current});
}

void TestLedgerBalances::post(int period, const QString &date, int account, const QString &debit, const QString &credit)
{
    const int doc = ++m_nextId;
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_CATEG, LD_PERIOD) values (?, ?, 1001, ?)"_s,
                     {doc, date, period});
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT) "
                     "values (gen_id(GEN_LM_ID, 1), ?, ?, ?, ?)"_s,
                     {doc, account, debit, credit});
}

QList<QString> TestLedgerBalances::carryLine(int period, int kind, int account)
{
    const TOxalTableImage rows = m_office.query(
        u"select cast(m.LM_DEBIT as varchar(20)), cast(m.LM_CREDIT as varchar(20)), d.LD_DATE "
        "from T_LGDOCS d join T_LGMOVES m on m.LM_DOC = d.LD_ID "
        "where d.LD_PERIOD = ? and d.LD_CATEG = ? and m.LM_ACCOUNT = ?"_s,
        {period, kind, account});
    if (rows.rows.size() != 1)
        return {QString::number(rows.rows.size()) + u" lines"_s};
    const QList<QVariant> &row = rows.rows.at(0);
    return {row.at(0).toString(), row.at(1).toString(), row.at(2).toDate().toString(Qt::ISODate)};
}

int TestLedgerBalances::documentCount(int period, int kind)
{
    return m_office.query(u"select count(*) from T_LGDOCS where LD_PERIOD = ? and LD_CATEG = ?"_s, {period, kind})
        .rows.at(0).at(0).toInt();
}

QString TestLedgerBalances::balanceOf(int period, int account, bool withClosing)
{
    return m_office.query(
        u"select cast(coalesce(sum(m.LM_DEBIT - m.LM_CREDIT), 0) as varchar(20)) "
        "from T_LGDOCS d join T_LGMOVES m on m.LM_DOC = d.LD_ID "
        "where d.LD_PERIOD = ? and m.LM_ACCOUNT = ? and (? = 1 or d.LD_CATEG <> 1003)"_s,
        {period, account, withClosing ? 1 : 0}).rows.at(0).at(0).toString();
}

void TestLedgerBalances::carryClosesAndOpensFlaggedAccounts()
{
    post(2, u"2026-03-01"_s, customerAccount, u"1000.00"_s, u"0"_s);
    post(2, u"2026-04-01"_s, customerAccount, u"0"_s, u"400.00"_s);
    post(2, u"2026-04-01"_s, feesAccount, u"0"_s, u"1000.00"_s);
    addPeriod(3, u"2027-01-01"_s, {});
    setCurrent(2, 3);
    m_office.execute(u"execute procedure pr_aftercreate_period(1)"_s);

    QCOMPARE(carryLine(2, closingKind, customerAccount), (QList<QString>{u"0.00"_s, u"600.00"_s, u"2026-12-31"_s}));
    QCOMPARE(carryLine(3, openingKind, customerAccount), (QList<QString>{u"600.00"_s, u"0.00"_s, u"2027-01-01"_s}));
    QCOMPARE(carryLine(2, closingKind, feesAccount), QList<QString>{u"0 lines"_s});
    QCOMPARE(carryLine(3, openingKind, feesAccount), QList<QString>{u"0 lines"_s});
    QCOMPARE(balanceOf(2, customerAccount, true), u"0.00"_s);
    // The carry documents are found by the same search as typed ones.
    for (const QList<QVariant> &row : m_office.query(u"select LD_DOCDESCR, LD_UDOCDESCR from T_LGDOCS "
                                                       "where LD_CATEG in (1002, 1003)"_s).rows)
        QCOMPARE(row.at(1).toString(), Uni_UpperCase(row.at(0).toString()));
}

void TestLedgerBalances::lateMoveRebuildsTheSameCarry()
{
    post(2, u"2026-03-01"_s, customerAccount, u"1000.00"_s, u"400.00"_s);
    addPeriod(3, u"2027-01-01"_s, {});
    setCurrent(2, 3);
    m_office.execute(u"execute procedure pr_aftercreate_period(1)"_s);
    post(2, u"2026-12-20"_s, customerAccount, u"50.00"_s, u"0"_s);
    m_office.execute(u"execute procedure PR_RECALC_BALANCES(1)"_s);

    QCOMPARE(carryLine(2, closingKind, customerAccount).mid(0, 2), (QList<QString>{u"0.00"_s, u"650.00"_s}));
    QCOMPARE(carryLine(3, openingKind, customerAccount).mid(0, 2), (QList<QString>{u"650.00"_s, u"0.00"_s}));
    QCOMPARE(documentCount(2, closingKind), 1);
    QCOMPARE(documentCount(3, openingKind), 1);
}

void TestLedgerBalances::recalcAllChainsThePeriods()
{
    m_office.execute(u"update T_LGPERIODS set LGP_ENDDATE = '2025-12-31' where LGP_ID = 1"_s);
    post(1, u"2025-05-01"_s, customerAccount, u"300.00"_s, u"0"_s);
    post(1, u"2025-05-01"_s, 21, u"0"_s, u"80.00"_s);
    post(2, u"2026-05-01"_s, customerAccount, u"0"_s, u"100.00"_s);
    post(2, u"2026-05-01"_s, 21, u"0"_s, u"20.00"_s);
    addPeriod(3, u"2027-01-01"_s, {});
    post(3, u"2027-02-01"_s, customerAccount, u"5.00"_s, u"0"_s);
    // A stale opening left by an earlier run must go.
    post(2, u"2026-01-01"_s, 22, u"999.00"_s, u"0"_s);
    m_office.execute(u"update T_LGDOCS set LD_CATEG = 1002 where LD_ID = ?"_s, {m_nextId});
    m_office.execute(u"execute procedure PR_LG_RECALC_ALL"_s);

    for (int account : {customerAccount, 21, 22})
        for (int period : {2, 3}) {
            const QString opening = m_office.query(
                u"select cast(coalesce(sum(m.LM_DEBIT - m.LM_CREDIT), 0) as varchar(20)) "
                "from T_LGDOCS d join T_LGMOVES m on m.LM_DOC = d.LD_ID "
                "where d.LD_PERIOD = ? and d.LD_CATEG = 1002 and m.LM_ACCOUNT = ?"_s,
                {period, account}).rows.at(0).at(0).toString();
            QCOMPARE(opening, balanceOf(period - 1, account, false));
        }
    QCOMPARE(balanceOf(2, customerAccount, false), u"200.00"_s);
    QCOMPARE(m_office.query(u"select count(*) from T_LGDOCS where LD_CATEG in (1002, 1003) and LD_USER_INS <> -21"_s)
                 .rows.at(0).at(0).toInt(), 0);
}

void TestLedgerBalances::periodsOnlyUserRunsBothRecalculations()
{
    post(2, u"2026-03-01"_s, customerAccount, u"70.00"_s, u"0"_s);
    addPeriod(3, u"2027-01-01"_s, {});
    setCurrent(2, 3);
    TTestWorkstation sofia(m_office);
    const int sofiaId = sofia.logIn(u"SOFIA"_s, TTestOffice::demoPassword());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(sofiaId));

    TOxalKbmClientSP recalc;
    recalc.setProcedureName(u"PR_RECALC_BALANCES"_s);
    recalc.setParams({sofiaId});
    sofia.dm.Assign_SP({&recalc});
    recalc.ExecProc();
    QCOMPARE(carryLine(3, openingKind, customerAccount).mid(0, 2), (QList<QString>{u"70.00"_s, u"0.00"_s}));

    std::unique_ptr<TOxalKbmClientQuery> all(sofia.dm.NewQuery());
    all->setSQL(u"execute procedure PR_LG_RECALC_ALL"_s);
    all->ExecSQL();
    QCOMPARE(documentCount(3, openingKind), 1);
}

QTEST_MAIN(TestLedgerBalances)
#include "tst_LedgerBalances.moc"
