// The document-template types against the test office, offscreen: the card's
// generation and sheet, the definitions and the template name as stored, the
// refresh of an open list and the notice to a second workstation, the refused
// deletion, the picker's active types and its cancel, the sheet through an
// .xls file and back, and the card of a user without the types' rights.

#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>
#include <TavrionSpreadsheets.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ButEdit.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AllAutoDocTypesF.h>
#include <Vell_AutoDocSheet.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_EditorFrame.h>
#include <Vell_OneDikogTypeF.h>
#include <Vell_SetupDocuments.h>
#include <Vell_UserRightsLoad.h>

#include <QCheckBox>
#include <QFile>
#include <QUrl>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// In a stored definition the separator follows each cell, the last one included, and the marker
// replaces a line break inside a cell.
const QString adtTypesSep = Vell_AutoDocFieldSeparator;
const QString adtTypesMark = Vell_AutoDocLineBreakMarker;

// A cell that was never filled has no item, so one is created first; the table takes ownership of
// it.
void adtSetCell(TVell_AutoDocSheet *sheet, int row, int column, const QString &text)
{
    if (!sheet->item(row, column))
        sheet->setItem(row, column, new QTableWidgetItem);
    sheet->item(row, column)->setText(text);
}

// A missing item and an empty text both read as an empty string, so callers need not tell them
// apart.
QString adtCell(const TVell_AutoDocSheet *sheet, int row, int column)
{
    const QTableWidgetItem *cell = sheet->item(row, column);
    return cell ? cell->text() : QString();
}

// The answer of the next file dialog: the given file, or a cancel.
class TAdtFileAnswer
{
public:
    // The runner keeps a pointer to this object, which is why copying is deleted. The dialog is
    // copied into asked before the file name is filled in, so a test can check the title and
    // filter the caller had set. An empty file name makes the runner return false, the cancel.
    explicit TAdtFileAnswer(const QString &file)
        : m_previous(Oxal_SetFileDialogRunner([this, file](TOxalFileDialog &dialog, QWidget *) {
              asked = dialog;
              dialog.FileName = file;
              return !file.isEmpty();
          }))
    {
    }
    ~TAdtFileAnswer() { Oxal_SetFileDialogRunner(m_previous); }
    TAdtFileAnswer(const TAdtFileAnswer &) = delete;
    TAdtFileAnswer &operator=(const TAdtFileAnswer &) = delete;

    // Declared before m_previous, so it is already constructed when the runner that writes to it
    // is installed.
    TOxalFileDialog asked;

private:
    TOxalFileDialogRunner m_previous;
};

} // namespace

// All tests share one office database and the rows they insert stay there, so counts are compared
// with a count taken in the same test, or narrowed to one ID or name, and never with a fixed
// total.
class TestAutoDocTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void generationDecidesTheSheet_data();
    void generationDecidesTheSheet();
    void newCardStoresWhatWasTyped();
    void emptyAttributeCellEndsTheDefinitions();
    void storingRefusesAnEmptyDescriptionOrTemplate_data();
    void storingRefusesAnEmptyDescriptionOrTemplate();
    void storedTypeReachesTheListAndTheOtherWorkstation();
    void definitionsNotShownAreKept();
    void listOpensTheCardOfItsRow();
    void listReloadsOnAnotherWorkstationsNotice();
    void deletionRefusedWhileDocumentsUseTheType();
    void deletionOfAnUnusedType();
    void pickerOffersActiveTypesOnly();
    void pickedTypeComesBackWithItsGeneration();
    void pickerOfTheOldListsWidthNarrows_data();
    void pickerOfTheOldListsWidthNarrows();
    void actionTypeTakenFromThePicker();
    void sheetThroughExcelAndBack();
    void templateOpensWithoutItsQuotes();
    void cardReadOnlyWithoutTheTypesRights();

private:
    int insertType(const QString &name, const QString &inserted, const QString &definition = {},
                   const QString &active = u"+"_s);
    TOneDikogTypeF *openCard(int id);
    TOneDikogTypeF *newCardWithNameAndTemplate(const QString &name);
    TAllAutoDocTypesF *openList();
    int typeCount(const QString &where);
    QList<int> noticesOf(int id, int count);

    // Declared first, so it is destroyed after the desk and the workstation that were built on it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TTestWorkstation> m_giorgos;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Pairs of record ID and action, appended by the hook set in initTestCase and kept across
    // tests; noticesOf picks out the record it needs.
    QList<QPair<int, int>> m_notices;
    QTemporaryDir m_dir;
};

void TestAutoDocTypes::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The routes and window kinds of the documents have to be registered before a test opens a
    // list or a card through them.
    Vell_SetupDocuments(*m_desk->info.Registry);
    m_giorgos = std::make_unique<TTestWorkstation>(m_office, u"PC-02"_s);
    // This workstation takes in its notices only when drain() is called, which noticesOf does in
    // its loop.
    QVERIFY(m_giorgos->logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    m_giorgos->dm.NoticeHooks.OnRecord(TOneDikogTypeF::TypesTableID,
                                       [this](int id, int action) { m_notices.append({id, action}); });
    // The second workstation was brought up after the desk, so the desk is made current again
    // before windows are opened.
    m_desk->makeCurrent();
}

// The actions of the notices of the type that the second workstation has
// received, once `count` of them arrived.
QList<int> TestAutoDocTypes::noticesOf(int id, int count)
{
    QList<int> actions;
    QDeadlineTimer deadline(60000);
    // The list is rebuilt on each pass from everything received so far, so it can hold more than
    // count entries. When the minute runs out the shorter list is returned, and the caller's
    // comparison shows what was missing.
    while (!deadline.hasExpired()) {
        m_giorgos->dm.drain();
        actions.clear();
        for (const auto &[record, action] : std::as_const(m_notices))
            if (record == id)
                actions.append(action);
        if (actions.size() >= count)
            break;
        QTest::qWait(20);
    }
    return actions;
}

void TestAutoDocTypes::cleanupTestCase()
{
    m_giorgos.reset();
    m_desk.reset();
}

void TestAutoDocTypes::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A new recorder for each test keeps queued answers and the last message from leaking into the
    // next one.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestAutoDocTypes::cleanup()
{
    // Several cards may be open at once, for example a stored type and a new one, so each kind is
    // discarded until none is found. The recorder is dropped only after that, so it still takes
    // any message raised while the windows close.
    for (int kind : {VellKind_AutoDocTypeCard, VellKind_AutoDocTypes, VellKind_AutoDocTypePicker})
        while (FindOpenWindow(kind, 0) > 0)
            Test_DiscardWindowOfKind(kind);
    QTRY_COMPARE(FindOpenWindow(VellKind_AutoDocTypeCard, 0), -1);
    m_messages.reset();
}

// Writes the row by SQL, past the card, so no notice goes out and a list already open does not
// show it. The ID is drawn from the generator first so that it can be returned. The inserted time
// matters: it decides the generation of the type.
int TestAutoDocTypes::insertType(const QString &name, const QString &inserted, const QString &definition,
                                 const QString &active)
{
    const int id = m_office.query(u"select gen_id(GEN_ADT_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_AUTODOC_TYPES (ADT_ID, ADT_ACTIVE, ADT_NAME, ADT_FNAME, ADT_DEFINITION, "
                     "ADT_WHEN_INS) values (?, ?, ?, '/srv/t.rtf', ?, ?)"_s,
                     {id, active, name, definition, inserted});
    return id;
}

// The condition is pasted into the statement as it stands; 1=1 counts the whole table.
int TestAutoDocTypes::typeCount(const QString &where)
{
    return m_office.query(u"select count(*) from T_AUTODOC_TYPES where "_s + where).rows.at(0).at(0).toInt();
}

// Null when the card could not be shown, which callers check. The result of the wait is dropped,
// as the tests check the card's state themselves.
TOneDikogTypeF *TestAutoDocTypes::openCard(int id)
{
    TOneDikogTypeF *card = Vell_ShowAutoDocTypeCard(id);
    if (card)
        (void)QTest::qWaitForWindowExposed(card, 60000);
    return card;
}

// Fills the two fields without which storing is refused, so a test can go straight to the part it
// is about.
TOneDikogTypeF *TestAutoDocTypes::newCardWithNameAndTemplate(const QString &name)
{
    TOneDikogTypeF *card = openCard(TVell_OneRecF::NewRecordID);
    if (!card)
        return nullptr;
    TTestWindowDriver::typeText(card->NameEd, name);
    card->FNameEd->SetText(u"/srv/t.rtf"_s);
    return card;
}

TAllAutoDocTypesF *TestAutoDocTypes::openList()
{
    // Goes through the registered route, as a menu would, so the window has to be looked up by its
    // type afterwards.
    m_desk->info.Registry->Routes.Documents.Vell_ShowAutoDocTypes.Run(u"Ορισμός Τύπων"_s);
    return Test_ShownWindow<TAllAutoDocTypesF>();
}

void TestAutoDocTypes::generationDecidesTheSheet_data()
{
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("v4");
    QTest::addColumn<int>("columns");
    // The limit itself still belongs to the earlier generation: midnight of 1 January 2014 gives
    // eight columns, one second later gives the fourth generation with seven.
    QTest::newRow("at the start date") << u"2014-01-01 00:00:00"_s << false << 8;
    QTest::newRow("a second later") << u"2014-01-01 00:00:01"_s << true << 7;
}

void TestAutoDocTypes::generationDecidesTheSheet()
{
    QFETCH(QString, inserted);
    QFETCH(bool, v4);
    QFETCH(int, columns);
    // Three cells only. Row 0 of the sheet is the heading, so they land in row 1, columns 0 to 2,
    // and the remaining columns must come up empty.
    const QString definition = u"0"_s + adtTypesSep + u"STR"_s + adtTypesSep + u"KEY"_s + adtTypesSep;
    TOneDikogTypeF *card = openCard(insertType(u"Τύπος "_s + inserted, inserted, definition));
    QVERIFY(card);
    QCOMPARE(card->Generation() == TVell_AutoDocGeneration::Fourth, v4);
    // The definitions stay hidden until EditDefsL is triggered, which is also what makes the
    // import and export actions visible.
    QVERIFY(card->DefPages->isHidden());
    QVERIFY(!card->ImportXlsL->isVisible());
    card->EditDefsL->trigger();
    QVERIFY(card->DefPages->isVisible());
    QVERIFY(card->ImportXlsL->isVisible() && card->ExportXlsL->isVisible());
    QCOMPARE(card->Sheet->columnCount(), columns);
    QCOMPARE(card->DefPages->isTabVisible(1), v4);
    QCOMPARE(adtCell(card->Sheet, 0, 0), v4 ? u"Attr"_s : u"Επανάληψη"_s);
    QVERIFY(card->Sheet->item(0, 0)->font().bold());
    QCOMPARE(card->Sheet->item(0, 0)->foreground().color(), QColor(0x80, 0, 0));
    // Column 6 is the last of seven in the fourth generation and gets 150; in the eight-column
    // sheet the same index is a narrow one of 10.
    QCOMPARE(card->Sheet->columnWidth(6), v4 ? 150 : 10);
    QCOMPARE(adtCell(card->Sheet, 1, 2), u"KEY"_s);
    QCOMPARE(adtCell(card->Sheet, 1, columns - 1), QString());
    QCOMPARE(card->BasCaption(), u"Τύπος Παραγομένου Δικογράφου: [%1]"_s.arg(card->rec_id.toInt()));
}

void TestAutoDocTypes::newCardStoresWhatWasTyped()
{
    TOneDikogTypeF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέος Τύπος Παραγομένου Δικογράφου"_s);
    // Focus may arrive only after the window is activated, hence the retry.
    QTRY_COMPARE(card->focusWidget(), card->NameEd);
    QVERIFY(card->ActiveCh->isChecked());
    QCOMPARE(card->Generation(), TVell_AutoDocGeneration::Fourth);
    QCOMPARE(card->FNameEd->Dialog().Filter, u"Πρότυπα Αρχεία RTF (*.rtf)|*.rtf"_s);
    TTestWindowDriver::typeText(card->NameEd, u"Αίτηση Ασφαλιστικών"_s);
    // The quotes are typed on purpose: the stored file name must come back without them.
    TTestWindowDriver::typeText(card->FNameEd->Edit(), u"\"/srv/t.rtf\""_s);
    card->EditDefsL->trigger();
    // The last cell mixes both kinds of line break, and each must become a single marker, giving
    // a, marker, b, marker, c. The two empty cells before it must still leave their separators, or
    // later cells would shift left when read back.
    const QStringList cells{u"0"_s, u"STRBIG"_s, u"FACTS"_s, u"Ιστορικό"_s, {}, {}, u"a\r\nb\nc"_s};
    for (int column = 0; column < cells.size(); ++column)
        adtSetCell(card->Sheet, 1, column, cells.at(column));
    card->ScriptEd->setPlainText(u"begin\nend."_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    QCOMPARE(card->BasCaption(), u"Τύπος Παραγομένου Δικογράφου: [%1]"_s.arg(id));
    const TOxalTableImage row = m_office.query(
        u"select ADT_FNAME, ADT_DEFINITION, ADT_SCRIPT, ADT_ACTIVE, ADT_USER_INS, ADT_DEF_USER_UPD, ADT_NAME "
        "from T_AUTODOC_TYPES where ADT_ID = ?"_s, {id});
    QCOMPARE(row.rows.size(), 1);
    QCOMPARE(row.rows.at(0).at(0).toString(), u"/srv/t.rtf"_s);
    QCOMPARE(row.rows.at(0).at(1).toString(), u"0"_s + adtTypesSep + u"STRBIG"_s + adtTypesSep + u"FACTS"_s + adtTypesSep
                                                  + u"Ιστορικό"_s + adtTypesSep + adtTypesSep + adtTypesSep + u"a"_s
                                                  + adtTypesMark + u"b"_s + adtTypesMark + u"c"_s + adtTypesSep);
    QCOMPARE(row.rows.at(0).at(2).toString(), u"begin\nend."_s);
    QCOMPARE(row.rows.at(0).at(3).toString(), u"+"_s);
    QCOMPARE(row.rows.at(0).at(4).toInt(), m_desk->client.user.User_id);
    // The definitions carry their own user column, filled here because the sheet was shown and
    // edited.
    QCOMPARE(row.rows.at(0).at(5).toInt(), m_desk->client.user.User_id);
    QCOMPARE(row.rows.at(0).at(6).toString(), u"Αίτηση Ασφαλιστικών"_s);
    // Shown again, the cell holds line feeds.
    Test_DiscardWindowOfKind(VellKind_AutoDocTypeCard);
    TOneDikogTypeF *again = openCard(id);
    QVERIFY(again);
    again->EditDefsL->trigger();
    QCOMPARE(adtCell(again->Sheet, 1, 6), u"a\nb\nc"_s);
    QCOMPARE(again->ScriptEd->toPlainText(), u"begin\nend."_s);
}

// A row whose first cell is empty ends the definitions. Row 1 lacks it, so row 2 is dropped as
// well although it is complete, and nothing is stored.
void TestAutoDocTypes::emptyAttributeCellEndsTheDefinitions()
{
    TOneDikogTypeF *card = newCardWithNameAndTemplate(u"Χωρίς Ορισμούς"_s);
    QVERIFY(card);
    card->EditDefsL->trigger();
    adtSetCell(card->Sheet, 1, 1, u"STR"_s);
    adtSetCell(card->Sheet, 2, 0, u"0"_s);
    adtSetCell(card->Sheet, 2, 1, u"STR"_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    // Null and an empty text count as the same outcome here, so coalesce folds them together.
    const TOxalTableImage row =
        m_office.query(u"select coalesce(ADT_DEFINITION, '') from T_AUTODOC_TYPES where ADT_ID = ?"_s,
                       {card->rec_id.toInt()});
    QCOMPARE(row.rows.at(0).at(0).toString(), QString());
}

void TestAutoDocTypes::storingRefusesAnEmptyDescriptionOrTemplate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank description") << u"   "_s << u"/srv/t.rtf"_s << u"Κενή Περιγραφή!"_s;
    // The check comes after the quotes are removed, so a pair of quotes with nothing between them
    // counts as no template. Likewise three spaces count as no description.
    QTest::newRow("template of quotes only") << u"Αγωγή"_s << u"\"\""_s << u"Μη Ορισθέν Πρότυπο!"_s;
}

void TestAutoDocTypes::storingRefusesAnEmptyDescriptionOrTemplate()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, message);
    const int before = typeCount(u"1=1"_s);
    TOneDikogTypeF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    TTestWindowDriver::typeText(card->NameEd, name);
    card->FNameEd->SetText(file);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 0);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(typeCount(u"1=1"_s), before);
    // A refused store leaves the card on a new record, so the user can complete it and store
    // again.
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
}

void TestAutoDocTypes::storedTypeReachesTheListAndTheOtherWorkstation()
{
    TAllAutoDocTypesF *list = openList();
    QVERIFY(list);
    QCOMPARE(list->BasCaption(), u"Τύποι Παραγομένων Δικογράφων"_s);
    // Taken before the card is stored, as the baseline for the row that the open list must gain by
    // itself.
    const int shown = list->VQ->recordCount();
    QCOMPARE(shown, typeCount(u"1=1"_s));
    TOneDikogTypeF *card = newCardWithNameAndTemplate(u"Ανακοπή"_s);
    QVERIFY(card);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    QCOMPARE(typeCount(u"ADT_NAME = 'Ανακοπή'"_s), 1);
    QTRY_COMPARE(list->VQ->recordCount(), shown + 1);
    // A new type is action 1. The second wait below asks for two notices because the list returned
    // is cumulative.
    QCOMPARE(noticesOf(id, 1), (QList<int>{1}));
    // A change is action 8.
    TTestWindowDriver::typeText(card->CodeEd, u"ΑΝ"_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(noticesOf(id, 2), (QList<int>{1, 8}));
}

// Storing a card whose definitions were never opened must not rewrite them from a sheet that was
// not shown.
void TestAutoDocTypes::definitionsNotShownAreKept()
{
    const QString definition = u"0"_s + adtTypesSep + u"INT"_s + adtTypesSep;
    TOneDikogTypeF *card = openCard(insertType(u"Αμετάβλητοι Ορισμοί"_s, u"2020-05-05 10:00:00"_s, definition));
    QVERIFY(card);
    // A card opened on a stored type has to enter editing first; a new card takes text at once.
    card->DoEnterEditL->trigger();
    TTestWindowDriver::typeText(card->CodeEd, u"ΚΩΔ"_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage row =
        m_office.query(u"select ADT_DEFINITION, ADT_CODE, ADT_DEF_WHEN_UPD from T_AUTODOC_TYPES where ADT_ID = ?"_s,
                       {card->rec_id.toInt()});
    QCOMPARE(row.rows.at(0).at(0).toString(), definition);
    QCOMPARE(row.rows.at(0).at(1).toString(), u"ΚΩΔ"_s);
    // The definitions have their own time of change, and it stays null because only the code was
    // edited.
    QVERIFY(row.rows.at(0).at(2).isNull());
}

void TestAutoDocTypes::listOpensTheCardOfItsRow()
{
    const int id = insertType(u"Από τη Λίστα"_s, u"2020-05-05 10:00:00"_s);
    TAllAutoDocTypesF *list = openList();
    QVERIFY(list);
    // Locating the row also makes it the current one, and the Return key below acts on the current
    // row.
    QVERIFY(list->VQ->locate(u"ADT_ID"_s, id));
    QTest::keyClick(list->View1->table(), Qt::Key_Return);
    auto *card = qobject_cast<TOneDikogTypeF *>(Find_WindowForm(VellKind_AutoDocTypeCard, id));
    QVERIFY(card);
    QCOMPARE(card->NameEd->text(), u"Από τη Λίστα"_s);
    // The list's action opens a new type's card.
    list->AddNewL->trigger();
    QVERIFY(Find_WindowForm(VellKind_AutoDocTypeCard, TVell_OneRecF::NewRecordID));
    QVERIFY2(Test_RawColumnHeadings(*list->View1).isEmpty(), qPrintable(Test_RawColumnHeadings(*list->View1).join(u", "_s)));
}

void TestAutoDocTypes::listReloadsOnAnotherWorkstationsNotice()
{
    TAllAutoDocTypesF *list = openList();
    QVERIFY(list);
    const int id = insertType(u"Από Άλλο Σταθμό"_s, u"2020-05-05 10:00:00"_s);
    // Shows that the insert alone does not reach the open list, so the row found later can only
    // come from the reload.
    QVERIFY(!list->VQ->locate(u"ADT_ID"_s, id));
    // The notice is handed to the desk's registry directly, in place of one arriving from another
    // workstation.
    m_desk->info.Registry->Notices().DispatchRecord(TOneDikogTypeF::TypesTableID, id, 1);
    QTRY_VERIFY(list->VQ->locate(u"ADT_ID"_s, id));
}

void TestAutoDocTypes::deletionRefusedWhileDocumentsUseTheType()
{
    const int id = insertType(u"Σε Χρήση"_s, u"2020-05-05 10:00:00"_s);
    // Two documents, so that the count in the refusal text can be told from a mere yes or no.
    for (int document = 0; document < 2; ++document)
        m_office.execute(u"insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH) values (gen_id(GEN_ADOC_ID, 1), ?, 1)"_s,
                         {id});
    TOneDikogTypeF *card = openCard(id);
    QVERIFY(card);
    // Answers are queued before the trigger because the messages are asked and answered while it
    // runs. Answer 2 agrees to the deletion, as in deletionOfAnUnusedType; answer 1 closes the
    // refusal, which has a single button.
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(1);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->last().text,
             u"Μη αποδεκτή απόπειρα διαγραφής!\rΟ Τύπος Δικογράφου συνδέεται με 2  παραχθέντα δικόγραφα"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s}));
    QCOMPARE(typeCount(u"ADT_ID = %1"_s.arg(id)), 1);
    QVERIFY(!card->Deleted);
}

void TestAutoDocTypes::deletionOfAnUnusedType()
{
    const int id = insertType(u"Προς Διαγραφή"_s, u"2020-05-05 10:00:00"_s);
    TAllAutoDocTypesF *list = openList();
    QVERIFY(list);
    // The row must be seen in the list first, or its absence after the deletion would prove
    // nothing.
    QVERIFY(list->VQ->locate(u"ADT_ID"_s, id));
    TOneDikogTypeF *card = openCard(id);
    QVERIFY(card);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->last().text, u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    QCOMPARE(typeCount(u"ADT_ID = %1"_s.arg(id)), 0);
    QTRY_VERIFY(!list->VQ->locate(u"ADT_ID"_s, id));
    // Deletion is action 4, and it is the only notice of this ID because insertType sends none.
    QCOMPARE(noticesOf(id, 1), (QList<int>{4}));
}

void TestAutoDocTypes::pickerOffersActiveTypesOnly()
{
    const int inactive = insertType(u"Ανενεργός Τύπος"_s, u"2020-05-05 10:00:00"_s, {}, u"-"_s);
    TAllAutoDocTypesF *list = openList();
    QVERIFY(list);
    QVERIFY(list->VQ->locate(u"ADT_ID"_s, inactive));
    // These start at the opposite of what is expected, so the test fails if the handler never
    // runs.
    bool offered = true;
    bool listActionsShown = true;
    int shownRows = -1;
    // Registered before the call below, which returns only once the picker is closed. Returning
    // false ends the handler after one window.
    TTestWindowDriver::answer<TAllAutoDocTypesF>(VellKind_AutoDocTypePicker, [&](TAllAutoDocTypesF *picker) {
        offered = picker->VQ->locate(u"ADT_ID"_s, inactive);
        shownRows = picker->VQ->recordCount();
        listActionsShown = picker->AddNewL->isVisible() || picker->EditCardL->isVisible() || picker->DoExportL->isVisible();
        picker->ExitL->trigger();
        return false;
    });
    // Filled with other values beforehand to show that a cancel clears both outputs as well as
    // returning -1.
    QString name = u"old"_s;
    bool v4 = true;
    QCOMPARE(Vell_SelectAutoDocType(40, 60, name, v4), -1);
    QVERIFY(!offered);
    QVERIFY(!listActionsShown);
    QCOMPARE(shownRows, typeCount(u"ADT_ACTIVE = '+'"_s));
    QVERIFY(name.isEmpty());
    QVERIFY(!v4);
}

void TestAutoDocTypes::pickedTypeComesBackWithItsGeneration()
{
    const int earlier = insertType(u"Παλαιός Τύπος"_s, u"2013-06-01 09:00:00"_s);
    TTestWindowDriver::answer<TAllAutoDocTypesF>(VellKind_AutoDocTypePicker, [earlier](TAllAutoDocTypesF *picker) {
        // If the row is missing the picker is closed anyway, so the call returns and the
        // comparison fails instead of waiting forever.
        if (picker->VQ->locate(u"ADT_ID"_s, earlier))
            QTest::keyClick(picker->View1->table(), Qt::Key_Return);
        else
            picker->ExitL->trigger();
        return false;
    });
    QString name;
    bool v4 = true;
    QCOMPARE(Vell_SelectAutoDocType(40, 60, name, v4), earlier);
    QCOMPARE(name, u"Παλαιός Τύπος"_s);
    QVERIFY(!v4);
    // One open picker at a time: a second call answers 0 at once.
    int second = -1;
    TTestWindowDriver::answer<TAllAutoDocTypesF>(VellKind_AutoDocTypePicker, [&second](TAllAutoDocTypesF *picker) {
        QString again;
        bool againV4 = false;
        // Called from inside the open picker. Starting from -1 keeps the expected 0 apart from a
        // handler that never ran; -1 as a return value means a cancel, and a positive one is the
        // chosen ID.
        second = Vell_SelectAutoDocType(0, 0, again, againV4);
        picker->ExitL->trigger();
        return false;
    });
    QCOMPARE(Vell_SelectAutoDocType(40, 60, name, v4), -1);
    QCOMPARE(second, 0);
}

void TestAutoDocTypes::pickerOfTheOldListsWidthNarrows_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("restored");
    QTest::newRow("below the range") << 686 << 686;
    // Both ends belong to the range: 687 and 696 come back as 400, while their neighbours 686 and
    // 697 come back unchanged.
    QTest::newRow("first of the range") << 687 << 400;
    QTest::newRow("last of the range") << 696 << 400;
    QTest::newRow("above the range") << 697 << 697;
}

// A picker closed at a width is opened again at that width, unless the
// width is the old list's.
void TestAutoDocTypes::pickerOfTheOldListsWidthNarrows()
{
    QFETCH(int, stored);
    QFETCH(int, restored);
    int opened = 0;
    int width = -1;
    TTestWindowDriver::answer<TAllAutoDocTypesF>(VellKind_AutoDocTypePicker, [&](TAllAutoDocTypesF *picker) {
        // The same handler serves both openings. The first sets the width that closing the picker
        // saves, the second only reads the width it was given.
        if (++opened == 2)
            width = picker->width();
        else
            picker->SetClientSize(stored, 300);
        picker->ExitL->trigger();
        // True after the first opening keeps the handler in place for the second.
        return opened < 2;
    });
    QString name;
    bool v4 = false;
    Vell_SelectAutoDocType(10, 10, name, v4);
    // The first picker must be gone, since a call made while one is open returns 0 without showing
    // a window.
    QTRY_COMPARE(FindOpenWindow(VellKind_AutoDocTypePicker, 0), -1);
    Vell_SelectAutoDocType(10, 10, name, v4);
    QCOMPARE(width, restored);
}

void TestAutoDocTypes::actionTypeTakenFromThePicker()
{
    TOneDikogTypeF *card = newCardWithNameAndTemplate(u"Με Ενέργεια"_s);
    QVERIFY(card);
    card->EnCategB->click();
    QTRY_VERIFY(Find_WindowForm(293, 0));
    QVERIFY(Find_WindowForm(293, 0)->BasCaption().contains(u"Επιλογή Ενεργειών"_s));
    // The test plays the part of the action window: the chosen value goes into Var_Arr[0] first,
    // because the card's CallBack takes it from there, and the callback then also closes that
    // window.
    Appl_Info->Var_Arr[0] = 72;
    card->CallBack(Find_WindowForm(293, 0), 293, nullptr);
    QCOMPARE(card->EnCategB->IntValue, 72);
    QTRY_VERIFY(!Find_WindowForm(293, 0));
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(m_office.query(u"select ADT_EN_CATEG from T_AUTODOC_TYPES where ADT_ID = ?"_s, {card->rec_id.toInt()})
                 .rows.at(0).at(0).toInt(),
             72);
}

void TestAutoDocTypes::sheetThroughExcelAndBack()
{
    // Holds the cells most easily damaged on the way: a bar, a line break inside a cell, Greek
    // text and empty cells at the end of a row.
    const QString definition =
        Vell_AutoDocEncode({{u"1"_s, u"STR"_s, u"ANTI"_s, u"Αντίδικος"_s, u"#POLYMORFNAME__2__1"_s, u"2|1"_s, u"x\ny"_s},
                            {u"0"_s, u"DATE"_s, u"D"_s, u"Ημερομηνία"_s, u"#DATE"_s, {}, {}}},
                           TVell_AutoDocGeneration::Fourth);
    TOneDikogTypeF *source = openCard(insertType(u"Προς Εξαγωγή"_s, u"2020-05-05 10:00:00"_s, definition));
    QVERIFY(source);
    source->EditDefsL->trigger();
    const QString file = m_dir.filePath(u"orismoi.xls"_s);
    {
        // The inner block limits the answer to this one dialog; the previous runner is back before
        // the import sets its own.
        TAdtFileAnswer answer(file);
        QVERIFY(source->ExportXlsLExecute());
        QCOMPARE(answer.asked.Title, u"Εξαγωγή Παραμέτρων του συγκεκριμένου Είδους Δικογράφου"_s);
        QCOMPARE(answer.asked.Filter, u"Αρχεία xls (*.xls)|*.xls"_s);
    }
    QHash<QString, QList<QStringList>> tables;
    QString error;
    // Reading the file with a separate reader checks the export on its own, so matching errors in
    // export and import cannot cancel out.
    QVERIFY2(TavrionSpreadsheets::readAsCalc({file}, tables, error), qPrintable(error));
    const QList<QStringList> calc = tables.value(file);
    QVERIFY(calc.size() >= 3);
    QCOMPARE(calc.at(0).value(0), u"Attr"_s);
    QCOMPARE(calc.at(1).value(3), u"Αντίδικος"_s);

    TOneDikogTypeF *target = newCardWithNameAndTemplate(u"Από Εισαγωγή"_s);
    QVERIFY(target);
    target->EditDefsL->trigger();
    {
        TAdtFileAnswer answer(file);
        QVERIFY(target->ImportXlsLExecute());
        QCOMPARE(answer.asked.Title, u"Εισαγωγή Παραμέτρων του συγκεκριμένου Είδους Δικογράφου"_s);
    }
    QCOMPARE(adtCell(target->Sheet, 0, 0), u"Attr"_s);
    QVERIFY(target->Sheet->item(0, 0)->font().bold());
    // Compared as one encoded string, which covers each cell, the line break and the end of the
    // rows at once.
    QCOMPARE(target->Sheet->Definition(), definition);
    target->DoStoreRecL->trigger();
    QCOMPARE(target->Update_res, 1);
    QCOMPARE(m_office.query(u"select ADT_DEFINITION from T_AUTODOC_TYPES where ADT_ID = ?"_s,
                            {target->rec_id.toInt()}).rows.at(0).at(0).toString(),
             definition);
}

void TestAutoDocTypes::templateOpensWithoutItsQuotes()
{
    // A name with a space and Greek letters also checks that the path survives being turned into a
    // URL and back.
    const QString templateFile = m_dir.filePath(u"Πρότυπο Αγωγής.rtf"_s);
    QFile file(templateFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 }");
    file.close();
    QStringList opened;
    // Records the file in place of opening it; the previous opener is put back before the result
    // is compared.
    const auto previous = Oxal_SetLinkOpener([&opened](const QUrl &url) { opened << url.toLocalFile(); });
    TOneDikogTypeF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    // An empty template name opens nothing.
    card->OpenTemplL->trigger();
    card->FNameEd->SetText(u"\""_s + templateFile + u"\""_s);
    card->OpenTemplL->trigger();
    Oxal_SetLinkOpener(previous);
    // Exactly one entry also shows that the first trigger, with no template name, reached the
    // opener not at all.
    QCOMPARE(opened, QStringList{templateFile});
}

void TestAutoDocTypes::cardReadOnlyWithoutTheTypesRights()
{
    const int id = insertType(u"Μόνο Ανάγνωση"_s, u"2020-05-05 10:00:00"_s);
    const int role = m_desk->client.user.User_Role;
    // Changing the role's row is not enough: the current user's rights are held in memory and have
    // to be loaded again.
    const auto setRights = [&](int value) {
        m_office.execute(u"update T_ROLE_SELECTIONS set RSE_I_INSERT = ?, RSE_I_UPDATE = ?, RSE_I_DELETE = ? where "
                         "RSE_ROLE_ID = ? and RSE_SEL_ID = 38"_s,
                         {value, value, value, role});
        Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, m_desk->client.user, false, false);
    };
    setRights(0);
    TOneDikogTypeF *card = openCard(id);
    // Given back as soon as the card is open and before any check, so a failure here does not
    // leave later tests without rights. The card stays read-only even so, because it took the
    // rights when it was opened.
    setRights(1);
    QVERIFY(card);
    QVERIFY(!card->DoEnterEditL->isEnabled());
    QVERIFY(!card->DoDeleteL->isEnabled());
    QVERIFY(!card->FieldPanel->isEnabled());
}

QTEST_MAIN(TestAutoDocTypes)
#include "tst_AutoDocTypes.moc"
