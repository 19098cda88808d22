// What a window's store, run or search takes from its date edits: the date
// typed, or a refusal with the message and the focus back on the edit when
// the text is no date, wherever the edit lies in the window.

#include "Oxal_DateCheck.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DateTime.h"
#include "Oxal_MessageRecorder.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each edit holds 01/02/2024 until a test types over it; none takes the
// focus back by itself, so that an unreadable text can lie outside the focus.
struct TDatesWindow {
    // The window owns every other widget here once the constructor has put it in the layout or a
    // tab, so destroying the struct frees them all through Qt's parent chain and no pointer is
    // deleted by hand.
    QWidget window;
    QLineEdit *other = new QLineEdit;
    TOxalDateEdit *plain = new TOxalDateEdit;
    QTabWidget *tabs = new QTabWidget;
    TOxalDateEdit *onSecondTab = new TOxalDateEdit;
    TOxalDateEdit *hidden = new TOxalDateEdit;
    TOxalDateEdit *readOnly = new TOxalDateEdit;
    TOxalDateFromTo *range = new TOxalDateFromTo;

    TDatesWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *widget : std::initializer_list<QWidget *>{other, plain, tabs, hidden, readOnly, range})
            layout->addWidget(widget);
        tabs->addTab(new QLineEdit, u"Πρώτη"_s);
        tabs->addTab(onSecondTab, u"Δεύτερη"_s);
        // Has to run after the widgets are placed, because findChildren sees only descendants of
        // the window. It also reaches the edit nested in the tab.
        for (TOxalDateEditCore *edit : window.findChildren<TOxalDateEditCore *>()) {
            edit->SetOptions(edit->Options() & ~TDateOptions(doFocusOnError));
            edit->SetDate(Oxal_FromQDate(QDate(2024, 2, 1)));
        }
        window.resize(500, 400);
    }
};

} // namespace

// Qt Test calls init and cleanup around each data row, so every row gets a fresh window and an
// empty recorder, and no typed text or message carries over.
class TestDateCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void takeDateGivesTheTypedDateOrRefuses_data();
    void takeDateGivesTheTypedDateOrRefuses();
    void unreadableTextAnywhereInTheWindowRefuses_data();
    void unreadableTextAnywhereInTheWindowRefuses();
    void rangeTellsItsUnreadableEnd();

private:
    void typeInto(TOxalDateEditCore *edit, const QString &typed);

    std::unique_ptr<TDatesWindow> m_window;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestDateCheck::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
}

void TestDateCheck::init()
{
    m_window = std::make_unique<TDatesWindow>();
    m_window->window.show();
    m_window->window.activateWindow();
    // A widget has the focus only in the active window, so without this wait the focus checks in
    // typeInto could fail for reasons outside the code under test.
    QVERIFY(QTest::qWaitForWindowActive(&m_window->window, 60000));
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestDateCheck::cleanup()
{
    m_messages.reset();
    m_window.reset();
}

// Typed over the whole text, then left for the other edit.
void TestDateCheck::typeInto(TOxalDateEditCore *edit, const QString &typed)
{
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A has selected the old text. A typed character replaces the selection, but an empty
    // string types nothing, so the deletion needs a key of its own.
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, typed);
    // From here the focus lies elsewhere, so a test that later finds it on the date edit knows
    // that the refusal moved it back.
    m_window->other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(m_window->other->hasFocus());
}

// An empty message stands for acceptance. The unreadable rows expect the same message with
// required off and on, so a wrong text is told apart from a missing date.
void TestDateCheck::takeDateGivesTheTypedDateOrRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QDate>("date");
    const QString unreadable = u"Μη αποδεκτή ημερομηνία"_s;
    const QString none = u"Μη Ορισθείσα Ημερομηνία"_s;
    QTest::newRow("no such day") << u"31/02/2026"_s << false << unreadable << QDate();
    // Shows that the day comes first: read month first, 12/13/2026 would be 13 December and would
    // pass.
    QTest::newRow("no such month") << u"12/13/2026"_s << true << unreadable << QDate();
    QTest::newRow("emptied, may be") << QString() << false << QString() << QDate();
    QTest::newRow("emptied, needed") << QString() << true << none << QDate();
    QTest::newRow("a date") << u"20/03/2026"_s << true << QString() << QDate(2026, 3, 20);
}

void TestDateCheck::takeDateGivesTheTypedDateOrRefuses()
{
    QFETCH(QString, typed);
    QFETCH(bool, required);
    QFETCH(QString, message);
    QFETCH(QDate, date);
    TOxalDateEdit *edit = m_window->plain;
    typeInto(edit, typed);
    // -1 differs from the 0.0 that an emptied edit gives, so it shows below whether a refusal left
    // the variable alone.
    TDateTime taken = -1;
    const bool accepted = Oxal_TakeDate(edit, taken, required ? Oxal_NoDateText : QString());
    QCOMPARE(accepted, message.isEmpty());
    QCOMPARE(Oxal_TypedDate(edit), date);
    if (accepted) {
        QCOMPARE(taken, date.isValid() ? Oxal_FromQDate(date) : 0.0);
        QCOMPARE(m_messages->count(), 0);
        return;
    }
    QCOMPARE(taken, -1.0);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), typed);
}

void TestDateCheck::unreadableTextAnywhereInTheWindowRefuses_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("refused");
    QTest::newRow("an edit outside the focus") << u"plain"_s << true;
    QTest::newRow("the tab not shown") << u"tab"_s << true;
    QTest::newRow("the range's end") << u"range"_s << true;
    QTest::newRow("an edit the window hid") << u"hidden"_s << false;
    QTest::newRow("a read-only edit") << u"readOnly"_s << false;
}

void TestDateCheck::unreadableTextAnywhereInTheWindowRefuses()
{
    QFETCH(QString, where);
    QFETCH(bool, refused);
    TDatesWindow &window = *m_window;
    TOxalDateEditCore *edit = where == u"tab"_s     ? window.onSecondTab
                              : where == u"range"_s ? window.range->ToEdit()
                              : where == u"hidden"_s ? window.hidden
                              : where == u"readOnly"_s ? window.readOnly
                                                       : window.plain;
    // A widget on a page that is not shown cannot take the focus, so the tab is opened for the
    // typing and left again afterwards.
    if (where == u"tab"_s)
        window.tabs->setCurrentIndex(1);
    typeInto(edit, u"31/02/2026"_s);
    if (where == u"tab"_s)
        window.tabs->setCurrentIndex(0);
    // Hiding and locking wait until the text is in, since a hidden edit takes no focus and a
    // read-only one ignores the keys.
    if (where == u"hidden"_s)
        edit->hide();
    if (where == u"readOnly"_s)
        edit->setReadOnly(true);
    QCOMPARE(Oxal_TypedDatesReadable(&window.window), !refused);
    if (!refused) {
        QCOMPARE(m_messages->count(), 0);
        return;
    }
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Μη αποδεκτή ημερομηνία"_s);
    QTRY_VERIFY(edit->hasFocus());
    // Refusing for an edit on the other tab has to bring that tab forward, index 1; for the other
    // edits the first tab stays in front.
    QCOMPARE(window.tabs->currentIndex(), where == u"tab"_s ? 1 : 0);
}

void TestDateCheck::rangeTellsItsUnreadableEnd()
{
    TOxalDateFromTo *range = m_window->range;
    QCOMPARE(range->UnreadableEdit(), nullptr);
    typeInto(range->FromEdit(), u"30/02/2026"_s);
    QCOMPARE(range->UnreadableEdit(), range->FromEdit());
    QVERIFY(!Oxal_RangeReadable(range));
    QCOMPARE(m_messages->last().text, u"Μη αποδεκτή ημερομηνία"_s);
    // An emptied end counts as readable: only text that is no date makes UnreadableEdit return the
    // edit instead of null.
    typeInto(range->FromEdit(), QString());
    QCOMPARE(range->UnreadableEdit(), nullptr);
    QVERIFY(Oxal_RangeReadable(range));
}

QTEST_MAIN(TestDateCheck)
#include "tst_DateCheck.moc"
