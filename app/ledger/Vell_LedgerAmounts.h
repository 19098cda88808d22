#pragma once

#include <QString>
#include <QtGlobal>

class TOxalField;

// Ledger amounts as whole cents, so that totals are summed and compared
// exactly whatever the field's own type.

// The field's amount in cents, rounded half away from zero; 0 for NULL.
qint64 Vell_AmountCents(const TOxalField &Field);
// False when the field refused the value.
bool Vell_SetAmountCents(TOxalField &Field, qint64 Cents);
// An amount in cents as its text with two decimals ("-12.50").
QString Vell_CentsText(qint64 Cents);

// The VAT contained in a gross amount at the percentage: v × gross /
// (v + 100), with v taken to four decimals, rounded to cents, halves away
// from zero.
qint64 Vell_VatOfGross(qint64 GrossCents, double Percent);
