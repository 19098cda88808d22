/*
 * Finds, judges and closes the windows that the program opens during the desk test. A caller takes
 * a snapshot with Desk_OpenWindows(), sets something off, and newWindowSince() knows the newcomer
 * by its absence from the snapshot. Judging joins two views: qtFactsOf() reads the widget, then
 * xFaultsOf() asks the X server about the window ID found there. Desk_OpenWindows() and
 * Desk_DiscardWindowsSince() touch widgets directly and so belong on the GUI thread; the other
 * entry points go there through TDeskDriver.
 */
#include "Tavrion_DeskWindows.h"

#include "Tavrion_DeskDriver.h"
#include "Tavrion_XServer.h"

#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>

using namespace Qt::StringLiterals;

namespace {

constexpr int CloseTimeoutMs = 5000;

// Keeps menus, tool tips and other popups from passing for a window the program opened.
bool isOrdinaryWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

QString captionOf(const QWidget *widget)
{
    if (!widget)
        return {};
    if (const auto *form = qobject_cast<const TOxalFormF *>(widget); form && !form->BasCaption().isEmpty())
        return form->BasCaption();
    return widget->windowTitle();
}

bool isRegistered(const QWidget *widget)
{
    for (int slot = 1; slot <= TAllWRec::SlotCount; ++slot)
        if (Get_GlWindForm(slot) == widget)
            return true;
    return false;
}

// The newest window since `before`: a modal dialog first, as it is what the
// user faces, then a registered form, then any other shown window.
TDeskWindow newWindowSince(const QList<QPointer<QWidget>> &before)
{
    // An entry of `before` whose widget was destroyed reads null, so a new widget at the same
    // address still counts as new.
    const auto isNew = [&before](QWidget *widget) { return widget && !before.contains(widget); };
    QWidget *found = QApplication::activeModalWidget();
    if (!isNew(found))
        found = nullptr;
    for (int slot = 1; !found && slot <= TAllWRec::SlotCount; ++slot)
        if (isNew(Get_GlWindForm(slot)))
            found = Get_GlWindForm(slot);
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (!found && isNew(widget) && widget->isVisible() && isOrdinaryWindow(widget))
            found = widget;
    if (!found)
        return {};
    auto *form = qobject_cast<TOxalFormF *>(found);
    return {found, form ? form->MdiFrame() : nullptr, captionOf(found)};
}

// What Qt says of the window; the window manager's view is read apart.
struct TQtFacts {
    bool exists = false;
    Tavrion_XServer::TXWindow topLevel = 0;
    QRect globalRect;
    QStringList faults;
};

TQtFacts qtFactsOf(const TDeskWindow &window)
{
    TQtFacts facts;
    QWidget *widget = window.widget;
    if (!widget)
        return facts;
    facts.exists = true;
    if (!widget->isVisible())
        facts.faults << u"not shown (Qt: hidden)"_s;
    if (window.isMdiChild()) {
        QMdiSubWindow *frame = window.frame;
        QMdiArea *area = frame->mdiArea();
        if (!frame->isVisible() || frame->isMinimized())
            facts.faults << u"its MDI frame is not shown"_s;
        // Qt lists this order bottom to top, so the last entry is the child on top.
        const QList<QMdiSubWindow *> stacking = area ? area->subWindowList(QMdiArea::StackingOrder) : QList<QMdiSubWindow *>();
        if (area && area->activeSubWindow() != frame)
            facts.faults << u"not the active MDI child"_s;
        if (!stacking.isEmpty() && stacking.last() != frame)
            facts.faults << u"under the MDI child \"%1\""_s.arg(captionOf(stacking.last()->widget()));
        facts.globalRect = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    } else {
        facts.globalRect = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    if (!widget->window()->isActiveWindow())
        facts.faults << u"its window is not Qt's active window"_s;
    // For an MDI child this is the ID of the window around it, as the window manager knows nothing
    // of the child itself.
    facts.topLevel = widget->window()->winId();
    return facts;
}

QString hex(Tavrion_XServer::TXWindow window)
{
    return u"0x"_s + QString::number(window, 16);
}

// Size first, then position: a 400 by 300 rectangle at (10, 20) reads "400x300+10+20".
QString rectText(const QRect &rect)
{
    return u"%1x%2+%3+%4"_s.arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// Apart, what passes once the window has come (shown, active, on top) and
// where it stands, which does not change by itself after that.
struct TShownFaults {
    QStringList coming;
    QStringList placed;
};

TShownFaults xFaultsOf(Tavrion_XServer::TXWindow topLevel, const QRect &shownRect)
{
    using namespace Tavrion_XServer;
    TShownFaults faults;
    const TXWindowState state = windowState(topLevel);
    const QRect screen = screenGeometry();
    if (!state.viewable)
        faults.coming << u"X: window %1 is not viewable"_s.arg(hex(topLevel));
    // contains() wants the whole rectangle inside: on a 1280x1024 screen, 400x300+1000+100 ends at
    // 1400 and is a fault. The null rectangle of a failed reading is refused too.
    if (!screen.contains(state.geometry))
        faults.placed << u"X: window %1 at %2 is not inside the screen %3"_s.arg(hex(topLevel), rectText(state.geometry),
                                                                                 rectText(screen));
    // Differs from the check above for an MDI child, whose frame can reach off the screen while
    // the main window does not.
    if (!screen.contains(shownRect))
        faults.placed << u"at %1, not inside the screen %2"_s.arg(rectText(shownRect), rectText(screen));
    const TXDesk desk = deskState();
    if (desk.active != topLevel)
        faults.coming << u"X: the active window is %1, not %2"_s.arg(hex(desk.active), hex(topLevel));
    if (desk.stacking.isEmpty() || desk.stacking.last() != topLevel)
        faults.coming << u"X: window %1 is not above the others"_s.arg(hex(topLevel));
    return faults;
}

TShownFaults shownFaultsOf(const TDeskWindow &window)
{
    // Only the Qt part holds the GUI thread; the X tools run on the caller's thread, so the
    // program can go on painting and activating meanwhile.
    const TQtFacts facts = TDeskDriver::onGui([&window] { return qtFactsOf(window); });
    // Counted among `coming`, so that Desk_WaitShown() does not take a vanished window for one
    // that has come.
    if (!facts.exists)
        return {{u"closed"_s}, {}};
    TShownFaults faults = xFaultsOf(facts.topLevel, facts.globalRect);
    faults.coming = facts.faults + faults.coming;
    return faults;
}

void discard(QWidget *widget)
{
    // Each kind has its own way out: a form gets immed_exit before CloseWindow() runs, and a
    // dialog is rejected, which also ends its exec() loop.
    if (auto *form = qobject_cast<TOxalFormF *>(widget)) {
        form->immed_exit = true;
        form->CloseWindow();
    } else if (auto *dialog = qobject_cast<QDialog *>(widget)) {
        dialog->reject();
    } else {
        widget->close();
    }
}

} // namespace

QList<QPointer<QWidget>> Desk_OpenWindows()
{
    // A registered form is listed even while hidden, and twice if it is also a shown top-level
    // window; the list serves for look-ups, so duplicates do not matter.
    QList<QPointer<QWidget>> windows;
    for (int slot = 1; slot <= TAllWRec::SlotCount; ++slot)
        if (TOxalFormF *form = Get_GlWindForm(slot))
            windows << form;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows << widget;
    return windows;
}

TDeskWindow Desk_WaitForNewWindow(const QList<QPointer<QWidget>> &before, int timeoutMs)
{
    TDeskWindow found;
    TDeskDriver::waitOnGui([&] {
        found = newWindowSince(before);
        return !found.widget.isNull();
    }, timeoutMs);
    return found;
}

QStringList Desk_ShownFaults(const TDeskWindow &window)
{
    const TShownFaults faults = shownFaultsOf(window);
    return faults.coming + faults.placed;
}

QStringList Desk_WaitShown(const TDeskWindow &window, int timeoutMs)
{
    TShownFaults faults;
    TDeskDriver::waitUntil([&] {
        faults = shownFaultsOf(window);
        // A window that is active and on top but partly off the screen ends the wait at once; its
        // `placed` faults come from that same reading.
        return faults.coming.isEmpty();
    }, timeoutMs);
    return faults.coming + faults.placed;
}

bool Desk_IsClosed(const TDeskWindow &window)
{
    return TDeskDriver::onGui([&window] {
        QWidget *widget = window.widget;
        // A destroyed widget reads null. One that is merely hidden but still holds a registry slot
        // counts as open.
        return !widget || (!widget->isVisible() && !isRegistered(widget));
    });
}

void Desk_CloseByKeys(TDeskDriver &driver, const TDeskWindow &window, const QString &subject)
{
    const QString key = window.isMdiChild() ? u"ctrl+F4"_s : u"Escape"_s;
    // Taken before the key and with the window itself in it, so whatever newWindowSince() finds
    // later was opened after this point, such as a question about unsaved input.
    const QList<QPointer<QWidget>> before = TDeskDriver::onGui([] { return Desk_OpenWindows(); });
    Tavrion_XServer::sendKeys({key});
    if (TDeskDriver::waitUntil([&window] { return Desk_IsClosed(window); }, CloseTimeoutMs))
        return;
    const TDeskWindow asked = TDeskDriver::onGui([&before] { return newWindowSince(before); });
    driver.fail(subject, asked.widget ? u"%1 did not close it but opened \"%2\""_s.arg(key, asked.caption)
                                      : u"%1 did not close it"_s.arg(key));
    // Newcomers go first, as a modal question may stand over the window; the window itself is in
    // `before`, so it needs the separate discard below.
    TDeskDriver::onGui([&before] { Desk_DiscardWindowsSince(before); });
    TDeskDriver::onGui([&window] {
        if (window.widget)
            discard(window.widget);
    });
}

void Desk_DiscardWindowsSince(const QList<QPointer<QWidget>> &before)
{
    // A window that refuses even an unasked close must not hold the test.
    constexpr int mostWindows = 20;
    // With two newcomers, the third round finds none and returns; a window that stays is met again
    // each round until the 20 are used up.
    for (int left = mostWindows; left > 0; --left) {
        const TDeskWindow window = newWindowSince(before);
        if (!window.widget)
            return;
        discard(window.widget);
        // Carries out pending deleteLater() calls now, so that a window just closed is not found
        // again in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
