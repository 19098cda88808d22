// The print of a creditor's action codes over the demo office of a real
// server: one window for every creditor, the rows of each kind, the details
// that follow the main row, the report values, and each kind's page of the
// demo template written to PDF by the report layer and read back with
// pdftotext.

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_WindLib.h>
#include <Tavrion_TestWindows.h>
#include <Vell_ApplInfo.h>
#include <Vell_CollCustEnTypes.h>
#include <Vell_Lookups.h>
#include <Vell_PrCollRelF.h>
#include <Vell_ReportFunctions.h>
#include <Vell_ReportHooks.h>
#include <Vell_ReportRun.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives the text of a PDF with runs of white space folded to single spaces, so that cells standing
// far apart on a line are found as "36003 Λάθος αριθμός". The last argument sends the text to
// standard output. An empty string comes back if the program does not start, does not end within
// 60 seconds or ends with an error.
QString prCollRelPdfText(const QString &pdf)
{
    QProcess reader;
    reader.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

// Collects one field of each row in the set's own order. The walk moves the set's cursor and
// leaves it at the end, so a caller that needs a certain row afterwards has to locate it again.
QList<int> prCollRelColumn(TOxalDataSet &rows, const QString &field)
{
    QList<int> values;
    for (rows.first(); !rows.eof(); rows.next())
        values.append(rows.fieldByName(field).asInteger());
    return values;
}

} // namespace

// The office and the desk live through all the tests, while windows, the report holder and the
// recorded messages belong to one test and go in cleanup().
class TestPrCollRel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void oneWindowForEveryCreditor();
    void rowsOfEachKind_data();
    void rowsOfEachKind();
    void detailsFollowTheMainRow();
    void reportValues_data();
    void reportValues();
    void kindsPrintToPdf_data();
    void kindsPrintToPdf();
    void enterStartsThePreview_data();
    void enterStartsThePreview();

private:
    // The desk is built on the office, so the office is declared first and, members being
    // destroyed in reverse order, outlives it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
};

void TestPrCollRel::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The closing slash matters: the template's name is appended straight to this path, here and
    // in the shipped one. The tests print from a copy in the temporary folder.
    const QString reports = m_dir.filePath(u"Reports/"_s);
    QVERIFY(QDir().mkpath(reports));
    const QString shipped = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/"_s;
    QVERIFY(QFile::copy(shipped + TPrCollRelF::TemplateFile, reports + TPrCollRelF::TemplateFile));
    m_desk->info.FilesInfo->Report_path = reports;
    // The program's report functions, as the documents' setup registers them.
    TDEP_FR4Functions::Register();
}

void TestPrCollRel::cleanupTestCase()
{
    m_desk.reset();
}

void TestPrCollRel::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A new recorder for each test and data row, so that a count of 0 messages speaks of that row
    // alone.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestPrCollRel::cleanup()
{
    // 2140 is the kind of the creditor's editor, which oneWindowForEveryCreditor() opens beside
    // the print window.
    Test_DiscardWindowsOfKinds({TPrCollRelF::WindowKind, 2140});
    // The holders set by the tests capture local variables by reference. One left in place would
    // write to a dead stack frame when a later test prints.
    m_desk->info.Holders_Info.ShowReport_Holder = nullptr;
    m_messages.reset();
}

// The editor's print opens it; another creditor's reuses it.
void TestPrCollRel::oneWindowForEveryCreditor()
{
    Vell_ShowCollCustEnTypes(140);
    auto *editor = qobject_cast<TCollCustEnTypesF *>(Find_WindowForm(2140, 0));
    QVERIFY(editor);
    editor->PrintL->trigger();
    auto *window = qobject_cast<TPrCollRelF *>(Find_WindowForm(TPrCollRelF::WindowKind, 0));
    QVERIFY(window);
    QCOMPARE(window->CreditorCode(), 140);
    QCOMPARE(window->BasCaption(), u"Εκτύπωση Ενεργειών: "_s + Get_CollCreditor_Descr(140));
    QCOMPARE(window->PrintKind(), int(TPrCollRelF::CodesOnly));
    // The same pointer must come back for creditor 150, with the code and the caption changed in
    // place.
    QCOMPARE(Vell_ShowPrCollRel(150), window);
    QCOMPARE(window->CreditorCode(), 150);
    QCOMPARE(window->BasCaption(), u"Εκτύπωση Ενεργειών: "_s + Get_CollCreditor_Descr(150));
}

// The main rows of kinds 1 and 2 are listed in the order the window gives them, which is not that
// of the numbers: 10002 comes after 10008. Those of kind 3 are listed ascending because the test
// sorts them. In the last column -1 stands for a detail set that is not open, which differs from
// an open one with 0 rows.
void TestPrCollRel::rowsOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("mainKey");
    QTest::addColumn<QList<int>>("main");
    QTest::addColumn<int>("details");
    QTest::newRow("codes") << 1 << u"CCET_ID"_s
                           << QList<int>{10004, 10005, 10006, 10007, 10008, 10002, 10003, 10009, 10010, 10011, 10012,
                                         10013}
                           << -1;
    QTest::newRow("codes and mappings") << 2 << u"CCET_ID"_s
                                        << QList<int>{10004, 10005, 10006, 10007, 10008, 10002, 10003, 10009, 10010,
                                                      10011, 10012, 10013}
                                        << 8;
    QTest::newRow("mapped action types") << 3 << u"ET_ID"_s
                                         << QList<int>{1007, 36001, 36002, 36003, 36004, 36007, 36008} << 8;
}

void TestPrCollRel::rowsOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QString, mainKey);
    QFETCH(QList<int>, main);
    QFETCH(int, details);
    TPrCollRelF *window = Vell_ShowPrCollRel(140);
    QVERIFY(window);
    window->SetPrintKind(kind);
    QVERIFY(window->OpenData());
    QList<int> mainRows = prCollRelColumn(*window->FRSet, mainKey);
    // For this kind the test holds the window to the set of types and not to their order.
    if (kind == TPrCollRelF::MappedEnTypes)
        std::sort(mainRows.begin(), mainRows.end());
    QCOMPARE(mainRows, main);
    // Counted before a description is asked for, so the 8 are the mappings of all the main rows
    // together. detailsFollowTheMainRow() shows how they narrow to one row.
    QCOMPARE(window->FRDetSet->isActive() ? window->FRDetSet->recordCount() : -1, details);
    const TVell_ReportRequest request = window->Request();
    // The details travel with the request as one further row set, and kind 1 sends none. Of the
    // three kinds' pages the two not chosen are hidden.
    QCOMPARE(request.MoreRows.size(), details < 0 ? 0 : 1);
    QCOMPARE(request.HiddenPages.size(), 2);
}

// Kind 2 follows the code whose description the report asks for, kind 3
// the action type whose (empty) description it asks for.
void TestPrCollRel::detailsFollowTheMainRow()
{
    TPrCollRelF *window = Vell_ShowPrCollRel(140);
    window->SetPrintKind(TPrCollRelF::CodesAndMappings);
    QVERIFY(window->OpenData());
    QVERIFY(window->FRSet->locate(u"CCET_ID"_s, 10007));
    // Asking for the description is what moves the details to the located code, so this call has
    // to come before the detail set is read: 10007 is mapped to 36003 and 36004.
    QCOMPARE(window->FRepGetValue(u"BANK_DESCR"_s).toString(), u"Αδυναμία επαφής"_s);
    QList<int> types = prCollRelColumn(*window->FRDetSet, u"CCCET_ET"_s);
    std::sort(types.begin(), types.end());
    // The inner parentheses keep the macro from taking the comma in the list as the end of its
    // argument.
    QCOMPARE(types, (QList<int>{36003, 36004}));
    QVERIFY(window->FRSet->locate(u"CCET_ID"_s, 10004));
    // Called for its effect on the details, so the answer is dropped. Code 10004 has no mapping,
    // and its details must be empty rather than those of 10007.
    window->FRepGetValue(u"BANK_DESCR"_s);
    QCOMPARE(window->FRDetSet->recordCount(), 0);

    window->SetPrintKind(TPrCollRelF::MappedEnTypes);
    QVERIFY(window->OpenData());
    QVERIFY(window->FRSet->locate(u"ET_ID"_s, 36008));
    QCOMPARE(window->FRepGetValue(u"LAWENTYPE_DESCR"_s).toString(), QString());
    QCOMPARE(prCollRelColumn(*window->FRDetSet, u"CCET_ID"_s), (QList<int>{10010, 10011}));
}

void TestPrCollRel::reportValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    // Data functions run after initTestCase(), so the desk and its office are already there for
    // the lookup.
    const QString bank = Get_CollCreditor_Descr(140);
    QTest::newRow("info") << 1 << u"REP_INFO"_s << QVariant(u"9171_01"_s);
    QTest::newRow("type field") << 1 << u"CNSFLD_CCCET_ENCATEG"_s << QVariant(u"CCCET_ET"_s);
    QTest::newRow("12-character codes") << 1 << u"DORN_EMU_VAR"_s << QVariant(true);
    QTest::newRow("kind") << 3 << u"PRKIND_VAR"_s << QVariant(3);
    QTest::newRow("title 1") << 1 << u"REP_TITLE"_s << QVariant(u"Εκτύπωση Ενεργειών Τρίτου: "_s + bank);
    QTest::newRow("title 2") << 2 << u"REP_TITLE"_s
                             << QVariant(u"Εκτύπωση Ενεργειών Τρίτου (%1) και τυχόν αντιστοιχημένες ενέργειες μας "_s
                                             .arg(bank));
    QTest::newRow("title 3") << 3 << u"REP_TITLE"_s
                             << QVariant(
                                    u"Αντιστοιχημένες Ενέργειες μας σε σχέση με ενέργειες Τρίτου (%1)"_s.arg(bank));
    QTest::newRow("level") << 1 << u"KOD_LEVEL"_s << QVariant(2);
    QTest::newRow("form ID") << 1 << u"FORM_ID"_s << QVariant(10005);
    // A null value here means that the window has no answer for the name.
    QTest::newRow("unknown") << 1 << u"COMPANY_X"_s << QVariant();
}

void TestPrCollRel::reportValues()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    TPrCollRelF *window = Vell_ShowPrCollRel(140);
    window->SetPrintKind(kind);
    QVERIFY(window->OpenData());
    // The main rows of kind 3 are keyed by ET_ID and have no code to locate. For the others row
    // 10005 is fixed, since values such as FORM_ID are those of the current row.
    if (kind != TPrCollRelF::MappedEnTypes)
        QVERIFY(window->FRSet->locate(u"CCET_ID"_s, 10005));
    const QVariant answered = window->FRepGetValue(name);
    // Nullness is compared by itself because a null value and an empty string give the same text.
    // The values are then compared as text, so the number type the window answers with does not
    // matter.
    QCOMPARE(answered.isNull(), value.isNull());
    if (!value.isNull())
        QCOMPARE(answered.toString(), value.toString());
}

// Each expected line joins neighbouring cells of one printed row with a single space, as
// prCollRelPdfText() returns them. The last column is a heading of another kind's page, which must
// not appear.
void TestPrCollRel::kindsPrintToPdf_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("otherPage");
    QTest::newRow("codes") << 1
                           << QStringList{u"Εκτύπωση Ενεργειών Τρίτου: "_s + Get_CollCreditor_Descr(140), u"9171_01"_s,
                                          u"Επαφές CNT"_s, u"Υπόσχεση πληρωμής PTP"_s, u"Άρνηση πληρωμής RTP"_s,
                                          u"Εξώδικη όχληση EXT"_s}
                           << u"Ενέργεια μας / Ενέργεια Τράπεζας"_s;
    QTest::newRow("codes and mappings") << 2
                                        << QStringList{u"Αδυναμία επαφής NOC"_s, u"36003 Λάθος αριθμός"_s,
                                                       u"36004 Δεν απαντά"_s, u"36008 Καταβολή οφειλέτη -"_s}
                                        << u"Περιγραφή"_s;
    QTest::newRow("mapped action types") << 3
                                         << QStringList{u"36008 Καταβολή οφειλέτη"_s, u"Καταβολή δόσης INS +"_s,
                                                        u"Εξόφληση STL -"_s}
                                         << u"Ενέργεια Τράπεζας / Αντιστοιχημένη"_s;
}

// The report layer writes the demo template's page of the kind, and only it.
void TestPrCollRel::kindsPrintToPdf()
{
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    QFETCH(QString, otherPage);
    const QString pdf = m_dir.filePath(u"kind%1.pdf"_s.arg(kind));
    bool previewAsked = false;
    // Stands in for the preview: the request's flag is noted and the same request is run into a
    // file. The captured locals stay alive because OKBExecute() is called within this function.
    m_desk->info.Holders_Info.ShowReport_Holder = [&](const TVell_ReportRequest &request) {
        previewAsked = request.Preview;
        Vell_RunReport(request, [&](TOxalReport &report) { return report.ExportToPdf(pdf, QString(), QString()); });
    };
    TPrCollRelF *window = Vell_ShowPrCollRel(140);
    window->SetPrintKind(kind);
    QVERIFY(window->OKBExecute());
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(previewAsked);
    const QString text = prCollRelPdfText(pdf);
    for (const QString &line : shown)
        QVERIFY2(text.contains(line), qPrintable(line + u" in "_s + text));
    QVERIFY2(!text.contains(otherPage), qPrintable(text));
}

// A Tab leaves the group of kinds as a whole, so one reaches OK and two reach Άκυρο. Return and
// the keypad's Enter are different key codes in Qt, hence a row for each.
void TestPrCollRel::enterStartsThePreview_data()
{
    QTest::addColumn<QString>("clicked"); // the kind the user picks
    QTest::addColumn<int>("tabs");        // then Tab so many times
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("previewed");
    QTest::newRow("on a kind, Return") << u"Kind2RB"_s << 0 << int(Qt::Key_Return) << true;
    QTest::newRow("on a kind, keypad Enter") << u"Kind3RB"_s << 0 << int(Qt::Key_Enter) << true;
    QTest::newRow("on OK") << u"Kind2RB"_s << 1 << int(Qt::Key_Return) << true;
    QTest::newRow("on Άκυρο, which closes") << u"Kind2RB"_s << 2 << int(Qt::Key_Return) << false;
}

// OK is the window's default button: Enter runs it as in a dialog, and a
// button with the focus runs itself.
void TestPrCollRel::enterStartsThePreview()
{
    QFETCH(QString, clicked);
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(bool, previewed);
    bool previewAsked = false;
    m_desk->info.Holders_Info.ShowReport_Holder = [&](const TVell_ReportRequest &request) {
        previewAsked = request.Preview;
    };
    // The guarded pointer turns null once the window is deleted, which is how the test sees below
    // that Άκυρο closed it.
    QPointer<TPrCollRelF> window = Vell_ShowPrCollRel(140);
    QVERIFY(window);
    auto *kind = window->findChild<QRadioButton *>(clicked);
    QVERIFY(kind);
    // Keys go to the widget with the focus, and a window has one only when it is shown and active,
    // so both are awaited before the click.
    QTRY_VERIFY_WITH_TIMEOUT(kind->isVisible() && kind->isActiveWindow(), 60000);
    // Clicked near the left edge, on the button's mark. A radio button ignores clicks beyond its
    // mark and text, and the middle of a wide one may lie there.
    QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(8, kind->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(kind->hasFocus(), 60000);
    // The focus widget is asked for anew at each step, since each Tab moves it.
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    if (previewed) {
        QTRY_VERIFY_WITH_TIMEOUT(previewAsked, 60000);
        // The preview must be of the kind clicked, so the key may not have changed the choice on
        // its way to OK.
        QCOMPARE(window->PrintKind(), clicked == u"Kind3RB"_s ? 3 : 2);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!window, 60000);
    QVERIFY(!previewAsked);
}

QTEST_MAIN(TestPrCollRel)
#include "tst_PrCollRel.moc"
