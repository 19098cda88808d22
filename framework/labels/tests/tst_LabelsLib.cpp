// The layout of a label sheet: its settings file, its dimensions, its
// description and the label cursor.

#include "LabelsTestSupport.h"
#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_LabelsLib.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Exercises TOxalLabels_Info without laying out a report: settings go to and from ini-style files,
// sizes are derived from them, a description is built, and the label cursor is stepped by hand.
// File tests write keys or a whole record, read them into an object and compare its LData, usually
// with a fresh TInfoRec as the measure of the defaults. Cursor tests run the loop First_Label,
// Eof_Label, Next_Label over a grid range or over the address rows.
class TestLabelsLib : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsGiveTheDimensions();
    void aFileWithoutKeysReadsTheDefaults();
    void writtenDecimalsTakeTheNeutralForm();
    void countsBelowOneReadAsTheDefaults_data();
    void countsBelowOneReadAsTheDefaults();
    void positionsSurviveWritingAndReading_data();
    void positionsSurviveWritingAndReading();
    void namesReadAsKindsAndPositions_data();
    void namesReadAsKindsAndPositions();
    void theCurrentFileFollowsReadsAndWrites();
    void dialogsTakeTheOwnersSettings();
    void descriptionOfTheDefaults();
    void descriptionNamesTheFileFirst();
    void gridCursorStartsAtTheStartingLabel();
    void testSheetEndsAfterOneSheet();
    void priorStaysWithinTheGrid();

private:
    // One folder serves all slots and is removed with the test object. Files therefore outlive the
    // slot that wrote them, so a new test needs a file name of its own; the rows of one
    // data-driven test overwrite the same file.
    QTemporaryDir m_dir;
};

void TestLabelsLib::defaultsGiveTheDimensions()
{
    TOxalLabels_Info labels;
    labels.Calc_Dimensions();
    // The height between the margins shared by the rows: (29.7 - 1 - 1) / 8. The row gap is not
    // taken off here.
    QCOMPARE(labels.RowHeight, 3.4625);
    // Two column gaps come off the width first: (21 - 2 - 2 × 0.03) / 3 = 6.31333..., which has no
    // exact form and so is compared with a tolerance.
    QVERIFY(qAbs(labels.ColumnWidth - 6.3133) < 0.0001);
}

void TestLabelsLib::aFileWithoutKeysReadsTheDefaults()
{
    const QString file = m_dir.filePath(u"empty.lap"_s);
    ReportTest::writeFile(file, "[DIMENSIONS]\n");
    TOxalLabels_Info labels;
    // Values other than the defaults are set first, because a read that merely skipped absent keys
    // would leave them standing.
    labels.LData.PageW = 10;
    labels.LData.Cols = 5;
    labels.LData.FontName = u"Arial"_s;
    labels.LData.ID_Info.Position = aiLabLeft;
    labels.Read_Settings_FromIni(file);
    QCOMPARE(labels.LData, TInfoRec());
    labels.Read_Settings_FromIni(m_dir.filePath(u"missing.lap"_s));
    QCOMPARE(labels.LData, TInfoRec());
    // Reading must not create the file it was asked for.
    QVERIFY(!QFile::exists(m_dir.filePath(u"missing.lap"_s)));
}

void TestLabelsLib::writtenDecimalsTakeTheNeutralForm()
{
    const QString file = m_dir.filePath(u"defaults.lap"_s);
    TOxalLabels_Info labels;
    labels.Write_Settings_ToIni(file);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // The neutral form puts an underscore for the decimal point and drops a leading zero: 29.7 is
    // written 29_7 and 0.03 is written _03. Kind and position are written as words, not as
    // numbers.
    for (const QString &line : {u"PageH=29_7"_s, u"SpaceBetwCols=_03"_s, u"Columns=3"_s, u"FontName=Tahoma"_s,
                                u"Kind=bcCode128A"_s, u"Position=RIGHT"_s})
        QVERIFY2(text.contains(line), qPrintable(line));
    TOxalLabels_Info again;
    // Starts away from 29.7, so the equality below shows that the read replaced it.
    again.LData.PageH = 1;
    again.Read_Settings_FromIni(file);
    QCOMPARE(again.LData, TInfoRec());
}

void TestLabelsLib::countsBelowOneReadAsTheDefaults_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    // Each count falls back by itself: Columns=0 becomes 3 while the valid Rows=10 beside it is
    // kept.
    QTest::newRow("no columns") << QByteArray("Columns=0\nRows=10\n") << 3 << 10;
    QTest::newRow("negative rows") << QByteArray("Columns=2\nRows=-4\n") << 2 << 8;
    QTest::newRow("both zero") << QByteArray("Columns=0\nRows=0\n") << 3 << 8;
}

void TestLabelsLib::countsBelowOneReadAsTheDefaults()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, cols);
    QFETCH(int, rows);
    const QString file = m_dir.filePath(u"counts.lap"_s);
    ReportTest::writeFile(file, "[DIMENSIONS]\n" + keys);
    TOxalLabels_Info labels;
    labels.Read_Settings_FromIni(file);
    QCOMPARE(labels.LData.Cols, cols);
    QCOMPARE(labels.LData.Rows, rows);
    labels.Calc_Dimensions();
    // Both counts are divisors of the dimensions, so a zero that got through would show up here as
    // an infinite or undefined size.
    QVERIFY(qIsFinite(labels.RowHeight) && qIsFinite(labels.ColumnWidth));
}

void TestLabelsLib::positionsSurviveWritingAndReading_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("written");
    QTest::newRow("left") << int(aiLabLeft) << u"Position=LEFT"_s;
    QTest::newRow("right") << int(aiLabRight) << u"Position=RIGHT"_s;
    QTest::newRow("bottom") << int(ailabBottom) << u"Position=BOTTOM"_s;
}

void TestLabelsLib::positionsSurviveWritingAndReading()
{
    QFETCH(int, position);
    QFETCH(QString, written);
    const QString file = m_dir.filePath(u"position.lap"_s);
    TOxalLabels_Info labels;
    labels.LData.ID_Info.Position = LabelID_Position(position);
    // The file holds the kind as a name, so getting 21 back needs the name written for it to be
    // known to the reader as well.
    labels.LData.BC_Info.BarCodeKind = 21;
    labels.Write_Settings_ToIni(file);
    QFile text(file);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(text.readAll()).contains(written));
    TOxalLabels_Info again;
    again.Read_Settings_FromIni(file);
    QCOMPARE(int(again.LData.ID_Info.Position), position);
    QCOMPARE(int(again.LData.BC_Info.BarCodeKind), 21);
}

void TestLabelsLib::namesReadAsKindsAndPositions_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::newRow("unknown kind, unknown position")
        << QByteArray("[BARCODE]\nKind=bcFoo\n[ID]\nPosition=UP\n") << 5 << int(aiLabRight);
    // Upper and lower case do not matter, neither for the kind nor for the position.
    QTest::newRow("any case") << QByteArray("[BARCODE]\nKind=BCCODE128B\n[ID]\nPosition=left\n") << 6
                              << int(aiLabLeft);
    QTest::newRow("code 128C") << QByteArray("[BARCODE]\nKind=bcCode128C\n[ID]\nPosition=BOTTOM\n") << 7
                               << int(ailabBottom);
    // There is no ID section in this text, so the position falls back to the right side.
    QTest::newRow("EAN 128A") << QByteArray("[BARCODE]\nKind=bcCodeEAN128A\n") << 20 << int(aiLabRight);
    QTest::newRow("code 39 extended") << QByteArray("[BARCODE]\nKind=bccode39extended\n") << 4 << int(aiLabRight);
}

void TestLabelsLib::namesReadAsKindsAndPositions()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, kind);
    QFETCH(int, position);
    const QString file = m_dir.filePath(u"names.lap"_s);
    ReportTest::writeFile(file, keys);
    TOxalLabels_Info labels;
    labels.Read_Settings_FromIni(file);
    QCOMPARE(int(labels.LData.BC_Info.BarCodeKind), kind);
    QCOMPARE(int(labels.LData.ID_Info.Position), position);
}

void TestLabelsLib::theCurrentFileFollowsReadsAndWrites()
{
    TOxalLabels_Info labels;
    QVERIFY(labels.Current_INIFName.isEmpty());
    const QString first = m_dir.filePath(u"first.lap"_s);
    const QString second = m_dir.filePath(u"second.lap"_s);
    labels.Write_Settings_ToIni(first);
    QCOMPARE(labels.Current_INIFName, first);
    // second.lap was not written by anyone; the name is taken over even when there is no such
    // file.
    labels.Read_Settings_FromIni(second);
    QCOMPARE(labels.Current_INIFName, second);
    // Last_Init() forgets the current file.
    labels.Last_Init();
    QVERIFY(labels.Current_INIFName.isEmpty());
}

void TestLabelsLib::dialogsTakeTheOwnersSettings()
{
    TOxalLabels_Info labels;
    QCOMPARE(labels.MasterName, u"MASTERDATA1"_s);
    QCOMPARE(labels.DataMemoName, u"MAINMEMO"_s);
    QCOMPARE(labels.LabelAreaName, u"LABELAREA"_s);
    QCOMPARE(labels.IDMemoName, u"IDMEMO"_s);
    QCOMPARE(labels.BarCodeName, u"BARCODE"_s);
    labels.Sett_Caption = u"Ετικέτες Συναλλασομένων"_s;
    labels.Saving_Path = m_dir.path();
    labels.Sett_DefExt = u"lap"_s;
    labels.Sett_Filter = u"Ετικέττες Συναλλασσομένων (*.lap)|*.lap|Όλα τα Αρχεία (*.*)|*.*"_s;
    // Set_Paths() carries the owner's caption, folder, extension and filter into the two dialogs,
    // so it has to come after those fields are set. Each title is the caption followed by the
    // dialog's own word in brackets.
    labels.Set_Paths();
    QCOMPARE(labels.OD.Title, u"Ετικέτες Συναλλασομένων (Ανάκτηση)"_s);
    QCOMPARE(labels.SD.Title, u"Ετικέτες Συναλλασομένων (Αποθήκευση)"_s);
    for (const TOxalFileDialog &dialog : {labels.OD, labels.SD}) {
        QCOMPARE(dialog.InitialDir, m_dir.path());
        QCOMPARE(dialog.DefaultExt, u"lap"_s);
        QCOMPARE(dialog.Filter, labels.Sett_Filter);
    }
    QCOMPARE(labels.OD.Kind, dkOpen);
    QCOMPARE(labels.SD.Kind, dkSave);
}

void TestLabelsLib::descriptionOfTheDefaults()
{
    TOxalLabels_Info labels;
    // With false the line naming the file is left out and the text starts with the page.
    const QString text = labels.Get_Description(false);
    QVERIFY(text.startsWith(u"<b><font color=\"#0000A0\">Σελίδα:</font></b>  "_s));
    for (const QString &part :
         {u"<IND x=\"70\">Πλάτος: <IND x=\"130\"><b>21,00</b> εκ"_s, u"<IND x=\"230\"><b>29,70</b> εκ<br>"_s,
          u"Περιθώρια:</font></b>  <IND x=\"70\">Πάνω: <IND x=\"130\"><b>01,00</b> εκ"_s,
          u"<IND x=\"70\">Αριστερά: <IND x=\"130\"><b>01,00</b> εκ"_s,
          u"Στήλες:</font></b>  <IND x=\"50\"><b>3</b><IND x=\"75\">με Ενδιάμεσο Κενό: <IND x=\"180\"><b>00,03</b> εκ"_s,
          u"Σειρές:</font></b>  <IND x=\"50\"><b>8</b>"_s,
          u"Γραμματοσειρά:</font></b>  <IND x=\"100\"><b>Tahoma</b> μέγεθος: <b>9</b> pt<br>"_s})
        QVERIFY2(text.contains(part), qPrintable(part));
    QVERIFY(!text.contains(u"Αρχείο"_s));
}

void TestLabelsLib::descriptionNamesTheFileFirst()
{
    TOxalLabels_Info labels;
    // The file need not exist; reading it is enough to make it the current one. The description
    // shows its bare name without the folder.
    labels.Read_Settings_FromIni(m_dir.filePath(u"PersonLabels_Default.lap"_s));
    const QString text = labels.Get_Description(true);
    const QString firstLine = text.section(u"<br>"_s, 0, 0);
    QCOMPARE(firstLine, u"<b><font color=\"#0000A0\">Αρχείο:</font></b>  <IND x=\"70\"><b><u>PersonLabels_Default.lap</u></b>"_s);
    QVERIFY(text.section(u"<br>"_s, 1, 1).contains(u"Σελίδα"_s));
}

void TestLabelsLib::gridCursorStartsAtTheStartingLabel()
{
    TOxalLabels_Info labels;
    labels.Grid_First = 4;
    // Grid_last is the first row no longer taken, so the range is half open.
    labels.Grid_last = 7; // rows 4, 5 and 6
    labels.StartLabel = 3;
    QList<QPair<int, int>> produced; // position, row
    for (labels.First_Label(); !labels.Eof_Label(); labels.Next_Label())
        produced.append({labels.ACnt, labels.Grid_Idx});
    // ACnt counts sheet positions from 1 while Grid_Idx waits on the first row until the starting
    // label is reached. Positions 1 and 2 are the skipped ones, position 3 is the label of row 4,
    // and the rows then advance with the positions. After position 5 the index would be 7, which
    // ends the loop.
    const QList<QPair<int, int>> expected = {{1, 4}, {2, 4}, {3, 4}, {4, 5}, {5, 6}};
    QCOMPARE(produced, expected);
}

void TestLabelsLib::testSheetEndsAfterOneSheet()
{
    const auto rows = LabelsTest::addresses();
    TOxalLabels_Info labels;
    // A bare pointer: the data set stays owned by rows, which is declared first and so outlives
    // labels.
    labels.ADataSet = rows.get();
    labels.LData.Cols = 2;
    labels.LData.Rows = 3;
    labels.Test_Display = true;
    int count = 0;
    for (labels.First_Label(); !labels.Eof_Label(); labels.Next_Label())
        ++count;
    // A test sheet stops at columns times rows, 2 × 3, although 30 rows are at hand.
    QCOMPARE(count, 6);
    labels.Test_Display = false;
    count = 0;
    // First_Label() starts the cursor afresh, so the same object can run again after the loop
    // above reached its end.
    for (labels.First_Label(); !labels.Eof_Label(); labels.Next_Label())
        ++count;
    QCOMPARE(count, 30);
}

void TestLabelsLib::priorStaysWithinTheGrid()
{
    TOxalLabels_Info labels;
    labels.Grid_First = 2;
    labels.Grid_last = 5;
    labels.First_Label();
    labels.Next_Label();
    QCOMPARE(labels.Grid_Idx, 3);
    labels.Prev_label();
    QCOMPARE(labels.Grid_Idx, 2);
    // Already on Grid_First, so the step back changes nothing: the index goes 3, 2, 2.
    labels.Prev_label();
    QCOMPARE(labels.Grid_Idx, 2);
}

QTEST_MAIN(TestLabelsLib)
#include "tst_LabelsLib.moc"
