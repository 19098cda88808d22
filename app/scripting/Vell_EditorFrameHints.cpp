#include "Vell_EditorFrame.h"

#include "Vell_CodeHighlighter.h"
#include "Vell_EditorGutter.h"

#include <QHelpEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Pascal Script's hints stand dark grey with sky-blue text on its black
// background, the other lexers' light yellow with navy text.
const QString hintsPascalSheet = u"QToolTip { background-color: #414141; color: #87ceeb; border: 1px solid #87ceeb; }"_s;
const QString hintsOtherSheet = u"QToolTip { background-color: #ffffc6; color: #000080; border: 1px solid #000080; }"_s;

} // namespace

// Every hint of the tab is shown for the gutter, which paints itself: a
// style sheet on the text's own widgets would drop their palette.
void TEditorFrame::applyHintColours()
{
    m_gutter->setStyleSheet(m_lexer == TEditorLexer::PascalScript ? hintsPascalSheet : hintsOtherSheet);
}

QString TEditorFrame::TokenHint(const QPoint &at) const
{
    if (!m_highlighter)
        return {};
    const QTextCursor cursor = cursorForPosition(at);
    const QTextBlock block = cursor.block();
    if (!cursorRect(cursor).adjusted(-fontMetrics().averageCharWidth(), 0, fontMetrics().averageCharWidth(), 0).contains(at))
        return {}; // beyond the line's end
    QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    std::sort(ranges.begin(), ranges.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    const int pos = std::min(cursor.positionInBlock(), int(block.text().size()) - 1);
    // A token is the run of one colour; a misspelt word's underline splits no token.
    for (qsizetype index = 0; index < ranges.size(); ++index) {
        const QTextLayout::FormatRange &range = ranges.at(index);
        if (pos < range.start || pos >= range.start + range.length)
            continue;
        int first = range.start;
        int last = range.start + range.length;
        for (qsizetype before = index - 1; before >= 0 && ranges.at(before).start + ranges.at(before).length == first
                                           && ranges.at(before).format.foreground() == range.format.foreground();
             --before)
            first = ranges.at(before).start;
        for (qsizetype after = index + 1; after < ranges.size() && ranges.at(after).start == last
                                          && ranges.at(after).format.foreground() == range.format.foreground();
             ++after)
            last = ranges.at(after).start + ranges.at(after).length;
        const QString token = block.text().mid(first, last - first).trimmed();
        const QString rule = m_highlighter->RuleOf(range.format);
        if (token.isEmpty() || rule.isEmpty())
            return {};
        return u"Token: %1\nRule: %2\nToken pos: %3:%4"_s.arg(token, rule).arg(block.blockNumber() + 1).arg(first + 1);
    }
    return {};
}

bool TEditorFrame::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString hint = TokenHint(help->pos());
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, m_gutter);
    return true;
}
