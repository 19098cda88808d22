/*
 * Keeps the settings of one status-bar panel and passes changes on from panel to collection to
 * bar. A setter writes its field, then calls changed() to have this panel alone updated, or
 * partsChanged() to have all panels updated; a few setters only store. The direction mode follows
 * the bar until one is set on the panel itself. The animation index moves only through
 * StepAnimation(), so it stands still unless that is called.
 */
#include "Oxal_HTMLStatusPanel.h"

#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanels.h"
#include "Oxal_ImageList.h"
#include "Oxal_StatusProgress.h"

#include <QLocale>

namespace {

bool systemReadsRightToLeft() { return QLocale::system().textDirection() == Qt::RightToLeft; }

} // namespace

// The progress callback captures this, which stays valid because a panel cannot be copied. The
// bar's mode is taken without a report, as the collection has not stored the panel yet.
TOxalHTMLStatusPanel::TOxalHTMLStatusPanel(TOxalHTMLStatusPanels *collection)
    : m_collection(collection), m_progress([this] { changed(); })
{
    if (m_collection && m_collection->Owner())
        m_biDiMode = m_collection->Owner()->BiDiMode();
}

TOxalHTMLStatusPanel::~TOxalHTMLStatusPanel()
{
    if (Appl_ProgressPanel == this)
        Appl_ProgressPanel = nullptr;
}

void TOxalHTMLStatusPanel::changed()
{
    if (m_collection)
        m_collection->PanelChanged(this);
}

void TOxalHTMLStatusPanel::partsChanged()
{
    if (m_collection)
        m_collection->PartsChanged();
}

// The direction mode, HTML offsets, images, animation settings and enabled flag keep the target's
// own values.
void TOxalHTMLStatusPanel::Assign(const TOxalHTMLStatusPanel &source)
{
    m_text = source.m_text;
    m_width = source.m_width;
    m_alignment = source.m_alignment;
    m_bevel = source.m_bevel;
    m_style = source.m_style;
    m_dateFormat = source.m_dateFormat;
    m_timeFormat = source.m_timeFormat;
    m_progress.Assign(source.m_progress);
    m_hint = source.m_hint;
    m_color = source.m_color;
    partsChanged();
}

int TOxalHTMLStatusPanel::Index() const { return m_collection ? m_collection->IndexOf(this) : -1; }

QString TOxalHTMLStatusPanel::DisplayName() const
{
    return m_text.isEmpty() ? QStringLiteral("TOxalHTMLStatusPanel") : m_text;
}

void TOxalHTMLStatusPanel::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    changed();
}

void TOxalHTMLStatusPanel::SetWidth(int width)
{
    m_width = width;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetAlignment(TOxalAlignment alignment)
{
    m_alignment = alignment;
    changed();
}

void TOxalHTMLStatusPanel::SetBevel(TOxalHTMLStatusPanelBevel bevel)
{
    m_bevel = bevel;
    changed();
}

void TOxalHTMLStatusPanel::SetBiDiMode(TOxalBiDiMode mode)
{
    // With the flag cleared, a later change of the bar's mode no longer overwrites this one.
    m_parentBiDiMode = false;
    m_biDiMode = mode;
    changed();
}

void TOxalHTMLStatusPanel::SetParentBiDiMode(bool parent)
{
    m_parentBiDiMode = parent;
    if (parent)
        ParentBiDiModeChanged();
}

void TOxalHTMLStatusPanel::ParentBiDiModeChanged()
{
    if (!m_parentBiDiMode || !m_collection || !m_collection->Owner())
        return;
    m_biDiMode = m_collection->Owner()->BiDiMode();
    changed();
}

// Reading and alignment both need a right-to-left system. A mode that is neither bdLeftToRight nor
// bdRightToLeft turns the reading but not the alignment.
bool TOxalHTMLStatusPanel::UseRightToLeftReading() const
{
    return systemReadsRightToLeft() && m_biDiMode != bdLeftToRight;
}

bool TOxalHTMLStatusPanel::UseRightToLeftAlignment() const
{
    return systemReadsRightToLeft() && m_biDiMode == bdRightToLeft;
}

void TOxalHTMLStatusPanel::SetStyle(TOxalHTMLStatusPanelStyle style)
{
    m_style = style;
    changed();
}

void TOxalHTMLStatusPanel::SetTimeFormat(const QString &format)
{
    m_timeFormat = format;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetDateFormat(const QString &format)
{
    m_dateFormat = format;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetHint(const QString &hint)
{
    m_hint = hint;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetProgress(const TProgressStyle &progress)
{
    m_progress.Assign(progress);
    partsChanged();
}

void TOxalHTMLStatusPanel::SetHTMLOffsetX(int offset)
{
    m_htmlOffsetX = offset;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetHTMLOffsetY(int offset)
{
    m_htmlOffsetY = offset;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetImageIndex(int index)
{
    m_imageIndex = index;
    partsChanged();
}

int TOxalHTMLStatusPanel::GetImageIndexes(int line) const
{
    if (line < 0 || line >= m_imageIndexes.size())
        return -1;
    bool isNumber = false;
    // Entries are kept as text; one that does not parse gives -1, the same as a line outside the
    // list.
    const int index = m_imageIndexes.at(line).toInt(&isNumber);
    return isNumber ? index : -1;
}

void TOxalHTMLStatusPanel::SetImageIndexes(int line, int imageIndex)
{
    if (line < 0)
        return;
    while (m_imageIndexes.size() <= line)
        m_imageIndexes.append(QStringLiteral("-1"));
    m_imageIndexes[line] = QString::number(imageIndex);
    changed();
}

TOxalImageList *TOxalHTMLStatusPanel::AnimationImages() const { return m_animationImages; }

void TOxalHTMLStatusPanel::SetAnimationImages(TOxalImageList *images)
{
    // The QPointer turns null when the list is destroyed, and StepAnimation() then does nothing.
    m_animationImages = images;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetAnimationDelay(int delay)
{
    if (delay >= 0)
        m_animationDelay = delay;
}

void TOxalHTMLStatusPanel::SetAnimated(bool animated)
{
    m_animated = animated;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    partsChanged();
}

void TOxalHTMLStatusPanel::SetColor(TOxalColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    partsChanged();
}

void TOxalHTMLStatusPanel::StepAnimation()
{
    if (!m_animationImages || m_animationImages->Count() == 0)
        return;
    // With three images the index runs 0, 1, 2, 0. The >= also returns it to 0 when the list has
    // become shorter.
    m_animIndex = m_animIndex + 1 >= m_animationImages->Count() ? 0 : m_animIndex + 1;
    changed();
}
