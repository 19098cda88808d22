#pragma once

#include "Oxal_StdCtrls.h"

#include <functional>

enum TVertAlignment { vaTop, vaBottom, vaCenter, vaNone };

// Sender, the angle before and the angle now.
using TTextAngleChange = std::function<void(QObject *sender, int oldAngle, int newAngle)>;

// A label that writes its caption at any angle, counter-clockwise in
// degrees: the vertical captions beside groups of fields.
class TOXALVLabel : public TOxalCustomLabel
{
    Q_OBJECT
public:
    explicit TOXALVLabel(QWidget *parent = nullptr);

    int TextAngle() const { return m_textAngle; }
    void SetTextAngle(int value);
    // Where the text starts; computed at each paint unless Alignment is vaNone.
    int TextX() const { return m_textX; }
    void SetTextX(int value);
    int TextY() const { return m_textY; }
    void SetTextY(int value);
    TVertAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TVertAlignment value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    TTextAngleChange OnAngleChange;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeText();

    int m_textAngle = 90;
    int m_textX = 0;
    int m_textY = 0;
    TVertAlignment m_alignment = vaBottom;
    bool m_transparent = false;
};
