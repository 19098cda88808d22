#pragma once

#include <QWidget>

class TEditorFrame;

// The line-number strip beside an editor; the editor paints it, with its
// bookmarks and the error line, and answers its hints.
class TEditorGutter : public QWidget
{
    Q_OBJECT
public:
    explicit TEditorGutter(TEditorFrame *editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TEditorFrame *m_editor;
};
