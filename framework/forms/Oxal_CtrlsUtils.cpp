/*
 * Applies looks, values and states to whole trees of widgets, and also serves actions, a column
 * layout and the progress bar. Looks and clearing decide by kind: a known input or button is
 * handled itself, while anything else counts as a container whose direct children go through the
 * same public function again. Framework controls are mostly recognised by class name and written
 * through named Qt properties, so their headers aren't needed here. The colours come from
 * Appl_Info.
 */
#include "Oxal_CtrlsUtils.h"

#include "Oxal_ApplLib.h"
#include "Oxal_HTMLColor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;

QPointer<QProgressBar> Appl_ProgressPanel;

namespace {

QList<QWidget *> childWidgetsOf(const QWidget *container)
{
    return container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// A control without a Tag property reads as 0 and so counts as an ordinary one.
int tagOf(const QObject *control)
{
    return control->property("Tag").toInt();
}

void setColorRole(QWidget *widget, QPalette::ColorRole role, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, OxalToQColor(color));
    widget->setPalette(palette);
}

// The framework edits keep their colours in properties of their own; Qt's
// plain edits show the normal colour through the palette.
void giveEditColors(QWidget *edit)
{
    edit->setProperty("FocusColor", Appl_Info->SelEdColor);
    edit->setProperty("Color", Appl_Info->NormEdColor);
    setColorRole(edit, QPalette::Base, Appl_Info->NormEdColor);
}

void convertHint(QWidget *control)
{
    if (!control->toolTip().isEmpty())
        control->setToolTip(Conv_BrToCR(control->toolTip()));
}

bool isFrameworkEdit(const QWidget *control)
{
    for (const char *kind : {"TOxalKodButEdit", "TOxalKodButDbEdit", "TOxalDirectoryEdit", "TOxalEdit",
                             "TOxalEditWBtn", "TOxalDbEdit", "TOxalButEdit", "TOxalButDbEdit", "TOxalNumEdit",
                             "TOxalDateEdit", "TOxalTimeEdit", "TOxalDbDateEdit", "TOxalCheckedComboBox"}) {
        if (control->inherits(kind))
            return true;
    }
    return false;
}

void lookOfButton(QWidget *button)
{
    button->setCursor(Qt::PointingHandCursor);
    convertHint(button);
    if (tagOf(button) < 0)
        return;
    button->setProperty("Color", Appl_Info->NormButColor);
    button->setProperty("SelColor", Appl_Info->SelButColor);
    button->setProperty("ColorUseGradient", Appl_Info->UseBitBtnGradient);
    setColorRole(button, QPalette::Button, Appl_Info->NormButColor);
}

void lookOfToolButton(QToolButton *button)
{
    // A tool button takes its tooltip from its default action, so the text is changed there.
    if (QAction *action = button->defaultAction())
        action->setToolTip(Conv_BrToCR(action->toolTip()));
    else
        convertHint(button);
}

void lookOfContainer(QWidget *container)
{
    if (auto *bar = qobject_cast<QToolBar *>(container)) {
        bar->setCursor(Qt::PointingHandCursor);
        if (tagOf(bar) >= 0)
            bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    Init_CtrlsLook(childWidgetsOf(container));
}

void lookOf(QWidget *control)
{
    // Comparing metaObject() matches a plain QComboBox exactly, whereas inherits() also takes
    // subclasses; other combo subclasses fall to the tests below.
    if (control->inherits("TOxalComboBox") || control->metaObject() == &QComboBox::staticMetaObject)
        setColorRole(control, QPalette::Base, Appl_Info->NormEdColor);
    else if (auto *toolButton = qobject_cast<QToolButton *>(control))
        lookOfToolButton(toolButton);
    else if (isFrameworkEdit(control)) {
        giveEditColors(control);
        convertHint(control);
    } else if (control->inherits("TOxalBitBtn") || control->metaObject() == &QPushButton::staticMetaObject)
        lookOfButton(control);
    else if (control->metaObject() == &QLineEdit::staticMetaObject)
        setColorRole(control, QPalette::Base, Appl_Info->NormEdColor);
    else
        lookOfContainer(control);
}

// The first matching branch wins, so a kind has to stand before any it derives from; the general
// QLineEdit test therefore comes after the framework edits.
void clearValueOf(QWidget *control)
{
    if (control->inherits("TOxalKodButEdit")) {
        for (const char *name : {"text", "StrValue", "StrValue2", "Descr"})
            control->setProperty(name, QString());
        control->setProperty("IntValue", 0);
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        box->setChecked(false);
    } else if (control->inherits("TOxalHTMLCheckBox")) {
        control->setProperty("Checked", false);
    } else if (control->inherits("TOxalBitBtn")) {
        auto *button = qobject_cast<QAbstractButton *>(control);
        // Buttons tagged -1, or whose Action property reads as valid, keep their text. Other
        // negative tags don't protect it, unlike in lookOfButton, where any negative tag keeps the
        // colours.
        if (button && tagOf(button) != -1 && !control->property("Action").isValid()) {
            button->setText(u"-"_s);
            button->setToolTip(QString());
        }
    } else if (control->inherits("TOxalButEdit")) {
        control->setProperty("text", QString());
        control->setProperty("IntValue", 0);
    } else if (control->inherits("TOxalNumEdit")) {
        control->setProperty("Value", 0.0);
    } else if (control->inherits("TOxalCheckedComboBox")) {
        // Left as it is; without this branch the control would go on to the later tests and could
        // be cleared.
        return;
    } else if (control->inherits("TOxalDateEdit")) {
        control->setProperty("Date", 0.0);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->clear();
    } else {
        Clear_CtrlsValues(childWidgetsOf(control));
    }
}

} // namespace

QString Conv_BrToCR(const QString &Text)
{
    static const QRegularExpression br(u"<br>"_s, QRegularExpression::CaseInsensitiveOption);
    return QString(Text).replace(br, u"\r"_s);
}

void Init_CtrlsLook(const QList<QWidget *> &Controls)
{
    // The look helpers read Appl_Info unchecked, so this test covers them all.
    if (!Appl_Info)
        return;
    for (QWidget *control : Controls)
        lookOf(control);
}

void Set_CtrlsAutoSelect(const QList<QWidget *> &Controls, bool Value)
{
    for (QWidget *control : Controls) {
        // Tested first because isFrameworkEdit also accepts time edits, which get false whatever
        // Value is.
        if (control->inherits("TOxalTimeEdit"))
            control->setProperty("AutoSelect", false);
        else if (isFrameworkEdit(control))
            control->setProperty("AutoSelect", Value);
        else
            Set_CtrlsAutoSelect(childWidgetsOf(control), Value);
    }
}

void Clear_CtrlsValues(const QList<QWidget *> &Controls)
{
    for (QWidget *control : Controls)
        clearValueOf(control);
}

void Set_CtrlsEnabled(const QList<QWidget *> &Controls, bool Value)
{
    for (QWidget *control : Controls) {
        // Each child is set explicitly, so enabling also revives children disabled on their own,
        // and after disabling, enabling the parent alone doesn't bring the children back.
        control->setEnabled(Value);
        Set_CtrlsEnabled(childWidgetsOf(control), Value);
    }
}

void Set_CtrlsVisible(const QList<QWidget *> &Controls, bool Value)
{
    for (QWidget *control : Controls) {
        control->setVisible(Value);
        Set_CtrlsVisible(childWidgetsOf(control), Value);
    }
}

void Set_ActionsEnabled(const QList<QAction *> &Actions, bool Value)
{
    for (QAction *action : Actions)
        action->setEnabled(Value);
}

void Set_ActionsVisible(const QList<QAction *> &Actions, bool Value)
{
    for (QAction *action : Actions)
        action->setVisible(Value);
}

void Set_ActionsEnabledVisible(const QList<QAction *> &Actions, bool Value)
{
    for (QAction *action : Actions) {
        action->setEnabled(Value);
        action->setVisible(Value);
    }
}

void Set_MenuItemsVisible(const QList<QAction *> &Items, bool Value)
{
    // Null entries are allowed here, unlike in the other action functions.
    for (QAction *item : Items) {
        if (item)
            item->setVisible(Value);
    }
}

void Arrange_BtnsColumn(const QList<QWidget *> &Controls, const QList<int> &Percents, int Width, int Top, int Right,
                        int Height)
{
    int top = Top;
    for (qsizetype i = 0; i < Controls.size(); ++i) {
        QWidget *control = Controls.at(i);
        const bool last = i == Controls.size() - 1;
        // Neighbours overlap by one pixel and the last control takes what is left. Top 10, Height
        // 100 and percents 30, 30, 40 give tops 10, 39, 68 and heights 30, 30, 42, ending at pixel
        // 109.
        const int height = last ? Top + Height - top : int(std::nearbyint(Percents.value(i) * Height / 100.0));
        // Right is the last pixel covered: Right 199 and Width 50 give x 150.
        control->setGeometry(Right - Width + 1, top, Width, height);
        // Read back from the control, since its minimum or maximum size can override the requested
        // height.
        top = control->height() + control->y() - 1;
    }
}

void Upd_StatusProgress(qint64 Position, qint64 Max)
{
    QProgressBar *bar = Appl_ProgressPanel;
    if (!bar)
        return;
    // A Max or Position of -1 leaves that value alone. The maximum is set first because the
    // position is limited by it. A maximum of 0 would put QProgressBar into its busy display, so 0
    // becomes 1, and totals beyond int are cut to INT_MAX.
    if (Max != -1) {
        const int maximum = int(std::clamp<qint64>(Max == 0 ? 1 : Max, 1, INT_MAX));
        if (bar->maximum() != maximum)
            bar->setMaximum(maximum);
    }
    if (Position != -1) {
        const int position = int(std::min<qint64>(Position, bar->maximum()));
        if (bar->value() != position)
            bar->setValue(position);
    }
    // Lets the bar repaint during a long job. User input stays queued, but timers and other events
    // are delivered, so their handlers can run inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
