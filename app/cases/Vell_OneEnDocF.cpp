// The related-file card's own commands: the direction, the link of an
// existing file from a declared folder and the creation of a new document.
#include "Vell_OneEnCustomF.h"

#include "Vell_NewDocFile.h"
#include "Vell_OneEnClass.h"
#include "Vell_SubDirF.h"

#include <OxalGlobals.h>
#include <Oxal_ButEdit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeclaredPaths.h>
#include <Vell_EnTypeGroups.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int DocPopupMinWidth = 200;
constexpr double DocPopupRowFactor = 1.4;
constexpr int DocPopupBelowToolBar = 10;
const QString DocCancel = u"Ά&κυρο"_s;
const QString DocRemote =
    u"Δεν μπορείτε να δημιουργήσετε νέο συνδεδεμένο αρχείο\rόντας συνδεδεμένοι με απομακρυσμένη σύνδεση!"_s;
const QString DocEmptyName = u"Έχετε αφήσει κενό το όνομα του υπό δημιουργία εγγράφου!"_s;
const QString DocUnsupported = u"Δεν υπάρχει δυνατότητα δημιουργίας του Εγγράφου!<br>(Υποστηρίζεται μόνο η "
                               "δημιουργία Αρχείων MsWord & MsExcel)"_s;
const QString DocNoFolder = u"Δεν έχετε συμπληρώσει τον κατάλογο δημιουργίας του Εγγράφου!"_s;

const QStringList &docDeclaredFolders()
{
    static const QStringList none;
    return Appl_Info ? Appl_Info->PathsList : none;
}

} // namespace

TOneEnDocF::TOneEnDocF(QWidget *parent)
    : TOneEnCustomF(WindowKind, parent)
    , FolderPopUp(new QMenu(this))
{
    FolderPopUp->setObjectName(u"FolderPopUp"_s);
    connect(DirectionEdB, &TOxalButEditPanel::OnBtnClick, this,
            [this] { DirectionPM->popup(DirectionEdB->mapToGlobal(QPoint(0, DirectionEdB->height()))); });
    connect(DirectionPM, &QMenu::triggered, this, &TOneEnDocF::WhenDirectionPMItemClicked);
    connect(FNameEdB, &TOxalButEditPanel::OnBtnClick, this, &TOneEnDocF::FNameEdBRightButtonClick);
    connect(CreateNewDocL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(CreateNewDocL->text(), [this] { CreateNewDocLExecute(); }); });
}

void TOneEnDocF::WhenDirectionPMItemClicked(QAction *Item)
{
    if (!BaseEnClass || !Item)
        return;
    BaseEnClass->EData.En_Int2 = Item->data().toInt();
    DirectionEdB->SetText(Item->text());
    Control_Edited(DirectionEdB);
}

// Items made for the folders stay with the card and are reused; those beyond
// the folders of today are hidden.
QSize TOneEnDocF::Fill_FolderPopup()
{
    const QStringList &folders = docDeclaredFolders();
    const int checkHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight);
    const int height = int(std::lround((folders.size() + 1) * checkHeight * DocPopupRowFactor));
    if (FolderPopUp->actions().isEmpty())
        FolderPopUp->addAction(QString())->setData(0);
    QList<QAction *> items = FolderPopUp->actions();
    items.first()->setText(u"Διαθέσιμοι Βασικοί Κατάλογοι"_s);
    items.first()->setVisible(true);
    const QFontMetrics metrics(QApplication::font("QMenu"));
    int width = DocPopupMinWidth;
    for (int i = 1; i <= folders.size(); ++i) {
        const QString &folder = folders.at(i - 1);
        if (i >= items.size()) {
            QAction *item = FolderPopUp->addAction(folder);
            connect(item, &QAction::triggered, this, [this, item] { WhenFolderPUpMenuSelected(item); });
            items.append(item);
        }
        items.at(i)->setText(folder);
        items.at(i)->setData(i);
        items.at(i)->setVisible(true);
        width = std::max(width, metrics.horizontalAdvance(folder));
    }
    for (int i = int(folders.size()) + 1; i < items.size(); ++i)
        items.at(i)->setVisible(false);
    return {width, height};
}

// The pop-up's right edge at the given point; above it, or below. The menu
// is at least as wide as its folders ask and as high as its items make it.
void TOneEnDocF::openFolderPopup(const QPoint &rightTop, bool above)
{
    FolderPopUp->setMinimumWidth(Fill_FolderPopup().width());
    const QSize size = FolderPopUp->sizeHint();
    FolderPopUp->popup(QPoint(rightTop.x() - size.width(), above ? rightTop.y() - size.height() : rightTop.y()));
}

void TOneEnDocF::FNameEdBRightButtonClick()
{
    if (!IsInEdit)
        return;
    FolderPopUpMode = FolderLink;
    openFolderPopup(FNameEdB->mapToGlobal(QPoint(FNameEdB->width(), 0)), true);
}

QString TOneEnDocF::LinkMaskOfType(const QString &TreeCode)
{
    if (Is_DocType(TreeCode))
        return u"*.doc;*.docx;*.odt"_s;
    if (Is_XlsType(TreeCode))
        return u"*.xls;*.xlsx;*.ods"_s;
    if (Is_TxtType(TreeCode))
        return u"*.txt;*.asc;*.prn"_s;
    return u"*.*"_s;
}

void TOneEnDocF::showLinkedFile(const QString &FullName)
{
    const QFileInfo file(FullName);
    BaseEnClass->EData.En_FName = FullName;
    FName_Path = file.path().endsWith(u'/') ? file.path() : file.path() + u'/';
    FName_CFName = file.fileName();
    PathLab->setText(FName_Path);
    PathLab->setToolTip(FName_Path);
    PathPanel->setToolTip(FName_Path);
    FNameEdB->SetText(FName_CFName);
    FNameEdB->setToolTip(FullName);
}

void TOneEnDocF::WhenFolderPUpMenuSelected(QAction *Item)
{
    const int number = Item ? Item->data().toInt() : 0;
    const QStringList &folders = docDeclaredFolders();
    if (!BaseEnClass || number < 1 || number > folders.size())
        return;
    const QString folder = folders.at(number - 1);
    if (FolderPopUpMode == FolderCreate) {
        Control_Create_New_RelFile(Vell_ExpandFileName(folder), NewDocKind);
        return;
    }
    const QString chosen =
        Vell_PickFileInFolder(TSubDirF::ModeLink, folder, LinkMaskOfType(BaseEnClass->EData.En_TreeCode));
    if (chosen.isEmpty())
        return;
    showLinkedFile(Vell_ExpandFileName(chosen));
    Control_Edited(FNameEdB);
}

QString TOneEnDocF::NewDocKindOf(const QString &FileName, const QString &TreeCode)
{
    const QString suffix = QFileInfo(FileName).suffix().toUpper();
    if (suffix == u"DOC"_s || suffix == u"DOCX"_s)
        return NewDocKindWord;
    if (suffix == u"XLS"_s || suffix == u"XLSX"_s)
        return NewDocKindExcel;
    if (Is_DocType(TreeCode))
        return NewDocKindWord;
    if (Is_XlsType(TreeCode))
        return NewDocKindExcel;
    return {};
}

void TOneEnDocF::CreateNewDocLExecute()
{
    if (!BaseEnClass || !Vell_ApplInfo)
        return;
    if (Vell_ApplInfo->IsRemote) {
        OxalMessageDlg(DocRemote, mkInformation, {DocCancel}, 1);
        return;
    }
    const QString name = FNameEdB->Text().trimmed();
    if (name.isEmpty()) {
        OxalMessageDlg(DocEmptyName, mkWarning, {DocCancel}, 1);
        return;
    }
    const QString suffix = QFileInfo(name).suffix();
    GivenNewFname_Ext = suffix.isEmpty() ? QString() : u'.' + suffix.toUpper();
    NewDocKind = NewDocKindOf(name, BaseEnClass->EData.En_TreeCode);
    if (NewDocKind.isEmpty()) {
        OxalMessageDlgNoEsc(DocUnsupported, mkWarning, {DocCancel});
        return;
    }
    const TZephFiles_Info &files = *Vell_ApplInfo->ZephFilesInfo;
    if (files.UseNewDocOn) {
        Control_Create_New_RelFile(files.NewDocPath, NewDocKind);
        return;
    }
    FolderPopUpMode = FolderCreate;
    openFolderPopup(ToolBar1->mapToGlobal(QPoint(ToolBar1->width(), ToolBar1->height() + DocPopupBelowToolBar)),
                    false);
}

QString TOneEnDocF::ProposedDocName(const QString &Name, int CaseID)
{
    const TZephFiles_Info &files = *Vell_ApplInfo->ZephFilesInfo;
    QString name = Name.trimmed();
    const QString prefix = u"[%1]-"_s.arg(CaseID, 7, 10, QChar(u'0'));
    if (files.AddCaseID2FName && !name.contains(prefix))
        name.prepend(prefix);
    if (files.OnlyCapsFName)
        name = name.toUpper();
    return name;
}

void TOneEnDocF::Control_Create_New_RelFile(const QString &StartFolder, const QString &Kind)
{
    QString folder = StartFolder.trimmed();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (folder.size() <= 1) {
        OxalMessageDlg(DocNoFolder, mkNoIcon, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    const QString name = ProposedDocName(FNameEdB->Text(), BaseEnClass->EData.En_Ypoth);
    const QString created = Vell_CreateNewDocFile(folder, name, Kind);
    if (created.isEmpty())
        return;
    showLinkedFile(Vell_ExpandFileName(created));
    Control_Edited(FNameEdB);
    StoreEnLExecute();
}
