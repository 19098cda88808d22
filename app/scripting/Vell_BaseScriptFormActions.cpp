/*
 * Builds the script window's actions and carries out its printing, searching, export and option
 * commands. Two factories make the actions, one bound to a slot of the window and the other to the
 * editor frame that is current when the action fires; both record them for key mapping. The
 * builders fill the member pointers and the editor's popup menu, so buildFileActions has to run
 * before buildEditorActions, which puts the print and export actions into that menu. Commands that
 * need an editor do nothing when no tab is open.
 */
#include "Vell_BaseScriptFormF.h"

#include "Vell_EditorFindDialog.h"
#include "Vell_EditorFrame.h"
#include "Vell_EditorKeyMapping.h"
#include "Vell_EditorLexerProps.h"
#include "Vell_EditorStyles.h"
#include "Vell_EditorTextExport.h"

#include <Oxal_Alert.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTabWidget>

using namespace Qt::StringLiterals;

// The slot may be null; the caller then makes its own connection, as the two checkable actions do.
TOxalAction *TBaseScriptFormF::newAction(const QString &text, const QKeySequence &key, void (TBaseScriptFormF::*slot)())
{
    auto *action = new TOxalAction(text, this);
    action->setShortcut(key);
    // The shortcut answers only while the focus is inside this window, so two open script windows
    // do not compete for the same key.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context works through the widget the action is added to, so leaving
    // this out would silence the key.
    addAction(action);
    // This list is what the key mapping dialog edits and what the settings load and store.
    m_mappedActions.append(action);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

TOxalAction *TBaseScriptFormF::newEditorAction(const QString &text, const QKeySequence &key,
                                               void (TEditorFrame::*slot)())
{
    auto *action = new TOxalAction(text, this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    m_mappedActions.append(action);
    // The frame is looked up when the action fires, not when it is made, so one action serves
    // whichever tab is in front.
    connect(action, &QAction::triggered, this, [this, slot] {
        if (TEditorFrame *frame = CurrentFrame())
            (frame->*slot)();
    });
    return action;
}

void TBaseScriptFormF::buildFileActions()
{
    DoLoadL = newAction(u"Load"_s, QKeySequence(u"Ctrl+O"_s), &TBaseScriptFormF::DoLoadLExecute);
    DoLoadL->setToolTip(u"Φόρτωση Script"_s);
    DoSaveL = newAction(u"Save"_s, QKeySequence(u"Ctrl+S"_s), &TBaseScriptFormF::DoSaveLExecute);
    DoSaveL->setEnabled(false);
    DoSaveAsL = newAction(u"Save As..."_s, QKeySequence(u"Ctrl+Shift+S"_s), &TBaseScriptFormF::DoSaveAsLExecute);
    // An empty key sequence means no default shortcut; the action is still in the mapping list and
    // can be given one.
    NewScriptL = newAction(u"New Script"_s, QKeySequence(), &TBaseScriptFormF::NewScriptLExecute);
    DispLastOpenedL = newAction(u"Last Files"_s, QKeySequence(), &TBaseScriptFormF::DispLastOpenedLExecute);
    DispLastOpenedL->setToolTip(u"Τελευταία Ανοιγμένα Αρχεία"_s);
    PrintL = newAction(u"Print..."_s, QKeySequence(u"Ctrl+P"_s), &TBaseScriptFormF::PrintLExecute);
    PageSetupL = newAction(u"Page Setup..."_s, QKeySequence(), &TBaseScriptFormF::PageSetupLExecute);
    KeyMappingL = newAction(u"Key Mapping..."_s, QKeySequence(), &TBaseScriptFormF::KeyMappingLExecute);
    OptionsL = newAction(u"Options..."_s, QKeySequence(), &TBaseScriptFormF::OptionsLExecute);
    LexerPropsL = newAction(u"Lexer Properties..."_s, QKeySequence(), &TBaseScriptFormF::LexerPropsLExecute);
    ExportHtmlL = newAction(u"Export to HTML..."_s, QKeySequence(), &TBaseScriptFormF::ExportHtmlLExecute);
    ExportRtfL = newAction(u"Export to RTF..."_s, QKeySequence(), &TBaseScriptFormF::ExportRtfLExecute);
}

void TBaseScriptFormF::buildEditorActions()
{
    // Pointers to QPlainTextEdit members are accepted as TEditorFrame ones because the frame
    // derives from that class.
    UndoL = newEditorAction(u"Undo"_s, QKeySequence::Undo, &QPlainTextEdit::undo);
    RedoL = newEditorAction(u"Redo"_s, QKeySequence::Redo, &QPlainTextEdit::redo);
    CutL = newEditorAction(u"Cut"_s, QKeySequence::Cut, &QPlainTextEdit::cut);
    CopyL = newEditorAction(u"Copy"_s, QKeySequence::Copy, &QPlainTextEdit::copy);
    PasteL = newEditorAction(u"Paste"_s, QKeySequence::Paste, &QPlainTextEdit::paste);
    IndentL = newEditorAction(u"Indent"_s, QKeySequence(u"Ctrl+Shift+I"_s), &TEditorFrame::IndentLines);
    UnindentL = newEditorAction(u"Unindent"_s, QKeySequence(u"Ctrl+Shift+U"_s), &TEditorFrame::UnindentLines);
    CommentL = newEditorAction(u"Comment Lines"_s, QKeySequence(u"Ctrl+/"_s), &TEditorFrame::CommentLines);
    UncommentL = newEditorAction(u"Uncomment Lines"_s, QKeySequence(u"Ctrl+Shift+/"_s), &TEditorFrame::UncommentLines);
    MoveUpL = newEditorAction(u"Move Lines Up"_s, QKeySequence(u"Ctrl+Shift+Up"_s), &TEditorFrame::MoveLinesUp);
    MoveDownL = newEditorAction(u"Move Lines Down"_s, QKeySequence(u"Ctrl+Shift+Down"_s), &TEditorFrame::MoveLinesDown);
    SortL = newEditorAction(u"Sort Lines"_s, QKeySequence(), &TEditorFrame::SortLines);
    FindL = newAction(u"Find..."_s, QKeySequence::Find, &TBaseScriptFormF::FindLExecute);
    ReplaceL = newAction(u"Replace..."_s, QKeySequence(u"Ctrl+R"_s), &TBaseScriptFormF::ReplaceLExecute);
    IncSearchL = newAction(u"Incremental Search"_s, QKeySequence(u"Ctrl+E"_s), &TBaseScriptFormF::IncSearchLExecute);
    GotoLineL = newAction(u"Go to Line..."_s, QKeySequence(u"Ctrl+G"_s), &TBaseScriptFormF::GotoLineLExecute);
    // The slot is null because the handler needs the checked state.
    WordWrapL = newAction(u"Word Wrap"_s, QKeySequence(), nullptr);
    WordWrapL->setCheckable(true);
    // The toggled signal also comes when code calls setChecked, so loading the settings reaches an
    // open frame. On a tab change the box is set from the new frame, and the handler gives that
    // same value back to it.
    connect(WordWrapL, &QAction::toggled, this, [this](bool on) {
        if (TEditorFrame *frame = CurrentFrame())
            frame->SetWordWrap(on);
    });
    NonPrintedL = newAction(u"Show Non-Printed Characters"_s, QKeySequence(), nullptr);
    NonPrintedL->setCheckable(true);
    connect(NonPrintedL, &QAction::toggled, this, [this](bool on) {
        if (TEditorFrame *frame = CurrentFrame())
            frame->SetShowNonPrinted(on);
    });
    // The popup shares the action objects with the toolbars, so an enabled or checked state shows
    // alike in both.
    EditorPopup->addActions({UndoL, RedoL});
    EditorPopup->addSeparator();
    EditorPopup->addActions({CutL, CopyL, PasteL});
    EditorPopup->addSeparator();
    EditorPopup->addActions({IndentL, UnindentL, CommentL, UncommentL, MoveUpL, MoveDownL, SortL});
    EditorPopup->addSeparator();
    EditorPopup->addActions({FindL, ReplaceL, IncSearchL, GotoLineL, WordWrapL, NonPrintedL, PrintL, PageSetupL, ExportHtmlL, ExportRtfL});
}

// These actions bypass the factories, so they have no shortcut and do not appear in the key
// mapping.
void TBaseScriptFormF::buildBookmarkActions()
{
    QMenu *toggleMenu = EditorPopup->addMenu(u"Toggle Bookmark"_s);
    QMenu *gotoMenu = EditorPopup->addMenu(u"Go to Bookmark"_s);
    // Numbers start at 0, and the same number serves as caption, frame argument and array index.
    for (int number = 0; number < TEditorFrame::BookmarkCount; ++number) {
        const QString caption = u"Bookmark "_s + QString::number(number);
        auto *toggle = new TOxalAction(caption, this);
        auto *go = new TOxalAction(caption, this);
        toggle->setToolTip(caption);
        go->setToolTip(caption);
        // The number is captured by value, since the loop variable is gone when the action fires.
        connect(toggle, &QAction::triggered, this, [this, number] {
            if (TEditorFrame *frame = CurrentFrame())
                frame->ToggleBookmark(number);
        });
        connect(go, &QAction::triggered, this, [this, number] {
            if (TEditorFrame *frame = CurrentFrame())
                frame->GotoBookmark(number);
        });
        toggleMenu->addAction(toggle);
        gotoMenu->addAction(go);
        // The checked access throws if the array is ever shorter than BookmarkCount.
        ToggleBookmarkL.at(size_t(number)) = toggle;
        GotoBookmarkL.at(size_t(number)) = go;
    }
}

void TBaseScriptFormF::GotoLineLExecute()
{
    TEditorFrame *frame = CurrentFrame();
    if (!frame)
        return;
    bool ok = false;
    // Lines count from 1 here. A text document has at least one block, so the range 1 to
    // blockCount holds a value even for an empty script.
    const int line = QInputDialog::getInt(this, u"Go to Line"_s, u"Line number:"_s, frame->CaretLine(), 1,
                                          frame->blockCount(), 1, &ok);
    if (ok)
        frame->GoToLine(line);
}

void TBaseScriptFormF::PrintLExecute()
{
    TEditorFrame *frame = CurrentFrame();
    if (!frame)
        return;
    // The same printer that Page Setup edits, so margins and paper chosen there apply to this
    // print.
    QPrinter &printer = scriptPrinter();
    printer.setDocName(frame->GetTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        frame->print(&printer);
}

// One printer per window, so that the page set up is the one printed on.
QPrinter &TBaseScriptFormF::scriptPrinter()
{
    // Made on first use, which is why followTitle tests m_printer before naming the document.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

// Works on the actions gathered by the factories. The dialog's result is not looked at, so
// applying the keys is left to the dialog.
void TBaseScriptFormF::KeyMappingLExecute()
{
    TEditorKeyMappingDialog dialog(m_mappedActions, this);
    dialog.exec();
}

void TBaseScriptFormF::OptionsLExecute()
{
    TEditorOptionsDialog dialog(EditorOptions, this);
    // Cancelling leaves both the stored options and the open tabs as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept in the window as well as in the frames: CreateFrame gives these options to later tabs
    // and EControl_StoreSettings writes them to the file.
    EditorOptions = dialog.Options();
    for (TEditorFrame *frame : GetFrames())
        frame->SetOptions(EditorOptions);
}

void TBaseScriptFormF::LexerPropsLExecute()
{
    const TEditorFrame *frame = CurrentFrame();
    // A lexer without styles has nothing to edit; showLexer disables the action by the same test.
    if (!frame || TEditorStyles::Shared().Styles(frame->Lexer()).isEmpty())
        return;
    TEditorLexerPropsDialog dialog(frame->Lexer(), this);
    dialog.exec();
}

void TBaseScriptFormF::PageSetupLExecute()
{
    QPageSetupDialog dialog(&scriptPrinter(), this);
    dialog.exec();
}

// The content is built before the dialog opens. HTML comes as text and is encoded as UTF-8 here,
// whereas the RTF export is passed on as it is returned.
void TBaseScriptFormF::ExportHtmlLExecute()
{
    if (TEditorFrame *frame = CurrentFrame())
        exportText(u"Export to HTML..."_s, u"HTML (*.html)|*.html"_s, u"html"_s,
                   Vell_EditorTextAsHtml(*frame, frame->GetTitle()).toUtf8());
}

void TBaseScriptFormF::ExportRtfLExecute()
{
    if (TEditorFrame *frame = CurrentFrame())
        exportText(u"Export to RTF..."_s, u"RTF (*.rtf)|*.rtf"_s, u"rtf"_s, Vell_EditorTextAsRtf(*frame));
}

void TBaseScriptFormF::exportText(const QString &title, const QString &filter, const QString &extension,
                                  const QByteArray &content)
{
    TOxalFileDialog dialog;
    dialog.Kind = dkSave;
    dialog.Title = title;
    dialog.Filter = filter;
    dialog.DefaultExt = extension;
    dialog.Options |= ofOverwritePrompt;
    dialog.InitialDir = lastCodePath_Save;
    // Leaving the dialog without a file name chosen ends the export with nothing written.
    if (!Oxal_RunFileDialog(dialog, this))
        return;
    // QSaveFile writes beside the target and replaces it at commit, so a failed export leaves an
    // existing file intact.
    QSaveFile file(dialog.FileName);
    // The steps run in order and stop at the first failure, so errorString describes the step that
    // failed.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0 || !file.commit())
        OxalMessageDlg(u"Could not save file<br>"_s + dialog.FileName + u"<br>"_s + file.errorString(), mtaError,
                       {OxalCap_Ok}, 1);
}

void TBaseScriptFormF::FindLExecute()
{
    // One dialog is made on first use and kept as a child of the window. It gets a function
    // instead of a frame, so it follows tab changes while open.
    if (!FindDialog)
        FindDialog = new TEditorFindDialog([this] { return CurrentFrame(); }, this);
    // Without a selection the previous search text stays in the field.
    if (const TEditorFrame *frame = CurrentFrame(); frame && frame->textCursor().hasSelection())
        FindDialog->FindEd->setText(frame->textCursor().selectedText());
    FindDialog->SetReplaceMode(false);
    FindDialog->show();
    // The dialog may already be open behind another window, where show alone would not bring it
    // forward.
    FindDialog->raise();
    FindDialog->FindEd->setFocus();
}

void TBaseScriptFormF::ReplaceLExecute()
{
    FindLExecute();
    // Has to come after FindLExecute, which creates the dialog if needed and switches it to plain
    // find.
    FindDialog->SetReplaceMode(true);
}

void TBaseScriptFormF::IncSearchLExecute()
{
    TEditorFrame *frame = CurrentFrame();
    if (!frame)
        return;
    // The Script page must be in front first, because an editor on a hidden page cannot take the
    // keyboard focus.
    PageControl->setCurrentWidget(ScriptTab);
    frame->setFocus();
    // Uses the options set in the find dialog if there is one; otherwise the empty flags mean a
    // forward search that ignores case.
    frame->StartIncrementalSearch(FindDialog ? FindDialog->Flags() : QTextDocument::FindFlags());
}
