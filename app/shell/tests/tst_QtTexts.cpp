/*
 * Checks the Greek texts in four ways: the context menu of a real edit in the customer search, the
 * standard buttons, single lookups through the translation call, and Qt's ready-made dialogs. The
 * program is started once, before the first test, because the texts become Greek with its start.
 * The tests after the first need no window of the program, just the running application.
 */
#include "MenuWindowsWalk.h"

#include <Oxal_LongRun.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QAbstractButton>

#include <array>
#include <memory>
#include <QToolBar>

namespace {

// The texts of the context menu that a right click on the edit brings up;
// the menu is closed again.
QStringList contextMenuTexts(QLineEdit &edit)
{
    // The event carries the point twice, in the edit's own coordinates and in the screen's, where
    // the menu is placed.
    const QPoint inside = edit.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, edit.mapToGlobal(inside));
    QApplication::sendEvent(&edit, &click);
    // An empty list means that no menu came up; the caller's checks then fail.
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 60000))
        return {};
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // The texts are copied before the menu closes, because the menu of a QLineEdit is deleted on
    // closing. The "&" marks stay in, so the tests also fix the letter that picks each command.
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0); // without the short-cut beside it
    menu->close();
    return texts;
}

} // namespace

// Once the program has started in Greek, the texts that Qt itself puts on
// the program's windows speak Greek too.
class TestQtTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void editsOfferTheirCommandsInGreek();
    void standardButtonsSpeakGreek_data();
    void standardButtonsSpeakGreek();
    void qtSourceTextsBecomeGreek_data();
    void qtSourceTextsBecomeGreek();
    void qtDialogsSpeakGreek_data();
    void qtDialogsSpeakGreek();

private:
    std::unique_ptr<TShellTestEnv> m_env;
};

void TestQtTexts::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

// The shutdown and the clearing of the window list need the program's surroundings, so m_env goes
// last.
void TestQtTexts::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestQtTexts::editsOfferTheirCommandsInGreek()
{
    // The customer search, whose search text is the first thing a user types.
    WindowWalk_Main()->Action(u"GetCustL"_s)->trigger();
    QLineEdit *edit = nullptr;
    // The macro calls the lambda again and again until it gives true, since the window comes up
    // some time after the command. On a time-out the test returns here, so "edit" is set whenever
    // the lines below are reached.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&edit] {
            for (QWidget *window : WindowWalk_OpenWindows())
                for (QLineEdit *candidate : window->findChildren<QLineEdit *>())
                    if (candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly()) {
                        edit = candidate;
                        return true;
                    }
            return false;
        }(),
        60000);
    // A window still reading could change or disable the edit while its menu is open.
    QTRY_VERIFY_WITH_TIMEOUT(!Oxal_ApplDataModule()->AwaitsAsyncReplies() && !TOxalLongRun::AnyRunning(), 60000);
    const QStringList texts = contextMenuTexts(*edit);
    for (const QString &text : {u"&Αναίρεση"_s, u"Απο&κοπή"_s, u"Αντι&γραφή"_s, u"&Επικόλληση"_s, u"Διαγραφή"_s,
                                u"Επιλογή όλων"_s})
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u" | "_s)));
    // Closes the program's windows, so that the later tests start without them.
    for (QWidget *window : WindowWalk_OpenWindows())
        if (auto *form = qobject_cast<TOxalFormF *>(window)) {
            form->immed_exit = true;
            form->CloseWindow();
        }
}

// The button travels as an int, which the data table takes without further declaration, and is
// turned back in the test.
void TestQtTexts::standardButtonsSpeakGreek_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << u"Εντάξει"_s;
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << u"Άκυρο"_s;
    QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << u"&Ναι"_s;
    QTest::newRow("No") << int(QDialogButtonBox::No) << u"Ό&χι"_s;
    QTest::newRow("Close") << int(QDialogButtonBox::Close) << u"Κλείσιμο"_s;
}

// The box is made with just this button and chooses its text itself; nothing here asks for a
// translation.
void TestQtTexts::standardButtonsSpeakGreek()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    QDialogButtonBox box{QDialogButtonBox::StandardButtons(button)};
    QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text(), text);
}

// A text is looked up by its context together with its source, so the same English word may have
// different Greek in two places. Cancel is "Ά&κυρο" under QGnomeTheme, while the standard button
// above reads "Άκυρο" without a short-cut letter.
void TestQtTexts::qtSourceTextsBecomeGreek_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("greek");
    const QList<std::array<QString, 3>> texts = {
        {u"QPlatformTheme"_s, u"Save"_s, u"Αποθήκευση"_s},
        {u"QGnomeTheme"_s, u"&Cancel"_s, u"Ά&κυρο"_s},
        {u"QLineEdit"_s, u"Cu&t"_s, u"Απο&κοπή"_s},
        {u"QLineEdit"_s, u"&Paste"_s, u"&Επικόλληση"_s},
        {u"QWidgetTextControl"_s, u"Select All"_s, u"Επιλογή όλων"_s},
        {u"QPrintDialog"_s, u"&Print"_s, u"&Εκτύπωση"_s},
        {u"QPrintSettingsOutput"_s, u"Copies:"_s, u"Αντίτυπα:"_s},
        {u"QPrintWidget"_s, u"P&roperties"_s, u"Ι&διότητες"_s},
        {u"QPrintPreviewDialog"_s, u"Print Preview"_s, u"Προεπισκόπηση εκτύπωσης"_s},
        {u"QPrintPreviewDialog"_s, u"Next page"_s, u"Επόμενη σελίδα"_s},
        {u"QPageSetupWidget"_s, u"Margins"_s, u"Περιθώρια"_s},
        {u"QColorDialog"_s, u"Select Color"_s, u"Επιλογή χρώματος"_s},
        {u"QFontDialog"_s, u"Select Font"_s, u"Επιλογή γραμματοσειράς"_s},
        {u"QFileDialog"_s, u"File &name:"_s, u"Ό&νομα αρχείου:"_s},
        {u"QFileSystemModel"_s, u"Date Modified"_s, u"Ημερομηνία τροποποίησης"_s},
    };
    for (const auto &[context, source, greek] : texts)
        QTest::addRow("%s: %s", qPrintable(context), qPrintable(source)) << context << source << greek;
    // A text of Qt's the program does not know stays as Qt gave it.
    QTest::addRow("unknown") << u"QPrintDialog"_s << u"No such text"_s << u"No such text"_s;
}

// The lookup takes plain char strings, and the sources are ASCII, so Latin-1 loses nothing. An
// unknown text comes back as its source, which the "unknown" row expects.
void TestQtTexts::qtSourceTextsBecomeGreek()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, greek);
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()), greek);
}

// "dialog" is a key that the test turns into a dialog. Each row checks the title and one text
// inside, as the two may come from different contexts: the print dialog has "Εκτύπωση" above and
// "&Εκτύπωση" on its button.
void TestQtTexts::qtDialogsSpeakGreek_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownText");
    QTest::newRow("print") << u"print"_s << u"Εκτύπωση"_s << u"&Εκτύπωση"_s;
    QTest::newRow("print preview") << u"preview"_s << u"Προεπισκόπηση εκτύπωσης"_s << u"Διαμόρφωση σελίδας"_s;
    QTest::newRow("page set-up") << u"page"_s << u"Διαμόρφωση σελίδας"_s << u"Περιθώρια"_s;
    QTest::newRow("colour") << u"colour"_s << u"Επιλογή χρώματος"_s << u"&Βασικά χρώματα"_s;
    QTest::newRow("font") << u"font"_s << u"Επιλογή γραμματοσειράς"_s << u"&Γραμματοσειρά"_s;
    QTest::newRow("Qt's own file dialog") << u"file"_s << u"Άνοιγμα"_s << u"Ό&νομα αρχείου:"_s;
}

// The texts a dialog shows: its buttons', labels', boxes' and tool bars'.
static QStringList shownTexts(const QWidget &dialog)
{
    // The search goes through children at any depth and includes hidden ones, so a text on a
    // closed part of the dialog counts too.
    QStringList texts;
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        texts << box->title();
    // The preview has its commands on a tool bar, where the text belongs to the action and the
    // button may show an icon alone.
    for (const QToolBar *bar : dialog.findChildren<QToolBar *>())
        for (const QAction *action : bar->actions())
            texts << action->text();
    return texts;
}

void TestQtTexts::qtDialogsSpeakGreek()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QString, shownText);
    // Declared before the dialog and so destroyed after it; the print dialogs keep a pointer to
    // it.
    QPrinter printer;
    std::unique_ptr<QDialog> shown;
    if (dialog == u"print"_s)
        shown = std::make_unique<QPrintDialog>(&printer);
    else if (dialog == u"preview"_s)
        shown = std::make_unique<QPrintPreviewDialog>(&printer);
    else if (dialog == u"page"_s)
        shown = std::make_unique<QPageSetupDialog>(&printer);
    else if (dialog == u"colour"_s)
        shown = std::make_unique<QColorDialog>();
    else if (dialog == u"font"_s)
        shown = std::make_unique<QFontDialog>();
    else {
        auto file = std::make_unique<QFileDialog>();
        // A native dialog would be drawn by the desktop and have no Qt labels to read. The option
        // has to be set before the dialog is shown.
        file->setOption(QFileDialog::DontUseNativeDialog);
        // The title is translated in QFileDialog's own context, so this row tests the lookup of
        // "Open" as well.
        file->setWindowTitle(QFileDialog::tr("Open"));
        shown = std::move(file);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get(), 60000));
    QCOMPARE(shown->windowTitle(), title);
    const QStringList texts = shownTexts(*shown);
    // On a failure the message lists the texts that were found, which shows what the dialog really
    // said.
    QVERIFY2(texts.contains(shownText), qPrintable(texts.join(u" | "_s)));
    shown->close();
}

QTEST_MAIN(TestQtTexts)
#include "tst_QtTexts.moc"
