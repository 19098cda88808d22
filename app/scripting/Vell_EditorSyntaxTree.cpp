/*
 * Shows a script's outline as a tree and links its entries to lines in the followed editor frame.
 * Follow() switches the frame, moving the signal connection and the progress callback with it, and
 * Rebuild() fills the tree anew from the frame's outline. Each entry carries its line number in an
 * item role, which goToItem() uses to move the frame's caret. Searching goes through the captions
 * from the current entry onwards.
 */
#include "Vell_EditorSyntaxTree.h"

#include "Vell_EditorFrame.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Kept apart from the caption, so the caption's wording can change without touching the jump to
// the line.
constexpr int syntaxTreeLineRole = Qt::UserRole + 1;

// FindNext() searches these captions, so the leading word counts too: "function" finds functions
// by their kind.
QString syntaxTreeCaption(const TOxalScriptOutlineItem &item)
{
    switch (item.kind) {
    case TOxalScriptOutlineItem::Kind::Procedure: return u"procedure "_s + item.name;
    case TOxalScriptOutlineItem::Kind::Function: return u"function "_s + item.name;
    case TOxalScriptOutlineItem::Kind::Variable: return u"var "_s + item.name;
    case TOxalScriptOutlineItem::Kind::Constant: return u"const "_s + item.name;
    case TOxalScriptOutlineItem::Kind::Type: return u"type "_s + item.name;
    case TOxalScriptOutlineItem::Kind::MainBlock: return u"Main Block"_s;
    }
    return item.name;
}

// Goes down through the children, each under its parent's entry; without a parent the entry is
// placed at the top level. The tree owns the entries.
void syntaxTreeAdd(const std::vector<TOxalScriptOutlineItem> &items, QTreeWidgetItem *parent, QTreeWidget *tree)
{
    for (const TOxalScriptOutlineItem &item : items) {
        auto *entry = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        entry->setText(0, syntaxTreeCaption(item));
        entry->setData(0, syntaxTreeLineRole, item.line);
        entry->setToolTip(0, u"Line %1"_s.arg(item.line));
        syntaxTreeAdd(item.children, entry, tree);
    }
}

} // namespace

TEditorSyntaxTree::TEditorSyntaxTree(QWidget *parent)
    : QWidget(parent)
    , Tree(new QTreeWidget(this))
    , Progress(new QProgressBar(this))
{
    setObjectName(u"SyntaxTree"_s);
    Tree->setObjectName(u"SyntaxTreeView"_s);
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    Tree->header()->setStretchLastSection(true);
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
    Progress->setMaximumHeight(8);
    Progress->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Progress);
    layout->addWidget(Tree, 1);
    // Click and activation both lead to goToItem(), as Enter sends no click. Where one click sends
    // both, the second call goes to the same line again.
    connect(Tree, &QTreeWidget::itemClicked, this, &TEditorSyntaxTree::goToItem);
    connect(Tree, &QTreeWidget::itemActivated, this, &TEditorSyntaxTree::goToItem);
}

void TEditorSyntaxTree::Follow(TEditorFrame *frame)
{
    if (m_frame == frame)
        return;
    // m_frame is a QPointer and turns null when the frame is destroyed, so a closed tab is not
    // touched here. The callback is taken from the old frame, or its reading would still move this
    // bar.
    if (m_frame) {
        disconnect(m_frame, &TEditorFrame::OutlineChanged, this, &TEditorSyntaxTree::Rebuild);
        m_frame->OutlineProgress = nullptr;
    }
    m_frame = frame;
    if (m_frame) {
        connect(m_frame, &TEditorFrame::OutlineChanged, this, &TEditorSyntaxTree::Rebuild);
        m_frame->OutlineProgress = [this](int done, int total) { showProgress(done, total); };
    }
    Rebuild();
}

void TEditorSyntaxTree::Rebuild()
{
    Progress->hide();
    // Deletes the old entries, so pointers to them must not be kept across a rebuild.
    Tree->clear();
    if (!m_frame)
        return;
    syntaxTreeAdd(m_frame->Outline().items, nullptr, Tree);
    Tree->expandAll();
}

void TEditorSyntaxTree::showProgress(int done, int total)
{
    // A total of zero or less would make the division below fail or mean nothing. Otherwise 30 of
    // 120 gives 25.
    if (!isVisible() || total <= 0)
        return;
    Progress->show();
    Progress->setValue(done * 100 / total);
    // Painted now: the reading holds the window's thread until it ends.
    Progress->repaint();
}

void TEditorSyntaxTree::goToItem(QTreeWidgetItem *item)
{
    if (!item || !m_frame)
        return;
    m_frame->GoToLine(item->data(0, syntaxTreeLineRole).toInt());
    m_frame->setFocus();
}

// Remembers the text even when nothing is found, so that FindNext() can repeat the search after a
// rebuild.
bool TEditorSyntaxTree::Find(const QString &text)
{
    m_sought = text;
    return FindNext();
}

bool TEditorSyntaxTree::FindNext()
{
    if (m_sought.isEmpty())
        return false;
    QList<QTreeWidgetItem *> items;
    // Puts the tree into one flat list, parents before their children, as it reads from top to
    // bottom.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        items.append(*it);
    // Gives -1 without a current entry, so the first step then looks at index 0.
    const int from = int(items.indexOf(Tree->currentItem()));
    // With 5 entries and the third one, index 2, current, the order is 3, 4, 0, 1, 2: the current
    // entry comes last and is found again if it is the sole match. An empty tree skips the loop,
    // and with it the division by zero.
    for (int step = 1; step <= items.size(); ++step) {
        QTreeWidgetItem *item = items.at((from + step) % items.size());
        if (item->text(0).contains(m_sought, Qt::CaseInsensitive)) {
            // The found entry becomes current, which is where the next search starts from.
            Tree->setCurrentItem(item);
            Tree->scrollToItem(item);
            return true;
        }
    }
    return false;
}
