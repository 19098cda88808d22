/*
 * Sets up the actions and popup menu for check-marking grid rows, and runs the commands on
 * Temp_Selection_View. The marking handlers first pass through checkMarksReady, which asks for the
 * check-box column, and then hand the view to the TempSel_ methods with a mode or the key in
 * Temp_Selection_PK. Without a view the handlers do nothing. TempSelAL holds the actions created
 * here plus DoExportViewL, and on show that list is compared with the window's own actions to
 * settle shortcut conflicts.
 */
#include "OxalcxGridForm.h"

#include "Oxal_ApplImages.h"
#include "Oxal_ApplLib.h"
#include "Oxal_CtrlsUtils.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_Menus.h"

#include <QCursor>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The Latin key and the Greek letter on the same key of a Greek keyboard.
QList<QKeySequence> notingShortcuts(Qt::Key latin, QChar greek)
{
    // Both sequences are needed because a Greek layout delivers the Greek letter, which Qt does
    // not match with the Latin key. Key_J with Ξ, for example, gives Alt+J and Alt+Ξ.
    return {QKeySequence(Qt::ALT | latin), QKeySequence(u"Alt+"_s + greek)};
}

} // namespace

void TOxalcxGridFormF::buildCheckMarkActions()
{
    TempSelAL = new TOxalActionList(this);
    auto action = [this](void (TOxalcxGridFormF::*handler)(), const QList<QKeySequence> &keys = {}) {
        auto *a = new TOxalAction(this);
        a->setProperty("category", u"NOTING"_s);
        a->setShortcuts(keys);
        // The shortcut works only while the focus is in this window or one of its child widgets,
        // so several open windows can use the same keys. This context depends on the addAction
        // call below, which ties the action to the window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        TempSelAL->Add(a);
        // Actions created with a null handler are left unconnected here; connecting a null member
        // pointer would fail.
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    using F = TOxalcxGridFormF;
    ReverseNotedL = action(&F::ReverseNotedLExecute, notingShortcuts(Qt::Key_I, u'Ι'));
    DisplaySelectBoxL = action(&F::DisplaySelectBoxLExecute);
    DisplayCheckFunctionsL = action(&F::DisplayCheckFunctionsLExecute);
    NoteSelectedL = action(&F::NoteSelectedLExecute, notingShortcuts(Qt::Key_T, u'Τ'));
    DeNoteSelectedL = action(&F::DeNoteSelectedLExecute, notingShortcuts(Qt::Key_J, u'Ξ'));
    RemoveNotedL = action(nullptr, notingShortcuts(Qt::Key_R, u'Ρ'));
    KeepOnlyNotedL = action(nullptr, notingShortcuts(Qt::Key_K, u'Κ'));
    GetNotedIDsL = action(nullptr);
    GetUnNotedIDSL = action(nullptr);
    NoteAllL = action(&F::NoteAllLExecute);
    UnNoteAllL = action(&F::UnNoteAllLExecute);
    // DoExportViewL was created by the constructor, so it only joins the list. Being in it, it
    // counts as one of the marking actions in yieldCheckMarkKeys and would give up a shared key as
    // well.
    TempSelAL->Add(DoExportViewL);
    MultiSelectL = action(&F::MultiSelectLExecute);
    // The handlers of these two read isChecked() to choose between on and off, so both must be
    // checkable.
    DisplaySelectBoxL->setCheckable(true);
    MultiSelectL->setCheckable(true);
    // The tool bar shows the toggle by its picture alone.
    MultiSelectL->setIcon(Oxal_MainImageIcon(OxalImages::MultiSelect));
}

// A key the window gives one of its own commands is that command's: Qt runs
// neither of two commands that share a key, and the window's is the one its
// user asks for there.
void TOxalcxGridFormF::yieldCheckMarkKeys()
{
    // The marking actions are also among the window's actions(), so they have to be left out when
    // its own keys are gathered; otherwise each would lose its shortcuts to itself. Only actions
    // added directly to the window are seen, not those of child widgets.
    const QList<QAction *> &marking = TempSelAL->Actions();
    QSet<QKeySequence> own;
    for (const QAction *action : actions())
        if (!marking.contains(action))
            for (const QKeySequence &key : action->shortcuts())
                own.insert(key);
    for (QAction *action : marking) {
        QList<QKeySequence> keys = action->shortcuts();
        // Keys are dropped one by one: if the window uses Alt+K itself, KeepOnlyNotedL loses that
        // sequence but keeps Alt with the Greek Κ. Shortcuts are set again only if something was
        // removed, and removed keys are not restored later.
        if (keys.removeIf([&own](const QKeySequence &key) { return own.contains(key); }) > 0)
            action->setShortcuts(keys);
    }
}

void TOxalcxGridFormF::showEvent(QShowEvent *event)
{
    TOxalcxFormF::showEvent(event);
    // This waits for the show event because a derived window adds its own actions after this base
    // constructor has finished. Repeating it on a later show is harmless and picks up keys added
    // meanwhile.
    yieldCheckMarkKeys();
}

// The menu shares the action objects with the shortcuts, so captions and check states stay the
// same in both. The two headings have no text until Init_CheckMarkTexts runs.
void TOxalcxGridFormF::buildCheckMarkMenu()
{
    NoteRecsPopup = new TOxalPopupMenu(this);
    auto heading = [this] {
        auto *item = new TOxalMenuItem(NoteRecsPopup);
        item->IntValue = 2048;
        NoteRecsPopup->addAction(item);
        return item;
    };
    PMTS_N16 = heading();
    NoteRecsPopup->addAction(DisplaySelectBoxL);
    NoteRecsPopup->addSeparator();
    NoteRecsPopup->addActions({NoteAllL, UnNoteAllL, ReverseNotedL});
    NoteRecsPopup->addSeparator();
    NoteRecsPopup->addActions({NoteSelectedL, DeNoteSelectedL});
    PMNotes_1 = heading();
    NoteRecsPopup->addActions({GetNotedIDsL, GetUnNotedIDSL});
    NoteRecsPopup->addSeparator();
    NoteRecsPopup->addActions({RemoveNotedL, KeepOnlyNotedL});
}

void TOxalcxGridFormF::Init_CheckMarkTexts(int language)
{
    const bool set = setCaptions(
        {
            {ReverseNotedL, u"Αντιστροφή Επιλογών"_s, u"Reverse Selections"_s},
            {DisplaySelectBoxL, u"Εμφάνιση Check Επιλογής"_s, u"Dsiplay Check Option"_s},
            {DisplayCheckFunctionsL, u"Τσεκάρισμα Εγγραφών"_s, u"Records' Checking"_s},
            {NoteSelectedL, u"Τσεκάρισμα  Επιλεγμένων"_s, u"Check Selected"_s},
            {DeNoteSelectedL, u"Ξετσεκάρισμα Επιλεγμένων"_s, u"UnCheck Selected"_s},
            {RemoveNotedL, u"Αφαίρεση Τσεκαρισμένων Εγγραφών"_s, u"Abstract of Selected"_s},
            {KeepOnlyNotedL, u"Κράτημα ΜΟΝΟ τών τσεκαρισμένων Εγγραφών"_s, u"Keep Only Selected"_s},
            {GetNotedIDsL, u"Εμφάνιση IDs τσεκαρισμένων"_s, u"Selected Recs IDs"_s},
            {GetUnNotedIDSL, u"Εμφάνιση IDs MH τσεκαρισμένων"_s, u"Non Selected Recs IDs"_s},
            {NoteAllL, u"Τσεκάρισμα Όλων"_s, u"Check All"_s},
            {UnNoteAllL, u"Ξετσεκάρισμα Όλων"_s, u"UnCheck All"_s},
            {PMTS_N16, u"Τσεκάρισμα Εγγραφών"_s, u"Checking Records"_s},
            {PMNotes_1, u"Χρήση Τσεκαρίσματος"_s, u"Use of Checking"_s},
        },
        language);
    // An unsupported language must leave the hints below alone too, or they would switch to
    // English while the captions stayed as they were.
    if (!set)
        return;
    const bool greek = language == 1;
    // This has to follow setCaptions, which has just copied the caption into the hint.
    ReverseNotedL->setToolTip(greek ? u"Αντιστροφή Τσεκαρίσματος"_s : u"Reverse of Checked"_s);
    MultiSelectL->setToolTip(greek ? u"Όταν το εικονίδιο είναι επιλεγμένο\rεπιτρέπεται η ταυτόχρονη επιλογή πολλών εγγραφών"_s
                                   : u"When this Icon is Selected\rmulti recs selection is possible"_s);
}

bool TOxalcxGridFormF::checkMarksReady()
{
    if (!Temp_Selection_View)
        return false;
    // The column is requested before each marking command, without a test for an existing one, so
    // marks can be set even if the user never turned the check-boxes on.
    TempSel_CreateColumn(Temp_Selection_View);
    return true;
}

void TOxalcxGridFormF::NoteAllLExecute()
{
    if (checkMarksReady())
        TempSel_Set_All_Checked(Temp_Selection_View, 1);
}

void TOxalcxGridFormF::UnNoteAllLExecute()
{
    if (checkMarksReady())
        TempSel_Set_All_Checked(Temp_Selection_View, 0);
}

void TOxalcxGridFormF::ReverseNotedLExecute()
{
    if (checkMarksReady())
        TempSel_Set_All_Checked(Temp_Selection_View, -1);
}

void TOxalcxGridFormF::NoteSelectedLExecute()
{
    if (checkMarksReady())
        TempSel_Check_Selected(Temp_Selection_View, Temp_Selection_PK);
}

void TOxalcxGridFormF::DeNoteSelectedLExecute()
{
    if (checkMarksReady())
        TempSel_UnCheck_Selected(Temp_Selection_View, Temp_Selection_PK);
}

// A checkable action has already turned when its handler runs.
void TOxalcxGridFormF::DisplaySelectBoxLExecute()
{
    if (!Temp_Selection_View)
        return;
    if (DisplaySelectBoxL->isChecked()) {
        TempSel_CreateColumn(Temp_Selection_View);
        return;
    }
    // The guard covers switching off when no column exists. Only the column is removed here; no
    // mark is written.
    if (Temp_Selection_Column)
        Temp_Selection_View->deleteColumn(Temp_Selection_View->indexOfColumn(Temp_Selection_Column));
    // Clearing the pointer keeps later calls from using the deleted column.
    Temp_Selection_Column = nullptr;
}

void TOxalcxGridFormF::MultiSelectLExecute()
{
    if (Temp_Selection_View)
        Temp_Selection_View->setMultiSelect(MultiSelectL->isChecked());
}

void TOxalcxGridFormF::DisplayCheckFunctionsLExecute()
{
    if (Temp_Selection_View)
        NoteRecsPopup->popup(QCursor::pos());
}

void TOxalcxGridFormF::Oxal_MakeView_Flat(TOxalGridTableView *AView)
{
    auto *view = qobject_cast<TOxalGridDBTableView *>(AView);
    // The cast alone would also accept derived view classes; comparing the meta-object limits this
    // to views of exactly TOxalGridDBTableView. A null AView ends here too.
    if (!view || view->metaObject() != &TOxalGridDBTableView::staticMetaObject)
        return;
    // The list is read again after each step because ungrouping changes it. With columns 4 and 2
    // grouped, 4 is released first, then the new list starts with 2, and an empty list ends the
    // loop.
    for (QList<int> grouped = view->groupedColumns(); !grouped.isEmpty(); grouped = view->groupedColumns()) {
        // Without this, a column hidden while grouped would be missing from the header after
        // ungrouping.
        view->column(grouped.first())->visible = true;
        view->ungroup(grouped.first());
    }
}
