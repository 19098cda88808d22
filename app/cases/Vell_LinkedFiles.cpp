/*
 * Builds the text that names the case of a linked file and opens the folder such a file lies in,
 * with a message to the user when there is no folder to open.
 */
#include "Vell_LinkedFiles.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageHook.h>

#include <QDir>
#include <QString>

using namespace Qt::StringLiterals;

namespace {

const QString LinkedCancel = u"Ά&κυρο"_s;
const QString LinkedServerFile = u"Το επιλεγμένο αρχείο διαχειρίζεται από τον Applicasion Server<br>και όχι τα "
                                 "Windows. Δεν έχει νόημα το Άνοιγμα Φακέλου!"_s;
const QString LinkedNoFolder = u"Το όνομα αρχείου δεν περιέχει Φάκελο"_s;
const QString LinkedFolderMissing =
    u"Ο φάκελος <b>%1</b><br>στον οποίο το αρχείο δείχνει καταχωρημένο, δεν υπάρχει!"_s;

// The folder part of a stored file name; a stored "\" separates folders as
// "/" does here.
QString linkedFolderOf(const QString &name)
{
    // "C:\Docs\a.pdf" gives "C:/Docs/". A name without a separator makes lastIndexOf return -1, so
    // left(0) gives an empty text, which the caller reports as a missing folder.
    const QString path = QString(name).replace(u'\\', u'/');
    return path.left(path.lastIndexOf(u'/') + 1);
}

} // namespace

QString Vell_LinkedFileOwner(int caseID, const QString &arc1, const QString &customerName)
{
    // Both texts go into one arg call, so a "%3" inside the file code is not taken for the
    // customer's place.
    return u"ΥΠΟΘΕΣΗ: ID %1, Κωδ.Φακέλου Α: %2, Πελάτης: %3"_s.arg(caseID).arg(arc1, customerName);
}

void Vell_OpenLinkedFileFolder(const QString &fileName, bool serverKept)
{
    if (serverKept) {
        OxalMessageDlg(LinkedServerFile, mkInformation, {LinkedCancel}, 1);
        return;
    }
    const QString folder = linkedFolderOf(fileName);
    if (folder.isEmpty()) {
        OxalInfoMessage(LinkedNoFolder);
        return;
    }
    if (QDir(folder).exists()) {
        Oxal_OpenLocalFile(folder);
        return;
    }
    // The folder is escaped because the message is HTML, and a stored name may contain "&" or "<".
    OxalMessageDlg(LinkedFolderMissing.arg(OxalHTMLEscape(folder)), mkStop, {LinkedCancel}, 1);
}
