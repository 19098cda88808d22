#pragma once

#include <QString>

// One line of the peer's log on standard error, with the time.
void Telsim_Log(const QString &line);
