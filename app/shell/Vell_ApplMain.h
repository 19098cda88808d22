#pragma once

#include "Vell_BaseMain.h"

#include <QHash>
#include <QPixmap>

#include <functional>
#include <memory>

class QMenu;
class QPainter;
class TVell_AlarmState;
class TVell_RefusedShortcuts;
class QMenuBar;
class TOxalDataSet;
class TVellGlobF;

// The main window through which every feature opens: the main menu `MM`
// with its nine menus, every action with its caption, key and show routine,
// the category sub-menus built from the labels, and the companion programs.
class TVellApplMainF : public TVell_BaseMainF
{
    Q_OBJECT
public:
    static constexpr int CompanionItems = 10;

    explicit TVellApplMainF(QWidget *parent = nullptr);
    ~TVellApplMainF() override;

    // The main window's action of that object name; nullptr when none.
    QAction *Action(const QString &name) const;
    // The help context of the window the user works in (the program's own when none).
    int HelpContextInFront() const;
    void Set_Actions_Descr() override;
    // Rebuilds the category sub-menus from the globals form's label copies.
    void Vell_SetUsrLektMenus(TVellGlobF &form);
    // The companion-program items from the application's list.
    void SetProgMItems();
    // The login's last step: a main window left without its menu gets it back.
    void GiveMainMenu();
    // A run-time category item: opens the category tree of its tag.
    void DoSecondaryCateg(QAction *item);
    void DoExtRemoteLExecute(QAction *action);

    // The hints of the two reminder panels in the language (1 Greek).
    void Set_Language(int languageId);
    // After every login and reconnect: the actions by the user's rights, then
    // by the installation, whose settings win.
    void Vell_CustomizeByUser() override;
    void Vell_CustomizeByAttr() override;
    // 0 hides the work-timer action and panel; 1 and 2 show them, captioned
    // for the list of timers or for a new one.
    void SetChronoActionType(int type);

    // An incoming or connected call, as the telephony information holds it,
    // on the user label; the label comes back after OfferShownSeconds.
    static constexpr int OfferShownSeconds = 50;
    void Vell_OfferCall();
    void Vell_RestoreUserPanel() override;
    // A press on the user label while a call is offered: the left button
    // opens the caller's card, the right one the look-up by the number.
    void MSB_USERNAMEMouseDown(Qt::MouseButton button);
    // The internal-mail panel of SBar2 for the count of unread messages.
    void Show_UnreadIEmails(int count);
    // The background behind the record windows, over the painter's area.
    void SBagPaint(QPainter &painter);

    void Vell_StoreMainFormSettings() override;
    void Vell_RestoreMainFormSettings() override;
    void FormClose() override;
    // Both reminder panels hide; the list of due actions opens when the
    // reminders keep a state.
    void AlarmNewBClick() override;

    // The handlers of the four timers of BasicTimer.
    void SetChrono_Holder();
    void SaveChrono_Holder();
    void UpdCriteria_Holder();
    void DoAlarm_Holder();
    int SetChrono_Handle = -1;
    int SaveChrono_handle = -1;
    int UpdCriteria_Handle = -1;
    int Alarm_handle = -1;
    // Seconds for which the call offer has been shown.
    int Passed_From_Here = 0;
    // The reminder state, when the reminders feature gives one.
    TVell_AlarmState *AlarmInfo() const { return m_alarmInfo.get(); }
    // Takes the reminder state from its feature when it has none yet: the
    // subsystems register theirs only after the window exists.
    void Create_AlarmInfo();
    // The picture centred on the background.
    QPixmap MainImag;

    QMenuBar *MM;
    QMenu *MSubCaseCateg;
    QMenu *MSubCustCateg;
    QMenu *MSubAntiCateg;
    QMenu *MSubDEPCateg;
    QMenu *MSubEDIKCateg;
    QMenu *MSubADIKCateg;
    QMenu *MSubSymbCateg;
    QMenu *MSubContactCateg;
    QAction *MSECTION_PERSONCATEG;
    QMenu *MENUREST;
    QAction *MSECTION_EXTAPPL;
    QMenu *MOpenedWind;
    // What the companion-programs window calls when it changed the list.
    std::function<void()> SetProgMItems_Holder;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void paintPictureWithCaption(QPainter &painter, const QRect &area) const;
    void addTimers();
    void buildSidePanels();
    void installWindowHooks(bool install);
    void setUserLabelLook(bool offer);
    void customizeFunctionRights();
    void customizeLedgerOwnMoves();
    void openDueActionsWhenDue();
    void setActionsEnabledVisible(const QStringList &names, bool value);
    void setActionsEnabled(const QStringList &names, bool value);
    // Shown and on when the user's rights allow them; when not, their keys say so.
    void setActionsByRight(const QStringList &names, bool allowed);

    void createActions();
    void buildMenus();
    void buildLastAccessedMenu();
    void fillMenu(QMenu *menu, const QStringList &items);
    void addCompanionItems();
    void listOpenWindows();
    void connectOwnActions();
    void installMenuHooks(bool install);
    void setCategoryMenu(QMenu *menu, const TOxalDataSet &labels);

    QHash<QString, QMenu *> m_subMenus;
    QHash<QString, QAction *> m_sections;
    bool m_workstationSettingsLoaded = false;
    bool m_sidePanelsBuilt = false;
    std::unique_ptr<TVell_AlarmState> m_alarmInfo;
    TVell_RefusedShortcuts *m_refusedShortcuts = nullptr;
};
