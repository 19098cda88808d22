#pragma once

#include "Vell_BaseMain.h"

#include <QHash>

#include <functional>

class QMenu;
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
    void Set_Actions_Descr() override;
    // Rebuilds the category sub-menus from the globals form's label copies.
    void Vell_SetUsrLektMenus(TVellGlobF &form);
    // The companion-program items from the application's list.
    void SetProgMItems();
    // A run-time category item: opens the category tree of its tag.
    void DoSecondaryCateg(QAction *item);
    void DoExtRemoteLExecute(QAction *action);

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

private:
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
};
