// The creditor pages of the case card and the swap of the CIF between two
// opponents, on the offscreen platform against a real server of the test
// office behind a recording proxy: which page a case gets, what its frame
// read and in how many requests, its layouts, and what the swap refused or
// wrote.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridBandedTableView.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpRec.h>
#include <Vell_YpRecCorvaneFr.h>
#include <Vell_YpRecCreditors.h>
#include <Vell_YpRecPages.h>
#include <Vell_YpRecTelvarFr.h>
#include <Vell_YprecFenmarkFr.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QVariant creditorTestCell(TTestOffice &office, const QString &sql, const QVariantList &params = {})
{
    const TOxalTableImage rows = office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// The statements of the multi-query requests that travelled, one list each.
QList<QStringList> creditorTestReads(const TRecordingProxy &proxy)
{
    QList<QStringList> reads;
    for (const TOxalRequest &request : proxy.requests(OxalFunction::MultiSql)) {
        QStringList statements;
        // Node, pass text, node and user lead the statements.
        for (int i = 4; i < request.args.size(); ++i)
            statements.append(request.args.at(i).toString());
        reads.append(statements);
    }
    return reads;
}

QStringList creditorTestFields(const TOxalGridDBTableView *view)
{
    QStringList fields;
    for (int i = 0; i < view->columnCount(); ++i)
        fields.append(view->column(i)->fieldName);
    return fields;
}

} // namespace

class TestYpRecCreditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void telecomPageShowsTheCreditorsRows_data();
    void telecomPageShowsTheCreditorsRows();
    void unconfiguredCustomerGetsNoPage();
    void telecomFrameOfAnotherCustomerLoadsNothing();
    void fenmarkComesBeforeTheOthers();
    void corvanePageIsReadOnceAndWithTheCard();
    void caseWithoutRowsShowsTheColumns();
    void frameLayoutComesBack();
    void swapOfferedOnlyInEditModeForItsCreditors_data();
    void swapOfferedOnlyInEditModeForItsCreditors();
    void sameOpponentTwiceIsRefusedBeforeAnyRead();
    void singleOpponentIsOfferedInBothListsAndRefused();
    void opponentWithoutCifIsRefused();
    void cifValuesSwappedInOneWrite();
    void cancelledDialogChangesNothing();

private:
    TYpRecF *openCard(int caseId);
    void showCreditorPage(TYpRecF *card);
    void enterEdit(TYpRecF *card);
    // Picks the rows of the two lists (by index) and presses OK; -1 cancels.
    void answerSwap(int first, int second, QStringList *offered = nullptr);
    void setCif(const QString &field, int person, const QVariant &cif);
    QString cifOf(const QString &field, int person);
    int demoCase(const QString &arc1);
    int personByTaxId(const QString &taxId);
    int swapReads() const;
    QStringList messageTexts() const;

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    QList<QPointer<TYpRecF>> m_cards;
    int m_bank = 0;
    int m_bankCase = 0;
    int m_debtor1 = 0;
    int m_debtor2 = 0;
    int m_customer = 0;
    int m_otherCustomer = 0;
};

void TestYpRecCreditor::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-01"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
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
    m_bank = personByTaxId(u"099771201"_s);
    m_debtor1 = personByTaxId(u"138805413"_s);
    m_debtor2 = personByTaxId(u"142903765"_s);
    m_bankCase = demoCase(u"Ε-303/2026"_s);
    m_customer = personByTaxId(u"045123787"_s);
    m_otherCustomer = personByTaxId(u"123456783"_s);
    QVERIFY(m_bank > 0 && m_debtor1 > 0 && m_debtor2 > 0 && m_bankCase > 0 && m_customer > 0 && m_otherCustomer > 0);
}

// Only the demo office's bank is configured, as the Tarnwell-Corvane creditor.
void TestYpRecCreditor::init()
{
    Init_GlWindArray();
    m_info.CollCust.CustomerIDs.clear();
    m_info.CollCust.CustomerIDs[YpRecCreditor::TarnwellCorvane] = m_bank;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_proxy->clear();
}

void TestYpRecCreditor::cleanup()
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
    setCif(u"SY_USRSTR7"_s, m_debtor1, u"4410287"_s);
    setCif(u"SY_USRSTR7"_s, m_debtor2, u"5530912"_s);
    m_office.execute(u"delete from T_TELVAR_INV"_s);
    m_office.execute(u"delete from T_QUENBY_INV"_s);
    QFile::remove(m_info.FilesInfo->Private_Path + u"ACaseCard_Grids.dat"_s);
}

void TestYpRecCreditor::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

TYpRecF *TestYpRecCreditor::openCard(int caseId)
{
    Vell_ShowCaseCard(caseId);
    auto *card = qobject_cast<TYpRecF *>(Find_WindowForm(TBaseYpRecF::WindowKind, caseId));
    if (card) {
        m_cards.append(card);
        card->show();
    }
    return card;
}

// Alt+8 from the short description, as the user reaches the eighth page.
void TestYpRecCreditor::showCreditorPage(TYpRecF *card)
{
    QApplication::setActiveWindow(card->window());
    card->ThemaEd->setFocus();
    QTest::keyClick(card->ThemaEd, Qt::Key_8, Qt::AltModifier);
}

void TestYpRecCreditor::enterEdit(TYpRecF *card)
{
    QApplication::setActiveWindow(card->window());
    card->ThemaEd->setFocus();
    QTest::keyClick(card->ThemaEd, Qt::Key_F4);
    QVERIFY(card->IsInEdit);
}

void TestYpRecCreditor::answerSwap(int first, int second, QStringList *offered)
{
    TTestWindowDriver::answer<TSimpleInputForm>(
        TSimpleInputForm::WindowKind, [first, second, offered](TSimpleInputForm *dialog) {
            auto *list1 = qobject_cast<TOxalComboBox *>(dialog->co[1].input);
            auto *list2 = qobject_cast<TOxalComboBox *>(dialog->co[2].input);
            if (!list1 || !list2)
                return true;
            if (offered) {
                for (TOxalComboBox *list : {list1, list2})
                    for (int i = 0; i < list->count(); ++i)
                        offered->append(list->itemText(i));
                offered->append(list1->currentText());
                offered->append(list2->currentText());
            }
            if (first < 0) {
                QTest::mouseClick(dialog->UndoB, Qt::LeftButton);
                return false;
            }
            list1->setCurrentIndex(first);
            list2->setCurrentIndex(second);
            QTest::mouseClick(dialog->OkB, Qt::LeftButton);
            return false;
        });
}

void TestYpRecCreditor::setCif(const QString &field, int person, const QVariant &cif)
{
    // The field is one of the two fixed CIF fields of the tests.
    m_office.execute(u"update T_SYNALL set %1 = ? where SY_ID = ?"_s.arg(field), {cif, person});
}

QString TestYpRecCreditor::cifOf(const QString &field, int person)
{
    return creditorTestCell(m_office, u"select %1 from T_SYNALL where SY_ID = ?"_s.arg(field), {person}).toString();
}

int TestYpRecCreditor::demoCase(const QString &arc1)
{
    return creditorTestCell(m_office, u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {arc1}).toInt();
}

int TestYpRecCreditor::personByTaxId(const QString &taxId)
{
    return creditorTestCell(m_office, u"select SY_ID from T_SYNALL where SY_AFM = ?"_s, {taxId}).toInt();
}

// The selects of the two persons' CIF that travelled.
int TestYpRecCreditor::swapReads() const
{
    int reads = 0;
    for (const TOxalRequest &request : m_proxy->requests())
        for (const auto &arg : request.args)
            if (arg.toString().contains(u"from T_SYNALL where SY_ID in"_s))
                ++reads;
    return reads;
}

QStringList TestYpRecCreditor::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

void TestYpRecCreditor::telecomPageShowsTheCreditorsRows_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("Telvar") << YpRecCreditor::Telvar
                            << u"insert into T_TELVAR_INV (TELVARI_ID, TELVARI_CASE, TELVARI_INVREF, TELVARI_AMDUE, "
                               "TELVARI_DATESTR) values (?, ?, ?, 120.5, '01/03/2026')"_s
                            << u"T_TELVAR_INV"_s << u"TELVARI_DATESTR"_s;
    QTest::newRow("Quenby, the second telecom creditor")
        << YpRecCreditor::Quenby
        << u"insert into T_QUENBY_INV (QUENBYI_ID, QUENBYI_CASE, QUENBYI_INVREF, QUENBYI_AMDUE, QUENBYI_DATESTR) values "
           "(?, ?, ?, 88.1, '02/03/2026')"_s
        << u"T_QUENBY_INV"_s << u"QUENBYI_DATESTR"_s;
}

// The telecom page shows the invoices of the creditor the customer is
// configured for, without the text date column.
void TestYpRecCreditor::telecomPageShowsTheCreditorsRows()
{
    QFETCH(int, creditor);
    QFETCH(QString, insert);
    QFETCH(QString, table);
    QFETCH(QString, leftOut);
    const int id = demoCase(u"Α-103/2026"_s);
    const int other = demoCase(u"Α-101/2026"_s);
    m_office.execute(insert, {1, id, u"INV-1"_s});
    m_office.execute(insert, {2, id, u"INV-2"_s});
    m_office.execute(insert, {3, other, u"INV-3"_s});
    m_info.CollCust.CustomerIDs[creditor] = m_otherCustomer;
    TYpRecF *card = openCard(id);
    QVERIFY(card && card->TelvarFrame);
    QVERIFY(!card->CorvaneFrame && !card->FenmarkFrame);
    QCOMPARE(card->PageControl->count(), 8);
    QCOMPARE(card->PageControl->tabText(7), u"8"_s);
    QCOMPARE(card->TelvarPage, card->TelvarFrame);
    QCOMPARE(card->TelvarFrame->ViewTag(), 0);
    m_proxy->clear();
    showCreditorPage(card);
    QCOMPARE(card->PageControl->currentWidget(), card->TelvarPage);
    QCOMPARE(card->TelvarFrame->ViewTag(), 1);
    const QList<QStringList> reads = creditorTestReads(*m_proxy);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.at(0), QStringList{u"select * from %1 where %2_CASE=%3"_s.arg(table, leftOut.section(u'_', 0, 0)).arg(id)});
    QCOMPARE(card->TelvarFrame->InvView->rowCount(), 2);
    const QStringList fields = creditorTestFields(card->TelvarFrame->InvView);
    QVERIFY(!fields.contains(leftOut));
    QVERIFY2(fields.contains(leftOut.section(u'_', 0, 0) + u"_INVREF"_s), qPrintable(fields.join(u',')));
}

// No creditor page: Alt+8 stays where it was and the opponents' extra
// information is not offered.
void TestYpRecCreditor::unconfiguredCustomerGetsNoPage()
{
    m_info.CollCust.CustomerIDs[YpRecCreditor::Telvar] = m_otherCustomer;
    TYpRecF *card = openCard(demoCase(u"Α-101/2026"_s));
    QVERIFY(card);
    QCOMPARE(card->PageControl->count(), 7);
    QVERIFY(!card->TelvarFrame && !card->CorvaneFrame && !card->FenmarkFrame);
    QVERIFY(!card->TelvarPage && !card->CorvanePage && !card->FenmarkPage);
    card->PageControl->setCurrentIndex(2);
    m_proxy->clear();
    showCreditorPage(card);
    QCOMPARE(card->PageControl->currentIndex(), 2);
    QCOMPARE(m_proxy->requests().size(), 0);
    QVERIFY(!card->AntiGr->columnByFieldName(u"CRY_STR1"_s)->visible);
}

// The page stays when the main customer is changed in edit mode, but for a
// customer of neither telecom creditor it reads nothing, now or with the
// card's later reads.
void TestYpRecCreditor::telecomFrameOfAnotherCustomerLoadsNothing()
{
    m_info.CollCust.CustomerIDs[YpRecCreditor::Telvar] = m_otherCustomer;
    TYpRecF *card = openCard(demoCase(u"Α-103/2026"_s));
    QVERIFY(card && card->TelvarFrame);
    enterEdit(card);
    card->CustPickerForMain = true;
    m_info.Var_Arr.fill(QVariant());
    m_info.Var_Arr[0] = m_customer;
    m_info.Var_Arr[1] = u"Παπαδόπουλος Νικόλαος"_s;
    card->CallBack(nullptr, 150, nullptr);
    QCOMPARE(card->MainCust_ID, m_customer);
    m_proxy->clear();
    showCreditorPage(card);
    QCOMPARE(card->PageControl->currentWidget(), card->TelvarPage);
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 0);
    QCOMPARE(card->TelvarFrame->ViewTag(), 0);
    QCOMPARE(card->TelvarFrame->InvView->columnCount(), 0);
    QVERIFY(card->ReadTables.isEmpty());
    QCOMPARE(card->ReadQueries().size(), 7);
}

// A customer configured for more than one creditor takes the Fenmark page.
void TestYpRecCreditor::fenmarkComesBeforeTheOthers()
{
    m_info.CollCust.CustomerIDs[YpRecCreditor::Fenmark] = m_bank;
    m_info.CollCust.CustomerIDs[YpRecCreditor::Telvar] = m_bank;
    TYpRecF *card = openCard(m_bankCase);
    QVERIFY(card && card->FenmarkFrame);
    QVERIFY(!card->CorvaneFrame && !card->TelvarFrame);
    QCOMPARE(card->PageControl->count(), 8);
    // The extra information belongs to the Tarnwell-Corvane creditor's cases.
    QVERIFY(card->AntiGr->columnByFieldName(u"CRY_STR1"_s)->visible);
}

// The applications are read on the first showing only; from then on the
// card's own read brings them with the case.
void TestYpRecCreditor::corvanePageIsReadOnceAndWithTheCard()
{
    TYpRecF *card = openCard(m_bankCase);
    QVERIFY(card && card->CorvaneFrame);
    QVERIFY(card->AntiGr->columnByFieldName(u"CRY_STR1"_s)->visible);
    m_proxy->clear();
    showCreditorPage(card);
    QCOMPARE(card->PageControl->currentWidget(), card->CorvanePage);
    QCOMPARE(creditorTestReads(*m_proxy),
             QList<QStringList>{{u"select * from T_CORVANE_CASES_APP where CVAPP_CASE=%1"_s.arg(m_bankCase)}});
    TOxalGridDBBandedTableView *view = card->CorvaneFrame->CvAppView;
    QCOMPARE(view->rowCount(), 3);
    QCOMPARE(view->bandCount(), 4);
    QStringList bands;
    for (int band : view->shownBands())
        bands.append(view->band(band)->caption);
    QCOMPARE(bands, (QStringList{u"Ομάδα 1"_s, u"Ομάδα 2"_s, u"Ομάδα 3"_s}));
    QCOMPARE(view->columnByFieldName(u"CVAPP_25"_s)->band, view->bandByCaption(u"Ομάδα 3"_s));
    QCOMPARE(view->columnByFieldName(u"CVAPP_45"_s)->band, view->bandByCaption(u"Ομάδα 2"_s));
    QCOMPARE(view->columnByFieldName(u"CVAPP_NUM"_s)->caption, u"Application Number[3]"_s);
    for (int page : {0, 7, 3, 7})
        card->PageControl->setCurrentIndex(page);
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    m_office.execute(u"update T_CORVANE_CASES_APP set CVAPP_NUM = 'ΑΙΤ-ΝΕΑ' where CVAPP_NUM = 'ΑΙΤ-2026-00633'"_s);
    m_proxy->clear();
    card->DoRefreshL->trigger();
    const QList<QStringList> reads = creditorTestReads(*m_proxy);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.at(0).size(), 8);
    QCOMPARE(reads.at(0).last(), u"select * from T_CORVANE_CASES_APP where CVAPP_CASE=%1"_s.arg(m_bankCase));
    QVERIFY(card->CorvaneFrame->CvAppView->dataSet()->locate(u"CVAPP_NUM"_s, u"ΑΙΤ-ΝΕΑ"_s));
    m_office.execute(u"update T_CORVANE_CASES_APP set CVAPP_NUM = 'ΑΙΤ-2026-00633' where CVAPP_NUM = 'ΑΙΤ-ΝΕΑ'"_s);
}

// Both Fenmark files in one request; a case without rows keeps the columns.
void TestYpRecCreditor::caseWithoutRowsShowsTheColumns()
{
    const int id = demoCase(u"Α-101/2026"_s);
    m_info.CollCust.CustomerIDs[YpRecCreditor::Fenmark] = m_customer;
    TYpRecF *card = openCard(id);
    QVERIFY(card && card->FenmarkFrame);
    m_proxy->clear();
    showCreditorPage(card);
    QCOMPARE(creditorTestReads(*m_proxy),
             (QList<QStringList>{{u"select * from T_CUSTOMDNM_LECO where CDNMLECO_CASE=%1"_s.arg(id),
                                  u"select * from T_CUSTOMDNM_ACTV where CDNMACTV_CASE=%1"_s.arg(id)}}));
    for (TOxalGridDBTableView *view : {card->FenmarkFrame->LecoView, card->FenmarkFrame->ActvView}) {
        QCOMPARE(view->rowCount(), 0);
        QVERIFY(view->columnCount() > 0);
    }
    QVERIFY(creditorTestFields(card->FenmarkFrame->LecoView).contains(u"CDNMLECO_7"_s));
    QVERIFY(creditorTestFields(card->FenmarkFrame->ActvView).contains(u"CDNMACTV_12"_s));
}

// A column hidden on the creditor page stays hidden on the next card of a
// case with that frame.
void TestYpRecCreditor::frameLayoutComesBack()
{
    const int id = demoCase(u"Α-101/2026"_s);
    m_info.CollCust.CustomerIDs[YpRecCreditor::Fenmark] = m_customer;
    for (const bool shown : {false, true}) {
        TYpRecF *card = openCard(id);
        QVERIFY(card && card->FenmarkFrame);
        showCreditorPage(card);
        TOxalGridColumn *collateral = card->FenmarkFrame->LecoView->columnByFieldName(u"CDNMLECO_7"_s);
        QVERIFY(collateral);
        QCOMPARE(collateral->visible, !shown);
        collateral->visible = shown;
        card->FenmarkFrame->LecoView->columnsChanged();
        QVERIFY(card->CloseWindow());
        QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
        card = openCard(id);
        QVERIFY(card && card->FenmarkFrame);
        showCreditorPage(card);
        QCOMPARE(card->FenmarkFrame->LecoView->columnByFieldName(u"CDNMLECO_7"_s)->visible, shown);
        QVERIFY(card->CloseWindow());
        QTRY_VERIFY(!Find_WindowForm(TBaseYpRecF::WindowKind, id));
    }
}

void TestYpRecCreditor::swapOfferedOnlyInEditModeForItsCreditors_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<bool>("offered");
    QTest::newRow("Corvane") << YpRecCreditor::Corvane << true;
    QTest::newRow("Tarnwell-Corvane") << YpRecCreditor::TarnwellCorvane << true;
    QTest::newRow("Fenmark") << YpRecCreditor::Fenmark << false;
    QTest::newRow("Telvar") << YpRecCreditor::Telvar << false;
}

void TestYpRecCreditor::swapOfferedOnlyInEditModeForItsCreditors()
{
    QFETCH(int, creditor);
    QFETCH(bool, offered);
    m_info.CollCust.CustomerIDs.clear();
    m_info.CollCust.CustomerIDs[creditor] = m_bank;
    TYpRecF *card = openCard(m_bankCase);
    QVERIFY(card);
    QVERIFY(!card->SwapCorvaneAntiInfoL->isVisible());
    QVERIFY(card->SwapCorvaneAntiB->isHidden());
    enterEdit(card);
    QCOMPARE(card->SwapCorvaneAntiInfoL->isVisible(), offered);
    QCOMPARE(card->SwapCorvaneAntiInfoL->isEnabled(), offered);
    QCOMPARE(card->SwapCorvaneAntiB->isVisible(), offered);
    QVERIFY(card->SwapCorvaneAntiInfoL->toolTip().startsWith(u"Με την Λειτουργία αυτή εναλλάσσονται τα\r\nα) CIF"_s));
    QVERIFY(card->SwapCorvaneAntiB->toolTip().startsWith(u"Με την Λειτουργία αυτή εναλλάσσονται με μιας τα"_s));
}

void TestYpRecCreditor::sameOpponentTwiceIsRefusedBeforeAnyRead()
{
    TYpRecF *card = openCard(m_bankCase);
    QVERIFY(card);
    enterEdit(card);
    m_proxy->clear();
    answerSwap(1, 1);
    QTest::mouseClick(card->SwapCorvaneAntiB, Qt::LeftButton);
    QCOMPARE(messageTexts(), QStringList{u"Εσφαλμένη Επιλογή Αντιδίκων!"_s});
    QCOMPARE(m_messages->messages().constFirst().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_messages->messages().constFirst().escButton, 0);
    QCOMPARE(swapReads(), 0);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 0);
}

// With one opponent both lists hold it, both start on it, and choosing it
// twice is refused.
void TestYpRecCreditor::singleOpponentIsOfferedInBothListsAndRefused()
{
    m_info.CollCust.CustomerIDs[YpRecCreditor::Corvane] = m_customer;
    TYpRecF *card = openCard(demoCase(u"Π-201/2026"_s));
    QVERIFY(card);
    enterEdit(card);
    QVERIFY(card->SwapCorvaneAntiInfoL->isVisible());
    const int opponent = card->AntiV->fieldByName(u"CRY_PERSON"_s).asInteger();
    const QString item = u"%1  %2"_s.arg(opponent).arg(card->AntiV->fieldByName(u"PersonName"_s).asString());
    QStringList offered;
    m_proxy->clear();
    answerSwap(0, 0, &offered);
    card->SwapCorvaneAntiInfoL->trigger();
    QCOMPARE(offered, (QStringList{item, item, item, item}));
    QCOMPARE(messageTexts(), QStringList{u"Εσφαλμένη Επιλογή Αντιδίκων!"_s});
    QCOMPARE(swapReads(), 0);
}

void TestYpRecCreditor::opponentWithoutCifIsRefused()
{
    setCif(u"SY_USRSTR7"_s, m_debtor2, u"   "_s);
    TYpRecF *card = openCard(m_bankCase);
    QVERIFY(card);
    enterEdit(card);
    m_proxy->clear();
    answerSwap(0, 1);
    card->SwapCorvaneAntiInfoL->trigger();
    QCOMPARE(messageTexts(), QStringList{u"Η εναλλαγή επιτρέπεται μόνο όταν και οι 2 αντίδικοι έχουν CIF!"_s});
    QCOMPARE(m_messages->messages().constFirst().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(swapReads(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 0);
    QCOMPARE(cifOf(u"SY_USRSTR7"_s, m_debtor1), u"4410287"_s);
    QCOMPARE(cifOf(u"SY_USRSTR7"_s, m_debtor2), u"   "_s);
}

void TestYpRecCreditor::cifValuesSwappedInOneWrite()
{
    setCif(u"SY_USRSTR7"_s, m_debtor1, u"A100"_s);
    setCif(u"SY_USRSTR7"_s, m_debtor2, u"B200"_s);
    TYpRecF *card = openCard(m_bankCase);
    QVERIFY(card);
    enterEdit(card);
    m_proxy->clear();
    answerSwap(1, 0);
    card->SwapCorvaneAntiInfoL->trigger();
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY(messageTexts().constFirst().startsWith(u"Η Εναλλαγή έγινε Επιτυχώς"_s));
    QCOMPARE(m_messages->messages().constFirst().buttons, QStringList{u"&ΟΚ"_s});
    QCOMPARE(m_messages->messages().constFirst().kind, int(mkInformation));
    QCOMPARE(swapReads(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    QCOMPARE(cifOf(u"SY_USRSTR7"_s, m_debtor1), u"B200"_s);
    QCOMPARE(cifOf(u"SY_USRSTR7"_s, m_debtor2), u"A100"_s);
    // The other CIF field of the persons is not the Tarnwell-Corvane one.
    QCOMPARE(creditorTestCell(m_office, u"select count(*) from T_SYNALL where SY_USRSTR1 in ('A100', 'B200')"_s).toInt(), 0);
}

void TestYpRecCreditor::cancelledDialogChangesNothing()
{
    TYpRecF *card = openCard(m_bankCase);
    QVERIFY(card);
    enterEdit(card);
    m_proxy->clear();
    answerSwap(-1, -1);
    card->SwapCorvaneAntiInfoL->trigger();
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(swapReads(), 0);
    QCOMPARE(cifOf(u"SY_USRSTR7"_s, m_debtor1), u"4410287"_s);
}

QTEST_MAIN(TestYpRecCreditor)
#include "tst_YpRecCreditor.moc"
