// The RTF template reader: a template from a user's folder compiled and run
// over a small data set and a few variables, as a document is made.

#include "Tavrion_FuzzSupport.h"

#include <Ek_Exceptions.h>
#include <Ek_RTF.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>

namespace {

// The fields and rows the template cases of the engine's own tests use.
std::unique_ptr<TOxalDataSet> people()
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    dataSet->setObjectName(QStringLiteral("People"));
    // The order of these calls sets the indexes that the row loop passes to field(), from 0 for
    // NAME to 4 for PAID, so a field added in between shifts them.
    dataSet->addField(QStringLiteral("NAME"), TOxalFieldType::String, 40);
    dataSet->addField(QStringLiteral("AGE"), TOxalFieldType::Integer);
    dataSet->addField(QStringLiteral("AMOUNT"), TOxalFieldType::Float);
    dataSet->addField(QStringLiteral("BORN"), TOxalFieldType::Date);
    dataSet->addField(QStringLiteral("PAID"), TOxalFieldType::Boolean);
    dataSet->open();
    const QList<std::tuple<QString, int, double>> rows{
        {QStringLiteral("Άννα"), 30, 10.5}, {QStringLiteral("Βασίλης"), 41, 0}, {QStringLiteral("Γιώργος"), 7, 4.25}};
    for (const auto &[name, age, amount] : rows) {
        dataSet->append();
        dataSet->field(0)->setString(name);
        dataSet->field(1)->setInteger(age);
        dataSet->field(2)->setFloat(amount);
        // The remainder keeps the day within 1 to 28, valid in any month: ages 30, 41 and 7 give
        // 3, 14 and 8 January 1990.
        dataSet->field(3)->setDate(QDate(1990, 1, age % 28 + 1));
        // True for ages 30 and 41, false for 7, so a template's condition on PAID can meet both
        // values.
        dataSet->field(4)->setBoolean(age > 20);
        dataSet->post();
    }
    dataSet->first();
    return dataSet;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built on the first input and kept for later ones; the report and its variables are made anew
    // each time.
    static const std::unique_ptr<TOxalDataSet> dataSet = people();
    TEkRTF report;
    report.CreateVar(QStringLiteral("Name"), "Άννα");
    report.CreateVar(QStringLiteral("Amount"), 1234.5);
    report.CreateVar(QStringLiteral("Yes"), true);
    report.CreateVar(QStringLiteral("When"), QDateTime(QDate(2026, 3, 1), QTime(10, 30)), false);
    report.SetTemplateBuffer(Tavrion_FuzzBytes(data, size));
    QBuffer output;
    output.open(QIODevice::ReadWrite);
    // The data set outlives each run, so it is rewound here in case the previous template moved it
    // off the first row.
    dataSet->first();
    // A rejected template is an ordinary result: its exception ends this input only, and the
    // fuzzer goes on.
    try {
        report.ExecuteStream({dataSet.get()}, &output);
    } catch (const EkException &) {
    } catch (const std::exception &) {
    }
    return 0;
}
