/*
 * Applies looks, values, images and states to whole lists of controls, and sizes and places
 * controls. The routines for looks, values, images and selection hand a control they recognise to
 * its own setters and descend into the direct children of others; the enabling and showing
 * routines go through all descendants instead. Looks run from Init_CtrlsLook to lookOf and back
 * through lookOfContainer, and clearing alternates in the same way between Clear_CtrlsValues and
 * clearValueOf. Colours and button style come from the shared Appl_Info, which has to exist before
 * the look helpers run.
 */
#include "Oxal_CtrlsUtils.h"

#include "Oxal_ApplLib.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ButDbEdit.h"
#include "Oxal_CheckedComboBox.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_DateEditCore.h"
#include "Oxal_DbDateEdit.h"
#include "Oxal_Edit.h"
#include "Oxal_EditWBtn.h"
#include "Oxal_FileDirEdit.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_GridTableView.h"
#include "Oxal_HostLib.h"
#include "Oxal_NumEdit.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_TimeEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QList<QWidget *> childWidgetsOf(const QWidget *container)
{
    return container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// A control without the property answers 0, the same as one whose Tag is 0.
int tagOf(const QObject *control)
{
    return control->property("Tag").toInt();
}

void setBaseColor(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, Oxal_ToQColor(color));
    widget->setPalette(palette);
}

void convertHint(QWidget *control)
{
    if (!control->toolTip().isEmpty())
        control->setToolTip(Conv_BrToCR(control->toolTip()));
}

void lookOfEdit(TOxalCustomEdit *edit)
{
    edit->SetFocusColor(Appl_Info->SelEdColor);
    edit->SetColor(Appl_Info->NormEdColor);
    // The edits with buttons (date edits among them) and the time edit carry
    // hints written on one line in the window's design.
    if (qobject_cast<TOxalCustomEditWBtn *>(edit) || qobject_cast<TOxalTimeEdit *>(edit))
        convertHint(edit);
}

// Blue, green and red from the highest byte down: red 0x85, green and blue 0x36.
constexpr TColor browseButtonColor = 0x363685;

// The browse button of a code edit shows the book symbol of the Wingdings
// font, unless the window gave the control a Tag of its own.
void browseLook(QWidget *control, TOxalBitBtn *button, const QString &caption)
{
    if (tagOf(control) != 0)
        return;
    button->setText(caption);
    QFont font(u"Wingdings"_s, 9);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Oxal_ToQColor(browseButtonColor));
    button->setPalette(palette);
}

void lookOfButDbEdit(TOxalButDbEdit *edit)
{
    edit->SetFocusColor(Appl_Info->SelEdColor);
    edit->SetColor(Appl_Info->NormEdColor);
}

void lookOfKodButDbEdit(TOxalKodButDbEdit *edit)
{
    lookOfButDbEdit(edit);
    edit->SetDescrColor(clBtnFace);
    // Qt shows a doubled ampersand as a single one instead of taking it for a shortcut mark.
    browseLook(edit, edit->Button(), u"&&"_s);
}

void lookOfDbDateEdit(TOxalDbDateEdit *edit)
{
    edit->SetColor(Appl_Info->NormEdColor);
    edit->SetFocusColor(Appl_Info->SelEdColor);
}

// No symbol font here: the folder edit's button keeps its drawn folder, in the
// colour the browse buttons share, unless the window gave the control a Tag.
void lookOfDirectoryEdit(TOxalDirectoryEdit *edit)
{
    if (Oxal_WindowsVersionCode() >= 5010)
        edit->SetCtl3D(true);
    edit->SetFocusColor(Appl_Info->SelEdColor);
    edit->SetColor(Appl_Info->NormEdColor);
    if (tagOf(edit) != 0)
        return;
    edit->SetBtnCaption(QString());
    edit->Button()->SetGlyph(Oxal_FolderGlyph(browseButtonColor));
}

QString lookCaptionOr(const QString &caption, const QString &text)
{
    return caption.isEmpty() ? text : caption;
}

void lookOfCheckedCombo(TOxalCheckedComboBox *combo)
{
    combo->SetFocusColor(Appl_Info->SelEdColor);
    combo->SetNotFocusColor(Appl_Info->NormEdColor);
    combo->Set_Ctl3D(true);
    const TOxalDateControlTexts &texts = Oxal_Texts.dateControls;
    // Captions the window has set are kept; only empty ones take the framework's texts.
    combo->SetCapSelectAll(lookCaptionOr(combo->CapSelectAll(), texts.selectAll));
    combo->SetCapDeSelectAll(lookCaptionOr(combo->CapDeSelectAll(), texts.deselectAll));
    combo->SetCapSelectBetw(lookCaptionOr(combo->CapSelectBetw(), texts.selectInBetween));
}

void lookOfButton(TOxalBitBtn *button)
{
    button->setCursor(Qt::PointingHandCursor);
    convertHint(button);
    // A negative Tag keeps the button's own colours; the cursor and hint are set regardless.
    if (tagOf(button) >= 0)
        button->SetColors(Appl_Info->NormButColor, Appl_Info->SelButColor, Appl_Info->UseBitBtnGradient);
}

void lookOfToolButton(QToolButton *button)
{
    // A tool button takes its hint from the default action and takes it again when the action
    // changes, so the action's hint is the one to convert.
    if (QAction *action = button->defaultAction())
        action->setToolTip(Conv_BrToCR(action->toolTip()));
    else
        convertHint(button);
}

void lookOfContainer(QWidget *container)
{
    if (auto *bar = qobject_cast<QToolBar *>(container))
        bar->setCursor(Qt::PointingHandCursor);
    // The grid's editors exist only while a cell is edited: their view keeps
    // the colours they take.
    if (auto *view = qobject_cast<TOxalGridTableView *>(container))
        view->setEditorColors(Oxal_ToQColor(Appl_Info->NormEdColor), Oxal_ToQColor(Appl_Info->SelEdColor));
    // Tool bars and grid views are descended into like other containers; a widget without children
    // ends the recursion.
    Init_CtrlsLook(childWidgetsOf(container));
}

// The platform's own edit stands for itself: it is matched exactly, so that
// the framework's edits take their own step.
template <class Widget>
bool isExactly(const QWidget *control)
{
    return control->metaObject() == &Widget::staticMetaObject;
}

void lookOf(QWidget *control)
{
    // The order of the tests matters: a TOxalKodButDbEdit is also a TOxalButDbEdit, so it has to
    // be met first or it would miss its description colour and browse button. Only the first match
    // acts, and a control that matches nothing is treated as a container.
    if (qobject_cast<TOxalComboBox *>(control))
        setBaseColor(control, Appl_Info->NormEdColor);
    else if (auto *toolButton = qobject_cast<QToolButton *>(control))
        lookOfToolButton(toolButton);
    else if (auto *kodDbEdit = qobject_cast<TOxalKodButDbEdit *>(control))
        lookOfKodButDbEdit(kodDbEdit);
    else if (auto *directoryEdit = qobject_cast<TOxalDirectoryEdit *>(control))
        lookOfDirectoryEdit(directoryEdit);
    else if (auto *butDbEdit = qobject_cast<TOxalButDbEdit *>(control))
        lookOfButDbEdit(butDbEdit);
    else if (auto *dbDateEdit = qobject_cast<TOxalDbDateEdit *>(control))
        lookOfDbDateEdit(dbDateEdit);
    else if (auto *edit = qobject_cast<TOxalCustomEdit *>(control))
        lookOfEdit(edit);
    else if (auto *button = qobject_cast<TOxalBitBtn *>(control))
        lookOfButton(button);
    else if (auto *checkedCombo = qobject_cast<TOxalCheckedComboBox *>(control))
        lookOfCheckedCombo(checkedCombo);
    else if (isExactly<QLineEdit>(control))
        setBaseColor(control, Appl_Info->NormEdColor);
    else
        lookOfContainer(control);
}

// Value buttons show the chosen value as their caption, "-" for none; a Tag
// of -1 marks a button that is not one.
void clearValueOf(QWidget *control)
{
    // Number and date edits are tested ahead of the general QLineEdit so that they are reset
    // through their own setters. Any match, the empty branch of the checked combo included, also
    // stops the descent.
    if (auto *button = qobject_cast<TOxalBitBtn *>(control)) {
        if (tagOf(button) != -1) {
            button->setText(u"-"_s);
            button->setToolTip(QString());
        }
    } else if (auto *number = qobject_cast<TOxalNumEdit *>(control)) {
        number->SetValue(0);
    } else if (qobject_cast<TOxalCheckedComboBox *>(control)) {
        // Keeps its choice; its inner edit is not a value of its own.
    } else if (auto *date = qobject_cast<TOxalDateEditCore *>(control)) {
        date->SetDate(0);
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
    // The look helpers read Appl_Info unchecked and are reached only through here, so this test
    // guards them all.
    if (!Appl_Info)
        return;
    for (QWidget *control : Controls)
        lookOf(control);
}

void Set_CtrlsAutoSelect(const QList<QWidget *> &Controls, bool Value)
{
    for (QWidget *control : Controls) {
        // A time edit is set to false outright, even when Value is true.
        if (auto *edit = qobject_cast<TOxalCustomEdit *>(control))
            edit->SetAutoSelect(Value && !qobject_cast<TOxalTimeEdit *>(edit));
        else
            Set_CtrlsAutoSelect(childWidgetsOf(control), Value);
    }
}

void Clear_CtrlsValues(const QList<QWidget *> &Controls)
{
    for (QWidget *control : Controls)
        clearValueOf(control);
}

void Set_CtrlsImages(const QList<QWidget *> &Controls, TOxalImageList *Images)
{
    for (QWidget *control : Controls) {
        if (auto *button = qobject_cast<TOxalBitBtn *>(control))
            button->SetImages(Images);
        else if (auto *edit = qobject_cast<TOxalCustomBtnEdit *>(control))
            edit->SetImages(Images);
        else
            Set_CtrlsImages(childWidgetsOf(control), Images);
    }
}

QIcon Oxal_MainImageIcon(int index)
{
    if (!Appl_Info || !Appl_Info->Appl_MainImageList)
        return {};
    const QPixmap picture = Appl_Info->Appl_MainImageList->Image(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

void Oxal_GiveMainImage(TOxalBitBtn &button, int index)
{
    button.SetImages(Appl_Info ? Appl_Info->Appl_MainImageList : nullptr);
    button.SetImageIndex(index);
}

// Descendants are set explicitly too, not just through their parent: after a call with false,
// enabling the container alone leaves its children disabled.
void Set_CtrlsEnabled(const QList<QWidget *> &Controls, bool Value)
{
    for (QWidget *control : Controls) {
        control->setEnabled(Value);
        Set_CtrlsEnabled(childWidgetsOf(control), Value);
    }
}

// With true, descendants that had been hidden on their own are shown as well.
void Set_CtrlsVisible(const QList<QWidget *> &Controls, bool Value)
{
    for (QWidget *control : Controls) {
        control->setVisible(Value);
        Set_CtrlsVisible(childWidgetsOf(control), Value);
    }
}

// The list must hold no null entries, here and in the two routines below, unlike in
// Set_MenuItemsVisible.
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
    for (QAction *item : Items) {
        if (item)
            item->setVisible(Value);
    }
}

// With Top 0, Height 100 and Percents 50 and 50, the first control takes rows 0 to 49; the second
// starts at 49 and gets 0 + 100 - 49 = 51 rows, ending at 99. The last control thus absorbs
// rounding and the shared rows, and its percentage is not used.
void Arrange_BtnsColumn(const QList<QWidget *> &Controls, const QList<int> &Percents, int Width, int Top, int Right,
                        int Height)
{
    int top = Top;
    for (qsizetype i = 0; i < Controls.size(); ++i) {
        QWidget *control = Controls.at(i);
        const bool last = i == Controls.size() - 1;
        const int height = last ? Top + Height - top : int(std::nearbyint(Percents.value(i) * Height / 100.0));
        // Right is the last pixel column covered: Right 99 and Width 80 give columns 20 to 99.
        control->setGeometry(Right - Width + 1, top, Width, height);
        // Read back from the control, whose minimum or maximum size may have changed the height
        // asked for.
        top = control->height() + control->y() - 1;
    }
}

void Align_CaptionsColumn(const QList<QLabel *> &Captions, int Width)
{
    // Width serves as the running maximum, so the widths can be set only in a second pass.
    for (const QLabel *caption : Captions)
        Width = std::max(Width, caption->sizeHint().width());
    for (QLabel *caption : Captions)
        caption->setFixedWidth(Width);
}

namespace {

// What a placed control needs to show its text whole: a caption or a check
// box its text, an editor what it asks for at least.
int neededWidth(const QWidget *control)
{
    if (qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control))
        return control->sizeHint().width();
    return control->minimumSizeHint().width();
}

} // namespace

QSize Widen_PlacedControls(QWidget *Holder)
{
    QList<QWidget *> controls = Holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Left to right, so a control is handled after those on its left have pushed it. A push moves
    // everything from one column on by the same amount, so the sorted order holds.
    std::sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    for (QWidget *control : controls) {
        const int extra = neededWidth(control) - control->width();
        if (extra <= 0)
            continue;
        // Taken before the resize, because it divides what moves from what stays. A control at x
        // 10, 50 wide but needing 70, has its edge at 60: a neighbour at 65 moves to 85, in
        // whatever row it stands.
        const int right = control->x() + control->width();
        control->resize(control->width() + extra, control->height());
        for (QWidget *other : controls)
            if (other != control && other->x() >= right)
                other->move(other->x() + extra, other->y());
    }
    QSize content;
    // QRect's right and bottom are the last pixels inside, hence the + 1. A holder without
    // children returns an invalid size.
    for (const QWidget *control : controls)
        content = content.expandedTo(QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    return content;
}

void Set_ToolsMenuCaption(QAction *Action)
{
    Action->setText(Action->toolTip());
    // Tool buttons label themselves with the icon text, menus with the text.
    Action->setIconText(QStringLiteral("..."));
}

void Set_WrappedCaption(QAbstractButton *Button, const QString &Caption, int Width)
{
    const QFontMetrics metrics = Button->fontMetrics();
    QStringList lines;
    // Words fill a line as long as they fit. With words 30 pixels wide, blanks of 4 and Width 70,
    // two words take 64 and the third opens a new line. A single word wider than Width keeps a
    // line of its own, unbroken, and repeated blanks collapse to one.
    for (const QString &word : Caption.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = lines.isEmpty() ? word : lines.last() + u' ' + word;
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= Width)
            lines.last() = longer;
        else
            lines.append(word);
    }
    Button->setText(lines.join(u'\n'));
}
