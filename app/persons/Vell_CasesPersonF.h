#pragma once

#include "Vell_PersonF.h"

#include <Vell_PersonsRoutes.h>

#include <QStringList>

class QFrame;
class TOxalCheckedComboBox;
class TVell_PersonCardPage;

// What differs between the case lists of a customer's and an opponent's
// card: the role the person plays in T_CROSSYP, the alias of that link, the
// link columns listed first, the person of the other side that each case
// row names, the row limit, and the two texts of the deletion refusal and
// of the limit warning.
struct TVellCaseListKind
{
    int CrossKind = 0;
    QString CrossAlias;
    QString CrossColumns;
    QString OtherAlias;
    QString OtherColumn;
    QString OtherUserRole;
    bool AddToSqlHistory = false;
    QString LimitAdvice;
    QString DeletionRefusal;
    // The picker of the related person and its caption.
    TVell_Route<void(const QString &, int, TOxalFormF *)> TVell_PersonsRoutes::*RelatedPicker = nullptr;
    QString RelatedCaption;
};

// The person card of the parties of cases, customers and opponents: the
// extra page with the list of the person's cases filtered by status (and by
// department where the office restricts), the actions that open a listed
// case, its actions or the main person of its other side, the deletion that
// is refused while any case names the person, and the print of one person.
class TVellCasesPersonF : public TVellPersonF
{
    Q_OBJECT
public:
    static constexpr int CasesPageIndex = 7;

    TVellCasesPersonF(bool natural, int personKind, const TVellCaseListKind &listKind);
    ~TVellCasesPersonF() override;

    // The list of the person's cases, read on request.
    void DetLExecute();
    void Get_Ypoth();
    QString Make_SQL();
    // The limit of the list: 0 none.
    virtual int CaseLimit() const = 0;
    void OneYpLExecute();
    void OneYpEnLExecute();
    // The card of the main person of the other side of the current case.
    void GotoOtherLExecute();
    void DoPrintLExecute();
    void PGDrawTab();
    void ISysxBClick() override;

    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void FormClose(TOxalCloseAction &Action) override;

    // The pages other subsystems registered for the card's kind (see
    // Vell_PersonCardPages.h), in the order of their tabs.
    void Read_Data() override;
    void LockFields(bool Lock) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void DoStoreRecLExecute() override;
    // What the store writes in its one request: the card's tables, then the
    // queries of the pages that were read.
    QList<TOxalKbmClientQuery *> CardWriteTables() const;
    QList<TVell_PersonCardPage *> CardPages;
    // The page of the person's properties; none while properties are not in use.
    TVell_PersonCardPage *PropertiesPage = nullptr;

    QWidget *YpothPage;
    QFrame *Shape1;
    TOxalCheckedComboBox *Statlekt;
    TOxalGrid *CaseGr;
    TOxalGridDBTableView *CaseView;
    TOxalAction *DetL;
    TOxalAction *OneYpL;
    TOxalAction *OneYpEnL;
    TOxalAction *GotoOtherL;
    TOxalKbmClientQuery *Arxeio;
    QStringList NoWantedFld;
    bool Criterio_Dept = false;
    bool CasegridUpNowIsClosed = true;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    // The status filter with every status ticked; run by each Fill_Form.
    void Fill_StatusList();
    // The extra pages of Alt+5 to Alt+7: internal notes and collection when
    // their tabs show, then the cases.
    void Set_ExtraPages();

private:
    QWidget *buildCasesPage();
    void buildCardPages(int personKind);
    void cardPageShown(int index);
    void buildCaseActions();
    int currentCaseInt(const QString &field) const;

    const TVellCaseListKind m_listKind;
    QList<QList<int>> m_pageCallBackKinds;
};
