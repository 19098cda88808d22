/*
 * Owns the buttons of a caption bar and refreshes the bar after buttons are added, removed or
 * copied in. Add and the button's SetName both check names through NameTaken, which ignores case.
 * Group changes pass from a button through RefreshButton to the bar, together with the button's
 * current group index.
 */
#include "Oxal_CaptionButtons.h"

#include "Oxal_CaptionBarButtons.h"

TmxCaptionButtons::TmxCaptionButtons(TOxalCaptionBarButtons *captionBarButtons)
    : m_captionBarButtons(captionBarButtons)
{
}

TmxCaptionButtons::~TmxCaptionButtons() = default;

TmxCaptionButton *TmxCaptionButtons::Add()
{
    auto button = std::make_unique<TmxCaptionButton>(this);
    SetItemName(*button);
    m_items.push_back(std::move(button));
    if (m_captionBarButtons)
        m_captionBarButtons->Refresh();
    return m_items.back().get();
}

void TmxCaptionButtons::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Destroys the button, so pointers to it from Add or GetButton become invalid, and later
    // buttons move down one index.
    m_items.erase(m_items.begin() + index);
    if (m_captionBarButtons)
        m_captionBarButtons->Refresh();
}

void TmxCaptionButtons::Clear()
{
    m_items.clear();
    if (m_captionBarButtons)
        m_captionBarButtons->Refresh();
}

TmxCaptionButton *TmxCaptionButtons::GetButton(int index) const
{
    return index >= 0 && index < Count() ? m_items[index].get() : nullptr;
}

void TmxCaptionButtons::SetButton(int index, const TmxCaptionButton &source)
{
    if (TmxCaptionButton *button = GetButton(index); button && button != &source)
        source.AssignTo(*button);
}

void TmxCaptionButtons::Assign(const TmxCaptionButtons &source)
{
    // Clearing first would empty the source as well when both are the same set.
    if (&source == this)
        return;
    m_items.clear();
    for (int i = 0; i < source.Count(); ++i) {
        auto button = std::make_unique<TmxCaptionButton>(this);
        source.GetButton(i)->AssignTo(*button);
        m_items.push_back(std::move(button));
    }
    // AssignTo refreshes the bar before its copy has joined m_items, so this call is the first
    // made with the last copy in the list.
    if (m_captionBarButtons)
        m_captionBarButtons->Refresh();
}

int TmxCaptionButtons::IndexOf(const TmxCaptionButton *button) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[i].get() == button)
            return i;
    return -1;
}

void TmxCaptionButtons::RefreshButton(TmxCaptionButton *button, TmxButtonProperty property)
{
    if (m_captionBarButtons)
        m_captionBarButtons->GroupChanged(button, button->GroupIndex(), property);
}

bool TmxCaptionButtons::NameTaken(const QString &name, const TmxCaptionButton *except) const
{
    for (const auto &item : m_items)
        if (item.get() != except && item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// With mxCaptionButton1 and MXCAPTIONBUTTON2 in use, the third pass finds mxCaptionButton3 free.
void TmxCaptionButtons::SetItemName(TmxCaptionButton &button) const
{
    for (int number = 1;; ++number) {
        const QString name = QStringLiteral("mxCaptionButton%1").arg(number);
        if (!NameTaken(name, &button)) {
            button.m_name = name;
            return;
        }
    }
}
