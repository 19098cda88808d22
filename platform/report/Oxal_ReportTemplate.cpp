#include "Oxal_ReportTemplate.h"

#include "Oxal_ReportError.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The "]" that closes the expression opened at `open`, past brackets and
// quoted texts inside it; -1 when there is none.
qsizetype closingBracket(const QString &text, qsizetype open)
{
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
    QString result;
    for (const Part &part : m_parts) {
        result += part.literal;
        if (part.expression)
            result += Oxal_ReportDisplayText(part.expression->evaluate(context));
    }
    return result;
}
