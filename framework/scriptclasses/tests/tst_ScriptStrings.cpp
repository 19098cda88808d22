/*
 * Checks the script-side TStringList by running small script bodies and comparing the text they
 * leave in Out. Most cases are table rows whose body is placed in a fixed frame by
 * runStringsScript, which uses a new script for each call. The last test instead hands the script
 * a list kept in C++ and checks that edits travel back through callbacks.
 */
#include "Oxal_ScriptModules.h"
#include "Oxal_ScriptStrings.h"

#include <Oxal_Script.h>

#include <QtTest>

// TStringList as scripts use it: a table of cases by name, value and object.
class TestScriptStrings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listOperations_data();
    void listOperations();
    void badIndexIsListError();
    void freedListIsAccessViolation();
    void programListEditsItsOwnerAndIsNotFreed();
};

namespace {

// The frame creates L only; a body that uses M or F has to create it. The script and its objects
// die on return, so only the text of Out gets out.
QString runStringsScript(const QString &body, QString *error = nullptr)
{
    TOxalScript script;
    Oxal_AddRegisteredModules(script);
    script.addVariable(QStringLiteral("Out"), QStringLiteral("string"));
    script.setSource(QStringLiteral("var L, M: TStringList; F: TForm;\nbegin\n  L := TStringList.Create;\n%1\nend.").arg(body));
    if (!script.compile() || !script.execute()) {
        // Failure returns an empty string, which a script may also produce legitimately, so
        // `error` tells the two apart. Callers without it rely on expecting a non-empty text.
        if (error)
            *error = script.error().text();
        return QString();
    }
    return script.variable(QStringLiteral("Out")).text();
}

} // namespace

void TestScriptStrings::listOperations_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    // Inserting at 1 and deleting 0 leaves two items; the final 2 is the index returned by Add,
    // not a count.
    QTest::newRow("add insert delete")
        << "L.Add('Αγωγή'); L.Add('Έφεση'); L.Insert(1, 'Ανακοπή'); L.Delete(0);\n"
           "Out := L[0] + '|' + L.Strings[1] + '|' + IntToStr(L.Count) + '|' + IntToStr(L.Add('Αναίρεση'));"
        << "Ανακοπή|Έφεση|2|2";
    QTest::newRow("index of, case-insensitive")
        << "L.Add('Αθήνα'); L.Add('Pireas');\n"
           "Out := IntToStr(L.IndexOf('PIREAS')) + IntToStr(L.IndexOf('Πάτρα'));"
        << "1-1";
    // The key is matched without regard to case, yet the line is rewritten with the caller's
    // spelling, 'court'. Assigning an empty value removes the CASE line, and a missing key reads
    // as empty.
    QTest::newRow("values by key")
        << "L.Add('CASE=12/2024'); L.Add('COURT=Πρωτοδικείο');\n"
           "L.Values['court'] := 'Εφετείο'; L.Values['NEW'] := 'x'; L.Values['CASE'] := '';\n"
           "Out := L.Values['COURT'] + '|' + L.Values['missing'] + '|' + L.CommaText;"
        << "Εφετείο||court=Εφετείο,NEW=x";
    QTest::newRow("objects travel with their items")
        << "F := TForm.Create(nil); F.Caption := 'Κάρτα';\n"
           "L.AddObject('b', nil); L.AddObject('a', F); L.Sort;\n"
           "Out := TForm(L.Objects[0]).Caption + '|' + L[0];\n"
           "if L.Objects[1] = nil then Out := Out + '|nil';"
        << "Κάρτα|a|nil";
    // By raw character code 'άλφα' would come last, since ά sorts after the capitals; the expected
    // order ignores case and accent.
    QTest::newRow("sort of Greek names")
        << "L.Add('Ωραιόπουλος'); L.Add('άλφα'); L.Add('Βασιλείου'); L.Add('Αθανασίου'); L.Sort;\n"
           "Out := L.CommaText;"
        << "Αθανασίου,άλφα,Βασιλείου,Ωραιόπουλος";
    // Mixed line ends come back as CR LF after every line, the last included: 5 + 7 + 5 letters
    // plus 3 × 2 gives 23.
    QTest::newRow("text round trip")
        << "L.Text := 'πρώτη'#13#10'δεύτερη'#10'τρίτη'#13#10;\n"
           "M := TStringList.Create; M.Text := L.Text;\n"
           "Out := IntToStr(M.Count) + '|' + M[2] + '|' + BoolToStr(M.Text = L.Text, True) + '|' + IntToStr(Length(L.Text));"
        << "3|τρίτη|True|23";
    // A space outside quotes separates items just as a comma does, so f becomes the fourth. On
    // output only items that need quotes get them, with inner quotes doubled.
    QTest::newRow("comma text quoting")
        << "L.CommaText := 'a,\"b c\",\"d\"\"e\" f';\n"
           "Out := IntToStr(L.Count) + '|' + L[1] + '|' + L[2] + '|' + L[3] + '|' + L.CommaText;"
        << "4|b c|d\"e|f|a,\"b c\",\"d\"\"e\",f";
    // Assign replaces 'z' and copies the lines, so clearing L afterwards leaves M intact.
    QTest::newRow("assign and clear")
        << "L.Add('x'); L.Add('y'); M := TStringList.Create; M.Add('z'); M.Assign(L); L.Clear;\n"
           "Out := M.CommaText + '|' + IntToStr(L.Count);"
        << "x,y|0";
}

void TestScriptStrings::listOperations()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QString error;
    QCOMPARE(runStringsScript(body, &error), expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestScriptStrings::badIndexIsListError()
{
    QCOMPARE(runStringsScript(QStringLiteral(
                 "L.Add('μία');\n"
                 "try L.Delete(3); except on E: EStringListError do Out := E.Message; end;")),
             QStringLiteral("List index out of bounds (3)"));
}

void TestScriptStrings::freedListIsAccessViolation()
{
    QCOMPARE(runStringsScript(QStringLiteral(
                 "L.Add('μία'); L.Free;\n"
                 "try Out := IntToStr(L.Count); except on E: EAccessViolation do Out := E.ClassName; end;")),
             QStringLiteral("EAccessViolation"));
}

// A program's list handed to a script as a TStringList: the script's edits
// reach the program's lines, and freeing it is refused.
void TestScriptStrings::programListEditsItsOwnerAndIsNotFreed()
{
    // Declared before the script and so destroyed after it; the callbacks below hold `lines` by
    // reference and must not outlive it.
    QObject owner;
    QStringList lines = {QStringLiteral("ΑΜΟΙΒΗ=1")};
    TOxalScript script;
    Oxal_AddRegisteredModules(script);
    script.addVariable(QStringLiteral("Out"), QStringLiteral("string"));
    script.addVariable(QStringLiteral("P"), QStringLiteral("TStringList"),
                       TOxalScriptStrings::objectList(
                           script, &owner, [&lines] { return lines; },
                           [&lines](const QStringList &changed) { lines = changed; }));
    script.setSource(QStringLiteral(
        "begin\n  P.Values['ΕΞΟΔΑ'] := '2'; P.Sort;\n"
        "  try P.Free; except on E: Exception do Out := E.ClassName; end;\n  Out := Out + '|' + P[0];\nend."));
    QVERIFY2(script.compile() && script.execute(), qPrintable(script.error().text()));
    // The refused Free leaves P usable, as reading P[0] afterwards shows.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("EInvalidOperation|ΑΜΟΙΒΗ=1"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(lines, (QStringList{QStringLiteral("ΑΜΟΙΒΗ=1"), QStringLiteral("ΕΞΟΔΑ=2")}));
}

QTEST_MAIN(TestScriptStrings)
#include "tst_ScriptStrings.moc"
