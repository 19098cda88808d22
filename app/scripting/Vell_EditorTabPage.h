#pragma once

#include <QSplitter>

class QPlainTextEdit;
class TEditorFrame;

// One editor tab: two views over one text, `EditorSlave` above and
// `EditorMaster` below, each with its own caret and scroll. The upper one
// stands 1 pixel high until the user drags the splitter between them down.
class TEditorTabPage : public QSplitter
{
    Q_OBJECT
public:
    explicit TEditorTabPage(QWidget *parent = nullptr);

    TEditorFrame *Master() const { return m_master; }
    QPlainTextEdit *Slave() const { return m_slave; }
    // The tab page's editor; none for another widget.
    static TEditorFrame *FrameOf(QWidget *page);

private:
    void followMasterLook();

    QPlainTextEdit *m_slave;
    TEditorFrame *m_master;
};
