// A window's grid layouts in its layout file and its saved filters.
#include "FormsTestEnv.h"
#include "GridColumnsTestSupport.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FileDialogs.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridLayouts.h"
#include "Oxal_GridUnboundTableView.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Rows of three fields A (number), B (town), C (amount).
void layoutsFill(TOxalDataSet &dataSet)
{
    // The order of addField calls fixes the indexes the tests use: A is 0, B is 1 and C is 2. A
    // filter condition on column 1, or value(0, 1), therefore means the town wherever a view has
    // its columns in this same order.
    dataSet.addField(u"A"_s, TOxalFieldType::Integer);
    dataSet.addField(u"B"_s, TOxalFieldType::String, 20);
    dataSet.addField(u"C"_s, TOxalFieldType::Float);
    dataSet.open();
    // Two rows share Πάτρα and one has Αθήνα, so the row count alone shows which filter is active:
    // 3 with none, 2 for Πάτρα, 1 for Αθήνα.
    const QList<QVariantList> rows{{1, u"Πάτρα"_s, 5.0}, {2, u"Αθήνα"_s, 10.0}, {3, u"Πάτρα"_s, 2.5}};
    for (const QVariantList &row : rows) {
        dataSet.append();
        for (int i = 0; i < row.size(); ++i)
            dataSet.field(i)->setValue(row[i]);
        dataSet.post();
    }
    dataSet.first();
}

// A view over the dataset with a column per field named, in that order.
template <class View>
std::unique_ptr<View> layoutsView(TOxalDataSet &dataSet, const QStringList &fields)
{
    // The caller owns the view, while the dataset is handed over as a plain pointer. Each test
    // declares its env before its views, so the views are destroyed first and the dataset outlives
    // them.
    auto view = std::make_unique<View>();
    view->setDataSet(&dataSet);
    for (const QString &field : fields) {
        // The component name is "col" plus the field, so field B gets colB, the name that the
        // handwritten records in oddRecordsApplyWhatTheyCan also carry.
        TOxalGridColumn *column = view->createColumn(u"col"_s + field);
        column->fieldName = field;
    }
    // Called once, after every column has its field name, so the view never refreshes with
    // half-described columns.
    view->columnsChanged();
    return view;
}

// The forms environment with a private folder and a window's layout file.
class TLayoutsEnv : public TFormsTestEnv
{
public:
    TLayoutsEnv()
    {
        QDir().mkpath(dir.filePath(u"Private"_s));
        // The trailing slash matters, because the tests append file names straight to
        // Private_Path. The path is set before Set_GridIniName, whose resulting file name is
        // expected to lie inside this folder.
        Appl_Info->FilesInfo->Private_Path = dir.filePath(u"Private"_s) + u'/';
        form.Set_GridIniName(u"CaseList"_s);
        layoutsFill(dataSet);
    }
    void writeLayout(const QString &text)
    {
        // WriteOnly truncates, so the text becomes the whole layout file. The QFile closes at the
        // end of this method, which flushes the text before a restore reads it.
        QFile file(form.TheGridIniName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    void setDiagnostics(bool on)
    {
        // Replaces the entire ini file with this single setting, so nothing written there earlier
        // survives the call.
        QFile file(Appl_Info->FilesInfo->IniFName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(on ? "[INSTALL_INFO]\nDiagnosticsPC=1\n" : "[INSTALL_INFO]\nDiagnosticsPC=0\n");
    }

    TOxalFormF form;
    TOxalDataSet dataSet;
};

} // namespace

// Each test builds its own TLayoutsEnv, so no layout, filter or dataset change carries over from
// one slot to the next. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class tst_GridLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLayoutFileIsInThePrivateFolder()
    {
        TLayoutsEnv env;
        QCOMPARE(env.form.TheGridIniName, Appl_Info->FilesInfo->Private_Path + u"CaseList.dat"_s);
    }

    void recordsFindTheirColumnsByField()
    {
        TLayoutsEnv env;
        auto older = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s, u"C"_s});
        older->column(0)->width = 111;
        older->column(1)->width = 122;
        older->column(2)->visible = false;
        Store_TableViewLayout(older.get(), env.form.TheGridIniName, u"Cases"_s);
        // The columns are created as C, A, B, so a restore that went by position would give A's
        // width of 111 to C. Matching by field puts 111 on A, 122 on B, and brings back the stored
        // order A, B, C.
        auto newer = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"C"_s, u"A"_s, u"B"_s});
        ReStore_TableViewLayout(newer.get(), env.form.TheGridIniName, u"Cases"_s);
        QCOMPARE(gridColumnFields(*newer), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        QCOMPARE(newer->columnByFieldName(u"A"_s)->width, 111);
        QCOMPARE(newer->columnByFieldName(u"B"_s)->width, 122);
        QVERIFY(!newer->columnByFieldName(u"C"_s)->visible);
        QVERIFY(newer->columnByFieldName(u"A"_s)->visible);
    }

    void oddRecordsApplyWhatTheyCan()
    {
        TLayoutsEnv env;
        // Counting the parts of a record from 0, part 3 is the field, part 4 the width, part 5
        // visibility and part 6 visibility in customization. A's record has an empty width and 0
        // for visible; B's has width 90, visible 1 and customization 0. The records for GONE and C
        // match no column of the view below.
        env.writeLayout(u"[Cases]\nRowHeight=31\n[Cases_COLS]\nItemsCount=4\n"
                        "STR_1=0|0|colA|A||0|1|-1|0|2\n"
                        "STR_2=1|1|colB|B|90|1|0|-1|-1|0\n"
                        "STR_3=2|2|colGone|GONE|70|1|1|-1|-1|0\n"
                        "STR_4=3|3|colC|C|80|1|1|-1|-1|0\n"_s);
        auto view = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s});
        // With no width in A's record, this 55 has to survive the restore, although the same
        // record still hides the column.
        view->column(0)->width = 55;
        view->setSorting({{0, Qt::DescendingOrder}});
        ReStore_TableViewLayout(view.get(), env.form.TheGridIniName, u"Cases"_s);
        const TOxalGridColumn *a = view->columnByFieldName(u"A"_s);
        QCOMPARE(a->width, 55);
        QVERIFY(!a->visible);
        QCOMPARE(view->dataController().sortKeys().size(), 1);
        QCOMPARE(view->dataController().sortKeys()[0].order, Qt::DescendingOrder);
        const TOxalGridColumn *b = view->columnByFieldName(u"B"_s);
        QCOMPARE(b->width, 90);
        QVERIFY(!b->visibleForCustomization);
        QCOMPARE(view->rowHeight(), 31);
        // Records without a matching column are skipped rather than turned into new columns, so
        // the view keeps its two.
        QCOMPARE(view->columnCount(), 2);
    }

    void aStoredLayoutComesBack()
    {
        TLayoutsEnv env;
        auto view = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s, u"C"_s});
        view->column(0)->width = 140;
        view->column(2)->visible = false;
        view->setRowHeight(27);
        // The order of the keys is part of the layout: C descending leads and A ascending follows,
        // and both have to come back in that order.
        view->setSorting({{2, Qt::DescendingOrder}, {0, Qt::AscendingOrder}});
        view->groupBy(1);
        // The two arrays are paired by index: the name at position 0 is the one the view at
        // position 0 is stored and restored under.
        env.form.SetViewArray({view.get()});
        env.form.SetViewNameArray({u"Cases"_s});
        env.form.Custom_Store_Views();
        // Everything that was stored is now changed, from grouping and sorting to row height,
        // order, widths and visibility. The checks after the restore can then only pass with
        // values read from the file.
        view->removeAllGrouping();
        view->setSorting({});
        view->setRowHeight(19);
        view->moveColumn(0, 2);
        for (int i = 0; i < view->columnCount(); ++i) {
            view->column(i)->width = 50;
            view->column(i)->visible = true;
        }
        view->columnsChanged();
        env.form.Custom_ReStore_Views();
        QCOMPARE(gridColumnFields(*view), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        QCOMPARE(view->column(0)->width, 140);
        QVERIFY(!view->column(2)->visible);
        QCOMPARE(view->rowHeight(), 27);
        // Grouping by B is kept apart from sorting: B appears here, while the sort keys below
        // still number two, C and A.
        QCOMPARE(view->groupedColumns(), QList<int>{1});
        const auto &keys = view->dataController().sortKeys();
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys[0].column, 2);
        QCOMPARE(keys[0].order, Qt::DescendingOrder);
        QCOMPARE(keys[1].column, 0);
        // The view is shown so that the stored width can be checked on the real header section and
        // not only in the column object.
        view->resize(500, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get(), 60000));
        QCOMPARE(view->table()->horizontalHeader()->sectionSize(0), 140);
        // Αθήνα heads the groups although its record was added second. It comes first
        // alphabetically, and its amount of 10.0 is also the highest under the descending sort on
        // C.
        QCOMPARE(view->groupRowText(0), u"B : Αθήνα"_s);
    }

    void aPlainViewComesBackByComponentName()
    {
        TLayoutsEnv env;
        TOxalGridUnboundTableView view;
        // These columns are given no field name, so the component name is the only thing a record
        // can be matched by.
        for (const QString &name : {u"First"_s, u"Second"_s})
            view.createColumn(name);
        view.setRecordCount(1);
        view.column(1)->width = 133;
        view.columnsChanged();
        Store_PlainTableViewLayout(&view, env.form.TheGridIniName, u"Own"_s);
        TOxalGridUnboundTableView newer;
        // Created in reverse, so First starts at index 1. After the restore it must be at 0, with
        // Second and its width of 133 at 1.
        for (const QString &name : {u"Second"_s, u"First"_s})
            newer.createColumn(name);
        newer.columnsChanged();
        ReStore_PlainTableViewLayout(&newer, env.form.TheGridIniName, u"Own"_s);
        QCOMPARE(newer.column(0)->name, u"First"_s);
        QCOMPARE(newer.column(1)->width, 133);
    }

    void aBandedRestoreMovesColumnsBetweenBands()
    {
        TLayoutsEnv env;
        auto view = layoutsView<TOxalGridDBBandedTableView>(env.dataSet, {u"A"_s, u"B"_s, u"C"_s});
        view->createBand(u"Υπόθεση"_s);
        view->createBand(u"Ποσά"_s)->width = 210;
        // Puts C, at index 2, into band 1 on row 1 at position 0. Both bands must exist before
        // this call.
        view->moveColumnToBand(2, 1, 1, 0);
        view->bandsChanged();
        Store_BandedViewLayout(view.get(), env.form.TheGridIniName, u"Banded"_s);
        // This view has the same bands but no moved column and no band width, so C's place and the
        // 210 can only come from the file.
        auto fresh = layoutsView<TOxalGridDBBandedTableView>(env.dataSet, {u"A"_s, u"B"_s, u"C"_s});
        fresh->createBand(u"Υπόθεση"_s);
        fresh->createBand(u"Ποσά"_s);
        fresh->bandsChanged();
        ReStore_BandedViewLayout(fresh.get(), env.form.TheGridIniName, u"Banded"_s);
        const TOxalGridColumn *c = fresh->columnByFieldName(u"C"_s);
        QCOMPARE(c->band, 1);
        QCOMPARE(c->rowIndex, 1);
        QCOMPARE(fresh->band(1)->width, 210);
        // The index is looked up again through the column pointer, because a restore may reorder
        // columns. C has to be the sole column on that line of the band.
        QCOMPARE(fresh->lineColumns(1, 1), QList<int>{fresh->indexOfColumn(c)});
    }

    void aClosedDatasetKeepsTheEarlierLayout()
    {
        TLayoutsEnv env;
        auto view = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s});
        view->column(0)->width = 101;
        env.form.SetViewArray({view.get()});
        env.form.SetViewNameArray({u"Cases"_s});
        env.form.Custom_Store_Views();
        view->column(0)->width = 202;
        // With the dataset closed, the second store must leave the file alone, so the width stays
        // 101 and the 202 set just before is not written.
        env.dataSet.close();
        env.form.Custom_Store_Views();
        TOxalIniFile file(env.form.TheGridIniName);
        QStringList records;
        file.ReadSectionClearAnsiValues(u"Cases_Cols"_s, records);
        // Part 4 of a record is the width. Should no record be found, value(0) yields an empty
        // string and the comparison fails instead of reading past the list.
        QCOMPARE(records.value(0).section(u'|', 4, 4), u"101"_s);
    }

    void aFailedStoreShowsOnlyUnderDiagnostics_data()
    {
        QTest::addColumn<bool>("diagnostics");
        QTest::newRow("diagnostics off") << false;
        QTest::newRow("diagnostics on") << true;
    }
    void aFailedStoreShowsOnlyUnderDiagnostics()
    {
        QFETCH(bool, diagnostics);
        TLayoutsEnv env;
        env.setDiagnostics(diagnostics);
        // A plain file stands where the path below needs a folder, so opening CaseList.dat beneath
        // it fails whatever the user's permissions are.
        QFile blocker(env.dir.filePath(u"NotAFolder"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        env.form.TheGridIniName = blocker.fileName() + u"/CaseList.dat"_s;
        auto first = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s});
        auto second = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"B"_s});
        first->setObjectName(u"cxCasesView"_s);
        env.form.SetViewArray({first.get(), second.get()});
        env.form.SetViewNameArray({u"Cases"_s, u"Other"_s});
        TOxalMessageRecorder messages;
        env.form.Custom_Store_Views();
        // Both views are given the same unusable path, yet one message at most is expected, and it
        // names the first view. Without diagnostics the failure stays silent.
        QCOMPARE(messages.count(), diagnostics ? 1 : 0);
        if (diagnostics) {
            QVERIFY(messages.last().text.startsWith(u"Error: "_s));
            QVERIFY(messages.last().text.endsWith(u"<br>in Object: cxCasesView"_s));
        }
    }

    void aSavedFilterFiltersTheSameRows()
    {
        TLayoutsEnv env;
        auto view = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s, u"C"_s});
        view->dataController().filter().addCondition(1, TOxalGridFilterOperator::Equal, {u"Πάτρα"_s});
        view->applyFilter();
        QCOMPARE(view->rowCount(), 2);
        // Installed before the save, so a message from saving, loading or deleting would be
        // counted at the end.
        TOxalMessageRecorder messages;
        env.form.Save_Filter_Criteria(view.get(), u"CaseColl_Cases1.flt"_s, u"Υποθέσεις"_s);
        QVERIFY(QFile::exists(Appl_Info->FilesInfo->Private_Path + u"CaseColl_Cases1.flt"_s));
        // The new view starts unfiltered, so its two rows show that the condition came from the
        // file.
        auto fresh = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s, u"C"_s});
        env.form.Load_Filter_Criteria(fresh.get(), u"CaseColl_Cases1.flt"_s, u"Υποθέσεις"_s);
        QCOMPARE(fresh->rowCount(), 2);
        QCOMPARE(fresh->value(0, 1).toString(), u"Πάτρα"_s);
        env.form.Delete_Filter_Criteria(fresh.get(), u"CaseColl_Cases1.flt"_s, u"Υποθέσεις"_s);
        QVERIFY(!QFile::exists(Appl_Info->FilesInfo->Private_Path + u"CaseColl_Cases1.flt"_s));
        // Deleting the saved filter also clears it from the view passed in, which brings back all
        // three rows.
        QCOMPARE(fresh->rowCount(), 3);
        QCOMPARE(messages.count(), 0);
    }

    void loadingClearsTheFilterEvenWithoutAFile()
    {
        TLayoutsEnv env;
        auto view = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s});
        view->dataController().filter().addCondition(1, TOxalGridFilterOperator::Equal, {u"Αθήνα"_s});
        view->applyFilter();
        QCOMPARE(view->rowCount(), 1);
        TOxalMessageRecorder messages;
        // Loading drops the current filter before a file is needed: the view goes from one row to
        // three, and the missing file causes no message.
        env.form.Load_Filter_Criteria(view.get(), u"Missing.flt"_s, u"Υποθέσεις"_s);
        QCOMPARE(view->rowCount(), 3);
        QCOMPARE(messages.count(), 0);
    }

    void choosingAFilterFileToLoad_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("inPrivateFolder");
        // An empty path stands for the private folder, and an empty info leaves the title without
        // its "για ..." ending.
        QTest::newRow("named list, private folder")
            << u"Υποθέσεις"_s << QString() << u"Φόρτωση Φίλτρου για Υποθέσεις"_s << true;
        QTest::newRow("no name, own folder") << QString() << u"/srv/filters/"_s << u"Φόρτωση Φίλτρου"_s << false;
    }
    void choosingAFilterFileToLoad()
    {
        QFETCH(QString, info);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(bool, inPrivateFolder);
        TLayoutsEnv env;
        auto view = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s, u"B"_s});
        view->dataController().filter().addCondition(1, TOxalGridFilterOperator::Equal, {u"Πάτρα"_s});
        view->applyFilter();
        env.form.Save_Filter_Criteria(view.get(), u"CaseColl_Cases7.flt"_s, info);
        // The saved filter gives two rows and its replacement gives one, so the count tells a
        // cancelled load from a completed one. Without clear() the new condition would join the
        // old one.
        view->dataController().filter().clear();
        view->dataController().filter().addCondition(1, TOxalGridFilterOperator::Equal, {u"Αθήνα"_s});
        view->applyFilter();

        TOxalFileDialog asked;
        bool confirm = false;
        // Stands in for the dialog on screen. It copies the dialog as it was prepared, then picks
        // the file, and its return value says whether the user accepted. As confirm is captured by
        // reference, the same runner cancels the first call and accepts the second.
        const TOxalFileDialogRunner earlier = Oxal_SetFileDialogRunner([&](TOxalFileDialog &dialog, QWidget *) {
            asked = dialog;
            dialog.FileName = Appl_Info->FilesInfo->Private_Path + u"CaseColl_Cases7.flt"_s;
            return confirm;
        });
        TOxalFileDialog dialog;
        TOxalMessageRecorder messages;
        env.form.SelectForLoad_Filter_Criteria(view.get(), dialog, u"CaseColl_Cases*.flt"_s, info, path);
        QCOMPARE(view->rowCount(), 1); // cancelled: the filter stays
        QCOMPARE(asked.Title, title);
        // The mask gains a leading star in the dialog's filter: CaseColl_Cases*.flt becomes
        // *CaseColl_Cases*.flt, followed by an entry for all files.
        QCOMPARE(asked.Filter, u"Αποδεκτά Φίλτρα|*CaseColl_Cases*.flt|Όλα τα Αρχεία|*.*"_s);
        QCOMPARE(asked.DefaultExt, u"flt"_s);
        QCOMPARE(asked.InitialDir, inPrivateFolder ? Appl_Info->FilesInfo->Private_Path : path);
        QVERIFY(asked.Options & ofFileMustExist);
        QCOMPARE(asked.Kind, dkOpen);

        confirm = true;
        env.form.SelectForLoad_Filter_Criteria(view.get(), dialog, u"CaseColl_Cases*.flt"_s, info, path);
        // The lambda refers to locals of this test, so the earlier runner is put back before they
        // go out of scope.
        Oxal_SetFileDialogRunner(earlier);
        QCOMPARE(view->rowCount(), 2);
        QCOMPARE(view->value(0, 1).toString(), u"Πάτρα"_s);
        QCOMPARE(messages.count(), 0);
    }

    void aDamagedFilterFileIsReported()
    {
        TLayoutsEnv env;
        QFile file(Appl_Info->FilesInfo->Private_Path + u"Bad.flt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a filter");
        // Closing flushes the text to disk, so the load below reads the damaged content and not an
        // empty file.
        file.close();
        auto view = layoutsView<TOxalGridDBTableView>(env.dataSet, {u"A"_s});
        TOxalMessageRecorder messages;
        env.form.Load_Filter_Criteria(view.get(), u"Bad.flt"_s, u"Τηλέφωνα"_s);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(u"Σφάλμα:<br>"_s));
        // The info argument ends up in the message, telling the user which list the filter
        // belonged to.
        QVERIFY(messages.last().text.endsWith(u"<br>κατά την ανάκτηση των κριτηρίων!<br>(Αφορά:<b>Τηλέφωνα</b>)"_s));
        QCOMPARE(view->rowCount(), 3);
    }
};

// Supplies main() with the application object that the views need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_GridLayouts)
#include "tst_GridLayouts.moc"
