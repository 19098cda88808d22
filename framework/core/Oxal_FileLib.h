#pragma once

#include "Oxal_Types.h"

class QBuffer;

// Small file and folder routines. Paths use "/".

// Copies through the system; with failIfExists an existing target is kept.
// A failure is not reported.
void Oxal_CopyFile(const QString &source, const QString &target, bool failIfExists);
// Deletes the files matching the mask (the last part of `pathWithMask`) whose
// modification time is earlier than `before`; folders are left alone. True when
// every attempted deletion succeeded, also when nothing was old enough.
bool Oxal_DeleteFilesOlderThan(const QString &pathWithMask, TDateTime before);
// The trimmed path with a trailing "/" (a path of one character stays as it is).
QString Oxal_IncludeTrailingBackslash(const QString &path);
QString Oxal_PathCombine(const QString &folder, const QString &fileName);
// With followLink false a symbolic link never counts as a folder.
bool DirectoryExists(const QString &path, bool followLink = true);
// The path when nothing is there yet, otherwise the first of its forms with
// "_2", "_3", … before the extension that nothing holds. Produced files are
// named from the time to the second, so two made within one second would
// otherwise share a name and the second would replace the first.
QString Oxal_UnusedFileName(const QString &path);

// The whole stream as text (UTF-8, the system's encoding), read from its start.
QString Oxal_StreamToStr(QBuffer &stream);
// The stream becomes exactly the text's bytes, rewound to its start.
void Oxal_StrToStream(const QString &text, QBuffer &stream);
