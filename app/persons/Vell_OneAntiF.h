#pragma once

#include "Vell_CasesPersonF.h"

class QLabel;
class TOxalCaptionBarButtons;

// The card of one opponent, window kind 402 keyed by his ID. Opponents are
// the debtors of the collection work: besides the person card the card reads
// and writes his collection rows and phones with him in one request each,
// shows the record he refers to and the records that refer to him on a bar
// of its own, marks a debtor who must not be disturbed, lists his cases,
// decides access by the cases the user handles, and on closing offers to add
// a newly stored opponent to one of the open case cards.
class TOneAntiF : public TVellCasesPersonF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 402;
    static constexpr int CaseCardKind = 300;
    static constexpr int OfferedCases = 4;

    TOneAntiF(bool natural, int personKind);
    ~TOneAntiF() override;

    static TOneAntiF *CreatePersRec(int WindKind, bool Natural, int PersonKind, int ID);

    void Init_Form(int PersonKind) override;
    void Create_Usr_Fields() override;
    void Prepare_Read() override;
    void Read_Data() override;
    void Open_Record() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    void DoStoreRecLExecute() override;
    void Do_DbUpdate() override;
    void Init_Grids() override;
    void FormClose(TOxalCloseAction &Action) override;
    int CaseLimit() const override;

    void SYSXID_COLL_SBAR_ONCLICK();
    void View3DblClick();
    void TelCycleLExecute();

    // The properties shortcut in the caption bar, shown while the opponent
    // has properties.
    TOxalCaptionBarButtons *CaptionButtons;
    TOxalKbmClientQuery *propExistQ;
    QLabel *NOCALLLAB;
    QLabel *SysxID_Coll_SBar = nullptr;
    TOxalAction *TelCycleL;
    int SysxID_Coll = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareAccessQuery(int PersonID);
    void buildPropertiesShortcut();
    void showPropertiesShortcut();
    void showNoCall();
    void showReferrals();
    void offerToOpenCases();
    bool addToCase(TOxalFormF *CaseCard);
    void postPendingEdits();

    bool m_openedForNew = false;
};

// Asks whether the new opponent is a natural or a legal person and opens his
// card, unless the card of a new opponent is open already.
void Vell_NewOpponent();
