/*
 * Checks how the criteria of a search window are written to text lines and read back.
 * TCrStoreFixture builds a grid of ten criteria and FillAll gives them values. Store_Criteria then
 * turns the grid into StoredData, while SetStoredData followed by Restore_Criteria goes the other
 * way. The tests pin both ends: the exact lines written, and the values, descriptions and active
 * flags that come from good, old and damaged lines. The last tests try the number codes and the
 * splitting helper on their own.
 */
#include "CrGridTestSupport.h"

#include "OxalCrGridStore.h"
#include "Oxal_DateTime.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The criteria of a search window with one criterion of every type.
struct TCrStoreFixture {
    TCrStoreFixture()
    {
        values = crTestList({{u"Αστικό"_s, 1}, {u"Ποινικό"_s, 2}, {u"Διοικητικό"_s, 3}});
        kinds = crTestList({{u"Πελάτης"_s, 0}, {u"Αντίδικος"_s, 1}});
        // The size is set before the first criterion is added, and 20 is more than the ten added
        // here.
        grid.Criteria_SetSize(20);
        // The index returned here is kept, because it finds the criterion in CritArr and, after
        // Store_Criteria, its line in StoredData.
        text = grid.Criterio_AddS(0, crtStrWithOp, u"Θέμα"_s, u"YP_THEMA"_s);
        date = grid.Criterio_AddS(0, crtDate, u"Έναρξη"_s, u"YP_BEGDATE"_s);
        dateTime = grid.Criterio_AddS(0, crtDateTime, u"Καταχώρηση"_s, u"EN_WHEN"_s);
        integers = grid.Criterio_AddS(0, crtInt, u"Αριθμός"_s, u"YP_NUM"_s);
        numbers = grid.Criterio_AddS(0, crtNum, u"Ποσό"_s, u"YP_AMOUNT"_s);
        picker = grid.Criterio_AddBitBtn(10300, crtBitBtn, u"Πελάτης"_s, {}, {}, nullptr);
        pickerWithKind = grid.Criterio_AddBitBtn(10301, crtBitBtnWithKind, u"Πρόσωπο"_s, {}, {}, kinds.get());
        choice = grid.Criterio_AddCombo(0, crtComboBox, u"Είδος"_s, u"YP_KIND"_s, values.get(), nullptr);
        checked = grid.Criterio_AddCombo(0, crtCheckCombo, u"Κατηγορίες"_s, u"YP_CATEG"_s, values.get(), nullptr);
        time = grid.Criterio_AddS(0, crtTime, u"Ώρα"_s, u"EN_TIME"_s);
    }

    void FillAll()
    {
        TCritElemCtl &t = C(text);
        t.HowApply = 2;
        t.Str1 = u"Πάτρα"_s;
        C(date).Date1 = Oxal_EncodeDate(2017, 3, 5);
        // A date is a count of days and a time is a fraction of one, so their sum is a moment:
        // 9:30 is 9.5 / 24 = 0.395833 of a day.
        C(dateTime).Date1 = Oxal_EncodeDate(2017, 3, 5) + Oxal_EncodeTime(9, 30, 0, 0);
        C(dateTime).Date2 = Oxal_EncodeDate(2017, 4, 1) + Oxal_EncodeTime(18, 0, 0, 0);
        C(integers).Int1 = 1500;
        C(integers).Int2 = 20000;
        C(numbers).Num1 = 0.125;
        C(numbers).Num2 = 1234.567891;
        C(picker).Int1 = 12;
        C(picker).DispValStr = u"Αστικό"_s;
        TCritElemCtl &k = C(pickerWithKind);
        // For a picker with kinds the chosen kind travels in HowApply, the field that holds the
        // operator of a text criterion.
        k.HowApply = 1;
        k.Int1 = 44;
        k.DispValStr = u"Παπαδόπουλος"_s;
        C(choice).Int1 = 2;
        C(checked).Str1 = u"1,3"_s;
        C(checked).DispValStr = u"Αστικό, Διοικητικό"_s;
        C(time).Date1 = Oxal_EncodeTime(12, 0, 0, 0);
        C(time).Date2 = Oxal_EncodeTime(12, 30, 0, 0);
        // pickerWithKind is left out on purpose of this list, so one filled criterion stays
        // inactive and its stored line carries 0 in the third field.
        for (int idx : {text, date, dateTime, integers, numbers, picker, choice, checked, time})
            C(idx).IsAct = true;
    }

    TCritElemCtl &C(int idx) { return grid.CritArr[idx]; }
    const TCritElemCtl &Get(int idx) const { return grid.CritArr.at(idx); }

    // The grid gets raw pointers to both lists. Members are destroyed in reverse order of
    // declaration, so the lists must stay above the grid to outlive it.
    std::unique_ptr<TOxalStrings> values;
    std::unique_ptr<TOxalStrings> kinds;
    TOxalCrGrid grid;
    int text, date, dateTime, integers, numbers, picker, pickerWithKind, choice, checked, time;
};

} // namespace

class tst_CrGridStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // In the Greek locale the decimal sign is a comma, so these tests also show that the stored
    // codes do not follow the locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Each line holds the integer ID, the string ID, the active flag, the operator or kind, and
    // then the values. A criterion added with a nonzero ID and no string ID, such as 10300, shows
    // that number in both ID fields.
    void lineFormats()
    {
        TCrStoreFixture f;
        f.FillAll();
        // A criterion that is switched off must still get a line with its values, so that the user
        // finds them again after restoring.
        f.C(f.date).IsAct = false;
        f.grid.Store_Criteria();
        const QStringList &lines = f.grid.StoredData();
        // Lines and criteria correspond one to one, which is what allows the indexes of the
        // fixture to be used on the lines below.
        QCOMPARE(lines.size(), f.grid.CritArrUsedCount());
        QCOMPARE(lines.at(f.text), u"0|YP_THEMA|1|2|Πάτρα"_s);
        // Date2 was not filled, and a zero date is written as day zero, 1899.12.30.
        QCOMPARE(lines.at(f.date), u"0|YP_BEGDATE|0|0|2017.03.05|1899.12.30"_s);
        // The part after @ is the time in thousandths of a day, with an underscore for the decimal
        // point: 9:30 gives 395_833333 and 18:00 gives 750.
        QCOMPARE(lines.at(f.dateTime), u"0|EN_WHEN|1|0|2017.03.05@395_833333|2017.04.01@750"_s);
        QCOMPARE(lines.at(f.integers), u"0|YP_NUM|1|0|1500|20000"_s);
        // The zero before the decimal sign is dropped, so 0.125 becomes _125, and up to six
        // decimals are kept.
        QCOMPARE(lines.at(f.numbers), u"0|YP_AMOUNT|1|0|_125|1234_567891"_s);
        QCOMPARE(lines.at(f.picker), u"10300|10300|1|0|12|Αστικό"_s);
        QCOMPARE(lines.at(f.pickerWithKind), u"10301|10301|0|1|44|Παπαδόπουλος"_s);
        QCOMPARE(lines.at(f.choice), u"0|YP_KIND|1|0|2"_s);
        QCOMPARE(lines.at(f.checked), u"0|YP_CATEG|1|0|1,3|Αστικό, Διοικητικό"_s);
        QCOMPARE(lines.at(f.time), u"0|EN_TIME|1|0|500|520_833333"_s);
    }

    // A second fixture, filled in the same way and not stored, supplies the expected values. The
    // first is stored, emptied and restored, so a value can only match if it survived the trip.
    void everyTypeComesBack()
    {
        TCrStoreFixture f;
        f.FillAll();
        f.grid.Oxal_PrepDisp_CritArr();
        TCrStoreFixture before;
        before.FillAll();
        before.grid.Oxal_PrepDisp_CritArr();
        f.grid.Store_Criteria();
        f.grid.Oxal_Empty_CritArr();
        // Oxal_PrepDisp_CritArr is not called again after this, so ValDescr and Hinttext must be
        // right as soon as restoring ends.
        f.grid.Restore_Criteria();
        for (int i = 0; i < f.grid.CritArrUsedCount(); ++i) {
            const TCritElemCtl &got = f.Get(i);
            const TCritElemCtl &want = before.Get(i);
            const QByteArray name = want.StrID.toUtf8();
            QVERIFY2(got.IsAct == want.IsAct, name);
            QVERIFY2(got.HowApply == want.HowApply, name);
            QVERIFY2(got.Int1 == want.Int1 && got.Int2 == want.Int2, name);
            // The tolerance follows from the six decimals that a number code keeps.
            QVERIFY2(qAbs(got.Num1 - want.Num1) < 1e-6 && qAbs(got.Num2 - want.Num2) < 1e-6, name);
            // A time code keeps six decimals of a thousandth of a day, so rounding costs at most
            // 5e-10 of a day. For 9:30 the difference is about 3.3e-10, well under 1e-8.
            QVERIFY2(qAbs(got.Date1 - want.Date1) < 1e-8 && qAbs(got.Date2 - want.Date2) < 1e-8, name);
            QVERIFY2(got.Str1 == want.Str1 && got.DispValStr == want.DispValStr, name);
            QVERIFY2(got.ValDescr == want.ValDescr, name);
        }
        QCOMPARE(f.Get(f.picker).Hinttext, u"[12] Αστικό"_s);
    }

    void readingRules_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("strID");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QString>("text");
        QTest::newRow("a text with a bar comes back whole")
            << u"0|YP_THEMA|1|0|Αθήνα|Πάτρα"_s << u"YP_THEMA"_s << true << u"Αθήνα|Πάτρα"_s;
        QTest::newRow("ID 0 and an unknown string ID") << u"0|YP_NONE|1|0|Αθήνα"_s << u"YP_THEMA"_s << false << QString();
        // A nonzero integer ID decides alone: 777 matches no criterion, and the valid string ID
        // beside it does not help.
        QTest::newRow("an unknown integer ID") << u"777|YP_THEMA|1|0|Αθήνα"_s << u"YP_THEMA"_s << false << QString();
        // An unreadable ID counts as 0, and 0 means that the string ID is looked up instead.
        QTest::newRow("not a number as ID counts 0") << u"x|YP_THEMA|1|0|Αθήνα"_s << u"YP_THEMA"_s << true << u"Αθήνα"_s;
        // Unlike the ID, an unreadable value or operator makes the whole line fail and leaves the
        // criterion off.
        QTest::newRow("x in an integer field") << u"0|YP_NUM|1|0|x|5"_s << u"YP_NUM"_s << false << QString();
        QTest::newRow("x in a number field") << u"0|YP_AMOUNT|1|0|1_5|x"_s << u"YP_AMOUNT"_s << false << QString();
        QTest::newRow("x in the operator") << u"0|YP_THEMA|1|x|Αθήνα"_s << u"YP_THEMA"_s << false << QString();
    }
    void readingRules()
    {
        QFETCH(QString, line);
        QFETCH(QString, strID);
        QFETCH(bool, restored);
        QFETCH(QString, text);
        TCrStoreFixture f;
        f.grid.SetStoredData({line});
        f.grid.Restore_Criteria();
        const TCritElemCtl &c = f.Get(f.grid.GetIndexByStrID(strID));
        QCOMPARE(c.IsAct, restored);
        // The text column only has a meaning for YP_THEMA. The rows for the other criteria leave
        // it empty and check just the active flag.
        if (strID == u"YP_THEMA"_s)
            QCOMPARE(c.Str1, text);
    }

    // Every text that a line holds comes back as typed, bars and all, while
    // a line written before texts could hold a bar reads as it always did.
    void textsComeBackAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("bars around and between") << u"|Δ0|,|Τ1|"_s;
        QTest::newRow("a bar alone") << u"|"_s;
        QTest::newRow("two bars") << u"||"_s;
        QTest::newRow("a trailing bar") << u"Πάτρα|"_s;
        QTest::newRow("no bar") << u"Πάτρα"_s;
        QTest::newRow("empty") << QString();
    }
    void textsComeBackAsTyped()
    {
        QFETCH(QString, typed);
        TCrStoreFixture f;
        f.FillAll();
        f.C(f.text).Str1 = typed;
        // In these three lines the typed text comes after other values, so its bars could be
        // mistaken for separators of the fields before it.
        f.C(f.picker).DispValStr = typed;
        f.C(f.pickerWithKind).DispValStr = typed;
        f.C(f.checked).DispValStr = typed;
        f.grid.Store_Criteria();
        const QStringList lines = f.grid.StoredData();
        // The lines go into a fresh, unfilled fixture, so nothing compared below can be left over
        // from the grid that wrote them.
        TCrStoreFixture copy;
        copy.grid.SetStoredData(lines);
        copy.grid.Restore_Criteria();
        QCOMPARE(copy.Get(copy.text).Str1, typed);
        QCOMPARE(copy.Get(copy.text).HowApply, 2);
        QCOMPARE(copy.Get(copy.picker).Int1, 12);
        QCOMPARE(copy.Get(copy.picker).DispValStr, typed);
        QCOMPARE(copy.Get(copy.pickerWithKind).HowApply, 1);
        QCOMPARE(copy.Get(copy.pickerWithKind).DispValStr, typed);
        // The chosen values stand before the display text and must not absorb part of it, even
        // when that text begins with a bar.
        QCOMPARE(copy.Get(copy.checked).Str1, u"1,3"_s);
        QCOMPARE(copy.Get(copy.checked).DispValStr, typed);
        QCOMPARE(copy.Get(copy.integers).Int2, 20000);
    }

    // The lines are literals and not output of Store_Criteria. If writer and reader were changed
    // together the round trips would still pass, and this test would show that saved criteria no
    // longer load.
    void linesOfEarlierFilesReadTheSame()
    {
        TCrStoreFixture f;
        f.grid.SetStoredData({u"0|YP_THEMA|1|2|Πάτρα"_s, u"10300|10300|1|0|12|Αστικό"_s,
                              u"10301|10301|1|1|44|Παπαδόπουλος"_s, u"0|YP_CATEG|1|0|1,3|Αστικό, Διοικητικό"_s,
                              u"0|YP_KIND|1|0|2"_s});
        f.grid.Restore_Criteria();
        QCOMPARE(f.Get(f.text).Str1, u"Πάτρα"_s);
        QCOMPARE(f.Get(f.text).HowApply, 2);
        QCOMPARE(f.Get(f.picker).DispValStr, u"Αστικό"_s);
        QCOMPARE(f.Get(f.pickerWithKind).DispValStr, u"Παπαδόπουλος"_s);
        QCOMPARE(f.Get(f.checked).Str1, u"1,3"_s);
        QCOMPARE(f.Get(f.checked).DispValStr, u"Αστικό, Διοικητικό"_s);
        QCOMPARE(f.Get(f.choice).Int1, 2);
    }

    void aBadLineLeavesTheOthersWhole()
    {
        TCrStoreFixture f;
        f.grid.SetStoredData({u"0|YP_THEMA|1|0|Αθήνα"_s, u"0|YP_NUM|1|0|x|5"_s, u""_s,
                              u"0|YP_BEGDATE|1|0|2017.03.05|1899.12.30"_s, u"10300|10300|1|0|12|Αστικό"_s});
        f.grid.Restore_Criteria();
        QVERIFY(f.Get(f.text).IsAct);
        QVERIFY(f.Get(f.text).ValDescr.contains(u"<b><FONT color=\"clblue\"> Αθήνα </FONT></b>"_s));
        QVERIFY(!f.Get(f.integers).IsAct);
        // The 5 in the second field is readable, but the x before it fails the line, so no half of
        // the range may be kept.
        QCOMPARE(f.Get(f.integers).Int2, 0);
        QVERIFY(f.Get(f.date).IsAct);
        QCOMPARE(f.Get(f.date).Date1, Oxal_EncodeDate(2017, 3, 5));
        // Day zero reads back as 0.0, an open end, which the description words as running to the
        // end. One real date is enough to keep the criterion on.
        QCOMPARE(f.Get(f.date).Date2, 0.0);
        QVERIFY(f.Get(f.date).ValDescr.contains(u"Μέχρι Τέλους"_s));
        QCOMPARE(f.Get(f.picker).Hinttext, u"[12] Αστικό"_s);
    }

    // With both ends at day zero the range limits nothing, so the criterion comes back off
    // although its stored flag is 1.
    void openDateRangeComesBackOff()
    {
        TCrStoreFixture f;
        f.grid.SetStoredData({u"0|YP_BEGDATE|1|0|1899.12.30|1899.12.30"_s});
        f.grid.Restore_Criteria();
        QVERIFY(!f.Get(f.date).IsAct);
        QCOMPARE(f.Get(f.date).Date1, 0.0);
    }

    void idZeroMatchesByStringId()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(5);
        const int first = grid.Criterio_AddS(0, crtStr, u"Θέμα"_s, u"YP_THEMA"_s);
        const int second = grid.Criterio_AddS(0, crtStr, u"Σημειώσεις"_s, u"YP_NOTES"_s);
        // Both criteria have ID 0, so only the string ID tells them apart. The four further bars
        // all belong to the text.
        grid.SetStoredData({u"0|YP_NOTES|1|0|Επείγον|x|y|z|w"_s});
        grid.Restore_Criteria();
        QVERIFY(!grid.CritArr.at(first).IsAct);
        QCOMPARE(grid.CritArr.at(second).Str1, u"Επείγον|x|y|z|w"_s);
    }

    void numberCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        // Both the underscore and the grave accent are read as the decimal sign.
        QTest::newRow("underscore") << u"1234_5"_s << 1234.5;
        QTest::newRow("grave accent") << u"1234`5"_s << 1234.5;
        QTest::newRow("no decimals") << u"500"_s << 500.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("negative") << u"-_25"_s << -0.25;
    }
    void numberCodes()
    {
        QFETCH(QString, code);
        QFETCH(double, value);
        TOxalCrGrid grid;
        QCOMPARE(grid.StoreStrToFloat(code), value);
    }

    void timeCodeOfNoon()
    {
        TOxalCrGrid grid;
        QCOMPARE(grid.FloatToStoreStr(Oxal_EncodeTime(12, 0, 0, 0) * 1000), u"500"_s);
        QCOMPARE(grid.FloatToStoreStr(1.0 / 3), u"_333333"_s);
        // The seventh decimal is rounded away. The loss of 1e-7 is about 8e-11 of the value, which
        // QCOMPARE still notices since it allows doubles about 1e-12.
        QCOMPARE(grid.StoreStrToFloat(grid.FloatToStoreStr(1234.5678911)), 1234.567891);
    }

    // The result is the number of pieces found, at most the size of the array. Unused places are
    // cleared, so the third "old" must vanish after "a|", which counts as two pieces.
    void splitByDelim()
    {
        std::array<QString, 3> pieces{u"old"_s, u"old"_s, u"old"_s};
        QCOMPARE(Oxal_SplitByDelim(u"a|"_s, u"|"_s, pieces), 2);
        QCOMPARE(pieces[0], u"a"_s);
        QVERIFY(pieces[1].isEmpty() && pieces[2].isEmpty());
        QCOMPARE(Oxal_SplitByDelim(u"a|b|c|d"_s, u"|"_s, pieces), 3);
        // Splitting stops when the array is full: the last piece is "c" and not "c|d", so the rest
        // of the text is lost to the caller.
        QCOMPARE(pieces[2], u"c"_s);
    }
};

QTEST_MAIN(tst_CrGridStore)
#include "tst_CrGridStore.moc"
