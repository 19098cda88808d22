#pragma once

#include <QString>

// Checking, quoting and splitting file names and command lines, and the long
// and short forms of paths. Paths use "/"; the system keeps no short (8.3)
// names, so the short forms equal the long ones.

// Text itself when a file of that name exists, else the first token of Text
// read as a command line.
QString Oxal_ClipFileName(const QString &Text);
// Wrapped in double quotes when it holds a blank and does not begin with one.
QString Oxal_QuoteFileName(const QString &Name);
// False for an empty name or one holding any of < > " [ ] |.
bool Oxal_ValidFileName(const QString &Name);

// Tokens: blanks and control characters before a token are skipped, and so
// are empty pairs of quotes among them; a token runs to the next blank or
// control character, a double quote opening a stretch that runs to the next
// one (blanks included) and the quotes themselves dropped; an empty token ends
// the list. A long token is kept whole. ExeName is the first token; Params are
// the others joined by blanks, each one holding a blank in double quotes.
void Oxal_SplitCommandLine(const QString &CmdLine, QString &ExeName, QString &Params);

// The name (without its folder) of the file or folder that Path names; empty
// when nothing of that name exists.
QString Oxal_LongFileName(const QString &Path);
QString Oxal_ShortFileName(const QString &Path);
// Path rebuilt from the right out of the long names of its parts; a part that
// does not exist gives an empty component.
QString Oxal_LongPathName(const QString &Path);
QString Oxal_ShortPathName(const QString &Path);

// The part of S from Pos (0-based) up to the next character found in Delims,
// or to the end. Pos then stands just past that delimiter, or past the end of
// S plus one when the part ran to the end, so that a caller can tell a final
// empty part ("a;" gives "a", then "") from the end of the text.
QString Oxal_NextDelimItem(const QString &S, int &Pos, const QString &Delims);
