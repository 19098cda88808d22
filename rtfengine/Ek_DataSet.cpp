/*
 * Sorts field kinds into the operand types of expressions and, separately, picks out the kinds
 * that hold whole numbers.
 */
#include "Ek_DataSet.h"

TEkDataType FieldTypeToDataType(EkFieldKind kind)
{
    switch (kind) {
    case EkFieldKind::String:
    case EkFieldKind::Memo:
    case EkFieldKind::FixedString:
    case EkFieldKind::WideString:
    case EkFieldKind::WideMemo:
        return ekdtString;
    case EkFieldKind::SmallInt:
    case EkFieldKind::Integer:
    case EkFieldKind::Word:
    case EkFieldKind::Float:
    case EkFieldKind::Currency:
    case EkFieldKind::Bcd:
    case EkFieldKind::AutoInc:
    case EkFieldKind::LargeInt:
        return ekdtNumber;
    case EkFieldKind::Boolean:
        return ekdtBoolean;
    case EkFieldKind::Date:
    case EkFieldKind::Time:
    case EkFieldKind::DateTime:
        return ekdtDateTime;
    // Blob, Graphic and Other end here, as would a kind added without a case.
    default:
        return ekdtUnknown;
    }
}

bool isIntegerFieldKind(EkFieldKind kind)
{
    switch (kind) {
    case EkFieldKind::SmallInt:
    case EkFieldKind::Integer:
    case EkFieldKind::Word:
    case EkFieldKind::AutoInc:
    case EkFieldKind::LargeInt:
        return true;
    // Float, Currency and Bcd are numbers for FieldTypeToDataType but not whole ones, so they
    // answer false.
    default:
        return false;
    }
}
