#pragma once

#include <QString>

#include <functional>

// The label of the direct SQL layer's guarded operation under way, so that a
// failure message can say where it happened. "-@@-" after a guarded
// operation has reported a failure.
extern QString OxalDb_CurrentStep;

// The direct SQL layer reports its own failures with the plain message box
// and goes on.
void OxalDb_ShowMessage(const QString &text);

// Runs a guarded operation: `label` becomes the current step; a failure
// inside is shown (with `failureText` of the exception's message, else the
// label alone), leaves "-@@-" as the current step and answers false.
bool OxalDb_Guarded(const QString &label, const std::function<void()> &work,
                    const std::function<QString(const QString &message)> &failureText = {});
