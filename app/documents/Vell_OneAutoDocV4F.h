#pragma once

#include "Vell_AutoDocClass.h"
#include "Vell_AutoDocFileName.h"
#include "Vell_DocumentsKinds.h"

#include <Ek_RTF.h>
#include <Oxal_Script.h>
#include <Oxal_Types.h>

#include <Vell_OneRecF.h>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TEditorFrame;
class TOxalFormattedEdit;
class TOxalHTMLSBar;
class TOxalKbmClientSP;
class TVell_AutoDocV4Grid;
class TVell_EltaCodeEdit;

// The composer of one court document of a case from a current-generation
// type: the type's values in a grid, proposed on request by the document
// engine, the signing lawyer, a formatted free text and the postal code;
// stored in T_AUTODOCS, produced as a Word file from the type's RTF
// template into the office's output folder, linked to the case as a
// related-file action and opened. After every store and deletion the
// documents window of the case is asked to reload.
class TOneAutoDocV4F : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AutoDocV4;
    static constexpr int DocumentsTableID = 39;
    static constexpr int ReloadMessage = 33179;
    static constexpr int RelFilesSubTable = 4096;
    static constexpr int NoticeDeleted = 4;

    TOneAutoDocV4F(int CaseID, int TypeID, QWidget *parent = nullptr);
    ~TOneAutoDocV4F() override;

    void Open_Card() override;
    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void DoStoreRecLExecute() override;
    bool EnterEditMode() override;
    void Update_Caption() override;
    void FormClose(TOxalCloseAction &Action) override;

    void DoEnterEditLExecute();
    void CalcvaluesLExecute();
    void SelectDikigLExecute();
    void DisplayVarLExecute();
    void BackToCardExecute();
    void ApplyScriptExecute();
    void EditTemplLExecute();
    void OpenExistingDocLExecute();
    void CaseCardLExecute();
    void EnCardLExecute();
    // The first production makes the link action, a later one updates it.
    void DoEnAndDocLExecute();
    void ToWordLExecute();
    void GetEltaCodeLExecute();
    void ClearEltaCodeLExecute();
    // The file the next production writes, or empty after the message.
    QString Get_NewFName();

    int CaseID = 0;
    int EnID = -1;
    int ADocType = 0;
    QString Adoc_Fname;
    QString En_FName;
    QString NewDocFName;
    TDateTime ADOC_When_LastIssue = 0;
    bool Exit_because_ofError = false;
    TAutoDocClass AutoDoc;
    TOxalScript TheScript;
    TEkRTF TheDoc;

    TOxalKbmClientQuery *AutoDocTypeQ;
    TOxalKbmClientQuery *YpQ;
    TOxalKbmClientQuery *SyQ;
    TOxalKbmClientQuery *SyCollQ;
    TOxalKbmClientQuery *DummyQ;
    TOxalKbmClientSP *SP_EltaCodeQ;

    QLabel *HeadingLabel;
    TVell_EltaCodeEdit *EltaCodeEd;
    QTabWidget *Pages;
    TVell_AutoDocV4Grid *Grid;
    TOxalFormattedEdit *RtfEditor;
    QWidget *VarsPage;
    QPlainTextEdit *VarsMemo;
    QPushButton *BackToCardB;
    QWidget *ScriptPage;
    TEditorFrame *ScriptEd;
    QPushButton *ApplyScriptB;
    TOxalHTMLSBar *SBar;

    QAction *DoEnAndDocL;
    QAction *ToWordL;
    QAction *CalcvaluesL;
    QAction *SelectDikigL;
    QAction *DisplayVarL;
    QAction *EditTemplL;
    QAction *OpenExistingDocL;
    QAction *CaseCardL;
    QAction *EnCardL;
    QAction *GetEltaCodeL;
    QAction *ClearEltaCodeL;

private:
    void buildQueries();
    void buildPages();
    void buildActions();
    void connectEdits();
    void prepareReport();
    void prepareSetsSql();
    bool readDocumentRow();
    bool readDefinitions();
    void produceDocument();
    TAutoDocNameInput nameInput();
    void fillRtf();
    void writeRtf();
    void updateActions();
    void updateStatus();
    void showVariablesPage(bool shown);
    void postReloadToCaseDocuments() const;
    bool editing() const;
    // The production of the file; false after the failure box.
    bool produce(const QString &fileName);
    int appendLinkAction(const QString &fileName);
    bool updateLinkAction(const QString &fileName);
    void removeEltaCode(bool toPool);
    QString storedCaption() const;

    int m_typeId;
    QString m_templatePath;
};

// The composer of a document (-1 a new one, of the case and type given); an
// open composer of the document comes forward. None when reading failed.
TOneAutoDocV4F *Vell_ShowAutoDocV4(int ADocID, int CaseID, int TypeID);
