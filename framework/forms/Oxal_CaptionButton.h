#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QLabel;
class QMenu;
class QPainter;
class TOxalCaptionBarButtons;
class TmxCaptionButtons;

enum TmxButtonGlyph { bgCaption, bgClose, bgHelp, bgMaximize, bgMinimize, bgRestore, bgOwnerDraw,
                      bgRollUp, bgRollDown, bgStayOn, bgStayOff };
// Which grouped property of a button changed.
enum TmxButtonProperty { bpDown, bpUp, bpGroup };

enum TOwnerDrawStateFlag { odSelected = 0x1, odDisabled = 0x4, odFocused = 0x10 };
using TOwnerDrawState = int;
using TmxDrawButtonEvent = std::function<void(QObject *sender, QPainter &canvas, QRect rect, TOwnerDrawState state)>;
using TmxNotifyEvent = std::function<void(QObject *sender)>;

// Renaming a caption button to the name of another button of its set.
class EmxCaptionButtonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One button in a window's caption bar: a caption with an optional stretched
// picture, a system caption glyph, an owner-drawn face, or the glyph of the
// roll-up or stay-on-top behaviour. Its writes redraw the bar where the look
// changes; its mouse states are kept by the caption bar that hosts it.
class TmxCaptionButton
{
public:
    // Scoped in the button: the pop-up notices have a btCustom of their own.
    enum TmxButtonTypes { btCustom, btRoller, btStayOnTop };

    explicit TmxCaptionButton(TmxCaptionButtons *collection);
    ~TmxCaptionButton();
    TmxCaptionButton(const TmxCaptionButton &) = delete;
    TmxCaptionButton &operator=(const TmxCaptionButton &) = delete;

    TmxCaptionButtons *Collection() const { return m_collection; }
    int Index() const;

    QString Name() const { return m_name; }
    // No change when equal without regard to case; another button's name
    // raises "Duplicated button name".
    void SetName(const QString &value);
    QString GetDisplayName() const { return m_name; }
    void SetDisplayName(const QString &value) { SetName(value); }
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value);
    bool Down() const { return m_down; }
    void SetDown(bool value);
    QFont Font() const { return m_font; }
    void SetFont(const QFont &value);
    QPixmap Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap &value);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &value) { m_hint = value; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    int Width() const { return m_width; }
    void SetWidth(int value);
    int Separator() const { return m_separator; }
    void SetSeparator(int value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    TmxButtonGlyph ButtonGlyph() const { return m_buttonGlyph; }
    void SetButtonGlyph(TmxButtonGlyph value);
    QMenu *PopupMenu() const;
    void SetPopupMenu(QMenu *menu);
    QMenu *DropDownMenu() const;
    void SetDropDownMenu(QMenu *menu);
    TmxButtonTypes ButtonType() const { return m_buttonType; }
    void SetButtonType(TmxButtonTypes value);
    bool RolledUp() const { return m_rolledUp; }
    void SetRolledUp(bool value);
    bool StayOnTop() const { return m_stayOnTop; }
    void SetStayOnTop(bool value);
    bool Animate() const { return m_animate; }
    void SetAnimate(bool value) { m_animate = value; }
    int Speed() const { return m_speed; }
    // Kept within 1..50.
    void SetSpeed(int value);
    const TmxNotifyEvent &OnClick() const { return m_onClick; }
    void SetOnClick(TmxNotifyEvent handler) { m_onClick = std::move(handler); }
    const TmxDrawButtonEvent &OnDrawButton() const { return m_onDrawButton; }
    void SetOnDrawButton(TmxDrawButtonEvent handler) { m_onDrawButton = std::move(handler); }

    // Every property, field by field, without the writes' effects.
    void AssignTo(TmxCaptionButton &destination) const;

    // In the caption frame's coordinates; empty when not drawn.
    QRect ButtonRect() const { return m_buttonRect; }
    bool Pressed() const { return m_pressed; }
    bool Focused() const { return m_focused; }
    bool HintShown() const { return m_hintShow; }
    QLabel *HintWindow() const;

private:
    friend class TOxalCaptionBarButtons;
    friend class TmxCaptionButtons;
    TOxalCaptionBarButtons *bar() const;
    void redraw() const;

    TmxCaptionButtons *m_collection;
    QString m_name;
    int m_tag = 0;
    QString m_caption;
    bool m_allowAllUp = false;
    int m_groupIndex = 0;
    bool m_down = false;
    QFont m_font;
    QPixmap m_bitmap;
    QString m_hint;
    mutable std::unique_ptr<QLabel> m_hintWindow;
    bool m_visible = true;
    bool m_pressed = false;
    bool m_focused = false;
    bool m_hintShow = false;
    int m_width = 0;
    int m_separator = 0;
    bool m_enabled = true;
    TmxButtonGlyph m_buttonGlyph = bgCaption;
    QPointer<QMenu> m_popupMenu;
    QPointer<QMenu> m_dropDownMenu;
    TmxDrawButtonEvent m_onDrawButton;
    QRect m_buttonRect;
    TmxNotifyEvent m_onClick;
    // The pressed and focused states as last painted, and a press that began
    // on this button and may complete as a click.
    bool TempBoolean_1 = false;
    bool TempBoolean_2 = false;
    bool TempBoolean_3 = false;
    TmxButtonTypes m_buttonType = btCustom;
    bool m_rolledUp = false;
    bool m_stayOnTop = false;
    bool m_animate = false;
    int m_speed = 30;
};
