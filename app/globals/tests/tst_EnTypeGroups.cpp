#include <QtTest>

#include <Vell_EnTypeGroups.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using TEnTypePredicate = std::function<bool(const QString &)>;

const std::vector<std::pair<QString, TEnTypePredicate>> &enTypePredicates()
{
    static const std::vector<std::pair<QString, TEnTypePredicate>> all = {
        {u"Is_ExelType"_s, Is_ExelType},       {u"Is_Exel_Syz"_s, Is_Exel_Syz},
        {u"Is_EcoType"_s, Is_EcoType},         {u"Is_Eco_Amoibes"_s, Is_Eco_Amoibes},
        {u"is_Eco_Proei"_s, is_Eco_Proei},     {u"Is_Eco_Exoda"_s, Is_Eco_Exoda},
        {u"Is_Sxetika"_s, Is_Sxetika},         {u"Is_DocType"_s, Is_DocType},
        {u"Is_XlsType"_s, Is_XlsType},         {u"Is_TxtType"_s, Is_TxtType},
        {u"Is_ProtectedFile"_s, Is_ProtectedFile}, {u"Is_OtherType"_s, Is_OtherType},
        {u"Is_ET_Free"_s, Is_ET_Free}};
    return all;
}

} // namespace

class TestEnTypeGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void predicates_data();
    void predicates();
    void groupTable_data();
    void groupTable();
};

void TestEnTypeGroups::predicates_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("holding"); // the predicates that answer true
    QTest::newRow("advance collection") << u"040010310000"_s
                                        << QStringList{u"Is_EcoType"_s, u"Is_Eco_Amoibes"_s, u"is_Eco_Proei"_s};
    QTest::newRow("advance collection, only 7 characters") << u"0400103"_s
                                                           << QStringList{u"Is_EcoType"_s, u"Is_Eco_Amoibes"_s};
    QTest::newRow("first 8 characters of advance collections") << u"04001031"_s
        << QStringList{u"Is_EcoType"_s, u"Is_Eco_Amoibes"_s, u"is_Eco_Proei"_s};
    QTest::newRow("other economic") << u"04FFF0000000"_s << QStringList{u"Is_EcoType"_s};
    QTest::newRow("court fee") << u"040040030100"_s << QStringList{u"Is_EcoType"_s, u"Is_Eco_Exoda"_s};
    QTest::newRow("protected document") << u"080170000000"_s << QStringList{u"Is_Sxetika"_s, u"Is_ProtectedFile"_s};
    QTest::newRow("Word document") << u"080010010000"_s << QStringList{u"Is_Sxetika"_s, u"Is_DocType"_s};
    QTest::newRow("workbook") << u"08004"_s << QStringList{u"Is_Sxetika"_s, u"Is_XlsType"_s};
    QTest::newRow("text file") << u"080070000000"_s << QStringList{u"Is_Sxetika"_s, u"Is_TxtType"_s};
    QTest::newRow("hearing") << u"010070010000"_s << QStringList{u"Is_ExelType"_s, u"Is_Exel_Syz"_s};
    QTest::newRow("phone call") << u"100010000000"_s << QStringList{u"Is_OtherType"_s};
    QTest::newRow("free type") << u"90XYZ"_s << QStringList{u"Is_ET_Free"_s};
    QTest::newRow("one character") << u"0"_s << QStringList{};
    QTest::newRow("empty code") << QString() << QStringList{};
    QTest::newRow("lower-case digits never match") << u"0800b0000000"_s << QStringList{u"Is_Sxetika"_s};
    QTest::newRow("lower-case at level 1") << u"04fff0000000"_s << QStringList{u"Is_EcoType"_s};
    QTest::newRow("no padding: a 4-character code of a level-2 group") << u"0100"_s << QStringList{u"Is_ExelType"_s};
}

void TestEnTypeGroups::predicates()
{
    QFETCH(QString, code);
    QFETCH(QStringList, holding);
    for (const auto &[name, predicate] : enTypePredicates())
        QVERIFY2(predicate(code) == holding.contains(name), qPrintable(name));
}

void TestEnTypeGroups::groupTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << u"010000000000"_s << u"Εξέλιξη Υπόθεσης"_s;
    QTest::newRow("50, with the accent") << 50 << u"040040000000"_s << u"Έξοδα"_s;
    QTest::newRow("56, without the accent") << 56 << u"04004FF30000"_s << u"Εξοδα Εξωτ.Δικ."_s;
    QTest::newRow("75") << 75 << u"080200000000"_s << u"Λοιπά Σχετικά"_s;
    QTest::newRow("76") << 76 << u"080090000000"_s << u"Στοιχεία Τόκων (ΤΟ2)"_s;
    QTest::newRow("77") << 77 << u"0800B0000000"_s << u"Μηνύματα (msg)"_s;
    QTest::newRow("78") << 78 << u"0800D0000000"_s << u"Έγγραφα Acrobat (pdf)"_s;
    QTest::newRow("84, with a Latin T") << 84 << u"100FE0000000"_s << u"T"_s + u"ηλεφ. ΧρονοΑπασχόληση"_s;
    QTest::newRow("90") << 90 << u"080170000000"_s << u"Προστατευμένα Έγγραφα"_s;
    QTest::newRow("an empty position") << 7 << QString() << QString();
    QTest::newRow("past the end") << 91 << QString() << QString();
    QTest::newRow("before the start") << 0 << QString() << QString();
}

void TestEnTypeGroups::groupTable()
{
    QFETCH(int, position);
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QCOMPARE(Vell_EnTypeGroupCode(position), code);
    QCOMPARE(Vell_EnTypeGroupCaption(position), caption);
    if (position == 84)
        QCOMPARE(Vell_EnTypeGroupCaption(position).at(0).unicode(), char16_t(0x54));
}

QTEST_MAIN(TestEnTypeGroups)
#include "tst_EnTypeGroups.moc"
