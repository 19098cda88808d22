/*
 * Shows the view's filter as a strip of widgets and passes clicks on them back to the view. The
 * filter itself stays in the view's data controller: the switch and the clear button change it
 * there and then call applyFilter, while refresh copies its state into the widgets. The panel's
 * only state of its own is whether it stays visible without a filter.
 */
#include "Oxal_GridFilterPanel.h"

#include "Oxal_GridFilterValues.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

TOxalGridFilterPanel::TOxalGridFilterPanel(TOxalGridTableView &view) : QWidget(&view), m_view(view)
{
    m_clear = new QToolButton(this);
    m_clear->setText(QStringLiteral("x"));
    m_clear->setAutoRaise(true);
    m_switch = new QCheckBox(this);
    m_text = new QLabel(this);
    m_builder = new QToolButton(this);
    m_builder->setText(Oxal_GridText(TOxalGridText::FilterCustomize));
    m_builder->setToolTip(Oxal_GridText(TOxalGridText::FilterBuilderCaption));
    m_builder->setAutoRaise(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(m_clear);
    layout->addWidget(m_switch);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_builder);
    connect(m_clear, &QToolButton::clicked, this, &TOxalGridFilterPanel::clearFilter);
    // Listens to clicked and not toggled: setChecked in refresh does not emit clicked, so a
    // refresh cannot set the filter off again.
    connect(m_switch, &QCheckBox::clicked, this, &TOxalGridFilterPanel::switchFilter);
    connect(m_builder, &QToolButton::clicked, &m_view, &TOxalGridTableView::showFilterBuilder);
    refresh();
}

void TOxalGridFilterPanel::setAlwaysShown(bool on)
{
    m_alwaysShown = on;
    refresh();
}

QString TOxalGridFilterPanel::text() const
{
    return m_text->text();
}

void TOxalGridFilterPanel::refresh()
{
    const TOxalGridFilter &filter = m_view.dataController().filter();
    const bool empty = filter.isEmpty();
    m_clear->setVisible(!empty);
    m_switch->setVisible(!empty);
    m_switch->setChecked(filter.isActive());
    m_text->setText(empty ? Oxal_GridText(TOxalGridText::FilterDefineHint) : Oxal_GridFilterText(m_view, filter));
    // The text is greyed only for a filter that exists but is switched off; the hint shown without
    // a filter stays enabled.
    m_text->setEnabled(empty || filter.isActive());
    setVisible(m_alwaysShown || !empty);
}

// A click on the invitation or on the filter's text opens the builder.
void TOxalGridFilterPanel::mousePressEvent(QMouseEvent *event)
{
    // The label's geometry and the event position are both in panel coordinates. Other buttons and
    // places keep the default handling.
    if (event->button() != Qt::LeftButton || !m_text->geometry().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_view.showFilterBuilder();
}

void TOxalGridFilterPanel::switchFilter(bool active)
{
    // Only the active flag changes, so the conditions are still there when the switch is turned on
    // again.
    m_view.dataController().filter().setActive(active);
    m_view.applyFilter();
}

void TOxalGridFilterPanel::clearFilter()
{
    m_view.dataController().filter().clear();
    // Dropping a filter that was switched off must not leave the next one inactive, so the flag is
    // set on before the view applies the change.
    m_view.dataController().filter().setActive(true);
    m_view.applyFilter();
}
