/*
 * Edits a sheet's layout in a modal window that works directly on the owner's TOxalLabels_Info.
 * Set_Settings carries LData into the editors and Get_Settings carries them back; saving and both
 * report runs go through Get_Settings first. Old_LData holds the layout to return to: Prepare
 * fills it, storing or loading renews it, and FormClose puts it back, so values used only for a
 * preview do not outlive the window. Prepare must therefore run before the window is shown.
 */
#include "Oxal_LabelsSettings.h"

#include "Oxal_LabelsLib.h"

#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Report.h>
#include <Oxal_Types.h>
#include <Oxal_WindowPlacement.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString PlaceKey = u"WRECT"_s;
const QString NumberRefusedText = u"Συμπληρώστε όλες τις διαστάσεις με αριθμούς!"_s;
const QString CountRefusedText = u"Οι Στήλες και οι Σειρές πρέπει να είναι τουλάχιστον 1!"_s;
const QString ReportFailedText = u"Η εκτύπωση των ετικετών δεν έγινε:<br>%1"_s;
const QString WriteFailedText = u"Οι ρυθμίσεις δεν αποθηκεύτηκαν:<br>%1"_s;
// Limits the editor and is applied again in showReport before the value reaches StartLabel.
constexpr int MaxStartLabel = 50;

TOxalNumEdit *numberEdit(QWidget *parent, int decimals, double minimum, double maximum)
{
    auto *edit = new TOxalNumEdit(parent);
    edit->SetDecimals(decimals);
    edit->SetAcceptNegatives(false);
    edit->SetMinValue(minimum);
    edit->SetMaxValue(maximum);
    return edit;
}

TOxalNumEdit *lengthEdit(QWidget *parent)
{
    // Three decimals leave room for small gaps such as the default 0.03; the range is 0 to 100 cm.
    return numberEdit(parent, 3, 0, 100);
}

// A row of captions and editors in a grid.
void addRow(QGridLayout *grid, int row, const QList<QPair<QString, QWidget *>> &cells)
{
    int column = 0;
    for (const auto &[caption, editor] : cells) {
        // Each pair takes two columns, so two pairs fill columns 0 to 3. The grid is already set
        // on its widget, so adding a label or an editor also makes it that widget's child.
        grid->addWidget(new QLabel(caption, editor->parentWidget()), row, column++);
        grid->addWidget(editor, row, column++);
    }
}

QStringList sortedFontFamilies()
{
    // The toolkit offers no printer's own font list: the fonts the system
    // has are those it prints with.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    return families;
}

} // namespace

// Members initialise in the order the class declares them, not the order of this list. IDGroup and
// BarCodeGroup must stay declared before IDPosCB and BarCodeCB, which take them as parents.
TOxalLabelsSettF::TOxalLabelsSettF(TOxalLabels_Info &info, QWidget *parent)
    : TOxalFormF(parent)
    , PageWEd(lengthEdit(this))
    , PageHEd(lengthEdit(this))
    , TopEd(lengthEdit(this))
    , BottomEd(lengthEdit(this))
    , LeftEd(lengthEdit(this))
    , RightEd(lengthEdit(this))
    , ColsEd(numberEdit(this, 0, 1, 100))
    , RowsEd(numberEdit(this, 0, 1, 100))
    , SpaceColEd(lengthEdit(this))
    , SpaceRowEd(lengthEdit(this))
    , FontSizeEd(numberEdit(this, 0, 1, 200))
    , FontCB(new QComboBox(this))
    , StartEd(numberEdit(this, 0, 1, MaxStartLabel))
    , IDGroup(new QGroupBox(u"Θέση ID"_s, this))
    , IDPosCB(new QComboBox(IDGroup))
    , BarCodeGroup(new QGroupBox(u"Τύπος BarCode"_s, this))
    , BarCodeCB(new QComboBox(BarCodeGroup))
    , SizesB(new QToolButton(this))
    , A4Item(new QAction(u"A4"_s, this))
    , A5Item(new QAction(u"A5"_s, this))
    , SetL(new QAction(u"Ενημέρωση Ρυθμίσεων"_s, this))
    , SaveL(new QAction(u"Αποθήκευση Ρυθμίσεων Ως"_s, this))
    , LoadL(new QAction(u"Φόρτωση Άλλων Ρυθμίσεων"_s, this))
    , UndoL(new QAction(u"Επαναφορά"_s, this))
    , PreviewL(new QAction(u"Προεπισκόπηση Δοκιμής"_s, this))
    , PrintL(new QAction(u"Εκτύπωση"_s, this))
    , CloseL(new QAction(u"Κλείσιμο"_s, this))
    , StatusBar(new TOxalHTMLSBar(this))
    , Int_InfoRec(info)
{
    // Named as the members, for tests and scripts that look controls up.
    const QList<QPair<QWidget *, QString>> named = {
        {PageWEd, u"PageWEd"_s},       {PageHEd, u"PageHEd"_s},       {TopEd, u"TopEd"_s},
        {BottomEd, u"BottomEd"_s},     {LeftEd, u"LeftEd"_s},         {RightEd, u"RightEd"_s},
        {ColsEd, u"ColsEd"_s},         {RowsEd, u"RowsEd"_s},         {SpaceColEd, u"SpaceColEd"_s},
        {SpaceRowEd, u"SpaceRowEd"_s}, {FontSizeEd, u"FontSizeEd"_s}, {FontCB, u"FontCB"_s},
        {StartEd, u"StartEd"_s},       {IDPosCB, u"IDPosCB"_s},       {BarCodeCB, u"BarCodeCB"_s},
    };
    for (const auto &[widget, name] : named)
        widget->setObjectName(name);
    StartEd->SetAsInteger(1);
    // The list order matches LabelID_Position (0 left, 1 right, 2 bottom), because Set_Settings
    // and Get_Settings use the index as the enum value.
    IDPosCB->addItems({u"Αριστερά"_s, u"Δεξιά"_s, u"Κάτω"_s});
    // The kind's number travels as item data, since it differs from the index: the first item is 5
    // and the last is 4.
    for (const TOxalLabelBarcodeKind &kind : Oxal_LabelBarcodeKinds())
        BarCodeCB->addItem(kind.shownName, int(kind.number));
    fillFontList();
    SizesB->setText(u"?"_s);
    SizesB->setToolTip(u"Έτοιμα μεγέθη σελίδας"_s);
    SizesB->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the button is made the menu's parent and deletes it with
    // itself.
    auto *sizes = new QMenu(SizesB);
    sizes->addActions({A4Item, A5Item});
    SizesB->setMenu(sizes);
    PreviewL->setToolTip(u"Προεπισκόπηση 1ης Σελίδας <br>με περίγραμμα ετικέτας"_s);
    StatusBar->SetSimplePanel(true);

    auto *tools = new TOxalWrappingToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({SetL, SaveL, LoadL, UndoL});
    auto *runs = new QHBoxLayout;
    for (QAction *action : {PreviewL, PrintL, CloseL}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The stretch goes in just before the close button and pushes it to the far end of the
        // row.
        if (action == CloseL)
            runs->addStretch();
        runs->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(buildEditors());
    layout->addStretch();
    layout->addLayout(runs);
    layout->addWidget(StatusBar);
    resize(640, 470);
    connectActions();
    setFocusProxy(PageWEd);
}

QWidget *TOxalLabelsSettF::buildEditors()
{
    auto *editors = new QWidget(this);
    auto *grid = new QGridLayout(editors);
    grid->addWidget(new QLabel(u"<b>Σελίδα</b>"_s, editors), 0, 0);
    addRow(grid, 1, {{u"Πλάτος:"_s, PageWEd}, {u"Ύψος:"_s, PageHEd}});
    // Column 4 is the first one free beside the two caption and editor pairs of this row.
    grid->addWidget(SizesB, 1, 4);
    grid->addWidget(new QLabel(u"<b>Περιθώρια</b>"_s, editors), 2, 0);
    addRow(grid, 3, {{u"Πάνω:"_s, TopEd}, {u"Κάτω:"_s, BottomEd}});
    addRow(grid, 4, {{u"Αριστερά:"_s, LeftEd}, {u"Δεξιά:"_s, RightEd}});
    grid->addWidget(new QLabel(u"<b>Ετικέτες</b>"_s, editors), 5, 0);
    addRow(grid, 6, {{u"Στήλες:"_s, ColsEd}, {u"Ενδιάμεσο Κενό:"_s, SpaceColEd}});
    addRow(grid, 7, {{u"Σειρές:"_s, RowsEd}, {u"Ενδιάμεσο Κενό:"_s, SpaceRowEd}});
    grid->addWidget(new QLabel(u"<b>Γραμματοσειρά</b>"_s, editors), 8, 0);
    addRow(grid, 9, {{u"Όνομα:"_s, FontCB}, {u"Μέγεθος:"_s, FontSizeEd}});
    addRow(grid, 10, {{u"Εκτύπωση απο Ετικέτα:"_s, StartEd}});
    auto *idLayout = new QHBoxLayout(IDGroup);
    idLayout->addWidget(IDPosCB);
    auto *barCodeLayout = new QHBoxLayout(BarCodeGroup);
    barCodeLayout->addWidget(BarCodeCB);
    grid->addWidget(IDGroup, 11, 0, 1, 2);
    grid->addWidget(BarCodeGroup, 11, 2, 1, 2);
    return editors;
}

void TOxalLabelsSettF::connectActions()
{
    connect(SetL, &QAction::triggered, this, &TOxalLabelsSettF::SetLExecute);
    connect(SaveL, &QAction::triggered, this, &TOxalLabelsSettF::SaveLExecute);
    connect(LoadL, &QAction::triggered, this, &TOxalLabelsSettF::LoadLExecute);
    connect(UndoL, &QAction::triggered, this, &TOxalLabelsSettF::UndoLExecute);
    connect(PreviewL, &QAction::triggered, this, &TOxalLabelsSettF::PreviewLExecute);
    connect(PrintL, &QAction::triggered, this, &TOxalLabelsSettF::PrintLExecute);
    connect(CloseL, &QAction::triggered, this, &TOxalLabelsSettF::CloseLExecute);
    connect(A4Item, &QAction::triggered, this, [this] { SetPaperSize(20.9, 29.7); });
    connect(A5Item, &QAction::triggered, this, [this] { SetPaperSize(14.85, 20.9); });
}

void TOxalLabelsSettF::fillFontList()
{
    FontCB->addItems(sortedFontFamilies());
}

void TOxalLabelsSettF::Set_Settings()
{
    const TInfoRec &data = Int_InfoRec.LData;
    SetBasCaption(Int_InfoRec.Sett_Caption + u" (Ορισμός)"_s);
    // The status bar takes HTML, so a file name holding an ampersand is escaped to appear as it
    // is.
    StatusBar->SetSimpleText(OxalHTMLEscape(Int_InfoRec.Current_INIFName));
    PageWEd->SetValue(data.PageW);
    PageHEd->SetValue(data.PageH);
    TopEd->SetValue(data.TopMarg);
    BottomEd->SetValue(data.BottomMarg);
    LeftEd->SetValue(data.LeftMarg);
    RightEd->SetValue(data.RightMarg);
    ColsEd->SetAsInteger(data.Cols);
    RowsEd->SetAsInteger(data.Rows);
    SpaceColEd->SetValue(data.SpaceCol);
    SpaceRowEd->SetValue(data.SpaceRow);
    FontSizeEd->SetAsInteger(data.FontSize);
    // findText gives -1 for a font this system lacks, and qMax turns that into the first font of
    // the list, which Get_Settings then takes as the layout's font. The match ignores case.
    FontCB->setCurrentIndex(qMax(0, FontCB->findText(data.FontName, Qt::MatchFixedString)));
    // The groups show only what the template has, so HasBarCode and HasID must be set before the
    // window is filled.
    BarCodeGroup->setVisible(data.BC_Info.HasBarCode);
    IDGroup->setVisible(data.ID_Info.HasID);
    IDPosCB->setCurrentIndex(data.ID_Info.Position);
    BarCodeCB->setCurrentIndex(qMax(0, BarCodeCB->findData(int(data.BC_Info.BarCodeKind))));
}

bool TOxalLabelsSettF::Get_Settings()
{
    // Works on a copy, so a refused entry leaves LData as it was, and fields without an editor,
    // such as HasID, keep their values.
    TInfoRec data = Int_InfoRec.LData;
    try {
        data.PageW = PageWEd->Value();
        data.PageH = PageHEd->Value();
        data.TopMarg = TopEd->Value();
        data.BottomMarg = BottomEd->Value();
        data.LeftMarg = LeftEd->Value();
        data.RightMarg = RightEd->Value();
        data.Cols = qRound(ColsEd->Value());
        data.Rows = qRound(RowsEd->Value());
        data.SpaceCol = SpaceColEd->Value();
        data.SpaceRow = SpaceRowEd->Value();
        data.FontSize = qRound(FontSizeEd->Value());
    } catch (const EOxalConvertError &) {
        OxalInfoMessage(NumberRefusedText);
        return false;
    }
    // A count of 0 would divide by zero in Calc_Dimensions.
    if (data.Cols < 1 || data.Rows < 1) {
        OxalInfoMessage(CountRefusedText);
        return false;
    }
    data.FontName = FontCB->currentText();
    // With nothing selected the index is -1, which is no position; it becomes 0, aiLabLeft.
    data.ID_Info.Position = LabelID_Position(qMax(0, IDPosCB->currentIndex()));
    data.BC_Info.BarCodeKind = static_cast<unsigned char>(BarCodeCB->currentData().toInt());
    Int_InfoRec.LData = data;
    return true;
}

void TOxalLabelsSettF::storeTo(const QString &fileName)
{
    if (!Get_Settings())
        return;
    // From here FormClose restores these values, so what was just accepted stays in the object
    // after closing.
    Old_LData = Int_InfoRec.LData;
    try {
        Int_InfoRec.Write_Settings_ToIni(fileName);
    } catch (const EOxalIniFileError &failure) {
        OxalInfoMessage(WriteFailedText.arg(OxalHTMLEscape(failure.message())));
    }
    // Write_Settings_ToIni changes the current name only after its writes, so a write that throws
    // leaves the former name on show.
    StatusBar->SetSimpleText(OxalHTMLEscape(Int_InfoRec.Current_INIFName));
}

void TOxalLabelsSettF::SetLExecute()
{
    // Settings never read from a file have no file to update: they are saved under a name.
    if (Int_InfoRec.Current_INIFName.isEmpty())
        SaveLExecute();
    else
        storeTo(Int_InfoRec.Current_INIFName);
}

void TOxalLabelsSettF::SaveLExecute()
{
    // Renewed before the dialog opens, so that it follows the owner's present Sett_ fields and
    // Saving_Path.
    Int_InfoRec.Set_Paths();
    if (Oxal_RunFileDialog(Int_InfoRec.SD, this))
        storeTo(Int_InfoRec.SD.FileName);
}

void TOxalLabelsSettF::LoadLExecute()
{
    Int_InfoRec.Set_Paths();
    if (!Oxal_RunFileDialog(Int_InfoRec.OD, this))
        return;
    Int_InfoRec.Read_Settings_FromIni(Int_InfoRec.OD.FileName);
    Set_Settings();
    Old_LData = Int_InfoRec.LData;
}

void TOxalLabelsSettF::UndoLExecute()
{
    Set_Settings();
}

void TOxalLabelsSettF::showReport(bool testSheet)
{
    TOxalReport *report = Int_InfoRec.AReport;
    if (!report || !Get_Settings())
        return;
    try {
        // An entry of 70 would become 50 and 0 would become 1. Next_Label holds the data at the
        // first record up to this position.
        Int_InfoRec.StartLabel = int(qBound(qint64(1), StartEd->AsInteger(), qint64(MaxStartLabel)));
    } catch (const EOxalConvertError &) {
        OxalInfoMessage(NumberRefusedText);
        return;
    }
    // Set before the report runs, because Eof_Label uses it to choose between one full sheet and
    // the end of the data.
    Int_InfoRec.Test_Display = testSheet;
    // The template is loaded afresh for each run and the layout is put on it before the preview,
    // so a run does not build on the layout of an earlier one.
    bool shown = report->LoadFromFile(Int_InfoRec.ReportFName);
    if (shown) {
        Int_InfoRec.Get_LoadedReport_Attr();
        Int_InfoRec.Apply_To_Report();
        shown = report->ShowPreview(this);
    }
    if (!shown)
        OxalInfoMessage(ReportFailedText.arg(OxalHTMLEscape(report->ErrorText())));
}

void TOxalLabelsSettF::PreviewLExecute()
{
    showReport(true);
}

void TOxalLabelsSettF::PrintLExecute()
{
    showReport(false);
}

void TOxalLabelsSettF::CloseLExecute()
{
    ModalResult = CancelResult;
    CloseWindow();
}

void TOxalLabelsSettF::SetPaperSize(double width, double height)
{
    PageWEd->SetValue(width);
    PageHEd->SetValue(height);
}

void TOxalLabelsSettF::Prepare()
{
    // Without this snapshot FormClose would put a default TInfoRec over the owner's layout.
    Old_LData = Int_InfoRec.LData;
    restorePlace();
    Set_Settings();
    PageWEd->setFocus();
}

void TOxalLabelsSettF::restorePlace()
{
    const TOxalIniFile ini(Int_InfoRec.Sett_IniFileName);
    // The window is centred when there is no settings file name or no place saved yet.
    if (Int_InfoRec.Sett_IniFileName.isEmpty() || !ini.ValueExists(Int_InfoRec.Sett_Section, PlaceKey))
        Oxal_CentreWindow(this);
    else
        ini.ReadWinPosSize(Int_InfoRec.Sett_Section, PlaceKey, this);
}

// However the window closes, what was not stored is dropped.
void TOxalLabelsSettF::FormClose(TOxalCloseAction &Action)
{
    // After a save or a load Old_LData already equals the layout in use, so this drops only later
    // edits and layouts tried in a preview.
    Int_InfoRec.LData = Old_LData;
    // Left on, it would make the owner's later runs end after one test sheet.
    Int_InfoRec.Test_Display = false;
    if (!Int_InfoRec.Sett_IniFileName.isEmpty())
        TOxalIniFile(Int_InfoRec.Sett_IniFileName).WriteWinPosSize(Int_InfoRec.Sett_Section, PlaceKey, this);
    TOxalFormF::FormClose(Action);
}

void Oxal_ShowLabelsSettings(TOxalLabels_Info &info)
{
    auto *window = TOxalFormF::CreateSDI<TOxalLabelsSettF>(TOxalLabelsSettF::WindowKind, 0, false, info);
    if (!window)
        return;
    window->bool_FreeAfterUse = true;
    window->Prepare();
    window->ShowModal();
}
