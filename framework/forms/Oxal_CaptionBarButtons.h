#pragma once

#include "Oxal_CaptionButtons.h"

#include <QMargins>
#include <QObject>
#include <QPointer>

class QEvent;
class QMouseEvent;
class QPainter;
class QWidget;
class TOxalCaptionStrip;

// Buttons of a window's own in its caption bar, left of the system buttons.
// On an MDI child they are drawn into the sub-window's title bar; a stand-alone
// window's title bar belongs to the window manager, so there they stand in a
// strip of the title bar's height at the top of the window. The component
// watches the frame's events, takes the presses and clicks that land on its
// buttons and passes every other event on; removing it leaves the frame as it
// was. Rolling up and staying on top work on stand-alone windows only.
class TOxalCaptionBarButtons : public QObject
{
    Q_OBJECT
public:
    explicit TOxalCaptionBarButtons(QWidget *form);
    ~TOxalCaptionBarButtons() override;

    TmxCaptionButtons *Buttons() { return &m_buttons; }
    const TmxCaptionButtons *Buttons() const { return &m_buttons; }
    void SetButtons(const TmxCaptionButtons &source) { m_buttons.Assign(source); }
    TmxCaptionButton *ButtonByIndex(int index) const { return m_buttons.GetButton(index); }
    // 278 read as its high and low byte.
    QString Version() const;
    // Whether the event at hand goes on to the frame after the buttons saw it.
    bool NeedRefresh() const { return m_needRefresh; }
    void SetNeedRefresh(bool value) { m_needRefresh = value; }
    virtual void Refresh();
    // Places every visible button and repaints the bar.
    void DrawButtons();

    QWidget *Form() const { return m_form; }
    // The sub-window of an MDI child, else the strip at the window's top.
    QWidget *CaptionFrame() const;
    bool OnMdiChild() const;
    int DefaultWidth() const { return m_defaultWidth; }
    int DefaultHeight() const { return m_defaultHeight; }
    int LastLeft() const { return m_lastLeft; }

    // The writes of RolledUp and StayOnTop, refused on MDI children and frames.
    void RollButton(TmxCaptionButton &button, bool value);
    void StayButtonOnTop(TmxCaptionButton &button, bool value);
    // A grouped property of the button changed: the others of its group follow.
    void GroupChanged(TmxCaptionButton *sender, int group, TmxButtonProperty property);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void detach();
    bool frameEvent(QEvent *event);
    bool mouseEvent(QMouseEvent *event);
    void paintButtons(QPainter &painter);
    void placeButtons();
    void drawButton(QPainter &painter, TmxCaptionButton &button);
    void drawFace(QPainter &painter, const TmxCaptionButton &button, QRect &textRect) const;
    void drawCaptionGlyph(QPainter &painter, const TmxCaptionButton &button, QRect textRect) const;
    void invalidate(const TmxCaptionButton &button) const;
    void updatePaintedStates(TmxCaptionButton &button) const;
    bool paintedStatesDiffer(const TmxCaptionButton &button) const;

    void pressAt(TmxCaptionButton &button, QPoint position);
    void hoverAt(TmxCaptionButton &button, QPoint position, QPoint globalPosition);
    void capturedMoveAt(TmxCaptionButton &button, QPoint position);
    bool releaseAt(TmxCaptionButton &button, QPoint position);
    void rightPressAt(TmxCaptionButton &button, QPoint position, QPoint globalPosition);
    void doubleClickAt(TmxCaptionButton &button, QPoint position);
    void hideHint(TmxCaptionButton &button) const;
    void leaveFrame();
    void bringFormToFront() const;
    TmxCaptionButton *buttonAt(QPoint position) const;
    void clickAction(TmxCaptionButton &button);
    bool formStyleAllowsBehaviours() const;
    void rollUp(TmxCaptionButton &button);
    void unroll(TmxCaptionButton &button);

    QPointer<QWidget> m_form;
    TmxCaptionButtons m_buttons;
    int m_version = 278;
    QPointer<QWidget> m_frame;
    QPointer<TOxalCaptionStrip> m_strip;
    bool m_needRefresh = false;
    bool m_mouseCaptured = false;
    bool m_contextMenuTaken = false;
    bool m_frameTracked = false;
    QMargins m_formMargins;
    int m_oldHeight = 0;
    int m_oldMinimumHeight = 0;
    int m_lastLeft = 0;
    int m_defaultWidth = 0;
    int m_defaultHeight = 0;
};
