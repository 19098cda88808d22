#include "Vell_HTMLabel.h"

TVell_HTMLabel::TVell_HTMLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
}

void TVell_HTMLabel::SetHTMLText(const QStringList &lines)
{
    m_lines = lines;
    setText(lines.join(QString()));
}
