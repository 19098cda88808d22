/*
 * Splits report texts into fixed pieces and compiled expressions, joins them again with values
 * when they are evaluated, and follows the names that tie bands and pages together. A text is
 * parsed once, in its constructor, and can then be evaluated many times against different
 * contexts. Child bands are followed by name, on their own page, up to the band that carries them.
 * The link check uses the same walk, so a template that passes it has a head for each child band.
 */
#include "Oxal_ReportTemplate.h"

#include "Oxal_ReportError.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The "]" that closes the expression opened at `open`, past brackets and
// quoted texts inside it; -1 when there is none.
qsizetype closingBracket(const QString &text, qsizetype open)
{
    // Counting starts at `open` itself, so the depth is 1 after the first step. In "[a[1]+']']"
    // the depth goes 1, 2, 1, the quoted bracket is passed over, and the last one brings it to 0
    // at index 9.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

TOxalReportText::TOxalReportText(const QString &source)
    : m_source(source)
{
    // Each part holds a literal and the expression after it: "No [A] of [B]" gives {"No ", A} and
    // {" of ", B}.
    qsizetype pos = 0;
    QString literal;
    while (pos < source.size()) {
        const qsizetype open = source.indexOf(u'[', pos);
        if (open < 0)
            break;
        const qsizetype close = closingBracket(source, open);
        if (close < 0)
            throw TOxalReportError(u"Το «[» στη θέση %1 του κειμένου «%2» δεν κλείνει"_s.arg(open + 1).arg(source));
        literal += source.mid(pos, open - pos);
        m_parts.append({literal, Oxal_CompileReportExpr(source.mid(open + 1, close - open - 1))});
        literal.clear();
        pos = close + 1;
    }
    // Text after the last expression becomes a part without one. An empty source still gets a
    // single empty part.
    literal += source.mid(pos);
    if (!literal.isEmpty() || m_parts.isEmpty())
        m_parts.append({literal, nullptr});
}

bool TOxalReportText::hasExpressions() const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [](const Part &part) { return bool(part.expression); });
}

QString TOxalReportText::evaluate(TOxalReportExprContext &context) const
{
    return evaluate(context, nullptr);
}

QString TOxalReportText::evaluate(TOxalReportExprContext &context, QString (*quote)(const QString &)) const
{
    QString result;
    for (const Part &part : m_parts) {
        result += part.literal;
        if (!part.expression)
            continue;
        const QString value = Oxal_ReportDisplayText(part.expression->evaluate(context));
        // The literals are already in the source's own syntax, so they do not go through `quote`.
        result += quote ? quote(value) : value;
    }
    return result;
}

const TOxalReportBand *Oxal_ReportFindBand(const TOxalReportPage &page, const QString &name)
{
    for (const TOxalReportBand &band : page.bands) {
        // An empty name matches nothing, so a child band without a parent is not tied to an
        // unnamed band. Of two bands with the same name the first is found.
        if (!name.isEmpty() && band.name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    }
    return nullptr;
}

const TOxalReportBand *Oxal_ReportChainHead(const TOxalReportPage &page, const TOxalReportBand &band)
{
    // With three bands on the page the loop looks at no more than four, so two child bands that
    // name each other end in null and not in an endless walk.
    const TOxalReportBand *current = &band;
    // A chain longer than the page's bands goes round in a circle.
    for (qsizetype step = 0; step <= page.bands.size(); ++step) {
        if (current->kind != TOxalReportBandKind::Child)
            return current;
        current = Oxal_ReportFindBand(page, current->parentBand);
        if (!current)
            return nullptr;
    }
    return nullptr;
}

namespace {

bool hasPage(const TOxalReportTemplate &report, const QString &name)
{
    return std::any_of(report.pages.begin(), report.pages.end(), [&name](const TOxalReportPage &page) {
        return page.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void checkSubReport(const TOxalReportTemplate &report, const TOxalReportPage &page, const TOxalReportObject &object)
{
    // The page's own name would pass the lookup below, so it needs this check of its own.
    if (object.subReportPage.compare(page.name, Qt::CaseInsensitive) == 0)
        throw TOxalReportError(
            u"Η υποεκτύπωση «%1» δεν μπορεί να τυπώνει τη δική της σελίδα «%2»"_s.arg(object.name, page.name));
    if (!hasPage(report, object.subReportPage))
        throw TOxalReportError(
            u"Η υποεκτύπωση «%1» ονομάζει τη σελίδα «%2», που δεν υπάρχει"_s.arg(object.name, object.subReportPage));
}

} // namespace

void Oxal_ReportCheckLinks(const TOxalReportTemplate &report)
{
    for (const TOxalReportPage &page : report.pages) {
        for (const TOxalReportBand &band : page.bands) {
            if (band.kind == TOxalReportBandKind::Child && !Oxal_ReportChainHead(page, band))
                throw TOxalReportError(u"Η θυγατρική ζώνη «%1» ονομάζει γονική ζώνη «%2» που δεν τυπώνεται σε αυτή τη σελίδα"_s
                                           .arg(band.name, band.parentBand));
            for (const TOxalReportObject &object : band.objects) {
                if (object.kind == TOxalReportObjectKind::SubReport)
                    checkSubReport(report, page, object);
            }
        }
    }
}
