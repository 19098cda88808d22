/*
 * Creates the button as a child of the parent, which owns it; a null parent leaves ownership with
 * the caller.
 */
#include "Vell_TextToolButton.h"

#include <QToolButton>

QToolButton *Vell_TextToolButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
