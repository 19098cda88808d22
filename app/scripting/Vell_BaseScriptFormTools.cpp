/*
 * Ties the keyboard macro, the multi-replace groups and the editor styles to their files in the
 * user's script folder. buildToolActions must run first, as it creates the Macro and MultiReplace
 * objects that loading and storing use. The groups are read again whenever their menu opens, and a
 * chosen group runs on the current tab.
 */
#include "Vell_BaseScriptFormF.h"

#include "Vell_EditorFrame.h"
#include "Vell_EditorMacro.h"
#include "Vell_EditorMultiReplace.h"
#include "Vell_EditorStyles.h"

#include <Oxal_Alert.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

const QString toolsMacroFile = u"UserMacros.mcr"_s;
const QString toolsMultiReplaceFile = u"UserMultiReplace.mrpl"_s;
const QString toolsSharedStylesFile = u"SharedStyles.sst"_s;
const QString toolsUserStylesFile = u"UserStyles.ust"_s;

} // namespace

// The keyboard macro and the multi-replace groups, under "Tools" of the editor's pop-up.
void TBaseScriptFormF::buildToolActions()
{
    Macro = new TEditorMacro;
    Macro->setParent(this);
    MultiReplace = std::make_unique<TEditorMultiReplace>();
    RecordMacroL = newAction(u"Record Macro"_s, QKeySequence(u"Ctrl+Shift+R"_s), nullptr);
    RecordMacroL->setCheckable(true);
    // Uses PlayMacroL, which is assigned only further down; that works because nothing toggles the
    // action before then. Playing is disabled while recording, so a macro cannot be played into
    // itself.
    connect(RecordMacroL, &QAction::toggled, this, [this](bool on) {
        TEditorFrame *frame = CurrentFrame();
        if (on && frame)
            Macro->StartRecording(frame);
        else
            Macro->StopRecording();
        PlayMacroL->setEnabled(!on);
    });
    PlayMacroL = newAction(u"Play Macro"_s, QKeySequence(u"Ctrl+Shift+P"_s), nullptr);
    connect(PlayMacroL, &QAction::triggered, this, [this] {
        if (TEditorFrame *frame = CurrentFrame(); frame && !Macro->IsRecording())
            Macro->Play(frame);
    });
    EditMultiReplaceL = newAction(u"Edit Multi-Replace Groups..."_s, QKeySequence(), nullptr);
    connect(EditMultiReplaceL, &QAction::triggered, this, [this] {
        const QString file = UserLevelSettPath + toolsMultiReplaceFile;
        if (TEditorMultiReplace::WriteExample(file))
            OpenFile(file);
    });
    QMenu *tools = EditorPopup->addMenu(u"Tools"_s);
    tools->addActions({RecordMacroL, PlayMacroL, KeyMappingL, OptionsL, LexerPropsL});
    MultiReplaceMenu = tools->addMenu(u"Multi-Replace"_s);
    // The groups' file may have been edited in a tab since.
    connect(MultiReplaceMenu, &QMenu::aboutToShow, this, &TBaseScriptFormF::fillMultiReplaceMenu);
}

void TBaseScriptFormF::loadEditorTools()
{
    Macro->Load(UserLevelSettPath + toolsMacroFile);
    MultiReplace->Load(UserLevelSettPath + toolsMultiReplaceFile);
    TEditorStyles::Shared().Load(sharedStylesFile(), userStylesFile());
}

void TBaseScriptFormF::storeEditorTools()
{
    // Unchecking fires toggled, which stops a running recording before the macro is saved. The
    // multi-replace groups are not stored here, as the user edits their file in a tab.
    RecordMacroL->setChecked(false);
    Macro->Save(UserLevelSettPath + toolsMacroFile);
    TEditorStyles::Shared().Store(sharedStylesFile(), userStylesFile());
}

// The shared styles lie in the user's own folder too, beside the user styles.
QString TBaseScriptFormF::sharedStylesFile() const
{
    return UserLevelSettPath + toolsSharedStylesFile;
}

QString TBaseScriptFormF::userStylesFile() const
{
    return UserLevelSettPath + toolsUserStylesFile;
}

void TBaseScriptFormF::fillMultiReplaceMenu()
{
    MultiReplace->Load(UserLevelSettPath + toolsMultiReplaceFile);
    // Deletes only actions that the menu owns. EditMultiReplaceL was made before this menu and is
    // not its child, so it survives and can be added again below.
    MultiReplaceMenu->clear();
    const QList<TEditorMultiReplace::TGroup> &groups = MultiReplace->Groups();
    // Each item keeps its group's index, not the group itself, because the next Load may replace
    // the list: the third item runs group 2.
    for (int group = 0; group < groups.size(); ++group)
        MultiReplaceMenu->addAction(groups.at(group).name, this, [this, group] { runMultiReplace(group); });
    MultiReplaceMenu->addSeparator();
    MultiReplaceMenu->addAction(EditMultiReplaceL);
}

void TBaseScriptFormF::runMultiReplace(int group)
{
    TEditorFrame *frame = CurrentFrame();
    // The index dates from the last filling of the menu, so it is checked against the groups as
    // they are now.
    if (!frame || group < 0 || group >= MultiReplace->Groups().size())
        return;
    const int replaced = TEditorMultiReplace::Run(*frame, MultiReplace->Groups().at(group));
    OxalMessageDlg(u"%1 replacements made."_s.arg(replaced), mtaInformation, {OxalCap_Ok}, 1);
}
