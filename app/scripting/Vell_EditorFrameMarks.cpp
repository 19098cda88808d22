/*
 * Paints the gutter beside the text and keeps what it shows: line numbers, bookmarks, the error
 * line, fold boxes and sync boxes. Lines are 1-based throughout, and 0 stands for no line, no
 * bookmark or no error. Painting and mouse clicks share the same column offsets, so a box is hit
 * where it is drawn. Bookmarks, folds and the caret can be saved to a side file next to the script
 * and read back, which needs the text and its outline in place first.
 */
#include "Vell_EditorFrame.h"

#include "Vell_EditorGutter.h"
#include "Vell_EditorSyncRanges.h"

#include <Oxal_IniFiles.h>

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Sizes in pixels. GutterWidth, the two column offsets and the painting all add them up, so a new
// column has to be entered in each of these places.
constexpr int marksGutterMargin = 4;
constexpr int marksBookmarkBox = 11;
constexpr int marksFoldBox = 9;
constexpr int marksSyncBox = TEditorFrame::SyncMarkWidth;

const QColor marksGutterBack(0x30, 0x30, 0x30);
const QColor marksLineNumber(0x9A, 0x9A, 0x9A);
// Used for the gutter row and for the text line, so that both read as one bar.
const QColor marksErrorBack(0xA0, 0x10, 0x10);
const QColor marksBookmarkBack(0x1E, 0x90, 0xFF);
const QColor marksFoldMark(0xC0, 0xC0, 0xC0);
const QColor marksSyncCreate(0x3C, 0xB3, 0x71);
const QColor marksSyncRemove(0xE0, 0x60, 0x30);

// The digit of a bookmark key, whichever symbol the keyboard's Shift gave it.
int marksDigitOf(const QKeyEvent *event)
{
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        return event->key() - Qt::Key_0;
    // The symbols stand at the index of their digit on a US keyboard: ")" gives 0 and "!" gives 1.
    // Any other symbol is not found and gives -1.
    static const QString shifted = u")!@#$%^&*("_s;
    const int index = int(shifted.indexOf(event->text()));
    // indexOf finds an empty text at 0, so without the size test a key that types nothing would
    // count as digit 0.
    return event->text().size() == 1 ? index : -1;
}

} // namespace

// From left to right: bookmark box, sync box, number, fold box, with a margin before, between and
// after them, which makes five. Room for at least three digits keeps the width steady until the
// text reaches 1000 lines.
int TEditorFrame::GutterWidth() const
{
    const int digits = int(QString::number(qMax(1, blockCount())).size());
    return marksGutterMargin * 5 + marksBookmarkBox + marksSyncBox + marksFoldBox
           + fontMetrics().horizontalAdvance(u'9') * qMax(3, digits);
}

int TEditorFrame::SyncMarksLeft() const
{
    return marksGutterMargin * 2 + marksBookmarkBox;
}

// Gives 0 without a selection, which matches no painted line. A selection that ends at the start
// of a line counts that line.
int TEditorFrame::selectionLastLine() const
{
    const QTextCursor selection = textCursor();
    return selection.hasSelection() ? document()->findBlock(selection.selectionEnd()).blockNumber() + 1 : 0;
}

// A "+" box offers a new range, a "-" box removes the range ending there.
void TEditorFrame::paintSyncMark(QPainter &painter, const QRect &row, int line) const
{
    // Creating wins over removing when the selection ends in a line where a range ends too.
    const bool create = line == selectionLastLine();
    if (!create && !m_sync->EndsAt(line))
        return;
    const QRect box(SyncMarksLeft(), row.top() + (row.height() - marksSyncBox) / 2, marksSyncBox - 1, marksSyncBox - 1);
    painter.fillRect(box, create ? marksSyncCreate : marksSyncRemove);
    painter.setPen(Qt::white);
    const QPoint middle = box.center();
    painter.drawLine(box.left() + 2, middle.y(), box.right() - 2, middle.y());
    if (create)
        painter.drawLine(middle.x(), box.top() + 2, middle.x(), box.bottom() - 2);
}

int TEditorFrame::FoldMarksLeft() const
{
    return GutterWidth() - marksGutterMargin - marksFoldBox;
}

// The viewport margin frees the strip at the left, and the gutter is laid over exactly that strip.
// Both need the same width, or the gutter would cover text or leave a gap.
void TEditorFrame::updateGutterWidth()
{
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    m_gutter->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void TEditorFrame::updateGutter(const QRect &rect, int dy)
{
    // When scrolling, the pixels already painted are moved and only the uncovered part is painted
    // anew.
    if (dy != 0)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}

// Walks down from the first visible block and adds up the heights, as wrapped lines make blocks
// differ in height. A folded block has no height and is never hit. A position below the last line
// gives 0.
int TEditorFrame::LineAt(int y) const
{
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    while (block.isValid()) {
        const qreal bottom = top + blockBoundingRect(block).height();
        if (y >= top && y < bottom)
            return block.blockNumber() + 1;
        top = bottom;
        block = block.next();
    }
    return 0;
}

void TEditorFrame::PaintGutter(QPaintEvent *event)
{
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), marksGutterBack);
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        // Passed over without moving top, so the next visible line follows directly below the
        // fold's first line.
        if (!block.isVisible()) {
            block = block.next();
            continue;
        }
        const int line = block.blockNumber() + 1;
        // Only one text row high, so the number of a wrapped line stands beside its first row,
        // while top moves on by the whole block.
        const QRect row(0, int(top), m_gutter->width(), lineHeight);
        if (line == m_errorLine)
            painter.fillRect(row, marksErrorBack);
        // Several bookmarks may share a line; their boxes lie on each other and the highest number
        // stays on top.
        for (int number = 0; number < BookmarkCount; ++number) {
            if (BookmarkLine(number) != line)
                continue;
            const QRect box(marksGutterMargin, row.top() + (lineHeight - marksBookmarkBox) / 2, marksBookmarkBox,
                            marksBookmarkBox);
            painter.fillRect(box, marksBookmarkBack);
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, QString::number(number));
        }
        painter.setPen(marksLineNumber);
        // Right-aligned 17 pixels from the edge: two margins of 4 and the fold box of 9.
        painter.drawText(row.adjusted(0, 0, -marksGutterMargin * 2 - marksFoldBox, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(line));
        paintSyncMark(painter, row, line);
        if (FoldEnd(line) > 0)
            paintFoldMark(painter, row, IsFolded(line));
        top += blockBoundingRect(block).height();
        block = block.next();
    }
}

// A box with "+" for a folded block, "-" for an open one.
void TEditorFrame::paintFoldMark(QPainter &painter, const QRect &row, bool folded) const
{
    // drawRect with a thin pen covers one pixel more than the given size, so 8 gives a box of 9.
    const QRect box(FoldMarksLeft(), row.top() + (row.height() - marksFoldBox) / 2, marksFoldBox - 1, marksFoldBox - 1);
    painter.setPen(marksFoldMark);
    painter.drawRect(box);
    const int middle = box.top() + box.height() / 2;
    painter.drawLine(box.left() + 2, middle, box.right() - 2, middle);
    if (folded) {
        const int centre = box.left() + box.width() / 2;
        painter.drawLine(centre, box.top() + 2, centre, box.bottom() - 2);
    }
}

// The formatting side file: an INI file of our own with one section
// "Formatting": "Caret" = line,column, "Bookmark0" to "Bookmark9" = the
// bookmark's line and "Folds" = the first lines of the folded blocks joined
// by ",", all 1-based. A missing or damaged value is passed over.
namespace {

const QString FormattingSection = u"Formatting"_s;

QString formattingBookmarkKey(int number)
{
    return u"Bookmark"_s + QString::number(number);
}

} // namespace

QString TEditorFrame::FormattingFileName(const QString &scriptName)
{
    return scriptName + u".ecfrm"_s;
}

void TEditorFrame::readFormatting(const QString &scriptName)
{
    const QString name = FormattingFileName(scriptName);
    if (!QFileInfo(name).isFile())
        return;
    const TOxalIniFile ini(name);
    const int lines = document()->blockCount();
    for (int number = 0; number < BookmarkCount; ++number) {
        const int line = ini.ReadInteger(FormattingSection, formattingBookmarkKey(number), 0);
        // The text may have become shorter since the file was written; a bookmark beyond its end
        // is passed over, as is the default 0.
        if (line >= 1 && line <= lines)
            m_bookmarks.at(size_t(number)) = QTextCursor(document()->findBlockByNumber(line - 1));
    }
    QList<int> folds;
    for (const QString &line : ini.ReadString(FormattingSection, u"Folds"_s, QString()).split(u',', Qt::SkipEmptyParts))
        folds.append(line.toInt());
    // Folds come before the caret: moving the caret runs revealCaret, which opens the folds that
    // would hide it.
    foldLines(folds);
    const QStringList caret = ini.ReadString(FormattingSection, u"Caret"_s, QString()).split(u',');
    if (caret.size() == 2)
        SetCaret(std::clamp(caret.at(0).toInt(), 1, lines), std::max(1, caret.at(1).toInt()));
    m_gutter->update();
}

void TEditorFrame::writeFormatting(const QString &scriptName)
{
    const QString name = FormattingFileName(scriptName);
    // Removing the old file first leaves no outdated keys behind, and no file at all for a script
    // without bookmarks and folds. The caret alone is not worth a file.
    QFile::remove(name);
    const QList<int> folds = foldedLines();
    bool marked = !folds.isEmpty();
    for (int number = 0; number < BookmarkCount; ++number)
        marked = marked || BookmarkLine(number) > 0;
    if (!marked)
        return;
    TOxalIniFile ini(name);
    for (int number = 0; number < BookmarkCount; ++number)
        if (BookmarkLine(number) > 0)
            ini.WriteInteger(FormattingSection, formattingBookmarkKey(number), BookmarkLine(number));
    if (!folds.isEmpty()) {
        QStringList lines;
        for (int line : folds)
            lines.append(QString::number(line));
        ini.WriteString(FormattingSection, u"Folds"_s, lines.join(u','));
    }
    ini.WriteString(FormattingSection, u"Caret"_s, u"%1,%2"_s.arg(CaretLine()).arg(CaretColumn()));
}

// Each number marks one line at most: pressed again on its own line it is cleared, pressed on
// another line it moves there. The cursor keeps the bookmark with its line while text above
// changes.
void TEditorFrame::ToggleBookmark(int number)
{
    if (number < 0 || number >= BookmarkCount)
        return;
    const int line = CaretLine();
    QTextCursor &mark = m_bookmarks.at(size_t(number));
    if (BookmarkLine(number) == line) {
        mark = QTextCursor();
    } else {
        mark = QTextCursor(document()->findBlockByNumber(line - 1));
    }
    m_gutter->update();
}

void TEditorFrame::GotoBookmark(int number)
{
    const int line = BookmarkLine(number);
    if (line > 0)
        GoToLine(line);
}

int TEditorFrame::BookmarkLine(int number) const
{
    if (number < 0 || number >= BookmarkCount || m_bookmarks.at(size_t(number)).isNull())
        return 0;
    return m_bookmarks.at(size_t(number)).blockNumber() + 1;
}

QString TEditorFrame::GutterHint(int line) const
{
    QStringList hints;
    for (int number = 0; number < BookmarkCount; ++number) {
        if (line > 0 && BookmarkLine(number) == line)
            hints.append(u"Bookmark "_s + QString::number(number));
    }
    return hints.join(u'\n');
}

bool TEditorFrame::bookmarkKey(QKeyEvent *event)
{
    // Digits of the number pad carry an extra modifier, which would fail the exact comparison
    // below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier && modifiers != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const int number = marksDigitOf(event);
    if (number < 0)
        return false;
    if (modifiers & Qt::ShiftModifier)
        ToggleBookmark(number);
    else
        GotoBookmark(number);
    // The key counts as used even if the bookmark is not set.
    return true;
}

void TEditorFrame::ShowErrorAt(int line, int column)
{
    SetCaret(line, column);
    // Read back from the caret after the move, so the mark stands where the caret really is. It
    // has to be set before updateExtraSelections, which paints from it.
    m_errorLine = CaretLine();
    m_textAtError = toPlainText();
    updateExtraSelections();
    m_gutter->update();
}

void TEditorFrame::clearMarks()
{
    m_bookmarks.fill(QTextCursor());
    m_folded.clear();
    m_sync->Clear();
    m_errorLine = 0;
    m_textAtError.clear();
    updateExtraSelections();
    m_gutter->update();
}

// Builds the whole list anew, so an m_errorLine of 0 removes the error bar.
void TEditorFrame::updateExtraSelections()
{
    QList<QTextEdit::ExtraSelection> selections;
    if (m_errorLine > 0) {
        QTextEdit::ExtraSelection error;
        error.format.setBackground(marksErrorBack);
        // The cursor selects nothing; this property is what stretches the background over the full
        // line.
        error.format.setProperty(QTextFormat::FullWidthSelection, true);
        error.cursor = QTextCursor(document()->findBlockByNumber(m_errorLine - 1));
        selections.append(error);
    }
    setExtraSelections(selections);
}
