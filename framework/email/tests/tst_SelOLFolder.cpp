// The folder picker driven as a user would: the stores, the folders of one
// kind, the path of a click, walking down and up with double clicks, the
// choice and its refusals, and a store that cannot be reached.

#include "EmailTestStore.h"

#include <Oxal_Alert.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_OL_SelFolder.h>
#include <Oxal_WindLib.h>
#include <Tavrion_WindowDriver.h>

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// Has to match the picker's entry letter for letter, because rowCentre searches with MatchExactly.
const QString ParentFolder = u".. (Υπερκείμενος Φάκελος)"_s;

// Copies the texts in row order, so a test can still compare them after the picker and its lists
// are gone.
QStringList entries(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// The point is in viewport coordinates, as visualItemRect gives them, which is why the clicks
// below go to list.viewport() and not to the list. If the text is missing the point is (-1, -1),
// which lies on no row; if it occurs twice the first row is taken.
QPoint rowCentre(QListWidget &list, const QString &text)
{
    const QList<QListWidgetItem *> found = list.findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? QPoint(-1, -1) : list.visualItemRect(found.first()).center();
}

void clickEntry(QListWidget &list, const QString &text)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(list, text));
}

// Plays a plain click and then a double click, as a user's mouse would. The position is worked out
// once beforehand, so both land on the same spot whatever the first click changes in the list.
void doubleClickEntry(QListWidget &list, const QString &text)
{
    const QPoint at = rowCentre(list, text);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// Opens the picker for the kind and runs the step on it inside its modal
// loop; the step closes it or chooses. The picker's answer is returned.
bool runPicker(int kind, TOutlookConnect &ol, const std::function<void(TOxalSelOLFolderF &)> &step,
               TOxal_OL_Lib_Info *answer = nullptr)
{
    // The handler has to be registered before Oxal_SelectOLFolder is called, because that call
    // doesn't return until the picker has closed. The step is captured by copy, so the handler
    // doesn't depend on the caller's reference.
    TTestWindowDriver::answer<TOxalSelOLFolderF>(OxalKind_SelOLFolder, [step](TOxalSelOLFolderF *picker) {
        step(*picker);
        // Closes the picker only if the step has neither closed it nor set a result. Without this
        // a step that just looks around would leave the modal loop running; without the condition
        // a choice already made would be followed by a second close.
        if (picker->isVisible() && picker->ModalResult == 0)
            picker->CloseWindow();
        return false;
    });
    TOxal_OL_Lib_Info info;
    info.TheOL = &ol;
    info.DataKind = kind;
    info.WindCaption = u"Επιλογή Θέσης"_s;
    const bool chosen = Oxal_SelectOLFolder(info);
    // The info is handed back whether or not a folder was chosen, so FullFolderName and FolderVar
    // mean something only when the return value is true.
    if (answer)
        *answer = info;
    return chosen;
}

} // namespace

// Steps run inside the picker's modal loop and mostly copy what they see into locals, which the
// test compares once runPicker has returned. A failing QCOMPARE inside a lambda would leave just
// the lambda, not the test. Each test has its own store and connector, so folders opened in one
// don't affect the next.
class TestSelOLFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void storesAndFoldersOfKind_data();
    void storesAndFoldersOfKind();
    void clickShowsPath();
    void doubleClicksWalkDownAndUp();
    void subfoldersOfOtherKindsLeaveParentEntryOnly();
    void choosingNeedsAFolder();
    void keysOpenChooseAndCancel();
    void unreachableRootEnds();
};

void TestSelOLFolder::initTestCase()
{
    // The texts have to be loaded before any window or message appears, since the tests compare
    // captions, list entries and messages with their Greek wording.
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
}

// Qt Test runs this after each test function and after each data row, also when one has failed.
void TestSelOLFolder::cleanup()
{
    Init_GlWindArray();
}

void TestSelOLFolder::storesAndFoldersOfKind_data()
{
    // An empty store name means that no store is clicked, so those rows show what the picker lists
    // on opening: the folders of the first store, Αρχείο Γραφείου. Kinds 1, 2 and 3 stand for
    // calendars, contacts and tasks. The first store has no task folder, so its list is empty.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("store");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("first store, calendars") << 1 << QString() << QStringList{u"Δικάσιμοι"_s};
    QTest::newRow("first store, contacts") << 2 << QString() << QStringList{u"Πελάτες Γραφείου"_s};
    QTest::newRow("first store, tasks") << 3 << QString() << QStringList{};
    QTest::newRow("default store, calendars") << 1 << u"Προσωπικοί Φάκελοι"_s << QStringList{u"Ημερολόγιο"_s};
    QTest::newRow("default store, contacts") << 2 << u"Προσωπικοί Φάκελοι"_s << QStringList{u"Επαφές"_s};
    QTest::newRow("default store, tasks") << 3 << u"Προσωπικοί Φάκελοι"_s << QStringList{u"Εργασίες"_s};
}

void TestSelOLFolder::storesAndFoldersOfKind()
{
    QFETCH(int, kind);
    QFETCH(QString, store);
    QFETCH(QStringList, folders);
    TEmailTestStore root;
    TOutlookConnect ol;
    QStringList stores;
    QStringList listed;
    QList<int> classes;
    QString caption;
    const bool chosen = runPicker(kind, ol, [&](TOxalSelOLFolderF &picker) {
        // The store list is read before the click and the folder list after it, because selecting
        // a store refills the folder list. Both stores carry the number 2 in their user data.
        stores = entries(*picker.FileLB);
        classes << picker.FileLB->item(0)->data(Qt::UserRole).toInt()
                << picker.FileLB->item(1)->data(Qt::UserRole).toInt();
        if (!store.isEmpty())
            clickEntry(*picker.FileLB, store);
        listed = entries(*picker.FolderLB);
        caption = picker.BasCaption();
    });
    // Looking around is not choosing: the step sets no result, runPicker closes the window, and
    // the answer is false.
    QVERIFY(!chosen);
    QCOMPARE(stores, (QStringList{u"Αρχείο Γραφείου"_s, u"Προσωπικοί Φάκελοι"_s}));
    QCOMPARE(classes, (QList<int>{2, 2}));
    QCOMPARE(listed, folders);
    QCOMPARE(caption, u"Επιλογή Θέσης"_s);
}

void TestSelOLFolder::clickShowsPath()
{
    TEmailTestStore root;
    TOutlookConnect ol;
    QString path;
    runPicker(1, ol, [&](TOxalSelOLFolderF &picker) {
        // No store is clicked first, since the first one is already selected when the picker
        // opens. A single click is enough to show the path, in bold below its caption.
        clickEntry(*picker.FolderLB, u"Δικάσιμοι"_s);
        path = picker.pATHLAB->GetFullHTMLText();
    });
    QCOMPARE(path, u"Θέση και Ονομασία Φακέλλου:<br><b>\\\\Αρχείο Γραφείου\\Δικάσιμοι</b>"_s);
}

void TestSelOLFolder::doubleClicksWalkDownAndUp()
{
    TEmailTestStore root;
    TOutlookConnect ol;
    TOxalMessageRecorder messages;
    QStringList calendar, courts, afterLeaf, up;
    // The start value -1 is not the expected 1, so the check fails if the step never runs. For the
    // same reason the lists are read with value(0), which gives an empty string on an empty list
    // where at(0) would assert.
    int selectedBelow = -1;
    QString selectedUp;
    runPicker(1, ol, [&](TOxalSelOLFolderF &picker) {
        clickEntry(*picker.FileLB, u"Προσωπικοί Φάκελοι"_s);
        doubleClickEntry(*picker.FolderLB, u"Ημερολόγιο"_s);
        calendar = entries(*picker.FolderLB);
        selectedBelow = picker.FolderLB->currentRow();
        doubleClickEntry(*picker.FolderLB, u"Δικαστήρια"_s);
        courts = entries(*picker.FolderLB);
        // Εφετείο has no subfolders. The double click brings a message and leaves the list of
        // Δικαστήρια as it was, so the parent entry clicked next is still there.
        doubleClickEntry(*picker.FolderLB, u"Εφετείο"_s);
        afterLeaf = entries(*picker.FolderLB);
        doubleClickEntry(*picker.FolderLB, ParentFolder);
        up = entries(*picker.FolderLB);
        selectedUp = picker.FolderLB->currentItem()->text();
    });
    QCOMPARE(calendar.value(0), ParentFolder);
    // Compared as sets because the order of subfolders is not fixed here; just the parent entry
    // has a set place, row 0. That makes row 1 the first real folder, and it is the one selected
    // after walking down.
    QCOMPARE(QSet<QString>(calendar.begin(), calendar.end()),
             (QSet<QString>{ParentFolder, u"Δικαστήρια"_s, u"Άδειος"_s}));
    QCOMPARE(selectedBelow, 1);
    QCOMPARE(courts.value(0), ParentFolder);
    QCOMPARE(courts.size(), 3);
    QCOMPARE(afterLeaf, courts);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Ο επιλεγμένος φάκελος δεν περιέχει υποφακέλους!..."_s);
    // Going up lists the calendar's folders without a parent entry.
    QCOMPARE(QSet<QString>(up.begin(), up.end()), (QSet<QString>{u"Δικαστήρια"_s, u"Άδειος"_s}));
    // Walking up puts the selection on the folder just left, so the user keeps their place.
    QCOMPARE(selectedUp, u"Δικαστήρια"_s);
}

void TestSelOLFolder::subfoldersOfOtherKindsLeaveParentEntryOnly()
{
    TEmailTestStore root;
    TOutlookConnect ol;
    TOxalMessageRecorder messages;
    QStringList inside, afterParent;
    runPicker(1, ol, [&](TOxalSelOLFolderF &picker) {
        clickEntry(*picker.FileLB, u"Προσωπικοί Φάκελοι"_s);
        doubleClickEntry(*picker.FolderLB, u"Ημερολόγιο"_s);
        // Unlike Εφετείο, this folder does have subfolders, though none of the kind asked for. The
        // picker therefore enters it without a message and shows the parent entry alone. A double
        // click on that entry then leaves the list unchanged.
        doubleClickEntry(*picker.FolderLB, u"Άδειος"_s);
        inside = entries(*picker.FolderLB);
        doubleClickEntry(*picker.FolderLB, ParentFolder);
        afterParent = entries(*picker.FolderLB);
    });
    QCOMPARE(inside, QStringList{ParentFolder});
    QCOMPARE(afterParent, QStringList{ParentFolder});
    QCOMPARE(messages.count(), 0);
}

void TestSelOLFolder::choosingNeedsAFolder()
{
    TEmailTestStore root;
    TOutlookConnect ol;
    TOxalMessageRecorder messages;
    bool openAfterNothing = false;
    bool openAfterParent = false;
    TOxal_OL_Lib_Info answer;
    const bool chosen = runPicker(
        1, ol,
        [&](TOxalSelOLFolderF &picker) {
            clickEntry(*picker.FileLB, u"Προσωπικοί Φάκελοι"_s);
            // First refusal: a store is selected but no folder, so the picker warns and stays
            // open.
            picker.SelectB->click();
            openAfterNothing = picker.isVisible();
            doubleClickEntry(*picker.FolderLB, u"Ημερολόγιο"_s);
            // Second refusal: the parent entry is a row of the list but not a folder. Together the
            // two give the message count of 2 checked below, and the accepted choice that follows
            // adds none.
            clickEntry(*picker.FolderLB, ParentFolder);
            picker.SelectB->click();
            openAfterParent = picker.isVisible();
            clickEntry(*picker.FolderLB, u"Δικαστήρια"_s);
            picker.SelectB->click();
        },
        &answer);
    QVERIFY(openAfterNothing);
    QVERIFY(openAfterParent);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().text, u"Δεν έχετε επιλέξει φάκελο!"_s);
    QCOMPARE(messages.last().kind, int(mkWarning));
    QCOMPARE(messages.last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(chosen);
    QCOMPARE(answer.FullFolderName, u"\\\\Προσωπικοί Φάκελοι\\Ημερολόγιο\\Δικαστήρια"_s);
    QCOMPARE(answer.FolderVar->Name(), u"Δικαστήρια"_s);
}

void TestSelOLFolder::keysOpenChooseAndCancel()
{
    TEmailTestStore root;
    TOutlookConnect ol;
    TOxalMessageRecorder messages;
    QStringList opened;
    TOxal_OL_Lib_Info answer;
    const bool chosen = runPicker(
        3, ol,
        [&](TOxalSelOLFolderF &picker) {
            clickEntry(*picker.FileLB, u"Προσωπικοί Φάκελοι"_s);
            // Clicking a store leaves the focus in the store list. The focus matters because Enter
            // acts by list: in the folder list it opens the current folder, in the store list it
            // confirms the choice.
            QCOMPARE(picker.focusWidget(), picker.FileLB);
            picker.FolderLB->setFocus();
            picker.FolderLB->setCurrentRow(0);
            QTest::keyClick(picker.FolderLB, Qt::Key_Return);
            opened = entries(*picker.FolderLB);
            // The row is set again before the focus moves, because Enter in the store list takes
            // the folder list's current row as the choice.
            picker.FolderLB->setCurrentRow(0);
            picker.FileLB->setFocus();
            QTest::keyClick(picker.FileLB, Qt::Key_Return);
        },
        &answer);
    // Εργασίες has no subfolders: Enter there tells so, and Enter in the
    // store list chooses it.
    QCOMPARE(opened, QStringList{u"Εργασίες"_s});
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Ο επιλεγμένος φάκελος δεν περιέχει υποφακέλους!..."_s);
    QVERIFY(chosen);
    QCOMPARE(answer.FullFolderName, u"\\\\Προσωπικοί Φάκελοι\\Εργασίες"_s);
    // The second run reuses the connector, which is connected by now. It opens on the first store,
    // which has no task folders, so the list is empty and Escape has to cancel without a selected
    // row.
    const bool escaped = runPicker(3, ol, [](TOxalSelOLFolderF &picker) {
        picker.FolderLB->setCurrentRow(0);
        QTest::keyClick(picker.FolderLB, Qt::Key_Escape);
    });
    QVERIFY(!escaped);
}

void TestSelOLFolder::unreachableRootEnds()
{
    TEmailTestStore root;
    root.MakeRootUnreachable();
    TOutlookConnect ol;
    TOxalMessageRecorder messages;
    TOxal_OL_Lib_Info info;
    info.TheOL = &ol;
    info.DataKind = 1;
    // Called directly and not through runPicker, because no picker is expected to stay open for a
    // step to work on. The connector's error must not escape: it becomes one message, "Σφάλμα"
    // with the error's text on the next line, and the result is false.
    QVERIFY(!Oxal_SelectOLFolder(info));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Σφάλμα<br>Outlook registration failed"_s);
    QCOMPARE(TTestWindowDriver::visibleWindows(), 0);
}

QTEST_MAIN(TestSelOLFolder)
#include "tst_SelOLFolder.moc"
