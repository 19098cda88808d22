#pragma once

#include "Oxal_Types.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QStackedWidget;
class TOxalBitBtn;

// The step list at the side of a wizard window: a chain of small boxes, one
// per step, with their captions and connector lines; the first and the last
// step stand in an outer column, the steps between hang indented from a
// connector. The current step's box is highlighted and its caption bold. The
// user moves by clicking a step or by up to four linked buttons (first, prior,
// next, last); the window moves by setting ItemIndex. A linked notebook is
// turned to the current step's page.
class TOxalExpertTree : public QWidget
{
    Q_OBJECT
public:
    // May veto a move made by the user, or send it to another step.
    using TOnChanging = std::function<bool(TOxalExpertTree *sender, int &NextPage)>;
    enum TIntegerIndex { HorizontalSpaceIndex, VerticalSpaceIndex, BoxHeightIndex, BoxWidthIndex,
                         LeftMarginIndex, TopMarginIndex };
    enum TColorIndex { LineColorIndex, SelectedBoxColorIndex, BoxColorIndex };
    enum TButtonIndex { FirstBtnIndex, PriorBtnIndex, NextBtnIndex, LastBtnIndex };

    explicit TOxalExpertTree(QWidget *parent = nullptr);
    ~TOxalExpertTree() override;

    const QStringList &Items() const { return m_items; }
    // ItemIndex is left as it is, even past the new last step.
    void SetItems(const QStringList &items);
    int ItemIndex() const { return m_itemIndex; }
    // Moves unconditionally: neither OnChanging nor the buttons are asked.
    void SetItemIndex(int value);
    void SetOnChanging(TOnChanging handler) { m_onChanging = std::move(handler); }

    // An index past the last addresses the last value.
    int GetIntegerValue(int index) const;
    void SetIntegerValue(int index, int value);
    TColor GetColorValue(int index) const;
    void SetColorValue(int index, TColor value);
    int HorizontalSpace() const { return GetIntegerValue(HorizontalSpaceIndex); }
    int VerticalSpace() const { return GetIntegerValue(VerticalSpaceIndex); }
    int BoxHeight() const { return GetIntegerValue(BoxHeightIndex); }
    int BoxWidth() const { return GetIntegerValue(BoxWidthIndex); }
    int LeftMargin() const { return GetIntegerValue(LeftMarginIndex); }
    int TopMargin() const { return GetIntegerValue(TopMarginIndex); }
    TColor LineColor() const { return GetColorValue(LineColorIndex); }
    TColor SelectedBoxColor() const { return GetColorValue(SelectedBoxColorIndex); }
    TColor BoxColor() const { return GetColorValue(BoxColorIndex); }
    TColor Color() const { return m_color; }
    void SetColor(TColor value);

    QStackedWidget *Notebook() const { return m_notebook; }
    void SetNotebook(QStackedWidget *notebook);
    // Linking takes the button's own click handler over; unlinking, or the
    // tree's end, gives it back.
    TOxalBitBtn *GetButton(int index) const;
    void SetButton(int index, TOxalBitBtn *button);
    TOxalBitBtn *FirstBtn() const { return GetButton(FirstBtnIndex); }
    TOxalBitBtn *PriorBtn() const { return GetButton(PriorBtnIndex); }
    TOxalBitBtn *NextBtn() const { return GetButton(NextBtnIndex); }
    TOxalBitBtn *LastBtn() const { return GetButton(LastBtnIndex); }

    void UpdateButtons();
    void ButtonClick(QObject *sender);
    // The test of every move made by the user; may change the target.
    bool CanChange(int &target);
    // The reachable step under the point, or -1.
    int ItemAtPos(QPoint position);
    // Made by painting: before the first paint no point hits a step.
    const QList<QRect> &HitRects() const { return m_rects; }

Q_SIGNALS:
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int itemTop(int index) const;
    int itemLeft(int index) const;
    bool inOuterColumn(int index) const;
    QFont itemFont(bool current) const;
    void measureItem(int index);
    void drawItem(QPainter &painter, int index);
    void drawConnector(QPainter &painter, int index) const;
    void drawSpine(QPainter &painter) const;
    void repaintItem(int index);
    bool buttonAllows(int index) const;
    int otherLinkOf(const TOxalBitBtn *button, int except) const;
    void giveBackClick(int index);

    QList<QRect> m_rects;
    QStringList m_items;
    int m_itemIndex = 0;
    TOnChanging m_onChanging;
    std::array<TColor, 3> m_colors;
    std::array<int, 6> m_geometry;
    TColor m_color;
    QPointer<QStackedWidget> m_notebook;
    std::array<QPointer<TOxalBitBtn>, 4> m_btns;
    std::array<std::function<void(QObject *)>, 4> m_oldClicks;
};
