// The stock of fee stamps on the offscreen platform against a real server of
// the demo office: purchases add pieces, uses on actions take them away, the
// value follows the type's current price, a type without moves is listed
// with nothing, and a deleted purchase leaves the stock with its lines only.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_EnshmaTotals.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Ids of two fee stamp types that initTestCase() adds to the office. The tests move only the first
// one, so the second shows how a type without moves is listed.
constexpr int stockBought = 90;  // bought and used
constexpr int stockUnmoved = 91; // never bought nor used

} // namespace

// The tests share one office, and its rows outlive each test. A test that adds moves therefore
// deletes them again at its end, so that the next one can count pieces from an empty stock.
class TestEnshmaTotals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void stockIsBoughtLessUsedAtTheCurrentValue();
    void columnsAreCaptionedAndSummed();
    void deletedPurchaseTakesOnlyItsLines();

private:
    TEnshmaTotalsF *open();
    // The pieces and value of the type's row, as the window shows them.
    QPair<int, double> shownStock(TEnshmaTotalsF *window, int type);
    int purchase(int type, int pieces);
    int useOnAction(int type, int pieces);
    int movesOf(int type);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
};

void TestEnshmaTotals::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The values travel as text and the cast makes them numeric(15,2) on the server, so 2.50 and
    // 4.00 are stored as exact decimals.
    for (auto [id, value] : {std::pair{stockBought, u"2.50"_s}, std::pair{stockUnmoved, u"4.00"_s}})
        m_office.execute(u"insert into T_ENSHMA_TYPES (ENSHTY_ID, ENSHTY_CATEG, ENSHTY_DESCR, ENSHTY_VALUE) "
                         "values (?, 1, 'Δοκιμαστικό', cast(? as numeric(15,2)))"_s,
                         {id, value});
}

void TestEnshmaTotals::cleanupTestCase()
{
    m_desk.reset();
}

void TestEnshmaTotals::cleanup()
{
    if (TOxalFormF *window = Find_WindowForm(TEnshmaTotalsF::WindowKind, 1)) {
        window->immed_exit = true;
        window->CloseWindow();
    }
    // Runs the pending deleteLater() calls now, so that the next test's Find_WindowForm() does not
    // meet the window of this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEnshmaTotalsF *TestEnshmaTotals::open()
{
    Vell_ShowEnshmaTotals();
    return qobject_cast<TEnshmaTotalsF *>(Find_WindowForm(TEnshmaTotalsF::WindowKind, 1));
}

QPair<int, double> TestEnshmaTotals::shownStock(TEnshmaTotalsF *window, int type)
{
    TOxalGridDBTableView *view = window->View1;
    const int idColumn = view->indexOfColumn(view->columnByFieldName(u"ID"_s));
    const int piecesColumn = view->indexOfColumn(view->columnByFieldName(u"PIECES"_s));
    const int amountColumn = view->indexOfColumn(view->columnByFieldName(u"AMOUNT"_s));
    for (int row = 0; row < view->rowCount(); ++row)
        if (view->value(row, idColumn).toInt() == type)
            return {view->value(row, piecesColumn).toInt(), view->value(row, amountColumn).toDouble()};
    // Marks a type that is not listed at all, which differs from the {0, 0} of a listed type
    // without moves.
    return {-1, -1};
}

int TestEnshmaTotals::purchase(int type, int pieces)
{
    // gen_id steps the generator and returns the new number, so each purchase gets its own
    // document id; the caller needs it to delete the document later.
    const int doc = m_office.query(u"select gen_id(GEN_ENSHDOC_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_ENSH_DOCS (ENSHDOC_ID, ENSHDOC_DATE, ENSHDOC_NUM, ENSHDOC_DESCR, ENSHDOC_USER) "
                     "values (?, current_date, '1/2026', 'Αγορά', 0)"_s,
                     {doc});
    m_office.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_DOC, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, "
                     "ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, ENSHMOVE_INOUT) values (0, ?, 0, 0, ?, ?, 1)"_s,
                     {doc, type, pieces});
    return doc;
}

// A use on the first action of the office, its direction the column's default.
int TestEnshmaTotals::useOnAction(int type, int pieces)
{
    const int action = m_office.query(u"select min(EN_ID) from T_ENERG"_s).rows.at(0).at(0).toInt();
    // The use carries document 0, so no purchase owns it and deleting a purchase leaves it in
    // place.
    m_office.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_DOC, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, "
                     "ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES) values (0, 0, ?, 1024, ?, ?)"_s,
                     {action, type, pieces});
    return action;
}

int TestEnshmaTotals::movesOf(int type)
{
    return m_office.query(u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENSHTYPE = ?"_s, {type})
        .rows.at(0)
        .at(0)
        .toInt();
}

void TestEnshmaTotals::stockIsBoughtLessUsedAtTheCurrentValue()
{
    const int doc = purchase(stockBought, 10);
    useOnAction(stockBought, 3);
    TEnshmaTotalsF *window = open();
    QVERIFY(window);
    // 10 bought less 3 used leaves 7 pieces, worth 7 x 2.50 = 17.50.
    QCOMPARE(shownStock(window, stockBought), qMakePair(7, 17.5));
    QCOMPARE(shownStock(window, stockUnmoved), qMakePair(0, 0.0));

    // The price changes while the window is open. After the new search the same 7 pieces are worth
    // 7 x 3.10 = 21.70, so the value comes from the type and not from the moves.
    m_office.execute(u"update T_ENSHMA_TYPES set ENSHTY_VALUE = 3.10 where ENSHTY_ID = ?"_s, {stockBought});
    QVERIFY(window->DoNewSearchLExecute());
    QCOMPARE(shownStock(window, stockBought), qMakePair(7, 21.7));

    // The type rows are made once for all tests, so the price goes back to 2.50, which
    // deletedPurchaseTakesOnlyItsLines() counts on.
    m_office.execute(u"update T_ENSHMA_TYPES set ENSHTY_VALUE = 2.50 where ENSHTY_ID = ?"_s, {stockBought});
    m_office.execute(u"delete from T_ENSH_DOCS where ENSHDOC_ID = ?"_s, {doc});
    m_office.execute(u"delete from T_ENSH_MOVES where ENSHMOVE_ENSHTYPE = ?"_s, {stockBought});
}

void TestEnshmaTotals::columnsAreCaptionedAndSummed()
{
    TEnshmaTotalsF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().contains(u"Σύνολα Ενσήμων"_s), true);
    TOxalGridDBTableView *view = window->View1;
    QCOMPARE(view->columnByFieldName(u"PIECES"_s)->caption, u"Τεμάχια"_s);
    QCOMPARE(view->columnByFieldName(u"AMOUNT"_s)->caption, u"Σύνολο"_s);
    QStringList formats;
    // Only sums are compared, as field name and format joined by a bar; footer items of another
    // kind are passed over. The order of the sums counts too.
    for (const TOxalGridSummaryItem &item : view->footerSummaryItems())
        if (item.kind == TOxalGridSummaryKind::Sum)
            formats << view->column(item.column)->fieldName + u'|' + item.format;
    QCOMPARE(formats, (QStringList{u"PIECES|###0"_s, u"AMOUNT|#,##0.00"_s}));
    QCOMPARE(window->ToExportGrid, window->Gr1);
}

void TestEnshmaTotals::deletedPurchaseTakesOnlyItsLines()
{
    const int doc = purchase(stockBought, 10);
    const int action = useOnAction(stockBought, 3);
    QCOMPARE(movesOf(stockBought), 2);
    // The statement names only the document; its one line goes with it in the database, and the
    // use on the action stays, so 2 moves become 1.
    m_office.execute(u"delete from T_ENSH_DOCS where ENSHDOC_ID = ?"_s, {doc});
    QCOMPARE(movesOf(stockBought), 1);
    TEnshmaTotalsF *window = open();
    // With nothing bought and 3 used the stock is 0 - 3 = -3 pieces, worth -3 x 2.50 = -7.50: a
    // negative stock is shown and not cut to zero.
    QCOMPARE(shownStock(window, stockBought), qMakePair(-3, -7.5));
    m_office.execute(u"delete from T_ENSH_MOVES where ENSHMOVE_ENID = ? and ENSHMOVE_ENSHTYPE = ?"_s,
                     {action, stockBought});
}

QTEST_MAIN(TestEnshmaTotals)
#include "tst_EnshmaTotals.moc"
