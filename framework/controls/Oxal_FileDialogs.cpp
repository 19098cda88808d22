/*
 * Shows file and folder dialogs through two replaceable runners, each kept in a function-local
 * static and so shared by the whole program. A call passes the caller's settings to the current
 * runner, which writes the user's choice back into them and returns whether it was confirmed. The
 * default runners build Qt's own dialogs, for which the filter text is first turned into Qt's name
 * filters.
 */
#include "Oxal_FileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

bool fileDialogOfToolkit(TOxalFileDialog &settings, QWidget *parent)
{
    QFileDialog dialog(parent, settings.Title, settings.InitialDir);
    const bool save = settings.Kind == dkSave || settings.Kind == dkSavePicture;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Multiple selection is tested first and so decides the mode even when ofFileMustExist is set
    // too.
    if (settings.Options & ofAllowMultiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (!save && (settings.Options & ofFileMustExist))
        dialog.setFileMode(QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative one, so a missing ofOverwritePrompt turns the question off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(settings.Options & ofOverwritePrompt));
    const QStringList filters = Oxal_FileDialogNameFilters(settings.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1: with three filters, 2 selects filters.at(1), while 0 or 4 leaves
    // the dialog's own default.
    if (settings.FilterIndex >= 1 && settings.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(settings.FilterIndex - 1));
    dialog.setDefaultSuffix(settings.DefaultExt);
    dialog.setHistory(settings.HistoryList);
    if (!settings.FileName.isEmpty())
        dialog.selectFile(settings.FileName);
    // A cancelled dialog leaves the results of the previous one in settings.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.Files = dialog.selectedFiles();
    settings.FileName = settings.Files.value(0);
    // Back to counting from 1; a filter that is not in the list gives -1 + 1 = 0.
    settings.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool folderDialogOfToolkit(QString &folder, TSelectDirOpts options, QWidget *parent)
{
    QFileDialog::Options shown = QFileDialog::ShowDirsOnly;
    // Qt's ReadOnly option is what keeps the user from making folders in the dialog.
    if (!(options & sdAllowCreate))
        shown |= QFileDialog::ReadOnly;
    const QString chosen = QFileDialog::getExistingDirectory(parent, QString(), folder, shown);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

TOxalFileDialogRunner &fileDialogRunner()
{
    // Being a local static, the runner is set up on the first call, so it is ready even for a
    // caller that runs during static initialisation.
    static TOxalFileDialogRunner runner = fileDialogOfToolkit;
    return runner;
}

TOxalFolderDialogRunner &folderDialogRunner()
{
    static TOxalFolderDialogRunner runner = folderDialogOfToolkit;
    return runner;
}

} // namespace

TOxalFileDialogRunner Oxal_SetFileDialogRunner(TOxalFileDialogRunner runner)
{
    // Calling an empty std::function throws, so an empty runner is never stored.
    return std::exchange(fileDialogRunner(), runner ? std::move(runner) : fileDialogOfToolkit);
}

TOxalFolderDialogRunner Oxal_SetFolderDialogRunner(TOxalFolderDialogRunner runner)
{
    return std::exchange(folderDialogRunner(), runner ? std::move(runner) : folderDialogOfToolkit);
}

bool Oxal_RunFileDialog(TOxalFileDialog &dialog, QWidget *parent)
{
    return fileDialogRunner()(dialog, parent);
}

bool Oxal_RunFolderDialog(QString &Folder, TSelectDirOpts options, QWidget *parent)
{
    return folderDialogRunner()(Folder, options, parent);
}

QStringList Oxal_FileDialogNameFilters(const QString &Filter)
{
    // Matches a bracketed mask list at the end of a description, which would otherwise appear
    // twice: "All files (*.*)|*.*" becomes "All files (*)".
    static const QRegularExpression ownMasks(u"\\s*\\([^()]*\\)\\s*$"_s);
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    // Steps over whole pairs; a last description without a pattern is dropped, and an empty Filter
    // gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString &mask : masks)
            mask = mask.trimmed() == u"*.*" ? u"*"_s : mask.trimmed();
        filters.append(QString(parts.at(i)).remove(ownMasks) + u" ("_s + masks.join(u' ') + u')');
    }
    return filters;
}
