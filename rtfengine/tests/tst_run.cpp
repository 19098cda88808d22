/*
 * Runs whole templates through TEkRTF and checks the bytes, events and state that come out. Most
 * tests set a template with document(), open a QBuffer for reading and writing, call ExecuteStream
 * and look at the buffer; those about files use SetInFile, or SetOutFile with Execute. Data sets
 * and function lists are passed as pointers and stay owned by the test, so they are declared ahead
 * of the report and outlive the run. The last test has LibreOffice read the filled document, and
 * is skipped where soffice cannot be found.
 */
#include "EkLibreOffice.h"
#include "EkTestSupport.h"

#include "Ek_Exceptions.h"
#include "Ek_ImageFormat.h"
#include "Ek_RTF.h"
#include "Ek_Scans.h"
#include "Ek_UDF.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <TavrionProcessLocale.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

// Expected outputs are built here too, so a comparison also shows that the header and the closing
// brace pass through the engine unchanged. Four backslashes in a C++ literal are two in the
// template, and such a pair opens or closes an expression.
QByteArray document(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fcharset161 Arial;}}\\pard " + body + "}";
}

} // namespace

class TestRun : public QObject {
    Q_OBJECT

private slots:
    // The buffer stands at position 200 when the run begins. The report must still be written from
    // position 0 and the stream left there. document("x") is 71 bytes long, so the other 129 bytes
    // stay behind it: the run does not shorten the stream.
    void streamOutputStartsAtTheBeginning()
    {
        TEkRTF report;
        report.SetTemplateBuffer(document("x"));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        stream.write(QByteArray(200, '#'));
        report.ExecuteStream({}, &stream);
        QVERIFY(report.ExecuteSuccessful());
        QCOMPARE(stream.pos(), qint64(0));
        QVERIFY(stream.data().startsWith(document("x")));
        QCOMPARE(stream.data().size(), 200);
    }

    // An output file name may be set while the run goes to a stream; the file of that name must
    // then not be removed.
    void streamRunLeavesFilesAlone()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("outfile.doc"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
        file.close();
        TEkRTF report;
        report.SetOutFile(existing);
        report.SetTemplateBuffer(document("x"));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({}, &stream);
        QVERIFY(QFile::exists(existing));
    }

    // A picture's byte count longer than any number of RTF: the rest of the
    // template is its data, as far as it goes, and the run writes what came
    // before it.
    void binaryCountPastEveryNumberRuns()
    {
        TEkRTF report;
        report.CreateVar(QStringLiteral("v"), "Άννα");
        report.SetTemplateBuffer(document("Name: \\\\v\\\\\\par{\\pict\\bin77777777777777777777777 }\\\\v\\\\{}"));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({}, &stream);
        QVERIFY(report.ExecuteSuccessful());
        // The prefix is compared without document()'s closing brace, because the filled value
        // comes before any brace that ends the document.
        QVERIFY(stream.data().startsWith(document("Name: ").chopped(1)));
    }

    // A failing expression must raise the exception and also leave its text in LastErrMsg.
    // OnFinished is not called, no output file remains and running() is false again.
    void failureIsReportedAndRaised()
    {
        TEkRTF report;
        report.SetTemplateBuffer(document("\\\\1/0\\\\"));
        QTemporaryDir dir;
        report.SetOutFile(dir.filePath(QStringLiteral("o.rtf")));
        bool finished = false;
        report.OnFinished = [&](TEkBaseReport *) { finished = true; };
        QVERIFY_THROWS_EXCEPTION(EkException, report.Execute({}));
        QVERIFY(!report.ExecuteSuccessful());
        QCOMPARE(report.LastErrMsg(), QStringLiteral("Division by zero. Operation \"/\", expression 1/0"));
        QVERIFY(!finished);
        QVERIFY(!QFile::exists(report.OutFile()));
        QVERIFY(!report.running());
        // The same object runs once more: a failure must not block later runs, and a successful
        // one resets the message.
        report.SetTemplateBuffer(document("ok"));
        report.Execute({});
        QVERIFY(finished);
        QCOMPARE(report.LastErrMsg(), QStringLiteral("No errors."));
    }

    // The first call makes the variable with the value 0 and the second finds it, so the list
    // keeps one line. The lookup ignores case: writing through "x" changes the line of "X", which
    // keeps its spelling.
    void oxalVarByNameAddsOneLine()
    {
        TEkRTF report;
        report.OxalVarByName(QStringLiteral("X"));
        report.OxalVarByName(QStringLiteral("X"));
        QCOMPARE(report.VarList().lines(), QStringList{"X=0"});
        QCOMPARE(report.GetVarType(1), ekdtUnknown);
        report.OxalVarByName(QStringLiteral("x")).SetAsString(QStringLiteral("v"));
        QCOMPARE(report.VarList().lines(), QStringList{"X=v"});
    }

    // A variable declared and set inside the template can be read by the host program after the
    // run.
    void variablesSurviveARun()
    {
        TEkRTF report;
        report.SetTemplateBuffer(document("\\\\VAR(made)\\\\\\\\SET(made,\"yes\")\\\\"));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({}, &stream);
        QCOMPARE(report.VarByName(QStringLiteral("made")).AsString(), QStringLiteral("yes"));
    }

    void scanEventsAndSelectedRows()
    {
        auto dataSet = peopleDataSet({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        TEkRTF report;
        report.SetTemplateBuffer(document("\\\\SCAN(People)\\\\\\\\A:NAME\\\\\\\\ENDSCAN\\\\"));
        int before = 0, records = 0, eofs = 0;
        report.OnScanBefore = [&](TEkScanInfo &info) {
            ++before;
            // Rows count from zero and are visited in the order given: {2, 0} prints "c", then
            // "a", and skips "b". That makes two OnScanRecord calls, against one each of
            // OnScanBefore and OnScanEof.
            info.SetSelectedRows({2, 0}, true);
        };
        report.OnScanRecord = [&](TEkScanInfo &) { ++records; };
        report.OnScanEof = [&](TEkScanInfo &) { ++eofs; };
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({dataSet.get()}, &stream);
        QCOMPARE(stream.data(), document("\\lang0 c\\lang0 a"));
        QCOMPARE(before, 1);
        QCOMPARE(records, 2);
        QCOMPARE(eofs, 1);
    }

    // The controls are disabled before the run, so a run that simply enabled them at its end would
    // change the caller's state. One enableControls afterwards must be enough, which shows that
    // the run left no disabling of its own behind.
    void controlsAreRestored()
    {
        auto dataSet = peopleDataSet({QStringLiteral("a")});
        dataSet->disableControls();
        TEkRTF report;
        report.SetTemplateBuffer(document("\\\\SCAN(People)\\\\\\\\ENDSCAN\\\\"));
        bool disabledDuringRun = false;
        report.OnScanBefore = [&](TEkScanInfo &) { disabledDuringRun = dataSet->controlsDisabled(); };
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({dataSet.get()}, &stream);
        QVERIFY(disabledDuringRun);
        QVERIFY(dataSet->controlsDisabled());
        dataSet->enableControls();
        QVERIFY(!dataSet->controlsDisabled());
    }

    // The result type decides which pointer of the EkValue the callback fills: picture for
    // udfrPicture, stream for udfrStream. The value itself is const, and the callback writes
    // through the pointer.
    void userFunctionPicturesAndStreams()
    {
        TEkUDFList list;
        TEkUDF *logo = list.Functions().Add();
        logo->SetName(QStringLiteral("Logo"));
        logo->SetResultType(udfrPicture);
        logo->SetOnCalculate([](TEkBaseReport *, const TEkUDFArgs &, int, const EkValue &result) {
            *result.picture = QImage(4, 4, QImage::Format_RGB32);
            result.picture->fill(Qt::green);
        });
        TEkUDF *raw = list.Functions().Add();
        raw->SetName(QStringLiteral("Raw"));
        raw->SetResultType(udfrStream);
        raw->SetOnCalculate([](TEkBaseReport *, const TEkUDFArgs &, int, const EkValue &result) { *result.stream = "{\\b raw}"; });
        TEkRTF report;
        report.SetUDFList(&list);
        report.SetTemplateBuffer(document("\\\\Logo()\\\\|\\\\Raw()\\\\"));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({}, &stream);
        QVERIFY(stream.data().contains("{\\pict\\picscalex100"));
        // The carriage return and brace end the picture's group. The stream result after the bar
        // is pasted as RTF: its braces and \b are not escaped as text would be.
        QVERIFY(stream.data().contains("\r}|{\\b raw}}"));
    }

    // One record holds a real PNG, the other four bytes that are no picture. The second must print
    // nothing and must not stop the run.
    void blobPicturesAndShortBlobs()
    {
        auto dataSet = std::make_unique<TOxalDataSet>();
        dataSet->setObjectName(QStringLiteral("Photos"));
        dataSet->addField(QStringLiteral("PHOTO"), TOxalFieldType::Blob);
        dataSet->open();
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        image.save(&pngBuffer, "PNG");
        for (const QByteArray &bytes : {png, QByteArray("tiny")}) {
            dataSet->append();
            dataSet->field(0)->setBytes(bytes);
            dataSet->post();
        }
        dataSet->first();
        TEkRTF report;
        // The second argument of FIMG, here 3, is the index that OnImageFormat receives, by which
        // a handler can tell pictures apart.
        report.SetTemplateBuffer(document("\\\\SCAN(Photos)\\\\[\\\\FIMG(A:PHOTO,3)\\\\]\\\\ENDSCAN\\\\"));
        int formatIndex = -1;
        report.OnImageFormat = [&](int index, TEkImageFormat &) { formatIndex = index; };
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({dataSet.get()}, &stream);
        QCOMPARE(formatIndex, 3);
        QCOMPARE(stream.data().count("{\\pict"), 1);
        // The brackets show what each record printed: the first closes after its picture, the
        // second is the empty pair.
        QVERIFY(stream.data().endsWith("\r}][]}"));
    }

    void templateFileReplacesABuffer()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("t.rtf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document("from file"));
        file.close();
        TEkRTF report;
        report.SetTemplateBuffer(document("from buffer"));
        // The file named last wins over the buffer set before it. A missing file is noticed only
        // when the run starts, as the second half of the test shows.
        report.SetInFile(file.fileName());
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({}, &stream);
        QCOMPARE(stream.data(), document("from file"));
        report.SetInFile(dir.filePath(QStringLiteral("missing.rtf")));
        QVERIFY_THROWS_EXCEPTION(EIOError, report.ExecuteStream({}, &stream));
        QCOMPARE(report.LastErrMsg(), QStringLiteral("Can't read file ") + dir.filePath(QStringLiteral("missing.rtf")));
    }

    // The workstation's C library locale (a decimal comma under Greek) must
    // reach neither the control words nor the printed values: those follow
    // the report's own format settings alone.
    void filledDocumentIgnoresTheProcessLocale_data()
    {
        TavrionProcessLocale::addRows();
    }
    void filledDocumentIgnoresTheProcessLocale()
    {
        QFETCH(QByteArray, locale);
        const TavrionProcessLocale workstation(locale.constData());
        // A row whose locale is not active fails here; otherwise it could pass without ever
        // meeting a decimal comma.
        QVERIFY2(workstation.active(), locale.constData());
        // The printed values take their form from this scope: a decimal point, month before day
        // and AM. The control words \fs21 and \li567 must come through with their numbers
        // untouched.
        const EkLocaleScope office(englishLocale());
        TEkRTF report;
        report.CreateVar(QStringLiteral("amount"), 41095.5);
        report.CreateVar(QStringLiteral("share"), 0.25);
        report.CreateVar(QStringLiteral("stamp"), QDateTime(QDate(2026, 3, 14), QTime(11, 15, 42)), false);
        report.SetTemplateBuffer(document("{\\fs21\\li567 \\\\amount\\\\}\\par \\\\share\\\\\\par "
                                          "\\\\stamp\\\\\\par"));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        report.ExecuteStream({}, &stream);
        QVERIFY2(report.ExecuteSuccessful(), qPrintable(report.LastErrMsg()));
        QCOMPARE(stream.data(), document("{\\fs21\\li567 \\lang0 41095.5}\\par \\lang0 0.25\\par "
                                         "\\lang0 3/14/2026 11:15:42 AM\\par"));
    }

    void filledDocumentsOpenInLibreOffice()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice is not installed");
        auto dataSet = peopleDataSet({QStringLiteral("Άννα"), QStringLiteral("Βασίλης")});
        QTemporaryDir dir;
        TEkRTF report;
        report.CreateVar(QStringLiteral("title"), QStringLiteral("Κατάλογος"));
        report.CreateVar(QStringLiteral("show"), false);
        // IF stands before the group and ENDIF inside it, so leaving out the block must still
        // leave balanced braces, or the reader would lose the text that follows. The second SCAN
        // repeats a table row instead of a paragraph.
        report.SetTemplateBuffer(document(
            "\\\\title\\\\\\par\n\\\\SCAN(People)\\\\\\par\n{\\b \\\\A:NAME\\\\}\\par\n\\\\ENDSCAN\\\\\\par\n"
            "\\\\IF(show)\\\\{\\i hidden\\\\ENDIF\\\\}\\par\n"
            "\\trowd\\cellx3000\\\\SCAN(People)\\\\\\intbl \\\\A:NAME\\\\\\cell\\row \\\\ENDSCAN\\\\\\pard end\\par\n"));
        report.SetOutFile(dir.filePath(QStringLiteral("filled.rtf")));
        report.Execute({dataSet.get()});
        QString error;
        const QString text = textAsLibreOfficeReadsIt(report.OutFile(), &error);
        // A text that begins with '<' counts as a failed conversion, and the reason is then in
        // error.
        QVERIFY2(!text.startsWith(QLatin1Char('<')), qPrintable(error));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The seven lines are the title, two names, the empty paragraph left by the hidden block,
        // two table rows and the closing "end".
        QVERIFY2(lines.size() >= 7, qPrintable(text));
        // The names follow the title at once: paragraphs holding only SCAN or ENDSCAN must leave
        // no blank lines.
        QCOMPARE(lines.mid(0, 3), (QStringList{"Κατάλογος", "Άννα", "Βασίλης"}));
        QVERIFY2(!text.contains(QStringLiteral("hidden")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("end")), qPrintable(text));
    }
};

QTEST_MAIN(TestRun)
#include "tst_run.moc"
