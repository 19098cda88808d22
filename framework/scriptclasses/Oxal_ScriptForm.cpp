#include "Oxal_ScriptForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

TOxalScriptForm::TOxalScriptForm(QWidget *parent) : QDialog(parent)
{
    resize(320, 240);
}

void TOxalScriptForm::done(int result)
{
    if (!m_closing) {
        // The script's close handlers see the close as a close event.
        QCloseEvent query;
        m_closing = true;
        QCoreApplication::sendEvent(this, &query);
        m_closing = false;
        if (!query.isAccepted())
            return;
    }
    QDialog::done(result);
}

void TOxalScriptForm::reject()
{
    done(mrCancel);
}

void TOxalScriptForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_closing)
        return;
    m_closing = true; // the handlers already agreed to this close
    QDialog::done(mrCancel);
    m_closing = false;
}

void TOxalScriptForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (QPushButton *button : findChildren<QPushButton *>()) {
            if (button->property("oxalCancel").toBool() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}
