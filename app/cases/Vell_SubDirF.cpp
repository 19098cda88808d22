/*
 * Lets the user pick one file from a folder tree with a file list beside it. Vell_PickFileInFolder
 * passes its request to init_Form and waits; the first show event runs FormShow, which applies the
 * mask and roots the tree. The tree leads: a change of its current folder re-roots the list, and a
 * double click on a folder in the list moves the tree. Tree indexes belong to the filter model and
 * must be mapped to and from m_folders. The chosen file is read while the window closes.
 */
#include "Vell_SubDirF.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Of the whole file system, the tree keeps the given folder, what lies under
// it and the folders above it, so that the given folder shows as the root.
class TSubDirFolderFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFolder(const QString &folder)
    {
        m_folder = folder;
        // Which rows pass depends on the folder, so they must be judged again as soon as it
        // changes.
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *model = static_cast<const QFileSystemModel *>(sourceModel());
        const QString path = model->filePath(model->index(row, 0, parent));
        const auto within = [](const QString &inner, const QString &outer) {
            // The slash keeps out neighbours whose names merely begin alike: /data/ab is not
            // within /data/a, but /data/a/x is. A root that already ends in a slash is compared as
            // it is.
            return inner == outer || inner.startsWith(outer.endsWith(u'/') ? outer : outer + u'/');
        };
        // The first test takes the folder and what lies under it, the second the folders above.
        // For /a/b the rows /a, /a/b and /a/b/c pass and /a/d does not. Without the folders above,
        // the proxy could not reach the folder at all.
        return within(path, m_folder) || within(m_folder, path);
    }

private:
    QString m_folder;
};

namespace {

const QString SubDirAllFiles = u"*.*"_s;
const QString SubDirChoose = u"Επιλογή"_s;

QPushButton *subDirButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// "*.*" means every file, also those without an extension.
QStringList subDirNameFilters(const QString &mask)
{
    QStringList filters;
    // For example "*.doc; *.*" gives the two filters "*.doc" and "*".
    for (const QString &part : mask.split(u';', Qt::SkipEmptyParts))
        filters << (part.trimmed() == SubDirAllFiles ? u"*"_s : part.trimmed());
    return filters.isEmpty() ? QStringList{u"*"_s} : filters;
}

} // namespace

// Members are initialised in the order of their declaration, not of this list, so Panel1 and
// Panel2 must be declared before the widgets that take them as parent.
TSubDirF::TSubDirF(QWidget *parent)
    : TVell_FormF(parent)
    , InfoLab(new TOxalHTMLabel(this))
    , Panel1(new QWidget)
    , FoldersList(new QTreeView(Panel1))
    , Splitter1(new QSplitter(Qt::Horizontal, this))
    , ShellFolder(new QTreeView)
    , Panel2(new QWidget(this))
    , DefMaskOn(new QRadioButton(Panel2))
    , AllFilesOn(new QRadioButton(u"Ολα τα Αρχεία (*.*)"_s, Panel2))
    , OpenB(subDirButton("OpenB", u"Εμφάνιση"_s, Panel2))
    , UndoB(subDirButton("UndoB", u"Άκυρο"_s, Panel2))
    , OkB(subDirButton("OkB", SubDirChoose, Panel2))
    , m_folders(new QFileSystemModel(this))
    , m_folderFilter(new TSubDirFolderFilter(this))
    , m_files(new QFileSystemModel(this))
{
    bool_FreeAfterUse = true;
    IniSection = u"DISPAY_SUBDIR"_s;
    InfoLab->setObjectName(u"InfoLab"_s);
    Panel1->setObjectName(u"Panel1"_s);
    Splitter1->setObjectName(u"Splitter1"_s);
    Panel2->setObjectName(u"Panel2"_s);
    // The tree is built before the list because the splitter places its widgets in the order they
    // are added, the tree on the left.
    buildTree();
    buildList();
    buildButtons();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(InfoLab);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(Panel2);
    resize(760, 480);
}

TSubDirF::~TSubDirF() = default;

void TSubDirF::buildTree()
{
    FoldersList->setObjectName(u"FoldersList"_s);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setReadOnly(true);
    m_folderFilter->setSourceModel(m_folders);
    // The filter accepts the folders above by itself, so the proxy need not search the children to
    // decide on a parent.
    m_folderFilter->setRecursiveFilteringEnabled(false);
    FoldersList->setModel(m_folderFilter);
    // Only column 0, the name, stays visible.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        FoldersList->hideColumn(column);
    FoldersList->setHeaderHidden(true);
    FoldersList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FoldersList);
    Panel1->setMinimumWidth(201);
    // The splitter becomes the parent of the panel, which was created without one.
    Splitter1->addWidget(Panel1);
    Splitter1->setStyleSheet(u"QSplitter::handle { background-color: navy; }"_s);
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(FoldersList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FoldersListChange(); });
}

void TSubDirF::buildList()
{
    ShellFolder->setObjectName(u"ShellFolder"_s);
    // AllDirs exempts folders from the name filters, so they stay in the list under a mask such as
    // "*.doc".
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files outside the mask are hidden and not merely greyed out.
    m_files->setNameFilterDisables(false);
    m_files->setReadOnly(true);
    ShellFolder->setModel(m_files);
    // The tree view serves as a flat list: folders do not unfold in place but are entered by a
    // double click.
    ShellFolder->setRootIsDecorated(false);
    ShellFolder->setItemsExpandable(false);
    ShellFolder->setSelectionBehavior(QAbstractItemView::SelectRows);
    ShellFolder->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShellFolder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellFolder->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Splitter1->addWidget(ShellFolder);
    Splitter1->setStretchFactor(1, 1);
    connect(ShellFolder, &QTreeView::doubleClicked, this, &TSubDirF::ShellFolderDblClick);
    connect(ShellFolder->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Update_Info(); });
}

void TSubDirF::buildButtons()
{
    DefMaskOn->setObjectName(u"DefMaskOn"_s);
    AllFilesOn->setObjectName(u"AllFilesOn"_s);
    // Matches the filter FormShow applies at the start. The handlers below listen to clicked,
    // which setChecked does not emit.
    DefMaskOn->setChecked(true);
    OpenB->setToolTip(u"Εμφάνιση Επιλεγμένου Εγγράφου\n(εκτός Εφαρμογής)."_s);
    OkB->setDefault(true);
    UndoB->setShortcut(QKeySequence(Qt::Key_Escape));
    auto *row = new QHBoxLayout(Panel2);
    row->addWidget(DefMaskOn);
    row->addWidget(AllFilesOn);
    row->addStretch(1);
    for (QPushButton *button : {OpenB, OkB, UndoB})
        row->addWidget(button);
    connect(DefMaskOn, &QRadioButton::clicked, this, &TSubDirF::DefMaskOnClick);
    connect(AllFilesOn, &QRadioButton::clicked, this, &TSubDirF::AllFilesOnClick);
    connect(OkB, &QPushButton::clicked, this, [this] { finish(ResultOk); });
    connect(UndoB, &QPushButton::clicked, this, [this] { finish(ResultCancel); });
}

// Only keeps the request and sets the texts; folder and mask take effect in FormShow, so this must
// be called before the window is first shown.
void TSubDirF::init_Form(int Mode, const QString &Folder, const QString &Mask)
{
    UseMode = Mode;
    GivenFolder = Folder;
    GivenMask = Mask.trimmed();
    InfoLab->SetHTMLText({});
    ReadPosSize_FromIni();
    SetBasCaption(Mode == ModeTemplate ? u"Επιλογή Πρότυπου Εγγράφου"_s : u"Επιλογή Εγγράφου"_s);
    OkB->setText(SubDirChoose);
    OpenB->setVisible(true);
    Update_Info();
}

void TSubDirF::showEvent(QShowEvent *event)
{
    TVell_FormF::showEvent(event);
    // Show events can come more than once; the flag keeps a later one from rooting the tree again
    // and losing the user's place.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// A folder that cannot be shown gives the whole file system from its root.
void TSubDirF::FormShow()
{
    if (GivenMask.isEmpty())
        GivenMask = SubDirAllFiles;
    // When the mask already means every file, the two radio buttons would do the same, so both are
    // hidden.
    const bool masked = GivenMask != SubDirAllFiles;
    DefMaskOn->setVisible(masked);
    AllFilesOn->setVisible(masked);
    DefMaskOn->setText(GivenMask);
    CustomizeByFilter(GivenMask);
    const QFileInfo folder(GivenFolder);
    // The filter compares paths as text, so the folder is made absolute and cleaned: "/a/./b/"
    // becomes "/a/b".
    m_treeRoot = folder.isDir() ? QDir::cleanPath(folder.absoluteFilePath()) : u"/"_s;
    m_folders->setRootPath(u"/"_s);
    // The filter must know the folder before the mapping on the next line, since a row it rejects
    // maps to an invalid index.
    m_folderFilter->setFolder(m_treeRoot);
    const QModelIndex root = m_folderFilter->mapFromSource(m_folders->index(m_treeRoot));
    // Rooting the view at the parent makes the folder itself the visible top row; the filter has
    // dropped its neighbours.
    FoldersList->setRootIndex(root.parent());
    FoldersList->setCurrentIndex(root);
    FoldersList->expand(root);
    // Called outright because currentChanged comes only when the index really changes.
    FoldersListChange();
    ShellFolder->setFocus();
}

void TSubDirF::CustomizeByFilter(const QString &Filter)
{
    m_files->setNameFilters(subDirNameFilters(Filter));
}

void TSubDirF::DefMaskOnClick()
{
    CustomizeByFilter(GivenMask);
}

void TSubDirF::AllFilesOnClick()
{
    CustomizeByFilter(SubDirAllFiles);
}

QString TSubDirF::ListFolder() const
{
    const QModelIndex current = m_folderFilter->mapToSource(FoldersList->currentIndex());
    // With no current row in the tree, the starting folder stands in.
    return current.isValid() ? m_folders->filePath(current) : m_treeRoot;
}

void TSubDirF::FoldersListChange()
{
    const QString folder = ListFolder();
    // setRootPath returns the folder's index in m_files, which is the one this view needs.
    ShellFolder->setRootIndex(m_files->setRootPath(folder));
    // Rows marked in the former folder would otherwise still count in SelectedFile.
    ShellFolder->clearSelection();
    Update_Info();
}

void TSubDirF::ShellFolderDblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (m_files->isDir(index)) {
        // The two views have separate models, so the folder is carried from one to the other by
        // its path. Making it current then brings FoldersListChange, which re-roots the list.
        const QModelIndex folder = m_folderFilter->mapFromSource(m_folders->index(m_files->filePath(index)));
        FoldersList->expand(folder.parent());
        FoldersList->setCurrentIndex(folder);
        return;
    }
    // Leaves this row as the only one selected, because SelectedFile gives nothing when several
    // are.
    ShellFolder->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    finish(ResultOk);
}

// Mode 3 names the template the user has selected, so that the choice can be
// checked before it is taken.
void TSubDirF::Update_Info()
{
    if (UseMode == ModeTemplate) {
        // Empty when no single file is selected. The label reads HTML, so the name is escaped
        // below; a "&" or "<" in it would otherwise be taken as markup.
        const QString file = SelectedFile();
        InfoLab->SetHTMLText({u"Πρόκειται να χρησιμοποιήσετε σαν πρότυπο<br>το αρχείο: <b>%1</b> "_s.arg(
            OxalHTMLEscape(QFileInfo(file).fileName()))});
    } else if (!Mode1InfoDrawn) {
        // This text does not depend on the selection, so it is set once and not at every change.
        Mode1InfoDrawn = true;
        InfoLab->SetHTMLText({u"Επιλέξτε το αρχείο που θέλετε να συνδέσετε με την εφαρμογή"_s,
                              u"και επιλέξτε το <b>«Εντάξει»</b>"_s});
    }
    OkB->setText(SubDirChoose);
    OkB->setToolTip(OkB->text());
}

QString TSubDirF::SelectedFile() const
{
    const QModelIndexList rows = ShellFolder->selectionModel()->selectedRows();
    // The list allows several rows, but only exactly one that is not a folder counts as an answer.
    if (rows.size() != 1 || m_files->isDir(rows.first()))
        return {};
    return m_files->filePath(rows.first());
}

void TSubDirF::finish(int result)
{
    // Set before the closing starts, because the handler in Vell_PickFileInFolder tests it while
    // the window closes.
    ModalResult = result;
    CloseWindow();
}

void TSubDirF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    FoldersList->setEnabled(false);
    ShellFolder->setEnabled(false);
    TVell_FormF::FormClose(Action);
}

QString Vell_PickFileInFolder(int Mode, const QString &Folder, const QString &Mask)
{
    auto *picker = TOxalFormF::CreateSDI<TSubDirF>(TSubDirF::WindowKind, 0, false);
    if (!picker)
        return {};
    picker->init_Form(Mode, Folder, Mask);
    QString chosen;
    // The window frees itself on closing: its answer is copied while it closes.
    QObject::connect(picker, &TOxalFormF::closedForModal, picker, [picker, &chosen] {
        if (picker->ModalResult == TSubDirF::ResultOk)
            chosen = picker->SelectedFile();
    });
    if (picker->ShowModal() != TSubDirF::ResultOk)
        return {};
    // Still empty when the user confirmed without a single file selected, so callers see the same
    // answer as after a cancel.
    return chosen;
}
