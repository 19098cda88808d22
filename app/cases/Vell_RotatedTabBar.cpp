/*
 * Draws tabs whose captions are turned by 90 degrees and puts them on the left of a tab widget;
 * tabSizeHint reserves the room that paintEvent then fills.
 */
#include "Vell_RotatedTabBar.h"

#include "Vell_YpEnF.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

const QColor SelectedTab(0xBB, 0xC4, 0xEE);

} // namespace

QSize TVell_RotatedTabBar::tabSizeHint(int index) const
{
    // Width and height change places, because the caption runs along the tab's height: its length
    // plus 20 gives the height, the line height plus 12 the width.
    return {fontMetrics().height() + 12, fontMetrics().horizontalAdvance(tabText(index)) + 20};
}

void TVell_RotatedTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font(u"Tahoma"_s, this->font().pointSize());
    painter.setFont(font);
    for (int i = 0; i < count(); ++i) {
        const QRect rect = tabRect(i);
        if (i == currentIndex())
            painter.fillRect(rect, SelectedTab);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        Vell_DrawRotatedText(painter, tabText(i), rect, 90, rect.left() + 5 + painter.fontMetrics().ascent(),
                             rect.bottom() - 6);
    }
}

TVell_RotatedTabWidget::TVell_RotatedTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new TVell_RotatedTabBar(this));
    setTabPosition(QTabWidget::West);
}
