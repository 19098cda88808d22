/*
 * Exercises report variables through their handles, and beside them the names and argument counts
 * of user functions, the lookup of datasets and the sizing of pictures. A report keeps its
 * variables as text lines of the form name=value with the data types beside them; VarByName gives
 * a handle that converts that text on reading and writing, while GetVarValue shows the stored text
 * itself. Comparing the two separates the stored form from the form a user sees. Test functions
 * build the objects they need, so nothing passes between them through the class, and expected
 * failures are compared by their message.
 */
#include "EkTestSupport.h"

#include "Ek_DataSet.h"
#include "Ek_Exceptions.h"
#include "Ek_ImageFormat.h"
#include "Ek_UDF.h"

#include <QtTest/QtTest>

namespace {

// A dataset that is only a name, for the lookup by alias.
class NamedDataSet : public EkDataSet {
public:
    explicit NamedDataSet(const QString &name) : m_name(name) {}
    QString name() const override { return m_name; }
    int fieldCount() const override { return 0; }
    EkField *field(int) override { return nullptr; }
    void first() override {}
    void next() override {}
    void prior() override {}
    void last() override {}
    // Being at the end and at the beginning at once, with -1 as the index, makes this a dataset
    // without records, so a loop that runs until eof() does not start.
    bool eof() const override { return true; }
    bool bof() const override { return true; }
    int recordIndex() const override { return -1; }
    void gotoRecordIndex(int) override {}

private:
    QString m_name;
};

// Runs the action and returns the message of the exception it throws. An action that throws
// nothing gives a null string, which compares equal to "", so a test can expect success with an
// empty message. An exception of another type is not caught here and fails the test.
template <typename Exception, typename Action>
QString messageOf(Action action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestReportVariables : public QObject {
    Q_OBJECT

private slots:
    // The stored line keeps a decimal point whatever the locale, so a list of variables means the
    // same everywhere; only AsString() uses the Greek comma. The name is trimmed when created and
    // found without regard to case.
    void numberFormsFollowTheLocale()
    {
        EkLocaleScope locale(greekLocale());
        TEkBaseReport report;
        report.CreateVar(QStringLiteral(" X "), 1.5);
        QCOMPARE(report.VarList().line(0), QStringLiteral("X=1.5"));
        QCOMPARE(report.VarByName(QStringLiteral("x")).AsString(), QStringLiteral("1,5"));
        QCOMPARE(report.VarByName(QStringLiteral("X")).AsFloat(), 1.5);
        report.VarByName(QStringLiteral("X")).SetAsFloat(1234.25);
        // No thousands separator enters the stored form, and the variable keeps its one line when
        // its value changes.
        QCOMPARE(report.VarList().line(0), QStringLiteral("X=1234.25"));
    }

    void numberFormsInEnglish()
    {
        EkLocaleScope locale(englishLocale());
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("X"), 1.5);
        QCOMPARE(report.VarByName(QStringLiteral("X")).AsString(), QStringLiteral("1.5"));
        report.VarByName(QStringLiteral("X")).SetAsInteger(-42);
        QCOMPARE(report.VarByName(QStringLiteral("X")).AsString(), QStringLiteral("-42"));
        QCOMPARE(report.VarByName(QStringLiteral("X")).DataType(), ekdtNumber);
    }

    // Dates are stored in braces, year first, with milliseconds after a third colon: 14:03:09 and
    // 7 ms becomes 14:03:09:007. The last argument of CreateVar chooses the date alone, which
    // drops the time, so D reads back as midnight while DT returns the full moment. Numbers given
    // to GetVarValue start at 1.
    void dateForms()
    {
        EkLocaleScope locale(greekLocale());
        TEkBaseReport report;
        const QDateTime when(QDate(2017, 10, 5), QTime(14, 3, 9, 7));
        report.CreateVar(QStringLiteral("D"), when, true);
        report.CreateVar(QStringLiteral("DT"), when, false);
        QCOMPARE(report.GetVarValue(1), QStringLiteral("{2017-10-05}"));
        QCOMPARE(report.GetVarValue(2), QStringLiteral("{2017-10-05,14:03:09:007}"));
        QCOMPARE(report.VarByName(QStringLiteral("D")).AsString(), QStringLiteral("5/10/2017"));
        QCOMPARE(report.VarByName(QStringLiteral("DT")).AsDateTime(), when);
        QCOMPARE(report.VarByName(QStringLiteral("D")).AsDateTime(), QDateTime(QDate(2017, 10, 5), QTime(0, 0)));
    }

    // A date without the braces of the stored form is plain text to the date readers. They throw
    // instead of guessing, and the message names the type that was asked for.
    void shortDateTextFails()
    {
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("D"), QStringLiteral("2017-10-05"));
        QCOMPARE(messageOf<EkException>([&] { report.VarByName(QStringLiteral("D")).AsDate(); }),
                 QStringLiteral("2017-10-05 is not a valid date value"));
        QCOMPARE(messageOf<EkException>([&] { report.VarByName(QStringLiteral("D")).AsDateTime(); }),
                 QStringLiteral("2017-10-05 is not a valid datetime value"));
    }

    void emptyValuesReadAsZero()
    {
        TEkBaseReport report;
        TEkVarList list;
        // Three odd lines: a name without a value, a value without a name, and text without an
        // equals sign. The last two have no value to give, yet the list keeps all three unchanged.
        list.setLines({QStringLiteral("X="), QStringLiteral("=orphan"), QStringLiteral("plain")});
        report.SetVarList(list);
        QCOMPARE(report.VarByName(QStringLiteral("X")).AsFloat(), 0.0);
        QCOMPARE(report.VarByName(QStringLiteral("X")).AsInteger(), qint64(0));
        QCOMPARE(report.VarByName(QStringLiteral("X")).AsString(), QString());
        QCOMPARE(report.GetVarValue(2), QString());
        QCOMPARE(report.GetVarValue(3), QString());
        // Lines set as a whole bring no data types with them, so the type stays unknown until it
        // is set separately.
        QCOMPARE(report.GetVarType(1), ekdtUnknown);
        QCOMPARE(report.VarList().lines(), (QStringList{"X=", "=orphan", "plain"}));
    }

    // VarByName accepts a name that is not in the list. The failure comes from the call on the
    // handle, which is why reading and writing give different messages for the same missing name.
    void missingVariablesFail()
    {
        TEkBaseReport report;
        QCOMPARE(messageOf<EIOError>([&] { report.VarByName(QStringLiteral("X")).SetAsString(QStringLiteral("a")); }),
                 QStringLiteral("Set variable: report variable not found: X"));
        QCOMPARE(messageOf<EIOError>([&] { report.VarByName(QStringLiteral("X")).AsString(); }),
                 QStringLiteral("Get variable: report variable not found: X"));
        QCOMPARE(messageOf<EIOError>([&] { report.VarByName(QStringLiteral("X")).DataType(); }),
                 QStringLiteral("Get variable: report variable not found: X"));
        report.CreateVar(QStringLiteral("X"), QStringLiteral("b"));
        report.VarByName(QStringLiteral("X")).SetAsString(QStringLiteral("a"));
        QCOMPARE(report.VarByName(QStringLiteral("x")).AsString(), QStringLiteral("a"));
        // Creation compares names without case, so x collides with X; the message quotes the name
        // as it was passed.
        QCOMPARE(messageOf<EIOError>([&] { report.CreateVar(QStringLiteral("x"), 1.0); }),
                 QStringLiteral("Can't add report variable x - variable already exists"));
    }

    // With both texts set to Y the stored text could not tell true from false. False keeps Y, and
    // true falls back to the word True, so both values still survive a write and a read.
    void booleansWithEqualTexts()
    {
        TEkBaseReport report;
        report.SetTrueValue(QStringLiteral("Y"));
        report.SetFalseValue(QStringLiteral("Y"));
        report.CreateVar(QStringLiteral("B"), false);
        QCOMPARE(report.GetVarValue(1), QStringLiteral("Y"));
        report.VarByName(QStringLiteral("B")).SetAsBoolean(true);
        QCOMPARE(report.GetVarValue(1), QStringLiteral("True"));
        QVERIFY(report.VarByName(QStringLiteral("B")).AsBoolean());
        report.VarByName(QStringLiteral("B")).SetAsBoolean(false);
        QVERIFY(!report.VarByName(QStringLiteral("B")).AsBoolean());
    }

    void greekBooleanTexts()
    {
        TEkBaseReport report;
        report.SetTrueValue(QStringLiteral("ΝΑΙ"));
        report.SetFalseValue(QStringLiteral("ΟΧΙ"));
        report.CreateVar(QStringLiteral("B"), true);
        QCOMPARE(report.VarByName(QStringLiteral("B")).AsString(), QStringLiteral("ΝΑΙ"));
        QVERIFY(report.VarByName(QStringLiteral("B")).AsBoolean());
        QCOMPARE(report.VarByName(QStringLiteral("B")).DataTypeText(), QStringLiteral("Boolean"));
        QCOMPARE(report.VarByName(QStringLiteral("B")).DataTypeNumber(), 2);
    }

    void renamingVariables()
    {
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("A"), QStringLiteral("1"));
        report.CreateVar(QStringLiteral("B"), QStringLiteral("2"));
        QCOMPARE(messageOf<EIOError>([&] { report.VarByName(QStringLiteral("A")).ChangeVarName(QStringLiteral("b")); }),
                 QStringLiteral("Can't set variable name to b, because variable with the same name already exists"));
        QCOMPARE(messageOf<EIOError>([&] { report.VarByName(QStringLiteral("Z")).ChangeVarName(QStringLiteral("Y")); }),
                 QStringLiteral("Report variable not found: Z"));
        // Renaming changes the name in place: number 1 and the string type stay with the variable.
        // The old name then gives 0, the number for a name that is not found.
        report.VarByName(QStringLiteral("A")).ChangeVarName(QStringLiteral("C"));
        QCOMPARE(report.GetVarNumber(QStringLiteral("c")), 1);
        QCOMPARE(report.GetVarNumber(QStringLiteral("A")), 0);
        QCOMPARE(report.GetVarType(1), ekdtString);
        // Removing the first variable moves the later ones up, so B goes from number 2 to 1.
        report.FreeVar(QStringLiteral("C"));
        QCOMPARE(report.GetVarNumber(QStringLiteral("B")), 1);
    }

    // A handle finds its variable by name at each access and keeps neither a number nor a copy of
    // the value. It therefore survives a deletion before it and even a new list, where B stands in
    // second place with another value, and it fails only when the name is gone.
    void handlesFollowChangesOfTheList()
    {
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("A"), QStringLiteral("a"));
        report.CreateVar(QStringLiteral("B"), QStringLiteral("b"));
        TEkReportVariable b(&report);
        b.SetVarName(QStringLiteral("B"));
        QCOMPARE(b.AsString(), QStringLiteral("b"));
        report.FreeVar(QStringLiteral("A"));
        QCOMPARE(b.AsString(), QStringLiteral("b"));
        TEkVarList replacement;
        replacement.setLines({QStringLiteral("X=1"), QStringLiteral("B=other")});
        report.SetVarList(replacement);
        QCOMPARE(b.AsString(), QStringLiteral("other"));
        report.ClearVars();
        QCOMPARE(messageOf<EIOError>([&] { b.AsString(); }), QStringLiteral("Get variable: report variable not found: B"));
    }

    // A local variable holds its value in the handle, so writing to a name the report lacks
    // neither fails nor adds a line. A handle made without a report is local from the start.
    void localVariablesNeverTouchTheList()
    {
        TEkBaseReport report;
        TEkReportVariable local(&report);
        local.SetLocal(true);
        local.SetVarName(QStringLiteral("nothere"));
        local.SetAsFloat(2);
        QCOMPARE(local.AsString(), QStringLiteral("2"));
        QCOMPARE(report.VarList().count(), 0);
        TEkReportVariable free;
        QVERIFY(free.Local());
    }

    void varDataTypesStream()
    {
        TEkBaseReport report;
        report.CreateVar(QStringLiteral("S"), QStringLiteral("a"));
        report.CreateVar(QStringLiteral("N"), 1.0);
        report.CreateVar(QStringLiteral("D"), QDateTime::currentDateTime(), true);
        const QByteArray stream = report.VarDataTypes();
        // Four-byte numbers with the lowest byte first: the count 3, then one type for each
        // variable in list order, here 0 for string, 1 for number and 3 for date and time.
        QCOMPARE(stream.toHex(), QByteArray("03000000" "00000000" "01000000" "03000000"));
        TEkBaseReport copy;
        TEkVarList lines;
        // The stream carries types without names, so they are matched to the lines by position;
        // the copy gets the same lines in the same order first.
        lines.setLines(report.VarList().lines());
        copy.SetVarList(lines);
        copy.SetVarDataTypes(stream);
        QCOMPARE(copy.GetVarType(2), ekdtNumber);
        QCOMPARE(copy.GetVarType(3), ekdtDateTime);
    }

    // An empty message marks a name that must be accepted. Names are compared without case, may
    // begin with an underscore but not with a digit, and may not use Greek letters.
    void userFunctionNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("case twin") << "ABC" << "User defined function with name ABC already exists";
        QTest::newRow("digit first") << "1abc" << "Illegal function name 1abc";
        QTest::newRow("underscore") << "_a1" << "";
        QTest::newRow("greek") << "ποσό" << "Illegal function name ποσό";
    }
    void userFunctionNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TEkUDFList list;
        list.Functions().Add()->SetName(QStringLiteral("Abc"));
        TEkUDF *second = list.Functions().Add();
        QCOMPARE(messageOf<EIllegalFunctionUse>([&] { second->SetName(name); }), message);
    }

    void renamingAFunctionToItsCaseTwinFails()
    {
        TEkUDFList list;
        TEkUDF *udf = list.Functions().Add();
        udf->SetName(QStringLiteral("Abc"));
        // The function's own present name counts as taken too, so changing only the case of a name
        // is refused.
        QCOMPARE(messageOf<EIllegalFunctionUse>([&] { udf->SetName(QStringLiteral("ABC")); }),
                 QStringLiteral("User defined function with name ABC already exists"));
        // The two counts pull each other along: a minimum of 3 leaves the maximum at 3, and a
        // maximum of 1 then brings the minimum down to 1.
        udf->SetArgMinCount(3);
        QCOMPARE(udf->ArgMaxCount(), quint16(3));
        udf->SetArgMaxCount(1);
        QCOMPARE(udf->ArgMinCount(), quint16(1));
    }

    void reportForgetsADestroyedList()
    {
        // The report is declared outside the block so that it outlives the list. After the list is
        // destroyed it must return null, not the old address.
        TEkBaseReport report;
        {
            TEkUDFList list;
            report.SetUDFList(&list);
            QCOMPARE(report.UDFList(), &list);
        }
        QCOMPARE(report.UDFList(), nullptr);
    }

    void dataSetLookup()
    {
        NamedDataSet people(QStringLiteral("People"));
        NamedDataSet b(QStringLiteral("B"));
        NamedDataSet third(QStringLiteral("Cases"));
        TEkBaseReport report;
        report.setDataSets({&people, &third});
        // No dataset in the report is called B yet, so the single letter counts as a position: a
        // is 0 and b is 1. By the same rule Z lies past the end and gives null.
        QCOMPARE(report.GetDataSetIndex(QStringLiteral("b")), 1);
        QCOMPARE(report.GetDataSetIndex(QStringLiteral(" people ")), 0);
        QCOMPARE(report.GetDataSetIndex(QString()), -1);
        QCOMPARE(report.dataSetByName(QStringLiteral("Z")), nullptr);
        // Once a dataset really has the name B, the name wins over the letter and the result is 2
        // instead of 1.
        report.setDataSets({&people, &third, &b});
        QCOMPARE(report.GetDataSetIndex(QStringLiteral("b")), 2);
        QCOMPARE(report.GetDataSetIndex(QStringLiteral("a")), 0);
    }

    void pictureSizing()
    {
        TEkImageFormat format(100, 50);
        QCOMPARE(format.ScaleX(), quint16(100));
        // The tolerance is tight enough to notice another conversion factor: 100 pixels at exactly
        // 96 per inch would be 26.4583 mm.
        QVERIFY(qAbs(format.SizeXmm() - 26.4596930676) < 1e-9);
        format.SetSizeXmm(50);
        QCOMPARE(format.SizeXmm(), 50.0);
        QCOMPARE(format.SizeYmm(), 25.0);
        // By the factor above, 50 mm are 100 * 50 / 26.4597 = 188.97 pixels, rounded to 189. The
        // height followed to 25 mm because the proportions were kept.
        QCOMPARE(format.SizeX(), quint16(189));
        format.SetProportional(false);
        format.SetScaleY(200);
        QCOMPARE(format.SizeY(), quint16(99));
        QCOMPARE(format.SizeX(), quint16(189));
        format.SetBorderType(ekbrDouble, 10, 3);
        QCOMPARE(format.BorderTwips(), quint8(70));
        // A width this small leaves no border at all, even though a double one was asked for.
        format.SetBorderType(ekbrDouble, 0.01f, 3);
        QCOMPARE(format.Border().BrType, ekbrNone);
    }

    void letterDigitZeroOut()
    {
        QVERIFY(TEkBaseReport::Letter(QLatin1Char('q')));
        QVERIFY(!TEkBaseReport::Letter(QChar(0x03B1)));
        // Zero means that no digit other than 0 occurs; separators, spaces and the currency sign
        // do not matter, and an empty text counts as zero.
        QVERIFY(TEkBaseReport::ZeroOut(QStringLiteral("0,00 €")));
        QVERIFY(TEkBaseReport::ZeroOut(QString()));
        QVERIFY(!TEkBaseReport::ZeroOut(QStringLiteral("0,01")));
    }
};

// No application object is created, so these tests cannot rely on an event loop or on fonts. The
// moc output is included below because the class with Q_OBJECT is declared in this source file.
QTEST_APPLESS_MAIN(TestReportVariables)
#include "tst_reportvariables.moc"
