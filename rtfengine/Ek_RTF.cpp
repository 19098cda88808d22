/*
 * Runs a report from template to finished output. The Execute variants all go through run, which
 * handles the display controls, the error state and the caller's stream around PrepareRun.
 * PrepareRun builds the per-run scans and dataset adapters, and RunTemplate loads, compiles and
 * walks the template before assembling the output. Errors are recorded, cleaned up after and
 * thrown on to the caller.
 */
#include "Ek_RTF.h"

#include "Ek_Exceptions.h"
#include "Ek_OxalDataSet.h"
#include "Ek_Scans.h"
#include "Ek_TemplateCompiler.h"
#include "Ek_TemplateWalker.h"

#include "Oxal_DataSet.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

TEkRTF::TEkRTF() = default;
TEkRTF::~TEkRTF() = default;

bool TEkRTF::currentBlockFirstPass() const
{
    const TEkScanInfo *current = m_scans ? m_scans->CurrentScanInfo() : nullptr;
    // Outside any scan the answer is true.
    return !current || current->FirstPass;
}

TEkReportVariable &TEkRTF::OxalVarByName(const QString &Avarname)
{
    // A missing variable is created with the text 0 first, so the lookup below finds it.
    if (VarList().indexOfName(Avarname) < 0)
        VarList().append(Avarname, QStringLiteral("0"), false, ekdtUnknown);
    return VarByName(Avarname);
}

void TEkRTF::Execute(const QList<TOxalDataSet *> &DS)
{
    run(DS, nullptr, false);
}

void TEkRTF::ExecuteOpen(const QList<TOxalDataSet *> &DS, int)
{
    run(DS, nullptr, true);
}

void TEkRTF::ExecuteStream(const QList<TOxalDataSet *> &DS, QIODevice *OutStream)
{
    run(DS, OutStream, false);
}

void TEkRTF::run(const QList<TOxalDataSet *> &dataSets, QIODevice *stream, bool open)
{
    setCallerStream(stream);
    m_executeSuccessful = true;
    m_lastErrMsg = QStringLiteral("No errors.");
    m_controlStatus.clear();
    try {
        if (m_disableControls) {
            for (TOxalDataSet *dataSet : dataSets) {
                m_controlStatus.append(dataSet->controlsDisabled());
                dataSet->disableControls();
            }
        }
        PrepareRun(dataSets);
        setCallerStream(nullptr);
        // The file is complete by now, yet a failure to open it still marks the run as failed, and
        // OnFinished is not called.
        if (open && !QDesktopServices::openUrl(QUrl::fromLocalFile(OutFile())))
            throw EIOError(QStringLiteral("Failed to open report results. Error message: Reason unknown."));
        if (OnFinished)
            OnFinished(this);
    } catch (const EkException &e) {
        m_executeSuccessful = false;
        m_lastErrMsg = e.message();
        setCallerStream(nullptr);
        restoreControls(dataSets);
        throw;
    } catch (const std::exception &e) {
        m_executeSuccessful = false;
        m_lastErrMsg = QString::fromUtf8(e.what());
        setCallerStream(nullptr);
        restoreControls(dataSets);
        throw;
    }
    restoreControls(dataSets);
}

void TEkRTF::restoreControls(const QList<TOxalDataSet *> &dataSets)
{
    // Only the run's own disabling is undone, once.
    for (int i = 0; i < m_controlStatus.size() && i < dataSets.size(); ++i)
        dataSets.at(i)->enableControls();
    m_controlStatus.clear();
}

void TEkRTF::PrepareRun(const QList<TOxalDataSet *> &dataSets)
{
    setRunning(true);
    m_scans = std::make_unique<TEkScans>();
    resetIifCounter();
    m_manageResult = false;
    QList<EkDataSet *> views;
    for (TOxalDataSet *dataSet : dataSets) {
        // m_adapters owns the views; the engine gets plain pointers in the caller's dataset order.
        m_adapters.push_back(std::make_unique<EkOxalDataSet>(*dataSet, formatSettings()));
        views.append(m_adapters.back().get());
    }
    setDataSets(views);
    try {
        RunTemplate();
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

void TEkRTF::RunTemplate()
{
    resetRtfState();
    LoadTemplate();
    // Checked before the old output file is deleted, so a template that is not RTF leaves the
    // earlier result in place. A template supplied from a buffer is kept.
    if (!templateBytes().startsWith("{\\rtf")) {
        if (!templateFromBuffer())
            FreeTemplate();
        throw EBadRtfFormat(QStringLiteral("Template is not RTF file."));
    }
    // Writing into a stream produces no file, so an existing one is not ours to delete.
    if (!callerStream() && QFile::exists(OutFile()))
        QFile::remove(OutFile());

    EkTemplateCompiler(*this, *m_scans).compile();

    FInTable = false;
    CreateTmpStream();
    UseTmpOutput();
    // Compiling comes first; the template position and the command buffer then go back to the
    // start, so the walk reads both from the beginning.
    setTemplatePos(0);
    commandBuffer().rewind();
    EkTemplateWalker(*this).walk();

    AddOutTable(0);
    try {
        assembleOutput();
    } catch (...) {
        removePartialOutput();
        throw;
    }
}

void TEkRTF::removePartialOutput()
{
    // Closed before removal, because Windows refuses to delete a file that is still open. With a
    // caller's stream there is no file to remove.
    CloseOutput();
    if (!callerStream())
        QFile::remove(OutFile());
}

void TEkRTF::cleanUp()
{
    m_scans.reset();
    FreeTmpStream();
    CloseOutput();
    ClearOutput();
    commandBuffer().free();
    if (!templateFromBuffer())
        FreeTemplate();
    resetRtfState();
    // The engine's list is emptied before the adapters are destroyed, so it never holds pointers
    // to dead views.
    setDataSets({});
    m_adapters.clear();
    setRunning(false);
}
