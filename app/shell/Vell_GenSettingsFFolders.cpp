#include "Vell_GenSettingsF.h"

#include "Vell_DocFolders.h"

#include <Oxal_Alert.h>
#include <Oxal_ButEdit.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

QStringList TVell_GenSettingsF::DocFolders() const
{
    QStringList folders;
    for (int row = 0; row < DocFoldersList->count(); ++row)
        folders.append(DocFoldersList->item(row)->text());
    return folders;
}

void TVell_GenSettingsF::appendDocFolder(const QString &folder)
{
    DocFoldersList->addItem(folder);
    Control_Edited(DocFoldersList);
}

// The dialog starts where the office keeps its shares; the choice comes back
// in its canonical form, empty when cancelled or blank.
bool TVell_GenSettingsF::chooseFolder(QString &folder)
{
    folder = Vell_FolderDialogStart(NoNetworkUseCh->isChecked());
    if (!Oxal_RunFolderDialog(folder, TSelectDirOpts(), this) || folder.trimmed().isEmpty())
        return false;
    folder = Vell_CanonicalFolder(folder);
    return true;
}

void TVell_GenSettingsF::AddFolderBClick()
{
    if (DocFoldersList->count() >= MaxDocFolders) {
        OxalMessageDlg(u"Δεν μπορείτε να ορίστε πάνω απο 12 Καταλόγους"_s, mtaError, {OxalCap_Cancel}, 1);
        return;
    }
    QString folder;
    if (chooseFolder(folder))
        appendDocFolder(folder);
}

void TVell_GenSettingsF::VirtualFolderEdEnter()
{
    const QString folder = VirtualFolderEd->text().trimmed();
    if (!folder.isEmpty() && !DocFolders().contains(folder))
        appendDocFolder(folder);
    VirtualFolderEd->clear();
}

void TVell_GenSettingsF::RemoveFolderBClick()
{
    QListWidgetItem *item = DocFoldersList->currentItem();
    if (!item)
        return;
    const QString question = u"Θέλετε την αφαίρεση του επιλεγμένου Καταλόγου\r%1;"_s.arg(OxalHTMLEscape(item->text()));
    if (OxalMessageDlg(question, mtaConfirmation, {OxalCap_Yes, OxalCap_No}, 2) != 1)
        return;
    delete item;
    Control_Edited(DocFoldersList);
}

void TVell_GenSettingsF::RemoveAllFoldersBClick()
{
    if (DocFoldersList->count() == 0)
        return;
    if (OxalMessageDlg(u"Θέλετε την εκκαθάριση όλων των Καταλόγων της Λίστας;"_s, mtaConfirmation,
                       {OxalCap_Yes, OxalCap_No}, 2) != 1)
        return;
    DocFoldersList->clear();
    Control_Edited(DocFoldersList);
}

void TVell_GenSettingsF::BrowseAcceptedFolder(TOxalButEdit *edit)
{
    QString folder;
    if (!chooseFolder(folder))
        return;
    if (!Vell_FolderIsUnderListed(folder, DocFolders())) {
        OxalInfoMessage(u"Ο επιλεγής κατάλογος δεν βρίσκεται μεταξύ των αποδεκτών!"_s);
        return;
    }
    edit->SetText(folder);
}
