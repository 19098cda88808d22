#pragma once

#include "Ek_Value.h"

#include <QtCore/QString>

class TEkBaseReport;

// What every operator, built-in function and user function computes when an
// expression runs, with the strict typing of operands.
class EkOperations {
public:
    explicit EkOperations(TEkBaseReport &report) : m_report(report) {}

    // Runs operation `index` (built-ins below 0, user functions from 0) on
    // `args`; `result` is the holder prepared for the operation's result kind.
    void CallFunction(int index, const TEkUDFArgs &args, const QString &expression, const EkValue &result);
    // The steps that also run for operations a skipped branch passes over:
    // VAR creates its variables, the aggregates their accumulators.
    void PrepareFunctionArgs(int index, const TEkUDFArgs &args, const QString &expression);

private:
    void EvaluateBuiltIn(int index, const TEkUDFArgs &args, const QString &expression, const EkValue &result);
    void callUserFunction(int index, const TEkUDFArgs &args, const QString &expression, const EkValue &result);
    void requireExisting(const EkValue &arg, const QString &messageStart, const QString &expression) const;

    TEkBaseReport &m_report;
};
