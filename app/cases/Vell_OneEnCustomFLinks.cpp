// What the action card opens beside itself: the action's stamps, its sent
// information, its linked file and that file's folder.
#include "Vell_OneEnCustomF.h"

#include "Vell_OneEnClass.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_LinkedFiles.h>
#include <Vell_EnTypeRights.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

constexpr int LinksProtectedFilesRight = 100013;
constexpr int LinksStampsConfirmed = 1;
constexpr int LinksStampMoveDeleted = 4;
const QString LinksCancel = u"Ά&κυρο"_s;
const QString LinksNoChangeRight = u"Ανεπαρκή Δικαιώματα για την Μεταβολή Ενέργειας αυτού του Είδους !"_s;
const QString LinksProtected =
    u"Δεν επιτρέπεται η πρόσβαση στο συνδεδεμένο αρχείο:\rΠρόκειται για «Προστατευόμενο Έγγραφο»!"_s;

// Adds up the amounts of the stamp moves, leaving out the ones marked deleted, which are still
// present as rows. Rows of 10, 5 (deleted) and 2.5 give 12.5. A data set that is not active counts
// as 0.
double linksLiveStampsSum(const TOxalDataSet &moves)
{
    if (!moves.isActive())
        return 0;
    const int state = moves.fieldIndex(u"ENSHMOVECALC_STATUS"_s);
    const int amount = moves.fieldIndex(u"AMOUNT"_s);
    double sum = 0;
    for (int row = 0; row < moves.recordCount(); ++row)
        if (moves.valueAt(row, state).toInt() != LinksStampMoveDeleted)
            sum += moves.valueAt(row, amount).toDouble();
    return sum;
}

} // namespace

void TOneEnCustomF::DoEnshmaLExecute()
{
    if (!BaseEnClass)
        return;
    const int answer = Vell_Routes().Documents.Vell_ShowOneEnEnshma.Run(DoEnshmaL->text(), *BaseEnClass, this);
    // Any answer other than the confirmation leaves the card's figures as they were. The record is
    // tested again because the member is read anew after the dialog has run.
    if (answer != LinksStampsConfirmed || !BaseEnClass)
        return;
    TOneEnClassDisp &disp = BaseEnClass->EDisp;
    // The total is worked out afresh from the moves, not adjusted by a difference, so repeated
    // visits to the dialog cannot add up twice. The sign follows from it: plus for a total other
    // than zero, minus for zero.
    disp.EnshmaVal = linksLiveStampsSum(BaseEnClass->EnshmaMT());
    disp.En_Has_Enshma = disp.EnshmaVal != 0 ? u"+"_s : u"-"_s;
    showStampValue();
    Control_Edited(EnshmaLab);
}

void TOneEnCustomF::DoSentInfoLExecute()
{
    if (!BaseEnClass)
        return;
    const TOneEnClassData &data = BaseEnClass->EData;
    // The right to change depends on the action's type and also on who inserted it and when, so
    // all three are passed.
    if (!Vell_EnType_UpdAllowed(data.En_TreeCode, data.En_user_Ins, Oxal_ToQDateTime(data.En_When_Ins))) {
        OxalInfoMessage(LinksNoChangeRight);
        return;
    }
    Vell_Routes().Documents.Vell_ShowSentInfo.Run(u"Στοιχεία Αποστολής"_s, *BaseEnClass);
}

void TOneEnCustomF::DisplayFileLExecute()
{
    if (!BaseEnClass)
        return;
    const TOneEnClassData &data = BaseEnClass->EData;
    const TOneEnClassDisp &disp = BaseEnClass->EDisp;
    // The refusal needs both conditions: a protected type and a user without the right. It comes
    // before the file name is used at all.
    if (Is_ProtectedFile(data.En_TreeCode) && !Perm_Allowed(LinksProtectedFilesRight)) {
        OxalMessageDlg(LinksProtected, mkWarning, {LinksCancel}, 1);
        return;
    }
    if (data.En_Int3 > 0) {
        Vell_NotImplemented();
        return;
    }
    const QString owner = Vell_LinkedFileOwner(data.En_Ypoth, disp.CaseARc1, disp.CaseCustName);
    Vell_Routes().Documents.Vell_OpenRelatedFile.Run(DisplayFileL->text(), data.En_FName, owner);
}

void TOneEnCustomF::OpenFolderLExecute()
{
    if (BaseEnClass)
        Vell_OpenLinkedFileFolder(BaseEnClass->EData.En_FName, BaseEnClass->EData.En_Int3 > 0);
}
