#include "Vell_PaintedTabs.h"

#include <QPainter>
#include <QTabBar>

namespace {

constexpr int paintedTabsTextLeft = 5;
constexpr int paintedTabsTextTop = 2;

class TPaintedTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            const QRect rect = tabRect(i);
            const bool active = i == currentIndex();
            painter.fillRect(rect, active ? QColor::fromRgb(TVell_PaintedTabs::ActiveTabColor) : palette().button().color());
            QFont font = painter.font();
            font.setBold(active);
            painter.setFont(font);
            painter.setPen(palette().buttonText().color());
            const QRect text = rect.adjusted(paintedTabsTextLeft, paintedTabsTextTop, 0, 0);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, tabText(i));
        }
    }

    QSize tabSizeHint(int index) const override
    {
        QFont bold = font();
        bold.setBold(true);
        const QSize text = QFontMetrics(bold).size(Qt::TextShowMnemonic, tabText(index));
        return text + QSize(2 * paintedTabsTextLeft + 4, 2 * paintedTabsTextTop + 4);
    }
};

} // namespace

TVell_PaintedTabs::TVell_PaintedTabs(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new TPaintedTabBar(this));
}
