#pragma once

#include "Oxal_Colors.h"
#include "Oxal_StdCtrls.h"

// The caption check box of a check group box; a plain check box of its own
// class, so that the enabling rules can tell it from the box's contents.
class TOxalXCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

// A group box whose caption is a check box: ticking it switches the controls
// inside the frame on, clearing it switches them off (the reverse when
// CheckedEnables is false). Settings and search windows use it for an
// optional block of criteria and store Checked to remember whether it is used.
class TOxalCheckCustomGroupBox : public TOxalGroupBox
{
    Q_OBJECT
public:
    // Which side of its text the check box stands on: taRightJustify puts the
    // text right of the box.
    enum TLeftRight { taLeftJustify, taRightJustify };

    explicit TOxalCheckCustomGroupBox(QWidget *parent = nullptr);

    QString Caption() const;
    // Taken only when it fits in the frame beside the check box.
    void SetCaption(const QString &value);
    bool Checked() const;
    // Runs the switch once more after the check box's own click, so a change
    // of state switches twice and a write of the same state once.
    void SetChecked(bool value);
    bool CheckedEnables() const { return m_checkedEnables; }
    void SetCheckedEnables(bool value);
    TLeftRight BoxAlignment() const;
    void SetBoxAlignment(TLeftRight value);
    TOxalXCheckBox *CheckBox() const { return m_checkBox; }

    // The contents are on when the check box's state equals CheckedEnables.
    bool GetEnable() const;
    // The switch: every direct child but the check box follows the contents.
    void CheckBoxClick();
    // The group box's own enabling, passed down to its contents while they are on.
    void UpdateEnabled(QWidget *control, bool enabled);

Q_SIGNALS:
    void OnClick();
    void OnCheckBoxClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitCheckBoxToFont();
    int checkGroupBoxWidthFor(const QString &caption) const;
    void updateLeafEnabled(QWidget *control, bool enabled);

    TOxalXCheckBox *m_checkBox;
    bool m_checkedEnables = true;
};

class TOxalCheckGroupBox : public TOxalCheckCustomGroupBox
{
    Q_OBJECT
public:
    using TOxalCheckCustomGroupBox::TOxalCheckCustomGroupBox;

    // Kept with the control; it draws nothing with it.
    TColor LineColor() const { return m_lineColor; }
    void SetLineColor(TColor value) { m_lineColor = value; }

private:
    TColor m_lineColor = clGray;
};
