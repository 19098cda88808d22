#pragma once

#include "Oxal_Edit.h"

#include <QMenu>
#include <QPointer>

class TOxalCustomEditWBtn;
#include "Oxal_ImageList.h"

// One image button at the left or right end of an edit with buttons. Its glyph
// is a small child control of the edit; the edit's text margins leave it room.
class TOxalEditButton : public QObject
{
    Q_OBJECT
public:
    enum TButtonPosition { bpLeft, bpRight };
    enum TButtonState { bsNormal, bsHot, bsPushed };
    class TGlyph;

    TOxalEditButton(TOxalCustomEditWBtn *edit, TButtonPosition position);
    ~TOxalEditButton() override;

    TButtonPosition Position() const { return m_position; }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    int HotImageIndex() const { return m_hotImageIndex; }
    void SetHotImageIndex(int value);
    int PressedImageIndex() const { return m_pressedImageIndex; }
    void SetPressedImageIndex(int value);
    int DisabledImageIndex() const { return m_disabledImageIndex; }
    void SetDisabledImageIndex(int value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool Enabled() const;
    void SetEnabled(bool value);
    void SetHint(const QString &value);
    QMenu *DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(QMenu *menu) { m_dropDownMenu = menu; }

    // The glyph control (its geometry is what the layout gives it).
    QWidget *Glyph() const;
    TButtonState State() const;
    // The index the glyph draws now, by its state.
    int CurrentImageIndex() const;
    void UpdateBounds();

Q_SIGNALS:
    void Clicked();

private:
    void repaintInState(TButtonState state);

    TOxalCustomEditWBtn *m_edit;
    TButtonPosition m_position;
    TGlyph *m_glyph;
    QPointer<QMenu> m_dropDownMenu;
    int m_imageIndex = -1;
    int m_hotImageIndex = -1;
    int m_pressedImageIndex = -1;
    int m_disabledImageIndex = -1;
    bool m_visible = false;
};

// A framework edit with an image button at each end, drawn from a shared image
// list. Without a list both buttons have no size.
class TOxalCustomEditWBtn : public TOxalCustomEdit
{
    Q_OBJECT
public:
    explicit TOxalCustomEditWBtn(QWidget *parent = nullptr);
    ~TOxalCustomEditWBtn() override;

    TOxalImageList *Images() const { return m_images; }
    void SetImages(TOxalImageList *images);
    TOxalEditButton *LeftButton() const { return m_leftButton; }
    TOxalEditButton *RightButton() const { return m_rightButton; }
    void SetTextHint(const QString &hint) { setPlaceholderText(hint); }
    QString TextHint() const { return placeholderText(); }

    void UpdateEditMargins();

Q_SIGNALS:
    void OnLeftButtonClick();
    void OnRightButtonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayoutButtons();

    QPointer<TOxalImageList> m_images;
    TOxalEditButton *m_leftButton;
    TOxalEditButton *m_rightButton;
};

class TOxalEditWBtn : public TOxalCustomEditWBtn
{
    Q_OBJECT
public:
    using TOxalCustomEditWBtn::TOxalCustomEditWBtn;
};

// The buttoned edit of the windows: the same behaviours and start values.
class TOxalCustomBtnEdit : public TOxalCustomEditWBtn
{
    Q_OBJECT
public:
    using TOxalCustomEditWBtn::TOxalCustomEditWBtn;
};

class TOxalBtnEdit : public TOxalCustomBtnEdit
{
    Q_OBJECT
public:
    using TOxalCustomBtnEdit::TOxalCustomBtnEdit;
};
