/*
 * Draws the grid's cells and edits their values, for group rows and data cells alike. Painting
 * lets the view draw the cell first, then fills a style option from the column, the row and the
 * edit item, lays the selection style over it, offers it to the column's hook, and draws what is
 * left to draw. Editing picks a widget by the cell's edit item or number kind, and the steps that
 * fill it and read it back recognise it by its widget type. Check boxes have no editor and are
 * toggled straight from the mouse or the keyboard.
 */
#include "Oxal_GridCellDelegate.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridDateTimeText.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridNumberEditor.h"
#include "Oxal_GridStyle.h"
#include "Oxal_GridTableView.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>

namespace {

// Writes to the highlight roles, so it shows only on selected cells. Parts the style leaves unset
// keep what the option already has.
void applyStyle(QStyleOptionViewItem &option, const TOxalGridStyle *style)
{
    if (!style)
        return;
    if (style->background)
        option.palette.setColor(QPalette::Highlight, *style->background);
    if (style->textColor)
        option.palette.setColor(QPalette::HighlightedText, *style->textColor);
    if (style->font)
        option.font = *style->font;
}

// Date and time get their own editors, and any other kind gets the combined one. A time has no day
// to pick, so its calendar popup is turned off.
QDateTimeEdit *dateTimeEditor(TOxalGridEditItem::Kind kind, QWidget *parent)
{
    QDateTimeEdit *editor = kind == TOxalGridEditItem::Date  ? new QDateEdit(parent)
                            : kind == TOxalGridEditItem::Time ? new QTimeEdit(parent)
                                                              : new QDateTimeEdit(parent);
    editor->setCalendarPopup(kind != TOxalGridEditItem::Time);
    return editor;
}

// Each button reports its own number from 0, captured by value because the loop variable is gone
// when the click comes. The item is the connection's context, so the link ends with the item if
// that is deleted first.
QWidget *buttonEditor(TOxalGridEditItem *item, QWidget *parent)
{
    auto *editor = new QLineEdit(parent);
    editor->setReadOnly(item->isReadOnly());
    const QIcon icon = parent->style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (int i = 0; i < item->buttonCount(); ++i)
        QObject::connect(editor->addAction(icon, QLineEdit::TrailingPosition), &QAction::triggered, item,
                         [item, i] { emit item->buttonClicked(i); });
    return editor;
}

// A picture list that posts at once ends its edit on the choice.
QWidget *comboEditor(TOxalGridEditItem *item, QWidget *parent, TOxalGridCellDelegate *delegate)
{
    auto *editor = new QComboBox(parent);
    // The entry's value travels as the combo's item data, where setModelData reads it back, so
    // entries with equal or hidden descriptions still write the right value.
    for (const auto &entry : item->entries())
        editor->addItem(item->image(entry.imageIndex), item->showDescriptions() ? entry.description : QString(),
                        entry.value);
    // The signal used is sent for a choice of the user, not when setEditorData sets the index, so
    // opening the editor posts nothing. The commit must precede the close, which gives the editor
    // up.
    if (item->immediatePost())
        QObject::connect(editor, &QComboBox::activated, delegate, [delegate, editor] {
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor);
        });
    return editor;
}

// Reads a number typed with the given separator: "1,5" with a comma becomes "1.5" and gives 1.5.
// Empty or unreadable text gives a null value, not zero, so that clearing the editor clears the
// cell.
QVariant amountOf(const QString &text, QChar decimalSeparator)
{
    QString plain = text.trimmed();
    plain.replace(decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return plain.isEmpty() || !ok ? QVariant() : QVariant(value);
}

// The colours of a cell are those of its state, as the style picks them.
QPalette::ColorGroup drawnColorGroup(const QStyleOptionViewItem &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// Goes by the stored type, not by the number: a double of 1001 is no integer here, and neither is
// a bool.
bool isIntegerValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

TOxalGridCellDelegate::TOxalGridCellDelegate(TOxalGridTableView &view) : QStyledItemDelegate(&view), m_view(view) {}

// Gives null for a row without a record, for a section without a column, and for a cell that has
// no edit item. Callers take null as a plain cell, so they need not tell these cases apart.
TOxalGridEditItem *TOxalGridCellDelegate::itemOf(const QModelIndex &index) const
{
    const int column = m_view.gridModel()->viewColumn(index.column());
    const int row = m_view.gridModel()->dataRow(index.row());
    return column < 0 || row < 0 ? nullptr : m_view.column(column)->itemForRow(row);
}

// The mark is a square of at most 11 pixels that leaves at least four of the row's height free. A
// row 20 high gets 11, centred; one 12 high gets 8. Deeper levels move it right by their indent.
QRect TOxalGridCellDelegate::expandMarkRect(const QRect &row, int level)
{
    const int side = qMin(11, row.height() - 4);
    return QRect(row.left() + groupIndent(level) + 4, row.center().y() - side / 2, side, side);
}

// A group row is one text over the whole row: each cell draws the part of
// it that falls inside the cell.
void TOxalGridCellDelegate::paintGroupRow(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const QTableView *table = m_view.table();
    const int group = m_view.gridModel()->groupOf(index.row());
    const int level = m_view.groupLevel(group);
    const int lastSection = m_view.gridModel()->columnCount() - 1;
    // Viewport positions go negative when the table is scrolled sideways. Measuring from them
    // gives every cell of the row the same full rectangle, so the pieces of text and mark meet at
    // the cells' borders.
    const int left = table->columnViewportPosition(0);
    const int right = table->columnViewportPosition(lastSection) + table->columnWidth(lastSection);
    // At least as wide as the viewport, so that narrow columns do not shorten the row's rectangle.
    const QRect row(left, option.rect.top(), qMax(right - left, table->viewport()->width()), option.rect.height());
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QVariant font = index.data(Qt::FontRole);
    painter->save();
    painter->setClipRect(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    // The selection wins over the row's own background, and the button colour stands in when there
    // is neither. The text colour below is chosen in the same order.
    painter->fillRect(option.rect, selected ? option.palette.highlight()
                                            : background.isValid() ? background.value<QBrush>() : option.palette.button());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : foreground.isValid() ? foreground.value<QBrush>().color() : option.palette.buttonText().color());
    if (font.isValid())
        painter->setFont(font.value<QFont>());
    const QRect mark = expandMarkRect(row, level);
    painter->drawRect(mark);
    // The horizontal stroke is drawn in both states, and the vertical one is added for a collapsed
    // group: a minus when open, a plus when closed.
    painter->drawLine(mark.left() + 2, mark.center().y(), mark.right() - 2, mark.center().y());
    if (!m_view.isGroupExpanded(group))
        painter->drawLine(mark.center().x(), mark.top() + 2, mark.center().x(), mark.bottom() - 2);
    // Moves the left edge to six pixels past the mark, so the text follows the level's indent.
    painter->drawText(row.adjusted(mark.right() + 6 - row.left(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    // The clip, pen and font go back before the next cell is drawn with the same painter.
    painter->restore();
    drawRowSeparator(painter, option.rect);
}

// Must run after initStyleOption, because it may copy the text colour set there into the
// highlight's text. Which of the two styles applies depends on the table's keyboard focus, not on
// whether its window is active. Cells that are not selected are left alone.
void TOxalGridCellDelegate::applySelectionStyle(QStyleOptionViewItem &option) const
{
    const TOxalGridStyleSheet *sheet = m_view.viewStyleSheet();
    if (!sheet || !(option.state & QStyle::State_Selected))
        return;
    const bool active = m_view.table()->hasFocus();
    const TOxalGridStyle *style = active ? sheet->selection : sheet->inactiveSelection;
    // A selection style that names no text colour keeps the rows' own: the
    // highlight's text is meant for the highlight's colour, not the style's.
    if (style && style->background && !style->textColor)
        option.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
    applyStyle(option, style);
    if (!active) // the style is the whole inactive look, not Qt's own
        option.palette.setCurrentColorGroup(QPalette::Active);
}

// Fills the lowest pixels inside the rectangle, not below it: for a rectangle from 0 to 19 and a
// width of 2 it covers 18 and 19. It has to be drawn after the cell's background, which would hide
// it.
void TOxalGridCellDelegate::drawRowSeparator(QPainter *painter, const QRect &rect) const
{
    const int width = m_view.rowSeparatorWidth();
    if (width > 0)
        painter->fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), m_view.rowSeparatorColor());
}

// A data cell's look in one pass: its value is read once for the text, the
// check box and the picture, where the item model would read it per role.
void TOxalGridCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    const TOxalGridModel *model = m_view.gridModel();
    const int row = model->dataRow(index.row());
    const int column = model->viewColumn(index.column());
    // Rows without a record, sections without a column and indexes of another model have no grid
    // column or value to ask, so Qt's own reading by roles serves them.
    if (row < 0 || column < 0 || index.model() != model) {
        QStyledItemDelegate::initStyleOption(option, index);
        return;
    }
    const TOxalGridColumn &c = *m_view.column(column);
    const TOxalGridStyle *own = c.contentStyle;
    const TOxalGridStyle *sheet = model->rowStyle(row);
    // Chooses each property by itself: the column's style first, then the row's, then nothing. A
    // column that sets only a font thus still shows the row's background.
    auto pick = [&](auto member) { return own && own->*member ? own->*member : sheet ? sheet->*member : std::nullopt; };
    option->index = index;
    if (const auto font = pick(&TOxalGridStyle::font)) {
        // Resolving takes from the cell's font whatever the style's font leaves open, and the
        // metrics must follow the new font.
        option->font = font->resolve(option->font);
        option->fontMetrics = QFontMetrics(option->font);
    }
    if (const auto text = pick(&TOxalGridStyle::textColor))
        option->palette.setBrush(QPalette::Text, *text);
    if (const auto background = pick(&TOxalGridStyle::background))
        option->backgroundBrush = *background;
    const TOxalGridEditItem *item = c.itemForRow(row);
    const QVariant value = m_view.value(row, column);
    if (item) {
        option->displayAlignment = item->alignment();
        if (item->kind() == TOxalGridEditItem::CheckBox) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = item->checkState(value);
        } else if (item->kind() == TOxalGridEditItem::ImageCombo) {
            // A value that matches no entry has a negative index and gets no picture; it must not
            // be used to look into the entries.
            const int entry = item->entryOf(value);
            const QIcon image = entry < 0 ? QIcon() : item->image(item->entries()[entry].imageIndex);
            if (!image.isNull()) {
                option->features |= QStyleOptionViewItem::HasDecoration;
                option->icon = image;
                option->decorationSize = image.actualSize(option->decorationSize, QIcon::Normal, QIcon::On);
            }
        }
    }
    option->features |= QStyleOptionViewItem::HasDisplay;
    option->text = m_view.displayTextOf(row, column, value);
    // Qt's own delegate clears this as well, which keeps styles from running animations for a
    // cell.
    option->styleObject = nullptr;
}

// Qt's base initStyleOption calls this to turn a value into text. Dates with times go through the
// grid's own formatter, and only whole numbers lose their group separators; a double keeps the
// locale's.
QString TOxalGridCellDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.typeId() == QMetaType::QDateTime)
        return Oxal_GridDateTimeText(value.toDateTime(), locale.dateFormat(QLocale::ShortFormat),
                                     locale.timeFormat(QLocale::ShortFormat), locale);
    if (isIntegerValue(value)) {
        // Whole numbers in plain columns are mostly IDs and codes: "1001",
        // never the locale's "1.001".
        QLocale plain = locale;
        plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
        return QStyledItemDelegate::displayText(value, plain);
    }
    return QStyledItemDelegate::displayText(value, locale);
}

// The order decides who draws: group rows first, then the view's own record cell, then the
// column's hook, and last the common drawing. The first to take the cell ends the work.
void TOxalGridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_view.gridModel()->rowKind(index.row()) == TOxalGridGrouping::GroupRow) {
        paintGroupRow(painter, option, index);
        return;
    }
    // A view that answers true has drawn the whole cell, so neither the styles below nor the row
    // separator are applied to it.
    if (m_view.paintRecordCell(painter, option, index))
        return;
    // The steps below change the option, so they work on a copy: first the cell's look, then the
    // selection over it, then the hook, which must see the final colours.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    applySelectionStyle(opt);
    const int column = m_view.gridModel()->viewColumn(index.column());
    const TOxalGridColumn *gridColumn = column < 0 ? nullptr : m_view.column(column);
    if (gridColumn && gridColumn->onCustomDrawCell && m_view.gridModel()->dataRow(index.row()) >= 0
        && drawnByColumn(painter, opt, *gridColumn))
        return;
    drawCell(painter, opt);
    drawRowSeparator(painter, opt.rect);
}

// The column's hook sees the cell's colours as they would be drawn and may
// change them. A selected cell's background is its highlight: the style
// draws that over any other background.
bool TOxalGridCellDelegate::drawnByColumn(QPainter *painter, QStyleOptionViewItem &option,
                                          const TOxalGridColumn &column) const
{
    // Returns true when the hook has drawn the cell itself. Otherwise the font, text and colours
    // it left are put back into the option, and the caller draws the cell with them.
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = drawnColorGroup(option);
    const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
    TOxalGridCellDraw cell;
    cell.painter = painter;
    cell.rect = option.rect;
    cell.row = m_view.gridModel()->dataRow(option.index.row());
    // The hook gets the value as edited, beside the text already formatted for display.
    cell.value = option.index.data(Qt::EditRole);
    cell.text = option.text;
    cell.selected = selected;
    cell.font = option.font;
    cell.textColor = option.palette.color(group, textRole);
    cell.background = selected                                     ? option.palette.color(group, QPalette::Highlight)
                      : option.backgroundBrush.style() == Qt::NoBrush ? option.palette.color(group, QPalette::Base)
                                                                      : option.backgroundBrush.color();
    // Remembered so that an untouched background is not written back: a cell without a brush would
    // otherwise become one filled with the base colour, and a patterned brush would turn plain.
    const QColor background = cell.background;
    if (column.onCustomDrawCell(column, cell))
        return true;
    option.font = cell.font;
    option.text = cell.text;
    option.palette.setColor(textRole, cell.textColor);
    if (cell.background == background)
        return false;
    if (selected)
        option.palette.setColor(QPalette::Highlight, cell.background);
    else
        option.backgroundBrush = cell.background;
    return false;
}

// Draws the check box once for each mix of state, size, palette and pixel ratio, and reuses the
// picture for later cells. The focus is taken out of the state, as drawCell leaves the focus to
// the style and it would only double the pictures.
QPixmap TOxalGridCellDelegate::checkIndicator(const QStyleOptionViewItem &option, const QSize &size) const
{
    QStyle::State state = option.state & ~QStyle::State_HasFocus;
    state |= option.checkState == Qt::Checked ? QStyle::State_On
             : option.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                        : QStyle::State_Off;
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    const qint64 palette = option.palette.cacheKey();
    for (const CheckIndicator &drawn : m_checkIndicators)
        if (drawn.state == state && drawn.size == size && drawn.palette == palette && drawn.ratio == ratio)
            return drawn.pixmap;
    // The pixmap is sized in device pixels: 13 by 13 at a ratio of 2 becomes 26 by 26. Setting the
    // ratio before painting lets the style draw in the cell's own units.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, and the cell's background has to show through around
    // the box.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionViewItem indicator = option;
    indicator.rect = QRect(QPoint(0, 0), size);
    indicator.state = state;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &indicator, &painter, option.widget);
    // Painting must be finished before the pixmap is copied into the cache.
    painter.end();
    // Changing a palette gives it a new key, so pictures of old palettes would pile up. The whole
    // cache is dropped at 64 and fills again as cells are drawn.
    if (m_checkIndicators.size() >= 64)
        m_checkIndicators.clear();
    m_checkIndicators.push_back({state, size, palette, ratio, pixmap});
    return pixmap;
}

// Tells whether drawPlainTextCell can stand in for the style. It lays out a single line and no
// picture or check box, so cells with any of these, wrapped text or line breaks go to the style,
// as does everything while m_styledBySheets is set.
bool TOxalGridCellDelegate::isPlainTextCell(const QStyleOptionViewItem &option) const
{
    constexpr auto extras = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                            | QStyleOptionViewItem::WrapText;
    return !m_styledBySheets && !(option.features & extras) && !(option.state & QStyle::State_Editing)
           && !option.text.contains(QChar::LineSeparator) && !option.text.contains(QLatin1Char('\n'));
}

// The style lays a cell's text out four times (its size for three of the
// cell's rectangles, its elision, its drawing); a plain one-line text is laid
// out once here, placed as the style places it, and the style still draws
// the background, the selection and the focus frame.
void TOxalGridCellDelegate::drawPlainTextCell(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QStyle *style) const
{
    const QWidget *widget = option.widget;
    painter->save();
    // Narrows a clip that is already set, so the text does not run outside it, and sets a new one
    // only when there is none.
    painter->setClipRect(option.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool selected = option.state & QStyle::State_Selected;
    if (!option.text.isEmpty()) {
        const QPalette::ColorRole text = selected ? QPalette::HighlightedText : QPalette::Text;
        painter->setPen(option.palette.color(drawnColorGroup(option), text));
        // The text starts one pixel inside the focus frame's margin on both sides: with a margin
        // of 2, a cell 100 wide leaves 94 for the text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        // Lines break only at explicit breaks, and the cell has none, so a long text stays on one
        // line and its natural width can be compared with the room.
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
        QTextLayout layout(option.text, option.font);
        layout.setTextOption(textOption);
        // Run again after the text is shortened, because a new text drops the lines laid out
        // before.
        auto layOut = [&] {
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(textRect.width());
            layout.endLayout();
            return line;
        };
        QTextLine line = layOut();
        // Only a text that is too wide is elided and laid out a second time. With eliding off, it
        // is left whole and the clip cuts it.
        if (line.naturalTextWidth() > textRect.width() && option.textElideMode != Qt::ElideNone) {
            layout.setText(QFontMetrics(option.font).elidedText(option.text, option.textElideMode, textRect.width()));
            line = layOut();
        }
        const QRect lineRect = QStyle::alignedRect(option.direction, option.displayAlignment,
                                                   QSize(textRect.width(), int(line.height())), textRect);
        layout.draw(painter, QPointF(textRect.left(), lineRect.top()));
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the common base part, such as state, palette and direction, as the two
        // option types differ beyond it.
        focus.QStyleOption::operator=(option);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = option.palette.color(enabled ? QPalette::Normal : QPalette::Disabled,
                                                     selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

// A check box cell has no text: the style draws its background and focus,
// and its indicator comes from the drawn-once pictures.
void TOxalGridCellDelegate::drawCell(QPainter *painter, QStyleOptionViewItem &option) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    if (isPlainTextCell(option)) {
        drawPlainTextCell(painter, option, style);
        return;
    }
    if (!(option.features & QStyleOptionViewItem::HasCheckIndicator) || !option.text.isEmpty()) {
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
        return;
    }
    // Asked before the feature flag is cleared, since the style finds the box's place only while
    // the option says there is one.
    const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
    const QPixmap indicator = checkIndicator(option, check.size());
    // Keeps the style from drawing its own box under the cached one. The option stays changed,
    // which is why the caller passes its own copy.
    option.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
    painter->drawPixmap(check.topLeft(), indicator);
}

// Colours whichever editor was made. A null result is passed on and means that no editor opens.
QWidget *TOxalGridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QWidget *editor = createItemEditor(parent, option, index);
    if (editor)
        applyEditorColors(editor);
    return editor;
}

// An invalid colour adds no rule, and with neither colour valid no sheet is set, so the editor
// keeps the style's native look. The rules match any widget, the editor's inner ones included.
void TOxalGridCellDelegate::applyEditorColors(QWidget *editor) const
{
    const QColor normal = m_view.editorNormalColor();
    const QColor focused = m_view.editorFocusedColor();
    QString sheet;
    if (normal.isValid())
        sheet += QStringLiteral("* { background-color: %1; }").arg(normal.name());
    if (focused.isValid())
        sheet += QStringLiteral("*:focus { background-color: %1; }").arg(focused.name());
    if (!sheet.isEmpty())
        editor->setStyleSheet(sheet);
}

// The edit item decides the widget, and the column's number kind counts only for cells without an
// item or with an amount. setEditorData and setModelData find their way by the widget's type, so a
// new kind of widget here may need a branch in both.
QWidget *TOxalGridCellDelegate::createItemEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    TOxalGridEditItem *item = itemOf(index);
    const TOxalGridTableView::NumberKind number = numberKindOf(index);
    if (!item && number != TOxalGridTableView::NumberKind::None)
        return Oxal_NewGridNumberEditor(parent, decimalSeparatorOf(index),
                                        number == TOxalGridTableView::NumberKind::Fraction);
    if (!item)
        return QStyledItemDelegate::createEditor(parent, option, index);
    switch (item->kind()) {
    // No editor opens for a check box; editorEvent toggles it in place.
    case TOxalGridEditItem::CheckBox:
        return nullptr;
    case TOxalGridEditItem::ImageCombo:
        return comboEditor(item, parent, const_cast<TOxalGridCellDelegate *>(this)); // the signals are not const
    case TOxalGridEditItem::Date:
    case TOxalGridEditItem::DateTime:
    case TOxalGridEditItem::Time:
        return dateTimeEditor(item->kind(), parent);
    case TOxalGridEditItem::ButtonEdit:
        return buttonEditor(item, parent);
    case TOxalGridEditItem::Memo: {
        auto *editor = new QPlainTextEdit(parent);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (item->popupWidth() > 0)
            editor->setMinimumWidth(item->popupWidth());
        return editor;
    }
    // An amount takes fractions unless the column is known to hold whole numbers, so a column of
    // no number kind still accepts them. Without an item the test above is stricter and asks for a
    // fraction column.
    default: {
        QLineEdit *editor = item->kind() == TOxalGridEditItem::Amount
                                ? Oxal_NewGridNumberEditor(parent, item->separators().decimalSeparator,
                                                           number != TOxalGridTableView::NumberKind::Whole)
                                : new QLineEdit(parent);
        editor->setAlignment(item->alignment());
        editor->setReadOnly(item->isReadOnly());
        return editor;
    }
    }
}

TOxalGridTableView::NumberKind TOxalGridCellDelegate::numberKindOf(const QModelIndex &index) const
{
    const int column = m_view.gridModel()->viewColumn(index.column());
    return column < 0 ? TOxalGridTableView::NumberKind::None : m_view.numberKind(column);
}

// Used both to show a number and to read it back, so the two always agree on the separator.
// Without an item it is the first character of the locale's decimal point.
QChar TOxalGridCellDelegate::decimalSeparatorOf(const QModelIndex &index) const
{
    const TOxalGridEditItem *item = itemOf(index);
    return item ? item->separators().decimalSeparator : m_view.locale().decimalPoint().at(0);
}

// A number cell without an item reads and writes its number as the line
// editor shows it, with the separator it was typed with.
bool TOxalGridCellDelegate::editsNumberText(QWidget *editor, const QModelIndex &index) const
{
    // Also makes the callers' casts to QLineEdit valid, as they follow only after a true answer.
    if (!qobject_cast<QLineEdit *>(editor))
        return false;
    const TOxalGridEditItem *item = itemOf(index);
    // An item overrules the column: a text item on a number column is edited as text, and only the
    // amount kind as a number.
    return item ? item->kind() == TOxalGridEditItem::Amount
                : numberKindOf(index) != TOxalGridTableView::NumberKind::None;
}

void TOxalGridCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    TOxalGridEditItem *item = itemOf(index);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A value without an entry leaves the combo with nothing chosen.
        combo->setCurrentIndex(item ? item->entryOf(value) : -1);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        memo->setPlainText(value.toString());
    } else if (editsNumberText(editor, index)) {
        // Every digit of the value, never an exponent: what is shown is what is written back.
        const QString digits = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        // 1234567.5 with a comma is shown as "1234567,5", without group separators, which amountOf
        // reads back. A null value has to be tested for, as it would turn into "0".
        static_cast<QLineEdit *>(editor)->setText(
            value.isNull() ? QString() : QString(digits).replace(QLatin1Char('.'), decimalSeparatorOf(index)));
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

// Mirrors setEditorData branch by branch, and must keep the same order and tests, so that a value
// is read in the form it was shown.
void TOxalGridCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    TOxalGridEditItem *item = itemOf(index);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // Writes the entry's value, not its description; with nothing chosen this is an invalid
        // value.
        model->setData(index, combo->currentData());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        const QString text = memo->toPlainText();
        // The memo widget sets no limit while typing, so the text is cut here. A length of zero or
        // less means no limit.
        model->setData(index, item && item->maxLength() > 0 ? text.left(item->maxLength()) : text);
    } else if (editsNumberText(editor, index)) {
        model->setData(index, amountOf(static_cast<QLineEdit *>(editor)->text(), decimalSeparatorOf(index)));
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

// Toggles check box cells, which have no editor; other cells keep Qt's handling. A left click
// counts when released anywhere inside the cell, not just on the box, and the space bar does the
// same.
bool TOxalGridCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    TOxalGridEditItem *item = itemOf(index);
    if (!item || item->kind() != TOxalGridEditItem::CheckBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const bool click = event->type() == QEvent::MouseButtonRelease
                       && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                       && option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    // Returning false leaves the event to the view, so a cell that cannot be edited still reacts
    // to it as usual.
    if (!(click || space) || !(model->flags(index) & Qt::ItemIsEditable) || item->isReadOnly())
        return false;
    // A toggle is an edit like any other: the view's hook may refuse it (a
    // window that takes its lock first, or is not in edit mode).
    if (m_view.onEditing) {
        const auto *gridModel = m_view.gridModel();
        // A refusal still counts the event as handled, so the view does nothing more with it. The
        // hook gets the record's row and the grid's column, not the table's positions.
        if (!m_view.onEditing(gridModel->dataRow(index.row()), gridModel->viewColumn(index.column())))
            return true;
    }
    return model->setData(index, item->valueAfterClick(index.data(Qt::EditRole)), Qt::EditRole);
}
