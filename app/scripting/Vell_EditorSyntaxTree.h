#pragma once

#include <QPointer>
#include <QWidget>

class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class TEditorFrame;

// The syntax tree beside the editor tabs: the current tab's routines with
// their declarations, its globals and main block, read as the interpreter
// reads them. A click, Enter or a found entry moves the tab's caret there;
// a progress bar shows while a long script is read.
class TEditorSyntaxTree : public QWidget
{
    Q_OBJECT
public:
    explicit TEditorSyntaxTree(QWidget *parent = nullptr);

    // Follows the tab from now on; none empties the tree.
    void Follow(TEditorFrame *frame);
    TEditorFrame *Followed() const { return m_frame; }
    void Rebuild();
    // The first entry after the current one whose text holds the text,
    // case aside, from the top again when none follows; false when none has it.
    bool Find(const QString &text);
    bool FindNext();
    const QString &SoughtText() const { return m_sought; }

    QTreeWidget *Tree;
    QProgressBar *Progress;

private:
    void goToItem(QTreeWidgetItem *item);
    void showProgress(int done, int total);

    QPointer<TEditorFrame> m_frame;
    QString m_sought;
};
