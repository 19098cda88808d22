/*
 * Lets the user tick rows of a data view and turns the ticks into ID lists. A tick is the value of
 * the dataset's TEMP_SEL field, shown by a column that is made on demand and remembered in
 * Temp_Selection_Column. Work over the rows goes through walkMarks, which holds the view and
 * dataset still and then returns to the starting record. The collecting methods first post a
 * pending edit, then pass the IDs to MarksIdLines, which packs them into numbered lines.
 * Init_TempSelection forgets the column, after which a new one can be made.
 */
#include "OxalcxGridForm.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridStyleRepository.h"
#include "Oxal_GridSummary.h"
#include "Oxal_MainFormF.h"
#include "Oxal_Menus.h"
#include "Oxal_TextClean.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

const QString markField = u"TEMP_SEL"_s;

// ID-list lines: "/* " + the number of the line's first item padded to 5 +
// " */", then the items, each a comma and its text; the list's very first
// comma is a blank, so that the lines join into one SQL list.
class MarksIdLines
{
public:
    // The list is borrowed and may be null: the items are then still counted but no line is kept.
    MarksIdLines(QStringList *lines, int perLine) : m_lines(lines), m_perLine(perLine) {}

    void add(const QString &item)
    {
        // A new line starts when the count is a multiple of m_perLine. With 10 per line, the 11th
        // item finds m_count at 10, so its line is numbered 11 and begins with a comma.
        if (m_count % m_perLine == 0)
            m_line = u"/* "_s + Oxal_IntToStrPad(m_count + 1, 5) + u" */"_s;
        m_line += (m_count == 0 ? u' ' : u',') + item;
        if (++m_count % m_perLine == 0)
            flush();
    }
    // Must be called after the last add, or a part-filled line is lost. With 10 per line, 23 items
    // leave three to write here; after 20 the second line is already out, and the test keeps it
    // from being written twice.
    void finish()
    {
        if (m_count % m_perLine != 0)
            flush();
    }

private:
    void flush()
    {
        if (m_lines)
            m_lines->append(m_line);
    }

    QStringList *m_lines;
    int m_perLine;
    int m_count = 0;
    QString m_line;
};

QString marksId(const TOxalDataSet &ds, const QString &field)
{
    return Oxal_IntToStrPad(ds.fieldByName(field).asInteger(), 6);
}

int marksMark(const TOxalDataSet &ds)
{
    return ds.fieldByName(markField).asInteger();
}

void marksSetMark(TOxalDataSet &ds, int mark)
{
    // The record is posted at once, so the walk can move on with no edit left open.
    ds.edit();
    ds.fieldByName(markField).setInteger(mark);
    ds.post();
}

// Adds the ID to the table unless it holds it: true when it was added.
bool marksTakeOnce(TOxalDataSet &table, int id)
{
    // The locate moves the table's cursor, which is harmless as these tables serve only as sets of
    // IDs.
    if (table.locate(u"ID"_s, id))
        return false;
    table.append();
    table.fieldByName(u"ID"_s).setInteger(id);
    table.post();
    return true;
}

void marksPrepareTable(TOxalDataSet &table)
{
    // The fields are defined once, before the first opening; later calls find ID there and only
    // empty the table, so each collection starts with no IDs.
    if (!table.findField(u"ID"_s)) {
        table.addField(u"ID"_s, TOxalFieldType::Integer);
        table.addField(u"RECTYPE"_s, TOxalFieldType::Integer);
    }
    if (table.isActive())
        table.emptyTable();
    else
        table.open();
}

void marksClear(QStringList *list)
{
    if (list)
        list->clear();
}

} // namespace

// Does nothing here; walkMarks and TempSel_CreateColumn call it with false before their work and
// with true after it.
void TOxalcxGridFormF::TempSel_Enable_Details(bool) {}

void TOxalcxGridFormF::Init_TempSelection()
{
    Temp_Selection_Column = nullptr;
    if (TOxalMainFormF *main = Oxal_MainForm())
        main->Init_PopUpMenu(NoteRecsPopup);
}

// Callers check the view and its dataset first, as both are used here without a test.
void TOxalcxGridFormF::walkMarks(TOxalGridDBTableView *view, const std::function<void(TOxalDataSet &)> &work)
{
    TOxalDataSet &ds = *view->dataSet();
    const TOxalBookmark mark = ds.bookmark();
    view->beginUpdate();
    ds.disableControls();
    TempSel_Enable_Details(false);
    // The guard also runs when the work returns early or throws. The record is restored before the
    // controls are enabled, so they don't follow the walk, and the bookmark is tested because the
    // posts may have left it invalid.
    const auto restore = qScopeGuard([&] {
        if (ds.bookmarkValid(mark))
            ds.gotoBookmark(mark);
        ds.enableControls();
        view->endUpdate();
        TempSel_Enable_Details(true);
    });
    work(ds);
}

void TOxalcxGridFormF::TempSel_CreateColumn(TOxalGridDBTableView *AView)
{
    // One column serves the whole window: while it is remembered, a call for another view also
    // ends here.
    if (Temp_Selection_Column || !AView)
        return;
    DisplaySelectBoxL->setChecked(true);
    TempSel_Enable_Details(false);
    const auto done = qScopeGuard([this] { TempSel_Enable_Details(true); });
    TOxalGridColumn *column = AView->createColumn(u"TempSelectionColumn"_s);
    column->fieldName = markField;
    column->caption = u"Τσεκάρισμα"_s;
    column->width = 50;
    if (TOxalMainFormF *main = Oxal_MainForm()) {
        column->repositoryItem = main->BaseEditStyle->item(u"TempSelectionEd"_s);
        column->contentStyle = main->BaseGridStyles->style(u"TempSelectionStyle"_s);
    }
    AView->moveColumn(AView->indexOfColumn(column), 0);
    using P = TOxalGridSummaryPosition;
    // The marks written here are 0 or 1, so their sum is the number of ticked rows: 1, 0, 1 shows
    // 2.
    auto sum = [](P position) { return TOxalGridSummaryItem{0, TOxalGridSummaryKind::Sum, position, u"#####0"_s, {}}; };
    AView->footerSummaryItems().append(sum(P::Footer));
    AView->defaultGroupSummaryItems().append(sum(P::GroupFooter));
    AView->defaultGroupSummaryItems().append(sum(P::Group));
    // The summary lists were changed directly, so the view has to be told of it, and likewise of
    // the new column.
    AView->summariesChanged();
    AView->columnsChanged();
    AView->setEditing(true);
    AView->setCellSelection(true);
    Temp_Selection_Column = column;
}

// Mode -1 inverts the ticks, 1 ticks and 0 unticks. Rows that already hold the wanted mark are
// passed over, which saves an edit and a post on each.
void TOxalcxGridFormF::TempSel_Set_All_Checked(TOxalGridDBTableView *AView, int mode)
{
    if (!Temp_Selection_Column || !AView || !AView->dataSet())
        return;
    walkMarks(AView, [mode](TOxalDataSet &ds) {
        for (ds.first(); !ds.eof(); ds.next()) {
            const int mark = marksMark(ds);
            if (mode == -1)
                marksSetMark(ds, mark != 0 ? 0 : 1);
            else if ((mode == 0 && mark == 1) || (mode == 1 && mark == 0))
                marksSetMark(ds, mode);
        }
    });
}

void TOxalcxGridFormF::markSelected(TOxalGridDBTableView *view, const QString &IDFldName, int mark)
{
    if (!view || !view->dataSet())
        return;
    // The key may be several fields joined by semicolons, and their values are read from the view,
    // so each field needs a column there.
    const QStringList keys = IDFldName.split(u';');
    QList<int> columns;
    for (const QString &key : keys)
        if (TOxalGridColumn *column = view->columnByFieldName(key))
            columns.append(view->indexOfColumn(column));
    walkMarks(view, [&](TOxalDataSet &ds) {
        // With a key column missing, a locate on the remaining values could hit the wrong record,
        // so nothing is marked.
        if (columns.size() != keys.size())
            return;
        for (int row : view->selectedSourceRows()) {
            QVariantList values;
            for (int column : columns)
                values.append(view->sourceValue(row, column));
            // A selected row whose key isn't found in the dataset is skipped.
            if (ds.locate(keys.join(u';'), values))
                marksSetMark(ds, mark);
        }
    });
}

void TOxalcxGridFormF::TempSel_Check_Selected(TOxalGridDBTableView *AView, const QString &IDFldName)
{
    markSelected(AView, IDFldName, 1);
}

void TOxalcxGridFormF::TempSel_UnCheck_Selected(TOxalGridDBTableView *AView, const QString &IDFldName)
{
    markSelected(AView, IDFldName, 0);
}

void TOxalcxGridFormF::TempSel_Get_Checked_UnChecked(TOxalGridDBTableView *AView, const QString &IDFldName,
                                                     int &NotedCnt, int &UnNotedCnt, QStringList *NotedIDList,
                                                     QStringList *UnNotedIDList)
{
    NotedCnt = UnNotedCnt = 0;
    marksClear(NotedIDList);
    marksClear(UnNotedIDList);
    if (!AView || !AView->dataSet())
        return;
    const QStringList keys = IDFldName.split(u';');
    TempSel_CreateColumn(AView);
    TOxalDataSet &data = *AView->dataSet();
    // A tick still being edited is stored first, so that it counts in the walk.
    if (data.state() == TOxalDataSetState::Edit || data.state() == TOxalDataSetState::Insert)
        data.post();
    const bool cases = IDFldName == u"YP_ID;SY_ID";
    // A pair item holds two IDs, hence five to a line; the special pair lists only its first ID
    // and keeps ten.
    const int perLine = keys.size() == 2 && !cases ? 5 : 10;
    MarksIdLines noted(NotedIDList, perLine);
    MarksIdLines unnoted(UnNotedIDList, perLine);
    walkMarks(AView, [&](TOxalDataSet &ds) {
        // For this pair the result is distinct first IDs, not rows, and one ticked row makes the
        // whole ID ticked. Rows 7 ticked, 7 unticked, 8 unticked, 8 unticked give 7 as noted and 8
        // as not noted, each counted once.
        if (cases) {
            marksPrepareTable(*TempSelT);
            marksPrepareTable(*TempUnSelT);
            for (ds.first(); !ds.eof(); ds.next())
                if (marksMark(ds) == 1 && marksTakeOnce(*TempSelT, ds.fieldByName(keys[0]).asInteger())) {
                    noted.add(marksId(ds, keys[0]));
                    ++NotedCnt;
                }
            // A second pass is needed because an unticked row may come before the ticked row of
            // the same ID; TempSelT has to be complete before it is asked.
            for (ds.first(); !ds.eof(); ds.next()) {
                const int id = ds.fieldByName(keys[0]).asInteger();
                if (marksMark(ds) == 0 && !TempSelT->locate(u"ID"_s, id) && marksTakeOnce(*TempUnSelT, id)) {
                    unnoted.add(marksId(ds, keys[0]));
                    ++UnNotedCnt;
                }
            }
            // This leaves only the lambda; the finish calls below still write the last lines.
            return;
        }
        for (ds.first(); !ds.eof(); ds.next()) {
            QString item = marksId(ds, keys[0]);
            if (keys.size() == 2)
                item += u'|' + marksId(ds, keys[1]);
            const bool checked = marksMark(ds) != 0;
            (checked ? noted : unnoted).add(item);
            ++(checked ? NotedCnt : UnNotedCnt);
        }
    });
    unnoted.finish();
    noted.finish();
}

void TOxalcxGridFormF::TempSel_Get_Checked(TOxalGridDBTableView *AView, const QString &IDFldName,
                                           const QString &SecondFldName, int &NotedCnt, QStringList *NotedIDList,
                                           QStringList *UnNotedIDList)
{
    NotedCnt = 0;
    marksClear(NotedIDList);
    marksClear(UnNotedIDList);
    if (!AView || !AView->dataSet())
        return;
    // Only the first field of a joined key is used here; the second ID comes from SecondFldName.
    const QString first = IDFldName.split(u';').value(0);
    TempSel_CreateColumn(AView);
    TOxalDataSet &data = *AView->dataSet();
    if (data.state() == TOxalDataSetState::Edit || data.state() == TOxalDataSetState::Insert)
        data.post();
    MarksIdLines firsts(NotedIDList, 10);
    MarksIdLines seconds(UnNotedIDList, 10);
    walkMarks(AView, [&](TOxalDataSet &ds) {
        for (ds.first(); !ds.eof(); ds.next())
            if (marksMark(ds) == 1) {
                firsts.add(marksId(ds, first));
                // The list named for unticked IDs receives the second field of the same ticked
                // rows. Both lists grow together, so the nth item of one belongs with the nth of
                // the other; repeated IDs are kept.
                seconds.add(marksId(ds, SecondFldName));
                ++NotedCnt;
            }
    });
    firsts.finish();
    seconds.finish();
}
