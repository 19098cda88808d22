/*
 * Exercises the main form: nested update locks on the MDI area, shortcuts shared with child
 * windows, closing, screen position, wallpaper, local help copies and drawn menu headings. It also
 * covers the background object that paints a picture behind a window. Cases on the main form build
 * their own environment first, since the form and the settings in Appl_Info come from it, while
 * the background cases need only a plain widget. Drawing is checked by painting into a small image
 * and reading single pixels back.
 */
#include "FormsTestEnv.h"

#include "Oxal_Background.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_Screens.h"
#include "Oxal_Menus.h"
#include "Oxal_MessageRecorder.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Creates the folder if needed, writes the data and stamps the file with the given modification
// time. A failing QVERIFY here leaves only this helper: the calling test is marked as failed but
// runs on.
void writeFile(const QString &path, const QByteArray &data, const QDateTime &when)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    // The buffer must reach the disk before the time is set; data written later, on closing, would
    // give the file a fresh modification time.
    file.flush();
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// Saves a 4 by 4 picture of one colour and returns its path. The suffix of the name decides the
// file format, and the file lasts only as long as the temporary folder passed in.
QString picture(const QTemporaryDir &dir, const QString &name, const QColor &color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

} // namespace

class tst_MainFormF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The lock is counted: 1, 2, then 1 after the first unlock, with painting still off, and 0
    // after the second, with painting on again. The third unlock has no partner and must leave the
    // count at 0 rather than -1, or the next lock would fail to pause the area.
    void lockingNests()
    {
        TFormsTestEnv env;
        TOxalMainFormF &main = *env.main;
        main.LockClientWindowUpdate();
        main.LockClientWindowUpdate();
        main.UnlockClientWindowUpdate();
        QVERIFY(!main.MdiArea()->updatesEnabled());
        main.UnlockClientWindowUpdate();
        QVERIFY(main.MdiArea()->updatesEnabled());
        main.UnlockClientWindowUpdate();
        QCOMPARE(main.LockCount(), 0);
        QVERIFY(main.MdiArea()->updatesEnabled());
    }

    // The last argument of CreateMDI decides whether creation leaves a lock behind. The first
    // window takes the count to 1; the second is created without one, and its own lock and unlock
    // must cancel out, so the count is 1 at the end as well.
    void creationMayLockTheArea()
    {
        TFormsTestEnv env;
        TOxalFormF::CreateMDI<TTestForm>(300, 1, true, true);
        QCOMPARE(env.main->LockCount(), 1);
        auto *form = TOxalFormF::CreateMDI<TTestForm>(301, 1, true, false);
        form->MDIparent_Lock();
        form->MDIparent_UnLock();
        QCOMPARE(env.main->LockCount(), 1);
    }

    // Left paused, every window opened after a paused one stayed invisible.
    void creationPauseEndsOnceTheWindowIsShownOrGone_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("shown") << u"shown"_s;
        QTest::newRow("closed unshown") << u"closed"_s;
        QTest::newRow("unlocked by its caller, then shown") << u"unlocked"_s;
    }

    // The count starts at 1 from the outer lock and creation makes it 2. Whichever way the window
    // goes, only the lock taken by creation may be given back, so the count ends at 1. In the
    // "unlocked" row the caller has already returned it, and showing the window must not return it
    // a second time, which would take away the outer lock.
    void creationPauseEndsOnceTheWindowIsShownOrGone()
    {
        QFETCH(QString, ending);
        TFormsTestEnv env;
        env.main->LockClientWindowUpdate(); // another's pause, which must stay
        auto *form = TOxalFormF::CreateMDI<TTestForm>(302, 1, true, true);
        QCOMPARE(env.main->LockCount(), 2);
        // No events are processed on this path, so the lock has to be released during the deletion
        // itself.
        if (ending == u"closed")
            delete form->MdiFrame();
        else {
            if (ending == u"unlocked")
                form->MDIparent_UnLock();
            form->show();
            QCOMPARE(env.main->LockCount(), ending == u"unlocked" ? 1 : 2); // the caller's set-up still lands unpainted
            // After a plain show the lock is released from the event loop: the count is still 2
            // just before this call and 1 after it.
            QCoreApplication::processEvents();
        }
        QCOMPARE(env.main->LockCount(), 1);
        env.main->UnlockClientWindowUpdate();
        QVERIFY(env.main->MdiArea()->updatesEnabled());
    }

    // A key both a window's action and a main-menu command take runs the
    // window's action while the focus is in that window, the menu's elsewhere.
    void windowsOwnActionTakesAKeyTheMenuAlsoHas_data()
    {
        QTest::addColumn<bool>("focusInTheWindow");
        QTest::addColumn<bool>("ownEnabled");
        QTest::addColumn<QString>("runs");
        QTest::newRow("focus in the window") << true << true << u"window"_s;
        QTest::newRow("window's action disabled") << true << false << u"menu"_s;
        QTest::newRow("focus in another window") << false << true << u"menu"_s;
    }

    // Both actions carry Ctrl+F and note their name when they run. Comparing the whole list with
    // one entry catches three failures at once: the wrong action, both actions, or none, which is
    // what Qt gives when it finds a shortcut ambiguous and triggers neither.
    void windowsOwnActionTakesAKeyTheMenuAlsoHas()
    {
        QFETCH(bool, focusInTheWindow);
        QFETCH(bool, ownEnabled);
        QFETCH(QString, runs);
        TFormsTestEnv env;
        QStringList ran;
        auto *menuFind = new QAction(u"Πελάτες (Εύρεση)"_s, env.main->menuBar());
        menuFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        env.main->menuBar()->addAction(menuFind);
        connect(menuFind, &QAction::triggered, [&ran] { ran << u"menu"_s; });
        auto *withAction = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        auto *ownFind = new QAction(u"Νέα Αναζήτηση"_s, withAction);
        ownFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        // In Qt a disabled action does not answer its shortcut, so the key has to fall through to
        // the menu although the focus is in the window.
        ownFind->setEnabled(ownEnabled);
        withAction->addAction(ownFind);
        connect(ownFind, &QAction::triggered, [&ran] { ran << u"window"_s; });
        auto *without = TOxalFormF::CreateMDI<TTestForm>(301, 1, true, false);
        TTestForm *focused = focusInTheWindow ? withAction : without;
        // Shortcuts work only in an active window, so the main form is activated first, then the
        // MDI child, and last the field inside it takes the focus.
        env.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.main.get(), 60000));
        env.main->MdiArea()->setActiveSubWindow(focused->MdiFrame());
        focused->Edit->setFocus();
        QTRY_VERIFY(focused->Edit->hasFocus());
        QTest::keyClick(focused->Edit, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(ran, QStringList{runs});
        // The key press must be used up by the shortcut and leave nothing in the field.
        QCOMPARE(focused->Edit->text(), QString());
    }

    // Three windows are open and only the middle one has unsaved changes. Closing must stop at
    // that one and report false, yet the windows opened before and after it are gone, so one
    // remains and it is number 2. With immed_exit set it closes too, although the single queued
    // answer was meant for the first attempt.
    void allMdiClosed()
    {
        TFormsTestEnv env;
        TOxalMessageRecorder recorder;
        recorder.queueAnswer(1);
        TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false)->show();
        auto *changed = TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        changed->show();
        // Set before the typing, so that the keystroke is noticed as a change.
        changed->Trap_changes = true;
        QTest::keyClicks(changed->Edit, u"x"_s);
        TOxalFormF::CreateMDI<TTestForm>(300, 3, true, false)->show();
        QVERIFY(!env.main->AllMdiClosed());
        QCOMPARE(env.main->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(Find_WindowForm(300, 2), changed);
        changed->immed_exit = true;
        QVERIFY(env.main->AllMdiClosed());
    }

    // The form is moved so that its top left corner lies just past the bottom right of the screen.
    // The correction pulls it back by 600 and 400: on a 1920 by 1080 screen it lands at (1320,
    // 680). With Terminate_Immediately set, the same call must leave the form where it is.
    void positionKeptOnScreen()
    {
        TFormsTestEnv env;
        const TOxalScreensSize &screens = Oxal_ScreensSize();
        env.main->move(screens.Width, screens.Height);
        env.main->Correct_FormPos_ifNeeded();
        QCOMPARE(env.main->pos(), QPoint(screens.Width - 600, screens.Height - 400));
        Appl_Info->Terminate_Immediately = true;
        env.main->move(screens.Width, screens.Height);
        env.main->Correct_FormPos_ifNeeded();
        QCOMPARE(env.main->pos(), QPoint(screens.Width, screens.Height));
    }

    void wallpaper()
    {
        TFormsTestEnv env;
        // Colour numbers in the settings keep red in the lowest byte and blue in the third, the
        // reverse of the usual RGB notation.
        Appl_Info->Wallpaper_Color = 0x00FF0000; // blue
        Appl_Info->FilesInfo->WallPaper_FName = picture(env.dir, u"w.bmp"_s, Qt::red);
        env.main->Restore_Wallpaper();
        QCOMPARE(env.main->MdiArea()->background().color(), QColor(Qt::blue));
        QVERIFY(!env.main->SBag->Bitmap().isNull());
        // The word "clear" in place of a file name removes the picture that was loaded before.
        Appl_Info->FilesInfo->WallPaper_FName = u"clear"_s;
        env.main->Restore_Wallpaper();
        QVERIFY(env.main->SBag->Bitmap().isNull());
    }

    // Covers the four situations of a help file: equal on both sides, absent from the shared
    // folder, absent locally, and older locally by one day. Only the last two need a copy.
    void helpCopies()
    {
        TFormsTestEnv env;
        const QDateTime when = QDateTime::currentDateTime().addDays(-2);
        const QString &shared = Appl_Info->FilesInfo->Help_Path;
        const QString &local = Appl_Info->FilesInfo->Help_LocalPath;
        writeFile(shared + u"same.pdf"_s, "same", when);
        writeFile(local + u"same.pdf"_s, "same", when);
        writeFile(shared + u"new.pdf"_s, "new text", when);
        writeFile(shared + u"old.pdf"_s, "newer", when);
        writeFile(local + u"old.pdf"_s, "old", when.addDays(-1));
        int index = 0;
        // A name with no shared file takes no slot, so four names move the index to 3 and the
        // slots hold same.pdf, new.pdf and old.pdf in that order.
        for (const QString &name : {u"same.pdf"_s, u"missing.pdf"_s, u"new.pdf"_s, u"old.pdf"_s})
            env.main->Check_if_NeedLocalCopy(name, index);
        QCOMPARE(index, 3);
        QVERIFY(!env.main->LocalFilesArr[0].NeedsCopy);
        QVERIFY(env.main->LocalFilesArr[1].NeedsCopy);
        QVERIFY(env.main->LocalFilesArr[2].NeedsCopy);
        QVERIFY(env.main->Take_NeededLocalCopies());
        QFile copied(local + u"new.pdf"_s);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("new text"));
    }

    void sectionHeadings()
    {
        TFormsTestEnv env;
        auto *file = new TOxalMenuItem(u"Αρχείο"_s, Appl_Info->MainMenu);
        auto *centred = new TOxalMenuItem(u"Ενότητα"_s, file);
        // The value is 0x1000800: the heading bit 2048 together with a higher bit. The heading
        // must be recognised by its bit, since comparing the whole number with 2048 would miss it.
        centred->IntValue = 2048 | 0x1000000;
        auto *left = new TOxalMenuItem(u"Ομάδα"_s, file);
        left->IntValue = 4096;
        auto *plain = new TOxalMenuItem(u"Άνοιγμα"_s, file);
        plain->IntValue = 1024;
        for (TOxalMenuItem *item : {centred, left, plain})
            file->Add(item);
        // The menu is complete before the next call, which gives draw handlers to the items it
        // finds there.
        Appl_Info->MainMenu->addAction(file);
        env.main->Oxal_SetCustomType_MenuItems();
        QVERIFY(centred->HasDrawHandler());
        QVERIFY(left->HasDrawHandler());
        QVERIFY(!plain->HasDrawHandler());

        QMenu popup;
        auto *popupHeading = new TOxalMenuItem(u"Επιλογές"_s, &popup);
        popupHeading->IntValue = 4096;
        popup.addAction(popupHeading);
        // This popup does not hang in the main menu, so the call for the main menu does not reach
        // it and it is prepared separately.
        env.main->Init_PopUpMenu(&popup);
        QVERIFY(popupHeading->HasDrawHandler());

        QFont bold = env.main->font();
        bold.setBold(true);
        QCOMPARE(env.main->Measure_SectionMenuItem(*centred).height(), QFontMetrics(bold).height() + 2);
    }

    void sectionHeadingLook_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("centred");
        QTest::newRow("2048 centred") << 2048 << true;
        QTest::newRow("4096 at the left") << 4096 << false;
    }

    // Paints one heading on a white strip of 300 by 20. The top right pixel shows that the fill
    // covers the full width; the first column holding text then tells centred from left-aligned
    // text.
    void sectionHeadingLook()
    {
        QFETCH(int, kind);
        QFETCH(bool, centred);
        TFormsTestEnv env;
        Appl_Info->MenuSectionColor = 0x00FF0000; // blue
        Appl_Info->MenuSectionFontColor = 0x000000FF; // red
        TOxalMenuItem item(u"Ενότητα"_s);
        item.IntValue = kind;
        QImage canvas(300, 20, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        env.main->Draw_SectionMenuItem(item, painter, canvas.rect());
        painter.end();
        QCOMPARE(canvas.pixelColor(299, 0), QColor(Qt::blue));
        int firstInk = -1;
        for (int x = 0; x < canvas.width() && firstInk < 0; ++x) {
            for (int y = 0; y < canvas.height(); ++y) {
                // Text is red on blue and its edges are blended. A pixel counts as text once red
                // prevails: a 60 percent blend is about (153, 0, 102) and counts, a 40 percent
                // blend is about (102, 0, 153) and does not.
                if (canvas.pixelColor(x, y).red() > 128 && canvas.pixelColor(x, y).blue() < 128) {
                    firstInk = x;
                    break;
                }
            }
        }
        QVERIFY(firstInk >= 0);
        // A centred word 80 pixels wide would begin at (300 - 80) / 2 = 110, well past 60, while
        // text at the left begins before it.
        QCOMPARE(firstInk > 60, centred);
    }

    // Only a top-level widget is accepted; a child widget makes the constructor throw.
    void backgroundNeedsAWindow()
    {
        QWidget window;
        auto *child = new QWidget(&window);
        QVERIFY_THROWS_EXCEPTION(ENonFormOwner, TOxalBackground{child});
        TOxalBackground background(&window);
        QCOMPARE(background.HookedWidget(), &window);
    }

    void backgroundFillModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("expected");
        // The probes suit a 4 by 4 picture on a 40 by 40 canvas. Tiled, the tenth tile ends
        // exactly at pixel 39; centred, the picture covers 18 to 21, so (20, 20) lies inside it
        // and (1, 1) outside.
        QTest::newRow("tiles reach the corner") << int(fmTiles) << QPoint(39, 39) << QColor(Qt::red);
        QTest::newRow("centre: the middle") << int(fmCenter) << QPoint(20, 20) << QColor(Qt::red);
        QTest::newRow("centre: the form colour") << int(fmCenter) << QPoint(1, 1) << QColor(Qt::green);
        QTest::newRow("stretch fills") << int(fmStretch) << QPoint(1, 38) << QColor(Qt::red);
    }

    void backgroundFillModes()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, probe);
        QFETCH(QColor, expected);
        QTemporaryDir dir;
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::green);
        window.setPalette(palette);
        TOxalBackground background(&window);
        background.SetFileName(picture(dir, u"p.bmp"_s, Qt::red));
        background.SetFillMode(TBitmapFillMode(mode));
        QImage canvas(40, 40, QImage::Format_RGB32);
        // White is expected by no row, so a pixel that Paint leaves untouched fails the
        // comparison.
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        background.Paint(painter, canvas.rect());
        painter.end();
        QCOMPARE(canvas.pixelColor(probe), expected);
    }

    void backgroundFileNames()
    {
        QTemporaryDir dir;
        QWidget window;
        TOxalBackground background(&window);
        background.SetFileName(picture(dir, u"p.jpg"_s, Qt::red));
        QVERIFY(!background.Bitmap().isNull());
        background.SetFileName(picture(dir, u"p.png"_s, Qt::red));
        QVERIFY(!background.Bitmap().isNull());
        // A file that does not exist must drop the picture loaded before it, not keep showing it.
        background.SetFileName(dir.filePath(u"none.bmp"_s));
        QVERIFY(background.Bitmap().isNull());
    }
};

QTEST_MAIN(tst_MainFormF)
#include "tst_MainFormF.moc"
