// Ending a work timer into an action: the bound action's duration on its
// open card or through its case's actions window, or a new action of a case
// chosen with the pickers for the telephone and other timers.
#include "Vell_MChrono.h"

#include <OxalChrono.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Durations.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_DurationQuestion.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_GetACaseF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_ShowEnCard.h>
#include <Vell_TreeCodes.h>
#include <Vell_YpEnF.h>

#include <QAction>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Button answers count from one in the order of the captions: with Cancel first, 2 and 3 are the
// second and third buttons. The caption lists in endOnCard and caseChosen must keep that order.
constexpr int ChronoAnswerAdd = 2;
constexpr int ChronoAnswerReplace = 3;
constexpr int ChronoAnswerStore = 2;
constexpr int ChronoAnswerStoreAndEdit = 3;

int chronoMinutes(const TChronoRec &chrono)
{
    const TOxalChrono &clock = *chrono.TheChrono;
    return Vell_ChronoMinutes(clock.ChrHour(), clock.ChrMinute(), clock.ChrSecond());
}

// The card of the action by the group of its type; none for a type the
// cache does not know.
TOneEnCustomF *chronoOpenCard(int enType, int enId)
{
    // Get_ET_Descr also leaves the type's tree code in Var_Arr[2], which is read just below, so no
    // other lookup may come between the two.
    if (Get_ET_Descr(enType) == u"???"_s || !Appl_Info)
        return nullptr;
    const QString code = Appl_Info->Var_Arr[2].toString();
    // The tests run in this order, so a code that passes both opens as the first kind, and one
    // that passes neither falls to the rest card.
    const int kind = Is_EcoType(code) ? TOneEnEcoF::WindowKind
                     : Is_Sxetika(code) ? TOneEnDocF::WindowKind
                                        : TOneEnRestF::WindowKind;
    // Null when no such window is open, which sends endBound to the case's actions window instead.
    return qobject_cast<TOneEnCustomF *>(Find_WindowForm(kind, enId));
}

// The question of caseChosen is HTML, so a "<" or "&" in a case's text must be escaped to be shown
// as typed.
QString chronoCaseText(const TOxalDataSet &row, const char *name)
{
    return OxalHTMLEscape(row.fieldByName(QString::fromLatin1(name)).asString());
}

} // namespace

// Ends the current timer by its kind. Only a bound timer can finish inside this call; the others
// open a picker and go on in CallBack, so the timer stays in the list until then.
void TMChronoF::CloseOneLExecute()
{
    TChronoRec *chrono = current();
    if (!chrono)
        return;
    // The clocks take the seconds passed so far before their minutes are read.
    TickChronos();
    m_askingPanel = chrono->ThePanel;
    switch (chrono->TheChrono->IntValue1) {
    case ChronoKindBound: endBound(*chrono); break;
    case ChronoKindOther:
        // Makes typeChosen go on to the case once a type is picked. A timer that already has a
        // type skips that step.
        m_caseNeeded = true;
        if (chrono->TheChrono->IntValue2 == 0)
            SelEnTypeLExecute();
        else
            askForCase(*chrono);
        break;
    case ChronoKindPhone: askForCase(*chrono); break;
    default: break;
    }
}

// The timer is removed only after its time has been taken over. If the user cancels on an open
// card, the method returns without trying the actions window, and the timer stays.
void TMChronoF::endBound(TChronoRec &chrono)
{
    const TOxalChrono &clock = *chrono.TheChrono;
    if (TOneEnCustomF *card = chronoOpenCard(clock.IntValue2, clock.IntValue4)) {
        if (endOnCard(chrono, *card))
            removeChrono(&chrono);
        return;
    }
    TYpEnF *actions = Vell_ShowCaseActions(clock.IntValue3);
    // A result of 0 counts as success; with another result, or without a window, the timer is kept
    // so that its time is not lost.
    if (actions && actions->Update_with_Chrono(clock.IntValue2, clock.IntValue4, chronoMinutes(chrono)) == 0)
        removeChrono(&chrono);
}

// The card keeps the time until the user stores it.
bool TMChronoF::endOnCard(TChronoRec &chrono, TOneEnCustomF &card)
{
    if (!card.IsInEdit && card.EditL->isEnabled())
        card.EditLExecute();
    // Checked again because the edit command may be disabled or may not have put the card in edit;
    // the timer is then kept.
    if (!card.IsInEdit)
        return false;
    // The editor holds a fraction of a day, so 0.0625 is 90 minutes at 1440 to the day. Rounding
    // removes the floating-point remainder before the comparison with zero.
    const double present = std::round(card.DurationEd->Value() * OneEnMinutesPerDay);
    const int added = chronoMinutes(chrono);
    double minutes = added;
    if (present > 0) {
        // Asked only when the card already has a duration. With 90 minutes present and 25 timed,
        // adding gives 115 and replacing gives 25.
        const int answer = OxalMessageDlg(Vell_DurationChargedQuestion(present, added), mkQuestion,
                                          {u"Ά&κυρο"_s, u"^Πρόσθεση"_s, u"Αντικατάσταση"_s}, 1);
        if (answer != ChronoAnswerAdd && answer != ChronoAnswerReplace)
            return false;
        if (answer == ChronoAnswerAdd)
            minutes += present;
    }
    card.DurationEd->SetValue(minutes / OneEnMinutesPerDay);
    // The value was set from code, so the card is told of the edit explicitly.
    card.Control_Edited(card.DurationEd);
    return true;
}

// Serves both the menu command and the ending of a timer without a type; m_caseNeeded tells
// typeChosen which of the two it is answering. Timers of other kinds are left alone.
void TMChronoF::SelEnTypeLExecute()
{
    TChronoRec *chrono = current();
    if (!chrono || chrono->TheChrono->IntValue1 != ChronoKindOther)
        return;
    m_askingPanel = chrono->ThePanel;
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, 0, this, u"Επιλογή Είδους Ενέργειας για Καταχ/ση Χρονομ/τή!"_s, 0);
    Vell_ShowEnTypePicker(params);
}

void TMChronoF::askForCase(TChronoRec &chrono)
{
    m_askingPanel = chrono.ThePanel;
    // Cleared as soon as the case is asked for, so that a later choice of type from the menu
    // changes only the type.
    m_caseNeeded = false;
    Vell_SelectACase(this, CasePickerSuffix);
}

// The answers of both pickers arrive here, told apart by What. A case answer must also come from a
// real TGetACaseF, because caseChosen reads its dataset; the rest goes to the base class.
void TMChronoF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What == TGetEnTypeF::WindowKind)
        typeChosen(W);
    else if (auto *picker = qobject_cast<TGetACaseF *>(W); picker && What == TGetACaseF::WindowKind)
        caseChosen(*picker);
    else
        TVell_FormF::CallBack(W, What, P);
}

void TMChronoF::typeChosen(TOxalFormF *picker)
{
    // The picker's answer lies in slots 0 and 1, unlike the code that Get_ET_Descr leaves in slot
    // 2. Both are copied at once, before a later call can overwrite the shared array.
    const int type = Appl_Info->Var_Arr[0].toInt();
    const QString code = Appl_Info->Var_Arr[1].toString();
    // A code of level 1 is a general category and not a usable type. This refusal and the next
    // return before CloseWindow, so the user can choose again.
    if (type != 0 && Get_TreeCode_Level(code) == 1) {
        OxalInfoMessage(u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s);
        return;
    }
    if (type == 0) {
        OxalInfoMessage(u"Πρέπει να επιλέξετε είδος για να συνεχίσετε!..."_s);
        return;
    }
    // The timer is looked up again by its panel, since it may have been removed while the picker
    // was open; then nothing matches and nothing happens.
    for (int index = 0; index < ChronoCount(); ++index) {
        TChronoRec &chrono = Chrono(index);
        if (chrono.ThePanel != m_askingPanel)
            continue;
        chrono.TheChrono->IntValue2 = type;
        Make_Hints(chrono);
        if (picker)
            picker->CloseWindow();
        if (m_caseNeeded)
            askForCase(chrono);
        return;
    }
}

void TMChronoF::caseChosen(TGetACaseF &picker)
{
    TChronoRec *chrono = nullptr;
    for (int index = 0; index < ChronoCount(); ++index)
        if (Chrono(index).ThePanel == m_askingPanel)
            chrono = &Chrono(index);
    const TOxalDataSet &row = *picker.CaseQ;
    // Without the timer, or without a current case row, there is nothing to store, and the answer
    // is dropped.
    if (!chrono || !row.isActive() || row.isEmpty())
        return;
    const TOxalChrono &clock = *chrono->TheChrono;
    // One pass, so that a "%" typed into a case's texts stays as typed.
    const QString question =
        u"Πρόκειται να καταχωρήσετε μία κίνηση τύπου:<br>«<b>%1</b>»<BR>στην υπόθεση: ID:%2 [ KΦ.Α: <b>%3</b> KΦ.Β: "
        "<b>%4</b> ]<br>από <b>%5</b> με Θέμα: <b>%6</b><br>Πελ: <b>%7</b><br>Άλλη Πλευρά: <b>%8</b> με απασχόληση "
        "%9 την %10<br>και με τις παρακάτω παρατηρήσεις"_s
            .arg(OxalHTMLEscape(Get_ET_Descr(clock.IntValue2)), QString::number(row.fieldByName(u"YP_ID"_s).asInteger()),
                 chronoCaseText(row, "YP_ARC1"), chronoCaseText(row, "YP_ARC2"),
                 row.fieldByName(u"YP_BEGDATE"_s).asDate().toString(u"dd.MM.yyyy"_s), chronoCaseText(row, "YP_THEMA"),
                 chronoCaseText(row, "CUST_NAME"), chronoCaseText(row, "ANTI_NAME"),
                 Oxal_DurationInWords(true, true, chronoMinutes(*chrono)),
                 Oxal_FormatDateTime(u"ddd, dd.mm.yyyy hh:nn"_s, clock.When1));
    // The box edits this copy, so cancelling leaves the timer's own comments as they were.
    QString memo = clock.StrValue1;
    const int maxLength = Vell_ApplInfo ? Vell_ApplInfo->En_Memo_MaxLen : 0;
    const int answer = OxalMessageDlgWithMemo(question, mkQuestion,
                                              {u"Ά&κυρο"_s, u"&Καταχώρηση"_s, u"Κατ/ση && Μεταβολή"_s}, 1, memo,
                                              maxLength);
    if (answer != ChronoAnswerStore && answer != ChronoAnswerStoreAndEdit)
        return;
    // A failed store returns false and keeps the timer, so the user can try again.
    if (storeNewAction(*chrono, row, memo.left(maxLength), answer == ChronoAnswerStoreAndEdit))
        removeChrono(chrono);
}

// Written straight to the database, without stamp moves; the key comes from
// the generator of the type's table.
bool TMChronoF::storeNewAction(const TChronoRec &chrono, const TOxalDataSet &caseRow, const QString &memo,
                               bool openCard)
{
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    const TOxalChrono &clock = *chrono.TheChrono;
    // Called only for the tree code it leaves in Var_Arr[2]; the description is not needed here.
    Get_ET_Descr(clock.IntValue2);
    const QString code = Appl_Info->Var_Arr[2].toString();
    auto action = std::make_unique<TOneEnClass>(*dm);
    action->InitNewEmpty();
    action->NewInsertedRec = true;
    action->DirectDbUpd = true;
    action->SkipEnshmaDbUpd = true;
    TOneEnClassData &data = action->EData;
    // A placeholder until the save gives the real key, which LoadDirectly_FromDb reads from the
    // same field below.
    data.En_ID = -1;
    data.En_Categ = clock.IntValue2;
    action->SetTreeCode(code);
    const int user = User_Info ? User_Info->User_id : 0;
    // The time is the work of the user who timed it, whoever handles the
    // case, and it was spent on the case before its court.
    data.En_User = user;
    data.En_Dikast = caseRow.fieldByName(u"YP_DIKAST"_s).asInteger();
    // The whole part of When1 is the day and the fraction is the time: 45000.75 is stored as day
    // 45000 and 0.75, which is 18:00.
    data.En_Date = std::floor(clock.When1);
    data.En_Time = clock.When1 - data.En_Date;
    data.En_Ypoth = caseRow.fieldByName(u"YP_ID"_s).asInteger();
    data.En_user_Ins = user;
    Vell_SplitDuration(chronoMinutes(chrono), data.Duration_Days_OverADay, data.En_Duration);
    data.En_Memo = memo;
    if (!action->SaveDirectly2Db())
        return false;
    if (openCard) {
        // The card gets a fresh copy read from the database. If that read fails the method still
        // returns true, because the action is already stored and a kept timer could store it
        // twice.
        auto stored = std::make_unique<TOneEnClass>(*dm);
        if (stored->LoadDirectly_FromDb(data.DbTblID, data.En_ID))
            Vell_ShowEnCard(std::move(stored));
    }
    return true;
}
