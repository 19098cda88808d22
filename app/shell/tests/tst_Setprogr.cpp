// The companion-programs window: adding up to ten, changing, removing, the
// browse dialog, the per-user settings and the main menu's section.
#include "CompanionMenuTitles.h"
#include "ShellTestEnv.h"

#include <Oxal_FileDialogs.h>
#include <Oxal_IniFiles.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplMain.h>
#include <Vell_RuqMain.h>
#include <Vell_SetprogrF.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TestSetprogr : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opensBrowsingTheList();
    void addingStoresAndRebuildsTheMenu();
    void eleventhProgramIsRefused();
    void changingReplacesTheEntry();
    void browsedProgramBecomesItsOwnTitle();
    void removedProgramIsGoneAfterARestart();
    void cancelKeepsTheList();

private:
    TSetprogrF *open();
    void type(TSetprogrF &window, const QString &title, const QString &program, const QString &params);
    QStringList menuTitles() const;

    std::unique_ptr<TShellTestEnv> m_env;
    TRuqMainF *m_main = nullptr;
    TOxalFileDialogRunner m_previousRunner;
};

void TestSetprogr::init()
{
    m_env = std::make_unique<TShellTestEnv>();
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    Appl_Info->FilesInfo->Local_IniFName = m_env->dir.filePath(u"User.ini"_s);
    m_main = qobject_cast<TRuqMainF *>(Appl_Info->MainForm);
    QVERIFY(m_main);
    m_main->show();
}

void TestSetprogr::cleanup()
{
    Oxal_SetFileDialogRunner(m_previousRunner);
    m_main = nullptr;
    m_env.reset();
}

TSetprogrF *TestSetprogr::open()
{
    return qobject_cast<TSetprogrF *>(m_env->driver.open(TSetprogrF::WindowKind, 0));
}

void TestSetprogr::type(TSetprogrF &window, const QString &title, const QString &program, const QString &params)
{
    window.TitleEd->setText(title);
    window.ProgramEd->setText(program);
    window.ParamsEd->setText(params);
}

QStringList TestSetprogr::menuTitles() const
{
    return companionMenuTitles(*m_main);
}

void TestSetprogr::opensBrowsingTheList()
{
    Appl_Info->ProgramsList = {u"Επεξεργαστής|||/usr/bin/editor|||-n"_s, u"Αριθμομηχανή|||calc|||"_s};
    TSetprogrF *window = open();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Καθορισμός Εξωτερικών Εφαρμογών"_s);
    QCOMPARE(window->ProgList->count(), 2);
    QCOMPARE(window->ProgList->item(1)->text(), u"Αριθμομηχανή"_s);
    QVERIFY(window->ProgList->isEnabled());
    QVERIFY(!window->EntryGroup->isEnabled());
    QCOMPARE(window->ProgramEd->maxLength(), 255);
    QCOMPARE(open(), window);
}

void TestSetprogr::addingStoresAndRebuildsTheMenu()
{
    TSetprogrF *window = open();
    QTest::mouseClick(window->AddB, Qt::LeftButton);
    QCOMPARE(window->Mode(), int(TSetprogrF::Adding));
    QVERIFY(window->EntryGroup->isEnabled());
    QVERIFY(!window->AddB->isEnabled());
    type(*window, u"Σημειωματάριο"_s, u"/usr/bin/notes"_s, u"--plain"_s);
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    QCOMPARE(Appl_Info->ProgramsList, QStringList({u"Σημειωματάριο|||/usr/bin/notes|||--plain"_s}));
    QVERIFY(window->AddB->isEnabled());
    QVERIFY(m_main->MSECTION_EXTAPPL->isVisible());
    QCOMPARE(menuTitles(), QStringList({u"Σημειωματάριο"_s}));
    QStringList stored;
    TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName).ReadStrings(u"EXT_APPLS"_s, stored);
    QCOMPARE(stored, Appl_Info->ProgramsList);
}

void TestSetprogr::eleventhProgramIsRefused()
{
    for (int i = 1; i <= TSetprogrF::MaxPrograms; ++i)
        Appl_Info->ProgramsList.append(u"Πρόγραμμα %1|||prog%1|||"_s.arg(i));
    TSetprogrF *window = open();
    m_env->recorder->clear();
    QTest::mouseClick(window->AddB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, u"Δεν υποστηρίζονται περισσότερες απο 10 εφαρμογές"_s);
    QCOMPARE(m_env->recorder->last().buttons, QStringList({u"Ά&κυρο"_s}));
    QVERIFY(!window->EntryGroup->isEnabled());
    QCOMPARE(window->Entries().size(), 10);
}

void TestSetprogr::changingReplacesTheEntry()
{
    Appl_Info->ProgramsList = {u"Α|||a|||"_s, u"Β|||b|||-x"_s};
    TSetprogrF *window = open();
    window->ProgList->setCurrentRow(1);
    QTest::mouseClick(window->ChangeB, Qt::LeftButton);
    QCOMPARE(window->Mode(), int(TSetprogrF::Amending));
    QCOMPARE(window->ParamsEd->text(), u"-x"_s);
    window->TitleEd->setText(u"Βήτα"_s);
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    QCOMPARE(Appl_Info->ProgramsList, QStringList({u"Α|||a|||"_s, u"Βήτα|||b|||-x"_s}));
    QCOMPARE(window->ProgList->item(1)->text(), u"Βήτα"_s);
    QCOMPARE(menuTitles(), QStringList({u"Α"_s, u"Βήτα"_s}));
}

void TestSetprogr::browsedProgramBecomesItsOwnTitle()
{
    QString filter;
    m_previousRunner = Oxal_SetFileDialogRunner([&filter](TOxalFileDialog &dialog, QWidget *) {
        filter = dialog.Filter;
        dialog.FileName = u"/opt/tools/calc"_s;
        return true;
    });
    TSetprogrF *window = open();
    QTest::mouseClick(window->AddB, Qt::LeftButton);
    window->ParamsEd->setText(u"old"_s);
    QTest::mouseClick(window->BrowseB, Qt::LeftButton);
    QCOMPARE(window->ProgramEd->text(), u"/opt/tools/calc"_s);
    QCOMPARE(window->TitleEd->text(), u"/opt/tools/calc"_s);
    QVERIFY(window->ParamsEd->text().isEmpty());
    QVERIFY(filter.startsWith(u"Εφαρμογές τύπου ΕΧΕ|*.EXE|"_s));
    QVERIFY(filter.endsWith(u"|*"_s));
}

void TestSetprogr::removedProgramIsGoneAfterARestart()
{
    Appl_Info->ProgramsList = {u"Α|||a|||"_s, u"Β|||b|||"_s};
    Vell_StoreCompanionPrograms();
    TSetprogrF *window = open();
    window->ProgList->setCurrentRow(0);
    m_env->recorder->queueAnswer(1);
    QTest::mouseClick(window->RemoveB, Qt::LeftButton);
    QCOMPARE(m_env->recorder->last().text, u"Είσθε σίγουροι\rγια την αφαίρεση της Εφαρμογής;"_s);
    QCOMPARE(window->ProgList->count(), 1);
    QCOMPARE(menuTitles(), QStringList({u"Β"_s}));
    Appl_Info->ProgramsList.clear();
    Vell_ReadExtAppls(TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName), *Appl_Info);
    QCOMPARE(Appl_Info->ProgramsList, QStringList({u"Β|||b|||"_s}));
}

void TestSetprogr::cancelKeepsTheList()
{
    Appl_Info->ProgramsList = {u"Α|||a|||"_s};
    TSetprogrF *window = open();
    QTest::mouseClick(window->AddB, Qt::LeftButton);
    type(*window, u"Νέο"_s, u"new"_s, QString());
    QTest::mouseClick(window->CancelB, Qt::LeftButton);
    QVERIFY(window->TitleEd->text().isEmpty());
    QVERIFY(window->ProgList->isEnabled());
    QCOMPARE(Appl_Info->ProgramsList, QStringList({u"Α|||a|||"_s}));
    window->ProgList->setCurrentRow(0);
    m_env->recorder->queueAnswer(2);
    QTest::mouseClick(window->RemoveB, Qt::LeftButton);
    QCOMPARE(window->ProgList->count(), 1);
}

QTEST_MAIN(TestSetprogr)
#include "tst_Setprogr.moc"
