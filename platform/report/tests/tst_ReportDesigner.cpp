// The report designer on the shipped templates and small fixtures: what it
// shows, what it saves (and that it loads again), a memo moved by the keys
// printing further along, undo and redo back to each saved state byte for
// byte, elements outside the format kept untouched, a file changed on disk
// by someone else, saving only inside the report folder, the mouse's moves
// and sizing, alignment and spacing, copy and paste, the properties pane,
// and a field dropped onto a band that prints through the preview and the
// layer.

#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Report.h>
#include <Oxal_ReportDesignProperties.h>
#include <Oxal_ReportDesignWidgets.h>
#include <Oxal_ReportDesigner.h>
#include <Oxal_ReportError.h>
#include <Oxal_ReportLoader.h>
#include <Oxal_ReportWriter.h>

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString KeptTemplate = uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Με άγνωστα">
  <page name="Page1" width="210" height="297" left="10" top="10" right="10" bottom="10">
    <band kind="masterdata" name="MasterData1" dataset="FRSet" height="20">
      <memo name="Name" left="0" top="0" width="300" height="20" font="Arial" size="10">[FrSet."NAME"]</memo>
      <chart name="Pie" kind="pie">
        <serie  field = 'AMOUNT' >a &amp; b</serie>
      </chart>
    </band>
    <crosstab   rows="2"/>
  </page>
</report>
)"_s;

// The path ends in a slash because callers append a file name to it directly. TAVRION_SOURCE_DIR
// has to be set: with it empty the path would start at the root of the file system.
QString shippedReports()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/"_s;
}

// The courts' rows, as the courts register hands them to its print.
std::unique_ptr<TOxalDataSet> courts(const QStringList &names)
{
    auto rows = std::make_unique<TOxalDataSet>();
    // MPL_EXTCODEARO is declared but gets no value in the loop below. A field has to be added
    // here, before open(), for fieldByName to reach it later.
    for (const QString &field : {u"MPL_NAME"_s, u"MPL_CODE"_s, u"MPL_EXTCODEARO"_s, u"MPL_ID"_s, u"SY_SNAME"_s})
        rows->addField(field, TOxalFieldType::String, 60);
    rows->open();
    int id = 0;
    for (const QString &name : names) {
        rows->append();
        rows->fieldByName(u"MPL_NAME"_s).setString(name);
        // The counter goes up here, and MPL_ID on the next line relies on that: the first row gets
        // Κ1 and 1, the second Κ2 and 2. Swapping the two lines would put them out of step.
        rows->fieldByName(u"MPL_CODE"_s).setString(u"Κ%1"_s.arg(++id));
        rows->fieldByName(u"MPL_ID"_s).setString(QString::number(id));
        // Upper case sets this field apart from MPL_NAME: "Ελεγκτικό" becomes "ΕΛΕΓΚΤΙΚΌ", accent
        // kept, so a test can tell in the printed text which of the two fields was printed.
        rows->fieldByName(u"SY_SNAME"_s).setString(name.toUpper());
        rows->post();
    }
    // Appending leaves the cursor on the last row; the set is handed over standing on its first.
    rows->first();
    return rows;
}

// Gives back an empty string on success and the report's error text otherwise, so a caller
// comparing with QString() gets the reason in the failure message. It reads the template from
// disk: changes in a designer have to be saved before they can show in the PDF. The rows stay the
// caller's, who may print them again.
QString printToPdf(const QString &templateFile, TOxalDataSet *rows, const QString &pdf)
{
    TOxalReport report;
    if (!report.LoadFromFile(templateFile))
        return report.ErrorText();
    report.AddDataSet(u"FRSet"_s, rows);
    report.SetVisible(u"PageSimple"_s, false);
    if (!report.ExportToPdf(pdf, u"Tavrion"_s, u"test"_s))
        return report.ErrorText();
    return QString();
}

// Turns a point in an object's own coordinates into viewport pixels for the mouse events.
// Scrolling comes before the mapping, since the same scene point has other pixels after a scroll;
// a point taken earlier is stale if a later call scrolls the view. The named object must be in the
// scene, as the item is used unchecked.
QPoint viewPoint(TOxalReportDesigner &designer, const QString &objectName, const QPointF &within = QPointF(4, 4))
{
    const TOxalReportObjectPath path = OxalReportDesignEdits::pathOf(designer.Template(), objectName);
    TOxalReportObjectItem *item = designer.Scene()->itemOf(path);
    designer.View()->ensureVisible(item, 0, 0);
    return designer.View()->mapFromScene(item->mapToScene(within));
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so a test starts
// with a fresh copy of the courts template, an empty message list and a new designer. The
// temporary folder is shared by the whole run, so other files written there are still present for
// later tests.
class TestReportDesigner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void shippedTemplatesShowAndSaveAsTheyLoad_data();
    void shippedTemplatesShowAndSaveAsTheyLoad();
    void memoMovedByTheKeysPrintsOneCentimetreFurther();
    void undoAndRedoReturnEachStateByteForByte();
    void elementsOutsideTheFormatAreNamedAndKept();
    void fileChangedOnDiskIsReportedBeforeSaving();
    void savesOnlyInsideTheReportFolder_data();
    void savesOnlyInsideTheReportFolder();
    void picturesOnlyFromTheReportFolder();
    void mouseMovesAndResizesOnTheGrid();
    void bandHeightFollowsItsHandle();
    void closingAsksBeforeLosingChanges();
    void alignAndSpaceTheChosenObjects();
    void copyPasteAndDelete();
    void propertiesEditTheChosenObject();
    void badExpressionIsRefusedAndLosesNothing();
    void droppedFieldMakesAMemoThatPrints();

private:
    bool openCourts(TOxalReportDesigner &designer);

    QTemporaryDir m_dir;
    // Ends in a slash, as file names are appended to it directly.
    QString m_reports;
    QString m_courts;
    // What the designer told the user, in order. Tests look at the last entry after a refusal, or
    // at the count to see that one message covered everything.
    QStringList m_told;
    std::unique_ptr<TOxalReportDesigner> m_designer;
};

void TestReportDesigner::initTestCase()
{
    // Greek writes decimals with a comma, while the template format uses a point: the
    // kept-elements test expects left="3.7795" in the saved file under this locale. Set before a
    // designer exists, so its widgets take it up too.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    m_reports = m_dir.filePath(u"Reports/"_s);
    QVERIFY(QDir().mkpath(m_reports));
}

void TestReportDesigner::init()
{
    m_courts = m_reports + u"Vell_Courts.fr3"_s;
    // QFile::copy does not overwrite, so the copy the previous test may have changed must go
    // first.
    QFile::remove(m_courts);
    QVERIFY(QFile::copy(shippedReports() + u"Vell_Courts.fr3"_s, m_courts));
    // The copy takes over the permissions of its source. From a read-only source tree it would be
    // read-only as well, and every save in the tests would fail.
    QFile::setPermissions(m_courts, QFile::ReadOwner | QFile::WriteOwner);
    m_told.clear();
    m_designer = std::make_unique<TOxalReportDesigner>();
    m_designer->Inform = [this](const QString &message) { m_told << message; };
    // Questions are answered with no unless a test sets its own answer, so a save that asks
    // unexpectedly comes back as refused instead of passing unseen or waiting for a person.
    m_designer->Confirm = [](const QString &) { return false; };
}

void TestReportDesigner::cleanup()
{
    // Runs after a failed check too, since QVERIFY and QCOMPARE merely return from the test
    // function. The designer is thus gone before init() replaces the file it had open.
    m_designer.reset();
}

// False means either that the template did not open, with the reason in ErrorText(), or that the
// window did not appear within a minute. The fixed size and the wait matter to the mouse tests:
// mapping between scene and viewport needs a window that is laid out and shown.
bool TestReportDesigner::openCourts(TOxalReportDesigner &designer)
{
    if (!designer.Open(m_courts, m_reports))
        return false;
    designer.resize(1366, 768);
    designer.show();
    return QTest::qWaitForWindowExposed(&designer, 60000);
}

void TestReportDesigner::shippedTemplatesShowAndSaveAsTheyLoad_data()
{
    QTest::addColumn<QString>("file");
    // One row per template found, so a newly shipped one is tested without a change here.
    for (const QString &name : QDir(shippedReports()).entryList({u"*.fr3"_s}, QDir::Files))
        QTest::newRow(qPrintable(name)) << shippedReports() + name;
}

// The shipped file is opened where it lies and not saved; what gets written goes to the temporary
// folder. Two texts are checked: CurrentXml(), which for an untouched template must be the file's
// own bytes, and the writer's output, which may differ from the file but must come out the same
// after being loaded again.
void TestReportDesigner::shippedTemplatesShowAndSaveAsTheyLoad()
{
    QFETCH(QString, file);
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY2(designer.Open(file, shippedReports()), qPrintable(designer.ErrorText()));
    const TOxalReportTemplate &report = designer.Template();
    int bands = 0, objects = 0;
    for (const TOxalReportPage &page : report.pages) {
        bands += page.bands.size();
        for (const TOxalReportBand &band : page.bands)
            objects += band.objects.size();
    }
    QVERIFY(bands > 0 && objects > 0);
    // One item per band and per object: a missing item would be an element the user cannot see or
    // choose, an extra one a duplicate.
    QCOMPARE(designer.Scene()->bandItems().size(), bands);
    QCOMPARE(designer.Scene()->objectItems().size(), objects);
    QCOMPARE(designer.CurrentXml(), ReportTest::readFile(file));
    QVERIFY(designer.KeptElements().isEmpty());

    // What the writer makes of it loads again into the same template.
    const QByteArray written = OxalReportWriter::toXml(report);
    const QString copy = m_dir.filePath(u"Reports/copy.fr3"_s);
    ReportTest::writeFile(copy, written);
    // The copy lies in the temporary folder, so the shipped folder is passed along with it.
    const TOxalReportTemplate again = OxalReportLoader::load(copy, shippedReports());
    QCOMPARE(OxalReportWriter::toXml(again), written);
}

void TestReportDesigner::memoMovedByTheKeysPrintsOneCentimetreFurther()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY2(openCourts(designer), qPrintable(designer.ErrorText()));
    const auto rows = courts({u"Αρείου"_s});
    const QString before = m_dir.filePath(u"before.pdf"_s);
    // Printed before the move, because the save below overwrites the same template file.
    QCOMPARE(printToPdf(m_courts, rows.get(), before), QString());

    designer.SelectObjects({u"AnalHead0"_s});
    designer.View()->setFocus();
    // A press moves the memo by a tenth of a centimetre, so ten make the one centimetre measured
    // below. They are ten separate commands on the undo stack: presses in a row are not merged
    // into one.
    for (int step = 0; step < 10; ++step)
        QTest::keyClick(designer.View()->viewport(), Qt::Key_Right);
    QCOMPARE(designer.UndoStack()->count(), 10);
    QVERIFY2(designer.Save(), qPrintable(designer.ErrorText()));
    QVERIFY(!designer.IsModified());

    const QString after = m_dir.filePath(u"after.pdf"_s);
    QCOMPARE(printToPdf(m_courts, rows.get(), after), QString());
    const QRectF from = ReportTest::pdfWordBox(before, u"Δικαστήριο"_s);
    const QRectF to = ReportTest::pdfWordBox(after, u"Δικαστήριο"_s);
    QVERIFY(!from.isNull() && !to.isNull());
    // The boxes are in millimetres, so one centimetre is a difference of 10. The tolerance leaves
    // room for rounding on the way through the file and the PDF.
    QVERIFY2(qAbs(to.left() - from.left() - 10) < 0.2, qPrintable(u"%1 → %2"_s.arg(from.left()).arg(to.left())));
    QVERIFY(qAbs(to.top() - from.top()) < 0.1);
    // The other texts stayed where they were.
    QVERIFY(qAbs(ReportTest::pdfWordBox(after, u"Κωδικός"_s).left()
                 - ReportTest::pdfWordBox(before, u"Κωδικός"_s).left()) < 0.1);
}

// Takes the XML after each of three edits, then walks the undo stack back and forth, saving at
// every stop and comparing the file with the text taken at that point.
void TestReportDesigner::undoAndRedoReturnEachStateByteForByte()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    QList<QByteArray> states{designer.CurrentXml()};
    QCOMPARE(states.first(), ReportTest::readFile(m_courts));
    designer.SelectObjects({u"AnalCell1"_s});
    designer.NudgeSelection(0, 1, false);
    states << designer.CurrentXml();
    designer.NudgeSelection(3, 0, true);
    states << designer.CurrentXml();
    designer.SelectObjects({u"HeaderLine"_s, u"AnalHead3"_s});
    // Two objects go in one deletion, and it must count as one command, or the three undo steps
    // below would not reach the first state.
    designer.DeleteSelection();
    states << designer.CurrentXml();
    // All four texts must differ. An edit that changed nothing would leave two equal states, and
    // the comparisons below would then prove nothing about that step.
    QCOMPARE(QSet<QByteArray>(states.begin(), states.end()).size(), 4);

    QUndoStack *undo = designer.UndoStack();
    // states holds indices 0 to 3 and the designer stands at 3, so the first undo must give states
    // 2, then 1, then 0, which is the file as it was opened.
    for (int state = 2; state >= 0; --state) {
        undo->undo();
        QVERIFY(designer.Save());
        QCOMPARE(ReportTest::readFile(m_courts), states.at(state));
    }
    // Three undos emptied the stack: neither choosing objects nor saving put a command on it.
    QVERIFY(!undo->canUndo());
    for (int state = 1; state <= 3; ++state) {
        undo->redo();
        QVERIFY(designer.Save());
        QCOMPARE(ReportTest::readFile(m_courts), states.at(state));
    }
    // The file saved at the last state opens to the same bytes.
    TOxalReportDesigner reopened;
    QVERIFY(reopened.Open(m_courts, m_reports));
    QCOMPARE(reopened.CurrentXml(), states.last());
    // A page of -1 is how pathOf says that no object has the name; the deleted line is gone from
    // the file too.
    QCOMPARE(OxalReportDesignEdits::pathOf(reopened.Template(), u"HeaderLine"_s).page, -1);
}

void TestReportDesigner::elementsOutsideTheFormatAreNamedAndKept()
{
    const QString file = m_reports + u"kept.fr3"_s;
    ReportTest::writeFile(file, KeptTemplate.toUtf8());
    TOxalReport strict;
    // The print's loader refuses the very file that the designer opens below: an unknown element
    // is an error there, and something to name and keep here.
    QVERIFY(!strict.LoadFromFile(file));
    QVERIFY2(strict.ErrorText().contains(u"«chart»"_s), qPrintable(strict.ErrorText()));

    TOxalReportDesigner &designer = *m_designer;
    QVERIFY2(designer.Open(file, m_reports), qPrintable(designer.ErrorText()));
    QCOMPARE(designer.KeptElements(), (QStringList{u"«chart» (γραμμή 6)"_s, u"«crosstab» (γραμμή 10)"_s}));
    // Both elements are told in one message, not one message each.
    QCOMPARE(m_told.size(), 1);
    QVERIFY(m_told.first().contains(u"«chart» (γραμμή 6)"_s));
    QVERIFY(designer.Save());
    // With no change made, saving writes back the same bytes, odd spacing included.
    QCOMPARE(ReportTest::readFile(file), KeptTemplate.toUtf8());

    // Changed around them, they stay as they were, where they were.
    designer.SelectObjects({u"Name"_s});
    designer.NudgeSelection(1, 0, false);
    QVERIFY(designer.Save());
    const QString saved = QString::fromUtf8(ReportTest::readFile(file));
    // The memo's move alters the text of its own element, while the unknown ones keep their
    // quotes, double spaces and indentation, and their places: chart last in the band, crosstab
    // after it in the page.
    QVERIFY2(saved.contains(u"      <chart name=\"Pie\" kind=\"pie\">\n        <serie  field = 'AMOUNT' >a &amp; b</serie>\n"
                           "      </chart>\n    </band>\n    <crosstab   rows=\"2\"/>\n  </page>"_s),
             qPrintable(saved));
    // The memo started at 0, and one step is a tenth of a centimetre, which is 3.7795 in the
    // template's units.
    QVERIFY(saved.contains(u"left=\"3.7795\""_s));
    TOxalReportDesigner again;
    // init() sets up m_designer alone. This second designer has kept elements to report on
    // opening, so it needs an Inform of its own.
    again.Inform = [](const QString &) {};
    QVERIFY(again.Open(file, m_reports));
    QCOMPARE(again.KeptElements().size(), 2);
}

void TestReportDesigner::fileChangedOnDiskIsReportedBeforeSaving()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    designer.SelectObjects({u"TitleMemo"_s});
    // The change is made before the file is altered on disk, so both sides have something to lose.
    designer.NudgeSelection(0, 1, false);
    QByteArray other = ReportTest::readFile(m_courts);
    // If the title were not in the file, nothing would be replaced, the designer would see no
    // foreign change, and the refused save below would fail the test.
    other.replace("Κατάλογος Δικαστηρίων", "Δικαστήρια άλλου χρήστη");
    ReportTest::writeFile(m_courts, other);

    QStringList asked;
    designer.Confirm = [&asked](const QString &question) {
        asked << question;
        return false;
    };
    QVERIFY(!designer.Save());
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().contains(u"άλλαξε στον δίσκο"_s));
    // After a no, the other user's text stays on disk and the designer still counts as modified,
    // so nothing is lost on either side.
    QCOMPARE(ReportTest::readFile(m_courts), other);
    QVERIFY(designer.IsModified());

    // A yes lets the save through, and the designer's text replaces the other user's.
    designer.Confirm = [](const QString &) { return true; };
    QVERIFY(designer.Save());
    QCOMPARE(ReportTest::readFile(m_courts), designer.CurrentXml());
    // Once saved, its own file is no one else's change.
    asked.clear();
    designer.NudgeSelection(0, 1, false);
    // Answers no again, so a needless question would show twice: in the list and as a failed save.
    designer.Confirm = [&asked](const QString &question) {
        asked << question;
        return false;
    };
    QVERIFY(designer.Save());
    QVERIFY(asked.isEmpty());
}

void TestReportDesigner::savesOnlyInsideTheReportFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("new file in the folder") << u"Vell_Courts_02.fr3"_s << true;
    QTest::newRow("parent folder") << u"../Vell_Courts_02.fr3"_s << false;
    // "Reports2" begins with "Reports", so comparing the paths as plain text without the separator
    // would take it for the report folder.
    QTest::newRow("sibling folder sharing the name") << u"../Reports2/Vell_Courts_02.fr3"_s << false;
    QTest::newRow("absolute elsewhere") << QDir::tempPath() + u"/Vell_Courts_02.fr3"_s << false;
    QTest::newRow("an existing other template") << u"Vell_TaxOff.fr3"_s << false;
}

void TestReportDesigner::savesOnlyInsideTheReportFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    // The sibling folder must exist, or its row could be refused just because there is nowhere to
    // write.
    QDir().mkpath(m_dir.filePath(u"Reports2"_s));
    ReportTest::writeFile(m_reports + u"Vell_TaxOff.fr3"_s, "keep");
    QFile::remove(m_reports + u"Vell_Courts_02.fr3"_s);
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    const QString target = QDir(m_reports).absoluteFilePath(name);
    // Clears what an earlier run may have left, the system's temporary folder included, so that a
    // file found afterwards was written by this test. The other template is spared, as its row
    // needs it to exist; for it an empty name is passed, which removes nothing.
    QFile::remove(QDir::cleanPath(target) == QDir::cleanPath(m_reports + u"Vell_TaxOff.fr3"_s) ? QString() : target);
    // A relative name is joined to the folder without being cleaned, so SaveAs itself has to
    // resolve the "..".
    QCOMPARE(designer.SaveAs(name.startsWith(u'/') ? name : m_reports + name), saved);
    QCOMPARE(QFile::exists(QDir::cleanPath(target)), saved || name == u"Vell_TaxOff.fr3"_s);
    QCOMPARE(ReportTest::readFile(m_reports + u"Vell_TaxOff.fr3"_s), QByteArray("keep"));
    // The designer moves on to the new file after a successful save. A refused one leaves it on
    // the template it had open, so the next Save still goes there.
    if (saved)
        QCOMPARE(designer.FileName(), QDir::cleanPath(target));
    else
        QCOMPARE(designer.FileName(), QFileInfo(m_courts).absoluteFilePath());
}

void TestReportDesigner::picturesOnlyFromTheReportFolder()
{
    const QString file = m_reports + u"picture.fr3"_s;
    ReportTest::writeFile(file, R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Εικόνα">
  <page name="Page1" width="210" height="297" left="10" top="10" right="10" bottom="10">
    <band kind="pageheader" name="PageHeader1" height="60">
      <picture name="Logo" left="0" top="0" width="120" height="60" file="logo.png"/>
    </band>
  </page>
</report>
)");
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(designer.Open(file, m_reports));
    designer.show();
    designer.SelectObjects({u"Logo"_s});
    auto *edit = designer.Properties()->findChild<QLineEdit *>(QString(), Qt::FindChildrenRecursively);
    QVERIFY(edit);
    QLineEdit *picture = nullptr;
    // The picture's field is found by its content, the file name from the template, so no other
    // line edit may show "logo.png".
    for (QLineEdit *line : designer.Properties()->findChildren<QLineEdit *>()) {
        if (line->text() == u"logo.png"_s)
            picture = line;
    }
    QVERIFY(picture);
    picture->setText(u"../../etc/passwd"_s);
    // setText does not send editingFinished, the signal that stands for Enter or leaving the
    // field, so it is sent by hand.
    emit picture->editingFinished();
    QCOMPARE(designer.UndoStack()->count(), 0);
    QVERIFY(m_told.last().contains(u"δεν βρίσκεται στον φάκελο"_s));
    // The refused path is taken out of the field again, so the pane shows what the template holds.
    QCOMPARE(picture->text(), u"logo.png"_s);
    // No such file is made in this test, and the path is still taken: what counts is where it
    // would lie, not whether it is there.
    picture->setText(u"Pictures/seal.png"_s);
    emit picture->editingFinished();
    QCOMPARE(designer.UndoStack()->count(), 1);
    QVERIFY(designer.Save());
    QVERIFY(ReportTest::readFile(file).contains("file=\"Pictures/seal.png\""));
}

void TestReportDesigner::mouseMovesAndResizesOnTheGrid()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    QWidget *viewport = designer.View()->viewport();
    const QRectF start = OxalReportDesignEdits::findObject(designer.Template(),
        OxalReportDesignEdits::pathOf(designer.Template(), u"AnalHead1"_s))->rect;

    // Dragged right by about 2 cm: lands on the grid.
    const QPoint from = viewPoint(designer, u"AnalHead1"_s);
    // Two centimetres and one unit from the point pressed, so the raw distance is not itself a
    // round one and the landing place has to come from the grid.
    const QPoint to = viewPoint(designer, u"AnalHead1"_s, QPointF(4 + 2 * OxalReportUnitsPerCm + 1, 4));
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(5, 0));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    // The press, both moves and the release make one command. The check waits, as the change may
    // arrive after the release has been handled.
    QTRY_COMPARE(designer.UndoStack()->count(), 1);
    // Looks the object up anew at each call and returns a copy, so a rectangle taken before an
    // edit can be compared with one taken after. The name must be in the template.
    const auto rectOf = [&designer](const QString &name) {
        return OxalReportDesignEdits::findObject(designer.Template(),
                                                 OxalReportDesignEdits::pathOf(designer.Template(), name))->rect;
    };
    const QRectF moved = rectOf(u"AnalHead1"_s);
    const double steps = moved.left() / OxalReportDesignEdits::GridStep;
    // The new left edge, divided by the grid step, must be a whole number but for floating-point
    // error: it is the position that lies on the grid, not just the distance moved.
    QVERIFY2(qAbs(steps - qRound(steps)) < 1e-6, qPrintable(QString::number(moved.left())));
    QVERIFY(qAbs(moved.left() - start.left() - 2 * OxalReportUnitsPerCm) < OxalReportDesignEdits::GridStep);
    QCOMPARE(designer.SelectedObjects(), QStringList{u"AnalHead1"_s});

    // Sized by its corner handle.
    const QPoint corner = viewPoint(designer, u"AnalHead1"_s, QPointF(moved.width(), moved.height()));
    const QPoint wider = viewPoint(designer, u"AnalHead1"_s, QPointF(moved.width() + OxalReportUnitsPerCm, moved.height()));
    QTest::mousePress(viewport, Qt::LeftButton, {}, corner);
    QTest::mouseMove(viewport, wider);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, wider);
    QTRY_COMPARE(designer.UndoStack()->count(), 2);
    QVERIFY(qAbs(rectOf(u"AnalHead1"_s).width() - moved.width() - OxalReportUnitsPerCm) < OxalReportDesignEdits::GridStep);
    // Dragging this corner changes the size and leaves the object where it was.
    QCOMPARE(rectOf(u"AnalHead1"_s).topLeft(), moved.topLeft());

}

void TestReportDesigner::bandHeightFollowsItsHandle()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    TOxalReportBandItem *band = designer.Scene()->bandItems().at(1);
    // A change lays the scene out anew: the band's item does not outlive it.
    const int bandIndex = band->band();
    QCOMPARE(designer.Template().pages.at(0).bands.at(bandIndex).name, u"AnalData"_s);
    const double height = band->height();
    designer.View()->ensureVisible(band);
    // The handle is caught at the middle of the band's bottom edge. Both points are worked out
    // before the press, while the band still has its old height.
    const QPoint foot = designer.View()->mapFromScene(band->mapToScene(QPointF(band->area().width() / 2, height)));
    const QPoint lower = designer.View()->mapFromScene(
        band->mapToScene(QPointF(band->area().width() / 2, height + OxalReportUnitsPerCm)));
    QWidget *viewport = designer.View()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, foot);
    QTest::mouseMove(viewport, lower);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, lower);
    QTRY_COMPARE(designer.UndoStack()->count(), 1);
    const double now = designer.Template().pages.at(0).bands.at(bandIndex).height;
    QVERIFY2(qAbs(now - height - OxalReportUnitsPerCm) < OxalReportDesignEdits::GridStep, qPrintable(QString::number(now)));
    // The band under it moved down with it.
    const TOxalReportBandItem *below = designer.Scene()->bandItems().at(2);
    QVERIFY(below->scenePos().y() > designer.Scene()->bandItems().at(1)->scenePos().y() + now);
    designer.UndoStack()->undo();
    QCOMPARE(designer.CurrentXml(), ReportTest::readFile(m_courts));
}

void TestReportDesigner::closingAsksBeforeLosingChanges()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    // Nothing has changed yet, so closing goes through although Confirm would answer no: no
    // question is asked.
    QVERIFY(designer.close());
    designer.show();
    designer.SelectObjects({u"PageMemo"_s});
    designer.NudgeSelection(-1, 0, false);
    QStringList asked;
    designer.Confirm = [&asked](const QString &question) {
        asked << question;
        return false;
    };
    QVERIFY(!designer.close());
    QVERIFY(designer.isVisible());
    QCOMPARE(asked.size(), 1);
    designer.Confirm = [](const QString &) { return true; };
    QVERIFY(designer.close());
    // Agreeing to close drops the change and does not save it; the file is still the shipped one.
    QCOMPARE(ReportTest::readFile(m_courts), ReportTest::readFile(shippedReports() + u"Vell_Courts.fr3"_s));
}

void TestReportDesigner::alignAndSpaceTheChosenObjects()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    const auto rectOf = [&designer](const QString &name) {
        return OxalReportDesignEdits::findObject(designer.Template(),
                                                 OxalReportDesignEdits::pathOf(designer.Template(), name))->rect;
    };
    designer.SelectObjects({u"AnalHead0"_s, u"AnalHead1"_s});
    // Pushes two heads out of the row, so that aligning has something to put right.
    designer.NudgeSelection(0, 2, false);
    designer.SelectObjects({u"AnalNumHead"_s, u"AnalHead0"_s, u"AnalHead1"_s});
    designer.Action(u"AlignTopAction"_s)->trigger();
    QCOMPARE(rectOf(u"AnalHead0"_s).top(), rectOf(u"AnalNumHead"_s).top());
    QCOMPARE(rectOf(u"AnalHead1"_s).top(), rectOf(u"AnalNumHead"_s).top());

    designer.SelectObjects({u"AnalNumHead"_s, u"AnalHead0"_s, u"AnalHead1"_s, u"AnalHead2"_s});
    // The outermost objects stay, at 0 and 570, and the two between them move until the three gaps
    // are equal. Each gap is then compared with the first one.
    designer.Action(u"SpaceAcrossAction"_s)->trigger();
    const QStringList row = {u"AnalNumHead"_s, u"AnalHead0"_s, u"AnalHead1"_s, u"AnalHead2"_s};
    const double gap = rectOf(row.at(1)).left() - rectOf(row.at(0)).right();
    for (int i = 1; i < row.size(); ++i)
        QVERIFY(qAbs(rectOf(row.at(i)).left() - rectOf(row.at(i - 1)).right() - gap) < 1e-6);
    QCOMPARE(rectOf(u"AnalNumHead"_s).left(), 0.0);
    QCOMPARE(rectOf(u"AnalHead2"_s).left(), 570.0);

    designer.SelectObjects({u"AnalHead3"_s});
    designer.Action(u"AlignLeftAction"_s)->trigger();
    // One object has nothing to align to: the user is told that it takes two, and no command is
    // made.
    QVERIFY(m_told.last().contains(u"δύο"_s));
    // The nudge, the alignment and the spacing.
    QCOMPARE(designer.UndoStack()->count(), 3);
}

void TestReportDesigner::copyPasteAndDelete()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    designer.SelectObjects({u"AnalCell0"_s, u"AnalCell1"_s});
    designer.CopySelection();
    designer.Paste();
    QStringList pasted = designer.SelectedObjects();
    // The order of the selection is not part of what is tested.
    pasted.sort();
    // The copies need names of their own. AnalCell0 to AnalCell3 are taken, so they get the next
    // numbers, 4 and 5.
    QCOMPARE(pasted, (QStringList{u"AnalCell4"_s, u"AnalCell5"_s}));
    const TOxalReportObjectPath copy = OxalReportDesignEdits::pathOf(designer.Template(), u"AnalCell4"_s);
    QCOMPARE(designer.Template().pages.at(copy.page).bands.at(copy.band).name, u"AnalData"_s);
    QCOMPARE(OxalReportDesignEdits::findObject(designer.Template(), copy)->text.source(), u"[FrSet.\"MPL_NAME\"]"_s);

    designer.SelectObjects({u"AnalCell4"_s});
    designer.CutSelection();
    QCOMPARE(OxalReportDesignEdits::pathOf(designer.Template(), u"AnalCell4"_s).page, -1);
    designer.View()->setFocus();
    designer.SelectObjects({u"AnalCell5"_s});
    QTest::keyClick(designer.View()->viewport(), Qt::Key_Delete);
    QCOMPARE(OxalReportDesignEdits::pathOf(designer.Template(), u"AnalCell5"_s).page, -1);
    // Goes back over the paste, the cut and the deletion in one call, and must end at the bytes of
    // the file.
    designer.UndoStack()->setIndex(0);
    QCOMPARE(designer.CurrentXml(), ReportTest::readFile(m_courts));
}

void TestReportDesigner::propertiesEditTheChosenObject()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    designer.SelectObjects({u"AnalHead0"_s});
    TOxalReportDesignProperties *properties = designer.Properties();
    QCOMPARE(properties->objectName->text(), u"AnalHead0"_s);
    // Shown in centimetres and rounded to the box's decimals, while the template holds its own
    // units.
    QCOMPARE(properties->left->value(), 1.06);
    // The number takes effect at once as one command; the text waits for its button and makes the
    // second.
    properties->left->setValue(2.5);
    properties->text->setPlainText(u"Ονομασία [REP_TITLE]"_s);
    QPushButton *apply = nullptr;
    for (QPushButton *button : properties->findChildren<QPushButton *>())
        apply = button->text() == u"Εφαρμογή κειμένου"_s ? button : apply;
    QVERIFY(apply);
    apply->click();
    QCOMPARE(designer.UndoStack()->count(), 2);
    QVERIFY(designer.Save());
    const TOxalReportTemplate saved = OxalReportLoader::load(m_courts);
    const TOxalReportObject &memo = saved.pages.at(0).bands.at(0).objects.at(3);
    QCOMPARE(memo.name, u"AnalHead0"_s);
    // 2.5 cm is about 94.49 units. The small tolerance covers the decimals lost when the number is
    // written to the file.
    QVERIFY(qAbs(memo.rect.left() - 2.5 * OxalReportUnitsPerCm) < 1e-3);
    QCOMPARE(memo.text.source(), u"Ονομασία [REP_TITLE]"_s);
}

void TestReportDesigner::badExpressionIsRefusedAndLosesNothing()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    designer.SelectObjects({u"AnalCell0"_s});
    // The closing bracket is left out, so the expression has no end.
    designer.Properties()->text->setPlainText(u"[FrSet.\"MPL_NAME\""_s);
    for (QPushButton *button : designer.Properties()->findChildren<QPushButton *>()) {
        if (button->text() == u"Εφαρμογή κειμένου"_s)
            button->click();
    }
    QCOMPARE(designer.UndoStack()->count(), 0);
    QVERIFY2(m_told.last().contains(u"δεν κλείνει"_s), qPrintable(m_told.join(u'\n')));
    // The pane goes back to the text the template still holds, with its bracket.
    QCOMPARE(designer.Properties()->text->toPlainText(), u"[FrSet.\"MPL_NAME\"]"_s);
}

void TestReportDesigner::droppedFieldMakesAMemoThatPrints()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(openCourts(designer));
    const auto rows = courts({u"Αρείου Πάγου"_s, u"Ελεγκτικό"_s});
    designer.AddDataSet(u"FRSet"_s, rows.get());
    QTreeWidgetItem *field = designer.Fields()->fieldItem(u"FRSet"_s, u"SY_SNAME"_s);
    QVERIFY(field);

    // The field list's own drag data, dropped on the master band.
    const TOxalReportObjectPath cell = OxalReportDesignEdits::pathOf(designer.Template(), u"AnalCell3"_s);
    TOxalReportObjectItem *item = designer.Scene()->itemOf(cell);
    // The point is given in the band's coordinates, reached through a cell that lies on it, 2
    // units below the band's top.
    const QPointF target = item->bandItem()->mapToScene(QPointF(300, 2));
    designer.View()->ensureVisible(QRectF(target, QSizeF(1, 1)));
    const QPoint at = designer.View()->mapFromScene(target);
    // Asking the field list's model gives the data a real drag would carry. The caller owns the
    // object it returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(designer.Fields()->model()->mimeData(
        {designer.Fields()->indexFromItem(field)}));
    QVERIFY(data && data->hasFormat(TOxalReportDesigner::FieldMimeType));
    // A drop is preceded by an enter event, in which the view decides from the data's format
    // whether it takes the drag.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(designer.View()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(designer.View()->viewport(), &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(designer.SelectedObjects(), QStringList{u"Memo1"_s});
    const TOxalReportObjectPath memo = OxalReportDesignEdits::pathOf(designer.Template(), u"Memo1"_s);
    QCOMPARE(designer.Template().pages.at(memo.page).bands.at(memo.band).name, u"AnalData"_s);
    QCOMPARE(OxalReportDesignEdits::findObject(designer.Template(), memo)->text.source(), u"[FrSet.\"SY_SNAME\"]"_s);

    // Off every band nothing is made.
    QDropEvent outside(QPointF(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(designer.View()->viewport(), &outside);
    // Still the one command of the first drop.
    QCOMPARE(designer.UndoStack()->count(), 1);

    QVERIFY2(designer.Preview(), qPrintable(designer.ErrorText()));
    QVERIFY(designer.PreviewPages()->pageCount() >= 1);
    QVERIFY(designer.isVisible());

    // printToPdf loads the template from disk, so the new memo has to be in the file first.
    QVERIFY(designer.Save());
    const QString pdf = m_dir.filePath(u"dropped.pdf"_s);
    QCOMPARE(printToPdf(m_courts, rows.get(), pdf), QString());
    const QString text = ReportTest::pdfPageText(pdf, 1);
    // The rows carry these names in capitals under SY_SNAME, while MPL_NAME has them in mixed
    // case, so finding them means that the dropped memo printed, for both rows.
    QVERIFY2(text.contains(u"ΑΡΕΊΟΥ ΠΆΓΟΥ"_s) && text.contains(u"ΕΛΕΓΚΤΙΚΌ"_s), qPrintable(text));
}

// With Qt Widgets in use this makes a QApplication, which the designer's windows need. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(TestReportDesigner)
#include "tst_ReportDesigner.moc"
