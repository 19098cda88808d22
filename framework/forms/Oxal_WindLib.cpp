/*
 * Keeps the global table of open windows and answers which of them shows a given kind and key. A
 * slot is found by Oxal_FreeWindSlot, taken by Oxal_FillWindSlot and given back by
 * Oxal_ReleaseWindSlot. Lookups scan upwards, so the lowest matching slot wins.
 */
#include "Oxal_WindLib.h"

#include "Oxal_FormF.h"

TAllWRec GlWind;

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isNullKey(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool validSlot(int Slot)
{
    return Slot >= 1 && Slot <= TAllWRec::UsableSlots;
}

} // namespace

bool Oxal_SameWindKey(const QVariant &Stored, const QVariant &Key)
{
    if (isNullKey(Stored) || isNullKey(Key))
        return false;
    // A stored int 5 matches a key of 5.0, but the text "5" matches neither: mixed types fall
    // through to false.
    if (isNumber(Stored) && isNumber(Key))
        return Stored.toDouble() == Key.toDouble();
    if (Stored.typeId() == QMetaType::QString && Key.typeId() == QMetaType::QString)
        return Stored.toString() == Key.toString();
    return false;
}

void Init_GlWindArray()
{
    for (TWindRec &slot : GlWind.W)
        slot = TWindRec();
}

int FindOpenWindow(int Kind, const QVariant &Key)
{
    for (int i = 1; i <= TAllWRec::UsableSlots; ++i) {
        const TWindRec &slot = GlWind.W[i];
        // A released slot has kind 0 and no form, so the form test keeps it out even when Kind is
        // 0.
        if (slot.KIND == Kind && slot.ToForm && (!slot.PKey_Use || Oxal_SameWindKey(slot.PKeyV, Key)))
            return i;
    }
    return -1;
}

bool ShowOpenWindow(int Kind, const QVariant &Key, TOxalFormF *&Form)
{
    // Cleared first, so that a failed search leaves the caller no old pointer.
    Form = nullptr;
    const int slot = FindOpenWindow(Kind, Key);
    if (slot < 0)
        return false;
    Form = GlWind.W[slot].ToForm;
    Form->BringToFront();
    return true;
}

void CloseOpenWindow(int Kind, const QVariant &Key)
{
    const int slot = FindOpenWindow(Kind, Key);
    if (slot > 0)
        GlWind.W[slot].ToForm->CloseWindow();
}

TOxalFormF *Find_WindowForm(int Kind, const QVariant &Key)
{
    const int slot = FindOpenWindow(Kind, Key);
    return slot > 0 ? GlWind.W[slot].ToForm : nullptr;
}

TOxalFormF *Get_GlWindForm(int Slot)
{
    return validSlot(Slot) ? GlWind.W[Slot].ToForm : nullptr;
}

int Get_OpenWindowsByKind(int Kind, TOxalArrayOfForm &Forms)
{
    Forms.clear();
    for (int i = 1; i <= TAllWRec::UsableSlots; ++i) {
        const TWindRec &slot = GlWind.W[i];
        if (slot.KIND == Kind && slot.ToForm)
            Forms.append(slot.ToForm);
    }
    return int(Forms.size());
}

int Oxal_FreeWindSlot()
{
    for (int i = 1; i <= TAllWRec::UsableSlots; ++i) {
        // The slot is not reserved yet: it counts as free until Oxal_FillWindSlot sets wact.
        if (!GlWind.W[i].wact)
            return i;
    }
    return 0;
}

// Slot is not checked here, so the caller must first rule out the 0 that stands for a full table.
void Oxal_FillWindSlot(int Slot, int Kind, const QVariant &Key, bool KeyCounts, TOxalFormF *Form)
{
    TWindRec &slot = GlWind.W[Slot];
    slot.wact = true;
    slot.KIND = Kind;
    slot.PKeyV = Key;
    slot.PKey_Use = KeyCounts;
    slot.ToForm = Form;
}

void Oxal_SetWindSlotKey(int Slot, const QVariant &Key)
{
    if (validSlot(Slot))
        GlWind.W[Slot].PKeyV = Key;
}

void Oxal_ReleaseWindSlot(int Slot)
{
    if (!validSlot(Slot))
        return;
    TWindRec &slot = GlWind.W[Slot];
    // The form must still exist at this point, because its flag is written before the pointer is
    // dropped.
    if (slot.ToForm)
        slot.ToForm->AcceptMessages = false;
    slot.wact = false;
    slot.ToForm = nullptr;
    slot.KIND = 0;
}
