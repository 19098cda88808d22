// The case card on the offscreen platform against a real server of the test
// office, behind a recording proxy that counts what travelled: the read in
// one request, the store's checks in their order, the new IDs drawn in one
// request per table, the write-back in one call, and the persons' rules.

#include <Tavrion_LayoutCheck.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_BitBtn.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_CommonScript.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Oxal_Script.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_CaseAccess.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>
#include <Vell_YpRec.h>
#include <Vell_YpRecPages.h>

#include <Oxal_NumEdit.h>
#include <Oxal_DateTime.h>
#include <Vell_Lookups.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPointer>
#include <QRawFont>
#include <QTableWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Types a text key by key, Greek letters too.
void ypTestType(QWidget *widget, const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

QVariant ypTestCell(TTestOffice &office, const QString &sql, const QVariantList &params = {})
{
    const TOxalTableImage rows = office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// The captions of the columns a person list shows, in order.
QStringList ypTestShownColumns(const TOxalGridDBTableView *grid)
{
    QStringList captions;
    for (int column : grid->drawnColumns())
        captions.append(grid->column(column)->caption);
    return captions;
}

bool ypTestIsNear(const QColor &colour, const QColor &expected)
{
    return qAbs(colour.red() - expected.red()) < 40 && qAbs(colour.green() - expected.green()) < 40
           && qAbs(colour.blue() - expected.blue()) < 40;
}

// How many of a cell's pixels are within a few shades of the colour.
int ypTestPixelsNear(const QImage &image, const QRect &cell, const QColor &colour)
{
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += ypTestIsNear(image.pixelColor(x, y), colour);
    return count;
}

} // namespace

class TestYpRec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void readIsOneRequestOfSevenStatements();
    void failedPendingActionsLeaveTheCaseShown();
    void largestFileCode_data();
    void largestFileCode();
    void refusalsKeepTheInput_data();
    void refusalsKeepTheInput();
    void handlerSharesOfExactlyAHundredPass();
    void newCaseDrawsItsIDsInOneRequestEach();
    void refusedWriteRepeatedWritesTheCaseOnce();
    void blankFileCodeIsNotCheckedAndStoredAsABlank();
    void duplicateFileCodeAsks_data();
    void duplicateFileCodeAsks();
    void duplicateOnACaseWithoutCustomerIsNotReported();
    void pickingTheMainCustomerAgainChangesNothing();
    void newMainCustomerLeavesOneMark();
    void mainCustomerCannotBeRemoved();
    void opponentNamedByAThreadStays();
    void removingTheOtherOpponentMakesTheRestMain();
    void twoMainOpponentsAtStoreLeaveTheFirst();
    void settingTheMainOpponent_data();
    void settingTheMainOpponent();
    void characterisingAnOpponentThroughTheDialog();
    void firstCustomerBringsItsOriginatorAndResponsible();
    void storedPersonChangesAreWritten();
    void newCaseTakesTheOfficeDefaults_data();
    void newCaseTakesTheOfficeDefaults();
    void caseAccessRules_data();
    void caseAccessRules();
    void caseOutsideTheDepartmentCloses_data();
    void caseOutsideTheDepartmentCloses();
    void inPlaceEditMarksTheRowChanged();
    void rowsColouredByState_data();
    void rowsColouredByState();
    void selectedCustomerReadsWithAndWithoutTheFocus_data();
    void selectedCustomerReadsWithAndWithoutTheFocus();
    void standardFieldRights();
    void personListLayoutsAreKept();
    void pageKeysAndDefaultPage();
    void toolbarAndCaseWindows_data();
    void toolbarAndCaseWindows();
    void worksheetButtonDropNeedsAStoredCase();
    void editModeTakesTheLock();
    void secondClientsEditIsRefused();
    void threadCountAfterTheFileCodeButton();
    void deletingACase_data();
    void deletingACase();
    void copyTakesTheStoredRowAndTheShownPersons();
    void detailRowsWithTemporaryKeysAreKeyed();
    void userFieldsShownAndStored();
    void everyPageShowsItsTextsWhole_data();
    void everyPageShowsItsTextsWhole();
    void requiredUserFields_data();
    void requiredUserFields();
    void userFieldPlacement();
    void assignmentPeriods_data();
    void assignmentPeriods();
    void ratingsFollowTheRights_data();
    void ratingsFollowTheRights();
    void postedRatingIsCleanedUp();
    void twoCardsStoringANewRatingLeaveTwoRows();
    void openCardComesForward();
    void caseCardsShareOneCompiledScript();
    void caseCardScriptThatDoesNotCompileLeavesTheCardWorking();
    void editFocusSkipsReadOnlyCodes_data();
    void editFocusSkipsReadOnlyCodes();
    void restrictedUserFields();
    void lawyerCardByTheRightButton_data();
    void lawyerCardByTheRightButton();
    void pickedValuesShownAndStored();
    void notesFontsAreKept();
    void responsibleWithShareStored();

private:
    // The case field definitions as a card reads them: the rights of one
    // field, or another field defined; restored by the test's end.
    void defineUserField(int id, const QString &title, int required = 0);
    void addPeriod(TYpRecF *card, QDate begin, QDate end);
    TYpRecF *openCard(int caseId);
    TYpRecF *newCaseWithCustomer(const QString &thema);
    void pick(TYpRecF *card, int kind, int id, const QString &name);
    int requestCount(const QString &function) const { return int(m_proxy->requests(function).size()); }
    QList<int> newIdRequests(const QString &generator) const;
    int generator(const QString &name);
    int demoCase(const QString &arc1);
    int personByTaxId(const QString &taxId);
    int department(const QString &code);
    int userByName(const QString &name);
    void store(TYpRecF *card);
    QStringList messageTexts() const;
    void setCaseCardScript(const QString &source);

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    QList<QPointer<TYpRecF>> m_cards;
    int m_customer = 0;
    int m_otherCustomer = 0;
    int m_opponent = 0;
    int m_otherOpponent = 0;
    std::unique_ptr<TOxalDataSet> m_savedCaseFields;
    bool m_caseCardScript = false;
};

void TestYpRec::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-01"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->IniFName = m_dir.filePath(u"Private/Tavrion.ini"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
    m_customer = personByTaxId(u"045123787"_s);
    m_otherCustomer = personByTaxId(u"123456783"_s);
    m_opponent = personByTaxId(u"134679855"_s);
    m_otherOpponent = personByTaxId(u"800112233"_s);
    QVERIFY(m_customer > 0 && m_otherCustomer > 0 && m_opponent > 0 && m_otherOpponent > 0);
}

void TestYpRec::init()
{
    Init_GlWindArray();
    m_info.Required = TNeeded_Data();
    m_info.UserLogInfo = TUserLog_Info();
    m_info.DefUV = TDefValues();
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    m_info.Apply_Restriction_ForStdFields = false;
    m_station->user.User_DeptID = 0;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_proxy->clear();
}

void TestYpRec::cleanup()
{
    for (const QPointer<TYpRecF> &card : std::as_const(m_cards))
        if (card) {
            card->immed_exit = true;
            card->is_changed = false;
            card->CloseWindow();
        }
    QTRY_VERIFY(std::all_of(m_cards.cbegin(), m_cards.cend(), [](const auto &card) { return card.isNull(); }));
    m_cards.clear();
    m_messages.reset();
    Init_GlWindArray();
    if (m_savedCaseFields) {
        m_globals->UCaseT->copyFrom(*m_savedCaseFields);
        m_savedCaseFields.reset();
    }
    if (m_caseCardScript) {
        m_office.execute(u"delete from T_RT_SCRIPTS where RSCR_ID = 314"_s);
        Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
        m_caseCardScript = false;
    }
}

// The case card's form script, as the script card stores it.
void TestYpRec::setCaseCardScript(const QString &source)
{
    // The test's script stands in for the office's own case-card script.
    m_office.execute(u"delete from T_RT_SCRIPTS where RSCR_CATEG = 100300 and RSCR_ID <> 314"_s);
    m_office.execute(u"update or insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, "
                     "RSCR_MEMO) values (314, 100300, 'DEFAULT', 'Κάρτα υπόθεσης', 1, ?) matching (RSCR_ID)"_s,
                     {source});
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_caseCardScript = true;
}

void TestYpRec::caseCardsShareOneCompiledScript()
{
    setCaseCardScript(u"var Calls: Integer;\nprocedure RT_Before_UserDef; begin Calls := Calls + 1; end;\nbegin end."_s);
    TYpRecF *first = openCard(demoCase(u"Α-103/2026"_s));
    QVERIFY(first && first->FormScript && first->FormScript->exists());
    TYpRecF *second = newCaseWithCustomer(u"Δεύτερη κάρτα"_s);
    QVERIFY(second && second->FormScript);
    QCOMPARE(second->FormScript->script(), first->FormScript->script());
    // Compiled once: the second card's call found the first one's count.
    QCOMPARE(second->FormScript->script()->variable(u"Calls"_s).toInteger(), 2);
    QCOMPARE(messageTexts(), QStringList());
}

void TestYpRec::caseCardScriptThatDoesNotCompileLeavesTheCardWorking()
{
    setCaseCardScript(u"procedure RT_Before_UserDef;\nbegin\n  Calls := ;\nend;\nbegin end."_s);
    TYpRecF *card = newCaseWithCustomer(u"Με λάθος σενάριο"_s);
    QVERIFY(card);
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY2(messageTexts().constFirst().contains(u"\nΘέση: 3:"_s), qPrintable(messageTexts().constFirst()));
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_YPOTHES where YP_THEMA = ?"_s, {u"Με λάθος σενάριο"_s}).toInt(),
             1);
}

void TestYpRec::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

TYpRecF *TestYpRec::openCard(int caseId)
{
    Vell_ShowCaseCard(caseId);
    auto *card = qobject_cast<TYpRecF *>(Find_WindowForm(TBaseYpRecF::WindowKind, caseId));
    if (card) {
        m_cards.append(card);
        card->show();
    }
    return card;
}

// What a picker hands back: the row in Var_Arr and the picker's kind as the code.
void TestYpRec::pick(TYpRecF *card, int kind, int id, const QString &name)
{
    m_info.Var_Arr.fill(QVariant());
    m_info.Var_Arr[0] = id;
    m_info.Var_Arr[1] = name;
    card->CallBack(nullptr, kind, nullptr);
}

TYpRecF *TestYpRec::newCaseWithCustomer(const QString &thema)
{
    TYpRecF *card = openCard(TVell_OneRecF::NewRecordID);
    if (!card)
        return nullptr;
    ypTestType(card->ThemaEd, thema);
    pick(card, 150, m_customer, u"Παπαδόπουλος Γεώργιος"_s);
    return card;
}

QList<int> TestYpRec::newIdRequests(const QString &generator) const
{
    QList<int> counts;
    for (const TOxalRequest &request : m_proxy->requests(OxalFunction::NewId))
        if (request.args.at(0).toString() == generator)
            counts.append(int(request.args.at(1).toInteger()));
    return counts;
}

int TestYpRec::generator(const QString &name)
{
    return ypTestCell(m_office, u"select gen_id(%1, 0) from rdb$database"_s.arg(name)).toInt();
}

int TestYpRec::demoCase(const QString &arc1)
{
    return ypTestCell(m_office, u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {arc1}).toInt();
}

int TestYpRec::personByTaxId(const QString &taxId)
{
    return ypTestCell(m_office, u"select SY_ID from T_SYNALL where SY_AFM = ?"_s, {taxId}).toInt();
}

// F12 in the short description, with the card's window active (a dialog
// that just closed may have left another one active).
void TestYpRec::store(TYpRecF *card)
{
    QApplication::setActiveWindow(card->window());
    card->ThemaEd->setFocus();
    card->Update_res = -99;
    QTest::keyClick(card->ThemaEd, Qt::Key_F12);
    QVERIFY(card->Update_res != -99);
}

int TestYpRec::department(const QString &code)
{
    return ypTestCell(m_office, u"select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = ?"_s, {code}).toInt();
}

int TestYpRec::userByName(const QString &name)
{
    // Login names are kept in their search form.
    return ypTestCell(m_office, u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(name)}).toInt();
}

QStringList TestYpRec::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

void TestYpRec::readIsOneRequestOfSevenStatements()
{
    const int id = demoCase(u"Α-101/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(m_proxy->requests().size(), 1);
    const QList<TOxalRequest> reads = m_proxy->requests(OxalFunction::MultiSql);
    QCOMPARE(reads.size(), 1);
    // Node, pass text, node and user lead the statements.
    QCOMPARE(reads.at(0).args.size() - 4, 7);
    QVERIFY(reads.at(0).args.at(6).toString().contains(u"VPR_CrossYP_FULL_BY_ypoth(%1)"_s.arg(id)));
    QCOMPARE(card->ArcLekt1->text(), u"Α-101/2026"_s);
    QCOMPARE(card->ThemaEd->text(), u"Αγωγή αποζημίωσης από τροχαίο"_s);
    QCOMPARE(card->CustV->recordCount(), 1);
    QCOMPARE(card->CustV->fieldByName(u"CRY_PERSON"_s).asInteger(), m_customer);
    QCOMPARE(card->MainCustB->toolTip(), u"%1\r(ID: %2)"_s.arg(card->MainCustB->text()).arg(m_customer));
    QVERIFY(!card->MainCustB->text().isEmpty());
    // The claim names a man and a woman as opponents.
    QCOMPARE(card->AntiV->recordCount(), 2);
    QCOMPARE(card->AntiGr->rowCount(), 2);
    // The extra information is shown for the Tarnwell-Corvane creditor's cases only.
    QCOMPARE(ypTestShownColumns(card->AntiGr),
             (QStringList{u"Β"_s, u"ID"_s, u"Χαρ/σμός"_s, u"Ονοματεπώνυμο"_s, u"Νήματα Υπόθεσης"_s}));
    QCOMPARE(ypTestShownColumns(card->UserGr), (QStringList{u"Β"_s, u"Χαρ/σμός"_s, u"Ονοματεπώνυμο"_s}));
    QCOMPARE(ypTestShownColumns(card->CustGr).value(3), u"Ονοματεπώνυμο"_s);
    // The name has room to be read: the lists keep the widths they were given.
    for (TOxalGridDBTableView *list : {card->CustGr, card->AntiGr, card->UserGr}) {
        const int name = list->indexOfColumn(list->columnByFieldName(u"PersonName"_s));
        QVERIFY2(list->table()->columnWidth(name) >= 200, qPrintable(list->objectName()));
    }
    QCOMPARE(card->CustGr->displayText(0, card->CustGr->indexOfColumn(card->CustGr->columnByFieldName(u"PersonName"_s))),
             card->MainCustB->text());
    QVERIFY(!card->CryQ->hasChanges());
    QVERIFY(!card->CategB->text().isEmpty());
    QVERIFY(!card->CustStB->text().isEmpty());
    QVERIFY(!card->DeptB->text().isEmpty());
    QCOMPARE(card->StatusCB->currentData().toInt(), 1960);
    QVERIFY(card->ThemaEd->isReadOnly());
    QCOMPARE(card->BasCaption(), u"Υπόθεση: [%1] "_s.arg(id));
    // The case has a hearing a week ahead: a pending action.
    QVERIFY(card->EkkrGr->rowCount() >= 1);
    QVERIFY(card->EkkrGr->isColumnHidden(4));
    const QString hint = card->EkkrGr->item(0, 4)->text();
    QVERIFY(hint.startsWith(u"Eνέργεια: "_s));
    QVERIFY(hint.endsWith(u"[ 1 από %1 ]"_s.arg(card->EkkrGr->rowCount())));
    QCOMPARE(card->EkkrGr->item(0, 3)->toolTip(), hint);
    // Its mark is the clock face of Wingdings, drawn in a font that has it
    // where the workstation lacks Wingdings.
    const QTableWidgetItem *mark = card->EkkrGr->item(0, 0);
    if (!QFontDatabase::families().contains(u"Wingdings"_s)) {
        QCOMPARE(mark->text(), u"\U0001F553"_s);
        const QStringList families = mark->font().families();
        QVERIFY2(std::any_of(families.cbegin(), families.cend(),
                             [](const QString &family) {
                                 return QRawFont::fromFont(QFont(family)).supportsCharacter(U'\U0001F553');
                             }),
                 qPrintable(families.join(u", "_s)));
    }
    // Opened again, the card comes forward without reading.
    Vell_ShowCaseCard(id);
    QCOMPARE(m_proxy->requests().size(), 1);
    QCOMPARE(Find_WindowForm(TBaseYpRecF::WindowKind, id), card);
}

// Pending actions that cannot be read are told about; the rest of the case
// is read and shown all the same.
void TestYpRec::failedPendingActionsLeaveTheCaseShown()
{
    const int id = demoCase(u"Α-101/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    QVERIFY(card->EkkrGr->rowCount() >= 1);
    m_office.execute(u"update T_YPOTHES set YP_THEMA = 'Αγωγή αποζημίωσης (νέα)' where YP_ID = ?"_s, {id});
    const auto restore = qScopeGuard([this, id] {
        m_office.execute(u"update T_YPOTHES set YP_THEMA = 'Αγωγή αποζημίωσης από τροχαίο' where YP_ID = ?"_s, {id});
    });
    card->EkkrQ->setSQL(u"select EN_ID, EN_NO_SUCH_COLUMN from T_ENERG where EN_YPOTH=%1"_s.arg(id));
    card->DoRefreshL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Σφάλμα κατά την ανάκτηση των Εκκρεμμοτήτων!"_s});
    QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
    QCOMPARE(Find_WindowForm(TBaseYpRecF::WindowKind, id), card);
    QCOMPARE(card->ThemaEd->text(), u"Αγωγή αποζημίωσης (νέα)"_s);
    QCOMPARE(card->ArcLekt1->text(), u"Α-101/2026"_s);
    QCOMPARE(card->CustV->recordCount(), 1);
    QCOMPARE(card->EkkrGr->rowCount(), 0);
}

void TestYpRec::largestFileCode_data()
{
    QTest::addColumn<bool>("codeA");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("code A among two of a year") << true << u"2024/"_s
        << u"O μεγαλύτερος καταχωρημένος Κωδ.Φακ. Α' από όσους ταιριάζουν είναι ο «2024/017»!"_s
        << QStringList{u"2024/001"_s, u"2024/017"_s};
    QTest::newRow("code A in lower case") << true << u"α-10"_s
        << u"O μεγαλύτερος καταχωρημένος Κωδ.Φακ. Α' από όσους ταιριάζουν είναι ο «Α-104/2026»!"_s << QStringList();
    QTest::newRow("code B") << false << u"ΦΑΚ-00"_s
        << u"O μεγαλύτερος καταχωρημένος Κωδ.Φακ. Β' από όσους ταιριάζουν είναι ο «ΦΑΚ-008»!"_s << QStringList();
    QTest::newRow("none matches") << true << u"Ω'; --"_s << u"Δεν βρέθηκε καταχωρημένος Κωδ.Φακ. Α' που να ταιριάζει!"_s
                                  << QStringList();
}

void TestYpRec::largestFileCode()
{
    QFETCH(bool, codeA);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    for (const QString &code : stored)
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_ARC1, YP_ARC2, YP_THEMA) values (gen_id(GEN_YP_ID, 1), ?, ' ', "
                         "'Φάκελος προηγούμενου έτους')"_s,
                         {code});
    const auto cleanup = qScopeGuard([this, stored] {
        for (const QString &code : stored)
            m_office.execute(u"delete from T_YPOTHES where YP_ARC1 = ?"_s, {code});
    });
    TYpRecF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    ypTestType(codeA ? card->ArcLekt1 : card->ArcLekt2, typed);
    QTest::mouseClick(codeA ? card->ArcLekt1B : card->ArcLekt2B, Qt::LeftButton);
    QCOMPARE(messageTexts(), QStringList{message});
}

void TestYpRec::refusalsKeepTheInput_data()
{
    QTest::addColumn<bool>("clearBegin");
    QTest::addColumn<bool>("withCustomer");
    QTest::addColumn<bool>("deptRequired");
    QTest::addColumn<double>("secondShare");
    QTest::addColumn<QString>("message");
    QTest::newRow("neither begin date nor customer")
        << true << false << false << 0.0 << u"Συμπληρώστε την Ημερομηνία Έναρξης!"_s;
    QTest::newRow("no customer") << false << false << false << 0.0
                                 << u"Πρέπει να Ορίσετε ΤΟΥΛΑΧΙΣΤΟΝ\rτον βασικό Πελάτη της Υπόθεσης!..."_s;
    QTest::newRow("shares over 100") << false << true << false << 50.01
                                     << u"Το άθροισμα των ποσοστών υπερβαίνει το 100%!!!"_s;
    QTest::newRow("department required") << false << true << true << 0.0
                                         << u"Δεν έχετε ορίσει το τμήμα της Υπόθεσης!"_s;
}

void TestYpRec::refusalsKeepTheInput()
{
    QFETCH(bool, clearBegin);
    QFETCH(bool, withCustomer);
    QFETCH(bool, deptRequired);
    QFETCH(double, secondShare);
    QFETCH(QString, message);
    m_info.Required.CaseDept = deptRequired;
    TYpRecF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    ypTestType(card->ThemaEd, u"Διανομή κοινού"_s);
    if (clearBegin)
        card->BegDateEd->SetDate(0);
    if (withCustomer)
        pick(card, 150, m_customer, u"Παπαδόπουλος"_s);
    pick(card, 111, m_station->user.User_id, u"DEMO"_s);
    pick(card, 111, m_station->user.User_id, u"DEMO"_s);
    card->UserV->first();
    card->UserV->edit();
    card->UserV->fieldByName(u"CRY_PCENT1"_s).setFloat(50);
    card->UserV->post();
    card->UserV->next();
    card->UserV->edit();
    card->UserV->fieldByName(u"CRY_PCENT1"_s).setFloat(secondShare);
    card->UserV->post();
    const int before = generator(u"GEN_YP_ID"_s);
    m_proxy->clear();
    store(card);
    QCOMPARE(messageTexts(), QStringList{message});
    QVERIFY(card->IsInEdit);
    QVERIFY(!card->ThemaEd->isReadOnly());
    QCOMPARE(card->ThemaEd->text(), u"Διανομή κοινού"_s);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
    QCOMPARE(card->UserV->recordCount(), 2);
    QCOMPARE(generator(u"GEN_YP_ID"_s), before);
    QCOMPARE(requestCount(OxalFunction::NewId), 0);
    QCOMPARE(requestCount(OxalFunction::Resolve), 0);
}

void TestYpRec::handlerSharesOfExactlyAHundredPass()
{
    TYpRecF *card = newCaseWithCustomer(u"Κληρονομική διαδοχή"_s);
    QVERIFY(card);
    const QList<double> shares = {33.33, 33.33, 33.34};
    for (double share : shares) {
        pick(card, 111, m_station->user.User_id, u"DEMO"_s);
        card->UserV->last();
        card->UserV->edit();
        card->UserV->fieldByName(u"CRY_PCENT1"_s).setFloat(share);
        card->UserV->post();
    }
    store(card);
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_KIND = 512"_s, {id}).toInt(), 3);
    QCOMPARE(ypTestCell(m_office, u"select YP_USER from T_YPOTHES where YP_ID = ?"_s, {id}).toInt(),
             m_station->user.User_id);
}

void TestYpRec::newCaseDrawsItsIDsInOneRequestEach()
{
    m_info.UserLogInfo.User_DbLog_Enabled = true;
    m_info.UserLogInfo.Last_CasesLOg = true;
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή διατροφής"_s);
    QVERIFY(card);
    pick(card, 151, m_opponent, u"Σταυρόπουλος Παναγιώτης"_s);
    pick(card, 111, m_station->user.User_id, u"DEMO"_s);
    QCOMPARE(card->CryQ->recordCount(), 3);
    const int firstCry = generator(u"GEN_CRY_ID"_s) + 1;
    m_proxy->clear();
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(newIdRequests(u"GEN_YP_ID"_s), QList<int>{1});
    QCOMPARE(newIdRequests(u"GEN_CRY_ID"_s), QList<int>{3});
    QCOMPARE(requestCount(OxalFunction::Resolve), 1);
    const int id = card->rec_id.toInt();
    QCOMPARE(id, generator(u"GEN_YP_ID"_s));
    const TOxalTableImage persons = m_office.query(
        u"select CRY_ID, CRY_KIND, CRY_MAIN, CRY_PERSON from T_CROSSYP where CRY_YP = ? order by CRY_ID"_s, {id});
    QCOMPARE(persons.rows.size(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(persons.rows.at(row).at(0).toInt(), firstCry + row);
        QCOMPARE(persons.rows.at(row).at(2).toString(), u"+"_s);
    }
    const TOxalTableImage stored = m_office.query(
        u"select YP_CUST, YP_ANTI, YP_USER, YP_STATUS, YP_USER_INS, YP_BEGDATE from T_YPOTHES where YP_ID = ?"_s, {id});
    QCOMPARE(stored.rows.at(0).at(0).toInt(), m_customer);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), m_opponent);
    QCOMPARE(stored.rows.at(0).at(2).toInt(), m_station->user.User_id);
    QCOMPARE(stored.rows.at(0).at(3).toInt(), TBaseYpRecF::NewCaseStatus);
    QCOMPARE(stored.rows.at(0).at(4).toInt(), m_station->user.User_id);
    QCOMPARE(stored.rows.at(0).at(5).toDate(), QDate::currentDate());
    // Stays open on the stored case, editing it under its lock.
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeExisting);
    QVERIFY(card->IsInEdit);
    QVERIFY(card->LockWritten);
    QVERIFY(!card->is_changed);
    QVERIFY(card->BasCaption().startsWith(u"Υπόθεση: [%1]"_s.arg(id)));
    QCOMPARE(Find_WindowForm(TBaseYpRecF::WindowKind, id), card);
    QCOMPARE(requestCount(OxalFunction::RequestLock), 1);
    QTRY_COMPARE(ypTestCell(m_office, u"select count(*) from T_LAST_ACCESSED where LASTACC_TABLE = 34 and LASTACC_REC = ? "
                                      "and LASTACC_UPDATED = 1 and LASTACC_USER = ?"_s,
                            {id, m_station->user.User_id})
                     .toInt(),
                 1);
    // A second store of the same case updates it: nothing new drawn, no second row.
    ypTestType(card->ThemaEd, u" και επιμέλειας"_s);
    m_proxy->clear();
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(requestCount(OxalFunction::NewId), 0);
    QCOMPARE(ypTestCell(m_office, u"select YP_THEMA from T_YPOTHES where YP_ID = ?"_s, {id}).toString(),
             u"Αγωγή διατροφής και επιμέλειας"_s);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSYP where CRY_YP = ?"_s, {id}).toInt(), 3);
}

// The write is refused because a row holds the ID the case draws; once that
// row is gone, the repeated store writes the case with the same IDs.
void TestYpRec::refusedWriteRepeatedWritesTheCaseOnce()
{
    TYpRecF *card = newCaseWithCustomer(u"Αναγνωριστική αγωγή"_s);
    QVERIFY(card);
    pick(card, 151, m_opponent, u"Σταυρόπουλος"_s);
    const int blocked = generator(u"GEN_YP_ID"_s) + 1;
    const int cryBefore = generator(u"GEN_CRY_ID"_s);
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_ARC1) values (?, 'Εμπόδιο', 'ΕΜΠ-1')"_s, {blocked});
    m_proxy->clear();
    store(card);
    QCOMPARE(card->Update_res, -1);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(card->IsInEdit);
    QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
    QCOMPARE(card->ThemaEd->text(), u"Αναγνωριστική αγωγή"_s);
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {blocked});
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(card->rec_id.toInt(), blocked);
    QCOMPARE(newIdRequests(u"GEN_YP_ID"_s), QList<int>{1});
    QCOMPARE(newIdRequests(u"GEN_CRY_ID"_s), QList<int>{2});
    QCOMPARE(generator(u"GEN_YP_ID"_s), blocked);
    QCOMPARE(generator(u"GEN_CRY_ID"_s), cryBefore + 2);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_YPOTHES where YP_THEMA = 'Αναγνωριστική αγωγή'"_s).toInt(), 1);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSYP where CRY_YP = ?"_s, {blocked}).toInt(), 2);
}

void TestYpRec::blankFileCodeIsNotCheckedAndStoredAsABlank()
{
    TYpRecF *card = newCaseWithCustomer(u"Ανακοπή"_s);
    QVERIFY(card);
    ypTestType(card->ArcLekt1, u"   "_s);
    m_proxy->clear();
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(m_messages->count(), 0);
    // The one read of the store is that of the columns the server set.
    const QList<TOxalRequest> reads = m_proxy->requests(OxalFunction::QueryOpen);
    QCOMPARE(reads.size(), 1);
    QVERIFY2(!reads.at(0).args.at(0).toString().contains(u"uarc1"_s, Qt::CaseInsensitive),
             qPrintable(reads.at(0).args.at(0).toString()));
    const TOxalTableImage codes =
        m_office.query(u"select YP_ARC1, YP_ARC2 from T_YPOTHES where YP_ID = ?"_s, {card->rec_id.toInt()});
    QCOMPARE(codes.rows.at(0).at(0).toString(), u" "_s);
    QCOMPARE(codes.rows.at(0).at(1).toString(), u" "_s);
}

void TestYpRec::duplicateFileCodeAsks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("cancel stores nothing") << u"ΑΔ-14"_s << u"ΑΔ-14"_s << 1 << false;
    QTest::newRow("yes goes on") << u"ΑΓ-13"_s << u"ΑΓ-13"_s << 2 << true;
    QTest::newRow("typed in lower case") << u"ΑΒ-12"_s << u"αβ-12"_s << 1 << false;
}

void TestYpRec::duplicateFileCodeAsks()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, stored);
    const int other = generator(u"GEN_YP_ID"_s) + 1000;
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) values (?, ?, 'Εξώδικο', ?)"_s,
                     {other, m_otherCustomer, code});
    TYpRecF *card = newCaseWithCustomer(u"Νέα μήνυση"_s);
    QVERIFY(card);
    ypTestType(card->ArcLekt1, typed);
    const int before = generator(u"GEN_YP_ID"_s);
    m_messages->queueAnswer(answer);
    store(card);
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {other});
    QVERIFY(m_messages->count() >= 1);
    const TOxalMessageRequest &question = m_messages->messages().first();
    QVERIFY(question.text.startsWith(u"Ο Κωδ.Φακέλου Α' χρησιμοποιείται ήδη τουλάχιστον στην Υπόθεση με Α/Α: <b>%1\r</b>"_s
                                         .arg(other)));
    QVERIFY(question.text.contains(u"[ με A/A: %1 ]"_s.arg(m_otherCustomer)));
    QVERIFY(question.text.endsWith(u"Θέμα: Εξώδικο\rΕπιθυμείτε να συνεχίσετε;"_s));
    QCOMPARE(question.buttons, (QStringList{OxalCap_Cancel, OxalCap_Yes}));
    QCOMPARE(question.escButton, 1);
    QCOMPARE(card->Update_res == 1, stored);
    QCOMPARE(generator(u"GEN_YP_ID"_s), stored ? before + 1 : before);
    QVERIFY(card->IsInEdit);
}

void TestYpRec::duplicateOnACaseWithoutCustomerIsNotReported()
{
    const int other = generator(u"GEN_YP_ID"_s) + 1000;
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) values (?, 0, 'Χωρίς πελάτη', 'ΧΠ-7')"_s,
                     {other});
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    ypTestType(card->ArcLekt1, u"ΧΠ-7"_s);
    store(card);
    m_office.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {other});
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(card->Update_res, 1);
}

void TestYpRec::pickingTheMainCustomerAgainChangesNothing()
{
    TYpRecF *card = openCard(demoCase(u"Α-101/2026"_s));
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    card->CustPickerForMain = true;
    pick(card, 150, m_customer, card->MainCustB->text());
    QCOMPARE(card->CustV->recordCount(), 1);
    QVERIFY(!card->CryQ->hasChanges());
    QCOMPARE(card->MainCust_ID, m_customer);
}

void TestYpRec::newMainCustomerLeavesOneMark()
{
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    pick(card, 150, m_otherCustomer, u"Οικονόμου Ελένη"_s);
    QCOMPARE(card->CustV->recordCount(), 2);
    QTest::mouseClick(card->MainCustB, Qt::LeftButton);
    QVERIFY(card->CustPickerForMain);
    pick(card, 150, m_otherCustomer, u"Οικονόμου Ελένη"_s);
    int marks = 0;
    for (card->CustV->first(); !card->CustV->eof(); card->CustV->next())
        if (card->CustV->fieldByName(u"CRY_MAIN"_s).asString() == u"+"_s) {
            ++marks;
            QCOMPARE(card->CustV->fieldByName(u"CRY_PERSON"_s).asInteger(), m_otherCustomer);
        }
    QCOMPARE(marks, 1);
    QCOMPARE(card->MainCustB->text(), u"Οικονόμου Ελένη"_s);
    store(card);
    QCOMPARE(ypTestCell(m_office, u"select YP_CUST from T_YPOTHES where YP_ID = ?"_s, {card->rec_id.toInt()}).toInt(),
             m_otherCustomer);
}

void TestYpRec::mainCustomerCannotBeRemoved()
{
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    card->CustGr->setFocus();
    card->CustGr->setFocusedRow(0);
    QTest::mouseClick(card->RemCustB, Qt::LeftButton);
    QCOMPARE(messageTexts(), QStringList{u"Δεν επιτρέπεται η αφαίρεση του βασικού πελάτη!"_s});
    QCOMPARE(card->CustV->recordCount(), 1);
}

// Ε-302/2026 has a thread for each of its two opponents.
void TestYpRec::opponentNamedByAThreadStays()
{
    TYpRecF *card = openCard(demoCase(u"Ε-302/2026"_s));
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QCOMPARE(card->AntiV->recordCount(), 2);
    QVERIFY(card->AntiV->locate(u"CRY_PERSON"_s, m_otherOpponent));
    QCOMPARE(card->AntiV->fieldByName(u"THRCNT"_s).asInteger(), 1);
    card->AntiGr->setFocusedRow(card->AntiV->position());
    QTest::mouseClick(card->RemAntiB, Qt::LeftButton);
    QCOMPARE(messageTexts(), QStringList{u"Δεν επιτρέέται η αφαίρεση του επιλεγμένου Αντιδίκου από την Υπόθεση:<br>"
                                         "Υπάρχουν 1 νήμα(τα) στην υπόθεση που αναφέρονται σε αυτόν!"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    QCOMPARE(card->AntiV->recordCount(), 2);
    QVERIFY(!card->CryQ->hasChanges());
}

void TestYpRec::removingTheOtherOpponentMakesTheRestMain()
{
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    pick(card, 151, m_opponent, u"Σταυρόπουλος"_s);
    pick(card, 151, m_otherOpponent, u"Οικοδομική Αττικής"_s);
    pick(card, 151, m_opponent, u"Σταυρόπουλος"_s);
    QCOMPARE(card->AntiV->recordCount(), 2);
    // The rows were searched last on the second opponent; the button takes the focused one.
    card->AntiGr->setFocusedRow(0);
    m_messages->queueAnswer(1);
    QTest::mouseClick(card->RemAntiB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"Σταυρόπουλος"_s));
    QCOMPARE(card->AntiV->recordCount(), 1);
    card->AntiV->first();
    QCOMPARE(card->AntiV->fieldByName(u"CRY_PERSON"_s).asInteger(), m_otherOpponent);
    QCOMPARE(card->AntiV->fieldByName(u"CRY_MAIN"_s).asString(), u"+"_s);
}

void TestYpRec::twoMainOpponentsAtStoreLeaveTheFirst()
{
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    pick(card, 151, m_opponent, u"Σταυρόπουλος"_s);
    pick(card, 151, m_otherOpponent, u"Οικοδομική Αττικής"_s);
    card->AntiV->last();
    card->AntiV->edit();
    card->AntiV->fieldByName(u"CRY_MAIN"_s).setString(u"+"_s);
    card->AntiV->post();
    store(card);
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QCOMPARE(ypTestCell(m_office, u"select YP_ANTI from T_YPOTHES where YP_ID = ?"_s, {id}).toInt(), m_opponent);
    QCOMPARE(ypTestCell(m_office, u"select list(CRY_PERSON) from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2 "
                                  "and CRY_MAIN = '+'"_s,
                        {id})
                 .toInt(),
             m_opponent);
}

void TestYpRec::settingTheMainOpponent_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("marks");
    QTest::newRow("yes on the main one demotes no one") << 0 << 1 << u"+-"_s;
    QTest::newRow("yes on the other one") << 1 << 1 << u"-+"_s;
    QTest::newRow("no unmarks") << 0 << 2 << u"--"_s;
    QTest::newRow("cancel leaves all") << 1 << 3 << u"+-"_s;
}

void TestYpRec::settingTheMainOpponent()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QString, marks);
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    pick(card, 151, m_opponent, u"Σταυρόπουλος Παναγιώτης"_s);
    pick(card, 151, m_otherOpponent, u"Οικοδομική Αττικής"_s);
    card->AntiGr->setFocusedRow(row);
    m_messages->queueAnswer(answer);
    QTest::mouseClick(card->SetMainAntiB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 1);
    const QString name = row == 0 ? u"Σταυρόπουλος Παναγιώτης"_s : u"Οικοδομική Αττικής"_s;
    QCOMPARE(m_messages->last().text, u"«%1»\rΓια χαρακτηρισμό του ως βασικό Αντίδικο επιλέγξτε το Ναι,\rγια "
                                      "αποχαρακτηρισμό του το Όχι, αλλοιώς το Άκυρο."_s.arg(name));
    QCOMPARE(m_messages->last().buttons, (QStringList{OxalCap_Yes, OxalCap_No, OxalCap_Cancel}));
    QString shown;
    for (card->AntiV->first(); !card->AntiV->eof(); card->AntiV->next())
        shown += card->AntiV->fieldByName(u"CRY_MAIN"_s).asString();
    QCOMPARE(shown, marks);
}

// The opponent's characterisation and extra information come from the input
// dialog, cut to their lengths, and are stored with the case.
void TestYpRec::characterisingAnOpponentThroughTheDialog()
{
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    pick(card, 151, m_opponent, u"Σταυρόπουλος"_s);
    card->AntiGr->setFocusedRow(0);
    bool answered = false;
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&answered](TSimpleInputForm *dialog) {
        auto *descr = qobject_cast<QLineEdit *>(dialog->co[1].input);
        auto *extra = qobject_cast<QLineEdit *>(dialog->co[2].input);
        if (!descr || !extra)
            return true;
        descr->clear();
        ypTestType(descr, u"ΕΓΓΥΗΤΗΣ ΚΑΙ ΣΥΝΟΦΕΙΛΕΤΗΣ"_s);
        ypTestType(extra, u"  Υπογράφει ως εγγυητής  "_s);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        answered = true;
        return false;
    });
    QTest::mouseClick(card->KindAntiB, Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(card->AntiV->fieldByName(u"CRY_KINDDESCR"_s).asString(), u"ΕΓΓΥΗΤΗΣ ΚΑΙ ΣΥ"_s);
    QCOMPARE(card->AntiV->fieldByName(u"CRY_STR1"_s).asString(), u"Υπογράφει ως εγγυητής"_s);
    store(card);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage stored = m_office.query(
        u"select CRY_KINDDESCR, CRY_STR1 from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2"_s, {card->rec_id.toInt()});
    QCOMPARE(stored.rows.at(0).at(0).toString(), u"ΕΓΓΥΗΤΗΣ ΚΑΙ ΣΥ"_s);
    QCOMPARE(stored.rows.at(0).at(1).toString(), u"Υπογράφει ως εγγυητής"_s);
}

// With the economic-per-case option (right 100003 at level 10) the first
// customer brings its originator and responsible with their shares, and the
// case takes the customer's debit way.
void TestYpRec::firstCustomerBringsItsOriginatorAndResponsible()
{
    const QVariant level = Tavrion_SetCachedQueryLevel(*m_globals, 100003, 10);
    m_office.execute(u"update T_SYNALL set SY_ORIGINATOR = ?, SY_ORIGINVALUE = 12.5, SY_ARM1 = ?, SY_ARM1VALUE = 5 "
                     "where SY_ID = ?"_s,
                     {m_opponent, m_otherOpponent, m_otherCustomer});
    TYpRecF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    QVERIFY(card->EconomicPerCase);
    ypTestType(card->ThemaEd, u"Σύμβαση έργου"_s);
    m_info.Var_Arr.fill(QVariant());
    m_info.Var_Arr[0] = m_otherCustomer;
    m_info.Var_Arr[1] = u"Οικονόμου Ελένη"_s;
    m_info.Var_Arr[6] = 1001;
    card->CallBack(nullptr, 150, nullptr);
    store(card);
    TOxalDataSet &rights = *m_globals->PermT;
    rights.locate(u"SEL_ID"_s, 100003);
    if (!level.isNull()) {
        rights.edit();
        rights.fieldByName(u"USE_I_QUERY"_s).setValue(level);
        rights.post();
    } else {
        rights.deleteRecord();
    }
    m_office.execute(u"update T_SYNALL set SY_ORIGINATOR = 0, SY_ARM1 = 0 where SY_ID = ?"_s, {m_otherCustomer});
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    const TOxalTableImage persons = m_office.query(
        u"select CRY_KIND, CRY_PERSON, CRY_PCENT1, CRY_MAIN from T_CROSSYP where CRY_YP = ? order by CRY_KIND"_s, {id});
    QCOMPARE(persons.rows.size(), 3);
    QCOMPARE(persons.rows.at(1).at(0).toInt(), TBaseYpRecF::KindOriginator);
    QCOMPARE(persons.rows.at(1).at(1).toInt(), m_opponent);
    QCOMPARE(persons.rows.at(1).at(2).toDouble(), 12.5);
    QCOMPARE(persons.rows.at(1).at(3).toString(), u"+"_s);
    QCOMPARE(persons.rows.at(2).at(0).toInt(), TBaseYpRecF::KindResponsible);
    QCOMPARE(persons.rows.at(2).at(1).toInt(), m_otherOpponent);
    QCOMPARE(persons.rows.at(2).at(2).toDouble(), 5.0);
    QCOMPARE(ypTestCell(m_office, u"select YP_DEBITWAY from T_YPOTHES where YP_ID = ?"_s, {id}).toInt(), 1001);
}

// On a stored case the write takes the rows added, changed and removed since the read.
void TestYpRec::storedPersonChangesAreWritten()
{
    const int id = demoCase(u"Α-103/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    pick(card, 151, m_otherOpponent, u"Οικοδομική Αττικής"_s);
    pick(card, 150, m_otherCustomer == card->MainCust_ID ? m_customer : m_otherCustomer, u"Πρόσθετος"_s);
    m_proxy->clear();
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(requestCount(OxalFunction::Resolve), 1);
    QCOMPARE(newIdRequests(u"GEN_CRY_ID"_s), QList<int>{2});
    QCOMPARE(requestCount(OxalFunction::NewId), 1);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2"_s, {id}).toInt(), 2);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_KIND = 1"_s, {id}).toInt(), 2);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_YPOTHES where YP_ID = ?"_s, {id}).toInt(), 1);
}

void TestYpRec::newCaseTakesTheOfficeDefaults_data()
{
    QTest::addColumn<bool>("storedCustomer");
    QTest::newRow("every default") << true;
    QTest::newRow("a default customer that is not stored") << false;
}

// The office's defaults fill a new case: court, department, status, main
// handler with its row, and the main customer read from the database.
void TestYpRec::newCaseTakesTheOfficeDefaults()
{
    QFETCH(bool, storedCustomer);
    const int dept = department(u"020000000000"_s);
    const int giorgos = userByName(u"giorgos"_s);
    QVERIFY(dept > 0 && giorgos > 0);
    m_info.DefUV.dikast_id = 1;
    m_info.DefUV.DefDept_id = dept;
    m_info.DefUV.dikuser_id = giorgos;
    m_info.DefUV.DefCust_id = storedCustomer ? m_customer : 987654;
    TYpRecF *card = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    QCOMPARE(messageTexts().join(u"|"_s), QString());
    QCOMPARE(card->BasCaption(), u"Νέα Εγγραφή Υπόθεσης"_s);
    QCOMPARE(card->Court_ID, 1);
    QCOMPARE(card->CourtB->text(), u"Πρωτοδικείο Αθηνών"_s);
    QCOMPARE(card->Dept_ID, dept);
    QVERIFY(card->DeptB->text().contains(u"Ποινικό τμήμα"_s));
    QCOMPARE(card->StatusCB->currentData().toInt(), TBaseYpRecF::NewCaseStatus);
    QCOMPARE(card->MainUser_ID, giorgos);
    QCOMPARE(card->UserV->recordCount(), 1);
    QCOMPARE(card->UserV->fieldByName(u"CRY_PERSON"_s).asInteger(), giorgos);
    QCOMPARE(card->UserV->fieldByName(u"CRY_MAIN"_s).asString(), u"+"_s);
    QCOMPARE(card->UserV->fieldByName(u"RECSTAT"_s).asInteger(), int(TBaseYpRecF::RowNew));
    QVERIFY(card->UserV->fieldByName(u"CRY_ID"_s).asInteger() < 0);
    QVERIFY(!card->UserV->fieldByName(u"PersonName"_s).asString().isEmpty());
    QCOMPARE(card->CustV->recordCount(), storedCustomer ? 1 : 0);
    QCOMPARE(card->MainCust_ID, storedCustomer ? m_customer : 0);
    // No customer: the button says that none is chosen.
    QCOMPARE(card->MainCustB->text() == u"Μ.Ο."_s, !storedCustomer);
    if (!storedCustomer)
        return;
    QCOMPARE(card->CustV->fieldByName(u"CRY_MAIN"_s).asString(), u"+"_s);
    ypTestType(card->ThemaEd, u"Έφεση κατά απόφασης"_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage stored = m_office.query(
        u"select YP_DIKAST, YP_PLACE, YP_USER, YP_CUST, YP_STATUS from T_YPOTHES where YP_ID = ?"_s, {card->rec_id.toInt()});
    QCOMPARE(stored.rows.at(0).at(0).toInt(), 1);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), dept);
    QCOMPARE(stored.rows.at(0).at(2).toInt(), giorgos);
    QCOMPARE(stored.rows.at(0).at(3).toInt(), m_customer);
    QCOMPARE(stored.rows.at(0).at(4).toInt(), TBaseYpRecF::NewCaseStatus);
}

void TestYpRec::caseAccessRules_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("deptRule");
    QTest::addColumn<int>("handlerRule");
    QTest::addColumn<int>("statusRule");
    QTest::addColumn<QString>("caseDept");
    QTest::addColumn<bool>("mainHandler");
    QTest::addColumn<bool>("amongHandlers");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("accessible");
    const QString own = u"010000000000"_s;
    const QString other = u"020000000000"_s;
    QTest::newRow("control off admits everything") << 0 << 1 << 1 << 1 << other << false << false << 1980 << true;
    QTest::newRow("no rules") << 1 << 0 << 0 << 0 << other << false << false << 1960 << true;
    QTest::newRow("handler rule: the user's case") << 1 << 0 << 1 << 0 << other << true << false << 1960 << true;
    QTest::newRow("handler rule: another's case") << 1 << 0 << 1 << 0 << own << false << true << 1960 << false;
    QTest::newRow("department rule: own department") << 1 << 1 << 0 << 0 << own << false << false << 1960 << true;
    QTest::newRow("department rule: other department") << 1 << 1 << 0 << 0 << other << false << false << 1960 << false;
    QTest::newRow("department rule 1: no department") << 1 << 1 << 0 << 0 << QString() << false << false << 1960 << false;
    QTest::newRow("department rule 2: no department") << 1 << 2 << 0 << 0 << QString() << false << false << 1960 << true;
    QTest::newRow("among the handlers elsewhere") << 1 << 1 << 2 << 0 << other << false << true << 1960 << true;
    QTest::newRow("not among the handlers elsewhere") << 1 << 1 << 2 << 0 << other << true << false << 1960 << false;
    QTest::newRow("status 1980 refused") << 1 << 1 << 0 << 1 << own << false << false << 1980 << false;
    QTest::newRow("status 1960 admitted") << 1 << 1 << 0 << 1 << own << false << false << 1960 << true;
}

void TestYpRec::caseAccessRules()
{
    QFETCH(int, control);
    QFETCH(int, deptRule);
    QFETCH(int, handlerRule);
    QFETCH(int, statusRule);
    QFETCH(QString, caseDept);
    QFETCH(bool, mainHandler);
    QFETCH(bool, amongHandlers);
    QFETCH(int, status);
    QFETCH(bool, accessible);
    TVell_DeptAccessSettings &rules = m_info.Vell_DeptAccessSettings;
    rules.CTL_ACCESS_DEPT = control;
    rules.CasesByDept = deptRule;
    rules.CasesByCaseUser = handlerRule;
    rules.CasesByStatus = statusRule;
    m_station->user.User_DeptID = department(u"010000000000"_s);
    const int user = m_station->user.User_id;
    const int someoneElse = userByName(u"giorgos"_s);
    const QString handlers = amongHandlers ? u",%1,%2,"_s.arg(someoneElse).arg(user) : u",%1,"_s.arg(someoneElse);
    QCOMPARE(Vell_IsCaseAccessible(caseDept.isEmpty() ? 0 : department(caseDept), mainHandler ? user : someoneElse,
                                   handlers, status),
             accessible);
}

void TestYpRec::caseOutsideTheDepartmentCloses_data()
{
    QTest::addColumn<int>("control");
    QTest::newRow("department control on") << 1;
    QTest::newRow("department control off") << 0;
}

// Π-201/2026 is in the criminal department and handled by another user.
void TestYpRec::caseOutsideTheDepartmentCloses()
{
    QFETCH(int, control);
    m_info.UserLogInfo.User_DbLog_Enabled = true;
    m_info.UserLogInfo.Last_CasesLOg = true;
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = control;
    m_info.Vell_DeptAccessSettings.CasesByDept = 1;
    m_station->user.User_DeptID = department(u"010000000000"_s);
    const int id = demoCase(u"Π-201/2026"_s);
    Vell_ShowCaseCard(id);
    const QString lastOpened = u"select count(*) from T_LAST_ACCESSED where LASTACC_TABLE = 34 and LASTACC_REC = ? "
                               "and LASTACC_USER = ?"_s;
    if (control == 1) {
        QCOMPARE(messageTexts(), QStringList{u"Βάσει του τμήματος σας, του τμήματος της υπόθεσης και του status της,\r"
                                             "δεν έχετε πρόσβαση στη συγκεκριμένη υπόθεση!"_s});
        QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
        QCOMPARE(ypTestCell(m_office, lastOpened, {id, m_station->user.User_id}).toInt(), 0);
        return;
    }
    auto *card = qobject_cast<TYpRecF *>(Find_WindowForm(TBaseYpRecF::WindowKind, id));
    QVERIFY(card);
    m_cards.append(card);
    QCOMPARE(messageTexts(), QStringList());
    QVERIFY(!card->PageControl->isHidden());
    QTRY_COMPARE(ypTestCell(m_office, lastOpened + u" and LASTACC_UPDATED = 0"_s, {id, m_station->user.User_id}).toInt(),
                 1);
}

// A characterisation typed into the customers' list marks the row changed
// and the card changed, and is stored; a read-only card edits nothing.
void TestYpRec::inPlaceEditMarksTheRowChanged()
{
    const int id = demoCase(u"Α-104/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    const int column = card->CustGr->indexOfColumn(card->CustGr->columnByFieldName(u"CRY_KINDDESCR"_s));
    QVERIFY(column >= 0);
    QVERIFY(!card->CustGr->onEditing(0, column));
    card->DoEnterEditL->trigger();
    QVERIFY(card->CustGr->onEditing(0, column));
    QVERIFY(!card->is_changed);
    QVERIFY(card->CustGr->setValue(0, column, u"ΣΥΝΙΔΙΟΚΤΗΤΗΣ"_s));
    QCOMPARE(card->CustV->fieldByName(u"RECSTAT"_s).asInteger(), int(TBaseYpRecF::RowChanged));
    QVERIFY(card->is_changed);
    QVERIFY(card->DoStoreRecL->isVisible());
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(ypTestCell(m_office, u"select CRY_KINDDESCR from T_CROSSYP where CRY_YP = ? and CRY_KIND = 1"_s, {id}).toString(),
             u"ΣΥΝΙΔΙΟΚΤΗΤΗΣ"_s);
}

void TestYpRec::rowsColouredByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    const QColor none;
    QTest::newRow("new") << 1 << false << QColor(Qt::darkGreen) << none;
    QTest::newRow("new, selected") << 1 << true << QColor(Qt::yellow) << QColor(Qt::darkGreen);
    QTest::newRow("marked") << 4 << false << QColor(Qt::darkRed) << none;
    QTest::newRow("marked, selected") << 4 << true << QColor(Qt::yellow) << QColor(Qt::red);
    QTest::newRow("changed") << 8 << false << QColor(0, 0, 128) << none;
    QTest::newRow("changed, selected") << 8 << true << QColor(Qt::yellow) << QColor(Qt::blue);
    QTest::newRow("as read") << 2 << false << none << none;
}

void TestYpRec::rowsColouredByState()
{
    QFETCH(int, state);
    QFETCH(bool, selected);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    card->Trap_changes = false;
    card->CustV->first();
    card->CustV->edit();
    card->CustV->fieldByName(u"RECSTAT"_s).setInteger(state);
    card->CustV->post();
    for (const char *field : {"CRY_MAIN", "PersonName"}) {
        TOxalGridColumn *column = card->CustGr->columnByFieldName(QString::fromLatin1(field));
        QVERIFY(column && column->onCustomDrawCell);
        TOxalGridCellDraw draw;
        draw.row = 0;
        draw.selected = selected;
        QVERIFY(!column->onCustomDrawCell(*column, draw));
        QCOMPARE(draw.textColor, text);
        QCOMPARE(draw.background, background);
    }
}

void TestYpRec::selectedCustomerReadsWithAndWithoutTheFocus_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("yellowText");
    const QColor green(Qt::darkGreen);
    QTest::newRow("new, focus in the grid") << 1 << true << green << true;
    QTest::newRow("new, focus in the subject") << 1 << false << green << true;
    QTest::newRow("as read, focus in the grid") << 2 << true << QColor(0, 0, 128) << true;
    QTest::newRow("as read, focus in the subject") << 2 << false << QColor(215, 215, 215) << false;
}

// The customer just chosen is the customers' list's selected row: with the
// focus elsewhere it reads as the rows do, never yellow on the grey of the
// inactive selection.
void TestYpRec::selectedCustomerReadsWithAndWithoutTheFocus()
{
    QFETCH(int, state);
    QFETCH(bool, focused);
    QFETCH(QColor, background);
    QFETCH(bool, yellowText);
    TYpRecF *card = newCaseWithCustomer(u"Αγωγή"_s);
    QVERIFY(card);
    card->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(card->window(), 60000));
    card->Trap_changes = false;
    card->CustV->first();
    card->CustV->edit();
    card->CustV->fieldByName(u"RECSTAT"_s).setInteger(state);
    card->CustV->post();
    QTableView *body = card->CustGr->table();
    const int name = card->CustGr->drawnColumns().indexOf(
        card->CustGr->indexOfColumn(card->CustGr->columnByFieldName(u"PersonName"_s)));
    QVERIFY(name >= 0);
    const QRect cell = body->visualRect(body->model()->index(0, name));
    QTest::mouseClick(focused ? body->viewport() : static_cast<QWidget *>(card->ThemaEd), Qt::LeftButton, {},
                      focused ? cell.center() : QPoint(4, 4));
    QTRY_VERIFY_WITH_TIMEOUT(body->hasFocus() == focused, 60000);
    QVERIFY(body->selectionModel()->isRowSelected(0, QModelIndex()));
    const QImage image = body->viewport()->grab().toImage();
    const QColor rowsText = body->palette().color(QPalette::Text);
    const QColor drawnBackground = image.pixelColor(cell.right() - 4, cell.center().y());
    QVERIFY2(ypTestIsNear(drawnBackground, background), qPrintable(drawnBackground.name()));
    QCOMPARE(ypTestPixelsNear(image, cell, Qt::yellow) > 0, yellowText);
    if (!yellowText)
        QVERIFY(ypTestPixelsNear(image, cell, rowsText) > 0);
}

// With the restriction on, a stored case shows and edits its standard fields
// by the user's rights; a field without an entry follows the mode, and a new
// case is not restricted.
void TestYpRec::standardFieldRights()
{
    QList<TStandardFieldObject> &rights = m_globals->CurrUserRights.CurrUser_Std_YpFields;
    const QList<TStandardFieldObject> saved = rights;
    rights = {{u"YP_THEMA"_s, true, false}, {u"YP_ANTI"_s, false, false}, {u"yp_arc1"_s, true, true},
              {u"YP_USER"_s, true, false}};
    m_info.Apply_Restriction_ForStdFields = true;
    TYpRecF *card = openCard(demoCase(u"Α-102/2026"_s));
    TYpRecF *fresh = openCard(TVell_OneRecF::NewRecordID);
    rights = saved;
    QVERIFY(card && fresh);
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QVERIFY(card->ThemaEd->isReadOnly());
    QVERIFY(!card->ThemaEd->isHidden());
    QVERIFY(!card->ArcLekt1->isReadOnly());
    QVERIFY(!card->ArcLekt2->isReadOnly());
    QVERIFY(!card->BegDateEd->isReadOnly());
    QVERIFY(card->AntiGrid->isHidden());
    QVERIFY(card->AddAntiB->isHidden());
    QVERIFY(!card->CustGrid->isHidden());
    QVERIFY(card->AddCustB->isEnabled());
    QVERIFY(!card->UserGrid->isHidden());
    QVERIFY(!card->AddUserB->isEnabled());
    QVERIFY(!card->UserGr->onEditing(0, 1));
    QVERIFY(card->CustGr->onEditing(0, 2));
    QVERIFY(!fresh->ThemaEd->isReadOnly());
    QVERIFY(!fresh->AntiGrid->isHidden());
}

// The person lists keep the columns the user shows, in the card's layout file.
void TestYpRec::personListLayoutsAreKept()
{
    const int id = demoCase(u"Α-101/2026"_s);
    for (const bool shown : {true, false}) {
        TYpRecF *card = openCard(id);
        QVERIFY(card);
        TOxalGridColumn *crossID = card->AntiGr->columnByFieldName(u"CRY_NUM1"_s);
        QCOMPARE(crossID->visible, !shown);
        crossID->visible = shown;
        card->AntiGr->columnsChanged();
        QVERIFY(card->CloseWindow());
        QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
        QVERIFY(QFile::exists(m_info.FilesInfo->Private_Path + u"ACaseCard_Grids.dat"_s));
        card = openCard(id);
        QVERIFY(card);
        QCOMPARE(card->AntiGr->columnByFieldName(u"CRY_NUM1"_s)->visible, shown);
        QVERIFY(card->CloseWindow());
        QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
    }
}

// Alt+1 to Alt+7 show the seven pages, Alt+8 does nothing without a
// creditor page; a default page beyond the pages is ignored, one within
// them is where a stored case opens and a new case does not.
void TestYpRec::pageKeysAndDefaultPage()
{
    const int id = demoCase(u"Α-101/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    card->IniWriteInteger(u"DefPageIdx"_s, 9);
    QVERIFY(card->CloseWindow());
    QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
    card = openCard(id);
    QVERIFY(card);
    QCOMPARE(card->PageControl->currentIndex(), 0);
    QApplication::setActiveWindow(card->window());
    card->ThemaEd->setFocus();
    const QList<std::pair<Qt::Key, int>> keys = {{Qt::Key_2, 1}, {Qt::Key_8, 1}, {Qt::Key_7, 6}, {Qt::Key_1, 0}};
    for (const auto &[key, page] : keys) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QCOMPARE(card->PageControl->currentIndex(), page);
    }
    QVERIFY(!card->PageControl->ShowPageByNumber(8));
    QCOMPARE(card->PageControl->tabBar()->tabRect(0).size(), QSize(TYpRecPages::TabWidth, TYpRecPages::TabHeight));
    card->PageControl->setCurrentIndex(4);
    card->DefPageL->trigger();
    QCOMPARE(card->IniReadInteger(u"DefPageIdx"_s, -1), 4);
    QVERIFY(card->CloseWindow());
    QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
    card = openCard(id);
    TYpRecF *fresh = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card && fresh);
    QCOMPARE(card->PageControl->currentIndex(), 4);
    QCOMPARE(fresh->PageControl->currentIndex(), 0);
    card->IniWriteInteger(u"DefPageIdx"_s, 0);
    QCOMPARE(messageTexts(), QStringList());
}

void TestYpRec::toolbarAndCaseWindows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");
    QTest::newRow("actions of the case") << int(Qt::Key_F9) << u"Ενέργειες Υπόθεσης"_s;
    QTest::newRow("cadastral declarations") << int(Qt::ALT | Qt::Key_K) << u"Δήλωση Κτηματολογίου"_s;
    QTest::newRow("print") << int(Qt::ALT | Qt::Key_P) << u"Εκτύπωση"_s;
}

// The windows of a case open for a stored case only (here: the routine is
// asked for, and says it is not available yet).
void TestYpRec::toolbarAndCaseWindows()
{
    QFETCH(int, key);
    QFETCH(QString, caption);
    TYpRecF *fresh = openCard(TVell_OneRecF::NewRecordID);
    TYpRecF *card = openCard(demoCase(u"Α-101/2026"_s));
    QVERIFY(card && fresh);
    QStringList tools;
    for (QAction *action : card->RecToolBar->actions())
        tools.append(action->text());
    QCOMPARE(tools, (QStringList{Oxal_Texts.common.recordHistory, u"Δημιουργία Αντιγράφου Υπόθεσης"_s, u"Ανανέωση από την Βάση"_s, u"Μεταβολή"_s, u"Εκτύπωση"_s,
                                 u"Διαγραφή"_s, u"Καταχώρηση"_s, u"Ενέργειες Υπόθεσης"_s,
                                 u"Καταγραφή στις Εγγραφές 1ης Ζήτησης"_s, u"Δημιουργία Δικογράφων"_s,
                                 u"Δήλωση Κτηματολογίου"_s, u"Πρόσθετες λειτουργίες"_s, u"Έξοδος"_s}));
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    for (TYpRecF *window : {fresh, card}) {
        QApplication::setActiveWindow(window->window());
        window->ThemaEd->setFocus();
        QTest::keyClick(window->ThemaEd, combination.key(), combination.keyboardModifiers());
    }
    QCOMPARE(messageTexts(), QStringList{Vell_FeatureNotReadyText(caption)});
}

// The interest worksheet's file button dropped on the card: refused on a
// new case, handed to the worksheet with the case's facts on a stored one.
void TestYpRec::worksheetButtonDropNeedsAStoredCase()
{
    TVell_DM registryDM(m_info, m_station->user);
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, registryDM);
    const auto forgetRegistry = qScopeGuard([this] { m_info.Registry.reset(); });
    QStringList handed;
    m_info.Registry->Routes.Ledger.Vell_MTokoiConnectToYpothes.Fill([&handed](const TVell_WorksheetCaseLink &link) {
        handed << u"%1/%2 %3 %4 %5 %6"_s.arg(link.WorksheetKind).arg(link.WorksheetKey).arg(link.CaseID)
                      .arg(link.FileCodeA, link.FileCodeB, link.CaseCard ? u"card"_s : QString());
    });
    QMimeData data;
    data.setData(Vell_WorksheetDragFormat(), "ConnectB_MTokoi\n504\n1");
    QMimeData other;
    other.setData(Vell_WorksheetDragFormat(), "OtherButton\n504\n1");

    TYpRecF *fresh = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(fresh);
    QVERIFY(!fresh->DropWorksheetButton(other));
    QVERIFY(fresh->DropWorksheetButton(data));
    QCOMPARE(messageTexts(), QStringList{u"Μη επιτρεπτή Ενέργεια!\rΚαταχωρείστε πρώτα την Υπόθεση και μετά ξαναδοκιμάστε!"_s});
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(handed.isEmpty());

    TYpRecF *card = openCard(demoCase(u"Α-101/2026"_s));
    QVERIFY(card);
    const QPointF centre(card->width() / 2.0, card->height() / 2.0);
    QDragEnterEvent enter(centre.toPoint(), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(card, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(centre, Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(card, &dropped);
    QVERIFY(dropped.isAccepted());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(handed, QStringList{u"504/1 %1 Α-101/2026 %2 card"_s.arg(card->rec_id.toInt()).arg(card->ArcLekt2->text())});
}

// Edit mode locks the case under a description of its stored codes and
// customer, cut to 80 characters, and puts the focus on file code A.
void TestYpRec::editModeTakesTheLock()
{
    const int id = demoCase(u"Α-102/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    QVERIFY(card->ThemaEd->isReadOnly());
    QApplication::setActiveWindow(card->window());
    card->ThemaEd->setFocus();
    m_proxy->clear();
    QTest::keyClick(card->ThemaEd, Qt::Key_F4);
    QVERIFY(card->IsInEdit);
    QVERIFY(card->LockWritten);
    QVERIFY(!card->ThemaEd->isReadOnly());
    QVERIFY(!card->is_changed);
    QVERIFY(card->Trap_changes);
    QCOMPARE(QApplication::focusWidget(), card->ArcLekt1);
    const QList<TOxalRequest> locks = m_proxy->requests(OxalFunction::RequestLock);
    QCOMPARE(locks.size(), 1);
    const QString expected = u"(ID: %1)(ΚΦ Α: Α-102/2026) (ΚΦ Β: ΦΑΚ-002) (Πελ: %2)"_s.arg(id).arg(card->MainCustB->text());
    QCOMPARE(locks.at(0).args.at(7).toString(), expected.left(80));
    ypTestType(card->ThemaEd, u"!"_s);
    QVERIFY(card->is_changed);
    QVERIFY(card->DoStoreRecL->isVisible());
}

// While another workstation edits the case, the card's edit is refused with
// the holder shown and it stays read-only.
void TestYpRec::secondClientsEditIsRefused()
{
    const int id = demoCase(u"Ε-301/2026"_s);
    TTestWorkstation other(m_office, u"PC-02"_s);
    QVERIFY(other.logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    QCOMPARE(other.dm.Lock_OneRec(TBaseYpRecF::CaseTable, id, u"(ID: %1)"_s.arg(id)), 1);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    QString holderText;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&watch, &holderText] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        if (!holder || !holder->isVisible())
            return;
        watch.stop();
        holderText = holder->HTMLabel1->HTMLText().join(u' ');
        holder->CloseWindow();
    });
    watch.start(10);
    card->DoEnterEditL->trigger();
    QVERIFY(holderText.contains(u"PC-02"_s));
    QVERIFY(holderText.contains(u"Γιώργος"_s) || holderText.contains(u"ΓΙΩΡΓΟΣ"_s));
    QVERIFY(!card->IsInEdit);
    QVERIFY(!card->LockWritten);
    QVERIFY(card->ThemaEd->isReadOnly());
    QVERIFY(!card->AddAntiB->isEnabled());
    QCOMPARE(other.dm.Release_OneLock(TBaseYpRecF::CaseTable, id), 1);
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
}

// The file-code button's typed text does not follow the card's next helper
// question: the opponent's threads are still counted.
void TestYpRec::threadCountAfterTheFileCodeButton()
{
    TYpRecF *card = openCard(demoCase(u"Ε-302/2026"_s));
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    QTest::mouseClick(card->ArcLekt1B, Qt::LeftButton);
    QVERIFY(card->AntiV->locate(u"CRY_PERSON"_s, m_otherOpponent));
    card->AntiGr->setFocusedRow(card->AntiV->position());
    QTest::mouseClick(card->RemAntiB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 2);
    QVERIFY(m_messages->last().text.endsWith(u"Υπάρχουν 1 νήμα(τα) στην υπόθεση που αναφέρονται σε αυτόν!"_s));
    QCOMPARE(card->AntiV->recordCount(), 2);
}

void TestYpRec::deletingACase_data()
{
    QTest::addColumn<int>("declarations");
    QTest::addColumn<bool>("actionsWindowOpen");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("two cadastral declarations")
        << 2 << false << u"Δεν επιτρέπεται η διαγραφή της υπόθεσης,<br>υπάρχουν 2 σχετιζόμενες Δηλώσεις Κτηματολογίου!"_s;
    QTest::newRow("its actions window open")
        << 0 << true << u"Κλείστε το παράθυρο ενεργειών της συγκεκριμένης υπόθεσης\rκαι ξαναδοκιμάστε!"_s;
    QTest::newRow("deleted with its persons, actions and ratings") << 0 << false << QString();
}

// The deletion asks twice; a refusal keeps the case and its card, a
// deletion takes what goes with the case along and closes the card.
void TestYpRec::deletingACase()
{
    QFETCH(int, declarations);
    QFETCH(bool, actionsWindowOpen);
    QFETCH(QString, refusal);
    TYpRecF *card = newCaseWithCustomer(u"Υπόθεση προς διαγραφή"_s);
    QVERIFY(card);
    pick(card, 151, m_opponent, u"Σταυρόπουλος"_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    for (int i = 1; i <= declarations; ++i)
        m_office.execute(u"insert into T_KTHMA_DECL (KDE_ID, KDE_CASE) values (?, ?)"_s, {id * 10 + i, id});
    m_office.execute(u"insert into T_CASERATES (CAR_ID, CAR_CASE, CAR_STR1) values (?, ?, 'Καλή πορεία')"_s, {id, id});
    m_office.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_MEMO) "
                     "values (gen_id(GEN_ENERG_ID, 1), 2, ?, current_timestamp, 'Κατάθεση')"_s,
                     {id});
    QPointer<TVell_FormF> actions;
    if (actionsWindowOpen)
        actions = TOxalFormF::CreateMDI<TVell_FormF>(TBaseYpRecF::ActionsWindowKind, id, true, false);
    QPointer<TYpRecF> watched = card;
    m_messages->queueAnswer(2);
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    const QString count = u"select count(*) from %1 where %2 = ?"_s;
    if (actions) {
        actions->immed_exit = true;
        actions->CloseWindow();
    }
    m_office.execute(u"delete from T_KTHMA_DECL where KDE_CASE = ?"_s, {id});
    const QStringList texts = messageTexts();
    QCOMPARE(texts.size(), refusal.isEmpty() ? 2 : 3);
    if (!refusal.isEmpty()) {
        QCOMPARE(texts.last(), refusal);
        QVERIFY(watched);
        QCOMPARE(ypTestCell(m_office, count.arg(u"T_YPOTHES"_s, u"YP_ID"_s), {id}).toInt(), 1);
        return;
    }
    QTRY_VERIFY(watched.isNull());
    for (const auto &[table, column] : {std::pair{u"T_YPOTHES"_s, u"YP_ID"_s}, std::pair{u"T_CROSSYP"_s, u"CRY_YP"_s},
                                        std::pair{u"T_ENERG"_s, u"EN_YPOTH"_s}, std::pair{u"T_CASERATES"_s, u"CAR_CASE"_s}})
        QCOMPARE(ypTestCell(m_office, count.arg(table, column), {id}).toInt(), 0);
}

// A copy made with unsaved changes copies the case row as stored and the
// persons as the card shows them, and opens on its own card.
void TestYpRec::copyTakesTheStoredRowAndTheShownPersons()
{
    const int id = demoCase(u"Α-103/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    const QString stored = card->ThemaEd->text();
    ypTestType(card->ThemaEd, u" (αλλαγή)"_s);
    pick(card, 151, m_opponent, u"Σταυρόπουλος"_s);
    const int shown = card->CryQ->recordCount();
    const int next = generator(u"GEN_YP_ID"_s) + 1;
    m_messages->queueAnswer(2);
    card->CloneCaseL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().buttons, (QStringList{OxalCap_DefCancel, OxalCap_Yes}));
    auto *copy = qobject_cast<TYpRecF *>(Find_WindowForm(TBaseYpRecF::WindowKind, next));
    QVERIFY(copy);
    m_cards.append(copy);
    QCOMPARE(copy->ThemaEd->text(), stored);
    QCOMPARE(copy->CryQ->recordCount(), shown);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_ID > 0"_s, {next}).toInt(), shown);
    QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSYP where CRY_YP = ? and CRY_PERSON = ?"_s, {next, m_opponent})
                 .toInt(),
             1);
    QCOMPARE(ypTestCell(m_office, u"select YP_USER_INS from T_YPOTHES where YP_ID = ?"_s, {next}).toInt(),
             m_station->user.User_id);
    QVERIFY(card->is_changed);
    QCOMPARE(ypTestCell(m_office, u"select YP_THEMA from T_YPOTHES where YP_ID = ?"_s, {id}).toString(), stored);
}

// Two clients each sending a new rating or period with the key 0 leave two rows.
void TestYpRec::detailRowsWithTemporaryKeysAreKeyed()
{
    const int id = demoCase(u"Α-104/2026"_s);
    for (int round = 0; round < 2; ++round) {
        m_office.execute(u"insert into T_CASERATES (CAR_ID, CAR_CASE, CAR_STR1) values (0, ?, 'Αξιολόγηση')"_s, {id});
        m_office.execute(u"insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER) values (-1, ?, 1)"_s, {id});
    }
    QCOMPARE(ypTestCell(m_office, u"select count(distinct CAR_ID) from T_CASERATES where CAR_CASE = ? and CAR_ID > 0"_s, {id})
                 .toInt(),
             2);
    QCOMPARE(ypTestCell(m_office, u"select count(distinct CCC_ID) from T_CROSSCASE_COLL where CCC_CASE = ? and CCC_ID > 0"_s,
                        {id})
                 .toInt(),
             2);
    m_office.execute(u"delete from T_CASERATES where CAR_CASE = ?"_s, {id});
    m_office.execute(u"delete from T_CROSSCASE_COLL where CCC_CASE = ?"_s, {id});
}

void TestYpRec::defineUserField(int id, const QString &title, int required)
{
    TOxalDataSet &fields = *m_globals->UCaseT;
    if (!m_savedCaseFields) {
        m_savedCaseFields = std::make_unique<TOxalDataSet>();
        m_savedCaseFields->copyFrom(fields);
    }
    if (fields.locate(u"UL_ID"_s, id))
        fields.edit();
    else {
        fields.append();
        fields.fieldByName(u"UL_ID"_s).setInteger(id);
    }
    fields.fieldByName(u"UL_DESCR"_s).setString(title);
    fields.fieldByName(u"UL_RESTRICTED"_s).setInteger(required ? 1 : 0);
    fields.fieldByName(u"UL_PERMIT_SHOW"_s).setInteger(1);
    fields.fieldByName(u"UL_PERMIT_EDIT"_s).setInteger(1);
    fields.fieldByName(u"UL_PERMIT_REQ"_s).setInteger(required);
    fields.post();
}

// The demo case's own fields on pages 2 and 3, their labels, and a changed
// text, yes/no box and number stored with the notes.
void TestYpRec::everyPageShowsItsTextsWhole_data()
{
    QTest::addColumn<int>("page");
    for (int page = 0; page < 7; ++page)
        QTest::addRow("page %d", page + 1) << page;
}

// The demo case with user fields of every kind, at the card's own size.
void TestYpRec::everyPageShowsItsTextsWhole()
{
    QFETCH(int, page);
    TYpRecF *card = openCard(demoCase(u"Α-101/2026"_s));
    QVERIFY(card);
    card->PageControl->setCurrentIndex(page);
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    const QStringList cut = Tavrion_CutControls(*card);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

void TestYpRec::userFieldsShownAndStored()
{
    const int id = demoCase(u"Α-101/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    auto *filing = card->findChild<QLineEdit *>(u"V10001"_s);
    auto *urgent = card->findChild<QCheckBox *>(u"V10101"_s);
    auto *legalAid = card->findChild<QCheckBox *>(u"V10102"_s);
    auto *value = card->findChild<TOxalNumEdit *>(u"V10201"_s);
    auto *subject = card->findChild<QPushButton *>(u"V10301"_s);
    auto *service = card->findChild<TOxalDateEdit *>(u"V10402"_s);
    QVERIFY(filing && urgent && legalAid && value && subject && service);
    QCOMPARE(filing->parentWidget(), card->UsrStrNumBox);
    QCOMPARE(urgent->parentWidget(), card->UsrBoolBox);
    QCOMPARE(subject->parentWidget(), card->UsrCatBox);
    QCOMPARE(filing->text(), u"ΓΑΚ 4512/2026"_s);
    QCOMPARE(urgent->checkState(), Qt::Checked);
    QCOMPARE(legalAid->checkState(), Qt::Unchecked);
    QCOMPARE(value->Value(), 18500.0);
    QCOMPARE(subject->text(), u"Απαιτήσεις από συμβάσεις"_s);
    QVERIFY(filing->isReadOnly());
    QVERIFY(!subject->isEnabled());
    QLabel *label = nullptr;
    for (QLabel *candidate : card->UsrStrNumBox->findChildren<QLabel *>())
        if (candidate->text() == u"Αριθμός κατάθεσης:"_s)
            label = candidate;
    QVERIFY(label);
    QCOMPARE(label->toolTip(), u"Τίτλος: Αριθμός κατάθεσης\rΥποχρ/κή Συμπλ/ση: Όχι\rΠεδίο Βάσης: YP_USRSTR1"_s);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));

    card->DoEnterEditL->trigger();
    QVERIFY(!filing->isReadOnly());
    filing->selectAll();
    ypTestType(filing, u"ΓΑΚ 9999/2026"_s);
    QVERIFY(card->is_changed);
    // A grey-able box goes from No through grey to Yes.
    legalAid->click();
    legalAid->click();
    value->SetValue(20000);
    card->ParatMemo->setPlainText(u"Να ζητηθεί αναβολή."_s);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage stored = m_office.query(
        u"select YP_USRSTR1, YP_USRBOOL2, YP_USRNUM1, YP_PARAT, YP_USRBOOL1 from T_YPOTHES where YP_ID = ?"_s, {id});
    QCOMPARE(stored.rows.at(0).at(0).toString(), u"ΓΑΚ 9999/2026"_s);
    QCOMPARE(stored.rows.at(0).at(1).toString(), u"+"_s);
    QCOMPARE(stored.rows.at(0).at(2).toDouble(), 20000.0);
    QCOMPARE(stored.rows.at(0).at(3).toString(), u"Να ζητηθεί αναβολή."_s);
    QCOMPARE(stored.rows.at(0).at(4).toString(), u"+"_s);
    m_office.execute(u"update T_YPOTHES set YP_USRSTR1 = 'ΓΑΚ 4512/2026', YP_USRBOOL2 = '-', YP_USRNUM1 = 18500, "
                     "YP_PARAT = null where YP_ID = ?"_s,
                     {id});
}

void TestYpRec::requiredUserFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("value");
    QTest::newRow("yes/no left grey") << 10101 << QString() << false << QString();
    QTest::newRow("yes/no answered no") << 10101 << u"no"_s << true << u"-"_s;
    QTest::newRow("number 0") << 10201 << u"0"_s << false << QString();
    QTest::newRow("number given") << 10201 << u"250"_s << true << u"250"_s;
}

// A required field left empty refuses the store with its title and keeps
// the input; answered, it is stored.
void TestYpRec::requiredUserFields()
{
    QFETCH(int, field);
    QFETCH(QString, answer);
    QFETCH(bool, stored);
    QFETCH(QString, value);
    const QString title = field == 10101 ? u"Επείγουσα"_s : u"Αξία αντικειμένου"_s;
    defineUserField(field, title, 1);
    TYpRecF *card = newCaseWithCustomer(u"Υπόθεση με υποχρεωτικά πεδία"_s);
    QVERIFY(card);
    QWidget *editor = card->findChild<QWidget *>(u"V%1"_s.arg(field));
    QVERIFY(editor);
    if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        if (answer == u"no"_s)
            box->setCheckState(Qt::Unchecked);
    } else if (auto *number = qobject_cast<TOxalNumEdit *>(editor)) {
        number->SetValue(answer.toDouble());
    }
    const int before = generator(u"GEN_YP_ID"_s);
    store(card);
    if (!stored) {
        QCOMPARE(card->Update_res, 0);
        QCOMPARE(messageTexts(), QStringList{u"Τα παρακάτω υποχρεωτικά συμπληρώσιμα πεδία είναι κενά!<br>"_s + title});
        QCOMPARE(generator(u"GEN_YP_ID"_s), before);
        QCOMPARE(card->open_mode, TVell_OneRecF::ModeNew);
        QCOMPARE(card->ThemaEd->text(), u"Υπόθεση με υποχρεωτικά πεδία"_s);
        return;
    }
    QCOMPARE(card->Update_res, 1);
    const QString column = field == 10101 ? u"YP_USRBOOL1"_s : u"YP_USRNUM1"_s;
    const QVariant written = ypTestCell(m_office, u"select %1 from T_YPOTHES where YP_ID = ?"_s.arg(column),
                                        {card->rec_id.toInt()});
    QCOMPARE(field == 10101 ? written.toString() : QString::number(written.toDouble()), value);
}

// Texts and numbers side by side; five dates two to a row under the texts,
// the fifth alone on the left of the third row; a field numbered 0 is not made.
void TestYpRec::userFieldPlacement()
{
    defineUserField(10000, u"Χωρίς αριθμό"_s);
    for (int id = 10403; id <= 10405; ++id)
        defineUserField(id, u"Ημερομηνία %1"_s.arg(id - 10400));
    TYpRecF *card = openCard(demoCase(u"Α-102/2026"_s));
    QVERIFY(card);
    QVERIFY(!card->findChild<QWidget *>(u"V10000"_s));
    const auto at = [card](int id) {
        QWidget *editor = card->findChild<QWidget *>(u"V%1"_s.arg(id));
        return editor ? editor->geometry() : QRect();
    };
    // The designed places, from which a control moves right or widens only
    // as far as the running font needs for its text to show whole.
    const auto placedFrom = [&at](int id, const QRect &designed) {
        const QRect placed = at(id);
        return placed.top() == designed.top() && placed.height() == designed.height()
               && placed.left() >= designed.left() && placed.width() >= designed.width();
    };
    QVERIFY(placedFrom(10001, QRect(195, 2, 320, 19)));
    QVERIFY(placedFrom(10201, QRect(715, 2, 85, 19)));
    QVERIFY(at(10201).left() > at(10001).right());
    const int firstDates = 2 + 21 + 10;
    for (int id : {10401, 10403, 10405})
        QVERIFY(placedFrom(id, QRect(145, firstDates + (id - 10401) / 2 * 21, 95, 19)));
    for (int id : {10402, 10404}) {
        QVERIFY(placedFrom(id, QRect(372, firstDates + (id - 10402) / 2 * 21, 95, 19)));
        QVERIFY(at(id).left() > at(id - 1).right());
    }
    QCOMPARE(at(10403).left(), at(10401).left());
    QCOMPARE(at(10405).left(), at(10401).left());
    QCOMPARE(at(10404).left(), at(10402).left());
    QVERIFY(placedFrom(10101, QRect(10, 0, 270, 18)));
    QVERIFY(placedFrom(10102, QRect(10, 20, 270, 18)));
    QVERIFY(placedFrom(10301, QRect(10, 2 + 14, 240, 19)));
}

void TestYpRec::addPeriod(TYpRecF *card, QDate begin, QDate end)
{
    TOxalDataSet &periods = *card->CrossCollQ;
    periods.append();
    periods.fieldByName(u"CCC_USER"_s).setInteger(m_station->user.User_id);
    periods.fieldByName(u"CCC_BEGDATE"_s).setDate(begin);
    if (end.isValid())
        periods.fieldByName(u"CCC_ENDDATE"_s).setDate(end);
    QVERIFY(periods.post());
}

void TestYpRec::assignmentPeriods_data()
{
    QTest::addColumn<QList<QDate>>("periods");
    QTest::addColumn<bool>("autoFill");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QDate>("firstEnd");
    const QDate jan(2026, 1, 1), feb(2026, 2, 1), mar31(2026, 3, 31), apr(2026, 4, 1);
    QTest::newRow("closed, then open") << QList<QDate>{jan, mar31, apr, {}} << false << true << mar31;
    QTest::newRow("open begins on the end before")
        << QList<QDate>{jan, mar31, mar31, {}} << false << false << QDate();
    QTest::newRow("two open") << QList<QDate>{apr, {}, jan, {}} << false << false << QDate();
    QTest::newRow("two open, auto-filled") << QList<QDate>{apr, {}, jan, {}} << true << true << mar31;
    QTest::newRow("three open, auto-filled")
        << QList<QDate>{jan, {}, feb, {}, apr, {}} << true << false << QDate();
    QTest::newRow("ending before it begins") << QList<QDate>{apr, feb} << false << false << QDate();
}

// The periods are checked in the order of their begin; a refusal keeps them
// as edited, sorted; a store writes them with the database's keys.
void TestYpRec::assignmentPeriods()
{
    QFETCH(QList<QDate>, periods);
    QFETCH(bool, autoFill);
    QFETCH(bool, stored);
    QFETCH(QDate, firstEnd);
    const int id = demoCase(u"Α-104/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    card->AutoFillCB->setChecked(autoFill);
    for (int i = 0; i < periods.size(); i += 2)
        addPeriod(card, periods.at(i), periods.at(i + 1));
    QVERIFY(card->is_changed);
    store(card);
    const auto cleanup = qScopeGuard([this, id] {
        m_office.execute(u"delete from T_CROSSCASE_COLL where CCC_CASE = ?"_s, {id});
    });
    TOxalDataSet &rows = *card->CrossCollQ;
    rows.first();
    QCOMPARE(rows.recordCount(), int(periods.size() / 2));
    QDate earliest = periods.at(0);
    for (int i = 0; i < periods.size(); i += 2)
        earliest = std::min(earliest, periods.at(i));
    QCOMPARE(rows.fieldByName(u"CCC_BEGDATE"_s).asDate(), earliest);
    if (!stored) {
        QCOMPARE(card->Update_res, 0);
        QCOMPARE(messageTexts(), QStringList{u"Μη αποδεκτές ημερομηνίες Αρχής/Λήξης Ανάθεσης!!!<br>Η καταχώρηση δεν "
                                             "μπορεί να γίνει!"_s});
        QCOMPARE(m_messages->last().kind, int(mkStop));
        QVERIFY(card->is_changed);
        QCOMPARE(ypTestCell(m_office, u"select count(*) from T_CROSSCASE_COLL where CCC_CASE = ?"_s, {id}).toInt(), 0);
        return;
    }
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage written = m_office.query(
        u"select CCC_ID, CCC_ENDDATE, CCC_USER_INS from T_CROSSCASE_COLL where CCC_CASE = ? order by CCC_BEGDATE"_s, {id});
    QCOMPARE(written.rows.size(), 2);
    QVERIFY(written.rows.at(0).at(0).toInt() > 0 && written.rows.at(1).at(0).toInt() > 0);
    QCOMPARE(written.rows.at(0).at(1).toDate(), firstEnd);
    QVERIFY(written.rows.at(1).at(1).isNull());
    QCOMPARE(written.rows.at(0).at(2).toInt(), m_station->user.User_id);
    card->CrossCollQ->first();
    QVERIFY(card->CrossCollQ->fieldByName(u"CCC_ID"_s).asInteger() > 0);
}

void TestYpRec::ratingsFollowTheRights_data()
{
    QTest::addColumn<bool>("mayUpdate");
    QTest::newRow("insert right only") << false;
    QTest::newRow("insert and update rights") << true;
}

// A stored rating needs the update right, one added in the card the insert
// right; a read-only card edits none.
void TestYpRec::ratingsFollowTheRights()
{
    QFETCH(bool, mayUpdate);
    TYpRecF *card = openCard(demoCase(u"Ε-301/2026"_s));
    QVERIFY(card);
    QCOMPARE(card->RateQ->recordCount(), 2);
    card->CanInsertRates = true;
    card->CanUpdateRates = mayUpdate;
    card->CanDeleteRates = false;
    const int column = card->RateGr->indexOfColumn(card->RateGr->columnByFieldName(u"CAR_STR1"_s));
    QVERIFY(!card->RateGr->onEditing(0, column));
    QVERIFY(!card->RateGr->appending());
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QVERIFY(card->RateGr->appending());
    QVERIFY(!card->RateGr->deleting());
    QCOMPARE(card->RateGr->onEditing(0, column), mayUpdate);
    card->RateQ->append();
    card->RateQ->fieldByName(u"CAR_STR1"_s).setString(u"νέα"_s);
    QVERIFY(card->RateQ->post());
    int added = -1;
    for (int row = 0; row < card->RateGr->rowCount(); ++row)
        if (card->RateGr->value(row, column).toString() == u"ΝΕΑ"_s)
            added = row;
    QVERIFY(added >= 0);
    QVERIFY(card->RateGr->onEditing(added, column));
    QVERIFY(card->is_changed);
}

// A posted rating is kept in the search form under the user who changed it;
// an evaluator who is not a user becomes none, told once.
void TestYpRec::postedRatingIsCleanedUp()
{
    TYpRecF *card = openCard(demoCase(u"Α-103/2026"_s));
    QVERIFY(card);
    card->DoEnterEditL->trigger();
    TOxalDataSet &rates = *card->RateQ;
    rates.append();
    rates.fieldByName(u"CAR_STR1"_s).setString(u"Καλή πορεία"_s);
    rates.fieldByName(u"CAR_PERSON"_s).setInteger(987654);
    QVERIFY(rates.post());
    QCOMPARE(rates.fieldByName(u"CAR_STR1"_s).asString(), Uni_UpperCase(u"Καλή πορεία"_s));
    QCOMPARE(rates.fieldByName(u"CAR_PERSON"_s).asInteger(), 0);
    QCOMPARE(rates.fieldByName(u"CAR_USER_UPD"_s).asInteger(), m_station->user.User_id);
    QCOMPARE(rates.fieldByName(u"CAR_ID"_s).asInteger(), 0);
    QCOMPARE(messageTexts(), QStringList{u"Το ID του Αξιολογητή που συμπληρώσατε δεν ήταν υπαρκτό!<br>Για αυτό "
                                         "αντικαταστάθηκε με 0 (Μ.Ο.)!"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    rates.append();
    rates.fieldByName(u"CAR_PERSON"_s).setInteger(m_station->user.User_id);
    QVERIFY(rates.post());
    QCOMPARE(rates.fieldByName(u"CAR_ID"_s).asInteger(), -1);
    QCOMPARE(rates.fieldByName(u"CAR_PERSON"_s).asInteger(), m_station->user.User_id);
    QCOMPARE(m_messages->count(), 1);
}

// Each card sends its new rating with the key 0; both are kept, and each
// card then holds the key its row was given.
void TestYpRec::twoCardsStoringANewRatingLeaveTwoRows()
{
    const QList<int> cases = {demoCase(u"Α-102/2026"_s), demoCase(u"Α-103/2026"_s)};
    const auto cleanup = qScopeGuard([this, cases] {
        for (int id : cases)
            m_office.execute(u"delete from T_CASERATES where CAR_CASE = ?"_s, {id});
    });
    for (int id : cases) {
        TYpRecF *card = openCard(id);
        QVERIFY(card);
        card->DoEnterEditL->trigger();
        card->RateQ->append();
        card->RateQ->fieldByName(u"CAR_DATE"_s).setDate(QDate(2026, 5, 4));
        card->RateQ->fieldByName(u"CAR_STR1"_s).setString(u"Θετική"_s);
        QVERIFY(card->RateQ->post());
        QCOMPARE(card->RateQ->fieldByName(u"CAR_ID"_s).asInteger(), 0);
        // An earlier copy shares the file code: the store goes on.
        m_messages->queueAnswer(2);
        store(card);
        QCOMPARE(card->Update_res, 1);
        card->RateQ->first();
        QCOMPARE(card->RateQ->recordCount(), 1);
        QCOMPARE(card->RateQ->fieldByName(u"CAR_ID"_s).asInteger(),
                 ypTestCell(m_office, u"select CAR_ID from T_CASERATES where CAR_CASE = ?"_s, {id}).toInt());
    }
    QCOMPARE(ypTestCell(m_office, u"select count(distinct CAR_ID) from T_CASERATES where CAR_CASE in (?, ?)"_s,
                        {cases.at(0), cases.at(1)})
                 .toInt(),
             2);
}

// A card already open comes forward as it is, without asking the server;
// so does the card of a new case.
void TestYpRec::openCardComesForward()
{
    const int id = demoCase(u"Α-101/2026"_s);
    TYpRecF *card = openCard(id);
    TYpRecF *fresh = openCard(TVell_OneRecF::NewRecordID);
    QVERIFY(card && fresh);
    ypTestType(fresh->ThemaEd, u"Πρόχειρη"_s);
    m_proxy->clear();
    QCOMPARE(openCard(id), card);
    QCOMPARE(openCard(TVell_OneRecF::NewRecordID), fresh);
    QCOMPARE(m_proxy->requests().size(), 0);
    QCOMPARE(fresh->ThemaEd->text(), u"Πρόχειρη"_s);
}

// The lawyers' buttons, a user field's category and the collection date
// show what was picked and are stored.
void TestYpRec::pickedValuesShownAndStored()
{
    const int id = demoCase(u"Α-104/2026"_s);
    const int lawyer = personByTaxId(u"156347811"_s);
    const int external = personByTaxId(u"167458922"_s);
    const int subject
        = ypTestCell(m_office, u"select VC_ID from T_VARCATEG where VC_CATEG = 10301 and VC_KOD = '020000000000'"_s).toInt();
    QVERIFY(lawyer > 0 && external > 0 && subject > 0);
    const auto cleanup = qScopeGuard([this, id] {
        m_office.execute(u"update T_YPOTHES set YP_ADIK = 0, YP_EDIK = 0, YP_USRCAT1 = null, YP_COLL_NEXTCALL = null "
                         "where YP_ID = ?"_s,
                         {id});
    });
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    auto *category = card->findChild<QPushButton *>(u"V10301"_s);
    QVERIFY(category);
    QVERIFY(!card->AdikB->isEnabled());
    card->DoEnterEditL->trigger();
    QVERIFY(card->AdikB->isEnabled());
    pick(card, 152, lawyer, u"Λάμπρου Κωνσταντίνος"_s);
    pick(card, 155, external, u"Μαυρίδου Άννα"_s);
    QCOMPARE(card->AdikB->text(), u"Λάμπρου Κωνσταντίνος"_s);
    QCOMPARE(card->AdikB->toolTip(), u"Λάμπρου Κωνσταντίνος\r(ID: %1)"_s.arg(lawyer));
    QCOMPARE(card->EdikB->text(), u"Μαυρίδου Άννα"_s);
    QTest::mouseClick(category, Qt::LeftButton);
    pick(card, 20000 + 10301, subject, QString());
    QCOMPARE(category->text(), u"Εργατικές διαφορές"_s);
    QCOMPARE(category->toolTip(), Get_VC_FullDescr(subject));
    card->NextCallEd->SetDate(Oxal_FromQDate(QDate(2026, 9, 15)));
    QVERIFY(card->is_changed);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage stored = m_office.query(
        u"select YP_ADIK, YP_EDIK, YP_USRCAT1, YP_COLL_NEXTCALL from T_YPOTHES where YP_ID = ?"_s, {id});
    QCOMPARE(stored.rows.at(0).at(0).toInt(), lawyer);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), external);
    QCOMPARE(stored.rows.at(0).at(2).toInt(), subject);
    QCOMPARE(stored.rows.at(0).at(3).toDate(), QDate(2026, 9, 15));
}

// The notes' fonts and the auto-fill option are the card's settings, kept
// when it closes.
void TestYpRec::notesFontsAreKept()
{
    const int id = demoCase(u"Α-102/2026"_s);
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    QVERIFY(!card->ParatFixedCB->isChecked());
    QVERIFY(card->InternFixedCB->isChecked());
    QCOMPARE(card->InternMemo->font().family(), u"Courier New"_s);
    card->ParatFixedCB->setChecked(true);
    card->ParatSizeEd->setValue(12);
    card->InternFixedCB->setChecked(false);
    card->AutoFillCB->setChecked(true);
    QCOMPARE(card->ParatMemo->font().family(), u"Courier New"_s);
    QCOMPARE(card->ParatMemo->font().pointSize(), 12);
    QVERIFY(card->CloseWindow());
    QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
    card = openCard(id);
    QVERIFY(card);
    QVERIFY(card->ParatFixedCB->isChecked());
    QCOMPARE(card->ParatSizeEd->value(), 12);
    QVERIFY(!card->InternFixedCB->isChecked());
    QCOMPARE(card->InternMemo->font().family(), u"Tahoma"_s);
    QVERIFY(card->AutoFillCB->isChecked());
    QVERIFY(card->CrossColl_AutoFill);
    card->ParatFixedCB->setChecked(false);
    card->ParatSizeEd->setValue(9);
    card->InternFixedCB->setChecked(true);
    card->AutoFillCB->setChecked(false);
}

// With the economic-per-case option the responsible person picked takes the
// share typed beside it; an originator whose button was cleared goes.
void TestYpRec::responsibleWithShareStored()
{
    const int id = demoCase(u"Α-103/2026"_s);
    const auto cleanup = qScopeGuard([this, id] {
        m_office.execute(u"delete from T_CROSSYP where CRY_YP = ? and CRY_KIND = 4096"_s, {id});
    });
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    QVERIFY(card->EconomicPerCase);
    QVERIFY(!card->OriginPanel->isHidden());
    QCOMPARE(card->RespB->text(), u"--"_s);
    card->DoEnterEditL->trigger();
    QTest::mouseClick(card->RespB, Qt::LeftButton);
    m_info.Var_Arr.fill(QVariant());
    m_info.Var_Arr[0] = m_otherCustomer;
    m_info.Var_Arr[1] = u"Οικονόμου Ελένη"_s;
    m_info.Var_Arr[2] = TBaseYpRecF::KindCustomer;
    card->CallBack(nullptr, 194, nullptr);
    QCOMPARE(card->RespB->text(), u"[%1] Οικονόμου Ελένη"_s.arg(m_otherCustomer));
    card->RespPcEd->SetValue(20);
    // An earlier copy shares the file code: the store goes on.
    m_messages->queueAnswer(2);
    store(card);
    QCOMPARE(card->Update_res, 1);
    const TOxalTableImage stored = m_office.query(
        u"select CRY_PERSON, CRY_PCENT1, CRY_MAIN from T_CROSSYP where CRY_YP = ? and CRY_KIND = 4096"_s, {id});
    QCOMPARE(stored.rows.size(), 1);
    QCOMPARE(stored.rows.at(0).at(0).toInt(), m_otherCustomer);
    QCOMPARE(stored.rows.at(0).at(1).toDouble(), 20.0);
    QCOMPARE(stored.rows.at(0).at(2).toString(), u"+"_s);
}

void TestYpRec::editFocusSkipsReadOnlyCodes_data()
{
    QTest::addColumn<bool>("codeA");
    QTest::addColumn<bool>("codeB");
    QTest::addColumn<QString>("focused");
    QTest::newRow("code A read-only") << false << true << u"ArcLekt2"_s;
    QTest::newRow("both read-only") << false << false << u"RecToolBar"_s;
}

// Edit mode puts the focus on the first file code the user may change.
void TestYpRec::editFocusSkipsReadOnlyCodes()
{
    QFETCH(bool, codeA);
    QFETCH(bool, codeB);
    QFETCH(QString, focused);
    QList<TStandardFieldObject> &rights = m_globals->CurrUserRights.CurrUser_Std_YpFields;
    const QList<TStandardFieldObject> saved = rights;
    rights = {{u"YP_ARC1"_s, true, codeA}, {u"YP_ARC2"_s, true, codeB}};
    m_info.Apply_Restriction_ForStdFields = true;
    TYpRecF *card = openCard(demoCase(u"Α-102/2026"_s));
    rights = saved;
    QVERIFY(card);
    QApplication::setActiveWindow(card->window());
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QWidget *focus = focused == u"ArcLekt2"_s ? static_cast<QWidget *>(card->ArcLekt2) : card->RecToolBar;
    QTRY_VERIFY(QApplication::focusWidget() == focus || focus->isAncestorOf(QApplication::focusWidget()));
}

// Under the user's restrictions a field the user may see but not change is
// shown locked and keeps its value; one the user may not see is not made.
void TestYpRec::restrictedUserFields()
{
    const int id = demoCase(u"Α-101/2026"_s);
    defineUserField(10001, u"Αριθμός κατάθεσης"_s);
    TOxalDataSet &fields = *m_globals->UCaseT;
    QVERIFY(fields.locate(u"UL_ID"_s, 10001));
    fields.edit();
    fields.fieldByName(u"UL_RESTRICTED"_s).setInteger(1);
    fields.fieldByName(u"UL_PERMIT_EDIT"_s).setInteger(0);
    fields.post();
    defineUserField(10101, u"Επείγουσα"_s);
    QVERIFY(fields.locate(u"UL_ID"_s, 10101));
    fields.edit();
    fields.fieldByName(u"UL_RESTRICTED"_s).setInteger(1);
    fields.fieldByName(u"UL_PERMIT_SHOW"_s).setInteger(0);
    fields.post();
    m_info.Apply_Restriction_ForUsrDefFields = true;
    const auto restore = qScopeGuard([this] { m_info.Apply_Restriction_ForUsrDefFields = false; });
    TYpRecF *card = openCard(id);
    QVERIFY(card);
    QVERIFY(!card->findChild<QWidget *>(u"V10101"_s));
    auto *filing = card->findChild<QLineEdit *>(u"V10001"_s);
    QVERIFY(filing);
    QCOMPARE(filing->text(), u"ΓΑΚ 4512/2026"_s);
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QVERIFY(filing->isReadOnly());
    QVERIFY(!filing->isEnabled());
    ypTestType(card->ThemaEd, u"."_s);
    m_messages->queueAnswer(2);
    store(card);
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(ypTestCell(m_office, u"select YP_USRSTR1 from T_YPOTHES where YP_ID = ?"_s, {id}).toString(),
             u"ΓΑΚ 4512/2026"_s);
    m_office.execute(u"update T_YPOTHES set YP_THEMA = 'Αγωγή αποζημίωσης από τροχαίο' where YP_ID = ?"_s, {id});
}

void TestYpRec::lawyerCardByTheRightButton_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::newRow("yes opens the card") << true << 1 << true << true;
    QTest::newRow("no keeps to the case") << true << 2 << true << false;
    QTest::newRow("a case without customers") << false << 1 << false << false;
}

// The right button on the opponents' lawyer asks before opening the
// lawyer's card (here: the routine is asked for, and says it is not
// available yet); a new case without customers asks nothing.
void TestYpRec::lawyerCardByTheRightButton()
{
    QFETCH(bool, stored);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    TYpRecF *card = openCard(stored ? demoCase(u"Α-101/2026"_s) : TVell_OneRecF::NewRecordID);
    QVERIFY(card);
    if (!stored)
        pick(card, 152, personByTaxId(u"156347811"_s), u"Λάμπρου Κωνσταντίνος"_s);
    QVERIFY(card->Adik_ID != 0);
    m_messages->queueAnswer(answer);
    emit card->AdikB->customContextMenuRequested({1, 1});
    QStringList expected;
    if (asked)
        expected << u"Πρόκειται να ανοίξετε τη κάρτα του επιλεγμένου προσώπου.\rΤο επιθυμείτε;"_s;
    if (opened)
        expected << Vell_FeatureNotReadyText(card->bas_caption);
    QCOMPARE(messageTexts(), expected);
}

QTEST_MAIN(TestYpRec)
#include "tst_YpRec.moc"
