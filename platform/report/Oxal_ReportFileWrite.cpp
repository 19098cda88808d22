#include "Oxal_ReportFileWrite.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

QString Oxal_ReportUnwritableFile(const QString &fileName, const QString &reason)
{
    const QString message = u"Το αρχείο «%1» δεν γράφεται"_s.arg(fileName);
    return reason.isEmpty() ? message : message + u": "_s + reason;
}

bool Oxal_WriteReportFile(const QString &fileName, const QByteArray &content, QString &error)
{
    // Written aside and put in place whole: a failed export leaves no half file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        error = Oxal_ReportUnwritableFile(fileName, file.errorString());
        return false;
    }
    return true;
}
