// The product's base grid window on the offscreen platform, with the help
// tables of a real server: editors, colours and sums by field, code texts,
// export texts, generator IDs for new rows and the close rule.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <OxalStyle.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_GridEditRepository.h>
#include <Oxal_GridStyle.h>
#include <Oxal_GridStyleRepository.h>
#include <Oxal_MainFormF.h>
#include <Oxal_UCSet.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_FormF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_MainLooks.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A descendant that keeps what its run-time menu items sent.
class TFormFTestWindow : public TVell_FormF
{
public:
    // Only records the sender and does not call the base handler, so a test can compare the
    // pointers that arrived with the item it triggered.
    void FRT_EventHandler(QObject *Sender) override { senders.append(Sender); }
    QList<QObject *> senders;
};

// Gives the name of the editor a column was given. An empty result means that no repository item
// was set, which is what a bare QString() in the data tables expects.
QString formTestItem(const TOxalGridColumn &column)
{
    return column.repositoryItem ? column.repositoryItem->name() : QString();
}

// Works like formTestItem() for the content style: an empty name stands for a column whose style
// was left unset.
QString formTestStyle(const TOxalGridColumn &column)
{
    return column.contentStyle ? column.contentStyle->name : QString();
}

// Calls the column's display handler the way the grid would, with the text passed by reference.
// The starting text "grid" is a marker: if it comes back, the handler left the text alone or there
// is no handler, while an empty result means that the text was cleared on purpose.
QString formTestDisplay(const TOxalGridColumn &column, const QVariant &value, const QString &before = u"grid"_s)
{
    QString text = before;
    if (column.onGetDisplayText)
        column.onGetDisplayText(column, 0, value, text);
    return text;
}

// Filter texts come from a handler of their own, so the same value may give another result here
// than in formTestDisplay(). Call kind 2, for example, displays as "MouseCall" but leaves the
// filter text at "grid".
QString formTestFilter(const TOxalGridColumn &column, const QVariant &value, const QString &before = u"grid"_s)
{
    QString text = before;
    if (column.onGetFilterDisplayText)
        column.onGetFilterDisplayText(column, 0, value, text);
    return text;
}

} // namespace

// The server, proxy, workstation, globals and main window are built once for the whole run, while
// the form, grid, view, dataset and message recorder are new for each test and each data row.
// Appl_Info is global and points into m_client, so a test that changes something in it must have
// cleanup() put it back.
class TestVellFormF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void integerColumns_data();
    void integerColumns();
    void userFieldColours_data();
    void userFieldColours();
    void decimalSums();
    void textColumns_data();
    void textColumns();
    void columnsByName_data();
    void columnsByName();
    void stylesOfTheMainWindow();
    void codeTexts_data();
    void codeTexts();
    void userLists_data();
    void userLists();
    void callKinds_data();
    void callKinds();
    void codeColumnsSortByTheirText_data();
    void codeColumnsSortByTheirText();
    void exportWritesTexts();
    void newRowsGetOneBlock();
    void newRowsOfASortedDataset();
    void noNewRowsSendsNothing();
    void refusedIdsRenumberNothing();
    void newRowsAsAnOrdinaryUser();
    void busyWindowRefusesToClose();
    void changedWindowAsks_data();
    void changedWindowAsks();
    void flatLookByVersion_data();
    void flatLookByVersion();
    void flatLookOnAndOff();
    void runTimeMenuItemCallsBack();

private:
    TOxalGridColumn *newColumn(const QString &field, const QString &caption = QString());
    void buildRows(const QList<int> &keys);
    QList<int> keys();
    // Returns -1 when the read fails or no user has that name, so callers check for a value above
    // 0.
    int userId(const QString &name);

    // Members are destroyed in reverse order, so the server, declared first, outlives the proxy
    // and the workstation that connect to it.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    QTemporaryDir m_dir;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TVell_FormF> m_form;
    // Plain pointers into the form of the current test. init() sets them and cleanup() destroys
    // the form under them, so they may be used only inside a test.
    TOxalGrid *m_grid = nullptr;
    TOxalGridDBTableView *m_view = nullptr;
    std::unique_ptr<TOxalDataSet> m_rows;
};

// The order matters here: the category must be in the database and the login done before the help
// tables are loaded, and Appl_Info must be set before anything is written through it.
void TestVellFormF::initTestCase()
{
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Inserted before Vell_Load_HelpTables() so that code 5003 has a text in the loaded tables.
    // The code text, sorting and export tests all expect this name for it.
    m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) values (5003, 'Εργατικά', '050000000000', 1)"_s);
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_client = std::make_unique<TTestWorkstation>(m_server);
    // The port is changed before the login, so the workstation talks to the server through the
    // recording proxy from its first request. The tests that count NewId requests depend on this.
    m_client->info.Port = m_proxy->port();
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
    m_globals = std::make_unique<TVellGlobF>();
    Appl_Info = &m_client->info;
    Appl_Info->Appl_DataModule = &m_client->dm;
    Appl_Info->Appl_GlobalsForm = m_globals.get();
    Appl_Info->Appl_DisplayLang = 1;
    // Both paths lie inside the temporary directory of the run, so the test neither reads nor
    // changes the settings of the user who runs it. QTemporaryDir creates only its own root, hence
    // the mkpath() for the subdirectory.
    Appl_Info->FilesInfo->Temp_Path = m_dir.filePath(u"Temp"_s) + u'/';
    Appl_Info->FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    QDir().mkpath(Appl_Info->FilesInfo->Temp_Path);
    Vell_Load_HelpTables(*m_globals, m_client->dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    // Fills the main window's style and editor repositories, from which the tests expect names
    // such as "SielBackStyle" and "MplEd". stylesOfTheMainWindow() checks the repositories
    // themselves.
    Vell_FillMainLooks(*m_main);
    Appl_Info->MainForm = m_main.get();
    m_main->resize(1000, 700);
    m_main->show();
}

// The main window goes first, while Appl_Info is still valid for its destructor. Appl_Info is then
// cleared before the globals and the workstation it points to are destroyed.
void TestVellFormF::cleanupTestCase()
{
    m_main.reset();
    Appl_Info = nullptr;
    m_globals.reset();
    m_client.reset();
}

// QtTest calls this before each data row as well as before each plain test, so no row sees the
// columns, summaries or messages of the one before it.
void TestVellFormF::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_form = std::make_unique<TVell_FormF>();
    m_grid = new TOxalGrid(m_form.get());
    m_view = new TOxalGridDBTableView;
    m_view->setObjectName(u"cxView"_s);
    m_grid->addView(m_view);
    m_rows = std::make_unique<TOxalDataSet>();
    // Comes last, so that requests from the login, the loading of the help tables or an earlier
    // test are not counted by the tests that look at m_proxy->requests().
    m_proxy->clear();
}

// The form is destroyed before the dataset because its view may still be bound to m_rows through
// setDataSet().
void TestVellFormF::cleanup()
{
    m_form.reset();
    m_rows.reset();
    m_messages.reset();
    // newRowsAsAnOrdinaryUser() points this at a workstation that lives only inside that function.
    // Restoring it here rather than there also covers a check that fails half way, since QtTest
    // still runs cleanup() then.
    Appl_Info->Appl_DataModule = &m_client->dm;
    Init_GlWindArray();
}

// Sets only the field name and the caption. Whatever else a test finds on the column comes from
// createColumn() or from the form method under test.
TOxalGridColumn *TestVellFormF::newColumn(const QString &field, const QString &caption)
{
    TOxalGridColumn *column = m_view->createColumn(u"Col"_s + field);
    column->fieldName = field;
    column->caption = caption;
    return column;
}

// Builds the dataset from nothing, so it can be called once per test. The name keeps the original
// key, as in "Γραμμή -102", which lets a test find a row again after its key has been renumbered.
// The cursor ends on the first row.
void TestVellFormF::buildRows(const QList<int> &keyValues)
{
    m_rows->addField(u"XX_ID"_s, TOxalFieldType::Integer);
    m_rows->addField(u"XX_NAME"_s, TOxalFieldType::WideString, 20);
    m_rows->open();
    for (int key : keyValues) {
        m_rows->append();
        m_rows->fieldByName(u"XX_ID"_s).setValue(key);
        m_rows->fieldByName(u"XX_NAME"_s).setValue(u"Γραμμή "_s + QString::number(key));
        m_rows->post();
    }
    m_rows->first();
}

// Lists the keys in the dataset's current order, so the result follows an active sort. The walk
// leaves the cursor at the end, and a caller that needs a certain row must move to it again.
QList<int> TestVellFormF::keys()
{
    QList<int> values;
    for (m_rows->first(); !m_rows->eof(); m_rows->next())
        values.append(m_rows->fieldByName(u"XX_ID"_s).asInteger());
    return values;
}

int TestVellFormF::userId(const QString &name)
{
    const auto rows = m_server.read(u"select USR_ID from T_USERS where USR_NAME = '"_s + name + u"'"_s);
    if (!rows || rows->isEmpty())
        return -1;
    rows->first();
    return rows->field(0)->asInteger();
}

// Near-identical names pin down where in a field name a match counts. YP_USER gets the user editor
// but YP_USER_INS stays a plain number; USR_GROUP2 gets the category tree but XUSR_GROUP does not;
// YP_PLACE must match as a whole, so XYP_PLACE falls through.
void TestVellFormF::integerColumns_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("attr");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("width");
    // The same field as in the next row, but with the lowest attribute bit clear: without it even
    // a known code field is shown as a plain number.
    QTest::newRow("no code bit") << u"EN_CATEG"_s << 0 << u"IntNumEd"_s << 64;
    QTest::newRow("action type") << u"EN_CATEG"_s << 1 << u"EnTypeEd"_s << 64;
    QTest::newRow("user at the end") << u"YP_USER"_s << 1 << u"UserNameEd"_s << 64;
    QTest::newRow("user not at the end") << u"YP_USER_INS"_s << 1 << u"IntNumEd"_s << 64;
    QTest::newRow("group not at the start") << u"XUSR_GROUP"_s << 1 << u"IntNumEd"_s << 64;
    QTest::newRow("group at the start") << u"USR_GROUP2"_s << 1 << u"ZephTreeVarCAtegEd"_s << 64;
    QTest::newRow("case category") << u"YP_CATEG"_s << 1 << u"ZephTreeVarCAtegEd"_s << 64;
    QTest::newRow("place equals") << u"YP_PLACE"_s << 1 << u"ZephTreeVarCAtegEd"_s << 64;
    QTest::newRow("place only contained") << u"XYP_PLACE"_s << 1 << u"IntNumEd"_s << 64;
    QTest::newRow("user category") << u"SY_USRCAT1"_s << 1 << u"ZephTreeVarCAtegEd"_s << 64;
    QTest::newRow("stamp category") << u"ENSHTY_CATEG"_s << 1 << u"EnshCategEd"_s << 64;
    QTest::newRow("stamp type") << u"ENSHMOVE_ENSHTYPE"_s << 1 << u"EnshDescrEd"_s << 64;
    QTest::newRow("court") << u"YP_DIKASTHRIO"_s << 1 << u"MplEd"_s << 64;
    QTest::newRow("tax office") << u"SY_DOY"_s << 1 << u"MplEd"_s << 64;
    QTest::newRow("ledger period") << u"LD_PERIOD"_s << 1 << u"LgPeriodEd"_s << 64;
    QTest::newRow("ledger account") << u"LM_ACCOUNT"_s << 1 << u"LgTypeEd"_s << 64;
    QTest::newRow("ledger document") << u"LD_CATEG"_s << 1 << u"LgDocCategEd"_s << 64;
    QTest::newRow("call kind") << u"TC_CALL_KIND"_s << 1 << u"TelCallKindEd"_s << 64;
    // The code bit alone is not enough: a field that matches none of the name rules keeps the
    // number editor, as the last row shows too.
    QTest::newRow("customer of a case") << u"YP_CUST"_s << 1 << u"IntNumEd"_s << 64;
    QTest::newRow("direction") << u"EN_INT2"_s << 1 << u"DocDirectionEd"_s << 24;
    QTest::newRow("creditor code") << u"CCET_ID"_s << 1 << u"CCETCustCodeEd"_s << 150;
    QTest::newRow("collection user") << u"CURRENT_CCC_USER"_s << 1 << u"UserNameEd"_s << 64;
    QTest::newRow("sub-agent") << u"SPLIT_SUBCOMP"_s << 1 << u"ExtSubAgentEd"_s << 64;
    QTest::newRow("price list") << u"SY_PRICELIST"_s << 1 << u"PriceListEd"_s << 64;
    QTest::newRow("aggregation") << u"CCA_TYPE2"_s << 1 << u"CollAggrTypeEd"_s << 64;
    QTest::newRow("anything else") << u"XX_NUMBER"_s << 1 << u"IntNumEd"_s << 64;
}

void TestVellFormF::integerColumns()
{
    QFETCH(QString, field);
    QFETCH(int, attr);
    QFETCH(QString, editor);
    QFETCH(int, width);
    TOxalGridColumn *column = newColumn(field);
    // Switched off first, so that a true value afterwards can only come from the method. It is
    // expected for a nonzero attribute, while attribute 0 leaves filtering off.
    column->filtering = false;
    m_form->Set_RI_AcxViewCol_Int_ApplLevel(column, field, attr, 0);
    QCOMPARE(formTestItem(*column), editor);
    QCOMPARE(column->width, width);
    QCOMPARE(column->filtering, attr != 0);
    // The best-fit limit equals the column's width of 24, so an automatic fit cannot widen this
    // narrow column.
    if (field == u"EN_INT2")
        QCOMPARE(column->bestFitMaxWidth, 24);
}

// The rows sit on the edges of the ID ranges, which differ by type. ID 1000 already gives
// SielBackStyle for dates and integers, but a decimal takes it only from 1001 and goes by its name
// at 1000. ID 2000 gives Date1Style for dates, GreenTextStyle for texts, nothing for integers and
// the style by name for decimals. A THRANTI__ field at 2500 or 2999 gets Red2BackStyle.
void TestVellFormF::userFieldColours_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("udefid");
    QTest::addColumn<QString>("style");
    QTest::newRow("decimal 1000 by name") << u"dec"_s << u"UD_AMOUNT"_s << 1000 << u"PosoStyle"_s;
    QTest::newRow("decimal 1001") << u"dec"_s << u"UD_AMOUNT"_s << 1001 << u"SielBackStyle"_s;
    QTest::newRow("decimal 2000 by name") << u"dec"_s << u"UD_AMOUNT"_s << 2000 << u"PosoStyle"_s;
    QTest::newRow("decimal 2500 opponent") << u"dec"_s << u"THRANTI__POSO"_s << 2500 << u"Red2BackStyle"_s;
    QTest::newRow("decimal credit") << u"dec"_s << u"LM_CREDIT"_s << 0 << u"CreditStyle"_s;
    QTest::newRow("decimal debit") << u"dec"_s << u"LM_DEBIT"_s << 0 << u"DebitStyle"_s;
    QTest::newRow("decimal price list") << u"dec"_s << u"PRILIDET_VALUE"_s << 0 << u"ProDebitStyle"_s;
    QTest::newRow("date 1000") << u"date"_s << u"UD_DATE"_s << 1000 << u"SielBackStyle"_s;
    QTest::newRow("date 2000") << u"date"_s << u"UD_DATE"_s << 2000 << u"Date1Style"_s;
    QTest::newRow("date 2001") << u"date"_s << u"UD_DATE"_s << 2001 << u"RedBackStyle"_s;
    QTest::newRow("integer 1000") << u"int"_s << u"UD_NUMBER"_s << 1000 << u"SielBackStyle"_s;
    QTest::newRow("integer 2000") << u"int"_s << u"UD_NUMBER"_s << 2000 << QString();
    QTest::newRow("integer 2999 opponent") << u"int"_s << u"THRANTI__N"_s << 2999 << u"Red2BackStyle"_s;
    QTest::newRow("text 1999") << u"str"_s << u"UD_TEXT"_s << 1999 << u"SielBackStyle"_s;
    QTest::newRow("text 2000") << u"str"_s << u"UD_TEXT"_s << 2000 << u"GreenTextStyle"_s;
    QTest::newRow("text 2001") << u"str"_s << u"UD_TEXT"_s << 2001 << u"RedBackStyle"_s;
}

// Only the style is checked here; the editors have tests of their own. Any kind other than dec,
// date or int takes the text branch, so a new kind in the data needs a branch here as well.
void TestVellFormF::userFieldColours()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(int, udefid);
    QFETCH(QString, style);
    TOxalGridColumn *column = newColumn(field);
    if (kind == u"dec")
        m_form->Set_RI_AcxViewCol_Dec_ApplLevel(column, field, 0, udefid);
    else if (kind == u"date")
        m_form->Set_RI_AcxViewCol_Date_ApplLevel(column, field, 0, udefid);
    else if (kind == u"int")
        m_form->Set_RI_AcxViewCol_Int_ApplLevel(column, field, 1, udefid);
    else
        m_form->Set_RI_AcxViewCol_Str_ApplLevel(column, field, 2, udefid);
    QCOMPARE(formTestStyle(*column), style);
}

void TestVellFormF::decimalSums()
{
    // The caption has to be set before the call, because the group sum's format is built with it:
    // "Πίστωση" ends up inside "[Πίστωση: ###,###,##0.00]".
    TOxalGridColumn *column = newColumn(u"LM_CREDIT"_s, u"Πίστωση"_s);
    // Narrower than the expected 70, so the check below fails unless the method really sets the
    // width.
    column->width = 40;
    m_form->Set_RI_AcxViewCol_Dec_ApplLevel(column, u"LM_CREDIT"_s, 0, 0);
    QCOMPARE(formTestItem(*column), u"LGPosoEd"_s);
    QCOMPARE(column->width, 70);
    QCOMPARE(column->footerStyle->name, u"Footer"_s);
    // Footer items are collected before group items, so the comparison fixes the total of three
    // sums and their order. It does not tell which of the two lists holds the second plain format.
    QStringList formats;
    for (const auto *items : {&m_view->footerSummaryItems(), &m_view->defaultGroupSummaryItems()})
        for (const TOxalGridSummaryItem &item : *items) {
            QCOMPARE(item.kind, TOxalGridSummaryKind::Sum);
            formats.append(item.format);
        }
    QCOMPARE(formats, QStringList({u"#,###,##0.00"_s, u"#,###,##0.00"_s, u"[Πίστωση: ###,###,##0.00]"_s}));
}

// Filtering starts as false in the test, so the rows with true show that the tree code and file
// name columns switch it on, and the others that it is left alone.
void TestVellFormF::textColumns_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("filtering");
    QTest::newRow("subject") << u"YP_THEMA"_s << u"TextEdLeft"_s << u"GrayText"_s << false;
    QTest::newRow("tree code") << u"ET_TREECODE"_s << u"TreeKod2ndLevelEd"_s << QString() << true;
    QTest::newRow("file name") << u"EN_FNAME"_s << u"ClearFNameEd"_s << QString() << true;
    QTest::newRow("other") << u"YP_NOTES"_s << u"TextEdLeft"_s << QString() << false;
}

void TestVellFormF::textColumns()
{
    QFETCH(QString, field);
    QFETCH(QString, editor);
    QFETCH(QString, style);
    QFETCH(bool, filtering);
    TOxalGridColumn *column = newColumn(field);
    column->filtering = false;
    m_form->Set_RI_AcxViewCol_Str_ApplLevel(column, field, 0, 0);
    QCOMPARE(formTestItem(*column), editor);
    QCOMPARE(formTestStyle(*column), style);
    QCOMPARE(column->filtering, filtering);
}

// The caption "κείμενο", width 64 and filtering off are the state before the call. A row that
// expects one of them checks that the method left it alone: TO_BE_WRITTEN, for instance, gets an
// editor and width 25 but keeps its caption.
void TestVellFormF::columnsByName_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sizing");
    QTest::addColumn<bool>("filtering");
    QTest::newRow("other handlers") << u"YP_RESTUSERS"_s << true << u"RestUsersEd"_s << u"Λοιποί Χειριστές"_s << 64
                                    << true << true;
    // Unlike the next row, which has the same width of 25, this column also loses the user's right
    // to resize it.
    QTest::newRow("booked") << u"ENCALC_DISPLG"_s << true << u"EnDispLGEd"_s << u"Λογιστικοποιημένο"_s << 25
                            << false << true;
    QTest::newRow("to be written") << u"TO_BE_WRITTEN"_s << true << u"IntLogicalEd"_s << u"κείμενο"_s << 25 << true
                                   << true;
    QTest::newRow("starting year") << u"YP_BEGYEAR"_s << true << u"TextEdRight"_s << u"Έτος Έναρξης"_s << 64 << true
                                   << false;
    QTest::newRow("invoicing system") << u"EXTAEI_NUMDATESTR"_s << true << u"TextEdLeft"_s
                                      << u"Στοιχεία Εξωτ. Τιμολόγηση"_s << 64 << true << true;
    // A name the method does not know returns false and leaves the column without an editor and
    // otherwise unchanged, so the caller can go on to choose by data type.
    QTest::newRow("any other") << u"YP_SOMETHING"_s << false << QString() << u"κείμενο"_s << 64 << true << false;
}

void TestVellFormF::columnsByName()
{
    QFETCH(QString, field);
    QFETCH(bool, handled);
    QFETCH(QString, editor);
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(bool, sizing);
    QFETCH(bool, filtering);
    TOxalGridColumn *column = newColumn(field, u"κείμενο"_s);
    column->filtering = false;
    QCOMPARE(m_form->Set_RI_AcxViewCol_JustByName_ApplLevel(column, field), handled);
    QCOMPARE(formTestItem(*column), editor);
    QCOMPARE(column->caption, caption);
    QCOMPARE(column->width, width);
    QCOMPARE(column->userSizing, sizing);
    QCOMPARE(column->filtering, filtering);
}

// Checks the looks behind the names that the column tests only compare as strings. A renamed or
// missing style would show up here.
void TestVellFormF::stylesOfTheMainWindow()
{
    const TOxalGridStyle *siel = m_main->BaseGridStyles->style(u"SielBackStyle"_s);
    QCOMPARE(*siel->background, QColor(0xD5, 0xE1, 0xFF));
    const TOxalGridStyle *footer = m_main->BaseGridStyles->style(u"Footer"_s);
    QCOMPARE(*footer->background, QColor(0xFF, 0xFF, 0x80));
    QCOMPARE(*footer->textColor, QColor(0x80, 0, 0));
    QVERIFY(footer->font->bold());
    QCOMPARE(footer->font->family(), u"Tahoma"_s);
    QCOMPARE(*m_main->BaseGridStyles->style(u"DebitStyle"_s)->textColor, QColor(0xD5, 0, 0));
    QCOMPARE(*m_main->BaseGridStyles->style(u"CreditStyle"_s)->textColor, QColor(0, 0, 0x80));
    // Style colours can be unset, which is not the same as black. This style must set no text
    // colour.
    QVERIFY(!m_main->BaseGridStyles->style(u"Red2BackStyle"_s)->textColor);
    // Editors that integerColumns() expects by name must also exist in the main window's
    // repository.
    for (const QString &editor : {u"ZephTreeVarCAtegEd"_s, u"MplEd"_s, u"PriceListEd"_s, u"CCETCustCodeEd"_s})
        QVERIFY2(m_main->BaseEditStyle->item(editor), qPrintable(editor));
}

void TestVellFormF::codeTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("filter");
    QTest::newRow("action type") << u"EN_CATEG"_s << QVariant(1) << u"Εξέλιξη Υπόθεσης"_s << u"Εξέλιξη Υπόθεσης"_s;
    QTest::newRow("category") << u"YP_CATEG"_s << QVariant(5003) << u"Εργατικά"_s << u"Εργατικά"_s;
    QTest::newRow("missing category") << u"YP_CATEG"_s << QVariant(4242) << u"???"_s << u"???"_s;
    QTest::newRow("category 0") << u"YP_CATEG"_s << QVariant(0) << u"Μ.Ο."_s << u"Μ.Ο."_s;
    QTest::newRow("empty") << u"YP_CATEG"_s << QVariant() << QString() << u"grid"_s;
    QTest::newRow("no number") << u"EN_CATEG"_s << QVariant(u"abc"_s) << u"grid"_s << u"grid"_s;
    QTest::newRow("call kind") << u"TC_CALL_KIND"_s << QVariant(2) << u"MouseCall"_s << u"grid"_s;
}

void TestVellFormF::codeTexts()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, display);
    QFETCH(QString, filter);
    TOxalGridColumn *column = newColumn(field);
    // The column is set up first and Init_cxViewColumns() runs after it; the tests that read
    // handlers, sort or export all keep this order.
    m_form->Set_RI_AcxViewCol_Int_ApplLevel(column, field, 1, 0);
    m_form->Init_cxViewColumns(m_view);
    QCOMPARE(formTestDisplay(*column, value), display);
    QCOMPARE(formTestFilter(*column, value), filter);
    QCOMPARE(column->headerAlignment, Qt::AlignLeft | Qt::AlignVCenter);
    // Setting up the columns must not install a data-text handler. exportWritesTexts() checks that
    // none is left after an export either.
    QVERIFY(!column->onGetDataText);
}

// The expected texts contain real user IDs, so they are read from the server while the data is
// built. The display shows names only, and the filter puts the ID in front, as in "(7) Ελένη
// Δημητρίου" for an ID of 7.
void TestVellFormF::userLists_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("filter");
    const int eleni = userId(u"Ελένη Δημητρίου"_s);
    const int sofia = userId(u"Σοφία Νικολάου"_s);
    QVERIFY(eleni > 0 && sofia > 0);
    const QString e = QString::number(eleni);
    const QString s = QString::number(sofia);
    // The empty piece between two commas is skipped: it adds neither a name nor an extra
    // separator.
    QTest::newRow("an empty piece") << e + u",,"_s + s << u"Ελένη Δημητρίου, Σοφία Νικολάου"_s
                                    << u"("_s + e + u") Ελένη Δημητρίου, ("_s + s + u") Σοφία Νικολάου"_s;
    QStringList ten;
    // Eight times the first user, then twice the second. Just eight names are expected, so the
    // second user must not appear, and the repeated ID must not be merged into one name.
    for (int i = 0; i < 10; ++i)
        ten.append(i < 8 ? e : s);
    QStringList eight(8, u"Ελένη Δημητρίου"_s);
    QTest::newRow("ten IDs") << ten.join(u',') << eight.join(u", "_s) << QStringList(8, u"("_s + e + u") Ελένη Δημητρίου"_s).join(u", "_s);
    QTest::newRow("empty") << QString() << QString() << u"grid"_s;
    // One piece that is not a number spoils the whole list: the text stays as it was instead of
    // showing the names that could be read.
    QTest::newRow("not a list") << e + u",x"_s << u"grid"_s << u"grid"_s;
}

void TestVellFormF::userLists()
{
    QFETCH(QString, ids);
    QFETCH(QString, display);
    QFETCH(QString, filter);
    TOxalGridColumn *column = newColumn(u"YP_RESTUSERS"_s);
    QVERIFY(m_form->Set_RI_AcxViewCol_JustByName_ApplLevel(column, u"YP_RESTUSERS"_s));
    m_form->Init_cxViewColumns(m_view);
    QCOMPARE(formTestDisplay(*column, ids), display);
    QCOMPARE(formTestFilter(*column, ids), filter);
}

// 0 and 1 share a text, and 7 stands for a number outside the known kinds, which gives "UNKNOWN"
// rather than an empty string.
void TestVellFormF::callKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << u"ByHand"_s;
    QTest::newRow("1") << 1 << u"ByHand"_s;
    QTest::newRow("2") << 2 << u"MouseCall"_s;
    QTest::newRow("4") << 4 << u"Mouse Multi"_s;
    QTest::newRow("8") << 8 << u"Dialer"_s;
    QTest::newRow("99") << 99 << u"Correction"_s;
    QTest::newRow("7") << 7 << u"UNKNOWN"_s;
}

void TestVellFormF::callKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QCOMPARE(Vell_TelCallKindText(kind), text);
}

// The values are picked so that sorting by number would give another order. Call kinds 2, 8, 99
// come out by text as 99, 8, 2, the exact reverse, and action type 1 lands third instead of first.
void TestVellFormF::codeColumnsSortByTheirText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("action types by description")
        << u"EN_CATEG"_s << QList<int>{1, 42, 5, 2}
        << QStringList{u"Αμοιβές"_s, u"Αποφάσεις"_s, u"Εξέλιξη Υπόθεσης"_s, u"Κοινοποιήσεις"_s};
    QTest::newRow("call kinds by text") << u"TC_CALL_KIND"_s << QList<int>{8, 2, 99}
                                        << QStringList{u"Correction"_s, u"Dialer"_s, u"MouseCall"_s};
    // A user reads the names, so the names give the order, not the IDs behind them.
    QTest::newRow("categories by name") << u"YP_CATEG"_s << QList<int>{0, 5003} << QStringList{u"Εργατικά"_s, u"Μ.Ο."_s};
}

void TestVellFormF::codeColumnsSortByTheirText()
{
    QFETCH(QString, field);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, shown);
    m_rows->addField(field, TOxalFieldType::Integer);
    m_rows->open();
    for (int value : values) {
        m_rows->append();
        m_rows->fieldByName(field).setValue(value);
        m_rows->post();
    }
    m_view->setDataSet(m_rows.get());
    m_form->Set_RI_AcxViewCol_Int_ApplLevel(newColumn(field, field), field, 1, 0);
    m_form->Init_cxViewColumns(m_view);
    // Column 0 is the one created above. The sort is set after Init_cxViewColumns(), when the text
    // handlers are in place, and the texts are then read back row by row in view order.
    m_view->setSorting({{0, Qt::AscendingOrder}});
    QStringList texts;
    for (int row = 0; row < m_view->rowCount(); ++row)
        texts << m_view->displayText(row, 0);
    QCOMPARE(texts, shown);
}

// Stores codes 1 and 5003 in a single row, exports the grid to a file and looks for their
// descriptions in it.
void TestVellFormF::exportWritesTexts()
{
    m_rows->addField(u"EN_CATEG"_s, TOxalFieldType::Integer);
    m_rows->addField(u"YP_CATEG"_s, TOxalFieldType::Integer);
    m_rows->open();
    m_rows->append();
    m_rows->fieldByName(u"EN_CATEG"_s).setValue(1);
    m_rows->fieldByName(u"YP_CATEG"_s).setValue(5003);
    m_rows->post();
    m_view->setDataSet(m_rows.get());
    for (const QString &field : {u"EN_CATEG"_s, u"YP_CATEG"_s})
        m_form->Set_RI_AcxViewCol_Int_ApplLevel(newColumn(field, field), field, 1, 0);
    m_form->Init_cxViewColumns(m_view);
    const QString file = m_dir.filePath(u"export.txt"_s);
    m_form->Export_CxGrid(m_grid, 5, file, true, true, nullptr);
    QFile exported(file);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    QVERIFY2(text.contains(u"Εξέλιξη Υπόθεσης"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Εργατικά"_s), qPrintable(text));
    // The code must be replaced by its text, not written next to it. Only 5003 is looked for, as a
    // lone 1 could turn up in the file for other reasons.
    QVERIFY2(!text.contains(u"5003"_s), qPrintable(text));
    for (int i = 0; i < m_view->columnCount(); ++i)
        QVERIFY(!m_view->column(i)->onGetDataText);
}

// Negative keys mark new rows. Three of them must cost one NewId request for a block of three,
// handed out in row order around the existing row: with 501 as the first ID the keys become 501,
// 7, 502, 503.
void TestVellFormF::newRowsGetOneBlock()
{
    buildRows({-100, 7, -101, -102});
    QVERIFY(m_form->PrepareNewRecs(m_rows.get(), u"GEN_LASTACC_ID"_s, u"XX_ID"_s));
    const QList<TOxalRequest> requests = m_proxy->requests(OxalFunction::NewId);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().args.at(1).toInteger(), 3);
    const QList<int> got = keys();
    const int first = got.at(0);
    QVERIFY(first > 0);
    QCOMPARE(got, QList<int>({first, 7, first + 1, first + 2}));
    // PrepareNewRecs() must leave the dataset's controls enabled, or bound grids would stop
    // showing changes. The tests for no new rows and for refused IDs check the same on their
    // paths.
    QVERIFY(!m_rows->controlsDisabled());
}

// Renumbering moves rows of an index on the key: every new row still gets
// its own ID, in the order the rows stood.
void TestVellFormF::newRowsOfASortedDataset()
{
    buildRows({-100, -101, -102, 3});
    QVERIFY(m_rows->sortOn(u"XX_ID"_s));
    // Confirms that the sort is active before the renumbering. The new positive IDs then change
    // the rows' places in the index while the method is still working through them.
    QCOMPARE(keys(), QList<int>({-102, -101, -100, 3}));
    QVERIFY(m_form->PrepareNewRecs(m_rows.get(), u"GEN_LASTACC_ID"_s, u"XX_ID"_s));
    QVERIFY(m_rows->locate(u"XX_NAME"_s, u"Γραμμή -102"_s));
    const int first = m_rows->fieldByName(u"XX_ID"_s).asInteger();
    for (int i = 0; i < 3; ++i) {
        // Rows are found by name because the name still carries the old key: for i = 1 it looks
        // for "Γραμμή -101" and expects first + 1.
        QVERIFY(m_rows->locate(u"XX_NAME"_s, u"Γραμμή "_s + QString::number(-102 + i)));
        QCOMPARE(m_rows->fieldByName(u"XX_ID"_s).asInteger(), first + i);
    }
}

// With nothing to renumber the method still reports success, but without asking the server for an
// empty block.
void TestVellFormF::noNewRowsSendsNothing()
{
    buildRows({4, 5});
    QVERIFY(m_form->PrepareNewRecs(m_rows.get(), u"GEN_LASTACC_ID"_s, u"XX_ID"_s));
    QVERIFY(m_proxy->requests(OxalFunction::NewId).isEmpty());
    QCOMPARE(keys(), QList<int>({4, 5}));
    QVERIFY(!m_rows->controlsDisabled());
}

// An unknown generator makes the method return false. The keys must stay negative, so the rows
// still count as new at a later attempt, and the user gets a single message that names the
// generator.
void TestVellFormF::refusedIdsRenumberNothing()
{
    buildRows({-100, -101});
    QVERIFY(!m_form->PrepareNewRecs(m_rows.get(), u"GEN_NO_SUCH_ID"_s, u"XX_ID"_s));
    QCOMPARE(keys(), QList<int>({-100, -101}));
    QVERIFY(!m_rows->controlsDisabled());
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"GEN_NO_SUCH_ID"_s));
}

void TestVellFormF::newRowsAsAnOrdinaryUser()
{
    // A second workstation with its own login. Its port is not redirected to the proxy, so this
    // test checks the resulting IDs and not the requests.
    TTestWorkstation station(m_server, u"PC-11"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(station.logIn(u"demo"_s, TTestOffice::demoPassword())));
    Appl_Info->Appl_DataModule = &station.dm;
    buildRows({-100, -101});
    QVERIFY(m_form->PrepareNewRecs(m_rows.get(), u"GEN_LASTACC_ID"_s, u"XX_ID"_s));
    const QList<int> got = keys();
    QVERIFY(got.at(0) > 0);
    QCOMPARE(got.at(1), got.at(0) + 1);
}

// Both flags are set, yet only the busy message may appear: a busy window refuses at once and does
// not ask about changes. The single Cancel button leaves no way to force the close.
void TestVellFormF::busyWindowRefusesToClose()
{
    auto *window = TOxalFormF::CreateMDI<TVell_FormF>(5301, 0, false, false);
    QPointer<TVell_FormF> guard(window);
    window->show();
    window->Form_Is_Busy = true;
    window->is_changed = true;
    QVERIFY(!window->CloseWindow());
    QVERIFY(guard);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text,
             u"Το παράθυρο δεν μπορεί να κλείσει τώρα: Κάποια εργασία βρίσκεται σε Εξέλιξη!"_s);
    QCOMPARE(m_messages->last().buttons, QStringList({u"Ά&κυρο"_s}));
    window->Form_Is_Busy = false;
    // is_changed is still true here, so immed_exit is what lets the window close without an answer
    // being queued.
    window->immed_exit = true;
    QVERIFY(window->CloseWindow());
    // The window may be destroyed only once the event loop runs, so the check is repeated while
    // events are processed. The QPointer turns null when the object is gone.
    QTRY_VERIFY(!guard);
}

// The answer is the position of the button, counted from 1: 1 is "Άκυρο" and keeps the window
// open, 2 is "Ναί" and closes it.
void TestVellFormF::changedWindowAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Άκυρο") << 1 << false;
    QTest::newRow("Ναί") << 2 << true;
}

void TestVellFormF::changedWindowAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    auto *window = TOxalFormF::CreateMDI<TVell_FormF>(5301, 0, false, false);
    QPointer<TVell_FormF> guard(window);
    window->SetBasCaption(u"Λίστα"_s);
    window->show();
    window->is_changed = true;
    // Queued before CloseWindow(), which asks its question and needs the reply before it can
    // return.
    m_messages->queueAnswer(answer);
    QCOMPARE(window->CloseWindow(), closes);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"«<b>Λίστα</b>»\rΠιθανόν έχετε προβεί σε αλλαγές!"_s));
    QCOMPARE(m_messages->last().buttons, QStringList({u"^Ά&κυρο"_s, u"&Ναί"_s}));
    if (closes) {
        QTRY_VERIFY(!guard);
    } else {
        QVERIFY(guard);
        // The window that stayed open is still marked as changed. immed_exit closes it without a
        // second question, so it does not live on into the next test.
        window->immed_exit = true;
        window->CloseWindow();
    }
}

// Versions are written as major times 1000 plus minor, so Windows XP, 5.1, is 5001 and Vista, 6.0,
// is 6000. The look is wanted up to 5009 and also for -1, an unrecognised system, but a nonzero
// tag turns it off even then.
void TestVellFormF::flatLookByVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("on");
    QTest::newRow("unrecognised") << -1 << 0 << true;
    QTest::newRow("XP") << 5001 << 0 << true;
    QTest::newRow("last old") << 5009 << 0 << true;
    QTest::newRow("5010") << 5010 << 0 << false;
    QTest::newRow("Vista") << 6000 << 0 << false;
    QTest::newRow("tagged") << -1 << 1 << false;
}

void TestVellFormF::flatLookByVersion()
{
    QFETCH(int, version);
    QFETCH(int, tag);
    QFETCH(bool, on);
    QCOMPARE(Vell_FlatLookWanted(version, tag), on);
}

void TestVellFormF::flatLookOnAndOff()
{
    auto *window = TOxalFormF::CreateSDI<TVell_FormF>(5302, 0, false);
    QVERIFY(window->KeshStyle1->Active());
    QCOMPARE(window->KeshStyle1->XPSettings()->DimLevel(), 20);
    QVERIFY(window->RT_XLS_Template().isEmpty());
    TOxalCloseAction action = caHide;
    // FormClose() is called directly instead of CloseWindow(), so the window still exists when its
    // style is checked. For the same reason the test deletes it itself.
    window->FormClose(action);
    QVERIFY(!window->KeshStyle1->Active());
    delete window;
}

// The action is never put in a menu: connecting it and triggering it is enough to show that the
// handler gets the action itself as sender. It is declared after the window and so is destroyed
// before it.
void TestVellFormF::runTimeMenuItemCallsBack()
{
    TFormFTestWindow window;
    QAction item(u"Από σενάριο"_s);
    window.Set_RT_MenuItemOnClick(&item);
    item.trigger();
    QCOMPARE(window.senders, QList<QObject *>({&item}));
}

// These tests show real windows, so they need the full application object that QTEST_MAIN creates;
// the guiless variant would not do.
QTEST_MAIN(TestVellFormF)
#include "tst_VellFormF.moc"
