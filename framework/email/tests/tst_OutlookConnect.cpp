// The connection to the item store: the root from the user settings, the
// texts of its failures, the default folders and the folder look-up.

#include "EmailTestStore.h"

#include <OutLookTools.h>
#include <Oxal_OL_Lib.h>

#include <QtTest>

#include <functional>

#include <unistd.h>

// Each slot builds its own TEmailTestStore before its connector, so the connector is destroyed
// while the store still exists. The two call tables pass the call under test as a callable, and
// one shared body runs it. Errors are checked by one pattern: make the call, QFAIL if it returns,
// otherwise catch EOutlookError and compare its Text(). QFAIL leaves the function by itself and
// never reaches that handler.
class TestOutlookConnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unconnectedCallsRaise_data();
    void unconnectedCallsRaise();
    void connectedCalls();
    void failuresGiveTheirTexts_data();
    void failuresGiveTheirTexts();
    void unreachableRootFailsRegistration_data();
    void unreachableRootFailsRegistration();
    void defaultFolder();
    void findFolder_data();
    void findFolder();
    void contactsAndMail();
};

using TConnectCall = std::function<void(TOutlookConnect &)>;
// addColumn and QFETCH pass values through Qt's meta type system, so the callable has to be known
// to it like any other column type.
Q_DECLARE_METATYPE(TConnectCall)

void TestOutlookConnect::unconnectedCallsRaise_data()
{
    // The lambdas are wrapped in TConnectCall by hand because operator<< deduces the type it
    // stores. A bare lambda would go in under its own closure type and not match the column.
    QTest::addColumn<TConnectCall>("call");
    QTest::newRow("CurrentUser") << TConnectCall([](TOutlookConnect &ol) { ol.CurrentUser(); });
    QTest::newRow("Contacts") << TConnectCall([](TOutlookConnect &ol) { ol.Contacts(); });
    QTest::newRow("ContactCount") << TConnectCall([](TOutlookConnect &ol) { ol.ContactCount(); });
    QTest::newRow("CreateContact") << TConnectCall([](TOutlookConnect &ol) { ol.CreateContact(); });
    QTest::newRow("FindContact") << TConnectCall([](TOutlookConnect &ol) { ol.FindContact(u"x"_s); });
    QTest::newRow("CreateMail") << TConnectCall([](TOutlookConnect &ol) { ol.CreateMail(u"a@example.gr"_s); });
    QTest::newRow("GetSelection") << TConnectCall([](TOutlookConnect &ol) { ol.GetSelection(1); });
    QTest::newRow("GetSelectionCount") << TConnectCall([](TOutlookConnect &ol) { ol.GetSelectionCount(); });
    QTest::newRow("CommandBars") << TConnectCall([](TOutlookConnect &ol) { ol.CommandBars(); });
    QTest::newRow("Calendar") << TConnectCall([](TOutlookConnect &ol) { ol.Calendar(); });
    QTest::newRow("TopFolders") << TConnectCall([](TOutlookConnect &ol) { ol.TopFolders(1); });
}

// The connector is used exactly as constructed. The calls in the table don't connect by
// themselves, unlike Oxal_OL_GetDefaultFolder, which leaves its connector connected in
// defaultFolder().
void TestOutlookConnect::unconnectedCallsRaise()
{
    QFETCH(TConnectCall, call);
    TEmailTestStore store;
    TOutlookConnect ol;
    QCOMPARE(ol.OLEObject(), u"Outlook.Application"_s);
    QCOMPARE(ol.OLENameSpace(), u"MAPI"_s);
    try {
        call(ol);
        QFAIL("no error");
    } catch (const EOutlookError &error) {
        QCOMPARE(error.Text(), u"No connection to outlook"_s);
    }
    // The refused call must leave nothing half built: neither an application nor an explorer
    // object exists afterwards.
    QVERIFY(ol.OutlookApplication() == nullptr);
    QVERIFY(ol.OutlookActiveExplorer() == nullptr);
}

void TestOutlookConnect::connectedCalls()
{
    TEmailTestStore store;
    TOutlookConnect ol;
    int connects = 0;
    int disconnects = 0;
    // Both counters are captured by reference and start at 0, so the comparisons with 1 prove that
    // one SetConnected(true) and one SetConnected(false) each run their handler exactly once.
    ol.OnConnect = [&connects](TOutlookConnect *) { ++connects; };
    ol.OnDisConnect = [&disconnects](TOutlookConnect *) { ++disconnects; };
    ol.SetConnected(true);
    QVERIFY(ol.Connected());
    QCOMPARE(connects, 1);
    // CurrentUser takes the name from the global User_Info, which has to point to a user during
    // the call. Without one the call raises "Cannot import Item", as the first row of the failure
    // table shows. The object is a local, so the pointer must not be left on it.
    TOxal_UserInfo user;
    user.User_Name = u"Γιώργος Νικολάου"_s;
    User_Info = &user;
    QCOMPARE(ol.CurrentUser(), u"Γιώργος Νικολάου"_s);
    User_Info = nullptr;
    QCOMPARE(ol.GetSelectionCount(), 0);
    QCOMPARE(ol.ContactCount(), 0);
    // Top folders are counted from 1: with a count of 2, numbers 1 and 2 give the two stores.
    // Number 3, one past the end, gives a null pointer and raises nothing, so callers have to test
    // the result.
    QCOMPARE(ol.TopFolderCount(), 2);
    QCOMPARE(ol.TopFolders(1)->Name(), u"Αρχείο Γραφείου"_s);
    QCOMPARE(ol.TopFolders(2)->Name(), u"Προσωπικοί Φάκελοι"_s);
    QVERIFY(ol.TopFolders(3) == nullptr);
    QCOMPARE(ol.Drafts()->Name(), u"Πρόχειρα"_s);
    ol.SetConnected(false);
    QVERIFY(!ol.Connected());
    QCOMPARE(disconnects, 1);
}

// These calls fail after a successful connect, so each has a text of its own in place of "No
// connection to outlook". The first row doesn't depend on the removed folders: it fails because
// User_Info is not set in this test.
void TestOutlookConnect::failuresGiveTheirTexts_data()
{
    QTest::addColumn<TConnectCall>("call");
    QTest::addColumn<QString>("text");
    const QString noContacts = u"Αδυναμία Σύνδεσης με Επαφές (Contacts)"_s;
    QTest::newRow("CurrentUser without a login") << TConnectCall([](TOutlookConnect &ol) { ol.CurrentUser(); })
                                                 << u"Cannot import Item"_s;
    QTest::newRow("Contacts") << TConnectCall([](TOutlookConnect &ol) { ol.Contacts(); }) << noContacts;
    QTest::newRow("Contact") << TConnectCall([](TOutlookConnect &ol) { ol.Contact(1); }) << u"Cannot import Item"_s;
    QTest::newRow("CreateContact") << TConnectCall([](TOutlookConnect &ol) { ol.CreateContact(); })
                                   << u"Cannot create contact"_s;
    QTest::newRow("ShowContact") << TConnectCall([](TOutlookConnect &ol) { ol.ShowContact(1); })
                                 << u"Cannot display contact"_s;
    QTest::newRow("CreateMail") << TConnectCall([](TOutlookConnect &ol) { ol.CreateMail(u"a@example.gr"_s); })
                                << u"Cannot create mail"_s;
    QTest::newRow("GetSelection") << TConnectCall([](TOutlookConnect &ol) { ol.GetSelection(1); })
                                  << u"No item selected"_s;
}

// A store whose contacts and outbox folders are gone.
void TestOutlookConnect::failuresGiveTheirTexts()
{
    QFETCH(TConnectCall, call);
    QFETCH(QString, text);
    TEmailTestStore store;
    // The store keeps folders as directories, Root()/store name/folder name, so deleting a
    // directory takes that folder away. It is done before connecting, so the connector never sees
    // the two folders.
    for (const QString &folder : {u"Επαφές"_s, u"Εξερχόμενα"_s})
        QVERIFY(QDir(store.Root() + u"/Προσωπικοί Φάκελοι/"_s + folder).removeRecursively());
    TOutlookConnect ol;
    ol.ConnectOutlook(true);
    // Connecting succeeds without the two folders, and the count reads 0 where Contacts() raises
    // for the same missing folder. A count of 0 therefore doesn't prove that the contacts folder
    // exists.
    QCOMPARE(ol.ContactCount(), 0);
    try {
        call(ol);
        QFAIL("no error");
    } catch (const EOutlookError &error) {
        QCOMPARE(error.Text(), text);
    }
}

void TestOutlookConnect::unreachableRootFailsRegistration_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("below a plain file") << false;
    QTest::newRow("in a folder without write rights") << true;
}

void TestOutlookConnect::unreachableRootFailsRegistration()
{
    QFETCH(bool, readOnly);
    // Permission bits don't stop the superuser, so under that account the read-only root would
    // still accept writes and the expected failure would not come. The row is skipped before a
    // store is made.
    if (readOnly && ::geteuid() == 0)
        QSKIP("the superuser writes into any folder");
    TEmailTestStore store;
    if (readOnly)
        store.MakeRootReadOnly();
    else
        store.MakeRootUnreachable();
    TOutlookConnect ol;
    try {
        ol.ConnectOutlook(true);
        QFAIL("no error");
    } catch (const EOutlookError &error) {
        QCOMPARE(error.Text(), u"Outlook registration failed"_s);
    }
    // A failed registration has to leave the connector unconnected, so that later calls on it are
    // still refused.
    QVERIFY(!ol.Connected());
}

void TestOutlookConnect::defaultFolder()
{
    TEmailTestStore store;
    TOutlookConnect ol;
    TOxalItemFolder *folder = nullptr;
    // The connector is not connected beforehand; the look-up does that itself, which the next line
    // confirms. Folder number 9 gives the calendar. The path form is two backslashes, the store
    // name, then one backslash before each folder name.
    QVERIFY(Oxal_OL_GetDefaultFolder(ol, 9, folder));
    QVERIFY(ol.Connected());
    QCOMPARE(folder->FolderPath(), u"\\\\Προσωπικοί Φάκελοι\\Ημερολόγιο"_s);
    // Numbers without a default folder, here 0 and 42, are reported by the return value and not by
    // an exception.
    QVERIFY(!Oxal_OL_GetDefaultFolder(ol, 0, folder));
    QVERIFY(!Oxal_OL_GetDefaultFolder(ol, 42, folder));
}

void TestOutlookConnect::findFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");
    // A path that names a store alone is not found, and neither is a mail folder, although both
    // exist in the store. Calendar folders are found at any of the depths tried, from directly
    // below the store down to the third level.
    QTest::newRow("store root") << u"\\\\Προσωπικοί Φάκελοι"_s << false;
    QTest::newRow("calendar") << u"\\\\Προσωπικοί Φάκελοι\\Ημερολόγιο"_s << true;
    QTest::newRow("second store's subfolder") << u"\\\\Αρχείο Γραφείου\\Δικάσιμοι"_s << true;
    QTest::newRow("deep subfolder") << u"\\\\Προσωπικοί Φάκελοι\\Ημερολόγιο\\Δικαστήρια\\Εφετείο"_s << true;
    QTest::newRow("mail folder") << u"\\\\Προσωπικοί Φάκελοι\\Πρόχειρα"_s << false;
    QTest::newRow("renamed folder") << u"\\\\Αρχείο Γραφείου\\Πελάτες Γραφείου"_s << false;
}

void TestOutlookConnect::findFolder()
{
    QFETCH(QString, path);
    QFETCH(bool, found);
    TEmailTestStore store;
    TOutlookConnect ol;
    ol.ConnectOutlook(true);
    // TopFolders counts from 1 and Folders().at() from 0, so this is the second folder of Αρχείο
    // Γραφείου. After the rename the last row asks for a name that is no longer there and has to
    // fail, while the other rows are unaffected.
    ol.TopFolders(1)->Folders().at(1)->Rename(u"Πελάτες"_s);
    // The kind doesn't change the answer: the same path is found, or not found, for all four
    // values. The pointer starts as null in each pass, so a folder from an earlier pass can't make
    // a later one succeed.
    for (int kind : {0, 1, 2, 3}) {
        TOxalItemFolder *folder = nullptr;
        QCOMPARE(Oxal_OL_FindFolder(ol, path, kind, folder), found);
        if (found)
            QCOMPARE(folder->FolderPath(), path);
    }
}

void TestOutlookConnect::contactsAndMail()
{
    TEmailTestStore store;
    TOutlookConnect ol;
    ol.ConnectOutlook(true);
    QCOMPARE(ol.Contacts().Name(), u"Επαφές"_s);
    auto contact = ol.CreateContact();
    contact->BillingInformation = u"BRENVALE_ZEPH_APPL"_s;
    contact->SetProperty(u"LastName"_s, u"Παπαδόπουλος"_s);
    contact->Save();
    QCOMPARE(ol.ContactCount(), 1);
    QCOMPARE(ol.Contact(1)->Property(u"LastName"_s), u"Παπαδόπουλος"_s);
    // The match is made on BillingInformation, and the items are compared by EntryID, which
    // identifies the stored contact whichever object represents it.
    QCOMPARE(ol.FindContact(u"[BillingInformation]='BRENVALE_ZEPH_APPL'"_s)->EntryID(), contact->EntryID());
    QVERIFY(ol.FindContact(u"[BillingInformation]='other'"_s) == nullptr);
    try {
        // A filter that matches nothing gives null, but a filter on LastName raises, even though
        // the saved contact has exactly that last name. Callers have to handle both outcomes.
        ol.FindContact(u"[LastName]='Παπαδόπουλος'"_s);
        QFAIL("no error");
    } catch (const EOutlookError &error) {
        QCOMPARE(error.Text(), u"Error finding Item"_s);
    }
    ol.DeleteContact(*contact);
    QCOMPARE(ol.ContactCount(), 0);

    // CreateMail files the new item in Εξερχόμενα at once and enters the address as its first
    // recipient. This is why the same call fails in failuresGiveTheirTexts, where that folder has
    // been deleted.
    auto mail = ol.CreateMail(u"client@example.gr"_s);
    QCOMPARE(mail->Folder()->Name(), u"Εξερχόμενα"_s);
    QCOMPARE(mail->Recipients.first().Address, u"client@example.gr"_s);
    // A recipient of blanks and an attachment path that doesn't exist are both refused with the
    // same text. The lambdas are wrapped in std::function because the elements of a braced list in
    // a range-for must share one type.
    for (const auto &call : {std::function<void()>([&] { ol.AddRecipientToMail(*mail, u" "_s); }),
                             std::function<void()>([&] { ol.AddAttachmentToMail(*mail, store.Root() + u"/none"_s); })}) {
        try {
            call();
            QFAIL("no error");
        } catch (const EOutlookError &error) {
            QCOMPARE(error.Text(), u"Cannot access mail"_s);
        }
    }
}

QTEST_MAIN(TestOutlookConnect)
#include "tst_OutlookConnect.moc"
