#pragma once

#include <QString>

// The fixed groups of the action-type tree whose meaning the program relies
// on: case progress, economic moves (fees, expenses, advance collections),
// related documents by file kind, other actions. Positions run from 1 to 90;
// a position without a group has an empty code and caption.
constexpr int Vell_EnTypeGroupCount = 90;
QString Vell_EnTypeGroupCode(int position);
QString Vell_EnTypeGroupCaption(int position);
// Whether a type's code begins with the group's code at the group's own
// level (its trailing all-zero groups dropped); false for an empty slot.
bool Vell_EnTypeInGroup(int position, const QString &code);

// Whether an action type's tree code lies in a group's branch: its leading
// 2, 5 or 8 characters equal the group code's, as they stand (no padding, no
// case folding), so a shorter or lower-case code never matches.
bool Is_ExelType(const QString &code);      // 1, 2 characters
bool Is_Exel_Syz(const QString &code);      // 4, 5
bool Is_EcoType(const QString &code);       // 41, 2
bool Is_Eco_Amoibes(const QString &code);   // 42, 5
bool is_Eco_Proei(const QString &code);     // 46, 8
bool Is_Eco_Exoda(const QString &code);     // 50, 5
bool Is_Sxetika(const QString &code);       // 71, 2
bool Is_DocType(const QString &code);       // 72, 5
bool Is_XlsType(const QString &code);       // 73, 5
bool Is_TxtType(const QString &code);       // 74, 5
bool Is_ProtectedFile(const QString &code); // 90, 5
bool Is_OtherType(const QString &code);     // 81, 2
// The free action types: codes beginning "90".
bool Is_ET_Free(const QString &code);
