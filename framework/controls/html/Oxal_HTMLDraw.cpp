#include "Oxal_HTMLDraw.h"

#include "Oxal_HTMLGradient.h"
#include "Oxal_HTMLImages.h"
#include "Oxal_HTMLMetrics.h"
#include "Oxal_HTMLTags.h"
#include "Oxal_SymbolFonts.h"

#include <QPainter>

#include <memory>
#include <vector>

namespace {

constexpr int kListIndent = 12;
// Far past any canvas, yet with room left for the sums of a line's widths:
// a tag may name any position up to the largest integer.
constexpr int kFarthestPosition = 1 << 24;
constexpr int kBackgroundSteps = 64;

enum class Align { Left, Right, Center };

// What a call carries from line to line. Each line's passes start from a copy.
struct LayoutState {
    QFont font;
    QString symbolFace;           // a symbol font the workstation lacks, whose letters are mapped
    QColor textColor;
    QColor brush;                 // invalid: clear brush, runs paint no background
    bool inAnchor = false;
    QString target;
    int anchorCount = 0;
    int anchorStartWidth = 0;
    int anchorStartLine = -1;
    bool hoverDue = false;
    bool hoverBrushApplied = false;
    bool hoverTextApplied = false;
    bool hidden = false;
    bool shadow = false;
    bool subscript = false;
    bool superscript = false;
    bool errorMark = false;
    bool paragraphBackground = false;
    int listLevel = 0;
    int xOffset = 0;
    Align align = Align::Left;
    int indent = 0;
    int rotation = 0;             // degrees anticlockwise, 0 for none
    // Colours that closing tags restore; invalid stands for "none".
    QColor fontBrushSaved;
    QColor paragraphBrushSaved;
    QColor highlightBrushSaved;
    QColor highlightTextSaved;
    QColor hoverBrushSaved;
    QColor hoverTextSaved;
};

// What the first pass of a line finds out; the second pass places by it.
struct LineLayout {
    qsizetype start = 0;
    qsizetype end = 0;            // the source the line consumed, tags included
    int width = 0;
    int height = 0;
    int subscriptExtra = 0;
    int superscriptExtra = 0;
    int imageOffset = 0;
    int textHeight = 0;           // of "gh" in the font the line starts with
};

enum class PassKind { Layout, Draw, HitTest };

enum class TagOutcome { Continue, EndsLine, MakesLineFull };

// Runs that follow each other on a line in one style, drawn in one go.
struct PendingRun {
    QString text;
    int x = 0;
    int width = 0;
    int bottom = 0;
};

// One pass over one line.
struct Pass {
    PassKind kind;
    LayoutState &state;
    LineLayout &line;
    int lineIndex;
    int left;                     // the line's left edge, where line width 0 lies
    int right;
    int top;
    int bottom;                   // raised by the subscript extra
    int width = 0;
    int trailingBlank = 0;
    bool lastTextBlank = false;
    bool hasListItem = false;
    bool onAnchorText = false;
    bool onAnchorImage = false;

    bool laysOut() const { return kind == PassKind::Layout; }
    bool draws() const { return kind == PassKind::Draw; }
    bool hitTests() const { return kind == PassKind::HitTest; }
    int x() const { return left + width; }
};

class HTMLRenderer
{
public:
    HTMLRenderer(QPainter &canvas, const TOxalHTMLDrawParams &params, TOxalHTMLDrawResult &result)
        : m_canvas(canvas), m_params(params), m_result(result)
    {
    }

    bool render(const QString &source, const QRect &rect);

private:
    QString prepare(const QString &source) const;
    void layoutLine(LayoutState &state, LineLayout &line, int lineIndex, int top);
    void runPass(Pass &pass, qsizetype from, qsizetype to);
    bool handleRun(Pass &pass, QStringView source);
    TagOutcome applyTag(Pass &pass, QStringView tag);
    TagOutcome applyOpeningTag(Pass &pass, QStringView tag, const QString &upper);
    TagOutcome applyClosingTag(Pass &pass, const QString &upper);
    void applyFont(Pass &pass, const QString &upper);
    static void setFace(LayoutState &s, const QString &face);
    void applyParagraph(Pass &pass, const QString &upper);
    void applyBody(Pass &pass, const QString &upper);
    void beginAnchor(Pass &pass, QStringView tag);
    void endAnchor(Pass &pass);
    TagOutcome applyListItem(Pass &pass);
    TagOutcome applyImage(Pass &pass, QStringView tag, const QString &upper);
    void moveTo(Pass &pass, const QString &value, bool setsOffset);
    void hitTestSpan(Pass &pass, int from, int to);

    TOxalHTMLFontMetrics &metrics(const QFont &font);
    int textHeight(const QFont &font) { return metrics(font).lineHeight(); }
    int runWidth(const QString &run, const QFont &font) { return metrics(font).width(run, m_prefix); }
    void queueRun(Pass &pass, const QString &run, int runWidth);
    void drawPendingRun(Pass &pass);
    void drawRunText(const QString &run, int runWidth, QPoint origin, int rotation, TOxalHTMLFontMetrics &metrics,
                     int available);
    void drawErrorMark(int from, int to, int y);
    void fillBand(const QRect &band, const QColor &color);
    bool anchorGetsHoverLook(int anchorNumber) const;

    QPainter &m_canvas;
    const TOxalHTMLDrawParams &m_params;
    TOxalHTMLDrawResult &m_result;
    QString m_text;
    QRect m_given;
    QFont m_baseFont;
    QColor m_baseColor;
    QColor m_blinkBackground;
    int m_textFlags = 0;
    bool m_prefix = true;
    bool m_found = false;
    QFont m_metricsFont;
    std::shared_ptr<TOxalHTMLFontMetrics> m_metrics;
    std::vector<std::pair<QFont, std::shared_ptr<TOxalHTMLFontMetrics>>> m_fonts;
    PendingRun m_pending;
};

// ---------------------------------------------------------------- preparing

QString replaceEntities(const QString &source)
{
    if (!source.contains(QLatin1Char('&')))
        return source;
    static const std::pair<QLatin1String, QString> kEntities[] = {
        {QLatin1String("&amp;"), QStringLiteral("&&")},   {QLatin1String("&quot;"), QStringLiteral("\"")},
        {QLatin1String("&sect;"), QStringLiteral("§")},   {QLatin1String("&permil;"), QStringLiteral("‰")},
        {QLatin1String("&reg;"), QStringLiteral("®")},    {QLatin1String("&copy;"), QStringLiteral("©")},
        {QLatin1String("&para;"), QStringLiteral("¶")},   {QLatin1String("&trade;"), QStringLiteral("™")},
        {QLatin1String("&euro;"), QStringLiteral("€")},
    };
    // Replacing may form new entities ("&amp;amp;"), so repeat until nothing changes.
    QString text = source;
    bool replaced = true;
    while (replaced) {
        replaced = false;
        for (const auto &[entity, replacement] : kEntities) {
            if (text.contains(entity, Qt::CaseInsensitive)) {
                text.replace(entity, replacement, Qt::CaseInsensitive);
                replaced = true;
            }
        }
    }
    return text;
}

void removePlaceholderMarks(QString &text)
{
    const qsizetype open = text.indexOf(QLatin1String("<#"));
    if (open < 0)
        return;
    text.remove(open, 1);
    const qsizetype close = text.indexOf(QLatin1Char('>'), open);
    if (close >= 0)
        text.remove(close, 1);
}

QString runEntities(QStringView run)
{
    QString text = run.toString();
    if (text.contains(QLatin1Char('&'))) {
        text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
        text.replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    }
    return text;
}

QString HTMLRenderer::prepare(const QString &source) const
{
    QString text = replaceEntities(source);
    removePlaceholderMarks(text);
    text.remove(QLatin1Char('\n'));
    text.replace(QLatin1Char('\r'), QLatin1String("<BR>"));
    // A final "<" with at most one character behind it and no ">" is dropped.
    const qsizetype lastOpen = text.lastIndexOf(QLatin1Char('<'));
    if (lastOpen >= 0 && text.size() - lastOpen <= 2 && text.indexOf(QLatin1Char('>'), lastOpen) < 0)
        text.truncate(lastOpen);
    return text;
}

// ---------------------------------------------------------------- metrics

// Tags switch between a few fonts over and over: the call remembers them.
TOxalHTMLFontMetrics &HTMLRenderer::metrics(const QFont &font)
{
    if (m_metrics && font == m_metricsFont)
        return *m_metrics;
    // Keeping the caller's copy lets the next runs of the same font compare
    // by identity.
    m_metricsFont = font;
    for (const auto &[known, knownMetrics] : m_fonts) {
        if (known == font) {
            m_metrics = knownMetrics;
            return *m_metrics;
        }
    }
    m_metrics = OxalHTMLFontMetrics(font, m_canvas.device());
    m_fonts.emplace_back(font, m_metrics);
    return *m_metrics;
}

// ---------------------------------------------------------------- the call

bool HTMLRenderer::render(const QString &source, const QRect &rect)
{
    m_given = rect;
    m_baseFont = m_canvas.font();
    m_baseColor = m_canvas.pen().color();
    m_blinkBackground = m_canvas.brush().color();
    const QBrush savedBrush = m_canvas.brush();
    const QPen savedPen = m_canvas.pen();
    m_prefix = !source.contains(QLatin1String(" & "));
    m_textFlags = Qt::TextSingleLine | Qt::TextExpandTabs | (m_prefix ? Qt::TextShowMnemonic : 0);
    m_text = prepare(source);

    m_result.width = 0;
    m_result.height = 0;
    m_result.anchorCount = 0;
    m_result.mouseLink = -1;
    m_result.strippedText.clear();

    LayoutState state;
    state.font = m_baseFont;
    setFace(state, m_baseFont.family());
    state.textColor = m_baseColor;
    const int bottom = rect.top() + rect.height();
    int top = rect.top();
    qsizetype position = 0;
    int lineIndex = 0;
    while (position < m_text.size()) {
        LineLayout line;
        line.start = position;
        layoutLine(state, line, lineIndex++, top);
        if (line.end == position)
            break; // nothing fits any more
        position = line.end;
        const int lineHeight = line.height + line.subscriptExtra + line.superscriptExtra;
        top += lineHeight;
        m_result.height += lineHeight;
        if (!m_params.measureOnly && top + line.textHeight > bottom)
            break;
    }
    if (m_result.height == 0)
        m_result.height = textHeight(state.font);
    m_result.anchorCount = state.anchorCount;
    m_canvas.setFont(m_baseFont);
    m_canvas.setBrush(savedBrush);
    m_canvas.setPen(savedPen);
    return m_found;
}

void HTMLRenderer::layoutLine(LayoutState &state, LineLayout &line, int lineIndex, int top)
{
    const int workLeft = m_given.left() + 1;
    const int workRight = m_given.left() + m_given.width();
    line.textHeight = textHeight(state.font);
    line.height = line.textHeight;

    LayoutState first = state;
    Pass layout{PassKind::Layout, first, line, lineIndex, workLeft, workRight, top, top + line.height};
    runPass(layout, line.start, m_text.size());
    line.height += m_params.lineSpacing;
    if (m_params.measureOnly) {
        state = first;
        return;
    }

    int left = workLeft;
    const int freeWidth = workRight - workLeft - line.width;
    if (first.align == Align::Right && workRight - line.width > left)
        left = workRight - line.width;
    else if (first.align == Align::Center && freeWidth > 0)
        left += freeWidth / 2;
    left += first.indent;

    const int passBottom = top + line.height + line.superscriptExtra;
    const int y = m_params.point.y();
    // Hit testing a line away from the point changes nothing that the layout
    // pass has not done already.
    if (m_params.hitTest && (y <= top || y >= passBottom) && !state.hoverDue) {
        state = first;
        return;
    }
    LayoutState second = state;
    const PassKind kind = m_params.hitTest ? PassKind::HitTest : PassKind::Draw;
    // Lines behind an OF tag start at its offset.
    Pass place{kind, second, line, lineIndex, left + state.xOffset, workRight, top, passBottom};
    runPass(place, line.start, line.end);
    const int textBottom = passBottom - line.imageOffset;
    if ((place.onAnchorText && y > textBottom - line.textHeight && y < textBottom) || place.onAnchorImage)
        m_found = true;
    state = second;
}

void HTMLRenderer::runPass(Pass &pass, qsizetype from, qsizetype to)
{
    LayoutState &s = pass.state;
    if (pass.draws() && s.paragraphBackground && s.brush.isValid()) {
        fillBand(QRect(m_given.left(), pass.top, m_given.width(), pass.line.height), s.brush);
    }
    qsizetype position = from;
    qsizetype nextTag = -1;
    bool ended = false;
    while (position < to && !ended) {
        // Words between two tags find the same next tag.
        if (nextTag < position) {
            nextTag = m_text.indexOf(QLatin1Char('<'), position);
            if (nextTag < 0 || nextTag > to)
                nextTag = to;
        }
        const qsizetype tagStart = nextTag;
        qsizetype runEnd = tagStart;
        if (m_params.wordWrap) {
            const qsizetype blank = m_text.indexOf(QLatin1Char(' '), position);
            if (blank >= 0 && blank < tagStart)
                runEnd = blank + 1;
        }
        if (runEnd > position) {
            if (!handleRun(pass, QStringView(m_text).mid(position, runEnd - position)))
                break; // the run starts the next line
            position = runEnd;
            continue;
        }
        if (pass.draws())
            drawPendingRun(pass);
        qsizetype tagEnd = m_text.indexOf(QLatin1Char('>'), position);
        // A tag without ">" takes the rest of the text with it.
        tagEnd = tagEnd < 0 ? m_text.size() : tagEnd + 1;
        const TagOutcome outcome = applyTag(pass, QStringView(m_text).mid(position, tagEnd - position));
        if (outcome == TagOutcome::MakesLineFull)
            break;
        position = tagEnd;
        ended = outcome == TagOutcome::EndsLine;
    }
    if (pass.draws())
        drawPendingRun(pass);
    if (pass.laysOut())
        pass.line.end = position;
    pass.width -= pass.trailingBlank;
    if (pass.width > 0 && pass.width + 2 > m_result.width)
        m_result.width = pass.width + 2;
    if (pass.laysOut())
        pass.line.width = pass.width;
}

// Returns false when the run does not fit and stays for the next line.
bool HTMLRenderer::handleRun(Pass &pass, QStringView source)
{
    LayoutState &s = pass.state;
    QString run = runEntities(source);
    if (!s.symbolFace.isEmpty()) {
        const QFont face(s.symbolFace);
        run = m_prefix ? Oxal_ShownCaption(face, run).text : Oxal_ShownSymbols(face, run).text;
    }
    if (pass.hitTests() || pass.draws()) {
        if (s.hidden)
            return true; // the layout pass already dropped it from the line
    } else {
        const int height = textHeight(s.font);
        pass.line.height = qMax(pass.line.height, height);
        if (s.subscript)
            pass.line.subscriptExtra = qMax(pass.line.subscriptExtra, height / 4);
        if (s.superscript)
            pass.line.superscriptExtra = qMax(pass.line.superscriptExtra, height / 4);
    }
    m_result.strippedText += run;
    if (s.hidden)
        return true;

    const int width = runWidth(run, s.font);
    const int start = pass.width;
    pass.width += width;
    if (pass.hitTests())
        hitTestSpan(pass, start, pass.width);
    if (pass.draws())
        queueRun(pass, run, width);

    if (pass.laysOut() && m_params.wordWrap) {
        // A run that continues a word stays with it; any other run that passes
        // the edge starts the next line, a run wider than the line included,
        // so that it stands whole on a line of its own.
        const int available = (pass.right - pass.left) - s.xOffset;
        const bool fits = pass.width < available || !pass.lastTextBlank;
        if (!fits) {
            pass.width -= width;
            return false;
        }
    }
    const bool endsInBlank = run.endsWith(QLatin1Char(' '));
    pass.trailingBlank = endsInBlank ? metrics(s.font).blankWidth() : 0;
    pass.lastTextBlank = endsInBlank;
    return true;
}

void HTMLRenderer::hitTestSpan(Pass &pass, int from, int to)
{
    const LayoutState &s = pass.state;
    const QPoint point = m_params.point;
    const int x = point.x() - pass.left;
    if (!s.inAnchor || x < from || x > to || point.y() <= pass.top || point.y() >= pass.bottom)
        return;
    pass.onAnchorText = true;
    pass.state.hoverDue = true;
    m_result.anchor = s.target;
}

// ---------------------------------------------------------------- drawing

// Runs between two tags share their style: they are drawn together.
void HTMLRenderer::queueRun(Pass &pass, const QString &run, int runWidth)
{
    const LayoutState &s = pass.state;
    int bottom = pass.bottom - pass.line.imageOffset;
    if (s.superscript)
        bottom -= pass.line.superscriptExtra;
    if (s.subscript)
        bottom += pass.line.subscriptExtra;
    const int x = pass.x() - runWidth;
    if (!m_pending.text.isEmpty() && (m_pending.x + m_pending.width != x || m_pending.bottom != bottom))
        drawPendingRun(pass);
    if (m_pending.text.isEmpty()) {
        m_pending.x = x;
        m_pending.bottom = bottom;
    }
    m_pending.text += run;
    m_pending.width += runWidth;
}

void HTMLRenderer::drawPendingRun(Pass &pass)
{
    if (m_pending.text.isEmpty())
        return;
    const LayoutState &s = pass.state;
    TOxalHTMLFontMetrics &fontMetrics = metrics(s.font);
    const QFontMetrics &fm = fontMetrics.metrics();
    const int x = m_pending.x;
    const int bottom = m_pending.bottom;
    const int runWidth = m_pending.width;
    const QString run = m_pending.text;
    m_pending = PendingRun();
    const int available = pass.right - x;
    m_canvas.setFont(s.font);
    if (s.brush.isValid())
        m_canvas.fillRect(QRect(x, bottom - fm.height(), qMin(runWidth, available), fm.height()), s.brush);
    const QPoint origin(x, bottom - fm.descent());
    if (s.shadow) {
        m_canvas.setPen(OxalToQColor(m_params.shadowColor));
        const QPoint offset(m_params.shadowOffset, m_params.shadowOffset);
        drawRunText(run, runWidth, origin + offset, s.rotation, fontMetrics, available);
    }
    m_canvas.setPen(s.textColor);
    drawRunText(run, runWidth, origin, s.rotation, fontMetrics, available);
    if (s.errorMark)
        drawErrorMark(x, x + qMin(runWidth, available), pass.bottom);
}

// Draws run with its baseline starting at origin, turned anticlockwise by
// rotation degrees around it.
void HTMLRenderer::drawRunText(const QString &run, int runWidth, QPoint origin, int rotation,
                               TOxalHTMLFontMetrics &metrics, int available)
{
    const QFontMetrics &fm = metrics.metrics();
    if (rotation != 0) {
        m_canvas.save();
        m_canvas.translate(origin);
        m_canvas.rotate(-rotation);
        drawRunText(run, runWidth, QPoint(0, 0), 0, metrics, available);
        m_canvas.restore();
        return;
    }
    const int x = origin.x();
    const int baseline = origin.y();
    QString text = run;
    if (!m_params.wordWrap && runWidth > available)
        text = fm.elidedText(text, Qt::ElideRight, qMax(0, available), m_textFlags);
    const bool needsLayout = text.contains(QLatin1Char('\t')) || (m_prefix && text.contains(QLatin1Char('&')));
    if (!needsLayout) {
        m_canvas.drawStaticText(QPoint(x, baseline - fm.ascent()), metrics.staticText(text));
        return;
    }
    const QRect box(x, baseline + fm.descent() - fm.height(), qMax(available, 1) + fm.maxWidth(), fm.height());
    m_canvas.drawText(box, m_textFlags | Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip, text);
}

// A red zigzag of 2-pixel steps, 1 pixel below and above y by turns.
void HTMLRenderer::drawErrorMark(int from, int to, int y)
{
    QPolygon zigzag;
    for (int x = from & ~1; x <= to; x += 2)
        zigzag << QPoint(x, x % 4 == 0 ? y + 1 : y - 1);
    m_canvas.setPen(QPen(Qt::red, 0));
    m_canvas.drawPolyline(zigzag);
}

void HTMLRenderer::fillBand(const QRect &band, const QColor &color)
{
    if (color.isValid())
        m_canvas.fillRect(band, color);
}

// ---------------------------------------------------------------- tags

TagOutcome HTMLRenderer::applyTag(Pass &pass, QStringView tag)
{
    const QString upper = OxalHTMLUpperTag(tag);
    if (upper.size() > 1 && upper.at(1) == QLatin1Char('/')) {
        // Closing tags shorter than "</X>" are consumed without effect.
        return upper.size() < 4 ? TagOutcome::Continue : applyClosingTag(pass, upper);
    }
    return applyOpeningTag(pass, tag, upper);
}

TagOutcome HTMLRenderer::applyOpeningTag(Pass &pass, QStringView tag, const QString &upper)
{
    LayoutState &s = pass.state;
    const QChar first = upper.size() > 1 ? upper.at(1) : QChar();
    const QChar second = upper.size() > 2 ? upper.at(2) : QChar();
    const bool closesAtOnce = second == QLatin1Char('>');
    if (upper.startsWith(QLatin1String("<SUB>"))) {
        s.subscript = true;
        return TagOutcome::Continue;
    }
    if (upper.startsWith(QLatin1String("<SUP>"))) {
        s.superscript = true;
        return TagOutcome::Continue;
    }
    switch (first.unicode()) {
    case 'A':
        beginAnchor(pass, tag);
        break;
    case 'B':
        if (closesAtOnce) {
            s.font.setBold(true);
        } else if (second == QLatin1Char('R')) {
            m_result.strippedText += QLatin1Char('\r');
            return TagOutcome::EndsLine;
        } else if (second == QLatin1Char('L')) {
            if (!m_params.blinkPhase)
                s.textColor = m_blinkBackground;
        } else if (second == QLatin1Char('O')) {
            applyBody(pass, upper);
        }
        break;
    case 'E':
        s.errorMark = true;
        break;
    case 'F':
        applyFont(pass, upper);
        break;
    case 'H':
        if (second == QLatin1Char('R')) {
            if (pass.draws()) {
                m_canvas.setPen(QPen(Qt::black, 0));
                m_canvas.drawLine(pass.left, pass.bottom, pass.right - 1, pass.bottom);
            }
            return TagOutcome::EndsLine;
        }
        if (second == QLatin1Char('I') && pass.draws()) {
            s.highlightTextSaved = s.textColor;
            s.highlightBrushSaved = s.brush;
            s.textColor = OxalToQColor(OxalSystemColor(scHighlightText));
            s.brush = OxalToQColor(OxalSystemColor(scHighlight));
        }
        break;
    case 'I':
        if (closesAtOnce)
            s.font.setItalic(true);
        else if (second == QLatin1Char('N'))
            moveTo(pass, OxalHTMLLetterValue(tag, QLatin1Char('x')), false);
        else if (second == QLatin1Char('M'))
            return applyImage(pass, tag, upper);
        break;
    case 'L':
        return applyListItem(pass);
    case 'O':
        if (second == QLatin1Char('F'))
            moveTo(pass, OxalHTMLLetterValue(tag, QLatin1Char('x')), true);
        break;
    case 'P':
        applyParagraph(pass, upper);
        break;
    case 'R':
        s.rotation = OxalHTMLNumber(OxalHTMLLetterValue(tag, QLatin1Char('a')));
        break;
    case 'S':
        if (closesAtOnce)
            s.font.setStrikeOut(true);
        else if (second == QLatin1Char('H'))
            s.shadow = true;
        break;
    case 'U':
        if (closesAtOnce) {
            s.font.setUnderline(true);
            break;
        }
        ++s.listLevel;
        return TagOutcome::EndsLine;
    case 'Z':
        s.hidden = true;
        break;
    default:
        break;
    }
    return TagOutcome::Continue;
}

TagOutcome HTMLRenderer::applyClosingTag(Pass &pass, const QString &upper)
{
    LayoutState &s = pass.state;
    const QChar first = upper.at(2);
    const QChar second = upper.at(3);
    const bool closesAtOnce = second == QLatin1Char('>');
    switch (first.unicode()) {
    case 'A':
        endAnchor(pass);
        break;
    case 'B':
        if (closesAtOnce)
            s.font.setBold(false);
        else
            s.textColor = m_baseColor;
        break;
    case 'E':
        s.errorMark = false;
        break;
    case 'F':
        setFace(s, m_baseFont.family());
        if (m_baseFont.pointSizeF() > 0)
            s.font.setPointSizeF(m_baseFont.pointSizeF());
        else
            s.font.setPixelSize(m_baseFont.pixelSize());
        if (pass.draws() && !m_params.selected) {
            s.textColor = m_baseColor;
            s.brush = s.fontBrushSaved;
        }
        break;
    case 'H':
        if (pass.draws()) {
            if (s.highlightTextSaved.isValid())
                s.textColor = s.highlightTextSaved;
            s.brush = s.highlightBrushSaved;
        }
        break;
    case 'I':
        s.font.setItalic(false);
        break;
    case 'L':
        return TagOutcome::EndsLine;
    case 'O':
        s.xOffset = 0;
        break;
    case 'P':
        if (pass.draws()) {
            s.brush = s.paragraphBrushSaved;
            s.paragraphBackground = false;
        }
        return TagOutcome::EndsLine;
    case 'R':
        s.rotation = 0;
        break;
    case 'S':
        if (closesAtOnce)
            s.font.setStrikeOut(false);
        else if (second == QLatin1Char('U'))
            s.subscript = s.superscript = false;
        else if (second == QLatin1Char('H'))
            s.shadow = false;
        break;
    case 'U':
        if (closesAtOnce || s.listLevel < 1)
            s.font.setUnderline(false);
        else
            --s.listLevel;
        break;
    case 'Z':
        s.hidden = false;
        break;
    default:
        break;
    }
    return TagOutcome::Continue;
}

void HTMLRenderer::applyFont(Pass &pass, const QString &upper)
{
    LayoutState &s = pass.state;
    if (!upper.endsWith(QLatin1Char('>')))
        return;
    bool found = false;
    const QString face = OxalHTMLAttribute(upper, upper, QLatin1String("FACE"), &found);
    if (found && !face.isEmpty())
        setFace(s, face);
    const QString color = OxalHTMLAttribute(upper, upper, QLatin1String(" COLOR"), &found);
    if (found && !m_params.selected)
        s.textColor = OxalToQColor(OxalHTMLParseColor(color));
    const QString background = OxalHTMLAttribute(upper, upper, QLatin1String("BGCOLOR"), &found);
    if (found && pass.draws() && !m_params.selected) {
        s.fontBrushSaved = s.brush;
        s.brush = OxalToQColor(OxalHTMLParseColor(background));
    }
    const qsizetype sizeAt = upper.indexOf(QLatin1String("SIZE"));
    if (sizeAt >= 0) {
        QStringView value = QStringView(upper).mid(sizeAt + 4);
        if (value.contains(QLatin1Char('"')))
            value = value.mid(value.indexOf(QLatin1Char('"')) + 1);
        else
            value = value.mid(value.indexOf(QLatin1Char('=')) + 1);
        static const int kSizes[] = {8, 10, 12, 14, 16};
        const int number = OxalHTMLNumber(value);
        const int points = number >= 1 && number <= 5 ? kSizes[number - 1] : number;
        if (points > 0)
            s.font.setPointSize(points);
    }
}

// A symbol font that isn't installed would draw its plain letters: the runs
// in it are drawn as the symbols they stand for, in fonts that have them.
void HTMLRenderer::setFace(LayoutState &s, const QString &face)
{
    s.font.setFamily(face);
    if (!Oxal_SymbolFamilyMissing(face)) {
        s.symbolFace.clear();
        return;
    }
    s.symbolFace = face;
    s.font = Oxal_ShownSymbols(s.font, QString()).font;
}

void HTMLRenderer::applyParagraph(Pass &pass, const QString &upper)
{
    LayoutState &s = pass.state;
    bool found = false;
    const QString align = OxalHTMLAttribute(upper, upper, QLatin1String("ALIGN"), &found);
    if (found) {
        if (align.contains(QLatin1String("RIGHT")))
            s.align = Align::Right;
        if (align.contains(QLatin1String("LEFT")))
            s.align = Align::Left;
        if (align.contains(QLatin1String("CENTER")))
            s.align = Align::Center;
    }
    const QString indent = OxalHTMLAttribute(upper, upper, QLatin1String("INDENT"), &found);
    if (found)
        s.indent = OxalHTMLNumber(indent);
    const QString from = OxalHTMLAttribute(upper, upper, QLatin1String("BGCOLOR"), &found);
    if (!found || !pass.draws() || m_params.selected)
        return;
    bool gradient = false;
    const QString to = OxalHTMLAttribute(upper, upper, QLatin1String("BGCOLORTO"), &gradient);
    const QRect band(m_given.left(), pass.top, m_given.width(), pass.bottom - pass.top);
    if (gradient) {
        OxalDrawGradient(m_canvas, OxalHTMLParseColor(from), OxalHTMLParseColor(to), true,
                         band.adjusted(0, 0, 0, 2), kBackgroundSteps, clNone);
        s.brush = QColor();
        return;
    }
    s.paragraphBackground = true;
    s.paragraphBrushSaved = s.brush;
    s.brush = OxalToQColor(OxalHTMLParseColor(from));
    fillBand(band, s.brush);
}

void HTMLRenderer::applyBody(Pass &pass, const QString &upper)
{
    LayoutState &s = pass.state;
    if (!pass.draws() || m_params.selected)
        return;
    OxalDrawHTMLBackgrounds(m_canvas, upper, m_given, QPoint(pass.x(), pass.top), pass.right, m_params);
    bool found = false;
    const QString from = OxalHTMLAttribute(upper, upper, QLatin1String("BGCOLOR"), &found);
    if (!found)
        return;
    bool gradient = false;
    const QString to = OxalHTMLAttribute(upper, upper, QLatin1String("BGCOLORTO"), &gradient);
    if (gradient) {
        bool hasDirection = false;
        const QString direction = OxalHTMLAttribute(upper, upper, QLatin1String("DIR"), &hasDirection);
        const bool horizontal = !hasDirection || direction == QLatin1String("H");
        OxalDrawGradient(m_canvas, OxalHTMLParseColor(from), OxalHTMLParseColor(to), horizontal, m_given,
                         kBackgroundSteps, clNone);
        s.brush = QColor();
        return;
    }
    s.fontBrushSaved = s.brush;
    s.brush = OxalToQColor(OxalHTMLParseColor(from));
    fillBand(m_given.adjusted(-2, 0, 0, 0), s.brush);
}

bool HTMLRenderer::anchorGetsHoverLook(int anchorNumber) const
{
    return !m_params.hoverStyle || m_params.hoverLink == anchorNumber;
}

void HTMLRenderer::beginAnchor(Pass &pass, QStringView tag)
{
    LayoutState &s = pass.state;
    ++s.anchorCount;
    if (pass.draws() && anchorGetsHoverLook(s.anchorCount)) {
        s.font.setUnderline(true);
        s.hoverBrushApplied = m_params.hoverColor != clNone;
        if (s.hoverBrushApplied) {
            s.hoverBrushSaved = s.brush;
            s.brush = OxalToQColor(m_params.hoverColor);
        }
        s.hoverTextApplied = m_params.hoverFontColor != clNone;
        if (s.hoverTextApplied) {
            s.hoverTextSaved = s.textColor;
            s.textColor = OxalToQColor(m_params.hoverFontColor);
        }
    }
    const bool hoverTextWins = m_params.hoverFontColor != clNone && m_params.hoverStyle
        && m_params.hoverLink == s.anchorCount;
    if (pass.draws() && !m_params.selected && !hoverTextWins)
        s.textColor = OxalToQColor(m_params.linkColor);
    const qsizetype open = tag.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : tag.indexOf(QLatin1Char('"'), open + 1);
    s.target = close < 0 ? QString() : tag.mid(open + 1, close - open - 1).toString();
    s.inAnchor = true;
    s.hoverDue = false;
    s.anchorStartWidth = pass.width;
    s.anchorStartLine = pass.lineIndex;
}

void HTMLRenderer::endAnchor(Pass &pass)
{
    LayoutState &s = pass.state;
    if (pass.draws() && anchorGetsHoverLook(s.anchorCount)) {
        s.font.setUnderline(false);
        if (s.hoverBrushApplied)
            s.brush = s.hoverBrushSaved;
        if (s.hoverTextApplied)
            s.textColor = s.hoverTextSaved;
        s.hoverBrushApplied = s.hoverTextApplied = false;
    }
    if (pass.draws() && !m_params.selected)
        s.textColor = m_baseColor;
    if (s.hoverDue) {
        const int start = s.anchorStartLine == pass.lineIndex ? s.anchorStartWidth : 0;
        m_result.hoverRect = QRect(QPoint(pass.left + start, pass.top), QPoint(pass.x() - 1, pass.bottom - 1));
        m_result.mouseLink = s.anchorCount;
        s.hoverDue = false;
    }
    s.inAnchor = false;
}

TagOutcome HTMLRenderer::applyListItem(Pass &pass)
{
    LayoutState &s = pass.state;
    if (pass.laysOut() && pass.hasListItem)
        return TagOutcome::MakesLineFull;
    pass.hasListItem = true;
    if (pass.draws() && !s.hidden && s.listLevel > 0) {
        // A bullet dot at odd levels, a circle at even ones.
        const QString bullet = s.listLevel % 2 == 1 ? QStringLiteral("\u2022") : QStringLiteral("o");
        const QRect box(pass.x() + kListIndent * (s.listLevel - 1), pass.top, kListIndent, pass.bottom - pass.top);
        m_canvas.setFont(s.font);
        m_canvas.setPen(s.textColor);
        m_canvas.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, bullet);
    }
    pass.width += kListIndent * s.listLevel;
    pass.trailingBlank = 0;
    return TagOutcome::Continue;
}

void HTMLRenderer::moveTo(Pass &pass, const QString &value, bool setsOffset)
{
    bool complete = false;
    const int position = qBound(-kFarthestPosition, OxalHTMLNumber(value, &complete), kFarthestPosition);
    if (setsOffset) {
        pass.state.xOffset = position;
        pass.width = position;
        pass.trailingBlank = 0;
        return;
    }
    if (complete && pass.width < position) {
        pass.width = position;
        pass.trailingBlank = 0;
    }
}

TagOutcome HTMLRenderer::applyImage(Pass &pass, QStringView tag, const QString &upper)
{
    const QSize requested(OxalHTMLNumber(OxalHTMLAttribute(upper, upper, QLatin1String("WIDTH"))),
                          OxalHTMLNumber(OxalHTMLAttribute(upper, upper, QLatin1String("HEIGHT"))));
    const QString source = OxalHTMLAttribute(upper, tag, QLatin1String("SRC"));
    const TOxalHTMLImage image = OxalResolveHTMLImage(source, requested, m_canvas, m_params);
    const QSize size = image.layoutSize;
    if (pass.hitTests() && pass.state.inAnchor) {
        const QPoint point = m_params.point;
        const int x = point.x() - pass.left;
        if (x > pass.width && x < pass.width + size.width() && point.y() > pass.top
            && point.y() < pass.top + size.height()) {
            pass.onAnchorImage = true;
            m_result.anchor = pass.state.target;
        }
    }
    // An image that passes the edge starts the next line, unless it is the
    // first thing on its line.
    const int lineWidth = pass.right - pass.left;
    if (pass.laysOut() && pass.width > 0 && pass.width + size.width() > lineWidth)
        return TagOutcome::MakesLineFull;
    if (pass.draws() && !image.isEmpty())
        OxalDrawHTMLImage(m_canvas, image, QPoint(pass.x(), pass.top), m_params);
    pass.width += size.width();
    if (!image.isEmpty())
        pass.trailingBlank = 0;
    if (!pass.laysOut())
        return TagOutcome::Continue;
    LineLayout &line = pass.line;
    line.height = qMax(line.height, size.height());
    if (upper.contains(QLatin1String("\"TOP")))
        line.imageOffset = line.height - line.textHeight;
    else if (upper.contains(QLatin1String("\"MIDDLE")))
        line.imageOffset = (line.height - line.textHeight) / 2;
    if (upper.contains(QLatin1String("WRAP"))) {
        line.height = line.textHeight;
        line.imageOffset = 0;
    }
    return TagOutcome::Continue;
}

} // namespace

bool OxalHTMLDraw(QPainter &canvas, const QString &text, const QRect &rect,
                  const TOxalHTMLDrawParams &params, TOxalHTMLDrawResult &result)
{
    HTMLRenderer renderer(canvas, params, result);
    return renderer.render(text, rect);
}
