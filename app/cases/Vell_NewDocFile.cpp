/*
 * Settles the folder and name of a new Word or Excel document and then has it created.
 * Vell_CreateNewDocFile checks the kind and turns an exception into an empty result, while
 * newDocCreate does the steps in order: check the proposed name, ask for a place if the settings
 * want it, add a missing extension, refuse an existing file, pick a template. The creators run
 * last, so a refusal or cancellation in the steps before the template leaves no file behind.
 */
#include "Vell_NewDocFile.h"

#include "Vell_NewOfficeDoc.h"
#include "Vell_SubDirF.h"

#include <OxalGlobals.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeclaredPaths.h>

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString NewDocCancel = u"Ά&κυρο"_s;
const QString NewDocOtherFolder = u"Δεν επιτρέπεται η αλλαγή του αρχικά επιλεγμένου καταλόγου!"_s;
const QString NewDocExists = u"To αρχείο:\r[ %1 ]\rπου επιχειρείτε να δημιουργήσετε\rυπάρχει ήδη!!!"_s;
const QString NewDocUnsafeName = u"Μη αποδεκτό όνομα αρχείου: <b>%1</b>"_s;
const QString NewDocRenamed = u"Έχετε αλλάξει το Όνομα του υπο δημιουργία Εγγράφου\rαπό: «%1»\rσε: «%2»<br>Θέλετε να "
                              "συνεχίσετε;"_s;
constexpr int NewDocOffice2007 = 10;

// The two parts are joined by plain concatenation, which is why the folder must end with a slash.
struct TNewDocPlace {
    QString folder; // with a final "/"
    QString name;
};

QString newDocWithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A name of a folder part or of a way up would put the document elsewhere
// than the folder chosen for it.
bool newDocSafeName(const QString &name)
{
    // Two dots in a row are refused anywhere, so "a..b" fails as well as "../b".
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u".."_s);
}

bool newDocDialogWanted(const TZephFiles_Info &files)
{
    // When UseNewDocOn is set, UseNewDocSubOn alone decides and UseSubFold is ignored: with on,
    // off and on for the three, no dialog appears.
    return files.UseNewDocOn ? files.UseNewDocSubOn : files.UseSubFold;
}

void newDocPrepareDialog(TOxalFileDialog &dialog, const TZephFiles_Info &files, const QString &kind)
{
    dialog.Kind = dkSave;
    // The newer extension needs both an Offversion of exactly 10 and a nonzero type setting; in
    // other cases the dialog proposes "doc" or "xls".
    const bool newer = files.Offversion == NewDocOffice2007;
    if (kind == NewDocKindWord) {
        dialog.DefaultExt = newer && files.DocType != 0 ? u"docx"_s : u"doc"_s;
        dialog.Filter = u"Έγγραφα MSWord (*.doc;*.docx)|*.doc;*.docx"_s;
        dialog.Title = u"Επιλογή Υποκαταλόγου για τη Δημιουργία Εγγράφου MSWord"_s;
    } else {
        dialog.DefaultExt = newer && files.XlsType != 0 ? u"xlsx"_s : u"xls"_s;
        dialog.Filter = u"Έγγραφα Excel (*.xls,*xlsx)|*.xls;*.xlsx"_s;
        dialog.Title = u"Επιλογή Υποκαταλόγου για τη Δημιουργία Εγγράφου MSExcel"_s;
    }
}

bool newDocSameBaseName(const QString &first, const QString &second)
{
    // The extension and letter case do not count: "Report.doc" and "report.docx" are the same
    // name, so changing just those raises no question.
    return QFileInfo(first).completeBaseName().compare(QFileInfo(second).completeBaseName(), Qt::CaseInsensitive) == 0;
}

// The folder and name the user chose in the dialog, kept inside the start
// folder (by whole path parts); none when cancelled or refused.
std::optional<TNewDocPlace> newDocAskPlace(const QString &startFolder, const QString &proposed, const QString &kind,
                                           const TZephFiles_Info &files)
{
    TOxalFileDialog dialog;
    newDocPrepareDialog(dialog, files, kind);
    dialog.InitialDir = startFolder;
    dialog.FileName = proposed;
    if (!Oxal_RunFileDialog(dialog, nullptr))
        return std::nullopt;
    const QString chosen = Vell_ExpandFileName(dialog.FileName);
    // The dialog lets the user browse to other folders, so the choice is checked afterwards. An
    // empty expanded name is refused in the same way.
    if (chosen.isEmpty() || !Vell_IsInFolders(chosen, {startFolder})) {
        OxalMessageDlg(NewDocOtherFolder, mkWarning, {NewDocCancel}, 1);
        return std::nullopt;
    }
    const QFileInfo file(chosen);
    // The buttons count from 1, so 2 is the yes button; every other answer gives up the document.
    if (!newDocSameBaseName(file.fileName(), proposed)
        && OxalMessageDlg(NewDocRenamed.arg(proposed, file.fileName()), mkQuestion, {u"Όχ&ι"_s, u"&Ναί"_s}, 1) != 2)
        return std::nullopt;
    return TNewDocPlace{newDocWithSlash(file.absolutePath()), file.fileName()};
}

QString newDocTemplate(bool wanted, const QString &folder, const QString &mask)
{
    // An empty text tells the creators to start from an empty document.
    return wanted ? Vell_PickFileInFolder(TSubDirF::ModeTemplate, folder, mask) : QString();
}

QString newDocCreate(const QString &startFolder, const QString &proposed, const QString &kind)
{
    const TZephFiles_Info &files = *Vell_ApplInfo->ZephFilesInfo;
    if (!newDocSafeName(proposed)) {
        OxalMessageDlg(NewDocUnsafeName.arg(OxalHTMLEscape(proposed)), mkWarning, {NewDocCancel}, 1);
        return {};
    }
    TNewDocPlace place{newDocWithSlash(startFolder), proposed};
    if (newDocDialogWanted(files)) {
        const std::optional<TNewDocPlace> chosen = newDocAskPlace(startFolder, proposed, kind, files);
        if (!chosen)
            return {};
        place = *chosen;
    }
    // This comes before the test for an existing file, so that the final name is the one tested.
    // "Memo" becomes "Memo.DOC", while "Memo.docx" keeps its own extension.
    if (!place.name.contains(u'.'))
        place.name += kind;
    if (QFileInfo::exists(place.folder + place.name)) {
        OxalMessageDlg(NewDocExists.arg(place.folder + u' ' + place.name), mkWarning, {NewDocCancel}, 1);
        return {};
    }
    // Vell_CreateNewDocFile lets just two kinds through, so what is not Word here is Excel.
    if (kind == NewDocKindWord)
        return Vell_CreateWordDoc(place.folder,
                                  newDocTemplate(files.UseWordProt, files.TemplatesPath_forNew, u"*.dot;*.dotx"_s),
                                  place.name);
    return Vell_CreateExcelDoc(place.folder,
                               newDocTemplate(files.UseExcelProt, files.TemplatesPath_forNew, u"*.xlt;*.xltx"_s),
                               place.name);
}

} // namespace

QString Vell_CreateNewDocFile(const QString &StartFolder, const QString &ProposedName, const QString &Kind)
{
    // Upper case lets a caller pass ".doc" as well as ".DOC"; other kinds end with an empty result
    // and no message.
    const QString kind = Kind.toUpper();
    if ((kind != NewDocKindWord && kind != NewDocKindExcel) || !Vell_ApplInfo)
        return {};
    try {
        return newDocCreate(StartFolder, ProposedName, kind);
    } catch (const std::exception &) {
        return {};
    }
}
