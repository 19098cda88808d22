/*
 * Connects the card's fields and buttons, opens the pickers and takes over what the user chose. A
 * picker is started through Vell_Routes and its choice arrives later in CallBack, where the What
 * code tells which picker answered. The chosen ID and text are read from the shared
 * Appl_Info->Var_Arr; the ID goes into the matching In_ field and the text onto the button that
 * shows it. Callback_Used tells whether the choice was accepted. The actions for e-mail and for
 * finding similar persons work from the fields as they stand on the card.
 */
#include "Vell_PersonF.h"

#include "Vell_GetPersF.h"
#include "Vell_MailToPerson.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int PersonCategCountries = 1;
constexpr int PersonCategLegalForms = 2;
constexpr int PersonCategProfessions = 4;
// CallBack expects a category choice as this number plus its group: 20001 for a country, 20002 for
// a legal form, 20004 for a profession. A new group needs its own case there.
constexpr int PersonPickerCategories = 20000;
constexpr int PersonPickerCustomers = 150;
constexpr int PersonPickerOpponents = 151;
constexpr int PersonPickerContacts = 160;
constexpr int PersonPickerLedger = 175;
constexpr int PersonPickerCreditorProperties = 417;
constexpr int PersonPickerTaxOffices = 606;
constexpr int PersonUsrCategFirst = 20301;
constexpr int PersonUsrCategLast = 20399;

// Slot 0 of Var_Arr carries the chosen ID and slot 1 its text. Without Appl_Info the two helpers
// return 0 and an empty string.
int personChosenID()
{
    return Appl_Info ? Appl_Info->Var_Arr[0].toInt() : 0;
}

QString personChosenText()
{
    return Appl_Info ? Appl_Info->Var_Arr[1].toString() : QString();
}

} // namespace

// Attaches one layout's controls to the card. The handler for CodeAA keeps a reference to the
// layout, so the layout must live as long as the connections do. All the buttons except MorfB must
// exist when this is called.
void TVellPersonF::connectLayout(TPersonLayout &layout)
{
    // The basic addresses and phones are mirrored by automatic detail rows.
    const QStringList mirrored{u"SY_ADDR1"_s, u"SY_CITY1"_s, u"SY_ZIP1"_s, u"SY_ADDR2"_s, u"SY_CITY2"_s,
                               u"SY_ZIP2"_s,  u"SY_TEL1"_s,  u"SY_TEL2"_s, u"SY_MOBILE"_s};
    // Qt sends textEdited only for input by the user, not for setText. Filling the fields from
    // code therefore reaches neither handler, and code that changes a value on the user's behalf
    // must call Field_Edited itself.
    for (auto entry = layout.edits.cbegin(); entry != layout.edits.cend(); ++entry) {
        QLineEdit *edit = entry.value();
        if (mirrored.contains(entry.key()))
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { Change_Auto_Fields(edit); });
        else
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    }
    connect(layout.XoraB, &QPushButton::clicked, this,
            [this] { openCategoryPicker(PersonCategCountries, In_XoraID, u"Επιλογή Χώρας"_s); });
    connect(layout.EpagB, &QPushButton::clicked, this, [this] {
        openCategoryPicker(PersonCategProfessions, In_EpagID,
                           idiot ? u"Επιλογή Κατηγορίας Επαγγέλματος"_s : u"Επιλογή Αντικειμένου"_s);
    });
    // A layout may come without a legal form button.
    if (layout.MorfB)
        connect(layout.MorfB, &QPushButton::clicked, this,
                [this] { openCategoryPicker(PersonCategLegalForms, In_NomikID, u"Επιλογή Νομικής Μορφής"_s); });
    connect(layout.DoyB, &QPushButton::clicked, this, [this] {
        const QString caption = u"Επιλογή Δ.Ο.Υ."_s;
        Vell_Routes().Persons.Vell_SelectTaxOffice.Run(caption, this, caption);
    });
    QPushButton *ledger = layout.LgB;
    connect(ledger, &QPushButton::clicked, this, [this, ledger] { openLedgerPicker(ledger); });
    connect(layout.SysxB, &QPushButton::clicked, this, [this] { ISysxBClick(); });
    // Qt sends this signal only if the button's context menu policy is Qt::CustomContextMenu.
    connect(layout.SysxB, &QWidget::customContextMenuRequested, this, [this] { askOpenRelatedPerson(); });
    connect(layout.CodeAAB, &QPushButton::clicked, this, [this] { CodeAA1PropertiesButtonClick(); });
    connect(layout.CodeAA, &QLineEdit::textEdited, this, [this, &layout] { Field_Edited(layout.CodeAA); });
}

void TVellPersonF::ISysxBClick()
{
    const QString caption = u"Συσχέτιση με:"_s;
    Vell_Routes().Persons.Vell_ShowCustPicker.Run(caption, caption, TGetPersF::ShowSelect, this);
}

void TVellPersonF::openCategoryPicker(int Group, int Current, const QString &Caption)
{
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(Caption, this, Caption, Group);
}

namespace {

// The chart's fixed branch of a person kind; customers choose from the whole chart.
QStringList personLedgerBranches(int kind)
{
    const TVellEnTypeRoots &roots = Vell_EnTypeRoots();
    switch (kind) {
    case TVellPersonF::KindExternalLawyer: return {roots.externalLawyerAccounts};
    case TVellPersonF::KindNotary: return {roots.notaryAccounts};
    case TVellPersonF::KindBailiff: return {roots.bailiffAccounts};
    case TVellPersonF::KindContact: return {roots.contactAccounts};
    // An empty list sets no branch. Opponents and their lawyers do not get this far, because
    // openLedgerPicker turns them away first.
    default: return {};
    }
}

} // namespace

// Opponents and their lawyers keep no ledger account.
void TVellPersonF::openLedgerPicker(QPushButton *Button)
{
    if (Personkind == KindOpponent || Personkind == KindOpponentLawyer)
        return;
    // Remembers which button asked, since the answer arrives later in CallBack and carries only
    // the chosen account.
    LastGetLG_BitBtn = Button;
    constexpr int ledgerPickerReason = 2;
    TGetLGAParams params;
    params.Branches = personLedgerBranches(Personkind);
    params.Reason = ledgerPickerReason;
    params.CallingForm = this;
    params.AMess = u"Επιλογή Λογαριασμού!"_s;
    params.OldValue = In_LgAcc;
    Vell_Routes().Ledger.Vell_GetLGAccount.Run(params.AMess, params);
}

void TVellPersonF::askOpenRelatedPerson()
{
    // Zero or less means that no related person is set; a new card starts with 0.
    if (In_SysxID <= 0)
        return;
    if (OxalMessageDlg(u"Πρόκειται να ανοίξετε τη κάρτα του επιλεγμένου προσώπου.\rΤο επιθυμείτε;"_s, mkInformation,
                       {u"&Ναί"_s, u"Όχ&ι"_s}, 2)
        == 1)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Συσχέτιση με:"_s, In_SysxID);
}

// Looks up the person's SY_ISFP, where a plus sign marks a natural person. An ID without a row
// also gives false, so CallBack refuses it as a contact. VQ is a shared query, so it is closed
// before its SQL is replaced, and its earlier result is lost.
bool TVellPersonF::chosenIsNatural(int PersonID)
{
    VQ->close();
    VQ->setSQL(u"select SY_ISFP from T_SYNALL where SY_ID=?"_s);
    VQ->setParams({PersonID});
    VQ->OxalOpen();
    return !VQ->isEmpty() && VQ->fieldByName(u"SY_ISFP"_s).asString() == u"+"_s;
}

void TVellPersonF::CallBack(TOxalFormF *W, int What, void *P)
{
    Field_Edited(this);
    // Stays false on the early returns below, so a refused or unknown choice is not reported as
    // used; only the end of the method sets it to true.
    Callback_Used = false;
    // Both slots are copied before the switch, so the later steps do not depend on what the shared
    // array holds by then.
    const int chosen = personChosenID();
    const QString text = personChosenText();
    const TPersonLayout &layout = Layout();
    switch (What) {
    case PersonPickerCustomers:
    case PersonPickerOpponents:
        // A person cannot be related to itself: on the card with ID 512, choosing 512 returns here
        // and leaves In_SysxID as it was.
        if (chosen == rec_id.toInt()) {
            OxalMessageDlg(u"Δεν μπορείτε να συσχετίσετε τον Συναλλασσόμενο με τον εαυτό του!"_s, mkStop, {OxalCap_Ok},
                           1);
            return;
        }
        In_SysxID = chosen;
        showRelatedPerson(text);
        break;
    case PersonPickerContacts:
        if (!chosenIsNatural(chosen)) {
            OxalMessageDlg(u"Δεν επιτρέπεται να συνδέσετε Νομικό Πρόσωπο!..."_s, mkWarning, {OxalCap_Ok}, 1);
            return;
        }
        Add_AContact(chosen);
        break;
    case PersonPickerLedger:
        In_LgAcc = chosen;
        // Falls back to the current layout's button when no button was remembered. The short
        // description becomes the text, the full one the tooltip.
        if (QPushButton *button = LastGetLG_BitBtn ? LastGetLG_BitBtn : layout.LgB) {
            button->setProperty("accountID", chosen);
            button->setText(Get_LGA_Descr(chosen));
            button->setToolTip(Get_LGA_FullDescr(chosen));
        }
        break;
    case PersonPickerCreditorProperties:
        // The base class handles this code completely, Callback_Used included, so the line at the
        // end is skipped.
        TVellbasePersonF::CallBack(W, What, P);
        return;
    case PersonPickerTaxOffices:
        In_DoyID = chosen;
        layout.DoyB->setText(text);
        break;
    case PersonPickerCategories + PersonCategCountries:
        In_XoraID = chosen;
        layout.XoraB->setText(text);
        break;
    case PersonPickerCategories + PersonCategLegalForms:
        In_NomikID = chosen;
        if (!idiot)
            Legal.MorfB->setText(text);
        break;
    case PersonPickerCategories + PersonCategProfessions:
        In_EpagID = chosen;
        layout.EpagB->setText(text);
        break;
    default:
        // Both ends belong to the range: with base at 0, 20301 to 20399 are choices for
        // user-defined fields, while 20300 and 20400 are ignored.
        if (What < base + PersonUsrCategFirst || What > base + PersonUsrCategLast)
            return;
        Show_UsrCategory(chosen, text);
        break;
    }
    Callback_Used = true;
}

void TVellPersonF::DoEmailLExecute()
{
    // Taken from the field on screen, so an address that is typed but not yet stored is used.
    const QString address = Layout().edit(u"SY_EMAIL"_s)->text().trimmed();
    if (!address.isEmpty())
        Vell_WriteEmailTo(address);
}

void TVellPersonF::FindSameLExecute()
{
    const QString identity = Layout().edit(u"SY_TAYT"_s)->text().trimmed();
    const QString afm = Layout().edit(u"SY_AFM"_s)->text().trimmed();
    // One of the two numbers is enough to search; names alone are not.
    if (identity.isEmpty() && afm.isEmpty()) {
        OxalMessageDlg(u"Δεν υπάρχει καταχωρημένο στη Βάση<br>ούτε ΑΦΜ ούτε ΑΔΤ για το συγκεκριμένο άτομο!"_s, mkWarning,
                       {OxalCap_Ok}, 1);
        return;
    }
    // Only natural persons have a first name to compare, so a legal person passes an empty string.
    const QString firstName = idiot ? Natural.edit(u"SY_FNAME"_s)->text().trimmed() : QString();
    Vell_Routes().Collection.Vell_ShowCollFindSames.Run(FindSameL->text(), rec_id.toInt(), Personkind, afm, firstName, Layout().edit(u"SY_LNAME"_s)->text().trimmed(), identity);
}
