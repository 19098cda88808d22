// The program's template functions as documents call them: every case
// folder of rtflib/ (template, optional data, expected text or error) is
// filled by the engine with the list attached, against the test office
// through a recording proxy, and the documents are read back as text by
// LibreOffice; the pictures of the barcodes are measured and read back.

#include <EkTestSupport.h>
#include <ReportTestSupport.h>
#include <TavrionLibreOffice.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Ek_DataFile.h>
#include <Ek_Exceptions.h>
#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_UDF.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_Protocol.h>
#include <VellGlobals.h>
#include <Vell_RtfLib.h>
#include <Vell_TemplateFunctions.h>

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The root comes from the environment variable TAVRION_SOURCE_DIR. When it is unset the path
// starts at /app, and a folder that does not exist there lists no cases.
QString rtfLibCasesFolder()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/app/documents/tests/rtflib"_s;
}

// A file that is missing or cannot be opened reads as empty bytes, so callers see a difference in
// text rather than an error of their own.
QByteArray rtfLibRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A customer with two cases against one opponent (in the second twice, the
// second marked with the creditor's word), a third case against another
// person, the opponent's collection addresses, and a user, a court and a
// category of the help tables.
void addRtfLibRows(TTestOffice &office)
{
    office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_EMAIL) "
                   "values (9701, 'Δοκιμαστής Προτύπων', 'ΔΟΚΙΜΑΣΤΗΣ ΠΡΟΤΥΠΩΝ', 11, 'TMPL', 'tmpl@example.com')"_s);
    office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_EXTCODE1) values (9801, 1, 'Πρωτοδικείο Δοκιμών', 'ΠΡΔ')"_s);
    // An update, unlike its neighbours: it changes something only if row 1009 is already in the
    // table.
    office.execute(u"update T_USRLEKT set UL_USED = '-', UL_DESCR = 'Χόμπι' where UL_ID = 1009"_s);
    office.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) values (9601, 'Σε εκκρεμότητα', '001000000000', 9600)"_s);
    for (const auto &[id, kind, name] : {std::tuple{9501, 1, u"Τράπεζα"_s}, std::tuple{9502, 2, u"Οφειλέτης"_s},
                                         std::tuple{9503, 2, u"Άλλος"_s}})
        office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME) values (?, ?, ?)"_s, {id, kind, name});
    // The YP_USRNUM2 amounts of the three cases are what the totals are checked with. The 100 of
    // case 9513 belongs to the other opponent, so it must not show up in a total for 9502.
    office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_ARC2, YP_USRNUM2) values (9511, 9501, 'Α-11', '', 10.5)"_s);
    office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_ARC2, YP_USRNUM2, YP_USRSTR5) "
                   "values (9512, 9501, 'Α-12', 'Β-12', 4.25, 'Πελάτης Corvane')"_s);
    office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_USRNUM2) values (9513, 9501, 'Α-13', 100)"_s);
    // Case 9512 gets two rows for person 9502, one marked + and one marked -. A query that joins
    // cases with these rows therefore meets that case twice.
    for (const auto &[id, caseId, person, main] : {std::tuple{9911, 9511, 9502, "+"}, std::tuple{9912, 9512, 9502, "+"},
                                                   std::tuple{9913, 9512, 9502, "-"}, std::tuple{9914, 9513, 9503, "+"}})
        office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, 2, ?)"_s,
                       {id, caseId, person, QString::fromLatin1(main)});
    // The three addresses differ in more than their text: one has the post code 00000, one has
    // none and a city with blanks around it. The codes Δ1 to Δ3 are the ones the OSTREY_ADDR_CODES
    // setting refers to.
    for (const auto &[id, type, code, street, postCode, city, when] :
         {std::tuple{9921, 21, u"Δ1"_s, u"Πατησίων 10"_s, u"11257"_s, u"Αθήνα"_s, u"2025-01-01 10:00:00"_s},
          std::tuple{9922, 22, u"Δ2"_s, u"ΑΒ"_s, u"00000"_s, u"Πειραιάς"_s, u"2025-02-01 10:00:00"_s},
          std::tuple{9923, 23, u"Δ3"_s, u"Σταδίου 5"_s, QString(), u" Πάτρα "_s, u"2025-03-01 10:00:00"_s}})
        office.execute(u"insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_SSTR1, "
                       "SCO_MSTR1, SCO_WHEN_INS) values (?, 9502, ?, ?, ?, ?, ?, ?)"_s,
                       {id, type, code, street, postCode, city, when});
}

// The result of one call of a function with literal arguments.
QImage rtfLibPicture(TEkUDFList &list, const QString &name, const QVariantList &arguments)
{
    TEkRTF report;
    // The arguments are built on raw pointers to these variables, so they must live until the call
    // returns. Holding them through unique_ptr also keeps their addresses fixed while the vector
    // grows.
    std::vector<std::unique_ptr<TEkReportVariable>> values;
    TEkUDFArgs args;
    for (const QVariant &argument : arguments) {
        values.push_back(std::make_unique<TEkReportVariable>());
        // The type of the QVariant chooses the type of the variable: an int literal becomes an
        // integer, a double a float, and all else goes in as a string. Write 33.11 or 1e10 in a
        // test row to get the float path.
        if (argument.typeId() == QMetaType::Int)
            values.back()->SetAsInteger(argument.toInt());
        else if (argument.typeId() == QMetaType::Double)
            values.back()->SetAsFloat(argument.toDouble());
        else
            values.back()->SetAsString(argument.toString());
        args << EkValue::ofVariable(values.back().get());
    }
    // Stays a null image when the function draws nothing, which is how the callers recognise a
    // refused input.
    QImage picture;
    // The name must be one of the filled list, because the index found goes on to GetItem
    // unchecked.
    const TEkUDF *function = list.Functions().GetItem(list.FindFunction(name));
    // The function is called directly, without a template: it gets the report, the arguments with
    // their count, and a result value that points at the local picture.
    function->OnCalculate()(&report, args, int(args.size()), EkValue::ofPicture(&picture));
    return picture;
}

// The rows of the picture that hold ink, with a white margin: a scanner aims
// at the bars, not at the empty rest of the picture.
QImage rtfLibInkBand(const QImage &picture)
{
    // One byte a pixel, so a scan line can be searched as plain bytes up to the width.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // Start values that the first row with ink replaces. If no row has any, bottom stays -1 and
    // the picture is returned whole.
    int top = gray.height();
    int bottom = -1;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        if (std::any_of(row, row + gray.width(), [](uchar value) { return value < 128; })) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    constexpr int margin = 10;
    // The height counts both end rows and two margins. With ink in rows 20 to 80 the copy starts
    // at row 10 and is 80 - 20 + 1 + 20 = 81 rows high, ending at row 90.
    return bottom < 0 ? gray : gray.copy(0, std::max(0, top - margin), gray.width(), bottom - top + 1 + 2 * margin);
}

} // namespace

// The expensive set-up is done once, in initTestCase, and shared by the test methods: the
// logged-in desk, the filled function list, and the failures and texts of the case folders. A
// method that changes the desk's shared info must put it back before it ends, and one that counts
// requests must clear the proxy first.
class TestRtfLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void listHoldsTheFunctionsInOrder();
    void documentText_data();
    void documentText();
    void lineFeedsStayAfterTheMarks();
    void printHooksAnswerWhileSet();
    void initialDebtSumsTheListedCategories();
    void unsafeColumnSendsNoRequest();
    void scanSendsOneRequestPerRecord();
    void barcodePictures_data();
    void barcodePictures();
    void officeBarcodeTurnsUpsideDown();
    void paymentBarcodeReadsBackFromTheDocument();

private:
    // Fills the template into the out file; the engine's error text, or empty.
    QString fill(const QString &folder, const QString &out);

    // The desk talks to the proxy and the proxy to the office, so the members stand in that order:
    // destruction runs in reverse and takes the office down last.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestProductDesk> m_desk;
    QTemporaryDir m_dir;
    // Error text by case folder name, with an entry for each folder; an empty text means the
    // template was filled.
    QHash<QString, QString> m_failures;
    // Converted text by case folder name. It stays empty when LibreOffice is not installed.
    QHash<QString, QString> m_texts;
};

void TestRtfLib::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The rows go in before the desk logs in and loads its caches, so whatever it reads at that
    // point already includes them.
    addRtfLibRows(m_office);
    // Sits between desk and office and records the requests, which lets tests count what a
    // template function really asks for.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestProductDesk>(m_proxy->port(), u"PC-31"_s);
    QVERIFY(m_desk->logIn() > 0);
    m_desk->loadCaches();
    // Names Δ3 ahead of Δ1 and leaves Δ2 out, so both the order and the choice of addresses differ
    // from the order of insertion.
    DbWriteString(*m_desk->globals->DbIniT, u"DIKOGR_MAIN"_s, u"OSTREY_ADDR_CODES"_s, u"Δ3|Δ1"_s);
    Vell_FillRtfLib(m_desk->globals->RTF_LIB);

    // Every document first, then one conversion of them all.
    const QDir cases(rtfLibCasesFolder());
    QStringList written;
    for (const QString &name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString out = m_dir.filePath(name + u".rtf"_s);
        // Recorded even when empty: documentText compares this entry both for cases that expect an
        // error and for those that must not have one.
        m_failures.insert(name, fill(cases.filePath(name), out));
        if (m_failures.value(name).isEmpty())
            written << out;
    }
    // Without LibreOffice the set-up still succeeds. The error cases can be checked all the same,
    // and documentText skips the comparison of texts.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty() || written.isEmpty())
        return;
    QString failure;
    // All documents go to a single LibreOffice run, as starting it once per case would be slow. A
    // failure here fails the set-up, and so Qt Test runs none of the test methods.
    QVERIFY2(runLibreOffice(QStringList{u"--convert-to"_s, u"txt:Text (encoded):UTF8"_s, u"--outdir"_s,
                                        m_dir.filePath(u"text"_s)} + written, 240000, failure),
             qPrintable(failure));
    // Runs over failed cases too; they have no converted file, so their text comes out empty.
    for (const QString &name : m_failures.keys()) {
        QString text = QString::fromUtf8(rtfLibRead(m_dir.filePath(u"text/"_s + name + u".txt"_s)));
        // A byte order mark and Windows line ends are taken out, so that the expected files can be
        // kept without the one and with plain line feeds.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        m_texts.insert(name, text.replace(u"\r\n"_s, u"\n"_s));
    }
}

void TestRtfLib::cleanupTestCase()
{
    // Ends the desk explicitly while the proxy and the office it is connected to still run.
    m_desk.reset();
}

QString TestRtfLib::fill(const QString &folder, const QString &out)
{
    EkLocaleScope locale(greekLocale());
    const QDir dir(folder);
    EkDataFile data;
    QString error;
    // The data file is optional, but one that is there and does not load ends the case with the
    // loader's message.
    if (dir.exists(u"data.json"_s) && !data.load(dir.filePath(u"data.json"_s), error))
        return error;
    TEkRTF report;
    data.applyTo(report);
    // The Greek words that logical values print as in the case documents; expected texts depend on
    // them.
    report.SetTrueValue(u"ΝΑΙ"_s);
    report.SetFalseValue(u"ΟΧΙ"_s);
    Vell_AttachTemplateFunctions(report);
    report.SetInFile(dir.filePath(u"template.rtf"_s));
    report.SetOutFile(out);
    try {
        report.Execute(data.dataSets());
    } catch (const EkException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void TestRtfLib::listHoldsTheFunctionsInOrder()
{
    const TEkUDFList &list = m_desk->globals->RTF_LIB;
    QCOMPARE(list.Count(), 50);
    const QStringList pictures{u"EltaBarCode"_s, u"KavrinBarCode"_s, u"ZephBarCode"_s};
    for (int i = 0; i < list.Count(); ++i) {
        const TEkUDF *function = list.Functions().GetItem(i);
        // Result type 2 goes with the three functions that draw a picture, type 1 with the rest.
        // ExtColl_Addr alone is listed without a callback. A new picture function has to be added
        // to the list above.
        QCOMPARE(function->ResultType(), pictures.contains(function->Name()) ? quint8(2) : quint8(1));
        QCOMPARE(bool(function->OnCalculate()), function->Name() != u"ExtColl_Addr"_s);
    }
    // Only the two ends are pinned by name, so a function added or removed changes the counts here
    // and possibly the last index.
    QCOMPARE(list.Functions().GetItem(0)->Name(), u"IC_NAIOXI"_s);
    QCOMPARE(list.Functions().GetItem(49)->Name(), u"WGet_PersonFld"_s);
    // Filled again, as a second set-up would, it keeps one row a name.
    Vell_FillRtfLib(m_desk->globals->RTF_LIB);
    QCOMPARE(list.Count(), 50);
}

void TestRtfLib::documentText_data()
{
    QTest::addColumn<QString>("name");
    // Lists the same folder with the same filter as initTestCase, because the row name is the key
    // into m_failures and m_texts.
    const QDir cases(rtfLibCasesFolder());
    for (const QString &name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        QTest::newRow(qPrintable(name)) << name;
}

void TestRtfLib::documentText()
{
    QFETCH(QString, name);
    const QDir dir(QDir(rtfLibCasesFolder()).filePath(name));
    // Error cases return before LibreOffice is looked for, so they are checked on any machine. The
    // expected text is trimmed, which lets the file end with a line feed.
    if (dir.exists(u"expected-error.txt"_s)) {
        QCOMPARE(m_failures.value(name), QString::fromUtf8(rtfLibRead(dir.filePath(u"expected-error.txt"_s))).trimmed());
        return;
    }
    QCOMPARE(m_failures.value(name), QString());
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    const QString expectedFile = dir.filePath(u"expected.txt"_s);
    // With TAVRION_WRITE_CASES set, a missing expected.txt is written from the present output and
    // the comparison below then passes against it. Read such a file through before keeping it. An
    // existing one is never overwritten; delete it to have it renewed.
    if (qEnvironmentVariableIsSet("TAVRION_WRITE_CASES") && !QFile::exists(expectedFile)) {
        QFile out(expectedFile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(m_texts.value(name).toUtf8());
    }
    QCOMPARE(m_texts.value(name), QString::fromUtf8(rtfLibRead(expectedFile)));
}

// While a print writes its Word output, its case hook, its users' hook and
// its persons table answer the templates.
void TestRtfLib::printHooksAnswerWhileSet()
{
    // A reference into the desk's shared info, so what is set here is seen by the template
    // functions and would be seen by later tests too.
    TVell_HoldersInfo &hooks = m_desk->info.Holders_Info;
    QList<int> located;
    hooks.LocateCase_ByID_Holder = [&located](qint32 caseId) {
        located << caseId;
        return true;
    };
    hooks.GetCaseUsers_Holder = [](qint32 caseId, int kind, const QString &separator) {
        // For case 9511, kind 3 and the separator "; " this gives 9511/3:Α; Β, which shows that
        // all three arguments reach the hook.
        return u"%1/%2:Α%3Β"_s.arg(caseId).arg(kind).arg(separator);
    };
    TOxalDataSet persons;
    persons.addField(u"SY_ID"_s, TOxalFieldType::Integer);
    persons.addField(u"SY_LNAME"_s, TOxalFieldType::String, 50);
    persons.open();
    persons.append();
    persons.fieldByName(u"SY_ID"_s).setInteger(9502);
    persons.fieldByName(u"SY_LNAME"_s).setString(u"Οφειλέτης"_s);
    persons.post();
    hooks.Vell_RepPersonsTable = &persons;
    // Clears the hooks on any way out, a failed check included. They refer to the local list and
    // the local persons table; the guard is declared after both, so it runs before they are
    // destroyed.
    const auto unset = qScopeGuard([&hooks] { hooks = TVell_HoldersInfo(); });
    TEkRTF report;
    Vell_AttachTemplateFunctions(report);
    // Four backslashes in the literal are two in the template, the mark around a function call.
    // The square brackets are plain text that shows where each result begins and ends.
    report.SetTemplateBuffer("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
                             "[\\\\Get_CaseByID(9511)\\\\][\\\\Get_CaseUsers(9511,3,\"; \")\\\\]"
                             "[\\\\WGet_PersonFld(9502,\"SY_LNAME\")\\\\][\\\\WGet_PersonFld(9503,\"SY_LNAME\")\\\\]}");
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    report.ExecuteStream({}, &out);
    QCOMPARE(located, QList<int>{9511});
    // The document's text is in the Greek code page.
    QVERIFY2(out.data().endsWith("[\\lang0 ][\\lang0 9511/3:\\'C1; \\'C2][\\lang0 \\'CF\\'F6\\'E5\\'E9\\'EB\\'DD\\'F4\\'E7\\'F2]"
                                 "[\\lang0 ]}"),
             out.data().constData());
}

// The collection settings name the categories of the initial debt; a piece
// of the list that is not an integer never reaches the server.
void TestRtfLib::initialDebtSumsTheListedCategories()
{
    int id = 9930;
    // Only categories 71 and 72 are listed below; the 1000 of category 73 would give itself away
    // in the sum.
    for (const auto &[category, debit, credit] : {std::tuple{71, 100.0, 0.0}, std::tuple{72, 50.0, 20.0},
                                                  std::tuple{73, 1000.0, 0.0}})
        m_office.execute(u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_DEBIT, EN_CREDIT) values (?, ?, 9511, ?, ?)"_s,
                         {++id, category, debit, credit});
    QString &categories = m_desk->info.Coll_Info.StartOfeiles_EnCategIDs;
    // Both the comma and the semicolon part the list. The pieces 71 and 72 are used, and the last
    // one, not being an integer, is dropped.
    categories = u"71, 72;0) or (1=1"_s;
    const auto unset = qScopeGuard([&categories] { categories.clear(); });
    TEkRTF report;
    Vell_AttachTemplateFunctions(report);
    report.SetTemplateBuffer("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
                             "[\\\\GETCollOFeiles(9511)\\\\][\\\\GETCollOFeiles(9512)\\\\]}");
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    // Cleared after the rows are in, so that only the requests of the filling are counted.
    m_proxy->clear();
    report.ExecuteStream({}, &out);
    // Debit less credit over the listed categories: 100 - 0 + 50 - 20 = 130. Case 9512 has no
    // entries here and prints 0, not a blank.
    QVERIFY2(out.data().contains("[\\lang0 130][\\lang0 0]"), out.data().constData());
    const QList<TOxalRequest> requests = m_proxy->requests();
    // One request for each of the two calls, the one without entries included.
    QCOMPARE(requests.size(), 2);
}

// Readers of the document show a line feed as a blank: the written bytes
// tell that it stays.
void TestRtfLib::lineFeedsStayAfterTheMarks()
{
    TEkRTF report;
    Vell_AttachTemplateFunctions(report);
    report.CreateVar(u"LINES"_s, u"a\r\nb\r\nc"_s);
    report.SetTemplateBuffer("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard \\\\Remove_Cr(LINES)\\\\}");
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    report.ExecuteStream({}, &out);
    // Each carriage return becomes the paragraph sign, byte B6 of the Greek code page, with three
    // blanks after it, while the line feed behind it is kept.
    QVERIFY2(out.data().contains("a\\'B6   \nb\\'B6   \nc"), out.data().constData());
}

void TestRtfLib::unsafeColumnSendsNoRequest()
{
    TEkRTF report;
    Vell_AttachTemplateFunctions(report);
    // Neither column argument is a single plain column name: the first holds two names, the second
    // brings its own from clause.
    report.SetTemplateBuffer("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
                             "\\\\TotalsByCustAnti(9501,9502,\"YP_ID, YP_ARC1\")\\\\|"
                             "\\\\ListByCustAnti(9501,9502,\"YP_ARC1 from T_YPOTHES --\")\\\\}");
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    m_proxy->clear();
    report.ExecuteStream({}, &out);
    // A refused column does not fail the document: the total prints as 0, the list as nothing, and
    // the filling goes on.
    QVERIFY(report.ExecuteSuccessful());
    QCOMPARE(m_proxy->requests().size(), 0);
    QVERIFY2(out.data().contains("\\lang0 0|\\lang0 }"), out.data().constData());
}

// A template's scan calls the function once a record, and so asks once a record.
void TestRtfLib::scanSendsOneRequestPerRecord()
{
    EkDataFile data;
    QString error;
    // Customer 9501 comes twice in a row, so a result kept from the previous record would show as
    // a missing request.
    QVERIFY2(data.loadJson(R"({"datasets":[{"name":"C","fields":[{"name":"CUST","type":"integer"}],
                            "rows":[[9501],[9501],[9503]]}]})", error), qPrintable(error));
    TEkRTF report;
    Vell_AttachTemplateFunctions(report);
    report.SetTemplateBuffer("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
                             "\\\\SCAN(C)\\\\[\\\\TotalsByCustAnti(C:CUST,9502,\"YP_USRNUM2\")\\\\]\\\\ENDSCAN\\\\}");
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    m_proxy->clear();
    report.ExecuteStream(data.dataSets(), &out);
    QCOMPARE(m_proxy->requests().size(), 3);
    // For 9501 the sum is 10.5 + 4.25 + 4.25 = 19, since case 9512 has two rows for person 9502
    // and counts twice. 9503 is no customer of any case and gets 0.
    QVERIFY2(out.data().contains("[\\lang0 19][\\lang0 19][\\lang0 0]"), out.data().constData());
}

void TestRtfLib::barcodePictures_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariantList>("arguments");
    // The exact size in pixels. An invalid QSize, as QSize() makes it, stands for a call that must
    // give no picture.
    QTest::addColumn<QSize>("size");
    // Degrees that turn the picture upright again.
    QTest::addColumn<int>("turnBack");
    QTest::addColumn<QString>("encoded");
    const QString postal = u"RE123456785GR"_s;
    // The amount is written in hundredths just before the last eight zeros: 33.11 reads as 3311,
    // and in the row for J9 below 0.5 reads as 50.
    const QString payment = u"4123XXXXXXXXXX0000000000000000003311" "00000000"_s;
    // The first argument picks the letter and the width: 1 gives C and 2 gives P with nine digits,
    // 3 gives M with eleven. 123 is filled with zeros and grouped by threes from the right.
    QTest::newRow("case number") << u"ZephBarCode"_s << QVariantList{1, 123} << QSize(555, 120) << 0
                                 << u"C 000 000 123"_s;
    // The optional third argument is an angle; at 90 width and height change places.
    QTest::newRow("case number turned") << u"ZephBarCode"_s << QVariantList{1, 123, 90} << QSize(120, 555) << 90
                                        << u"C 000 000 123"_s;
    QTest::newRow("person number turned back") << u"ZephBarCode"_s << QVariantList{2, 7, 270} << QSize(555, 555)
                                               << -90 << u"P 000 000 007"_s;
    QTest::newRow("collection number") << u"ZephBarCode"_s << QVariantList{3, 123} << QSize(700, 690) << 0
                                       << u"M 00 000 000 123"_s;
    // Ten digits are more than the nine the number is filled up to; it must come out whole, not
    // cut.
    QTest::newRow("longer number keeps its digits") << u"ZephBarCode"_s << QVariantList{1, 1234567890}
                                                    << QSize(555, 120) << 0 << u"C 1 234 567 890"_s;
    QTest::newRow("unknown kind") << u"ZephBarCode"_s << QVariantList{7, 123} << QSize() << 0 << QString();
    QTest::newRow("postal item") << u"EltaBarCode"_s << QVariantList{postal} << QSize(656, 122) << 0 << postal;
    QTest::newRow("postal item vertical") << u"EltaBarCode"_s << QVariantList{postal, 1} << QSize(122, 656) << 90
                                          << postal;
    // When a third argument is given it decides: the 0 here outweighs the 1 before it, and the
    // picture lies flat.
    QTest::newRow("postal item, third argument: horizontal")
        << u"EltaBarCode"_s << QVariantList{postal, 1, 0} << QSize(656, 122) << 0 << postal;
    QTest::newRow("payment code") << u"KavrinBarCode"_s << QVariantList{u"R123"_s, 33.11} << QSize(590, 110) << 0
                                  << payment;
    QTest::newRow("payment code of J, vertical")
        << u"KavrinBarCode"_s << QVariantList{u"J9"_s, 0.5, 1} << QSize(110, 590) << 90
        << u"39XXXXXXXXXXXX0000000000000000000050" "00000000"_s;
    // The two refused amounts mark the range from both sides: one hundredth below zero, and 1e10.
    QTest::newRow("negative amount") << u"KavrinBarCode"_s << QVariantList{u"R123"_s, -0.01} << QSize() << 0
                                     << QString();
    QTest::newRow("ten thousand million") << u"KavrinBarCode"_s << QVariantList{u"R123"_s, 1e10} << QSize() << 0
                                          << QString();
}

void TestRtfLib::barcodePictures()
{
    QFETCH(QString, function);
    QFETCH(QVariantList, arguments);
    QFETCH(QSize, size);
    QFETCH(int, turnBack);
    QFETCH(QString, encoded);
    EkLocaleScope locale(greekLocale());
    const QImage picture = rtfLibPicture(m_desk->globals->RTF_LIB, function, arguments);
    if (!size.isValid()) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), size);
    // The picture is turned upright and cut to its bars before reading. Comparing with a list of
    // one entry also fails if a second code is read.
    QCOMPARE(ReportTest::readBarcodes(rtfLibInkBand(picture.transformed(QTransform().rotate(turnBack)))),
             QStringList{encoded});
}

// At 180 degrees the picture keeps its size and stands on its head: its
// caption comes out at the top.
void TestRtfLib::officeBarcodeTurnsUpsideDown()
{
    EkLocaleScope locale(greekLocale());
    const QImage upright = rtfLibPicture(m_desk->globals->RTF_LIB, u"ZephBarCode"_s, {1, 123});
    const QImage turned = rtfLibPicture(m_desk->globals->RTF_LIB, u"ZephBarCode"_s, {1, 123, 180});
    QCOMPARE(turned.size(), upright.size());
    // Also rules out two null images, which would pass the size check and be equal.
    QVERIFY(turned != upright);
    // Compared pixel by pixel, so the turn must move pixels without redrawing or smoothing them.
    QCOMPARE(turned, upright.transformed(QTransform().rotate(180)));
}

void TestRtfLib::paymentBarcodeReadsBackFromTheDocument()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    TEkRTF report;
    Vell_AttachTemplateFunctions(report);
    // Added to the options already set, so the engine's defaults stay in force.
    report.SetOptions(report.Options() | eoGraphicsBinary);
    // The last six backslashes of the literal are the closing mark of the call followed by the RTF
    // word par.
    report.SetTemplateBuffer("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\pard "
                             "\\\\KavrinBarCode(\"R123\",33.11)\\\\\\par }");
    const QString rtf = m_dir.filePath(u"payment.rtf"_s);
    report.SetOutFile(rtf);
    report.Execute({});
    QString failure;
    QVERIFY2(runLibreOffice({u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, m_dir.path(), rtf}, 120000, failure),
             qPrintable(failure));
    // LibreOffice names the PDF after the input file, so payment.rtf becomes payment.pdf in the
    // same folder.
    const QImage page = ReportTest::pdfPagePicture(m_dir.filePath(u"payment.pdf"_s), 1, 300, true);
    // The same code as in the payment row of barcodePictures, here after the way through RTF, PDF
    // and a rendered page.
    QCOMPARE(ReportTest::readBarcodes(page), QStringList{u"4123XXXXXXXXXX0000000000000000003311" "00000000"_s});
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included at
// the end.
QTEST_MAIN(TestRtfLib)
#include "tst_RtfLib.moc"
