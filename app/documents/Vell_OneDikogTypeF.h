#pragma once

#include "Vell_AutoDocDefinition.h"
#include "Vell_DocumentsKinds.h"

#include <Oxal_FileDialogs.h>

#include <Vell_OneRecF.h>

class QAction;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class TEditorFrame;
class TOxalBitBtn;
class TOxalFilenameEdit;
class TVell_AutoDocSheet;

// The card of one document-template type: its description, template file,
// indication, code, the action type that links its documents to a case and
// whether it is offered; on demand its definitions in a sheet and, for the
// fourth generation, its script. After a store or a deletion it asks the
// list of types to reload and tells the other workstations (table 38).
class TOneDikogTypeF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AutoDocTypeCard;
    static constexpr int TypesTableID = 38;
    static constexpr int NoticeDeleted = 4;

    explicit TOneDikogTypeF(QWidget *parent = nullptr);
    ~TOneDikogTypeF() override;

    void Open_Card() override;
    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void DoStoreRecLExecute() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;

    void DoEnterEditLExecute();
    void EnCategBClick();
    // Shows the sheet and the script with the stored definitions.
    void EditDefsLExecute();
    // The file dialogs of the sheet; false when nothing was loaded or written.
    bool ImportXlsLExecute();
    bool ExportXlsLExecute();
    void OpenTemplLExecute();

    TVell_AutoDocGeneration Generation() const { return m_generation; }
    bool DefinitionsShown() const { return m_definitionsShown; }
    QString StoredCaption() const;

    QWidget *FieldPanel;
    QLineEdit *NameEd;
    TOxalFilenameEdit *FNameEd;
    QLineEdit *IndicationEd;
    QLineEdit *CodeEd;
    TOxalBitBtn *EnCategB;
    QCheckBox *ActiveCh;
    QTabWidget *DefPages;
    TVell_AutoDocSheet *Sheet;
    TEditorFrame *ScriptEd;
    QAction *EditDefsL;
    QAction *ImportXlsL;
    QAction *ExportXlsL;
    QAction *OpenTemplL;

private:
    void buildFields();
    void buildDefinitionPages();
    void buildActions();
    void connectEdits();
    void writeDefinitions();
    void postReloadToList() const;
    QString askXlsFile(TFileDialogKind kind, const QString &title);
    // Shows why a sheet file failed; `done` as given.
    bool sheetFileDone(bool done, const QString &error);
    QString templateFileName() const;

    TVell_AutoDocGeneration m_generation = TVell_AutoDocGeneration::Fourth;
    bool m_definitionsShown = false;
};

// The card of a type (-1 a new one); an open card of the type comes forward.
TOneDikogTypeF *Vell_ShowAutoDocTypeCard(int TypeID);
