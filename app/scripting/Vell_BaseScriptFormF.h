#pragma once

#include "Vell_EditorOptions.h"

#include <OxalcxGridForm.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QKeySequence;
class QMenu;
class QPrinter;
class QTabWidget;
class QToolBar;
class QToolButton;
class TEditorFindDialog;
class QSplitter;
class TEditorFrame;
class TEditorMacro;
class TEditorMultiReplace;
class TEditorSyntaxTree;
class TOxalHTMLSBar;
class TOxalWrappingActionBar;

// The editing half of every script window: the script in an editor tab,
// ".ipas" files opened and saved, the last opened files, and the editor's
// user settings in "UserScriptParams.ini" of the user's script folder. The
// runner and the stored-scripts card descend from it and fill the
// "Results", "Errors" and "Excel" pages.
class TBaseScriptFormF : public TOxalcxGridFormF
{
    Q_OBJECT
public:
    static constexpr int MaxLastFiles = 15;
    static constexpr int DefaultZoom = 100;
    // Status bar panels.
    enum { CaretPanel = 0, ModifiedPanel = 1, InsertPanel = 2 };

    explicit TBaseScriptFormF(QWidget *parent = nullptr);
    ~TBaseScriptFormF() override;

    // --- Tabs --------------------------------------------------------------------
    // The zoom box, the last files, the user settings and the first tab: the
    // file named first in StartArguments, or an empty text; read-only when
    // the second is "r".
    void EControl_Init();
    // The product program's command line after its name, taken by the
    // program's first script window (none in any other program, such as a
    // test's: see TOxalApplication::ProgramArguments); set before
    // EControl_Init to start otherwise.
    QStringList StartArguments;
    void EControl_StoreSettings();
    TEditorFrame *CreateFrame();
    void CloseFrame(TEditorFrame *frame);
    QList<TEditorFrame *> GetFrames() const;
    TEditorFrame *CurrentFrame() const;
    // The only tab is a new, unchanged text that a file may take over.
    bool ZeroFrameCanBeClosed() const;
    void OpenFile(const QString &name);
    // Opens an existing file and makes it the one "Save" writes; a missing
    // one is reported and leaves the last files. False when nothing was loaded.
    bool HighLevel_Load_SourceFile(const QString &name);
    // Shows the Script page (where the window shows it) and marks the error's
    // line in the current tab.
    void ShowErrorAt(int line, int column);

    // --- Last files ----------------------------------------------------------------
    QStringList LastFnList; // newest first
    void Fill_LastPopup();
    void LastFileClick(int index);

    // --- Actions ----------------------------------------------------------------
    void DoLoadLExecute();
    void DoSaveLExecute();
    void DoSaveAsLExecute();
    void NewScriptLExecute();
    void DispLastOpenedLExecute();
    void GotoLineLExecute();
    void PrintLExecute();
    void PageSetupLExecute();
    void KeyMappingLExecute();
    // Every tab takes the options accepted.
    void OptionsLExecute();
    // The styles of the current tab's lexer, for every editor.
    void LexerPropsLExecute();
    // The current tab's text with its colours, into an HTML file the user names.
    void ExportHtmlLExecute();
    void ExportRtfLExecute();
    void FindLExecute();
    void ReplaceLExecute();
    void IncSearchLExecute();
    void FindInTreeLExecute();
    void FindNextInTreeLExecute();

    QString lastCodePath_Load;
    QString lastCodePath_Save;
    QString LoadedSFName;
    QString FRT_LoadedScriptFName;
    QString ApplLevelSettPath;
    QString UserLevelSettPath;

    QTabWidget *PageControl = nullptr;
    QWidget *ScriptTab;
    QWidget *ResultsTab;
    QWidget *ErrorsTab;
    QWidget *ExcelTab;
    QSplitter *ScriptSplitter; // the syntax tree beside the editor tabs
    TEditorSyntaxTree *SyntaxTree;
    TOxalWrappingActionBar *TreeToolBar;
    QTabWidget *EditorTabs;
    TOxalWrappingActionBar *EditorToolBar1;
    TOxalWrappingActionBar *EditorToolBar2;
    QToolButton *LexerButton; // the current tab's lexer; its menu changes it
    QMenu *LexerMenu;
    QComboBox *ZoomBox;
    TOxalHTMLSBar *StatusBar;
    TOxalPopupMenu *LastPopup;
    QMenu *EditorPopup;
    TEditorFindDialog *FindDialog = nullptr;

    TOxalAction *DoLoadL;
    TOxalAction *DoSaveL;
    TOxalAction *DoSaveAsL;
    TOxalAction *NewScriptL;
    TOxalAction *DispLastOpenedL;
    TOxalAction *UndoL;
    TOxalAction *RedoL;
    TOxalAction *CutL;
    TOxalAction *CopyL;
    TOxalAction *PasteL;
    TOxalAction *IndentL;
    TOxalAction *UnindentL;
    TOxalAction *CommentL;
    TOxalAction *UncommentL;
    TOxalAction *MoveUpL;
    TOxalAction *MoveDownL;
    TOxalAction *SortL;
    TOxalAction *ExportHtmlL;
    TOxalAction *ExportRtfL;
    TOxalAction *NonPrintedL; // each tab keeps its own; the check follows the current one
    TOxalAction *FindL;
    TOxalAction *ReplaceL;
    TOxalAction *IncSearchL;
    TOxalAction *GotoLineL;
    TOxalAction *WordWrapL;
    TOxalAction *PrintL;
    TOxalAction *PageSetupL;
    TOxalAction *KeyMappingL;
    TOxalAction *OptionsL;
    TOxalAction *LexerPropsL; // enabled while the current tab's lexer has styles
    TOxalAction *FoldAllL;
    TOxalAction *UnfoldAllL;
    TOxalAction *HideTreeL; // checked while the tree is hidden
    TOxalAction *CollapseTreeL;
    TOxalAction *ExpandTreeL;
    TOxalAction *FindInTreeL;
    TOxalAction *FindNextInTreeL;
    TOxalAction *RecordMacroL; // checked while recording
    TOxalAction *PlayMacroL;
    TOxalAction *EditMultiReplaceL;
    QMenu *MultiReplaceMenu; // a group per item, under "Tools" of the editor's pop-up
    TEditorMacro *Macro;
    std::unique_ptr<TEditorMultiReplace> MultiReplace;
    TEditorOptions EditorOptions;
    std::array<TOxalAction *, 10> ToggleBookmarkL{};
    std::array<TOxalAction *, 10> GotoBookmarkL{};

    void FormClose(TOxalCloseAction &Action) override;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    // A right click on a page's tab selects that page; activating the
    // application brings the focus back into the editor of the Script page.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildPages();
    QWidget *buildScriptPage();
    void buildFileActions();
    void buildEditorActions();
    void buildBookmarkActions();
    void buildTreeActions();
    // The editor's pop-up; on a misspelt word its suggestions come first.
    void showEditorMenu(TEditorFrame *frame, const QPoint &at);
    void useSharedSpeller();
    // Into a file the user names.
    void exportText(const QString &title, const QString &filter, const QString &extension, const QByteArray &content);
    void buildToolActions();
    // The macro and the multi-replace groups of the user's script folder.
    void loadEditorTools();
    void storeEditorTools();
    QString sharedStylesFile() const;
    QString userStylesFile() const;
    void fillMultiReplaceMenu();
    void runMultiReplace(int group);
    QWidget *buildTreePanel(QWidget *parent);
    void buildStatusBar();
    TOxalAction *newAction(const QString &text, const QKeySequence &key, void (TBaseScriptFormF::*slot)());
    TOxalAction *newEditorAction(const QString &text, const QKeySequence &key, void (TEditorFrame::*slot)());
    void fillZoomBox();
    void currentTabChanged();
    void updateStatus();
    void makeLexerMenu(QWidget *page);
    void showLexer();
    void frameTitleChanged(TEditorFrame *frame);
    // The printer's and the application's titles become the current tab's.
    void followTitle(const TEditorFrame &frame);
    // An MDI child leads the title only while it is the active one.
    bool leadsTheTitle() const;
    void leadOrGiveBackTheTitle();
    void giveBackTheTitle();
    void frameTextChanged(TEditorFrame *frame);
    void incrementalSearchChanged(bool active, const QString &text);
    QString userSettingsFile() const;
    // Makes the text on disk the one "Save" writes and the newest of the last files.
    void fileTaken(const QString &name);
    void addLastFile(const QString &name);
    void removeLastFile(const QString &name);
    // Asks about the current tab's changes: false when the user stopped.
    bool askSaveChanges();
    void replaceByNewFrame();

    QPrinter &scriptPrinter();
    std::unique_ptr<QPrinter> m_printer;
    // The application's title before the tabs' titles took its place.
    QString m_applicationTitle;
    bool m_followsFrameActivation = false;
    QList<QAction *> m_mappedActions; // whose keys the user may change
    bool m_startReadOnly = false; // every tab's editor, as the command line asked
};
