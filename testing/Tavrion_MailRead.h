#pragma once

// What Python's email package reads from a message file (testing/mail_read.py):
// a reader of our messages that is not our own. Empty when it failed.

#include "Tavrion_SmtpSink.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

inline QJsonObject Tavrion_ReadMailFile(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {Tavrion_TestSourceFile(QStringLiteral("testing/mail_read.py")), fileName});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("mail_read.py: %s", process.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}
