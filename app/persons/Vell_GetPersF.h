#pragma once

#include "Vell_PersonSearchSQL.h"

#include <Vell_FormF.h>

#include <QStringList>

class QComboBox;
class QFrame;
class QLineEdit;
class QSplitter;
class QToolButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLabel;
class TOxalKbmClientQuery;

// The search of persons: by name, phones, identity, tax number, contact,
// post code, address, serial number, collection phones or a user field of
// the kind, within the user's access levels, with the person's cases beside
// the customers' and opponents' pickers and a record set of the hits. The
// chosen person goes back to the window that asked through the exchange
// values 0 to 6 and its CallBack with this window's kind.
class TGetPersF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 194;
    // Button flags of the show routines.
    enum TButtonFlag { ShowSelect = 1, ShowCard = 2, ShowAdd = 8, HideNotSet = 512 };
    // HowCloseLB items.
    enum TCloseWhen { CloseOnChoice, CloseOnEdit, CloseOnStore, CloseNever };
    // Window messages between the person cards and their pickers.
    enum TPersonMessage { MsgClose = 33168, MsgSearchAgain = 33178, MsgCardEditing = 33180, MsgCardStored = 33181 };

    explicit TGetPersF(QWidget *parent = nullptr);
    ~TGetPersF() override;

    // Once per window, after WhatKind is set.
    void Init_FormCreate();
    // The caption, the buttons of the flags and the window that receives the choice.
    void Prepare_Show(const QString &Caption, int Flags, TOxalFormF *Caller);
    // No hits, no text and the first basis, as a newly opened window has.
    void StartNewSearch();

    virtual void Set_SQL();
    virtual void kartBClick();
    virtual void WhenSelectPerson();
    virtual void AddBClick();
    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void FormClose(TOxalCloseAction &Action) override;

    // Runs the search of the typed text; false when nothing could be read.
    bool prepare_data();
    // The search of Enter and of the search button: a single hit is taken at once.
    void getPersBClick();
    void GridBClick();
    void SelectBClick() { WhenSelectPerson(); }
    void MOBClick();
    void View1DblClick();
    void CasesBClick();
    void KindBChange();
    // The search-by item of the code (1 ... 12 or a user field's ID); false
    // when the list has none.
    bool SelectSearchBy(int Code);
    int SearchBy() const;
    // The statement of the last search; empty before the first.
    QString LastStatement() const;
    bool CasePanelShown() const;

    int WhatKind = 0;
    int WhatSetKind = 0;
    int Base_UsrDefFld = 0;
    bool UseSpecialAA = false;
    bool perm_ins = false;
    int Synall_restrict = 0;
    QString asked_key;
    QStringList SetFind_SQL;
    bool JustCreated = true;

    QFrame *RestrShape;
    TOxalHTMLabel *Label1;
    QComboBox *KindB;
    QComboBox *HowCloseLB;
    QLineEdit *ASKLEKT;
    QToolButton *getPersB;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    TOxalKbmClientQuery *VQ;
    QToolButton *kartB;
    QToolButton *ExitB;
    QToolButton *AddB;
    QToolButton *MOB;
    QToolButton *CasesB;
    QToolButton *GridB;
    QToolButton *SelectB;
    QToolButton *DetB;
    QToolButton *CustomizeB;
    QSplitter *Splitter;
    QWidget *CasePanel;
    TOxalGrid *Gr2;
    TOxalGridDBTableView *View2;
    TOxalKbmClientQuery *CaseQ;
    QStringList NoWantedFld;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    // The list of the customer or opponent picker; none elsewhere.
    virtual QString CaseListSQL() const { return {}; }

    TVell_PersonSearchParts LastSearch;
    bool Searched = false;

private:
    void buildWidgets();
    QWidget *buildTop();
    QWidget *buildButtons();
    void connectWidgets();
    void setUpKind();
    void fillKindB();
    void showRestriction();
    void setUpResultColumns();
    void Set_UseSpecialAA();
    void colourByKind();
    void loadCases();
    void setUpCaseColumns();
    void handBack(const QVariantList &values);
    void Get_SynallKind_Descr(const QVariant &Value, QString &AText) const;
    bool AltKey(int key);

    bool m_caseColumnsMade = false;
    int m_casePanelHeight = 180;
};

class TGetCustF : public TGetPersF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 150;
    using TGetPersF::TGetPersF;
    void AddBClick() override;

protected:
    QString CaseListSQL() const override;
};

class TGetAntiF : public TGetPersF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 151;
    using TGetPersF::TGetPersF;
    void AddBClick() override;

protected:
    QString CaseListSQL() const override;
};

class TGetLspF : public TGetPersF
{
    Q_OBJECT
public:
    using TGetPersF::TGetPersF;
    void AddBClick() override;
};

// The person kind of an other-persons picker's window kind: 152 lawyers of
// the other side, 153 notaries, 154 bailiffs, 155 external lawyers, 160
// contacts; 0 for any other.
int Vell_LspPickerPersonKind(int WindowKind);

void Vell_ShowPersonSearch(int PersonKind, const QString &Caption, int Flags, TOxalFormF *Caller);
void Vell_ShowCustPicker(const QString &Caption, int Flags, TOxalFormF *Caller);
void Vell_ShowAntiPicker(const QString &Caption, int Flags, TOxalFormF *Caller);
void Vell_ShowLspPicker(const QString &Caption, int Flags, int WindowKind, TOxalFormF *Caller);
