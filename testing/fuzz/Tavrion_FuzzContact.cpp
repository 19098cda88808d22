// The contact reader: a contact's ".vcf" file in a folder of the item
// store, read back as the store lists it.

#include "Tavrion_FuzzItemFolder.h"

#include <Oxal_Contact.h>

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TOxalItemFolder &folder = Tavrion_FuzzItemFolder(QStringLiteral("Επαφές"), TOxalItemKind::Contact, 10);
    const std::unique_ptr<TOxalItem> item
        = Oxal_ReadContact(Tavrion_FuzzBytes(data, size), folder);
    if (const auto *contact = dynamic_cast<const TOxalContact *>(item.get()))
        for (const QString &name : TOxalContact::PropertyNames())
            contact->Property(name);
    return 0;
}
