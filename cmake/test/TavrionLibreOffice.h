#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

// The LibreOffice profile of this test program: made by its first run and
// kept for the next ones, which then skip the seconds of making one. The
// conversions of one program run one after another, so they never share it
// at once.
inline QTemporaryDir &libreOfficeFolder()
{
    static QTemporaryDir folder;
    return folder;
}

inline QString libreOfficeProfile()
{
    return QUrl::fromLocalFile(libreOfficeFolder().filePath(QStringLiteral("profile"))).toString();
}

// A LibreOffice kept running on the program's profile from its second
// conversion on: a later "soffice --convert-to" on the same profile hands its
// files to it over the office's own pipe and waits for them, a third of a
// second instead of the seconds of starting an office. It ends with the
// program (also when the program dies).
class TavrionResidentOffice
{
public:
    static TavrionResidentOffice &instance()
    {
        static TavrionResidentOffice *office = [] {
            auto *made = new TavrionResidentOffice;
            qAddPostRoutine([] { instance().stop(); });
            return made;
        }();
        return *office;
    }

    // Called before each conversion: it starts at the second, when the
    // first has made the profile; a program that converts once gains
    // nothing by an office kept waiting.
    void startFor(const QString &soffice)
    {
        if (m_started || ++m_conversions < 2)
            return;
        m_started = true;
        const QString office = QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir().filePath(QStringLiteral("soffice.bin"));
        if (!QFileInfo(office).isExecutable())
            return;
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // It ends by a signal, which leaves its temporary files: they go
        // with the program's folder.
        const QString temporary = libreOfficeFolder().filePath(QStringLiteral("tmp"));
        QDir().mkpath(temporary);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        // An office ends after a conversion it was handed once it holds no
        // document: this one holds an empty text.
        m_process.start(office, {QStringLiteral("-env:UserInstallation=") + libreOfficeProfile(),
                                 QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                 QStringLiteral("private:factory/swriter")});
    }

    // Whether it takes conversions: it runs and its pipe is there (it may
    // still be starting; then this waits for it, a minute at most, as an
    // office killed half started may leave its profile half written).
    bool ready()
    {
        const QDeadlineTimer deadline(60000);
        while (m_process.state() != QProcess::NotRunning && !QFileInfo::exists(pipe())) {
            if (deadline.hasExpired()) {
                stop(); // a conversion of its own must not meet an office half started
                return false;
            }
            QThread::msleep(20);
        }
        return m_process.state() == QProcess::Running;
    }

private:
    // The office's pipe, named by the MD5 of its profile's address, each
    // byte in hexadecimal without a leading zero.
    static QString pipe()
    {
        const QString profile = libreOfficeProfile();
        const QByteArray utf16(reinterpret_cast<const char *>(profile.utf16()), profile.size() * 2);
        QString digest;
        for (const char byte : QCryptographicHash::hash(utf16, QCryptographicHash::Md5))
            digest += QString::number(quint8(byte), 16);
        return QStringLiteral("/tmp/OSL_PIPE_%1_SingleOfficeIPC_%2").arg(::getuid()).arg(digest);
    }

    // Its profile and temporary files are thrown away with the program;
    // the pipe it leaves goes here.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
        QFile::remove(pipe());
    }

    QProcess m_process;
    int m_conversions = 0;
    bool m_started = false;
};

// Runs "soffice --headless" with `arguments` on the program's profile, within
// `timeoutMs`; false with LibreOffice's own words in `error` when it failed
// or is not installed.
inline bool runLibreOffice(const QStringList &arguments, int timeoutMs, QString &error)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        error = QStringLiteral("soffice is missing: scripts/deps installs libreoffice-calc-nogui");
        return false;
    }
    TavrionResidentOffice &resident = TavrionResidentOffice::instance();
    resident.startFor(soffice);
    resident.ready();
    QProcess process;
    process.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + libreOfficeProfile(),
                                       QStringLiteral("--headless")}
                               + arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0) {
        error = QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}
