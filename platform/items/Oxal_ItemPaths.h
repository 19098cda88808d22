#pragma once

#include <QString>

// Names and paths of the store's folders. Names come from users and from the
// files under the root, so a name that could step out of its folder or hide
// in a listing is refused, and every folder is checked to lie below the root.
namespace OxalItemPaths {

// Whether the name can be a folder's name: not empty, no "/", "\\", ".."
// and no control character.
bool IsSafeName(const QString &name);

// Raises an error naming the name when it is not safe.
void RequireSafeName(const QString &name);

// Whether the directory, links resolved, lies strictly below the root
// (given as a canonical path).
bool LiesBelow(const QString &directory, const QString &canonicalRoot);

// Item files larger than this are not read.
constexpr qint64 MaxItemFileSize = 16 * 1024 * 1024;

} // namespace OxalItemPaths
