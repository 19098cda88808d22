/*
 * Changes a record set by the check-marks of a grid, either in place or on a named copy. Run
 * collects the marks and the user's consent through ask, turns the members to be lost into one ID
 * text and reads the set's attribute to decide whether to offer the copy. Both roads end in
 * setRecsAttr, which takes the listed members out of the set whose ID it gets. SameSetChanged and
 * ShowNewSet run only after the server has answered with a positive number, so a list never
 * follows a change that failed.
 */
#include "Vell_NotedSetChange.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <OxalcxGridForm.h>
#include <Oxal_RecSetInfo.h>
#include <Vell_RecSetTexts.h>

#include <QLineEdit>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr int notedCopyCategory = -1;
constexpr int notedCopyVisibility = 1;
constexpr int notedAttrCategory = -1;
// Stands for a request that never got a proper answer, because there was no data module or the
// server raised an error.
constexpr int notedFailed = -1;
constexpr int notedSetUpdateFailed = -21;

const QString notedCancel = u"^Ά&κυρο"_s;

void notedError(const QString &text)
{
    OxalMessageDlg(text, mtaError, {u"&ΟΚ"_s}, 1);
}

void notedInfo(const QString &text)
{
    OxalMessageDlg(text, mtaInformation, {u"&ΟΚ"_s}, 1);
}

// The message of a failed attribute change; none for another answer.
void notedShowAttrFailure(int answer)
{
    if (answer == notedFailed)
        notedError(u"Σφάλμα κατά την Εκτέλεση!"_s);
    else if (answer == notedSetUpdateFailed)
        notedError(u"Σφάλμα κατά την Ενημέρωση του Set!"_s);
}

} // namespace

// Items that are not exactly two whole numbers are dropped without a message: the line "1024|17,
// 2048|5|1, x|3" gives "1024:17". When nothing usable is left the result is an empty text.
QString Vell_NotedKeysAsMembers(const QStringList &lines)
{
    // The lazy match ends at the first closing mark, so items standing between two comments on one
    // line survive.
    static const QRegularExpression comments(u"/\\*.*?\\*/"_s);
    QStringList members;
    for (const QString &line : lines)
        for (const QString &item : QString(line).remove(comments).split(u',', Qt::SkipEmptyParts)) {
            const QStringList key = item.trimmed().split(u'|');
            bool typeOk = false;
            bool idOk = false;
            const int type = key.value(0).toInt(&typeOk);
            const int id = key.value(1).toInt(&idOk);
            if (key.size() == 2 && typeOk && idOk)
                members << u"%1:%2"_s.arg(type).arg(id);
        }
    return members.join(u',');
}

// The server's answer to taking the listed members out of the set; -1 when
// the request failed.
int TVell_NotedSetChange::setRecsAttr(int setID, const QString &ids, int &recs, int &recsAct) const
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return notedFailed;
    try {
        // The two requests differ in the form of the members: this one takes "table:ID" items, the
        // other plain IDs, so ids must have been built under the same TypedKeys.
        if (TypedKeys)
            return dm->RecSet_Set_MultiKeysRecsAttr(setID, 0, notedAttrCategory, QString(), ids, recs, recsAct);
        return dm->RecSet_Set_RecsAttr(setID, 0, notedAttrCategory, QString(), ids, recs, recsAct);
    } catch (const EOxalServerError &) {
        return notedFailed;
    }
}

// The stored callbacks hold shown and picked by reference and setEdit as a bare pointer, so all
// three must live as long as these callbacks can be called.
void TVell_NotedSetChange::FollowIn(TRecSet_InfoType &shown, TRecSet_InfoType &picked, QLineEdit *setEdit,
                                    std::function<void()> reload, std::function<void()> display)
{
    SameSetChanged = [&shown, &picked, setEdit, reload](int recs, int recsAct) {
        // The reload comes first, so that the server's counts written below have the last word in
        // shown and are what picked and the edit receive.
        reload();
        shown.Recs = recs;
        shown.Recs_Act = recsAct;
        picked = shown;
        setEdit->setText(Vell_RecSetEditText(picked));
        setEdit->setToolTip(Vell_RecSetEditHint(picked));
    };
    ShowNewSet = [&shown, &picked, setEdit, display](int setID, int recs, int recsAct, const QString &name) {
        picked.SetID = setID;
        picked.Recs = recs;
        picked.Recs_Act = recsAct;
        picked.Descr = name;
        setEdit->setText(Vell_RecSetEditText(picked));
        setEdit->setToolTip(u"ID: %1 Εγγραφές: %2/%3\r%4"_s.arg(setID).arg(recsAct).arg(recs).arg(name));
        // Both sets must name the copy before display runs, since display gets no arguments and
        // has to find the new set there.
        shown = picked;
        display();
    };
}

// Fills the two counts and, through NotedIDs and UnNotedIDs, the ID lines that Run goes on to use;
// Run has made sure that both pointers are set. True only when the user confirms.
bool TVell_NotedSetChange::ask(bool keep, int &noted, int &unnoted) const
{
    Form->TempSel_Get_Checked_UnChecked(View, KeyField, noted, unnoted, NotedIDs, UnNotedIDs);
    if (noted == 0) {
        notedInfo(u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s);
        return false;
    }
    // With nothing unchecked, keeping would change nothing and removing would empty the set, so
    // both are refused before any question.
    if (unnoted == 0) {
        notedInfo(keep ? u"Δεν έχει νόημα να κρατήσετε ΟΛΕΣ τις εγγραφές!"_s
                       : u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s);
        return false;
    }
    const QString question = keep ? u"Θέλετε να κρατήσετε μόνο τις <b>%1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>%2</b>)"_s
                                  : u"Θέλετε να αφαιρέσετε τις <b>%1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>%2</b>)"_s;
    // Answers count the buttons from 1, so 2 is the OK button. With 3 rows checked and 7 not, the
    // question shows 3 and a total of 10.
    return OxalMessageDlg(question.arg(noted).arg(noted + unnoted), mtaConfirmation, {notedCancel, u"&ΟΚ"_s}, 1) == 2;
}

// Returns 0 for a stored attribute of 0, for a set without a header row and for a failed read
// alike; Run takes each of them as a set to change in place. The list's own query is reused, so
// its previous statement and rows are gone afterwards.
int TVell_NotedSetChange::readSetAttr(QString &descr) const
{
    descr.clear();
    try {
        Query->close();
        Query->setSQL(u"select RST_ATTR,RST_DESCR from T_RECSETS where RST_id=?"_s);
        Query->setParams({SetID});
        Query->OxalOpen();
    } catch (const EOxalServerError &) {
        return 0;
    }
    if (Query->recordCount() != 1)
        return 0;
    descr = Query->fieldByName(u"RST_DESCR"_s).asString();
    return Query->fieldByName(u"RST_ATTR"_s).asInteger();
}

void TVell_NotedSetChange::Run(bool keep) const
{
    int noted = 0;
    int unnoted = 0;
    QStringList notedIDs;
    QStringList unnotedIDs;
    // Run works on a copy of itself, so that missing list pointers can be aimed at the local lists
    // without leaving dangling pointers in the caller's struct.
    TVell_NotedSetChange self = *this;
    if (!self.NotedIDs)
        self.NotedIDs = &notedIDs;
    if (!self.UnNotedIDs)
        self.UnNotedIDs = &unnotedIDs;
    if (!self.ask(keep, noted, unnoted))
        return;
    // What the set loses: the checked members when removing, the others when keeping.
    const QStringList &lines = keep ? *self.UnNotedIDs : *self.NotedIDs;
    // Plain ID lines are joined with nothing between them, so they must bring their own
    // separators; typed keys are rebuilt with commas. Of 10 members with 3 checked, keeping sends
    // the 7 others and removing sends the 3.
    const QString ids = TypedKeys ? Vell_NotedKeysAsMembers(lines) : lines.join(QString());
    QString descr;
    if (self.readSetAttr(descr) == 0) {
        self.changeSameSet(ids);
        return;
    }
    const QString question = keep ? Texts.KeepQuestion
                                  : u"Θέλετε οι εγγραφές να αφαιρεθούν απο το τρέχον Set<br>ή να δημιουργηθεί ένα "
                                    "νέο αφήνοντας το αρχικό ανέπαφο;"_s;
    // 2 is the same set and 3 the new one; any other answer leaves everything as it was.
    const int answer = OxalMessageDlg(question, mtaConfirmation, {notedCancel, u"στό &Ίδιο"_s, u"Νέο Set"_s}, 1);
    if (answer == 2)
        self.changeSameSet(ids);
    else if (answer == 3)
        self.changeIntoNewSet(keep, ids, descr);
}

void TVell_NotedSetChange::changeSameSet(const QString &ids) const
{
    int recs = 0;
    int recsAct = 0;
    const int answer = setRecsAttr(SetID, ids, recs, recsAct);
    // An answer of 0 ends here silently, as the failure messages cover only the two negative
    // codes; the list is not told of a change.
    if (answer <= 0) {
        notedShowAttrFailure(answer);
        return;
    }
    if (SameSetChanged)
        SameSetChanged(recs, recsAct);
}

// The whole set is copied first and the members are then taken out of the copy, so the original
// keeps its members whatever the second step answers.
void TVell_NotedSetChange::changeIntoNewSet(bool keep, const QString &ids, const QString &descr) const
{
    if (!OxalInputDlg(-1, -1, u"Όνομα Νέου Set Εγγραφών"_s, u"(Μέγιστο Μήκος: 255 χαρ/ρες)"_s,
                      u"LSTR|!Περιγραφή|"_s + descr + u"|255|"_s))
        return;
    const QString name = Appl_Info->Inp_Arr[1].toString();
    // Stays 0 when there is no data module, which the test below treats like a failed copy.
    int newID = 0;
    int recs = 0;
    int recsAct = 0;
    try {
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->RecSet_Copy_Plus(SetID, notedCopyCategory, notedCopyVisibility, true, name, newID, recs, recsAct);
    } catch (const EOxalServerError &) {
        newID = notedFailed;
    }
    if (newID <= 0) {
        notedError(Texts.CopyFailed);
        return;
    }
    // Overwrites the counts of the full copy with those left after the removal, which are the ones
    // reported and handed to ShowNewSet.
    const int answer = setRecsAttr(newID, ids, recs, recsAct);
    if (answer <= 0) {
        if (keep && Texts.KeepCopyFailsAsInPlace)
            notedShowAttrFailure(answer);
        else
            notedError(Texts.CopyFailed);
        return;
    }
    // The name is typed by the user and the message is HTML, so it is escaped to be shown
    // literally.
    const QString made = u"Δημιουργήθηκε το Set<br>«%1»<br>μέ ID %2 και %3/%4 εγγραφές"_s.arg(OxalHTMLEscape(name))
                             .arg(newID)
                             .arg(recsAct)
                             .arg(recs);
    if (!Texts.OfferTheCopy) {
        notedInfo(made);
        return;
    }
    if (OxalMessageDlg(made + u"<br>Θέλετε να εργασθείτε με το Νέο Set;"_s, mtaConfirmation,
                       {u"Οχι"_s, u"Ναι, Εμφάνισε το Νέο"_s}, 1)
            == 2
        && ShowNewSet)
        ShowNewSet(newID, recs, recsAct, name);
}
