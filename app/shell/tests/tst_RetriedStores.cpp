// The record cards that draw their new record's ID before they store, driven
// by the keys a user presses, against a real server of the test office: a
// store the server refuses and a second store write one record under the one
// ID drawn; the record's history right after the store shows the times the
// database holds; a deletion the server refuses leaves the card open with the
// server's answer.

#include <Oxal_BitBtn.h>
#include <Oxal_KbmClientQuery.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DateTime.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AdminKinds.h>
#include <Vell_AllRolesF.h>
#include <Vell_APropertyF.h>
#include <Vell_AReasF.h>
#include <Vell_AUserF.h>
#include <Vell_AutoDocParamSheet.h>
#include <Vell_BaseYpRec.h>
#include <Vell_BuildingFields.h>
#include <Vell_CategTree.h>
#include <Vell_CatVarF.h>
#include <Vell_DefASeira.h>
#include <Vell_GetPersF.h>
#include <Vell_GetUser4IEmail.h>
#include <Vell_KthmaOneDeclF.h>
#include <Vell_KthmaOneDirectF.h>
#include <Vell_OneAntiF.h>
#include <Vell_OneAutoDocF.h>
#include <Vell_OneCustF.h>
#include <Vell_OneDikogTypeF.h>
#include <Vell_OneEnshDoc.h>
#include <Vell_OneIEmail.h>
#include <Vell_OneLspF.h>
#include <Vell_OneRoleF.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_PlaceRecF.h>
#include <Vell_SelectEnshType.h>
#include <Vell_SetupEntries.h>
#include <Vell_YpRec.h>

#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Witnesses and such: a kind of other person whose card stores its name alone.
constexpr int OtherPersonKind = 8;
// The text of the exception that refuse makes the server raise. The tests look for it inside the
// card's last message, which tells this refusal apart from another failure.
const QString RefusalText = u"Ο διακομιστής αρνείται την εγγραφή"_s;

// A record a card writes beside its own, under an ID it draws with the card's.
struct TDrawnAlongside
{
    QString table;
    QString generator;
};

// One record card that draws an ID: how a user opens it new and types what it
// needs, where its record goes.
struct TRetriedCard
{
    // The open card is looked up by this kind, and cleanup discards windows by it.
    int windowKind;
    QString table;
    QString keyColumn;
    QString generator;
    std::function<void(TOxalMessageRecorder &, TTestOffice &)> open;
    // Types the card's record and answers the edit the store keys go to.
    std::function<QWidget *(TVell_OneRecF &)> type;
    // The key of the card's own store command.
    QKeyCombination storeKey = Qt::Key_F12;
    // Empty when the test has no second table to count. Each entry must grow by exactly one row
    // and one drawn ID for a stored record, so what the type function enters has to fit that.
    QList<TDrawnAlongside> alongside = {};
};

// The demo's own type of real estate that the kind pickers of the property
// cards offer.
const QString RealEstateKind = u"Οικόπεδο"_s;
// The picker's window kind is the base plus the list's own number. pickRealEstateKind finds the
// window by this sum, and cleanup discards it by the same one.
constexpr int RealEstateKindPicker = TVell_CatVarF::PickerKindBase + TVell_BuildingFields::KindList;
// A stamp type of the demo whose pieces have a value.
constexpr int DemoStampType = 1;
// A case of the demo with a customer and an opponent, and a document type of
// the earlier generation whose values are plain texts.
const QString DemoCaseArchive = u"Ε-303/2026"_s;
constexpr int DemoPlainDocumentType = 3;

// Each card typed gets names of its own: a user's name and login may not be
// taken by another's.
QString unique(const QString &text)
{
    // Lives for the whole run and is shared by the cards, because stored records stay in the
    // database from one test to the next. If the user card is the first to ask, its login ends in
    // 1 and its name in 2; the next card to ask gets 3.
    static int typed = 0;
    return text + QString::number(++typed);
}

// Hands the edit back so that a card's type function can end with it: the field typed last has the
// focus, and the store key is then sent there.
QWidget *typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    TTestWindowDriver::typeText(edit, text);
    return edit;
}

// Opens the grid's editor on the cell of the data row and the field, as F2
// does, and types the text into it; Return hands it to the grid.
void typeIntoCell(TOxalGridDBTableView *view, int dataRow, const QString &field, const QString &text)
{
    QTableView *table = view->table();
    const int column = view->indexOfColumn(view->columnByFieldName(field));
    table->setFocus();
    // The row and the column are both translated first, as a data row and a grid column need not
    // have the same numbers in the shown table.
    table->setCurrentIndex(
        table->model()->index(view->shownRowOfData(dataRow), view->gridModel()->modelColumn(column)));
    QTest::keyClick(table, Qt::Key_F2);
    // F2 moves the focus to the cell's editor. If none opened, the check leaves the helper and
    // names the field, instead of typing into whatever has the focus.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor && table->isAncestorOf(editor), qPrintable(field));
    // With the old value selected, the typed text replaces it instead of being added to it.
    editor->selectAll();
    TTestWindowDriver::typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The same for a sheet of values: the value cell of the row.
void typeIntoSheetCell(QTableWidget *sheet, int row, int column, const QString &text)
{
    sheet->setFocus();
    sheet->setCurrentCell(row, column);
    QTest::keyClick(sheet, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && sheet->isAncestorOf(editor));
    editor->selectAll();
    TTestWindowDriver::typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Tries again until the sheet holds the new text, so that a caller does not send the store key
    // while the value is still on its way.
    QTRY_COMPARE(sheet->item(row, column)->text(), text);
}

// The kind button of a property card opens the kinds' picker; Return on the
// demo's kind hands it back.
void pickRealEstateKind(TVell_BuildingFields &building)
{
    QTest::mouseClick(building.KindB, Qt::LeftButton);
    auto *picker = qobject_cast<TVell_CatVarF *>(Find_WindowForm(RealEstateKindPicker, 0));
    QVERIFY(picker);
    // The kinds form a tree, and without the recursive flag only its top-level items would be
    // searched.
    const QList<QTreeWidgetItem *> found =
        picker->YpL->findItems(RealEstateKind, Qt::MatchExactly | Qt::MatchRecursive, TVell_CatVarF::DESCR_COL);
    QVERIFY(!found.isEmpty());
    picker->activateWindow();
    picker->YpL->setFocus();
    picker->YpL->setCurrentItem(found.first());
    QTest::keyClick(picker->YpL, Qt::Key_Return);
    // The street is typed next and the store key follows it, so the card's window has to be the
    // active one again.
    building.window()->activateWindow();
}

// A line of the stamp type through the card's own picker, its pieces typed
// into the lines' grid.
void pickStampLine(TOneEnshDocF &purchase, int pieces)
{
    // Alt+Insert on the number field brings up the picker. The type is then located by its
    // ENSHTY_ID and not by its position, so the order of the types does not matter.
    QTest::keyClick(purchase.NumE, Qt::Key_Insert, Qt::AltModifier);
    auto *picker = qobject_cast<TSelEnshTypeF *>(Find_WindowForm(TSelEnshTypeF::WindowKind, 0));
    QVERIFY(picker);
    QVERIFY(picker->VT->locate(u"ENSHTY_ID"_s, DemoStampType));
    picker->activateWindow();
    (void)QTest::qWaitForWindowActive(picker, 60000);
    QTest::keyClick(picker->View1->table(), Qt::Key_Return);
    // The picked type must have become a line before its pieces are typed, since the last step
    // edits data row 0. With pieces at 4 there is still one line, which holds the 4.
    QCOMPARE(purchase.LinesQ->recordCount(), 1);
    purchase.activateWindow();
    (void)QTest::qWaitForWindowActive(&purchase, 60000);
    typeIntoCell(purchase.LinesView, 0, u"ENSHMOVE_PIECES"_s, QString::number(pieces));
}

// Whether a command of the card that the key reaches is shown.
bool storeCommandShown(const TVell_OneRecF &card, QKeyCombination key)
{
    // Searches the card's children at every depth. The shortcut alone is not enough: a hidden or
    // disabled action does not answer its key, and openTyped then reports the card as not ready
    // instead of letting a test press a key that does nothing.
    for (const QAction *action : card.findChildren<QAction *>())
        if (action->shortcut() == QKeySequence(key) && action->isVisible() && action->isEnabled())
            return true;
    return false;
}

// Built on first use and kept for the run. The hash key names the card, tags its test row and is
// the row's only data, by which each test looks the entry up again. An entry gives its values in
// the order of the fields of TRetriedCard; storeKey and alongside may be left out, but one that
// has alongside must spell out the store key before it, even when it is F12.
const QHash<QString, TRetriedCard> &retriedCards()
{
    static const QHash<QString, TRetriedCard> cards{
        {u"role"_s,
         {VellKind_OneRole, u"T_ROLES"_s, u"ROLE_ID"_s, u"GEN_ROL_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_OpenRoleCard(TVell_OneRecF::NewRecordID); },
          [](TVell_OneRecF &card) { return typeInto(static_cast<TOne_RoleF &>(card).role_NAME, unique(u"Ρόλος Επανάληψης "_s)); }}},
        {u"user"_s,
         {VellKind_OneUser, u"T_USERS"_s, u"USR_ID"_s, u"GEN_USER_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_OpenUserCard(TVell_OneRecF::NewRecordID); },
          [](TVell_OneRecF &card) {
              auto &user = static_cast<TVell_AUserF &>(card);
              // The role picker may come up together with the new user card. If it is there, its
              // first role is taken through the picker's own command; if not, the step is passed
              // over.
              if (auto *roles = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_GetRole, 0))) {
                  roles->VQ->first();
                  roles->DoDispEditL->trigger();
              }
              typeInto(user.DiakrEd, unique(u"EPANALIPSI"_s));
              typeInto(user.PasswEd, u"KODIKOS1"_s);
              // The password goes in twice alike. The name comes last, because its edit is the one
              // returned for the store key.
              typeInto(user.Passw2Ed, u"KODIKOS1"_s);
              return typeInto(user.usr_NAME, unique(u"Χειριστής Επανάληψης "_s));
          }}},
        {u"tax office"_s,
         {VellKind_TaxOfficeCard, u"T_MPL"_s, u"MPL_ID"_s, u"GEN_MPL_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_ShowTaxOfficeCard(TVell_OneRecF::NewRecordID, u"Νέα ΔΟΥ"_s); },
          [](TVell_OneRecF &card) { return typeInto(static_cast<TVell_PlaceRecF &>(card).NameEd, u"ΔΟΥ Επανάληψης"_s); }}},
        {u"other person"_s,
         {TOneLspF::WindowKind, u"T_SYNALL"_s, u"SY_ID"_s, u"GEN_SY_ID"_s,
          [](TOxalMessageRecorder &messages, TTestOffice &) {
              // Queued before the call, because a question asked while the card opens must find
              // its answer waiting. The customer, opponent and cadastral declaration entries do
              // the same, the opponent with 2 instead of 1.
              messages.queueAnswer(1);
              Vell_NewOtherPerson(OtherPersonKind);
          },
          [](TVell_OneRecF &card) {
              return typeInto(static_cast<TOneLspF &>(card).Layout().edit(u"SY_LNAME"_s), u"Επαναληπτικός"_s);
          }}},
        {u"customer"_s,
         {TOneCustF::WindowKind, u"T_SYNALL"_s, u"SY_ID"_s, u"GEN_SY_ID"_s,
          [](TOxalMessageRecorder &messages, TTestOffice &) {
              messages.queueAnswer(1);
              Vell_NewCustomer();
          },
          [](TVell_OneRecF &card) {
              return typeInto(static_cast<TOneCustF &>(card).Layout().edit(u"SY_LNAME"_s), u"Επαναληπτικός Πελάτης"_s);
          }}},
        {u"opponent"_s,
         {TOneAntiF::WindowKind, u"T_SYNALL"_s, u"SY_ID"_s, u"GEN_SY_ID"_s,
          [](TOxalMessageRecorder &messages, TTestOffice &) {
              messages.queueAnswer(2);
              Vell_NewOpponent();
          },
          [](TVell_OneRecF &card) {
              return typeInto(static_cast<TOneAntiF &>(card).Layout().edit(u"SY_LNAME"_s), u"Επαναληπτική Εταιρεία"_s);
          }}},
        {u"case"_s,
         {TBaseYpRecF::WindowKind, u"T_YPOTHES"_s, u"YP_ID"_s, u"GEN_YP_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_ShowCaseCard(TVell_OneRecF::NewRecordID); },
          [](TVell_OneRecF &card) {
              auto &caseCard = static_cast<TYpRecF &>(card);
              QTest::mouseClick(caseCard.MainCustB, Qt::LeftButton);
              // The customer is chosen by typing into the picker's search field and pressing
              // Return. The subject follows only then, so that the focus ends in the card and not
              // in the picker.
              if (auto *customers = qobject_cast<TGetPersF *>(Find_WindowForm(TGetCustF::WindowKind, 0))) {
                  typeInto(customers->ASKLEKT, u"Αλεξίου"_s);
                  QTest::keyClick(customers->ASKLEKT, Qt::Key_Return);
              }
              return typeInto(caseCard.ThemaEd, u"Υπόθεση Επανάληψης"_s);
          }}},
        {u"template type"_s,
         {TOneDikogTypeF::WindowKind, u"T_AUTODOC_TYPES"_s, u"ADT_ID"_s, u"GEN_ADT_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_ShowAutoDocTypeCard(TVell_OneRecF::NewRecordID); },
          [](TVell_OneRecF &card) {
              auto &type = static_cast<TOneDikogTypeF &>(card);
              // FNameEd is a field made of several parts, so the keys go to the edit inside it.
              typeInto(type.FNameEd->Edit(), u"/srv/templates/agogi.rtf"_s);
              return typeInto(type.NameEd, u"Αγωγή Επανάληψης"_s);
          }}},
        {u"internal e-mail"_s,
         {TIEmailF::WindowKind, u"T_INTERNAL_EMAILS"_s, u"IEMAIL_ID"_s, u"GEN_IEMAIL_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_ShowIEmail(TVell_OneRecF::NewRecordID); },
          [](TVell_OneRecF &card) {
              auto &email = static_cast<TIEmailF &>(card);
              // Set up before the click, because the picker is modal: the click does not return
              // until the picker has closed, and a step written after it would come too late to
              // answer.
              TTestModalStep<TGetUser4IEmailF> pickRecipient([](TGetUser4IEmailF &picker) {
                  typeInto(picker.ASKLEKT, u"γιω"_s);
                  QTest::mouseClick(picker.SelectB, Qt::LeftButton);
                  QTest::mouseClick(picker.DoItB, Qt::LeftButton);
              });
              QTest::mouseClick(email.OxalBitBtn1, Qt::LeftButton);
              // The picker closed: the keys go to the card again, as to a
              // user who is back at it.
              email.activateWindow();
              (void)QTest::qWaitForWindowActive(&email, 60000);
              return typeInto(email.DescrEd, u"Μήνυμα Επανάληψης"_s);
          },
          QKeyCombination(Qt::ControlModifier, Qt::Key_S)}},
        {u"process series"_s,
         {TDefASeiraF::WindowKind, u"T_PROCESS_DEF"_s, u"PRODEF_ID"_s, u"GEN_PRODEF_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) {
              Vell_ShowNewSeiraCard(TVell_OneRecF::NewRecordID, TDefASeiraF::ActionSeriesKind);
          },
          [](TVell_OneRecF &card) { return typeInto(static_cast<TDefASeiraF &>(card).NameE, u"Ακολουθία Επανάληψης"_s); }}},
        {u"cadastral declaration"_s,
         {TKthmaOneDeclF::WindowKind, u"T_KTHMA_DECL"_s, u"KDE_ID"_s, u"GEN_KDE_ID"_s,
          [](TOxalMessageRecorder &messages, TTestOffice &office) {
              // The declaration belongs to an existing case. Its ID is looked up by the archive
              // number, so the entry relies on the demo data holding that case but not on the
              // number it was given.
              const TOxalTableImage demoCase = office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'"_s);
              messages.queueAnswer(1);
              Vell_NewKthmaDecl(demoCase.rows.at(0).at(0).toInt());
          },
          [](TVell_OneRecF &card) {
              return typeInto(static_cast<TKthmaOneDeclF &>(card).TextBox(u"A_31_ED"_s), u"Επαναληπτικός"_s);
          }}},
        {u"cadastral representative"_s,
         {VellKind_KthmaOneDirect, u"T_KTHMA_ANTI"_s, u"KTHMA_ANTI_ID"_s, u"GEN_KTHMA_ANTI_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) {
              Vell_ShowKthmaOneDirect(0, TVell_OneRecF::NewRecordID, TKthmaOneDirectF::KindAttorney);
          },
          [](TVell_OneRecF &card) {
              return typeInto(static_cast<TKthmaOneDirectF &>(card).Box(TKthmaOneDirectF::FirstBox), u"Επαναληπτικός"_s);
          }}},
        {u"stamp purchase"_s,
         {TOneEnshDocF::WindowKind, u"T_ENSH_DOCS"_s, u"ENSHDOC_ID"_s, u"GEN_ENSHDOC_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_ShowOneEnshmaDoc(TVell_OneRecF::NewRecordID); },
          [](TVell_OneRecF &card) {
              auto &purchase = static_cast<TOneEnshDocF &>(card);
              typeInto(purchase.NumE, u"ΕΠ-1"_s);
              // Adds a single line, which fits the one T_ENSH_MOVES entry in alongside below. A
              // second line here would make the test's count of that table wrong.
              pickStampLine(purchase, 4);
              return typeInto(purchase.DescrE, u"Ένσημα Επανάληψης"_s);
          },
          Qt::Key_F12,
          {{u"T_ENSH_MOVES"_s, u"GEN_ENSHMOVE_ID"_s}}}},
        {u"real estate"_s,
         {TVell_AReasF::WindowKind, u"T_REAL_ESTATE"_s, u"REAS_ID"_s, u"GEN_REAS_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &) { Vell_OpenRealEstateCard(TVell_OneRecF::NewRecordID, 0); },
          [](TVell_OneRecF &card) {
              auto &realEstate = static_cast<TVell_AReasF &>(card);
              // The kind comes before the street, since the picker takes the focus away and the
              // street's edit has to be the last one typed into.
              pickRealEstateKind(*realEstate.Building);
              return typeInto(realEstate.Building->StreetE, u"Οδός Επανάληψης"_s);
          }}},
        {u"property"_s,
         {TVell_APropertyF::WindowKind, u"T_PROPERTIES"_s, u"PROP_ID"_s, u"GEN_PROP_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &office) {
              // The card opens for an owner who must be in the demo data; the ID is looked up by
              // SY_AFM and passed on.
              const TOxalTableImage owner = office.query(u"select SY_ID from T_SYNALL where SY_AFM = '138805413'"_s);
              Vell_OpenPropertyCard(owner.rows.at(0).at(0).toInt(), TVell_OneRecF::NewRecordID, 0);
          },
          [](TVell_OneRecF &card) {
              auto &property = static_cast<TVell_APropertyF &>(card);
              // Kind and street belong to the real estate, which is stored as a record of its own
              // beside the property. That is why this entry names T_REAL_ESTATE in alongside,
              // while for the real estate card it is the main table.
              pickRealEstateKind(*property.Building);
              return typeInto(property.Building->StreetE, u"Οδός Ιδιοκτησίας"_s);
          },
          Qt::Key_F12,
          {{u"T_REAL_ESTATE"_s, u"GEN_REAS_ID"_s}}}},
        {u"composed document"_s,
         {TOneAutoDocF::WindowKind, u"T_AUTODOCS"_s, u"ADOC_ID"_s, u"GEN_ADOC_ID"_s,
          [](TOxalMessageRecorder &, TTestOffice &office) {
              const TOxalTableImage demoCase =
                  office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {DemoCaseArchive});
              Vell_ShowAutoDoc(TVell_OneRecF::NewRecordID, demoCase.rows.at(0).at(0).toInt(), DemoPlainDocumentType);
          },
          [](TVell_OneRecF &card) {
              auto &document = static_cast<TOneAutoDocF &>(card);
              // The row is found by its key, so the order of the sheet may change. The sheet
              // itself is returned for the store key, because the cell's editor has closed with
              // Return.
              const int court = document.Rules.RowOfKey(u"DIKASTHRIO"_s);
              typeIntoSheetCell(document.X1, court, TVell_AutoDocParamSheet::ValueColumn, u"Πρωτοδικείο Επανάληψης"_s);
              return document.X1;
          }}},
    };
    return cards;
}

} // namespace

// Runs three checks for every entry of retriedCards against one test office that lives for the
// whole run, while the recorder is renewed and the cards' windows are discarded for each row.
// Stored records stay in the database, so the tests compare with counts and generator values read
// in the same row and not with fixed numbers.
class TestRetriedStores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void refusedStoreRepeatedWritesOneRecord_data();
    void refusedStoreRepeatedWritesOneRecord();
    void historyAfterAStoreShowsTheDatabasesTimes_data();
    void historyAfterAStoreShowsTheDatabasesTimes();
    void refusedDeletionKeepsTheCardOpen_data();
    void refusedDeletionKeepsTheCardOpen();

private:
    void everyCard();
    // The new card of the row opened and typed, ready to be stored.
    TVell_OneRecF *openTyped(const TRetriedCard &row, QWidget *&storeKeysTo);
    TVell_OneRecF *storedCard(const TRetriedCard &row);
    void refuse(const QString &table, const QString &when);
    void stopRefusing();
    void clickToolButton(TVell_OneRecF *card, QAction *action);
    int count(const QString &table);
    int generatorValue(const QString &generator);

    // Declared before m_desk, which is built from it: members are destroyed in reverse order, so
    // the desk goes before the office.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // True while TRG_TEST_REFUSE stands in the database, which tells stopRefusing whether there is
    // anything to drop.
    bool m_refusing = false;
};

void TestRetriedStores::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    m_desk->info.Appl_Level = 600;
    Vell_SetupSubsystems(*m_desk->info.Registry);
    // Created once for the run, and each trigger made by refuse raises it. The text goes between
    // single quotes as it stands, so RefusalText must not contain one.
    m_office.execute(u"create exception E_TEST_REFUSE '%1'"_s.arg(RefusalText));
}

void TestRetriedStores::cleanupTestCase()
{
    m_desk.reset();
}

void TestRetriedStores::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A recorder for each row, so that an answer left in the queue by one row cannot reply to a
    // question of the next.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestRetriedStores::cleanup()
{
    // Needed here although a test may have called it already: a failed check leaves the test at
    // once with the trigger still in place, and the next refuse would then create a trigger whose
    // name is taken.
    stopRefusing();
    // Goes through the kinds of all the cards and not only the row's own, because openTyped
    // accepts a card only when it is the single window of its kind. The pickers follow, as a
    // failed step can leave one open.
    for (const TRetriedCard &row : retriedCards())
        Test_DiscardWindowsOfKinds({row.windowKind});
    Test_DiscardWindowsOfKinds({VellKind_GetRole, TGetCustF::WindowKind, TGetUser4IEmailF::WindowKind,
                                TSelEnshTypeF::WindowKind, RealEstateKindPicker});
    m_messages.reset();
}

void TestRetriedStores::everyCard()
{
    QTest::addColumn<QString>("card");
    // The rows come in the order of the hash, which can differ between runs, so no row may count
    // on another having run before it.
    for (auto it = retriedCards().cbegin(); it != retriedCards().cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

int TestRetriedStores::count(const QString &table)
{
    // The name is written into the statement itself, since SQL takes no parameter in place of a
    // table name.
    return m_office.query(u"select count(*) from %1"_s.arg(table)).rows.at(0).at(0).toInt();
}

int TestRetriedStores::generatorValue(const QString &generator)
{
    // A step of 0 reads the generator's current value without drawing one, and RDB$DATABASE is
    // used because it has exactly one row. Generators stand outside transactions in Firebird: an
    // ID drawn for a store that was then rolled back still counts here, which is how the test
    // notices it.
    return m_office.query(u"select gen_id(%1, 0) from RDB$DATABASE"_s.arg(generator)).rows.at(0).at(0).toInt();
}

// A trigger of the test's own makes the server refuse the table's rows.
void TestRetriedStores::refuse(const QString &table, const QString &when)
{
    // The argument when is "before insert" or "before delete". The exception comes before the row
    // is written or removed, so the statement fails and the table stays as it was. The trigger has
    // one fixed name, so only one table can be refused at a time, and stopRefusing has to come
    // between two calls.
    m_office.execute(u"create trigger TRG_TEST_REFUSE for %1 active %2 position 0 as begin exception E_TEST_REFUSE; end"_s
                         .arg(table, when));
    // With a right of its own to the exception, the trigger does not depend on the rights of the
    // user whose card stores or deletes.
    m_office.execute(u"grant usage on exception E_TEST_REFUSE to trigger TRG_TEST_REFUSE"_s);
    m_refusing = true;
}

void TestRetriedStores::stopRefusing()
{
    // cleanup calls this after each row, also when nothing was refused or the test has dropped the
    // trigger itself, and dropping a trigger that does not exist is an error.
    if (!m_refusing)
        return;
    m_refusing = false;
    m_office.execute(u"drop trigger TRG_TEST_REFUSE"_s);
}

TVell_OneRecF *TestRetriedStores::openTyped(const TRetriedCard &row, QWidget *&storeKeysTo)
{
    row.open(*m_messages, m_office);
    TOxalArrayOfForm open;
    Get_OpenWindowsByKind(row.windowKind, open);
    // Exactly one window of the kind must be open. With none the card did not open, and with two
    // it would be unclear which of them is new; both cases give null, as does a window that is not
    // a record card.
    auto *card = open.size() == 1 ? qobject_cast<TVell_OneRecF *>(open.at(0)) : nullptr;
    if (!card || !QTest::qWaitForWindowExposed(card, 60000))
        return nullptr;
    card->activateWindow();
    // Typing needs the focus, so it follows the activation. The edit handed out here is meant for
    // use only when the returned card is not null.
    storeKeysTo = row.type(*card);
    return storeCommandShown(*card, row.storeKey) ? card : nullptr;
}

TVell_OneRecF *TestRetriedStores::storedCard(const TRetriedCard &row)
{
    QWidget *keys = nullptr;
    TVell_OneRecF *card = openTyped(row, keys);
    if (!card)
        return nullptr;
    QTest::keyClick(keys, row.storeKey.key(), row.storeKey.keyboardModifiers());
    // The mode changes from new to existing once the store has gone through. A refused or
    // unfinished store therefore gives null, and the QVERIFY of the caller ends the test there.
    return card->open_mode == TVell_OneRecF::ModeExisting ? card : nullptr;
}

// The shown button of the action, on whichever of the card's tool bars it
// is, in a card wide enough to show every button.
void TestRetriedStores::clickToolButton(TVell_OneRecF *card, QAction *action)
{
    // A tool bar hides the buttons it has no room for, and isVisible would miss them. The posted
    // events are sent before the search, because the new width reaches the tool bars' layout
    // through them. The 1300 still fits the desk, which is opened 1366 wide.
    card->resize(1300, card->height());
    QCoreApplication::sendPostedEvents();
    QToolButton *shown = nullptr;
    for (QToolButton *button : card->findChildren<QToolButton *>())
        if (button->defaultAction() == action && button->isVisible())
            shown = button;
    QVERIFY2(shown, qPrintable(action->text()));
    QTest::mouseClick(shown, Qt::LeftButton);
}

void TestRetriedStores::refusedStoreRepeatedWritesOneRecord_data()
{
    everyCard();
}

// Say the generator stands at 41. The refused store draws 42 and writes no row; the repeated one
// must write under the same 42, so the generator still reads 42, the card's rec_id is 42 and the
// table has one row more. A card that drew again for its second attempt would leave the generator
// at 43 and fail.
void TestRetriedStores::refusedStoreRepeatedWritesOneRecord()
{
    QFETCH(QString, card);
    const TRetriedCard &row = retriedCards().value(card);
    // Counts and generators are read before the card opens, so that an ID counts as drawn whether
    // the card takes it on opening or on storing.
    const int before = count(row.table);
    const int drawnBefore = generatorValue(row.generator);
    QList<int> alongsideBefore, alongsideDrawnBefore;
    for (const TDrawnAlongside &other : row.alongside) {
        alongsideBefore.append(count(other.table));
        alongsideDrawnBefore.append(generatorValue(other.generator));
    }
    QWidget *keys = nullptr;
    TVell_OneRecF *window = openTyped(row, keys);
    QVERIFY(window);
    // The trigger comes after opening and typing, so that it meets the store and nothing before
    // it. The messages are cleared for the same reason: the last one is then about the store.
    refuse(row.table, u"before insert"_s);
    m_messages->clear();
    QTest::keyClick(keys, row.storeKey.key(), row.storeKey.keyboardModifiers());
    QVERIFY2(m_messages->last().text.contains(RefusalText), qPrintable(m_messages->last().text));
    // The card must still hold its record as new. If it took the record for stored, the second key
    // would not insert the row that is missing.
    QCOMPARE(window->open_mode, TVell_OneRecF::ModeNew);
    QCOMPARE(count(row.table), before);
    stopRefusing();
    QTest::keyClick(keys, row.storeKey.key(), row.storeKey.keyboardModifiers());
    QCOMPARE(window->open_mode, TVell_OneRecF::ModeExisting);
    QCOMPARE(count(row.table), before + 1);
    QCOMPARE(generatorValue(row.generator), drawnBefore + 1);
    QCOMPARE(window->rec_id.toInt(), drawnBefore + 1);
    // The records written beside the card's own follow the same rule: after two attempts there is
    // one more row and one more drawn ID, as with the one stamp line of a purchase.
    for (qsizetype i = 0; i < row.alongside.size(); ++i) {
        QCOMPARE(count(row.alongside.at(i).table), alongsideBefore.at(i) + 1);
        QCOMPARE(generatorValue(row.alongside.at(i).generator), alongsideDrawnBefore.at(i) + 1);
    }
}

void TestRetriedStores::historyAfterAStoreShowsTheDatabasesTimes_data()
{
    everyCard();
}

void TestRetriedStores::historyAfterAStoreShowsTheDatabasesTimes()
{
    QFETCH(QString, card);
    const TRetriedCard &row = retriedCards().value(card);
    TVell_OneRecF *window = storedCard(row);
    QVERIFY(window);
    // Comes before the query, which takes the names of the two time columns from the card.
    window->Make_UserWhen_Fld();
    const TOxalTableImage stored = m_office.query(
        u"select %1, %2 from %3 where %4 = ?"_s.arg(window->FldWhenIns, window->FldWhenUpd, row.table, row.keyColumn),
        {window->rec_id.toInt()});
    QCOMPARE(stored.rows.size(), 1);
    const QDateTime inserted = stored.rows.at(0).at(0).toDateTime();
    QVERIFY(inserted.isValid());
    // Drops what opening and storing have recorded, so that the count of 1 below stands for the
    // history alone.
    m_messages->clear();
    clickToolButton(window, window->DorecInfoL);
    QCOMPARE(m_messages->count(), 1);
    const QString history = m_messages->last().text;
    // The history is a text, so the time read from the database is turned into one before it is
    // looked for. A card that showed a time of its own would fail here as soon as the two differ
    // in what is displayed.
    QVERIFY2(history.contains(Vell_RecordHistoryTime(Oxal_FromQDateTime(inserted))), qPrintable(history));
    QVERIFY2(!history.contains(u"1899"_s), qPrintable(history));
}

void TestRetriedStores::refusedDeletionKeepsTheCardOpen_data()
{
    everyCard();
}

void TestRetriedStores::refusedDeletionKeepsTheCardOpen()
{
    QFETCH(QString, card);
    const TRetriedCard &row = retriedCards().value(card);
    TVell_OneRecF *window = storedCard(row);
    QVERIFY(window);
    const int id = window->rec_id.toInt();
    const int before = count(row.table);
    // Put in place after the record is stored, and for deletes only, so the card has a real row to
    // delete and the server alone stands in the way.
    refuse(row.table, u"before delete"_s);
    m_messages->clear();
    // Enough answers for a card that asks up to three questions before it deletes. One that asks
    // fewer leaves the rest in the queue, which goes with the recorder in cleanup.
    for (int question = 0; question < 3; ++question)
        m_messages->queueAnswer(2);
    clickToolButton(window, window->DoDeleteL);
    // A window closed with deleteLater would still be in memory at this point. Carrying out the
    // waiting deletions now makes a card that closed by mistake disappear before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(count(row.table), before);
    // The lookup comes before the checks that read from window, because the pointer would be
    // dangling if the card had been deleted. It also shows that the card is still registered under
    // its record's ID.
    QCOMPARE(Find_WindowForm(row.windowKind, id), window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->Deleted);
    QVERIFY(m_messages->count() > 0);
    QVERIFY2(m_messages->last().text.contains(RefusalText), qPrintable(m_messages->last().text));
}

QTEST_MAIN(TestRetriedStores)
#include "tst_RetriedStores.moc"
