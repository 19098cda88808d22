/*
 * Declares the picture settings that a host can read and adjust; size and scale are private
 * because their setters have to change them together.
 */
#pragma once

#include <QtCore/QtGlobal>

enum TEkImageBorderType : quint8 {
    ekbrNone = 0, ekbrSingle, ekbrDouble, ekbrThick, ekbrShadowed, ekbrDotted, ekbrHairline,
};

// BrType is ekbrNone whenever SetBorderType was given a width that rounds to zero twips, whichever
// type was asked for.
struct TEkImageBorder {
    TEkImageBorderType BrType = ekbrNone;
    float Width = 0; // points
    quint16 ColorIndex = 0;
};

// The size, scale and border of a picture about to be written; the host may
// change them in its OnImageFormat handler.
class TEkImageFormat {
public:
    // Used by SetSizeXY to derive millimetres: 100 pixels give about 26.46 mm.
    static constexpr double mmPerPixel = 0.264596930676;

    TEkImageFormat(quint16 x, quint16 y);

    quint16 SizeX() const { return m_sizeX; }
    quint16 SizeY() const { return m_sizeY; }
    quint16 ScaleX() const { return m_scaleX; }
    quint16 ScaleY() const { return m_scaleY; }
    double SizeXmm() const { return m_sizeXmm; }
    double SizeYmm() const { return m_sizeYmm; }
    const TEkImageBorder &Border() const { return m_border; }
    quint8 BorderTwips() const { return m_borderTwips; }
    bool Proportional() const { return m_proportional; }

    void SetSizeXY(quint16 x, quint16 y);
    void SetScaleX(quint16 value);
    void SetScaleY(quint16 value);
    void SetSizeXmm(double value);
    void SetSizeYmm(double value);
    // Changes no size by itself; the flag takes effect at the next scale or millimetre setter.
    void SetProportional(bool value) { m_proportional = value; }
    void FitScaleToX(quint16 x);
    void FitScaleToY(quint16 y);
    void SetBorderType(TEkImageBorderType type, float width, quint16 colorIndex);
    // Leaves type and width alone, so it does not make an absent border appear.
    void SetBorderColorIndex(quint16 colorIndex) { m_border.ColorIndex = colorIndex; }

private:
    quint16 m_sizeX = 0;
    quint16 m_sizeY = 0;
    quint16 m_scaleX = 100;
    quint16 m_scaleY = 100;
    double m_sizeXmm = 0;
    double m_sizeYmm = 0;
    TEkImageBorder m_border;
    quint8 m_borderTwips = 0;
    bool m_proportional = true;
};
