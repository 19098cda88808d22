// The registered-mail codes and the postal reports window against the test
// office, offscreen: the check digit and the serial of a code, agreeing with
// the database's own codes; the missing codes of a selection; the recipient
// read from either layout of the stored values; the labels and the dispatch
// list printed through the report hook with the shipped templates, captured
// as PDF and read back (texts with poppler-utils, barcodes with zxing-cpp);
// the filter kept between sessions.

#include "EltaTestSupport.h"
#include "ReportTestSupport.h"

#include <Tavrion_DateTyping.h>

#include <Oxal_BaseIniFile.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Report.h>
#include <Vell_DikogEltaRep.h>
#include <Vell_EltaCode.h>
#include <Vell_EltaRecipient.h>
#include <Vell_ReportHooks.h>
#include <Vell_ReportRun.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A fixed day rather than today. The window opens with the current date, so a day that was not
// filtered by, or not brought back, shows up as a difference.
const QDate ReportsDay(2026, 11, 20);

// Ends in a slash because the callers append the file name directly. Without TAVRION_SOURCE_DIR
// the result is the absolute path /schema/demo/Reports/, and the run stops at the copy in
// initTestCase.
QString eltaShippedReports()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/"_s;
}

// The tests name their codes by serial and let the library add the zeros and the check digit. For
// serial 10 the weighted sum is 9, 11 - 9 = 2, and the code is RE000000102GR; for 11 the sum is
// 16, the remainder 5, and the code RE000000116GR.
QString re(int serial)
{
    return Elta_MakeCode(u"RE"_s, serial);
}

// Builds the text of stored values that Elta_RecipientOf splits again: one entry to a line, CR LF
// between the lines and none after the last.
QString storedLines(const QStringList &lines)
{
    return lines.join(u"\r\n"_s);
}

// The codes of the labels on the first page, label by label across then
// down as the template lays them out (the barcode reader takes one symbol
// to a picture), up to the first empty label.
QStringList labelCodes(const QString &pdf)
{
    constexpr int dotsPerInch = 300;
    // The template measures in units of 1/96 inch and the picture is drawn at 300 dots to the
    // inch, so one unit is 3.125 dots. The 3.77953 below is 96 / 25.4, the same units to the
    // millimetre, needed because the page margins are given in millimetres.
    const auto dots = [](double units) { return int(units / 96.0 * dotsPerInch); };
    const double unitsPerMm = 3.77953;
    const QImage page = ReportTest::pdfPagePicture(pdf, 1, dotsPerInch, true);
    QStringList codes;
    // The loop has no bound of its own and ends at the first cell without a reading. A label in
    // the middle that cannot be read therefore cuts the result short, and the comparison in the
    // calling test fails instead of passing over the gap.
    for (int label = 0;; ++label) {
        // Three labels to a row, 244 units apart across and 98 down, from a corner at 8 mm and 10
        // mm. Label 4 is in column 1 (4 % 3) of row 1 (4 / 3): left 30.24 + 244 = 274.24 units or
        // 856 dots, top 37.80 + 98 = 135.80 units or 424 dots. The cell is smaller than the step,
        // 236 by 92, so that a neighbour's bars stay out of the picture.
        const QRect cell(dots(8 * unitsPerMm + (label % 3) * 244), dots(10 * unitsPerMm + (label / 3) * 98), dots(236),
                         dots(92));
        const QStringList read = ReportTest::readBarcodes(page.copy(cell));
        if (read.isEmpty())
            return codes;
        codes << read;
    }
}

} // namespace

// Qt Test calls init and cleanup around every data row, not just around every function. init
// points the report hook at a new PDF, the test adds documents, opens the window through its route
// and triggers a print, and the checks read that PDF back. The tests of codes and recipients use
// neither the window nor the PDF.
class TestEltaReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void checkDigits_data();
    void checkDigits();
    void serialOfCode_data();
    void serialOfCode();
    void codesAgreeWithTheDatabase();
    void missingCodes_data();
    void missingCodes();
    void missingCodesOfTooWideARangeAreRefused_data();
    void missingCodesOfTooWideARangeAreRefused();
    void recipientOfEitherLayout_data();
    void recipientOfEitherLayout();
    // Qt Test runs the slots in the order of their declaration, and the window keeps its filter
    // when it closes. This one has to stay ahead of the other window tests, or it would find their
    // filter instead of the defaults.
    void mainWindowRouteOpensTheWindow();
    void labelsPrintTheBarcodesAndTheMissingCodes();
    void emptySelectionPrintsNoLabel();
    void windowBindsTheBarcode_data();
    void windowBindsTheBarcode();
    void listShowsRecipientsOfTheDay();
    void filterComesBack();
    void typedDayOfTheList_data();
    void typedDayOfTheList();

private:
    TDikogEltaRepF *openWindow();
    // Asks for a range of codes and no date. The caller must have checked the window for null.
    void selectRange(TDikogEltaRepF &window, const QString &from, const QString &upTo);
    QString allText() const;

    // Declared ahead of m_office, which is a reference into it: members are initialised in the
    // order of declaration, so swapping the two would bind the reference before the desk is
    // constructed.
    EltaTest::TDesk m_elta;
    TTestOffice &m_office = m_elta.office;
    QTemporaryDir m_dir;
    QString m_pdf;
    // Counts the calls of init and so numbers the PDFs and the variant template folders. No two
    // data rows share a file, and a QFile::exists(m_pdf) can only be answered by the row's own
    // print.
    int m_printed = 0;
    int m_case = 0;
};

void TestEltaReports::initTestCase()
{
    QVERIFY2(m_elta.start(), qPrintable(m_elta.office.errorText()));
    const QString reports = m_dir.filePath(u"Reports/"_s);
    QVERIFY(QDir().mkpath(reports));
    // The reports folder is a private copy in the temporary directory, which leaves the shipped
    // templates untouched. QFile::copy refuses to overwrite, so each name may be copied here just
    // once.
    for (const QString &name : {u"Zeph_ELTA_Labels.fr3"_s, u"Zeph_ELTA_List.fr3"_s})
        QVERIFY(QFile::copy(eltaShippedReports() + name, reports + name));
    m_elta.desk->info.FilesInfo->Report_path = reports;
    m_case = m_elta.caseId;
}

void TestEltaReports::cleanupTestCase()
{
    m_elta.stop();
}

void TestEltaReports::init()
{
    m_elta.begin();
    m_pdf = m_dir.filePath(u"elta%1.pdf"_s.arg(++m_printed));
    const QString pdf = m_pdf;
    // Takes the place of the hook that shows a report: the request still runs through
    // Vell_RunReport, but its result is exported to this row's PDF. The path is captured by value
    // because the hook is kept on the desk after init has returned.
    m_elta.desk->info.Holders_Info.ShowReport_Holder = [pdf](const TVell_ReportRequest &request) {
        Vell_RunReport(request, [&pdf](TOxalReport &report) {
            return report.ExportToPdf(pdf, u"Tavrion"_s, report.Name());
        });
    };
}

void TestEltaReports::cleanup()
{
    m_elta.end(TDikogEltaRepF::WindowKind);
}

TDikogEltaRepF *TestEltaReports::openWindow()
{
    // Opens the window by the registered route, as the main window does, instead of constructing
    // it. The result can be null, so the callers check it before use.
    m_elta.desk->info.Registry->Routes.Documents.Vell_ShowEltaReports.Run(u"Αναφορές ΕΛΤΑ"_s);
    return Test_ShownWindow<TDikogEltaRepF>();
}

void TestEltaReports::selectRange(TDikogEltaRepF &window, const QString &from, const QString &upTo)
{
    window.BarCodeOn->setChecked(true);
    // The blanks around the codes are deliberate: labelsPrintTheBarcodesAndTheMissingCodes expects
    // the query parameters without them, which shows that the window trims what was typed or
    // pasted.
    window.FromEd->setText(u"  "_s + from);
    window.UpToEd->setText(upTo + u" "_s);
    window.EltaDateOn->setChecked(false);
}

QString TestEltaReports::allText() const
{
    QString text;
    // Pages count from 1. The texts are joined without a separator, so a search for one code or
    // phrase works on the whole print, but not for a phrase that runs over a page break.
    for (int page = 1; page <= ReportTest::pdfPageCount(m_pdf); ++page)
        text += ReportTest::pdfPageText(m_pdf, page);
    return text;
}

void TestEltaReports::checkDigits_data()
{
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("digit");
    // The digit is 11 minus the remainder of the weighted sum by 11: 204 = 18 * 11 + 6 gives 5.
    // Two remainders do not give one digit that way and have rows of their own: 0 would give 11
    // and becomes 5, 1 would give 10 and becomes 0.
    QTest::newRow("the digits 1 to 8: sum 204, remainder 6") << 12345678 << 5;
    QTest::newRow("remainder 0 gives 5") << 0 << 5;
    QTest::newRow("remainder 1 gives 0") << 8 << 0;
    QTest::newRow("remainder 7 gives 4") << 1 << 4;
}

void TestEltaReports::checkDigits()
{
    QFETCH(int, serial);
    QFETCH(int, digit);
    QCOMPARE(Elta_CheckDigit(serial), digit);
    // Spells out the whole layout independently of re(): prefix, serial padded with zeros to eight
    // places, check digit, GR, thirteen characters together. Serial 8 has to give RE000000080GR.
    QCOMPARE(Elta_MakeCode(u"RE"_s, serial), u"RE%1%2GR"_s.arg(serial, 8, 10, QChar(u'0')).arg(digit));
}

void TestEltaReports::serialOfCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("serial");
    // The serial is the eight digits after the prefix; the ninth, here 5, is the check digit and
    // must not end up in the number. A code that cannot be read gives -1, since 0 is a valid
    // serial.
    QTest::newRow("a whole code") << u"RE123456785GR"_s << 12345678;
    QTest::newRow("leading zeros") << u"RE000010008GR"_s << 1000;
    QTest::newRow("a letter among the digits") << u"RE12345A785GR"_s << -1;
    QTest::newRow("a blank among the digits") << u"RE1234 678GR"_s << -1;
    QTest::newRow("too short") << u"RE12345"_s << -1;
}

void TestEltaReports::serialOfCode()
{
    QFETCH(QString, code);
    QFETCH(int, serial);
    QCOMPARE(Elta_SerialOfCode(code), serial);
}

// Fifty codes of a stock of serials 0 to 49, handed out by the database in
// one transaction that is then given up.
void TestEltaReports::codesAgreeWithTheDatabase()
{
    // The block stores a stock whose next serial is 0 and calls the procedure fifty times, which
    // uses the stock up exactly. SERIAL is raised after the suspend, so each row pairs a code with
    // the serial it should have been made from.
    const TOxalTableImage codes = m_office.query(u"execute block returns (SERIAL integer, CODE varchar(13)) as\n"
                                                 "begin\n"
                                                 "  insert into T_ELTA_STOCK (ELTAST_PREFIX, ELTAST_FIRST, ELTAST_LAST, "
                                                 "ELTAST_NEXT) values ('RT', 0, 49, 0);\n"
                                                 "  SERIAL = 0;\n"
                                                 "  while (SERIAL < 50) do\n"
                                                 "  begin\n"
                                                 "    select READYCODE from ELTA_GETCODE('RT') into :CODE;\n"
                                                 "    suspend;\n"
                                                 "    SERIAL = SERIAL + 1;\n"
                                                 "  end\n"
                                                 "end"_s);
    QCOMPARE(codes.rows.size(), 50);
    for (const QList<QVariant> &row : codes.rows) {
        // Both directions are compared: the library must build the same code as the database and
        // read the same serial back out of it. Fifty consecutive serials bring up many remainders
        // of the check digit, the special ones among them: 0 gives remainder 0 and 8 gives
        // remainder 1.
        QCOMPARE(row.at(1).toString(), Elta_MakeCode(u"RT"_s, row.at(0).toInt()));
        QCOMPARE(Elta_SerialOfCode(row.at(1).toString()), row.at(0).toInt());
    }
    // The rows returned must not have left their stock behind; otherwise a later request for an RT
    // code could draw on it.
    QVERIFY(m_office.query(u"select 1 from T_ELTA_STOCK where ELTAST_PREFIX = 'RT'"_s).rows.isEmpty());
}

void TestEltaReports::missingCodes_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("missing");
    // The range runs from the lowest to the highest serial selected, here 10 to 15, and what is
    // not selected in between is missing: 12 and 13.
    QTest::newRow("a gap of two") << QStringList{re(10), re(11), re(14), re(15)} << QStringList{re(12), re(13)};
    QTest::newRow("none missing") << QStringList{re(10), re(11)} << QStringList{};
    // All the serials take part in the range, whatever their prefix, so RR 13 stretches it to 13.
    // The missing codes carry the prefix of the first code, and RR 13 does not count as RE 13,
    // which is why both 11 and 13 are listed.
    QTest::newRow("prefixes mixed: the first one's")
        << QStringList{re(10), re(12), Elta_MakeCode(u"RR"_s, 13)} << QStringList{re(11), re(13)};
    QTest::newRow("nothing selected") << QStringList{} << QStringList{};
    QTest::newRow("one code") << QStringList{re(10)} << QStringList{};
    // The first code here has letters in place of digits, so it has no serial. It neither opens
    // the range nor supplies the prefix; the range is 10 to 12.
    QTest::newRow("a code without a serial takes no part")
        << QStringList{u"REXX0000105GR"_s, re(10), re(12), u"RE0000001XXGR"_s} << QStringList{re(11)};
    QTest::newRow("only codes without a serial") << QStringList{u"REXX0000105GR"_s} << QStringList{};
    // RE000000110GR has serial 11 but the digit 0, where 6 is right. Whole codes are compared, not
    // serials, so the correct code of 11 is still reported as missing.
    QTest::newRow("a wrong check digit is not the code") << QStringList{re(10), u"RE000000110GR"_s, re(12)}
                                                          << QStringList{re(11)};
    // Odd serials are selected and the even ones expected as missing. Were the limit 4, the codes
    // would be 1, 3 and 5 and the missing ones 2 and 4: the last serial less the first may equal
    // the limit.
    QStringList wideButAllowed;
    for (int serial = 1; serial <= Elta_MaxMissingRange + 1; ++serial)
        if (serial % 2 == 1)
            wideButAllowed << re(serial);
    QStringList everyOther;
    for (int serial = 2; serial <= Elta_MaxMissingRange; serial += 2)
        everyOther << re(serial);
    QTest::newRow("the widest range") << wideButAllowed << everyOther;
}

void TestEltaReports::missingCodes()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, missing);
    QStringList listed;
    QVERIFY(Elta_MissingCodes(codes, listed));
    QCOMPARE(listed, missing);
}

// One stray code far from the rest is refused at once, not walked serial by
// serial into tens of millions of codes.
void TestEltaReports::missingCodesOfTooWideARangeAreRefused_data()
{
    QTest::addColumn<QStringList>("codes");
    // The other side of the same limit: with a limit of 4 these are serials 1 and 6, whose
    // difference of 5 is one too many.
    QTest::newRow("one past the widest") << QStringList{re(1), re(Elta_MaxMissingRange + 2)};
    QTest::newRow("a stray code 10^8 away") << QStringList{re(0), re(10), re(99999999)};
}

void TestEltaReports::missingCodesOfTooWideARangeAreRefused()
{
    QFETCH(QStringList, codes);
    // The list starts with an entry in it so that the refusal is seen to empty it; a caller that
    // ignores the result must not print codes left from before.
    QStringList listed{u"stale"_s};
    QVERIFY(!Elta_MissingCodes(codes, listed));
    QVERIFY(listed.isEmpty());
}

void TestEltaReports::recipientOfEitherLayout_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("place");
    // In the current layout a line is a key and its value. ANTINAME_GEN_1 gives the name even
    // though ANTI_NAME_1 is there too. The address is street, postal code and city joined by
    // blanks, and the place is what follows its last comma.
    QTest::newRow("the current layout")
        << storedLines({u"ANTI_NAME_1<@||@>Νίκος Παππάς"_s, u"ANTINAME_GEN_1<@||@>Νίκου Παππά"_s,
                        u"COLL_ADDR_1<@||@>Ερμού 5,"_s, u"COLL_ADDR_ZIP_1<@||@>10563"_s, u"COLL_ADDR_CITY_1<@||@>Αθήνα"_s})
        << u"Νίκου Παππά"_s << u"Ερμού 5, 10563 Αθήνα"_s << u"10563 Αθήνα"_s;
    // In the earlier layout a number comes before the key, and the lines numbered 1 are the
    // recipient's. FULLNAME1 is preferred to ANTINAME_GEN_1 when both are stored.
    QTest::newRow("the earlier layout")
        << storedLines({u"0<@||@>DIKASTHRIO<@||@>Ειρηνοδικείο"_s, u"1<@||@>FULLNAME1<@||@>Μαρία Λάμπρου"_s,
                        u"1<@||@>COLL_ADDRESS<@||@>Σόλωνος 8, Πάτρα"_s, u"ANTINAME_GEN_1<@||@>Άλλου Ονόματος"_s})
        << u"Μαρία Λάμπρου"_s << u"Σόλωνος 8, Πάτρα"_s << u"Πάτρα"_s;
    // Name and address are chosen separately. The missing FULLNAME1 falls back to ANTINAME_GEN_1,
    // while COLL_ADDRESS still wins over COLL_ADDR_1, so one recipient can be put together from
    // both layouts.
    QTest::newRow("earlier without FULLNAME1: the current name, the earlier address")
        << storedLines({u"1<@||@>COLL_ADDRESS<@||@>Σόλωνος 8, Πάτρα"_s, u"ANTINAME_GEN_1<@||@>Μαρίας Λάμπρου"_s,
                        u"COLL_ADDR_1<@||@>Άλλη οδός 1"_s})
        << u"Μαρίας Λάμπρου"_s << u"Σόλωνος 8, Πάτρα"_s << u"Πάτρα"_s;
    // With no postal code stored, street and city are joined by a single blank. Without a comma
    // there is nothing to cut at, and the whole address serves as the place rather than an empty
    // text.
    QTest::newRow("an address without a comma is the place")
        << storedLines({u"ANTINAME_GEN_1<@||@>Γιώργου Νίκα"_s, u"COLL_ADDR_1<@||@>Κύπρου 3"_s,
                        u"COLL_ADDR_CITY_1<@||@>Βόλος"_s})
        << u"Γιώργου Νίκα"_s << u"Κύπρου 3 Βόλος"_s << u"Κύπρου 3 Βόλος"_s;
    QTest::newRow("the last comma") << storedLines({u"1<@||@>COLL_ADDRESS<@||@>Οδός 1, Τ.Κ. 12345, Λάρισα"_s})
                                    << QString() << u"Οδός 1, Τ.Κ. 12345, Λάρισα"_s << u"Λάρισα"_s;
    QTest::newRow("another person's lines are not the recipient's")
        << storedLines({u"2<@||@>FULLNAME1<@||@>Δεύτερος"_s, u"ANTINAME_GEN_2<@||@>Δεύτερου"_s}) << QString()
        << QString() << QString();
    QTest::newRow("at most 255 characters") << storedLines({u"1<@||@>FULLNAME1<@||@>"_s + QString(300, u'Α')})
                                            << QString(255, u'Α') << QString() << QString();
    QTest::newRow("nothing stored") << QString() << QString() << QString() << QString();
}

void TestEltaReports::recipientOfEitherLayout()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, place);
    const TEltaRecipient recipient = Elta_RecipientOf(stored);
    QCOMPARE(recipient.Name, name);
    QCOMPARE(recipient.Address, address);
    QCOMPARE(recipient.Place, place);
}

// The first window test: the window opens with its defaults.
void TestEltaReports::mainWindowRouteOpensTheWindow()
{
    TDikogEltaRepF *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Αναφορές για ΕΛΤΑ"_s);
    QCOMPARE(window->IniSection, u"ELTA_REPORTS"_s);
    QCOMPARE(window->PrintGroup->title(), u"Αντικείμενο Εκτύπωσης:"_s);
    QVERIFY(!window->BarCodeOn->isChecked());
    QVERIFY(!window->EltaDateOn->isChecked());
    QCOMPARE(window->FromEd->text(), QString());
    QCOMPARE(window->UpToEd->text(), QString());
    QCOMPARE(Oxal_ToQDate(window->TheDateEd->Date()), QDate::currentDate());
    QTRY_VERIFY(window->isAncestorOf(window->focusWidget()));
    // Running the route again must bring back the window already open, not a second one.
    QCOMPARE(openWindow(), window);
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!Find_WindowForm(TDikogEltaRepF::WindowKind, 0));
}

void TestEltaReports::labelsPrintTheBarcodesAndTheMissingCodes()
{
    // Four codes with a gap: 12 and 13 are missing between 10 and 15.
    for (const int serial : {10, 11, 14, 15})
        EltaTest::addDocument(m_office, re(serial), m_case);
    // Outside the range: neither a label nor a part of the range.
    EltaTest::addDocument(m_office, re(20), m_case);
    TDikogEltaRepF *window = openWindow();
    QVERIFY(window);
    selectRange(*window, re(10), re(15));
    window->PrintLabelsL->trigger();
    QVERIFY2(QFile::exists(m_pdf), qPrintable(m_elta.lastMessage()));
    // The limits reach the query as parameters and without the blanks of selectRange. The next
    // check makes sure that the typed text is not part of the SQL itself.
    QCOMPARE(window->EtiQ->Params(), (QVariantList{re(10), re(15)}));
    QVERIFY(!window->EtiQ->SqlText().contains(re(10)));
    QCOMPARE(window->CopyT->recordCount(), 4);
    QCOMPARE(window->MissT->recordCount(), 2);
    QCOMPARE(labelCodes(m_pdf), (QStringList{re(10), re(11), re(14), re(15)}));
    const QString labels = ReportTest::pdfPageText(m_pdf, 1);
    QVERIFY2(labels.contains(re(14)), qPrintable(labels));
    // The missing codes are printed on the last page, after the labels. Code 11 was found and 16
    // lies past the range; had the document of 20 been counted in, 16 to 19 would be listed too.
    const QString missing = ReportTest::pdfPageText(m_pdf, ReportTest::pdfPageCount(m_pdf));
    QVERIFY2(missing.contains(re(12)) && missing.contains(re(13)), qPrintable(missing));
    QVERIFY2(!missing.contains(re(11)) && !missing.contains(re(16)), qPrintable(missing));
}

void TestEltaReports::emptySelectionPrintsNoLabel()
{
    EltaTest::addDocument(m_office, re(40), m_case);
    TDikogEltaRepF *window = openWindow();
    QVERIFY(window);
    selectRange(*window, re(30), re(39));
    window->PrintLabelsL->trigger();
    QVERIFY(QFile::exists(m_pdf));
    // No code of 30 to 39 exists, yet none is reported missing: the range comes from the codes
    // found, not from the limits typed. The report is still printed, without labels.
    QCOMPARE(window->MissT->recordCount(), 0);
    QCOMPARE(labelCodes(m_pdf), QStringList());
    // Any code with a serial below ten million begins with RE0, so this one search covers both the
    // labels and the list of missing codes.
    QVERIFY2(!allText().contains(u"RE0"_s), qPrintable(allText()));
}

// The window, not the template, says what the barcode encodes; a template
// without the barcode is refused with its name.
void TestEltaReports::windowBindsTheBarcode_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("printed");
    // The template says FIXED, but the label must read as the document's code. The element is 220
    // by 60 units and so fits the cell of 236 by 92 that labelCodes cuts out.
    QTest::newRow("a fixed text in the template")
        << u"<barcode name=\"BC1\" left=\"8\" top=\"24\" width=\"220\" height=\"60\" type=\"bcCode128B\" "
           "font=\"Arial\" size=\"9\">FIXED</barcode>"_s
        << true;
    QTest::newRow("no barcode BC1") << QString() << false;
}

void TestEltaReports::windowBindsTheBarcode()
{
    QFETCH(QString, barcode);
    QFETCH(bool, printed);
    QFile shipped(eltaShippedReports() + u"Zeph_ELTA_Labels.fr3"_s);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QString content = QString::fromUtf8(shipped.readAll());
    static const QRegularExpression shippedBarcode(u"<barcode name=\"BC1\"[^>]*>[^<]*</barcode>"_s);
    // If the shipped template no longer matched the pattern, the replacement would change nothing
    // and the test would print the shipped barcode. This check stops that.
    QVERIFY(content.contains(shippedBarcode));
    content.replace(shippedBarcode, barcode);
    const QString folder = m_dir.filePath(u"Variant%1/"_s.arg(m_printed));
    QVERIFY(QDir().mkpath(folder));
    ReportTest::writeFile(folder + u"Zeph_ELTA_Labels.fr3"_s, content.toUtf8());
    const QString shippedFolder = m_elta.desk->info.FilesInfo->Report_path;
    m_elta.desk->info.FilesInfo->Report_path = folder;
    EltaTest::addDocument(m_office, re(60), m_case);
    TDikogEltaRepF *window = openWindow();
    QVERIFY(window);
    selectRange(*window, re(60), re(60));
    window->PrintLabelsL->trigger();
    // Put back ahead of the checks below: a failing one leaves the function at once, and the tests
    // after it would go on printing from the variant folder.
    m_elta.desk->info.FilesInfo->Report_path = shippedFolder;
    QCOMPARE(QFile::exists(m_pdf), printed);
    if (printed)
        QCOMPARE(labelCodes(m_pdf), QStringList{re(60)});
    else
        QVERIFY2(m_elta.lastMessage().contains(u"BC1"_s), qPrintable(m_elta.lastMessage()));
}

void TestEltaReports::listShowsRecipientsOfTheDay()
{
    // Three documents of the day, one for each way to a place: the current layout, the earlier
    // one, and an address without a comma. The two after them must stay out, one for its date and
    // one for having no code.
    EltaTest::addDocument(m_office, re(50), m_case,
                          storedLines({u"ANTINAME_GEN_1<@||@>Νίκου Παππά"_s, u"COLL_ADDR_1<@||@>Ερμού 5,"_s,
                                       u"COLL_ADDR_ZIP_1<@||@>10563"_s, u"COLL_ADDR_CITY_1<@||@>Αθήνα"_s}),
                          ReportsDay);
    EltaTest::addDocument(m_office, re(51), m_case,
                          storedLines({u"1<@||@>COLL_ADDRESS<@||@>Σόλωνος 8, Πάτρα"_s,
                                       u"ANTINAME_GEN_1<@||@>Μαρίας Λάμπρου"_s}),
                          ReportsDay);
    EltaTest::addDocument(m_office, re(52), m_case,
                          storedLines({u"ANTINAME_GEN_1<@||@>Γιώργου Νίκα"_s, u"COLL_ADDR_1<@||@>Κύπρου 3"_s}),
                          ReportsDay);
    EltaTest::addDocument(m_office, re(53), m_case, storedLines({u"ANTINAME_GEN_1<@||@>Άλλης Ημέρας"_s}),
                          ReportsDay.addDays(1));
    EltaTest::addDocument(m_office, QString(), m_case, storedLines({u"ANTINAME_GEN_1<@||@>Χωρίς Κωδικό"_s}),
                          ReportsDay);
    TDikogEltaRepF *window = openWindow();
    QVERIFY(window);
    window->BarCodeOn->setChecked(false);
    window->EltaDateOn->setChecked(true);
    window->TheDateEd->SetDate(Oxal_FromQDate(ReportsDay));
    window->PrintListL->trigger();
    QVERIFY2(QFile::exists(m_pdf), qPrintable(m_elta.lastMessage()));
    const QString text = allText();
    // The list prints the place, not the full address: 50 shows what follows the comma and 52 its
    // whole address. The text read from the PDF has line breaks and runs of blanks, so it is
    // simplified before the search.
    for (const QString &line : {u"%1 Νίκου Παππά 10563 Αθήνα"_s.arg(re(50)), u"%1 Μαρίας Λάμπρου Πάτρα"_s.arg(re(51)),
                                u"%1 Γιώργου Νίκα Κύπρου 3"_s.arg(re(52))})
        QVERIFY2(text.simplified().contains(line), qPrintable(line + u"\n"_s + text));
    QVERIFY2(!text.contains(u"Άλλης Ημέρας"_s) && !text.contains(u"Χωρίς Κωδικό"_s), qPrintable(text));
    // The variables every print shares are answered before the window's.
    QVERIFY2(text.contains(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s), qPrintable(text));
    QVERIFY(text.contains(QLocale().toString(ReportsDay, QLocale::ShortFormat)) || text.contains(u"20/11/2026"_s));
}

void TestEltaReports::filterComesBack()
{
    TDikogEltaRepF *window = openWindow();
    QVERIFY(window);
    selectRange(*window, re(1), re(9));
    window->EltaDateOn->setChecked(true);
    window->TheDateEd->SetDate(Oxal_FromQDate(ReportsDay));
    // The name is read while the window is still there; once it is closed the pointer must not be
    // used.
    const QString settings = window->SettingsFileName();
    Test_CloseWindowOfKind(TDikogEltaRepF::WindowKind);
    QVERIFY(!Find_WindowForm(TDikogEltaRepF::WindowKind, 0));
    // On disk, for the next start of the program.
    QCOMPARE(TOxalBaseIniFile(settings).ReadString(u"ELTA_REPORTS"_s, u"UpToEd"_s, {}), re(9));
    window = openWindow();
    QVERIFY(window);
    QVERIFY(window->BarCodeOn->isChecked());
    QVERIFY(window->EltaDateOn->isChecked());
    QCOMPARE(window->FromEd->text(), re(1));
    QCOMPARE(window->UpToEd->text(), re(9));
    QCOMPARE(Oxal_ToQDate(window->TheDateEd->Date()), ReportsDay);
}

void TestEltaReports::typedDayOfTheList_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The day of the date condition typed over another day with an item of its
// own: the list of the typed day, or the message with the focus back and no
// list of the day the edit held before.
void TestEltaReports::typedDayOfTheList()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    // The edit holds the 19th before anything is typed. Rows with a valid date have to mean the
    // 20th, the day of the first document, so a list made from the old value would show the wrong
    // code.
    const QDate before(2026, 3, 19);
    const QString ofTheDay = re(70);
    const QString ofTheDayBefore = re(71);
    EltaTest::addDocument(m_office, ofTheDay, m_case, storedLines({u"ANTINAME_GEN_1<@||@>Της Ημέρας"_s}),
                          QDate(2026, 3, 20));
    EltaTest::addDocument(m_office, ofTheDayBefore, m_case, storedLines({u"ANTINAME_GEN_1<@||@>Της Προηγούμενης"_s}),
                          before);
    TDikogEltaRepF *window = openWindow();
    QVERIFY(window);
    window->BarCodeOn->setChecked(false);
    window->EltaDateOn->setChecked(true);
    window->TheDateEd->SetDate(Oxal_FromQDate(before));
    QVERIFY(Test_TypeDate(window->TheDateEd, typed, leave));
    // The button is found by the text it shares with the action. It is then clicked with the mouse
    // rather than triggered through the action, so the typed date is handled on the way a user's
    // click takes.
    QAbstractButton *listButton = nullptr;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->text() == window->PrintListL->text())
            listButton = button;
    QVERIFY(listButton);
    QTest::mouseClick(listButton, Qt::LeftButton);
    if (date.isValid()) {
        QTRY_VERIFY2(QFile::exists(m_pdf), qPrintable(m_elta.lastMessage()));
        const QString text = allText();
        QVERIFY2(text.contains(ofTheDay) && !text.contains(ofTheDayBefore), qPrintable(text));
        return;
    }
    // An invalid date in the row stands for a refusal. An empty edit and an unreadable text have
    // different messages, just one of them may appear, and the typed text stays for correction.
    QTRY_COMPARE(m_elta.lastMessage(), typed.isEmpty() ? u"Μη Ορισθείσα Ημερομηνία"_s : u"Μη αποδεκτή ημερομηνία"_s);
    QCOMPARE(m_elta.messages->count(), 1);
    QVERIFY(!QFile::exists(m_pdf));
    QTRY_VERIFY(window->TheDateEd->hasFocus());
    QCOMPARE(window->TheDateEd->text(), typed);
}

// Makes this file a program of its own with a QApplication. The class is declared in a .cpp, so
// the moc output has to be included after it.
QTEST_MAIN(TestEltaReports)
#include "tst_EltaReports.moc"
