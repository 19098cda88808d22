/*
 * Declares the base that a concrete report builds on, with two virtual hooks for derived classes:
 * one sees outgoing bytes, the other tells whether aggregates reset. Template bytes, a compiled
 * command buffer and a switchable output pointer are shared through accessors, so the code that
 * drives a run sets their order. A run needs LoadTemplate before reading and an output device
 * before writing. The running flag, set from outside, locks the function list and the template
 * buffer.
 */
#pragma once

#include "Ek_CodePage.h"
#include "Ek_CommandBuffer.h"
#include "Ek_FormatSettings.h"
#include "Ek_ReportVariable.h"
#include "Ek_VarList.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class EkDataSet;
class QDateTime;
class QIODevice;
class TEkUDFList;

// The report component without its RTF side: variables, user functions,
// the template bytes, the output streams and the compiled command buffer.
class TEkBaseReport {
public:
    TEkBaseReport();
    virtual ~TEkBaseReport();
    // Copying is barred because m_shared is tied to this object and a function list may hold its
    // address as a watcher.
    TEkBaseReport(const TEkBaseReport &) = delete;
    TEkBaseReport &operator=(const TEkBaseReport &) = delete;

    // SetUDFList compares this with TEkUDFList::Version and refuses a list whose number differs.
    static int Version() { return 311; }

    // Variables.
    TEkVarList &VarList() { return m_vars; }
    const TEkVarList &VarList() const { return m_vars; }
    void SetVarList(const TEkVarList &list) { m_vars.assign(list); }
    void CreateVar(const QString &name, bool value);
    void CreateVar(const QString &name, const QString &value);
    // Without this overload a string literal would pick the bool one, because pointer to bool is a
    // built-in conversion and preferred over building a QString.
    void CreateVar(const QString &name, const char *value) { CreateVar(name, QString::fromUtf8(value)); }
    void CreateVar(const QString &name, double value);
    void CreateVar(const QString &name, const QDateTime &value, bool IgnoreTime);
    // The report's one shared handle, now naming `name`; no lookup is made.
    TEkReportVariable &VarByName(const QString &name);
    void FreeVar(const QString &name);
    void ClearVars();
    int GetVarNumber(const QString &name) const;
    QString GetVarValue(int varNumber) const;
    TEkDataType GetVarType(int varNumber) const;
    // The "VarDataTypes" stream: a count, then one type code per line.
    QByteArray VarDataTypes() const;
    void SetVarDataTypes(const QByteArray &stream);

    QString TrueValue() const { return m_trueValue; }
    void SetTrueValue(const QString &value) { m_trueValue = value; }
    QString FalseValue() const { return m_falseValue; }
    void SetFalseValue(const QString &value) { m_falseValue = value; }
    QChar DecimalRTerminator() const { return m_decimalRTerminator; }
    void SetDecimalRTerminator(QChar c) { m_decimalRTerminator = c; }
    QChar DecimalRSeparator() const { return m_decimalRSeparator; }
    void SetDecimalRSeparator(QChar c) { m_decimalRSeparator = c; }
    bool UnicodeByDefault() const { return m_unicodeByDefault; }
    void SetUnicodeByDefault(bool value) { m_unicodeByDefault = value; }

    TEkUDFList *UDFList() const { return m_udfList; }
    void SetUDFList(TEkUDFList *list);
    void udfListDestroyed(TEkUDFList *list);

    QString InFile() const { return m_inFile; }
    void SetInFile(const QString &fileName);
    QString OutFile() const { return m_outFile; }
    void SetOutFile(const QString &fileName) { m_outFile = fileName; }

    std::function<void(TEkBaseReport *sender)> OnFinished;

    // The template.
    void SetTemplateBuffer(const QByteArray &buffer);
    void FreeTemplate();
    void LoadTemplate();
    bool templateLoaded() const { return m_templateLoaded; }
    bool templateFromBuffer() const { return m_templateFromBuffer; }
    const QByteArray &templateBytes() const { return m_template; }
    // Positions count from 1, so the byte at position p is templateBytes().at(p - 1).
    int templatePos() const { return m_pos; }
    void setTemplatePos(int pos) { m_pos = pos; }
    // Lets a function that takes an int reference, such as EkCommandBuffer::ReadCmHeader, move the
    // position directly.
    int &templatePosRef() { return m_pos; }
    // Does not stop at the end; TemplateEof still answers correctly for a position beyond it.
    void SkipTemplate(int count) { m_pos += count; }
    // For 10 bytes, position 10 is the last byte and 11 is the end. An empty template is at its
    // end from position 1.
    bool TemplateEof() const { return m_pos > m_template.size(); }

    // The code page of everything written and of the template's bytes.
    const EkCodePage &codePage() const { return m_codePage; }
    void setCodePage(int number) { m_codePage.setNumber(number); }

    // Output.
    QIODevice *output() const { return m_output; }
    // Ownership does not pass to the report, and a device that was set before is not closed.
    void setOutput(QIODevice *device) { m_output = device; }
    void WriteOutText(const QString &text);
    void WriteOutBytes(const QByteArray &bytes, int from, int count);
    void writeOutBytes(const char *data, qint64 count);
    // When set, OpenOutput uses this stream and ignores the output file name. The report does not
    // own it, so it must outlive its use here.
    void setCallerStream(QIODevice *stream) { m_callerStream = stream; }
    QIODevice *callerStream() const { return m_callerStream; }
    void OpenOutput();
    void CloseOutput();
    void CreateTmpStream();
    void FreeTmpStream();
    // Call CreateTmpStream first; without a temporary stream this sets the output to null.
    void UseTmpOutput() { m_output = m_tmpStream.get(); }
    // Only drops the pointer; streams owned by the report stay open.
    void ClearOutput() { m_output = nullptr; }
    QIODevice *tmpStream() const { return m_tmpStream.get(); }
    static QString CreateTmpFileName(const QString &prefix);

    // Datasets of the current run.
    void setDataSets(const QList<EkDataSet *> &dataSets);
    const QList<EkDataSet *> &dataSets() const { return m_dataSets; }
    int GetDataSetIndex(const QString &name) const;
    EkDataSet *dataSetByName(const QString &name) const;

    EkCommandBuffer &commandBuffer() { return m_buffer; }
    // Counts up before returning, so the first number after a reset is 1.
    int nextIifNumber() { return ++m_iifCounter; }
    void resetIifCounter() { m_iifCounter = 0; }

    bool running() const { return m_running; }
    // While this is true, SetTemplateBuffer throws, and so does SetUDFList when given a different
    // list.
    void setRunning(bool value) { m_running = value; }
    const EkFormatSettings &formatSettings() const { return m_settings; }

    // Whether the block open where an aggregate was compiled is in its first
    // pass (aggregates reset then); with no block, always.
    virtual bool currentBlockFirstPass() const { return true; }

    static bool Letter(QChar c);
    static bool Digit(QChar c);
    static bool ZeroOut(const QString &s);
    QString DateVarTextToStr(const QString &text) const;

protected:
    // Every byte written to the current output passes here first.
    virtual void outputWritten(const char *data, qint64 count)
    {
        Q_UNUSED(data);
        Q_UNUSED(count);
    }

private:
    void appendVar(const QString &name, const QString &value, TEkDataType type);

    EkFormatSettings m_settings;
    TEkVarList m_vars;
    // The single object that VarByName renames and returns, which is why only one name can be in
    // use through it at a time.
    TEkReportVariable m_shared;
    QString m_trueValue = QStringLiteral("True");
    QString m_falseValue = QStringLiteral("False");
    QChar m_decimalRTerminator = QLatin1Char('=');
    QChar m_decimalRSeparator = QLatin1Char('-');
    bool m_unicodeByDefault = false;
    // Not owned. udfListDestroyed clears it when the list goes away first.
    TEkUDFList *m_udfList = nullptr;
    QString m_inFile;
    QString m_outFile;

    QByteArray m_template;
    // Tells an empty but loaded template from one that still has to be read.
    bool m_templateLoaded = false;
    bool m_templateFromBuffer = false;
    // Becomes 1 in LoadTemplate; 0 lies before the first byte.
    int m_pos = 0;
    EkCodePage m_codePage;

    // Never owns its device. It can point at the caller's stream, m_createdOutput or m_tmpStream,
    // so freeing an owned stream has to clear it first.
    QIODevice *m_output = nullptr;
    QIODevice *m_callerStream = nullptr;
    std::unique_ptr<QIODevice> m_createdOutput;
    std::unique_ptr<QIODevice> m_tmpStream;

    // Borrowed pointers; the datasets have to live as long as lookups are made.
    QList<EkDataSet *> m_dataSets;
    // Maps an upper-case name to its index in m_dataSets, and must be rebuilt together with that
    // list.
    QHash<QString, int> m_dataSetNames;
    bool m_hasOneLetterName = false;

    EkCommandBuffer m_buffer;
    int m_iifCounter = 0;
    bool m_running = false;
};
