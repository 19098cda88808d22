#include "LoginAnswer.h"
#include "MainMenuWindows.h"
#include "ShellTestEnv.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridTableView.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplMain.h>
#include <Vell_Routes.h>

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>

using namespace Qt::StringLiterals;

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


QString captionsWindowName(const QWidget *window)
{
    if (auto *form = qobject_cast<const TOxalFormF *>(window); form && !form->BasCaption().isEmpty())
        return form->BasCaption();
    return window->windowTitle().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                           : window->windowTitle();
}

// The headings of the visible columns of every grid of a window that are raw
// names, as "window: heading". A column of the grid layer is raw too
// when its heading is just the Latin name of the field it shows.
void captionsRawHeadings(const QWidget *window, QSet<QString> &found)
{
    const QString name = captionsWindowName(window);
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

// Every page of the window's page controls shown once, since a page may
// build its grid when it is first shown.
void captionsRawHeadingsOfEveryPage(QWidget *window, QSet<QString> &found)
{
    captionsRawHeadings(window, found);
    for (QTabWidget *pages : window->findChildren<QTabWidget *>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabEnabled(page))
                continue;
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            captionsRawHeadings(window, found);
        }
        pages->setCurrentIndex(shown);
    }
}

// Looks at each modal dialog and pop-up menu that comes up while an action
// runs, and closes it, so that the action returns.
class TCaptionsModalWatch : public QObject
{
public:
    explicit TCaptionsModalWatch(QSet<QString> &found) : m_found(found)
    {
        connect(&m_timer, &QTimer::timeout, this, &TCaptionsModalWatch::look);
        m_timer.start(20);
    }

private:
    void look()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        captionsRawHeadingsOfEveryPage(modal, m_found);
        if (auto *form = qobject_cast<TOxalFormF *>(modal))
            form->immed_exit = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QSet<QString> &m_found;
    QTimer m_timer;
};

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
    TVellApplMainF *main() const { return qobject_cast<TVellApplMainF *>(Appl_Info->MainForm); }
    TOxal_ClientKbm_DM *dataModule() const { return Oxal_ApplDataModule(); }
    QList<QWidget *> openWindows() const;
    // The raw headings of every window open after `open` ran; the windows
    // are closed again.
    QStringList rawHeadingsOfWhatOpens(const std::function<void()> &open);
    int firstId(const QString &sql);

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestColumnCaptions::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(m_env->startServer());
    QFile::remove(m_env->applIniName());
    m_env->knowServer();
    // A lawyer of the demo office: the rights to see the most windows.
    Shell_AnswerLoginWith(u"giorgos"_s, TTestOffice::demoPassword());
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    QVERIFY(Vell_StartUpSteps());
    QVERIFY(main());
    main()->resize(1366, 768);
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

QList<QWidget *> TestColumnCaptions::openWindows() const
{
    return mainMenuOpenWindows(*main());
}

QStringList TestColumnCaptions::rawHeadingsOfWhatOpens(const std::function<void()> &open)
{
    QSet<QString> found;
    {
        TCaptionsModalWatch watch(found);
        open();
        // Most lists fill while they open; the rest from asynchronous replies.
        QCoreApplication::processEvents();
        QTest::qWaitFor([this] { return !dataModule()->AwaitsAsyncReplies(); }, 5000);
        QCoreApplication::processEvents();
        for (QWidget *window : openWindows())
            captionsRawHeadingsOfEveryPage(window, found);
    }
    for (QWidget *window : openWindows()) {
        if (auto *form = qobject_cast<TOxalFormF *>(window)) {
            form->immed_exit = true;
            form->CloseWindow();
        } else {
            window->close();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    QTest::addColumn<QString>("action");
    for (QAction *item : mainMenuItemsOf(main()->MM->actions() + main()->LastPM->actions()))
        if (item->isEnabled() && !mainMenuOpensNoWindow(item->objectName()))
            QTest::newRow(qPrintable(item->objectName())) << item->objectName();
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
    const QStringList raw = rawHeadingsOfWhatOpens(mainMenuRecordCardOpener(routes, card, caseId, personId));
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
    const QStringList raw = rawHeadingsOfWhatOpens(mainMenuListOfSetOpener(routes, list, setId));
    QVERIFY2(raw.isEmpty(), qPrintable(u"%1 raw headings, listed above"_s.arg(raw.size())));
}

QTEST_MAIN(TestColumnCaptions)
#include "tst_ColumnCaptions.moc"
