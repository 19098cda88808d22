#pragma once

#include <Oxal_StdCtrls.h>

#include <QStringList>

class QAction;
class QDockWidget;
class QVBoxLayout;
class TOxalButtonCategory;
class TOxalCategoryButtons;
class TOxalHTMLabel;

// A side panel of the main window: a close label over categories of buttons,
// each button bound to one of the owner's actions found by name. A main
// window as owner docks it at its right edge; it starts hidden.
class TVellBtnCategoryPanel : public TOxalPanel
{
    Q_OBJECT
public:
    void ShowPanel();
    void HidePanel();
    // Shown, or about to be when its main window is.
    bool PanelShown() const;

    TOxalLabel *CloseL;
    TOxalCategoryButtons *CategButtons;

protected:
    TVellBtnCategoryPanel(QWidget *owner, int width, const QColor &colour);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A category with a button for each named action the owner has.
    TOxalButtonCategory *addCategory(const QString &caption, const QStringList &actionNames);
    QAction *ownerAction(const QString &name) const;
    QWidget *owner() const { return m_owner; }
    QVBoxLayout *panelLayout() const { return m_layout; }

private:
    QWidget *m_owner;
    QDockWidget *m_dock = nullptr;
    QVBoxLayout *m_layout;
};

// The settings windows of the optional modules.
class TVellExtSettings : public TVellBtnCategoryPanel
{
    Q_OBJECT
public:
    explicit TVellExtSettings(QWidget *owner);

private:
    // The owner's action-code windows of the creditor firms, in its order.
    QStringList creditorActions() const;
};

// The irreversible maintenance tools, under a warning.
class TVellToolBox : public TVellBtnCategoryPanel
{
    Q_OBJECT
public:
    explicit TVellToolBox(QWidget *owner);

    TOxalHTMLabel *TitleL;
    TOxalHTMLabel *WarningL;

private:
    void addSystemTasks();
};

// Show the panel of the open main window; nothing without one.
void Vell_ShowExtSettings();
void Vell_ShowToolBox();
