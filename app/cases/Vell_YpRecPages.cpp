/*
 * A tab widget whose tabs stand on the left with a fixed size and are painted by its own tab bar,
 * which keeps the captions horizontal. Pages can be opened by number, with hidden tabs either
 * refused or skipped depending on the number.
 */
#include "Vell_YpRecPages.h"

#include <QPainter>
#include <QTabBar>

namespace {

constexpr int ypPagesTextLeft = 8;
constexpr int ypPagesTextShift = 4;
constexpr int ypPagesFixedKeys = 7;

class TYpRecTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    // The active tab's text sits lower, the others' higher, each 8 pixels in.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i))
                continue;
            const QRect rect = tabRect(i);
            const bool active = i == currentIndex();
            painter.fillRect(rect, active ? palette().window().color() : palette().button().color());
            QFont font = painter.font();
            font.setPointSize(TYpRecPages::FontSize);
            font.setBold(active);
            painter.setFont(font);
            painter.setPen(active ? QColor::fromRgb(TYpRecPages::ActiveTextColor) : palette().buttonText().color());
            // Top and bottom move by the same 4 pixels, so the text stays centred within a
            // rectangle of unchanged height.
            const int shift = active ? ypPagesTextShift : -ypPagesTextShift;
            painter.drawText(rect.adjusted(ypPagesTextLeft, shift, 0, shift), Qt::AlignLeft | Qt::AlignVCenter,
                             tabText(i));
        }
    }

    QSize tabSizeHint(int) const override { return {TYpRecPages::TabWidth, TYpRecPages::TabHeight}; }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

} // namespace

TYpRecPages::TYpRecPages(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new TYpRecTabBar(this));
    setTabPosition(QTabWidget::West);
}

bool TYpRecPages::ShowPageByNumber(int Number)
{
    // Numbers up to 7 stand for fixed tab positions, so a hidden one is refused rather than
    // replaced by its neighbour.
    if (Number <= ypPagesFixedKeys) {
        if (Number > count() || !isTabVisible(Number - 1))
            return false;
        setCurrentIndex(Number - 1);
        return true;
    }
    // From 8 on the visible tabs are counted: with nine tabs and the third hidden, number 8 opens
    // the ninth.
    int visible = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i) && ++visible == Number) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}
