/*
 * Lists the rows of T_ENSH_DOCS in a grid, ordered by date and optionally limited to a date range,
 * and opens the chosen row in its card. The constructor builds the actions and the criteria,
 * Prepare restores the saved criteria, and FormClose writes them back. A search builds its
 * statement from the criteria, while a reload runs the statement already held. DoReloadL carries
 * the state between them: an edit of the criteria disables it and a successful search enables it.
 */
#include "Vell_AllEnshDocs.h"

#include "Vell_OneEnshDoc.h"

#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_Today.h>
#include <Oxal_DateTime.h>
#include <Vell_ToolActions.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString EnshDocsSection = u"ALL_ENSHMA_DOCS"_s;

} // namespace

TAllEnshDocF::TAllEnshDocF(QWidget *parent)
    : TEnshmaGridF(u"All_Enshma_Docs.dat"_s, parent)
{
    // The actions come first because the signals connected in buildCriteria end in criteriaEdited,
    // which uses DoNewSearchL and DoReloadL.
    buildActions();
    Body->insertWidget(1, buildCriteria());
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { OpenCardLExecute(); });
    resize(820, 520);
}

void TAllEnshDocF::buildActions()
{
    // An empty key sequence, passed as {}, leaves the action without a shortcut.
    const auto add = [this](const QString &name, const QString &caption, QKeySequence key, std::function<void()> work) {
        QAction *action = Vell_AddToolAction(this, Tools, name, caption, std::move(work));
        action->setShortcut(key);
        return action;
    };
    DoNewSearchL = add(u"DoNewSearchL"_s, u"Νέα Αναζήτηση"_s, QKeySequence(Qt::CTRL | Qt::Key_K),
                       [this] { DoNewSearchLExecute(); });
    DoReloadL = add(u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5), [this] { DoReloadLExecute(); });
    OpenCardL = add(u"OpenCardL"_s, u"Άνοιγμα Κάρτας Ενέργειας"_s, {}, [this] { OpenCardLExecute(); });
    NewDocL = add(u"NewDocL"_s, u"Νέα Αγορά Ενσήμων"_s, {}, [] { Vell_ShowOneEnshmaDoc(TVell_OneRecF::NewRecordID); });
    ExpandL = add(u"ExpandL"_s, u"Ανάπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Plus),
                  [this] { FullExpand_cxView(View1); });
    CollapseL = add(u"CollapseL"_s, u"Σύμπτυξη Όλων"_s, QKeySequence(Qt::ALT | Qt::Key_Minus),
                    [this] { FullCollapse_cxView(View1); });
    FlatL = add(u"FlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J),
                [this] { Oxal_MakeView_Flat(View1); });
    ColumnsL = add(u"ColumnsL"_s, u"Επιλογή Στηλών"_s, QKeySequence(Qt::Key_F6), [this] { View1->showCustomization(); });
    ExportL = add(u"ExportL"_s, u"Εξαγωγή"_s, {}, [this] { DoExportViewLExecute(); });
    ExitL = add(u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape), [this] { CloseWindow(); });
    // Nothing has been searched yet, so there is no statement to run again.
    DoReloadL->setEnabled(false);
}

QWidget *TAllEnshDocF::buildCriteria()
{
    auto *criteria = new QWidget(this);
    RangeOn = new QCheckBox(u"Χρονικό Διάστημα:"_s, criteria);
    RangeOn->setObjectName(u"RangeOn"_s);
    RangeE = new TOxalDateFromTo(criteria);
    RangeE->setObjectName(u"RangeE"_s);
    // The range control builds its condition on this column, and SearchSQL only puts it in
    // parentheses.
    RangeE->SQLField = u"ENSHDOC_DATE"_s;
    auto *layout = new QHBoxLayout(criteria);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RangeOn);
    layout->addWidget(RangeE);
    layout->addStretch(1);
    // The switch and both dates count as criteria. A date changed while RangeOn is off therefore
    // also disables the reload, although the statement would come out the same.
    connect(RangeOn, &QCheckBox::toggled, this, [this] { criteriaEdited(); });
    connect(RangeE, &TOxalDateFromTo::OnChangeFrom, this, [this] { criteriaEdited(); });
    connect(RangeE, &TOxalDateFromTo::OnChangeTo, this, [this] { criteriaEdited(); });
    return criteria;
}

// Changed criteria wait for a new search: the list no longer shows them.
void TAllEnshDocF::criteriaEdited()
{
    DoNewSearchL->setEnabled(true);
    DoReloadL->setEnabled(false);
}

void TAllEnshDocF::Prepare()
{
    SetBasCaption(u"Αγορές Ενσήμων"_s);
    IniSection = EnshDocsSection;
    ReadPosSize_FromIni();
    const TDateTime today = Oxal_Today();
    // Without saved values the range is today to today and the switch is off, so the first search
    // lists every document with a positive ID.
    IniReadDateFromTo(u"Range"_s, *RangeE, today, today, oxalptBetween);
    // A saved true makes setChecked emit toggled and so runs criteriaEdited, which leaves the
    // reload disabled as it should be before a search.
    RangeOn->setChecked(IniReadBool(u"RangeOn"_s, false));
    Init_CxGrids({Gr1}, false);
}

QString TAllEnshDocF::SearchSQL()
{
    // The condition on the ID keeps a where clause in place, so the range can simply be added with
    // "and". With the switch off the result is "select * from T_ENSH_DOCS where ENSHDOC_ID > 0
    // order by ENSHDOC_DATE".
    QString sql = u"select * from T_ENSH_DOCS where ENSHDOC_ID > 0"_s;
    if (RangeOn->isChecked())
        sql += u" and ("_s + RangeE->SQLScript() + u')';
    return sql + u" order by ENSHDOC_DATE"_s;
}

bool TAllEnshDocF::DoNewSearchLExecute()
{
    // The typed dates are checked first, so an unreadable one stops the search before any query is
    // opened. On either failure DoReloadL keeps the state it had.
    if (!Oxal_TypedDatesReadable(this) || !OpenQuery(SearchSQL()))
        return false;
    DoReloadL->setEnabled(true);
    return true;
}

// The statement of the last search, whatever the criteria show now.
bool TAllEnshDocF::DoReloadLExecute()
{
    // The enabled state doubles as the mark that a search has succeeded since the criteria last
    // changed. It is tested here too because the method is public and can be called without the
    // action.
    return DoReloadL->isEnabled() && RunQuery();
}

// The columns come from the first answer's fields, the count under the IDs.
void TAllEnshDocF::SetUpColumns()
{
    Create_cxView_Fields(View1, nullptr, {u"ENSHDOC_ID"_s}, true);
    View1->setEditing(false);
    View1->setFooterVisible(true);
}

void TAllEnshDocF::OpenCardLExecute()
{
    // The action, the double click and the Enter key all arrive here, so this one test covers
    // them: before the first search, or with no rows found, nothing opens.
    if (VQ->isActive() && !VQ->isEmpty())
        Vell_ShowOneEnshmaDoc(VQ->fieldByName(u"ENSHDOC_ID"_s).asInteger());
}

bool TAllEnshDocF::FormKeyDown(QKeyEvent *event)
{
    // Qt reports the main Enter key and the keypad one as different keys. They open the card only
    // while the table has the focus; elsewhere, as in the date fields, they go on to the form's
    // own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && View1->table()->hasFocus()) {
        OpenCardLExecute();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TAllEnshDocF::FormClose(TOxalCloseAction &Action)
{
    // The names must stay the same as those Prepare reads, or the criteria are not restored at the
    // next opening.
    IniWriteDateFromTo(u"Range"_s, *RangeE);
    iniWriteBool(u"RangeOn"_s, RangeOn->isChecked());
    TEnshmaGridF::FormClose(Action);
}

void Vell_ShowEnshmaDocs()
{
    auto *list = Vell_ShowEnshmaGrid<TAllEnshDocF>();
    if (!list)
        return;
    // The focus is set from the event loop, once the current event has been handled. With Gr1 as
    // the context object, Qt drops the call if the grid is destroyed first.
    QTimer::singleShot(0, list->Gr1, [list] { list->Gr1->setFocus(); });
}
