/*
 * Exports a small grouped grid to spreadsheet, HTML, XML and text files and reads the results back
 * to check rows, texts and file names. Apart from the check of the dialog filters, a test starts
 * with a CxExportFixture, which puts a data set, a grid and a form together, and then calls the
 * form's export methods or clicks its export menu. The link opener and the save dialog's runner
 * are global hooks: lambdas stand in for them, so no program is started and no dialog waits for a
 * user. The fixture's destructor undoes both, which keeps one test from affecting the next.
 */
#include "GridFormTestEnv.h"

#include "Oxal_DateTime.h"
#include "Oxal_Grid.h"
#include "Oxal_LinkOpener.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_cxExport.h"
#include "OxalcxGridForm.h"

#include <TavrionSpreadsheets.h>

#include <QDir>
#include <QTableView>
#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A list window's grid: a group of two rows and one of three, an amount, a
// date and a user-ID column shown by name. selectAndCollapse() selects Σοφία
// and Άρης and collapses the first group (the grid selects shown rows only).
struct CxExportFixture
{
    // Members are built in this order and destroyed in reverse, so the environment, whose folder
    // and style repository the others use, exists before the form and outlives it.
    TGridFormTestEnv env;
    // Declared before the form, so the records are still there while the form and its child grid
    // are destroyed.
    TOxalDataSet ds;
    TOxalcxGridFormF form;
    TOxalGrid *grid = new TOxalGrid(&form);
    // Has no owner until the constructor passes it to grid->addView(), which takes it over.
    TOxalGridDBTableView *view = new TOxalGridDBTableView;
    TOxalMessageRecorder messages;
    QList<QUrl> opened;
    // Installs the recording opener and keeps the one it replaces. The lambda writes to `opened`
    // through `this`, so that list is declared above it and the fixture must stay where it was
    // built.
    TOxalLinkOpener previousOpener = Oxal_SetLinkOpener([this](const QUrl &url) { opened.append(url); });

    CxExportFixture()
    {
        // The path ends in a slash because the tests append bare file names to it. The folder is
        // created here, before an export can write to it.
        Appl_Info->FilesInfo->Temp_Path = env.dir.filePath(u"Temp"_s) + u'/';
        QDir().mkpath(Appl_Info->FilesInfo->Temp_Path);
        fill();
        grid->addView(view);
        view->setDataSet(&ds);
        // The order of these calls fixes the column numbers used elsewhere: KIND is 0 for
        // groupBy() below, and USER_ID is 4 for namesOn().
        addColumn(u"KIND"_s, u"Είδος"_s, QString());
        addColumn(u"NAME"_s, u"Όνομα"_s, QString());
        addColumn(u"AMOUNT"_s, u"Ποσό"_s, u"PosoEd"_s);
        addColumn(u"WHEN"_s, u"Ημερομηνία"_s, u"DateEd"_s);
        addColumn(u"USER_ID"_s, u"Χειριστής"_s, u"UserNameEd"_s);
        // Runs after the columns have their repository items, since the item decides which
        // handlers a column gets.
        form.Init_cxViewColumns(view);
        view->setMultiSelect(true);
        // Grouping takes KIND out of the columns: the exports have four cells to a row, and the
        // kind appears in the group lines, as "Είδος : Α".
        view->groupBy(0);
        form.ToExportGrid = grid;
        form.resize(800, 500);
        grid->resize(800, 500);
        form.show();
    }

    // The hooks hold lambdas that refer to this fixture or to a test's local variables, so they
    // must be gone before those are used again by a later dialog or link.
    ~CxExportFixture()
    {
        Oxal_SetLinkOpener(previousOpener);
        Oxal_SetSaveDialogRunner({});
    }

    void fill()
    {
        ds.addField(u"KIND"_s, TOxalFieldType::WideString, 10);
        ds.addField(u"NAME"_s, TOxalFieldType::WideString, 40);
        ds.addField(u"AMOUNT"_s, TOxalFieldType::Float);
        ds.addField(u"WHEN"_s, TOxalFieldType::Date);
        ds.addField(u"USER_ID"_s, TOxalFieldType::Integer);
        ds.open();
        // The expected texts of all the tests follow from these rows. User 2 is shown as Άννα and
        // user 1 as Γιώργος, and the day is one of April 2017, so the first row becomes Νίκος,
        // 1234.5, 3 April, Άννα. Rows of one kind stand together, so grouping keeps their order.
        const struct { const char16_t *kind, *name; double amount; int day, user; } rows[] = {
            {u"Α", u"Νίκος", 1234.5, 3, 2}, {u"Α", u"Ελένη", 10, 4, 1}, {u"Β", u"Σοφία", 20, 5, 1}, {u"Β", u"Μάρκος", 30, 6, 2},
            {u"Β", u"Άρης", 40, 7, 1}};
        for (const auto &row : rows) {
            ds.append();
            ds.fieldByName(u"KIND"_s).setValue(QString::fromUtf16(row.kind));
            ds.fieldByName(u"NAME"_s).setValue(QString::fromUtf16(row.name));
            ds.fieldByName(u"AMOUNT"_s).setValue(row.amount);
            ds.fieldByName(u"WHEN"_s).setValue(QDate(2017, 4, row.day));
            ds.fieldByName(u"USER_ID"_s).setValue(row.user);
            ds.post();
        }
        ds.first();
    }

    // An empty `item` leaves the column without a repository item, as for KIND and NAME. The
    // column's fields are written directly, so columnsChanged() has to tell the view about them
    // afterwards.
    void addColumn(const QString &field, const QString &caption, const QString &item)
    {
        TOxalGridColumn *column = view->createColumn(u"Col"_s + field);
        column->fieldName = field;
        column->caption = caption;
        if (!item.isEmpty())
            column->repositoryItem = env.main->BaseEditStyle->item(item);
        view->columnsChanged();
    }

    // Returns false when the window does not appear within a minute or when the selection does not
    // end up as exactly two rows, so callers must check the result before relying on it.
    bool selectAndCollapse()
    {
        if (!QTest::qWaitForWindowExposed(&form, 60000))
            return false;
        QTableView *table = view->table();
        auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
            // In a grouped view a data row's number need not be its row in the table, so it is
            // translated before the cell's position is asked for.
            const QRect cell = table->visualRect(table->model()->index(view->shownRowOfData(row), 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        // Group 1 holds Σοφία, Μάρκος and Άρης, so places 0 and 2 leave Μάρκος unselected between
        // two selected rows. A plain click starts a new selection and the Ctrl click adds to it.
        click(view->groupRows(1).at(0), Qt::NoModifier);
        click(view->groupRows(1).at(2), Qt::ControlModifier);
        // Collapses the group without selected rows, so the selection and the collapsed state can
        // be told apart in the exports.
        view->setGroupExpanded(0, false);
        return view->selectedSourceRows().size() == 2;
    }

    // An item of the export menu, clicked as the user clicks it.
    void clickExportItem(QAction *item)
    {
        form.DoExportViewL->trigger();
        // A failed QVERIFY leaves this helper only. The calling test is marked as failed but runs
        // on to its next line.
        QVERIFY(QTest::qWaitForWindowExposed(form.ExpPopup, 60000));
        QTest::mouseClick(form.ExpPopup, Qt::LeftButton, {}, form.ExpPopup->actionGeometry(item).center());
    }

    // Changes the data between two exports, so that their files can be told apart by the first
    // row.
    void renameFirst(const QString &name)
    {
        ds.first();
        ds.edit();
        ds.fieldByName(u"NAME"_s).setValue(name);
        ds.post();
    }

    // Column 4 is USER_ID. Its data text handler is what makes an export write user names for IDs;
    // the tests check that it is set during an export and gone afterwards.
    bool namesOn() const { return bool(view->column(4)->onGetDataText); }
    QString file(const QString &name) const { return env.dir.filePath(name); }
};

// A file that cannot be opened gives an empty list, so a missing export shows up as a failed
// comparison in the caller.
QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Name and user of each row line of a text export.
QStringList exportedRows(const QString &fileName)
{
    QStringList rows;
    const QStringList lines = readLines(fileName);
    // The first line holds the captions and is skipped.
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(u'|');
        // A group line has no separator and so gives a single cell, which leaves it out.
        // "Νίκος|…|Άννα" becomes "Νίκος/Άννα".
        if (cells.size() > 1)
            rows.append(cells.first() + u'/' + cells.last());
    }
    return rows;
}

// Replaces the form's clock with a fixed moment, 3 April 2017 at 09:05:07, so that automatic file
// names are known in advance.
TDateTime exportClockTime()
{
    return Oxal_FromQDateTime(QDateTime(QDate(2017, 4, 3), QTime(9, 5, 7)));
}

} // namespace

class tst_cxExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Mode 1 writes the .xls file and mode 7 the .xlsx file. Both are compared with one table, so
    // the two formats have to agree cell by cell.
    void workbooksHoldTheGrid()
    {
        CxExportFixture fx;
        const QStringList files{fx.file(u"list_xls.xls"_s), fx.file(u"list_xlsx.xlsx"_s)};
        fx.form.Export_CxGrid(fx.grid, 1, files[0], true, true, nullptr);
        fx.form.Export_CxGrid(fx.grid, 7, files[1], true, true, nullptr);
        QCOMPARE(fx.messages.count(), 0);
        QVERIFY(!fx.namesOn());
        QHash<QString, QList<QStringList>> tables;
        QString error;
        QVERIFY2(TavrionSpreadsheets::readAsCalc(files, tables, error), qPrintable(error));
        // Group lines are filled up with empty cells to the width of the table. Dates read back
        // with the month first: 04/03/2017 is 3 April.
        const QList<QStringList> expected{
            {u"Όνομα"_s, u"Ποσό"_s, u"Ημερομηνία"_s, u"Χειριστής"_s},
            {u"Είδος : Α"_s, {}, {}, {}},
            {u"Νίκος"_s, u"1234.5"_s, u"04/03/2017"_s, u"Άννα"_s},
            {u"Ελένη"_s, u"10"_s, u"04/04/2017"_s, u"Γιώργος"_s},
            {u"Είδος : Β"_s, {}, {}, {}},
            {u"Σοφία"_s, u"20"_s, u"04/05/2017"_s, u"Γιώργος"_s},
            {u"Μάρκος"_s, u"30"_s, u"04/06/2017"_s, u"Άννα"_s},
            {u"Άρης"_s, u"40"_s, u"04/07/2017"_s, u"Γιώργος"_s},
        };
        QCOMPARE(tables[files[0]], expected);
        QCOMPARE(tables[files[1]], expected);
    }

    void textFormsHoldTheGrid()
    {
        CxExportFixture fx;
        fx.form.Export_CxGrid(fx.grid, 2, fx.file(u"list.html"_s), true, true, nullptr);
        fx.form.Export_CxGrid(fx.grid, 3, fx.file(u"list.xml"_s), true, true, nullptr);
        fx.form.Export_CxGrid(fx.grid, 5, fx.file(u"list.txt"_s), true, true, nullptr);
        // A file that cannot be opened gives no bytes, and the checks below then fail.
        auto read = [&](const QString &name) {
            QFile file(fx.file(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QString error;
        const QList<QStringList> html = TavrionSpreadsheets::xmlTableRows(read(u"list.html"_s), u"tr"_s, {u"td"_s, u"th"_s}, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QList<QStringList> xml = TavrionSpreadsheets::xmlTableRows(read(u"list.xml"_s), u"Row"_s, {u"Cell"_s}, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Eight rows are one of captions, two group lines and five records.
        QCOMPARE(html.size(), 8);
        QCOMPARE(html[0], (QStringList{u"Όνομα"_s, u"Ποσό"_s, u"Ημερομηνία"_s, u"Χειριστής"_s}));
        // Here the group line is one single cell, while in the workbooks it is followed by empty
        // ones.
        QCOMPARE(html[1], QStringList{u"Είδος : Α"_s});
        QCOMPARE(html[2].first(), u"Νίκος"_s);
        QCOMPARE(html[2].last(), u"Άννα"_s);
        QCOMPARE(xml.size(), 8);
        // The XML form keeps values rather than shown texts: the amount has a plain decimal point
        // and the date is a full timestamp at midnight.
        QCOMPARE(xml[2], (QStringList{u"Νίκος"_s, u"1234.5"_s, u"2017-04-03T00:00:00.000"_s, u"Άννα"_s}));
        const QStringList lines = readLines(fx.file(u"list.txt"_s));
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], u"Όνομα|Ποσό|Ημερομηνία|Χειριστής"_s);
        // The text file must carry the same cell texts as the HTML table, with a bar between them.
        QCOMPARE(lines[2], html[2].join(u'|'));
        QCOMPARE(exportedRows(fx.file(u"list.txt"_s)),
                 (QStringList{u"Νίκος/Άννα"_s, u"Ελένη/Γιώργος"_s, u"Σοφία/Γιώργος"_s, u"Μάρκος/Άννα"_s, u"Άρης/Γιώργος"_s}));
    }

    // The flags are passed on to Export_CxGrid() in this order: whether collapsed groups are
    // written too, and whether all rows or just the selected ones are.
    void optionsChooseTheRows_data()
    {
        QTest::addColumn<bool>("alsoCollapsed");
        QTest::addColumn<bool>("allRows");
        QTest::addColumn<QStringList>("rows");
        const QString nikos = u"Νίκος/Άννα"_s, eleni = u"Ελένη/Γιώργος"_s, sofia = u"Σοφία/Γιώργος"_s,
                      markos = u"Μάρκος/Άννα"_s, aris = u"Άρης/Γιώργος"_s;
        QTest::newRow("everything") << true << true << QStringList{nikos, eleni, sofia, markos, aris};
        QTest::newRow("shown groups") << false << true << QStringList{sofia, markos, aris};
        QTest::newRow("selected") << true << false << QStringList{sofia, aris};
        // The same rows as above, because both selected rows lie in the group that stays expanded.
        QTest::newRow("selected and shown") << false << false << QStringList{sofia, aris};
    }

    void optionsChooseTheRows()
    {
        QFETCH(bool, alsoCollapsed);
        QFETCH(bool, allRows);
        QFETCH(QStringList, rows);
        CxExportFixture fx;
        QVERIFY(fx.selectAndCollapse());
        fx.form.Export_CxGrid(fx.grid, 5, fx.file(u"rows.txt"_s), alsoCollapsed, allRows, nullptr);
        QCOMPARE(exportedRows(fx.file(u"rows.txt"_s)), rows);
    }

    // A name that starts with "@" is a proposal for the dialog and not a file to write: "@Πελάτες"
    // opens it with "Πελάτες" filled in.
    void dialogChoosesTheFile()
    {
        CxExportFixture fx;
        const QString folder = fx.file(u"chosen"_s);
        QDir().mkpath(folder);
        // The export folders are remembered per mode. This one is where the dialog has to start
        // for mode 5.
        Appl_Info->ExportPaths[5] = fx.file(QString()) + u'/';
        QString proposed, title, suffix, directory;
        QStringList filters;
        bool namesDuringDialog = false;
        Oxal_SetSaveDialogRunner([&](TOxalSaveDialog &dialog) {
            proposed = QFileInfo(dialog.selectedFiles().value(0)).completeBaseName(); // the dialog adds its suffix
            title = dialog.windowTitle();
            suffix = dialog.defaultSuffix();
            directory = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            // Looks at the handler while the dialog is up: the names are already switched on by
            // then, and they must be off again once the export returns.
            namesDuringDialog = fx.namesOn();
            dialog.selectFile(folder + u"/Λίστα.txt"_s);
            return true;
        });
        fx.form.Export_CxGrid(fx.grid, 5, u"@Πελάτες"_s, true, true, fx.env.main->SaveExportDial);
        QCOMPARE(proposed, u"Πελάτες"_s);
        QCOMPARE(title, u"Ορισμός Αρχείου Εξαγωγής"_s);
        QCOMPARE(suffix, u"txt"_s);
        // Both sides are taken as absolute paths, so a slash at the end makes no difference.
        QCOMPARE(directory, QDir(fx.file(QString())).absolutePath());
        QCOMPARE(filters, (QStringList{u"Όλα τα Αρχεία Kειμένου (*.txt,*.asc) (*.txt *.asc)"_s, u"Όλα τα Αρχεία (*.*) (*.*)"_s}));
        QVERIFY(namesDuringDialog);
        QVERIFY(!fx.namesOn());
        QCOMPARE(readLines(folder + u"/Λίστα.txt"_s).size(), 8);
        // The folder of the chosen file replaces the one the dialog started in, and mode 1 keeps
        // its empty entry.
        QCOMPARE(Appl_Info->ExportPaths[5], folder + u'/');
        QCOMPARE(Appl_Info->ExportPaths[1], QString());
    }

    void cancelledDialogWritesNothing()
    {
        CxExportFixture fx;
        int asked = 0;
        Oxal_SetSaveDialogRunner([&](TOxalSaveDialog &dialog) {
            ++asked;
            // A file is picked before the dialog is refused, so the test shows that the refusal
            // counts and not the lack of a name.
            dialog.selectFile(fx.file(u"never.xls"_s));
            return false;
        });
        fx.form.Export_CxGrid(fx.grid, 1, QString(), true, true, fx.env.main->SaveExportDial);
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(fx.file(u"never.xls"_s)));
        QVERIFY(!fx.namesOn());
        QCOMPARE(Appl_Info->ExportPaths[1], QString());
        QCOMPARE(fx.messages.count(), 0);
        // A full name needs no dialog.
        fx.form.Export_CxGrid(fx.grid, 1, fx.file(u"direct.xls"_s), true, true, fx.env.main->SaveExportDial);
        // The count stays at 1 although a dialog was passed to this call as well.
        QCOMPARE(asked, 1);
        QVERIFY(QFile::exists(fx.file(u"direct.xls"_s)));
    }

    // A filter is a list of description and pattern pairs with bars between them. The texts are
    // compared letter by letter, so a change of wording has to be made here too.
    void dialogFilters_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filter");
        QTest::newRow("1") << 1 << u"Όλα τα Αρχεία Excel 19997-2003 (*.xls)|*.xls|Όλα τα Αρχεία (*.*)|*.*"_s;
        QTest::newRow("2") << 2 << u"Όλα τα Αρχεία (*.htm,*.xtml)|*.htm;*.html|Όλα τα Αρχεία (*.*)|*.*"_s;
        QTest::newRow("3") << 3 << u"Όλα τα Αρχεία XML (*.xml)|*.xml|Όλα τα Αρχεία (*.*)|*.*"_s;
        QTest::newRow("5") << 5 << u"Όλα τα Αρχεία Kειμένου (*.txt,*.asc)|*.txt;*.asc|Όλα τα Αρχεία (*.*)|*.*"_s;
        QTest::newRow("7") << 7 << u"Όλα τα ΑρχείαExcel 2007 (*.xlsx)|*.xlsx|Όλα τα Αρχεία (*.*)|*.*"_s;
        // A mode without an export format has an empty filter.
        QTest::newRow("4") << 4 << QString();
    }

    void dialogFilters()
    {
        QFETCH(int, mode);
        QFETCH(QString, filter);
        QCOMPARE(Oxal_ExportDialogFilter(mode), filter);
    }

    void otherModesWriteNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("4") << 4;
        QTest::newRow("6") << 6;
    }

    void otherModesWriteNothing()
    {
        QFETCH(int, mode);
        CxExportFixture fx;
        fx.form.SetExportClock(exportClockTime);
        fx.form.Export_CxGrid(fx.grid, mode, fx.file(u"other.xls"_s), true, true, nullptr);
        fx.form.ExportAndOpen_CxGrid(fx.grid, mode, QString(), true, true, nullptr);
        QVERIFY(!QFile::exists(fx.file(u"other.xls"_s)));
        // An automatic name could be anything the clock gives, so the whole folder is listed
        // instead of looking for one file.
        QCOMPARE(QDir(Appl_Info->FilesInfo->Temp_Path).entryList(QDir::Files), QStringList());
        QCOMPARE(fx.opened.size(), 0);
    }

    // The name passed in is ignored, extension included: the clock gives 17_04_03-09_05_07 and
    // mode 1 gives .xls. The second call finds that name taken and appends _2.
    void automaticNameComesFromTheClock()
    {
        CxExportFixture fx;
        fx.form.SetExportClock(exportClockTime);
        fx.form.ExportAndOpen_CxGrid(fx.grid, 1, u"ignored.txt"_s, true, true, nullptr);
        fx.form.ExportAndOpen_CxGrid(fx.grid, 1, QString(), true, true, nullptr);
        const QString expected = Appl_Info->FilesInfo->Temp_Path + u"17_04_03-09_05_07.xls"_s;
        const QString second = Appl_Info->FilesInfo->Temp_Path + u"17_04_03-09_05_07_2.xls"_s;
        QCOMPARE(fx.opened, (QList<QUrl>{QUrl::fromLocalFile(expected), QUrl::fromLocalFile(second)}));
        QVERIFY(QFile::exists(expected));
        QVERIFY(QFile::exists(second));
        QVERIFY(!fx.namesOn());
    }

    // Two exports within one second: the second gets a name of its own and
    // the first keeps the rows it was written with.
    void exportsOfOneSecondKeepEachOther()
    {
        CxExportFixture fx;
        // The menu is clicked with the mouse, so the form has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&fx.form, 60000));
        fx.form.SetExportClock(exportClockTime);
        fx.clickExportItem(fx.form.N15);
        // The rename comes between the two exports: had the second one overwritten the first file,
        // Νικόλαος would be found there.
        fx.renameFirst(u"Νικόλαος"_s);
        fx.clickExportItem(fx.form.N15);
        const QString first = Appl_Info->FilesInfo->Temp_Path + u"17_04_03-09_05_07.txt"_s;
        const QString second = Appl_Info->FilesInfo->Temp_Path + u"17_04_03-09_05_07_2.txt"_s;
        QCOMPARE(fx.opened, (QList<QUrl>{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
        QCOMPARE(exportedRows(first).value(0), u"Νίκος/Άννα"_s);
        QCOMPARE(exportedRows(second).value(0), u"Νικόλαος/Άννα"_s);
    }

    // The menu as the user drives it: the options are clicked, then the item.
    void exportMenu()
    {
        CxExportFixture fx;
        QVERIFY(fx.selectAndCollapse());
        fx.form.SetExportClock(exportClockTime);
        auto click = [&](QAction *item) { fx.clickExportItem(item); };
        // The state the menu starts in: all rows, collapsed groups included, and a name from the
        // clock. The first export below relies on it.
        QVERIFY(fx.form.AllDataOn->isChecked() && fx.form.AlsoGroupedOn->isChecked() && fx.form.AutoNameOn->isChecked());
        click(fx.form.XLSXExcel20071);
        const QString automatic = Appl_Info->FilesInfo->Temp_Path + u"17_04_03-09_05_07.xlsx"_s;
        QCOMPARE(fx.opened, QList<QUrl>{QUrl::fromLocalFile(automatic)});
        QVERIFY(QFile::exists(automatic));

        // From here on the dialog gives the name, and the collapsed group Α is left out.
        click(fx.form.AutoNameOn);
        click(fx.form.AlsoGroupedOn);
        // The runner reads this variable when the dialog is asked for, so it has to be set before
        // each click that exports.
        QString chosen;
        Oxal_SetSaveDialogRunner([&](TOxalSaveDialog &dialog) {
            dialog.selectFile(fx.file(chosen));
            return true;
        });
        chosen = u"shown.txt"_s;
        click(fx.form.N15);
        QCOMPARE(exportedRows(fx.file(chosen)), (QStringList{u"Σοφία/Γιώργος"_s, u"Μάρκος/Άννα"_s, u"Άρης/Γιώργος"_s}));
        click(fx.form.OnlySelDataOn);
        // The two row options exclude each other: choosing the selected rows clears the choice of
        // all rows.
        QVERIFY(!fx.form.AllDataOn->isChecked());
        chosen = u"selected.txt"_s;
        click(fx.form.N15);
        // The selection made at the start has to survive the menu clicks for this to hold.
        QCOMPARE(exportedRows(fx.file(chosen)), (QStringList{u"Σοφία/Γιώργος"_s, u"Άρης/Γιώργος"_s}));
        // The one opened file is the automatic one. Files named through the dialog are written but
        // not opened.
        QCOMPARE(fx.opened.size(), 1);
    }

    // Language 1 is Greek and 2 is English. Another number, here 3, keeps the texts the form was
    // designed with, which are the Greek ones.
    void languageTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("xlsxItem");
        QTest::addColumn<QString>("moreActions");
        QTest::addColumn<QString>("exportAction");
        QTest::newRow("Greek") << 1 << u"=> Αρχείο XLSX (Excel 2007 & Νεώτερο)"_s << u"Πρόσθετες Λειτουργίες Grid"_s
                               << u"Εξαγωγή"_s;
        QTest::newRow("English") << 2 << u"=> XLSX File (Excel 2007 & Νεώτερο)"_s << u"More Grid's Actions"_s << u"Export"_s;
        QTest::newRow("other: as designed") << 3 << u"=> Αρχείο XLSX (Excel 2007 & Νεώτερο)"_s
                                            << u"Πρόσθετες Λειτουργίες Grid"_s << u"Εξαγωγή"_s;
    }

    void languageTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, xlsxItem);
        QFETCH(QString, moreActions);
        QFETCH(QString, exportAction);
        CxExportFixture fx;
        // A value other than 0, so that the reset by Init_Language() can be seen.
        fx.form.Alt_UserDef_DescrSet_ID = 12;
        // Set before Init_Language() is called, as that is when the texts are chosen.
        Appl_Info->Appl_DisplayLang = language;
        fx.form.Init_Language();
        QCOMPARE(fx.form.Alt_UserDef_DescrSet_ID, 0);
        QCOMPARE(fx.form.XLSXExcel20071->iconText(), xlsxItem); // as the menu shows it: "&&" is one ampersand
        QCOMPARE(fx.form.rs_moregridactions, moreActions);
        // The title of the save dialog is the same for the three languages tested.
        QCOMPARE(fx.form.rs_DefineExportFile, u"Ορισμός Αρχείου Εξαγωγής"_s);
        QCOMPARE(fx.form.DoExportViewL->text(), exportAction);
        QCOMPARE(fx.form.DoExportViewL->toolTip(), exportAction);
    }
};

// Defines main(), so this file makes a test program of its own. The moc file is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_cxExport)
#include "tst_cxExport.moc"
