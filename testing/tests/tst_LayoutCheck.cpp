#include "Tavrion_LayoutCheck.h"

#include <Oxal_GridHeader.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// The layout check on small windows of its own: what a user cannot see is
// named, a grid's corner button where no row header meets the columns is not.
class TestLayoutCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlOfNoSizeIsCut_data();
    void controlOfNoSizeIsCut();
    void emptyGridPasses();
    void controlShowingPartOfItsTextIsCut_data();
    void controlShowingPartOfItsTextIsCut();
    void toolBarActionInTheOverflowIsCut_data();
    void toolBarActionInTheOverflowIsCut();
};

void TestLayoutCheck::controlOfNoSizeIsCut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("cut");
    QTest::newRow("button of no size") << u"button"_s << QSize(0, 0) << u"SaveB \"Αποθήκευση\" (0 px) of no size"_s;
    QTest::newRow("edit of no width") << u"edit"_s << QSize(0, 20) << u"NameEd \"Όνομα\" (0 px) of no size"_s;
    QTest::newRow("button of its size") << u"button"_s << QSize(120, 25) << QString();
}

void TestLayoutCheck::controlOfNoSizeIsCut()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, cut);
    QWidget window;
    window.resize(300, 200);
    QWidget *control = nullptr;
    if (kind == u"button"_s) {
        control = new QPushButton(u"Αποθήκευση"_s, &window);
        control->setObjectName(u"SaveB"_s);
    } else {
        control = new QLineEdit(u"Όνομα"_s, &window);
        control->setObjectName(u"NameEd"_s);
    }
    control->setGeometry(QRect(QPoint(10, 10), size));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    QCOMPARE(Tavrion_CutControls(window), cut.isEmpty() ? QStringList() : QStringList{cut});
}

// An empty grid's row header has no width, and its corner button none.
void TestLayoutCheck::emptyGridPasses()
{
    QWidget window;
    window.resize(400, 300);
    QStandardItemModel model(0, 2);
    auto *grid = new QTableView(&window);
    grid->setModel(&model);
    grid->setGeometry(10, 10, 380, 280);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    const QList<QAbstractButton *> buttons = grid->findChildren<QAbstractButton *>();
    QVERIFY(std::any_of(buttons.cbegin(), buttons.cend(),
                        [](const QAbstractButton *button) { return button->isVisible() && button->geometry().isEmpty(); }));
    QCOMPARE(Tavrion_CutControls(window), QStringList());
}

namespace {

// One control of each kind that shows a text a user must read whole, made
// at the given width (0: its own size hint).
QWidget *layoutCheckControl(const QString &kind, QWidget *window)
{
    if (kind == u"combo"_s) {
        auto *combo = new QComboBox(window);
        combo->setObjectName(u"CBSort"_s);
        combo->addItems({u"Ως Καταχώρηση"_s, u"Αλφαβητικά"_s});
        return combo;
    }
    if (kind == u"read-only field"_s || kind == u"editable field"_s) {
        auto *edit = new QLineEdit(u"Βάσει Προηγούμενων Επιλογών σας"_s, window);
        edit->setObjectName(u"SetEd"_s);
        edit->setReadOnly(kind == u"read-only field"_s);
        return edit;
    }
    if (kind == u"list"_s) {
        auto *list = new QListWidget(window);
        list->setObjectName(u"LB"_s);
        list->addItems({u"[8001] Κινήσεις Λογαριασμών"_s, u"[8011] Ημερολόγιο Καταχωρήσεων"_s, u"[8021] Ισοζύγιο"_s});
        return list;
    }
    auto *model = new QStandardItemModel(2, 2, window);
    model->setHorizontalHeaderLabels({u"Κατηγορία"_s, u"Πλήρης Περιγραφή"_s});
    if (kind == u"grid with an indicator column"_s)
        model->setHeaderData(0, Qt::Horizontal, true, Oxal_GridCompactHeadingRole);
    auto *grid = new QTableView(window);
    grid->setModel(model);
    return grid;
}

} // namespace

void TestLayoutCheck::controlShowingPartOfItsTextIsCut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("cut");
    QTest::newRow("combo box cut to its first letters") << u"combo"_s << QSize(70, 25) << u"CBSort \"Ως Καταχώρηση\" (70 px)"_s;
    QTest::newRow("combo box of its size") << u"combo"_s << QSize() << QString();
    QTest::newRow("read-only field showing its last word")
        << u"read-only field"_s << QSize(60, 25) << u"SetEd \"Βάσει Προηγούμενων Επιλογών σας\" (60 px)"_s;
    QTest::newRow("read-only field of its size") << u"read-only field"_s << QSize(360, 25) << QString();
    // What is typed into an edit scrolls under the cursor, as it should.
    QTest::newRow("editable field narrower than its text") << u"editable field"_s << QSize(60, 25) << QString();
    QTest::newRow("list one row high") << u"list"_s << QSize(300, 22) << u"LB \"3 rows\" (300 px) shows less than 2 rows"_s;
    QTest::newRow("list of its size") << u"list"_s << QSize(300, 120) << QString();
    QTest::newRow("grid columns narrower than their headings")
        << u"grid"_s << QSize(60, 120)
        << u"column \"Κατηγορία\" (30 px) narrower than its heading; column \"Πλήρης Περιγραφή\" (30 px) narrower than its heading"_s;
    QTest::newRow("grid columns as wide as their headings") << u"grid"_s << QSize(400, 120) << QString();
    // The window keeps an indicator column narrow on purpose; the column beside it is still cut.
    QTest::newRow("indicator column narrower than its heading")
        << u"grid with an indicator column"_s << QSize(60, 120)
        << u"column \"Πλήρης Περιγραφή\" (30 px) narrower than its heading"_s;
}

void TestLayoutCheck::controlShowingPartOfItsTextIsCut()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, cut);
    QWidget window;
    window.resize(500, 300);
    QWidget *control = layoutCheckControl(kind, &window);
    if (auto *grid = qobject_cast<QTableView *>(control)) {
        grid->setGeometry(10, 10, 480, size.height());
        for (int column = 0; column < 2; ++column)
            grid->setColumnWidth(column, size.width() / 2);
    } else {
        control->setGeometry(QRect(QPoint(10, 10), size.isValid() ? size : control->sizeHint()));
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    QCOMPARE(Tavrion_CutControls(window).join(u"; "_s), cut);
}

void TestLayoutCheck::toolBarActionInTheOverflowIsCut_data()
{
    QTest::addColumn<int>("shortBy");
    QTest::addColumn<QString>("cut");
    QTest::newRow("narrower than its actions")
        << 10 << u"tool bar action \"Δικηγόρος\" behind the overflow button"_s;
    QTest::newRow("as wide as its actions") << 0 << QString();
}

void TestLayoutCheck::toolBarActionInTheOverflowIsCut()
{
    QFETCH(int, shortBy);
    QFETCH(QString, cut);
    QWidget window;
    auto *bar = new QToolBar(&window);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const QString &caption : {u"Δημιουργία Εγγράφου"_s, u"Επανυπολογισμός"_s, u"Δικηγόρος"_s})
        bar->addAction(caption);
    bar->setGeometry(0, 0, bar->sizeHint().width() - shortBy, bar->sizeHint().height());
    window.resize(bar->sizeHint().width() + 20, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->widgetForAction(bar->actions().constFirst())->isHidden(), 60000);
    QCOMPARE(Tavrion_CutControls(window).join(u"; "_s), cut);
}

QTEST_MAIN(TestLayoutCheck)
#include "tst_LayoutCheck.moc"
