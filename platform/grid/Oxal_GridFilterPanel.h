#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;
class TOxalGridTableView;

// The panel under a view's body while it has a filter: a button that drops
// the filter, the switch that turns it off and on again, the filter as a
// line of text and the button of the filter builder. Shown always, it
// invites to define a filter while there is none.
class TOxalGridFilterPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TOxalGridFilterPanel(TOxalGridTableView &view);

    void setAlwaysShown(bool on);
    bool alwaysShown() const { return m_alwaysShown; }
    QString text() const;
    QCheckBox *activeSwitch() const { return m_switch; }
    QToolButton *clearButton() const { return m_clear; }
    QToolButton *builderButton() const { return m_builder; }
    // The view's filter changed.
    void refresh();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void switchFilter(bool active);
    void clearFilter();

    TOxalGridTableView &m_view;
    QToolButton *m_clear = nullptr;
    QCheckBox *m_switch = nullptr;
    QLabel *m_text = nullptr;
    QToolButton *m_builder = nullptr;
    bool m_alwaysShown = false;
};
