/*
 * Makes the demo's item store with a second, archive store, and records its root in the
 * workstation's settings file. The recorded root is the mark that the work is done: once the key
 * exists, nothing is touched.
 */
#include "Tavrion_DemoItemStore.h"

#include <Oxal_BaseIniFile.h>
#include <Oxal_ItemError.h>
#include <Oxal_ItemStore.h>

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Where the client's connection to the item store reads its root.
const QString ItemStoreSection = u"ITEM_STORE"_s;
const QString ItemStoreRootKey = u"ItemStoreRoot"_s;
const QString OfficeArchive = u"Αρχείο Γραφείου"_s;

void addOfficeArchive(TOxalItemStore &store)
{
    for (const TOxalItemFolder *existing : store.Stores()) {
        if (existing->Name() == OfficeArchive)
            return;
    }
    TOxalItemFolder &archive = store.CreateStore(OfficeArchive);
    archive.CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment);
    archive.CreateFolder(u"Πελάτες Γραφείου"_s, TOxalItemKind::Contact);
}

} // namespace

bool Tavrion_AddDemoItemStore(const QString &iniFile, const QString &root, QString *error)
{
    try {
        QDir().mkpath(QFileInfo(iniFile).absolutePath());
        TOxalBaseIniFile ini(iniFile);
        if (ini.ValueExists(ItemStoreSection, ItemStoreRootKey))
            return true;
        TOxalItemStore store(root);
        addOfficeArchive(store);
        // The key is written last, so after a failure in the store the next start tries again, and
        // addOfficeArchive skips an archive that was already made.
        ini.WriteString(ItemStoreSection, ItemStoreRootKey, store.Root());
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}
