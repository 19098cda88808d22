#pragma once

#include <QStringList>

// A client's statement batch: a text whose every non-blank line begins with
// "!" and ends with ";". The server runs its lines one after the other in one
// transaction, so that a failing line leaves nothing of the batch behind.
// The statements without their marks, in order; empty when the text is no
// batch (an ordinary statement, or a text only partly made of such lines).
QStringList Tavrion_StatementBatchLines(const QString &text);
