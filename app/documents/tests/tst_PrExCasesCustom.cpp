// The client outputs of the prints of cases and actions against the test
// office, offscreen, through a recording proxy: the stored list of branches,
// the creditors' question and its cancel, the per-case values of the shown
// export, the export that gives none, the custom report's own data and
// order, and the per-action values of the actions print's creditor exports.
// The creditors' templates are made in a user template folder.

#include "PrExTestSupport.h"

#include <EkLibreOffice.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Ek_RTF.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <Vell_CasesStartingWith.h>
#include <Vell_PrExCases.h>
#include <Vell_PrExEnerg.h>
#include <Vell_PrExClientOutputs.h>
#include <Vell_PrExEnergSQL.h>
#include <Vell_ScriptingSetup.h>
#include <Vell_SetupCases.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Fixed ids for the two inserted cases. The actions are numbered 97811 to 97815 and the sets start
// above 97900, so a number in an expectation tells which kind of row it belongs to.
constexpr int ClientCase = 97801;
constexpr int QuietCase = 97802;

// Word documents written only, into the test's folder.
class TClientPrExCases : public TprYpothF
{
public:
    using TprYpothF::SpecialCustom_WordBClick;
};

// Answers the creditors' question with the list and the page flag, or
// cancels it.
void answerQuestion(const QString &list, bool newPage, bool confirm)
{
    // The answer is registered before the click that opens the question, because the callers can
    // do nothing while that window waits. The lambda captures by value, since it runs after this
    // function has returned.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [list, newPage, confirm](TSimpleInputForm *dialog) {
        // Entry 1 is expected to hold the list and entry 2 the page flag. An input of another type
        // makes the cast null and is left as it is.
        if (auto *edit = qobject_cast<TOxalEdit *>(dialog->co[1].input))
            edit->setText(list);
        if (auto *box = qobject_cast<TOxalHTMLCheckBox *>(dialog->co[2].input))
            box->SetChecked(newPage);
        // The list and the flag are filled in even when the answer is a cancel, so a test can show
        // that text typed before the cancel is not kept.
        QTest::mouseClick(confirm ? dialog->OkB : dialog->UndoB, Qt::LeftButton);
        return false;
    });
}

// The invoice workbook's script: the action types' descriptions from the
// MOVES settings, the loan and amount texts from their arguments, and a
// settings step that adds an EXAM line and answers as told.
QString invoiceScript(int settingsAnswer)
{
    // The one %1 in the text becomes the result of Show_Params. That step puts ΝΕΟ=2 into the EXAM
    // list before it returns, so the list in memory changes with either answer and only the
    // returned number differs.
    return u"function FSGet_Move_Descr(AType: integer): string;\n"
           "begin\n  Result := AINV_MOVES.Values[IntToStr(AType)];\nend;\n"
           "function FSGet_Loan_Descr(A: string; B: string; C: string): string;\n"
           "begin\n  Result := A + '/' + B + '/' + C;\nend;\n"
           "function FSGet_Amount_Descr(N: integer): string;\n"
           "begin\n  Result := 'ΠΟΣΟ ' + IntToStr(N);\nend;\n"
           "function Show_Params(F: TVell_FormF): integer;\n"
           "begin\n  AINV_EXAM.Values['ΝΕΟ'] := '2';\n  Result := %1;\nend;\n"
           "begin\nend.\n"_s.arg(settingsAnswer);
}

QStringList invoiceKindsOf(const TOxalDataSet &rows, int action)
{
    // Keeps row order and repeated rows, so comparing with an expected list checks the order of an
    // action's copies and their number as well as their kinds.
    QStringList kinds;
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, rows.fieldIndex(u"EN_ID"_s)).toInt() == action)
            kinds << rows.valueAt(row, rows.fieldIndex(u"AMOUNTKIND"_s)).toString();
    return kinds;
}

QList<int> invoiceIdsOf(const TOxalDataSet &rows)
{
    // An action that was copied appears here once per copy. The lists can therefore be compared
    // between queries only where an action has a single row.
    QList<int> ids;
    for (int row = 0; row < rows.recordCount(); ++row)
        ids << rows.valueAt(row, rows.fieldIndex(u"EN_ID"_s)).toInt();
    return ids;
}

QString readAscii(const QString &file)
{
    // A file that cannot be opened gives an empty text, which then fails the caller's search for
    // its expected entries. Latin-1 turns every byte into one character, so the RTF markup stays
    // intact for the patterns.
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromLatin1(in.readAll()) : QString();
}

} // namespace

// One office, proxy and desk serve the whole run, and the cases, actions and templates are put in
// place once by initTestCase. The tests change only settings, files and windows: init and
// useInvoiceFolder put the first two back to a known state, and cleanup removes the windows. Each
// window opened through the helpers gets a set number of its own.
class TestPrExCasesCustom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void storedList_data();
    void storedList();
    void namedTypes_data();
    void namedTypes();
    void cancelFetchesNothing();
    void perCaseValues_data();
    void perCaseValues();
    void customReportOrderAndData();
    void actionsExportCancelFetchesNothing();
    void actionsExportValues_data();
    void actionsExportValues();
    void invoiceRows_data();
    void invoiceRows();
    void invoiceSortAsStandard();
    void invoiceWorkbookAndFunctions();
    void invoiceScriptThatDoesNotCompile();
    void invoiceSettingsStep_data();
    void invoiceSettingsStep();
    void invoiceSettingsButton_data();
    void invoiceSettingsButton();

private:
    TClientPrExCases *open(const QList<int> &cases);
    TPrExEnergF *openActions(const QList<int> &actions);
    void makeTemplate(const QString &name, const QString &body);
    QString stored(const QString &key);
    // The invoice workbook's files in the user's sub-folder "office".
    void useInvoiceFolder(const QString &script, const QStringList &exam);
    QString invoiceFile(const QString &name) const;

    // Members are destroyed in reverse order, so the desk goes before the proxy it talks to, and
    // the proxy before the office behind it. Keep this order when adding members.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
    // Raised before use, so the first set is 97901 and no two windows of a run share a set.
    int m_nextSet = 97900;
    int m_user = 0;
    // A type with a pending state, and one of another branch without it.
    int m_pending = 0;
    int m_other = 0;
};

void TestPrExCasesCustom::initTestCase()
{
    // The three parts are chained by port and must start in this order: the office, the proxy in
    // front of it, then the desk, which knows only the proxy's port. That is how the desk's
    // requests come to be recorded.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-01"_s);
    QVERIFY(m_desk->open(1366, 768));
    // The script modules the program's set-up registers.
    Vell_ScriptingSetup(*m_desk->info.Registry);
    Vell_SetupCases(*m_desk->info.Registry);
    m_user = User_Info->User_id;
    // Gives the lowest type id that meets the condition, or 0 when there is none. The check below
    // on both ids turns a 0 into a failed set-up.
    const auto typeWhere = [this](const QString &condition) {
        const TOxalTableImage rows = m_office.query(u"select first 1 ET_ID from T_ENTYPES where ET_ATTR = 0 and "_s
                                                    + condition + u" order by ET_ID"_s);
        return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
    };
    m_pending = typeWhere(u"ET_HASSTATUS = '+'"_s);
    const TOxalTableImage code = m_office.query(u"select ET_KODID from T_ENTYPES where ET_ID = ?"_s, {m_pending});
    // The other type must lie outside the branch of the pending one, which is told by the first
    // three characters of the code. With a code 001002, for example, types starting with 001 are
    // ruled out.
    m_other = typeWhere(u"ET_HASSTATUS <> '+' and ET_KODID not starting with '"_s
                        + code.rows.at(0).at(0).toString().left(3) + u"'"_s);
    QVERIFY(m_pending > 0 && m_other > 0);
    // The demo office's type of the client's orders.
    const TOxalTableImage orders =
        m_office.query(u"select ET_LEKT from T_ENTYPES where ET_ID = ?"_s, {PrExClientOrderType});
    // The constant is compiled into the program while the type lives in the data, so the
    // description is checked here. value(0) gives an empty entry for a missing row, which fails
    // the comparison instead of reading past the end.
    QCOMPARE(orders.rows.value(0).value(0).toString(), u"Εντολή Πελάτη"_s);
    // Both cases get the same customer and an opponent of 0. Sorting by customer and opponent
    // therefore leaves them tied, and their first user number, 5 against 9, decides alone.
    const TOxalTableImage customer = m_office.query(u"select first 2 SY_ID from T_SYNALL where SY_KIND = 1 order by SY_ID"_s);
    QCOMPARE(customer.rows.size(), 2);
    for (const auto &[id, person, rank] : {std::tuple{ClientCase, customer.rows.at(0).at(0), 5},
                                           std::tuple{QuietCase, customer.rows.at(0).at(0), 9}})
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA, YP_USRNUM1) "
                         "values (?, ?, 0, ?, 'Client', ?)"_s,
                         {id, person, u"CL-%1"_s.arg(id), rank});
    // The amount is a text column, so it is written with the decimal sign of the current locale,
    // such as 2,5. The tests turn it back to 2.5 before comparing.
    const QString number = QLocale().toString(2.5);
    const auto action = [this](int id, int caseId, int type, const QString &status, const QString &memo,
                               const QString &amount, const QDate &date) {
        m_office.execute(u"insert into T_ENERG (EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, "
                         "EN_USRSTR1) values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         {id, caseId, type, m_user, date, status, memo, amount});
    };
    // The memo's part in brackets is there to be dropped by the export, and this is the only
    // pending action with a readable amount.
    action(97811, ClientCase, m_pending, u"-"_s, u"hearing (room 4)"_s, number, QDate(2025, 1, 5));
    // An amount that is no number must add nothing: the total of the pending actions stays 2.5.
    action(97812, ClientCase, m_pending, u"-"_s, u"second"_s, u"abc"_s, QDate(2025, 2, 5));
    // Has an amount of 7 but a type outside the asked branch, so the total must not become 9.5.
    // Its date is the latest of the case, which makes it the newest action.
    action(97813, ClientCase, m_other, u"-"_s, u"filed"_s, u"7"_s, QDate(2025, 3, 5));
    action(97814, ClientCase, PrExClientOrderType, u"+"_s, u"order (urgent)"_s, QString(), QDate(2025, 1, 9));
    // Of the pending type but with the status +, so the quiet case has no pending action, while
    // this one still counts as its newest.
    action(97815, QuietCase, m_pending, u"+"_s, u"done"_s, QString(), QDate(2025, 1, 7));
    // The creditors' templates beside the shipped ones.
    const QString templates = m_dir.filePath(u"TemplatesRtf/"_s);
    QVERIFY(QDir().mkpath(templates + u"UserDefined"_s));
    // Links the shipped folder instead of copying it, so the shipped templates and the ones made
    // here are found under the same root.
    QVERIFY(QFile::link(qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesRtf/ApplDefined"_s,
                        templates + u"ApplDefined"_s));
    const QString values = u"\\\\SCAN(YpQ)\\\\[\\\\YpQ:YP_ID\\\\|\\\\VarStr1\\\\|\\\\VarStr2\\\\|\\\\VarNum1\\\\|"
                           "\\\\VarStr3\\\\|\\\\VarNum2\\\\]\\\\ENDSCAN\\\\"_s;
    // The three templates share one body, so differences between their outputs can come only from
    // the template's name.
    makeTemplate(u"WU0205_62_MIRKEL_SHOW"_s, values);
    makeTemplate(u"WU0205_63_MIRKEL"_s, values);
    makeTemplate(u"WU0205_62_MIRKEL_WU0205_63_MIRKEL"_s, values);
    // Here the scan runs over actions: the case's id, then VarNum4 as the mark of the case's first
    // action, VarNum1 as the amount and VarStr1 as the orders.
    const QString perAction = u"\\\\SCAN(VQ)\\\\[\\\\VQ:EN_YPOTH\\\\|\\\\VarNum4\\\\|\\\\VarNum1\\\\|\\\\VarStr1\\\\]"
                              "\\\\ENDSCAN\\\\"_s;
    makeTemplate(u"WU0409_61_MIRKEL"_s, perAction);
    makeTemplate(u"WU0409_62_MIRKEL"_s, perAction);
    // The workbooks in the user's sub-folder: the invoice workbook, one
    // whose name only begins with it, and another of the kind.
    const QString sheets = m_dir.filePath(u"TemplatesXLS/"_s);
    QVERIFY(QDir().mkpath(sheets + u"UserDefined/office"_s));
    QVERIFY(QFile::link(qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesXLS/ApplDefined"_s,
                        sheets + u"ApplDefined"_s));
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    // One row of seven cells, in the order in which invoiceWorkbookAndFunctions reads them back.
    // The last cell calls XGet_MoveKind with one argument, where the fourth passes two, to show
    // what a wrong argument count leaves behind.
    const QStringList cells = {u"<#MT.AA>"_s, u"<#MT.AMOUNTKIND>"_s, u"<#MT.EN_ID>"_s,
                               u"<#XGet_MoveKind(MT;EN_CATEG)>"_s, u"<#XGet_LoanKind(MT;EN_ID;AMOUNTKIND;EN_YPOTH)>"_s,
                               u"<#XGet_AmountKind(7;x)>"_s, u"<#XGet_MoveKind(MT)>"_s};
    for (int column = 0; column < cells.size(); ++column)
        sheet.setCell(column + 1, 1, TOxalWorkbookCell::ofText(cells.at(column)));
    book.sheets << sheet;
    QString error;
    // The same workbook is written under three names, so the tests that switch between them see
    // the effect of the name alone.
    for (const QString &name : {u"EU0409_CORVANE_INV"_s, u"EU0409_CORVANE_INV_B"_s, u"EU0409_OTHER"_s})
        QVERIFY2(Oxal_WriteWorkbookXlsx(book, sheets + u"UserDefined/office/"_s + name + u".xlsx"_s, error),
                 qPrintable(error));
    // The list files are closed when this function returns, which is before init loads the
    // templates for the first test, so their text is on disk by then.
    QFile sheetList(sheets + u"UserDefined/office/UserTemplxls.ini"_s);
    QVERIFY(sheetList.open(QIODevice::WriteOnly));
    sheetList.write("[Templates]\nEU0409_CORVANE_INV=inv\nEU0409_CORVANE_INV_B=inv b\nEU0409_OTHER=other\n");
    QFile list(templates + u"UserDefined/UserTempl.ini"_s);
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("[Templates]\nWU0205_62_MIRKEL_SHOW=62\nWU0205_63_MIRKEL=63\nWU0205_62_MIRKEL_WU0205_63_MIRKEL=both\n"
               "WU0409_61_MIRKEL=61\nWU0409_62_MIRKEL=62\n");
}

void TestPrExCasesCustom::makeTemplate(const QString &name, const QString &body)
{
    // The body must already be escaped for RTF and hold only Latin-1 characters, as toLatin1
    // cannot keep others. A failed check here leaves only this helper, not the function that
    // called it.
    QFile out(m_dir.filePath(u"TemplatesRtf/UserDefined/"_s + name + u".rtf"_s));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write((u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "_s + body + u"\\par }"_s).toLatin1());
}

void TestPrExCasesCustom::init()
{
    // The shipped settings come first because the next lines replace part of them. The sub-folder
    // is cleared since useInvoiceFolder sets it to office, and the templates are loaded only once
    // the paths are final. Clearing the proxy last keeps these steps out of a test's count of
    // requests.
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
    Appl_Info->FilesInfo->RtfTempl_Path = m_dir.filePath(u"TemplatesRtf/"_s);
    Appl_Info->FilesInfo->Templ_UserSubFolder.clear();
    m_desk->globals->Load_Templ_IntoMem();
    m_proxy->clear();
}

void TestPrExCasesCustom::cleanup()
{
    // Runs after a failed test too, where a check may have returned with the window or the
    // question still open. Without it the next test could meet a window it did not create.
    Test_DiscardWindowsOfKinds({TprYpothF::WindowKind, TPrExEnergF::WindowKind, TSimpleInputForm::WindowKind});
}

TClientPrExCases *TestPrExCasesCustom::open(const QList<int> &cases)
{
    // Gives null when the window cannot be made, which the callers check before using it.
    auto *window = TOxalFormF::CreateMDI<TClientPrExCases>(TprYpothF::WindowKind, 0, true, false);
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    // The set holds just the given cases, so other cases of the demo office cannot enter the
    // results.
    window->Apply_Set(PrExTest::makeCaseSet(m_office, ++m_nextSet, cases, m_user), nullptr);
    // The options are put to fixed values so that the expected rows do not depend on how the
    // window starts. A test that needs another sort sets it after this.
    window->prevOn->setChecked(false);
    window->LB->setCurrentRow(1);
    window->EnDateOn->setChecked(false);
    window->EnCategOn->setChecked(false);
    window->EkkrOn->setChecked(false);
    window->CBEnergSort->setCurrentIndex(0);
    return window;
}

TPrExEnergF *TestPrExCasesCustom::openActions(const QList<int> &actions)
{
    // Unlike open, this leaves the sort as the window starts with it; the tests that depend on an
    // order choose it themselves.
    const int set = PrExTest::makeSet(m_office, ++m_nextSet, actions, m_user, 7168, 1024);
    auto *window = TOxalFormF::CreateMDI<TPrExEnergF>(TPrExEnergF::WindowKind, 0, true, false, false);
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    window->Apply_Set(set);
    window->LB->setCurrentRow(3); // kind 0409
    return window;
}

QString TestPrExCasesCustom::invoiceFile(const QString &name) const
{
    return m_dir.filePath(u"TemplatesXLS/UserDefined/office/"_s + name);
}

void TestPrExCasesCustom::useInvoiceFolder(const QString &script, const QStringList &exam)
{
    // Call this before opening the window, as the tests do, because it reloads the templates with
    // the office sub-folder in use. init undoes the sub-folder before the next test.
    Appl_Info->FilesInfo->XLSTempl_Path = m_dir.filePath(u"TemplatesXLS"_s) + u'/';
    Appl_Info->FilesInfo->Templ_UserSubFolder = u"office"_s;
    m_desk->globals->Load_Templ_IntoMem();
    // A settings test may have written ΝΕΟ=2 into this file. Removing it first keeps such lines
    // out of the next test's lists.
    QFile::remove(invoiceFile(u"EU0409_CORVANE_INV.ini"_s));
    TOxalIniFile ini(invoiceFile(u"EU0409_CORVANE_INV.ini"_s));
    ini.WriteStrings(u"LOAN"_s, {u"Δάνειο"_s});
    // MOVES leads from a type's number to a description, and EXAM from that description to its
    // bits. The pending type thus reaches ΕΚΚΡΕΜΗΣ and then, for example, ΕΚΚΡΕΜΗΣ=3, while the
    // other type reaches ΑΛΛΗ, which the tests give no EXAM line.
    ini.WriteStrings(u"MOVES"_s, {u"%1=ΕΚΚΡΕΜΗΣ"_s.arg(m_pending), u"%1=ΑΛΛΗ"_s.arg(m_other)});
    ini.WriteStrings(u"EXAM"_s, exam);
    QFile out(invoiceFile(u"EU0409_CORVANE_INV.ipas"_s));
    // The script is rewritten for each test. Truncating keeps the tail of a longer earlier script
    // from staying behind a shorter one.
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(script.toUtf8());
}

QString TestPrExCasesCustom::stored(const QString &key)
{
    // The default "-" tells a key that was never written from one stored with an empty value.
    return TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName).ReadString(u"PR_ENERG_THROUGH_CASES"_s, key, u"-"_s);
}

void TestPrExCasesCustom::storedList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // A run of blanks counts as one separator: the two blanks after 12 give a single comma.
    QTest::newRow("blanks between") << u"12  15 20"_s << u"12,15,20"_s;
    // A comma followed by a blank is also one separator, so the result is 12,15 and not 12,,15.
    QTest::newRow("commas and a blank") << u"12, 15"_s << u"12,15"_s;
}

void TestPrExCasesCustom::storedList()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(Vell_PrExStoredIdList(typed), kept);
}

void TestPrExCasesCustom::namedTypes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("types");
    // The leading comma makes an empty entry and the 0 names no type; both are dropped and the
    // real type after them is kept.
    QTest::newRow("a leading comma and a zero") << u",0,%1"_s.arg(m_pending) << QList<int>{m_pending};
    QTest::newRow("zero only") << u"0"_s << QList<int>{};
    // A word that is no number is skipped without spoiling the rest of the list.
    QTest::newRow("a word") << u"%1,αβγ"_s.arg(m_pending) << QList<int>{m_pending};
}

// Only the named types make conditions; without any the pending actions are
// not looked up at all.
void TestPrExCasesCustom::namedTypes()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, types);
    TClientPrExCases *window = open({ClientCase});
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WU0205_62_MIRKEL_SHOW"_s));
    answerQuestion(typed, true, true);
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    // The entries that name no type are dropped only when the conditions are built. The stored
    // text still has them, so the user finds the same list at the next question.
    QCOMPARE(stored(u"MIRKEL_205_62"_s), typed);
    // The query's text stays empty when it was never given a statement, which shows that the
    // look-up was left out and did not merely find nothing.
    const QString sql = window->HelpQ2->SqlText();
    if (types.isEmpty()) {
        QVERIFY(sql.isEmpty());
        return;
    }
    QVERIFY2(sql.contains(Vell_EnTypesStartingWith(types, u"ET_KODID"_s)), qPrintable(sql));
    // An entry without a type would leave an empty pair of brackets in the statement.
    QVERIFY2(!sql.contains(u"()"_s), qPrintable(sql));
}

void TestPrExCasesCustom::cancelFetchesNothing()
{
    TClientPrExCases *window = open({ClientCase});
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WU0205_62_MIRKEL_SHOW"_s));
    // Stores 5 first, while the answer types 77 and cancels. The value read at the end shows that
    // the cancel left the earlier list in place.
    TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName).WriteString(u"PR_ENERG_THROUGH_CASES"_s, u"MIRKEL_205_62"_s, u"5"_s);
    answerQuestion(u"77"_s, false, false);
    // Opening the window and choosing the template may send requests of their own, so the count
    // starts just before the click.
    m_proxy->clear();
    QVERIFY(!window->WordBClick());
    QCOMPARE(m_proxy->requests().size(), 0);
    QCOMPARE(stored(u"MIRKEL_205_62"_s), u"5"_s);
}

void TestPrExCasesCustom::perCaseValues_data()
{
    // An expected entry follows the template body: case, orders, pending memos, total, newest
    // memo, newest type. Each memo is followed by a blank, and dropping a bracketed part keeps the
    // blank before it. So "hearing (room 4)" and "second" give "hearing  second ", with two blanks
    // between the words and one at the end.
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("clientCase");
    QTest::addColumn<QString>("quietCase");
    // The pending actions under the branch, their amounts where readable,
    // the client's order and the newest action.
    QTest::newRow("62 shown") << u"WU0205_62_MIRKEL_SHOW"_s
                              << u"[%1|order  |hearing  second |2.5|filed|%2]"_s.arg(ClientCase).arg(m_other)
                              << u"[%1|||0|done|%2]"_s.arg(QuietCase).arg(m_pending);
    QTest::newRow("63 gives none") << u"WU0205_63_MIRKEL"_s << u"[%1|||0||0]"_s.arg(ClientCase)
                                   << u"[%1|||0||0]"_s.arg(QuietCase);
    // This name holds both numbers. It keeps its answer under the 62's key, yet its values are as
    // empty as those of the 63.
    QTest::newRow("both names are the 62") << u"WU0205_62_MIRKEL_WU0205_63_MIRKEL"_s
                                           << u"[%1|||0||0]"_s.arg(ClientCase) << u"[%1|||0||0]"_s.arg(QuietCase);
}

void TestPrExCasesCustom::perCaseValues()
{
    QFETCH(QString, templateName);
    QFETCH(QString, clientCase);
    QFETCH(QString, quietCase);
    TClientPrExCases *window = open({ClientCase, QuietCase});
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(templateName));
    answerQuestion(QString::number(m_pending), false, true);
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    // A name with both numbers has to be tested before the 63 alone, or its answer would be looked
    // up under MIRKEL_205_63.
    const bool both = templateName.contains(u"63"_s) && templateName.contains(u"62"_s);
    QCOMPARE(stored(both ? u"MIRKEL_205_62"_s : templateName.contains(u"63"_s) ? u"MIRKEL_205_63"_s : u"MIRKEL_205_62"_s),
             QString::number(m_pending));
    // Both look-ups run for the exports that print nothing as well, so empty values there do not
    // come from skipped queries.
    QVERIFY(!window->HelpQ1->SqlText().isEmpty() && !window->HelpQ2->SqlText().isEmpty());
    QString text = readAscii(window->wrep->OutFile());
    // Strips the RTF control words with their number and the one blank that ends them, as in "\f0
    // Arial;", which becomes "Arial;". The entries can then be searched as plain text.
    static const QRegularExpression markup(u"\\\\[a-z]+\\d* ?"_s);
    text.remove(markup);
    text.replace(QLocale().toString(2.5), u"2.5"_s);
    QVERIFY2(text.contains(clientCase), qPrintable(text));
    QVERIFY2(text.contains(quietCase), qPrintable(text));
    // The client's template names no character set; a word processor reads the same.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        return;
    // The second reading runs only where LibreOffice is installed; elsewhere the test has already
    // ended with the checks on the raw file.
    QString error;
    QString printed = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    // A result that begins with < is taken as a failed conversion, and the error text is shown
    // with it.
    QVERIFY2(!printed.startsWith(u'<'), qPrintable(error));
    printed.replace(QLocale().toString(2.5), u"2.5"_s);
    QVERIFY2(printed.contains(clientCase) && printed.contains(quietCase), qPrintable(printed));
}

// The cases by customer, opponent and their first user number from the
// highest, whatever the sort list says; the customers are not fetched.
void TestPrExCasesCustom::customReportOrderAndData()
{
    TClientPrExCases *window = open({ClientCase, QuietCase});
    QVERIFY(window);
    // A different choice in the sort list, to show that the report's own order wins over it.
    window->CBSort->setCurrentIndex(1);
    // The report's place in the list is not fixed, so it is looked up by name; -1 remains when it
    // is not there and fails the check below.
    int custom = -1;
    for (int row = 0; row < window->LBPr->count(); ++row)
        if (window->FR4_Array.at(row).FR4_RepName.contains(u"CustomNolvar"_s))
            custom = row;
    QVERIFY(custom >= 0);
    window->LBPr->setCurrentRow(custom);
    // Choosing the row is what sets this flag, so it has to be checked before the data are
    // fetched.
    QVERIFY(window->Current_rep_NeedCustom);
    QVERIFY(window->Get_Data());
    QVERIFY(window->YpQ->SqlText().endsWith(u"order by CUST_SNAME asc,ANTI_SNAME asc,YP_USRNUM1 desc"_s));
    QList<int> cases;
    for (window->YpQ->first(); !window->YpQ->eof(); window->YpQ->next())
        cases << window->YpQ->fieldByName(u"YP_ID"_s).asInteger();
    // Customer and opponent are the same for both cases, so the user number decides: 9 for the
    // quiet case comes before 5.
    QCOMPARE(cases, (QList<int>{QuietCase, ClientCase}));
    QVERIFY(!window->CustQ->isActive());
    // The loop above left the query past its last row. Moving to the client case makes the detail
    // queries show that case's actions.
    window->YpQ->locate(u"YP_ID"_s, ClientCase);
    QList<int> pending;
    for (window->EnergQ->first(); !window->EnergQ->eof(); window->EnergQ->next())
        pending << window->EnergQ->fieldByName(u"EN_ID"_s).asInteger();
    // Only the two actions of the pending type are in the detail. 97813 has a type without a
    // pending state, and the order 97814 comes in a query of its own.
    QCOMPARE(pending, (QList<int>{97811, 97812}));
    QCOMPARE(window->CustomQ1->recordCount(), 1);
    QCOMPARE(window->CustomQ1->fieldByName(u"EN_ID"_s).asInteger(), 97814);
}

void TestPrExCasesCustom::actionsExportCancelFetchesNothing()
{
    TPrExEnergF *window = openActions({97811, 97813});
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WU0409_62_MIRKEL"_s));
    answerQuestion(u"5"_s, false, false);
    // Cleared after the window and its template are ready, so that only requests of the cancelled
    // export would count.
    m_proxy->clear();
    QVERIFY(!window->WordBClick());
    QCOMPARE(m_proxy->requests().size(), 0);
}

void TestPrExCasesCustom::actionsExportValues_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("sort");
    QTest::newRow("61 by date") << u"WU0409_61_MIRKEL"_s << 0;
    QTest::newRow("62 by date") << u"WU0409_62_MIRKEL"_s << 0;
    QTest::newRow("62 by file code") << u"WU0409_62_MIRKEL"_s << 17;
}

// The case's numbers only on its first action, whatever the sort; the
// amount of each action where readable; the client's orders for the 62.
void TestPrExCasesCustom::actionsExportValues()
{
    QFETCH(QString, templateName);
    QFETCH(int, sort);
    TPrExEnergF *window = openActions({97811, 97812, 97813, 97815});
    QVERIFY(window);
    window->CBSort->setCurrentIndex(sort);
    QVERIFY(window->SelectTemplate(templateName));
    // Only the 62 is given an answer for the list of types; the 61 is expected to print without
    // asking.
    const bool second = templateName.contains(u"62"_s);
    if (second)
        answerQuestion(QString::number(m_pending), false, true);
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString text = readAscii(window->wrep->OutFile());
    static const QRegularExpression markup(u"\\\\[a-z]+\\d* ?"_s);
    text.remove(markup);
    // Captures the case, the first-action mark, the amount and the orders, in the order of the
    // template's body.
    static const QRegularExpression entry(u"\\[(\\d+)\\|(\\d+)\\|([^|]*)\\|([^\\]]*)\\]"_s);
    QSet<int> met;
    int entries = 0;
    for (auto match = entry.globalMatch(text); match.hasNext(); ++entries) {
        const QRegularExpressionMatch one = match.next();
        const int caseId = one.captured(1).toInt();
        // The mark is 1 where a case is met for the first time and 0 afterwards. By date the rows
        // are 97811, 97815, 97812 and 97813, which gives 1, 1, 0, 0.
        QCOMPARE(one.captured(2).toInt(), met.contains(caseId) ? 0 : 1);
        met.insert(caseId);
        if (second && caseId == ClientCase)
            QCOMPARE(one.captured(4), u"order  "_s);
    }
    // Guards the loop itself: if the pattern matched nothing, none of the checks inside it would
    // have run.
    QCOMPARE(entries, 4);
    QCOMPARE(met, (QSet<int>{ClientCase, QuietCase}));
    // Accepts either decimal sign, since the amount is printed in the current locale.
    QVERIFY2(text.contains(u"|2.5|"_s) || text.contains(u"|2,5|"_s), qPrintable(text));
}

void TestPrExCasesCustom::invoiceRows_data()
{
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QStringList>("pendingKinds");
    // An action without a usable EXAM value is not left out: it gets one row with this text as its
    // kind.
    const QString notFound = u"ΔΕΝ ΒΡΕΘΗΚΕ"_s;
    QTest::newRow("type not listed") << u"ΑΣΧΕΤΗ=3"_s << QStringList{notFound};
    // Bit 1 stands for the fee and bit 2 for the expenses, so 3 gives two rows. The blanks around
    // the number must not matter.
    QTest::newRow("both bits, blanks around") << u"ΕΚΚΡΕΜΗΣ= 3 "_s << QStringList{u"ΑΜΟΙΒΗ"_s, u"ΕΞΟΔΑ"_s};
    QTest::newRow("fee only") << u"ΕΚΚΡΕΜΗΣ=1"_s << QStringList{u"ΑΜΟΙΒΗ"_s};
    QTest::newRow("expenses only") << u"ΕΚΚΡΕΜΗΣ=2"_s << QStringList{u"ΕΞΟΔΑ"_s};
    QTest::newRow("empty value") << u"ΕΚΚΡΕΜΗΣ="_s << QStringList{notFound};
}

// Each action's copies by its type's EXAM bits, the fee first, numbered from
// 1 in the order they are added; the type of the other action is never
// listed.
void TestPrExCasesCustom::invoiceRows()
{
    QFETCH(QString, exam);
    QFETCH(QStringList, pendingKinds);
    useInvoiceFolder(invoiceScript(0), {exam});
    TPrExEnergF *window = openActions({97811, 97813});
    QVERIFY(window);
    QVERIFY(window->SelectExcelTemplate(u"EU0409_CORVANE_INV"_s));
    QVERIFY(window->Get_Data());
    QCOMPARE(invoiceKindsOf(*window->MT, 97811), pendingKinds);
    QCOMPARE(invoiceKindsOf(*window->MT, 97813), QStringList{u"ΔΕΝ ΒΡΕΘΗΚΕ"_s});
    // The other action adds one row to those of the pending one: with both bits that makes 2 + 1 =
    // 3 rows, numbered 1 to 3.
    QCOMPARE(window->MT->recordCount(), pendingKinds.size() + 1);
    for (int row = 0; row < window->MT->recordCount(); ++row)
        QCOMPARE(window->MT->valueAt(row, window->MT->fieldIndex(u"AA"_s)).toInt(), row + 1);
    QCOMPARE(window->MT2->recordCount(), window->MT->recordCount());
}

// The two leading columns do not change what a sort orders by.
void TestPrExCasesCustom::invoiceSortAsStandard()
{
    // The statement orders by column position. Two columns in front move each position up by two,
    // so 18, 58 and 1 become 20, 60 and 3.
    QCOMPARE(Vell_PrExShiftedOrderBy(u"order by 18,58,1"_s, 2), u"order by 20,60,3"_s);
    // With an empty EXAM list each action has exactly one row, so the ids in MT can be compared
    // one to one with those of the query.
    useInvoiceFolder(invoiceScript(0), {});
    TPrExEnergF *window = openActions({97811, 97812, 97813, 97815});
    QVERIFY(window);
    window->CBSort->setCurrentIndex(6);
    // This workbook gets the query without the two extra columns and so supplies the order that
    // the invoice workbook has to match.
    QVERIFY(window->SelectExcelTemplate(u"EU0409_OTHER"_s));
    QVERIFY(window->Get_Data());
    const QList<int> standard = invoiceIdsOf(*window->VQ);
    QCOMPARE(standard, (QList<int>{97811, 97815, 97812, 97813}));
    QVERIFY(window->SelectExcelTemplate(u"EU0409_CORVANE_INV"_s));
    QVERIFY(window->Get_Data());
    QVERIFY2(window->LastSQL().startsWith(u"select 0 AA, cast('---' as varchar(20)) AMOUNTKIND,"_s),
             qPrintable(window->LastSQL()));
    QCOMPARE(invoiceIdsOf(*window->VQ), standard);
    QCOMPARE(invoiceIdsOf(*window->MT), standard);
}

// The rows in the workbook with the script's answers; a call with another
// number of arguments leaves its cell empty.
void TestPrExCasesCustom::invoiceWorkbookAndFunctions()
{
    // The value 3 turns the single action into a fee row and an expenses row, which are the two
    // rows read back below.
    useInvoiceFolder(invoiceScript(0), {u"ΕΚΚΡΕΜΗΣ=3"_s});
    TPrExEnergF *window = openActions({97811});
    QVERIFY(window);
    QVERIFY(window->SelectExcelTemplate(u"EU0409_CORVANE_INV"_s));
    // Records messages from before the click. A count of 0 afterwards shows that the script
    // compiled without complaint.
    TOxalMessageRecorder messages;
    QVERIFY(window->ExcelBClick());
    QCOMPARE(messages.count(), 0);
    TOxalWorkbook made;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, made, error), qPrintable(error));
    const TOxalWorkbookSheet &rows = made.sheets.at(0);
    QCOMPARE(rows.lastRow(), 2);
    for (int row = 1; row <= 2; ++row) {
        const QString kind = row == 1 ? u"ΑΜΟΙΒΗ"_s : u"ΕΞΟΔΑ"_s;
        QCOMPARE(rows.cell(1, row).number, double(row));
        QCOMPARE(rows.cell(2, row).text, kind);
        QCOMPARE(rows.cell(3, row).number, 97811.0);
        QCOMPARE(rows.cell(4, row).text, u"ΕΚΚΡΕΜΗΣ"_s);
        // The three arguments arrive in the order written in the cell: action, kind, case. The
        // first row reads 97811/ΑΜΟΙΒΗ/97801.
        QCOMPARE(rows.cell(5, row).text, u"97811/"_s + kind + u"/%1"_s.arg(ClientCase));
        QCOMPARE(rows.cell(6, row).text, u"ΠΟΣΟ 7"_s);
        QVERIFY(rows.cell(7, row).text.isEmpty());
    }
}

void TestPrExCasesCustom::invoiceScriptThatDoesNotCompile()
{
    // The assignment has no value, so the script cannot compile. The settings are otherwise those
    // that give two rows in the test above.
    useInvoiceFolder(u"function FSGet_Move_Descr(AType: integer): string;\nbegin\n  Result := ;\nend;\n"_s,
                     {u"ΕΚΚΡΕΜΗΣ=3"_s});
    TPrExEnergF *window = openActions({97811});
    QVERIFY(window);
    QVERIFY(window->SelectExcelTemplate(u"EU0409_CORVANE_INV"_s));
    TOxalMessageRecorder messages;
    // The export still succeeds and writes its file; the error reaches the user as a single
    // message.
    QVERIFY(window->ExcelBClick());
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.startsWith(u"Σφαλμα στο Script:<br>"_s), qPrintable(messages.last().text));
    // The message must be longer than its heading, so the details of the error follow it.
    QVERIFY(messages.last().text.size() > QStringLiteral("Σφαλμα στο Script:<br>").size());
    QVERIFY(QFile::exists(window->ExOutFile));
    // The type's description comes from the script. Without it the EXAM line for ΕΚΚΡΕΜΗΣ is not
    // reached, and the action gets the single row for a type not found.
    QCOMPARE(invoiceKindsOf(*window->MT, 97811), QStringList{u"ΔΕΝ ΒΡΕΘΗΚΕ"_s});
}

void TestPrExCasesCustom::invoiceSettingsStep_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("changed") << 1 << QStringList{u"ΕΚΚΡΕΜΗΣ=3"_s, u"ΝΕΟ=2"_s};
    QTest::newRow("unchanged") << 0 << QStringList{u"ΕΚΚΡΕΜΗΣ=3"_s};
}

// The script's step edits the window's lists; only its answer 1 writes them.
void TestPrExCasesCustom::invoiceSettingsStep()
{
    QFETCH(int, answer);
    // This local hides the method stored() inside the test, so the name means the expected lines
    // here.
    QFETCH(QStringList, stored);
    useInvoiceFolder(invoiceScript(answer), {u"ΕΚΚΡΕΜΗΣ=3"_s});
    TPrExEnergF *window = openActions({97811});
    QVERIFY(window);
    QVERIFY(window->SelectExcelTemplate(u"EU0409_CORVANE_INV"_s));
    window->CustomParamsL->trigger();
    // The window's list holds the added line for both answers; the difference shows only in the
    // file, which is read after the step.
    QCOMPARE(window->AInv_ExAm, (QStringList{u"ΕΚΚΡΕΜΗΣ=3"_s, u"ΝΕΟ=2"_s}));
    QStringList exam;
    QStringList moves;
    const TOxalIniFile ini(invoiceFile(u"EU0409_CORVANE_INV.ini"_s));
    ini.ReadStrings(u"EXAM"_s, exam);
    ini.ReadStrings(u"MOVES"_s, moves);
    QCOMPARE(exam, stored);
    // MOVES keeps its two lines whether or not the settings are written.
    QCOMPARE(moves.size(), 2);
}

void TestPrExCasesCustom::invoiceSettingsButton_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("rows");
    QTest::newRow("the invoice workbook") << u"EU0409_CORVANE_INV"_s << true << true;
    // The settings button needs the exact name, while the invoice rows also come for a name that
    // merely begins with it.
    QTest::newRow("a name beginning with it") << u"EU0409_CORVANE_INV_B"_s << false << true;
    QTest::newRow("another workbook") << u"EU0409_OTHER"_s << false << false;
}

void TestPrExCasesCustom::invoiceSettingsButton()
{
    QFETCH(QString, sheet);
    QFETCH(bool, button);
    QFETCH(bool, rows);
    useInvoiceFolder(invoiceScript(0), {});
    TPrExEnergF *window = openActions({97811});
    QVERIFY(window);
    // Moving from the invoice workbook to the one of the row.
    QVERIFY(window->SelectExcelTemplate(u"EU0409_CORVANE_INV"_s));
    // Starting from the invoice workbook shows that a button switched on by it is switched off
    // again by the next choice.
    QVERIFY(window->SelectExcelTemplate(sheet));
    QCOMPARE(window->CustomParamsL->isEnabled(), button);
    // isHidden tells whether the button itself was hidden. isVisible would also be false for a
    // shown button in a window that is not on screen.
    QCOMPARE(!window->CustomParamsB->isHidden(), button);
    QCOMPARE(window->CustomParamsB->toolTip(), u"Ρυθμίσεις για Custom Αναφορές"_s);
    QVERIFY(window->Get_Data());
    // For the other workbook neither the row table nor the extra column may appear, although the
    // invoice workbook was chosen just before.
    QCOMPARE(window->MT->isActive(), rows);
    QCOMPARE(window->LastSQL().contains(u"AMOUNTKIND"_s), rows);
}

// Supplies main with a QApplication, which the windows need. The generated moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPrExCasesCustom)
#include "tst_PrExCasesCustom.moc"
