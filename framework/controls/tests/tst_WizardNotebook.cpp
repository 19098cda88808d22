/*
 * Clicks through a wizard notebook with the mouse and checks its page index, button captions,
 * label texts and click signals. Each test builds its own WizardWindow, sets up captions or
 * handlers where it needs them, calls link() and shows the window before the first click. The
 * notebook is then expected to drive the linked buttons and labels itself, so the tests read
 * results from those widgets as well as from PageIndex().
 */
#include "ControlsTestSupport.h"
#include "Oxal_WizardNotebook.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

class TestWizardNotebook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onePageIsFinishedAtOnce();
    void forwardToTheLastPageAndBack();
    void backOnTheFirstPageOnlyHides();
    void shortCaptionListsLeaveTheLabels();
    void linkingDropsTheButtonsOtherHandlers();
    void destroyedLinksDropOut();
};

namespace {

// A shown wizard window: the notebook, Back and Next under it, two labels above.
struct WizardWindow {
    // Held by value, while the buttons, labels and notebook are its children: they die with it, so
    // the raw pointers below need no delete.
    QWidget window;
    TWizardNotebook *notebook;
    QPushButton *back;
    QPushButton *next;
    QLabel *header;
    QLabel *info;

    explicit WizardWindow(int pages)
    {
        window.resize(400, 300);
        header = new QLabel(u"Κεφαλίδα"_s, &window);
        info = new QLabel(u"Πληροφορίες"_s, &window);
        info->move(0, 20);
        notebook = new TWizardNotebook(&window);
        notebook->setGeometry(0, 40, 400, 200);
        for (int i = 0; i < pages; ++i) {
            auto *page = new QWidget;
            // Numbers names from 1: two pages become Page1 and Page2, the list that Pages() must
            // return in linkingDropsTheButtonsOtherHandlers().
            page->setObjectName(u"Page%1"_s.arg(i + 1));
            notebook->addWidget(page);
        }
        back = new QPushButton(u"<< &Πίσω"_s, &window);
        back->setGeometry(200, 260, 90, 28);
        next = new QPushButton(u"&Επόμενο"_s, &window);
        next->setGeometry(300, 260, 90, 28);
    }

    // Kept out of the constructor so that a test can first set caption lists or connect its own
    // handler to a button.
    void link()
    {
        notebook->SetbtnNext(next);
        notebook->SetbtnBack(back);
        notebook->SetlblHeader(header);
        notebook->SetlblInfo(info);
    }
};

} // namespace

// With one page the first is also the last, so Next carries the finish caption before any click.
void TestWizardNotebook::onePageIsFinishedAtOnce()
{
    WizardWindow w(1);
    w.link();
    QVERIFY(showAndActivate(w.window));
    QCOMPARE(w.next->text(), u"&Finish"_s);
    QVERIFY(w.back->isHidden());
    QSignalSpy nexts(w.notebook, &TWizardNotebook::OnButtonNextClick);
    // The second click shows that finishing neither moves the page nor stops later signals.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(w.next, Qt::LeftButton);
    QCOMPARE(nexts.count(), 2);
    for (const auto &call : nexts) {
        // Argument 0 is the clicked button, argument 1 whether the click came on the last page.
        QCOMPARE(call.at(0).value<QObject *>(), w.next);
        QCOMPARE(call.at(1).toBool(), true);
    }
    QCOMPARE(w.notebook->PageIndex(), 0);
    QVERIFY(w.back->isHidden());
}

void TestWizardNotebook::forwardToTheLastPageAndBack()
{
    WizardWindow w(3);
    w.notebook->SetHeaderCaption({u"Στοιχεία υπόθεσης"_s, u"Αντίδικοι"_s, u"Ολοκλήρωση"_s});
    w.notebook->SetInfoCaption({u"Βήμα 1"_s, u"Βήμα 2"_s, u"Βήμα 3"_s});
    w.link();
    QVERIFY(showAndActivate(w.window));
    QCOMPARE(w.next->text(), u"&Επόμενο"_s);
    QCOMPARE(w.header->text(), u"Στοιχεία υπόθεσης"_s);
    QSignalSpy nexts(w.notebook, &TWizardNotebook::OnButtonNextClick);

    QTest::mouseClick(w.next, Qt::LeftButton);
    QCOMPARE(w.notebook->PageIndex(), 1);
    QVERIFY(w.back->isVisible());
    // The middle page is not the last, so Next still has the caption the window gave it.
    QCOMPARE(w.next->text(), u"&Επόμενο"_s);
    QCOMPARE(w.info->text(), u"Βήμα 2"_s);
    QTest::mouseClick(w.next, Qt::LeftButton);
    QCOMPARE(w.notebook->PageIndex(), 2);
    QCOMPARE(w.next->text(), u"&Finish"_s);
    QCOMPARE(w.header->text(), u"Ολοκλήρωση"_s);
    QTest::mouseClick(w.next, Qt::LeftButton);
    QCOMPARE(w.notebook->PageIndex(), 2);
    QCOMPARE(nexts.count(), 3);
    // The flag describes the page the click was made on: pages 0, 1 and 2 give false, false, true,
    // although the second click already ends on the last page.
    QCOMPARE(nexts.at(0).at(1).toBool(), false);
    QCOMPARE(nexts.at(1).at(1).toBool(), false);
    QCOMPARE(nexts.at(2).at(1).toBool(), true);

    QSignalSpy backs(w.notebook, &TWizardNotebook::OnButtonBackClick);
    QTest::mouseClick(w.back, Qt::LeftButton);
    QCOMPARE(w.notebook->PageIndex(), 1);
    // Leaving the last page replaces the finish caption with the notebook's own text, not with the
    // window's earlier one.
    QCOMPARE(w.next->text(), u"&Next >>"_s);
    QCOMPARE(w.header->text(), u"Αντίδικοι"_s);
    QVERIFY(w.back->isVisible());
    QTest::mouseClick(w.back, Qt::LeftButton);
    QCOMPARE(w.notebook->PageIndex(), 0);
    QVERIFY(w.back->isHidden());
    QCOMPARE(w.info->text(), u"Βήμα 1"_s);
    QCOMPARE(backs.count(), 2);
    QCOMPARE(backs.at(1).at(0).value<QObject *>(), w.back);
}

void TestWizardNotebook::backOnTheFirstPageOnlyHides()
{
    WizardWindow w(3);
    w.link();
    QVERIFY(showAndActivate(w.window));
    // Shown by code: the notebook shows it only after a move forward.
    w.back->show();
    QSignalSpy backs(w.notebook, &TWizardNotebook::OnButtonBackClick);
    QTest::mouseClick(w.back, Qt::LeftButton);
    QVERIFY(w.back->isHidden());
    QCOMPARE(w.notebook->PageIndex(), 0);
    QCOMPARE(w.next->text(), u"&Επόμενο"_s);
    // No caption lists were set, so the label keeps its own text.
    QCOMPARE(w.header->text(), u"Κεφαλίδα"_s);
    // The click is still reported although there is no page to go back to.
    QCOMPARE(backs.count(), 1);
}

void TestWizardNotebook::shortCaptionListsLeaveTheLabels()
{
    WizardWindow w(3);
    // One header for three pages and no info texts: page 0 has a header entry, page 1 has none.
    w.notebook->SetHeaderCaption({u"Πρώτο"_s});
    w.link();
    // Read before the window is shown, so linking alone must have filled the label.
    QCOMPARE(w.header->text(), u"Πρώτο"_s);
    QCOMPARE(w.info->text(), u"Πληροφορίες"_s);
    QVERIFY(showAndActivate(w.window));
    QTest::mouseClick(w.next, Qt::LeftButton);
    QCOMPARE(w.notebook->PageIndex(), 1);
    QCOMPARE(w.header->text(), u"Πρώτο"_s);
    QCOMPARE(w.info->text(), u"Πληροφορίες"_s);
}

void TestWizardNotebook::linkingDropsTheButtonsOtherHandlers()
{
    WizardWindow w(2);
    int earlier = 0;
    // Connected before link(); a handler connected after it would not test the dropping.
    QObject::connect(w.next, &QPushButton::clicked, [&earlier] { ++earlier; });
    w.link();
    QVERIFY(showAndActivate(w.window));
    QTest::mouseClick(w.next, Qt::LeftButton);
    // The same click turned the page, so a zero here means the handler was gone, not that the
    // click missed.
    QCOMPARE(earlier, 0);
    QCOMPARE(w.notebook->PageIndex(), 1);
    QCOMPARE(w.notebook->Pages(), (QStringList{u"Page1"_s, u"Page2"_s}));
}

void TestWizardNotebook::destroyedLinksDropOut()
{
    WizardWindow w(3);
    w.link();
    QVERIFY(showAndActivate(w.window));
    // Deleting a child takes it out of its parent, so the window does not delete it again. The
    // clicks below must then work without these two widgets.
    delete w.header;
    delete w.back;
    QSignalSpy nexts(w.notebook, &TWizardNotebook::OnButtonNextClick);
    QTest::mouseClick(w.next, Qt::LeftButton);
    QTest::mouseClick(w.next, Qt::LeftButton);
    QCOMPARE(nexts.count(), 2);
    QCOMPARE(w.notebook->PageIndex(), 2);
    QVERIFY(!w.notebook->lblHeader());
    QVERIFY(!w.notebook->btnBack());
    QCOMPARE(w.next->text(), u"&Finish"_s);
}

QTEST_MAIN(TestWizardNotebook)
#include "tst_WizardNotebook.moc"
