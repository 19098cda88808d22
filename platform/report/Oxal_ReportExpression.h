#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// What an expression reads while a report runs: fields of the named data
// sets' current rows, every other name (the system values "LINE#",
// "PAGE#", "TOTALPAGES#" and the variables the window answers), and the
// functions beyond the built-in ones (the report script's and the host's).
class TOxalReportExprContext
{
public:
    virtual ~TOxalReportExprContext() = default;
    virtual QVariant fieldValue(const QString &dataSet, const QString &field) = 0;
    virtual QVariant variable(const QString &name) = 0;
    // Throws TOxalReportError for a function nobody answers.
    virtual QVariant call(const QString &name, const QList<QVariant> &args) = 0;
};

// A compiled "[…]" expression: literals, fields (<FrSet."NAME"> or
// FrSet."NAME"), variables (<NAME> or NAME), the arithmetic, comparison and
// logical operators, and the functions copy, Trim, UpperCase, FormatFloat,
// FormatDateTime, DateToStr and IIF; any other function is asked of the
// context when the expression runs.
class TOxalReportExpr
{
public:
    virtual ~TOxalReportExpr() = default;
    virtual QVariant evaluate(TOxalReportExprContext &context) const = 0;
};

// Nesting deeper than this fails the compile, so that a hostile template
// cannot exhaust the stack.
inline constexpr int OxalReportExprMaxDepth = 64;

// Throws TOxalReportError naming the fault.
std::shared_ptr<const TOxalReportExpr> Oxal_CompileReportExpr(const QString &text);

// The text a value prints as: empty for NULL, whole numbers without
// decimals, dates in the short Greek form.
QString Oxal_ReportDisplayText(const QVariant &value);
bool Oxal_ReportIsTrue(const QVariant &value);
