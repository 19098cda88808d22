/*
 * Builds a scrolling column of categories, each a clickable header over a stack of buttons that
 * run actions. AddCategory hands the image list to the category, which passes it to the buttons
 * made by AddButton. A button follows its action through the changed signal and paints itself. The
 * category watches the mouse events of its buttons as their event filter and reorders them after a
 * drag, which needs the button list and the layout to keep the same order.
 */
#include "Oxal_CategoryButtons.h"

#include "Oxal_ImageList.h"

#include <QAction>
#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int ButtonSpacing = 1;
constexpr int TextIndent = 4;

QColor faceTop(bool hovered)
{
    return hovered ? QColor(255, 248, 220) : QColor(Qt::white);
}

QColor faceBottom(bool hovered)
{
    return hovered ? QColor(255, 214, 140) : QColor(206, 216, 236);
}

} // namespace

TOxalCategoryButton::TOxalCategoryButton(QAction *action, TOxalImageList *images, QWidget *parent)
    : QToolButton(parent)
    , m_images(images)
{
    setDefaultAction(action);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(DefaultWidth, DefaultHeight);
    setFixedHeight(DefaultHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(action, &QAction::changed, this, &TOxalCategoryButton::followAction);
    // The signal reports later changes; this call takes over the state the action already has.
    followAction();
}

// The button itself takes caption, hint, picture and enabled state from the
// action; what it does not follow is done here.
void TOxalCategoryButton::followAction()
{
    QAction *action = defaultAction();
    // The button's own text drops a caption's "...", which the merge buttons begin with.
    setText(action->text());
    setVisible(action->isVisible());
    bool numbered = false;
    // An unset property leaves numbered false, and the button then keeps the icon it has, as it
    // does for an index outside the list.
    const int index = action->property("ImageIndex").toInt(&numbered);
    if (numbered && m_images && index >= 0 && index < m_images->Count())
        setIcon(QIcon(m_images->Image(index)));
}

void TOxalCategoryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so without
    // this reduction the right and bottom edges would fall outside the widget.
    const QRect face = rect().adjusted(0, 0, -1, -1);
    const bool hovered = isEnabled() && underMouse();
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, faceTop(hovered));
    // While the button is held down both ends get the same colour, which makes the face flat.
    gradient.setColorAt(1, isDown() ? faceTop(hovered) : faceBottom(hovered));
    painter.fillRect(face, gradient);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(face);
    // Moves past the picture if there is one: with an icon 16 pixels wide the text starts at 4 +
    // 16 + 4 = 24, otherwise at 4.
    int left = TextIndent;
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect place(left, (height() - size.height()) / 2, size.width(), size.height());
        icon().paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        left += size.width() + TextIndent;
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect textArea = rect().adjusted(left, 0, -TextIndent, 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
}

TOxalButtonCategory::TOxalButtonCategory(const QString &caption, TOxalImageList *images, QWidget *parent)
    : QWidget(parent)
    , m_images(images)
    , m_header(new QToolButton(this))
    , m_body(new QWidget(this))
    , m_bodyLayout(new QVBoxLayout(m_body))
{
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setAutoRaise(true);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    connect(m_header, &QToolButton::clicked, this, [this] { SetCollapsed(!m_collapsed); });
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(ButtonSpacing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ButtonSpacing);
    layout->addWidget(m_header);
    layout->addWidget(m_body);
    SetCaption(caption);
}

void TOxalButtonCategory::SetCaption(const QString &caption)
{
    m_caption = caption;
    showHeader();
}

void TOxalButtonCategory::SetCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    // Hiding the body leaves the buttons' own hidden state alone, so a button whose action is
    // invisible stays hidden when the category opens again.
    m_body->setVisible(!collapsed);
    showHeader();
}

void TOxalButtonCategory::showHeader()
{
    m_header->setText((m_collapsed ? u"+ "_s : u"- "_s) + m_caption);
    // Without a caption there is no header to click, and the category can then be folded through
    // SetCollapsed alone.
    m_header->setVisible(!m_caption.isEmpty());
}

TOxalCategoryButton *TOxalButtonCategory::AddButton(QAction *action)
{
    auto *button = new TOxalCategoryButton(action, m_images, m_body);
    // The drag handling in eventFilter depends on this; a button without the filter could be
    // clicked but not moved.
    button->installEventFilter(this);
    m_bodyLayout->addWidget(button);
    // The list only refers to the button; its parent, the body, deletes it.
    m_buttons.append(button);
    return button;
}

void TOxalButtonCategory::MoveButton(int from, int to)
{
    // This also catches the -1 that indexOf gives for a button not in the list.
    if (from == to || from < 0 || to < 0 || from >= m_buttons.size() || to >= m_buttons.size())
        return;
    TOxalCategoryButton *button = m_buttons.takeAt(from);
    // The target index applies after the removal: moving 0 to 2 in A, B, C leaves B, C and then
    // gives B, C, A.
    m_buttons.insert(to, button);
    m_bodyLayout->removeWidget(button);
    // The same index works here because the body's layout holds nothing but the buttons, in list
    // order.
    m_bodyLayout->insertWidget(to, button);
}

void TOxalButtonCategory::dropDraggedButton(const QPoint &globalPos)
{
    const int from = int(m_buttons.indexOf(m_pressed));
    for (int to = 0; to < m_buttons.size(); ++to) {
        TOxalCategoryButton *target = m_buttons.at(to);
        // Hidden buttons are no targets. A drop on the dragged button itself ends in MoveButton as
        // no move, and a drop outside the buttons leaves the order as it was.
        if (target->isVisible() && target->rect().contains(target->mapFromGlobal(globalPos))) {
            MoveButton(from, to);
            return;
        }
    }
}

// A press that moves farther than a click drags the button; let go over
// another button of the category, it takes that place and runs nothing.
bool TOxalButtonCategory::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<TOxalCategoryButton *>(watched);
    const QEvent::Type type = event->type();
    const bool mouseEvent =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (!mouseEvent || !button || !m_buttons.contains(button))
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = button;
            m_pressPos = mouse->globalPosition().toPoint();
            m_dragging = false;
        }
        break;
    case QEvent::MouseMove:
        // The distance is the sum of both axes, so 6 across and 5 down count as 11. Once reached,
        // the drag lasts until the release, even if the mouse returns to where it started.
        if (m_pressed == button && (mouse->buttons() & Qt::LeftButton)
            && (mouse->globalPosition().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            m_dragging = true;
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed == button && m_dragging) {
            // Returning true below keeps the release from the button, so no click follows and the
            // action does not run. The button would also stay pressed, so it is raised here.
            button->setDown(false);
            dropDraggedButton(mouse->globalPosition().toPoint());
            m_pressed = nullptr;
            m_dragging = false;
            return true;
        }
        // A release without a drag goes on to the button, which treats it as an ordinary click.
        m_pressed = nullptr;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

TOxalCategoryButtons::TOxalCategoryButtons(QWidget *parent)
    : QScrollArea(parent)
{
    auto *content = new QWidget(this);
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(4);
    // Added before any category, so the stretch stays the last item and AddCategory can insert at
    // count() - 1.
    m_layout->addStretch(1);
    setWidget(content);
    // The content follows the width of the viewport, which lets the expanding buttons fill the
    // column without a horizontal scroll bar.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must come after setWidget, which turns the background filling of the content on.
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

TOxalButtonCategory *TOxalCategoryButtons::AddCategory(const QString &caption)
{
    // The category gets the image list held at this moment and uses it for the buttons added to
    // it.
    auto *category = new TOxalButtonCategory(caption, m_images, widget());
    // Before the closing stretch, which keeps the categories at the top.
    m_layout->insertWidget(m_layout->count() - 1, category);
    m_categories.append(category);
    return category;
}
