#include "Tavrion_LayoutCheck.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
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

QTEST_MAIN(TestLayoutCheck)
#include "tst_LayoutCheck.moc"
