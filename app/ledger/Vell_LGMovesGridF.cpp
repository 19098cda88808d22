/*
 * Runs the grid window that the list of found moves and an account's journal share. The
 * constructor makes the actions and ties row changes and double clicks to their handlers. The
 * handlers read the query's current row through RowValue() and open the document, case or person
 * it names; a 0 there means there is nothing to open. What a new search does is left to the
 * derived class.
 */
#include "Vell_LGMovesGridF.h"

#include "Vell_LGDocOpener.h"
#include "Vell_LGMoveRows.h"

#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Vell_Routes.h>
#include <Vell_ToolActions.h>

#include <QAction>
#include <QKeyEvent>
#include <QTableView>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString NoOpponentText = u"Δεν έχει ορισθεί Αντίδικος στην Υπόθεση αυτή!"_s;

} // namespace

TVell_LGMovesGridF::TVell_LGMovesGridF(const QString &layoutFile, bool Journal, QWidget *parent)
    : TEnshmaGridF(layoutFile, parent, u"LGMOVES_GRID"_s)
    , m_journal(Journal)
{
    // The actions must exist before rowChanged() runs, as it enables and disables them through
    // their pointers.
    buildActions(Journal);
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { ShowDocLExecute(); });
    connect(View1, &TOxalGridTableView::focusedRowChanged, this, [this] { rowChanged(); });
    rowChanged();
    resize(1000, 600);
}

QAction *TVell_LGMovesGridF::addAction(const QString &name, const QString &caption, const QKeySequence &key,
                                       std::function<void()> work)
{
    QAction *action = Vell_AddToolAction(this, Tools, name, caption, std::move(work));
    // An empty key sequence leaves the action without a shortcut.
    action->setShortcut(key);
    return action;
}

void TVell_LGMovesGridF::buildActions(bool Journal)
{
    const Qt::KeyboardModifier groups = Journal ? Qt::ControlModifier : Qt::AltModifier;
    DoReloadL = addAction(u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5), [this] { DoReloadLExecute(); });
    DoNewSearchL = addAction(u"DoNewSearchL"_s, u"Νέα Αναζήτηση"_s,
                             Journal ? QKeySequence(Qt::Key_F5) : QKeySequence(Qt::CTRL | Qt::Key_9),
                             [this] { DoNewSearchLExecute(); });
    // The work reads the check state when it runs; Qt flips a checkable action before it emits
    // triggered().
    ShowSubTotalsL = addAction(u"ShowSubTotalsL"_s, u"Εμφάνιση Συνόλων Ομαδοποιήσεων"_s, {},
                               [this] { View1->setGroupFooters(ShowSubTotalsL->isChecked()); });
    ShowSubTotalsL->setCheckable(true);
    FlatL = addAction(u"FlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J),
                      [this] { Oxal_MakeView_Flat(View1); });
    ExpandL = addAction(u"ExpandL"_s, u"Ανάπτυξη Όλων [Ctrl+]"_s, QKeySequence(groups | Qt::Key_Plus),
                        [this] { FullExpand_cxView(View1); });
    CollapseL = addAction(u"CollapseL"_s, u"Σύμπτυξη Όλων (Ctrl -)"_s, QKeySequence(groups | Qt::Key_Minus),
                          [this] { FullCollapse_cxView(View1); });
    ColumnsL = addAction(u"ColumnsL"_s, u"Προσαρμογή"_s, QKeySequence(Qt::Key_F6), [this] { View1->showCustomization(); });
    BestFitL = addAction(u"BestFitL"_s, u"Άριστο Πλάτος Στηλών"_s, {}, [this] {
        for (int i = 0; i < View1->columnCount(); ++i)
            View1->applyBestFit(i);
    });
    // Both person cards share one handler, told apart by the field that holds the person's ID and
    // by the kind.
    CustCardL = addAction(u"CustCardL"_s, u"=> Κάρτα Πελάτη"_s, {}, [this] { PersonCardLExecute(u"YP_CUST"_s, CustomerKind); });
    AntiCardL = addAction(u"AntiCardL"_s, u"=> Κάρτα Αντιδίκου"_s, {}, [this] { PersonCardLExecute(u"YP_ANTI"_s, OpponentKind); });
    ShowDocL = addAction(u"ShowDocL"_s, u"Εμφάνιση Πράξης"_s, {}, [this] { ShowDocLExecute(); });
    CaseCardL = addAction(u"CaseCardL"_s, u"Κάρτα Υπόθεσης"_s, QKeySequence(Qt::ALT | Qt::Key_Return),
                          [this] { CaseCardLExecute(); });
    CaseActionsL = addAction(u"CaseActionsL"_s, u"Κινήσεις Υπόθεσης"_s, QKeySequence(Qt::CTRL | Qt::Key_Return),
                             [this] { CaseActionsLExecute(); });
    ExitL = addAction(u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape), [this] { CloseWindow(); });
}

void TVell_LGMovesGridF::DoReloadLExecute()
{
    RunQuery();
}

void TVell_LGMovesGridF::ReadGridSettings()
{
    ShowSubTotalsL->setChecked(IniReadBool(u"ShowSubTotals"_s, true));
    // setChecked() does not emit triggered(), so the footers are set here as well.
    View1->setGroupFooters(ShowSubTotalsL->isChecked());
    Init_CxGrids({Gr1}, false);
}

// The columns of the first answer, the hidden ones out of sight and the
// count under the dates.
void TVell_LGMovesGridF::SetUpColumns()
{
    Create_cxView_Fields(View1, nullptr, {u"LD_DATE"_s}, true);
    SetHidden_cxView_Fields(View1, Vell_LGMoveHiddenColumns(), true);
    View1->setEditing(false);
    View1->setFooterVisible(true);
    View1->setGroupByBoxVisible(true);
    View1->setGroupFooters(ShowSubTotalsL->isChecked());
    // Comes after Create_cxView_Fields(), because the colouring is attached to the columns present
    // at this moment.
    Vell_ColourLGMoveRows(*View1, m_journal);
    rowChanged();
}

int TVell_LGMovesGridF::RowValue(const QString &FieldName) const
{
    // An inactive query is ruled out before its fields are touched. A missing field, an empty
    // answer and a null value all give 0, so callers can test for a value above 0 alone.
    if (!VQ->isActive() || VQ->isEmpty() || VQ->fieldIndex(FieldName) < 0)
        return 0;
    const TOxalField &field = VQ->fieldByName(FieldName);
    return field.isNull() ? 0 : field.asInteger();
}

void TVell_LGMovesGridF::rowChanged()
{
    // Customer and opponent are read from the case, so without one all four actions are off.
    const bool withCase = RowValue(u"LM_YPOTH"_s) > 0;
    for (QAction *action : {CaseCardL, CaseActionsL, CustCardL, AntiCardL})
        action->setEnabled(withCase);
}

void TVell_LGMovesGridF::ShowDocLExecute()
{
    // An empty LD_CATEG arrives as 0, for which the opener has no window, so nothing opens.
    if (const int document = RowValue(u"LD_ID"_s); document > 0)
        Vell_OpenLGDoc(this, document, RowValue(u"LD_CATEG"_s));
}

void TVell_LGMovesGridF::CaseCardLExecute()
{
    // Tested here although the action is disabled without a case, since the method is public and
    // can be called directly.
    if (const int caseID = RowValue(u"LM_YPOTH"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(CaseCardL->text(), caseID);
}

void TVell_LGMovesGridF::CaseActionsLExecute()
{
    if (const int caseID = RowValue(u"LM_YPOTH"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(CaseActionsL->text(), caseID, false);
}

// Prefix holds the whole field name, YP_CUST or YP_ANTI. A case with no opponent brings a warning,
// while a missing customer ends quietly.
void TVell_LGMovesGridF::PersonCardLExecute(const QString &Prefix, int Kind)
{
    if (RowValue(u"LM_YPOTH"_s) <= 0)
        return;
    const int person = RowValue(Prefix);
    if (person <= 0) {
        if (Kind == OpponentKind)
            OxalMessageDlg(NoOpponentText, mkWarning, {OxalCap_Ok}, 1);
        return;
    }
    const QString flag = Kind == CustomerKind ? u"CUST_ISFP"_s : u"ANTI_ISFP"_s;
    // Only "+" counts as true; a null or any other text gives false.
    const bool natural = VQ->fieldByName(flag).asString() == u"+"_s;
    Vell_Routes().Persons.Vell_OpenPersonCardByKind.Run(Kind == CustomerKind ? CustCardL->text() : AntiCardL->text(),
                                                        person, Kind, natural);
}

bool TVell_LGMovesGridF::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a plain Return is taken here; with Alt or Ctrl it belongs to the shortcuts of CaseCardL
    // and CaseActionsL. When the table has no focus, the key goes to the base class.
    if (enter && event->modifiers() == Qt::NoModifier && View1->table()->hasFocus()) {
        ShowDocLExecute();
        return true;
    }
    return TEnshmaGridF::FormKeyDown(event);
}

void TVell_LGMovesGridF::FormClose(TOxalCloseAction &Action)
{
    // Uses the same key that ReadGridSettings() reads, so that the state of the footers can be
    // restored.
    iniWriteBool(u"ShowSubTotals"_s, ShowSubTotalsL->isChecked());
    TEnshmaGridF::FormClose(Action);
}
