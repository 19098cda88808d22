// The collection workbench on the demo office's collection set and on a set
// of its own: a case with two debtors, three promises and payments.
#include "CollectionTestSupport.h"

#include <Oxal_ControlColors.h>
#include <Oxal_Menus.h>
#include <Oxal_Grid.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_cxColumnLook.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_GridDataController.h>
#include <Oxal_GridFilter.h>
#include <Oxal_GridSummary.h>
#include <Oxal_MCTextListBox.h>
#include <Vell_AllYpCollF.h>
#include <Vell_CollDetailTabs.h>
#include <Vell_CollFieldLists.h>
#include <Vell_CollKeptPhones.h>
#include <Vell_Fields.h>
#include <Vell_Routes.h>
#include <Vell_TelInfo.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QListWidget>

#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int WorkbenchSet = 47200;
constexpr int WorkbenchCase = 47201;
constexpr int FirstWorkbenchDebtor = 47211;
constexpr int SecondWorkbenchDebtor = 47212;
constexpr int WorkbenchPhone = 47221;
constexpr int OtherWorkbenchPhone = 47222;

} // namespace

class TestAllYpColl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void freshInstallationDefaults();
    void noSetChosen();
    void panelStoredThroughItsButton();
    void openedFromTheMainWindowWithTheSetPanel();
    void rowColours_data();
    void rowColours();
    void detailsReadOnlyWhenLookedAt();
    void phonesOfTheRowsAroundKeptBriefly();
    void tabCaptionsShowTheFigures();
    void refreshOfTheCurrentRow();
    void refreshAfterACallReport_data();
    void refreshAfterACallReport();
    void protectedWindowAsksBeforeClosing();
    void tickedFieldShownAtOnce();
    void phoneFilterFromAFile();
    void customersOfTheOtherCasesFilter();
    void otherDebtorsOpenTheirCards();
    void groupColumnsByTheirKinds();
    void caseColumnsUseTheSharedEditors_data();
    void caseColumnsUseTheSharedEditors();
    void checkColumnShowsCheckBoxes();
    void everyShownColumnHasACaption();
    void bigPhoneNumberAndItsCopy();
    void detailsKeepTheirHeight();
    void detailsShownInAMaximisedWindow_data();
    void detailsShownInAMaximisedWindow();

private:
    TVell_AllYpCollF *openOn(int set);
    // The demo set shown with every optional case column.
    TVell_AllYpCollF *openWithAllColumns();
    int requests() const { return int(m_fixture.proxy->requests().size()); }
    // The view's row of the case and debtor, -1 when not shown.
    int rowOf(TVell_AllYpCollF &window, int caseId, int debtor) const;

    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
    int m_demoSet = 0;
};

void TestAllYpColl::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-48"_s), qPrintable(m_office.errorText()));
    m_demoSet = m_office.query(u"select RST_ID from T_RECSETS where RST_DESCR = 'Υποθέσεις εισπρακτικού τμήματος'"_s)
                    .rows.at(0).at(0).toInt();
    const auto run = [this](const QString &sql, const QList<QVariant> &values = {}) { m_office.execute(sql, values); };
    run(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) values (?, 2, '+', 'Αλεξίου', 'Ρένα')"_s,
        {FirstWorkbenchDebtor});
    run(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) values (?, 2, '+', 'Αλεξίου', 'Νίκος')"_s,
        {SecondWorkbenchDebtor});
    run(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_BEGDATE) "
        "values (?, 0, 'Είσπραξη δανείου', 'Π-47201', current_date - 40)"_s,
        {WorkbenchCase});
    for (const auto &[debtor, main] : {std::pair{FirstWorkbenchDebtor, u"+"_s}, std::pair{SecondWorkbenchDebtor, u"-"_s}})
        run(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (gen_id(GEN_CRY_ID, 1), ?, ?, 2, ?)"_s,
            {WorkbenchCase, debtor, main});
    for (const int phone : {WorkbenchPhone, OtherWorkbenchPhone})
        run(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_WHEN_INS) "
            "values (?, ?, '2101234567', 'Τ0', current_timestamp - 100)"_s,
            {phone, FirstWorkbenchDebtor});
    int move = 47230;
    for (const auto &[type, credit] : {std::pair{36007, 100.0}, std::pair{36007, 150.0}, std::pair{36007, 200.0},
                                       std::pair{36008, 1000.0}, std::pair{36008, 234.5}})
        run(u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
            "values (?, ?, ?, 1, current_date - 2, '-', ?, 0)"_s,
            {move++, type, WorkbenchCase, credit});
    run(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, RST_NUMOFRECS_ACT) "
        "values (?, 'Πάγκος', 34, 1, 1)"_s,
        {WorkbenchSet});
    run(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values (0, ?, ?, 34, 1)"_s,
        {WorkbenchSet, WorkbenchCase});
}

void TestAllYpColl::cleanupTestCase()
{
    m_desk.reset();
}

void TestAllYpColl::init()
{
    m_fixture.beginTest(WorkbenchCase + 1000);
    m_desk->info.OnTheFly.CaseColl_AskedFlds_Loaded = false;
}

void TestAllYpColl::cleanup()
{
    m_fixture.endTest(TVell_AllYpCollF::WindowKind);
}

TVell_AllYpCollF *TestAllYpColl::openOn(int set)
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowAllYpColl.Run(u"Κατάλογος"_s, set);
    return Test_ShownWindow<TVell_AllYpCollF>();
}

int TestAllYpColl::rowOf(TVell_AllYpCollF &window, int caseId, int debtor) const
{
    const int caseColumn = window.View1->indexOfColumn(window.View1->columnByFieldName(u"YP_ID"_s));
    const int debtorColumn = window.View1->indexOfColumn(window.View1->columnByFieldName(u"ANTI_ID"_s));
    for (int row = 0; row < window.View1->rowCount(); ++row)
        if (window.View1->value(row, caseColumn).toInt() == caseId && window.View1->value(row, debtorColumn).toInt() == debtor)
            return row;
    return -1;
}

void TestAllYpColl::freshInstallationDefaults()
{
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    QVERIFY(!window->DetPanel->isVisible());
    QCOMPARE(window->Day_Diff_ED->value(), 15);
    QCOMPARE(window->MultiSecEd->value(), 20);
    QCOMPARE(window->MobMultiSecEd->value(), 25);
    QCOMPARE(window->MultiTimeDiffEd->value(), 2);
    QVERIFY(window->AutoNewTelOn->isChecked());
    QCOMPARE(window->Sql.Case_UDF_IDs, u"DEFAULT"_s);
    QCOMPARE(window->Sql.Anti_UDF_IDs, u"DEFAULT"_s);
    QCOMPARE(Vell_TheAllYpColl.data(), window);
    // The set's twenty-three cases, a row for each debtor.
    QCOMPARE(window->GYQ->recordCount(),
             m_office.query(u"select count(*) from T_CROSSYP join T_RECSET_DET on RSD_REC = CRY_YP where RSD_RECSET = ? "
                            "and RSD_ATTR = 1 and CRY_KIND = 2"_s,
                            {m_demoSet})
                 .rows.at(0).at(0).toInt());

    window->MobMultiSecEd->setValue(40);
    window->SaveGlobSettL->trigger();
    Test_CloseWindowOfKind(TVell_AllYpCollF::WindowKind);
    QVERIFY(!Vell_TheAllYpColl);
    window = openOn(m_demoSet);
    QVERIFY(window);
    QCOMPARE(window->MobMultiSecEd->value(), 40);
    QCOMPARE(window->MultiSecEd->value(), 20);
    QCOMPARE(window->MultiTimeDiffEd->value(), 2);
    // The current debt is summed in money under the list, the cases counted.
    const int debt = window->View1->indexOfColumn(window->View1->columnByFieldName(u"CURRENT_OFEILH"_s));
    const int cases = window->View1->indexOfColumn(window->View1->columnByFieldName(u"YP_ID"_s));
    QStringList footers;
    for (const TOxalGridSummaryItem &item : window->View1->footerSummaryItems())
        if (item.column == debt || item.column == cases)
            footers << item.format;
    QCOMPARE(footers.size(), 2);
    QVERIFY(footers.contains(u"#,###,##0.00"_s));
    QCOMPARE(window->View1->column(debt)->caption, u"~Τρέχουσα Οφειλή"_s);
    QVERIFY(Test_RawColumnHeadings(*window->View1).filter(u"XX_"_s).isEmpty());
}

void TestAllYpColl::noSetChosen()
{
    TVell_AllYpCollF *window = openOn(-1);
    QVERIFY(window);
    window->DisplayTheSetLExecute();
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει ακόμη Set!"_s);
    QVERIFY(!window->GYQ->isActive());
}

// The collector shows the settings, changes a box and a number and keeps
// them with "Καταγραφή" on the tool bar: the next window shows them so.
void TestAllYpColl::panelStoredThroughItsButton()
{
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    QVERIFY(Test_PressToolBarAction(window->ToolBar, window->DispSettingsL));
    QTRY_VERIFY_WITH_TIMEOUT(window->SkipMobOn->isVisible(), 60000);
    for (QSpinBox *number : window->SettPanel->findChildren<QSpinBox *>()) {
        const QList<QLabel *> labels = window->SettPanel->findChildren<QLabel *>();
        const bool labelled = std::any_of(labels.begin(), labels.end(), [number](const QLabel *label) {
            return label->buddy() == number && label->isVisible() && !label->text().isEmpty();
        });
        QVERIFY2(labelled, qPrintable(number->objectName()));
    }
    const bool skipMobiles = window->SkipMobOn->isChecked();
    QTest::mouseClick(window->SkipMobOn, Qt::LeftButton, {}, QPoint(6, window->SkipMobOn->height() / 2));
    QCOMPARE(window->SkipMobOn->isChecked(), !skipMobiles);
    window->Day_Diff_ED->setFocus();
    QTest::keyClick(window->Day_Diff_ED, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->Day_Diff_ED, u"33"_s);
    QTest::keyClick(window->Day_Diff_ED, Qt::Key_Tab);
    QCOMPARE(window->Day_Diff_ED->value(), 33);
    QVERIFY(Test_PressToolBarAction(window->ToolBar, window->SaveGlobSettL));
    Test_CloseWindowOfKind(TVell_AllYpCollF::WindowKind);
    window = openOn(m_demoSet);
    QVERIFY(window);
    QCOMPARE(window->SkipMobOn->isChecked(), !skipMobiles);
    QCOMPARE(window->Day_Diff_ED->value(), 33);
    window->SkipMobOn->setChecked(skipMobiles);
    window->Day_Diff_ED->setValue(15);
    window->StoreSettings();
}

void TestAllYpColl::openedFromTheMainWindowWithTheSetPanel()
{
    TVell_AllYpCollF *window = openOn(-1);
    QVERIFY(window);
    QVERIFY(window->SetPanel->isVisible());
    QVERIFY2(window->windowTitle().contains(TVell_AllYpCollBaseF::SetsCaption), qPrintable(window->windowTitle()));
    // The case search hands its found set over: the same window shows it.
    TVell_AllYpCollF *again = openOn(WorkbenchSet);
    QCOMPARE(again, window);
    QVERIFY(!window->SetPanel->isVisible());
    QCOMPARE(window->GYQ->recordCount(), 2);
}

void TestAllYpColl::rowColours_data()
{
    QTest::addColumn<QString>("noCall");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("text");
    QTest::newRow("not to be called today") << u"current_date"_s << false
                                            << int(TVell_AllYpCollBaseF::NoCallBackground)
                                            << int(TVell_AllYpCollBaseF::NoCallText);
    QTest::newRow("not to be called, selected") << u"current_date + 7"_s << true
                                                << int(TVell_AllYpCollBaseF::NoCallBackground)
                                                << int(TVell_AllYpCollBaseF::NoCallSelectedText);
    QTest::newRow("callable since today") << u"current_date - 1"_s << false << -1 << -1;
    QTest::newRow("no date") << u"null"_s << false << -1 << -1;
}

// Γεωργιάδου Ευαγγελία of the demo may not be called before next week;
// Δημητρίου Αικατερίνη has a phone entered yesterday.
void TestAllYpColl::rowColours()
{
    QFETCH(QString, noCall);
    QFETCH(bool, selected);
    QFETCH(int, background);
    QFETCH(int, text);
    const QString debtor = u"(select SY_ID from T_SYNALL where SY_LNAME = 'Γεωργιάδου' and SY_FNAME = 'Ευαγγελία')"_s;
    m_office.execute(u"update T_SYNALL set SY_USRDATE2 = %1 where SY_ID = %2"_s.arg(noCall, debtor));
    const auto restore = qScopeGuard([&] {
        m_office.execute(u"update T_SYNALL set SY_USRDATE2 = current_date + 7 where SY_ID = %1"_s.arg(debtor));
    });
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    const int caseId = m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-314/2026'"_s).rows.at(0).at(0).toInt();
    const int debtorId = m_office.query(debtor.mid(1, debtor.size() - 2)).rows.at(0).at(0).toInt();
    const int row = rowOf(*window, caseId, debtorId);
    QVERIFY(row >= 0);
    QColor paper, ink;
    window->RowColours(row, selected, paper, ink);
    QCOMPARE(paper, background < 0 ? QColor() : Oxal_ToQColor(background));
    QCOMPARE(ink, text < 0 ? QColor() : Oxal_ToQColor(text));

    const int newPhoneCase = m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'"_s).rows.at(0).at(0).toInt();
    const int newPhoneDebtor = m_office.query(u"select YP_ANTI from T_YPOTHES where YP_ID = ?"_s, {newPhoneCase})
                                   .rows.at(0).at(0).toInt();
    const int newPhoneRow = rowOf(*window, newPhoneCase, newPhoneDebtor);
    window->RowColours(newPhoneRow, true, paper, ink);
    QCOMPARE(paper, Oxal_ToQColor(TVell_AllYpCollBaseF::NewTelSelectedBackground));
    window->RowColours(newPhoneRow, false, paper, ink);
    QCOMPARE(paper, Oxal_ToQColor(TVell_AllYpCollBaseF::NewTelBackground));
}

void TestAllYpColl::detailsReadOnlyWhenLookedAt()
{
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    m_fixture.proxy->clear();
    for (int i = 0; i < 5; ++i)
        window->GYQ->next();
    QCOMPARE(requests(), 0);
    window->DetTabs->setCurrentIndex(TVell_AllYpCollBaseF::TelTab);
    window->DisplayPlusL->setChecked(true);
    QCOMPARE(requests(), 1);
    QVERIFY(window->TelQ->isActive());
    QCOMPARE(window->TelQ->Params(), QVariantList{window->GYQ->fieldByName(u"ANTI_ID"_s).asInteger()});
    m_fixture.proxy->clear();
    window->DetTabs->setCurrentIndex(TVell_AllYpCollBaseF::PayTab);
    window->DetTabs->setCurrentIndex(TVell_AllYpCollBaseF::TelTab);
    QCOMPARE(requests(), 1);
    QVERIFY(window->PayQ->isActive());
    // The phones of the next rows came with the first request, each
    // debtor's own.
    window->PhonesClock = [] { return qint64(0); };
    for (int i = 0; i < 3; ++i) {
        window->GYQ->next();
        const int debtor = window->GYQ->fieldByName(u"ANTI_ID"_s).asInteger();
        QCOMPARE(window->TelQ->Params(), QVariantList{debtor});
        QString own = window->Sql.TelSQL;
        own.replace(u":SYNALL"_s, QString::number(debtor));
        QCOMPARE(window->TelQ->recordCount(), int(m_office.query(own).rows.size()));
    }
    QCOMPARE(requests(), 1);
}

// A phone another workstation added shows when its row is visited once the
// kept phones have aged, or at once when the row is refreshed.
void TestAllYpColl::phonesOfTheRowsAroundKeptBriefly()
{
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    // Long after whatever the opening kept.
    qint64 now = 1000000000;
    window->PhonesClock = [&now] { return now; };
    window->DisplayPlusL->setChecked(false);
    QVERIFY(window->GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{WorkbenchCase, SecondWorkbenchDebtor}));
    QVERIFY(window->GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{WorkbenchCase, FirstWorkbenchDebtor}));
    window->DetTabs->setCurrentIndex(TVell_AllYpCollBaseF::TelTab);
    m_fixture.proxy->clear();
    window->DisplayPlusL->setChecked(true);
    QCOMPARE(requests(), 1);
    QCOMPARE(window->TelQ->recordCount(), 2);
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_WHEN_INS) "
                     "values (47223, ?, '2109876543', 'Τ0', current_timestamp)"_s,
                     {SecondWorkbenchDebtor});
    const auto restore = qScopeGuard([this] { m_office.execute(u"delete from T_COLL_TELS where CTE_ID = 47223"_s); });
    const int first = rowOf(*window, WorkbenchCase, FirstWorkbenchDebtor);
    const int second = rowOf(*window, WorkbenchCase, SecondWorkbenchDebtor);
    QVERIFY(first >= 0 && second >= 0);
    const Qt::Key toSecond = second > first ? Qt::Key_Down : Qt::Key_Up;
    const Qt::Key toFirst = second > first ? Qt::Key_Up : Qt::Key_Down;
    window->View1->table()->setFocus();
    QTest::keyClick(window->View1->table(), toSecond);
    QCOMPARE(window->GYQ->fieldByName(u"ANTI_ID"_s).asInteger(), SecondWorkbenchDebtor);
    // Shown as the request of a moment ago found them.
    QCOMPARE(requests(), 1);
    QCOMPARE(window->TelQ->recordCount(), 0);
    now += TVell_CollKeptPhones::KeepMs;
    QTest::keyClick(window->View1->table(), toFirst);
    QTest::keyClick(window->View1->table(), toSecond);
    QCOMPARE(requests(), 2);
    QCOMPARE(window->TelQ->recordCount(), 1);
    QCOMPARE(window->TelQ->fieldByName(u"CTE_TEL"_s).asString(), u"2109876543"_s);
    m_office.execute(u"update T_COLL_TELS set CTE_TEL = '2105550000' where CTE_ID = 47223"_s);
    m_fixture.proxy->clear();
    QTest::keyClick(window, Qt::Key_F6);
    QCOMPARE(window->TelQ->fieldByName(u"CTE_TEL"_s).asString(), u"2105550000"_s);
    QCOMPARE(requests(), 2);
}

void TestAllYpColl::tabCaptionsShowTheFigures()
{
    // The demo office counts its promises first and sums its payments.
    TOxalDataSet &groups = *m_desk->globals->CollCaseAggrT;
    QVERIFY(groups.locate(u"CCA_ID"_s, 9));
    QCOMPARE(groups.fieldByName(u"CCA_TYPE1"_s).asInteger(), 1);
    QVERIFY(groups.locate(u"CCA_ID"_s, 10));
    QCOMPARE(groups.fieldByName(u"CCA_TYPE1"_s).asInteger(), 4);
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    window->DisplayPlusL->setChecked(true);
    QCOMPARE(window->DetTabs->tabText(TVell_AllYpCollBaseF::YpoTab), u"Υποσχέσεις: 3"_s);
    QCOMPARE(window->DetTabs->tabText(TVell_AllYpCollBaseF::PayTab), u"Καταβολές: 1.234,50"_s);
    QVERIFY(window->DetTabs->TabBold(TVell_AllYpCollBaseF::YpoTab));
    QVERIFY(window->DetTabs->TabBold(TVell_AllYpCollBaseF::PayTab));
    QVERIFY(!window->DetTabs->TabBold(TVell_AllYpCollBaseF::EpiTab));
}

void TestAllYpColl::refreshOfTheCurrentRow()
{
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    QVERIFY(window->GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{WorkbenchCase, FirstWorkbenchDebtor}));
    const double before = window->GYQ->fieldByName(u"XX_PAYMENT_1"_s).asFloat();
    m_office.execute(u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
                     "values (47299, 36008, ?, 1, current_date, '+', 65.5, 0)"_s,
                     {WorkbenchCase});
    const auto restore = qScopeGuard([this] { m_office.execute(u"delete from T_ECONOM where EN_ID = 47299"_s); });
    // The row alone: no phones shown to read with it.
    window->DisplayPlusL->setChecked(false);
    m_fixture.proxy->clear();
    window->DoRefreshOnlyARecL->trigger();
    QCOMPARE(requests(), 1);
    QCOMPARE(window->GYQ->fieldByName(u"XX_PAYMENT_1"_s).asFloat(), before + 65.5);
    QCOMPARE(window->GYQ->fieldByName(u"ANTI_ID"_s).asInteger(), FirstWorkbenchDebtor);
    QVERIFY(window->GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{WorkbenchCase, SecondWorkbenchDebtor}));
    QCOMPARE(window->GYQ->fieldByName(u"XX_PAYMENT_1"_s).asFloat(), before);
}

void TestAllYpColl::refreshAfterACallReport_data()
{
    QTest::addColumn<int>("phone");
    QTest::addColumn<bool>("caseRefresh");
    QTest::addColumn<int>("requests");
    QTest::newRow("another phone, no case refresh") << OtherWorkbenchPhone << false << 0;
    QTest::newRow("another phone, the case refreshed") << OtherWorkbenchPhone << true << 1;
    QTest::newRow("the current phone") << WorkbenchPhone << false << 1;
    QTest::newRow("the current phone and the case in one request") << WorkbenchPhone << true << 1;
}

void TestAllYpColl::refreshAfterACallReport()
{
    QFETCH(int, phone);
    QFETCH(bool, caseRefresh);
    QFETCH(int, requests);
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    QVERIFY(window->GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{WorkbenchCase, FirstWorkbenchDebtor}));
    window->DisplayPlusL->setChecked(true);
    QVERIFY(window->TelQ->locate(u"CTE_ID"_s, WorkbenchPhone));
    window->HiddenCaseRefreshOn->setChecked(caseRefresh);
    m_office.execute(u"update T_COLL_TELS set CTE_CALLS = 7 where CTE_ID = ?"_s, {WorkbenchPhone});
    m_fixture.proxy->clear();
    if (!m_desk->info.Tel_Info)
        m_desk->info.Tel_Info = std::make_unique<TTelephony_Info>();
    m_desk->info.Tel_Info->TCD_Rec.RE_CTE_ID = phone;
    bool handled = false;
    window->DoAcceptMsg(TVell_AllYpCollF::CallReportMessage, 0, handled);
    QVERIFY(handled);
    QCOMPARE(this->requests(), requests);
    QCOMPARE(window->TelQ->fieldByName(u"CTE_CALLS"_s).asInteger(), phone == WorkbenchPhone ? 7 : 0);
    QVERIFY(!window->windowTitle().contains(u" U"_s));
    // A click on the time shown runs the same refresh again.
    if (requests > 0) {
        QVERIFY(window->ElapsedLabel->text().startsWith(u"<a"_s));
        m_fixture.proxy->clear();
        emit window->ElapsedLabel->linkActivated(u"refresh"_s);
        QCOMPARE(this->requests(), 1);
    }
    m_office.execute(u"update T_COLL_TELS set CTE_CALLS = 0 where CTE_ID = ?"_s, {WorkbenchPhone});
}

void TestAllYpColl::protectedWindowAsksBeforeClosing()
{
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    window->LockWindL->setChecked(true);
    m_messages->queueAnswer(2);
    Test_CloseWindowOfKind(TVell_AllYpCollF::WindowKind);
    QCOMPARE(m_messages->last().text, u"Θέλετε όντως να κλείσει ο Κατάλογος Υποθέσεων Collection;"_s);
    QCOMPARE(m_messages->last().buttons.last(), u"^"_s + Oxal_MsgCancelCaption());
    QCOMPARE(Test_ShownWindow<TVell_AllYpCollF>(), window);
    m_messages->queueAnswer(1);
    Test_CloseWindowOfKind(TVell_AllYpCollF::WindowKind);
    QVERIFY(!Test_ShownWindow<TVell_AllYpCollF>());
}

// With no debtor field shown but the no-call date, ticking one and clicking
// the note shows it at once, and "Καταγραφή" keeps the choice.
void TestAllYpColl::tickedFieldShownAtOnce()
{
    m_desk->info.OnTheFly.CaseColl_AskedFlds.Anti_UDF_IDs = u"NONE"_s;
    m_desk->info.OnTheFly.CaseColl_AskedFlds_Loaded = true;
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    const auto debtorColumns = [window] {
        QStringList names;
        for (int i = 0; i < window->GYQ->fieldCount(); ++i)
            if (window->GYQ->field(i)->name().toUpper().startsWith(u"ANTI__"_s))
                names << window->GYQ->field(i)->name().toUpper();
        return names;
    };
    QCOMPARE(debtorColumns(), QStringList{window->NOCall_FldName});
    window->DispSettingsL->setChecked(true);
    TOxalMCTextListBox &box = *window->FieldLists->Anti_FldCLB;
    int row = 0;
    while (row < box.Count() && (box.ItemIsHeader(row) || box.State(row) == cbChecked))
        ++row;
    QVERIFY(row < box.Count());
    box.SetState(row, cbChecked);
    box.OnClickCheck(&box);
    const QString ticked = box.Get_Checked_IDS(2001, 2999);
    QTest::mouseClick(window->FieldLists->FldInfoLab, Qt::LeftButton);
    QCOMPARE(debtorColumns().size(), 2);
    QCOMPARE(m_desk->info.OnTheFly.CaseColl_AskedFlds.Anti_UDF_IDs, ticked);
    QVERIFY(window->View1->columnByFieldName(debtorColumns().at(0)));
    QVERIFY(window->View1->columnByFieldName(debtorColumns().at(1)));
}

void TestAllYpColl::phoneFilterFromAFile()
{
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    QVERIFY(window->GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{WorkbenchCase, FirstWorkbenchDebtor}));
    window->DisplayPlusL->setChecked(true);
    QCOMPARE(window->ViewTel->rowCount(), 2);
    // A filter of one phone, kept in a file of its own.
    const int idColumn = window->ViewTel->indexOfColumn(window->ViewTel->columnByFieldName(u"CTE_ID"_s));
    window->ViewTel->dataController().filter().addCondition(idColumn, TOxalGridFilterOperator::Equal, {WorkbenchPhone});
    window->ViewTel->applyFilter();
    window->Save_Filter_Criteria(window->ViewTel, u"CaseColl_Tel_Mine.flt"_s, {});
    window->ViewTel->dataController().filter().clear();
    window->ViewTel->applyFilter();
    QCOMPARE(window->ViewTel->rowCount(), 2);
    const QString file = m_desk->info.FilesInfo->Private_Path + u"CaseColl_Tel_Mine.flt"_s;
    QVERIFY(QFile::exists(file));
    QString mask;
    const auto previous = Oxal_SetFileDialogRunner([&](TOxalFileDialog &dialog, QWidget *) {
        mask = dialog.Filter;
        dialog.FileName = file;
        return true;
    });
    const auto restore = qScopeGuard([previous] { Oxal_SetFileDialogRunner(previous); });
    window->LoadTelFilterL->trigger();
    QVERIFY(mask.contains(u"CaseColl_Tel*.flt"_s));
    QCOMPARE(window->ViewTel->rowCount(), 1);
    QVERIFY(window->View1->dataController().filter().isEmpty());
    QCOMPARE(window->View1->rowCount(), 2);
}

void TestAllYpColl::customersOfTheOtherCasesFilter()
{
    const auto idOf = [this](const QString &taxNumber) {
        return m_office.query(u"select SY_ID from T_SYNALL where SY_AFM = ?"_s, {taxNumber}).rows.at(0).at(0).toInt();
    };
    const int bank = idOf(u"099887768"_s);
    const int other = idOf(u"123456783"_s);
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    const auto pick = [&](int id, const QString &name) {
        m_desk->info.Var_Arr[0] = id;
        m_desk->info.Var_Arr[1] = name;
        window->CallBack(nullptr, TVell_AllYpCollF::CustomerPickerKind, nullptr);
    };
    pick(bank, u"Τράπεζα"_s);
    pick(bank, u"Τράπεζα"_s);
    pick(other, u"Οικονόμου"_s);
    QCOMPARE(window->CustList->count(), 2);
    QCOMPARE(window->Sql.OnlyTheseCustIDs, u"%1,%2"_s.arg(bank).arg(other));
    window->OnlyForTheseCustOn->click();
    QVERIFY(window->Sql.RestCasesSQL.contains(u"and YP_CUST in (%1,%2)"_s.arg(bank).arg(other)));

    m_messages->queueAnswer(1);
    window->RemAllCustB->click();
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την Εκκαθάριση της Λίστας Πελατών;"_s);
    QCOMPARE(window->CustList->count(), 2);
    m_messages->queueAnswer(2);
    window->RemAllCustB->click();
    QCOMPARE(window->CustList->count(), 0);
    QVERIFY(!window->OnlyForTheseCustOn->isChecked());
    QVERIFY(!window->Sql.RestCasesSQL.contains(u"YP_CUST in"_s));

    // The stored list comes back with the names the database holds.
    pick(bank, u"Τράπεζα"_s);
    window->SaveGlobSettL->trigger();
    Test_CloseWindowOfKind(TVell_AllYpCollF::WindowKind);
    window = openOn(WorkbenchSet);
    QVERIFY(window);
    QCOMPARE(window->CustList->count(), 1);
    QCOMPARE(window->CustList->item(0)->text(), u"Τράπεζα Αιγαίου Α.Ε. "_s);
}

// The case's other debtor has no case of his own: his row opens his card,
// and the case buttons, without a case, open nothing.
void TestAllYpColl::otherDebtorsOpenTheirCards()
{
    QList<int> persons;
    QList<int> cases;
    TVell_Routes &routes = m_desk->info.Registry->Routes;
    routes.Persons.Vell_OpenPersonCard.Fill([&persons](int person) { persons << person; });
    routes.Cases.Vell_ShowCaseCard.Fill([&cases](int caseId) { cases << caseId; });
    const auto restore = qScopeGuard([&routes] {
        routes.Persons.Vell_OpenPersonCard.Clear();
        routes.Cases.Vell_ShowCaseCard.Clear();
    });
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    QVERIFY(window->GYQ->locate(u"YP_ID;ANTI_ID"_s, QVariantList{WorkbenchCase, FirstWorkbenchDebtor}));
    window->DispOtherPersonCasesL->setChecked(true);
    QCOMPARE(window->RestPersonQ->recordCount(), 1);
    QCOMPARE(window->RestPersonQ->fieldByName(u"ANTI_ID"_s).asInteger(), SecondWorkbenchDebtor);
    window->OtherPersonsPanel->findChild<QAction *>(u"Κάρτα Οφειλέτη"_s)->trigger();
    window->OtherPersonsPanel->findChild<QAction *>(u"Κάρτα Υπόθεσης"_s)->trigger();
    QCOMPARE(persons, QList<int>{SecondWorkbenchDebtor});
    QVERIFY(cases.isEmpty());
}

// The demo's groups: conversations counted (1), wrong numbers counted (4),
// initial debts summed (7).
void TestAllYpColl::groupColumnsByTheirKinds()
{
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    int plain = 0;
    for (QColor paper, ink; plain < window->View1->rowCount(); ++plain) {
        window->RowColours(plain, false, paper, ink);
        if (!ink.isValid())
            break;
    }
    const auto drawn = [&](const QString &field) {
        TOxalGridColumn *column = window->View1->columnByFieldName(field);
        TOxalGridCellDraw cell;
        cell.row = plain;
        if (column)
            column->onCustomDrawCell(*column, cell);
        return std::pair{cell.textColor, cell.font.bold()};
    };
    QCOMPARE(drawn(u"XX_COMM_WITH_SAME_1"_s), (std::pair{QColor(Qt::darkGreen), false}));
    QCOMPARE(drawn(u"XX_COMM_TEL_ERROR_1"_s), (std::pair{QColor(Qt::red), false}));
    QCOMPARE(drawn(u"XX_START_OFEILES_1"_s), (std::pair{QColor(), false}));
    QCOMPARE(window->View1->columnByFieldName(u"XX_COMM_WITH_SAME_1"_s)->caption, u"~#Συνομιλίες με Οφειλέτη"_s);
}

TVell_AllYpCollF *TestAllYpColl::openWithAllColumns()
{
    TVell_AllYpCollF *window = openOn(m_demoSet);
    if (!window)
        return nullptr;
    for (QCheckBox *option : {window->CaseAgeOn, window->LastEnergOn, window->CustOn, window->UserAnathOn,
                              window->AddCnt_3_6_On})
        option->setChecked(true);
    window->Force_Reset_And_ReLoad();
    return window;
}

namespace {

QString Test_EditorOf(const TOxalGridTableView &view, const QString &field)
{
    const TOxalGridColumn *column = view.columnByFieldName(field);
    return column && column->repositoryItem ? column->repositoryItem->name() : QString();
}

} // namespace

void TestAllYpColl::caseColumnsUseTheSharedEditors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("editor");
    QTest::newRow("last call") << u"LAST_CALL_WHEN"_s << u"DateEd"_s;
    QTest::newRow("debtor") << u"ANTI_ID"_s << u"IntNumEd"_s;
    QTest::newRow("current debt") << u"CURRENT_OFEILH"_s << u"PosoEd"_s;
    QTest::newRow("main debtor") << u"CRY_MAIN"_s << u"LogicalEd"_s;
    QTest::newRow("new phones") << u"NEW_TEL"_s << u"IntLogicalEd"_s;
    QTest::newRow("age") << u"AGE_CASE"_s << u"IntNumEd"_s;
    QTest::newRow("attempts") << u"CNT_3_PLUS_6"_s << u"IntNumEd"_s;
    QTest::newRow("last action's date") << u"LAST_DATE"_s << u"DateEd"_s;
    QTest::newRow("last action") << u"LAST_EN_CATEG"_s << u"EnTypeEd"_s;
}

void TestAllYpColl::caseColumnsUseTheSharedEditors()
{
    QFETCH(QString, field);
    QFETCH(QString, editor);
    TVell_AllYpCollF *window = openWithAllColumns();
    QVERIFY(window);
    QCOMPARE(Test_EditorOf(*window->View1, field), editor);
    // The initial debts and the payments in their own looks, every value in money.
    int values = 0;
    for (const TCollAggrInfo &aggr : window->Sql.Aggr) {
        if (!aggr.HasStatement() || aggr.Kind1 != Vell_CollAggrValue)
            continue;
        const TOxalGridColumn *column = window->View1->columnByFieldName(aggr.Name1);
        QVERIFY2(column, qPrintable(aggr.Name1));
        QCOMPARE(Test_EditorOf(*window->View1, aggr.Name1), u"PosoEd"_s);
        if (aggr.Group == Vell_CollAggrStartDebts)
            QCOMPARE(column->contentStyle, Oxal_cxGridStyle(u"DebitStyle"_s));
        if (aggr.Group == Vell_CollAggrPayments)
            QCOMPARE(column->contentStyle, Oxal_cxGridStyle(u"CreditStyle"_s));
        ++values;
    }
    QVERIFY(values > 0);
    QVERIFY(Oxal_cxGridStyle(u"DebitStyle"_s));
}

// The rows' check marks show as check boxes, also after the columns are made again.
void TestAllYpColl::checkColumnShowsCheckBoxes()
{
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    const auto checkColumns = [window] {
        QStringList editors;
        for (int i = 0; i < window->View1->columnCount(); ++i) {
            const TOxalGridColumn *column = window->View1->column(i);
            if (column->visible && column->fieldName.compare(u"TEMP_SEL"_s, Qt::CaseInsensitive) == 0)
                editors << (column->repositoryItem ? column->repositoryItem->name() : u"none"_s);
        }
        return editors;
    };
    QCOMPARE(checkColumns(), QStringList());
    window->DisplaySelectBoxL->trigger();
    QCOMPARE(checkColumns(), QStringList{u"TempSelectionEd"_s});
    window->Force_Reset_And_ReLoad();
    QCOMPARE(checkColumns(), QStringList{u"TempSelectionEd"_s});
    window->DisplaySelectBoxL->trigger();
    QCOMPARE(checkColumns(), QStringList());
}

void TestAllYpColl::everyShownColumnHasACaption()
{
    // The debtors' user fields are named as the persons' setup names them.
    TVell_HoldersInfo &holders = m_desk->info.Holders_Info;
    const auto before = std::exchange(holders.Get_FieldCaption_Holder, &Vell_GetFieldCaption);
    const auto restore = qScopeGuard([&holders, before] { holders.Get_FieldCaption_Holder = before; });
    TVell_AllYpCollF *window = openWithAllColumns();
    QVERIFY(window);
    QVERIFY2(Test_RawColumnHeadings(*window->View1).isEmpty(), qPrintable(Test_RawColumnHeadings(*window->View1).join(u", "_s)));
    window->DispOtherCasesL->setChecked(true);
    window->DispOtherPersonCasesL->setChecked(true);
    window->DisplayPlusL->setChecked(true);
    for (int tab = 0; tab < TVell_AllYpCollBaseF::DetailTabs; ++tab)
        window->DetTabs->setCurrentIndex(tab);
    QStringList raw;
    for (TOxalGridTableView *view : {window->ViewTel, window->ViewYpo, window->ViewPay, window->ViewEpi, window->ViewTry,
                                     window->ViewAAll, window->OView, window->OPView}) {
        QVERIFY2(view->columnCount() > 0, qPrintable(view->objectName()));
        for (const QString &field : Test_RawColumnHeadings(*view))
            raw << view->objectName() + u'.' + field;
    }
    QVERIFY2(raw.isEmpty(), qPrintable(raw.join(u", "_s)));
}

void TestAllYpColl::bigPhoneNumberAndItsCopy()
{
    TVell_AllYpCollF *window = openOn(WorkbenchSet);
    QVERIFY(window);
    QVERIFY(window->GYQ->locate(u"ANTI_ID"_s, FirstWorkbenchDebtor));
    window->DetTabs->setCurrentIndex(TVell_AllYpCollBaseF::TelTab);
    window->DisplayPlusL->setChecked(true);
    QVERIFY(!window->BigTelLabel->isVisible());
    window->DispCurrTelOn->setChecked(true);
    QVERIFY(window->BigTelLabel->isVisible());
    QCOMPARE(window->BigTelLabel->text(), u" 210 1234 567 "_s);
    window->CopyTel2ClipL->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"2101234567"_s);
    // The other debtor has no phones: the panel empties.
    QVERIFY(window->GYQ->locate(u"ANTI_ID"_s, SecondWorkbenchDebtor));
    QCOMPARE(window->BigTelLabel->text(), QString());
}

void TestAllYpColl::detailsKeepTheirHeight()
{
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    window->DisplayPlusL->setChecked(true);
    QCoreApplication::processEvents();
    QCOMPARE(window->DetPanel->height(), 180);
    // The user drags the splitter's handle 60 points up.
    QWidget *handle = window->DetSplitter->handle(1);
    const QPoint grip = handle->rect().center();
    const auto mouse = [handle](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, grip - QPoint(0, 60), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, grip - QPoint(0, 60), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window->DetPanel->height(), 240);
    Test_CloseWindowOfKind(TVell_AllYpCollF::WindowKind);
    window = openOn(m_demoSet);
    QVERIFY(window);
    QCoreApplication::processEvents();
    QVERIFY(window->DetPanel->isVisible());
    QCOMPARE(window->DetPanel->height(), 240);
    window->DisplayPlusL->setChecked(false);
}

void TestAllYpColl::detailsShownInAMaximisedWindow_data()
{
    QTest::addColumn<bool>("maximisedFirst");
    QTest::addColumn<bool>("settingsShown");
    QTest::newRow("details shown, then maximised") << false << false;
    QTest::newRow("maximised, then details shown") << true << false;
    QTest::newRow("with the settings shown") << false << true;
}

void TestAllYpColl::detailsShownInAMaximisedWindow()
{
    QFETCH(bool, maximisedFirst);
    QFETCH(bool, settingsShown);
    TVell_AllYpCollF *window = openOn(m_demoSet);
    QVERIFY(window);
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QVERIFY(frame);
    window->DispSettingsL->setChecked(settingsShown);
    // The area a 1366 x 768 screen leaves under the main window's bars.
    QWidget *main = frame->mdiArea()->window();
    const QSize screen = main->size();
    const auto restore = qScopeGuard([main, screen] { main->resize(screen); });
    main->resize(1366, 600);
    if (maximisedFirst)
        frame->showMaximized();
    window->DisplayPlusL->setChecked(true);
    if (!maximisedFirst)
        frame->showMaximized();
    QCoreApplication::processEvents();
    QVERIFY(frame->isMaximized());
    QVERIFY(window->DetTabs->isVisible());
    QVERIFY(window->DetTabs->height() > 0);
    // Inside the area the maximised window fills, with room for the phones' rows.
    QWidget *area = frame->mdiArea()->viewport();
    const QRect tabs(window->DetTabs->mapTo(area, QPoint()), window->DetTabs->size());
    QVERIFY2(area->rect().contains(tabs), qPrintable(u"%1,%2 %3x%4 in %5x%6, form %7x%8"_s.arg(tabs.x()).arg(tabs.y())
                                                            .arg(tabs.width()).arg(tabs.height())
                                                            .arg(area->width()).arg(area->height())
                                                            .arg(window->width()).arg(window->height())));
    QVERIFY(window->ViewTel->table()->isVisible());
    QVERIFY(window->ViewTel->table()->height() > 0);
    QVERIFY(window->YpGr->height() > 0);
}

QTEST_MAIN(TestAllYpColl)
#include "tst_AllYpColl.moc"
