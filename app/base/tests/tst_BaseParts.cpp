/*
 * Tests captions, application names, the telephony lists and the lock message through their public
 * functions, comparing results with literal texts and IDs. Before each test, and each data row,
 * init builds a new application information and points both globals at it, so no row sees what
 * another changed. The functions ending in _data give the rows for the test they are named after.
 * The telephony tests work on local objects and don't need the shared one.
 */
#include <Oxal_FrameworkTexts.h>
#include <Vell_ApplInfo.h>
#include <Vell_LockInfo.h>
#include <Vell_RecTypes.h>
#include <Vell_TelInfo.h>

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Record-type captions, application names and the telephony information.
class TestBaseParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void recTypeCaption_data();
    void recTypeCaption();
    void applCodeName_data();
    void applCodeName();
    void readEnTypes();
    void enTypesRoundTrip();
    void sameNumberMovesToFront();
    void anotherPersonEmptiesTheList();
    void listGrowsPastItsFirstSize();
    void lockInfoText_data();
    void lockInfoText();

private:
    std::unique_ptr<TVell_ApplInfo> m_info;
};

void TestBaseParts::init()
{
    m_info = std::make_unique<TVell_ApplInfo>();
    m_info->Init_Info();
    Vell_ApplInfo = m_info.get();
    Appl_Info = m_info.get();
    m_info->Holders_Info.Get_UserDefName_Holder = [](qint32 id) { return u"Πεδίο %1"_s.arg(id); };
    m_info->Holders_Info.Get_CollCreditor_Descr_Holder = [](qint32 code) { return u"Πιστωτής %1"_s.arg(code); };
}

void TestBaseParts::cleanup()
{
    // The globals are cleared before the object is freed, so neither points at freed memory
    // between tests.
    Vell_ApplInfo = nullptr;
    Appl_Info = nullptr;
    m_info.reset();
}

void TestBaseParts::recTypeCaption_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    // Expected for codes the function doesn't know: it must leave the caller's text as it was.
    const QString unchanged = u"(unchanged)"_s;
    QTest::newRow("1") << 1 << u"Πελάτες"_s;
    QTest::newRow("34") << 34 << u"Υποθέσεις"_s;
    QTest::newRow("9") << 9 << u"Κινήσεις Υποθέσεων"_s;
    QTest::newRow("8") << 8 << unchanged;
    QTest::newRow("1000") << 1000 << u"Κεντρικές Ρυθμίσεις"_s;
    QTest::newRow("10300") << 10300 << u"Βασική Κατηγοριοποίηση Υποθέσεων"_s;
    // 10300 has its own caption, but its neighbour 10301 goes whole to the user-defined name
    // function, as do 1301 and 2399.
    QTest::newRow("10301") << 10301 << u"Πεδίο 10301"_s;
    QTest::newRow("1301") << 1301 << u"Πεδίο 1301"_s;
    QTest::newRow("2399") << 2399 << u"Πεδίο 2399"_s;
    // Creditor codes arrive less 2000: 2147 as 147 and 2903 as 903. The row for 2148 shows that
    // not every code above 2000 is taken as a creditor's.
    QTest::newRow("2147") << 2147 << u"Ενέργειες Πιστωτής 147"_s;
    QTest::newRow("2903") << 2903 << u"Ενέργειες Πιστωτής 903"_s;
    QTest::newRow("2148") << 2148 << unchanged;
    QTest::newRow("100004") << 100004 << u"Οριζόμενα Πεδία"_s;
}

void TestBaseParts::recTypeCaption()
{
    QFETCH(int, code);
    QFETCH(QString, caption);
    // Starting from the marker and not from an empty text tells "left alone" apart from "set to
    // empty".
    QString text = u"(unchanged)"_s;
    Vell_Get_RecTypeCaption(code, text);
    QCOMPARE(text, caption);
}

void TestBaseParts::applCodeName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("edition") << u"VERe4_DIROZI"_s << u"Tavrion"_s;
    QTest::newRow("Varesh") << u"VARESHv4_CLIENT"_s << u"Varesh"_s;
    QTest::newRow("bridge") << u"VELL_BRIDGE"_s << u"Vell Applications' Bridge"_s;
    // The first row's code in lower case must give the text for an unknown application, so codes
    // are compared with regard to case.
    QTest::newRow("lower case") << u"vere4_dirozi"_s << u"Άγνωστη Εφαρμογή"_s;
}

void TestBaseParts::applCodeName()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QString text;
    Vell_Get_ApplCodeName(code, text);
    QCOMPARE(text, name);
}

void TestBaseParts::readEnTypes()
{
    TTelephony_Info tel;
    // Outer blanks and a lower-case word are accepted, so 12 is read. The ID that is no number,
    // the ID 0 and the line without a known word are dropped silently.
    tel.ReadEnTypesFromStrings({u"  succ|12  "_s, u"FAIL|7"_s, u"SUCC|x"_s, u"SUCC|0"_s, u"other line"_s});
    QCOMPARE(tel.TelSuccRootID_Arr, (QList<qint32>{12}));
    QCOMPARE(tel.TelFailRootID_Arr, (QList<qint32>{7}));
}

void TestBaseParts::enTypesRoundTrip()
{
    TTelephony_Info tel;
    // The IDs are unsorted, so the check on the lines also proves that their order is kept, with
    // the SUCC lines first.
    tel.TelSuccRootID_Arr = {3, 1, 40};
    tel.TelFailRootID_Arr = {9};
    QStringList lines;
    tel.WriteEnTypesToStrings(lines);
    QCOMPARE(lines, (QStringList{u"SUCC|3"_s, u"SUCC|1"_s, u"SUCC|40"_s, u"FAIL|9"_s}));
    TTelephony_Info back;
    back.ReadEnTypesFromStrings(lines);
    QCOMPARE(back.TelSuccRootID_Arr, tel.TelSuccRootID_Arr);
    QCOMPARE(back.TelFailRootID_Arr, tel.TelFailRootID_Arr);
}

void TestBaseParts::sameNumberMovesToFront()
{
    TToAPersonsCallsList calls;
    calls.AddACall(u"Α"_s, 5, u"01"_s, u"2101"_s, u"Σταθερό"_s, 1, 100, 11);
    calls.AddACall(u"Α"_s, 5, u"02"_s, u"6971"_s, u"Κινητό"_s, 1, 101, 12);
    // Phone entry 12 again, with another number, type and history row. Only the category is taken
    // over, as "03"; the number stays 6971 and the history row 101. The entry is therefore
    // recognised by its ID, not by its number.
    calls.AddACall(u"Α"_s, 5, u"03"_s, u"other"_s, u"x"_s, 9, 999, 12);
    const QList<TToAPersonCall> list = calls.Calls();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).CTE_ID, 12);
    QCOMPARE(list.at(0).Tel_EnCategTreeCode, u"03"_s);
    QCOMPARE(list.at(0).CTE_PhoneNr, u"6971"_s);
    QCOMPARE(list.at(0).TCD_HIST, 101);
    QCOMPARE(list.at(1).CTE_ID, 11);
}

void TestBaseParts::anotherPersonEmptiesTheList()
{
    TToAPersonsCallsList calls;
    calls.AddACall(u"Α"_s, 5, u"01"_s, u"2101"_s, QString(), 1, 100, 11);
    calls.AddACall(u"Β"_s, 6, u"01"_s, u"2102"_s, QString(), 1, 102, 13);
    QCOMPARE(calls.LastCalledPersonID(), 6);
    // A count of 1 shows that the call of person 5 is gone and not merely moved behind the new
    // one.
    QCOMPARE(calls.Calls().size(), 1);
    QCOMPARE(calls.Calls().at(0).CTE_ID, 13);
}

void TestBaseParts::listGrowsPastItsFirstSize()
{
    TToAPersonsCallsList calls;
    // 120 different entries are more than twice the GrowBy step of 50.
    for (int id = 1; id <= 120; ++id)
        calls.AddACall(QString(), 1, QString(), QString::number(id), QString(), 1, id, id);
    QCOMPARE(calls.Calls().size(), 120);
    // The newest entry is the last one: a new number is added at the end, and only a repeated one
    // moves to the front.
    QCOMPARE(calls.Calls().last().CTE_ID, 120);
}

void TestBaseParts::lockInfoText_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<bool>("settings");
    // Type 1000 must take the wording for settings, and type 34 the one for a record.
    QTest::newRow("central settings") << 1000 << true;
    QTest::newRow("a case") << 34 << false;
}

void TestBaseParts::lockInfoText()
{
    QFETCH(int, recordType);
    QFETCH(bool, settings);
    const QString text = m_info->HoldersInfo->Appl_GetLockInfoText_Holder(recordType, 7, 0, u"PC-<3>"_s, u"VERe4_DIROZI"_s, QString());
    const QString &format = settings ? Oxal_Texts.common.settingsLockedByUser : Oxal_Texts.common.recordLockedByUser;
    // Only the text before the first place can be compared, since the rest of the format is filled
    // in.
    QVERIFY(text.startsWith(format.left(format.indexOf(u"%s"_s))));
    QVERIFY(!text.contains(u"%s"_s));
    QVERIFY(text.contains(u"<b>«Tavrion»</b>"_s));
    // The message carries markup, so the angle brackets of the computer name must arrive as
    // entities or they would be read as a tag.
    QVERIFY(text.contains(u"PC-&lt;3&gt;"_s));
    QVERIFY2(text.contains(u"???"_s), "no globals form yet: the user is unknown");
}

QTEST_MAIN(TestBaseParts)
#include "tst_BaseParts.moc"
