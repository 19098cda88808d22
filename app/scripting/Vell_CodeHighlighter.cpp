#include "Vell_CodeHighlighter.h"

#include "Vell_EditorSpeller.h"
#include "Vell_EditorStyles.h"

#include <QFont>

TCodeHighlighter::TCodeHighlighter(QTextDocument *document, TEditorLexer lexer)
    : QSyntaxHighlighter(document)
    , m_lexer(lexer)
{
    connect(&TEditorStyles::Shared(), &TEditorStyles::Changed, this, [this](TEditorLexer changed) {
        if (changed == m_lexer)
            rehighlight();
    });
}

void TCodeHighlighter::SetSpeller(const TEditorSpeller *speller)
{
    if (speller == m_speller)
        return;
    m_speller = speller;
    rehighlight();
}

QString TCodeHighlighter::RuleOf(const QTextCharFormat &format) const
{
    return TEditorStyles::Shared().RuleOf(m_lexer, format);
}

bool TCodeHighlighter::IsSpellCheckedWord(QStringView word)
{
    if (word.size() < 3)
        return false;
    for (qsizetype at = 0; at < word.size(); ++at)
        if (!word.at(at).isLetter() || (at > 0 && word.at(at).isUpper()))
            return false;
    return true;
}

void TCodeHighlighter::MarkMisspelt(const QString &text, int from, int to)
{
    if (!m_speller || !m_speller->IsAvailable())
        return;
    int pos = from;
    while (pos < to) {
        if (!text.at(pos).isLetter()) {
            ++pos;
            continue;
        }
        int end = pos;
        while (end < to && (text.at(end).isLetterOrNumber() || text.at(end) == u'_'))
            ++end;
        const QStringView word = QStringView(text).mid(pos, end - pos);
        if (IsSpellCheckedWord(word) && !m_speller->IsCorrect(word.toString())) {
            for (int at = pos; at < end; ++at) {
                QTextCharFormat marked = format(at);
                marked.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
                marked.setUnderlineColor(Qt::red);
                setFormat(at, 1, marked);
            }
        }
        pos = end;
    }
}

bool TCodeHighlighter::IsWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool TCodeHighlighter::IsWordChar(QChar c, QStringView extra)
{
    return c.isLetterOrNumber() || c == u'_' || extra.contains(c);
}

bool TCodeHighlighter::IsHexDigit(QChar c)
{
    return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
}

int TCodeHighlighter::SkipDigits(const QString &text, int from, bool hex)
{
    while (from < text.size() && (hex ? IsHexDigit(text.at(from)) : text.at(from).isDigit()))
        ++from;
    return from;
}

int TCodeHighlighter::WordEnd(const QString &text, int from, QStringView extra)
{
    while (from < text.size() && IsWordChar(text.at(from), extra))
        ++from;
    return from;
}

int TCodeHighlighter::ScanToLineEnd(const QString &text, int from, const QTextCharFormat &format)
{
    setFormat(from, int(text.size()) - from, format);
    return int(text.size());
}

int TCodeHighlighter::ScanQuoted(const QString &text, int from, QChar quote, const QTextCharFormat &format)
{
    int pos = from + 1;
    while (pos < text.size()) {
        if (text.at(pos) == quote) {
            if (pos + 1 < text.size() && text.at(pos + 1) == quote) {
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        ++pos;
    }
    setFormat(from, pos - from, format);
    return pos;
}

int TCodeHighlighter::ScanDecimal(const QString &text, int from, const QTextCharFormat &format)
{
    int pos = SkipDigits(text, from, false);
    if (pos + 1 < text.size() && text.at(pos) == u'.' && text.at(pos + 1).isDigit())
        pos = SkipDigits(text, pos + 1, false);
    if (pos < text.size() && text.at(pos).toLower() == u'e') {
        int exponent = pos + 1;
        if (exponent < text.size() && (text.at(exponent) == u'+' || text.at(exponent) == u'-'))
            ++exponent;
        if (exponent < text.size() && text.at(exponent).isDigit())
            pos = SkipDigits(text, exponent, false);
    }
    setFormat(from, pos - from, format);
    return pos;
}

int TCodeHighlighter::FinishBlockComment(const QString &text, int from, int searchFrom, const QString &closing,
                                         int openState, const QTextCharFormat &format)
{
    const int close = int(text.indexOf(closing, searchFrom));
    if (close < 0) {
        setCurrentBlockState(openState);
        return ScanToLineEnd(text, from, format);
    }
    const int end = close + int(closing.size());
    setFormat(from, end - from, format);
    return end;
}
