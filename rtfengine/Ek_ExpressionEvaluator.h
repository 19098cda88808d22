#pragma once

#include "Ek_CommandBuffer.h"
#include "Ek_ExpressionCompiler.h"
#include "Ek_Operations.h"
#include "Ek_Value.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

class EkField;
class QByteArray;
class QImage;
class TEkBaseReport;
class TEkReportVariable;

// Runs the operation list of one compiled expression on a value stack. Every
// value made on the way belongs to the evaluator until the next expression.
class EkExpressionEvaluator {
public:
    explicit EkExpressionEvaluator(TEkBaseReport &report);
    ~EkExpressionEvaluator();

    // Reads the records after `head` up to its ckExpressionEnd; the result is
    // that of the last operation, `resultKind` its result kind.
    EkValue evaluate(const EkExpressionHead &head, int &resultKind);
    void release();
    // Passes over the operation list after `head` running only the steps that
    // also run for skipped operations (VAR, the aggregates' accumulators).
    void prepareOnly(const EkExpressionHead &head);

    // The field named by an operand record, resolved once and remembered in
    // the record; nullptr when the dataset or the field does not exist.
    EkField *resolveField(TEkRowContent &row, int recordStart);

private:
    EkValue operandValue(qint32 kind, TEkRowContent &row, int recordStart, const QString &expression);
    EkValue resultHolder(int index, int &resultKind);
    void runCall(const EkCallRecord &call, const QString &expression, int &resultKind);
    void skipTo(qint32 target, qint32 iif, const QString &expression);
    TEkUDFArgs takeArguments(const EkCallRecord &call);
    TEkReportVariable *newVariable(bool local);

    TEkBaseReport &m_report;
    EkCommandBuffer &m_buffer;
    EkExpressionCompiler m_functions;
    EkOperations m_operations;
    QList<EkValue> m_stack;
    std::vector<std::unique_ptr<TEkReportVariable>> m_variables;
    std::vector<std::unique_ptr<QImage>> m_pictures;
    std::vector<std::unique_ptr<QByteArray>> m_streams;
};
