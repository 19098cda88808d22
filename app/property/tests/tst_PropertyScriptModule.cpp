// The creditor classes as scripts reach them through the property module,
// and the program's one object of each.

#include "PropertyTestSupport.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_StdClasses.h>
#include <Vell_CorvaneObjects.h>
#include <Vell_PropertyScriptModule.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The modules the program gives every script: the standard classes first.
void addModules(TOxalScript &script)
{
    // Both modules must be in place before the script is compiled, since the sources name their
    // classes as types.
    script.addModule(TOxalStdClasses_Module());
    script.addModule(TVell_PropertyScriptModule());
}

// Compiles the source and runs its main block. On failure the script's error goes to the test log
// and the result is false, so a QVERIFY around the call stops the test. With an empty main block
// this merely readies the procedures for script.call().
bool prepare(TOxalScript &script, const QString &source)
{
    addModules(script);
    script.setSource(source);
    if (script.compile() && script.execute())
        return true;
    qWarning("%s", qPrintable(script.error().text()));
    return false;
}

// Finds the C++ object behind a script variable. The variable must hold an object of the script,
// since its pointer is cast to a guard unchecked; the guard then leads to the QObject. An empty
// variable or a target of another class gives nullptr.
template <class TObject>
TObject *scriptObject(const TOxalScript &script, const QString &variable)
{
    auto *guard = static_cast<TOxalScriptGuard *>(script.variable(variable).objectPointer());
    return guard ? qobject_cast<TObject *>(guard->target()) : nullptr;
}

} // namespace

// The scripts are local to their tests, but the program's objects are global. A value set in one
// of them stays for later tests until Vell_FreeCorvaneObjects() is called.
class TestPropertyScriptModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scriptEncodesReadsAndFrees();
    void scriptChecksTheClassification_data();
    void scriptChecksTheClassification();
    void scriptReadsTheListsWithTheirCodes();
    void scriptCatchesTheConversionError();
    void scriptCannotFreeTheProgramsObject();
    void programObjectIsMadeAgainWhenMissing();
};

void TestPropertyScriptModule::scriptEncodesReadsAndFrees()
{
    // The work is split in two procedures with an empty main block, so that the C++ side can look
    // at the living objects between Make and Done. The variables are the script's globals and keep
    // their objects from one call to the next.
    const QString source = uR"(
var P, Q: TCorvanePlus_Prop_Class;
    B, C: TCorvanePlus_Baros_Class;
    S, T, Rest: string; Kind, Area: Integer; Ok: Boolean;
procedure Make;
begin
  P := TCorvanePlus_Prop_Class.Create;
  Q := TCorvanePlus_Prop_Class.Create;
  B := TCorvanePlus_Baros_Class.Create;
  C := TCorvanePlus_Baros_Class.Create;
  P.EidosAkinV := 1;
  P.GeoPeriV := 142;
  P.EnCodeToText(True);
  S := P.ClassText;
  Q.ReadFromText('Εκτίμηση 2024 ' + S, True);
  Kind := Q.EidosAkinV;
  Area := Q.GeoPeriV;
  Rest := Q.RestText;
  B.BankCode := '14';
  B.PlusInFavorPers := 'ΤΡΑΠΕΖΑ';
  B.EnCodeToText;
  T := B.ClassText;
  C.ReadFromText(T);
  Ok := C.IsOk;
end;
procedure Done;
begin
  P.Free;
  Q.Free;
  B.Free;
  C.Free;
end;
begin
end.)"_s;
    TOxalScript script;
    QVERIFY(prepare(script, source));
    script.call(u"Make"_s);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error().text()));
    // EnCodeToText(True) puts a carriage return before each tagged value. The encumbrance further
    // down is encoded without the argument, and its text T has none.
    QCOMPARE(script.variable(u"S"_s).toString(), u"\r"_s + Property_Tagged(u"CORVANE_ΕΙΔΟΣ_ΑΚΙΝ"_s, u"1"_s) +
                                                     u"\r"_s + Property_Tagged(u"CORVANE_ΓΕΩ_ΠΕΡΙΟΧΗ"_s, u"142"_s));
    QCOMPARE(script.variable(u"Kind"_s).toInteger(), 1);
    QCOMPARE(script.variable(u"Area"_s).toInteger(), 142);
    // The text before the tags is handed back without them and without the blank that stood
    // between: 'Εκτίμηση 2024 ' gives "Εκτίμηση 2024".
    QCOMPARE(script.variable(u"Rest"_s).toString(), u"Εκτίμηση 2024"_s);
    QCOMPARE(script.variable(u"T"_s).toString(),
             Property_Tagged(u"CODEOFBANK"_s, u"14"_s) + Property_Tagged(u"PLUS_INFAVORPERSON"_s, u"ΤΡΑΠΕΖΑ"_s));
    // A bank code and a name in favour are not enough for IsOk.
    QCOMPARE(script.variable(u"Ok"_s).toBoolean(), false);
    // A QPointer turns null when its object is destroyed. That is how the checks after Done see
    // that Free in the script really deleted the C++ objects.
    QPointer<TCorvanePropObject> prop = scriptObject<TCorvanePropObject>(script, u"Q"_s);
    QPointer<TCorvaneBarosObject> baros = scriptObject<TCorvaneBarosObject>(script, u"C"_s);
    QVERIFY(prop && baros);
    QCOMPARE(baros->data.BankCode, u"14"_s);

    script.call(u"Done"_s);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error().text()));
    QVERIFY(!prop);
    QVERIFY(!baros);
}

void TestPropertyScriptModule::scriptChecksTheClassification_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    // Holds the five values both rows share; with KalimaV and EidosAkinV each row comes to seven.
    // The rows differ in EidosAkinV alone: with KalimaV at 4, 14 is accepted and 13 refused.
    const QString seven = u"P.NomosV := 42; P.GeoPeriV := 142; P.XrisiV := 1; P.AnalXrisisV := 1; P.KyrioV := 1; "_s;
    QTest::newRow("factory") << seven + u"P.KalimaV := 4; P.EidosAkinV := 14;"_s << true << QString();
    QTest::newRow("factory with a hotel") << seven + u"P.KalimaV := 4; P.EidosAkinV := 13;"_s << false
                                          << u"\rMη αποδεκτός συνδυασμός Καλύματος / Είδος Ακινήτου"_s;
    // With nothing set the object is reported as incomplete, and no combination is named.
    QTest::newRow("new object") << QString() << false << u"Ελλειπής Συμπλήρωση!"_s;
}

void TestPropertyScriptModule::scriptChecksTheClassification()
{
    QFETCH(QString, setup);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    TOxalScript script;
    // M starts with an old text on purpose. For the valid row the expected message is empty, which
    // shows that IsValid clears what the caller's variable held before.
    QVERIFY(prepare(script, u"var P: TCorvanePlus_Prop_Class; Ok: Boolean; M: string;\nbegin\n"
                            "  P := TCorvanePlus_Prop_Class.Create;\n  try\n    %1\n    M := 'παλιό';\n"
                            "    Ok := P.IsValid(M);\n  finally\n    P.Free;\n  end;\nend."_s.arg(setup)));
    QCOMPARE(script.variable(u"Ok"_s).toBoolean(), valid);
    QCOMPARE(script.variable(u"M"_s).toString(), message);
}

// The lists fill a script's own lists, their codes read back as integers.
void TestPropertyScriptModule::scriptReadsTheListsWithTheirCodes()
{
    TOxalScript script;
    QVERIFY(prepare(script, uR"(
var P: TCorvanePlus_Prop_Class; B: TCorvanePlus_Baros_Class; L: TStringList;
    Count, Banks, Code, LastBank: Integer; First: string;
begin
  P := TCorvanePlus_Prop_Class.Create;
  B := TCorvanePlus_Baros_Class.Create;
  L := TStringList.Create;
  try
    L.Assign(P.Nomoi);
    Count := L.Count;
    First := P.Nomoi[0];
    Code := P.Nomoi.Objects[25];
    Banks := B.banksList.Count;
    LastBank := B.banksList.Objects[B.banksList.Count - 1];
  finally
    L.Free;
    B.Free;
    P.Free;
  end;
end.)"_s));
    QCOMPARE(script.variable(u"Count"_s).toInteger(), 52);
    QCOMPARE(script.variable(u"First"_s).toString(), u"00000   - Mη ορισθέν - "_s);
    // Place and code are different things: the entry at index 25 carries code 42, and the last of
    // the 101 banks, at index 100, carries 774. Reading the index instead of the attached code
    // would fail here.
    QCOMPARE(script.variable(u"Code"_s).toInteger(), 42);
    QCOMPARE(script.variable(u"Banks"_s).toInteger(), 101);
    QCOMPARE(script.variable(u"LastBank"_s).toInteger(), 774);
}

void TestPropertyScriptModule::scriptCatchesTheConversionError()
{
    TOxalScript script;
    // The text abc stands where a number belongs. The error has to reach the script as
    // EConvertError, by that class name, and before R is set to 'read'; the outer finally still
    // frees P.
    QVERIFY(prepare(script, uR"(
var P: TCorvanePlus_Prop_Class; R: string;
begin
  P := TCorvanePlus_Prop_Class.Create;
  try
    try
      P.ReadFromText('<CORVANE_ΝΟΜΟΣ>abc</CORVANE_ΝΟΜΟΣ>');
      R := 'read';
    except
      on E: EConvertError do R := 'caught';
    end;
  finally
    P.Free;
  end;
end.)"_s));
    QCOMPARE(script.variable(u"R"_s).toString(), u"caught"_s);
}

// What the program hands a form script stays the program's.
void TestPropertyScriptModule::scriptCannotFreeTheProgramsObject()
{
    TCorvanePropObject &global = CorvanePlus_PropObj();
    // A value other than the script variable's starting one, so that V shows the script has read
    // this very object.
    global.data.KyrioV = 2;
    TOxalScript script;
    addModules(script);
    // The variable has to be added before compile(), because the source uses its name without
    // declaring it.
    script.addVariable(u"CorvanePlus_PropObj"_s, u"TCorvanePlus_Prop_Class"_s,
                       TOxalScriptObjects::of(script)->wrap(&global));
    script.setSource(u"var V: Integer;\nbegin\n  V := CorvanePlus_PropObj.KyrioV;\n  CorvanePlus_PropObj.Free;\nend."_s);
    QVERIFY2(script.compile(), qPrintable(script.error().text()));
    // Compiling succeeds and the run fails, so Free is refused when it is executed. V was assigned
    // one statement earlier and keeps its 2, which shows how far the script came.
    QVERIFY(!script.execute());
    QCOMPARE(script.variable(u"V"_s).toInteger(), 2);
    QCOMPARE(&CorvanePlus_PropObj(), &global);
}

void TestPropertyScriptModule::programObjectIsMadeAgainWhenMissing()
{
    Vell_CreateCorvaneObjects();
    // QPointers, because these two must be seen to turn null when the objects are freed below.
    QPointer<TCorvanePropObject> prop = &CorvanePlus_PropObj();
    QPointer<TCorvaneBarosObject> baros = &CorvanePlus_barosObj();
    QCOMPARE(&CorvanePlus_PropObj(), prop.data());
    Vell_FreeCorvaneObjects();
    QVERIFY(!prop && !baros);
    // After the release the accessors make new objects on demand, and these come with their lists
    // filled: 25 kinds of property and 101 banks, the number the script counted above.
    QCOMPARE(CorvanePlus_PropObj().data.EidosAkinitou.size(), 25);
    QCOMPARE(CorvanePlus_barosObj().data.banksList.size(), 101);
}

QTEST_MAIN(TestPropertyScriptModule)
#include "tst_PropertyScriptModule.moc"
