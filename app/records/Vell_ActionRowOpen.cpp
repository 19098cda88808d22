/*
 * Takes the linked file of an action list's current row and opens the file itself, its folder or
 * the action's card. The row is first copied into a TVell_ActionFile, so the two file actions work
 * from that copy and not from the data set. Both pass one shared check before they look at who
 * keeps the file. The card path takes the data set directly, since it needs only the row's table
 * code and ID.
 */
#include "Vell_ActionRowOpen.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ClientKbm_DM.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_LinkedFiles.h>
#include <Vell_OneEnClass.h>
#include <Vell_Routes.h>
#include <Vell_ShowEnCard.h>
#include <Vell_TreeCodes.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A list whose query lacks the field gets an empty text here instead of an error, so lists with
// different columns can share these functions.
QString rowText(const TOxalDataSet &rows, const QString &field)
{
    const TOxalField *f = rows.findField(field);
    return f ? f->asString() : QString();
}

int rowInt(const TOxalDataSet &rows, const QString &field)
{
    // A missing number reads as 0; a list without EN_INT3 therefore has its files treated as not
    // kept by the server.
    const TOxalField *f = rows.findField(field);
    return f ? f->asInteger() : 0;
}

// The refusals both file actions share; true when the file may be reached.
bool reachable(const TVell_ActionFile &file, bool mayOpenProtected)
{
    // The name is tested first and refused silently, so a row without a file never brings up the
    // warning about protected documents.
    if (file.FileName.trimmed().isEmpty())
        return false;
    if (Is_ProtectedFile(file.TypeCode) && !mayOpenProtected) {
        OxalMessageDlg(u"Δεν επιτρέπεται η πρόσβαση στο συνδεδεμένο αρχείο:\rΠρόκειται για «Προστατευόμενο Έγγραφο»!"_s,
                       mtaWarning, {u"&ΟΚ"_s}, 1);
        return false;
    }
    return true;
}

} // namespace

TVell_ActionFile Vell_ActionFileOf(const TOxalDataSet &rows)
{
    // The default record has an empty FileName, which reachable() turns away, so callers may pass
    // the result on without a check.
    if (!rows.isActive() || rows.isEmpty())
        return {};
    return {rowText(rows, u"EN_FNAME"_s),  rowText(rows, u"ET_KODID"_s),  rowInt(rows, u"EN_INT3"_s) > 0,
            rowInt(rows, u"EN_YPOTH"_s),   rowText(rows, u"YP_ARC1"_s),   rowText(rows, u"CUST_NAME"_s)};
}

void Vell_OpenActionDocument(const TVell_ActionFile &file, bool mayOpenProtected, const QString &caption)
{
    if (!reachable(file, mayOpenProtected))
        return;
    if (file.ServerKept) {
        Vell_NotImplemented();
        return;
    }
    Vell_Routes().Documents.Vell_OpenRelatedFileLocal.Run(
        caption, file.FileName, Vell_LinkedFileOwner(file.CaseID, file.CaseArc1, file.CustomerName));
}

void Vell_OpenActionFolder(const TVell_ActionFile &file, bool mayOpenProtected)
{
    if (!reachable(file, mayOpenProtected))
        return;
    if (file.ServerKept) {
        OxalMessageDlg(u"Το επιλεγμένο αρχείο διαχειρίζεται από τον Application Server<br>και όχι τα Windows. "
                       "Δεν έχει νόημα το Άνοιγμα Φακέλου!"_s,
                       mtaInformation, {u"&ΟΚ"_s}, 1);
        return;
    }
    // On Windows, C:\Docs\a.pdf becomes C:/Docs/a.pdf and then the folder C:/Docs. The folder is
    // tested, not the file, so it opens even when the file itself is gone.
    const QString folder = QFileInfo(QDir::fromNativeSeparators(file.FileName)).absolutePath();
    if (QDir(folder).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    else
        OxalMessageDlg(u"Ο φάκελος <b>%1</b><br>στον οποίο το αρχείο δείχνει καταχωρημένο, δεν υπάρχει!"_s.arg(folder),
                       mtaError, {u"&ΟΚ"_s}, 1);
}

void Vell_OpenActionCardOf(const TOxalDataSet &rows)
{
    auto *dm = Oxal_ApplDataModule();
    if (!rows.isActive() || rows.isEmpty() || !dm)
        return;
    // Ownership passes to the card only after a successful load; otherwise the record is freed
    // here and no card opens.
    auto record = std::make_unique<TOneEnClass>(*dm);
    if (record->LoadDirectly_FromDb(rowInt(rows, u"RSD_RECTYPE"_s), rowInt(rows, u"EN_ID"_s)))
        Vell_ShowEnCard(std::move(record));
}
