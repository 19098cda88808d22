// The cards of the registers of places on the offscreen platform against a
// real server: what a store writes and announces, the name rule, what stops
// a deletion, and the land registries' columns by schema version.

#include "PlacesTestDesk.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_StdCtrls.h>
#include <Vell_CategButton.h>
#include <Vell_Lookups.h>
#include <Vell_MPlacesF.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_PlaceRecF.h>

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The values serve as test data and pick a branch in openCard and kindNumber. kindNumber takes
// whatever is neither tax office nor court for a land registry, so a further value needs a branch
// of its own in both.
enum class CardKind { TaxOffice, Court, LandReg };

// Opens the card by its family's entry routine, then fetches it from the open windows by window
// kind and record ID. The result is null when no such window stands open or when it is of another
// class, so tests check it before use.
TVell_PlaceRecF *openCard(CardKind kind, int id)
{
    switch (kind) {
    case CardKind::TaxOffice:
        Vell_ShowTaxOfficeCard(id, u"Δ.Ο.Υ: "_s);
        return qobject_cast<TVell_PlaceRecF *>(Find_WindowForm(VellKind_TaxOfficeCard, id));
    case CardKind::Court:
        Vell_ShowCourtCard(id);
        return qobject_cast<TVell_PlaceRecF *>(Find_WindowForm(VellKind_CourtCard, id));
    case CardKind::LandReg:
        Vell_ShowLandRegCard(id);
        return qobject_cast<TVell_PlaceRecF *>(Find_WindowForm(VellKind_LandRegCard, id));
    }
    // Reached only by a value outside the enum, since each case returns.
    return nullptr;
}

// Types a text key by key, Greek letters and blanks too.
void typeInto(QWidget *widget, const QString &text)
{
    // Qt has no key codes for Greek letters, so each character goes out as Key_unknown and the
    // event's text carries the letter. Unlike setText, this passes through the widget's own key
    // handling, as a user's typing does.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// The MPL_KIND under which newPlace stores a place of the family: court 1, tax office 2, land
// registry 4.
int kindNumber(CardKind kind)
{
    return kind == CardKind::TaxOffice ? 2 : kind == CardKind::Court ? 1 : 4;
}

} // namespace

// Lets QFETCH and the data columns carry the enum in a QVariant. The macro has to stand outside
// any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(CardKind)

class TestPlaceCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test and cleanupTestCase once after the last; init
    // and cleanup run around each test, and for a test with data around each of its rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void newTaxOfficeIsStoredAndAnnounced();
    // Qt Test pairs a slot with the one of the same name plus _data: that one fills the rows
    // first, then the test runs once for each row. Renaming one without the other breaks the pair.
    void emptyNameStoresNothing_data();
    void emptyNameStoresNothing();
    void existingCardsNameThemselves_data();
    void existingCardsNameThemselves();
    void courtCategoriesArePickedAndStored();
    void deletionIsRefusedWhileUsed_data();
    void deletionIsRefusedWhileUsed();
    void deletionClosesTheFamilysLists();
    void landRegistryAtAnOlderSchemaKeepsItsCode();
    void landRegistryFlagsFollowTheBoxes_data();
    void landRegistryFlagsFollowTheBoxes();

private:
    int newPlace(int kind, const QString &name);
    void store(TVell_PlaceRecF *card);

    // One desk serves the whole run: start and finish frame the run, begin and end frame each
    // test.
    TPlacesTestDesk m_desk;
    // Raised before use, so the first place gets 9201. It is not set back between tests, so no two
    // places made here share an ID within a run.
    int m_nextPlace = 9200;
};

void TestPlaceCards::initTestCase()
{
    // When this check fails, Qt Test skips the tests and goes to the final cleanup, so the
    // server's error text is the one message that explains the run.
    QVERIFY2(m_desk.start(), qPrintable(m_desk.office.errorText()));
}

void TestPlaceCards::init()
{
    m_desk.begin();
}

void TestPlaceCards::cleanup()
{
    m_desk.end();
}

void TestPlaceCards::cleanupTestCase()
{
    m_desk.finish();
}

// A place of its own for a test, outside the demo's.
int TestPlaceCards::newPlace(int kind, const QString &name)
{
    const int id = ++m_nextPlace;
    // The row is written past the cards. Each place gets region 102 and the code 'ABC', which the
    // land registry tests read back; a land registry gets category 1201, the other kinds 0.
    // MPL_SNAME holds the upper-case name, as a card's store writes it.
    m_desk.office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_SNAME, MPL_COUNTRY, MPL_CATEG, "
                          "MPL_EXTCODE1) values (?, ?, ?, ?, 102, ?, 'ABC')"_s,
                          {id, kind, name, Uni_UpperCase(name), kind == 4 ? 1201 : 0});
    return id;
}

void TestPlaceCards::store(TVell_PlaceRecF *card)
{
    // Stores through the card's own action. The outcome is read from Update_res right afterwards:
    // 1 for a written record, 0 for a refused one.
    card->DoStoreRecL->trigger();
}

void TestPlaceCards::newTaxOfficeIsStoredAndAnnounced()
{
    TVell_PlaceRecF *card = openCard(CardKind::TaxOffice, TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέα Εγγραφή Δ.Ο.Υ."_s);
    // A new card can be typed into at once, while an existing one stays closed until DoEnterEditL
    // is triggered.
    QVERIFY(card->FieldPanel->isEnabled());
    // The blanks on both sides are deliberate: the checks below tell the trimmed name from the
    // text as typed.
    const QString typed = u"  Δ.Ο.Υ. Κηφισιάς  "_s;
    typeInto(card->NameEd, typed);
    typeInto(card->CityEd, u" Κηφισιά "_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    // The store puts the server's ID in place of NewRecordID, and the card must from then on be
    // found under that ID.
    const int id = card->rec_id.toInt();
    QVERIFY(id > 100);
    QCOMPARE(Find_WindowForm(VellKind_TaxOfficeCard, id), card);
    // The card isn't closed by the store: it turns into the card of an existing record, holds the
    // lock and stays open for typing. The second store below depends on this.
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeExisting);
    QVERIFY(card->LockWritten);
    QVERIFY(card->FieldPanel->isEnabled());
    QCOMPARE(card->BasCaption(), u"Δ.Ο.Υ: Δ.Ο.Υ. Κηφισιάς"_s);
    const TOxalTableImage row = m_desk.office.query(
        u"select MPL_KIND, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_NAME, MPL_SNAME, MPL_CITY, MPL_USER_INS "
        "from T_MPL where MPL_ID = ?"_s,
        {id});
    QCOMPARE(row.rows.size(), 1);
    const QList<QVariant> &values = row.rows.at(0);
    QCOMPARE(values.at(0).toInt(), 2);
    // Region, level and category were never chosen on this card and are stored as 0.
    QCOMPARE(values.at(1).toInt(), 0);
    QCOMPARE(values.at(2).toInt(), 0);
    QCOMPARE(values.at(3).toInt(), 0);
    QCOMPARE(values.at(4).toString(), u"Δ.Ο.Υ. Κηφισιάς"_s);
    // MPL_NAME loses the outer blanks, but MPL_SNAME is the upper-case form of the text as typed,
    // two blanks at each end included. Trimming the search name as well would fail this check.
    QCOMPARE(values.at(5).toString(), Uni_UpperCase(typed));
    QCOMPARE(values.at(6).toString(), u"Κηφισιά"_s);
    QCOMPARE(values.at(7).toInt(), m_desk.demo->user.User_id);
    // The notice pairs the place's ID with what happened to it: 1 for the first store of a new
    // record, 8 for a later store, 4 for a deletion. Tax offices are asked for with 25, courts
    // with 24.
    QCOMPARE(m_desk.noticesOf(25, 1), (QList<QPair<int, int>>{{id, 1}}));

    typeInto(card->TelEd, u"2108012345"_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    // The second store adds its own notice behind the first and doesn't announce the record as new
    // again.
    QCOMPARE(m_desk.noticesOf(25, 2), (QList<QPair<int, int>>{{id, 1}, {id, 8}}));
    QCOMPARE(m_desk.count(u"select count(*) from T_MPL where MPL_ID = ? and MPL_TEL = '2108012345'"_s, {id}), 1);
}

void TestPlaceCards::emptyNameStoresNothing_data()
{
    QTest::addColumn<CardKind>("kind");
    QTest::newRow("tax office") << CardKind::TaxOffice;
    QTest::newRow("court") << CardKind::Court;
    QTest::newRow("land registry") << CardKind::LandReg;
}

void TestPlaceCards::emptyNameStoresNothing()
{
    QFETCH(CardKind, kind);
    // Counted before the card opens, so that a row written by opening it would show up as well as
    // one written by the store.
    const int before = m_desk.count(u"select count(*) from T_MPL"_s);
    TVell_PlaceRecF *card = openCard(kind, TVell_OneRecF::NewRecordID);
    // Three blanks rather than nothing: a name made only of blanks must count as missing.
    typeInto(card->NameEd, u"   "_s);
    typeInto(card->Addr1Ed, u"Σκουφά 10"_s);
    store(card);
    QCOMPARE(card->Update_res, 0);
    // The whole list of messages is compared, so a second message would fail the test too.
    QCOMPARE(m_desk.texts(), QStringList{u"Λείπει Ονομασία!"_s});
    // A refused store leaves the card as it was, still changed, with the store action on offer and
    // the typed address in place, so the user can add the name and try again.
    QVERIFY(card->is_changed);
    QVERIFY(card->DoStoreRecL->isVisible());
    QCOMPARE(card->Addr1Ed->text(), u"Σκουφά 10"_s);
    QCOMPARE(m_desk.count(u"select count(*) from T_MPL"_s), before);
}

void TestPlaceCards::existingCardsNameThemselves_data()
{
    QTest::addColumn<CardKind>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    // The tax office card shows the caption its caller passes, here the bare prefix from openCard.
    // The other two cards build theirs from the ID and the name.
    QTest::newRow("tax office: the caption given") << CardKind::TaxOffice << 21 << u"Δ.Ο.Υ: "_s;
    QTest::newRow("court") << CardKind::Court << 7 << u"Κάρτα Δικαστηρίου [7] Πρωτοδικείο Πειραιώς"_s;
    QTest::newRow("land registry") << CardKind::LandReg << 32 << u"Κάρτα Υποθ/κείου [32] Υποθηκοφυλακείο Θεσσαλονίκης"_s;
}

void TestPlaceCards::existingCardsNameThemselves()
{
    QFETCH(CardKind, kind);
    QFETCH(int, id);
    QFETCH(QString, caption);
    TVell_PlaceRecF *card = openCard(kind, id);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), caption);
    // An existing card opens for reading. The notes are checked apart from the panel because they
    // are closed by being read-only, not by being disabled.
    QVERIFY(!card->FieldPanel->isEnabled());
    QVERIFY(card->NotesMemo->isReadOnly());
    // Entering edit mode writes the lock and opens both the fields and the notes.
    card->DoEnterEditL->trigger();
    QVERIFY(card->LockWritten);
    QVERIFY(card->FieldPanel->isEnabled());
    QVERIFY(!card->NotesMemo->isReadOnly());
}

void TestPlaceCards::courtCategoriesArePickedAndStored()
{
    const int id = newPlace(1, u"Ειρηνοδικείο Αμαρουσίου"_s);
    // The category buttons are members of the court's own card class, so the general card pointer
    // isn't enough here.
    auto *card = qobject_cast<TADikastRecF *>(openCard(CardKind::Court, id));
    QVERIFY(card);
    QCOMPARE(card->PlaceB->text(), u"Αττική"_s);
    QCOMPARE(card->PlaceB->toolTip(), Get_VC_FullDescr(102));
    card->DoEnterEditL->trigger();
    // Each pick is the reason code of the button, the chosen category ID and its text: 20006 sets
    // the level, 20013 the category.
    const QList<std::tuple<int, int, QString>> picks = {{20006, 601, u"Ειρηνοδικείο"_s}, {20013, 1301, u"Πολιτικά Δικαστήρια"_s}};
    for (const auto &[reason, value, text] : picks) {
        // The picker hands its answer over in the shared Var_Arr, ID in slot 0 and text in slot 1.
        // Both have to be filled before CallBack, which gets only the reason.
        Appl_Info->Var_Arr[0] = value;
        Appl_Info->Var_Arr[1] = text;
        card->CallBack(nullptr, reason, nullptr);
    }
    QVERIFY(card->is_changed);
    QCOMPARE(card->LevelB->text(), u"Ειρηνοδικείο"_s);
    QCOMPARE(card->categB->Value(), 1301);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage row =
        m_desk.office.query(u"select MPL_COUNTRY, MPL_LEVEL, MPL_CATEG from T_MPL where MPL_ID = ?"_s, {id});
    // The region was not picked and must come through the store unchanged: 102 is what newPlace
    // wrote.
    QCOMPARE(row.rows.at(0), (QList<QVariant>{102, 601, 1301}));
}

void TestPlaceCards::deletionIsRefusedWhileUsed_data()
{
    QTest::addColumn<CardKind>("kind");
    // Statements that make other records use the place. Each has one parameter, which the test
    // fills with the ID of the new place.
    QTest::addColumn<QStringList>("uses");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("tax office of a person")
        << CardKind::TaxOffice
        << QStringList{u"update T_SYNALL set SY_DOY = ? where SY_ID = (select min(SY_ID) from T_SYNALL)"_s}
        << u"Μη αποδεκτή απόπειρα διαγραφής!\rH ΔΟΥ συνδέεται με καταγεγραμμένες εγγραφές"_s;
    // The court is used by a case and by an action, yet the refusal names only the one case: cases
    // are reported ahead of actions.
    QTest::newRow("court of a case")
        << CardKind::Court
        << QStringList{u"update T_YPOTHES set YP_DIKAST = ? where YP_ID = (select min(YP_ID) from T_YPOTHES)"_s,
                       u"update T_ENERG set EN_DIKAST = ? where EN_ID = (select min(EN_ID) from T_ENERG)"_s}
        << u"Μη αποδεκτή απόπειρα διαγραφής!\rΤο Δικαστήριο συνδέεται με 1 καταγεγραμμένες υποθέσεις"_s;
    // Actions are counted over two tables, T_ENERG and T_ECONOM; one row in each gives the 2 in
    // the text.
    QTest::newRow("court of two actions")
        << CardKind::Court
        << QStringList{u"update T_ENERG set EN_DIKAST = ? where EN_ID = (select min(EN_ID) from T_ENERG)"_s,
                       u"update T_ECONOM set EN_DIKAST = ? where EN_ID = (select min(EN_ID) from T_ECONOM)"_s}
        << u"Μη αποδεκτή απόπειρα διαγραφής!\rΤο Δικαστήριο συνδέεται με 2 καταγεγραμμένες ενέργειες"_s;
    QTest::newRow("land registry of an action")
        << CardKind::LandReg
        << QStringList{u"update T_ENERG set EN_LANDREG = ? where EN_ID = (select max(EN_ID) from T_ENERG)"_s}
        << u"Μη αποδεκτή απόπειρα διαγραφής!\rΤο Υποθηκοφυλακείο / Κτηματολογικό Γραφείο συνδέεται με 1 "
           "καταγεγραμμένες ενέργειες"_s;
}

void TestPlaceCards::deletionIsRefusedWhileUsed()
{
    QFETCH(CardKind, kind);
    QFETCH(QStringList, uses);
    QFETCH(QString, refusal);
    // A fresh place has no uses but those set here, which makes the counts in the refusals exact.
    const int id = newPlace(kindNumber(kind), u"Υπό χρήση"_s);
    for (const QString &use : uses)
        m_desk.office.execute(use, {id});
    TVell_PlaceRecF *card = openCard(kind, id);
    QPointer<TVell_PlaceRecF> guard = card;
    // The answer must be queued before the trigger, because the question is asked while the action
    // runs. Answer 2 lets the deletion go ahead; the second message is the refusal.
    m_desk.messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_desk.texts().size(), 2);
    QCOMPARE(m_desk.texts().at(1), refusal);
    QCOMPARE(m_desk.messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    // The tax office's refusal names no button for Escape, the other two name the first.
    QCOMPARE(m_desk.messages->last().escButton, kind == CardKind::TaxOffice ? 0 : 1);
    QCOMPARE(m_desk.count(u"select count(*) from T_MPL where MPL_ID = ?"_s, {id}), 1);
    // The guard turns null when the card is destroyed, so this proves that a refused deletion
    // leaves it open.
    QVERIFY(guard);
    // Releases the place again. section takes the text from the third word on, so "T_SYNALL set
    // SY_DOY" gives "update T_SYNALL set SY_DOY = 0 where SY_DOY = ?". All five run for each row;
    // those the row did not use match nothing.
    for (const QString &column : {u"T_SYNALL set SY_DOY"_s, u"T_YPOTHES set YP_DIKAST"_s, u"T_ENERG set EN_DIKAST"_s,
                                  u"T_ECONOM set EN_DIKAST"_s, u"T_ENERG set EN_LANDREG"_s})
        m_desk.office.execute(u"update "_s + column + u" = 0 where "_s + column.section(u' ', 2) + u" = ?"_s, {id});
}

void TestPlaceCards::deletionClosesTheFamilysLists()
{
    const int id = newPlace(1, u"Ειρηνοδικείο Κρωπίας"_s);
    Vell_ShowCourts();
    TPlacesCaller *caller = m_desk.caller();
    Vell_SelectCourt({}, caller);
    // Both lists are registered under ID 0 and differ only in window kind. The guarded pointers
    // show later whether they were destroyed.
    QPointer<TOxalFormF> courts = Find_WindowForm(VellKind_CourtsRegister, 0);
    QPointer<TOxalFormF> picker = Find_WindowForm(VellKind_CourtsPicker, 0);
    QVERIFY(courts && picker);
    QPointer<TVell_PlaceRecF> card = openCard(CardKind::Court, id);
    m_desk.messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_desk.texts().last(), u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    QCOMPARE(m_desk.count(u"select count(*) from T_MPL where MPL_ID = ?"_s, {id}), 0);
    // The windows may go only once the event loop runs, so the check is repeated until it holds or
    // time runs out.
    QTRY_VERIFY(courts.isNull() && picker.isNull() && card.isNull());
    // The picker closes without a choice, and its caller must not take that for an answer.
    QVERIFY(caller->answers.isEmpty());
    QCOMPARE(m_desk.noticesOf(24, 1), (QList<QPair<int, int>>{{id, 4}}));
}

void TestPlaceCards::landRegistryAtAnOlderSchemaKeepsItsCode()
{
    // Has to be set before the card opens, since the checks right after the opening already expect
    // its query and panels to follow the version.
    m_desk.info.Curr_DbSchemaVers = u"04.079"_s;
    const int id = newPlace(4, u"Υποθηκοφυλακείο Μαραθώνα"_s);
    auto *card = qobject_cast<TOnelandRegF *>(openCard(CardKind::LandReg, id));
    QVERIFY(card);
    // At 04.079 the query has the first code but not the second. Both panels stay hidden, and the
    // editor stays empty although the field holds ABC.
    QVERIFY(card->RQ->findField(u"MPL_EXTCODE1"_s));
    QCOMPARE(card->RQ->fieldByName(u"MPL_EXTCODE1"_s).asString(), u"ABC"_s);
    QVERIFY(!card->RQ->findField(u"MPL_EXTCODE2"_s));
    QVERIFY(card->CodesPanel->isHidden());
    QVERIFY(card->OutsidePanel->isHidden());
    QVERIFY(card->ExtCode1Ed->text().isEmpty());
    card->DoEnterEditL->trigger();
    // The cursor stands behind the loaded name, so the typed text is added to it.
    typeInto(card->NameEd, u" Αττικής"_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage row =
        m_desk.office.query(u"select MPL_NAME, MPL_EXTCODE1, MPL_LEVEL from T_MPL where MPL_ID = ?"_s, {id});
    // The code must survive the store: writing the empty, hidden editor back would replace ABC
    // with nothing.
    QCOMPARE(row.rows.at(0), (QList<QVariant>{u"Υποθηκοφυλακείο Μαραθώνα Αττικής"_s, u"ABC"_s, 0}));
}

void TestPlaceCards::landRegistryFlagsFollowTheBoxes_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("flag");
    // The box has three states and the flag three signs; the greyed state is stored as a sign of
    // its own, not as missing.
    QTest::newRow("ticked") << int(Qt::Checked) << u"+"_s;
    QTest::newRow("clear") << int(Qt::Unchecked) << u"-"_s;
    QTest::newRow("greyed") << int(Qt::PartiallyChecked) << u"*"_s;
}

void TestPlaceCards::landRegistryFlagsFollowTheBoxes()
{
    QFETCH(int, state);
    QFETCH(QString, flag);
    const int id = newPlace(4, u"Κτηματολογικό Γραφείο Ωρωπού"_s);
    auto *card = qobject_cast<TOnelandRegF *>(openCard(CardKind::LandReg, id));
    QVERIFY(!card->CodesPanel->isHidden());
    QCOMPARE(card->ExtCode1Ed->text(), u"ABC"_s);
    card->DoEnterEditL->trigger();
    card->LandOfficeOn->setCheckState(Qt::CheckState(state));
    // Set with blanks around it to show that the store trims the codes too.
    card->ExtCode2Ed->setText(u" KOR "_s);
    typeInto(card->ExtCodeAROEd, u"ARO-17"_s);
    QVERIFY(card->is_changed);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage row = m_desk.office.query(
        u"select MPL_ISLANDOFF, MPL_EXTCODE2, MPL_EXTCODEARO from T_MPL where MPL_ID = ?"_s, {id});
    // Only the flag differs between the rows; the two codes are the same each time.
    QCOMPARE(row.rows.at(0), (QList<QVariant>{flag, u"KOR"_s, u"ARO-17"_s}));
    // Read again, the flag shows as it was stored.
    card->Reload_Rec();
    QCOMPARE(int(card->LandOfficeOn->checkState()), state);
}

// Supplies main with a QApplication. The moc file has to be included after it because the test
// class is declared in this source file and not in a header.
QTEST_MAIN(TestPlaceCards)
#include "tst_PlaceCards.moc"
