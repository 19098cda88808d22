#pragma once

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_WindLib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The application information with its folders in a temporary folder and a
// main window, for the script editor's windows; files() is where the tests
// keep their scripts.
class TScriptEditorTestEnv
{
public:
    TScriptEditorTestEnv()
    {
        Init_GlWindArray();
        OxalAlert_Init_Language(1);
        Appl_Info = new TOxal_ApplInfo;
        Appl_Info->Init_Info();
        Appl_Info->FilesInfo->Appl_Path = dir.filePath(QStringLiteral("Appl")) + QLatin1Char('/');
        Appl_Info->FilesInfo->Private_Path = dir.filePath(QStringLiteral("Private")) + QLatin1Char('/');
        Appl_Info->FilesInfo->Local_IniFName = dir.filePath(QStringLiteral("Private/User_Tavrion.ini"));
        Appl_Info->FilesInfo->IniFName = dir.filePath(QStringLiteral("Tavrion.ini"));
        QDir().mkpath(files());
        main = std::make_unique<TOxalMainFormF>();
        main->resize(1000, 700);
        Appl_Info->MainForm = main.get();
    }

    ~TScriptEditorTestEnv()
    {
        main.reset();
        delete Appl_Info;
        Appl_Info = nullptr;
        Init_GlWindArray();
    }

    QString files() const { return dir.filePath(QStringLiteral("scripts")); }
    QString userSettingsFile() const { return dir.filePath(QStringLiteral("Private/UserScriptInfo/UserScriptParams.ini")); }

    // A script file of the folder with the text, its full name.
    QString write(const QString &name, const QString &text) const
    {
        const QString path = files() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
        return path;
    }

    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<TOxalMainFormF> main;
};
