#include "GridTestSupport.h"

#include "Oxal_GridEditItem.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridExport.h"
#include "Oxal_GridExportFile.h"
#include "Oxal_GridExportSheet.h"
#include "Oxal_GridWriters.h"

#include <TavrionProcessLocale.h>
#include <TavrionSpreadsheets.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Names, an amount shown in the office's form and a date: what a list holds.
struct ExportFilesFixture
{
    TOxalDataSet ds;
    TOxalGridDBTableView view;

    explicit ExportFilesFixture(int extraRows = 0)
    {
        ds.addField(u"NAME"_s, TOxalFieldType::WideString, 10000);
        ds.addField(u"AMOUNT"_s, TOxalFieldType::Float);
        ds.addField(u"WHEN"_s, TOxalFieldType::Date);
        ds.open();
        add(u"Άννα <&> \"x\""_s, 1234.5, QDate(2017, 4, 3));
        add(u"Γιώργος\nΠαπάς"_s, -0.25, QVariant());
        for (int i = 0; i < extraRows; ++i)
            add(u"Πελάτης αριθμός %1"_s.arg(i), i, QDate(2020, 1, 1).addDays(i));
        if (extraRows)
            add(QString(9000, u'Ω'), QVariant(), QVariant());
        ds.first();
        bindView(view, ds, {u"NAME"_s, u"AMOUNT"_s, u"WHEN"_s});
        view.column(1)->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            if (!value.isNull())
                text = QLocale(QLocale::Greek).toString(value.toDouble(), 'f', 2) + u" €"_s;
        };
        view.column(2)->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            text = value.toDate().toString(u"dd.MM.yyyy"_s);
        };
    }

    void add(const QString &name, const QVariant &amount, const QVariant &when)
    {
        ds.append();
        ds.fieldByName(u"NAME"_s).setValue(name);
        ds.fieldByName(u"AMOUNT"_s).setValue(amount);
        ds.fieldByName(u"WHEN"_s).setValue(when);
        ds.post();
    }
};

// The view written in each workbook format Calc reads, named after `stem`.
bool exportAsWorkbooks(TOxalGridDBTableView &view, const QTemporaryDir &dir, const QString &stem, QStringList &files)
{
    const std::pair<TOxalGridExportFormat, QString> formats[] = {{TOxalGridExportFormat::Xls, u"_xls.xls"_s},
                                                                 {TOxalGridExportFormat::Xlsx, u"_xlsx.xlsx"_s},
                                                                 {TOxalGridExportFormat::Xml, u"_xml.xml"_s}};
    for (const auto &[format, ending] : formats) {
        files << dir.filePath(stem + ending);
        QString error;
        if (!Oxal_ExportGridToFile(view, format, files.last(), {}, error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    return true;
}

} // namespace

class tst_GridExportFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Enough strings that the shared-string table runs on over several
    // records, one of them crossing a record's end. Under the Greek locale
    // too, whose decimal comma must not reach the files' numbers.
    void workbooksAsCalcReadsThem_data()
    {
        TavrionProcessLocale::addRows();
    }
    void workbooksAsCalcReadsThem()
    {
        QFETCH(QByteArray, locale);
        const TavrionProcessLocale workstation(locale.constData());
        QVERIFY2(workstation.active(), locale.constData());
        ExportFilesFixture grid(700);
        QTemporaryDir dir;
        QStringList files;
        QVERIFY(exportAsWorkbooks(grid.view, dir, u"grid"_s, files));
        QHash<QString, QList<QStringList>> tables;
        QString error;
        QVERIFY2(TavrionSpreadsheets::readAsCalc(files, tables, error), qPrintable(error));
        for (const QString &file : files) {
            const QList<QStringList> &rows = tables[file];
            QCOMPARE(rows.size(), 1 + 2 + 700 + 1);
            QCOMPARE(rows[0], (QStringList{u"NAME"_s, u"AMOUNT"_s, u"WHEN"_s}));
            QCOMPARE(rows[1], (QStringList{u"Άννα <&> \"x\""_s, u"1234.5"_s, u"04/03/2017"_s}));
            QCOMPARE(rows[2], (QStringList{u"Γιώργος\nΠαπάς"_s, u"-0.25"_s, QString()}));
            QCOMPARE(rows[701], (QStringList{u"Πελάτης αριθμός 698"_s, u"698"_s, QDate(2020, 1, 1).addDays(698).toString(u"MM/dd/yyyy"_s)}));
            QCOMPARE(rows[703].value(0), QString(9000, u'Ω'));
        }
    }

    // Cents, an action's time of day and a stamp of date and time, to the
    // second, whatever the workstation's locale.
    void amountsAndTimesAsCalcReadsThem_data()
    {
        TavrionProcessLocale::addRows();
    }
    void amountsAndTimesAsCalcReadsThem()
    {
        QFETCH(QByteArray, locale);
        const TavrionProcessLocale workstation(locale.constData());
        QVERIFY2(workstation.active(), locale.constData());
        TOxalDataSet ds;
        ds.addField(u"AMOUNT"_s, TOxalFieldType::Float);
        ds.addField(u"AT"_s, TOxalFieldType::Time);
        ds.addField(u"STAMP"_s, TOxalFieldType::DateTime);
        ds.open();
        ds.append();
        ds.fieldByName(u"AMOUNT"_s).setValue(41095.55);
        ds.fieldByName(u"AT"_s).setValue(QTime(11, 15, 42));
        ds.fieldByName(u"STAMP"_s).setValue(QDateTime(QDate(2026, 3, 14), QTime(11, 15, 42)));
        ds.post();
        ds.first();
        TOxalGridDBTableView view;
        bindView(view, ds, {u"AMOUNT"_s, u"AT"_s, u"STAMP"_s});
        QTemporaryDir dir;
        QStringList files;
        QVERIFY(exportAsWorkbooks(view, dir, u"times"_s, files));
        QHash<QString, QList<QStringList>> tables;
        QString error;
        QVERIFY2(TavrionSpreadsheets::readAsCalc(files, tables, error), qPrintable(error));
        // The XML sheet puts a time of day on Excel's day zero, 31 December
        // 1899, which Calc reads as its day one: the same time, a day on.
        const QHash<QString, QString> timeOfDay{{files[0], u"11:15:42 AM"_s},
                                                {files[1], u"11:15:42 AM"_s},
                                                {files[2], u"35:15:42"_s}};
        for (const QString &file : files)
            QCOMPARE(tables[file].value(1),
                     (QStringList{u"41095.55"_s, timeOfDay[file], u"03/14/2026 11:15:42"_s}));
    }

    void textFormsHoldTheCells()
    {
        ExportFilesFixture grid;
        const TOxalGridExportSheet sheet = Oxal_GridExportSheet(grid.view, {});
        const QList<QStringList> expected{{u"NAME"_s, u"AMOUNT"_s, u"WHEN"_s},
                                          {u"Άννα <&> \"x\""_s, u"1.234,50 €"_s, u"03.04.2017"_s},
                                          {u"Γιώργος\nΠαπάς"_s, u"-0,25 €"_s, QString()}};
        QString error;
        QCOMPARE(TavrionSpreadsheets::xmlTableRows(Oxal_GridHtml(sheet), u"tr"_s, {u"td"_s, u"th"_s}, error), expected);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(QString::fromUtf8(Oxal_GridText(sheet, u"|"_s)),
                 u"NAME|AMOUNT|WHEN\nΆννα <&> \"x\"|1.234,50 €|03.04.2017\nΓιώργος Παπάς|-0,25 €|\n"_s);
    }

    // A cell that shows a picture alone is written as what the picture means.
    void picturesAloneGiveTheirDescriptions()
    {
        TOxalDataSet ds;
        fillTowns(ds, {u"Αθήνα"_s, u"Πάτρα"_s, u"Βόλος"_s});
        TOxalGridEditRepository repository;
        TOxalGridEditItem *direction = repository.addItem(TOxalGridEditItem::ImageCombo, u"DocDirectionEd"_s);
        direction->setEntries({{1, u"Εισερχόμενο"_s, 0}, {2, u"Εξερχόμενο"_s, 1}});
        direction->setShowDescriptions(false);
        TOxalGridDBTableView view;
        bindView(view, ds, {u"ID"_s, u"TOWN"_s});
        view.column(0)->repositoryItem = direction;
        view.columnsChanged();
        const TOxalGridExportSheet sheet = Oxal_GridExportSheet(view, {});
        QCOMPARE(sheet.lines.size(), 3);
        QCOMPARE(sheet.lines[0].cells[0].kind, TOxalGridExportCell::Text);
        QCOMPARE(sheet.lines[0].cells[0].text, u"Εισερχόμενο"_s);
        QCOMPARE(sheet.lines[1].cells[0].text, u"Εξερχόμενο"_s);
        QCOMPARE(sheet.lines[2].cells[0].kind, TOxalGridExportCell::Number); // no entry: the value itself
    }

    void xlsHoldsWhatTheFormatCan_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("written");
        QTest::newRow("the last row") << 65535 << 3 << true;
        QTest::newRow("a row too many") << 65536 << 3 << false;
        QTest::newRow("a column too many") << 1 << 257 << false;
    }

    void xlsHoldsWhatTheFormatCan()
    {
        QFETCH(int, lines);
        QFETCH(int, columns);
        QFETCH(bool, written);
        TOxalGridExportSheet sheet;
        for (int c = 0; c < columns; ++c)
            sheet.captions.append(QString::number(c));
        TOxalGridExportCell one;
        one.kind = TOxalGridExportCell::Number;
        one.number = 1;
        TOxalGridExportLine line;
        line.cells.append(one);
        for (int i = 0; i < lines; ++i)
            sheet.lines.append(line);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"big.xls"_s);
        QString error;
        QCOMPARE(Oxal_WriteGridXls(sheet, file, error), written);
        QCOMPARE(QFile::exists(file), written);
        QCOMPARE(error.isEmpty(), written);
    }

    void unwritablePlace_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("xls") << int(TOxalGridExportFormat::Xls);
        QTest::newRow("xlsx") << int(TOxalGridExportFormat::Xlsx);
        QTest::newRow("html") << int(TOxalGridExportFormat::Html);
        QTest::newRow("xml") << int(TOxalGridExportFormat::Xml);
        QTest::newRow("text") << int(TOxalGridExportFormat::Text);
    }

    void unwritablePlace()
    {
        QFETCH(int, format);
        ExportFilesFixture grid;
        QTemporaryDir dir;
        const QString file = dir.filePath(u"missing/grid.out"_s);
        QString error;
        QVERIFY(!Oxal_ExportGridToFile(grid.view, TOxalGridExportFormat(format), file, {}, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(tst_GridExportFiles)
#include "tst_GridExportFiles.moc"
