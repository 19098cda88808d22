/*
 * Turns the stored panel properties into what the gauge needs: a percentage and a TGaugeSettings
 * filled field by field. Neither calculation changes the style or calls the change hook.
 */
#include "Oxal_ProgressStyle.h"

#include <cmath>

TProgressStyle::TProgressStyle(std::function<void()> changed) : m_changed(std::move(changed)) {}

void TProgressStyle::Assign(const TProgressStyle &source)
{
    // The fields are written directly rather than through the setters, so the hook stays silent,
    // and m_changed keeps pointing to this object's own owner.
    m_background = source.m_background;
    m_textColor = source.m_textColor;
    m_indication = source.m_indication;
    m_min = source.m_min;
    m_max = source.m_max;
    m_position = source.m_position;
}

int TProgressStyle::GaugePercentage() const
{
    if (m_indication == piPercentage)
        return m_position;
    if (m_min == m_max)
        return 0;
    // The factor 100.0 makes the division a floating-point one. Halves round to even by default,
    // so 1 within 0..8 is 12.5 and gives 12. A position outside the range gives a result outside
    // 0..100.
    return int(std::nearbyint((m_position - m_min) * 100.0 / (m_max - m_min)));
}

TGaugeSettings TProgressStyle::GaugeSettings(const QFont &font) const
{
    TGaugeSettings settings;
    settings.Level0Color = m_level0Color;
    settings.Level0ColorTo = m_level0ColorTo;
    settings.Level1Color = m_level1Color;
    settings.Level1ColorTo = m_level1ColorTo;
    settings.Level2Color = m_level2Color;
    settings.Level2ColorTo = m_level2ColorTo;
    settings.Level3Color = m_level3Color;
    settings.Level3ColorTo = m_level3ColorTo;
    settings.Level1Perc = m_level1Perc;
    settings.Level2Perc = m_level2Perc;
    settings.ShowBorder = m_showBorder;
    settings.Stacked = m_stacked;
    settings.ShowPercentage = m_showPercentage;
    settings.CompletionSmooth = m_completionSmooth;
    settings.ShowGradient = m_showGradient;
    settings.BorderColor = m_borderColor;
    settings.Prefix = m_prefix;
    settings.Suffix = m_suffix;
    settings.IsPercent = m_indication == piPercentage;
    settings.Font = font;
    settings.FontColor = m_textColor;
    settings.Orientation = goHorizontal;
    settings.Steps = 11;
    settings.BackgroundColor = m_background;
    settings.Position = m_position;
    return settings;
}
