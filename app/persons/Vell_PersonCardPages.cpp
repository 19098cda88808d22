/*
 * Keeps the list of page providers that subsystems register for person cards; registration changes
 * it and the cards read it by const reference.
 */
#include "Vell_PersonCardPages.h"

#include "Vell_CasesPersonF.h"

namespace {

QList<TVell_PersonCardPageProvider> &personCardPageProviders()
{
    // Built on first use, so the order in which files initialise does not matter.
    static QList<TVell_PersonCardPageProvider> providers;
    return providers;
}

} // namespace

TVell_PersonCardPage::TVell_PersonCardPage(TVellCasesPersonF &host)
    : m_host(host)
{
}

TVell_PersonCardPage::~TVell_PersonCardPage() = default;

void Vell_SetPersonCardPage(TVell_PersonCardPageProvider provider)
{
    QList<TVell_PersonCardPageProvider> &providers = personCardPageProviders();
    for (TVell_PersonCardPageProvider &known : providers)
        if (known.Name == provider.Name) {
            // Replaced in place, which keeps its tab position.
            known = std::move(provider);
            return;
        }
    providers.append(std::move(provider));
}

const QList<TVell_PersonCardPageProvider> &Vell_PersonCardPageProviders()
{
    return personCardPageProviders();
}
