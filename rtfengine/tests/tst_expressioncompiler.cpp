/*
 * Checks the expression compiler, from single operands up to whole expressions and format
 * functions. An expression is turned into nested calls of SYS_ functions as text, while function
 * calls are split into arguments that stay uncompiled. Bad input is reported by exceptions
 * carrying the full message, so the tests compare these texts exactly. Most of the compilers here
 * get no user function list, and then built-in functions alone are known.
 */
#include "Ek_CommandBuffer.h"
#include "Ek_Exceptions.h"
#include "Ek_ExpressionCompiler.h"
#include "Ek_FunctionTable.h"
#include "Ek_UDF.h"

#include <QtTest/QtTest>

class TestExpressionCompiler : public QObject {
    Q_OBJECT

private:
    static QString compile(const QString &expr)
    {
        EkExpressionCompiler compiler(nullptr, 2);
        try {
            // The true argument makes a dot count as a colon, which turns "a.b" into the field
            // "a:b".
            return compiler.CompileExpression(expr, true);
        } catch (const EIllegalFunctionUse &e) {
            // Turns the exception into text, so that good and bad expressions go through the same
            // comparison.
            return QStringLiteral("error: ") + e.message();
        }
    }

private slots:
    void compilesToNestedCalls_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("calls");
        // The right operand comes first in each call. The product binds tighter, so b*c is built
        // as SYS_MULT(c,b) and becomes the first argument of the sum.
        QTest::newRow("priority") << "a+b*c" << "SYS_ADD(SYS_MULT(c,b),a)";
        QTest::newRow("no blanks") << "a+b" << "SYS_ADD(b,a)";
        QTest::newRow("brackets") << "(a+b)*c" << "SYS_MULT(c,SYS_ADD(b,a))";
        // Equal priority groups from the left: the inner call is a-b, and c is subtracted from it.
        QTest::newRow("left assoc") << "a-b-c" << "SYS_SUB(c,SYS_SUB(b,a))";
        QTest::newRow("unary minus") << "-a" << "SYS_UMINUS(a)";
        QTest::newRow("not") << "!(a=1)" << "SYS_NOT(SYS_EQ(1,a))";
        // The assigned value is the first argument and the target the second, following the same
        // right-to-left order.
        QTest::newRow("let") << "x:=y+1" << "SYS_LET(SYS_ADD(1,y),x)";
        QTest::newRow("spaced numbers") << "1 + 2" << "SYS_ADD(2,1)";
        QTest::newRow("number then name") << "1 + a" << "SYS_ADD(a,1)";
        // After a comparison a minus is taken as a sign, so it wraps the 1 and not the whole
        // comparison.
        QTest::newRow("sign after comparison") << "a<-1" << "SYS_LT(SYS_UMINUS(1),a)";
        QTest::newRow("sign after lteq") << "a<=-1" << "SYS_LTEQ(SYS_UMINUS(1),a)";
        QTest::newRow("and not") << "a&&!b" << "SYS_AND(SYS_NOT(b),a)";
        QTest::newRow("field times") << "A:PRICE*1.24" << "SYS_MULT(1.24,A:PRICE)";
        // The blank before the operator stays part of the field operand.
        QTest::newRow("field space plus") << "A:NAME + 1" << "SYS_ADD(1,A:NAME )";
        QTest::newRow("dot as colon") << "a.b+1" << "SYS_ADD(1,a:b)";
        // A function call is one operand: its text is kept as written, with its arguments in their
        // own order.
        QTest::newRow("call operand") << "MID(a,1,2)+x" << "SYS_ADD(x,MID(a,1,2))";
        QTest::newRow("double not") << "!!a" << "SYS_NOT(SYS_NOT(a))";
        // The bracket gives SYS_ADD(d,SYS_MULT(c,b)); it is multiplied by e, and a is added last,
        // so a ends as the outermost second argument.
        QTest::newRow("inner bracket") << "a+(b*c+d)*e" << "SYS_ADD(SYS_MULT(e,SYS_ADD(d,SYS_MULT(c,b))),a)";
        QTest::newRow("greek name") << "ποσό*2" << "SYS_MULT(2,ποσό)";
        QTest::newRow("name with blank") << "net amount*2" << "SYS_MULT(2,net amount)";
        QTest::newRow("neq") << "a<>b" << "SYS_NOTEQ(b,a)";
        // "=>" is accepted as another spelling of ">=".
        QTest::newRow("gteq alias") << "a=>b" << "SYS_GTEQ(b,a)";
        QTest::newRow("string literal") << "a+\"x,y\"" << "SYS_ADD(\"x,y\",a)";
    }
    void compilesToNestedCalls()
    {
        QFETCH(QString, expr);
        QFETCH(QString, calls);
        QCOMPARE(compile(expr), calls);
    }

    void refusesBadExpressions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("message");
        QTest::newRow("unexpected end") << "a+" << "Unexpected end of expression: a+";
        // A blank between a plain name and the operator is refused, although "1 + 2" and "A:NAME +
        // 1" compile.
        QTest::newRow("blank before operator") << "a + b" << "Cannot process an expression: a + b";
        QTest::newRow("two operands") << "1 a" << "Cannot process an expression: 1 a error after 1 operation expected";
        QTest::newRow("open bracket") << "(a+b" << "Cannot process an expression: (a+b \")\" expected";
        QTest::newRow("close bracket")
            << "a+b)" << "Cannot process an expression: a+b) - number of \")\" is more than number of \"(\" brackets";
        // Brackets must hold an operation; a lone operand inside them is an error.
        QTest::newRow("operand in brackets") << "(a)" << "Operation or function name missed in expression: (a), operand: a";
        // A minus sign is not accepted after "&&", unlike after a comparison.
        QTest::newRow("minus after and") << "a&&-1" << "Cannot process an expression: a&&-1 error after a \"-\" not expected";
        QTest::newRow("starts with star") << "*a" << "Cannot process an expression: *a";
    }
    void refusesBadExpressions()
    {
        QFETCH(QString, expr);
        QFETCH(QString, message);
        QCOMPARE(compile(expr), QStringLiteral("error: ") + message);
    }

    void readsOperands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("token");
        // The date is recognised by its form alone: month 13 and day 45 pass.
        QTest::newRow("date") << "{2017-13-45}+1" << 5 << "{2017-13-45}";
        // The constant is matched as a prefix, so the rest of the word is left over. The token is
        // always in upper case, as the next row shows.
        QTest::newRow("true prefix") << "TRUEVALUE" << 4 << "TRUE";
        QTest::newRow("false") << "false" << 4 << "FALSE";
        QTest::newRow("signed number") << "-5" << 2 << "-5";
        QTest::newRow("exponent") << "1.5e3" << 2 << "1.5e3";
        // A dot needs a digit after it. The operand is refused as a whole, with an empty token,
        // rather than read as 1.
        QTest::newRow("dot alone is no number") << "1." << -5 << "";
        QTest::newRow("number then dot plus") << "1.+2" << -5 << "";
        QTest::newRow("minus alone") << "-" << -13 << "";
        QTest::newRow("guillemets") << "«x»" << 3 << "«x»";
        QTest::newRow("typographic") << "“x”" << 3 << "“x”";
        QTest::newRow("unclosed") << "\"abc" << -5 << "";
        QTest::newRow("call") << "TRIM( x )" << 1 << "TRIM( x )";
        // The bracket inside the quotes does not close the call.
        QTest::newRow("call with quoted bracket") << "F(\")\")" << 1 << "F(\")\")";
        QTest::newRow("field") << "A:NAME" << -2 << "A:NAME";
        QTest::newRow("field by position") << "A:(3)" << -2 << "A:(3)";
        QTest::newRow("name before let") << "x:=1" << 0 << "x";
        QTest::newRow("trailing blank refused") << "a +b" << -5 << "";
        QTest::newRow("prefix") << "(a)" << -13 << "";
    }
    void readsOperands()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, token);
        EkExpressionCompiler compiler(nullptr, 2);
        QString read, rest;
        // With false here, dots are not turned into colons.
        QCOMPARE(compiler.NextOperand(text, read, false, rest), kind);
        QCOMPARE(read, token);
    }

    void dotFieldWithoutDotAsColon()
    {
        EkExpressionCompiler compiler(nullptr, 2);
        QString token, rest;
        // The same text gives a different kind and token depending on the flag: a dot field kept
        // as "a.b", or an ordinary field "a:b".
        QCOMPARE(compiler.NextOperand(QStringLiteral("a.b"), token, false, rest), int(ckDotField));
        QCOMPARE(token, QStringLiteral("a.b"));
        QCOMPARE(compiler.NextOperand(QStringLiteral("a.b"), token, true, rest), int(ckField));
        QCOMPARE(token, QStringLiteral("a:b"));
    }

    void splitsArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("balanced");
        QTest::addColumn<QStringList>("pieces");
        // Blank text means no arguments, not one empty argument.
        QTest::newRow("empty") << "  " << true << QStringList();
        // Commas split only outside brackets and quotes, and the blank before d is kept.
        QTest::newRow("nested") << "a,F(b,c), d" << true << QStringList{"a", "F(b,c)", " d"};
        QTest::newRow("quoted comma") << "\"a,b\",c" << true << QStringList{"\"a,b\"", "c"};
        // The string ends at the second apostrophe and the third opens another, which swallows the
        // comma, so there is one piece.
        QTest::newRow("apostrophe ends at its own") << "'it's',x" << true << QStringList{"'it's',x"};
        // The surplus bracket stops the split, and what follows it is dropped.
        QTest::newRow("too many closing") << "a),b" << false << QStringList{"a"};
        // The unclosed piece is still returned, with a comma added at its end.
        QTest::newRow("unclosed") << "a,(b" << false << QStringList{"a", "(b,"};
    }
    void splitsArguments()
    {
        QFETCH(QString, text);
        QFETCH(bool, balanced);
        QFETCH(QStringList, pieces);
        QStringList list;
        QCOMPARE(EkExpressionCompiler::SplitArguments(text, list), balanced);
        QCOMPARE(list, pieces);
    }

    void parsesFunctionCalls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("error");
        // Built-in functions have negative indexes, while user functions count from 0.
        QTest::newRow("trim spaced") << "TRIM( x )" << -25 << "";
        QTest::newRow("lower case") << "trim(x)" << -25 << "";
        QTest::newRow("iif") << "IIF(x>0,1,2)" << -62 << "";
        QTest::newRow("mid too few")
            << "MID(a)" << 0 << "Illegal function use: MID(a) - number of arguments is less than minimum required";
        QTest::newRow("now too many")
            << "NOW(a)" << 0 << "Illegal function use: NOW(a) - number of arguments is more than maximum allowed";
        QTest::newRow("brackets") << "MID(a,(b)" << 0 << "Brackets balance violation in function MID(a,(b)";
        // A name that is not a function makes the call return false; wrong arguments to a known
        // function raise an exception instead.
        QTest::newRow("unknown") << "NOFORMAT(a)" << 0 << "not found";
    }
    void parsesFunctionCalls()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, error);
        EkExpressionCompiler compiler(nullptr, 2);
        QStringList args;
        int found = 0;
        try {
            if (!compiler.ParseFunctionCall(text, args, found)) {
                QCOMPARE(QStringLiteral("not found"), error);
                return;
            }
            // Keeps a row that expects an error from passing when the call parses without one.
            QVERIFY(error.isEmpty());
            QCOMPARE(found, index);
        } catch (const EIllegalFunctionUse &e) {
            QCOMPARE(e.message(), error);
        }
    }

    void iifArgumentsStayTexts()
    {
        EkExpressionCompiler compiler(nullptr, 2);
        QStringList args;
        int index = 0;
        QVERIFY(compiler.ParseFunctionCall(QStringLiteral("IIF(x>0,1,2)"), args, index));
        // The condition stays plain text until it is compiled on its own, as in the line after.
        QCOMPARE(args, (QStringList{"x>0", "1", "2"}));
        QCOMPARE(compiler.CompileExpression(args.first(), true), QStringLiteral("SYS_GT(0,x)"));
    }

    void userFunctionHidesBuiltIn()
    {
        TEkUDFList list;
        list.Functions().Add()->SetName(QStringLiteral("Trim"));
        EkExpressionCompiler compiler(&list, 2);
        int index = -1;
        // The search ignores letter case and outer blanks, and looks at the user list first: TRIM
        // would otherwise give -25.
        QVERIFY(compiler.FindFunctionIndex(QStringLiteral(" TRIM "), index));
        QCOMPARE(index, 0);
    }

    void parsesFormatFunctions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("error");
        // The wrapper is removed and its argument is left for compiling. A single number sets the
        // decimals, and the precision stays at 18.
        QTest::newRow("fnum expr") << "FNUM(A:PRICE*1.24,2)" << "A:PRICE*1.24" << 3 << 18 << 2 << "";
        // In a pair the precision comes before the colon and the decimals after it.
        QTest::newRow("fnum prec") << "FNUM(x,10:3)" << "x" << 3 << 10 << 3 << "";
        // The 7 is the number given to the compiler's constructor below; the other formats start
        // from 2 decimals.
        QTest::newRow("fcur currency decimals") << "FCUR(x)" << "x" << 4 << 18 << 7 << "";
        // For FIMG the first number goes to the precision, and the 5 does not show up in the
        // decimals.
        QTest::newRow("fimg pair") << "FIMG(p,2:5)" << "p" << 5 << 2 << 2 << "";
        QTest::newRow("fimg one") << "FIMG(p,4)" << "p" << 5 << 4 << 2 << "";
        // A function that is not a format leaves the text whole and the format at its defaults,
        // without an error.
        QTest::newRow("noformat stays") << "NOFORMAT(x)" << "NOFORMAT(x)" << 0 << 18 << 2 << "";
        QTest::newRow("unknown stays") << "FOO(x)" << "FOO(x)" << 0 << 18 << 2 << "";
        // The three numbers are not looked at in the error rows, as the test returns once the
        // message matches.
        QTest::newRow("bad argument") << "FNUM(x,a)" << "" << 0 << 0 << 0
                                      << "Illegal use of format function FNUM(x,a) - cannot understand argument a";
        QTest::newRow("leading colon") << "FNUM(x,:3)" << "" << 0 << 0 << 0
                                       << "Illegal use of format function FNUM(x,:3) - cannot understand argument :3";
        QTest::newRow("fdtm too few") << "FDTM(x)" << "" << 0 << 0 << 0
                                      << "Illegal format function use: FDTM(x) - number of arguments is less than minimum required";
        QTest::newRow("too many") << "FBOOL(x,1)" << "" << 0 << 0 << 0
                                  << "Illegal format function use: FBOOL(x,1) - number of arguments is more than maximum allowed";
    }
    void parsesFormatFunctions()
    {
        QFETCH(QString, text);
        QFETCH(QString, rest);
        QFETCH(int, code);
        QFETCH(int, precision);
        QFETCH(int, decimals);
        QFETCH(QString, error);
        EkExpressionCompiler compiler(nullptr, 7);
        EkCommandBuffer buffer;
        TEkFieldFormat format;
        try {
            // Changes text in place, so it is compared with the expected rest afterwards.
            compiler.ParseFormatFunction(text, format, buffer);
            QVERIFY2(error.isEmpty(), qPrintable(text));
        } catch (const EIllegalFunctionUse &e) {
            QCOMPARE(e.message(), error);
            return;
        }
        QCOMPARE(text, rest);
        QCOMPARE(format.fmtnumber, code);
        QCOMPARE(format.precision, precision);
        QCOMPARE(format.decimals, decimals);
    }

    void fdtmKeepsItsFormatText()
    {
        EkExpressionCompiler compiler(nullptr, 2);
        EkCommandBuffer buffer;
        TEkFieldFormat format;
        QString text = QStringLiteral("FDTM(d,\"dd/mm\")");
        compiler.ParseFormatFunction(text, format, buffer);
        QCOMPARE(format.fmtnumber, int(EkFunctionTable::FDTM));
        // The format text goes into the buffer's string table, quotes included, and the format
        // keeps its index there.
        QCOMPARE(buffer.GetCmString(format.NDtStr()), QStringLiteral("\"dd/mm\""));
    }

    void formatAcceptsOnlyFittingResults()
    {
        TEkUDFList list;
        TEkUDF *picture = list.Functions().Add();
        picture->SetName(QStringLiteral("Photo"));
        picture->SetResultType(udfrPicture);
        EkExpressionCompiler compiler(&list, 2);
        TEkFieldFormat fnum{EkFunctionTable::FNUM, 18, 2};
        TEkFieldFormat fimg{EkFunctionTable::FIMG, 18, 2};
        QVERIFY(!compiler.FormatAcceptsResult(EkFunctionTable::fnSet, fnum));
        // Index 0 is the user function above. Its picture result is refused by a number format and
        // accepted by the image format.
        QVERIFY(!compiler.FormatAcceptsResult(0, fnum));
        QVERIFY(compiler.FormatAcceptsResult(0, fimg));
        QVERIFY(compiler.FormatAcceptsResult(EkFunctionTable::fnTrim, fnum));
    }
};

QTEST_APPLESS_MAIN(TestExpressionCompiler)
#include "tst_expressioncompiler.moc"
