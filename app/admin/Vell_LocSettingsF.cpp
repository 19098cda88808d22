/*
 * Lets the user edit the workstation's settings on pages picked from a tree, with Vell_ApplInfo as
 * the store behind the controls. Vell_ShowLocSettings fixes the order: Init_Form fills the
 * drop-down lists, Init_Options builds the tree and opens the first page, and Apply_Info_To_Form
 * selects the current values in those lists. Edits reach Control_Edited, which offers saving
 * unless Trap_changes is off. Pickers answer through CallBack under the number they were opened
 * for. DoSaveL copies the controls back and calls the settings hook, while the picture buttons
 * change Vell_ApplInfo at once.
 */
#include "Vell_LocSettingsF.h"

#include "Vell_LocSettings.h"

#include <Oxal_Alert.h>
#include <Oxal_Background.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ButEdit.h>
#include <Oxal_ChangeTrap.h>
#include <Oxal_ColorDialog.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Vell_Alarm.h>
#include <Vell_ApplInfo.h>
#include <Vell_CatVarF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetPersF.h>
#include <Vell_GetUserF.h>
#include <Vell_Lookups.h>
#include <Vell_MPlacesF.h>
#include <Vell_PickerButtons.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int locSettDeptSubCategory = 7;
constexpr int locSettBasCategSubCategory = 10300;
// Added to a subcategory to give the number of a category picker: 20000 + 7 = 20007 for DeptB and
// 20000 + 10300 = 30300 for BasCategB. That keeps them apart from the plain numbers 111, 150, 293
// and 604 in CallBack.
constexpr int locSettCategPickerBase = 20000;
constexpr qint64 locSettMinuteMsecs = 60000;
// These minutes serve both as the text and as the data of the list items, so a stored value can be
// selected only if it is listed here.
const QList<int> locSettLeadMinutes = {5, 10, 15, 20, 30, 40, 45, 60, 90, 120};
const QList<int> locSettPeriodMinutes = {10, 15, 20, 30, 45, 60};

// The colour a colour button stands for; it paints itself in it, flat.
void locSettShowColor(TOxalBitBtn *button, TColor color)
{
    // The button itself is the only place where an unsaved colour is kept; locSettColorOf reads
    // this property back when the dialog opens and on saving.
    button->setProperty("LocColor", color);
    button->SetColors(color, color, false);
}

TColor locSettColorOf(const TOxalBitBtn *button)
{
    // A button that was never given a colour has no such property and yields 0.
    return TColor(button->property("LocColor").toUInt());
}

void locSettSelectData(QComboBox *combo, int value)
{
    // Looks the value up by item data, not by position. A value the list lacks leaves the
    // selection as it was.
    if (const int index = combo->findData(value); index >= 0)
        combo->setCurrentIndex(index);
}

// The registers' names say "???" for an ID they lack; no default is "Μ.Ο.".
void locSettShowCourt(TOxalBitBtn *button, int id)
{
    if (id == 0)
        Vell_BtnSetValue(button, 0, Vell_NotSetText(), QString());
    else
        Vell_BtnShowMPL(button, id, true);
}

void locSettShowUser(TOxalBitBtn *button, int id)
{
    if (id == 0)
        Vell_BtnSetValue(button, 0, Vell_NotSetText(), QString());
    else
        Vell_BtnShowUser(button, id, true);
}

TOxalMainFormF *locSettMainForm()
{
    // The cast gives null both for a missing main form and for one of another class, so callers
    // must test the result.
    return Appl_Info ? qobject_cast<TOxalMainFormF *>(Appl_Info->MainForm) : nullptr;
}

void locSettRestoreWallpaper()
{
    if (TOxalMainFormF *main = locSettMainForm())
        main->Restore_Wallpaper();
}

} // namespace

TLocSettingsF::TLocSettingsF(QWidget *parent) : TVell_FormF(parent)
{
    // Must run before connectWidgets, which dereferences the widgets.
    buildWidgets();
    connectWidgets();
}

const QList<int> &TLocSettingsF::officeVersions()
{
    static const QList<int> versions = {Office95, Office97, Office2000, Office2007, OpenOffice};
    return versions;
}

void TLocSettingsF::connectWidgets()
{
    // The tool bar button and F12 both trigger this action, so either way DoSaveL runs inside
    // Oxal_GuardedRun.
    connect(SaveL, &QAction::triggered, this, [this] { Oxal_GuardedRun(SaveL->text(), [this] { DoSaveL(); }); });
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(OptionsTree, &QTreeWidget::currentItemChanged, this, &TLocSettingsF::showNodePage);
    for (TOxalBitBtn *button : {WallColorB, EditColorB, EditSelColorB, BtnColor1B, BtnColor2B})
        connect(button, &QPushButton::clicked, this, [this, button] { ColorBClick(button); });
    connect(WallPicB, &QPushButton::clicked, this, &TLocSettingsF::WallPicBClick);
    connect(NoWallPicB, &QPushButton::clicked, this, &TLocSettingsF::NoWallPicBClick);
    connect(DefaultWallB, &QPushButton::clicked, this, &TLocSettingsF::DefaultWallBClick);
    connect(TemplatesPathEd, &TOxalButEdit::OnBtnClick, this, &TLocSettingsF::TemplatesPathBClick);
    // The number given to each button goes to pickDefault and comes back as `What` in CallBack; a
    // new picker needs a case in both.
    const QList<std::pair<TOxalBitBtn *, int>> pickers = {
        {CourtB, 604}, {UserB, 111}, {CustB, 150},
        {DeptB, locSettCategPickerBase + locSettDeptSubCategory},
        {BasCategB, locSettCategPickerBase + locSettBasCategSubCategory}};
    for (const auto &[button, kind] : pickers)
        connect(button, &QPushButton::clicked, this, [this, kind] { pickDefault(kind); });
    // The office buttons are wired by hand rather than trapped, because the format lists must be
    // adjusted before the edit is reported.
    for (TOxalHTMLRadioButton *radio : std::as_const(OfficeRbs))
        connect(radio, &TOxalHTMLRadioButton::OnClick, this, [this, radio] {
            ApplyOfficeVersionRule();
            Control_Edited(radio);
        });
    // Colour, picture and picker buttons are not listed: their handlers call Control_Edited
    // themselves once a choice has really been made. A new plain control has to be added here for
    // its edits to offer saving.
    QList<QWidget *> trapped = {AutoSelectCh,      BtnGradientCh,      CaseUserRb,       ConnUserRb,
                                AutoDateCh,        AutoTimeCh,         DocTypeCB,        XlsTypeCB,
                                UseWordProtCh,     UseExcelProtCh,     TemplatesPathEd,  DispEnergCh,
                                DispEkkrCh,        DispAlwaysCh,       EnDate1Ed,        EnDate2Ed,
                                LimDate1Ed,        LimDate2Ed,         WarnRemoteFilesCh, MaxLocalFileSizeEd,
                                MaxLocalFileNumEd, AutoTempDeleteCh,   PopupEnergCh,     ThreadAntiCh,
                                EnshmaCh,          DbLogCh,            AutoRefreshTemplCh, AlarmEnabledCh,
                                AlarmUserCB,       AlarmBeforeCB,      AlarmPeriodCB};
    Oxal_TrapChanges(*this, trapped);
}

void TLocSettingsF::Init_Form()
{
    // All tabs start hidden; showNodePage then reveals one at a time, so the tree is the way to
    // move between pages.
    for (int page = 0; page < PageCount; ++page)
        Pages->setTabVisible(page, false);
    IniSection = u"LOC_SETTINGS"_s;
    SetBasCaption(u"Ρυθμίσεις Θέσης Εργασίας"_s);
    ReadPosSize_FromIni();
    // The lists are cleared before filling, so a repeated call doesn't double the items. The data
    // of these two items, 0 and 1, is what goes into AlarmKindUser.
    AlarmUserCB->clear();
    AlarmUserCB->addItem(u"τον συνδεδεμένο"_s, 0);
    AlarmUserCB->addItem(u"τον συνδεδεμένο ή Μή Ορισθέντα"_s, 1);
    AlarmBeforeCB->clear();
    // A lead of 0 minutes stands for the exact time; the others come from the list, 15 giving "15
    // λεπτά πριν" with 15 as its data.
    AlarmBeforeCB->addItem(u"ακριβώς στην ώρα"_s, 0);
    for (int minutes : locSettLeadMinutes)
        AlarmBeforeCB->addItem(u"%D λεπτά πριν"_s.replace(u"%D"_s, QString::number(minutes)), minutes);
    AlarmPeriodCB->clear();
    for (int minutes : locSettPeriodMinutes)
        AlarmPeriodCB->addItem(u"%D λεπτά"_s.replace(u"%D"_s, QString::number(minutes)), minutes);
    // Below level 900 the department is only hidden: DeptB is still filled from the defaults and
    // read back on saving.
    const bool deptShown = Appl_Info && Appl_Info->Appl_Level >= DeptButtonLevel;
    DeptB->setVisible(deptShown);
    DeptL->setVisible(deptShown);
    AlarmTypesL->OnListBoxButtonClicked = [this](QObject *, int, int button) { AlarmTypesButtonClicked(button); };
    AlarmTypesL->SetBtnAllAutoClick();
    offerSave(false);
}

void TLocSettingsF::Init_Options()
{
    buildTree();
    OptionsTree->expandAll();
    // Making the node current fires currentItemChanged, and so showNodePage reveals the first
    // page. The tree must be built by then, as PageNodes is indexed here.
    OptionsTree->setCurrentItem(PageNodes.at(DeskPage));
    OptionsTree->setFocus();
}

void TLocSettingsF::showNodePage(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // Hides the page being left. There is no previous node on the first selection, and a negative
    // number marks a node without a page of its own.
    if (previous) {
        if (const int page = previous->data(0, Qt::UserRole).toInt(); page >= 0)
            Pages->setTabVisible(page, false);
    }
    if (!current)
        return;
    HeaderL->setText(u"  "_s + current->text(0));
    const int page = current->data(0, Qt::UserRole).toInt();
    // A node without a page changes the heading only; with the previous page already hidden, no
    // page is shown.
    if (page < 0)
        return;
    // The summary is made anew on each visit, so it isn't left showing values from an earlier one.
    if (page == SummaryPage)
        Display_GeneralSettings(SummaryViewer, SummaryLines);
    Pages->setTabVisible(page, true);
    Pages->setCurrentIndex(page);
}

int TLocSettingsF::ShownPage() const
{
    // The current index alone is not enough, since on a node without a page every tab is hidden;
    // the result is then -1.
    const int page = Pages->currentIndex();
    return page >= 0 && Pages->isTabVisible(page) ? page : -1;
}

void TLocSettingsF::Apply_Info_To_Form()
{
    if (!Vell_ApplInfo)
        return;
    // Filling the controls fires the same change signals as the user's edits. With trapping off
    // Control_Edited ignores them; otherwise merely opening the window would offer saving.
    Trap_changes = false;
    applyColorsToForm();
    applyDefaultsToForm();
    applyDocumentsToForm();
    applyStartAndFilesToForm();
    applyAlarmsToForm();
    Trap_changes = true;
}

void TLocSettingsF::applyColorsToForm()
{
    const TVell_ApplInfo &info = *Vell_ApplInfo;
    locSettShowColor(WallColorB, info.Wallpaper_Color);
    showWallPicture(info.FilesInfo->WallPaper_FName);
    locSettShowColor(EditColorB, info.NormEdColor);
    locSettShowColor(EditSelColorB, info.SelEdColor);
    AutoSelectCh->setChecked(info.AutoSelectOn);
    locSettShowColor(BtnColor1B, info.NormButColor);
    locSettShowColor(BtnColor2B, info.SelButColor);
    BtnGradientCh->setChecked(info.UseBitBtnGradient);
}

void TLocSettingsF::applyDefaultsToForm()
{
    const TDefValues &defaults = Vell_ApplInfo->DefUV;
    locSettShowCourt(CourtB, defaults.dikast_id);
    locSettShowUser(UserB, defaults.dikuser_id);
    Vell_BtnShowPerson(CustB, defaults.DefCust_id, 0);
    Vell_BtnShowVarCateg(DeptB, defaults.DefDept_id, true);
    Vell_BtnShowVarCateg(BasCategB, defaults.DefBasCateg_ID, true);
    // Only -102 checks ConnUserRb; every other stored value checks CaseUserRb and is written back
    // as -101 on saving.
    ConnUserRb->SetChecked(defaults.NewEnerg_DefUser == -102);
    CaseUserRb->SetChecked(defaults.NewEnerg_DefUser != -102);
    AutoDateCh->setChecked(defaults.NewEnerg_AutoDate);
    AutoTimeCh->setChecked(defaults.NewEnerg_AutoTime);
}

void TLocSettingsF::applyDocumentsToForm()
{
    const TZephFiles_Info &docs = *Vell_ApplInfo->ZephFilesInfo;
    // Turns the stored number into a position among the radio buttons: 10 (Office2007) is at index
    // 3, so the fourth is checked. An unlisted number gives -1 and checks none, in which case
    // OfficeVersion answers Office2000.
    const int version = officeVersions().indexOf(docs.Offversion);
    for (int i = 0; i < OfficeRbs.size(); ++i)
        OfficeRbs.at(i)->SetChecked(i == version);
    // Keeps a stored number within the two positions 0 and 1, so a stored 3 selects the second.
    DocTypeCB->setCurrentIndex(std::clamp(docs.DocType, 0, 1));
    XlsTypeCB->setCurrentIndex(std::clamp(docs.XlsType, 0, 1));
    // Needs the radio buttons set and must follow the two selections: for Office2000 it puts a
    // stored format of 1 back to 0, which the lines above would otherwise undo.
    ApplyOfficeVersionRule();
    UseWordProtCh->setChecked(docs.UseWordProt);
    UseExcelProtCh->setChecked(docs.UseExcelProt);
    TemplatesPathEd->SetText(docs.TemplatesPath_forNew);
}

void TLocSettingsF::applyStartAndFilesToForm()
{
    const TVell_ApplInfo &info = *Vell_ApplInfo;
    const TAutoTimerInfo &start = info.AutoTimer_Info;
    DispEnergCh->setChecked(start.AutoDispEnerg);
    DispEkkrCh->setChecked(start.AutoDispEkkr);
    DispAlwaysCh->setChecked(start.AutoDispAlways);
    EnDate1Ed->SetAsInteger(start.EnDate1);
    EnDate2Ed->SetAsInteger(start.EnDate2);
    LimDate1Ed->SetAsInteger(start.LimDate1);
    LimDate2Ed->SetAsInteger(start.LimDate2);
    const TZephFiles_Info &docs = *info.ZephFilesInfo;
    // The path is put into a caption that is read as HTML, so characters such as & or < in a
    // folder name must be escaped to show as themselves.
    const QString downloads = QDir::toNativeSeparators(docs.RemoteFiles_Path).toHtmlEscaped();
    WarnRemoteFilesCh->SetCaption(u"Εμφάνιση Ενημέρωσης / Προειδοποίησης  όταν τα αρχεία που έχετε κατεβάσει από τον "
                                  "εξυπηρετητή<BR>(στο <B>%s</B> )<BR>ξεπεράσουν κατά το πλήθος ή το συνολικό "
                                  "μέγεθος τα παρακάτω όρια:"_s.replace(u"%s"_s, downloads));
    WarnRemoteFilesCh->SetChecked(docs.WarnRemoteFiles);
    MaxLocalFileSizeEd->SetAsInteger(docs.MaxLocalFileSize);
    MaxLocalFileNumEd->SetAsInteger(docs.MaxLocalFileNum);
    const QString temporary = QDir::toNativeSeparators(info.FilesInfo->Temp_Path).toHtmlEscaped();
    AutoTempDeleteCh->SetCaption(u"Διαγραφή τών προσωρινών αρχείων <BR>( στο <B>%s</B> )<BR>κατά την έξοδο από την "
                                 "εφαρμογή."_s.replace(u"%s"_s, temporary));
    AutoTempDeleteCh->SetChecked(info.FilesInfo->AutoTempDelete);
    PopupEnergCh->setChecked(start.AutoPopup_Energ);
    ThreadAntiCh->setChecked(info.LocalInfo.Local_ThreadAnti_On);
    EnshmaCh->setChecked(info.LocalInfo.Local_EnshmaEn_On);
    DbLogCh->setChecked(info.UserLogInfo.User_DbLog_Enabled);
    AutoRefreshTemplCh->setChecked(info.FilesInfo->AutoRefresh_Templates);
}

void TLocSettingsF::applyAlarmsToForm()
{
    // Emptied before the test for reminders, so that the list neither keeps old entries nor gets
    // them twice when the form is filled again.
    AlarmTypesL->ListBox()->clear();
    const TAlarm_Info *alarm = Vell_AlarmInfo();
    if (!alarm)
        return;
    AlarmEnabledCh->setChecked(alarm->Alarm_IsEnabled());
    locSettSelectData(AlarmUserCB, alarm->AlarmKindUser);
    locSettSelectData(AlarmBeforeCB, alarm->HowMuchBeforeMin);
    // Rounds to the nearest minute, because the lists hold whole minutes: 899500 ms is 14.99
    // minutes and selects 15, where cutting off the fraction would look for 14 and find nothing.
    locSettSelectData(AlarmPeriodCB, int(std::lround(double(alarm->TimerDt_Msecs()) / locSettMinuteMsecs)));
    // The type's ID is stored with its description; AlarmTypes reads the IDs back from the items.
    for (int typeID : alarm->ChosenTypes())
        AlarmTypesL->ListBox()->AddItem(Get_ET_FullDescr(typeID), typeID);
}

// The reverse of Apply_Info_To_Form: a setting added to one needs its line in the other. The
// wallpaper's file name is missing here on purpose of the flow, as the picture buttons have
// already written it to Vell_ApplInfo.
void TLocSettingsF::Apply_Form_To_ApplInfo()
{
    if (!Vell_ApplInfo)
        return;
    TVell_ApplInfo &info = *Vell_ApplInfo;
    info.Wallpaper_Color = locSettColorOf(WallColorB);
    info.NormEdColor = locSettColorOf(EditColorB);
    info.SelEdColor = locSettColorOf(EditSelColorB);
    info.AutoSelectOn = AutoSelectCh->isChecked();
    info.NormButColor = locSettColorOf(BtnColor1B);
    info.SelButColor = locSettColorOf(BtnColor2B);
    info.UseBitBtnGradient = BtnGradientCh->isChecked();
    // Runs after the new Wallpaper_Color is in place, so the main window repaints with it.
    locSettRestoreWallpaper();

    TDefValues &defaults = info.DefUV;
    defaults.dikast_id = CourtB->IntValue;
    defaults.dikuser_id = UserB->IntValue;
    defaults.DefCust_id = CustB->IntValue;
    defaults.DefDept_id = DeptB->IntValue;
    defaults.DefBasCateg_ID = BasCategB->IntValue;
    defaults.NewEnerg_DefUser = ConnUserRb->Checked() ? -102 : -101;
    defaults.NewEnerg_AutoDate = AutoDateCh->isChecked();
    defaults.NewEnerg_AutoTime = AutoTimeCh->isChecked();

    TZephFiles_Info &docs = *info.ZephFilesInfo;
    docs.Offversion = OfficeVersion();
    docs.DocType = DocTypeCB->currentIndex();
    docs.XlsType = XlsTypeCB->currentIndex();
    docs.UseWordProt = UseWordProtCh->isChecked();
    docs.UseExcelProt = UseExcelProtCh->isChecked();
    docs.TemplatesPath_forNew = TemplatesPathEd->Text().trimmed();
    docs.WarnRemoteFiles = WarnRemoteFilesCh->Checked();
    docs.MaxLocalFileSize = qint32(MaxLocalFileSizeEd->AsInteger());
    docs.MaxLocalFileNum = qint32(MaxLocalFileNumEd->AsInteger());

    TAutoTimerInfo &start = info.AutoTimer_Info;
    start.AutoDispEnerg = DispEnergCh->isChecked();
    start.AutoDispEkkr = DispEkkrCh->isChecked();
    start.AutoDispAlways = DispAlwaysCh->isChecked();
    start.EnDate1 = qint32(EnDate1Ed->AsInteger());
    start.EnDate2 = qint32(EnDate2Ed->AsInteger());
    start.LimDate1 = qint32(LimDate1Ed->AsInteger());
    start.LimDate2 = qint32(LimDate2Ed->AsInteger());
    start.AutoPopup_Energ = PopupEnergCh->isChecked();
    info.FilesInfo->AutoTempDelete = AutoTempDeleteCh->Checked();
    info.FilesInfo->AutoRefresh_Templates = AutoRefreshTemplCh->isChecked();
    info.LocalInfo.Local_ThreadAnti_On = ThreadAntiCh->isChecked();
    info.LocalInfo.Local_EnshmaEn_On = EnshmaCh->isChecked();
    info.UserLogInfo.User_DbLog_Enabled = DbLogCh->isChecked();
    applyAlarmsToInfo();
}

void TLocSettingsF::applyAlarmsToInfo()
{
    TAlarm_Info *alarm = Vell_AlarmInfo();
    if (!alarm)
        return;
    alarm->SetAlarm_IsEnabled(AlarmEnabledCh->isChecked());
    // With nothing selected the index is -1 and currentData would convert to 0; the tests here and
    // below keep the old value instead of storing that 0.
    if (AlarmUserCB->currentIndex() >= 0)
        alarm->AlarmKindUser = AlarmUserCB->currentData().toInt();
    if (AlarmBeforeCB->currentIndex() >= 0)
        alarm->SetHowMuchBeforeMin(AlarmBeforeCB->currentData().toInt());
    if (AlarmPeriodCB->currentIndex() >= 0)
        alarm->SetTimerDt_Msecs(AlarmPeriodCB->currentData().toInt() * locSettMinuteMsecs);
    alarm->SetChosenTypes(AlarmTypes());
    alarm->SplitTreeCodes();
}

int TLocSettingsF::OfficeVersion() const
{
    // Relies on OfficeRbs and officeVersions() having the same order: the position of the checked
    // button is the position of its version.
    for (int i = 0; i < OfficeRbs.size(); ++i)
        if (OfficeRbs.at(i)->Checked())
            return officeVersions().at(i);
    return Office2000;
}

// The formats choose between the older and the newer files only where the
// office can write both.
void TLocSettingsF::ApplyOfficeVersionRule()
{
    const int version = OfficeVersion();
    const bool shown = version != OpenOffice;
    const bool choosable = version == Office2007;
    FormatsPanel->setVisible(shown);
    // Office2007 enables both lists and leaves their choice alone. Office97 disables them and sets
    // both to index 0. OpenOffice disables them too, but the panel is hidden and the choice stays,
    // so it is there again when the user returns to Office2007.
    for (QComboBox *formats : {DocTypeCB, XlsTypeCB}) {
        formats->setEnabled(choosable);
        if (shown && !choosable)
            formats->setCurrentIndex(0);
    }
}

void TLocSettingsF::Control_Edited(QObject *Sender)
{
    if (!Trap_changes)
        return;
    // The base class comes first, because the offer follows is_changed as it stands after that
    // call.
    TVell_FormF::Control_Edited(Sender);
    offerSave(is_changed);
}

// The tool bar leaves the button of an action hidden before the window's
// first show on screen: the button is hidden with it.
void TLocSettingsF::offerSave(bool offered)
{
    // FormKeyDown tests both states before it lets F12 save, so they are switched together.
    SaveL->setVisible(offered);
    SaveL->setEnabled(offered);
    if (QWidget *button = Tools->widgetForAction(SaveL))
        button->setVisible(offered);
}

void TLocSettingsF::ColorBClick(TOxalBitBtn *button)
{
    // The dialog gets the button's present colour and returns the chosen one in the same variable.
    // A cancelled dialog changes nothing, and an accepted colour stays on the button until saving
    // copies it to Vell_ApplInfo.
    TColor color = locSettColorOf(button);
    if (!Oxal_RunColorDialog(color, this))
        return;
    locSettShowColor(button, color);
    Control_Edited(button);
}

void TLocSettingsF::showWallPicture(const QString &fileName)
{
    // The button shows the bare file name and the tooltip the full path. The word "clear" passes
    // through unchanged and is shown as it is.
    WallPicB->setText(QFileInfo(fileName).fileName());
    WallPicB->setToolTip(QDir::toNativeSeparators(fileName));
}

void TLocSettingsF::WallPicBClick()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkOpenPicture;
    dialog.Title = u"Επιλογή Εικόνας για Φόντο"_s;
    dialog.Filter = u"Τύπου BMP (*.bmp)|*.bmp"_s;
    dialog.InitialDir = QDir::homePath();
    dialog.Options |= ofFileMustExist;
    if (!Oxal_RunFileDialog(dialog, this) || dialog.FileName.isEmpty())
        return;
    // Written to Vell_ApplInfo straight away, before the repaint, so that the main window shows
    // the picture as a preview. Saving has no control to read it from and relies on this line.
    Vell_ApplInfo->FilesInfo->WallPaper_FName = dialog.FileName;
    locSettRestoreWallpaper();
    showWallPicture(dialog.FileName);
    Control_Edited(WallPicB);
}

// Marks the window changed as well: the choice is only kept by a save.
void TLocSettingsF::NoWallPicBClick()
{
    // The word "clear" stands in place of a file name for no picture, which is distinct from the
    // empty name that DefaultWallBClick leaves.
    Vell_ApplInfo->FilesInfo->WallPaper_FName = u"clear"_s;
    locSettRestoreWallpaper();
    showWallPicture(u"clear"_s);
    Control_Edited(NoWallPicB);
}

void TLocSettingsF::DefaultWallBClick()
{
    Vell_ApplInfo->FilesInfo->WallPaper_FName.clear();
    // The default colour goes to two places: here for the immediate repaint, and onto WallColorB
    // below, because saving copies the button's colour and would otherwise bring the former one
    // back.
    Vell_ApplInfo->Wallpaper_Color = DefaultWallpaperColor;
    showWallPicture(QString());
    locSettShowColor(WallColorB, DefaultWallpaperColor);
    if (TOxalMainFormF *main = locSettMainForm()) {
        // An empty pixmap replaces the bitmap held by the main window before the wallpaper is
        // restored.
        main->SBag->SetBitmap(QPixmap());
        main->Restore_Wallpaper();
    }
    Control_Edited(DefaultWallB);
}

void TLocSettingsF::TemplatesPathBClick()
{
    // Carries the present folder into the dialog and the chosen one out. A cancelled dialog or a
    // blank answer keeps the old path.
    QString folder = TemplatesPathEd->Text().trimmed();
    if (!Oxal_RunFolderDialog(folder, TSelectDirOpts(), this) || folder.trimmed().isEmpty())
        return;
    TemplatesPathEd->SetText(QDir::toNativeSeparators(folder.trimmed()));
    Control_Edited(TemplatesPathEd);
}

// Only opens the picker; the button changes later, when the answer arrives in CallBack under the
// same number.
void TLocSettingsF::pickDefault(int What)
{
    switch (What) {
    case 604: Vell_SelectCourt(u"Επιλογή Δικαστηρίου γιά Νέες Υποθέσεις"_s, this); return;
    case 111: Vell_SelectUser(u"Επιλογή Χειριστή γιά Νέες Υποθέσεις"_s, this); return;
    case 150: Vell_ShowCustPicker(u"Επιλογή Πελάτου γιά Νέες Υποθέσεις"_s, 15, this); return;
    case locSettCategPickerBase + locSettDeptSubCategory:
        Vell_SelectVarCateg(u"Επιλογή Τμήματος για Νέες Υποθέσεις"_s, locSettDeptSubCategory, this);
        return;
    // Of the numbers connectWidgets passes, only 30300, the one for BasCategB, gets here.
    default: Vell_SelectVarCateg(QString(), locSettBasCategSubCategory, this); return;
    }
}

void TLocSettingsF::CallBack(TOxalFormF *W, int What, void *P)
{
    // The pickers leave the chosen ID in this shared slot, so it has to be read when the answer
    // arrives.
    const int id = Appl_Info->Var_Arr[0].toInt();
    TOxalBitBtn *changed = nullptr;
    switch (What) {
    // Each assignment inside the call picks the button to update and also records it for the
    // single Control_Edited after the switch.
    case 111: locSettShowUser(changed = UserB, id); break;
    // The customer is not taken from `id`: Vell_BtnShowLastPerson fills the button instead.
    case 150: Vell_BtnShowLastPerson(changed = CustB, 0); break;
    case 604: locSettShowCourt(changed = CourtB, id); break;
    case locSettCategPickerBase + locSettDeptSubCategory: Vell_BtnShowVarCateg(changed = DeptB, id, true); break;
    case locSettCategPickerBase + locSettBasCategSubCategory:
        Vell_BtnShowVarCateg(changed = BasCategB, id, true);
        break;
    case 293:
        // An answer without a positive ID adds nothing. Otherwise the type joins the list and is
        // remembered, to be handed to Vell_EnTypeListButton at the next click on the list's
        // buttons.
        if (id > 0) {
            addAlarmType(id);
            m_lastAlarmType = id;
        }
        if (W)
            W->close();
        Control_Edited(AlarmTypesL);
        // Leaves directly, because the edit has been reported for the list and `changed` is still
        // null.
        return;
    // Answers meant for the base class are passed on and don't count as edits here.
    default: TVell_FormF::CallBack(W, What, P); return;
    }
    Control_Edited(changed);
}

void TLocSettingsF::addAlarmType(int typeID)
{
    AlarmTypesL->ListBox()->AddItem(Get_ET_FullDescr(typeID), typeID);
}

QList<int> TLocSettingsF::AlarmTypes() const
{
    // The IDs come out in the order of the list, which is the order SetChosenTypes receives on
    // saving.
    QList<int> types;
    const TOxalTextListBox *box = AlarmTypesL->ListBox();
    for (int i = 0; i < box->count(); ++i)
        types << box->ItemObject(i);
    return types;
}

void TLocSettingsF::AlarmTypesButtonClicked(int button)
{
    // A true result counts as an edit of the list. A type picked in a window of its own arrives
    // separately, as number 293 in CallBack.
    if (Vell_EnTypeListButton(this, *AlarmTypesL->ListBox(), button, MaxAlarmTypes, u"Ά&κυρο"_s, m_lastAlarmType))
        Control_Edited(AlarmTypesL);
}

bool TLocSettingsF::DoSaveL()
{
    // Tested before anything is copied, so without a hook neither Vell_ApplInfo nor the changed
    // mark is touched.
    if (!Appl_Info || !Appl_Info->HoldersInfo->Save_User_IniSettings_Holder)
        return false;
    Apply_Form_To_ApplInfo();
    // 0xFFFF has every flag of the low 16 bits set, among them 1 and 4, so Save_User_IniSettings
    // stores both the workstation's settings and the companion programs.
    Appl_Info->HoldersInfo->Save_User_IniSettings_Holder(0xFFFF);
    // Cleared only once the hook has returned: if it throws, the window remains changed and saving
    // stays on offer.
    is_changed = false;
    Update_Caption();
    offerSave(false);
    return true;
}

bool TLocSettingsF::FormKeyDown(QKeyEvent *event)
{
    // The keypad flag is dropped before comparing, so it doesn't stop a key from counting as
    // pressed without modifiers.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_F12) {
        if (SaveL->isVisible() && SaveL->isEnabled())
            SaveL->trigger();
        // F12 is reported as handled even when there is nothing to save, so the base class doesn't
        // see it.
        return true;
    }
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        ExitL->trigger();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TLocSettingsF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowLocSettings()
{
    TOxalFormF *open = nullptr;
    // If the window is open already this call deals with it, and no second one is created.
    if (ShowOpenWindow(TLocSettingsF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TLocSettingsF>(TLocSettingsF::WindowKind, 0, false, false);
    if (!window)
        return;
    // The order matters: the lists must be filled before values are selected in them, and the
    // window is shown last, with its values in place.
    window->Init_Form();
    window->Init_Options();
    window->Apply_Info_To_Form();
    window->show();
    window->BringToFront();
}
