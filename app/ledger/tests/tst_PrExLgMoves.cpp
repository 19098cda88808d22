// The ledger prints on the offscreen platform over the demo office on a real
// server, with the demo office's report files: the two kinds and their
// parameter pages, the values handed to the report, the moves of accounts
// in their order, and the journal of entries whose lines and moves follow
// the document the report is at.

#include "StudyTestSupport.h"

#include <Tavrion_TestWindows.h>

#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_PrExLgMovesF.h>
#include <Vell_SetupDocuments.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The test puts this id in Var_Arr[0] as the picked account, while its expected count takes the
// accounts whose LG_TREEKOD starts with 30. Both must mean the same branch of the demo accounts,
// so change them together.
constexpr int plCustomers = 2; // "Πελάτες"

} // namespace

// One office and one desk serve the whole class, while each test opens a window of its own that
// cleanup() discards. Expected counts are read by SQL from the same office through value(), so
// they follow the demo data; only the printed texts of the last test are fixed.
class TestPrExLgMoves : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void kindsShowTheirOwnParameters();
    void reportValues_data();
    void reportValues();
    void movesOfAnAccountInTheirOrder_data();
    void movesOfAnAccountInTheirOrder();
    void journalDetailsFollowTheDocument();
    void journalPrintsEachDocumentWithItsOwnLines();

private:
    // Window may be a subclass that records what is printed. It is still created under
    // TPrExLgMovesF::WindowKind, so cleanup() finds it by the same kind.
    template <class Window = TPrExLgMovesF>
    Window *open();
    int value(const QString &sql, const QVariantList &params = {});

    // Declared before m_desk, which is built over it: members are destroyed in reverse order, so
    // the office outlives the desk even if cleanupTestCase() has not run.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_temporary;
};

void TestPrExLgMoves::initTestCase()
{
    // The default locale reaches only QLocale objects made after this call, so it is set before
    // the desk and its windows exist.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
    // As the start-up does: the templates call the product's report functions.
    Vell_SetupDocuments(*m_desk->info.Registry);
}

void TestPrExLgMoves::cleanupTestCase()
{
    m_desk.reset();
}

// Qt Test runs this before each test function and again before each data row, so a row starts
// without the window array of the row before it.
void TestPrExLgMoves::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    StudyTest::useDemoTemplates(*m_desk->globals, m_temporary.path());
}

// A failed QVERIFY or QCOMPARE returns from the test at once. Discarding the windows here rather
// than at the end of each test covers that case too.
void TestPrExLgMoves::cleanup()
{
    Test_DiscardWindowsOfKinds({TPrExLgMovesF::WindowKind});
}

// Gives null when no window could be created, so callers check the result before using it. prevOn
// is cleared after Prepare(), so that a value set there by Prepare() does not stand.
template <class Window>
Window *TestPrExLgMoves::open()
{
    auto *window = TOxalFormF::CreateMDI<Window>(TPrExLgMovesF::WindowKind, 0, false, false);
    if (window) {
        window->Prepare();
        window->prevOn->setChecked(false);
    }
    return window;
}

// Reads the first column of the first row, with params standing for the question marks of the
// statement. No row gives -1, which cannot pass for a record count; a count(*) gives a row even
// when it finds nothing, so there an empty result reads 0.
int TestPrExLgMoves::value(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

void TestPrExLgMoves::kindsShowTheirOwnParameters()
{
    TPrExLgMovesF *window = open();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Εκτυπώσεις Λογιστικής"_s);
    QCOMPARE(window->LB->count(), 2);
    QCOMPARE(window->LB->item(0)->text(), u"[8001] Κινήσεις Λογαριασμών"_s);
    QCOMPARE(window->LB->item(1)->text(), u"[8011] Ημερολόγιο Καταχωρήσεων"_s);
    // No row has been chosen yet: the window must come out of Prepare() already on the first kind,
    // with its page and the sort panel.
    QCOMPARE(window->RepIKind, 8001);
    QCOMPARE(window->ParamPages->currentIndex(), 0);
    // isHidden() tells whether the panel itself was hidden, whatever the state of its parents,
    // whereas isVisible() also needs every parent to be shown.
    QVERIFY(!window->SortPanel->isHidden());
    QVERIFY(!window->WordB->isVisible() && !window->ExcelB->isVisible());
    window->LB->setCurrentRow(1);
    QCOMPARE(window->RepIKind, 8011);
    QCOMPARE(window->ParamPages->currentIndex(), 1);
    QVERIFY(window->SortPanel->isHidden());
}

void TestPrExLgMoves::reportValues_data()
{
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("upTo");
    // With DateOn clear the report must still get two dates, so the expected range is the wide
    // 1980 to 2200 and not the February one typed in the window.
    QTest::newRow("without a date") << false << QDate(1980, 1, 1) << QDate(2200, 1, 1);
    QTest::newRow("with a date") << true << QDate(2026, 2, 1) << QDate(2026, 2, 28);
}

void TestPrExLgMoves::reportValues()
{
    QFETCH(bool, dated);
    TPrExLgMovesF *window = open();
    QVERIFY(window);
    window->DateOn->setChecked(dated);
    // Both rows enter the same February range, so only DateOn can account for the different dates
    // handed over.
    window->DateE->SetValues({Oxal_FromQDate(QDate(2026, 2, 1)), Oxal_FromQDate(QDate(2026, 2, 28)), oxalptBetween});
    window->TotalsOn->setChecked(true);
    window->TitleEd->setText(u"Κινήσεις 2026"_s);
    // QTEST compares with the named column of the current data row, which is why from and upTo are
    // not fetched above.
    QTEST(window->FRepGetValue(u"DATE_FROM"_s).toDate(), "from");
    QTEST(window->FRepGetValue(u"DATE_UPTO"_s).toDate(), "upTo");
    QCOMPARE(window->FRepGetValue(u"TOTALSON"_s).toBool(), true);
    QCOMPARE(window->FRepGetValue(u"REP_TITLE"_s).toString(), u"Κινήσεις 2026"_s);
    QVERIFY2(window->FRepGetValue(u"REP_INFO"_s).toString().startsWith(u"[ 8001 -"_s),
             qPrintable(window->FRepGetValue(u"REP_INFO"_s).toString()));
}

void TestPrExLgMoves::movesOfAnAccountInTheirOrder_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("order");
    // The two sorts share their first three keys and differ in the last: index 0 ends with
    // LG_TREEKOD, index 1 with LG_DESCR.
    QTest::newRow("as entered") << 0 << u"order by LM_ACCOUNT, LD_PERIOD, LD_DATE, LG_TREEKOD"_s;
    QTest::newRow("alphabetically") << 1 << u"order by LM_ACCOUNT, LD_PERIOD, LD_DATE, LG_DESCR"_s;
}

// The account's condition takes every account under it; the date range is
// no condition of the statement.
void TestPrExLgMoves::movesOfAnAccountInTheirOrder()
{
    QFETCH(int, sort);
    QFETCH(QString, order);
    TPrExLgMovesF *window = open();
    QVERIFY(window);
    window->CBSort->setCurrentIndex(sort);
    // Stands in for the account picker: the answer must lie in Var_Arr[0] before CallBack() runs.
    // AccountOn is ticked by CallBack(), as the test itself does not touch it.
    Appl_Info->Var_Arr[0] = plCustomers;
    window->CallBack(nullptr, TPrExLgMovesF::AccountAnswer, nullptr);
    QVERIFY(window->AccountOn->isChecked());
    // The date is switched on so that the missing LD_DATE condition below says something; with it
    // off, the statement would have no reason to hold one.
    window->DateOn->setChecked(true);
    QVERIFY(window->Get_Data());
    QVERIFY(window->FrSet->SqlText().endsWith(order));
    QVERIFY(!window->FrSet->SqlText().contains(u"LD_DATE between"_s));
    // The prefix test takes code 30 itself and every longer code beginning with it, which is how
    // the count includes the accounts underneath.
    QCOMPARE(window->FrSet->recordCount(),
             value(u"select count(*) from T_LGMOVES join T_LGACCOUNTS on LG_ID = LM_ACCOUNT "
                   "where LG_TREEKOD starting with '30'"_s));
    // Without this, an office with no such moves would pass the comparison above as 0 against 0.
    QVERIFY(window->FrSet->recordCount() > 0);
    QCOMPARE(window->ReportDataSets().size(), 1);
}

void TestPrExLgMoves::journalDetailsFollowTheDocument()
{
    TPrExLgMovesF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    // Makes the LogE range apply to the document's own date, the LD_DATE that the expected count
    // uses. Both ends belong to the range, 1 and 31 March included.
    window->LogDateKindCB->setCurrentIndex(TPrExLgMovesF::LogDocumentDate);
    window->LogE->SetValues({Oxal_FromQDate(QDate(2026, 3, 1)), Oxal_FromQDate(QDate(2026, 3, 31)), oxalptBetween});
    QVERIFY(window->Get_Data());
    QCOMPARE(window->FrSet->recordCount(),
             value(u"select count(*) from T_LGDOCS where LD_DATE between '2026-03-01' and '2026-03-31'"_s));
    const QList<TOxalDataSet *> sets = window->ReportDataSets();
    QCOMPARE(sets.size(), 3);
    QCOMPARE(sets.at(1)->objectName(), u"FrSetDet"_s);
    QCOMPARE(sets.at(2)->objectName(), u"FrSetEco"_s);
    int withMoves = 0;
    // Only the master set is moved here. The detail sets are not reopened by the test, so their
    // counts agree only if they follow each step of FrSet.
    for (window->FrSet->first(); !window->FrSet->eof(); window->FrSet->next()) {
        const int document = window->FrSet->fieldByName(u"LD_ID"_s).asInteger();
        QCOMPARE(window->FrSetDet->recordCount(), value(u"select count(*) from T_LGMOVES where LM_DOC = ?"_s, {document}));
        // Two documents can have equally many lines, so the count alone would not show that these
        // belong to the current one.
        for (window->FrSetDet->first(); !window->FrSetDet->eof(); window->FrSetDet->next())
            QCOMPARE(window->FrSetDet->fieldByName(u"LM_DOC"_s).asInteger(), document);
        QCOMPARE(window->FrSetEco->recordCount(), value(u"select count(*) from T_ECONOM where EN_INT1 = ?"_s, {document}));
        withMoves += window->FrSetEco->recordCount() > 0;
    }
    // At least one document of March must have rows in FrSetEco; otherwise every comparison of
    // that set could have been 0 against 0.
    QVERIFY(withMoves > 0);
}

void TestPrExLgMoves::journalPrintsEachDocumentWithItsOwnLines()
{
    auto *window = open<StudyTest::TPrintedStudy<TPrExLgMovesF>>();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    QCOMPARE(window->LBPr->count(), 1);
    window->LogDateKindCB->setCurrentIndex(TPrExLgMovesF::LogDocumentDate);
    window->LogE->SetValues({Oxal_FromQDate(QDate(2026, 3, 10)), Oxal_FromQDate(QDate(2026, 3, 12)), oxalptBetween});
    // Has to exist before the print starts, so that a message raised on the way is recorded and
    // its text shown in the failure.
    TOxalMessageRecorder messages;
    QVERIFY(window->PrintBClick());
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    const QStringList printed = window->PrintedTexts;
    QVERIFY2(printed.contains(u"Λογ/σμός 34 της 9001"_s), qPrintable(printed.join(u'\n')));
    QVERIFY(printed.contains(u"Υπόθεση Α-101/2026 της 9001"_s));
    // Every line and move stands under its own document.
    QString document;
    // Relies on PrintedTexts being in printing order. "Πράξη 9001" sets document to 9001, as
    // mid(6) drops the word and its space, and "Λογ/σμός 34 της 9001" then passes because it ends
    // with that number. A line printed before any heading fails, since document is still empty.
    for (const QString &text : printed) {
        if (text.startsWith(u"Πράξη "_s))
            document = text.mid(6);
        else if (text.startsWith(u"Λογ/σμός"_s) || text.startsWith(u"Υπόθεση"_s))
            QVERIFY2(text.endsWith(u" της "_s + document), qPrintable(text + u" / "_s + document));
    }
}

// The Q_OBJECT class is defined in this source and not in a header, so its moc output is included
// below; without it the program does not link.
QTEST_MAIN(TestPrExLgMoves)
#include "tst_PrExLgMoves.moc"
