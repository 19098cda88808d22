#include "Vell_OneAutoDocV4F.h"

#include "Vell_AutoDocV4Grid.h"
#include "Vell_EltaCodeEdit.h"
#include "Vell_FocusAfterShow.h"
#include "Vell_WindowAction.h"

#include <Ek_FieldRtf.h>
#include <Ek_RichText.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_BaseYpRec.h>
#include <Vell_EditorFrame.h>
#include <Vell_Fields.h>
#include <Vell_OneEnClass.h>
#include <Vell_PrExF.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString documentsTable = u"T_AUTODOCS"_s;
const QString documentsPrefix = u"ADOC_"_s;
const QString opponentColumns =
    u"SY_ID, SY_SYSXID, SY_KIND, SY_DEPT, SY_SNAME, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_HNAME, SY_GENOS, "
    "SY_ISFP, SY_PARAT, SY_SEX, SY_EPAGID, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_DOY, SY_AFM, SY_ADDR1, SY_ADDR2, "
    "SY_CITY1, SY_CITY2, SY_COUNTRY, SY_ZIP1, SY_ZIP2, SY_TEL1, SY_TEL2, SY_MOBILE, SY_FAX, SY_USER_INS, SY_USER_UPD, "
    "SY_WHEN_INS, SY_WHEN_UPD, SY_PRIVATE, SY_EMAIL, SY_COMPTYPEID, SY_CONTACT, SY_ARM1, SY_LGACC, SY_POST, "
    "SY_POST_ON, SY_POST_ZIP, SY_LOGIST, SY_FINALDATE, SY_SERIALID, SY_INTERNMEMO, SY_WHEN_LUPD"_s;
const QColor differingFilesColour(255, 0, 0);
const QString differingFilesHint =
    u"Προσοχή! Παραπομπές σε Διαφορετικά Αρχεία\rαπό Κάρτα Υποθέσεως και Κάρτα Δικογράφου!!!"_s;

TOxalKbmClientQuery *namedQuery(QObject *parent, const QString &name)
{
    auto *query = new TOxalKbmClientQuery(parent);
    query->setObjectName(name);
    return query;
}

QAction *docAction(QObject *parent, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

TOneAutoDocV4F::TOneAutoDocV4F(int CaseID, int TypeID, QWidget *parent)
    : TVell_OneRecF(parent), CaseID(CaseID), ADocType(TypeID), m_typeId(TypeID)
{
    table_id = DocumentsTableID;
    PhysTable_prefix = documentsPrefix;
    buildQueries();
    buildPages();
    buildActions();
    connectEdits();
    prepareReport();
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
    DummyQ = namedQuery(this, u"DummyQ"_s);
    SP_EltaCodeQ = new TOxalKbmClientSP(this);
    SP_EltaCodeQ->setObjectName(u"SP_EltaCodeQ"_s);
    SP_EltaCodeQ->setProcedureName(u"ELTA_GETCODE"_s);
}

void TOneAutoDocV4F::buildPages()
{
    HeadingLabel = new QLabel(ClientArea());
    HeadingLabel->setObjectName(u"HeadingLabel"_s);
    HeadingLabel->setTextFormat(Qt::RichText);
    EltaCodeEd = new TVell_EltaCodeEdit(ClientArea());
    EltaCodeEd->setObjectName(u"EltaCodeEd"_s);
    Pages = new QTabWidget(ClientArea());
    Pages->setObjectName(u"Pages"_s);
    Grid = new TVell_AutoDocV4Grid(AutoDoc);
    Grid->setObjectName(u"Grid"_s);
    RtfEditor = new TOxalFormattedEdit;
    RtfEditor->setObjectName(u"RtfEditor"_s);
    VarsPage = new QWidget;
    VarsMemo = new QPlainTextEdit(VarsPage);
    VarsMemo->setObjectName(u"VarsMemo"_s);
    VarsMemo->setReadOnly(true);
    BackToCardB = new QPushButton(u"Επιστροφή στην Κάρτα"_s, VarsPage);
    BackToCardB->setObjectName(u"BackToCardB"_s);
    auto *varsLayout = new QVBoxLayout(VarsPage);
    varsLayout->addWidget(new QLabel(u"Μπορείτε να αντιγράψετε τα ονόματα των μεταβλητών για χρήση στο πρότυπο:"_s));
    varsLayout->addWidget(VarsMemo, 1);
    varsLayout->addWidget(BackToCardB, 0, Qt::AlignRight);
    ScriptPage = new QWidget;
    ScriptEd = new TEditorFrame(ScriptPage);
    ScriptEd->setObjectName(u"ScriptEd"_s);
    ApplyScriptB = new QPushButton(u"Apply"_s, ScriptPage);
    ApplyScriptB->setObjectName(u"ApplyScriptB"_s);
    auto *scriptLayout = new QVBoxLayout(ScriptPage);
    scriptLayout->addWidget(ScriptEd, 1);
    scriptLayout->addWidget(ApplyScriptB, 0, Qt::AlignRight);
    Pages->addTab(Grid, u"&1: Παράμετροι"_s);
    Pages->addTab(RtfEditor, u"2: Μορφοποιημένο Κείμενο"_s);
    Pages->addTab(VarsPage, u"3: Διαθέσιμες Μεταβλητές και Τιμές τους"_s);
    Pages->addTab(ScriptPage, u"Script Code"_s);
    Pages->setTabVisible(2, false);
    Pages->setTabVisible(3, Appl_Info && Appl_Info->IsBrenvalePC());
    SBar = new TOxalHTMLSBar(ClientArea());
    SBar->setObjectName(u"SBar"_s);
    SBar->Panels().Add()->SetWidth(220);
    SBar->Panels().Add()->SetWidth(600);
    auto *top = new QHBoxLayout;
    top->addWidget(HeadingLabel, 1);
    top->addWidget(new QLabel(u"Κωδ. ΕΛΤΑ:"_s, ClientArea()));
    top->addWidget(EltaCodeEd);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addLayout(top);
    layout->addWidget(Pages, 1);
    layout->addWidget(SBar);
}

void TOneAutoDocV4F::buildActions()
{
    DoEnAndDocL = docAction(this, u"DoEnAndDocL"_s, u"Δημιουργία Εγγράφου"_s,
                            u"Δημιουργία Εγγράφου,\rΔημιουργία Σύνδεσης του με την Υπόθεση (για Νέo Δικόγραφo)\r"
                            "και άνοιγμα του με το MsWord"_s);
    ToWordL = docAction(this, u"ToWordL"_s, u"Δημιουργία Εγγράφου"_s,
                        u"Δημιουργία του Εγγράφου\rκαι Άνοιγμα του με το MsWord"_s);
    CalcvaluesL = docAction(this, u"CalcvaluesL"_s, u"Επανυπολογισμός"_s);
    SelectDikigL = docAction(this, u"SelectDikigL"_s, u"Δικηγόρος"_s, u"Επιλογή Δικηγόρου"_s);
    DisplayVarL = docAction(this, u"DisplayVarL"_s, u"Μεταβλητές"_s,
                            u"Εμφανίζει τις μεταβλητές (Ονόματα και Τιμές)\rπου (θα) είναι διαθέσιμες στό παραγόμενο "
                            "έγγραφο\rχωρίς όμως να το δημιουργεί!"_s);
    EditTemplL = docAction(this, u"EditTemplL"_s, u"Άνοιγμα Προτύπου"_s, u"Εμφάνιση/Μεταβολή Προτύπου Εγγράφου"_s);
    OpenExistingDocL = docAction(this, u"OpenExistingDocL"_s, u"Άνοιγμα Παραχθέντος Δικογράφου"_s);
    CaseCardL = docAction(this, u"CaseCardL"_s, u"Κάρτα Υπόθεσης"_s);
    EnCardL = docAction(this, u"EnCardL"_s, u"Κάρτα Σύνδεσης"_s, u"Κάρτα Σύνδεσης Εγγράφου\rμε την Υπόθεση"_s);
    GetEltaCodeL = docAction(this, u"GetEltaCodeL"_s, u"Κωδ. ΕΛΤΑ"_s,
                             u"Αναθέτει Κωδικό ΕΛΤΑ στο Έγγραφο (από τους Διαθέσιμους στήν Βάση)"_s);
    ClearEltaCodeL = EltaCodeEd->RemoveButton();
    DoPrintL->setVisible(false);
    RecToolBar->addActions({DoEnAndDocL, ToWordL, CalcvaluesL, SelectDikigL, DisplayVarL, EditTemplL,
                            OpenExistingDocL, CaseCardL, EnCardL, GetEltaCodeL});
    Vell_ConnectGuarded(DoEnterEditL, this, &TOneAutoDocV4F::DoEnterEditLExecute);
    Vell_ConnectGuarded(DoEnAndDocL, this, &TOneAutoDocV4F::DoEnAndDocLExecute);
    Vell_ConnectGuarded(ToWordL, this, &TOneAutoDocV4F::ToWordLExecute);
    Vell_ConnectGuarded(CalcvaluesL, this, &TOneAutoDocV4F::CalcvaluesLExecute);
    Vell_ConnectGuarded(SelectDikigL, this, &TOneAutoDocV4F::SelectDikigLExecute);
    Vell_ConnectGuarded(DisplayVarL, this, &TOneAutoDocV4F::DisplayVarLExecute);
    Vell_ConnectGuarded(EditTemplL, this, &TOneAutoDocV4F::EditTemplLExecute);
    Vell_ConnectGuarded(OpenExistingDocL, this, &TOneAutoDocV4F::OpenExistingDocLExecute);
    Vell_ConnectGuarded(CaseCardL, this, &TOneAutoDocV4F::CaseCardLExecute);
    Vell_ConnectGuarded(EnCardL, this, &TOneAutoDocV4F::EnCardLExecute);
    Vell_ConnectGuarded(GetEltaCodeL, this, &TOneAutoDocV4F::GetEltaCodeLExecute);
    connect(DoSaveLoved, &QAction::triggered, this, [this] { SaveLovedRec(table_id, rec_id.toInt()); });
}

void TOneAutoDocV4F::connectEdits()
{
    connect(Grid, &TVell_AutoDocV4Grid::Edited, this, [this] { Field_Edited(Grid); });
    connect(RtfEditor->rve, &QTextEdit::textChanged, this, [this] { Field_Edited(RtfEditor); });
    connect(EltaCodeEd, &QLineEdit::textChanged, this, [this] { Field_Edited(EltaCodeEd); });
    connect(EltaCodeEd, &TVell_EltaCodeEdit::RemoveAsked, this,
            [this] { Oxal_GuardedRun(ClearEltaCodeL->toolTip(), [this] { ClearEltaCodeLExecute(); }); });
    connect(BackToCardB, &QPushButton::clicked, this, &TOneAutoDocV4F::BackToCardExecute);
    connect(ApplyScriptB, &QPushButton::clicked, this, &TOneAutoDocV4F::ApplyScriptExecute);
}

void TOneAutoDocV4F::prepareReport()
{
    TheDoc.SetTrueValue(u"True"_s);
    TheDoc.SetFalseValue(u"False"_s);
    TheDoc.SetOptions(eoGraphicsBinary | eoDotAsColon);
    TheDoc.OnImageFormat = &TVell_PrExF::wrepImageFormat;
    if (auto *globals = qobject_cast<TVellGlobF *>(Oxal_GlobalsForm()))
        TheDoc.SetUDFList(&globals->RTF_LIB);
}

QString TOneAutoDocV4F::storedCaption() const
{
    return u"Στοιχεία Σύνταξης Δικογράφου [ID Υπόθεσης: %1]"_s.arg(CaseID);
}

void TOneAutoDocV4F::Open_Card()
{
    Perm_GetRights(DocumentsTableID, CanQuery, CanInsert, CanUpdate, CanDelete);
    bas_caption = open_mode == ModeNew ? u"Στοιχεία Σύνταξης Νέου Δικογράφου [ID Υπόθεσης: %1]"_s.arg(CaseID)
                                       : storedCaption();
    TVell_OneRecF::Open_Card();
    if (Exit_because_ofError)
        return;
    HeadingLabel->setText(u"Πρότυπο: %1  <b>%2</b>"_s.arg(ADocType).arg(AutoDoc.ADT_Name().toHtmlEscaped()));
    Pages->setCurrentIndex(0);
    Update_Caption();
}

// The IDs are integers written into the statements: the sets travel in one
// multi-query, which carries its values literally.
void TOneAutoDocV4F::prepareSetsSql()
{
    RQ->setSQL(u"select T_AUTODOCS.*,EN_ID,EN_FNAME,EN_CATEG,EN_YPOTH from T_AUTODOCS  left join T_RELFILES on "
               "EN_ID=ADOC_EN_ID where ADOC_ID=%1"_s.arg(rec_id.toInt()));
    RQ->setParams({});
    RQ->setTableName(documentsTable);
    RQ->setKeyFields(u"ADOC_ID"_s);
    AutoDocTypeQ->setSQL(u"select * from T_AUTODOC_TYPES where ADT_ID=%1"_s.arg(m_typeId));
    QStringList caseColumns;
    Vell_Add_YpothesFields(caseColumns, Vell_EconomicPerCase());
    YpQ->setSQL(QStringList{u"select"_s} + caseColumns + QStringList{u"from T_YPOTHES where yp_id=%1"_s.arg(CaseID)});
    const QString userColumns = Vell_MakeFieldsSQL(u"T_SYNALL"_s, u"ANTI-"_s, nullptr, {}, {});
    SyQ->setSQL({u"select "_s + opponentColumns, u",SY_SYSXID_COLL"_s,
                 userColumns.isEmpty() ? QString() : u","_s + userColumns,
                 u"from T_SYNALL join T_CROSSYP on CRY_PERSON=SY_ID"_s,
                 u"where (CRY_KIND=2) and (CRY_YP=%1)"_s.arg(CaseID), u"order by CRY_MAIN,CRY_PERSON"_s});
    SyCollQ->setSQL(u"select T_SYNALL_COLL.* from T_SYNALL_COLL join T_CROSSYP on SCO_SYNALL=CRY_PERSON "
                    "where CRY_YP=%1 and CRY_KIND=2 and SCO_TYPE between 21 and 29 order by SCO_SYNALL,SCO_ID"_s
                        .arg(CaseID));
}

void TOneAutoDocV4F::Prepare_Read()
{
    DataModule()->Assign_Queries({AutoDocTypeQ, YpQ, SyQ, SyCollQ, DummyQ});
    DataModule()->Assign_SP({SP_EltaCodeQ});
    prepareSetsSql();
}

void TOneAutoDocV4F::Open_Record()
{
    const TOxalSqlCursor cursor;
    Exit_because_ofError = false;
    DataModule()->GetMulti({RQ, AutoDocTypeQ, YpQ, SyQ, SyCollQ});
    if (!readDocumentRow() || !readDefinitions())
        Exit_because_ofError = true;
}

// A stored document names its own type and case: when they differ from the
// ones the window was opened with, their sets are read again.
bool TOneAutoDocV4F::readDocumentRow()
{
    if (RQ->isEmpty()) {
        if (rec_id.toInt() > 0) {
            OxalMessageDlg(u"Δεν υπάρχει εγγραφή με ID: %1!!!"_s.arg(rec_id.toInt()), mkStop, {u"Ά&κυρο"_s}, 1);
            return false;
        }
        EnID = -1;
        Adoc_Fname.clear();
        En_FName.clear();
        return true;
    }
    ADocType = RQ->fieldByName(u"ADOC_TYPE"_s).asInteger();
    {
        const QSignalBlocker quiet(EltaCodeEd);
        EltaCodeEd->setText(RQ->fieldByName(u"ADOC_ELTA_CODE"_s).asString().trimmed());
    }
    const TOxalField &lastIssue = RQ->fieldByName(u"ADOC_WHEN_LASTISSUE"_s);
    ADOC_When_LastIssue = lastIssue.isNull() ? 0 : Oxal_FromQDateTime(lastIssue.asDateTime());
    EnID = RQ->fieldByName(u"ADOC_EN_ID"_s).asInteger();
    if (EnID < 1 || RQ->fieldByName(u"EN_ID"_s).isNull())
        EnID = -1;
    int foundCase = 0;
    if (EnID < 1) {
        DummyQ->setSQL(u"select ADT_EN_CATEG, YP_ID from T_AUTODOCS join T_YPOTHES on YP_ID=ADOC_YPOTH "
                       "join T_AUTODOC_TYPES on ADT_ID=ADOC_TYPE where ADOC_ID=?"_s);
        DummyQ->setParams({rec_id.toInt()});
        DummyQ->OxalOpen();
        foundCase = DummyQ->isEmpty() ? 0 : DummyQ->fieldByName(u"YP_ID"_s).asInteger();
        En_FName.clear();
    } else {
        En_FName = RQ->fieldByName(u"EN_FNAME"_s).asString();
        foundCase = RQ->fieldByName(u"EN_YPOTH"_s).asInteger();
    }
    Adoc_Fname = RQ->fieldByName(u"ADOC_FNAME"_s).asString();
    const bool otherCase = foundCase > 0 && foundCase != CaseID;
    if (otherCase)
        CaseID = foundCase;
    if (otherCase || ADocType != m_typeId) {
        m_typeId = ADocType;
        prepareSetsSql();
        DataModule()->GetMulti({AutoDocTypeQ, YpQ, SyQ, SyCollQ});
    }
    return true;
}

bool TOneAutoDocV4F::readDefinitions()
{
    if (AutoDocTypeQ->isEmpty()) {
        OxalMessageDlg(u"Ανύπαρκτος Τύπος Δικογράφου!!!"_s, mkStop, {u"Ά&κυρο"_s}, 1);
        return false;
    }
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
    AutoDoc.SetDataStored(RQ->isEmpty() ? QString() : RQ->fieldByName(u"ADOC_DATA"_s).asString());
    AutoDoc.Fill_DispData_ByRestoredData();
    Grid->Fill();
    Grid->SetChanged(false);
    fillRtf();
    ScriptEd->setPlainText(AutoDoc.FSCode().join(u"\r\n"_s));
    LockRec_Descr = u"Δικόγραφο: %1"_s.arg(AutoDoc.ADT_Name());
}

void TOneAutoDocV4F::fillRtf()
{
    RtfEditor->Clear();
    if (RQ->isEmpty())
        return;
    const QByteArray rtf = Ek_FieldRtf(RQ->fieldByName(u"ADOC_RTF"_s));
    QString refusal;
    if (!rtf.isEmpty() && !Ek_RtfToDocument(rtf, *RtfEditor->rve->document(), &refusal))
        OxalMessageDlg(u"Το μορφοποιημένο κείμενο δεν διαβάστηκε:<br>%1"_s.arg(refusal.toHtmlEscaped()), mkWarning,
                       {Oxal_MsgOKCaption()}, 1);
    RtfEditor->FollowCaret();
}

void TOneAutoDocV4F::writeRtf()
{
    const QTextDocument &text = *RtfEditor->rve->document();
    Ek_SetFieldRtf(RQ->fieldByName(u"ADOC_RTF"_s), text.isEmpty() ? QByteArray() : Ek_DocumentToRtf(text));
}

bool TOneAutoDocV4F::editing() const
{
    return !Grid->Locked();
}

void TOneAutoDocV4F::LockFields(bool Lock)
{
    Grid->SetLocked(Lock);
    RtfEditor->rve->setReadOnly(Lock);
    RtfEditor->EditCtlPanel->setEnabled(!Lock);
    for (QAction *action : {CalcvaluesL, GetEltaCodeL, ClearEltaCodeL, SelectDikigL})
        action->setEnabled(!Lock);
    ApplyScriptB->setEnabled(!Lock);
    updateActions();
}

bool TOneAutoDocV4F::EnterEditMode()
{
    if (!TVell_OneRecF::EnterEditMode())
        return false;
    if (Pages->currentWidget() == RtfEditor)
        RtfEditor->rve->setFocus();
    else
        Grid->setFocus();
    return true;
}

void TOneAutoDocV4F::DoEnterEditLExecute()
{
    EnterEditMode();
}

void TOneAutoDocV4F::Update_Caption()
{
    TVell_OneRecF::Update_Caption();
    updateStatus();
    updateActions();
}

void TOneAutoDocV4F::updateStatus()
{
    TOxalHTMLStatusPanel *issued = SBar->Panels().Items(0);
    TOxalHTMLStatusPanel *file = SBar->Panels().Items(1);
    issued->SetText(ADOC_When_LastIssue > 0
                        ? u" Έκδ: "_s + Oxal_FormatDateTime(u"ddd, dd.mm.yy hh:nn"_s, ADOC_When_LastIssue)
                        : u" Δεν έχει Εκδοθεί"_s);
    const bool differ = Adoc_Fname.compare(En_FName, Qt::CaseInsensitive) != 0;
    const QString name = Adoc_Fname.toHtmlEscaped();
    file->SetText(differ ? u"<b><FONT color=\"#FFFF00\">%1</FONT></b>"_s.arg(name) : u" <b>%1</b>"_s.arg(name));
    file->SetColor(differ ? clOxalRed : OxalSystemColor(scBtnFace));
    setToolTip(differ ? differingFilesHint : QString());
}

void TOneAutoDocV4F::updateActions()
{
    const bool linked = EnID > 0;
    EnCardL->setEnabled(linked);
    CaseCardL->setEnabled(CaseID > 0);
    OpenExistingDocL->setEnabled(!Adoc_Fname.isEmpty());
    SelectDikigL->setEnabled(editing());
    DoEnAndDocL->setVisible(!linked && CaseID > 0);
    ToWordL->setVisible(linked && CaseID > 0);
    DoEnAndDocL->setEnabled(editing());
    ToWordL->setEnabled(editing());
}

void TOneAutoDocV4F::CalcvaluesLExecute()
{
    Grid->CloseEditor();
    AutoDoc.Init_Values();
    Grid->Fill();
}

void TOneAutoDocV4F::SelectDikigLExecute()
{
    if (!editing() || !Appl_Info)
        return;
    Appl_Info->ModalResultInt = -999;
    const QString caption = u"Επιλογή Δικηγόρου Δικογράφου"_s;
    Vell_Routes().Persons.Vell_SelectUserModal.Run(caption, this, caption);
    if (Appl_Info->ModalResultInt < 1)
        return;
    Grid->CloseEditor();
    AutoDoc.SetLawyerID(Appl_Info->Var_Arr[0].toInt());
    Grid->Fill();
    Field_Edited(Grid);
}

void TOneAutoDocV4F::showVariablesPage(bool shown)
{
    Pages->setTabVisible(0, !shown);
    Pages->setTabVisible(1, !shown);
    Pages->setTabVisible(2, shown);
    RecToolBar->setVisible(!shown);
    EltaCodeEd->setVisible(!shown);
    Pages->setCurrentIndex(shown ? 2 : 0);
}

void TOneAutoDocV4F::DisplayVarLExecute()
{
    Grid->CloseEditor();
    AutoDoc.Fill_VarsDisplayList();
    VarsMemo->setPlainText(AutoDoc.VarsDisplayList().join(u'\n'));
    showVariablesPage(true);
}

void TOneAutoDocV4F::BackToCardExecute()
{
    showVariablesPage(false);
}

void TOneAutoDocV4F::ApplyScriptExecute()
{
    AutoDoc.SetFSCode(ScriptEd->toPlainText());
}

void TOneAutoDocV4F::CaseCardLExecute()
{
    if (CaseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(CaseCardL->text(), CaseID);
}

void TOneAutoDocV4F::EnCardLExecute()
{
    if (EnID < 1 || !DataModule())
        return;
    auto record = std::make_unique<TOneEnClass>(*DataModule());
    if (record->LoadDirectly_FromDb(RelFilesSubTable, EnID))
        Vell_Routes().Cases.Vell_ShowEnCard.Run(EnCardL->text(), std::move(record));
}

int TOneAutoDocV4F::Fill_KBMRec()
{
    Grid->CloseEditor();
    AutoDoc.Prepare_Data4Store();
    const int user = DataModule()->LoggedInUserID();
    if (open_mode == ModeNew) {
        const int id = DataModule()->Get_NewRec_ID(u"GEN_ADOC_ID"_s, 1);
        if (id == -1)
            return 0;
        NewWritten_ID = id;
        RQ->append();
        RQ->fieldByName(u"ADOC_ID"_s).setInteger(id);
        RQ->fieldByName(u"ADOC_USER_INS"_s).setInteger(user);
        RQ->fieldByName(u"ADOC_YPOTH"_s).setInteger(CaseID);
        RQ->fieldByName(u"ADOC_TYPE"_s).setInteger(ADocType);
    } else {
        RQ->edit();
    }
    RQ->fieldByName(u"ADOC_DATA"_s).setString(AutoDoc.DataStored());
    if (ADOC_When_LastIssue > 0)
        RQ->fieldByName(u"ADOC_WHEN_LASTISSUE"_s).setDateTime(Oxal_ToQDateTime(ADOC_When_LastIssue));
    RQ->fieldByName(u"ADOC_FNAME"_s).setString(Adoc_Fname);
    RQ->fieldByName(u"ADOC_EN_ID"_s).setInteger(EnID);
    RQ->fieldByName(u"ADOC_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"ADOC_ELTA_CODE"_s).setString(EltaCodeEd->Code());
    writeRtf();
    return RQ->post() ? 1 : 0;
}

void TOneAutoDocV4F::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res < 1)
        return;
    RQ->SetOrigins_ByPrefix(documentsTable, documentsPrefix);
    if (!Store_Rec({RQ}, storedCaption(), true))
        return;
    Grid->SetChanged(false);
    postReloadToCaseDocuments();
}

void TOneAutoDocV4F::postReloadToCaseDocuments() const
{
    Oxal_PostApplMessage(VellKind_CaseAutoDocs, CaseID, ReloadMessage);
}

int TOneAutoDocV4F::TryDeletion()
{
    TOxalKbmClientQuery query;
    DataModule()->Assign_Queries({&query});
    query.setSQL(u"delete from T_AUTODOCS where ADOC_ID=?"_s);
    query.setParams({rec_id.toInt()});
    try {
        query.ExecSQL();
    } catch (const std::exception &) {
        OxalInfoMessage(u"Η διαγραφή της Εγγραφής απέτυχε!"_s);
        return 0;
    }
    Deleted = true;
    DataModule()->Publish_NeedUpdMsg_ARec(table_id, rec_id.toInt(), NoticeDeleted);
    postReloadToCaseDocuments();
    OxalInfoMessage(u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    return 1;
}

void TOneAutoDocV4F::FormClose(TOxalCloseAction &Action)
{
    Grid->CloseEditor();
    TVell_OneRecF::FormClose(Action);
}

TOneAutoDocV4F *Vell_ShowAutoDocV4(int ADocID, int CaseID, int TypeID)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TOneAutoDocV4F::WindowKind, ADocID, open))
        return qobject_cast<TOneAutoDocV4F *>(open);
    auto *composer = TVell_OneRecF::CreateMDIRec<TOneAutoDocV4F>(TOneAutoDocV4F::WindowKind, ADocID, CaseID, TypeID);
    if (!composer)
        return nullptr;
    if (composer->Exit_because_ofError) {
        composer->CloseWindow();
        return nullptr;
    }
    composer->show();
    Vell_FocusAfterShow(composer->Grid);
    return composer;
}
