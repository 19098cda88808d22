#pragma once

#include "Oxal_Item.h"

#include <QMap>
#include <QStringList>

#include <memory>

// A contact, written as a vCard 4.0. Its properties are set and read by
// their names, so that a field mapping can name them: the 38 keys of
// MappableKeys() and the identity, e-mail type and mailing-address choice
// properties. Names compare without regard to case.
class TOxalContact : public TOxalItem
{
public:
    explicit TOxalContact(TOxalItemFolder &folder) : TOxalItem(folder) {}
    TOxalContact(TOxalItemFolder &folder, const QString &uid) : TOxalItem(folder, uid) {}

    // The 38 properties a field mapping may name.
    static const QStringList &MappableKeys();
    // Every property a contact has, the mappable ones first.
    static const QStringList &PropertyNames();

    // False, changing nothing, for a name that is not a property.
    bool SetProperty(const QString &name, const QString &value);
    QString Property(const QString &name) const;

protected:
    QByteArray Serialize() const override;

private:
    QMap<QString, QString> m_values;
};

// Reads a contact back from its vCard text; none when the text holds none.
std::unique_ptr<TOxalItem> Oxal_ReadContact(const QByteArray &text, TOxalItemFolder &folder);
