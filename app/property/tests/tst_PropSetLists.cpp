// The property and real-estate lists on the offscreen platform against a
// real server of the demo office, over sets the test lays out: the row
// limit, members whose record is gone, the choice of a set, pruning by
// check-marks in place and into a copy, the related sets, the cards and a
// property dragged from the list onto a real-estate card.

#include "PropertySetDesk.h"

#include <Tavrion_RouteRecorder.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_Edit.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Vell_AReasF.h>
#include <Vell_AllPropF.h>
#include <Vell_AllReasF.h>
#include <Vell_RecTypes.h>
#include <Vell_PropertyDrag.h>
#include <Vell_Registry.h>
#include <Vell_SelPropF.h>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// IDs from 62001 to 62900 belong to the people, properties, real estate and set laid out here. The
// bulk properties start at 70000, so the two ranges do not meet.
constexpr int ListOwnerID = 62001;
constexpr int SecondOwnerID = 62002;
constexpr int ManyFirstID = 70000;
// One more than the 9000 rows the list will show, so the larger case of rowLimit still has a
// property behind each member: 70000 up to 79000.
constexpr int ManyCount = 9001;
// A single set ID is laid out again by one test after another, so a test must write its own
// members before it opens the list.
constexpr int ListSetID = 62900;

// The cast gives null when the window found is of another type or there is none, which is why
// callers verify the pointer first.
TVell_AllPropF *propList()
{
    return qobject_cast<TVell_AllPropF *>(Find_WindowForm(VellKind_AllProp, 0));
}

TVell_AllReasF *reasList()
{
    return qobject_cast<TVell_AllReasF *>(Find_WindowForm(VellKind_AllRealEstate, 0));
}

// Compares the whole caption, including the leading "=> ", and gives null when the menu has no
// such item.
QAction *relatedItem(TVell_BasePropSetListF &list, const QString &caption)
{
    for (QAction *item : list.RelatedPopup->actions())
        if (item->text() == caption)
            return item;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, with init and cleanup around each data
// row. Office, desk and the laid-out records live through the whole run, so a test that changes a
// shared property has to put it back.
class TestPropSetLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowLimit_data();
    void rowLimit();
    void goneMemberShowsNoRow();
    void chooserBeforeAnySet();
    void pickedSetIsShownOnAsking();
    void choiceGoesToTheCaller();
    void newSearchOpensThePropertySearch();
    void checkedIDsAreShown_data();
    void checkedIDsAreShown();
    void realEstateRowOpensItsCard();
    void noneChecked();
    void removeFromTemporarySet();
    void keepOnlyIntoNewSet();
    void ownersOfTheProperties();
    void realEstateOfTheProperties();
    void propertiesOfTheRealEstate();
    void propertyWithoutRealEstate();
    void propertyDraggedOntoARealEstateCard_data();
    void propertyDraggedOntoARealEstateCard();
    void savingNamesTheSet();
    void demoSetOfGiorgos();
    void protectedClose_data();
    void protectedClose();

private:
    // These helpers stand outside the slots section, so Qt Test does not run them as tests.
    TVell_AllPropF *showProps(const QList<int> &members, int attr = 0);
    void answerName(const QString &name);
    void dragRowOntoCard(TVell_AllPropF &list, int row, TVell_AReasF &card, int &carried);

    // Declared before the desk, so it is destroyed after it.
    TTestOffice m_office;
    TPropertySetDesk m_desk;
    // One entry for each call of the route, holding that call's arguments in order.
    QList<QVariantList> m_antiLists;
};

// Builds the records the tests count on: 62201 and 62202 share an owner and real estate 62101,
// while 62203 and 62204 share the other owner and have no real estate. A failure here keeps the
// tests from running.
void TestPropSetLists::initTestCase()
{
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
    // The level a login gives, so that the described columns are built.
    m_desk.desk->info.Appl_Level = 600;
    // Keeps the arguments of each request for a list of people, so that ownersOfTheProperties can
    // read the new set's ID from the first one.
    m_desk.desk->info.Registry->Routes.Records.Vell_ShowAntiListOfSet.FillWithRecorder(
        [this](const QString &, const QVariantList &args) { m_antiLists.append(args); });
    TPropertySetDesk::addPerson(m_office, ListOwnerID, u"Καραγιάννης"_s);
    TPropertySetDesk::addPerson(m_office, SecondOwnerID, u"Σταύρου"_s);
    TPropertySetDesk::addRealEstate(m_office, 62101, u"Βόλος"_s);
    TPropertySetDesk::addProperty(m_office, 62201, ListOwnerID, 62101, u"Ιάσονος"_s, u"Βόλος"_s);
    TPropertySetDesk::addProperty(m_office, 62202, ListOwnerID, 62101, u"Ιάσονος"_s, u"Βόλος"_s);
    TPropertySetDesk::addProperty(m_office, 62203, SecondOwnerID, 0, u"Δήμητρος"_s, u"Βόλος"_s);
    TPropertySetDesk::addProperty(m_office, 62204, SecondOwnerID, 0, u"Δήμητρος"_s, u"Βόλος"_s);
    // The only encumbrance laid out here; realEstateOfTheProperties expects exactly this 250.5 as
    // the sum for 62101.
    TPropertySetDesk::addEncumbrance(m_office, 62201, 250.5);
    // The loop runs on the server, so 9001 inserts cost one statement. Each arg() fills the lowest
    // marker left: the count, then the first ID, then the owner. The :i is the block's own
    // variable and is not touched by arg().
    m_office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                     "insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_STREET, PROP_CITY) values "
                     "(%2 + :i, %3, 0, 'Πολλών', 'Πλήθους'); i = i + 1; end end"_s.arg(ManyCount)
                         .arg(ManyFirstID)
                         .arg(SecondOwnerID));
}

void TestPropSetLists::cleanupTestCase()
{
    // Takes the desk down here, while the office it was opened on is still there.
    m_desk.desk.reset();
}

void TestPropSetLists::init()
{
    m_desk.begin();
    // Tests check for exactly one recorded call, so calls left from an earlier test must go.
    m_antiLists.clear();
}

void TestPropSetLists::cleanup()
{
    m_desk.end();
}

// Lays out the shared set with these members and opens the list on it with no caption and no
// caller. The count passed on is that of the members, even if some have no record. With attr 0
// pruning works on the set at once; with 1 it first asks where the result should go.
TVell_AllPropF *TestPropSetLists::showProps(const QList<int> &members, int attr)
{
    TPropertySetDesk::addSet(m_office, ListSetID, 63, members, attr);
    Vell_ShowAllProp(ListSetID, int(members.size()), QString(), nullptr);
    return propList();
}

// Answers the next input dialog with the name, then OK.
void TestPropSetLists::answerName(const QString &name)
{
    // Must be called before the action that opens the dialog. The name is captured by value
    // because the handler runs after this function has returned.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [name](TSimpleInputForm *dialog) {
        qobject_cast<TOxalEdit *>(dialog->co[1].input)->setText(name);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}

// Both cases expect the same result: the warning comes as soon as the limit is reached, so a set
// of exactly 9000 brings it too, although no row is cut off.
void TestPropSetLists::rowLimit_data()
{
    QTest::addColumn<int>("members");
    QTest::newRow("exactly the limit") << 9000;
    QTest::newRow("one more") << 9001;
}

void TestPropSetLists::rowLimit()
{
    QFETCH(int, members);
    // Both data rows use the same set ID, so the set's row from the previous one has to go before
    // the insert.
    m_office.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {ListSetID});
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_RECTYPE, RST_USER, RST_ATTR, RST_NUMOFRECS, "
                     "RST_NUMOFRECS_ACT) values (?, 63, ?, 0, ?, ?)"_s,
                     {ListSetID, User_Info->User_id, members, members});
    // The members are consecutive IDs from 70000. With 9001 of them the last is 79000, the last
    // property initTestCase made.
    m_office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                     "insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values "
                     "(0, %2, %3 + :i, 63, 1); i = i + 1; end end"_s.arg(members)
                         .arg(ListSetID)
                         .arg(ManyFirstID));
    Vell_ShowAllProp(ListSetID, members, QString(), nullptr);
    TVell_AllPropF *list = propList();
    QVERIFY(list);
    QCOMPARE(list->GYQ->recordCount(), 9000);
    QCOMPARE(m_desk.messages->count(), 1);
    QVERIFY(m_desk.messages->last().text.startsWith(
        u"Ο αριθμός των επιστραφέντων εγγραφών (<b>9000</b>) είναι ίσος με τον μέγιστο επιτρεπόμενο αριθμό !"_s));
    // Reloading runs into the limit again and must repeat the warning, which brings the count from
    // one to two.
    list->DoReloadL->trigger();
    QCOMPARE(m_desk.messages->count(), 2);
}

void TestPropSetLists::goneMemberShowsNoRow()
{
    // 69999 is not among the properties laid out here; it lies just below the first bulk ID. The
    // set has three members, the list two rows, and no message tells of the difference.
    TVell_AllPropF *list = showProps({62201, 62203, 69999});
    QVERIFY(list);
    QCOMPARE(TPropertySetDesk::column(*list->GYQ, u"PROP_ID"_s), (QList<int>{62201, 62203}));
    QCOMPARE(m_desk.messages->count(), 0);
    QCOMPARE(list->BasCaption(), u"Κατάλογος Ιδιοκτησιών"_s);
    // Opened on a given set, the list has no need of the panel for choosing one; without a caller
    // there is nobody to hand a choice to.
    QVERIFY(!list->SetPanel->isVisible());
    QVERIFY(!list->ChooseL->isVisible());
    QVERIFY(list->GYQ->findField(u"ANTI__SY_USRNUM6"_s));
    QVERIFY(list->GYQ->findField(u"ANTI__SY_USRSTR7"_s));
    QVERIFY(list->View1->columnByFieldName(u"PROPBARH_SUM"_s));
    QVERIFY(!list->View1->columnByFieldName(u"TEMP_SEL"_s));
}

void TestPropSetLists::chooserBeforeAnySet()
{
    // A set ID of -1 opens the list with no set: its query stays closed and the panel for choosing
    // a set is shown.
    Vell_ShowAllProp(-1, -1, QString(), nullptr);
    TVell_AllPropF *list = propList();
    QVERIFY(list);
    QVERIFY(!list->GYQ->isActive());
    QVERIFY(list->SetPanel->isVisible());
    QVERIFY(!list->DisplayTheSetL->isEnabled());
    QVERIFY(!list->DispSetB->isEnabled());
    QVERIFY(!list->DoSaveSetL->isVisible());
    QCOMPARE(list->BasCaption(), u"Κατάλογος Ιδιοκτησιών (Set"_s);
    TPropertySetDesk::addSet(m_office, ListSetID, 63, {62201, 62202}, 1);
    // Fills in the choice directly, without the picking dialog; pickedSetIsShownOnAsking goes by
    // way of the route.
    list->SelectedSet.SetID = ListSetID;
    list->SelectedSet.Recs = 2;
    list->SelectedSet.Recs_Act = 2;
    // Only the action is enabled here; the next check shows that the button follows it.
    list->DisplayTheSetL->setEnabled(true);
    QVERIFY(list->DispSetB->isEnabled());
    QTest::mouseClick(list->DispSetB, Qt::LeftButton);
    QCOMPARE(TPropertySetDesk::column(*list->GYQ, u"PROP_ID"_s), (QList<int>{62201, 62202}));
    // Saving was hidden while no set was shown and appears once one is.
    QVERIFY(list->DoSaveSetL->isVisible());
    // The same list from the menu of the real estate.
    Vell_ShowAllRealEstate(-1, -1, QString(), nullptr);
    QVERIFY(reasList() && reasList()->SetPanel->isVisible());
    QCOMPARE(reasList()->BasCaption(), u"Κατάλογος Ακινήτων (Set"_s);
}

void TestPropSetLists::pickedSetIsShownOnAsking()
{
    TPropertySetDesk::addSet(m_office, ListSetID, 63, {62201, 62202, 62203}, 1);
    QStringList asked;
    // Answers in place of the dialog for picking a set; returning true means that one was picked.
    // The lambda holds a reference to the local list, so the route is cleared again below.
    m_desk.desk->info.Registry->Routes.Records.Vell_PickRecSet.Fill(
        [&asked](const QString &caption, const QString &kinds, TRecSet_InfoType &info) {
            asked << caption << kinds;
            info.SetID = ListSetID;
            info.Recs = 3;
            // Differs from Recs on purpose, so that the text can show which number comes first:
            // active over total, "2/3".
            info.Recs_Act = 2;
            info.Descr = u"Ιδιοκτησίες Βόλου"_s;
            return true;
        });
    Vell_ShowAllProp(-1, -1, QString(), nullptr);
    TVell_AllPropF *list = propList();
    QVERIFY(list);
    QCOMPARE(list->SetEditButton->text(), u"&&"_s);
    QTest::mouseClick(list->SetEditButton, Qt::LeftButton);
    m_desk.desk->info.Registry->Routes.Records.Vell_PickRecSet.Clear();
    // Only sets of record type 63, the properties, are offered for picking.
    QCOMPARE(asked.value(1), u"63"_s);
    QVERIFY(asked.value(0).startsWith(u'(') && asked.value(0).endsWith(u')'));
    QCOMPARE(list->SetEdit->text(), u"[%1] [# 2/3] Ιδιοκτησίες Βόλου "_s.arg(ListSetID));
    QVERIFY(list->SetEdit->toolTip().startsWith(u"ID: %1 Κάτοχος: "_s.arg(ListSetID)));
    QVERIFY(list->DispSetB->isEnabled());
    // Picking only names the set. The query stays closed, and there is nothing to reload until the
    // display button is pressed.
    QVERIFY(!list->DoReloadL->isEnabled());
    QVERIFY(!list->GYQ->isActive());
    QTest::mouseClick(list->DispSetB, Qt::LeftButton);
    // All three members appear although the pick reported two active: the rows come from the set's
    // members, not from the reported count.
    QCOMPARE(TPropertySetDesk::column(*list->GYQ, u"PROP_ID"_s), (QList<int>{62201, 62202, 62203}));
}

void TestPropSetLists::choiceGoesToTheCaller()
{
    // A minimal caller that only notes the code it is called back with, here the window kind of
    // the list.
    struct TCaller : TOxalFormF
    {
        QList<int> answers;
        void CallBack(TOxalFormF *, int What, void *) override { answers << What; }
    } caller;
    TPropertySetDesk::addSet(m_office, ListSetID, 63, {62201}, 0);
    Vell_ShowAllProp(ListSetID, 1, QString(), &caller);
    TVell_AllPropF *list = propList();
    QVERIFY(list);
    QVERIFY(list->ChooseL->isVisible());
    list->ChooseL->trigger();
    // With a caller waiting, a double click makes the choice just as the action does, hence two
    // equal answers and no property card. realEstateRowOpensItsCard shows the case without a
    // caller.
    emit list->View1->table()->doubleClicked(list->View1->table()->model()->index(0, 0));
    QCOMPARE(caller.answers, (QList<int>{VellKind_AllProp, VellKind_AllProp}));
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_AProperty, cards);
    QVERIFY(cards.isEmpty());
    // Opened again from a search without a caller, the choice goes.
    Vell_ShowAllProp(ListSetID, 1, QString(), nullptr);
    // Looks at the pointer from the first opening, so this also relies on the second call reusing
    // the same window.
    QVERIFY(!list->ChooseL->isVisible());
}

void TestPropSetLists::newSearchOpensThePropertySearch()
{
    Vell_ShowAllProp(-1, -1, QString(), nullptr);
    TVell_AllPropF *list = propList();
    QVERIFY(list);
    list->NewSearchL->trigger();
    QVERIFY(Find_WindowForm(VellKind_SelProp, 0));
}

// Only 62202 of the two properties gets a check-mark, so asking for the unchecked ones must give
// 62201.
void TestPropSetLists::checkedIDsAreShown_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("ids");
    QTest::newRow("checked") << true << u"Τσεκαρισμένα"_s << u"62202"_s;
    QTest::newRow("unchecked") << false << u"Ατσεκάριστα"_s << u"62201"_s;
}

void TestPropSetLists::checkedIDsAreShown()
{
    QFETCH(bool, checked);
    QFETCH(QString, state);
    QFETCH(QString, ids);
    QList<QVariantList> shown;
    TVell_RecordsRoutes &records = m_desk.desk->info.Registry->Routes.Records;
    records.Vell_ShowIDs.FillWithRecorder([&shown](const QString &, const QVariantList &args) { shown << args; });
    TVell_AllPropF *list = showProps({62201, 62202});
    QVERIFY(list);
    TPropertySetDesk::check(*list, list->View1, *list->GYQ, u"PROP_ID"_s, {62202});
    (checked ? list->GetNotedIDsL : list->GetUnNotedIDSL)->trigger();
    records.Vell_ShowIDs.Clear();
    QCOMPARE(shown.size(), 1);
    QString recType;
    // The record type's caption is looked up, so the expected title follows the library's own
    // wording for type 63.
    Vell_Get_RecTypeCaption(63, recType);
    QCOMPARE(shown.at(0).at(0).toString(), u"IDs "_s + recType + u" ("_s + state + u")"_s);
    QVERIFY2(shown.at(0).at(1).toStringList().join(QString()).contains(ids), qPrintable(shown.at(0).at(1).toString()));
}

void TestPropSetLists::realEstateRowOpensItsCard()
{
    TPropertySetDesk::addSet(m_office, ListSetID, 65, {62101}, 0);
    Vell_ShowAllRealEstate(ListSetID, 1, QString(), nullptr);
    TVell_AllReasF *reas = reasList();
    QVERIFY(reas);
    // No caller was given, so the double click opens the card of the row.
    emit reas->View1->table()->doubleClicked(reas->View1->table()->model()->index(0, 0));
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_AReas, cards);
    QCOMPARE(cards.size(), 1);
}

void TestPropSetLists::noneChecked()
{
    TVell_AllPropF *list = showProps({62201, 62202});
    QVERIFY(list);
    // An empty list leaves no row checked. Removal must then refuse with a message and leave both
    // members active.
    TPropertySetDesk::check(*list, list->View1, *list->GYQ, u"PROP_ID"_s, {});
    list->RemoveNotedL->trigger();
    QCOMPARE(m_desk.messages->last().text, u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s);
    QCOMPARE(TPropertySetDesk::activeMembers(m_office, ListSetID), (QList<int>{62201, 62202}));
}

void TestPropSetLists::removeFromTemporarySet()
{
    TVell_AllPropF *list = showProps({62201, 62202, 62203});
    QVERIFY(list);
    TPropertySetDesk::check(*list, list->View1, *list->GYQ, u"PROP_ID"_s, {62202});
    // Answers are queued before the trigger, because the question comes up while the action is
    // running. Buttons count from 1.
    m_desk.messages->queueAnswer(2); // "&ΟΚ"
    list->RemoveNotedL->trigger();
    QCOMPARE(m_desk.messages->count(), 1);
    // The set in the database and the rows on screen are checked separately: pruning must change
    // the first and then refresh the second.
    QCOMPARE(TPropertySetDesk::activeMembers(m_office, ListSetID), (QList<int>{62201, 62203}));
    QCOMPARE(TPropertySetDesk::column(*list->GYQ, u"PROP_ID"_s), (QList<int>{62201, 62203}));
}

void TestPropSetLists::keepOnlyIntoNewSet()
{
    // Attribute 1 makes the list ask a second question, whether to prune this set or a copy, which
    // a set with 0 does not.
    TVell_AllPropF *list = showProps({62201, 62202, 62203, 62204}, 1);
    QVERIFY(list);
    TPropertySetDesk::check(*list, list->View1, *list->GYQ, u"PROP_ID"_s, {62202, 62204});
    m_desk.messages->queueAnswer(2); // "&ΟΚ"
    // The answers are used in the order queued: first the confirmation, then the third of the
    // three buttons, a new set. The name dialog that follows is answered separately.
    m_desk.messages->queueAnswer(3); // "Νέο Set"
    answerName(u"Μόνο δύο ιδιοκτησίες"_s);
    list->KeepOnlyNotedL->trigger();
    QCOMPARE(m_desk.messages->messages().at(1).text,
             u"Θέλετε οι μη τσεκαρισμένες εγγραφές να αφαιρεθούν από το τρέχον Set<br>ή να δημιουργηθεί ένα νέο "
             "αφήνοντας το αρχικό ανέπαφο;"_s);
    QCOMPARE(m_desk.messages->messages().at(1).buttons, (QStringList{u"^Ά&κυρο"_s, u"στό &Ίδιο"_s, u"Νέο Set"_s}));
    const auto copies =
        m_office.query(u"select RST_ID from T_RECSETS where RST_DESCR = ?"_s, {u"Μόνο δύο ιδιοκτησίες"_s}).rows;
    QCOMPARE(copies.size(), 1);
    const int copy = copies.at(0).at(0).toInt();
    // The copy is reported, with no offer to work on it: the list keeps its set.
    QCOMPARE(m_desk.messages->count(), 3);
    QCOMPARE(m_desk.messages->last().text,
             u"Δημιουργήθηκε το Set<br>«Μόνο δύο ιδιοκτησίες»<br>μέ ID %1 και 2/4 εγγραφές"_s.arg(copy));
    // The "2/4" in the message reads as two active of four records, so only the two checked ones
    // count as active members of the copy.
    QCOMPARE(TPropertySetDesk::activeMembers(m_office, copy), (QList<int>{62202, 62204}));
    QCOMPARE(TPropertySetDesk::activeMembers(m_office, ListSetID), (QList<int>{62201, 62202, 62203, 62204}));
    QCOMPARE(list->DispSet.SetID, ListSetID);
    QCOMPARE(list->GYQ->recordCount(), 4);
}

// Both properties have the same owner, so two rows must give a set of people with one member, of
// record type 3.
void TestPropSetLists::ownersOfTheProperties()
{
    TVell_AllPropF *list = showProps({62201, 62202});
    QVERIFY(list);
    QAction *owners = relatedItem(*list, u"=> Άτομα (Ιδιοκτήτες)"_s);
    QVERIFY(owners);
    owners->trigger();
    QCOMPARE(m_antiLists.size(), 1);
    const int setID = m_antiLists.at(0).at(0).toInt();
    QCOMPARE(TPropertySetDesk::activeMembers(m_office, setID), QList<int>{ListOwnerID});
    QCOMPARE(m_office.query(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {setID}).rows.at(0).at(0).toInt(),
             3);
}

// 62201 and 62202 lie in the same real estate and 62203 in none, so three properties give one row,
// with a property count of 2 and the encumbrance of 62201 as its sum.
void TestPropSetLists::realEstateOfTheProperties()
{
    TVell_AllPropF *list = showProps({62201, 62202, 62203});
    QVERIFY(list);
    relatedItem(*list, u"=> Ακίνητα"_s)->trigger();
    TVell_AllReasF *reas = reasList();
    QVERIFY(reas);
    QCOMPARE(TPropertySetDesk::column(*reas->GYQ, u"REAS_ID"_s), QList<int>{62101});
    QCOMPARE(reas->GYQ->fieldByName(u"PROP_CNT"_s).asInteger(), 2);
    QCOMPARE(reas->GYQ->fieldByName(u"PROPBARH_SUM"_s).asFloat(), 250.5);
    // Properties without real estate make no set.
    TVell_AllPropF *without = showProps({62203, 62204});
    relatedItem(*without, u"=> Ακίνητα"_s)->trigger();
    QCOMPARE(m_desk.messages->last().text, u"Δεν βρέθηκε καμμία εγγραφή!"_s);
}

void TestPropSetLists::propertiesOfTheRealEstate()
{
    TPropertySetDesk::addSet(m_office, ListSetID, 65, {62101}, 0);
    Vell_ShowAllRealEstate(ListSetID, 1, u"Ακίνητα Βόλου"_s, nullptr);
    TVell_AllReasF *reas = reasList();
    QVERIFY(reas);
    // A caption given by the opener replaces the list's own.
    QCOMPARE(reas->BasCaption(), u"Ακίνητα Βόλου"_s);
    relatedItem(*reas, u"=> Ιδιοκτησίες"_s)->trigger();
    TVell_AllPropF *list = propList();
    QVERIFY(list);
    QCOMPARE(TPropertySetDesk::column(*list->GYQ, u"PROP_ID"_s), (QList<int>{62201, 62202}));
    // Its check-marks work as the property list's do.
    TPropertySetDesk::check(*reas, reas->View1, *reas->GYQ, u"REAS_ID"_s, {62101});
    reas->KeepOnlyNotedL->trigger();
    QCOMPARE(m_desk.messages->last().text, u"Δεν έχει νόημα να κρατήσετε ΟΛΕΣ τις εγγραφές!"_s);
}

void TestPropSetLists::propertyWithoutRealEstate()
{
    TVell_AllPropF *list = showProps({62203});
    QVERIFY(list);
    // The property stores 0 for its real estate, yet the list shows null, since there is no such
    // record to join.
    QVERIFY(list->GYQ->fieldByName(u"REAS_ID"_s).isNull());
    list->RealEstateCardL->trigger();
    // Looks for a card opened under the property's own ID by mistake; the check by kind below
    // covers any other ID.
    QVERIFY(!Find_WindowForm(VellKind_AReas, 62203));
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_AReas, cards);
    QVERIFY(cards.isEmpty());
    list->OwnerCardL->setEnabled(true);
    QCOMPARE(list->FocusedInt(u"PROP_SYNALL"_s), SecondOwnerID);
}

// Presses on the list's row (off the rows for -1) and moves the mouse; what
// the drag carries enters the card and is dropped on it once the drag is
// over.
// `carried` is the property the drag carried, 0 when none started.
void TestPropSetLists::dragRowOntoCard(TVell_AllPropF &list, int row, TVell_AReasF &card, int &carried)
{
    QTableView *table = list.View1->table();
    QWidget *viewport = table->viewport();
    // The point for -1 is two pixels above the lower edge, below the few rows the test shows.
    // Otherwise it is the middle of the row's cell in column 1.
    const QPoint from = row < 0 ? QPoint(viewport->width() / 2, viewport->height() - 2)
                                : table->visualRect(table->model()->index(row, 1)).center();
    // The drag's own data goes away with the drag, so each format is copied here to be dropped
    // afterwards.
    QMimeData dragged;
    bool looked = false;
    // Must be set before the mouse moves: a running drag holds up the code below in its own event
    // loop, where this timer still fires. It copies the data and cancels the drag, which lets the
    // test go on.
    QTimer::singleShot(0, this, [&] {
        if (const auto *drag = viewport->findChild<QDrag *>())
            for (const QString &format : drag->mimeData()->formats())
                dragged.setData(format, drag->mimeData()->data(format));
        QDrag::cancel();
        looked = true;
    });
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Three times the distance Qt asks for before a move counts as a drag; with a distance of 10
    // that is 30 pixels down.
    QTest::mouseMove(viewport, from + QPoint(0, 3 * QApplication::startDragDistance()));
    // If no drag began, the timer has not fired yet. Waiting here also keeps its lambda from
    // running after the locals it refers to are gone.
    QTRY_VERIFY_WITH_TIMEOUT(looked, 60000);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from);
    carried = Vell_DraggedPropertyID(&dragged);
    if (carried <= 0)
        return;
    const QPoint at = card.rect().center();
    // The drop is sent by hand, with the enter event first as in a real drag. sendEvent returns
    // only when the card has dealt with the event, including the question it asks.
    QDragEnterEvent enter(at, Qt::LinkAction | Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&card, &enter);
    QDropEvent drop(QPointF(at), Qt::LinkAction | Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&card, &drop);
    QVERIFY(enter.isAccepted());
    QVERIFY(drop.isAccepted());
}

// Row 1 is 62204, the second of the two. Answer 2 confirms and 1 cancels; when cancelled, the
// property is carried but its real estate stays 0. A press off the rows carries nothing.
void TestPropSetLists::propertyDraggedOntoARealEstateCard_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expectedCarried");
    QTest::addColumn<int>("realEstate");
    QTest::newRow("the row's property, yes") << 1 << 2 << 62204 << 62101;
    QTest::newRow("the row's property, cancelled") << 1 << 1 << 62204 << 0;
    QTest::newRow("a press off the rows") << -1 << 2 << 0 << 0;
}

void TestPropSetLists::propertyDraggedOntoARealEstateCard()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(int, expectedCarried);
    QFETCH(int, realEstate);
    TVell_AllPropF *list = showProps({62203, 62204});
    QVERIFY(list);
    Vell_OpenRealEstateCard(62101, 0);
    auto *card = qobject_cast<TVell_AReasF *>(Find_WindowForm(VellKind_AReas, 62101));
    QVERIFY(card);
    m_desk.messages->queueAnswer(answer);
    int carried = 0;
    dragRowOntoCard(*list, row, *card, carried);
    // A failed check inside the helper leaves only the helper, so the test has to stop by itself
    // here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(carried, expectedCarried);
    const QString reas = u"select PROP_REAS from T_PROPERTIES where PROP_ID = 62204"_s;
    QCOMPARE(m_office.query(reas).rows.value(0).value(0).toInt(), realEstate);
    if (carried > 0)
        QVERIFY(m_desk.messages->last().text.startsWith(
            u"Έχετε ζητήσει να συσχετίσετε τήν Ιδιοκτησία με ID:<b>62204</b>"_s));
    else
        QCOMPARE(m_desk.messages->count(), 0);
    // Puts back the state from initTestCase. Otherwise the cancelled case would find 62101 still
    // stored from the one before it.
    m_office.execute(u"update T_PROPERTIES set PROP_REAS = 0 where PROP_ID = 62204"_s);
}

void TestPropSetLists::savingNamesTheSet()
{
    TVell_AllPropF *list = showProps({62201});
    QVERIFY(list);
    // The box is modal and holds up the trigger below until it is closed, so the typing and the
    // click are scheduled beforehand and run in the box's own event loop.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<TOxalAlertF *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->Memo()->setPlainText(u"Ιδιοκτησίες Καραγιάννη"_s);
        QTest::mouseClick(box->Button(1), Qt::LeftButton);
    });
    list->DoSaveSetL->trigger();
    const auto row = m_office.query(u"select RST_DESCR, RST_ATTR from T_RECSETS where RST_ID = ?"_s, {ListSetID}).rows;
    QCOMPARE(row.at(0).at(0).toString(), u"Ιδιοκτησίες Καραγιάννη"_s);
    // The set was laid out with attribute 0; saving gives it a name and turns the attribute to 1.
    QCOMPARE(row.at(0).at(1).toInt(), 1);
    QVERIFY(m_desk.messages->last().text.startsWith(
        u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>1</b>!"_s.arg(ListSetID)));
}

// Checks a set that comes with the demo office, found by its description. Its owner, stored count
// and members are compared with what the property table itself yields.
void TestPropSetLists::demoSetOfGiorgos()
{
    const auto set = m_office.query(u"select RST_ID, RST_ATTR, RST_NUMOFRECS_ACT, RST_DESCR, RST_USER from T_RECSETS "
                                    "where RST_DESCR = ?"_s, {u"Ακίνητα οφειλετών Corvane"_s})
                         .rows;
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.at(0).at(3).toString(), u"Ακίνητα οφειλετών Corvane"_s);
    // User names are stored in capitals, so the expected one is converted before comparing.
    QCOMPARE(TPropertyCardDesk::value(m_office, u"select USR_DIAKR from T_USERS where USR_ID = ?"_s, {set.at(0).at(4)})
                 .toString(),
             Uni_UpperCase(u"giorgos"_s));
    QCOMPARE(set.at(0).at(1).toInt(), 1);
    const int setID = set.at(0).at(0).toInt();
    QList<int> expected;
    // The expected IDs are read from the database by the owners' numbers. They are ordered by ID
    // because the comparison with the list's column depends on order.
    for (const QVariantList &row : m_office.query(u"select PROP_ID from T_PROPERTIES join T_SYNALL on SY_ID = "
                                                  "PROP_SYNALL where SY_USRNUM6 in (3710001, 3710002) order by PROP_ID"_s)
                                       .rows)
        expected.append(row.at(0).toInt());
    QVERIFY(!expected.isEmpty());
    QCOMPARE(set.at(0).at(2).toInt(), expected.size());
    Vell_ShowAllProp(setID, int(expected.size()), QString(), nullptr);
    QCOMPARE(TPropertySetDesk::column(*propList()->GYQ, u"PROP_ID"_s), expected);
}

void TestPropSetLists::protectedClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // Here 1 confirms and 2 cancels, the other way round from the questions on pruning and
    // dragging.
    QTest::newRow("yes") << 1 << true;
    QTest::newRow("cancel") << 2 << false;
}

void TestPropSetLists::protectedClose()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    TVell_AllPropF *list = showProps({62201});
    QVERIFY(list);
    // The check on this action is what makes closing ask first.
    list->LockWindL->setChecked(true);
    m_desk.messages->queueAnswer(answer);
    QCOMPARE(list->CloseWindow(), closed);
    QCOMPARE(m_desk.messages->last().text, u"Είσθε σίγουροι για το Κλείσιμο του Καταλόγου;"_s);
    // After a refusal the list is still open, so its protection is taken off before the test ends.
    if (!closed)
        list->LockWindL->setChecked(false);
}

// Supplies main() with the application object the windows need. The class is declared in a source
// file, so its generated moc code has to be included below.
QTEST_MAIN(TestPropSetLists)
#include "tst_PropSetLists.moc"
