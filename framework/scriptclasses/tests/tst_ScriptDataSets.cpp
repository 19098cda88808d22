#include "Oxal_ScriptModules.h"
#include "Oxal_StdClasses.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Script.h>

#include <QtTest>

#include <memory>

// Scripts over an in-memory dataset: navigation, fields, locate, filters,
// bookmarks, events, and references to fields and datasets that are gone.
class TestScriptDataSets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walksAndEditsRows();
    void locateTakesOnlyTheTwoLowestBits_data();
    void locateTakesOnlyTheTwoLowestBits();
    void filterTextAndFindWalkShowTheSameRows();
    void badFilterTextIsDatabaseError();
    void onFilterRecordHidesRows();
    void raisingBeforeHandlerCancelsTheOperation_data();
    void raisingBeforeHandlerCancelsTheOperation();
    void eventsRunInOrder();
    void dataSetRefusalIsDatabaseError();
    void bookmarksReturnToTheirRow();
    void fieldOfRebuiltFieldListIsErrorAtItsLine();
    void freedDataSetIsAccessViolation();
};

namespace {

// INI_ID, INI_VAR, INI_DESCR with five rows.
void fillScriptDataTable(TOxalDataSet &ds)
{
    ds.setObjectName(QStringLiteral("DS"));
    ds.addField(QStringLiteral("INI_ID"), TOxalFieldType::Integer, 0, true);
    ds.addField(QStringLiteral("INI_VAR"), TOxalFieldType::String, 40);
    ds.addField(QStringLiteral("INI_DESCR"), TOxalFieldType::WideString, 80);
    ds.open();
    const QStringList names {"ALPHA", "PREFIX_1", "ARGOS", "beta", "Axios"};
    for (int i = 0; i < names.size(); ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("INI_ID")).setInteger(i + 1);
        ds.fieldByName(QStringLiteral("INI_VAR")).setString(names.at(i));
        ds.fieldByName(QStringLiteral("INI_DESCR")).setString(QStringLiteral("Περιγραφή %1").arg(i + 1));
        ds.post();
    }
    ds.clearChangeLog();
    ds.first();
}

// A script with the standard classes, the dataset as DS and a text Out.
class TScriptDataRun
{
public:
    explicit TScriptDataRun(TOxalDataSet &ds)
    {
        Oxal_AddRegisteredModules(script);
        script.addVariable(QStringLiteral("DS"), QStringLiteral("TDataSet"), Oxal_ScriptObject(script, &ds));
        script.addVariable(QStringLiteral("Out"), QStringLiteral("string"));
    }

    bool run(const QString &source)
    {
        script.setSource(source);
        return script.compile() && script.execute();
    }
    QString out() const { return script.variable(QStringLiteral("Out")).toString(); }

    TOxalScript script;
};

} // namespace

void TestScriptDataSets::walksAndEditsRows()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral(
                 "begin\n"
                 "  DS.First;\n"
                 "  while not DS.Eof do begin\n"
                 "    Out := Out + DS.FieldByName('INI_VAR').AsString + ';';\n"
                 "    DS.Next;\n"
                 "  end;\n"
                 "  Out := Out + IntToStr(DS.RecordCount) + ':' + IntToStr(DS.FieldCount) + ':' + DS.Fields[1].FieldName;\n"
                 "  DS.First;\n"
                 "  DS.Edit;\n"
                 "  DS.FieldByName('INI_DESCR').AsString := 'Αλλαγή';\n"
                 "  DS.FieldByName('INI_ID').Value := 10;\n"
                 "  DS.Post;\n"
                 "  if DS.FindField('NOPE') = nil then Out := Out + ':none';\n"
                 "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), QStringLiteral("ALPHA;PREFIX_1;ARGOS;beta;Axios;5:3:INI_VAR:none"));
    ds.first();
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_DESCR")).asString(), QStringLiteral("Αλλαγή"));
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_ID")).asInteger(), 10);
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
}

void TestScriptDataSets::locateTakesOnlyTheTwoLowestBits_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both options") << "DS.Locate('INI_VAR', 'pref', [loCaseInsensitive, loPartialKey])" << "PREFIX_1";
    QTest::newRow("higher bits") << "DS.Locate('INI_VAR', 'pref', 7)" << "PREFIX_1";
    QTest::newRow("case only") << "DS.Locate('INI_VAR', 'Beta', [loCaseInsensitive])" << "beta";
    QTest::newRow("none") << "DS.Locate('INI_VAR', 'pref', [])" << "not found";
    QTest::newRow("two keys") << "DS.Locate('INI_ID;INI_VAR', VarArrayOf([3, 'ARGOS']), [])" << "ARGOS";
}

void TestScriptDataSets::locateTakesOnlyTheTwoLowestBits()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral("begin\n"
                                    "  if %1 then Out := DS.FieldByName('INI_VAR').AsString else Out := 'not found';\n"
                                    "end.")
                         .arg(call)),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), expected);
}

void TestScriptDataSets::filterTextAndFindWalkShowTheSameRows()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral(
                 "var Walk: string;\n"
                 "begin\n"
                 "  DS.Filter := 'INI_VAR = ''A*''';\n"
                 "  DS.Filtered := True;\n"
                 "  DS.First;\n"
                 "  while not DS.Eof do begin\n"
                 "    Out := Out + DS.FieldByName('INI_VAR').AsString + ';';\n"
                 "    DS.Next;\n"
                 "  end;\n"
                 "  Out := Out + IntToStr(DS.RecordCount) + '|';\n"
                 "  DS.Filtered := False;\n"
                 "  if DS.FindFirst then\n"
                 "    repeat\n"
                 "      Walk := Walk + DS.FieldByName('INI_VAR').AsString + ';';\n"
                 "    until not DS.FindNext;\n"
                 "  Out := Out + Walk + IntToStr(DS.RecordCount);\n"
                 "  DS.FilterOptions := [foCaseInsensitive];\n"
                 "  DS.Filter := 'INI_VAR = ''b*''';\n"
                 "  if DS.FindLast then Out := Out + '|' + DS.FieldByName('INI_VAR').AsString;\n"
                 "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), QStringLiteral("ALPHA;ARGOS;Axios;3|ALPHA;ARGOS;Axios;5|beta"));
}

void TestScriptDataSets::badFilterTextIsDatabaseError()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral("begin\n"
                                    "  DS.Filter := 'INI_VAR = ''A*''';\n"
                                    "  try\n"
                                    "    DS.Filter := 'INI_VAR = (';\n"
                                    "  except\n"
                                    "    on E: EDatabaseError do Out := 'db error';\n"
                                    "  end;\n"
                                    "  Out := Out + ':' + DS.Filter;\n"
                                    "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), QStringLiteral("db error:INI_VAR = 'A*'"));
}

void TestScriptDataSets::onFilterRecordHidesRows()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral(
                 "procedure EvenOnly(DataSet: TDataSet; var Accept: Boolean);\n"
                 "begin\n"
                 "  Accept := DataSet.FieldByName('INI_ID').AsInteger mod 2 = 0;\n"
                 "end;\n"
                 "begin\n"
                 "  DS.OnFilterRecord := @EvenOnly;\n"
                 "  DS.Filtered := True;\n"
                 "  DS.First;\n"
                 "  while not DS.Eof do begin\n"
                 "    Out := Out + DS.FieldByName('INI_VAR').AsString + ';';\n"
                 "    DS.Next;\n"
                 "  end;\n"
                 "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), QStringLiteral("PREFIX_1;beta;"));
    QCOMPARE(ds.recordCount(), 2);
}

void TestScriptDataSets::raisingBeforeHandlerCancelsTheOperation_data()
{
    QTest::addColumn<QString>("raising");
    QTest::addColumn<QString>("caught");
    QTest::newRow("raise") << "raise Exception.Create('Όχι αποθήκευση')" << "Exception:Όχι αποθήκευση";
    QTest::newRow("abort") << "Abort" << "EAbort:Operation aborted";
    QTest::newRow("a raised conversion error") << "raise EConvertError.Create('άκυρο')" << "EConvertError:άκυρο";
    QTest::newRow("a failed conversion") << "StrToInt('x')" << "EConvertError:'x' is not a valid integer value";
}

void TestScriptDataSets::raisingBeforeHandlerCancelsTheOperation()
{
    QFETCH(QString, raising);
    QFETCH(QString, caught);
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral("procedure NoPost(DataSet: TDataSet);\n"
                                    "begin\n"
                                    "  %1;\n"
                                    "end;\n"
                                    "begin\n"
                                    "  DS.BeforePost := @NoPost;\n"
                                    "  DS.Edit;\n"
                                    "  DS.FieldByName('INI_VAR').AsString := 'CHANGED';\n"
                                    "  try\n"
                                    "    DS.Post;\n"
                                    "    Out := 'posted';\n"
                                    "  except\n"
                                    "    on E: EAbort do Out := 'EAbort:' + E.Message;\n"
                                    "    on E: EConvertError do Out := 'EConvertError:' + E.Message;\n"
                                    "    on E: Exception do Out := 'Exception:' + E.Message;\n"
                                    "  end;\n"
                                    "  if DS.State = dsEdit then Out := Out + '|edit';\n"
                                    "end.")
                         .arg(raising)),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), caught + QStringLiteral("|edit"));
    QCOMPARE(ds.state(), TOxalDataSetState::Edit);
    QCOMPARE(ds.fieldByName(QStringLiteral("INI_VAR")).asString(), QStringLiteral("CHANGED"));
    QVERIFY(!ds.hasChanges());
}

void TestScriptDataSets::eventsRunInOrder()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    ds.close();
    TScriptDataRun run(ds);
    QStringList bound;
    for (const char *name : {"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose", "BeforeInsert", "AfterInsert",
                             "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeCancel", "AfterCancel",
                             "BeforeDelete", "AfterDelete", "BeforeScroll", "AfterScroll", "OnNewRecord"})
        bound << QStringLiteral("  DS.%1 := @Log%1;\n").arg(QLatin1StringView(name));
    QString routines;
    for (QString line : bound) {
        const QString name = line.section(QLatin1Char('.'), 1).section(QLatin1Char(' '), 0, 0);
        routines += QStringLiteral("procedure Log%1(DataSet: TDataSet); begin Out := Out + '%1 '; end;\n").arg(name);
    }
    QVERIFY2(run.run(routines + QStringLiteral("begin\n") + bound.join(QString()) +
                     QStringLiteral("  DS.Open;\n"
                                    "  DS.Append;\n"
                                    "  DS.FieldByName('INI_ID').AsInteger := 1;\n"
                                    "  DS.Post;\n"
                                    "  DS.Edit;\n"
                                    "  DS.Cancel;\n"
                                    "  DS.Delete;\n"
                                    "  DS.Close;\n"
                                    "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out().split(QLatin1Char(' '), Qt::SkipEmptyParts),
             QStringList({"BeforeOpen", "AfterOpen", "BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost",
                          "AfterPost", "AfterScroll", "BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel",
                          "BeforeDelete", "AfterScroll", "AfterDelete", "BeforeClose", "AfterClose"}));
}

void TestScriptDataSets::dataSetRefusalIsDatabaseError()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral("begin\n"
                                    "  DS.Append;\n"
                                    "  try\n"
                                    "    DS.Post;\n"
                                    "  except\n"
                                    "    on E: EDatabaseError do Out := 'required';\n"
                                    "  end;\n"
                                    "  DS.Cancel;\n"
                                    "  DS.Close;\n"
                                    "  try\n"
                                    "    DS.Next;\n"
                                    "  except\n"
                                    "    on E: EDatabaseError do Out := Out + ':closed';\n"
                                    "  end;\n"
                                    "  try\n"
                                    "    DS.FieldByName('MISSING');\n"
                                    "  except\n"
                                    "    on E: EDatabaseError do Out := Out + ':' + E.Message;\n"
                                    "  end;\n"
                                    "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), QStringLiteral("required:closed:DS: Field 'MISSING' not found"));
}

void TestScriptDataSets::bookmarksReturnToTheirRow()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    QVERIFY2(run.run(QStringLiteral("var B: TBookmark;\n"
                                    "begin\n"
                                    "  DS.Next; DS.Next;\n"
                                    "  B := DS.GetBookmark;\n"
                                    "  DS.Last;\n"
                                    "  DS.GotoBookmark(B);\n"
                                    "  Out := DS.FieldByName('INI_VAR').AsString;\n"
                                    "  DS.FreeBookmark(B);\n"
                                    "  try\n"
                                    "    DS.GotoBookmark(B);\n"
                                    "  except\n"
                                    "    on E: EDatabaseError do Out := Out + ':freed';\n"
                                    "  end;\n"
                                    "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), QStringLiteral("ARGOS:freed"));
}

void TestScriptDataSets::fieldOfRebuiltFieldListIsErrorAtItsLine()
{
    TOxalDataSet ds;
    fillScriptDataTable(ds);
    TScriptDataRun run(ds);
    run.script.addFunction(QStringLiteral("procedure RebuildFields"), [&ds](TOxalScriptCall &) {
        ds.clearFields();
        ds.addField(QStringLiteral("INI_VAR"), TOxalFieldType::String, 40);
        ds.open();
        return TOxalScriptValue();
    });
    QVERIFY(!run.run(QStringLiteral("var F: TField;\n"
                                    "begin\n"
                                    "  F := DS.FieldByName('INI_VAR');\n"
                                    "  Out := F.AsString;\n"
                                    "  RebuildFields;\n"
                                    "  Out := Out + ':' + F.AsString;\n"
                                    "end.")));
    QCOMPARE(run.out(), QStringLiteral("ALPHA"));
    QCOMPARE(run.script.error().line, 6);
    QVERIFY2(run.script.error().message.contains(QStringLiteral("INI_VAR")), qPrintable(run.script.error().message));
}

void TestScriptDataSets::freedDataSetIsAccessViolation()
{
    auto ds = std::make_unique<TOxalDataSet>();
    fillScriptDataTable(*ds);
    TScriptDataRun run(*ds);
    run.script.addFunction(QStringLiteral("procedure FreeTheData"), [&ds](TOxalScriptCall &) {
        ds.reset();
        return TOxalScriptValue();
    });
    QVERIFY2(run.run(QStringLiteral("var F: TField;\n"
                                    "begin\n"
                                    "  F := DS.FieldByName('INI_ID');\n"
                                    "  FreeTheData;\n"
                                    "  try\n"
                                    "    DS.First;\n"
                                    "  except\n"
                                    "    on E: EAccessViolation do Out := 'dataset';\n"
                                    "  end;\n"
                                    "  try\n"
                                    "    Out := Out + IntToStr(F.AsInteger);\n"
                                    "  except\n"
                                    "    on E: EAccessViolation do Out := Out + ':field';\n"
                                    "  end;\n"
                                    "end.")),
             qPrintable(run.script.error().text()));
    QCOMPARE(run.out(), QStringLiteral("dataset:field"));
}

QTEST_MAIN(TestScriptDataSets)
#include "tst_ScriptDataSets.moc"
