#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The saved criteria of the search windows: text files of lines, each a
// four-character tag that says where the rest belongs. The files are kept in
// the Greek Windows code page, so that files of older installations and of
// other workstations read alike; a file that carries a UTF-8 or UTF-16
// byte-order mark is read in that encoding.

// The lines of the file; none for a file that does not exist or cannot be read.
QStringList Vell_ReadCriteriaFile(const QString &fileName);
// False with the system's reason in `error` when the file cannot be written;
// a character the code page lacks is written as "?".
bool Vell_WriteCriteriaFile(const QString &fileName, const QStringList &lines, QString &error);

// The lines by their tag: what follows the tag, at most 1024 characters of
// it. Lines with a tag not in `tags` are left out.
QHash<QString, QStringList> Vell_SplitTaggedLines(const QStringList &lines, const QStringList &tags);

// The action-type ID of an options line "WANTED+|<id>": 0 when the line has
// another start or its number does not convert.
int Vell_WantedTypeID(const QString &line, const QString &start);
