/*
 * Checks the global table Oxal_Texts, the message box captions and the functions that fill them
 * for a language number. The tests overwrite these globals on purpose, then call a setter and look
 * at what was replaced and what was left. Because that state outlives a test, init fills the texts
 * again before each test and each data row.
 */
#include "Oxal_FrameworkTexts.h"

#include "Oxal_MessageHook.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestFrameworkTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void initialisationHandsCaptionsToMessageBoxes();
    void unknownLanguageChangesNothing();
    void knownLanguageRestoresTheGreekTexts();
    void calendarNamesRunInOrder();
    void reminderCountsStayGreek();
    void fieldEditorTextsFollowTheLanguage();
    void periodMenuCaption_data();
    void periodMenuCaption();
};

void TestFrameworkTexts::init()
{
    Oxal_InitFrameworkTexts();
}

void TestFrameworkTexts::initialisationHandsCaptionsToMessageBoxes()
{
    QCOMPARE(Oxal_MsgOKCaption(), u"Εντάξει"_s);
    QCOMPARE(Oxal_MsgCancelCaption(), u"Άκυρο"_s);
    // The caption is reachable both through the table and through the message box function, and
    // the two must agree after start-up.
    QCOMPARE(Oxal_Texts.common.okCaption, Oxal_MsgOKCaption());
}

void TestFrameworkTexts::unknownLanguageChangesNothing()
{
    // The marker matches no real text, so it survives only if the setters write nothing at all.
    // One text from each of several groups is marked, because a setter could leave one group alone
    // and still fill another.
    Oxal_Texts.common.yes = u"changed"_s;
    Oxal_Texts.period.today = u"changed"_s;
    Oxal_Texts.dateControls.monthNames[0] = u"changed"_s;
    Oxal_MsgOKCaption() = u"changed"_s;
    SetFrameworkTextsLanguage(3);
    SetDateControlsTextsLanguage(0);
    QCOMPARE(Oxal_Texts.common.yes, u"changed"_s);
    QCOMPARE(Oxal_Texts.period.today, u"changed"_s);
    QCOMPARE(Oxal_Texts.dateControls.monthNames[0], u"changed"_s);
    QCOMPARE(Oxal_MsgOKCaption(), u"changed"_s);
}

void TestFrameworkTexts::knownLanguageRestoresTheGreekTexts()
{
    // Languages 1 and 2 both give Greek for these texts. Clearing them first makes sure that the
    // call itself puts them back, not the earlier init.
    for (int language : {1, 2}) {
        Oxal_Texts.user.userCaption.clear();
        Oxal_Texts.tree.shortCode.clear();
        SetFrameworkTextsLanguage(language);
        QCOMPARE(Oxal_Texts.user.userCaption, u"Χειριστής: "_s);
        QCOMPARE(Oxal_Texts.tree.shortCode, u"Κωδ.Σύντμησης"_s);
    }
}

// The arrays are read by index, so their order matters: months start at January, and days start at
// Sunday and end at Saturday. Qt's dayOfWeek, by contrast, counts Monday as 1 and Sunday as 7.
void TestFrameworkTexts::calendarNamesRunInOrder()
{
    const TOxalDateControlTexts &texts = Oxal_Texts.dateControls;
    QCOMPARE(texts.monthNames.front(), u"Ιανουάριος"_s);
    QCOMPARE(texts.monthNames.back(), u"Δεκέμβριος"_s);
    QCOMPARE(texts.shortDayNames.front(), u"Κυ"_s);
    QCOMPARE(texts.shortDayNames.back(), u"Σα"_s);
}

void TestFrameworkTexts::reminderCountsStayGreek()
{
    const QString found = u"Ο αριθμός των ειδοποιήσεων (μέ ώρα) που ανιχνεύθηκαν"_s;
    for (int language : {2, 1}) {
        // Emptied on each pass, so texts from init or from the other language cannot satisfy the
        // comparisons.
        Oxal_Texts.alarm = {};
        OxalLib2_Init_AlarmTexts(language);
        QCOMPARE(Oxal_Texts.alarm.foundCount, found);
        // The two lines are joined by a carriage return alone, with no line feed.
        QCOMPARE(Oxal_Texts.alarm.foundAtStart, found + u"\rκατά την έναρξη της εφαρμογής"_s);
        QCOMPARE(Oxal_Texts.alarm.foundLater, found + u"\rμετά την έναρξη της εφαρμογής"_s);
    }
    Oxal_Texts.alarm.foundLater = u"changed"_s;
    OxalLib2_Init_AlarmTexts(0);
    QCOMPARE(Oxal_Texts.alarm.foundLater, u"changed"_s);
}

void TestFrameworkTexts::fieldEditorTextsFollowTheLanguage()
{
    // Unlike the reminder texts, these do change with the language: 2 gives English and 1 gives
    // Greek.
    OxalLib2_Init_UDFTexts(2);
    QCOMPARE(Oxal_Texts.udf.title, u"User Defined Fields"_s);
    QCOMPARE(Oxal_Texts.udf.scriptsAction, u"Show/Edit Applications's Scripts"_s);
    // Asked for while English is in place, and the English text must still stand afterwards. After
    // a switch to Greek, the check below would fail.
    OxalLib2_Init_UDFTexts(3);
    QCOMPARE(Oxal_Texts.udf.fillNeededColumn, u"Fill Needed"_s);
    OxalLib2_Init_UDFTexts(1);
    QCOMPARE(Oxal_Texts.udf.title, u"Οριζόμενα Πεδία"_s);
    QCOMPARE(Oxal_Texts.udf.fillNeededColumn, u"Υποχρ/κή Συμπλ/ση"_s);
    QCOMPARE(Oxal_Texts.udf.dbFieldColumn, u"Πεδίο Βάσης"_s);
}

void TestFrameworkTexts::periodMenuCaption_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");
    QTest::newRow("current week") << 101 << u"Τρέχουσα εβδομάδα"_s;
    // The last digit is a code, not a count of months: 203 means two months and 305 four, but 106
    // means six and 107 a year.
    QTest::newRow("previous two months") << 203 << u"Προηγούμενoι 2 μήνες"_s;
    QTest::newRow("next month") << 302 << u"Επόμενος μήνα"_s;
    QTest::newRow("today") << 21 << u"Σήμερα"_s;
    QTest::newRow("today to the end of the month") << 51 << u"Σήμερα και μέχρι τέλος του μηνός"_s;
    QTest::newRow("current six months") << 106 << u"Tρέχων 6 μήνες"_s;
    QTest::newRow("current year") << 107 << u"Tρέχων έτος"_s;
    QTest::newRow("previous day") << 151 << u"Προηγούμενη ημέρα"_s;
    QTest::newRow("previous working day") << 152 << u"Προηγούμενη Εργάσιμη"_s;
    QTest::newRow("next four months") << 305 << u"Επόμενοι 4 μήνες"_s;
    QTest::newRow("next year") << 307 << u"Επόμενος έτος"_s;
    // Negative tags are valid choices too, so a caller cannot take every tag below zero as
    // unknown.
    QTest::newRow("from the calendar") << -2 << u"Επιλογή από Ημερολόγιο"_s;
    QTest::newRow("by the start-up settings") << -1 << u"Σύμφωνα με τις Ρυθμίσεις Εκκίνησης"_s;
    // Unknown tags give an empty caption, not an error. 108 and 208 lie right beside the groups in
    // use, where a range check that is too wide would let them through.
    QTest::newRow("unknown tag") << 999 << QString();
    QTest::newRow("no tag") << 0 << QString();
    QTest::newRow("between the groups") << 108 << QString();
    QTest::newRow("no period 208") << 208 << QString();
}

void TestFrameworkTexts::periodMenuCaption()
{
    QFETCH(int, tag);
    QFETCH(QString, caption);
    // QString compares a null string equal to an empty one, so the rows with QString() accept
    // either.
    QCOMPARE(Oxal_PeriodMenuCaption(tag), caption);
}

QTEST_GUILESS_MAIN(TestFrameworkTexts)
#include "tst_FrameworkTexts.moc"
