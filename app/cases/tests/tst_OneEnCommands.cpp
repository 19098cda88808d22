// The action card's commands on the offscreen platform against a real server
// of the demo office: the command table with its keys, the quick keys of the
// date panel and their questions, the picker answers, the change of type, the
// new action made from this one, the thread's opponent, stamps, sent
// information, the linked file and its folder, the invoice state, the memo
// length and the colour of the picker edits.

#include "OneEnCardDesk.h"

#include <OxalGlobals.h>
#include <Oxal_ButEdit.h>
#include <Oxal_Colors.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CategTree.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_Registry.h>
#include <Vell_YpEnF.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives the action card through its commands, picker answers and mouse events, then checks the
// record behind it, its edits, the recorded messages and the recorded picker calls. A test opens a
// card as new, stored, or stored and in edit mode, triggers a command, and answers a picker
// through the shared Var_Arr slots and CallBack. Answers to questions must be queued before the
// command that asks them. The office database, the settings in m_info, the message recorder and
// the routine list are shared state inherited from the desk, so several tests clear them midway or
// put a setting back with a scope guard.
class TestOneEnCommands : public TOneEnCardDesk
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these four slots by name: initTestCase and cleanupTestCase run once for the
    // whole class, init and cleanup around every test function and every data row.
    void initTestCase() { startDesk(); }
    void init() { initDesk(); }
    void cleanup() { cleanupDesk(); }
    void cleanupTestCase() { stopDesk(); }
    void commandsCarryTheirCaptionsAndKeys_data();
    void commandsCarryTheirCaptionsAndKeys();
    void pickerAnswersFillTheCard_data();
    void pickerAnswersFillTheCard();
    void pickerButtonsOpenTheirPickers();
    void quickKeysActOnlyWhileThePanelIsEnabled();
    void todayAndNowAskBeforeReplacing_data();
    void todayAndNowAskBeforeReplacing();
    void loggedInUserAsHandler_data();
    void loggedInUserAsHandler();
    void changeOfTypeOffersTheParentsBranch();
    void changeOfTypeWithoutTheRightKeepsTheType();
    void duplicateIsANewActionOfTheCaseWindow_data();
    void duplicateIsANewActionOfTheCaseWindow();
    void duplicateNeedsTheCaseWindow();
    void threadOpponentFoundOrMissing_data();
    void threadOpponentFoundOrMissing();
    void stampsSumTheLiveMoves_data();
    void stampsSumTheLiveMoves();
    void sentInformationNeedsTheChangeRight();
    void linkedFileOpensUnlessProtected();
    void folderOfTheLinkedFile_data();
    void folderOfTheLinkedFile();
    void invoiceStateMenuInEditModeOnly();
    void memoLabelTellsTheLength();
    void readOnlyPickerEditsLightUnderTheMouse();
};

// An empty caption means the text is not compared, while an empty key still means something: the
// command must have no shortcut at all.
void TestOneEnCommands::commandsCarryTheirCaptionsAndKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("store") << u"StoreEnL"_s << u"Καταχώρηση"_s << QKeySequence(Qt::Key_F12);
    QTest::newRow("undo") << u"UndoL"_s << u"Ανανέωση απο τη Βάση"_s << QKeySequence(Qt::Key_F5);
    QTest::newRow("edit") << u"EditL"_s << u"Μεταβολή"_s << QKeySequence(Qt::Key_F4);
    QTest::newRow("exit") << u"ExitL"_s << u"Κλείσιμο Παραθύρου"_s << QKeySequence(Qt::Key_Escape);
    QTest::newRow("file") << u"DisplayFileL"_s << u"Άνοιγμα Αρχείου"_s << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("duplicate") << u"DuplicateL"_s << u"Δημιουργία Αντιγράφου της Ενέργειας"_s << QKeySequence();
    QTest::newRow("change type") << u"ChangeEnTypeL"_s << u"Αλλαγή Είδους Ενέργειας"_s
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    QTest::newRow("copy") << u"CopyTheEnergL"_s << u"Αντιγραφή Ενέργειας σε Άλλες Υποθέσεις"_s << QKeySequence();
    QTest::newRow("record info") << u"RecInfoL"_s << u"Στοιχεία Εγγραφής"_s << QKeySequence();
    QTest::newRow("stamps") << u"DoEnshmaL"_s << u"Διαχέιριση Ενσήμων"_s << QKeySequence(Qt::Key_F8);
    QTest::newRow("sent info") << u"DoSentInfoL"_s
                               << u"Εμφάνιση / Μεταβολή των Στοιχείων \r\nΚαταγραφής Αποστολής της Ενέργειας\r\nσε "
                                  "Εξωτερικούς Συνεργάτες & Αναθέτες"_s
                               << QKeySequence();
    QTest::newRow("sub form") << u"DoSubFormL"_s << u"Εμφάνιση Βοηθητικής Φόρμας"_s << QKeySequence(Qt::Key_F9);
    QTest::newRow("timer") << u"StartTimerL"_s << u"Έναρξη Χρονομετρητή..."_s << QKeySequence();
    QTest::newRow("new document") << u"CreateNewDocL"_s << u"Δημιουργία Νέου Εγγράφου"_s
                                  << QKeySequence(Qt::CTRL | Qt::Key_Insert);
    QTest::newRow("bank") << u"DobankCategL"_s << u"Χαρακτηρισμός Κίνησης<br>(Αφορά Τράπεζα ή Εξωτ.Συνεργάτη)"_s
                          << QKeySequence(Qt::Key_Insert);
    // The panel's quick keys leave the caption empty, so for these rows the test checks just that
    // the command exists and which key it has.
    QTest::newRow("court") << u"AL_SetDikastL"_s << QString() << QKeySequence(Qt::ALT | Qt::Key_I);
    QTest::newRow("land registry") << u"AL_SetLandRegL"_s << QString() << QKeySequence(Qt::ALT | Qt::Key_Y);
    QTest::newRow("today") << u"AL_SetDateL"_s << QString() << QKeySequence(Qt::ALT | Qt::Key_H);
    QTest::newRow("now") << u"AL_SetTimeL"_s << QString() << QKeySequence(Qt::ALT | Qt::Key_V);
    QTest::newRow("me") << u"AL_SetUserL"_s << QString() << QKeySequence(Qt::ALT | Qt::Key_X);
    QTest::newRow("bailiff") << u"AL_SetDepL"_s << QString() << QKeySequence(Qt::ALT | Qt::Key_E);
}

void TestOneEnCommands::commandsCarryTheirCaptionsAndKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, key);
    TOneEnCustomF *card = openNew(CardHearing);
    QVERIFY(card);
    // The lookup goes by object name, not by member, so the name column has to match the QAction's
    // objectName exactly.
    auto *action = card->findChild<QAction *>(name);
    QVERIFY(action);
    if (!caption.isEmpty())
        QCOMPARE(action->text(), caption);
    // Compared in every row, so giving a key to a command listed with an empty QKeySequence fails
    // here.
    QCOMPARE(action->shortcut(), key);
}

// The number is the code that CallBack receives with the answer, and the name is the object name
// of the edit that must show it. An empty edit name marks the row where the card must ignore the
// answer.
void TestOneEnCommands::pickerAnswersFillTheCard_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("editName");
    QTest::newRow("handler") << 111 << u"UserEdB"_s;
    QTest::newRow("notary") << 153 << u"SymbEdB"_s;
    QTest::newRow("bailiff") << 154 << u"DepEdB"_s;
    QTest::newRow("external lawyer") << 155 << u"EdikEdB"_s;
    QTest::newRow("court") << 604 << u"CourtEdB"_s;
    QTest::newRow("land registry") << 635 << u"LandRegEdB"_s;
    QTest::newRow("capacity") << 20003 << u"CustStEdB"_s;
    QTest::newRow("someone else's picker") << 20007 << QString();
}

// Each answer lands in its field and edit, and counts as an edit; an answer
// the card did not ask for changes nothing.
void TestOneEnCommands::pickerAnswersFillTheCard()
{
    QFETCH(int, what);
    QFETCH(QString, editName);
    TOneEnCustomF *card = editedStored(1024, CardHearing);
    QVERIFY(card && card->IsInEdit);
    QVERIFY(!card->is_changed);
    // A copy by value, taken before the answer arrives. The reference taken after CallBack reads
    // the live record, so the two can be compared.
    const TOneEnClassData before = card->BaseEnClass->EData;
    // The capacity's text is looked up from its id, not taken from the answer, so this row needs
    // an id that exists in T_VARCATEG. VC_ID as second sort key settles equal VC_CATEG values. The
    // other rows can use the invented id 4321, because the name comes with the answer.
    const int capacity = cell(u"select first 1 VC_ID from T_VARCATEG order by VC_CATEG desc, VC_ID"_s).toInt();
    const int id = what == 20003 ? capacity : 4321;
    // A picker hands over its answer in shared slots, id in 0 and name in 1. Both must be filled
    // before CallBack, which itself carries just the code.
    m_info.Var_Arr[0] = id;
    m_info.Var_Arr[1] = u"Επιλεγμένο Όνομα"_s;
    card->CallBack(nullptr, what, nullptr);
    const TOneEnClassData &data = card->BaseEnClass->EData;
    // The answer 20007 must leave the change flag down, and the court and the handler as they
    // were.
    if (editName.isEmpty()) {
        QVERIFY(!card->is_changed);
        QCOMPARE(data.En_Dikast, before.En_Dikast);
        QCOMPARE(data.En_User, before.En_User);
        return;
    }
    QVERIFY(card->is_changed);
    auto *edit = card->findChild<TOxalButEdit *>(editName);
    QVERIFY(edit);
    // Maps the code to the record field it must fill. Codes without a branch fall through to
    // En_CustSt, which is right for 20003 alone, so a new data row needs its own branch here.
    const int stored = what == 111   ? data.En_User
                       : what == 153 ? data.En_Symb
                       : what == 154 ? data.En_Dep
                       : what == 155 ? data.En_Edik
                       : what == 604 ? data.En_Dikast
                       : what == 635 ? data.En_LandReg
                                     : data.En_CustSt;
    QCOMPARE(stored, id);
    // For 20003 the expected text comes from the id, although slot 1 holds a name too. This proves
    // that the card does not simply show what the answer brought.
    const QString shown = what == 20003 ? Get_VC_FullDescr(capacity) : u"Επιλεγμένο Όνομα"_s;
    QCOMPARE(edit->Text(), shown);
    if (what == 20003)
        QCOMPARE(edit->toolTip(), shown);
}

// The picker routines get the card as the window to answer; the quick keys
// open the same pickers.
void TestOneEnCommands::pickerButtonsOpenTheirPickers()
{
    TOneEnCustomF *card = editedStored(1024, CardHearing);
    QVERIFY(card);
    // The expected value is built from the card's TOxalFormF pointer, the form in which it is
    // compared with the recorded arguments below.
    const QVariant self = Vell_RecordedPointer(static_cast<TOxalFormF *>(card));
    // The button signals are emitted directly and the fifth picker is opened by its quick key. The
    // order matters, since the checks below read the recorded calls by position.
    Q_EMIT card->CourtEdB->OnBtnClick();
    Q_EMIT card->UserEdB->OnBtnClick();
    Q_EMIT card->DepEdB->OnBtnClick();
    Q_EMIT card->CustStEdB->OnBtnClick();
    card->AL_SetLandRegL->trigger();
    QCOMPARE(m_routines.size(), 5);
    QCOMPARE(m_routines.at(0).first, u"Vell_SelectCourt"_s);
    QCOMPARE(m_routines.at(0).second.value(0), self);
    QCOMPARE(m_routines.at(1).first, u"Vell_SelectUser"_s);
    QCOMPARE(m_routines.at(2).first, u"Vell_ShowLspPicker"_s);
    // 154 is the code under which the bailiff's answer comes back in pickerAnswersFillTheCard. The
    // check does not depend on its place among the arguments.
    QVERIFY(m_routines.at(2).second.contains(154));
    QVERIFY(m_routines.at(2).second.contains(self));
    QCOMPARE(m_routines.at(3).first, u"Vell_SelectVarCateg"_s);
    QCOMPARE(m_routines.at(3).second.value(2).toInt(), 3);
    QCOMPARE(m_routines.at(4).first, u"Vell_SelectLandReg"_s);
}

// The card is opened without edit mode, so its date panel starts disabled. The quick keys are
// tried first in that state and then again after EditL.
void TestOneEnCommands::quickKeysActOnlyWhileThePanelIsEnabled()
{
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardHearing));
    QVERIFY(card);
    QVERIFY(!card->DatePanel->isEnabled());
    const TDateTime date = card->DateEd->Date();
    m_office.execute(u"update T_ENERG set EN_USER = 1 where EN_ID = ?"_s, {card->BaseEnClass->EData.En_ID});
    for (QAction *action : {card->AL_SetDikastL, card->AL_SetLandRegL, card->AL_SetDateL, card->AL_SetTimeL,
                            card->AL_SetUserL, card->AL_SetDepL})
        action->trigger();
    // No picker opened, no question asked and the date unchanged: together these cover the six
    // commands triggered above.
    QVERIFY(m_routines.isEmpty());
    QVERIFY(m_messages->messages().isEmpty());
    QCOMPARE(card->DateEd->Date(), date);
    card->EditL->trigger();
    card->AL_SetDikastL->trigger();
    card->AL_SetDepL->trigger();
    // Exactly two calls, from the two keys pressed after EditL. The earlier attempts were dropped,
    // not kept for later.
    QCOMPARE(m_routines.size(), 2);
    QCOMPARE(m_routines.at(0).first, u"Vell_SelectCourt"_s);
    QVERIFY(m_routines.at(1).second.contains(154));
}

// Answers count the buttons from 1: the question offers cancel first and yes second, so 1 cancels
// and 2 replaces. 0 means that no question is expected and nothing is queued. A new action is
// never asked about, even when its date and time are filled.
void TestOneEnCommands::todayAndNowAskBeforeReplacing_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("new, empty") << true << false << 0 << false << true;
    QTest::newRow("new, filled") << true << true << 0 << false << true;
    QTest::newRow("stored, empty") << false << false << 0 << false << true;
    QTest::newRow("stored, filled, cancelled") << false << true << 1 << true << false;
    QTest::newRow("stored, filled, yes") << false << true << 2 << true << true;
}

void TestOneEnCommands::todayAndNowAskBeforeReplacing()
{
    QFETCH(bool, isNew);
    QFETCH(bool, filled);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    TOneEnCustomF *card = isNew ? openNew(CardHearing) : editedStored(1024, CardHearing);
    QVERIFY(card && card->DatePanel->isEnabled());
    // Both values are in days, with 0 as empty. The old date lies 40 days back so that it cannot
    // equal today, and 9.5 / 24 is about 0.396 of a day, or 09:30.
    const TDateTime oldDate = filled ? Oxal_Today() - 40 : 0;
    const TDateTime oldTime = filled ? 9.5 / 24 : 0;
    card->DateEd->SetDate(oldDate);
    card->TimeEd->SetValue(oldTime);
    // Drops whatever was recorded while the card was opened, so that the comparison below sees the
    // messages of this command alone.
    m_messages->clear();
    if (answer)
        m_messages->queueAnswer(answer);
    card->AL_SetDateL->trigger();
    QCOMPARE(card->DateEd->Date(), replaced ? Oxal_Today() : oldDate);
    QCOMPARE(messageTexts(), asked ? QStringList{u"Θέλετε την αντικατάσταση\rτης υπάρχουσας ημερ/νίας της "
                                                   "ενέργειας\rμε τήν σημερινή;"_s}
                                   : QStringList());
    if (asked)
        QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    // The time command asks a question of its own, so the recorder is cleared and a second answer
    // queued. The answer given for the date does not cover it.
    m_messages->clear();
    if (answer)
        m_messages->queueAnswer(answer);
    card->AL_SetTimeL->trigger();
    // The current time cannot be known in advance to the instant, so the check is whether the
    // value moved away from the old one. When cancelled, it must still be exactly 9.5 / 24.
    QCOMPARE(card->TimeEd->Value() != oldTime, replaced);
    QCOMPARE(messageTexts(), asked ? QStringList{u"Θέλετε την αντικατάσταση\rτης υπάρχουσας ώρας της "
                                                   "ενέργειας\rμε τήν τρέχουσα;"_s}
                                   : QStringList());
}

// The last column tells whether the command changes the handler. It is false for an action that is
// already mine: the handler is then right, but nothing was taken and the card must not count as
// changed.
void TestOneEnCommands::loggedInUserAsHandler_data()
{
    QTest::addColumn<bool>("mine");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("already mine") << true << 2 << false;
    QTest::newRow("another's, cancelled") << false << 1 << false;
    QTest::newRow("another's, yes") << false << 2 << true;
}

void TestOneEnCommands::loggedInUserAsHandler()
{
    QFETCH(bool, mine);
    QFETCH(int, answer);
    QFETCH(bool, taken);
    const int me = m_station->user.User_id;
    // User 1 plays the other handler, so the rows would prove nothing if the logged-in user were
    // user 1 as well.
    QVERIFY(me != 1);
    const int id = insertAction(1024, CardHearing);
    // The handler is written to the table before the card is opened, so the card loads it along
    // with the rest of the action.
    m_office.execute(u"update T_ENERG set EN_USER = ? where EN_ID = ?"_s, {mine ? me : 1, id});
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->EditL->trigger();
    const QString shown = card->UserEdB->Text();
    m_messages->clear();
    // Queued in all three rows, even where no question may come. For the action that is already
    // mine, the count of 0 below proves that the card did not ask.
    m_messages->queueAnswer(answer);
    card->AL_SetUserL->trigger();
    QCOMPARE(m_messages->count(), mine ? 0 : 1);
    // With my id as me, the three rows expect me, 1 and me: kept because it was mine, kept after
    // cancel, and taken after yes.
    QCOMPARE(card->BaseEnClass->EData.En_User, taken || mine ? me : 1);
    QCOMPARE(card->UserEdB->Text(), taken ? Get_UserName(me) : shown);
    QCOMPARE(card->is_changed, taken);
}

// The picker offers the branch of the type's parent; the answer enters edit
// mode, takes the type and closes the picker.
void TestOneEnCommands::changeOfTypeOffersTheParentsBranch()
{
    const int id = insertAction(1024, CardHearing);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->EditL->trigger();
    QVERIFY(card->ChangeEnTypeL->isEnabled());
    card->ChangeEnTypeL->trigger();
    // The change of type and the duplicate open the same picker and are answered under the same
    // WindowKind. The card remembers the reason, so that the answer leads to the right one of the
    // two.
    QCOMPARE(card->SelEntypeReason, TOneEnCustomF::ReasonChangeType);
    TGetEnTypeF *picker = typePicker();
    QVERIFY(picker);
    QCOMPARE(picker->BasCaption(), u"Επιλογή Nέου Είδους Κίνησης"_s);
    // Tree codes have twelve digits, with zeros filling the unused levels. The branch 010070000000
    // therefore covers the codes that begin with 010070, which is what the loop below checks node
    // by node.
    QCOMPARE(picker->Params.Branches, QStringList{u"010070000000"_s});
    QCOMPARE(picker->Params.Reason, 3);
    QCOMPARE(picker->Params.OldValue, CardHearing);
    QSet<int> offered;
    for (QTreeWidgetItemIterator it(picker->YpL); *it; ++it) {
        QVERIFY2(TVell_CategF::NodeCode(*it).startsWith(u"010070"_s), qPrintable(TVell_CategF::NodeCode(*it)));
        offered << TVell_CategF::NodeID(*it);
    }
    // The branch holds its own top node, type 4, and the hearing type. Comparing sets leaves the
    // order of the nodes in the tree out of it.
    QCOMPARE(offered, (QSet<int>{4, CardHearing}));
    // The choice goes through the picker itself, so this test covers the whole way from the
    // selected node to the card. The other type tests fill Var_Arr and call CallBack by hand.
    picker->ShowNodeByID(4);
    picker->WhenSelectNode();
    // The picker goes away through the event loop and not within the call, so the test waits for
    // it instead of checking once.
    QTRY_VERIFY(!typePicker());
    QCOMPARE(card->BaseEnClass->EData.En_Categ, 4);
    QCOMPARE(card->BaseEnClass->EData.En_TreeCode, u"010070000000"_s);
    QCOMPARE(card->BaseEnClass->EDisp.EnTypeDescr, u"Συζητήσεις"_s);
    QCOMPARE(card->TypeLekt->text(), Get_ET_FullDescr(4));
    QVERIFY(card->is_changed);
    QVERIFY(card->DatePanel->isEnabled());
    // A successful store closes and destroys the card. The QPointer turns null at that moment,
    // which gives the test something to wait for; the plain card pointer must not be used
    // afterwards.
    QPointer<TOneEnCustomF> alive(card);
    card->StoreEnL->trigger();
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(cell(u"select EN_CATEG from T_ENERG where EN_ID = ?"_s, {id}).toInt(), 4);
}

// The user has no change right for the phone call type. The refusal must leave the type, its
// label, the change flag and the edit mode untouched.
void TestOneEnCommands::changeOfTypeWithoutTheRightKeepsTheType()
{
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardPhoneCall));
    QVERIFY(card);
    // The handler is called directly, so the enabled state of the QAction plays no part. The
    // picker opens all the same, and the refusal comes only with the answer.
    card->ChangeEnTypeLExecute();
    TGetEnTypeF *picker = typePicker();
    QVERIFY(picker);
    QCOMPARE(picker->Params.Branches, QStringList{u"100000000000"_s});
    m_info.Var_Arr[0] = 81;
    card->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QCOMPARE(messageTexts(), QStringList{CardNoRight});
    QCOMPARE(card->BaseEnClass->EData.En_Categ, CardPhoneCall);
    QCOMPARE(card->TypeLekt->text(), Get_ET_FullDescr(CardPhoneCall));
    QVERIFY(!card->is_changed);
    QVERIFY(!card->IsInEdit);
    // A refused answer leaves the picker open, unlike an accepted one, which closes it.
    QVERIFY(typePicker());
}

// The default user is either a marker or zero: -101 stands for the case's main user, -102 for the
// logged-in user, and 0 keeps the handler of the copied action.
void TestOneEnCommands::duplicateIsANewActionOfTheCaseWindow_data()
{
    QTest::addColumn<int>("defaultUser");
    QTest::addColumn<bool>("autoDate");
    QTest::newRow("the case's handler") << -101 << false;
    QTest::newRow("the logged-in user, dated today") << -102 << true;
    QTest::newRow("the copied handler") << 0 << false;
}

void TestOneEnCommands::duplicateIsANewActionOfTheCaseWindow()
{
    QFETCH(int, defaultUser);
    QFETCH(bool, autoDate);
    const TDefValues before = m_info.DefUV;
    // QVERIFY and QCOMPARE return from the function when they fail. The guard puts the defaults
    // back on that way out too, so that later tests do not inherit them.
    const auto restore = qScopeGuard([this, before] { m_info.DefUV = before; });
    m_info.DefUV.NewEnerg_DefUser = defaultUser;
    m_info.DefUV.NewEnerg_AutoDate = autoDate;
    // The case window has to be open before the picker's answer, because the new action is added
    // to it. duplicateNeedsTheCaseWindow shows what happens otherwise.
    TYpEnF *window = Vell_ShowCaseActions(m_case);
    QVERIFY(window);
    // The copied action belongs to user 1. With the same main user, the row for -101 could not be
    // told from plain copying.
    QVERIFY(window->Case_MainUser != 1);
    const int id = insertAction(1024, CardHearing, u"+"_s, 45);
    // The source gets nonzero values in the fields that the copy must not take over: 45 for the
    // duration from the insert, 30 for the confirmed one and 7 for EN_INT4. A 0 in the copy then
    // proves a reset.
    m_office.execute(u"update T_ENERG set EN_DURATION_CONF = 30, EN_INT4 = 7, EN_USER = 1 where EN_ID = ?"_s, {id});
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->DuplicateL->trigger();
    QCOMPARE(card->SelEntypeReason, TOneEnCustomF::ReasonDuplicate);
    TGetEnTypeF *picker = typePicker();
    QVERIFY(picker);
    QCOMPARE(picker->Params.Reason, 4);
    m_info.Var_Arr[0] = CardHearing;
    card->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QTRY_VERIFY(!typePicker());
    QList<TOneEnCustomF *> cards = openCards();
    QCOMPARE(cards.size(), 2);
    // The source card is still open, so it is taken out of the list and the one left is the copy.
    cards.removeAll(card);
    TOneEnCustomF *copy = cards.first();
    const TOneEnClassData &data = copy->BaseEnClass->EData;
    QVERIFY(copy->BaseEnClass->NewInsertedRec);
    // An action that has not been saved yet carries a temporary negative id.
    QVERIFY(data.En_ID < 0);
    QCOMPARE(data.En_Ypoth, m_case);
    QCOMPARE(data.En_Categ, CardHearing);
    QCOMPARE(data.En_Memo, u"Σημείωση"_s);
    QCOMPARE(data.En_Duration, 0.0);
    QCOMPARE(data.En_Duration_Conf, 0.0);
    QCOMPARE(data.En_Int4, 0);
    // Follows the three data rows: the window's main user for -101, the logged-in user for -102,
    // and otherwise user 1, who was written to the source.
    const int handler = defaultUser == -101 ? window->Case_MainUser : defaultUser == -102 ? m_station->user.User_id : 1;
    QCOMPARE(data.En_User, handler);
    QCOMPARE(copy->DateEd->Date(), autoDate ? Oxal_Today() : TDateTime(0));
    // The record's kept original must carry the copy's own temporary id, not the id of the source
    // action.
    QCOMPARE(copy->BaseEnClass->OrgEData.En_ID, data.En_ID);
    QCOMPARE(copy->BaseEnClass->BaseForm.data(), window);
    QVERIFY(copy->IsInEdit);
    // The card it came from stays as it was.
    QCOMPARE(card->BaseEnClass->EData.En_Duration, 45.0);
    QVERIFY(!card->is_changed);
    // The id is saved now because data refers into the copy's record, which is gone once the store
    // closes that card.
    const int copyId = data.En_ID;
    // A store needs a date.
    copy->DateEd->SetDate(Oxal_Today());
    QPointer<TOneEnCustomF> alive(copy);
    copy->StoreEnL->trigger();
    QTRY_VERIFY(alive.isNull());
    TOxalDataSet &rows = *window->DispAllEnT;
    // After the store the row is in the window's data set under the same negative id, so it can be
    // found there with the id noted earlier.
    QVERIFY(rows.locate(u"PHYS_TABLEID;EN_ID"_s, QVariantList{1024, copyId}));
    QCOMPARE(rows.fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger(), 1);
    QCOMPARE(rows.fieldByName(u"EN_DURATION"_s).asFloat(), 0.0);
}

void TestOneEnCommands::duplicateNeedsTheCaseWindow()
{
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardHearing));
    QVERIFY(card);
    // The precondition of the test: no window of this case is open for the new action to go to.
    QVERIFY(!Find_WindowForm(TYpEnF::WindowKind, m_case));
    card->DuplicateL->trigger();
    TGetEnTypeF *picker = typePicker();
    QVERIFY(picker);
    m_info.Var_Arr[0] = CardHearing;
    card->CallBack(picker, TGetEnTypeF::WindowKind, nullptr);
    QCOMPARE(messageTexts(), QStringList{u"Δεν βρέθηκε ανοικτό το Παράθυρο Ενεργειών της Συγκεκριμένης "
                                         "Υπόθεσης!<br>Η Προσθήκη της Νέας Ενέργειας δεν μπορεί να γίνει!"_s});
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    // The source card alone is left, so the failed duplicate did not leave a half-made card
    // behind.
    QCOMPARE(openCards().size(), 1);
}

void TestOneEnCommands::threadOpponentFoundOrMissing_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("opponent of the case") << false;
    QTest::newRow("opponent missing") << true;
}

void TestOneEnCommands::threadOpponentFoundOrMissing()
{
    QFETCH(bool, missing);
    int thread = cell(u"select THR_ID from T_THREADS where THR_CASE = ? and THR_CASENUM = 2"_s, {m_case}).toInt();
    // The orphan thread names opponent 55, whom the card cannot find. It must be in the table
    // before the card is opened, because the card's thread list has to contain it.
    if (missing) {
        thread = 88001;
        m_office.execute(u"insert into T_THREADS (THR_ID, THR_CASE, THR_DESCR, THR_CASENUM, THR_ANTI) "
                         "values (?, ?, 'Ορφανό νήμα', 9, 55)"_s,
                         {thread, m_case});
    }
    // Runs in both rows. Without the orphan, the delete matches nothing and the office's own
    // thread 2 stays.
    const auto drop = qScopeGuard([this] { m_office.execute(u"delete from T_THREADS where THR_ID = 88001"_s); });
    TOneEnCustomF *card = editedStored(1024, CardHearing);
    QVERIFY(card);
    const int index = card->ThreadCB->findData(thread);
    // findData gives -1 for a thread that is not listed. Index 0 is refused as well, so the thread
    // must stand below the first entry.
    QVERIFY(index > 0);
    card->ThreadCB->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice. The test
    // emits it by hand, otherwise the card would not hear of the selection.
    Q_EMIT card->ThreadCB->activated(index);
    QCOMPARE(card->BaseEnClass->EData.En_Thread, thread);
    QVERIFY(card->is_changed);
    if (missing) {
        QCOMPARE(card->BaseEnClass->EDisp.ThreadAntiName, u"(ID: 55) Δεν βρέθηκε ο Αντίδικος!"_s);
        // With no current entry, the combo box shows its placeholder, so the text about the
        // missing opponent is visible without being an item one could choose.
        QCOMPARE(card->AntiCB->currentIndex(), -1);
        QCOMPARE(card->AntiCB->placeholderText(), u"(ID: 55) Δεν βρέθηκε ο Αντίδικος!"_s);
        QVERIFY(card->AntiCB->styleSheet().contains(u"red"_s));
    } else {
        QCOMPARE(card->BaseEnClass->EDisp.ThreadAntiName, u"Σταυρόπουλος Παναγιώτης"_s);
        QCOMPARE(card->AntiCB->currentText(), card->AntiCB->itemText(card->AntiCB->currentIndex()));
        // 10734803 as the colour of the opponent found.
        QVERIFY(card->AntiCB->styleSheet().contains(u"#D3CCA3"_s));
    }
}

// The cancelled row deletes everything too, to prove that the marks count for nothing unless the
// window confirms.
void TestOneEnCommands::stampsSumTheLiveMoves_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleteAll");
    QTest::newRow("confirmed as they were") << 1 << false;
    QTest::newRow("confirmed, all deleted") << 1 << true;
    QTest::newRow("cancelled") << 0 << true;
}

// The stamps window confirms with 1; the moves it marked deleted are left out.
void TestOneEnCommands::stampsSumTheLiveMoves()
{
    QFETCH(int, answer);
    QFETCH(bool, deleteAll);
    m_info.LocalInfo.Local_EnshmaEn_On = true;
    const int id = cell(u"select ENSHMOVE_ENID from T_ENSH_MOVES where ENSHMOVE_ENTABLE = 1024"_s).toInt();
    QVERIFY(id > 0);
    TOneEnCustomF *card = openStored(1024, id);
    QVERIFY(card);
    card->EditL->trigger();
    const double shown = card->BaseEnClass->EDisp.EnshmaVal;
    // A sum of 0 at the start would look the same as the sum after deleting all moves.
    QVERIFY(shown != 0);
    TVell_Route<int(TOneEnClass &, TOxalFormF *)> &stamps = m_info.Registry->Routes.Documents.Vell_ShowOneEnEnshma;
    const TOxalFormF *asked = nullptr;
    // Takes the place of the stamps window. It notes which form called, marks the moves in the
    // record's own data set when told to, and returns the answer.
    stamps.Fill([answer, deleteAll, &asked](TOneEnClass &record, TOxalFormF *caller) {
        asked = caller;
        TOxalDataSet &moves = record.EnshmaMT();
        const int stored = moves.recordCount();
        // With deleteAll false the loop does not run at all. The number of rows is read
        // beforehand, so the bound stays fixed while rows are edited and posted.
        for (int row = 0; deleteAll && row < stored; ++row) {
            moves.setPosition(row);
            moves.edit();
            moves.fieldByName(u"ENSHMOVECALC_STATUS"_s).setValue(4);
            moves.post();
        }
        return answer;
    });
    // Declared after asked, so it runs before asked goes out of scope. The route's function holds
    // a reference to that local and must not outlive it.
    const auto unregister = qScopeGuard([&stamps] { stamps.Clear(); });
    QVERIFY(card->DoEnshmaL->isEnabled());
    QVERIFY(!card->is_changed);
    card->DoEnshmaL->trigger();
    QCOMPARE(asked, card);
    // The sum drops to 0 only for a confirmed deletion. Cancelled, it stays as shown, even though
    // the moves were marked.
    const double expected = answer == 1 && deleteAll ? 0 : shown;
    QCOMPARE(card->BaseEnClass->EDisp.EnshmaVal, expected);
    // Confirming counts as a change even when no move was touched; cancelling does not.
    QCOMPARE(card->is_changed, answer == 1);
    if (answer == 1)
        QCOMPARE(card->BaseEnClass->EDisp.En_Has_Enshma, deleteAll ? u"-"_s : u"+"_s);
}

void TestOneEnCommands::sentInformationNeedsTheChangeRight()
{
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardHearing));
    QVERIFY(card);
    const TOneEnClass *shown = nullptr;
    m_info.Registry->Routes.Documents.Vell_ShowSentInfo.Fill([&shown](TOneEnClass &record) { shown = &record; });
    card->DoSentInfoL->trigger();
    // The window is given the card's own record and not a copy, so the addresses must be equal.
    QCOMPARE(shown, card->BaseEnClass.get());
    // Reset so that a call made for the second card, whose type the user may not change, could not
    // hide behind the first one.
    shown = nullptr;
    TOneEnCustomF *refused = openStored(1024, insertAction(1024, CardPhoneCall));
    QVERIFY(refused);
    refused->DoSentInfoL->trigger();
    QVERIFY(!shown);
    QCOMPARE(messageTexts(), QStringList{CardNoRight});
}

void TestOneEnCommands::linkedFileOpensUnlessProtected()
{
    // The refusal below is expected only while the user lacks this permission.
    QVERIFY(!Perm_Allowed(100013));
    const int kept = insertAction(4096, 90);
    const int plain = insertAction(4096, CardDocument);
    // Both actions point to the same path, so the difference between refused and opened comes from
    // their type: 90 against CardDocument.
    m_office.execute(u"update T_RELFILES set EN_FNAME = '/srv/docs/Υπόμνημα.doc' where EN_ID in (?, ?)"_s,
                     {kept, plain});
    TOneEnCustomF *card = openStored(4096, kept);
    QVERIFY(card);
    card->DisplayFileL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Δεν επιτρέπεται η πρόσβαση στο συνδεδεμένο αρχείο:\rΠρόκειται για "
                                         "«Προστατευόμενο Έγγραφο»!"_s});
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(m_routines.isEmpty());
    m_messages->clear();
    TOneEnCustomF *other = openStored(4096, plain);
    QVERIFY(other);
    other->DisplayFileL->trigger();
    QVERIFY(m_messages->messages().isEmpty());
    QCOMPARE(m_routines.size(), 1);
    QCOMPARE(m_routines.at(0).first, u"Vell_OpenRelatedFile"_s);
    // The routine gets the path and a line that describes the case. The case id fills %1 and the
    // customer's name then fills %2.
    QCOMPARE(m_routines.at(0).second,
             (QVariantList{u"/srv/docs/Υπόμνημα.doc"_s, u"ΥΠΟΘΕΣΗ: ID %1, Κωδ.Φακέλου Α: Ε-302/2026, Πελάτης: %2"_s.arg(
                                                            m_case)
                                                            .arg(other->BaseEnClass->EDisp.CaseCustName)}));
    // Makes sure that the customer's name is really loaded. The comparison above builds its text
    // from the same field and would also pass with an empty name.
    QVERIFY(other->BaseEnClass->EDisp.CaseCustName.startsWith(u"Τράπεζα Αιγαίου Α.Ε."_s));
}

// A nonzero server file means that the file is kept by the server, and the card then refuses
// before it looks at the folder. Of the message and the opened folder, one is empty in every row.
void TestOneEnCommands::folderOfTheLinkedFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("serverFile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("opened");
    QTest::newRow("kept by the server")
        << u"/srv/docs/a.doc"_s << 12
        << u"Το επιλεγμένο αρχείο διαχειρίζεται από τον Applicasion Server<br>και όχι τα Windows. Δεν έχει νόημα "
           "το Άνοιγμα Φακέλου!"_s
        << QString();
    QTest::newRow("no folder") << u"Υπόμνημα.doc"_s << 0 << u"Το όνομα αρχείου δεν περιέχει Φάκελο"_s << QString();
    // The folder is the part up to and including the last separator, so /no/such/folder/a.doc is
    // reported as /no/such/folder/.
    QTest::newRow("folder gone")
        << u"/no/such/folder/a.doc"_s << 0
        << u"Ο φάκελος <b>/no/such/folder/</b><br>στον οποίο το αρχείο δείχνει καταχωρημένο, δεν υπάρχει!"_s
        << QString();
    // A stored "\" separates folders as "/" does.
    const QString temp = QDir::tempPath() + u'/';
    // With /tmp/ as the temporary folder, the stored name is \tmp\a.doc and the folder opened must
    // be /tmp/.
    QTest::newRow("folder there") << QString(temp).replace(u'/', u'\\') + u"a.doc"_s << 0 << QString() << temp;
}

void TestOneEnCommands::folderOfTheLinkedFile()
{
    QFETCH(QString, fileName);
    QFETCH(int, serverFile);
    QFETCH(QString, message);
    QFETCH(QString, opened);
    const int id = insertAction(4096, CardDocument);
    m_office.execute(u"update T_RELFILES set EN_FNAME = ?, EN_INT3 = ? where EN_ID = ?"_s, {fileName, serverFile, id});
    TOneEnCustomF *card = openStored(4096, id);
    QVERIFY(card);
    QStringList desktop;
    // The opener is replaced by one that collects the local paths, so nothing opens on the
    // desktop. The guard puts the former opener back.
    const TOxalLinkOpener before = Oxal_SetLinkOpener([&desktop](const QUrl &url) { desktop << url.toLocalFile(); });
    const auto restore = qScopeGuard([&before] { Oxal_SetLinkOpener(before); });
    card->OpenFolderL->trigger();
    QCOMPARE(messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(desktop, opened.isEmpty() ? QStringList{} : QStringList{opened});
    // For a file kept by the server, opening the file itself is refused as well, and the routine
    // for related files must not be called.
    if (serverFile) {
        m_messages->clear();
        card->DisplayFileL->trigger();
        QCOMPARE(messageTexts(), QStringList{u"not implemented in Zeph v.3 and 4!"_s});
        QVERIFY(m_routines.isEmpty());
    }
}

void TestOneEnCommands::invoiceStateMenuInEditModeOnly()
{
    TOneEnCustomF *card = openStored(1024, insertAction(1024, CardHearing));
    QVERIFY(card);
    QCOMPARE(card->ExtInvStatePM->actions().size(), 3);
    QAction *sixty = card->ExtInvStatePM->actions().at(2);
    QCOMPARE(sixty->data().toInt(), 60);
    // Outside edit mode the menu entry must do nothing, so the state stays 0. The same entry sets
    // 60 after EditL.
    sixty->trigger();
    QCOMPARE(card->BaseEnClass->EDisp.En_ExtAEI_InvState, 0);
    card->EditL->trigger();
    sixty->trigger();
    QCOMPARE(card->BaseEnClass->EDisp.En_ExtAEI_InvState, 60);
    QVERIFY(card->Label8->GetFullHTMLText().contains(Get_ExtInv_StateDescr(60)));
    QVERIFY(card->is_changed);
}

void TestOneEnCommands::memoLabelTellsTheLength()
{
    const int before = m_info.En_Memo_MaxLen;
    const auto restore = qScopeGuard([this, before] { m_info.En_Memo_MaxLen = before; });
    // Set before the card is opened, and given back to the other tests by the guard. The number
    // must turn up in the message as the limit.
    m_info.En_Memo_MaxLen = 500;
    TOneEnCustomF *card = openNew(CardHearing);
    QVERIFY(card);
    card->EnMemoEd->setPlainText(u"Σημείωση"_s);
    m_messages->clear();
    QTest::mouseClick(card->MemoLab, Qt::LeftButton);
    // The memo's word has 8 letters, counted as characters and not as bytes; in UTF-8 the same
    // word would take 16.
    QCOMPARE(messageTexts(), QStringList{u"Αριθμός Χαρ/ρων: <b>8</b> από Μέγιστο Επιτρεπτό: <b>500</b>"_s});
}

void TestOneEnCommands::readOnlyPickerEditsLightUnderTheMouse()
{
    const TColor normal = m_info.NormEdColor;
    const auto restore = qScopeGuard([this, normal] { m_info.NormEdColor = normal; });
    // Cream is given as the normal colour before the card is opened, so that a return to normal
    // can be told from some other colour.
    m_info.NormEdColor = clCream;
    TOneEnCustomF *card = editedStored(1024, CardHearing);
    QVERIFY(card);
    const TColor before = card->CourtEdB->Color();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The event goes to the inner edit, and sendEvent delivers it at once, so the colour can be
    // checked on the next line.
    QCoreApplication::sendEvent(card->CourtEdB->Edit(), &enter);
    QVERIFY(card->CourtEdB->Color() != before);
    QVERIFY(card->CourtEdB->Color() != clCream);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card->CourtEdB->Edit(), &leave);
    QCOMPARE(card->CourtEdB->Color(), clCream);
    // This time the mouse enters the outer control, and losing the focus, with no leave event,
    // must bring back the normal colour too.
    QCoreApplication::sendEvent(card->CourtEdB, &enter);
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(card->CourtEdB->Edit(), &focusOut);
    QCOMPARE(card->CourtEdB->Color(), clCream);
}

// Supplies main with a QApplication and runs the slots. As the class is declared in a .cpp file,
// its moc output has to be included after it, or the meta-object code would be missing at link
// time.
QTEST_MAIN(TestOneEnCommands)
#include "tst_OneEnCommands.moc"
