// Adding an action series to a case, on the offscreen platform against a real
// server of the test office: the demo holidays of this year and the next, the
// case Α-101/2026 whose court (Πρωτοδικείο Αθηνών) lies in Attica, and test
// series written before the caches are loaded. Every expected date was
// counted by hand: 2026-03-20 is a Friday and 25 March a holiday for all
// courts.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Strings.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_Registry.h>
#include <Vell_SetupDiary.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpEnAddSeira.h>
#include <Vell_YpEnF.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int SeiraHearing = 1001;  // keeps a status
constexpr int SeiraFiling = 1002;   // keeps one (a diary task in the demo)
constexpr int SeiraService = 1003;  // keeps none
constexpr int SeiraFee = 1004;      // economic
constexpr int SeiraMemo = 1006;     // related file
constexpr int SeiraIntoDate = 0x4;
constexpr int SeiraIntoLimDate = 0x8;

// One row of a series, filled by position in initTestCase(), so a new member belongs at the end or
// every list there shifts. The amounts default to 0, and only the fee row gives them.
struct TSeiraTestRow {
    // Steps are dated in rising serial. Gaps are allowed: one test series uses 5, 150 and 1000.
    int serial;
    int type;
    // Serial of the step this one is counted from. The first step of each test series names
    // itself, since its dates come from the window and not from a base.
    int base;
    // Days from the base's date, or from its deadline when bit 0x2 is set. A negative number
    // counts back.
    int days;
    // True counts working days only, stored as '+'. False counts calendar days, yet a result that
    // falls on a weekend or holiday still moves on to the next working day.
    bool working;
    // Bits as the tests use them: 0x1 makes the action pending, 0x2 counts from the base's
    // deadline, 0x4 and 0x8 say whether the result goes into the date or the deadline, and
    // 0x7F0000 copies data from the base.
    int attr;
    // Becomes the notes of the action, unless the copy bits take the base's notes instead. For the
    // first step it is what the action gets when the user types nothing over it.
    QString info;
    double debit = 0;
    double credit = 0;
};

// What the case window holds of one new action.
struct TSeiraNewAction {
    // Negative until the case is stored. New actions count downwards, so a higher id means an
    // earlier action.
    int id = 0;
    int table = 0;
    int type = 0;
    QDate date;
    // Stays an invalid QDate when the cell is null, which is how the tests check that a step was
    // left without a deadline.
    QDate limDate;
    // '-' is pending, '+' is done and '*' stands for a type that keeps no status.
    QString status;
    QString memo;
    int thread = 0;
    int state = 0;
    double debit = 0;
    double credit = 0;
    int user = 0;
    int court = 0;
    int bailiff = 0;
    QString bailiffName;
    int lawyer = 0;
    int notary = 0;
    int custSt = 0;
    QString wording;
};

// Gives an invalid date for a null cell, so callers can compare with QDate(). A cell holding a
// date with a time is cut to its date, so the expected values need no time part.
QDate seiraCellDate(const TOxalDataSet &rows, int row, const QString &field)
{
    const int index = rows.fieldIndex(field);
    if (rows.isNullAt(row, index))
        return {};
    const QVariant value = rows.valueAt(row, index);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

// The new actions of the case window, in the order they were added.
QList<TSeiraNewAction> seiraNewActions(const TYpEnF &window)
{
    // Reads the case window's data set in memory, not the server, so the actions are seen before
    // anything is stored.
    const TOxalDataSet &rows = *window.AllEnT;
    const auto cell = [&rows](int row, const char *field) {
        return rows.valueAt(row, rows.fieldIndex(QString::fromLatin1(field)));
    };
    QList<TSeiraNewAction> found;
    for (int row = 0; row < rows.recordCount(); ++row) {
        // 1 marks a row added in this window and not yet stored. Actions the case already had are
        // skipped, so the tests can compare exact counts whatever the demo case holds.
        if (cell(row, "ENCALC_MEMSTATUS").toInt() != 1)
            continue;
        TSeiraNewAction action;
        action.id = cell(row, "EN_ID").toInt();
        action.table = cell(row, "PHYS_TABLEID").toInt();
        action.type = cell(row, "EN_CATEG").toInt();
        action.date = seiraCellDate(rows, row, u"EN_DATE"_s);
        action.limDate = seiraCellDate(rows, row, u"EN_LIMDATE"_s);
        action.status = cell(row, "EN_STATUS").toString();
        action.memo = cell(row, "EN_MEMO").toString();
        action.thread = cell(row, "EN_THREAD").toInt();
        action.state = cell(row, "ENCALC_MEMSTATUS").toInt();
        action.user = cell(row, "EN_USER").toInt();
        action.court = cell(row, "EN_DIKAST").toInt();
        action.bailiff = cell(row, "EN_DEP").toInt();
        action.bailiffName = cell(row, "DEP_NAME").toString();
        action.lawyer = cell(row, "EN_EDIK").toInt();
        action.notary = cell(row, "EN_SYMB").toInt();
        action.custSt = cell(row, "EN_CUSTST").toInt();
        action.wording = cell(row, "EN_USRSTR1").toString();
        // Amounts are read only for economic actions (table 2048). For the other tables they stay
        // 0, which is what the data rows of statusesTablesAndAmounts() expect.
        if (action.table == 2048) {
            action.debit = cell(row, "EN_DEBIT").toDouble();
            action.credit = cell(row, "EN_CREDIT").toDouble();
        }
        found.append(action);
    }
    // New ids are negative and fall with each action, so descending order is the order of adding:
    // -1 comes before -2. The tests rely on this when they take added[0] as the first step of the
    // series.
    std::sort(found.begin(), found.end(), [](const TSeiraNewAction &a, const TSeiraNewAction &b) { return a.id > b.id; });
    return found;
}

} // namespace

// All tests share one office, one login and one case, set up once in initTestCase(). Each test
// opens the case window with openCase(), then the series window on a chosen series with
// openSeries(), presses its command through apply() and reads the result with seiraNewActions().
// cleanup() drops both windows and the locks, so a test that stores actions must delete those rows
// itself.
class TestYpEnAddSeira : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theCaseWindowsCommandOpensTheWindow();
    void threeRowsAreDatedAndStoredWithTheCase();
    void countFromTheBasesDeadline();
    void demoSeriesDateEveryStep_data();
    void demoSeriesDateEveryStep();
    void stepWithoutADateToCountFromIsNamed();
    void storingTheSeriesFreesTheCase();
    void baseWithAHigherSerialIsNotFound();
    void statusesTablesAndAmounts_data();
    void statusesTablesAndAmounts();
    void serialsBeyondAHundred();
    void refusalsAddNothing_data();
    void refusalsAddNothing();
    void noCourtRegionGoesOnWhenAsked();
    void closedCaseWindowGetsNothing();
    void anotherNewActionOfTheWindowIsKept();
    void furtherActionsCopyTheirBaseByTheBits();
    void pickersSetTheTemplate();

private:
    // Writes an active series with its rows and returns the new id. It does not refresh any cache,
    // so it belongs before loadCaches() in initTestCase().
    int addSeries(const QString &name, const QList<TSeiraTestRow> &rows, const QString &descr = {});
    TYpEnF *openCase();
    // Needs openCase() first, because the series window is tied to m_caseWindow. Returns null when
    // the window did not open or does not offer the series.
    TYpEnAddSeiraF *openSeries(int seriesId);
    void apply(TYpEnAddSeiraF &form, const QDate &date, const QDate &limDate = {});

    // Declared first and so destroyed last: the desk logs in to this office's server and must go
    // before it.
    TTestOffice m_office;
    std::unique_ptr<TTestProductDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Turns null by itself when the window is deleted. cleanup() and closedCaseWindowGetsNothing()
    // wait on that.
    QPointer<TYpEnF> m_caseWindow;
    int m_case = 0;
    // Last id given out. addSeries() raises it before use, so the first test series is 901. The
    // range must stay clear of the ids the demo series have.
    int m_nextSeries = 900;
    int m_threeRows = 0;
    int m_fromDeadline = 0;
    int m_laterBase = 0;
    int m_kinds = 0;
    int m_farSerials = 0;
    int m_inactive = 0;
    int m_copies = 0;
    int m_undatedBase = 0;
};

int TestYpEnAddSeira::addSeries(const QString &name, const QList<TSeiraTestRow> &rows, const QString &descr)
{
    // The id is chosen here rather than by the database, because the rows below must refer to it
    // and the tests later look the series up by it.
    const int id = ++m_nextSeries;
    m_office.execute(u"insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_NAME, PRODEF_DESCR, PRODEF_ACTIVE, PRODEF_CATEG, "
                     "PRODEF_USER_INS, PRODEF_USER_UPD) values (?, ?, ?, '+', 1, 1, 1)"_s,
                     {id, name, descr});
    for (const TSeiraTestRow &row : rows)
        m_office.execute(u"insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, "
                         "PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_ATTR, "
                         "PRODET_USER_INS, PRODET_USER_UPD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"_s,
                         {id, row.serial, row.type, row.base, row.days, row.working ? u"+"_s : u"-"_s, row.info,
                          row.debit, row.credit, row.attr});
    return id;
}

void TestYpEnAddSeira::initTestCase()
{
    // Set before any window or text exists, because the tests compare Greek captions and a list
    // sorted by locale.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    Oxal_InitFrameworkTexts();
    Vell_InitEnTypeRoots();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The id of the demo case is looked up by its file number, so the tests do not depend on the
    // order in which the demo data was inserted.
    const TOxalTableImage found = m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {u"Α-101/2026"_s});
    QVERIFY(!found.rows.isEmpty());
    m_case = found.rows.at(0).at(0).toInt();
    // The demo calendar covers this year and the next; the tests count in 2026.
    if (m_office.query(u"select count(*) from T_HOLIDAYS where HOL_DATE = '2026-03-25'"_s).rows.at(0).at(0).toInt() == 0)
        m_office.execute(u"insert into T_HOLIDAYS (HOL_DATE, HOL_YEAR, HOL_DESCR, HOL_PLACE) "
                         "values ('2026-03-25', 2026, 'Ευαγγελισμός της Θεοτόκου', 0)"_s);
    // Gives category 3 at least one entry, which furtherActionsCopyTheirBaseByTheBits() needs for
    // the capacity it picks.
    m_office.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) "
                     "values (gen_id(GEN_VC_ID, 1), 'Ενάγων', '010000000000', 3, '+')"_s);
    // Step 2 is ten working days after step 1, and step 3 counts back from step 2 into its
    // deadline. The blanks around the description are deliberate: the tooltip test expects them
    // trimmed.
    m_threeRows = addSeries(u"Δοκιμή: τρεις ενέργειες"_s,
                            {{1, SeiraHearing, 1, 0, false, SeiraIntoDate, u"Πρώτη"_s},
                             {2, SeiraFiling, 1, 10, true, SeiraIntoDate, u"Κατάθεση δέκα εργάσιμες μετά"_s},
                             {3, SeiraFiling, 2, -5, false, SeiraIntoLimDate, u"Προθεσμία πέντε ημέρες πριν"_s}},
                            u"  Δικάσιμος, κατάθεση και προθεσμία  "_s);
    // Bit 0x2 on step 2 counts from the deadline of step 1. With a date of 20 March and a deadline
    // of 10 March, three days give 13 March, where the date would have given 23 March.
    m_fromDeadline = addSeries(u"Δοκιμή: από την προθεσμία"_s,
                               {{1, SeiraHearing, 1, 0, false, SeiraIntoDate, u"Αρχή"_s},
                                {2, SeiraFiling, 1, 3, false, 0x2 | SeiraIntoDate, u"Τρεις ημέρες από τη λήξη"_s}});
    // Step 2 names step 3 as its base, which has not been made when step 2 is reached. Step 3
    // counts from step 1 again, to show that the failure does not spoil the steps after it.
    m_laterBase = addSeries(u"Δοκιμή: βάση αργότερα"_s,
                            {{1, SeiraHearing, 1, 0, false, SeiraIntoDate, u"Αρχή"_s},
                             {2, SeiraFiling, 3, 5, false, SeiraIntoDate, u"Βάση που δεν έχει γίνει"_s},
                             {3, SeiraFiling, 1, 2, false, SeiraIntoDate, u"Δύο ημέρες μετά"_s}});
    // One row for each outcome of status and table. The order matters: the positions in
    // statusesTablesAndAmounts_data() are the serials here less one.
    m_kinds = addSeries(u"Δοκιμή: είδη"_s,
                        {{1, SeiraService, 1, 0, false, 0x1 | SeiraIntoDate, u"Χωρίς κατάσταση"_s},
                         {2, SeiraHearing, 1, 1, false, 0x1 | SeiraIntoDate, u"Εκκρεμής"_s},
                         {3, SeiraHearing, 1, 1, false, SeiraIntoDate, u"Ολοκληρωμένη"_s},
                         {4, SeiraFee, 1, 1, false, SeiraIntoDate, u"Αμοιβή"_s, 120.5, 30},
                         {5, SeiraMemo, 1, 1, false, SeiraIntoDate, u"Υπόμνημα"_s}});
    m_farSerials = addSeries(u"Δοκιμή: μεγάλοι αύξοντες"_s,
                             {{5, SeiraHearing, 5, 0, false, SeiraIntoDate, u"Αύξων 5"_s},
                              {150, SeiraFiling, 5, 2, false, SeiraIntoDate, u"Αύξων 150"_s},
                              {1000, SeiraFiling, 150, 2, false, SeiraIntoDate, u"Αύξων 1000"_s}});
    // Steps 2 and 3 differ only in the bits 0x7F0000, so any difference between the two actions
    // beyond their notes text comes from the copying.
    m_copies = addSeries(u"Δοκιμή: αντιγραφές"_s,
                         {{1, SeiraHearing, 1, 0, false, SeiraIntoDate, u"Αρχή"_s},
                          {2, SeiraHearing, 1, 1, false, 0x7F0000 | SeiraIntoDate, u"Με όλα της βάσης"_s},
                          {3, SeiraHearing, 1, 1, false, SeiraIntoDate, u"Χωρίς τίποτε της βάσης"_s}});
    // Step 2 gets only a deadline, while step 3 counts from the date of step 2, which is empty.
    // Step 3 therefore has nothing to count from.
    m_undatedBase = addSeries(u"Δοκιμή: βάση χωρίς ημερομηνία"_s,
                              {{1, SeiraHearing, 1, 0, false, SeiraIntoDate, u"Αρχή"_s},
                               {2, SeiraFiling, 1, 5, false, SeiraIntoLimDate, u"Μόνο λήξη"_s},
                               {3, SeiraFiling, 2, 2, false, SeiraIntoDate, u"Από την ημερομηνία της 2"_s}});
    // The name begins so that it would sort near the top of the list if the window failed to leave
    // it out. It is switched off by a separate update, since addSeries() writes every series as
    // active.
    m_inactive = addSeries(u"Α Δοκιμή: ανενεργή"_s, {{1, SeiraHearing, 1, 0, false, SeiraIntoDate, u"Ποτέ"_s}});
    m_office.execute(u"update T_PROCESS_DEF set PRODEF_ACTIVE = '-' where PRODEF_ID = ?"_s, {m_inactive});

    m_desk = std::make_unique<TTestProductDesk>(m_office.port(), u"PC-SERIES"_s);
    m_desk->info.Appl_Level = 600;
    QVERIFY(m_desk->logIn() > 0);
    // Must follow the inserts above and the login. Series added later would not be in what was
    // loaded here.
    m_desk->loadCaches();
    Vell_SetupDiary(m_desk->addRegistry());
    m_desk->main = Test_ShowMainForm(1300, 900);
}

void TestYpEnAddSeira::cleanupTestCase()
{
    // Closes the desk while the office's server is still running.
    m_desk.reset();
}

void TestYpEnAddSeira::init()
{
    // Empties the global list of windows, so that Find_WindowForm() cannot find one left by an
    // earlier test.
    Init_GlWindArray();
    m_desk->info.MainForm = m_desk->main.get();
    // Takes the place of the message boxes. With no answer queued it answers with the Esc button,
    // so no test blocks on a question.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestYpEnAddSeira::cleanup()
{
    // The series window goes first, since it refers to the case window.
    Test_DiscardWindowOfKind(TYpEnAddSeiraF::WindowKind);
    if (m_caseWindow) {
        // Clearing the changed mark and asking for an immediate exit lets the window close without
        // storing the new actions. Otherwise the actions of one test could reach the shared case.
        m_caseWindow->is_changed = false;
        m_caseWindow->immed_exit = true;
        m_caseWindow->CloseWindow();
    }
    // Closing deletes the window later, so the test waits for the pointer to clear before the next
    // test opens the same case.
    QTRY_VERIFY(m_caseWindow.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Adding a series locks the case at the server and most tests never store it. The rows are
    // removed so that the next test can lock the case again.
    m_office.execute(u"delete from T_LOCK_RECS"_s);
    m_messages.reset();
    Init_GlWindArray();
}

TYpEnF *TestYpEnAddSeira::openCase()
{
    m_caseWindow = Vell_ShowCaseActions(m_case);
    if (m_caseWindow)
        m_caseWindow->show();
    return m_caseWindow;
}

TYpEnAddSeiraF *TestYpEnAddSeira::openSeries(int seriesId)
{
    // Tied to the case by its id and to the open case window, which receives the new actions.
    TYpEnAddSeiraF *form = Vell_ShowYpEnAddSeira(1, m_case, -1, m_caseWindow, -1);
    if (!form)
        return nullptr;
    // Found by id and not by name. An inactive series is not in the list and gives -1.
    const int index = form->SeiraCB->findData(seriesId);
    if (index < 0)
        return nullptr;
    form->SeiraCB->setCurrentIndex(index);
    return form;
}

void TestYpEnAddSeira::apply(TYpEnAddSeiraF &form, const QDate &date, const QDate &limDate)
{
    // An invalid QDate becomes 0, the editor's empty value. This is how a test leaves a date out.
    form.DateE->SetDate(date.isValid() ? Oxal_FromQDate(date) : 0);
    form.LimDateE->SetDate(limDate.isValid() ? Oxal_FromQDate(limDate) : 0);
    // Messages from opening the windows are dropped here, so the counts in the tests cover only
    // what the command itself says.
    m_messages->clear();
    form.UpDateDbL->trigger();
}

// The command of the case window opens the window for the case with its
// current action's thread, the case's persons and the court's region, and
// only the active action series, by name.
void TestYpEnAddSeira::theCaseWindowsCommandOpensTheWindow()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    window->SelectPage(0);
    window->AddSeiraEnL->trigger();
    auto *form = qobject_cast<TYpEnAddSeiraF *>(Find_WindowForm(TYpEnAddSeiraF::WindowKind, m_case));
    QVERIFY(form);
    QCOMPARE(form->bas_caption, u"Υπόθεση %1: Προσθήκη Ακολουθίας Ενεργειών"_s.arg(m_case));
    QCOMPARE(form->NhmaCB->count(), int(window->NhmaList->Count()));
    QVERIFY(form->NhmaCB->currentIndex() >= 0);
    QCOMPARE(form->Template().EData.En_User, window->Case_MainUser);
    QCOMPARE(form->Template().EData.En_Dikast, window->yp_dikastid);
    QCOMPARE(form->DikastB->text(), Get_MPL_Descr(window->yp_dikastid));
    // Called for its side effect: it leaves the court's data in Var_Arr, and element 2 is the
    // region read on the next line. Keep the two lines together, as other calls write to the same
    // array.
    Get_MPL_Descr(window->yp_dikastid);
    const int region = m_desk->info.Var_Arr[2].toInt();
    QVERIFY(region > 0);
    QCOMPARE(form->CourtRegion(), region);

    QStringList names;
    for (int i = 0; i < form->SeiraCB->count(); ++i)
        names.append(form->SeiraCB->itemText(i));
    QVERIFY(!names.contains(u"Α Δοκιμή: ανενεργή"_s));
    QVERIFY(names.contains(u"Διαταγή Πληρωμής"_s));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(names, sorted);
    // The first series is already chosen when the window opens.
    QCOMPARE(form->SeiraCB->currentIndex(), 0);

    form->SeiraCB->setCurrentIndex(form->SeiraCB->findData(m_threeRows));
    QCOMPARE(form->SeiraCB->toolTip(), u"Περιγραφή:<br>Δικάσιμος, κατάθεση και προθεσμία"_s);
    QCOMPARE(form->InfoL->text(), u"1η Ενέργεια: <b>"_s + Get_ET_FullDescr(SeiraHearing) + u"</b>"_s);
    form->SeiraCB->setCurrentIndex(form->SeiraCB->findData(m_kinds));
    QCOMPARE(form->SeiraCB->toolTip(), u"Περιγραφή: <Δεν υπάρχει>"_s);
    QCOMPARE(form->InfoL->text(), u"1η Ενέργεια: <b>"_s + Get_ET_FullDescr(SeiraService) + u"</b>"_s);

    // Shown again for the same case, the same window takes the new template.
    window->AddSeiraEnL->trigger();
    QCOMPARE(Find_WindowForm(TYpEnAddSeiraF::WindowKind, m_case), form);
}

void TestYpEnAddSeira::threeRowsAreDatedAndStoredWithTheCase()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_threeRows);
    QVERIFY(form);
    // Typed over the notes the window took from the first row, so the first action must carry this
    // text and not the row's.
    form->MemoE->setPlainText(u"Δικάσιμος από τη σειρά"_s);
    const int thread = form->NhmaCB->currentData().toInt();
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 3);
    QCOMPARE(added[0].type, SeiraHearing);
    QCOMPARE(added[0].date, QDate(2026, 3, 20));
    QCOMPARE(added[0].memo, u"Δικάσιμος από τη σειρά"_s);
    // Ten working days after Friday 20 March: 23, 24, 26, 27, 30 and 31 March, then 1, 2, 3 and 6
    // April. The 25th and the weekends are not counted.
    QCOMPARE(added[1].date, QDate(2026, 4, 6));
    QCOMPARE(added[1].limDate, QDate());
    QCOMPARE(added[1].memo, u"Κατάθεση δέκα εργάσιμες μετά"_s);
    QCOMPARE(added[2].date, QDate());
    QCOMPARE(added[2].limDate, QDate(2026, 3, 31));
    for (const TSeiraNewAction &action : added) {
        QVERIFY(action.id < 0);
        QCOMPARE(action.table, 1024);
        QCOMPARE(action.thread, thread);
    }
    // The closing question was asked and answered with its Esc button.
    QCOMPARE(m_messages->last().text, u"Η εισαγωγή των ενεργειών ολοκληρώθηκε!<br>Θέλετε να κλείσει η παρούσα φόρμα;"_s);
    QVERIFY(Find_WindowForm(TYpEnAddSeiraF::WindowKind, m_case));
    // A lambda because it is asked twice, before and after storing. It finds the rows by their
    // notes, since their final ids are not known beforehand.
    const auto stored = [this] {
        return m_office
            .query(u"select EN_ID, EN_DATE, EN_LIMDATE from T_ENERG where EN_YPOTH = ? and EN_MEMO in (?, ?, ?) "
                   "order by EN_ID"_s,
                   {m_case, u"Δικάσιμος από τη σειρά"_s, u"Κατάθεση δέκα εργάσιμες μετά"_s,
                    u"Προθεσμία πέντε ημέρες πριν"_s})
            .rows;
    };
    // Until the case is stored the series lives only in the window, although the case is already
    // locked at the server.
    QVERIFY(stored().isEmpty());
    QVERIFY(window->SpecialLockWritten);
    window->DoStoreRecL->trigger();
    const auto rows = stored();
    QCOMPARE(rows.size(), 3);
    // The negative ids of the window have been replaced by real ones.
    for (const auto &row : rows)
        QVERIFY(row.at(0).toInt() > 0);
    QCOMPARE(rows.at(0).at(1).toDate(), QDate(2026, 3, 20));
    QCOMPARE(rows.at(1).at(1).toDate(), QDate(2026, 4, 6));
    QCOMPARE(rows.at(2).at(2).toDate(), QDate(2026, 3, 31));
    // The demo case serves the other tests too, so the stored actions are taken out again.
    m_office.execute(u"delete from T_ENERG where EN_ID in (?, ?, ?)"_s,
                     {rows.at(0).at(0), rows.at(1).at(0), rows.at(2).at(0)});
}

// Bit 1 counts from the base's deadline date (10 March), not its date.
void TestYpEnAddSeira::countFromTheBasesDeadline()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_fromDeadline);
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20), QDate(2026, 3, 10));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 2);
    QCOMPARE(added[0].limDate, QDate(2026, 3, 10));
    QCOMPARE(added[1].date, QDate(2026, 3, 13));
}

// The demo office's active series date every step from the date typed, each
// step in its date or its deadline, and say nothing of undated steps.
void TestYpEnAddSeira::demoSeriesDateEveryStep_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("steps");
    QTest::newRow("payment order") << u"Διαταγή Πληρωμής"_s << 3;
    QTest::newRow("ordinary procedure") << u"Τακτική Διαδικασία Αγωγής"_s << 4;
}

void TestYpEnAddSeira::demoSeriesDateEveryStep()
{
    QFETCH(QString, series);
    QFETCH(int, steps);
    const TOxalTableImage found =
        m_office.query(u"select PRODEF_ID from T_PROCESS_DEF where PRODEF_NAME = ?"_s, {series});
    QVERIFY(!found.rows.isEmpty());
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(found.rows.at(0).at(0).toInt());
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), steps);
    for (const TSeiraNewAction &action : added)
        QVERIFY2(action.date.isValid() || action.limDate.isValid(), qPrintable(action.memo));
    // One message means only the closing question: no step was reported as undated.
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Η εισαγωγή των ενεργειών ολοκληρώθηκε!"_s));
}

// A step dated from a base that has no date to count from comes in undated,
// and the user is told which one, before the closing question.
void TestYpEnAddSeira::stepWithoutADateToCountFromIsNamed()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_undatedBase);
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 3);
    QCOMPARE(added[2].date, QDate());
    // The list of undated steps comes first, then the closing question.
    QCOMPARE(m_messages->count(), 2);
    const QString told = m_messages->messages().at(0).text;
    QVERIFY2(told.contains(u"<br>Νο 3: «%1»"_s.arg(Get_ET_Descr(SeiraFiling))), qPrintable(told));
    // Step 2 has a deadline but no date and must not be reported. Only a step that could not be
    // dated at all is named.
    QVERIFY2(!told.contains(u"Νο 2"_s), qPrintable(told));
}

// Stored with F12, the series leaves the case free: nothing of the window's
// own stays locked at the server, so the diary and the other windows of the
// same user can take the case at once.
void TestYpEnAddSeira::storingTheSeriesFreesTheCase()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_threeRows);
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20));
    const auto locks = [this] {
        return m_office.query(u"select count(*) from T_LOCK_RECS where LCK_ROWID = ?"_s, {m_case}).rows.at(0).at(0).toInt();
    };
    // Proves that the lock exists before storing, so the later count of 0 means it was released
    // and not that it was never written.
    QVERIFY(locks() > 0);
    window->BringToFront();
    // The series window was opened last and could still be the active one. F12 must reach the case
    // window, because the key goes to whatever has the focus.
    QVERIFY(QTest::qWaitForWindowActive(window->window()));
    // The cast picks the QWidget overload, as a bare nullptr would fit QWindow as well. With no
    // widget given, QTest sends the key to the focused widget or the active window.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_F12);
    QTRY_VERIFY(!window->is_changed);
    QCOMPARE(locks(), 0);
    QVERIFY(!window->SpecialLockWritten);
    // Nothing was typed in the notes here, so the first action carries its row's text, "Πρώτη".
    m_office.execute(u"delete from T_ENERG where EN_YPOTH = ? and EN_MEMO in (?, ?, ?)"_s,
                     {m_case, u"Πρώτη"_s, u"Κατάθεση δέκα εργάσιμες μετά"_s, u"Προθεσμία πέντε ημέρες πριν"_s});
}

void TestYpEnAddSeira::baseWithAHigherSerialIsNotFound()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_laterBase);
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 3);
    // The step is still added, but with no dates and no notes, because its base could not be
    // found.
    QCOMPARE(added[1].date, QDate());
    QCOMPARE(added[1].limDate, QDate());
    QCOMPARE(added[1].memo, QString());
    QCOMPARE(added[2].date, QDate(2026, 3, 23)); // Sunday the 22nd moves on
    QCOMPARE(m_messages->messages().at(0).text, u"Σφάλμα στον υπολογισμό Στοιχείων Ενέργειας"_s);
    // The error for step 2 and the closing question. The series is not broken off by the error.
    QCOMPARE(m_messages->count(), 2);
}

void TestYpEnAddSeira::statusesTablesAndAmounts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    // Bit 0 is set on this row too, but a type that keeps no status ignores it.
    QTest::newRow("first, type without status") << 0 << 1024 << u"*"_s << 0.0 << 0.0;
    QTest::newRow("pending by bit 0") << 1 << 1024 << u"-"_s << 0.0 << 0.0;
    QTest::newRow("done without bit 0") << 2 << 1024 << u"+"_s << 0.0 << 0.0;
    QTest::newRow("economic with the row's amounts") << 3 << 2048 << u"*"_s << 120.5 << 30.0;
    QTest::newRow("related file") << 4 << 4096 << u"*"_s << 0.0 << 0.0;
}

void TestYpEnAddSeira::statusesTablesAndAmounts()
{
    QFETCH(int, position);
    QFETCH(int, table);
    QFETCH(QString, status);
    QFETCH(double, debit);
    QFETCH(double, credit);
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_kinds);
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 5);
    QCOMPARE(added[position].table, table);
    QCOMPARE(added[position].status, status);
    QCOMPARE(added[position].debit, debit);
    QCOMPARE(added[position].credit, credit);
}

// Sunday the 22nd and the holiday of the 25th end no deadline.
void TestYpEnAddSeira::serialsBeyondAHundred()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_farSerials);
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 3);
    QCOMPARE(added[0].date, QDate(2026, 3, 20));
    QCOMPARE(added[1].date, QDate(2026, 3, 23));
    QCOMPARE(added[2].date, QDate(2026, 3, 26));
}

void TestYpEnAddSeira::refusalsAddNothing_data()
{
    QTest::addColumn<bool>("noThread");
    QTest::addColumn<bool>("noDate");
    QTest::addColumn<bool>("noCourt");
    QTest::addColumn<QString>("message");
    QTest::newRow("no thread") << true << false << false << u"Δεν έχετε επιλέξει Νήμα!"_s;
    QTest::newRow("no date") << false << true << false << u"Δεν έχετε ορίσει καμμία Ημερομηνία!"_s;
    QTest::newRow("no court region, cancelled")
        << false << false << true
        << u"Δεν έχετε ορίσει Δικαστήριο ή στην κάρτα Δικαστήριου δεν έχετε ορίσει το πεδίο Χώρα/Περιοχή.<br>Χωρίς τον "
           "προσδιορισμό Περιοχής πιθανόν να υπάρξει λάθος υπολογισμός τών ημερομηνιών!"_s;
}

void TestYpEnAddSeira::refusalsAddNothing()
{
    QFETCH(bool, noThread);
    QFETCH(bool, noDate);
    QFETCH(bool, noCourt);
    QFETCH(QString, message);
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_threeRows);
    QVERIFY(form);
    // Each data row spoils one condition and leaves the other two in order, so the expected
    // message can come from one check only.
    if (noThread)
        form->NhmaCB->setCurrentIndex(-1);
    if (noCourt) {
        // The court picker hands back its choice in Var_Arr[0]. A 0 means no court and so leaves
        // no region.
        m_desk->info.Var_Arr[0] = 0;
        form->CallBack(nullptr, TYpEnAddSeiraF::CourtAnswer, nullptr);
        QCOMPARE(form->CourtRegion(), 0);
    }
    apply(*form, noDate ? QDate() : QDate(2026, 3, 20));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    // The Esc button comes first and is the recorder's own answer, so the question alone ends in a
    // cancel here.
    if (noCourt)
        QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"Συνέχισε"_s}));
    QVERIFY(seiraNewActions(*window).isEmpty());
    // The refusal comes before the lock is taken, so a refused series leaves nothing at the
    // server.
    QVERIFY(!window->SpecialLockWritten);
}

// Without a region every holiday counts (the 25th is one for all courts).
void TestYpEnAddSeira::noCourtRegionGoesOnWhenAsked()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_threeRows);
    QVERIFY(form);
    m_desk->info.Var_Arr[0] = 0;
    form->CallBack(nullptr, TYpEnAddSeiraF::CourtAnswer, nullptr);
    form->DateE->SetDate(Oxal_FromQDate(QDate(2026, 3, 20)));
    // Button 2 is "Συνέχισε". Only this first question uses it; the closing question again gets
    // the Esc answer.
    m_messages->queueAnswer(2);
    form->UpDateDbL->trigger();
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 3);
    QCOMPARE(added[1].date, QDate(2026, 4, 6));
}

void TestYpEnAddSeira::closedCaseWindowGetsNothing()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_threeRows);
    QVERIFY(form);
    // Closed the way cleanup() does it, without storing or asking. The series window stays open
    // and its pointer to the case window must no longer be used.
    window->is_changed = false;
    window->immed_exit = true;
    window->CloseWindow();
    QTRY_VERIFY(m_caseWindow.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    apply(*form, QDate(2026, 3, 20));
    // Neither an error nor the closing question appears when the case window is gone.
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(m_office.query(u"select count(*) from T_LOCK_RECS"_s).rows.at(0).at(0).toInt() == 0);
}

// A new action the window got by another road with the ID its counter gives
// next is neither written over nor taken for a base.
void TestYpEnAddSeira::anotherNewActionOfTheWindowIsKept()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    // One below the number the counter gives now, and so the id the next action would take.
    const int next = window->Get_NextNegRecID_ByForm() - 1;
    TOneEnClass other(*m_desk->dm);
    other.InitNewEmpty();
    QVERIFY(other.Init_OneEnClass_ByEnCateg(SeiraFiling));
    other.AddNew_FromBaseForm(window, window->AllEnT);
    // Set after AddNew_FromBaseForm(), so that whatever id that call may have set does not survive
    // and the clash is certain.
    other.EData.En_ID = next;
    other.EData.En_Memo = u"Χειρόγραφη ενέργεια"_s;
    QCOMPARE(other.Send_EnClass_2_OneCaseEnerg_Form(window), 1);
    TYpEnAddSeiraF *form = openSeries(m_threeRows);
    QVERIFY(form);
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    // Three steps and the action entered by hand. With an overwritten row there would be only
    // three.
    QCOMPARE(added.size(), 4);
    int kept = 0;
    for (const TSeiraNewAction &action : added)
        if (action.id == next) {
            QCOMPARE(action.memo, u"Χειρόγραφη ενέργεια"_s);
            ++kept;
        }
    QCOMPARE(kept, 1);
}

// The first action carries the window's persons, notes and wording; a
// further one takes from its base what its bits say, and otherwise the case's
// handler and court, the row's notes and no other person.
void TestYpEnAddSeira::furtherActionsCopyTheirBaseByTheBits()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_copies);
    QVERIFY(form);
    const auto firstCell = [this](const QString &sql, const QVariantList &params = {}) {
        const TOxalTableImage found = m_office.query(sql, params);
        return found.rows.isEmpty() ? 0 : found.rows.at(0).at(0).toInt();
    };
    // Must differ from the case's own handler, otherwise a copied handler could not be told from
    // the default one.
    const int otherHandler =
        firstCell(u"select min(USR_ID) from T_USERS where USR_ID > 0 and USR_ID <> ?"_s, {window->Case_MainUser});
    const int capacity = firstCell(u"select min(VC_ID) from T_VARCATEG where VC_CATEG = 3"_s);
    QVERIFY(otherHandler > 0 && capacity > 0);
    // Stands in for a picker window: id and name go into Var_Arr, then the window is told which
    // kind of answer has arrived.
    const auto answer = [&](int what, int id, const QString &name) {
        m_desk->info.Var_Arr[0] = id;
        m_desk->info.Var_Arr[1] = name;
        form->CallBack(nullptr, what, nullptr);
    };
    answer(TYpEnAddSeiraF::UserAnswer, otherHandler, u"Γιώργος"_s);
    // No name is passed for the court, so the text checked on the button below must be looked up
    // from the id.
    answer(TYpEnAddSeiraF::CourtAnswer, 41, QString());
    answer(TYpEnAddSeiraF::BailiffAnswer, 7001, u"Κωνσταντίνου Ανδρέας"_s);
    answer(TYpEnAddSeiraF::LawyerAnswer, 7002, u"Μαυρίδης Πέτρος"_s);
    answer(TYpEnAddSeiraF::NotaryAnswer, 7003, u"Αλεξίου Μαρία"_s);
    answer(TYpEnAddSeiraF::CustStAnswer, capacity, QString());
    QCOMPARE(form->DikastB->text(), u"Πρωτοδικείο Πατρών"_s);
    QVERIFY(form->CourtRegion() > 0);
    form->MemoE->setPlainText(u"Σημειώσεις της σειράς"_s);
    form->LektikoE->setText(u"Λεκτικό πρώτης"_s);
    apply(*form, QDate(2026, 3, 20));
    const QList<TSeiraNewAction> added = seiraNewActions(*window);
    QCOMPARE(added.size(), 3);
    const TSeiraNewAction &first = added[0];
    QCOMPARE(first.memo, u"Σημειώσεις της σειράς"_s);
    QCOMPARE(first.wording, u"Λεκτικό πρώτης"_s);
    QCOMPARE(first.user, otherHandler);
    QCOMPARE(first.court, 41);
    QCOMPARE(first.notary, 7003);
    const TSeiraNewAction &copied = added[1];
    QCOMPARE(copied.memo, first.memo);
    QCOMPARE(copied.wording, first.wording);
    QCOMPARE(copied.user, otherHandler);
    QCOMPARE(copied.court, 41);
    QCOMPARE(copied.bailiff, 7001);
    QCOMPARE(copied.bailiffName, u"Κωνσταντίνου Ανδρέας"_s);
    QCOMPARE(copied.lawyer, 7002);
    // The notary is not copied even with all seven copy bits set, although the first action has
    // 7003.
    QCOMPARE(copied.notary, 0);
    QCOMPARE(copied.custSt, capacity);
    // One day after 20 March is Saturday the 21st, which moves on to Monday the 23rd.
    QCOMPARE(copied.date, QDate(2026, 3, 23));
    const TSeiraNewAction &own = added[2];
    QCOMPARE(own.memo, u"Χωρίς τίποτε της βάσης"_s);
    QCOMPARE(own.wording, QString());
    QCOMPARE(own.user, window->Case_MainUser);
    QCOMPARE(own.court, window->yp_dikastid);
    QCOMPARE(own.bailiff, 0);
    // The name that belongs to bailiff 0, not an empty string.
    QCOMPARE(own.bailiffName, u"Μ.Ο."_s);
    QCOMPARE(own.lawyer, 0);
    QCOMPARE(own.notary, 0);
    // The capacity reaches this action too, although none of its copy bits are set.
    QCOMPARE(own.custSt, capacity);
}

void TestYpEnAddSeira::pickersSetTheTemplate()
{
    TYpEnF *window = openCase();
    QVERIFY(window);
    TYpEnAddSeiraF *form = openSeries(m_threeRows);
    QVERIFY(form);
    m_desk->info.Var_Arr[0] = 4321;
    m_desk->info.Var_Arr[1] = u"Παπαδόπουλος Νίκος"_s;
    form->CallBack(nullptr, TYpEnAddSeiraF::BailiffAnswer, nullptr);
    QCOMPARE(form->Template().EData.En_Dep, 4321);
    QCOMPARE(form->DepB->text(), u"Παπαδόπουλος Νίκος"_s);
    // Var_Arr still holds the person given above, so the kind of answer alone decides which field
    // and button change.
    form->CallBack(nullptr, TYpEnAddSeiraF::NotaryAnswer, nullptr);
    QCOMPARE(form->Template().EData.En_Symb, 4321);
    QCOMPARE(form->SymbB->text(), u"Παπαδόπουλος Νίκος"_s);
    // Moves away from the series first, so that the answer below has to change the choice. Index 0
    // is another series, as "Διαταγή Πληρωμής" sorts before the test series.
    form->SeiraCB->setCurrentIndex(0);
    m_desk->info.Var_Arr[0] = m_threeRows;
    form->CallBack(nullptr, TYpEnAddSeiraF::SeriesAnswer, nullptr);
    QCOMPARE(form->SeiraID(), m_threeRows);
}

QTEST_MAIN(TestYpEnAddSeira)
#include "tst_YpEnAddSeira.moc"
