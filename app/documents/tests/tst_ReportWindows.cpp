// The windows' prints through the report hook, against the test office
// with the shipped templates: the action types from their editor, simple
// and with counts; the courts register's two pages; the holiday definitions
// and calendar. The print is captured to PDF through the hook's own run and
// read back with poppler-utils. A missing template is reported and leaves
// the window open; the lists of report files read the shipped ones. The
// designer hook opens a template of the report folder (and no other) in the
// report designer, from the print window for a user with the right; a field
// of the office's persons dropped there prints their names. Every print
// carries the office's name and the end of the report from the common
// variables; templates call the product's functions and run their scripts
// with the window's script variables.

#include "ReportTestSupport.h"

#include <Tavrion_TestWindows.h>

#include <Oxal_DbIni.h>
#include <Oxal_Menus.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_ReportDesignWidgets.h>
#include <Oxal_ReportDesigner.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DebugFormF.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Field.h>
#include <Tavrion_TestDesk.h>
#include <Vell_PrExF.h>
#include <Oxal_TableImage.h>
#include <Vell_EnTypesF.h>
#include <Vell_HolCalendar.h>
#include <Vell_HolDef.h>
#include <Vell_Lookups.h>
#include <Vell_MPlacesF.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_PrExReportFiles.h>
#include <Vell_PrTreeCodeF.h>
#include <Vell_ReportHooks.h>
#include <Vell_ReportRun.h>
#include <Vell_SetupDocuments.h>
#include <Vell_SetupPersons.h>

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsView>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// cleanup() looks for this exact text among the recorded messages, so any test that runs into it
// fails even when its own checks passed.
const QString NotImplemented = u"not implemented in Zeph v.3 and 4!"_s;

// TAVRION_SOURCE_DIR has to be set when the tests run. Left unset it reads as an empty string, the
// path starts at the root, and no template would be found to copy.
QString shippedReports()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/"_s;
}

// The designers the hook opened, newest last.
QList<TOxalReportDesigner *> openDesigners()
{
    // Collects the pointers first, so a caller may delete the designers while going through the
    // list. Hidden ones are not counted.
    QList<TOxalReportDesigner *> designers;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *designer = qobject_cast<TOxalReportDesigner *>(window); designer && designer->isVisible())
            designers << designer;
    }
    return designers;
}

} // namespace

// Most tests follow one path: a window sends its report request to the hook, the hook as replaced
// by captureToPdf() writes m_pdf, and the test reads that file back. Others hand a request to
// Vell_RunReport or Vell_DesignReport themselves. The office, the desk and the folder of copied
// templates are shared, so a test that adds a file to that folder removes it again.
class TestReportWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void actionTypesPrintIndentedByLevel();
    void detailedActionTypesPrintTheirCounts();
    void otherCataloguesPrint_data();
    void otherCataloguesPrint();
    void courtsRegisterPrintsTheChosenPage_data();
    void courtsRegisterPrintsTheChosenPage();
    void holidayDefinitionsPrintTheirDays();
    void holidayCalendarPrints();
    void missingTemplateIsReportedAndTheWindowStays();
    void failedRunIsReported();
    void furtherRowsPrintInDetailBands();
    void reportListsReadTheShippedTemplates();
    void designerOpensTemplatesOfTheReportFolderOnly_data();
    void designerOpensTemplatesOfTheReportFolderOnly();
    void printWindowOffersDesignByRight_data();
    void printWindowOffersDesignByRight();
    void droppedFieldPrintsTheOfficeNames();
    void designerPreviewsTheCallersData();
    void debugFormLoadsTheReportIntoTheDesigner();
    void commonValuesComeBeforeTheWindows_data();
    void commonValuesComeBeforeTheWindows();
    void templatesCallTheProductsFunctions_data();
    void templatesCallTheProductsFunctions();

private:
    // What the hook made of the window's last request, written to m_pdf.
    void captureToPdf();
    QString pageText(int page) const { return ReportTest::pdfPageText(m_pdf, page); }
    // Pages are counted from 1, so the page count is also the number of the last page.
    QString lastPageText() const { return pageText(ReportTest::pdfPageCount(m_pdf)); }
    // Prints rows of one handler column EN_USER (data set "FrEnerg") through
    // a template of one memo; the PDF's text, or the message shown.
    QString printThroughTemplate(const QString &script, const QString &memo, TVell_ReportRequest request);
    QStringList messageTexts() const;
    TVell_PrTreeCodeF *openActionTypesPrint();

    // Declared before the desk that is built on it, so it is destroyed after the desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
    QString m_reports;
    QString m_pdf;
    QString m_officeName;
    // Raised in init() to give every test and every data row a PDF name of its own. A check that
    // the file exists can therefore not be met by the print of an earlier test.
    int m_printed = 0;
};

// Prepares what the tests share: the started office, the open desk and a private copy of the
// shipped templates. Tests write broken and changed templates into the copy, which leaves the
// source folder as it is.
void TestReportWindows::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 900));
    m_reports = m_dir.filePath(u"Reports/"_s);
    QVERIFY(QDir().mkpath(m_reports));
    // Takes the templates at the top level of the folder and fails on the first one that cannot be
    // copied, so a later failure to load points to the template and not to a partial copy.
    for (const QString &name : QDir(shippedReports()).entryList({u"*.fr3"_s}, QDir::Files))
        QVERIFY(QFile::copy(shippedReports() + name, m_reports + name));
    // As the start-up applies the office's settings.
    m_officeName = DbReadString(*m_desk->globals->DbIniT, u"APPL_OFFICE_INFO"_s, u"OfficeName"_s, {});
    QVERIFY(!m_officeName.isEmpty());
    // The common variables of a print take the office's name from here. Several tests look for
    // m_officeName in the printed pages, so an empty name would make those checks pass for
    // nothing, which is why it is verified first.
    m_desk->info.CompanyName = m_officeName;
    Vell_SetupPersons(*m_desk->info.Registry);
    Vell_SetupDocuments(*m_desk->info.Registry);
    // Shows that the setup calls installed a report handler. It has to be asked here, because
    // init() puts the capturing one in its place before each test.
    QVERIFY(m_desk->info.Holders_Info.ShowReport_Holder);
}

// The desk goes down while the office still exists.
void TestReportWindows::cleanupTestCase()
{
    m_desk.reset();
}

// Sets back what a test may have changed, above all the report folder, which one test points at an
// empty directory. The PDF name must be set before captureToPdf(), since that function copies it.
void TestReportWindows::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_desk->info.FilesInfo->Report_path = m_reports;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_pdf = m_dir.filePath(u"print%1.pdf"_s.arg(++m_printed));
    captureToPdf();
}

// Discards the windows by kind, whether or not the test opened them. The kind 25016 is the print
// window that the action types' editor opens.
void TestReportWindows::cleanup()
{
    for (const int kind : {TEnTypesF::WindowKind, 25016, VellKind_CourtsRegister, THolDefF::WindowKind,
                           THolCalF::WindowKind, int(TOxalDebugFormF::WindowKind)})
        Test_DiscardWindowOfKind(kind);
    // Asked before the recorder is released, because messageTexts() reads from it.
    QVERIFY(!messageTexts().contains(NotImplemented));
    m_messages.reset();
    for (TOxalReportDesigner *designer : openDesigners())
        delete designer;
}

// The file name is copied into the handler, so the handler needs nothing from the test object and
// keeps the name that was valid when it was installed. The result of the run is dropped here; a
// failed print shows as a missing PDF, and the tests then print the recorded messages as the
// reason.
void TestReportWindows::captureToPdf()
{
    const QString pdf = m_pdf;
    m_desk->info.Holders_Info.ShowReport_Holder = [pdf](const TVell_ReportRequest &request) {
        Vell_RunReport(request, [&pdf](TOxalReport &report) {
            return report.ExportToPdf(pdf, u"Tavrion"_s, report.Name() + u" PDF export"_s);
        });
    };
}

// Gathers the texts of the messages recorded since init(), mainly to explain a failed check.
QStringList TestReportWindows::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts << message.text;
    return texts;
}

// Goes the user's way: opens the editor, runs its print command and looks up the print window this
// brings up. Null comes back when either window is missing, so callers check the result. The
// preview is switched off so that OK leads straight to the report hook.
TVell_PrTreeCodeF *TestReportWindows::openActionTypesPrint()
{
    Vell_DefineEnTypes();
    auto *editor = Test_ShownWindow<TEnTypesF>();
    if (!editor)
        return nullptr;
    editor->PrintLExecute();
    auto *print = qobject_cast<TVell_PrTreeCodeF *>(Find_WindowForm(25016, 0));
    if (print)
        print->PreviewCB->setChecked(false);
    return print;
}

// Proves the indent by position: the word of a second-level type must start further right on the
// page than the word of its top group.
void TestReportWindows::actionTypesPrintIndentedByLevel()
{
    TVell_PrTreeCodeF *print = openActionTypesPrint();
    QVERIFY(print);
    QTest::mouseClick(print->OKB, Qt::LeftButton);
    QVERIFY2(QFile::exists(m_pdf), qPrintable(messageTexts().join(u'\n')));

    // A top group and a type of its second level, each named by a word of
    // its own.
    const auto rows = m_office.query(u"select ET_LEKT, ET_KODID from T_ENTYPES where ET_CAT=1 "
                                     "and ET_KODID starting with '01' order by ET_KODID"_s).rows;
    // The codes have twelve digits, two for the top group and three for the next level.
    // 010000000000 ends in ten zeros and gives `top`; 010010000000 fails that test but has zeros
    // from the sixth digit on and gives `child`. The rows come ordered by code, so the group is
    // met before its types, and the child's word has to differ or both searches would find the
    // same place.
    QString top, child;
    for (const QList<QVariant> &row : rows) {
        const QString code = row.at(1).toString();
        const QString word = row.at(0).toString().section(u' ', 0, 0);
        if (code.mid(2) == u"0000000000" && top.isEmpty())
            top = word;
        else if (code.mid(5) == u"0000000" && child.isEmpty() && word != top)
            child = word;
    }
    QVERIFY(!top.isEmpty() && !child.isEmpty());
    // A word that is not on the page gives a null box, which the next check catches before the
    // positions are compared. The extra 3 in the comparison keeps a tiny shift between two letters
    // from passing as an indent.
    const QRectF topBox = ReportTest::pdfWordBox(m_pdf, top);
    const QRectF childBox = ReportTest::pdfWordBox(m_pdf, child);
    QVERIFY2(!topBox.isNull() && !childBox.isNull(), qPrintable(pageText(1)));
    QVERIFY2(childBox.left() > topBox.left() + 3, qPrintable(u"%1 at %2, %3 at %4"_s.arg(top).arg(topBox.left())
                                                                 .arg(child).arg(childBox.left())));
    QVERIFY2(pageText(1).startsWith(u"Εκτύπωση: Είδη Ενεργειών 9151_01\n"_s), qPrintable(pageText(1)));
}

// Ordering by the second column, the count, picks the type with the most actions, so the row
// looked for has a real number behind it.
void TestReportWindows::detailedActionTypesPrintTheirCounts()
{
    const auto counted = m_office.query(u"select first 1 T.ET_LEKT, count(E.EN_ID) from T_ENTYPES T "
                                        "join T_ENERG E on E.EN_CATEG = T.ET_ID where T.ET_KODID starting with '01' "
                                        "group by T.ET_LEKT, T.ET_KODID order by 2 desc"_s).rows;
    QVERIFY(!counted.isEmpty());
    TVell_PrTreeCodeF *print = openActionTypesPrint();
    QVERIFY(print);
    print->FullCB->setChecked(true);
    QTest::mouseClick(print->OKB, Qt::LeftButton);
    QVERIFY2(QFile::exists(m_pdf), qPrintable(messageTexts().join(u'\n')));
    // The texts of all pages are joined, as the type looked for may stand on any of them.
    QString text;
    for (int page = 1; page <= ReportTest::pdfPageCount(m_pdf); ++page)
        text += pageText(page);
    QVERIFY(text.contains(u"Ενέργειες"_s));
    // The line break at the end belongs to the check: a count of 5 must end the line, so a printed
    // 57 would not be taken for it.
    const QString row = counted.at(0).at(0).toString() + u' ' + counted.at(0).at(1).toString() + u'\n';
    QVERIFY2(text.contains(row), qPrintable(row + u"\n"_s + text));
    // Under each type its path from the top group.
    const auto child = m_office.query(u"select first 1 ET_ID from T_ENTYPES where ET_CAT=1 "
                                      "and ET_KODID starting with '01' and ET_KODID not like '__000%' "
                                      "order by ET_KODID"_s).rows;
    // The pattern '__000%' stands for any two digits followed by 000, which is a top group;
    // leaving those out gives a type below one, for instance 010010000000. Its path therefore has
    // at least two parts, and the separator with the backslash must appear in it.
    QVERIFY(!child.isEmpty());
    const QString path = Get_ET_FullDescr(child.at(0).at(0).toInt());
    QVERIFY2(path.contains(u" \\ "_s) && text.contains(path), qPrintable(path + u"\n"_s + text));
    QVERIFY(text.contains(m_officeName) && text.contains(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s));
}

// `info` is what the first printed line must end with, and `heading` is the whole second line with
// the column titles.
void TestReportWindows::otherCataloguesPrint_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("heading");
    QTest::newRow("ledger accounts") << 27 << u"9165_01"_s << u"Κωδικός Περιγραφή Κινήσεις"_s;
    QTest::newRow("categories") << 907 << u"9161_01"_s << u"Κωδικός Περιγραφή"_s;
}

// The same print window serves other tables by number. It is reached directly and not through an
// editor, so its preview box is switched off here.
void TestReportWindows::otherCataloguesPrint()
{
    QFETCH(int, table);
    QFETCH(QString, info);
    QFETCH(QString, heading);
    TVell_PrTreeCodeF *print = Vell_ShowPrTreeCode(table);
    QVERIFY(print);
    print->PreviewCB->setChecked(false);
    QTest::mouseClick(print->OKB, Qt::LeftButton);
    QVERIFY2(QFile::exists(m_pdf), qPrintable(messageTexts().join(u'\n')));
    // value() gives an empty string for a missing line, so a page with too little text fails the
    // comparison and does not read past the list.
    const QStringList lines = pageText(1).split(u'\n');
    QVERIFY2(lines.value(0).endsWith(u' ' + info) && lines.value(1) == heading, qPrintable(lines.join(u'\n')));
    // The window's kind is the table number plus 25000, so 27 gives 25027 and 907 gives 25907.
    // cleanup() does not list these two kinds, so the window is discarded here.
    Test_DiscardWindowOfKind(table + 25000);
}

// Each row names a text of the chosen page and one of the other page. The two rows swap them, so
// printing both pages, or the wrong one, fails in either case.
void TestReportWindows::courtsRegisterPrintsTheChosenPage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left");
    QTest::newRow("Αναλυτική") << 2 << u"Α/Α"_s << u"Ονομασία Κωδικός"_s;
    QTest::newRow("Συνοπτική") << 3 << u"Ονομασία Κωδικός"_s << u"Α/Α"_s;
}

// The print command asks which of the two pages is wanted, and the recorder gives the queued
// answer in place of a user.
void TestReportWindows::courtsRegisterPrintsTheChosenPage()
{
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    Vell_ShowCourts();
    auto *courts = qobject_cast<TVell_MPlacesF *>(Find_WindowForm(VellKind_CourtsRegister, 0));
    QVERIFY(courts);
    // The answer has to be queued before the command is triggered, since the question comes up
    // within that call.
    m_messages->queueAnswer(answer);
    courts->PrintL->trigger();
    QVERIFY2(QFile::exists(m_pdf), qPrintable(messageTexts().join(u'\n')));
    const QString text = pageText(1);
    QVERIFY(text.startsWith(u"Κατάλογος Καταχωρημένων Δικαστηρίων\n"_s));
    QVERIFY2(text.contains(shown) && !text.contains(left), qPrintable(text));
    // Any court of the register will do, as both pages are expected to list the names; the office
    // must hold at least one for the row access to work.
    const QString court = m_office.query(u"select first 1 MPL_NAME from T_MPL where MPL_KIND=1"_s).rows.at(0).at(0)
                              .toString();
    QVERIFY(text.contains(court));
    // The footer asks the office's name, the summary the end of the report.
    QVERIFY2(text.contains(m_officeName), qPrintable(text));
    QVERIFY2(lastPageText().contains(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s), qPrintable(lastPageText()));
}

// The template mixes plain and bold text in one line, so the test reads the page twice: as text
// for the wording, and as XML for the bold number.
void TestReportWindows::holidayDefinitionsPrintTheirDays()
{
    Vell_ShowHolDef();
    auto *definitions = Test_ShownWindow<THolDefF>();
    QVERIFY(definitions);
    definitions->PrintL->trigger();
    QVERIFY2(QFile::exists(m_pdf), qPrintable(messageTexts().join(u'\n')));
    const QString text = pageText(1);
    QVERIFY2(text.startsWith(u"Ορισμός Αργιών Zeph_HolDef\n"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Δευτέρα του Πάσχα 1 μέρα μετά το Πάσχα"_s), qPrintable(text));
    QVERIFY(text.contains(u"Καθαρά Δευτέρα 48 μέρες πριν το Πάσχα"_s));
    // The day count is the bold part of the text.
    static const QRegularExpression boldOne(u"<b>1</b>(</text>\\s*<text[^>]*>)?\\s*μέρα μετά το Πάσχα"_s);
    // The XML may keep the bold 1 and the words after it in one text element or split them into
    // two. The optional group in the pattern accepts the closing and opening tags between them, so
    // both layouts match.
    QVERIFY(boldOne.match(ReportTest::pdfPageXml(m_pdf, 1)).hasMatch());
}

// The calendar has to be refreshed before it is printed: the refresh fills ListQ, and the check on
// its record count makes sure that there is something to print.
void TestReportWindows::holidayCalendarPrints()
{
    Vell_ShowHolCalendar();
    auto *calendar = Test_ShownWindow<THolCalF>();
    QVERIFY(calendar);
    calendar->RefreshL->trigger();
    QVERIFY(calendar->ListQ->recordCount() > 0);
    calendar->PrintL->trigger();
    QVERIFY2(QFile::exists(m_pdf), qPrintable(messageTexts().join(u'\n')));
    const QString text = pageText(1);
    QVERIFY2(text.startsWith(u"Ημερόλογιο Αργιών Zeph_HolCalendar\n"_s), qPrintable(text));
    QVERIFY(text.contains(u"Πρωτοχρονιά"_s));
    QVERIFY(text.contains(m_officeName));
    QVERIFY(lastPageText().contains(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s));
}

// Runs with the product's own handler in place of the capturing one, and with a report folder that
// exists but is empty. The message must name the full path that was tried, and the same window
// must still be open and visible afterwards. The next init() puts the folder and the handler back.
void TestReportWindows::missingTemplateIsReportedAndTheWindowStays()
{
    m_desk->info.Holders_Info.ShowReport_Holder = &Vell_ShowReportRequest;
    const QString empty = m_dir.filePath(u"NoReports/"_s);
    QVERIFY(QDir().mkpath(empty));
    m_desk->info.FilesInfo->Report_path = empty;
    Vell_ShowHolDef();
    auto *definitions = Test_ShownWindow<THolDefF>();
    QVERIFY(definitions);
    definitions->PrintL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QCOMPARE(m_messages->last().text, u"Δεν ήταν δυνατή η φόρτωση του προτύπου εκτύπωσης<br><b>%1</b><br>"
                                      "Το αρχείο δεν υπάρχει"_s.arg(empty + u"Vell_HolDef.fr3"_s));
    QVERIFY(Find_WindowForm(THolDefF::WindowKind, 0) == definitions);
    QVERIFY(definitions->isVisible());
}

// The template loads but asks for a field that the rows do not have, so the failure comes during
// the run. The run must return false and leave exactly one message, with the template, the field,
// the data set and the object named in it.
void TestReportWindows::failedRunIsReported()
{
    const QString file = m_reports + u"Vell_9999_01.fr3"_s;
    QFile broken(file);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(R"(<report name="Λάθος"><page name="Page1"><band kind="masterdata" dataset="Rows" height="20">
<memo name="Name" width="100" height="20">[Rows."NO_SUCH"]</memo></band></page></report>)");
    broken.close();
    TOxalDataSet rows;
    rows.addField(u"NAME"_s, TOxalFieldType::String, 20);
    rows.open();
    // One row is needed even though its value stays empty: the band prints once per row, and
    // without a row the memo with the missing field would never be worked out.
    rows.append();
    rows.post();
    TVell_ReportRequest request;
    request.ReportFile = file;
    request.Rows = &rows;
    request.DataSetName = u"Rows"_s;
    QVERIFY(!Vell_RunReport(request, [](TOxalReport &report) { return report.PrepareReport(); }));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν ήταν δυνατή η εκτύπωση του προτύπου<br><b>%1</b><br>Το πεδίο «NO_SUCH» "
                                      "δεν υπάρχει στο σύνολο δεδομένων «Rows» (αντικείμενο «Name»)"_s.arg(file));
    // Another test loads every template found in this folder, so the broken one must not stay
    // behind.
    QFile::remove(file);
}

// A window's further rows under their own names: the detail band under
// each master row prints the rows the window's filter leaves it, and the
// filter follows the master row when the report asks for a value.
void TestReportWindows::furtherRowsPrintInDetailBands()
{
    const QString file = m_reports + u"Vell_9997_01.fr3"_s;
    ReportTest::writeFile(file, uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Κύρια και αναλυτικά">
  <page name="Page1">
    <band kind="masterdata" name="MasterData1" dataset="Lines" height="20">
      <memo name="LineMemo" left="0" top="0" width="700" height="20">Γραμμή [Lines."ID"][FOLLOW]</memo>
    </band>
    <band kind="detaildata" name="DetailData1" dataset="Parts" height="20">
      <memo name="PartMemo" left="20" top="0" width="680" height="20">μέρος [Parts."PART"]</memo>
    </band>
  </page>
</report>
)"_s.toUtf8());
    // Builds a small set of whole numbers in memory. `fields` lists the names separated by
    // semicolons, and the values of each row follow that same order. The cursor is put back on the
    // first row before the set is returned.
    const auto table = [](const QString &fields, const QList<QVariantList> &rows) {
        auto set = std::make_unique<TOxalDataSet>();
        for (const QString &field : fields.split(u';'))
            set->addField(field, TOxalFieldType::Integer);
        set->open();
        for (const QVariantList &row : rows) {
            set->append();
            for (int index = 0; index < row.size(); ++index)
                set->fieldByName(fields.split(u';').at(index)).setInteger(row.at(index).toInt());
            set->post();
        }
        set->first();
        return set;
    };
    // `lines` is declared before `parts` because the filter of `parts` refers to it; destruction
    // in reverse order keeps that reference valid as long as the filter exists.
    const auto lines = table(u"ID"_s, {{1}, {2}});
    const auto parts = table(u"ID;PART"_s, {{1, 11}, {1, 12}, {2, 21}});
    parts->setFilter([&lines](const TOxalDataSet &part) {
        return part.fieldByName(u"ID"_s).asInteger() == lines->fieldByName(u"ID"_s).asInteger();
    });
    parts->setFiltered(true);
    TVell_ReportRequest request;
    request.ReportFile = file;
    request.Rows = lines.get();
    request.DataSetName = u"Lines"_s;
    request.MoreRows = {{u"Parts"_s, parts.get()}};
    // The master memo ends with [FOLLOW], so this is called for each line before its detail band
    // prints, and refreshing the filter there moves `parts` on to the new line. Without it the
    // second line would meet the rows filtered for the first. The empty value returned prints
    // nothing, so the memo still reads "Γραμμή 1".
    request.GetValue = [&parts](const QString &name) {
        if (name == u"FOLLOW"_s)
            parts->refreshFilter();
        return QVariant();
    };
    QVERIFY(Vell_RunReport(request, [this](TOxalReport &report) {
        return report.ExportToPdf(m_pdf, u"Tavrion"_s, u"test"_s);
    }));
    // The order matters as much as the texts: each line is followed by its own parts before the
    // next line begins.
    QCOMPARE(pageText(1).trimmed().split(u'\n'),
             QStringList({u"Γραμμή 1"_s, u"μέρος 11"_s, u"μέρος 12"_s, u"Γραμμή 2"_s, u"μέρος 21"_s}));

    // The designer lists copies of them beside the main rows.
    QVERIFY(Vell_DesignReport(request));
    TOxalReportDesigner *designer = openDesigners().first();
    QVERIFY(designer->Fields()->fieldItem(u"Parts"_s, u"PART"_s));
    QFile::remove(file);
}

// Checks the list twice, with sound files and with one cut short. In between, every template in
// the folder is loaded once, so a template that no other test prints is still known to load.
void TestReportWindows::reportListsReadTheShippedTemplates()
{
    const QList<TFR4_RepInfo> files = Vell_FindReportFiles(u"Vell_9151*.fr3"_s, m_reports, QString(), {6, 7});
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.at(0).FR4_RepName, u"Κατάλογος Ειδών Ενεργειών"_s);
    QCOMPARE(files.at(1).FR4_RepDescr,
             u"Τα είδη των ενεργειών κατά επίπεδο με το πλήθος των ενεργειών κάθε είδους"_s);
    for (const QString &name : QDir(m_reports).entryList({u"*.fr3"_s}, QDir::Files)) {
        TOxalReport report;
        QVERIFY2(report.LoadFromFile(m_reports + name, m_reports), qPrintable(name + u": "_s + report.ErrorText()));
    }
    // The file name matches the search pattern and sorts behind the two shipped files. The
    // unfinished element cannot be parsed, and the list is expected to keep an entry marked as an
    // error for it and not to drop it.
    QFile broken(m_reports + u"Vell_9151_09.fr3"_s);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<report name=\"Μισό\"");
    broken.close();
    const QList<TFR4_RepInfo> withBroken = Vell_FindReportFiles(u"Vell_9151*.fr3"_s, m_reports, QString(), {6, 7});
    QCOMPARE(withBroken.last().FR4_RepName, u"Vell_9151_09.fr3: Σφάλμα"_s);
    // Removed at once, as other tests list or load the files of this folder.
    QFile::remove(m_reports + u"Vell_9151_09.fr3"_s);
}

void TestReportWindows::designerOpensTemplatesOfTheReportFolderOnly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opened");
    QTest::newRow("shipped template") << u"Vell_Courts.fr3"_s << true;
    QTest::newRow("outside the report folder") << u"../Vell_Courts.fr3"_s << false;
    QTest::newRow("broken template") << u"Vell_Broken.fr3"_s << false;
}

// In all three rows the hook returns true: a refusal is reported to the user in a message and is
// not passed back to the caller. What tells the rows apart is the number of designers and of
// messages, one of the first and none of the second, or the reverse.
void TestReportWindows::designerOpensTemplatesOfTheReportFolderOnly()
{
    QFETCH(QString, file);
    QFETCH(bool, opened);
    // Puts a real template one level above the report folder, so the row with "../" is turned down
    // for its place and not because the file is missing. Later rows find the copy already there;
    // QFile::copy() then leaves it as it is.
    QFile::copy(m_reports + u"Vell_Courts.fr3"_s, m_dir.filePath(u"Vell_Courts.fr3"_s));
    QFile broken(m_reports + u"Vell_Broken.fr3"_s);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<report name=\"Μισό\"");
    broken.close();
    QVERIFY(Vell_DesignReport({.ReportFile = m_reports + file}));
    const QList<TOxalReportDesigner *> designers = openDesigners();
    QCOMPARE(designers.size(), opened ? 1 : 0);
    QCOMPARE(m_messages->count(), opened ? 0 : 1);
    if (opened) {
        // The designer holds the canonical path, so the expected one is brought to the same form;
        // a temporary folder reached through a symbolic link would otherwise differ.
        QCOMPARE(designers.first()->FileName(), QFileInfo(m_reports + file).canonicalFilePath());
        QVERIFY(!designers.first()->Scene()->objectItems().isEmpty());
    } else {
        QVERIFY2(m_messages->last().text.contains(QFileInfo(file).fileName()), qPrintable(m_messages->last().text));
    }
    QFile::remove(m_reports + u"Vell_Broken.fr3"_s);
}

void TestReportWindows::printWindowOffersDesignByRight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shown");
    QTest::newRow("may design") << 1 << true;
    QTest::newRow("may not") << 0 << false;
}

// The right is read while the form is set up, so the level has to be in the cache before
// Init_Form() runs.
void TestReportWindows::printWindowOffersDesignByRight()
{
    QFETCH(int, level);
    QFETCH(bool, shown);
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TVell_PrExF::TemplateEditRight, level);
    TVell_PrExF window;
    window.Hasreport = true;
    window.Init_Form();
    // The window is never shown, so isVisible() would be false in both rows. isHidden() tells
    // whether the button itself was hidden, which is what the right decides.
    QCOMPARE(!window.PrDesignB->isHidden(), shown);
    if (!shown)
        return;
    window.Load_FR4_Array(u"Courts"_s);
    QCOMPARE(window.LBPr->count(), 1);
    // Selects the one template listed, as the design button opens the template of the current row.
    window.LBPr->setCurrentRow(0);
    window.PrDesignB->click();
    const QList<TOxalReportDesigner *> designers = openDesigners();
    QCOMPARE(designers.size(), 1);
    QCOMPARE(designers.first()->FileName(), QFileInfo(m_reports + u"Vell_Courts.fr3"_s).canonicalFilePath());
}

// Follows a field from the drop to paper: it is dropped on a copy of the courts template, saved,
// and the saved file is printed with rows that hold the names of three persons.
void TestReportWindows::droppedFieldPrintsTheOfficeNames()
{
    // A folder below the report folder still counts as inside it, so the hook opens the copy, and
    // the template that the other tests use stays unchanged.
    const QString folder = m_reports + u"Designed/"_s;
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + u"Vell_Courts.fr3"_s;
    QFile::remove(file);
    QVERIFY(QFile::copy(m_reports + u"Vell_Courts.fr3"_s, file));
    // The copy inherits the permissions of the shipped file, which may be read-only, and the
    // designer has to save into it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const auto names = m_office.query(u"select first 3 SY_SNAME from T_SYNALL where SY_SNAME > '' order by SY_ID"_s).rows;
    QCOMPARE(names.size(), 3);
    TOxalDataSet rows;
    rows.addField(u"SY_SNAME"_s, TOxalFieldType::String, 100);
    // The template's own memos read these fields. They are present but left without a value,
    // because a field missing from the set would make the run fail.
    for (const QString &field : {u"MPL_NAME"_s, u"MPL_CODE"_s, u"MPL_EXTCODEARO"_s, u"MPL_ID"_s})
        rows.addField(field, TOxalFieldType::String, 20);
    rows.open();
    for (const QList<QVariant> &row : names) {
        rows.append();
        rows.fieldByName(u"SY_SNAME"_s).setString(row.at(0).toString());
        rows.post();
    }
    rows.first();

    QVERIFY(Vell_DesignReport({.ReportFile = file}));
    QCOMPARE(openDesigners().size(), 1);
    TOxalReportDesigner &designer = *openDesigners().first();
    designer.AddDataSet(u"FRSet"_s, &rows);
    const TOxalReportObjectPath cell = OxalReportDesignEdits::pathOf(designer.Template(), u"AnalCell3"_s);
    // The cell is used to find the band it stands in. The point (300, 1) is meant within that band
    // and is turned into scene coordinates, which DropField() expects, so the drop does not depend
    // on where the band lies on the page.
    TOxalReportObjectItem *item = designer.Scene()->itemOf(cell);
    QVERIFY(designer.DropField(u"FRSet"_s, u"SY_SNAME"_s, item->bandItem()->mapToScene(QPointF(300, 1))));
    const TOxalReportObjectPath memo = OxalReportDesignEdits::pathOf(designer.Template(), u"Memo1"_s);
    // The set was added and dropped as FRSet, while the memo's text spells it FrSet; the
    // comparison expects exactly that spelling.
    QCOMPARE(OxalReportDesignEdits::findObject(designer.Template(), memo)->text.source(), u"[FrSet.\"SY_SNAME\"]"_s);
    QVERIFY2(designer.Save(), qPrintable(designer.ErrorText()));

    TVell_ReportRequest request;
    request.ReportFile = file;
    request.Rows = &rows;
    // Leaves out the second layout of the courts, so that the first printed page is the one which
    // received the field.
    request.HiddenPages = {u"PageSimple"_s};
    QVERIFY(Vell_RunReport(request, [this](TOxalReport &report) {
        return report.ExportToPdf(m_pdf, u"Tavrion"_s, u"test"_s);
    }));
    // A name wider than its memo wraps onto the memo's next line.
    const QString text = pageText(1).simplified();
    for (const QList<QVariant> &row : names)
        QVERIFY2(text.contains(row.at(0).toString()), qPrintable(row.at(0).toString() + u" in\n"_s + text));
}

// The designer stays open after the window that asked for it is gone, so it
// previews data of its own: a copy of the window's rows, or the first rows of
// the window's statement.
void TestReportWindows::designerPreviewsTheCallersData()
{
    const QString courts = m_reports + u"Vell_Courts.fr3"_s;
    // The aliases give the columns the names that the courts template reads. The database's own
    // list of tables serves as the source because it has more rows than a preview takes, which the
    // next line confirms.
    const QString sql = u"select r.RDB$RELATION_NAME as MPL_NAME, r.RDB$RELATION_ID as MPL_ID, "
                        "'' as MPL_CODE, '' as MPL_EXTCODEARO from RDB$RELATIONS r"_s;
    QVERIFY(m_office.query(sql).rows.size() > DesignPreviewRows);
    // Records every variable the designer asks the caller for. The function holds a reference to
    // this list, so the designer that uses it is deleted before the test goes on to the second
    // part.
    QStringList asked;
    QVERIFY(Vell_DesignReport({.ReportFile = courts, .SQL = sql, .GetValue = [&asked](const QString &name) {
                                   asked << name;
                                   return QVariant(u"Τίτλος"_s);
                               }}));
    QCOMPARE(openDesigners().size(), 1);
    TOxalReportDesigner *designer = openDesigners().first();
    // The sample is found as a child of the designer, so it belongs to the designer and lives as
    // long as the window does.
    auto *sample = designer->findChild<TOxalDataSet *>();
    QVERIFY(sample);
    // The statement gives more rows than this, so equality shows that the preview stops at its
    // limit and does not fetch the whole result.
    QCOMPARE(sample->recordCount(), DesignPreviewRows);
    QVERIFY(designer->Fields()->fieldItem(u"FRSet"_s, u"MPL_NAME"_s));
    QVERIFY2(designer->Preview(), qPrintable(designer->ErrorText()));
    QVERIFY(asked.contains(u"REP_TITLE"_s));
    // The variables every print shares are answered before the window is asked.
    QVERIFY(!asked.contains(u"REPORT_END"_s));
    // Needed for the second half too: with this designer gone, the first one in the list is the
    // one opened next.
    delete designer;

    auto rows = std::make_unique<TOxalDataSet>();
    for (const QString &field : {u"MPL_NAME"_s, u"MPL_CODE"_s, u"MPL_EXTCODEARO"_s, u"MPL_ID"_s})
        rows->addField(field, TOxalFieldType::String, 40);
    rows->open();
    rows->append();
    rows->fieldByName(u"MPL_NAME"_s).setString(u"Πρωτοδικείο Αθηνών"_s);
    rows->post();
    QVERIFY(Vell_DesignReport({.ReportFile = courts, .Rows = rows.get()}));
    // Frees the caller's rows before the preview. The designer still has its one record and can
    // show it, which it could not do if it had kept the caller's pointer.
    rows.reset();
    designer = openDesigners().first();
    QCOMPARE(designer->findChild<TOxalDataSet *>()->recordCount(), 1);
    QVERIFY2(designer->Preview(), qPrintable(designer->ErrorText()));
}

// Two things are checked: the debug form's button loads a template into a designer, and a changed
// designer does not close without asking.
void TestReportWindows::debugFormLoadsTheReportIntoTheDesigner()
{
    const QString courts = m_reports + u"Vell_Courts.fr3"_s;
    // Stands in for the file dialog by filling in the name and reporting that it was accepted. The
    // former runner is kept and put back right after the click, so later tests get their own
    // dialogs again.
    const TOxalFileDialogRunner before = Oxal_SetFileDialogRunner([&courts](TOxalFileDialog &dialog, QWidget *) {
        dialog.FileName = courts;
        return true;
    });
    Oxal_ShowDebugForm();
    auto *form = m_desk->main->findChild<TOxalDebugFormF *>();
    QVERIFY(form);
    // A mouse click needs a visible button, so its tab is brought to the front first.
    form->PageControl->setCurrentWidget(form->VariousTab);
    QTest::mouseClick(form->LoadFRReportB, Qt::LeftButton);
    Oxal_SetFileDialogRunner(before);
    const QList<TOxalReportDesigner *> designers = openDesigners();
    QCOMPARE(designers.size(), 1);
    QCOMPARE(designers.first()->FileName(), QFileInfo(courts).canonicalFilePath());
    QVERIFY(!designers.first()->Scene()->objectItems().isEmpty());

    // Closing with a change unsaved asks in the program's own box.
    TOxalReportDesigner *designer = designers.first();
    // Moving an object by one step is enough to make the template count as changed.
    designer->SelectObjects({u"TitleMemo"_s});
    designer->NudgeSelection(1, 0, false);
    // Answers count from 1 and follow the order of the buttons, so 1 is the first of the two, No.
    // The designer must then stay open and close() must return false.
    m_messages->queueAnswer(1);
    QVERIFY(!designer->close());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().buttons, QStringList({OxalCap_DefNo, OxalCap_Yes}));
    QVERIFY(designer->isVisible());
}

// The request comes by value, so the pointers to the local rows set here end with this call and
// never reach the caller's copy. What comes back is either the printed text or the last message,
// which lets a data row expect a failure in the same way as a print.
QString TestReportWindows::printThroughTemplate(const QString &script, const QString &memo,
                                               TVell_ReportRequest request)
{
    const QString file = m_reports + u"Vell_9998_01.fr3"_s;
    // Script and memo are escaped because they hold characters that XML reserves: the angle
    // brackets of <FrEnerg."EN_USER"> would otherwise be read as a tag. Both go in through one
    // arg() call, so a %2 inside the script would not be replaced by the memo.
    ReportTest::writeFile(file, uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Συναρτήσεις">
  <script>%1</script>
  <page name="Page1">
    <band kind="masterdata" name="MasterData1" dataset="FrEnerg" height="20">
      <memo name="Memo1" left="0" top="0" width="700" height="20">%2</memo>
    </band>
  </page>
</report>
)"_s.arg(script.toHtmlEscaped(), memo.toHtmlEscaped()).toUtf8());
    TOxalDataSet rows;
    rows.addField(u"EN_USER"_s, TOxalFieldType::Integer);
    rows.open();
    rows.append();
    // The single row names user 1, the same number that the expected value of the user name test
    // is worked out from.
    rows.fieldByName(u"EN_USER"_s).setInteger(1);
    rows.post();
    rows.first();
    request.ReportFile = file;
    request.Rows = &rows;
    request.DataSetName = u"FrEnerg"_s;
    const bool printed = Vell_RunReport(request, [this](TOxalReport &report) {
        return report.ExportToPdf(m_pdf, u"Tavrion"_s, u"test"_s);
    });
    // Removed before the result is returned, because a template with a broken script would disturb
    // the tests that load every file of the folder.
    QFile::remove(file);
    return printed ? pageText(1).trimmed() : m_messages->last().text;
}

// The rows show who wins for which name. REPORT_END keeps its common value although the window
// answers something else. APPL_VERS takes the window's answer if there is one and the common value
// if the answer is empty. REP_TITLE is known to the window alone.
void TestReportWindows::commonValuesComeBeforeTheWindows_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the end whatever the window") << u"[REPORT_END]"_s << QVariant(u"άλλο"_s)
                                                 << u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s;
    QTest::newRow("edition the window leaves") << u"[APPL_VERS]"_s << QVariant() << u"Επίδοση"_s;
    QTest::newRow("edition the window answers") << u"[APPL_VERS]"_s << QVariant(u"Δική του"_s) << u"Δική του"_s;
    QTest::newRow("the window's own") << u"[REP_TITLE]"_s << QVariant(u"Τίτλος"_s) << u"Τίτλος"_s;
}

void TestReportWindows::commonValuesComeBeforeTheWindows()
{
    QFETCH(QString, memo);
    QFETCH(QVariant, answer);
    QFETCH(QString, printed);
    TVell_ReportRequest request;
    // Gives the same answer for any name asked, which is enough here because each template holds a
    // single memo with a single variable.
    request.GetValue = [answer](const QString &) { return answer; };
    QCOMPARE(printThroughTemplate(QString(), memo, request), printed);
}

// Covers a function called from a memo, a window's variable read by the script, a field that must
// come out masked, and a script that does not compile.
void TestReportWindows::templatesCallTheProductsFunctions_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the handler's name") << QString() << u"[Get_UserName(<FrEnerg.\"EN_USER\">)]"_s
                                        << Get_UserName(1);
    // The memo starts with a filler text that the script's main block replaces, so the expected
    // text can appear only if the script ran and saw the variable passed in the request.
    QTest::newRow("the section of the settings")
        << u"begin Memo1.Text := 'Ενότητα ' + RepIni_Section; end."_s << u"κενό"_s << u"Ενότητα ΗΜΕΡΟΛΟΓΙΟ"_s;
    // Even when a template names the password field outright, the function must answer with
    // asterisks and not with the stored value.
    QTest::newRow("the stored password never") << QString() << u"[Get_UsrRecField(1, 'usr_passw')]"_s
                                               << u"******"_s;
    // The position is line and column, both counted from 1. In the second script line two blanks,
    // the ten characters of Memo1.Text, a blank, the assignment sign and one more blank fill
    // columns 1 to 16, so the semicolon stands at 2:17.
    QTest::newRow("a syntax error")
        << u"begin\n  Memo1.Text := ;\nend."_s << u"κενό"_s
        << u"Δεν ήταν δυνατή η εκτύπωση του προτύπου<br><b>%1</b><br>Σφάλμα στο σενάριο της εκτύπωσης: "
           "Expression expected but ';' found at 2:17"_s.arg(m_reports + u"Vell_9998_01.fr3"_s);
}

void TestReportWindows::templatesCallTheProductsFunctions()
{
    QFETCH(QString, script);
    QFETCH(QString, memo);
    QFETCH(QString, printed);
    TVell_ReportRequest request;
    // Passed for every row, though just one script reads a variable; the others show that unused
    // variables do no harm to the run.
    request.ScriptVariables = {{u"RepIni_Section"_s, u"ΗΜΕΡΟΛΟΓΙΟ"_s}, {u"RepIni_FName"_s, u"Appl_Reports_Settings.ini"_s}};
    QCOMPARE(printThroughTemplate(script, memo, request), printed);
}

// As the class with Q_OBJECT is declared in this source file, its moc output is included after it.
QTEST_MAIN(TestReportWindows)
#include "tst_ReportWindows.moc"
