#include "Vell_BaseScriptFormF.h"

#include "Vell_EditorFrame.h"
#include "Vell_EditorSyntaxTree.h"

#include <Oxal_Menus.h>
#include <Oxal_WrappingActionBar.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The syntax tree's actions and folding; the tree follows the current tab
// while it is shown.
void TBaseScriptFormF::buildTreeActions()
{
    FoldAllL = newEditorAction(u"Fold All"_s, QKeySequence(u"Ctrl+Shift+-"_s), &TEditorFrame::FoldAll);
    UnfoldAllL = newEditorAction(u"Unfold All"_s, QKeySequence(u"Ctrl+Shift+="_s), &TEditorFrame::UnfoldAll);
    HideTreeL = newAction(u"Hide Tree"_s, QKeySequence(), nullptr);
    HideTreeL->setCheckable(true);
    connect(HideTreeL, &QAction::toggled, this, [this](bool hidden) {
        SyntaxTree->parentWidget()->setVisible(!hidden);
        SyntaxTree->Follow(hidden ? nullptr : CurrentFrame());
    });
    CollapseTreeL = newAction(u"Collapse Tree"_s, QKeySequence(), nullptr);
    connect(CollapseTreeL, &QAction::triggered, this, [this] { SyntaxTree->Tree->collapseAll(); });
    ExpandTreeL = newAction(u"Expand Tree"_s, QKeySequence(), nullptr);
    connect(ExpandTreeL, &QAction::triggered, this, [this] { SyntaxTree->Tree->expandAll(); });
    FindInTreeL = newAction(u"Find in Tree"_s, QKeySequence(), &TBaseScriptFormF::FindInTreeLExecute);
    FindNextInTreeL = newAction(u"Find Next in Tree"_s, QKeySequence(), &TBaseScriptFormF::FindNextInTreeLExecute);
    EditorPopup->addSeparator();
    EditorPopup->addActions({FoldAllL, UnfoldAllL, HideTreeL});
}

QWidget *TBaseScriptFormF::buildTreePanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(u"SyntaxTreePanel"_s);
    TreeToolBar = new TOxalWrappingActionBar(panel);
    TreeToolBar->setObjectName(u"TreeToolBar"_s);
    TreeToolBar->addActions({CollapseTreeL, ExpandTreeL, FindInTreeL, FindNextInTreeL, HideTreeL});
    SyntaxTree = new TEditorSyntaxTree(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TreeToolBar);
    layout->addWidget(SyntaxTree, 1);
    return panel;
}

void TBaseScriptFormF::FindInTreeLExecute()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, u"Find in Tree"_s, u"Text to find:"_s, QLineEdit::Normal,
                                               SyntaxTree->SoughtText(), &ok);
    if (ok)
        SyntaxTree->Find(text.trimmed());
}

void TBaseScriptFormF::FindNextInTreeLExecute()
{
    if (SyntaxTree->SoughtText().isEmpty())
        FindInTreeLExecute();
    else
        SyntaxTree->FindNext();
}
