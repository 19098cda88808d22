/*
 * Keeps user functions that are found by name without regard to letter case, and guards the values
 * set on each. A function is created nameless inside the collection and then named through
 * SetName, which asks the owning list for duplicates. The list also records the reports watching
 * it and tells them in its destructor, while its functions still exist.
 */
#include "Ek_UDF.h"

#include "Ek_BaseReport.h"
#include "Ek_Exceptions.h"

#include <algorithm>

namespace {

bool isIdentifierChar(QChar c, bool first)
{
    const ushort u = c.unicode();
    const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
    return letter || (!first && u >= '0' && u <= '9');
}

bool isIdentifier(const QString &name)
{
    for (int i = 0; i < name.size(); ++i)
        if (!isIdentifierChar(name.at(i), i == 0))
            return false;
    return true;
}

} // namespace

QString TEkUDF::DisplayName() const
{
    return m_name.isEmpty() ? QStringLiteral("TEkUDF") : m_name;
}

void TEkUDF::SetName(const QString &name)
{
    // Setting the same name again has to end here, because the search below would find this very
    // function and refuse it.
    if (name == m_name)
        return;
    const QString trimmed = name.trimmed();
    if (m_list && m_list->FindFunction(trimmed) >= 0)
        throw EIllegalFunctionUse(QStringLiteral("User defined function with name %1 already exists").arg(trimmed));
    if (!isIdentifier(trimmed))
        throw EIllegalFunctionUse(QStringLiteral("Illegal function name %1").arg(trimmed));
    m_name = trimmed;
}

void TEkUDF::SetArgMinCount(quint16 value)
{
    m_argMin = value;
    // The other bound moves along so that minimum never exceeds maximum: from 0 and 0, a minimum
    // of 3 gives 3 to 3.
    m_argMax = std::max(m_argMax, value);
}

void TEkUDF::SetArgMaxCount(quint16 value)
{
    m_argMax = value;
    m_argMin = std::min(m_argMin, value);
}

void TEkUDF::Assign(const TEkUDF &source)
{
    // m_list is not copied, so the target stays tied to its own list.
    m_onCalculate = source.m_onCalculate;
    m_name = source.m_name;
    m_argMin = source.m_argMin;
    m_argMax = source.m_argMax;
    m_resultType = source.m_resultType;
}

TEkUDF *TEkUDFCollection::Add()
{
    m_items.push_back(std::make_unique<TEkUDF>(m_list));
    return m_items.back().get();
}

void TEkUDFCollection::assign(const TEkUDFCollection &other)
{
    // Without this test, clear() would destroy the source items before they are copied.
    if (&other == this)
        return;
    m_items.clear();
    for (const auto &item : other.m_items)
        Add()->Assign(*item);
}

TEkUDFList::TEkUDFList() : m_functions(this) {}

TEkUDFList::~TEkUDFList()
{
    // Iterating over a copy keeps the loop valid if a report calls removeWatcher while it is being
    // told.
    const auto watchers = m_watchers;
    for (TEkBaseReport *report : watchers)
        report->udfListDestroyed(this);
}

int TEkUDFList::FindFunction(const QString &name) const
{
    const QString wanted = name.trimmed().toUpper();
    for (int i = 0; i < m_functions.count(); ++i)
        if (m_functions.GetItem(i)->Name().trimmed().toUpper() == wanted)
            return i;
    return -1;
}

void TEkUDFList::addWatcher(TEkBaseReport *report)
{
    if (std::find(m_watchers.begin(), m_watchers.end(), report) == m_watchers.end())
        m_watchers.push_back(report);
}

void TEkUDFList::removeWatcher(TEkBaseReport *report)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), report), m_watchers.end());
}
