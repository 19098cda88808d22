#pragma once

#include <QtCore/QByteArray>

class TOxalField;

// A column that keeps a formatted text as RTF: a binary column holds the
// bytes; a text column holds them as characters, since RTF is ASCII as the
// editor writes it, and what other writers left in it comes back in RTF's
// code page.
QByteArray Ek_FieldRtf(const TOxalField &field);
void Ek_SetFieldRtf(TOxalField &field, const QByteArray &rtf);
