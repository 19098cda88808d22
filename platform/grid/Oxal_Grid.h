#pragma once

#include <QList>
#include <QWidget>

class QStackedLayout;
class TOxalGridTableView;

// The grid control: it holds views and shows the active one. Its update
// bracket holds every view's redrawing and reordering until the last end.
class TOxalGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TOxalGrid(QWidget *parent = nullptr);

    // The grid takes the view over; the first view added becomes active.
    void addView(TOxalGridTableView *view);
    const QList<TOxalGridTableView *> &views() const { return m_views; }
    TOxalGridTableView *activeView() const { return m_active; }
    void setActiveView(TOxalGridTableView *view);

    void beginUpdate();
    void endUpdate();
    bool isLocked() const { return m_locks > 0; }

    // The look-and-feel kind the framework chooses for its grids.
    enum LookAndFeel { StandardLook, Office11Look };
    void setLookAndFeel(LookAndFeel kind) { m_lookAndFeel = kind; }
    LookAndFeel lookAndFeel() const { return m_lookAndFeel; }
    void setNativeStyle(bool on) { m_nativeStyle = on; }
    bool nativeStyle() const { return m_nativeStyle; }

private:
    QStackedLayout *m_layout = nullptr;
    QList<TOxalGridTableView *> m_views;
    TOxalGridTableView *m_active = nullptr;
    int m_locks = 0;
    LookAndFeel m_lookAndFeel = StandardLook;
    bool m_nativeStyle = false;
};
