#pragma once

// The stores the connection and picker tests open: the default store of an
// empty root, with a court-calendar folder holding two subfolders, a task
// folder under the calendar and an empty calendar folder, and a second store
// with a calendar and a contacts folder. The user settings point the
// connection at the root.

#include <OutLookTools.h>
#include <Oxal_ApplLib.h>
#include <Oxal_IniFiles.h>
#include <Oxal_ItemStore.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

class TEmailTestStore
{
public:
    TEmailTestStore()
    {
        m_info.Init_Info();
        m_info.FilesInfo->Private_Path = m_home.filePath(u"Private/"_s);
        m_info.FilesInfo->Local_IniFName = m_home.filePath(u"User_tavrion.ini"_s);
        Appl_Info = &m_info;
        SetRoot(Root());
        TOxalItemStore store(Root());
        TOxalItemFolder &calendar = *store.DefaultFolder(9);
        TOxalItemFolder &courts = calendar.CreateFolder(u"Δικαστήρια"_s, TOxalItemKind::Appointment);
        courts.CreateFolder(u"Πρωτοδικείο"_s, TOxalItemKind::Appointment);
        courts.CreateFolder(u"Εφετείο"_s, TOxalItemKind::Appointment);
        calendar.CreateFolder(u"Προθεσμίες"_s, TOxalItemKind::Task);
        calendar.CreateFolder(u"Άδειος"_s, TOxalItemKind::Appointment).CreateFolder(u"Εργασίες Γραφείου"_s,
                                                                                   TOxalItemKind::Task);
        TOxalItemFolder &office = store.CreateStore(u"Αρχείο Γραφείου"_s);
        office.CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment);
        office.CreateFolder(u"Πελάτες Γραφείου"_s, TOxalItemKind::Contact);
    }
    ~TEmailTestStore() { Appl_Info = nullptr; }
    TEmailTestStore(const TEmailTestStore &) = delete;
    TEmailTestStore &operator=(const TEmailTestStore &) = delete;

    QString Root() const { return m_home.filePath(u"Outlook"_s); }
    void SetRoot(const QString &root)
    {
        TOxalIniFile(m_info.FilesInfo->Local_IniFName)
            .WriteString(TOutlookConnect::SettingsSection, TOutlookConnect::RootKey, root);
    }

    // Points the settings at a root below a plain file, which can be neither
    // made nor read.
    void MakeRootUnreachable()
    {
        QFile file(Root() + u"-file"_s);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        SetRoot(file.fileName() + u"/Outlook"_s);
    }

    // Points the settings at a new root in a folder without write rights.
    void MakeRootReadOnly()
    {
        const QString folder = m_home.filePath(u"locked"_s);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SetRoot(folder + u"/Outlook"_s);
    }

private:
    QTemporaryDir m_home;
    TOxal_ApplInfo m_info;
};
