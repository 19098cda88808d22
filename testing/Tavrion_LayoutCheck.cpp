#include "Tavrion_LayoutCheck.h"

#include <Oxal_DateEdit.h>
#include <Oxal_GridHeader.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

QString layoutCheckName(const QWidget &control, const QString &text)
{
    const QString name = control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                                        : control.objectName();
    return QStringLiteral("%1 \"%2\" (%3 px)").arg(name, text).arg(control.width());
}

QString layoutCheckText(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(&control))
        return edit->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    return {};
}

// A scroll area's content may be larger than its viewport: the user scrolls.
bool layoutCheckScrolls(const QWidget &panel)
{
    const QWidget *area = panel.parentWidget();
    return area && qobject_cast<const QAbstractScrollArea *>(area)
           && static_cast<const QAbstractScrollArea *>(area)->viewport() == &panel;
}

// A grid's corner button, where its headers meet, is of no size while the
// row header has no width, as in an empty grid: nothing of it is meant to be
// seen then.
bool layoutCheckGridCorner(const QWidget &control)
{
    return control.inherits("QTableCornerButton");
}

// Cut by one of its panels up to the window: part of it lies outside.
bool layoutCheckClipped(const QWidget &control, const QWidget &window)
{
    QRect rect = control.geometry();
    for (const QWidget *panel = control.parentWidget(); panel; panel = panel->parentWidget()) {
        if (layoutCheckScrolls(*panel))
            return false;
        if (!panel->rect().contains(rect))
            return true;
        if (panel == &window)
            return false;
        rect.translate(panel->pos());
    }
    return false;
}

void layoutCheckLabels(const QWidget &window, QStringList &cut)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        if (label->width() < label->sizeHint().width())
            cut << layoutCheckName(*label, label->text());
    }
}

void layoutCheckDates(const QWidget &window, QStringList &cut)
{
    for (const TOxalCustomDateEdit *date : window.findChildren<TOxalCustomDateEdit *>())
        if (date->isVisible() && date->width() < date->minimumSizeHint().width())
            cut << layoutCheckName(*date, date->text());
}

// A combo box shows only its current entry: it must show all of it.
void layoutCheckCombos(const QWidget &window, QStringList &cut)
{
    for (const QComboBox *combo : window.findChildren<QComboBox *>()) {
        if (!combo->isVisible() || combo->currentText().isEmpty())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        // Measured as the combo box measures its entries for its own size.
        const QSize text(combo->fontMetrics().boundingRect(combo->currentText()).width(), combo->fontMetrics().height());
        const int needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
        if (combo->width() < needed)
            cut << layoutCheckName(*combo, combo->currentText());
    }
}

// A read-only field is there to be read: its text cannot be scrolled by typing.
void layoutCheckReadOnlyFields(const QWidget &window, QStringList &cut)
{
    // What a line edit keeps free on each side of its text, inside its frame.
    constexpr int lineEditMargin = 2;
    for (const QLineEdit *edit : window.findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || !edit->isReadOnly() || edit->text().isEmpty())
            continue;
        QStyleOptionFrame option;
        option.initFrom(edit);
        const QMargins margins = edit->textMargins();
        const QSize text(edit->fontMetrics().horizontalAdvance(edit->text()) + margins.left() + margins.right()
                             + 2 * lineEditMargin,
                         edit->fontMetrics().height());
        int needed = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width();
        for (const QAction *action : edit->actions())
            if (action->isVisible())
                needed += edit->height();
        if (edit->width() < needed)
            cut << layoutCheckName(*edit, edit->text());
    }
}

// A list a user picks from shows more than one of its rows at a time.
void layoutCheckLists(const QWidget &window, QStringList &cut)
{
    constexpr int fewestShownRows = 2;
    for (const QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model() || view->model()->rowCount(view->rootIndex()) < fewestShownRows)
            continue;
        // The height the first row is shown at, which a grid may keep below
        // what its content would ask for.
        int rowHeight = view->visualRect(view->model()->index(0, 0, view->rootIndex())).height();
        if (rowHeight <= 0)
            rowHeight = view->sizeHintForRow(0);
        if (rowHeight > 0 && view->viewport()->height() < fewestShownRows * rowHeight)
            cut << layoutCheckName(*view, QStringLiteral("%1 rows").arg(view->model()->rowCount(view->rootIndex())))
                       + QStringLiteral(" shows less than %1 rows").arg(fewestShownRows);
    }
}

// Measured in the font the heading is drawn in: a grid's header style is often bold.
int layoutCheckHeaderNeeds(const QHeaderView &header, int section, const QString &text)
{
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QVariant font = header.model()->headerData(section, header.orientation(), Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>().resolve(header.font()) : header.font());
    return metrics.horizontalAdvance(text) + 2 * margin;
}

// A column narrower than its heading leaves the user guessing what it holds;
// an indicator column that the window keeps narrow on purpose shows its
// heading whole as its hint.
void layoutCheckColumns(const QWidget &window, QStringList &cut)
{
    for (const QHeaderView *header : window.findChildren<QHeaderView *>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)
                || header->model()->headerData(section, Qt::Horizontal, Oxal_GridCompactHeadingRole).toBool())
                continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            if (!text.isEmpty() && header->sectionSize(section) < layoutCheckHeaderNeeds(*header, section, text))
                cut << QStringLiteral("column \"%1\" (%2 px) narrower than its heading").arg(text).arg(header->sectionSize(section));
        }
    }
}

void layoutCheckToolBars(const QWidget &window, QStringList &cut)
{
    for (const QToolBar *bar : window.findChildren<QToolBar *>()) {
        if (!bar->isVisible())
            continue;
        QList<const QWidget *> buttons;
        for (QAction *action : bar->actions()) {
            const QWidget *button = bar->widgetForAction(action);
            if (button && !button->isVisible() && action->isVisible() && !action->isSeparator())
                cut << QStringLiteral("tool bar action \"%1\" behind the overflow button").arg(action->iconText());
            if (!button || !button->isVisible())
                continue;
            if (qobject_cast<const QToolButton *>(button) && button->width() < button->sizeHint().width())
                cut << layoutCheckName(*button, action->iconText());
            buttons << button;
        }
        std::sort(buttons.begin(), buttons.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        for (qsizetype i = 1; i < buttons.size(); ++i)
            if (buttons.at(i)->geometry().intersects(buttons.at(i - 1)->geometry()))
                cut << layoutCheckName(*buttons.at(i), layoutCheckText(*buttons.at(i))) + QStringLiteral(" over its neighbour");
    }
}

void layoutCheckEdges(const QWidget &window, QStringList &cut)
{
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        const bool shows = qobject_cast<const QLabel *>(control) || qobject_cast<const QLineEdit *>(control)
                           || qobject_cast<const QAbstractButton *>(control);
        if (!shows || !control->isVisible() || layoutCheckGridCorner(*control))
            continue;
        if (control->geometry().isEmpty())
            cut << layoutCheckName(*control, layoutCheckText(*control)) + QStringLiteral(" of no size");
        else if (layoutCheckClipped(*control, window))
            cut << layoutCheckName(*control, layoutCheckText(*control)) + QStringLiteral(" past its panel");
    }
}

} // namespace

QStringList Tavrion_CutControls(const QWidget &window)
{
    QStringList cut;
    layoutCheckLabels(window, cut);
    layoutCheckDates(window, cut);
    layoutCheckCombos(window, cut);
    layoutCheckReadOnlyFields(window, cut);
    layoutCheckLists(window, cut);
    layoutCheckColumns(window, cut);
    layoutCheckToolBars(window, cut);
    layoutCheckEdges(window, cut);
    cut.removeDuplicates();
    return cut;
}

QString Tavrion_OffScreen(const QWidget &popup)
{
    const QScreen *screen = popup.screen();
    if (!screen)
        return QStringLiteral("no screen");
    const QRect available = screen->availableGeometry();
    const QRect frame = popup.frameGeometry();
    if (available.contains(frame))
        return {};
    return QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(available.x())
        .arg(available.y())
        .arg(available.width())
        .arg(available.height());
}
