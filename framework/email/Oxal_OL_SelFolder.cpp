/*
 * Lets the user browse the stores and their folders in two lists and hands back the folder picked.
 * Oxal_SelectOLFolder connects, creates the window, calls Fill before showing it and takes the
 * choice as the window closes. Fill lists the stores and OpenStore the folders of the current one;
 * OpenFolder and GoUp then move between levels, refilling the right-hand list through
 * ListSubfolders. OLEArray holds one folder pointer for each row of that list, so the two must
 * change together. Only ChooseFolder sets the result that counts as a choice.
 */
#include "Oxal_OL_SelFolder.h"

#include "OutLookTools.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageHook.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// Display text only: OpenFolder knows this entry by its null folder, not by its caption.
const QString ParentEntry = u".. (Υπερκείμενος Φάκελος)"_s;
// The framework's modal result of a window closed with OK.
constexpr int ChosenResult = 1;
constexpr int ClassRole = Qt::UserRole;
constexpr int PickerWidth = 640;
constexpr int PickerHeight = 440;

const QString NoSubfolders = u"Ο επιλεγμένος φάκελος δεν περιέχει υποφακέλους!..."_s;

} // namespace

TOxalSelOLFolderF::TOxalSelOLFolderF(QWidget *parent)
    : TOxalFormF(parent)
    , FilesLabel(new TOxalHTMLabel(this))
    , FileLB(new QListWidget(this))
    , FoldersLabel(new TOxalHTMLabel(this))
    , FolderLB(new QListWidget(this))
    , pATHLAB(new TOxalHTMLabel(this))
    , HelpLabel(new TOxalHTMLabel(this))
    , SelectB(new QPushButton(u"Επιλογή Τρέχουσας Θέσης"_s, this))
{
    setObjectName(u"SelOLFolderF"_s);
    FileLB->setObjectName(u"FileLB"_s);
    FolderLB->setObjectName(u"FolderLB"_s);
    pATHLAB->setObjectName(u"pATHLAB"_s);
    SelectB->setObjectName(u"SelectB"_s);
    FilesLabel->SetHTMLText({u" Διαθέσιμα Αρχεία Δεδομένων<br> του Ms Outlook"_s});
    FoldersLabel->SetHTMLText({u" Διαθέσιμες Θέσεις Αποστολής Δεδομένων..."_s});
    HelpLabel->SetHTMLText(
        {u" Εμφανίζετε τα περιεχόμενα ενός φακέλου με διπλό κλικ <br> Επιλέγετε μια θέση με το σχετικό button "_s});

    // The mini-HTML labels take no height from their text: two lines each.
    const int twoLines = 2 * fontMetrics().height() + 6;
    for (TOxalHTMLabel *label : {FilesLabel, FoldersLabel, pATHLAB, HelpLabel})
        label->setFixedHeight(twoLines);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(HelpLabel, 1);
    bottom->addWidget(SelectB, 0, Qt::AlignVCenter);
    auto *layout = new QGridLayout(this);
    layout->addWidget(FilesLabel, 0, 0);
    layout->addWidget(FoldersLabel, 0, 1);
    layout->addWidget(FileLB, 1, 0);
    layout->addWidget(FolderLB, 1, 1);
    layout->addWidget(pATHLAB, 2, 0, 1, 2);
    layout->addLayout(bottom, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(1, 1);
    resize(PickerWidth, PickerHeight);
    setTabOrder(FileLB, FolderLB);
    setTabOrder(FolderLB, SelectB);
    FileLB->setFocus();

    // Both signals are needed. The row change serves the keyboard, while a click on the store that
    // is already current changes no row and yet has to bring the list back to that store's top
    // folders.
    connect(FileLB, &QListWidget::itemClicked, this, [this] { OpenStore(); });
    connect(FileLB, &QListWidget::currentRowChanged, this, [this] { OpenStore(); });
    connect(FolderLB, &QListWidget::currentRowChanged, this, [this] { ShowPath(); });
    connect(FolderLB, &QListWidget::itemDoubleClicked, this, [this] { OpenFolder(); });
    connect(SelectB, &QPushButton::clicked, this, [this] { ChooseFolder(); });
}

void TOxalSelOLFolderF::Fill(const TOxal_OL_Lib_Info &info)
{
    // A copy: the caller's info stays as it was until Oxal_SelectOLFolder writes the choice into
    // it.
    TheInfo = info;
    SetBasCaption(info.WindCaption);
    // Silent while refilled, so that OpenStore does not run on a half-built list; it is called
    // once at the end instead.
    const QSignalBlocker blocker(FileLB);
    FileLB->clear();
    // TopFolders counts from 1 and list rows from 0: store 1 lands in row 0, and OpenStore adds 1
    // to get back to it.
    for (int i = 1; i <= TheInfo.TheOL->TopFolderCount(); ++i) {
        const TOxalItemFolder *store = TheInfo.TheOL->TopFolders(i);
        auto *entry = new QListWidgetItem(store->Name(), FileLB);
        entry->setData(ClassRole, store->Class());
    }
    OpenStore();
}

void TOxalSelOLFolderF::OpenStore()
{
    if (FileLB->count() == 0)
        return;
    if (FileLB->currentRow() < 0) {
        // Unblocked, selecting row 0 would call OpenStore again from inside itself.
        const QSignalBlocker blocker(FileLB);
        FileLB->setCurrentRow(0);
    }
    if (TOxalItemFolder *store = TheInfo.TheOL->TopFolders(FileLB->currentRow() + 1))
        ListSubfolders(*store, false);
}

void TOxalSelOLFolderF::ShowPath()
{
    const int row = FolderLB->currentRow();
    // The parent entry and a missing row both give null, which empties the label. The path is
    // escaped because the label reads its text as markup.
    TOxalItemFolder *folder = row >= 0 ? OLEArray.value(row) : nullptr;
    pATHLAB->SetHTMLText({folder ? u"Θέση και Ονομασία Φακέλλου:<br><b>"_s + OxalHTMLEscape(folder->FolderPath()) + u"</b>"_s
                                 : QString()});
}

void TOxalSelOLFolderF::OpenFolder()
{
    if (FolderLB->count() == 0)
        return;
    // With nothing current the first row is opened, which is the parent entry when the list has
    // one.
    if (FolderLB->currentRow() < 0)
        FolderLB->setCurrentRow(0);
    TOxalItemFolder *folder = OLEArray.value(FolderLB->currentRow());
    if (!folder) {
        GoUp();
        return;
    }
    if (folder->Folders().isEmpty()) {
        OxalInfoMessage(NoSubfolders);
        return;
    }
    ListSubfolders(*folder, true);
    // Row 0 is the parent entry here, so row 1 is the first subfolder; selecting it also shows its
    // path through the row signal.
    if (FolderLB->count() > 1)
        FolderLB->setCurrentRow(1);
}

// The entry at position 1 is a folder of the one shown; going up lists the
// folders of that one's parent, the one shown selected among them.
void TOxalSelOLFolderF::GoUp()
{
    if (FolderLB->count() < 2)
        return;
    TOxalItemFolder *shown = OLEArray.at(1)->Parent();
    // Two steps up: if the list shows the folders of C, and C lies in B, the entry's parent is C
    // and B's folders are listed next.
    TOxalItemFolder *grandParent = shown ? shown->Parent() : nullptr;
    if (!grandParent) {
        OxalInfoMessage(u"Δεν βρέθηκε υπερκείμενος φάκελος!"_s);
        return;
    }
    if (grandParent->Folders().isEmpty()) {
        OxalInfoMessage(NoSubfolders);
        return;
    }
    ListSubfolders(*grandParent, false);
    // The folder just left may be missing from the new list when its kind differs; indexOf then
    // gives -1, which becomes row 0.
    FolderLB->setCurrentRow(qMax(0, int(OLEArray.indexOf(shown))));
    ShowPath();
}

void TOxalSelOLFolderF::ChooseFolder()
{
    const int row = FolderLB->currentRow();
    // Being current is not enough, the row must also be selected. The parent entry has a null
    // folder and ends in the same warning.
    TOxalItemFolder *folder = row >= 0 && FolderLB->item(row)->isSelected() ? OLEArray.value(row) : nullptr;
    if (!folder) {
        OxalMessageDlg(u"Δεν έχετε επιλέξει φάκελο!"_s, mkWarning, {u"Ά&κυρο"_s}, 1);
        return;
    }
    Selected_Folder = folder->FolderPath();
    Selected_FolderVar = folder;
    // Set before closing, since ShowModal's caller tells a choice from a cancel by this value.
    ModalResult = ChosenResult;
    CloseWindow();
}

bool TOxalSelOLFolderF::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return TOxalFormF::FormKeyDown(event);
    // The window's focus child, not hasFocus(): a key can arrive before the
    // window manager has made the window active.
    if (focusWidget() == FolderLB)
        OpenFolder();
    else
        ChooseFolder();
    return true;
}

void TOxalSelOLFolderF::ListSubfolders(TOxalItemFolder &folder, bool withParentEntry)
{
    // Blocked because ShowPath would otherwise read OLEArray while it is out of step with the
    // rows; the path label is emptied by hand for the same reason.
    const QSignalBlocker blocker(FolderLB);
    FolderLB->clear();
    OLEArray.clear();
    pATHLAB->SetHTMLText({});
    if (withParentEntry)
        AddEntry(ParentEntry, 0, nullptr);
    for (TOxalItemFolder *sub : folder.Folders()) {
        // Folders of another kind are left out: with DataKind 1 a task folder inside a calendar
        // does not appear, nor can anything below it be reached.
        if (int(sub->DefaultItemType()) == TheInfo.DataKind)
            AddEntry(sub->Name(), sub->Class(), sub);
    }
}

void TOxalSelOLFolderF::AddEntry(const QString &text, int classNumber, TOxalItemFolder *folder)
{
    // Constructing the item with FolderLB as parent appends it, so its row equals the index
    // OLEArray gets below. Add rows only through this method.
    auto *entry = new QListWidgetItem(text, FolderLB);
    entry->setData(ClassRole, classNumber);
    OLEArray << folder;
}

bool Oxal_SelectOLFolder(TOxal_OL_Lib_Info &Info)
{
    try {
        if (!Info.TheOL->Connected())
            Info.TheOL->ConnectOutlook(true);
    } catch (const EOutlookError &error) {
        OxalInfoMessage(u"Σφάλμα<br>"_s + error.Text());
        return false;
    }
    auto *picker = TOxalFormF::CreateSDI<TOxalSelOLFolderF>(TOxalSelOLFolderF::WindowKind, 0, false);
    if (!picker)
        return false;
    picker->bool_FreeAfterUse = true;
    picker->Fill(Info);
    // The picker frees itself when it closes, so its choice is taken then.
    QString path;
    TOxalItemFolder *folder = nullptr;
    QObject::connect(picker, &TOxalFormF::closedForModal, picker, [picker, &path, &folder] {
        path = picker->Selected_Folder;
        folder = picker->Selected_FolderVar;
    });
    // The locals the lambda writes to outlive this call. On a cancel Info keeps its old path and
    // folder.
    if (picker->ShowModal() != ChosenResult)
        return false;
    Info.FullFolderName = path;
    Info.FolderVar = folder;
    return true;
}
