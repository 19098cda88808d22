#pragma once

#include <Oxal_WindLib.h>

#include <QApplication>
#include <QTest>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAbstractItemView;
class TOxalFormF;

// Drives the program's windows as a user would, on the offscreen platform:
// opens a window by its kind, finds its controls by object name, and answers
// modal dialogs from inside their own loop.
class TTestWindowDriver
{
public:
    // How a window of a kind is opened: the product passes its feature
    // registry's show routine; true when the kind has one.
    using TOpener = std::function<bool(int kind, const QVariant &key)>;

    explicit TTestWindowDriver(TOpener opener = {});

    // The open window of the kind and key after its show routine ran, or none.
    TOxalFormF *open(int kind, const QVariant &key = 0) const;

    template <class Control> static Control *find(const QWidget *window, const QString &objectName)
    {
        return window ? window->findChild<Control *>(objectName) : nullptr;
    }

    // Calls `step` with the window of `kind` every time it is shown and
    // ready, until `step` returns false. Steps run inside the window's modal
    // loop, so the test can start the code that opens it afterwards.
    template <class Form> static void answer(int kind, std::function<bool(Form *)> step)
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
    static int visibleWindows();
    // Types the text into the control letter by letter, as key presses;
    // Greek too, which Qt Test's own key clicks cannot type.
    static void typeText(QWidget *control, const QString &text);
    // Drops the view's own dragged rows at a point of its viewport, as a
    // user's drag would end there.
    static void dropInView(QAbstractItemView *view, const QPoint &viewportPos);

private:
    TOpener m_opener;
};

// Runs `step` once on the first modal dialog of type Form that is shown, from
// inside its modal loop, once the dialog is the active window as a user's
// keys would find it (on a busy machine some time after it shows); `seen`
// tells whether one came. A check of the step that fails ends it early: the
// dialog is then closed, so that the test fails instead of waiting on it
// until its time-out.
template <class Form> class TTestModalStep : public QObject
{
public:
    explicit TTestModalStep(std::function<void(Form &)> step) : m_step(std::move(step))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            m_timer.stop();
            seen = true;
            (void)QTest::qWaitForWindowActive(form, 60000);
            m_step(*form);
            if (QTest::currentTestFailed() && form->isVisible())
                form->close();
        });
        m_timer.start(10);
    }
    bool seen = false;

private:
    std::function<void(Form &)> m_step;
    QTimer m_timer;
};
