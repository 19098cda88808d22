// The designer's new parts driven through its tool bars and keys: a band of
// every kind (a child band after the band chosen) and an object of every
// kind (a check box, a rich text and a sub-report too) on an empty template, each saved
// and read back by the loader as the designer holds it, and undone and
// redone by the keys; the arrows moving and Shift with them sizing a new
// object; the master data band's keep-together flag ticked in the
// properties pane and read back; objects refused where they have no place; pages and bands deleted
// but never the last page; the script typed in its tab kept as a step of
// its own; a new template keeping the caller's data sets; child bands and
// sub-reports kept tied to their band and page through renames and
// deletions; and a child band, a rich text with a word made bold by its key
// and a sub-report with a page of its own, saved, opened again and printed
// to a PDF where poppler finds each.

#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Report.h>
#include <Oxal_Field.h>
#include <Oxal_ReportDesignEdits.h>
#include <Oxal_ReportDesignProperties.h>
#include <Oxal_ReportDesignWidgets.h>
#include <Oxal_ReportDesigner.h>
#include <Oxal_ReportLoader.h>
#include <Oxal_ReportWriter.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The field is declared before the set is opened, and the row is stored with post before first()
// puts the cursor back on it. The report printed to PDF at the end reads this set, so its single
// row gives one line for each data band.
std::unique_ptr<TOxalDataSet> oneName()
{
    auto rows = std::make_unique<TOxalDataSet>();
    rows->addField(u"NAME"_s, TOxalFieldType::String, 60);
    rows->open();
    rows->append();
    rows->fieldByName(u"NAME"_s).setString(u"Παπαδόπουλος"_s);
    rows->post();
    rows->first();
    return rows;
}

// QTest::keyClicks takes Latin-1 alone: Greek letters go as key events
// carrying their text, as a Greek keyboard sends them.
void typeLetters(QWidget *widget, const QString &text)
{
    // Each character goes as its own event under Key_unknown, so the widget has only the carried
    // text to act on. The loop walks QChar units: a character outside the basic plane would arrive
    // as two halves, which the Greek and ASCII strings typed here never contain.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

// QtTest runs the slots in the order declared, and init and cleanup around each data row, so a
// test always meets a fresh designer. The temporary folder is shared by the whole run, so a file
// left by one test is still there for the next.
class TestReportDesignerParts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bandsOfEveryKindSaveAndLoadBack_data();
    void bandsOfEveryKindSaveAndLoadBack();
    void keepTogetherIsOfferedForMasterDataAlone_data();
    void keepTogetherIsOfferedForMasterDataAlone();
    void objectsOfEveryKindSaveAndLoadBack_data();
    void objectsOfEveryKindSaveAndLoadBack();
    void arrowsMoveAndShiftArrowsSizeTheNewObject();
    void objectsWithoutAPlaceAreRefused_data();
    void objectsWithoutAPlaceAreRefused();
    void pagesAndBandsAreDeletedButNotTheLastPage();
    void scriptTypedInItsTabIsAStepOfItsOwn();
    void newTemplateKeepsTheCallersDataSets();
    void childBandsFollowTheirBand();
    void subReportsKeepTheirPage();
    void childRichTextAndSubReportPrintOnceSavedAndReopened();

private:
    // Adds a band of the kind through its button; a child band after a
    // master data band added first. The band added is the chosen one.
    const TOxalReportBand &addBand(const QString &key);
    // Presses the tool bar button of the action, as the user would.
    void press(const QString &action);
    // Saves through the Save button into a new file and loads it again.
    TOxalReportTemplate saveAndLoad(const QString &name);
    // Where each tool bar button stands and what it reads, once the pending
    // layout has run.
    QStringList buttonPlaces() const;
    // Types the text into the properties pane's editor and applies it.
    void typeText(QWidget *editor, const QString &text);
    void clickOutline(const QString &caption);

    // Holds the report folder and, beside it, what must lie outside that folder: the printed PDF
    // and the picture that is to be refused. It is deleted along with the test object.
    QTemporaryDir m_dir;
    // Ends in a slash, so file names are appended to it directly.
    QString m_reports;
    QString m_picture;
    // What the designer gets for every file it asks for, pictures and new report files alike, so
    // it must be set before the button is pressed. Empty stands for a dialog the user cancelled.
    QString m_answer;
    // Each message the designer shows, in order. A test that expects no refusal compares it with
    // an empty list.
    QStringList m_told;
    // The designer and the report are handed a bare pointer to this set, so it must outlive them.
    // Being declared before m_designer, it is also destroyed after it.
    std::unique_ptr<TOxalDataSet> m_rows;
    std::unique_ptr<TOxalReportDesigner> m_designer;
};

void TestReportDesignerParts::initTestCase()
{
    // Sets the locale that default-constructed QLocale objects take from here on, so it comes
    // before the first designer is made.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    m_reports = m_dir.filePath(u"Reports/"_s);
    // One call makes both the report folder and the picture folder in it. The picture has to lie
    // under the report folder, since the designer refuses one from elsewhere.
    QVERIFY(QDir().mkpath(m_reports + u"Pictures"_s));
    m_picture = m_reports + u"Pictures/red.png"_s;
    // A QImage made from a size alone has undefined pixels until it is filled.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(m_picture));
    // Every init opens this template, so no test may overwrite it. Its data set name is the one
    // init registers, and the file doubles as the name already taken when saving is refused.
    ReportTest::writeFile(m_reports + u"Start.fr3"_s, R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Αρχή">
  <page name="Page1">
    <band kind="masterdata" name="MasterData1" dataset="FRSet" height="20">
      <memo name="Name" left="0" top="0" width="300" height="20" font="Arial" size="10">[FRSet."NAME"]</memo>
    </band>
  </page>
</report>
)");
}

void TestReportDesignerParts::init()
{
    m_told.clear();
    m_answer.clear();
    // Replacing the set is harmless to the designer because cleanup has already dropped the one
    // that pointed at the previous rows.
    m_rows = oneName();
    m_designer = std::make_unique<TOxalReportDesigner>();
    TOxalReportDesigner &designer = *m_designer;
    // These three callbacks answer at once in place of a person, so no question waits for a click.
    // They are set before Open, and they read the members when called, so a test can change
    // m_answer between two presses.
    designer.Inform = [this](const QString &message) { m_told << message; };
    designer.Confirm = [](const QString &) { return true; };
    designer.ChooseFile = [this](const QString &, const QString &, bool) { return m_answer; };
    // The designer is always opened on a template of the report folder.
    QVERIFY2(designer.Open(m_reports + u"Start.fr3"_s, m_reports), qPrintable(designer.ErrorText()));
    // Registered before the new template is started below, so every test also relies on the set
    // staying known afterwards.
    designer.AddDataSet(u"FRSet"_s, m_rows.get());
    designer.resize(1366, 768);
    designer.show();
    // Mouse clicks need a window that is really on screen, and press() passes over buttons that
    // aren't visible. The minute is only an upper limit for slow machines; the wait ends as soon
    // as the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&designer, 60000));
    // Clears away the band and memo of Start.fr3. The tests count bands and expect names ending in
    // 1, which holds only from an empty page.
    press(u"NewTemplateAction"_s);
    QCOMPARE(designer.Template().pages.size(), 1);
    QVERIFY(designer.Template().pages.first().bands.isEmpty());
}

void TestReportDesignerParts::cleanup()
{
    // The designer goes first because it holds a pointer to the rows. A test that has already
    // reset it loses nothing, as resetting an empty pointer does nothing.
    m_designer.reset();
    m_rows.reset();
}

// Goes through the real button instead of triggering the action, so an action left off the tool
// bars, or hidden, fails the test. The check macros return from this helper alone: the failure is
// recorded, but the calling test carries on with its next line.
void TestReportDesignerParts::press(const QString &action)
{
    QAction *chosen = m_designer->Action(action);
    QVERIFY2(chosen, qPrintable(action));
    for (QToolBar *tools : m_designer->findChildren<QToolBar *>()) {
        // Null when this tool bar doesn't carry the action, in which case the next one is tried.
        QWidget *button = tools->widgetForAction(chosen);
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(u"No button shows %1"_s.arg(action)));
}

QStringList TestReportDesignerParts::buttonPlaces() const
{
    // Layout changes are posted as events, so positions read before those events have run could
    // still be the old ones.
    QCoreApplication::processEvents();
    QStringList places;
    // Each entry holds the action's name, its text, its place in the window and its size, for
    // example "UndoAction Text 10,4 80x24". A longer caption that pushes the later buttons aside
    // therefore changes several entries.
    for (QToolBar *tools : m_designer->findChildren<QToolBar *>())
        for (QAction *action : tools->actions())
            if (QWidget *button = tools->widgetForAction(action))
                places << u"%1 %2 %3,%4 %5x%6"_s.arg(action->objectName(), action->text())
                              .arg(button->mapTo(m_designer.get(), QPoint()).x())
                              .arg(button->mapTo(m_designer.get(), QPoint()).y())
                              .arg(button->width())
                              .arg(button->height());
    return places;
}

const TOxalReportBand &TestReportDesignerParts::addBand(const QString &key)
{
    // The master data band is the chosen one once added, which gives the child band something to
    // follow.
    if (key == u"Child"_s)
        press(u"NewMasterDataAction"_s);
    press(u"New%1Action"_s.arg(key));
    // Refers into the designer's live template, so it should not be kept across a further edit. It
    // looks at the first page only, where bands go until another page is chosen.
    return m_designer->Template().pages.first().bands.last();
}

void TestReportDesignerParts::typeText(QWidget *editor, const QString &text)
{
    // The editor appears once the pane has caught up with the selection, so wait for it before
    // giving it the focus.
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 60000);
    editor->setFocus();
    // Ctrl+A makes the typed text replace what was there. An empty text leaves the editor as it
    // stands and only applies it, which the rich text test uses after typing with its own
    // formatting.
    if (!text.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeLetters(editor, text);
    }
    QPushButton *apply = nullptr;
    // The button is found by its caption, so changing that wording in the pane means changing it
    // here too. The loop has no early exit and keeps the last match.
    for (QPushButton *button : m_designer->Properties()->findChildren<QPushButton *>())
        apply = button->text() == u"Εφαρμογή κειμένου"_s ? button : apply;
    QVERIFY(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
}

void TestReportDesignerParts::clickOutline(const QString &caption)
{
    QTreeWidget &outline = *m_designer->Outline();
    // Searches every level and takes the first item whose text begins with the caption, so
    // whatever follows the name doesn't matter. With no match, value(0) gives null and the check
    // below reports the caption.
    QTreeWidgetItem *item = outline.findItems(caption, Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
    QVERIFY2(item, qPrintable(caption));
    // The click is aimed in viewport coordinates, so an item scrolled out of sight would be
    // missed. Clicking it makes its page or band the one that the next press works on.
    outline.scrollToItem(item);
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.visualItemRect(item).center());
}

TOxalReportTemplate TestReportDesignerParts::saveAndLoad(const QString &name)
{
    m_answer = m_reports + name;
    // The designer refuses a name that already exists, so a file left by an earlier row or run of
    // this test must go first.
    QFile::remove(m_answer);
    press(u"SaveAction"_s);
    // A save that didn't happen gives back an empty template instead of loading something stale.
    // Callers then fail on a page count or on the XML comparison, and those that look deeper first
    // use value(0), which is harmless on an empty list.
    if (m_designer->FileName() != QFileInfo(m_answer).absoluteFilePath() || m_designer->IsModified())
        return {};
    return OxalReportLoader::load(m_answer, m_reports);
}

void TestReportDesignerParts::bandsOfEveryKindSaveAndLoadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    // The rows come from the designer's own list, so a kind added there is tested without a change
    // here. Its key must then fit the action name and the default band name: "Child" needs
    // NewChildAction and gives Child1. Kinds travel as int, which QtTest can store and print
    // without further registration.
    for (const auto &choice : OxalReportDesignParts::bandChoices())
        QTest::newRow(qPrintable(choice.key)) << choice.key << int(choice.kind);
}

void TestReportDesignerParts::bandsOfEveryKindSaveAndLoadBack()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    TOxalReportDesigner &designer = *m_designer;
    const bool child = kind == int(TOxalReportBandKind::Child);
    if (child)
        press(u"NewMasterDataAction"_s);
    // The state that undo must return to. It is an empty page for most kinds, but for a child band
    // it already holds the master data band, so bandsBefore is 1 there and 0 otherwise.
    const QByteArray empty = designer.CurrentXml();
    const qsizetype bandsBefore = designer.Template().pages.first().bands.size();
    const QStringList places = buttonPlaces();
    press(u"New%1Action"_s.arg(key));
    QCOMPARE(designer.Template().pages.first().bands.size(), bandsBefore + 1);
    // The step to undo shows in the button's hint: the tool bar stays as it was.
    QCOMPARE(buttonPlaces(), places);
    QVERIFY(designer.Action(u"UndoAction"_s)->isEnabled());
    QVERIFY(designer.Action(u"UndoAction"_s)->toolTip().startsWith(u"Αναίρεση: "_s));
    const TOxalReportBand &band = designer.Template().pages.first().bands.last();
    QCOMPARE(int(band.kind), kind);
    QCOMPARE(band.name, key + u'1');
    QVERIFY(band.height > 0);
    // With a single data set registered, a new data band is tied to it without being asked.
    if (OxalReportIsDataBand(band.kind))
        QCOMPARE(band.dataSetName, u"FRSet"_s);
    QCOMPARE(band.parentBand, child ? u"MasterData1"_s : QString());
    QCOMPARE(designer.Scene()->bandItems().size(), bandsBefore + 1);

    const TOxalReportTemplate loaded = saveAndLoad(key + u".fr3"_s);
    QCOMPARE(loaded.pages.size(), 1);
    QCOMPARE(loaded.pages.first().bands.size(), bandsBefore + 1);
    QCOMPARE(int(loaded.pages.first().bands.last().kind), kind);
    QCOMPARE(loaded.pages.first().bands.last().parentBand, band.parentBand);
    // The loaded template, written out again, must give the designer's XML byte for byte, so
    // anything the loader drops or alters shows up. The next check compares the file itself with
    // the same bytes.
    QCOMPARE(OxalReportWriter::toXml(loaded), designer.CurrentXml());
    QCOMPARE(ReportTest::readFile(m_answer), designer.CurrentXml());

    const QByteArray withBand = designer.CurrentXml();
    // Undo comes after the save on purpose of the check: saving must leave the earlier steps in
    // place.
    QTest::keySequence(&designer, QKeySequence::Undo);
    QCOMPARE(designer.CurrentXml(), empty);
    QTest::keySequence(&designer, QKeySequence::Redo);
    QCOMPARE(designer.CurrentXml(), withBand);
}

void TestReportDesignerParts::keepTogetherIsOfferedForMasterDataAlone_data()
{
    bandsOfEveryKindSaveAndLoadBack_data();
}

void TestReportDesignerParts::keepTogetherIsOfferedForMasterDataAlone()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    TOxalReportDesigner &designer = *m_designer;
    addBand(key);
    QCheckBox *keep = nullptr;
    // Found by its label whether visible or not, because for the other kinds the box is expected
    // to exist and be hidden.
    for (QCheckBox *box : designer.Properties()->findChildren<QCheckBox *>())
        keep = box->text() == u"Κάθε εγγραφή με τις λεπτομέρειές της σε μία σελίδα"_s ? box : keep;
    QVERIFY(keep);
    const bool master = kind == int(TOxalReportBandKind::MasterData);
    // The pane may follow the selection a moment later, hence the retry. In the child row a master
    // data band exists too, but the child is the chosen one, so the box must stay hidden.
    QTRY_COMPARE_WITH_TIMEOUT(keep->isVisible(), master, 60000);
    if (!master)
        return;
    QVERIFY(!keep->isChecked());
    // Clicks near the left edge, where the tick mark stands. A check box stretched by its layout
    // ignores clicks beyond its label, so its centre could miss.
    QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(6, keep->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(designer.Template().pages.first().bands.first().keepTogether, 60000);
    QVERIFY(designer.CurrentXml().contains(R"(keeptogether="1")"));
    const TOxalReportTemplate loaded = saveAndLoad(key + u"Kept.fr3"_s);
    QCOMPARE(loaded.pages.value(0).bands.size(), 1);
    QVERIFY(loaded.pages.first().bands.first().keepTogether);
    QCOMPARE(OxalReportWriter::toXml(loaded), designer.CurrentXml());

    QTest::keySequence(&designer, QKeySequence::Undo);
    QVERIFY(!designer.Template().pages.first().bands.first().keepTogether);
    // Undo must reach the pane as well as the template, or the box would go on showing a flag that
    // is no longer set.
    QTRY_VERIFY_WITH_TIMEOUT(!keep->isChecked(), 60000);
}

void TestReportDesignerParts::objectsOfEveryKindSaveAndLoadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("html");
    // Filler for the rows that aren't shapes; the test compares the shape only when the object is
    // one. The two memo rows share a kind and differ in the html flag alone.
    const auto shape = int(TOxalReportShapeKind::Rectangle);
    QTest::newRow("memo") << u"Memo"_s << int(TOxalReportObjectKind::Memo) << shape << false;
    QTest::newRow("memo of mini-HTML") << u"HtmlMemo"_s << int(TOxalReportObjectKind::Memo) << shape << true;
    QTest::newRow("line") << u"Line"_s << int(TOxalReportObjectKind::Line) << shape << false;
    QTest::newRow("rectangle") << u"Rectangle"_s << int(TOxalReportObjectKind::Shape) << shape << false;
    QTest::newRow("rounded rectangle") << u"RoundRectangle"_s << int(TOxalReportObjectKind::Shape)
                                       << int(TOxalReportShapeKind::RoundRectangle) << false;
    QTest::newRow("ellipse") << u"Ellipse"_s << int(TOxalReportObjectKind::Shape)
                             << int(TOxalReportShapeKind::Ellipse) << false;
    QTest::newRow("picture") << u"Picture"_s << int(TOxalReportObjectKind::Picture) << shape << false;
    QTest::newRow("barcode") << u"Barcode"_s << int(TOxalReportObjectKind::Barcode) << shape << false;
    QTest::newRow("check box") << u"CheckBox"_s << int(TOxalReportObjectKind::CheckBox) << shape << false;
    QTest::newRow("rich text") << u"RichText"_s << int(TOxalReportObjectKind::RichText) << shape << false;
    QTest::newRow("sub-report") << u"SubReport"_s << int(TOxalReportObjectKind::SubReport) << shape << false;
}

void TestReportDesignerParts::objectsOfEveryKindSaveAndLoadBack()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(int, shape);
    QFETCH(bool, html);
    TOxalReportDesigner &designer = *m_designer;
    press(u"NewMasterDataAction"_s);
    // The picture button asks for a file, so the answer has to be ready before the press.
    // saveAndLoad later puts the report's own path in the same member.
    m_answer = m_picture;
    press(u"New%1Action"_s.arg(key));
    QCOMPARE(m_told, QStringList());
    const QList<TOxalReportObject> &objects = designer.Template().pages.first().bands.first().objects;
    QCOMPARE(objects.size(), 1);
    // The new object is the only one selected, so keys and the properties pane act on it straight
    // away.
    QCOMPARE(designer.SelectedObjects(), QStringList{objects.first().name});
    QCOMPARE(designer.Scene()->objectItems().size(), 1);
    // The band holds what was put in it.
    QVERIFY(designer.Template().pages.first().bands.first().height >= objects.first().rect.bottom());

    const TOxalReportTemplate loaded = saveAndLoad(key + u".fr3"_s);
    QCOMPARE(loaded.pages.value(0).bands.value(0).objects.size(), 1);
    const TOxalReportObject object = loaded.pages.first().bands.first().objects.first();
    QCOMPARE(int(object.kind), kind);
    QCOMPARE(object.html, html);
    if (object.kind == TOxalReportObjectKind::Shape)
        QCOMPARE(int(object.shape), shape);
    // Canonical paths settle relative parts and symbolic links, so the two compare equal when they
    // name the same file in different ways.
    if (object.kind == TOxalReportObjectKind::Picture)
        QCOMPARE(QFileInfo(object.pictureFile).canonicalFilePath(), QFileInfo(m_picture).canonicalFilePath());
    // A sub-report prints a new page of its own.
    if (object.kind == TOxalReportObjectKind::SubReport) {
        QCOMPARE(loaded.pages.size(), 2);
        QCOMPARE(object.subReportPage, loaded.pages.at(1).name);
    }
    if (object.kind == TOxalReportObjectKind::RichText)
        QVERIFY(object.text.source().startsWith(u"{\\rtf1"_s));
    QCOMPARE(OxalReportWriter::toXml(loaded), designer.CurrentXml());

    // A second one stands beside the first, hiding none of it.
    press(u"New%1Action"_s.arg(key));
    const QList<TOxalReportObject> &two = designer.Template().pages.first().bands.first().objects;
    QCOMPARE(two.size(), 2);
    // Strictly greater, so the two may not even touch. Names must differ as well, since selection
    // goes by name.
    QVERIFY(two.at(1).rect.left() > two.at(0).rect.right());
    QVERIFY(two.at(0).name != two.at(1).name);
}

void TestReportDesignerParts::arrowsMoveAndShiftArrowsSizeTheNewObject()
{
    TOxalReportDesigner &designer = *m_designer;
    press(u"NewMasterDataAction"_s);
    press(u"NewMemoAction"_s);
    const QRectF before = designer.Template().pages.first().bands.first().objects.first().rect;
    // The keys are sent to the viewport of the view, as real ones would be while the page has the
    // focus.
    designer.View()->setFocus();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(designer.View()->viewport(), Qt::Key_Right);
    QTest::keyClick(designer.View()->viewport(), Qt::Key_Down);
    for (int step = 0; step < 2; ++step)
        QTest::keyClick(designer.View()->viewport(), Qt::Key_Right, Qt::ShiftModifier);
    const QRectF after = designer.Template().pages.first().bands.first().objects.first().rect;
    const double step = OxalReportDesignEdits::GridStep;
    // Three presses right and one down move the corner by 3 and 1 grid steps; two with Shift widen
    // the object by 2 and leave its height alone.
    QCOMPARE(after.topLeft(), before.topLeft() + QPointF(3 * step, step));
    QCOMPARE(after.size(), before.size() + QSizeF(2 * step, 0));
    // 3 + 1 + 2 presses make six steps, one for each key. If presses were merged into fewer steps,
    // six undos would go back past the adding of the memo itself.
    for (int undo = 0; undo < 6; ++undo)
        QTest::keySequence(&designer, QKeySequence::Undo);
    QCOMPARE(designer.Template().pages.first().bands.first().objects.first().rect, before);
}

void TestReportDesignerParts::objectsWithoutAPlaceAreRefused_data()
{
    QTest::addColumn<bool>("band");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("told");
    // An empty "told" means that nothing may be said: cancelling the file question is no error,
    // while the other two rows must explain themselves.
    QTest::newRow("no band chosen") << false << QString() << u"Επιλέξτε τη ζώνη όπου θα μπει το αντικείμενο"_s;
    QTest::newRow("picture outside the report folder")
        << true << u"outside.png"_s << u"Η εικόνα «../outside.png» δεν βρίσκεται στον φάκελο των εκτυπώσεων"_s;
    QTest::newRow("no picture chosen") << true << QString() << QString();
}

void TestReportDesignerParts::objectsWithoutAPlaceAreRefused()
{
    QFETCH(bool, band);
    QFETCH(QString, picture);
    QFETCH(QString, told);
    TOxalReportDesigner &designer = *m_designer;
    if (band)
        press(u"NewMasterDataAction"_s);
    const QByteArray before = designer.CurrentXml();
    const int steps = designer.UndoStack()->count();
    // The copy lands in the temporary folder, one level above the report folder, which is why the
    // message names it with "../". It is a copy of the good picture, so only its place can be the
    // reason for refusal.
    if (!picture.isEmpty()) {
        picture = m_dir.filePath(picture);
        QVERIFY(QFile::copy(m_picture, picture));
    }
    m_answer = picture;
    press(u"NewPictureAction"_s);
    QCOMPARE(m_told, told.isEmpty() ? QStringList() : QStringList{told});
    QCOMPARE(designer.CurrentXml(), before);
    // Comparing the XML alone would miss a step that changes nothing, so the number of steps is
    // checked too.
    QCOMPARE(designer.UndoStack()->count(), steps);
}

void TestReportDesignerParts::pagesAndBandsAreDeletedButNotTheLastPage()
{
    TOxalReportDesigner &designer = *m_designer;
    press(u"NewPageAction"_s);
    QCOMPARE(designer.Template().pages.size(), 2);
    QCOMPARE(designer.Template().pages.at(1).name, u"Page2"_s);
    // The new page is the chosen one: its bands go there.
    press(u"NewPageHeaderAction"_s);
    press(u"NewMasterDataAction"_s);
    QCOMPARE(designer.Template().pages.at(1).bands.size(), 2);
    QVERIFY(designer.Template().pages.at(0).bands.isEmpty());
    QCOMPARE(OxalReportWriter::toXml(saveAndLoad(u"Pages.fr3"_s)), designer.CurrentXml());

    // The band added last is the chosen one, so the master data band goes. Nothing is chosen after
    // that, and the second press can only be answered with a message.
    press(u"DeleteBandAction"_s);
    QCOMPARE(designer.Template().pages.at(1).bands.size(), 1);
    QCOMPARE(designer.Template().pages.at(1).bands.first().kind, TOxalReportBandKind::PageHeader);
    press(u"DeleteBandAction"_s);
    QCOMPARE(m_told, QStringList{u"Επιλέξτε τη ζώνη που θα διαγραφεί"_s});
    press(u"DeletePageAction"_s);
    QCOMPARE(designer.Template().pages.size(), 1);
    press(u"DeletePageAction"_s);
    QCOMPARE(designer.Template().pages.size(), 1);
    QCOMPARE(m_told.last(), u"Η εκτύπωση χρειάζεται τουλάχιστον μία σελίδα"_s);
    // The refused deletions are no steps to undo.
    for (int undo = 0; undo < 2; ++undo)
        QTest::keySequence(&designer, QKeySequence::Undo);
    // Two undos bring back the page and then the master data band. Had either refused deletion
    // left a step, the two would be used up sooner and the counts would fall short.
    QCOMPARE(designer.Template().pages.size(), 2);
    QCOMPARE(designer.Template().pages.at(1).bands.size(), 2);
}

void TestReportDesignerParts::scriptTypedInItsTabIsAStepOfItsOwn()
{
    TOxalReportDesigner &designer = *m_designer;
    QTabBar *tabs = designer.Tabs()->tabBar();
    const int scriptTab = designer.Tabs()->indexOf(designer.ScriptEditor());
    // indexOf gives -1 when the editor isn't itself a page of the tab widget.
    QVERIFY(scriptTab >= 0);
    QCOMPARE(designer.Tabs()->tabText(scriptTab), u"Σενάριο"_s);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(scriptTab).center());
    QTRY_VERIFY_WITH_TIMEOUT(designer.ScriptEditor()->isVisible(), 60000);
    designer.ScriptEditor()->setFocus();
    const QString script = u"begin\nend."_s;
    QTest::keyClicks(designer.ScriptEditor(), u"begin"_s);
    QTest::keyClick(designer.ScriptEditor(), Qt::Key_Return);
    QTest::keyClicks(designer.ScriptEditor(), u"end."_s);
    QVERIFY(designer.IsModified());
    QVERIFY(designer.windowTitle().endsWith(u" *"_s));
    // A band added while the script is still in its tab follows it.
    press(u"NewReportTitleAction"_s);
    // simplified() turns each run of white space into one blank, so "begin\nend." is compared as
    // "begin end." and differences in line ends or indentation don't count.
    QCOMPARE(designer.Template().script.simplified(), script.simplified());
    QCOMPARE(designer.Template().pages.first().bands.size(), 1);
    // The steps come off in reverse: first the band, with the script untouched, then the script,
    // which must vanish from the template and from its editor. The single redo brings back the
    // script without the band.
    QTest::keySequence(&designer, QKeySequence::Undo);
    QVERIFY(designer.Template().pages.first().bands.isEmpty());
    QCOMPARE(designer.Template().script.simplified(), script.simplified());
    QTest::keySequence(&designer, QKeySequence::Undo);
    QCOMPARE(designer.Template().script, QString());
    QCOMPARE(designer.ScriptEditor()->toPlainText(), QString());
    QTest::keySequence(&designer, QKeySequence::Redo);
    QCOMPARE(designer.ScriptEditor()->toPlainText().simplified(), script.simplified());
    QCOMPARE(saveAndLoad(u"Script.fr3"_s).script.simplified(), script.simplified());

    // What is typed stays typed while another's step is undone.
    press(u"NewPageFooterAction"_s);
    designer.ScriptEditor()->setFocus();
    QTest::keyClick(designer.ScriptEditor(), Qt::Key_End, Qt::ControlModifier);
    // The blank is typed after the footer was added and isn't yet a step of its own, so undo must
    // take back the footer and leave the blank in the editor.
    QTest::keyClicks(designer.ScriptEditor(), u" "_s);
    press(u"UndoAction"_s);
    QVERIFY(designer.Template().pages.first().bands.isEmpty());
    QCOMPARE(designer.ScriptEditor()->toPlainText().simplified() + u' ', script.simplified() + u' ');
    // simplified() strips the trailing blank, so the comparison above can't see it; this check
    // can.
    QVERIFY(designer.ScriptEditor()->toPlainText().endsWith(u' '));
    QVERIFY(designer.IsModified());
}

void TestReportDesignerParts::newTemplateKeepsTheCallersDataSets()
{
    TOxalReportDesigner &designer = *m_designer;
    QVERIFY(designer.FileName().isEmpty());
    QVERIFY(designer.Fields()->fieldItem(u"FRSet"_s, u"NAME"_s));
    press(u"NewMasterDataAction"_s);
    // The callback is replaced in mid-test: a refusal must leave the band where it is, and only
    // the consent given further down empties the template.
    designer.Confirm = [](const QString &) { return false; };
    press(u"NewTemplateAction"_s);
    QCOMPARE(designer.Template().pages.first().bands.size(), 1);
    designer.Confirm = [](const QString &) { return true; };
    press(u"NewTemplateAction"_s);
    QVERIFY(designer.Template().pages.first().bands.isEmpty());
    // The old steps belong to a template that is gone, so none may be left to undo.
    QVERIFY(!designer.UndoStack()->canUndo());
    QVERIFY(designer.Fields()->fieldItem(u"FRSet"_s, u"NAME"_s));
    // A name taken is refused, and the design stays unsaved.
    press(u"NewReportSummaryAction"_s);
    m_answer = m_reports + u"Start.fr3"_s;
    press(u"SaveAction"_s);
    QCOMPARE(m_told.last(), u"Το αρχείο «%1» υπάρχει ήδη· διαλέξτε νέο όνομα"_s.arg(m_answer));
    QVERIFY(designer.IsModified());
    QVERIFY(designer.FileName().isEmpty());
}

void TestReportDesignerParts::childBandsFollowTheirBand()
{
    TOxalReportDesigner &designer = *m_designer;
    // None chosen: a child band has nothing to print after.
    press(u"NewChildAction"_s);
    QCOMPARE(m_told, QStringList{u"Επιλέξτε τη ζώνη μετά την οποία θα τυπώνεται η θυγατρική ζώνη"_s});
    QVERIFY(designer.Template().pages.first().bands.isEmpty());
    press(u"NewPageHeaderAction"_s);
    press(u"NewMasterDataAction"_s);
    press(u"NewChildAction"_s);
    press(u"NewChildAction"_s); // the child's own child
    const QList<TOxalReportBand> &bands = designer.Template().pages.first().bands;
    // The page holds the page header, the master data band, its child and the child's child, in
    // that order. Each new child follows the band chosen at that moment, which is the one just
    // added.
    QCOMPARE(bands.size(), 4);
    QCOMPARE(bands.at(2).parentBand, u"MasterData1"_s);
    QCOMPARE(bands.at(3).parentBand, u"Child1"_s);

    // Renamed in the properties pane, the band keeps its child.
    QTreeWidgetItem *master =
        designer.Outline()->findItems(u"Κύρια δεδομένα: MasterData1"_s, Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
    QVERIFY(master);
    designer.Outline()->scrollToItem(master);
    QTest::mouseClick(designer.Outline()->viewport(), Qt::LeftButton, {},
                      designer.Outline()->visualItemRect(master).center());
    // The pane has several line edits, and a hidden one may hold the same text, so both visibility
    // and content must match. Being a lambda, it can be asked again on each retry until the pane
    // shows the chosen band.
    const auto shownName = [&designer](const QString &text) {
        QLineEdit *found = nullptr;
        for (QLineEdit *edit : designer.Properties()->findChildren<QLineEdit *>())
            found = edit->isVisible() && edit->text() == text ? edit : found;
        return found;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownName(u"MasterData1"_s), 60000);
    QLineEdit *name = shownName(u"MasterData1"_s);
    name->selectAll();
    QTest::keyClicks(name, u"Cases"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(designer.Template().pages.first().bands.at(1).name, u"Cases"_s, 60000);
    // Only the direct child names the renamed band, so only its parent changes; the grandchild
    // goes on naming Child1.
    QCOMPARE(designer.Template().pages.first().bands.at(2).parentBand, u"Cases"_s);
    QCOMPARE(designer.Template().pages.first().bands.at(3).parentBand, u"Child1"_s);
    QCOMPARE(OxalReportWriter::toXml(saveAndLoad(u"Children.fr3"_s)), designer.CurrentXml());

    // Deleted, it takes its child bands along.
    press(u"DeleteBandAction"_s);
    // The whole chain goes: Cases, Child1 and the child of Child1, taking four bands down to one.
    // The single undo further on has to bring back all three together.
    QCOMPARE(designer.Template().pages.first().bands.size(), 1);
    QCOMPARE(designer.Template().pages.first().bands.first().kind, TOxalReportBandKind::PageHeader);
    // The design already has a file name, so this save isn't refused for a name that exists.
    // m_answer still holds that path for the load that follows.
    press(u"SaveAction"_s); // into the file saved above
    QCOMPARE(OxalReportWriter::toXml(OxalReportLoader::load(m_answer, m_reports)), designer.CurrentXml());
    QTest::keySequence(&designer, QKeySequence::Undo);
    QCOMPARE(designer.Template().pages.first().bands.size(), 4);
}

void TestReportDesignerParts::subReportsKeepTheirPage()
{
    TOxalReportDesigner &designer = *m_designer;
    press(u"NewReportTitleAction"_s);
    press(u"NewSubReportAction"_s);
    QCOMPARE(designer.Template().pages.size(), 2);
    // A copy of the name, not a reference, because it is still needed after the page has been
    // edited.
    const QString printed = designer.Template().pages.at(1).name;
    QCOMPARE(designer.Template().pages.first().bands.first().objects.first().subReportPage, printed);

    // Its page can't go while the sub-report prints it.
    QTreeWidgetItem *page = designer.Outline()->findItems(u"Σελίδα: "_s + printed, Qt::MatchExactly).value(0);
    // The search above isn't recursive: pages stand at the top level of the outline.
    QVERIFY(page);
    QTest::mouseClick(designer.Outline()->viewport(), Qt::LeftButton, {}, designer.Outline()->visualItemRect(page).center());
    press(u"DeletePageAction"_s);
    QCOMPARE(m_told, QStringList{u"Τη σελίδα «%1» την τυπώνει η υποεκτύπωση «SubReport1»· διαγράψτε πρώτα την υποεκτύπωση"_s
                                     .arg(printed)});
    QCOMPARE(designer.Template().pages.size(), 2);

    // Renamed, it stays the sub-report's page.
    TOxalReportDesignProperties &properties = *designer.Properties();
    // The refused deletion leaves the page chosen, so the pane still shows its name in a visible
    // line edit.
    QLineEdit *name = nullptr;
    for (QLineEdit *edit : properties.findChildren<QLineEdit *>())
        name = edit->isVisible() && edit->text() == printed ? edit : name;
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, u"Persons"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(designer.Template().pages.at(1).name, u"Persons"_s, 60000);
    // The sub-report refers to its page by name, so the renaming must be carried over to it or the
    // link would be lost.
    QCOMPARE(designer.Template().pages.first().bands.first().objects.first().subReportPage, u"Persons"_s);

    // A page the template lacks is refused in the properties pane.
    designer.SelectObjects({u"SubReport1"_s});
    QTRY_VERIFY_WITH_TIMEOUT(properties.subReportPage->isVisible(), 60000);
    QCOMPARE(properties.subReportPage->text(), u"Persons"_s);
    properties.subReportPage->selectAll();
    QTest::keyClicks(properties.subReportPage, u"Nowhere"_s);
    QTest::keyClick(properties.subReportPage, Qt::Key_Return);
    QCOMPARE(m_told.last(), u"Η υποεκτύπωση «SubReport1» ονομάζει τη σελίδα «Nowhere», που δεν υπάρχει"_s);
    // After the refusal the template keeps the last valid name, whatever was typed in the pane.
    QCOMPARE(designer.Template().pages.first().bands.first().objects.first().subReportPage, u"Persons"_s);

    // Nor is a copy pasted onto the page it prints.
    press(u"CopyAction"_s);
    clickOutline(u"Σελίδα: Persons"_s);
    // Pasting needs a band to put the copy in, so the sub-report's page gets one first. The
    // refusal names SubReport2 because the copy is given a free name before it is turned down.
    press(u"NewMasterDataAction"_s);
    const QByteArray beforePaste = designer.CurrentXml();
    press(u"PasteAction"_s);
    QCOMPARE(m_told.last(), u"Η υποεκτύπωση «SubReport2» δεν μπορεί να τυπώνει τη δική της σελίδα «Persons»"_s);
    QCOMPARE(designer.CurrentXml(), beforePaste);
    QCOMPARE(OxalReportWriter::toXml(saveAndLoad(u"SubReport.fr3"_s)), designer.CurrentXml());
}

void TestReportDesignerParts::childRichTextAndSubReportPrintOnceSavedAndReopened()
{
    TOxalReportDesigner &designer = *m_designer;
    TOxalReportDesignProperties &properties = *designer.Properties();
    press(u"NewMasterDataAction"_s);
    press(u"NewMemoAction"_s);
    typeText(properties.text, u"Πελάτης [FRSet.\"NAME\"]"_s);
    // The memo was the last thing chosen, so the band is picked again before the child band is
    // added after it.
    clickOutline(u"Κύρια δεδομένα: MasterData1"_s);
    press(u"NewChildAction"_s);
    press(u"NewMemoAction"_s);
    typeText(properties.text, u"Σημείωση θυγατρικής"_s);
    // The rich text under the note, in the child band too: a bold word by
    // the key, then a field.
    press(u"NewRichTextAction"_s);
    designer.View()->setFocus();
    // A new object is put beside the one before it, so the rich text starts level with the note.
    // Four grid steps down give it a line of its own, on which the line order checked in the PDF
    // depends.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(designer.View()->viewport(), Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(properties.richText->isVisible(), 60000);
    properties.richText->setFocus();
    // Bold is switched on with everything selected, and the typed word replaces the selection in
    // that format. The second Ctrl+B switches it off for the rest.
    QTest::keyClick(properties.richText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(properties.richText, Qt::Key_B, Qt::ControlModifier);
    typeLetters(properties.richText, u"Έντονο"_s);
    QTest::keyClick(properties.richText, Qt::Key_B, Qt::ControlModifier);
    typeLetters(properties.richText, u" απλό [FRSet.\"NAME\"]"_s);
    typeText(properties.richText, QString());
    const TOxalReportObject &rich = designer.Template().pages.first().bands.at(1).objects.last();
    QCOMPARE(rich.kind, TOxalReportObjectKind::RichText);
    QVERIFY2(rich.text.source().contains(u"\\b"_s), qPrintable(rich.text.source()));
    // A summary with a sub-report, whose page lists the rows again.
    press(u"NewReportSummaryAction"_s);
    press(u"NewSubReportAction"_s);
    const QString subPage = designer.Template().pages.at(1).name;
    // The page has to be chosen first, or the new band would go to the first page, where the
    // summary was just added.
    clickOutline(u"Σελίδα: "_s + subPage);
    press(u"NewMasterDataAction"_s);
    press(u"NewMemoAction"_s);
    typeText(properties.text, u"Υπο [FRSet.\"NAME\"]"_s);
    QCOMPARE(designer.Template().pages.at(1).bands.value(0).objects.size(), 1);

    const QByteArray xml = OxalReportWriter::toXml(saveAndLoad(u"AllParts.fr3"_s));
    QCOMPARE(xml, designer.CurrentXml());
    // The designer is destroyed before its file is opened again, so nothing of the live design can
    // help the second one. The references taken from it above are dead from here on.
    m_designer.reset();
    // This designer is given no data set: opening a template and writing it back must not depend
    // on one.
    TOxalReportDesigner reopened;
    QVERIFY2(reopened.Open(m_answer, m_reports), qPrintable(reopened.ErrorText()));
    QCOMPARE(reopened.CurrentXml(), xml);

    TOxalReport report;
    QVERIFY2(report.LoadFromFile(m_answer), qPrintable(report.ErrorText()));
    // The rows belong to the fixture and outlive the report, which is local to this test.
    report.AddDataSet(u"FRSet"_s, m_rows.get());
    const QString pdf = m_dir.filePath(u"AllParts.pdf"_s);
    QVERIFY2(report.ExportToPdf(pdf, u"Tavrion"_s, u"test"_s), qPrintable(report.ErrorText()));
    // The template has two pages but prints one: the sub-report's page appears inside the summary,
    // not on a sheet of its own.
    QCOMPARE(ReportTest::pdfPageCount(pdf), 1);
    QStringList lines;
    for (const QString &line : ReportTest::pdfPageText(pdf, 1).split(u'\n')) {
        // Blank lines and runs of spaces come from how text is laid out on the page, so both are
        // dropped before comparing.
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    QCOMPARE(lines, (QStringList{u"Πελάτης Παπαδόπουλος"_s, u"Σημείωση θυγατρικής"_s, u"Έντονο απλό Παπαδόπουλος"_s,
                                 u"Υπο Παπαδόπουλος"_s}));
    // The tag closes right after the first word, so the bold neither got lost on the way through
    // the file nor spread to the rest of the line.
    QVERIFY(ReportTest::pdfPageXml(pdf, 1).contains(u"<b>Έντονο</b>"_s));
}

// Supplies main() with the application object that widgets need. The generated moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestReportDesignerParts)
#include "tst_ReportDesignerParts.moc"
