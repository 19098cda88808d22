/*
 * Moves scripts between the disk and the editor tab, and keeps the name that saving writes to. The
 * load dialog and the last files meet in HighLevel_Load_SourceFile, which has OpenFile fill the
 * tab and then fileTaken record the name; Save As ends in fileTaken too. LoadedSFName is the
 * shared state: while it is empty, saving asks for a name. OxalMessageDlg answers with the
 * button's position counted from 1, and the tests of its result rely on the order of the captions.
 */
#include "Vell_BaseScriptFormF.h"

#include "Vell_EditorFrame.h"

#include <Oxal_Alert.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QCursor>
#include <QFileInfo>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

const QString scriptFilesFilter = u"Pascal Script (*.ipas)|*.ipas|All files (*.*)|*.*"_s;

// What opening and saving have in common; the caller adds its own options or file name before
// running the dialog.
TOxalFileDialog scriptFilesDialog(TFileDialogKind kind, const QString &title, const QString &folder)
{
    TOxalFileDialog dialog;
    dialog.Kind = kind;
    dialog.Title = title;
    dialog.Filter = scriptFilesFilter;
    dialog.DefaultExt = u"ipas"_s;
    dialog.InitialDir = folder;
    return dialog;
}

QString scriptFilesShownName(const TEditorFrame &frame)
{
    return frame.FileName().isEmpty() ? u"Untitled"_s : frame.FileName();
}

} // namespace

// A file already in a tab gets no second one: its tab comes forward, and the text is read again
// only on Yes. Any other file takes over an untouched new tab or replaces the first one.
// LoadedSFName is left alone here; HighLevel_Load_SourceFile sets it afterwards.
void TBaseScriptFormF::OpenFile(const QString &name)
{
    for (TEditorFrame *frame : GetFrames()) {
        if (!frame->IsTheFile(name))
            continue;
        EditorTabs->setCurrentWidget(frame->parentWidget());
        if (OxalMessageDlg(u"Whould you like to reload file "_s + frame->FileName() + u'?', mtaConfirmation,
                           {OxalCap_Yes, OxalCap_No}, 2)
            == 1) {
            QString error;
            if (!frame->LoadFile(frame->FileName(), &error))
                OxalMessageDlg(error, mtaError, {OxalCap_Ok}, 1);
        }
        return;
    }
    // Read before the tab is given up: a file that cannot be read leaves the
    // tab, and the name that Save writes to, as they were.
    TScriptFileText read;
    QString error;
    if (!Vell_ReadScriptFile(name, read, &error)) {
        OxalMessageDlg(name + u"<br>"_s + error, mtaError, {OxalCap_Ok}, 1);
        return;
    }
    if (!ZeroFrameCanBeClosed())
        replaceByNewFrame();
    TEditorFrame *frame = CurrentFrame();
    frame->ShowFile(name, read);
    if (PageControl->currentWidget() == ScriptTab)
        frame->setFocus();
}

// A new tab takes the place of the first, so that the window keeps one tab.
void TBaseScriptFormF::replaceByNewFrame()
{
    // Fetched before CreateFrame, so that it cannot be the new tab when none was open; value(0)
    // gives null for an empty list.
    TEditorFrame *first = GetFrames().value(0);
    CreateFrame();
    if (first)
        CloseFrame(first);
}

bool TBaseScriptFormF::HighLevel_Load_SourceFile(const QString &name)
{
    if (!QFileInfo(name).isFile()) {
        OxalInfoMessage(u"File<br>"_s + name + u"<br> not found!"_s);
        removeLastFile(name);
        return false;
    }
    OpenFile(name);
    // OpenFile returns nothing, so the outcome is read from the current tab: after a failed read
    // it still holds its former text, and neither the load folder nor the name for saving may
    // change.
    if (!CurrentFrame()->IsTheFile(name))
        return false;
    lastCodePath_Load = QFileInfo(name).absolutePath();
    fileTaken(CurrentFrame()->FileName());
    return true;
}

void TBaseScriptFormF::fileTaken(const QString &name)
{
    LoadedSFName = name;
    FRT_LoadedScriptFName = name;
    // A screen that hides saving (the run-only one) keeps it off.
    DoSaveL->setEnabled(DoSaveL->isVisible());
    is_changed = false;
    Update_Caption();
    addLastFile(name);
}

// Names are compared in canonical form, so two spellings of one file take one place, and a file
// already listed stays where it is. A new one goes in front; as the sixteenth it pushes the last
// one off the end.
void TBaseScriptFormF::addLastFile(const QString &name)
{
    const QString canonical = TEditorFrame::CanonicalName(name);
    for (const QString &listed : std::as_const(LastFnList)) {
        if (TEditorFrame::CanonicalName(listed) == canonical)
            return;
    }
    LastFnList.prepend(name);
    while (LastFnList.size() > MaxLastFiles)
        LastFnList.removeLast();
}

// Compares the plain text, not the canonical name, so the file must be spelt as it is listed to be
// found.
void TBaseScriptFormF::removeLastFile(const QString &name)
{
    LastFnList.removeAll(name);
}

bool TBaseScriptFormF::askSaveChanges()
{
    TEditorFrame *frame = CurrentFrame();
    if (!frame || !frame->IsModified())
        return true;
    // Cancel, No and Yes answer 1, 2 and 3. No goes on without saving; whatever is neither 2 nor 3
    // stops the caller.
    const int answer = OxalMessageDlg(u"Save changes to <br>"_s + scriptFilesShownName(*frame) + u'?', mtaConfirmation,
                                      {u"Ά&κυρο"_s, u"Όχ&ι"_s, u"^&Ναί"_s}, 1);
    if (answer == 2)
        return true;
    if (answer != 3)
        return false;
    DoSaveLExecute();
    // The save may have failed or ended at a cancelled Save As. The text is then still modified,
    // and going on would lose it.
    return !frame->IsModified();
}

void TBaseScriptFormF::DoLoadLExecute()
{
    if (!askSaveChanges())
        return;
    TOxalFileDialog dialog = scriptFilesDialog(dkOpen, u"Φόρτωση Script"_s, lastCodePath_Load);
    dialog.Options |= ofFileMustExist;
    if (Oxal_RunFileDialog(dialog, this))
        HighLevel_Load_SourceFile(dialog.FileName);
}

// Writes the current tab to LoadedSFName, not to the tab's own file name. After a failed write
// is_changed stays as it was.
void TBaseScriptFormF::DoSaveLExecute()
{
    TEditorFrame *frame = CurrentFrame();
    if (LoadedSFName.isEmpty() || !frame) {
        DoSaveAsLExecute();
        return;
    }
    if (frame->SaveFile(LoadedSFName)) {
        is_changed = false;
        Update_Caption();
    }
}

void TBaseScriptFormF::DoSaveAsLExecute()
{
    TEditorFrame *frame = CurrentFrame();
    if (!frame)
        return;
    TOxalFileDialog dialog = scriptFilesDialog(dkSave, u"Save As..."_s, lastCodePath_Save);
    // A tab whose DbRecID is not 0 proposes no file name.
    dialog.FileName = frame->DbRecID == 0 ? frame->FileName() : QString();
    if (!Oxal_RunFileDialog(dialog, this))
        return;
    QString name = dialog.FileName;
    // Only a name without a suffix is completed: "sum" becomes "sum.ipas", while "sum.txt" stays.
    if (QFileInfo(name).suffix().isEmpty())
        name += u".ipas"_s;
    if (!frame->SaveFile(name))
        return;
    lastCodePath_Save = QFileInfo(name).absolutePath();
    fileTaken(frame->FileName());
}

void TBaseScriptFormF::NewScriptLExecute()
{
    if (OxalMessageDlg(u"Νέο Script (Σβήσιμο τρέχοντος). Eίσθε σίγουροι;"_s, mtaConfirmation,
                       {u"Ά&κυρο"_s, u"&Ναί"_s}, 1)
        != 2)
        return;
    PageControl->setCurrentWidget(ScriptTab);
    replaceByNewFrame();
    // With the name gone, the next save has to go through Save As; fileTaken then sets a name and
    // may enable DoSaveL again.
    LoadedSFName.clear();
    FRT_LoadedScriptFName.clear();
    DoSaveL->setEnabled(false);
    is_changed = false;
    Update_Caption();
}

void TBaseScriptFormF::Fill_LastPopup()
{
    LastPopup->clear();
    auto *heading = new TOxalMenuItem(LastFnList.isEmpty() ? u"Δεν υπάρχουν Αρχεία"_s : u"Τελευταία Ανοιγμένα Αρχεία"_s,
                                      LastPopup);
    heading->setEnabled(false);
    LastPopup->addAction(heading);
    // The labels count from 1, the tags and clicks from 0: the item "3." opens LastFnList.at(2).
    for (int index = 0; index < LastFnList.size(); ++index) {
        auto *item = new TOxalMenuItem(QString::number(index + 1) + u". "_s + LastFnList.at(index), LastPopup);
        item->SetTag(index);
        connect(item, &QAction::triggered, this, [this, index] { LastFileClick(index); });
        LastPopup->addAction(item);
    }
    // The widest text plus 40, but at least 200: a text 300 wide gives 340.
    int width = 200;
    for (const QAction *action : LastPopup->actions())
        width = qMax(width, LastPopup->fontMetrics().horizontalAdvance(action->text()) + 40);
    LastPopup->setMinimumWidth(width);
}

void TBaseScriptFormF::DispLastOpenedLExecute()
{
    Fill_LastPopup();
    LastPopup->popup(QCursor::pos());
}

void TBaseScriptFormF::LastFileClick(int index)
{
    if (index < 0 || index >= LastFnList.size())
        return;
    // A copy, because removeLastFile changes the list while the name is still in use.
    const QString name = LastFnList.at(index);
    if (is_changed
        && OxalMessageDlg(u"Έχετε Ακαταχώρητες Αλλαγές στο Φορτωμένο Κώδικα!<br>Αν φορτώσετε το επιλεγμένο αρχείο θα "
                          "χαθούν!!<br>Θέλετε να συνεχίσετε;"_s,
                          mtaConfirmation, {u"^Ά&κυρο"_s, u"&Ναί"_s}, 1)
               != 2)
        return;
    if (!QFileInfo(name).isFile()) {
        OxalInfoMessage(u"Το Αρχείο:<br>"_s + name + u"<br>δεν βρέθηκε"_s);
        removeLastFile(name);
        return;
    }
    HighLevel_Load_SourceFile(name);
}
