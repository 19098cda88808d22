/*
 * Writes each line with the local time to standard error and flushes at once.
 */
#include "Telsim_Log.h"

#include <QDateTime>

#include <cstdio>

void Telsim_Log(const QString &line)
{
    const QByteArray text = (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + line).toUtf8();
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
}
