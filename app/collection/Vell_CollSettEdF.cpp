/*
 * Edits one group's row of the settings window's CCAQ in a modal form. Vell_ShowCollSettEd creates
 * the form and hands it TheGroup and Settings; then Init_Form builds the choices and Fill_Form
 * loads the row into them. That order matters, because the choices depend on the group and a
 * stored kind can only be selected once it is listed. OkBClick validates, writes back to the same
 * row and tells the settings window that it changed, while CancelBClick closes without writing.
 */
#include "Vell_CollSettEdF.h"

#include "Vell_CollGroups.h"
#include "Vell_CollSettF.h"

#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The audit columns that these windows write themselves get the empty date.
const QDateTime EmptyDate(QDate(1900, 10, 1), QTime(0, 0));

} // namespace

TVell_CollSettEdF::TVell_CollSettEdF(QWidget *parent)
    : TOxalFormF(parent)
    , DescrEd(new QLineEdit(this))
    , Type1CB(new QComboBox(this))
    , Type2CB(new QComboBox(this))
    , InfoLab(new QLabel(this))
    , OkB(new QPushButton(u"ΟΚ"_s, this))
    , CancelB(new QPushButton(u"Άκυρο"_s, this))
{
    bool_FreeAfterUse = true;
    DescrEd->setObjectName(u"DescrEd"_s);
    DescrEd->setMaxLength(100);
    Type1CB->setObjectName(u"Type1CB"_s);
    Type2CB->setObjectName(u"Type2CB"_s);
    InfoLab->setObjectName(u"InfoLab"_s);
    OkB->setObjectName(u"OkB"_s);
    OkB->setDefault(true);
    CancelB->setObjectName(u"CancelB"_s);
    CancelB->setShortcut(QKeySequence(Qt::Key_Escape));
    auto *form = new QFormLayout;
    form->addRow(u"Περιγραφή:"_s, DescrEd);
    form->addRow(u"1ος Υπολογισμός:"_s, Type1CB);
    form->addRow(u"2ος Υπολογισμός:"_s, Type2CB);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(InfoLab);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(OkB, &QPushButton::clicked, this, [this] { OkBClick(); });
    connect(CancelB, &QPushButton::clicked, this, [this] { CancelBClick(); });
    connect(DescrEd, &QLineEdit::returnPressed, this, [this] { OkBClick(); });
    resize(520, 180);
}

void TVell_CollSettEdF::FillCB(QComboBox &combo)
{
    combo.clear();
    const QStringList kinds = Vell_CollKindCaptions();
    // The upper bound is inclusive. With Vell_CollKindValue at 4, an economic group is offered
    // kinds 0 to 4 and any other group 0 to 3. Each entry also carries its kind as item data,
    // which is what Fill_Form searches and OkBClick reads, so captions can change freely.
    const int last = Vell_CollGroupIsEconomic(TheGroup) ? Vell_CollKindValue : Vell_CollKindValue - 1;
    for (int kind = 0; kind <= last; ++kind)
        combo.addItem(kinds.at(kind), kind);
}

void TVell_CollSettEdF::Init_Form()
{
    SetBasCaption(u"Ορισμός/Μεταβολή Συνόλου..."_s);
    Update_Caption();
    FillCB(*Type1CB);
    FillCB(*Type2CB);
    // A group that is not free keeps its description and first computation fixed; only the second
    // can be chosen. The focus below follows the same flag, so it lands on an enabled control.
    const bool free = Vell_CollGroupIsFree(TheGroup);
    DescrEd->setEnabled(free);
    Type1CB->setEnabled(free);
    InfoLab->setText(Vell_CollGroupInfo(TheGroup));
    (free ? static_cast<QWidget *>(DescrEd) : Type2CB)->setFocus();
}

void TVell_CollSettEdF::Fill_Form()
{
    // Settings is a QPointer and turns null if the settings window is destroyed. LocateGroup also
    // makes the group's row current, which the field reads below rely on.
    if (!Settings || !Settings->LocateGroup(TheGroup))
        return;
    const TOxalKbmClientQuery &groups = *Settings->CCAQ;
    DescrEd->setText(groups.fieldByName(u"CCA_DESCR"_s).asString());
    // findData gives -1 for a kind that is not on offer, such as 4 in a group that is not
    // economic; qMax turns that into index 0, the entry of kind 0.
    Type1CB->setCurrentIndex(qMax(0, Type1CB->findData(groups.fieldByName(u"CCA_TYPE1"_s).asInteger())));
    Type2CB->setCurrentIndex(qMax(0, Type2CB->findData(groups.fieldByName(u"CCA_TYPE2"_s).asInteger())));
}

void TVell_CollSettEdF::refuse(const QString &text)
{
    OxalMessageDlgNoEsc(text, mkStop, {u"Ά&κυρο"_s});
}

void TVell_CollSettEdF::OkBClick()
{
    const int first = Type1CB->currentData().toInt();
    const int second = Type2CB->currentData().toInt();
    const QString descr = DescrEd->text().trimmed();
    // Kind 0 counts as no computation. First 0 with second 2 is refused, first 2 with second 0
    // passes, and so does 0 with 0. A refusal returns with the form still open and nothing
    // written.
    if (first == 0 && second != 0)
        return refuse(u"Αν θέλετε ένα μόνον υπολογισμό, αυτός πρέπει νά είναι ο 1ος!"_s);
    if (descr.isEmpty())
        return refuse(u"Δεν έχετε συμπληρώσει τήν περιγραφή!"_s);
    // The row is located again because the write goes to whichever row of CCAQ is current. If the
    // window or the row is gone, the form closes as cancelled.
    if (!Settings || !Settings->LocateGroup(TheGroup))
        return CancelBClick();
    TOxalKbmClientQuery &groups = *Settings->CCAQ;
    groups.edit();
    groups.fieldByName(u"CCA_DESCR"_s).setString(descr);
    groups.fieldByName(u"CCA_TYPE1"_s).setInteger(first);
    groups.fieldByName(u"CCA_TYPE2"_s).setInteger(second);
    groups.fieldByName(u"CCA_WHEN_LUPD"_s).setDateTime(EmptyDate);
    groups.post();
    Settings->MarkChanged();
    ModalResult = ResultOk;
    CloseWindow();
}

void TVell_CollSettEdF::CancelBClick()
{
    ModalResult = ResultCancel;
    CloseWindow();
}

void Vell_ShowCollSettEd(TCollSettF *settings, int group)
{
    TOxalFormF *open = nullptr;
    // An editor that is already open keeps its own group and contents; the arguments of this call
    // are then not used.
    if (ShowOpenWindow(TVell_CollSettEdF::WindowKind, 0, open))
        return;
    auto *editor = TOxalFormF::CreateSDI<TVell_CollSettEdF>(TVell_CollSettEdF::WindowKind, 0, false);
    if (!editor)
        return;
    editor->TheGroup = group;
    editor->Settings = settings;
    editor->Init_Form();
    editor->Fill_Form();
    editor->ShowModal();
}
