#pragma once

#include <QLineEdit>

class QAction;

// The postal registered-mail code of a document. It is never typed: a code
// comes from the database's stock. Removing it takes two steps so that it
// is not lost by a stray click: a double click arms the edit (red), then
// its button asks for the removal.
class TVell_EltaCodeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TVell_EltaCodeEdit(QWidget *parent = nullptr);

    QString Code() const { return text().trimmed(); }
    bool Armed() const { return m_armed; }
    void SetArmed(bool armed);
    QAction *RemoveButton() const { return m_removeButton; }

Q_SIGNALS:
    // The button pressed while armed.
    void RemoveAsked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void buttonPressed();

    QAction *m_removeButton;
    bool m_armed = false;
};
