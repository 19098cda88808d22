/*
 * Opens a file from its stored path, or helps the user find it when it is no longer there.
 * Vell_OpenRelatedFile splits the path and opens the file directly if it exists; otherwise it asks
 * whether to search for the first match or all of them. The search runs over the declared folders
 * through the finder of the globals form, whose Tag carries both the choice of matches and the
 * logging. A folder picked from the result goes to Vell_OpenFileInFolder, which chooses the way of
 * opening by the extension.
 */
#include "Vell_OpenRelatedFile.h"

#include "Vell_DesktopOpener.h"
#include "Vell_SelectFromFound.h"

#include <Oxal_ApplLib.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WaitCursor.h>
#include <VellGlobals.h>
#include <Vell_TreeCodes.h>

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The values are the positions of the buttons in relatedAskToSearch, so the two must be changed
// together.
enum TSearchAnswer { SearchCancelled = 1, SearchFirst = 2, SearchAll = 3 };

const QString relatedCancel = u"Ά&κυρο"_s;
constexpr qsizetype relatedNameMax = 255;

// Each "%s" of the framework's text in turn takes the next value.
QString relatedFillIn(const QString &format, const QStringList &values)
{
    // Missing values leave their "%s" in the text, and values beyond the last "%s" are ignored.
    QString text = format;
    qsizetype from = 0;
    for (const QString &value : values) {
        const qsizetype at = text.indexOf(u"%s"_s, from);
        if (at < 0)
            break;
        const QString escaped = OxalHTMLEscape(value);
        text.replace(at, 2, escaped);
        // The search goes on behind the inserted value, so a file named "a%s.doc" does not swallow
        // the next one.
        from = at + escaped.size();
    }
    return text;
}

// The name sought: a quoted one stands for itself without its quotes.
QString relatedSoughtName(const QString &stored)
{
    QString name = stored;
    // Each end is handled on its own: 'a.doc' in quotes gives a.doc, and a lone quote gives an
    // empty name. The length limit applies only to a name that starts with a quote.
    if (name.size() > 1 && name.startsWith(u'\''))
        name = name.mid(1, relatedNameMax);
    if (name.endsWith(u'\''))
        name.chop(1);
    return name;
}

bool relatedIsTO2(const QString &name)
{
    return name.endsWith(u".TO2"_s, Qt::CaseInsensitive);
}

// The question with the meaning of the two search choices after it.
int relatedAskToSearch(const QString &question)
{
    const TOxalMissingFileTexts &texts = Oxal_Texts.missingFile;
    return OxalMessageDlg(question + texts.synonymChoicesExplanation, mkWarning,
                          {relatedCancel, texts.chooseFirstSynonym, u"^"_s + texts.showAllSynonyms}, 1);
}

// Changes a single bit of the shared Tag and keeps the others. It must run before the search,
// which reads the Tag but sets only the logging bit itself.
void relatedSetFindAll(bool findAll)
{
    if (TVellGlobF *globals = Vell_GlobalsForm()) {
        int &tag = globals->FindFileC.Tag;
        tag = findAll ? tag | TVellGlobF::FindFileAllMatches : tag & ~TVellGlobF::FindFileAllMatches;
    }
}

void relatedNotFound(const QString &name, bool firstOfBareName)
{
    const QString escaped = OxalHTMLEscape(name);
    const QString text = firstOfBareName
        ? u"Το Αρχείο: <b>"_s + escaped
            + u"</b><br>δεν βρέθηκε σε καμμία απο τις καταχωρημένες περιοχές του δίσκου!<br>"
              "Αυτό μπορεί να οφείλεται α) σε αλλαγη του ονόματος του αρχείου ή και διαγραφή του, απευθείας απο τα "
              "Windows εκτός της εφαρμογής<Br>β) σε μετακίνηση του σε κατάλογο εκτός των δηλωμένων στην εφαρμογή"_s
        : relatedFillIn(Oxal_Texts.missingFile.fileNotInDeclaredFolders, {name});
    OxalMessageDlg(text, mkStop, {relatedCancel}, 1);
}

// The search after the user's answer, then the picker or the "not found".
void relatedSearchAndOpen(const QString &stored, const QString &companion, bool bareName, int answer, bool log)
{
    // A cancel, or any answer that is not one of the two searches, ends here without a message.
    if (answer != SearchFirst && answer != SearchAll)
        return;
    const QString name = relatedSoughtName(stored);
    relatedSetFindAll(answer == SearchAll);
    QStringList found;
    {
        // The block ends the wait cursor before a message or the picker appears.
        const TOxalWaitCursor wait;
        found = Vell_FindInDeclaredPaths(name, log);
    }
    if (found.isEmpty()) {
        relatedNotFound(name, bareName && answer == SearchFirst);
        return;
    }
    const QString folder = Vell_SelectFromFound(name, companion);
    // An empty folder means that there is nothing to open.
    if (!folder.isEmpty())
        Vell_OpenFileInFolder(name, folder, companion);
}

} // namespace

void Vell_OpenRelatedFile(const QString &FileName, const QString &Companion, bool Log)
{
    // A stored "\" separates folders as "/" does here.
    const QString text = QString(FileName.trimmed()).replace(u'\\', u'/');
    if (text.isEmpty())
        return;
    const TOxalMissingFileTexts &texts = Oxal_Texts.missingFile;
    // Splits behind the last separator: "C:\docs\a.doc" has become "C:/docs/a.doc" and gives
    // "C:/docs/" and "a.doc". Without a separator there is no place to look at, so the user is
    // asked at once.
    const qsizetype slash = text.lastIndexOf(u'/');
    if (slash < 0) {
        relatedSearchAndOpen(text, Companion, true,
                             relatedAskToSearch(relatedFillIn(texts.onlyFileNameStored, {text})), Log);
        return;
    }
    const QString folder = text.left(slash + 1);
    const QString name = text.mid(slash + 1);
    if (QFileInfo::exists(text)) {
        Vell_OpenFileInFolder(name, folder, Companion);
        return;
    }
    // The question tells a file missing from an existing folder apart from a folder that is itself
    // gone.
    const QString question = QDir(folder).exists() ? relatedFillIn(texts.fileNotAtExpectedPlace, {name, folder})
                                                   : relatedFillIn(texts.declaredFolderMissing, {folder});
    relatedSearchAndOpen(name, Companion, false, relatedAskToSearch(question), Log);
}

void Vell_OpenRelatedFileLocal(const QString &FileName, const QString &Companion, bool Log)
{
    if (Appl_Info && Appl_Info->IsRemote) {
        OxalInfoMessage(u"Not implemented yet in v.4!"_s);
        return;
    }
    Vell_OpenRelatedFile(FileName, Companion, Log);
}

// Without the globals form the list is empty, which relatedSearchAndOpen reports as not found.
QStringList Vell_FindInDeclaredPaths(const QString &Name, bool Log)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals)
        return {};
    // The finder and its results are shared by the application, so the folder left from an earlier
    // search is cleared first.
    globals->LastFoundFolder.clear();
    const QString name = relatedSoughtName(Name);
    TOxalFindFile &finder = globals->FindFileC;
    finder.FileName = name;
    // All declared folders go in as one list separated by ";", and their subfolders are not
    // searched.
    finder.Location = Appl_Info ? Appl_Info->PathsList.join(u';') : QString();
    finder.Subfolders = false;
    finder.Tag = Log ? finder.Tag | TVellGlobF::FindFileLogFolders : finder.Tag & ~TVellGlobF::FindFileLogFolders;
    if (Log && Appl_Info && Appl_Info->FilesInfo) {
        const QString &logFile = Appl_Info->FilesInfo->FailsLogFName;
        Appl_Info->Write_Log_ToFile(logFile, u"Αναζήτηση"_s, name);
        Appl_Info->Write_Log_ToFile(logFile, u"Θέση"_s, finder.Location);
    }
    finder.Execute();
    return globals->FilesSH.Strings();
}

// Adds a separator only where one is missing, so "C:/docs" and "C:/docs/" lead to the same path;
// an empty folder leaves the bare name. Companion matters only for .TO2 files.
void Vell_OpenFileInFolder(const QString &Name, const QString &Folder, const QString &Companion)
{
    QString path = Folder;
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    path += Name;
    if (relatedIsTO2(Name))
        Vell_OpenTO2File(path, Companion);
    else
        Vell_OpenFileOnDesktop(path);
}
