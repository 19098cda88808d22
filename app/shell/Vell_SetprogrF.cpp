#include "Vell_SetprogrF.h"

#include "Vell_ApplMain.h"
#include "Vell_CompanionPrograms.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ExtApplsSettings.h>

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int setprogrUserSettingsPart = 4;
constexpr int setprogrProgramLength = 255;

QLineEdit *setprogrEdit(QWidget *parent, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    edit->setToolTip(hint);
    return edit;
}

QString setprogrUserIni()
{
    return Appl_Info ? Appl_Info->FilesInfo->Local_IniFName : QString();
}

} // namespace

TSetprogrF::TSetprogrF(QWidget *parent)
    : TVell_FormF(parent)
{
    buildWidgets();
    connectWidgets();
}

void TSetprogrF::buildWidgets()
{
    EntryGroup = new QGroupBox(u"Στοιχεία Εφαρμογής"_s, this);
    TitleEd = setprogrEdit(EntryGroup, u"Ο τίτλος της εφαρμογής όπως θα εμφανίζεται στο μενού"_s);
    ProgramEd = setprogrEdit(EntryGroup, QString());
    ProgramEd->setMaxLength(setprogrProgramLength);
    BrowseB = new QToolButton(EntryGroup);
    BrowseB->setText(u"..."_s);
    ParamsEd = setprogrEdit(EntryGroup, u"Οι πιθανές παράμετροι με τις οποίες θελετε να καλείται η εφαρμογή"_s);
    OkB = new QPushButton(u"Εντάξει"_s, EntryGroup);
    CancelB = new QPushButton(u"Άκυρο"_s, EntryGroup);
    auto *fields = new QGridLayout(EntryGroup);
    fields->addWidget(new QLabel(u"Τίτλος"_s, EntryGroup), 0, 0);
    fields->addWidget(TitleEd, 0, 1, 1, 2);
    fields->addWidget(new QLabel(u"Πρόγραμμα"_s, EntryGroup), 1, 0);
    fields->addWidget(ProgramEd, 1, 1);
    fields->addWidget(BrowseB, 1, 2);
    fields->addWidget(new QLabel(u"Παράμετροι"_s, EntryGroup), 2, 0);
    fields->addWidget(ParamsEd, 2, 1, 1, 2);
    auto *answers = new QHBoxLayout;
    answers->addStretch();
    answers->addWidget(OkB);
    answers->addWidget(CancelB);
    fields->addLayout(answers, 3, 0, 1, 3);
    ProgList = new QListWidget(this);
    AddB = new QPushButton(u"Πρόσθεση"_s, this);
    ChangeB = new QPushButton(u"Αλλαγή"_s, this);
    RemoveB = new QPushButton(u"Αφαίρεση"_s, this);
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(AddB);
    listButtons->addWidget(ChangeB);
    listButtons->addWidget(RemoveB);
    listButtons->addStretch();
    auto *list = new QHBoxLayout;
    list->addWidget(ProgList);
    list->addLayout(listButtons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(EntryGroup);
    layout->addLayout(list);
    resize(480, 360);
}

void TSetprogrF::connectWidgets()
{
    connect(AddB, &QPushButton::clicked, this, &TSetprogrF::AddBClick);
    connect(ChangeB, &QPushButton::clicked, this, &TSetprogrF::ChangeBClick);
    connect(RemoveB, &QPushButton::clicked, this, &TSetprogrF::RemoveBClick);
    connect(BrowseB, &QToolButton::clicked, this, &TSetprogrF::BrowseBClick);
    connect(OkB, &QPushButton::clicked, this, &TSetprogrF::OkBClick);
    connect(CancelB, &QPushButton::clicked, this, &TSetprogrF::CancelBClick);
}

void TSetprogrF::SetBrowsing(bool browsing)
{
    for (QWidget *widget : {static_cast<QWidget *>(ProgList), static_cast<QWidget *>(AddB),
                            static_cast<QWidget *>(ChangeB), static_cast<QWidget *>(RemoveB)})
        widget->setEnabled(browsing);
    EntryGroup->setEnabled(!browsing);
}

void TSetprogrF::LoadList(const QStringList &programs)
{
    HiddenList = programs;
    ProgList->clear();
    for (const QString &entry : programs)
        ProgList->addItem(entry.section(Vell_CompanionSeparator, 0, 0));
}

void TSetprogrF::clearFields()
{
    TitleEd->clear();
    ProgramEd->clear();
    ParamsEd->clear();
}

QString TSetprogrF::entryOfFields() const
{
    return TitleEd->text() + Vell_CompanionSeparator + ProgramEd->text() + Vell_CompanionSeparator + ParamsEd->text();
}

void TSetprogrF::AddBClick()
{
    if (HiddenList.size() >= MaxPrograms) {
        OxalMessageDlg(u"Δεν υποστηρίζονται περισσότερες απο 10 εφαρμογές"_s, mtaWarning, {OxalCap_Cancel}, 1);
        return;
    }
    clearFields();
    EditMode_ = Adding;
    SetBrowsing(false);
}

void TSetprogrF::ChangeBClick()
{
    const int row = ProgList->currentRow();
    if (row < 0)
        return;
    const QStringList parts = HiddenList.at(row).split(Vell_CompanionSeparator);
    TitleEd->setText(parts.value(0));
    ProgramEd->setText(parts.value(1));
    ParamsEd->setText(parts.value(2));
    EditMode_ = Amending;
    SetBrowsing(false);
}

void TSetprogrF::BrowseBClick()
{
    TOxalFileDialog dialog;
    dialog.Title = u"Επιλογή Εφαρμογής"_s;
    // Programs here seldom carry an extension: the last entry takes them all.
    dialog.Filter = u"Εφαρμογές τύπου ΕΧΕ|*.EXE|Εφαρμογές τύπου COM|*.COM|Αρχεία Δέσμης (Batch Files)|*.BAT|"
                    "Συντομεύσεις των Windows|*.LNK|Όλα τα Αρχεία|*"_s;
    if (!Oxal_RunFileDialog(dialog, this))
        return;
    ProgramEd->setText(dialog.FileName);
    if (TitleEd->text().size() < 2)
        TitleEd->setText(QFileInfo(dialog.FileName).absoluteFilePath());
    ParamsEd->clear();
}

void TSetprogrF::OkBClick()
{
    const int row = ProgList->currentRow();
    if (EditMode_ == Adding) {
        HiddenList.append(entryOfFields());
        ProgList->addItem(TitleEd->text());
    } else if (row >= 0) {
        HiddenList[row] = entryOfFields();
        ProgList->item(row)->setText(TitleEd->text());
    }
    SetBrowsing(true);
    publishList();
}

void TSetprogrF::RemoveBClick()
{
    const int row = ProgList->currentRow();
    if (row < 0)
        return;
    if (OxalMessageDlg(u"Είσθε σίγουροι\rγια την αφαίρεση της Εφαρμογής;"_s, mtaConfirmation,
                       {OxalCap_Yes, OxalCap_No}, 2) != 1)
        return;
    HiddenList.removeAt(row);
    delete ProgList->takeItem(row);
    publishList();
    clearFields();
    SetBrowsing(true);
}

void TSetprogrF::CancelBClick()
{
    clearFields();
    SetBrowsing(true);
}

void TSetprogrF::publishList()
{
    if (!Appl_Info)
        return;
    Appl_Info->ProgramsList = HiddenList;
    Vell_StoreCompanionPrograms();
    if (auto *main = qobject_cast<TVellApplMainF *>(Appl_Info->MainForm); main && main->SetProgMItems_Holder)
        main->SetProgMItems_Holder();
}

void TSetprogrF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_StoreCompanionPrograms()
{
    if (!Appl_Info)
        return;
    if (Appl_Info->HoldersInfo->Save_User_IniSettings_Holder) {
        Appl_Info->HoldersInfo->Save_User_IniSettings_Holder(setprogrUserSettingsPart);
        return;
    }
    TOxalIniFile ini(setprogrUserIni());
    Vell_WriteExtAppls(ini, *Appl_Info);
}

void Vell_ShowCompanionPrograms()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TSetprogrF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TSetprogrF>(TSetprogrF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->SetBasCaption(u"Καθορισμός Εξωτερικών Εφαρμογών"_s);
    window->IniSection = u"DEFINE_APPLS"_s;
    window->ReadPosSize_FromIni();
    window->SetBrowsing(true);
    if (Appl_Info)
        window->LoadList(Appl_Info->ProgramsList);
    window->show();
}
