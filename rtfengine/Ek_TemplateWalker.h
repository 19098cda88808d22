#pragma once

#include "Ek_CommandBuffer.h"
#include "Ek_ExpressionEvaluator.h"
#include "Ek_ValueWriter.h"

class TEkRTF;
class TEkScanInfo;

// Phase 2 of a run: walks the compiled records once, copying template text,
// writing values, repeating scan bodies and skipping blocks not taken.
class EkTemplateWalker {
public:
    explicit EkTemplateWalker(TEkRTF &report);

    void walk();

private:
    void copyText();
    void valueCommand(qint32 kind, TEkRowContent &row, int recordStart);
    void missed(const TEkRowContent &row);
    void expression(const EkExpressionHead &head);
    void openScan(const EkBlockRecord &record);
    void scanEntry(const EkBlockRecord &record);
    void scanNext(int block);
    void endScan(const EkBlockRecord &record);
    void openIf(const EkBlockRecord &record);
    void endIf(const EkBlockRecord &record);
    void skipEmptyScan(TEkScanInfo &info);
    void skipIf(TEkScanInfo &info);
    void computeBalances(TEkScanInfo &info);
    TEkScanInfo &makeCurrent(int block);
    void write(const QString &text);

    TEkRTF &m_report;
    EkCommandBuffer &m_buffer;
    EkExpressionEvaluator m_evaluator;
    EkValueWriter m_writer;
};
