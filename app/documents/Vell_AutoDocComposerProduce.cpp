/*
 * Turns a document into its Word file, ties that file to the case through a row of T_RELFILES, and
 * handles the template and the postal code. Both production commands run produceDocument, which
 * checks, names the file, fills the template, writes the link action, opens the file and stores
 * the card, each step only if the one before it allowed it. EnID carries the state between
 * productions: below 1 an action is appended, from then on the same one is updated. The postal
 * code is drawn by a stored procedure and may be handed back through T_ELTA_RETURNS.
 */
#include "Vell_AutoDocComposerF.h"

#include "Vell_AutoDocFileName.h"
#include "Vell_EltaCodeEdit.h"
#include "Vell_OpenRelatedFile.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Ek_RTF.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Vell_ProducedDocument.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString settingsSection = u"DIKOGR_MAIN"_s;
const QString eltaPrefix = u"RE"_s;
const QString cancelCaption = u"Ά&κυρο"_s;

QString noTemplateName()
{
    return u"Δεν έχετε ορίσει το Όνομα Αρχείου του επιλεγμένου προτύπου"_s;
}

// The memo of a link action: the file's name without folder and extension.
QString linkMemo(const QString &fileName)
{
    // completeBaseName drops only the last extension: out/Claim.57.docx gives "Claim.57 (Doc)".
    return QFileInfo(fileName).completeBaseName() + u" (Doc)"_s;
}

// The clock corrected by the DeltaTime of Appl_Info, or uncorrected when there is no Appl_Info. It
// is used for EN_WHEN_LUPD alone; the other times of a link action come straight from Oxal_Now.
TDateTime serverNow()
{
    return Oxal_Now() + (Appl_Info ? Appl_Info->DeltaTime : 0);
}

void setTime(TOxalKbmClientQuery &query, const QString &field, TDateTime value)
{
    query.fieldByName(field).setDateTime(Oxal_ToQDateTime(value));
}

} // namespace

// The settings are read at each use, so that a changed folder counts at once.
TAutoDocNameInput TVell_AutoDocComposerF::nameInput()
{
    TOxalKbmClientQuery settings;
    DataModule()->Assign_Queries({&settings});
    // One query fetches the whole section and the reads below pick their entries from it. A
    // missing mask falls back to TYPE_0, while missing folders stay empty and are left to the
    // naming to judge.
    settings.setSQL(u"select * from T_DBINI where INI_SECTION=?"_s);
    settings.setParams({settingsSection});
    settings.OxalOpen();
    TAutoDocNameInput input;
    input.templateName = templateName();
    input.defaultTemplatePath = DbReadString(settings, settingsSection, u"DEFAULT_TEMPL_PATH"_s, {});
    input.outputFolder = DbReadString(settings, settingsSection, u"SAVE_AUTODOC_PATH"_s, {});
    input.mask = DbReadString(settings, settingsSection, u"AUTODOC_NAME_MASK"_s, u"TYPE_0"_s);
    input.prefix = fileNamePrefix();
    input.indication = typeIndication();
    input.caseId = CaseID;
    return input;
}

// Besides returning the output path it keeps the template's path in m_templatePath, which produce
// reads. A production therefore has to call this first; an empty result means the user has already
// seen the reason.
QString TVell_AutoDocComposerF::Get_NewFName()
{
    const TAutoDocFileName name = Vell_AutoDocFileName(nameInput());
    if (!name.ok()) {
        OxalMessageDlg(name.error, mkWarning, {cancelCaption}, 1);
        return {};
    }
    m_templatePath = name.templatePath;
    return name.outputPath;
}

void TVell_AutoDocComposerF::DoEnAndDocLExecute()
{
    produceDocument();
}

void TVell_AutoDocComposerF::ToWordLExecute()
{
    produceDocument();
}

// The common path of both production commands. Any false or empty result ends it without opening a
// file or storing the card; the step that failed has shown its own message where it has one.
void TVell_AutoDocComposerF::produceDocument()
{
    if (!beforeProduction())
        return;
    const QString fileName = Get_NewFName();
    if (fileName.isEmpty() || !produceAndLink(fileName))
        return;
    NewDocFName = fileName;
    // Both names receive the same file, since the link action now holds it too; updateStatus then
    // finds no difference between them.
    En_FName = fileName;
    Vell_OpenProducedDocument(fileName);
    // Has to be set before the store, because Fill_KBMRec writes Adoc_Fname into the row.
    Adoc_Fname = fileName;
    DoStoreRecLExecute();
    // Refreshes the status panels and the commands, so that a first production replaces
    // DoEnAndDocL by ToWordL.
    Update_Caption();
}

// The document and its related-file action as one long run: a second press
// meanwhile would write the document and its action twice. The card is
// stored after the run, so that its commands take the stored card's states.
bool TVell_AutoDocComposerF::produceAndLink(const QString &fileName)
{
    const TOxalLongRun run(this);
    if (!produce(fileName))
        return false;
    // Taken only once the file exists; the store that follows writes it as the time of last issue.
    ADOC_When_LastIssue = Oxal_Now();
    if (EnID >= 1)
        return updateLinkAction(fileName);
    const int linkId = appendLinkAction(fileName);
    if (linkId < 1)
        return false;
    // Kept so that the store saves the link with the document and the next production updates this
    // action instead of adding another.
    EnID = linkId;
    return true;
}

// Runs the report from m_templatePath into fileName. The paths and variables are set before
// Execute. A failure may come as an unsuccessful result or as an exception; both end in the same
// box, with the text escaped because the message holds markup.
bool TVell_AutoDocComposerF::produce(const QString &fileName)
{
    const TOxalSqlCursor cursor;
    TEkRTF &doc = report();
    doc.SetInFile(m_templatePath);
    doc.SetOutFile(fileName);
    setReportVariables();
    QString failure;
    try {
        doc.Execute(reportSets());
        if (doc.ExecuteSuccessful())
            return true;
        failure = doc.LastErrMsg();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    OxalMessageDlg(u"Η Δημιουργία του Εγγράφου Απέτυχε!<br>("_s + OxalHTMLEscape(failure) + u")"_s, mkStop,
                   {cancelCaption}, 1);
    return false;
}

// Adds the row that links the file to the case and returns its EN_ID, or -1 if no number was given
// or the row could not be saved.
int TVell_AutoDocComposerF::appendLinkAction(const QString &fileName)
{
    TOxalKbmClientQuery link;
    DataModule()->Assign_Queries({&link});
    link.setSQL(u"select * from T_RELFILES where EN_ID=?"_s);
    // No action is meant to have the number -1: the query serves to open an empty set with the
    // table's columns, into which the new row is appended.
    link.setParams({-1});
    link.setTableName(u"T_RELFILES"_s);
    link.setKeyFields(u"EN_ID"_s);
    link.OxalOpen();
    const int id = DataModule()->Get_NewRec_ID(u"GEN_RELFILES_ID"_s, 1);
    if (id == -1)
        return -1;
    const int user = DataModule()->LoggedInUserID();
    const TDateTime now = Oxal_Now();
    const TOxalDataSet *caseRow = caseSet();
    // findField gives null when the case set lacks the column, and the set may also be empty; in
    // both cases the court is stored as 0.
    const TOxalField *court = caseRow->findField(u"YP_DIKAST"_s);
    link.append();
    const auto integer = [&link](const QString &field, int value) { link.fieldByName(field).setInteger(value); };
    integer(u"EN_ID"_s, id);
    link.fieldByName(u"EN_USRSTR1"_s).setString(u"Δημ: "_s + Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, now));
    integer(u"EN_CATEG"_s, linkActionType());
    setTime(link, u"EN_DATE"_s, Oxal_Today());
    setTime(link, u"EN_TIME"_s, now);
    integer(u"CR_USER"_s, user);
    integer(u"UPD_USER"_s, user);
    setTime(link, u"EN_FILEUPD"_s, now);
    link.fieldByName(u"EN_MEMO"_s).setString(linkMemo(fileName));
    link.fieldByName(u"EN_STATUS"_s).setString(u"+"_s);
    // These columns get an explicit 0, so the new row does not leave them null.
    for (const QString &zero : {u"EN_USER"_s, u"EN_INT1"_s, u"EN_DEP"_s, u"EN_EDIK"_s, u"EN_INT3"_s, u"EN_INT4"_s,
                                u"EN_SYMB"_s, u"EN_THREAD"_s, u"EN_LG"_s, u"EN_CUSTST"_s, u"EN_PLACE"_s,
                                u"EN_LANDREG"_s})
        integer(zero, 0);
    integer(u"EN_INT2"_s, 2);
    integer(u"EN_DIKAST"_s, court && !caseRow->isEmpty() ? court->asInteger() : 0);
    integer(u"EN_YPOTH"_s, CaseID);
    link.fieldByName(u"EN_FNAME"_s).setString(fileName);
    setTime(link, u"EN_WHEN_LUPD"_s, serverNow());
    // post only completes the row in the local set; SmartResolve sends it to the database. The
    // number is returned only if both succeed.
    if (!link.post() || !DataModule()->SmartResolve({&link}))
        return -1;
    return id;
}

// Renews the note, times, file name and memo of the existing action. Its creator, category, date
// and case stay as the first production wrote them.
bool TVell_AutoDocComposerF::updateLinkAction(const QString &fileName)
{
    TOxalKbmClientQuery link;
    DataModule()->Assign_Queries({&link});
    link.setSQL(u"select * from T_RELFILES where EN_ID=?"_s);
    link.setParams({EnID});
    link.setTableName(u"T_RELFILES"_s);
    link.setKeyFields(u"EN_ID"_s);
    link.OxalOpen();
    // The action may have been deleted since the card was read. Then there is nothing to edit, and
    // the production ends without storing the card.
    if (link.recordCount() != 1) {
        OxalInfoMessage(u"Σφάλμα: Δεν βρέθηκε η Αναμενόμενη Εγγραφή για Ενημέρωση! (ID: %1)"_s.arg(EnID));
        return false;
    }
    const TDateTime now = Oxal_Now();
    link.edit();
    link.fieldByName(u"EN_USRSTR1"_s).setString(u"Ενημ: "_s + Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, now));
    setTime(link, u"EN_FILEUPD"_s, now);
    setTime(link, u"EN_WHEN_LUPD"_s, serverNow());
    link.fieldByName(u"EN_FNAME"_s).setString(fileName);
    link.fieldByName(u"EN_MEMO"_s).setString(linkMemo(fileName));
    return link.post() && DataModule()->SmartResolve({&link});
}

// A template named without a folder that exists is the one of the default
// template folder, as for a production.
void TVell_AutoDocComposerF::EditTemplLExecute()
{
    const TAutoDocNameInput input = nameInput();
    const QString &name = input.templateName;
    if (name.trimmed().isEmpty()) {
        OxalInfoMessage(noTemplateName());
        return;
    }
    // If the name is an existing file it is used as it stands; otherwise only its last part
    // counts. For old/claim.rtf that does not exist and the default folder templates, the path is
    // templates/claim.rtf.
    const QString path =
        QFileInfo(name).isFile() ? name : QDir(input.defaultTemplatePath).filePath(QFileInfo(name).fileName());
    // The empty folder is tested by itself because QDir takes an empty path as the current
    // directory, where a file of that name might happen to be.
    if (input.defaultTemplatePath.isEmpty() || !QFileInfo(path).isFile()) {
        OxalInfoMessage(u"Το αρχείο του Επιλεγμένου πρτύπου<br>%1<br>δεν βρέθηκε!"_s.arg(name.toHtmlEscaped()));
        return;
    }
    Vell_OpenRelatedFile(path, QString());
}

void TVell_AutoDocComposerF::OpenExistingDocLExecute()
{
    if (!Adoc_Fname.isEmpty())
        Vell_OpenRelatedFile(Adoc_Fname, QString());
}

void TVell_AutoDocComposerF::GetEltaCodeLExecute()
{
    // A code already present must be removed first, so that drawing another does not overwrite it.
    if (!EltaCodeEd->Code().isEmpty()) {
        OxalMessageDlgNoEsc(u"Υπάρχει ήδη Κωδ.Συστημένου Συμπληρωμένος!!!"_s, mkWarning, {cancelCaption});
        return;
    }
    SP_EltaCodeQ->setParams({eltaPrefix});
    SP_EltaCodeQ->ExecProc();
    // Setting the text runs Field_Edited through the editor's signal. The code reaches the
    // document's row only with the next store.
    EltaCodeEd->setText(SP_EltaCodeQ->fieldByName(u"READYCODE"_s).asString().trimmed());
}

// Answers count from 1: cancel, remove, remove and return to the pool. The button is disarmed
// whatever the answer, before anything is removed.
void TVell_AutoDocComposerF::ClearEltaCodeLExecute()
{
    const int answer = OxalMessageDlg(eltaRemovalQuestion(), mkQuestion, {cancelCaption, u"Αφαίρεση"_s, u"Αφαίρεση/Επιστροφή σε Λίστα!"_s}, 1);
    EltaCodeEd->SetArmed(false);
    if (answer == 2 || answer == 3)
        removeEltaCode(answer == 3);
}

// The code goes back to the pool only once the document no longer holds it.
void TVell_AutoDocComposerF::removeEltaCode(bool toPool)
{
    // Copied before the editor is cleared, since the insert into the pool needs it after the
    // store.
    const QString code = EltaCodeEd->Code();
    EltaCodeEd->clear();
    DoStoreRecLExecute();
    // Ends here if the store did not go through, if the user chose plain removal, or if there was
    // no code to return.
    if (Update_res < 1 || !toPool || code.isEmpty())
        return;
    TOxalKbmClientQuery pool;
    DataModule()->Assign_Queries({&pool});
    pool.setSQL(u"insert into T_ELTA_RETURNS (ELTARET_CODE, ELTA_USER_INS) values (?, ?)"_s);
    pool.setParams({code, DataModule()->LoggedInUserID()});
    pool.ExecSQL();
}
