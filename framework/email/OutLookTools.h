#pragma once

#include <Oxal_Contact.h>
#include <Oxal_ItemFolder.h>
#include <Oxal_MailItem.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class TOxalItemStore;

// A failure of the connection or of one of its operations, its text the one
// shown to the user.
class EOutlookError : public std::runtime_error
{
public:
    explicit EOutlookError(const QString &text) : std::runtime_error(text.toStdString()) {}

    QString Text() const { return QString::fromUtf8(what()); }
};

// The connection to the office's mail and calendar program, which here is
// the local item store: connecting opens the store at the root the user
// settings name (key "ItemStoreRoot" of section "ITEM_STORE", by default the
// private folder + "Outlook"). Every operation but the three accessors
// raises "No connection to outlook" unconnected, then its own text when the
// store fails. Folders and items belong to the store and live until it is
// disconnected; items handed out are the caller's.
class TOutlookConnect : public QObject
{
    Q_OBJECT
public:
    static const QString SettingsSection;
    static const QString RootKey;

    explicit TOutlookConnect(QObject *owner = nullptr);
    ~TOutlookConnect() override;

    // The root the settings name, or the default one.
    static QString ItemStoreRoot();

    bool Connected() const { return m_store != nullptr; }
    void SetConnected(bool connect) { ConnectOutlook(connect); }
    QString OLEObject() const { return m_oleObject; }
    void SetOLEObject(const QString &name);
    QString OLENameSpace() const { return m_oleNameSpace; }
    void SetOLENameSpace(const QString &name);
    std::function<void(TOutlookConnect *sender)> OnConnect;
    std::function<void(TOutlookConnect *sender)> OnDisConnect;

    // True opens the store ("Outlook registration failed" when its root
    // cannot be made or read), false releases it.
    void ConnectOutlook(bool connect);

    // The store stands for both the application and its namespace; it has
    // no explorer.
    TOxalItemStore *OutlookApplication() const { return m_store.get(); }
    TOxalItemStore *OutlookNameSpace() const { return m_store.get(); }
    QObject *OutlookActiveExplorer() const { return nullptr; }

    QString CurrentUser() const;
    TOxalItemFolder &Contacts() const;
    // Positions count from 1, in the order of the folder's files.
    std::unique_ptr<TOxalContact> Contact(int index) const;
    // 0 when the contacts cannot be read.
    int ContactCount() const;
    std::unique_ptr<TOxalContact> CreateContact() const;
    // Opens the contact's file in the desktop's program for it.
    void ShowContact(int index) const;
    void DeleteContact(TOxalItem &contact) const;
    // The first contact the filter finds, or none.
    std::unique_ptr<TOxalContact> FindContact(const QString &findWhat) const;
    // A mail item in the outbox with the receiver as To.
    std::unique_ptr<TOxalMailItem> CreateMail(const QString &recipient) const;
    void AddRecipientToMail(TOxalMailItem &mail, const QString &recipient) const;
    void AddAttachmentToMail(TOxalMailItem &mail, const QString &fileName) const;
    // The store shows no items, so none is ever selected.
    QObject *GetSelection(int index) const;
    int GetSelectionCount() const;
    QObject *CommandBars() const;

    // A default folder by its number, none when the store has none.
    TOxalItemFolder *GetDefaultFolder(int number) const;
    TOxalItemFolder *Calendar() const { return GetDefaultFolder(9); }
    TOxalItemFolder *DeletedItems() const { return GetDefaultFolder(3); }
    TOxalItemFolder *Drafts() const { return GetDefaultFolder(16); }
    TOxalItemFolder *Inbox() const { return GetDefaultFolder(6); }
    TOxalItemFolder *Journal() const { return GetDefaultFolder(11); }
    TOxalItemFolder *Notes() const { return GetDefaultFolder(12); }
    TOxalItemFolder *Outbox() const { return GetDefaultFolder(4); }
    TOxalItemFolder *SentMail() const { return GetDefaultFolder(5); }
    TOxalItemFolder *Tasks() const { return GetDefaultFolder(13); }
    // The stores, from 1; none outside them.
    TOxalItemFolder *TopFolders(int index) const;
    int TopFolderCount() const;

private:
    TOxalItemStore &Store() const;

    std::unique_ptr<TOxalItemStore> m_store;
    QString m_oleObject;
    QString m_oleNameSpace;
};
