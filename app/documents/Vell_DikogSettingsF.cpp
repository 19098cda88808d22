#include "Vell_DikogSettingsF.h"

#include "Vell_FocusAfterShow.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ButEdit.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniSettings.h>

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString settingsSection = u"DIKOGR_MAIN"_s;
const QString onlyNameMask = u"ID Υπόθεσης - Διακριτικό"_s;

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TDikogSettingsF::TDikogSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent)
    : TVell_DbIniSettingsF(dm, globals, settingsSection, u"Καταγραφή"_s, parent)
{
    DoSaveL->setToolTip(u"Καταγραφή Ρυθμίσεων"_s);
    buildWidgets();
    trapChanges();
}

void TDikogSettingsF::buildWidgets()
{
    DefPathEd = new TOxalButEdit(this);
    DefPathEd->setObjectName(u"DefPathEd"_s);
    SavePathEd = new TOxalButEdit(this);
    SavePathEd->setObjectName(u"SavePathEd"_s);
    nameMaskCB = new QComboBox(this);
    nameMaskCB->setObjectName(u"nameMaskCB"_s);
    nameMaskCB->addItem(onlyNameMask);
    NamesGroup = new QGroupBox(u"Για την Δημιουργία πλήρους Ονοματεπωνύμου Φυσικών Προσώπων:"_s, this);
    ToyEd = new QLineEdit(NamesGroup);
    ToyEd->setObjectName(u"ToyEd"_s);
    kaithsEd = new QLineEdit(NamesGroup);
    kaithsEd->setObjectName(u"kaithsEd"_s);
    auto *names = new QFormLayout(NamesGroup);
    names->addRow(u"του (αφορά Όνομα Πατρός):"_s, ToyEd);
    names->addRow(u"και τής (αφορά Όνομα Μητρός):"_s, kaithsEd);
    V4DateEd = new TOxalDateEdit(this);
    V4DateEd->setObjectName(u"V4DateEd"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SettingsToolBar);
    layout->addWidget(new QLabel(u"Default Κατάλογος με τα Πρότυπα των Δικογράφων:"_s, this));
    layout->addWidget(DefPathEd);
    layout->addWidget(new QLabel(u"Κατάλογος Αποθήκευσης των Παραγομένων Δικογράφων:"_s, this));
    layout->addWidget(SavePathEd);
    layout->addWidget(new QLabel(u"Τρόπος Δημιουργίας Όνόματος Αρχείου:"_s, this));
    layout->addWidget(nameMaskCB);
    layout->addWidget(NamesGroup);
    layout->addWidget(wrappedLabel(u"Δημιουργία Δικογράφων με την έκδοση 4 για υποδείγματα που βασίζονται σε "
                                   "πρότυπα δημιουργημένα μετά την:"_s,
                                   this));
    layout->addWidget(V4DateEd, 0, Qt::AlignLeft);
    layout->addStretch(1);
    for (TOxalButEdit *edit : {DefPathEd, SavePathEd}) {
        edit->SetBtnCaption(u"..."_s);
        connect(edit, &TOxalButEdit::OnBtnClick, this, [this, edit] { BrowseFolder(edit); });
    }
    SetClientSize(560, 400);
}

void TDikogSettingsF::trapChanges()
{
    const auto edited = [this](QObject *control) { return [this, control] { Control_Edited(control); }; };
    for (TOxalButEdit *edit : {DefPathEd, SavePathEd})
        connect(edit, &TOxalButEdit::OnChange, this, edited(edit));
    for (QLineEdit *edit : {ToyEd, kaithsEd})
        connect(edit, &QLineEdit::textChanged, this, edited(edit));
    connect(nameMaskCB, &QComboBox::currentIndexChanged, this, edited(nameMaskCB));
    connect(V4DateEd, &QLineEdit::textChanged, this, edited(V4DateEd));
}

void TDikogSettingsF::Apply_Info_2_Form()
{
    if (!Vell_ApplInfo)
        return;
    const bool trapping = Trap_changes;
    Trap_changes = false;
    const TDikografo_Info &info = Vell_ApplInfo->Dikogr_Info;
    ToyEd->setText(info.lang_toy);
    kaithsEd->setText(info.lang_kai_ths);
    DefPathEd->SetText(info.Dikogr_Templates_Path);
    SavePathEd->SetText(info.Dikogr_Produce_Path);
    nameMaskCB->setCurrentIndex(0);
    V4DateEd->SetDate(info.V4StartDate);
    Trap_changes = trapping;
}

void TDikogSettingsF::Update_ApplInfo_From_Form()
{
    if (!Vell_ApplInfo)
        return;
    TDikografo_Info &info = Vell_ApplInfo->Dikogr_Info;
    info.lang_toy = ToyEd->text().trimmed();
    info.lang_kai_ths = kaithsEd->text().trimmed();
    info.Dikogr_Templates_Path = DefPathEd->Text().trimmed();
    info.Dikogr_Produce_Path = SavePathEd->Text().trimmed();
    nameMaskCB->setCurrentIndex(0);
    V4DateEd->DoDate();
    info.V4StartDate = V4DateEd->Date();
}

void TDikogSettingsF::Store_Section(const TVell_ApplInfo &info, TOxalDataSet &editing)
{
    Store_DbIni_DIKOGR_MAIN(info, editing);
}

void TDikogSettingsF::Section_Stored()
{
    if (Vell_ApplInfo->Store_Appl_IniSettings_Holder)
        Vell_ApplInfo->Store_Appl_IniSettings_Holder();
}

void TDikogSettingsF::BrowseFolder(TOxalButEdit *edit)
{
    QString folder = edit->Text();
    if (!Oxal_RunFolderDialog(folder, TSelectDirOpts(), this))
        return;
    edit->SetText(folder.remove(u'"'));
}

TDikogSettingsF *Vell_OpenDikogSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TDikogSettingsF::WindowKind, 0, open))
        return qobject_cast<TDikogSettingsF *>(open);
    auto *window = TOxalFormF::CreateMDI<TDikogSettingsF>(TDikogSettingsF::WindowKind, 0, true, false, dm, globals);
    if (!window)
        return nullptr;
    window->Open_Settings(u"DIKOGOGRAFO_SETTINGS"_s, u"Παράμετροι"_s);
    window->show();
    Vell_FocusAfterShow(window->DefPathEd->Edit());
    return window;
}

void Vell_ShowDikogSettings()
{
    auto *dm = Oxal_ApplDataModule();
    TVellGlobF *globals = Vell_GlobalsForm();
    if (dm && globals)
        Vell_OpenDikogSettings(*dm, *globals);
}
