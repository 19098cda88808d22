// The internal mailbox of the demo user against the test office, offscreen:
// which e-mails each folder shows under its options, the bold subjects, the
// recipient tree, the refresh request of the card and the stored settings.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AllIEmails.h>
#include <Vell_OneIEmail.h>

#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_MainFormF.h>
#include <QAction>

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The tests share one test office and one desk. Inserted e-mails stay in the database from test to
// test, so a test finds its own by the id that insertEmail returns and does not count rows. Tests
// that need the mailbox open it themselves, and cleanup closes it.
class TestAllIEmails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void folderStatement_data();
    void folderStatement();
    void foldersShowTheirEmails_data();
    void foldersShowTheirEmails();
    void subjectsBoldWhileUnread();
    void recipientTreeGroupsByAttribute();
    void refreshReachesOnlyTheFolderShown();
    void settingsComeBackAtTheNextOpening();
    void foldersFollowTheTreeAndTheDaysEdit();
    void doubleClickOpensTheEmailInFront();

private:
    TAllIEmailsF *openMailbox(int folder);
    int insertEmail(int sender, bool sent, int ageDays, const QList<std::pair<int, int>> &recipients);
    bool shows(TAllIEmailsF &mailbox, int id) const;

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_demo = 0;
    int m_giorgos = 0;
    int m_sofia = 0;
};

void TestAllIEmails::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The level the program sets: the columns of every field.
    m_desk->info.Appl_Level = 600;
    // Ids are looked up by address, so the tests do not depend on the numbers the office gave its
    // users. The first row is taken unchecked: each address must exist.
    const auto user = [this](const QString &email) {
        return m_office.query(u"select USR_ID from T_USERS where USR_EMAIL = ?"_s, {email}).rows.at(0).at(0).toInt();
    };
    m_demo = user(u"eleni@example.com"_s);
    m_giorgos = user(u"giorgos@example.com"_s);
    m_sofia = user(u"sofia@example.com"_s);
}

void TestAllIEmails::cleanupTestCase()
{
    // The desk was built over the office, so it goes first, while the office is still there.
    m_desk.reset();
}

void TestAllIEmails::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestAllIEmails::cleanup()
{
    // Closing stores the window's settings, so what a test leaves in the options can reach the
    // next opening. That is why some tests put options back at their end.
    Test_CloseWindowOfKind(TAllIEmailsF::WindowKind);
    m_messages.reset();
}

TAllIEmailsF *TestAllIEmails::openMailbox(int folder)
{
    m_desk->makeCurrent();
    Vell_ShowIEmails(folder);
    // The cast gives null when no mailbox is registered, so callers check the pointer before they
    // use it.
    return qobject_cast<TAllIEmailsF *>(Find_WindowForm(TAllIEmailsF::WindowKind, 0));
}

// Recipients as (user, attribute); an attribute above 10 marks the row read.
int TestAllIEmails::insertEmail(int sender, bool sent, int ageDays, const QList<std::pair<int, int>> &recipients)
{
    // The id is drawn before the insert because the recipient rows and the calling test both need
    // it.
    const int id = m_office.query(u"select gen_id(GEN_IEMAIL_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    // The age is passed negated: ageDays 90 gives a sending time 90 days before now, and 0 gives
    // now.
    m_office.execute(u"insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENDER, IEMAIL_DESCR, IEMAIL_SENT, "
                     "IEMAIL_WHEN_SENT) values (?, ?, 'Προθεσμία εφέσεως', ?, dateadd(? day to current_timestamp))"_s,
                     {id, sender, sent ? 1 : 0, -ageDays});
    // The attribute carries two facts. Its last digit is stored, and a value above 10 also fills
    // the reading time: 12 is stored as 2 and read, 2 as 2 and unread. The value 9 is stored as 9
    // with the hidden flag set. It is passed three times because each placeholder takes its own
    // value.
    for (const auto &[user, attribute] : recipients)
        m_office.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, "
                         "IEMAILDET_USER_ATTR, IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN) values (0, ?, ?, ?, "
                         "iif(? > 10, current_timestamp, null), iif(? = 9, 1, 0))"_s,
                         {id, user, attribute % 10, attribute, attribute});
    return id;
}

bool TestAllIEmails::shows(TAllIEmailsF &mailbox, int id) const
{
    // A successful search also leaves the mailbox's query on that e-mail. The double-click test
    // relies on this when it asks for the position afterwards.
    return mailbox.VQ->locate(u"IEMAIL_ID"_s, id);
}

void TestAllIEmails::folderStatement_data()
{
    // Each row gives the last lines the statement must have. Comparing the end also proves that
    // nothing follows: where no limit applies, the tail is the where line itself, with no age
    // condition after it.
    QTest::addColumn<int>("folder");
    QTest::addColumn<bool>("onlyNew");
    QTest::addColumn<bool>("allUnread");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("received, both options")
        << 1 << true << true
        << QStringList{u"and ("_s, u"(CURRENT_TIMESTAMP - IEMAIL_WHEN_SENT< 45.0)"_s,
                       u"or (IEMAILDET_WHEN_READEN is null)"_s, u")"_s};
    QTest::newRow("received, age alone")
        << 1 << true << false << QStringList{u"and ("_s, u"(CURRENT_TIMESTAMP - IEMAIL_WHEN_SENT< 45.0)"_s, u")"_s};
    QTest::newRow("received, no limit") << 1 << false << true
                                        << QStringList{u"where IEMAILDET_USER=? and IEMAIL_SENT=1 and IEMAILDET_HIDDEN<>1"_s};
    QTest::newRow("sent ignores the unread option")
        << 2 << true << true << QStringList{u"and ("_s, u"(CURRENT_TIMESTAMP - IEMAIL_WHEN_SENT< 45.0)"_s, u")"_s};
    QTest::newRow("unsent ignores both") << 3 << true << true
                                         << QStringList{u"where IEMAIL_SENDER=? and IEMAIL_SENT=0"_s};
}

void TestAllIEmails::folderStatement()
{
    QFETCH(int, folder);
    QFETCH(bool, onlyNew);
    QFETCH(bool, allUnread);
    QFETCH(QStringList, tail);
    // The 45 days must turn up in the statement as 45.0, as the expected tails spell it.
    const QStringList sql = Vell_IEmailsFolderSQL(folder, onlyNew, allUnread, 45);
    QCOMPARE(sql.mid(sql.size() - tail.size()), tail);
}

void TestAllIEmails::foldersShowTheirEmails_data()
{
    // The ages sit clearly on either side of the day limit: 90 and 400 days are beyond it, 1 and 2
    // within it. So a read e-mail of 90 days is left out, the same one unread is shown only with
    // the option on, and an unsent one of 400 days is still shown.
    QTest::addColumn<int>("folder");
    QTest::addColumn<int>("sender");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<int>("demoAttribute");
    QTest::addColumn<bool>("allUnread");
    QTest::addColumn<bool>("shown");
    // demoAttribute: 1 unread, 11 read, 9 hidden, 0 not a recipient.
    QTest::newRow("old received, unread") << 1 << 1 << true << 90 << 1 << true << true;
    QTest::newRow("old received, read") << 1 << 1 << true << 90 << 11 << true << false;
    QTest::newRow("old received, unread, option off") << 1 << 1 << true << 90 << 1 << false << false;
    QTest::newRow("new received, read") << 1 << 1 << true << 2 << 11 << true << true;
    QTest::newRow("hidden recipient row") << 1 << 1 << true << 2 << 9 << true << false;
    QTest::newRow("old unsent") << 3 << 0 << false << 400 << 0 << false << true;
    QTest::newRow("old sent") << 2 << 0 << true << 400 << 0 << true << false;
    QTest::newRow("new sent") << 2 << 0 << true << 1 << 0 << true << true;
}

// Sender 0 is the demo user, 1 Γιώργος.
void TestAllIEmails::foldersShowTheirEmails()
{
    QFETCH(int, folder);
    QFETCH(int, sender);
    QFETCH(bool, sent);
    QFETCH(int, ageDays);
    QFETCH(int, demoAttribute);
    QFETCH(bool, allUnread);
    QFETCH(bool, shown);
    // Σοφία is a recipient throughout, so an e-mail has at least one recipient row even when the
    // demo user has none.
    QList<std::pair<int, int>> recipients{{m_sofia, 1}};
    if (demoAttribute > 0)
        recipients.append({m_demo, demoAttribute});
    const int id = insertEmail(sender == 0 ? m_demo : m_giorgos, sent, ageDays, recipients);
    TAllIEmailsF *mailbox = openMailbox(folder);
    QVERIFY(mailbox);
    QCOMPARE(mailbox->CurrDisplay(), folder);
    QVERIFY(mailbox->OnlyNewOn->isChecked());
    mailbox->AllUnReadenOn->setChecked(allUnread);
    // Reads the rows again under the option just set, before the e-mail is looked for.
    mailbox->Read_Data();
    QCOMPARE(shows(*mailbox, id), shown);
    // Every folder's columns read in Greek, none by its database name.
    const QList<TOxalGridDBTableView *> views{mailbox->View1, mailbox->View2, mailbox->View3};
    // The folders are numbered from 1 and the list from 0, so folder 3 takes View3 at index 2.
    QCOMPARE(Test_RawColumnHeadings(*views.at(folder - 1)), QStringList());
    // Puts the option back on for whichever test opens the mailbox next.
    mailbox->AllUnReadenOn->setChecked(true);
}

void TestAllIEmails::subjectsBoldWhileUnread()
{
    const int unread = insertEmail(m_giorgos, true, 1, {{m_demo, 1}});
    const int read = insertEmail(m_giorgos, true, 1, {{m_demo, 11}});
    // One of the two recipients has read it and the other has not, so the subject stays bold. Only
    // when no recipient is left unread, as in the next e-mail, does it turn plain.
    const int halfRead = insertEmail(m_demo, true, 1, {{m_giorgos, 11}, {m_sofia, 1}});
    const int allRead = insertEmail(m_demo, true, 1, {{m_giorgos, 11}});
    TAllIEmailsF *mailbox = openMailbox(TAllIEmailsF::Received);
    QVERIFY(mailbox);
    // The search comes first because it moves the query to the e-mail, and the position passed on
    // is that of the current row.
    const auto boldOf = [mailbox](int id) {
        return mailbox->VQ->locate(u"IEMAIL_ID"_s, id) && mailbox->IsBoldSubject(mailbox->VQ->position());
    };
    QVERIFY(boldOf(unread));
    QVERIFY(!boldOf(read));
    // The query now holds the sent e-mails, so the two sent by the demo user can be found only
    // after this switch. The tree's selection must follow a switch made from code too.
    mailbox->SetCurrDisplay(TAllIEmailsF::Sent);
    QCOMPARE(mailbox->EList->currentItem(), mailbox->EList->topLevelItem(1));
    QVERIFY(boldOf(halfRead));
    QVERIFY(!boldOf(allRead));
}

void TestAllIEmails::recipientTreeGroupsByAttribute()
{
    // Attributes 2 and 12 are both stored as 2, so the two recipients share one group; only the
    // second has a reading time.
    const int id = insertEmail(m_demo, true, 1, {{m_giorgos, 2}, {m_sofia, 12}});
    TAllIEmailsF *mailbox = openMailbox(TAllIEmailsF::Sent);
    QVERIFY(mailbox);
    // The recipient tree follows the query's current row, so the e-mail has to be found before the
    // tree is examined.
    QVERIFY(mailbox->VQ->locate(u"IEMAIL_ID"_s, id));
    QCOMPARE(mailbox->RecTr->topLevelItemCount(), 1);
    QTreeWidgetItem *group = mailbox->RecTr->topLevelItem(0);
    QCOMPARE(group->text(0), u"Αποδ. Κοινοπ/σης"_s);
    QVERIFY(group->font(0).bold());
    QCOMPARE(group->childCount(), 2);
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem *recipient = group->child(i);
        // An empty second column stands for a recipient who has not read the e-mail: dark red
        // there, black where a reading time is shown.
        const bool unread = recipient->text(1).isEmpty();
        QCOMPARE(recipient->foreground(0).color(), unread ? QColor(0x80, 0, 0) : QColor(Qt::black));
        if (!unread)
            QVERIFY(QDateTime::fromString(recipient->text(1), u"dd.MM.yyyy hh:mm"_s).isValid());
    }
    QVERIFY(group->isExpanded());
    // The columns: no key, no attribute, the counts under their captions.
    QStringList fields;
    QStringList captions;
    for (int i = 0; i < mailbox->View2->columnCount(); ++i) {
        fields << mailbox->View2->column(i)->fieldName;
        captions << mailbox->View2->column(i)->caption;
    }
    QVERIFY(!fields.contains(u"IEMAIL_ID"_s) && !fields.contains(u"IEMAIL_ATTR"_s));
    QVERIFY(captions.contains(u"# Αποδεκτών"_s) && captions.contains(u"# Αναγνώσεων"_s));
    // Edit opens the focused e-mail's card.
    mailbox->DoEditL->trigger();
    QVERIFY(Find_WindowForm(TIEmailF::WindowKind, id));
    Test_DiscardWindowOfKind(TIEmailF::WindowKind);
}

void TestAllIEmails::refreshReachesOnlyTheFolderShown()
{
    TAllIEmailsF *mailbox = openMailbox(TAllIEmailsF::Unsent);
    QVERIFY(mailbox);
    // Inserted after the window has read its rows, so only a fresh read can bring it up.
    const int id = insertEmail(m_demo, false, 0, {{m_giorgos, 1}});
    // A request for a folder that is not on show must leave the rows as they are; the one for the
    // shown folder reads them again.
    Vell_RefreshIEmailsFolder(TAllIEmailsF::Sent);
    QVERIFY(!shows(*mailbox, id));
    Vell_RefreshIEmailsFolder(TAllIEmailsF::Unsent);
    QVERIFY(shows(*mailbox, id));
    // Opening again only brings it forward, on its folder.
    Vell_ShowIEmails(TAllIEmailsF::Received);
    QCOMPARE(mailbox->CurrDisplay(), int(TAllIEmailsF::Unsent));
}

void TestAllIEmails::settingsComeBackAtTheNextOpening()
{
    TAllIEmailsF *mailbox = openMailbox(TAllIEmailsF::Sent);
    QVERIFY(mailbox);
    mailbox->OnlyNewOn->setChecked(false);
    mailbox->DaysEd->setValue(30);
    Test_CloseWindowOfKind(TAllIEmailsF::WindowKind);
    // Folder 0 names no folder, so the window returns to the one it was closed on.
    mailbox = openMailbox(0);
    QVERIFY(mailbox);
    QCOMPARE(mailbox->CurrDisplay(), int(TAllIEmailsF::Sent));
    QVERIFY(!mailbox->OnlyNewOn->isChecked());
    QCOMPARE(mailbox->DaysEd->value(), 30);
    QVERIFY(mailbox->DaysEd->isReadOnly());
    // Sets the limit on again with 60 days, so the settings stored at closing do not switch it off
    // for the tests that follow.
    mailbox->OnlyNewOn->setChecked(true);
    mailbox->DaysEd->setValue(60);
}

void TestAllIEmails::foldersFollowTheTreeAndTheDaysEdit()
{
    // The count has to be set before the window opens. It belongs to the received folder, so the
    // next tree item stays at 0.
    m_desk->info.IMessEmailInfo->UnReaden_IEmailsCnt = 4;
    TAllIEmailsF *mailbox = openMailbox(TAllIEmailsF::Received);
    QVERIFY(mailbox);
    QCOMPARE(mailbox->EList->topLevelItem(0)->data(0, TAllIEmailsF::CountRole).toInt(), 4);
    QCOMPARE(mailbox->EList->topLevelItem(1)->data(0, TAllIEmailsF::CountRole).toInt(), 0);
    mailbox->EList->setCurrentItem(mailbox->EList->topLevelItem(2));
    QCOMPARE(mailbox->CurrDisplay(), int(TAllIEmailsF::Unsent));
    QVERIFY(mailbox->VQ->isActive());
    QVERIFY(mailbox->DaysEd->isReadOnly());
    // The days edit is locked until it is double-clicked, and a refresh locks it again.
    QTest::mouseDClick(mailbox->DaysEd, Qt::LeftButton);
    QVERIFY(!mailbox->DaysEd->isReadOnly());
    mailbox->DoRefreshL->trigger();
    QVERIFY(mailbox->DaysEd->isReadOnly());
}

// A double click on an e-mail's subject opens its card in front, with the
// keys; the list edits nothing.
void TestAllIEmails::doubleClickOpensTheEmailInFront()
{
    const int id = insertEmail(m_giorgos, true, 1, {{m_demo, 1}});
    // The checks on focus and active window further down need an active main window to start from.
    QApplication::setActiveWindow(m_desk->main.get());
    TAllIEmailsF *mailbox = openMailbox(1);
    QVERIFY(mailbox && shows(*mailbox, id));
    TOxalGridDBTableView *view = mailbox->View1;
    QTableView *table = view->table();
    const int column = view->indexOfColumn(view->columnByFieldName(u"IEMAIL_DESCR"_s));
    QVERIFY(column >= 0);
    // The row's position in the data and the column's place in the view can differ from what the
    // table model uses, so both are translated before the cell is addressed.
    const QModelIndex cell = table->model()->index(view->shownRowOfData(mailbox->VQ->position()),
                                                   view->gridModel()->modelColumn(column));
    // A row scrolled out of sight would put the click point outside the viewport.
    table->scrollTo(cell);
    const QPoint point = table->visualRect(cell).center();
    // A real double click begins with a plain click, so the list gets both events in that order.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, point);
    // The card may open only after events have been processed, so the test waits for it and does
    // not look just once.
    QTRY_VERIFY_WITH_TIMEOUT(Find_WindowForm(TIEmailF::WindowKind, id), 60000);
    TOxalFormF *card = Find_WindowForm(TIEmailF::WindowKind, id);
    QMdiArea *area = m_desk->main->MdiArea();
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow() && area->activeSubWindow()->widget() == card, 60000);
    QVERIFY(card->isActiveWindow());
    QVERIFY(!table->isPersistentEditorOpen(cell));
    // The keyboard must have gone to the card: focus left in the list would send the user's typing
    // there.
    QVERIFY(!table->isAncestorOf(QApplication::focusWidget()));
    Test_CloseWindowOfKind(TIEmailF::WindowKind);
}

// The macro supplies a main function with a QApplication, which the widgets need. The include
// after it holds the generated code of the Q_OBJECT class declared in this source.
QTEST_MAIN(TestAllIEmails)
#include "tst_AllIEmails.moc"
