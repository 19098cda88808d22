#pragma once

#include "Ek_CommandCompiler.h"
#include "Ek_CommandScanner.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TEkBaseRTFReport;
class TEkScans;

// Phase 1 of a run: the whole template into the compiled command buffer,
// with the block structure of SCAN and IF checked on the way.
class EkTemplateCompiler {
public:
    EkTemplateCompiler(TEkBaseRTFReport &report, TEkScans &scans);

    // Compiles the loaded template from its start; the buffer ends with ckEnd.
    void compile();

private:
    void compileCommand(const QString &raw);
    void compileValue(int kind, const QString &text, const QString &formatting, const QString &raw, const TEkFieldFormat &format);
    void CompileIf(const QString &command, const QString &formatting);
    void CompileElsIf(const QString &command, const QString &formatting);
    void CompileElse(const QString &command, const QString &formatting);
    void CompileEndIf(const QString &command, const QString &formatting);
    void CompileScanCommand(int kind, const QString &command, const QString &formatting);
    void compileScan(const QString &command, const QString &formatting, QStringList &clauses);
    void compileClauses(const QString &command, const QStringList &clauses);
    void compileWhileAgain();
    void writeBlock(int kind, const QString &formatting, const QString &paragraph, int block, bool skipWhenTrue = false);
    QString singleItem(const QString &command, const QString &message);
    void requireOpen(const QString &command, const QString &mustBeAfter, const QString &notExpected, int allowedKinds);
    void takeBoundary();
    int position() const;
    int templatePos() const;

    TEkBaseRTFReport &m_report;
    TEkScans &m_scans;
    EkCommandScanner m_scanner;
    EkCommandCompiler m_compiler;
    QList<int> m_elsIfCounts; // per open IF chain, the ELSIF levels it opened
};
