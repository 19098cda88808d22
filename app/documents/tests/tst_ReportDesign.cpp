// The report designer as the program opens it, against the test office:
// a template made from an empty page with a band, a line, a picture, a
// barcode and a memo of a field through a function of the script typed in
// the program's script editor, a child band with a rich text and a
// sub-report of a page of its own, saved, opened again and printed to PDF,
// where poppler finds the texts and the picture and the line, and zxing-cpp
// the barcode; and every shipped list template opened from its print window
// before any print, previewed with the rows the print would print; and a
// band with a line added there printed by the window's next print.

#include "PdfPrintedWindow.h"
#include "PrExTestSupport.h"
#include "ReportTestSupport.h"

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_ReportDesignProperties.h>
#include <Oxal_ReportDesignWidgets.h>
#include <Oxal_ReportDesigner.h>
#include <Oxal_ReportLoader.h>
#include <Oxal_ReportWriter.h>
#include <Oxal_WrappingToolBar.h>
#include <VellGlobals.h>
#include <Vell_EditorFrame.h>
#include <Vell_PrExCases.h>
#include <Vell_PrExEnerg.h>
#include <Vell_PrExF.h>
#include <Vell_PrExPersons.h>
#include <Vell_PrExPersonsSQL.h>
#include <Vell_ReportHooks.h>
#include <Vell_ReportRun.h>
#include <Vell_SetupDocuments.h>
#include <Vell_SetupPersons.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The designers the hook opened, newest last.
QList<TOxalReportDesigner *> shownDesigners()
{
    // Hidden designers are skipped, so the size of the list is the number of designers on screen.
    // The pointers go into a list of their own before anyone uses them, which is why cleanup() can
    // delete the windows while it walks the result.
    QList<TOxalReportDesigner *> designers;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *designer = qobject_cast<TOxalReportDesigner *>(window); designer && designer->isVisible())
            designers << designer;
    }
    return designers;
}

// Works through the tool bars as a user would: the first visible button that stands for the action
// gets a real mouse click. QVERIFY2 and QFAIL return from this helper alone, so after a failure
// here the calling test runs on to its own next check.
void pressAction(TOxalReportDesigner &designer, const QString &name)
{
    QAction *action = designer.Action(name);
    QVERIFY2(action, qPrintable(name));
    for (QToolBar *tools : designer.findChildren<QToolBar *>()) {
        // widgetForAction() gives null for a tool bar that does not hold the action, and a hidden
        // button could not take the click, so both cases move on to the next tool bar.
        if (QWidget *button = tools->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(u"No button shows %1"_s.arg(name)));
}

// Finds the row by the start of its text at any depth of the tree and takes the first hit;
// value(0) turns an empty result into a null item that the next check reports. The click moves the
// designer's selection, which decides where the next added band or object goes.
void clickOutlineRow(TOxalReportDesigner &designer, const QString &start)
{
    QTreeWidget &outline = *designer.Outline();
    QTreeWidgetItem *item = outline.findItems(start, Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
    QVERIFY2(item, qPrintable(start));
    // visualItemRect() is in viewport coordinates, so a row that is scrolled out of view has to be
    // brought in first or the click would land outside the viewport.
    outline.scrollToItem(item);
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.visualItemRect(item).center());
}

// The rows begin with a code such as [0401], so a prefix is enough to find one without knowing the
// caption behind it. The first matching row wins, and the check of currentRow() proves that the
// click reached that row.
void clickRowStartingWith(QListWidget &list, const QString &start)
{
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem *item = list.item(row);
        if (item->text().startsWith(start)) {
            list.scrollToItem(item);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
            QCOMPARE(list.currentRow(), row);
            return;
        }
    }
    QFAIL(qPrintable(u"No row begins with %1"_s.arg(start)));
}

// Pixels of the colour, by their red, green and blue within a margin.
int pixelsLike(const QImage &page, QColor colour)
{
    // Each channel may differ by at most 39. Against pure red (255, 0, 0) a pixel of (216, 39, 39)
    // still counts and one of (215, 0, 0) does not, which leaves room for blended edges and colour
    // rounding in the rendered page.
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

// The part of a page picture at `dotsPerInch` where an object of the first
// band of a page with 10 mm margins prints, on a white margin of its own.
QImage objectArea(const QImage &page, int dotsPerInch, const QRectF &object)
{
    // A template unit is taken as 1/96 inch, so at 300 dots per inch one unit covers 3.125 pixels.
    // The object's rectangle is relative to its band; moving it by the 10 mm margins gives its
    // place on the paper, which holds just for a band that prints at the very top of the page.
    const double dotsPerUnit = dotsPerInch / 96.0;
    const double margin = 10 * OxalReportUnitsPerMm;
    // toAlignedRect() rounds outwards to whole pixels, so a bar on the edge of the object is not
    // cut off.
    const QRect area = QRectF(object.translated(margin, margin).topLeft() * dotsPerUnit,
                              object.size() * dotsPerUnit).toAlignedRect();
    // Adding 80 pixels to the size and drawing at (40, 40) leaves 40 white pixels on every side.
    // Barcode readers need such a quiet zone, and a neighbouring object on the page could
    // otherwise stand inside it.
    QImage padded(area.size() + QSize(80, 80), QImage::Format_RGB32);
    padded.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting on the image is
    // finished before the image is returned.
    QPainter(&padded).drawImage(40, 40, page.copy(area));
    return padded;
}

// The longest run of dark pixels along a row of the page, within the rows
// from `top` to `bottom` (all when not given).
int longestDarkRun(const QImage &page, int top = 0, int bottom = -1)
{
    // Walks row by row and starts the run afresh on each, so dark pixels at the end of one row
    // never join those of the next. A grey value below 128 is dark: for dark, dark, light, dark
    // the run goes 1, 2, 0, 1 and the result is 2. The row `bottom` itself is not looked at, and a
    // negative value stands for the page height.
    int longest = 0;
    for (int y = top; y < (bottom < 0 ? page.height() : bottom); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

} // namespace

// The office and the desk are shared by all tests, while the message recorder is new for each one.
// m_office is declared before m_desk because the desk is built on it, and members are destroyed in
// reverse order.
class TestReportDesign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newTemplatePrintsEveryNewPart();
    void listTemplatesPreviewFromTheirWindowsBeforeAnyPrint_data();
    void listTemplatesPreviewFromTheirWindowsBeforeAnyPrint();
    void bandAddedInTheDesignerPrintsInTheNextPrint();

private:
    // `window` is "cases" or "actions"; any other value opens the persons window, the one case
    // where personKind is read. The returned window is not the caller's to delete: cleanup()
    // discards it by its kind.
    TVell_PrExF *openPrintWindow(const QString &window, int personKind);
    // The report file of the window's kind chosen with the mouse.
    void chooseReport(TVell_PrExF &window, const QString &code, const QString &file);
    QStringList messageTexts() const;

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
    QString m_reports;
    // Raised before every use, so the first set is asked for under 98401 and no two windows of a
    // run share a number.
    int m_nextSet = 98400;
};

// The steps build on one another: the default locale is set before any window exists, the desk
// needs the started office, and the setup calls fill the registry that the opened desk provides.
void TestReportDesign::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupPersons(*m_desk->info.Registry);
    Vell_SetupDocuments(*m_desk->info.Registry);
    m_reports = m_dir.filePath(u"Reports/"_s);
    QVERIFY(QDir().mkpath(m_reports));
    // Level 1 of this right makes the print windows show their design button, which two of the
    // tests click. Writing the level into the cache settles it without a change to the office's
    // own rights.
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TVell_PrExF::TemplateEditRight, 1);
}

// Takes the desk down while the office it was built on still exists.
void TestReportDesign::cleanupTestCase()
{
    m_desk.reset();
}

// A fresh recorder starts with no messages, which the preview test relies on when it expects a
// count of zero.
void TestReportDesign::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// The designers are deleted and not closed, because closing one with an unsaved change asks a
// question. The print windows go next, so the following test opens its own, and the recorder stays
// until the end to take any message from this teardown.
void TestReportDesign::cleanup()
{
    for (TOxalReportDesigner *designer : shownDesigners())
        delete designer;
    for (const int kind : {TPEPersF::WindowKind, TPrExEnergF::WindowKind, TprYpothF::WindowKind})
        Test_DiscardWindowOfKind(kind);
    m_messages.reset();
}

QStringList TestReportDesign::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts << message.text;
    return texts;
}

void TestReportDesign::newTemplatePrintsEveryNewPart()
{
    // The design hook opens templates inside the report folder alone, so the folder is pointed at
    // the temporary directory before the start file and the picture are written there.
    m_desk->info.FilesInfo->Report_path = m_reports;
    const QString start = m_reports + u"Start.fr3"_s;
    ReportTest::writeFile(start, R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Αρχή">
  <page name="Page1"/>
</report>
)");
    // One plain colour makes the printed picture countable by pixelsLike(); the line, the texts
    // and the barcode bring no red of their own to the page.
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = m_reports + u"red.png"_s;
    QVERIFY(red.save(picture));
    const TOxalTableImage people =
        m_office.query(u"select first 3 SY_SNAME from T_SYNALL where SY_SNAME > '' order by SY_ID"_s);
    QCOMPARE(people.rows.size(), 3);
    // The rows live in memory and are handed on by pointer, so this object has to stay until the
    // last run of the report below. It is used twice: for designing and for printing.
    TOxalDataSet rows;
    rows.addField(u"SY_SNAME"_s, TOxalFieldType::String, 100);
    rows.open();
    for (const QList<QVariant> &row : people.rows) {
        rows.append();
        rows.fieldByName(u"SY_SNAME"_s).setString(row.at(0).toString());
        rows.post();
    }
    // Appending leaves the cursor on the last name; the report is to start from the first.
    rows.first();

    QVERIFY(Vell_DesignReport({.ReportFile = start, .Rows = &rows, .DataSetName = u"FrSet"_s}));
    QCOMPARE(shownDesigners().size(), 1);
    TOxalReportDesigner &designer = *shownDesigners().first();
    QVERIFY(QTest::qWaitForWindowExposed(&designer, 60000));
    // The program's own tool bars and script editor.
    QVERIFY(qobject_cast<TOxalWrappingToolBar *>(designer.findChild<QToolBar *>(u"ObjectTools"_s)));
    QVERIFY(qobject_cast<TEditorFrame *>(designer.ScriptEditor()));
    QString answer;
    // Replaces the file dialog. The function reads `answer` by reference at the moment it is
    // called, so the test sets the variable just before each action that asks for a file: first
    // the picture, later the name to save under.
    designer.ChooseFile = [&answer](const QString &, const QString &, bool) { return answer; };

    pressAction(designer, u"NewTemplateAction"_s);
    // The new template drops the page that was loaded, but the field list checked next still
    // offers the caller's data set, so a band added now has rows to attach to.
    QVERIFY(designer.Template().pages.first().bands.isEmpty());
    QVERIFY(designer.Fields()->fieldItem(u"FrSet"_s, u"SY_SNAME"_s));
    // The order of these actions fixes the indexes used further down: the band comes first to hold
    // the objects, then the line is object 0, the picture 1, the barcode 2 and the memo 3.
    pressAction(designer, u"NewMasterDataAction"_s);
    pressAction(designer, u"NewLineAction"_s);
    answer = picture;
    pressAction(designer, u"NewPictureAction"_s);
    pressAction(designer, u"NewBarcodeAction"_s);
    // Clear of the picture by the keys, for the reader to find its edges.
    designer.View()->setFocus();
    // A newly added object is the selected one, so the ten key presses move the barcode. This has
    // to happen before the memo is added and takes over the selection.
    for (int step = 0; step < 10; ++step)
        QTest::keyClick(designer.View()->viewport(), Qt::Key_Right);
    pressAction(designer, u"NewMemoAction"_s);
    // The reference is used for the two checks that follow and no further. Later checks fetch the
    // template again, since adding bands and pages changes the lists it points into.
    const TOxalReportBand &band = designer.Template().pages.first().bands.first();
    QCOMPARE(band.dataSetName, u"FrSet"_s);
    QCOMPARE(band.objects.size(), 4);

    // The memo's text, typed into the properties pane.
    QCOMPARE(designer.SelectedObjects(), QStringList{u"Memo1"_s});
    QPlainTextEdit *text = designer.Properties()->text;
    QVERIFY(text->isVisible());
    text->setFocus();
    // Selecting everything first lets the typed text replace the sample text of the new memo;
    // without it the two would be joined.
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    // The square brackets hold an expression and the angle brackets a field's value inside it.
    // Tagged is defined by the script typed in further down, so for a name X the finished template
    // prints "Name: X".
    QTest::keyClicks(text, u"[Tagged(<FrSet.\"SY_SNAME\">)]"_s);
    // The button is found by its caption among those of the properties pane. The pointer is kept
    // because the same pane, and so the same button, serves the memo on the second page too.
    QPushButton *apply = nullptr;
    for (QPushButton *button : designer.Properties()->findChildren<QPushButton *>())
        if (button->text() == u"Εφαρμογή κειμένου"_s)
            apply = button;
    QVERIFY(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(designer.Template().pages.first().bands.first().objects.last().text.source(),
             u"[Tagged(<FrSet.\"SY_SNAME\">)]"_s);
    // Wide enough for the longest name, in centimetres.
    designer.Properties()->width->setFocus();
    designer.Properties()->width->selectAll();
    // Typed in centimetres but stored in template units, hence the division and the rounding in
    // the comparison: 12 cm may come back as a fraction just beside 12.
    QTest::keyClicks(designer.Properties()->width, u"12"_s);
    QTest::keyClick(designer.Properties()->width, Qt::Key_Return);
    QCOMPARE(qRound(designer.Template().pages.first().bands.first().objects.last().rect.width() / OxalReportUnitsPerCm),
             12);

    // Under each row a child band with a rich text; in the summary a
    // sub-report whose page lists the names again.
    clickOutlineRow(designer, u"Κύρια δεδομένα: MasterData1"_s);
    // Before the outline click the memo was still selected. With the master band selected, the
    // child band belongs to it and prints again under each of its rows.
    pressAction(designer, u"NewChildAction"_s);
    pressAction(designer, u"NewRichTextAction"_s);
    pressAction(designer, u"NewReportSummaryAction"_s);
    pressAction(designer, u"NewSubReportAction"_s);
    QCOMPARE(designer.Template().pages.size(), 2);
    // The sub-report brought a second page with a name chosen by the designer, so the name is read
    // from the template. Selecting that page makes the next band and memo land there and not in
    // the summary.
    clickOutlineRow(designer, u"Σελίδα: "_s + designer.Template().pages.at(1).name);
    pressAction(designer, u"NewMasterDataAction"_s);
    pressAction(designer, u"NewMemoAction"_s);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text, u"Listed: [FrSet.\"SY_SNAME\"]"_s);
    QTest::mouseClick(apply, Qt::LeftButton);
    // value(0) gives an empty band or object when the list is too short, so a missing part shows
    // up as a failed comparison and not as an access beyond the end.
    QCOMPARE(designer.Template().pages.at(1).bands.value(0).objects.value(0).text.source(),
             u"Listed: [FrSet.\"SY_SNAME\"]"_s);
    designer.Properties()->width->setFocus();
    designer.Properties()->width->selectAll();
    QTest::keyClicks(designer.Properties()->width, u"12"_s);
    QTest::keyClick(designer.Properties()->width, Qt::Key_Return);

    // The script, typed into its tab.
    QTabBar *tabs = designer.Tabs()->tabBar();
    // The tab is looked up by the editor it holds, so the click does not depend on the order of
    // the tabs.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(designer.Tabs()->indexOf(designer.ScriptEditor())).center());
    QTRY_VERIFY_WITH_TIMEOUT(designer.ScriptEditor()->isVisible(), 60000);
    designer.ScriptEditor()->setFocus();
    // The function stands before the main block, which is empty: the script does nothing by itself
    // and works when the memo's expression calls Tagged.
    const QString script =
        u"function Tagged(S: String): String; begin Result := 'Name: ' + S; end; begin end."_s;
    QTest::keyClicks(designer.ScriptEditor(), script);
    QCOMPARE(designer.ScriptEditor()->toPlainText(), script);

    const QString saved = m_reports + u"Designed.fr3"_s;
    // From here on the file question is answered with the new name, which the save action needs
    // because the template was made new in the designer.
    answer = saved;
    pressAction(designer, u"SaveAction"_s);
    QVERIFY2(!designer.IsModified(), qPrintable(messageTexts().join(u'\n')));
    const QByteArray xml = designer.CurrentXml();
    // The rectangle is copied before the designer is deleted, as it is needed again to cut the
    // barcode out of the printed page.
    const QRectF barcode = designer.Template().pages.first().bands.first().objects.at(2).rect;
    QCOMPARE(ReportTest::readFile(saved), xml);
    // Loading the saved file and writing it again has to give the same bytes. A property that the
    // loader or the writer dropped would show here.
    QCOMPARE(OxalReportWriter::toXml(OxalReportLoader::load(saved, m_reports)), xml);
    // The first designer has to go before the file is opened again, or the next check would count
    // two. The pane, button and tab pointers taken from it end here as well.
    delete &designer;

    QVERIFY(Vell_DesignReport({.ReportFile = saved}));
    QCOMPARE(shownDesigners().size(), 1);
    QCOMPARE(shownDesigners().first()->CurrentXml(), xml);
    QCOMPARE(shownDesigners().first()->ScriptEditor()->toPlainText(), script);

    const QString pdf = m_dir.filePath(u"designed.pdf"_s);
    // The run reads the saved file and not a designer, so the PDF shows what was really stored.
    // The callback's result becomes part of the run's success, which makes a failed export fail
    // the test.
    QVERIFY(Vell_RunReport({.ReportFile = saved, .Rows = &rows, .DataSetName = u"FrSet"_s},
                           [&pdf](TOxalReport &report) { return report.ExportToPdf(pdf, u"Tavrion"_s, u"test"_s); }));
    // A name wider than its memo wraps onto its next line.
    const QString printed = ReportTest::pdfPageText(pdf, 1).simplified();
    // The page text had its white space collapsed, so the name gets the same treatment; a name
    // with two spaces, or one wrapped in the PDF, would otherwise not be found.
    for (const QList<QVariant> &row : people.rows) {
        const QString name = row.at(0).toString().simplified();
        QVERIFY2(printed.contains(u"Name: "_s + name), qPrintable(name + u" in "_s + printed));
        QVERIFY2(printed.contains(u"Listed: "_s + name), qPrintable(name + u" in "_s + printed));
    }
    // The rich text's sample under each of the three rows.
    QCOMPARE(printed.count(u"Κείμενο"_s), 3);
    // At 300 dots per inch 2 cm are about 236 pixels. Nine tenths of that squared, three times
    // over, asks for some 135,600 red pixels, and the 4 cm line for a run of more than 425 dark
    // ones.
    constexpr int dotsPerInch = 300;
    const QImage page = ReportTest::pdfPagePicture(pdf, 1, dotsPerInch, false);
    QCOMPARE(ReportTest::readBarcodes(objectArea(page, dotsPerInch, barcode)), QStringList{u"12345678"_s});
    // The picture, 2 cm square on each of the three rows.
    QVERIFY(pixelsLike(page, Qt::red) > 3 * std::pow(2 / 2.54 * dotsPerInch * 0.9, 2));
    // The line, 4 cm long.
    QVERIFY(longestDarkRun(page) > 4 / 2.54 * dotsPerInch * 0.9);
}

// The person kind is 0 where the window does not read it. Debtors share the kind of the opponents
// and differ by the code of the report list and the template file.
void TestReportDesign::listTemplatesPreviewFromTheirWindowsBeforeAnyPrint_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("personKind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::newRow("cases 0201") << u"cases"_s << 0 << u"[0201]"_s << u"Vell_0201_01.fr3"_s;
    QTest::newRow("cases 0205") << u"cases"_s << 0 << u"[0205]"_s << u"Vell_0205_01.fr3"_s;
    QTest::newRow("actions 0401") << u"actions"_s << 0 << u"[0401]"_s << u"Vell_0401_01.fr3"_s;
    QTest::newRow("actions 0402") << u"actions"_s << 0 << u"[0402]"_s << u"Vell_0402_01.fr3"_s;
    QTest::newRow("actions 0403") << u"actions"_s << 0 << u"[0403]"_s << u"Vell_0403_01.fr3"_s;
    QTest::newRow("actions 0409") << u"actions"_s << 0 << u"[0409]"_s << u"Vell_0409_01.fr3"_s;
    QTest::newRow("customers 0501") << u"persons"_s << int(PrExCustomers) << u"[0501]"_s << u"Vell_0501_01.fr3"_s;
    QTest::newRow("opponents 0511") << u"persons"_s << int(PrExOpponents) << u"[0511]"_s << u"Vell_0511_01.fr3"_s;
    QTest::newRow("debtors 0581") << u"persons"_s << int(PrExOpponents) << u"[0581]"_s << u"Vell_0581_01.fr3"_s;
    QTest::newRow("contacts 0521") << u"persons"_s << int(PrExContacts) << u"[0521]"_s << u"Vell_0521_01.fr3"_s;
}

TVell_PrExF *TestReportDesign::openPrintWindow(const QString &window, int personKind)
{
    const int user = User_Info->User_id;
    // Takes the first column of each row as a number, so the statements passed in have to select
    // the ID first.
    const auto firstIds = [this](const QString &sql) {
        QList<int> ids;
        for (const QList<QVariant> &row : m_office.query(sql).rows)
            ids << row.at(0).toInt();
        return ids;
    };
    if (window == u"cases"_s) {
        const int set = PrExTest::makeCaseSet(m_office, ++m_nextSet,
                                              firstIds(u"select first 5 YP_ID from T_YPOTHES order by YP_ID"_s), user);
        auto *form = TOxalFormF::CreateMDI<TprYpothF>(TprYpothF::WindowKind, 0, true, false);
        form->Apply_Set(set, nullptr);
        return form;
    }
    if (window == u"actions"_s) {
        const int set = PrExTest::makeSet(m_office, ++m_nextSet,
                                          firstIds(u"select first 5 EN_ID from T_ENERG order by EN_ID"_s), user, 7168,
                                          1024);
        auto *form = TOxalFormF::CreateMDI<TPrExEnergF>(TPrExEnergF::WindowKind, 0, true, false, false);
        form->Apply_Set(set);
        return form;
    }
    // SY_KIND is a set of bits, so a person can belong to several kinds: with a wanted kind of 4,
    // a stored 6 matches and a stored 3 does not. A kind of 0 would match nobody and leave the set
    // empty.
    const int set = PrExTest::makeSet(
        m_office, ++m_nextSet,
        firstIds(u"select first 5 SY_ID from T_SYNALL where bin_and(SY_KIND, %1) <> 0 order by SY_ID"_s.arg(personKind)), user, 1,
        1);
    auto *form = TOxalFormF::CreateMDI<TPEPersF>(TPEPersF::WindowKind, 0, true, false);
    form->Apply_KindAndSet(personKind, set);
    return form;
}

// The left list has to be clicked first, because the report files are looked up among those the
// window holds for the chosen code.
void TestReportDesign::chooseReport(TVell_PrExF &window, const QString &code, const QString &file)
{
    clickRowStartingWith(*window.LB, code);
    int row = -1;
    for (int entry = 0; entry < window.FR4_Array.size(); ++entry)
        if (QFileInfo(window.FR4_Array.at(entry).FName).fileName() == file)
            row = entry;
    QVERIFY2(row >= 0, qPrintable(file));
    // The index found in FR4_Array is used as the row of LBPr, so this works as long as both keep
    // the same order. The row is scrolled nowhere and must be in view.
    QTest::mouseClick(window.LBPr->viewport(), Qt::LeftButton, {},
                      window.LBPr->visualItemRect(window.LBPr->item(row)).center());
    QCOMPARE(window.LBPr->currentRow(), row);
}

// The design button is pressed with no print done before, so the window has to hand the designer
// its rows by itself. The data set names of the bands are looked up with MatchFixedString, which
// ignores case, so the spelling in a template may differ from that in the field list.
void TestReportDesign::listTemplatesPreviewFromTheirWindowsBeforeAnyPrint()
{
    QFETCH(QString, window);
    QFETCH(int, personKind);
    QFETCH(QString, code);
    QFETCH(QString, file);
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
    TVell_PrExF *form = openPrintWindow(window, personKind);
    QVERIFY(form);
    chooseReport(*form, code, file);
    QVERIFY(form->PrDesignB->isVisible());
    QTest::mouseClick(form->PrDesignB, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownDesigners().size(), 1, 60000);
    TOxalReportDesigner &designer = *shownDesigners().first();
    QCOMPARE(QFileInfo(designer.FileName()).fileName(), file);
    // The window shows no print under way.
    QCOMPARE(form->SB->Panels().Items(0)->Text(), QString());
    // The data pane lists the names the templates read.
    for (const TOxalReportPage &page : designer.Template().pages)
        for (const TOxalReportBand &band : page.bands)
            if (!band.dataSetName.isEmpty())
                QVERIFY2(designer.Fields()->topLevelItemCount() > 0
                             && !designer.Fields()->findItems(band.dataSetName, Qt::MatchFixedString).isEmpty(),
                         qPrintable(band.dataSetName));
    pressAction(designer, u"PreviewAction"_s);
    QVERIFY2(m_messages->count() == 0, qPrintable(messageTexts().join(u'\n')));
    QTRY_VERIFY_WITH_TIMEOUT(designer.PreviewPages()->pageCount() > 0, 60000);
}

void TestReportDesign::bandAddedInTheDesignerPrintsInTheNextPrint()
{
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
    // The shipped templates stay as they are: the design changes a copy.
    const QString shipped = m_desk->info.FilesInfo->Report_path;
    const QString copies = m_dir.filePath(u"Copies/"_s);
    QVERIFY(QDir().mkpath(copies));
    const QString file = u"Vell_0401_01.fr3"_s;
    // QFile::copy() refuses to overwrite, so a copy left from before has to be removed first.
    QFile::remove(copies + file);
    QVERIFY(QFile::copy(shipped + file, copies + file));
    // The copy takes over the permissions of its source, which may be read-only; the designer must
    // be able to save into it.
    QFile::setPermissions(copies + file, QFile::ReadOwner | QFile::WriteOwner);
    // Done after the shipped path was read and before the window opens, so both the window's file
    // list and the design hook work on the copies.
    m_desk->info.FilesInfo->Report_path = copies;
    const int set = PrExTest::makeSet(m_office, ++m_nextSet,
                                      {m_office.query(u"select first 1 EN_ID from T_ENERG order by EN_ID"_s)
                                           .rows.at(0).at(0).toInt()},
                                      User_Info->User_id, 7168, 1024);
    // This window is the usual one with its print sent to PdfFile. It keeps the same window kind,
    // so cleanup() finds and discards it like the others.
    auto *window = TOxalFormF::CreateMDI<TPdfPrintedWindow<TPrExEnergF>>(TPrExEnergF::WindowKind, 0, true, false,
                                                                        false);
    QVERIFY(window);
    window->Apply_Set(set);
    window->prevOn->setChecked(false);
    chooseReport(*window, u"[0401]"_s, file);
    QTest::mouseClick(window->PrDesignB, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownDesigners().size(), 1, 60000);
    TOxalReportDesigner &designer = *shownDesigners().first();
    pressAction(designer, u"NewReportTitleAction"_s);
    pressAction(designer, u"NewLineAction"_s);
    designer.Properties()->width->setFocus();
    designer.Properties()->width->selectAll();
    QTest::keyClicks(designer.Properties()->width, u"18"_s);
    QTest::keyClick(designer.Properties()->width, Qt::Key_Return);
    pressAction(designer, u"SaveAction"_s);
    QVERIFY2(!designer.IsModified(), qPrintable(messageTexts().join(u'\n')));
    // With the designer gone, the print below can take the added line from the saved file alone.
    delete &designer;

    window->PdfFile = m_dir.filePath(u"redesigned.pdf"_s);
    QTest::mouseClick(window->PrintB, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(window->PdfFile), 60000);
    // The title band stands at the top margin, 10 mm from the paper's edge.
    constexpr int dotsPerInch = 150;
    // 10 mm at 150 dots per inch are 59 pixels, so rows 56 to 62 are searched. The line must run
    // for more than 1009 pixels there, 95 percent of 18 cm, which a ruling elsewhere on the page
    // cannot satisfy.
    const int top = int(10 / 25.4 * dotsPerInch);
    const QImage page = ReportTest::pdfPagePicture(window->PdfFile, 1, dotsPerInch, true);
    QVERIFY(longestDarkRun(page, top - 3, top + 4) > 18 / 2.54 * dotsPerInch * 0.95);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TestReportDesign)
#include "tst_ReportDesign.moc"
