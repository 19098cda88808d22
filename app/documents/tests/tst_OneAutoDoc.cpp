// The composer of earlier-generation documents against the test office,
// offscreen: the parameter rows of a definition with the stored values laid
// over them, the values read back by kind, the file it names, writes and
// links, the template's opponent sets, a cell that does not convert, a type
// without tag, the postal code's removal, a missing type and the reload of
// the case's documents.

#include "ComposerTestSupport.h"
#include "EarlierAutoDocTestSupport.h"
#include "LinkedFilesTestSupport.h"

#include <Ek_RichText.h>
#include <Oxal_DataSet.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AutoDocParamSheet.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_EltaCodeEdit.h>
#include <Vell_OneAutoDocF.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QLocale>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The number also stands in expected texts: the produced file is named 00123-AGOGI.doc and the
// window captions end in [ID Υπόθεσης: 123]. Changing it here means changing those literals too.
constexpr int earlierCase = 123;
// Goes into the type's ADT_EN_CATEG in insertType and is expected again as EN_CATEG of the link
// row, which shows that production carries the category over from the type.
constexpr int earlierActionType = 72;
const QString earlierTag = u"AGOGI"_s;
// Four backslashes in the source are two in the file, and RTF reads those two as one literal
// backslash, so the document text holds \COURT\. One placeholder takes a row of the sheet, the
// other two take a column of the data sets Anti2Q and Anti1Q. The text is pure ASCII, so writing
// it with toLatin1 loses nothing.
const QString earlierTemplate = u"{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard "
                                "COURT=\\\\COURT\\\\ OTHER=\\\\Anti2Q.SY_LNAME\\\\ "
                                "MAIN=\\\\Anti1Q.SY_LNAME\\\\\\par}"_s;

// Six ordinary lines with an opponent and a lawyer word pair and blank
// lines among them.
QString earlierDefinition()
{
    // The fields run person, kind, key, description, parameters, source, value, script. NAME
    // stands twice, for persons 1 and 2, so a key alone does not identify a row. The word αρχικό
    // of MEMO sits in the source field and not in the value field, which is why MEMO can still
    // read empty after loading.
    return QStringList{earlierDefinitionLine({u"0"_s, u"STR"_s, u"COURT"_s, u"Δικαστήριο"_s, {}, {}, {}, {}}),
                       u"   "_s,
                       earlierDefinitionLine({u"1"_s, u"STR"_s, u"NAME"_s, u"Αντίδικος 1"_s, {}, {}, {}, {}}),
                       earlierDefinitionLine({u"0"_s, u"ANTI"_s, u"KATHOY_?"_s, u"Καθ' ου"_s, {}, u"καθ'ου|καθ'ης"_s}),
                       earlierDefinitionLine({u"2"_s, u"STR"_s, u"NAME"_s, u"Αντίδικος 2"_s, {}, {}, {}, {}}),
                       {},
                       earlierDefinitionLine({u"0"_s, u"INT"_s, u"DOSEIS"_s, u"Δόσεις"_s, {}, {}, {}, {}}),
                       earlierDefinitionLine({u"0"_s, u"LAWYER"_s, u"LAWYER_D"_s, u"Διορισμένος"_s, {}, u"ος|η"_s}),
                       earlierDefinitionLine({u"0"_s, u"DATE"_s, u"DAY"_s, u"Ημερομηνία"_s, {}, {}, {}, {}}),
                       earlierDefinitionLine({u"0"_s, u"STRBIG"_s, u"MEMO"_s, u"Σημείωμα"_s, u"HAS_DEFAULT_VALUE"_s,
                                    u"αρχικό"_s, {}, {}})}
        .join(u"\r\n"_s);
}

// One line of the stored data as the composer writes it: person 1, key NAME and value Πρώτος give
// 1<@||@>NAME<@||@>Πρώτος. The tests below spell the separator out in their expected texts.
QString earlierStored(const QString &person, const QString &key, const QString &value)
{
    return person + Vell_AutoDocFieldSeparator + key + Vell_AutoDocFieldSeparator + value;
}

} // namespace

// The test office and its desk are shared by the whole run, and rows written to the database stay
// there for later tests. Tests that need a type of their own insert one, open a composer on it,
// type into the sheet, trigger the window's actions, and then compare the rules' table, the
// database, the recorded messages and the output folder. cleanup closes the windows whether the
// test passed or not.
class TestOneAutoDoc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase and cleanupTestCase once, and init and cleanup around every test
    // function and every data row of it. A slot ending in _data fills the table for the test of
    // the same name, so the two names must change together.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void definitionRowsTakeTheirStoredValues();
    void valuesAreShownAndReadBackByKind_data();
    void valuesAreShownAndReadBackByKind();
    void producedFileIsNamedLinkedAndOverwritten();
    void refusedTagProducesNothing_data();
    void refusedTagProducesNothing();
    void variablesPageAndBack();
    void cellThatDoesNotConvertStopsProductionAndStore();
    void postalCodeRemoved_data();
    void postalCodeRemoved();
    void missingTypeOrDocumentClosesTheWindow_data();
    void missingTypeOrDocumentClosesTheWindow();
    void storeReloadsTheCaseDocuments();
    void demoStayApplicationOpensWithItsValues();
    void proposalsWaitForF8();

private:
    int insertType(const QString &tag = earlierTag);
    int insertDocument(int typeId, const QString &data);
    TOneAutoDocF *newComposer(int typeId);
    // Needed beside RowOfKey because the definition has a NAME row for person 1 and another for
    // person 2.
    int rowOf(TOneAutoDocF *composer, const QString &person, const QString &key) const;
    void type(TOneAutoDocF *composer, const QString &key, const QString &text);
    QString cell(TOneAutoDocF *composer, const QString &key) const;
    QString folder(const QString &name) const { return m_files.folder(name); }

    // Declared before m_files, which is opened on it, so the desk is destroyed first and the
    // office last.
    TTestOffice m_office;
    TLinkedFilesDesk m_files;
    // Surnames read from the office in initTestCase rather than fixed here, so the produced text
    // can be compared whatever the first two persons are called.
    QString m_mainName;
    QString m_otherName;
};

void TestOneAutoDoc::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    QVERIFY(m_files.open(m_office));
    // QFile does not create missing folders, so both must exist before the template is written
    // below and before a composer saves into the output folder.
    QDir().mkpath(folder(u"out"_s));
    QDir().mkpath(folder(u"templates"_s));
    // The statement matches on section and variable name: a setting that already exists is
    // overwritten, and otherwise a row is added under the highest INI_ID plus one, or 1 in an
    // empty table.
    for (const auto &[name, path] : {std::pair{u"SAVE_AUTODOC_PATH"_s, folder(u"out"_s)},
                                     std::pair{u"DEFAULT_TEMPL_PATH"_s, folder(u"templates"_s)}})
        m_office.execute(u"update or insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values "
                         "((select coalesce(max(INI_ID), 0) + 1 from T_DBINI), 'DIKOGR_MAIN', ?, ?, 'STR') "
                         "matching (INI_SECTION, INI_VAR)"_s,
                         {name, path});
    // The file name must stay the one insertType puts into ADT_FNAME. Closing the file flushes it,
    // so a composer opened later reads the complete template.
    QFile templ(folder(u"templates/earlier.rtf"_s));
    QVERIFY(templ.open(QIODevice::WriteOnly));
    templ.write(earlierTemplate.toLatin1());
    templ.close();
    // Ordered by ID so that the choice of the two persons is the same on each run. Both need a
    // surname, since the test of the produced file looks for it in the text.
    const auto persons =
        m_office.query(u"select first 2 SY_ID, SY_LNAME from T_SYNALL where SY_LNAME <> '' order by SY_ID"_s).rows;
    QCOMPARE(persons.size(), 2);
    m_mainName = persons.at(0).at(1).toString();
    m_otherName = persons.at(1).at(1).toString();
    m_office.execute(u"update or insert into T_YPOTHES (YP_ID, YP_ARC1, YP_DIKAST) values (?, 'Τ-123', 1) "
                     "matching (YP_ID)"_s,
                     {earlierCase});
    // Opponents already linked to the case would add records to the data sets, and the production
    // test expects exactly one in Anti2Q.
    m_office.execute(u"delete from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2"_s, {earlierCase});
    // The first person becomes the main opponent with '+', the second gets '-'. The template's
    // MAIN= then shows m_mainName and OTHER= shows m_otherName.
    for (int person = 0; person < 2; ++person)
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                         "values (gen_id(GEN_CRY_ID, 1), ?, ?, 2, ?)"_s,
                         {earlierCase, persons.at(person).at(0), person == 0 ? u"+"_s : u"-"_s});
}

void TestOneAutoDoc::cleanupTestCase()
{
    m_files.close();
}

// A document left by an earlier test would upset the tests that expect the output folder to be
// empty or to hold one file, so it is emptied before each run.
void TestOneAutoDoc::init()
{
    m_files.begin();
    for (const QFileInfo &file : QDir(folder(u"out"_s)).entryInfoList(QDir::Files))
        QFile::remove(file.absoluteFilePath());
}

void TestOneAutoDoc::cleanup()
{
    // The windows are collected first and closed afterwards, because closing changes the list of
    // widgets being walked. QPointer turns null when its window is destroyed, so a window that
    // disappears together with another one is skipped below.
    QList<QPointer<TOxalFormF>> open;
    for (QWidget *widget : QApplication::allWidgets())
        if (qobject_cast<TOneAutoDocF *>(widget) || dynamic_cast<TTestCaseDocumentsProbe *>(widget))
            open << static_cast<TOxalFormF *>(widget);
    for (const QPointer<TOxalFormF> &window : std::as_const(open)) {
        if (!window)
            continue;
        window->immed_exit = true;
        window->CloseWindow();
    }
    // Objects given to deleteLater are destroyed when their DeferredDelete event is delivered.
    // Sending these events here destroys the windows now, without waiting for an event loop, so
    // the next test does not meet them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Undoes the Greek locale of valuesAreShownAndReadBackByKind. It stands here because a failed
    // QCOMPARE returns from the test function at once and would skip a reset at its end.
    QLocale::setDefault(QLocale::system());
    m_files.end();
}

// A fresh ID from the generator gives the calling test a type no other test has used, so a query
// by ADOC_TYPE finds that test's documents alone. The tag is the one part that varies; name,
// template and definition are the same.
int TestOneAutoDoc::insertType(const QString &tag)
{
    const int id = m_office.query(u"select gen_id(GEN_ADT_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_AUTODOC_TYPES (ADT_ID, ADT_ACTIVE, ADT_NAME, ADT_INDICATION, ADT_FNAME, "
                     "ADT_EN_CATEG, ADT_DEFINITION, ADT_WHEN_INS) values (?, '+', 'Παλαιά Αγωγή', ?, 'earlier.rtf', ?, "
                     "?, '2010-01-01 10:00:00')"_s,
                     {id, tag, earlierActionType, earlierDefinition()});
    return id;
}

// Writes the data straight into the table, past the composer, so a test can store lines that have
// no row in the definition.
int TestOneAutoDoc::insertDocument(int typeId, const QString &data)
{
    const int id = m_office.query(u"select gen_id(GEN_ADOC_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_DATA) values (?, ?, ?, ?)"_s,
                     {id, typeId, earlierCase, data});
    return id;
}

// The -1 in place of the document ID asks for a new document, which then needs a case and a type.
// Tests that open a stored document pass its ID and -1 for the other two.
TOneAutoDocF *TestOneAutoDoc::newComposer(int typeId)
{
    return Vell_ShowAutoDoc(-1, earlierCase, typeId);
}

// Returns -1 when no row has both the person and the key. The callers here index the table with
// the result directly, so they must ask for rows that exist.
int TestOneAutoDoc::rowOf(TOneAutoDocF *composer, const QString &person, const QString &key) const
{
    for (int row = 0; row < composer->Rules.Table_A.size(); ++row)
        if (composer->Rules.Table_A[row][TOneAutoDocRules::ColPerson] == person
            && composer->Rules.Table_A[row][TOneAutoDocRules::ColKey] == key)
            return row;
    return -1;
}

// Writes into the cell and not into Rules.Table_A, so the text takes the same way as a user's
// entry and is converted when the composer stores or produces. The row number of the table serves
// for the sheet as well. The key must exist, and for a key on several rows, such as NAME, the
// person cannot be chosen here.
void TestOneAutoDoc::type(TOneAutoDocF *composer, const QString &key, const QString &text)
{
    const int row = composer->Rules.RowOfKey(key);
    composer->X1->item(row, TVell_AutoDocParamSheet::ValueColumn)->setText(text);
}

QString TestOneAutoDoc::cell(TOneAutoDocF *composer, const QString &key) const
{
    return composer->X1->item(composer->Rules.RowOfKey(key), TVell_AutoDocParamSheet::ValueColumn)->text();
}

// Blank and word-pair lines are no rows; stored lines match by person number
// and key, a line without its row is dropped, a row without its line keeps
// the definition's value, and a two-line value survives a store.
void TestOneAutoDoc::definitionRowsTakeTheirStoredValues()
{
    const int typeId = insertType();
    // Two lines match a row. The third has a known key but the unknown person 3, the fourth a
    // known person but the unknown key GONE; both must leave the table unchanged.
    const QString stored = QStringList{earlierStored(u"1"_s, u"NAME"_s, u"Πρώτος"_s),
                                       earlierStored(u"2"_s, u"NAME"_s, u"Δεύτερος"_s),
                                       earlierStored(u"3"_s, u"NAME"_s, u"Τρίτος"_s),
                                       earlierStored(u"0"_s, u"GONE"_s, u"x"_s)}
                               .join(u"\r\n"_s);
    const int id = insertDocument(typeId, stored);
    auto *composer = Vell_ShowAutoDoc(id, -1, -1);
    QVERIFY(composer);
    QStringList keys;
    for (const TVell_AutoDocRow &row : std::as_const(composer->Rules.Table_A))
        keys << row[TOneAutoDocRules::ColPerson] + u"/"_s + row[TOneAutoDocRules::ColKey];
    // Ten entries less two blank ones and two word pairs leave six rows, in the order of the
    // definition.
    QCOMPARE(keys, (QStringList{u"0/COURT"_s, u"1/NAME"_s, u"2/NAME"_s, u"0/DOSEIS"_s, u"0/DAY"_s, u"0/MEMO"_s}));
    QCOMPARE(composer->X1->rowCount(), 6);
    QCOMPARE(composer->Rules.Anti_Lekts.size(), 1);
    QCOMPARE(composer->Rules.Lawyer_Lekts.size(), 1);
    const auto value = [composer, this](const QString &person, const QString &key) {
        return composer->Rules.Table_A[rowOf(composer, person, key)][TOneAutoDocRules::ColValue];
    };
    QCOMPARE(value(u"1"_s, u"NAME"_s), u"Πρώτος"_s);
    QCOMPARE(value(u"2"_s, u"NAME"_s), u"Δεύτερος"_s);
    QCOMPARE(value(u"0"_s, u"MEMO"_s), QString());
    QCOMPARE(composer->HeadingLabel->text(), u"Πρότυπο: %1  <b>Παλαιά Αγωγή</b>"_s.arg(typeId));
    QCOMPARE(composer->BasCaption(), u"Στοιχεία Σύνταξης Δικογράφου [ID Υπόθεσης: 123]"_s);

    // A stored document opens with its sheet locked, so editing has to be switched on before the
    // cell is changed.
    composer->DoEnterEditL->trigger();
    type(composer, u"MEMO"_s, u"πρώτη γραμμή\nδεύτερη γραμμή"_s);
    QVERIFY(composer->is_changed);
    composer->DoStoreRecL->trigger();
    QVERIFY(!composer->is_changed);
    const QString data =
        m_office.query(u"select ADOC_DATA from T_AUTODOCS where ADOC_ID = ?"_s, {id}).rows.at(0).at(0).toString();
    // The stored data is split into lines, so a line break inside a value is written as «L@F» and
    // turned back on loading. Without that the second half of the memo would look like a line of
    // its own.
    QVERIFY2(data.contains(u"0<@||@>MEMO<@||@>πρώτη γραμμή«L@F»δεύτερη γραμμή"_s), qPrintable(data));
    QVERIFY(!data.contains(u"GONE"_s));
    composer->immed_exit = true;
    composer->CloseWindow();
    // Destroys the closed window before the document is opened again, so the memo checked below
    // comes from the database and not from a window still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *again = Vell_ShowAutoDoc(id, -1, -1);
    QVERIFY(again);
    QCOMPARE(cell(again, u"MEMO"_s), u"πρώτη γραμμή\nδεύτερη γραμμή"_s);
}

void TestOneAutoDoc::valuesAreShownAndReadBackByKind_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty whole number") << u"DOSEIS"_s << QString() << u"0"_s;
    // The fraction is cut off, not rounded: 12,7 gives 12 and not 13.
    QTest::newRow("whole number with decimals") << u"DOSEIS"_s << u"12,7"_s << u"12"_s;
    QTest::newRow("text") << u"COURT"_s << u" Πρωτοδικείο "_s << u" Πρωτοδικείο "_s;
    // The date is read by the workstation's format and stored as year.month.day with padded month
    // and day, which does not depend on the locale.
    QTest::newRow("date") << u"DAY"_s << u"14/3/2026"_s << u"2026.03.14"_s;
}

// On a workstation with a comma decimal mark and day/month dates.
void TestOneAutoDoc::valuesAreShownAndReadBackByKind()
{
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Set before the composer is created, so that both showing and reading the cells use the Greek
    // marks. With a decimal point in force, 12,7 would not mean twelve and seven tenths.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    auto *composer = newComposer(insertType());
    QVERIFY(composer);
    QCOMPARE(cell(composer, u"DOSEIS"_s), u"0"_s);
    type(composer, key, typed);
    composer->DoStoreRecL->trigger();
    QCOMPARE(m_files.messages->count(), 0);
    // The value is checked twice, first in the rules' table, which the store fills from the cells,
    // and then in the saved text.
    QCOMPARE(composer->Rules.Table_A[composer->Rules.RowOfKey(key)][TOneAutoDocRules::ColValue], stored);
    const QString data = m_office.query(u"select ADOC_DATA from T_AUTODOCS where ADOC_ID = ?"_s,
                                        {composer->rec_id.toInt()})
                             .rows.at(0).at(0).toString();
    QVERIFY2(data.contains(u"0<@||@>"_s + key + u"<@||@>"_s + stored), qPrintable(data));
}

// The first production makes the link action, the second updates it and
// writes the same file; the template sees the other opponents in Anti2Q.
void TestOneAutoDoc::producedFileIsNamedLinkedAndOverwritten()
{
    auto *composer = newComposer(insertType());
    QVERIFY(composer);
    type(composer, u"COURT"_s, u"Πρωτοδικείο"_s);
    QVERIFY(composer->DoEnAndDocL->isVisible());
    composer->DoEnAndDocL->trigger();
    // The name is the case number padded to five digits, a hyphen, the type's tag and .doc, so
    // case 123 with the tag AGOGI gives 00123-AGOGI.doc.
    const QString produced = QDir(folder(u"out"_s)).filePath(u"00123-AGOGI.doc"_s);
    QVERIFY2(QFileInfo::exists(produced), qPrintable(m_files.messageTexts().join(u'\n')));
    QCOMPARE(m_files.opened, QStringList{produced});
    QVERIFY(composer->EnID > 0);
    // Queries again at each call, so the same lambda shows the link row after the first production
    // and after the update. A missing row gives an empty list, and the comparisons then fail
    // instead of reading past its end.
    const auto link = [this, composer] {
        return m_office.query(u"select EN_INT2, EN_USRSTR1, EN_FNAME, EN_CATEG, EN_YPOTH, EN_MEMO from T_RELFILES "
                              "where EN_ID = ?"_s,
                              {composer->EnID})
            .rows.value(0);
    };
    QCOMPARE(link().value(0).toInt(), 2);
    QVERIFY(link().value(1).toString().startsWith(u"Δημ: "_s));
    QCOMPARE(link().value(2).toString(), produced);
    QCOMPARE(link().value(3).toInt(), earlierActionType);
    QCOMPARE(link().value(4).toInt(), earlierCase);
    QCOMPARE(link().value(5).toString(), u"00123-AGOGI (Doc)"_s);
    QCOMPARE(composer->Rules.Anti2Q->recordCount(), 1);
    const QString text = Test_ProducedDocumentText(produced);
    QVERIFY2(text.contains(u"COURT=Πρωτοδικείο"_s), qPrintable(text));
    QVERIFY2(text.contains(u"OTHER="_s + m_otherName), qPrintable(text));
    QVERIFY2(text.contains(u"MAIN="_s + m_mainName), qPrintable(text));
    const auto stored = m_office.query(u"select ADOC_EN_ID, ADOC_FNAME from T_AUTODOCS where ADOC_ID = ?"_s,
                                       {composer->rec_id.toInt()})
                            .rows;
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).at(0).toInt(), composer->EnID);
    QCOMPARE(stored.at(0).at(1).toString(), produced);

    // Kept to prove that the second production changes the existing link instead of adding one:
    // the ID stays, while the note's beginning goes from Δημ: to Ενημ:.
    const int linkId = composer->EnID;
    QVERIFY(composer->ToWordL->isVisible());
    composer->ToWordL->trigger();
    QCOMPARE(composer->EnID, linkId);
    QVERIFY(link().value(1).toString().startsWith(u"Ενημ: "_s));
    // One file in the folder but two openings in the list below: the second document replaced the
    // first under the same name.
    QCOMPARE(QDir(folder(u"out"_s)).entryList(QDir::Files), QStringList{u"00123-AGOGI.doc"_s});
    QCOMPARE(m_files.opened, (QStringList{produced, produced}));
}

void TestOneAutoDoc::refusedTagProducesNothing_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << QString() << u"Δεν έχετε ορίσει το Διακριτικό του επιλεγμένου Προτύπου"_s;
    // The tag becomes part of a file name, so a path inside it could put the document elsewhere.
    // The test therefore looks for a stray .doc in the desk's own folder as well as in the output
    // folder.
    QTest::newRow("leaving the folder") << u"../AGOGI"_s << u"Μη αποδεκτό όνομα αρχείου"_s;
}

void TestOneAutoDoc::refusedTagProducesNothing()
{
    QFETCH(QString, tag);
    QFETCH(QString, message);
    auto *composer = newComposer(insertType(tag));
    QVERIFY(composer);
    composer->DoEnAndDocL->trigger();
    QVERIFY2(m_files.messages->last().text.startsWith(message), qPrintable(m_files.messages->last().text));
    QVERIFY(QDir(folder(u"out"_s)).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(m_files.files.path()).entryList({u"*.doc"_s}, QDir::Files).isEmpty());
    // Still -1, so no link action was made for a document that was refused.
    QCOMPARE(composer->EnID, -1);
    QVERIFY(m_files.opened.isEmpty());
}

// The variables of the rows, shown without producing, and back to the card.
void TestOneAutoDoc::variablesPageAndBack()
{
    auto *composer = newComposer(insertType());
    QVERIFY(composer);
    type(composer, u"COURT"_s, u"Εφετείο"_s);
    composer->DisplayVarL->trigger();
    // Page 2 holds the variables and page 0 the card. The two exchange their visibility, and the
    // button brings the card back the same way.
    QVERIFY(composer->Pages->isTabVisible(2) && !composer->Pages->isTabVisible(0));
    QCOMPARE(composer->Pages->currentIndex(), 2);
    const QString variables = composer->VarsMemo->toPlainText();
    QVERIFY2(variables.contains(u"COURT = Εφετείο"_s), qPrintable(variables));
    QVERIFY(composer->VarsMemo->isReadOnly());
    QVERIFY(QDir(folder(u"out"_s)).entryList(QDir::Files).isEmpty());
    composer->BackToCardB->click();
    QVERIFY(composer->Pages->isTabVisible(0) && !composer->Pages->isTabVisible(2));
    QCOMPARE(composer->Pages->currentIndex(), 0);
}

void TestOneAutoDoc::cellThatDoesNotConvertStopsProductionAndStore()
{
    const int typeId = insertType();
    auto *composer = newComposer(typeId);
    QVERIFY(composer);
    type(composer, u"DOSEIS"_s, u"τρεις"_s);
    // Storing and producing both read the cells first, so both must stop with the same message.
    // The casts give the braced list one element type, which the loop needs.
    for (QAction *action :
         {static_cast<QAction *>(composer->DoEnAndDocL), static_cast<QAction *>(composer->DoStoreRecL)}) {
        action->trigger();
        QVERIFY2(m_files.messages->last().text.startsWith(u"Σφάλμα Ανάγνωσης στο Πεδίο: <b><br>Δόσεις</b><br>("_s),
                 qPrintable(m_files.messages->last().text));
        QVERIFY(composer->is_changed);
        // The document still counts as new and changed after the refusal, so the user can correct
        // the cell and store again.
        QCOMPARE(composer->open_mode, TVell_OneRecF::ModeNew);
    }
    QVERIFY(QDir(folder(u"out"_s)).entryList(QDir::Files).isEmpty());
    QVERIFY(m_office.query(u"select ADOC_ID from T_AUTODOCS where ADOC_TYPE = ?"_s, {typeId}).rows.isEmpty());
}

void TestOneAutoDoc::postalCodeRemoved_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("returned");
    // The number is the button that the recorded question gets as its answer: 2 removes the code,
    // 3 also puts it back into T_ELTA_RETURNS.
    QTest::newRow("removed") << 2 << false;
    QTest::newRow("returned to the list") << 3 << true;
}

void TestOneAutoDoc::postalCodeRemoved()
{
    QFETCH(int, answer);
    QFETCH(bool, returned);
    auto *composer = newComposer(insertType());
    QVERIFY(composer);
    QCOMPARE(composer->GetEltaCodeL->text(), u"Λήψη Κωδικού ΕΛΤΑ"_s);
    composer->GetEltaCodeL->trigger();
    const QString code = composer->EltaCodeEd->Code();
    QVERIFY(!code.isEmpty());
    // Stored first, so that the code is in the database and the document has an ID. The later
    // query can then show that the removal reached the row.
    composer->DoStoreRecL->trigger();
    const int id = composer->rec_id.toInt();
    QTest::mouseDClick(composer->EltaCodeEd, Qt::LeftButton);
    // The answer must be queued before the trigger, because the question is asked and answered
    // while the action runs.
    m_files.messages->queueAnswer(answer);
    composer->ClearEltaCodeL->trigger();
    QVERIFY(m_files.messages->last().text.contains(u"ΕΠιστροφή του στη Λίστα"_s));
    QCOMPARE(composer->ClearEltaCodeL->toolTip(), u"Διαγραφή του ήδη Ληφθέντος  Κωδικού ΕΛΤΑ αο το Εγγραφο"_s);
    QVERIFY(m_office.query(u"select ADOC_ELTA_CODE from T_AUTODOCS where ADOC_ID = ?"_s, {id})
                .rows.at(0).at(0).toString().trimmed().isEmpty());
    const bool inPool =
        !m_office.query(u"select ELTARET_CODE from T_ELTA_RETURNS where ELTARET_CODE = ?"_s, {code}).rows.isEmpty();
    QCOMPARE(inPool, returned);
    if (!returned)
        return;
    // The next request gives out the returned code again instead of a new one, which shows that
    // the list of returns is used.
    composer->GetEltaCodeL->trigger();
    QCOMPARE(composer->EltaCodeEd->Code(), code);
}

void TestOneAutoDoc::missingTypeOrDocumentClosesTheWindow_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("type") << false;
    QTest::newRow("document") << true;
}

void TestOneAutoDoc::missingTypeOrDocumentClosesTheWindow()
{
    QFETCH(bool, stored);
    const int missing = 987654;
    QVERIFY(!(stored ? Vell_ShowAutoDoc(missing, -1, -1) : Vell_ShowAutoDoc(-1, earlierCase, missing)));
    QCOMPARE(m_files.messages->last().text,
             stored ? u"Δεν υπάρχει εγγραφή με ID: 987654!!!"_s : u"Ανύπαρκτος Τύπος Δικογράφου!!!"_s);
    // The window may finish closing after the call has returned, so the check is repeated while
    // events are processed. -1 means that no window of this kind and ID is open.
    QTRY_COMPARE(FindOpenWindow(VellKind_AutoDoc, stored ? missing : -1), -1);
}

void TestOneAutoDoc::storeReloadsTheCaseDocuments()
{
    auto *probe = TOxalFormF::CreateMDI<TTestCaseDocumentsProbe>(VellKind_CaseAutoDocs, earlierCase, true, false);
    QVERIFY(probe);
    probe->AcceptMessages = true;
    // The reloads that earlier tests asked for arrive first.
    QCoreApplication::processEvents();
    probe->reloads.clear();
    auto *composer = newComposer(insertType());
    QVERIFY(composer);
    QCOMPARE(composer->BasCaption(), u"Στοιχεία Σύνταξης Νέου Δικογράφου [ID Υπόθεσης: 123]"_s);
    composer->DoStoreRecL->trigger();
    QVERIFY(composer->rec_id.toInt() > 0);
    // The reload message arrives through the event loop, hence the repeated check. The list must
    // hold the case once, so a second reload for one store would fail here.
    QTRY_COMPARE(probe->reloads, QList<int>{earlierCase});
}

// The demo office's stay application of Α-102/2026 shows its stored values
// over the type's rows and its postal code.
void TestOneAutoDoc::demoStayApplicationOpensWithItsValues()
{
    // Found by the case's file number and the type, so the test needs no fixed document or case
    // ID.
    const auto rows = m_office.query(u"select ADOC_ID, ADOC_ELTA_CODE, YP_ID from T_AUTODOCS join T_YPOTHES on "
                                     "YP_ID = ADOC_YPOTH where YP_ARC1 = 'Α-102/2026' and ADOC_TYPE = 3"_s)
                          .rows;
    QCOMPARE(rows.size(), 1);
    auto *composer = Vell_ShowAutoDoc(rows.at(0).at(0).toInt(), -1, -1);
    QVERIFY(composer);
    QCOMPARE(composer->CaseID, rows.at(0).at(2).toInt());
    QCOMPARE(composer->EltaCodeEd->Code(), rows.at(0).at(1).toString().trimmed());
    QCOMPARE(cell(composer, u"ANTI_NAME"_s), u"Οικοδομική Αττικής Ε.Π.Ε."_s);
    QCOMPARE(cell(composer, u"ANTI_NAME_GEN"_s), u"Οικοδομικής Αττικής Ε.Π.Ε."_s);
    QCOMPARE(composer->Rules.Table_A[composer->Rules.RowOfKey(u"DOSEIS"_s)][TOneAutoDocRules::ColValue], u"4"_s);
    QCOMPARE(composer->Rules.Table_A[composer->Rules.RowOfKey(u"HMEROMHNIA"_s)][TOneAutoDocRules::ColValue],
             u"2026.03.14"_s);
    QVERIFY(composer->X1->Locked());
}

// A new document of the demo stay application shows the type's values; the
// opponent's name comes with F8, which asks first once the document is stored.
void TestOneAutoDoc::proposalsWaitForF8()
{
    const int caseId =
        m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-102/2026'"_s).rows.at(0).at(0).toInt();
    auto *composer = Vell_ShowAutoDoc(-1, caseId, 3);
    QVERIFY(composer);
    QCOMPARE(composer->CalcvaluesL->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(composer->CalcvaluesL->text(), u"Ενημέρωση Μεταβλητων βάσει των Στοιχείων της Βάσης"_s);
    QVERIFY(cell(composer, u"ANTI_NAME"_s).isEmpty());
    QVERIFY(composer->CalcvaluesL->isEnabled());
    composer->CalcvaluesL->trigger();
    QCOMPARE(cell(composer, u"ANTI_NAME"_s), u"Οικοδομική Αττικής Ε.Π.Ε."_s);
    QCOMPARE(m_files.messages->count(), 0);
    // A value typed by hand over the proposal. After the store, F8 asks first, and the queued
    // answer 2 is the No button, so the typed text must survive.
    type(composer, u"ANTI_NAME"_s, u"Διορθωμένο"_s);
    composer->DoStoreRecL->trigger();
    composer->DoEnterEditL->trigger();
    m_files.messages->queueAnswer(2);
    composer->CalcvaluesL->trigger();
    QVERIFY(m_files.messages->last().text.startsWith(u"Ζητήσατε να <b>επαναϋπολογισθούν</b>"_s));
    QCOMPARE(cell(composer, u"ANTI_NAME"_s), u"Διορθωμένο"_s);
}

// The moc file is included below because the class with Q_OBJECT is declared in this .cpp; without
// it the class has no meta-object and the program does not link.
QTEST_MAIN(TestOneAutoDoc)
#include "tst_OneAutoDoc.moc"
