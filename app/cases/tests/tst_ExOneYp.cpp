// The export of one case into a Word document, on the offscreen platform
// against a real server of the test office: the persons and handlers, the
// moves split by group under the fees right and a date range, the totals
// over every move, the demo template filled and read back by LibreOffice,
// and the window's choices kept between openings.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <EkLibreOffice.h>
#include <Ek_RTF.h>
#include <Ek_Types.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_WindLib.h>
#include <Vell_ExOneYpF.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int CaseId = 99101;
constexpr int NoCustomerCase = 99102;
constexpr int MainCustomer = 99201;
constexpr int OtherCustomer = 99202;
constexpr int MainOpponent = 99203;
constexpr int OpponentLawyer = 99204;

QStringList columnOf(const TOxalDataSet &table, const QString &field)
{
    QStringList values;
    const int index = table.fieldIndex(field);
    for (int row = 0; row < table.recordCount(); ++row)
        values << table.valueAt(row, index).toString();
    return values;
}

} // namespace

class TestExOneYp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneWindowPerCase();
    void zeroValuesOption_data();
    void zeroValuesOption();
    void personsAndHandlers();
    void caseWithoutMainCustomerHasNoMainCustomer();
    void feeRight_data();
    void feeRight();
    void groupsHoldTheirPrefixes();
    void dateRange_data();
    void dateRange();
    void demoTemplateReadsBack();
    void choicesComeBackForAnotherCase();

private:
    TExOneYpF *open(int caseId);
    void addMove(const QString &table, int id, int type, const QString &date, double duration, double credit = 0,
                 double debit = 0);
    int typeOf(const QString &prefix);
    QString demoTemplates() const;

    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_desk;
    std::unique_ptr<TOxalMainFormF> m_main;
    QTemporaryDir m_dir;
    int m_handler = 0;
};

void TestExOneYp::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    Vell_InitEnTypeRoots();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-01"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_main = Test_ShowMainForm(1200, 900);
    m_handler = m_desk->client.user.User_id;
    // The other customer has no tax office at all.
    for (const auto &[id, kind, doy] :
         {std::tuple{MainCustomer, 1, QVariant(0)}, std::tuple{OtherCustomer, 1, QVariant()},
          std::tuple{MainOpponent, 2, QVariant(0)}, std::tuple{OpponentLawyer, 8, QVariant(0)}})
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_DOY) values (?, ?, ?, ?, ?)"_s,
                         {id, kind, u"Πρόσωπο%1"_s.arg(id), u"Όνομα"_s, doy});
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ADIK, YP_USER, YP_ARC1, YP_ARC2, YP_THEMA) "
                     "values (?, ?, ?, ?, ?, 'Τ-77/2024', 'ΑΡΧ-5', 'Αγωγή αποζημίωσης')"_s,
                     {CaseId, MainCustomer, MainOpponent, OpponentLawyer, m_handler});
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_ARC2) values (?, 0, 'Τ-78/2024', '')"_s,
                     {NoCustomerCase});
    int cross = 99300;
    for (const auto &[person, kind, main] : {std::tuple{MainCustomer, 1, "+"}, std::tuple{OtherCustomer, 1, "-"},
                                             std::tuple{MainOpponent, 2, "+"}, std::tuple{m_handler, 512, "+"}})
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, ?, ?)"_s,
                         {++cross, CaseId, person, kind, QString::fromLatin1(main)});
    addMove(u"T_ENERG"_s, 99401, typeOf(u"01"_s), u"2024-03-10"_s, 1.5);
    addMove(u"T_ENERG"_s, 99402, typeOf(u"10"_s), u"2024-04-02"_s, 0.5);
    addMove(u"T_ECONOM"_s, 99403, typeOf(u"04001"_s), u"2024-03-15"_s, 0.25, 100, 0);
    addMove(u"T_ECONOM"_s, 99404, typeOf(u"04004"_s), u"2024-02-20"_s, 0, 30, 10);
    addMove(u"T_RELFILES"_s, 99405, typeOf(u"08"_s), u"2024-03-20"_s, 0);
}

void TestExOneYp::init()
{
    Test_BeginWindowTest(*m_desk, *m_main);
    Appl_Info->FilesInfo->Temp_Path = m_dir.path() + u'/';
    Appl_Info->FilesInfo->RtfTempl_Path = demoTemplates();
    Appl_Info->FilesInfo->NeedsTemplRTFFolders = true;
    m_desk->globals->Load_Templ_IntoMem();
    m_desk->setQueryLevel(TExOneYpF::FeesRight, 10);
    QFile::remove(Appl_Info->FilesInfo->Local_IniFName);
}

void TestExOneYp::cleanup()
{
    for (int id : {CaseId, NoCustomerCase})
        if (TOxalFormF *form = Find_WindowForm(TExOneYpF::WindowKind, id))
            form->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString TestExOneYp::demoTemplates() const
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesRtf/"_s;
}

int TestExOneYp::typeOf(const QString &prefix)
{
    const TOxalTableImage rows =
        m_office.query(u"select first 1 ET_ID from T_ENTYPES where ET_KODID starting with ? order by ET_ID"_s, {prefix});
    return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
}

void TestExOneYp::addMove(const QString &table, int id, int type, const QString &date, double duration, double credit,
                          double debit)
{
    QVERIFY(type > 0);
    const bool economic = table == u"T_ECONOM"_s;
    m_office.execute(u"insert into "_s + table
                         + (economic ? u" (EN_ID, EN_YPOTH, EN_CATEG, EN_DATE, EN_DURATION, EN_MEMO, EN_CREDIT, EN_DEBIT) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?)"_s
                                     : u" (EN_ID, EN_YPOTH, EN_CATEG, EN_DATE, EN_DURATION, EN_MEMO) "
                                       "values (?, ?, ?, ?, ?, ?)"_s),
                     economic ? QList<QVariant>{id, CaseId, type, QDate::fromString(date, Qt::ISODate), duration,
                                                u"Κίνηση %1"_s.arg(id), credit, debit}
                              : QList<QVariant>{id, CaseId, type, QDate::fromString(date, Qt::ISODate), duration,
                                                u"Κίνηση %1"_s.arg(id)});
}

TExOneYpF *TestExOneYp::open(int caseId)
{
    TExOneYpF *window = Vell_ShowExOneCase(caseId);
    if (window) {
        window->OpenDocument = false;
        window->show();
    }
    return window;
}

void TestExOneYp::oneWindowPerCase()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QCOMPARE(window->Ypoth_ID, CaseId);
    QCOMPARE(Vell_ShowExOneCase(CaseId), window);
    TExOneYpF *other = open(NoCustomerCase);
    QVERIFY(other);
    QVERIFY(other != window);
    QCOMPARE(Find_WindowForm(TExOneYpF::WindowKind, CaseId), window);
}

void TestExOneYp::zeroValuesOption_data()
{
    QTest::addColumn<bool>("showZeros");
    QTest::addColumn<bool>("clearZero");
    QTest::newRow("zeros printed") << true << false;
    QTest::newRow("zeros blank") << false << true;
}

void TestExOneYp::zeroValuesOption()
{
    QFETCH(bool, showZeros);
    QFETCH(bool, clearZero);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    window->ShowZerosOn->setChecked(showZeros);
    QVERIFY(window->TVell_PrExF::WordBClick());
    QCOMPARE(bool(window->wrep->Options() & eoNumericFormatClearZero), clearZero);
    QVERIFY(window->wrep->InFile().endsWith(u"/ApplDefined/WA0111_CASE.rtf"_s));
    QVERIFY(window->wrep->OutFile().startsWith(Appl_Info->FilesInfo->Temp_Path + u"Made_by_"_s));
    QVERIFY(window->wrep->OutFile().endsWith(u".doc"_s));
}

void TestExOneYp::personsAndHandlers()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    QCOMPARE(columnOf(*window->MCust, u"SY_ID"_s), QStringList{QString::number(MainCustomer)});
    QCOMPARE(columnOf(*window->Cust, u"SY_ID"_s), QStringList{QString::number(OtherCustomer)});
    QCOMPARE(columnOf(*window->MAnti, u"SY_ID"_s), QStringList{QString::number(MainOpponent)});
    QVERIFY(window->Anti->isEmpty());
    QCOMPARE(columnOf(*window->Adik, u"SY_ID"_s), QStringList{QString::number(OpponentLawyer)});
    QCOMPARE(columnOf(*window->MCust, u"SY_NAME"_s), QStringList{u"Πρόσωπο%1 Όνομα"_s.arg(MainCustomer)});
    QCOMPARE(columnOf(*window->UserMT, u"Usr_id"_s), QStringList{QString::number(m_handler)});
    QCOMPARE(columnOf(*window->UserMT, u"Usr_main"_s), QStringList{u"+"_s});
    for (TOxalDataSet *persons : {window->MCust, window->Cust, window->MAnti, window->Anti, window->Adik, window->Edik})
        QVERIFY(!columnOf(*persons, u"SY_ID"_s).contains(QString::number(m_handler)));
}

void TestExOneYp::caseWithoutMainCustomerHasNoMainCustomer()
{
    TExOneYpF *window = open(NoCustomerCase);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    QVERIFY(window->MCust->isEmpty());
    QVERIFY(window->AllM->isEmpty());
}

void TestExOneYp::feeRight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("amoibes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("feeMoves");
    QTest::newRow("sees fees") << 10 << u"100"_s << u"120"_s << 1;
    QTest::newRow("fees hidden") << 3 << u"@@@"_s << u"@@@"_s << 0;
    QTest::newRow("no right") << 0 << u"@@@"_s << u"@@@"_s << 0;
}

void TestExOneYp::feeRight()
{
    QFETCH(int, level);
    QFETCH(QString, amoibes);
    QFETCH(QString, total);
    QFETCH(int, feeMoves);
    m_desk->setQueryLevel(TExOneYpF::FeesRight, level);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    QCOMPARE(window->VarText(u"Amoibes"_s), amoibes);
    QCOMPARE(window->VarText(u"Total"_s), total);
    if (level != 10)
        for (const QString &name : {u"Am_Credit"_s, u"Am_Debit"_s, u"Tot_Credit"_s, u"Tot_Debit"_s})
            QCOMPARE(window->VarText(name), u"@@@"_s);
    QCOMPARE(window->VarText(u"Ex_Credit"_s).toDouble(), 30.0);
    QCOMPARE(window->VarText(u"Ex_Debit"_s).toDouble(), 10.0);
    QCOMPARE(window->VarText(u"Exoda"_s).toDouble(), 20.0);
    QCOMPARE(window->VarText(u"Tot_Time"_s).toDouble(), 2.25);
    QCOMPARE(window->EcoAmM->recordCount(), feeMoves);
    for (TOxalDataSet *moves : window->ReportDataSets().mid(8)) {
        const QStringList codes = columnOf(*moves, u"ET_TREECODE"_s);
        QCOMPARE(int(std::count_if(codes.cbegin(), codes.cend(), [](const QString &code) {
                     return code.startsWith(u"04001"_s);
                 })),
                 moves == window->AllM || moves == window->EcoM || moves == window->EcoAmM ? feeMoves : 0);
    }
}

void TestExOneYp::groupsHoldTheirPrefixes()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    QCOMPARE(window->AllM->recordCount(), 5);
    const QList<std::pair<TOxalDataSet *, QString>> groups = {
        {window->ExeM, u"01"_s},    {window->EcoM, u"04"_s},      {window->RelM, u"08"_s},
        {window->LoipaM, u"10"_s},  {window->EcoExM, u"04004"_s}, {window->EcoAmM, u"04001"_s},
    };
    const QList<int> sizes = {1, 2, 1, 1, 1, 1};
    for (int group = 0; group < groups.size(); ++group) {
        const QStringList codes = columnOf(*groups[group].first, u"ET_TREECODE"_s);
        QCOMPARE(codes.size(), sizes[group]);
        for (const QString &code : codes)
            QVERIFY2(code.startsWith(groups[group].second), qPrintable(code));
    }
}

void TestExOneYp::dateRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("period");
    QTest::newRow("March 2024") << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                << QStringList{u"2024-03-10"_s, u"2024-03-15"_s, u"2024-03-20"_s}
                                << u"Χρονικό Διάστημα: 01.03.2024 - 31.03.2024"_s;
    QTest::newRow("empty end") << QDate(2024, 3, 12) << QDate()
                               << QStringList{u"2024-03-15"_s, u"2024-03-20"_s, u"2024-04-02"_s}
                               << u"Χρονικό Διάστημα: 12.03.2024 - 01.01.2200"_s;
}

void TestExOneYp::dateRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, dates);
    QFETCH(QString, period);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    window->DateRangeOn->setChecked(true);
    window->FromDE->SetDate(Oxal_FromQDate(from));
    window->ToDE->SetDate(to.isValid() ? Oxal_FromQDate(to) : 0);
    QVERIFY(window->Gather_Data());
    QStringList shown;
    for (const QString &value : columnOf(*window->AllM, u"EN_DATE"_s))
        shown << value.left(10);
    shown.sort();
    QCOMPARE(shown, dates);
    QCOMPARE(window->VarText(u"Time_Period"_s), period);
    // The totals cover every move whatever the range.
    QCOMPARE(window->VarText(u"Tot_Time"_s).toDouble(), 2.25);
    QCOMPARE(window->VarText(u"Exoda"_s).toDouble(), 20.0);
}

void TestExOneYp::demoTemplateReadsBack()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->LB->currentItem()->text().startsWith(u"[0111]"_s));
    QVERIFY(window->SelectTemplate(u"WA0111_CASE"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    QVERIFY2(text.contains(u"Τ-77/2024"_s), qPrintable(text));
    for (const QString &date : {u"10.03.2024"_s, u"02.04.2024"_s, u"15.03.2024"_s, u"20.02.2024"_s, u"20.03.2024"_s})
        QVERIFY2(text.contains(date), qPrintable(date + u'\n' + text));
    const TOxalDataSet &moves = *window->AllM;
    for (const QString &type : columnOf(moves, u"ET_LEKT"_s))
        QVERIFY2(text.contains(type), qPrintable(type + u'\n' + text));
    // The moves are numbered by the top-level scan.
    for (const QString &number : {u"\n1. "_s, u"\n5. "_s})
        QVERIFY2(text.contains(number), qPrintable(text));
    QVERIFY2(text.contains(u"Υπόλοιπο 100"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Υπόλοιπο 20"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Χρόνος: 2"_s), qPrintable(text));
}

void TestExOneYp::choicesComeBackForAnotherCase()
{
    TExOneYpF *first = open(CaseId);
    QVERIFY(first);
    QCOMPARE(first->windowTitle().trimmed(), u"Εξαγωγή σε Κείμενο Υπόθ.[%1]  Κωδ.Φακ: [Τ-77/2024] [ΑΡΧ-5]"_s.arg(CaseId));
    QVERIFY(first->PreviewOn->isChecked());
    QVERIFY(!first->ShowZerosOn->isChecked());
    QVERIFY(!first->DateRangeOn->isChecked());
    QTest::keyClicks(first->TitleEd, u"Client file 77"_s);
    QTest::mouseClick(first->ShowZerosOn, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(first->DateRangeOn, Qt::LeftButton, {}, QPoint(4, 4));
    first->PreviewOn->setChecked(false);
    first->FromDE->SetDate(Oxal_FromQDate(QDate(2024, 3, 1)));
    first->ToDE->SetDate(Oxal_FromQDate(QDate(2024, 3, 31)));
    QVERIFY(first->CloseWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TExOneYpF *second = open(NoCustomerCase);
    QVERIFY(second);
    QVERIFY(second->windowTitle().trimmed().startsWith(u"Εξαγωγή σε Κείμενο Υπόθ.[%1]"_s.arg(NoCustomerCase)));
    QCOMPARE(second->TitleEd->text(), u"Client file 77"_s);
    QVERIFY(second->ShowZerosOn->isChecked());
    QVERIFY(second->DateRangeOn->isChecked());
    QVERIFY(!second->PreviewOn->isChecked());
    QCOMPARE(Oxal_ToQDate(second->FromDE->Date()), QDate(2024, 3, 1));
    QCOMPARE(Oxal_ToQDate(second->ToDE->Date()), QDate(2024, 3, 31));
}

QTEST_MAIN(TestExOneYp)
#include "tst_ExOneYp.moc"
