/*
 * Asks in a modal dialog for the description, English description and start date of a new
 * accounting period. OkBClick checks the date, leaves the answers in Appl_Info->Var_Arr and closes
 * with ResultOk; any other way out counts as a cancel. Vell_AskNewLGPeriod opens the dialog and
 * returns true only for ResultOk, after which its caller finds the answers in slots 1 to 3. The
 * dialog itself writes nothing to the database.
 */
#include "Vell_OneLGPerF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *oneLGPerDescrEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(TOneLGPerF::DescrMaxLen);
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

TOneLGPerF::TOneLGPerF(QWidget *parent)
    : TOxalFormF(parent)
    , DescrEd(oneLGPerDescrEdit(this, u"DescrEd"_s))
    , EDescrEd(oneLGPerDescrEdit(this, u"EDescrEd"_s))
    , BegDateEd(new TOxalDateEdit(this))
    , OkB(new QPushButton(u"Οκ"_s, this))
    , CancelB(new QPushButton(u"Άκυρο"_s, this))
{
    IniSection = u"LGPERIOD_REC"_s;
    SetBasCaption(u"Δημιουργία Νέας Λογιστικής Περιόδου!"_s);
    BegDateEd->setObjectName(u"BegDateEd"_s);
    auto *fields = new QFormLayout;
    fields->addRow(u"Περιγραφή:"_s, DescrEd);
    fields->addRow(u"Αγγλική Περιγραφή:"_s, EDescrEd);
    fields->addRow(u"Ημερομηνία Έναρξης:"_s, BegDateEd);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(OkB, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelB, QDialogButtonBox::RejectRole);
    OkB->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    resize(480, 150);
    connect(OkB, &QPushButton::clicked, this, &TOneLGPerF::OkBClick);
    connect(CancelB, &QPushButton::clicked, this, &TOneLGPerF::CancelBClick);
}

void TOneLGPerF::OkBClick()
{
    // An empty start date only keeps the dialog open; one typed that is no
    // date is refused, so that the period never starts on the date before.
    TDateTime begins = 0;
    // Both ways out come before the shared slots are touched, so a refused date leaves them as
    // they were.
    if (!Oxal_TakeDate(BegDateEd, begins) || begins == 0)
        return;
    const QString descr = DescrEd->text();
    // An English text of blanks alone counts as empty: with "Χρήση Α" as description and two
    // spaces here, both slots get "Χρήση Α". Trimming serves only this test; the texts are passed
    // on as typed.
    const QString english = EDescrEd->text().trimmed().isEmpty() ? descr : EDescrEd->text();
    // Slot 0 is not written. The slots are shared by the whole application, so the caller should
    // read them right after the dialog returns.
    Appl_Info->Var_Arr[1] = descr;
    Appl_Info->Var_Arr[2] = english;
    Appl_Info->Var_Arr[3] = Oxal_ToQDate(begins);
    // Set before CloseWindow, because FormClose turns any result other than ResultOk into a
    // cancel.
    ModalResult = ResultOk;
    CloseWindow();
}

void TOneLGPerF::CancelBClick()
{
    ModalResult = ResultCancel;
    CloseWindow();
}

bool TOneLGPerF::FormKeyDown(QKeyEvent *event)
{
    // The keypad flag is ignored so that the keypad's Enter works like the main one; combinations
    // with Ctrl, Alt or Shift go to the base class.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return TOxalFormF::FormKeyDown(event);
    switch (event->key()) {
    case Qt::Key_Escape:
        CancelBClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms from every field, but on the cancel button it must cancel, or the key
        // would do the opposite of the focused button.
        if (focusWidget() == CancelB)
            CancelBClick();
        else
            OkBClick();
        return true;
    default:
        return TOxalFormF::FormKeyDown(event);
    }
}

void TOneLGPerF::FormClose(TOxalCloseAction &Action)
{
    // Covers closing by the window frame, where neither button has set a result.
    if (ModalResult != ResultOk)
        ModalResult = ResultCancel;
    WritePosSize_ToIni();
    TOxalFormF::FormClose(Action);
}

bool Vell_AskNewLGPeriod()
{
    auto *dialog = TOxalFormF::CreateSDI<TOneLGPerF>(TOneLGPerF::WindowKind, 0, false);
    // A dialog that could not be created is answered like a cancel.
    if (!dialog)
        return false;
    dialog->ReadPosSize_FromIni();
    dialog->DescrEd->setFocus();
    return dialog->ShowModal() == TOneLGPerF::ResultOk;
}
