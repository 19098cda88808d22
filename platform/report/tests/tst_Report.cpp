// The report's run-time model and its outputs beyond the PDF cases: names
// read without the body, the size cap, objects and groups changed before a
// run, data sets walked through their cursor and through callbacks, a
// check box ticked by its value, the CSV
// and text outputs (rich texts and sub-reports as their plain text), child
// bands, rich texts and sub-reports written back as read, printing on a
// named printer, and the preview.

#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Report.h>
#include <Oxal_ReportBarcode.h>
#include <Oxal_ReportLoader.h>
#include <Oxal_ReportWriter.h>

#include <TavrionProcessLocale.h>

#include <QApplication>
#include <QPainter>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The group condition is a constant text, so all rows fall in one group until a test sets another
// condition. The &#10; in the description is a line break that survives XML attribute parsing,
// where a plain one would become a blank. The band names its data set "FRSet" and the memos write
// "FrSet": names must match whatever their case.
const QString ListTemplate = uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Λίστα" description="Πρώτη γραμμή&#10;δεύτερη γραμμή">
  <page name="Page1" width="210" height="297">
    <band kind="groupheader" name="GroupHeader1" height="20" condition="'ίδια'">
      <memo name="Group" left="0" top="0" width="300" height="20">Ομάδα [&lt;FrSet."KIND"&gt;]</memo>
    </band>
    <band kind="masterdata" name="MasterData1" dataset="FRSet" height="20">
      <memo name="Name" left="0" top="0" width="300" height="20">[FrSet."NAME"]</memo>
      <memo name="Kind" left="300" top="0" width="100" height="20">[FrSet."KIND"]</memo>
    </band>
  </page>
</report>
)"_s;

// LABEL_TEXT belongs to no data set; its value has to come from the report's OnGetValue callback.
const QString LabelTemplate = uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Ετικέτες">
  <page name="PAGE1">
    <band kind="masterdata" name="MASTERDATA1" dataset="LabelData" height="40">
      <memo name="MAINMEMO" left="0" top="0" width="200" height="40">[LABEL_TEXT]</memo>
    </band>
  </page>
</report>
)"_s;

// Builds an open in-memory data set with the text fields NAME and KIND, one row for each pair. The
// caller owns it, while the report is handed a plain pointer, so it has to stay alive until the
// run is over. The cursor stays where the last post() left it; a test that depends on the current
// row moves it first.
std::unique_ptr<TOxalDataSet> rows(const QList<std::pair<QString, QString>> &values)
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    dataSet->addField(u"NAME"_s, TOxalFieldType::String, 50);
    dataSet->addField(u"KIND"_s, TOxalFieldType::String, 50);
    dataSet->open();
    for (const auto &[name, kind] : values) {
        dataSet->append();
        dataSet->fieldByName(u"NAME"_s).setString(name);
        dataSet->fieldByName(u"KIND"_s).setString(kind);
        dataSet->post();
    }
    return dataSet;
}

// Where cups-pdf writes: the "Out" of its configuration, ${HOME} and ${USER}
// those of the user (not the test's own home).
QString cupsPdfFolder()
{
    QFile configuration(u"/etc/cups/cups-pdf.conf"_s);
    // Holds when the configuration can't be read or has no "Out" line.
    QString folder = u"${HOME}/PDF"_s;
    if (configuration.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromUtf8(configuration.readAll()).split(u'\n')) {
            // The match is on "Out " at the very start, so a line commented out with # is passed
            // over. With several such lines the last one wins. mid(4) cuts the keyword and its
            // blank: "Out /srv/pdf" gives "/srv/pdf".
            if (line.startsWith(u"Out "_s))
                folder = line.mid(4).trimmed();
        }
    }
    // The account database is asked instead of the HOME variable, which a test run may point
    // elsewhere. The result is null for a user without an entry, and the placeholders then stay in
    // the path.
    const passwd *user = ::getpwuid(::getuid());
    if (user) {
        folder.replace(u"${HOME}"_s, QFile::decodeName(user->pw_dir));
        folder.replace(u"${USER}"_s, QFile::decodeName(user->pw_name));
    }
    return folder;
}

// Reads the bytes without text translation, so the "\r\n" of a CSV output reaches the comparison
// as written. An unreadable file gives an empty text, which then fails the comparison.
QString readText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test runs init() before each test function and again before each of its data rows, so cases
// share no files. A slot whose name ends in _data fills the table that the slot of the same name
// reads with QFETCH. Files go to m_dir, and m_list is the path of the list template there.
class TestReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readsInfoWithoutTheBody();
    void refusesFilesOverTheCap();
    void runTimeChangesReachTheRun();
    void refusesARunWithoutAVisiblePage();
    void walksTheDataSetThroughItsCursor();
    void walksUserDataSetsThroughCallbacks();
    void printsDetailsUnderEachMasterRow();
    void keepsARowWithItsDetailsOnOneSheet_data();
    void keepsARowWithItsDetailsOnOneSheet();
    void drawsPicturesFromTheReportFolder();
    void checkBoxTicksWhenItsValueHolds_data();
    void checkBoxTicksWhenItsValueHolds();
    void htmlMemosLoadNoFiles();
    void writesCsvAndText();
    void richTextsAndSubReportsExportAsText();
    void childBandsRichTextsAndSubReportsWriteBackAsRead_data();
    void childBandsRichTextsAndSubReportsWriteBackAsRead();
    void outputsIgnoreTheWorkstationLocale_data();
    void outputsIgnoreTheWorkstationLocale();
    void printsThroughAPrinter();
    void printsOnThePrinterOfItsName();
    void previewOpensAndCloses();
    void previewTellsWhetherItPrinted_data();
    void previewTellsWhetherItPrinted();
    void code128KindsDrawOneSymbol();

private:
    // Deletes its folder with all its files when it is replaced or destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_list;
};

void TestReport::init()
{
    // Replacing the pointer removes the folder of the case before, so an output found later was
    // written by the current case.
    m_dir = std::make_unique<QTemporaryDir>();
    m_list = m_dir->filePath(u"Vell_9999_01.fr3"_s);
    ReportTest::writeFile(m_list, ListTemplate.toUtf8());
}

void TestReport::readsInfoWithoutTheBody()
{
    QString name;
    QStringList description;
    QVERIFY(TOxalReport::ReadInfo(m_list, name, description));
    QCOMPARE(name, u"Λίστα"_s);
    QCOMPARE(description, QStringList({u"Πρώτη γραμμή"_s, u"δεύτερη γραμμή"_s}));

    // What follows the report element is not read at all.
    const QString broken = m_dir->filePath(u"broken.fr3"_s);
    // The open elements make this malformed XML. A reader that went on to the end would report an
    // error, so success shows that it stopped at the start tag.
    ReportTest::writeFile(broken, "<report name=\"Μόνο όνομα\"><chart/><unclosed>");
    QVERIFY(TOxalReport::ReadInfo(broken, name, description));
    QCOMPARE(name, u"Μόνο όνομα"_s);

    QString error;
    // The reason comes back through the optional last argument, as there is no report object to
    // ask for its ErrorText().
    QVERIFY(!TOxalReport::ReadInfo(m_dir->filePath(u"none.fr3"_s), name, description, &error));
    QCOMPARE(error, u"Το αρχείο δεν υπάρχει"_s);
}

void TestReport::refusesFilesOverTheCap()
{
    const QString huge = m_dir->filePath(u"huge.fr3"_s);
    QByteArray content = "<report name=\"x\"><script>";
    // The blanks alone are 16 × 1024 × 1024 = 16777216 bytes, and the 43 bytes of tags around them
    // take the file over the cap. The XML is well formed, so its size is what gets it refused.
    content += QByteArray(16 * 1024 * 1024, ' ');
    content += "</script></report>";
    ReportTest::writeFile(huge, content);
    TOxalReport report;
    QVERIFY(!report.LoadFromFile(huge));
    QCOMPARE(report.ErrorText(), u"Το αρχείο ξεπερνά τα 16 MB"_s);
}

// Changes the loaded template through its setters, then checks in the written PDF that the run
// used the new values and that the refused changes left nothing behind.
void TestReport::runTimeChangesReachTheRun()
{
    TOxalReport report;
    QVERIFY(report.LoadFromFile(m_list));
    const auto data = rows({{u"Άλφα"_s, u"Α"_s}, {u"Βήτα"_s, u"Α"_s}, {u"Γάμμα"_s, u"Β"_s}});
    // Registered in lower case on purpose: the template's "FRSet" and "FrSet" must still find it.
    report.AddDataSet(u"frset"_s, data.get());
    QVERIFY(report.SetGroupCondition(u"GroupHeader1"_s, u"<FrSet.\"KIND\">"_s));
    QVERIFY(report.SetText(u"Kind"_s, u"είδος [FrSet.\"KIND\"]"_s));
    QVERIFY(report.SetBandColumns(u"MasterData1"_s, 2, 300, 10));
    QVERIFY(report.SetPageSize(u"Page1"_s, 148, 210));
    QVERIFY(report.SetPageMargins(u"Page1"_s, 5, 5, 5, 5));
    QVERIFY(report.FindObject(u"Name"_s));
    report.SetName(u"Άλλο όνομα"_s);
    // These three must be refused: the first band is no group header, the second text holds an
    // expression that doesn't parse, and the third name belongs to nothing in the template. The
    // refused SetText must leave the earlier text of "Kind" in place, which the search for "είδος
    // Β" below confirms.
    QVERIFY(!report.SetGroupCondition(u"MasterData1"_s, u"1"_s));
    QVERIFY(!report.SetText(u"Kind"_s, u"[copy(]"_s));
    QVERIFY(!report.SetVisible(u"NoSuchPage"_s, false));

    const QString pdf = m_dir->filePath(u"list.pdf"_s);
    QVERIFY2(report.ExportToPdf(pdf, u"Tavrion"_s, u"Άλλο όνομα PDF export"_s), qPrintable(report.ErrorText()));
    const QString text = ReportTest::pdfPageText(pdf, 1);
    // The kinds run Α, Α, Β, so the new condition changes value once and the header prints twice.
    // With the template's constant condition it would print once.
    QCOMPARE(text.count(u"Ομάδα"_s), 2);
    QVERIFY(text.contains(u"είδος Β"_s));
    QCOMPARE(report.PreparedPages().first().paperSize, QSizeF(148, 210));
    // The -meta option prints the PDF's XMP metadata, where "Tavrion", the second argument of
    // ExportToPdf, stands as a list item.
    const QString info = ReportTest::run(u"pdfinfo"_s, {u"-meta"_s, pdf});
    QVERIFY2(info.contains(u"<rdf:li>Tavrion</rdf:li>"_s) && info.contains(u"Άλλο όνομα PDF export"_s),
             qPrintable(info));
}

void TestReport::refusesARunWithoutAVisiblePage()
{
    TOxalReport report;
    QVERIFY(report.LoadFromFile(m_list));
    // The template has a single page, so hiding it leaves nothing to print.
    QVERIFY(report.SetVisible(u"Page1"_s, false));
    QVERIFY(!report.ExportToPdf(m_dir->filePath(u"none.pdf"_s), u"Tavrion"_s, QString()));
    QCOMPARE(report.ErrorText(), u"Το πρότυπο δεν έχει ορατή σελίδα"_s);
    // A refused run must not leave an empty or partial file behind.
    QVERIFY(!QFile::exists(m_dir->filePath(u"none.pdf"_s)));
}

void TestReport::walksTheDataSetThroughItsCursor()
{
    TOxalReport report;
    QVERIFY(report.LoadFromFile(m_list));
    const auto data = rows({{u"Άλφα"_s, u"Α"_s}, {u"Βήτα"_s, u"Α"_s}});
    int scrolls = 0;
    // Set after rows() has filled the data set, so the moves made while appending are not counted.
    data->afterScroll = [&scrolls](TOxalDataSet &) { ++scrolls; };
    report.AddDataSet(u"FRSet"_s, data.get());
    QVERIFY(report.PrepareReport());
    // Two rows take at least two moves. The exact number is left open, as the run may move the
    // cursor more often than that.
    QVERIFY(scrolls >= 2);
    // The run walks the data set itself, not a copy, and leaves its cursor past the last row.
    QVERIFY(data->eof());
}

void TestReport::walksUserDataSetsThroughCallbacks()
{
    const QString labels = m_dir->filePath(u"labels.fr3"_s);
    ReportTest::writeFile(labels, LabelTemplate.toUtf8());
    TOxalReport report;
    QVERIFY(report.LoadFromFile(labels));
    int position = 0;
    // The three callbacks go to the first row, go to the next one and tell whether the rows have
    // ended. The position runs 1, 2, 3 and ends the walk at 4, which gives three labels.
    report.AddUserDataSet(u"LabelData"_s, {[&] { position = 1; }, [&] { ++position; }, [&] { return position > 3; }});
    // Called while the run evaluates a name. It leaves the value untouched for names it doesn't
    // know.
    report.OnGetValue = [&position](const QString &name, QVariant &value) {
        if (name == u"LABEL_TEXT")
            value = u"Ετικέτα %1"_s.arg(position);
    };
    const QString text = m_dir->filePath(u"labels.txt"_s);
    QVERIFY2(report.ExportToText(text), qPrintable(report.ErrorText()));
    QCOMPARE(readText(text), u"Ετικέτα 1\nΕτικέτα 2\nΕτικέτα 3\n"_s);
}

// Checks that the detail band is walked anew for each master row and that its LINE# starts again
// at 1, while the master's goes on counting.
void TestReport::printsDetailsUnderEachMasterRow()
{
    const QString file = m_dir->filePath(u"details.fr3"_s);
    ReportTest::writeFile(file, R"(<report name="Υποθέσεις"><page name="Page1">
  <band kind="masterdata" name="Cases" dataset="FRSet" height="20">
    <memo name="Case" width="300" height="20">[LINE#] [FrSet."NAME"]</memo>
  </band>
  <band kind="detaildata" name="Actions" dataset="Actions" height="20">
    <memo name="Action" left="20" width="300" height="20">[LINE#]. [Actions."NAME"]</memo>
  </band>
</page></report>)");
    const auto cases = rows({{u"Α"_s, u"1"_s}, {u"Β"_s, u"2"_s}});
    // KIND links an action to its case. The rows are mixed on purpose: α2 comes after β1, yet must
    // print under case Α.
    const auto actions = rows({{u"α1"_s, u"1"_s}, {u"β1"_s, u"2"_s}, {u"α2"_s, u"1"_s}});
    // As print windows do: the details follow the master row it moves to.
    cases->afterScroll = [&actions](TOxalDataSet &master) {
        const QString kind = master.fieldByName(u"KIND"_s).asString();
        // The kind is captured by value, because the filter stays in use after this hook has
        // returned.
        actions->setFilter([kind](const TOxalDataSet &row) { return row.fieldByName(u"KIND"_s).asString() == kind; });
        actions->setFiltered(true);
    };
    TOxalReport report;
    QVERIFY(report.LoadFromFile(file));
    report.AddDataSet(u"FRSet"_s, cases.get());
    report.AddDataSet(u"Actions"_s, actions.get());
    const QString text = m_dir->filePath(u"details.txt"_s);
    QVERIFY2(report.ExportToText(text), qPrintable(report.ErrorText()));
    // For case Α the filter leaves α1 and α2, numbered 1 and 2. For case Β it leaves β1, numbered
    // 1 again.
    QCOMPARE(readText(text), u"1 Α\n1. α1\n2. α2\n2 Β\n1. β1\n"_s);
}

void TestReport::keepsARowWithItsDetailsOnOneSheet_data()
{
    QTest::addColumn<QString>("keepTogether");
    QTest::addColumn<QList<int>>("sheetsOfB");
    // A sheet holds 151 units: case Α with one action takes 60, case Β with
    // three would end at 160.
    QTest::newRow("free to split") << u"0"_s << QList<int>{1, 1, 1, 2};
    // Case Β with its actions needs 40 + 3 × 20 = 100 units and case Α leaves 151 - 60 = 91, so
    // the whole block moves to the second sheet.
    QTest::newRow("kept together") << u"1"_s << QList<int>{2, 2, 2, 2};
}

void TestReport::keepsARowWithItsDetailsOnOneSheet()
{
    QFETCH(QString, keepTogether);
    QFETCH(QList<int>, sheetsOfB);
    const QString file = m_dir->filePath(u"together.fr3"_s);
    ReportTest::writeFile(file, uR"(<report name="Υποθέσεις"><page name="Page1" height="60">
  <band kind="masterdata" name="Cases" dataset="FRSet" height="40" keeptogether="%1">
    <memo name="Case" width="300" height="20">Υπόθεση [FrSet."NAME"]</memo>
  </band>
  <band kind="detaildata" name="Actions" dataset="Actions" height="20">
    <memo name="Action" left="20" width="300" height="20">Ενέργεια [Actions."NAME"]</memo>
  </band>
</page></report>)"_s.arg(keepTogether).toUtf8());
    const auto cases = rows({{u"Α"_s, u"1"_s}, {u"Β"_s, u"2"_s}});
    const auto actions = rows({{u"α1"_s, u"1"_s}, {u"β1"_s, u"2"_s}, {u"β2"_s, u"2"_s}, {u"β3"_s, u"2"_s}});
    cases->afterScroll = [&actions](TOxalDataSet &master) {
        const QString kind = master.fieldByName(u"KIND"_s).asString();
        actions->setFilter([kind](const TOxalDataSet &row) { return row.fieldByName(u"KIND"_s).asString() == kind; });
        actions->setFiltered(true);
    };
    TOxalReport report;
    QVERIFY2(report.LoadFromFile(file), qPrintable(report.ErrorText()));
    report.AddDataSet(u"FRSet"_s, cases.get());
    report.AddDataSet(u"Actions"_s, actions.get());
    QVERIFY2(report.PrepareReport(), qPrintable(report.ErrorText()));
    // Maps each printed text to its sheet, counted from 1. The texts looked up here differ from
    // one another, so none overwrites another. A text that was not printed gives 0, which matches
    // no expected sheet.
    QMap<QString, int> sheetOf;
    for (qsizetype sheet = 0; sheet < report.PreparedPages().size(); ++sheet)
        for (const TOxalPreparedItem &item : report.PreparedPages().at(sheet).items)
            sheetOf.insert(item.text, int(sheet) + 1);
    QCOMPARE(sheetOf.value(u"Υπόθεση Α"_s), 1);
    QCOMPARE(sheetOf.value(u"Ενέργεια α1"_s), 1);
    const QList<int> printed{sheetOf.value(u"Υπόθεση Β"_s), sheetOf.value(u"Ενέργεια β1"_s),
                             sheetOf.value(u"Ενέργεια β2"_s), sheetOf.value(u"Ενέργεια β3"_s)};
    QCOMPARE(printed, sheetsOfB);
}

// An HTML memo may name an image anywhere on the disk. The picture here exists and is readable, so
// a page without red means the memo declined to load it, not that the file was missing.
void TestReport::htmlMemosLoadNoFiles()
{
    // A second folder, because m_dir holds the report itself and pictures there may be drawn.
    QTemporaryDir elsewhere;
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString outside = elsewhere.filePath(u"red.png"_s);
    QVERIFY(red.save(outside));
    const QString file = m_dir->filePath(u"htmlimage.fr3"_s);
    ReportTest::writeFile(file, uR"(<report name="Εικόνα"><page name="Page1" left="10" top="10">
  <band kind="reporttitle" name="Title" height="100">
    <memo name="Html" left="0" top="0" width="100" height="100" html="1">&lt;b&gt;Α&lt;/b&gt;&lt;img src="%1" width="80" height="80"&gt;</memo>
  </band>
</page></report>)"_s.arg(QUrl::fromLocalFile(outside).toString()).toUtf8());
    TOxalReport report;
    QVERIFY2(report.LoadFromFile(file), qPrintable(report.ErrorText()));
    const QString pattern = m_dir->filePath(u"htmlimage%1.png"_s);
    QVERIFY(report.ExportToPng(pattern, 96));
    const QImage page(pattern.arg(1));
    // Needed before the loop: a null image gives invalid colours, which differ from red, and the
    // check would pass without looking at anything.
    QVERIFY(!page.isNull());
    // The margin of 10 mm ends at pixel 37.8 and the memo is 100 pixels wide and high at 96 dpi,
    // so the loop covers its whole area, 38 to 137.
    for (int y = 38; y < 138; ++y)
        for (int x = 38; x < 138; ++x)
            QVERIFY2(page.pixelColor(x, y) != QColor(Qt::red), "the memo drew a file from outside the report folder");
}

void TestReport::drawsPicturesFromTheReportFolder()
{
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Saved beside the template, since the picture's file="red.png" is a relative name that is
    // looked up in the report's folder.
    QVERIFY(red.save(m_dir->filePath(u"red.png"_s)));
    const QString file = m_dir->filePath(u"picture.fr3"_s);
    ReportTest::writeFile(file, R"(<report name="Εικόνα"><page name="Page1" left="10" top="10">
  <band kind="reporttitle" name="Title" height="100">
    <picture name="Logo" left="0" top="0" width="100" height="100" file="red.png"/>
  </band>
</page></report>)");
    TOxalReport report;
    QVERIFY2(report.LoadFromFile(file), qPrintable(report.ErrorText()));
    const QString pattern = m_dir->filePath(u"picture%1.png"_s);
    QVERIFY(report.ExportToPng(pattern, 96));
    const QImage page(pattern.arg(1));
    // 10 mm of margin are 37.8 pixels at 96 dpi; the picture covers 100 more.
    QCOMPARE(page.pixelColor(88, 88), QColor(Qt::red));
    // Two points outside the picture, which covers 37.8 to 137.8: 30 lies in the margin and 145
    // beyond the right side. A picture drawn too large or in the wrong place would colour one of
    // them.
    QCOMPARE(page.pixelColor(30, 30), QColor(Qt::white));
    QCOMPARE(page.pixelColor(145, 88), QColor(Qt::white));
}

void TestReport::checkBoxTicksWhenItsValueHolds_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ticked");
    for (const auto &[value, ticked] : {std::pair{u"+"_s, true}, std::pair{u"True"_s, true}, std::pair{u"1"_s, true},
                                        std::pair{u"-"_s, false}, std::pair{u"false"_s, false},
                                        std::pair{u"0"_s, false}, std::pair{QString(), false}})
        QTest::newRow(qPrintable(value.isEmpty() ? u"empty"_s : value)) << value << ticked;
}

// Checks one box in two ways: the template is loaded, written and loaded again to see that kind
// and value survive, and the page is drawn to see whether the tick is there.
void TestReport::checkBoxTicksWhenItsValueHolds()
{
    QFETCH(QString, value);
    QFETCH(bool, ticked);
    const QString file = m_dir->filePath(u"checkbox.fr3"_s);
    ReportTest::writeFile(file, uR"(<report name="Σήμανση"><page name="Page1" left="10" top="10">
  <band kind="reporttitle" name="Title" height="40">
    <checkbox name="Flag" left="0" top="0" width="40" height="40" framecolor="black">%1</checkbox>
  </band>
</page></report>)"_s.arg(value).toUtf8());
    TOxalReport report;
    QVERIFY2(report.LoadFromFile(file), qPrintable(report.ErrorText()));
    // Loaded a second time through the loader, which gives the template itself, with the bands and
    // objects that the checks below look into.
    const TOxalReportTemplate loaded = OxalReportLoader::load(file);
    QCOMPARE(loaded.pages.at(0).bands.at(0).objects.at(0).kind, TOxalReportObjectKind::CheckBox);
    // Written back, it reads as the same box of the same value.
    const QString copy = m_dir->filePath(u"checkbox-copy.fr3"_s);
    ReportTest::writeFile(copy, OxalReportWriter::toXml(loaded));
    // The two templates are compared through the XML that the writer makes of them, so a
    // difference shows up as far as the writer records it.
    QCOMPARE(OxalReportWriter::toXml(OxalReportLoader::load(copy)), OxalReportWriter::toXml(loaded));
    QVERIFY(OxalReportWriter::toXml(loaded).contains("<checkbox name=\"Flag\""));
    QCOMPARE(loaded.pages.at(0).bands.at(0).objects.at(0).text.source(), value);
    const QString pattern = m_dir->filePath(u"checkbox%1.png"_s);
    QVERIFY(report.ExportToPng(pattern, 96));
    const QImage page(pattern.arg(1));
    // 10 mm of margin are 37.8 pixels at 96 dpi; the box's inside lies a few
    // pixels within its 40.
    const auto dark = [&page](int x, int y) { return page.pixelColor(x, y).lightness() < 160; };
    // Looks one pixel to either side, as an edge at 37.8 may be drawn on one pixel or its
    // neighbour. Row 57 is about half the height of the box, away from its corners.
    const auto sideNear = [&dark](int x) { return dark(x - 1, 57) || dark(x, 57) || dark(x + 1, 57); };
    QVERIFY(sideNear(38) && sideNear(77)); // the box's left and right sides
    int inked = 0;
    // Counts ink in the square from 43 to 72, about five pixels inside the frame on each side, so
    // the frame itself adds nothing.
    for (int y = 43; y < 73; ++y)
        for (int x = 43; x < 73; ++x)
            inked += dark(x, y);
    // Of the 900 pixels looked at, a tick must darken more than 40, while an unticked box must
    // leave them all light.
    QVERIFY2(ticked ? inked > 40 : inked == 0, qPrintable(QString::number(inked)));
}

void TestReport::writesCsvAndText()
{
    TOxalReport report;
    QVERIFY(report.LoadFromFile(m_list));
    // The name holds both the separator and quotes, the two things that make a CSV field need
    // quoting.
    const auto data = rows({{u"Άλφα; και \"Ωμέγα\""_s, u"Α"_s}});
    report.AddDataSet(u"FRSet"_s, data.get());
    const QString csv = m_dir->filePath(u"list.csv"_s);
    QVERIFY(report.ExportToCsv(csv));
    // The group header is a line of one field. In the row the name is wrapped in quotes and its
    // inner quotes are doubled, while the plain "Α" stays bare.
    QCOMPARE(readText(csv), u"Ομάδα Α\r\n\"Άλφα; και \"\"Ωμέγα\"\"\";Α\r\n"_s);

    const QString pattern = m_dir->filePath(u"page%1.png"_s);
    QVERIFY(report.ExportToPng(pattern, 50));
    // At 50 dpi 210 mm are 413.4 pixels and 297 mm are 584.6, each rounded to the nearest whole
    // pixel.
    QCOMPARE(QImage(pattern.arg(1)).size(), QSize(413, 585));
}

void TestReport::richTextsAndSubReportsExportAsText()
{
    const QString file = m_dir->filePath(u"richtext.fr3"_s);
    // The rich text mixes RTF groups with a report expression, and the sub-report draws the second
    // page inside the title band.
    ReportTest::writeFile(file, R"(<report name="Επιστολή"><page name="Page1">
  <band kind="reporttitle" name="Title" height="60">
    <richtext name="Letter" left="0" top="0" width="400" height="20">{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 {\b Προς:} [FrSet."NAME"]}</richtext>
    <subreport name="Kinds" left="0" top="20" width="400" height="40" page="KindsPage"/>
  </band>
</page><page name="KindsPage">
  <band kind="masterdata" name="KindRows" dataset="FRSet" height="20">
    <memo name="Kind" left="0" top="0" width="300" height="20">Είδος [FrSet."KIND"]</memo>
  </band>
</page></report>)");
    TOxalReport report;
    QVERIFY2(report.LoadFromFile(file), qPrintable(report.ErrorText()));
    // The braces in the name are RTF's own group marks. Put into the rich text as they are, they
    // would vanish from the output, so the expected text has them in full.
    const auto data = rows({{u"Άλφα {Β}"_s, u"Α"_s}, {u"Γάμμα"_s, u"Γ"_s}});
    // Filling the data set leaves the cursor on a later row. The title is printed outside any walk
    // of the rows, so without this it would not read the first name.
    data->first();
    report.AddDataSet(u"FRSet"_s, data.get());
    const QString text = m_dir->filePath(u"richtext.txt"_s);
    QVERIFY2(report.ExportToText(text), qPrintable(report.ErrorText()));
    // The title's rich text reads the row the data set stands on.
    QCOMPARE(readText(text), u"Προς: Άλφα {Β}\nΕίδος Α\nΕίδος Γ\n"_s);
}

// The second column is a piece of XML that the written template must contain, so that the element
// under test is known to be there.
void TestReport::childBandsRichTextsAndSubReportsWriteBackAsRead_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("part");
    QTest::newRow("child bands") << u"child_bands"_s << u"<band kind=\"child\" name=\"RowGrandChild\" parent=\"RowChild\""_s;
    QTest::newRow("rich text") << u"rich_text"_s << u"<richtext name=\"Letter\" left=\"0\" top=\"0\" width=\"600\" height=\"56\" framecolor=\"#000000\">{\\rtf1"_s;
    QTest::newRow("sub-report") << u"sub_report"_s << u"<subreport name=\"Persons\" left=\"40\" top=\"20\" width=\"400\" height=\"80\" page=\"PersonsPage\"/>"_s;
}

void TestReport::childBandsRichTextsAndSubReportsWriteBackAsRead()
{
    QFETCH(QString, folder);
    QFETCH(QString, part);
    // The cases are read from the source tree, so TAVRION_SOURCE_DIR must be set; without it the
    // path starts at the root folder and nothing is found.
    const QString cases = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/platform/report/tests/cases/"_s;
    const TOxalReportTemplate read = OxalReportLoader::load(cases + folder + u"/template.fr3"_s);
    const QByteArray written = OxalReportWriter::toXml(read);
    // Without this check a writer that dropped the element would pass: both writings compared
    // below would lack it alike.
    QVERIFY2(written.contains(part.toUtf8()), written.constData());
    const QString copy = m_dir->filePath(folder + u".fr3"_s);
    ReportTest::writeFile(copy, written);
    // Compares two writings rather than the writing with the original file, whose blanks and
    // attribute order may differ without meaning anything else.
    QCOMPARE(OxalReportWriter::toXml(OxalReportLoader::load(copy)), written);
}

void TestReport::outputsIgnoreTheWorkstationLocale_data()
{
    TavrionProcessLocale::addRows();
}

// The C library's locale of the workstation (a decimal comma under Greek)
// must change neither the template's millimetres nor the printed amounts
// and times: those follow the report's own Greek settings alone.
void TestReport::outputsIgnoreTheWorkstationLocale()
{
    QFETCH(QByteArray, locale);
    // A named object, so that it lives to the end of the test; a temporary would be destroyed
    // before the template is even loaded.
    const TavrionProcessLocale workstation(locale.constData());
    QVERIFY2(workstation.active(), locale.constData());
    const QString file = m_dir->filePath(u"amounts.fr3"_s);
    // The sizes have decimals on purpose. A conversion that followed a locale with a decimal comma
    // would stop at the point and read 20.25 as 20. These fractions are exact in binary, so they
    // must come back digit for digit.
    ReportTest::writeFile(file, R"(<report name="Ποσά"><page name="Page1">
  <band kind="masterdata" name="Rows" dataset="Rows" height="20.25">
    <memo name="Amount" left="0" width="40.5" height="20">[AMOUNT]</memo>
    <memo name="Shown" left="40.5" width="40.5" height="20">[FormatFloat('#,##0.00', &lt;AMOUNT&gt;)]</memo>
    <memo name="When" left="81.125" width="60" height="20">[WHEN]</memo>
  </band>
</page></report>)");
    const QByteArray written = OxalReportWriter::toXml(OxalReportLoader::load(file));
    for (const char *attribute : {"height=\"20.25\"", "width=\"40.5\"", "left=\"81.125\""})
        QVERIFY2(written.contains(attribute), written.constData());

    TOxalReport report;
    QVERIFY2(report.LoadFromFile(file), qPrintable(report.ErrorText()));
    int row = 0;
    // A single row: the walk starts at 1, and the first step to 2 ends it.
    report.AddUserDataSet(u"Rows"_s, {[&] { row = 1; }, [&] { ++row; }, [&] { return row > 1; }});
    report.OnGetValue = [](const QString &name, QVariant &value) {
        if (name == u"AMOUNT")
            value = 41095.5;
        else if (name == u"WHEN")
            value = QDateTime(QDate(2026, 3, 14), QTime(11, 15, 42));
    };
    const QString csv = m_dir->filePath(u"amounts.csv"_s);
    QVERIFY2(report.ExportToCsv(csv), qPrintable(report.ErrorText()));
    // The bare amount gets a decimal comma and no thousands mark, while FormatFloat's pattern adds
    // the mark and two decimals. The month prints without a leading zero.
    QCOMPARE(readText(csv), u"41095,5;41.095,50;14/3/2026 11:15:42\r\n"_s);
    const QString text = m_dir->filePath(u"amounts.txt"_s);
    QVERIFY2(report.ExportToText(text), qPrintable(report.ErrorText()));
    // The same values as in the CSV; the text output joins the objects of a row with a blank.
    QCOMPARE(readText(text), u"41095,5 41.095,50 14/3/2026 11:15:42\n"_s);
}

void TestReport::printsThroughAPrinter()
{
    TOxalReport report;
    QVERIFY(report.LoadFromFile(m_list));
    const auto data = rows({{u"Άλφα"_s, u"Α"_s}});
    report.AddDataSet(u"FRSet"_s, data.get());

    // Through QPrinter to a file, as a printer without paper would.
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = m_dir->filePath(u"printed.pdf"_s);
    // The .pdf ending makes QPrinter write a PDF to that path, so no print queue is needed.
    printer.setOutputFileName(pdf);
    QVERIFY2(report.Print(printer), qPrintable(report.ErrorText()));
    QCOMPARE(ReportTest::pdfPageCount(pdf), 1);
    QVERIFY(ReportTest::pdfPageText(pdf, 1).contains(u"Άλφα"_s));

    report.SetPrinterName(u"Γραφείο Ισογείου"_s);
    // Without a QPrinter of the caller's, Print() looks for the printer by the name set before. An
    // unknown name must fail with its reason rather than go to another printer.
    QVERIFY(!report.Print());
    QCOMPARE(report.ErrorText(), u"Ο εκτυπωτής «Γραφείο Ισογείου» δεν βρέθηκε"_s);
}

// The queue that the test run sets up, of CUPS's PDF printer: the job comes
// out as a PDF in the folder its configuration names, under the home of the
// user who printed.
void TestReport::printsOnThePrinterOfItsName()
{
    const QString queue = u"Tavrion-PDF"_s;
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        QSKIP("The print queue Tavrion-PDF is missing (scripts/test adds it)");
    TOxalReport report;
    report.SetPrinterName(queue);
    QPrinter printer;
    // Checked apart from the print itself, so that a wrong queue shows here and not as a long wait
    // for a file.
    report.SetUpPrinter(printer);
    QCOMPARE(printer.printerName(), queue);

    const QDir folder(cupsPdfFolder());
    // Listed before printing, so that PDFs already in the folder are not taken for the new one.
    const QStringList before = folder.entryList({u"*.pdf"_s}, QDir::Files);
    // Its own name, to tell its PDF from those of other runs.
    const QString name = u"Τσακαλώτου %1"_s.arg(QCoreApplication::applicationPid());
    QVERIFY(report.LoadFromFile(m_list));
    const auto data = rows({{name, u"Πελάτης"_s}});
    report.AddDataSet(u"FRSet"_s, data.get());
    QVERIFY2(report.Print(), qPrintable(report.ErrorText()));

    QString printed;
    // Run again and again until the PDF turns up. The file is known by its text, not its name,
    // which the print queue chooses. One that is still being written doesn't give the text yet and
    // gets another look at the next try.
    const auto findPrinted = [&] {
        for (const QString &file : folder.entryList({u"*.pdf"_s}, QDir::Files)) {
            if (!before.contains(file) && ReportTest::pdfPageText(folder.filePath(file), 1).contains(name))
                printed = folder.filePath(file);
        }
        return !printed.isEmpty();
    };
    // CUPS handles the job in other processes after Print() has returned, hence the long wait.
    QTRY_VERIFY_WITH_TIMEOUT(findPrinted(), 120000);
    const QString text = ReportTest::pdfPageText(printed, 1);
    // Removed after its text is read and before the check, so a failed check leaves no file in the
    // user's folder.
    QFile::remove(printed);
    QVERIFY2(text.contains(u"Ομάδα Πελάτης"_s), qPrintable(text));
}

void TestReport::previewOpensAndCloses()
{
    TOxalReport report;
    QVERIFY(report.LoadFromFile(m_list));
    const auto data = rows({{u"Άλφα"_s, u"Α"_s}});
    report.AddDataSet(u"FRSet"_s, data.get());
    QString shownTitle;
    // ShowPreview doesn't return until its dialog closes, so the dialog has to be handled from
    // inside its event loop. The timer is set beforehand and fires once that loop runs.
    QTimer::singleShot(0, [&shownTitle] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        shownTitle = preview->windowTitle();
        preview->reject();
    });
    // True although the dialog was rejected: the result says that the preview was shown, not that
    // something was printed.
    QVERIFY(report.ShowPreview());
    QCOMPARE(shownTitle, u"Λίστα"_s);
}

// A preview closed is not a print; a preview that printed says so. The
// view-only preview is no print preview at all.
void TestReport::previewTellsWhetherItPrinted_data()
{
    QTest::addColumn<bool>("canPrint");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("printed");
    QTest::newRow("closed") << true << false << false;
    QTest::newRow("printed") << true << true << true;
    // Accepted like the row above, yet it must report no print: closing a view-only window this
    // way prints nothing.
    QTest::newRow("view only") << false << true << false;
}

void TestReport::previewTellsWhetherItPrinted()
{
    QFETCH(bool, canPrint);
    QFETCH(bool, accept);
    QFETCH(bool, printed);
    TOxalReport report;
    QVERIFY(report.LoadFromFile(m_list));
    const auto data = rows({{u"Άλφα"_s, u"Α"_s}});
    report.AddDataSet(u"FRSet"_s, data.get());
    bool wasPrintPreview = false;
    // Takes the active window as a plain QDialog, since the view-only one is not a
    // QPrintPreviewDialog. The second cast tells which of the two was shown.
    QTimer::singleShot(0, [&wasPrintPreview, accept] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        wasPrintPreview = qobject_cast<QPrintPreviewDialog *>(shown);
        accept ? shown->accept() : shown->reject();
    });
    // Starts as the opposite of the expected answer, so the test fails if ShowPreview leaves it
    // unset.
    bool told = !printed;
    QVERIFY(report.ShowPreview(nullptr, &told, canPrint));
    QCOMPARE(told, printed);
    QCOMPARE(wasPrintPreview, canPrint);
}

// The label settings name three Code 128 kinds; libzint picks the subsets
// itself, so all three draw the symbol it finds best.
void TestReport::code128KindsDrawOneSymbol()
{
    const auto draw = [](TOxalBarcodeKind kind) {
        QImage picture(400, 80, QImage::Format_Grayscale8);
        picture.fill(Qt::white);
        TOxalReportObject object;
        object.kind = TOxalReportObjectKind::Barcode;
        object.barcodeKind = kind;
        // Without the text under the bars the picture holds the symbol alone, and the comparisons
        // below are about its bars.
        object.barcodeShowsText = false;
        QPainter painter(&picture);
        OxalReportBarcode::paint(painter, QRectF(0, 0, 400, 80), object, u"CASE0001234"_s);
        return picture;
    };
    const QImage a = draw(TOxalBarcodeKind::Code128A);
    // Reading the first symbol back shows that it is a valid barcode; otherwise three equal blank
    // pictures would pass.
    QCOMPARE(ReportTest::readBarcodes(a), QStringList{u"CASE0001234"_s});
    QCOMPARE(draw(TOxalBarcodeKind::Code128B), a);
    // The letters of this code can't be written in Code 128's set C, which holds pairs of digits,
    // so this kind too must leave the choice of sets to the library.
    QCOMPARE(draw(TOxalBarcodeKind::Code128C), a);
}

// Makes the main function with the application object that the previews and the drawing of text
// need. The .moc file follows because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestReport)
#include "tst_Report.moc"
