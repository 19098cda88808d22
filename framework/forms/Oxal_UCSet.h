#pragma once

#include "Oxal_Types.h"

#include <QFont>
#include <QObject>

// The control kinds and containers that the flat-look painter may take. The
// stored forms name every member, also those that select nothing here.
enum TOxalXPContainer {
    xccForm, xccFrame, xccToolbar, xccCoolbar, xccControlbar, xccPanel, xccScrollBox, xccGroupBox, xccTabSheet,
    xccPageScroller
};
enum TOxalXPControl {
    xcMainMenu, xcPopupMenu, xcToolbar, xcControlbar, xcCombo, xcEdit, xcMaskEdit, xcMemo, xcRichEdit, xcCheckBox,
    xcRadioButton, xcButton, xcBitBtn, xcSpeedButton, xcPanel, xcGroupBox, xcOxalEdit, xcOxalPanel, xcOxalMemo
};

// A set of either kind: bit n stands for the member of ordinal n.
using TOxalXPContainers = quint16;
using TOxalXPControls = quint32;

inline bool Oxal_InXPSet(quint32 set, int member) { return (set >> member) & 1u; }

// The stored text of a set, "[xccForm,xccPanel]"; reading skips unknown names.
QString Oxal_XPContainersToText(TOxalXPContainers set);
TOxalXPContainers Oxal_TextToXPContainers(const QString &text);
QString Oxal_XPControlsToText(TOxalXPControls set);
TOxalXPControls Oxal_TextToXPControls(const QString &text);

// The application's menu font, in the menu text colour.
void Oxal_GetMenuFont(QFont &font, TColor &fontColor);

// The colours, font and sets of one flat-look painter.
class TOxalXPSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int DimLevel READ DimLevel WRITE SetDimLevel)
    Q_PROPERTY(int GrayLevel READ GrayLevel WRITE SetGrayLevel)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(quint32 FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(quint32 Color MEMBER Color)
    Q_PROPERTY(quint32 IconBackColor MEMBER IconBackColor)
    Q_PROPERTY(quint32 MenuBarColor MEMBER MenuBarColor)
    Q_PROPERTY(quint32 SelectColor MEMBER SelectColor)
    Q_PROPERTY(quint32 SelectBorderColor MEMBER SelectBorderColor)
    Q_PROPERTY(quint32 SelectFontColor MEMBER SelectFontColor)
    Q_PROPERTY(quint32 DisabledColor MEMBER DisabledColor)
    Q_PROPERTY(quint32 SeparatorColor MEMBER SeparatorColor)
    Q_PROPERTY(quint32 CheckedColor MEMBER CheckedColor)
    Q_PROPERTY(int IconWidth MEMBER IconWidth)
    Q_PROPERTY(bool DrawSelect MEMBER DrawSelect)
    Q_PROPERTY(bool UseSystemColors MEMBER UseSystemColors)
    Q_PROPERTY(bool OverrideOwnerDraw MEMBER OverrideOwnerDraw)
    Q_PROPERTY(bool Gradient MEMBER Gradient)
    Q_PROPERTY(bool FlatMenu MEMBER FlatMenu)
    Q_PROPERTY(bool AutoDetect MEMBER AutoDetect)
    Q_PROPERTY(QString XPContainers READ XPContainersText WRITE SetXPContainersText)
    Q_PROPERTY(QString XPControls READ XPControlsText WRITE SetXPControlsText)
    Q_PROPERTY(quint32 BitBtnColor MEMBER BitBtnColor)
public:
    static constexpr TOxalXPContainers DefaultXPContainers = 1023;
    static constexpr TOxalXPControls DefaultXPControls = 65535;

    explicit TOxalXPSet(QObject *parent = nullptr);

    // Every property of another set, the font by value.
    void Assign(const TOxalXPSet &source);

    int DimLevel() const { return m_dimLevel; }
    void SetDimLevel(int value) { m_dimLevel = quint8(value); }
    int GrayLevel() const { return m_grayLevel; }
    void SetGrayLevel(int value) { m_grayLevel = quint8(value); }
    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &font) { m_font = font; }
    // Qt fonts carry no colour: the font's colour is kept beside it.
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value) { m_fontColor = value; }
    // Reloads the font and its colour from the application's menu font.
    void ReloadMenuFont() { Oxal_GetMenuFont(m_font, m_fontColor); }

    QString XPContainersText() const { return Oxal_XPContainersToText(XPContainers); }
    void SetXPContainersText(const QString &text) { XPContainers = Oxal_TextToXPContainers(text); }
    QString XPControlsText() const { return Oxal_XPControlsToText(XPControls); }
    void SetXPControlsText(const QString &text) { XPControls = Oxal_TextToXPControls(text); }

    // The published values; the sets are kept as their bits.
    TColor Color;
    TColor IconBackColor;
    TColor MenuBarColor;
    TColor CheckedColor;
    TColor SeparatorColor;
    TColor SelectBorderColor;
    TColor SelectColor;
    TColor DisabledColor;
    TColor SelectFontColor;
    qint32 IconWidth = 24;
    bool DrawSelect = true;
    bool UseSystemColors = true;
    bool OverrideOwnerDraw = false;
    bool Gradient = false;
    bool FlatMenu = false;
    bool AutoDetect = false;
    TOxalXPContainers XPContainers = DefaultXPContainers;
    TOxalXPControls XPControls = DefaultXPControls;
    TColor BitBtnColor;

private:
    quint8 m_grayLevel = 10;
    quint8 m_dimLevel = 30;
    QFont m_font;
    TColor m_fontColor;
};
