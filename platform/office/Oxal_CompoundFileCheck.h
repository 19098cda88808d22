#pragma once

#include <QByteArrayView>

// Excel 97-2003 workbooks are compound files: a directory of named streams
// in chained sectors. FreeXL copies each directory entry's name by the
// length the entry states, unchecked, and finds sectors by 32-bit offsets
// that wrap (a directory "past the end" is read from the file's header): a
// workbook from outside is looked over here first.

// False when the file is a compound file whose directory cannot be followed
// from its header to its chain's end inside the file, one of whose entries
// states a name longer than the 64 bytes an entry holds, or one of whose
// streams has a chain that leaves the file (a large stream) or the mini
// stream (a small one) before it holds the stream's size: FreeXL follows
// the chains unchecked too; or whose workbook stream holds a record that
// states more bytes than the stream has left. Bytes that are no compound
// file at all pass, for FreeXL to refuse.
bool Oxal_CompoundFileSound(QByteArrayView bytes);
