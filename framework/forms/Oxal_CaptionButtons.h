#pragma once

#include "Oxal_CaptionButton.h"

#include <memory>
#include <vector>

class TOxalCaptionBarButtons;

// The buttons of one caption bar, in drawing order from the right.
class TmxCaptionButtons
{
public:
    explicit TmxCaptionButtons(TOxalCaptionBarButtons *captionBarButtons);
    ~TmxCaptionButtons();

    TOxalCaptionBarButtons *CaptionBarButtons() const { return m_captionBarButtons; }
    int Count() const { return int(m_items.size()); }
    // A new button named after the lowest free number.
    TmxCaptionButton *Add();
    void Delete(int index);
    void Clear();
    TmxCaptionButton *GetButton(int index) const;
    // Copies the given button into the existing one at that index.
    void SetButton(int index, const TmxCaptionButton &source);
    // Copies every button of the other set, the number of buttons included.
    void Assign(const TmxCaptionButtons &source);
    int IndexOf(const TmxCaptionButton *button) const;
    // A grouped property of the button changed: the others of its group follow.
    void RefreshButton(TmxCaptionButton *button, TmxButtonProperty property);

    // "mxCaptionButton" and the lowest number from 1 that no button bears.
    void SetItemName(TmxCaptionButton &button) const;
    bool NameTaken(const QString &name, const TmxCaptionButton *except) const;

private:
    TOxalCaptionBarButtons *m_captionBarButtons;
    std::vector<std::unique_ptr<TmxCaptionButton>> m_items;
};
