// The diary's new item: the question whether it concerns a case, then a free
// item in its own card or the wizard for an action of a case.
#include "Vell_DiaryNewEv.h"
#include "Vell_DiaryRows.h"
#include "Vell_OneEnFree.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>
#include <Vell_DataMod.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>

#include <QStringList>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Selections shorter than a hundredth of a day (14 min 24 s) are tasks,
// without a span of their own. Counted in whole seconds, so that a slot of
// exactly that length is an event whatever the rounding of its two ends.
constexpr qint64 NewItemTaskSeconds = 864;
constexpr double NewItemSecondsPerDay = 86400;
constexpr int NewItemOfCase = 1;
constexpr int NewItemFree = 2;
const QString NewItemIndent = u"<IND x=\"70\">"_s;

QString newItemQuestion(bool task)
{
    return (task ? u"Επιλέγξτε αν η εργασία που θέλετε να καταχωρήσετε,<br>"_s
                 : u"Επιλέγξτε αν το συμβάν που θέλετε να καταχωρήσετε,<br>"_s)
           + NewItemIndent + u"σχετίζεται με <b>καταγεγραμμένη υπόθεση</b><br>"_s + NewItemIndent
           + (task ? u"ή είναι ανεξάρτητη με <b>ελεύθερο κείμενο...</b>"_s
                   : u"ή είναι ανεξάρτητο με <b>ελεύθερο κείμενο...</b>"_s)
           + u"<br><br>Αν θέλετε να ακυρώσετε την διαδικασία, επιλέγξτε το <b>Άκυρο</b>!"_s;
}

// A new free item of the handler's slot, written straight to the database
// and followed by the diary.
std::unique_ptr<TOneEnClass> newFreeItem(int user, TDateTime when, TDateTime upTo, int type)
{
    TVell_DM *dm = Vell_DM();
    if (!dm || !Appl_Info)
        return nullptr;
    auto record = std::make_unique<TOneEnClass>(*dm);
    record->InitNewEmpty();
    record->NewInsertedRec = true;
    record->DirectDbUpd = true;
    TOneEnClassData &data = record->EData;
    data.En_Date = std::floor(when);
    data.En_Time = when - data.En_Date;
    data.En_Duration = (upTo - when) * OneEnMinutesPerDay;
    data.En_Categ = type;
    Get_ET_Descr(type);
    record->SetTreeCode(Appl_Info->Var_Arr[2].toString());
    record->EDisp.En_Has_Status = Appl_Info->Var_Arr[3].toBool() ? u"+"_s : u"-"_s;
    data.En_ID = Appl_Info->Appl_NextNeg_ID();
    data.En_Ypoth = 0;
    record->BaseForm_IntWindKind = VellKind_Diary;
    data.En_User = user;
    record->EDisp.UserName = Get_UserName(user);
    record->SkipEnshmaDbUpd = true;
    record->SkipExternalLG_DbUpd = true;
    record->UserCanBeChanged = true;
    record->makeUndoCopies();
    return record;
}

} // namespace

void Vell_StartNewTaskEvent(int user, TDateTime when, TDateTime upTo)
{
    const bool task = std::llround((upTo - when) * NewItemSecondsPerDay) < NewItemTaskSeconds;
    const int answer = OxalMessageDlg(newItemQuestion(task), mkQuestion,
                                      {u"^Αφορά Υπόθεση"_s, u"Ελευθέρου Κειμένου"_s, u"Άκυρο"_s}, 3);
    if (answer == NewItemOfCase)
        Vell_ShowNewTaskEvent(user, when, upTo);
    else if (answer == NewItemFree)
        Vell_ShowOneEnFree(newFreeItem(user, when, upTo, task ? VellDiary::FreeTaskType : VellDiary::FreeEventType));
}
