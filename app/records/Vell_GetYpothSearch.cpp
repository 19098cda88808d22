// The complex case search's search: the criteria fed to the program's case
// builder, the set the server makes of the hits, and what opens for them.
#include "Vell_GetYpothF.h"

#include "Vell_GetCasesClass.h"

#include <OxalCrGrid.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_Strings.h>
#include <Oxal_WaitCursor.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Both answers are button positions counted from 1 in the caption list of createSet's question:
// cancel is 1, show is 2, save is 3. Reordering those captions means changing these numbers too.
constexpr int ypothCreateSetShow = 2;
constexpr int ypothCreateSetSave = 3;
constexpr int ypothSavedSetAttr = 1;
constexpr int ypothSetDescrLength = 255;

// A range with just one end filled still counts as dated; it is without dates only when both ends
// are 0.
bool ypothNoDates(const TOxalDateFromTo *range)
{
    return range->DateFrom() == 0 && range->DateTo() == 0;
}

TDatePair ypothDatePair(const TOxalDateFromTo *range)
{
    return {range->DateFrom(), range->DateTo()};
}

// The dates go along even when the criterion is off, so the flag alone tells whether they count.
TDatePairPlus ypothDatePairPlus(const TOxalDateFromTo *range, bool on)
{
    return {on, range->DateFrom(), range->DateTo()};
}

// The yes/no list's objects as the builder's flags.
QString ypothYesNoFlag(int object)
{
    // 1 becomes "+", 0 becomes "-", and any other object, the neutral choice included, becomes
    // "*".
    switch (object) {
    case 1: return u"+"_s;
    case 0: return u"-"_s;
    default: return u"*"_s;
    }
}

// A text criterion can be open in its editor when the search starts: the
// typed value counts.
void ypothEndEditing(TOxalCrGrid *grid)
{
    QWidget *editor = grid->InplaceEditor();
    if (!editor)
        return;
    // The slots are invoked by name because Qt declares them protected in the item view. The
    // commit has to come before the close, or the typed text would be dropped with the editor;
    // NoHint keeps the grid from opening another cell.
    QMetaObject::invokeMethod(grid, "commitData", Q_ARG(QWidget *, editor));
    QMetaObject::invokeMethod(grid, "closeEditor", Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

// Turns one grid criterion into the pair of values the builder takes. Types with a single value
// repeat it in both places, while dates and numbers give their two ends. The kind stays 0 except
// for crtBitBtnWithKind, and an unlisted type leaves both values null.
void ypothValuesOf(const TCritElemCtl &c, QVariant &v1, QVariant &v2, int &kind)
{
    kind = 0;
    switch (c.CrType) {
    case crtStr: v1 = v2 = c.Str1; break;
    case crtDate:
    case crtDateTime:
        v1 = c.Date1;
        v2 = c.Date2;
        break;
    case crtInt:
        v1 = c.Int1;
        v2 = c.Int2;
        break;
    case crtNum:
        v1 = c.Num1;
        v2 = c.Num2;
        break;
    case crtBitBtn: v1 = v2 = c.Int1; break;
    case crtComboBox: v1 = v2 = ypothYesNoFlag(c.Int1); break;
    case crtCheckCombo: v1 = v2 = c.Str1; break;
    case crtBitBtnWithKind:
        v1 = v2 = c.Int1;
        kind = c.HowApply;
        break;
    default: break;
    }
}

} // namespace

// The limit itself passes without a question: with FindColl 15000 cases open at once and 15001 are
// asked about. The -1 for FindCreateSet lies below any count, so MustAsk is true even for an empty
// set.
int TVell_GetYpothF::AskAbove(TFindWhat what)
{
    switch (what) {
    case FindList: return 100000;
    case FindColl:
    case FindPartToUsers: return 15000;
    case FindSpecMoves: return 20000;
    case FindPrint: return 50000;
    case FindCreateSet: return -1;
    }
    return 0;
}

// Tidies the page before it answers: a date kind without dates goes back to its first entry, and a
// type list without entries loses its tick. Callers may therefore see the controls change.
bool TVell_GetYpothF::Get_IfEnergUsed()
{
    if (ypothNoDates(ExistDateEd))
        ExistCB->setCurrentIndex(0);
    if (ypothNoDates(NoExistDateEd))
        NoExistCB->setCurrentIndex(0);
    if (YFindL->count() == 0)
        YFFindOn->setChecked(false);
    if (YNoFindL->count() == 0)
        YNoFFindOn->setChecked(false);
    return YFFindOn->isChecked() || ExistCB->currentData().toInt() != 0 || YNoFFindOn->isChecked();
}

// Also changes the controls: ticks that have no value behind them are taken off. Way 1 goes by the
// target date and needs one; way 2 goes by the two periods and needs at least one of them ticked.
bool TVell_GetYpothF::Get_IfCollUsed(bool force)
{
    const int way = CrCollDatesOn->isChecked() ? 2 : 1;
    bool wayInUse = true;
    if (way == 1 && AnathesitargetDateEd->Date() == 0)
        wayInUse = false;
    // The periods are cleaned before way 2 is judged, so a ticked period without dates does not
    // keep the assignment criterion in use.
    if (ypothNoDates(AnathesiDate1Ed))
        AnathesiDate1On->setChecked(false);
    if (ypothNoDates(AnathesiDate2Ed))
        AnathesiDate2On->setChecked(false);
    if (way == 2 && !AnathesiDate1On->isChecked() && !AnathesiDate2On->isChecked())
        wayInUse = false;
    // Without force the group keeps its tick while its own page is in front, so a user who has
    // just ticked it can still fill in the dates. A search passes force and drops the unfinished
    // group at once.
    if (!wayInUse && (force || PG->currentWidget() != CollPage))
        AnathesiOn->setChecked(false);
    if (force && RateCodesEd->text().trimmed().isEmpty())
        CaseRateOn->setChecked(false);
    if (LECO_COLTYPE_ED->text().trimmed().isEmpty())
        LECO_COLTYPE_ON->setChecked(false);
    return CaseRateOn->isChecked() || CrCollDatesOn->isChecked() || LECO_COLTYPE_ON->isChecked();
}

void TVell_GetYpothF::feedGrid(TOxalCrGrid *grid)
{
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    for (int i = 0; i < grid->CritArrUsedCount(); ++i) {
        const TCritElemCtl &c = grid->CritArr.at(i);
        if (!c.IsAct)
            continue;
        QVariant v1, v2;
        int kind = 0;
        ypothValuesOf(c, v1, v2, kind);
        // The office's own fields are known to the builder by number, the built-in criteria by
        // their text name.
        if (IsUserFieldCriterion(c))
            builder.Add_CritWithID(c.IntID, v1, kind, v2);
        else
            builder.Add_Crit(c.StrID, v1, kind, v2);
    }
}

void TVell_GetYpothF::feedActions()
{
    // Called for its tidying, not its answer: the ticks and date kinds read below must already be
    // rid of empty choices.
    Get_IfEnergUsed();
    TGet_ZephCases_ByEnerg &en = Vell_ZephCases().CAEN_Info;
    // The builder is shared with the simple search, so the action part starts from a fresh object
    // and keeps nothing of an earlier search.
    en = TGet_ZephCases_ByEnerg();
    en.FListInclon = YFFindOn->isChecked() && YFindL->count() > 0;
    en.FListExclOn = YNoFFindOn->isChecked() && YNoFindL->count() > 0;
    m_inclTypes.Clear();
    m_exclTypes.Clear();
    for (const int type : ActionTypes(YFindL))
        m_inclTypes.AddObject(QString::number(type), type);
    for (const int type : ActionTypes(YNoFindL))
        m_exclTypes.AddObject(QString::number(type), type);
    // The builder gets pointers to lists this window owns, not copies made here. They have to stay
    // filled until the query text is made, and Create_RecSet takes the pointers back afterwards.
    en.FEnCategListIncl = &m_inclTypes;
    en.FEnCategListExcl = &m_exclTypes;
    en.FYpen_ExistWay = HowHandleExistCB->currentData().toInt();
    en.FDateKindIncl = ExistCB->currentData().toInt();
    en.FDateKindExcl = NoExistCB->currentData().toInt();
    en.FYpen_NoExistWay = HowHandleNoExistCB->currentData().toInt();
    en.FDateIncl = ypothDatePair(ExistDateEd);
    en.FDateExcl = ypothDatePair(NoExistDateEd);
    // The ticks are set to what was really used, and the panels are refreshed to match.
    YFFindOn->setChecked(en.FListInclon);
    YNoFFindOn->setChecked(en.FListExclOn);
    Refresh_EnPanels();
}

void TVell_GetYpothF::feedCollection()
{
    // Forced, so that an assignment without usable dates or a rating without codes is switched off
    // before the flags below are read.
    Get_IfCollUsed(true);
    TGet_ZephCases_ByColl &coll = Vell_ZephCases().CACOLL_Info;
    coll = TGet_ZephCases_ByColl();
    coll.FAnathesiFindOn = AnathesiOn->isChecked();
    coll.FFindAnathesiWay = CrCollDatesOn->isChecked() ? 2 : 1;
    coll.FAnathesiUserID = AnathesiuserB->IntValue;
    coll.FtargetDate = AnathesitargetDateEd->Date();
    coll.FAnathesiFrom = ypothDatePairPlus(AnathesiDate1Ed, AnathesiDate1On->isChecked());
    coll.FAnathesiUpto = ypothDatePairPlus(AnathesiDate2Ed, AnathesiDate2On->isChecked());
    coll.FCaseRateFindOn = CaseRateOn->isChecked();
    coll.FCaseRateUserID = RateUserB->IntValue;
    coll.FFindCaseRateWay = CaseRateWayCB->currentIndex();
    coll.FRateCodesStr = RateCodesEd->text().trimmed();
    TFENMARKEKKCollInfo &creditor = coll.FENMARKEKK_Info;
    // Here and for the two creditor criteria below, an empty value takes off the tick before the
    // flag is copied. A flag is thus not passed on with blank text or an undated range; text of
    // spaces alone counts as blank.
    if (LECO_COLTYPE_ED->text().trimmed().isEmpty())
        LECO_COLTYPE_ON->setChecked(false);
    creditor.Leco_CollateralType_on = LECO_COLTYPE_ON->isChecked();
    creditor.leco_CollateralType = LECO_COLTYPE_ED->text().trimmed();
    if (ACTV_Comment_ED->text().trimmed().isEmpty())
        ACTV_Comment_On->setChecked(false);
    creditor.actv_comment_on = ACTV_Comment_On->isChecked();
    creditor.actv_Comment = ACTV_Comment_ED->text().trimmed();
    if (ypothNoDates(ACTV_Date_ED))
        ACTV_Date_On->setChecked(false);
    creditor.actv_date_on = ACTV_Date_On->isChecked();
    creditor.actv_DateFrom = ACTV_Date_ED->DateFrom();
    creditor.actv_DateUpTo = ACTV_Date_ED->DateTo();
}

// Gathers the criteria of the whole window and has the server make a set of the hits. The results
// are left in RecSetID and RecSetCount, which the opening methods read. The order matters: open
// editors are committed, the builder is emptied, then grids, actions and collection are fed before
// Make_Query.
void TVell_GetYpothF::Create_RecSet()
{
    for (TOxalCrGrid *grid : {CaseGr, CustGr, AntiGr})
        ypothEndEditing(grid);
    TGet_ZephCases_Class &builder = Vell_ZephCases();
    builder.ZeroAll();
    for (TOxalCrGrid *grid : {CaseGr, CustGr, AntiGr})
        feedGrid(grid);
    feedActions();
    feedCollection();
    builder.Make_Query();
    // An ID of -1 stands for a failed search and stays so when there is no data module. A set that
    // was made but holds nothing is told apart by its count of 0.
    RecSetID = -1;
    RecSetCount = 0;
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule()) {
        try {
            dm->RecSet_make(CaseSetType, 0, u"-"_s, builder.QueryText(), RecSetID, RecSetCount);
        } catch (const EOxalServerError &) {
            RecSetID = -1;
        }
    }
    // Reached after a caught server error too: the shared builder must not keep pointing at lists
    // that go away with this window.
    TGet_ZephCases_ByEnerg &en = builder.CAEN_Info;
    en.FEnCategListIncl = nullptr;
    en.FEnCategListExcl = nullptr;
    en.FListInclon = false;
    en.FListExclOn = false;
    Display_Activated();
}

// Gives 0 when the set is empty or the server fails. The query has no ordering, so the answer is
// definite only for a set of one case, which is when DoFindLExecute calls it.
int TVell_GetYpothF::firstCaseOfSet()
{
    VQ->close();
    VQ->setSQL(u"select first 1 RSD_REC from T_RECSET_DET where RSD_RECSET=%1"_s.arg(RecSetID));
    try {
        VQ->OxalOpen();
    } catch (const EOxalServerError &) {
        return 0;
    }
    return VQ->isEmpty() ? 0 : VQ->fieldByName(u"RSD_REC"_s).asInteger();
}

bool TVell_GetYpothF::confirmLarge(TFindWhat what)
{
    // At or under the limit for this action there is no question and the opening goes on.
    if (!MustAsk(what, RecSetCount))
        return true;
    const QString doing = what == FindPartToUsers
        ? u"<br>Είσθε σίγουροι ότι επιθυμείτε να επιχειρηθεί η επεξεργασία/Ανάθεση τους σε Χειριστές;<br>"_s
        : u"<br>Είσθε σίγουροι ότι επιθυμείτε να επιχειρηθεί η εμφάνισή τους σε Grid;<br>"_s;
    const QString text = u"Οι υποθέσεις που έχετε επιλέξει είναι: <b>%1</b>!"_s.arg(QLocale().toString(RecSetCount)) +
                         doing +
                         u"<FONT color=\"CLBLUE\">(Πολύ μεγάλος αριθμός εγγραφών πρός εμφάνιση μπορεί- <br>ανάλογα "
                         "και με φόρτο του server και τα χαρακτηριστικά του Η/Υ σας-<br>"_s +
                         u"να καθυστερήσει ή και να «κολλήσει» την εφαρμογή...)</FONT>"_s;
    // Only answer 1, the cancel button, stops the opening.
    return OxalMessageDlg(text, mkQuestion, {u"^"_s + Oxal_MsgCancelCaption(), u"Να εμφανισθούν"_s}, 1) != 1;
}

void TVell_GetYpothF::Open_Found(TFindWhat what)
{
    // Set creation branches off before confirmLarge, since its own question already shows the
    // count and lets the user cancel.
    if (what == FindCreateSet) {
        createSet();
        return;
    }
    if (!confirmLarge(what))
        return;
    switch (what) {
    case FindList: Vell_Routes().Records.Vell_ShowCaseListOfSet.Run(u"Κατάλογος Υποθέσεων"_s, RecSetID); break;
    case FindColl: Vell_Routes().Collection.Vell_ShowAllYpColl.Run(FindCollL->text(), RecSetID); break;
    case FindPartToUsers:
        Vell_Routes().Collection.Vell_ShowCasesPart2Users.Run(DoPartCases2UsersL->text(), RecSetID);
        break;
    case FindSpecMoves:
        Vell_Routes().Collection.Vell_ShowCollCasesSpecMoves.Run(collcasespecmovesL->text(), RecSetID);
        break;
    case FindPrint:
        Vell_Routes().Documents.Vell_ShowPrExCases.Run(u"Εκτύπωση Υποθέσεων"_s, RecSetID, this);
        break;
    // Not reached, as this value returned above; it is listed so that the switch covers the whole
    // enum.
    case FindCreateSet: break;
    }
}

// The set already exists on the server when the question comes up. Saving it means giving its
// T_RECSETS row the typed description and the saved mark; showing it or cancelling leaves that row
// as it was.
void TVell_GetYpothF::createSet()
{
    QString descr;
    const int answer = OxalMessageDlgWithMemo(
        u"Αριθμός Εγγραφών που επελέγησαν: <b>%1</b><br>Μπορείτε να τις εμφανίσετε, να τις καταγράψετε ως Σετ ή να "
        "ακυρώσετε την διαδικασία..."_s.arg(RecSetCount),
        mkQuestion, {Oxal_MsgCancelCaption(), u"Εμφάνιση"_s, u"^Δημιουργία Set"_s}, 1, descr, ypothSetDescrLength);
    if (answer == ypothCreateSetShow) {
        Vell_Routes().Records.Vell_ShowCaseListOfSet.Run(u"Κατάλογος Υποθέσεων"_s, RecSetID);
        return;
    }
    if (answer != ypothCreateSetSave)
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    try {
        VQ->close();
        VQ->setSQL(u"select * from T_RECSETS where rst_id=%1"_s.arg(RecSetID));
        VQ->setTableName(u"T_RECSETS"_s);
        VQ->setKeyFields(u"RST_ID"_s);
        VQ->OxalOpen();
        // A missing row or a refused edit ends the save without a message.
        if (VQ->isEmpty() || !VQ->edit())
            return;
        VQ->fieldByName(u"RST_DESCR"_s).setValue(descr);
        VQ->fieldByName(u"RST_ATTR"_s).setValue(ypothSavedSetAttr);
        VQ->post();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkStop, {Oxal_MsgCancelCaption()}, 1);
        return;
    }
    // The edited query is handed to the data module last, and only if opening and posting raised
    // no server error.
    if (dm)
        dm->SmartResolve({VQ});
}

// One hit opens its card, whatever the action asked for.
void TVell_GetYpothF::DoFindLExecute(TFindWhat what)
{
    // Checked first, so that unreadable dates stop the search before any criterion is read or the
    // builder touched.
    if (!Oxal_TypedDatesReadable(this))
        return;
    {
        // The inner block ends the wait cursor before a message or another window comes up.
        TOxalWaitCursor wait;
        Create_RecSet();
    }
    // The ID is tested before the count, because the count is reset to 0 ahead of the server call
    // and a failed search could otherwise pass for one without hits.
    if (RecSetID < 0) {
        OxalInfoMessage(u"Σφάλμα κατά την Αναζήτηση!"_s);
        return;
    }
    if (RecSetCount == 0) {
        OxalInfoMessage(u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
        return;
    }
    if (RecSetCount == 1) {
        const int caseID = firstCaseOfSet();
        // A 0 from firstCaseOfSet, for a failed or empty read, opens no card.
        if (caseID > 0)
            Vell_Routes().Cases.Vell_ShowCaseCard.Run(u"Κάρτα Υπόθεσης"_s, caseID);
        return;
    }
    Open_Found(what);
}

void TVell_GetYpothF::DoPrintLExecute()
{
    DoFindLExecute(FindPrint);
}
