// The stamps of an action against the test office, opened from the action
// card: lines added through the stamp-type picker, deleted, edited and
// handed back by their states, the economic amount, the office's stored
// proposal script, the age check of limited stamp rights, and the picker
// as a purchase card opens it.

#include "OneEnCardDesk.h"

#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Durations.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_NumEdit.h>
#include <Vell_FormScript.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_OneEnEnshma.h>
#include <Vell_SelectEnshType.h>
#include <Vell_StampsSetup.h>

#include <QAction>
#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// A purchase card's stand-in: it tells what the picker called it back with.
class TStampPickerCaller : public TOxalFormF
{
public:
    // Copies the values during the call, since Var_Arr belongs to the shared application data and
    // may be overwritten afterwards.
    void CallBack(TOxalFormF *, int What, void *) override
    {
        kinds << What;
        chosen = {Appl_Info->Var_Arr[0], Appl_Info->Var_Arr[1], Appl_Info->Var_Arr[2]};
    }
    // Every call is appended, so a picker that called back twice would fail the comparison with a
    // list of one.
    QList<int> kinds;
    QVariantList chosen;
};

// The office, the messages and the card helpers come from the base class. A test usually stores an
// action with actionWithStamps(), opens it with editedCard(), and then works in the window of
// openStamps() or through the card's own modal one.
class TestOneEnEnshma : public TOneEnCardDesk
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { stopDesk(); }
    void linesComeBackByTheirStates_data();
    void linesComeBackByTheirStates();
    void economicAmountFollowsTheStamps_data();
    void economicAmountFollowsTheStamps();
    void cardShowsTheStampsAfterOk_data();
    void cardShowsTheStampsAfterOk();
    void proposalScriptAppendsLines_data();
    void proposalScriptAppendsLines();
    void proposalReplacesTheListedLines();
    void refreshAsksBeforeDroppingChanges_data();
    void refreshAsksBeforeDroppingChanges();
    void proposalCompiledOnceUntilAScriptNotice();
    void limitedRightsRefuseOldLines_data();
    void limitedRightsRefuseOldLines();
    void purchasePickerOpensOnceAndCallsBack();

private:
    // A stored action of the demo case with stamp lines of the type IDs and
    // pieces given, each inserted `ages` days ago.
    int actionWithStamps(int table, int type, const QList<std::pair<int, int>> &lines, const QList<double> &ages = {});
    TOneEnCustomF *editedCard(int table, int id);
    TOneEnEnshmaF *openStamps(TOneEnCustomF *card);
    void addByHand(TOneEnEnshmaF *window, int type);
    // The card's stamps command, with the steps taken in its modal window.
    void runThroughCard(TOneEnCustomF *card, const std::function<void(TOneEnEnshmaF *)> &steps);
    void setPieces(TOneEnEnshmaF *window, int row, int pieces);
    // The lines as "state:type:pieces", all of them, in the table's order.
    static QStringList lines(const TOxalDataSet &stamps);
    QStringList storedLines(int table, int id);
    void setProposalSource(const QString &source);
    void answerBaseValue(double value);
    void closeStamps();

    // ID of the proposal script, looked up once by category and code. setProposalSource()
    // overwrites the text of this row.
    int m_proposalScript = 0;
    // The office's own script text, read before any test changes it. A data row with an empty
    // source puts it back, since an earlier row may have left another script in the database.
    QString m_demoProposal;
};

void TestOneEnEnshma::initTestCase()
{
    startDesk();
    Vell_SetupStamps(m_info.Registry->Routes.Documents);
    m_proposalScript = cell(u"select RSCR_ID from T_RT_SCRIPTS where RSCR_CATEG = 2 and RSCR_CODE = '001'"_s).toInt();
    // A missing script gives 0 here, and the tests that rewrite it would then update no row.
    QVERIFY(m_proposalScript > 0);
    m_demoProposal = cell(u"select RSCR_MEMO from T_RT_SCRIPTS where RSCR_ID = ?"_s, {m_proposalScript}).toString();
}

void TestOneEnEnshma::init()
{
    initDesk();
    m_info.LocalInfo.Local_EnshmaEn_On = true;
}

void TestOneEnEnshma::cleanup()
{
    // The stamp windows were given a reference to the card's action and a pointer to the card, so
    // they are closed before the desk is cleaned up.
    closeStamps();
    cleanupDesk();
}

void TestOneEnEnshma::closeStamps()
{
    closeWindows({TOneEnEnshmaF::WindowKind, TSelEnshTypeF::WindowKind});
}

// Each pair is type ID and pieces. A line without an entry in ages counts as inserted now; an age
// of 1.0 / 24 days puts it about 3600 seconds back. The lines are written before a card opens, so
// the card loads them as existing ones.
int TestOneEnEnshma::actionWithStamps(int table, int type, const QList<std::pair<int, int>> &lines,
                                      const QList<double> &ages)
{
    const int id = insertAction(table, type);
    for (int i = 0; i < lines.size(); ++i)
        m_office.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, "
                         "ENSHMOVE_PIECES, ENSHMOVE_USER, ENSHMOVE_WHEN_INS) values (?, ?, ?, ?, 1, ?)"_s,
                         {id, table, lines[i].first, lines[i].second,
                          QDateTime::currentDateTime().addSecs(-qint64(ages.value(i, 0) * 86400))});
    return id;
}

TOneEnCustomF *TestOneEnEnshma::editedCard(int table, int id)
{
    TOneEnCustomF *card = openStored(table, id);
    if (!card)
        return nullptr;
    card->EditL->trigger();
    // Set after the edit command, so that the full right holds whatever the card worked out for
    // itself. A test of other rights has to change it after this function returns.
    card->CanFullEditEnshma = true;
    return card;
}

// Uses show(), so the call returns at once and the test can check the window between steps.
// runThroughCard() is the modal counterpart. Init_Form() comes before show(), so the window
// appears with its lines.
TOneEnEnshmaF *TestOneEnEnshma::openStamps(TOneEnCustomF *card)
{
    auto *window = TOxalFormF::CreateSDI<TOneEnEnshmaF>(TOneEnEnshmaF::WindowKind, 0, false);
    window->Init_Form(*card->BaseEnClass, card);
    window->show();
    return window;
}

// The picker opens while DoAddL is being handled, so its answer is prepared first. The new line
// has no pieces yet and cannot be saved until setPieces() gives it a number.
void TestOneEnEnshma::addByHand(TOneEnEnshmaF *window, int type)
{
    TTestWindowDriver::answer<TSelEnshTypeF>(TSelEnshTypeF::WindowKind, [type](TSelEnshTypeF *picker) {
        picker->VT->locate(u"ENSHTY_ID"_s, type);
        picker->DoSelectL->trigger();
        return false;
    });
    window->DoAddL->trigger();
}

// Rows count from 0 in the table's order. Posting marks a loaded line as edited, while a line
// added in this window keeps its state as new.
void TestOneEnEnshma::setPieces(TOneEnEnshmaF *window, int row, int pieces)
{
    window->LocalT->setPosition(row);
    window->LocalT->edit();
    window->LocalT->fieldByName(u"ENSHMOVE_PIECES"_s).setInteger(pieces);
    window->LocalT->post();
}

// Reads by row number and leaves the cursor where it is. In the tests 1 is a new line, 2 a loaded
// one, 4 a loaded one deleted and 8 a loaded one edited; "8:1:5" is thus the loaded line of type
// 1, now with 5 pieces.
QStringList TestOneEnEnshma::lines(const TOxalDataSet &stamps)
{
    QStringList shown;
    for (int row = 0; row < stamps.recordCount(); ++row)
        shown << u"%1:%2:%3"_s.arg(stamps.valueAt(row, stamps.fieldIndex(u"ENSHMOVECALC_STATUS"_s)).toInt())
                     .arg(stamps.valueAt(row, stamps.fieldIndex(u"ENSHMOVE_ENSHTYPE"_s)).toInt())
                     .arg(stamps.valueAt(row, stamps.fieldIndex(u"ENSHMOVE_PIECES"_s)).toInt());
    return shown;
}

QStringList TestOneEnEnshma::storedLines(int table, int id)
{
    QStringList stored;
    const TOxalTableImage rows = m_office.query(u"select ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES from T_ENSH_MOVES where "
                                                "ENSHMOVE_ENID = ? and ENSHMOVE_ENTABLE = ? order by ENSHMOVE_ID"_s,
                                                {id, table});
    for (const QVariantList &row : rows.rows)
        stored << u"%1:%2"_s.arg(row.at(0).toInt()).arg(row.at(1).toInt());
    return stored;
}

// Through the database and the script notice the program reacts to.
void TestOneEnEnshma::setProposalSource(const QString &source)
{
    m_office.execute(u"update T_RT_SCRIPTS set RSCR_MEMO = ? where RSCR_ID = ?"_s, {source, m_proposalScript});
    // The update alone leaves the program with its cached text and the compiled script. This
    // notice makes it take the new source.
    Vell_ReLoad_OneScript(*m_globals, m_station->dm, m_proposalScript);
}

void TestOneEnEnshma::answerBaseValue(double value)
{
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [value](TSimpleInputForm *dialog) {
        // The amount is the second input of the dialog, and the value has to be set before OK is
        // clicked. Call this helper before the proposal command, which opens the dialog.
        qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->SetValue(value);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}

void TestOneEnEnshma::linesComeBackByTheirStates_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("handedBack");
    QTest::addColumn<QStringList>("stored");
    // No lines handed back means that the save is refused: the added line still has 0 pieces, and
    // the stored line stays as it was.
    QTest::newRow("added by hand, no pieces") << u"add"_s << QStringList() << QStringList{u"1:1"_s};
    // A new line that is deleted leaves no trace, as the database never had it. A deleted loaded
    // line comes back with state 4, so the card knows what to remove.
    QTest::newRow("new line deleted") << u"add, delete"_s << QStringList{u"2:1:1"_s} << QStringList{u"1:1"_s};
    QTest::newRow("loaded line deleted") << u"delete"_s << QStringList{u"4:1:1"_s} << QStringList();
    QTest::newRow("loaded line edited") << u"edit"_s << QStringList{u"8:1:5"_s} << QStringList{u"1:5"_s};
    QTest::newRow("new line edited") << u"add, edit new"_s << QStringList{u"2:1:1"_s, u"1:2:3"_s}
                                     << QStringList{u"1:1"_s, u"2:3"_s};
}

// Each step as a user takes it, in the window the card opens; the card
// stores what was handed back.
void TestOneEnEnshma::linesComeBackByTheirStates()
{
    QFETCH(QString, step);
    QFETCH(QStringList, handedBack);
    QFETCH(QStringList, stored);
    const int id = actionWithStamps(2048, CardExpenses, {{1, 1}});
    TOneEnCustomF *card = editedCard(2048, id);
    QVERIFY(card);
    // The results are kept in locals and compared after the window has closed. A failed check
    // inside the steps would leave them early, with the modal window still open.
    QStringList added;
    QStringList saveMessages;
    int afterDelete = -1;
    runThroughCard(card, [&](TOneEnEnshmaF *window) {
        window->DoEnterEditL->trigger();
        // The step's text drives the actions by its beginning and its end. "add, edit new" adds a
        // line and changes row 1; it does not end in "edit", so the loaded row 0 stays untouched.
        if (step.startsWith(u"add"_s)) {
            addByHand(window, 2);
            added = lines(*window->LocalT);
        }
        if (step.endsWith(u"delete"_s)) {
            // The added line comes after the loaded one, so last() picks it. In the plain "delete"
            // step the loaded line is the last and sole one.
            window->LocalT->last();
            m_messages->queueAnswer(2);
            window->DoDeleteL->trigger();
            afterDelete = window->LocalT->recordCount();
        }
        if (step.endsWith(u"edit"_s))
            setPieces(window, 0, 5);
        if (step.endsWith(u"edit new"_s))
            setPieces(window, 1, 3);
        // Drops the question asked by the deletion, so that saveMessages holds what the save
        // itself said.
        m_messages->clear();
        window->DoSaveL->trigger();
        saveMessages = messageTexts();
        // A refused save leaves the window open. It is closed here with a yes to losing the
        // changes, as otherwise the card's command would not return.
        if (window->isVisible()) {
            m_messages->queueAnswer(2);
            window->DoExitL->trigger();
        }
    });
    if (step.startsWith(u"add"_s))
        QCOMPARE(added, (QStringList{u"2:1:1"_s, u"1:2:0"_s}));
    // The deleted line has left the window's table at once: 0 lines remain of one, or 1 of two. A
    // loaded line still turns up in what is handed back.
    if (step.endsWith(u"delete"_s))
        QCOMPARE(afterDelete, step == u"delete"_s ? 0 : 1);
    if (handedBack.isEmpty()) {
        QCOMPARE(saveMessages, QStringList{u"Μη αποδεκτή γραμμή: Έχει Νο τεμαχίων ΜΗΔΕΝ!!!"_s});
        QCOMPARE(m_info.ModalResultInt, int(TOneEnEnshmaF::ResultCancel));
        // After a cancel the card keeps its own lines unchanged, still in the loaded state.
        QCOMPARE(lines(card->BaseEnClass->EnshmaMT()), QStringList{u"2:1:1"_s});
        return;
    }
    QCOMPARE(saveMessages, QStringList());
    QCOMPARE(lines(card->BaseEnClass->EnshmaMT()), handedBack);
    card->StoreEnL->trigger();
    QCOMPARE(storedLines(2048, id), stored);
}

// The steps are registered before the command, because the command returns after the modal window
// has closed. They have to end by closing that window.
void TestOneEnEnshma::runThroughCard(TOneEnCustomF *card, const std::function<void(TOneEnEnshmaF *)> &steps)
{
    TTestWindowDriver::answer<TOneEnEnshmaF>(TOneEnEnshmaF::WindowKind, [steps](TOneEnEnshmaF *window) {
        steps(window);
        return false;
    });
    card->DoEnshmaL->trigger();
}

void TestOneEnEnshma::economicAmountFollowsTheStamps_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("deleteLine");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    // Two pieces of type 1 come to 51.00, so 25.50 each. The sum replaces the debit of 7 and the
    // credit of 3 becomes 0; with no line left both keep their old values.
    QTest::newRow("economic: the sum") << 2048 << CardExpenses << false << 51.0 << 0.0;
    QTest::newRow("economic, no stamps left: kept") << 2048 << CardExpenses << true << 7.0 << 3.0;
    QTest::newRow("progress: never") << 1024 << CardService << false << 0.0 << 0.0;
}

void TestOneEnEnshma::economicAmountFollowsTheStamps()
{
    QFETCH(int, table);
    QFETCH(int, type);
    QFETCH(bool, deleteLine);
    QFETCH(double, debit);
    QFETCH(double, credit);
    const int id = actionWithStamps(table, type, {{1, 2}});
    // Stored before the card opens, so that it loads amounts that differ from both the stamps' sum
    // and zero.
    if (table == 2048)
        m_office.execute(u"update T_ECONOM set EN_DEBIT = 7, EN_CREDIT = 3 where EN_ID = ?"_s, {id});
    TOneEnCustomF *card = editedCard(table, id);
    QVERIFY(card);
    TOneEnEnshmaF *window = openStamps(card);
    window->DoEnterEditL->trigger();
    if (deleteLine) {
        m_messages->queueAnswer(2);
        window->DoDeleteL->trigger();
    } else {
        // Posts the same number as before, so the expected sum comes from a line that was edited
        // without a change in pieces.
        setPieces(window, 0, 2);
    }
    window->DoSaveL->trigger();
    QCOMPARE(window->ModalResult, int(TOneEnEnshmaF::ResultOk));
    QCOMPARE(card->BaseEnClass->EData.En_Debit, debit);
    QCOMPARE(card->BaseEnClass->EData.En_Credit, credit);
    // The amounts must reach the card's input fields too, and not just its data. The progress
    // action is checked by its data alone.
    if (table == 2048) {
        QCOMPARE(card->DebitEd->Value(), debit);
        QCOMPARE(card->CreditEd->Value(), credit);
    }
}

void TestOneEnEnshma::cardShowsTheStampsAfterOk_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("OK") << true;
    QTest::newRow("Esc") << false;
}

// The whole road: the card's command, the modal window, the card's sum.
void TestOneEnEnshma::cardShowsTheStampsAfterOk()
{
    QFETCH(bool, confirm);
    const int id = actionWithStamps(1024, CardService, {});
    TOneEnCustomF *card = editedCard(1024, id);
    QVERIFY(card);
    // Esc after a change asks whether to lose it.
    m_messages->queueAnswer(2);
    runThroughCard(card, [confirm](TOneEnEnshmaF *window) {
        window->DoEnterEditL->trigger();
        // Adds two pieces of type 2 without the picker, by the method whose name the scripts also
        // use. At 12.00 each they make the 24.00 expected below.
        window->Append_By_EnshTy_ID(2, 2);
        (confirm ? window->DoSaveL : window->DoExitL)->trigger();
    });
    QCOMPARE(m_info.ModalResultInt, confirm ? 1 : 2);
    QCOMPARE(card->BaseEnClass->EDisp.En_Has_Enshma, confirm ? u"+"_s : u"-"_s);
    QCOMPARE(card->BaseEnClass->EDisp.EnshmaVal, confirm ? 24.0 : 0.0);
    // After Esc the card must be as it was: no line, no sum and not marked as changed.
    QCOMPARE(card->BaseEnClass->EnshmaMT().recordCount(), confirm ? 1 : 0);
    QCOMPARE(card->is_changed, confirm);
}

void TestOneEnEnshma::proposalScriptAppendsLines_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("base");
    QTest::addColumn<QStringList>("proposed");
    QTest::addColumn<QStringList>("messages");
    // An empty source stands for the office's own script, which for an amount of 2500 proposes
    // three pieces of type 1 and one of type 2.
    QTest::newRow("the office's proposal") << QString() << 2500.0 << QStringList{u"1:1:3"_s, u"1:2:1"_s}
                                          << QStringList();
    QTest::newRow("by type ID") << u"begin Append_By_EnshTy_ID(1, 3); end."_s << 1.0 << QStringList{u"1:1:3"_s}
                                << QStringList();
    // An unknown ID is passed over in silence, while an unknown pair of category and value in the
    // next row is reported.
    QTest::newRow("unknown type ID") << u"begin Append_By_EnshTy_ID(99, 3); end."_s << 1.0 << QStringList()
                                     << QStringList();
    // 0.125 lies exactly between 0.12 and 0.13, and binary floating point holds it exactly.
    // Rounding half to even gives 0.12, which the message shows as 0,12.
    QTest::newRow("category and value, half to even")
        << u"begin Append_By_Categ_Value(2, 0.125, 1); end."_s << 1.0 << QStringList()
        << QStringList{u"Δεν βρέθηκε τέτοιο Είδος Ενσήμου! (Είδος: 2 Αξία: 0,12)"_s};
    // The value is compared after rounding to two decimals: 12.004 becomes 12.00 and finds type 2.
    QTest::newRow("category and value found") << u"begin Append_By_Categ_Value(1, 12.004, 2); end."_s << 1.0
                                              << QStringList{u"1:2:2"_s} << QStringList();
    // The star means one message with any text, because the compiler's wording is not fixed by
    // this test.
    QTest::newRow("does not compile: its error") << u"begin Append_By_EnshTy_ID(1 end."_s << 1.0 << QStringList()
                                                 << QStringList{u"*"_s};
    // Shows both values a script can read: BASE_VAL of 4.0 gives 4 pieces of type 1, and EN_CATEG
    // gives as many pieces of type 2 as the action's type number.
    QTest::newRow("the amount and the action's type")
        << u"begin Append_By_EnshTy_ID(1, Trunc(BASE_VAL)); Append_By_EnshTy_ID(2, EN_CATEG); end."_s << 4.0
        << QStringList{u"1:1:4"_s, u"1:2:%1"_s.arg(CardService)} << QStringList();
}

void TestOneEnEnshma::proposalScriptAppendsLines()
{
    QFETCH(QString, source);
    QFETCH(double, base);
    QFETCH(QStringList, proposed);
    QFETCH(QStringList, messages);
    setProposalSource(source.isEmpty() ? m_demoProposal : source);
    TOneEnCustomF *card = editedCard(1024, actionWithStamps(1024, CardService, {}));
    QVERIFY(card);
    TOneEnEnshmaF *window = openStamps(card);
    window->DoEnterEditL->trigger();
    answerBaseValue(base);
    window->DoProposeL->trigger();
    if (messages == QStringList{u"*"_s}) {
        QCOMPARE(m_messages->count(), 1);
        QVERIFY(!m_messages->last().text.isEmpty());
    } else {
        QCOMPARE(messageTexts(), messages);
    }
    // Sorted because the order of the proposed lines is not part of what is tested; the data rows
    // list them in the same sorted form.
    QStringList shown = lines(*window->LocalT);
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, proposed);
    QVERIFY(window->BaseValLab->text().startsWith(u" O υπολογισμός έγινε επί αξίας: "_s));
}

void TestOneEnEnshma::proposalReplacesTheListedLines()
{
    setProposalSource(u"begin Append_By_EnshTy_ID(1, 3); end."_s);
    // Starts with one loaded line and adds a new one of the same type, so that the proposal has to
    // clear lines of both origins.
    TOneEnCustomF *card = editedCard(2048, actionWithStamps(2048, CardExpenses, {{2, 1}}));
    QVERIFY(card);
    TOneEnEnshmaF *window = openStamps(card);
    window->DoEnterEditL->trigger();
    addByHand(window, 2);
    setPieces(window, 1, 4);
    m_messages->queueAnswer(2);
    answerBaseValue(100);
    window->DoProposeL->trigger();
    QVERIFY(m_messages->messages().constFirst().text.startsWith(u"Υπάρχουν ήδη ποσά ενσήμων στην κίνηση!"_s));
    // The window shows the proposal alone. In what is handed back, the loaded line appears as
    // deleted, "4:2:1", and the line added by hand is gone altogether.
    QCOMPARE(lines(*window->LocalT), QStringList{u"1:1:3"_s});
    window->DoSaveL->trigger();
    QCOMPARE(lines(card->BaseEnClass->EnshmaMT()), (QStringList{u"4:2:1"_s, u"1:1:3"_s}));
}

void TestOneEnEnshma::refreshAsksBeforeDroppingChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("no: the changes stay") << 1 << QStringList{u"8:1:6"_s};
    QTest::newRow("yes: the action's lines again") << 2 << QStringList{u"2:1:1"_s};
}

void TestOneEnEnshma::refreshAsksBeforeDroppingChanges()
{
    QFETCH(int, answer);
    QFETCH(QStringList, shown);
    TOneEnCustomF *card = editedCard(1024, actionWithStamps(1024, CardService, {{1, 1}}));
    QVERIFY(card);
    TOneEnEnshmaF *window = openStamps(card);
    window->DoEnterEditL->trigger();
    setPieces(window, 0, 6);
    // 1 keeps the edited line with 6 pieces and the window marked as changed; 2 brings back the
    // action's line with 1 piece, in its loaded state and with the mark cleared.
    m_messages->queueAnswer(answer);
    window->DoRefreshL->trigger();
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Όχ&ι"_s, u"Ναί, Να Ακυρωθούν"_s}));
    QCOMPARE(lines(*window->LocalT), shown);
    QCOMPARE(window->is_changed, answer == 1);
}

// The script kept compiled serves a later window even when the cached source
// changed behind it; the script notice makes the next run read and compile
// the new source.
void TestOneEnEnshma::proposalCompiledOnceUntilAScriptNotice()
{
    setProposalSource(u"begin Append_By_EnshTy_ID(1, 1); end."_s);
    // Opens a new card and window for each run and closes them again, stamps first. Whatever
    // survives from one run to the next is therefore kept outside the window.
    const auto propose = [this] {
        TOneEnCustomF *card = editedCard(1024, actionWithStamps(1024, CardService, {}));
        TOneEnEnshmaF *window = openStamps(card);
        window->DoEnterEditL->trigger();
        answerBaseValue(10);
        window->DoProposeL->trigger();
        const QStringList shown = lines(*window->LocalT);
        closeStamps();
        closeCards();
        return shown;
    };
    QCOMPARE(propose(), QStringList{u"1:1:1"_s});
    QCOMPARE(m_globals->OneEnEnshmaScript()->Tag, int(TVell_FormScript::Compiled));
    // Changes the cached source without a notice. The next run still proposes type 1, which shows
    // that the compiled script was used and the text was not read again.
    QVERIFY(m_globals->RTScriptsT->locate(u"SCRIPT_ID"_s, m_proposalScript));
    m_globals->RTScriptsT->edit();
    m_globals->RTScriptsT->fieldByName(u"SCRIPT_SOURCE"_s).setString(u"begin Append_By_EnshTy_ID(2, 1); end."_s);
    m_globals->RTScriptsT->post();
    QCOMPARE(propose(), QStringList{u"1:1:1"_s});
    // Stores the same new source, this time with the notice, and the proposal changes to type 2.
    setProposalSource(u"begin Append_By_EnshTy_ID(2, 1); end."_s);
    QCOMPARE(propose(), QStringList{u"1:2:1"_s});
}

void TestOneEnEnshma::limitedRightsRefuseOldLines_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("refused");
    QTest::newRow("limited rights") << false << true;
    QTest::newRow("full rights") << true << false;
}

// The newer line is listed first: the oldest line's time decides.
void TestOneEnEnshma::limitedRightsRefuseOldLines()
{
    QFETCH(bool, full);
    QFETCH(bool, refused);
    // Type 1 is about an hour old and type 2 a day. The limited period must be shorter than a day
    // for the refusal; judging by the first line would use the newer time.
    const int id = actionWithStamps(1024, CardService, {{1, 1}, {2, 1}}, {1.0 / 24, 1.0});
    TOneEnCustomF *card = editedCard(1024, id);
    QVERIFY(card);
    // editedCard() grants the full right, so it is replaced here, before the stamps window opens.
    // With both rights the full one wins and no age is checked.
    card->CanFullEditEnshma = full;
    card->CanLimitEditEnshma = true;
    TOneEnEnshmaF *window = openStamps(card);
    // The command is available even with limited rights. The refusal comes when it is used,
    // leaving adding disabled and changes untracked.
    QVERIFY(window->DoEnterEditL->isEnabled());
    window->DoEnterEditL->trigger();
    QCOMPARE(window->DoAddL->isEnabled(), !refused);
    QCOMPARE(window->Trap_changes, !refused);
    if (refused)
        QCOMPARE(messageTexts(), QStringList{u"Η περιορισμένη σας πρόσβαση στην Διαχείριση Ενσήμων<br>δεν επιτρέπει "
                                             "την μεταβολή ενσήμων<br>με «ηλικία καταχώρησης» μεγαλύτερη από: "_s
                                             + Oxal_ChronoText(m_info.Enshma_Info.Enshma_Controlled_AccessPeriod)});
    else
        QCOMPARE(messageTexts(), QStringList());
}

void TestOneEnEnshma::purchasePickerOpensOnceAndCallsBack()
{
    // Lives on the stack, so the picker has to call back before this function ends. It is declared
    // first, ahead of the route that receives its address.
    TStampPickerCaller caller;
    const TVell_Route<void(const QString &, TOxalFormF *)> &route = Vell_Routes().Documents.Vell_ShowSelEnshType;
    route.Run(u"Είδος"_s, u"Είδος Ενσήμου"_s, &caller);
    route.Run(u"Είδος"_s, u"Είδος Ενσήμου"_s, &caller);
    QList<TOxalFormF *> open;
    Get_OpenWindowsByKind(TSelEnshTypeF::WindowKind, open);
    // Two identical calls have to share one window.
    QCOMPARE(open.size(), 1);
    auto *picker = qobject_cast<TSelEnshTypeF *>(open.constFirst());
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->BasCaption(), u"Είδος Ενσήμου"_s);
    QVERIFY(picker->View1->columnByFieldName(u"ENSHTY_DESCR"_s));
    QVERIFY(!picker->View1->columnByFieldName(u"ENSHTY_SDESCR"_s));
    QVERIFY2(Test_RawColumnHeadings(*picker->View1).isEmpty(),
             qPrintable(Test_RawColumnHeadings(*picker->View1).join(u", "_s)));
    QVERIFY(picker->VT->locate(u"ENSHTY_ID"_s, 2));
    // The key press needs an active window with the focus in the table, and the row has to be
    // located before Enter takes it.
    picker->activateWindow();
    picker->View1->table()->setFocus();
    QTest::keyClick(picker->View1->table(), Qt::Key_Return);
    QCOMPARE(caller.kinds, QList<int>{923});
    // The type ID comes first, then 12.0 and 1, the same value and category by which the proposal
    // script finds type 2.
    QCOMPARE(caller.chosen, (QVariantList{2, 12.0, 1}));
}

QTEST_MAIN(TestOneEnEnshma)
#include "tst_OneEnEnshma.moc"
