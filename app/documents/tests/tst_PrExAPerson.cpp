// The print of one person against the test office over the demo rows,
// offscreen, behind a recording proxy: the route and one window per person,
// the kinds and captions of customers and opponents, the moves by case and by
// date with the totals read back by LibreOffice, the status and start-date
// criteria and their description, the move dates that narrow the moves but
// not the totals, a fixed number of requests whatever the number of cases,
// the stop when no case matches, the type list and its picker, and the fees
// hidden from a user without the right.

#include "PrExTestSupport.h"

#include <EkLibreOffice.h>
#include <TavrionProcessLocale.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Scans.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_GetCasesClass.h>
#include <Vell_CategTree.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_PrExAPerson.h>
#include <Vell_Routes.h>
#include <Vell_SetupDocuments.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Ids of the two rows onlyWhereTheMainCustomer inserts and later deletes by the same numbers.
constexpr int ExtraCase = 34001;
constexpr int SecondaryLink = 34002;
// The status of every demo case.
constexpr int DemoCaseStatus = 1960;

// The kinds of the list by their codes.
int kindRow(const TVellPrExAPersonF &window, const QString &code)
{
    // The closing bracket is part of the match, so a code cannot match a longer one that begins
    // with it: 0312 looks for "[0312]".
    for (int row = 0; row < window.LB->count(); ++row)
        if (window.LB->item(row)->text().startsWith(u'[' + code + u']'))
            return row;
    // Passed on to setCurrentRow by open(), -1 leaves no row selected, so an unknown code does not
    // pick some other kind.
    return -1;
}

QStringList memos(TOxalDataSet &moves)
{
    // The moves-by-case kind can leave its moves filtered to one case. The filter is lifted to
    // reach the rows of every case and then put back as it was, so that reading changes nothing
    // for the window.
    QStringList texts;
    const bool filtered = moves.isFiltered();
    moves.setFiltered(false);
    for (int row = 0; row < moves.recordCount(); ++row)
        texts << moves.valueAt(row, moves.fieldIndex(u"EN_MEMO"_s)).toString();
    moves.setFiltered(filtered);
    return texts;
}

// Counted from today, so the ranges of the tests move along with the day they are run.
TDateTime daysBefore(int days) { return Oxal_FromQDate(QDate::currentDate().addDays(-days)); }

} // namespace

// The tests share one office, one proxy and one login, and run in the order of the slots, which
// matters twice: typeListAndPicker leaves types that later windows pick up, and
// feesHiddenWithoutTheRight changes the user. A test opens a window with open(), then either calls
// Get_Data directly to look at the data sets and variables, or writes a document and reads it back
// as text.
class TestPrExAPerson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneWindowPerPerson();
    void kindsAndCaptions_data();
    void kindsAndCaptions();
    void restrictionMarker_data();
    void restrictionMarker();
    void movesByCaseThenDate();
    void movesByDateOverAllCases();
    void statusPanelWhileTheEngineRuns();
    void everyStatusDropsTheCriterion();
    void caseCriteriaText_data();
    void caseCriteriaText();
    void onlyWhereTheMainCustomer();
    void moveDatesLeaveTheTotals();
    void noRequestPerCase();
    void noCaseWritesNoDocument();
    void typeListAndPicker();
    void everyKindReadsBack_data();
    void everyKindReadsBack();
    void feesHiddenWithoutTheRight();

private:
    void logIn(const QString &user);
    TVellPrExAPersonF *open(int personId, const QString &kind = QString());
    QString wordText(TVellPrExAPersonF &window, const QString &templ);
    int personOf(const QString &taxNumber);

    // The desk talks to the proxy's port and the proxy to the office's. Members are destroyed in
    // reverse order, so the desk goes first and the office last.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
    int m_customer = 0;
    int m_opponent = 0;
    int m_lawyer = 0;
};

int TestPrExAPerson::personOf(const QString &taxNumber)
{
    // The first row is taken without a check: the tax number must belong to a person of the demo
    // rows. The question goes straight to the office, so it is not among the proxy's requests.
    return m_office.query(u"select SY_ID from T_SYNALL where SY_AFM = ?"_s, {taxNumber}).rows.at(0).at(0).toInt();
}

void TestPrExAPerson::logIn(const QString &user)
{
    // Without this the assignment below would build the new desk while the old one was still
    // alive, as it destroys the old value only after the new one exists.
    m_desk.reset();
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-"_s + user);
    // A failure here returns only from logIn; the calling test carries on, though already marked
    // as failed.
    QVERIFY(m_desk->open(1366, 768, user));
    Vell_SetupDocuments(*m_desk->info.Registry);
    // The type button of the window opens its picker through this route, which typeListAndPicker
    // relies on. It is filled on the registry of the new desk, so it has to be repeated with each
    // login.
    m_desk->info.Registry->Routes.Cases.Vell_ShowEnTypePicker.Fill(&Vell_ShowEnTypePicker);
    Vell_InitEnTypeRoots();
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
}

void TestPrExAPerson::initTestCase()
{
    // The order is fixed: the proxy needs the port of a started office, and the login needs the
    // port of the proxy. The three ids are looked up once and stay the same when another user logs
    // in.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    logIn(u"DEMO"_s);
    m_customer = personOf(u"045123787"_s);
    m_opponent = personOf(u"134679855"_s);
    m_lawyer = personOf(u"156347811"_s);
}

void TestPrExAPerson::init()
{
    // logIn does this too, but only when a desk is made; here each test starts from the same
    // templates.
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
}

void TestPrExAPerson::cleanup()
{
    // Windows are found by kind and person, so each of the three persons is tried. A test that
    // closed its window itself, or opened none, finds nothing to close.
    for (int person : {m_customer, m_opponent, m_lawyer})
        if (TOxalFormF *window = Find_WindowForm(TVellPrExAPersonF::WindowKind, person))
            window->CloseWindow();
    if (TOxalFormF *picker = Find_WindowForm(TGetEnTypeF::WindowKind, 0))
        picker->CloseWindow();
    // Carries out deletions still waiting for the event loop, so that the next test does not come
    // upon a window closed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TVellPrExAPersonF *TestPrExAPerson::open(int personId, const QString &kind)
{
    // The route gives no window back, so it is looked up by kind and person. The result is null if
    // there is none or if it is of another class, and callers check for that.
    Vell_Routes().Documents.Vell_ShowPrExAPerson.Run(QString(), personId);
    auto *window = qobject_cast<TVellPrExAPersonF *>(Find_WindowForm(TVellPrExAPersonF::WindowKind, personId));
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    if (!kind.isEmpty()) {
        // Choosing a row from code sends no click, so the click handler is called by hand to make
        // the window take up the kind. With an empty kind the window stays as the route opened it.
        window->LB->setCurrentRow(kindRow(*window, kind));
        window->LBClick();
    }
    return window;
}

QString TestPrExAPerson::wordText(TVellPrExAPersonF &window, const QString &templ)
{
    // The document is written only if the template could be selected. Either failure comes back as
    // text, so the caller's search fails and prints the reason in place of a document.
    if (!window.SelectTemplate(templ) || !window.WordBClick())
        return u"no document: "_s + window.wrep->LastErrMsg();
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window.wrep->OutFile(), &error);
    // An empty result is replaced by the reader's error for the same purpose.
    return text.isEmpty() ? error : text;
}

void TestPrExAPerson::oneWindowPerPerson()
{
    TVellPrExAPersonF *window = open(m_customer);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->width() <= 1366 && window->height() <= 768);
    // Room for the main window's menu, tool and status bars on a 1366x768 screen.
    QVERIFY2(window->minimumSizeHint().height() <= 620 && window->minimumSizeHint().width() <= 1366,
             qPrintable(QString::number(window->minimumSizeHint().height())));
    QVERIFY(!window->PGType->isTabVisible(TVell_PrExF::PagePrinter));
    QVERIFY(!window->PGType->isTabVisible(TVell_PrExF::PageExcel));
    QVERIFY(!window->SortPanel->isVisibleTo(window));
    // Focus can be checked only in an active window, and offscreen the window may not become
    // active; then the check is passed over.
    QVERIFY(window->OnlyBasicOn->hasFocus() || !window->isActiveWindow());
    QVERIFY(window->EnergKindList->ListBox()->count() == 0);
    // The second run for the same person must lead to the window already open, and the pointers
    // are compared to show it. Another person must get a window of their own.
    Vell_Routes().Documents.Vell_ShowPrExAPerson.Run(QString(), m_customer);
    QCOMPARE(Find_WindowForm(TVellPrExAPersonF::WindowKind, m_customer), window);
    TVellPrExAPersonF *other = open(m_opponent);
    QVERIFY(other && other != window);
}

void TestPrExAPerson::kindsAndCaptions_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("firstCode");
    QTest::addColumn<QString>("basicCaption");
    QTest::newRow("customer") << u"customer"_s << u"PREX_A_CUST"_s << u"Πελάτου"_s << u"0311"_s
                              << u"Μόνο σε Όσες είναι ο <b>βασικός</b> Πελάτης"_s;
    QTest::newRow("opponent") << u"opponent"_s << u"PREX_A_ANTI"_s << u"Αντιδίκου"_s << u"0341"_s
                              << u"Μόνο σε Όσες είναι ο <b>βασικός</b> Αντίδικος"_s;
    // The empty section is the sign for kindsAndCaptions that only an empty list of kinds is to be
    // checked.
    QTest::newRow("a lawyer gets no kinds") << u"lawyer"_s << QString() << QString() << QString() << QString();
}

void TestPrExAPerson::kindsAndCaptions()
{
    QFETCH(QString, who);
    QFETCH(QString, section);
    QFETCH(QString, word);
    QFETCH(QString, firstCode);
    QFETCH(QString, basicCaption);
    const int person = who == u"customer"_s ? m_customer : who == u"opponent"_s ? m_opponent : m_lawyer;
    TVellPrExAPersonF *window = open(person);
    QVERIFY(window);
    if (section.isEmpty()) {
        QCOMPARE(window->LB->count(), 0);
        // The window of such a person has no section or captions to compare, so the test ends
        // here.
        return;
    }
    QCOMPARE(window->PrExSection, section);
    QCOMPARE(window->BasCaption(), u"Εξαγωγή %1: [%2] %3"_s.arg(word).arg(person).arg(Get_SY_Descr(person)));
    QCOMPARE(window->OnlyBasicOn->text(), basicCaption);
    QCOMPARE(window->LB->count(), 4);
    QCOMPARE(window->LB->item(0)->text(), u"[%1] - Εκτύπωση Στοιχείων"_s.arg(firstCode));
    QVERIFY(window->LB->item(1)->text().endsWith(u"Ειδών  κατά Υπόθεση /Ημερ/νία"_s));
    // The comparison above builds its expected caption with Get_SY_Descr, so a wrong description
    // could stand on both sides. For the customer the name is therefore spelled out.
    if (who == u"customer"_s)
        QCOMPARE(window->BasCaption(), u"Εξαγωγή Πελάτου: [%1] Παπαδόπουλος Νικόλαος"_s.arg(person));
}

void TestPrExAPerson::restrictionMarker_data()
{
    QTest::addColumn<int>("casesByDept");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cases restricted by department") << 1 << true;
    QTest::newRow("no restriction") << 0 << false;
}

void TestPrExAPerson::restrictionMarker()
{
    QFETCH(int, casesByDept);
    QFETCH(bool, shown);
    TVell_DeptAccessSettings &access = Vell_ApplInfo->Vell_DeptAccessSettings;
    // The settings belong to the whole application, so a copy is kept. They are put back as soon
    // as the window is open and before the first check, because a failed check leaves the function
    // at once and later tests would run with the changed values.
    const TVell_DeptAccessSettings saved = access;
    access.CTL_ACCESS_DEPT = 1;
    // The other setting is 1 in both rows, so this one alone decides whether the marker shows.
    access.CasesByDept = casesByDept;
    TVellPrExAPersonF *window = open(m_customer);
    access = saved;
    QVERIFY(window);
    // The settings are already restored by now: the window must have taken the restriction while
    // it was opening.
    QCOMPARE(window->Shape1->isVisibleTo(window), shown);
    QCOMPARE(window->Criterio_Dept, shown);
}

// The demo moves of the person's two cases: four in Α-101/2026, one fee in
// Π-201/2026; expenses 120 paid against 125 charged, fees 1,050 charged.
void TestPrExAPerson::movesByCaseThenDate()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    TVellPrExAPersonF *window = open(m_customer, u"0312"_s);
    QVERIFY(window);
    const QString text = wordText(*window, u"WA0312_MOVES"_s);
    // The positions of the two case headings divide the text: moves of the first case must lie
    // between them, the fee of the second after the later one. indexOf gives -1 for a missing
    // heading, hence the check that the first is at least 0.
    const qsizetype first = text.indexOf(u"Υπόθεση Α-101/2026"_s);
    const qsizetype second = text.indexOf(u"Υπόθεση Π-201/2026"_s);
    QVERIFY2(first >= 0 && second > first, qPrintable(text));
    for (const QString &memo : {u"Δικαστικό ένσημο"_s, u"Αμοιβή κατάθεσης αγωγής"_s, u"Πληρεξούσιο προς τον δικηγόρο"_s,
                                u"Παράβολο κατάθεσης αγωγής"_s}) {
        const qsizetype at = text.indexOf(memo);
        QVERIFY2(at > first && at < second, qPrintable(memo + u'\n' + text));
    }
    QVERIFY2(text.indexOf(u"Αμοιβή σύνταξης μήνυσης"_s) > second, qPrintable(text));
    // The five moves named above and the two parts of the payment make seven. With those parts
    // expenses come to 120 + 120 - 125 = 115 and fees to 480 - 1,050 = -570, together -455, the
    // figures compared below.
    QCOMPARE(text.count(u"Κίνηση "_s), 7);
    QVERIFY2(text.contains(u"Πελάτης της υπόθεσης: Παπαδόπουλος Νικόλαος"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Αντίδικος της υπόθεσης: "_s + Get_SY_Descr(m_opponent)), qPrintable(text));
    // The demo payment of 600 credits Α-101/2026 120 against expenses and 480 against fees.
    for (const auto &[name, value] : {std::pair{u"Exoda"_s, 115.0}, std::pair{u"Amoibes"_s, -570.0},
                                      std::pair{u"Total"_s, -455.0}, std::pair{u"Rest"_s, 0.0}})
        QCOMPARE(window->wrep->OxalVarByName(name).AsFloat(), value);
    // The by-case kind leaves its three sets filtered after the document is written, which is why
    // memos() and everyKindReadsBack lift the filter before reading rows.
    QVERIFY(window->Eco->isFiltered() && window->EcoEx->isFiltered() && window->EcoAm->isFiltered());
}

void TestPrExAPerson::movesByDateOverAllCases()
{
    TVellPrExAPersonF *window = open(m_customer, u"0313"_s);
    QVERIFY(window);
    // Get_Data is called here without a document, so the test asks for the cases and the moves
    // itself. The tests that go through wordText leave these two flags alone.
    window->AskforYpothes = window->AskforEco = true;
    QVERIFY(window->Get_Data());
    QVERIFY(!window->Eco->isFiltered() && !window->EcoEx->isFiltered() && !window->EcoAm->isFiltered());
    QCOMPARE(window->Eco->recordCount(), 7);
    QList<QDate> dates;
    QSet<int> cases;
    for (int row = 0; row < window->Eco->recordCount(); ++row) {
        dates << window->Eco->valueAt(row, window->Eco->fieldIndex(u"EN_DATE"_s)).toDate();
        cases << window->Eco->valueAt(row, window->Eco->fieldIndex(u"EN_YPOTH"_s)).toInt();
    }
    // Moves of the same day may stand in either order, as is_sorted accepts equal dates. Together
    // with the two cases counted below this shows one run of dates across both cases, not one run
    // for each.
    QVERIFY(std::is_sorted(dates.begin(), dates.end()));
    QCOMPARE(cases.size(), 2);
    // The three fee moves and the four expense moves add up to the seven of the full list.
    QCOMPARE(window->EcoAm->recordCount(), 3);
    QCOMPARE(window->EcoEx->recordCount(), 4);
    // A plain return, not a skip: the data checks above have been made and still count without
    // LibreOffice.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        return;
    const QString text = wordText(*window, u"WA0313_MOVES"_s);
    QCOMPARE(text.count(u"Κίνηση "_s), 7);
}

void TestPrExAPerson::statusPanelWhileTheEngineRuns()
{
    TVellPrExAPersonF *window = open(m_customer, u"0324"_s);
    QVERIFY(window);
    QStringList shown;
    // Called as the engine starts each scan, it notes the text of the second panel at that moment.
    // After the run the panel is empty again, so the text has to be caught on the way.
    window->wrep->OnScanBefore = [window, &shown](TEkScanInfo &) { shown << window->SB->Panels().Items(1)->Text(); };
    QVERIFY(window->SelectTemplate(u"WA0324_CASES"_s));
    QVERIFY(window->WordBClick());
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first(), u"Προετοιμασία RTF"_s);
    QVERIFY(window->SB->Panels().Items(1)->Text().isEmpty());
    QCOMPARE(window->VarText(u"cnt"_s), u"2"_s);
}

void TestPrExAPerson::everyStatusDropsTheCriterion()
{
    TVellPrExAPersonF *window = open(m_customer, u"0324"_s);
    QVERIFY(window);
    window->AskforYpothes = true;
    window->CaseStatOn->setChecked(true);
    // Every box is set, not only the wanted one, so a status ticked beforehand cannot widen the
    // choice.
    for (int i = 0; i < window->CaseStatusCB->ItemCount(); ++i)
        window->CaseStatusCB->SetChecked(i, window->CaseStatusCB->ItemID(i) == DemoCaseStatus);
    QVERIFY(window->Get_Data());
    QVERIFY(window->CaseStatOn->isChecked());
    // The query text is searched for the column without regard to case, since only its presence
    // matters.
    QVERIFY(Vell_ZephCases().QueryText().contains(u"YP_STATUS"_s, Qt::CaseInsensitive));
    // With every status ticked the criterion excludes nothing, so Get_Data unticks its box and
    // leaves the column out of the query. Both cases must still be found.
    window->CaseStatusCB->SetCheckedAll();
    QVERIFY(window->Get_Data());
    QVERIFY(!window->CaseStatOn->isChecked());
    QVERIFY(!Vell_ZephCases().QueryText().contains(u"YP_STATUS"_s, Qt::CaseInsensitive));
    QCOMPARE(window->Yp->recordCount(), 2);
}

void TestPrExAPerson::caseCriteriaText_data()
{
    QTest::addColumn<bool>("startDate");
    QTest::addColumn<QString>("begins");
    QTest::newRow("no criteria") << false << u"Όλες"_s;
    // The two leading blanks belong to the text: the description is compared from its first
    // character.
    QTest::newRow("only the start date") << true << u"  Με Έναρξη: "_s;
}

void TestPrExAPerson::caseCriteriaText()
{
    QFETCH(bool, startDate);
    QFETCH(QString, begins);
    TVellPrExAPersonF *window = open(m_customer, u"0324"_s);
    QVERIFY(window);
    QVERIFY(!window->CaseDateOn->isChecked());
    window->AskforYpothes = true;
    window->CaseDateOn->setChecked(startDate);
    // The dates are set in both rows of the test. Without the tick the text must still say that
    // all cases are taken, so the box decides and not the dates.
    window->CaseBegDate->SetDateFrom(daysBefore(400));
    window->CaseBegDate->SetDateTo(daysBefore(0));
    QVERIFY(window->Get_Data());
    QVERIFY2(window->VarText(u"CASE_CRITERIA"_s).startsWith(begins), qPrintable(window->VarText(u"CASE_CRITERIA"_s)));
}

// The person as a customer of a case whose main customer is another.
void TestPrExAPerson::onlyWhereTheMainCustomer()
{
    // The case goes to another person as its main customer, and the '-' in CRY_MAIN makes the
    // tested person a further customer only. All cases are then the two of the demo rows plus this
    // one, 3, and those with the person as main customer remain 2.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) "
                     "values (?, ?, 0, 'Δ-900/2026', 'Δεύτερος πελάτης')"_s,
                     {ExtraCase, personOf(u"099887768"_s)});
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, 1, '-')"_s,
                     {SecondaryLink, ExtraCase, m_customer});
    TVellPrExAPersonF *window = open(m_customer, u"0324"_s);
    QVERIFY(window);
    window->AskforYpothes = true;
    // The outcomes are kept in variables and checked only after both rows are deleted: a failed
    // check here would return with the extra case still in the office, and later tests count on
    // two cases.
    const bool all = window->Get_Data();
    const int allCases = window->Yp->recordCount();
    window->OnlyBasicOn->setChecked(true);
    const bool main = window->Get_Data();
    const int mainCases = window->Yp->recordCount();
    m_office.execute(u"delete from T_CROSSYP where CRY_ID = ?"_s, {SecondaryLink});
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {ExtraCase});
    QVERIFY(all && main);
    QCOMPARE(allCases, 3);
    QCOMPARE(mainCases, 2);
}

void TestPrExAPerson::moveDatesLeaveTheTotals()
{
    TVellPrExAPersonF *window = open(m_customer, u"0312"_s);
    QVERIFY(window);
    window->AskforYpothes = window->AskforEco = true;
    window->EnergDateOn->setChecked(true);
    // Both ends belong to the range: the query below uses between, which includes them, with the
    // same 100 and 91 days.
    window->EnergDate->SetDateFrom(daysBefore(100));
    window->EnergDate->SetDateTo(daysBefore(91));
    QVERIFY(window->Get_Data());
    const TOxalTableImage inRange = m_office.query(
        u"select EN_MEMO from T_ECONOM join T_YPOTHES on YP_ID = EN_YPOTH where YP_ARC1 in ('Α-101/2026', 'Π-201/2026')"
        " and EN_DATE between current_date - 100 and current_date - 91"_s);
    QStringList expected;
    for (const QVariantList &row : inRange.rows)
        expected << row.at(0).toString();
    // Guards the comparison that follows: the range must hold a known move and clearly fewer than
    // the seven moves in all, or equal lists would not show that the dates narrow anything.
    QVERIFY(expected.contains(u"Δικαστικό ένσημο"_s) && expected.size() < 5);
    QCOMPARE(memos(*window->Eco), expected);
    // The same totals as in movesByCaseThenDate, which sets no dates: the range applies to the
    // moves listed and not to the sums.
    QCOMPARE(window->wrep->OxalVarByName(u"Total"_s).AsFloat(), -455.0);
    QCOMPARE(window->wrep->OxalVarByName(u"Exoda"_s).AsFloat(), 115.0);
}

// The same requests for one case as for two.
void TestPrExAPerson::noRequestPerCase()
{
    TVellPrExAPersonF *window = open(m_customer, u"0312"_s);
    QVERIFY(window);
    window->AskforYpothes = window->AskforEco = true;
    const auto requestsOfOneRun = [this, window] {
        // Cleared first, so that only the requests of this run are counted, not those made while
        // the window opened.
        m_proxy->clear();
        const bool found = window->Get_Data();
        // -1 marks a run that found no case. Two such runs would compare as equal, so the check
        // that the first count is above 0 is needed as well.
        return found ? int(m_proxy->requests().size()) : -1;
    };
    const int twoCases = requestsOfOneRun();
    QCOMPARE(window->Yp->recordCount(), 2);
    window->CaseDateOn->setChecked(true);
    // A start within the last 150 days leaves one of the two cases, as the record count confirms
    // before the numbers of requests are compared.
    window->CaseBegDate->SetDateFrom(daysBefore(150));
    window->CaseBegDate->SetDateTo(daysBefore(0));
    const int oneCase = requestsOfOneRun();
    QCOMPARE(window->Yp->recordCount(), 1);
    QVERIFY(twoCases > 0);
    QCOMPARE(oneCase, twoCases);
}

void TestPrExAPerson::noCaseWritesNoDocument()
{
    TVellPrExAPersonF *window = open(m_customer, u"0312"_s);
    QVERIFY(window);
    window->CaseDateOn->setChecked(true);
    // The range lies more than twenty years back, where no demo case begins.
    window->CaseBegDate->SetDateFrom(daysBefore(9000));
    window->CaseBegDate->SetDateTo(daysBefore(8000));
    QVERIFY(window->SelectTemplate(u"WA0312_MOVES"_s));
    // The documents are named by the second: an earlier test's may bear the name.
    const QDir temp(Appl_Info->FilesInfo->Temp_Path);
    for (const QString &made : temp.entryList({u"Made_by_*"_s}, QDir::Files))
        QFile::remove(temp.filePath(made));
    // Made just before the button is pressed, so that the one message it counts is the one of this
    // run.
    TOxalMessageRecorder messages;
    QVERIFY(!window->WordBClick());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν βρέθηκε καμμία υπόθεση!"_s);
    // This says something only because the leftovers were removed above; a file written by an
    // earlier test could otherwise bear the same name.
    QVERIFY(!QFile::exists(window->wrep->OutFile()));
}

void TestPrExAPerson::typeListAndPicker()
{
    TVellPrExAPersonF *window = open(m_customer);
    QVERIFY(window);
    QCOMPARE(window->EnergKindList->ListBox()->count(), 0);
    window->EnergKindListListBoxButtonClicked(1);
    auto *picker = qobject_cast<TGetEnTypeF *>(Find_WindowForm(TGetEnTypeF::WindowKind, 0));
    QVERIFY(picker);
    QVERIFY(picker->YpL->topLevelItemCount() > 0);
    // Walks the whole tree, children included. The blanks are taken out of a code before its
    // beginning is compared, so spacing inside it does not matter.
    for (QTreeWidgetItemIterator it(picker->YpL); *it; ++it)
        QVERIFY2((*it)->text(TGetEnTypeF::TREECODE_COL).remove(u' ').startsWith(u"04"_s),
                 qPrintable((*it)->text(TGetEnTypeF::DESCR_COL)));
    const int fee = 43;
    // The test plays the picker's part: the chosen id is put in the shared array and the window is
    // told through its callback, with no click in the tree.
    Appl_Info->Var_Arr[0] = fee;
    window->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QCOMPARE(window->TypeIDs(), TOxalIntegerArray{fee});
    QCOMPARE(window->LastEncateg, fee);
    // Counting starts at 1 because the fee already takes one place, so the list ends exactly at
    // MaxTypes. The made-up ids begin at 1001 and cannot clash with 43.
    for (int i = 1; i < TVellPrExAPersonF::MaxTypes; ++i)
        window->EnergKindList->ListBox()->AddItem(u"Είδος %1"_s.arg(i), 1000 + i);
    TOxalMessageRecorder messages;
    // With a full list the same button only gives the message, and the count must not change.
    window->EnergKindListListBoxButtonClicked(1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    QCOMPARE(window->EnergKindList->ListBox()->count(), TVellPrExAPersonF::MaxTypes);
    window->CloseWindow();
    // The closed window has to be really gone; otherwise the next open could find it again, and
    // the list would prove nothing about being kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TVellPrExAPersonF *again = open(m_customer);
    QVERIFY(again);
    // The types outlive the window. The checks for an empty list, here and in oneWindowPerPerson,
    // therefore have to run before this point.
    QCOMPARE(again->EnergKindList->ListBox()->count(), TVellPrExAPersonF::MaxTypes);
    QVERIFY(again->TypeIDs().contains(fee));
}

void TestPrExAPerson::everyKindReadsBack_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("templ");
    // The two flags tell which lines the test looks for in the text: the case lines, the move
    // lines, both or neither. The print by date is not searched for case lines.
    QTest::addColumn<bool>("cases");
    QTest::addColumn<bool>("moves");
    QTest::newRow("person file") << u"customer"_s << u"0311"_s << u"WA0311_PERSON"_s << false << false;
    QTest::newRow("moves by case") << u"customer"_s << u"0312"_s << u"WA0312_MOVES"_s << true << true;
    QTest::newRow("moves by date") << u"customer"_s << u"0313"_s << u"WA0313_MOVES"_s << false << true;
    QTest::newRow("cases") << u"customer"_s << u"0324"_s << u"WA0324_CASES"_s << true << false;
    QTest::newRow("opponent's moves by case") << u"opponent"_s << u"0342"_s << u"WA0342_MOVES"_s << true << true;
}

// Every demo template of the print of one person, opened in a word
// processor under the Greek regional settings: the person, the cases and
// each move with its date and its amounts in the office's forms.
void TestPrExAPerson::everyKindReadsBack()
{
    QFETCH(QString, who);
    QFETCH(QString, kind);
    QFETCH(QString, templ);
    QFETCH(bool, cases);
    QFETCH(bool, moves);
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
    // Stays alive to the end of the function, past the amounts formatted below with the default
    // QLocale.
    const TavrionOfficeLocale office;
    const int person = who == u"customer"_s ? m_customer : m_opponent;
    TVellPrExAPersonF *window = open(person, kind);
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(templ));
    // A real click, unlike the direct call in wordText, so the link between button and handler is
    // covered too. A click gives no result back; success is read from the engine.
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QVERIFY2(window->wrep->ExecuteSuccessful(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    QStringList expected{Appl_Info->CompanyName};
    // In SQL a name joined with a null part is null as a whole. Such a value arrives as empty text
    // and is dropped below.
    const QVariantList card = m_office.query(u"select SY_LNAME || ' ' || SY_FNAME, SY_AFM, SY_ADDR1, SY_CITY1, SY_TEL1, "
                                             "SY_EMAIL from T_SYNALL where SY_ID = ?"_s, {person}).rows.at(0);
    // Empty fields are left out: every text contains the empty string, so they would check nothing
    // and would still add to the count of expected parts.
    for (const QVariant &value : card)
        if (!value.toString().trimmed().isEmpty())
            expected << value.toString().trimmed();
    const auto eachRow = [](TOxalDataSet &rows, const std::function<QString(int row)> &line) {
        QStringList lines;
        // As in memos(), the filter is lifted for the reading and put back, so that lines of every
        // case are expected and not only those of the case last shown.
        const bool filtered = rows.isFiltered();
        rows.setFiltered(false);
        for (int row = 0; row < rows.recordCount(); ++row)
            lines << line(row);
        rows.setFiltered(filtered);
        return lines;
    };
    const auto value = [](TOxalDataSet &rows, int row, const QString &field) {
        return rows.valueAt(row, rows.fieldIndex(field));
    };
    const auto date = [](const QVariant &value) { return value.toDate().toString(u"dd.MM.yyyy"_s); };
    // A zero prints empty unless the window asks for zeros.
    const auto amount = [](const QVariant &value) {
        // With Greek settings 1050 becomes "1.050,00". A move with no charge and a credit of 480
        // is expected with nothing between the word for charge and the word for credit but their
        // two blanks.
        return value.toDouble() == 0 ? QString() : QLocale().toString(value.toDouble(), 'f', 2);
    };
    if (cases)
        expected << eachRow(*window->Yp, [&](int row) {
            // The three values go in with one call, so a percent sign in a case title is not taken
            // for a place to fill. The line break is part of what is searched, so the start date
            // must stand directly under the title.
            return u"Υπόθεση %1 - %2\nΈναρξη: %3"_s.arg(value(*window->Yp, row, u"YP_ARC1"_s).toString().trimmed(),
                                                      value(*window->Yp, row, u"YP_THEMA"_s).toString().trimmed(),
                                                      date(value(*window->Yp, row, u"YP_BEGDATE"_s)));
        });
    if (moves)
        expected << eachRow(*window->Eco, [&](int row) {
            return u"%1 %2 Χρέωση %3 Πίστωση %4"_s.arg(date(value(*window->Eco, row, u"EN_DATE"_s)),
                                                      value(*window->Eco, row, u"EN_MEMO"_s).toString().trimmed(),
                                                      amount(value(*window->Eco, row, u"EN_DEBIT"_s)),
                                                      amount(value(*window->Eco, row, u"EN_CREDIT"_s)));
        });
    // Makes sure that the person's card gave values to look for; the company name alone would be
    // too weak a test.
    QVERIFY(expected.size() > 4);
    for (const QString &part : std::as_const(expected))
        QVERIFY2(text.contains(part), qPrintable(part + u'\n' + text));
}

// Last: it logs the secretary in, who may not see fees.
void TestPrExAPerson::feesHiddenWithoutTheRight()
{
    // The login is not changed back, so a test placed after this one would run without the right
    // to see fees.
    logIn(u"SOFIA"_s);
    TVellPrExAPersonF *window = open(m_customer, u"0312"_s);
    QVERIFY(window);
    window->AskforYpothes = window->AskforEco = true;
    QVERIFY(window->Get_Data());
    // The totals are covered like the fees themselves: with expenses of 115 in view, a total of
    // -455 would give the fees away as -570.
    for (const QString &name : {u"Am_Credit"_s, u"Am_Debit"_s, u"Tot_Credit"_s, u"Tot_Debit"_s, u"Amoibes"_s,
                                u"Total"_s})
        QCOMPARE(window->VarText(name), u"@@@"_s);
    QCOMPARE(window->wrep->OxalVarByName(u"Exoda"_s).AsFloat(), 115.0);
    // The seven moves less the three of fees leave four, the same number as the expense moves in
    // movesByDateOverAllCases.
    QCOMPARE(window->Eco->recordCount(), 4);
    for (int row = 0; row < window->Eco->recordCount(); ++row)
        QVERIFY(!window->Eco->valueAt(row, window->Eco->fieldIndex(u"ET_TREECODE"_s)).toString().startsWith(u"04001"_s));
    QCOMPARE(window->EcoAm->recordCount(), 0);
}

QTEST_MAIN(TestPrExAPerson)
#include "tst_PrExAPerson.moc"
