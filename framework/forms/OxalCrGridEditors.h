#pragma once

#include "OxalGridPanelEditors.h"

class TOxalButton;
class TOxalEdit;
class TOxalImageList;
class TOxalNDateEdit;
class TOxalNumEdit;
class TOxalShape;
class TOxalTimeEdit;

// The image list the date editors' buttons are drawn from; the host window
// sets it before any date editor is made.
extern TOxalImageList *OxalCrGrid_DateEditImages;

// The value editors of the criteria grid: a panel holding the framework
// controls of one criterion type.
class TOxalCrit_PanelBased_Editor : public TOxalGrid_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_PanelBased_Editor(QWidget *AOwner) : TOxalGrid_PanelBased_Editor(AOwner) {}

    qint32 InternalCrType = 0;
};

class TOxalCrit_Str_Editor : public TOxalCrit_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_Str_Editor(QWidget *AOwner);
    QWidget *FirstControl() const override;

    TOxalEdit *FStr1;
    TOxalComboBox *HowApplyCB;
};

// The date pair with its period button; the date-time editor adds two times.
class TOxalCrit_Date_Editor : public TOxalCrit_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_Date_Editor(QWidget *AOwner);
    QWidget *FirstControl() const override;

    TOxalNDateEdit *FDate1;
    TOxalNDateEdit *FDate2;
    TOxalLabel *FLab1;
    TOxalLabel *FLab2;
    TOxalShape *FPopupBtn;
};

class TOxalCrit_Time_Editor : public TOxalCrit_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_Time_Editor(QWidget *AOwner);
    QWidget *FirstControl() const override;

    TOxalTimeEdit *FTime1;
    TOxalTimeEdit *FTime2;
    TOxalLabel *FLab1;
    TOxalLabel *FLab2;
};

class TOxalCrit_DateTime_Editor : public TOxalCrit_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_DateTime_Editor(QWidget *AOwner);
    QWidget *FirstControl() const override;

    TOxalNDateEdit *FDate1;
    TOxalNDateEdit *FDate2;
    TOxalTimeEdit *FTime1;
    TOxalTimeEdit *FTime2;
    TOxalLabel *FLab1;
    TOxalLabel *FLab2;
    TOxalShape *FPopupBtn;
};

// A pair of numbers; the integer editor shows no decimals.
class TOxalCrit_Num_Editor : public TOxalCrit_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_Num_Editor(QWidget *AOwner, int decimals = 2);
    QWidget *FirstControl() const override;

    TOxalNumEdit *FNum1;
    TOxalNumEdit *FNum2;
    TOxalLabel *FLab1;
    TOxalLabel *FLab2;
};

class TOxalCrit_Int_Editor : public TOxalCrit_Num_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_Int_Editor(QWidget *AOwner);
};

class TOxalCrit_ComboBox_Editor : public TOxalCrit_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_ComboBox_Editor(QWidget *AOwner);
    QWidget *FirstControl() const override;

    TOxalComboBox *FKindCB;
    TOxalComboBox *FComboBox;
};

class TOxalCrit_BitBtn_Editor : public TOxalCrit_PanelBased_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_BitBtn_Editor(QWidget *AOwner);
    QWidget *FirstControl() const override;

    TOxalComboBox *FKindCB;
    TOxalButton *FBitBtn;
};

class TOxalCrit_CheckCombo_Editor : public TOxalGrid_CheckCombo_Editor
{
    Q_OBJECT
public:
    explicit TOxalCrit_CheckCombo_Editor(QWidget *AOwner) : TOxalGrid_CheckCombo_Editor(AOwner) {}
};
