/*
 * Covers a string list that serves several purposes: it builds a where clause from loose
 * conditions, keeps typed settings as lines, and can be saved in an encoded form. A setting is the
 * line Section$$$Name=value, and the SHRead and SHWrite methods look in the section that is set at
 * the time of the call. The plain reads leave the lines alone, while the ReadDef variants also
 * write the default for a value that is missing. The last tests cover change signals and the
 * sorted mode.
 */
#include "OxalStrHlder.h"
#include "Oxal_DateTime.h"
#include "Oxal_MessageRecorder.h"

#include <QSignalSpy>
#include <QtTest>

class TestStrHolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void makeItWhereSQL_data();
    void makeItWhereSQL();
    void storedFormRoundTrip_data();
    void storedFormRoundTrip();
    void storedFormOlderVersions();
    void storedFormOnlyWhenNeeded();
    void lineForm();
    void firstLineOfANameWins();
    void integers_data();
    void integers();
    void booleansAndFloats();
    void dates();
    void dateFromTo_data();
    void dateFromTo();
    void lists();
    void readDefLists();
    void changeSignals();
    void sortedWithDuplicates();
};

void TestStrHolder::makeItWhereSQL_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    // Blank lines are dropped, and each condition after the first gets "and ". A leading # turns
    // into a blank and keeps the line free of "and ": "# or" becomes two blanks and OR. The
    // closing bracket gets no "and " either.
    QTest::newRow("the example")
        << QStringList{"YP_STATUS = 1", "", "YP_DATE > '2017/01/01'", "(", "#YP_ID = 5", "# or", "#YP_ID = 6", ")"}
        << QStringList{"where", "YP_STATUS = 1", "and YP_DATE > '2017/01/01'", "and (", " YP_ID = 5", "  OR", " YP_ID = 6", ")"};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
    QTest::newRow("only blanks") << QStringList{"", "   ", "\t"} << QStringList{};
    QTest::newRow("own where") << QStringList{"where (A=1)"} << QStringList{"where (A=1)"};
    // A "where" further inside a line belongs to the sub-query, so the clause still gets its own.
    QTest::newRow("where of a sub-query") << QStringList{"(B in (select X from T where Y=1))"}
                                          << QStringList{"where", "(B in (select X from T where Y=1))"};
    // The count that decides on the "and " is taken after "where" is put in:
    // two conditions must not come out as "where A=1 B=2".
    QTest::newRow("two conditions") << QStringList{"A=1", "B=2"} << QStringList{"where", "A=1", "and B=2"};
    QTest::newRow("one condition") << QStringList{"A=1"} << QStringList{"where", "A=1"};
    QTest::newRow("three conditions") << QStringList{"A=1", "B=2", "C=3"} << QStringList{"where", "A=1", "and B=2", "and C=3"};
    // A first line that starts with "where", in upper or lower case, takes the place of the added
    // one. "and B=2" already has its connective, so just C=3 gets one.
    QTest::newRow("own where keeps the second line bare") << QStringList{"WHERE A=1", "and B=2", "C=3"}
                                                          << QStringList{"WHERE A=1", "and B=2", "and C=3"};
    // Lines that begin with or, and, select, join or a closing bracket are left as they are,
    // including the blank at the end of the last one.
    QTest::newRow("connectives and sub-queries") << QStringList{"A=1", "B=2", "or C=3", "And D=4", "select 1", "join T", ") "}
                                                 << QStringList{"where", "A=1", "and B=2", "or C=3", "And D=4", "select 1", "join T", ") "};
}

void TestStrHolder::makeItWhereSQL()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    TOxalStrHolder holder;
    holder.Assign(lines);
    holder.MakeItWhereSQL();
    QCOMPARE(holder.Strings(), expected);
    // The free function changes the list it is given. That list is this row's local copy, and the
    // holder has already been filled from it, so both start from the same lines.
    Oxal_MakeItWhereSQL(lines);
    QCOMPARE(lines, expected);
}

void TestStrHolder::storedFormRoundTrip_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("no key") << QByteArray();
    QTest::newRow("key") << QByteArray("k3y");
}

void TestStrHolder::storedFormRoundTrip()
{
    QFETCH(QByteArray, key);
    TOxalStrHolder holder;
    holder.SetKeyString(key);
    const QStringList lines{QStringLiteral("select * from T_YP where YP_NAME = 'Αθήνα'"), QString(), QStringLiteral("ok")};
    holder.Assign(lines);
    const TOxalStrHolderStoredForm form = holder.WriteStoredForm();
    QVERIFY(form.HasStrData);
    QCOMPARE(form.InternalVer, 1);
    // The key takes the first place and the three lines follow, the empty one included, which
    // makes four items.
    QCOMPARE(form.StrData.size(), 4);
    QCOMPARE(form.StrData.at(0), QString::fromLatin1(key));
    // Without a key a line is stored as the hex of its bytes, so "ok" gives 6f for o and 6b for k.
    // With a key the stored text must differ from that.
    if (key.isEmpty())
        QCOMPARE(form.StrData.at(3), QStringLiteral("6f6b"));
    else
        QVERIFY(form.StrData.at(3) != QStringLiteral("6f6b"));
    // The copy is given no key: it has to take it from the stored form before it can decode the
    // lines.
    TOxalStrHolder copy;
    copy.ReadStoredForm(form);
    QCOMPARE(copy.Strings(), lines);
    QCOMPARE(copy.KeyString(), key);
}

void TestStrHolder::storedFormOlderVersions()
{
    // The last argument is the version of the stored form. Version 0 is plain text, version -1 is
    // hex with one byte for each Greek letter, and version 1 is hex of UTF-8, where the one letter
    // Α takes the two bytes CE 91.
    QCOMPARE(TOxalStrHolder::DecodeLine(QStringLiteral("plain"), {}, 0), QStringLiteral("plain"));
    QCOMPARE(TOxalStrHolder::DecodeLine(QStringLiteral("c1e8deede1"), {}, -1), QStringLiteral("Αθήνα"));
    QCOMPARE(TOxalStrHolder::DecodeLine(QStringLiteral("CE91"), {}, 1), QStringLiteral("Α"));
    // A pair that is not hex becomes a blank and decoding goes on: 41 gives A, zz a blank, 42
    // gives B.
    QCOMPARE(TOxalStrHolder::DecodeLine(QStringLiteral("41zz42"), {}, 1), QStringLiteral("A B"));
    TOxalStrHolder holder;
    // The first item is the place of the key in version 0 as well, so the lines start at the
    // second.
    holder.ReadStoredForm({0, true, {QString(), QStringLiteral("A=1"), QStringLiteral("B=2")}});
    QCOMPARE(holder.Strings(), (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")}));
}

void TestStrHolder::storedFormOnlyWhenNeeded()
{
    TOxalStrHolder empty;
    // With neither lines nor a key there is nothing to store; a key alone is enough to need it.
    QVERIFY(!empty.WriteStoredForm().HasStrData);
    TOxalStrHolder keyed;
    keyed.SetKeyString("x");
    QVERIFY(keyed.WriteStoredForm().HasStrData);
    TOxalStrHolder ancestor, inherited;
    ancestor.Assign({QStringLiteral("A=1")});
    inherited.Assign({QStringLiteral("a=1")});
    // Lines equal to those of the ancestor are not stored again, and the comparison ignores case:
    // a=1 counts as A=1, while a=2 is a real difference.
    QVERIFY(!inherited.WriteStoredForm(&ancestor).HasStrData);
    inherited.Assign({QStringLiteral("a=2")});
    QVERIFY(inherited.WriteStoredForm(&ancestor).HasStrData);
}

void TestStrHolder::lineForm()
{
    TOxalStrHolder holder;
    holder.Section = QStringLiteral("MAIN_PARAMS");
    holder.SHWriteDateFromTo(QStringLiteral("DatePeriod"),
                             {Oxal_EncodeDate(2017, 1, 1), Oxal_EncodeDate(2017, 12, 31), oxalptBetween});
    holder.SHWriteFloat(QStringLiteral("Rate"), 0.25);
    // The number in brackets is the mode, 0 for oxalptBetween. In the number, the underscore
    // stands for the decimal point and the zero before it is left out, so 0.25 is stored as _25.
    QCOMPARE(holder.Strings(), (QStringList{QStringLiteral("MAIN_PARAMS$$$DatePeriod=2017.01.01||2017.12.31(0)"),
                                            QStringLiteral("MAIN_PARAMS$$$Rate=_25")}));
    // Section and name are both found without regard to case, but the same name in another section
    // is not found and gives the default.
    holder.Section = QStringLiteral("main_params");
    QCOMPARE(holder.SHReadFloat(QStringLiteral("RATE"), 0), 0.25);
    holder.Section = QStringLiteral("OTHER");
    QCOMPARE(holder.SHReadFloat(QStringLiteral("Rate"), 9), 9.0);
}

// Writing adds a line even if the name is already there, and reading stops at the first match. A
// second write therefore does not change what is read as long as the older line remains.
void TestStrHolder::firstLineOfANameWins()
{
    TOxalStrHolder holder;
    holder.SHWriteString(QStringLiteral("Name"), QStringLiteral("first"));
    holder.SHWriteString(QStringLiteral("Name"), QStringLiteral("second"));
    QCOMPARE(holder.Strings().size(), 2);
    QCOMPARE(holder.SHReadString(QStringLiteral("name"), QString()), QStringLiteral("first"));
}

void TestStrHolder::integers_data()
{
    // Both reads get 7 as the default. linesAfter counts the lines once SHReadDefInteger has had
    // the chance to add one.
    QTest::addColumn<QString>("stored"); // "<absent>": no line
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("readDef");
    QTest::addColumn<int>("linesAfter");
    QTest::newRow("number") << "12" << 12 << 12 << 1;
    // Text that is not a number gives 0 and not the default, and SHReadDefInteger adds no line for
    // it.
    QTest::newRow("not a number") << "12x" << 0 << 0 << 1;
    QTest::newRow("missing") << "<absent>" << 7 << 7 << 1;
    // An empty value reads as the default, and SHReadDefInteger adds a second line while the empty
    // one stays, hence two lines.
    QTest::newRow("empty") << "" << 7 << 7 << 2;
    // SHReadDefInteger takes this number as the sign of a missing value, so it returns 7 and adds
    // a line even though the number is stored. SHReadInteger returns it like any other.
    QTest::newRow("the absence mark") << "-314159265" << -314159265 << 7 << 2;
}

void TestStrHolder::integers()
{
    QFETCH(QString, stored);
    QFETCH(int, read);
    QFETCH(int, readDef);
    QFETCH(int, linesAfter);
    TOxalStrHolder holder;
    if (stored != QLatin1String("<absent>"))
        holder.SHWriteString(QStringLiteral("N"), stored);
    // The plain read comes first, before SHReadDefInteger may add a line of its own.
    QCOMPARE(holder.SHReadInteger(QStringLiteral("N"), 7), read);
    QCOMPARE(holder.SHReadDefInteger(QStringLiteral("N"), 7), readDef);
    QCOMPARE(holder.Strings().size(), linesAfter);
}

void TestStrHolder::booleansAndFloats()
{
    TOxalStrHolder holder;
    holder.SHWriteBool(QStringLiteral("Yes"), true);
    holder.SHWriteString(QStringLiteral("Two"), QStringLiteral("2"));
    QVERIFY(holder.SHReadBool(QStringLiteral("Yes"), false));
    // A stored 2 reads as false, although it is not zero and the default is true.
    QVERIFY(!holder.SHReadBool(QStringLiteral("Two"), true));
    QVERIFY(holder.SHReadBool(QStringLiteral("Missing"), true));
    QVERIFY(holder.ReadDefboolean(QStringLiteral("Missing"), true));
    // With no section set the line still begins with $$$.
    QCOMPARE(holder.Strings().constLast(), QStringLiteral("$$$Missing=1"));
    holder.SHWriteString(QStringLiteral("Grave"), QStringLiteral("3`5"));
    // The grave accent is also read as a decimal point.
    QCOMPARE(holder.SHReadFloat(QStringLiteral("Grave"), 0), 3.5);
    holder.SHWriteString(QStringLiteral("Text"), QStringLiteral("much"));
    // Text that is not a number gives the default here, whereas SHReadInteger gives 0.
    QCOMPARE(holder.SHReadFloat(QStringLiteral("Text"), 1.5), 1.5);
}

void TestStrHolder::dates()
{
    TOxalStrHolder holder;
    const TDateTime fallback = Oxal_EncodeDate(2000, 1, 1);
    holder.SHWriteDate(QStringLiteral("None"), 0);
    // Date 0 is written as an empty value, so reading it back gives the fallback and not 0.
    QCOMPARE(holder.Strings().constLast(), QStringLiteral("$$$None="));
    QCOMPARE(holder.SHReadDate(QStringLiteral("None"), fallback), fallback);
    QCOMPARE(holder.SHReadDefDate(QStringLiteral("Zero"), 0), 0.0);
    // The default 0 is written out as a real date, day 0 of the calendar, unlike the empty value
    // that SHWriteDate leaves for it.
    QCOMPARE(holder.Strings().constLast(), QStringLiteral("$$$Zero=1899.12.30"));
    holder.SHWriteString(QStringLiteral("Bad"), QStringLiteral("2017.02.30"));
    // 30 February has the right form but does not exist. SHReadDate and SHReadDefDateTime throw on
    // it, while SHReadDateTime returns the fallback, so callers can't treat the three alike.
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, holder.SHReadDate(QStringLiteral("Bad"), fallback));
    QCOMPARE(holder.SHReadDateTime(QStringLiteral("Bad"), fallback), fallback);
    QVERIFY_THROWS_EXCEPTION(EOxalConvertError, holder.SHReadDefDateTime(QStringLiteral("Bad"), fallback));
    const TDateTime when = Oxal_EncodeDate(2017, 3, 5) + Oxal_EncodeTime(14, 7, 0, 0);
    holder.SHWriteDateTime(QStringLiteral("When"), when);
    QCOMPARE(holder.SHReadDefDateTime(QStringLiteral("When"), 0), when);
    holder.SHWriteTime(QStringLiteral("At"), Oxal_EncodeTime(8, 0, 1, 0));
    QCOMPARE(holder.SHReadTime(QStringLiteral("At"), 0), Oxal_EncodeTime(8, 0, 1, 0));
    TDateTime d1 = 0, d2 = 0;
    holder.SHWriteDatePair(QStringLiteral("Pair"), 0, Oxal_EncodeDate(2017, 5, 31));
    holder.SHReadDatePair(QStringLiteral("Pair"), d1, d2, fallback, fallback);
    // In a pair, a side written as 0 comes back as 0 and does not take the fallback of 2000-01-01.
    QCOMPARE(d1, 0.0);
    QCOMPARE(d2, Oxal_EncodeDate(2017, 5, 31));
}

void TestStrHolder::dateFromTo_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("mode");
    QTest::newRow("full") << "2017.01.01||2017.12.31(1)" << Oxal_EncodeDate(2017, 1, 1) << Oxal_EncodeDate(2017, 12, 31) << 1;
    // Once the bars are there, a missing date reads as 0 and the defaults are not used.
    QTest::newRow("only a mode") << "||(2)" << 0.0 << 0.0 << 2;
    // Without the bars the whole value is refused, even the valid date in it, and both dates and
    // the mode come from the defaults.
    QTest::newRow("no bars") << "2017.01.01" << Oxal_EncodeDate(1990, 1, 1) << Oxal_EncodeDate(1990, 12, 31) << 0;
}

void TestStrHolder::dateFromTo()
{
    QFETCH(QString, stored);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, mode);
    TOxalStrHolder holder;
    holder.SHWriteString(QStringLiteral("Range"), stored);
    TOxalDateRangeValues range;
    // The defaults are passed with the later date first, yet the range comes back in order, from 1
    // January to 31 December 1990.
    holder.SHReadDateFromTo(QStringLiteral("Range"), range, oxalptBetween, Oxal_EncodeDate(1990, 12, 31), Oxal_EncodeDate(1990, 1, 1));
    QCOMPARE(range.DateFrom, from);
    QCOMPARE(range.DateTo, to);
    QCOMPARE(int(range.HowUseRange), mode);
}

void TestStrHolder::lists()
{
    TOxalStrHolder holder;
    holder.Section = QStringLiteral("EN_TYPE_IDS");
    holder.SHWriteStrings(QStringLiteral("EN_TYPE_IDS"), {QStringLiteral("a"), QStringLiteral("b")});
    holder.Section = QStringLiteral("SORT_IDS");
    holder.SHWriteIntArray(QStringLiteral("SORT_IDS"), {3, 1, 2});
    QCOMPARE(holder.Strings().at(0), QStringLiteral("EN_TYPE_IDS$$$ItemsCount=2"));
    QCOMPARE(holder.Strings().at(2), QStringLiteral("EN_TYPE_IDS$$$STR_2=b"));
    QCOMPARE(holder.Strings().at(4), QStringLiteral("SORT_IDS$$$INT_1=3"));
    TOxalIntegerArray array;
    holder.SHReadIntArray(QStringLiteral("SORT_IDS"), array);
    QCOMPARE(array, (TOxalIntegerArray{3, 1, 2}));
    // The section has to be set back before reading, because it is part of each line and now names
    // the other list.
    holder.Section = QStringLiteral("EN_TYPE_IDS");
    QStringList lines;
    holder.SHReadStrings(QStringLiteral("EN_TYPE_IDS"), lines);
    QCOMPARE(lines, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void TestStrHolder::readDefLists()
{
    TOxalStrHolder holder;
    holder.Section = QStringLiteral("L");
    QStringList lines;
    holder.SHReadDefStrings(QStringLiteral("L"), lines, {QStringLiteral("x")});
    QCOMPARE(lines, QStringList{QStringLiteral("x")});
    QCOMPARE(holder.Strings(), (QStringList{QStringLiteral("L$$$ItemsCount=1"), QStringLiteral("L$$$STR_1=x")}));
    // The list was written by the first call, so this other default is ignored.
    holder.SHReadDefStrings(QStringLiteral("L"), lines, {QStringLiteral("other")});
    QCOMPARE(lines, QStringList{QStringLiteral("x")});
    holder.Section = QStringLiteral("A");
    TOxalIntegerArray array;
    holder.SHReadDefIntArray(QStringLiteral("A"), array, {5});
    QCOMPARE(array, TOxalIntegerArray{5});
    // Two lines, a count and one item, for each of the two lists.
    QCOMPARE(holder.Strings().size(), 4);
}

void TestStrHolder::changeSignals()
{
    TOxalStrHolder holder;
    QSignalSpy changing(&holder, &TOxalStrHolder::OnChanging);
    QSignalSpy changed(&holder, &TOxalStrHolder::OnChange);
    // Four changes follow, and each must give one signal of either kind: Assign counts once
    // although it brings three lines.
    holder.SHWriteInteger(QStringLiteral("A"), 1);
    holder.Assign({QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=3")});
    holder.MakeItWhereSQL();
    holder.Clear();
    QCOMPARE(changing.count(), 4);
    QCOMPARE(changed.count(), 4);
    holder.SHReadInteger(QStringLiteral("A"), 0);
    // Neither reading a value nor loading a stored form signals a change, although loading
    // replaces the lines; 41 is the hex of A.
    holder.ReadStoredForm({1, true, {QString(), QStringLiteral("41")}});
    QCOMPARE(changed.count(), 4);
    QCOMPARE(holder.Strings(), QStringList{QStringLiteral("A")});
}

void TestStrHolder::sortedWithDuplicates()
{
    TOxalStrHolder holder;
    holder.Assign({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    holder.SetSorted(true);
    // The order ignores case: by character code the capital C would come first.
    QCOMPARE(holder.Strings(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")}));
    // Unless SetDuplicates says otherwise, a duplicate is not added and the index of the existing
    // line is returned. "B" counts as equal to "b", which is at index 1.
    QCOMPARE(holder.Add(QStringLiteral("B")), 1);
    QCOMPARE(holder.Strings().size(), 3);
    holder.SetDuplicates(dupAccept);
    holder.Add(QStringLiteral("B"));
    QCOMPARE(holder.Strings().size(), 4);
    holder.SetDuplicates(dupError);
    // With dupError the same kind of Add throws, so a caller that chooses this mode has to be
    // ready for the exception.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, holder.Add(QStringLiteral("a")));
}

QTEST_MAIN(TestStrHolder)
#include "tst_StrHolder.moc"
