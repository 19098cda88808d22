#include "Vell_CaseSetPick.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Vell_ShowRoutines.h>

#include <QDateTime>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

constexpr int caseSetKind = 34;
constexpr int caseSetNothingPicked = -999;

TDateTime caseSetTime(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? Oxal_FromQDateTime(value.toDateTime()) : 0;
}

} // namespace

bool Vell_PickCaseSet(const QString &caption, TRecSet_InfoType &set)
{
    if (!Appl_Info)
        return false;
    Appl_Info->ModalResultInt = caseSetNothingPicked;
    Vell_RunShowRoutine(u"Vell_PickRecSet"_s, {u"(Υποθέσεις)"_s, QString::number(caseSetKind), set.SetID}, caption);
    if (Appl_Info->ModalResultInt == caseSetNothingPicked)
        return false;
    // The picker leaves the chosen set's header in the input slots.
    const TVarArr_Type &handOver = Appl_Info->Inp_Arr;
    set.SetID = handOver[0].toInt();
    set.Descr = handOver[1].toString();
    set.Recs = handOver[2].toInt();
    set.When_LUpd = caseSetTime(handOver[3]);
    set.OwnerID = handOver[4].toInt();
    set.OwnerName = handOver[5].toString();
    set.SetKind = handOver[6].toInt();
    set.Recs_Act = handOver[7].toInt();
    set.SetCateg = handOver[8].toInt();
    set.When_Ins = caseSetTime(handOver[9]);
    set.When_Upd = caseSetTime(handOver[10]);
    set.User_Ins = handOver[11].toInt();
    set.User_Upd = handOver[12].toInt();
    return true;
}
