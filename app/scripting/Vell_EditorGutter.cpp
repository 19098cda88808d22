/*
 * Gives an editor a strip that keeps no data of its own: its width, painting, hint texts and
 * clicks all go to the TEditorFrame it is a child of.
 */
#include "Vell_EditorGutter.h"

#include "Vell_EditorFrame.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

TEditorGutter::TEditorGutter(TEditorFrame *editor)
    : QWidget(editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("EditorGutter"));
}

QSize TEditorGutter::sizeHint() const
{
    return {m_editor->GutterWidth(), 0};
}

void TEditorGutter::paintEvent(QPaintEvent *event)
{
    m_editor->PaintGutter(event);
}

bool TEditorGutter::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString hint = m_editor->GutterHint(m_editor->LineAt(help->pos().y()));
    // An empty hint also takes down a tip still showing for another line.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, this);
    return true;
}

void TEditorGutter::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to QWidget, which ignores the press so that the parent can have it.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_editor->GutterClicked(event->position().toPoint());
    event->accept();
}
