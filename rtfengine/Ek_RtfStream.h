#pragma once

class QByteArray;
class QIODevice;
class TEkBaseRTFReport;

// Copies an RTF fragment (a value written with FRTF) into the document,
// merging its fonts, colours and styles into the document's tables and
// renumbering every reference to them.
namespace EkRtfStream {

// With `withoutLastPar` the fragment's last paragraph mark is blanked out
// with carriage returns, so that no byte of the output moves.
void insert(TEkBaseRTFReport &report, QIODevice &output, const QByteArray &fragment, bool withoutLastPar);

} // namespace EkRtfStream
