// Grid columns built from a dataset's fields and a few dictionary rows, on a
// main window with the shared editors and styles.
#include "FormsTestEnv.h"
#include "GridColumnsTestSupport.h"

#include "Oxal_DataSet.h"
#include "Oxal_Durations.h"
#include "Oxal_Field.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridStyle.h"
#include "Oxal_cxFormF.h"
#include "OxalGlobals.h"

#include <QMap>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One dictionary answer. The defaults give a kind 1 field with level 100, well below the
// application level 600 that the tests run at, so a row is shown unless its level says otherwise.
struct BuildersDictRow
{
    QString descr;
    int itype = 1;
    int iattr = 0;
    int ilevel = 100;
    int udefid = 0;
    QString hint;
};

// The braces fill the members by position, so the parameters must keep the order of
// BuildersDictRow. Four neighbouring values are ints, and a swap among them would still compile.
BuildersDictRow dictRow(const QString &descr, int itype, int iattr = 0, int ilevel = 100, int udefid = 0,
                        const QString &hint = QString())
{
    return {descr, itype, iattr, ilevel, udefid, hint};
}

// A field dictionary of a few rows, answering as the product's does.
class TBuildersGlobF : public TOxalGlobF
{
public:
    QMap<QString, BuildersDictRow> rows;
    // The descr set number of the latest lookup. It starts at -1, which no test expects, so a
    // builder that does not ask the dictionary cannot pass for one that asked with 0.
    int lastDescrSet = -1;

    // The three name lookups give the same text for any id. The tests compare editor names and not
    // the text an editor shows, so the value does not matter to them.
    QString Get_UserName_ByID_Method(int) override { return u"???"_s; }
    QString Get_RoleName_ByID_Method(int) override { return u"???"_s; }
    QString Get_TaxOffice_ByID_Method(int) override { return u"???"_s; }
    // Looks the field up by its exact, case-sensitive name. The results go out through the
    // reference parameters, except the hint, which goes through the global Oxal_cxFieldHint.
    bool Get_FieldDescr_Method(const QString &key, QString &Descr, QString &SDescr, int &itype, int &iattr,
                               int &ilevel, int &udefid, bool &IsActive, int par1, int) override
    {
        lastDescrSet = par1;
        const auto row = rows.constFind(key);
        IsActive = row != rows.cend();
        // An unknown key must not dereference the end iterator, so it gets a made-up row instead:
        // its own name as description, kind 1 and level 100. IsActive stays false, which tells the
        // caller that the field is undescribed.
        const BuildersDictRow found = IsActive ? *row : dictRow(key, 1);
        Descr = SDescr = found.descr;
        itype = found.itype;
        iattr = found.iattr;
        ilevel = found.ilevel;
        udefid = found.udefid;
        // Written on each lookup, also for an unknown key, where it becomes empty. Otherwise the
        // hint of the previous field would still be there for the next column.
        Oxal_cxFieldHint = found.hint;
        return IsActive;
    }
};

// The forms environment at application level 600 with the dictionary, a
// dataset and a view over it.
class TBuildersEnv : public TFormsTestEnv
{
public:
    // The base class and the members exist before this body runs, so the address of globals can be
    // handed out here. The view's object name matters as well: the builder puts it in front of the
    // column names, as in "cxViewyp_free".
    TBuildersEnv()
    {
        Appl_Info->Appl_Level = 600;
        Appl_Info->Appl_GlobalsForm = &globals;
        view.setObjectName(u"cxView"_s);
    }
    // Appl_Info holds a plain pointer to globals. A destructor body runs before the members are
    // destroyed, so the pointer is cleared while globals is still alive and the base class cleans
    // up without a dangling one.
    ~TBuildersEnv() { Appl_Info->Appl_GlobalsForm = nullptr; }

    void describe(const QString &name, const BuildersDictRow &row) { globals.rows.insert(name, row); }
    // The label is set just when one is given; otherwise the field keeps whatever label it has by
    // itself. Fields have to be added before open(), which fills them by position.
    void addField(const QString &name, TOxalFieldType type, const QString &label = QString())
    {
        TOxalField *field = dataSet.addField(name, type);
        if (!label.isEmpty())
            field->setDisplayLabel(label);
    }
    // Opens the dataset with one row per list of values, in field order.
    void open(const QList<QVariantList> &rows = {})
    {
        // The rows are appended to an open dataset, value i going to field i. A list shorter than
        // the fields leaves the remaining ones unset, and a longer one would ask for a field that
        // does not exist.
        dataSet.open();
        for (const QVariantList &values : rows) {
            dataSet.append();
            for (int i = 0; i < values.size(); ++i)
                dataSet.field(i)->setValue(values[i]);
            dataSet.post();
        }
        // The cursor goes back to the first row and the view is attached last, so it meets the
        // dataset with its rows already in place.
        dataSet.first();
        view.setDataSet(&dataSet);
    }
    TOxalGridColumn *column(const QString &field) const { return view.columnByFieldName(field); }
    // Footer and grouping calls take a column index, while the tests know field names. The index
    // has to be asked for again after columns move.
    int indexOf(const QString &field) const { return view.indexOfColumn(column(field)); }

    // Members are destroyed in reverse order: the view goes first, then the dataset it points to,
    // then the dictionary. Keep this order when adding members.
    TBuildersGlobF globals;
    TOxalDataSet dataSet;
    TOxalGridDBTableView view;
};

// A column without an editor gives an empty string, so the data tables can write QString() for "no
// editor" and no test has to check for null.
QString itemOf(const TOxalGridColumn *column)
{
    return column->repositoryItem ? column->repositoryItem->name() : QString();
}

// Same convention as itemOf(): an empty string means that the builder set no content style.
QString contentOf(const TOxalGridColumn *column)
{
    return column->contentStyle ? column->contentStyle->name : QString();
}

// A product grid base whose hooks set columns up in its own way.
class TBuildersProductForm : public TOxalcxFormF
{
public:
    // The answer of the by-name hook. True claims the column although the hook sets nothing on it,
    // so a test can see which defaults the builder then leaves out.
    bool handlesByName = false;
    int integerWidth = 0;

    bool Set_RI_AcxViewCol_JustByName_ApplLevel(TOxalGridColumn *, const QString &) override { return handlesByName; }
    // Stands in for a product's set-up of integer columns. It sets a width and no editor, and
    // integerWidth may go beyond the builder's cap on purpose, as widthsEndAtTheCap() does with
    // 200.
    void Set_RI_AcxViewCol_Int_ApplLevel(TOxalGridColumn *AColumn, const QString &, int, int) override
    {
        AColumn->width = integerWidth;
    }
};

} // namespace

// The usual path of a test is to describe fields in the dictionary, add them to the dataset, open
// it, run one builder of TOxalcxFormF and read editors, styles, widths and summaries back from the
// view. The order counts, because the builder works from the fields and the dictionary as they are
// when it is called. A slot ending in _data feeds the slot of the same name, which runs once per
// row with a fresh environment.
class tst_cxColumnBuilders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aDatasetWithoutFields_data()
    {
        QTest::addColumn<bool>("creating");
        QTest::newRow("created view empty") << true;
        QTest::newRow("updated view unchanged") << false;
    }
    void aDatasetWithoutFields()
    {
        QFETCH(bool, creating);
        TBuildersEnv env;
        env.open();
        // A column and a footer sum made by hand, without any field behind them. Creating has to
        // remove both, while updating has to leave both as they are.
        TOxalGridColumn *kept = env.view.createColumn(u"Minutes"_s);
        TOxalGridSummaryItem minutes;
        minutes.column = 0;
        minutes.kind = TOxalGridSummaryKind::Sum;
        minutes.format = u"[DUR]"_s;
        env.view.footerSummaryItems() = {minutes};
        // The summary list was changed directly through the reference, so the view is told about
        // it afterwards.
        env.view.columnsChanged();
        TOxalcxFormF form;
        form.CreateUpdate_cxView_Fields(&env.view, nullptr, creating, {}, true);
        if (creating) {
            QCOMPARE(env.view.columnCount(), 0);
            QVERIFY(env.view.footerSummaryItems().isEmpty());
            return;
        }
        QCOMPARE(env.view.columnCount(), 1);
        QCOMPARE(env.view.column(0), kept);
        // With no rows the sum is zero, and the [DUR] format shows that as 00:00 rather than as an
        // empty footer.
        QCOMPARE(env.view.footerText(0), u"00:00"_s);
    }

    // An entry is a field name, optionally followed by "|" and a code. The rows hold 2.0 and
    // 1000.5 in group Α and 2.0 in group Β, so the count is 3 (2 in Α), the sum 1004.5 (1002.5 in
    // Α) and the average 1004.5 / 3 = 334.83 (501.25 in Α).
    void footerEntries_data()
    {
        QTest::addColumn<QStringList>("footers");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("groupRow");
        QTest::addColumn<QString>("item");
        QTest::newRow("bare name counts") << QStringList{u"YP_POSO"_s} << u"3"_s << u"Εγγ: 2"_s << u"PosoEd"_s;
        // YP_ID is not a field of the dataset. Its entry has no effect and does not disturb the
        // one after it.
        QTest::newRow("code 1 counts") << QStringList{u"YP_ID"_s, u"YP_POSO|1"_s} << u"3"_s << u"Εγγ: 2"_s
                                       << u"PosoEd"_s;
        QTest::newRow("code 5 sums with two decimals") << QStringList{u"YP_POSO|5"_s} << u"1.004,50"_s
                                                       << u"Εγγ: 1.002,50"_s << u"PosoEd"_s;
        QTest::newRow("code 9 averages") << QStringList{u"YP_POSO|9"_s} << u"334,83"_s << u"ΜΟ: 501,25"_s
                                         << u"PosoEd"_s;
        // The whole name has to match. A field name that is just the beginning of the entry's name
        // gives no summary.
        QTest::newRow("one letter more") << QStringList{u"YP_POSOX|5"_s} << QString() << QString() << u"PosoEd"_s;
        // A code that is not a number drops the entry; it does not fall back to counting as a bare
        // name does.
        QTest::newRow("no number") << QStringList{u"YP_POSO|x"_s} << QString() << QString() << u"PosoEd"_s;
        // The first generation compares names with case. The second generation accepts
        // "yp_counted" for YP_COUNTED, see automaticSumsOfTheSecondGeneration().
        QTest::newRow("lower case not matched") << QStringList{u"yp_poso|5"_s} << QString() << QString()
                                                << u"PosoEd"_s;
        QTest::newRow("no entries") << QStringList{} << QString() << QString() << u"PosoEd"_s;
    }
    void footerEntries()
    {
        QFETCH(QStringList, footers);
        QFETCH(QString, footer);
        QFETCH(QString, groupRow);
        QFETCH(QString, item);
        TBuildersEnv env;
        env.describe(u"YP_POSO"_s, dictRow(u"Ποσό"_s, 3));
        env.addField(u"YP_GROUP"_s, TOxalFieldType::String);
        env.addField(u"YP_POSO"_s, TOxalFieldType::Float);
        env.open({{u"Α"_s, 2.0}, {u"Α"_s, 1000.5}, {u"Β"_s, 2.0}});
        TOxalcxFormF form;
        form.Create_cxView_Fields(&env.view, nullptr, footers, true);
        const int poso = env.indexOf(u"YP_POSO"_s);
        QCOMPARE(env.view.footerText(poso), footer);
        // The footer is read before this, on the ungrouped view. Grouping is needed just for the
        // group row text.
        env.view.groupBy(env.indexOf(u"YP_GROUP"_s));
        const QString groupText = env.view.groupRowText(0);
        // The brackets belong to the summary: without one the group row ends after the value, as
        // in "YP_GROUP : Α".
        QCOMPARE(groupText, groupRow.isEmpty() ? u"YP_GROUP : Α"_s : u"YP_GROUP : Α ("_s + groupRow + u")"_s);
        QCOMPARE(itemOf(env.column(u"YP_POSO"_s)), item);
        // Expected for the rows without a summary too, so an amount column has the footer style
        // whether or not an entry matched.
        QCOMPARE(env.column(u"YP_POSO"_s)->footerStyle->name, u"Footer"_s);
    }

    // Codes 2 and 9 change the editor of a kind 4 column to the centred one. A date column (kind
    // 5) keeps its date editor and its width of 68 under a count or an average.
    void codesThatCentreTheValues_data()
    {
        QTest::addColumn<QString>("footer");
        QTest::addColumn<int>("itype");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("width");
        QTest::newRow("count, centred") << u"YP_N|2"_s << 4 << u"TextEdCenter"_s << 64;
        QTest::newRow("average of a number, centred") << u"YP_N|9"_s << 4 << u"TextEdCenter"_s << 64;
        QTest::newRow("average of a date") << u"YP_N|9"_s << 5 << u"DateEd"_s << 68;
        QTest::newRow("count of a date") << u"YP_N"_s << 5 << u"DateEd"_s << 68;
    }
    void codesThatCentreTheValues()
    {
        QFETCH(QString, footer);
        QFETCH(int, itype);
        QFETCH(QString, item);
        QFETCH(int, width);
        TBuildersEnv env;
        env.describe(u"YP_N"_s, dictRow(u"Ν"_s, itype));
        env.addField(u"YP_N"_s, TOxalFieldType::Integer);
        env.open({{1}});
        TOxalcxFormF form;
        form.Create_cxView_Fields(&env.view, nullptr, {footer}, true);
        TOxalGridColumn *column = env.column(u"YP_N"_s);
        QCOMPARE(itemOf(column), item);
        QCOMPARE(column->width, width);
        // The content style follows the same split: the date style stays, and the centred number
        // gets FieldStyle.
        QCOMPARE(contentOf(column), itype == 5 ? u"Date1Style"_s : u"FieldStyle"_s);
    }

    // Three ways for a field to pass or drop out. Level 700 is above the application level 600 and
    // drops out, level 600 is equal and stays, and YP_SKIP has a low level but is in the unwanted
    // list, which is matched without regard to case.
    void fieldsByLevelAndNonWanted()
    {
        TBuildersEnv env;
        env.describe(u"YP_HIGH"_s, dictRow(u"Υψηλό"_s, 1, 0, 700));
        env.describe(u"YP_SIX"_s, dictRow(u"Έξι"_s, 1, 0, 600));
        env.describe(u"YP_SKIP"_s, dictRow(u"Όχι"_s, 1));
        env.addField(u"YP_HIGH"_s, TOxalFieldType::String);
        env.addField(u"YP_SIX"_s, TOxalFieldType::String);
        env.addField(u"yp_free"_s, TOxalFieldType::String, u"Ελεύθερο"_s);
        env.addField(u"YP_SKIP"_s, TOxalFieldType::String);
        env.open();
        TOxalcxFormF form;
        const QStringList nonWanted{u"yp_skip"_s};
        form.Create_cxView_Fields(&env.view, &nonWanted, {}, true);
        QCOMPARE(gridColumnFields(env.view), (QStringList{u"YP_SIX"_s, u"yp_free"_s}));
        QCOMPARE(env.column(u"YP_SIX"_s)->caption, u"Έξι"_s);
        // An undescribed field has no level to fail and no dictionary text, so its caption comes
        // from the field's display label.
        QCOMPARE(env.column(u"yp_free"_s)->caption, u"Ελεύθερο"_s);
        // The view's object name "cxView" followed by the field name, with the field's own case
        // kept.
        QCOMPARE(env.column(u"yp_free"_s)->name, u"cxViewyp_free"_s);
    }

    // One row per dictionary kind. The expected width is 64 where the builder leaves it alone, and
    // userSizing is false for the date and logical kinds, whose widths are fixed at 68 and 40.
    void describedKinds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("itype");
        QTest::addColumn<int>("iattr");
        QTest::addColumn<int>("udefid");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("userSizing");
        QTest::newRow("text") << u"YP_T"_s << 1 << 0 << 0 << u"TextEdLeft"_s << 64 << QString() << true;
        // Attribute 2 on a text field lets the user-defined id choose the style: 1500, 2000 and
        // 2500 each give another one, while the editor stays the left-aligned text.
        QTest::newRow("user-defined 1500") << u"YP_U"_s << 1 << 2 << 1500 << u"TextEdLeft"_s << 64
                                           << u"SielBackStyle"_s << true;
        QTest::newRow("user-defined 2000") << u"YP_U"_s << 1 << 2 << 2000 << u"TextEdLeft"_s << 64
                                           << u"GreenTextStyle"_s << true;
        QTest::newRow("user-defined 2500") << u"YP_U"_s << 1 << 2 << 2500 << u"TextEdLeft"_s << 64
                                           << u"RedBackStyle"_s << true;
        QTest::newRow("integer right") << u"YP_I"_s << 2 << 0 << 0 << u"TextEdRight"_s << 64 << QString() << true;
        // With attribute 1 an integer is left to Set_RI_AcxViewCol_Int_ApplLevel. On the plain
        // form the column ends up without an editor, where attribute 0 gives TextEdRight.
        QTest::newRow("integer to its hook") << u"YP_I"_s << 2 << 1 << 0 << QString() << 64 << QString() << true;
        QTest::newRow("amount") << u"YP_POSO"_s << 3 << 0 << 0 << u"PosoEd"_s << 64 << u"PosoStyle"_s << true;
        // The name contains both words, and the credit style wins. Turning the two name checks
        // around would change the style of such columns.
        QTest::newRow("credit before debit") << u"LG_CREDIT_DEBIT"_s << 3 << 0 << 0 << u"LGPosoEd"_s << 64
                                             << u"CreditStyle"_s << true;
        QTest::newRow("debit") << u"LG_DEBIT"_s << 3 << 0 << 0 << u"LGPosoEd"_s << 64 << u"DebitStyle"_s << true;
        QTest::newRow("date") << u"YP_D"_s << 5 << 0 << 0 << u"DateEd"_s << 68 << u"Date1Style"_s << false;
        QTest::newRow("time") << u"YP_TM"_s << 6 << 0 << 0 << u"TimeEd"_s << 40 << u"Date1Style"_s << true;
        QTest::newRow("when") << u"YP_W"_s << 7 << 0 << 0 << u"WhenEd"_s << 100 << u"Date1Style"_s << true;
        QTest::newRow("check integer") << u"YP_C"_s << 8 << 0 << 0 << u"IntLogicalEd"_s << 64 << QString() << true;
        QTest::newRow("check integer 2") << u"YP_C"_s << 9 << 0 << 0 << u"IntExLogicalEd"_s << 64 << QString()
                                         << true;
        QTest::newRow("logical") << u"YP_L"_s << 10 << 0 << 0 << u"LogicalEd"_s << 40 << QString() << false;
        QTest::newRow("logical 2") << u"YP_L"_s << 11 << 0 << 0 << u"ExLogicalEd"_s << 40 << QString() << false;
        QTest::newRow("duration") << u"EN_DUR"_s << 13 << 0 << 0 << u"DurationEd"_s << 40 << u"Date1Style"_s << true;
        // Same kind as the row above, so the different style comes from the field name and not
        // from the dictionary.
        QTest::newRow("confirmed duration") << u"EN_DUR_CONF"_s << 13 << 0 << 0 << u"DurationEd"_s << 40
                                            << u"DebitStyle"_s << true;
        QTest::newRow("sex") << u"SY_SEX"_s << 14 << 0 << 0 << u"SexEd"_s << 70 << QString() << true;
        QTest::newRow("zero empty") << u"YP_Z"_s << 15 << 0 << 0 << u"IntNumNoZeroEd"_s << 64 << QString() << true;
        QTest::newRow("date with limits") << u"YP_DL"_s << 16 << 0 << 0 << u"DatePlusEd"_s << 68 << u"Date1Style"_s
                                          << false;
        QTest::newRow("empty unchecked") << u"YP_E"_s << 17 << 0 << 0 << u"LogicalEdNullAsUncheckedEd"_s << 40
                                         << QString() << false;
        QTest::newRow("memo") << u"YP_M"_s << 40 << 0 << 0 << u"BaseVMemoEd"_s << 64 << QString() << true;
        // Kind 4 has no editor of its own. Attribute 1 makes it left-aligned text, and without it
        // the field name can still choose one, as YP_USER_INS does below.
        QTest::newRow("other kind") << u"YP_O"_s << 4 << 0 << 0 << QString() << 64 << QString() << true;
        QTest::newRow("other kind left") << u"YP_O"_s << 4 << 1 << 0 << u"TextEdLeft"_s << 64 << QString() << true;
        QTest::newRow("other kind by name") << u"YP_USER_INS"_s << 4 << 0 << 0 << u"UserNameEd"_s << 64 << QString()
                                            << true;
    }
    void describedKinds()
    {
        QFETCH(QString, field);
        QFETCH(int, itype);
        QFETCH(int, iattr);
        QFETCH(int, udefid);
        QFETCH(QString, item);
        QFETCH(int, width);
        QFETCH(QString, content);
        QFETCH(bool, userSizing);
        TBuildersEnv env;
        env.describe(field, dictRow(u"Περιγραφή"_s, itype, iattr, 100, udefid, u"Υπόδειξη"_s));
        // The field is an integer for each kind in the table, which shows that for a described
        // field the dictionary's kind decides and not the dataset's type.
        env.addField(field, TOxalFieldType::Integer);
        env.open();
        TOxalcxFormF form;
        form.Create_cxView_Fields(&env.view, nullptr, {}, true);
        const TOxalGridColumn *column = env.column(field);
        QCOMPARE(itemOf(column), item);
        QCOMPARE(column->width, width);
        QCOMPARE(contentOf(column), content);
        QCOMPARE(column->userSizing, userSizing);
        QCOMPARE(column->Tag, udefid);
        QCOMPARE(column->headerHint, u"Υπόδειξη"_s);
        // The first generation asks for descr set 0; the second passes the form's
        // Alt_UserDef_DescrSet_ID.
        QCOMPARE(env.globals.lastDescrSet, 0);
        // Kind 4 is left out because its columns can be set up by name, and that may bring a
        // caption of its own: undescribedFields() expects fixed captions for names such as
        // CS_USER_INS.
        if (itype != 4)
            QCOMPARE(column->caption, u"Περιγραφή"_s);
    }

    void headerAlignments()
    {
        TBuildersEnv env;
        env.describe(u"SY_SEX"_s, dictRow(u"Φύλο"_s, 14));
        env.describe(u"YP_D"_s, dictRow(u"Ημερ."_s, 5));
        env.addField(u"SY_SEX"_s, TOxalFieldType::Integer);
        env.addField(u"YP_D"_s, TOxalFieldType::Date);
        env.open();
        TOxalcxFormF form;
        // The last argument is false here, while the other tests pass true. The sex column's
        // header is centred even so, and the date's header goes to the left.
        form.Create_cxView_Fields(&env.view, nullptr, {}, false);
        QCOMPARE(env.column(u"SY_SEX"_s)->headerAlignment, Qt::AlignCenter);
        QCOMPARE(env.column(u"YP_D"_s)->headerAlignment, Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(env.column(u"YP_D"_s)->bestFitMaxWidth, 90);
    }

    // Kind 13 sums itself, without any footer entry. The values 60 + 65 + 10 give 135 in the
    // footer, group Α gives 125 and group Β gives 10.
    void durationsSumAsDurations()
    {
        TBuildersEnv env;
        env.describe(u"EN_DUR"_s, dictRow(u"Διάρκεια"_s, 13));
        env.addField(u"EN_GROUP"_s, TOxalFieldType::String);
        env.addField(u"EN_DUR"_s, TOxalFieldType::Integer);
        env.open({{u"Α"_s, 60}, {u"Α"_s, 65}, {u"Β"_s, 10}});
        TOxalcxFormF form;
        form.Create_cxView_Fields(&env.view, nullptr, {}, true);
        const int duration = env.indexOf(u"EN_DUR"_s);
        // The expected text comes from Get_FormDuration, so the test checks the total and does not
        // depend on how a duration is written.
        QCOMPARE(env.view.footerText(duration), Get_FormDuration(false, 135));
        QCOMPARE(env.column(u"EN_DUR"_s)->footerStyle->name, u"Footer"_s);
        env.view.groupBy(env.indexOf(u"EN_GROUP"_s));
        QCOMPARE(env.view.groupRowText(0), u"EN_GROUP : Α ([: "_s + Get_FormDuration(false, 125) + u"])"_s);
        // Index 1 is the second group, Β, with its single value of 10.
        QCOMPARE(env.view.groupFooterText(1, duration), Get_FormDuration(false, 10));
    }

    // Without a dictionary row the name is tried first and the field type after it. A name that is
    // recognised brings its own caption in place of the label, and the user and time stamp columns
    // are hidden as well.
    void undescribedFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("content");
        using T = TOxalFieldType;
        QTest::newRow("inserting user") << u"CS_USER_INS"_s << int(T::Integer) << u"UserNameEd"_s
                                        << u"Χειριστής Εισαγωγής"_s << false << 64 << QString();
        QTest::newRow("updating user") << u"CS_USER_UPD"_s << int(T::Integer) << u"UserNameEd"_s
                                       << u"Χειρ.Τελ.Ενημέρωσης"_s << false << 64 << QString();
        // Hidden time stamps keep width 64. A date and time recognised by type, as CS_AT below,
        // uses the same editor but is widened to 100.
        QTest::newRow("inserted") << u"CS_WHEN_INS"_s << int(T::DateTime) << u"WhenEd"_s << u"Εισαγωγή"_s << false
                                  << 64 << u"Date1Style"_s;
        QTest::newRow("updated") << u"CS_WHEN_UPD"_s << int(T::DateTime) << u"WhenEd"_s << u"Τελ.Ενημέρωση"_s
                                 << false << 64 << u"Date1Style"_s;
        QTest::newRow("updated from the web") << u"CS_WHEN_WUPD"_s << int(T::DateTime) << u"WhenEd"_s
                                              << u"Τελ.Ενημ.(Web)"_s << false << 64 << u"Date1Style"_s;
        QTest::newRow("updated by the application") << u"CS_WHEN_LUPD"_s << int(T::DateTime) << u"WhenEd"_s
                                                    << u"Τελ.Ενημ.(Εφαρμ)"_s << false << 64 << u"Date1Style"_s;
        // The prefix picks the editor: LG_ and EN_ balances differ there, but share caption, style
        // and automatic sums.
        QTest::newRow("ledger balance") << u"LG_BALANCE"_s << int(T::Float) << u"LGBalanceEd"_s << u"Σύνολο"_s
                                        << true << 64 << u"BalanceStyle"_s;
        QTest::newRow("action balance") << u"EN_BALANCE"_s << int(T::Float) << u"EnBalanceEd"_s << u"Σύνολο"_s
                                        << true << 64 << u"BalanceStyle"_s;
        QTest::newRow("amount by type") << u"CS_AMOUNT"_s << int(T::Decimal) << u"PosoEd"_s << u"Ποσό"_s << true
                                        << 100 << u"PosoStyle"_s;
        QTest::newRow("date by type") << u"CS_DAY"_s << int(T::Date) << u"DateEd"_s << u"Ποσό"_s << true << 68
                                      << u"Date1Style"_s;
        QTest::newRow("date and time by type") << u"CS_AT"_s << int(T::DateTime) << u"WhenEd"_s << u"Ποσό"_s
                                               << true << 100 << u"Date1Style"_s;
        // A text has no default by type, so it gets no editor and just takes over its label.
        QTest::newRow("text by type") << u"CS_NOTE"_s << int(T::String) << QString() << u"Ποσό"_s << true << 64
                                      << QString();
    }
    void undescribedFields()
    {
        QFETCH(QString, field);
        QFETCH(int, type);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        QFETCH(int, width);
        QFETCH(QString, content);
        TBuildersEnv env;
        env.addField(field, TOxalFieldType(type), u"Ποσό"_s);
        // The same two numbers go into whichever type the row names. The values matter just for
        // the balances, where 1000.5 + 2000 gives 3.000,50.
        env.open({{1000.5}, {2000}});
        TOxalcxFormF form;
        form.Create_cxView_Fields(&env.view, nullptr, {}, true);
        const TOxalGridColumn *column = env.column(field);
        QCOMPARE(itemOf(column), item);
        QCOMPARE(column->caption, caption);
        QCOMPARE(column->visible, visible);
        QCOMPARE(column->width, width);
        QCOMPARE(contentOf(column), content);
        // The remaining checks are about sums, which are expected for the balance columns although
        // no footer entry was passed.
        if (!field.endsWith(u"_BALANCE"))
            return;
        QCOMPARE(env.view.footerText(0), u"3.000,50"_s);
        QCOMPARE(column->footerStyle->name, u"Footer"_s);
        const auto &groupItems = env.view.defaultGroupSummaryItems();
        // Two summaries per group: one in the group row with the word in front, and one elsewhere
        // with the bare number. Their order in the list is not checked, so the position selects
        // the expected format.
        QCOMPARE(groupItems.size(), 2);
        for (const TOxalGridSummaryItem &groupItem : groupItems)
            QCOMPARE(groupItem.format, groupItem.position == TOxalGridSummaryPosition::Group
                                           ? u"[Σύνολο: ###,###,##0.00]"_s
                                           : u"#,###,##0.00"_s);
    }

    // The cap is 150 and includes 150 itself: 150 stays, while 151 and 200 are both cut to it.
    void widthsEndAtTheCap_data()
    {
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("kept");
        QTest::newRow("200 ends 150") << 200 << 150;
        QTest::newRow("150 stays") << 150 << 150;
        QTest::newRow("151 ends 150") << 151 << 150;
    }
    void widthsEndAtTheCap()
    {
        QFETCH(int, made);
        QFETCH(int, kept);
        TBuildersEnv env;
        // Kind 2 with attribute 1 sends the column to the integer hook, which sets the width under
        // test. The cap therefore has to be applied after the hooks, or a product's width would
        // escape it.
        env.describe(u"YP_I"_s, dictRow(u"Ακέραιος"_s, 2, 1));
        env.addField(u"YP_I"_s, TOxalFieldType::Integer);
        env.open();
        TBuildersProductForm form;
        form.integerWidth = made;
        form.Create_cxView_Fields(&env.view, nullptr, {}, true);
        QCOMPARE(env.column(u"YP_I"_s)->width, kept);
    }

    // The "_auto_numsum" entry asks for sums without naming fields. YP_POSO gives 1.25 + 2 + 3 =
    // 6.25 and the check integer gives 1 + 1 + 0 = 2, while the plain integer YP_N gets no footer
    // at all.
    void automaticSumsOfTheSecondGeneration()
    {
        TBuildersEnv env;
        env.describe(u"YP_POSO"_s, dictRow(u"Ποσό"_s, 3, 0, 100, 0, u"Υπόδειξη"_s));
        env.describe(u"YP_COUNTED"_s, dictRow(u"Μετρημένο"_s, 3));
        env.describe(u"YP_CHECK"_s, dictRow(u"Τσεκ"_s, 8));
        env.describe(u"YP_N"_s, dictRow(u"Αριθμός"_s, 2));
        env.addField(u"YP_POSO"_s, TOxalFieldType::Float);
        env.addField(u"YP_COUNTED"_s, TOxalFieldType::Float);
        env.addField(u"YP_CHECK"_s, TOxalFieldType::Integer);
        env.addField(u"YP_N"_s, TOxalFieldType::Integer);
        env.open({{1.25, 1.0, 1, 4}, {2.0, 2.0, 1, 5}, {3.0, 3.0, 0, 6}});
        TOxalcxFormF form;
        form.Alt_UserDef_DescrSet_ID = 7;
        form.Create_cxView_Fields_v2(&env.view, nullptr, {u"_auto_numsum"_s, u"yp_counted"_s}, true);
        QCOMPARE(env.globals.lastDescrSet, 7);
        QCOMPARE(env.view.footerText(env.indexOf(u"YP_POSO"_s)), u"6,25"_s);
        // Its own entry goes before the automatic sum: the footer shows the count 3, where the sum
        // would be 6. The entry is in lower case and matches all the same.
        QCOMPARE(env.view.footerText(env.indexOf(u"YP_COUNTED"_s)), u"3"_s);
        QCOMPARE(env.view.footerText(env.indexOf(u"YP_CHECK"_s)), u"2"_s);
        QCOMPARE(env.view.footerText(env.indexOf(u"YP_N"_s)), QString());
        QCOMPARE(itemOf(env.column(u"YP_POSO"_s)), u"PosoEd"_s);
        QCOMPARE(itemOf(env.column(u"YP_CHECK"_s)), u"IntLogicalEd"_s);
        // The dictionary does have a hint for this field, but this generation leaves the header
        // without one. describedKinds() expects the hint from the first generation.
        QCOMPARE(env.column(u"YP_POSO"_s)->headerHint, QString());
    }

    // No entries are passed in either case, so the difference lies in the builder alone: the
    // second generation sums kind 8 by itself, and 1 + 1 + 0 shows as 2.
    void checkIntegersSumOnlyInTheSecondGeneration_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("footer");
        QTest::newRow("first generation") << false << QString();
        QTest::newRow("second generation") << true << u"2"_s;
    }
    void checkIntegersSumOnlyInTheSecondGeneration()
    {
        QFETCH(bool, second);
        QFETCH(QString, footer);
        TBuildersEnv env;
        env.describe(u"YP_CHECK"_s, dictRow(u"Τσεκ"_s, 8));
        env.addField(u"YP_CHECK"_s, TOxalFieldType::Integer);
        env.open({{1}, {1}, {0}});
        TOxalcxFormF form;
        if (second)
            form.Create_cxView_Fields_v2(&env.view, nullptr, {}, true);
        else
            form.Create_cxView_Fields(&env.view, nullptr, {}, true);
        QCOMPARE(env.view.footerText(0), footer);
    }

    void updatingKeepsTheColumns()
    {
        TBuildersEnv env;
        // Level 700 is above the application level, which would keep the field out of a newly
        // created view. An update does not remove the column for that and still gives it the
        // caption and editor of the dictionary.
        env.describe(u"YP_DESCR"_s, dictRow(u"Περιγραφή"_s, 1, 0, 700));
        env.addField(u"YP_DESCR"_s, TOxalFieldType::String);
        env.addField(u"YP_FREE"_s, TOxalFieldType::Float);
        // A field without a column. Updating must not create one for it.
        env.addField(u"YP_NOCOLUMN"_s, TOxalFieldType::String);
        env.open();
        // The columns are made in the opposite order to the fields, so the test can see that an
        // update keeps the view's order. The field name is set by hand because columns are found
        // by it.
        for (const QString &field : {u"YP_FREE"_s, u"YP_DESCR"_s}) {
            TOxalGridColumn *column = env.view.createColumn(field);
            column->fieldName = field;
            column->caption = u"Δική μου"_s;
        }
        env.view.columnsChanged();
        TOxalcxFormF form;
        form.Update_cxView_Fields(&env.view, {u"YP_FREE|5"_s}, true);
        QCOMPARE(gridColumnFields(env.view), (QStringList{u"YP_FREE"_s, u"YP_DESCR"_s}));
        // There is no dictionary row for YP_FREE, so the caption given by hand survives, while the
        // editor is still chosen from the field.
        QCOMPARE(env.column(u"YP_FREE"_s)->caption, u"Δική μου"_s);
        QCOMPARE(itemOf(env.column(u"YP_FREE"_s)), u"PosoEd"_s);
        QCOMPARE(env.view.footerSummaryItems().size(), 1);
        QCOMPARE(env.column(u"YP_DESCR"_s)->caption, u"Περιγραφή"_s);
        QCOMPARE(itemOf(env.column(u"YP_DESCR"_s)), u"TextEdLeft"_s);
    }

    // Both fields would get an editor by default: kind 4 with attribute 1 becomes left-aligned
    // text, and an undescribed Float gets PosoEd. The hook answers true and sets nothing, so a
    // column without editor and with width 64 proves that the defaults were skipped.
    void aProductNameHookTakesOverTheDefaults_data()
    {
        QTest::addColumn<bool>("described");
        QTest::addColumn<int>("type");
        QTest::newRow("described of another kind") << true << int(TOxalFieldType::Integer);
        QTest::newRow("undescribed amount") << false << int(TOxalFieldType::Float);
    }
    void aProductNameHookTakesOverTheDefaults()
    {
        QFETCH(bool, described);
        QFETCH(int, type);
        TBuildersEnv env;
        if (described)
            env.describe(u"YP_X"_s, dictRow(u"Χ"_s, 4, 1));
        env.addField(u"YP_X"_s, TOxalFieldType(type));
        env.open();
        TBuildersProductForm form;
        form.handlesByName = true;
        form.Create_cxView_Fields(&env.view, nullptr, {}, true);
        QCOMPARE(itemOf(env.column(u"YP_X"_s)), QString());
        QCOMPARE(env.column(u"YP_X"_s)->width, 64);
    }

    // The banded builder has rules of its own. Kinds 15 and 17 get no editor here, user-defined
    // text gets its style but no editor, and the name of a described kind 4 field is not looked
    // at.
    void bandedBuilder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("itype");
        QTest::addColumn<int>("iattr");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("content");
        QTest::newRow("case subject") << u"YP_THEMA"_s << 1 << 0 << QString() << u"GrayText"_s;
        // The name wins over the kind: an integer would otherwise get TextEdRight, as YP_I does
        // below.
        QTest::newRow("a user") << u"EN_USER_ID"_s << 2 << 0 << u"UserNameEd"_s << QString();
        QTest::newRow("user-defined text") << u"YP_UD"_s << 1 << 2 << QString() << u"GreenTextStyle"_s;
        QTest::newRow("plain text") << u"YP_T"_s << 1 << 0 << u"TextEdLeft"_s << QString();
        QTest::newRow("zero empty") << u"YP_Z"_s << 15 << 0 << QString() << QString();
        // Attribute 2 brings the left-aligned text editor, but not the user-defined style,
        // although the test gives the id 2000 to each row. That style goes with kind 1.
        QTest::newRow("zero empty with attribute") << u"YP_Z"_s << 15 << 2 << u"TextEdLeft"_s << QString();
        QTest::newRow("empty unchecked") << u"YP_E"_s << 17 << 0 << QString() << QString();
        QTest::newRow("integer right") << u"YP_I"_s << 2 << 0 << u"TextEdRight"_s << QString();
        QTest::newRow("names not asked") << u"YP_BALANCE"_s << 4 << 0 << QString() << QString();
    }
    void bandedBuilder()
    {
        QFETCH(QString, field);
        QFETCH(int, itype);
        QFETCH(int, iattr);
        QFETCH(QString, item);
        QFETCH(QString, content);
        // The environment is put together by hand because TBuildersEnv carries an ordinary table
        // view and this builder needs a banded one with a band.
        TFormsTestEnv forms;
        TBuildersGlobF globals;
        globals.rows.insert(field, dictRow(u"Περιγραφή"_s, itype, iattr, 100, 2000));
        Appl_Info->Appl_GlobalsForm = &globals;
        Appl_Info->Appl_Level = 600;
        TOxalDataSet dataSet;
        dataSet.addField(field, TOxalFieldType::Integer);
        // A second field without a dictionary row. For it the name still counts, so it becomes a
        // hidden user column whatever the first field is.
        dataSet.addField(u"YP_USER_INS"_s, TOxalFieldType::Integer);
        dataSet.open();
        TOxalGridDBBandedTableView view;
        view.setDataSet(&dataSet);
        view.createBand(u"Ζώνη"_s);
        TOxalcxFormF form;
        form.CreateUpdate_cxBandedView_Fields(&view, nullptr, true, {});
        // Cleared before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave Appl_Info pointing at the destroyed globals.
        Appl_Info->Appl_GlobalsForm = nullptr;
        QCOMPARE(view.columnCount(), 2);
        QCOMPARE(itemOf(view.column(0)), item);
        QCOMPARE(contentOf(view.column(0)), content);
        QCOMPARE(view.column(0)->caption, u"Περιγραφή"_s);
        QCOMPARE(itemOf(view.column(1)), u"UserNameEd"_s);
        QVERIFY(!view.column(1)->visible);
        // The builder has to release the view's lock by the time it returns, or the view would
        // stay locked for its caller.
        QVERIFY(!view.isLocked());
    }

    // The named columns are moved to the front, matched without regard to case, and get default
    // widths again. YP_D was named second but is hidden, and it ends up behind YP_GROUP, which was
    // not named.
    void orderFromTheStartGivesDefaultWidths()
    {
        TBuildersEnv env;
        env.describe(u"YP_D"_s, dictRow(u"Ημερ."_s, 5));
        env.describe(u"YP_POSO"_s, dictRow(u"Ποσό"_s, 3));
        env.addField(u"YP_GROUP"_s, TOxalFieldType::String);
        env.addField(u"YP_D"_s, TOxalFieldType::Date);
        env.addField(u"YP_POSO"_s, TOxalFieldType::Float);
        env.open({{u"Α"_s, QDate(2026, 1, 2), 1.5}, {u"Β"_s, QDate(2026, 1, 3), 2.0}});
        TOxalcxFormF form;
        form.Create_cxView_Fields(&env.view, nullptr, {u"YP_POSO|5"_s}, true);
        env.column(u"YP_D"_s)->visible = false;
        // A width that differs from the date's default of 68, so the check below can tell that it
        // was reset, although the column is hidden.
        env.column(u"YP_D"_s)->width = 30;
        form.Oxal_cxSetColsOrder_fromStart(&env.view, {u"yp_poso"_s, u"yp_d"_s}, true);
        QCOMPARE(gridColumnFields(env.view), (QStringList{u"YP_POSO"_s, u"YP_GROUP"_s, u"YP_D"_s}));
        QCOMPARE(env.column(u"YP_D"_s)->width, 68);
        QCOMPARE(env.column(u"YP_POSO"_s)->width, 80);
        // The sum moved with its column.
        QCOMPARE(env.view.footerText(0), u"3,50"_s);
        // The amount stood at index 2 before the move. An empty footer here and 1.5 + 2.0 = 3,50
        // at index 0 show that the summary was not left behind at the old position.
        QCOMPARE(env.view.footerText(2), QString());
    }
};

QTEST_MAIN(tst_cxColumnBuilders)
#include "tst_cxColumnBuilders.moc"
