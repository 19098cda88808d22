#include "Vell_HTMLabel.h"

#include <QRegularExpression>

namespace {

// Mini-HTML names colours as the framework does ("clNavy"); rich text knows
// them without the prefix.
QString withRichTextColors(QString text)
{
    static const QRegularExpression frameworkColor(QStringLiteral("color=\"cl(\\w+)\""),
                                                   QRegularExpression::CaseInsensitiveOption);
    return text.replace(frameworkColor, QStringLiteral("color=\"\\1\""));
}

} // namespace

TVell_HTMLabel::TVell_HTMLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
}

void TVell_HTMLabel::SetHTMLText(const QStringList &lines)
{
    m_lines = lines;
    setText(withRichTextColors(lines.join(QString())));
}
