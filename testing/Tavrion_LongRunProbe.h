#pragma once

// What a user does while a window is in the middle of a long run, for the
// tests of the runs: armed before the run starts, the probe acts at the
// run's first step, once, with the user's own key and mouse events, and
// tells afterwards whether it found the run going. A row of such a test
// then checks that nothing ran twice and that the window's commands are
// back as they were.

#include <Oxal_LongRun.h>
#include <Oxal_MessageRecorder.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <functional>

class TTestLongRunProbe : public QObject
{
public:
    struct Poke
    {
        QString what;
        std::function<void()> act;
    };

    TTestLongRunProbe(QWidget *window, QList<Poke> pokes) : m_window(window), m_pokes(std::move(pokes))
    {
        // Timers fire only while events run: inside a run, at its steps.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!m_window || !TOxalLongRun::Holds(m_window))
                return;
            m_timer.stop();
            m_foundRunning = true;
            for (const Poke &poke : std::as_const(m_pokes)) {
                poke.act();
                done.append(poke.what);
            }
        });
        m_timer.start(0);
    }

    // Whether the pokes ran while the window was in its run.
    bool foundRunning() const { return m_foundRunning; }
    QStringList done;

    // A click on the command where the user finds it: its button on a tool
    // bar, the tool bar's pop-up of the commands that did not fit, or its
    // short-cut.
    static void pressCommand(QWidget *window, QAction *command)
    {
        // The command's own window first: an action shown elsewhere too (the
        // main window's tool bar of the active card) has more than one button.
        for (QObject *user : command->associatedObjects())
            if (auto *button = qobject_cast<QToolButton *>(user);
                button && button->isVisible() && window->isAncestorOf(button)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        for (QObject *user : command->associatedObjects())
            if (auto *bar = qobject_cast<QToolBar *>(user)) {
                auto *more = bar->findChild<QToolButton *>(QString::fromLatin1("qt_toolbar_ext_button"));
                if (more && more->isVisible()) {
                    pressInPopup(more, command);
                    return;
                }
            }
        if (!command->shortcut().isEmpty())
            QTest::keySequence(window, command->shortcut());
    }
    static void pressButton(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A command of either kind: an action where the user finds it, or a button.
    static void press(QWidget *window, QObject *command)
    {
        if (auto *button = qobject_cast<QAbstractButton *>(command))
            pressButton(button);
        else if (auto *action = qobject_cast<QAction *>(command))
            pressCommand(window, action);
    }

private:
    // The pop-up opens in a loop of its own; the command is clicked from
    // inside it. A click that the window did not take opens no pop-up.
    static void pressInPopup(QToolButton *more, QAction *command)
    {
        QTimer::singleShot(0, more, [command] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup)
                return;
            if (popup->actions().contains(command))
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(command).center());
            else
                popup->close();
        });
        QTest::mouseClick(more, Qt::LeftButton);
    }

    QPointer<QWidget> m_window;
    QList<Poke> m_pokes;
    QTimer m_timer;
    bool m_foundRunning = false;
};

// The enabled and shown state of every command of a window (its actions and
// buttons, by object name or caption), to compare before and after a run.
class TTestCommandStates
{
public:
    explicit TTestCommandStates(const QWidget *window) : m_states(read(window)) {}

    // The commands whose state differs now, with their states before and now.
    QStringList changedIn(const QWidget *window) const
    {
        const QMap<QString, QString> now = read(window);
        QStringList changed;
        for (auto it = m_states.cbegin(); it != m_states.cend(); ++it)
            if (now.value(it.key()) != it.value())
                changed.append(it.key() + u": "_qs + it.value() + u" -> "_qs + now.value(it.key()));
        return changed;
    }

private:
    static QString state(bool enabled, bool visible)
    {
        return QString::fromLatin1(enabled ? "enabled" : "disabled") + QString::fromLatin1(visible ? " shown" : " hidden");
    }
    static QMap<QString, QString> read(const QWidget *window)
    {
        QMap<QString, QString> states;
        int unnamed = 0;
        const auto key = [&unnamed](const QObject *command, const QString &caption) {
            const QString name = command->objectName().isEmpty() ? caption : command->objectName();
            return (name.isEmpty() ? u"#"_qs + QString::number(++unnamed) : name) + u" ("_qs
                   + QString::fromLatin1(command->metaObject()->className()) + u")"_qs;
        };
        for (const QAction *action : window->findChildren<QAction *>())
            states.insert(key(action, action->text()), state(action->isEnabled(), action->isVisible()));
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (!button->objectName().startsWith(u"qt_"_qs))
                states.insert(key(button, button->text()), state(button->isEnabled(), button->isVisibleTo(window)));
        return states;
    }

    QMap<QString, QString> m_states;
};

// A run as the user meets it: its window, the command that starts it (an
// action or a button), another command of the window, the menu's way to the
// window, what sets the next run up, what the run produced told as text, the
// messages the run shows of its own at its end, and the commands whose state
// the window's own rules change after a run.
struct TTestLongRun
{
    QPointer<QWidget> window;
    QObject *start = nullptr;
    QObject *other = nullptr;
    std::function<void()> showAgain;
    std::function<void()> prepare;
    std::function<QString()> produced;
    QStringList ownMessages;
    QStringList changedByRule;
};

// Runs it once alone and then again while the user, at the run's first
// step, presses the start command again and the other command, asks for the
// window through the menu and closes it, answered "Άκυρο": both runs produce
// `oneRun`, the only messages are the close question and the run's own, the
// window stays open, and its commands come back as before.
inline void Test_RunWithUserMidRun(TTestLongRun &run, TOxalMessageRecorder &messages, const QString &oneRun)
{
    const QString question = QString::fromUtf8("Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;");
    QVERIFY(run.window);
    run.prepare();
    TTestLongRunProbe::press(run.window, run.start);
    QCOMPARE(run.produced(), oneRun);

    run.prepare();
    const TTestCommandStates before(run.window);
    messages.queueAnswer(1);
    const int messagesBefore = messages.count();
    QList<TTestLongRunProbe::Poke> pokes{
        {u"start again"_qs, [&run] { TTestLongRunProbe::press(run.window, run.start); }},
        {u"the menu"_qs, run.showAgain},
        {u"close"_qs, [&run] { run.window->close(); }}};
    if (run.other)
        pokes.append({u"another command"_qs, [&run] { TTestLongRunProbe::press(run.window, run.other); }});
    TTestLongRunProbe probe(run.window, pokes);
    TTestLongRunProbe::press(run.window, run.start);
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), pokes.size());
    QCOMPARE(run.produced(), oneRun);
    QVERIFY(run.window);
    QVERIFY(run.window->isVisible());
    QStringList shown;
    for (int message = messagesBefore; message < messages.count(); ++message)
        shown << messages.messages().at(message).text;
    QCOMPARE(shown, QStringList{question} + run.ownMessages);
    QVERIFY(!TOxalLongRun::AnyRunning());
    QCOMPARE(before.changedIn(run.window), run.changedByRule);
}
