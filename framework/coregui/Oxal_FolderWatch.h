#pragma once

class QString;

// What the framework core needs of a folder monitor. The monitor itself and the
// main window that owns the template-folder monitors live in the window layer.
class TOxalFolderWatch
{
public:
    virtual ~TOxalFolderWatch() = default;
    virtual const QString &FolderName() const = 0;
    virtual void SetFolderName(const QString &folder) = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
};

// The main window's monitors of the RTF and Excel template folders.
class TOxalTemplateFolderWatches
{
public:
    virtual ~TOxalTemplateFolderWatches() = default;
    virtual TOxalFolderWatch *RtfTemplateWatch() = 0;
    virtual TOxalFolderWatch *XlsTemplateWatch() = 0;
};
