// What the action card opens beside itself: the action's stamps, its sent
// information, its linked file and that file's folder.
#include "Vell_OneEnCustomF.h"

#include "Vell_OneEnClass.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_EnTypeRights.h>
#include <Vell_ShowRoutines.h>
#include <Vell_TreeCodes.h>

#include <QDesktopServices>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr int LinksProtectedFilesRight = 100013;
constexpr int LinksStampsConfirmed = 1;
constexpr int LinksStampMoveDeleted = 4;
const QString LinksCancel = u"Ά&κυρο"_s;
const QString LinksNoChangeRight = u"Ανεπαρκή Δικαιώματα για την Μεταβολή Ενέργειας αυτού του Είδους !"_s;
const QString LinksProtected =
    u"Δεν επιτρέπεται η πρόσβαση στο συνδεδεμένο αρχείο:\rΠρόκειται για «Προστατευόμενο Έγγραφο»!"_s;
const QString LinksOwner = u"ΥΠΟΘΕΣΗ: ID %1, Κωδ.Φακέλου Α: %2, Πελάτης: %3"_s;
const QString LinksServerFile = u"Το επιλεγμένο αρχείο διαχειρίζεται από τον Applicasion Server<br>και όχι τα "
                                "Windows. Δεν έχει νόημα το Άνοιγμα Φακέλου!"_s;
const QString LinksNoFolder = u"Το όνομα αρχείου δεν περιέχει Φάκελο"_s;
const QString LinksFolderMissing =
    u"Ο φάκελος <b>%1</b><br>στον οποίο το αρχείο δείχνει καταχωρημένο, δεν υπάρχει!"_s;

QVariant linksCaller(TOneEnCustomF *card)
{
    return QVariant::fromValue<QObject *>(card);
}

// The folder part of a stored file name, as it was written.
QString linksFolderOf(const QString &name)
{
    const QFileInfo file(QDir::fromNativeSeparators(name));
    return name.left(name.size() - file.fileName().size());
}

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
    if (!BaseEnClass || !Appl_Info)
        return;
    Appl_Info->ModalResultInt = 0;
    Vell_RunShowRoutine(u"Vell_ShowOneEnEnshma"_s, {linksCaller(this)}, DoEnshmaL->text());
    if (Appl_Info->ModalResultInt != LinksStampsConfirmed || !BaseEnClass)
        return;
    TOneEnClassDisp &disp = BaseEnClass->EDisp;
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
    if (!Vell_EnType_UpdAllowed(data.En_TreeCode, data.En_user_Ins, Oxal_ToQDateTime(data.En_When_Ins))) {
        OxalInfoMessage(LinksNoChangeRight);
        return;
    }
    Vell_RunShowRoutine(u"Vell_ShowSentInfo"_s, {linksCaller(this)}, u"Στοιχεία Αποστολής"_s);
}

void TOneEnCustomF::DisplayFileLExecute()
{
    if (!BaseEnClass)
        return;
    const TOneEnClassData &data = BaseEnClass->EData;
    const TOneEnClassDisp &disp = BaseEnClass->EDisp;
    if (Is_ProtectedFile(data.En_TreeCode) && !Perm_Allowed(LinksProtectedFilesRight)) {
        OxalMessageDlg(LinksProtected, mkWarning, {LinksCancel}, 1);
        return;
    }
    if (data.En_Int3 > 0) {
        Vell_NotImplemented();
        return;
    }
    const QString owner = LinksOwner.arg(data.En_Ypoth).arg(disp.CaseARc1, disp.CaseCustName);
    Vell_RunShowRoutine(u"Vell_OpenRelatedFile"_s, {data.En_FName, owner}, DisplayFileL->text());
}

void TOneEnCustomF::OpenFolderLExecute()
{
    if (!BaseEnClass)
        return;
    const TOneEnClassData &data = BaseEnClass->EData;
    if (data.En_Int3 > 0) {
        OxalMessageDlg(LinksServerFile, mkInformation, {LinksCancel}, 1);
        return;
    }
    const QString folder = linksFolderOf(data.En_FName);
    if (folder.isEmpty()) {
        OxalInfoMessage(LinksNoFolder);
        return;
    }
    if (QDir(QDir::fromNativeSeparators(folder)).exists()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(folder)));
        return;
    }
    OxalMessageDlg(LinksFolderMissing.arg(OxalHTMLEscape(folder)), mkStop, {LinksCancel}, 1);
}
