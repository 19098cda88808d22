#pragma once

#include "Oxal_Types.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkModernPie, gkNeedle };
enum TBevelShape { bshNone, bshRaised, bshLowered, bshBorder, bshFrame };

// The progress of a long task as a bar, a pie or a needle, with an optional
// caption and percentage. It paints through an image and an overlay that are
// combined by exclusive-or, so that its white text shows inverted over both
// the filled and the empty part. It redraws only when the whole percentage
// changes, so steps within one percent cost nothing, and it paints a change
// at most once a frame, so that a caption that counts thousands of short
// steps costs no more than the frames it shows.
class TOxalGauge : public QWidget
{
    Q_OBJECT
public:
    explicit TOxalGauge(QWidget *parent = nullptr);

    QString Version() const { return {}; }
    void SetVersion(const QString &) {}
    QString ObjID;

    TGaugeKind Kind() const { return m_kind; }
    void SetKind(TGaugeKind value);
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value);
    int Progress() const { return m_progress; }
    // A value equal to the current one or outside MinValue..MaxValue is ignored.
    void SetProgress(int value);
    // The whole percentage last computed; -1 before the first.
    int PercentDone() const { return m_percentDone; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    bool ShowText() const { return m_showText; }
    void SetShowText(bool value);
    bool ShowPercentSymbol() const { return m_showPercentSymbol; }
    void SetShowPercentSymbol(bool value);
    TBevelShape Bevel() const { return m_bevel; }
    void SetBevel(TBevelShape value);
    TBevelShape ProgressBevel() const { return m_progressBevel; }
    void SetProgressBevel(TBevelShape value);
    int BevelMargin() const { return m_bevelMargin; }
    void SetBevelMargin(int value);
    TColor ForeColor() const { return m_foreColor; }
    void SetForeColor(TColor value);
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);

    void Prepare(int minValue, int maxValue, const QString &caption);
    void Clear();
    void AddProgress(int step);

    // What the gauge writes over its drawing now; empty when it writes nothing.
    QString ShownText() const;
    QSize sizeHint() const override { return {100, 18}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    template <typename Value>
    void setAndRedraw(Value &field, Value value);
    int currentPercent() const;
    void recomputePercent();
    void redraw();
    void redrawImage();
    QRect drawBackground(QPainter &painter) const;
    void drawKind(QPainter &painter, const QRect &area) const;
    void drawPie(QPainter &painter, const QRect &area, bool modern) const;
    void drawNeedle(QPainter &painter, const QRect &area) const;
    void drawText(const QRect &area);
    void combineOverlay();

    TGaugeKind m_kind = gkHorizontalBar;
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_progress = 0;
    int m_percentDone = -1;
    QString m_caption;
    bool m_showText = true;
    bool m_showPercentSymbol = false;
    TBevelShape m_bevel = bshNone;
    TBevelShape m_progressBevel = bshLowered;
    int m_bevelMargin = 0;
    TColor m_foreColor;
    TColor m_backColor;
    TColor m_color;
    QImage m_image;
    QImage m_overlay;
    bool m_upToDate = false;
    QElapsedTimer m_sincePaint;
    QTimer m_paintDue;
};
