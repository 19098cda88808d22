/*
 * Hands the shared speller to the open tabs once it is ready, and puts spelling entries above the
 * editor's usual pop-up when the click falls on a misspelt word.
 */
#include "Vell_BaseScriptFormF.h"

#include "Vell_EditorFrame.h"
#include "Vell_EditorSpeller.h"

#include <QMenu>

using namespace Qt::StringLiterals;

// The user's words are the user's own: "DictionaryCng.Ini" of his script folder.
void TBaseScriptFormF::useSharedSpeller()
{
    TEditorSharedSpeller *shared = TEditorSharedSpeller::Instance();
    // The file name is appended as it is, so UserLevelSettPath must already be set and end with a
    // separator.
    shared->UseUserWords(UserLevelSettPath + u"DictionaryCng.Ini"_s);
    connect(shared, &TEditorSharedSpeller::Ready, this, [this](TEditorSpeller *speller) {
        for (TEditorFrame *frame : GetFrames())
            frame->SetSpeller(speller);
    });
}

void TBaseScriptFormF::showEditorMenu(TEditorFrame *frame, const QPoint &at)
{
    const QPoint global = frame->viewport()->mapToGlobal(at);
    const QTextCursor word = frame->MisspeltWordAt(at);
    if (word.isNull()) {
        EditorPopup->popup(global);
        return;
    }
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    auto *menu = new QMenu(this);
    menu->setObjectName(u"SpellingPopup"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList suggestions = frame->Speller()->Suggestions(word.selectedText());
    // The cursor holds the misspelt word as its selection, so inserting replaces it. The lambda's
    // captured cursor is const, hence the copy.
    for (const QString &suggestion : suggestions)
        menu->addAction(suggestion, frame, [word, suggestion] { QTextCursor(word).insertText(suggestion); });
    if (suggestions.isEmpty())
        menu->addAction(u"(no suggestions)"_s)->setEnabled(false);
    menu->addAction(u"Add to Dictionary"_s, frame, [frame, word] {
        if (TEditorSpeller *speller = TEditorSharedSpeller::Instance()->Speller()) {
            speller->AddUserWord(word.selectedText());
            frame->RecheckSpelling();
        }
    });
    menu->addSeparator();
    // The same action objects as in EditorPopup, not copies; they are not this menu's children and
    // outlive it.
    menu->addActions(EditorPopup->actions());
    menu->popup(global);
}
