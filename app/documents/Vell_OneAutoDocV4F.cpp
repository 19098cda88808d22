/*
 * Edits one document of a case by keeping its values in the engine AutoDoc and showing them in
 * Grid. Prepare_Read assigns the queries and writes their SQL, Open_Record fetches the row with
 * its sets, and Fill_Form lays the stored data over the engine's display data and then fills the
 * grid. The grid actions close the cell editor, let the engine compute, and show the result again.
 * Storing and producing reach the engine through the overrides, which the base composer drives. A
 * failed read sets Exit_because_ofError, and Fill_Form then leaves the controls alone.
 */
#include "Vell_OneAutoDocV4F.h"

#include "Vell_AutoDocV4Grid.h"
#include "Vell_WindowAction.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Vell_BaseYpRec.h>
#include <Vell_EditorFrame.h>
#include <Vell_Fields.h>
#include <Vell_PrExF.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Has no comma at its end: prepareSetsSql continues the list with text that brings its own leading
// comma.
const QString opponentColumns =
    u"SY_ID, SY_SYSXID, SY_KIND, SY_DEPT, SY_SNAME, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_HNAME, SY_GENOS, "
    "SY_ISFP, SY_PARAT, SY_SEX, SY_EPAGID, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_DOY, SY_AFM, SY_ADDR1, SY_ADDR2, "
    "SY_CITY1, SY_CITY2, SY_COUNTRY, SY_ZIP1, SY_ZIP2, SY_TEL1, SY_TEL2, SY_MOBILE, SY_FAX, SY_USER_INS, SY_USER_UPD, "
    "SY_WHEN_INS, SY_WHEN_UPD, SY_PRIVATE, SY_EMAIL, SY_COMPTYPEID, SY_CONTACT, SY_ARM1, SY_LGACC, SY_POST, "
    "SY_POST_ON, SY_POST_ZIP, SY_LOGIST, SY_FINALDATE, SY_SERIALID, SY_INTERNMEMO, SY_WHEN_LUPD"_s;

// The parent passed in owns the query, so nothing in this window deletes it.
TOxalKbmClientQuery *namedQuery(QObject *parent, const QString &name)
{
    auto *query = new TOxalKbmClientQuery(parent);
    query->setObjectName(name);
    return query;
}

} // namespace

// The order matters: the queries and the grid must exist before they are handed on, and
// connectActions needs Grid and ApplyScriptB. The engine is given the query objects once, so later
// reads refill these same objects instead of replacing them.
TOneAutoDocV4F::TOneAutoDocV4F(int CaseID, int TypeID, QWidget *parent)
    : TVell_AutoDocComposerF(CaseID, TypeID, parent), m_typeId(TypeID)
{
    buildQueries();
    Grid = new TVell_AutoDocV4Grid(AutoDoc);
    Grid->setObjectName(u"Grid"_s);
    buildComposer(Grid);
    buildScriptPage();
    connectActions();
    prepareReport(TheDoc);
    TheDoc.OnImageFormat = &TVell_PrExF::wrepImageFormat;
    AutoDoc.SetAntiQ(SyQ);
    AutoDoc.SetScoQ(SyCollQ);
    AutoDoc.SetCaseQ(YpQ);
    AutoDoc.SetTheScript(&TheScript);
    AutoDoc.SetDocRep(&TheDoc);
    SetClientSize(900, 600);
}

TOneAutoDocV4F::~TOneAutoDocV4F() = default;

void TOneAutoDocV4F::buildQueries()
{
    AutoDocTypeQ = namedQuery(this, u"AutoDocTypeQ"_s);
    YpQ = namedQuery(this, u"YpQ"_s);
    SyQ = namedQuery(this, u"SyQ"_s);
    SyCollQ = namedQuery(this, u"SyCollQ"_s);
}

void TOneAutoDocV4F::buildScriptPage()
{
    ScriptPage = new QWidget;
    ScriptEd = new TEditorFrame(ScriptPage);
    ScriptEd->setObjectName(u"ScriptEd"_s);
    ApplyScriptB = new QPushButton(u"Apply"_s, ScriptPage);
    ApplyScriptB->setObjectName(u"ApplyScriptB"_s);
    auto *scriptLayout = new QVBoxLayout(ScriptPage);
    scriptLayout->addWidget(ScriptEd, 1);
    scriptLayout->addWidget(ApplyScriptB, 0, Qt::AlignRight);
    Pages->addTab(ScriptPage, u"Script Code"_s);
    // Index 3 has to be the tab added just above, which holds as long as three pages come before
    // it. Without Appl_Info the page stays hidden.
    Pages->setTabVisible(3, Appl_Info && Appl_Info->IsBrenvalePC());
}

void TOneAutoDocV4F::connectActions()
{
    Vell_ConnectGuarded(CalcvaluesL, this, &TOneAutoDocV4F::CalcvaluesLExecute);
    Vell_ConnectGuarded(SelectDikigL, this, &TOneAutoDocV4F::SelectDikigLExecute);
    Vell_ConnectGuarded(DisplayVarL, this, &TOneAutoDocV4F::DisplayVarLExecute);
    connect(Grid, &TVell_AutoDocV4Grid::Edited, this, [this] { Field_Edited(Grid); });
    connect(ApplyScriptB, &QPushButton::clicked, this, &TOneAutoDocV4F::ApplyScriptExecute);
}

// The IDs are integers written into the statements: the sets travel in one
// multi-query, which carries its values literally.
void TOneAutoDocV4F::prepareSetsSql()
{
    // When no row has this ID the set comes back empty, and Fill_Form then starts from empty
    // stored data.
    RQ->setSQL(u"select T_AUTODOCS.*,EN_ID,EN_FNAME,EN_CATEG,EN_YPOTH from T_AUTODOCS  left join T_RELFILES on "
               "EN_ID=ADOC_EN_ID where ADOC_ID=%1"_s.arg(rec_id.toInt()));
    RQ->setParams({});
    // The select also brings T_RELFILES columns, so the table and the key that belong to the
    // document are named explicitly.
    RQ->setTableName(u"T_AUTODOCS"_s);
    RQ->setKeyFields(u"ADOC_ID"_s);
    AutoDocTypeQ->setSQL(u"select * from T_AUTODOC_TYPES where ADT_ID=%1"_s.arg(m_typeId));
    // The case columns are gathered at run time, and each list entry becomes a piece of the
    // statement between "select" and "from".
    QStringList caseColumns;
    Vell_Add_YpothesFields(caseColumns, Vell_EconomicPerCase());
    YpQ->setSQL(QStringList{u"select"_s} + caseColumns + QStringList{u"from T_YPOTHES where yp_id=%1"_s.arg(CaseID)});
    // User-defined columns are optional. The comma is added together with them, because a comma
    // left directly before "from" would break the statement.
    const QString userColumns = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI-"_s, nullptr, {}, {});
    SyQ->setSQL({u"select "_s + opponentColumns, u",SY_SYSXID_COLL"_s,
                 userColumns.isEmpty() ? QString() : u","_s + userColumns,
                 u"from T_SYNALL join T_CROSSYP on CRY_PERSON=SY_ID"_s,
                 u"where (CRY_KIND=2) and (CRY_YP=%1)"_s.arg(CaseID), u"order by CRY_MAIN,CRY_PERSON"_s});
    // Ordering by SCO_SYNALL first keeps the rows of one person together.
    SyCollQ->setSQL(u"select T_SYNALL_COLL.* from T_SYNALL_COLL join T_CROSSYP on SCO_SYNALL=CRY_PERSON "
                    "where CRY_YP=%1 and CRY_KIND=2 and SCO_TYPE between 21 and 29 order by SCO_SYNALL,SCO_ID"_s
                        .arg(CaseID));
}

// The queries get their data module before Open_Record sends them through it, and their SQL is
// ready by then.
void TOneAutoDocV4F::Prepare_Read()
{
    DataModule()->Assign_Queries({AutoDocTypeQ, YpQ, SyQ, SyCollQ, DummyQ});
    DataModule()->Assign_SP({SP_EltaCodeQ});
    prepareSetsSql();
}

void TOneAutoDocV4F::Open_Record()
{
    const TOxalSqlCursor cursor;
    // Cleared first, so that a failure of an earlier opening does not block this one. The
    // definitions are not tried when the row could not be read.
    Exit_because_ofError = false;
    DataModule()->GetMulti({RQ, AutoDocTypeQ, YpQ, SyQ, SyCollQ});
    if (!readRowAndSets() || !readDefinitions())
        Exit_because_ofError = true;
}

// A stored document names its own type and case: when they differ from the
// ones the window was opened with, their sets are read again.
bool TOneAutoDocV4F::readRowAndSets()
{
    // Kept before readDocumentRow, which may replace CaseID with the case of the row. A window
    // opened for case 10 whose row names case 12 thus sees the difference and reads the sets of
    // case 12.
    const int openedCase = CaseID;
    if (!readDocumentRow())
        return false;
    if (CaseID != openedCase || ADocType != m_typeId) {
        // Must be set before prepareSetsSql, which writes m_typeId into the type's statement. RQ
        // is left out of the second request because its row has been read.
        m_typeId = ADocType;
        prepareSetsSql();
        DataModule()->GetMulti({AutoDocTypeQ, YpQ, SyQ, SyCollQ});
    }
    return true;
}

bool TOneAutoDocV4F::readDefinitions()
{
    // Without a type row the engine has no definitions to work from, so the user is told and the
    // opening fails.
    if (AutoDocTypeQ->isEmpty()) {
        OxalMessageDlg(u"Ανύπαρκτος Τύπος Δικογράφου!!!"_s, mkStop, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    // The definitions are loaded after the type's fields, and the display data is built last, from
    // both. The set can be closed then, since the names and the template are later asked of the
    // engine.
    AutoDoc.Read_AutoDocType_Info(*AutoDocTypeQ);
    AutoDoc.Load_Definitions();
    AutoDoc.Create_DispData();
    AutoDocTypeQ->close();
    return true;
}

void TOneAutoDocV4F::Fill_Form()
{
    if (Exit_because_ofError)
        return;
    // The stored text goes in before it is laid over the display data, and the grid is filled
    // after that. The changed mark is cleared last, so that loading does not count as an edit.
    AutoDoc.SetDataStored(RQ->isEmpty() ? QString() : RQ->fieldByName(u"ADOC_DATA"_s).asString());
    AutoDoc.Fill_DispData_ByRestoredData();
    Grid->Fill();
    Grid->SetChanged(false);
    fillRtf();
    ScriptEd->setPlainText(AutoDoc.FSCode().join(u"\r\n"_s));
    LockRec_Descr = u"Δικόγραφο: %1"_s.arg(AutoDoc.ADT_Name());
}

void TOneAutoDocV4F::LockFields(bool Lock)
{
    Grid->SetLocked(Lock);
    ApplyScriptB->setEnabled(!Lock);
    TVell_AutoDocComposerF::LockFields(Lock);
}

bool TOneAutoDocV4F::EnterEditMode()
{
    if (!TVell_AutoDocComposerF::EnterEditMode())
        return false;
    // Someone who starts editing on the free text page stays there; from the other pages the focus
    // goes to the grid.
    if (Pages->currentWidget() == RtfEditor)
        RtfEditor->rve->setFocus();
    else
        Grid->setFocus();
    return true;
}

void TOneAutoDocV4F::CalcvaluesLExecute()
{
    // An open cell editor is closed first, so that it does not stand over a value that is being
    // replaced.
    Grid->CloseEditor();
    AutoDoc.Init_Values();
    Grid->Fill();
}

void TOneAutoDocV4F::SelectDikigLExecute()
{
    if (!editing() || !Appl_Info)
        return;
    // Preset to a value below 1, so that a picker closed without a choice is not mistaken for the
    // result of an earlier dialog.
    Appl_Info->ModalResultInt = -999;
    const QString caption = u"Επιλογή Δικηγόρου Δικογράφου"_s;
    Vell_Routes().Persons.Vell_SelectUserModal.Run(caption, this, caption);
    if (Appl_Info->ModalResultInt < 1)
        return;
    Grid->CloseEditor();
    // The picker leaves the chosen user's ID in the first element of Var_Arr. The engine's rows
    // change with it, so the grid is filled again and the record marked as edited.
    AutoDoc.SetLawyerID(Appl_Info->Var_Arr[0].toInt());
    Grid->Fill();
    Field_Edited(Grid);
}

void TOneAutoDocV4F::DisplayVarLExecute()
{
    Grid->CloseEditor();
    AutoDoc.Fill_VarsDisplayList();
    VarsMemo->setPlainText(AutoDoc.VarsDisplayList().join(u'\n'));
    showVariablesPage(true);
}

void TOneAutoDocV4F::ApplyScriptExecute()
{
    // Hands the text to the engine held in memory; nothing is written to the database at this
    // point.
    AutoDoc.SetFSCode(ScriptEd->toPlainText());
}

QString TOneAutoDocV4F::typeName() const
{
    return AutoDoc.ADT_Name();
}

QString TOneAutoDocV4F::templateName() const
{
    return AutoDoc.ADT_TemplFName();
}

QString TOneAutoDocV4F::typeIndication() const
{
    return AutoDoc.ADT_Indication();
}

QString TOneAutoDocV4F::fileNamePrefix() const
{
    return AutoDoc.Get_ResultDocFName_Prefix();
}

int TOneAutoDocV4F::linkActionType() const
{
    return AutoDoc.ADT_EnCategID();
}

TOxalDataSet *TOneAutoDocV4F::caseSet() const
{
    return YpQ;
}

void TOneAutoDocV4F::closeSheetEditor()
{
    Grid->CloseEditor();
}

bool TOneAutoDocV4F::storedValues(QString &data)
{
    // Must run before DataStored is read, since it brings the stored text up to date with the
    // current values.
    AutoDoc.Prepare_Data4Store();
    data = AutoDoc.DataStored();
    return true;
}

void TOneAutoDocV4F::sheetStored()
{
    Grid->SetChanged(false);
}

// The document is stored before it is produced, so that the template sees
// its row as written.
bool TOneAutoDocV4F::beforeProduction()
{
    DoStoreRecLExecute();
    // A result below 1 means the store did not go through, and the production stops rather than
    // work from a row that differs from the screen.
    if (Update_res < 1)
        return false;
    Grid->CloseEditor();
    return true;
}

void TOneAutoDocV4F::setReportVariables()
{
    AutoDoc.Apply_RepVars(true);
}

QList<TOxalDataSet *> TOneAutoDocV4F::reportSets() const
{
    // The template can read the document, the case and the opponents as sets; SyCollQ is given to
    // the engine alone.
    return {RQ, YpQ, SyQ};
}

QString TOneAutoDocV4F::eltaRemovalQuestion() const
{
    return u"Πρόκειται να Αφαιρέσετε τον Κωδικό ΕΛΤΑ απο το Έγγραφο!<br>Θέλετε απλή Αφαίρεση ή Επιστροφή του στη "
           "Λίστα για Μελλοντική Χρήση (Σύνηθες);"_s;
}

void TOneAutoDocV4F::FormClose(TOxalCloseAction &Action)
{
    Grid->CloseEditor();
    TVell_AutoDocComposerF::FormClose(Action);
}

TOneAutoDocV4F *Vell_ShowAutoDocV4(int ADocID, int CaseID, int TypeID)
{
    return Vell_ShowAutoDocComposer<TOneAutoDocV4F>(ADocID, CaseID, TypeID);
}
