#pragma once

#include "Vell_AutoDocComposerF.h"
#include "Vell_OneAutoDocRules.h"

class TVell_AutoDocParamSheet;

// What the composer keeps of an earlier-generation type.
struct TAutoDocTypeNeededInfo
{
    int ADOCTypeID = 0;
    int EnCategID = 0;
    QString TemplFName;
    QString TemplClearFName;
    QString TemplIndiName;
    QString ADT_DEFINITION;
    QString ADT_INDICATION;
    QString ADT_CODE;
    QString ADT_NAME;
};

// The composer of one court document of a case from an earlier-generation
// type: the type's parameter rows in a sheet of descriptions and values,
// proposed on request (F8) from the case, its opponents and the signing
// lawyer, turned into the template's variables; stored, produced, linked
// and given its postal code as the current composer does.
class TOneAutoDocF : public TVell_AutoDocComposerF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AutoDoc;

    TOneAutoDocF(int CaseID, int TypeID, QWidget *parent = nullptr);
    ~TOneAutoDocF() override;

    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    bool EnterEditMode() override;
    void FormClose(TOxalCloseAction &Action) override;

    void CalcValuesLExecute();
    void SelectDikigLExecute();
    void DisplayVarLExecute();
    // The type's row and its parameter rows; false after the box.
    bool Prepare_TableA();
    // The sheet into the rows; false after the box of the cell.
    bool XLS_To_TableA();
    void TableA_to_XLS();

    TAutoDocTypeNeededInfo ADTInfo;
    TOneAutoDocRules Rules;
    TOxalKbmClientQuery *TypeQ;
    TVell_AutoDocParamSheet *X1;

protected:
    QString typeName() const override { return ADTInfo.ADT_NAME; }
    QString templateName() const override { return ADTInfo.TemplFName; }
    QString typeIndication() const override { return ADTInfo.TemplIndiName; }
    int linkActionType() const override { return ADTInfo.EnCategID; }
    TOxalDataSet *caseSet() const override;
    void closeSheetEditor() override;
    bool storedValues(QString &data) override;
    bool beforeProduction() override { return XLS_To_TableA(); }
    TEkRTF &report() override { return Rules.TheDoc; }
    void setReportVariables() override;
    QList<TOxalDataSet *> reportSets() const override;
    QString eltaRemovalQuestion() const override;

private:
    void setCaptions();
    void connectActions();
};

// The composer of a document (-1 a new one, of the case and type given); an
// open composer of the document comes forward. None when reading failed.
TOneAutoDocF *Vell_ShowAutoDoc(int ADocID, int CaseID, int TypeID);
