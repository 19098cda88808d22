#include "Vell_ApplImages.h"

#include <Oxal_ImageList.h>

#include <QFile>
#include <QIcon>
#include <QPixmap>

#include <algorithm>

#include <span>

using namespace Qt::StringLiterals;

namespace VellImages {

namespace {

using namespace OxalImages;

struct TImageName {
    int index;
    const char *iconName;
};

// Each index of the lists with the name of its icon in the freedesktop.org
// icon naming, which every icon theme that Debian ships follows.
constexpr TImageName mainImages[] = {
    {Calendar, "appointment-new"},       {ClearDate, "edit-delete"},        {Add, "list-add"},
    {Remove, "list-remove"},             {RemoveAll, "edit-delete"},        {Cancel, "process-stop"},
    {User, "system-users"},              {Kind, "document-properties"},     {Ok, "emblem-default"},
    {MultiSelect, "edit-select-all"},    {Lock, "changes-prevent"},         {Search, "edit-find"},
    {Refresh, "view-refresh"},           {Apply, "system-run"},             {Exit, "application-exit"},
    {MailSend, "mail-send"},             {Label, "insert-text"},            {Colour, "preferences-desktop-theme"},
    {Picture, "insert-image"},           {FileLink, "insert-link"},         {EditButton, "document-open"},
    {WindowEntry, "window-new"},         {NoticeSmall, "dialog-information"}, {Close, "window-close"},
};

constexpr TImageName bigImages[] = {
    {BigOk, "emblem-default"},        {BigCancel, "process-stop"}, {BigReminder, "dialog-warning"},
    {BigInformation, "dialog-information"}, {BigApply, "system-run"}, {BigExit, "application-exit"},
    {BigUser, "system-users"},        {BigKind, "document-properties"},
};

// The program's own copy of an icon (icons/README.md), at the two sizes
// from which the lists' sizes are drawn.
QIcon ownCopy(const QString &iconName)
{
    QIcon icon;
    for (const QString size : {u"24x24"_s, u"48x48"_s}) {
        const QString file = u":/vell_icons/%1/%2.png"_s.arg(size, iconName);
        if (QFile::exists(file))
            icon.addFile(file);
    }
    return icon;
}

// A workstation without a desktop names no theme, or only the bare
// "hicolor" that holds no action icons: the program then asks Adwaita,
// which every workstation of the office gets with the program's packages.
void useAnIconTheme()
{
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor"_s)
        QIcon::setThemeName(u"Adwaita"_s);
}

const char *nameOf(std::span<const TImageName> table, int index)
{
    for (const TImageName &entry : table)
        if (entry.index == index)
            return entry.iconName;
    return nullptr;
}

void fill(TOxalImageList &images, std::span<const TImageName> table)
{
    int last = -1;
    for (const TImageName &entry : table)
        last = std::max(last, entry.index);
    images.Clear();
    for (int index = 0; index <= last; ++index) {
        const char *name = nameOf(table, index);
        images.Add(name ? IconNamed(QString::fromLatin1(name)).pixmap(images.ImageSize()) : QPixmap());
    }
}

} // namespace

QIcon IconNamed(const QString &iconName)
{
    useAnIconTheme();
    return QIcon::fromTheme(iconName, ownCopy(iconName));
}

void FillMainImages(TOxalImageList &images)
{
    fill(images, mainImages);
}

void FillBigImages(TOxalImageList &images)
{
    fill(images, bigImages);
}

} // namespace VellImages
