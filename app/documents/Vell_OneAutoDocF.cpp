/*
 * Binds the parameter sheet, the rules object and the base composer together for one document.
 * Opening needs this order: Prepare_Read sets up the query, Open_Record reads the document, its
 * case and its type, and Fill_Form lays stored values over the rows and shows them. Rules.Table_A
 * and the sheet then hold the values side by side and can differ while the user types:
 * TableA_to_XLS copies rows to the sheet, XLS_To_TableA copies them back, and storing, production
 * and the variables list read the sheet back first. Exit_because_ofError carries a failed opening
 * on to Fill_Form, which then does nothing.
 */
#include "Vell_OneAutoDocF.h"

#include "Vell_AutoDocParamSheet.h"
#include "Vell_EltaCodeEdit.h"
#include "Vell_WindowAction.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TOneAutoDocF::TOneAutoDocF(int CaseID, int TypeID, QWidget *parent)
    : TVell_AutoDocComposerF(CaseID, TypeID, parent)
{
    ADTInfo.ADOCTypeID = TypeID;
    TypeQ = new TOxalKbmClientQuery(this);
    TypeQ->setObjectName(u"TypeQ"_s);
    X1 = new TVell_AutoDocParamSheet;
    X1->setObjectName(u"X1"_s);
    buildComposer(X1);
    setCaptions();
    connectActions();
    prepareReport(Rules.TheDoc);
    Rules.OnRowsShown = [this] { TableA_to_XLS(); };
    // storeValue has already written the row when it calls this, so the cell's text is taken from
    // the row, and the typed value and format passed along are ignored.
    Rules.OnValueCell = [this](int row, const QVariant &, int) {
        X1->SetValueCell(row, TVell_AutoDocParamSheet::ShownValue(Rules.Table_A[row]));
    };
    SetClientSize(800, 560);
}

TOneAutoDocF::~TOneAutoDocF() = default;

void TOneAutoDocF::setCaptions()
{
    CalcvaluesL->setText(u"Ενημέρωση Μεταβλητων βάσει των Στοιχείων της Βάσης"_s);
    CalcvaluesL->setToolTip(CalcvaluesL->text());
    CalcvaluesL->setShortcut(Qt::Key_F8);
    DisplayVarL->setText(u"Εμφάνιση Μεταβλητών"_s);
    OpenExistingDocL->setText(u"Άνοιγμα Υπάρχοντος Δικογράφου"_s);
    OpenExistingDocL->setToolTip(OpenExistingDocL->text());
    GetEltaCodeL->setText(u"Λήψη Κωδικού ΕΛΤΑ"_s);
    ClearEltaCodeL->setToolTip(u"Διαγραφή του ήδη Ληφθέντος  Κωδικού ΕΛΤΑ αο το Εγγραφο"_s);
}

void TOneAutoDocF::connectActions()
{
    Vell_ConnectGuarded(CalcvaluesL, this, &TOneAutoDocF::CalcValuesLExecute);
    Vell_ConnectGuarded(SelectDikigL, this, &TOneAutoDocF::SelectDikigLExecute);
    Vell_ConnectGuarded(DisplayVarL, this, &TOneAutoDocF::DisplayVarLExecute);
    connect(X1, &TVell_AutoDocParamSheet::Edited, this, [this] { Field_Edited(X1); });
}

void TOneAutoDocF::Prepare_Read()
{
    DataModule()->Assign_Queries({TypeQ, DummyQ});
    DataModule()->Assign_SP({SP_EltaCodeQ});
    // The left join keeps the document's row when ADOC_EN_ID points to no linked file; an inner
    // join would return no row for such a document.
    RQ->setSQL(u"select T_AUTODOCS.*,EN_ID,EN_FNAME,EN_CATEG,EN_YPOTH from T_AUTODOCS left join T_RELFILES on "
               "EN_ID=ADOC_EN_ID where ADOC_ID=?"_s);
    RQ->setParams({rec_id.toInt()});
    RQ->setTableName(u"T_AUTODOCS"_s);
    RQ->setKeyFields(u"ADOC_ID"_s);
}

void TOneAutoDocF::Open_Record()
{
    const TOxalSqlCursor cursor;
    Exit_because_ofError = false;
    RQ->OxalOpen();
    if (!readDocumentRow()) {
        Exit_because_ofError = true;
        return;
    }
    // ADocType is taken only after readDocumentRow has succeeded, and Prepare_TableA queries by
    // it, so this must come before that call.
    ADTInfo.ADOCTypeID = ADocType;
    Rules.CaseID = CaseID;
    if (CaseID > 0)
        Rules.Open_CaseData();
    if (!Prepare_TableA())
        Exit_because_ofError = true;
}

bool TOneAutoDocF::Prepare_TableA()
{
    TypeQ->setSQL(u"select * from T_AUTODOC_TYPES where ADT_ID=?"_s);
    TypeQ->setParams({ADTInfo.ADOCTypeID});
    TypeQ->OxalOpen();
    if (TypeQ->isEmpty()) {
        OxalInfoMessage(u"Ανύπαρκτος Τύπος Δικογράφου!!!"_s);
        return false;
    }
    const auto text = [this](const QString &column) { return TypeQ->fieldByName(column).asString(); };
    ADTInfo.EnCategID = TypeQ->fieldByName(u"ADT_EN_CATEG"_s).asInteger();
    ADTInfo.ADT_DEFINITION = text(u"ADT_DEFINITION"_s);
    ADTInfo.ADT_INDICATION = text(u"ADT_INDICATION"_s);
    ADTInfo.TemplIndiName = ADTInfo.ADT_INDICATION;
    ADTInfo.ADT_CODE = text(u"ADT_CODE"_s);
    ADTInfo.ADT_NAME = text(u"ADT_NAME"_s);
    ADTInfo.TemplFName = text(u"ADT_FNAME"_s);
    ADTInfo.TemplClearFName = QFileInfo(ADTInfo.TemplFName).fileName();
    // Everything needed from the type's row is in ADTInfo by now, so the query can close before
    // the definition is parsed.
    TypeQ->close();
    Rules.Load_Definition(ADTInfo.ADT_DEFINITION);
    return true;
}

void TOneAutoDocF::Fill_Form()
{
    if (Exit_because_ofError)
        return;
    // Table_A comes fresh from the type's definition; stored values are laid over it only when a
    // document row was read, so without one the definition's rows are shown as they are.
    if (!RQ->isEmpty())
        Rules.Fill_TableA_ByStoredValues(RQ->fieldByName(u"ADOC_DATA"_s).asString());
    TableA_to_XLS();
    fillRtf();
    LockRec_Descr = u"Δικόγραφο: %1"_s.arg(ADTInfo.ADT_NAME);
}

void TOneAutoDocF::TableA_to_XLS()
{
    X1->Fill(Rules.Table_A);
}

bool TOneAutoDocF::XLS_To_TableA()
{
    return X1->ReadBack(Rules.Table_A);
}

void TOneAutoDocF::LockFields(bool Lock)
{
    X1->SetLocked(Lock);
    TVell_AutoDocComposerF::LockFields(Lock);
}

bool TOneAutoDocF::EnterEditMode()
{
    if (!TVell_AutoDocComposerF::EnterEditMode())
        return false;
    if (Pages->currentWidget() == RtfEditor)
        RtfEditor->rve->setFocus();
    else
        X1->setFocus();
    return true;
}

void TOneAutoDocF::CalcValuesLExecute()
{
    if (!editing())
        return;
    X1->CloseEditor();
    // A document stored in this window asks before its values are replaced.
    Rules.OpenMode = open_mode == ModeNew ? TOneAutoDocRules::OpenNew : TOneAutoDocRules::OpenStored;
    Rules.CalcValuesLExecute();
}

void TOneAutoDocF::SelectDikigLExecute()
{
    // The order of the tests matters: the sheet is read back before a lawyer is chosen, because
    // the rows are then written over the sheet and text typed there would otherwise be lost.
    if (!editing() || !XLS_To_TableA() || !Rules.SelectDikigL(this))
        return;
    TableA_to_XLS();
    Field_Edited(X1);
}

void TOneAutoDocF::DisplayVarLExecute()
{
    if (!XLS_To_TableA())
        return;
    Rules.Prepare_DocFile();
    QStringList lines;
    for (const TOneAutoDocVarLine &line : std::as_const(Rules.X2))
        lines << line.name + u" = "_s + line.value;
    VarsMemo->setPlainText(lines.join(u'\n'));
    showVariablesPage(true);
}

TOxalDataSet *TOneAutoDocF::caseSet() const
{
    return Rules.YpQ.get();
}

void TOneAutoDocF::closeSheetEditor()
{
    X1->CloseEditor();
}

bool TOneAutoDocF::storedValues(QString &data)
{
    // When a cell cannot be read back, data is left untouched and the false result tells the
    // caller not to use it.
    if (!XLS_To_TableA())
        return false;
    data = Rules.StoredValues();
    return true;
}

void TOneAutoDocF::setReportVariables()
{
    Rules.Prepare_DocFile();
}

QList<TOxalDataSet *> TOneAutoDocF::reportSets() const
{
    // Rules keeps ownership of the three case sets; the list holds bare pointers that are valid
    // only while this window lives.
    return {RQ, Rules.YpQ.get(), Rules.Anti1Q.get(), Rules.Anti2Q.get()};
}

QString TOneAutoDocF::eltaRemovalQuestion() const
{
    return u"Πρόκειται να Αφαιρέσετε τον Κωδικό ΕΛΤΑ απο το Έγγραφο!<br>Θέλετε απλή Αφαίρεση ή ΕΠιστροφή του στη "
           "Λίστα για Μελλοντική Χρήση (Σύνηθες);"_s;
}

void TOneAutoDocF::FormClose(TOxalCloseAction &Action)
{
    X1->CloseEditor();
    // Blanks the search words of the last memo lookup but keeps the list's length.
    Rules.ForMemoArr.fill(QString());
    TVell_AutoDocComposerF::FormClose(Action);
}

TOneAutoDocF *Vell_ShowAutoDoc(int ADocID, int CaseID, int TypeID)
{
    return Vell_ShowAutoDocComposer<TOneAutoDocF>(ADocID, CaseID, TypeID);
}
