// The card of one saved record set on the offscreen platform against a real
// server of the test office: what it shows, the amount limit kept as a tag,
// the trimmed description, the pickers marking the card edited, and deletion.
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TableImage.h>
#include <Oxal_TaggedText.h>
#include <Vell_OneRecSet.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int cardSetId = 9201;
// The limit test also spells this tag out in its literals, so the constant and those literals must
// keep exactly the same characters.
const QString cardLimitTag = u"ΑΡ1"_s;

} // namespace

// The tests share one logged-in desk and one main window, while init lays out set 9201 afresh for
// each test or data row. A test opens the card through openCard, acts on it as the user would, and
// then compares the card or, through cell, the stored row. Whatever card is still open is closed
// by cleanup, so no test closes it by itself.
class TestOneRecSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void showsTheSet();
    void storesTheLimitAndTheTrimmedDescription_data();
    void storesTheLimitAndTheTrimmedDescription();
    void pickingTheSameCategoryMarksTheCardEdited_data();
    void pickingTheSameCategoryMarksTheCardEdited();
    void aSecondOpeningBringsTheCardForward();
    void actionsFollowTheSetRights_data();
    void actionsFollowTheSetRights();
    void deletion();

private:
    // Binds cardSetId as the sole parameter, so the statement needs exactly one placeholder. It
    // returns the first column of the first row, or a null QVariant when no row is found, which is
    // how deletion sees that the set is gone.
    QVariant cell(const QString &sql);
    // The rights of the record-set selection for the demo user's role.
    void grantSetRights(bool update, bool remove);
    TVell_OneRecSetF *openCard();

    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_desk;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_category = 0;
};

void TestOneRecSet::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-92"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1000, 800);
    // Any record-set category of the demo office.
    grantSetRights(true, true);
    // An aggregate gives one row even over no categories, so at(0) holds; the null minimum would
    // then become 0.
    m_category = m_office.query(u"select min(VC_ID) from T_VARCATEG where VC_CATEG = 11"_s).rows.at(0).at(0).toInt();
}

void TestOneRecSet::cleanupTestCase()
{
    // Taken down in the reverse order of initTestCase, so the main window goes while the desk it
    // was shown on still exists.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_desk.reset();
}

void TestOneRecSet::init()
{
    Test_BeginWindowTest(*m_desk, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // A test may have changed or deleted the set, or an earlier run left it, so the row is removed
    // first and inserted with known values: kind 34, 12 records of which 9 active. Department and
    // criteria are left out, which is why showsTheSet expects department 0 and limit 0.
    m_office.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {cardSetId});
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, "
                     "RST_ATTR, RST_CATEG, RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, ?, 34, ?, ?, ?, 1, ?, 12, 9)"_s,
                     {cardSetId, u"Υποθέσεις προς είσπραξη Απριλίου"_s, User_Info->User_id, User_Info->User_id,
                      User_Info->User_id, m_category});
}

void TestOneRecSet::cleanup()
{
    Test_DiscardWindowOfKind(TVell_OneRecSetF::WindowKind);
    // pickingTheSameCategoryMarksTheCardEdited leaves a card with unsaved changes, so immed_exit
    // is set before the close.
    if (TOxalFormF *card = Find_WindowForm(TVell_OneRecSetF::WindowKind, cardSetId)) {
        card->immed_exit = true;
        card->CloseWindow();
    }
    // Objects released with deleteLater wait for the event loop. Flushing them here keeps an old
    // card from lasting into the next test, and the recorder is dropped after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

void TestOneRecSet::grantSetRights(bool update, bool remove)
{
    const int role = m_office.query(u"select USR_ROLE from T_USERS where USR_ID = ?"_s, {User_Info->User_id})
                         .rows.at(0).at(0).toInt();
    // The selection is written before the role row that refers to it. Both statements match on
    // their keys, so repeated calls change the same rights row instead of adding another.
    m_office.execute(u"update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100003, 'Set Εγγραφών') "
                     "matching (SEL_ID)"_s);
    m_office.execute(u"update or insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, "
                     "RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE) values (gen_id(GEN_RSE_ID, 1), ?, 100003, 1, 0, ?, ?) "
                     "matching (RSE_ROLE_ID, RSE_SEL_ID)"_s,
                     {role, update ? 1 : 0, remove ? 1 : 0});
    // The new rights reach the client's user in memory through this reload; a card has to be
    // opened after it to show them.
    Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, m_desk->client.user, false, false);
}

QVariant TestOneRecSet::cell(const QString &sql)
{
    const TOxalTableImage rows = m_office.query(sql, {cardSetId});
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

TVell_OneRecSetF *TestOneRecSet::openCard()
{
    // May return null, so callers check the pointer. The result of the wait is dropped: a window
    // not exposed within a minute does not fail the test here.
    TVell_OneRecSetF *card = TVell_OneRecSetF::Create_SetCard(cardSetId);
    if (card)
        (void)QTest::qWaitForWindowExposed(card, 60000);
    return card;
}

void TestOneRecSet::showsTheSet()
{
    TVell_OneRecSetF *card = openCard();
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Set Εγγραφών: %1"_s.arg(cardSetId));
    QCOMPARE(card->DescrEd->text(), u"Υποθέσεις προς είσπραξη Απριλίου"_s);
    QCOMPARE(card->CategB->IntValue, m_category);
    QCOMPARE(card->OwnerB->IntValue, User_Info->User_id);
    QCOMPARE(card->DeptB->IntValue, 0);
    QVERIFY(!card->CategB->text().isEmpty());
    const QString html = card->HTM1->HTMLText().join(QString());
    QVERIFY2(html.startsWith(u"Είδος <IND x=\"100\">:   Υποθέσεις<br>"_s), qPrintable(html));
    // Both counts are padded to seven characters: 12 has five blanks before it and 9 has six.
    QVERIFY2(html.contains(u"<b>     12</b>    (Ενεργ.Εγγρ: <b>      9</b>)"_s), qPrintable(html));
    // An empty set of tagged values gives no limit.
    QCOMPARE(card->Num1Ed->Value(), 0.0);
    QVERIFY(!card->Editpanel->isEnabled());
}

void TestOneRecSet::storesTheLimitAndTheTrimmedDescription_data()
{
    // A negative limit means that the test leaves the amount field alone. In the last row the old
    // limit 10,000 must give way to 250.5 while the neighbouring tag survives.
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("stored");
    QTest::newRow("no tags: the limit 0 is written") << QString() << -1.0 << 0.0;
    QTest::newRow("a new limit") << QString() << 1500.25 << 1500.25;
    QTest::newRow("other tags are kept") << u"<ΣΤ1>abc</ΣΤ1><ΑΡ1>10,000</ΑΡ1>"_s << 250.5 << 250.5;
}

void TestOneRecSet::storesTheLimitAndTheTrimmedDescription()
{
    QFETCH(QString, criterio);
    QFETCH(double, limit);
    QFETCH(double, stored);
    // The tags must be in the row before the card opens, since they stand for what an earlier save
    // left there.
    if (!criterio.isEmpty())
        m_office.execute(u"update T_RECSETS set RST_CRITERIO = ? where RST_ID = ?"_s, {criterio, cardSetId});
    TVell_OneRecSetF *card = openCard();
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QVERIFY(card->Editpanel->isEnabled());
    // With the whole text selected, insert replaces it. The blanks at both ends are there to be
    // trimmed on saving.
    card->DescrEd->selectAll();
    card->DescrEd->insert(u"   Υποθέσεις για τη Σοφία  "_s);
    QVERIFY(card->is_changed);
    if (limit >= 0)
        card->Num1Ed->SetValue(limit);
    // A QPointer turns null when its object is destroyed, so after the deferred deletes are
    // flushed it shows that storing also closed the card.
    QPointer<TVell_OneRecSetF> alive(card);
    card->DoStoreRecL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);

    QCOMPARE(cell(u"select RST_DESCR from T_RECSETS where RST_ID = ?"_s).toString(), u"Υποθέσεις για τη Σοφία"_s);
    const QString saved = cell(u"select RST_CRITERIO from T_RECSETS where RST_ID = ?"_s).toString();
    QCOMPARE(Oxal_GetTagFloatValue(saved, cardLimitTag), stored);
    // The tag is checked as text too, with three decimals and the locale's separator: 1500.25 is
    // written as 1500.250, or 1500,250 where the separator is a comma.
    QString number = QString::number(stored, 'f', 3);
    number.replace(u'.', Oxal_LocaleDecimalSeparator());
    QVERIFY2(saved.contains(u"<ΑΡ1>"_s + number + u"</ΑΡ1>"_s), qPrintable(saved));
    if (!criterio.isEmpty())
        QVERIFY(saved.contains(u"<ΣΤ1>abc</ΣΤ1>"_s));
    // Read back by a new card.
    card = openCard();
    QVERIFY(card);
    QCOMPARE(card->Num1Ed->Value(), stored);
}

void TestOneRecSet::pickingTheSameCategoryMarksTheCardEdited_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("set category") << 20011;
    QTest::newRow("department") << 20007;
}

void TestOneRecSet::pickingTheSameCategoryMarksTheCardEdited()
{
    QFETCH(int, reason);
    TVell_OneRecSetF *card = openCard();
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QVERIFY(!card->is_changed);
    // The reason code decides which button the answer is meant for: 20011 the set category, 20007
    // the department.
    TOxalBitBtn *button = reason == 20011 ? card->CategB : card->DeptB;
    const int value = button->IntValue;
    // The answer repeats the value and text the button already has, so the edited mark can come
    // only from the act of picking, not from a difference in value.
    Appl_Info->Var_Arr[0] = value;
    Appl_Info->Var_Arr[1] = button->text();
    card->CallBack(nullptr, reason, nullptr);
    QVERIFY(card->is_changed);
    QVERIFY(card->DoStoreRecL->isVisible());
    QCOMPARE(button->IntValue, value);
}

void TestOneRecSet::aSecondOpeningBringsTheCardForward()
{
    TVell_OneRecSetF *card = openCard();
    QVERIFY(card);
    QCOMPARE(TVell_OneRecSetF::Create_SetCard(cardSetId), card);
}

void TestOneRecSet::actionsFollowTheSetRights_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("remove");
    QTest::newRow("neither") << false << false;
    QTest::newRow("update only") << true << false;
    QTest::newRow("delete only") << false << true;
}

void TestOneRecSet::actionsFollowTheSetRights()
{
    QFETCH(bool, update);
    QFETCH(bool, remove);
    grantSetRights(update, remove);
    TVell_OneRecSetF *card = openCard();
    // Full rights come back before the first check, because a failing check returns at once and
    // would leave later tests with reduced rights. The open card is still expected to follow the
    // rights it was opened with.
    grantSetRights(true, true);
    QVERIFY(card);
    QCOMPARE(card->DoEnterEditL->isEnabled(), update);
    QCOMPARE(card->DoDeleteL->isEnabled(), remove);
}

void TestOneRecSet::deletion()
{
    // One member row is added so that the last check can show that the members are deleted with
    // their set.
    m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                     "values (0, ?, 1, 34, 1)"_s, {cardSetId});
    TVell_OneRecSetF *card = openCard();
    QVERIFY(card);
    QVERIFY(card->DoDeleteL->isEnabled());
    // The answer must be queued before the trigger, as the question is asked and answered inside
    // it. Button 2 confirms.
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->last().text, Oxal_Texts.common.deleteSucceeded);
    QVERIFY(cell(u"select RST_ID from T_RECSETS where RST_ID = ?"_s).isNull());
    QCOMPARE(m_office.query(u"select count(*) from T_RECSET_DET where RSD_RECSET = ?"_s, {cardSetId}).rows[0][0].toInt(), 0);
}

QTEST_MAIN(TestOneRecSet)
#include "tst_OneRecSet.moc"
