#include "MenuWindowsWalk.h"

#include <Oxal_LongRun.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The texts of the context menu that a right click on the edit brings up;
// the menu is closed again.
QStringList contextMenuTexts(QLineEdit &edit)
{
    const QPoint inside = edit.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, edit.mapToGlobal(inside));
    QApplication::sendEvent(&edit, &click);
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 60000))
        return {};
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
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

private:
    std::unique_ptr<TShellTestEnv> m_env;
};

void TestQtTexts::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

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
    QTRY_VERIFY_WITH_TIMEOUT(!Oxal_ApplDataModule()->AwaitsAsyncReplies() && !TOxalLongRun::AnyRunning(), 60000);
    const QStringList texts = contextMenuTexts(*edit);
    for (const QString &text : {u"&Αναίρεση"_s, u"Απο&κοπή"_s, u"Αντι&γραφή"_s, u"&Επικόλληση"_s, u"Διαγραφή"_s,
                                u"Επιλογή όλων"_s})
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u" | "_s)));
    for (QWidget *window : WindowWalk_OpenWindows())
        if (auto *form = qobject_cast<TOxalFormF *>(window)) {
            form->immed_exit = true;
            form->CloseWindow();
        }
}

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

void TestQtTexts::standardButtonsSpeakGreek()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    QDialogButtonBox box{QDialogButtonBox::StandardButtons(button)};
    QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text(), text);
}

QTEST_MAIN(TestQtTexts)
#include "tst_QtTexts.moc"
