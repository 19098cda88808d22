// The property card on the offscreen platform against a real server of the
// demo office, behind a recording proxy: a new property stored with its new
// real estate in one request, new encumbrances with their keys, the checks
// that refuse a store, the sent marks cleared, the form script that edits
// the creditor's texts, and the record lock.

#include "PropertyCardDesk.h"

#include <Tavrion_LayoutCheck.h>
#include <Tavrion_RecordingProxy.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Menus.h>
#include <QToolBar>
#include <Oxal_ProtocolNames.h>
#include <VellGlobals.h>
#include <Vell_APropertyF.h>
#include <Vell_BuildingFields.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Takes the last entry of the list of open cards as the newest one. Null when no card is open or
// the window is of another class.
TVell_APropertyF *newestPropertyCard()
{
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_AProperty, cards);
    return cards.isEmpty() ? nullptr : qobject_cast<TVell_APropertyF *>(cards.constLast());
}

// The card is looked up after the opening call, whose result is not used here. An id of -1 asks
// for a new property; the tests check the answer for null before they use it.
TVell_APropertyF *openProperty(int owner, int id)
{
    Vell_OpenPropertyCard(owner, id, 0);
    return newestPropertyCard();
}

// The same source serves both objects: Is4property chooses the branch, and each branch ends with
// its own call that hands the change to the card. The %1 takes one optional statement, so a test
// can have the rest of the memo's text kept or dropped.
const QString ClassifyScript = uR"(
begin
  if Is4property then begin
    CorvanePlus_PropObj.KalimaV := 4;
    CorvanePlus_PropObj.EidosAkinV := 14;
    CorvanePlus_PropObj.EnCodeToText(False);
    %1
    TVell_APropertyF(HOSTFORM_ADDR).Apply_APROP_Changes;
  end else begin
    CorvanePlus_barosObj.BankCode := '14';
    CorvanePlus_barosObj.EnCodeToText(False);
    TVell_APropertyF(HOSTFORM_ADDR).APPLY_ABAROS_CHANGES;
  end;
end.)"_s;

// The memo's prefecture read into the object, with the script's two values.
const QString ClassText = u"<CORVANE_ΕΙΔΟΣ_ΑΚΙΝ>14</CORVANE_ΕΙΔΟΣ_ΑΚΙΝ><CORVANE_ΝΟΜΟΣ>42</CORVANE_ΝΟΜΟΣ>"
                          "<CORVANE_ΚΑΛΥΜΑΤΑ>4</CORVANE_ΚΑΛΥΜΑΤΑ>"_s;

} // namespace

// One server, one proxy and one desk serve all the tests, so rows and scripts written by one test
// are still there for the next. Inserted properties therefore have their own numbers, 37941 to
// 37944. Qt Test runs the slots in the order of their declaration, which is why
// demoFormScriptCompiles stands first: once setFormScript has run, the demo script is gone. A new
// test that needs the demo script has to stand before those that replace it.
class TestAPropertyF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void demoFormScriptCompiles();
    void existingCardShowsItsPages();
    void encumbrancesAreWhatTheCardExports();
    void newPropertyIsStoredWithItsRealEstate();
    void newEncumbrancesTakeTheirKeys();
    void storeNeedsDateAndKind_data();
    void storeNeedsDateAndKind();
    void sentMarksAreCleared();
    void sentMarkOfThePropertyIsCleared();
    void formScriptThatDoesNotCompileLeavesTheCard();
    void formScriptAppliesTheClassification_data();
    void formScriptAppliesTheClassification();
    void encumbranceScriptWaitsForEditMode();
    void editedPropertyIsLockedForOthers();

private:
    void setFormScript(const QString &source);
    int insertProperty(int id, int encumbrances);
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});
    int theodoros();

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    TPropertyCardDesk m_desk;
};

void TestAPropertyF::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The proxy needs the port of a running office, so the office starts here first. The desk's
    // open() calls start() once more, which must also answer true for an office that already runs.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    QVERIFY2(m_desk.open(m_office, m_proxy->port()), qPrintable(m_office.errorText()));
}

void TestAPropertyF::cleanupTestCase()
{
    // The desk reaches the server through the proxy's port, so it has to go before the proxy does.
    m_desk.desk.reset();
    m_proxy.reset();
}

void TestAPropertyF::init()
{
    m_desk.begin();
}

void TestAPropertyF::cleanup()
{
    m_desk.end();
}

QVariant TestAPropertyF::value(const QString &sql, const QList<QVariant> &parameters)
{
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

int TestAPropertyF::theodoros()
{
    // Looked up afresh on each call. Without a match the result has no rows, the value is invalid
    // and the ID reads as 0.
    return value(u"select SY_ID from T_SYNALL where SY_AFM = '138805413'"_s).toInt();
}

// A stored property of Theodoros without a real estate, with its encumbrances
// sent to the creditor, as was the property itself.
int TestAPropertyF::insertProperty(int id, int encumbrances)
{
    m_office.execute(u"insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE, "
                     "PROP_COLL_SENTDATE) values (?, ?, 0, current_date, ?, current_date)"_s,
                     {id, theodoros(), TPropertyCardDesk::kindOf(m_office, 15, u"Οικόπεδο"_s)});
    // Keys follow the formula id * 10 + i, so property 37942 gets 379421, 379422 and 379423, and
    // the tests name a row by the same formula. The generator is not used for them.
    for (int i = 1; i <= encumbrances; ++i)
        m_office.execute(u"insert into T_PROP_BARH (PROPBA_ID, PROPBA_PROPERTY, PROPBA_AA, PROPBA_COLL_SENTDATE) "
                         "values (?, ?, ?, current_date)"_s,
                         {id * 10 + i, id, i});
    return id;
}

void TestAPropertyF::setFormScript(const QString &source)
{
    TOxalDataSet &scripts = *m_desk.desk->globals->RTScriptsT;
    // An existing row of the category is edited and otherwise one is appended, so repeated calls
    // do not pile up rows.
    if (scripts.locate(u"SCRIPT_CATEG"_s, 100636)) {
        scripts.edit();
    } else {
        scripts.append();
        scripts.fieldByName(u"SCRIPT_ID"_s).setInteger(37999);
        scripts.fieldByName(u"SCRIPT_CATEG"_s).setInteger(100636);
        scripts.fieldByName(u"SCRIPT_CODE"_s).setString(u"DEFAULT"_s);
        scripts.fieldByName(u"SCRIPT_LANG"_s).setInteger(1);
    }
    scripts.fieldByName(u"SCRIPT_SOURCE"_s).setString(source);
    // On failure this returns from the helper only: the notice below is skipped, and the calling
    // test runs on although it is already marked as failed.
    QVERIFY(scripts.post());
    // Reports the change for this kind of window, so that a script prepared earlier does not stay
    // in use.
    m_desk.desk->globals->FormScript_IsChanged(VellKind_AProperty);
}

// Before any test replaces it.
void TestAPropertyF::demoFormScriptCompiles()
{
    TVell_APropertyF *card = openProperty(theodoros(), 37011);
    QVERIFY(card);
    // Prepares the script without running it; no message box means that the source compiled.
    QVERIFY(card->PrepareFormScript());
    QCOMPARE(m_desk.messages->count(), 0);
    // Preparing must not touch the memo: the coded element and the free text at its end are both
    // still there.
    QVERIFY(card->Notes2M->toPlainText().contains(u"<CORVANE_ΝΟΜΟΣ>42</CORVANE_ΝΟΜΟΣ>"_s));
    QVERIFY(card->Notes2M->toPlainText().endsWith(u"Εκτίμηση 2024"_s));
}

void TestAPropertyF::existingCardShowsItsPages()
{
    TVell_APropertyF *card = openProperty(theodoros(), 37011);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"[37011] Περιουσιακό Στοιχείο (%1 Αναστασίου Θεόδωρος) (Ακίνητο: 37001)"_s.arg(theodoros()));
    QCOMPARE(card->StatusL->text(), u" Αφορά: [%1] - Αναστασίου Θεόδωρος"_s.arg(theodoros()));
    QCOMPARE(card->Building->StreetE->text(), u"Παπαναστασίου"_s);
    QCOMPARE(card->Building->CreditorIdL->text(), u"RE-55001"_s);
    QCOMPARE(card->CreditorPropIdL->text(), u"P-66001"_s);
    QCOMPARE(card->BarhQ->recordCount(), 1);
    // The lookup answers null for a field without a column, so the link back to the property must
    // not appear in the grid.
    QVERIFY(!card->BarhView->columnByFieldName(u"PROPBA_PROPERTY"_s));
    QVERIFY(card->Building->StreetE->isReadOnly());
    QVERIFY(!card->BarhView->editing());
    QVERIFY(!card->CodedInfoL->isEnabled());
    QVERIFY(card->InfoL->text().isEmpty());
    QVERIFY2(Tavrion_CutControls(*card).isEmpty(), qPrintable(Tavrion_CutControls(*card).join(u"; "_s)));
    // The checks above describe the card in reading mode and have to come before this call, which
    // fills InfoL and opens the grid for editing.
    QVERIFY(card->EnterEditMode());
    QCOMPARE(card->InfoL->text(), u"Η Ενημέρωση του θα προκαλέσει και ενημέρωση του Ακινήτου 37001"_s);
    QVERIFY(card->BarhView->editing());
}

void TestAPropertyF::encumbrancesAreWhatTheCardExports()
{
    TVell_APropertyF *card = openProperty(theodoros(), 37011);
    QVERIFY(card);
    QCOMPARE(card->ToExportGrid, card->BarhGrid);
    QWidget *button = card->RecToolBar->widgetForAction(card->DoExportViewL);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // Polls for up to 60 seconds while events are processed, since the menu need not be up when
    // the click returns. It is closed afterwards so that no popup stays open for the next test.
    QTRY_VERIFY_WITH_TIMEOUT(card->ExpPopup->isVisible(), 60000);
    card->ExpPopup->close();
}

// The two keys come in one request, the rows and the procedure in another.
void TestAPropertyF::newPropertyIsStoredWithItsRealEstate()
{
    TVell_APropertyF *card = openProperty(theodoros(), -1);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέο Περιουσιακό Στοιχείο (%1 Αναστασίου Θεόδωρος)"_s.arg(theodoros()));
    QCOMPARE(card->InfoL->text(), u"Με την Καταχώρησή του θα δημιουργηθεί και το Αντίστοιχο Νέο Ακίνητο"_s);
    QVERIFY(card->DateE->Date() > 0);
    // Answers the kind picker without opening it: the chosen ID goes into Var_Arr[0], where the
    // callback finds it, so it has to be set before CallBack runs.
    Appl_Info->Var_Arr[0] = TPropertyCardDesk::kindOf(m_office, 15, u"Μονοκατοικία"_s);
    card->CallBack(nullptr, TVell_APropertyF::KindPickerAnswer, nullptr);
    card->Building->StreetE->setText(u"Κενταύρων"_s);
    // Forgets the requests made while the card was opened, so that the counts below belong to the
    // store alone.
    m_proxy->clear();
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    const QList<TOxalRequest> draws = m_proxy->requests(OxalFunction::NewIds);
    QCOMPARE(draws.size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::NewId).size(), 0);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    const int id = card->rec_id.toInt();
    const int realEstate = value(u"select PROP_REAS from T_PROPERTIES where PROP_ID = ?"_s, {id}).toInt();
    // A temporary key would be negative and a row not found would read as 0; both have to be ruled
    // out before the keys are used in the queries below.
    QVERIFY(id > 0 && realEstate > 0);
    QCOMPARE(card->RealEstate(), realEstate);
    QCOMPARE(value(u"select REAS_STREET from T_REAL_ESTATE where REAS_ID = ?"_s, {realEstate}).toString(),
             u"Κενταύρων"_s);
    QCOMPARE(value(u"select REAS_USER_INS from T_REAL_ESTATE where REAS_ID = ?"_s, {realEstate}).toInt(), 0);
    QVERIFY(card->BasCaption().endsWith(u"(Ακίνητο: %1)"_s.arg(realEstate)));
    QVERIFY(!card->DoStoreRecL->isVisible());
}

void TestAPropertyF::newEncumbrancesTakeTheirKeys()
{
    const int id = insertProperty(37941, 0);
    TVell_APropertyF *card = openProperty(theodoros(), id);
    QVERIFY(card && card->EnterEditMode());
    for (int order : {1, 2}) {
        QVERIFY(card->BarhQ->append());
        card->BarhQ->fieldByName(u"PROPBA_AA"_s).setInteger(order);
        QVERIFY(card->BarhQ->post());
        // A negative key marks a row that is known only to the card's dataset; the real one is
        // given when the card is stored.
        QVERIFY(card->BarhQ->fieldByName(u"PROPBA_ID"_s).asInteger() < 0);
        QCOMPARE(card->BarhQ->fieldByName(u"PROPBA_ISOURS"_s).asString(), u"-"_s);
    }
    // A step of 0 reads the generator without advancing it. It is read after the rows were posted,
    // so a key drawn too early would show as a gap: from 500 the store must give exactly 501 and
    // 502.
    const int before = value(u"select gen_id(GEN_PROPBA_ID, 0) from rdb$database"_s).toInt();
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage rows = m_office.query(
        u"select PROPBA_ID, PROPBA_TYPE, PROPBA_BYTYPE, PROPBA_ISOURS from T_PROP_BARH where PROPBA_PROPERTY = ? "
        "order by PROPBA_ID"_s,
        {id});
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows.at(0).at(0).toInt(), before + 1);
    QCOMPARE(rows.rows.at(1).at(0).toInt(), before + 2);
    // The test filled in neither the types nor the mark, so these values have to come from the
    // card or the database.
    for (const QList<QVariant> &row : rows.rows)
        QCOMPARE((QList<QVariant>{row.at(1).toInt(), row.at(2).toInt(), row.at(3).toString()}),
                 (QList<QVariant>{0, 0, u"-"_s}));
}

// Each row leaves out just one of the two entries, so the message tells which check refused the
// store.
void TestAPropertyF::storeNeedsDateAndKind_data()
{
    QTest::addColumn<bool>("withDate");
    QTest::addColumn<bool>("withKind");
    QTest::addColumn<QString>("message");
    QTest::newRow("no date") << false << true << u"Ασυμπλήρωτη Ημερομηνία!"_s;
    QTest::newRow("no kind") << true << false << u"Ασυμπλήρωτο Είδος Περιουσιακού Στοιχείου!"_s;
}

void TestAPropertyF::storeNeedsDateAndKind()
{
    QFETCH(bool, withDate);
    QFETCH(bool, withKind);
    QFETCH(QString, message);
    TVell_APropertyF *card = openProperty(theodoros(), -1);
    QVERIFY(card);
    // A new card already carries a date, so that one has to be cleared, while the kind is missing
    // until it is set.
    if (!withDate)
        card->DateE->clear();
    if (withKind)
        card->Building->SetKind(TPropertyCardDesk::kindOf(m_office, 15, u"Οικόπεδο"_s));
    const int before = value(u"select count(*) from T_PROPERTIES"_s).toInt();
    card->DoStoreRecLExecute();
    // -1 stands for a refused store, where a successful one leaves 1; the unchanged count below
    // shows that no property was written.
    QCOMPARE(card->Update_res, -1);
    QCOMPARE(m_desk.messages->last().text, message);
    QCOMPARE(value(u"select count(*) from T_PROPERTIES"_s).toInt(), before);
}

// Choice 4 clears the focused row alone, choice 3 every row, whichever row
// is focused; both at once in the database and in the grid.
void TestAPropertyF::sentMarksAreCleared()
{
    const int id = insertProperty(37942, 3);
    TVell_APropertyF *card = openProperty(theodoros(), id);
    QVERIFY(card);
    const QString sent = u"select count(*) from T_PROP_BARH where PROPBA_PROPERTY = ? and PROPBA_COLL_SENTDATE is not null"_s;
    // Focuses the middle one of the three rows, 379422, so that clearing the first or the last row
    // by mistake would be noticed.
    QVERIFY(card->BarhQ->locate(u"PROPBA_ID"_s, id * 10 + 2));
    // The answer is the button's place counted from 1, with the cancel button first, so 5 presses
    // "[ 4 ]". It is queued before the call because the box asks for it while the call runs.
    m_desk.messages->queueAnswer(5);
    card->ClearSentLExecute();
    QVERIFY(m_desk.messages->last().text.contains(
        u"[ 4 ] : Διαγραφή Ένδειξης Αποστολής MONO ΕΠΙΛΕΓΜΕΝΟΥ Βαρους (: %1)<br>"_s.arg(id * 10 + 2)));
    QCOMPARE(m_desk.messages->last().buttons,
             (QStringList{u"Ά&κυρο"_s, u"[ 1 ]"_s, u"[ 2 ]"_s, u"[ 3 ]"_s, u"[ 4 ]"_s}));
    QCOMPARE(value(sent, {id}).toInt(), 2);
    QCOMPARE(value(u"select count(*) from T_PROP_BARH where PROPBA_ID = ? and PROPBA_COLL_SENTDATE is null"_s,
                   {id * 10 + 2}).toInt(),
             1);
    // Reads the card's own dataset without opening it again, so the row must have been cleared
    // there as well as in the database.
    QStringList cleared;
    for (card->BarhQ->first(); !card->BarhQ->eof(); card->BarhQ->next())
        if (card->BarhQ->fieldByName(u"PROPBA_COLL_SENTDATE"_s).isNull())
            cleared << card->BarhQ->fieldByName(u"PROPBA_ID"_s).asString();
    QCOMPARE(cleared, QStringList{QString::number(id * 10 + 2)});

    // The first row still has its mark, as has the third. With the focus on the first, a choice 3
    // that cleared only the focused row would leave 379423 and a count of 1.
    QVERIFY(card->BarhQ->locate(u"PROPBA_ID"_s, id * 10 + 1));
    card->ClearSentDates(3);
    QCOMPARE(value(sent, {id}).toInt(), 0);
    for (card->BarhQ->first(); !card->BarhQ->eof(); card->BarhQ->next())
        QVERIFY(card->BarhQ->fieldByName(u"PROPBA_COLL_SENTDATE"_s).isNull());
    // The mark of the property itself is not among those that choice 3 clears.
    QVERIFY(!value(u"select PROP_COLL_SENTDATE from T_PROPERTIES where PROP_ID = ?"_s, {id}).isNull());
}

void TestAPropertyF::sentMarkOfThePropertyIsCleared()
{
    const int id = insertProperty(37943, 1);
    TVell_APropertyF *card = openProperty(theodoros(), id);
    QVERIFY(card);
    // isHidden asks only whether the label itself was hidden, so the answer does not depend on its
    // page being the one in front.
    QVERIFY(!card->SentL->isHidden());
    QVERIFY(card->SentL->text().startsWith(u"Εστάλη την: <b>"_s));
    card->ClearSentDates(1);
    QVERIFY(value(u"select PROP_COLL_SENTDATE from T_PROPERTIES where PROP_ID = ?"_s, {id}).isNull());
    // The counterpart of the test above: choice 1 clears the property's own mark and leaves that
    // of its encumbrance.
    QVERIFY(!value(u"select PROPBA_COLL_SENTDATE from T_PROP_BARH where PROPBA_PROPERTY = ?"_s, {id}).isNull());
    QVERIFY(card->SentL->isHidden());
}

void TestAPropertyF::formScriptThatDoesNotCompileLeavesTheCard()
{
    // The assignment has no value, so the source cannot compile; the error is expected when the
    // script is called for, not when the card opens.
    setFormScript(u"begin\n  CorvanePlus_PropObj.KalimaV := ;\nend."_s);
    TVell_APropertyF *card = openProperty(theodoros(), 37012);
    QVERIFY(card && card->EnterEditMode());
    card->CodedInfoLExecute();
    QVERIFY(m_desk.messages->count() > 0);
    QVERIFY2(m_desk.messages->last().text.contains(u"\rΘέση: "_s), qPrintable(m_desk.messages->last().text));
    card->KathetoyE->SetValue(3.5);
    // The value was set in code, so the card is told of the edit by hand before it is stored.
    card->Field_Edited(card->KathetoyE);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(value(u"select PROP_KATHETOY_M2 from T_PROPERTIES where PROP_ID = 37012"_s).toDouble(), 3.5);
}

void TestAPropertyF::formScriptAppliesTheClassification_data()
{
    QTest::addColumn<QString>("keepRest");
    QTest::addColumn<QString>("memo");
    // With nothing in place of %1 the memo ends up as the coded elements alone; the second row
    // puts a space and the free text behind them.
    QTest::newRow("the rest dropped") << QString() << ClassText;
    QTest::newRow("the rest appended")
        << u"CorvanePlus_PropObj.ClassText := CorvanePlus_PropObj.ClassText + ' ' + CorvanePlus_PropObj.RestText;"_s
        << ClassText + u" Εκτίμηση 2024"_s;
}

void TestAPropertyF::formScriptAppliesTheClassification()
{
    QFETCH(QString, keepRest);
    QFETCH(QString, memo);
    // Set before the card opens, so that the card works with this script from the start.
    setFormScript(ClassifyScript.arg(keepRest));
    TVell_APropertyF *card = openProperty(theodoros(), 37013);
    QVERIFY(card && card->EnterEditMode());
    // The free text stands before the element on purpose. The script takes 42 from the memo, adds
    // 14 and 4, and the result is written in the order 14, 42, 4; the free text survives only if
    // the script appends RestText, and then it stands at the end.
    card->Notes2M->setPlainText(u"Εκτίμηση 2024 <CORVANE_ΝΟΜΟΣ>42</CORVANE_ΝΟΜΟΣ>"_s);
    card->CodedInfoLExecute();
    QCOMPARE(m_desk.messages->count(), 0);
    QCOMPARE(card->Notes2M->toPlainText(), memo);
    // The store button shows that the card counts the script's change as an edit.
    QVERIFY(card->DoStoreRecL->isVisible());
}

void TestAPropertyF::encumbranceScriptWaitsForEditMode()
{
    setFormScript(ClassifyScript.arg(QString()));
    const int id = insertProperty(37944, 1);
    TVell_APropertyF *card = openProperty(theodoros(), id);
    QVERIFY(card);
    // Outside edit mode the call must leave the row alone; the same call after EnterEditMode takes
    // the script's second branch and writes the bank code 14.
    card->EncumbranceScriptExecute();
    QVERIFY(card->BarhQ->fieldByName(u"PROPBA_VARADD"_s).asString().isEmpty());
    QVERIFY(card->EnterEditMode());
    card->EncumbranceScriptExecute();
    QCOMPARE(card->BarhQ->fieldByName(u"PROPBA_VARADD"_s).asString(), u"<CODEOFBANK>14</CODEOFBANK>"_s);
}

void TestAPropertyF::editedPropertyIsLockedForOthers()
{
    // This workstation is built on the office itself and not on the proxy's port. It takes the
    // lock before the card is opened, so the card's own request must fail.
    TTestWorkstation other(m_office, u"PC-02"_s);
    QVERIFY(other.logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    // Logging in a second workstation may leave that one current, so the desk is made current
    // again before its card opens.
    m_desk.desk->makeCurrent();
    QCOMPARE(other.dm.Lock_OneRec(TVell_APropertyF::LockTable, 37011, u"Περ.Στοιχ"_s), 1);
    TVell_APropertyF *card = openProperty(theodoros(), 37011);
    QVERIFY(card);
    // The box that names the holder is modal and keeps trigger() waiting; the helper's timer
    // closes it, without which the test would stand still here.
    const QString holderText = TPropertyCardDesk::lockHolderText([card] { card->DoEnterEditL->trigger(); });
    QVERIFY(holderText.contains(u"PC-02"_s));
    QVERIFY(!card->LockWritten);
    QVERIFY(card->Building->StreetE->isReadOnly());
    // The answer 1 shows that the other workstation held the lock all along, and the record is
    // free again afterwards.
    QCOMPARE(other.dm.Release_OneLock(TVell_APropertyF::LockTable, 37011), 1);
}

// The test class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestAPropertyF)
#include "tst_APropertyF.moc"
