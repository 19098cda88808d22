#pragma once

#include "Vell_AutoDocFileName.h"
#include "Vell_DocumentsKinds.h"
#include "Vell_FocusAfterShow.h"

#include <Oxal_Types.h>
#include <Oxal_WindLib.h>

#include <Vell_OneRecF.h>

#include <QList>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TEkRTF;
class TOxalDataSet;
class TOxalFormattedEdit;
class TOxalHTMLSBar;
class TOxalKbmClientSP;
class TVell_EltaCodeEdit;

// What the composers of both generations of court documents share: one
// T_AUTODOCS row of a case, its formatted text, the variables page, the
// status panels, the production of the Word file into the office's output
// folder with the related-file action that links it to the case, the
// postal code, and the reload of the case's documents window after every
// store and deletion. A composer supplies its value sheet, how its values
// are stored and how its report is filled.
class TVell_AutoDocComposerF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int DocumentsTableID = 39;
    static constexpr int ReloadMessage = 33179;
    static constexpr int RelFilesSubTable = 4096;
    static constexpr int NoticeDeleted = 4;

    TVell_AutoDocComposerF(int CaseID, int TypeID, QWidget *parent = nullptr);
    ~TVell_AutoDocComposerF() override;

    void Open_Card() override;
    void LockFields(bool Lock) override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void DoStoreRecLExecute() override;
    void Update_Caption() override;

    void DoEnterEditLExecute();
    void BackToCardExecute();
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

    TOxalKbmClientQuery *DummyQ;
    TOxalKbmClientSP *SP_EltaCodeQ;

    QLabel *HeadingLabel;
    TVell_EltaCodeEdit *EltaCodeEd;
    QTabWidget *Pages;
    TOxalFormattedEdit *RtfEditor;
    QWidget *VarsPage;
    QPlainTextEdit *VarsMemo;
    QPushButton *BackToCardB;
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

    // The value sheet, which has the focus when the window opens.
    QWidget *Sheet() const { return m_sheet; }

protected:
    // Lays out the heading, the postal code, the pages with the composer's
    // value sheet first, and the status bar; then the common actions.
    void buildComposer(QWidget *sheet);
    // The case, type, link and files of the stored row in RQ, the side query
    // for a document without a link action; false after the box for a
    // missing row. A new document has no row and no link.
    bool readDocumentRow();
    void fillRtf();
    void showVariablesPage(bool shown);
    void postReloadToCaseDocuments() const;
    bool editing() const { return !m_fieldsLocked; }
    QString storedCaption() const;
    // The report options of both composers: the texts of the logical values,
    // pictures kept binary, fields after a point as after a colon, and the
    // office's template functions.
    static void prepareReport(TEkRTF &doc);

    // What the two generations do their own way.
    virtual QString typeName() const = 0;
    virtual QString templateName() const = 0;
    virtual QString typeIndication() const = 0;
    virtual QString fileNamePrefix() const { return {}; }
    virtual int linkActionType() const = 0;
    virtual TOxalDataSet *caseSet() const = 0;
    virtual void closeSheetEditor() = 0;
    // The stored values of the sheet; false (after its box) when the sheet
    // cannot be read back, which stops the store.
    virtual bool storedValues(QString &data) = 0;
    virtual void sheetStored() {}
    // What a production needs before the file is named; false stops it.
    virtual bool beforeProduction() = 0;
    virtual TEkRTF &report() = 0;
    virtual void setReportVariables() = 0;
    virtual QList<TOxalDataSet *> reportSets() const = 0;
    virtual QString eltaRemovalQuestion() const = 0;

private:
    void buildPages(QWidget *sheet);
    void buildActions();
    void connectEdits();
    void writeRtf();
    void updateActions();
    void updateStatus();
    void produceDocument();
    bool produceAndLink(const QString &fileName);
    TAutoDocNameInput nameInput();
    // The production of the file; false after the failure box.
    bool produce(const QString &fileName);
    int appendLinkAction(const QString &fileName);
    bool updateLinkAction(const QString &fileName);
    void removeEltaCode(bool toPool);

    QWidget *m_sheet = nullptr;
    bool m_fieldsLocked = true;
    QString m_templatePath;
};

// The composer of a document (-1 a new one, of the case and type given); an
// open composer of the document comes forward. None when reading failed.
template <class Composer>
Composer *Vell_ShowAutoDocComposer(int ADocID, int CaseID, int TypeID)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(Composer::WindowKind, ADocID, open))
        return qobject_cast<Composer *>(open);
    auto *composer = TVell_OneRecF::CreateMDIRec<Composer>(Composer::WindowKind, ADocID, CaseID, TypeID);
    if (!composer)
        return nullptr;
    if (composer->Exit_because_ofError) {
        composer->CloseWindow();
        return nullptr;
    }
    composer->show();
    Vell_FocusAfterShow(composer->Sheet());
    return composer;
}
