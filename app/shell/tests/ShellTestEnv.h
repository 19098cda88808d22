#pragma once

#include <Oxal_IniFiles.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <TavrionTestServer.h>
#include <Vell_ApplInfo.h>
#include <Vell_Startup.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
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

// One workstation for one test function: its program and user folders, a
// real server, and the message boxes answered by a recorder.
class TShellTestEnv
{
public:
    TShellTestEnv()
    {
        // The start-up names the application, and with it the folder of the
        // servers' database engine: the same name from the first server on.
        QCoreApplication::setApplicationName(QStringLiteral("Tavrion"));
        QDir().mkpath(programFolder());
        QDir().mkpath(userFolder());
        qputenv("VELL_USERPATH", userFolder().toLocal8Bit());
    }

    ~TShellTestEnv()
    {
        Vell_ShutDown();
        Init_GlWindArray();
    }

    bool startServer()
    {
        if (!server.start()) {
            qWarning("%s", qPrintable(server.errorText()));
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

    QTemporaryDir dir;
    TTavrionTestServer server;
    std::unique_ptr<TOxalMessageRecorder> recorder;
};

// Calls `step` with the window of `kind` every time it is shown and ready,
// until `step` returns false. Steps run inside the window's modal loop.
template <class Form>
void Vell_DriveWindow(int kind, std::function<bool(Form *)> step)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, kind, step] {
        auto *form = qobject_cast<Form *>(Find_WindowForm(kind, 0));
        if (!form || !form->isVisible())
            return;
        if (!step(form)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The top-level windows still shown.
inline int Vell_VisibleWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            ++count;
    return count;
}
