/*
 * Puts clickable images inside the ends of a line edit. The edit holds the image list, whose image
 * size sets both the glyphs' geometry and the text margins; each button object holds the image
 * indexes, and its glyph widget holds the mouse state and paints the index chosen from both. A
 * left click travels from the glyph through the button's Clicked to the edit's own signal. A new
 * list or a change of visibility must recompute bounds and margins together.
 */
#include "Oxal_EditWBtn.h"

#include "Oxal_ImageList.h"

#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

// Turns mouse events into the button state and paints by it. It is a child of the edit, so its
// position is in the edit's coordinates.
class TOxalEditButton::TGlyph : public QWidget
{
public:
    TGlyph(TOxalEditButton *button, QWidget *edit) : QWidget(edit), m_button(button)
    {
        setCursor(Qt::ArrowCursor);
        hide();
    }

    TButtonState state = bsNormal;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const TOxalImageList *images = m_button->m_edit->Images();
        if (!images || !m_button->Visible())
            return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, images->Image(m_button->CurrentImageIndex()));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        if (QMenu *menu = m_button->DropDownMenu()) {
            // y() is the glyph's offset in the edit: at y 1 in an edit 22 high, local 21 is the
            // edit's bottom edge. The state is not set to bsPushed on this path, so the release
            // emits no Clicked.
            menu->popup(mapToGlobal(QPoint(0, parentWidget()->height() - y())));
            return;
        }
        setState(bsPushed);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // Read before setState replaces it. Letting go outside the glyph drops the click.
        const bool wasPushed = state == bsPushed;
        setState(bsHot);
        if (wasPushed && rect().contains(event->position().toPoint()))
            Q_EMIT m_button->Clicked();
    }

    void enterEvent(QEnterEvent *) override { setState(bsHot); }
    void leaveEvent(QEvent *) override { setState(bsNormal); }

private:
    void setState(TButtonState value)
    {
        state = value;
        update();
    }

    TOxalEditButton *m_button;
};

TOxalEditButton::TOxalEditButton(TOxalCustomEditWBtn *edit, TButtonPosition position)
    : QObject(edit), m_edit(edit), m_position(position), m_glyph(new TGlyph(this, edit))
{
}

TOxalEditButton::~TOxalEditButton() = default;

QWidget *TOxalEditButton::Glyph() const
{
    return m_glyph;
}

TOxalEditButton::TButtonState TOxalEditButton::State() const
{
    return m_glyph->state;
}

void TOxalEditButton::repaintInState(TButtonState state)
{
    if (m_glyph->state == state)
        m_glyph->update();
}

void TOxalEditButton::SetImageIndex(int value)
{
    m_imageIndex = value;
    repaintInState(bsNormal);
}

void TOxalEditButton::SetHotImageIndex(int value)
{
    m_hotImageIndex = value;
    repaintInState(bsHot);
}

void TOxalEditButton::SetPressedImageIndex(int value)
{
    m_pressedImageIndex = value;
    repaintInState(bsPushed);
}

void TOxalEditButton::SetDisabledImageIndex(int value)
{
    m_disabledImageIndex = value;
    // Being disabled is no TButtonState, so repaintInState can't test for it.
    if (!m_glyph->isEnabled())
        m_glyph->update();
}

void TOxalEditButton::SetVisible(bool value)
{
    // Set first, since UpdateEditMargins reads it through Visible().
    m_visible = value;
    m_glyph->setVisible(value);
    UpdateBounds();
    m_edit->UpdateEditMargins();
}

bool TOxalEditButton::Enabled() const
{
    return m_glyph->isEnabled();
}

void TOxalEditButton::SetEnabled(bool value)
{
    m_glyph->setEnabled(value);
    m_glyph->update();
}

void TOxalEditButton::SetHint(const QString &value)
{
    m_glyph->setToolTip(value);
}

int TOxalEditButton::CurrentImageIndex() const
{
    // An index of -1 means no image of its own: with normal 3, hot 4 and pressed -1, a pushed
    // button draws 3. A disabled image wins over the mouse state.
    int index = m_imageIndex;
    if (!m_glyph->isEnabled() && m_disabledImageIndex != -1)
        index = m_disabledImageIndex;
    else if (m_glyph->state == bsHot && m_hotImageIndex != -1)
        index = m_hotImageIndex;
    else if (m_glyph->state == bsPushed && m_pressedImageIndex != -1)
        index = m_pressedImageIndex;
    return index;
}

void TOxalEditButton::UpdateBounds()
{
    // The classic frame: one pixel in from the edit's top and outer edge, and
    // the right button clear of the 2-pixel frame on either side.
    const TOxalImageList *images = m_edit->Images();
    const int width = images ? images->Width() : 0;
    const int height = images ? images->Height() : 0;
    const int top = 1;
    // In an edit 100 wide with 16-pixel images the right glyph starts at 100 - 16 - 5 = 79.
    const int left = m_position == bpLeft ? 1 : m_edit->width() - width - 4 - 1;
    m_glyph->setGeometry(left, top, width, height);
}

TOxalCustomEditWBtn::TOxalCustomEditWBtn(QWidget *parent)
    : TOxalCustomEdit(parent),
      m_leftButton(new TOxalEditButton(this, TOxalEditButton::bpLeft)),
      m_rightButton(new TOxalEditButton(this, TOxalEditButton::bpRight))
{
    connect(m_leftButton, &TOxalEditButton::Clicked, this, &TOxalCustomEditWBtn::OnLeftButtonClick);
    connect(m_rightButton, &TOxalEditButton::Clicked, this, &TOxalCustomEditWBtn::OnRightButtonClick);
}

TOxalCustomEditWBtn::~TOxalCustomEditWBtn() = default;

void TOxalCustomEditWBtn::SetImages(TOxalImageList *images)
{
    Oxal_AttachImageList(m_images, images, this, &TOxalCustomEditWBtn::relayoutButtons);
    // Queued, this runs from the event loop once the list is gone. Unless another list was set
    // meanwhile, m_images is null by then, so glyph sizes and margins drop to 0.
    if (images)
        connect(images, &QObject::destroyed, this, &TOxalCustomEditWBtn::relayoutButtons, Qt::QueuedConnection);
    relayoutButtons();
}

void TOxalCustomEditWBtn::relayoutButtons()
{
    m_leftButton->UpdateBounds();
    m_rightButton->UpdateBounds();
    UpdateEditMargins();
}

void TOxalCustomEditWBtn::UpdateEditMargins()
{
    const int imageWidth = m_images ? m_images->Width() : 0;
    // A visible button with 16-pixel images reserves 18; hidden or without images, 0.
    const int left = m_leftButton->Visible() && imageWidth > 0 ? imageWidth + 2 : 0;
    const int right = m_rightButton->Visible() && imageWidth > 0 ? imageWidth + 2 : 0;
    setTextMargins(left, 0, right, 0);
    update();
}

void TOxalCustomEditWBtn::resizeEvent(QResizeEvent *event)
{
    TOxalCustomEdit::resizeEvent(event);
    // Only the right glyph's place depends on the edit's width.
    m_rightButton->UpdateBounds();
}

void TOxalCustomEditWBtn::changeEvent(QEvent *event)
{
    TOxalCustomEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateEditMargins();
}
