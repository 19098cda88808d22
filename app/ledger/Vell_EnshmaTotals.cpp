/*
 * Lists the stamp types with their pieces and worth, one row for each type, with a footer that
 * adds up pieces and amounts. The base form runs the statement from TotalsSQL, and its first
 * success calls SetUpColumns, which binds columns to the names the statement returns.
 * Vell_ShowEnshmaTotals opens the window and starts the first search; later ones come from the
 * window's own action.
 */
#include "Vell_EnshmaTotals.h"

#include <Oxal_GridColumn.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridSummary.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Vell_ToolActions.h>

#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString TotalsSection = u"ENSHMA_TOTALS"_s;

} // namespace

TEnshmaTotalsF::TEnshmaTotalsF(QWidget *parent)
    : TEnshmaGridF(u"Enshma_Totals.dat"_s, parent)
{
    DoNewSearchL = Vell_AddToolAction(this, Tools, u"DoNewSearchL"_s, u"Νέα Αναζήτηση"_s, [this] { DoNewSearchLExecute(); });
    DoNewSearchL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    ExportL = Vell_AddToolAction(this, Tools, u"ExportL"_s, u"Εξαγωγή"_s, [this] { DoExportViewLExecute(); });
    ExitL = Vell_AddToolAction(this, Tools, u"ExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    resize(760, 480);
}

// Pieces times value is summed per type, so the value follows the type's
// current price, exact in cents.
QString TEnshmaTotalsF::TotalsSQL()
{
    return u"execute block returns (ID integer, ENSHTY_CATEG integer, ENSHTY_DESCR varchar(80) character set UTF8, "
           "ENSHTY_VALUE EMONEY_TYPE, PIECES integer, AMOUNT EMONEY_TYPE) as\n"
           "begin\n"
           "  for select ENSHTY_ID, ENSHTY_CATEG, substring(ENSHTY_DESCR from 1 for 80), coalesce(ENSHTY_VALUE, 0)\n"
           "      from T_ENSHMA_TYPES order by ENSHTY_ID\n"
           "      into :ID, :ENSHTY_CATEG, :ENSHTY_DESCR, :ENSHTY_VALUE do\n"
           "  begin\n"
           "    select coalesce(sum(ENSHMOVE_PIECES * ENSHMOVE_INOUT), 0) from T_ENSH_MOVES\n"
           "      where ENSHMOVE_ENSHTYPE = :ID into :PIECES;\n"
           "    AMOUNT = PIECES * ENSHTY_VALUE;\n"
           "    suspend;\n"
           "  end\n"
           "end"_s;
}

void TEnshmaTotalsF::Prepare()
{
    SetBasCaption(u"Σύνολα Ενσήμων"_s);
    // Set before ReadPosSize_FromIni, which reads the window's place.
    IniSection = TotalsSection;
    ReadPosSize_FromIni();
    Init_CxGrids({Gr1}, false);
}

bool TEnshmaTotalsF::DoNewSearchLExecute()
{
    return OpenQuery(TotalsSQL());
}

void TEnshmaTotalsF::SetUpColumns()
{
    View1->deleteAllColumns();
    struct Column
    {
        QString field, caption, sumFormat;
        int width;
    };
    const QList<Column> columns = {{u"ID"_s, u"ID"_s, {}, 50},
                                   {u"ENSHTY_CATEG"_s, u"Κατηγορία"_s, {}, 70},
                                   {u"ENSHTY_DESCR"_s, u"Είδος Ενσήμου"_s, {}, 260},
                                   {u"ENSHTY_VALUE"_s, u"Αξία"_s, {}, 90},
                                   {u"PIECES"_s, u"Τεμάχια"_s, u"###0"_s, 80},
                                   {u"AMOUNT"_s, u"Σύνολο"_s, u"#,##0.00"_s, 110}};
    for (const Column &wanted : columns) {
        TOxalGridColumn *column = View1->createColumn(wanted.field);
        column->fieldName = wanted.field;
        column->caption = wanted.caption;
        column->editing = false;
        column->width = wanted.width;
        // An empty format means no footer sum: adding up ids, categories or unit prices would tell
        // nothing.
        if (!wanted.sumFormat.isEmpty())
            View1->footerSummaryItems().append({View1->indexOfColumn(column), TOxalGridSummaryKind::Sum,
                                                TOxalGridSummaryPosition::Footer, wanted.sumFormat, {}});
    }
    View1->columnsChanged();
    View1->summariesChanged();
    View1->setFooterVisible(true);
    View1->setEditing(false);
}

void Vell_ShowEnshmaTotals()
{
    auto *form = Vell_ShowEnshmaGrid<TEnshmaTotalsF>();
    // None also when the window was already open: it is brought forward with the rows it had, and
    // the search is not run again.
    if (!form)
        return;
    form->DoNewSearchLExecute();
    form->Gr1->setFocus();
}
