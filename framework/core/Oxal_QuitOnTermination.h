#pragma once

class QCoreApplication;

// SIGTERM (and Ctrl+C) end the event loop of `app`, so that a program's
// nodes leave cleanly; the signal only writes a byte that the loop reads.
void Oxal_QuitOnTermination(QCoreApplication &app);
