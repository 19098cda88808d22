#pragma once

#include "Vell_DocumentsKinds.h"

#include <Oxal_Types.h>
#include <Vell_FormF.h>

#include <memory>

class QLabel;
class QToolBar;
class TOneEnClass;
class TOneEnCustomF;
class TOxalAction;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridColumn;
class TOxalGridDBTableView;
class TOxalHTMLabel;
struct TVell_FormScript;

// The stamp lines of one action: listed, added through the stamp-type
// picker, deleted, proposed by the office's stored script and handed back to
// the action, which writes them when it is saved. Line states: 1 new, 2 as
// loaded, 4 deleted (hidden), 8 changed. The window writes nothing to the
// database.
class TOneEnEnshmaF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneEnEnshma;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;
    enum TLineState { LineNew = 1, LineLoaded = 2, LineDeleted = 4, LineChanged = 8 };

    explicit TOneEnEnshmaF(QWidget *parent = nullptr);
    ~TOneEnEnshmaF() override;

    // The action and the card that opened the window (its rights and amount
    // edits are read); the window starts locked.
    void Init_Form(TOneEnClass &Action, TOxalFormF *Card);
    void LockFields(bool Locked);
    void Control_Edited(QObject *Sender) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    void DoEnterEditLExecute();
    void DoAddLExecute();
    void DoDeleteLExecute();
    void DoRefreshLExecute();
    void DoProposeLExecute();
    void DoSaveLExecute();
    void DoExitLExecute();
    void Load_And_Run_OneEn_Enshma_Script();
    // What the proposal script's two procedures do on this window.
    void Append_By_EnshTy_ID(int EnshTy_ID, int Pieces);
    void Append_By_Categ_Value(int Enshty_Categ, double AVal, int Pieces);

    TOneEnClass *BaseEnClass = nullptr;
    TOxalDataSet *LocalT;
    double ABaseVal = 0;
    TDateTime OldestEnshmaWhen = 0;
    std::shared_ptr<TVell_FormScript> EnshmaScript;
    TOxalGridColumn *PIECES_COL = nullptr;

    QToolBar *ToolBar1;
    QLabel *InfoLab;
    TOxalHTMLabel *HeaderHTM;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QLabel *BaseValLab;
    TOxalAction *DoEnterEditL;
    TOxalAction *DoAddL;
    TOxalAction *DoDeleteL;
    TOxalAction *DoRefreshL;
    TOxalAction *DoProposeL;
    TOxalAction *DoSaveL;
    TOxalAction *DoExitL;

private:
    TOneEnCustomF *card() const;
    bool canFullEdit() const;
    bool canLimitEdit() const;
    void showHeader();
    void loadLines();
    void buildColumns();
    TDateTime oldestLineTime() const;
    bool LocalTBeforePost(TOxalDataSet &Lines);
    void setLine(int TypeID, double Value, int Category, int Pieces);
    void markLineDeleted();
    void dropProposedLines();
    bool askBaseValue();
    bool zeroPiecesListed() const;
    double listedSum() const;
    void takeEconomicAmount(double Sum);
    bool declareProposal(TVell_FormScript &Object);
};

// Modal over the action card; 1 when the lines were handed back to the
// action, 2 otherwise (also in Appl_Info->ModalResultInt).
int Vell_ShowOneEnEnshma(TOneEnClass &Action, TOxalFormF *Card);
