#pragma once

#include <QString>

// Make a new Word document or Excel workbook named FileName in Folder, empty
// or from a template, and open it on the desktop; the full path, or an empty
// text when the workstation's office version makes none or the creation
// failed (told to the user). A workbook of ".xlsx" or ".xls" without a
// template is written directly; every other document is converted by
// LibreOffice, started without a shell in a temporary folder and profile of
// its own, from an empty text document or workbook, or from the template,
// which is only read.
QString Vell_CreateWordDoc(const QString &Folder, const QString &Template, const QString &FileName);
QString Vell_CreateExcelDoc(const QString &Folder, const QString &Template, const QString &FileName);

// The LibreOffice program that converts, looked up on the path when it is
// not a full path; a setting so that an installation may name another one.
QString &Vell_NewDocOfficeProgram();
