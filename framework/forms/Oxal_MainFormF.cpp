/*
 * Sets up the application's main window and handles its record windows as a group. The constructor
 * creates the shared menus, monitors and style repositories as children of the window and fills
 * the repositories at once, so a grid window opened later finds them ready. Help files take two
 * steps: Check_if_NeedLocalCopy fills a record for a file, then Take_NeededLocalCopies copies
 * those marked. Painting locks are counted and must be paired.
 */
#include "Oxal_MainFormF.h"

#include "Oxal_ShortcutArbiter.h"

#include "Oxal_ApplLib.h"
#include "Oxal_Background.h"
#include "Oxal_ControlColors.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_DatePeriods.h"
#include "Oxal_DateTime.h"
#include "Oxal_FileLib.h"
#include "Oxal_FolderMonitor.h"
#include "Oxal_FormF.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridStyleRepository.h"
#include "Oxal_ImageList.h"
#include "Oxal_MainFormRepositories.h"
#include "Oxal_Menus.h"
#include "Oxal_MessageHook.h"
#include "Oxal_Screens.h"
#include "Oxal_SectionMenuItems.h"
#include "Oxal_StdCtrls.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// A missing file gets time 0, so it counts as older than an existing source and is copied.
TDateTime fileTime(const QFileInfo &file)
{
    return file.exists() ? Oxal_FromQDateTime(file.lastModified()) : 0;
}

} // namespace

TOxalMainFormF *Oxal_MainForm()
{
    return Appl_Info ? qobject_cast<TOxalMainFormF *>(Appl_Info->MainForm) : nullptr;
}

TOxalMainFormF::TOxalMainFormF(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    QFont baseFont(u"Tahoma"_s);
    baseFont.setPointSize(8);
    setFont(baseFont);
    setCentralWidget(m_mdiArea);
    // Closing a window brings back the one the user worked in before it, as
    // closing a card returns to the list it was opened from.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    new TOxalShortcutArbiter(*this);
    RtfFoldMon = new TOxalFolderMonitor(this);
    RtfFoldMon->SetMonitorSubtree(false);
    XLSFoldMon = new TOxalFolderMonitor(this);
    XLSFoldMon->SetMonitorSubtree(false);
    SaveExportDial = new TOxalSaveDialog(this);
    SBag = new TOxalBackground(this);
    SBag->SetFillMode(fmTiles);
    BaseStyleLib = new TOxalGridStyleRepository(u"BaseStyleLib"_s, this);
    Oxal_FillBaseStyleLib(*BaseStyleLib);
    BaseGridStyles = new TOxalGridStyleRepository(u"BaseGridStyles"_s, this);
    Oxal_FillBaseGridStyles(*BaseGridStyles);
    BaseTreeListStyles = new TOxalGridStyleRepository(u"BaseTreeListStyles"_s, this);
    Oxal_FillBaseTreeListStyles(*BaseTreeListStyles);
    BaseEditStyle = new TOxalGridEditRepository(this);
    BaseEditStyle->setObjectName(u"BaseEditStyle"_s);
    Oxal_FillBaseEditStyle(*BaseEditStyle);
    NavIm = new TOxalImageList(16, 16, this);
    NodesList = new TOxalImageList(16, 16, this);
    SexIM = new TOxalImageList(16, 16, this);
    DatesPopup = new QMenu(this);
    DatesPopup->setObjectName(u"DatesPopup"_s);
    Oxal_FillPeriodMenu(DatesPopup);
    // The handler captures this window, which is why the destructor has to take it off again.
    if (Appl_Info)
        Appl_Info->WhenWindowMenuSelected = [this](QObject *sender) { When_MenuItem_OnWindowmenu_Clicked(sender); };
}

// Null until the window is entered in Appl_Info as MainForm, and again once its destructor has
// run.
QMenu *Oxal_MainPeriodMenu()
{
    const auto *main = Appl_Info ? qobject_cast<const TOxalMainFormF *>(Appl_Info->MainForm) : nullptr;
    return main ? main->DatesPopup : nullptr;
}

TOxalMainFormF::~TOxalMainFormF()
{
    if (Appl_Info) {
        Appl_Info->WhenWindowMenuSelected = nullptr;
        // Another window may be registered by now, and its entry must stay.
        if (Appl_Info->MainForm == this)
            Appl_Info->MainForm = nullptr;
    }
}

void TOxalMainFormF::drawSectionHeadings(const QList<QAction *> &items)
{
    Oxal_HookSectionMenuItems(
        items, [this](const TOxalMenuItem &item) { return Measure_SectionMenuItem(item); },
        [this](const TOxalMenuItem &item, QPainter &canvas, const QRect &rect) {
            Draw_SectionMenuItem(item, canvas, rect);
        });
}

void TOxalMainFormF::Oxal_SetCustomType_MenuItems()
{
    if (!Appl_Info || !Appl_Info->MainMenu)
        return;
    for (QAction *top : Appl_Info->MainMenu->actions()) {
        if (auto *menu = qobject_cast<TOxalMenuItem *>(top))
            drawSectionHeadings(menu->Get_Items());
    }
}

void TOxalMainFormF::Init_PopUpMenu(QMenu *Menu)
{
    drawSectionHeadings(Menu->actions());
}

QSize TOxalMainFormF::Measure_SectionMenuItem(const TOxalMenuItem &Item) const
{
    return Oxal_MeasureSectionMenuItem(Item, font());
}

void TOxalMainFormF::Draw_SectionMenuItem(const TOxalMenuItem &Item, QPainter &Canvas, const QRect &Rect) const
{
    Oxal_DrawSectionMenuItem(Item, Canvas, Rect, font());
}

void TOxalMainFormF::When_MenuItem_OnWindowmenu_Clicked(QObject *Sender)
{
    // The form is found as the parent of the clicked item; a sender with another parent is
    // ignored.
    auto *form = Sender ? qobject_cast<TOxalFormF *>(Sender->parent()) : nullptr;
    if (form)
        form->BringToFront();
}

// Calls may nest: after two locks and one unlock the count is 1 and the area stays frozen until
// the second unlock.
void TOxalMainFormF::LockClientWindowUpdate()
{
    if (fLockClientWindowUpdateCount == 0)
        m_mdiArea->setUpdatesEnabled(false);
    ++fLockClientWindowUpdateCount;
}

void TOxalMainFormF::UnlockClientWindowUpdate()
{
    // The count stops at 0, so a surplus unlock cannot cancel a later lock; it only repaints.
    fLockClientWindowUpdateCount = std::max(fLockClientWindowUpdateCount - 1, 0);
    if (fLockClientWindowUpdateCount > 0)
        return;
    m_mdiArea->setUpdatesEnabled(true);
    m_mdiArea->viewport()->update();
    for (QMdiSubWindow *child : m_mdiArea->subWindowList())
        child->update();
}

void TOxalMainFormF::Correct_FormPos_ifNeeded()
{
    if (Appl_Info && Appl_Info->Terminate_Immediately)
        return;
    const TOxalScreensSize &screens = Oxal_ScreensSize();
    // Pulls the window left or up only, leaving at least 600 pixels to the right of its corner and
    // 400 below: with screens 1920 wide and 1080 high, a corner at (1800, 900) moves to (1320,
    // 680).
    move(std::min(x(), screens.Width - 600), std::min(y(), screens.Height - 400));
}

void TOxalMainFormF::Restore_Wallpaper()
{
    if (!Appl_Info)
        return;
    m_mdiArea->setBackground(Oxal_ToQColor(Appl_Info->Wallpaper_Color));
    const QString fileName = Appl_Info->FilesInfo ? Appl_Info->FilesInfo->WallPaper_FName : QString();
    if (fileName.isEmpty())
        return;
    // The word clear removes the picture, while a name whose file is missing leaves the present
    // one.
    if (fileName == u"clear"_s)
        SBag->SetBitmap(QPixmap());
    else if (QFileInfo::exists(fileName))
        SBag->SetFileName(fileName);
}

// Index moves on only when the source exists, so the next file reuses the slot of a missing one:
// starting at 0, three files with the second missing use records 0 and 1 and leave Index at 2.
// Index must be below LocalFileCount, or at() throws.
void TOxalMainFormF::Check_if_NeedLocalCopy(const QString &FileName, int &Index)
{
    TOxalLocalFileRec &record = LocalFilesArr.at(Index);
    // The name is appended as it is, so the folder path must end with its separator.
    record.SourcePath = Appl_Info->FilesInfo->Help_Path + FileName;
    const QFileInfo source(record.SourcePath);
    if (!source.exists()) {
        record.NeedsCopy = false;
        return;
    }
    record.SourceTime = fileTime(source);
    record.LocalPath = Appl_Info->FilesInfo->Help_LocalPath + FileName;
    record.LocalTime = fileTime(QFileInfo(record.LocalPath));
    record.NeedsCopy = record.LocalTime < record.SourceTime;
    ++Index;
}

// A failed copy is reported and the loop goes on, so one bad file does not keep the others from
// being copied.
bool TOxalMainFormF::Take_NeededLocalCopies()
{
    bool allCopied = true;
    for (const TOxalLocalFileRec &record : LocalFilesArr) {
        if (!record.NeedsCopy)
            continue;
        try {
            Oxal_CopyFile(record.SourcePath, record.LocalPath, false);
            const QFileInfo copy(record.LocalPath);
            // Comparing sizes catches a copy that was cut short without an exception.
            if (!copy.exists() || copy.size() != QFileInfo(record.SourcePath).size())
                allCopied = false;
        } catch (const std::exception &error) {
            OxalInfoMessage(QString::fromLocal8Bit(error.what()));
            allCopied = false;
        }
    }
    return allCopied;
}

bool TOxalMainFormF::AllMdiClosed()
{
    // Guarded pointers, because closing one window may destroy others on the list. At most 101 are
    // closed per call, so with 150 open the result is false and a further call is needed.
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow *child : m_mdiArea->subWindowList().mid(0, MaxMdiClosedAtOnce))
        children.append(child);
    for (const QPointer<QMdiSubWindow> &child : children) {
        if (child)
            child->close();
    }
    // Windows deleted on close only queue their deletion; it is carried out here so that they have
    // left the list when it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_mdiArea->subWindowList().isEmpty();
}

TOxalFolderWatch *TOxalMainFormF::RtfTemplateWatch()
{
    return RtfFoldMon;
}

TOxalFolderWatch *TOxalMainFormF::XlsTemplateWatch()
{
    return XLSFoldMon;
}
