#pragma once

#include "Oxal_LabelsInfoRec.h"
#include "Oxal_LabelsKinds.h"

#include <Oxal_FormF.h>

class QAction;
class QComboBox;
class QGroupBox;
class QToolButton;
class TOxalHTMLSBar;
class TOxalLabels_Info;
class TOxalNumEdit;

// The settings of a label sheet: the editors of its layout, a test sheet with
// the label outlines, a print of the owner's labels, and saving and loading
// settings files. Closing drops whatever was not stored.
class TOxalLabelsSettF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = OxalKind_LabelsSettings;
    static constexpr int CancelResult = 2;

    explicit TOxalLabelsSettF(TOxalLabels_Info &info, QWidget *parent = nullptr);

    // Keeps the object's layout as stored, puts the window where it was
    // last and fills the editors.
    void Prepare();
    // Fills the editors from the object.
    void Set_Settings();
    // Puts the editors into the object's layout; false, after telling the
    // user, when a count of columns or rows is below 1.
    bool Get_Settings();

    void SetLExecute();
    void SaveLExecute();
    void LoadLExecute();
    void UndoLExecute();
    void PreviewLExecute();
    void PrintLExecute();
    void CloseLExecute();
    void SetPaperSize(double width, double height);

    void FormClose(TOxalCloseAction &Action) override;

    TOxalNumEdit *PageWEd;
    TOxalNumEdit *PageHEd;
    TOxalNumEdit *TopEd;
    TOxalNumEdit *BottomEd;
    TOxalNumEdit *LeftEd;
    TOxalNumEdit *RightEd;
    TOxalNumEdit *ColsEd;
    TOxalNumEdit *RowsEd;
    TOxalNumEdit *SpaceColEd;
    TOxalNumEdit *SpaceRowEd;
    TOxalNumEdit *FontSizeEd;
    QComboBox *FontCB;
    TOxalNumEdit *StartEd;
    QGroupBox *IDGroup;
    QComboBox *IDPosCB;
    QGroupBox *BarCodeGroup;
    QComboBox *BarCodeCB;
    QToolButton *SizesB;
    QAction *A4Item;
    QAction *A5Item;
    QAction *SetL;
    QAction *SaveL;
    QAction *LoadL;
    QAction *UndoL;
    QAction *PreviewL;
    QAction *PrintL;
    QAction *CloseL;
    TOxalHTMLSBar *StatusBar;

    TInfoRec Old_LData;
    TOxalLabels_Info &Int_InfoRec;

private:
    QWidget *buildEditors();
    void connectActions();
    void fillFontList();
    void restorePlace();
    // Lays the report out by the editors and shows it prepared.
    void showReport(bool testSheet);
    void storeTo(const QString &fileName);
};

// Shows the settings window modally for the label sheet.
void Oxal_ShowLabelsSettings(TOxalLabels_Info &info);
