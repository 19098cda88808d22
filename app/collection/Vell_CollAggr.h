#pragma once

#include <QList>
#include <QString>

class TOxalDataSet;

// One aggregate group of the workbench query as the settings define it: the
// action types it looks at and the one or two computations (kinds 0 none,
// 1 count, 2 last date, 3 first date, 4 value) that become output columns
// of the composed block. Slots without a fixed group stay inactive.
struct TCollAggrInfo
{
    int Group = 0;
    // The action-type IDs, a comma list of whole numbers only.
    QString Types;
    int Kind1 = 0;
    int Kind2 = 0;
    bool Active = false;
    QString BaseName;
    QString Name1;
    QString Name2;
    QString Caption1;
    QString Caption2;
    QString Description;
    QString Table;

    // A group with no first computation declares nothing and runs nothing,
    // whatever its second kind.
    bool HasStatement() const { return Active && Kind1 != 0; }
    // The output column of the value computation (the first or second of
    // kind 4); empty when the group computes no value.
    QString ValueName() const;
};

inline constexpr int Vell_CollAggrSlots = 39;
inline constexpr int Vell_CollAggrCount = 1;
inline constexpr int Vell_CollAggrLastDate = 2;
inline constexpr int Vell_CollAggrFirstDate = 3;
inline constexpr int Vell_CollAggrValue = 4;
// The groups the current debt is made of.
inline constexpr int Vell_CollAggrStartDebts = 7;
inline constexpr int Vell_CollAggrAddedCharges = 8;
inline constexpr int Vell_CollAggrPromises = 9;
inline constexpr int Vell_CollAggrPayments = 10;
inline constexpr int Vell_CollAggrSuccess = 3;
inline constexpr int Vell_CollAggrFailed = 6;

// The column stem and the action table of a fixed group; empty for a slot
// without one.
QString Vell_CollAggr_BaseName(int group);
QString Vell_CollAggr_Table(int group);
// The column caption of a computation: its kind's prefix and the description.
QString Vell_CollAggr_Caption(int kind, const QString &description);

// The descriptor of `slot` from the cached groups table (CollCaseAggrT); a
// slot the table lacks or that has no fixed group comes back inactive.
TCollAggrInfo Vell_CollAggr_Load(TOxalDataSet &groups, int slot);
// Sets the types from a stored list (only its positive whole IDs are kept)
// and computes the active flag again.
void Vell_CollAggr_SetTypes(TCollAggrInfo &info, const QString &stored);
// Two type lists joined by a comma, without a comma at either edge.
QString Vell_CollAggr_JoinTypes(const QString &first, const QString &second);

// The pieces of the composed block for an active descriptor: the output
// declarations (with a leading comma), the reset statements and what a
// group without types holds.
QString Vell_CollAggr_DeclSQL(const TCollAggrInfo &info);
QString Vell_CollAggr_ResetSQL(const TCollAggrInfo &info);
QString Vell_CollAggr_FallbackSQL(const TCollAggrInfo &info);
