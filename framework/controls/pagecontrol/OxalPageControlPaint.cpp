#include "OxalPageControlPlus.h"

#include "OxalTabSheetPlus.h"
#include "Oxal_HTMLColor.h"

#include <QPainter>

void TOxalPageControlPlus::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), OxalToQColor(Color()));
    if (!ShowTabs() || GetPageCount() == 0)
        return;
    painter.fillRect(GetTabsAreaRect(), OxalToQColor(m_backgroundColor));
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!IsShown(m_pageList.at(i)))
            continue;
        const QRect tab = GetTabRect(i);
        painter.drawRect(tab.adjusted(0, 0, -1, -1));
        painter.drawText(tab, Qt::AlignCenter | Qt::TextShowMnemonic, m_pageList.at(i)->Caption());
    }
}
