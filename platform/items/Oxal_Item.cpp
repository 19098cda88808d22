#include "Oxal_Item.h"

#include "Oxal_ItemError.h"
#include "Oxal_ItemFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

using namespace Qt::StringLiterals;

TOxalItem::TOxalItem(TOxalItemFolder &folder)
    : m_folder(&folder), m_uid(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

QString TOxalItem::FileName() const
{
    return QDir(m_folder->Directory()).filePath(m_uid + TOxalItemFolder::ItemExtension(m_folder->DefaultItemType()));
}

void TOxalItem::Save()
{
    QSaveFile file(FileName());
    if (!file.open(QIODevice::WriteOnly) || file.write(Serialize()) < 0 || !file.commit())
        throw EOxalItemError(u"Δεν αποθηκεύτηκε το στοιχείο: "_s + file.errorString());
}

void TOxalItem::Move(TOxalItemFolder &folder)
{
    if (TOxalItemFolder::ItemExtension(folder.DefaultItemType())
        != TOxalItemFolder::ItemExtension(m_folder->DefaultItemType()))
        throw EOxalItemError(u"Ο φάκελος δεν δέχεται στοιχεία αυτού του είδους: "_s + folder.Name());
    const QString from = FileName();
    TOxalItemFolder *previous = m_folder;
    m_folder = &folder;
    if (!QFile::rename(from, FileName())) {
        m_folder = previous;
        throw EOxalItemError(u"Δεν μετακινήθηκε το στοιχείο στο φάκελο: "_s + folder.Name());
    }
}

void TOxalItem::Delete()
{
    if (!QFile::remove(FileName()))
        throw EOxalItemError(u"Δεν διαγράφηκε το στοιχείο: "_s + m_uid);
}
