// Templates filled as the print windows fill them: a template written with
// libxlsxwriter, filled with named values and tables, written and read back
// with the workbook reader.

#include <Oxal_DataSet.h>
#include <Oxal_SheetReport.h>
#include <Oxal_Workbook.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// "Κινήσεις": a header with the title and the office, a band of the moves,
// the total below it; a second sheet with a value alone.
QString movesTemplate(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(u"EA0111_MOVES.xlsx"_s);
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Κινήσεις");
    lxw_format *amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    // libxlsxwriter counts rows and columns from 0 and takes the row first; the reader's cell()
    // counts from 1 and takes the column first. The tag written at (2, 1) is read back as cell(2,
    // 3).
    worksheet_write_string(sheet, 0, 0, "<#RepName> - <#OfficeName>", nullptr);
    worksheet_write_string(sheet, 1, 0, "Ημερομηνία", nullptr);
    worksheet_write_string(sheet, 2, 0, "<#AllM.EN_DATE>", nullptr);
    // The lower-case tag has to find the table AllM and its field ET_LEKT, so names in tags match
    // without regard to case.
    worksheet_write_string(sheet, 2, 1, "<#allm.et_lekt>", nullptr);
    worksheet_write_string(sheet, 2, 2, "<#AllM.EN_CREDIT>", amount);
    worksheet_write_string(sheet, 2, 3, "Κωδ. <#Yp.YP_ARC1>", nullptr);
    worksheet_write_string(sheet, 3, 0, "Σύνολο", nullptr);
    worksheet_write_string(sheet, 3, 2, "<#Total>", amount);
    lxw_worksheet *second = workbook_add_worksheet(book, "Χρόνος");
    worksheet_write_string(second, 0, 0, "<#Tot_Time>", nullptr);
    worksheet_write_number(second, 0, 1, 7, nullptr);
    workbook_close(book);
    return file;
}

// The values follow from the row number, so a test can work them out again: row 1 is 11 March
// 2024, "Αμοιβή", 201.0. The kinds repeat after three rows, and a count of 0 gives the fields
// without rows.
TOxalSheetTable movesTable(int count)
{
    TOxalSheetTable table;
    table.fields = {u"EN_DATE"_s, u"ET_LEKT"_s, u"EN_CREDIT"_s};
    const QStringList types = {u"Αγωγή"_s, u"Αμοιβή"_s, u"Έξοδα επίδοσης"_s};
    for (int row = 0; row < count; ++row)
        table.rows << QVariantList{QDateTime(QDate(2024, 3, 10 + row), QTime(0, 0)), types.at(row % 3), 100.5 * (row + 1)};
    return table;
}

TOxalSheetReport movesReport(int count)
{
    TOxalSheetReport report;
    report.setValue(u"RepName"_s, u"Υπόθεση 77"_s);
    report.setValue(u"OfficeName"_s, u"Γραφείο Παπαδόπουλου"_s);
    // A fixed value and no sum of the moves, so the same number is expected under bands of three,
    // one or no rows.
    report.setValue(u"Total"_s, 250.75);
    report.setValue(u"Tot_Time"_s, 2.25);
    report.setTable(u"AllM"_s, movesTable(count));
    report.setTable(u"Yp"_s, {{u"YP_ARC1"_s}, {{u"Τ-77/2024"_s}}});
    return report;
}

// A workbook stores a date as the days since 30 December 1899, and that number is what the reader
// gives back: 10 March 2024 is 45361.
double days(const QDate &date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

} // namespace

// The cases run reports over templates written into m_dir and check what the reader finds in the
// output. runAndRead() is the shared path for the moves template, while the cases on functions and
// failures call run() themselves.
class TestSheetReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bandRepeatsPerRow_data();
    void bandRepeatsPerRow();
    void valuesKeepTheirKind();
    void cellValuesAreOffered();
    void functionsTakeTheirParameters();
    void badTemplatesStopTheRun_data();
    void badTemplatesStopTheRun();

private:
    bool runAndRead(const TOxalSheetReport &report, TOxalWorkbook &book, QString &error);
    QTemporaryDir m_dir;
};

// An output left by an earlier case is removed first, so what is read can come only from this run.
// The reader is called only when the run succeeded, and error holds the reason of whichever step
// failed.
bool TestSheetReport::runAndRead(const TOxalSheetReport &report, TOxalWorkbook &book, QString &error)
{
    const QString out = m_dir.filePath(u"Made_by_Tavrion.xlsx"_s);
    QFile::remove(out);
    return report.run(movesTemplate(m_dir), out, error) && Oxal_ReadWorkbook(out, book, error);
}

void TestSheetReport::bandRepeatsPerRow_data()
{
    QTest::addColumn<int>("moves");
    QTest::newRow("three moves") << 3;
    QTest::newRow("one move") << 1;
    QTest::newRow("no moves") << 0;
}

void TestSheetReport::bandRepeatsPerRow()
{
    QFETCH(int, moves);
    TOxalWorkbook book;
    QString error;
    QVERIFY2(runAndRead(movesReport(moves), book, error), qPrintable(error));
    QCOMPARE(book.sheets.size(), 2);
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    QCOMPARE(sheet.name, u"Κινήσεις"_s);
    QCOMPARE(sheet.cell(1, 1).text, u"Υπόθεση 77 - Γραφείο Παπαδόπουλου"_s);
    QCOMPARE(sheet.cell(1, 2).text, u"Ημερομηνία"_s);
    const TOxalSheetTable table = movesTable(moves);
    for (int row = 0; row < moves; ++row) {
        // The date is compared as its serial number. The band starts in sheet row 3, so the last
        // of three moves is looked for in row 5.
        QCOMPARE(sheet.cell(1, 3 + row).number, days(QDate(2024, 3, 10 + row)));
        QCOMPARE(sheet.cell(2, 3 + row).text, table.rows.at(row).at(1).toString());
        QCOMPARE(sheet.cell(3, 3 + row).number, 100.5 * (row + 1));
        // Another table's field in a band takes that table's first row.
        QCOMPARE(sheet.cell(4, 3 + row).text, u"Κωδ. Τ-77/2024"_s);
    }
    // The rows below the band moved down by what it added.
    QCOMPARE(sheet.cell(1, 3 + moves).text, u"Σύνολο"_s);
    // One template row becomes as many as there are moves, so the total from template row 4 lands
    // in row 6 for three moves, in row 4 for one and in row 3 for none.
    QCOMPARE(sheet.cell(3, 3 + moves).number, 250.75);
    QCOMPARE(sheet.lastRow(), 3 + moves);
}

void TestSheetReport::valuesKeepTheirKind()
{
    TOxalSheetReport report = movesReport(1);
    // Setting the name again replaces the 2.25 from movesReport() with a null.
    report.setValue(u"Tot_Time"_s, QVariant());
    TOxalWorkbook book;
    QString error;
    QVERIFY2(runAndRead(report, book, error), qPrintable(error));
    const TOxalWorkbookSheet &moves = book.sheets.at(0);
    QCOMPARE(moves.cell(1, 3).kind, TOxalWorkbookCell::Number);
    // The template's date cell has no number format, so the date format must come from the fill;
    // the amount keeps the format of its template cell.
    QVERIFY(book.isDateTimeFormat(moves.cell(1, 3).format));
    QCOMPARE(moves.cell(3, 3).kind, TOxalWorkbookCell::Number);
    QCOMPARE(book.formatOf(moves.cell(3, 3).format), u"#,##0.00"_s);
    // A null value leaves the cell empty; cells without tags stay as they were.
    const TOxalWorkbookSheet &time = book.sheets.at(1);
    QCOMPARE(time.cell(1, 1).kind, TOxalWorkbookCell::Empty);
    QCOMPARE(time.cell(2, 1).number, 7.0);
}

void TestSheetReport::cellValuesAreOffered()
{
    TOxalSheetReport report = movesReport(2);
    report.setValue(u"Tot_Time"_s, QVariant());
    QStringList offered;
    // The handler gets the value by reference before it is written, and what it leaves there goes
    // into the cell. Fields come as Table##Field with the names as the report has them, although
    // the template writes allm.et_lekt; single values come under their plain name.
    report.OnCellValue = [&offered](const QString &field, QVariant &value) {
        offered << field;
        if (field == u"AllM##ET_LEKT"_s)
            value = value.toString().toUpper();
    };
    TOxalWorkbook book;
    QString error;
    QVERIFY2(runAndRead(report, book, error), qPrintable(error));
    QCOMPARE(book.sheets.at(0).cell(2, 3).text, u"ΑΓΩΓΉ"_s);
    QVERIFY(offered.contains(u"AllM##EN_DATE"_s));
    QVERIFY(offered.contains(u"Yp##YP_ARC1"_s));
    QVERIFY(offered.contains(u"RepName"_s));
    QCOMPARE(offered.count(u"AllM##EN_CREDIT"_s), 2);
    // A null value is never offered.
    QVERIFY(!offered.contains(u"Tot_Time"_s));
}

// A sheet of one band called only through a function, and a function of
// no table below it.
QString functionsTemplate(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(u"EA0111_FUNCTIONS.xlsx"_s);
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Συναρτήσεις");
    // The blank after the semicolon must not keep ET_LEKT from being found.
    worksheet_write_string(sheet, 0, 0, "<#Name(AllM; ET_LEKT)>", nullptr);
    worksheet_write_string(sheet, 0, 1, "<#Params(AllM;12;-3;x y)>", nullptr);
    worksheet_write_string(sheet, 1, 0, "Σύνολο <#Params()>", nullptr);
    workbook_close(book);
    return file;
}

void TestSheetReport::functionsTakeTheirParameters()
{
    TOxalSheetReport report = movesReport(3);
    QList<QVariantList> calls;
    // Registered as name but called as Name: functions match without regard to case.
    // currentValue() gives the field on the row being written, so the one call in the template
    // yields the text of each move in turn.
    report.setFunction(u"name"_s, [&report](const QVariantList &parameters) {
        return QVariant(u"«%1»"_s.arg(report.currentValue(parameters.value(0).toString(), parameters.value(1).toString()).toString()));
    });
    report.setFunction(u"Params"_s, [&calls](const QVariantList &parameters) {
        calls << parameters;
        // The count also shows how a result is written: alone in its cell it stays the number 4,
        // beside other text it is joined in as "Σύνολο 0".
        return QVariant(qsizetype(parameters.size()));
    });
    const QString out = m_dir.filePath(u"Functions.xlsx"_s);
    QString error;
    QVERIFY2(report.run(functionsTemplate(m_dir), out, error), qPrintable(error));
    TOxalWorkbook book;
    QVERIFY2(Oxal_ReadWorkbook(out, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    // The row of a function over a table is that table's band.
    const TOxalSheetTable moves = movesTable(3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(sheet.cell(1, row + 1).text, u"«%1»"_s.arg(moves.rows.at(row).at(1).toString()));
        QCOMPARE(sheet.cell(2, row + 1).number, 4.0);
    }
    QCOMPARE(sheet.cell(1, 4).text, u"Σύνολο 0"_s);
    // Whole numbers arrive as qlonglong, sign included, and the rest as text; a table is passed as
    // its name.
    QCOMPARE(calls.first().at(0).typeId(), QMetaType::QString);
    QCOMPARE(calls.first().at(1), QVariant(qlonglong(12)));
    QCOMPARE(calls.first().at(2), QVariant(qlonglong(-3)));
    QCOMPARE(calls.first().at(3), QVariant(u"x y"_s));
    QVERIFY(calls.last().isEmpty());
    QCOMPARE(report.currentValue(u"Nothing"_s, u"EN_DATE"_s), QVariant());
    // A function the report does not know stops the run.
    const TOxalSheetReport plain = movesReport(1);
    // The message names the function as the template spells it; Name is in the first cell, before
    // Params.
    QVERIFY(!plain.run(functionsTemplate(m_dir), m_dir.filePath(u"NoFunctions.xlsx"_s), error));
    QCOMPARE(error, u"Άγνωστη συνάρτηση στο πρότυπο: Name"_s);
    // A function that cannot answer stops the run with its own reason.
    TOxalSheetReport refusing = movesReport(1);
    refusing.setFunction(u"name"_s, [](const QVariantList &) -> QVariant {
        // run() turns this exception into a false result with its text as the error.
        throw EOxalSheetFunctionError("Bad parameter count.");
    });
    refusing.setFunction(u"Params"_s, [](const QVariantList &) { return QVariant(); });
    QVERIFY(!refusing.run(functionsTemplate(m_dir), m_dir.filePath(u"Refused.xlsx"_s), error));
    QCOMPARE(error, u"Bad parameter count."_s);
}

void TestSheetReport::badTemplatesStopTheRun_data()
{
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<QString>("message");
    // The message takes the field as the template writes it and the table as the report names it.
    QTest::newRow("unknown field") << u"AllM.ET_LEKT"_s << u"Το πεδίο et_lekt δεν υπάρχει στον πίνακα AllM"_s;
    QTest::newRow("data set freed before the run") << u"Yp"_s << u"Ο πίνακας Yp του προτύπου δεν υπάρχει πλέον"_s;
}

void TestSheetReport::badTemplatesStopTheRun()
{
    QFETCH(QString, leftOut);
    QFETCH(QString, message);
    TOxalSheetReport report = movesReport(1);
    if (leftOut == u"Yp"_s) {
        auto *freed = new TOxalDataSet;
        report.setDataSet(u"Yp"_s, freed);
        // The name Yp now stands for the data set in place of the table. It is deleted while the
        // report still refers to it, and the run must notice that instead of reading it.
        delete freed;
    } else {
        TOxalSheetTable table = movesTable(1);
        // Renaming the second field takes ET_LEKT away while the rows keep their three values.
        table.fields[1] = u"OTHER"_s;
        report.setTable(u"AllM"_s, table);
    }
    const QString out = m_dir.filePath(u"Bad.xlsx"_s);
    QFile::remove(out);
    QString error;
    QVERIFY(!report.run(movesTemplate(m_dir), out, error));
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QVERIFY(!QFile::exists(out));
}

QTEST_GUILESS_MAIN(TestSheetReport)
#include "tst_SheetReport.moc"
