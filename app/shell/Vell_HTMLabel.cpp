#include "Vell_HTMLabel.h"

#include <QRegularExpression>

namespace {

// What mini-HTML writes otherwise than rich text: colours by the framework's
// names ("clNavy"), "&&" for one ampersand and "\r" for a line break.
QString asRichText(QString text)
{
    static const QRegularExpression frameworkColor(QStringLiteral("color=\"cl(\\w+)\""),
                                                   QRegularExpression::CaseInsensitiveOption);
    text.replace(frameworkColor, QStringLiteral("color=\"\\1\""));
    text.replace(QStringLiteral("&&"), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return text;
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
    setText(asRichText(lines.join(QString())));
}
