#pragma once

#include <Oxal_IniFiles.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_Startup.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The product's application information with the program standing in a
// temporary folder, so that the application .ini lives there too.
class TTestVellApplInfo : public TVell_ApplInfo
{
public:
    explicit TTestVellApplInfo(const QString &programFolder) : m_program(programFolder + QStringLiteral("/Tavrion")) {}

protected:
    QString ExecutablePath() const override { return m_program; }

private:
    QString m_program;
};

// The program as one workstation of the test office, for one test function:
// its program and user folders, the office's server, the message boxes
// answered by a recorder, and a driver for its windows that opens them by
// kind through the program's feature registry.
class TShellTestEnv
{
public:
    TShellTestEnv() : TShellTestEnv(nullptr) {}
    // A workstation of an office the test class keeps, so that its tests
    // share one server instead of starting one each; null: one of its own.
    explicit TShellTestEnv(TTestOffice *office)
        : m_ownServer(office ? nullptr : std::make_unique<TTestOffice>())
        , server(office ? *office : *m_ownServer)
    {
        nameTheProgram();
        QDir().mkpath(programFolder());
        QDir().mkpath(userFolder());
        qputenv("VELL_USERPATH", userFolder().toLocal8Bit());
    }

    ~TShellTestEnv()
    {
        Vell_ShutDown();
        Init_GlWindArray();
    }

    bool startServer() { return startOffice(server); }

    // Starts an office for the workstations to come, as startServer does.
    static bool startOffice(TTestOffice &office)
    {
        nameTheProgram();
        if (!office.start()) {
            qWarning("%s", qPrintable(office.errorText()));
            return false;
        }
        return true;
    }

    QString programFolder() const { return dir.filePath(QStringLiteral("program")); }
    QString userFolder() const { return dir.filePath(QStringLiteral("user")); }
    QString applIniName() const { return programFolder() + QStringLiteral("/Tavrion.ini"); }
    QString userIniName(const QString &localFolder = QStringLiteral("Vell_UserSettings")) const
    {
        return userFolder() + QLatin1Char('/') + localFolder + QStringLiteral("/Private/User_Tavrion.ini");
    }
    TTestVellApplInfo *newApplInfo() const { return new TTestVellApplInfo(programFolder()); }

    // The per-user connection settings of a workstation that knows its server.
    void knowServer()
    {
        QDir().mkpath(QFileInfo(userIniName()).absolutePath());
        TOxalIniFile ini(userIniName());
        ini.WriteString(QStringLiteral("LAN_CONNECTION_2"), QStringLiteral("Host"), server.host());
        ini.WriteInteger(QStringLiteral("LAN_CONNECTION_2"), QStringLiteral("Port"), server.port());
        ini.WriteInteger(QStringLiteral("LAN_CONNECTION_2"), QStringLiteral("DispConnForm"), 0);
    }

    // Starts the program with the recorder answering every message box.
    bool startUp()
    {
        TTestVellApplInfo *info = newApplInfo();
        Vell_InstallApplInfo(info);
        recorder = std::make_unique<TOxalMessageRecorder>();
        Vell_Setup_ApplInfo();
        return Vell_StartUpSteps();
    }

private:
    // The start-up names the application, and with it the folder of the
    // servers' database engine: the same name from the first server on.
    static void nameTheProgram() { QCoreApplication::setApplicationName(QStringLiteral("Tavrion")); }

    std::unique_ptr<TTestOffice> m_ownServer;

public:
    QTemporaryDir dir;
    TTestOffice &server;
    std::unique_ptr<TOxalMessageRecorder> recorder;
    const TTestWindowDriver driver{[](int kind, const QVariant &key) {
        return Vell_ApplInfo && Vell_ApplInfo->Registry && Vell_ApplInfo->Registry->ShowWindow(kind, key);
    }};
};
