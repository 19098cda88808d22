/*
 * Shows tabs whose captions can be set bold one by one: SetTabBold keeps the flag in the tab's
 * data, and the custom bar reads it there when painting, so that data must not be used for
 * anything else.
 */
#include "Vell_CollDetailTabs.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace {

class TBoldTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    // Reserves the width of the bold caption for plain tabs too, so switching does not shift the
    // tabs: 50 pixels plain and 56 bold add 6.
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        QFont bold = font();
        bold.setBold(true);
        const int extra = QFontMetrics(bold).horizontalAdvance(tabText(index))
                          - QFontMetrics(font()).horizontalAdvance(tabText(index));
        return {size.width() + qMax(0, extra), size.height()};
    }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        for (int index = 0; index < count(); ++index) {
            QStyleOptionTab option;
            initStyleOption(&option, index);
            QFont font = this->font();
            font.setBold(tabData(index).toBool());
            painter.setFont(font);
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }
};

} // namespace

TVell_CollDetailTabs::TVell_CollDetailTabs(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new TBoldTabBar(this));
}

void TVell_CollDetailTabs::SetTabBold(int index, bool bold)
{
    tabBar()->setTabData(index, bold);
    tabBar()->update();
}

bool TVell_CollDetailTabs::TabBold(int index) const
{
    return tabBar()->tabData(index).toBool();
}
