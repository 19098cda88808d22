#pragma once

#include "Oxal_Types.h"

#include <QMainWindow>

#include <array>

class QMdiArea;
class QMenu;
class TOxalBackground;
class TOxalFolderMonitor;

// A help file the start-up may copy from the shared help folder to the user's.
struct TOxalLocalFileRec {
    QString SourcePath;
    QString LocalPath;
    TDateTime SourceTime = 0;
    TDateTime LocalTime = 0;
    bool NeedsCopy = false;
};

// The base of the application's main window: the MDI area of every record
// window, its Windows menu, the two template-folder monitors, the wallpaper,
// local copies of help files and closing all record windows.
class TOxalMainFormF : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int LocalFileCount = 6;
    static constexpr int MaxMdiClosedAtOnce = 101;

    explicit TOxalMainFormF(QWidget *parent = nullptr);
    ~TOxalMainFormF() override;

    QMdiArea *MdiArea() const { return m_mdiArea; }
    // The menu that lists the open windows; the product builds it and hands it over.
    QMenu *WindowsMenu() const { return m_windowsMenu; }
    void SetWindowsMenu(QMenu *menu);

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

    TOxalFolderMonitor *RtfFoldMon;
    TOxalFolderMonitor *XLSFoldMon;
    TOxalBackground *SBag;
    std::array<TOxalLocalFileRec, LocalFileCount> LocalFilesArr;

private:
    QMdiArea *m_mdiArea;
    QMenu *m_windowsMenu = nullptr;
    int fLockClientWindowUpdateCount = 0;
};

// The main window as the application information knows it, or none.
TOxalMainFormF *Oxal_MainForm();
// Its Windows menu, or none.
QMenu *Oxal_WindowsMenu();
