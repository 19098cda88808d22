/*
 * Checks how a criterion is turned into the text shown in the value column. Each test adds a
 * criterion to a bare grid, writes its value fields directly, calls Oxal_PrepDisp_ACritElem or
 * Oxal_PrepDisp_CritArr, and compares ValDescr. The same call may also clear IsAct when the value
 * cannot restrict anything, so many tests check the flag too. No window is shown, and the expected
 * texts rely on the Greek default locale.
 */
#include "CrGridTestSupport.h"

#include "Oxal_DateTime.h"

using namespace Qt::StringLiterals;

namespace {

const QString crDisplayTestTextFormat = u" Μοιάζει με: «%1<FONT color=\"clblue\"> Αθήνα </FONT>%2»"_s;

} // namespace

class tst_CrGridDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Digit grouping, the decimal comma and short day names come from the default locale, so texts
    // such as 1.234,50 would not match without it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // HowApply selects the operator text: 0 looks like, 2 differs from, 4 is empty, and a number
    // without an operator, such as 7, shows question marks. The bold tags depend on the active
    // flag.
    void textCriterion_data()
    {
        QTest::addColumn<int>("crType");
        QTest::addColumn<int>("howApply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isAct");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("expectedAct");
        QTest::newRow("on") << int(crtStr) << 0 << u"Αθήνα"_s << true << crDisplayTestTextFormat.arg(u"<b>"_s, u"</b>"_s) << true;
        QTest::newRow("off") << int(crtStr) << 0 << u"Αθήνα"_s << false << crDisplayTestTextFormat.arg(QString(), QString()) << false;
        // The "is empty" operator needs no value, so a missing text does not switch the criterion
        // off. The two blanks inside the FONT tag are those that normally surround the value.
        QTest::newRow("is empty without text stays on")
            << int(crtStrWithOp) << 4 << QString() << true
            << u" Είναι Κενό «<b><FONT color=\"clblue\">  </FONT></b>»"_s << true;
        // The text still has the bold tags although the criterion ends up off: they follow the
        // flag as it was when preparation began.
        QTest::newRow("looks like without text goes off")
            << int(crtStrWithOp) << 0 << QString() << true
            << u" Μοιάζει με: «<b><FONT color=\"clblue\">  </FONT></b>»"_s << false;
        QTest::newRow("differs from")
            << int(crtStrWithOp) << 2 << u"Πάτρα"_s << false
            << u" Διαφέρει από: «<FONT color=\"clblue\"> Πάτρα </FONT>»"_s << false;
        QTest::newRow("unknown operator")
            << int(crtStrWithOp) << 7 << u"Χ"_s << false << u" ??? «<FONT color=\"clblue\"> Χ </FONT>»"_s << false;
    }
    void textCriterion()
    {
        QFETCH(int, crType);
        QFETCH(int, howApply);
        QFETCH(QString, text);
        QFETCH(bool, isAct);
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        const int idx = grid.Criterio_AddS(1, crType, u"Θέμα"_s, {});
        TCritElemCtl &c = grid.CritArr[idx];
        c.HowApply = howApply;
        c.Str1 = text;
        c.IsAct = isAct;
        grid.Oxal_PrepDisp_ACritElem(idx);
        QTEST(c.ValDescr, "expected");
        QTEST(c.IsAct, "expectedAct");
    }

    // With both dates at 0 the range is open at both ends and restricts nothing, so the criterion
    // goes off. Its text names both open ends and keeps the bold tags of the flag it came in with.
    void openDateRangeGoesOff()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        const int idx = grid.Criterio_AddS(0, crtDate, u"Έναρξη"_s, u"YP_BEGDATE"_s);
        grid.CritArr[idx].IsAct = true;
        grid.Oxal_PrepDisp_ACritElem(idx);
        const TCritElemCtl &c = grid.CritArr.at(idx);
        QVERIFY(!c.IsAct);
        QCOMPARE(c.ValDescr, u" Από: «<b><FONT color=\"clblue\"> Εξ' Αρχής </FONT></b>» έως: "
                             "«<b><FONT color=\"clblue\"> Μέχρι Τέλους </FONT></b>»"_s);
    }

    // A single date is enough to keep the criterion on, and the missing end is shown as open.
    void dateRangeShowsDays()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        const int idx = grid.Criterio_AddS(0, crtDate, u"Έναρξη"_s, u"YP_BEGDATE"_s);
        TCritElemCtl &c = grid.CritArr[idx];
        c.Date1 = Oxal_EncodeDate(2017, 3, 5);
        c.IsAct = true;
        grid.Oxal_PrepDisp_ACritElem(idx);
        QVERIFY(c.IsAct);
        // Qt numbers the days from Monday = 1, so 7 is Sunday, the weekday of 5 March 2017. The
        // name is taken from the locale because its short form can differ between Qt's locale
        // data.
        const QString day = QLocale().dayName(7, QLocale::ShortFormat);
        QVERIFY2(c.ValDescr.contains(u"> %1, 05.03.2017 <"_s.arg(day)), qPrintable(c.ValDescr));
        QVERIFY(c.ValDescr.contains(u"Μέχρι Τέλους"_s));
    }

    // For date and time ranges the day and the time have separate colours. An open end keeps its
    // time tag but leaves it empty, and its wording has no blank after the apostrophe, unlike in
    // plain date ranges.
    void dateTimeRangeOpenBounds()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        const int idx = grid.Criterio_AddS(0, crtDateTime, u"Καταχώρηση"_s, u"EN_WHEN"_s);
        TCritElemCtl &c = grid.CritArr[idx];
        // Day and time share one number: the whole part is the day and the fraction the time, so
        // 12:30 adds 750 / 1440, about 0.52.
        c.Date2 = Oxal_EncodeDate(2017, 3, 5) + Oxal_EncodeTime(12, 30, 0, 0);
        grid.Oxal_PrepDisp_ACritElem(idx);
        QVERIFY2(c.ValDescr.contains(u"> Εξ'Αρχής </FONT><FONT color=\"clMaroon\"></FONT>"_s), qPrintable(c.ValDescr));
        QVERIFY2(c.ValDescr.contains(u"05.03.2017 </FONT><FONT color=\"clMaroon\">12:30</FONT>"_s), qPrintable(c.ValDescr));
    }

    // For integers and numbers 0 is a real bound, so 0..0 stays on, while the times 00:00..00:00
    // count as no range and go off. The order of the bounds is not judged here: 1234.5..0 stays
    // on.
    void ranges_data()
    {
        QTest::addColumn<int>("crType");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QString>("fromText");
        QTest::addColumn<QString>("toText");
        QTest::addColumn<bool>("expectedAct");
        QTest::newRow("integers") << int(crtInt) << 1500.0 << 20000.0 << u"1.500"_s << u"20.000"_s << true;
        QTest::newRow("integers 0..0 stay on") << int(crtInt) << 0.0 << 0.0 << u"0"_s << u"0"_s << true;
        QTest::newRow("numbers") << int(crtNum) << 1234.5 << 0.0 << u"1.234,50"_s << u"0,00"_s << true;
        QTest::newRow("times 00:00..00:00 off") << int(crtTime) << 0.0 << 0.0 << u"00:00"_s << u"00:00"_s << false;
        QTest::newRow("times 00:00..12:30 on")
            << int(crtTime) << 0.0 << Oxal_EncodeTime(12, 30, 0, 0) << u"00:00"_s << u"12:30"_s << true;
    }
    void ranges()
    {
        QFETCH(int, crType);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QString, fromText);
        QFETCH(QString, toText);
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        const int idx = grid.Criterio_AddS(5, crType, u"Εύρος"_s, {});
        TCritElemCtl &c = grid.CritArr[idx];
        // All three pairs of fields are filled, and the type of the criterion decides which pair
        // is shown. The casts cut off fractions, which matters only for the integer pair.
        c.Int1 = qint32(from);
        c.Int2 = qint32(to);
        c.Num1 = from;
        c.Num2 = to;
        c.Date1 = from;
        c.Date2 = to;
        c.IsAct = true;
        grid.Oxal_PrepDisp_ACritElem(idx);
        // The criterion is active on entry, so each bound is expected in bold, even in the row
        // where the flag is cleared.
        const QString value = u"<b><FONT color=\"clblue\"> %1 </FONT></b>"_s;
        QCOMPARE(c.ValDescr, u" Από: «%1» έως: «%2»"_s.arg(value.arg(fromText), value.arg(toText)));
        QTEST(c.IsAct, "expectedAct");
    }

    // The value of a combo is the number stored with a list item, not its position: 8 finds the
    // second item, and 99 is not in the list and gives question marks. Without a list of kinds a
    // fixed word stands before the value, otherwise the kind selected by HowApply.
    void listChoice()
    {
        // The grid gets plain pointers to these lists. They are declared before it and so are
        // destroyed after it.
        auto values = crTestList({{u"Αστικό"_s, 7}, {u"Ποινικό"_s, 8}});
        auto kinds = crTestList({{u"Ίσο με"_s, 0}, {u"Διάφορο του"_s, 1}});
        TOxalCrGrid grid;
        grid.Criteria_SetSize(5);
        const int plain = grid.Criterio_AddCombo(1, crtComboBox, u"Είδος"_s, {}, values.get(), nullptr);
        const int withKind = grid.Criterio_AddCombo(2, crtComboBox, u"Είδος"_s, {}, values.get(), kinds.get());
        grid.CritArr[plain].Int1 = 99;
        grid.CritArr[withKind].Int1 = 8;
        grid.CritArr[withKind].HowApply = 1;
        grid.Oxal_PrepDisp_CritArr();
        QCOMPARE(grid.CritArr.at(plain).DispValStr, u"???"_s);
        QCOMPARE(grid.CritArr.at(plain).ValDescr, u" είναι:  <FONT color=\"clblue\">??? </FONT> "_s);
        QCOMPARE(grid.CritArr.at(withKind).ValDescr, u" Διάφορο του <FONT color=\"clblue\">Ποινικό </FONT> "_s);
        QCOMPARE(grid.CritArr.at(withKind).Hinttext, u"Ποινικό"_s);
    }

    // The hint joins the record number and its text, as in [7]. HowApply is 1 for both criteria,
    // but only the type with a kind puts the matching kind before the value.
    void pickedRecordHint()
    {
        auto kinds = crTestList({{u"Πελάτης"_s, 0}, {u"Αντίδικος"_s, 1}});
        TOxalCrGrid grid;
        grid.Criteria_SetSize(5);
        const int plain = grid.Criterio_AddBitBtn(10300, crtBitBtn, u"Πρόσωπο"_s, {}, {}, nullptr);
        const int withKind = grid.Criterio_AddBitBtn(10301, crtBitBtnWithKind, u"Πρόσωπο"_s, {}, {}, kinds.get());
        for (int idx : {plain, withKind}) {
            grid.CritArr[idx].Int1 = 7;
            grid.CritArr[idx].DispValStr = u"Αστικό"_s;
            grid.CritArr[idx].HowApply = 1;
            grid.CritArr[idx].IsAct = true;
        }
        grid.Oxal_PrepDisp_CritArr();
        QCOMPARE(grid.CritArr.at(plain).Hinttext, u"[7] Αστικό"_s);
        QCOMPARE(grid.CritArr.at(plain).ValDescr, u" <b><FONT color=\"clblue\">Αστικό </FONT></b> "_s);
        QCOMPARE(grid.CritArr.at(withKind).ValDescr, u" Αντίδικος: <b><FONT color=\"clblue\">Αστικό </FONT></b> "_s);
        QVERIFY(grid.CritArr.at(withKind).IsAct);
    }

    // A checked list is judged by the ids in Str1. These are empty, so the criterion goes off and
    // the old DispValStr is replaced by the "no choice" text.
    void checkedListWithoutIds()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        const int idx = grid.Criterio_AddS(1, crtCheckCombo, u"Κατηγορίες"_s, {});
        grid.CritArr[idx].IsAct = true;
        grid.CritArr[idx].DispValStr = u"Α, Β"_s;
        grid.Oxal_PrepDisp_ACritElem(idx);
        QVERIFY(!grid.CritArr.at(idx).IsAct);
        QCOMPARE(grid.CritArr.at(idx).DispValStr, u"Καμμία Επιλογή"_s);
        QCOMPARE(grid.CritArr.at(idx).ValDescr, u" <b><FONT color=\"clblue\">Καμμία Επιλογή </FONT></b> "_s);
    }

    // A caller's own format gets five texts in order: operator, opening tag, colour, value and
    // closing tag. Both tags are empty here because the criterion is off, and the doubled percent
    // sign comes out as one.
    void hostFormatAndUnknownType()
    {
        TOxalCrGrid grid;
        grid.Criteria_SetSize(3);
        const int own = grid.Criterio_AddS(1, crtStr, u"Θέμα"_s, {}, u"%s|%s|%s|%s|%s|100%%"_s);
        // The grid does not know how to show type 8, so preparing it must leave the existing
        // description untouched.
        const int odd = grid.Criterio_AddS(2, 8, u"Άγνωστο"_s, {});
        grid.CritArr[own].Str1 = u"Α"_s;
        grid.CritArr[odd].ValDescr = u"ως είχε"_s;
        grid.Oxal_PrepDisp_CritArr();
        QCOMPARE(grid.CritArr.at(own).ValDescr, u"Μοιάζει με:||clblue|Α||100%"_s);
        QCOMPARE(grid.CritArr.at(odd).ValDescr, u"ως είχε"_s);
    }
};


QTEST_MAIN(tst_CrGridDisplay)
#include "tst_CrGridDisplay.moc"
