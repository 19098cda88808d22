#pragma once

#include "Vell_BaseAllPersons.h"
#include "Vell_RecordsKinds.h"

// The persons of a record set who are of one of the other kinds: lawyers of
// the other side, external lawyers, notaries, bailiffs or contacts. It shows
// the set it is given and offers no choice of sets, saving or related cases.
// One window per person kind.
class TVell_AllLspF : public TVellBaseAllPersonsF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllLsp;

    // False for a person kind without such a list.
    static bool IsListedKind(int personKind);

    explicit TVell_AllLspF(int personKind, QWidget *parent = nullptr);

    void Make_SQL() override;
    void TsekLimits() override;

    // The statement over the set's active members, line by line.
    static QStringList LspListSQL(const QString &alias, int setID, int rowLimit, const QString &userFields);

    const int lsp_Kind;
    const int LogicTable;
    const QString LogFldName;
};

// Opens the list of the persons of that kind or brings it forward, then
// shows the set; a person kind without a list opens nothing.
void Vell_ShowLspListOfSet(int setID, int personKind);
