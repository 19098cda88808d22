#include "Oxal_CheckGroupBox.h"

#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

constexpr int CheckGroupBoxLeft = 6;
constexpr int CheckGroupBoxStartWidth = 18;
// The box and its gap before the text, and the room a caption must leave.
constexpr int CheckGroupBoxTextExtra = 21;
constexpr int CheckGroupBoxCaptionRoom = 19;

// The control's own Enabled, whatever its parents' state.
bool checkGroupOwnEnabled(const QWidget *control)
{
    return control->isEnabledTo(control->parentWidget());
}

QList<QWidget *> checkGroupChildren(const QWidget *control)
{
    return control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// Plain containers hold controls of the window; a composite control (a date
// edit with its button, a spin box with its line) keeps its inner widgets to
// itself, so the enabling pass treats it as one control.
bool checkGroupHoldsControls(const QWidget *control)
{
    if (qobject_cast<const TOxalCheckCustomGroupBox *>(control))
        return true;
    const char *name = control->metaObject()->className();
    return qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0 || qstrcmp(name, "QGroupBox") == 0;
}

} // namespace

TOxalCheckCustomGroupBox::TOxalCheckCustomGroupBox(QWidget *parent)
    : TOxalGroupBox(parent), m_checkBox(new TOxalXCheckBox(this))
{
    m_checkBox->setChecked(true);
    // The box sits over the frame's caption and hides it.
    m_checkBox->setAutoFillBackground(true);
    m_checkBox->setGeometry(CheckGroupBoxLeft, 0, CheckGroupBoxStartWidth, QFontMetrics(font()).height());
    connect(m_checkBox, &QAbstractButton::toggled, this, &TOxalCheckCustomGroupBox::CheckBoxClick);
}

QString TOxalCheckCustomGroupBox::Caption() const
{
    return m_checkBox->text();
}

void TOxalCheckCustomGroupBox::SetCaption(const QString &value)
{
    if (QFontMetrics(font()).horizontalAdvance(value) + m_checkBox->x() + CheckGroupBoxCaptionRoom >= width())
        return;
    m_checkBox->setText(value);
    m_checkBox->resize(checkGroupBoxWidthFor(value), m_checkBox->height());
    setTitle(value);
    m_checkBox->update();
}

bool TOxalCheckCustomGroupBox::Checked() const
{
    return m_checkBox->isChecked();
}

void TOxalCheckCustomGroupBox::SetChecked(bool value)
{
    m_checkBox->setChecked(value);
    CheckBoxClick();
}

void TOxalCheckCustomGroupBox::SetCheckedEnables(bool value)
{
    m_checkedEnables = value;
    if (checkGroupOwnEnabled(this))
        CheckBoxClick();
}

TOxalCheckCustomGroupBox::TLeftRight TOxalCheckCustomGroupBox::BoxAlignment() const
{
    return m_checkBox->layoutDirection() == Qt::RightToLeft ? taLeftJustify : taRightJustify;
}

void TOxalCheckCustomGroupBox::SetBoxAlignment(TLeftRight value)
{
    m_checkBox->setLayoutDirection(value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

bool TOxalCheckCustomGroupBox::GetEnable() const
{
    return m_checkBox->isChecked() == m_checkedEnables;
}

void TOxalCheckCustomGroupBox::CheckBoxClick()
{
    Q_EMIT OnClick();
    const bool on = GetEnable();
    for (QWidget *child : checkGroupChildren(this)) {
        if (child == m_checkBox)
            continue;
        if (auto *range = qobject_cast<TOxalDateFromTo *>(child)) {
            range->FromEdit()->setEnabled(on);
            range->ToEdit()->setEnabled(on);
        } else {
            child->setEnabled(on);
        }
    }
    Q_EMIT OnCheckBoxClick();
}

void TOxalCheckCustomGroupBox::UpdateEnabled(QWidget *control, bool enabled)
{
    if (!checkGroupHoldsControls(control) || checkGroupChildren(control).isEmpty()) {
        updateLeafEnabled(control, enabled);
        return;
    }
    if (control == this)
        m_checkBox->setEnabled(checkGroupOwnEnabled(this) || GetEnable() || enabled);
    if (!GetEnable())
        return;
    for (QWidget *child : checkGroupChildren(control))
        UpdateEnabled(child, enabled);
}

// A control in a box whose contents are off stays as the switch left it; only
// the caption check box of an enabled box follows.
void TOxalCheckCustomGroupBox::updateLeafEnabled(QWidget *control, bool enabled)
{
    auto *box = qobject_cast<TOxalCheckCustomGroupBox *>(control->parentWidget());
    if (box && !box->GetEnable()) {
        if (qobject_cast<TOxalXCheckBox *>(control) && checkGroupOwnEnabled(box))
            control->setEnabled(enabled);
        return;
    }
    control->setEnabled(enabled);
}

void TOxalCheckCustomGroupBox::changeEvent(QEvent *event)
{
    TOxalGroupBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateEnabled(this, isEnabled());
    else if (event->type() == QEvent::FontChange)
        fitCheckBoxToFont();
}

// The text height of any line, "ZZ" as good as another.
void TOxalCheckCustomGroupBox::fitCheckBoxToFont()
{
    const int height = QFontMetrics(font()).height();
    m_checkBox->setGeometry(m_checkBox->x(), 0, checkGroupBoxWidthFor(m_checkBox->text()), height);
}

int TOxalCheckCustomGroupBox::checkGroupBoxWidthFor(const QString &caption) const
{
    return QFontMetrics(font()).horizontalAdvance(caption) + CheckGroupBoxTextExtra;
}
