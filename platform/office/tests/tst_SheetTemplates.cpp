// Templates as an office keeps them: looks, merged ranges, widths, heights
// and formulas, written with libxlsxwriter, filled from live data sets and
// read back with the program's reader, with orcus-xlsx and with LibreOffice
// Calc; formulas and merges carried around bands; details nested under
// their master; the output file replaced whole, the template never written.

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormulaReferences.h>
#include <Oxal_SheetReport.h>
#include <Oxal_Workbook.h>

#include <TavrionOrcus.h>
#include <TavrionSpreadsheets.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
namespace templatesTest {

// The same colour reads back as FFFFFF99 from the program's reader, with the alpha in front, and
// as rgb(255,255,153) in the HTML of orcus.
constexpr lxw_color_t AmountFill = 0xFFFF99;
const QString OfficeName = u"Δικηγορικό Γραφείο Παπαδόπουλου"_s;
const QString StatementName = u"Κατάσταση κινήσεων"_s;

// "Κινήσεις": the office and the title each in a merged range over A:D,
// the column captions, a band of the moves (text, date, amount with its
// fill and border, twice the amount), and under it the sum of the amounts.
QString statementTemplate(const QString &file)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Κινήσεις");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    format_set_align(bold, LXW_ALIGN_CENTER);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    format_set_font_name(date, "Arial");
    format_set_font_size(date, 9);
    format_set_italic(date);
    format_set_underline(date, LXW_UNDERLINE_SINGLE);
    format_set_font_color(date, 0x1F497D);
    format_set_align(date, LXW_ALIGN_RIGHT);
    format_set_align(date, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(date);
    lxw_format *amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    format_set_bg_color(amount, AmountFill);
    format_set_border(amount, LXW_BORDER_THIN);
    worksheet_set_column(sheet, 0, 0, 30, nullptr);
    worksheet_set_column(sheet, 2, 2, 15, nullptr);
    worksheet_set_row(sheet, 0, 30, nullptr);
    // Row 4 counted from 0 is sheet row 5, the band; its height has to be copied to the rows the
    // band adds.
    worksheet_set_row(sheet, 4, 20, nullptr);
    worksheet_merge_range(sheet, 0, 0, 0, 3, "<#CompanyName>", bold);
    worksheet_merge_range(sheet, 1, 0, 1, 3, "<#RepName>", nullptr);
    worksheet_write_string(sheet, 3, 0, "Περιγραφή", nullptr);
    worksheet_write_string(sheet, 3, 1, "Ημερομηνία", nullptr);
    worksheet_write_string(sheet, 3, 2, "Ποσό", nullptr);
    worksheet_write_string(sheet, 4, 0, "<#Moves.DESCR>", nullptr);
    worksheet_write_string(sheet, 4, 1, "<#Moves.WHEN>", date);
    worksheet_write_string(sheet, 4, 2, "<#Moves.AMOUNT>", amount);
    worksheet_write_formula(sheet, 4, 3, "=C5*2", nullptr);
    worksheet_write_string(sheet, 5, 1, "Σύνολο", nullptr);
    // The range covers just the band's one template row and has to grow with it, to C5:C7 for
    // three moves.
    worksheet_write_formula(sheet, 5, 2, "=SUM(C5:C5)", amount);
    workbook_close(book);
    return file;
}

struct Move
{
    QString description;
    QDate when;
    double amount;
};

// The amounts add up to 1814.75, the sum expected under the band. The list is a local static, so
// the returned reference stays valid.
const QList<Move> &moves()
{
    static const QList<Move> rows = {{u"Αγωγή κατά Νικολάου"_s, QDate(2024, 3, 10), 1234.5},
                                     {u"Έξοδα επίδοσης"_s, QDate(2024, 3, 11), 80},
                                     {u"Αμοιβή δικηγόρου"_s, QDate(2024, 3, 12), 500.25}};
    return rows;
}

// The caller owns the data set; a report is given a bare pointer, so the data set has to outlive
// the report's run. Appending leaves the cursor away from the first row, so the report must find
// its own way to the start.
std::unique_ptr<TOxalDataSet> movesDataSet()
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    dataSet->addField(u"DESCR"_s, TOxalFieldType::String, 80);
    dataSet->addField(u"WHEN"_s, TOxalFieldType::Date);
    dataSet->addField(u"AMOUNT"_s, TOxalFieldType::Float);
    dataSet->open();
    for (const Move &move : moves()) {
        dataSet->append();
        dataSet->fieldByName(u"DESCR"_s).setValue(move.description);
        dataSet->fieldByName(u"WHEN"_s).setValue(move.when);
        dataSet->fieldByName(u"AMOUNT"_s).setValue(move.amount);
        dataSet->post();
    }
    return dataSet;
}

// A sheet of text cells in memory: each row's texts from column A; a
// text beginning with "=" is a formula.
TOxalWorkbook bookOf(const QList<QStringList> &rows)
{
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    sheet.name = u"Φύλλο"_s;
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            const QString &text = rows[row][column];
            TOxalWorkbookCell cell = TOxalWorkbookCell::ofText(text);
            if (text.startsWith(u'=')) {
                // A formula cell starts as the number 0 and keeps its text without the "=", which
                // is also how the checks compare formulas.
                cell = TOxalWorkbookCell::ofNumber(0);
                cell.formula = text.mid(1);
            }
            // An empty text puts no cell there, so a row can begin at a later column, as the row
            // of the cases does.
            if (!text.isEmpty())
                sheet.setCell(column + 1, row + 1, cell);
        }
    }
    book.sheets << sheet;
    return book;
}

TOxalSheetTable numbers(int count)
{
    TOxalSheetTable table {{u"N"_s}, {}};
    for (int n = 1; n <= count; ++n)
        table.rows << QVariantList{n * 10};
    return table;
}

// How the cases follow their customer: not at all, by a filter, or by a
// range on their index by the customer, as the print windows keep their
// details.
enum DetailLink { Unlinked, Filtered, Ranged };

// Customers, and their cases narrowed to the customer each time the
// customers' cursor moves.
struct CustomersAndCases
{
    TOxalDataSet customers;
    TOxalDataSet cases;
    // Counts the moves of the customers' cursor, so a test can tell how often the report moved it.
    // It stays 0 for unlinked cases, where no handler is set.
    int scrolls = 0;

    // The rows go in before a handler or filter is set, so filling neither counts as scrolling nor
    // narrows the cases. The handlers and the filter capture this, so an object must not be copied
    // or moved once built.
    explicit CustomersAndCases(DetailLink link)
    {
        customers.addFields({{u"CUST_ID"_s, TOxalFieldType::Integer}, {u"NAME"_s, TOxalFieldType::String, 40}});
        cases.addFields({{u"YP_ID"_s, TOxalFieldType::Integer},
                         {u"CUST_ID"_s, TOxalFieldType::Integer},
                         {u"YP_ARC1"_s, TOxalFieldType::String, 20}});
        customers.open();
        cases.open();
        const QList<std::pair<int, QString>> people = {{1, u"Αλεξίου"_s}, {2, u"Βασιλείου"_s}, {3, u"Γεωργίου"_s}};
        for (const auto &[id, name] : people)
            add(customers, {id, name});
        // The cases of customers 1 and 3 alternate, so an unlinked band shows another order than a
        // nested one.
        const QList<std::tuple<int, int, QString>> files = {
            {10, 1, u"Α-10"_s}, {11, 3, u"Γ-11"_s}, {12, 1, u"Α-12"_s}, {13, 3, u"Γ-13"_s}};
        for (const auto &[id, customer, code] : files)
            add(cases, {id, customer, code});
        if (link == Ranged) {
            cases.addIndex(u"BY_CUST"_s, u"CUST_ID"_s);
            // The range is set in terms of the current index, so the index on CUST_ID has to be
            // chosen before the first scroll.
            cases.setIndexName(u"BY_CUST"_s);
            customers.afterScroll = [this](TOxalDataSet &) {
                ++scrolls;
                const QVariant customer = customers.fieldByName(u"CUST_ID"_s).value();
                // The same value at both ends keeps exactly one customer: 3 leaves Γ-11 and Γ-13.
                cases.setRange({customer}, {customer});
            };
            return;
        }
        if (link == Unlinked)
            return;
        // The filter reads the customer under the cursor at the time it is evaluated, and is not
        // told when that changes.
        cases.setFilter([this](const TOxalDataSet &row) {
            return row.fieldByName(u"CUST_ID"_s).value() == customers.fieldByName(u"CUST_ID"_s).value();
        });
        customers.afterScroll = [this](TOxalDataSet &) {
            ++scrolls;
            // Without this the cases would stay narrowed to the customer the cursor has just left.
            cases.refreshFilter();
        };
        cases.setFiltered(true);
    }

    // Values go by field position, and a null QVariant leaves the field null. Being static, it can
    // also fill a data set outside this struct.
    static void add(TOxalDataSet &dataSet, const QVariantList &values)
    {
        dataSet.append();
        for (int field = 0; field < values.size(); ++field)
            dataSet.field(field)->setValue(values[field]);
        dataSet.post();
    }
};

// Empty cells give empty texts, so the text of row n is at n - 1 and gaps between rows show in a
// comparison.
QStringList columnTexts(const TOxalWorkbookSheet &sheet, int column)
{
    QStringList texts;
    for (int row = 1; row <= sheet.lastRow(); ++row)
        texts << sheet.cell(column, row).text;
    return texts;
}

} // namespace templatesTest
} // namespace

// The looks and the output file go through run() and the disk. Formulas, merges, details and field
// names are checked with fill() on a book made in memory, which it changes in place;
// Oxal_MoveFormula() is also tried alone.
class TestSheetTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templateLooksAreKept();
    void formulaReferencesMove_data();
    void formulaReferencesMove();
    void formulasFollowTheirRows_data();
    void formulasFollowTheirRows();
    void mergesFollowTheirRows();
    void detailsFollowTheirMaster_data();
    void detailsFollowTheirMaster();
    void dataSetFieldsAreOfferedByName();
    void unopenedDataSetsWriteNoRows();
    void outputFilesAreWrittenWhole_data();
    void outputFilesAreWrittenWhole();

private:
    QTemporaryDir m_dir;
};

void TestSheetTemplates::templateLooksAreKept()
{
    using namespace templatesTest;
    const QString templ = statementTemplate(m_dir.filePath(u"EA0111_STATEMENT.xlsx"_s));
    const QString out = m_dir.filePath(u"Made_by_Statement.xlsx"_s);
    const std::unique_ptr<TOxalDataSet> moves = movesDataSet();
    TOxalSheetReport report;
    report.setValue(u"CompanyName"_s, OfficeName);
    report.setValue(u"RepName"_s, StatementName);
    report.setDataSet(u"Moves"_s, moves.get());
    QString error;
    QVERIFY2(report.run(templ, out, error), qPrintable(error));

    TOxalWorkbook original, book;
    // The template is read with the same reader because a width may be stored slightly different
    // from the number given to libxlsxwriter.
    QVERIFY2(Oxal_ReadWorkbook(templ, original, error), qPrintable(error));
    QVERIFY2(Oxal_ReadWorkbook(out, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    // A range is first column, first row, last column, last row, counted from 1: {1, 2, 4, 2} is
    // A2:D2.
    QCOMPARE(sheet.merges, (QList<TOxalCellRange>{{1, 1, 4, 1}, {1, 2, 4, 2}}));
    QCOMPARE(sheet.columnWidths, original.sheets.at(0).columnWidths);
    // The three moves take rows 5 to 7, and the band's height of 20 goes to each; rows without a
    // height of their own are not in the map.
    QCOMPARE(sheet.rowHeights, (QMap<int, double>{{1, 30}, {5, 20}, {6, 20}, {7, 20}}));
    QVERIFY(book.styles.value(sheet.cell(1, 1).style).bold);
    QCOMPARE(book.styles.value(sheet.cell(1, 1).style).horizontal, u"center"_s);
    TOxalCellStyle dateLook;
    dateLook.fontName = u"Arial"_s;
    dateLook.fontSize = 9;
    dateLook.italic = true;
    dateLook.underline = true;
    dateLook.fontColour = u"FF1F497D"_s;
    dateLook.horizontal = u"right"_s;
    dateLook.vertical = u"top"_s;
    dateLook.wrap = true;
    for (int row = 5; row <= 7; ++row) {
        const TOxalWorkbookCell &amount = sheet.cell(3, row);
        QCOMPARE(book.formatOf(amount.format), u"#,##0.00"_s);
        const TOxalCellStyle &look = book.styles.value(amount.style);
        QCOMPARE(look.fill, u"FFFFFF99"_s);
        QCOMPARE(look.borders[TOxalCellStyle::Bottom].line, u"thin"_s);
        QCOMPARE(book.formatOf(sheet.cell(2, row).format), u"dd/mm/yyyy"_s);
        QCOMPARE(book.styles.value(sheet.cell(2, row).style), dateLook);
        QCOMPARE(sheet.cell(4, row).formula, u"C%1*2"_s.arg(row));
    }
    QCOMPARE(sheet.cell(3, 8).formula, u"SUM(C5:C7)"_s);
    QCOMPARE(book.styles.value(sheet.cell(3, 8).style).fill, u"FFFFFF99"_s);

    // Another reader sees the same, formulas recalculated.
    const QStringList cells = TavrionOrcus::checkLines(out, error);
    QVERIFY2(!cells.isEmpty(), qPrintable(error));
    // The lines give sheet/row/column counted from 0, with the result last for a formula: 5/3 is
    // D6, where C6*2 gives 160, twice the 80 of the second move.
    for (const QString &line : {u"Κινήσεις/0/0:string:\"%1\""_s.arg(OfficeName), u"Κινήσεις/1/0:string:\"%1\""_s.arg(StatementName),
                                u"Κινήσεις/0/0:merge-width:4"_s, u"Κινήσεις/1/0:merge-width:4"_s,
                                u"Κινήσεις/4/0:string:\"Αγωγή κατά Νικολάου\""_s, u"Κινήσεις/6/2:numeric:500.25"_s,
                                u"Κινήσεις/5/3:formula:C6*2:160"_s, u"Κινήσεις/7/2:formula:SUM(C5:C7):1814.75"_s})
        QVERIFY2(cells.contains(line), qPrintable(line + u"\n"_s + cells.join(u'\n')));
    const QString html = TavrionOrcus::sheetHtml(out, u"Κινήσεις"_s, error);
    QVERIFY2(!html.isEmpty(), qPrintable(error));
    // Three amounts in the band and the sum below them carry the fill and the border.
    QCOMPARE(html.count(u"background-color: rgb(255,255,153)"_s), 4);
    QCOMPARE(html.count(u"border-bottom: solid 1px"_s), 4);

    // The spreadsheet program sums the three amounts when it opens the file.
    QHash<QString, QList<QStringList>> calc;
    QVERIFY2(TavrionSpreadsheets::readAsCalc({out}, calc, error), qPrintable(error));
    // Rows and columns count from 0 here, and value() gives an empty text past the end, so a short
    // sheet fails the comparison instead of stopping the program.
    const QList<QStringList> rows = calc.value(out);
    QCOMPARE(rows.value(4).value(0), u"Αγωγή κατά Νικολάου"_s);
    QCOMPARE(rows.value(5).value(1), u"03/11/2024"_s);
    QCOMPARE(rows.value(7).value(2), u"1814.75"_s);
    QCOMPARE(rows.value(6).value(3), u"1000.5"_s);
}

void TestSheetTemplates::formulaReferencesMove_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("moved");
    QTest::newRow("relative cell") << u"A1+B2"_s << 2 << 1 << u"B3+C4"_s;
    // A $ holds its own part alone: $A1 moves by row to $A4, A$1 by column to C$1.
    QTest::newRow("fixed parts stay") << u"$A1+A$1+$A$1"_s << 3 << 2 << u"$A4+C$1+$A$1"_s;
    QTest::newRow("range") << u"SUM(C5:D6)"_s << 1 << 0 << u"SUM(C6:D7)"_s;
    QTest::newRow("text in quotes") << u"\"A1\"&A1"_s << 1 << 0 << u"\"A1\"&A2"_s;
    // References with a sheet name stay as they are, the second corner of their range included;
    // the bare A1 moves.
    QTest::newRow("other sheets") << u"Άλλο!A1+'Φύλλο 2'!A1:B2+A1"_s << 1 << 0 << u"Άλλο!A1+'Φύλλο 2'!A1:B2+A2"_s;
    // LOG10 and the E5 in 1E5 have the form of cells and must not be taken for them.
    QTest::newRow("function names and numbers") << u"LOG10(A1)*1E5+TRUE"_s << 1 << 0 << u"LOG10(A2)*1E5+TRUE"_s;
}

void TestSheetTemplates::formulaReferencesMove()
{
    QFETCH(QString, formula);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, moved);
    QCOMPARE(Oxal_MoveFormula(formula, rows, columns), moved);
}

void TestSheetTemplates::formulasFollowTheirRows_data()
{
    // writtenRow is the row after the fill, counted from 1. With three rows the band takes rows 2
    // to 4 and what was row 3 is row 5; with none, row 3 becomes row 2.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("writtenRow");
    QTest::addColumn<QString>("formula");
    // The template: a title, a band of T with formulas beside it, then
    // formulas under it.
    QTest::newRow("band formula moves with its row") << 3 << 2 << 3 << u"A3*2"_s;
    QTest::newRow("running total keeps its fixed start") << 3 << 3 << 4 << u"SUM($A$2:A4)"_s;
    QTest::newRow("fixed reference to the title stays") << 3 << 4 << 4 << u"$A$1&A4"_s;
    QTest::newRow("sum under the band covers its rows") << 3 << 1 << 5 << u"SUM(A2:A4)"_s;
    QTest::newRow("reference below moves down") << 3 << 2 << 5 << u"A6"_s;
    QTest::newRow("other sheet kept") << 3 << 3 << 5 << u"Άλλο!A2+A6"_s;
    // The range A2:A2 has lost its row and falls back to A1:A1. Left at A2 it would sum itself,
    // since the formula has moved up into that cell.
    QTest::newRow("empty band: sum shrinks to the row above") << 0 << 1 << 2 << u"SUM(A1:A1)"_s;
    QTest::newRow("empty band: reference below moves up") << 0 << 2 << 2 << u"A3"_s;
}

void TestSheetTemplates::formulasFollowTheirRows()
{
    using namespace templatesTest;
    QFETCH(int, count);
    QFETCH(int, column);
    QFETCH(int, writtenRow);
    QFETCH(QString, formula);
    TOxalWorkbook book = bookOf({{u"Τίτλος"_s},
                                 {u"<#T.N>"_s, u"=A2*2"_s, u"=SUM($A$2:A2)"_s, u"=$A$1&A2"_s},
                                 {u"=SUM(A2:A2)"_s, u"=A4"_s, u"=Άλλο!A2+A4"_s},
                                 {u"Τέλος"_s}});
    TOxalSheetReport report;
    report.setTable(u"T"_s, numbers(count));
    QString error;
    QVERIFY2(report.fill(book, error), qPrintable(error));
    QCOMPARE(book.sheets.at(0).cell(column, writtenRow).formula, formula);
}

void TestSheetTemplates::mergesFollowTheirRows()
{
    using namespace templatesTest;
    TOxalWorkbook book = bookOf({{u"Τίτλος"_s}, {u"<#T.N>"_s, u"x"_s}, {u"Τέλος"_s}});
    TOxalWorkbookSheet &sheet = book.sheets[0];
    // In order: the title A1:C1, B2:C2 inside the band, A3:B3 below it, and D1:D3 running down
    // across the band.
    sheet.merges = {{1, 1, 3, 1}, {2, 2, 3, 2}, {1, 3, 2, 3}, {4, 1, 4, 3}};
    sheet.rowHeights = {{2, 18}, {3, 25}};
    TOxalSheetReport report;
    report.setTable(u"T"_s, numbers(3));
    QString error;
    QVERIFY2(report.fill(book, error), qPrintable(error));
    const TOxalWorkbookSheet &filled = book.sheets.at(0);
    // The band's merge on every written row; the one below moved down; one
    // across the band grows with it.
    QCOMPARE(filled.merges, (QList<TOxalCellRange>{{1, 1, 3, 1}, {2, 2, 3, 2}, {2, 3, 3, 3}, {2, 4, 3, 4},
                                                   {1, 5, 2, 5}, {4, 1, 4, 5}}));
    QCOMPARE(filled.rowHeights, (QMap<int, double>{{2, 18}, {3, 18}, {4, 18}, {5, 25}}));
}

void TestSheetTemplates::detailsFollowTheirMaster_data()
{
    using namespace templatesTest;
    QTest::addColumn<int>("link");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("cases");
    // Each customer followed by its own cases only, none for one without.
    const QStringList nestedNames{u"Πελάτης"_s, u"Αλεξίου"_s, u""_s, u""_s, u"Βασιλείου"_s,
                                  u"Γεωργίου"_s, u""_s, u""_s, u"Τέλος"_s};
    // Nine rows: the heading, Αλεξίου and two cases, Βασιλείου alone, Γεωργίου and two cases, the
    // end. The cases start one row below their customer, as in the template.
    const QStringList nestedCases{u"Υπόθεση"_s, u""_s, u"Α-10"_s, u"Α-12"_s, u""_s, u""_s, u"Γ-11"_s, u"Γ-13"_s, u""_s};
    QTest::newRow("filtered on the master's scroll") << int(Filtered) << nestedNames << nestedCases;
    QTest::newRow("ranged on the master's scroll") << int(Ranged) << nestedNames << nestedCases;
    // An unlinked data set under a band is a band of its own.
    QTest::newRow("not filtered")
        << int(Unlinked) << QStringList{u"Πελάτης"_s, u"Αλεξίου"_s, u"Βασιλείου"_s, u"Γεωργίου"_s, u""_s, u""_s, u""_s, u""_s, u"Τέλος"_s}
        << QStringList{u"Υπόθεση"_s, u""_s, u""_s, u""_s, u"Α-10"_s, u"Γ-11"_s, u"Α-12"_s, u"Γ-13"_s, u""_s};
}

void TestSheetTemplates::detailsFollowTheirMaster()
{
    using namespace templatesTest;
    QFETCH(int, link);
    QFETCH(QStringList, names);
    QFETCH(QStringList, cases);
    CustomersAndCases data{DetailLink(link)};
    // The cursor is put on the second customer, neither the first nor the last, so a report that
    // leaves it where its loop ended is noticed.
    data.customers.setPosition(1);
    const int scrollsBefore = data.scrolls;
    // The template is the same for the three links; whether the cases nest or follow as a band of
    // their own depends on the data sets alone.
    TOxalWorkbook book = bookOf({{u"Πελάτης"_s, u"Υπόθεση"_s}, {u"<#Cust.NAME>"_s}, {u""_s, u"<#Cases.YP_ARC1>"_s}, {u"Τέλος"_s}});
    TOxalSheetReport report;
    report.setDataSet(u"Cust"_s, &data.customers);
    report.setDataSet(u"Cases"_s, &data.cases);
    QString error;
    QVERIFY2(report.fill(book, error), qPrintable(error));
    QCOMPARE(templatesTest::columnTexts(book.sheets.at(0), 1), names);
    QCOMPARE(templatesTest::columnTexts(book.sheets.at(0), 2), cases);
    // The customers are back on the row they were on, their cases with them.
    QCOMPARE(data.customers.position(), 1);
    if (link != Unlinked) {
        // The handler ran once for each of the three customers and once for the way back.
        QCOMPARE(data.scrolls - scrollsBefore, 4);
        // Βασιλείου has no cases; two records here would mean they were still narrowed to
        // Γεωργίου.
        QCOMPARE(data.cases.recordCount(), 0);
    }
}

void TestSheetTemplates::dataSetFieldsAreOfferedByName()
{
    using namespace templatesTest;
    TOxalDataSet ypQ;
    ypQ.setObjectName(u"YpQ"_s);
    ypQ.addFields({{u"YP_USER"_s, TOxalFieldType::Integer}, {u"YP_NOTES"_s, TOxalFieldType::String, 20}});
    ypQ.open();
    CustomersAndCases::add(ypQ, {3, QVariant()});
    // One row with six cells: a field, a null field, two functions that answer, one that does not,
    // and a name the report lacks.
    TOxalWorkbook book = bookOf({{u"<#YpQ.YP_USER>"_s, u"<#YpQ.YP_NOTES>"_s, u"<#XGet_UserName(YpQ;YP_USER)>"_s,
                                  u"<#F(5)>"_s, u"<#Nothing(YpQ)>"_s, u"<#Unknown>"_s}});
    TOxalSheetReport report;
    report.setDataSet(u"YpQ"_s, &ypQ);
    QList<std::pair<QString, QVariant>> offered;
    report.OnCellValue = [&offered](const QString &field, QVariant &value) {
        // The value is kept before it is changed, so offered holds the 3 of the data set and not
        // the text put in the cell.
        offered.append({field, value});
        value = u"Χρήστης %1"_s.arg(value.toInt());
    };
    QList<QVariantList> calls;
    const auto record = [&calls](const QVariantList &parameters) {
        calls << parameters;
        // The answer goes to the cell without passing through OnCellValue: the one entry expected
        // in offered is the field's.
        return QVariant(u"κλήση"_s);
    };
    report.setFunction(u"XGet_UserName"_s, record);
    report.setFunction(u"F"_s, record);
    report.setFunction(u"Nothing"_s, [](const QVariantList &) { return QVariant(); });
    QString error;
    QVERIFY2(report.fill(book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    // The event's answer lands in the cell; a null field raises none and
    // stays empty, as do a function that sets nothing and an unknown name.
    QCOMPARE(offered, (QList<std::pair<QString, QVariant>>{{u"YpQ##YP_USER"_s, QVariant(3)}}));
    QCOMPARE(sheet.cell(1, 1).text, u"Χρήστης 3"_s);
    for (int column : {2, 5, 6})
        QCOMPARE(sheet.cell(column, 1).kind, TOxalWorkbookCell::Empty);
    // A function gets the names as texts, not the field's value; the calls follow the cells from
    // left to right.
    QCOMPARE(calls.value(0), (QVariantList{u"YpQ"_s, u"YP_USER"_s}));
    QCOMPARE(calls.value(1), (QVariantList{qlonglong(5)}));
    QCOMPARE(calls.value(1).value(0).typeId(), QMetaType::LongLong);
}

void TestSheetTemplates::unopenedDataSetsWriteNoRows()
{
    using namespace templatesTest;
    // It has fields but is not opened, so the band has no rows and its template row goes; the
    // report must not open it either.
    TOxalDataSet closed;
    closed.addFields({{u"YP_ARC1"_s, TOxalFieldType::String, 20}});
    TOxalWorkbook book = bookOf({{u"Υποθέσεις"_s}, {u"<#Closed.YP_ARC1>"_s}, {u"Τέλος"_s}});
    TOxalSheetReport report;
    report.setDataSet(u"Closed"_s, &closed);
    QString error;
    QVERIFY2(report.fill(book, error), qPrintable(error));
    QCOMPARE(columnTexts(book.sheets.at(0), 1), (QStringList{u"Υποθέσεις"_s, u"Τέλος"_s}));
    QVERIFY(!closed.isActive());
}

void TestSheetTemplates::outputFilesAreWrittenWhole_data()
{
    // An empty message stands for a run that succeeds. In the last two rows the output is the
    // template, once by a path whose text differs, so the files have to be compared and not the
    // strings.
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QString>("message");
    QTest::newRow("an existing file is replaced") << u"Made.xlsx"_s << false << QString();
    QTest::newRow("a failed run leaves no file") << u"Made.xlsx"_s << true << u"Άγνωστη συνάρτηση"_s;
    QTest::newRow("the template itself is refused") << u"EA0111_WHOLE.xlsx"_s << false << u"πάνω στο πρότυπό του"_s;
    QTest::newRow("the template by another path is refused") << u"./sub/../EA0111_WHOLE.xlsx"_s << false << u"πάνω στο πρότυπό του"_s;
}

void TestSheetTemplates::outputFilesAreWrittenWhole()
{
    using namespace templatesTest;
    QFETCH(QString, output);
    QFETCH(bool, failing);
    QFETCH(QString, message);
    // A directory for each data row, so the listing at the end shows this run alone; sub has to
    // exist for the path through it to lead back to the template.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
    const QString templ = statementTemplate(dir.filePath(u"EA0111_WHOLE.xlsx"_s));
    QFile templateFile(templ);
    QVERIFY(templateFile.open(QIODevice::ReadOnly));
    const QByteArray templateBytes = templateFile.readAll();
    templateFile.close();
    const QString out = dir.filePath(output);
    // The output gets older content unless it is the template, which exists already and must keep
    // its bytes.
    if (!QFile::exists(out)) {
        QFile previous(out);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("an older workbook");
    }
    const std::unique_ptr<TOxalDataSet> moves = movesDataSet();
    TOxalSheetReport report;
    // CompanyName and RepName are not set: unknown names leave their cells empty and do not fail
    // the run.
    report.setDataSet(u"Moves"_s, moves.get());
    const QString failingTemplate = dir.filePath(u"EA0111_FAILING.xlsx"_s);
    if (failing) {
        TOxalWorkbook bad = bookOf({{u"<#Missing(1)>"_s}});
        QString ignored;
        QVERIFY(Oxal_WriteWorkbookXlsx(bad, failingTemplate, ignored));
    }
    QString error;
    const bool done = report.run(failing ? failingTemplate : templ, out, error);
    QCOMPARE(done, message.isEmpty());
    // A text contains the empty one, so this holds for the successful row as well.
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(templateFile.open(QIODevice::ReadOnly));
    QCOMPARE(templateFile.readAll(), templateBytes);
    QFile written(dir.filePath(u"Made.xlsx"_s));
    // A failed run takes the older file away too. In the refused rows Made.xlsx was not made in
    // the first place.
    QCOMPARE(written.exists(), output == u"Made.xlsx"_s && !failing);
    if (written.exists()) {
        QVERIFY(written.open(QIODevice::ReadOnly));
        // A workbook is a zip package and starts with PK; the older text does not, so it was
        // replaced.
        QVERIFY(written.readAll().startsWith("PK"));
    }
    // Nothing half written is left beside the files.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Names with a leading dot are hidden on Unix and are listed there only because of
    // QDir::Hidden.
    for (const QString &name : left)
        QVERIFY2(!name.startsWith(u".~"_s), qPrintable(name));
}

QTEST_GUILESS_MAIN(TestSheetTemplates)
#include "tst_SheetTemplates.moc"
