/*
 * Lays out text with a small set of HTML tags in one pass and, depending on the mode, measures it,
 * draws it or finds the link under a point. run() hands each character to the handler of the
 * current state. Text gathers in m_word, addRun() turns it into runs of one style, placeWord()
 * decides on wrapping and drawRuns() paints. The painter itself holds the current font, pen and
 * brush, so tags change it directly and a stack of saved styles undoes them.
 */
#include "Oxal_HTMLTextDrawer.h"

#include "Oxal_ColorMix.h"

#include <QColor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <vector>

namespace {

enum TagKind { tagOther, tagA, tagB, tagBr, tagFont, tagI, tagImg, tagU, tagBackground };
enum AttributeKind { attrOther, attrColor, attrName, attrHref, attrSize, attrSrc };

// Case does not matter. An unknown name gives tagOther, which still takes a place on the style
// stack.
TagKind tagKind(const QString &name)
{
    static const QHash<QString, TagKind> kinds = {
        {QStringLiteral("a"), tagA},       {QStringLiteral("b"), tagB},     {QStringLiteral("br"), tagBr},
        {QStringLiteral("font"), tagFont}, {QStringLiteral("i"), tagI},     {QStringLiteral("img"), tagImg},
        {QStringLiteral("u"), tagU},       {QStringLiteral("background"), tagBackground},
    };
    return kinds.value(name.toLower(), tagOther);
}

AttributeKind attributeKind(const QString &name)
{
    static const QHash<QString, AttributeKind> kinds = {
        {QStringLiteral("color"), attrColor}, {QStringLiteral("name"), attrName}, {QStringLiteral("href"), attrHref},
        {QStringLiteral("size"), attrSize},   {QStringLiteral("src"), attrSrc},
    };
    return kinds.value(name.toLower(), attrOther);
}

// The colour keywords of CSS as "#RRGGBB": Qt knows them all; the table keeps
// one spelling of each grey name, the value the program has always used for
// darkseagreen, and "transparent" as white.
QHash<QString, QString> colorNameTable()
{
    // Names skipped by the loop. Looking up grey then finds nothing, the rest after its first
    // letter is not hexadecimal, and Html_StrToColor() gives clNone; transparent is added back
    // below.
    static const QStringList otherSpellings = {
        QStringLiteral("darkgrey"),       QStringLiteral("darkslategrey"), QStringLiteral("dimgrey"),
        QStringLiteral("grey"),           QStringLiteral("lightgray"),     QStringLiteral("lightslategrey"),
        QStringLiteral("slategrey"),      QStringLiteral("rebeccapurple"), QStringLiteral("transparent"),
    };
    QHash<QString, QString> table;
    for (const QString &name : QColor::colorNames()) {
        if (!otherSpellings.contains(name))
            table.insert(name, QColor(name).name(QColor::HexRgb).toUpper());
    }
    table.insert(QStringLiteral("darkseagreen"), QStringLiteral("#8FBC8B"));
    table.insert(QStringLiteral("transparent"), QStringLiteral("#FFFFFF"));
    return table;
}

QString unquoted(QString value)
{
    if (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    if (value.endsWith(QLatin1Char('"')))
        value.chop(1);
    return value;
}

// The text style that tags change and restore.
struct Style {
    QFont font;
    QColor color;
    QColor background;
};

// A piece of a word in one style, measured in that style's font. A word with a bold middle becomes
// three runs that wrap together.
struct Run {
    QString text;
    Style style;
    int width = 0;
};

// Serves one pass over one text: run() does not reset the pen, line or link state, so another text
// needs a new object.
class HtmlTextDrawer
{
public:
    // Members initialise in declaration order, so m_lineStart and m_lineTop must stay declared
    // above the fields copied from them. m_right is one past QRect::right(): left 10 and width 100
    // give 110, not 109.
    HtmlTextDrawer(QPainter &canvas, const QRect &rect, const QPoint &hitPoint, const QPoint &offset,
                   THtmlTextMode mode, int layout, THtmlInfo &info)
        : m_canvas(canvas), m_rect(rect), m_right(rect.left() + rect.width()), m_hitPoint(hitPoint),
          m_mode(mode), m_layout(layout), m_info(info), m_lineStart(rect.left() + offset.x()),
          m_penX(m_lineStart), m_lineTop(rect.top() + offset.y()), m_runsLineTop(m_lineTop),
          m_runsStartX(m_lineStart), m_hitPenX(m_lineStart), m_hitWordStartX(m_lineStart),
          m_baseBackground(canvas.brush().color())
    {
        m_info.Size = QSize(0, 0);
    }

    void run(const QString &text);

private:
    enum class State { Text, TagStart, OpeningName, AttributeName, AttributeValue, ClosingName };

    Style currentStyle() const { return {m_canvas.font(), m_canvas.pen().color(), m_canvas.brush().color()}; }
    void applyFont(const Style &style);
    int textWidth(const QString &text) const { return m_canvas.fontMetrics().horizontalAdvance(text); }
    int textHeight() const { return m_canvas.fontMetrics().height(); }

    void textCharacter(QChar c);
    void tagStart(QChar c);
    void openingName(QChar c);
    void attributeName(QChar c);
    void attributeValue(QChar c);
    void closingName(QChar c);

    void addRun(const QString &text);
    void placeWord();
    void drawRuns();
    void placeAndDraw();
    void breakLine(bool forced);
    void openTag(TagKind kind);
    void closeTag(TagKind kind);
    void applyAttribute();
    void linkTest();
    void drawImage();

    QPainter &m_canvas;
    const QRect m_rect;
    const int m_right;
    const QPoint m_hitPoint;
    const THtmlTextMode m_mode;
    const int m_layout;
    THtmlInfo &m_info;
    const int m_lineStart;

    State m_state = State::Text;
    int m_penX;
    int m_lineTop;
    int m_runsLineTop;
    int m_runsStartX;
    // A second pen for hit tests that moves as runs are added, because m_penX waits until the
    // whole word is placed.
    int m_hitPenX;
    int m_hitWordStartX;
    int m_lineHeight = 0;
    int m_wordWidth = 0;
    int m_wordHeight = 0;
    bool m_wordPlaced = false;
    QString m_word;
    QString m_pendingText;
    std::vector<Run> m_runs;
    std::vector<Style> m_styles;
    QColor m_remembered;
    // The brush colour before any tag; a run with another colour is drawn on a filled background.
    const QColor m_baseBackground;

    QString m_tagName;
    QString m_attributeName;
    QString m_attributeValue;
    bool m_inQuotes = false;
    TagKind m_lastTag = tagOther;
    QString m_imageFile;

    bool m_inLink = false;
    bool m_linkStartPending = false;
    QRect m_linkRect;
    int m_linkLeft = 0;
    int m_linkTop = 0;
    int m_linkWidth = 0;
    QString m_linkTarget;
};

void HtmlTextDrawer::run(const QString &text)
{
    for (const QChar c : text) {
        switch (m_state) {
        case State::Text: textCharacter(c); break;
        case State::TagStart: tagStart(c); break;
        case State::OpeningName: openingName(c); break;
        case State::AttributeName: attributeName(c); break;
        case State::AttributeValue: attributeValue(c); break;
        case State::ClosingName: closingName(c); break;
        }
    }
    addRun(m_word);
    placeAndDraw();
    m_info.Size.setHeight(m_info.Size.height() + m_lineHeight);
}

void HtmlTextDrawer::applyFont(const Style &style)
{
    m_canvas.setFont(style.font);
    m_canvas.setPen(style.color);
}

void HtmlTextDrawer::textCharacter(QChar c)
{
    if (c == QLatin1Char('<')) {
        m_state = State::TagStart;
        return;
    }
    if (c != QLatin1Char(' ')) {
        m_word += c;
        return;
    }
    // The space is placed apart from the word, so the word is tested for wrapping by its own
    // width.
    addRun(m_word);
    placeAndDraw();
    addRun(QStringLiteral(" "));
    placeAndDraw();
}

void HtmlTextDrawer::tagStart(QChar c)
{
    // The word so far must become a run before the tag changes the font, or it would be measured
    // in the wrong style. It is not placed yet, since the same word may go on after the tag.
    addRun(m_word);
    m_tagName.clear();
    if (c == QLatin1Char('/')) {
        m_state = State::ClosingName;
        if (m_mode == htmHitTest && m_lastTag == tagA)
            linkTest();
        return;
    }
    m_state = State::OpeningName;
    openingName(c);
}

void HtmlTextDrawer::openingName(QChar c)
{
    if (c != QLatin1Char(' ') && c != QLatin1Char('>')) {
        m_tagName += c;
        return;
    }
    m_lastTag = tagKind(m_tagName);
    if (m_lastTag == tagBr) {
        // Text before the break must be drawn on the old line before openTag() moves to the next
        // one.
        placeAndDraw();
        m_pendingText.clear();
        if (m_mode == htmHitTest)
            m_hitPenX = m_lineStart;
    }
    openTag(m_lastTag);
    m_attributeName.clear();
    m_attributeValue.clear();
    m_inQuotes = false;
    if (c == QLatin1Char(' ')) {
        m_state = State::AttributeName;
        return;
    }
    m_state = State::Text;
    // An img has no closing tag, so its entry on the style stack is removed here.
    if (m_lastTag == tagImg) {
        closeTag(tagImg);
        m_lastTag = tagOther;
    }
}

void HtmlTextDrawer::attributeName(QChar c)
{
    if (c == QLatin1Char('=')) {
        m_state = State::AttributeValue;
        return;
    }
    if (c == QLatin1Char('>')) {
        // A name without a value still ends the tag.
        attributeValue(c);
        return;
    }
    m_attributeName += c;
}

void HtmlTextDrawer::attributeValue(QChar c)
{
    if (c == QLatin1Char('>') && m_lastTag == tagImg) {
        if (!m_inQuotes) {
            applyAttribute();
            m_state = State::Text;
        }
        closeTag(tagImg);
        m_lastTag = tagOther;
        return;
    }
    // Inside quotes a space belongs to the value instead of ending it. The quotes are stored as
    // well, and unquoted() takes them off later.
    if (c == QLatin1Char('"'))
        m_inQuotes = !m_inQuotes;
    if (!m_inQuotes && (c == QLatin1Char(' ') || c == QLatin1Char('>'))) {
        applyAttribute();
        m_attributeName.clear();
        m_attributeValue.clear();
        m_state = c == QLatin1Char(' ') ? State::AttributeName : State::Text;
        return;
    }
    m_attributeValue += c;
}

void HtmlTextDrawer::closingName(QChar c)
{
    if (c != QLatin1Char('>')) {
        m_tagName += c;
        return;
    }
    closeTag(tagKind(m_tagName));
    m_lastTag = tagOther;
    m_state = State::Text;
}

void HtmlTextDrawer::addRun(const QString &text)
{
    if (text == QLatin1String(" ") && !m_wordPlaced)
        return;
    m_runsLineTop = m_lineTop;
    m_pendingText += text;
    m_wordPlaced = true;
    if (m_runs.empty()) {
        m_runsStartX = m_penX;
        m_wordWidth = 0;
        m_wordHeight = 0;
    }
    if (!text.isEmpty()) {
        const int width = textWidth(text);
        m_runs.push_back({text, currentStyle(), width});
        m_wordWidth += width;
        m_wordHeight = qMax(m_wordHeight, textHeight());
        m_lineHeight = qMax(m_lineHeight, m_wordHeight);
        if (m_mode == htmHitTest) {
            int runX = m_hitPenX;
            // Judges before placeWord() has run whether the word moves to the next line, because
            // the link's corner is needed now. If the word has runs of 20 and 15, the second
            // starts at m_lineStart + 35 - 15, which is 20 into the new line.
            if (m_hitWordStartX + m_wordWidth >= m_right && m_hitWordStartX != m_lineStart) {
                m_runsLineTop += m_lineHeight;
                m_hitPenX = m_lineStart;
                runX = m_lineStart + m_wordWidth - width;
            }
            if (m_inLink) {
                if (m_linkStartPending) {
                    // Kept relative to the rectangle, because linkTest() compares it with a hit
                    // point measured the same way.
                    m_linkLeft = runX - m_rect.left();
                    m_linkTop = m_runsLineTop - m_rect.top();
                    m_linkStartPending = false;
                }
                m_linkWidth += width;
            }
            m_hitPenX += width;
        }
    }
    m_word.clear();
}

void HtmlTextDrawer::placeWord()
{
    // With m_right at 100 and the pen at 80, a word of 20 fits and one of 21 breaks. A word at the
    // line start stays there however wide it is, since a new line would give it no more room, and
    // a lone space may pass the edge.
    const bool breaks = m_penX + m_wordWidth > m_right && m_penX != m_lineStart && !m_pendingText.isEmpty()
                        && m_pendingText != QLatin1String(" ");
    if (breaks) {
        if (m_layout == kHtmlTextWrap) {
            breakLine(false);
            // The word opens the new line, so the line is at least as high as
            // the word; without this a wrapped last line would not count.
            if (m_mode != htmMeasure)
                m_lineHeight = m_wordHeight;
        }
        m_wordPlaced = true;
    }
    m_penX += m_wordWidth;
    m_hitWordStartX = m_penX;
    m_info.Size.setWidth(qMax(m_info.Size.width(), m_penX));
    m_wordWidth = 0;
    m_pendingText.clear();
}

void HtmlTextDrawer::drawRuns()
{
    // The painter also holds the style for the text still to come, so it is put back after the
    // runs have set their own.
    const Style saved = currentStyle();
    int x = m_runsStartX;
    for (const Run &run : m_runs) {
        if (m_mode == htmDraw) {
            applyFont(run.style);
            const bool opaque = run.style.background != m_baseBackground;
            m_canvas.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
            m_canvas.setBackground(run.style.background);
            m_canvas.drawText(QRect(x, m_runsLineTop, run.width, m_canvas.fontMetrics().height()), Qt::TextSingleLine | Qt::TextDontClip, run.text);
        }
        x += run.width;
    }
    m_canvas.setBackgroundMode(Qt::TransparentMode);
    applyFont(saved);
    m_canvas.setBrush(saved.background);
    m_runs.clear();
}

void HtmlTextDrawer::placeAndDraw()
{
    placeWord();
    drawRuns();
    m_runsStartX = m_penX;
}

void HtmlTextDrawer::breakLine(bool forced)
{
    // While measuring, a soft break leaves the pen where it is, so the width goes on growing past
    // the right edge. A forced break starts a new line in every mode.
    if (m_mode == htmMeasure && !forced) {
        m_info.Size.setHeight(qMax(m_info.Size.height(), m_lineHeight));
    } else {
        m_lineTop += m_lineHeight;
        m_info.Size.setHeight(m_lineTop);
        m_penX = m_lineStart;
        m_runsStartX = m_lineStart;
        m_runsLineTop = m_lineTop;
    }
    m_lineHeight = 0;
    m_wordPlaced = false;
}

void HtmlTextDrawer::openTag(TagKind kind)
{
    // A br has no closing tag, so it must not push a style.
    if (kind == tagBr) {
        breakLine(true);
        m_pendingText.clear();
        return;
    }
    // Saved before the tag's attributes are applied, so the closing tag undoes those too.
    m_styles.push_back(currentStyle());
    QFont font = m_canvas.font();
    switch (kind) {
    case tagA:
        m_linkWidth = 0;
        m_linkStartPending = true;
        m_inLink = true;
        font.setUnderline(true);
        m_canvas.setPen(QColor(Qt::blue));
        break;
    case tagB: font.setBold(true); break;
    case tagI: font.setItalic(true); break;
    case tagU: font.setUnderline(true); break;
    case tagImg: m_imageFile.clear(); break;
    default: break;
    }
    m_canvas.setFont(font);
}

void HtmlTextDrawer::closeTag(TagKind kind)
{
    // The newest style comes off whatever the closing name is, so tags have to be closed in
    // reverse order. On an empty stack no style is restored.
    if (!m_styles.empty()) {
        const Style top = m_styles.back();
        m_styles.pop_back();
        applyFont(top);
        m_remembered = top.background;
    }
    if (kind == tagA)
        m_inLink = false;
    else if (kind == tagBackground)
        m_canvas.setBrush(m_remembered);
    else if (kind == tagImg)
        drawImage();
}

void HtmlTextDrawer::applyAttribute()
{
    const QString value = unquoted(m_attributeValue);
    const AttributeKind attribute = attributeKind(m_attributeName.trimmed());
    if (m_lastTag == tagA) {
        m_linkTarget = value;
    } else if (m_lastTag == tagFont) {
        QFont font = m_canvas.font();
        bool isNumber = false;
        const int points = value.toInt(&isNumber);
        if (attribute == attrColor)
            m_canvas.setPen(OxalToQColor(Html_StrToColor(value)));
        else if (attribute == attrName)
            font.setFamily(value);
        else if (attribute == attrSize && isNumber && points > 0)
            font.setPointSize(points);
        m_canvas.setFont(font);
    } else if (m_lastTag == tagImg && attribute == attrSrc) {
        m_imageFile = value;
    } else if (m_lastTag == tagBackground && attribute == attrColor) {
        m_canvas.setBrush(OxalToQColor(Html_StrToColor(value)));
    }
}

void HtmlTextDrawer::linkTest()
{
    // This QRect constructor counts the bottom right pixel as inside, hence the subtractions: left
    // 10 and width 30 cover 10 to 39.
    m_linkRect = QRect(QPoint(m_linkLeft, m_linkTop),
                       QPoint(m_linkLeft + m_linkWidth - 1, m_runsLineTop + m_lineHeight - m_rect.top() - 1));
    // TagValue is written only on a hit, so a miss leaves whatever the caller had in it.
    if (m_linkRect.contains(m_hitPoint))
        m_info.TagValue = m_linkTarget;
    m_inLink = false;
}

void HtmlTextDrawer::drawImage()
{
    const QString suffix = QFileInfo(m_imageFile).suffix();
    const bool known = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("bmp");
    if (!known || !QFileInfo::exists(m_imageFile))
        return;
    const QImage image(m_imageFile);
    if (image.isNull())
        return;
    m_canvas.drawImage(QPoint(m_penX, m_lineTop), image);
    // Following text starts at the image's right edge, and the line grows so that the next one
    // clears the image. A file that could not be loaded has returned earlier and takes no room.
    m_penX += image.width();
    m_lineHeight = qMax(m_lineHeight, image.height());
    m_hitPenX = m_penX;
    m_info.Size = QSize(m_penX, m_lineTop);
}

} // namespace

void Draw_HTMLText(QPainter &canvas, const QRect &rect, const QString &text, const QPoint &hitPoint,
                   const QPoint &offset, THtmlTextMode mode, int layout, THtmlInfo &info)
{
    // drawRuns() leaves the painter in transparent mode, so the caller's mode is kept here and put
    // back.
    const Qt::BGMode oldMode = canvas.backgroundMode();
    HtmlTextDrawer(canvas, rect, hitPoint, offset, mode, layout, info).run(text);
    canvas.setBackgroundMode(oldMode);
}

// Names are looked up in lower case in a table built on the first call. Other text is used as it
// stands: the first character is dropped and the rest read as hexadecimal, so #8FBC8B gives 143,
// 188 and 139. Text that does not parse gives clNone.
TOxalColor Html_StrToColor(const QString &text)
{
    static const QHash<QString, QString> names = colorNameTable();
    const QString hex = names.value(text.toLower(), text);
    bool isNumber = false;
    const uint value = hex.mid(1).toUInt(&isNumber, 16);
    if (!isNumber)
        return clNone;
    return Oxal_JoinColor(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF));
}
