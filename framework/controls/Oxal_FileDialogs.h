#pragma once

#include <QFlags>
#include <QStringList>

#include <functional>

class QWidget;

// The file and folder dialogs behind the file and folder edits. The edits
// keep the dialog's settings and results in these plain values and show the
// dialog through a runner: the toolkit's dialog by default, a scripted answer
// in tests.

enum TFileDialogKind { dkOpen, dkSave, dkOpenPicture, dkSavePicture };

enum TOpenOption {
    ofOverwritePrompt = 0x1,
    ofHideReadOnly = 0x2,
    ofAllowMultiSelect = 0x4,
    ofFileMustExist = 0x8,
};
Q_DECLARE_FLAGS(TOpenOptions, TOpenOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOpenOptions)

enum TSelectDirOpt { sdAllowCreate = 0x1, sdPerformCreate = 0x2, sdPrompt = 0x4 };
Q_DECLARE_FLAGS(TSelectDirOpts, TSelectDirOpt)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSelectDirOpts)

struct TOxalFileDialog
{
    TFileDialogKind Kind = dkOpen;
    QString DefaultExt;
    // Pairs of description and pattern, all separated by "|"; a pattern may
    // hold several masks separated by ";".
    QString Filter = QStringLiteral("All files (*.*)|*.*");
    int FilterIndex = 1;
    QString InitialDir;
    QStringList HistoryList;
    TOpenOptions Options = ofHideReadOnly;
    QString Title = QStringLiteral("Εμφάνιση");
    QString FileName;
    // All the chosen files, the first one also in FileName.
    QStringList Files;
};

// Shows the dialog; true when the user confirmed, with the choice in the dialog.
using TOxalFileDialogRunner = std::function<bool(TOxalFileDialog &dialog, QWidget *parent)>;
// Shows the folder dialog starting at Folder; true when the user confirmed,
// with the chosen folder in Folder.
using TOxalFolderDialogRunner = std::function<bool(QString &Folder, TSelectDirOpts options, QWidget *parent)>;

// Each installs its runner and returns the one it replaces; an empty runner
// brings back the toolkit's dialog.
TOxalFileDialogRunner Oxal_SetFileDialogRunner(TOxalFileDialogRunner runner);
TOxalFolderDialogRunner Oxal_SetFolderDialogRunner(TOxalFolderDialogRunner runner);
bool Oxal_RunFileDialog(TOxalFileDialog &dialog, QWidget *parent);
bool Oxal_RunFolderDialog(QString &Folder, TSelectDirOpts options, QWidget *parent);

// The filter in the toolkit's form: "description (masks)" per pair, "*.*"
// read as every file.
QStringList Oxal_FileDialogNameFilters(const QString &Filter);
