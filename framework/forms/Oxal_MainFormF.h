#pragma once

#include "Oxal_FolderWatch.h"

#include "Oxal_Types.h"

#include <QMainWindow>

#include <array>

class QMdiArea;
class QMenu;
class QPainter;
class TOxalMenuItem;
class TOxalBackground;
class TOxalFolderMonitor;
class TOxalGridEditRepository;
class TOxalGridStyleRepository;
class TOxalImageList;
class TOxalSaveDialog;

// The main window's menu of ready-made periods; none without a main window.
QMenu *Oxal_MainPeriodMenu();

// A help file the start-up may copy from the shared help folder to the user's.
struct TOxalLocalFileRec {
    QString SourcePath;
    QString LocalPath;
    TDateTime SourceTime = 0;
    TDateTime LocalTime = 0;
    bool NeedsCopy = false;
};

// The base of the application's main window: the MDI area of every record
// window, bringing a window of its Windows menu forward, the two template-folder monitors, the wallpaper,
// local copies of help files and closing all record windows. It holds the
// grid looks and column editors that every grid window points its columns to.
class TOxalMainFormF : public QMainWindow, public TOxalTemplateFolderWatches
{
    Q_OBJECT
public:
    static constexpr int LocalFileCount = 6;
    static constexpr int MaxMdiClosedAtOnce = 101;

    explicit TOxalMainFormF(QWidget *parent = nullptr);
    ~TOxalMainFormF() override;

    QMdiArea *MdiArea() const { return m_mdiArea; }
    // Section headings (IntValue 2048: centred, 4096: left) of the main menu's
    // menus, and of a pop-up menu, are drawn in the section colours.
    void Oxal_SetCustomType_MenuItems();
    void Init_PopUpMenu(QMenu *Menu);
    QSize Measure_SectionMenuItem(const TOxalMenuItem &Item) const;
    void Draw_SectionMenuItem(const TOxalMenuItem &Item, QPainter &Canvas, const QRect &Rect) const;

    void When_MenuItem_OnWindowmenu_Clicked(QObject *Sender);
    void LockClientWindowUpdate();
    void UnlockClientWindowUpdate();
    int LockCount() const { return fLockClientWindowUpdateCount; }
    void Correct_FormPos_ifNeeded();
    void Restore_Wallpaper();
    void Check_if_NeedLocalCopy(const QString &FileName, int &Index);
    bool Take_NeededLocalCopies();
    // Asks every MDI child to close; true when none is left.
    bool AllMdiClosed();

    TOxalFolderWatch *RtfTemplateWatch() override;
    TOxalFolderWatch *XlsTemplateWatch() override;

    TOxalFolderMonitor *RtfFoldMon;
    TOxalFolderMonitor *XLSFoldMon;
    TOxalBackground *SBag;
    TOxalSaveDialog *SaveExportDial; // the grids' exports ask for their file here
    TOxalGridStyleRepository *BaseStyleLib;
    TOxalGridStyleRepository *BaseGridStyles; // with the sheets Normal_1, NormalBand_1, BigNormal_1
    TOxalGridStyleRepository *BaseTreeListStyles;
    TOxalGridEditRepository *BaseEditStyle;
    TOxalImageList *NavIm; // the grid navigators' pictures
    TOxalImageList *NodesList;
    TOxalImageList *SexIM;
    // The ready-made periods, each item tagged with its period code, that
    // the date ranges and criteria grids of every window offer.
    QMenu *DatesPopup;
    std::array<TOxalLocalFileRec, LocalFileCount> LocalFilesArr;

private:
    void drawSectionHeadings(const QList<QAction *> &items);

    QMdiArea *m_mdiArea;
    int fLockClientWindowUpdateCount = 0;
};

// The main window as the application information knows it, or none.
TOxalMainFormF *Oxal_MainForm();
