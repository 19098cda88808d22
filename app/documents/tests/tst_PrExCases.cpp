// The print of cases against the test office, offscreen, through a
// recording proxy: the route and its second call, the two kinds and the
// action criteria, the one multi-query request of the case data, a case
// without a main opponent, excluded memos, the split Word export, the
// action limit and the reason marks of a Word run, the handlers' hook, the
// list of action types, the sort list, the other opponents' text, and the
// shipped report, document and workbook of the demo cases.

#include "PrExTestSupport.h"
#include "ReportTestSupport.h"

#include <EkLibreOffice.h>
#include <TavrionProcessLocale.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Ek_RTF.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MemTable.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_Workbook.h>
#include <VellGlobals.h>
#include <Vell_AllYp.h>
#include <Vell_ApplInfo.h>
#include <Vell_PrExCases.h>
#include <Vell_PrExCasesSQL.h>
#include <Vell_Routes.h>
#include <Vell_SetupDocuments.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The test's rows take IDs in blocks, so a failure shows what it concerns: 971xx for persons,
// 972xx for cases, 973xx for actions, 974xx for sets and 98000 to 98999 for the thousand actions.
// 97204 and 97205 belong to single tests, which add those cases themselves.
constexpr int PrCasesNoMainOpponent = 97201;
constexpr int PrCasesWithActions = 97202;
constexpr int PrCasesManyActions = 97203;
constexpr int PrCasesCustomer = 97101;
constexpr int PrCasesFirstOpponent = 97102;
constexpr int PrCasesSecondOpponent = 97103;

// A print captured as PDF, with the folder a split export opens and a
// template of the test's own for its Word runs.
class TCapturedPrExCases : public TprYpothF
{
public:
    using TprYpothF::FRepGetValue;
    // Set by open() before any print; Print_Report writes here, and the tests then read the pages
    // back from the same path.
    QString PdfFile;
    // While this is empty, a Word run keeps the template that SelectTemplate chose.
    QString OwnTemplate;

protected:
    // Sends the finished report to a PDF, so the text of a print can be compared without a printer
    // or a preview.
    bool Print_Report(TOxalReport &report) override { return report.ExportToPdf(PdfFile, QString(), QString()); }
    // Puts the test's own template in as the input of the Word run. The SelectTemplate call made
    // before still decides which entry the run belongs to.
    bool SpecialCustom_WordBClick() override
    {
        if (!OwnTemplate.isEmpty())
            wrep->SetInFile(OwnTemplate);
        return true;
    }
    // Only records the folder, so wordInParts can compare it and no file manager opens during the
    // run.
    void Open_Folder(const QString &folder) override { OpenedFolder = folder; }
};

// Keeps the order of the rows, so a comparison with a list checks the sorting as well as the
// content. The dataset is left past its last row, and a caller that needs a current row must move
// to one again.
QList<int> idsOf(TOxalDataSet &rows, const QString &field)
{
    QList<int> values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(field).asInteger();
    return values;
}

} // namespace

// All tests share one office and the rows added by initTestCase, while sets and windows are made
// anew by each test through makeSet() and open(). The usual path is to open a window over a set,
// choose the kind and criteria, run Get_Data or one of the buttons, and check the datasets or the
// written file. A new action on a shared case changes the counts that several tests expect.
class TestPrExCases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void routeAndSecondCall();
    void kindsAndActionCriteria_data();
    void kindsAndActionCriteria();
    void actionsOfRepeatedMembers();
    void actionColumnsOfAPrint_data();
    void actionColumnsOfAPrint();
    void printReadsWhatItsTemplateNames_data();
    void printReadsWhatItsTemplateNames();
    void caseDataInOneRequest_data();
    void caseDataInOneRequest();
    void caseWithoutMainOpponent();
    void wordInParts_data();
    void wordInParts();
    void actionLimitAndReasons_data();
    void actionLimitAndReasons();
    void handlersHook();
    void hookClearedWhenWordFails();
    void actionTypesList();
    void sortList();
    void shippedOutputs();
    void shippedTemplatesReadBack_data();
    void shippedTemplatesReadBack();
    void openedFromTheCasesList();

private:
    // Gives null when no window could be made, so each caller checks the result before using it.
    TCapturedPrExCases *open(int setId);
    int makeSet(const QList<int> &cases);
    int demoCase(const QString &fileCode);
    int typeOf(const QString &prefix, bool starting);
    void addAction(int id, int caseId, int type, const QDate &date);
    QString ownTemplate(const QString &name, const QString &body);
    QString ownReport(const QString &name, const QString &actionMemo);

    // The order of these members matters: they are destroyed from the last to the first, so the
    // desk goes before the proxy it talks through, and the proxy before the office behind it.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
    // Raised before use, so the first set is 97401 and no two sets of a run share an ID.
    int m_nextSet = 97400;
    // A type whose code starts with 01, the code that the reason marks are tested with; m_other is
    // a type whose code does not.
    int m_progress = 0;
    int m_other = 0;
    int m_user = 0;
};

// Builds the chain from the back: the office first, then the proxy on the office's port, then the
// desk on the proxy's port. The windows' requests therefore pass through the proxy, where
// caseDataInOneRequest counts them.
void TestPrExCases::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-01"_s);
    QVERIFY(m_desk->open(1366, 768));
    // Read once the desk is open; the actions and the handler link below are written under this
    // user.
    m_user = User_Info->User_id;
    Vell_SetupDocuments(*m_desk->info.Registry);
    m_progress = typeOf(u"01"_s, true);
    m_other = typeOf(u"01"_s, false);
    // typeOf gives 0 when it finds no type, and without both types the actions below could not
    // tell the type criterion apart.
    QVERIFY(m_progress > 0 && m_other > 0);
    // The note in SY_PARAT is the text caseWithoutMainOpponent expects while the customers' notes
    // are ticked.
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_PARAT) values (?, 1, 'Πελάτης', 'Εκτύπωσης', 'Σημείωση')"_s,
                     {PrCasesCustomer});
    for (const auto &[id, name] : {std::pair{PrCasesFirstOpponent, u"Αντίδικος"_s}, std::pair{PrCasesSecondOpponent, u"Δεύτερος"_s}})
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME) values (?, 2, ?, 'Λοιπός')"_s, {id, name});
    // YP_ANTI is 0 in all three cases, so none has a main opponent. The file code comes from the
    // ID, for example ΕΚΤ-97202, and the output tests search for it.
    for (int caseId : {PrCasesNoMainOpponent, PrCasesWithActions, PrCasesManyActions}) {
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) values (?, ?, 0, ?, 'Θέμα')"_s,
                         {caseId, PrCasesCustomer, u"ΕΚΤ-%1"_s.arg(caseId)});
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                         "values (gen_id(GEN_CRY_ID, 1), ?, ?, 1, '+')"_s,
                         {caseId, PrCasesCustomer});
    }
    // Kind 2 with the mark '-' links both persons as opponents without making either the main one.
    for (int person : {PrCasesFirstOpponent, PrCasesSecondOpponent})
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                         "values (gen_id(GEN_CRY_ID, 1), ?, ?, 2, '-')"_s,
                         {PrCasesNoMainOpponent, person});
    // A handler, but not the main one.
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                     "values (gen_id(GEN_CRY_ID, 1), ?, ?, 512, '-')"_s,
                     {PrCasesNoMainOpponent, m_user});
    // The four actions differ in one respect each: 97304 falls outside 2025 and 97303 has the
    // other type. A criterion on the year 2025 and on m_progress therefore leaves exactly 97301
    // and 97302.
    addAction(97301, PrCasesWithActions, m_progress, QDate(2025, 1, 10));
    addAction(97302, PrCasesWithActions, m_progress, QDate(2025, 3, 10));
    addAction(97303, PrCasesWithActions, m_other, QDate(2025, 2, 10));
    addAction(97304, PrCasesWithActions, m_progress, QDate(2024, 6, 1));
    // One action a day from 1 January 2025, a thousand in all: one more than the limit of 999. The
    // rows with i from 0 to 30 fall in January, which gives the 31 marks of actionLimitAndReasons.
    // The block adds them all in one statement.
    m_office.execute(u"execute block as declare i int = 0; begin while (i < 1000) do begin "
                     "insert into T_ENERG (EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_MEMO) values "
                     "(98000 + :i, 97203, %1, %2, dateadd(:i day to date '2025-01-01'), 'Πολλές'); i = i + 1; end end"_s
                         .arg(m_progress)
                         .arg(m_user));
}

// Runs before every data row too, so each row starts with the shipped templates and an empty
// record of requests.
void TestPrExCases::init()
{
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
    m_proxy->clear();
}

// Runs after a failed test as well. The hook is global and outlives the window that set it, so it
// is emptied here lest one test's failure reach the next.
void TestPrExCases::cleanup()
{
    Test_DiscardWindowsOfKinds({TprYpothF::WindowKind, TVell_AllYpF::WindowKind});
    Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder = nullptr;
}

// The word "not" goes in front of the prefix test alone; the check for an empty code holds either
// way, so a type without a code is never taken as the other type. Of the types that match, the one
// with the highest code is used, and 0 means there is none.
int TestPrExCases::typeOf(const QString &prefix, bool starting)
{
    const TOxalTableImage rows = m_office.query(
        u"select first 1 ET_ID from T_ENTYPES where %1 ET_KODID starting with ? and ET_KODID <> '' order by ET_KODID desc"_s
            .arg(starting ? QString() : u"not"_s),
        {prefix});
    return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
}

// The memo carries the ID, as in "Ενέργεια 97302", so a printed text shows which action a line
// came from.
void TestPrExCases::addAction(int id, int caseId, int type, const QDate &date)
{
    m_office.execute(u"insert into T_ENERG (EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_MEMO) values (?, ?, ?, ?, ?, ?)"_s,
                     {id, caseId, type, m_user, date, u"Ενέργεια %1"_s.arg(id)});
}

int TestPrExCases::demoCase(const QString &fileCode)
{
    return PrExTest::demoCase(m_office, fileCode);
}

// Keeps the members as given: a case may be listed twice, which actionsOfRepeatedMembers and
// actionColumnsOfAPrint rely on.
int TestPrExCases::makeSet(const QList<int> &cases)
{
    return PrExTest::makeCaseSet(m_office, ++m_nextSet, cases, m_user);
}

// The window is registered under the real form's kind with number 0, where Find_WindowForm and
// cleanup() look for it. Tests that need other criteria set them afterwards, since the window may
// start with choices kept from an earlier one.
TCapturedPrExCases *TestPrExCases::open(int setId)
{
    auto *window = TOxalFormF::CreateMDI<TCapturedPrExCases>(TprYpothF::WindowKind, 0, true, false);
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    window->PdfFile = m_dir.filePath(u"cases.pdf"_s);
    window->Apply_Set(setId, nullptr);
    window->prevOn->setChecked(false);
    return window;
}

// Wraps the body in the smallest RTF frame. Two backslashes in RTF stand for one in the text, so a
// command written with four in the C++ literal is two in the file and one when read. The body must
// stay within Latin-1, as Greek letters would be lost in the conversion. An unwritable file gives
// an empty name.
QString TestPrExCases::ownTemplate(const QString &name, const QString &body)
{
    const QString file = m_dir.filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write((u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "_s + body + u"\\par }"_s).toLatin1());
    return file;
}

// A report of one case band and one action band, whose memo reads `actionMemo`.
QString TestPrExCases::ownReport(const QString &name, const QString &actionMemo)
{
    const QString file = m_dir.filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // The memo is escaped because its expressions hold quotation marks and angle brackets, which
    // would otherwise break the XML. The bytes are UTF-8, as the declaration says, so Greek text
    // in a memo survives.
    out.write(uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Του γραφείου">
  <page name="Page1" width="210" height="297" left="10" top="10" right="10" bottom="10">
    <band kind="masterdata" name="Cases" dataset="FrSet" height="20">
      <memo name="Arc" left="0" top="0" width="300" height="16" font="Arial" size="9" wordwrap="0">[FrSet."YP_ARC1"]</memo>
    </band>
    <band kind="detaildata" name="Actions" dataset="FrEnerg" height="20">
      <memo name="Action" left="0" top="0" width="600" height="16" font="Arial" size="9" wordwrap="0">%1</memo>
    </band>
  </page>
</report>
)"_s.arg(actionMemo.toHtmlEscaped())
                  .toUtf8());
    return file;
}

// The second call must find the window of the first and only change its set: the same window and
// the same AllAntiQ table show that nothing was built again.
void TestPrExCases::routeAndSecondCall()
{
    const int first = makeSet({PrCasesNoMainOpponent});
    const int second = makeSet({PrCasesWithActions});
    Vell_Routes().Documents.Vell_ShowPrExCases.Run(QString(), first, nullptr);
    auto *window = qobject_cast<TprYpothF *>(Find_WindowForm(TprYpothF::WindowKind, 0));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The desk is 768 high, so the form has to be able to shrink to 640 to fit with room to spare.
    QVERIFY2(window->minimumSizeHint().height() <= 640, qPrintable(QString::number(window->minimumSizeHint().height())));
    QCOMPARE(window->SetArr[2].SetID, first);
    QCOMPARE(window->PrRecSet_KindS, u"34"_s);
    QCOMPARE(window->bas_caption, u"Εκτύπωση & Εξαγωγή Υποθέσεων"_s);
    // The space at the end belongs to the entry's text.
    QCOMPARE(window->LB->item(0)->text(), u"[0201] - Υποθέσεις "_s);
    // This limit is what the thousand actions of PrCasesManyActions go over by one.
    QCOMPARE(window->MaxEnergCnt, 999);
    TOxalMemTable *allAnti = window->AllAntiQ;
    QVERIFY(allAnti);
    Vell_Routes().Documents.Vell_ShowPrExCases.Run(QString(), second, nullptr);
    QCOMPARE(Find_WindowForm(TprYpothF::WindowKind, 0), window);
    QCOMPARE(window->SetArr[2].SetID, second);
    QCOMPARE(window->AllAntiQ, allAnti);
}

void TestPrExCases::kindsAndActionCriteria_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("actions");
    // The empty list is not compared: for this kind the test checks that EnergQ was not opened at
    // all.
    QTest::newRow("0201 fetches no actions") << 0 << QList<int>();
    // 97302 of 10 March comes before 97301 of 10 January; the period drops 97304 and the type
    // drops 97303.
    QTest::newRow("0205 by period and type, newest first") << 1 << QList<int>{97302, 97301};
}

// The same criteria are set for both kinds, so the row for 0201 shows that they do not bring the
// actions in by themselves.
void TestPrExCases::kindsAndActionCriteria()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, actions);
    TCapturedPrExCases *window = open(makeSet({PrCasesWithActions}));
    QVERIFY(window);
    window->LB->setCurrentRow(kind);
    QCOMPARE(window->WantDispEnerg, kind == 1);
    QCOMPARE(window->EnergSortPanel->isVisibleTo(window), kind == 1);
    window->EnDateOn->setChecked(true);
    window->EnDateED->SetValues({Oxal_FromQDate(QDate(2025, 1, 1)), Oxal_FromQDate(QDate(2025, 12, 31)),
                                 oxalptBetween});
    window->EnCategOn->setChecked(true);
    // A window can start with the types that an earlier one kept on closing, and any left here
    // would widen the criterion.
    window->EnergKindList->clear();
    QVERIFY(window->AddEnergKind(m_progress));
    window->CBEnergSort->setCurrentIndex(1);
    // Guards the index above: should the list be reordered, the test fails here and not with a
    // puzzling order of actions.
    QCOMPARE(window->CBEnergSort->currentText(), u"Ημερομηνία Φθίνουσα"_s);
    QVERIFY(window->Get_Data());
    QCOMPARE(window->EnergQ->isActive(), kind == 1);
    if (kind == 1)
        QCOMPARE(idsOf(*window->EnergQ, u"EN_ID"_s), actions);
}

// A case listed twice in the set shows each of its actions once; the
// economic action and the related file that share a progress action's ID
// are actions of their own. All come by date.
void TestPrExCases::actionsOfRepeatedMembers()
{
    constexpr int repeated = 97204;
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) values (?, ?, 0, 'ΕΚΤ-ΔΙΣ', 'Θέμα')"_s,
                     {repeated, PrCasesCustomer});
    // The dates interleave the three tables: the related file of December 2024, this action of
    // January, the economic action of February and the one of March. Only a sort over all of them
    // together gives the expected order.
    addAction(97311, repeated, m_progress, QDate(2025, 1, 10));
    addAction(97312, repeated, m_other, QDate(2025, 3, 10));
    m_office.execute(u"insert into T_ECONOM (EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_MEMO, EN_CREDIT, EN_DEBIT) "
                     "values (97311, ?, ?, ?, '2025-02-20', 'Ενέργεια 97311', 0, 0)"_s,
                     {repeated, m_progress, m_user});
    m_office.execute(u"insert into T_RELFILES (EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_MEMO, EN_FNAME) "
                     "values (97312, ?, ?, ?, '2024-12-01', 'Ενέργεια 97312', 'a.doc')"_s,
                     {repeated, m_other, m_user});
    // The repeated case is split by another one, so its two places in the set are not neighbours.
    TCapturedPrExCases *window = open(makeSet({repeated, PrCasesNoMainOpponent, repeated}));
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    window->EnDateOn->setChecked(false);
    window->EnCategOn->setChecked(false);
    QVERIFY(window->Get_Data());
    // Without this the walk could cover only the actions of the current case; lifting the range
    // shows the whole fetch.
    window->EnergQ->cancelRange();
    QCOMPARE(idsOf(*window->EnergQ, u"EN_ID"_s), (QList<int>{97312, 97311, 97311, 97312}));
    // The ID 97312 appears twice, so the file name tells which row is which: the related file,
    // being the oldest, must come first.
    QStringList files;
    for (window->EnergQ->first(); !window->EnergQ->eof(); window->EnergQ->next())
        files << window->EnergQ->fieldByName(u"EN_FNAME"_s).asString();
    QCOMPARE(files, (QStringList{u"a.doc"_s, QString(), QString(), QString()}));
}

void TestPrExCases::actionColumnsOfAPrint_data()
{
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<bool>("thread");
    QTest::addColumn<QStringList>("columns");
    // These three columns come with every print, whether the template names them or not.
    const QStringList followed{u"EN_DATE"_s, u"EN_TIME"_s, u"EN_YPOTH"_s};
    // Written in small letters to show that a name is matched whatever its case.
    QTest::newRow("an action's own column") << QStringList{u"en_memo"_s} << false << followed + QStringList{u"EN_MEMO"_s};
    QTest::newRow("names through left joins") << QStringList{u"EDIK_NAME"_s, u"ANTI_SORTNAME"_s} << false
                                              << followed + QStringList{u"EDIK_NAME"_s, u"ANTI_SORTNAME"_s};
    QTest::newRow("a join read through another") << QStringList{u"DIK_PLACE_TREECODE"_s} << false
                                                 << followed + QStringList{u"DIK_PLACE_TREECODE"_s};
    QTest::newRow("the amounts of each table") << QStringList{u"EN_BALANCE"_s, u"EN_FNAME"_s} << false
                                               << followed + QStringList{u"EN_BALANCE"_s, u"EN_FNAME"_s};
    QTest::newRow("the thread's opponent") << QStringList{u"THREADANTI_NAME"_s} << true
                                           << followed + QStringList{u"THREADANTI_NAME"_s};
    // The name of the dataset is no column, so nothing is added to the three fixed ones.
    QTest::newRow("no name of a column") << QStringList{u"FrEnerg"_s} << false << followed;
}

// A print selects the actions' columns its template names, with the joins
// they read from: the statement runs and gives every action the whole
// statement gives, whichever joins it left out.
void TestPrExCases::actionColumnsOfAPrint()
{
    QFETCH(QStringList, named);
    QFETCH(bool, thread);
    QFETCH(QStringList, columns);
    // The case with actions is listed twice, yet the statement has to give its four actions once
    // each.
    const int set = makeSet({PrCasesWithActions, PrCasesNoMainOpponent, PrCasesWithActions});
    const QStringList criteria = Vell_PrExCasesCriteriaLines({u"EN_DATE >= '2024-01-01'"_s, {}, {}, -1});
    // Without the last two arguments the statement selects all columns with all joins, and serves
    // as the measure for the shorter one.
    const TOxalTableImage whole = m_office.query(Vell_PrExCasesEnergSQL(set, thread, criteria).Text);
    const TVell_SqlText used = Vell_PrExCasesEnergSQL(set, thread, criteria, true, Vell_PrExCasesNamesIn(named.join(u' ')));
    const TOxalTableImage print = m_office.query(used.Text);
    QStringList made;
    for (const TOxalImageField &field : print.fields)
        made << field.name;
    // Both lists are sorted because only the set of columns matters here, not their order in the
    // statement.
    made.sort();
    columns.sort();
    QCOMPARE(made, columns);
    QCOMPARE(print.rows.size(), 4);
    QCOMPARE(print.rows.size(), whole.rows.size());
    // Rows are compared by position, so both statements must also return the actions in the same
    // order. Columns are looked up by name, since their positions differ between the two.
    for (const QString &column : columns)
        for (qsizetype row = 0; row < print.rows.size(); ++row)
            QCOMPARE(print.rows.at(row).at(print.fieldIndex(column)), whole.rows.at(row).at(whole.fieldIndex(column)));
}

void TestPrExCases::printReadsWhatItsTemplateNames_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("printed");
    QTest::newRow("an action's own column") << u"[FrEnerg.\"EN_MEMO\"]"_s << u"Ενέργεια 97331"_s;
    // The text around the expression must stay, and the name is that of the first opponent, whom
    // the action carries in EN_EDIK.
    QTest::newRow("a name through a left join") << u"Από [FrEnerg.\"EDIK_NAME\"]"_s << u"Από Αντίδικος Λοιπός"_s;
    // Here the column stands in angle brackets inside a function call, and the search for names
    // has to find it there too.
    QTest::newRow("a column inside an expression")
        << u"[Remove_Cr(<FrEnerg.\"EN_USRSTR1\">)]"_s << u"Σημείωμα 97331"_s;
}

// The print of a template of the office's own shows what it names of the
// actions; a fetch for anything else still carries every column.
void TestPrExCases::printReadsWhatItsTemplateNames()
{
    QFETCH(QString, memo);
    QFETCH(QString, printed);
    constexpr int withLawyer = 97205;
    // The test runs once for each data row with the same fixed IDs, so a plain insert would fail
    // from the second row on.
    m_office.execute(u"update or insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) "
                     "values (?, ?, 0, 'ΕΚΤ-ΔΙΚ', 'Θέμα')"_s,
                     {withLawyer, PrCasesCustomer});
    m_office.execute(u"update or insert into T_ENERG (EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_MEMO, EN_EDIK, EN_USRSTR1) "
                     "values (97331, ?, ?, ?, '2025-04-01', 'Ενέργεια 97331', ?, 'Σημείωμα 97331')"_s,
                     {withLawyer, m_progress, m_user, PrCasesFirstOpponent});
    TCapturedPrExCases *window = open(makeSet({withLawyer}));
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    window->EnDateOn->setChecked(false);
    window->EnCategOn->setChecked(false);
    // The test's report takes the place of the first listed one, and row 0 then selects it for
    // PrintBClick.
    window->FR4_Array[0].FName = ownReport(u"own.fr3"_s, memo);
    window->LBPr->setCurrentRow(0);
    QVERIFY(window->PrintBClick());
    const QString text = ReportTest::pdfPageText(window->PdfFile, 1);
    QVERIFY2(text.contains(u"ΕΚΤ-ΔΙΚ"_s) && text.contains(printed), qPrintable(text));
    // Fetched again after the print: the narrowed columns must not stick to the window, so columns
    // the memo never named have to be there as well.
    QVERIFY(window->Get_Data());
    for (const QString &column : {u"EDIK_NAME"_s, u"EN_USRSTR1"_s, u"ANTI_NAME"_s, u"DIKAST_SNAME"_s})
        QVERIFY2(window->EnergQ->findField(column), qPrintable(column));
}

void TestPrExCases::caseDataInOneRequest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("requests");
    QTest::newRow("0201") << 0 << 1;
    // The actions take one further request; the case data still fits in the single multi-query
    // one.
    QTest::newRow("0205") << 1 << 2;
}

void TestPrExCases::caseDataInOneRequest()
{
    QFETCH(int, kind);
    QFETCH(int, requests);
    TCapturedPrExCases *window = open(makeSet({PrCasesNoMainOpponent, PrCasesWithActions, demoCase(u"Α-101/2026"_s)}));
    QVERIFY(window);
    window->LB->setCurrentRow(kind);
    // Cleared only now, so that requests made while opening the window and choosing the kind are
    // not counted.
    m_proxy->clear();
    QVERIFY(window->Get_Data());
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QCOMPARE(m_proxy->requests().size(), requests);
    QCOMPARE(window->YpQ->recordCount(), 3);
}

// The case's other opponents make its whole list of opponents; the
// customers' unticked notes come back as the excluded marker.
void TestPrExCases::caseWithoutMainOpponent()
{
    TCapturedPrExCases *window = open(makeSet({PrCasesNoMainOpponent}));
    QVERIFY(window);
    window->CustMemoOn->setChecked(false);
    QVERIFY(window->Get_Data());
    QCOMPARE(window->The_Case_ID, PrCasesNoMainOpponent);
    // The empty main opponent must not empty the list of the others, which the next lines check by
    // ID and as text.
    QVERIFY(window->AntiQ->isEmpty());
    QCOMPARE(idsOf(*window->AllAntiQ, u"SY_ID"_s), (QList<int>{PrCasesFirstOpponent, PrCasesSecondOpponent}));
    QCOMPARE(window->CustQ->fieldByName(u"SY_PARAT"_s).asString(), u"(Εξαιρέθη!)"_s);
    // Each opponent is written as the ID in brackets and then the name, with two spaces between
    // one opponent and the next.
    QCOMPARE(window->FRepGetValue(u"YP_ANTIDIKOI"_s).toString(),
             u"[%1] Αντίδικος Λοιπός  [%2] Δεύτερος Λοιπός"_s.arg(PrCasesFirstOpponent).arg(PrCasesSecondOpponent));
    // The same window fetches again and the note is back, so the marker belongs to the fetch and
    // is not stored with the person.
    window->CustMemoOn->setChecked(true);
    QVERIFY(window->Get_Data());
    QCOMPARE(window->CustQ->fieldByName(u"SY_PARAT"_s).asString(), u"Σημείωση"_s);
}

void TestPrExCases::wordInParts_data()
{
    QTest::addColumn<int>("cases");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("parts");
    // Four cases in parts of two give 2 + 2; five give 2 + 2 + 1, so the remainder gets a part of
    // its own. A size of 0 does not divide but puts everything into one part.
    QTest::newRow("two of two") << 4 << 2 << 2;
    QTest::newRow("the last case makes a third") << 5 << 2 << 3;
    QTest::newRow("size 0: one with all") << 4 << 0 << 1;
}

void TestPrExCases::wordInParts()
{
    QFETCH(int, cases);
    QFETCH(int, size);
    QFETCH(int, parts);
    // Takes the lowest IDs in the database, demo cases included, as the test needs only their
    // number.
    const TOxalTableImage ids = m_office.query(u"select first %1 YP_ID from T_YPOTHES order by YP_ID"_s.arg(cases));
    QList<int> members;
    for (const QList<QVariant> &row : ids.rows)
        members << row.at(0).toInt();
    TCapturedPrExCases *window = open(makeSet(members));
    QVERIFY(window);
    // The template writes one opening bracket for each case of PartCaseQ, so counting brackets in
    // a file counts its cases.
    window->OwnTemplate = ownTemplate(u"parts.rtf"_s, u"\\\\SCAN(PartCaseQ)\\\\[\\\\PartCaseQ:YP_ID\\\\]\\\\ENDSCAN\\\\"_s);
    QVERIFY(window->SelectTemplate(u"WA0201_CASES"_s));
    window->partialOn->setChecked(true);
    window->PartSizeEd->setValue(size);
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QCOMPARE(window->OpenedFolder, Appl_Info->FilesInfo->Temp_Path);
    const QStringList written = QDir(m_dir.path()).entryList({u"Made_by_*_part*.doc"_s}, QDir::Files, QDir::Name);
    QCOMPARE(written.size(), parts);
    // The names carry the moment the window itself noted for the run. Taking it from there avoids
    // a mismatch when the clock moves on during the export.
    const QString stamp = window->PartialNow.toString(u"yy_MM_dd_HH_mm_ss"_s);
    int shown = 0;
    for (int part = 1; part <= parts; ++part) {
        const QString name = u"Made_by_%1_%2_part%3.doc"_s.arg(QCoreApplication::applicationName(), stamp).arg(part);
        QVERIFY2(written.contains(name), qPrintable(written.join(u", "_s)));
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        shown += int(file.readAll().count('['));
        file.close();
        // The folder is shared by all data rows, so a part left behind would be counted by the
        // next row's search.
        file.remove();
    }
    // The sum over the parts shows whether cases were dropped at a border or the whole set was
    // repeated in each part.
    QCOMPARE(shown, cases);
}

void TestPrExCases::actionLimitAndReasons_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("reasons");
    // January has 31 days and the case has one action on each.
    QTest::newRow("codes 01 in January") << QStringList{u"01"_s} << 31;
    // The period is still set, so this shows that dates alone mark nothing.
    QTest::newRow("no codes") << QStringList() << 0;
}

// 1,000 actions give 999 entries numbered 1 to 999; only the actions of a
// listed code in the period are marked.
void TestPrExCases::actionLimitAndReasons()
{
    QFETCH(QStringList, codes);
    QFETCH(int, reasons);
    TCapturedPrExCases *window = open(makeSet({PrCasesManyActions}));
    QVERIFY(window);
    // The window gets the codes and the period directly here; openedFromTheCasesList checks how
    // they arrive from the list.
    window->EnreasonH = codes;
    window->EnReasonDate1 = QDate(2025, 1, 1);
    window->EnReasonDate2 = QDate(2025, 1, 31);
    window->LB->setCurrentRow(1);
    // With the period and type criteria off, all thousand actions qualify and the limit alone
    // decides how many are written.
    window->EnDateOn->setChecked(false);
    window->EnCategOn->setChecked(false);
    window->EkkrOn->setChecked(false);
    window->CBEnergSort->setCurrentIndex(0);
    // The inner scan writes a number, a colon and Y or N for each action, between angle brackets.
    // A marked 5 January entry thus reads 5:Y, a form the pattern below can pick out of the RTF.
    window->OwnTemplate = ownTemplate(
        u"limit.rtf"_s, u"\\\\SCAN(YpQ)\\\\\\\\SCAN(EnergQ)\\\\<\\\\CNTB\\\\:\\\\IF(BasicEn)\\\\Y\\\\ELSE\\\\N\\\\ENDIF\\\\>"
                          "\\\\ENDSCAN\\\\\\\\ENDSCAN\\\\"_s);
    QVERIFY(window->SelectTemplate(u"WA0205_CASES"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QFile file(window->wrep->OutFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Language control words can stand between the number, the colon and the letter. They are
    // removed first, as the pattern needs the three side by side.
    static const QRegularExpression language(u"\\\\lang\\d+ ?"_s);
    const QString text = QString::fromLatin1(file.readAll()).remove(language);
    static const QRegularExpression entry(u"<(\\d+):([YN])>"_s);
    QList<int> numbers;
    int marked = 0;
    for (auto match = entry.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch one = match.next();
        numbers << one.captured(1).toInt();
        marked += one.captured(2) == u"Y"_s ? 1 : 0;
    }
    QVERIFY2(numbers.size() == 999, qPrintable(text.left(600)));
    QCOMPARE(numbers.first(), 1);
    // The first and last numbers with the count of 999 show that the numbering neither restarts
    // nor skips ahead.
    QCOMPARE(numbers.last(), 999);
    QCOMPARE(marked, reasons);
    // A successful run must empty the hook too; hookClearedWhenWordFails covers the failed one.
    QVERIFY(!Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder);
}

// GetCaseUsers answers for the current row of YpQ, so each group of checks first moves to its
// case. The demo case has a main handler, who comes with a bullet under 1. In the other case the
// user is linked with '-', so 1 gives nothing and 3 gives the name without a bullet.
void TestPrExCases::handlersHook()
{
    const int demo = demoCase(u"Α-101/2026"_s);
    TCapturedPrExCases *window = open(makeSet({demo, PrCasesNoMainOpponent}));
    QVERIFY(window);
    QVERIFY(window->Get_Data());
    QVERIFY(window->YpQ->locate(u"YP_ID"_s, demo));
    QCOMPARE(window->GetCaseUsers(0, 1, u", "_s), u"• Ελένη Δημητρίου"_s);
    QCOMPARE(window->GetCaseUsers(0, 2, u", "_s), QString());
    QVERIFY(window->YpQ->locate(u"YP_ID"_s, PrCasesNoMainOpponent));
    QCOMPARE(window->GetCaseUsers(0, 1, u", "_s), QString());
    QCOMPARE(window->GetCaseUsers(0, 3, u"<BR>"_s), u"Ελένη Δημητρίου"_s);
    QCOMPARE(window->GetCaseUsers(0, 4, u", "_s), QString());
}

void TestPrExCases::hookClearedWhenWordFails()
{
    TCapturedPrExCases *window = open(makeSet({demoCase(u"Α-101/2026"_s)}));
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WA0201_CASES"_s));
    // The folder does not exist, so the output file cannot be written and the run has to fail
    // after the template was accepted.
    Appl_Info->FilesInfo->Temp_Path = m_dir.filePath(u"missing/folder/"_s);
    // Made before the click, so the one message about the failure is recorded and can be counted.
    TOxalMessageRecorder messages;
    QVERIFY(!window->WordBClick());
    QCOMPARE(messages.count(), 1);
    QVERIFY(!Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder);
    // The details show the rows of the whole set again.
    QCOMPARE(window->UsersQ->recordCount(), 1);
    QVERIFY(window->CustQ->recordCount() >= 1);
}

// The fifteenth type is refused; closing keeps the first seven.
void TestPrExCases::actionTypesList()
{
    // One type more than the list holds, though the refusal itself is tried through Add_Energ and
    // not by adding the fifteenth.
    const TOxalTableImage types = m_office.query(u"select first 15 ET_ID from T_ENTYPES order by ET_ID"_s);
    QCOMPARE(types.rows.size(), 15);
    TCapturedPrExCases *window = open(makeSet({PrCasesWithActions}));
    QVERIFY(window);
    window->EnergKindList->clear();
    for (int i = 0; i < 14; ++i)
        QVERIFY(window->AddEnergKind(types.rows.at(i).at(0).toInt()));
    TOxalMessageRecorder messages;
    window->Add_Energ();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    // The refusal comes before the picker opens, not after the user has chosen a type in it.
    QVERIFY(!Find_WindowForm(TprYpothF::EnTypePickerKind, 0));
    QCOMPARE(window->EnergKindList->count(), 14);
    const QList<int> listed = window->EnergKinds();
    window->CloseWindow();
    // Carries out a pending deletion at once, so the next open() does not meet the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TCapturedPrExCases *again = open(makeSet({PrCasesWithActions}));
    QVERIFY(again);
    // Of the 14 types only the first seven come back, in the same order.
    QCOMPARE(again->EnergKinds(), listed.mid(0, 7));
    // Answers count from 1 in the order of the buttons: 1 is cancel and leaves the seven types, 2
    // is yes and empties the list.
    messages.queueAnswer(1);
    again->RemAll_Energ();
    QCOMPARE(again->EnergKindList->count(), 7);
    QCOMPARE(messages.last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    messages.queueAnswer(2);
    again->RemAll_Energ();
    QCOMPARE(again->EnergKindList->count(), 0);
}

void TestPrExCases::sortList()
{
    TCapturedPrExCases *window = open(makeSet({PrCasesWithActions}));
    QVERIFY(window);
    // This sort exists as a constant but must not be offered in the list.
    QCOMPARE(window->CBSort->findData(PrExCasesCustCategSort), -1);
    QCOMPARE(window->CBSort->itemData(12).toInt(), 12);
    window->CBSort->setCurrentIndex(12);
    QCOMPARE(window->Sort_Case_SQL, u"order by CUST_SNAME, ANTI_SNAME,YP_BEGDATE"_s);
    // Fetches once with each entry, since a wrong column in an order clause would only show when
    // the statement runs.
    for (int entry = 0; entry < window->CBSort->count(); ++entry) {
        window->CBSort->setCurrentIndex(entry);
        QVERIFY2(window->Get_Data(), qPrintable(window->CBSort->currentText()));
    }
}

// The shipped report of each kind, the document and the workbook over a
// demo case.
void TestPrExCases::shippedOutputs()
{
    const int demo = demoCase(u"Α-101/2026"_s);
    TCapturedPrExCases *window = open(makeSet({demo, PrCasesWithActions}));
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    window->EnDateOn->setChecked(false);
    window->EnCategOn->setChecked(false);
    QVERIFY(window->PrintBClick());
    const QString text = ReportTest::pdfPageText(window->PdfFile, 1);
    // One text comes from each case: the demo case by its file code and the test's case by the
    // memo of its action.
    QVERIFY2(text.contains(u"Α-101/2026"_s) && text.contains(u"Ενέργεια 97302"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Χειριστής: Ελένη Δημητρίου"_s), qPrintable(text));
    window->LB->setCurrentRow(0);
    QVERIFY(window->SelectExcelTemplate(u"EA0201_CASES"_s));
    QVERIFY(window->ExcelBClick());
    TOxalWorkbook made;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, made, error), qPrintable(error));
    // A cell is given by column and then row: column 2 of rows 6 and 7 holds the file codes, the
    // demo case first, as in the set.
    QCOMPARE(made.sheets.at(0).cell(2, 6).text + made.sheets.at(0).cell(2, 7).text, u"Α-101/2026ΕΚΤ-97202"_s);
    // Cases with their actions: each case's row, then its own actions under it.
    window->LB->setCurrentRow(1);
    QVERIFY(window->SelectExcelTemplate(u"EA0205_CASEACTIONS"_s));
    QVERIFY(window->ExcelBClick());
    TOxalWorkbook nested;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, nested, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = nested.sheets.at(0);
    QMap<QString, QStringList> actionsOf;
    QString caseCode;
    // The rows from 6 on are read as a nested list. Text in column 1 starts a case, and text in
    // column 4 with an empty column 1 is an action of the last case seen.
    for (int row = 6; row <= sheet.lastRow(); ++row) {
        if (!sheet.cell(1, row).text.isEmpty())
            caseCode = sheet.cell(1, row).text;
        else if (!sheet.cell(4, row).text.isEmpty())
            actionsOf[caseCode] << sheet.cell(4, row).text;
    }
    QStringList ofTheTestCase = actionsOf.value(u"ΕΚΤ-97202"_s);
    // Sorted because this checks which case the actions stand under, not their order.
    ofTheTestCase.sort();
    QCOMPARE(ofTheTestCase, (QStringList{u"Ενέργεια 97301"_s, u"Ενέργεια 97302"_s, u"Ενέργεια 97303"_s,
                                         u"Ενέργεια 97304"_s}));
    QVERIFY(!actionsOf.value(u"Α-101/2026"_s).isEmpty());
    // The memos of the test's actions begin with "Ενέργεια 973", so one found here would have
    // slipped under the wrong case.
    for (const QString &action : actionsOf.value(u"Α-101/2026"_s))
        QVERIFY2(!action.startsWith(u"Ενέργεια 973"_s), qPrintable(action));
    window->LB->setCurrentRow(0);
    // Skips only the document; the report and both workbooks have been checked by this point.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    QVERIFY(window->SelectTemplate(u"WA0201_CASES"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    const QString document = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    QVERIFY2(document.contains(u"Α-101/2026"_s) && document.contains(u"• Ελένη Δημητρίου"_s), qPrintable(error + document));
}

void TestPrExCases::shippedTemplatesReadBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QStringList>("lines");
    // Both lines are expected from the template for cases alone; the one with actions is checked
    // on the test's case.
    const QStringList cases{u"ΕΚΤ-97202 Θέμα"_s, u"Α-101/2026 Αγωγή αποζημίωσης από τροχαίο"_s};
    QTest::newRow("cases") << 0 << u"WA0201_CASES"_s
                           << cases + QStringList{u"Πελάτης: Πελάτης Εκτύπωσης"_s,
                                           u"Αντίδικοι: Σταυρόπουλος Παναγιώτης; Γεωργίου Αικατερίνη;"_s,
                                           u"Χειριστές: • Ελένη Δημητρίου"_s};
    QTest::newRow("cases with their actions")
        << 1 << u"WA0205_CASES"_s
        << QStringList{u"ΕΚΤ-97202 Θέμα - Πελάτης Εκτύπωσης"_s, u"1/6/2024 Ενέργεια 97304"_s,
                       u"10/1/2025 Ενέργεια 97301"_s, u"10/2/2025 Ενέργεια 97303"_s, u"10/3/2025 Ενέργεια 97302"_s};
}

// The shipped templates of the cases print over a demo case and a case of
// the test, opened in a word processor under the Greek regional settings.
void TestPrExCases::shippedTemplatesReadBack()
{
    QFETCH(int, kind);
    QFETCH(QString, templ);
    QFETCH(QStringList, lines);
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
    // Stays in force until the end of the test, covering both the print and the reading, because
    // the expected dates are in the Greek form.
    const TavrionOfficeLocale office;
    TCapturedPrExCases *window = open(makeSet({demoCase(u"Α-101/2026"_s), PrCasesWithActions}));
    QVERIFY(window);
    window->LB->setCurrentRow(kind);
    window->EnDateOn->setChecked(false);
    window->EnCategOn->setChecked(false);
    QVERIFY(window->SelectTemplate(templ));
    // Clicks the real button, so its connection is tested too. A click returns nothing, which is
    // why the result is asked of wrep afterwards.
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QVERIFY2(window->wrep->ExecuteSuccessful(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    // A text that begins with an angle bracket is markup and not the words of the document, so it
    // counts as a failed reading.
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    for (const QString &line : QStringList{Appl_Info->CompanyName} + lines)
        QVERIFY2(text.contains(line), qPrintable(line + u'\n' + text));
}

void TestPrExCases::openedFromTheCasesList()
{
    const int set = makeSet({PrCasesWithActions});
    Vell_ShowCaseListOfSet(set);
    // The list may be registered under the set's own number or under 0, so both are tried.
    auto *list = qobject_cast<TVell_AllYpF *>(Find_WindowForm(TVell_AllYpF::WindowKind, set));
    if (!list)
        list = qobject_cast<TVell_AllYpF *>(Find_WindowForm(TVell_AllYpF::WindowKind, 0));
    QVERIFY(list);
    list->EnreasonH = {u"01"_s};
    list->En_Pr_ReasonDate1 = QDate(2025, 1, 1);
    list->En_Pr_ReasonDate2 = QDate(2025, 1, 31);
    list->PrintLExecute();
    auto *window = qobject_cast<TprYpothF *>(Find_WindowForm(TprYpothF::WindowKind, 0));
    QVERIFY(window);
    // Compared with the set the list displays, which need not be the one it was opened with.
    QCOMPARE(window->SetArr[2].SetID, list->DispSet.SetID);
    // The codes and the period must travel with the set, or a print opened from the list would
    // mark no reasons.
    QCOMPARE(window->EnreasonH, QStringList{u"01"_s});
    QCOMPARE(window->EnReasonDate2, QDate(2025, 1, 31));
}

QTEST_MAIN(TestPrExCases)
#include "tst_PrExCases.moc"
