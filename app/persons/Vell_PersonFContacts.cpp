/*
 * Lays out the contacts page of the person form and runs its commands. Buttons and actions are
 * created once in buildContacts, which needs PublicOn and the grids Gr5 and Gr6 to exist already;
 * the columns of Gr6 follow later, when ContactsQ is active. Removing, mailing and opening a card
 * work on the current row of ContactsQ and do nothing without one. Only a removal changes data
 * here, and it is reported through Field_Edited.
 */
#include "Vell_PersonF.h"

#include "Vell_GetPersF.h"
#include "Vell_MailToPerson.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int ContactsPickerKind = 160;
const QString ContactsViewName = u"View6"_s;

QPushButton *contactsButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    // In a dialog an auto-default button would be pressed by Enter typed in another field.
    button->setAutoDefault(false);
    return button;
}

} // namespace

void TVellPersonF::buildContacts()
{
    ContAddB = contactsButton(u"ContAddB"_s, u"ΠΡΟΣΘΗΚΗ ΕΠΑΦΗΣ"_s);
    ContRemB = contactsButton(u"ContRemB"_s, u"ΑΦΑΙΡΕΣΗ ΕΠΑΦΗΣ"_s);
    // The doubled ampersand shows as one; a single one would be taken as a shortcut mark.
    ContCopylabelB = contactsButton(u"ContCopylabelB"_s, u"Αντιγραφή του ΤΚ && Ετικέτας "_s);
    ContCopylabelB->hide();
    SendContEmaiL = new TOxalAction(u"Αποστολή Email στην Επαφή"_s, this);
    SendContEmaiL->setObjectName(u"SendContEmaiL"_s);
    OpenContactL = new TOxalAction(u"Κάρτα Επαφής"_s, this);
    OpenContactL->setObjectName(u"OpenContactL"_s);
    ContEmailB = contactsButton(u"ContEmailB"_s, SendContEmaiL->text());
    ContOpenB = contactsButton(u"ContOpenB"_s, OpenContactL->text());
    PublicOn->setToolTip(u"Οταν η εγγραφή έχει χαρακτηρισθεί ως Δημόσια\r\nειναι ορατή από κάθε χειριστή ανεξάρτητα "
                         "όποιου\r\nπεριοριθσμού πρόσβασης"_s);
    // The layout is installed on CONTACTS_PAGE, which becomes the parent of each widget added
    // below.
    auto *column = new QVBoxLayout(CONTACTS_PAGE);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {ContAddB, ContRemB, ContCopylabelB, ContEmailB, ContOpenB})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(Gr6, 2);
    column->addWidget(Gr5, 1);
    column->addWidget(PublicOn);
    connect(ContAddB, &QPushButton::clicked, this, [this] { ContAddBClick(); });
    connect(ContRemB, &QPushButton::clicked, this, [this] { ContRemBClick(); });
    // The buttons only trigger the actions, so a button and any other use of the same action take
    // one path.
    connect(ContEmailB, &QPushButton::clicked, SendContEmaiL, &QAction::trigger);
    connect(ContOpenB, &QPushButton::clicked, OpenContactL, &QAction::trigger);
    connect(SendContEmaiL, &QAction::triggered, this, [this] { SendContEmaiLExecute(); });
    connect(OpenContactL, &QAction::triggered, this, [this] { OpenContactLExecute(); });
    addAction(SendContEmaiL);
    addAction(OpenContactL);
}

// Built on the first showing of the page, from the columns the query has then.
void TVellPersonF::Init_Contacts_View()
{
    // Leaving before the flag is set lets a later showing try again once the query is active.
    if (m_contactsViewMade || !ContactsQ->isActive())
        return;
    m_contactsViewMade = true;
    const QStringList notWanted{u"SYCR_ID"_s,  u"SYCR_MASTER"_s, u"SYCR_SLAVE"_s, u"SY_ARM1"_s,
                                u"SY_CONTACT"_s, u"SY_COUNT"_s,  u"SY_SEX"_s,     u"SY_KIND"_s};
    Add2CxGrids({Gr6}, false);
    Create_cxView_Fields(View6, &notWanted, {}, true);
    // The stored layout is restored after the columns are created, since it can only be applied to
    // columns that exist.
    ReStore_TableViewLayout(View6, TheGridIniName, ContactsViewName);
    View6->setEditing(false);
    View6->setInserting(false);
    View6->setAppending(false);
    View6->setDeleting(false);
}

void TVellPersonF::ContAddBClick()
{
    Vell_Routes().Persons.Vell_ShowLspPicker.Run(ContAddB->text(), QString(), TGetPersF::ShowSelect, ContactsPickerKind,
                                                 this);
}

void TVellPersonF::ContRemBClick()
{
    if (!ContactsQ->isActive() || ContactsQ->isEmpty())
        return;
    // The <br> makes the question rich text, so the name is escaped to appear as typed even when
    // it holds < or &.
    const QString question = u"Είσθε σίγουροι για την αφαίρεση του συσχετισμού με το άτομο:<br>"_s
        + OxalHTMLEscape(ContactsQ->fieldByName(u"SY_NAME"_s).asString()) + u";"_s;
    // The answer is the button's position counted from 1: here 1 is cancel and 2 is yes.
    if (OxalMessageDlg(question, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) != 2)
        return;
    ContactsQ->deleteRecord();
    Field_Edited(ContactsQ);
}

void TVellPersonF::SendContEmaiLExecute()
{
    if (!ContactsQ->isActive() || ContactsQ->isEmpty())
        return;
    // Trimming makes an address of blanks count as empty, and no mail is started.
    const QString address = ContactsQ->fieldByName(u"SY_EMAIL"_s).asString().trimmed();
    if (!address.isEmpty())
        Vell_WriteEmailTo(address);
}

void TVellPersonF::OpenContactLExecute()
{
    if (ContactsQ->isActive() && !ContactsQ->isEmpty())
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(OpenContactL->text(), ContactsQ->fieldByName(u"SY_ID"_s).asInteger());
}
