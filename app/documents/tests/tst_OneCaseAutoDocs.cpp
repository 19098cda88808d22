// The documents of one case against the test office, offscreen: opened
// from the case card with its header, once per case; the demo cases'
// documents; the columns of an empty list; the window without a case and
// the case picker; each listed document in the composer of its generation;
// a new document through the type picker and the confirmation; the reloads
// after a composer's store and deletion, on F5 and after another case; the
// type chosen by the installation's script; the wider case query.

#include "LinkedFilesTestSupport.h"

#include <Oxal_TableImage.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_WindLib.h>
#include <Vell_AllAutoDocTypesF.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_GetACaseF.h>
#include <Vell_Lookups.h>
#include <Vell_MainLooks.h>
#include <Vell_OneAutoDocV4F.h>
#include <Vell_OneCaseAutoDocsF.h>
#include <Vell_YpRec.h>

#include <QAction>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One call of a composer's route: its name and (document, case, type).
struct TCadComposerCall
{
    // The name the recorder reports. The tests compare it with "Vell_ShowAutoDocV4" for types
    // inserted after the start date and with "Vell_ShowAutoDoc" for earlier ones.
    QString route;
    // Always three values in the tests. A new document has -1 in the first place, as in {-1, case,
    // type}, while a listed document of the earlier kind is passed as {document, -1, -1}.
    QVariantList args;
};

// Walks the query with its own cursor, so the current row is lost: a caller that needs a certain
// row has to locate it afterwards. The IDs keep the query's order, so a comparison with
// storedDocuments() also demands ascending IDs from the window.
QList<int> cadDocumentIds(TOxalKbmClientQuery &documents)
{
    QList<int> ids;
    for (documents.first(); !documents.eof(); documents.next())
        ids << documents.fieldByName(u"ADOC_ID"_s).asInteger();
    return ids;
}

// Counts live widgets, hidden ones and those waiting for a deferred delete included. A window left
// over from an earlier test would raise the count, which is why cleanup() flushes the deferred
// deletes.
int cadWindowCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<TOneCaseAutoDocsF *>(widget) ? 1 : 0;
    return count;
}

// Answers the type picker with the type, or cancels it for 0.
void cadAnswerTypePicker(int typeId)
{
    // Has to be called before the step that opens the picker. The type is captured by value
    // because the answer runs after this function has returned.
    TTestWindowDriver::answer<TAllAutoDocTypesF>(VellKind_AutoDocTypePicker, [typeId](TAllAutoDocTypesF *picker) {
        // For 0 the short circuit skips the search. A type that the picker does not list ends in
        // the same cancel branch, so a wrong ID shows up in the test as a missing question, not as
        // a wrong choice.
        if (typeId > 0 && picker->VQ->locate(u"ADT_ID"_s, typeId))
            picker->SelectRow();
        else
            picker->ExitL->trigger();
        return false;
    });
}

} // namespace

class TestOneCaseAutoDocs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void caseCardOpensTheDocumentsOfItsCase_data();
    void caseCardOpensTheDocumentsOfItsCase();
    void caseWithoutDocumentsHasTheColumns();
    void keyColumnsShowTheirNames_data();
    void keyColumnsShowTheirNames();
    void withoutCaseTheHeaderAsksForOne_data();
    void withoutCaseTheHeaderAsksForOne();
    void listedDocumentOpensInItsGenerationsComposer_data();
    void listedDocumentOpensInItsGenerationsComposer();
    void newDocumentOpensInThePickedTypesComposer_data();
    void newDocumentOpensInThePickedTypesComposer();
    void earlierComposerNotYetAvailable();
    void composersStoreAndDeletionReloadTheList();
    void f5ReloadsTheList();
    void anotherCaseFromThePicker();
    void scriptChoosesTheType_data();
    void scriptChoosesTheType();
    void scriptReadsTheMemoOfTheCaseShown();
    void caseQueryOfTheScriptInstallation_data();
    void caseQueryOfTheScriptInstallation();

private:
    int caseOf(const QString &fileCode);
    int insertCase(int customer, const QString &memo = {});
    int insertType(const QString &inserted);
    int insertDocument(int typeId, int caseId);
    QList<int> storedDocuments(int caseId);
    TOneCaseAutoDocsF *openWindow(int caseId);
    void recordComposers();
    void writeScript(const QString &text);

    // Declared before m_files, which is opened on it, so that C++ destroys it after m_files.
    TTestOffice m_office;
    TLinkedFilesDesk m_files;
    // Plays the program's folder: the type-choosing script and the exported grids are written
    // here, and QTemporaryDir removes it together with the test object.
    QTemporaryDir m_applFolder;
    // Filled by the callback that recordComposers() installs and emptied in init(), so the sizes
    // checked in a test count the calls of that test or data row alone.
    QList<TCadComposerCall> m_composers;
    // ID of a demo type whose documents go to the earlier composer. It is read once in
    // initTestCase(), since the database assigns it and the tests know the type by its name.
    int m_earlierType = 0;
};

void TestOneCaseAutoDocs::initTestCase()
{
    // The checks return from this function on failure, and Qt Test then runs no test function. The
    // order matters: the desk is opened on the started office, and its main window has to exist
    // before the looks are filled in.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    QVERIFY(m_files.open(m_office));
    // The product's editors and styles, as the program's main window has them.
    Vell_FillMainLooks(*m_files.desk().main);
    // QTemporaryDir::path() ends without a slash, so one is added here for code that appends a
    // file name directly. The result agrees with m_applFolder.filePath(), by which the tests write
    // the script and check the path in the message.
    m_files.desk().info.FilesInfo->Appl_Path = m_applFolder.path() + u"/"_s;
    m_earlierType = m_office.query(u"select ADT_ID from T_AUTODOC_TYPES where ADT_NAME = 'Αίτηση Αναστολής'"_s)
                        .rows.at(0).at(0).toInt();
}

void TestOneCaseAutoDocs::cleanupTestCase()
{
    m_files.close();
}

// Runs before every data row too, so each row starts from the same settings whatever the row
// before it changed.
void TestOneCaseAutoDocs::init()
{
    m_files.begin();
    // Fixes the border between the two composers. With this date a type inserted at 2014-01-01
    // 00:00:00 still belongs to the earlier one, and a type inserted at 00:00:01 to the current
    // one.
    m_files.desk().info.Dikogr_Info.V4StartDate = Oxal_EncodeDate(2014, 1, 1);
    // The script tests switch this on. Left on, it would widen the case query in the tests that
    // follow.
    m_files.desk().info.SpecialCust.IsDasmire = false;
    m_composers.clear();
    // The "no script" row depends on the file being absent, while other rows leave one behind. The
    // result is ignored, as there is often nothing to remove.
    QFile::remove(m_applFolder.filePath(TOneCaseAutoDocsF::ScriptFileName));
}

void TestOneCaseAutoDocs::cleanup()
{
    // The windows are collected first and closed in a second loop. Closing one may destroy
    // another, and QPointer turns to null in that case, so the loop below can skip it.
    QList<QPointer<TOxalFormF>> open;
    for (QWidget *widget : QApplication::allWidgets())
        if (qobject_cast<TOneCaseAutoDocsF *>(widget) || qobject_cast<TOneAutoDocV4F *>(widget)
            || qobject_cast<TGetACaseF *>(widget) || qobject_cast<TYpRecF *>(widget))
            open << static_cast<TOxalFormF *>(widget);
    for (const QPointer<TOxalFormF> &window : std::as_const(open))
        if (window) {
            // Both flags have to be set before CloseWindow(). Clearing is_changed lets a window
            // with entries not yet stored close like an unchanged one, so that no test has to tidy
            // up its own windows.
            window->immed_exit = true;
            window->is_changed = false;
            window->CloseWindow();
        }
    // Objects released with deleteLater() otherwise live on until control returns to an event
    // loop. Sending these events now destroys the closed windows before the next test looks for
    // windows or counts them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Undoes recordComposers(), whose callback would otherwise stay in the routes. The earlier
    // route is left empty, which earlierComposerNotYetAvailable() relies on, and the current route
    // leads to the real composer again, which composersStoreAndDeletionReloadTheList() opens.
    TVell_DocumentsRoutes &routes = m_files.desk().info.Registry->Routes.Documents;
    routes.Vell_ShowAutoDoc.Clear();
    routes.Vell_ShowAutoDocV4.Fill(
        [](int ADocID, int CaseID, int TypeID) { Vell_ShowAutoDocV4(ADocID, CaseID, TypeID); });
    m_files.end();
}

// Looks up a demo case by its first file code. The code has to exist, because the first row is
// taken without a check for an empty result.
int TestOneCaseAutoDocs::caseOf(const QString &fileCode)
{
    return m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {fileCode}).rows.at(0).at(0).toInt();
}

// Makes a case without documents. Tests that do not care about the customer pass 0; the script
// tests pass the customer and a memo with the mark that the script reads.
int TestOneCaseAutoDocs::insertCase(int customer, const QString &memo)
{
    // The ID is drawn before the insert, so it is known without reading the row back. It also goes
    // into the file code, as in "Σ-57" for ID 57, which keeps the codes of inserted cases apart.
    const int id = m_office.query(u"select gen_id(GEN_YP_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    // The second file code is fixed at 'Β-1' because the script in scriptChoosesTheType_data()
    // compares YP_ARC2 with just this text. Changing it here makes that script return 0.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_ARC2, YP_THEMA, YP_INTERNMEMO) "
                     "values (?, ?, ?, 'Β-1', 'Δοκιμή', ?)"_s,
                     {id, customer, u"Σ-%1"_s.arg(id), memo});
    return id;
}

// The insertion time is the parameter that matters: compared with V4StartDate it decides which
// composer opens the documents of this type.
int TestOneCaseAutoDocs::insertType(const QString &inserted)
{
    const int id = m_office.query(u"select gen_id(GEN_ADT_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_AUTODOC_TYPES (ADT_ID, ADT_ACTIVE, ADT_NAME, ADT_FNAME, ADT_WHEN_INS) "
                     "values (?, '+', ?, '/srv/t.rtf', ?)"_s,
                     {id, u"Τύπος %1"_s.arg(id), inserted});
    return id;
}

// Writes past the program, straight to the database. An open window does not learn of the row
// until it is told to reload, and the tests of F5 and of the reload message build on that.
int TestOneCaseAutoDocs::insertDocument(int typeId, int caseId)
{
    const int id = m_office.query(u"select gen_id(GEN_ADOC_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID) values (?, ?, ?, -1)"_s,
                     {id, typeId, caseId});
    return id;
}

// Reads the expected list directly from the table, independent of the window's own query. The
// order by clause makes the result comparable with cadDocumentIds().
QList<int> TestOneCaseAutoDocs::storedDocuments(int caseId)
{
    QList<int> ids;
    for (const QVariantList &row :
         m_office.query(u"select ADOC_ID from T_AUTODOCS where ADOC_YPOTH = ? order by ADOC_ID"_s, {caseId}).rows)
        ids << row.at(0).toInt();
    return ids;
}

// Leaves the window ready for key presses. A case ID of 0 opens it without a case, and a null
// result is passed on for the test to check.
TOneCaseAutoDocsF *TestOneCaseAutoDocs::openWindow(int caseId)
{
    TOneCaseAutoDocsF *window = Vell_ShowCaseAutoDocs(caseId);
    if (window) {
        (void)QTest::qWaitForWindowExposed(window, 60000);
        // Key events need an active window. The list is an MDI child, so its main window has to be
        // activated, and the focus goes to the table last, after the activation can no longer move
        // it.
        m_files.desk().main->activateWindow();
        (void)QTest::qWaitForWindowActive(m_files.desk().main.get(), 60000);
        window->View1->table()->setFocus();
    }
    return window;
}

// Call it before the action under test, as earlier calls are not recorded. Both routes share one
// callback, so m_composers also shows the order in which they were called.
void TestOneCaseAutoDocs::recordComposers()
{
    TVell_DocumentsRoutes &routes = m_files.desk().info.Registry->Routes.Documents;
    Tavrion_RecordRoutes({&routes.Vell_ShowAutoDoc, &routes.Vell_ShowAutoDocV4},
                         [this](const QString &route, const QVariantList &args) { m_composers.append({route, args}); });
}

void TestOneCaseAutoDocs::writeScript(const QString &text)
{
    QFile file(m_applFolder.filePath(TOneCaseAutoDocsF::ScriptFileName));
    // A failed check returns from this helper but not from the calling test, which runs on,
    // already marked as failed. On success the file is flushed and closed when the function ends,
    // so it is complete before the window reads it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

void TestOneCaseAutoDocs::caseCardOpensTheDocumentsOfItsCase_data()
{
    QTest::addColumn<QString>("fileCode");
    QTest::addColumn<QList<int>>("types");
    // The types are given in ascending order, since the test sorts what it finds. The first case
    // has three documents of one type; the second mixes a current type with an earlier one.
    QTest::newRow("the claim case") << u"Α-101/2026"_s << QList<int>{1, 1, 1};
    QTest::newRow("both generations") << u"Α-102/2026"_s << QList<int>{2, 3};
}

// The header names the case, its file codes, subject, customer, opponent
// and handler as the database has them; the card opens one window a case.
void TestOneCaseAutoDocs::caseCardOpensTheDocumentsOfItsCase()
{
    QFETCH(QString, fileCode);
    QFETCH(QList<int>, types);
    const int caseId = caseOf(fileCode);
    Vell_ShowCaseCard(caseId);
    auto *card = qobject_cast<TYpRecF *>(Find_WindowForm(TBaseYpRecF::WindowKind, caseId));
    QVERIFY(card);
    card->AutoDocsL->trigger();
    auto *window = qobject_cast<TOneCaseAutoDocsF *>(Find_WindowForm(VellKind_CaseAutoDocs, caseId));
    QVERIFY(window);

    // The expected values are read separately from the window's query. Left joins keep the row
    // when a case has no customer or opponent; the joined name is then null and becomes an empty
    // string.
    const QVariantList yp = m_office.query(
        u"select YP_ARC1, YP_ARC2, YP_THEMA, YP_CUST, C.SY_LNAME || ' ' || C.SY_FNAME, YP_ANTI, "
        "A.SY_LNAME || ' ' || A.SY_FNAME, YP_USER from T_YPOTHES left join T_SYNALL C on C.SY_ID = YP_CUST "
        "left join T_SYNALL A on A.SY_ID = YP_ANTI where YP_ID = ?"_s, {caseId}).rows.at(0);
    // All nine texts go into a single arg() call, which replaces the markers in one pass. With
    // chained calls, a subject that itself contained "%5" would be filled in by mistake.
    const QString header =
        u"ID Υπόθεσης:  <B>%1 </B>  <FONT color=\"#575757\">(Κωδ.Φακ: A:  <B>%2</B>  Κωδ.Φακ.Β:  <B>%3</B>)<br>"
        "<IND x=\"50\">Θέμα:  <B>%4</FONT></B><FONT color=\"#006231\"><br>Πελάτης(Βασικός):   <IND x=\"120\">%5  "
        "<IND x=\"170\"><B>%6</B></FONT><FONT color=\"#800000\"><br>Αντίδικος (Βασικός): <IND x=\"120\">%7 "
        "<IND x=\"170\"><B>%8</B></FONT>    <FONT color=\"#0000A0\">Χειριστής (Βασικός): "
        "<IND x=\"170\"><B>%9</B></FONT>"_s
            .arg(QString::number(caseId), yp.at(0).toString(), yp.at(1).toString(), yp.at(2).toString(),
                 yp.at(3).toString(), yp.at(4).toString(), yp.at(5).toString(), yp.at(6).toString(),
                 Get_UserName(yp.at(7).toInt()));
    QCOMPARE(window->HeaderL->GetFullHTMLText(), header);
    // Two empty names would also match in the comparison above, so this makes sure that the demo
    // case really exercises both name columns.
    QVERIFY(!yp.at(4).toString().trimmed().isEmpty() && !yp.at(6).toString().trimmed().isEmpty());
    QCOMPARE(window->BasCaption(), u"Σύνταξη Δικογράφων Υπόθεσης: [%1] (%2 %3)"_s.arg(caseId).arg(
                                       yp.at(0).toString(), yp.at(1).toString()));
    QCOMPARE(cadDocumentIds(*window->VQ), storedDocuments(caseId));
    // Collects the types as a second check besides the IDs. They come in the order of the
    // documents and are sorted to match the data row, e.g. 3, 2 would become 2, 3.
    QList<int> listed;
    for (window->VQ->first(); !window->VQ->eof(); window->VQ->next())
        listed << window->VQ->fieldByName(u"ADOC_TYPE"_s).asInteger();
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, types);

    // The card is brought to the front first, so that the list can be the active window again only
    // if the second command raised it. The count shows that no second window was made.
    card->BringToFront();
    card->AutoDocsL->trigger();
    QCOMPARE(cadWindowCount(), 1);
    QCOMPARE(window->MdiFrame()->mdiArea()->activeSubWindow(), window->MdiFrame());
}

void TestOneCaseAutoDocs::keyColumnsShowTheirNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("the type's action") << u"ADT_EN_CATEG"_s;
    QTest::newRow("the case's category") << u"YP_CATEG"_s;
    QTest::newRow("who made it") << u"ADOC_USER_INS"_s;
    QTest::newRow("who changed it") << u"ADOC_USER_UPD"_s;
}

// A column holding the key of an action type, a category or a user reads
// as the name the cards show, and a shown one is exported as it reads.
void TestOneCaseAutoDocs::keyColumnsShowTheirNames()
{
    QFETCH(QString, field);
    // Maps each field to the lookup that gives its expected text. Both user columns share one
    // function, and a new data row needs its entry here, since calling an empty std::function
    // throws.
    const QHash<QString, std::function<QString(int)>> names = {
        {u"ADT_EN_CATEG"_s, [](int id) { return Get_ET_Descr(id); }},
        {u"YP_CATEG"_s, [](int id) { return Get_VC_Descr(id); }},
        {u"ADOC_USER_INS"_s, [](int id) { return Get_UserName(id); }},
        {u"ADOC_USER_UPD"_s, [](int id) { return Get_UserName(id); }},
    };
    TOneCaseAutoDocsF *window = openWindow(caseOf(u"Α-101/2026"_s));
    QVERIFY(window);
    TOxalGridDBTableView &view = *window->View1;
    // The grid may get its rows a little after the window opens. Without the wait the loop below
    // could run zero times and check nothing.
    QTRY_VERIFY_WITH_TIMEOUT(view.rowCount() > 0, 60000);
    TOxalGridColumn *column = view.columnByFieldName(field);
    QVERIFY(column);
    const int index = view.indexOfColumn(column);
    QStringList shown;
    for (int row = 0; row < view.rowCount(); ++row) {
        // value() gives the stored key and displayText() what the user reads. A key of 0 would say
        // nothing about the lookup, so the demo data must have the field set in each row.
        const int id = view.value(row, index).toInt();
        QVERIFY2(id > 0, "the demo's documents have the field set");
        const QString text = view.displayText(row, index);
        QCOMPARE(text, names.value(field)(id));
        QVERIFY(!text.isEmpty() && text != u"???"_s);
        shown << text;
    }
    // The export writes the columns the grid shows.
    if (!column->visible)
        return;
    // The field is part of the name, so that no data row reads the export of another.
    const QString file = m_applFolder.filePath(u"documents-%1.txt"_s.arg(field));
    window->Export_CxGrid(window->Gr, 5, file, true, true, nullptr);
    QFile exported(file);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(exported.readAll());
    for (const QString &text : std::as_const(shown))
        QVERIFY2(written.contains(text), qPrintable(text));
}

// The columns come from the query's fields even when it has no rows, and
// their layout is stored when Esc closes the window.
void TestOneCaseAutoDocs::caseWithoutDocumentsHasTheColumns()
{
    // A freshly inserted case has no documents, so the columns seen below cannot come from any
    // row.
    TOneCaseAutoDocsF *window = openWindow(insertCase(0));
    QVERIFY(window);
    // Active and empty is different from having no case at all, where the query stays closed, as
    // withoutCaseTheHeaderAsksForOne() checks.
    QVERIFY(window->VQ->isActive() && window->VQ->isEmpty());
    for (const QString &field : {u"ADOC_ID"_s, u"ADT_NAME"_s, u"ADOC_WHEN_LASTISSUE"_s, u"ADT_WHEN_INS"_s})
        QVERIFY2(window->View1->columnByFieldName(field), qPrintable(field));
    QCOMPARE(Test_RawColumnHeadings(*window->View1), QStringList());
    window->MultiSelectL->trigger();
    QCOMPARE(window->View1->table()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Copied before Esc, because the window may be gone when the ID is needed to look for it.
    const int caseId = window->CaseID;
    QTest::keyClick(window->View1->table(), Qt::Key_Escape);
    // Closing may finish through the event loop, so the check is repeated. The layout file is read
    // after that, when the closing window has had its chance to write it.
    QTRY_VERIFY(!Find_WindowForm(VellKind_CaseAutoDocs, caseId));
    QFile layout(m_files.desk().info.FilesInfo->Private_Path + TOneCaseAutoDocsF::LayoutFileName);
    QVERIFY(layout.open(QIODevice::ReadOnly));
    QVERIFY(layout.readAll().contains(TOneCaseAutoDocsF::LayoutViewName.toLatin1()));
}

void TestOneCaseAutoDocs::withoutCaseTheHeaderAsksForOne_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("click on the header") << true;
    QTest::newRow("F6") << false;
}

void TestOneCaseAutoDocs::withoutCaseTheHeaderAsksForOne()
{
    QFETCH(bool, byClick);
    TOneCaseAutoDocsF *window = openWindow(0);
    QVERIFY(window);
    QCOMPARE(window->HeaderL->GetFullHTMLText(),
             u"<B><FONT color=\"#800000\"><FONT size=\"11\">Δεν έχει Επιλεγεί Υπόθεση: Κάντε κλικ ΕΔΩ για να "
             "επιλέξετε...(F6)</FONT></FONT></B>"_s);
    // Both file codes are empty here, and the space between them is all that is left inside the
    // parentheses.
    QCOMPARE(window->BasCaption(), u"Σύνταξη Δικογράφων Υπόθεσης: [Μη Ορισθείσα] ( )"_s);
    QVERIFY(!window->VQ->isActive());
    if (byClick)
        QTest::mouseClick(window->HeaderL, Qt::LeftButton);
    else
        QTest::keyClick(window->View1->table(), Qt::Key_F6);
    // Without a record of its own the picker is found under key 0. The same lookup serves both
    // data rows, so click and F6 must lead to the same window.
    auto *picker = qobject_cast<TGetACaseF *>(Find_WindowForm(TGetACaseF::WindowKind, 0));
    QVERIFY(picker);
    QCOMPARE(picker->BasCaption(), u"Επιλογή Υπόθεσης για την Σύνταξη Δικογράφων"_s);
}

void TestOneCaseAutoDocs::listedDocumentOpensInItsGenerationsComposer_data()
{
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("current");
    // The border is exclusive: a type inserted exactly at V4StartDate counts as earlier, and one
    // second more makes it current. The two rows pin down both sides of the comparison.
    QTest::newRow("at the start date") << u"2014-01-01 00:00:00"_s << false;
    QTest::newRow("a second later") << u"2014-01-01 00:00:01"_s << true;
}

void TestOneCaseAutoDocs::listedDocumentOpensInItsGenerationsComposer()
{
    QFETCH(QString, inserted);
    QFETCH(bool, current);
    const int caseId = insertCase(0);
    const int typeId = insertType(inserted);
    const int documentId = insertDocument(typeId, caseId);
    TOneCaseAutoDocsF *window = openWindow(caseId);
    QVERIFY(window);
    recordComposers();
    // The command works on the current row, so the document is located first. It is the single row
    // of the new case, which also makes index (0, 0) below the right one.
    QVERIFY(window->VQ->locate(u"ADOC_ID"_s, documentId));
    window->EditCardL->trigger();
    QCOMPARE(m_composers.size(), 1);
    if (current) {
        QCOMPARE(m_composers.at(0).route, u"Vell_ShowAutoDocV4"_s);
        QCOMPARE(m_composers.at(0).args, (QVariantList{documentId, caseId, typeId}));
    } else {
        QCOMPARE(m_composers.at(0).route, u"Vell_ShowAutoDoc"_s);
        // The earlier composer gets the document alone, with -1 for case and type. The current one
        // gets all three IDs.
        QCOMPARE(m_composers.at(0).args, (QVariantList{documentId, -1, -1}));
    }
    // A double click and Enter open the row too.
    Q_EMIT window->View1->table()->doubleClicked(window->View1->table()->model()->index(0, 0));
    QTest::keyClick(window->View1->table(), Qt::Key_Return);
    // One call each from the command, the double click and Enter. The last comparison takes index
    // 2, the call made by Enter, against the command's call.
    QCOMPARE(m_composers.size(), 3);
    QCOMPARE(m_composers.at(2).args, m_composers.at(0).args);
}

void TestOneCaseAutoDocs::newDocumentOpensInThePickedTypesComposer_data()
{
    QTest::addColumn<bool>("currentType");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("route");
    // The answer is the position of the button, counted from 1: 1 is the cancel button and 2 is
    // yes. An empty route means that no composer may be called.
    QTest::newRow("current type, yes") << true << 2 << u"Vell_ShowAutoDocV4"_s;
    QTest::newRow("earlier type, yes") << false << 2 << u"Vell_ShowAutoDoc"_s;
    QTest::newRow("cancelled") << true << 1 << QString();
}

void TestOneCaseAutoDocs::newDocumentOpensInThePickedTypesComposer()
{
    QFETCH(bool, currentType);
    QFETCH(int, answer);
    QFETCH(QString, route);
    const int caseId = caseOf(u"Α-101/2026"_s);
    const int typeId = currentType ? 1 : m_earlierType;
    TOneCaseAutoDocsF *window = openWindow(caseId);
    QVERIFY(window);
    recordComposers();
    // Picker and question both appear while the key press is handled, so their answers have to be
    // in place before it.
    cadAnswerTypePicker(typeId);
    m_files.messages->queueAnswer(answer);
    QTest::keyClick(window->View1->table(), Qt::Key_Insert, Qt::ControlModifier);

    const QString typeName =
        m_office.query(u"select ADT_NAME from T_AUTODOC_TYPES where ADT_ID = ?"_s, {typeId}).rows.at(0).at(0)
            .toString();
    // Exactly one message proves that the question is asked once, and in the cancelled row that
    // nothing further is said.
    QCOMPARE(m_files.messages->messages().size(), 1);
    const TOxalMessageRequest &question = m_files.messages->last();
    QCOMPARE(question.text,
             u"Προετοιμασία Αυτόματης Δημιουργίας && Συσχέτισης<br>Δικογράφου τύπου: <b> %1</b> για την Υπόθεση με ID: "
             "<b>%2</b><br>(Κωδικοί Φακ. Α και Β: <b>%3</b> και <b>%4</b><br>Αντίδικος: <b>%5</b><br>Θέλετε να "
             "προχωρήσετε;"_s.arg(typeName, QString::number(caseId), window->Arc1, window->Arc2, window->AntiName));
    QCOMPARE(question.buttons, (QStringList{u"Ά&κυρο"_s, u"^&Ναί"_s}));
    QCOMPARE(question.escButton, 1);
    if (route.isEmpty()) {
        QVERIFY(m_composers.isEmpty());
        return;
    }
    QCOMPARE(m_composers.size(), 1);
    QCOMPARE(m_composers.at(0).route, route);
    // The document ID is -1 as nothing is stored yet. Unlike for a listed document, the earlier
    // composer also receives case and type here, because a new document has nowhere else to take
    // them from.
    QCOMPARE(m_composers.at(0).args, (QVariantList{-1, caseId, typeId}));
}

// Until the earlier composer is there, its documents say so; a picker
// closed without a type asks nothing.
void TestOneCaseAutoDocs::earlierComposerNotYetAvailable()
{
    const int caseId = caseOf(u"Α-102/2026"_s);
    TOneCaseAutoDocsF *window = openWindow(caseId);
    QVERIFY(window);
    cadAnswerTypePicker(0);
    window->AddNewL->trigger();
    QVERIFY(m_files.messages->messages().isEmpty());
    // The demo case also has a document of a current type, so the row of the earlier type has to
    // be chosen. recordComposers() is not called here, as the test needs the earlier route empty.
    QVERIFY(window->VQ->locate(u"ADOC_TYPE"_s, m_earlierType));
    window->EditCardL->trigger();
    QCOMPARE(m_files.messages->last().text, Vell_FeatureNotReadyText(window->EditCardL->text()));
}

void TestOneCaseAutoDocs::composersStoreAndDeletionReloadTheList()
{
    const int caseId = insertCase(0);
    TOneCaseAutoDocsF *window = openWindow(caseId);
    QVERIFY(window);
    cadAnswerTypePicker(1);
    m_files.messages->queueAnswer(TOneCaseAutoDocsF::ConfirmYes);
    window->AddNewL->trigger();
    // A document not yet stored is registered under -1. Its real ID appears in rec_id after the
    // store, and 0 would mean that the store failed.
    auto *composer = qobject_cast<TOneAutoDocV4F *>(Find_WindowForm(VellKind_AutoDocV4, -1));
    QVERIFY(composer);
    composer->DoStoreRecL->trigger();
    const int documentId = composer->rec_id.toInt();
    QVERIFY(documentId > 0);
    // The list is neither touched nor refreshed by the test, so the new row can only come from the
    // composer's notice. That may arrive through the event loop, hence the polling here and after
    // the deletion.
    QTRY_COMPARE(cadDocumentIds(*window->VQ), QList<int>{documentId});
    m_files.messages->queueAnswer(2);
    composer->DoDeleteL->trigger();
    QTRY_VERIFY(window->VQ->isEmpty());
}

void TestOneCaseAutoDocs::f5ReloadsTheList()
{
    const int caseId = insertCase(0);
    TOneCaseAutoDocsF *window = openWindow(caseId);
    QVERIFY(window);
    const int documentId = insertDocument(1, caseId);
    // Shows that the inserted row is still unknown to the window. Otherwise the comparison after
    // F5 could pass without any reload.
    QVERIFY(window->VQ->isEmpty());
    QTest::keyClick(window->View1->table(), Qt::Key_F5);
    QCOMPARE(cadDocumentIds(*window->VQ), QList<int>{documentId});
}

// The picked case replaces the header, the caption and the list, and the
// composers' reloads of the new case reach the window.
void TestOneCaseAutoDocs::anotherCaseFromThePicker()
{
    const int first = insertCase(0);
    const int second = caseOf(u"Α-101/2026"_s);
    TOneCaseAutoDocsF *window = openWindow(first);
    QVERIFY(window);
    window->MasterL->trigger();
    auto *picker = qobject_cast<TGetACaseF *>(Find_WindowForm(TGetACaseF::WindowKind, 0));
    QVERIFY(picker);
    // The key is chosen before the text is typed, so that the number is searched as a case ID.
    // Make_CaseList() then has to find the case before DoSelect() can hand it over.
    picker->ChooseKey(TGetACaseF::KeyID);
    picker->ED1->setText(QString::number(second));
    QVERIFY(picker->Make_CaseList());
    picker->DoSelect();
    QCOMPARE(window->CaseID, second);
    QVERIFY(window->HeaderL->GetFullHTMLText().startsWith(u"ID Υπόθεσης:  <B>%1 </B>"_s.arg(second)));
    QCOMPARE(window->BasCaption(), u"Σύνταξη Δικογράφων Υπόθεσης: [%1] (Α-101/2026 ΦΑΚ-001)"_s.arg(second));
    QCOMPARE(cadDocumentIds(*window->VQ), storedDocuments(second));
    // The window has to be found under the new case ID as well. The reload message below is
    // addressed by kind and case, so a window still known by its old ID would miss it.
    QCOMPARE(Find_WindowForm(VellKind_CaseAutoDocs, second), window);

    const int added = insertDocument(1, second);
    Oxal_PostApplMessage(VellKind_CaseAutoDocs, second, TOneCaseAutoDocsF::ReloadMessage);
    QTRY_VERIFY(cadDocumentIds(*window->VQ).contains(added));
    // This is a demo case, and caseCardOpensTheDocumentsOfItsCase() expects exactly three
    // documents in it, so the added one is removed.
    m_office.execute(u"delete from T_AUTODOCS where ADOC_ID = ?"_s, {added});
}

void TestOneCaseAutoDocs::scriptChoosesTheType_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opens");
    // Returns the wanted type if the memo has the mark with the value 3 and the second file code
    // fits. "#ΤΥΠΟΣ:3" gives 3. Wanted is set in the main block, so the result is right only if
    // that block ran before the function was called.
    const QString picking = u"var Wanted: Integer;\r\n"
                            "function Select_Template: Integer;\r\n"
                            "begin\r\n"
                            "  if (From_CIMemo('#', 'ΤΥΠΟΣ', ':', 'INT') = 3)\r\n"
                            "     and (GET_CASE_FIELDVALUEs('YP_ARC2') = 'Β-1') then\r\n"
                            "    Result := Wanted\r\n"
                            "  else\r\n"
                            "    Result := 0;\r\n"
                            "end;\r\n"
                            "begin\r\n"
                            "  Wanted := %TYPE%;\r\n"
                            "end."_s;
    // The script exists and would match, but the case belongs to another customer: neither a
    // composer nor a message is expected.
    QTest::newRow("another customer") << 835084 << picking << QString() << false;
    QTest::newRow("the script's customer") << TOneCaseAutoDocsF::ScriptCustomer << picking << QString() << true;
    QTest::newRow("no script") << TOneCaseAutoDocsF::ScriptCustomer << QString()
                               << u"Δεν βρέθηκε το αρχείο:<br>"_s << false;
    QTest::newRow("syntax error") << TOneCaseAutoDocsF::ScriptCustomer << u"begin\r\n  x := ;\r\nend."_s
                                  << u"Σφάλμα στο Script:<br>"_s << false;
    // The column name is a mere string argument, so the script's syntax is correct. The error must
    // still reach the user with the same opening words as a syntax error.
    QTest::newRow("unknown column") << TOneCaseAutoDocsF::ScriptCustomer
                                    << u"function Select_Template: Integer;\r\nbegin\r\n"
                                       "  Result := GET_CASE_FIELDVALUEs('YP_NOSUCH');\r\nend;\r\nbegin\r\nend."_s
                                    << u"Σφάλμα στο Script:<br>"_s << false;
}

void TestOneCaseAutoDocs::scriptChoosesTheType()
{
    QFETCH(int, customer);
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(bool, opens);
    // Set before the window opens, because the case query depends on it and the script reads a
    // column of the case.
    m_files.desk().info.SpecialCust.IsDasmire = true;
    if (!script.isEmpty())
        writeScript(script.replace(u"%TYPE%"_s, QString::number(m_earlierType)));
    const int caseId = insertCase(customer, u"Σημειώσεις\r\n#ΤΥΠΟΣ:3\r\n"_s);
    TOneCaseAutoDocsF *window = openWindow(caseId);
    QVERIFY(window);
    recordComposers();
    window->AutoNewAutoDocL->trigger();
    if (message.isEmpty()) {
        QVERIFY(m_files.messages->messages().isEmpty());
    } else {
        QVERIFY2(m_files.messages->last().text.startsWith(message), qPrintable(m_files.messages->last().text));
        // With the file absent, the whole text is checked and not just its beginning, so the user
        // is shown the full path where the script was expected.
        if (script.isEmpty())
            QCOMPARE(m_files.messages->last().text,
                     message + m_applFolder.filePath(TOneCaseAutoDocsF::ScriptFileName));
    }
    if (!opens) {
        QVERIFY(m_composers.isEmpty());
        return;
    }
    QCOMPARE(m_composers.size(), 1);
    QCOMPARE(m_composers.at(0).route, u"Vell_ShowAutoDoc"_s);
    QCOMPARE(m_composers.at(0).args, (QVariantList{-1, caseId, m_earlierType}));
}

// The script stays loaded for the window's life, but reads the memo of the
// case the window shows now.
void TestOneCaseAutoDocs::scriptReadsTheMemoOfTheCaseShown()
{
    m_files.desk().info.SpecialCust.IsDasmire = true;
    writeScript(u"function Select_Template: Integer;\r\nbegin\r\n"
                "  Result := From_CIMemo('#', 'ΤΥΠΟΣ', ':', 'INT');\r\nend;\r\nbegin\r\nend."_s);
    // The two memos name different types, 1 and the earlier type, so the recorded calls reveal
    // which memo was read.
    const int first = insertCase(TOneCaseAutoDocsF::ScriptCustomer, u"#ΤΥΠΟΣ:1\r\n"_s);
    const int second = insertCase(TOneCaseAutoDocsF::ScriptCustomer, u"#ΤΥΠΟΣ:%1\r\n"_s.arg(m_earlierType));
    TOneCaseAutoDocsF *window = openWindow(first);
    QVERIFY(window);
    recordComposers();
    window->AutoNewAutoDocL->trigger();
    // With the file gone, a window that read the script again would find nothing and the second
    // call would be missing. Two calls therefore prove that the loaded script was kept.
    QFile::remove(m_applFolder.filePath(TOneCaseAutoDocsF::ScriptFileName));
    window->SetCase(second);
    window->AutoNewAutoDocL->trigger();
    QCOMPARE(m_composers.size(), 2);
    QCOMPARE(m_composers.at(0).args, (QVariantList{-1, first, 1}));
    QCOMPARE(m_composers.at(1).args, (QVariantList{-1, second, m_earlierType}));
}

void TestOneCaseAutoDocs::caseQueryOfTheScriptInstallation_data()
{
    QTest::addColumn<bool>("dasmire");
    QTest::newRow("usual") << false;
    QTest::newRow("script installation") << true;
}

// Only the installation of the script reads the case's memo and its
// user-defined columns that the user may see.
void TestOneCaseAutoDocs::caseQueryOfTheScriptInstallation()
{
    QFETCH(bool, dasmire);
    m_files.desk().info.SpecialCust.IsDasmire = dasmire;
    TOneCaseAutoDocsF *window = openWindow(caseOf(u"Α-101/2026"_s));
    QVERIFY(window);
    // Each field must be present in the script installation and absent in the usual one. The two
    // names checked after the loop are expected in both.
    for (const QString &field : {u"YP_INTERNMEMO"_s, u"YP_BEGDATE"_s, u"YP_USRSTR1"_s})
        QCOMPARE(window->YpQ->findField(field) != nullptr, dasmire);
    QVERIFY(window->YpQ->findField(u"CUST_NAME"_s) && window->YpQ->findField(u"ANTI_NAME"_s));
}

QTEST_MAIN(TestOneCaseAutoDocs)
#include "tst_OneCaseAutoDocs.moc"
