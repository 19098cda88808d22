#pragma once

// The telephony stand-in as tests run it: tavrion-telsim on a free port in
// front of a test office's server, with its service password and control
// key. Header-only; a test target that includes it links the
// tavrion_telsimpeer interface, which names the program.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

inline const QString Telsim_TestPassword = QStringLiteral("telsim-secret-1");
inline const QString Telsim_TestControlKey = QStringLiteral("control-key-7");

// One run of tavrion-telsim.
class TTelsimProcess
{
public:
    bool start(quint16 serverPort, const QString &scenario, const QStringList &more = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVRION_TELSIM_USER"), QStringLiteral("telsim"));
        environment.insert(QStringLiteral("TAVRION_TELSIM_PASSWORD"), Telsim_TestPassword);
        environment.insert(QStringLiteral("TAVRION_TELSIM_CONTROL"), Telsim_TestControlKey);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(TELSIM_PROGRAM),
                        QStringList{QStringLiteral("--server"), QStringLiteral("127.0.0.1:%1").arg(serverPort),
                                    QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--scenario"), scenario}
                            + more);
        if (!m_process.waitForStarted(60000))
            return false;
        QByteArray out;
        while (!out.contains('\n') && m_process.waitForReadyRead(60000))
            out += m_process.readAllStandardOutput();
        const QList<QByteArray> words = out.trimmed().split(' ');
        m_port = words.size() == 3 && words.at(0) == "listening" ? quint16(words.at(2).toUInt()) : 0;
        return m_port != 0;
    }
    quint16 port() const { return m_port; }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }
    QProcess &process() { return m_process; }
    ~TTelsimProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};
