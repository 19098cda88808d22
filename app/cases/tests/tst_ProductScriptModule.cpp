// The product's script functions as a script calls them.

#include <Oxal_DateTime.h>
#include <Oxal_Script.h>
#include <Vell_ProductScriptModule.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// A slot makes its own TOxalScript, and each data row runs the slot again, so nothing a script
// left behind reaches the next one.
class TestProductScriptModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagFunctions_data();
    void tagFunctions();
    void emptyDateIsTheFrameworks();
    void badTagNumberIsAScriptError();
};

namespace {

// Compiles `body` as the main block with a result variable R, runs it and answers R.
TOxalScriptValue runForResult(TOxalScript &script, const QString &declarations, const QString &body)
{
    script.addModule(TFunctions());
    script.setSource(declarations + u"\nbegin\n"_s + body + u"\nend."_s);
    // The default value doesn't tell why the run failed; the reason stays in script.error(), which
    // is why the caller owns the script.
    if (!script.compile() || !script.execute())
        return {};
    return script.variable(u"R"_s);
}

} // namespace

void TestProductScriptModule::tagFunctions_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("result");
    // S holds no ΑΡ1 tag, so the third argument, -7, comes back. IntToStr is needed because R is
    // declared as a string.
    QTest::newRow("int without the tag gives the default")
        << u"S := 'κείμενο'; R := IntToStr(Get_TagIntValue(S, 'ΑΡ1', -7));"_s << u"-7"_s;
    QTest::newRow("int of the tag") << u"S := 'α<ΑΡ1>12</ΑΡ1>β'; R := IntToStr(Get_TagIntValue(S, 'ΑΡ1', -7));"_s
                                    << u"12"_s;
    QTest::newRow("string of the tag") << u"S := '<ΚΩΔ> 4142 </ΚΩΔ>'; R := Get_TagStrValue(S, 'ΚΩΔ');"_s << u"4142"_s;
    // S is changed in place: the missing tag is appended after the text, whose trailing blank
    // stays.
    QTest::newRow("set writes back") << u"S := 'αρχή '; Set_TagStrValue(S, 'Χ', 'τιμή'); R := S;"_s
                                     << u"αρχή <Χ>τιμή</Χ>"_s;
    QTest::newRow("names in any case") << u"S := '<A>3</A>'; R := IntToStr(GET_TAGINTVALUE(S, 'A', 0));"_s << u"3"_s;
}

void TestProductScriptModule::tagFunctions()
{
    QFETCH(QString, body);
    QFETCH(QString, result);
    TOxalScript script;
    QCOMPARE(runForResult(script, u"var S, R: string;"_s, body).toString(), result);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error().text()));
}

void TestProductScriptModule::emptyDateIsTheFrameworks()
{
    TOxalScript script;
    const TOxalScriptValue value = runForResult(script, u"var R: TDateTime;"_s, u"R := Oxal1900Date;"_s);
    // Checked before the value, so a failed run shows the script's message and not just a wrong
    // number.
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error().text()));
    QCOMPARE(value.toDouble(), Oxal_EncodeDate(1900, 10, 1));
}

void TestProductScriptModule::badTagNumberIsAScriptError()
{
    TOxalScript script;
    // The tag is present but its text is no number, so the default 0 must not step in as it does
    // for a missing tag.
    runForResult(script, u"var S: string; R: Integer;"_s, u"S := '<A>δώδεκα</A>'; R := Get_TagIntValue(S, 'A', 0);"_s);
    QVERIFY(!script.error().isEmpty());
}

QTEST_MAIN(TestProductScriptModule)
#include "tst_ProductScriptModule.moc"
