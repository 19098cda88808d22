#include "Tavrion_FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void dropBelowFatal(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        abort();
    }
}

} // namespace

void Tavrion_FuzzSilenceQt()
{
    qInstallMessageHandler(dropBelowFatal);
}

QString Tavrion_FuzzTemporaryFolder()
{
    static const QTemporaryDir folder;
    return folder.isValid() ? folder.path() : QString();
}

QString Tavrion_FuzzInputFile(const QByteArray &bytes, const QString &name)
{
    const QString folder = Tavrion_FuzzTemporaryFolder();
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (folder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString Tavrion_FuzzSourceFile(const QString &relativePath)
{
    return QDir(QStringLiteral(TAVRION_FUZZ_SOURCE_DIR)).filePath(relativePath);
}
