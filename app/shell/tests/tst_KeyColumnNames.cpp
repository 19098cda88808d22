// The grids that hold the key of a help table or of another record show
// that record's name, on the screen and in their exports, in the windows a
// user of the demo office opens from the main window by its keys and clicks.
#include "MenuWindowsWalk.h"
#include "ShellTestEnv.h"

#include <Oxal_CategoryButtons.h>
#include <Oxal_FormF.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridHeader.h>
#include <Oxal_LangLib.h>
#include <OxalcxGridForm.h>
#include <Oxal_Menus.h>
#include <Vell_ApplMain.h>

#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The lawyer who keeps the books: he opens every one of these windows.
const QString login = u"demo"_s;

constexpr int hangGuard = 60000;

// A text that stands for a key instead of naming it: a bare number (an ID or
// a tree code), the unknown mark, or nothing at all.
bool keyTextNamesNothing(const QString &text)
{
    static const QRegularExpression number(u"^-?\\d+$"_s);
    const QString shown = text.trimmed();
    return shown.isEmpty() || shown == u"???"_s || number.match(shown).hasMatch();
}

bool keyIsSet(const QVariant &value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty() && value.toString() != u"0"_s;
}

QWidget *frontWindow()
{
    QMdiArea *area = WindowWalk_Main()->findChild<QMdiArea *>();
    QMdiSubWindow *front = area ? area->activeSubWindow() : nullptr;
    return front ? front->widget() : nullptr;
}

// The front window once it is of the class, or null after the hang guard.
QWidget *frontWindowOf(const char *className)
{
    const auto inFront = [className] {
        QWidget *window = frontWindow();
        return window && qstrcmp(window->metaObject()->className(), className) == 0;
    };
    return QTest::qWaitFor(inFront, hangGuard) ? frontWindow() : nullptr;
}

TOxalGridDBTableView *gridWith(QWidget *window, const QString &field)
{
    for (TOxalGridDBTableView *view : window->findChildren<TOxalGridDBTableView *>())
        if (view->columnByFieldName(field))
            return view;
    return nullptr;
}

// The key's column of the view, as "field: what is wrong", empty when every
// row that has the key set shows a name and one row at least has it set.
QStringList keyColumnFaults(TOxalGridDBTableView &view, const QString &field)
{
    TOxalGridColumn *column = view.columnByFieldName(field);
    if (!column)
        return {field + u": no column"_s};
    const int index = view.indexOfColumn(column);
    QStringList faults;
    int set = 0;
    for (int row = 0; row < view.rowCount(); ++row) {
        const QVariant value = view.value(row, index);
        if (!keyIsSet(value))
            continue;
        ++set;
        const QString text = view.displayText(row, index);
        if (keyTextNamesNothing(text))
            faults << u"%1 (%2): %3 shows \"%4\""_s.arg(field, column->caption, value.toString(), text);
    }
    if (!set)
        faults << field + u": no row has it set"_s;
    return faults;
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : WindowWalk_Main(), key, modifiers);
}

void doubleClickRow(TOxalGridDBTableView &view, int row)
{
    QTableView *table = view.table();
    const QRect cell = table->visualRect(table->model()->index(view.shownRowOfData(row), 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// The tool button of the window that runs the action.
QToolButton *toolButtonOf(QWidget *window, QAction *action)
{
    for (QToolButton *button : window->findChildren<QToolButton *>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

// A click on the key's heading, and the names the column then shows when
// they are not in the order of the names.
QStringList sortFaults(TOxalGridDBTableView &view, const QString &field)
{
    TOxalGridColumn *column = view.columnByFieldName(field);
    auto *header = view.table()->parentWidget()->findChild<TOxalGridHeader *>();
    const int index = column ? view.indexOfColumn(column) : -1;
    const int section = view.sectionColumns().indexOf(index);
    if (!header || section < 0)
        return {field + u": no heading to click"_s};
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
    const auto byName = [](const QString &a, const QString &b) { return Uni_CompareText(a, b) < 0; };
    QStringList shown;
    const auto sortedByName = [&] {
        shown.clear();
        for (int row = 0; row < view.rowCount(); ++row)
            shown << view.displayText(row, index);
        return std::is_sorted(shown.cbegin(), shown.cend(), byName) ||
               std::is_sorted(shown.crbegin(), shown.crend(), byName);
    };
    if (QTest::qWaitFor(sortedByName, hangGuard))
        return {};
    return {u"%1: sorted as %2"_s.arg(field, shown.join(u", "_s))};
}

QToolButton *toolButtonNamed(QWidget *window, const QString &action)
{
    for (QToolButton *button : window->findChildren<QToolButton *>())
        if (button->defaultAction() && button->defaultAction()->objectName() == action && button->isVisible())
            return button;
    return nullptr;
}

QStringList textLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The cells of the exported columns that stand for a key instead of naming it.
QStringList exportFaults(const QString &fileName, const QStringList &captions)
{
    const QStringList lines = textLines(fileName);
    if (lines.isEmpty())
        return {u"nothing exported"_s};
    const auto cells = [](const QString &line) {
        QStringList parts = line.split(u'|');
        for (QString &part : parts)
            part = part.trimmed();
        return parts;
    };
    const QStringList header = cells(lines.first());
    QStringList faults;
    for (const QString &caption : captions) {
        const int index = header.indexOf(caption);
        if (index < 0) {
            faults << caption + u": not exported"_s;
            continue;
        }
        for (const QString &line : lines.mid(1)) {
            const QString cell = cells(line).value(index);
            if (!cell.isEmpty() && keyTextNamesNothing(cell))
                faults << u"%1: exported \"%2\""_s.arg(caption, cell);
        }
    }
    return faults;
}

} // namespace

class TestKeyColumnNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void keyColumnsShowNames_data();
    void keyColumnsShowNames();

private:
    // Opens the window of the row as the user does and returns it.
    QWidget *openPeriodActions();
    QWidget *openFoundMoves();
    QWidget *openJournal();
    QWidget *openPayment();
    QWidget *openPaymentCases();
    QWidget *openStampPurchase();
    QWidget *open(const QString &window);
    // Exports the grid of the window to a text file through its export
    // button and menu, as the user does; the file's name.
    QString exportThroughTheMenu(QWidget *window, TOxalGridDBTableView &view);
    void clickSidePanelButton(const QString &action);

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestKeyColumnNames::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(m_env->startServer());
    // Login names are kept in the normalised upper case.
    const QString loginKey = Uni_UpperCase(login);
    // He keeps the office's cash boxes and banks: his own journal is theirs.
    m_env->server.execute(u"update T_USERS set USR_LGACC = 4 where USR_DIAKR = ?"_s, {loginKey});
    // An action of his in this week's period, in a case with a category, a
    // status and a place, before a court and with the customer's capacity.
    const int caseId =
        m_env->server.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'"_s).rows.at(0).at(0).toInt();
    const int user =
        m_env->server.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {loginKey}).rows.at(0).at(0).toInt();
    m_env->server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, "
                          "EN_DIKAST, EN_CUSTST, CR_USER, UPD_USER) values (gen_id(GEN_ENERG_ID, 1), 36001, ?, ?, "
                          "current_date, '-', 'Ενέργεια της εβδομάδας', 1, 301, ?, ?)"_s,
                          {caseId, user, user, user});
    QFile::remove(m_env->applIniName());
    m_env->knowServer();
    {
        // As the demo's workstations: the actions of the period open at login.
        TOxalIniFile ini(m_env->userIniName());
        ini.WriteBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispEnerg"_s, true);
        ini.WriteBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispAlways"_s, true);
    }
    Shell_AnswerLoginWith(login, TTestOffice::demoPassword());
    QVERIFY(m_env->startUp());
    QVERIFY(WindowWalk_Main());
    WindowWalk_Main()->resize(1366, 768);
}

void TestKeyColumnNames::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestKeyColumnNames::cleanup()
{
    WindowWalk_CloseOpenWindows();
    m_env->recorder->clear();
}

void TestKeyColumnNames::keyColumnsShowNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("exports");
    // The keys a list shows beside the names it joins: headed as IDs.
    QTest::addColumn<QStringList>("ids");
    // A key whose names sort otherwise than its numbers: a click on its
    // heading sorts by the names.
    QTest::addColumn<QString>("sorted");
    QTest::newRow("period actions") << u"period actions"_s
                                    << QStringList{u"EN_USER"_s,   u"EN_DIKAST"_s, u"EN_CUSTST"_s, u"EN_CATEG"_s,
                                                   u"LEV2CATEG"_s, u"YP_CATEG"_s,  u"YP_STATUS"_s, u"CR_USER"_s,
                                                   u"UPD_USER"_s,  u"YP_USRCAT1"_s}
                                    << true
                                    << QStringList{u"EN_ID"_s,   u"EN_YPOTH"_s, u"YP_CUST"_s, u"YP_ANTI"_s,
                                                   u"EN_EDIK"_s, u"EN_DEP"_s,   u"EN_SYMB"_s}
                                    << u"YP_CATEG"_s;
    QTest::newRow("found moves") << u"found moves"_s
                                 << QStringList{u"LM_ACCOUNT"_s, u"LD_CATEG"_s, u"LD_PERIOD"_s, u"YP_STATUS"_s,
                                                u"LD_USER_INS"_s, u"LD_USER_UPD"_s}
                                 << false << QStringList{u"LM_YPOTH"_s, u"YP_ID"_s} << u"LM_ACCOUNT"_s;
    QTest::newRow("journal") << u"journal"_s
                             << QStringList{u"LM_ACCOUNT"_s, u"LD_CATEG"_s, u"LD_PERIOD"_s, u"LD_USER_INS"_s,
                                            u"LD_USER_UPD"_s}
                             << false << QStringList{u"LM_YPOTH"_s} << u"LM_ACCOUNT"_s;
    QTest::newRow("payment's cases") << u"payment's cases"_s << QStringList{u"YP_STATUS"_s} << false
                                     << QStringList{u"YP_ID"_s} << QString();
    QTest::newRow("payment's credits") << u"payment"_s << QStringList{u"EN_CATEG"_s} << false
                                       << QStringList{u"EN_YPOTH"_s} << QString();
    QTest::newRow("stamp purchase lines") << u"stamp purchase"_s
                                          << QStringList{u"ENSHMOVE_ENSHTYPE"_s, u"ENSHTY_CATEG"_s} << false
                                          << QStringList{} << QString();
}

void TestKeyColumnNames::keyColumnsShowNames()
{
    QFETCH(QString, window);
    QFETCH(QStringList, keys);
    QFETCH(bool, exports);
    QFETCH(QStringList, ids);
    QFETCH(QString, sorted);
    WindowWalk_Main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(WindowWalk_Main(), hangGuard));
    QWidget *opened = open(window);
    QVERIFY2(opened, qPrintable(window + u" did not open"_s));
    TOxalGridDBTableView *view = gridWith(opened, keys.first());
    QVERIFY2(view, qPrintable(u"no grid holds "_s + keys.first()));
    QTRY_VERIFY_WITH_TIMEOUT(view->rowCount() > 0, hangGuard);
    QStringList faults;
    QStringList captions;
    for (const QString &field : std::as_const(keys)) {
        faults << keyColumnFaults(*view, field);
        if (TOxalGridColumn *column = view->columnByFieldName(field); column && column->visible && !column->hidden)
            captions << column->caption;
    }
    for (const QString &field : std::as_const(ids)) {
        TOxalGridColumn *column = view->columnByFieldName(field);
        if (!column)
            faults << field + u": no column"_s;
        else if (!column->caption.startsWith(u"ID"_s))
            faults << u"%1: an ID headed \"%2\""_s.arg(field, column->caption);
    }
    if (exports && faults.isEmpty())
        faults << exportFaults(exportThroughTheMenu(opened, *view), captions);
    if (!sorted.isEmpty() && faults.isEmpty())
        faults << sortFaults(*view, sorted);
    for (const TOxalMessageRequest &message : m_env->recorder->messages())
        qInfo("message: %s", qPrintable(message.text));
    for (const QString &fault : std::as_const(faults))
        qInfo("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(u"%1 key columns show no name, listed above"_s.arg(faults.size())));
}

QWidget *TestKeyColumnNames::open(const QString &window)
{
    if (window == u"period actions"_s)
        return openPeriodActions();
    if (window == u"found moves"_s)
        return openFoundMoves();
    if (window == u"journal"_s)
        return openJournal();
    if (window == u"payment"_s)
        return openPayment();
    if (window == u"payment's cases"_s)
        return openPaymentCases();
    if (window == u"stamp purchase"_s)
        return openStampPurchase();
    return nullptr;
}

// Ctrl+H opens the actions of this week, the user's own; Ctrl+F searches.
QWidget *TestKeyColumnNames::openPeriodActions()
{
    pressKey(Qt::Key_H, Qt::ControlModifier);
    QWidget *window = frontWindowOf("TCurrEnergF");
    if (!window)
        return nullptr;
    pressKey(Qt::Key_F, Qt::ControlModifier);
    return window;
}

// Ctrl+9 opens the criteria of the move search; "Αναζήτηση" lists the moves.
QWidget *TestKeyColumnNames::openFoundMoves()
{
    pressKey(Qt::Key_9, Qt::ControlModifier);
    QWidget *criteria = frontWindowOf("TGetLGMovesF");
    if (!criteria)
        return nullptr;
    QPushButton *search = nullptr;
    for (QPushButton *button : criteria->findChildren<QPushButton *>())
        if (button->text().remove(u'&') == u"Αναζήτηση"_s)
            search = button;
    if (!search)
        return nullptr;
    QTest::mouseClick(search, Qt::LeftButton);
    return frontWindowOf("TAll_LGMovesF");
}

// Ctrl+7 opens the user's own journal; F5 reads it.
QWidget *TestKeyColumnNames::openJournal()
{
    pressKey(Qt::Key_7, Qt::ControlModifier);
    QWidget *window = frontWindowOf("TOneLGMovesF");
    if (!window)
        return nullptr;
    pressKey(Qt::Key_F5);
    return window;
}

// The customer's payment, opened by a double click on its row of the moves.
QWidget *TestKeyColumnNames::openPayment()
{
    QWidget *moves = openFoundMoves();
    TOxalGridDBTableView *view = moves ? gridWith(moves, u"LD_CATEG"_s) : nullptr;
    if (!view || !QTest::qWaitFor([view] { return view->rowCount() > 0; }, hangGuard))
        return nullptr;
    const int kind = view->indexOfColumn(view->columnByFieldName(u"LD_CATEG"_s));
    for (int row = 0; row < view->rowCount(); ++row)
        if (view->value(row, kind).toInt() == 10001) {
            doubleClickRow(*view, row);
            return frontWindowOf("TLGCustCreditG");
        }
    return nullptr;
}

// "Μεταβολή" opens the payment for a change, and its button of the cases'
// balances shows its customer's cases.
QWidget *TestKeyColumnNames::openPaymentCases()
{
    QWidget *payment = openPayment();
    auto *button = payment ? payment->findChild<QPushButton *>(u"ShowCasesB"_s) : nullptr;
    if (!button)
        return nullptr;
    QToolButton *change = toolButtonNamed(payment, u"DoEnterEditL"_s);
    if (!change)
        return nullptr;
    QTest::mouseClick(change, Qt::LeftButton);
    if (!QTest::qWaitFor([button] { return button->isEnabled(); }, hangGuard))
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    return payment;
}

// The purchases from the side panel's stamps, Ctrl+K lists them, and a
// double click opens one.
QWidget *TestKeyColumnNames::openStampPurchase()
{
    clickSidePanelButton(u"Enshma_DocsL"_s);
    QWidget *list = frontWindowOf("TAllEnshDocF");
    if (!list)
        return nullptr;
    TOxalGridDBTableView *view = list->findChild<TOxalGridDBTableView *>();
    if (!view)
        return nullptr;
    QTest::keyClick(view->table(), Qt::Key_K, Qt::ControlModifier);
    if (!QTest::qWaitFor([view] { return view->rowCount() > 0; }, hangGuard))
        return nullptr;
    doubleClickRow(*view, 0);
    return frontWindowOf("TOneEnshDocF");
}

void TestKeyColumnNames::clickSidePanelButton(const QString &action)
{
    QAction *wanted = WindowWalk_Main()->Action(action);
    for (TOxalButtonCategory *category : WindowWalk_Main()->findChildren<TOxalButtonCategory *>())
        for (TOxalCategoryButton *button : category->Buttons())
            if (button->Action() == wanted) {
                if (category->Collapsed())
                    category->SetCollapsed(false);
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    QFAIL(qPrintable(u"no side panel button runs "_s + action));
}

QString TestKeyColumnNames::exportThroughTheMenu(QWidget *window, TOxalGridDBTableView &view)
{
    auto *form = qobject_cast<TOxalcxGridFormF *>(window);
    QToolButton *button = form ? toolButtonOf(window, form->DoExportViewL) : nullptr;
    if (!button)
        return {};
    // The export names its file by itself and opens it; which is new.
    const auto textFiles = [this] {
        QStringList files;
        QDirIterator found(m_env->userFolder(), {u"*.txt"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files << found.next();
        return files;
    };
    const QStringList before = textFiles();
    view.table()->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitForWindowExposed(form->ExpPopup, hangGuard))
        return {};
    QTest::mouseClick(form->ExpPopup, Qt::LeftButton, {}, form->ExpPopup->actionGeometry(form->N15).center());
    QString written;
    const auto newFile = [&] {
        for (const QString &file : textFiles())
            if (!before.contains(file))
                written = file;
        return !written.isEmpty();
    };
    return QTest::qWaitFor(newFile, hangGuard) ? written : QString();
}

QTEST_MAIN(TestKeyColumnNames)
#include "tst_KeyColumnNames.moc"
