/*
 * Puts together the script window with its pages, editor tabs, status bar and settings, and keeps
 * the shared controls in step with the current tab. The constructor makes the actions before the
 * widgets that show them; EControl_Init then reads the settings, ensures a tab and loads the start
 * file. CreateFrame connects each editor's signals back to the window, which updates the caption,
 * status and lexer from them. The application's display name is shared by the whole program, so
 * the window sets it only while visible and active and gives it back afterwards.
 */
#include "Vell_BaseScriptFormF.h"

#include "Vell_EditorFindDialog.h"
#include "Vell_EditorFrame.h"
#include "Vell_EditorKeyMapping.h"
#include "Vell_EditorStyles.h"
#include "Vell_EditorMultiReplace.h"
#include "Vell_EditorSpeller.h"
#include "Vell_EditorSyntaxTree.h"
#include "Vell_EditorTabPage.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Application.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_Menus.h>
#include <Oxal_WrappingActionBar.h>

#include <QActionGroup>
#include <QApplication>
#include <QPrinter>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString scriptFormSettingsFile = u"UserScriptParams.ini"_s;
const QString scriptFormEditorSection = u"TemplateEditor"_s;
const QString scriptFormAutoReplaceSection = u"AutoReplaceObj"_s;
const QString scriptFormAutoReplaceFile = u"UserAutoReplace.arpl"_s;
// The zoom steps in percent. A stored value that is not among them, such as 85, is replaced by
// DefaultZoom when the settings are read.
constexpr std::array<int, 12> scriptFormZooms = {50, 70, 80, 90, 100, 110, 120, 130, 140, 150, 175, 200};

QWidget *scriptFormPage(QTabWidget *pages, const QString &caption)
{
    auto *page = new QWidget(pages);
    // The caption "Script" gives the object name "ScriptTab".
    page->setObjectName(caption + u"Tab"_s);
    pages->addTab(page, caption);
    return page;
}

} // namespace

TBaseScriptFormF::TBaseScriptFormF(QWidget *parent)
    : TOxalcxGridFormF(parent)
    , LastPopup(new TOxalPopupMenu(this))
    , EditorPopup(new QMenu(this))
{
    // Remembered before this window first sets a title, as giveBackTheTitle restores this text.
    m_applicationTitle = QGuiApplication::applicationDisplayName();
    Trap_changes = true;
    // The first script window of the program takes them: a later one, or a
    // stored script's card, must not open the file again and save into it.
    StartArguments = std::exchange(TOxalApplication::ProgramArguments(), {});
    lastCodePath_Load = QDir::homePath();
    lastCodePath_Save = QDir::homePath();
    // The actions come first because buildPages puts their pointers into the toolbars. The status
    // bar comes last because it joins the layout that buildPages creates.
    buildFileActions();
    buildEditorActions();
    buildBookmarkActions();
    buildTreeActions();
    buildToolActions();
    buildPages();
    buildStatusBar();
    resize(800, 600);
}

TBaseScriptFormF::~TBaseScriptFormF()
{
    // Covers a window that is destroyed without having been hidden first.
    giveBackTheTitle();
}

void TBaseScriptFormF::showEvent(QShowEvent *event)
{
    TOxalcxGridFormF::showEvent(event);
    QMdiSubWindow *frame = MdiFrame();
    // Show events repeat, so the flag lets the connection be made once. Without an MDI frame the
    // flag is not touched, and a later show inside one still connects.
    if (frame && !std::exchange(m_followsFrameActivation, true))
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // The exclusive or keeps the states that changed. Maximizing an active window
                    // changes only the maximized bit, so the title is left alone; losing activity
                    // changes the active bit and gets through.
                    if ((before ^ now).testFlag(Qt::WindowActive))
                        leadOrGiveBackTheTitle();
                });
    leadOrGiveBackTheTitle();
}

void TBaseScriptFormF::hideEvent(QHideEvent *event)
{
    giveBackTheTitle();
    TOxalcxGridFormF::hideEvent(event);
}

// A window outside the MDI area has no frame to ask, so being visible is enough for it to lead.
bool TBaseScriptFormF::leadsTheTitle() const
{
    const QMdiSubWindow *frame = MdiFrame();
    return isVisible() && (!frame || frame->windowState().testFlag(Qt::WindowActive));
}

void TBaseScriptFormF::leadOrGiveBackTheTitle()
{
    const TEditorFrame *frame = CurrentFrame();
    if (frame && leadsTheTitle())
        followTitle(*frame);
    else
        giveBackTheTitle();
}

void TBaseScriptFormF::giveBackTheTitle()
{
    // Returns early when nothing has to change, which spares the other windows a needless reset of
    // their captions.
    if (QGuiApplication::applicationDisplayName() == m_applicationTitle)
        return;
    QGuiApplication::setApplicationDisplayName(m_applicationTitle);
    // The window system took the old title into each window's caption when
    // that caption was last set; set again, they drop the script's name.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        window->setTitle(window->title());
}

void TBaseScriptFormF::buildPages()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    ScriptTab = scriptFormPage(PageControl, u"Script"_s);
    ResultsTab = scriptFormPage(PageControl, u"Results"_s);
    ErrorsTab = scriptFormPage(PageControl, u"Errors"_s);
    ExcelTab = scriptFormPage(PageControl, u"Excel"_s);
    auto *scriptLayout = new QVBoxLayout(ScriptTab);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    scriptLayout->addWidget(buildScriptPage());
    // This is the window's own layout; buildStatusBar later finds it through layout() and adds the
    // bar below the pages.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl);
    // Lets eventFilter see right clicks on the page tabs.
    PageControl->tabBar()->installEventFilter(this);
}

QWidget *TBaseScriptFormF::buildScriptPage()
{
    auto *page = new QWidget(ScriptTab);
    // Rows that wrap, so that no editing action hides behind an overflow arrow.
    EditorToolBar1 = new TOxalWrappingActionBar(page);
    EditorToolBar1->setObjectName(u"EditorToolBar1"_s);
    EditorToolBar1->addActions({NewScriptL, DoLoadL, DispLastOpenedL, DoSaveL, DoSaveAsL, PrintL, UndoL, RedoL, CutL,
                                CopyL, PasteL, FoldAllL, UnfoldAllL, HideTreeL});
    EditorToolBar2 = new TOxalWrappingActionBar(page);
    EditorToolBar2->setObjectName(u"EditorToolBar2"_s);
    EditorToolBar2->addActions({IndentL, UnindentL, CommentL, UncommentL, MoveUpL, MoveDownL, SortL, FindL, ReplaceL,
                                IncSearchL, GotoLineL, WordWrapL});
    // Creates LexerButton, which the corner widget below takes over, so it has to run before that
    // part.
    makeLexerMenu(page);
    ZoomBox = new QComboBox(page);
    ZoomBox->setObjectName(u"ZoomBox"_s);
    // Filled before the box is connected, so adding the entries does not set off the zoom handler.
    fillZoomBox();
    ScriptSplitter = new QSplitter(Qt::Horizontal, page);
    ScriptSplitter->setObjectName(u"ScriptSplitter"_s);
    ScriptSplitter->addWidget(buildTreePanel(ScriptSplitter));
    EditorTabs = new QTabWidget(ScriptSplitter);
    EditorTabs->setObjectName(u"EditorTabs"_s);
    auto *corner = new QWidget(EditorTabs);
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    cornerLayout->addWidget(LexerButton);
    cornerLayout->addWidget(ZoomBox);
    EditorTabs->setCornerWidget(corner, Qt::TopRightCorner);
    ScriptSplitter->addWidget(EditorTabs);
    // Index 1 is the editor side. It alone is given stretch here, so extra width goes to the
    // editors and not to the tree.
    ScriptSplitter->setStretchFactor(1, 1);
    ScriptSplitter->setSizes({200, 600});
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(EditorToolBar1);
    layout->addWidget(EditorToolBar2);
    layout->addWidget(ScriptSplitter, 1);
    // There are no tabs yet. The handler also updates the status bar, so the first tab may be
    // created only after the constructor has reached buildStatusBar.
    connect(EditorTabs, &QTabWidget::currentChanged, this, &TBaseScriptFormF::currentTabChanged);
    // Also runs when code changes the index. After a tab change that hands the frame back the zoom
    // it already has.
    connect(ZoomBox, &QComboBox::currentIndexChanged, this, [this] {
        if (TEditorFrame *frame = CurrentFrame())
            frame->SetZoom(ZoomBox->currentData().toInt());
    });
    return page;
}

void TBaseScriptFormF::fillZoomBox()
{
    // The label is for display, as in "90 %"; the plain number is kept as item data, which is what
    // gets applied and stored.
    for (int zoom : scriptFormZooms)
        ZoomBox->addItem(QString::asprintf("%d %%", zoom), zoom);
    // DefaultZoom has to be among the listed steps, otherwise findData gives -1 and the box has no
    // selection.
    ZoomBox->setCurrentIndex(ZoomBox->findData(DefaultZoom));
}

void TBaseScriptFormF::buildStatusBar()
{
    StatusBar = new TOxalHTMLSBar(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    // The order must match CaretPanel, ModifiedPanel and InsertPanel, by which updateStatus finds
    // the panels; the caret position gets the widest one.
    for (int width : {160, 80, 80})
        StatusBar->Panels().Add()->SetWidth(width);
    layout()->addWidget(StatusBar);
}

// Reads the settings in the order in which later steps need them: folders, view options, read-only
// flag, speller and keys before the first tab, then the replacement pairs and the start file.
void TBaseScriptFormF::EControl_Init()
{
    // A path that was set beforehand is kept. Paths must end in a slash, because file names are
    // appended to them directly.
    if (UserLevelSettPath.isEmpty() && Appl_Info)
        UserLevelSettPath = Appl_Info->FilesInfo->Private_Path + u"UserScriptInfo/"_s;
    if (ApplLevelSettPath.isEmpty() && Appl_Info)
        ApplLevelSettPath = Appl_Info->FilesInfo->Appl_Path + u"ScriptInfo/"_s;
    QDir().mkpath(UserLevelSettPath);
    setAcceptDrops(true);
    TOxalIniFile ini(userSettingsFile());
    const int zoom = ini.ReadInteger(scriptFormEditorSection, u"Zoom"_s, DefaultZoom);
    // A stored 110 is found and selected; a stored 85 gives -1 and falls back to DefaultZoom.
    const int zoomIndex = ZoomBox->findData(zoom);
    ZoomBox->setCurrentIndex(zoomIndex >= 0 ? zoomIndex : ZoomBox->findData(DefaultZoom));
    WordWrapL->setChecked(ini.ReadBool(scriptFormEditorSection, u"WordWrap"_s, false));
    EditorOptions = TEditorOptions::Read(ini, scriptFormEditorSection);
    for (TEditorFrame *frame : GetFrames())
        frame->SetOptions(EditorOptions);
    ini.ReadStrings(scriptFormEditorSection, u"LastFiles"_s, LastFnList);
    // Entries are dropped from the end, so the front of the list survives.
    while (LastFnList.size() > MaxLastFiles)
        LastFnList.removeLast();
    // A second start argument of "r" or "R" opens tabs read-only; a missing one reads as empty and
    // does not. It must be known before CreateFrame, which passes it to the frame.
    m_startReadOnly = StartArguments.value(1).compare(u"r"_s, Qt::CaseInsensitive) == 0;
    useSharedSpeller();
    TEditorKeyMappingDialog::Load(m_mappedActions, ini);
    // Ensures a current frame, which the loading of the pairs below uses without a test.
    if (EditorTabs->count() == 0)
        CreateFrame();
    // The pairs moved from the settings file to a file of their own; until
    // that file is first written they are taken from where they were.
    const QString pairsFile = UserLevelSettPath + scriptFormAutoReplaceFile;
    if (QFileInfo::exists(pairsFile))
        CurrentFrame()->AutoReplace().Load(TOxalIniFile(pairsFile), scriptFormAutoReplaceSection);
    else
        CurrentFrame()->AutoReplace().Load(ini, scriptFormAutoReplaceSection);
    loadEditorTools();
    // Loaded last, when the tab and its settings are in place.
    if (!StartArguments.value(0).isEmpty())
        HighLevel_Load_SourceFile(StartArguments.value(0));
}

void TBaseScriptFormF::EControl_StoreSettings()
{
    // Without a settings folder, or when it cannot be made, nothing is stored.
    if (UserLevelSettPath.isEmpty() || !QDir().mkpath(UserLevelSettPath))
        return;
    TOxalIniFile ini(userSettingsFile());
    ini.WriteInteger(scriptFormEditorSection, u"Zoom"_s, ZoomBox->currentData().toInt());
    ini.WriteBool(scriptFormEditorSection, u"WordWrap"_s, WordWrapL->isChecked());
    EditorOptions.Write(ini, scriptFormEditorSection);
    ini.WriteStrings(scriptFormEditorSection, u"LastFiles"_s, LastFnList);
    TEditorKeyMappingDialog::Store(m_mappedActions, ini);
    // The pairs are taken from the current tab. Once this file exists, EControl_Init reads it
    // instead of the main settings file.
    if (TEditorFrame *frame = CurrentFrame()) {
        TOxalIniFile pairs(UserLevelSettPath + scriptFormAutoReplaceFile);
        frame->AutoReplace().Store(pairs, scriptFormAutoReplaceSection);
    }
    storeEditorTools();
}

QString TBaseScriptFormF::userSettingsFile() const
{
    return UserLevelSettPath + scriptFormSettingsFile;
}

void TBaseScriptFormF::FormClose(TOxalCloseAction &Action)
{
    // The settings are written before the base class handles the close, whatever it then makes of
    // Action.
    EControl_StoreSettings();
    TOxalcxGridFormF::FormClose(Action);
}

TEditorFrame *TBaseScriptFormF::CreateFrame()
{
    // Taken before the new page is added, as afterwards the current frame may be the new one. The
    // new tab starts with the same replacement pairs.
    const TEditorFrame *previous = CurrentFrame();
    auto *page = new TEditorTabPage(EditorTabs);
    TEditorFrame *frame = page->Master();
    if (previous)
        frame->AutoReplace().SetPairs(previous->AutoReplace().Pairs());
    // The frame gets its options, zoom and view flags before it becomes current, because
    // currentTabChanged sets the window's controls from the frame's values.
    frame->SetOptions(EditorOptions);
    frame->SetZoom(ZoomBox->currentData().toInt());
    frame->SetReadOnly(m_startReadOnly);
    frame->SetWordWrap(WordWrapL->isChecked());
    frame->SetShowNonPrinted(NonPrintedL->isChecked());
    frame->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frame, &QWidget::customContextMenuRequested, this,
            [this, frame](const QPoint &at) { showEditorMenu(frame, at); });
    frame->SetSpeller(TEditorSharedSpeller::Instance()->Speller());
    connect(frame, &TEditorFrame::TitleChanged, this, [this, frame] { frameTitleChanged(frame); });
    connect(frame, &QPlainTextEdit::textChanged, this, [this, frame] { frameTextChanged(frame); });
    connect(frame, &TEditorFrame::StatusChanged, this, [this, frame] {
        // Signals from background tabs are dropped, since the lexer button and status bar describe
        // the current tab.
        if (frame != CurrentFrame())
            return;
        showLexer();
        updateStatus();
    });
    connect(frame, &TEditorFrame::IncrementalSearchChanged, this, &TBaseScriptFormF::incrementalSearchChanged);
    // Selecting the new index makes this tab current and so runs currentTabChanged; a first tab
    // already becomes current when it is added.
    EditorTabs->setCurrentIndex(EditorTabs->addTab(page, frame->GetTitle()));
    return frame;
}

void TBaseScriptFormF::CloseFrame(TEditorFrame *frame)
{
    const int index = EditorTabs->indexOf(frame->parentWidget());
    // A frame whose page is no longer among the tabs is left alone, so closing it twice does no
    // harm.
    if (index < 0)
        return;
    // QTabWidget only takes the page out and does not delete it, hence the next step. Deletion is
    // deferred so that handlers of this frame still running can finish.
    EditorTabs->removeTab(index);
    frame->parentWidget()->deleteLater();
}

// The frames come in tab order, and the list is a snapshot that later tab changes do not touch.
QList<TEditorFrame *> TBaseScriptFormF::GetFrames() const
{
    QList<TEditorFrame *> frames;
    for (int index = 0; index < EditorTabs->count(); ++index)
        frames.append(TEditorTabPage::FrameOf(EditorTabs->widget(index)));
    return frames;
}

// Gives null when no tab is open, so callers test the result.
TEditorFrame *TBaseScriptFormF::CurrentFrame() const
{
    return TEditorTabPage::FrameOf(EditorTabs->currentWidget());
}

// True for a single tab that is new, unedited and not tied to a stored record. A second tab, even
// an empty one, makes it false.
bool TBaseScriptFormF::ZeroFrameCanBeClosed() const
{
    const QList<TEditorFrame *> frames = GetFrames();
    return frames.size() == 1 && frames.first()->IsNewFile() && frames.first()->DbRecID == 0
           && !frames.first()->IsModified();
}

void TBaseScriptFormF::ShowErrorAt(int line, int column)
{
    // A screen without the Script page marks the line all the same.
    if (PageControl->isTabVisible(PageControl->indexOf(ScriptTab)))
        PageControl->setCurrentWidget(ScriptTab);
    if (TEditorFrame *frame = CurrentFrame()) {
        frame->ShowErrorAt(line, column);
        // The focus is set after the page switch, as a hidden editor could not take it.
        frame->setFocus();
    }
}

// "Available Syntaxes" heads the lexers; the chosen one is the current tab's.
void TBaseScriptFormF::makeLexerMenu(QWidget *page)
{
    LexerButton = new QToolButton(page);
    LexerButton->setObjectName(u"LexerButton"_s);
    LexerButton->setText(Vell_EditorLexerName(TEditorLexer::PascalScript));
    LexerButton->setPopupMode(QToolButton::InstantPopup);
    LexerMenu = new QMenu(LexerButton);
    LexerMenu->addSection(u"Available Syntaxes"_s);
    // An action group is exclusive by default, so checking one lexer unchecks the others.
    auto *choices = new QActionGroup(LexerMenu);
    for (const TEditorLexer lexer : Vell_EditorLexers()) {
        QAction *choice = LexerMenu->addAction(Vell_EditorLexerName(lexer));
        choice->setCheckable(true);
        // showLexer compares this number with the current frame's lexer to find the entry to
        // check.
        choice->setData(int(lexer));
        choices->addAction(choice);
        // The triggered signal does not come from setChecked, so showLexer can update the marks
        // without setting a lexer again.
        connect(choice, &QAction::triggered, this, [this, lexer] {
            if (TEditorFrame *frame = CurrentFrame())
                frame->SetLexer(lexer);
            // Also runs without a frame, which resets the mark the click has just made.
            showLexer();
        });
    }
    LexerButton->setMenu(LexerMenu);
}

void TBaseScriptFormF::showLexer()
{
    const TEditorFrame *frame = CurrentFrame();
    // With no tab open, the button and menu show plain text.
    const TEditorLexer lexer = frame ? frame->Lexer() : TEditorLexer::PlainText;
    LexerButton->setText(Vell_EditorLexerName(lexer));
    LexerPropsL->setEnabled(!TEditorStyles::Shared().Styles(lexer).isEmpty());
    // The menu's heading is an action too but is not checkable, so it is passed over.
    for (QAction *choice : LexerMenu->actions())
        if (choice->isCheckable())
            choice->setChecked(choice->data().toInt() == int(lexer));
}

void TBaseScriptFormF::currentTabChanged()
{
    TEditorFrame *frame = CurrentFrame();
    // With no tab there is nothing to zoom, and the other controls keep their last state.
    ZoomBox->setEnabled(frame != nullptr);
    if (!frame)
        return;
    const int zoomIndex = ZoomBox->findData(frame->Zoom());
    // A frame zoom that is not in the list leaves the box as it is, so the frame is not forced to
    // a listed step.
    if (zoomIndex >= 0)
        ZoomBox->setCurrentIndex(zoomIndex);
    WordWrapL->setChecked(frame->WordWrap());
    // A hidden tree is not moved to the new frame.
    if (!HideTreeL->isChecked())
        SyntaxTree->Follow(frame);
    NonPrintedL->setChecked(frame->ShowsNonPrinted());
    showLexer();
    updateStatus();
    followTitle(*frame);
}

void TBaseScriptFormF::followTitle(const TEditorFrame &frame)
{
    if (m_printer)
        m_printer->setDocName(frame.GetTitle());
    // A background window still names its print job above but leaves the shared title to the
    // window that leads.
    if (leadsTheTitle())
        QGuiApplication::setApplicationDisplayName(frame.GetTitle());
}

void TBaseScriptFormF::updateStatus()
{
    const TEditorFrame *frame = CurrentFrame();
    // During an incremental search the bar shows the search text, which must not be overwritten.
    if (!frame || frame->InIncrementalSearch())
        return;
    StatusBar->SetSimplePanel(false);
    StatusBar->Panels().Items(CaretPanel)->SetText(
        QString::asprintf("Col/Line: <b>%d : %d</b>", frame->CaretColumn(), frame->CaretLine()));
    StatusBar->Panels().Items(ModifiedPanel)->SetText(frame->IsModified() ? u"Modified"_s : QString());
    StatusBar->Panels().Items(InsertPanel)->SetText(frame->overwriteMode() ? u"Overwrite"_s : u"Insert"_s);
}

void TBaseScriptFormF::frameTitleChanged(TEditorFrame *frame)
{
    const int index = EditorTabs->indexOf(frame->parentWidget());
    // A background tab gets its new caption too, while the window title follows the current frame
    // alone.
    if (index >= 0)
        EditorTabs->setTabText(index, frame->GetTitle());
    if (frame == CurrentFrame())
        followTitle(*frame);
}

void TBaseScriptFormF::frameTextChanged(TEditorFrame *frame)
{
    if (frame != CurrentFrame())
        return;
    updateStatus();
    // A text change by itself is not reported as an edit; the frame must also count as modified.
    if (frame->IsModified())
        Control_Edited(frame);
}

void TBaseScriptFormF::incrementalSearchChanged(bool active, const QString &text)
{
    StatusBar->SetSimplePanel(active);
    StatusBar->SetSimpleText(active ? u"Search for: "_s + text : QString());
    // Redraws the panels when the search ends. This relies on the frame having left the search
    // already, since updateStatus does nothing during one.
    if (!active)
        updateStatus();
}

bool TBaseScriptFormF::FormKeyDown(QKeyEvent *event)
{
    // Esc ends an incremental search rather than closing the window.
    const TEditorFrame *frame = CurrentFrame();
    // Returning false skips the base class's handling of the key.
    if (event->key() == Qt::Key_Escape && frame && frame->InIncrementalSearch())
        return false;
    return TOxalcxGridFormF::FormKeyDown(event);
}

bool TBaseScriptFormF::eventFilter(QObject *watched, QEvent *event)
{
    // The window filters the whole application's events, from before its pages exist.
    if (PageControl && event->type() == QEvent::MouseButtonPress && watched == PageControl->tabBar()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // tabAt gives -1 beside the tabs, which the test below excludes.
        const int index = PageControl->tabBar()->tabAt(press->position().toPoint());
        // A tab bar selects by the left button alone, so the right one is handled here. The event
        // is not consumed and goes on to the base class.
        if (press->button() == Qt::RightButton && index >= 0)
            PageControl->setCurrentIndex(index);
    }
    // When the user returns to the program, the editor gets the keyboard back, provided this
    // window is the active one and shows the Script page.
    if (PageControl && event->type() == QEvent::ApplicationActivate && watched == qApp
        && PageControl->currentWidget() == ScriptTab && CurrentFrame() && isActiveWindow())
        CurrentFrame()->setFocus();
    return TOxalcxGridFormF::eventFilter(watched, event);
}

void TBaseScriptFormF::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts any URL here; whether it is a local file is decided at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TBaseScriptFormF::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Just the first file of a drop is loaded. The question about unsaved changes comes last in
    // the test, so it is not asked for a drop that could not be opened anyway.
    if (!urls.isEmpty() && urls.first().isLocalFile() && askSaveChanges())
        HighLevel_Load_SourceFile(urls.first().toLocalFile());
}
