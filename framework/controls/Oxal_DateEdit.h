#pragma once

#include "Oxal_DateEditCore.h"

class TOxalBitBtn;

// The date edit of the windows: up to three small buttons at its right end
// (clear, drop-down calendar, validate), created and removed with the options.
class TOxalCustomDateEdit : public TOxalDateEditCore
{
    Q_OBJECT
public:
    enum TDateBtnStyle { btsDropDown, btsCalendar };

    explicit TOxalCustomDateEdit(QWidget *parent = nullptr);

    // Alignment of the text while the edit has no focus (with it: left).
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value);
    TDateBtnStyle ButtonDateStyle() const { return m_buttonDateStyle; }
    void SetButtonDateStyle(TDateBtnStyle value);

    TOxalBitBtn *ClearButton() const { return m_clearButton; }
    TOxalBitBtn *PopupButton() const { return m_popupButton; }
    TOxalBitBtn *ValidateButton() const { return m_validateButton; }

    // Wide enough for the whole date beside the buttons, whatever the layout.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool hasClearButton() const override { return m_clearButton; }
    bool hasPopupButton() const override { return m_popupButton; }
    bool hasValidateButton() const override { return m_validateButton; }
    void optionsChanged(TDateOptions previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintFlatBorder();
    TOxalBitBtn *makeButton(const QPixmap &glyph, void (TOxalDateEditCore::*action)(QObject *));
    void layoutButtons();
    void followEnabled();

    Qt::Alignment m_alignment = Qt::AlignLeft;
    TDateBtnStyle m_buttonDateStyle = btsCalendar;
    TOxalBitBtn *m_clearButton = nullptr;
    TOxalBitBtn *m_popupButton = nullptr;
    TOxalBitBtn *m_validateButton = nullptr;
};

class TOxalDateEdit : public TOxalCustomDateEdit
{
    Q_OBJECT
public:
    explicit TOxalDateEdit(QWidget *parent = nullptr);
};
