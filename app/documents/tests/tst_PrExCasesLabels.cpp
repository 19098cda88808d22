// The labels page of the print of cases against the test office, offscreen:
// the starting position on a partly used sheet, the lines of a label, the
// file codes, the typed IDs and their refusals, the barcode read back from
// the page and the switch of its template, the settings files' extension
// and the options kept between openings. Labels are read back as PDF.

#include "PrExTestSupport.h"
#include "ReportTestSupport.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_PrExCases.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Both IDs belong to rows that initTestCase copies from the demo case with YP_ANTI set to 0. They
// differ in YP_ARC1: a real code for the first, a single blank for the second.
constexpr int LabelNoOpponentCase = 97501;
constexpr int LabelNoFileCodeCase = 97502;

// Labels kept as PDF instead of the preview.
class TCapturedCaseLabels : public TprYpothF
{
public:
    // open() sets the path before any print, and the tests read the labels back from there.
    QString PdfFile;
    // Counts the calls of Show_Labels, so 0 after a click shows that the print was refused before
    // it had a report to show.
    int Printed = 0;

protected:
    bool Show_Labels(TOxalReport &report) override
    {
        ++Printed;
        return report.ExportToPdf(PdfFile, QString(), QString());
    }
};

// The labels' text, with the blanks the labels keep as plain blanks.
QString labelsText(const QString &pdf)
{
    // Just page 1 is read. U+00A0 is the no-break space, which wouldn't match the ordinary blanks
    // of the expected strings.
    return ReportTest::pdfPageText(pdf, 1).replace(QChar(0xA0), u' ');
}

// Moves the dataset's own cursor and leaves it at the end. The IDs come in the dataset's order, so
// comparing the list checks the sort as well.
QList<int> caseIds(TOxalDataSet &rows)
{
    QList<int> ids;
    for (rows.first(); !rows.eof(); rows.next())
        ids << rows.fieldByName(u"YP_ID"_s).asInteger();
    return ids;
}

} // namespace

class TestPrExCasesLabels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startAtTheFifth();
    void linesOfALabel();
    void fileCodes_data();
    void fileCodes();
    void typedIds_data();
    void typedIds();
    void barcodeAndItsTemplate();
    void settingsFilesAndOptions();

private:
    TCapturedCaseLabels *open(const QList<int> &cases, bool ofTheSet = true);

    // Declared before the desk, which is built from it: members are destroyed in reverse order, so
    // the desk goes first and never outlives its office.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
    // open() raises it before use, so the first set is 97601 and no two windows of a run share a
    // set.
    int m_nextSet = 97600;
    int m_demoCase = 0;
};

void TestPrExCasesLabels::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_demoCase = PrExTest::demoCase(m_office, u"Α-101/2026"_s);
    // A missing demo case must stop the run here, since the insert below selects from it and would
    // otherwise add no rows without failing.
    QVERIFY(m_demoCase > 0);
    // The copies keep the demo case's customer and take 'Β-77' as YP_ARC2. The parameters follow
    // the question marks: new ID, code A, then the ID of the case copied.
    for (const auto &[id, code] : {std::pair{LabelNoOpponentCase, u"ΕΤΙΚ-1"_s}, std::pair{LabelNoFileCodeCase, u" "_s}})
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_ARC2, YP_THEMA) "
                         "select ?, YP_CUST, 0, ?, 'Β-77', 'Χωρίς αντίδικο' from T_YPOTHES where YP_ID = ?"_s,
                         {id, code, m_demoCase});
}

void TestPrExCasesLabels::init()
{
    // Qt Test calls this before each test function, and again for each data row, so a row can't
    // depend on what the previous one left in the window.
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
}

void TestPrExCasesLabels::cleanup()
{
    // Runs after a failed check too, when the test function has returned early and its window is
    // still there.
    Test_DiscardWindowsOfKinds({TprYpothF::WindowKind});
}

// Gives a window on a new set of the given cases, or null, which the callers check. With ofTheSet
// false the choice between the set and typed IDs stays as the window opened it, as the test of
// kept options needs.
TCapturedCaseLabels *TestPrExCasesLabels::open(const QList<int> &cases, bool ofTheSet)
{
    auto *window = TOxalFormF::CreateMDI<TCapturedCaseLabels>(TprYpothF::WindowKind, 0, true, false);
    if (!window)
        return nullptr;
    window->PdfFile = m_dir.filePath(u"labels.pdf"_s);
    window->Apply_Set(PrExTest::makeCaseSet(m_office, ++m_nextSet, cases, User_Info->User_id), nullptr);
    if (ofTheSet)
        window->CurrentDataOn->setChecked(true);
    // A fixed sort keeps the expected order independent of options left by an earlier window;
    // typedIds() counts on ascending IDs with it.
    window->CBSort->setCurrentIndex(0);
    return window;
}

// Label 5 of a three-column sheet is the second of the second row; the
// four before it hold nothing.
void TestPrExCasesLabels::startAtTheFifth()
{
    TCapturedCaseLabels *window = open({m_demoCase});
    QVERIFY(window);
    window->StartEd->setValue(5);
    window->PrintEtikBClick();
    QCOMPARE(window->Printed, 1);
    const QString text = labelsText(window->PdfFile);
    // One case must give one label, so the empty places before it may not carry captions of their
    // own.
    QCOMPARE(text.count(u"ID:"_s), 1);
    QVERIFY2(text.simplified().count(QRegularExpression(u"\\(\\s+%1\\s+\\)"_s.arg(m_demoCase))) == 1, qPrintable(text));
    const QRectF box = ReportTest::pdfWordBox(window->PdfFile, u"Παπαδόπουλος"_s);
    // Sizes in centimetres turned into millimetres: (21.0 - 1.2) / 3 * 10 = 66 for a column and
    // (29.7 - 2.6) / 8 * 10 = 33.875 for a row.
    const double column = (21.0 - 1.2) / 3 * 10;
    const double row = (29.7 - 2.6) / 8 * 10;
    // With a left margin of 6 the second column runs from 72 to 138, and the customer's name must
    // start inside it.
    QVERIFY2(box.left() > 6 + column && box.left() < 6 + 2 * column, qPrintable(QString::number(box.left())));
    // The band is the second row moved up by a tenth of its height: about 43.5 to 77.4, where the
    // row itself runs from 46.9 to 80.8.
    QVERIFY2(box.top() > 13 + 0.9 * row && box.top() < 13 + 1.9 * row, qPrintable(QString::number(box.top())));
}

void TestPrExCasesLabels::linesOfALabel()
{
    TCapturedCaseLabels *window = open({m_demoCase, LabelNoOpponentCase});
    QVERIFY(window);
    window->StartEd->setValue(1);
    window->PrintEtikBClick();
    // simplified() turns line breaks and runs of blanks into single blanks, so the expected lines
    // match however the PDF splits them.
    const QString text = labelsText(window->PdfFile).simplified();
    // The date and the customer's ID are read from the database, so the test doesn't depend on the
    // demo data's values for them.
    const TOxalTableImage demo =
        m_office.query(u"select YP_CUST, YP_BEGDATE from T_YPOTHES where YP_ID = ?"_s, {m_demoCase});
    const QString started = demo.rows.at(0).at(1).toDate().toString(u"dd.MM.yyyy"_s);
    const int customer = demo.rows.at(0).at(0).toInt();
    for (const QString &line : {u"ID: %1 Ημερ: %2"_s.arg(m_demoCase).arg(started),
                                u"Πελ: (%1) Παπαδόπουλος Νικόλαος"_s.arg(customer),
                                u"<Αγωγή αποζημίωσης από τροχαίο>"_s, u"<Χωρίς αντίδικο>"_s})
        QVERIFY2(text.contains(line), qPrintable(line + u" in "_s + text));
    // Only the demo case has an opponent.
    QCOMPARE(text.count(u"Αντ: ("_s), 1);
}

void TestPrExCasesLabels::fileCodes_data()
{
    QTest::addColumn<int>("caseChoice");
    QTest::addColumn<bool>("arc1");
    QTest::addColumn<bool>("arc2");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("absent");
    // Code B stays off in this row: the copied case has 'Β-77' there, whose caption would also
    // contain the text that must be absent.
    QTest::newRow("blank code A only") << 1 << true << false << QString() << u"Κωδ.Φακ"_s;
    QTest::newRow("both on one line") << 0 << true << true << u"Κωδ.Φακ.Α: Α-101/2026 Κωδ.Φακ.B: ΦΑΚ-001"_s << QString();
    QTest::newRow("code B only") << 0 << false << true << u"Κωδ.Φακ.B: ΦΑΚ-001"_s << u"Κωδ.Φακ.Α"_s;
}

void TestPrExCasesLabels::fileCodes()
{
    QFETCH(int, caseChoice);
    QFETCH(bool, arc1);
    QFETCH(bool, arc2);
    QFETCH(QString, shown);
    QFETCH(QString, absent);
    // caseChoice 0 takes the demo case, any other value the case whose code A is a blank.
    TCapturedCaseLabels *window = open({caseChoice == 0 ? m_demoCase : LabelNoFileCodeCase});
    QVERIFY(window);
    window->StartEd->setValue(1);
    window->Arc1On->setChecked(arc1);
    window->Arc2On->setChecked(arc2 && caseChoice == 0);
    window->PrintEtikBClick();
    const QString text = labelsText(window->PdfFile).simplified();
    // A row leaves shown or absent empty when it has nothing to check on that side.
    if (!shown.isEmpty())
        QVERIFY2(text.contains(shown), qPrintable(text));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text));
}

void TestPrExCasesLabels::typedIds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("ids and a range") << u"1,2\n5-9"_s << QString();
    QTest::newRow("a semicolon") << u"1;2"_s << u"Μη αποδεκτοί χαρακτήρες στα IDs!"_s;
    QTest::newRow("nothing") << QString() << u"Δεν έχετε συμπληρώσει κανένα ID!"_s;
}

// The typed cases, whatever the set holds, in the chosen order.
void TestPrExCasesLabels::typedIds()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // The set's case, 97501, lies outside the typed IDs, so it would turn up in the result if the
    // set were used by mistake.
    TCapturedCaseLabels *window = open({LabelNoOpponentCase});
    QVERIFY(window);
    window->GivenIdOn->setChecked(true);
    window->IDEd->setPlainText(typed);
    // Must exist before the click, so that the refusal is recorded and can be counted.
    TOxalMessageRecorder messages;
    window->PrintEtikBClick();
    if (!message.isEmpty()) {
        QCOMPARE(window->Printed, 0);
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.startsWith(message), qPrintable(messages.last().text));
        return;
    }
    QCOMPARE(window->Printed, 1);
    // Typed IDs without a case are simply left out, so the expected list is asked from the
    // database: 1, 2 and 5 to 9, as far as they exist.
    const TOxalTableImage wanted =
        m_office.query(u"select YP_ID from T_YPOTHES where YP_ID in (1, 2) or YP_ID between 5 and 9 order by YP_ID"_s);
    QList<int> ids;
    for (const QList<QVariant> &row : wanted.rows)
        ids << row.at(0).toInt();
    // Without this an empty result would equal an empty expectation and prove nothing.
    QVERIFY(!ids.isEmpty());
    QCOMPARE(caseIds(*window->YpQ), ids);
}

// The barcode variant's code reads back from the page; switching the choice
// brings that variant's default layout back, over a file loaded before.
void TestPrExCasesLabels::barcodeAndItsTemplate()
{
    TCapturedCaseLabels *window = open({m_demoCase});
    QVERIFY(window);
    window->StartEd->setValue(1);
    window->BarCodeAlsoOn->setChecked(true);
    // Checked before printing: the switch itself must change the template.
    QVERIFY(window->CaseLabel.ReportFName.endsWith(u"/CaseLabelswithBarCode.fr3"_s));
    window->PrintEtikBClick();
    QCOMPARE(window->Printed, 1);
    const QImage page = ReportTest::pdfPagePicture(window->PdfFile, 1, 300, true);
    // The whole list is compared, so a second barcode on the page would fail as well as a wrong
    // text.
    QCOMPARE(ReportTest::readBarcodes(page), QStringList{u"<The_Case_ID=%1>"_s.arg(m_demoCase)});
    const QString other = m_dir.filePath(u"two.lac"_s);
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[DIMENSIONS]\nColumns=2\nRows=5\n");
    // Closing writes out what QFile still buffers, so the window loads a complete file.
    file.close();
    // Answers the file dialog with the file just written. The runner is shared, so the previous
    // one is put back right after the load, before a check can leave the function.
    const TOxalFileDialogRunner previous = Oxal_SetFileDialogRunner([other](TOxalFileDialog &dialog, QWidget *) {
        dialog.FileName = other;
        return true;
    });
    window->LoadLabelSettBClick();
    Oxal_SetFileDialogRunner(previous);
    // Two columns prove that the file was loaded; otherwise the return to 3 by 8 below would say
    // nothing.
    QCOMPARE(window->CaseLabel.LData.Cols, 2);
    window->BarCodeAlsoOn->setChecked(false);
    QVERIFY(window->CaseLabel.ReportFName.endsWith(u"/CaseLabels.fr3"_s));
    QCOMPARE(window->CaseLabel.LData.Cols, 3);
    QCOMPARE(window->CaseLabel.LData.Rows, 8);
}

// A layout saved "as" in the labels folder carries the extension the load
// dialog lists; the options come back after closing.
void TestPrExCasesLabels::settingsFilesAndOptions()
{
    // The test writes into this folder, so it works on a copy of the shipped files. The closing
    // slash matters, as names are appended directly.
    const QString reports = m_dir.filePath(u"Reports/"_s);
    QVERIFY(QDir().mkpath(reports + u"LabelsSettings"_s));
    const QString shipped = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/"_s;
    for (const QString &name : {u"CaseLabels.fr3"_s, u"CaseLabelswithBarCode.fr3"_s, u"LabelsSettings/CaseLabels_Default.lac"_s,
                                u"LabelsSettings/CaseLabels_withBarCode_Default.lac"_s})
        QVERIFY(QFile::copy(shipped + name, reports + name));
    // Set before the window opens, because the folders of its dialogs are checked against this
    // path.
    Appl_Info->FilesInfo->Report_path = reports;
    TCapturedCaseLabels *window = open({m_demoCase}, false);
    QVERIFY(window);
    QVERIFY(window->GivenIdOn->isChecked());
    const TOxalLabels_Info &labels = window->CaseLabel;
    QCOMPARE(labels.OD.InitialDir, reports + u"LabelsSettings/"_s);
    QCOMPARE(labels.SD.DefaultExt, u"lac"_s);
    QVERIFY(labels.OD.Filter.contains(u"*.lac"_s));
    // The extension comes from the save dialog's DefaultExt, without a dot of its own, so "mine."
    // and "lac" give mine.lac.
    window->CaseLabel.Write_Settings_ToIni(labels.Saving_Path + u"mine."_s + labels.SD.DefaultExt);
    QVERIFY(QDir(labels.Saving_Path).entryList({u"*.lac"_s}).contains(u"mine.lac"_s));
    window->CurrentDataOn->setChecked(true);
    window->BarCodeAlsoOn->setChecked(true);
    window->Arc1On->setChecked(true);
    window->Arc2On->setChecked(true);
    window->IDEd->setPlainText(u"3\n4-6"_s);
    const QString printer = window->LabPrinterCB->currentText();
    window->CloseWindow();
    // Deletions posted with deleteLater wait for an event loop, which doesn't run between these
    // lines. Delivering them here keeps the closed window from being around when the second one
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TCapturedCaseLabels *again = open({m_demoCase}, false);
    QVERIFY(again);
    QVERIFY(again->CurrentDataOn->isChecked() && !again->GivenIdOn->isChecked());
    QVERIFY(again->Arc1On->isChecked() && again->Arc2On->isChecked() && again->BarCodeAlsoOn->isChecked());
    QVERIFY(again->CaseLabel.ReportFName.endsWith(u"/CaseLabelswithBarCode.fr3"_s));
    QCOMPARE(again->IDEd->toPlainText(), u"3\n4-6"_s);
    // Compared with the text read before closing, so the test holds whatever printers the machine
    // has.
    QCOMPARE(again->LabPrinterCB->currentText(), printer);
}

QTEST_MAIN(TestPrExCasesLabels)
#include "tst_PrExCasesLabels.moc"
