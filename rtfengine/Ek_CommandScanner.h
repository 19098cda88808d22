#pragma once

#include <QtCore/QString>

class TEkBaseRTFReport;

// Walks the template bytes, records the plain text, table rows and groups
// copied unscanned, hands the template's tables to their readers, and finds
// each command typed between two backslash marks.
class EkCommandScanner {
public:
    explicit EkCommandScanner(TEkBaseRTFReport &report) : m_report(report) {}

    // The raw RTF text of the next command (marks excluded), the read
    // position after its closing mark; empty at the end of the template.
    QString FindNextCommand();
    // Splits a raw command into its visible text and the formatting codes inside it.
    void DecodeCommandText(const QString &raw, QString &command, QString &formatting);
    // A block command alone in its paragraph takes the paragraph mark with
    // it; returns the formatting between the command and that mark.
    QString ReadCommandParagraph();

private:
    bool atCommandMark() const;
    bool atBoundaryMark() const;
    bool atUnscannedGroup() const;
    void skipGroup();
    bool handleTableWord(int backslashPos);
    bool readCommand(QString &raw);
    void skipChars(int count);
    void skipMarkRest();
    void extendText();

    TEkBaseRTFReport &m_report;
    int m_quote = 0;
};
