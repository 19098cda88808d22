/*
 * Pins the rules of the hierarchical codes, which have 12 characters in groups of 2, 3, 3, 2 and
 * 2, one group per level, padded with zeros below the code's own level. The tables follow a code
 * through its level, its prefix, its parent, its siblings and first child, and the test of
 * ancestry, with short, empty and overlong codes among the inputs. The remaining tests cover the
 * fixed root codes, the table chosen from a code's root, and two helpers that show a message or
 * look up a description. The roots are set up once before all tests, and messages are caught by a
 * recorder instead of being shown.
 */
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MessageRecorder.h>
#include <Vell_TreeCodes.h>

#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A globals form with nothing to look up but the tables a test adds.
class TStubGlobF : public TOxalGlobF
{
public:
    QString Get_UserName_ByID_Method(int) override { return QString(); }
    QString Get_RoleName_ByID_Method(int) override { return QString(); }
    bool Get_FieldDescr_Method(const QString &, QString &, QString &, int &, int &, int &, int &, bool &, int,
                               int) override
    {
        // With false returned, the reference parameters stay as the caller set them.
        return false;
    }
    QString Get_TaxOffice_ByID_Method(int) override { return QString(); }
};

} // namespace

class TestTreeCodes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The tests of the roots and of the sub-tables rely on it.
    void initTestCase() { Vell_InitEnTypeRoots(); }
    void level_data();
    void level();
    void prefix_data();
    void prefix();
    void prefixOfABadLevelLeavesTheOutput();
    void ownPrefixAndParent_data();
    void ownPrefixAndParent();
    void next_data();
    void next();
    void nextBeyondTheLastSiblingShowsTheMessage_data();
    void nextBeyondTheLastSiblingShowsTheMessage();
    void first_data();
    void first();
    void isUnder_data();
    void isUnder();
    void levelByLenAndLevelLen();
    void displayAndHead_data();
    void displayAndHead();
    void energSubTable_data();
    void energSubTable();
    void rootsStayAfterASecondInit();
    void notImplementedShowsItsMessage();
    void userDefinedSetDescription();
};

void TestTreeCodes::level_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::newRow("root, short") << "01" << 1;
    QTest::newRow("level 2, short") << "01001" << 2;
    QTest::newRow("level 3") << "010010010000" << 3;
    QTest::newRow("level 4") << "010010010100" << 4;
    QTest::newRow("level 5") << "010010010101" << 5;
    // Without a single non-zero group the code still counts as a root, so level 0 is left for
    // codes that are empty or too long.
    QTest::newRow("all zeros") << "000000000000" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("13 characters") << "0100100101010" << 0;
    // The groups are 01 000 001 00 00. The deepest non-zero group sets the level, so the empty
    // second group does not stop the count at 1.
    QTest::newRow("gap in the middle") << "010000010000" << 3;
}

void TestTreeCodes::level()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QCOMPARE(Get_TreeCode_Level(code), level);
}

void TestTreeCodes::prefix_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("level 0") << "010010010101" << 0 << "";
    QTest::newRow("level 1") << "010010010101" << 1 << "01";
    QTest::newRow("level 2") << "010010010101" << 2 << "01001";
    QTest::newRow("level 3") << "010010010101" << 3 << "01001001";
    QTest::newRow("level 4") << "010010010101" << 4 << "0100100101";
    QTest::newRow("level 5") << "010010010101" << 5 << "010010010101";
    // Level 3 needs eight characters and only four exist: the prefix is what there is, without
    // padding.
    QTest::newRow("short code") << "0100" << 3 << "0100";
}

void TestTreeCodes::prefix()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QFETCH(QString, prefix);
    // The output starts with a text of its own, so the level 0 row proves that it is emptied and
    // not merely left alone.
    QString result = QStringLiteral("before");
    Vell_TreeCodePrefix(code, level, result);
    QCOMPARE(result, prefix);
    QCOMPARE(Get_FirstTreeCodePart_ByLevel(code, level), prefix);
}

// The two forms treat a level outside the range differently: the one with an output parameter
// leaves it untouched, the other returns an empty text. Callers of the first must therefore set
// their variable beforehand.
void TestTreeCodes::prefixOfABadLevelLeavesTheOutput()
{
    QString result = QStringLiteral("before");
    Vell_TreeCodePrefix(QStringLiteral("010010010101"), 6, result);
    QCOMPARE(result, QStringLiteral("before"));
    QCOMPARE(Get_FirstTreeCodePart_ByLevel(QStringLiteral("010010010101"), 9), QString());
}

void TestTreeCodes::ownPrefixAndParent_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ownPrefix");
    QTest::addColumn<QString>("parent");
    QTest::newRow("level 2") << "010010000000" << "01001" << "010000000000";
    // The own prefix is the first eight characters, 01001001. The parent keeps the first five,
    // 01001, and fills up with zeros to twelve.
    QTest::newRow("level 3") << "010010010000" << "01001001" << "010010000000";
    QTest::newRow("level 5") << "010010010101" << "010010010101" << "010010010100";
    // A root is its own parent, so a loop that climbs the tree must stop when the parent equals
    // the code. The next row shows that a short root comes back short.
    QTest::newRow("root") << "010000000000" << "01" << "010000000000";
    QTest::newRow("short root") << "01" << "01" << "01";
    QTest::newRow("empty") << "" << "" << "";
}

void TestTreeCodes::ownPrefixAndParent()
{
    QFETCH(QString, code);
    QFETCH(QString, ownPrefix);
    QFETCH(QString, parent);
    QCOMPARE(Vell_TreeCodeOwnPrefix(code), ownPrefix);
    QCOMPARE(Vell_TreeCodeParent(code), parent);
}

void TestTreeCodes::next_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("next");
    QTest::newRow("decimal digit") << "010010000000" << 2 << "010020000000";
    // The groups count in hexadecimal with capital letters: 009 is followed by 00A, and the groups
    // after it stay zero.
    QTest::newRow("into hexadecimal") << "010090000000" << 2 << "0100A0000000";
    // The carry remains within the three characters of the group: 00F + 1 = 010, which gives 01
    // 010 000 00 00.
    QTest::newRow("carry inside the group") << "0100F0000000" << 2 << "010100000000";
    QTest::newRow("level 1") << "090000000000" << 1 << "0A0000000000";
    QTest::newRow("level 5") << "0100100101FE" << 5 << "0100100101FF";
    // A code too short or a level out of range gives an empty result without a message, unlike a
    // group that has run out of numbers.
    QTest::newRow("short code") << "01001" << 2 << "";
    QTest::newRow("bad level") << "010010000000" << 6 << "";
}

void TestTreeCodes::next()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QFETCH(QString, next);
    // The recorder has to exist before the call, since it is what the message count is read from.
    TOxalMessageRecorder recorder;
    QCOMPARE(Vell_TreeCodeNext(code, level), next);
    QCOMPARE(recorder.count(), 0);
}

void TestTreeCodes::nextBeyondTheLastSiblingShowsTheMessage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    // FFF is the highest value of a three-character group. One more would need a fourth character
    // or a carry into the parent's group, so there is no next sibling.
    QTest::newRow("level 2") << "01FFF0000000" << 2;
    QTest::newRow("level 1") << "FF0000000000" << 1;
}

void TestTreeCodes::nextBeyondTheLastSiblingShowsTheMessage()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    TOxalMessageRecorder recorder;
    // The empty result alone does not tell why there is no next code: bad input gives the same.
    // The message is the only difference.
    QCOMPARE(Vell_TreeCodeNext(code, level), QString());
    QCOMPARE(recorder.count(), 1);
    const QStringList lines = recorder.last().text.split(u'\n');
    // Only the shape of the message is checked, three lines with the first ending in an
    // exclamation mark, so its wording may change without breaking the test.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.first().endsWith(u'!'));
}

void TestTreeCodes::first_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("first");
    QTest::newRow("level 3") << "010010000000" << 3 << "010010010000";
    // The groups 01 A00 become 01 001: whatever the code holds at the requested level is replaced
    // by 001, not counted on from there.
    QTest::newRow("level 2 overwrites") << "01A000000000" << 2 << "010010000000";
    QTest::newRow("level 4") << "010010010000" << 4 << "010010010100";
    // At level 1 even the root is replaced, so the result does not depend on the code that was
    // passed.
    QTest::newRow("level 1") << "050000000000" << 1 << "010000000000";
}

void TestTreeCodes::first()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QFETCH(QString, first);
    QCOMPARE(Vell_TreeCodeFirst(code, level), first);
}

void TestTreeCodes::isUnder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ancestor");
    QTest::addColumn<bool>("under");
    QTest::newRow("child") << "010010010000" << "010010000000" << true;
    QTest::newRow("sibling") << "010020000000" << "010010000000" << false;
    // A code counts as under itself. Callers that want only the descendants have to exclude the
    // code on their own.
    QTest::newRow("itself") << "010010000000" << "010010000000" << true;
    QTest::newRow("short ancestor") << "010010010000" << "01001" << true;
    // The code is shorter than the ancestor's full form, yet both stand for 01 001 000 00 00 and
    // so match.
    QTest::newRow("short code equal once padded") << "01001" << "010010000000" << true;
    QTest::newRow("parent is not under its child") << "010010000000" << "010010010000" << false;
    QTest::newRow("other root") << "020010000000" << "01" << false;
    QTest::newRow("empty ancestor") << "010010000000" << "" << false;
    // Longer than 12 characters means level 0, and the prefix for level 0 is empty. Since any text
    // begins with an empty one, a bare prefix comparison would accept every code here.
    QTest::newRow("level-0 ancestor of seventeen zeros") << "010010000000" << "00000000000000000" << false;
}

void TestTreeCodes::isUnder()
{
    QFETCH(QString, code);
    QFETCH(QString, ancestor);
    QFETCH(bool, under);
    QCOMPARE(Vell_TreeCodeIsUnder(code, ancestor), under);
}

void TestTreeCodes::levelByLenAndLevelLen()
{
    // Running totals of the group widths: 2, 2+3=5, 5+3=8, 8+2=10, 10+2=12.
    const int lengths[] = {2, 5, 8, 10, 12};
    for (int level = 1; level <= 5; ++level) {
        // Only the length counts here. By content, these texts of zeros would not give levels
        // above 1.
        QCOMPARE(Vell_TreeCodeLevelByLen(QString(lengths[level - 1], u'0')), level);
        QCOMPARE(Vell_TreeCodeLevelLen(level, -1), lengths[level - 1]);
    }
    // Three characters end in the middle of the second group, so no level fits.
    QCOMPARE(Vell_TreeCodeLevelByLen(QStringLiteral("010")), 0);
    QCOMPARE(Vell_TreeCodeLevelByLen(QString()), 0);
    // Outside levels 1 to 5 the second argument comes back unchanged, which lets the caller choose
    // the fallback.
    QCOMPARE(Vell_TreeCodeLevelLen(0, 7), 7);
    QCOMPARE(Vell_TreeCodeLevelLen(6, 12), 12);
}

void TestTreeCodes::displayAndHead_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("head2");
    QTest::newRow("full") << "010010000000" << "01 001 000 00 00" << "01001";
    // The four separators are kept even where groups are missing, hence three trailing blanks
    // after "01 00". The head is different: it is filled up with zeros to its five characters.
    QTest::newRow("short") << "0100" << "01 00   " << "01000";
    QTest::newRow("empty") << "" << "    " << "00000";
}

void TestTreeCodes::displayAndHead()
{
    QFETCH(QString, code);
    QFETCH(QString, display);
    QFETCH(QString, head2);
    QCOMPARE(Vell_TreeCodeDisplay(code), display);
    QCOMPARE(Vell_TreeCodeHead(code, 2), head2);
    // Levels 4 and 0 give an empty head, even for a full code.
    QCOMPARE(Vell_TreeCodeHead(code, 4), QString());
    QCOMPARE(Vell_TreeCodeHead(code, 0), QString());
}

void TestTreeCodes::rootsStayAfterASecondInit()
{
    // initTestCase() has already set up the roots. If a second call appended to the progress list
    // instead of replacing it, that list would hold six entries here.
    Vell_InitEnTypeRoots();
    const TVellEnTypeRoots &r = Vell_EnTypeRoots();
    const QStringList texts = {r.caseProgress, r.economic, r.fees, r.relatedFiles, r.otherActions, r.thirdAction,
                               r.cashAccounts, r.bailiffAccounts, r.notaryAccounts, r.externalLawyerAccounts,
                               r.contactAccounts, r.level2Filler};
    QCOMPARE(texts, (QStringList{u"01"_s, u"04"_s, u"04001"_s, u"08"_s, u"10"_s, u"90"_s, u"20"_s, u"35"_s, u"43"_s,
                                 u"40"_s, u"45"_s, u"0000000"_s}));
    QCOMPARE(r.progress, (QStringList{u"01"_s, u"10"_s, u"90"_s}));
    // The filler has seven zeros, so the level 2 length must be 5 for a prefix plus the filler to
    // form a full code of 12.
    QCOMPARE(r.level2Length + r.level2Filler.size(), 12);
    QCOMPARE(r.specialUserID, -2);
    QCOMPARE(r.systemAuthorID, -21);
}

void TestTreeCodes::energSubTable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::newRow("economic") << "040010000000" << 2048 << "T_ECONOM";
    QTest::newRow("related files") << "080010000000" << 4096 << "T_RELFILES";
    // The three roots of the progress list, 01, 10 and 90, lead to the same kind and table.
    QTest::newRow("progress 01") << "010010000000" << 1024 << "T_ENERG";
    QTest::newRow("progress 10") << "100000000000" << 1024 << "T_ENERG";
    QTest::newRow("progress 90") << "900010000000" << 1024 << "T_ENERG";
    // An unmatched root gives a negative kind and a marker in place of the table name, not an
    // empty text, so callers must test for it before using the name in a query.
    QTest::newRow("none") << "550000000000" << -10000 << "NOTFOUND_SUB_ENERG_TABLE";
    QTest::newRow("empty") << "" << -10000 << "NOTFOUND_SUB_ENERG_TABLE";
}

void TestTreeCodes::energSubTable()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(QString, table);
    const TVellEnergSubTable sub = Vell_GetEnergSubTable(code);
    QCOMPARE(sub.recordKind, kind);
    QCOMPARE(sub.tableName, table);
}

void TestTreeCodes::notImplementedShowsItsMessage()
{
    TOxalMessageRecorder recorder;
    QCOMPARE(Vell_NotImplemented(), 0);
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.last().text, QStringLiteral("not implemented in Zeph v.3 and 4!"));
    QCOMPARE(recorder.last().kind, int(mkNoIcon));
}

void TestTreeCodes::userDefinedSetDescription()
{
    TOxal_ApplInfo info;
    Appl_Info = &info;
    TStubGlobF form;
    info.Appl_GlobalsForm = &form;
    // Declared after info and form, so it runs before they are destroyed, also when a failed check
    // leaves the function early. Appl_Info never points at a dead object.
    const auto reset = qScopeGuard([] { Appl_Info = nullptr; });
    QCOMPARE(Vell_GetUDSetDescr(0), QString());
    QCOMPARE(Vell_GetUDSetDescr(3), QStringLiteral("???")); // the product's table is not there
    auto *sets = new TOxalDataSet(&form);
    // The lookup goes by this object name below the globals form, so parent and name both matter.
    sets->setObjectName(QStringLiteral("UDSetsT"));
    sets->addField(QStringLiteral("UDS_ID"), TOxalFieldType::Integer);
    sets->addField(QStringLiteral("UDS_DESCR"), TOxalFieldType::WideString, 60);
    sets->open();
    sets->append();
    sets->field(0)->setInteger(3);
    sets->field(1)->setString(QStringLiteral("Τράπεζες"));
    sets->post();
    QCOMPARE(Vell_GetUDSetDescr(3), QStringLiteral("Τράπεζες"));
    QCOMPARE(Vell_GetUDSetDescr(4), QStringLiteral("???"));
}

// The guiless main creates only a QCoreApplication, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestTreeCodes)
#include "tst_TreeCodes.moc"
