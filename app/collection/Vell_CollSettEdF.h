#pragma once

#include "Vell_CollectionKinds.h"

#include <Oxal_FormF.h>

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCollSettF;

// The editor of one aggregate group of the collection settings: its
// description and its two kinds of computation. "ΟΚ" edits the group's row
// of the settings window and marks that window changed; "Άκυρο" leaves it.
class TVell_CollSettEdF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CollSettEd;
    enum { ResultOk = 1, ResultCancel = 2 };

    explicit TVell_CollSettEdF(QWidget *parent = nullptr);

    void Init_Form();
    void Fill_Form();
    // The kinds 0 to 4, kind 4 only for economic groups.
    void FillCB(QComboBox &combo);
    void OkBClick();
    void CancelBClick();

    int TheGroup = 0;
    QPointer<TCollSettF> Settings;
    QLineEdit *DescrEd;
    QComboBox *Type1CB;
    QComboBox *Type2CB;
    QLabel *InfoLab;
    QPushButton *OkB;
    QPushButton *CancelB;

private:
    void refuse(const QString &text);
};

// Opens the editor of the group modally over the settings window; an open
// editor is brought forward instead.
void Vell_ShowCollSettEd(TCollSettF *settings, int group);
