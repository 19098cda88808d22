#pragma once

#include "Oxal_LabelsInfoRec.h"

#include <Oxal_FileDialogs.h>

#include <QString>

class TOxalDataSet;
class TOxalReport;
struct TOxalReportObject;

// A sheet of labels: its layout (LData), read from and written to ".lap"
// settings files, bent onto a label report before each run, described in
// mini-HTML, and the cursor of the report's label data, which may start at
// any position of a partly used sheet.
//
// An owner window fills the dialog fields (Sett_Caption, Saving_Path,
// Sett_DefExt, Sett_Filter) and runs Set_Paths; sets AReport, ADataSet (or
// the grid bounds) and ReportFName; loads the template into AReport, reads
// its settings file, and runs Get_LoadedReport_Attr and Apply_To_Report
// before preparing the report. It binds the report's user data set to
// First_Label, Next_Label and Eof_Label, and answers an empty text while
// ACnt < StartLabel.
//
// The label template holds a page "PAGE1", a data band "MASTERDATA1" and in
// it the shape "LABELAREA" and the memo "MAINMEMO", and optionally the memo
// "IDMEMO" (the identifier box) and the barcode "BARCODE". An object the
// template lacks is passed over; nothing is ever written into the template
// file.
class TOxalLabels_Info
{
public:
    // Sizes of the layout, in centimetres.
    static constexpr double IDBoxWidth = 0.4; // cm
    static constexpr double IDBoxGap = 0.2;
    static constexpr double BarCodeHeight = 0.7;
    // What the band's height leaves free under each label.
    static constexpr double BandSlack = 0.005;

    TOxalLabels_Info();

    void Last_Init();
    // Gives both dialogs the folder, extension, filter and titles of the
    // Sett_ fields.
    void Set_Paths();

    // Missing keys, or a missing file, give TInfoRec's defaults; a count of
    // columns or rows below 1 reads as the default. Only numbers, a font
    // name, a kind and a position are taken from the file.
    void Read_Settings_FromIni(const QString &FileName);
    // Raises EOxalIniFileError when the file cannot be written.
    void Write_Settings_ToIni(const QString &FileName);

    void Calc_Dimensions();
    void Get_LoadedReport_Attr();
    void Apply_To_Report();

    // The mini-HTML text shown beside the label buttons of the print windows.
    QString Get_Description(bool WithFileName) const;

    // The label cursor, one call per label position of the sheet.
    void First_Label();
    void Next_Label();
    void Prev_label();
    bool Eof_Label() const;

    TInfoRec LData;
    double RowHeight = 0;   // cm, from Calc_Dimensions
    double ColumnWidth = 0; // cm

    TOxalReportObject *LabelAreaObj = nullptr;
    TOxalReportObject *IDObj = nullptr;
    TOxalReportObject *BarCodeObj = nullptr;
    TOxalDataSet *ADataSet = nullptr; // none: the labels come from grid rows
    TOxalReport *AReport = nullptr;
    QString ReportFName;

    QString MasterName;
    QString DataMemoName;
    QString LabelAreaName;
    QString IDMemoName;
    QString BarCodeName;

    QString Printer_Name; // blank: the default printer

    QString Sett_IniFileName; // where the settings window keeps its place
    QString Sett_Section;
    QString Sett_Caption;
    QString Sett_DefExt;
    QString Sett_Filter;
    QString Saving_Path;
    QString Current_INIFName;

    TOxalFileDialog OD; // open
    TOxalFileDialog SD; // save

    bool Test_Display = false; // one sheet with the outlines, whatever the data

    // Grid rows Grid_First up to, not including, Grid_last.
    int Grid_Idx = 0;
    int Grid_First = 0;
    int Grid_last = 0;
    int ACnt = 0;       // the label position being produced, from 1
    int StartLabel = 1; // the position printing starts at
};
