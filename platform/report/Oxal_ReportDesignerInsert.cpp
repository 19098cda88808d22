// The designer's new parts: bands, objects and pages, an empty template,
// and the report's script in a tab of its own.

#include "Oxal_ReportDesigner.h"

#include "Oxal_ReportDesignEdits.h"
#include "Oxal_ReportDesignLinks.h"
#include "Oxal_ReportError.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

// File dialog filters in Qt's form: a caption, then the name patterns in brackets. TemplateFilter
// goes with the save dialog, PictureFilter with the open dialog.
const QString PictureFilter = u"Εικόνες (*.png *.jpg *.jpeg *.bmp *.gif)"_s;
const QString TemplateFilter = u"Πρότυπα Εκτυπώσεων (*.fr3)"_s;

// The width between the side margins, in report units. The page keeps its sizes in millimetres, so
// 210 wide with margins of 10 and 10 gives 190 times OxalReportUnitsPerMm.
double printableWidth(const TOxalReportPage &page)
{
    return (page.paperWidth - page.leftMargin - page.rightMargin) * OxalReportUnitsPerMm;
}

} // namespace

void TOxalReportDesigner::buildScriptTab(const TOxalReportDesignerWidgets &widgets)
{
    // An editor handed by the caller keeps its own font; the plain one gets the system's
    // fixed-width font. m_tabs must exist before this runs.
    m_script = widgets.scriptEditor ? widgets.scriptEditor() : new QPlainTextEdit;
    m_script->setObjectName(u"ScriptEditor"_s);
    if (!widgets.scriptEditor)
        m_script->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_tabs->addTab(m_script, u"Σενάριο"_s);
    connect(m_script, &QPlainTextEdit::textChanged, this, [this] { updateTitle(); });
    // Leaving the tab keeps the script as one step of the undo stack.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { commitScript(); });
}

// The editor runs ahead of the template while the user types: m_report.script keeps the old text
// until commitScript() pushes the change.
bool TOxalReportDesigner::scriptEdited() const
{
    return m_script->toPlainText() != m_report.script;
}

void TOxalReportDesigner::commitScript()
{
    // Switching between tabs with the script untouched must not leave empty steps on the undo
    // stack.
    if (!scriptEdited())
        return;
    TOxalReportTemplate after = m_report;
    after.script = m_script->toPlainText();
    // push() runs the change's redo at once, so the template takes the new script here. The
    // present selection goes along with the change.
    m_undo->push(new Change(*this, u"Σενάριο"_s, std::move(after), selection()));
}

// The first two menus take actions that already exist, found by object name, so those must be
// built before this runs. The insert menu makes its own actions and shares each with a tool bar.
void TOxalReportDesigner::buildInsertActions()
{
    QMenu *templateMenu = menuBar()->addMenu(u"Πρότυπο"_s);
    for (const QString &name : {u"NewTemplateAction"_s, u"SaveAction"_s, u"SaveAsAction"_s, u"PreviewAction"_s})
        templateMenu->addAction(Action(name));
    QMenu *editMenu = menuBar()->addMenu(u"Επεξεργασία"_s);
    for (const QString &name : {u"UndoAction"_s, u"RedoAction"_s, u"CutAction"_s, u"CopyAction"_s, u"PasteAction"_s,
                                u"DeleteAction"_s})
        editMenu->addAction(Action(name));

    // A row for the bands and one for the objects and pages, so that every
    // caption fits a 1366 pixels wide screen.
    QMenu *insertMenu = menuBar()->addMenu(u"Εισαγωγή"_s);
    // One action serves both the menu and the tool bar, so its caption and enabled state agree in
    // the two places. The window owns it, and its object name is what Action() is asked for.
    const auto add = [this](QMenu *menu, QToolBar *tools, const QString &name, const QString &caption,
                            const std::function<void()> &run) {
        auto *action = new QAction(caption, this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, run);
        menu->addAction(action);
        tools->addAction(action);
    };
    addToolBarBreak();
    QToolBar *bandTools = toolBar(u"Ζώνες"_s, u"BandTools"_s);
    QMenu *bands = insertMenu->addMenu(u"Ζώνη"_s);
    // The kind is copied into the lambda because `choice` is a reference that ends with its turn
    // of the loop, long before the action is triggered.
    for (const auto &choice : OxalReportDesignParts::bandChoices())
        add(bands, bandTools, u"New%1Action"_s.arg(choice.key), choice.caption,
            [this, kind = choice.kind] { AddBand(kind); });
    bandTools->addSeparator();
    add(insertMenu, bandTools, u"DeleteBandAction"_s, u"Διαγραφή ζώνης"_s, [this] { DeleteBand(); });
    addToolBarBreak();
    QToolBar *objectTools = toolBar(u"Αντικείμενα"_s, u"ObjectTools"_s);
    QMenu *objects = insertMenu->addMenu(u"Αντικείμενο"_s);
    for (const auto &choice : OxalReportDesignParts::objectChoices())
        add(objects, objectTools, u"New%1Action"_s.arg(choice.key), choice.caption,
            [this, kind = choice.kind] { AddObject(kind); });
    objectTools->addSeparator();
    add(insertMenu, objectTools, u"NewPageAction"_s, u"Νέα σελίδα"_s, [this] { AddPage(); });
    add(insertMenu, objectTools, u"DeletePageAction"_s, u"Διαγραφή σελίδας"_s, [this] { DeletePage(); });
}

// The ChooseFile hook takes the place of both dialogs when it is set. An empty answer means that
// no file was chosen, and callers then stop without a message.
QString TOxalReportDesigner::chooseFile(const QString &caption, const QString &filter, bool forSaving)
{
    if (ChooseFile)
        return ChooseFile(caption, filter, forSaving);
    return forSaving ? QFileDialog::getSaveFileName(this, caption, m_reportFolder, filter)
                     : QFileDialog::getOpenFileName(this, caption, m_reportFolder, filter);
}

void TOxalReportDesigner::saveAsChosen()
{
    const QString file = chooseFile(u"Αποθήκευση προτύπου"_s, TemplateFilter, true);
    // A cancelled dialog ends quietly; a refused or failed save is told with the text left in
    // m_error.
    if (!file.isEmpty() && !SaveAs(file))
        tell(m_error);
}

void TOxalReportDesigner::NewTemplate()
{
    if (IsModified() && !ask(u"Οι αλλαγές στο πρότυπο δεν αποθηκεύτηκαν. Να ξεκινήσει νέο πρότυπο χωρίς αποθήκευση;"_s))
        return;
    // The old steps hold whole templates of the design being left, so they go first: undoing into
    // them from the new template would bring the old one back.
    m_undo->clear();
    // With the name and all kept bytes emptied, nothing ties the new design to the file that was
    // open before.
    m_fileName.clear();
    m_fileBytes.clear();
    m_openedBytes.clear();
    m_openedXml.clear();
    // The empty template has one page, which becomes the chosen one, with no band chosen yet.
    m_currentPage = 0;
    m_currentBand = -1;
    m_script->clear();
    apply(OxalReportDesignParts::emptyTemplate(m_reportFolder), {});
    // The new template counts as unchanged from here. Bringing the view forward next may leave the
    // script tab and so call commitScript(), which is why the new template is applied before it.
    m_undo->setClean();
    m_tabs->setCurrentWidget(m_view);
    updateTitle();
}

// The first data set the caller handed, else the one the template reads.
QString TOxalReportDesigner::defaultDataSet() const
{
    // The name alone is needed, so an entry counts even when its data set has since been destroyed
    // and its QPointer is null.
    for (const auto &[name, rows] : m_dataSets)
        return name;
    for (const TOxalReportPage &page : m_report.pages) {
        for (const TOxalReportBand &band : page.bands) {
            if (!band.dataSetName.isEmpty())
                return band.dataSetName;
        }
    }
    return u"FRSet"_s;
}

// The first field of the first data set: a group changes with it.
QString TOxalReportDesigner::defaultGroupCondition() const
{
    // Data sets that are gone or have no fields are passed over. A set FRSet whose first field is
    // CODE gives <FRSet."CODE">.
    for (const auto &[name, rows] : m_dataSets) {
        if (rows && rows->fieldCount() > 0)
            return u"<%1.\"%2\">"_s.arg(name, rows->field(0)->name());
    }
    // Without a field to name, the condition is a constant expression.
    return u"''"_s;
}

// The band is built in a copy of the template, so a refusal on the way leaves the design and the
// undo stack as they were; change() takes the finished copy.
void TOxalReportDesigner::AddBand(TOxalReportBandKind kind)
{
    if (m_currentPage < 0)
        return tell(u"Επιλέξτε τη σελίδα όπου θα μπει η ζώνη"_s);
    const bool child = kind == TOxalReportBandKind::Child;
    if (child && m_currentBand < 0)
        return tell(u"Επιλέξτε τη ζώνη μετά την οποία θα τυπώνεται η θυγατρική ζώνη"_s);
    TOxalReportTemplate after = m_report;
    TOxalReportPage &page = after.pages[m_currentPage];
    TOxalReportBand band = OxalReportDesignParts::newBand(after, kind, defaultDataSet(), defaultGroupCondition());
    if (child) {
        // A child band is tied to its parent by name, so a parent without a name cannot have one.
        band.parentBand = page.bands.at(m_currentBand).name;
        if (band.parentBand.isEmpty())
            return tell(u"Δώστε όνομα στη ζώνη πριν της προσθέσετε θυγατρική ζώνη"_s);
    }
    // The place is worked out before the insertion, which shifts the later bands by one. The new
    // band's index then becomes the chosen one, ahead of change().
    const int place = OxalReportDesignParts::bandPlace(page, kind, m_currentBand);
    page.bands.insert(place, band);
    m_currentBand = place;
    change(u"Νέα ζώνη"_s, std::move(after), {});
}

// The file is asked for first, so that cancelling costs nothing. The object is then built in a
// copy of the template, and the design changes once all steps have passed.
bool TOxalReportDesigner::AddObject(TOxalReportNewObject kind)
{
    if (m_currentPage < 0 || m_currentBand < 0) {
        tell(u"Επιλέξτε τη ζώνη όπου θα μπει το αντικείμενο"_s);
        return false;
    }
    QString picture;
    if (kind == TOxalReportNewObject::Picture) {
        picture = chooseFile(u"Εικόνα"_s, PictureFilter, false);
        if (picture.isEmpty())
            return false;
    }
    // The object is appended, so its index is the present count: in a band with three objects it
    // becomes index 3. change() gets this path as the selection.
    const TOxalReportObjectPath path{m_currentPage, m_currentBand,
                                     int(m_report.pages.at(m_currentPage).bands.at(m_currentBand).objects.size())};
    TOxalReportTemplate after = m_report;
    try {
        TOxalReportPage &page = after.pages[m_currentPage];
        TOxalReportBand &band = page.bands[m_currentBand];
        TOxalReportObject object = OxalReportDesignParts::newObject(after, band, printableWidth(page), kind);
        // The picture is stored relative to the report folder: with the folder /reports, the file
        // /reports/img/logo.png becomes img/logo.png.
        if (!picture.isEmpty())
            object.pictureName = QDir(m_reportFolder).relativeFilePath(QFileInfo(picture).absoluteFilePath());
        // The band grows to hold what is put in it.
        band.height = std::max(band.height, object.rect.bottom());
        // This appends a page and may move the page list in memory, so `page` and `band` must not
        // be used after it.
        if (kind == TOxalReportNewObject::SubReport)
            object.subReportPage = addSubReportPage(after);
        // The band is looked up again by index for that reason. The indexes still hold, since the
        // new page went to the end.
        after.pages[m_currentPage].bands[m_currentBand].objects.append(object);
        checkPictures(after);
    } catch (const TOxalReportError &error) {
        // An error thrown above drops the copy with the object and any new page in it, so the
        // design stays as it was.
        tell(error.message());
        return false;
    }
    change(u"Νέο αντικείμενο"_s, std::move(after), {path});
    return true;
}

// The page a new sub-report prints, after the template's pages.
QString TOxalReportDesigner::addSubReportPage(TOxalReportTemplate &report)
{
    // Added at the end so that the indexes of the existing pages, the chosen one among them, do
    // not change.
    report.pages.append(OxalReportDesignParts::newPage(report));
    return report.pages.last().name;
}

void TOxalReportDesigner::DeleteBand()
{
    if (m_currentPage < 0 || m_currentBand < 0)
        return tell(u"Επιλέξτε τη ζώνη που θα διαγραφεί"_s);
    TOxalReportTemplate after = m_report;
    OxalReportDesignLinks::removeBand(after.pages[m_currentPage], m_currentBand);
    // The old index would now point at another band or past the end, so no band stays chosen.
    m_currentBand = -1;
    change(u"Διαγραφή ζώνης"_s, std::move(after), {});
}

void TOxalReportDesigner::AddPage()
{
    TOxalReportTemplate after = m_report;
    // The new page follows the chosen one: after page 0 it goes to 1. With none chosen, -1 gives 0
    // and it goes to the front.
    const int place = m_currentPage + 1;
    after.pages.insert(place, OxalReportDesignParts::newPage(after));
    m_currentPage = place;
    m_currentBand = -1;
    change(u"Νέα σελίδα"_s, std::move(after), {});
}

void TOxalReportDesigner::DeletePage()
{
    if (m_report.pages.size() < 2)
        return tell(u"Η εκτύπωση χρειάζεται τουλάχιστον μία σελίδα"_s);
    if (m_currentPage < 0)
        return tell(u"Επιλέξτε τη σελίδα που θα διαγραφεί"_s);
    const QString pageName = m_report.pages.at(m_currentPage).name;
    // A sub-report refers to its page by name, so deleting a page in use would leave that object
    // pointing at nothing.
    const QString subReport = OxalReportDesignLinks::subReportOf(m_report, pageName);
    if (!subReport.isEmpty())
        return tell(u"Τη σελίδα «%1» την τυπώνει η υποεκτύπωση «%2»· διαγράψτε πρώτα την υποεκτύπωση"_s.arg(
            pageName, subReport));
    TOxalReportTemplate after = m_report;
    after.pages.removeAt(m_currentPage);
    // The index stays, and so chooses the page that followed, unless the last page went: deleting
    // index 2 of three pages gives min(2, 1) = 1.
    m_currentPage = std::min(m_currentPage, int(after.pages.size()) - 1);
    m_currentBand = -1;
    change(u"Διαγραφή σελίδας"_s, std::move(after), {});
}
