#pragma once

#include "Vell_AutoDocClass.h"
#include "Vell_AutoDocComposerF.h"

#include <Ek_RTF.h>
#include <Oxal_Script.h>

class QPushButton;
class TEditorFrame;
class TVell_AutoDocV4Grid;

// The composer of one court document of a case from a current-generation
// type: the type's values in a grid, proposed on request by the document
// engine, the signing lawyer, a formatted free text and the postal code;
// stored in T_AUTODOCS, produced as a Word file from the type's RTF
// template into the office's output folder, linked to the case as a
// related-file action and opened. After every store and deletion the
// documents window of the case is asked to reload.
class TOneAutoDocV4F : public TVell_AutoDocComposerF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AutoDocV4;

    TOneAutoDocV4F(int CaseID, int TypeID, QWidget *parent = nullptr);
    ~TOneAutoDocV4F() override;

    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    bool EnterEditMode() override;
    void FormClose(TOxalCloseAction &Action) override;

    void CalcvaluesLExecute();
    void SelectDikigLExecute();
    void DisplayVarLExecute();
    void ApplyScriptExecute();

    TAutoDocClass AutoDoc;
    TOxalScript TheScript;
    TEkRTF TheDoc;

    TOxalKbmClientQuery *AutoDocTypeQ;
    TOxalKbmClientQuery *YpQ;
    TOxalKbmClientQuery *SyQ;
    TOxalKbmClientQuery *SyCollQ;

    TVell_AutoDocV4Grid *Grid;
    QWidget *ScriptPage;
    TEditorFrame *ScriptEd;
    QPushButton *ApplyScriptB;

protected:
    QString typeName() const override;
    QString templateName() const override;
    QString typeIndication() const override;
    QString fileNamePrefix() const override;
    int linkActionType() const override;
    TOxalDataSet *caseSet() const override;
    void closeSheetEditor() override;
    bool storedValues(QString &data) override;
    void sheetStored() override;
    bool beforeProduction() override;
    TEkRTF &report() override { return TheDoc; }
    void setReportVariables() override;
    QList<TOxalDataSet *> reportSets() const override;
    QString eltaRemovalQuestion() const override;

private:
    void buildQueries();
    void buildScriptPage();
    void connectActions();
    void prepareSetsSql();
    bool readRowAndSets();
    bool readDefinitions();

    int m_typeId;
};

// The composer of a document (-1 a new one, of the case and type given); an
// open composer of the document comes forward. None when reading failed.
TOneAutoDocV4F *Vell_ShowAutoDocV4(int ADocID, int CaseID, int TypeID);
