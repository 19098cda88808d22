// What the set operations window runs: the server's union, intersection,
// difference and addition, and the split that the client writes itself.
#include "Vell_DoSetActions.h"

#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QCheckBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Passed for the sets a run leaves as its result, in the difference and in the final union of the
// plus page.
constexpr int setRunSavedLevel = 1;
// Passed for the interim copy of the target set that the plus page makes before its union.
constexpr int setRunUnsavedLevel = 0;
constexpr int setRunSubSetAttr = 3;
const QString setRunCancel = u"Ά&κυρο"_s;
const QString setRunOk = u"&ΟΚ"_s;
// What the client writes as the last change by hand of a set it builds itself.
const QDateTime setRunEmptyDate(QDate(1900, 10, 1), QTime(0, 0));

void setRunFailure(const QString &text)
{
    OxalMessageDlgNoEsc(text, mkInformation, {setRunCancel});
}

void setRunCreated(int setId, int active)
{
    // The shared text serves as a printf format, so it must hold two integer placeholders, the set
    // ID first and the active count second. Changing their number or order in the text breaks this
    // call.
    OxalMessageDlgNoEsc(QString::asprintf(Oxal_Texts.common.setCreated.toUtf8().constData(), setId, active),
                        mkInformation, {setRunOk});
}

TOxal_ClientKbm_DM &setRunModule()
{
    // Dereferences the module without a check. DoSetLExecute returns early when there is none, so
    // the run methods have to be reached through it.
    return *Oxal_ApplDataModule();
}

// The set IDs as the server's list: each followed by a comma.
QString setRunIdList(const QList<int> &ids)
{
    // For the IDs 5 and 7 the result is "5,7,"; an empty list gives an empty string.
    QString list;
    for (int id : ids)
        list += QString::number(id) + u',';
    return list;
}

} // namespace

void TVell_SetActionsF::DoSetLExecute()
{
    // Stops before any page runs, because the run methods below use the module unchecked.
    if (!Oxal_ApplDataModule())
        return;
    switch (CurrentPage()) {
    case UnionPage: runMulti(true); break;
    case IntersectPage: runMulti(false); break;
    case SplitPage: runSplit(); break;
    case MinusPage: runMinus(); break;
    case PlusPage: runPlus(); break;
    default: break;
    }
}

// The ID starts at -1 and changes only if the request fills it in, so callers need just one test,
// below zero, for a refused request and for one that threw. The long-run object ends with this
// method, before the caller opens its message box.
int TVell_SetActionsF::serverSet(const std::function<void(int &setId, int &recs, int &active)> &request, int &active)
{
    int setId = -1;
    int recs = 0;
    active = 0;
    const TOxalLongRun run(this);
    try {
        request(setId, recs, active);
    } catch (const EOxalServerError &) {
        // A request that failed on its way is judged like a refused one.
        return -1;
    }
    return setId;
}

void TVell_SetActionsF::runMulti(bool unite)
{
    // A copy, so the list sent to the server does not depend on the page's own array, which is
    // reset after success.
    const QList<int> ids = unite ? USetArr : ISetArr;
    if (ids.size() < 2) {
        setRunFailure(u"Πρέπει να έχετε επιλέξει τουλάχιστον 2 Set!"_s);
        return;
    }
    // The result takes the kind of the page's base set; the added sets contribute only their IDs.
    const int kind = (unite ? UnionBas_SetInfo : InteBas_SetInfo).SetKind;
    const QString list = setRunIdList(ids);
    const QString descr = typedDescription();
    int active = 0;
    const int setId = serverSet([&](int &id, int &recs, int &act) {
        if (unite)
            setRunModule().RecSet_Union(list, descr, kind, 0, id, recs, act);
        else
            setRunModule().RecSet_Intersect(list, descr, kind, 0, id, recs, act);
    }, active);
    // Returning here leaves the page's choices in place, so the user can run the same request
    // again. Only a created set resets the page.
    if (setId < 0) {
        setRunFailure(unite ? u"Σφάλμα κατά Διαδικασία!"_s : u"Σφάλμα κατά την Τομή των Set!"_s);
        return;
    }
    setRunCreated(setId, active);
    if (unite)
        resetMultiPage(USetbasic, UMemo, UAddSet, USetArr);
    else
        resetMultiPage(ISetBasic, IMemo, IAddSet, ISetArr);
}

// Computes A without B on the server, so the order of the two choices matters. The new set takes
// its kind from A.
void TVell_SetActionsF::runMinus()
{
    if (MinusA_SetInfo.SetID <= 0 || MinusB_SetInfo.SetID <= 0) {
        setRunFailure(u"Πρέπει να επιλέξετε και τα 2 Set!"_s);
        return;
    }
    const QString descr = typedDescription();
    int active = 0;
    const int setId = serverSet([&](int &id, int &recs, int &act) {
        setRunModule().RecSet_A_minus_B_Plus(MinusA_SetInfo.SetID, MinusB_SetInfo.SetID, MinusA_SetInfo.SetKind, 0,
                                             setRunSavedLevel, descr, id, recs, act);
    }, active);
    if (setId < 0) {
        setRunFailure(u"Σφάλμα κατά Διαδικασία!"_s);
        return;
    }
    setRunCreated(setId, active);
    // The chosen sets and their captions are cleared together, so the buttons do not show sets
    // that the page no longer holds.
    MinusA_SetInfo = {};
    MinusB_SetInfo = {};
    ASetB->setText(QString());
    BSETB->setText(QString());
}

// Whole numbers separated by commas, blanks or line breaks, and nothing else:
// the text goes to the server as the member list of a new set.
bool TVell_SetActionsF::typedIdsAreSound(const QString &typed)
{
    // At least one number is required, and separators may also lead or trail. "12, 15" and ",12,"
    // pass, while ",," and "12;15" fail.
    static const QRegularExpression idList(u"^[\\s,]*[0-9]+([\\s,]+[0-9]+)*[\\s,]*$"_s);
    return idList.match(typed).hasMatch();
}

// Works in up to three server steps: the typed IDs become a temporary set, the target is copied if
// a new set is wanted, and the two are united. Each step needs the ID returned by the one before,
// so a failure ends the run there.
void TVell_SetActionsF::runPlus()
{
    if (Plus_SetInfo.SetID <= 0) {
        setRunFailure(u"Πρέπει να επιλέξετε ένα Set!"_s);
        return;
    }
    const QString typed = PlusM->toPlainText();
    if (typed.trimmed().isEmpty()) {
        OxalMessageDlg(u"Δεν έχετε συμπληρώσει κανένα ID!"_s, mkStop, {Oxal_MsgCancelCaption()}, 0);
        return;
    }
    if (!typedIdsAreSound(typed)) {
        OxalMessageDlg(u"Μη αποδεκτοί χαρακτήρες στα IDs!<br>(επιτρέπονται μόνο αριθμοί,κενά,κόμμα και η παύλα...)"_s,
                       mkStop, {Oxal_MsgCancelCaption()}, 0);
        return;
    }
    const int kind = Plus_SetInfo.SetKind;
    int added = 0;
    const int tempId = serverSet([&](int &id, int &recs, int &) {
        // The typed text goes in as the member list, wrapped in parentheses on lines of their own.
        // It must have passed typedIdsAreSound first, since it is sent on exactly as typed.
        setRunModule().RecSet_make(kind, 0, QString(), u"\n(\n"_s + typed + u"\n)"_s, id, recs);
        added = recs;
    }, added);
    if (tempId < 0) {
        setRunFailure(u"Σφάλμα κατά την Δημιουργία του προσωρινού Set (με τα πρόσθετα ID)!"_s);
        return;
    }
    int baseId = Plus_SetInfo.SetID;
    QString descr = Plus_SetInfo.Descr;
    // With the box ticked the union starts from a copy and takes the description typed in the
    // window. Otherwise it starts from the target itself and keeps the target's description.
    if (NewSetPlusOn->isChecked()) {
        int copied = 0;
        baseId = serverSet([&](int &id, int &recs, int &act) {
            setRunModule().RecSet_Copy_Plus(Plus_SetInfo.SetID, 0, setRunUnsavedLevel, true, Plus_SetInfo.Descr, id,
                                            recs, act);
        }, copied);
        if (baseId < 0) {
            setRunFailure(u"Σφάλμα κατά την Αντιγραφή του Αρχικού Set!"_s);
            return;
        }
        descr = typedDescription();
    }
    int active = 0;
    // With base set 40 and temporary set 41 the list is "40,41".
    const QString list = QString::number(baseId) + u',' + QString::number(tempId);
    const int setId = serverSet([&](int &id, int &recs, int &act) {
        setRunModule().RecSet_Union_Plus(list, descr, kind, 0, setRunSavedLevel, id, recs, act);
    }, active);
    if (setId < 0) {
        setRunFailure(u"Σφάλμα κατά την Ένωση των Set!"_s);
        return;
    }
    setRunCreated(setId, active);
}

bool TVell_SetActionsF::splitRowsAreSound()
{
    // Posts a row still being edited, so that the count typed last takes part in the sum.
    if (PinakT->state() != TOxalDataSetState::Browse)
        PinakT->post();
    int sum = 0;
    for (PinakT->first(); !PinakT->eof(); PinakT->next())
        sum += PinakT->fieldByName(u"Pi_RecNum"_s).asInteger();
    // The members read are the ones divided, so the rows must account for
    // exactly those.
    if (Epim_SetInfo.SetID <= 0 || sum != OldQ->recordCount()) {
        setRunFailure(u"To άθροισμα των εγγραφών των subset δεν συμφωνεί με τις εγγραφές του αρχικού!"_s);
        return false;
    }
    bool sound = true;
    PinakT->first();
    // Rows below 1 are dropped before their description is looked at, so an unused row needs no
    // text. After a deletion the cursor stands on the following row, which is why the loop
    // continues without next(); calling it would skip that row.
    while (!PinakT->eof()) {
        if (PinakT->fieldByName(u"Pi_RecNum"_s).asInteger() < 1) {
            PinakT->deleteRecord();
            continue;
        }
        if (PinakT->fieldByName(u"Pi_Descr"_s).asString().trimmed().isEmpty()) {
            setRunFailure(u"Δεν έχετε συμπληρώσει περιγραφή γιά 1 ή περισσότερα subset"_s);
            sound = false;
        }
        PinakT->next();
    }
    return sound;
}

void TVell_SetActionsF::runSplit()
{
    if (!splitRowsAreSound())
        return;
    // Counted after the check has removed the unused rows, so IDs are requested only for subsets
    // that will be written.
    const int count = PinakT->recordCount();
    const int first = setRunModule().Get_NewRec_ID(u"GEN_RST_ID"_s, count);
    if (first == -1)
        return;
    QList<TSubSetRec> subsets;
    int roof = 0;
    for (PinakT->first(); !PinakT->eof(); PinakT->next()) {
        const int records = PinakT->fieldByName(u"Pi_RecNum"_s).asInteger();
        // The running total marks the last member that belongs to the subset. Rows of 3 and 2
        // records give totals of 3 and 5.
        roof += records;
        // The list size is read before the append, so the subsets get consecutive IDs: with a
        // first ID of 500 they become 500, 501 and so on.
        subsets.append({roof, first + int(subsets.size()), records, PinakT->fieldByName(u"Pi_Descr"_s).asString().trimmed()});
    }
    // A failed write keeps the rows, descriptions and source set on the page for another try.
    if (writeSubSets(subsets))
        resetSplitPage();
}

bool TVell_SetActionsF::writeSubSets(const QList<TSubSetRec> &subsets)
{
    {
        // The inner block ends the long run before the success message waits for the user.
        const TOxalLongRun run(this);
        if (!storeSubSets(subsets))
            return false;
    }
    OxalMessageDlgNoEsc(u"Ο επιμερισμός ολοκληρώθηκε επιτυχώς!"_s, mkInformation, {setRunOk});
    return true;
}

// Builds both tables locally and sends them in one resolve at the end. Members are dealt out in
// the order OldQ delivers them, each subset taking the next stretch.
bool TVell_SetActionsF::storeSubSets(const QList<TSubSetRec> &subsets)
{
    try {
        // Opened afresh, so that rows of a failed run are never written again.
        DestSetQ->OxalOpen();
        DestDSetQ->OxalOpen();
        int member = 0;
        auto subset = subsets.cbegin();
        for (OldQ->first(); !OldQ->eof(); OldQ->next()) {
            ++member;
            // Moves on once the member number passes the subset's running total: with totals 3 and
            // 5, members 1 to 3 go to the first subset and member 4 moves to the second. The last
            // total must reach the member count, as splitRowsAreSound checks, or the iterator
            // would run past the end.
            while (subset->roof_cnt < member)
                ++subset;
            DestDSetQ->append();
            DestDSetQ->fieldByName(u"RSD_ID"_s).setInteger(Get_NextNegRecID_ByForm());
            // Ties the member to its header through the ID reserved in runSplit, which is why the
            // header rows can be appended later. The other three fields are carried over from the
            // source member unchanged.
            DestDSetQ->fieldByName(u"RSD_RECSET"_s).setInteger(subset->set_id);
            for (const QString &copied : {u"RSD_REC"_s, u"RSD_ATTR"_s, u"RSD_RECTYPE"_s})
                DestDSetQ->fieldByName(copied).setValue(OldQ->fieldByName(copied).value());
            DestDSetQ->post();
        }
        const int user = setRunModule().LoggedInUserID();
        for (const TSubSetRec &made : subsets) {
            DestSetQ->append();
            // Total and active count are both the number of members dealt to the subset, and the
            // kind is that of the divided set. The info text uses the source button's caption, so
            // that must still be there; resetSplitPage clears it only after the write.
            const QList<std::pair<QString, QVariant>> values = {
                {u"RST_ID"_s, made.set_id},         {u"RST_USER"_s, user},
                {u"RST_USER_INS"_s, user},          {u"RST_USER_UPD"_s, user},
                {u"RST_ATTR"_s, setRunSubSetAttr},  {u"RST_CATEG"_s, 0},
                {u"RST_DEPT"_s, 0},                 {u"RST_RECS"_s, made.numofrecs},
                {u"RST_RECS_ACT"_s, made.numofrecs}, {u"RST_RECTYPE"_s, Epim_SetInfo.SetKind},
                {u"RST_DESCR"_s, made.Set_Descr},   {u"RST_INFO"_s, u"SubSet of: "_s + BSetBasic->text()},
                {u"RST_SQL"_s, u" "_s},             {u"RST_EXTFLT"_s, QString()},
                {u"RST_WHEN_LUPD"_s, setRunEmptyDate}};
            for (const auto &[field, value] : values)
                DestSetQ->fieldByName(field).setValue(value);
            DestSetQ->post();
        }
        // Headers first: the members refer to them.
        if (!setRunModule().SmartResolve({DestSetQ, DestDSetQ}))
            return false;
    } catch (const EOxalServerError &error) {
        setRunFailure(u"Η λειτουργία Απέτυχε!<br>"_s + error.message());
        return false;
    }
    return true;
}

void TVell_SetActionsF::resetSplitPage()
{
    // Going through 0 first drops the rows of the finished split, so the page starts again with
    // two new ones.
    SetSubSetCount(0);
    SetSubSetCount(2);
    Epim_SetInfo = {};
    BSetBasic->IntValue = 0;
    BSetBasic->setText(QString());
    OldQ->close();
}
