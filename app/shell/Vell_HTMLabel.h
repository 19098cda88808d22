#pragma once

#include <QLabel>
#include <QStringList>

// The shell's mini-HTML labels. The framework's own label cannot be linked
// beside the framework's controls yet (both libraries define an image list
// of the same name), so Qt's rich text shows the texts until then; the
// interface is the framework label's, so that the switch is one line.
class TVell_HTMLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TVell_HTMLabel(QWidget *parent = nullptr);

    void SetHTMLText(const QStringList &lines);
    QStringList HTMLText() const { return m_lines; }

private:
    QStringList m_lines;
};
