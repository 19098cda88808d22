// The composer of current-generation documents against the test office,
// offscreen: the file it names and writes and the related-file action that
// links it to the case, production again, the template found by its bare
// name, the failure of a template, a stored document opened locked, the
// grid's editors and refused dates, the status panels, the lawyer picker,
// the variables page, the postal code and its return to the pool, the
// reload of the case's documents and the deletion.

#include "ComposerTestSupport.h"
#include "LinkedFilesTestSupport.h"

#include <EkLibreOffice.h>
#include <TavrionProcessLocale.h>
#include <Tavrion_LongRunProbe.h>
#include <Tavrion_WindowDriver.h>

#include <Ek_RichText.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_SafeConvert.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AutoDocDefinition.h>
#include <Vell_AutoDocV4Grid.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_EditorFrame.h>
#include <Vell_EltaCodeEdit.h>
#include <Vell_OneAutoDocV4F.h>
#include <Vell_ProductScriptModule.h>
#include <Vell_Registry.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// initTestCase inserts the case under this id. The expected texts spell it out as literals:
// captions carry "42" and produced file names begin with "00042", so a change here must be carried
// into them.
constexpr int v4Case = 42;
// Stored as the type's ADT_EN_CATEG and in the links inserted by hand. A link made by production
// is expected to carry the same number in EN_CATEG.
constexpr int v4ActionType = 72;
// The default ADT_INDICATION of a test type. The expected file names end with it, as in
// 00042-ΑΓΩΓΗ.doc.
const QString v4Indication = u"ΑΓΩΓΗ"_s;
const QString v4Court = u"ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ"_s;
const QString v4Template = u"{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard "
                           "COURT=\\\\COURT\\\\ ANTI=\\\\ENAGOM1\\\\ \\\\ANTI_NAME_1\\\\ EXTRA=\\\\EXTRA\\\\\\par}"_s;

// The tests reach these rows by key through setValue and Get_DataIdxBykey, and v4Template names
// some of them, so renaming a key here breaks both. DOC_DATE, EXTRA and LAWYER each have a test of
// their own, and DOCFNAME_PREFIX steers the file name.
QString v4Definition()
{
    // The opponent's rows are defined without a number but read with one: ANTI_NAME becomes
    // ANTI_NAME_1 and ENAGOM becomes ENAGOM1. The ENAGOM row offers two words parted by a bar, the
    // masculine and the feminine genitive, and the document gets one of them.
    return Vell_AutoDocEncode({{u"0"_s, u"STR"_s, u"COURT"_s, u"Δικαστήριο"_s, {}, {}, {}},
                               {u"1"_s, u"STR"_s, u"ANTI_NAME"_s, u"Αντίδικος"_s, u"#POLYMORFNAME__2__2"_s, {}, {}},
                               {u"3"_s, u"STR"_s, u"ENAGOM"_s, u"Εναγόμενος/η"_s, u"εναγομένου|εναγομένης"_s, {}, {}},
                               {u"0"_s, u"DATE"_s, u"DOC_DATE"_s, u"Ημερομηνία"_s, {}, {}, {}},
                               {u"0"_s, u"FLOAT"_s, u"AMOUNT"_s, u"Ποσό"_s, {}, {}, {}},
                               {u"0"_s, u"EXFLOAT"_s, u"EXTRA"_s, u"Πρόσθετο"_s, {}, {}, {}},
                               {u"16"_s, u"INT"_s, u"LAWYER"_s, u"Δικηγόρος"_s, {}, {}, {}},
                               {u"0"_s, u"STR"_s, u"DOCFNAME_PREFIX"_s, u"Πρόθεμα"_s, {}, {}, {}}},
                              TVell_AutoDocGeneration::Fourth);
}

// Closes a window and has it deleted before returning. The flag is set first, so it is in place
// when closing begins. A deferred deletion would otherwise wait for the event loop, and the window
// could still be found open by a test that reopens the same record.
void v4Discard(TOxalFormF *window)
{
    window->immed_exit = true;
    window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Tests share one office and one case, so a test that cares about links takes linkCount before
// acting and compares with that, not with a fixed number. Each test inserts its own document type,
// which keeps its template name apart from those of the others.
class TestOneAutoDocV4 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once before the tests and cleanupTestCase once after them, while
    // init and cleanup surround each test function and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void producedFileIsNamedAndLinked_data();
    void producedFileIsNamedAndLinked();
    void writerFindsTheValues();
    void demoDocumentsPrintInGreek_data();
    void demoDocumentsPrintInGreek();
    void producingAgainKeepsTheAction();
    void bareTemplateNameIsTakenFromTheDefaultFolder();
    void exFloatRowHasNoEditorButReachesTheDocument();
    void failingTemplateChangesNoRow();
    void refusedStoreProducesNothing();
    void storedDocumentOpensLockedWithItsValues();
    void missingDocumentOrTypeClosesTheWindow_data();
    void missingDocumentOrTypeClosesTheWindow();
    void invalidDateLeavesTheRowsDate();
    void differingFileNamesColourTheSecondPanel_data();
    void differingFileNamesColourTheSecondPanel();
    void storeAndDeletionReloadTheCaseDocuments();
    void lawyerPickerSetsTheLawyerRow();
    void variablesPageAndBack();
    void postalCodeTakenAndRemoved_data();
    void postalCodeTakenAndRemoved();
    void formattedTextIsStoredAndReadBack();
    void appliedScriptCountsAtTheNextRecalculation();
    void casesCardAndLinkActionsCard();
    void templateOpensFromWhereProductionReadsIt_data();
    void templateOpensFromWhereProductionReadsIt();

private:
    int insertType(const QString &templateName, const QString &indication = v4Indication);
    int insertDocument(int typeId, const QString &fileName, int linkId, const QString &data = {});
    int insertLink(const QString &fileName);
    TOneAutoDocV4F *newComposer(int typeId);
    void setValue(TOneAutoDocV4F *composer, const QString &key, const QVariant &value);
    QVariantList linkRow(int linkId);
    int linkCount();
    QString folder(const QString &name) const { return m_files.folder(name); }
    // A template of the default template folder; its full path.
    QString writeTemplate(const QString &name, const QByteArray &content = v4Template.toLatin1());

    // Declared before m_files, which is opened on it, so that it is destroyed after m_files.
    TTestOffice m_office;
    TLinkedFilesDesk m_files;
    int m_lawyerPicked = 0;
    int m_lawyerAnswer = 1;
};

// The order matters: the office has to run before m_files can open on it, and the folders and
// settings need both. A failed QVERIFY leaves the function at once, and Qt Test then runs none of
// the tests.
void TestOneAutoDocV4::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The product's script functions, as the program registers them at start.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
    QVERIFY(m_files.open(m_office));
    QDir().mkpath(folder(u"out"_s));
    QDir().mkpath(folder(u"templates"_s));
    // Points production's output at the test's own folder. The statement matches on section and
    // name, so it replaces a setting that exists and adds one that does not. The new id is the
    // highest plus one, and coalesce makes it 1 in an empty table.
    m_office.execute(u"update or insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values "
                     "((select coalesce(max(INI_ID), 0) + 1 from T_DBINI), 'DIKOGR_MAIN', 'SAVE_AUTODOC_PATH', ?, 'STR') "
                     "matching (INI_SECTION, INI_VAR)"_s,
                     {folder(u"out"_s)});
    // The folder in which a template stored by its bare name is looked up; writeTemplate writes
    // there.
    m_office.execute(u"update or insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values "
                     "((select coalesce(max(INI_ID), 0) + 1 from T_DBINI), 'DIKOGR_MAIN', 'DEFAULT_TEMPL_PATH', ?, 'STR') "
                     "matching (INI_SECTION, INI_VAR)"_s,
                     {folder(u"templates"_s)});
    // The 1 in YP_DIKAST is expected back in the EN_DIKAST of the link that production makes.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_ARC1, YP_DIKAST) values (?, 'Τ-42', 1)"_s, {v4Case});
    // Puts an opponent on the case, without whom ANTI_NAME_1 would have nobody to name. Person 3
    // is not inserted here, so the test office has to hold it already.
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                     "values (gen_id(GEN_CRY_ID, 1), ?, 3, 2, '+')"_s,
                     {v4Case});
    TVell_Routes &routes = m_files.desk().info.Registry->Routes;
    // Answers the lawyer picker without opening a modal window, which would wait for a user. The
    // choice goes into Var_Arr[0] and the result into ModalResultInt, where the caller looks for
    // them. The members are read at the time of the call, so a test can set them after this point.
    routes.Persons.Vell_SelectUserModal.Fill([this](TOxalFormF *, const QString &) {
        Appl_Info->Var_Arr[0] = m_lawyerPicked;
        Appl_Info->ModalResultInt = m_lawyerAnswer;
        return m_lawyerAnswer;
    });
}

void TestOneAutoDocV4::cleanupTestCase()
{
    m_files.close();
}

void TestOneAutoDocV4::init()
{
    m_files.begin();
    m_lawyerAnswer = 1;
    // Each test and data row starts with an empty output folder, so a file found there was
    // produced by that run. The templates folder is not emptied, and templates written by earlier
    // tests stay in it.
    for (const QFileInfo &file : QDir(folder(u"out"_s)).entryInfoList(QDir::Files))
        QFile::remove(file.absoluteFilePath());
}

// The windows are keyed by their records, so they are closed one by one.
void TestOneAutoDocV4::cleanup()
{
    // The windows are collected first and closed afterwards. v4Discard carries out every pending
    // deletion, not just that of its own window, so closing one may destroy another in the list;
    // the QPointer then turns null and the loop skips it.
    QList<QPointer<TOxalFormF>> open;
    for (QWidget *widget : QApplication::allWidgets())
        if (qobject_cast<TOneAutoDocV4F *>(widget) || dynamic_cast<TTestCaseDocumentsProbe *>(widget))
            open << static_cast<TOxalFormF *>(widget);
    for (const QPointer<TOxalFormF> &window : std::as_const(open))
        if (window)
            v4Discard(window);
    // The windows are gone by now, so none of them is left open past the end of the test's desk.
    m_files.end();
}

// Inserts an active type and returns its id, which is drawn from the generator beforehand so that
// the caller can use it. The template name is stored as given, either a full path or a bare name,
// and the two take different ways at production.
int TestOneAutoDocV4::insertType(const QString &templateName, const QString &indication)
{
    const int id = m_office.query(u"select gen_id(GEN_ADT_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_AUTODOC_TYPES (ADT_ID, ADT_ACTIVE, ADT_NAME, ADT_INDICATION, ADT_FNAME, "
                     "ADT_EN_CATEG, ADT_DEFINITION, ADT_WHEN_INS) values (?, '+', 'Δοκιμαστική Αγωγή', ?, ?, ?, ?, "
                     "'2024-01-01 10:00:00')"_s,
                     {id, indication, templateName, v4ActionType, v4Definition()});
    return id;
}

// Opening for writing truncates, so a template of the same name left by an earlier test is
// replaced. The full path is returned for tests that store it in the type; those that store a bare
// name ignore it.
QString TestOneAutoDocV4::writeTemplate(const QString &name, const QByteArray &content)
{
    const QString path = folder(u"templates/"_s + name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// Links a file name to the case as production would, but without producing anything. The file need
// not exist: the panel tests pass paths such as /d/a.doc only to have them compared.
int TestOneAutoDocV4::insertLink(const QString &fileName)
{
    const int id = m_office.query(u"select gen_id(GEN_RELFILES_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_RELFILES (EN_ID, EN_CATEG, EN_YPOTH, EN_FNAME, EN_MEMO) values (?, ?, ?, ?, 'x')"_s,
                     {id, v4ActionType, v4Case, fileName});
    return id;
}

// Inserts a stored document directly, for tests that open one instead of composing it. A linkId of
// -1 means no related-file action, and data holds the values in their stored form.
int TestOneAutoDocV4::insertDocument(int typeId, const QString &fileName, int linkId, const QString &data)
{
    const int id = m_office.query(u"select gen_id(GEN_ADOC_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_FNAME, ADOC_DATA) "
                     "values (?, ?, ?, ?, ?, ?)"_s,
                     {id, typeId, v4Case, linkId, fileName, data});
    return id;
}

// The document id -1 asks for a new document. The court is then set by hand, so the tests know its
// value whatever the case would propose. A null composer is passed on for the caller's QVERIFY to
// report.
TOneAutoDocV4F *TestOneAutoDocV4::newComposer(int typeId)
{
    auto *composer = Vell_ShowAutoDocV4(-1, v4Case, typeId);
    if (composer)
        setValue(composer, u"COURT"_s, v4Court);
    return composer;
}

// Writes the value straight into the document, past the grid's editors, so the grid has to be
// filled again to show it.
void TestOneAutoDocV4::setValue(TOneAutoDocV4F *composer, const QString &key, const QVariant &value)
{
    composer->AutoDoc.Set_ValueBykey(key, value);
    composer->Grid->Fill();
}

// Tests read the columns by position, so their order in the select is fixed: 1 is the memo, 2 the
// note on making or updating, 6 the file name. A missing row gives an empty list, and value(n) on
// it an invalid variant rather than a crash.
QVariantList TestOneAutoDocV4::linkRow(int linkId)
{
    const auto rows = m_office.query(u"select EN_INT2, EN_MEMO, EN_USRSTR1, EN_FILEUPD, EN_CATEG, EN_YPOTH, EN_FNAME, "
                                     "EN_DIKAST, cast(EN_TIME as date), EN_DATE from T_RELFILES where EN_ID = ?"_s,
                                     {linkId}).rows;
    return rows.isEmpty() ? QVariantList() : rows.first();
}

// Counts the links of the test case only; those on the demo's own case do not enter.
int TestOneAutoDocV4::linkCount()
{
    return m_office.query(u"select count(*) from T_RELFILES where EN_YPOTH = ?"_s, {v4Case}).rows.at(0).at(0).toInt();
}

// A prefix is joined to the name by an underscore. An empty expected name stands for a refusal.
void TestOneAutoDocV4::producedFileIsNamedAndLinked_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no prefix") << QString() << u"00042-ΑΓΩΓΗ.doc"_s;
    QTest::newRow("prefix") << u"ΕΠ"_s << u"ΕΠ_00042-ΑΓΩΓΗ.doc"_s;
    // With this prefix the name would begin with ../ and the file would land outside the output
    // folder.
    QTest::newRow("prefix leaving the folder") << u"../x"_s << QString();
}

// Follows one production from the command to the file, the link row, the document row and the
// panels, or to the refusal when the name is not accepted.
void TestOneAutoDocV4::producedFileIsNamedAndLinked()
{
    QFETCH(QString, prefix);
    QFETCH(QString, fileName);
    const QString templatePath = writeTemplate(u"full.rtf"_s);
    const int links = linkCount();
    auto *composer = newComposer(insertType(templatePath));
    QVERIFY(composer);
    // A new document offers the command that makes both the action and the file, while ToWordL
    // stays hidden. Production swaps the two, as the checks near the end confirm.
    QVERIFY(composer->DoEnAndDocL->isVisible() && composer->DoEnAndDocL->isEnabled());
    QVERIFY(!composer->ToWordL->isVisible());
    setValue(composer, u"DOCFNAME_PREFIX"_s, prefix);
    composer->DoEnAndDocL->trigger();

    // A refused name must leave no trace: no file, no link and nothing opened, just the message.
    if (fileName.isEmpty()) {
        QVERIFY(QDir(folder(u"out"_s)).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(folder(u"x"_s)).entryList(QDir::Files).isEmpty());
        QCOMPARE(linkCount(), links);
        QVERIFY(m_files.messages->last().text.startsWith(u"Μη αποδεκτό όνομα αρχείου"_s));
        QVERIFY(m_files.opened.isEmpty());
        return;
    }
    const QString produced = QDir(folder(u"out"_s)).filePath(fileName);
    QVERIFY(QFileInfo::exists(produced));
    QCOMPARE(m_files.opened, QStringList{produced});
    // Production has set EnID to the new link; before it the field holds -1.
    QVERIFY(composer->EnID > 0);
    const QVariantList link = linkRow(composer->EnID);
    QCOMPARE(link.value(0).toInt(), 2);
    // The memo is the file name without its last extension, followed by the kind: 00042-ΑΓΩΓΗ.doc
    // gives "00042-ΑΓΩΓΗ (Doc)".
    QCOMPARE(link.value(1).toString(), QFileInfo(fileName).completeBaseName() + u" (Doc)"_s);
    QVERIFY(link.value(2).toString().startsWith(u"Δημ: "_s));
    QVERIFY(!link.value(3).isNull());
    QCOMPARE(link.value(4).toInt(), v4ActionType);
    QCOMPARE(link.value(5).toInt(), v4Case);
    QCOMPARE(link.value(6).toString(), produced);
    QCOMPARE(link.value(7).toInt(), 1);
    // The time of the action is stored on its day, the day it was made.
    QCOMPARE(link.value(9).toDateTime().date(), QDate::currentDate());
    QCOMPARE(link.value(8).toDate(), link.value(9).toDateTime().date());
    // The new document was stored on the way, so rec_id now names a row. That row has to point
    // back at the link and the same file, or the two would disagree when the document is opened
    // again.
    const auto stored = m_office.query(u"select ADOC_EN_ID, ADOC_FNAME, ADOC_WHEN_LASTISSUE from T_AUTODOCS "
                                       "where ADOC_ID = ?"_s,
                                       {composer->rec_id.toInt()}).rows;
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).at(0).toInt(), composer->EnID);
    QCOMPARE(stored.at(0).at(1).toString(), produced);
    QVERIFY(!stored.at(0).at(2).isNull());
    QVERIFY(composer->ToWordL->isVisible());
    QVERIFY(!composer->DoEnAndDocL->isVisible());
    QVERIFY(composer->SBar->Panels().Items(0)->Text().startsWith(u" Έκδ: "_s));
    QVERIFY(Test_ProducedDocumentText(produced).contains(u"COURT="_s + v4Court));
}

// Writer reads the produced file as a Word document and finds the court,
// the opponent's name in the genitive and the word of the opponent's gender.
void TestOneAutoDocV4::writerFindsTheValues()
{
    const QString writer = QStandardPaths::findExecutable(u"soffice"_s);
    if (writer.isEmpty())
        QSKIP("LibreOffice is not installed");
    const QString templatePath = writeTemplate(u"writer.rtf"_s);
    auto *composer = newComposer(insertType(templatePath));
    QVERIFY(composer);
    // The recalculation fills the opponent's values, so that the name is known here before it is
    // looked for in the produced file.
    composer->CalcvaluesL->trigger();
    const QString opponent = composer->AutoDoc.Get_ValueBykey(u"ANTI_NAME_1"_s).toString();
    QVERIFY(!opponent.trimmed().isEmpty());
    composer->DoEnAndDocL->trigger();
    QVERIFY(composer->EnID > 0);
    QTemporaryDir converted;
    QProcess soffice;
    // A profile inside the temporary folder keeps this run apart from a LibreOffice already open,
    // which would otherwise take over the request. The UTF8 option keeps the Greek letters in the
    // text output.
    soffice.start(writer, {u"-env:UserInstallation=file://"_s + converted.filePath(u"profile"_s), u"--headless"_s,
                           u"--convert-to"_s, u"txt:Text (encoded):UTF8"_s, u"--outdir"_s, converted.path(),
                           QDir(folder(u"out"_s)).filePath(u"00042-ΑΓΩΓΗ.doc"_s)});
    // Allows up to two minutes, since the first start with an empty profile has to build it.
    QVERIFY(soffice.waitForFinished(120000));
    QFile text(converted.filePath(u"00042-ΑΓΩΓΗ.txt"_s));
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(text.readAll());
    QVERIFY2(content.contains(v4Court), qPrintable(content));
    QVERIFY2(content.contains(opponent.trimmed()), qPrintable(content));
    // Which word appears depends on the gender of person 3, so either is accepted. The space after
    // it shows that the word ends there and the name follows.
    QVERIFY2(content.contains(u"ANTI=εναγομένου "_s) || content.contains(u"ANTI=εναγομένης "_s), qPrintable(content));
}

void TestOneAutoDocV4::demoDocumentsPrintInGreek_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QStringList>("texts");
    // The é of Café is not in Windows-1253, the Greek code page, so a document that relied on that
    // page alone would lose it. The dash, the quotation marks and the euro sign are tried along
    // with it.
    QTest::addColumn<bool>("withFacts");
    // The facts are typed on two lines.
    const QStringList facts{u"Στις 3 Μαρτίου ο εναγόμενος προξένησε ζημιά — «σύγκρουση» σε Café της Αθήνας."_s,
                            u"Η ζημιά εκτιμάται σε 12.500,50 €."_s};
    // The first two texts are both typed and expected; the amount is only expected in the print.
    // The types 1 and 2 belong to the demo data and are not made by insertType.
    QTest::newRow("claim") << 1 << u"Agogi.rtf"_s << facts + QStringList{u"12.500,50"_s} << true;
    QTest::newRow("out-of-court notice") << 2 << u"ExodikiDilosi.rtf"_s
                                         << QStringList{u"το ποσό των 3.200,00 ευρώ εντός 5 ημερών"_s} << false;
}

// The demo's documents on the demo claim's case, proposed and made in the
// composer, print in a word processor with every value in Greek, the
// court proposed from the case, the amount and the date in the office's forms.
void TestOneAutoDocV4::demoDocumentsPrintInGreek()
{
    QFETCH(int, type);
    QFETCH(QString, templ);
    QFETCH(QStringList, texts);
    QFETCH(bool, withFacts);
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
    // The demo templates are taken from the source tree, so TAVRION_SOURCE_DIR has to be set;
    // without it the copy below fails.
    const QString demoTemplate = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesRtf/Dikografa/"_s + templ;
    // QFile::copy does not overwrite, so a copy left in the folder has to go first.
    QFile::remove(folder(u"templates/"_s + templ));
    QVERIFY(QFile::copy(demoTemplate, folder(u"templates/"_s + templ)));
    // The join brings the name of the case's court, which the composer is later expected to
    // propose by itself.
    const auto claimCase = m_office.query(u"select YP_ID, MPL_NAME from T_YPOTHES join T_MPL on MPL_ID = YP_DIKAST "
                                          "where YP_ARC1 = 'Α-101/2026'"_s).rows;
    QCOMPARE(claimCase.size(), 1);
    // The office works under the Greek regional settings.
    const TavrionOfficeLocale office;
    auto *composer = Vell_ShowAutoDocV4(-1, claimCase.at(0).at(0).toInt(), type);
    QVERIFY(composer);
    composer->CalcvaluesL->trigger();
    if (withFacts) {
        // F2 opens the editor of the current cell, so the value cell of the facts has to be made
        // current first.
        composer->Grid->setCurrentCell(composer->AutoDoc.Get_DataIdxBykey(u"FACTS"_s), TVell_AutoDocV4Grid::ValueColumn);
        QTest::keyClick(composer->Grid, Qt::Key_F2);
        auto *editor = composer->Grid->findChild<QPlainTextEdit *>();
        QVERIFY(editor);
        TTestWindowDriver::typeText(editor, texts.at(0));
        // Return starts a new line in this editor and Tab ends the editing, so both lines reach
        // the row as one value.
        QTest::keyClick(editor, Qt::Key_Return);
        TTestWindowDriver::typeText(editor, texts.at(1));
        QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(composer->AutoDoc.Get_ValueBykey(u"FACTS"_s).toString().endsWith(texts.at(1)));
    }
    composer->DoEnAndDocL->trigger();
    QVERIFY(composer->EnID > 0);
    // init has emptied the folder, so the single file is this document's, and its name need not be
    // known.
    const QStringList produced = QDir(folder(u"out"_s)).entryList(QDir::Files);
    QCOMPARE(produced.size(), 1);
    QString error;
    // simplified turns line breaks and runs of spaces into single spaces, so a text is found even
    // where the page wraps it. A result beginning with "<" is treated as a failure, with the
    // reason in error.
    const QString text = printedTextOf(QDir(folder(u"out"_s)).filePath(produced.first()), &error).simplified();
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error));
    QStringList expected = texts;
    expected << QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    if (withFacts) {
        // Each line of the facts is a line of the document.
        expected << texts.at(0) + u' ' + texts.at(1);
        const QString court = claimCase.at(0).at(1).toString();
        QCOMPARE(composer->AutoDoc.Get_ValueBykey(u"COURT"_s).toString(), court);
        expected << court;
    }
    // The printed text was simplified, so the values are simplified too; otherwise a double space
    // in an address would count as a difference.
    for (const QString &key : {u"ANTI_NAME_1"_s, u"ANTI_ADDR_1"_s, u"CASE_ARC"_s})
        expected << composer->AutoDoc.Get_ValueBykey(key).toString().simplified();
    for (const QString &value : std::as_const(expected)) {
        // Any text contains the empty string, so a value that was never filled would pass the next
        // check unnoticed.
        QVERIFY(!value.isEmpty());
        QVERIFY2(text.contains(value), qPrintable(value + u'\n' + text));
    }
}

void TestOneAutoDocV4::producingAgainKeepsTheAction()
{
    const QString templatePath = writeTemplate(u"again.rtf"_s);
    auto *composer = newComposer(insertType(templatePath));
    QVERIFY(composer);
    composer->DoEnAndDocL->trigger();
    const int linkId = composer->EnID;
    QVERIFY(linkId > 0);
    // Counted after the first production, so that the second one must add nothing.
    const int links = linkCount();
    // The new prefix changes the file name, which makes the update visible: the same link row
    // moves on to Β_00042-ΑΓΩΓΗ.doc, and its note from "Δημ: " to "Ενημ: ".
    setValue(composer, u"DOCFNAME_PREFIX"_s, u"Β"_s);
    composer->ToWordL->trigger();
    QCOMPARE(composer->EnID, linkId);
    QCOMPARE(linkCount(), links);
    const QVariantList link = linkRow(linkId);
    QVERIFY(link.value(2).toString().startsWith(u"Ενημ: "_s));
    QCOMPARE(link.value(1).toString(), u"Β_00042-ΑΓΩΓΗ (Doc)"_s);
    QCOMPARE(link.value(6).toString(), QDir(folder(u"out"_s)).filePath(u"Β_00042-ΑΓΩΓΗ.doc"_s));
    QCOMPARE(composer->Adoc_Fname, link.value(6).toString());
}

// The type stores just "bare.rtf", so the file can only be produced if the name is completed with
// the folder from DEFAULT_TEMPL_PATH.
void TestOneAutoDocV4::bareTemplateNameIsTakenFromTheDefaultFolder()
{
    writeTemplate(u"bare.rtf"_s);
    auto *composer = newComposer(insertType(u"bare.rtf"_s));
    QVERIFY(composer);
    composer->DoEnAndDocL->trigger();
    QVERIFY(QFileInfo::exists(QDir(folder(u"out"_s)).filePath(u"00042-ΑΓΩΓΗ.doc"_s)));
}

void TestOneAutoDocV4::exFloatRowHasNoEditorButReachesTheDocument()
{
    writeTemplate(u"extra.rtf"_s);
    auto *composer = newComposer(insertType(u"extra.rtf"_s));
    QVERIFY(composer);
    setValue(composer, u"EXTRA"_s, 777.0);
    const int row = composer->AutoDoc.Get_DataIdxBykey(u"EXTRA"_s);
    // The row holds 777, yet its cell is empty and not editable. The value still has to reach the
    // document, which the last check reads from the file.
    QTableWidgetItem *cell = composer->Grid->item(row, TVell_AutoDocV4Grid::ValueColumn);
    QCOMPARE(cell->text(), QString());
    QVERIFY(!(cell->flags() & Qt::ItemIsEditable));
    composer->DoEnAndDocL->trigger();
    QVERIFY(Test_ProducedDocumentText(QDir(folder(u"out"_s)).filePath(u"00042-ΑΓΩΓΗ.doc"_s)).contains(u"EXTRA=777"_s));
}

void TestOneAutoDocV4::failingTemplateChangesNoRow()
{
    // The template scans a data set that does not exist, so production fails while the template is
    // being filled.
    writeTemplate(u"broken.rtf"_s, "{\\rtf1\\ansi \\\\SCAN(NOSUCHSET)\\\\ \\\\ENDSCAN\\\\\\par}");
    auto *composer = newComposer(insertType(u"broken.rtf"_s));
    QVERIFY(composer);
    const int links = linkCount();
    composer->DoEnAndDocL->trigger();
    QVERIFY2(m_files.messages->last().text.startsWith(u"Η Δημιουργία του Εγγράφου Απέτυχε!<br>("_s),
             qPrintable(m_files.messages->last().text));
    QCOMPARE(linkCount(), links);
    QCOMPARE(composer->EnID, -1);
    // The document row exists even so, because storing comes before producing. Only its link and
    // file name remain unset, as they are written for a successful production.
    const auto stored = m_office.query(u"select ADOC_EN_ID, ADOC_FNAME from T_AUTODOCS where ADOC_ID = ?"_s,
                                       {composer->rec_id.toInt()}).rows;
    QCOMPARE(stored.at(0).at(0).toInt(), -1);
    QVERIFY(stored.at(0).at(1).toString().isEmpty());
    QVERIFY(m_files.opened.isEmpty());
}

// The document is stored before it is produced; when the server refuses the
// store, nothing is produced or linked and the composer keeps what was typed.
void TestOneAutoDocV4::refusedStoreProducesNothing()
{
    const QString refusal = u"Ο διακομιστής αρνείται το έγγραφο"_s;
    // The server itself is made to refuse: a trigger raises this exception on every insert into
    // T_AUTODOCS. The text is put between single quotes in the statement, so it must not contain
    // one.
    m_office.execute(u"create exception E_TEST_REFUSE_ADOC '%1'"_s.arg(refusal));
    m_office.execute(u"create trigger TRG_TEST_REFUSE_ADOC for T_AUTODOCS active before insert position 0 as "
                     "begin exception E_TEST_REFUSE_ADOC; end"_s);
    m_office.execute(u"grant usage on exception E_TEST_REFUSE_ADOC to trigger TRG_TEST_REFUSE_ADOC"_s);
    // Runs however the test ends, including a failed check, since a trigger left behind would
    // refuse the documents of later tests. The trigger goes first because it depends on the
    // exception.
    const auto stopRefusing = qScopeGuard([this] {
        m_office.execute(u"drop trigger TRG_TEST_REFUSE_ADOC"_s);
        m_office.execute(u"drop exception E_TEST_REFUSE_ADOC"_s);
    });
    auto *composer = newComposer(insertType(writeTemplate(u"refused.rtf"_s)));
    QVERIFY(composer);
    const int links = linkCount();
    // The user presses the command once the window shows it.
    QTRY_VERIFY(composer->RecToolBar->widgetForAction(composer->DoEnAndDocL)->isVisible());
    TTestLongRunProbe::pressCommand(composer, composer->DoEnAndDocL);
    // The message may come after the press returns, so it is waited for before the last one is
    // read.
    QTRY_VERIFY(m_files.messages->count() > 0);
    QVERIFY2(m_files.messages->last().text.contains(refusal), qPrintable(m_files.messages->last().text));
    QVERIFY(QDir(folder(u"out"_s)).entryList(QDir::Files).isEmpty());
    QCOMPARE(linkCount(), links);
    QVERIFY(m_files.opened.isEmpty());
    QVERIFY(composer->isVisible());
    // The window stays open with the typed court, so the user can try again without losing
    // anything.
    QCOMPARE(composer->AutoDoc.Get_ValueBykey(u"COURT"_s).toString(), v4Court);
}

void TestOneAutoDocV4::storedDocumentOpensLockedWithItsValues()
{
    const int typeId = insertType(u"bare.rtf"_s);
    // The stored form is the key, the separator <@||@> and the value.
    const int id = insertDocument(typeId, {}, -1, u"COURT<@||@>ΕΙΡΗΝΟΔΙΚΕΙΟ"_s);
    // Opened directly and not through newComposer, which would overwrite the stored court.
    auto *composer = Vell_ShowAutoDocV4(id, v4Case, typeId);
    QVERIFY(composer);
    QCOMPARE(composer->AutoDoc.Get_ValueBykey(u"COURT"_s).toString(), u"ΕΙΡΗΝΟΔΙΚΕΙΟ"_s);
    QCOMPARE(composer->BasCaption(), u"Στοιχεία Σύνταξης Δικογράφου [ID Υπόθεσης: 42]"_s);
    QCOMPARE(composer->HeadingLabel->text(), u"Πρότυπο: %1  <b>Δοκιμαστική Αγωγή</b>"_s.arg(typeId));
    // A stored document opens for reading: its commands, the text editor and the grid stay closed
    // until DoEnterEditL is triggered.
    for (QAction *action : {composer->DoEnAndDocL, composer->CalcvaluesL, composer->SelectDikigL,
                            composer->GetEltaCodeL})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(composer->RtfEditor->rve->isReadOnly());
    QVERIFY(composer->Grid->Locked());
    composer->DoEnterEditL->trigger();
    QVERIFY(composer->DoEnAndDocL->isEnabled());
    QVERIFY(composer->CalcvaluesL->isEnabled());
    QVERIFY(!composer->RtfEditor->rve->isReadOnly());
    QVERIFY(composer->SBar->Panels().Items(0)->Text() == u" Δεν έχει Εκδοθεί"_s);
}

void TestOneAutoDocV4::missingDocumentOrTypeClosesTheWindow_data()
{
    QTest::addColumn<int>("documentId");
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("message");
    // The document id does not exist, so the type does not matter here. In the next row -1 asks
    // for a new document, and the missing type is what stops it.
    QTest::newRow("no such document") << 987654 << 1 << u"Δεν υπάρχει εγγραφή με ID: 987654!!!"_s;
    QTest::newRow("no such type") << -1 << 987654 << u"Ανύπαρκτος Τύπος Δικογράφου!!!"_s;
}

void TestOneAutoDocV4::missingDocumentOrTypeClosesTheWindow()
{
    QFETCH(int, documentId);
    QFETCH(int, typeId);
    QFETCH(QString, message);
    QVERIFY(!Vell_ShowAutoDocV4(documentId, v4Case, typeId));
    QCOMPARE(m_files.messages->last().text, message);
    QCOMPARE(m_files.messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    // The call returns null at once, but the window may be taken off the list only when events
    // run, hence the wait.
    QTRY_COMPARE(FindOpenWindow(VellKind_AutoDocV4, documentId), -1);
}

void TestOneAutoDocV4::invalidDateLeavesTheRowsDate()
{
    auto *composer = newComposer(insertType(u"bare.rtf"_s));
    QVERIFY(composer);
    const TDateTime date = Oxal_EncodeDate(2026, 3, 14);
    setValue(composer, u"DOC_DATE"_s, date);
    const int row = composer->AutoDoc.Get_DataIdxBykey(u"DOC_DATE"_s);
    const QString shown = composer->Grid->item(row, TVell_AutoDocV4Grid::ValueColumn)->text();
    // The cell shows the date as day, month and year, followed by more text in brackets; 14 March
    // 2026 gives " 14.03.2026   (".
    QVERIFY(shown.startsWith(u" 14.03.2026   ("_s));
    composer->Grid->setCurrentCell(row, TVell_AutoDocV4Grid::ValueColumn);
    composer->Grid->editItem(composer->Grid->item(row, TVell_AutoDocV4Grid::ValueColumn));
    auto *editor = composer->Grid->findChild<TOxalDateEdit *>();
    QVERIFY(editor);
    // Neither day 45 nor month 13 exists, so Return must leave the row's date as it was.
    editor->setText(u"45.13.2026"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(Oxal_SafeVarToDate(composer->AutoDoc.Get_ValueBykey(u"DOC_DATE"_s)), date);
    QCOMPARE(composer->Grid->item(row, TVell_AutoDocV4Grid::ValueColumn)->text(), shown);
    // The colour is a passing signal, so it is checked right after the key. It then clears by
    // itself, and the editor shows the row's date again.
    QVERIFY(editor->styleSheet().contains(u"background"_s));
    QTRY_VERIFY(editor->styleSheet().isEmpty());
    QCOMPARE(editor->Date(), date);
}

void TestOneAutoDocV4::differingFileNamesColourTheSecondPanel_data()
{
    QTest::addColumn<QString>("documentFile");
    QTest::addColumn<QString>("linkFile");
    QTest::addColumn<bool>("red");
    // The names differ only in the case of their letters, which counts as the same file.
    QTest::newRow("same file") << u"/d/A.doc"_s << u"/d/a.DOC"_s << false;
    QTest::newRow("other file") << u"/d/a.doc"_s << u"/d/b.doc"_s << true;
}

void TestOneAutoDocV4::differingFileNamesColourTheSecondPanel()
{
    QFETCH(QString, documentFile);
    QFETCH(QString, linkFile);
    QFETCH(bool, red);
    const int typeId = insertType(u"bare.rtf"_s);
    // The link is inserted first, because the document row needs its id. The document and its link
    // now each name a file, and the panel compares the two.
    auto *composer = Vell_ShowAutoDocV4(insertDocument(typeId, documentFile, insertLink(linkFile)), v4Case, typeId);
    QVERIFY(composer);
    const TOxalHTMLStatusPanel *panel = composer->SBar->Panels().Items(1);
    QCOMPARE(panel->Color() == clOxalRed, red);
    QCOMPARE(panel->Text().contains(u"#FFFF00"_s), red);
    QCOMPARE(composer->toolTip().startsWith(u"Προσοχή! Παραπομπές σε Διαφορετικά Αρχεία"_s), red);
    QVERIFY(composer->ToWordL->isVisible());
    QVERIFY(composer->EnCardL->isEnabled());
}

void TestOneAutoDocV4::storeAndDeletionReloadTheCaseDocuments()
{
    // A probe stands in for the window of the case's documents and records each reload it is asked
    // for.
    auto *probe = TOxalFormF::CreateMDI<TTestCaseDocumentsProbe>(VellKind_CaseAutoDocs, v4Case, true, false);
    QVERIFY(probe);
    probe->AcceptMessages = true;
    const QString linked = m_files.makeFile(u"kept.doc"_s);
    const int linkId = insertLink(linked);
    auto *composer = newComposer(insertType(u"bare.rtf"_s));
    QVERIFY(composer);
    QCOMPARE(composer->BasCaption(), u"Στοιχεία Σύνταξης Νέου Δικογράφου [ID Υπόθεσης: 42]"_s);
    // The link is attached by hand, so the document has one without any production, and its fate
    // at deletion can be watched.
    composer->EnID = linkId;
    composer->DoStoreRecL->trigger();
    QCOMPARE(composer->BasCaption(), u"Στοιχεία Σύνταξης Δικογράφου [ID Υπόθεσης: 42]"_s);
    const int id = composer->rec_id.toInt();
    QVERIFY(id > 0);
    // The request arrives through the event loop, so it is waited for. The list grows with each
    // reload: one entry after the store, two after the deletion.
    QTRY_COMPARE(probe->reloads, QList<int>{v4Case});
    QCOMPARE(m_office.query(u"select ADOC_TYPE, ADOC_YPOTH, ADOC_USER_INS from T_AUTODOCS where ADOC_ID = ?"_s, {id})
                 .rows.at(0).at(1).toInt(),
             v4Case);
    // The answer is queued before the command, which asks for confirmation and would otherwise
    // find no reply ready.
    m_files.messages->queueAnswer(2);
    composer->DoDeleteL->trigger();
    QCOMPARE(m_files.messages->last().text, u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    QTRY_COMPARE(probe->reloads, (QList<int>{v4Case, v4Case}));
    QVERIFY(m_office.query(u"select ADOC_ID from T_AUTODOCS where ADOC_ID = ?"_s, {id}).rows.isEmpty());
    // Deleting the document leaves the related-file action and the file on disk untouched.
    QCOMPARE(linkRow(linkId).value(6).toString(), linked);
    QVERIFY(QFileInfo::exists(linked));
}

void TestOneAutoDocV4::lawyerPickerSetsTheLawyerRow()
{
    auto *composer = newComposer(insertType(u"bare.rtf"_s));
    QVERIFY(composer);
    // The lawyer is the user who is logged in, a person certain to exist in the office.
    m_lawyerPicked = m_files.desk().client.user.User_id;
    composer->SelectDikigL->trigger();
    const int row = composer->AutoDoc.Get_DataIdxBykey(u"LAWYER"_s);
    QCOMPARE(composer->AutoDoc.LawyerID(), m_lawyerPicked);
    QCOMPARE(composer->Grid->item(row, TVell_AutoDocV4Grid::ValueColumn)->text(), composer->AutoDoc.LawyerDispName());
    // Two empty texts would pass the comparison above, so the name itself has to be more than one
    // character long.
    QVERIFY(composer->AutoDoc.LawyerDispName().size() > 1);
    QVERIFY(composer->is_changed);
}

void TestOneAutoDocV4::variablesPageAndBack()
{
    auto *composer = newComposer(insertType(u"bare.rtf"_s));
    QVERIFY(composer);
    // Showing the variables hides the card's tab and the toolbar, so the button is the way back;
    // it restores both and hides the page at index 2 again.
    composer->DisplayVarL->trigger();
    QCOMPARE(composer->Pages->currentWidget(), composer->VarsPage);
    QVERIFY(!composer->Pages->isTabVisible(0));
    QVERIFY(composer->VarsMemo->toPlainText().contains(u"COURT="_s + v4Court));
    // isHidden reports an explicit hide, whereas isVisible would depend on the parent windows as
    // well.
    QVERIFY(composer->RecToolBar->isHidden());
    composer->BackToCardB->click();
    QCOMPARE(composer->Pages->currentIndex(), 0);
    QVERIFY(!composer->Pages->isTabVisible(2));
    QVERIFY(!composer->RecToolBar->isHidden());
}

// The answer is the number of the pressed button, counted from 1 in the order in which the
// question lists them: cancel, remove, remove and return.
void TestOneAutoDocV4::postalCodeTakenAndRemoved_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("returned");
    QTest::newRow("cancel") << 1 << false << false;
    QTest::newRow("removed") << 2 << true << false;
    QTest::newRow("returned to the list") << 3 << true << true;
}

void TestOneAutoDocV4::postalCodeTakenAndRemoved()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    QFETCH(bool, returned);
    auto *composer = newComposer(insertType(u"bare.rtf"_s));
    QVERIFY(composer);
    composer->GetEltaCodeL->trigger();
    const QString code = composer->EltaCodeEd->Code();
    // A code has thirteen characters: RE, nine digits and GR.
    QVERIFY2(QRegularExpression(u"^RE\\d{9}GR$"_s).match(code).hasMatch(), qPrintable(code));
    QVERIFY(composer->is_changed);
    // A second request is refused while a code is filled in, so no further code is taken and the
    // first one stays.
    composer->GetEltaCodeL->trigger();
    QCOMPARE(m_files.messages->last().text, u"Υπάρχει ήδη Κωδ.Συστημένου Συμπληρωμένος!!!"_s);
    QCOMPARE(composer->EltaCodeEd->Code(), code);
    composer->DoStoreRecL->trigger();
    const int id = composer->rec_id.toInt();
    // Reads the code from the server rather than from the window, so it shows what was really
    // stored. Trimming drops padding, so that a blank column counts as empty.
    const auto storedCode = [this, id] {
        return m_office.query(u"select ADOC_ELTA_CODE from T_AUTODOCS where ADOC_ID = ?"_s, {id})
            .rows.at(0).at(0).toString().trimmed();
    };
    QCOMPARE(storedCode(), code);

    composer->ClearEltaCodeL->trigger();
    QVERIFY(m_files.messages->last().text.startsWith(u"Για να μπορέσετε να διαγράψετε"_s));
    // Clearing works only after a double click has armed the field, which guards against removing
    // a code by accident. The arming lasts for one attempt, and even a cancelled question ends it.
    QTest::mouseDClick(composer->EltaCodeEd, Qt::LeftButton);
    QVERIFY(composer->EltaCodeEd->Armed());
    m_files.messages->queueAnswer(answer);
    composer->ClearEltaCodeL->trigger();
    QCOMPARE(m_files.messages->last().buttons,
             (QStringList{u"Ά&κυρο"_s, u"Αφαίρεση"_s, u"Αφαίρεση/Επιστροφή σε Λίστα!"_s}));
    QVERIFY(!composer->EltaCodeEd->Armed());
    // No store command is given after the answer, so the removal has to reach the document's row
    // by itself.
    QCOMPARE(storedCode().isEmpty(), cleared);
    // The code goes back to the pool only with the third answer; plain removal takes it off the
    // document without making it available again.
    const bool inPool =
        !m_office.query(u"select ELTARET_CODE from T_ELTA_RETURNS where ELTARET_CODE = ?"_s, {code}).rows.isEmpty();
    QCOMPARE(inPool, returned);
}

void TestOneAutoDocV4::formattedTextIsStoredAndReadBack()
{
    const int typeId = insertType(u"bare.rtf"_s);
    auto *composer = newComposer(typeId);
    QVERIFY(composer);
    composer->RtfEditor->rve->setPlainText(u"Ελεύθερο κείμενο δικογράφου"_s);
    QVERIFY(composer->is_changed);
    composer->DoStoreRecL->trigger();
    const int id = composer->rec_id.toInt();
    // The window is deleted first; while it was open, showing the same document could bring it
    // back instead of reading the row.
    v4Discard(composer);
    QCOMPARE(FindOpenWindow(VellKind_AutoDocV4, id), -1);
    auto *again = Vell_ShowAutoDocV4(id, v4Case, typeId);
    QVERIFY(again);
    QCOMPARE(again->RtfEditor->rve->toPlainText(), u"Ελεύθερο κείμενο δικογράφου"_s);
    // The grid's values are stored together with the free text, so both have to survive the round
    // trip.
    QCOMPARE(again->AutoDoc.Get_ValueBykey(u"COURT"_s).toString(), v4Court);
}

void TestOneAutoDocV4::appliedScriptCountsAtTheNextRecalculation()
{
    auto *composer = newComposer(insertType(u"bare.rtf"_s));
    QVERIFY(composer);
    QVERIFY(!composer->Pages->isTabVisible(composer->Pages->indexOf(composer->ScriptPage)));
    // The script page is hidden here, but its editor can still be filled. The script sets the
    // court in Post_Init, so the change shows as soon as a recalculation runs it.
    composer->ScriptEd->setPlainText(u"procedure Post_Init;\r\nbegin\r\n  Set_Value('COURT', 'ΑΠΟ ΣΚΡΙΠΤ');\r\nend;"
                                     "\r\n\r\nbegin\r\nend."_s);
    // The script has been typed but not applied, so this recalculation still keeps the court set
    // by newComposer.
    composer->CalcvaluesL->trigger();
    QCOMPARE(composer->AutoDoc.Get_ValueBykey(u"COURT"_s).toString(), v4Court);
    composer->ApplyScriptB->click();
    composer->CalcvaluesL->trigger();
    QCOMPARE(composer->AutoDoc.Get_ValueBykey(u"COURT"_s).toString(), u"ΑΠΟ ΣΚΡΙΠΤ"_s);
    const int row = composer->AutoDoc.Get_DataIdxBykey(u"COURT"_s);
    // The grid puts a space before the text of a cell, which the value itself does not have.
    QCOMPARE(composer->Grid->item(row, TVell_AutoDocV4Grid::ValueColumn)->text(), u" ΑΠΟ ΣΚΡΙΠΤ"_s);
}

void TestOneAutoDocV4::casesCardAndLinkActionsCard()
{
    TVell_CasesRoutes &cases = m_files.desk().info.Registry->Routes.Cases;
    QVariantList caseCard;
    bool actionCard = false;
    // The recorders replace the two cards, so no window opens and the arguments can be checked.
    cases.Vell_ShowCaseCard.FillWithRecorder([&caseCard](const QString &, const QVariantList &args) { caseCard = args; });
    cases.Vell_ShowEnCard.FillWithRecorder([&actionCard](const QString &, const QVariantList &) { actionCard = true; });
    const int typeId = insertType(u"bare.rtf"_s);
    const QString produced = m_files.makeFile(u"cards.doc"_s);
    auto *composer = Vell_ShowAutoDocV4(insertDocument(typeId, produced, insertLink(produced)), v4Case, typeId);
    QVERIFY(composer);
    composer->CaseCardL->trigger();
    QCOMPARE(caseCard, QVariantList{v4Case});
    composer->EnCardL->trigger();
    QVERIFY(actionCard);
    composer->OpenExistingDocL->trigger();
    QCOMPARE(m_files.opened, QStringList{produced});
    // The recorders hold references to local variables, so they are removed before those go out of
    // scope.
    cases.Vell_ShowCaseCard.Clear();
    cases.Vell_ShowEnCard.Clear();
}

void TestOneAutoDocV4::templateOpensFromWhereProductionReadsIt_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<bool>("opened");
    QTest::newRow("bare name") << u"opened.rtf"_s << true;
    QTest::newRow("missing") << u"/no/such/folder/none.rtf"_s << false;
}

void TestOneAutoDocV4::templateOpensFromWhereProductionReadsIt()
{
    QFETCH(QString, templateName);
    QFETCH(bool, opened);
    // The file is written for both rows, so in the missing one nothing may be opened in its place,
    // not even a template that does exist.
    const QString path = writeTemplate(u"opened.rtf"_s);
    auto *composer = newComposer(insertType(templateName));
    QVERIFY(composer);
    composer->EditTemplL->trigger();
    QCOMPARE(m_files.opened, opened ? QStringList{path} : QStringList());
    if (!opened)
        QVERIFY(m_files.messages->last().text.startsWith(u"Το αρχείο του Επιλεγμένου πρτύπου<br>"_s));
}

// Supplies main with a QApplication, which the windows need. The moc output is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestOneAutoDocV4)
#include "tst_OneAutoDocV4.moc"
