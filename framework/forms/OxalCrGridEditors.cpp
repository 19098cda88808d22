/*
 * Builds the panels in which the user enters a criterion's value: a text, a pair of dates, times
 * or numbers, a combo box or a button. The helpers in the unnamed namespace create and place most
 * controls as children of the panel, so Qt deletes them with it. Each constructor then names the
 * controls whose edits count as changes through TrapChangesOf, and makes the control that
 * FirstControl returns its focus proxy as well, so the two have to be changed together.
 */
#include "OxalCrGridEditors.h"

#include "Oxal_BitBtn.h"
#include "Oxal_Edit.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_NDateEdit.h"
#include "Oxal_NumEdit.h"
#include "Oxal_Shape.h"
#include "Oxal_TimeEdit.h"

using namespace Qt::StringLiterals;

TOxalImageList *OxalCrGrid_DateEditImages = nullptr;

namespace {

// Pixel layout shared by the paired panels. In the date and time panels the second half repeats
// the first 210 pixels further right: the labels end at 40 and 250, the dates start at 45 and 255,
// the times of the time panel at 37 and 247.
constexpr int crEdLabel1Width = 40;
constexpr int crEdLabel2Left = 190;
constexpr int crEdLabel2Width = 60;
constexpr int crEdNumWidth = 100;
constexpr int crEdDateWidth = 100;
constexpr int crEdTimeWidth = 45;
constexpr int crEdLabelHeight = 18;
// A starting width only: the second control of a pair lies at 247 or beyond, so it shows only once
// the panel has been made wider.
constexpr int crEdPanelWidth = 200;
constexpr TColor crEdPeriodBtnColor = 0x808080;

TOxalLabel *crEdLabel(QWidget *panel, const QString &caption, int left, int top, int width)
{
    auto *label = new TOxalLabel(caption, panel);
    label->setGeometry(left, top, width, crEdLabelHeight);
    // Right alignment sets the caption against the control that follows it, whatever the length of
    // the text.
    label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    return label;
}

TOxalNDateEdit *crEdDate(QWidget *panel, const QString &name, int left, int top, int width)
{
    auto *date = new TOxalNDateEdit(panel);
    date->setObjectName(name);
    date->setGeometry(left, top, width, date->sizeHint().height());
    // The shared pointer is read here, once per edit; setting it later does not reach edits that
    // already exist.
    date->SetImages(OxalCrGrid_DateEditImages);
    date->InitAndLink_Calendar();
    // Clears just these two option bits and keeps the others as the control had them.
    date->SetOptions(date->Options() & ~TDateOptions(doCanClear | doFocusOnError));
    return date;
}

TOxalTimeEdit *crEdTime(QWidget *panel, int left)
{
    auto *time = new TOxalTimeEdit(panel);
    time->setGeometry(left, 0, crEdTimeWidth, time->sizeHint().height());
    time->SetAutoSelect(false);
    return time;
}

// Only gives the shape the look of a button; no click is connected here.
TOxalShape *crEdPeriodButton(QWidget *panel, int left)
{
    auto *button = new TOxalShape(panel);
    button->setGeometry(left, 0, 12, 17);
    button->SetBrushColor(crEdPeriodBtnColor);
    button->setCursor(Qt::PointingHandCursor);
    // The shared text breaks its lines with CR, while a Qt tooltip needs LF. The replacement works
    // on a copy, so the shared text stays as it is.
    button->setToolTip(QString(Oxal_Texts.dateControls.periodMenuHint).replace(u'\r', u'\n'));
    return button;
}

TOxalNumEdit *crEdNumber(QWidget *panel, int left, int decimals)
{
    auto *number = new TOxalNumEdit(panel);
    number->setGeometry(left, 0, crEdNumWidth, number->sizeHint().height());
    number->SetDecimals(decimals);
    return number;
}

} // namespace

TOxalCrit_Str_Editor::TOxalCrit_Str_Editor(QWidget *AOwner)
    : TOxalCrit_PanelBased_Editor(AOwner)
    , FStr1(new TOxalEdit(this))
    , HowApplyCB(new TOxalComboBox(this))
{
    setObjectName(u"String_Panel"_s);
    FStr1->setGeometry(90, -1, 200, 19);
    TrapChangesOf(FStr1);
    // Picking another operator marks the panel changed, just as typing a text does.
    TrapChangesOf(HowApplyCB);
    setFocusProxy(FStr1);
}

QWidget *TOxalCrit_Str_Editor::FirstControl() const { return FStr1; }

TOxalCrit_Date_Editor::TOxalCrit_Date_Editor(QWidget *AOwner)
    : TOxalCrit_PanelBased_Editor(AOwner)
    , FDate1(crEdDate(this, u"DateEdit_Date1"_s, 45, -1, crEdDateWidth))
    , FDate2(crEdDate(this, u"DateEdit_Date2"_s, 255, -1, crEdDateWidth))
    , FLab1(crEdLabel(this, u"Από: "_s, 0, 0, crEdLabel1Width))
    , FLab2(crEdLabel(this, u"Μέχρι: "_s, crEdLabel2Left, 0, crEdLabel2Width))
    , FPopupBtn(crEdPeriodButton(this, 360))
{
    // Sets position and width but passes the current height back, so the height stays unchanged.
    setGeometry(0, 0, crEdPanelWidth, height());
    TrapChangesOf(FDate1);
    TrapChangesOf(FDate2);
    setFocusProxy(FDate1);
}

QWidget *TOxalCrit_Date_Editor::FirstControl() const { return FDate1; }

TOxalCrit_Time_Editor::TOxalCrit_Time_Editor(QWidget *AOwner)
    : TOxalCrit_PanelBased_Editor(AOwner)
    , FTime1(crEdTime(this, 37))
    , FTime2(crEdTime(this, 247))
    , FLab1(crEdLabel(this, u"Από: "_s, 0, 0, crEdLabel1Width))
    , FLab2(crEdLabel(this, u"Μέχρι: "_s, crEdLabel2Left, 0, crEdLabel2Width))
{
    setGeometry(0, 0, crEdPanelWidth, height());
    TrapChangesOf(FTime1);
    TrapChangesOf(FTime2);
    setFocusProxy(FTime1);
}

QWidget *TOxalCrit_Time_Editor::FirstControl() const { return FTime1; }

// The two times have no change handler: changing only a time does not mark
// the editor changed.
TOxalCrit_DateTime_Editor::TOxalCrit_DateTime_Editor(QWidget *AOwner)
    : TOxalCrit_PanelBased_Editor(AOwner)
    , FDate1(crEdDate(this, u"DateEdit_Date1"_s, 45, 0, 90))
    , FDate2(crEdDate(this, u"DateEdit_Date2"_s, 255, 0, 90))
    , FTime1(crEdTime(this, 137))
    , FTime2(crEdTime(this, 347))
    , FLab1(crEdLabel(this, u"Από: "_s, 0, 0, crEdLabel1Width))
    , FLab2(crEdLabel(this, u"Μέχρι: "_s, crEdLabel2Left, 0, crEdLabel2Width))
    , FPopupBtn(crEdPeriodButton(this, 397))
{
    // The dates are narrower here to make room for the times: date 45 to 135, time 137 to 182,
    // second label from 190, then date 255 to 345, time 347 to 392 and the button at 397.
    setGeometry(0, 0, crEdPanelWidth, height());
    TrapChangesOf(FDate1);
    TrapChangesOf(FDate2);
    setFocusProxy(FDate1);
}

QWidget *TOxalCrit_DateTime_Editor::FirstControl() const { return FDate1; }

TOxalCrit_Num_Editor::TOxalCrit_Num_Editor(QWidget *AOwner, int decimals)
    : TOxalCrit_PanelBased_Editor(AOwner)
    , FNum1(crEdNumber(this, 45, decimals))
    , FNum2(crEdNumber(this, 255, decimals))
    , FLab1(crEdLabel(this, decimals > 0 ? u"Από: "_s : u"Από:"_s, 5, 1, crEdLabel1Width))
    , FLab2(crEdLabel(this, u"Μέχρι:"_s, crEdLabel2Left, 1, crEdLabel2Width))
{
    TrapChangesOf(FNum1);
    TrapChangesOf(FNum2);
    setFocusProxy(FNum1);
}

QWidget *TOxalCrit_Num_Editor::FirstControl() const { return FNum1; }

// Being a TOxalCrit_Num_Editor too, this also matches a qobject_cast to that class; code that must
// tell whole numbers apart has to look at the criterion's type.
TOxalCrit_Int_Editor::TOxalCrit_Int_Editor(QWidget *AOwner)
    : TOxalCrit_Num_Editor(AOwner, 0)
{
}

TOxalCrit_ComboBox_Editor::TOxalCrit_ComboBox_Editor(QWidget *AOwner)
    : TOxalCrit_PanelBased_Editor(AOwner)
    , FKindCB(new TOxalComboBox(this))
    , FComboBox(new TOxalComboBox(this))
{
    FComboBox->move(10, 0);
    TrapChangesOf(FKindCB);
    TrapChangesOf(FComboBox);
    setFocusProxy(FComboBox);
}

QWidget *TOxalCrit_ComboBox_Editor::FirstControl() const { return FComboBox; }

TOxalCrit_BitBtn_Editor::TOxalCrit_BitBtn_Editor(QWidget *AOwner)
    : TOxalCrit_PanelBased_Editor(AOwner)
    , FKindCB(new TOxalComboBox(this))
    , FBitBtn(new TOxalButton(this))
{
    // Only the kind combo is watched, so a new value on the button does not by itself mark the
    // panel changed.
    TrapChangesOf(FKindCB);
    setFocusProxy(FBitBtn);
}

QWidget *TOxalCrit_BitBtn_Editor::FirstControl() const { return FBitBtn; }
