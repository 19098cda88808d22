/*
 * Owns the panels in order and passes their change reports to the bar, if there is one. Methods
 * that add or remove panels edit the vector first and report last, so the bar reads the new state.
 */
#include "Oxal_HTMLStatusPanels.h"

#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"

#include <stdexcept>
#include <string>

TOxalHTMLStatusPanels::TOxalHTMLStatusPanels(TOxalHTMLSBar *statusBar) : m_statusBar(statusBar) {}

TOxalHTMLStatusPanels::~TOxalHTMLStatusPanels() = default;

TOxalHTMLStatusPanel *TOxalHTMLStatusPanels::Add()
{
    m_panels.push_back(std::make_unique<TOxalHTMLStatusPanel>(this));
    PartsChanged();
    // The unique_ptr keeps this pointer valid while the vector grows; Delete(), Clear() or
    // Assign() can end it.
    return m_panels.back().get();
}

TOxalHTMLStatusPanel *TOxalHTMLStatusPanels::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_panels[size_t(index)].get();
}

void TOxalHTMLStatusPanels::SetItem(int index, const TOxalHTMLStatusPanel &panel) { Items(index)->Assign(panel); }

void TOxalHTMLStatusPanels::Delete(int index)
{
    // Called for its range check, so a bad index throws before erase().
    Items(index);
    m_panels.erase(m_panels.begin() + index);
    PartsChanged();
}

void TOxalHTMLStatusPanels::Clear()
{
    m_panels.clear();
    PartsChanged();
}

void TOxalHTMLStatusPanels::Assign(const TOxalHTMLStatusPanels &source)
{
    m_panels.clear();
    for (const auto &panel : source.m_panels) {
        m_panels.push_back(std::make_unique<TOxalHTMLStatusPanel>(this));
        m_panels.back()->Assign(*panel);
    }
    // Each copied panel has already reported; this call also covers an empty source.
    PartsChanged();
}

int TOxalHTMLStatusPanels::IndexOf(const TOxalHTMLStatusPanel *panel) const
{
    for (size_t i = 0; i < m_panels.size(); ++i) {
        if (m_panels[i].get() == panel)
            return int(i);
    }
    return -1;
}

void TOxalHTMLStatusPanels::PanelChanged(const TOxalHTMLStatusPanel *panel)
{
    // Looked up each time because deletions shift positions; an unlisted panel gives -1.
    if (m_statusBar)
        m_statusBar->UpdatePanel(IndexOf(panel));
}

void TOxalHTMLStatusPanels::PartsChanged()
{
    if (m_statusBar)
        m_statusBar->UpdatePanels();
}
