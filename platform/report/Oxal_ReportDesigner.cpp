/*
 * Runs the report design window: one template, m_report, is edited through the scene, the property
 * pane, the outline and the tool bars. An edit is made on a copy of m_report, which change pushes
 * onto the undo stack as a Change; the push calls apply, and apply takes the copy over and
 * rebuilds scene and outline. Object paths are indexes into m_report, so they hold just until the
 * next apply. m_currentPage and m_currentBand remember where a paste goes and what the property
 * pane shows while no object is chosen.
 */
#include "Oxal_ReportDesigner.h"

#include "Oxal_ReportDesignLinks.h"
#include "Oxal_ReportDesignProperties.h"
#include "Oxal_ReportDesignWidgets.h"
#include "Oxal_ReportError.h"
#include "Oxal_ReportLoader.h"
#include "Oxal_ReportWriter.h"

#include <Oxal_DataSet.h>

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoCommand>
#include <QUndoStack>

using namespace Qt::StringLiterals;

// Shared by the field list, which writes it, and the view, which looks for it; a type of its own
// keeps ordinary text drags from counting as fields.
const QString TOxalReportDesigner::FieldMimeType = u"application/x-oxal-report-field"_s;

namespace {

constexpr int PathRole = Qt::UserRole;
// A whole number of grid steps, so copies of objects that lie on the grid lie on it too.
constexpr double PasteOffset = OxalReportDesignEdits::GridStep * 5;
const QString WindowTitle = u"Σχεδίαση Εκτύπωσης"_s;

// A level that does not apply is -1: a page's row holds {2, -1, -1}, a band's {2, 0, -1}.
// outlineClicked reads the three back by position.
QVariant pathData(int page, int band, int object)
{
    return QVariantList{page, band, object};
}

} // namespace

// A change as the templates before and after it: undo and redo put one back
// whole, and with it the objects that were chosen.
class TOxalReportDesigner::Change : public QUndoCommand
{
public:
    // The "before" half is read from the designer here, so a Change must be built while m_report
    // and the selection are still the old ones.
    Change(TOxalReportDesigner &designer, const QString &what, TOxalReportTemplate after,
           QList<TOxalReportObjectPath> selection)
        : QUndoCommand(what)
        , m_designer(designer)
        , m_before(designer.m_report)
        , m_after(std::move(after))
        , m_selectionBefore(designer.selection())
        , m_selectionAfter(std::move(selection))
    {
    }
    // QUndoStack calls this from push as well, so the first run of redo is what makes the change
    // happen.
    void redo() override { m_designer.apply(m_after, m_selectionAfter); }
    void undo() override { m_designer.apply(m_before, m_selectionBefore); }

private:
    TOxalReportDesigner &m_designer;
    TOxalReportTemplate m_before;
    TOxalReportTemplate m_after;
    QList<TOxalReportObjectPath> m_selectionBefore;
    QList<TOxalReportObjectPath> m_selectionAfter;
};

// The order counts: the view needs the scene, and the actions need the view and the undo stack.
// The signals are connected last, because their handlers use the property pane.
TOxalReportDesigner::TOxalReportDesigner(QWidget *parent, const TOxalReportDesignerWidgets &widgets)
    : QMainWindow(parent)
    , m_undo(new QUndoStack(this))
    , m_scene(new TOxalReportDesignScene(*this, this))
    , m_makeToolBar(widgets.toolBar)
{
    setWindowTitle(WindowTitle);
    m_view = new TOxalReportDesignView(m_scene);
    m_view->nudged = [this](int dx, int dy, bool resize) { NudgeSelection(dx, dy, resize); };
    m_view->fieldDropped = [this](const QString &set, const QString &field, const QPointF &point) {
        return DropField(set, field, point);
    };
    m_previewPages = new QPrintPreviewWidget;
    m_tabs = new QTabWidget;
    m_tabs->addTab(m_view, u"Σχέδιο"_s);
    m_tabs->addTab(m_previewPages, u"Προεπισκόπηση"_s);
    buildScriptTab(widgets);
    setCentralWidget(m_tabs);
    buildPanes();
    buildActions();
    buildInsertActions();
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] { selectionChanged(); });
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] { updateTitle(); });
    // Fits a 1366×768 screen with the panes beside the sheet.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    resize(std::min(1300, available.width() - 40), std::min(720, available.height() - 40));
    statusBar()->showMessage(u"Βέλη: μετακίνηση, Shift+βέλη: μέγεθος, Ctrl+ροδέλα: μεγέθυνση"_s);
}

TOxalReportDesigner::~TOxalReportDesigner()
{
    // The scene's items and the undo stack's clean state announce their
    // going while this window is gone.
    m_scene->disconnect(this);
    m_undo->disconnect(this);
}

void TOxalReportDesigner::buildPanes()
{
    m_properties = new TOxalReportDesignProperties;
    m_properties->objectEdited = [this](const QString &what, const TOxalReportDesignProperties::ObjectEdit &edit) {
        const QList<TOxalReportObjectPath> chosen = selection();
        // An edit belongs to one object; with none or several chosen there is no single target,
        // and it is dropped.
        if (chosen.size() != 1)
            return;
        // The checks run on the copy, after the edit. If either throws, tryChange discards the
        // copy and m_report never sees the bad value.
        tryChange(what, [&](TOxalReportTemplate &report) {
            edit(OxalReportDesignEdits::objectAt(report, chosen.first()));
            checkPictures(report);
            Oxal_ReportCheckLinks(report);
        });
    };
    // A renamed band keeps its child bands, a renamed page its sub-reports.
    m_properties->bandEdited = [this](const QString &what, const TOxalReportDesignProperties::BandEdit &edit) {
        if (m_currentPage >= 0 && m_currentBand >= 0)
            tryChange(what, [&](TOxalReportTemplate &report) {
                TOxalReportPage &page = report.pages[m_currentPage];
                // The old name has to be taken before the edit runs, as afterwards nothing tells
                // which links pointed to this band. It is a copy, not a reference, for the same
                // reason.
                const QString before = page.bands.at(m_currentBand).name;
                edit(page.bands[m_currentBand]);
                OxalReportDesignLinks::renameBand(page, before, page.bands.at(m_currentBand).name);
                Oxal_ReportCheckLinks(report);
            });
    };
    m_properties->pageEdited = [this](const QString &what, const TOxalReportDesignProperties::PageEdit &edit) {
        if (m_currentPage >= 0)
            tryChange(what, [&](TOxalReportTemplate &report) {
                // Copied before the edit, as for a band: renamePage needs both names to find the
                // links to carry over.
                const QString before = report.pages.at(m_currentPage).name;
                edit(report.pages[m_currentPage]);
                OxalReportDesignLinks::renamePage(report, before, report.pages.at(m_currentPage).name);
            });
    };
    m_outline = new QTreeWidget;
    m_outline->setHeaderLabel(u"Δομή"_s);
    connect(m_outline, &QTreeWidget::itemClicked, this, [this] { outlineClicked(); });
    connect(m_outline, &QTreeWidget::itemActivated, this, [this] { outlineClicked(); });
    m_fields = new TOxalReportFieldList;

    const auto dock = [this](const QString &title, const QString &name, QWidget *widget, Qt::DockWidgetArea area) {
        auto *pane = new QDockWidget(title, this);
        // QMainWindow knows docks and tool bars by object name when it saves or restores a layout,
        // so these names must stay unique and stable.
        pane->setObjectName(name);
        pane->setWidget(widget);
        pane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        addDockWidget(area, pane);
        return pane;
    };
    QDockWidget *outline = dock(u"Δομή"_s, u"OutlinePane"_s, m_outline, Qt::LeftDockWidgetArea);
    QDockWidget *fields = dock(u"Δεδομένα"_s, u"DataPane"_s, m_fields, Qt::LeftDockWidgetArea);
    splitDockWidget(outline, fields, Qt::Vertical);
    QDockWidget *properties = dock(u"Ιδιότητες"_s, u"PropertiesPane"_s, m_properties, Qt::RightDockWidgetArea);
    resizeDocks({outline, properties}, {230, 290}, Qt::Horizontal);
}

void TOxalReportDesigner::buildActions()
{
    struct Entry
    {
        QString name;
        QString caption;
        QKeySequence keys;
        std::function<void()> run;
        bool separatorBefore;
    };
    const QList<Entry> entries = {
        {u"NewTemplateAction"_s, u"Νέο πρότυπο"_s, QKeySequence::New, [this] { NewTemplate(); }, false},
        {u"SaveAction"_s, u"Αποθήκευση"_s, QKeySequence::Save,
         [this] {
             // A template without a file has nowhere to be saved, so Save turns into Save as. Save
             // itself just records its error, and the message is shown here.
             if (m_fileName.isEmpty())
                 saveAsChosen();
             else if (!Save())
                 tell(m_error);
         },
         false},
        {u"SaveAsAction"_s, u"Αποθήκευση ως…"_s, QKeySequence::SaveAs, [this] { saveAsChosen(); }, false},
        {u"PreviewAction"_s, u"Προεπισκόπηση"_s, Qt::Key_F5, [this] { Preview(); }, false},
        {u"CutAction"_s, u"Αποκοπή"_s, QKeySequence::Cut, [this] { CutSelection(); }, true},
        {u"CopyAction"_s, u"Αντιγραφή"_s, QKeySequence::Copy, [this] { CopySelection(); }, false},
        {u"PasteAction"_s, u"Επικόλληση"_s, QKeySequence::Paste, [this] { Paste(); }, false},
        {u"DeleteAction"_s, u"Διαγραφή"_s, QKeySequence::Delete, [this] { DeleteSelection(); }, false},
        {u"AlignLeftAction"_s, u"Στοίχιση αριστερά"_s, {}, [this] { AlignSelection(TOxalReportAlignEdge::Left); }, true},
        {u"AlignCentreAction"_s, u"Στοίχιση στο κέντρο"_s, {},
         [this] { AlignSelection(TOxalReportAlignEdge::HorizontalCentre); }, false},
        {u"AlignRightAction"_s, u"Στοίχιση δεξιά"_s, {}, [this] { AlignSelection(TOxalReportAlignEdge::Right); }, false},
        {u"AlignTopAction"_s, u"Στοίχιση πάνω"_s, {}, [this] { AlignSelection(TOxalReportAlignEdge::Top); }, false},
        {u"AlignMiddleAction"_s, u"Στοίχιση στη μέση"_s, {},
         [this] { AlignSelection(TOxalReportAlignEdge::VerticalCentre); }, false},
        {u"AlignBottomAction"_s, u"Στοίχιση κάτω"_s, {}, [this] { AlignSelection(TOxalReportAlignEdge::Bottom); }, false},
        {u"SpaceAcrossAction"_s, u"Ίσες αποστάσεις οριζόντια"_s, {}, [this] { SpaceSelection(Qt::Horizontal); }, false},
        {u"SpaceDownAction"_s, u"Ίσες αποστάσεις κάθετα"_s, {}, [this] { SpaceSelection(Qt::Vertical); }, false},
        {u"ZoomInAction"_s, u"Μεγέθυνση"_s, QKeySequence::ZoomIn, [this] { m_view->zoomBy(1.25); }, true},
        {u"ZoomOutAction"_s, u"Σμίκρυνση"_s, QKeySequence::ZoomOut, [this] { m_view->zoomBy(0.8); }, false},
    };
    // Rows of their own, so that every caption fits a 1366 pixels wide screen.
    QToolBar *tools = toolBar(u"Εργαλεία"_s, u"DesignTools"_s);
    for (const Entry &entry : entries) {
        // The first alignment entry opens a second row; the new row takes the place of the
        // separator that its entry asks for.
        if (entry.name == u"AlignLeftAction"_s) {
            addToolBarBreak();
            tools = toolBar(u"Στοίχιση"_s, u"AlignTools"_s);
        } else if (entry.separatorBefore) {
            tools->addSeparator();
        }
        auto *action = new QAction(entry.caption, this);
        action->setObjectName(entry.name);
        action->setShortcut(entry.keys);
        // Delete works just while the focus is in the view, to which the action is added below. As
        // a window shortcut it would compete with Delete in the script and in the property fields.
        action->setShortcutContext(entry.name == u"DeleteAction"_s ? Qt::WidgetWithChildrenShortcut
                                                                    : Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, entry.run);
        if (entry.name == u"DeleteAction"_s)
            m_view->addAction(action);
        tools->addAction(action);
        // Undo and redo are made here, not in the table, because they are wired to the stack for
        // their enabled state and hint as well. Their place is after Preview, and the separator of
        // Cut closes the group.
        if (entry.name == u"PreviewAction"_s) {
            QAction *undo = stepAction(u"Αναίρεση"_s, u"UndoAction"_s, QKeySequence::Undo);
            connect(undo, &QAction::triggered, m_undo, &QUndoStack::undo);
            connect(m_undo, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
            connect(m_undo, &QUndoStack::undoTextChanged, undo,
                    [undo](const QString &step) { undo->setToolTip(u"Αναίρεση: "_s + step); });
            QAction *redo = stepAction(u"Επανάληψη"_s, u"RedoAction"_s, QKeySequence::Redo);
            connect(redo, &QAction::triggered, m_undo, &QUndoStack::redo);
            connect(m_undo, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
            connect(m_undo, &QUndoStack::redoTextChanged, redo,
                    [redo](const QString &step) { redo->setToolTip(u"Επανάληψη: "_s + step); });
            tools->addSeparator();
            tools->addAction(undo);
            tools->addAction(redo);
        }
    }
    auto *grid = new QAction(u"Πλέγμα 0,1 cm"_s, this);
    grid->setObjectName(u"GridAction"_s);
    grid->setCheckable(true);
    // Set before the connection, so the starting state comes from m_grid and is not written back
    // to it.
    grid->setChecked(m_grid);
    connect(grid, &QAction::toggled, this, [this](bool on) { m_grid = on; });
    tools->addSeparator();
    tools->addAction(grid);
}

QToolBar *TOxalReportDesigner::toolBar(const QString &title, const QString &name)
{
    // The caller may supply its own kind of tool bar; without a factory a plain one is made.
    QToolBar *tools = m_makeToolBar ? m_makeToolBar() : new QToolBar;
    tools->setWindowTitle(title);
    tools->setObjectName(name);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(tools);
    return tools;
}

// An undo or redo button keeps its caption, so the tool bar never reflows
// under the pointer; the step it takes back is in its hint.
QAction *TOxalReportDesigner::stepAction(const QString &caption, const QString &objectName, QKeySequence::StandardKey keys)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(objectName);
    action->setShortcut(keys);
    // The stack signals just changes of canUndo and canRedo. An empty stack has neither, so the
    // button must start disabled to agree with it.
    action->setEnabled(false);
    return action;
}

QAction *TOxalReportDesigner::Action(const QString &objectName) const
{
    // Finds the actions by the object names given in this class, which makes those names part of
    // the interface; an unknown name gives null.
    return findChild<QAction *>(objectName);
}

QGraphicsView *TOxalReportDesigner::View() const
{
    return m_view;
}

bool TOxalReportDesigner::Open(const QString &fileName, const QString &reportFolder)
{
    // Without a given folder the template's own folder becomes the root that pictures and Save as
    // are held to.
    m_reportFolder = reportFolder.isEmpty() ? QFileInfo(fileName).absolutePath() : reportFolder;
    TOxalReportTemplate report;
    try {
        report = OxalReportLoader::loadForDesign(fileName, m_reportFolder);
    } catch (const TOxalReportError &error) {
        return fail(error.message());
    }
    // This is the last step that can fail. Up to here m_report, m_fileName and the undo steps are
    // untouched, so a failed Open leaves the earlier template on screen.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    m_fileBytes = file.readAll();
    // The bytes as read and, below, the same template as the writer puts it: CurrentXml needs the
    // pair to tell whether anything differs from what was opened.
    m_openedBytes = m_fileBytes;
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    m_openedXml = OxalReportWriter::toXml(report);
    m_undo->clear();
    // Set before apply, which keeps a current page that is still in range and would otherwise
    // carry over the page of the earlier template.
    m_currentPage = report.pages.isEmpty() ? -1 : 0;
    m_currentBand = -1;
    // apply refills the editor just when the script differs from the one in m_report. Two
    // templates with equal scripts would leave text typed for the first in the editor, so it is
    // filled here in any case.
    m_script->setPlainText(report.script);
    apply(report, {});
    // Put off to the event loop, when a window being shown has had its layout and the viewport its
    // real width. The view as context drops the call if it is deleted first.
    QTimer::singleShot(0, m_view, [this] { m_view->fitWidth(); });
    m_undo->setClean();
    updateTitle();
    if (!KeptElements().isEmpty())
        tell(u"Το πρότυπο έχει στοιχεία που ο σχεδιαστής δεν γνωρίζει· κρατιούνται όπως είναι: %1"_s.arg(
            KeptElements().join(u", "_s)));
    // tell above also writes m_error; a successful Open must not leave that notice behind as an
    // error.
    m_error.clear();
    return true;
}

QStringList TOxalReportDesigner::KeptElements() const
{
    QList<TOxalReportForeign> all = m_report.foreign;
    for (const TOxalReportPage &page : m_report.pages) {
        all += page.foreign;
        for (const TOxalReportBand &band : page.bands)
            all += band.foreign;
    }
    // Gathered by level, report first and then page by page, so they are put back into the order
    // of the file's lines.
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
    QStringList names;
    for (const TOxalReportForeign &element : all)
        names << u"«%1» (γραμμή %2)"_s.arg(element.name).arg(element.line);
    return names;
}

QByteArray TOxalReportDesigner::CurrentXml() const
{
    // Writing a template out may change its layout even when nothing was edited. If the output
    // equals that of the opened template, the file's own bytes are returned, also after edits that
    // were all undone.
    const QByteArray xml = OxalReportWriter::toXml(m_report);
    return xml == m_openedXml ? m_openedBytes : xml;
}

bool TOxalReportDesigner::IsModified() const
{
    // Text still in the script editor is not on the undo stack yet, so a clean stack alone does
    // not mean there is nothing to save.
    return !m_undo->isClean() || scriptEdited();
}

bool TOxalReportDesigner::Save()
{
    // Brings typed script text into m_report first; CurrentXml reads just the template and would
    // leave it out.
    commitScript();
    if (m_fileName.isEmpty())
        return fail(u"Δεν έχει ανοιχτεί πρότυπο"_s);
    // m_fileBytes is what this window last read or wrote. A difference means someone else wrote
    // the file since, and the user must agree before it is overwritten.
    if (changedOnDisk()
        && !ask(u"Το πρότυπο «%1» άλλαξε στον δίσκο από τότε που ανοίχτηκε (ίσως από άλλον χρήστη). "
                "Να γραφτούν οι δικές σας αλλαγές επάνω του;"_s.arg(m_fileName)))
        return fail(u"Η αποθήκευση ακυρώθηκε· το αρχείο στον δίσκο έμεινε όπως ήταν"_s);
    return writeTo(m_fileName);
}

bool TOxalReportDesigner::SaveAs(const QString &fileName)
{
    commitScript();
    // From here on the resolved path is used, not the name as typed, so the comparison with
    // m_fileName is between like forms. An empty result means outside the folder.
    const QString target = OxalReportLoader::insideFolder(m_reportFolder, fileName);
    if (target.isEmpty())
        return fail(u"Το πρότυπο αποθηκεύεται μόνο μέσα στον φάκελο των εκτυπώσεων (%1)"_s.arg(m_reportFolder));
    // Choosing the open file again is a plain Save with its check for changes on disk, not a
    // refusal because the file exists.
    if (target == m_fileName)
        return Save();
    if (QFileInfo::exists(target))
        return fail(u"Το αρχείο «%1» υπάρχει ήδη· διαλέξτε νέο όνομα"_s.arg(target));
    if (!writeTo(target))
        return false;
    m_fileName = target;
    // writeTo may already have refreshed the title through cleanChanged, but with the old name,
    // and on a stack that was clean no signal comes at all.
    updateTitle();
    return true;
}

bool TOxalReportDesigner::writeTo(const QString &fileName)
{
    const QByteArray xml = CurrentXml();
    try {
        OxalReportWriter::save(xml, fileName);
    } catch (const TOxalReportError &error) {
        return fail(error.message());
    }
    // Reached just when the write did not throw. These bytes become the new base for
    // changedOnDisk, and the stack's present position the new unmodified state.
    m_fileBytes = xml;
    m_undo->setClean();
    statusBar()->showMessage(u"Αποθηκεύτηκε: %1"_s.arg(fileName), 5000);
    m_error.clear();
    return true;
}

bool TOxalReportDesigner::changedOnDisk() const
{
    QFile file(m_fileName);
    // A file that exists but cannot be read counts as changed, so the user is asked. One that is
    // gone counts as unchanged, and Save simply writes it again.
    if (!file.open(QIODevice::ReadOnly))
        return QFileInfo::exists(m_fileName);
    return file.readAll() != m_fileBytes;
}

void TOxalReportDesigner::checkPictures(TOxalReportTemplate &report) const
{
    for (TOxalReportPage &page : report.pages) {
        for (TOxalReportBand &band : page.bands) {
            for (TOxalReportObject &object : band.objects) {
                if (object.kind != TOxalReportObjectKind::Picture)
                    continue;
                // Besides checking, this refreshes the resolved path, so a new picture name takes
                // effect in the same step. The throw ends the edit in tryChange.
                object.pictureFile = OxalReportLoader::insideFolder(m_reportFolder, object.pictureName);
                if (object.pictureFile.isEmpty())
                    throw TOxalReportError(
                        u"Η εικόνα «%1» δεν βρίσκεται στον φάκελο των εκτυπώσεων"_s.arg(object.pictureName));
            }
        }
    }
}

void TOxalReportDesigner::AddDataSet(const QString &name, TOxalDataSet *rows)
{
    // The pointer is kept and read again at each Preview, so the rows must outlive their use here.
    // It must not be null, as the field list reads the fields at once.
    m_dataSets.append({name, rows});
    m_fields->addDataSet(name, *rows);
}

double TOxalReportDesigner::gridStep() const
{
    // Zero stands for no snapping, and callers such as DropField test it as a condition before
    // dividing by it.
    return m_grid ? OxalReportDesignEdits::GridStep : 0;
}

void TOxalReportDesigner::SetGridSnap(bool on)
{
    // Goes through the button, whose toggled signal sets m_grid, so that the two cannot disagree.
    Action(u"GridAction"_s)->setChecked(on);
}

void TOxalReportDesigner::change(const QString &what, TOxalReportTemplate after,
                                 QList<TOxalReportObjectPath> selection)
{
    // The script typed so far is a change of its own, before this one, so
    // that this one does not put the old script back.
    if (scriptEdited()) {
        commitScript();
        // after was copied before the script was committed and still holds the old text.
        after.script = m_report.script;
    }
    // The stack owns the Change and runs its redo inside push, so on return the change is applied
    // and the scene's items are new ones.
    m_undo->push(new Change(*this, what, std::move(after), std::move(selection)));
}

// The mouse's changes come from inside the items' own events; the scene is
// rebuilt once those are over.
void TOxalReportDesigner::changeLater(const QString &what, TOxalReportTemplate after,
                                      QList<TOxalReportObjectPath> selection)
{
    // The template and the paths are captured by value because the caller's are gone when this
    // runs. With this window as context, closing and deleting it cancels the call.
    QTimer::singleShot(0, this, [this, what, after = std::move(after), selection = std::move(selection)] {
        change(what, after, selection);
    });
}

bool TOxalReportDesigner::tryChange(const QString &what, const std::function<void(TOxalReportTemplate &)> &edit)
{
    TOxalReportTemplate after = m_report;
    try {
        edit(after);
    } catch (const TOxalReportError &error) {
        tell(error.message());
        // Puts the stored values back into the pane, which still shows the refused input.
        showProperties();
        return false;
    }
    change(what, std::move(after), selection());
    return true;
}

void TOxalReportDesigner::apply(const TOxalReportTemplate &report, const QList<TOxalReportObjectPath> &selection)
{
    // Rebuilding and selecting make the scene announce selection changes. While this is set,
    // selectionChanged ignores them, so a half-built state neither moves the current band nor
    // fills the pane.
    m_applying = true;
    // A script typed and not yet a step stays through the steps of others.
    const bool scriptChanged = report.script != m_report.script;
    m_report = report;
    if (m_currentPage >= m_report.pages.size())
        m_currentPage = m_report.pages.isEmpty() ? -1 : 0;
    // The page is tested first, since at() must not be called with -1. An undo may have taken away
    // the band that was current, and then the page itself becomes current.
    if (m_currentPage < 0 || m_currentBand >= m_report.pages.at(m_currentPage).bands.size())
        m_currentBand = -1;
    m_scene->rebuild();
    // The items were made anew by rebuild, so the selection is restored by path; a path without an
    // item is passed over.
    for (const TOxalReportObjectPath &path : selection) {
        if (TOxalReportObjectItem *item = m_scene->itemOf(path))
            item->setSelected(true);
    }
    rebuildOutline();
    if (scriptChanged)
        m_script->setPlainText(m_report.script);
    m_applying = false;
    showProperties();
}

QList<TOxalReportObjectPath> TOxalReportDesigner::selection() const
{
    QList<TOxalReportObjectPath> paths;
    // The paths come in the order of the scene's items, not in the order of clicking.
    for (TOxalReportObjectItem *item : m_scene->objectItems()) {
        if (item->isSelected())
            paths << item->path();
    }
    return paths;
}

void TOxalReportDesigner::selectionChanged()
{
    if (m_applying)
        return;
    const QList<TOxalReportObjectPath> chosen = selection();
    // An empty selection leaves page and band as they were, so after a click beside the objects
    // Paste still knows its band.
    if (!chosen.isEmpty()) {
        m_currentPage = chosen.first().page;
        m_currentBand = chosen.first().band;
    }
    showProperties();
}

void TOxalReportDesigner::showProperties()
{
    const QList<TOxalReportObjectPath> chosen = selection();
    // findObject may be dereferenced unchecked because apply rebuilds the scene whenever m_report
    // is replaced, so an item's path points to an existing object. Several chosen objects fall
    // through to showNothing.
    if (chosen.size() == 1)
        m_properties->showObject(*OxalReportDesignEdits::findObject(m_report, chosen.first()));
    else if (chosen.isEmpty() && m_currentPage >= 0 && m_currentBand >= 0) {
        QStringList names;
        for (const auto &[name, rows] : m_dataSets)
            names << name;
        m_properties->showBand(m_report.pages.at(m_currentPage).bands.at(m_currentBand), names);
    } else if (chosen.isEmpty() && m_currentPage >= 0)
        m_properties->showPage(m_report.pages.at(m_currentPage));
    else
        m_properties->showNothing();
}

void TOxalReportDesigner::bandClicked(int page, int band)
{
    m_currentPage = page;
    m_currentBand = band;
    // A chosen object goes before the band in showProperties, so the band is shown just when
    // nothing is selected.
    showProperties();
}

void TOxalReportDesigner::rebuildOutline()
{
    m_outline->clear();
    for (int p = 0; p < m_report.pages.size(); ++p) {
        const TOxalReportPage &page = m_report.pages.at(p);
        auto *pageItem = new QTreeWidgetItem(m_outline, {u"Σελίδα: "_s + page.name});
        // The loop indexes are the path, so the rows must be rebuilt whenever the template
        // changes; apply sees to that.
        pageItem->setData(0, PathRole, pathData(p, -1, -1));
        for (int b = 0; b < page.bands.size(); ++b) {
            const TOxalReportBand &band = page.bands.at(b);
            auto *bandItem = new QTreeWidgetItem(pageItem, {OxalReportDesignEdits::bandCaption(band)});
            bandItem->setData(0, PathRole, pathData(p, b, -1));
            for (int o = 0; o < band.objects.size(); ++o) {
                auto *objectItem = new QTreeWidgetItem(bandItem, {band.objects.at(o).name});
                objectItem->setData(0, PathRole, pathData(p, b, o));
            }
        }
    }
    m_outline->expandAll();
}

void TOxalReportDesigner::outlineClicked()
{
    QTreeWidgetItem *item = m_outline->currentItem();
    if (!item)
        return;
    const QVariantList path = item->data(0, PathRole).toList();
    m_currentPage = path.at(0).toInt();
    m_currentBand = path.at(1).toInt();
    // The current page and band come from the row. Letting selectionChanged run would add nothing
    // but a refresh of the pane for each signal, so one showProperties at the end does.
    m_applying = true;
    m_scene->clearSelection();
    // For a page's or a band's row the object index is -1, which finds no item, and the selection
    // stays empty.
    if (TOxalReportObjectItem *object = m_scene->itemOf({m_currentPage, m_currentBand, path.at(2).toInt()})) {
        object->setSelected(true);
        m_view->ensureVisible(object);
    }
    m_applying = false;
    showProperties();
}

void TOxalReportDesigner::SelectObjects(const QStringList &names)
{
    m_scene->clearSelection();
    for (const QString &name : names) {
        // m_applying is not set here, so selectionChanged runs and the current band follows the
        // objects. A name without an item is skipped.
        if (TOxalReportObjectItem *item = m_scene->itemOf(OxalReportDesignEdits::pathOf(m_report, name)))
            item->setSelected(true);
    }
}

QStringList TOxalReportDesigner::SelectedObjects() const
{
    QStringList names;
    for (const TOxalReportObjectPath &path : selection())
        names << OxalReportDesignEdits::findObject(m_report, path)->name;
    return names;
}

void TOxalReportDesigner::NudgeSelection(int dx, int dy, bool resize)
{
    const QList<TOxalReportObjectPath> chosen = selection();
    if (chosen.isEmpty())
        return;
    // Off the grid a key press moves by one unit. The step is added to the position as it is: an
    // object lying between grid lines stays between them.
    const double step = m_grid ? OxalReportDesignEdits::GridStep : 1;
    TOxalReportTemplate after = m_report;
    for (const TOxalReportObjectPath &path : chosen) {
        QRectF &rect = OxalReportDesignEdits::objectAt(after, path).rect;
        // Left and up shrink, right and down grow. A width of 0.5 nudged by -1 would be -0.5 and
        // stops at 0, so the rectangle never turns inside out.
        if (resize)
            rect.setSize(QSizeF(std::max(0.0, rect.width() + dx * step), std::max(0.0, rect.height() + dy * step)));
        else
            rect.translate(dx * step, dy * step);
    }
    change(resize ? u"Μέγεθος"_s : u"Μετακίνηση"_s, std::move(after), chosen);
}

// Compares where the items now are with m_report, which the drag has not touched, and builds the
// new template from the differences.
void TOxalReportDesigner::objectsDragged()
{
    TOxalReportTemplate after = m_report;
    QList<TOxalReportObjectPath> chosen;
    bool changed = false;
    // Paths shift as objects leave their bands: later places first.
    QList<TOxalReportObjectItem *> items = m_scene->objectItems();
    std::reverse(items.begin(), items.end());
    for (TOxalReportObjectItem *item : items) {
        const TOxalReportObjectPath path = item->path();
        const TOxalReportObject &before = *OxalReportDesignEdits::findObject(m_report, path);
        TOxalReportBandItem *band = item->bandItem();
        const QPointF sceneCorner = item->mapToScene(QPointF(0, 0));
        // The object's top left corner decides its band, wherever the rest of it lies. If the
        // corner is over no band, the object stays with the one it had.
        TOxalReportBandItem *target = m_scene->bandAt(sceneCorner, path.page);
        if (!target)
            target = band;
        // Positions are stored relative to the band, so the same spot in the scene has other
        // numbers once the band differs.
        const QPointF corner = target->mapFromScene(sceneCorner);
        TOxalReportObjectPath now = path;
        if (corner != before.rect.topLeft() || target != band) {
            now = OxalReportDesignEdits::moveToBand(after, path, target->band(), corner);
            changed = true;
        }
        // Looked up by the new path: after moveToBand the old one may lead to another object or to
        // none.
        QRectF &rect = OxalReportDesignEdits::objectAt(after, now).rect;
        if (item->size() != rect.size()) {
            rect.setSize(item->size());
            changed = true;
        }
        if (item->isSelected())
            chosen << now;
    }
    // A click that moved and resized nothing leaves no empty step on the undo stack.
    if (changed)
        changeLater(u"Μετακίνηση"_s, std::move(after), chosen);
}

void TOxalReportDesigner::bandHeightDragged(int page, int band, double height)
{
    TOxalReportTemplate after = m_report;
    after.pages[page].bands[band].height = height;
    // The items report this during their own event, so the rebuild has to wait; the selection is
    // read now and restored after it.
    changeLater(u"Ύψος ζώνης"_s, std::move(after), selection());
}

void TOxalReportDesigner::AlignSelection(TOxalReportAlignEdge edge)
{
    const QList<TOxalReportObjectPath> chosen = selection();
    if (chosen.size() < 2)
        return tell(u"Επιλέξτε τουλάχιστον δύο αντικείμενα"_s);
    TOxalReportTemplate after = m_report;
    OxalReportDesignEdits::align(after, chosen, edge);
    change(u"Στοίχιση"_s, std::move(after), chosen);
}

void TOxalReportDesigner::SpaceSelection(Qt::Orientation direction)
{
    const QList<TOxalReportObjectPath> chosen = selection();
    // The outer two set the distance, so there must be at least one object between them.
    if (chosen.size() < 3)
        return tell(u"Επιλέξτε τουλάχιστον τρία αντικείμενα"_s);
    TOxalReportTemplate after = m_report;
    OxalReportDesignEdits::spaceEvenly(after, chosen, direction);
    change(u"Αποστάσεις"_s, std::move(after), chosen);
}

void TOxalReportDesigner::CopySelection()
{
    m_clipboard.clear();
    // Copies the objects themselves, not their paths, so the clipboard outlasts deletions and
    // later changes. CutSelection depends on this.
    for (const TOxalReportObjectPath &path : selection())
        m_clipboard << *OxalReportDesignEdits::findObject(m_report, path);
}

void TOxalReportDesigner::CutSelection()
{
    CopySelection();
    DeleteSelection();
}

void TOxalReportDesigner::DeleteSelection()
{
    const QList<TOxalReportObjectPath> chosen = selection();
    if (chosen.isEmpty())
        return;
    TOxalReportTemplate after = m_report;
    // All chosen paths go in one call, since removing one object shifts the indexes of those after
    // it.
    OxalReportDesignEdits::remove(after, chosen);
    change(u"Διαγραφή"_s, std::move(after), {});
}

void TOxalReportDesigner::Paste()
{
    if (m_clipboard.isEmpty())
        return;
    if (m_currentPage < 0 || m_currentBand < 0)
        return tell(u"Επιλέξτε τη ζώνη όπου θα μπουν τα αντικείμενα"_s);
    TOxalReportTemplate after = m_report;
    QList<TOxalReportObject> &objects = after.pages[m_currentPage].bands[m_currentBand].objects;
    QList<TOxalReportObjectPath> pasted;
    for (TOxalReportObject object : m_clipboard) {
        // The trailing number goes first: "Memo12" asks for a free name from "Memo", not "Memo12"
        // with more digits behind. freeName looks in after, which already holds the copies pasted
        // so far, so they do not clash with each other.
        object.name = OxalReportDesignEdits::freeName(after, object.name.remove(QRegularExpression(u"\\d+$"_s)));
        // The loop works on a copy, so the clipboard keeps its positions and the offset does not
        // add up over repeated pastes.
        object.rect.translate(PasteOffset, PasteOffset);
        objects.append(object);
        pasted.append({m_currentPage, m_currentBand, int(objects.size()) - 1});
    }
    // A sub-report pasted onto the page it prints would print itself.
    try {
        Oxal_ReportCheckLinks(after);
    } catch (const TOxalReportError &error) {
        return tell(error.message());
    }
    change(u"Επικόλληση"_s, std::move(after), pasted);
}

bool TOxalReportDesigner::DropField(const QString &dataSet, const QString &field, const QPointF &scenePoint)
{
    TOxalReportBandItem *band = m_scene->bandAt(scenePoint);
    if (!band) {
        tell(u"Αφήστε το πεδίο πάνω σε μια ζώνη"_s);
        return false;
    }
    TOxalReportTemplate after = m_report;
    TOxalReportObject memo;
    memo.name = OxalReportDesignEdits::freeName(after, u"Memo"_s);
    QPointF corner = band->mapFromScene(scenePoint);
    // Rounds to the nearest grid line within the band: with a step of 4, an x of 9 gives
    // round(2.25) * 4 = 8.
    if (const double step = gridStep())
        corner = QPointF(std::round(corner.x() / step) * step, std::round(corner.y() / step) * step);
    // At most 18, less where the band ends sooner, but at least 1. In a band 20 high, a drop at 10
    // gives 10; at 25, which rounding near the lower edge can approach, it gives 1.
    const double height = std::min(18.0, std::max(band->height() - corner.y(), 1.0));
    memo.rect = QRectF(corner, QSizeF(OxalReportUnitsPerCm * 4, height));
    memo.text = TOxalReportText(OxalReportDesignEdits::fieldExpression(after, dataSet, field));
    QList<TOxalReportObject> &objects = after.pages[band->page()].bands[band->band()].objects;
    objects.append(memo);
    // Set by hand because selectionChanged is silenced while apply selects the new object.
    m_currentPage = band->page();
    m_currentBand = band->band();
    change(u"Πεδίο %1"_s.arg(field), std::move(after), {{band->page(), band->band(), int(objects.size()) - 1}});
    return true;
}

bool TOxalReportDesigner::Preview()
{
    // The preview runs on m_report, so script text still in the editor must be brought in first.
    commitScript();
    auto report = std::make_unique<TOxalReport>();
    report->SetTemplate(m_report);
    for (const auto &[name, rows] : m_dataSets) {
        if (rows)
            report->AddDataSet(name, rows);
    }
    report->OnGetValue = [this](const QString &name, QVariant &value) {
        // The handler is looked up at each call, so one set or cleared after this point still
        // counts.
        if (OnGetValue)
            OnGetValue(name, value);
    };
    if (!report->PrepareReport()) {
        tell(u"Η προεπισκόπηση δεν έγινε: %1"_s.arg(report->ErrorText()));
        // tell has stored the whole sentence in m_error; fail replaces it with the report's own
        // text. The earlier preview and its report stay as they were.
        return fail(report->ErrorText());
    }
    // Kept as a member because the preview widget asks for its pages later, whenever it paints
    // anew, long after this method has returned.
    m_previewReport = std::move(report);
    // A fresh widget each time: the old one keeps its printer's pages.
    auto *pages = new QPrintPreviewWidget;
    connect(pages, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        if (m_previewReport)
            m_previewReport->Print(*printer);
    });
    const int index = m_tabs->indexOf(m_previewPages);
    // removeTab takes the page out without deleting it, so the old widget is deleted here. The
    // index was read before, to put the new one in the same place.
    m_tabs->removeTab(index);
    delete m_previewPages;
    m_previewPages = pages;
    m_tabs->insertTab(index, pages, u"Προεπισκόπηση"_s);
    m_tabs->setCurrentWidget(pages);
    // This sends paintRequested, so both the connection and m_previewReport must be in place by
    // now.
    pages->updatePreview();
    pages->fitToWidth();
    return true;
}

void TOxalReportDesigner::updateTitle()
{
    const QString name = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).fileName();
    // One arg call with all three values fills the places in a single pass, so a file name
    // containing "%3" is not taken for a place of its own.
    setWindowTitle(u"%1 - %2%3"_s.arg(WindowTitle, name, IsModified() ? u" *"_s : QString()));
}

void TOxalReportDesigner::closeEvent(QCloseEvent *event)
{
    // Yes closes and drops the changes; nothing is saved from here. Any other answer stops the
    // close.
    if (IsModified() && !ask(u"Οι αλλαγές στο πρότυπο δεν αποθηκεύτηκαν. Να κλείσει χωρίς αποθήκευση;"_s)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Records without showing, and returns false so that callers can write "return fail(...)". Whoever
// called decides whether the user is told.
bool TOxalReportDesigner::fail(const QString &message)
{
    m_error = message;
    return false;
}

void TOxalReportDesigner::tell(const QString &message)
{
    // Stored before the message goes out, so an Inform handler that looks at the error finds this
    // one.
    m_error = message;
    statusBar()->showMessage(message, 8000);
    if (Inform)
        Inform(message);
    else
        QMessageBox::information(this, WindowTitle, message);
}

bool TOxalReportDesigner::ask(const QString &question)
{
    // A handler set by the caller takes the place of the message box, as Inform does in tell, and
    // the window then runs without stopping for a dialog.
    if (Confirm)
        return Confirm(question);
    return QMessageBox::question(this, WindowTitle, question) == QMessageBox::Yes;
}
