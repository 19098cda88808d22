/*
 * Connects each listed control's own change signal to one handler of the form, by trying the known
 * control kinds in turn.
 */
#include "Oxal_ChangeTrap.h"

#include "Oxal_FormF.h"

#include <Oxal_ButEdit.h>
#include <Oxal_DigitsEdit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

void Oxal_TrapChanges(TOxalFormF &form, const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        // The form is the context object of the connections, so they end with it; control is
        // captured by value, since the loop variable changes with each pass.
        const auto edited = [&form, control] { form.Control_Edited(control); };
        // The first cast that fits wins, so a class must be tested before any class it derives
        // from. Null entries and unknown kinds fail all the casts and stay unconnected. A second
        // call with the same control connects it again, and Control_Edited then runs twice per
        // change.
        if (auto *check = qobject_cast<QCheckBox *>(control))
            QObject::connect(check, &QCheckBox::toggled, &form, edited);
        else if (auto *list = qobject_cast<QListWidget *>(control))
            QObject::connect(list, &QListWidget::itemChanged, &form, edited);
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            QObject::connect(combo, &QComboBox::currentIndexChanged, &form, edited);
        else if (auto *digits = qobject_cast<TOxalCustomDigitsEdit *>(control))
            QObject::connect(digits, &TOxalCustomDigitsEdit::OnChange, &form, edited);
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            QObject::connect(line, &QLineEdit::textChanged, &form, edited);
        else if (auto *butEdit = qobject_cast<TOxalButEdit *>(control))
            QObject::connect(butEdit, &TOxalButEdit::OnChange, &form, edited);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            QObject::connect(memo, &QPlainTextEdit::textChanged, &form, edited);
        else if (auto *htmlCheck = qobject_cast<TOxalHTMLCheckBox *>(control))
            QObject::connect(htmlCheck, &TOxalHTMLCheckBox::OnClick, &form, edited);
        else if (auto *radio = qobject_cast<TOxalHTMLRadioButton *>(control))
            QObject::connect(radio, &TOxalHTMLRadioButton::OnClick, &form, edited);
    }
}
