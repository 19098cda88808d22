/*
 * Runs the worksheet grid and its calculation. An edit passes through cellChanged, which marks the
 * form changed, normalises the cell and recolours the amounts when a start date changes;
 * m_normalising silences that handler while the code itself rewrites cells. TsekLinesHG turns the
 * filled rows into Lines, and Ypologise computes from these, fills MaT and DeT and shows the
 * totals. The remaining commands rearrange or fill rows through the same cell helpers, where lines
 * count from 1 although the widget's rows count from 0.
 */
#include "Vell_MTokoiPlus.h"

#include "Vell_InterestRates.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Colors.h>
#include <Oxal_ControlColors.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_DInput.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_GridNumberEditor.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SafeConvert.h>
#include <Oxal_Types.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Gives exactly ten characters; normaliseCell and paintAmounts take that length as the sign of a
// complete date.
const QString DateForm = u"dd/MM/yyyy"_s;
const QString Yes = u"Ν"_s;
const QString No = u"Ο"_s;
const QString ClearQuestion = u"Πρόκειται να σβήσετε όλα τα δεδομένα του πίνακα!\rΕίσθε σίγουροι;"_s;

QString generalForm(double value)
{
    return Oxal_GeneralFloat(value, 15, Oxal_LocaleDecimalSeparator());
}

// Cents of an amount as typed; throws EOxalConvertError when it is no number.
qint64 centsOf(const QString &text)
{
    // Rounding is needed because the product can fall just short: 0.29 * 100 is 28.999999999999996
    // in a double, which truncation would make 28 cents instead of 29.
    return qRound64(Oxal_Safe_StrToFloat(text) * 100);
}

// A zero date means no date and becomes a null QDate, so callers need only test isValid().
QDate cellDate(const QString &text)
{
    const TDateTime date = Oxal_Safe_StrToDate(text.trimmed());
    return date == 0 ? QDate() : Oxal_ToQDate(date);
}

bool isNumber(const QString &text)
{
    try {
        Oxal_Safe_StrToFloat(text);
        return true;
    } catch (const EOxalConvertError &) {
        return false;
    }
}

// The amounts as the last computation's form has them; the text itself
// stays in the general form that the validation writes.
class TAmountDelegate : public QStyledItemDelegate
{
public:
    // The form is the parent and so owns the delegate; the table does not take ownership of column
    // delegates.
    TAmountDelegate(TMTokoiPlF &form, int column) : QStyledItemDelegate(&form), m_form(form), m_column(column) {}

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString text = value.toString().trimmed();
        // hgformat is empty until the first Ypologise, so until then, and for text that is no
        // number, the cell shows its text unchanged.
        if (text.isEmpty() || !isNumber(text) || m_form.hgformat.isEmpty())
            return QStyledItemDelegate::displayText(value, locale);
        // Payments show two decimals even when the calculation runs without them; debts follow the
        // chosen form.
        const QString mask = m_column == TMTokoiPlF::ColPayment ? u"#.00"_s : m_form.hgformat;
        return Oxal_FormatFloat(mask, Oxal_Safe_StrToFloat(text), {});
    }

    // A letter typed into an amount would empty the cell when it is read
    // back; the cell's editor refuses it at the key instead.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return Oxal_NewGridNumberEditor(parent, Oxal_LocaleDecimalSeparator(), true);
    }

private:
    const TMTokoiPlF &m_form;
    int m_column;
};

QColor lineColour(int line)
{
    return line % 2 == 1 ? QColor(254, 237, 218) : Oxal_ToQColor(clInfoBk);
}

} // namespace

// Gives every cell an item, which CellText and SetCellText rely on because they use the item
// without a null test. The signal is connected last, so this filling does not count as an edit.
QWidget *TMTokoiPlF::buildGrid()
{
    Grid = new QTableWidget(Vell_WorksheetLines, ColumnCount, this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setHorizontalHeaderLabels({u"AA"_s, u"Υπολογιζόμενο"_s, u"Τοκιζόμενο"_s, u"Οφειλές"_s, u"Πληρωμές"_s,
                                     u"Ημερ."_s, u"Ημ.Εκκαθ."_s, u"Παρατηρήσεις"_s});
    Grid->verticalHeader()->setVisible(false);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    const QList<int> widths = {36, 96, 82, 96, 96, 86, 86, 200};
    for (int column = 0; column < ColumnCount; ++column)
        Grid->setColumnWidth(column, widths.at(column));
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setItemDelegateForColumn(ColDebt, new TAmountDelegate(*this, ColDebt));
    Grid->setItemDelegateForColumn(ColPayment, new TAmountDelegate(*this, ColPayment));
    for (int row = 0; row < Vell_WorksheetLines; ++row)
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem;
            item->setBackground(lineColour(row + 1));
            if (column == ColLine)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column == ColDebt || column == ColPayment)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(row, column, item);
        }
    // Blank flags normalise to Yes, so a new line counts and bears interest unless the user says
    // otherwise.
    for (int line = 1; line <= Vell_WorksheetLines; ++line)
        for (int column : {ColCounts, ColBears})
            normaliseCell(line, column);
    connect(Grid, &QTableWidget::itemChanged, this, &TMTokoiPlF::cellChanged);
    return Grid;
}

QString TMTokoiPlF::CellText(int line, int column) const
{
    return Grid->item(line - 1, column)->text();
}

// Changing the text raises itemChanged, so unless m_normalising is set the write is treated like a
// user's edit: normalised, recoloured and marked as a change.
void TMTokoiPlF::SetCellText(int line, int column, const QString &text)
{
    Grid->item(line - 1, column)->setText(text);
}

// Writes without marking the form changed or recolouring; callers do both themselves where needed.
// Amounts keep the given text, while flags and dates are normalised at once.
void TMTokoiPlF::putCell(int line, int column, const QString &text)
{
    const QScopedValueRollback<bool> quiet(m_normalising, true);
    SetCellText(line, column, text);
    if (column != ColDebt && column != ColPayment)
        normaliseCell(line, column);
}

void TMTokoiPlF::numberLines()
{
    const QScopedValueRollback<bool> quiet(m_normalising, true);
    for (int line = 1; line <= Vell_WorksheetLines; ++line)
        SetCellText(line, ColLine, QString::number(line));
}

// Entry point for edits and for writes made through SetCellText alone. Without the m_normalising
// test, the rewriting below would call this handler again.
void TMTokoiPlF::cellChanged(QTableWidgetItem *item)
{
    if (m_normalising)
        return;
    is_changed = true;
    const int line = item->row() + 1;
    normaliseCell(line, item->column());
    if (item->column() == ColStart)
        paintAmounts(line);
}

// Brings one cell to its standard form. Unreadable amounts and dates are blanked, so a mistake
// shows as an empty cell.
void TMTokoiPlF::normaliseCell(int line, int column)
{
    // The rollback restores the previous value, not false, so a call from within putCell leaves
    // its silence in force.
    const QScopedValueRollback<bool> quiet(m_normalising, true);
    const QString text = CellText(line, column);
    if (column == ColCounts || column == ColBears) {
        // A Latin O or o looks like the Greek letter in No but is another character, so it is
        // replaced. Anything else, a blank included, becomes Yes.
        if (text == u"O"_s || text == u"o"_s || text == No)
            SetCellText(line, column, No);
        else if (text != Yes)
            SetCellText(line, column, Yes);
    } else if (column == ColDebt || column == ColPayment) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            SetCellText(line, column, isNumber(trimmed) ? generalForm(Oxal_Safe_StrToFloat(trimmed)) : QString());
    } else if ((column == ColStart || column == ColEnd) && !text.isEmpty() && text.size() != 10) {
        const QDate date = cellDate(text);
        SetCellText(line, column, date.isValid() ? date.toString(DateForm) : QString());
    }
}

// Red marks an impossible start date; yellow marks one before the euro changeover while
// AutoCurrency is on. Any start text not ten characters long, a blank included, gives the line its
// ordinary stripe again.
void TMTokoiPlF::paintAmounts(int line)
{
    const QString start = CellText(line, ColStart);
    QColor colour = lineColour(line);
    if (start.size() == 10) {
        const QDate date = QDate::fromString(start, DateForm);
        if (!date.isValid())
            colour = Qt::red;
        else if (AutoCurrency && date < Vell_EuroChangeOver())
            colour = Qt::yellow;
    }
    // Setting a background also raises itemChanged, which would otherwise mark the form changed
    // for a mere colour.
    const QScopedValueRollback<bool> quiet(m_normalising, true);
    for (int column : {ColDebt, ColPayment})
        Grid->item(line - 1, column)->setBackground(colour);
}

void TMTokoiPlF::paintAllAmounts()
{
    for (int line = 1; line <= Vell_WorksheetLines; ++line)
        paintAmounts(line);
}

// The row is not accepted and the walk ends.
bool TMTokoiPlF::refuseRow(int line, bool &stop)
{
    stop = true;
    OxalMessageDlg(u"Σφάλμα στη Γραμμή %1"_s.arg(line), mkStop, {Oxal_MsgCancelCaption()}, 1);
    return false;
}

// Reads one row into Lines; `stop` ends the walk. False when the row is
// refused.
bool TMTokoiPlF::readLine(int line, bool &stop)
{
    const QString debtText = CellText(line, ColDebt).trimmed();
    const QString paymentText = CellText(line, ColPayment).trimmed();
    // A row without amounts is skipped, not refused: stop stays as it was, and the walk goes on
    // past the gap even if dates or remarks are filled in.
    if (debtText.isEmpty() && paymentText.isEmpty())
        return false;
    TVell_WorksheetLine read;
    read.row = line;
    qint64 amount = 0;
    bool bothGiven = false;
    try {
        if (!debtText.isEmpty())
            amount = centsOf(debtText);
        if (!paymentText.isEmpty()) {
            bothGiven = !debtText.isEmpty();
            // A payment is carried as negative cents: 12.50 in the payment column gives -1250. A
            // debt keeps the sign it was typed with.
            amount = -centsOf(paymentText);
            read.debt = false;
        }
    } catch (const EOxalConvertError &) {
        return refuseRow(line, stop);
    }
    // The validation's own rewriting is no edit of the user's.
    const QScopedValueRollback<bool> quiet(m_normalising, true);
    if (!debtText.isEmpty())
        SetCellText(line, ColDebt, generalForm(Oxal_Safe_StrToFloat(debtText)));
    if (!paymentText.isEmpty())
        SetCellText(line, ColPayment, generalForm(Oxal_Safe_StrToFloat(paymentText)));
    read.counts = CellText(line, ColCounts).trimmed() == Yes;
    read.bears = CellText(line, ColBears).trimmed() == Yes;
    // The row still goes on to the date checks and into Lines, but the false result and stop make
    // the whole validation fail.
    if (bothGiven) {
        stop = true;
        OxalMessageDlg(u"Σφάλμα στη γραμμή %1\rΣε κάθε γραμμή συμπληρώνετε\rΉ ποσό οφειλής  Ή ποσό πληρωμής. "
                       "Όχι και τα δύο!"_s.arg(line),
                       mkStop, {u"Ά&κυρο"_s}, 1);
    }
    read.start = cellDate(CellText(line, ColStart));
    read.end = cellDate(CellText(line, ColEnd));
    // The end must lie after the start, so a line starting and ending on the same day is refused,
    // as is one lacking either date.
    if (!read.start.isValid() || !read.end.isValid() || read.start >= read.end)
        return refuseRow(line, stop);
    SetCellText(line, ColStart, read.start.toString(DateForm));
    SetCellText(line, ColEnd, read.end.toString(DateForm));
    Vell_SetLineAmounts(read, amount, AutoCurrency);
    read.remarks = CellText(line, ColRemarks);
    Lines.append(read);
    return !bothGiven;
}

bool TMTokoiPlF::TsekLinesHG()
{
    Lines.clear();
    bool stop = false;
    bool passed = true;
    // False without stop is a blank row; only false together with stop fails the validation.
    for (int line = 1; line <= Vell_WorksheetLines && !stop; ++line)
        if (!readLine(line, stop) && stop)
            passed = false;
    usedlines = int(Lines.size());
    return passed;
}

// MID ties the two tables together: it is the grid line number in both, so each DeT period finds
// its MaT line.
void TMTokoiPlF::defineResultTables()
{
    MaT->setObjectName(u"MaT"_s);
    MaT->addFields({{u"MID"_s, TOxalFieldType::Integer}, {u"MBEG_DATE"_s, TOxalFieldType::Date},
                    {u"MEND_DATE"_s, TOxalFieldType::Date}, {u"MPOSO"_s, TOxalFieldType::Float},
                    {u"MPOSO_DRX"_s, TOxalFieldType::Float}, {u"mtokoi"_s, TOxalFieldType::Float},
                    {u"mtokoi_drx"_s, TOxalFieldType::Float}, {u"mparat"_s, TOxalFieldType::String, 255},
                    {u"mofeilh"_s, TOxalFieldType::Float}, {u"MOfeilh_drx"_s, TOxalFieldType::Float}});
    MaT->open();
    DeT->setObjectName(u"DeT"_s);
    DeT->addFields({{u"MID"_s, TOxalFieldType::Integer}, {u"DID"_s, TOxalFieldType::Integer},
                    {u"dbeg_date"_s, TOxalFieldType::Date}, {u"dend_date"_s, TOxalFieldType::Date},
                    {u"ddays"_s, TOxalFieldType::Integer}, {u"depitok"_s, TOxalFieldType::Float},
                    {u"dposo"_s, TOxalFieldType::Float}, {u"DPOSO_DRX"_s, TOxalFieldType::Float},
                    {u"dtokoi"_s, TOxalFieldType::Float}, {u"dtokoi_drx"_s, TOxalFieldType::Float}});
    DeT->open();
    // While a report runs, the periods of the line it stands on.
    DeT->setFilter([this](const TOxalDataSet &periods) {
        return MaT->isEmpty() || periods.fieldByName(u"MID"_s).asInteger() == MaT->fieldByName(u"MID"_s).asInteger();
    });
}

// Only appends, so both tables must have been reopened, and the DeT filter switched off,
// beforehand.
void TMTokoiPlF::fillResults(const TVell_WorksheetResult &result)
{
    const auto money = [](qint64 cents) { return double(cents) / 100; };
    for (const TVell_WorksheetLine &line : result.lines) {
        MaT->append();
        MaT->fieldByName(u"MID"_s).setInteger(line.row);
        MaT->fieldByName(u"MBEG_DATE"_s).setDate(line.start);
        MaT->fieldByName(u"MEND_DATE"_s).setDate(line.end);
        MaT->fieldByName(u"MPOSO"_s).setFloat(money(line.euro));
        MaT->fieldByName(u"MPOSO_DRX"_s).setFloat(money(line.drx));
        MaT->fieldByName(u"mtokoi"_s).setFloat(money(line.interestEuro));
        MaT->fieldByName(u"mtokoi_drx"_s).setFloat(money(line.interestDrx));
        // Cut to the declared size of the mparat field.
        MaT->fieldByName(u"mparat"_s).setString(line.remarks.left(255));
        // Amount and interest are added as cents and converted once: 100000 and 512 give 1005.12.
        MaT->fieldByName(u"mofeilh"_s).setFloat(money(line.euro + line.interestEuro));
        MaT->fieldByName(u"MOfeilh_drx"_s).setFloat(money(line.drx + line.interestDrx));
        MaT->post();
    }
    for (const TVell_WorksheetPeriod &part : result.periods) {
        DeT->append();
        DeT->fieldByName(u"MID"_s).setInteger(part.row);
        DeT->fieldByName(u"DID"_s).setInteger(part.number);
        DeT->fieldByName(u"dbeg_date"_s).setDate(part.period.start);
        DeT->fieldByName(u"dend_date"_s).setDate(part.period.end);
        DeT->fieldByName(u"ddays"_s).setInteger(part.period.days());
        // The rate is a whole number of ten-thousandths, so 72500 is stored as 7.25.
        DeT->fieldByName(u"depitok"_s).setFloat(double(part.period.rate) / 10000);
        DeT->fieldByName(u"dposo"_s).setFloat(money(part.euro));
        DeT->fieldByName(u"DPOSO_DRX"_s).setFloat(money(part.drx));
        DeT->fieldByName(u"dtokoi"_s).setFloat(money(part.interestEuro));
        DeT->fieldByName(u"dtokoi_drx"_s).setFloat(money(part.interestDrx));
        DeT->post();
    }
    // Appending leaves MaT on its last row; the outputs start from the first.
    MaT->first();
}

// Runs the whole calculation and returns false when a row is refused, in which case the tables
// have no new rows and Totals are zero. Printing and Word output call it first, so they work from
// the grid as it stands.
bool TMTokoiPlF::Ypologise()
{
    // A filter left on by an earlier print would tie DeT to the current MaT row while both are
    // being refilled.
    DeT->setFiltered(false);
    MaT->close();
    MaT->open();
    DeT->close();
    DeT->open();
    UseDecimals = UseDecOn->isChecked();
    hgformat = UseDecimals ? u"#.00"_s : u"#"_s;
    // The amount delegate reads hgformat while painting, so a new form shows only after a repaint.
    Grid->viewport()->update();
    Totals = {};
    if (!TsekLinesHG())
        return false;
    const TVell_WorksheetResult result = Vell_ComputeWorksheet(Lines, Vell_InterestRatesOf(*MT), UseDecimals);
    Totals = result.totals;
    fillResults(result);
    showTotals();
    return true;
}

// Shows the euro totals alone; payments are summed as negatives and shown without the sign.
void TMTokoiPlF::showTotals()
{
    const auto shown = [](qint64 cents) { return Oxal_FormatFloat(u"#,##0.00"_s, double(cents) / 100, {}); };
    TotalsLabel->SetHTMLText(
        {u"Τοκιζόμενα: <b>%1</b>  Μη Τοκιζόμενα: <b>%2</b>  Τόκοι: <b>%3</b><br>"_s.arg(
             shown(Totals.tokiz.euro), shown(Totals.mhTokiz.euro), shown(Totals.tokoi.euro)),
         u"Συν. Οφειλή: <b>%1</b>  Καταβολές: <b>%2</b>"_s.arg(shown(Totals.ofeilhs.euro),
                                                               shown(qAbs(Totals.katabolon.euro)))});
}

// The answer 1 stands for the first caption, Yes; anything else keeps the data.
bool TMTokoiPlF::askClearing()
{
    return OxalMessageDlg(ClearQuestion, mkQuestion, {OxalCap_Yes, Oxal_MsgCancelCaption()}, 2) == 1;
}

// Writes through the change handler, so blanked flags return to Yes, the amount colours fall back
// to the stripe and is_changed may be set; loading a file resets that afterwards.
void TMTokoiPlF::ClearAll()
{
    for (int line = 1; line <= Vell_WorksheetLines; ++line)
        for (int column = ColCounts; column <= ColRemarks; ++column)
            SetCellText(line, column, QString());
    NotesMemo->clear();
    // The totals of the lines just deleted no longer hold.
    Totals = {};
    showTotals();
}

void TMTokoiPlF::ClearLExecute()
{
    if (askClearing())
        ClearAll();
}

void TMTokoiPlF::DoSameDateLExecute()
{
    int count = 0;
    while (count < Vell_WorksheetLines && !CellText(count + 1, ColStart).isEmpty())
        ++count;
    for (int line = 2; line <= count; ++line)
        SetCellText(line, ColEnd, CellText(1, ColEnd));
}

// Copies without clearing the source, and leaves out the number column, which belongs to the
// position.
void TMTokoiPlF::moveRow(int from, int to)
{
    for (int column = ColCounts; column <= ColRemarks; ++column)
        SetCellText(to, column, CellText(from, column));
}

// Sorts by start date within the rows already in use, so blank rows stay where they are. If rows
// 2, 5 and 7 start in March, January and February of one year, order becomes 1, 2, 0 and row 2
// receives January, row 5 February and row 7 March.
void TMTokoiPlF::SortLExecute()
{
    if (!TsekLinesHG())
        return;
    // The accepted lines are ordered among the rows they stand on.
    QList<int> rows;
    // All texts are copied before any is written back, since a write may overwrite a row that is
    // still to be moved.
    QList<QStringList> cells;
    for (const TVell_WorksheetLine &line : Lines) {
        rows.append(line.row);
        QStringList texts;
        for (int column = ColCounts; column <= ColRemarks; ++column)
            texts.append(CellText(line.row, column));
        cells.append(texts);
    }
    QList<int> order(Lines.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so lines with the same start date keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return Lines.at(a).start < Lines.at(b).start; });
    for (qsizetype i = 0; i < order.size(); ++i)
        for (int column = ColCounts; column <= ColRemarks; ++column)
            SetCellText(rows.at(i), column, cells.at(order.at(i)).at(column - ColCounts));
    // Lines still has the order from before the sort and is read anew to match the grid.
    TsekLinesHG();
}

void TMTokoiPlF::DelOneLExecute()
{
    const int line = Grid->currentRow() + 1;
    if (line < 1)
        return;
    if (OxalMessageDlg(u"Πρόκειται να σβήσετε την επιλεγμένη γραμμή του πίνακα (# %1)!\rΕίσθε σίγουροι;"_s.arg(line),
                       mkQuestion, {OxalCap_Yes, Oxal_MsgCancelCaption()}, 2)
        != 1)
        return;
    // Runs downwards, so each row is copied up before its own content is replaced.
    for (int next = line; next < Vell_WorksheetLines; ++next)
        moveRow(next + 1, next);
    // The shift leaves the last line doubled, so its original is emptied.
    for (int column = ColCounts; column <= ColRemarks; ++column)
        SetCellText(Vell_WorksheetLines, column, QString());
    numberLines();
    Grid->setCurrentCell(line - 1, Grid->currentColumn());
}

void TMTokoiPlF::SetMultiLExecute()
{
    if (!OxalInputDlg(-1, -1, u"Επαναλαμβανόμενα Ποσά"_s,
                      u"Ορίστε Αρχική Ημερομηνία, Αριθμό Επαναλήψεων, Βήμα (σε μήνες), Αρχική Γραμμή(Σειρά) && Ποσό"_s,
                      u"DATE|!Ημερ.1ου ποσού|||\rINT|!# επαναλήψεων|1|1|198\rINT|!Εκκίνηση άπό τη γραμμή|1|1|12|\r"
                      "INT|!Βήμα (σε # μηνών)|1|1|12|\rFLOAT|Ποσό|0|0|0|"_s))
        return;
    const TVarArr_Type &answers = Appl_Info->Inp_Arr;
    // The answers count from 1 and follow the field list of the dialog: date, repetitions,
    // starting line, step in months, amount.
    const TDateTime first = Oxal_SafeVarToDate(answers[1]);
    FillRepeated(first == 0 ? QDate() : Oxal_ToQDate(first), Oxal_SafeVarToInt(answers[2]),
                 Oxal_SafeVarToInt(answers[3]), Oxal_SafeVarToInt(answers[4]), Oxal_SafeVarToFloat(answers[5]));
}

// Writes one debt line per repetition, each dated a fixed number of months after the one before.
// End dates are not written. The checks run before the first write, so a refused request leaves
// the grid untouched.
bool TMTokoiPlF::FillRepeated(const QDate &first, int repetitions, int firstRow, int months, double amount)
{
    const auto refuse = [](const QString &text) {
        OxalMessageDlg(text, mkStop, {Oxal_MsgCancelCaption()}, 1);
        return false;
    };
    if (!first.isValid())
        return refuse(u"Μη ορισθείσα ημερομηνία εκκίνησης!"_s);
    if (repetitions <= 2)
        return refuse(u"Μη αποδεκτός αριθμός επαναλήψεων!"_s);
    if (months <= 0)
        return refuse(u"Μη αποδεκτό βήμα (σε # μηνών)!"_s);
    if (firstRow < 1 || firstRow > 198)
        return refuse(u"Μη αποδεκτός αριθμός γραμμής!"_s);
    if (repetitions + firstRow >= 200)
        return true;
    for (int k = 1; k <= repetitions; ++k) {
        // Months are counted from the first date, not the previous one, so a shortened day does
        // not carry over. From 31/01/2023 in steps of one month, the second line gets index 1,
        // February, and day 28; the third gets March and day 31 again. From November in steps of
        // three, index 13 gives February of the next year.
        const int index = (k - 1) * months + first.month() - 1;
        const int year = first.year() + index / 12;
        const int month = index % 12 + 1;
        const int day = std::min(first.day(), QDate(year, month, 1).daysInMonth());
        const int line = firstRow + k - 1;
        putCell(line, ColCounts, Yes);
        putCell(line, ColBears, Yes);
        putCell(line, ColDebt, Oxal_FormatFloat(u"#####0.00"_s, amount, {}));
        putCell(line, ColStart, QDate(year, month, day).toString(DateForm));
        // putCell bypasses the change handler, so the colour, and is_changed after the loop, are
        // set by hand.
        paintAmounts(line);
    }
    is_changed = true;
    numberLines();
    return true;
}
