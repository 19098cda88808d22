// Report scripts and the host's functions: functions the program registers
// answer a memo's expressions and the script alike, with their arguments
// counted; the print windows' variables reach the script before the run and
// while it runs (also without a script); a band names a procedure the
// script must have, and the designer writes that name back.

#include "ReportTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Report.h>
#include <Oxal_ReportLoader.h>
#include <Oxal_ReportScriptHost.h>
#include <Oxal_ReportWriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Rows of one integer column N, 1 to `count`.
std::unique_ptr<TOxalDataSet> numberRows(int count)
{
    // The set is handed over open and on its first row, so a caller can read N or start a run
    // without positioning it.
    auto dataSet = std::make_unique<TOxalDataSet>();
    dataSet->addField(u"N"_s, TOxalFieldType::Integer);
    dataSet->open();
    for (int n = 1; n <= count; ++n) {
        dataSet->append();
        dataSet->fieldByName(u"N"_s).setInteger(n);
        dataSet->post();
    }
    dataSet->first();
    return dataSet;
}

// Builds a one-band, one-memo template. Script and memo text are escaped because expressions such
// as <FrSet."N"> hold XML characters. `bandAttributes` goes in raw, so the caller passes a
// finished attribute with its leading space. An empty script still leaves an empty script element,
// which is the case "without a script".
QString numberTemplate(const QString &script, const QString &memo, const QString &bandAttributes = QString())
{
    // All three values are put in by one arg() call, so a "%1" inside a script or memo would not
    // be replaced again. The band says FRSet while the memos ask for FrSet, so the printed results
    // also show that the name's letter case does not matter.
    return uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="Σενάριο">
  <script>%1</script>
  <page name="Page1">
    <band kind="masterdata" name="MasterData1" dataset="FRSet" height="20"%3>
      <memo name="Memo1" left="0" top="0" width="300" height="20">%2</memo>
    </band>
  </page>
</report>
)"_s.arg(script.toHtmlEscaped(), memo.toHtmlEscaped(), bandAttributes);
}

} // namespace

// Qt Test calls initTestCase once before the other slots, and a slot ending in _data supplies the
// rows for the slot of the same name. The host functions are registered once for the whole
// process, while each test makes its own report and data set.
class TestReportScript : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hostFunctionsAnswerMemosAndScripts_data();
    void hostFunctionsAnswerMemosAndScripts();
    void windowVariablesReachTheRun_data();
    void windowVariablesReachTheRun();
    void onlyTheWindowVariablesCanBeSet();
    void aBandProcedureMustExist();
    void theDesignerWritesTheBandProcedure();

private:
    // The text output of the template over `rows`, or the run's error.
    QString runText(const QString &templateText, TOxalDataSet &rows, TOxalReport &report);

    QTemporaryDir m_dir;
    // Numbers the template files, so that no run reads or overwrites the files of another.
    int m_runs = 0;
};

void TestReportScript::initTestCase()
{
    TOxalReportScriptHost &host = TOxalReportScriptHost::instance();
    host.addFunction(u"function Test_Twice(n:Integer):Integer"_s, u"Tests"_s,
                     [](TOxalScriptCall &call) { return TOxalScriptValue(call.arg(0).toInteger() * 2); });
    // "A,B:Integer" declares two parameters, so with Delim there are three, the count named in the
    // message for too few arguments. The delimiter is arg(2) but is printed between the others:
    // (1, 7, '-') gives "1-7".
    host.addFunction(u"function Test_Join(A,B:Integer; Delim:string):string"_s, u"Tests"_s,
                     [](TOxalScriptCall &call) {
                         return TOxalScriptValue(call.arg(0).toString() + call.arg(2).toString()
                                                 + call.arg(1).toString());
                     });
    // The exception has to come back as a run error that carries its text, not leave the report
    // engine.
    host.addFunction(u"function Test_Broken(n:Integer):Integer"_s, u"Tests"_s,
                     [](TOxalScriptCall &) -> TOxalScriptValue { throw std::runtime_error("no such column"); });
}

// Failures come back as text with the prefix "load: " or "run: ", so one string comparison checks
// both the result and the stage that failed. The caller owns the report and can therefore set
// variables before the run and read its error afterwards.
QString TestReportScript::runText(const QString &templateText, TOxalDataSet &rows, TOxalReport &report)
{
    const QString file = m_dir.filePath(u"script%1.fr3"_s.arg(++m_runs));
    ReportTest::writeFile(file, templateText.toUtf8());
    if (!report.LoadFromFile(file))
        return u"load: "_s + report.ErrorText();
    // The report is given a pointer, so `rows` has to live as long as the report uses it.
    report.AddDataSet(u"FRSet"_s, &rows);
    const QString output = file + u".txt"_s;
    if (!report.ExportToText(output))
        return u"run: "_s + report.ErrorText();
    QFile text(output);
    // Trimming drops the line end after the last row. An output file that cannot be opened gives
    // an empty string, which fails against the non-empty text the tests expect.
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()).trimmed() : QString();
}

void TestReportScript::hostFunctionsAnswerMemosAndScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("printed");
    QTest::newRow("in a memo") << QString() << u"[Test_Twice(<FrSet.\"N\">)]"_s << u"2\n4"_s;
    QTest::newRow("three parameters") << QString() << u"[Test_Join(<FrSet.\"N\">, 7, '-')]"_s << u"1-7\n2-7"_s;
    // The script function calls the host function twice, so N = 1 prints 4 and N = 2 prints 8.
    QTest::newRow("through the script")
        << u"function Quad(n: Integer): Integer; begin Result := Test_Twice(Test_Twice(n)); end; begin end."_s
        << u"[Quad(<FrSet.\"N\">)]"_s << u"4\n8"_s;
    QTest::newRow("too few arguments") << QString() << u"[Test_Join(1, 2)]"_s
                                       << u"run: Η Test_Join θέλει 3 ορίσματα (αντικείμενο «Memo1»)"_s;
    QTest::newRow("failing host function") << QString() << u"[Test_Broken(1)]"_s
                                           << u"run: Test_Broken: no such column (αντικείμενο «Memo1»)"_s;
    // Position 1:42 is the start of "Result := n div 0" in the one-line script, so changing the
    // text before it changes the expected message.
    QTest::newRow("failing script function")
        << u"function Bad(n: Integer): Integer; begin Result := n div 0; end; begin end."_s << u"[Bad(1)]"_s
        << u"run: Σφάλμα στο σενάριο της εκτύπωσης: Division by zero at 1:42 (αντικείμενο «Memo1»)"_s;
}

void TestReportScript::hostFunctionsAnswerMemosAndScripts()
{
    QFETCH(QString, script);
    QFETCH(QString, memo);
    QFETCH(QString, printed);
    // Two rows, hence the two printed lines in the cases that use N.
    const auto rows = numberRows(2);
    TOxalReport report;
    QCOMPARE(runText(numberTemplate(script, memo), *rows, report), printed);
}

void TestReportScript::windowVariablesReachTheRun_data()
{
    // The three cases differ only in who reads the variable; the expected output is the same and
    // stands in the test itself.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("memo");
    QTest::newRow("read by the script") << u"function Count: Integer; begin Result := Var_Energ_Cnt; end; begin end."_s
                                        << u"[Count]"_s;
    QTest::newRow("read by the memo") << u"begin end."_s << u"[Var_Energ_Cnt]"_s;
    QTest::newRow("without a script") << QString() << u"[Var_Energ_Cnt]"_s;
}

// The print of cases sets the counts at every case, as the data set moves.
void TestReportScript::windowVariablesReachTheRun()
{
    QFETCH(QString, script);
    QFETCH(QString, memo);
    const auto rows = numberRows(3);
    TOxalReport report;
    // Set before the run as well, so the first row has its 10 even if no scroll is reported for
    // it.
    QVERIFY(report.SetScriptVariable(u"Var_Energ_Cnt"_s, 10));
    // Runs at each move of the data set during the print and sets N * 10, giving 10, 20 and 30.
    // The name is in capitals here to show that letter case does not matter. A failing QVERIFY
    // leaves only this handler, and the run goes on.
    rows->afterScroll = [&report](TOxalDataSet &set) {
        // Past the last row there is no N to read, so the variable keeps its last value.
        if (!set.eof())
            QVERIFY(report.SetScriptVariable(u"VAR_ENERG_CNT"_s, set.fieldByName(u"N"_s).asInteger() * 10));
    };
    QCOMPARE(runText(numberTemplate(script, memo), *rows, report), u"10\n20\n30"_s);
}

void TestReportScript::onlyTheWindowVariablesCanBeSet()
{
    TOxalReport report;
    for (const QString &name : {u"RepIni_FName"_s, u"RepIni_Section"_s, u"Var_RestCust_Cnt"_s,
                                u"Var_RestAnti_Cnt"_s, u"Var_Energ_Cnt"_s, u"Var_Custom1_Cnt"_s})
        QVERIFY2(report.SetScriptVariable(name, 1), qPrintable(name));
    // Memo1 is a name the templates give to a memo; setting it has to be refused, with the reason
    // in ErrorText.
    QVERIFY(!report.SetScriptVariable(u"Memo1"_s, 1));
    QCOMPARE(report.ErrorText(), u"Η μεταβλητή «Memo1» δεν είναι μεταβλητή του σεναρίου"_s);
}

void TestReportScript::aBandProcedureMustExist()
{
    const auto rows = numberRows(1);
    TOxalReport report;
    // The expected text begins with "run:", so a template naming an unknown procedure still loads
    // and is refused only when it is printed.
    const QString text = runText(numberTemplate(u"begin end."_s, u"[FrSet.\"N\"]"_s,
                                                u" onbeforeprint=\"NoSuchProcedure\""_s),
                                 *rows, report);
    QCOMPARE(text, u"run: Η διαδικασία «NoSuchProcedure» της ζώνης «MasterData1» δεν υπάρχει στο σενάριο"_s);
}

void TestReportScript::theDesignerWritesTheBandProcedure()
{
    const QString file = m_dir.filePath(u"procedure.fr3"_s);
    ReportTest::writeFile(file, numberTemplate(u"begin end."_s, u"x"_s, u" onbeforeprint=\"Step\""_s).toUtf8());
    // Load, write and load again. The script has no procedure Step, which does not matter here
    // because nothing is printed.
    const QByteArray written = OxalReportWriter::toXml(OxalReportLoader::load(file, m_dir.path()));
    // The closing bracket is part of the match, so the procedure has to be the last attribute,
    // right after the height.
    QVERIFY2(written.contains(R"(height="20" onbeforeprint="Step">)"), written.constData());
    ReportTest::writeFile(file, written);
    QCOMPARE(OxalReportLoader::load(file, m_dir.path()).pages.at(0).bands.at(0).beforePrint, u"Step"_s);
}

// The .moc file is included after this because a class with Q_OBJECT is declared in a source file,
// not in a header.
QTEST_MAIN(TestReportScript)
#include "tst_ReportScript.moc"
