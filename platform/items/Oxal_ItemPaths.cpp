/*
 * Judges folder names by their text alone, and directories by their link-resolved path on disk.
 */
#include "Oxal_ItemPaths.h"

#include "Oxal_ItemError.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace OxalItemPaths {

bool IsSafeName(const QString &name)
{
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u".."_s))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

void RequireSafeName(const QString &name)
{
    if (!IsSafeName(name))
        throw EOxalItemError(u"Μη αποδεκτό όνομα φακέλου: "_s + name);
}

bool LiesBelow(const QString &directory, const QString &canonicalRoot)
{
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    // The added slash keeps /data/store2 out of the root /data/store, and the root itself too; a
    // path that does not exist resolves to empty.
    return !canonical.isEmpty() && canonical.startsWith(canonicalRoot + u'/');
}

} // namespace OxalItemPaths
