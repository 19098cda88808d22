#include "Vell_BaseMain.h"

#include "Vell_ApplInfo.h"
#include "Vell_Connect.h"
#include "Vell_DataMod.h"
#include "Vell_FeatureNotReady.h"
#include "Vell_MainLooks.h"
#include "Vell_Routes.h"
#include "Vell_TelInfo.h"
#include "Vell_WithTexts.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_DateTime.h>
#include <Oxal_FileLib.h>
#include <Oxal_FolderMonitor.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridEditRepository.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LongRun.h>
#include <Oxal_WindowPlacement.h>
#include <InstCtrl.h>
#include <OxalRxTimerLst.h>
#include <OxalGlobals.h>

#include "Oxal_HTMLEscape.h"
#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"
#include "Oxal_HTMLabel.h"
#include "Oxal_ImageList.h"
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolTip>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

void openFolder(const QString &folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

TOxalHTMLabel *statusLabel(QWidget *parent, int width)
{
    auto *label = new TOxalHTMLabel(parent);
    label->setFixedHeight(18);
    label->setMinimumWidth(width);
    return label;
}

QLabel *alarmPanel(QWidget *parent, const QColor &color)
{
    auto *panel = new QLabel(u"12"_s, parent);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFixedSize(24, 16);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    panel->hide();
    return panel;
}

// How one panel of a status bar looks: its width, style, picture in SBList
// (-1 none) and hint.
struct PanelLook {
    int width;
    TOxalHTMLStatusPanelStyle style;
    int image;
    QString hint;
};

// The panels of SBar1, then of SBar2.
const QList<QList<PanelLook>> &statusBarLooks()
{
    static const QList<QList<PanelLook>> looks = {
        {
            {22, psImage, 0, u"Τελευταίες Εγγραφές που Ανοίξατε"_s},
            {22, psImage, 1, u"Εγγραφές 1ης Ζήτησης"_s},
            {22, psImage, 2, u"Υπολογισμός Προθεσμιών"_s},
            {22, psImage, 3, u"Αποστολή Άμεσου Μηνύματος"_s},
            {22, psImage, -1, QString()},
            // The telephony client writes its state here as mini-HTML.
            {50, psHTML, -1, QString()},
        },
        {
            {20, psImage, 4, u"Παράμετροι Διαφόρων Επεκτάσεων, Modules κλπ"_s},
            {20, psImage, 5, u"Χρονομετρητές"_s},
            {24, psImage, 6, u"Email Εφαρμογής"_s},
        },
    };
    return looks;
}

// The pictures of the panels, in the order of their image indexes; the
// program ships none of its own, so they are the style's.
TOxalImageList *statusImages(QWidget *owner)
{
    constexpr int size = 16;
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogApplyButton, QStyle::SP_FileDialogInfoView,
        QStyle::SP_MessageBoxInformation,  QStyle::SP_FileDialogListView, QStyle::SP_BrowserReload,
        QStyle::SP_DriveNetIcon,
    };
    auto *images = new TOxalImageList(size, size, owner);
    for (const QStyle::StandardPixmap picture : pictures)
        images->Add(owner->style()->standardIcon(picture).pixmap(size, size));
    return images;
}

TOxalHTMLSBar *statusBarOf(QWidget *parent, const QList<PanelLook> &looks, TOxalImageList *images)
{
    auto *bar = new TOxalHTMLSBar(parent);
    bar->SetImages(images);
    bar->SetSizeGrip(false);
    for (const PanelLook &look : looks) {
        TOxalHTMLStatusPanel *panel = bar->Panels().Add();
        panel->SetWidth(look.width);
        panel->SetStyle(look.style);
        panel->SetImageIndex(look.image);
        panel->SetHint(look.hint);
    }
    Vell_FitBarToPanels(*bar);
    return bar;
}

// A feature's hook, or the plain word that it is not there yet.
void runFeature(const TOxalprocedure &hook, const QString &feature)
{
    if (hook)
        hook();
    else
        Vell_FeatureNotReady(feature);
}

const QString &panelHint(int bar, int panel)
{
    return statusBarLooks().at(bar).at(panel).hint;
}

// Settings stored on the way out: a file that can't be written (a read-only
// program folder) is passed over rather than stop the program closing.
void writeSettings(const QString &fileName, const std::function<void(TOxalIniFile &)> &write)
{
    try {
        TOxalIniFile ini(fileName);
        write(ini);
    } catch (const EOxalIniFileError &) {
    }
}

const QString mainFormSection = u"MAINFORM"_s;
const QString mainFormRectKey = u"WRECT"_s;
const QString mainFormMaximizedKey = u"WMaximized"_s;

// The first part with left < x < left + width, -1 when none.
int clickedPart(const QList<QRect> &parts, int x)
{
    for (int index = 0; index < parts.size(); ++index) {
        const QRect &part = parts.at(index);
        if (part.left() < x && x < part.left() + part.width())
            return index;
    }
    return -1;
}

} // namespace

void Vell_FitBarToPanels(TOxalHTMLSBar &bar)
{
    const int last = bar.Panels().Count() - 1;
    bar.setFixedWidth(bar.PanelRect(last).left() + bar.Panels().Items(last)->Width());
}

int Vell_Get_Clicked_Panel(const QList<int> &panelWidths, int x)
{
    QList<QRect> parts;
    int left = 0;
    for (const int width : panelWidths) {
        parts << QRect(left, 0, width, 1);
        left += width;
    }
    return clickedPart(parts, x);
}

int Vell_Get_Clicked_Panel(const TOxalHTMLSBar &bar, int x)
{
    QList<QRect> parts;
    for (int index = 0; index < bar.Panels().Count(); ++index)
        parts << bar.PanelRect(index);
    return clickedPart(parts, x);
}

TVell_CommBall::TVell_CommBall(QWidget *parent)
    : QWidget(parent)
    , m_color(TVell_BaseMainF::StartColor)
{
    setFixedSize(sizeHint());
}

void TVell_CommBall::SetFill(bool filled, const QColor &color)
{
    m_filled = filled;
    m_color = color;
    update();
}

void TVell_CommBall::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(m_filled ? QBrush(m_color) : QBrush(Qt::NoBrush));
    painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
}

TVell_BaseMainF::TVell_BaseMainF(QWidget *parent)
    : TOxalMainFormF(parent)
{
    Vell_FillMainLooks(*this);
    DoExitL = addBaseAction(u"DoExitL"_s, u"TASKS"_s, u"Κλείσιμο Εφαρμογής"_s);
    DoExitL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    DoReconnectL = addBaseAction(u"DoReconnectL"_s, u"WKST"_s, u"Απο-Σύνδεση && Επανασύνδεση"_s);
    DoNetwInfoL = addBaseAction(u"DoNetwInfoL"_s, u"WKST"_s, u"Κατάσταση Δικτύου"_s);
    DoRecycleWindowsL = addBaseAction(u"DoRecycleWindowsL"_s, QString(), u"Εναλλαγή Παραθύρων"_s);
    DoRecycleWindowsL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    DoDispApplPathL = addBaseAction(u"DoDispApplPathL"_s, u"WKST"_s, u"Άνοιγμα Καταλόγου Εφαρμογής"_s);
    DoDispLocalSettFolderL = addBaseAction(u"DoDispLocalSettFolderL"_s, u"WKST"_s, u"Άνοιγμα Φακέλου Τοπικών Ρυθμίσεων"_s);
    DoDispTempFolderL = addBaseAction(u"DoDispTempFolderL"_s, u"WKST"_s, u"Άνοιγμα Φακέλου Προσωρινών Αρχείων"_s);
    DoDispTemplateRTF = addBaseAction(u"DoDispTemplateRTF"_s, u"WKST"_s, u"Άνοιγμα Καταλόγου Προτύπων Word"_s);
    DoDispTemplateXLSL = addBaseAction(u"DoDispTemplateXLSL"_s, u"WKST"_s, u"Άνοιγμα Καταλόγου Προτύπων Excel"_s);
    DoChangePasswL = addBaseAction(u"DoChangePasswL"_s, u"WKST"_s, u"Αλλαγή Κωδικού Πρόσβασης"_s);
    DoReloadHelpTablesL = addBaseAction(u"DoReloadHelpTablesL"_s, u"WKST"_s, u"Επαναφόρτωση Βοηθητικών Πινάκων"_s);
    DoFreeSQLL = addBaseAction(u"DoFreeSQLL"_s, u"ADMIN"_s, QString());
    DoAboutL = addBaseAction(u"DoAboutL"_s, QString(), u"Σχετικά..."_s);
    DoAboutL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Set_Actions_Descr();
    buildStatusArea();
    buildWorkstationMenu();
    resize(1024, 700);
    connectActions();
    for (TOxalFolderMonitor *monitor : {RtfFoldMon, XLSFoldMon})
        connect(monitor, &TOxalFolderMonitor::OnChange, this, &TVell_BaseMainF::TemplateFolderChanged);
    installCustomizeHooks(true);
    BasicTimer = new TOxalRxTimerList(this);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, Qt::yellow);
    QToolTip::setPalette(hints);
}

void TVell_BaseMainF::Guard_OneInstance()
{
    OneInstance = new TOneInstance(this);
    OneInstance->SetMaxNewInstances(1);
    OneInstance->OnNewInstanceLoad = [this](qint64, const QString &) { OneInstanceNewInstanceLoad(); };
}

// The hooks call this window: they go with it.
TVell_BaseMainF::~TVell_BaseMainF()
{
    installCustomizeHooks(false);
}

void TVell_BaseMainF::installCustomizeHooks(bool install)
{
    if (!Appl_Info)
        return;
    THolders_Info &hooks = *Appl_Info->HoldersInfo;
    hooks.CustomizeAppl_ByUser_Holder = install ? TOxalprocedure([this] { Vell_CustomizeByUser(); }) : nullptr;
    hooks.CustomizeAppl_ByAttr_Holder = install ? TOxalprocedure([this] { Vell_CustomizeByAttr(); }) : nullptr;
    hooks.Store_MainForm_Settings_Holder = install ? TOxalprocedure([this] { Vell_StoreMainFormSettings(); }) : nullptr;
    hooks.Restore_MainForm_Settings_Holder =
        install ? TOxalprocedure([this] { Vell_RestoreMainFormSettings(); }) : nullptr;
}

QAction *TVell_BaseMainF::addBaseAction(const QString &name, const QString &category, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty("Category", category);
    action->setShortcutContext(Qt::ApplicationShortcut);
    addAction(action);
    return action;
}

void TVell_BaseMainF::Set_Actions_Descr()
{
    DoFreeSQLL->setText(Oxal_Texts.admin.freeSqlQueries);
}

void TVell_BaseMainF::buildStatusArea()
{
    MainPan = new QFrame(this);
    MainPan->setFrameShape(QFrame::StyledPanel);
    MSB_DATE = statusLabel(MainPan, 120);
    MSB_PCNAME = statusLabel(MainPan, 160);
    MSB_USERNAME = statusLabel(MainPan, 200);
    MSB_TRAFFIC = new TVell_CommBall(MainPan);
    AlarmOldB = alarmPanel(MainPan, QColor(255, 128, 128));
    AlarmNewB = alarmPanel(MainPan, QColor(128, 255, 128));
    AlarmOldB->installEventFilter(this);
    AlarmNewB->installEventFilter(this);
    buildStatusBars();
    auto *layout = new QHBoxLayout(MainPan);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(MSB_DATE);
    layout->addWidget(MSB_PCNAME);
    layout->addWidget(MSB_USERNAME, 1);
    layout->addWidget(SBar1);
    layout->addWidget(SBar2);
    layout->addWidget(AlarmOldB);
    layout->addWidget(AlarmNewB);
    layout->addWidget(MSB_TRAFFIC);
    statusBar()->addPermanentWidget(MainPan, 1);
    statusBar()->setSizeGripEnabled(true);

    const QString station = Appl_Info ? Appl_Info->PCName : QString();
    MSB_PCNAME->SetHTMLText({u" Τερματικό: <b>"_s + OxalHTMLEscape(station) + u"</b>"_s});
    MSB_PCNAME->setToolTip(u" Τερματικό: "_s + station);
    MSB_DATE->SetHTMLText({Oxal_FormatDateTime(u" ddd, dd.mm.yyyy"_s, Oxal_Today())});
}

void TVell_BaseMainF::buildStatusBars()
{
    SBList = statusImages(this);
    SBar1 = statusBarOf(MainPan, statusBarLooks().at(0), SBList);
    SBar2 = statusBarOf(MainPan, statusBarLooks().at(1), SBList);
    SBar1->installEventFilter(this);
    SBar2->installEventFilter(this);
    LastPM = new QMenu(this);
    LastPM->setObjectName(u"LastPM"_s);
    LastPM->addSection(u"Τελευτ.Εμφανισθείσες Εγγραφές"_s);
}

// The workstation menu with the actions this window has; the feature menus
// join it as their windows come.
void TVell_BaseMainF::buildWorkstationMenu()
{
    QMenu *menu = menuBar()->addMenu(u"Θέση Εργασίας"_s);
    menu->setObjectName(u"WorkstationMenu"_s);
    const QList<QList<QAction *>> groups = {
        {DoAboutL},
        {DoReloadHelpTablesL, DoNetwInfoL},
        {DoDispApplPathL, DoDispLocalSettFolderL, DoDispTempFolderL},
        {DoDispTemplateXLSL, DoDispTemplateRTF},
        {DoChangePasswL, DoReconnectL},
        {DoExitL},
    };
    Oxal_AddActionGroups(menu, groups);
}

void TVell_BaseMainF::connectActions()
{
    const auto folderOf = [](QString TFiles_Info::*path, const QString &sub = QString()) {
        return [path, sub] { openFolder(Appl_Info->FilesInfo.get()->*path + sub); };
    };
    connect(DoExitL, &QAction::triggered, this, &QWidget::close);
    connect(DoReconnectL, &QAction::triggered, this, &TVell_BaseMainF::DoReconnectLExecute);
    connect(DoNetwInfoL, &QAction::triggered, this, [this] {
        const auto &show = Appl_Info->HoldersInfo->Appl_DisplayNetworkInfo_Holder;
        runFeature(show ? TOxalprocedure([&show] { show(0); }) : TOxalprocedure(), DoNetwInfoL->text());
    });
    connect(DoAboutL, &QAction::triggered, this,
            [this] { Vell_Routes().Shell.Vell_ShowAbout.Run(DoAboutL->text()); });
    connect(DoChangePasswL, &QAction::triggered, this,
            [this] { Vell_Routes().Shell.Vell_ShowChangePassw.Run(DoChangePasswL->text()); });
    connect(DoRecycleWindowsL, &QAction::triggered, this, &TVell_BaseMainF::DoRecycleWindowsLExecute);
    connect(DoDispApplPathL, &QAction::triggered, this, folderOf(&TFiles_Info::Appl_Path));
    connect(DoDispLocalSettFolderL, &QAction::triggered, this, folderOf(&TFiles_Info::Private_Path));
    connect(DoDispTempFolderL, &QAction::triggered, this, folderOf(&TFiles_Info::Temp_Path));
    connect(DoDispTemplateRTF, &QAction::triggered, this, folderOf(&TFiles_Info::RtfTempl_Path, u"ApplDefined/"_s));
    connect(DoDispTemplateXLSL, &QAction::triggered, this, folderOf(&TFiles_Info::XLSTempl_Path, u"ApplDefined/"_s));
    connect(DoReloadHelpTablesL, &QAction::triggered, this, &TVell_BaseMainF::DoReloadHelpTablesLExecute);
}

void TVell_BaseMainF::Vell_CustomizeByUser()
{
    Vell_RestoreUserPanel();
}

void TVell_BaseMainF::Vell_CustomizeByAttr()
{
    Vell_CustomizeByUser();
}

void TVell_BaseMainF::Vell_RestoreUserPanel()
{
    const QString user = OxalHTMLEscape(User_Info->User_Name);
    // A user of no department is shown without one, not as "(???)".
    const QString text = User_Info->User_DeptID > 0
        ? Vell_WithTexts(u" Χειριστής: <b>%s </b>(%s)"_s, {user, OxalHTMLEscape(Oxal_Get_VC_Descr(User_Info->User_DeptID))})
        : Vell_WithTexts(u" Χειριστής: <b>%s </b>"_s, {user});
    MSB_USERNAME->SetHTMLText({text});
    MSB_USERNAME->setToolTip(u"Χειριστής: "_s + User_Info->User_Name);
}

int TVell_BaseMainF::DesignedPanelWidth(int barNumber, int panel)
{
    return statusBarLooks().at(barNumber - 1).at(panel).width;
}

int TVell_BaseMainF::Get_Clicked_Panel(int x, int) const
{
    return Vell_Get_Clicked_Panel(*SBar1, x);
}

bool TVell_BaseMainF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == AlarmOldB || watched == AlarmNewB))
        AlarmNewBClick();
    if (event->type() == QEvent::MouseButtonPress && (watched == SBar1 || watched == SBar2)) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint point = press->position().toPoint();
        if (watched == SBar1)
            SBar1MouseDown(press->button(), point);
        else
            SBar2MouseDown(press->button(), point);
    }
    return TOxalMainFormF::eventFilter(watched, event);
}

void TVell_BaseMainF::SBar1MouseDown(Qt::MouseButton button, const QPoint &point)
{
    if (button != Qt::LeftButton || !Vell_ApplInfo)
        return;
    const TVell_HoldersInfo &hooks = Vell_ApplInfo->Holders_Info;
    const int panel = Get_Clicked_Panel(point.x(), point.y());
    switch (panel) {
    case LastRecsPanel: showLastAccessedMenu(SBar1->mapToGlobal(point)); break;
    case LovedRecsPanel: runFeature(hooks.ShowLovedRecs_Holder, panelHint(0, panel)); break;
    case CalcDatesPanel: runFeature(hooks.ShowCalcDateLimits_Holder, panelHint(0, panel)); break;
    case InstMsgPanel: runFeature(hooks.ShowSendInstMsg_Holder, panelHint(0, panel)); break;
    case TelephonePanel:
        // Empty until the telephony client has shown its state there.
        if (!SBar1->Panels().Items(TelephonePanel)->Text().isEmpty())
            runFeature(hooks.ShowTelSettings_Holder, u"Τηλεφωνία"_s);
        break;
    default: break;
    }
}

void TVell_BaseMainF::SBar2MouseDown(Qt::MouseButton button, const QPoint &point)
{
    if (button != Qt::LeftButton || !Vell_ApplInfo)
        return;
    const TVell_HoldersInfo &hooks = Vell_ApplInfo->Holders_Info;
    const int panel = Vell_Get_Clicked_Panel(*SBar2, point.x());
    switch (panel) {
    case ExtensionsPanel: triggerNamedAction(u"DispExtensionsParamsL"_s, panelHint(1, panel)); break;
    case ChronoPanel: triggerNamedAction(u"DoChronoL"_s, panelHint(1, panel)); break;
    case IEmailsPanel:
        runFeature(hooks.ShowIEmails_Holder ? TOxalprocedure([&hooks] { hooks.ShowIEmails_Holder(IEmailsAllFolders); })
                                            : TOxalprocedure(),
                   panelHint(1, panel));
        break;
    default: break;
    }
}

void TVell_BaseMainF::AlarmNewBClick()
{
    AlarmOldB->hide();
    AlarmNewB->hide();
    if (Vell_ApplInfo)
        runFeature(Vell_ApplInfo->Holders_Info.ShowAlarmList_Holder, u"Υπενθυμίσεις"_s);
}

void TVell_BaseMainF::triggerNamedAction(const QString &name, const QString &feature)
{
    QAction *action = findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    runFeature(action ? TOxalprocedure([action] { action->trigger(); }) : TOxalprocedure(), feature);
}

void TVell_BaseMainF::showLastAccessedMenu(const QPoint &globalPoint)
{
    const QList<QAction *> entries = LastPM->actions();
    const bool hasLists = std::any_of(entries.begin(), entries.end(), [](QAction *entry) { return !entry->isSeparator(); });
    if (hasLists)
        LastPM->popup(globalPoint);
    else
        Vell_FeatureNotReady(panelHint(0, LastRecsPanel));
}

void TVell_BaseMainF::ConnectionLost()
{
    Set_Communication_ball(true, StartColor);
    MSB_TRAFFIC->setToolTip(Oxal_Texts.common.connectionLost);
}

void TVell_BaseMainF::ConnectionRestored()
{
    Set_Communication_ball(true, IdleColor);
    MSB_TRAFFIC->setToolTip(QString());
}

void TVell_BaseMainF::Vell_StoreMainFormSettings()
{
    // A window that never opened (a failed start) has nothing worth keeping.
    if (!m_settingsRestored)
        return;
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    const bool maximized = isMaximized();
    writeSettings(Appl_Info->FilesInfo->Local_IniFName, [&](TOxalIniFile &user) {
        user.WriteString(mainFormSection, mainFormRectKey,
                         Oxal_WinPosToStr(TOxalWinPos{normal.x(), normal.y(), normal.width(), normal.height()}));
        user.WriteBool(mainFormSection, mainFormMaximizedKey, maximized);
    });
    writeSettings(Appl_Info->FilesInfo->IniFName, [](TOxalIniFile &appl) {
        appl.WriteString(u"INSTALL_INFO"_s, u"LastOkRun_Build"_s, Appl_Info->BuildStr);
        appl.WriteDate(u"INSTALL_INFO"_s, u"LastOkRun_DefBuildDate"_s, Appl_Info->BuildDate);
        appl.WriteDateTime(u"INSTALL_INFO"_s, u"LastOkRun"_s, Oxal_Now());
    });
}

void TVell_BaseMainF::Vell_RestoreMainFormSettings()
{
    TOxalIniFile user(Appl_Info->FilesInfo->Local_IniFName);
    const QString stored = user.ReadString(mainFormSection, mainFormRectKey, QString());
    if (!stored.isEmpty()) {
        try {
            const TOxalWinPos pos = Oxal_StrToWinPos(stored);
            if (pos.ClientWidth > 0 && pos.ClientHeight > 0)
                setGeometry(pos.Left, pos.Top, pos.ClientWidth, pos.ClientHeight);
        } catch (const EOxalConvertError &) {
            // A damaged entry leaves the window where it opened.
        }
    }
    Oxal_KeepWithinScreen(this);
    // A workstation's first start fills the screen: the default size would
    // leave the desktop showing around a window the user works in all day.
    if (user.ReadBool(mainFormSection, mainFormMaximizedKey, stored.isEmpty()))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TVell_BaseMainF::Set_Communication_ball(bool visible, const QColor &color)
{
    MSB_TRAFFIC->SetFill(visible, color);
}

void TVell_BaseMainF::Inform_Communication_Ball(const QColor &color)
{
    Set_Communication_ball(true, color);
    TOxalLongRun::DeliverPending();
}

void TVell_BaseMainF::showEvent(QShowEvent *event)
{
    // A start that failed leaves no window behind.
    if (Appl_Info && Appl_Info->Terminate_Immediately) {
        TOxalMainFormF::showEvent(event);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    alignTextItemsLeft();
    if (!m_settingsRestored && Appl_Info && Appl_Info->HoldersInfo->Restore_MainForm_Settings_Holder) {
        m_settingsRestored = true;
        Appl_Info->HoldersInfo->Restore_MainForm_Settings_Holder();
    }
    // The list stops while it has nothing to fire: what the features added
    // meanwhile runs once the window is at work.
    if (!m_timersStarted) {
        m_timersStarted = true;
        BasicTimer->Activate();
    }
    TOxalMainFormF::showEvent(event);
}

// The user name, action type, price list and category tree code items read
// as text from the left; an item the edition lacks is skipped.
void TVell_BaseMainF::alignTextItemsLeft()
{
    for (const QString &name : {u"UserNameEd"_s, u"EnTypeEd"_s, u"PriceListEd"_s, u"TreeKod2ndLevelEd"_s})
        if (TOxalGridEditItem *item = BaseEditStyle->item(name))
            item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool TVell_BaseMainF::FormCloseQuery()
{
    bool answerAllows = true;
    if (!Appl_Info->Terminate_Immediately)
        answerAllows = OxalMessageDlg(Oxal_Texts.common.confirmExit, mtaConfirmation, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1) != 1;
    if (Appl_Info->FilesInfo->AutoTempDelete)
        Oxal_DeleteFilesOlderThan(Appl_Info->FilesInfo->Temp_Path + u"*.*"_s, Oxal_Now() + 1);
    return answerAllows && AllMdiClosed();
}

void TVell_BaseMainF::FormClose()
{
    if (isMinimized())
        showNormal();
    if (Appl_Info->HoldersInfo->Store_MainForm_Settings_Holder)
        Appl_Info->HoldersInfo->Store_MainForm_Settings_Holder();
    if (TVell_DM *dm = Vell_DM())
        dm->DoDisconnect();
    if (Vell_ApplInfo && Vell_ApplInfo->Tel_Info && Vell_ApplInfo->Tel_Info->Disconnect_FromTelServer_Holder)
        Vell_ApplInfo->Tel_Info->Disconnect_FromTelServer_Holder();
}

void TVell_BaseMainF::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TVell_BaseMainF::OneInstanceNewInstanceLoad()
{
    QString text = Oxal_Texts.common.secondInstanceRunning;
    text.replace("%s"_L1, OxalHTMLEscape(QApplication::applicationName()));
    OxalMessageDlg(text, mtaWarning, {u"&ΟΚ"_s}, 1);
}

void TVell_BaseMainF::DoReconnectLExecute()
{
    if (AllMdiClosed())
        Vell_ReLogin(Oxal_Texts.common.disconnectAndReconnect);
}

void TVell_BaseMainF::DoRecycleWindowsLExecute()
{
    const QList<QMdiSubWindow *> windows = MdiArea()->subWindowList(QMdiArea::StackingOrder);
    if (windows.size() > 1)
        MdiArea()->setActiveSubWindow(windows.first());
}

void TVell_BaseMainF::TemplateFolderChanged()
{
    if (TOxalGlobF *globals = Oxal_GlobalsForm())
        globals->Load_Templ_IntoMem();
    Oxal_PostApplMessage(0, 0, HelpTablesReloadedMessage);
}

void TVell_BaseMainF::DoReloadHelpTablesLExecute()
{
    if (Vell_ApplInfo && Vell_ApplInfo->Holders_Info.Load_HelpTables_Holder) {
        // The windows inside read the tables being refilled: they wait too.
        const TOxalLongRun run(this);
        Vell_ApplInfo->Holders_Info.Load_HelpTables_Holder(ReloadHelpTablesMask);
    }
    Oxal_PostApplMessage(0, 0, HelpTablesReloadedMessage);
}
