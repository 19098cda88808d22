#pragma once

#include "Oxal_ButEdit.h"
#include "Oxal_FileDialogs.h"

#include <functional>

class QPixmap;

// The folder symbol that the browse buttons of the file and folder edits show.
QPixmap Oxal_FolderGlyph(TColor color);

// Button edits for paths: the button opens the file or folder dialog on what
// the edit holds (nothing happens while the edit is read-only). Around the
// dialog the window may look at and change the name and whether to go on.
class TOxalFileDirEdit : public TOxalButEdit
{
    Q_OBJECT
public:
    using TExecOpenDialogEvent = std::function<void(TOxalFileDirEdit *sender, QString &name, bool &action)>;

    TExecOpenDialogEvent OnBeforeDialog;
    TExecOpenDialogEvent OnAfterDialog;

protected:
    explicit TOxalFileDirEdit(QWidget *parent);

    virtual void browse() = 0;
    virtual void ClearDialogFiles() {}
    // False when the window's handler says not to show the dialog.
    bool beforeDialog(QString &name);
    // The focus back on the edit, then the window's handler.
    void afterDialog(QString &name, bool &action);

    bool m_multipleDirs = false;
};

// A file name, chosen in the open or save dialog. Names with blanks are shown
// in double quotes; FileName gives them without.
class TOxalFilenameEdit : public TOxalFileDirEdit
{
    Q_OBJECT
public:
    explicit TOxalFilenameEdit(QWidget *parent = nullptr);

    QString FileName() const;
    // An invalid name is ignored and the text stays as it was.
    void SetFileName(const QString &Value);
    TFileDialogKind DialogKind() const { return m_dialog.Kind; }
    // The dialog of the new kind keeps every setting of the old one.
    void SetDialogKind(TFileDialogKind value) { m_dialog.Kind = value; }
    TOpenOptions DialogOptions() const { return m_dialog.Options; }
    void SetDialogOptions(TOpenOptions value);
    // The other settings and the last results of the dialog.
    TOxalFileDialog &Dialog() { return m_dialog; }
    const QStringList &DialogFiles() const { return m_dialog.Files; }
    QString LongName() const;
    QString ShortName() const;

protected:
    void browse() override;
    void ClearDialogFiles() override { m_dialog.Files.clear(); }

private:
    void prepareDialog(QString &name);

    TOxalFileDialog m_dialog;
};

enum TDirDialogKind { dkVCL, dkWin32 };

// A folder, or with MultipleDirs several folders separated by ";", chosen in
// the folder dialog; a new choice is then added after the others.
class TOxalDirectoryEdit : public TOxalFileDirEdit
{
    Q_OBJECT
public:
    explicit TOxalDirectoryEdit(QWidget *parent = nullptr);

    TSelectDirOpts DialogOptions() const { return m_options; }
    void SetDialogOptions(TSelectDirOpts value) { m_options = value; }
    // Where the dialog starts when the edit is empty.
    QString InitialDir() const { return m_initialDir; }
    void SetInitialDir(const QString &value) { m_initialDir = value; }
    TDirDialogKind DialogKind() const { return m_dialogKind; }
    void SetDialogKind(TDirDialogKind value) { m_dialogKind = value; }
    bool MultipleDirs() const { return m_multipleDirs; }
    void SetMultipleDirs(bool value) { m_multipleDirs = value; }
    QString LongName() const;
    QString ShortName() const;

protected:
    void browse() override;

private:
    QString startFolder(const QString &name) const;
    QString convertedFolders(const std::function<QString(const QString &)> &convert) const;

    TSelectDirOpts m_options;
    QString m_initialDir;
    TDirDialogKind m_dialogKind = dkVCL;
};
