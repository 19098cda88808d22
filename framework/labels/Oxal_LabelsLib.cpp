/*
 * Sets up the label object, works out the size of one label and steps the cursor that feeds label
 * data to the report. First_Label must start each pass, since it resets both the data source and
 * ACnt, on which Next_Label relies. The data come from ADataSet when it is set, otherwise from a
 * range of grid rows.
 */
#include "Oxal_LabelsLib.h"

#include <Oxal_DataSet.h>

using namespace Qt::StringLiterals;

TOxalLabels_Info::TOxalLabels_Info()
{
    Last_Init();
}

void TOxalLabels_Info::Last_Init()
{
    OD.Kind = dkOpen;
    SD.Kind = dkSave;
    Set_Paths();
    LData.ID_Info.HasID = false;
    LData.BC_Info.HasBarCode = false;
    LData.ID_Info.Position = aiLabRight;
    IDObj = nullptr;
    BarCodeObj = nullptr;
    Current_INIFName.clear();
    Test_Display = false;
    MasterName = u"MASTERDATA1"_s;
    DataMemoName = u"MAINMEMO"_s;
    LabelAreaName = u"LABELAREA"_s;
    IDMemoName = u"IDMEMO"_s;
    BarCodeName = u"BARCODE"_s;
}

void TOxalLabels_Info::Set_Paths()
{
    for (TOxalFileDialog *dialog : {&OD, &SD}) {
        dialog->InitialDir = Saving_Path;
        dialog->DefaultExt = Sett_DefExt;
        if (!Sett_Filter.isEmpty())
            dialog->Filter = Sett_Filter;
    }
    OD.Title = Sett_Caption + u" (Ανάκτηση)"_s;
    SD.Title = Sett_Caption + u" (Αποθήκευση)"_s;
    SD.Options |= ofOverwritePrompt;
}

void TOxalLabels_Info::Calc_Dimensions()
{
    // The defaults give (29.7 - 2) / 8 = 3.4625 cm a row and (21 - 2 - 2 * 0.03) / 3, about 6.313
    // cm, a column.
    RowHeight = (LData.PageH - LData.TopMarg - LData.BottomMarg) / LData.Rows;
    ColumnWidth = (LData.PageW - LData.LeftMarg - LData.RightMarg - (LData.Cols - 1) * LData.SpaceCol) / LData.Cols;
}

void TOxalLabels_Info::First_Label()
{
    if (ADataSet) {
        if (!ADataSet->isActive())
            ADataSet->reopen();
        ADataSet->first();
    } else {
        Grid_Idx = Grid_First;
    }
    ACnt = 1;
}

// The first row waits on the empty positions before the starting label.
void TOxalLabels_Info::Next_Label()
{
    ++ACnt;
    // With StartLabel 3, the calls that bring ACnt to 2 and 3 move nothing, so position 3 gets the
    // first record.
    if (StartLabel >= ACnt)
        return;
    if (ADataSet)
        ADataSet->next();
    else
        ++Grid_Idx;
}

void TOxalLabels_Info::Prev_label()
{
    if (ADataSet)
        ADataSet->prior();
    else
        Grid_Idx = qMax(Grid_First, Grid_Idx - 1);
}

bool TOxalLabels_Info::Eof_Label() const
{
    // The test sheet ends by position, not by data: 3 by 8 labels end when ACnt reaches 25.
    if (Test_Display)
        return ACnt >= LData.Cols * LData.Rows + 1;
    if (ADataSet)
        return ADataSet->eof();
    return Grid_Idx >= Grid_last;
}
