#pragma once

#include "Vell_CollectionKinds.h"

#include <Vell_BaseSetSelect.h>

#include <QStringList>
#include <QVariantList>

class QAction;
class TOxalKbmClientSP;
struct TVell_CollActionLists;

// The saved sets of cases with, for the sets the manager check-marks, how
// their members fare in collection: promises, late promises, conversations
// with the debtor, promises without payment, the totals of promises, payments
// and initial debts, the paid percentage, and whether it reaches the target
// kept in the set's criteria.
class TVell_CollCaseSetDispF : public TVell_BaseSetSelectF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CollCaseSetDisp;

    explicit TVell_CollCaseSetDispF(QWidget *parent = nullptr);

    void Init_Form_Once();
    void Make_SQL() override;
    // Runs the list; the computed columns wait at "*" and zeros.
    void Get_Data();
    // The figures of every check-marked set, in list order; false when the
    // settings could not be read or the server refused a query.
    bool proc_each_set();
    void SelectARow() override;
    void FormClose(TOxalCloseAction &Action) override;

    // The statistics of one set from the figures kept for its members, its ID
    // bound for the "?".
    static QString StatisticsSql();
    // What PR_RECSET_COLLFIG_KEEP takes to keep the figures for these
    // settings: the four lists of action types and the debt field's column.
    static QVariantList FiguresSettings(const TVell_CollActionLists &lists);

    QAction *DoGetMoreL;

protected:
    void ListOpened() override;
    QString OwnerCondition(int owner) const override;

private:
    void makeFigureColumns();
    bool keepFiguresFor(const TVell_CollActionLists &lists);
    bool computeSet(TOxalKbmClientQuery &statistics, const QString &sql, int setID);
    void focusFirstComputed();
    QString layoutFile() const;

    TOxalKbmClientQuery *RQ;
    TOxalKbmClientQuery *StatQ;
    TOxalKbmClientSP *KeepSP;
    bool m_columnsMade = false;
};

// Brings the open window forward or opens it, searching at once when its
// "AutoLoad" setting says so.
void Vell_ShowCollCaseSetDisp();
