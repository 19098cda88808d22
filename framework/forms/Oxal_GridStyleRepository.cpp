/*
 * Owns grid styles and style sheets in two maps keyed by upper-case name, with one pair of
 * templates serving both.
 */
#include "Oxal_GridStyleRepository.h"

namespace {

template <typename Map> auto *find(const Map &map, const QString &name)
{
    const auto found = map.find(name.toUpper());
    return found == map.end() ? nullptr : found->second.get();
}

// Adding a name that exists returns the entry already there, with its first spelling: "Header" and
// then "HEADER" give one style named "Header". Each entry is allocated on its own, so pointers
// handed out stay valid as the map grows.
template <typename Map> auto *add(Map &map, const QString &name)
{
    auto &slot = map[name.toUpper()];
    if (!slot) {
        slot = std::make_unique<typename Map::mapped_type::element_type>();
        slot->name = name;
    }
    return slot.get();
}

} // namespace

TOxalGridStyleRepository::TOxalGridStyleRepository(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

TOxalGridStyleRepository::~TOxalGridStyleRepository() = default;

TOxalGridStyle *TOxalGridStyleRepository::addStyle(const QString &name)
{
    return add(m_styles, name);
}

TOxalGridStyle *TOxalGridStyleRepository::style(const QString &name) const
{
    return find(m_styles, name);
}

TOxalGridStyleSheet *TOxalGridStyleRepository::addStyleSheet(const QString &name)
{
    return add(m_sheets, name);
}

TOxalGridStyleSheet *TOxalGridStyleRepository::styleSheet(const QString &name) const
{
    return find(m_sheets, name);
}
