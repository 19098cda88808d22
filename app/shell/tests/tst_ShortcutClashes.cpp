#include "LoginAnswer.h"
#include "MenuWindowsWalk.h"
#include "ShellTestEnv.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplMain.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

bool clashesBlockedByModal(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && widget->window() != modal && !modal->isAncestorOf(widget);
}

// Whether a key of `context` on `widget` answers now, by the rules Qt
// follows when it looks for the actions of a pressed key.
bool clashesWidgetReaches(Qt::ShortcutContext context, const QWidget *widget)
{
    if (!widget->isVisible() || !widget->isEnabled())
        return false;
    const QWidget *focused = QApplication::focusWidget();
    switch (context) {
    case Qt::ApplicationShortcut: return !clashesBlockedByModal(widget);
    case Qt::WidgetShortcut: return widget == focused;
    case Qt::WidgetWithChildrenShortcut: {
        const QWidget *holder = focused;
        while (holder && holder != widget
               && (holder->windowType() == Qt::Widget || holder->windowType() == Qt::Popup
                   || holder->windowType() == Qt::SubWindow))
            holder = holder->parentWidget();
        return holder == widget;
    }
    case Qt::WindowShortcut: return widget->window() == QApplication::activeWindow();
    }
    return false;
}

bool clashesActionReaches(const QAction *action, Qt::ShortcutContext context)
{
    for (QObject *place : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(place)) {
            if (clashesActionReaches(menu->menuAction(), context))
                return true;
        } else if (auto *widget = qobject_cast<QWidget *>(place); widget && clashesWidgetReaches(context, widget)) {
            return true;
        }
    }
    return false;
}

// The action's name and caption, after the class of the window that owns it.
QString clashesNameOf(const QObject *owner, const QString &text)
{
    const QObject *window = owner->parent();
    while (window && !qobject_cast<const TOxalFormF *>(window) && !qobject_cast<const QMainWindow *>(window))
        window = window->parent();
    const QString where = window ? QString::fromLatin1(window->metaObject()->className()) : QString();
    return u"%1 %2 «%3»"_s.arg(where, owner->objectName(), text);
}

// Every key that answers now, with the actions and short-cuts it would run.
QMap<QString, QStringList> clashesKeysNow()
{
    QMap<QString, QStringList> keys;
    QSet<QAction *> seen;
    for (QWidget *widget : QApplication::allWidgets()) {
        for (QAction *action : widget->actions()) {
            if (seen.contains(action) || action->shortcuts().isEmpty() || !action->isEnabled() || !action->isVisible())
                continue;
            seen.insert(action);
            if (!clashesActionReaches(action, action->shortcutContext()))
                continue;
            for (const QKeySequence &key : action->shortcuts())
                keys[key.toString()] << clashesNameOf(action, action->text());
        }
        for (QShortcut *shortcut : widget->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
            if (shortcut->isEnabled() && clashesWidgetReaches(shortcut->context(), widget))
                for (const QKeySequence &key : shortcut->keys())
                    keys[key.toString()] << clashesNameOf(shortcut, u"short-cut"_s);
    }
    return keys;
}

QList<QWidget *> clashesFocusPlaces(QWidget *window)
{
    QList<QWidget *> places{window};
    for (QWidget *child : window->findChildren<QWidget *>())
        if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            places << child;
    return places;
}

// With the focus on each control of the window in turn: the keys two
// actions share, each once.
void clashesInWindow(QWidget *window, QSet<QString> &found)
{
    if (auto *form = qobject_cast<TOxalFormF *>(window))
        form->BringToFront();
    else
        window->activateWindow();
    if (!QTest::qWaitForWindowActive(window->window()))
        return;
    // Each kind of window lists its keys once, at its first focus.
    static QSet<QString> listedKinds;
    const QString kind = QString::fromLatin1(window->metaObject()->className());
    bool listed = listedKinds.contains(kind);
    listedKinds.insert(kind);
    for (QWidget *place : clashesFocusPlaces(window)) {
        place->setFocus(Qt::TabFocusReason);
        const QMap<QString, QStringList> keys = clashesKeysNow();
        QStringList listing;
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            listing << u"%1 %2"_s.arg(key.key(), key.value().join(u" + "_s));
            if (key.value().size() > 1)
                found.insert(u"%1 in %2: %3"_s.arg(key.key(), kind, key.value().join(u" / "_s)));
        }
        if (!listed)
            qInfo("keys of %s: %s", qPrintable(kind), qPrintable(listing.join(u"; "_s)));
        listed = true;
    }
}

// Looks for clashes in every modal window that shows, then closes it.
} // namespace

// On the demo office, every window the main window opens, the record cards
// and the lists of sets: wherever the focus stands, each key answers with one
// action at most, the window's own or else the main window's. The keys each
// window answers are listed on the way.
class TestShortcutClashes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowsOfTheMainMenu_data();
    void windowsOfTheMainMenu();
    void recordCards_data();
    void recordCards();
    void listsOfSets_data();
    void listsOfSets();

private:
    TVellApplMainF *main() const { return WindowWalk_Main(); }
    // The clashes in every window open after `open` ran; the windows are
    // closed again.
    QStringList clashesOfWhatOpens(const std::function<void()> &open);
    int firstId(const QString &sql);

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestShortcutClashes::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

void TestShortcutClashes::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestShortcutClashes::cleanup()
{
    m_env->recorder->clear();
}

QStringList TestShortcutClashes::clashesOfWhatOpens(const std::function<void()> &open)
{
    QSet<QString> found;
    WindowWalk_LookAtWhatOpens(open, [&found](QWidget *window) { clashesInWindow(window, found); });
    QStringList clashes = found.values();
    clashes.sort();
    for (const QString &clash : std::as_const(clashes))
        qInfo("shared key %s", qPrintable(clash));
    return clashes;
}

int TestShortcutClashes::firstId(const QString &sql)
{
    const std::unique_ptr<TOxalDataSet> rows = m_env->server.read(sql);
    return rows && rows->recordCount() > 0 ? rows->field(0)->asInteger() : 0;
}

void TestShortcutClashes::windowsOfTheMainMenu_data()
{
    WindowWalk_AddMenuRows();
}

void TestShortcutClashes::windowsOfTheMainMenu()
{
    QFETCH(QString, action);
    const QStringList clashes = clashesOfWhatOpens([this, action] { main()->Action(action)->trigger(); });
    QVERIFY2(clashes.isEmpty(), qPrintable(u"%1 shared keys, listed above"_s.arg(clashes.size())));
}

void TestShortcutClashes::recordCards_data()
{
    QTest::addColumn<QString>("card");
    QTest::newRow("case card") << u"case card"_s;
    QTest::newRow("case actions") << u"case actions"_s;
    QTest::newRow("one case") << u"one case"_s;
    QTest::newRow("person card") << u"person card"_s;
}

void TestShortcutClashes::recordCards()
{
    QFETCH(QString, card);
    const TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
    const int caseId = firstId(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s);
    const int personId = firstId(u"select first 1 YP_CUST from T_YPOTHES order by YP_ID"_s);
    QVERIFY(caseId > 0 && personId > 0);
    const QStringList clashes = clashesOfWhatOpens(WindowWalk_RecordCardOpener(routes, card, caseId, personId));
    QVERIFY2(clashes.isEmpty(), qPrintable(u"%1 shared keys, listed above"_s.arg(clashes.size())));
}

void TestShortcutClashes::listsOfSets_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("recordType");
    QTest::newRow("cases") << u"cases"_s << 34;
    QTest::newRow("actions") << u"actions"_s << 7168;
    QTest::newRow("customers") << u"customers"_s << 2;
    QTest::newRow("opponents") << u"opponents"_s << 3;
}

void TestShortcutClashes::listsOfSets()
{
    QFETCH(QString, list);
    QFETCH(int, recordType);
    const TVell_RecordsRoutes &routes = Vell_ApplInfo->Registry->Routes.Records;
    const int setId =
        firstId(u"select first 1 RST_ID from T_RECSETS where RST_RECTYPE = %1 order by RST_ID"_s.arg(recordType));
    QVERIFY(setId > 0);
    const QStringList clashes = clashesOfWhatOpens(WindowWalk_ListOfSetOpener(routes, list, setId));
    QVERIFY2(clashes.isEmpty(), qPrintable(u"%1 shared keys, listed above"_s.arg(clashes.size())));
}

QTEST_MAIN(TestShortcutClashes)
#include "tst_ShortcutClashes.moc"
