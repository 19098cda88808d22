#pragma once

#include "Vell_KthmaRepListF.h"
#include "Vell_KthmaSelDeclF.h"
#include "Vell_PropertyKinds.h"

class TOxalHTMLabel;

// The declarations that a search found: one window, which every new search
// fills again with its query.
class TKthmaAllDeclF : public TKthmaRepListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaFoundDecls;

    explicit TKthmaAllDeclF(QWidget *parent = nullptr);
    void TakeQuery(const TKthmaDeclQuery &query) { m_query = query; }
    void EditCardLExecute() override;
    // The focused row's case, opponent and case actions; nothing on an empty list.
    void CaseCardLExecute();
    void OpponentLExecute();
    void CaseActionsLExecute();

    QAction *CaseCardL;
    QAction *OpponentL;
    QAction *CaseActionsL;
    QAction *NewSearchL;

protected:
    QString DataSql() const override;
    QStringList HiddenColumns() const override;
    std::span<const TListColumn> Columns() const override;

private:
    int focused(const QString &field) const;

    TKthmaDeclQuery m_query;
};

// The declarations of one case, where new ones are made; without a case it
// asks for one (F6, or a click on its header).
class TKthmaACaseDeclsF : public TKthmaRepListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaCaseDecls;
    static constexpr int CasePickerAnswer = 285;

    explicit TKthmaACaseDeclsF(QWidget *parent = nullptr);
    // Reads the case and shows its header and caption; an ID of 0 or less
    // shows the header that asks for a case.
    void SetCase(int caseId);
    int CaseID() const { return m_caseId; }
    void EditCardLExecute() override;
    void NewDeclLExecute();
    void SelectCaseLExecute();
    void CallBack(TOxalFormF *W, int What, void *P) override;

    TOxalHTMLabel *Header;
    QAction *NewDeclL;
    QAction *SelectCaseL;
    QAction *CaseCardL;
    QAction *CaseActionsL;
    QAction *ChooseColumnsL;
    bool CanInsert = false;

protected:
    QString DataSql() const override;
    QStringList HiddenColumns() const override;
    std::span<const TListColumn> Columns() const override;
    void ColumnsReady() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_caseId = 0;
};

void Vell_ShowKthmaAllDecl(TKthmaSelDeclF *Search);
void Vell_ShowCaseKthmaDecls(int CaseID);
