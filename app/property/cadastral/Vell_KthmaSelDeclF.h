#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_FormF.h>

#include <QList>
#include <QStringList>

class QGridLayout;
class TOxalBitBtn;
class TOxalHTMLCheckBox;

// A search of declarations as three parts kept for the found list and the
// payment forms: the column list, the joins and the WHERE clause.
struct TKthmaDeclQuery
{
    QStringList columns;
    QStringList joins;
    QStringList where;

    // The found list's statement and the IDs the payment forms print.
    QString listSql() const;
    QString idSql() const;
};

// A typed search text as an upper-case LIKE pattern ending in "%", its quotes
// doubled: a quote is searched for and can never end the literal.
QString Vell_KthmaLikePattern(const QString &typed);
// The branch and the branches below it by the branch's tree-code prefix; a
// branch whose category is gone has none and matches no declaration.
QString Vell_KthmaBranchCondition(const QString &treeCodePrefix);

// The search of cadastral declarations by bank branch, dates, follow-up
// state, address, title data, remarks and users. Each criterion is a tick
// box and its input, kept in the user's window settings between sessions
// (the two payment tick boxes excepted); the ticked ones, in a fixed order,
// become the WHERE clause of the list of found declarations, and of the
// payment forms of all of them.
class TKthmaSelDeclF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaSelDecl;
    static constexpr int UserAnswer = 111;
    static constexpr int CategoryAnswerBase = 20000;

    explicit TKthmaSelDeclF(QWidget *parent = nullptr);
    ~TKthmaSelDeclF() override;

    // The stored criteria and the branch setting; the first-time set-up.
    void Init_Criteria();
    void Prepare_SQL();
    void DoSearchLExecute();
    void ClearAllLExecute();
    void PayPrintLExecute();
    const TKthmaDeclQuery &Query() const { return m_query; }
    // The statement of the payment forms that the last payment print built.
    const QString &PaySql() const { return m_paySql; }

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    // The tick box or input of a criterion by its control name.
    TOxalHTMLCheckBox *Check(const QString &name) const;
    template <class Control>
    Control *Input(const QString &name) const
    {
        return findChild<Control *>(name);
    }

    TOxalBitBtn *BranchB;
    TOxalBitBtn *UserUpdB;
    TOxalBitBtn *UserInsB;

private:
    void buildCriteria();
    void buildButtons();
    QWidget *buildInput(int row);
    QString condition(int row) const;
    void storeCriteria();
    QList<QWidget *> storedControls(QStringList &keys) const;

    QGridLayout *m_grid;
    TKthmaDeclQuery m_query;
    QString m_paySql;
    QString m_branchColumn;
    int m_branchCateg = 0;
    TOxalBitBtn *m_askingUser = nullptr;
};

void Vell_ShowKthmaSelDecl();
