#pragma once

#include <Oxal_MainFormF.h>

#include <QColor>
#include <QList>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class TOxalHTMLSBar;
class TOxalHTMLabel;
class TOxalImageList;
class TOxalRxTimerList;
class TOneInstance;
class TVell_CommBall;

// The index of the status-bar panel under a click at horizontal position x,
// walking the panels' widths from the left: the first panel with
// left < x < left + width; -1 when none (also exactly on a border).
int Vell_Get_Clicked_Panel(const QList<int> &panelWidths, int x);
// The same rule over the parts as the bar lays them out, so that the gap
// the bar leaves between two parts belongs to neither.
int Vell_Get_Clicked_Panel(const TOxalHTMLSBar &bar, int x);

// The bar as wide as its panels: it stretches its last part to its right
// edge, so that part keeps its own width only when the bar ends with it.
void Vell_FitBarToPanels(TOxalHTMLSBar &bar);

// The product's base of the main window: the status area with the date,
// the workstation, the user, the communication ball and the two status bars
// of clickable panels, the close question
// with the clean-up of temporary files, and the workstation actions
// (folders, reconnect, reload of help tables, change password, window
// switching), the shared timer list and the single-instance guard. The menus
// come with the windows that derive from it.
class TVell_BaseMainF : public TOxalMainFormF
{
    Q_OBJECT
public:
    static constexpr int ReloadHelpTablesMask = 127;
    static constexpr int HelpTablesReloadedMessage = 33185;
    static inline const QColor IdleColor = QColor(0, 128, 0);
    static inline const QColor ReadingColor = QColor(255, 255, 0);
    static inline const QColor StartColor = QColor(255, 0, 0);

    explicit TVell_BaseMainF(QWidget *parent = nullptr);
    ~TVell_BaseMainF() override;

    // The panels of the two status bars, left to right.
    enum SBar1Panel { LastRecsPanel, LovedRecsPanel, CalcDatesPanel, InstMsgPanel, NoActionPanel, TelephonePanel };
    enum SBar2Panel { ExtensionsPanel, ChronoPanel, IEmailsPanel };
    static constexpr int IEmailsAllFolders = -1;
    // The width a panel is made with; bar 1 or 2.
    static int DesignedPanelWidth(int barNumber, int panel);

    void Set_Communication_ball(bool visible, const QColor &color);
    void Inform_Communication_Ball(const QColor &color);
    // The close question and the clean-up; true when the window may close.
    bool FormCloseQuery();
    // What closing does: settings stored, server and telephony disconnected.
    virtual void FormClose();
    // The program's own main window keeps the program to one copy: in a
    // later start this hands the command line over and ends the process.
    // Windows made on their own (tests, a second main window) don't guard.
    void Guard_OneInstance();
    // A second copy of the program was started on this workstation.
    void OneInstanceNewInstanceLoad();
    virtual void Set_Actions_Descr();
    // After every login: the user label shows the user and the department.
    virtual void Vell_CustomizeByUser();
    virtual void Vell_CustomizeByAttr();
    virtual void Vell_RestoreUserPanel();
    // The position, size and maximised state in "MAINFORM" of the per-user
    // .ini, and the last good run in the application .ini; the restore keeps
    // the window within its screen.
    virtual void Vell_StoreMainFormSettings();
    virtual void Vell_RestoreMainFormSettings();
    // The communication ball and its hint follow the server connection.
    void ConnectionLost();
    void ConnectionRestored();

    void DoReconnectLExecute();
    void DoRecycleWindowsLExecute();
    void DoReloadHelpTablesLExecute();
    // A template appeared, changed or went: the lists are read again and the
    // print and export windows offer what the folders now hold.
    void TemplateFolderChanged();

    // The panel of SBar1 under a click; the bar is one row, so y plays no part.
    int Get_Clicked_Panel(int x, int y) const;
    // A press on a status bar at a point of the bar: the left button opens
    // what the panel under it stands for.
    void SBar1MouseDown(Qt::MouseButton button, const QPoint &point);
    void SBar2MouseDown(Qt::MouseButton button, const QPoint &point);
    // Either reminder panel: both hide, and the list of due actions opens.
    virtual void AlarmNewBClick();

    QFrame *MainPan;
    TOxalHTMLabel *MSB_DATE;
    TOxalHTMLabel *MSB_PCNAME;
    TOxalHTMLabel *MSB_USERNAME;
    TVell_CommBall *MSB_TRAFFIC;
    QLabel *AlarmOldB;
    QLabel *AlarmNewB;
    TOxalHTMLSBar *SBar1;
    TOxalHTMLSBar *SBar2;
    TOxalImageList *SBList;
    // The last-accessed lists, opened from the first panel of SBar1.
    QMenu *LastPM;
    // The periodic work of the features, started when the window first shows.
    TOxalRxTimerList *BasicTimer;
    TOneInstance *OneInstance = nullptr;

    QAction *DoExitL;
    QAction *DoReconnectL;
    QAction *DoNetwInfoL;
    QAction *DoRecycleWindowsL;
    QAction *DoDispApplPathL;
    QAction *DoDispLocalSettFolderL;
    QAction *DoDispTempFolderL;
    QAction *DoDispTemplateRTF;
    QAction *DoDispTemplateXLSL;
    QAction *DoChangePasswL;
    QAction *DoReloadHelpTablesL;
    QAction *DoFreeSQLL;
    QAction *DoAboutL;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addBaseAction(const QString &name, const QString &category, const QString &caption);
    void alignTextItemsLeft();
    void buildStatusArea();
    void buildStatusBars();
    void buildWorkstationMenu();
    void showLastAccessedMenu(const QPoint &globalPoint);
    // After every login the start-up runs the customisation through these hooks.
    void installCustomizeHooks(bool install);
    // Triggers the derived window's action of that name, or says that its
    // feature is not there yet.
    void triggerNamedAction(const QString &name, const QString &feature);
    void connectActions();

    bool m_settingsRestored = false;
    bool m_timersStarted = false;
};

// The communication ball of the status area: a filled circle, or an empty one.
class TVell_CommBall : public QWidget
{
    Q_OBJECT
public:
    explicit TVell_CommBall(QWidget *parent = nullptr);
    void SetFill(bool filled, const QColor &color);
    bool Filled() const { return m_filled; }
    QColor FillColor() const { return m_color; }
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_filled = true;
    QColor m_color;
};
