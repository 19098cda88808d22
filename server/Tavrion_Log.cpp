#include "Tavrion_Log.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>

TTavrionLog::TTavrionLog() = default;

TTavrionLog::~TTavrionLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool TTavrionLog::openFile(const QString &fileName, QString *error)
{
    std::FILE *file = std::fopen(QFile::encodeName(fileName).constData(), "a");
    if (!file) {
        if (error)
            *error = QStringLiteral("cannot open the log file %1").arg(fileName);
        return false;
    }
    QMutexLocker lock(&m_mutex);
    if (m_file)
        std::fclose(m_file);
    m_file = file;
    return true;
}

void TTavrionLog::write(const QString &text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray bytes = (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss "))
                              + line + QLatin1Char('\n')).toUtf8();
    QMutexLocker lock(&m_mutex);
    std::FILE *out = m_file ? m_file : stderr;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
    std::fflush(out);
}

QString Tavrion_AddressText(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}
