#pragma once

#include "Oxal_GraphicsProvider.h"
#include "Oxal_HTMLColor.h"
#include "Oxal_Types.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QSizeGrip;
class TOxalHTMLStatusPanel;
class TOxalHTMLStatusPanels;
class TOxalImageList;
class TOxalKeyStates;
class TOxalPictureContainer;

// The status bar of the framework's windows: a row of panels that show, by
// their style, mini-HTML with links, plain text, a progress gauge, images, an
// animation, the time, the date or a lock key. A 100 ms tick keeps the time,
// date, lock-key, blinking and animated panels current; a panel repaints only
// when what it shows changes.
class TOxalHTMLSBar : public QWidget
{
    Q_OBJECT
public:
    // At most this many panels are shown.
    static constexpr int kMaxParts = 128;
    static constexpr int kTickMilliseconds = 100;

    explicit TOxalHTMLSBar(QWidget *parent = nullptr);
    ~TOxalHTMLSBar() override;

    TOxalHTMLStatusPanels &Panels() { return *m_panels; }
    const TOxalHTMLStatusPanels &Panels() const { return *m_panels; }
    void SetPanels(const TOxalHTMLStatusPanels &panels);

    QString SimpleText() const { return m_simpleText; }
    void SetSimpleText(const QString &text);
    // One part with SimpleText in place of the panels.
    bool SimplePanel() const { return m_simplePanel; }
    void SetSimplePanel(bool simple);
    // Shown when the bar's window can be resized.
    bool SizeGrip() const { return m_sizeGrip; }
    void SetSizeGrip(bool sizeGrip);
    // The font follows the system's hint font.
    bool UseSystemFont() const { return m_useSystemFont; }
    void SetUseSystemFont(bool useSystemFont);
    // Hints of the window's actions are written to the bar.
    bool AutoHint() const { return m_autoHint; }
    void SetAutoHint(bool autoHint);
    bool AnchorHint() const { return m_anchorHint; }
    void SetAnchorHint(bool anchorHint) { m_anchorHint = anchorHint; }
    TOxalColor URLColor() const { return m_urlColor; }
    void SetURLColor(TOxalColor color);
    TOxalColor Color() const { return m_color; }
    void SetColor(TOxalColor color);
    TOxalBiDiMode BiDiMode() const { return m_biDiMode; }
    // Panels that follow the bar's mode take it.
    void SetBiDiMode(TOxalBiDiMode mode);
    TOxalImageList *Images() const;
    void SetImages(TOxalImageList *images);
    TOxalPictureContainer *PictureContainer() const;
    void SetPictureContainer(TOxalPictureContainer *container);
    QString ObjID() const { return m_objID; }
    void SetObjID(const QString &id) { m_objID = id; }
    qint64 IntValue() const { return m_intValue; }
    void SetIntValue(qint64 value) { m_intValue = value; }
    static QString Version() { return QStringLiteral("1.3.0.0"); }

    // Where the lock-key panels read their keys; the bar keeps its own until
    // another one (not owned) is set.
    TOxalKeyStates &KeyStates() const { return *m_keyStates; }
    void SetKeyStates(TOxalKeyStates *keyStates);
    // Where time and date panels read the time; Oxal_Now unless set.
    void SetClock(std::function<TDateTime()> clock);

    // The panel whose part holds x (edges included), -1 for none.
    int GetPanel(int x) const;
    // The part of a panel in the bar; empty beyond the shown panels.
    QRect PanelRect(int index) const;
    // The anchor target under a point, empty for none.
    QString AnchorAt(const QPoint &point);

    // The tick counter, 0 to 10.
    int TimerCount() const { return m_timerCount; }
    // One step of the 100 ms timer: the automatic panels, then the counter.
    void Tick();
    // Brings time, date, lock-key, blinking and animated panels up to date.
    virtual void RefreshAutoPanels();
    // Emits OnHint; true when something listens to it.
    virtual bool FireHintEvent();
    // A hint of one of the window's actions: with AutoHint and nobody on
    // OnHint it becomes SimpleText (simple mode or no panels) or the text of
    // panel 0. True when the bar took it.
    bool ShowActionHint(const QString &hint);

    // Reverses the panels for a right-to-left window: the first one takes the
    // width the last one had on screen. Nothing in simple mode.
    void FlipChildren();

    // Repaints one panel, or all parts after their number or widths changed.
    void UpdatePanel(int index);
    void UpdatePanels();

    QSize sizeHint() const override;

Q_SIGNALS:
    // Draws plain-text, time, date and lock-key panels that the bar would
    // otherwise draw itself when they are disabled, and owner-drawn panels.
    void OnDrawPanel(TOxalHTMLSBar *bar, TOxalHTMLStatusPanel *panel, QPainter &canvas, const QRect &rect);
    void OnHint();
    void OnPanelClick(int panel);
    void OnPanelRightClick(int panel);
    void OnPanelDblClick(int panel);
    void OnAnchorClick(const QString &anchor);
    void OnAnchorEnter(const QString &anchor);
    void OnAnchorExit(const QString &anchor);

protected:
    // Draws the content of a panel that the bar does not draw as plain text.
    virtual void DrawPanel(QPainter &canvas, TOxalHTMLStatusPanel &panel, const QRect &rect);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int shownPanels() const;
    int partsRight() const;
    QRect partRect(int left, int right) const;
    // The parts of the shown panels, left to right.
    QList<QRect> partRects() const;
    void paintPart(QPainter &painter, int index, const QRect &part);
    void paintSimplePart(QPainter &painter);
    void drawBevel(QPainter &painter, const QRect &rect, int bevel) const;
    void drawPlainText(QPainter &painter, const TOxalHTMLStatusPanel &panel, const QRect &rect) const;
    void drawHTMLPanel(QPainter &painter, const TOxalHTMLStatusPanel &panel, const QRect &rect);
    void drawProgressPanel(QPainter &painter, const TOxalHTMLStatusPanel &panel, const QRect &rect) const;
    void drawPanelText(QPainter &painter, const TOxalHTMLStatusPanel &panel, QRect rect) const;
    QRect drawPanelImage(QPainter &painter, const TOxalImageList &images, int index, QRect rect) const;
    bool drawnAsPlainText(const TOxalHTMLStatusPanel &panel) const;
    TOxalAlignment shownAlignment(const TOxalHTMLStatusPanel &panel) const;
    QRect htmlRect(const TOxalHTMLStatusPanel &panel, const QRect &contentRect) const;
    void showHint(class QHelpEvent *event);
    void followAnchor(const QPoint &point);
    void placeSizeGrip();
    void watchWindowHints();
    void takeSystemFont();

    std::unique_ptr<TOxalHTMLStatusPanels> m_panels;
    QString m_simpleText;
    bool m_simplePanel = false;
    bool m_sizeGrip = true;
    bool m_useSystemFont = true;
    bool m_autoHint = false;
    TOxalColor m_urlColor = clOxalBlue;
    TOxalColor m_color = OxalSystemColor(scBtnFace);
    TOxalBiDiMode m_biDiMode = bdLeftToRight;
    QTimer m_timer;
    int m_timerCount = 0;
    QPointer<TOxalImageList> m_images;
    int m_mousePanel = -1;
    QString m_anchor;
    bool m_anchorHint = false;
    QPointer<TOxalPictureContainer> m_container;
    qint64 m_intValue = 0;
    QString m_objID;
    std::unique_ptr<TOxalKeyStates> m_ownKeyStates;
    TOxalKeyStates *m_keyStates;
    std::function<TDateTime()> m_clock;
    QSizeGrip *m_grip;
    QPointer<QWidget> m_hintWindow;
};
