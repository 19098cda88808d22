#pragma once

#include <QByteArray>
#include <QString>

class QCborStreamReader;

// A text or byte string read whole from a stream positioned at it, however
// many chunks it comes in; the reader ends after it. False, with the reader
// where it was, when the item is of another kind; false too when it is cut.
bool Oxal_ReadCborText(QCborStreamReader &reader, QString &out);
bool Oxal_ReadCborBytes(QCborStreamReader &reader, QByteArray &out);
