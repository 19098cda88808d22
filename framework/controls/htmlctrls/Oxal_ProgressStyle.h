/*
 * Holds the look and the values of a progress panel and tells the owner about changes. Each setter
 * goes through store, which writes the field and then calls the hook, so setting several
 * properties notifies several times. The setters do not check one value against another. Assign is
 * the quiet way to copy, and GaugePercentage and GaugeSettings read the fields when the panel is
 * drawn.
 */
#pragma once

#include "Oxal_Gauge.h"

#include <functional>

// GaugePercentage treats piAbsolute and piNone alike, scaling the position within Min..Max; only
// piPercentage takes the position as it stands.
enum TProgressIndication { piPercentage, piAbsolute, piNone };

// The settings of a progress panel of the status bar. Every change repaints
// the panel through the hook its owner installs.
class TProgressStyle
{
public:
    // changed is called after every change of a property.
    explicit TProgressStyle(std::function<void()> changed = {});

    // Copies the range, position, indication and the two base colours; level
    // colours, thresholds, flags, prefix and suffix stay. Does not repaint.
    void Assign(const TProgressStyle &source);

    // The percentage the gauge shows: Position itself for piPercentage,
    // otherwise Position within Min..Max (0 when they are equal).
    int GaugePercentage() const;
    // The drawing settings, the text in font and TextColor.
    TGaugeSettings GaugeSettings(const QFont &font) const;

    TOxalColor BackGround() const { return m_background; }
    void SetBackGround(TOxalColor value) { store(m_background, value); }
    TOxalColor TextColor() const { return m_textColor; }
    // This colour reaches the gauge as FontColor, not as one of the level colours.
    void SetTextColor(TOxalColor value) { store(m_textColor, value); }
    TProgressIndication Indication() const { return m_indication; }
    void SetIndication(TProgressIndication value) { store(m_indication, value); }
    int Min() const { return m_min; }
    // Neither Max nor the position is adjusted to a new minimum. Equal limits are allowed, and
    // GaugePercentage answers 0 for them.
    void SetMin(int value) { store(m_min, value); }
    int Max() const { return m_max; }
    // Values below 1 store 1.
    void SetMax(int value) { store(m_max, value < 1 ? 1 : value); }
    int Position() const { return m_position; }
    // Stored without a cap. A caller that wants the position held at Max does it first, as
    // Upd_StatusProgress does.
    void SetPosition(int value) { store(m_position, value); }
    TOxalColor Level0Color() const { return m_level0Color; }
    void SetLevel0Color(TOxalColor value) { store(m_level0Color, value); }
    TOxalColor Level0ColorTo() const { return m_level0ColorTo; }
    void SetLevel0ColorTo(TOxalColor value) { store(m_level0ColorTo, value); }
    TOxalColor Level1Color() const { return m_level1Color; }
    void SetLevel1Color(TOxalColor value) { store(m_level1Color, value); }
    TOxalColor Level1ColorTo() const { return m_level1ColorTo; }
    void SetLevel1ColorTo(TOxalColor value) { store(m_level1ColorTo, value); }
    TOxalColor Level2Color() const { return m_level2Color; }
    void SetLevel2Color(TOxalColor value) { store(m_level2Color, value); }
    TOxalColor Level2ColorTo() const { return m_level2ColorTo; }
    void SetLevel2ColorTo(TOxalColor value) { store(m_level2ColorTo, value); }
    TOxalColor Level3Color() const { return m_level3Color; }
    void SetLevel3Color(TOxalColor value) { store(m_level3Color, value); }
    TOxalColor Level3ColorTo() const { return m_level3ColorTo; }
    void SetLevel3ColorTo(TOxalColor value) { store(m_level3ColorTo, value); }
    int Level1Perc() const { return m_level1Perc; }
    // The two thresholds are kept as given; their order is not checked here, so the caller keeps
    // level 1 below level 2.
    void SetLevel1Perc(int value) { store(m_level1Perc, value); }
    int Level2Perc() const { return m_level2Perc; }
    void SetLevel2Perc(int value) { store(m_level2Perc, value); }
    TOxalColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TOxalColor value) { store(m_borderColor, value); }
    bool ShowBorder() const { return m_showBorder; }
    void SetShowBorder(bool value) { store(m_showBorder, value); }
    bool Stacked() const { return m_stacked; }
    void SetStacked(bool value) { store(m_stacked, value); }
    bool ShowPercentage() const { return m_showPercentage; }
    void SetShowPercentage(bool value) { store(m_showPercentage, value); }
    bool CompletionSmooth() const { return m_completionSmooth; }
    void SetCompletionSmooth(bool value) { store(m_completionSmooth, value); }
    // Kept with the settings; the drawing does not read it.
    bool AllColorsLikeFirst() const { return m_allColorsLikeFirst; }
    // GaugeSettings leaves this flag out, yet a change to it still calls the hook.
    void SetAllColorsLikeFirst(bool value) { store(m_allColorsLikeFirst, value); }
    bool ShowGradient() const { return m_showGradient; }
    void SetShowGradient(bool value) { store(m_showGradient, value); }
    QString Suffix() const { return m_suffix; }
    void SetSuffix(const QString &value) { store(m_suffix, value); }
    QString Prefix() const { return m_prefix; }
    void SetPrefix(const QString &value) { store(m_prefix, value); }

private:
    // The field is written before the hook runs, so a hook that reads the style sees the new
    // value. There is no test for an equal value: storing the same one notifies again, which is
    // why Upd_StatusProgress compares before it sets.
    template<typename T>
    void store(T &field, const T &value)
    {
        field = value;
        if (m_changed)
            m_changed();
    }

    // May be empty, and calling an empty std::function throws, hence the test in store. The
    // implicit copy constructor and assignment copy this hook as well; Assign does not.
    std::function<void()> m_changed;
    int m_min = 0;
    int m_position = 0;
    // With the default range 0..100 the position and the percentage are the same number, whichever
    // indication is chosen.
    int m_max = 100;
    TProgressIndication m_indication = piPercentage;
    TOxalColor m_background = OxalSystemColor(scBtnFace);
    TOxalColor m_textColor = clOxalBlack;
    // Colours hold red in the lowest byte, so this is green, 0x00FFFF yellow and 0x0000FF red.
    // Each ColorTo partner is a paler shade.
    TOxalColor m_level0Color = 0x00FF00;
    TOxalColor m_level0ColorTo = 0xE1FFE1;
    TOxalColor m_level1Color = 0x00FFFF;
    TOxalColor m_level1ColorTo = 0xCAFFFF;
    TOxalColor m_level2Color = 0x53A9FF;
    TOxalColor m_level2ColorTo = 0xA8D3FF;
    TOxalColor m_level3Color = 0x0000FF;
    TOxalColor m_level3ColorTo = 0xCACAFF;
    // With these defaults the thresholds stand at 70 and 90; Init_StatusProgressStyle replaces
    // them with 33 and 66.
    int m_level1Perc = 70;
    int m_level2Perc = 90;
    TOxalColor m_borderColor = clOxalBlack;
    bool m_showBorder = false;
    bool m_stacked = false;
    bool m_showPercentage = true;
    bool m_completionSmooth = false;
    bool m_allColorsLikeFirst = false;
    bool m_showGradient = true;
    QString m_suffix;
    QString m_prefix;
};
