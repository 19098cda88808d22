#pragma once

#include <QString>

// The kinds of new documents: a Word document and an Excel workbook.
inline const QString NewDocKindWord = QStringLiteral(".DOC");
inline const QString NewDocKindExcel = QStringLiteral(".XLS");

// Creates a new, empty document of the kind (".DOC" or ".XLS") in the start
// folder under the proposed name, by the office's document settings: a
// dialog lets the user pick a subfolder and change the name when the settings
// allow subfolders; a name without an extension takes the kind; a template
// is asked for when the workstation wants one. Nothing is ever overwritten,
// and a proposed name that would lead out of the start folder is refused.
// The created file's full path, or an empty text after a refusal, a
// cancellation or an error (each told to the user but the cancellations).
QString Vell_CreateNewDocFile(const QString &StartFolder, const QString &ProposedName, const QString &Kind);
