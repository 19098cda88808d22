// The chooser of a new ledger document's kind on the offscreen platform: the
// offered kinds at their levels, a choice by Enter, double click or the
// button only of a kind without sub-kinds, the shortcut keys of both
// keyboards, and the chooser staying open after a choice.

#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestWindows.h>

#include <Vell_Comm1F.h>

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestComm1F : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheKindsAtTheirLevels();
    void choosing_data();
    void choosing();
    void shortcutKeys_data();
    void shortcutKeys();

private:
    TComm1F *open();

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QList<QVariantList> m_opened;
};

void TestComm1F::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 800));
    Tavrion_RecordRoutes({&m_desk->info.Registry->Routes.Ledger.Vell_OpenLGDoc},
                         [this](const QString &, const QVariantList &args) { m_opened.append(args); });
}

void TestComm1F::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_opened.clear();
}

void TestComm1F::cleanup()
{
    Test_DiscardWindowOfKind(TComm1F::WindowKind);
}

TComm1F *TestComm1F::open()
{
    TComm1F *window = Vell_ShowNewLGDoc();
    if (window)
        (void)QTest::qWaitForWindowExposed(window, 60000);
    return window;
}

void TestComm1F::offersTheKindsAtTheirLevels()
{
    TComm1F *window = open();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Νέα Κίνηση Λογιστικής (Πράξη)"_s);
    QStringList shown;
    for (QTreeWidgetItemIterator it(window->KindsTree); *it; ++it) {
        int level = 1;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++level;
        shown << u"%1 %2 %3"_s.arg(level).arg((*it)->text(TComm1F::KindColumn), (*it)->text(TComm1F::ShortcutColumn));
        QVERIFY((*it)->isExpanded() || (*it)->childCount() == 0);
    }
    QCOMPARE(shown, (QStringList{u"1 1000 "_s, u"2 1001 "_s, u"2 1011 "_s, u"2 1012 "_s, u"2 1013 "_s, u"2 1014 "_s,
                                 u"1 3000 "_s, u"2 3001 [4]"_s, u"2 3002 [5]"_s, u"2 3003 [6]"_s, u"1 4000 [7]"_s,
                                 u"1 9000 "_s, u"2 9101 [8]"_s, u"1 10000 "_s, u"2 10001 [9]"_s}));
    QCOMPARE(window->NodeOfKind(10001)->text(TComm1F::DescrColumn), u"Πληρωμή από Πελάτη έναντι Χρεώσεων του "_s);
    QVERIFY(window->NodeOfKind(1000)->font(TComm1F::DescrColumn).bold());
    QVERIFY(!window->NodeOfKind(1011)->font(TComm1F::DescrColumn).bold());
    QVERIFY(window->KindsTree->isHeaderHidden());
    // Readable on the screen: the description has the width the others leave,
    // the branches stay out of the marker, and only the chosen kind is yellow.
    QTreeWidget *tree = window->KindsTree;
    QCOMPARE(tree->columnWidth(TComm1F::DescrColumn),
             tree->viewport()->width() - tree->columnWidth(TComm1F::ShortcutColumn) -
                 tree->columnWidth(TComm1F::KindColumn));
    QVERIFY(tree->columnWidth(TComm1F::DescrColumn) > 300);
    // Every description whole beside its branches, the bold ones too.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 1;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        const QString text = (*it)->text(TComm1F::DescrColumn);
        const int needed = depth * tree->indentation()
                           + QFontMetrics((*it)->font(TComm1F::DescrColumn)).horizontalAdvance(text) + 8;
        QVERIFY2(needed <= tree->columnWidth(TComm1F::DescrColumn), qPrintable(text));
    }
    QCOMPARE(tree->treePosition(), int(TComm1F::DescrColumn));
    QCOMPARE(tree->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::yellow));
    QVERIFY(tree->palette().color(QPalette::Active, QPalette::Text) != QColor(Qt::yellow));
    QVERIFY(tree->styleSheet().isEmpty());
}

void TestComm1F::choosing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Enter on a kind") << 1011 << u"enter"_s << true;
    QTest::newRow("double click on a kind") << 9101 << u"double"_s << true;
    QTest::newRow("the button on a kind") << 4000 << u"button"_s << true;
    QTest::newRow("Enter on a group") << 1000 << u"enter"_s << false;
    QTest::newRow("the button on a group") << 3000 << u"button"_s << false;
}

void TestComm1F::choosing()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(bool, opens);
    TComm1F *window = open();
    QTreeWidgetItem *node = window->NodeOfKind(kind);
    QVERIFY(node);
    window->KindsTree->setFocus();
    window->KindsTree->setCurrentItem(node);
    if (how == u"enter"_s)
        QTest::keyClick(window->KindsTree, Qt::Key_Return);
    else if (how == u"double"_s)
        emit window->KindsTree->itemDoubleClicked(node, TComm1F::DescrColumn);
    else
        window->GoBtn->click();
    if (!opens) {
        QVERIFY(m_opened.isEmpty());
        return;
    }
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().at(1).toInt(), -1);
    QCOMPARE(m_opened.first().at(2).toInt(), kind);
    QVERIFY(Find_WindowForm(TComm1F::WindowKind, 0));
}

void TestComm1F::shortcutKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("kind");
    QTest::newRow("7") << int(Qt::Key_7) << false << 4000;
    QTest::newRow("7 on the keypad") << int(Qt::Key_7) << true << 4000;
    QTest::newRow("9") << int(Qt::Key_9) << false << 10001;
    QTest::newRow("4 on the keypad") << int(Qt::Key_4) << true << 3001;
    QTest::newRow("3 is no shortcut") << int(Qt::Key_3) << false << 0;
}

void TestComm1F::shortcutKeys()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(int, kind);
    TComm1F *window = open();
    window->KindsTree->setFocus();
    QTest::keyClick(window->KindsTree, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    if (kind == 0) {
        QVERIFY(m_opened.isEmpty());
        return;
    }
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().at(2).toInt(), kind);
    QCOMPARE(window->KindsTree->currentItem(), window->NodeOfKind(kind));
}

QTEST_MAIN(TestComm1F)
#include "tst_Comm1F.moc"
