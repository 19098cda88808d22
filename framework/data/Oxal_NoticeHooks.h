#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// What the drained change notices and peer messages call. The framework knows
// no product table: the product registers its reactions by logical table ID
// at start-up (several may react to one table, in the order registered). An
// ID that nobody registered does nothing. Each reaction runs guarded: one
// that fails is shown, and the next still runs.
class TOxalNoticeHooks
{
public:
    using TTableReaction = std::function<void()>;
    using TRecordReaction = std::function<void(int recordId, int action)>;
    using TSectionsReaction = std::function<void(const QString &condition)>;

    // A whole-table notice of `table`.
    void OnTable(int table, TTableReaction reaction);
    // A notice of one record of `table`, with the record ID and the action ID.
    void OnRecord(int table, TRecordReaction reaction);
    // A settings-sections notice; the condition selects the rows to reload
    // and has the exact form of Oxal_SectionsCondition.
    void OnSections(int table, TSectionsReaction reaction);

    void DispatchTable(int table) const;
    void DispatchRecord(int table, int recordId, int action) const;
    void DispatchSections(int table, const QString &condition) const;
    bool HasTable(int table) const { return m_tables.contains(table); }
    bool HasRecord(int table) const { return m_records.contains(table); }
    bool HasSections(int table) const { return m_sections.contains(table); }

    // Peer messages. "(" and the e-mail IDs joined by ","; the receiver adds
    // the closing ")".
    std::function<void(const QString &list)> NewIEmails;
    // The instant-message IDs joined by ",", in parentheses.
    std::function<void(const QString &list)> InstMessages;
    // The telephony server asks this workstation to reconnect; the hook
    // connects when the telephony settings ask for it and it is not connected.
    std::function<void()> TelServer_Reconnect;

private:
    QHash<int, QList<TTableReaction>> m_tables;
    QHash<int, QList<TRecordReaction>> m_records;
    QHash<int, QList<TSectionsReaction>> m_sections;
};
