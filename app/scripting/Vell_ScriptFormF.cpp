/*
 * Assembles the script window around one script engine, two direct database connections and their
 * roads, and looks after its settings, progress display and busy state. The constructor builds the
 * parts in order, since later ones use earlier ones; Init_ScriptForm then prepares paths and
 * panels. A run is bracketed by two StartStop_Process calls, between which Form_Is_Busy lets the
 * break action work and Proc_Continue records whether a stop was already asked for. Closing
 * releases the data sets and stores the settings before the base class finishes.
 */
#include "Vell_ScriptFormF.h"

#include "Vell_EditorFrame.h"
#include "Vell_OfficeDbConnection.h"
#include "Vell_ScriptDbRoad.h"
#include "Vell_ScriptExcelPage.h"

#include <Ek_RTF.h>

#include <Oxal_ApplLib.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_StatusProgress.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WrappingToolBar.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The office's scripts are installed in "Scripts" beside the program; a
// workstation without that folder starts in the user's home.
QString scriptFormDefaultFolder()
{
    // The folder name is appended directly, so Appl_Path must end with a separator. Without
    // Appl_Info the result is empty and the home folder is used.
    const QString scripts = Appl_Info ? Appl_Info->FilesInfo->Appl_Path + u"Scripts"_s : QString();
    return !scripts.isEmpty() && QDir(scripts).exists() ? scripts : QDir::homePath();
}

} // namespace

// What a run disabled or locked, given back as it was when the run ends: the
// run-only screen keeps its saving actions disabled, a locked editor stays locked.
struct TScriptFormF::TBusyStates
{
    // Each editor with the read-only state it had before the run. The frames are not owned and
    // must still exist when the run ends.
    std::vector<std::pair<TEditorFrame *, bool>> editors;
};

TScriptFormF::TScriptFormF(QWidget *parent)
    : TBaseScriptFormF(parent)
    , ApplDb(new TOfficeDbConnection(this))
    , OtherDb(new TOxalDbConnection(this))
    , m_script(std::make_unique<TOxalScript>())
{
    ApplDb->setObjectName(u"ApplDb"_s);
    OtherDb->setObjectName(u"OtherDb"_s);
    // The roads keep to connections made in the initializer list above, which must therefore exist
    // first.
    m_applDbRoad = std::make_unique<TScriptDbRoad>(*this, *ApplDb, u"ApplDb"_s, u"ApplDb_GeneratorQ"_s);
    m_otherDbRoad = std::make_unique<TScriptDbRoad>(*this, *OtherDb, u"OtherDb"_s, u"Otherdb_GeneratorQ"_s);
    buildRunActions();
    buildResultPages();
    buildProgressPanels();
    buildExcelPage();
    buildWordReport();
    // The run holds this thread; the heartbeat keeps the window and its
    // break action alive through loops that never reach PrBar_Upd.
    m_script->setHeartbeat([] { TOxalLongRun::DeliverPending(); }, HeartbeatInterval);
}

// Defined here, where TBusyStates and the other types held by unique_ptr are complete. The roads,
// as members, are destroyed before the connections, which the window deletes later as its
// children.
TScriptFormF::~TScriptFormF() = default;

void TScriptFormF::buildRunActions()
{
    // Adding the action to the window makes its shortcut work even if no tool bar shows it. The
    // shortcut context limits it to focus within this window, so F9 in another window does not
    // start a run here. An empty hint falls back to the action's text.
    auto newRunAction = [this](const QString &text, const QString &hint, const QKeySequence &key) {
        auto *action = new TOxalAction(text, this);
        action->setToolTip(hint.isEmpty() ? text : hint);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        return action;
    };
    DoRunL = newRunAction(u"Εκτέλεση"_s, u"Εκτέλεση Script"_s, QKeySequence(Qt::Key_F9));
    DobreakL = newRunAction(u"Διακοπή"_s, u"Διακοπή Διαδικασίας (RT_Continue=false)"_s, QKeySequence());
    DoExitL = newRunAction(u"Έξοδος"_s, QString(), QKeySequence());
    DoLoadCharXLSL = newRunAction(u"Φόρτωση XLS"_s, QString(), QKeySequence(u"Ctrl+L"_s));
    DoSaveCharXLSL = newRunAction(u"Καταγραφή XLS"_s, QString(), QKeySequence());
    FillGridL = newRunAction(u"Ανανέωση Πλέγματος"_s, QString(), QKeySequence());
    AutoFillGridL = newRunAction(u"Αυτόματη Συμπλήρωση"_s, QString(), QKeySequence());
    // There is nothing to break until a run starts.
    DobreakL->setVisible(false);
    DobreakL->setEnabled(false);
    connect(DoRunL, &QAction::triggered, this, &TScriptFormF::DoRunLExecute);
    connect(DobreakL, &QAction::triggered, this, &TScriptFormF::DobreakLExecute);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });

    TestOn = new QCheckBox(u"Test Only"_s, this);
    TestOn->setObjectName(u"TestOn"_s);
    DebugOn = new QCheckBox(u"Debug"_s, this);
    DebugOn->setObjectName(u"DebugOn"_s);
    RunToolBar = new TOxalWrappingToolBar(this);
    RunToolBar->setObjectName(u"RunToolBar"_s);
    // Loading stays at hand where the editor's tool bars are hidden.
    RunToolBar->addActions({DoLoadL, DispLastOpenedL});
    RunToolBar->addSeparator();
    RunToolBar->addActions({DoRunL, DobreakL});
    RunToolBar->addSeparator();
    RunToolBar->addWidget(TestOn);
    RunToolBar->addWidget(DebugOn);
    RunToolBar->addSeparator();
    RunToolBar->addAction(DoExitL);
    // Position 0 puts the bar above the rest. The cast is unchecked, so the base class must have
    // given the window a box layout.
    static_cast<QBoxLayout *>(layout())->insertWidget(0, RunToolBar);
}

void TScriptFormF::buildResultPages()
{
    ResMemo = new TOxalMemo(ResultsTab);
    ResMemo->setObjectName(u"ResMemo"_s);
    // Read-only stops typing by the user; text set from code still arrives.
    ResMemo->setReadOnly(true);
    ClrButton = new QPushButton(u"CLR"_s, ResultsTab);
    ClrButton->setObjectName(u"ClrButton"_s);
    connect(ClrButton, &QPushButton::clicked, ResMemo, &QPlainTextEdit::clear);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ClrButton);
    auto *results = new QVBoxLayout(ResultsTab);
    results->addWidget(ResMemo, 1);
    results->addLayout(buttons);

    EMemo = new TOxalMemo(ErrorsTab);
    EMemo->setObjectName(u"EMemo"_s);
    EMemo->setReadOnly(true);
    auto *errors = new QVBoxLayout(ErrorsTab);
    errors->addWidget(EMemo);
}

void TScriptFormF::buildProgressPanels()
{
    // The order of the two Add calls must match ProgressPanel (3) and ProgressInfoPanel (4): first
    // the gauge, then the text, both after the editor's own panels.
    TOxalHTMLStatusPanel *progress = StatusBar->Panels().Add();
    progress->SetWidth(160);
    progress->SetStyle(psProgress);
    Init_StatusProgressPanel(progress);
    StatusBar->Panels().Add()->SetWidth(240);
}

void TScriptFormF::Init_ScriptForm()
{
    LoadedSFName.clear();
    FRT_LoadedScriptFName.clear();
    // Without Appl_Info both paths keep their values and no folder is made. mkpath creates missing
    // parent folders and succeeds if the folder is already there.
    if (Appl_Info) {
        ApplLevelSettPath = Appl_Info->FilesInfo->Appl_Path + u"ScriptInfo/"_s;
        UserLevelSettPath = Appl_Info->FilesInfo->Private_Path + u"UserScriptInfo/"_s;
        QDir().mkpath(ApplLevelSettPath);
        QDir().mkpath(UserLevelSettPath);
    }
    EControl_Init();
    ApplDb_NilObjects();
    OtherDb_NilObjects();
    IntDb_NilObjects();
    // Lays out the status bar's progress panels once.
    PrBar_Init(10, QString());
    PrBar_Finish();
    // The settings come back once the direct connection's parameters are set
    // (Init_Form): a window whose parameters failed opens without them.
    Init_PopUpMenu(LastPopup);
}

void TScriptFormF::RestoreSettings()
{
    // Must come before the reads, as in StoreSettings before the writes. The keys and the section
    // name must stay the same in both methods, or a setting is lost between sessions.
    MakeSureRightIniIsOpened(0);
    ReadPosSize_FromIni();
    lastCodePath_Load = IniReadString(u"lastCodePath_Load"_s, scriptFormDefaultFolder());
    lastCodePath_Save = IniReadString(u"lastCodePath_Save"_s, scriptFormDefaultFolder());
    XLSFName = IniReadString(u"XLSFName"_s, QString());
    LastXLSPath = IniReadString(u"LastXLSPath"_s, scriptFormDefaultFolder());
    ExcelPage->SetXLSFileName(XLSFName);
    ExcelPage->XLSEd->Dialog().InitialDir = LastXLSPath;
    QStringList lastFiles;
    IniReadSection(u"FSLAST"_s, lastFiles);
    // An empty section leaves the present list alone, and a longer one is cut to its first
    // MaxLastFiles entries.
    if (!lastFiles.isEmpty())
        LastFnList = lastFiles.mid(0, MaxLastFiles);
}

void TScriptFormF::StoreSettings()
{
    MakeSureRightIniIsOpened(0);
    WritePosSize_ToIni();
    // Taken from the edit as it stands, so a name typed but not yet loaded is kept too.
    XLSFName = ExcelPage->XLSEd->Edit()->text();
    IniWriteString(u"lastCodePath_Load"_s, lastCodePath_Load);
    IniWriteString(u"lastCodePath_Save"_s, lastCodePath_Save);
    IniWriteString(u"XLSFName"_s, XLSFName);
    IniWriteString(u"LastXLSPath"_s, LastXLSPath);
    IniWriteSection(u"FSLAST"_s, LastFnList);
}

void TScriptFormF::Update_Caption()
{
    // Set before the base class call, which works from it: "Scripts" with the file a.txt gives
    // "Scripts [ a.txt ]".
    bas_caption = LoadedSFName.isEmpty() ? BaseCaption : BaseCaption + QString(u" [ %1 ]"_s).arg(LoadedSFName);
    TBaseScriptFormF::Update_Caption();
}

void TScriptFormF::FormClose(TOxalCloseAction &Action)
{
    ApplDb_ReleaseDataSets();
    OtherDb_ReleaseDataSets();
    IntDb_ReleaseDataSets();
    // Has to run while the page and its edit still exist, since the file name is read from them.
    StoreSettings();
    TBaseScriptFormF::FormClose(Action);
}

// Calls must come in pairs: a second start before the stop would record the editors as locked by
// the first one, and they would stay locked afterwards.
void TScriptFormF::StartStop_Process(bool Start)
{
    Form_Is_Busy = Start;
    // Reset at both ends, so a stop asked for in one run does not carry over to the next.
    Proc_Continue = true;
    if (Start) {
        m_busyStates = std::make_unique<TBusyStates>();
        for (TEditorFrame *frame : GetFrames()) {
            m_busyStates->editors.emplace_back(frame, frame->ReadOnly());
            frame->SetReadOnly(true);
        }
        return;
    }
    // A stop without a start has no states to give back.
    if (!m_busyStates)
        return;
    for (const auto &[frame, readOnly] : m_busyStates->editors)
        frame->SetReadOnly(readOnly);
    m_busyStates.reset();
}

// The first "&ΟΚ" asks the script to stop itself through RT_Continue; a
// second one during the same run stops it whatever it does.
void TScriptFormF::DobreakLExecute()
{
    if (!Form_Is_Busy)
        return;
    // The answer is the button's position from 1, so anything but 2, the second button, leaves the
    // run going. The script waits meanwhile, because this handler runs inside its heartbeat or a
    // PrBar_Upd call.
    if (OxalMessageDlg(u"Θέλετε να διακόψετε την διαδικασία;"_s, mkQuestion, {u"^Ά&κυρο"_s, u"&ΟΚ"_s}, 1) != 2)
        return;
    if (!Proc_Continue) {
        m_script->requestStop();
        return;
    }
    // Kept on this side as well as in the script's variable, so the next request is recognised as
    // the second even if the script sets RT_Continue back to true.
    Proc_Continue = false;
    m_script->setVariable(u"RT_Continue"_s, false);
}

// Opens the display that PrBar_Upd moves and PrBar_Finish ends; all three must name the same gauge
// panel.
void TScriptFormF::PrBar_Init(int MaxNum, const QString &DispStr)
{
    HTMLProgressBar_Init(StatusBar, ProgressInfoPanel, clOxalBlack, true, DispStr, MaxNum, ProgressPanel);
}

void TScriptFormF::PrBar_Upd(int NewValue)
{
    HTMLProgressBar_Upd(StatusBar, ProgressPanel, NewValue);
}

void TScriptFormF::PrBar_Finish()
{
    HTMLProgressBar_Finish(StatusBar, ProgressInfoPanel, ProgressPanel);
}
