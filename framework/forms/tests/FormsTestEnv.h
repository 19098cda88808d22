#pragma once

#include "Oxal_ApplLib.h"
#include "Oxal_Alert.h"
#include "Oxal_FormF.h"
#include "Oxal_MainFormF.h"
#include "Oxal_Menus.h"
#include "Oxal_WindLib.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A window as the features write them: one edit bound to Control_Edited, and a
// log of the notices it received.
class TTestForm : public TOxalFormF
{
public:
    explicit TTestForm(QWidget *parent = nullptr)
        : TOxalFormF(parent)
        , Edit(new QLineEdit(this))
    {
        resize(300, 200);
        connect(Edit, &QLineEdit::textEdited, this, [this] { Control_Edited(Edit); });
    }

    void DoAcceptMsg(int wParam, int lParam, bool &handled) override
    {
        Received.append({wParam, lParam});
        handled = true;
    }

    QLineEdit *Edit;
    QList<QPair<int, int>> Received;
};

// The application information, a main window with its Windows menu (two fixed
// entries) and settings files in a temporary folder, for one test function.
class TFormsTestEnv
{
public:
    TFormsTestEnv()
    {
        Init_GlWindArray();
        OxalAlert_Init_Language(1);
        // A test's own application information gives way to the window environment's.
        delete Appl_Info;
        Appl_Info = new TOxal_ApplInfo;
        Appl_Info->Init_Info();
        Appl_Info->FilesInfo->Local_IniFName = dir.filePath(QStringLiteral("Private/User_Tavrion.ini"));
        Appl_Info->FilesInfo->IniFName = dir.filePath(QStringLiteral("Tavrion.ini"));
        Appl_Info->FilesInfo->Help_Path = dir.filePath(QStringLiteral("HelpDocs")) + QLatin1Char('/');
        Appl_Info->FilesInfo->Help_LocalPath = dir.filePath(QStringLiteral("LocalHelpDocs")) + QLatin1Char('/');
        main = std::make_unique<TOxalMainFormF>();
        auto *mainMenu = new TOxalMainMenu(main.get());
        main->setMenuBar(mainMenu);
        windowsMenu = new TOxalMenuItem(QStringLiteral("Παράθυρα"), mainMenu);
        windowsMenu->Add(new TOxalMenuItem(QStringLiteral("Διάταξη"), windowsMenu));
        windowsMenu->Add(new TOxalMenuItem(QStringLiteral("Κλείσιμο όλων"), windowsMenu));
        windowsMenu->setVisible(false);
        mainMenu->addAction(windowsMenu);
        Appl_Info->MainMenu = mainMenu;
        Appl_Info->WindowsMenu = windowsMenu;
        main->resize(1000, 700);
        Appl_Info->MainForm = main.get();
        main->show();
    }

    ~TFormsTestEnv()
    {
        main.reset();
        delete Appl_Info;
        Appl_Info = nullptr;
        Init_GlWindArray();
    }

    QString settingsFile() const { return Appl_Info->FilesInfo->Local_IniFName; }

    QTemporaryDir dir;
    std::unique_ptr<TOxalMainFormF> main;
    TOxalMenuItem *windowsMenu = nullptr;
};
