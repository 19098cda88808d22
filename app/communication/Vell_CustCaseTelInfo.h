#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxalNumEdit;

// The lookup of recorded calls by a number pattern, by a person or by a
// case: the phone records (or the case's opponents) above, their calls
// below, the calls of the current upper row only while "master-detail" is
// ticked. One window per client; reopening reuses it.
class TCustCaseTelInfoF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_TelCallsLookup;
    enum TMode { ModeNone = 0, ByNumber = 1, ByPerson = 2, ByCase = 3 };
    static constexpr int MinNumberChars = 7;

    explicit TCustCaseTelInfoF(QWidget *parent = nullptr);

    // Reads the window's stored key edits and mode, once.
    void Prepare();
    void Lookup(int Mode, const QString &Key);
    void Get_Data();
    void GotoPersonLExecute();
    void DoFlatLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    int Current_Mode = ByNumber;
    QRadioButton *ByTelOn;
    QRadioButton *BypersonOn;
    QRadioButton *ByCaseOn;
    QLineEdit *TelKeyEd;
    TOxalNumEdit *PersonKeyEd;
    TOxalNumEdit *CaseKeyEd;
    QLabel *InfoHTML;
    QCheckBox *MasterDetOn;
    TOxalGrid *Gr2;
    TOxalGridDBTableView *View2;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    TOxalKbmClientQuery *PhoneQ;
    TOxalKbmClientQuery *CallQ;
    QStatusBar *SB;
    QAction *GotoPersonL;
    QAction *DoFindL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoFlatL;
    QAction *DoExitL;

private:
    QWidget *buildKeys();
    void buildActions();
    QRadioButton *radioOf(int mode) const;
    void setMode(int mode);
    void setMasterDetailCaption();
    void queryByNumber();
    void queryByPerson();
    void queryByCase();
    void buildGrids();
    void applyMasterDetail();
    void showCallState();
    QString layoutFile() const;

    bool m_gridsBuilt = false;
    int Calls_SkipAfter = 0;
    QString Filter_MasterFld;
    QString Filter_DetFld;
};

// Mode 1 by a number, 2 by a person ID, 3 by a case ID (the key as text).
void Vell_ShowCustCaseTelInfo(int Mode, const QString &Key);
