/*
 * Adds, marks, describes and removes the persons of a case through the views CustV, AntiV and
 * UserV on the shared rows of CryQ. CRY_MAIN holds "+" for the main person of a kind, and RECSTAT
 * records whether a row is new or changed. The Add methods take picker answers, partly from
 * Var_Arr, and the first person of a view becomes its main one. Most edits go through markEdited
 * and end in Persons_Changed. Loops over a view move its current row, so code that still needs a
 * row keeps its CRY_ID and goes back to it.
 */
#include "Vell_BaseYpRec.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_SqlCursor.h>

using namespace Qt::StringLiterals;

namespace {

// These limits are also written into the input dialogs of characterise, both in the prompts and in
// the field definitions, so they must be changed together.
constexpr int PersonsKindDescrLength = 15;
constexpr int PersonsExtraInfoLength = 80;

int personsInt(const TOxalDataSet &rows, const char *field)
{
    return rows.fieldByName(QString::fromLatin1(field)).asInteger();
}

QString personsText(const TOxalDataSet &rows, const char *field)
{
    return rows.fieldByName(QString::fromLatin1(field)).asString();
}

bool personsIsMain(const TOxalDataSet &rows)
{
    // Anything but "+" means not main, be it "-" or an empty value.
    return personsText(rows, "CRY_MAIN") == u"+"_s;
}

// The row of the view whose CRY_ID is `id`, made current.
bool personsGoTo(TOxalDataSet &view, int id)
{
    return view.locate(u"CRY_ID"_s, id);
}

} // namespace

// A row in state 1 (new) stays new: the state only tells the lists how to colour it.
void TBaseYpRecF::markEdited(TOxalDataSet &View, const QString &Main)
{
    // An empty Main leaves the mark as it is and touches only the row state. The view must stand
    // on the row meant.
    View.edit();
    if (!Main.isEmpty())
        View.fieldByName(u"CRY_MAIN"_s).setString(Main);
    if (personsInt(View, "RECSTAT") != RowNew)
        View.fieldByName(u"RECSTAT"_s).setInteger(RowChanged);
    View.post();
}

void TBaseYpRecF::clearMainCustomer()
{
    // Leaves the view past its last row, so a caller has to find its own row again afterwards.
    // MainCust_ID is not touched here.
    for (CustV->first(); !CustV->eof(); CustV->next())
        if (personsIsMain(*CustV)) {
            CustV->edit();
            CustV->fieldByName(u"CRY_MAIN"_s).setString(u"-"_s);
            CustV->fieldByName(u"RECSTAT"_s).setInteger(RowChanged);
            CustV->post();
        }
}

void TBaseYpRecF::Add_OneCust()
{
    const int id = Appl_Info->Var_Arr[0].toInt();
    const QString name = Appl_Info->Var_Arr[1].toString();
    // Both answers are taken before anything is added. When the locate succeeds it also makes the
    // found row current, and the personsIsMain tests below rely on that.
    const bool hadCustomer = !CustV->isEmpty();
    const bool present = CustV->locate(u"CRY_PERSON"_s, id);
    // The first customer of a case becomes the main one whichever button opened the picker.
    if (!hadCustomer || CustPickerForMain) {
        MainCust_ID = id;
        Show_MainCust(name, id);
        // The defaults come from the first customer only; a later change of the main customer does
        // not bring them in again.
        if (!hadCustomer)
            takeCustomerDefaults(id);
        // The customer is already in the list as a secondary one, so the row is promoted instead
        // of being added twice. If it is already the main one, neither branch runs and the rows
        // stay as they are.
        if (present && !personsIsMain(*CustV)) {
            // clearMainCustomer moves the view, hence the key is kept to return to this row.
            const int row = personsInt(*CustV, "CRY_ID");
            clearMainCustomer();
            personsGoTo(*CustV, row);
            CustV->edit();
            CustV->fieldByName(u"CRY_MAIN"_s).setString(u"+"_s);
            CustV->fieldByName(u"RECSTAT"_s).setInteger(RowChanged);
            CustV->post();
        } else if (!present) {
            clearMainCustomer();
            AppendPerson(KindCustomer, id, name, true);
        }
        return;
    }
    // From here on a secondary customer is being added. One already listed as secondary is left
    // alone without a message; only the main one brings the warning.
    if (!present) {
        AppendPerson(KindCustomer, id, name, false);
    } else if (personsIsMain(*CustV)) {
        OxalMessageDlg(u"Ο πελάτης αυτός είναι καταχωρημένος ήδη ως βασικός!\rΑφαιρέστε πρώτα την καταγραφή και "
                       "κατόπιν\rπροσθέστε τον ως 2οντα..."_s,
                       mkWarning, {OxalCap_Cancel}, 1);
    }
}

bool TBaseYpRecF::hasMainOfKind(int Kind) const
{
    // Walks all the persons, so the current row of AllV moves, to the match or past the end.
    for (AllV->first(); !AllV->eof(); AllV->next())
        if (personsInt(*AllV, "CRY_KIND") == Kind && personsIsMain(*AllV))
            return true;
    return false;
}

void TBaseYpRecF::appendDefaultPerson(int Kind, int Person, const QString &Name, double Percent, int Serial, int SyKind)
{
    // An existing main person of the kind wins over the customer's default. Person 0 means that
    // the customer names nobody.
    if (Person == 0 || hasMainOfKind(Kind))
        return;
    AppendPerson(Kind, Person, Name, true);
    // Counts on CryQ still standing on the row that AppendPerson has just posted.
    CryQ->edit();
    CryQ->fieldByName(u"CRY_PCENT1"_s).setFloat(Percent);
    CryQ->fieldByName(u"SERIAL_ID"_s).setInteger(Serial);
    CryQ->fieldByName(u"SYKIND"_s).setInteger(SyKind);
    CryQ->post();
}

// The originator and the responsible of the customer become the case's,
// with their shares, when the economic-per-case option is on.
void TBaseYpRecF::takeCustomerDefaults(int CustomerID)
{
    // Without the option the customer's debit way is not taken over either.
    if (!EconomicPerCase || !DataModule())
        return;
    DebitWay_ID = Appl_Info->Var_Arr[6].toInt();
    // The left joins keep the customer's row even when no originator or responsible is set;
    // appendDefaultPerson then gets 0 and adds nothing.
    HelpQ->setSQL({u"select B.SY_ORIGINATOR,B.SY_ARM1,B.SY_DEBITWAY,B.SY_ORIGINVALUE,B.SY_ARM1VALUE, "_s,
                   u"ORG.SY_SERIALID ORIGIN_SERIALID,"_s, u"ORG.sy_kind ORIGIN_KIND, "_s,
                   u"ORG.SY_LNAME||' '||ORG.SY_FNAME ORIGIN_NAME, "_s, u"ARM.SY_SERIALID ARM_SERIALID,"_s,
                   u"ARM.sy_kind ARM_KIND,  "_s, u"ARM.SY_LNAME||' '||ARM.SY_FNAME ARM_NAME  "_s, u"from T_SYNALL B  "_s,
                   u"left join t_synall ORG on ORG.SY_ID=B.sy_originator "_s,
                   u"left join T_SYNALL ARM on ARM.SY_ID=B.sy_arm1  "_s, u"where B.SY_ID=?"_s});
    HelpQ->setParams({CustomerID});
    HelpQ->OxalOpen();
    if (HelpQ->isEmpty())
        return;
    appendDefaultPerson(KindOriginator, personsInt(*HelpQ, "SY_ORIGINATOR"), personsText(*HelpQ, "ORIGIN_NAME"),
                        HelpQ->fieldByName(u"SY_ORIGINVALUE"_s).asFloat(), personsInt(*HelpQ, "ORIGIN_SERIALID"),
                        personsInt(*HelpQ, "ORIGIN_KIND"));
    appendDefaultPerson(KindResponsible, personsInt(*HelpQ, "SY_ARM1"), personsText(*HelpQ, "ARM_NAME"),
                        HelpQ->fieldByName(u"SY_ARM1VALUE"_s).asFloat(), personsInt(*HelpQ, "ARM_SERIALID"),
                        personsInt(*HelpQ, "ARM_KIND"));
    Fill_Originpanel();
}

void TBaseYpRecF::Add_OneAnti(int AntiID, const QString &AntiName)
{
    // An opponent already in the case is not added again, and nothing is said about it.
    if (AntiV->locate(u"CRY_PERSON"_s, AntiID))
        return;
    // isEmpty is evaluated before the row is appended, so the first opponent becomes the main one.
    AppendPerson(KindOpponent, AntiID, AntiName, AntiV->isEmpty());
}

void TBaseYpRecF::Add_OneUser()
{
    AppendPerson(KindHandler, Appl_Info->Var_Arr[0].toInt(), Appl_Info->Var_Arr[1].toString(), UserV->isEmpty());
}

void TBaseYpRecF::setMain(TOxalDataSet &View, const QString &Question)
{
    if (View.isEmpty())
        return;
    // The name is escaped because the dialog text can carry markup; a "<" or "&" in it would
    // otherwise be read as such.
    const int answer = OxalMessageDlg(Question.arg(OxalHTMLEscape(personsText(View, "PersonName"))), mkQuestion,
                                      {OxalCap_Yes, OxalCap_No, OxalCap_Cancel}, 3);
    // Answer 1 makes the person main, 2 takes the mark away; anything else leaves the row
    // untouched.
    if (answer != 1 && answer != 2)
        return;
    // The loop below ends past the last row, and this key brings the view back to the chosen
    // person.
    const int row = personsInt(View, "CRY_ID");
    if (answer == 1) {
        // The other marks go first, so that one "+" is left in the view. "No" skips this, since it
        // concerns the current row alone.
        for (View.first(); !View.eof(); View.next())
            if (personsInt(View, "CRY_ID") != row && personsIsMain(View))
                markEdited(View, u"-"_s);
        personsGoTo(View, row);
    }
    markEdited(View, answer == 1 ? u"+"_s : u"-"_s);
    // The card keeps its own copy of the main customer and handler, which has to follow the mark.
    // For an opponent this method changes only the rows. "No" leaves the copies as they were.
    if (answer == 1 && &View == CustV) {
        MainCust_ID = personsInt(View, "CRY_PERSON");
        Show_MainCust(personsText(View, "PersonName"), MainCust_ID);
    } else if (answer == 1 && &View == UserV) {
        MainUser_ID = personsInt(View, "CRY_PERSON");
    }
    Persons_Changed();
}

void TBaseYpRecF::SetMainCustLExecute()
{
    setMain(*CustV, u"«%1»\rΓια χαρακτηρισμό του ως βασικό Πελάτη επιλέγξτε το Ναι,\rγια αποχαρακτηρισμό του το Όχι, "
                    "αλλοιώς το Άκυρο."_s);
}

void TBaseYpRecF::SetMainAntiLExecute()
{
    setMain(*AntiV, u"«%1»\rΓια χαρακτηρισμό του ως βασικό Αντίδικο επιλέγξτε το Ναι,\rγια αποχαρακτηρισμό του το "
                    "Όχι, αλλοιώς το Άκυρο."_s);
}

void TBaseYpRecF::SetMainUserLExecute()
{
    setMain(*UserV, u"«%1»\rΓια χαρακτηρισμό του ως βασικό Χειριστή επιλέγξτε το Ναι,\rγια αποχαρακτηρισμό του το "
                    "Όχι, αλλοιώς το Άκυρο."_s);
}

void TBaseYpRecF::characterise(TOxalDataSet &View, const QString &Caption, bool WithExtraInfo)
{
    if (View.isEmpty())
        return;
    // The current texts go into the dialog as starting values. The answers come back in Inp_Arr
    // from index 1, in the order of the fields.
    const QString descr = personsText(View, "CRY_KINDDESCR");
    const bool ok = WithExtraInfo
        ? OxalInputDlg(-1, -1, Caption, u"Προαιρετικά Πεδία για τον Αντίδικο σε σχέση με την συγκ/νη υπόθεση:"_s,
                       u"LSTR|Χαρ/σμός: (μέγ.μήκος 15 χ/ρες)|"_s + descr + u"||15\r"_s
                           + u"LSTR|Πρόσθ.Πληρ: (μέγ.μήκος 80 χ/ρες)|"_s + personsText(View, "CRY_STR1") + u"||80"_s)
        : OxalInputDlg(-1, -1, Caption, u"Συμπληρώστε μία ΣΥΝΤΟΜΗ περιγραφή (μέγ.15 χαρ/ρες)"_s,
                       u"STR|Χαρ/σμός|"_s + descr + u"||15"_s);
    if (!ok)
        return;
    View.edit();
    // Trimmed first and cut afterwards, so leading blanks do not use up the allowed length.
    View.fieldByName(u"CRY_KINDDESCR"_s)
        .setString(Appl_Info->Inp_Arr[1].toString().trimmed().left(PersonsKindDescrLength));
    if (WithExtraInfo)
        View.fieldByName(u"CRY_STR1"_s).setString(Appl_Info->Inp_Arr[2].toString().trimmed().left(PersonsExtraInfoLength));
    View.post();
    // The empty mark keeps CRY_MAIN and only records the change in RECSTAT.
    markEdited(View, {});
    Persons_Changed();
}

void TBaseYpRecF::SetCustKindDescrLExecute()
{
    characterise(*CustV, u"Χαρακτηρισμός Πελάτου..."_s, false);
}

void TBaseYpRecF::SetAntiKindDescrLExecute()
{
    characterise(*AntiV, u"Πληροφορίες Αντιδίκου..."_s, true);
}

void TBaseYpRecF::SetUserKindDescrLExecute()
{
    characterise(*UserV, u"Χαρακτηρισμός Χειριστή..."_s, false);
}

bool TBaseYpRecF::askRemoval(TOxalDataSet &View, const QString &Who)
{
    // The two texts go in through one arg call, so a "%1" or "%2" inside a person's name is not
    // replaced in its turn.
    const QString question = u"Είσθε σίγουροι για την αφαίρεση\rτου %1:\r%2\rαπο την συγκεκριμένη υπόθεση;"_s.arg(
        Who, personsText(View, "PersonName"));
    if (OxalMessageDlg(question, mkQuestion, {OxalCap_Yes, OxalCap_No}, 2) != 1)
        return false;
    // Deletes the view's current row, so callers must not move the view between their own checks
    // and this call.
    View.deleteRecord();
    Persons_Changed();
    return true;
}

void TBaseYpRecF::RemCustClick()
{
    if (CustV->isEmpty())
        return;
    // Either sign is enough to refuse: the ID the card holds as main, or the "+" of the row. A
    // customer whose mark was taken away with "No" is still refused while MainCust_ID names him.
    if (personsInt(*CustV, "CRY_PERSON") == MainCust_ID || personsIsMain(*CustV)) {
        OxalMessageDlg(u"Δεν επιτρέπεται η αφαίρεση του βασικού πελάτη!"_s, mkWarning, {OxalCap_Cancel}, 1);
        return;
    }
    askRemoval(*CustV, u"Πελάτη"_s);
}

void TBaseYpRecF::RemAntiClick()
{
    // A row in state RowMarked is not removed, and the user gets no message.
    if (AntiV->isEmpty() || personsInt(*AntiV, "RECSTAT") == RowMarked)
        return;
    int threads = 0;
    {
        // The cursor object ends with this block, before any of the dialogs below opens.
        const TOxalSqlCursor cursor;
        // Every statement of the shared helper query carries its own values.
        HelpQ->setSQL(u"select count(THR_ID) from T_THREADS where THR_ANTI=? and THR_CASE=?"_s);
        HelpQ->setParams({personsInt(*AntiV, "CRY_PERSON"), rec_id.toInt()});
        HelpQ->OxalOpen();
        threads = HelpQ->field(0)->asInteger();
    }
    // Threads of this case that refer to the opponent block the removal; his threads in other
    // cases do not count.
    if (threads > 0) {
        OxalMessageDlgNoEsc(u"Δεν επιτρέέται η αφαίρεση του επιλεγμένου Αντιδίκου από την Υπόθεση:<br>"_s
                                + u"Υπάρχουν %1 νήμα(τα) στην υπόθεση που αναφέρονται σε αυτόν!"_s.arg(threads),
                            mkWarning, {OxalCap_Cancel});
        return;
    }
    if (!askRemoval(*AntiV, u"Αντιδίκου"_s))
        return;
    // With two opponents, removing the main one makes the other main. If more remain, no choice is
    // made here, and Get_1stAnti settles it when it is called.
    if (AntiV->recordCount() == 1) {
        AntiV->first();
        if (!personsIsMain(*AntiV))
            markEdited(*AntiV, u"+"_s);
    }
}

void TBaseYpRecF::RemUserClick()
{
    if (UserV->isEmpty() || personsInt(*UserV, "RECSTAT") == RowMarked)
        return;
    // Unlike the main customer, the main handler may be removed; Get_1stUser picks a main one
    // again if none is marked.
    askRemoval(*UserV, u"Χειριστή"_s);
}

// The first person met is the candidate, the first one marked "+" the main
// one; a later "+" of another person is taken back.
int TBaseYpRecF::firstOfView(TOxalDataSet &View, const QString &NoMainText)
{
    // An edit still open is posted before the walk, so its values take part in the choice.
    if (View.state() != TOxalDataSetState::Browse && View.isActive())
        View.post();
    int first = 0;
    int main = 0;
    // With persons 7 "-", 9 "+" and 12 "+", first becomes 7 and main 9, the mark of 12 is taken
    // back and 9 is returned. A second "+" row of person 9 would keep its mark.
    for (View.first(); !View.eof(); View.next()) {
        const int person = personsInt(View, "CRY_PERSON");
        if (first == 0)
            first = person;
        if (!personsIsMain(View))
            continue;
        if (main == 0)
            main = person;
        else if (person != main)
            markEdited(View, u"-"_s);
    }
    // A view without persons gives 0 and no message, so the warning appears only when there is
    // someone to choose.
    if (main != 0 || first == 0)
        return main;
    OxalMessageDlg(NoMainText, mkWarning, {OxalCap_Ok}, 1);
    // The choice is written into the row as well, so a second call finds the mark and does not ask
    // again.
    View.first();
    markEdited(View, u"+"_s);
    return first;
}

int TBaseYpRecF::Get_1stAnti()
{
    return firstOfView(*AntiV, u"Δεν έχετε ορίσει τον κύριο αντίδικο!\rΗ εφαρμογή θα επιλέξει τον 1ο αντίδικο ως "
                               "βασικό..."_s);
}

int TBaseYpRecF::Get_1stUser()
{
    return firstOfView(*UserV, u"Δεν έχετε ορίσει τον κύριο χειριστή!\rΗ εφαρμογή θα επιλέξει τον 1ο χειριστή ως "
                               "βασικό..."_s);
}
