// The print page of the print and export window, on the offscreen platform
// with a logged-in desk of the test office: the report files of the chosen
// kind from the application and the custom folder, an unreadable one still
// listed, the current report's settings file, and the print's run flags.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Ek_ImageFormat.h>
#include <Ek_RTF.h>
#include <Oxal_LangLib.h>
#include <VellGlobals.h>
#include <Vell_PrExF.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A print window of two kinds that offers the print page.
class TPrintWindow : public TVell_PrExF
{
public:
    // The page flag is set before Init_Form and the kinds are added before LBClick, so that the
    // click works on a filled list. Without kinds the same click runs on an empty one.
    explicit TPrintWindow(bool withKinds)
    {
        Hasreport = true;
        Init_Form();
        if (withKinds)
            LB->addItems({u"[0111] - Τυπική ( Όλες οι Κινήσεις )"_s, u"[0112] - Τυπική ( Όλες οι Οικονομικές Κινήσεις )"_s});
        LBClick();
    }
};

// The name and description go into the XML attributes as they are, so a caller has to escape them
// itself. Passing both to one arg() call keeps a percent sign in the name from being taken for a
// placeholder. A failed open marks the test as failed but returns from this helper alone.
void writeReport(const QString &fileName, const QString &name, const QString &description)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QString text = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report name=\"%1\" description=\"%2\">"
                         "<page name=\"Page1\"/></report>\n"_s.arg(name, description);
    file.write(text.toUtf8());
}

QStringList lines(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

// The report files are written once into a temporary folder, and each test then points the
// application's paths at it and builds its own window. Nothing but the files and the logged-in
// desk is shared between the tests.
class TestPrExF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void reportFilesOfTheKind();
    void currentReport_data();
    void currentReport();
    void anotherKindListsItsOwn();
    void printResetsTheRun_data();
    void printResetsTheRun();
    void pictureSize_data();
    void pictureSize();
    void wordOutputReachesTheTemplateFunctions();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_desk;
    QTemporaryDir m_dir;
};

void TestPrExF::initTestCase()
{
    // The office has to be running before a desk is made on it, and the desk has to exist before
    // the login.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-01"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    const QString reports = m_dir.path() + u"/Reports/"_s;
    const QString custom = reports + u"CustomReports/maria/"_s;
    QVERIFY(QDir().mkpath(custom));
    // The character references stand for a line break inside the attribute, which a later test
    // expects to see as a single space in the description label.
    writeReport(reports + u"Vell_0111_01_CASE.fr3"_s, u"Καρτέλα Υπόθεσης"_s,
                u"Η υπόθεση&#13;&#10;και όλες οι κινήσεις της"_s);
    writeReport(reports + u"Vell_0111_03_PLAIN.fr3"_s, u"Απλή Καρτέλα"_s, QString());
    // Its content is not XML at all, so the name cannot be read and the list has to fall back on
    // the file name.
    QFile broken(reports + u"Vell_0111_02_BROKEN.fr3"_s);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a report");
    // Closed at once so that the bytes are on disk before a window reads the folder.
    broken.close();
    writeReport(reports + u"Vell_0112_01_ECON.fr3"_s, u"Οικονομικά"_s, QString());
    // It has the same file name as the application's first report but another title, so the tests
    // can tell from the title which of the two is listed.
    writeReport(custom + u"Vell_0111_01_CASE.fr3"_s, u"Καρτέλα Custom Γραφείου"_s, u"Του γραφείου"_s);
    // A report of the kind outside the two folders is never listed.
    writeReport(reports + u"CustomReports/Vell_0111_09_OTHER.fr3"_s, u"Άλλου χρήστη"_s, QString());
}

void TestPrExF::init()
{
    // The paths are global and are set again for each test. They end in a slash because they are
    // joined by plain concatenation, and together they give the CustomReports/maria folder made at
    // the start.
    m_desk->makeCurrent();
    TFiles_Info &files = *Appl_Info->FilesInfo;
    files.Report_path = m_dir.path() + u"/Reports/"_s;
    files.CustomReport_Path = files.Report_path + u"CustomReports/"_s;
    files.Templ_UserSubFolder = u"maria/"_s;
}

void TestPrExF::reportFilesOfTheKind()
{
    TPrintWindow window(true);
    QVERIFY(window.PGType->isTabVisible(TVell_PrExF::PagePrinter));
    QCOMPARE(window.RepKod, u"0111"_s);
    // The application folder's files first, then the custom folder's; the
    // same name in both is listed twice.
    QCOMPARE(lines(*window.LBPr), (QStringList{u"0111_01 - Καρτέλα Υπόθεσης"_s,
                                               u"0111_02 - Vell_0111_02_BROKEN.fr3: Σφάλμα"_s,
                                               u"0111_03 - Απλή Καρτέλα"_s,
                                               u"0111_01 - Καρτέλα Custom Γραφείου"_s}));
    QList<int> types;
    for (const TFR4_RepInfo &report : std::as_const(window.FR4_Array))
        types << report.TypeCode;
    QCOMPARE(types, (QList<int>{TFR4_RepInfo::Application, TFR4_RepInfo::Unreadable, TFR4_RepInfo::Application,
                                TFR4_RepInfo::Custom}));
    // An unreadable file carries its full path in place of a description.
    QCOMPARE(window.FR4_Array.at(1).FR4_RepDescr, m_dir.path() + u"/Reports/Vell_0111_02_BROKEN.fr3"_s);
    // This report was written with an empty description, and its name takes that place.
    QCOMPARE(window.FR4_Array.at(2).FR4_RepDescr, u"Απλή Καρτέλα"_s);
    // The first file is the current report at once.
    QCOMPARE(window.LBPr->currentRow(), 0);
    QCOMPARE(window.DescrMemo->text(), u"<b>Καρτέλα Υπόθεσης</b><br>   Η υπόθεση και όλες οι κινήσεις της"_s);
}

void TestPrExF::currentReport_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("needCustom");
    QTest::newRow("application") << 0 << u"Appl_Reports_Settings.ini"_s << false << false;
    QTest::newRow("unreadable") << 1 << u"Appl_Reports_Settings.ini"_s << false << false;
    // Row 3 follows from the order of the list: three application files take rows 0 to 2, then
    // comes the custom folder.
    QTest::newRow("custom folder") << 3 << u"Custom_Reports_Settings.ini"_s << true << true;
}

void TestPrExF::currentReport()
{
    QFETCH(int, row);
    QFETCH(QString, settingsFile);
    QFETCH(bool, custom);
    QFETCH(bool, needCustom);
    TPrintWindow window(true);
    window.show();
    // The click is sent to the viewport, because a list receives its mouse events there and
    // visualItemRect() uses the viewport's coordinates. The window is shown first so that the rows
    // are laid out.
    QTest::mouseClick(window.LBPr->viewport(), Qt::LeftButton, {},
                      window.LBPr->visualItemRect(window.LBPr->item(row)).center());
    QCOMPARE(window.LBPr->currentRow(), row);
    const TFR4_RepInfo &report = window.FR4_Array.at(row);
    QCOMPARE(window.Current_Rep_INIFName, Appl_Info->FilesInfo->Private_Path + settingsFile);
    QCOMPARE(window.Current_Rep_IsCustom, custom);
    QCOMPARE(window.Current_rep_NeedCustom, needCustom);
    // The settings section is the upper-case form of the report's name, and this holds for the
    // unreadable entry too.
    QCOMPARE(window.Current_Rep_IniSection, Uni_UpperCase(report.FR4_RepName));
    QCOMPARE(window.Current_FR4_RepCodeSubCode, report.FR4_RepCode);
    QVERIFY(window.DescrMemo->text().startsWith(u"<b>"_s + report.FR4_RepName.toHtmlEscaped() + u"</b>"_s));
}

void TestPrExF::anotherKindListsItsOwn()
{
    TPrintWindow window(true);
    // Changing the row is enough: without a click on the report list, the new kind's first report
    // becomes the current one.
    window.LB->setCurrentRow(1);
    QCOMPARE(window.RepKod, u"0112"_s);
    QCOMPARE(lines(*window.LBPr), QStringList{u"0112_01 - Οικονομικά"_s});
    QCOMPARE(window.Current_Rep_UName, Uni_UpperCase(u"Οικονομικά"));
}

void TestPrExF::printResetsTheRun_data()
{
    QTest::addColumn<bool>("withKinds");
    QTest::newRow("kinds listed") << true;
    QTest::newRow("no kinds") << false;
}

void TestPrExF::printResetsTheRun()
{
    QFETCH(bool, withKinds);
    TPrintWindow window(withKinds);
    window.show();
    // These four values imitate the leftovers of a Word and an Excel run. A print has to clear
    // them, or it would still pass for one of those.
    window.is_wordrep = true;
    window.is_excelRep = true;
    window.WRepName = u"x.rtf"_s;
    window.ERepName = u"x.xlsx"_s;
    window.PGType->setCurrentIndex(TVell_PrExF::PagePrinter);
    QTest::mouseClick(window.PrintB, Qt::LeftButton);
    QVERIFY(window.is_NormalRep);
    QVERIFY(!window.is_wordrep && !window.is_excelRep && !window.is_LabelsRep);
    QVERIFY(window.WRepName.isEmpty() && window.ERepName.isEmpty() && window.Repname.isEmpty());
    // The four entries are the three application files and the custom one of kind 0111. Printing
    // leaves the list as it was, and with no kind chosen it stays empty.
    QCOMPARE(window.LBPr->count(), withKinds ? 4 : 0);
    QVERIFY(window.prevOn->isChecked());
}

void TestPrExF::pictureSize_data()
{
    QTest::addColumn<int>("formatIndex");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // A format of the same 200 by 100 pixels that nothing has changed supplies the expected sizes,
    // so the rows do not depend on the engine's resolution.
    const TEkImageFormat untouched(200, 100);
    QTest::newRow("no format") << 0 << untouched.SizeXmm() << untouched.SizeYmm();
    // The index packs both sizes in millimetres as width times 1000 plus height: 80045 is 80 and
    // 45, and 1200150 is 1200 and 150.
    QTest::newRow("80 by 45") << 80045 << 80.0 << 45.0;
    QTest::newRow("four digits wide") << 1200150 << 1200.0 << 150.0;
    // A width of 0 mm the engine refuses: the picture keeps its own width.
    QTest::newRow("height only") << 45 << untouched.SizeXmm() << 45.0;
}

void TestPrExF::pictureSize()
{
    QFETCH(int, formatIndex);
    QFETCH(double, width);
    QFETCH(double, height);
    TEkImageFormat format(200, 100);
    TVell_PrExF::wrepImageFormat(formatIndex, format);
    QCOMPARE(format.SizeXmm(), width);
    QCOMPARE(format.SizeYmm(), height);
    // Index 0 leaves the picture proportional. Any given size turns that off, even when it sets
    // the height alone.
    QCOMPARE(format.Proportional(), formatIndex == 0);
}

void TestPrExF::wordOutputReachesTheTemplateFunctions()
{
    TPrintWindow window(true);
    QVERIFY(Vell_GlobalsForm());
    // Compares addresses: the Word engine has to use the very function library of the globals
    // form, not an equal copy.
    QCOMPARE(window.wrep->UDFList(), &Vell_GlobalsForm()->RTF_LIB);
}

QTEST_MAIN(TestPrExF)
#include "tst_PrExF.moc"
