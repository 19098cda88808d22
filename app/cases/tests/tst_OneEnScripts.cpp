// The action card's scripts for real: the office's common script, the
// product's module as a card script reaches it, and the creditor scripts of
// F9 with the sub-type chooser.
#include "OneEnCardDesk.h"

#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Menus.h>
#include <Oxal_ScriptModules.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_CommonScript.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_Lookups.h>
#include <Vell_ProductScriptModule.h>
#include <Vell_SelSubMenuF.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// These two fixed IDs let a test overwrite its own script row instead of adding one, and let
// cleanup delete exactly what the tests wrote. The first row carries the common card script, the
// second the scripts of a creditor.
constexpr int ScriptRowId = 317;
constexpr int CreditorScriptRowId = 318;
// Compared whole with the recorded messages, so it has to match the refusal text that the card
// shows, character for character.
const QString NoRemarksText =
    u"Η δικάσιμος δεν αποθηκεύεται χωρίς παρατηρήσεις. Συμπληρώστε τι έγινε στο ακροατήριο."_s;

} // namespace

// Each test stores a script's source in the office's database, has that one script loaded again,
// opens a new card and then reads the card's remarks, messages or stored rows to see what the
// script did. The desk base class supplies the office, the station and the cards, and its start,
// init, cleanup and stop steps are called from the slots here.
class TestOneEnScripts : public TOneEnCardDesk
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { initDesk(); }
    void cleanup();
    void cleanupTestCase() { stopDesk(); }

    void officeScriptFillsTheRemarks();
    void officeScriptRefusesAHearingWithoutRemarks_data();
    void officeScriptRefusesAHearingWithoutRemarks();
    void moduleAsACardScriptSeesIt_data();
    void moduleAsACardScriptSeesIt();
    void userDefinedFieldOutsideIsAScriptError();
    void creditor142WritesTheChosenCodeAndRunsNothing();
    void bankCodeComesFromBetweenTheMarks();

private:
    void setScript(int id, int categ, const QString &code, const QString &source);
    // A new hearing whose case works for `creditor`.
    TOneEnCustomF *openForCreditor(int creditor);
};

void TestOneEnScripts::initTestCase()
{
    startDesk();
    // What the cases' setup entry registers for every script.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
}

void TestOneEnScripts::cleanup()
{
    // The rows are deleted before the help tables are loaded again. In the other order the load
    // would still find them, and the next test could start with the previous test's script.
    m_office.execute(u"delete from T_RT_SCRIPTS where RSCR_ID in (?, ?)"_s, {ScriptRowId, CreditorScriptRowId});
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    cleanupDesk();
}

// Matching on RSCR_ID makes a second call with the same ID replace the row rather than fail on a
// duplicate. The category and code decide when the card uses the script: 100529 with DEFAULT for
// the common one, 1 with a number such as 4142 for a creditor's.
void TestOneEnScripts::setScript(int id, int categ, const QString &code, const QString &source)
{
    m_office.execute(u"update or insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, "
                     "RSCR_MEMO) values (?, ?, ?, 'Δοκιμή', 1, ?) matching (RSCR_ID)"_s,
                     {id, categ, code, source});
    // Has to follow the write, because it loads this one script again from the row just stored.
    Vell_ReLoad_OneScript(*m_globals, m_station->dm, id);
}

TOneEnCustomF *TestOneEnScripts::openForCreditor(int creditor)
{
    TOneEnCustomF *card = openNew(CardHearing);
    // A card that did not open is passed on as null. QVERIFY cannot be used here, since it returns
    // without a value, so the callers check the pointer themselves.
    if (card) {
        TEnSubRecInfo &subrec = card->BaseEnClass->Subrec;
        subrec.Already_Examined = true;
        subrec.CCE_ExtCust = creditor;
    }
    return card;
}

void TestOneEnScripts::officeScriptFillsTheRemarks()
{
    QVERIFY(!m_demoCardScript.isEmpty());
    setScript(ScriptRowId, 100529, u"DEFAULT"_s, m_demoCardScript);
    // A QPointer, because a successful store deletes the card, and the test recognises that by the
    // pointer turning null.
    QPointer<TOneEnCustomF> card = openNew(CardHearing);
    QVERIFY(card);
    // The button is looked up by object name at run time, and the check after it ends the test
    // before a null pointer could be used.
    auto *button = card->UsrDefPanel->findChild<QPushButton *>(u"StdMemoB"_s);
    QVERIFY(button);
    QCOMPARE(button->text(), u"Τυπικό κείμενο"_s);
    // Its caption reads whole and it covers none of the panel's fields.
    QVERIFY(button->width() >= button->sizeHint().width());
    // geometry() is relative to the button's parent and rect() to the panel itself, so the
    // comparison holds as long as the button sits directly on the panel.
    QVERIFY(card->UsrDefPanel->rect().contains(button->geometry()));
    // Direct children share one coordinate system, which makes their rectangles comparable. Fields
    // that would stay hidden even with the card shown may overlap the button.
    for (QWidget *other : card->UsrDefPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == button || !other->isVisibleTo(card) || !other->geometry().intersects(button->geometry()),
                 qPrintable(other->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(card->EnMemoEd->toPlainText().startsWith(u"Παραστάθηκα στο ακροατήριο"_s));
    QVERIFY(card->is_changed);
    card->DateEd->SetDate(Oxal_Today());
    card->StoreEnL->trigger();
    // Waits in the event loop, because the card need not be gone at the moment the store action
    // returns.
    QTRY_VERIFY(card.isNull());
    QCOMPARE(messageTexts(), QStringList());
}

void TestOneEnScripts::officeScriptRefusesAHearingWithoutRemarks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<bool>("refused");
    QTest::newRow("hearing without remarks") << CardHearing << QString() << true;
    // Blanks count as no remarks, so the script has to trim before it tests for empty text.
    QTest::newRow("hearing with only spaces") << CardHearing << u"   "_s << true;
    QTest::newRow("hearing with remarks") << CardHearing << u"Αναβολή λόγω αποχής"_s << false;
    // The rule belongs to hearings: the same empty remarks are accepted on another type of action.
    QTest::newRow("other type without remarks") << CardService << QString() << false;
}

void TestOneEnScripts::officeScriptRefusesAHearingWithoutRemarks()
{
    QFETCH(int, type);
    QFETCH(QString, remarks);
    QFETCH(bool, refused);
    setScript(ScriptRowId, 100529, u"DEFAULT"_s, m_demoCardScript);
    const QString countSql = u"select count(*) from T_ENERG where EN_YPOTH = ? and EN_CATEG = ?"_s;
    // The case may already have actions of this type, so the test compares with the count from
    // before instead of a fixed number.
    const int before = cell(countSql, {m_case, type}).toInt();
    QPointer<TOneEnCustomF> card = openNew(type);
    QVERIFY(card);
    card->EnMemoEd->setPlainText(remarks);
    card->DateEd->SetDate(Oxal_Today());
    card->StoreEnL->trigger();
    if (!refused) {
        QTRY_VERIFY(card.isNull());
        QCOMPARE(messageTexts(), QStringList());
        QCOMPARE(cell(countSql, {m_case, type}).toInt(), before + 1);
        return;
    }
    // A refusal shows exactly one message, keeps the card open with its text untouched and adds no
    // row. The QPointer proves that the card was not deleted.
    QCOMPARE(messageTexts(), QStringList{NoRemarksText});
    QVERIFY(card);
    QVERIFY(openCards().contains(card.data()));
    QCOMPARE(card->EnMemoEd->toPlainText(), remarks);
    QCOMPARE(cell(countSql, {m_case, type}).toInt(), before);
    // The remarks written, the same card stores.
    card->EnMemoEd->setPlainText(u"Συζητήθηκε"_s);
    card->StoreEnL->trigger();
    QTRY_VERIFY(card.isNull());
    QCOMPARE(cell(countSql, {m_case, type}).toInt(), before + 1);
    // The highest EN_ID is taken as the row just stored, since older actions of the same type may
    // exist.
    QCOMPARE(cell(u"select first 1 EN_MEMO from T_ENERG where EN_YPOTH = ? and EN_CATEG = ? order by EN_ID desc"_s,
                  {m_case, type}).toString(),
             u"Συζητήθηκε"_s);
}

// Each expression is Pascal source that must yield a string, because it is placed inside the call
// of Apply_Changes. The second column is the text expected in the remarks afterwards.
void TestOneEnScripts::moduleAsACardScriptSeesIt_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full description ignores the delimiter")
        << u"Get_ET_FullDescr(1001, '/')"_s << Get_ET_FullDescr(1001);
    QTest::newRow("a label the action does not show")
        << u"IntToStr(TOneEnClass.Create.GETUSERDEFOBJ_IDX(987654))"_s << u"-1"_s;
    // The text typed into the remarks comes back through the action's record, which shows that the
    // card copies its fields there before the script function runs.
    QTest::newRow("the card's action as the store copied it")
        << u"IntToStr(TOneEnCustomF(HOSTFORM_ADDR).BaseEnClass.EData.En_Categ) + ' ' + "
           "TOneEnCustomF(HOSTFORM_ADDR).BaseEnClass.EData.En_Memo"_s
        << u"%1 γραμμένο πριν"_s.arg(CardHearing);
    QTest::newRow("the card's empty record for scripts")
        << u"IntToStr(TOneEnCustomF(HOSTFORM_ADDR).RT_EnClass.EData.En_ID) + "
           "TOneEnCustomF(HOSTFORM_ADDR).RT_EnClass.EDisp.ThreadDescr"_s
        << u"0"_s;
    QTest::newRow("application information") << u"IntToStr(ZephInfo.CONNECTED_USERID)"_s
                                             << QString::number(m_station->user.User_id);
}

void TestOneEnScripts::moduleAsACardScriptSeesIt()
{
    QFETCH(QString, expression);
    QFETCH(QString, shown);
    // Makes the delimiter row meaningful: with no separator in the description, passing '/' could
    // make no difference to the result.
    QVERIFY(Get_ET_FullDescr(1001).contains(u" \\ "_s));
    // The function returns 0, and the test goes on reading the card through a plain pointer after
    // the store, so it relies on the card staying open.
    setScript(ScriptRowId, 100529, u"DEFAULT"_s,
              u"function RT_EnFormData_IsOk: Integer;\n"
              "begin TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes(%1); Result := 0; end;\n"
              "begin end."_s.arg(expression));
    TOneEnCustomF *card = openNew(CardHearing);
    QVERIFY(card);
    card->EnMemoEd->setPlainText(u"γραμμένο πριν"_s);
    card->DateEd->SetDate(Oxal_Today());
    card->StoreEnL->trigger();
    QVERIFY2(messageTexts().isEmpty(), qPrintable(messageTexts().join(u'|')));
    QCOMPARE(card->EnMemoEd->toPlainText(), shown);
}

void TestOneEnScripts::userDefinedFieldOutsideIsAScriptError()
{
    // The outcome is read from the remarks: a value would be written as a number by the try part,
    // while an exception that the script can catch leaves the prefix from the except part.
    setScript(ScriptRowId, 100529, u"DEFAULT"_s,
              u"function RT_EnFormData_IsOk: Integer;\n"
              "var E: TOneEnClass;\n"
              "begin\n"
              "  E := TOneEnClass.Create;\n"
              "  try\n"
              "    TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes(IntToStr(E.UserDefObjArr_ID[5]));\n"
              "  except\n"
              "    TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes('εκτός: ');\n"
              "  end;\n"
              "end;\n"
              "begin end."_s);
    TOneEnCustomF *card = openNew(CardHearing);
    QVERIFY(card);
    card->DateEd->SetDate(Oxal_Today());
    card->StoreEnL->trigger();
    QVERIFY2(card->EnMemoEd->toPlainText().startsWith(u"εκτός: "_s), qPrintable(card->EnMemoEd->toPlainText()));
}

void TestOneEnScripts::creditor142WritesTheChosenCodeAndRunsNothing()
{
    // This script is there to betray itself: if it ran for creditor 142, it would put its own word
    // into the remarks.
    setScript(CreditorScriptRowId, 1, u"4142"_s,
              u"begin TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes('έτρεξε'); end."_s);
    TOneEnCustomF *card = openForCreditor(142);
    QVERIFY(card);
    const QString memo = card->EnMemoEd->toPlainText();
    card->UsrStr1Ed->setText(u"{{121}}"_s);
    // Set up before the script call, because the chooser is modal and the call does not return
    // until it is closed. Row 1 is the second entry, and Return accepts it.
    TTestModalStep<TSelSubMenuF> driver([](TSelSubMenuF &chooser) {
        chooser.LB->setCurrentRow(1);
        QTest::keyClick(chooser.LB, Qt::Key_Return);
    });
    card->Load_and_Run_OneEn_Script();
    QVERIFY(driver.seen);
    QCOMPARE(card->UsrStr1Ed->text(), u"{{121}}  Υπόσχεση Πληρωμής"_s);
    // Unchanged remarks are the evidence that the script stored under 4142 did not run.
    QCOMPARE(card->EnMemoEd->toPlainText(), memo);
}

void TestOneEnScripts::bankCodeComesFromBetweenTheMarks()
{
    setScript(CreditorScriptRowId, 1, u"4140"_s,
              u"begin TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes(BANKCODE + '|' + BANKTREECODE + '|' + EN_MEMO); end."_s);
    TOneEnCustomF *card = openForCreditor(140);
    QVERIFY(card);
    card->BaseEnClass->Subrec.CustSubEnTypes = {{u"77"_s, QString(), u"01"_s, u"Ένας κωδικός"_s}};
    card->EnMemoEd->setPlainText(u"σημείωση "_s);
    // Two marked codes stand in the field, and the first one, 123, is the one expected.
    card->UsrStr1Ed->setText(u"{{123}} και άλλο κείμενο {{9}}"_s);
    card->Load_and_Run_OneEn_Script();
    // BANKCODE is 123, BANKTREECODE is empty although a tree code 01 is listed for 77, and EN_MEMO
    // is the typed note, hence the two bars side by side.
    QCOMPARE(card->EnMemoEd->toPlainText(), u"123||σημείωση "_s);
    // Without the marks the one listed code and its tree code.
    card->UsrStr1Ed->setText(u"χωρίς σήμανση"_s);
    card->Load_and_Run_OneEn_Script();
    // The second run reads the remarks anew, so the first result follows after 77 and 01.
    QCOMPARE(card->EnMemoEd->toPlainText(), u"77|01|123||σημείωση "_s);
    QCOMPARE(messageTexts(), QStringList());
}

QTEST_MAIN(TestOneEnScripts)
#include "tst_OneEnScripts.moc"
