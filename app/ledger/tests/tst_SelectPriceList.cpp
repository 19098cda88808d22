// The price-list picker on the offscreen platform over the demo office's
// three lists: the entries as the cache holds them, the previous list
// preselected, the keys that wrap round, Enter, Esc and the no-list button,
// and the drawing of its entries.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_MainFormF.h>
#include <Vell_SelectPriceListF.h>

#include <QListWidget>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// The look of an entry is tested as a plain function. The other tests open the real picker through
// Vell_PickPriceList, which returns only once the picker is closed, so a modal step must be ready
// beforehand to work it from inside.
class TestSelectPriceList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void entryLook_data();
    void entryLook();
    void answers_data();
    void answers();
    void listsTheCachedListsAtLeast135High();

private:
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TOxalMainFormF> m_main;
};

void TestSelectPriceList::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demo = std::make_unique<TTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 800);
}

// Takes down in the reverse order of the start: the main form first, then the desk, which is
// forgotten as the current one before it is destroyed.
void TestSelectPriceList::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
}

void TestSelectPriceList::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
}

void TestSelectPriceList::entryLook_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("bold");
    const QColor maroon(128, 0, 0);
    // Backgrounds alternate by row, yellow for rows 0 and 2 and silver for row 1. Selection
    // overrides this: the same row 1 turns red with bold yellow text.
    QTest::newRow("first on yellow") << 0 << false << QColor(Qt::yellow) << maroon << false;
    QTest::newRow("second on silver") << 1 << false << QColor(192, 192, 192) << maroon << false;
    QTest::newRow("third on yellow") << 2 << false << QColor(Qt::yellow) << maroon << false;
    QTest::newRow("selected") << 1 << true << QColor(Qt::red) << QColor(Qt::yellow) << true;
}

void TestSelectPriceList::entryLook()
{
    QFETCH(int, row);
    QFETCH(bool, selected);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(bool, bold);
    const TVell_PriceListEntryLook look = Vell_PriceListEntryLook(row, selected);
    QCOMPARE(look.background, background);
    QCOMPARE(look.text, text);
    QCOMPARE(look.bold, bold);
}

void TestSelectPriceList::answers_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("answer");
    // In keys, D is Down, U is Up, E is Esc and N the no-list button. Enter follows by itself
    // unless E or N has already closed the picker, so an empty string means Enter alone.
    QTest::newRow("the previous list on Enter") << 2 << u""_s << 2;
    // Previous list 3 is row 2; Down wraps to row 0, and Enter answers with list 1.
    QTest::newRow("down on the last goes to the first") << 3 << u"D"_s << 1;
    QTest::newRow("up on the first goes to the last") << 1 << u"U"_s << 3;
    QTest::newRow("down twice from the first") << 1 << u"DD"_s << 3;
    // An answer of -1 means nothing was chosen, as with Esc, and differs from 0, which is the
    // deliberate choice of no list.
    QTest::newRow("nothing selected on Enter") << 0 << u""_s << -1;
    QTest::newRow("down with nothing selected") << 0 << u"D"_s << 1;
    QTest::newRow("Esc") << 2 << u"E"_s << -1;
    QTest::newRow("the no-list button") << 2 << u"N"_s << 0;
}

void TestSelectPriceList::answers()
{
    QFETCH(int, previous);
    QFETCH(QString, keys);
    QFETCH(int, answer);
    int preselected = -2;
    TTestModalStep<TZephSelectPriceListF> step([&](TZephSelectPriceListF &picker) {
        preselected = picker.SelectedRow();
        for (const QChar key : keys) {
            if (key == u'N') {
                picker.NoListB->click();
                // Leaves the step at once: the picker has its answer, and the Enter after the loop
                // must not reach it.
                return;
            }
            if (key == u'E') {
                QTest::keyClick(picker.ListBox, Qt::Key_Escape);
                return;
            }
            QTest::keyClick(picker.ListBox, key == u'D' ? Qt::Key_Down : Qt::Key_Up);
        }
        QTest::keyClick(picker.ListBox, Qt::Key_Return);
    });
    QCOMPARE(Vell_PickPriceList(QPoint(100, 100), previous), answer);
    QVERIFY(step.seen);
    // List numbers start at 1, so previous 2 is row 1. Previous 0 gives -1, no selection, which
    // still differs from the initial -2.
    QCOMPARE(preselected, previous - 1);
}

void TestSelectPriceList::listsTheCachedListsAtLeast135High()
{
    // The step only gathers values, and they are compared after the picker has closed. A failed
    // check inside the lambda would return from the lambda alone and could leave the modal picker
    // open.
    QStringList entries;
    QString caption;
    int height = 0;
    QString hint;
    TTestModalStep<TZephSelectPriceListF> step([&](TZephSelectPriceListF &picker) {
        for (int row = 0; row < picker.ListBox->count(); ++row)
            entries << picker.ListBox->item(row)->text();
        caption = picker.windowTitle().trimmed();
        height = picker.height();
        hint = picker.NoListB->toolTip();
        // visualItemRect() gives viewport coordinates, so the clicks below go to the viewport and
        // not to the list box itself.
        const QPoint second = picker.ListBox->visualItemRect(picker.ListBox->item(1)).center();
        QTest::mouseClick(picker.ListBox->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(picker.ListBox->viewport(), Qt::LeftButton, {}, second);
        // A double-click that went astray ends the picker unanswered, not the test in a hang.
        if (picker.isVisible())
            QTest::keyClick(picker.ListBox, Qt::Key_Escape);
    });
    // Opened with no previous list, so the 2 can only come from the double-click on row 1. The Esc
    // fallback would give -1 and fail here.
    QCOMPARE(Vell_PickPriceList(QPoint(40, 40), 0), 2);
    QCOMPARE(entries, QStringList({u"<   1> Τιμοκατάλογος ιδιωτών"_s, u"<   2> Τιμοκατάλογος εταιρειών"_s,
                                   u"<   3> Ειδικός τιμοκατάλογος"_s}));
    QCOMPARE(caption, u"Επιλογή Τιμοκαταλόγου"_s);
    QVERIFY2(height >= TZephSelectPriceListF::MinimumHeight, qPrintable(QString::number(height)));
    QCOMPARE(hint, u"Επιλέγεται το Μ.Ο. (Μη Ορισθέν)"_s);
}

QTEST_MAIN(TestSelectPriceList)
#include "tst_SelectPriceList.moc"
