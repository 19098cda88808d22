// Workbooks as scripts read and fill them: Excel 2007 files made with
// libxlsxwriter, the same turned into Excel 97-2003 files by LibreOffice
// Calc, a 1904 workbook, which number formats show dates, and what the
// writer keeps.

#include <Oxal_Workbook.h>

#include <TavrionProcessLocale.h>
#include <TavrionSpreadsheets.h>
#include <TavrionWorkbookFiles.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// 5 March 2017 and 14:30 in the day count of 30 December 1899.
const double march5th2017 = double(QDate(1899, 12, 30).daysTo(QDate(2017, 3, 5)));
// A time of day is a fraction of a day: 14.5 / 24 is 0.604166..., which a double holds only
// approximately, so the tests compare it within a tolerance.
const double halfPastTwo = 14.5 / 24;

// One sheet "Τιμές" down column A: 12.5, "Αθήνα", true, nothing, the date,
// the time, the time's number as "0.00", formulas beside them; with `offset` taken off the date
// (1462 for a 1904 workbook).
void writeValuesSheet(lxw_workbook *book, double offset)
{
    // Rows and columns count from 0 here, while the reader's `cell` takes the column first and
    // counts from 1: row 4, column 0 is A5 and reads back as `cell(1, 5)`.
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Τιμές");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm");
    lxw_format *fixed = workbook_add_format(book);
    format_set_num_format(fixed, "0.00");
    worksheet_write_number(sheet, 0, 0, 12.5, nullptr);
    worksheet_write_string(sheet, 1, 0, "Αθήνα", nullptr);
    // The next row written is index 4, so A4 gets no cell at all; that gap lets the tests check
    // how an absent cell reads.
    worksheet_write_boolean(sheet, 2, 0, 1, nullptr);
    // 5 March 2017 is day 42799, or 42799 - 1462 = 41337 in a 1904 workbook. The times below take
    // no offset, as a fraction of a day is the same in both day counts.
    worksheet_write_number(sheet, 4, 0, march5th2017 - offset, date);
    worksheet_write_number(sheet, 5, 0, halfPastTwo, time);
    // The same number as in the row above; only the number format tells a reader that one is a
    // time and the other is not.
    worksheet_write_number(sheet, 6, 0, halfPastTwo, fixed);
    // Column B: formulas with their last results.
    worksheet_write_formula_num(sheet, 0, 1, "=A1*2", nullptr, 25);
    // The library does not calculate formulas, it stores the result passed here. It must therefore
    // agree with A5 in either day count: 42800, or 41338 with the 1904 offset.
    worksheet_write_formula_num(sheet, 4, 1, "=A5+1", date, march5th2017 - offset + 1);
}

QString valuesWorkbook(const QTemporaryDir &dir, const QString &name)
{
    const QString file = dir.filePath(name);
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    writeValuesSheet(book, 0);
    // Closing writes the file and frees the book with its sheets and formats, so nothing may use
    // them afterwards and the path is usable only from here on.
    workbook_close(book);
    return file;
}

QString date1904Workbook(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(u"Έτος1904.xlsx"_s);
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    // The numbers are lowered first and the file is marked as a 1904 one afterwards; either step
    // without the other would move the dates by 1462 days, about four years.
    writeValuesSheet(book, 1462);
    workbook_close(book);
    return TavrionWorkbookFiles::setDate1904(file) ? file : QString();
}

QString asXls(const QString &file, const QTemporaryDir &dir)
{
    QString error;
    // The text before the colon is the extension of the result, the rest is the name of
    // LibreOffice's export filter. Results go to a folder of their own, so sources that share it
    // need different base names.
    const QString converted = TavrionSpreadsheets::convertWithLibreOffice(file, u"xls:MS Excel 97"_s, dir.filePath(u"xls"_s), error);
    if (converted.isEmpty())
        qWarning("%s", qPrintable(error));
    // An empty path is the sign of failure; callers have to check it, since the warning alone
    // fails no test.
    return converted;
}

// The workbook with every named entry of its directory's first sector
// stating a name of `length` bytes, over the 64 an entry holds.
QByteArray withOverlongStreamNames(const QString &xls, quint16 length)
{
    QFile file(xls);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const quint16 sectorShift = qFromLittleEndian<quint16>(bytes.constData() + 0x1E);
    const quint32 directorySector = qFromLittleEndian<quint32>(bytes.constData() + 0x30);
    // The header takes the place of one sector, so sector n starts at (n + 1) << shift: with
    // 512-byte sectors (shift 9), directory sector 3 starts at 4 << 9 = 2048.
    const qsizetype sector = (qsizetype(directorySector) + 1) << sectorShift;
    // Directory entries are 128 bytes, four to a 512-byte sector. The name's length in bytes is at
    // 0x40 of each; zero marks an unused entry, which stays as it is. A length of 80 would take in
    // bytes 64 to 79, which are fields and not name.
    for (qsizetype entry = sector; entry < sector + (qsizetype(1) << sectorShift); entry += 128)
        if (qFromLittleEndian<quint16>(bytes.constData() + entry + 0x40) != 0)
            qToLittleEndian<quint16>(length, bytes.data() + entry + 0x40);
    return bytes;
}

// The workbook with its header naming a directory sector past its end.
QByteArray withDirectoryPastTheEnd(const QString &xls)
{
    QFile file(xls);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // Offset 0x30 is the field from which the other helpers find the directory. With 512-byte
    // sectors this number would put it at 2^32 * 512 bytes, 2 TB into a small file.
    qToLittleEndian<quint32>(0xFFFFFFFF, bytes.data() + 0x30);
    return bytes;
}

// The workbook with its "Workbook" stream starting at `sector` and stated at
// `size` bytes: below the mini stream's cut-off its chain is in the mini
// stream, from 4096 bytes on in the file's own sectors.

QByteArray withWorkbookStreamAt(const QString &xls, quint32 sector, quint32 size)
{
    QFile file(xls);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const quint16 sectorShift = qFromLittleEndian<quint16>(bytes.constData() + 0x1E);
    const quint32 directorySector = qFromLittleEndian<quint32>(bytes.constData() + 0x30);
    const qsizetype at = (qsizetype(directorySector) + 1) << sectorShift;
    // Entry names are UTF-16, so eight letters make 16 bytes. `fromRawData` does not copy, which
    // is fine for a literal, as it lives as long as the program.
    const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char *>(u"Workbook"), 16);
    // Only the first sector of the directory is searched. If no entry there begins with the name,
    // the bytes come back unchanged, and a row that expects an unreadable file fails.
    for (qsizetype entry = at; entry < at + (qsizetype(1) << sectorShift); entry += 128)
        if (bytes.mid(entry, 16) == name) {
            // An entry keeps its first sector at 0x74 and its stream's size at 0x78. The two go
            // together: the size decides whether the sector number counts sectors of the file or
            // 64-byte ones of the mini stream.
            qToLittleEndian<quint32>(sector, bytes.data() + entry + 0x74);
            qToLittleEndian<quint32>(size, bytes.data() + entry + 0x78);
        }
    return bytes;
}

// A workbook that a fuzzer made, from the cases folder.
QByteArray fuzzedCase(const QString &name)
{
    // The folder is found through TAVRION_SOURCE_DIR, which has to be set when the test runs. A
    // case that does not open gives empty bytes, for which `unreadableFilesSayWhy` writes no file.
    QFile file(qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/platform/office/tests/cases/"_s + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The workbook with every part its archive lists stated at `size` bytes.
QByteArray withPartsStatedAt(const QString &xlsx, quint32 size)
{
    QFile file(xlsx);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // The signature starts each record of the ZIP central directory, whose unpacked size is at
    // offset 24. The local headers before the packed parts have another signature and keep their
    // true sizes, so the archive contradicts itself. Searching on from entry + 4 steps over the
    // signature just found.
    for (qsizetype entry = bytes.indexOf("PK\x01\x02"); entry >= 0; entry = bytes.indexOf("PK\x01\x02", entry + 4))
        qToLittleEndian<quint32>(size, bytes.data() + entry + 24);
    return bytes;
}

} // namespace

// Checks the workbook reader and writer against files made at run time. Qt Test runs
// `initTestCase` first, then each slot once for every row of the `_data` slot that bears its name;
// the sample files are made once and shared, so tests write their own files under other names.
class TestWorkbook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void formatsThatShowDates_data();
    void formatsThatShowDates();
    void formatIndexes_data();
    void formatIndexes();
    void cellsOfOneSheet_data();
    void cellsOfOneSheet();
    void sheetsKeepTheirNamesAndSizes_data();
    void sheetsKeepTheirNamesAndSizes();
    void writtenWorkbookReadsBack();
    void numbersKeepThePointUnderTheGreekLocale();
    void sharedFormulasTakeTheirFirstCells();
    void fillColoursOfEveryKind_data();
    void fillColoursOfEveryKind();
    void unreadableFilesSayWhy_data();
    void unreadableFilesSayWhy();

private:
    // Removes its folder when the test object goes, so every file made here lasts through all
    // tests and no longer.
    QTemporaryDir m_dir;
    // Paths of the shared samples by kind: "xlsx", "xls", "1904 xlsx" and "1904 xls". The tests
    // look them up with `operator[]`, which gives an empty path for a misspelt kind.
    QHash<QString, QString> m_files;
};

// A check that fails here stops the whole run, so later tests can count on all four samples.
void TestWorkbook::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_files[u"xlsx"_s] = valuesWorkbook(m_dir, u"Τιμές.xlsx"_s);
    m_files[u"1904 xlsx"_s] = date1904Workbook(m_dir);
    QVERIFY(!m_files[u"1904 xlsx"_s].isEmpty());
    // The Excel 97-2003 samples are converted from the two files above and so must come after
    // them. Both conversions run before either is checked, so each one that fails prints its
    // warning.
    m_files[u"xls"_s] = asXls(m_files[u"xlsx"_s], m_dir);
    m_files[u"1904 xls"_s] = asXls(m_files[u"1904 xlsx"_s], m_dir);
    QVERIFY(!m_files[u"xls"_s].isEmpty());
    QVERIFY(!m_files[u"1904 xls"_s].isEmpty());
}

void TestWorkbook::formatsThatShowDates_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("dateTime");
    QTest::newRow("day first") << u"dd/mm/yyyy"_s << true;
    QTest::newRow("time") << u"hh:mm"_s << true;
    // Brackets need two readings: `[h]` counts hours past 24 and makes a time, while the `[Red]`
    // below is a colour, although it too holds a letter used in dates.
    QTest::newRow("elapsed hours") << u"[h]:mm:ss"_s << true;
    QTest::newRow("two decimals") << u"0.00"_s << false;
    QTest::newRow("general") << u"General"_s << false;
    // A letter of d, m, y, h or s counts only where it is a code. In quotes, after a backslash and
    // after an underscore, which leaves a gap as wide as the next character, it is not one; the
    // rows below try each case.
    QTest::newRow("letters in quotes") << u"0 \"days\""_s << false;
    QTest::newRow("colour bracket") << u"[Red]0.00"_s << false;
    QTest::newRow("escaped letter") << u"0\\d"_s << false;
    QTest::newRow("padding letter") << u"0_s"_s << false;
    QTest::newRow("date after quotes") << u"\"Ημ/νία:\" dd.mm.yy"_s << true;
    // With no closing quote the quoted text runs to the end of the format, so the two letters in
    // it are no day.
    QTest::newRow("unclosed quote") << u"0 \"dd"_s << false;
}

void TestWorkbook::formatsThatShowDates()
{
    QFETCH(QString, format);
    QFETCH(bool, dateTime);
    QCOMPARE(Oxal_IsDateTimeFormatText(format), dateTime);
}

void TestWorkbook::formatIndexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("dateTime");
    // The file formats give the common number formats fixed numbers, and cells can use them
    // without the file spelling out their text.
    QTest::newRow("built-in date 14") << 14 << true;
    QTest::newRow("built-in time 21") << 21 << true;
    QTest::newRow("built-in number 2") << 2 << false;
    QTest::newRow("text 49") << 49 << false;
    // 15 is a built-in date format, so an index that the list does not hold shows a date, whether
    // it is too high or negative.
    QTest::newRow("outside the list counts as 15") << 9999 << true;
    QTest::newRow("negative counts as 15") << -1 << true;
}

void TestWorkbook::formatIndexes()
{
    QFETCH(int, index);
    QFETCH(bool, dateTime);
    // Nothing is read into this book, so the answers come from what a new workbook knows by
    // itself.
    const TOxalWorkbook book;
    QCOMPARE(book.isDateTimeFormat(index), dateTime);
}

void TestWorkbook::cellsOfOneSheet_data()
{
    QTest::addColumn<QString>("file");
    // The row's name is also the key into `m_files`, and its beginning tells the test whether to
    // expect the 1904 day count.
    for (const char *kind : {"xlsx", "xls", "1904 xlsx", "1904 xls"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// One set of expectations serves all four files: the format of the file and its day count may not
// change what a script sees.
void TestWorkbook::cellsOfOneSheet()
{
    QFETCH(QString, file);
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(m_files[file], book, error), qPrintable(error));
    QCOMPARE(book.date1904, file.startsWith(u"1904"_s));
    QCOMPARE(book.sheets.size(), 1);
    const TOxalWorkbookSheet &sheet = book.sheets[0];
    QCOMPARE(sheet.name, u"Τιμές"_s);
    QCOMPARE(sheet.cell(1, 1).kind, TOxalWorkbookCell::Number);
    QCOMPARE(sheet.cell(1, 1).number, 12.5);
    QVERIFY(!book.isDateTimeFormat(sheet.cell(1, 1).format));
    QCOMPARE(sheet.cell(1, 2).kind, TOxalWorkbookCell::Text);
    QCOMPARE(sheet.cell(1, 2).text, u"Αθήνα"_s);
    QCOMPARE(sheet.cell(1, 3).kind, TOxalWorkbookCell::Boolean);
    QVERIFY(sheet.cell(1, 3).flag);
    // A4 was never written; asking for it has to give an empty cell, not an error or the value of
    // a neighbour.
    QCOMPARE(sheet.cell(1, 4).kind, TOxalWorkbookCell::Empty);
    QCOMPARE(sheet.cell(2, 1).kind, TOxalWorkbookCell::Number);
    QCOMPARE(sheet.cell(2, 1).number, 25.0);
    QVERIFY(book.isDateTimeFormat(sheet.cell(2, 5).format));
    // In the 1904 files the stored result is 41338, and `days1900` has to add the 1462 days back
    // to reach 42800; in the others it must change nothing.
    QCOMPARE(book.days1900(sheet.cell(2, 5).number), march5th2017 + 1);
    const TOxalWorkbookCell &date = sheet.cell(1, 5);
    QCOMPARE(date.kind, TOxalWorkbookCell::Number);
    QVERIFY(book.isDateTimeFormat(date.format));
    QCOMPARE(book.days1900(date.number), march5th2017);
    const TOxalWorkbookCell &time = sheet.cell(1, 6);
    QVERIFY(book.isDateTimeFormat(time.format));
    // Compared as stored, without `days1900`: a bare time has no date to move. The tolerance of
    // 1e-9 of a day is less than a tenth of a millisecond.
    QVERIFY(qAbs(time.number - halfPastTwo) < 1e-9);
    const TOxalWorkbookCell &fixed = sheet.cell(1, 7);
    QCOMPARE(fixed.kind, TOxalWorkbookCell::Number);
    QVERIFY(!book.isDateTimeFormat(fixed.format));
    QVERIFY(qAbs(fixed.number - halfPastTwo) < 1e-9);
    // The last used row is that of the "0.00" number in A7, and the formulas make B the last
    // column; the gap at A4 does not end the count.
    QCOMPARE(sheet.lastRow(), 7);
    QCOMPARE(sheet.lastColumn(), 2);
}

void TestWorkbook::sheetsKeepTheirNamesAndSizes_data()
{
    QTest::addColumn<bool>("viaXls");
    QTest::newRow("xlsx") << false;
    QTest::newRow("xls") << true;
}

void TestWorkbook::sheetsKeepTheirNamesAndSizes()
{
    QFETCH(bool, viaXls);
    // The two rows share the folder, so each gets a source file of its own.
    QString file = m_dir.filePath(viaXls ? u"Φύλλα97.xlsx"_s : u"Φύλλα.xlsx"_s);
    lxw_workbook *target = workbook_new(QFile::encodeName(file).constData());
    const char *names[] = {"Κωδικοί", "Ποσά", "Σημειώσεις"};
    for (int i = 0; i < 3; ++i) {
        lxw_worksheet *sheet = workbook_add_worksheet(target, names[i]);
        // Each sheet has one cell, further down and right than the last: for i = 2 the indexes 4
        // and 3 are D5, holding 3. Mixing up sheets, or rows with columns, would show in the
        // checks below.
        worksheet_write_number(sheet, lxw_row_t(i + 2), lxw_col_t(i + 1), i + 1, nullptr);
    }
    workbook_close(target);
    if (viaXls)
        file = asXls(file, m_dir);
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(file, book, error), qPrintable(error));
    QCOMPARE(book.sheets.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(book.sheets[i].name, QString::fromUtf8(names[i]));
        // Sizes count from A1 although nothing stands there: the first sheet has only B3, yet its
        // last row is 3 and its last column 2.
        QCOMPARE(book.sheets[i].lastRow(), i + 3);
        QCOMPARE(book.sheets[i].lastColumn(), i + 2);
        QCOMPARE(book.sheets[i].cell(i + 2, i + 3).number, double(i + 1));
    }
}

void TestWorkbook::writtenWorkbookReadsBack()
{
    TOxalWorkbook book;
    QString error;
    // Starting from the 1904 sample makes the writer convert: the date comes in as 41337 and has
    // to go out as 42799.
    QVERIFY2(Oxal_ReadWorkbook(m_files[u"1904 xlsx"_s], book, error), qPrintable(error));
    // Digits kept as text: the cell has to come back with its text and not turn into the number
    // 42.
    book.sheets[0].setCell(2, 3, TOxalWorkbookCell::ofText(u"42"_s));
    TOxalWorkbookSheet second;
    second.name = u"Αποτελέσματα"_s;
    // False is a value of its own; the check on the kind after reading tells it from a cell that
    // is merely empty.
    second.setCell(1, 1, TOxalWorkbookCell::ofBoolean(false));
    book.sheets.append(second);
    const QString written = m_dir.filePath(u"Αποτελέσματα.xlsx"_s);
    QVERIFY2(Oxal_WriteWorkbookXlsx(book, written, error), qPrintable(error));

    TOxalWorkbook again;
    QVERIFY2(Oxal_ReadWorkbook(written, again, error), qPrintable(error));
    QCOMPARE(again.sheets.size(), 2);
    const TOxalWorkbookSheet &sheet = again.sheets[0];
    QCOMPARE(sheet.cell(2, 3).text, u"42"_s);
    QCOMPARE(sheet.cell(1, 1).number, 12.5);
    QCOMPARE(sheet.cell(1, 2).text, u"Αθήνα"_s);
    QCOMPARE(sheet.cell(1, 3).kind, TOxalWorkbookCell::Boolean);
    QVERIFY(sheet.cell(1, 3).flag);
    // Written in the day count of 1900, the date stays the same date.
    QVERIFY(again.isDateTimeFormat(sheet.cell(1, 5).format));
    QCOMPARE(again.days1900(sheet.cell(1, 5).number), march5th2017);
    QVERIFY(!again.isDateTimeFormat(sheet.cell(1, 7).format));
    // The format is compared by its text, since the writer may number the formats otherwise than
    // the file that was read.
    QCOMPARE(again.formatOf(sheet.cell(1, 7).format), u"0.00"_s);
    QCOMPARE(again.sheets[1].name, u"Αποτελέσματα"_s);
    QCOMPARE(again.sheets[1].cell(1, 1).kind, TOxalWorkbookCell::Boolean);
    QVERIFY(!again.sheets[1].cell(1, 1).flag);
}

// An amount, an hour and a stamp of a list, written while the workstation's
// locale is Greek, read back to the cent and the second by the project's
// reader and by LibreOffice.
void TestWorkbook::numbersKeepThePointUnderTheGreekLocale()
{
    // Greek writes decimals with a comma, so C functions that follow the locale would put 41095,5
    // into the file, which is no number there. The object has to exist before the workbook is
    // written, and it stays until both readers are done.
    const TavrionProcessLocale workstation("el_GR.UTF-8");
    QVERIFY2(workstation.active(), "el_GR.UTF-8");
    const double amount = 41095.5;
    const double noon = 0.5;
    // 11:15:30 is 40530 seconds, or 40530 / 86400 = 0.469097... of a day, which makes the stamp
    // about 42799.469097.
    const double stamp = march5th2017 + (11 * 3600 + 15 * 60 + 30) / 86400.0;
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    sheet.name = u"Ποσά"_s;
    sheet.setCell(1, 1, TOxalWorkbookCell::ofNumber(amount));
    sheet.setCell(1, 2, TOxalWorkbookCell::ofNumber(noon));
    sheet.setCell(1, 3, TOxalWorkbookCell::ofNumber(stamp));
    book.sheets.append(sheet);
    const QString written = m_dir.filePath(u"ΠοσάΕλληνικά.xlsx"_s);
    QString error;
    QVERIFY2(Oxal_WriteWorkbookXlsx(book, written, error), qPrintable(error));

    TOxalWorkbook again;
    QVERIFY2(Oxal_ReadWorkbook(written, again, error), qPrintable(error));
    QCOMPARE(again.sheets[0].cell(1, 1).number, amount);
    QCOMPARE(again.sheets[0].cell(1, 2).number, noon);
    // The amount and noon are exact in binary, the stamp is not. It is compared in whole seconds,
    // so digits lost in the file's decimal text do not matter unless they move the time.
    QCOMPARE(qRound64(again.sheets[0].cell(1, 3).number * 86400), qRound64(stamp * 86400));

    QHash<QString, QList<QStringList>> tables;
    QVERIFY2(TavrionSpreadsheets::readAsCalc({written}, tables, error), qPrintable(error));
    const QList<QStringList> &rows = tables[written];
    QCOMPARE(rows.size(), 3);
    // Calc's cells arrive as text, so this also checks the decimal point itself. `value(0)` gives
    // an empty string for a row without cells, which fails the comparison instead of reading past
    // the list.
    QCOMPARE(rows[0].value(0), u"41095.5"_s);
    QCOMPARE(rows[1].value(0), u"0.5"_s);
    QCOMPARE(qRound64(rows[2].value(0).toDouble() * 86400), qRound64(stamp * 86400));
}

// Excel writes a formula filled down once, in its first cell, and the cells
// below refer to it; each reads as the first cell's formula moved to it.
void TestWorkbook::sharedFormulasTakeTheirFirstCells()
{
    const QString file = m_dir.filePath(u"Κοινοί τύποι.xlsx"_s);
    lxw_workbook *target = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(target, "Τύποι");
    for (int row = 0; row < 3; ++row) {
        worksheet_write_number(sheet, lxw_row_t(row), 0, row + 1, nullptr);
        // The first reference is absolute and the second relative, so moving the formula has to
        // change one and keep the other. The library drops the leading "=" when it writes the
        // cell.
        worksheet_write_formula(sheet, lxw_row_t(row), 1, QByteArray("=$A$1+A" + QByteArray::number(row + 1)).constData(), nullptr);
    }
    workbook_close(target);
    // The library writes each formula out in full, so the part is edited into the shared form: B1
    // keeps the text and the range B1:B3, while B2 and B3 keep only the group's number.
    QVERIFY(TavrionWorkbookFiles::replaceInPart(file, "xl/worksheets/sheet1.xml",
                                                {{"<f>$A$1+A1</f>", "<f t=\"shared\" ref=\"B1:B3\" si=\"0\">$A$1+A1</f>"},
                                                 {"<f>$A$1+A2</f>", "<f t=\"shared\" si=\"0\"/>"},
                                                 {"<f>$A$1+A3</f>", "<f t=\"shared\" si=\"0\"/>"}}));
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(file, book, error), qPrintable(error));
    const TOxalWorkbookSheet &read = book.sheets.at(0);
    QCOMPARE(read.cell(2, 1).formula, u"$A$1+A1"_s);
    // One row down, A1 becomes A2 and $A$1 stays; this text is nowhere in the file, the reader has
    // to work it out.
    QCOMPARE(read.cell(2, 2).formula, u"$A$1+A2"_s);
    QCOMPARE(read.cell(2, 3).formula, u"$A$1+A3"_s);
}

void TestWorkbook::fillColoursOfEveryKind_data()
{
    QTest::addColumn<QByteArray>("colour");
    QTest::addColumn<QString>("argb");
    QTest::newRow("RGB value") << QByteArray("rgb=\"FF12AB34\"") << u"FF12AB34"_s;
    QTest::newRow("theme accent") << QByteArray("theme=\"4\"") << u"FF4F81BD"_s;
    // A tint changes lightness and keeps the hue. 4F81BD has lightness (189 + 79) / 2 / 255 =
    // 0.525; 40% lighter is 0.525 * 0.6 + 0.4 = 0.715, and 25% darker, in the next row, is 0.525 *
    // 0.75 = 0.394.
    QTest::newRow("theme accent lighter 40%") << QByteArray("theme=\"4\" tint=\"0.39997558519241921\"") << u"FF95B3D7"_s;
    QTest::newRow("theme accent darker 25%") << QByteArray("theme=\"4\" tint=\"-0.249977111117893\"") << u"FF376092"_s;
    // The theme part lists its dark text colour first, but index 0 in a cell's style means the
    // light one, so the answer is white and not black.
    QTest::newRow("light before dark") << QByteArray("theme=\"0\"") << u"FFFFFFFF"_s;
    QTest::newRow("old palette") << QByteArray("indexed=\"10\"") << u"FFFF0000"_s;
    // This index stands for a colour of the system and not for a fixed value, so the fill is
    // reported as empty.
    QTest::newRow("system colour") << QByteArray("indexed=\"64\"") << QString();
}

// Excel names most colours by the document theme, older files by the palette.
void TestWorkbook::fillColoursOfEveryKind()
{
    QFETCH(QByteArray, colour);
    QFETCH(QString, argb);
    const QString file = m_dir.filePath(u"Χρώματα.xlsx"_s);
    lxw_workbook *target = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(target, "Χρώματα");
    lxw_format *fill = workbook_add_format(target);
    // For a solid fill the library writes this background colour as the pattern's `fgColor`, which
    // is why the replacement below looks for that element.
    format_set_bg_color(fill, 0xFFFF00);
    worksheet_write_string(sheet, 0, 0, "Γέμισμα", fill);
    workbook_close(target);
    QVERIFY(TavrionWorkbookFiles::replaceInPart(file, "xl/styles.xml", {{"<fgColor rgb=\"FFFFFF00\"/>", "<fgColor " + colour + "/>"}}));
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(file, book, error), qPrintable(error));
    // A cell holds only the number of its style; the colour is in the workbook's list of styles.
    QCOMPARE(book.styles.value(book.sheets.at(0).cell(1, 1).style).fill, argb);
}

void TestWorkbook::unreadableFilesSayWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Empty bytes mean that the test writes no file, so the reader meets a path that does not
    // exist.
    QTest::newRow("missing") << u"Λείπει.xlsx"_s << QByteArray() << u"δεν βρέθηκε"_s;
    QTest::newRow("text as xlsx") << u"Κείμενο.xlsx"_s << QByteArray("όχι βιβλίο") << u"Δεν είναι βιβλίο εργασίας"_s;
    QTest::newRow("text as xls") << u"Κείμενο.xls"_s << QByteArray("όχι βιβλίο") << u"Δεν είναι βιβλίο εργασίας"_s;
    QTest::newRow("other extension") << u"Τιμές.csv"_s << QByteArray("1,2") << u"Δεν είναι αρχείο Excel"_s;
    // Names stated past their entries: into the entry's own fields, and
    // far past it, where the reader that copies them by their lengths fails.
    for (const quint16 length : {80, 65535})
        QTest::addRow("xls naming its streams in %d bytes", length)
            << u"Ονόματα.xls"_s << withOverlongStreamNames(m_files[u"xls"_s], length)
            << u"Δεν είναι βιβλίο εργασίας Excel 97-2003"_s;
    // 0xFFFFFF00 is just under 4 GB and still an ordinary size; 0xFFFFFFFF would instead send a
    // reader to the ZIP64 field for the real one.
    QTest::newRow("xlsx stating parts of 4 GB") << u"Μεγάλο.xlsx"_s << withPartsStatedAt(m_files[u"xlsx"_s], 0xFFFFFF00)
                                                << u"Δεν διαβάζεται το τμήμα"_s;
    QTest::newRow("xls with its directory past its end") << u"Κατάλογος.xls"_s << withDirectoryPastTheEnd(m_files[u"xls"_s])
                                                         << u"Δεν είναι βιβλίο εργασίας Excel 97-2003"_s;
    // A chain that leaves the mini stream or the file, where the reader
    // that follows it unchecked reads past its memory.
    QTest::newRow("xls whose small stream leaves the mini stream")
        << u"Μικρό.xls"_s << withWorkbookStreamAt(m_files[u"xls"_s], 2065, 2926) << u"Δεν είναι βιβλίο εργασίας Excel 97-2003"_s;
    // Both cases go to the same file name; opening it for writing empties it first, so nothing of
    // the earlier case remains.
    for (const QString &fuzzed : {u"chain-past-its-mini-stream.xls"_s, u"record-past-its-stream.xls"_s})
        QTest::addRow("fuzzed %s", qPrintable(fuzzed)) << u"Βιβλίο.xls"_s << fuzzedCase(fuzzed)
                                                    << u"Δεν είναι βιβλίο εργασίας Excel 97-2003"_s;
    // From 4096 bytes on a stream is in the file's own sectors, and 8192 is above that. With
    // 512-byte sectors, 0x00FFFFFF would start at 2^24 * 512 bytes, 8 GB into the file.
    QTest::newRow("xls whose stream leaves the file")
        << u"Ρεύμα.xls"_s << withWorkbookStreamAt(m_files[u"xls"_s], 0x00FFFFFF, 8192) << u"Δεν είναι βιβλίο εργασίας Excel 97-2003"_s;
}

void TestWorkbook::unreadableFilesSayWhy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString file = m_dir.filePath(name);
    if (!bytes.isEmpty()) {
        // The file object lives only in this block: leaving it closes the file and flushes the
        // bytes before the reader opens the same path.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    TOxalWorkbook book;
    // The book already holds a sheet, so the failing read also runs on a workbook that was in use
    // before.
    book.sheets.append(TOxalWorkbookSheet());
    QString error;
    QVERIFY(!Oxal_ReadWorkbook(file, book, error));
    // Only a fragment of the message is compared, as the rest differs from file to file, but the
    // full path has to be in it so that the user knows which file is meant.
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(file), qPrintable(error));
}

// The test class is declared in a source file, so the moc output has to be included after it;
// without it the class has no meta-object and the program does not link.
QTEST_MAIN(TestWorkbook)
#include "tst_Workbook.moc"
