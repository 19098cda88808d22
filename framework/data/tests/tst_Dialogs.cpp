#include <Oxal_ApplLib.h>
#include <Oxal_ConnectkbmDlg.h>
#include <Oxal_FbInfoDlg.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_InfoFormDlg.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The product's information box as far as the base needs it.
class TTestInfoF : public TOxal_InfoFormF
{
public:
    using TOxal_InfoFormF::TOxal_InfoFormF;
    void Update_Info() override { ++updates; }
    int updates = 0;
};

// Presses `button` of the next modal window once it shows.
void clickInNextModal(const char *button)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *b = modal->findChild<QAbstractButton *>(QLatin1String(button)))
            b->click();
        timer->deleteLater();
    });
    timer->start(10);
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void captionsByLanguage_data();
    void captionsByLanguage();
    void okStoresTrimmedHostPortAndCheckBoxes_data();
    void okStoresTrimmedHostPortAndCheckBoxes();
    void cancelKeepsHostAndPortButStoresTheCheckBoxes();
    void dialogIsFilledFromTheSettings();
    void hostIsAtMost40Characters();
    void infoBoxShowsTheRunningProgram_data();
    void infoBoxShowsTheRunningProgram();
    void infoBoxLabelSpansTheBottom();
    void databaseServerWindowClosesOnItsPicture();

private:
    void useSettingsFolder();

    std::unique_ptr<TOxal_ApplInfo> m_info;
    QTemporaryDir m_folder;
};

void TestDialogs::init()
{
    m_info = std::make_unique<TOxal_ApplInfo>();
    m_info->Init_Info();
    m_info->FilesInfo->Local_IniFName = m_folder.filePath(QStringLiteral("User_tavrion.ini"));
    QFile::remove(m_info->FilesInfo->Local_IniFName);
}

void TestDialogs::captionsByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions"); // OkB, CancelB, Label2, Label4, NotShowAgainOn, Label6, Label1, Label5, CanChangeOn
    const QStringList greek{QStringLiteral("Συνέχισε"), QStringLiteral("Ά&κυρο"),
                            QStringLiteral("Στοιχεία Εξυπηρετητή Εφαρμογών"), QStringLiteral("Δ/νση IP:"),
                            QStringLiteral("Να μην εμφανισθεί άλλη φορά"), QStringLiteral("Εξυπηρετητής"),
                            QStringLiteral("Θύρα:"), QStringLiteral("Τερματικό"), QStringLiteral("Δυνατότητα Μεταβολής")};
    QTest::newRow("greek") << 1 << greek;
    QTest::newRow("english") << 2
                             << QStringList{QStringLiteral("Continue"), QStringLiteral("&Cancel"),
                                            QStringLiteral("Appl.Server's Connection Parameters"),
                                            QStringLiteral("IP Address or Name:"), QStringLiteral("To be Skipped next time"),
                                            QStringLiteral("Appl.Server"), QStringLiteral("Port:"), QStringLiteral("WorkStation"),
                                            QStringLiteral("Permits Editing")};
    QTest::newRow("other keeps the design") << 3 << greek;
}

void TestDialogs::captionsByLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    m_info->Appl_DisplayLang = language;
    TOxal_ConnectkbmF dialog(*m_info);
    dialog.Init_Language();
    QCOMPARE((QStringList{dialog.OkB->text(), dialog.CancelB->text(), dialog.Label2->text(), dialog.Label4->text(),
                          dialog.NotShowAgainOn->text(), dialog.Label6->text(), dialog.Label1->text(),
                          dialog.Label5->text(), dialog.CanChangeOn->text()}),
             captions);
    QVERIFY(dialog.CanChangeOn->isChecked());
    QVERIFY(dialog.GetWeb->isHidden());
}

void TestDialogs::okStoresTrimmedHostPortAndCheckBoxes_data()
{
    QTest::addColumn<bool>("notShowAgain");
    QTest::newRow("ask next time") << false;
    QTest::newRow("do not ask") << true;
}

void TestDialogs::okStoresTrimmedHostPortAndCheckBoxes()
{
    QFETCH(bool, notShowAgain);
    m_info->AskforIP = notShowAgain;
    TOxal_ConnectkbmF dialog(*m_info);
    dialog.Host_ED->setText(QStringLiteral("  server.office.local \t"));
    dialog.Port_ED->setValue(10021);
    dialog.CanChangeOn->setChecked(false);
    dialog.NotShowAgainOn->setChecked(notShowAgain);
    clickInNextModal("OkB");
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(m_info->HostName, QStringLiteral("server.office.local"));
    QCOMPARE(m_info->Port, 10021);
    QCOMPARE(m_info->AskforIP, !notShowAgain);
    QCOMPARE(m_info->CanSetParams, false);
    QCOMPARE(m_info->NotShowAgain, notShowAgain);

    TOxal_ApplInfo stored;
    stored.Init_Info();
    stored.FilesInfo->Local_IniFName = m_info->FilesInfo->Local_IniFName;
    stored.ClientKbm_Restore_Connection_IniSettings();
    QCOMPARE(stored.HostName, QStringLiteral("server.office.local"));
    QCOMPARE(stored.Port, 10021);
    QCOMPARE(stored.AskforIP, !notShowAgain);
    QCOMPARE(stored.NotShowAgain, notShowAgain);
    QCOMPARE(stored.CanSetParams, false);
}

void TestDialogs::cancelKeepsHostAndPortButStoresTheCheckBoxes()
{
    m_info->HostName = QStringLiteral("old-host");
    m_info->Port = 9000;
    m_info->AskforIP = true;
    TOxal_ConnectkbmF dialog(*m_info);
    dialog.Fill_FromApplInfo();
    dialog.Host_ED->setText(QStringLiteral("new-host"));
    dialog.Port_ED->setValue(1234);
    dialog.CanChangeOn->setChecked(false);
    dialog.NotShowAgainOn->setChecked(true);
    clickInNextModal("CancelB");
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(m_info->HostName, QStringLiteral("old-host"));
    QCOMPARE(m_info->Port, 9000);
    QCOMPARE(m_info->AskforIP, true);
    QCOMPARE(m_info->CanSetParams, false);
    QCOMPARE(m_info->NotShowAgain, true);

    TOxal_ApplInfo stored;
    stored.Init_Info();
    stored.FilesInfo->Local_IniFName = m_info->FilesInfo->Local_IniFName;
    stored.ClientKbm_Restore_Connection_IniSettings();
    QCOMPARE(stored.HostName, QStringLiteral("old-host"));
    QCOMPARE(stored.NotShowAgain, true);
    QCOMPARE(stored.CanSetParams, false);
}

void TestDialogs::dialogIsFilledFromTheSettings()
{
    m_info->HostName = QStringLiteral("10.0.0.1");
    m_info->Port = 10021;
    m_info->CanSetParams = false;
    m_info->NotShowAgain = true;
    TOxal_ConnectkbmF dialog(*m_info);
    dialog.Fill_FromApplInfo();
    QCOMPARE(dialog.Host_ED->text(), QStringLiteral("10.0.0.1"));
    QCOMPARE(dialog.Port_ED->value(), 10021);
    QVERIFY(!dialog.CanChangeOn->isChecked());
    QVERIFY(dialog.NotShowAgainOn->isChecked());
}

void TestDialogs::hostIsAtMost40Characters()
{
    TOxal_ConnectkbmF dialog(*m_info);
    dialog.Host_ED->setText(QString(50, QLatin1Char('a')));
    QCOMPARE(dialog.Host_ED->text().size(), 40);
}

void TestDialogs::infoBoxShowsTheRunningProgram_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("unknownHost");
    QTest::newRow("greek") << 1 << QStringLiteral("(Εκτελούμενη Εφαρμογή: <b>%1</b>)") << QStringLiteral("Άγνωστος (ακόμη)");
    QTest::newRow("english") << 2 << QStringLiteral("(Running Application: <b>%1</b>)") << QStringLiteral("Unknown (yet)");
}

void TestDialogs::infoBoxShowsTheRunningProgram()
{
    QFETCH(int, language);
    QFETCH(QString, pattern);
    QFETCH(QString, unknownHost);
    m_info->Appl_DisplayLang = language;
    TTestInfoF box(*m_info);
    box.Init_Language();
    QCOMPARE(box.rs_host_yetunknown, unknownHost);
    QVERIFY(box.GoodLabel->text().endsWith(QLatin1Char('!')));
    QVERIFY(box.GoodLabel->text().size() > 1);
    box.show();
    QCOMPARE(box.updates, 1);
    QCOMPARE(box.AppNameLab->GetFullHTMLText(), pattern.arg(QCoreApplication::applicationFilePath()));
}

void TestDialogs::infoBoxLabelSpansTheBottom()
{
    TTestInfoF box(*m_info);
    box.resize(500, 300);
    box.show();
    QCOMPARE(box.AppNameLab->width(), box.width());
    QCOMPARE(box.AppNameLab->geometry().bottom(), box.height() - 1);
    box.resize(600, 320);
    QTRY_COMPARE(box.AppNameLab->width(), 600);
    QCOMPARE(box.AppNameLab->geometry().bottom(), 319);
}

void TestDialogs::databaseServerWindowClosesOnItsPicture()
{
    TFbInfoF window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Firebird's Info"));
    QVERIFY(window.HTMLabel1->GetFullHTMLText().contains(QLatin1String("<a href=")));
    clickInNextModal("Image2");
    QCOMPARE(window.exec(), int(QDialog::Accepted));
}

QTEST_MAIN(TestDialogs)
#include "tst_Dialogs.moc"
