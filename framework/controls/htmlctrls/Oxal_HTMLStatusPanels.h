#pragma once

#include <memory>
#include <vector>

class TOxalHTMLSBar;
class TOxalHTMLStatusPanel;

// The panels of one status bar, in order; the bar owns it.
class TOxalHTMLStatusPanels
{
public:
    explicit TOxalHTMLStatusPanels(TOxalHTMLSBar *statusBar);
    ~TOxalHTMLStatusPanels();
    TOxalHTMLStatusPanels(const TOxalHTMLStatusPanels &) = delete;
    TOxalHTMLStatusPanels &operator=(const TOxalHTMLStatusPanels &) = delete;

    TOxalHTMLSBar *Owner() const { return m_statusBar; }
    TOxalHTMLStatusPanel *Add();
    int Count() const { return int(m_panels.size()); }
    // Throws std::out_of_range for an index outside the panels.
    TOxalHTMLStatusPanel *Items(int index) const;
    void SetItem(int index, const TOxalHTMLStatusPanel &panel);
    void Delete(int index);
    void Clear();
    // As many panels as source, each a copy of its counterpart.
    void Assign(const TOxalHTMLStatusPanels &source);
    int IndexOf(const TOxalHTMLStatusPanel *panel) const;

    // The panels' way to their bar: one panel's look or the parts changed.
    void PanelChanged(const TOxalHTMLStatusPanel *panel);
    void PartsChanged();

private:
    TOxalHTMLSBar *m_statusBar;
    std::vector<std::unique_ptr<TOxalHTMLStatusPanel>> m_panels;
};
