#pragma once

#include <QString>

// What the name of a produced court document is formed from: the type's
// template, the office's settings and the values of the document.
struct TAutoDocNameInput
{
    QString templateName;        // the type's template file, maybe a bare name
    QString defaultTemplatePath; // DEFAULT_TEMPL_PATH
    QString outputFolder;        // SAVE_AUTODOC_PATH
    QString mask;                // AUTODOC_NAME_MASK, empty for the default
    QString prefix;              // the document's value of DOCFNAME_PREFIX
    QString indication;          // the type's indication
    int caseId = 0;
};

// The template to read and the file to write, or the message that stops the
// production (then both paths are empty).
struct TAutoDocFileName
{
    QString templatePath;
    QString outputPath;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// The output file is the output folder, the prefix and "_" when there is
// one, the case ID as five digits, "-", the indication and ".doc": the same
// type in the same case always gives the same file. A prefix or indication
// that could lead the file out of the output folder is refused.
TAutoDocFileName Vell_AutoDocFileName(const TAutoDocNameInput &input);
