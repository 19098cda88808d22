#pragma once

#include "OxalPageControlPlus.h"
#include "OxalTabSheetPlus.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

// A shown window holding one page control 400 x 200 with a fixed font and the
// given pages; the first page is active.
class PageControlWindow
{
public:
    explicit PageControlWindow(const QStringList &captions = {})
    {
        m_window.resize(420, 220);
        m_control = new TOxalPageControlPlus(&m_window);
        m_control->setGeometry(10, 10, 400, 200);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        m_control->setFont(font);
        for (const QString &caption : captions)
            addPage(caption);
        m_control->SetActivePageIndex(0);
        m_window.show();
    }

    TOxalPageControlPlus &control() { return *m_control; }
    QWidget &window() { return m_window; }

    TOxalTabSheetPlus *addPage(const QString &caption, int tabWidth = 0)
    {
        auto *page = new TOxalTabSheetPlus(m_control);
        page->SetCaption(caption);
        page->SetTabWidth(tabWidth);
        return page;
    }

    TOxalTabSheetPlus *page(int index) { return m_control->GetPages(index); }

    // The middle of the tab row, at x.
    QPoint rowPoint(int x) const { return {x, m_control->TopIndent() + m_control->TabHeight() / 2}; }

private:
    QWidget m_window;
    TOxalPageControlPlus *m_control;
};
