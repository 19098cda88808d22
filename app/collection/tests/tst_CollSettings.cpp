/*
 * Drives the real settings window through Qt Test against one office database that the tests
 * share. The office and a first workstation are built once. Before each test the recorders are
 * emptied and the settings right is granted, and after it the window is discarded. Most tests open
 * the window, act on its actions and fields, and then compare its widgets, its datasets or the
 * rows read back by SQL. A test that saves or writes rows puts the demo values back and reloads
 * the cached groups where needed, because other tests count on those values.
 */
#include "CollectionTestSupport.h"

#include <Oxal_BitBtn.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Tavrion_TestRights.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>
#include <VellGlobals.h>
#include <Vell_CollSettEdF.h>
#include <Vell_CollSettF.h>
#include <Vell_DbIniSettings.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_Lookups.h>
#include <Vell_SetupCollection.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The collection settings window over the demo office of a real server: its
// reading of the settings rows and the groups, the group editor, the lists
// of action types, the save with its notices to a second workstation, and
// the server's guard of the groups' table.

namespace {

// Upper limit for the polling in the two-workstation test. The wait ends as soon as the value
// matches, so the full minute is spent only when a notice fails to arrive.
constexpr int NoticeWaitMs = 60000;
// The code under which the window's CallBack takes a picked customer. Picked action types come
// with TGetEnTypeF::WindowKind instead.
constexpr int CustomerPicker = 150;

// A null list and an empty one both come back as an empty string because of the coalesce. The
// marker for an absent row differs from both, so a comparison with an empty list cannot pass when
// the group itself is gone.
QString groupTypesOf(TTestOffice &office, int group)
{
    const auto rows =
        office.query(u"select coalesce(CCA_ENTYPES, '') from T_COLL_CASEAGGR where CCA_ID = ?"_s, {group}).rows;
    return rows.isEmpty() ? u"<none>"_s : rows.at(0).at(0).toString();
}

} // namespace

// Qt Test runs the slots in the order they are declared, with init and cleanup around each one and
// around each row of a data-driven one. A slot ending in _data fills the table for the slot of the
// same name.
class TestCollSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newDatabaseHoldsTheFixedGroups();
    void demoOfficeReads();
    void emptySectionDefinesNothing();
    void useWithoutAFieldReadsUncheckedAndSavesNo();
    void unknownCreditorIsShownMissing();
    void creditorPickedInEditModeOnly();
    void derivedGroupsKeepTheirListsClosed_data();
    void derivedGroupsKeepTheirListsClosed();
    void editorOffersValueForEconomicGroupsOnly_data();
    void editorOffersValueForEconomicGroupsOnly();
    void editorRefusesAndChangesNothing_data();
    void editorRefusesAndChangesNothing();
    void editorStoresTheGroup();
    void pickedTypesAreAddedOnceInOrder();
    void pickerOfEconomicGroupsShowsTheirBranch();
    void storedListIsReadUpToEighty();
    void emptiedGroupStoresAnEmptyList();
    void saveReachesTheSecondWorkstation();
    void withoutTheRightTheWindowStaysReadOnly();
    void serverGuardsTheGroups();

private:
    TCollSettF *open();
    TCollSettF *openEditing();
    void setSettingsRight(bool granted);
    void reloadGroups();
    void pick(TCollSettF *window, int what, int id, const QString &text = {});

    // Declared before the desk, which is built on it, so that members destroyed in reverse order
    // also end with the office.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // One entry for each request for the action type picker, holding the branches it was asked to
    // show. An empty entry means the request named no branch.
    QList<QStringList> m_typePickers;
    int m_customerPickers = 0;
};

// A failed check here returns at once and Qt Test then skips the test functions, so none of them
// meets a null desk.
void TestCollSettings::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
    Vell_SetupCollection(*m_desk->info.Registry);
    TVell_Routes &routes = m_desk->info.Registry->Routes;
    // The two picker routes get recorders in place of windows. A test thus sees that a picker was
    // asked for, and pick() delivers the answer afterwards.
    routes.Cases.Vell_ShowEnTypePicker.Fill([this](const TGetEnTypeParams &params) { m_typePickers << params.Branches; });
    routes.Persons.Vell_ShowCustPicker.Fill([this](const QString &, int, TOxalFormF *) { ++m_customerPickers; });
}

void TestCollSettings::cleanupTestCase()
{
    m_desk.reset();
}

// Makes the first desk current again because a failed check in the two-workstation test can return
// while the other one is current. The right is granted anew for the same kind of reason: one test
// takes it away and does not give it back.
void TestCollSettings::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_typePickers.clear();
    m_customerPickers = 0;
    setSettingsRight(true);
}

// Runs after a failed test too, so a window left open does not leak into the next one. The
// recorder is released after the window, and so still stands while the window is being discarded.
void TestCollSettings::cleanup()
{
    Test_DiscardWindowOfKind(TCollSettF::WindowKind);
    m_messages.reset();
}

// Goes through the registered route, as the application does, so the registration of the window is
// tested along with it. Callers check the result for null before using it.
TCollSettF *TestCollSettings::open()
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollSettings.Run(u"Παράμετροι Collection"_s);
    return Test_ShownWindow<TCollSettF>();
}

// Gives null both when no window came up and when triggering the edit action did not start
// editing, so one check in the caller covers both cases.
TCollSettF *TestCollSettings::openEditing()
{
    TCollSettF *window = open();
    if (window)
        window->EditL->trigger();
    return window && window->IsInEdit ? window : nullptr;
}

// Changes the right in the first desk's own permission table. What the server itself allows is
// tested apart, in serverGuardsTheGroups.
void TestCollSettings::setSettingsRight(bool granted)
{
    Test_SetFunctionRight(*m_desk->globals->PermT, TCollSettF::SettingsRight, granted);
}

// Needed after a group's row was changed by plain SQL, which goes round the window's save and
// would leave the desk's cached groups with the old values.
void TestCollSettings::reloadGroups()
{
    Vell_ReLoad_CollCaseAggr(*m_desk->globals, m_desk->client.dm);
}

// Plays the part of a picker that has just been answered. The id and the text must be in the first
// two slots of Var_Arr before CallBack runs, since the window takes the choice from there; the
// code in what says which kind of picker answered.
void TestCollSettings::pick(TCollSettF *window, int what, int id, const QString &text)
{
    m_desk->info.Var_Arr[0] = id;
    m_desk->info.Var_Arr[1] = text;
    window->CallBack(nullptr, what, nullptr);
}

void TestCollSettings::newDatabaseHoldsTheFixedGroups()
{
    // A second office without demo rows, local to this test, so the groups found here come from
    // the creation of the database alone.
    TTestOffice empty(TTestOffice::Rows::None);
    QVERIFY2(empty.start(), qPrintable(empty.errorText()));
    QList<int> groups;
    for (const auto &row : empty.query(u"select CCA_ID, CCA_TYPE1, CCA_TYPE2, coalesce(CCA_ENTYPES, '') "
                                       "from T_COLL_CASEAGGR order by CCA_ID"_s)
                               .rows) {
        groups.append(row.at(0).toInt());
        QCOMPARE(row.at(1).toInt(), 0);
        QCOMPARE(row.at(2).toInt(), 0);
        QCOMPARE(row.at(3).toString(), QString());
    }
    QCOMPARE(groups, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22, 23, 31, 32}));
    QCOMPARE(empty.query(u"select CCA_DESCR from T_COLL_CASEAGGR where CCA_ID = 7"_s).rows.at(0).at(0).toString(),
             u"Αρχικές Οφειλές"_s);
}

// The demo office's settings as the start-up and the window read them.
void TestCollSettings::demoOfficeReads()
{
    // Checked before the window is opened, so these two values can only come from the start-up of
    // the desk.
    QCOMPARE(m_desk->info.Coll_Info.AntiNoCallFldID, 2402);
    QCOMPARE(m_desk->info.Coll_Info.AntiNoCallFldname, u"SY_USRDATE2"_s);
    TCollSettF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().trimmed(), u"Παράμετροι Collection"_s);
    QVERIFY(window->OfeilhOn->isChecked());
    QCOMPARE(window->OfeilhCB->currentData().toInt(), 10202);
    QVERIFY(window->NoCallOn->isChecked());
    QCOMPARE(window->NoCallCB->currentData().toInt(), 2402);
    // The customer's id is looked up by tax number, so the expected caption does not depend on the
    // number the row happened to get.
    const int bank = m_office.query(u"select SY_ID from T_SYNALL where SY_AFM = '099887768'"_s).rows.at(0).at(0).toInt();
    QCOMPARE(window->CreditorBtns.value(140)->text(), u"[%1] Τράπεζα Αιγαίου Α.Ε."_s.arg(bank));
    QCOMPARE(window->CreditorBtns.value(140)->toolTip(), window->CreditorBtns.value(140)->text());
    QVERIFY(window->CreditorBtns.value(144)->text().endsWith(u"] Corvane Τράπεζα Α.Ε."_s));
    QCOMPARE(window->CCAQ->recordCount(), 15);
    TOxalGridColumn *kind = window->View2->columnByFieldName(u"CCA_TYPE1"_s);
    QVERIFY2(kind, qPrintable(Test_RawColumnHeadings(*window->View2).join(u'|')));
    QVERIFY(kind->onGetDisplayText);
    QString text;
    // Calls the grid's display handler directly with the stored kind 4. The answer is the same
    // text that the group editor offers at index 4 of its lists.
    kind->onGetDisplayText(*kind, 0, 4, text);
    QCOMPARE(text, u"Σύνολο Αξίας Κινήσεων"_s);
    // The raw list of ids has no column in the grid; the types of the located group are shown
    // through MemT, one row for each.
    QVERIFY(!window->View2->columnByFieldName(u"CCA_ENTYPES"_s));
    QVERIFY(window->LocateGroup(10));
    window->Select_Categ();
    QCOMPARE(window->MemT->recordCount(), 1);
    QCOMPARE(window->MemT->fieldByName(u"ENTYPE_ID"_s).asInteger(), 36008);
    // Read-only until the editing starts.
    QVERIFY(!window->OtherPage->isEnabled());
    QVERIFY(!window->AddL->isVisible() && !window->SaveL->isVisible());
}

void TestCollSettings::emptySectionDefinesNothing()
{
    TCollSettF *window = open();
    QVERIFY(window);
    // Empties the window's own dataset and reads from it again. Nothing is saved, so there is
    // nothing to put back at the end.
    window->IniQ->emptyTable();
    window->Read_Settings();
    QVERIFY(!window->OfeilhOn->isChecked());
    QVERIFY(!window->NoCallOn->isChecked());
    QCOMPARE(window->OfeilhCB->currentText(), u"Μ.Ο."_s);
    QCOMPARE(window->NoCallCB->currentText(), u"Μ.Ο."_s);
    QCOMPARE(window->CreditorBtns.size(), Vell_CollCustCreditorCodes().size());
    for (TOxalBitBtn *button : std::as_const(window->CreditorBtns)) {
        QCOMPARE(button->text(), u"Μη ορισθέν"_s);
        QCOMPARE(button->IntValue, 0);
    }
}

void TestCollSettings::useWithoutAFieldReadsUncheckedAndSavesNo()
{
    TCollSettF *window = openEditing();
    QVERIFY(window);
    // Leaves the use flag at 1 while the field becomes 0. The reading must then show the box
    // unchecked, because a flag without a field has nothing to apply to.
    DbWriteInteger(*window->IniQ, u"COLL_SETTINGS"_s, u"OFEILH_FIELD"_s, 0);
    window->Read_Settings();
    QVERIFY(!window->OfeilhOn->isChecked());
    QCOMPARE(window->OfeilhCB->currentIndex(), 0);
    // Ticks the box while the field list still stands at its first entry, the one for no field.
    // The save succeeds, but takes the tick away and stores 0 for the flag.
    window->OfeilhOn->click();
    QVERIFY(window->SaveL->isVisible());
    QVERIFY(window->SaveLExecute());
    QVERIFY(!window->OfeilhOn->isChecked());
    QCOMPARE(m_office.query(u"select INI_VALUE from T_DBINI where INI_SECTION = 'COLL_SETTINGS' "
                            "and INI_VAR = 'OFEILH_FIELD_USE'"_s)
                 .rows.at(0).at(0).toString(),
             u"0"_s);
    // Both rows were saved by the window, so both return to the demo values: field 10202 and flag
    // 1.
    m_office.execute(u"update T_DBINI set INI_VALUE = '10202' where INI_VAR = 'OFEILH_FIELD'"_s);
    m_office.execute(u"update T_DBINI set INI_VALUE = '1' where INI_VAR = 'OFEILH_FIELD_USE'"_s);
}

void TestCollSettings::unknownCreditorIsShownMissing()
{
    TCollSettF *window = open();
    QVERIFY(window);
    // An id that no customer has. The button must keep 999999 as its value and say that the
    // customer does not exist, whereas button 142, with no setting, reads as undefined.
    DbWriteInteger(*window->IniQ, u"COLL_SETTINGS"_s, Vell_CollCreditorKey(141), 999999);
    window->Read_Settings();
    QCOMPARE(window->CreditorBtns.value(141)->text(), u"[999999] Ανύπαρκτος!!!"_s);
    QCOMPARE(window->CreditorBtns.value(141)->IntValue, 999999);
    QCOMPARE(window->CreditorBtns.value(142)->text(), u"Μη ορισθέν"_s);
}

void TestCollSettings::creditorPickedInEditModeOnly()
{
    TCollSettF *window = open();
    QVERIFY(window);
    // Outside editing the click must not even ask for the picker, hence the count of 0 before the
    // edit action and 1 after it.
    window->CreditorBtns.value(141)->click();
    QCOMPARE(m_customerPickers, 0);
    window->EditL->trigger();
    window->CreditorBtns.value(141)->click();
    QCOMPARE(m_customerPickers, 1);
    // The answer carries a customer but no creditor code. The window has to remember that button
    // 141 asked, and put the customer there.
    pick(window, CustomerPicker, 77, u"Νέος Πιστωτής"_s);
    QCOMPARE(window->CreditorBtns.value(141)->text(), u"[77] Νέος Πιστωτής"_s);
    QCOMPARE(window->CreditorBtns.value(141)->IntValue, 77);
    QVERIFY(window->is_changed);
}

void TestCollSettings::derivedGroupsKeepTheirListsClosed_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("derived");
    QTest::newRow("3") << 3 << true;
    QTest::newRow("6") << 6 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("31") << 31 << false;
}

// Groups 3 and 6 are calculated from 1 and 2 and from 4 and 5, so they take no types of their own;
// 1 and 31 serve as the open cases.
void TestCollSettings::derivedGroupsKeepTheirListsClosed()
{
    QFETCH(int, group);
    QFETCH(bool, derived);
    TCollSettF *window = openEditing();
    QVERIFY(window);
    QVERIFY(window->LocateGroup(group));
    QCOMPARE(window->AddL->isEnabled(), !derived);
    QCOMPARE(window->RemoveL->isEnabled(), !derived);
    QCOMPARE(window->DerivedLab->isVisible(), derived);
    if (derived)
        QCOMPARE(window->DerivedLab->text(),
                 group == 3 ? u"Υπολογίζεται από τις ομάδες 1 και 2"_s : u"Υπολογίζεται από τις ομάδες 4 και 5"_s);
    // Called directly because a disabled action would not trigger. This shows that the method
    // itself refuses a derived group: no picker request for 3 or 6, one for 1 or 31.
    window->AddLExecute();
    QCOMPARE(m_typePickers.size(), derived ? 0 : 1);
}

// The four rows cross the two rules. Groups 7 and 31 are economic and get a fifth kind; 22 and 31
// are free, so their description and kinds can be edited.
void TestCollSettings::editorOffersValueForEconomicGroupsOnly_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<bool>("free");
    QTest::newRow("5") << 5 << 4 << false;
    QTest::newRow("7") << 7 << 5 << false;
    QTest::newRow("22") << 22 << 4 << true;
    QTest::newRow("31") << 31 << 5 << true;
}

void TestCollSettings::editorOffersValueForEconomicGroupsOnly()
{
    QFETCH(int, group);
    QFETCH(int, kinds);
    QFETCH(bool, free);
    TCollSettF *window = openEditing();
    QVERIFY(window);
    TVell_CollSettEdF editor;
    // The group and the settings window must be set before Init_Form and Fill_Form, which build
    // the lists and load the row from them.
    editor.TheGroup = group;
    editor.Settings = window;
    editor.Init_Form();
    editor.Fill_Form();
    QCOMPARE(editor.Type1CB->count(), kinds);
    QCOMPARE(editor.Type2CB->count(), kinds);
    // The last entry tells the two lists apart: with 5 kinds index 4 is the sum of values, with 4
    // kinds index 3 is a date.
    QCOMPARE(editor.Type2CB->itemText(kinds - 1),
             kinds == 5 ? u"Σύνολο Αξίας Κινήσεων"_s : u"1η Ημερ.Κίνησης"_s);
    QCOMPARE(editor.DescrEd->isEnabled(), free);
    QCOMPARE(editor.Type1CB->isEnabled(), free);
    QCOMPARE(editor.DescrEd->text(), window->CCAQ->fieldByName(u"CCA_DESCR"_s).asString());
}

void TestCollSettings::editorRefusesAndChangesNothing_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("second alone") << 0 << 1 << u"Σύνολο"_s
                                  << u"Αν θέλετε ένα μόνον υπολογισμό, αυτός πρέπει νά είναι ο 1ος!"_s;
    // Two blanks rather than an empty text, so the row also proves that a description of blanks
    // counts as not filled in.
    QTest::newRow("no description") << 1 << 0 << u"  "_s << u"Δεν έχετε συμπληρώσει τήν περιγραφή!"_s;
}

void TestCollSettings::editorRefusesAndChangesNothing()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, descr);
    QFETCH(QString, refusal);
    TCollSettF *window = openEditing();
    QVERIFY(window);
    TVell_CollSettEdF editor;
    editor.TheGroup = 21;
    editor.Settings = window;
    editor.Init_Form();
    editor.Fill_Form();
    const QString stored = editor.DescrEd->text();
    editor.Type1CB->setCurrentIndex(first);
    editor.Type2CB->setCurrentIndex(second);
    editor.DescrEd->setText(descr);
    editor.OkBClick();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, refusal);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(!window->is_changed);
    // Finds the group again before reading, so that the fields compared are those of 21. The
    // description, the kind and the absence of pending changes together show that a refusal leaves
    // the dataset untouched.
    QVERIFY(window->LocateGroup(21));
    QCOMPARE(window->CCAQ->fieldByName(u"CCA_DESCR"_s).asString(), stored);
    QCOMPARE(window->CCAQ->fieldByName(u"CCA_TYPE1"_s).asInteger(), 0);
    QVERIFY(!window->CCAQ->hasChanges());
}

// Opened by a double-click on the group, modally; "ΟΚ" edits the row and the
// save stores it with the empty date.
void TestCollSettings::editorStoresTheGroup()
{
    TCollSettF *window = openEditing();
    QVERIFY(window);
    QVERIFY(window->LocateGroup(31));
    // Must be prepared before EditGroup, which does not return until the modal editor closes. The
    // step fills the editor and presses its button from inside that wait.
    TTestModalStep<TVell_CollSettEdF> step([](TVell_CollSettEdF &editor) {
        editor.DescrEd->setText(u" Λοιπές Καταβολές "_s);
        editor.Type1CB->setCurrentIndex(4);
        editor.Type2CB->setCurrentIndex(2);
        editor.OkB->click();
    });
    window->EditGroup();
    QVERIFY(step.seen);
    QVERIFY(window->is_changed);
    QVERIFY(window->SaveLExecute());
    const auto row = m_office.query(u"select CCA_DESCR, CCA_TYPE1, CCA_TYPE2, CCA_WHEN_LUPD from T_COLL_CASEAGGR "
                                    "where CCA_ID = 31"_s)
                         .rows.at(0);
    // The blanks around the typed description are gone in the stored row. The two kinds are stored
    // as the indexes chosen in the lists, 4 and 2.
    QCOMPARE(row.at(0).toString(), u"Λοιπές Καταβολές"_s);
    QCOMPARE(row.at(1).toInt(), 4);
    QCOMPARE(row.at(2).toInt(), 2);
    QCOMPARE(row.at(3).toDateTime(), QDateTime(QDate(1900, 10, 1), QTime(0, 0)));
    // The save must also refresh the cached groups of the desk that made it, without a call to
    // reloadGroups.
    QVERIFY(m_desk->globals->CollCaseAggrT->locate(u"CCA_ID"_s, 31));
    QCOMPARE(m_desk->globals->CollCaseAggrT->fieldByName(u"CCA_TYPE1"_s).asInteger(), 4);
    m_office.execute(u"update T_COLL_CASEAGGR set CCA_DESCR = 'Πρόσθετο Οικονομικό Σύνολο 1', CCA_TYPE1 = 0, "
                     "CCA_TYPE2 = 0 where CCA_ID = 31"_s);
    reloadGroups();
}

void TestCollSettings::pickedTypesAreAddedOnceInOrder()
{
    TCollSettF *window = openEditing();
    QVERIFY(window);
    QVERIFY(window->LocateGroup(21));
    window->Select_Categ();
    // Picks 12, 40, 7 and then 40 again. The repeat adds no row, so the list stays 12,40,7 in
    // order of picking, yet LastEnType moves from 7 back to 40.
    for (int type : {12, 40, 7, 40})
        pick(window, TGetEnTypeF::WindowKind, type);
    QCOMPARE(window->MemT->recordCount(), 3);
    QCOMPARE(window->LastEnType, 40);
    QVERIFY(window->SaveLExecute());
    QCOMPARE(groupTypesOf(m_office, 21), u"12,40,7"_s);
    // Another group's list stays as it was.
    QCOMPARE(groupTypesOf(m_office, 1), u"36001"_s);
    m_office.execute(u"update T_COLL_CASEAGGR set CCA_ENTYPES = null where CCA_ID = 21"_s);
    reloadGroups();
}

void TestCollSettings::pickerOfEconomicGroupsShowsTheirBranch()
{
    TCollSettF *window = openEditing();
    QVERIFY(window);
    for (int group : {7, 32, 1, 22}) {
        QVERIFY(window->LocateGroup(group));
        window->AddL->trigger();
    }
    // The requests pile up in the order of the loop: the economic groups 7 and 32 ask for branch
    // 04, while 1 and 22 ask for no particular branch.
    QCOMPARE(m_typePickers, (QList<QStringList>{{u"04"_s}, {u"04"_s}, {}, {}}));
}

void TestCollSettings::storedListIsReadUpToEighty()
{
    QStringList ids;
    // Builds 85 ids from 101 to 185. The window keeps the first 80, so the last row must be 100 +
    // 80 = 180 and the ids 181 to 185 are not read.
    for (int id = 1; id <= 85; ++id)
        ids.append(QString::number(100 + id));
    m_office.execute(u"update T_COLL_CASEAGGR set CCA_ENTYPES = ? where CCA_ID = 22"_s, {ids.join(u',')});
    // The list was written by SQL, so the cache is reloaded before the window opens and reads it.
    reloadGroups();
    TCollSettF *window = open();
    QVERIFY(window);
    QVERIFY(window->LocateGroup(22));
    QCOMPARE(window->MemT->recordCount(), 80);
    window->MemT->last();
    QCOMPARE(window->MemT->fieldByName(u"ENTYPE_ID"_s).asInteger(), 180);
    m_office.execute(u"update T_COLL_CASEAGGR set CCA_ENTYPES = null where CCA_ID = 22"_s);
    reloadGroups();
}

void TestCollSettings::emptiedGroupStoresAnEmptyList()
{
    TCollSettF *window = openEditing();
    QVERIFY(window);
    QVERIFY(window->LocateGroup(4));
    QCOMPARE(window->MemT->recordCount(), 1);
    // Group 4 holds a single type in the demo data, so one removal empties it. The save must write
    // that emptiness instead of passing over a group with no rows.
    window->RemoveL->trigger();
    QCOMPARE(window->MemT->recordCount(), 0);
    QVERIFY(window->is_changed);
    QVERIFY(window->SaveLExecute());
    QCOMPARE(groupTypesOf(m_office, 4), QString());
    m_office.execute(u"update T_COLL_CASEAGGR set CCA_ENTYPES = '36003' where CCA_ID = 4"_s);
    reloadGroups();
}

// The second workstation: its own window cannot start editing while the
// first holds the lock; after the save its cache of the groups and its
// no-call column follow the notices.
void TestCollSettings::saveReachesTheSecondWorkstation()
{
    TTestWindowDesk other(m_office);
    QVERIFY(other.open(1366, 768, u"giorgos"_s));
    other.client.handNoticesSoon();
    // The hooks have to be in place before the first desk saves, since they are what turns an
    // arriving notice into a reload of this desk's tables.
    Vell_Install_HelpTableReloads(other.client.dm.NoticeHooks, *other.globals, other.client.dm);
    m_desk->makeCurrent();
    TCollSettF *window = openEditing();
    QVERIFY(window);

    other.makeCurrent();
    {
        // Lives in its own block, so the second window is gone before the first one goes on to
        // save.
        TCollSettF second;
        second.Init_Form();
        second.Read_Settings();
        QVERIFY(second.EditL->isEnabled());
        // Closes the dialog that names the holder of the lock. Without it EditLExecute would wait
        // in the modal dialog; its being seen also proves that the refusal was shown to the user.
        TTestModalStep<TOxalOneLockF> holder([](TOxalOneLockF &shown) { shown.CloseWindow(); });
        second.EditLExecute();
        QVERIFY(holder.seen);
        QVERIFY(!second.IsInEdit);
        QVERIFY(!second.LockTaken);
        QVERIFY(!second.OtherPage->isEnabled());
    }

    m_desk->makeCurrent();
    QVERIFY(window->LocateGroup(23));
    pick(window, TGetEnTypeF::WindowKind, 36002);
    // Moves the no-call column from 2402 to 2401. After the save the desk's own id and field name
    // must both follow, from SY_USRDATE2 to SY_USRDATE1.
    window->NoCallCB->setCurrentIndex(window->NoCallCB->findData(2401));
    QVERIFY(window->SaveLExecute());
    QCOMPARE(m_desk->info.Coll_Info.AntiNoCallFldID, 2401);
    QCOMPARE(m_desk->info.Coll_Info.AntiNoCallFldname, u"SY_USRDATE1"_s);

    other.makeCurrent();
    // Locates the group afresh at each poll, because a reload between two polls can change the
    // rows and the current position. An empty text while the group is not found just keeps the
    // wait going.
    const auto groupTypes = [&other] {
        TOxalDataSet &groups = *other.globals->CollCaseAggrT;
        return groups.locate(u"CCA_ID"_s, 23) ? groups.fieldByName(u"CCA_ENTYPES"_s).asString() : QString();
    };
    // The macro runs the event loop between its tries, which lets the notices be handled while the
    // test waits.
    QTRY_COMPARE_WITH_TIMEOUT(groupTypes(), u"36002"_s, NoticeWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(other.info.Coll_Info.AntiNoCallFldID, 2401, NoticeWaitMs);
    QCOMPARE(other.info.Coll_Info.AntiNoCallFldname, u"SY_USRDATE1"_s);

    // The office's settings back as they were, by the same window.
    m_desk->makeCurrent();
    // Relies on the window still being in edit mode and on group 23 after the first save. The one
    // type picked above is removed, so the group ends with an empty list again.
    window->RemoveL->trigger();
    window->NoCallCB->setCurrentIndex(window->NoCallCB->findData(2402));
    QVERIFY(window->SaveLExecute());
    QCOMPARE(groupTypesOf(m_office, 23), QString());
}

void TestCollSettings::withoutTheRightTheWindowStaysReadOnly()
{
    setSettingsRight(false);
    TCollSettF *window = open();
    QVERIFY(window);
    QVERIFY(!window->EditL->isEnabled());
    // Called directly, past the disabled action, to show that the method checks the right itself
    // and takes no lock.
    window->EditLExecute();
    QVERIFY(!window->IsInEdit && !window->LockTaken);
}

// Giorgos of the lawyers and Sofia of the collection department hold the
// settings right and write the groups; a secretary of no department only
// reads them, whatever statement she sends.
void TestCollSettings::serverGuardsTheGroups()
{
    TTestWorkstation giorgos(m_office, u"PC-GIORGOS"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(giorgos.logIn(u"giorgos"_s, TTestOffice::demoPassword())));
    TTestWorkstation sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(sofia.logIn(u"sofia"_s, TTestOffice::demoPassword())));
    m_office.addUserOfRole(u"ANNA"_s, u"Γραμματεία"_s);
    TTestWorkstation anna(m_office, u"PC-ANNA"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(anna.logIn(u"ANNA"_s, TTestOffice::demoPassword())));
    // Sets a column to its own value, so where the statement is allowed it tests the permission
    // and leaves the data as it was.
    const QString update = u"update T_COLL_CASEAGGR set CCA_TYPE2 = CCA_TYPE2 where CCA_ID = 21"_s;
    const QString codes = u"update T_COLL_CUST_ENTYPES set CCET_DESCR = CCET_DESCR where CCET_ID = 10002"_s;
    QVERIFY(Test_CollStatementRuns(giorgos, update));
    QVERIFY(Test_CollStatementRuns(giorgos, codes));
    QVERIFY(Test_CollStatementRuns(sofia, update));
    QVERIFY(Test_CollStatementRuns(sofia, codes));
    QVERIFY(!Test_CollStatementRuns(anna, update));
    // Unlike the updates this one would lose a group if the server let it through; the count of 15
    // at the end confirms that the rows are still there.
    QVERIFY(!Test_CollStatementRuns(anna, u"delete from T_COLL_CASEAGGR where CCA_ID = 21"_s));
    QVERIFY(!Test_CollStatementRuns(anna, u"update T_COLL_CROSSCUST_ET set CCCET_ACTIVE = CCCET_ACTIVE"_s));
    QVERIFY(Test_CollStatementRuns(anna, u"select * from T_COLL_CASEAGGR"_s));
    QVERIFY(Test_CollStatementRuns(anna, u"select * from T_COLL_CUST_ENTYPES"_s));
    QCOMPARE(m_office.query(u"select count(*) from T_COLL_CASEAGGR"_s).rows.at(0).at(0).toInt(), 15);
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestCollSettings)
#include "tst_CollSettings.moc"
