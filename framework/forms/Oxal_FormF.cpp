#include "Oxal_FormF.h"

#include "Oxal_KeyPreview.h"
#include "Oxal_ToolBarClicks.h"

#include "Oxal_Alert.h"
#include "Oxal_ApplLib.h"
#include "Oxal_ApplMessages.h"
#include "Oxal_HTMLEscape.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ControlColors.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_CtrlsUtils.h"
#include "Oxal_Edit.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_HostLib.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MainFormF.h"
#include "Oxal_MdiFrameClicks.h"
#include "Oxal_MdiFrameInside.h"
#include "Oxal_Menus.h"
#include "Oxal_MessageHook.h"
#include "Oxal_OpeningSize.h"
#include "Oxal_Screens.h"
#include "Oxal_Strings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTimer>
#include <QMenu>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int MenuCaptionLength = 75;

// The Windows menu, when the application has a main menu that holds one.
TOxalMenuItem *windowsMenuOfApplication()
{
    return Appl_Info && Appl_Info->MainMenu ? Appl_Info->WindowsMenu : nullptr;
}

int displayLanguage()
{
    return Appl_Info ? Appl_Info->Appl_DisplayLang : 1;
}

void setWidgetColor(QWidget *widget, QPalette::ColorRole role, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, Oxal_ToQColor(color));
    widget->setPalette(palette);
}

// Ctrl+F4 closes an MDI child, as on every desktop with MDI windows. Qt's
// frame closes with the platform's Close key instead (Ctrl+W here), which
// is the main window's "Εναλλαγή Παραθύρων": taken by both, it did nothing.
void useCtrlF4ToClose(QMdiSubWindow &frame)
{
    if (QMenu *menu = frame.systemMenu())
        for (QAction *action : menu->actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Close))
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
}

// The pointer presses one button at a time, in whichever window.
TOxalToolBarClicks &toolBarClicks()
{
    static TOxalToolBarClicks clicks;
    return clicks;
}

} // namespace

TOxalFormF::TOxalFormF(QWidget *parent)
    : QWidget(parent)
{
    qApp->installEventFilter(this);
}

TOxalFormF::~TOxalFormF()
{
    releaseCreationLock();
    releaseSlot();
}

int TOxalFormF::takeSlotOrWarn()
{
    const int slot = Oxal_FreeWindSlot();
    if (slot == 0)
        OxalMessageDlgNoEsc(u"Too much open windows!\rClose Some!"_s, mtaWarning, {OxalCap_Cancel});
    return slot;
}

void TOxalFormF::lockMainWindow()
{
    if (TOxalMainFormF *main = Oxal_MainForm())
        main->LockClientWindowUpdate();
}

void TOxalFormF::releaseCreationLock()
{
    if (!m_holdsCreationLock)
        return;
    m_holdsCreationLock = false;
    if (TOxalMainFormF *main = Oxal_MainForm())
        main->UnlockClientWindowUpdate();
}

// A window made with the main window paused must let it paint again: left
// paused, every window opened after it stayed invisible. The pause ends
// after the turn of the event loop in which the window is shown, so that the
// caller's set-up after show() still lands before the first paint.
void TOxalFormF::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_holdsCreationLock)
        QTimer::singleShot(0, this, &TOxalFormF::releaseCreationLock);
    // An MDI child shows while its creator still fills it: its size is taken
    // once the creator's steps have returned.
    if (!m_openingSizeFitted && (m_mdiFrame || isWindow())) {
        m_openingSizeFitted = true;
        QTimer::singleShot(0, this, [this] { Oxal_FitOpeningSize(*frameWidget()); });
    }
}

void TOxalFormF::initAsMDI(int slot, int windkind, const QVariant &pkey, bool pkeyusep)
{
    isSDI = false;
    ChildWind = nullptr;
    is_modal = false;
    internWindKind = windkind;
    Form_Is_Busy = false;
    if (TOxalMainFormF *main = Oxal_MainForm()) {
        const QSize designed = size();
        m_mdiFrame = main->MdiArea()->addSubWindow(this);
        m_mdiFrame->setAttribute(Qt::WA_DeleteOnClose);
        useCtrlF4ToClose(*m_mdiFrame);
        Oxal_CloseOnFirstClick(*m_mdiFrame);
        Oxal_KeepInsideArea(*m_mdiFrame);
        connect(m_mdiFrame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // Once the frame has placed the focus itself.
                    if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                        QMetaObject::invokeMethod(this, [this] { keepKeysInside(); }, Qt::QueuedConnection);
                });
        SetClientSize(designed.width(), designed.height());
    }
    Init_Language();
    if (frameWidget()->isMinimized())
        frameWidget()->showNormal();
    idxpos = slot;
    Create_2ndstep();
    OxalFormKeyVariant = pkey;
    Oxal_FillWindSlot(slot, windkind, pkey, pkeyusep, this);
    // An MDI child is on the screen from its creation, whether or not its
    // creator shows it; nothing is painted before the creator's steps return.
    if (m_mdiFrame)
        m_mdiFrame->show();
}

void TOxalFormF::initAsSDI(int slot, int windkind, const QVariant &pkey, bool pkeyusep)
{
    // A window that asked to stay on top in its constructor keeps it.
    setWindowFlags(Qt::Window | (windowFlags() & Qt::WindowStaysOnTopHint));
    ChildWind = nullptr;
    CallBackWindKind = 0;
    is_modal = false;
    Form_Is_Busy = false;
    isSDI = true;
    bool_FreeAfterUse = true;
    hide();
    idxpos = slot;
    internWindKind = windkind;
    Create_2ndstep();
    Oxal_FillWindSlot(slot, windkind, pkey, pkeyusep, this);
    Init_Language();
}

void TOxalFormF::Init_Language()
{
}

void TOxalFormF::Create_2ndstep()
{
    addWindowsMenuEntry();
    bool_LocalIni = true;
    setChangedTexts();
    bool_autoset_menucaption = true;
    is_changed = false;
    immed_exit = false;
    Init_CtrlsLook({this});
    Set_CtrlsAutoSelect({this}, Appl_Info && Appl_Info->AutoSelectOn);
    Update_Caption();
    HelpContext = internWindKind;
    my_w_maxed = my_h_maxed = can_be_maxed = false;
    CallBackWind = nullptr;
    Form_Is_Busy = false;
    FNegRecID_ByForm = -100;
    AcceptMessages = false;
    IniOxalStrings.reset();
    if (Oxal_WindowsVersionCode() > 5009) {
        if (minimumHeight() != 0)
            setMinimumHeight(minimumHeight() + 14);
        if (minimumWidth() != 0)
            setMinimumWidth(minimumWidth() + 14);
    }
}

void TOxalFormF::setChangedTexts()
{
    if (displayLanguage() == 1) {
        Mess_IsChanged = Oxal_Texts.common.changesLostOnClose;
        mess_FormCantBeClosed = Oxal_Texts.common.windowBusyCannotClose;
    } else {
        Mess_IsChanged =
            u"Probably, changes have been made.\rIf you close the window now, these changed will not be saved!"_s;
        mess_FormCantBeClosed = u"The form cant be close now: A Work is under process!"_s;
    }
}

void TOxalFormF::addWindowsMenuEntry()
{
    TOxalMenuItem *windowsMenu = windowsMenuOfApplication();
    if (!windowsMenu)
        return;
    menuEntry = new TOxalMenuItem(this);
    connect(menuEntry, &QAction::triggered, this, [this] {
        if (Appl_Info->WhenWindowMenuSelected)
            Appl_Info->WhenWindowMenuSelected(menuEntry);
    });
    windowsMenu->Add(menuEntry);
    windowsMenu->setVisible(true);
}

TOxalMenuItem *TOxalFormF::MenuEntry() const
{
    return menuEntry;
}

void TOxalFormF::removeWindowsMenuEntry()
{
    TOxalMenuItem *windowsMenu = windowsMenuOfApplication();
    if (!windowsMenu)
        return;
    // Only the fixed entries and this window's are left.
    if (windowsMenu->Count() <= 3)
        windowsMenu->setVisible(false);
    // The entry goes now, not when the closed window is finally deleted.
    if (!menuEntry)
        return;
    for (QObject *shownIn : menuEntry->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(shownIn))
            menu->removeAction(menuEntry);
    }
}

void TOxalFormF::SetBasCaption(const QString &caption)
{
    bas_caption = caption;
    Update_Caption();
}

void TOxalFormF::Update_Caption()
{
    m_caption = u" "_s + bas_caption + (is_changed ? u" [*]"_s : QString());
    // A single "[*]" in a title is Qt's modified-mark placeholder; doubled it shows as written.
    setWindowTitle(QString(m_caption).replace(u"[*]"_s, u"[*][*]"_s));
    if (windowsMenuOfApplication() && !is_modal && bool_autoset_menucaption && menuEntry) {
        menu_caption = m_caption.left(MenuCaptionLength).replace(u"&"_s, u"&&"_s);
        menuEntry->setText(menu_caption);
    }
}

void TOxalFormF::Control_Edited(QObject *)
{
    if (Trap_changes && !is_changed) {
        is_changed = true;
        Update_Caption();
    }
}

void TOxalFormF::FormCloseQuery(bool &CanClose)
{
    if (Form_Is_Busy) {
        OxalMessageDlg(mess_FormCantBeClosed, mtaInformation, {OxalCap_Cancel}, 0);
        CanClose = false;
        return;
    }
    if (!is_changed || immed_exit) {
        CanClose = true;
    } else {
        const QString question = u"«<b>"_s + OxalHTMLEscape(bas_caption) + u"</b>»\r"_s + Mess_IsChanged;
        CanClose = OxalMessageDlg(question, mtaWarning, {OxalCap_DefCancel, OxalCap_Yes}, 1) == 2;
    }
    if (CanClose) {
        Rest_Size_w();
        Rest_Size_h();
    }
}

void TOxalFormF::FormClose(TOxalCloseAction &Action)
{
    if (idxpos != -1)
        releaseSlot();
    Action = (isMdiChild() || bool_FreeAfterUse) ? caFree : caHide;
    removeWindowsMenuEntry();
    TheIniFile.reset();
    IniOxalStrings.reset();
}

void TOxalFormF::releaseSlot()
{
    if (idxpos > 0 && Get_GlWindForm(idxpos) == this)
        Oxal_ReleaseWindSlot(idxpos);
}

void TOxalFormF::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    TOxalCloseAction action = caFree;
    FormClose(action);
    event->accept();
    if (m_mdiFrame) {
        // Closing the form itself must take its frame along.
        m_mdiFrame->close();
    } else if (action == caFree) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    Q_EMIT closedForModal();
}

void TOxalFormF::SetClientSize(int width, int height)
{
    if (!m_mdiFrame) {
        resize(width, height);
        return;
    }
    // The frame's own margins: until the frame is shown its layout has not
    // placed the window yet, so the two sizes say nothing of the frame.
    QMargins margins = m_mdiFrame->contentsMargins();
    if (m_mdiFrame->layout())
        margins += m_mdiFrame->layout()->contentsMargins();
    // A size larger than the area is bounded by the frame's own keeper
    // (Oxal_KeepInsideArea), once the area has a size.
    m_mdiFrame->resize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

// The frame gives the focus to the first child that takes it; in a card
// whose fields are all read-only none does, and the focus stayed on the frame,
// outside the window's shortcuts (Escape, F4, Ctrl+O...). The window itself
// takes it then.
void TOxalFormF::keepKeysInside()
{
    // Another window may have come in front since the activation was queued
    // (a picker that closes and opens a card): the keys are that window's.
    if (m_mdiFrame && m_mdiFrame->mdiArea()->activeSubWindow() != m_mdiFrame)
        return;
    QWidget *focused = QApplication::focusWidget();
    if (focused != this && !isAncestorOf(focused))
        setFocus(Qt::ActiveWindowFocusReason);
}

bool TOxalFormF::CloseWindow()
{
    return frameWidget()->close();
}

QMdiSubWindow *TOxalFormF::MdiFrame() const
{
    return m_mdiFrame;
}

bool TOxalFormF::isMdiChild() const
{
    return m_mdiFrame != nullptr;
}

QWidget *TOxalFormF::frameWidget() const
{
    if (m_mdiFrame)
        return m_mdiFrame;
    return const_cast<TOxalFormF *>(this);
}

void TOxalFormF::BringToFront()
{
    QWidget *frame = frameWidget();
    if (!frame->isVisible() || !isVisible()) {
        show();
        frame->show();
    }
    if (frame->isMinimized())
        frame->showNormal();
    if (m_mdiFrame)
        m_mdiFrame->mdiArea()->setActiveSubWindow(m_mdiFrame);
    frame->raise();
    frame->activateWindow();
}

void TOxalFormF::SetDialogFrame()
{
    if (m_mdiFrame)
        return;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | (windowFlags() & Qt::WindowStaysOnTopHint));
}

int TOxalFormF::ShowModal()
{
    is_modal = true;
    ModalResult = 0;
    SetDialogFrame();
    setWindowModality(Qt::ApplicationModal);
    // The result is taken when the window closes: a window that frees itself
    // may be gone by the time the loop returns.
    int result = 0;
    QEventLoop loop;
    connect(this, &TOxalFormF::closedForModal, &loop, [this, &result, &loop] {
        result = ModalResult;
        loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    loop.exec();
    return result;
}

void TOxalFormF::SetRecID_InWindArray(const QVariant &AVariant)
{
    Oxal_SetWindSlotKey(idxpos, AVariant);
}

void TOxalFormF::MDIparent_Lock()
{
    lockMainWindow();
}

void TOxalFormF::MDIparent_UnLock()
{
    if (m_holdsCreationLock) {
        releaseCreationLock();
        return;
    }
    if (TOxalMainFormF *main = Oxal_MainForm())
        main->UnlockClientWindowUpdate();
}

void TOxalFormF::Rest_Size_w()
{
    if (!my_w_maxed)
        return;
    QWidget *frame = frameWidget();
    frame->setGeometry(old_l, frame->y(), old_w, frame->height());
    my_w_maxed = false;
}

void TOxalFormF::Rest_Size_h()
{
    if (!my_h_maxed)
        return;
    QWidget *frame = frameWidget();
    frame->setGeometry(frame->x(), old_t, frame->width(), old_h);
    my_h_maxed = false;
}

void TOxalFormF::toggleWidthStretch()
{
    if (my_w_maxed) {
        Rest_Size_w();
        return;
    }
    QWidget *frame = frameWidget();
    old_w = frame->width();
    old_l = frame->x();
    const int width = m_mdiFrame ? m_mdiFrame->mdiArea()->viewport()->width() - 12 : Oxal_ScreensSize().Width - 2;
    frame->setGeometry(1, frame->y(), width, frame->height());
    my_w_maxed = true;
}

void TOxalFormF::toggleHeightStretch()
{
    if (my_h_maxed) {
        Rest_Size_h();
        return;
    }
    QWidget *frame = frameWidget();
    old_h = frame->height();
    old_t = frame->y();
    const int height =
        m_mdiFrame ? m_mdiFrame->mdiArea()->viewport()->height() - 40 : Oxal_ScreensSize().Height - 2;
    frame->setGeometry(frame->x(), 1, frame->width(), height);
    my_h_maxed = true;
}

bool TOxalFormF::FormKeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        CloseWindow();
        return true;
    }
    if (!can_be_maxed || modifiers != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Minus:
        toggleWidthStretch();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        toggleHeightStretch();
        return true;
    default:
        return false;
    }
}

// The form sees its controls' keys first (key preview), and every notice
// posted to the application.
bool TOxalFormF::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        m_keyPreview.endPress();
        if (keepEscapeForOpenPart(static_cast<QKeyEvent *>(event)))
            return true;
        // The key comes back as a key press, where the window's action takes it.
        m_actionTakingKey = ownActionOverMainMenu(watched, static_cast<QKeyEvent *>(event));
        if (m_actionTakingKey) {
            m_keyTakenFromMenu = static_cast<QKeyEvent *>(event)->keyCombination();
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyRelease:
        m_keyPreview.endPress();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (auto *widget = qobject_cast<QWidget *>(watched);
            widget && isAncestorOf(widget) && toolBarClicks().isStrayDoubleClick(watched, event))
            return true;
        break;
    case QEvent::KeyPress:
        if (m_actionTakingKey && static_cast<QKeyEvent *>(event)->keyCombination() == m_keyTakenFromMenu) {
            const QPointer<QAction> action = std::exchange(m_actionTakingKey, nullptr);
            action->trigger();
            return true;
        }
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && isOwnKey(widget, event))
            return FormKeyDown(static_cast<QKeyEvent *>(event));
        break;
    default:
        if (event->type() == TOxalApplMessageEvent::EventType() && watched == qApp)
            AEMessage(event);
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// A key for one of the form's controls, at its first receiver, and not an
// Escape that an open menu or cell editor is to take.
bool TOxalFormF::isOwnKey(QWidget *widget, QEvent *event)
{
    if (widget != this && !isAncestorOf(widget))
        return false;
    if (widget->window() != window() || !m_keyPreview.isFirstDelivery(widget, event))
        return false;
    return static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape || !Oxal_EscapeBelongsToOpenPart();
}

// Accepting the shortcut check hands the key to the focus widget itself
// instead of a window's Escape shortcut.
// A window's own action and a main-menu command may share a key (the due
// actions' "find" and the menu's find of customers both take Ctrl+F). Qt
// runs neither of two shortcuts it finds for one key; the window the user
// works in is the one meant, so its action takes the key.
QAction *TOxalFormF::ownActionOverMainMenu(QObject *watched, const QKeyEvent *event) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!isMdiChild() || !widget || (widget != this && !isAncestorOf(widget)))
        return nullptr;
    const QKeySequence keys(event->keyCombination());
    const auto takes = [&keys](const QAction *action) {
        return action->isEnabled() && action->shortcutContext() != Qt::ApplicationShortcut &&
               action->shortcuts().contains(keys);
    };
    QAction *own = nullptr;
    for (QAction *action : findChildren<QAction *>())
        if (takes(action)) {
            own = action;
            break;
        }
    if (!own)
        return nullptr;
    // Other windows' actions wait for their own window's focus; only the
    // main window's commands take the key wherever the focus is.
    const QMdiArea *area = MdiFrame()->mdiArea();
    for (const QAction *other : window()->findChildren<QAction *>()) {
        const auto *owner = qobject_cast<const QWidget *>(other->parent());
        if (owner && owner != area && !(area && area->isAncestorOf(owner)) && takes(other))
            return own;
    }
    return nullptr;
}

bool TOxalFormF::keepEscapeForOpenPart(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || !Oxal_EscapeBelongsToOpenPart())
        return false;
    event->accept();
    return true;
}

void TOxalFormF::AEMessage(QEvent *event)
{
    const auto *message = static_cast<TOxalApplMessageEvent *>(event);
    if (message->message < Oxal_FirstWindMessage || message->message > Oxal_LastWindMessage)
        return;
    if (message->wParam != internWindKind && message->wParam != 0)
        return;
    if (!AcceptMessages)
        return;
    bool handled = false;
    DoAcceptMsg(message->message, message->lParam, handled);
}

void TOxalFormF::DoAcceptMsg(int, int, bool &)
{
}

void TOxalFormF::CallBack(TOxalFormF *, int, void *)
{
}

void TOxalFormF::Oxal_PostMessage(int windkind, int record_id, int action_id)
{
    Oxal_PostApplMessage(windkind, record_id, action_id);
}

// The class is told by its exact name, as windows bind these handlers to
// their controls one by one.
void TOxalFormF::OnICEnter(QWidget *Sender)
{
    if (!Appl_Info || !Sender)
        return;
    const QByteArray kind = QByteArray(Sender->metaObject()->className()).toUpper();
    if (kind == "TOXALEDIT")
        static_cast<TOxalEdit *>(Sender)->SetColor(Appl_Info->SelEdColor);
    else if (kind == "TOXALBITBTN")
        static_cast<TOxalBitBtn *>(Sender)->SetColor(Appl_Info->SelButColor);
    else if (kind == "TOXALCOMBOBOX")
        setWidgetColor(Sender, QPalette::Base, Appl_Info->SelEdColor);
}

void TOxalFormF::OnICExit(QWidget *Sender)
{
    if (!Appl_Info || !Sender)
        return;
    const QByteArray kind = QByteArray(Sender->metaObject()->className()).toUpper();
    if (kind == "TOXALEDIT")
        static_cast<TOxalEdit *>(Sender)->SetColor(Appl_Info->NormEdColor);
    else if (kind == "TOXALBITBTN")
        static_cast<TOxalBitBtn *>(Sender)->SetColor(Sender->property("Tag").toInt() != 0 ? Appl_Info->NormEdColor
                                                                                        : Appl_Info->NormButColor);
    else if (kind == "TOXALCOMBOBOX")
        setWidgetColor(Sender, QPalette::Base, Appl_Info->NormButColor);
}
