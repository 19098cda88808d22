// The rights pages of the user card against a real server of the demo
// office, offscreen, opened by the administrator: each right of the role
// beside the user's own, only the differences stored as his rows, a new role
// taken after the question, and a right taken from one user alone that the
// server refuses him at once.

#include "AdminTestQuery.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <OxalRightsGrid.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Vell_AUserF.h>
#include <Vell_AdminKinds.h>
#include <Vell_SetupAdmin.h>
#include <Vell_UserEnTypesPage.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives the user card as an administrator would: a card is opened for editing, rights are changed
// in its grids or on its action types page, the record is stored, and T_USERS and
// T_USER_SELECTIONS are read back directly. In a grid element Values holds the user's right and
// BaseValues the role's, and only where they differ should something be stored for the user. One
// office and one desk serve all the tests, while the windows are discarded after each. Stored data
// outlives a test, so a test that changes a user sets him back through the card or by a scope
// guard.
class TestUserRightsPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void ownRightsBesideTheRole_data();
    void ownRightsBesideTheRole();
    void onlyDifferencesStored();
    void accessRowsStored();
    void standardFieldsByRole_data();
    void standardFieldsByRole();
    void fieldLinesOnlyWhereTheyDiffer();
    void newRoleTakenAfterTheQuestion();
    void rightTakenFromOneUserAlone();
    void actionTypesBesideTheRole_data();
    void actionTypesBesideTheRole();
    void actionTypeLinesOnlyWhereTheyDiffer_data();
    void actionTypeLinesOnlyWhereTheyDiffer();
    void actionTypeTexts_data();
    void actionTypeTexts();
    void namesOfRightsAreNotSelectable();

private:
    int userOf(const QString &login);
    int rowsOf(int user);
    TVell_AUserF *editCard(int user);
    // The three texts of the type's row, the user's and then the role's.
    static QStringList enTypeTexts(TVell_UserEnTypesPage &page, int type, const QString &prefix);
    // What the user's column of the type's row is painted with.
    static TOxalGridCellDraw enTypeCell(TVell_UserEnTypesPage &page, int type, int column);

    TTestOffice m_office;
    // Declared after the office it was built on, so it is destroyed first.
    std::unique_ptr<TTestWindowDesk> m_desk;
};

// The Greek locale is set first; it writes a decimal comma, as the expected text "2,5 (-)" has.
// The desk needs the running office, and the administration is set up in the desk's registry
// before the first card is opened.
void TestUserRightsPages::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    m_desk->info.Appl_Level = 600;
    Vell_SetupAdmin(*m_desk->info.Registry);
}

void TestUserRightsPages::cleanupTestCase()
{
    m_desk.reset();
}

// Runs before each data row. The desk is made current again because a test may have worked with a
// second workstation in between.
void TestUserRightsPages::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
}

// Runs after a failed check too, so a card left in editing by one test isn't found by the next one
// for the same user.
void TestUserRightsPages::cleanup()
{
    Test_DiscardWindowsOfKinds({VellKind_OneUser, VellKind_GetRole});
}

// Logins are compared in upper case. The user must exist, since the first row is taken without a
// check.
int TestUserRightsPages::userOf(const QString &login)
{
    return m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)}).rows.at(0).at(0).toInt();
}

int TestUserRightsPages::rowsOf(int user)
{
    return m_office.query(u"select count(*) from T_USER_SELECTIONS where USE_USER_ID = ?"_s, {user}).rows.at(0).at(0).toInt();
}

// Opens the card, finds it again by window kind and user ID and switches it to editing through its
// own action. Returns null when no such card came up, so callers check it first. The result of the
// wait is dropped on purpose: a card not exposed in time is still returned. The caller doesn't own
// the card; cleanup discards it.
TVell_AUserF *TestUserRightsPages::editCard(int user)
{
    Vell_OpenUserCard(user);
    auto *card = qobject_cast<TVell_AUserF *>(Find_WindowForm(VellKind_OneUser, user));
    if (!card)
        return nullptr;
    (void)QTest::qWaitForWindowExposed(card, 60000);
    card->DoEnterEditL->trigger();
    return card;
}

// The differing list holds selection IDs in the order in which the card's grids are walked, so 7
// from the basic grid comes before 150109 from the department grid.
void TestUserRightsPages::ownRightsBesideTheRole_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QList<int>>("differing");
    QTest::newRow("demo, none of her own") << u"demo"_s << QList<int>{};
    QTest::newRow("maria deletes contacts, sees her own") << u"maria"_s << QList<int>{7, 150109};
}

void TestUserRightsPages::ownRightsBesideTheRole()
{
    QFETCH(QString, login);
    QFETCH(QList<int>, differing);
    TVell_AUserF *card = editCard(userOf(login));
    QVERIFY(card);
    // Empty grids would also yield no differences and let the demo case pass, so both must hold
    // elements.
    QVERIFY(card->BasGr->RightsArrUsedCount() > 0 && card->MaxGr->RightsArrUsedCount() > 0);
    QList<int> found;
    for (TOxalRightsGrid *grid : card->Grids())
        for (const TRightsElemCtl &element : std::as_const(grid->RightsArr).first(grid->RightsArrUsedCount()))
            if (element.RowType != rrtSection && element.Values != element.BaseValues)
                found << element.SelIntID;
    QCOMPARE(found, differing);
    if (!differing.isEmpty()) {
        // The index is good here because the comparison above has already found 7 among the
        // elements.
        const TRightsElemCtl &contacts = card->BasGr->RightsArr.at(card->BasGr->GetIndexByIntID(7));
        // Index 3 is the delete right: allowed to her, refused by her role.
        QCOMPARE(contacts.Values[3], 1);
        QCOMPARE(contacts.BaseValues[3], 0);
        QCOMPARE(card->DeptGr->RightsArr.at(card->DeptGr->GetIndexByIntID(150109)).Values[0], 4);
    }
}

// Stored untouched, no row; one right changed, one row of its four values;
// set back, the row goes.
void TestUserRightsPages::onlyDifferencesStored()
{
    const int demo = userOf(u"demo"_s);
    QCOMPARE(rowsOf(demo), 0);
    TVell_AUserF *card = editCard(demo);
    QVERIFY(card);
    // Reports the name as edited without changing it, so the store runs with nothing different in
    // the rights.
    card->Field_Edited(card->usr_NAME);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(rowsOf(demo), 0);
    const int cases = card->BasGr->GetIndexByIntID(34);
    QVERIFY(cases >= 0);
    // Taken as a copy, so the expected values don't depend on what the grid holds after a store.
    const std::array<qint32, 4> role = card->BasGr->RightsArr.at(cases).BaseValues;
    // First the opposite of the role's update right, then the role's own. With a role value of 1
    // the passes store 0, which gives a row, and then 1, which removes it.
    for (const int update : {1 - role[2], role[2]}) {
        card->BasGr->RightsArr[cases].Values[2] = update;
        // The value was written straight into the array, past the grid's own editing, so the card
        // has to be told of the change.
        card->Field_Edited(card->BasGr);
        card->DoStoreRecL->trigger();
        QCOMPARE(card->Update_res, 1);
        const QList<QList<QVariant>> rows = m_office.query(u"select USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, USE_I_UPDATE, "
                                                           "USE_I_DELETE from T_USER_SELECTIONS where USE_USER_ID = ?"_s,
                                                           {demo}).rows;
        // The row carries all four values though only update differs. With role rights 1,1,1,1 the
        // first pass expects 34,1,1,0,1.
        if (update == role[2])
            QCOMPARE(rows.size(), 0);
        else
            QCOMPARE(rows, (QList<QList<QVariant>>{{34, role[0], role[1], update, role[3]}}));
        // The stored values read back beside the role's.
        QCOMPARE(card->BasGr->RightsArr.at(cases).Values[2], update);
    }
}

// The handler's setting alone makes the whole row of 150001, its three
// settings in query, update and insert; the inactivity limit its flag and
// days; set back, both rows go.
void TestUserRightsPages::accessRowsStored()
{
    const int demo = userOf(u"demo"_s);
    TVell_AUserF *card = editCard(demo);
    QVERIFY(card);
    // Looks the element up on each call and returns a reference into the grid's array, so
    // assignments through it change the card's own values.
    const auto element = [card](int id) -> TRightsElemCtl & {
        return card->DeptGr->RightsArr[card->DeptGr->GetIndexByIntID(id)];
    };
    // The three settings are separate elements in the grid, each with its value in the first slot,
    // but they share the one stored row 150001.
    const int byDept = element(10001).BaseValues[0];
    const int byHandler = element(10002).BaseValues[0];
    const int byStatus = element(10003).BaseValues[0];
    // The click below toggles the box, so it must start unticked for the limit to be switched on.
    QVERIFY(!card->RestrictNoActAntiOn->isChecked());
    // Picks a value that surely differs from the role's: 2 where the role has 1, otherwise 1.
    element(10002).Values[0] = byHandler == 1 ? 2 : 1;
    card->RestrictNoActAntiOn->click();
    card->DaysEd->SetValue(90);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    const auto row = [this, demo](int selection) {
        return m_office.query(u"select USE_I_QUERY, USE_I_INSERT, USE_I_UPDATE from T_USER_SELECTIONS "
                              "where USE_USER_ID = ? and USE_SEL_ID = ?"_s, {demo, selection}).rows;
    };
    // The columns read are query, insert and update, so the expected order is department, status,
    // handler. Department and status appear with the role's values although only the handler was
    // changed.
    QCOMPARE(row(150001), (QList<QList<QVariant>>{{byDept, byStatus, byHandler == 1 ? 2 : 1}}));
    // value(0) gives an empty list or an invalid variant when the row is missing, which reads as
    // 0, so the test fails here and doesn't run past the end of a list.
    QCOMPARE(row(151002).value(0).value(0).toInt(), 1);
    QCOMPARE(row(151002).value(0).value(2).toInt(), 90);
    // Two rows in total: nothing beyond 150001 and 151002 was written for the other rights.
    QCOMPARE(rowsOf(demo), 2);
    element(10002).Values[0] = byHandler;
    card->RestrictNoActAntiOn->click();
    // The role's days, or 0 when the role has no row for the limit. Days left at 90 could still
    // differ from the role's even with the box unticked.
    const int days = m_office.query(u"select coalesce(max(RSE_I_UPDATE), 0) from T_ROLE_SELECTIONS r join T_USERS u "
                                    "on u.USR_ROLE = r.RSE_ROLE_ID where u.USR_ID = ? and RSE_SEL_ID = 151002"_s, {demo})
                         .rows.at(0).at(0).toInt();
    card->DaysEd->SetValue(days);
    card->Field_Edited(card->DeptGr);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(rowsOf(demo), 0);
}

// The pair is shown, then edited: 1,1 may do both, 1,0 only see the field.
void TestUserRightsPages::standardFieldsByRole_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("the administrators' role") << u"admin"_s << QList<int>{1, 1};
    QTest::newRow("a lawyer") << u"giorgos"_s << QList<int>{1, 0};
}

// A standard field that neither text names: shown and edited under role 1,
// shown only under any other.
void TestUserRightsPages::standardFieldsByRole()
{
    QFETCH(QString, login);
    QFETCH(QList<int>, values);
    TVell_AUserF *card = editCard(userOf(login));
    QVERIFY(card);
    QVERIFY(card->Std_Fld_RestrictT->recordCount() > 0);
    // The fields the role's text names have settings of their own and say nothing about the
    // default, so they are read here to be left out below.
    const QString named = m_office.query(u"select coalesce(ROLE_DEFFLDS_RESTRICTED, '') from T_ROLES where ROLE_ID = ?"_s,
                                         {card->RoleB->IntValue}).rows.at(0).at(0).toString();
    int checked = 0;
    for (const TRightsElemCtl &element : std::as_const(card->DefGr->RightsArr).first(card->DefGr->RightsArrUsedCount())) {
        // The element's key has two parts joined by a dot, while the role's text separates them
        // with bars: a key a.b is looked for as a|b|.
        const QStringList key = element.SelStrID.split(u'.');
        if (element.RowType == rrtSection || named.contains(key.value(0) + u'|' + key.value(1) + u'|'))
            continue;
        QCOMPARE((QList<int>{element.Values[0], element.Values[1]}), values);
        // The user must also match his role; a line of his own for the field would show up here.
        QCOMPARE(element.Values, element.BaseValues);
        ++checked;
    }
    // Without this the test would pass when every element was a section or named in the role's
    // text.
    QVERIFY(checked > 0);
}

// Stored untouched, the user's field texts stay empty; a standard field
// changed for him alone gives one line, set back none.
void TestUserRightsPages::fieldLinesOnlyWhereTheyDiffer()
{
    const int demo = userOf(u"demo"_s);
    // Reads both texts from the server on each call; coalesce turns a null into an empty text, so
    // unset and empty compare alike.
    const auto texts = [this, demo] {
        return m_office.query(u"select coalesce(USR_DEFFLDS_RESTRICTED, ''), coalesce(USR_RESTRICTED, '') from T_USERS "
                              "where USR_ID = ?"_s, {demo}).rows.at(0);
    };
    TVell_AUserF *card = editCard(demo);
    QVERIFY(card);
    card->Field_Edited(card->usr_NAME);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(texts(), (QList<QVariant>{QString(), QString()}));
    // Takes the first line that is a field and not a section; -1 remains when there is none.
    int field = -1;
    for (int i = 0; i < card->DefGr->RightsArrUsedCount() && field < 0; ++i)
        if (card->DefGr->RightsArr.at(i).RowType != rrtSection)
            field = i;
    QVERIFY(field >= 0);
    TRightsElemCtl &element = card->DefGr->RightsArr[field];
    const QStringList key = element.SelStrID.split(u'.');
    const int shown = element.BaseValues[0];
    // The shown flag is flipped so that the pair is sure to differ from the role's whatever that
    // is. With shown 1 the stored line ends in |0|0, with shown 0 in |1|0.
    element.Values[0] = 1 - shown;
    element.Values[1] = 0;
    card->Field_Edited(card->DefGr);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(texts().at(0).toString(), u"%1|%2|%3|0"_s.arg(key.value(0), key.value(1)).arg(1 - shown));
    element.Values = element.BaseValues;
    card->Field_Edited(card->DefGr);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    // The text must be empty again, not a line that repeats the role's values.
    QCOMPARE(texts().at(0).toString(), QString());
}

void TestUserRightsPages::newRoleTakenAfterTheQuestion()
{
    const int maria = userOf(u"maria"_s);
    const int trainees = m_office.query(u"select USR_ROLE from T_USERS where USR_ID = ?"_s, {maria}).rows.at(0).at(0).toInt();
    // Puts maria back even when a check fails and returns early, since other tests count on her
    // two rows and her line for type 1002. The rows are inserted only if none are left, so a
    // failure before the store doesn't double them.
    const auto restore = qScopeGuard([this, maria, trainees] {
        m_office.execute(u"update T_USERS set USR_ROLE = ?, USR_ENTYPES_RESTRICTED = '1002|0@|1@1|-1@0|' where USR_ID = ?"_s,
                         {trainees, maria});
        if (rowsOf(maria) == 0) {
            // Her row for 7 is rebuilt from the role's own row with only the delete right raised
            // to 1, the one difference the other tests look for.
            m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                             "USE_I_UPDATE, USE_I_DELETE) select 0, ?, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, 1 "
                             "from T_ROLE_SELECTIONS where RSE_ROLE_ID = ? and RSE_SEL_ID = 7"_s, {maria, trainees});
            m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY) "
                             "values (0, ?, 150109, 4)"_s, {maria});
        }
    });
    QCOMPARE(rowsOf(maria), 2);
    TVell_AUserF *card = editCard(maria);
    QVERIFY(card);
    // Role ID and caption are put where the card's callback reads the chosen role, so the test
    // needs no role window.
    Appl_Info->Var_Arr[0] = 11;
    Appl_Info->Var_Arr[1] = u"Δικηγόροι"_s;
    TOxalMessageRecorder messages;
    // The answer is queued before the callback because the question is asked and answered inside
    // that call. Answer 1 is the first button, cancel, and answer 2 is yes.
    messages.queueAnswer(1);
    card->CallBack(nullptr, VellKind_GetRole, nullptr);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Είσθε σίγουροι ότι θέλετε την αντικατάσταση\rτων όποιων ρυθμίσεων με αυτές του "
                                   "ρόλου: Δικηγόροι; "_s);
    QCOMPARE(messages.last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&Ναί"_s}));
    // Cancelled, so the card still shows the old role.
    QCOMPARE(card->RoleB->IntValue, trainees);
    messages.queueAnswer(2);
    card->CallBack(nullptr, VellKind_GetRole, nullptr);
    QCOMPARE(card->RoleB->IntValue, 11);
    const TRightsElemCtl &contacts = card->BasGr->RightsArr.at(card->BasGr->GetIndexByIntID(7));
    // The right she had beyond her old role is gone: the new role's values replace her own as well
    // as the base.
    QCOMPARE(contacts.Values, contacts.BaseValues);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(rowsOf(maria), 0);
    // The store writes the new role and empties her action type text along with her rows.
    QCOMPARE(m_office.query(u"select USR_ROLE, coalesce(USR_ENTYPES_RESTRICTED, '') from T_USERS where USR_ID = ?"_s,
                            {maria}).rows.at(0),
             (QList<QVariant>{11, QString()}));
}

// Giorgos of the lawyers deletes actions; the delete right of the actions
// taken from him alone, his open client is refused at once; set back to his
// role's, his row goes and the delete runs again.
void TestUserRightsPages::rightTakenFromOneUserAlone()
{
    const int giorgos = userOf(u"giorgos"_s);
    // The selection that governs the actions table is looked up on the server, so the test doesn't
    // depend on its number.
    const int actions = m_office.query(u"select TRG_SEL_ID from T_TABLE_RIGHTS where TRG_TABLE = 'T_ENERG'"_s)
                            .rows.at(0).at(0).toInt();
    // A second workstation, logged in once and kept open through both passes, so each change of
    // rights has to reach a session that is already running.
    TTestWorkstation station(m_office, u"PC-GIORGOS"_s);
    QCOMPARE(station.logIn(u"giorgos"_s, TTestOffice::demoPassword()), giorgos);
    const auto deletesActions = [&station] { return Admin_DeletesActions(station.dm); };
    QVERIFY(deletesActions());
    // The delete attempt worked on the other workstation; the card must be opened and stored on
    // the administrator's desk.
    m_desk->makeCurrent();
    TVell_AUserF *card = editCard(giorgos);
    QVERIFY(card);
    const int idx = card->BasGr->GetIndexByIntID(actions);
    QVERIFY(idx >= 0);
    // The role must allow the delete, otherwise setting 1 below would be the difference and 0 the
    // match.
    QCOMPARE(card->BasGr->RightsArr.at(idx).BaseValues[3], 1);
    // With 0 one row is stored and the delete is refused; with 1 the value equals the role's, the
    // row goes and the delete is allowed.
    for (const int allowed : {0, 1}) {
        card->BasGr->RightsArr[idx].Values[3] = allowed;
        card->Field_Edited(card->BasGr);
        card->DoStoreRecL->trigger();
        QCOMPARE(card->Update_res, 1);
        QCOMPARE(rowsOf(giorgos), 1 - allowed);
        QCOMPARE(deletesActions(), allowed == 1);
        m_desk->makeCurrent();
    }
}


// An empty prefix reads the user's texts, ROLE the role's, so the insert right comes from INSFULL
// or ROLEINSFULL. Returns an empty list for a type not in the table, and leaves the table standing
// on the row it found.
QStringList TestUserRightsPages::enTypeTexts(TVell_UserEnTypesPage &page, int type, const QString &prefix)
{
    if (!page.EnTypesM->locate(u"ENTYPE_ID"_s, type))
        return {};
    QStringList texts;
    for (const QString &right : {u"INS"_s, u"UPD"_s, u"DEL"_s})
        texts << page.EnTypesM->fieldByName(prefix + right + u"FULL"_s).asString();
    return texts;
}

// Builds the cell as the view would and passes it through the column's drawing handler, so colours
// and font can be checked without painting. The type must be in the table, as the result of locate
// isn't looked at.
TOxalGridCellDraw TestUserRightsPages::enTypeCell(TVell_UserEnTypesPage &page, int type, int column)
{
    TOxalGridCellDraw draw;
    page.EnTypesM->locate(u"ENTYPE_ID"_s, type);
    draw.row = page.EnTypesM->position();
    draw.text = page.View6->value(draw.row, column).toString();
    // Starting colours that the handler must change for a differing cell; blue text turning black
    // shows that it set the colour itself.
    draw.background = Qt::white;
    draw.textColor = Qt::blue;
    TOxalGridColumn *shown = page.View6->column(column);
    if (shown->onCustomDrawCell)
        shown->onCustomDrawCell(*shown, draw);
    return draw;
}

void TestUserRightsPages::actionTypesBesideTheRole_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("differs");
    QTest::newRow("demo, as her role") << u"demo"_s << false;
    QTest::newRow("maria, court filings of her own") << u"maria"_s << true;
}

// Maria's own line for court filings: changed by her within a day, never
// deleted, against no line of her role.
void TestUserRightsPages::actionTypesBesideTheRole()
{
    QFETCH(QString, login);
    QFETCH(bool, differs);
    TVell_AUserF *card = editCard(userOf(login));
    QVERIFY(card);
    TVell_UserEnTypesPage &page = *card->EnTypesPage;
    QCOMPARE(card->RightsPG->tabText(card->RightsPG->indexOf(&page)), u"Είδη Ενεργειών"_s);
    QCOMPARE(page.View6->column(3)->fieldName, u"ENTYPE_PATH"_s);
    int ownRows = 0;
    for (page.EnTypesM->first(); !page.EnTypesM->eof(); page.EnTypesM->next())
        ownRows += (page.EnTypesM->fieldByName(u"DEFSTATUS"_s).asInteger() & TVell_UserEnTypesPage::UserHasLine) != 0;
    QCOMPARE(ownRows, differs ? 1 : 0);
    if (!differs) {
        for (page.EnTypesM->first(); !page.EnTypesM->eof(); page.EnTypesM->next()) {
            const int type = page.EnTypesM->fieldByName(u"ENTYPE_ID"_s).asInteger();
            // The lookups move the table's own cursor, but to the type the loop stands on, so the
            // walk goes on from the same row.
            QCOMPARE(enTypeTexts(page, type, QString()), enTypeTexts(page, type, u"ROLE"_s));
            QCOMPARE(enTypeCell(page, type, 1).background, QColor(Qt::white));
        }
        return;
    }
    QCOMPARE(enTypeTexts(page, 1002, QString()), (QStringList{u"Ναί"_s, u"1 (-)"_s, u"Όχι"_s}));
    QCOMPARE(enTypeTexts(page, 1002, u"ROLE"_s), (QStringList{u"Ναί"_s, u"Ναί"_s, u"Ναί"_s}));
    // The insert right equals the role's. Bold marks that she has a line of her own, the
    // background marks a difference, so this cell is bold on white.
    const TOxalGridCellDraw same = enTypeCell(page, 1002, 0);
    QVERIFY(same.font.bold());
    QCOMPARE(same.background, QColor(Qt::white));
    for (int column : {1, 2}) {
        const TOxalGridCellDraw differing = enTypeCell(page, 1002, column);
        QVERIFY(differing.font.bold());
        QCOMPARE(differing.background, page.DifferBackground);
        QCOMPARE(differing.textColor, QColor(Qt::black));
    }
}

// The counts are insert, update and delete in that order, and ownChanges is the flag beside
// update. A stored line has the form type|insert@|update@flag|delete@flag|.
void TestUserRightsPages::actionTypeLinesOnlyWhereTheyDiffer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QList<double>>("counts");
    QTest::addColumn<bool>("ownChanges");
    QTest::addColumn<QString>("lines");
    // With no line in her role, zeros with the flags off equal the role's rights, so her only line
    // goes and the text is empty.
    QTest::newRow("her own line set to zeros") << 1002 << false << QList<double>{0, 0, 0} << false << QString();
    QTest::newRow("her role's line kept") << 1 << false << QList<double>{0, 2, -1} << true << u"1002|0@|1@1|-1@0|"_s;
    // Update 3 against the role's 2 makes a line of her own. Lines are expected in order of type,
    // 1 before 1002, with a line break between them.
    QTest::newRow("her role's line changed")
        << 1 << false << QList<double>{0, 3, -1} << true << u"1|0@|3@1|-1@0|\n1002|0@|1@1|-1@0|"_s;
    QTest::newRow("a new type at zeros") << 1003 << true << QList<double>{0, 0, 0} << false << u"1002|0@|1@1|-1@0|"_s;
    // A refused insert alone makes a line, and the untouched rights are written in it as 0@0.
    QTest::newRow("a new type refused") << 1003 << true << QList<double>{-1, 0, 0} << false
                                        << u"1002|0@|1@1|-1@0|\n1003|-1@|0@0|0@0|"_s;
}

// The edit panel's values against the role's: a row that equals them loses
// its own line.
void TestUserRightsPages::actionTypeLinesOnlyWhereTheyDiffer()
{
    QFETCH(int, type);
    QFETCH(bool, added);
    QFETCH(QList<double>, counts);
    QFETCH(bool, ownChanges);
    QFETCH(QString, lines);
    const int maria = userOf(u"maria"_s);
    // Runs at the end of each data row, so every case starts from the single line for 1002.
    const auto restore = qScopeGuard([this, maria] {
        m_office.execute(u"update T_USERS set USR_ENTYPES_RESTRICTED = '1002|0@|1@1|-1@0|' where USR_ID = ?"_s, {maria});
    });
    TVell_AUserF *card = editCard(maria);
    QVERIFY(card);
    TVell_UserEnTypesPage &page = *card->EnTypesPage;
    // A new type comes in through AddPicked. For a type already in the table the row must be
    // current before the edit action, which takes no type.
    if (added) {
        QVERIFY(page.AddPicked(type));
    } else {
        QVERIFY(page.EnTypesM->locate(u"ENTYPE_ID"_s, type));
        page.EntypeEdLExecute();
    }
    // Asks whether the button was hidden itself; isVisible would be false as well while the page
    // lies behind another tab.
    QVERIFY(!page.OkB->isHidden());
    page.InsertEd->SetValue(counts.at(0));
    page.UpdEd->SetValue(counts.at(1));
    page.DelEd->SetValue(counts.at(2));
    page.UpdSameOn->setChecked(ownChanges);
    page.DelSameOn->setChecked(false);
    // The panel's values are taken over into the row first; the store after it then writes the
    // text.
    page.OkB->click();
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    const QString stored = m_office.query(u"select coalesce(USR_ENTYPES_RESTRICTED, '') from T_USERS where USR_ID = ?"_s,
                                          {maria}).rows.at(0).at(0).toString();
    QCOMPARE(stored, lines);
}

// A count of 0 means no limit and reads as yes, -1 means never and reads as no, anything else is a
// number of days.
void TestUserRightsPages::actionTypeTexts_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<int>("ownOnly");
    QTest::addColumn<QString>("text");
    QTest::newRow("two and a half days, his own") << 2.5 << 1 << u"2,5 (-)"_s;
    QTest::newRow("no limit, his own") << 0.0 << 1 << u"Ναί (-)"_s;
    QTest::newRow("no limit") << 0.0 << 0 << u"Ναί"_s;
    // The mark for his own actions is dropped here even with ownOnly 1, as nothing can be changed
    // at all.
    QTest::newRow("never") << -1.0 << 1 << u"Όχι"_s;
}

void TestUserRightsPages::actionTypeTexts()
{
    QFETCH(double, days);
    QFETCH(int, ownOnly);
    QFETCH(QString, text);
    QCOMPARE(Vell_EnTypeChangeText(days, ownOnly), text);
}

// The ID and the description take neither a click nor the arrow keys; one
// click on a value's check box switches it.
void TestUserRightsPages::namesOfRightsAreNotSelectable()
{
    TVell_AUserF *card = editCard(userOf(u"demo"_s));
    QVERIFY(card);
    // Both tab levels are brought to the front, since the clicks below need the grid laid out on
    // screen.
    card->PG->setCurrentWidget(card->RightsPG);
    card->RightsPG->setCurrentWidget(card->BasGr);
    TOxalRightsGrid *grid = card->BasGr;
    QVERIFY(QTest::qWaitForWindowExposed(grid, 60000));
    const int index = grid->GetIndexByIntID(7);
    // Grid rows and array indexes are not the same, so the row is found by asking each one for its
    // element.
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->ElementOfRow(r) == index)
            row = r;
    QVERIFY(row > 0);
    // Starts from a value cell, so that a click or key which wrongly moved to the description
    // would change the current column.
    grid->setCurrentCell(row, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 2)).center());
    QCOMPARE(grid->currentColumn(), 3);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(grid->currentColumn(), 3);
    // Column 6 shows Values[3]. The value is read before the click, so the check holds whichever
    // way the box starts.
    const int before = grid->RightsArr.at(index).Values[3];
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 6)).center());
    QCOMPARE(grid->RightsArr.at(index).Values[3], before == 1 ? 0 : 1);
}

// The cards are real widgets, so the test needs a full application object, unlike one that only
// talks to the server.
QTEST_MAIN(TestUserRightsPages)
#include "tst_UserRightsPages.moc"
