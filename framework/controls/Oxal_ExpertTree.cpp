/*
 * Keeps the current step of a wizard and shows it as boxes, connectors, button states and a
 * notebook page. Moves by the user, from a click on a step or from a linked button, must pass
 * CanChange and end in SetItemIndex, which repaints both steps involved, turns the notebook,
 * updates the buttons and emits OnChange. Painting fills m_rects, which hit testing reads. The
 * handlers that linked buttons had before are kept in m_oldClicks and called after the tree's own
 * move.
 */
#include "Oxal_ExpertTree.h"

#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

namespace {

const QStringList ExpertTreeDefaultItems = {QStringLiteral("Expert tree"), QStringLiteral("Step one"),
                                            QStringLiteral("Step two"), QStringLiteral("Step three"),
                                            QStringLiteral("Finish")};

// Lines end one pixel short of their end point, as the connectors were
// designed with; every connector runs straight across or down.
void expertTreeLine(QPainter &painter, QPoint from, QPoint to)
{
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    if (step.isNull())
        return;
    // From (10,5) to (20,5) the step is (1,0) and the line ends at (19,5).
    painter.drawLine(from, to - step);
}

void expertTreePath(QPainter &painter, std::initializer_list<QPoint> points)
{
    const QPoint *previous = nullptr;
    for (const QPoint &point : points) {
        if (previous)
            expertTreeLine(painter, *previous, point);
        // Each line begins on the corner pixel the one before left out, so the path has no gap.
        previous = &point;
    }
}

// Any index outside the named ones addresses the last value.
int expertTreeSlot(int index, int last)
{
    return index >= 0 && index < last ? index : last;
}

template<typename T>
bool expertTreeReplace(T &stored, T value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// The button's own Enabled, whatever its parents' state.
bool expertTreeButtonEnabled(const TOxalBitBtn *button)
{
    return button->isEnabledTo(button->parentWidget());
}

} // namespace

TOxalExpertTree::TOxalExpertTree(QWidget *parent)
    : QWidget(parent),
      m_items(ExpertTreeDefaultItems),
      m_colors{clWhite, clLime, clGray},
      m_geometry{4, 8, 17, 16, 4, 4},
      m_color(clBlack)
{
    QPalette look = palette();
    look.setColor(QPalette::WindowText, Oxal_ToQColor(clWhite));
    setPalette(look);
    // Without tracking, moves arrive only while a mouse button is down, and the cursor could not
    // show reachable steps.
    setMouseTracking(true);
    resize(133, 140);
}

TOxalExpertTree::~TOxalExpertTree()
{
    for (int i = 0; i < int(m_btns.size()); ++i)
        giveBackClick(i);
}

void TOxalExpertTree::SetItems(const QStringList &items)
{
    m_items = items;
    update();
    UpdateButtons();
}

void TOxalExpertTree::SetItemIndex(int value)
{
    if (value < 0 || value > m_items.size() - 1 || value == m_itemIndex)
        return;
    const int old = m_itemIndex;
    // Set before the repaints, because measureItem picks the font by it: the old step is measured
    // in the normal font, the new one in bold.
    m_itemIndex = value;
    repaintItem(old);
    repaintItem(value);
    // A notebook with too few pages is left alone for every step: with 5 steps and 4 pages even
    // step 0 turns nothing.
    if (m_notebook && m_notebook->count() >= m_items.size())
        m_notebook->setCurrentIndex(m_itemIndex);
    // Before OnChange, so a handler there sees the new button states and may override them.
    UpdateButtons();
    Q_EMIT OnChange();
}

int TOxalExpertTree::GetIntegerValue(int index) const
{
    return m_geometry[expertTreeSlot(index, TopMarginIndex)];
}

void TOxalExpertTree::SetIntegerValue(int index, int value)
{
    if (expertTreeReplace(m_geometry[expertTreeSlot(index, TopMarginIndex)], value))
        update();
}

TColor TOxalExpertTree::GetColorValue(int index) const
{
    return m_colors[expertTreeSlot(index, BoxColorIndex)];
}

void TOxalExpertTree::SetColorValue(int index, TColor value)
{
    if (expertTreeReplace(m_colors[expertTreeSlot(index, BoxColorIndex)], value))
        update();
}

void TOxalExpertTree::SetColor(TColor value)
{
    m_color = value;
    update();
}

void TOxalExpertTree::SetNotebook(QStackedWidget *notebook)
{
    m_notebook = notebook;
}

TOxalBitBtn *TOxalExpertTree::GetButton(int index) const
{
    return index >= 0 && index < int(m_btns.size()) ? m_btns[index].data() : nullptr;
}

// Another index at which the same button is linked, or -1.
int TOxalExpertTree::otherLinkOf(const TOxalBitBtn *button, int except) const
{
    for (int i = 0; i < int(m_btns.size()); ++i)
        if (i != except && button && m_btns[i] == button)
            return i;
    return -1;
}

void TOxalExpertTree::giveBackClick(int index)
{
    TOxalBitBtn *button = m_btns[index];
    // While another index still links the button, the tree's handler must stay on it.
    if (button && otherLinkOf(button, index) == -1)
        button->SetOnClick(m_oldClicks[index]);
    m_oldClicks[index] = nullptr;
}

void TOxalExpertTree::SetButton(int index, TOxalBitBtn *button)
{
    if (index < 0 || index >= int(m_btns.size()) || m_btns[index] == button)
        return;
    giveBackClick(index);
    m_btns[index] = button;
    if (button) {
        // A button already linked here has the tree's handler: keep the one it had before.
        const int other = otherLinkOf(button, index);
        // A button at index 2 that is linked at 3 as well takes its handler from m_oldClicks[2].
        // Storing OnClick() here would store the tree's own handler, and ButtonClick would call
        // itself without end.
        m_oldClicks[index] = other == -1 ? button->OnClick() : m_oldClicks[other];
        button->SetOnClick([this](QObject *sender) { ButtonClick(sender); });
    }
    UpdateButtons();
}

void TOxalExpertTree::UpdateButtons()
{
    // Of 5 steps, index 0 leaves only next and last enabled, index 4 only first and prior. An
    // index past the end, after SetItems shortened the list, still allows back but not forward.
    const bool back = m_itemIndex != -1 && m_itemIndex != 0;
    const bool forward = m_itemIndex != -1 && m_itemIndex < m_items.size() - 1;
    for (int i = 0; i < int(m_btns.size()); ++i)
        if (m_btns[i])
            m_btns[i]->setEnabled(i == FirstBtnIndex || i == PriorBtnIndex ? back : forward);
}

void TOxalExpertTree::ButtonClick(QObject *sender)
{
    int firstLink = -1;
    for (int i = 0; i < int(m_btns.size()); ++i) {
        if (!m_btns[i] || m_btns[i] != sender)
            continue;
        if (firstLink == -1)
            firstLink = i;
        // Built anew for each link, as an earlier one may have moved m_itemIndex. At index 1 of 5
        // steps they are 0, 0, 2 and 4.
        const int targets[] = {0, m_itemIndex - 1, m_itemIndex + 1, int(m_items.size()) - 1};
        int target = targets[i];
        // OnChanging may have rewritten target, so its range is tested after CanChange.
        if (CanChange(target) && target >= 0 && target < m_items.size())
            SetItemIndex(target);
    }
    // The button's earlier handler runs once, after the moves and even when they were refused.
    if (firstLink != -1 && m_oldClicks[firstLink])
        m_oldClicks[firstLink](sender);
}

bool TOxalExpertTree::buttonAllows(int index) const
{
    return !m_btns[index] || expertTreeButtonEnabled(m_btns[index]);
}

bool TOxalExpertTree::CanChange(int &target)
{
    const int count = int(m_items.size());
    if (count == 0 || target < 0 || target >= count)
        return false;
    // Later tests override earlier ones: from step 1 a move to step 0 follows the prior button.
    bool allowed = true;
    // With 5 steps, a click from step 0 to step 3 meets none of the button tests and is left to
    // OnChanging.
    if (target == 0)
        allowed = buttonAllows(FirstBtnIndex);
    if (target == m_itemIndex - 1)
        allowed = buttonAllows(PriorBtnIndex);
    if (target == count - 1)
        allowed = buttonAllows(LastBtnIndex);
    if (target == m_itemIndex + 1)
        allowed = buttonAllows(NextBtnIndex);
    // Asked last, and only if the buttons agree. A rewritten target is not tested here, so callers
    // must check its range.
    if (allowed && m_onChanging)
        allowed = m_onChanging(this, target);
    return allowed;
}

int TOxalExpertTree::ItemAtPos(QPoint position)
{
    // After SetItems shortened the list, rectangles of removed steps stay until the next paint;
    // CanChange refuses them by its range test.
    for (int i = 0; i < int(m_rects.size()); ++i) {
        if (i == m_itemIndex || !m_rects.at(i).contains(position))
            continue;
        int target = i;
        return CanChange(target) ? target : -1;
    }
    return -1;
}

void TOxalExpertTree::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const int target = ItemAtPos(event->position().toPoint());
    if (target != -1)
        SetItemIndex(target);
}

// OnChanging is asked while the mouse merely moves, to show which steps are reachable.
void TOxalExpertTree::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const Qt::CursorShape shape = ItemAtPos(event->position().toPoint()) != -1 ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

int TOxalExpertTree::itemTop(int index) const
{
    // With the starting sizes step 0 stands at 4 + 8 = 12 and the steps lie 17 + 16 = 33 apart, so
    // step 1 is at 45.
    return TopMargin() + VerticalSpace() + index * (BoxHeight() + 2 * VerticalSpace());
}

bool TOxalExpertTree::inOuterColumn(int index) const
{
    return index == 0 || index == m_items.size() - 1;
}

int TOxalExpertTree::itemLeft(int index) const
{
    const int outer = LeftMargin() + HorizontalSpace();
    return inOuterColumn(index) ? outer : outer + BoxWidth() + HorizontalSpace();
}

QFont TOxalExpertTree::itemFont(bool current) const
{
    QFont itemFont = font();
    if (current)
        itemFont.setBold(true);
    return itemFont;
}

// The hit area covers the box and the caption measured from just behind the
// box, in the font the caption is drawn with.
void TOxalExpertTree::measureItem(int index)
{
    const int captionWidth = QFontMetrics(itemFont(index == m_itemIndex)).horizontalAdvance(m_items.at(index));
    m_rects[index] = QRect(itemLeft(index), itemTop(index), BoxWidth() + HorizontalSpace() + captionWidth, BoxHeight());
}

// Steps added since the last paint have no place yet and are drawn by the next one.
void TOxalExpertTree::repaintItem(int index)
{
    if (index < 0 || index >= m_items.size() || index >= m_rects.size())
        return;
    measureItem(index);
    const QRect r = m_rects.at(index);
    // Up to the right edge, since a caption that loses its bold font was drawn wider than the
    // rectangle just measured.
    update(r.left(), r.top(), width() - r.left(), r.height());
}

void TOxalExpertTree::drawItem(QPainter &painter, int index)
{
    const bool current = index == m_itemIndex;
    const QRect r = m_rects.at(index);
    painter.fillRect(QRect(r.left(), r.top(), BoxWidth(), r.height()),
                     Oxal_ToQColor(current ? SelectedBoxColor() : BoxColor()));
    int captionLeft = r.left() + BoxWidth() + HorizontalSpace();
    // The extra 4 + 8 pixels of the starting sizes put an outer caption at 40, clear of the
    // connector running down at 36.
    if (inOuterColumn(index))
        captionLeft += HorizontalSpace() + BoxWidth() / 2;
    painter.fillRect(QRect(captionLeft, r.top(), width() - captionLeft, r.height()), Oxal_ToQColor(m_color));
    const QFont captionFont = itemFont(current);
    const QFontMetrics metrics(captionFont);
    painter.setFont(captionFont);
    painter.setPen(palette().color(QPalette::WindowText));
    // drawText takes the baseline: with box height 17, font height 15 and ascent 12 it lies 1 + 12
    // = 13 below the box top.
    painter.drawText(captionLeft, r.top() + (BoxHeight() - metrics.height()) / 2 + metrics.ascent(), m_items.at(index));
}

void TOxalExpertTree::drawConnector(QPainter &painter, int index) const
{
    const int count = int(m_items.size());
    const int bw = BoxWidth();
    const int vs = VerticalSpace();
    const int x = itemLeft(index);
    const int y = itemTop(index);
    const QPoint boxBottom(x + bw / 2, y + BoxHeight());
    // Of 5 steps, 0 bends right and down to step 1, 1 and 2 drop straight to the next box, 3 bends
    // left to the last, and 4 draws nothing.
    if (index == 0) {
        const int innerCentre = x + HorizontalSpace() + bw + bw / 2;
        expertTreePath(painter, {QPoint(x + bw, y + vs), QPoint(innerCentre, y + vs), QPoint(innerCentre, itemTop(1) + vs)});
    } else if (index == count - 2) {
        const int below = itemTop(index + 1) + vs;
        // With the starting sizes this runs to x 11, inside the last box, which paintEvent paints
        // afterwards over the overlap.
        expertTreePath(painter, {boxBottom, QPoint(boxBottom.x(), below), QPoint(x - bw - 1, below)});
    } else if (index < count - 2) {
        expertTreeLine(painter, boxBottom, QPoint(boxBottom.x(), itemTop(index + 1)));
    }
}

// From the bottom of the first box to the top of the last; with no steps it
// runs upward, as it always has.
void TOxalExpertTree::drawSpine(QPainter &painter) const
{
    const int x = LeftMargin() + HorizontalSpace() + BoxWidth() / 2;
    const int top = TopMargin() + VerticalSpace();
    expertTreeLine(painter, QPoint(x, top + BoxHeight()),
                   QPoint(x, top + (int(m_items.size()) - 1) * (BoxHeight() + 2 * VerticalSpace())));
}

void TOxalExpertTree::paintEvent(QPaintEvent *)
{
    // First, because measureItem writes by index.
    m_rects.resize(m_items.size());
    QPainter painter(this);
    painter.fillRect(rect(), Oxal_ToQColor(m_color));
    painter.setPen(Oxal_ToQColor(LineColor()));
    for (int i = 0; i < m_items.size(); ++i) {
        measureItem(i);
        drawItem(painter, i);
        // drawItem leaves the caption's pen set, and both the connector and the spine need the
        // line colour.
        painter.setPen(Oxal_ToQColor(LineColor()));
        drawConnector(painter, i);
    }
    drawSpine(painter);
}
