// The picker buttons over the demo office's caches read from a real server:
// what each routine puts in IntValue, caption and hint, the case-status list
// and the fixed action-type groups.

#include "Vell_CategTestStation.h"

#include <Oxal_Alert.h>
#include <Oxal_TableImage.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_PickerButtons.h>

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestPickerButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void categoryButton_data();
    void categoryButton();
    void notSetTextFollowsTheLanguage();
    void placeAndPriceListButtons_data();
    void placeAndPriceListButtons();
    void setValueAndPersonHints();
    void userButtonShowsTheDepartment();
    void caseStatusList();
    void fixedGroups_data();
    void fixedGroups();

private:
    TTestOffice m_office;
    QTemporaryDir m_dir;
    std::unique_ptr<TCategTestStation> m_demo;
    std::unique_ptr<TOxalBitBtn> m_button;
    int m_demoUser = 0;
};

void TestPickerButtons::initTestCase()
{
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demo = std::make_unique<TCategTestStation>(m_office.port(), u"PC-DEMO"_s, m_dir.filePath(u"demo"_s));
    QVERIFY(m_demo->logIn(u"DEMO"_s));
    m_demoUser = m_demo->workstation.user.User_id;
}

void TestPickerButtons::cleanupTestCase()
{
    Appl_Info = nullptr;
    User_Info = nullptr;
    m_demo.reset();
}

void TestPickerButtons::init()
{
    m_demo->use();
    m_demo->workstation.info.Appl_DisplayLang = 1;
    m_button = std::make_unique<TOxalBitBtn>();
    m_button->IntValue = 102;
    m_button->setText(u"παλιό"_s);
    m_button->setToolTip(u"παλιά υπόδειξη"_s);
}

void TestPickerButtons::categoryButton_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("withHint");
    QTest::addColumn<int>("intValue");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    const QString atticaHint = u"Ελλάδα \\ Αττική\rID: 102   Ιεραρχ.Κωδ: 01 001 000 00 00"_s;
    QTest::newRow("with hint") << false << 102 << true << 102 << u"Αττική"_s << atticaHint;
    QTest::newRow("keep value") << false << Vell_BtnKeepValue << true << 102 << u"Αττική"_s << atticaHint;
    QTest::newRow("hint not asked") << false << 101 << false << 101 << u"Ελλάδα"_s << u"παλιά υπόδειξη"_s;
    QTest::newRow("not set, hint asked") << false << 0 << true << 0 << u"Μ.Ο."_s << QString();
    QTest::newRow("not set, hint not asked") << false << 0 << false << 0 << u"Μ.Ο."_s << QString();
    QTest::newRow("unknown") << false << 987654 << false << 987654 << u"???"_s << u"παλιά υπόδειξη"_s;
    QTest::newRow("full path") << true << 102 << true << 102 << u"Ελλάδα \\ Αττική"_s << atticaHint;
}

void TestPickerButtons::categoryButton()
{
    QFETCH(bool, full);
    QFETCH(int, id);
    QFETCH(bool, withHint);
    QFETCH(int, intValue);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    (full ? Vell_BtnShowVarCategFull : Vell_BtnShowVarCateg)(m_button.get(), id, withHint);
    QCOMPARE(m_button->IntValue, intValue);
    QCOMPARE(m_button->text(), caption);
    QCOMPARE(m_button->toolTip(), hint);
}

void TestPickerButtons::notSetTextFollowsTheLanguage()
{
    m_demo->workstation.info.Appl_DisplayLang = 2;
    Vell_BtnShowEnType(m_button.get(), 0, true);
    QCOMPARE(m_button->text(), u"N.D."_s);
    QCOMPARE(m_button->toolTip(), QString());
    Vell_BtnShowEnTypeFull(m_button.get(), 42, true);
    QCOMPARE(m_button->IntValue, 42);
    QVERIFY(m_button->toolTip().endsWith(u"\rID: 42   Ιεραρχ.Κωδ: 04 001 000 00 00"_s));
}

void TestPickerButtons::placeAndPriceListButtons_data()
{
    QTest::addColumn<bool>("place");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("place") << true << 6 << u"Ειρηνοδικείο Πειραιώς"_s << u"Ειρηνοδικείο Πειραιώς\r( ID: 6 )"_s;
    QTest::newRow("place not set") << true << 0 << u"???"_s << QString();
    QTest::newRow("price list not set") << false << 0 << u"Μ.Ο."_s << QString();
}

void TestPickerButtons::placeAndPriceListButtons()
{
    QFETCH(bool, place);
    QFETCH(int, id);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    (place ? Vell_BtnShowMPL : Vell_BtnShowPriceList)(m_button.get(), id, true);
    QCOMPARE(m_button->IntValue, id);
    QCOMPARE(m_button->text(), caption);
    QCOMPARE(m_button->toolTip(), hint);
}

void TestPickerButtons::setValueAndPersonHints()
{
    Vell_BtnSetValue(m_button.get(), 7, u"Νέο κείμενο"_s, u"!="_s);
    QCOMPARE(m_button->IntValue, 7);
    QCOMPARE(m_button->text(), u"Νέο κείμενο"_s);
    QCOMPARE(m_button->toolTip(), u"παλιά υπόδειξη"_s);
    Vell_BtnSetValue(m_button.get(), Vell_BtnKeepValue, u"Άλλο"_s, QString());
    QCOMPARE(m_button->IntValue, 7);
    QCOMPARE(m_button->toolTip(), QString());

    const int person = m_office.query(u"select SY_ID from T_SYNALL where SY_AFM = '045123787'"_s).rows.at(0).at(0).toInt();
    m_button->setToolTip(u"παλιά υπόδειξη"_s);
    Vell_BtnShowPerson(m_button.get(), person, 2);
    QVERIFY(m_button->text() != u"Άλλο"_s);
    QCOMPARE(m_button->toolTip(), u"παλιά υπόδειξη"_s);
    Vell_BtnShowPerson(m_button.get(), Vell_BtnKeepValue, 1);
    QCOMPARE(m_button->toolTip(), m_button->text() + u"\r(ID: %1)"_s.arg(person));

    Appl_Info->Var_Arr[0] = person;
    Appl_Info->Var_Arr[1] = u"Παπαδόπουλος Γιώργος"_s;
    Vell_BtnShowLastPerson(m_button.get(), 1);
    QCOMPARE(m_button->text(), u"Παπαδόπουλος Γιώργος"_s);
    QCOMPARE(m_button->toolTip(), u"Παπαδόπουλος Γιώργος\r( ID: %1)"_s.arg(person));
}

void TestPickerButtons::userButtonShowsTheDepartment()
{
    Vell_BtnShowUser(m_button.get(), m_demoUser, true);
    QVERIFY(!m_button->text().isEmpty() && m_button->text() != u"???"_s);
    QCOMPARE(m_button->toolTip(), m_button->text() + u"\r(ID: %1   Τμήμα: Αστικό τμήμα"_s.arg(m_demoUser));
}

void TestPickerButtons::caseStatusList()
{
    TOxalDataSet &cache = *m_demo->globals.VCategT;
    cache.setIndexName(u"NameIDx"_s);
    TVell_TextIdList statuses{{u"σκουπίδι"_s, 5}};
    Vell_FillCaseStatusList(statuses);
    QCOMPARE(statuses, (TVell_TextIdList{{u"Μ.Ο."_s, 0}, {u"Νέα υπόθεση"_s, 1910}, {u"Σε εξέλιξη"_s, 1960},
                                         {u"Έκλεισε"_s, 1980}}));
    QCOMPARE(cache.indexName(), u"NameIDx"_s);
    QVERIFY(!cache.isFiltered());
    cache.setIndexName(u"PK"_s);
}

void TestPickerButtons::fixedGroups_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("holds");
    QTest::newRow("advance collections") << 46 << true;
    QTest::newRow("fees") << 42 << true;
    QTest::newRow("economic") << 41 << true;
    QTest::newRow("other fees") << 43 << false;
    QTest::newRow("expenses") << 50 << false;
    QTest::newRow("case progress") << 1 << false;
    QTest::newRow("empty slot") << 45 << false;
}

void TestPickerButtons::fixedGroups()
{
    QFETCH(int, row);
    QFETCH(bool, holds);
    QCOMPARE(Vell_EnTypeInGroup(row, u"040010310000"_s), holds);
}

QTEST_MAIN(TestPickerButtons)
#include "tst_PickerButtons.moc"
