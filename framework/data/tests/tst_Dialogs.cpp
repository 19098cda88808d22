/*
 * Drives the connection dialog, the information box, the database server window and the lock
 * holder window as a user would, and checks what they show, store and leave behind. Each case gets
 * a fresh TOxal_ApplInfo and no settings file, both set up in init. Since a modal window blocks
 * its caller, a case first arms whenModalShown with what to do in the window, then makes the
 * blocking call and checks the outcome after it returns. Window positions and connection settings
 * are read back from the settings file, and the table of open windows is asked whether a window is
 * registered.
 */
#include <Oxal_Alert.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ConnectkbmDlg.h>
#include <Oxal_FbInfoDlg.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_ImageList.h>
#include <Oxal_IniFiles.h>
#include <Oxal_InfoFormDlg.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_WindLib.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// The kinds under which the tests create their windows and look them up again with Find_WindowForm
// and FindOpenWindow.
constexpr int ConnectKind = 102;
constexpr int InfoKind = 103;
const QString ConnectSection = QStringLiteral("CONNECT_FORM");

// The product's information box as far as the base needs it.
class TTestInfoF : public TOxal_InfoFormF
{
public:
    using TOxal_InfoFormF::TOxal_InfoFormF;
    // Only counts the calls, so that a test can tell how often showing the box asks for its
    // contents.
    void Update_Info() override { ++updates; }
    int updates = 0;
};

// Runs `action` on the next modal window of the class once it shows.
template <class Window>
void whenModalShown(std::function<void(Window *)> action)
{
    // Polls from a timer because the caller is about to block in a modal window, whose own event
    // loop still fires timers. It must therefore be armed before that window is opened.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // The cast gives null for a modal window of another class, so the timer keeps waiting
        // until one of the wanted class is active.
        auto *modal = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action runs: the action may open a window with its own event loop, in
        // which a running timer would fire a second time.
        timer->stop();
        // Deferred, because the timer owns the function that is running now; deleting it directly
        // would destroy `action` before its call.
        timer->deleteLater();
        action(modal);
    });
    timer->start(10);
}

// Presses `button` of the next modal window once it shows.
void clickInNextModal(const char *button)
{
    whenModalShown<QWidget>([button](QWidget *modal) {
        // Looks the button up by its object name; without such a button nothing is pressed and the
        // window stays open.
        if (auto *b = modal->findChild<QAbstractButton *>(QLatin1String(button)))
            b->click();
    });
}

void pressEscapeInNextModal()
{
    whenModalShown<QWidget>([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
}

// Creates the dialog without showing it, so that a test can set its fields first. The section
// names the place in the settings file where its position goes.
TOxal_ConnectkbmF *newConnectDialog(TOxal_ApplInfo &info)
{
    auto *dialog = TOxalFormF::CreateSDI<TOxal_ConnectkbmF>(ConnectKind, 0, false, info);
    dialog->IniSection = ConnectSection;
    return dialog;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs each slot ending in _data with the slot of the same name without the ending and
    // runs that one once per row, with init and cleanup around each run.
    void initTestCase();
    void init();
    void cleanup();
    void captionsByLanguage_data();
    void captionsByLanguage();
    void okStoresTrimmedHostPortAndCheckBoxes_data();
    void okStoresTrimmedHostPortAndCheckBoxes();
    void closingWithoutOkKeepsHostAndPortButStoresTheCheckBoxes_data();
    void closingWithoutOkKeepsHostAndPortButStoresTheCheckBoxes();
    void showRoutineFillsTheDialogAndKeepsItsPosition();
    void hostIsAtMost40Characters();
    void infoBoxShowsTheRunningProgram_data();
    void infoBoxShowsTheRunningProgram();
    void infoBoxLabelSpansTheBottom();
    void infoBoxClosesOnEscapeAndKeepsItsPosition();
    void infoBoxPictureOpensTheDatabaseServerWindow();
    void databaseServerWindowOpensAtItsPositionAndClosesOnItsPicture();
    void openDatabaseServerWindowIsBroughtForward();
    void holderWindowLeadsToTheNetworkWindow();

private:
    QString storedPosition(const QString &section) const;

    // Made anew for each case in init and freed in cleanup.
    std::unique_ptr<TOxal_ApplInfo> m_info;
    // Shared by all cases, which is why init removes the settings file in it.
    QTemporaryDir m_folder;
};

void TestDialogs::initTestCase()
{
    Oxal_InitFrameworkTexts();
}

void TestDialogs::init()
{
    // Starts the case with no windows registered by an earlier one, which the lookups by kind
    // would otherwise find.
    Init_GlWindArray();
    // Back to language 1, as captionsByLanguage switches this setting for the whole program.
    OxalAlert_Init_Language(1);
    m_info = std::make_unique<TOxal_ApplInfo>();
    m_info->Init_Info();
    // Has to follow Init_Info and precede every window, so that settings and positions go to the
    // temporary folder.
    m_info->FilesInfo->Local_IniFName = m_folder.filePath(QStringLiteral("User_tavrion.ini"));
    QFile::remove(m_info->FilesInfo->Local_IniFName);
    // Some routines, such as Oxal_ShowDbServerInfo, take no info object and depend on this global.
    Appl_Info = m_info.get();
}

void TestDialogs::cleanup()
{
    // The global is cleared before the object it points to is freed.
    Appl_Info = nullptr;
    m_info.reset();
    Init_GlWindArray();
}

QString TestDialogs::storedPosition(const QString &section) const
{
    // Opens the file anew at each call, so it gives what has really been stored; an empty text
    // means that no position is there.
    return TOxalIniFile(m_info->FilesInfo->Local_IniFName).ReadString(section, QStringLiteral("WRECT"), QString());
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
    // Language 3 has no captions of its own, so the Greek ones of the design are expected to stay.
    QTest::newRow("other keeps the design") << 3 << greek;
}

// The creation runs Init_Language; the buttons take the framework's captions
// of the language the program started in.
void TestDialogs::captionsByLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    m_info->Appl_DisplayLang = language;
    // Both settings are needed before the dialog is created: one is carried by the info object,
    // the other by the framework's button captions.
    OxalAlert_Init_Language(language);
    // Owned here because the dialog is never shown, and so never closes and frees itself.
    std::unique_ptr<TOxal_ConnectkbmF> dialog(newConnectDialog(*m_info));
    QCOMPARE((QStringList{dialog->OkB->text(), dialog->CancelB->text(), dialog->Label2->text(), dialog->Label4->text(),
                          dialog->NotShowAgainOn->text(), dialog->Label6->text(), dialog->Label1->text(),
                          dialog->Label5->text(), dialog->CanChangeOn->text()}),
             captions);
    QVERIFY(dialog->CanChangeOn->isChecked());
    QVERIFY(dialog->GetWeb->isHidden());
    // Creation alone registers the window; it doesn't have to be shown.
    QCOMPARE(Find_WindowForm(ConnectKind, 0), dialog.get());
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
    // Starts from the opposite of the expected result, so that the check below proves a write:
    // with notShowAgain false, AskforIP goes from false to true.
    m_info->AskforIP = notShowAgain;
    // A QPointer, since the dialog deletes itself after closing and the test has to see that
    // happen.
    QPointer<TOxal_ConnectkbmF> dialog = newConnectDialog(*m_info);
    // The blanks in front and the blank and tab behind must be gone from the stored name.
    dialog->Host_ED->setText(QStringLiteral("  server.office.local \t"));
    dialog->Port_ED->setValue(10021);
    dialog->CanChangeOn->setChecked(false);
    dialog->NotShowAgainOn->setChecked(notShowAgain);
    clickInNextModal("OkB");
    QCOMPARE(dialog->ShowModal(), int(mrOk));
    QCOMPARE(m_info->HostName, QStringLiteral("server.office.local"));
    QCOMPARE(m_info->Port, 10021);
    QCOMPARE(m_info->AskforIP, !notShowAgain);
    QCOMPARE(m_info->CanSetParams, false);
    QCOMPARE(m_info->NotShowAgain, notShowAgain);
    // Polls with the event loop running, as a deferred deletion only happens there.
    QTRY_VERIFY(dialog.isNull()); // it frees itself
    QCOMPARE(FindOpenWindow(ConnectKind, 0), -1);

    // A second info object reads the same settings file, which shows that the values were saved
    // and not merely set in memory.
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

void TestDialogs::closingWithoutOkKeepsHostAndPortButStoresTheCheckBoxes_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<int>("result");
    // Both ways leave host and port alone but differ in the result: the button gives mrCancel, the
    // Escape key mrNone.
    QTest::newRow("cancel button") << false << int(mrCancel);
    QTest::newRow("escape key") << true << int(mrNone);
}

void TestDialogs::closingWithoutOkKeepsHostAndPortButStoresTheCheckBoxes()
{
    QFETCH(bool, byEscape);
    QFETCH(int, result);
    m_info->HostName = QStringLiteral("old-host");
    m_info->Port = 9000;
    m_info->AskforIP = true;
    // A plain pointer is enough here, as the dialog isn't touched again after ShowModal.
    TOxal_ConnectkbmF *dialog = newConnectDialog(*m_info);
    // Loads old-host and 9000 into the fields first, so that the texts set next are real edits
    // that closing has to drop.
    dialog->Fill_FromApplInfo();
    dialog->Host_ED->setText(QStringLiteral("new-host"));
    dialog->Port_ED->setValue(1234);
    dialog->CanChangeOn->setChecked(false);
    dialog->NotShowAgainOn->setChecked(true);
    if (byEscape)
        pressEscapeInNextModal();
    else
        clickInNextModal("CancelB");
    QCOMPARE(dialog->ShowModal(), result);
    QCOMPARE(m_info->HostName, QStringLiteral("old-host"));
    QCOMPARE(m_info->Port, 9000);
    // Only OK derives AskforIP from the check box; here it keeps its value although NotShowAgain
    // is stored as true.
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

void TestDialogs::showRoutineFillsTheDialogAndKeepsItsPosition()
{
    m_info->HostName = QStringLiteral("10.0.0.1");
    m_info->Port = 10021;
    m_info->CanSetParams = false;
    m_info->NotShowAgain = true;
    QStringList filled;
    // Captures by reference, which is sound because the call below returns only after the window
    // has closed, while these locals still exist.
    whenModalShown<TOxal_ConnectkbmF>([&](TOxal_ConnectkbmF *dialog) {
        filled = {dialog->Host_ED->text(), QString::number(dialog->Port_ED->value()),
                  QVariant(dialog->CanChangeOn->isChecked()).toString(),
                  QVariant(dialog->NotShowAgainOn->isChecked()).toString()};
        dialog->move(140, 90); // the frame's corner, as the position is stored
        dialog->resize(560, 420);
        dialog->CancelB->click();
    });
    QVERIFY(!Oxal_ShowConnectDialog(*m_info, ConnectKind, ConnectSection));
    QCOMPARE(filled, (QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10021"), QStringLiteral("false"),
                                  QStringLiteral("true")}));
    // The stored text is left, top, width and height: move(140, 90) and resize(560, 420) give
    // 140,90,560,420. Leaving by Cancel stores it too.
    QCOMPARE(storedPosition(ConnectSection), QStringLiteral("140,90,560,420"));

    QPoint reopenedAt;
    QSize reopenedSize;
    bool registered = false;
    // The second opening reads the position that the first one stored; its values are taken while
    // the window is up, since it is gone once the call returns.
    whenModalShown<TOxal_ConnectkbmF>([&](TOxal_ConnectkbmF *dialog) {
        reopenedAt = dialog->pos();
        reopenedSize = dialog->size();
        registered = Find_WindowForm(ConnectKind, 0) == dialog;
        dialog->OkB->click();
    });
    // True for OK, where the first call gave false for Cancel.
    QVERIFY(Oxal_ShowConnectDialog(*m_info, ConnectKind, ConnectSection));
    QCOMPARE(reopenedAt, QPoint(140, 90));
    QCOMPARE(reopenedSize, QSize(560, 420));
    QVERIFY(registered);
}

void TestDialogs::hostIsAtMost40Characters()
{
    TOxal_ConnectkbmF dialog(*m_info);
    // Of the 50 characters set, the field keeps 40, so the limit also holds for text set by code
    // and not just for typing.
    dialog.Host_ED->setText(QString(50, QLatin1Char('a')));
    QCOMPARE(dialog.Host_ED->text().size(), 40);
}

void TestDialogs::infoBoxShowsTheRunningProgram_data()
{
    QTest::addColumn<int>("language");
    // The %1 stands for the path of the running program, which the test fills in itself.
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
    std::unique_ptr<TTestInfoF> box(TOxalFormF::CreateSDI<TTestInfoF>(InfoKind, 0, false, *m_info));
    QCOMPARE(box->rs_host_yetunknown, unknownHost);
    QVERIFY(box->GoodLabel->text().endsWith(QLatin1Char('!')));
    // Together with the line above: some text has to stand in front of the exclamation mark.
    QVERIFY(box->GoodLabel->text().size() > 1);
    box->show();
    // Showing the box asks for its contents exactly once.
    QCOMPARE(box->updates, 1);
    QCOMPARE(box->AppNameLab->GetFullHTMLText(), pattern.arg(QCoreApplication::applicationFilePath()));
}

void TestDialogs::infoBoxLabelSpansTheBottom()
{
    TTestInfoF box(*m_info);
    box.resize(500, 300);
    box.show();
    QCOMPARE(box.AppNameLab->width(), box.width());
    // A QRect's bottom is top + height - 1, so in a box 300 high a label that touches the lower
    // edge ends at 299.
    QCOMPARE(box.AppNameLab->geometry().bottom(), box.height() - 1);
    box.resize(600, 320);
    // Waited for, as the new layout may arrive with a later event; once the width fits, the bottom
    // is checked for the height of 320, giving 319.
    QTRY_COMPARE(box.AppNameLab->width(), 600);
    QCOMPARE(box.AppNameLab->geometry().bottom(), 319);
}

void TestDialogs::infoBoxClosesOnEscapeAndKeepsItsPosition()
{
    QPointer<TTestInfoF> box = TOxalFormF::CreateSDI<TTestInfoF>(InfoKind, 0, false, *m_info);
    box->IniSection = QStringLiteral("INFO_FORM");
    box->show();
    box->move(70, 60);
    box->resize(480, 310);
    // The key press goes to the window only once it is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(box, 60000));
    QTest::keyClick(box, Qt::Key_Escape);
    // Escape closes the box, and closing frees it, takes it out of the table and stores its
    // position.
    QTRY_VERIFY(box.isNull());
    QCOMPARE(FindOpenWindow(InfoKind, 0), -1);
    QCOMPARE(storedPosition(QStringLiteral("INFO_FORM")), QStringLiteral("70,60,480,310"));
}

void TestDialogs::infoBoxPictureOpensTheDatabaseServerWindow()
{
    TTestInfoF box(*m_info);
    box.show();
    QString opened;
    // The box itself is shown without being modal, so the modal window that this waits for is the
    // one its picture opens.
    whenModalShown<TFbInfoF>([&](TFbInfoF *window) {
        opened = window->BasCaption();
        // Closes the inner window; without it the click on the box's picture would not return.
        window->Image2->click();
    });
    box.Image2->click();
    QCOMPARE(opened, QStringLiteral("Firebird's Info"));
}

void TestDialogs::databaseServerWindowOpensAtItsPositionAndClosesOnItsPicture()
{
    // A position stored beforehand; only its left and top, 160 and 120, are checked after opening.
    TOxalIniFile(m_info->FilesInfo->Local_IniFName).WriteString(QStringLiteral("Firebird"), QStringLiteral("WRECT"),
                                                                QStringLiteral("160,120,0,0"));
    QPoint openedAt;
    QString caption;
    bool registered = false;
    QPointer<TFbInfoF> seen;
    whenModalShown<TFbInfoF>([&](TFbInfoF *window) {
        seen = window;
        openedAt = window->pos();
        caption = window->windowTitle();
        registered = Find_WindowForm(TFbInfoF::WindKind, 0) == window;
        // Moves it away from where it opened, so that the position stored on closing must be a new
        // one.
        window->move(200, 150);
        QTest::mouseClick(window->Image2, Qt::LeftButton);
    });
    Oxal_ShowDbServerInfo();
    QCOMPARE(openedAt, QPoint(160, 120));
    // The window's title has a blank in front that BasCaption, compared in the test before, does
    // not have.
    QCOMPARE(caption, QStringLiteral(" Firebird's Info"));
    QVERIFY(registered);
    // Only left and top are compared, as the test sets no size for this window.
    QVERIFY(storedPosition(QStringLiteral("Firebird")).startsWith(QLatin1String("200,150,")));
    QTRY_VERIFY(seen.isNull());
    QCOMPARE(FindOpenWindow(TFbInfoF::WindKind, 0), -1);
}

void TestDialogs::openDatabaseServerWindowIsBroughtForward()
{
    // Registered but still hidden, which is enough for the routine to find it and bring it up.
    std::unique_ptr<TFbInfoF> open(TOxalFormF::CreateSDI<TFbInfoF>(TFbInfoF::WindKind, 0, false));
    QVERIFY(!open->isVisible());
    Oxal_ShowDbServerInfo(); // returns at once: nothing modal is shown
    QVERIFY(open->isVisible());
    TOxalArrayOfForm windows;
    // Still a single window of this kind, and the same one: no second one was created.
    QCOMPARE(Get_OpenWindowsByKind(TFbInfoF::WindKind, windows), 1);
    QCOMPARE(windows.first(), open.get());
}

void TestDialogs::holderWindowLeadsToTheNetworkWindow()
{
    TOxalImageList images(16, 16);
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    // Fills the list up to and including the index Lock, so that each picture index from 0 to Lock
    // exists.
    for (int index = 0; index <= OxalImages::Lock; ++index)
        images.Add(picture);
    m_info->Appl_MainImageList = &images;
    QList<int> networkCalls;
    // Takes the place of the program's network window and notes the page that it is asked for.
    m_info->HoldersInfo->Appl_DisplayNetworkInfo_Holder = [&](qint32 page) { networkCalls.append(page); };
    QList<TOxalImageList *> buttonImages;
    bool captionlessButtonShowsPicture = false;
    bool registered = false;
    QPointer<TOxalOneLockF> seen;
    whenModalShown<TOxalOneLockF>([&](TOxalOneLockF *window) {
        seen = window;
        // Both buttons must use the program's image list itself, which is why the pointers are
        // compared below.
        buttonImages = {window->CloseB->Images(), window->DispB->Images()};
        captionlessButtonShowsPicture = window->DispB->text().isEmpty() && !window->DispB->CurrentImage().isNull();
        registered = Find_WindowForm(TOxalOneLockF::WindKind, 0) == window;
        // Leads to the network window and also ends this one, so that Oxal_ShowLockHolder returns.
        QTest::mouseClick(window->DispB, Qt::LeftButton);
    });
    Oxal_ShowLockHolder(9, 1, QStringLiteral("PC-A"), QDateTime::currentDateTime(), QStringLiteral("10.0.0.7"),
                        QStringLiteral("VARESHv4_CLIENT"));
    // One call, with page 1.
    QCOMPARE(networkCalls, QList<int>{1});
    QCOMPARE(buttonImages, (QList<TOxalImageList *>{&images, &images}));
    QVERIFY(captionlessButtonShowsPicture);
    QVERIFY(registered);
    QTRY_VERIFY(seen.isNull());
    // The list is a local of this test while the info object lives on until cleanup, so the
    // pointer is taken back before the list is gone.
    m_info->Appl_MainImageList = nullptr;
}

QTEST_MAIN(TestDialogs)
#include "tst_Dialogs.moc"
