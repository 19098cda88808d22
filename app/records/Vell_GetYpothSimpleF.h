#pragma once

#include "Vell_RecordsKinds.h"

#include <Vell_FormF.h>

#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TOxalKbmClientQuery;

// The quick case search: the user picks what the key is (case ID, file code
// A or B, the customer's or the opponent's name, or one of the office's own
// text or number fields of cases), types it and gets the case's card or
// actions, or the list of the matching cases. The statement comes from the
// program's case-search builder, and the hits become a server-side set of
// cases.
class TVell_getYpothSimpleF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_QuickCaseSearch;
    static constexpr int CaseSetType = 34;
    // What to open of a single case found by its ID.
    enum TWhatOpen { OpenCaseCard = 0, OpenCaseActions = 1 };
    // The key kinds of the fixed part of the key list; the office's fields
    // are known by their field IDs.
    enum TKeyKind { KindHeading = 0, KindCaseID = 1, KindArc1 = 2, KindArc2 = 3, KindCustName = 4, KindAntiName = 5 };

    explicit TVell_getYpothSimpleF(QWidget *parent = nullptr);
    ~TVell_getYpothSimpleF() override;

    void FormClose(TOxalCloseAction &Action) override;

    // Fills the lists and reads the window's settings, as it is first shown.
    void Prepare();
    // False, after the message, when the key cannot be searched.
    bool Get_Search_Kind();
    // The set of the hits in RecSetID (below 0 on failure) and RecSetCount;
    // false when nothing was searched.
    bool Create_RecSet();
    void DoFindLExecute();
    void DoExitLExecute();
    void DoPrintLExecute();
    void DoComplexLExecute();

    // Selects the key kind's line (the first of the list when it has none).
    void SelectKeyKind(int kind);
    int SelectedKeyKind() const;
    void SelectWhatOpen(int what);
    int SelectedWhatOpen() const;

    static bool IsUserTextKind(int kind) { return kind > 10000 && kind < 10100; }
    static bool IsUserNumberKind(int kind) { return kind > 10200 && kind < 10300; }

    int Search_Kind = KindHeading;
    int KeyInt = -1;
    QString KeyStr;
    double GivenFloatkey = 0;
    int RecSetID = -1;
    int RecSetCount = 0;
    bool Criterio_Dept = false;

    QListWidget *KeyLB;
    QLineEdit *KeyEd;
    QListWidget *WhatOpenLB;
    QLabel *DeptMarker;
    QPushButton *FindB;
    QPushButton *ExitB;
    QPushButton *PrintB;
    QPushButton *ComplexB;
    QAction *DoFindL;
    QAction *DoExitL;
    QAction *DoPrintL;
    QAction *DoComplexL;
    TOxalKbmClientQuery *RQ;

private:
    void buildWidgets();
    void buildKeys();
    void Fill_KeyList();
    void addHeading(const QString &text);
    void addKind(const QString &text, int kind);
    void addUserFields(int groupType);
    void Fill_WhatOpenList();
    bool minimumLengthMet();
    QVariant searchValue();
    int firstCaseOfSet();
};

// The find-cases entry: the complex search when the user's mode asks for it
// and it is installed, otherwise the quick search.
void Vell_SelectCases();
// Opens the quick search or brings it forward.
void Vell_ShowQuickCaseSearch();
