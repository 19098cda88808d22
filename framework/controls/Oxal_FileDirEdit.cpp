/*
 * Implements the edits whose button opens a file or folder dialog. A click runs browse, which lets
 * beforeDialog change the name or stop, shows the dialog through its runner, calls afterDialog,
 * and sets the text only if the action flag is still true. The file edit keeps its settings and
 * results in one dialog value that lasts from one browse to the next; the directory edit keeps a
 * starting folder and can collect several folders in its text.
 */
#include "Oxal_FileDirEdit.h"

#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_Edit.h"
#include "Oxal_FileDialogs.h"
#include "Oxal_FileLib.h"
#include "Oxal_FileNameLib.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// The dialogs start here when the named folder does not exist.
const QString fileDirRoot = u"/"_s;

QString fileDirFolderPart(const QString &name)
{
    // Keeps the slash: "/a/b.txt" gives "/a/", and a bare "b.txt" gives an empty folder.
    const qsizetype slash = name.lastIndexOf(u'/');
    return slash < 0 ? QString() : name.left(slash + 1);
}

QString fileDirNamePart(const QString &name)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole name.
    return name.mid(name.lastIndexOf(u'/') + 1);
}

} // namespace

QPixmap Oxal_FolderGlyph(TColor color)
{
    QPixmap glyph(13, 13);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const QColor ink = Oxal_ToQColor(color);
    painter.setPen(ink);
    painter.setBrush(ink.lighter(160));
    painter.drawRect(1, 4, 10, 7);
    painter.drawRect(1, 2, 4, 2);
    return glyph;
}

TOxalFileDirEdit::TOxalFileDirEdit(QWidget *parent) : TOxalButEdit(parent)
{
    Edit()->setMaxLength(255);
    Button()->SetGlyph(Oxal_FolderGlyph(clBlack));
    // ReadOnly is asked at each click, so a later change of it takes effect without reconnecting.
    connect(this, &TOxalButEditPanel::OnBtnClick, this, [this] {
        if (!ReadOnly())
            browse();
    });
}

bool TOxalFileDirEdit::beforeDialog(QString &name)
{
    // Stays true when no handler is set, so the dialog is then shown.
    bool action = true;
    if (OnBeforeDialog)
        OnBeforeDialog(this, name, action);
    return action;
}

// Runs after a cancelled dialog too. The handler may change both name and action, and browse obeys
// the action it finds afterwards.
void TOxalFileDirEdit::afterDialog(QString &name, bool &action)
{
    if (Edit()->isVisible() && Edit()->isEnabled())
        SetFocus();
    if (OnAfterDialog)
        OnAfterDialog(this, name, action);
}

TOxalFilenameEdit::TOxalFilenameEdit(QWidget *parent) : TOxalFileDirEdit(parent) {}

QString TOxalFilenameEdit::FileName() const
{
    return Oxal_ClipFileName(Text());
}

void TOxalFilenameEdit::SetFileName(const QString &Value)
{
    // An empty value passes and clears the edit; other values are judged by the name that FileName
    // would later give back.
    if (!Value.isEmpty() && !Oxal_ValidFileName(Oxal_ClipFileName(Value)))
        return;
    SetText(Oxal_QuoteFileName(Value));
    // The files of the last dialog do not belong to a name set from outside.
    ClearDialogFiles();
}

void TOxalFilenameEdit::SetDialogOptions(TOpenOptions value)
{
    if (value == m_dialog.Options)
        return;
    m_dialog.Options = value;
    m_multipleDirs = value.testFlag(ofAllowMultiSelect);
    if (!m_multipleDirs)
        ClearDialogFiles();
}

QString TOxalFilenameEdit::LongName() const
{
    return Oxal_LongFileName(FileName());
}

QString TOxalFilenameEdit::ShortName() const
{
    return Oxal_ShortFileName(FileName());
}

// The dialog opens in the typed name's folder, on its name when that is one.
void TOxalFilenameEdit::prepareDialog(QString &name)
{
    // Leaves the dialog's settings as they were when the name is not usable.
    if (!Oxal_ValidFileName(name))
        return;
    const QString folder = fileDirFolderPart(name);
    if (!folder.isEmpty() && DirectoryExists(folder))
        m_dialog.InitialDir = folder;
    // For "/home/a/" the name part is empty: the folder has already become InitialDir, and the
    // cleared name means that no file is preselected.
    if (!Oxal_ValidFileName(fileDirNamePart(name)))
        name.clear();
    m_dialog.FileName = name;
}

void TOxalFilenameEdit::browse()
{
    QString name = FileName();
    if (!beforeDialog(name))
        return;
    prepareDialog(name);
    bool action = Oxal_RunFileDialog(m_dialog, this);
    if (action)
        name = m_dialog.FileName;
    afterDialog(name, action);
    if (!action)
        return;
    // SetText is used rather than SetFileName, which would clear the list of files just chosen.
    SetText(Oxal_QuoteFileName(name));
    // Taken from the dialog's own result, not from name, which the handler may have changed.
    m_dialog.InitialDir = fileDirFolderPart(m_dialog.FileName);
}

TOxalDirectoryEdit::TOxalDirectoryEdit(QWidget *parent) : TOxalFileDirEdit(parent) {}

QString TOxalDirectoryEdit::convertedFolders(const std::function<QString(const QString &)> &convert) const
{
    if (!m_multipleDirs)
        return convert(Text());
    // Pieces that convert to nothing are left out, so "/a;;/b" gives "/a;/b" when both folders
    // exist.
    QStringList folders;
    for (const QString &piece : Text().split(u';')) {
        const QString folder = convert(piece);
        if (!folder.isEmpty())
            folders.append(folder);
    }
    return folders.join(u';');
}

QString TOxalDirectoryEdit::LongName() const
{
    return convertedFolders(Oxal_LongPathName);
}

QString TOxalDirectoryEdit::ShortName() const
{
    return convertedFolders(Oxal_ShortPathName);
}

// A folder or drive that does not exist never reaches the dialog.
QString TOxalDirectoryEdit::startFolder(const QString &name) const
{
    // A typed name comes first, then the initial folder, then the root. A typed folder that does
    // not exist leads straight to the root.
    const QString folder = !name.isEmpty() ? name : !m_initialDir.isEmpty() ? m_initialDir : fileDirRoot;
    return DirectoryExists(folder) ? folder : fileDirRoot;
}

void TOxalDirectoryEdit::browse()
{
    QString name = Text();
    if (!beforeDialog(name))
        return;
    name = startFolder(name);
    // The dkWin32 kind passes no options, whatever m_options holds.
    bool action = Oxal_RunFolderDialog(name, m_dialogKind == dkWin32 ? TSelectDirOpts() : m_options, this);
    afterDialog(name, action);
    if (!action)
        return;
    // With several folders allowed, "/a" in the edit and "/b" chosen give "/a;/b".
    SetText(m_multipleDirs && !Text().isEmpty() ? Text() + u';' + name : name);
    if (DirectoryExists(name))
        m_initialDir = name;
}
