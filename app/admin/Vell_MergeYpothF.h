#pragma once

#include "Vell_AdminKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TOxalDataSet;
class TOxalDateFromTo;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// Merges duplicate cases into the current case of the merge list: their
// persons join it and their actions, threads and everything else that names
// them move to it as they are, in one transaction.
class TMergeYpothF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MergeCases;
    static constexpr int RowLimit = 5000;
    enum TCriterion { ByID, ByArc1, ByArc2, ByOpponent, ByCustomer, ByBeginDate, CriteriaCount };

    explicit TMergeYpothF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;

    // The search of the ticked criteria; false when nothing was read.
    bool GetYpothBClick();
    // The result's current case into the merge list, unless it is there.
    void View1DblClick();
    void RemoveCurrent();
    // True when the merge ran to the end.
    bool MergeBClick();
    QString Get_SourceNames();
    // One call per case merged into the current one, as one statement batch.
    QStringList CasesBatch() const;

    QCheckBox *CriterionCB[CriteriaCount];
    QLineEdit *IDFromEd;
    QLineEdit *IDToEd;
    QLineEdit *Arc1Ed;
    QLineEdit *Arc2Ed;
    QLineEdit *AntiEd;
    QLineEdit *CustEd;
    TOxalDateFromTo *BegDateRange;
    QPushButton *GetYpothB;
    QPushButton *RemoveB;
    QPushButton *MergeB;
    TOxalKbmClientQuery *YpQ;
    TOxalDataSet *CasesT;
    TOxalGrid *YpGrid;
    TOxalGrid *CasesGrid;
    TOxalGridDBTableView *YpView;
    TOxalGridDBTableView *CasesView;

private:
    QWidget *buildCriteria();
    // The condition and its values of the ticked criteria.
    bool criteria(QStringList &conditions, QVariantList &params);
    QString entryText(const QString &lead) const;

    TOxal_ClientKbm_DM &m_dm;
};

// Opens the window or brings the open one forward.
void Vell_ShowMergeCases();
