/*
 * Runs labelled work and turns a thrown std::exception into a message box and a false result.
 */
#include "Oxal_DbCurrentStep.h"

#include <Oxal_PlainMessage.h>

#include <exception>

QString OxalDb_CurrentStep;

void OxalDb_ShowMessage(const QString &text)
{
    Oxal_ShowPlainMessage(text);
}

bool OxalDb_Guarded(const QString &label, const std::function<void()> &work,
                    const std::function<QString(const QString &message)> &failureText)
{
    OxalDb_CurrentStep = label;
    QString message;
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    // `failureText` runs before the marker is set, so it can still read the failing step from
    // OxalDb_CurrentStep.
    OxalDb_ShowMessage(failureText ? failureText(message) : label);
    OxalDb_CurrentStep = QStringLiteral("-@@-");
    return false;
}
