#include "Vell_ConnectF.h"

#include <Oxal_ApplLib.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TVell_ConnectF::TVell_ConnectF(QWidget *parent)
    : TOxalFormF(parent)
    , HostEd(new QLineEdit(this))
    , PortEd(new QSpinBox(this))
    , CanSetParamsCB(new QCheckBox(u"Δυνατότητα Μεταβολής"_s, this))
    , NotShowAgainCB(new QCheckBox(u"Να μην εμφανισθεί άλλη φορά"_s, this))
    , ProceedB(new QPushButton(u"Προχώρησε"_s, this))
    , CancelB(new QPushButton(u"Άκυρο"_s, this))
{
    PortEd->setRange(0, 65535);
    auto *fields = new QFormLayout;
    fields->addRow(u"Host:"_s, HostEd);
    fields->addRow(u"Port:"_s, PortEd);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ProceedB, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelB, QDialogButtonBox::RejectRole);
    ProceedB->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(CanSetParamsCB);
    layout->addWidget(NotShowAgainCB);
    layout->addWidget(buttons);
    resize(360, 170);

    connect(CanSetParamsCB, &QCheckBox::toggled, this, &TVell_ConnectF::enableAddress);
    connect(ProceedB, &QPushButton::clicked, this, &TVell_ConnectF::ProceedBClick);
    connect(CancelB, &QPushButton::clicked, this, &TVell_ConnectF::CancelBClick);
}

void TVell_ConnectF::LoadSettings()
{
    HostEd->setText(Appl_Info->HostName);
    PortEd->setValue(Appl_Info->Port);
    CanSetParamsCB->setChecked(Appl_Info->CanSetParams);
    NotShowAgainCB->setChecked(Appl_Info->NotShowAgain || !Appl_Info->AskforIP);
    enableAddress();
}

void TVell_ConnectF::enableAddress()
{
    HostEd->setEnabled(CanSetParamsCB->isChecked());
    PortEd->setEnabled(CanSetParamsCB->isChecked());
}

void TVell_ConnectF::ProceedBClick()
{
    Appl_Info->HostName = HostEd->text().trimmed();
    Appl_Info->Port = PortEd->value();
    Appl_Info->AskforIP = !NotShowAgainCB->isChecked();
    ModalResult = 1;
    CloseWindow();
}

void TVell_ConnectF::CancelBClick()
{
    ModalResult = 2;
    CloseWindow();
}

bool TVell_ConnectF::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return TOxalFormF::FormKeyDown(event);
    if (focusWidget() == CancelB)
        CancelBClick();
    else
        ProceedBClick();
    return true;
}

void TVell_ConnectF::FormClose(TOxalCloseAction &Action)
{
    Appl_Info->CanSetParams = CanSetParamsCB->isChecked();
    Appl_Info->NotShowAgain = NotShowAgainCB->isChecked();
    Appl_Info->ClientKbm_Store_Connection_IniSettings();
    WritePosSize_ToIni();
    TOxalFormF::FormClose(Action);
}
