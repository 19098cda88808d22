#pragma once

#include "Oxal_CalcProvider.h"
#include "Oxal_GraphicsProvider.h"
#include "Oxal_HTMLColor.h"
#include "Oxal_ProgressStyle.h"

#include <QPointer>
#include <QStringList>

class TOxalHTMLStatusPanels;
class TOxalImageList;

enum TOxalHTMLStatusPanelStyle {
    psHTML, psText, psOwnerDraw, psTime, psDate, psNumLock, psCapsLock, psScrollLock,
    psProgress, psImage, psImageList, psAnimation, psEllipsText, psFileEllipsText,
};
enum TOxalHTMLStatusPanelBevel { pbNone, pbLowered, pbRaised };

// One part of the HTML status bar: what it shows follows its Style. Changes
// repaint the panel, or all panels when they move the parts.
class TOxalHTMLStatusPanel
{
public:
    explicit TOxalHTMLStatusPanel(TOxalHTMLStatusPanels *collection);
    // Stops the status-bar progress from driving this panel.
    ~TOxalHTMLStatusPanel();
    TOxalHTMLStatusPanel(const TOxalHTMLStatusPanel &) = delete;
    TOxalHTMLStatusPanel &operator=(const TOxalHTMLStatusPanel &) = delete;

    // Copies Text, Width, Alignment, Bevel, Style, DateFormat, TimeFormat, the
    // progress settings, Hint and Color.
    void Assign(const TOxalHTMLStatusPanel &source);
    int Index() const;
    // The text, or the class name for an empty one.
    QString DisplayName() const;

    QString Text() const { return m_text; }
    void SetText(const QString &text);
    int Width() const { return m_width; }
    void SetWidth(int width);
    TOxalAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TOxalAlignment alignment);
    TOxalHTMLStatusPanelBevel Bevel() const { return m_bevel; }
    void SetBevel(TOxalHTMLStatusPanelBevel bevel);
    TOxalBiDiMode BiDiMode() const { return m_biDiMode; }
    // Clears ParentBiDiMode.
    void SetBiDiMode(TOxalBiDiMode mode);
    bool ParentBiDiMode() const { return m_parentBiDiMode; }
    // True takes the bar's mode again.
    void SetParentBiDiMode(bool parent);
    void ParentBiDiModeChanged();
    bool UseRightToLeftReading() const;
    bool UseRightToLeftAlignment() const;
    TOxalHTMLStatusPanelStyle Style() const { return m_style; }
    void SetStyle(TOxalHTMLStatusPanelStyle style);
    QString TimeFormat() const { return m_timeFormat; }
    void SetTimeFormat(const QString &format);
    QString DateFormat() const { return m_dateFormat; }
    void SetDateFormat(const QString &format);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint);
    TProgressStyle &Progress() { return m_progress; }
    const TProgressStyle &Progress() const { return m_progress; }
    void SetProgress(const TProgressStyle &progress);
    int HTMLOffsetX() const { return m_htmlOffsetX; }
    void SetHTMLOffsetX(int offset);
    int HTMLOffsetY() const { return m_htmlOffsetY; }
    void SetHTMLOffsetY(int offset);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    // The image at a line of the image-list panel, -1 beyond the list.
    int GetImageIndexes(int line) const;
    // Fills the lines up to line with -1 first.
    void SetImageIndexes(int line, int imageIndex);
    void ClearImageIndexes() { m_imageIndexes.clear(); }
    int ImageCount() const { return int(m_imageIndexes.size()); }
    TOxalImageList *AnimationImages() const;
    void SetAnimationImages(TOxalImageList *images);
    int AnimationDelay() const { return m_animationDelay; }
    // Ticks between steps minus one; negative values are ignored.
    void SetAnimationDelay(int delay);
    bool Animated() const { return m_animated; }
    void SetAnimated(bool animated);
    int AnimIndex() const { return m_animIndex; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    TOxalColor Color() const { return m_color; }
    void SetColor(TOxalColor color);
    QString ObjID() const { return m_objID; }
    void SetObjID(const QString &id) { m_objID = id; }
    qint64 IntValue() const { return m_intValue; }
    void SetIntValue(qint64 value) { m_intValue = value; }
    int Kind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

    // The status bar's step of the animation: the next image, 0 after the last.
    void StepAnimation();

private:
    void changed();
    void partsChanged();

    TOxalHTMLStatusPanels *m_collection;
    QString m_text;
    int m_width = 50;
    TOxalAlignment m_alignment = taLeftJustify;
    TOxalHTMLStatusPanelBevel m_bevel = pbLowered;
    TOxalBiDiMode m_biDiMode = bdLeftToRight;
    bool m_parentBiDiMode = true;
    TOxalHTMLStatusPanelStyle m_style = psHTML;
    QString m_timeFormat = QStringLiteral("hh:mm:ss");
    QString m_dateFormat = QStringLiteral("mm/dd/yyyy");
    QString m_hint;
    int m_animIndex = 0;
    TProgressStyle m_progress;
    int m_htmlOffsetY = 2;
    int m_htmlOffsetX = 2;
    int m_imageIndex = -1;
    QStringList m_imageIndexes;
    QPointer<TOxalImageList> m_animationImages;
    int m_animationDelay = 0;
    bool m_animated = false;
    bool m_enabled = true;
    qint64 m_intValue = 0;
    QString m_objID;
    int m_kind = 0;
    TOxalColor m_color = OxalSystemColor(scBtnFace);
};
