/*
 * Hands out contacts, mail items and folders from a local item store, which exists only between
 * ConnectOutlook(true) and ConnectOutlook(false) or destruction. Operations reach it through
 * Store(), so a missing connection is reported before anything else is tried. The store signals
 * trouble with EOxalItemError; connecting, and the contact operations that read, create, delete or
 * search, replace that with an EOutlookError carrying a fixed text. Item files are read as generic
 * items and narrowed to contacts before they reach the caller.
 */
#include "OutLookTools.h"

#include <Oxal_ApplLib.h>
#include <Oxal_IniFiles.h>
#include <Oxal_ItemError.h>
#include <Oxal_ItemRestriction.h>
#include <Oxal_ItemStore.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

const QString TOutlookConnect::SettingsSection = u"ITEM_STORE"_s;
const QString TOutlookConnect::RootKey = u"ItemStoreRoot"_s;

namespace {

const QString DefaultOLEObject = u"Outlook.Application"_s;
const QString DefaultOLENameSpace = u"MAPI"_s;
constexpr int ContactsFolder = 10;
constexpr int OutboxFolder = 4;

// Runs one store operation, turning its failure into the operation's text.
template <class Call>
auto guarded(const QString &failure, Call call)
{
    // Returning the call directly also suits operations without a result, such as the void lambda
    // of DeleteContact. Exceptions other than EOxalItemError pass through with their own text.
    try {
        return call();
    } catch (const EOxalItemError &) {
        throw EOutlookError(failure);
    }
}

std::unique_ptr<TOxalContact> asContact(std::unique_ptr<TOxalItem> item)
{
    // The cast is tested while the smart pointer still owns the item, so a wrong kind is freed by
    // the throw. Ownership moves only after that.
    auto *contact = dynamic_cast<TOxalContact *>(item.get());
    if (!contact)
        throw EOxalItemError(u"Δεν είναι επαφή"_s);
    item.release();
    return std::unique_ptr<TOxalContact>(contact);
}

} // namespace

TOutlookConnect::TOutlookConnect(QObject *owner)
    : QObject(owner), m_oleObject(DefaultOLEObject), m_oleNameSpace(DefaultOLENameSpace)
{
}

TOutlookConnect::~TOutlookConnect()
{
    // ConnectOutlook(false) calls OnDisConnect whether or not a store was open, so this test keeps
    // a never connected object from announcing a disconnection.
    if (Connected())
        ConnectOutlook(false);
}

QString TOutlookConnect::ItemStoreRoot()
{
    // Without application info the root is empty, which ConnectOutlook reports as a failed
    // registration.
    const TFiles_Info *files = Appl_Info ? Appl_Info->FilesInfo.get() : nullptr;
    if (!files)
        return {};
    // No separator is added: a Private_Path of "/home/u/" gives "/home/u/Outlook".
    const QString fallback = files->Private_Path + u"Outlook"_s;
    if (files->Local_IniFName.isEmpty())
        return fallback;
    return TOxalIniFile(files->Local_IniFName).ReadString(SettingsSection, RootKey, fallback);
}

void TOutlookConnect::SetOLEObject(const QString &name)
{
    m_oleObject = name.isEmpty() ? DefaultOLEObject : name;
}

void TOutlookConnect::SetOLENameSpace(const QString &name)
{
    m_oleNameSpace = name.isEmpty() ? DefaultOLENameSpace : name;
}

void TOutlookConnect::ConnectOutlook(bool connect)
{
    if (!connect) {
        // The store goes first, so a handler already sees Connected() as false, and folder
        // pointers obtained earlier are no longer valid.
        m_store.reset();
        if (OnDisConnect)
            OnDisConnect(this);
        return;
    }
    const QString root = ItemStoreRoot();
    try {
        // Thrown as a store error so that the catch below gives an empty root the same text as a
        // store that fails to open.
        if (root.isEmpty())
            throw EOxalItemError(root);
        // The new store is built before the old one is replaced; if that throws, an earlier
        // connection stays as it was.
        m_store = std::make_unique<TOxalItemStore>(root);
    } catch (const EOxalItemError &) {
        throw EOutlookError(u"Outlook registration failed"_s);
    }
    if (OnConnect)
        OnConnect(this);
}

TOxalItemStore &TOutlookConnect::Store() const
{
    if (!m_store)
        throw EOutlookError(u"No connection to outlook"_s);
    return *m_store;
}

QString TOutlookConnect::CurrentUser() const
{
    Store();
    if (!User_Info || User_Info->User_Name.isEmpty())
        throw EOutlookError(u"Cannot import Item"_s);
    return User_Info->User_Name;
}

TOxalItemFolder &TOutlookConnect::Contacts() const
{
    TOxalItemFolder *folder = Store().DefaultFolder(ContactsFolder);
    if (!folder)
        throw EOutlookError(u"Αδυναμία Σύνδεσης με Επαφές (Contacts)"_s);
    return *folder;
}

std::unique_ptr<TOxalContact> TOutlookConnect::Contact(int index) const
{
    TOxalItemStore &store = Store();
    return guarded(u"Cannot import Item"_s, [&store, index] {
        TOxalItemFolder *folder = store.DefaultFolder(ContactsFolder);
        // A missing folder counts as an empty list, so the range test refuses every index and the
        // folder is never dereferenced when null. With 3 files, index 3 reads files.at(2), while 0
        // and 4 throw.
        const QStringList files = folder ? folder->ItemFiles() : QStringList();
        if (index < 1 || index > files.size())
            throw EOxalItemError(QString::number(index));
        return asContact(Oxal_ReadItemFile(*folder, files.at(index - 1)));
    });
}

int TOutlookConnect::ContactCount() const
{
    Store();
    const TOxalItemFolder *folder = m_store->DefaultFolder(ContactsFolder);
    return folder ? int(folder->ItemFiles().size()) : 0;
}

std::unique_ptr<TOxalContact> TOutlookConnect::CreateContact() const
{
    TOxalItemStore &store = Store();
    return guarded(u"Cannot create contact"_s, [&store] { return asContact(store.Add(TOxalItemKind::Contact)); });
}

void TOutlookConnect::ShowContact(int index) const
{
    // Checked outside the try, whose catch would otherwise turn "No connection to outlook" into
    // "Cannot display contact".
    Store();
    std::unique_ptr<TOxalContact> contact;
    try {
        contact = Contact(index);
    } catch (const EOutlookError &) {
        throw EOutlookError(u"Cannot display contact"_s);
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(contact->FileName())))
        throw EOutlookError(u"Cannot display contact"_s);
}

void TOutlookConnect::DeleteContact(TOxalItem &contact) const
{
    Store();
    guarded(u"Cannot delete item"_s, [&contact] { contact.Delete(); });
}

std::unique_ptr<TOxalContact> TOutlookConnect::FindContact(const QString &findWhat) const
{
    TOxalItemFolder &folder = Contacts();
    // The return type is spelled out because the lambda returns both nullptr and a smart pointer,
    // from which no common type can be deduced.
    return guarded(u"Error finding Item"_s, [&folder, &findWhat]() -> std::unique_ptr<TOxalContact> {
        const TOxalItemRestriction found(folder, findWhat);
        // No match is a normal result, given as null; only a failing store raises the error text.
        // Item() counts from 0, unlike the positions Contact() takes.
        if (found.Count() == 0)
            return nullptr;
        return asContact(Oxal_ReadItemFile(folder, found.Item(0).FileName()));
    });
}

std::unique_ptr<TOxalMailItem> TOutlookConnect::CreateMail(const QString &recipient) const
{
    TOxalItemFolder *outbox = Store().DefaultFolder(OutboxFolder);
    if (!outbox)
        throw EOutlookError(u"Cannot create mail"_s);
    auto mail = std::make_unique<TOxalMailItem>(*outbox);
    mail->AddRecipient(recipient);
    return mail;
}

void TOutlookConnect::AddRecipientToMail(TOxalMailItem &mail, const QString &recipient) const
{
    Store();
    // Trimming serves the test only: a receiver of blanks is refused, but any other text is added
    // with its spaces.
    if (recipient.trimmed().isEmpty())
        throw EOutlookError(u"Cannot access mail"_s);
    mail.AddRecipient(recipient);
}

void TOutlookConnect::AddAttachmentToMail(TOxalMailItem &mail, const QString &fileName) const
{
    Store();
    const QFileInfo file(fileName);
    // A missing path or a directory fails isFile(), so neither gets into the mail.
    if (!file.isFile() || !file.isReadable())
        throw EOutlookError(u"Cannot access mail"_s);
    mail.Attachments << fileName;
}

QObject *TOutlookConnect::GetSelection(int) const
{
    Store();
    throw EOutlookError(u"No item selected"_s);
}

int TOutlookConnect::GetSelectionCount() const
{
    Store();
    return 0;
}

QObject *TOutlookConnect::CommandBars() const
{
    Store();
    return nullptr;
}

TOxalItemFolder *TOutlookConnect::GetDefaultFolder(int number) const
{
    return Store().DefaultFolder(number);
}

TOxalItemFolder *TOutlookConnect::TopFolders(int index) const
{
    const QList<TOxalItemFolder *> stores = Store().Stores();
    // With 2 stores, index 2 gives stores.at(1), while 0 and 3 give null instead of the exception
    // Contact() raises.
    return index >= 1 && index <= stores.size() ? stores.at(index - 1) : nullptr;
}

int TOutlookConnect::TopFolderCount() const
{
    return int(Store().Stores().size());
}
