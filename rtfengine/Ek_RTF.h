#pragma once

#include "Ek_BaseRTFReport.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class EkDataSet;
class QIODevice;
class TEkScanInfo;
class TEkScans;
class TOxalDataSet;

// Fills an RTF template from report variables and datasets into a document.
class TEkRTF : public TEkBaseRTFReport {
public:
    using ScanEvent = std::function<void(TEkScanInfo &ScanInfo)>;

    TEkRTF();
    ~TEkRTF() override;

    void Execute(const QList<TOxalDataSet *> &DS);
    // As Execute, then opens the document with the desktop's program for it.
    void ExecuteOpen(const QList<TOxalDataSet *> &DS, int ShowCmd = 1);
    // As Execute, but writes the document into `OutStream` from its start,
    // leaving it open at position 0.
    void ExecuteStream(const QList<TOxalDataSet *> &DS, QIODevice *OutStream);

    bool ExecuteSuccessful() const { return m_executeSuccessful; }
    QString LastErrMsg() const { return m_lastErrMsg; }
    bool DisableControls() const { return m_disableControls; }
    void SetDisableControls(bool value) { m_disableControls = value; }

    // The variable, appended as NAME=0 without a type when missing.
    TEkReportVariable &OxalVarByName(const QString &Avarname);

    ScanEvent OnScanBefore;
    ScanEvent OnScanRecord;
    ScanEvent OnScanEof;

    // For the walk of a run.
    TEkScans &scans() const { return *m_scans; }
    bool &manageResult() { return m_manageResult; }
    bool currentBlockFirstPass() const override;

private:
    void run(const QList<TOxalDataSet *> &dataSets, QIODevice *stream, bool open);
    void RunTemplate();
    void PrepareRun(const QList<TOxalDataSet *> &dataSets);
    void cleanUp();
    void restoreControls(const QList<TOxalDataSet *> &dataSets);
    void removePartialOutput();

    std::unique_ptr<TEkScans> m_scans;
    std::vector<std::unique_ptr<EkDataSet>> m_adapters;
    QList<bool> m_controlStatus;
    bool m_manageResult = false;
    bool m_disableControls = true;
    bool m_executeSuccessful = false;
    QString m_lastErrMsg = QStringLiteral("No errors.");
};
