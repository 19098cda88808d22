#include "MenuWindowsWalk.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridTableView.h>
#include <Oxal_WindLib.h>
#include <Vell_Routes.h>

#include <QAbstractItemView>
#include <QHeaderView>
#include <QRegularExpression>

namespace {

// A heading a user can't read: a database column's name (upper-case Latin
// letters, digits and underscores, in words joined by underscores) or a bare
// number, which is how a user-defined field is written in the dictionary.
bool captionsIsRawName(const QString &text)
{
    static const QRegularExpression columnName(u"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"_s);
    static const QRegularExpression number(u"^\\d+$"_s);
    const QString heading = text.trimmed();
    return columnName.match(heading).hasMatch() || number.match(heading).hasMatch();
}

// The headings of the visible columns of every grid of a window that are raw
// names, as "window: heading". A column of the grid layer is raw too
// when its heading is just the Latin name of the field it shows.
void captionsRawHeadings(const QWidget *window, QSet<QString> &found)
{
    const QString name = WindowWalk_WindowName(window);
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        const QHeaderView *header = nullptr;
        if (auto *table = qobject_cast<const QTableView *>(view))
            header = table->horizontalHeader();
        else if (auto *tree = qobject_cast<const QTreeView *>(view))
            header = tree->header();
        if (!header || header->isHidden() || !view->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString heading = view->model()->headerData(section, Qt::Horizontal).toString();
            if (captionsIsRawName(heading))
                found << u"%1: %2"_s.arg(name, heading);
        }
    }
    for (const TOxalGridTableView *grid : window->findChildren<TOxalGridTableView *>())
        for (int i = 0; i < grid->columnCount(); ++i) {
            const TOxalGridColumn *column = grid->column(i);
            if (column->visible && !column->fieldName.isEmpty() &&
                column->fieldName.compare(column->caption.isEmpty() ? column->fieldName : column->caption,
                                          Qt::CaseSensitive) == 0 &&
                column->fieldName == column->fieldName.toUpper())
                found << u"%1: %2"_s.arg(name, column->fieldName);
        }
}

} // namespace

// On the demo office, every grid of every window the main window opens, and
// of the record cards opened from them, heads its visible columns with
// captions a user reads, never with raw database names.
class TestColumnCaptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowsOfTheMainMenu_data();
    void windowsOfTheMainMenu();
    void recordCards_data();
    void recordCards();
    void listsOfSets_data();
    void listsOfSets();

private:
    TVellApplMainF *main() const { return WindowWalk_Main(); }
    // The raw headings of every window open after `open` ran; the windows
    // are closed again.
    QStringList rawHeadingsOfWhatOpens(const std::function<void()> &open);
    int firstId(const QString &sql);

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestColumnCaptions::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

void TestColumnCaptions::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestColumnCaptions::cleanup()
{
    m_env->recorder->clear();
}

QStringList TestColumnCaptions::rawHeadingsOfWhatOpens(const std::function<void()> &open)
{
    QSet<QString> found;
    WindowWalk_LookAtWhatOpens(open, [&found](QWidget *window) { captionsRawHeadings(window, found); });
    QStringList headings = found.values();
    headings.sort();
    for (const QString &heading : std::as_const(headings))
        qInfo("raw heading %s", qPrintable(heading));
    return headings;
}

int TestColumnCaptions::firstId(const QString &sql)
{
    const std::unique_ptr<TOxalDataSet> rows = m_env->server.read(sql);
    return rows && rows->recordCount() > 0 ? rows->field(0)->asInteger() : 0;
}

void TestColumnCaptions::windowsOfTheMainMenu_data()
{
    WindowWalk_AddMenuRows();
}

void TestColumnCaptions::windowsOfTheMainMenu()
{
    QFETCH(QString, action);
    const QStringList raw = rawHeadingsOfWhatOpens([this, action] { main()->Action(action)->trigger(); });
    QVERIFY2(raw.isEmpty(), qPrintable(u"%1 raw headings, listed above"_s.arg(raw.size())));
}

void TestColumnCaptions::recordCards_data()
{
    QTest::addColumn<QString>("card");
    QTest::newRow("case card") << u"case card"_s;
    QTest::newRow("case actions") << u"case actions"_s;
    QTest::newRow("one case") << u"one case"_s;
    QTest::newRow("person card") << u"person card"_s;
}

void TestColumnCaptions::recordCards()
{
    QFETCH(QString, card);
    const TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
    const int caseId = firstId(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s);
    const int personId = firstId(u"select first 1 YP_CUST from T_YPOTHES order by YP_ID"_s);
    QVERIFY(caseId > 0 && personId > 0);
    const QStringList raw = rawHeadingsOfWhatOpens(WindowWalk_RecordCardOpener(routes, card, caseId, personId));
    QVERIFY2(raw.isEmpty(), qPrintable(u"%1 raw headings, listed above"_s.arg(raw.size())));
}

// The lists a search or a set fills, which the main menu opens only behind
// a criteria dialog.
void TestColumnCaptions::listsOfSets_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("recordType");
    QTest::newRow("cases") << u"cases"_s << 34;
    QTest::newRow("actions") << u"actions"_s << 7168;
    QTest::newRow("customers") << u"customers"_s << 2;
    QTest::newRow("opponents") << u"opponents"_s << 3;
}

void TestColumnCaptions::listsOfSets()
{
    QFETCH(QString, list);
    QFETCH(int, recordType);
    const TVell_RecordsRoutes &routes = Vell_ApplInfo->Registry->Routes.Records;
    const int setId = firstId(u"select first 1 RST_ID from T_RECSETS where RST_RECTYPE = %1 order by RST_ID"_s.arg(recordType));
    QVERIFY(setId > 0);
    const QStringList raw = rawHeadingsOfWhatOpens(WindowWalk_ListOfSetOpener(routes, list, setId));
    QVERIFY2(raw.isEmpty(), qPrintable(u"%1 raw headings, listed above"_s.arg(raw.size())));
}

QTEST_MAIN(TestColumnCaptions)
#include "tst_ColumnCaptions.moc"
