#pragma once

#include <QList>
#include <QVariant>

#include <array>

class TOxalFormF;

// The registry of open windows: every window created through
// TOxalFormF::CreateMDI or CreateSDI stands in one slot under its window kind
// and record key, so that a feature brings an open window forward instead of
// opening a second one. Main thread only. Slots are numbered 1 to 200; only
// 1 to 199 are ever taken, so at most 199 windows are open.

struct TWindRec {
    bool wact = false;
    qint32 KIND = -999999;          // -999999: never used; 0: its window has closed
    QVariant PKeyV = QString();
    bool PKey_Use = false;          // whether the key takes part in lookups
    TOxalFormF *ToForm = nullptr;   // not owned
};

struct TAllWRec {
    static constexpr int SlotCount = 200;
    static constexpr int UsableSlots = 199;
    std::array<TWindRec, SlotCount + 1> W; // W[0] is never used
};

extern TAllWRec GlWind;

using TOxalArrayOfForm = QList<TOxalFormF *>;

void Init_GlWindArray();
// The first slot (1..199) of the kind whose key matches, or -1. A window whose
// key does not count matches any key; a Null key never matches.
int FindOpenWindow(int Kind, const QVariant &Key);
// Brings the found window to the front (shown, restored when minimised).
bool ShowOpenWindow(int Kind, const QVariant &Key, TOxalFormF *&Form);
// Asks the found window to close; its close checks may refuse.
void CloseOpenWindow(int Kind, const QVariant &Key);
TOxalFormF *Find_WindowForm(int Kind, const QVariant &Key);
TOxalFormF *Get_GlWindForm(int Slot);
// Every open window of the kind, keys ignored, in slot order.
int Get_OpenWindowsByKind(int Kind, TOxalArrayOfForm &Forms);

// Used by the base form's creation and closing.
int Oxal_FreeWindSlot(); // 0 when all 199 are taken
void Oxal_FillWindSlot(int Slot, int Kind, const QVariant &Key, bool KeyCounts, TOxalFormF *Form);
void Oxal_SetWindSlotKey(int Slot, const QVariant &Key);
void Oxal_ReleaseWindSlot(int Slot);
// Compares record keys as the registry does: numbers by value, texts exactly.
bool Oxal_SameWindKey(const QVariant &Stored, const QVariant &Key);
