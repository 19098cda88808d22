// Opening what the current row of an action list names: its case, the case's
// actions, the action's card, its persons and its linked document.
#include "Vell_BaseAllEnerg.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_LinkedFiles.h>
#include <Vell_OneEnClass.h>
#include <Vell_PersonCards.h>
#include <Vell_ShowEnCard.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

void TVell_BaseAllEnergF::MasterLExecute()
{
    if (const int caseID = rowInt(u"EN_YPOTH"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(MasterL->text(), caseID);
}

void TVell_BaseAllEnergF::GoToYpEnLExecute()
{
    if (const int caseID = rowInt(u"EN_YPOTH"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(GoToYpEnL->text(), caseID, false);
}

void TVell_BaseAllEnergF::OpenEnergLExecute()
{
    auto *dm = Oxal_ApplDataModule();
    if (!hasCurrentRow() || !dm)
        return;
    auto record = std::make_unique<TOneEnClass>(*dm);
    if (record->LoadDirectly_FromDb(rowInt(u"RSD_RECTYPE"_s), rowInt(u"EN_ID"_s)))
        Vell_ShowEnCard(std::move(record));
}

void TVell_BaseAllEnergF::CustCardLExecute()
{
    if (const int person = rowInt(u"YP_CUST"_s); person > 0)
        Vell_OpenPersonCard(person);
}

void TVell_BaseAllEnergF::AntiCardLExecute()
{
    if (!hasCurrentRow())
        return;
    if (const int person = rowInt(u"YP_ANTI"_s); person > 0)
        Vell_OpenPersonCard(person);
    else
        OxalMessageDlg(u"Δεν έχει ορισθεί Αντίδικος για αυτή την Υπόθεση!"_s, mtaWarning, {u"&ΟΚ"_s}, 1);
}

void TVell_BaseAllEnergF::ThrAntiCardLExecute()
{
    if (!hasCurrentRow())
        return;
    if (const int person = rowInt(u"THR_ANTI"_s); person > 0)
        Vell_OpenPersonCard(person);
    else
        OxalMessageDlg(u"Δεν έχει ορισθεί Αντίδικος στην Υπόθεση αυτή!"_s, mtaWarning, {u"&ΟΚ"_s}, 1);
}

bool TVell_BaseAllEnergF::linkedFileReachable(const QString &fileName) const
{
    if (fileName.trimmed().isEmpty())
        return false;
    if (Is_ProtectedFile(rowText(u"ET_KODID"_s)) && !Permit_OpenProtectedFile) {
        OxalMessageDlg(u"Δεν επιτρέπεται η πρόσβαση στο συνδεδεμένο αρχείο:\rΠρόκειται για «Προστατευόμενο Έγγραφο»!"_s,
                       mtaWarning, {u"&ΟΚ"_s}, 1);
        return false;
    }
    return true;
}

void TVell_BaseAllEnergF::OpenEggrLExecute()
{
    const QString fileName = rowText(u"EN_FNAME"_s);
    if (!linkedFileReachable(fileName))
        return;
    if (rowInt(u"EN_INT3"_s) > 0) {
        // The application server keeps the file itself.
        Vell_NotImplemented();
        return;
    }
    const QString descr = Vell_LinkedFileOwner(rowInt(u"EN_YPOTH"_s), rowText(u"YP_ARC1"_s), rowText(u"CUST_NAME"_s));
    Vell_Routes().Documents.Vell_OpenRelatedFileLocal.Run(OpenEggrL->text(), fileName, descr);
}

void TVell_BaseAllEnergF::OpenFolderLExecute()
{
    const QString fileName = rowText(u"EN_FNAME"_s);
    if (!linkedFileReachable(fileName))
        return;
    if (rowInt(u"EN_INT3"_s) > 0) {
        OxalMessageDlg(u"Το επιλεγμένο αρχείο διαχειρίζεται από τον Application Server<br>και όχι τα Windows. "
                       "Δεν έχει νόημα το Άνοιγμα Φακέλου!"_s,
                       mtaInformation, {u"&ΟΚ"_s}, 1);
        return;
    }
    const QString folder = QFileInfo(QDir::fromNativeSeparators(fileName)).absolutePath();
    if (QDir(folder).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    else
        OxalMessageDlg(u"Ο φάκελος <b>%1</b><br>στον οποίο το αρχείο δείχνει καταχωρημένο, δεν υπάρχει!"_s.arg(folder),
                       mtaError, {u"&ΟΚ"_s}, 1);
}

void TVell_BaseAllEnergF::OpenLGDocLExecute()
{
    OxalInfoMessage(u"Not Yet Implemented in v.4!"_s);
}
