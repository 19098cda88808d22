#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>

// The show routines of the feature windows, by the name the program calls
// them by (`Vell_ShowCaseCard`, `Vell_SelectCases`, ...): each subsystem's
// setup entry registers its own, and the main window's actions, pickers and
// cards of other windows reach a feature only through here, so that a
// feature not built yet answers with a message instead of a crash.
class TVell_ShowRoutines
{
public:
    using TRoutine = std::function<void(const QVariantList &args)>;

    // A later registration of the same name replaces the earlier one.
    void Add(const QString &name, TRoutine routine);
    bool Has(const QString &name) const { return m_routines.contains(name); }
    // Runs the routine guarded; false, and nothing run, when none is registered.
    bool Run(const QString &name, const QVariantList &args) const;

private:
    QHash<QString, TRoutine> m_routines;
};

// Runs the named routine of the program's registry, or tells the user that
// the feature `caption` is not available yet.
void Vell_RunShowRoutine(const QString &name, const QVariantList &args, const QString &caption);
