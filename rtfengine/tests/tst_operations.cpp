/*
 * Evaluates single commands through evaluateCommand and compares the text, the type or the error
 * that comes back. Two table-driven tests hold most cases: computes expects a value and no error,
 * fails an exact message. The remaining tests look at what a command does beyond its result, such
 * as variables written, branches skipped, sums carried over or a user function called. Each test
 * or data row starts with a new report, so variables last only as long as a test keeps using the
 * same one. Expected texts depend on the locale in force.
 */
#include "EkTestSupport.h"

#include "Ek_UDF.h"

#include <QtTest/QtTest>

// Operators and built-in functions run through the compiled form, as a
// template's value commands do. Numbers are read back in the English locale
// unless a row says otherwise.
class TestOperations : public QObject {
    Q_OBJECT

private:
    // The result type travels as an int, so the enum needs no registration with Qt's meta-type
    // system; computes casts the actual type in the same way.
    static void addRows()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
    }

private slots:
    void computes_data()
    {
        addRows();
        QTest::newRow("percent") << "7%3" << "1" << int(ekdtNumber);
        // The remainder takes the sign of the left operand: -7 is -2 times 3 with -1 left over,
        // not 2.
        QTest::newRow("negative percent") << "-7%3" << "-1" << int(ekdtNumber);
        QTest::newRow("fractional percent") << "7.5%2" << "1.5" << int(ekdtNumber);
        QTest::newRow("priority") << "1+2*3" << "7" << int(ekdtNumber);
        QTest::newRow("division") << "7/2" << "3.5" << int(ekdtNumber);
        QTest::newRow("unary") << "-(2-5)" << "3" << int(ekdtNumber);
        QTest::newRow("concat") << "\"ab\"+'cd'" << "abcd" << int(ekdtString);
        // Strings compare by character code, in which capital A comes before small a.
        QTest::newRow("case-sensitive less") << "\"A\"<\"a\"" << "True" << int(ekdtBoolean);
        QTest::newRow("equal strings") << "\"a\"=\"a\"" << "True" << int(ekdtBoolean);
        QTest::newRow("false below true") << "FALSE<TRUE" << "True" << int(ekdtBoolean);
        QTest::newRow("and or") << "TRUE&&!FALSE||FALSE" << "True" << int(ekdtBoolean);
        QTest::newRow("round half up") << "ROUND(2.5)" << "3" << int(ekdtNumber);
        // Halves go away from zero, so -2.5 gives -3 while 2.5 gives 3.
        QTest::newRow("round half away") << "ROUND(-2.5)" << "-3" << int(ekdtNumber);
        // A negative count of decimals rounds to the left of the point: with -2, 1234.5 goes to
        // the nearest hundred.
        QTest::newRow("round negative decimals") << "ROUND(1234.5,-2)" << "1200" << int(ekdtNumber);
        QTest::newRow("round decimals") << "ROUND(3.14159,2)" << "3.14" << int(ekdtNumber);
        // The width counts the whole text: 3.14 has four characters, so four spaces go before it
        // to make 8. A width of 0, as in the next row, adds none.
        QTest::newRow("str width decimals") << "STR(3.14159,8,2)" << "    3.14" << int(ekdtString);
        QTest::newRow("str no width") << "STR(3.14159,0,2)" << "3.14" << int(ekdtString);
        QTest::newRow("str one") << "STR(2)" << "2" << int(ekdtString);
        // Without a count of decimals the number is rounded to a whole one, then padded: 2.6
        // becomes 3 behind three spaces.
        QTest::newRow("str width") << "STR(2.6,4)" << "   3" << int(ekdtString);
        QTest::newRow("mid rest") << "MID(\"ABCDEF\",3)" << "CDEF" << int(ekdtString);
        QTest::newRow("mid count") << "MID(\"ABCDEF\",3,2)" << "CD" << int(ekdtString);
        QTest::newRow("mid beyond") << "MID(\"ABCDEF\",9)" << "" << int(ekdtString);
        // Positions count from 1. A start of 0 is taken as the first character and does not
        // shorten the count, so two characters still come back.
        QTest::newRow("mid from zero") << "MID(\"ABCDEF\",0,2)" << "AB" << int(ekdtString);
        QTest::newRow("copy cut") << "COPY(\"ABC\",2,10)" << "BC" << int(ekdtString);
        QTest::newRow("trim") << "TRIM(\"  x y \")" << "x y" << int(ekdtString);
        QTest::newRow("upper greek") << "UPPER(\"άλφα\")" << "ΆΛΦΑ" << int(ekdtString);
        QTest::newRow("val") << "VAL(\"12.5\")" << "12.5" << int(ekdtNumber);
        // A text that is no number gives 0 and raises no error.
        QTest::newRow("val not a number") << "VAL(\"abc\")" << "0" << int(ekdtNumber);
        // The fraction is cut off toward zero; rounding down would give -3.
        QTest::newRow("int") << "INT(-2.7)" << "-2" << int(ekdtNumber);
        QTest::newRow("frac") << "FRAC(2.25)" << "0.25" << int(ekdtNumber);
        QTest::newRow("pos") << "POS(\"C\",\"ABCD\")" << "3" << int(ekdtNumber);
        QTest::newRow("pos absent") << "POS(\"X\",\"ABCD\")" << "0" << int(ekdtNumber);
        QTest::newRow("power") << "POWER(2,10)" << "1024" << int(ekdtNumber);
        QTest::newRow("power fraction") << "POWER(4,0.5)" << "2" << int(ekdtNumber);
        QTest::newRow("intpower negative") << "INTPOWER(2,-2)" << "0.25" << int(ekdtNumber);
        QTest::newRow("year of date") << "YEAR({2017-10-05})" << "2017" << int(ekdtNumber);
        QTest::newRow("smonth") << "SMONTH({2017-03-05})" << "03" << int(ekdtString);
        QTest::newRow("dtos") << "DTOS({2017-10-05})" << "20171005" << int(ekdtString);
        QTest::newRow("stod") << "DTOS(STOD(\"20200229\"))" << "20200229" << int(ekdtString);
        // Subtracting a number from a date counts in days: September has 30, so 5 October goes
        // back to 5 September.
        QTest::newRow("date minus days") << "DTOS({2017-10-05}-30)" << "20170905" << int(ekdtString);
        // The difference is 4 days, and DATETOSTR accepts it as a date. Day 0 is 30 December 1899,
        // so day 4 is 3 January 1900, shown in the English month-first order.
        QTest::newRow("date difference shows a date") << "DATETOSTR({2017-10-05}-{2017-10-01})" << "1/3/1900" << int(ekdtString);
        QTest::newRow("iif true") << "IIF(1<2,\"yes\",\"no\")" << "yes" << int(ekdtString);
        // The result has the type of the chosen branch; the string in the other one does not turn
        // 3 into text.
        QTest::newRow("iif false") << "IIF(1>2,\"yes\",3)" << "3" << int(ekdtNumber);
        QTest::newRow("nested iif") << "IIF(TRUE,IIF(FALSE,1,2),3)" << "2" << int(ekdtNumber);
        QTest::newRow("formatfloat") << "FORMATFLOAT(\"#,##0.00\",1234.5)" << "1,234.50" << int(ekdtString);
        // The part after the semicolon serves negative numbers and replaces the minus sign, so -2
        // shows as (2.0).
        QTest::newRow("formatfloat sections") << "FORMATFLOAT(\"0.0;(0.0)\",-2)" << "(2.0)" << int(ekdtString);
    }
    void computes()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(int, type);
        EkLocaleScope locale(englishLocale());
        TEkBaseReport report;
        const EkEvaluation result = evaluateCommand(report, command);
        // The error is compared first, so that a failed evaluation shows its message and not just
        // an unexpected text.
        QCOMPARE(result.error, QString());
        QCOMPARE(result.text, text);
        QCOMPARE(int(result.type), type);
    }

    // Messages are compared whole, including the expression quoted at their end, so a change of
    // wording in the engine has to be repeated here.
    void fails_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("division by zero") << "7/0" << "Division by zero. Operation \"/\", expression 7/0";
        QTest::newRow("percent by zero") << "7%0" << "Division by zero. Operation \"%\", expression 7%0";
        QTest::newRow("string less number")
            << "\"a\"<1" << "Operator/operand type mismatch. Operation \"<\", expression \"a\"<1";
        QTest::newRow("not of number") << "!1" << "Operator/operand type mismatch. Operation not \"!\", expression !1";
        QTest::newRow("unary of string")
            << "-\"a\"" << "Operator/operand type mismatch. Operation unary \"-\", expression -\"a\"";
        // For this operator the message has the words "not equal" where others quote their sign.
        QTest::newRow("noteq label")
            << "1<>TRUE" << "Operator/operand type mismatch. Operation \"not equal\", expression 1<>TRUE";
        QTest::newRow("plus mismatch") << "\"a\"+1" << "Operator/operand type mismatch. Operation \"+\", expression \"a\"+1";
        QTest::newRow("trim of number") << "TRIM(1)" << "Operand of string type expected. Function \"TRIM\", expression TRIM(1)";
        // MID, COPY and SUBSTR share one message, which names all three whichever was called.
        QTest::newRow("mid second")
            << "MID(\"a\",\"b\")"
            << "Second operand of numeric type expected in functions \"MID\", \"COPY\", \"SUBSTR\", expression MID(\"a\",\"b\")";
        QTest::newRow("formatfloat name")
            << "FORMATFLOAT(1,1)" << "First operand of string type expected in function \"FLOATFORMAT\", expression FORMATFLOAT(1,1)";
        // The text has seven characters where YYYYMMDD needs eight. The next row has the right
        // length but a day that does not exist, so it gets the date encoding message, which quotes
        // no expression.
        QTest::newRow("stod length")
            << "STOD(\"2017105\")" << "Operand of string type YYYYMMDD expected. Function \"STOD\", expression STOD(\"2017105\")";
        QTest::newRow("stod 30 february") << "STOD(\"20170230\")" << "Invalid argument to date encode";
        QTest::newRow("year of string")
            << "YEAR(\"x\")" << "Operand of date/time type expected. Function \"YEAR\", expression YEAR(\"x\")";
        QTest::newRow("missing variable in operator") << "nothere+1" << "Get variable: report variable not found: nothere";
        QTest::newRow("let to literal")
            << "1:=2" << "Illegal expression: 1:=2 - variable identifier expected as a left argument of operation \":=\"";
        QTest::newRow("set to literal")
            << "SET(1,2)" << "Illegal function use: SET(1,2) - variable identifier expected as a first argument of function \"SET\"";
        QTest::newRow("var of literal")
            << "VAR(1)" << "Illegal function use: VAR(1) - VAR function may be used only with variable identifiers";
        QTest::newRow("eof of unknown dataset")
            << "EOF(Q)" << "Illegal function use: EOF(Q) - dataset alias not found: Q";
        QTest::newRow("eof of literal")
            << "EOF(1)" << "Illegal function use: EOF(1) - dataset identifier expected as a first argument of function \"EOF\"";
        QTest::newRow("iif test of number")
            << "IIF(1,2,3)" << "First operand of boolean type expected in function \"IIF\", expression IIF(1,2,3)";
        QTest::newRow("date literal impossible") << "YEAR({2017-13-45})" << "'{2017-13-45}' is not a valid date";
    }
    void fails()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        EkLocaleScope locale(englishLocale());
        TEkBaseReport report;
        QCOMPARE(evaluateCommand(report, command).error, message);
    }

    // The locale affects results and texts read at run time, but not the syntax of commands: the
    // literal 7.5 keeps its point while the result shows a comma.
    void numbersReadInGreek()
    {
        EkLocaleScope locale(greekLocale());
        TEkBaseReport report;
        QCOMPARE(evaluateCommand(report, QStringLiteral("7.5%2")).text, QStringLiteral("1,5"));
        // STR writes a point even under the Greek locale, unlike a number shown directly.
        QCOMPARE(evaluateCommand(report, QStringLiteral("STR(3.14159,8,2)")).text, QStringLiteral("    3.14"));
        // VAL reads its text by the locale, so "12,5" is twelve and a half here.
        QCOMPARE(evaluateCommand(report, QStringLiteral("VAL(\"12,5\")+1")).text, QStringLiteral("13,5"));
        // In the pattern the comma and the point only mark the places of the separators; the
        // characters printed are the locale's own, hence 1.234,50.
        QCOMPARE(evaluateCommand(report, QStringLiteral("FORMATFLOAT(\"#,##0.00\",1234.5)")).text, QStringLiteral("1.234,50"));
    }

    // Both forms of assignment, := and SET, may read the variable they write: x goes from 1 to
    // 1+41 and s from a to ab. The new values are read from the report, since the evaluation
    // itself is checked only for errors.
    void assignmentsWriteVariables()
    {
        EkLocaleScope locale(englishLocale());
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("x"), 1.0);
        report.CreateVar(QStringLiteral("s"), QStringLiteral("a"));
        QCOMPARE(evaluateCommand(report, QStringLiteral("x:=x+41")).error, QString());
        QCOMPARE(report.VarByName(QStringLiteral("x")).AsString(), QStringLiteral("42"));
        QCOMPARE(evaluateCommand(report, QStringLiteral("SET(s,s+\"b\")")).error, QString());
        QCOMPARE(report.VarByName(QStringLiteral("s")).AsString(), QStringLiteral("ab"));
        // Assignment does not create a variable: y was never declared, so this fails.
        QCOMPARE(evaluateCommand(report, QStringLiteral("y:=1")).error, QStringLiteral("Set variable: report variable not found: y"));
    }

    // SET in a branch serves as a probe: hit changes only if that branch was evaluated. It must
    // stay 0 after the first two commands, whose SET sits in the branch not taken, and become 5
    // after the third.
    void iifEvaluatesOnlyTheChosenBranch()
    {
        EkLocaleScope locale(englishLocale());
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("hit"), 0.0);
        QCOMPARE(evaluateCommand(report, QStringLiteral("IIF(TRUE,1,SET(hit,1))")).text, QStringLiteral("1"));
        QCOMPARE(report.VarByName(QStringLiteral("hit")).AsString(), QStringLiteral("0"));
        QCOMPARE(evaluateCommand(report, QStringLiteral("IIF(FALSE,SET(hit,2),3)")).text, QStringLiteral("3"));
        QCOMPARE(report.VarByName(QStringLiteral("hit")).AsString(), QStringLiteral("0"));
        // An empty branch result reads as an empty text.
        QCOMPARE(evaluateCommand(report, QStringLiteral("IIF(TRUE,SET(hit,5),3)")).text, QString());
        QCOMPARE(report.VarByName(QStringLiteral("hit")).AsString(), QStringLiteral("5"));
    }

    // VAR takes effect even in a branch that IIF does not choose, unlike the SET calls of the test
    // above. Both names must then have a number above zero, and the new variable starts with the
    // string type.
    void varInSkippedBranchStillCreates()
    {
        TEkBaseReport report;
        QCOMPARE(evaluateCommand(report, QStringLiteral("IIF(TRUE,1,VAR(made,also))")).error, QString());
        QVERIFY(report.GetVarNumber(QStringLiteral("made")) > 0);
        QVERIFY(report.GetVarNumber(QStringLiteral("also")) > 0);
        QCOMPARE(report.GetVarType(report.GetVarNumber(QStringLiteral("made"))), ekdtString);
    }

    // Outside a repeated block SUM starts afresh at each evaluation, so two runs over 2.5 leave
    // 2.5. With NORESET the second run adds to the first and leaves 5. The targets total and kept
    // are not created beforehand; SUM makes them itself.
    void aggregatesOutsideBlocksReset()
    {
        EkLocaleScope locale(englishLocale());
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("price"), 2.5);
        QCOMPARE(evaluateCommand(report, QStringLiteral("SUM(price,total)")).error, QString());
        QCOMPARE(evaluateCommand(report, QStringLiteral("SUM(price,total)")).error, QString());
        QCOMPARE(report.VarByName(QStringLiteral("total")).AsString(), QStringLiteral("2.5"));
        QCOMPARE(evaluateCommand(report, QStringLiteral("SUM(price,kept,NORESET)")).error, QString());
        QCOMPARE(evaluateCommand(report, QStringLiteral("SUM(price,kept,NORESET)")).error, QString());
        QCOMPARE(report.VarByName(QStringLiteral("kept")).AsString(), QStringLiteral("5"));
        // The source variable, unlike the target, has to exist already.
        QCOMPARE(evaluateCommand(report, QStringLiteral("SUM(nothere,t)")).error,
                 QStringLiteral("Illegal function use: SUM(nothere,t) - report variable nothere not found"));
    }

    void userFunctionsGetTheirArguments()
    {
        EkLocaleScope locale(englishLocale());
        // The report gets only a pointer to this list. Declared first, the list is destroyed after
        // the report.
        TEkUDFList list;
        TEkUDF *twice = list.Functions().Add();
        twice->SetName(QStringLiteral("Twice"));
        twice->SetArgMinCount(1);
        twice->SetArgMaxCount(1);
        // The function returns its value by writing to the result's variable, not by a return
        // statement. A failing QCOMPARE leaves only the lambda, which it can do because the lambda
        // returns nothing.
        twice->SetOnCalculate([](TEkBaseReport *, const TEkUDFArgs &args, int count, const EkValue &result) {
            QCOMPARE(count, 1);
            result.variable->SetAsFloat(args.at(0).variable->AsFloat() * 2);
        });
        TEkBaseReport report;
        report.SetUDFList(&list);
        // The function was registered as Twice and is called as twice, so case does not matter in
        // its name. Its result takes part in the expression like any number: 4*2+1 is 9.
        QCOMPARE(evaluateCommand(report, QStringLiteral("twice(4)+1")).text, QStringLiteral("9"));
        QCOMPARE(evaluateCommand(report, QStringLiteral("Twice(nothere)")).error,
                 QStringLiteral("Illegal function use: Twice(nothere) - report variable nothere not found"));
    }
};

// No application object is created for this program, so tests added here cannot count on one or on
// its event loop.
QTEST_APPLESS_MAIN(TestOperations)
#include "tst_operations.moc"
