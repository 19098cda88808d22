#pragma once

#include "Vell_DocumentsKinds.h"

#include <Oxal_Script.h>
#include <Vell_FormF.h>

#include <QString>

class QAction;
class QKeyEvent;
class QToolBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// The composed documents of one case under a header that describes the
// case: the door to both composers. A new document of a picked type opens
// in the composer of the type's generation, a listed one in the composer of
// its own type's; for the cases of one customer a script of the
// installation picks the type. Another case comes from the case picker.
// The list reloads when a composer stores or deletes a document of the case.
class TOneCaseAutoDocsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CaseAutoDocs;
    static constexpr int ReloadMessage = 33179;
    static constexpr int CasePickerKind = 285;
    // The only customer whose cases have a type chosen by script.
    static constexpr int ScriptCustomer = 835085;
    static constexpr int ConfirmYes = 2;
    static inline const QString CasePickerSuffix = QStringLiteral("για την Σύνταξη Δικογράφων");
    static inline const QString ScriptFileName = QStringLiteral("Dasmire_Holbeck.pas");
    static inline const QString LayoutFileName = QStringLiteral("OneCase_Dikografa_Grid.dat");
    static inline const QString LayoutViewName = QStringLiteral("ONECASE_DIKOGARFA");

    explicit TOneCaseAutoDocsF(QWidget *parent = nullptr);

    // The queries bound to the data module; then the case, when there is one.
    void Init_Form(int ACaseID);
    // Takes the case and reads it and its documents.
    void SetCase(int ACaseID);
    void Get_CaseInfo();
    void Get_AutoDocs();
    QString Make_YpHTM() const;
    void Set_CaseCaption();

    void DoReloadLExecute();
    void AddNewLExecute();
    void EditCardLExecute();
    void AutoNewAutoDocLExecute();
    void MasterLExecute();
    bool HasRows() const;

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void FormClose(TOxalCloseAction &Action) override;

    int CaseID = 0;
    QString Arc1;
    QString Arc2;
    QString Thema;
    int CustID = 0;
    QString CustName;
    int AntiID = 0;
    QString AntiName;
    int YpuserID = 0;
    QString YpUserDescr;
    QString DikastDescr;
    int YpCateID = 0;
    QString YpCategDescr;
    bool RightScriptIsLoaded = false;
    bool JustCreated = true;
    // The selection script as read from its file, and the case's internal
    // memo read with it; both kept for the window's life.
    QString ScriptText;
    QString CaseMemo;
    TOxalScript TheScript;

    TOxalKbmClientQuery *YpQ;
    TOxalKbmClientQuery *VQ;
    TOxalHTMLabel *HeaderL;
    TOxalGrid *Gr;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar;
    QAction *DoReloadL;
    QAction *AddNewL;
    QAction *EditCardL;
    QAction *AutoNewAutoDocL;
    QAction *MasterL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoExportL;
    QAction *ExitL;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildActions();
    void buildGrid();
    QString caseSql() const;
    bool confirmNewDocument(const QString &typeName) const;
    // The composer of the generation, through its route; `from` names the
    // feature while the route is not filled.
    void openComposer(const QAction *from, bool currentGeneration, int ADocID, int ACaseID, int TypeID) const;
    bool loadScript();
    void prepareScript();
    TOxalScriptValue caseFieldValue(const QString &name) const;
    QString layoutFile() const;
};

// The documents of the case: an open window of the case comes forward, else
// one is made (with no case for an ID of 0 or less).
TOneCaseAutoDocsF *Vell_ShowCaseAutoDocs(int CaseID);
