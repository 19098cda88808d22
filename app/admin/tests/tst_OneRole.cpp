// The role card on the offscreen platform against a real server of the demo
// office, opened by the administrator: a new role stored with a row for every
// selection, the empty name refused, deletions the card refuses, and a right
// taken from a role that the server then refuses its user at once.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalRightsGrid.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_DataSet.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Oxal_Field.h>
#include <Vell_AdminKinds.h>
#include <Vell_AllRolesF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_OneRoleF.h>
#include <Vell_RoleEnTypesPage.h>
#include <Vell_SetupAdmin.h>

#include <QAction>
#include <QHash>
#include <QPushButton>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The id of the role titled Γραμματεία. It also serves as a lower bound, since a newly stored role
// must get a greater id. The SQL texts further down spell 12 and 34 out, so a change of either
// constant must be made there too.
constexpr int secretariesRole = 12;
constexpr int casesTable = 34;

} // namespace

// All test functions share one office and one desk, and QtTest runs them in the order of
// declaration, so whatever one stores is still there for the next. That is why those that change
// existing roles or settings put the old values back. openCard() is the common entry: it gives a
// card whose actions are then triggered as a user would, and the outcome is read from the card
// and, through count() or a query, from the database.
class TestOneRole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newRoleGetsARowForEverySelection();
    void eachNewRoleHasACardOfItsOwn();
    void pageTexts_data();
    void pageTexts();
    void emptyNameStops();
    void traineesFieldRestrictionsShown();
    void eachTableHeadsItsFieldsOnce();
    void copyTakesRightsAndFieldTexts();
    void traineesActionTypes();
    void deletionsRefused_data();
    void deletionsRefused();
    void serverFollowsAChangedRole();
    void ownRoleReloadsHisRights();

private:
    // Gives null when no card of that role can be found, so callers check it first. The card is
    // not the caller's to delete: cleanup() discards it.
    TOne_RoleF *openCard(int role);
    // Ticks or clears the update right of the cases' table row of the card, by a click.
    void clickCasesUpdate(TOne_RoleF *card);
    int count(const QString &sql, const QList<QVariant> &parameters = {});

    // Declared before the desk, which is built on it: members are destroyed in reverse order, so
    // the desk goes first.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
};

// A failed check here makes QtTest skip all the test functions, so none of them has to check the
// server or the login again.
void TestOneRole::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    // The same 600 stands in the query of newRoleGetsARowForEverySelection() that counts the
    // selections a new role gets a row for. The two have to change together.
    m_desk->info.Appl_Level = 600;
    Vell_SetupAdmin(*m_desk->info.Registry);
}

// The desk is closed while the server still runs. The roles are deleted by name because their ids
// are given only on storing; if a test stopped before storing one, the statement simply finds no
// row.
void TestOneRole::cleanupTestCase()
{
    m_desk.reset();
    m_office.execute(u"delete from T_ROLES where ROLE_NAME in ('Νέος Ρόλος', 'Αντίγραφο')"_s);
}

// Runs before every test function and every data row. The desk is made current again because a
// test may have logged in from another workstation.
void TestOneRole::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
}

// Runs after a failed test too. Without it a card left open would be found by the next openCard()
// for the same role and counted by eachNewRoleHasACardOfItsOwn().
void TestOneRole::cleanup()
{
    Test_DiscardWindowsOfKinds({VellKind_AllRoles, VellKind_OneRole});
}

// Reads the first column of the first row, so the query must give at least one row. An aggregate
// does so by itself; a search by ROLE_NAME relies on the role being there. A null comes back as 0.
int TestOneRole::count(const QString &sql, const QList<QVariant> &parameters)
{
    return m_office.query(sql, parameters).rows.at(0).at(0).toInt();
}

TOne_RoleF *TestOneRole::openCard(int role)
{
    // Noted before the card is opened, as the new one can only be told by its absence from this
    // list.
    TOxalArrayOfForm before;
    Get_OpenWindowsByKind(VellKind_OneRole, before);
    Vell_OpenRoleCard(role);
    TOne_RoleF *card = nullptr;
    if (role == TVell_OneRecF::NewRecordID) {
        // A new role opens under a temporary key of its own: the card not open before.
        TOxalArrayOfForm after;
        Get_OpenWindowsByKind(VellKind_OneRole, after);
        for (TOxalFormF *form : after)
            if (!before.contains(form))
                card = qobject_cast<TOne_RoleF *>(form);
    } else {
        // A stored role's card is registered under the role's own id, so kind and id find it
        // directly.
        card = qobject_cast<TOne_RoleF *>(Find_WindowForm(VellKind_OneRole, role));
    }
    // Waits up to 60 seconds for the card to show. The result is dropped on purpose: the card is
    // returned either way and the caller's own checks decide.
    if (card)
        (void)QTest::qWaitForWindowExposed(card, 60000);
    return card;
}

// A failed check in here marks the test as failed but returns only from this function; the caller
// goes on with its next line.
void TestOneRole::clickCasesUpdate(TOne_RoleF *card)
{
    TOxalRightsGrid *grid = card->BasGr;
    card->PG->setCurrentIndex(0);
    const int idx = grid->GetIndexByIntID(casesTable);
    QVERIFY(idx >= 0);
    // Two different positions: idx counts in RightsArr, while LookUpID is the row in the grid's
    // model. Only the latter may be used for a model index.
    const int row = grid->RightsArr.at(idx).LookUpID;
    // Scrolling comes first, as visualRect() answers in viewport coordinates and a row out of view
    // could not be hit. Column 5 holds the update right, which callers then read as Values[2].
    grid->scrollTo(grid->model()->index(row, 5));
    const QRect cell = grid->visualRect(grid->model()->index(row, 5));
    // Where the cell's editor is open already, the click is the editor's.
    QWidget *editor = grid->viewport()->childAt(cell.center());
    // mouseClick() expects a position in the receiver's own coordinates, so the cell's centre is
    // mapped from the viewport. When the viewport itself is the receiver the mapping changes
    // nothing.
    QWidget *receiver = editor ? editor : grid->viewport();
    QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(grid->viewport(), cell.center()));
    // Lets events still queued by the click be handled before the caller reads the row.
    QCoreApplication::processEvents();
}

void TestOneRole::newRoleGetsARowForEverySelection()
{
    // The roles list is opened before the card, because the last check expects the new role to
    // turn up in this open list without reopening it.
    Vell_ShowAllRoles();
    TOne_RoleF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    QCOMPARE(card->windowTitle().trimmed(), u"Νέα Εγγραφή Ρόλου"_s);
    QVERIFY(card->BasGr->RightsArrUsedCount() > 0);
    QVERIFY(!card->PG->isTabVisible(card->PG->indexOf(card->DeptGr->parentWidget())));
    card->role_NAME->setText(u"Νέος Ρόλος"_s);
    // setText() does not emit textEdited as typing does, so the card is told of the edit by hand.
    card->Field_Edited(card->role_NAME);
    TOxalMessageRecorder messages;
    card->DoStoreRecL->trigger();
    const int id = count(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Νέος Ρόλος'"_s);
    // The id found is a real one from the database, above the demo roles' ids, and no longer the
    // negative temporary key the card opened with.
    QVERIFY(id > secretariesRole);
    // Taken together, this count and the next say that each selection up to level 600 has its row
    // and that not one of those rows grants anything.
    QCOMPARE(count(u"select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = ?"_s, {id}),
             count(u"select count(*) from T_SELECTIONS where SEL_LEVEL <= 600"_s));
    QCOMPARE(count(u"select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = ? and (RSE_I_QUERY <> 0 or "
                   "RSE_I_INSERT <> 0 or RSE_I_UPDATE <> 0 or RSE_I_DELETE <> 0)"_s, {id}), 0);
    QCOMPARE(card->windowTitle().trimmed(), u"Κάρτα Ρόλου: [%1] Νέος Ρόλος"_s.arg(id));
    // One line per restricted user-defined field, nothing allowed; one per
    // restrictable standard field, shown and not edited; no action types.
    const QList<QVariant> texts = m_office.query(u"select ROLE_RESTRICTED, ROLE_DEFFLDS_RESTRICTED, "
                                                 "coalesce(ROLE_ENTYPES_RESTRICTED, '') from T_ROLES where ROLE_ID = ?"_s,
                                                 {id}).rows.at(0);
    // One field per line; skipping empty parts keeps a closing line break from counting as another
    // field.
    const QStringList userFields = texts.at(0).toString().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(userFields.size(), card->USD_Fld_RestrictT->recordCount());
    // Guards the loop below: with no lines at all, 0 would equal 0 above and the loop would check
    // nothing.
    QVERIFY(!userFields.isEmpty());
    for (const QString &line : userFields)
        QVERIFY2(line.endsWith(u"|0|0|0"_s), qPrintable(line));
    const QStringList standardFields = texts.at(1).toString().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(standardFields.size(), card->Std_Fld_RestrictT->recordCount());
    QVERIFY(!standardFields.isEmpty());
    for (const QString &line : standardFields)
        QVERIFY2(line.endsWith(u"|1|0"_s), qPrintable(line));
    QCOMPARE(texts.at(2).toString(), QString());
    auto *list = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_AllRoles, 0));
    QVERIFY(list);
    // The list's own query must already hold the new role, so storing the card has refreshed it.
    QVERIFY(list->VQ->locate(u"ROLE_ID"_s, id));
}

// "Δημιουργία Νέου Ρόλου" twice on the roles list: two new roles, two cards.
void TestOneRole::eachNewRoleHasACardOfItsOwn()
{
    Vell_ShowAllRoles();
    auto *list = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_AllRoles, 0));
    QVERIFY(list);
    // The loop variable is also the number of cards expected after the click. The first card stays
    // open during the second click; were it reused, the count would stay at 1.
    for (int card = 1; card <= 2; ++card) {
        QWidget *button = list->Buttons->widgetForAction(list->DoInsertL);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        TOxalArrayOfForm cards;
        // The macro repeats the call until the count fits or 60 seconds pass, as the card may open
        // some time after the click.
        QTRY_COMPARE_WITH_TIMEOUT(Get_OpenWindowsByKind(VellKind_OneRole, cards), card, 60000);
    }
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_OneRole, cards);
    for (TOxalFormF *form : cards) {
        auto *card = qobject_cast<TOne_RoleF *>(form);
        QVERIFY(card);
        QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
        // Neither card is stored, so each still has a temporary key, a number of -100 or less that
        // cannot meet a stored role's id.
        QVERIFY(card->rec_id.toInt() < -99);
        QVERIFY(!card->role_NAME->isReadOnly());
    }
}

// The first column is the object name of either a label or an action. The texts are compared as
// set, not as drawn, so doubled ampersands and markup belong in them.
void TestOneRole::pageTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("departments") << u"DeptGrNote"_s
                                 << u"Οι παρακάτω ρυθμίσεις εφαρμόζονται εφόσον έχει ενεργοποιηθεί ο έλεγχος πρόσβασης "
                                    "σε Υποθέσεις && Ενέργειες βάσει Τμημάτων και Χειριστών..."_s;
    QTest::newRow("standard fields") << u"DefGrNote"_s
                                     << u"Ορίζετε την δυνατότητα εμφάνισης ΚΑΙ/Η μεταβολής των παρακάτω πεδίων..."_s;
    QTest::newRow("user fields") << u"USDGrNote"_s
                                 << u"Ορίζετε την Δυνατότητα Εμφάνισης/Μεταβολής των οριζόμενων πεδίων που έχετε ορίσει "
                                    "ότι έχουν Περιορισμό Πρόσβασης (στο Μενού <b>Διαχείριση</b> - Επιλογή <b>Οριζόμενα "
                                    "πεδία && Πίνακες</b>)"_s;
    QTest::newRow("add an action type") << u"EnTypeAddL"_s << u"Πρόσθεση Είδους Ενέρεγιας"_s;
    QTest::newRow("remove an action type") << u"EntypeRemL"_s << u"Αφαίρεση Είδους Ενέργειας"_s;
}

void TestOneRole::pageTexts()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    TOne_RoleF *card = openCard(secretariesRole);
    QVERIFY(card);
    // Labels are looked for first, on the whole card, and compared by text. A name that matches no
    // label is taken for an action of the action types page and compared by tool tip.
    if (auto *note = card->findChild<QLabel *>(control)) {
        QCOMPARE(note->text(), text);
        return;
    }
    auto *action = card->EnTypesPage->findChild<QAction *>(control);
    QVERIFY2(action, qPrintable(control));
    QCOMPARE(action->toolTip(), text);
}

void TestOneRole::emptyNameStops()
{
    TOne_RoleF *card = openCard(secretariesRole);
    QVERIFY(card);
    QCOMPARE(card->windowTitle().trimmed(), u"Κάρτα Ρόλου: [12] Γραμματεία"_s);
    // A stored role's card opens for viewing; the name can be changed only after this action.
    card->DoEnterEditL->trigger();
    QVERIFY(card->role_NAME->isEnabled());
    card->role_NAME->clear();
    card->Field_Edited(card->role_NAME);
    TOxalMessageRecorder messages;
    card->DoStoreRecL->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Απόπειρα Καταγραφής κενού πεδίου ενώ απαιτείται η συμπλήρωση του!"_s);
    // The same result code stands for a required field left empty, not only for a date.
    QCOMPARE(card->Update_res, TVell_OneRecF::InvalidDateResult);
    // The old name in the database shows that the store stopped before anything was written.
    QCOMPARE(m_office.query(u"select ROLE_NAME from T_ROLES where ROLE_ID = 12"_s).rows.at(0).at(0).toString(),
             u"Γραμματεία"_s);
}

// The office lists a case field after a customer's: the page still heads
// the cases' fields and the customers' fields once each.
void TestOneRole::eachTableHeadsItsFieldsOnce()
{
    // This is the desk's own settings dataset, not a copy, so a change here is what the next card
    // opened will read.
    TOxalDataSet &settings = *m_desk->globals->DbIniT;
    QVERIFY(settings.locate(u"INI_SECTION;INI_VAR"_s, QVariantList{u"STD_FLD_RESTRICT_LIST"_s, u"STR_4"_s}));
    const QString listed = settings.fieldByName(u"INI_VALUE"_s).asString();
    QCOMPARE(listed, u"CASE|YP_CUST|-"_s);
    // Writes to whatever record the dataset stands on, so a locate() of the wanted line has to
    // come before each use.
    const auto setLine = [&settings](const QString &line) {
        settings.edit();
        settings.fieldByName(u"INI_VALUE"_s).setString(line);
        settings.post();
    };
    // The line reads table, field, sign. Turning the sign from - to + brings CASE.YP_CUST into the
    // list, which is the one field the expected result below has on top of the usual ones.
    setLine(u"CASE|YP_CUST|+"_s);
    // Also runs when a check fails and returns early. It locates the line again because the
    // dataset may have been moved to another record meanwhile.
    const auto restore = qScopeGuard([&] {
        if (settings.locate(u"INI_SECTION;INI_VAR"_s, QVariantList{u"STD_FLD_RESTRICT_LIST"_s, u"STR_4"_s}))
            setLine(listed);
    });
    // Opened only after the setting is changed, as the card's rows are made from it.
    TOne_RoleF *card = openCard(count(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι'"_s));
    QVERIFY(card);
    QStringList headings;
    QStringList fields;
    // Splits the rows into headings and fields and keeps their order. A table headed twice would
    // give a third heading, and a field under the wrong table would show as a wrong place in the
    // second list.
    for (int i = 0; i < card->DefGr->RightsArrUsedCount(); ++i) {
        const TRightsElemCtl &row = card->DefGr->RightsArr.at(i);
        (row.RowType == rrtSection ? headings : fields) << (row.RowType == rrtSection ? row.Descr : row.SelStrID);
    }
    QCOMPARE(headings, (QStringList{u"Πίνακας: Υποθέσεις"_s, u"Πίνακας: Πελάτες"_s}));
    QCOMPARE(fields, (QStringList{u"CASE.YP_KOD"_s, u"CASE.YP_BEGDATE"_s, u"CASE.YP_CUST"_s, u"CUST.SY_AFM"_s,
                                  u"CUST.SY_INTERNMEMO"_s}));
}

void TestOneRole::traineesFieldRestrictionsShown()
{
    const int trainees = count(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Ασκούμενοι'"_s);
    TOne_RoleF *card = openCard(trainees);
    QVERIFY(card);
    const auto values = [](TOxalRightsGrid *grid, int idx) {
        const auto &v = grid->RightsArr.at(idx).Values;
        return QList<int>{v[0], v[1], v[2]};
    };
    // Stays -1 when the field has no row, which the check after the loop catches before the index
    // is used.
    int caseCode = -1;
    QHash<QString, QString> names;
    for (int i = 0; i < card->DefGr->RightsArrUsedCount(); ++i) {
        names.insert(card->DefGr->RightsArr.at(i).SelStrID, card->DefGr->RightsArr.at(i).Descr);
        if (card->DefGr->RightsArr.at(i).SelStrID == u"CASE.YP_KOD"_s)
            caseCode = i;
    }
    QVERIFY(caseCode >= 0);
    // The fields under their descriptions, not their column names.
    QCOMPARE(names.value(u"CUST.SY_INTERNMEMO"_s), u"Εσωτερικές Παρατηρήσεις"_s);
    QVERIFY(!names.value(u"CASE.YP_KOD"_s).isEmpty());
    QVERIFY(names.value(u"CASE.YP_KOD"_s) != u"YP_KOD"_s);
    // A standard field has just two rights, shown and edited, so only the first two values count.
    // The user-defined field below is compared on all three.
    QCOMPARE(values(card->DefGr, caseCode).mid(0, 2), (QList<int>{1, 0}));
    const int caseValue = card->USDGr->GetIndexByIntID(10201);
    QVERIFY(caseValue >= 0);
    QCOMPARE(values(card->USDGr, caseValue), (QList<int>{1, 0, 0}));
    // The categories' help table of a user-defined field out of use is marked.
    for (const int table : {10301, 10306}) {
        // value() gives an empty default where at() would fail, so a table without a row here
        // counts as out of use.
        const bool used = m_office.query(u"select UL_USED from T_USRLEKT where UL_ID = ?"_s, {table}).rows.value(0).value(0)
                              .toString() == u"+"_s;
        const int idx = card->SecGr->GetIndexByIntID(table);
        QVERIFY(idx >= 0);
        // Bit 0 of Attr marks a table out of use. The mask leaves other bits out of the
        // comparison.
        QCOMPARE(card->SecGr->RightsArr.at(idx).Attr & 1, used ? 0 : 1);
    }
    const int fees = card->FuncGr->GetIndexByIntID(100003);
    // A value in this grid can be more than a yes or no: one function holds 3, the other 0.
    QCOMPARE(card->FuncGr->RightsArr.at(fees).Values[0], 3);
    QCOMPARE(card->FuncGr->RightsArr.at(card->FuncGr->GetIndexByIntID(100001)).Values[0], 0);
}

// Role 11 is given three restriction texts straight in the database and is then copied into a new
// card. The rights and the two field texts must arrive; the action types and the description must
// not.
void TestOneRole::copyTakesRightsAndFieldTexts()
{
    m_office.execute(u"update T_ROLES set ROLE_RESTRICTED = '10201|1|1|0', ROLE_DEFFLDS_RESTRICTED = 'CASE|YP_KOD|1|1', "
                     "ROLE_ENTYPES_RESTRICTED = '1|0@|2@1|-1@0|' where ROLE_ID = 11"_s);
    const auto restore = qScopeGuard([this] {
        m_office.execute(u"update T_ROLES set ROLE_RESTRICTED = null, ROLE_DEFFLDS_RESTRICTED = null, "
                         "ROLE_ENTYPES_RESTRICTED = null where ROLE_ID = 11"_s);
    });
    TOne_RoleF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card && card->CopyRoleL->isEnabled());
    // The copy leaves the name alone: the stored role is found under this name afterwards.
    card->role_NAME->setText(u"Αντίγραφο"_s);
    card->CopyRoleL->trigger();
    // The picker is the roles list's class opened under a kind of its own, so it has to be looked
    // up by VellKind_GetRole.
    auto *picker = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_GetRole, 0));
    QVERIFY(picker && picker->VQ->locate(u"ROLE_ID"_s, 11));
    TOxalMessageRecorder messages;
    // Queued before the trigger, because the question is asked and answered while the trigger is
    // still running. Answer 2 means yes.
    messages.queueAnswer(2);
    picker->DoDispEditL->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Είσθε σίγουροι ότι θέλετε την αντικατάσταση\rτων όποιων ρυθμίσεων με αυτές του "
                                   "ρόλου: Δικηγόροι; "_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    const int id = count(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Αντίγραφο'"_s);
    // Pairs the rows of both roles by selection and counts the pairs with all four rights alike. A
    // missing or differing row lowers this count below the number of rows role 11 has.
    QCOMPARE(count(u"select count(*) from T_ROLE_SELECTIONS c join T_ROLE_SELECTIONS l on l.RSE_SEL_ID = c.RSE_SEL_ID "
                   "and l.RSE_ROLE_ID = 11 where c.RSE_ROLE_ID = ? and c.RSE_I_QUERY = l.RSE_I_QUERY and "
                   "c.RSE_I_INSERT = l.RSE_I_INSERT and c.RSE_I_UPDATE = l.RSE_I_UPDATE and c.RSE_I_DELETE = l.RSE_I_DELETE"_s,
                   {id}),
             count(u"select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = 11"_s));
    const QList<QVariant> texts = m_office.query(u"select ROLE_RESTRICTED, ROLE_DEFFLDS_RESTRICTED, "
                                                 "coalesce(ROLE_ENTYPES_RESTRICTED, ''), coalesce(ROLE_DESCR, '') "
                                                 "from T_ROLES where ROLE_ID = ?"_s, {id}).rows.at(0);
    // Looks for the line among the others instead of comparing the whole text, since the stored
    // copy has lines for other fields as well.
    QVERIFY(texts.at(0).toString().split(u'\n').contains(u"10201|1|1|0"_s));
    QVERIFY(texts.at(1).toString().split(u'\n').contains(u"CASE|YP_KOD|1|1"_s));
    QCOMPARE(texts.at(2).toString(), QString());
    QCOMPARE(texts.at(3).toString(), QString());
}

void TestOneRole::traineesActionTypes()
{
    const int trainees = count(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Ασκούμενοι'"_s);
    TOne_RoleF *card = openCard(trainees);
    QVERIFY(card);
    TVell_RoleEnTypesPage *page = card->EnTypesPage;
    card->PG->setCurrentWidget(page);
    // Gives an empty list when the type is not on the page, so a comparison with three texts then
    // fails.
    const auto shown = [page](int type) {
        QStringList texts;
        if (page->EnTypesM->locate(u"ENTYPE_ID"_s, type)) {
            for (const char *field : {"INSFULL", "UPDFULL", "DELFULL"})
                texts << page->EnTypesM->fieldByName(QString::fromLatin1(field)).asString();
        }
        return texts;
    };
    QCOMPARE(page->View6->columnByFieldName(u"ENTYPE_PATH"_s)->caption, u"Είδος Ενέργειας"_s);
    QCOMPARE(shown(41), (QStringList{u"Όχι"_s, u"Όχι"_s, u"Όχι"_s}));
    QCOMPARE(shown(1), (QStringList{u"Ναί"_s, u"2 (-)"_s, u"Όχι"_s}));
    QVERIFY(!page->EnTypeAddL->isEnabled());
    card->DoEnterEditL->trigger();
    QVERIFY(page->EnTypeAddL->isEnabled());
    // A type the trainees do not have yet: the page already lists 1 and 41. With no other type
    // min() is null, read as 0, and the next check stops the test.
    const int other = count(u"select min(ET_ID) from T_ENTYPES where ET_ID > 1 and ET_ID <> 41"_s);
    QVERIFY(other > 0);
    // Plays the type picker's part: the choice is left in Var_Arr[0] and the card is called back
    // with the picker's kind. Type 1 is already listed and the other type comes twice, so the 2
    // rows grow by one, to 3.
    for (int picked : {1, other, other}) {
        Appl_Info->Var_Arr[0] = picked;
        card->CallBack(nullptr, TGetEnTypeF::WindowKind, nullptr);
    }
    QCOMPARE(page->EnTypesM->recordCount(), 3);
    QVERIFY(page->OkB->isVisible());
    // Neither number is kept as entered. Once OkB has taken them over, 5 is found as 0 and -3 as
    // -1.
    page->InsertEd->SetValue(5);
    page->UpdEd->SetValue(-3);
    page->OkB->click();
    QVERIFY(!page->OkB->isVisible());
    // Moves to the added type, both for the two reads below and for the removal, which acts on the
    // current row.
    QVERIFY(page->EnTypesM->locate(u"ENTYPE_ID"_s, other));
    QCOMPARE(page->EnTypesM->fieldByName(u"ENTYPE_INS_NUM"_s).asFloat(), 0.0);
    QCOMPARE(page->EnTypesM->fieldByName(u"ENTYPE_UPD_NUM"_s).asFloat(), -1.0);
    TOxalMessageRecorder messages;
    messages.queueAnswer(2);
    page->EntypeRemL->trigger();
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.contains(u"« <b>"_s + Get_ET_FullDescr(other) + u"</b> » ;"_s),
             qPrintable(messages.last().text));
    // One of the 3 rows is gone. The card is never stored, so the trainees' role in the database
    // keeps its action types.
    QCOMPARE(page->EnTypesM->recordCount(), 2);
}

void TestOneRole::deletionsRefused_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("text");
    // Role 11 has exactly two users in the demo office, and the number is part of the message;
    // another user given this role would change the text.
    QTest::newRow("a role with users")
        << 11 << u"Δεν επιτρέπεται η διαγγραφή τού Ρόλου:<br><b>2</b>Χειριστές είναι ανατεθειμένοι σε αυτόν!"_s;
    QTest::newRow("the reserved role")
        << 1 << u"Ο συγκεκριμένος Ρόλος είναι δεσμευμένος από το σύστημα\rκαι δεν επιτρέπεται η διαγραφή του!"_s;
}

void TestOneRole::deletionsRefused()
{
    QFETCH(int, role);
    QFETCH(QString, text);
    TOne_RoleF *card = openCard(role);
    QVERIFY(card);
    TOxalMessageRecorder messages;
    messages.queueAnswer(2); // yes, delete
    card->DoDeleteL->trigger();
    // The first message is the question, answered with yes, and the last one the refusal. A
    // refusal without the question would give only one.
    QVERIFY(messages.count() >= 2);
    QCOMPARE(messages.last().text, text);
    QCOMPARE(count(u"select count(*) from T_ROLES where ROLE_ID = ?"_s, {role}), 1);
}

// Sofia of the secretaries changes the cases; taken from her role, the right
// is refused by the server at her next statement, without a new login.
// (Every user may read the cases: the list of cases is open to all.)
void TestOneRole::serverFollowsAChangedRole()
{
    // A second workstation in the same process, with its own login. Logging in makes it the
    // current one, so the desk has to be made current again before any card is opened.
    TTestWorkstation sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(sofia.logIn(u"sofia"_s, TTestOffice::demoPassword())));
    m_desk->makeCurrent();
    // The statement sets the column to itself: it needs the update right but leaves the cases as
    // they were. Every server error counts as a refusal, which is why it is first run with the
    // right still in place.
    const auto changesCases = [&sofia] {
        TOxalKbmClientQuery query;
        sofia.dm.Assign_Queries({&query});
        query.setSQL(u"update T_YPOTHES set YP_THEMA = YP_THEMA where YP_ID > 0"_s);
        try {
            query.ExecSQL();
        } catch (const EOxalServerError &) {
            return false;
        }
        return true;
    };
    QVERIFY(changesCases());
    TOne_RoleF *card = openCard(secretariesRole);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    // The first round takes the right away and the second gives it back, by one click each on the
    // same open card, so the role ends as it began.
    for (bool allowed : {false, true}) {
        clickCasesUpdate(card);
        const int idx = card->BasGr->GetIndexByIntID(casesTable);
        QCOMPARE(card->BasGr->RightsArr.at(idx).Values[2], allowed ? 1 : 0);
        // The click must mark the row as changed in the second round too, after the first store.
        QVERIFY(card->BasGr->RightsArr.at(idx).RiHasChanged);
        card->DoStoreRecL->trigger();
        QCOMPARE(card->Update_res, 1);
        QCOMPARE(count(u"select RSE_I_UPDATE from T_ROLE_SELECTIONS where RSE_ROLE_ID = 12 and RSE_SEL_ID = 34"_s),
                 allowed ? 1 : 0);
        TOxalMessageRecorder quiet;
        QCOMPARE(changesCases(), allowed);
        // Sofia's statement ran on her workstation; the next round's click and store belong to the
        // administrator's desk.
        m_desk->makeCurrent();
    }
}

// The administrator's own role stored, his rights are read again at once.
void TestOneRole::ownRoleReloadsHisRights()
{
    // The test rests on this: only when the card shows the logged-in user's own role does storing
    // it touch his rights.
    QCOMPARE(User_Info->User_Role, 1);
    TOne_RoleF *card = openCard(1);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    const int idx = card->MaxGr->GetIndexByIntID(120001);
    QVERIFY(idx >= 0);
    const int before = card->MaxGr->RightsArr.at(idx).Values[0];
    // Reads the rights the desk holds in memory, not the database, so a new limit shows here only
    // if storing the card has loaded them again.
    const auto limitInRights = [this] {
        return m_desk->globals->PermT->lookup(u"SEL_ID"_s, {120001}, u"USE_I_QUERY"_s).toInt();
    };
    // With a limit of 10, say, the rounds store 787 and then 10: first a value that must differ
    // from the old one, then the old one back.
    for (int limit : {before + 777, before}) {
        card->MaxGr->RightsArr[idx].Values[0] = limit;
        // The value was written straight into the array, past the grid's editor, so the card has
        // to be told of the edit.
        card->Field_Edited(card->MaxGr);
        card->DoStoreRecL->trigger();
        QCOMPARE(card->Update_res, 1);
        QCOMPARE(limitInRights(), limit);
    }
}

// Provides main() with an application object for the widgets. The .moc include after it is needed
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestOneRole)
#include "tst_OneRole.moc"
