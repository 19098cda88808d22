/*
 * Compares the shared style and editor repositories of the main form with tables of expected
 * values, so a changed colour, font, caption or format shows up as a failing row. Styles are
 * looked up by repository and name, style sheets by the styles they combine, and edit items by how
 * they turn a stored value into a state, text or picture entry. The tests only read; the
 * repositories are filled by the time the test environment has been built.
 */
#include "FormsTestEnv.h"

#include "Oxal_GridEditItem.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridStyleRepository.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Finds a repository by its object name, so the rows also pin the names given to the three
// objects. An unknown name gives nullptr, and styles() uses the result at once, so its rows must
// name one of these three.
TOxalGridStyleRepository *repositoryOf(const TOxalMainFormF &main, const QString &name)
{
    for (TOxalGridStyleRepository *repository : {main.BaseStyleLib, main.BaseGridStyles, main.BaseTreeListStyles})
        if (repository->objectName() == name)
            return repository;
    return nullptr;
}

} // namespace

class tst_MainFormRepositories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styles_data()
    {
        QTest::addColumn<QString>("repository");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QColor>("background"); // invalid: not set
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("size"); // 0: no font of its own
        // A default QColor is invalid. styles() turns an unset colour into the same invalid value,
        // so "none" in a row demands that the style leaves that colour open.
        const QColor none;
        const QColor navy(0, 0, 128), yellow(255, 255, 0);
        QTest::newRow("grid header") << u"BaseStyleLib"_s << u"GridHeader"_s << QColor(212, 208, 200) << navy << true << 8;
        QTest::newRow("group rows") << u"BaseStyleLib"_s << u"GroupRows"_s << QColor(241, 179, 152) << none << false << 0;
        QTest::newRow("light red") << u"BaseStyleLib"_s << u"LightRed"_s << QColor(250, 234, 220) << QColor(128, 0, 0) << true << 8;
        QTest::newRow("even rows") << u"BaseGridStyles"_s << u"RowEvenStyle"_s << QColor(254, 252, 241) << none << false << 0;
        QTest::newRow("odd rows") << u"BaseGridStyles"_s << u"RowOddStyle"_s << QColor(253, 249, 223) << none << false << 0;
        QTest::newRow("inactive") << u"BaseGridStyles"_s << u"RowInactiveStyle"_s << QColor(215, 215, 215) << none << false << 0;
        QTest::newRow("selection") << u"BaseGridStyles"_s << u"RowSelectStyle"_s << navy << yellow << false << 0;
        QTest::newRow("header") << u"BaseGridStyles"_s << u"HeaderStyle"_s << QColor(218, 218, 218) << QColor(128, 0, 64) << true << 8;
        QTest::newRow("band header") << u"BaseGridStyles"_s << u"BandHeaderStyle"_s << QColor(255, 255, 198) << navy << true << 8;
        QTest::newRow("big even") << u"BaseGridStyles"_s << u"cxStyle3"_s << QColor(254, 252, 241) << none << false << 9;
        QTest::newRow("big selection") << u"BaseGridStyles"_s << u"cxStyle7"_s << navy << yellow << false << 9;
        QTest::newRow("big header") << u"BaseGridStyles"_s << u"BigBlackBoldGrayBackStyle"_s << QColor(218, 218, 218)
                                    << QColor(128, 0, 64) << true << 9;
        QTest::newRow("amounts") << u"BaseGridStyles"_s << u"PosoStyle"_s << QColor(240, 240, 240) << none << false << 0;
        QTest::newRow("debit") << u"BaseGridStyles"_s << u"DebitStyle"_s << none << QColor(128, 0, 0) << false << 0;
        QTest::newRow("credit") << u"BaseGridStyles"_s << u"CreditStyle"_s << none << navy << false << 0;
        // Nothing is set in this style, so the row proves that it exists and overrides neither
        // colours nor font.
        QTest::newRow("tree list") << u"BaseTreeListStyles"_s << u"EdList"_s << none << none << false << 0;
    }
    void styles()
    {
        QFETCH(QString, repository);
        QFETCH(QString, style);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(bool, bold);
        QFETCH(int, size);
        TFormsTestEnv env;
        const TOxalGridStyle *found = repositoryOf(*env.main, repository)->style(style);
        QVERIFY(found);
        QCOMPARE(found->background.value_or(QColor()), background);
        QCOMPARE(found->textColor.value_or(QColor()), text);
        // Size 0 in a row means that the style must have no font at all, so that the font of the
        // view stays in force. The bold column is compared only when a font is expected.
        QCOMPARE(found->font.has_value(), size > 0);
        if (size > 0) {
            QCOMPARE(found->font->family(), u"Tahoma"_s);
            QCOMPARE(found->font->pointSize(), size);
            QCOMPARE(found->font->bold(), bold);
        }
    }

    // The totals are exact: adding or removing a style means changing them here. The names listed
    // are ones that styles_data() does not cover, and the failing name is printed as the message.
    void everyNamedStyleIsThere()
    {
        TFormsTestEnv env;
        QCOMPARE(env.main->BaseStyleLib->styleCount(), 8);
        QCOMPARE(env.main->BaseGridStyles->styleCount(), 34);
        for (const char *name : {"FixedStyle", "GreenBoldStyle", "Footer", "Date1Style", "SielBackStyle", "RedBackStyle",
                                 "GreenTextStyle", "TempSelectionStyle", "ProDebitStyle"})
            QVERIFY2(env.main->BaseGridStyles->style(QString::fromLatin1(name)), name);
    }

    void styleSheets_data()
    {
        QTest::addColumn<QString>("sheet");
        // The order of the parts must stay the same as that of the array in styleSheets(), because
        // the two are compared by position.
        QTest::addColumn<QStringList>("parts"); // even, odd, inactive, selection, header, band header
        // The empty last entry requires that a sheet for plain tables has no band header; only the
        // banded sheet names one.
        QTest::newRow("table") << u"Normal_1"_s
                               << QStringList{u"RowEvenStyle"_s, u"RowOddStyle"_s, u"RowInactiveStyle"_s,
                                              u"RowSelectStyle"_s, u"HeaderStyle"_s, QString()};
        QTest::newRow("banded") << u"NormalBand_1"_s
                                << QStringList{u"RowEvenStyle"_s, u"RowOddStyle"_s, u"RowInactiveStyle"_s,
                                               u"RowSelectStyle"_s, u"HeaderStyle"_s, u"BandHeaderStyle"_s};
        // The big sheet has its own even, odd, selection and header styles, but marks an inactive
        // selection with PosoStyle, the grey also used for amounts.
        QTest::newRow("big") << u"BigNormal_1"_s
                             << QStringList{u"cxStyle3"_s, u"cxStyle4"_s, u"PosoStyle"_s, u"cxStyle7"_s,
                                            u"BigBlackBoldGrayBackStyle"_s, QString()};
    }
    void styleSheets()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, parts);
        TFormsTestEnv env;
        const TOxalGridStyleSheet *found = env.main->BaseGridStyles->styleSheet(sheet);
        QVERIFY(found);
        // Holds six pointers. The loop runs over the parts of the row, so a row may list six at
        // most; a part missing from the sheet is compared as an empty name.
        const TOxalGridStyle *styles[] = {found->contentEven, found->contentOdd, found->inactiveSelection,
                                          found->selection, found->header, found->bandHeader};
        for (int i = 0; i < parts.size(); ++i)
            QCOMPARE(styles[i] ? styles[i]->name : QString(), parts[i]);
    }

    void theEditorRepositoryHasItsItems()
    {
        TFormsTestEnv env;
        const TOxalGridEditRepository &editors = *env.main->BaseEditStyle;
        // An exact total again, to be raised when an item is added; the loop below then checks
        // some items by name.
        QCOMPARE(editors.items().size(), 51);
        for (const char *name : {"LogicalEd", "WhenEd", "UserNameEd", "DurationEd", "RecSetTypeEd", "TimeWSecEd",
                                 "LogicalEdNullAsUncheckedEd", "DeptNameEd", "IntNumNoZeroEd"})
            QVERIFY2(editors.item(QString::fromLatin1(name)), name);
    }

    // A row gives a stored value, the state and caption it must show, and the value one click must
    // leave. In LogicalEd a click turns "+" into "-" and "-" into "+", and "*", the blank state,
    // into "+".
    void checkBoxes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("afterClick");
        QTest::newRow("logical yes") << u"LogicalEd"_s << QVariant(u"+"_s) << int(Qt::Checked) << u"Ναί"_s << QVariant(u"-"_s);
        QTest::newRow("logical no") << u"LogicalEd"_s << QVariant(u"-"_s) << int(Qt::Unchecked) << u"Όχι"_s << QVariant(u"+"_s);
        QTest::newRow("logical blank") << u"LogicalEd"_s << QVariant(u"*"_s) << int(Qt::PartiallyChecked) << u"Κενό"_s
                                       << QVariant(u"+"_s);
        // With a third state the cycle is longer: a click on "+" leads to the blank "*" and not
        // straight to "-".
        QTest::newRow("third state") << u"ExLogicalEd"_s << QVariant(u"+"_s) << int(Qt::Checked) << u"Ναί"_s << QVariant(u"*"_s);
        QTest::newRow("whole yes") << u"IntLogicalEd"_s << QVariant(1) << int(Qt::Checked) << u"Ναί"_s << QVariant(0);
        // The whole-number item has no character for blank, so its third state is stored as an
        // empty variant.
        QTest::newRow("whole third") << u"IntExLogicalEd"_s << QVariant(1) << int(Qt::Checked) << u"Ναί"_s << QVariant();
        // Here an empty value counts as unchecked instead of partly checked, so the first click
        // sets "+".
        QTest::newRow("empty unchecked") << u"LogicalEdNullAsUncheckedEd"_s << QVariant() << int(Qt::Unchecked) << u"Όχι"_s
                                         << QVariant(u"+"_s);
        QTest::newRow("selection") << u"TempSelectionEd"_s << QVariant(0) << int(Qt::Unchecked) << u"Μη Επιλεγμ."_s
                                   << QVariant(1);
    }
    void checkBoxes()
    {
        QFETCH(QString, item);
        QFETCH(QVariant, value);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QVariant, afterClick);
        TFormsTestEnv env;
        const TOxalGridEditItem *found = env.main->BaseEditStyle->item(item);
        // Compared as int because the data column holds plain numbers, not the enum.
        QCOMPARE(int(found->checkState(value)), state);
        QCOMPARE(found->checkText(Qt::CheckState(state)), text);
        QCOMPARE(found->valueAfterClick(value), afterClick);
    }

    // The last column tells whether the cell shows the description as text. Where it is false the
    // description must still be in the entry, but the display text is empty.
    void pictureLists_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("shownInCell");
        QTest::newRow("sex") << u"SexEd"_s << QVariant(11) << u"Νομ.Πρόσωπο"_s << false;
        QTest::newRow("sex man") << u"SexEd"_s << QVariant(1) << u"Ανδρας"_s << false;
        // SexEd and SexEdDescr spell the same word differently, without and with the accent. The
        // comparison is exact, so both spellings have to stay as they are in the items.
        QTest::newRow("sex described") << u"SexEdDescr"_s << QVariant(1) << u"Άνδρας"_s << true;
        QTest::newRow("pending") << u"EnStatusEd"_s << QVariant(u"-"_s) << u"Εκκρεμμεί"_s << false;
        QTest::newRow("not pending") << u"EnStatusEd"_s << QVariant(u"+"_s) << u"Δεν Εκκρεμμεί"_s << false;
        // The key here is the character "1", while the SexEd rows use whole numbers; rows follow
        // the type in which the value is stored.
        QTest::newRow("ledger document") << u"LgDocEd"_s << QVariant(u"1"_s) << u"Με Πράξη Λογ/κής"_s << true;
        QTest::newRow("internal") << u"DocDirectionEd"_s << QVariant(16) << u"Εσωτερικό"_s << false;
        QTest::newRow("cached") << u"CachedRecStatusEd"_s << QVariant(8) << u"Τροποποιηθείσα"_s << false;
        QTest::newRow("refers") << u"CollSameEd"_s << QVariant(1) << u"Παραπέμπει σε Άλλον"_s << false;
    }
    void pictureLists()
    {
        QFETCH(QString, item);
        QFETCH(QVariant, value);
        QFETCH(QString, description);
        QFETCH(bool, shownInCell);
        TFormsTestEnv env;
        const TOxalGridEditItem *found = env.main->BaseEditStyle->item(item);
        // The index of the entry whose value matches. It is negative when none does, so it is
        // checked before it is used to read the list.
        const int entry = found->entryOf(value);
        QVERIFY(entry >= 0);
        QCOMPARE(found->entries()[entry].description, description);
        QCOMPARE(found->displayText(value), shownInCell ? description : QString());
    }

    void otherSettings()
    {
        TFormsTestEnv env;
        const TOxalGridEditRepository &editors = *env.main->BaseEditStyle;
        // The part after the semicolon is the format for negative amounts. PosoEd and EnBalanceEd
        // differ only in the comma that opens the digits in both halves.
        QCOMPARE(editors.item(u"PosoEd"_s)->displayFormat(), u",###,##0.00;-,###,##0.00"_s);
        QCOMPARE(editors.item(u"EnBalanceEd"_s)->displayFormat(), u"###,##0.00;-###,##0.00"_s);
        QVERIFY(editors.item(u"EnBalanceEd"_s)->isReadOnly());
        QCOMPARE(editors.item(u"IntNumEd"_s)->displayFormat(), u",###,##0;-,###,##0"_s);
        QCOMPARE(editors.item(u"BaseVMemoEd"_s)->maxLength(), 4096);
        QCOMPARE(editors.item(u"BaseVMemoEd"_s)->popupWidth(), 400);
        QVERIFY(editors.item(u"SexEd"_s)->immediatePost());
        QVERIFY(editors.item(u"TreeVarCategEd"_s)->isReadOnly());
        QCOMPARE(editors.item(u"TreeVarCategEd"_s)->kind(), TOxalGridEditItem::ButtonEdit);
        QCOMPARE(editors.item(u"DateEd"_s)->alignment(), Qt::AlignCenter);
        QCOMPARE(editors.item(u"TimeWSecEd"_s)->alignment(), Qt::AlignCenter);
        // Vertical centring is part of the expected value, since alignment flags are compared as a
        // whole.
        QCOMPARE(editors.item(u"TextEdRight"_s)->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(editors.item(u"WhenSecEd"_s)->kind(), TOxalGridEditItem::DateTime);
    }
};

QTEST_MAIN(tst_MainFormRepositories)
#include "tst_MainFormRepositories.moc"
