#pragma once

#include <QByteArrayView>

// Walks of CBOR bytes by their item heads alone: texts and byte strings are
// jumped over, never read or checked. They run over whole frames, a
// 10,000-row reply included, so they must cost little beside the decoding.

// Whether arrays and maps nest no deeper than `limit`. A malformed stream
// passes, for the decoder to report.
bool Oxal_CborNestingWithin(QByteArrayView bytes, int limit);

// The offset just past the one item that starts at `from`; -1 when it is
// cut short, malformed or nested deeper than `limit`.
qsizetype Oxal_CborItemEnd(QByteArrayView bytes, qsizetype from, int limit);
