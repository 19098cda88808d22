#include "OxalPathlab.h"

namespace {

const QString pathlabEllipsis = QStringLiteral("\\...");

// The shortened text: the drive (the first two characters), "\...", and
// what is left of the path.
QString pathlabAfterDrive(QString text)
{
    return text.insert(2, pathlabEllipsis);
}

} // namespace

TOxalPathLabel::TOxalPathLabel(QWidget *parent) : TOxalLabel(parent)
{
    // One line of the form's text, as high as "Aj|" stands in its font.
    if (parent)
        resize(width(), QFontMetrics(parent->window()->font()).height());
}

void TOxalPathLabel::SetCaption(const QString &path)
{
    m_caption = path;
    setText(ShortenedPath(path, fontMetrics(), width()));
}

QString TOxalPathLabel::ShortenedPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    QString text = path + pathlabEllipsis;
    for (;;) {
        if (metrics.horizontalAdvance(text) <= width)
            return pathlabAfterDrive(text.left(text.size() - pathlabEllipsis.size()));
        const qsizetype first = text.indexOf(u'\\');
        if (first < 0)
            return path;
        text.remove(first, 1);
        const qsizetype next = text.indexOf(u'\\', first);
        if (next < 0)
            return path;
        if (next == text.size() - pathlabEllipsis.size())
            return pathlabAfterDrive(text.insert(2, u'\\'));
        text.remove(first, next - first);
    }
}
