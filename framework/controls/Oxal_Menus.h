#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>

#include <functional>

// Menus and actions carrying the framework's two free slots. The menu items'
// Tag (the period codes of the date ranges, for instance) is the action's data.

// A menu item whose IntValue, in its low 24 bits, is 2048 or 4096 is a section
// heading, which the window layer draws itself.
bool Oxal_IsSectionHeading(int intValue);

// Adds the groups of actions to a menu or tool bar in order, with a separator
// before each group that does not start it.
void Oxal_AddActionGroups(QWidget *target, const QList<QList<QAction *>> &groups);

class TOxalMenuItem : public QWidgetAction
{
    Q_OBJECT
public:
    // Draws the item in the given rectangle; the size is what the item measures.
    using TDrawHandler = std::function<void(QPainter &painter, const QRect &rect, bool selected)>;

    explicit TOxalMenuItem(QObject *parent = nullptr);
    TOxalMenuItem(const QString &caption, QObject *parent = nullptr);

    QString ObjID;
    int IntValue = 0;
    int Tag() const { return data().toInt(); }
    void SetTag(int value) { setData(value); }
    bool IsSectionHeading() const { return Oxal_IsSectionHeading(IntValue); }

    // Sub-items, in order; Add appends one (the item then opens a sub-menu).
    void Add(TOxalMenuItem *item);
    TOxalMenuItem *GetItem(int index) const;
    QList<QAction *> Get_Items() const;
    int Count() const;

    // Takes over the measuring and painting of this one item.
    void SetDrawHandler(QSize size, TDrawHandler handler);
    bool HasDrawHandler() const { return bool(m_draw); }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QMenu *subMenu();

    QSize m_size;
    TDrawHandler m_draw;

public:
    // The handler and size given with SetDrawHandler, so that a painter taking
    // the item over can give them back.
    TDrawHandler DrawHandler() const { return m_draw; }
    QSize DrawSize() const { return m_size; }
    // A menu asks an item for its widget only when the item is added: the
    // menus that already hold it take it again, at the same place.
    void ReinsertInMenus();
};

class TOxalMainMenu : public QMenuBar
{
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;
    QString ObjID;
    int IntValue = 0;
};

class TOxalPopupMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;
    QString ObjID;
    int IntValue = 0;
};

class TOxalAction : public QAction
{
    Q_OBJECT
public:
    using QAction::QAction;
    QString ObjID;
    int IntValue = 0;
};

// A named group of actions, owned by its window.
class TOxalActionList : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void Add(QAction *action) { m_actions.append(action); }
    const QList<QAction *> &Actions() const { return m_actions; }

private:
    QList<QAction *> m_actions;
};

// The second names under which window descriptions create framework items.
class TTntMenuItem : public TOxalMenuItem
{
    Q_OBJECT
public:
    using TOxalMenuItem::TOxalMenuItem;
};

class TTntAction : public TOxalAction
{
    Q_OBJECT
public:
    using TOxalAction::TOxalAction;
};
