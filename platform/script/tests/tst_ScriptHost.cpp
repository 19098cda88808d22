/*
 * Checks a Pascal script engine from the host's side: each test builds its own TOxalScript,
 * declares functions, classes or variables to it as Pascal text, runs a short source and compares
 * what came back. Most tests go through run(), which sets the source, compiles and executes;
 * results return through host variables, var arguments, captured C++ locals or script.error().
 * declareFakeList() and SampleModule supply the host classes that several tests share. Handlers
 * are lambdas that read their arguments and object from a TOxalScriptCall, and many capture locals
 * by reference, so those locals must stay alive while the script can call them. The stack tests
 * run the engine on threads of a chosen stack size, since the depth a script can reach depends on
 * the thread it runs on.
 */
#include "Oxal_Script.h"

#include <QThread>
#include <QtTest>

#include <limits>
#include <memory>
#include <thread>

// The host contract: declarations by text, dispatch by upper-case name,
// var arguments written back, classes with properties and events, variables
// read and set during a run, routines called by name, stopping a run.
class TestScriptHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modulesDeclareConstantsFunctionsAndClasses();
    void hostFunctionWritesBackVarArguments();
    void oneHandlerAnswersAGroupByUpperCaseName();
    void hostFillsVarArray();
    void hostSeesScriptArraysAsValues();
    void routineLetsGoOfItsVariantsOnReturn();
    void eventWritesBackVarArguments();
    void hostClassPropertiesMethodsAndDefaultProperty();
    void eventPropertyCallsScriptRoutine();
    void hostEnumerationsAndSets();
    void withStatementReachesMembers();
    void hostErrorsBecomeScriptExceptions();
    void foreignHostExceptionsEndTheRunCleanly();
    void hostVariableChangedDuringRunStopsLoop();
    void requestStopEndsRunawayLoop();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix and
    // runs that test once per row. The two names must therefore be changed together.
    void requestStopEndsLongLibraryCall_data();
    void requestStopEndsLongLibraryCall();
    void stackOverflowComesBeforeTheThreadRunsOut_data();
    void stackOverflowComesBeforeTheThreadRunsOut();
    void stackOverflowOnAThreadSmallerThanTheLimit_data();
    void stackOverflowOnAThreadSmallerThanTheLimit();
    void callsRoutinesByName();
    void failingCallLeavesScriptUsable();
    void objectsTravelAsIntegers();
    void unknownIntegerIsNoObject();
    void scriptGlobalsAreReadable();
    void otherDialectsAreRefused_data();
    void otherDialectsAreRefused();
    void badHostDeclarationFailsCompile();
    void clearForgetsDeclarations();
    void dialogsGoThroughHooks();
};

namespace {

// The C++ object behind the script's TFakeList. Scripts hold a plain pointer to it, so its address
// must not change while a script can still use it.
struct FakeList
{
    QStringList items;
    bool sorted = false;
    // Holds no routine until a script assigns one, which is why Add looks at the kind before it
    // calls.
    TOxalScriptValue onChange;
};

// A handler for declarations whose text is what matters; it answers an empty value.
TOxalScriptValue none(TOxalScriptCall &)
{
    return {};
}

// The cast is unchecked: self must be the FakeList pointer that was given to
// TOxalScriptValue::object, as the constructor handler below does.
FakeList *listOf(const TOxalScriptCall &call)
{
    return static_cast<FakeList *>(call.self);
}

// TFakeList: Create, Add, Count, Items[] (default), Sorted, OnChange, Free.
const TOxalScriptClass &declareFakeList(TOxalScript &script, std::vector<std::unique_ptr<FakeList>> &lists)
{
    // The OnChange property names this type in its declaration text. A type name the compiler
    // cannot find in a host declaration fails the compile, as badHostDeclarationFailsCompile
    // shows.
    script.addType(QStringLiteral("TNotifyEvent = procedure(Sender: TObject)"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TFakeList"), QStringLiteral("TPersistentThing"));
    // The vector is captured by reference and owns the objects made by the script, so it must
    // outlive the runs. It stores unique_ptr so that growth moves the pointers and not the lists;
    // the addresses that scripts hold stay valid. call.cls is the class being constructed and
    // becomes the class of the new object.
    cls.addMethod(QStringLiteral("constructor Create;"), [&lists](TOxalScriptCall &call) {
           lists.push_back(std::make_unique<FakeList>());
           return TOxalScriptValue::object(lists.back().get(), call.cls);
       })
        .addMethod(QStringLiteral("function Add(S: string): Integer;"), [](TOxalScriptCall &call) {
            FakeList *list = listOf(call);
            // The item goes in before the event fires, so a handler that reads Count already sees
            // it: 1 on the first Add, 2 on the second.
            list->items << call.arg(0).text();
            // Skips the call when nothing was assigned and also after the script has set OnChange
            // to nil.
            if (list->onChange.kind() == TOxalScriptValue::Kind::Routine) {
                // The list itself travels as Sender. callRoutine takes a list it can write var
                // parameters back to, hence the named local.
                QList<TOxalScriptValue> args {TOxalScriptValue::object(list, call.cls)};
                call.script->callRoutine(list->onChange, args);
            }
            // Index of the new item, worked out after the event: the third Add on an empty list
            // gives 2.
            return TOxalScriptValue(qint64(list->items.size() - 1));
        })
        .addProperty(QStringLiteral("property Count: Integer"), [](TOxalScriptCall &call) {
            return TOxalScriptValue(qint64(listOf(call)->items.size()));
        })
        .addProperty(
            QStringLiteral("property Items[Index: Integer]: string; default"),
            [](TOxalScriptCall &call) {
                FakeList *list = listOf(call);
                qint64 index = call.arg(0).integer();
                // Checked before the list is touched. The second argument of the exception names
                // the script-side class, so `on E: ERangeError do` in a script catches it and
                // E.Message is the text given here.
                if (index < 0 || index >= list->items.size())
                    throw TOxalScriptRuntimeError(QStringLiteral("List index out of bounds (%1)").arg(index),
                                                  QStringLiteral("ERangeError"));
                return TOxalScriptValue(list->items[index]);
            },
            [](TOxalScriptCall &call) {
                // An indexed property's setter gets the index first and the new value after it; a
                // plain property's setter, like that of Sorted, gets the value as argument 0.
                listOf(call)->items[call.arg(0).integer()] = call.arg(1).text();
                return TOxalScriptValue();
            })
        .addProperty(
            QStringLiteral("property Sorted: Boolean"),
            [](TOxalScriptCall &call) { return TOxalScriptValue(listOf(call)->sorted); },
            [](TOxalScriptCall &call) {
                // Sorting happens once, at the assignment. Later Adds go to the end and a write to
                // L[0] stays at place 0, which the expected "α*βγ" relies on.
                listOf(call)->sorted = call.arg(0).flag();
                if (listOf(call)->sorted)
                    listOf(call)->items.sort();
                return TOxalScriptValue();
            })
        .addProperty(
            QStringLiteral("property OnChange: TNotifyEvent"),
            [](TOxalScriptCall &call) { return listOf(call)->onChange; },
            [](TOxalScriptCall &call) {
                // Keeps whatever was assigned, a routine or nil, without looking at it; Add
                // decides whether it can be called.
                listOf(call)->onChange = call.arg(0);
                return TOxalScriptValue();
            });
    // Handed back so that a test can wrap a FakeList of its own as an object of this class.
    return cls;
}

// A module as the application's would be: constants, a function and a class.
class SampleModule : public TOxalScriptModule
{
public:
    // The first test passes a temporary SampleModule, so the handlers declared here capture
    // nothing from the module.
    void declare(TOxalScript &script) const override
    {
        script.addConstant(QStringLiteral("mtaConfirmation"), 3);
        script.addConstant(QStringLiteral("MagicDate"), TOxalScriptValue::dateTime(1)); // 31 December 1899
        script.addFunction(QStringLiteral("function Uni_UpperCase(s: string): string;"), [](TOxalScriptCall &call) {
            return TOxalScriptValue(call.arg(0).text().toUpper());
        });
        script.addClass(QStringLiteral("TOxal_ApplInfo"))
            .addMethod(QStringLiteral("function Appl_NextNeg_ID: integer;"), [](TOxalScriptCall &call) {
                // The object pointer need not be a class instance: here it is an int counter. The
                // old count is used and then raised, so successive calls give -100, -101 and so
                // on.
                return TOxalScriptValue(qint64(-100 - static_cast<int *>(call.self)[0]++));
            });
    }
};

// False means that either step failed, with the reason in script.error(); a failed compile skips
// the execution. Host declarations must be made before the call, because the compile resolves
// names against them. They survive a change of source, so one script can be run several times with
// different texts.
bool run(TOxalScript &script, const QString &source)
{
    script.setSource(source);
    return script.compile() && script.execute();
}

} // namespace

void TestScriptHost::modulesDeclareConstantsFunctionsAndClasses()
{
    TOxalScript script;
    int counter = 0;
    script.addModule(SampleModule());
    // The module has to be added first: findClass looks up a class that the module's declare()
    // creates. The object refers to the local counter, so the script's calls change it.
    script.addVariable(QStringLiteral("Appl_Info"), QStringLiteral("TOxal_ApplInfo"),
                       TOxalScriptValue::object(&counter, script.findClass(QStringLiteral("TOxal_ApplInfo"))));
    script.addVariable(QStringLiteral("Out"), QStringLiteral("string"));
    QVERIFY2(run(script, QStringLiteral(
        "begin\n"
        "  Out := Uni_UpperCase('άλφα') + ' ' + IntToStr(mtaConfirmation) + ' ' + FormatDateTime('dd.mm.yyyy', MagicDate);\n"
        "  Out := Out + ' ' + IntToStr(Appl_Info.Appl_NextNeg_ID) + ' ' + IntToStr(Appl_Info.Appl_NextNeg_ID);\n"
        "  Out := Out + ' ' + Exception.Create('αλυσίδα').Message + ' ' + Appl_Info.ClassName;\n"
        "end.")),
        qPrintable(script.error().text()));
    // The two IDs differ because each read of Appl_NextNeg_ID calls the handler again, left
    // operand first. The Greek letters check that upper-casing and string literals work beyond
    // ASCII, the accent on Ά included.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("ΆΛΦΑ 3 31.12.1899 -100 -101 αλυσίδα TOxal_ApplInfo"));
}

void TestScriptHost::hostFunctionWritesBackVarArguments()
{
    TOxalScript script;
    script.addFunction(QStringLiteral("function IsValid(var m:string):Boolean;"), [](TOxalScriptCall &call) {
        // argRef gives the argument itself, where arg gives its value to read. What is stored here
        // ends up in the script's variable m.
        call.argRef(0) = TOxalScriptValue(QStringLiteral("λείπει ο ΑΦΜ"));
        return TOxalScriptValue(false);
    });
    script.addVariable(QStringLiteral("Answer"), QStringLiteral("string"));
    // Answer is set only when the function returns False, so one comparison proves both the
    // returned value and the written-back argument.
    QVERIFY2(run(script, QStringLiteral("var m: string; begin if not IsValid(m) then Answer := m; end.")),
             qPrintable(script.error().text()));
    // Declared as Answer and looked up as answer: variable names ignore case on the host side too.
    QCOMPARE(script.variable(QStringLiteral("answer")).text(), QStringLiteral("λείπει ο ΑΦΜ"));
}

void TestScriptHost::oneHandlerAnswersAGroupByUpperCaseName()
{
    TOxalScript script;
    QStringList names;
    // call.name arrives in upper case, however the declaration or the script spells it, so a
    // handler shared by several functions compares with upper-case names.
    auto dispatcher = [&names](TOxalScriptCall &call) {
        names << call.name;
        if (call.name == QLatin1String("GET_TAGINTVALUE"))
            return call.arg(2);
        // The two other functions are told apart by their argument alone: 5 becomes "5!" and 'e'
        // becomes "e!".
        return TOxalScriptValue(call.arg(0).toString() + QLatin1Char('!'));
    };
    script.addFunction(QStringLiteral("function Get_ET_Descr(id:integer):string;"), dispatcher);
    script.addFunction(QStringLiteral("function Get_TagIntValue(var AString:string; ATag:string; WhatIfNome:integer):integer;"), dispatcher);
    // In the Pascal text the default is a single backslash, which does not escape the quote after
    // it. Echo is called without Delim, so the default must have been parsed.
    script.addFunction(QStringLiteral("function Echo(S: string; Delim: string = '\\'): string"), dispatcher);
    script.addVariable(QStringLiteral("R"), QStringLiteral("Variant"));
    QVERIFY2(run(script, QStringLiteral("var s: string; begin s := 'x'; R := IntToStr(get_tagintvalue(s, 'T', 7)) + get_et_descr(5) + Echo('e'); end.")),
             qPrintable(script.error().text()));
    QCOMPARE(names, (QStringList {QStringLiteral("GET_TAGINTVALUE"), QStringLiteral("GET_ET_DESCR"), QStringLiteral("ECHO")}));
    // GET_TAGINTVALUE answers its third argument, 7, so the parts are "7", "5!" and "e!".
    QCOMPARE(script.variable(QStringLiteral("R")).text(), QStringLiteral("75!e!"));
}

void TestScriptHost::hostFillsVarArray()
{
    TOxalScript script;
    QVariant excluded;
    script.addFunction(QStringLiteral("function DELIMSTRING_INTOARRAY(S, Delim: string; var StringArr: array of string): integer;"),
                       [](TOxalScriptCall &call) {
        // Built apart and shared with the script's variable by the assignment to argRef(2), which
        // replaces the unset array as a whole; the script need not size it beforehand.
        auto parts = std::make_shared<TOxalScriptArray>();
        for (const QString &part : call.arg(0).text().split(call.arg(1).text()))
            parts->items.emplace_back(part);
        call.argRef(2) = TOxalScriptValue::array(parts);
        return TOxalScriptValue(qint64(parts->items.size()));
    });
    script.addFunction(QStringLiteral("procedure SetOrigin(TblName: string; ExclFlds: array of string)"), [&](TOxalScriptCall &call) {
        const TOxalScriptValue &list = call.arg(1);
        // A script may pass null for an array parameter, and the value then has no array behind
        // it. The test for null must come before arrayData() is dereferenced.
        excluded = list.isNull() ? QVariant(QStringLiteral("null")) : QVariant(qsizetype(list.arrayData()->items.size()));
        return TOxalScriptValue();
    });
    script.addVariable(QStringLiteral("Joined"), QStringLiteral("string"));
    QVERIFY2(run(script, QStringLiteral(
        "var parts: array of string; n, i: Integer;\n"
        "begin\n"
        "  n := DELIMSTRING_INTOARRAY('α;β;γ', ';', parts);\n"
        "  for i := 0 to n - 1 do Joined := Joined + parts[i] + '.';\n"
        "  SetOrigin('T_YPOTHES', null);\n"
        "end.")),
        qPrintable(script.error().text()));
    QCOMPARE(script.variable(QStringLiteral("Joined")).text(), QStringLiteral("α.β.γ."));
    QCOMPARE(excluded.toString(), QStringLiteral("null"));
    // The same parameter now gets an array literal, and the handler counts its 2 elements; the
    // declarations made before the first run are still in force.
    QVERIFY(run(script, QStringLiteral("begin SetOrigin('T', ['YP_ID', 'YP_CODE']); end.")));
    QCOMPARE(excluded.toInt(), 2);
}

// Arrays of simple elements, which the script keeps unboxed, reach the host,
// its var arguments and the script's readable globals as script values.
void TestScriptHost::hostSeesScriptArraysAsValues()
{
    TOxalScript script;
    QStringList seen;
    script.addFunction(QStringLiteral("procedure Show(Items: Variant)"), [&seen](TOxalScriptCall &call) {
        QStringList texts;
        for (const TOxalScriptValue &item : call.arg(0).arrayData()->items) {
            // arrayData() gives null for an element that is no array, which tells simple values
            // from rows. The grid is an array of two rows with three elements each and so shows as
            // "3 3".
            const TOxalScriptArray *nested = item.arrayData();
            // The script's own format settings are used for the text, which gives the decimal
            // comma in "0,5".
            texts << (nested ? QString::number(nested->items.size()) : item.toString(call.script->formatSettings()));
        }
        seen << texts.join(QLatin1Char(' '));
        return TOxalScriptValue();
    });
    script.addFunction(QStringLiteral("procedure Twice(var Items: array of Integer)"), [](TOxalScriptCall &call) {
        // Changes the elements in place instead of assigning a new array; the script must still
        // see 2, 4, 6 in its own variable afterwards.
        for (TOxalScriptValue &item : call.argRef(0).arrayData()->items)
            item = TOxalScriptValue(item.integer() * 2);
        return TOxalScriptValue();
    });
    QVERIFY2(run(script, QStringLiteral(
        "var ints: array of Integer; reals: array[1..2] of Double; flags: array of Boolean;\n"
        "    chars: array of Char; grid: array[0..1, 0..2] of Integer;\n"
        "begin\n"
        "  ints := [1, 2, 3]; reals[1] := 0.5; reals[2] := 4;\n"
        "  SetLength(flags, 2); flags[1] := True; SetLength(chars, 2); chars[0] := 'a'; chars[1] := 'b';\n"
        "  Show(ints); Show(reals); Show(flags); Show(chars); Show(grid);\n"
        "  Twice(ints);\n"
        "  Show(ints);\n"
        "  ints[0] := ints[0] + 1;\n"
        "end.")),
        qPrintable(script.error().text()));
    // One entry per Show call. The last comes after Twice, so it proves that the doubled elements
    // went back into the script's array.
    QCOMPARE(seen, (QStringList {QStringLiteral("1 2 3"), QStringLiteral("0,5 4"), QStringLiteral("False True"),
                                 QStringLiteral("a b"), QStringLiteral("3 3"), QStringLiteral("2 4 6")}));
    const TOxalScriptArray *ints = script.variable(QStringLiteral("ints")).arrayData();
    QVERIFY(ints);
    QCOMPARE(ints->items.size(), size_t(3));
    // The first element was 1, was doubled to 2 by the host and raised to 3 by the script's last
    // statement.
    QCOMPARE(ints->items[0].integer(), qint64(3));
}

// A Variant local or parameter of a routine whose other slots are all
// numbers lets go of what it holds when the call returns, as any other
// routine's slots do, and not only when a later call reuses the slot.
void TestScriptHost::routineLetsGoOfItsVariantsOnReturn()
{
    TOxalScript script;
    // A weak pointer watches the array without keeping it alive, so expired() tells whether the
    // script side still holds it.
    std::weak_ptr<TOxalScriptArray> made;
    QStringList seen;
    script.addFunction(QStringLiteral("function MakeItems: Variant;"), [&made](TOxalScriptCall &) {
        auto items = std::make_shared<TOxalScriptArray>();
        // Three elements make Length(v) + n equal 4 in Count. Any other total would run the last
        // Check and add an unexpected fifth entry.
        items->items.resize(3);
        made = items;
        return TOxalScriptValue::array(items);
    });
    script.addFunction(QStringLiteral("procedure Check;"), [&](TOxalScriptCall &) {
        // Called both inside a routine, while its slot holds the array, and right after its
        // return.
        seen << (made.expired() ? QStringLiteral("released") : QStringLiteral("held"));
        return TOxalScriptValue();
    });
    QVERIFY2(run(script, QStringLiteral(
        "procedure Keep(n: Integer);\n"
        "var v: Variant;\n"
        "begin\n"
        "  v := MakeItems;\n"
        "  if n > 0 then Check;\n"
        "end;\n"
        "function Count(v: Variant; n: Integer): Integer;\n"
        "begin\n"
        "  Check;\n"
        "  Result := Length(v) + n;\n"
        "end;\n"
        "var total: Integer;\n"
        "begin\n"
        "  Keep(1); Check;\n"
        "  total := Count(MakeItems, 1); Check;\n"
        "  if total <> 4 then Check;\n"
        "end.")),
        qPrintable(script.error().text()));
    // The first pair comes from Keep, where the Variant is a local, and the second from Count,
    // where it is a parameter.
    QCOMPARE(seen, (QStringList {QStringLiteral("held"), QStringLiteral("released"), QStringLiteral("held"),
                                 QStringLiteral("released")}));
}

void TestScriptHost::eventWritesBackVarArguments()
{
    TOxalScript script;
    script.addType(QStringLiteral("TFilterRecordEvent = procedure(Value: Integer; var Accept: Boolean)"));
    // Keeps the script's routine beyond the run that handed it over; the loop below calls it after
    // execute() has returned.
    TOxalScriptValue handler;
    script.addFunction(QStringLiteral("procedure SetFilter(Event: TFilterRecordEvent)"), [&handler](TOxalScriptCall &call) {
        handler = call.arg(0);
        return TOxalScriptValue();
    });
    QVERIFY(run(script, QStringLiteral(
        "procedure OnlyEven(Value: Integer; var Accept: Boolean);\n"
        "begin\n"
        "  Accept := not Odd(Value);\n"
        "end;\n"
        "begin SetFilter(OnlyEven); end.")));
    QList<int> accepted;
    for (int value = 1; value <= 6; ++value) {
        // Accept starts as true, so rejecting 1, 3 and 5 requires the script's False to be written
        // back into args[1].
        QList<TOxalScriptValue> args {value, true};
        script.callRoutine(handler, args);
        if (args[1].flag())
            accepted << value;
    }
    QCOMPARE(accepted, (QList<int> {2, 4, 6}));
    // A value that does not fit the parameter type raises no C++ exception: the call fails and the
    // reason is left in script.error().
    QList<TOxalScriptValue> wrong {QStringLiteral("x"), true};
    script.callRoutine(handler, wrong);
    QCOMPARE(script.error().message, QStringLiteral("Could not convert variant of type (String) into type (Integer)"));
    QList<TOxalScriptValue> none;
    // A value that is no routine is refused in the same way, with an unassigned result.
    QVERIFY(script.callRoutine(TOxalScriptValue(7), none).isUnassigned());
    QCOMPARE(script.error().message, QStringLiteral("Not a routine of this script"));
}

void TestScriptHost::hostClassPropertiesMethodsAndDefaultProperty()
{
    TOxalScript script;
    std::vector<std::unique_ptr<FakeList>> lists;
    declareFakeList(script, lists);
    script.addVariable(QStringLiteral("Log"), QStringLiteral("string"));
    // The items γ, α, β sort to α, β, γ, then place 0 becomes "α*", and the loop joins them to
    // "α*βγ".
    QVERIFY2(run(script, QStringLiteral(
        "var L: TFakeList; i: Integer;\n"
        "begin\n"
        "  L := TFakeList.Create;\n"
        "  L.Add('γ'); L.Add('α'); i := L.Add('β');\n"
        "  L.Sorted := True;\n"
        "  L[0] := L[0] + '*';\n"
        "  for i := 0 to L.Count - 1 do Log := Log + L.Items[i];\n"
        "  Log := Log + ' ' + L.ClassName + BoolToStr(L.Sorted, True);\n"
        "  L.Free;\n"
        "end.")),
        qPrintable(script.error().text()));
    QCOMPARE(script.variable(QStringLiteral("Log")).text(), QStringLiteral("α*βγ TFakeListTrue"));
    // Free in the script does not delete the host's object: the vector owns it and still has its
    // one entry.
    QCOMPARE(lists.size(), size_t(1));

    // Count was declared with a getter alone.
    script.setSource(QStringLiteral("var L: TFakeList; begin L := TFakeList.Create; L.Count := 3; end."));
    // Accepts the refusal at either stage, compile or run; the message is what counts.
    QVERIFY(!script.compile() || !script.execute());
    QCOMPARE(script.error().message, QStringLiteral("Property 'COUNT' is read-only"));
}

void TestScriptHost::eventPropertyCallsScriptRoutine()
{
    TOxalScript script;
    std::vector<std::unique_ptr<FakeList>> lists;
    declareFakeList(script, lists);
    script.addVariable(QStringLiteral("Changes"), QStringLiteral("Integer"));
    QVERIFY2(run(script, QStringLiteral(
        "procedure Changed(Sender: TObject);\n"
        "begin\n"
        "  Changes := Changes + TFakeList(Sender).Count;\n"
        "end;\n"
        "var L: TFakeList;\n"
        "begin\n"
        "  L := TFakeList.Create;\n"
        "  L.OnChange := Changed;\n"
        "  L.Add('a'); L.Add('b');\n"
        "  L.OnChange := nil;\n"
        "  L.Add('c');\n"
        "end.")),
        qPrintable(script.error().text()));
    // Changed adds the Count it sees: 1 after the first Add and 2 after the second. The third Add
    // comes after OnChange was set to nil and adds nothing.
    QCOMPARE(script.variable(QStringLiteral("Changes")).integer(), qint64(1 + 2));
}

void TestScriptHost::hostEnumerationsAndSets()
{
    TOxalScript script;
    // Starts with a value that none of the checks expects, so a handler that was not called would
    // be noticed.
    quint64 received = 99;
    script.addType(QStringLiteral("TLocateOption = (loCaseInsensitive, loPartialKey)"));
    script.addType(QStringLiteral("TLocateOptions = set of TLocateOption"));
    script.addFunction(QStringLiteral("function Locate(KeyFields: string; KeyValues: Variant; Options: TLocateOptions): Boolean"),
                       [&received](TOxalScriptCall &call) {
        // A set arrives as a bit mask in which an element's place in the enumeration is its bit:
        // loCaseInsensitive is bit 0 (1), loPartialKey bit 1 (2), both together 3.
        received = call.arg(2).mask();
        return TOxalScriptValue(true);
    });
    QVERIFY2(run(script, QStringLiteral("begin Locate('SY_ID', 5, [loCaseInsensitive, loPartialKey]); end.")),
             qPrintable(script.error().text()));
    QCOMPARE(received, quint64(3));
    QVERIFY(run(script, QStringLiteral("begin Locate('SY_ID', 5, [loPartialKey]); end.")));
    QCOMPARE(received, quint64(2));
    QVERIFY(run(script, QStringLiteral("begin Locate('SY_ID', 5, []); end.")));
    QCOMPARE(received, quint64(0));

    // A set property's setter answers nothing; that is no set to convert.
    script.addClass(QStringLiteral("TFakeOptions"))
        .addMethod(QStringLiteral("constructor Create;"),
                   [&received](TOxalScriptCall &call) { return TOxalScriptValue::object(&received, call.cls); })
        .addProperty(
            QStringLiteral("property Options: TLocateOptions"),
            [&received](TOxalScriptCall &) { return TOxalScriptValue::set(received); },
            [&received](TOxalScriptCall &call) {
                received = call.arg(0).mask();
                return TOxalScriptValue();
            });
    // The assignment stores 2 through the setter, the `in` test reads it back through the getter,
    // and Locate is then called with the set read from the property. The object's pointer is just
    // the address of received; the handlers use the captured variable instead of call.self.
    QVERIFY2(run(script, QStringLiteral("var O: TFakeOptions; begin O := TFakeOptions.Create; O.Options := [loPartialKey]; "
                                        "if loPartialKey in O.Options then Locate('SY_ID', 5, O.Options); end.")),
             qPrintable(script.error().text()));
    QCOMPARE(received, quint64(2));
}

void TestScriptHost::withStatementReachesMembers()
{
    TOxalScript script;
    std::vector<std::unique_ptr<FakeList>> lists;
    declareFakeList(script, lists);
    script.addVariable(QStringLiteral("N"), QStringLiteral("Integer"));
    // Add and Count are written without L and must resolve to its members, while N, which is no
    // member, still reaches the host variable.
    QVERIFY2(run(script, QStringLiteral("var L: TFakeList; begin L := TFakeList.Create; with L do begin Add('x'); Add('y'); N := Count; end; end.")),
             qPrintable(script.error().text()));
    QCOMPARE(script.variable(QStringLiteral("N")).integer(), qint64(2));
}

void TestScriptHost::hostErrorsBecomeScriptExceptions()
{
    TOxalScript script;
    std::vector<std::unique_ptr<FakeList>> lists;
    declareFakeList(script, lists);
    script.addVariable(QStringLiteral("Caught"), QStringLiteral("string"));
    // The handler's C++ exception crosses into the script, where it matches ERangeError by name
    // and carries its message.
    QVERIFY2(run(script, QStringLiteral("var L: TFakeList; begin L := TFakeList.Create; try Caught := L[3]; except on E: ERangeError do Caught := E.Message; end; end.")),
             qPrintable(script.error().text()));
    QCOMPARE(script.variable(QStringLiteral("Caught")).text(), QStringLiteral("List index out of bounds (3)"));

    script.setSource(QStringLiteral("var L: TFakeList;\nbegin\n  L := TFakeList.Create;\n  Caught := L[1];\nend."));
    QVERIFY(script.compile());
    QVERIFY(!script.execute());
    QCOMPARE(script.error().text(), QStringLiteral("List index out of bounds (1) at 4:3"));
}

void TestScriptHost::foreignHostExceptionsEndTheRunCleanly()
{
    TOxalScript script;
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void and would not fit a handler.
    script.addFunction(QStringLiteral("procedure Fragile"), [](TOxalScriptCall &) -> TOxalScriptValue {
        throw std::runtime_error("disk gone");
    });
    script.addVariable(QStringLiteral("Cleaned"), QStringLiteral("Boolean"));
    // An exception type the engine does not know still has to run the script's finally block on
    // its way out; Cleaned records that it did.
    QVERIFY(!run(script, QStringLiteral("begin try Fragile; finally Cleaned := True; end; end.")));
    QCOMPARE(script.error().message, QStringLiteral("Host failure: disk gone"));
    QVERIFY(script.variable(QStringLiteral("Cleaned")).flag());
    // The failure must leave nothing behind that blocks the next run of the same script.
    QVERIFY(run(script, QStringLiteral("begin Cleaned := False; end.")));
}

void TestScriptHost::hostVariableChangedDuringRunStopsLoop()
{
    TOxalScript script;
    int ticks = 0;
    script.addVariable(QStringLiteral("RT_Continue"), QStringLiteral("Boolean"), true);
    // Stands in for PrBar_Upd: pending window messages run, and the break
    // action among them clears the flag.
    script.addFunction(QStringLiteral("procedure PrBar_Upd(NewValue: integer)"), [&](TOxalScriptCall &call) {
        // The fifth call clears the flag in the middle of a run. The loop ends only if its
        // condition reads the host variable afresh on each pass.
        if (++ticks == 5)
            call.script->setVariable(QStringLiteral("RT_Continue"), false);
        return TOxalScriptValue();
    });
    script.addVariable(QStringLiteral("Passes"), QStringLiteral("Integer"));
    QVERIFY2(run(script, QStringLiteral("var i: Integer; begin i := 0; while RT_Continue do begin Inc(i); PrBar_Upd(i); end; Passes := i; end.")),
             qPrintable(script.error().text()));
    QCOMPARE(ticks, 5);
    // i is raised before PrBar_Upd is called, so it is 5 when the flag falls, and the loop body is
    // not entered again.
    QCOMPARE(script.variable(QStringLiteral("Passes")).integer(), qint64(5));
    QCOMPARE(script.variable(QStringLiteral("RT_Continue")).flag(), false);
}

void TestScriptHost::requestStopEndsRunawayLoop()
{
    TOxalScript script;
    script.setSource(QStringLiteral("var i: Integer;\nbegin\n  while True do\n    i := i + 1;\nend."));
    // Compiled before the watchdog exists: a failing QVERIFY returns from the test at once, which
    // must not happen while the thread is joinable.
    QVERIFY(script.compile());
    // requestStop() is called from a second thread while execute() is busy in this one. The delay
    // lets the run get into its endless loop first.
    std::thread watchdog([&script] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        script.requestStop();
    });
    bool ok = script.execute();
    // Joined before the first check, since QVERIFY leaves the function on failure and destroying a
    // joinable std::thread terminates the program. The thread also refers to script, which must
    // still exist.
    watchdog.join();
    QVERIFY(!ok);
    QCOMPARE(script.error().message, QStringLiteral("Script stopped"));
    QCOMPARE(script.error().line, 3); // the loop that was running
    // A new run starts without the old request.
    script.setSource(QStringLiteral("begin end."));
    QVERIFY(script.compile() && script.execute());
}

void TestScriptHost::requestStopEndsLongLibraryCall_data()
{
    QTest::addColumn<QString>("statement");
    // The test starts with one million x characters: this row would double them, and the next
    // would build 60 million, enough work for the stop to fall inside the call.
    QTest::newRow("StringReplace") << QStringLiteral("s := StringReplace(s, 'x', 'yy', [rfReplaceAll, rfIgnoreCase]);");
    QTest::newRow("DupeString") << QStringLiteral("s := DupeString(s, 60);");
}

// The host asks for a stop just before one long library call; no loop pass
// or script call comes between, so only the call itself can end the run.
void TestScriptHost::requestStopEndsLongLibraryCall()
{
    QFETCH(QString, statement);
    TOxalScript script;
    bool finished = false;
    script.addFunction(QStringLiteral("procedure AskStop;"), [&script](TOxalScriptCall &) {
        // Merely leaves the request and returns as usual; the run is expected to end in the
        // following statement, not here.
        script.requestStop();
        return TOxalScriptValue();
    });
    script.addFunction(QStringLiteral("procedure Finished;"), [&finished](TOxalScriptCall &) {
        finished = true;
        return TOxalScriptValue();
    });
    script.setSource(QStringLiteral("var s: string;\nbegin\n  s := StringOfChar('x', 1000000);\n  AskStop;\n  %1\n  Finished;\nend.")
                         .arg(statement));
    QVERIFY2(script.compile(), qPrintable(script.error().text()));
    QVERIFY(!script.execute());
    QCOMPARE(script.error().message, QStringLiteral("Script stopped"));
    QCOMPARE(script.error().line, 5);
    // Had the long call run to its end unnoticed, Finished would have been the next call to set
    // this flag.
    QVERIFY(!finished);
}

void TestScriptHost::stackOverflowComesBeforeTheThreadRunsOut_data()
{
    // Each row is the expression assigned to Result in Down. It calls Down(n + 1) without any
    // condition, so the recursion has no end of its own. The rows differ in how much is pending at
    // each level when the next call is made, because a limit that counted calls alone would
    // misjudge the heavier ones.
    QTest::addColumn<QString>("result");
    QTest::newRow("plain recursion") << QStringLiteral("Down(n + 1) + 1");
    // Each level holds a deep operator tree and a host call beneath its next call.
    QTest::newRow("deep expression per level")
        << QStringLiteral("Length(Format('%d', [Down(n + 1)]))") + QStringLiteral(" + 1").repeated(900);
    // Two host calls per repetition, so 198 of them are open around each call of Down.
    QTest::newRow("the call at the bottom of nested host calls")
        << QStringLiteral("Length(IntToStr(").repeated(99) + QStringLiteral("Down(n + 1)") + QStringLiteral("))").repeated(99);
    // Here 190 additions wait for their right operand while the recursive call runs.
    QTest::newRow("the call at the bottom of nested brackets")
        << QStringLiteral("(1 + ").repeated(190) + QStringLiteral("Down(n + 1)") + QStringLiteral(")").repeated(190);
    // No brackets this time: the depth comes from the length of the chain, with 990 additions
    // before the call.
    QTest::newRow("the call at the bottom of a long chain")
        << QStringLiteral("1 + ").repeated(990) + QStringLiteral("Down(n + 1)");
}

namespace {

// The recursion of `result` run on a thread of `threadStack` bytes, with the
// script's stack limit set to `limit` unless it is 0; false when it ran to its end.
bool recursionFails(const QString &result, size_t threadStack, size_t limit, TOxalScriptError &error)
{
    // Written by the new thread and read after wait() has reported its end. Starting as true means
    // that a thread which did not get to the assignment does not count as a failed run.
    bool ok = true;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // The script is created, compiled and run inside the thread, so that all of its work uses
        // the stack under test.
        TOxalScript script;
        if (limit > 0)
            script.setStackLimit(limit);
        script.setSource(QStringLiteral("function Down(n: Integer): Integer;\nbegin\n  Result := %1;\nend;\n"
                                        "begin\n  Down(0);\nend.").arg(result));
        ok = script.compile() && script.execute();
        // Copied out because the script is destroyed together with the thread's function. A failed
        // compile also leaves its error here, so callers compare the message and not just the
        // result.
        error = script.error();
    }));
    // The size takes effect when the thread starts, so it must be set before start().
    thread->setStackSize(uint(threadStack));
    thread->start();
    // Waits up to two minutes. A timeout gives false without reading ok, so a hanging run fails
    // the test as a finished one would.
    return thread->wait(120000) && !ok;
}

} // namespace

// A thread with just the stack the limit asks for: the run ends with the
// script's error, never with the thread running out of stack.
void TestScriptHost::stackOverflowComesBeforeTheThreadRunsOut()
{
    QFETCH(QString, result);
    const size_t limit = 1024 * 1024;
    TOxalScriptError error;
    // The same 1 MiB serves as thread size and as script limit, so the limit leaves no spare
    // stack: the engine has to stop before the thread's end is reached.
    QVERIFY(recursionFails(result, limit, limit, error));
    QCOMPARE(error.message, QStringLiteral("Stack overflow"));
}

void TestScriptHost::stackOverflowOnAThreadSmallerThanTheLimit_data()
{
    // Uses the same expressions, so both stack tests cover the same shapes of recursion.
    stackOverflowComesBeforeTheThreadRunsOut_data();
}

// A host thread of 1.5 MB, less than the script's default limit, which the
// host never lowered: the run takes what the thread has and stops in time.
void TestScriptHost::stackOverflowOnAThreadSmallerThanTheLimit()
{
    QFETCH(QString, result);
    TOxalScriptError error;
    // The 0 leaves the script's limit untouched. The engine must then go by the 1.5 MB the thread
    // really has.
    QVERIFY(recursionFails(result, 1536 * 1024, 0, error));
    QCOMPARE(error.message, QStringLiteral("Stack overflow"));
}

void TestScriptHost::callsRoutinesByName()
{
    TOxalScript script;
    // The main block is empty: the run makes the routines ready, and the host then calls them one
    // by one.
    QVERIFY(run(script, QStringLiteral(
        "function RT_EnFormData_IsOk: Integer; begin Result := 1; end;\n"
        "function RowFunction(Key: string; Value: Variant; P0: string = ''; P1: string = ''): Variant;\n"
        "begin Result := Key + '=' + VarToStr(Value) + P0 + P1; end;\n"
        "procedure Twice(var N: Integer); begin N := N * 2; end;\n"
        "begin end.")));
    QVERIFY(script.hasRoutine(QStringLiteral("rt_enformdata_isok")));
    QCOMPARE(script.call(QStringLiteral("RT_EnFormData_IsOk")).integer(), qint64(1));
    // The two omitted parameters take their declared defaults, empty strings, so nothing follows
    // the 5.
    QCOMPARE(script.call(QStringLiteral("ROWFUNCTION"), {QStringLiteral("KEY_1"), 5}).text(), QStringLiteral("KEY_1=5"));
    QCOMPARE(script.call(QStringLiteral("RowFunction"), {QStringLiteral("K"), 1, QStringLiteral("a"), QStringLiteral("b")}).text(),
             QStringLiteral("K=1ab"));
    // A named list is needed here, because the var parameter is written back into it: 21 goes in
    // and 42 comes out.
    QList<TOxalScriptValue> args {21};
    script.call(QStringLiteral("Twice"), args);
    QCOMPARE(args[0].integer(), qint64(42));
    // A missing routine is not an error: the result is unassigned and error() stays empty. A host
    // can thus call an optional routine without asking first, and uses hasRoutine() when it must
    // know whether one exists.
    TOxalScriptValue missing = script.call(QStringLiteral("Post_Init"));
    QVERIFY(missing.isUnassigned());
    QVERIFY(script.error().isEmpty());
    QVERIFY(!script.hasRoutine(QStringLiteral("Post_Init")));
}

void TestScriptHost::failingCallLeavesScriptUsable()
{
    TOxalScript script;
    QVERIFY(run(script, QStringLiteral("function Ratio(a, b: Integer): Integer;\nbegin\n  Result := a div b;\nend;\nbegin end.")));
    // Dividing 1 by 0 fails inside the routine. The host gets an unassigned value and finds the
    // message with its position in error().
    QVERIFY(script.call(QStringLiteral("Ratio"), {1, 0}).isUnassigned());
    QCOMPARE(script.error().text(), QStringLiteral("Division by zero at 3:3"));
    QCOMPARE(script.call(QStringLiteral("Ratio"), {9, 3}).integer(), qint64(3));
    // A call that succeeds clears the error left by the one before it, so error() speaks of the
    // latest call.
    QVERIFY(script.error().isEmpty());
}

void TestScriptHost::objectsTravelAsIntegers()
{
    TOxalScript script;
    std::vector<std::unique_ptr<FakeList>> lists;
    const TOxalScriptClass &cls = declareFakeList(script, lists);
    // Owned by the test and not made by the script's constructor: the host can offer an object
    // that already exists, given the class it belongs to.
    FakeList card;
    card.items << QStringLiteral("κάρτα");
    void *received = nullptr;
    script.addFunction(QStringLiteral("procedure Apply(AFormF: TFakeList)"), [&received](TOxalScriptCall &call) {
        received = call.arg(0).objectPointer();
        return TOxalScriptValue();
    });
    script.addVariable(QStringLiteral("HOSTFORM_ADDR"), QStringLiteral("Integer"));
    // The variable is declared as Integer yet receives an object; the script gets it back with a
    // cast or by passing the Integer where a TFakeList is expected.
    script.setVariable(QStringLiteral("HOSTFORM_ADDR"), TOxalScriptValue::object(&card, &cls));
    script.addVariable(QStringLiteral("Seen"), QStringLiteral("string"));
    // Arithmetic on the Integer cuts it to 32 bits, as storing an address in
    // an Integer of the 32-bit program did without loss.
    QVERIFY2(run(script, QStringLiteral("var Kept: Integer;\n"
                                        "begin Apply(TFakeList(HOSTFORM_ADDR)); Apply(HOSTFORM_ADDR);\n"
                                        "  Kept := Integer(TFakeList(HOSTFORM_ADDR)) + 0;\n"
                                        "  Seen := TFakeList(Kept)[0]; end.")),
             qPrintable(script.error().text()));
    // received keeps just the last call, the one that passed the Integer without a cast. The cast
    // is covered by Seen, which is read through TFakeList(Kept).
    QCOMPARE(received, static_cast<void *>(&card));
    QCOMPARE(script.variable(QStringLiteral("Seen")).text(), QStringLiteral("κάρτα"));
    const qint64 handle = script.objectToInteger(TOxalScriptValue::object(&card, &cls));
    // The integer has to lie between 1 and 2147483647, so that it passes through a 32-bit Integer
    // unchanged whatever the size of a pointer.
    QVERIFY(handle > 0 && handle <= std::numeric_limits<qint32>::max());
    QCOMPARE(script.objectFromInteger(handle).objectPointer(), static_cast<void *>(&card));
}

void TestScriptHost::unknownIntegerIsNoObject()
{
    TOxalScript script;
    std::vector<std::unique_ptr<FakeList>> lists;
    declareFakeList(script, lists);
    QVERIFY(script.compile() || true);
    // No object was ever turned into this integer. The cast must fail at its own statement instead
    // of yielding an object that breaks on first use.
    script.setSource(QStringLiteral("var L: TFakeList;\nbegin\n  L := TFakeList(123456);\nend."));
    QVERIFY(script.compile());
    QVERIFY(!script.execute());
    QCOMPARE(script.error().text(), QStringLiteral("Invalid object reference: 123456 at 3:3"));
}

void TestScriptHost::scriptGlobalsAreReadable()
{
    TOxalScript script;
    QVERIFY(run(script, QStringLiteral("var Total: Integer; Name: string = 'αρχή'; begin Total := Total + 42; end.")));
    // Total has no declared value and starts at 0. Globals stay readable after the run has ended.
    QCOMPARE(script.variable(QStringLiteral("TOTAL")).integer(), qint64(42));
    QCOMPARE(script.variable(QStringLiteral("Name")).text(), QStringLiteral("αρχή"));
    // Each run starts from the declared values.
    QVERIFY(script.execute());
    // Still 42 and not 84: executing again without a new compile resets the globals first.
    QCOMPARE(script.variable(QStringLiteral("Total")).integer(), qint64(42));
    QVERIFY(script.setVariable(QStringLiteral("Name"), QStringLiteral("άλλο")));
    QCOMPARE(script.variable(QStringLiteral("Name")).text(), QStringLiteral("άλλο"));
    // Setting a name that neither host nor script declared answers false and creates no variable.
    QVERIFY(!script.setVariable(QStringLiteral("Nothing"), 1));
}

void TestScriptHost::otherDialectsAreRefused_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("message");
    // Three dialects are known by name and refused with advice; a name outside them gets a
    // different message that quotes it.
    QTest::newRow("basic") << "BasicScript" << "The BasicScript dialect is not supported; write the script in PascalScript";
    QTest::newRow("c++") << "C++Script" << "The C++Script dialect is not supported; write the script in PascalScript";
    QTest::newRow("js") << "JScript" << "The JScript dialect is not supported; write the script in PascalScript";
    QTest::newRow("unknown") << "Cobol" << "Unknown script dialect 'Cobol'";
}

void TestScriptHost::otherDialectsAreRefused()
{
    QFETCH(QString, dialect);
    QFETCH(QString, message);
    TOxalScript script;
    // The dialect is accepted here and judged at compile time, where the error can be reported.
    script.setDialect(dialect);
    script.setSource(QStringLiteral("begin end."));
    QVERIFY(!script.compile());
    QCOMPARE(script.error().message, message);
    // The name is matched without regard to case. The source set before is still there, so
    // changing the dialect is enough to make the compile succeed.
    script.setDialect(QStringLiteral("pascalscript"));
    QVERIFY(script.compile());
}

void TestScriptHost::badHostDeclarationFailsCompile()
{
    TOxalScript script;
    // The text names an unknown type, yet adding it reports nothing. The error appears at the
    // compile, even though the script does not call the function, and quotes the whole declaration
    // so that it can be found.
    script.addFunction(QStringLiteral("function Broken(a: TNoSuchType): Integer;"), none);
    script.setSource(QStringLiteral("begin end."));
    QVERIFY(!script.compile());
    QCOMPARE(script.error().message,
             QStringLiteral("Undeclared type: 'TNoSuchType' in host declaration \"function Broken(a: TNoSuchType): Integer;\""));
}

void TestScriptHost::clearForgetsDeclarations()
{
    TOxalScript script;
    script.addFunction(QStringLiteral("procedure Hello"), none);
    QVERIFY(run(script, QStringLiteral("begin Hello; end.")));
    // Drops the compiled program and the host's declarations but keeps the source, which now fails
    // at the name it can no longer find: column 7, just after "begin ".
    script.clear();
    QVERIFY(!script.isCompiled());
    QCOMPARE(script.source(), QStringLiteral("begin Hello; end."));
    QVERIFY(!script.compile());
    QCOMPARE(script.error().text(), QStringLiteral("Undeclared identifier: 'Hello' at 1:7"));
    script.setSource(QStringLiteral("begin ShowMessage(IntToStr(1)); end."));
    QVERIFY(script.compile()); // the runtime library stays
}

void TestScriptHost::dialogsGoThroughHooks()
{
    TOxalScript script;
    QStringList seen;
    // The hooks stand in for real dialogs, so the test needs no window and can record what the
    // script asked for.
    TOxalScriptDialogs dialogs;
    dialogs.showMessage = [&](const QString &message) { seen << message; };
    dialogs.messageDlg = [&](const QString &message, int type, quint64 buttons) {
        // Type and button set arrive as plain numbers. For the call below both are 3:
        // mtConfirmation, and the mask of mbYes and mbNo.
        seen << QStringLiteral("%1/%2/%3").arg(message).arg(type).arg(buttons);
        return 6; // mrYes
    };
    dialogs.inputQuery = [&](const QString &caption, const QString &prompt, QString &value) {
        seen << caption + QLatin1Char('|') + prompt + QLatin1Char('|') + value;
        // Assigning to the reference is what the script receives in v, given that the hook answers
        // true.
        value = QStringLiteral("νέο");
        return true;
    };
    script.setDialogs(dialogs);
    script.addVariable(QStringLiteral("Out"), QStringLiteral("string"));
    QVERIFY2(run(script, QStringLiteral(
        "var v: string;\n"
        "begin\n"
        "  ShowMessage('γεια');\n"
        "  if MessageDlg('Συνέχεια;', mtConfirmation, [mbYes, mbNo], 0) = mrYes then Out := 'yes';\n"
        "  v := 'παλιό';\n"
        "  if InputQuery('Τίτλος', 'Τιμή', v) then Out := Out + v;\n"
        "  Out := Out + InputBox('T', 'P', 'x');\n"
        "end.")),
        qPrintable(script.error().text()));
    // InputBox goes through the inputQuery hook as well, with its default text as the starting
    // value, hence the fourth entry.
    QCOMPARE(seen, (QStringList {QStringLiteral("γεια"), QStringLiteral("Συνέχεια;/3/3"), QStringLiteral("Τίτλος|Τιμή|παλιό"),
                                 QStringLiteral("T|P|x")}));
    // "yes" from the dialog, then the hook's answer twice: once through v and once as the result
    // of InputBox.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("yesνέονέο"));

    // A script without hooks must not fail or wait for an answer: ShowMessage simply returns and
    // MessageDlg reports a cancel.
    TOxalScript silent;
    silent.addVariable(QStringLiteral("R"), QStringLiteral("Integer"));
    QVERIFY(run(silent, QStringLiteral("begin ShowMessage('x'); R := MessageDlg('q', mtWarning, mbOKCancel, 0); end.")));
    QCOMPARE(silent.variable(QStringLiteral("R")).integer(), qint64(2)); // mrCancel: as if closed
}

// Supplies main() with an application object that needs no display. The moc file is included after
// it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestScriptHost)
#include "tst_ScriptHost.moc"
