// The registers of courts, tax offices and land registries as lists and
// pickers, on the offscreen platform against a real server with the demo
// office's places.

#include "PlacesTestDesk.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Vell_CategButton.h>
#include <Vell_Lookups.h>
#include <Vell_MPlacesF.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_PlaceRecF.h>
#include <Vell_ReportHooks.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Chooses the entry routines and window kinds in openList, and the place kind in the test of
// quotes.
enum class PlaceFamily { Courts, TaxOffices, LandRegs };

// The register or the picker of a family, opened by its entry routine.
TVell_MPlacesF *openList(PlaceFamily family, bool picker, TOxalFormF *caller = nullptr)
{
    // A register and a picker of the same family are registered under different window kinds, so
    // the lookup at the end needs the one that matches the routine called.
    int kind = 0;
    switch (family) {
    case PlaceFamily::Courts:
        // Only a picker takes a caller, the window that will receive the chosen place; for a
        // register the argument is ignored.
        picker ? Vell_SelectCourt({}, caller) : Vell_ShowCourts();
        kind = picker ? VellKind_CourtsPicker : VellKind_CourtsRegister;
        break;
    case PlaceFamily::TaxOffices:
        picker ? Vell_SelectTaxOffice({}, caller) : Vell_ShowTaxOffices();
        kind = picker ? VellKind_TaxOfficesPicker : VellKind_TaxOfficesRegister;
        break;
    case PlaceFamily::LandRegs:
        picker ? Vell_SelectLandReg({}, caller) : Vell_ShowLandRegs();
        kind = picker ? VellKind_LandRegsPicker : VellKind_LandRegsRegister;
        break;
    }
    // Lists have no record of their own and are found under ID 0. The result is null when no such
    // list is open.
    return qobject_cast<TVell_MPlacesF *>(Find_WindowForm(kind, 0));
}

// The IDs come back sorted by number, whatever order the list shows, so they can be compared with
// a query that says "order by 1".
QList<int> listedIds(const TVell_MPlacesF &list)
{
    QList<int> ids;
    const int column = list.VQ->fieldIndex(u"MPL_ID"_s);
    for (int row = 0; row < list.VQ->recordCount(); ++row)
        ids << list.VQ->valueAt(row, column).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void search(TVell_MPlacesF &list, const QString &text)
{
    // The text replaces what stood there, and Return starts the search. An empty text sets no
    // limit on the name and lists the whole family.
    list.KeyAsk->setText(text);
    QTest::keyClick(list.KeyAsk, Qt::Key_Return);
}

// Stands the list on the row of the place.
bool standOn(TVell_MPlacesF &list, int id)
{
    // Goes through the rows until it meets the ID, then moves the focus in the view. The result is
    // true only if the dataset's current record followed, since the picks and cards tested here
    // depend on that record. It is false when the place isn't listed.
    const int column = list.VQ->fieldIndex(u"MPL_ID"_s);
    for (int row = 0; row < list.VQ->recordCount(); ++row)
        if (list.VQ->valueAt(row, column).toInt() == id) {
            list.View->setFocusedRow(row);
            return list.VQ->fieldByName(u"MPL_ID"_s).asInteger() == id;
        }
    return false;
}

// What the category picker hands back to a filter.
void pickCategory(TOxalFormF &window, int reason, int id, const QString &text)
{
    // ID in slot 0 and text in slot 1 of the shared array, both before CallBack, which carries
    // only the reason code of the button. The reasons used here are 20001 for the region and 20006
    // for the level of courts, and 20012 for the category of land registries.
    Appl_Info->Var_Arr[0] = id;
    Appl_Info->Var_Arr[1] = text;
    window.CallBack(nullptr, reason, nullptr);
}

} // namespace

// Needed for the enum to travel through the data columns and QFETCH; it has to stand outside any
// namespace.
Q_DECLARE_METATYPE(PlaceFamily)

class TestPlaceRegisters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void emptySearchListsTheWholeFamily_data();
    void emptySearchListsTheWholeFamily();
    void courtFiltersTakeTheSubtree_data();
    void courtFiltersTakeTheSubtree();
    void landRegistryWithoutCategoryIsLeftOut();
    void quotesInTheSearchFindNothing_data();
    void quotesInTheSearchFindNothing();
    void landRegistryCodesFollowTheSchema_data();
    void landRegistryCodesFollowTheSchema();
    void pickerHandsBackTheRow();
    void notSetHandsBackNoPlace();
    void notSetWithoutCallerOnlyCloses();
    void enterBringsTheOpenCardForward();
    void newRecordFollowsTheInsertRight();
    void printHandsTheChosenPage_data();
    void printHandsTheChosenPage();
    void printWithoutReportLayerSaysSo();
    void landRegistryExportPreparesItsRequest();

private:
    // Shared by the whole run. What a test changes on the server is undone by the test itself,
    // because the next one reads the same tables.
    TPlacesTestDesk m_desk;
};

void TestPlaceRegisters::initTestCase()
{
    // A failure here makes Qt Test skip all the tests, so the server's error text is reported with
    // it.
    QVERIFY2(m_desk.start(), qPrintable(m_desk.office.errorText()));
}

// Runs before each test and each data row. newRecordFollowsTheInsertRight also calls end and begin
// itself to start afresh halfway.
void TestPlaceRegisters::init()
{
    m_desk.begin();
}

void TestPlaceRegisters::cleanup()
{
    m_desk.end();
}

void TestPlaceRegisters::cleanupTestCase()
{
    m_desk.finish();
}

void TestPlaceRegisters::emptySearchListsTheWholeFamily_data()
{
    QTest::addColumn<PlaceFamily>("family");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<int>("kind");
    // The last column is the MPL_KIND of the family, with which the test asks the server for the
    // expected places.
    QTest::newRow("courts") << PlaceFamily::Courts << false << 1;
    QTest::newRow("court picker") << PlaceFamily::Courts << true << 1;
    QTest::newRow("tax offices") << PlaceFamily::TaxOffices << false << 2;
    QTest::newRow("land registries") << PlaceFamily::LandRegs << false << 4;
}

void TestPlaceRegisters::emptySearchListsTheWholeFamily()
{
    QFETCH(PlaceFamily, family);
    QFETCH(bool, picker);
    QFETCH(int, kind);
    TVell_MPlacesF *list = openList(family, picker);
    QVERIFY(list);
    // A list opens without running its query; only a search makes it active.
    QVERIFY(!list->VQ->isActive());
    search(*list, QString());
    QList<int> expected;
    // The expected IDs are read straight from the table rather than written down, so the test
    // doesn't depend on the demo's exact places.
    for (const QList<QVariant> &row : m_desk.office.query(u"select MPL_ID from T_MPL where MPL_KIND = ? order by 1"_s,
                                                           {kind}).rows)
        expected << row.at(0).toInt();
    // Keeps the comparison from passing on an empty or nearly empty family.
    QVERIFY(expected.size() > 2);
    QCOMPARE(listedIds(*list), expected);
    // The footer under the first column shows the number of rows.
    QCOMPARE(list->View->footerText(0), QString::number(expected.size()));
}

void TestPlaceRegisters::courtFiltersTakeTheSubtree_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("level");
    // A condition in SQL, added to the query for the expected courts. A 0 for place or level means
    // that this filter is left alone.
    QTest::addColumn<QString>("expected");
    // Ελλάδα holds Αττική and Κεντρική Μακεδονία; the courts stand in those.
    QTest::newRow("Ελλάδα: every sub-region") << 101 << 0 << u"MPL_COUNTRY in (101, 102, 103, 104, 105, 106)"_s;
    QTest::newRow("Αττική") << 102 << 0 << u"MPL_COUNTRY = 102"_s;
    QTest::newRow("Κεντρική Μακεδονία") << 103 << 0 << u"MPL_COUNTRY = 103"_s;
    QTest::newRow("Κύπρος: none") << 107 << 0 << u"MPL_COUNTRY = 107"_s;
    // The condition names only the level: the demo's courts stand inside region 101, so the place
    // filter takes none of level 602 away. A court placed elsewhere would need the region in this
    // condition too.
    QTest::newRow("Ελλάδα, Πρωτοδικεία") << 101 << 602 << u"MPL_LEVEL = 602"_s;
    QTest::newRow("kind alone: Εφετεία") << 0 << 603 << u"MPL_LEVEL = 603"_s;
}

void TestPlaceRegisters::courtFiltersTakeTheSubtree()
{
    QFETCH(int, place);
    QFETCH(int, level);
    QFETCH(QString, expected);
    auto *courts = qobject_cast<TMDikastF *>(openList(PlaceFamily::Courts, false));
    QVERIFY(courts);
    if (place)
        pickCategory(*courts, 20001, place, Get_VC_Descr(place));
    if (level)
        pickCategory(*courts, 20006, level, Get_VC_Descr(level));
    // Picking a value ticks the filter's box by itself, and a filter that wasn't picked stays
    // unticked.
    QCOMPARE(courts->PlaceOn->isChecked(), place != 0);
    QCOMPARE(courts->LevelOn->isChecked(), level != 0);
    if (place)
        QCOMPARE(courts->PlaceB->text(), Get_VC_Descr(place));
    // Without a name to look for, the two filters alone decide what is listed.
    search(*courts, QString());
    QList<int> ids;
    for (const QList<QVariant> &row :
         m_desk.office.query(u"select MPL_ID from T_MPL where MPL_KIND = 1 and "_s + expected + u" order by 1"_s).rows)
        ids << row.at(0).toInt();
    QCOMPARE(listedIds(*courts), ids);
    // The place column shows the region's name.
    if (!ids.isEmpty() && place == 102)
        QCOMPARE(courts->View->gridModel()->index(0, 1).data().toString(), u"Αττική"_s);
}

void TestPlaceRegisters::landRegistryWithoutCategoryIsLeftOut()
{
    // Both places match the search below and differ in their category: 9999 stands for none that
    // the list knows, 1202 is a real one. Only the second may be listed.
    m_desk.office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_SNAME, MPL_CATEG) "
                          "values (9101, 4, 'Υποθηκοφυλακείο Λαυρίου', 'ΥΠΟΘΗΚΟΦΥΛΑΚΕΙΟ ΛΑΥΡΙΟΥ', 9999)"_s);
    m_desk.office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_SNAME, MPL_CATEG) "
                          "values (9102, 4, 'Υποθηκοφυλακείο Λαυρεωτικής', 'ΥΠΟΘΗΚΟΦΥΛΑΚΕΙΟ ΛΑΥΡΕΩΤΙΚΗΣ', 1202)"_s);
    TVell_MPlacesF *list = openList(PlaceFamily::LandRegs, false);
    // Typed in small letters with an accent, the text still finds the name kept in capitals
    // without accents.
    search(*list, u"υποθηκοφυλακείο λαυρ"_s);
    QCOMPARE(listedIds(*list), QList<int>{9102});
    // Other tests compare whole families and counts, so the two rows are taken out again.
    m_desk.office.execute(u"delete from T_MPL where MPL_ID in (9101, 9102)"_s);
}

void TestPlaceRegisters::quotesInTheSearchFindNothing_data()
{
    QTest::addColumn<PlaceFamily>("family");
    QTest::newRow("courts") << PlaceFamily::Courts;
    QTest::newRow("tax offices") << PlaceFamily::TaxOffices;
    QTest::newRow("land registries") << PlaceFamily::LandRegs;
}

void TestPlaceRegisters::quotesInTheSearchFindNothing()
{
    QFETCH(PlaceFamily, family);
    const int before = m_desk.count(u"select count(*) from T_MPL"_s);
    TVell_MPlacesF *list = openList(family, false);
    // If the quotes reached the statement as typed, the part after "or" would be true for every
    // row and list them all. The search has to run without an error message and find nothing.
    search(*list, u"Αγ. Ιωάννη' or '1'='1"_s);
    // An inactive query could also report no rows, so the test first makes sure that the search
    // really ran.
    QVERIFY(list->VQ->isActive());
    QCOMPARE(list->VQ->recordCount(), 0);
    QCOMPARE(m_desk.messages->count(), 0);
    QCOMPARE(m_desk.count(u"select count(*) from T_MPL"_s), before);
    // A typed quote is left out of the pattern: the name without it is found.
    m_desk.office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_SNAME, MPL_CATEG) "
                          "values (9103, ?, 'Του Αγ. Ιωάννης', 'ΤΟΥ ΑΓ. ΙΩΑΝΝΗΣ', 1201)"_s,
                          {family == PlaceFamily::Courts ? 1 : family == PlaceFamily::TaxOffices ? 2 : 4});
    // With the quote dropped, the text reads as the name just inserted, whose kind follows the
    // family under test. The same rule leaves the first search looking for a name that no place
    // has.
    search(*list, u"του αγ. ιωάννη'ς"_s);
    QCOMPARE(listedIds(*list), QList<int>{9103});
    m_desk.office.execute(u"delete from T_MPL where MPL_ID = 9103"_s);
}

void TestPlaceRegisters::landRegistryCodesFollowTheSchema_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("code1");
    QTest::addColumn<bool>("code2");
    // The rows stand on both sides of each step: the first code appears from 04.079 on, the second
    // from 04.082 on, so 04.081 still shows only the first.
    QTest::newRow("04.078") << u"04.078"_s << false << false;
    QTest::newRow("04.079") << u"04.079"_s << true << false;
    QTest::newRow("04.081") << u"04.081"_s << true << false;
    QTest::newRow("04.082") << u"04.082"_s << true << true;
    // Qt Test calls this function after initTestCase, so the desk is already started when the
    // demo's version is read.
    QTest::newRow("made by schema/") << m_desk.demo->info.Curr_DbSchemaVers << true << true;
}

void TestPlaceRegisters::landRegistryCodesFollowTheSchema()
{
    QFETCH(QString, version);
    QFETCH(bool, code1);
    QFETCH(bool, code2);
    // Has to come before the picker opens, because its columns are checked right after the
    // opening, before any search.
    m_desk.info.Curr_DbSchemaVers = version;
    TPlacesCaller *caller = m_desk.caller();
    TVell_MPlacesF *picker = openList(PlaceFamily::LandRegs, true, caller);
    QVERIFY(picker);
    QCOMPARE(picker->View->columnByFieldName(u"MPL_EXTCODE1"_s)->visible, code1);
    QCOMPARE(picker->View->columnByFieldName(u"MPL_EXTCODE2"_s)->visible, code2);
    search(*picker, u"Υποθηκοφυλακείο Πειραιά"_s);
    QVERIFY(standOn(*picker, 31));
    // Empties the shared slots, so that a value found in the answer can only have been put there
    // by the picker.
    Appl_Info->Var_Arr.fill(QVariant());
    // Return on the grid picks the current row, the one standOn has just moved to.
    QTest::keyClick(picker->View->table(), Qt::Key_Return);
    QCOMPARE(caller->answers.size(), 1);
    QCOMPARE(caller->answers.at(0).reason, VellKind_LandRegsPicker);
    QCOMPARE(caller->answers.at(0).values[0].toInt(), 31);
    // Slot 5 carries the first code. At 04.078 the column isn't in use, and the slot must stay as
    // empty as it was made above.
    QCOMPARE(caller->answers.at(0).values[5], code1 ? QVariant(u"PIR"_s) : QVariant());
}

void TestPlaceRegisters::pickerHandsBackTheRow()
{
    TPlacesCaller *caller = m_desk.caller();
    // Guarded, because the picker is destroyed after the pick and the last check waits for that.
    QPointer<TVell_MPlacesF> picker = openList(PlaceFamily::Courts, true, caller);
    QCOMPARE(picker->BasCaption(), u"Επιλογή Δικαστηρίου"_s);
    QVERIFY(picker->MOL->isVisible());
    search(*picker, u"εφετείο πειρ"_s);
    QCOMPARE(listedIds(*picker), QList<int>{8});
    // The mouse needs a row that is laid out on a shown window, so the test waits up to 60 seconds
    // for the main window to be exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_desk.main.get(), 60000));
    QTableView *table = picker->View->table();
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    QVERIFY2(cell.isValid(), "the row is on the screen");
    // The clicks go to the viewport and not to the table, since visualRect gives its rectangle in
    // the viewport's coordinates. A table click would be off by the height of the header.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // One double click must give one answer, even with a single click before it.
    QCOMPARE(caller->answers.size(), 1);
    const TPlacesCaller::Answer &answer = caller->answers.at(0);
    QCOMPARE(answer.reason, VellKind_CourtsPicker);
    // The slots in order: ID, name, region, level and category of the picked row.
    QCOMPARE(answer.values[0].toInt(), 8);
    QCOMPARE(answer.values[1].toString(), u"Εφετείο Πειραιώς"_s);
    QCOMPARE(answer.values[2].toInt(), 102);
    QCOMPARE(answer.values[3].toInt(), 603);
    QCOMPARE(answer.values[4].toInt(), 1301);
    QTRY_VERIFY(picker.isNull());
}

void TestPlaceRegisters::notSetHandsBackNoPlace()
{
    TPlacesCaller *caller = m_desk.caller();
    QPointer<TVell_MPlacesF> picker = openList(PlaceFamily::Courts, true, caller);
    // Fills the list first, so that there is a current row which the action has to pass over: the
    // answer must be 0 and not that row's ID.
    search(*picker, QString());
    picker->MOL->trigger();
    QCOMPARE(caller->answers.size(), 1);
    QCOMPARE(caller->answers.at(0).reason, VellKind_CourtsPicker);
    QCOMPARE(caller->answers.at(0).values[0].toInt(), 0);
    QCOMPARE(caller->answers.at(0).values[1].toString(), u"Μ.Ο."_s);
    QTRY_VERIFY(picker.isNull());
    // The register has no "M.O.".
    TVell_MPlacesF *courts = openList(PlaceFamily::Courts, false);
    // Leaving a place unset makes sense only for a picker, so the register hides the action.
    QVERIFY(!courts->MOL->isVisible());
}

void TestPlaceRegisters::notSetWithoutCallerOnlyCloses()
{
    QPointer<TVell_MPlacesF> picker = openList(PlaceFamily::TaxOffices, true, nullptr);
    // A marker value: with no caller to answer, the picker has to close without touching the
    // shared slots.
    Appl_Info->Var_Arr[0] = 77;
    picker->MOL->trigger();
    QTRY_VERIFY(picker.isNull());
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), 77);
}

void TestPlaceRegisters::enterBringsTheOpenCardForward()
{
    TVell_MPlacesF *offices = openList(PlaceFamily::TaxOffices, false);
    QCOMPARE(offices->BasCaption(), u"Διαχείριση Δ.O.Y."_s);
    // A part of the name in small letters is enough; the test then moves to place 22 itself.
    search(*offices, u"δ.ο.υ. α πειρ"_s);
    QVERIFY(standOn(*offices, 22));
    QTest::keyClick(offices->View->table(), Qt::Key_Return);
    auto *card = qobject_cast<TADoyRecF *>(Find_WindowForm(VellKind_TaxOfficeCard, 22));
    QVERIFY(card);
    // The list passes the card a caption with ID and name, which the tax office card shows as
    // given.
    QCOMPARE(card->BasCaption(), u"Δ.Ο.Υ:  [22] Δ.Ο.Υ. Α Πειραιά"_s);
    QCOMPARE(card->NameEd->text(), u"Δ.Ο.Υ. Α Πειραιά"_s);
    // The new card has come to the front, so the list is raised again before the second Return.
    offices->BringToFront();
    QTest::keyClick(offices->View->table(), Qt::Key_Return);
    TOxalArrayOfForm cards;
    // The second Return must raise the card already open: there is still one window of this kind,
    // and it is the same object.
    QCOMPARE(Get_OpenWindowsByKind(VellKind_TaxOfficeCard, cards), 1);
    QCOMPARE(cards.at(0), card);
}

void TestPlaceRegisters::newRecordFollowsTheInsertRight()
{
    TVell_MPlacesF *courts = openList(PlaceFamily::Courts, false);
    // With the insert right in place the action is enabled and opens a blank card under
    // NewRecordID.
    QVERIFY(courts->NewL->isEnabled());
    courts->NewL->trigger();
    auto *card = qobject_cast<TADikastRecF *>(Find_WindowForm(VellKind_CourtCard, TVell_OneRecF::NewRecordID));
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέα Εγγραφή Δικαστηρίου"_s);
    // Ends the first half by hand, so that the lists below are opened anew and read the changed
    // right.
    m_desk.end();
    m_desk.begin();
    TOxalDataSet &rights = *m_desk.globals->PermT;
    // Stands the rights table on the courts' row. Both edits below write to the current row, so
    // nothing in between may move it.
    QVERIFY(rights.locate(u"SEL_ID"_s, 24));
    rights.edit();
    rights.fieldByName(u"USE_I_INSERT"_s).setInteger(0);
    rights.post();
    QVERIFY(!openList(PlaceFamily::Courts, false)->NewL->isEnabled());
    // The right belongs to one family: taking it from the courts leaves the tax offices' action
    // enabled.
    QVERIFY(openList(PlaceFamily::TaxOffices, false)->NewL->isEnabled());
    // Gives the right back, since the table outlives this block of checks.
    rights.edit();
    rights.fieldByName(u"USE_I_INSERT"_s).setInteger(1);
    rights.post();
}

void TestPlaceRegisters::printHandsTheChosenPage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QStringList>("hidden");
    // The answers number the buttons from 1: cancel, detailed, brief. The report keeps the chosen
    // page by hiding the other, so the detailed one hides PageSimple.
    QTest::newRow("Αναλυτική") << 2 << true << QStringList{u"PageSimple"_s};
    QTest::newRow("Συνοπτική") << 3 << true << QStringList{u"PageAnal"_s};
    QTest::newRow("Άκυρο") << 1 << false << QStringList();
}

void TestPlaceRegisters::printHandsTheChosenPage()
{
    QFETCH(int, answer);
    QFETCH(bool, printed);
    QFETCH(QStringList, hidden);
    QList<TVell_ReportRequest> reports;
    // Stands in for the report layer and only collects the requests. It holds the list by
    // reference, so it may be called only while this test runs.
    m_desk.info.Holders_Info.ShowReport_Holder = [&reports](const TVell_ReportRequest &request) { reports << request; };
    TVell_MPlacesF *offices = openList(PlaceFamily::TaxOffices, false);
    search(*offices, u"δ.ο.υ."_s);
    m_desk.messages->queueAnswer(answer);
    offices->PrintL->trigger();
    QCOMPARE(m_desk.messages->count(), 1);
    QCOMPARE(m_desk.messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"Αναλυτική"_s, u"^Συνοπτική"_s}));
    QCOMPARE(reports.size(), printed ? 1 : 0);
    // After a cancel there is no request to look into, and reading the first one would stop the
    // program.
    if (!printed)
        return;
    QCOMPARE(reports.at(0).HiddenPages, hidden);
    QVERIFY(reports.at(0).ReportFile.endsWith(u"Zeph_TaxOff.fr3"_s));
    // The report gets the list's own statement, so it prints what the search has found.
    QCOMPARE(reports.at(0).SQL, offices->VQ->SqlText());
    QCOMPARE(reports.at(0).GetValue(u"REP_TITLE"_s).toString(), u"Κατάλογος Καταχωρημένων Δ.Ο.Υ."_s);
}

void TestPlaceRegisters::printWithoutReportLayerSaysSo()
{
    TVell_MPlacesF *picker = openList(PlaceFamily::LandRegs, true);
    // A page is chosen as usual; here no report hook is set, so the request has nowhere to go and
    // the second message says so.
    m_desk.messages->queueAnswer(3);
    picker->PrintL->trigger();
    // The first text is taken from the messages themselves, so the check is on the second text and
    // on there being exactly two.
    QCOMPARE(m_desk.texts(), (QStringList{m_desk.messages->messages().at(0).text, u"not implemented in Zeph v.3 and 4!"_s}));
}

void TestPlaceRegisters::landRegistryExportPreparesItsRequest()
{
    QList<TVell_SheetReportRequest> sheets;
    // Collects the sheet request instead of producing a file. The list is held by reference and
    // must outlive each call.
    m_desk.info.Holders_Info.MakeSheetReport_Holder = [&sheets](const TVell_SheetReportRequest &request) {
        sheets << request;
    };
    m_desk.info.CompanyName = u"Δικηγορική Εταιρεία Παπαδόπουλος & Συνεργάτες"_s;
    auto *list = qobject_cast<TMLandRegF *>(openList(PlaceFamily::LandRegs, false));
    // Sets the category filter to 1203. No search follows: the export runs on a query of its own.
    pickCategory(*list, 20012, 1203, Get_VC_Descr(1203));
    list->ExpExcelL->trigger();
    QCOMPARE(m_desk.messages->count(), 0);
    QCOMPARE(sheets.size(), 1);
    const TVell_SheetReportRequest &sheet = sheets.at(0);
    QVERIFY(sheet.Template.endsWith(u"ApplDefined/Vell_LandReg.xlsx"_s));
    // The name ends in digit groups of 4-2-2 and, after a double underscore, 2-2-2, which leaves
    // it free of characters that file names don't allow, such as colons.
    QVERIFY2(QRegularExpression(u"/Made_by_.*_\\d{4}_\\d\\d_\\d\\d__\\d\\d_\\d\\d_\\d\\d\\.xlsx$"_s)
                 .match(sheet.OutputFile)
                 .hasMatch(),
             qPrintable(sheet.OutputFile));
    // The path uses forward slashes throughout.
    QVERIFY(!sheet.OutputFile.contains(u'\\'));
    QCOMPARE(sheet.Values.value(u"OfficeName"_s).toString(), m_desk.info.CompanyName);
    QCOMPARE(sheet.Values.value(u"RepName"_s).toString(), u"Αναφορά Υποθηκοφυλακείων / Κτηματολογικών Γραφείων"_s);
    // The cadastral offices, by ID.
    QList<int> exported;
    // PrQ is the query behind the export, apart from VQ, which feeds the grid.
    const int column = list->PrQ->fieldIndex(u"MPL_ID"_s);
    for (int row = 0; row < list->PrQ->recordCount(); ++row)
        exported << list->PrQ->valueAt(row, column).toInt();
    // The IDs are taken as they come, without sorting, so this checks the order as well as the
    // filter.
    QCOMPARE(exported, (QList<int>{33, 34, 50}));
    // The sheet's table is handed over as a statement, not as rows, and has to carry the same
    // order.
    QVERIFY(sheet.Tables.value(u"LandReg"_s).contains(u"order by MPL_ID"_s));
}

// Supplies main with a QApplication; the moc file follows because the test class is declared in
// this source file.
QTEST_MAIN(TestPlaceRegisters)
#include "tst_PlaceRegisters.moc"
