// The label layout: a sheet's ".lap" or ".lac" settings file read, bent onto
// the demo office's label templates and laid out over three labels, as a
// print of labels does.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_LabelsLib.h>
#include <Oxal_Report.h>

#include <QApplication>

namespace {

constexpr int Labels = 3;

void layOut(const QString &settingsFile, const QString &templateName)
{
    TOxalReport report;
    TOxalLabels_Info labels;
    labels.AReport = &report;
    labels.Grid_First = 0;
    labels.Grid_last = Labels;
    report.AddUserDataSet(QStringLiteral("FrLabelSet"), {[&] { labels.First_Label(); }, [&] { labels.Next_Label(); },
                                                         [&] { return labels.Eof_Label(); }});
    report.OnGetValue = [&](const QString &, QVariant &result) { result = QStringLiteral("Γεωργίου 12"); };
    if (!report.LoadFromFile(Tavrion_FuzzSourceFile(QStringLiteral("schema/demo/Reports/") + templateName)))
        abort(); // the fuzzer would try nothing of the layout
    labels.Read_Settings_FromIni(settingsFile);
    labels.Get_LoadedReport_Attr();
    labels.Apply_To_Report();
    labels.Get_Description(true);
    report.PrepareReport();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = Tavrion_FuzzInputFile(Tavrion_FuzzBytes(data, size),
                                               QStringLiteral("sheet.lac"));
    if (file.isEmpty())
        return 0;
    layOut(file, QStringLiteral("CaseLabelswithBarCode.fr3"));
    layOut(file, QStringLiteral("PersonLabelswithID.fr3"));
    return 0;
}
