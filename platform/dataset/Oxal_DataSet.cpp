#include "Oxal_DataSet.h"

#include "Oxal_DataColumn.h"
#include "Oxal_DataSetIndex.h"
#include "Oxal_DataSetLink.h"
#include "Oxal_DataSetRows.h"
#include "Oxal_Field.h"

#include <QMetaMethod>

#include <algorithm>

namespace {

// Internal slot states beyond the row states of live rows.
constexpr std::uint8_t SlotStored = std::uint8_t(TOxalRowState::Stored);
constexpr std::uint8_t SlotNew = std::uint8_t(TOxalRowState::New);
constexpr std::uint8_t SlotChanged = std::uint8_t(TOxalRowState::Changed);
constexpr std::uint8_t SlotDeleted = 3;
constexpr std::uint8_t SlotInternal = 4; // edit buffer, probes, original values, free

const QString SortIndexName = QStringLiteral("__SORT");

QStringList splitNames(const QString &names)
{
    QStringList result;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

} // namespace

TOxalDataSet::TOxalDataSet(QObject *parent) : QObject(parent), m_store(std::make_shared<TOxalDataSetRows>())
{
    m_store->owner = this;
}

TOxalDataSet::~TOxalDataSet()
{
    if (isAttached())
        leaveStore();
    else
        while (hasCursors())
            m_store->cursors.back()->detach();
}

// ---- structure ----

TOxalField *TOxalDataSet::addField(const TOxalFieldDef &def)
{
    if (isActive()) {
        fail(QStringLiteral("fields can be added only while the dataset is closed"));
        return nullptr;
    }
    if (isAttached()) {
        fail(QStringLiteral("an attached cursor takes the fields of its table"));
        return nullptr;
    }
    if (def.name.trimmed().isEmpty() || findField(def.name)) {
        fail(QStringLiteral("bad or duplicate field name '%1'").arg(def.name));
        return nullptr;
    }
    m_resolvedNames.clear();
    ++m_fieldListGeneration;
    m_store->columns.push_back(std::make_unique<TOxalDataColumn>(def.type, def.scale));
    m_fields.push_back(
        std::make_unique<TOxalField>(*this, def, int(m_fields.size()), m_activeSlot, *m_store->columns.back()));
    indexAddedField();
    return m_fields.back().get();
}

// The duplicate check has just brought the name index up to date, so the new
// field joins it rather than have the next look-up index every field again:
// a dataset built field by field would otherwise index its fields once each.
void TOxalDataSet::indexAddedField()
{
    const int added = int(m_fields.size()) - 1;
    m_fieldsByName.insert(m_fields.back()->name(), added);
    m_fieldsByFoldedName.insert(m_fields.back()->name().toCaseFolded(), added);
    m_fieldsByNameGeneration = m_fieldListGeneration;
    m_fieldsByNameCount = m_fields.size();
}

TOxalField *TOxalDataSet::addField(const QString &name, TOxalFieldType type, int size, bool required)
{
    TOxalFieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    return addField(def);
}

void TOxalDataSet::addFields(std::initializer_list<TOxalFieldDef> defs)
{
    for (const TOxalFieldDef &def : defs)
        addField(def);
}

void TOxalDataSet::clearFields()
{
    close();
    if (isActive())
        return;
    ++m_fieldListGeneration;
    if (isAttached())
        leaveStore();
    while (hasCursors())
        m_store->cursors.back()->detach();
    m_activeIndex = nullptr;
    m_indexes.clear();
    m_fields.clear();
    m_store->columns.clear();
    m_resolvedNames.clear();
    emit structureChanged();
}

int TOxalDataSet::fieldIndex(const QString &name) const
{
    // Names are unique whatever their case, so one case-folded match is the match.
    if (m_fieldsByNameGeneration != m_fieldListGeneration || m_fieldsByNameCount != m_fields.size())
        indexFieldNames();
    const auto exact = m_fieldsByName.constFind(name);
    if (exact != m_fieldsByName.cend())
        return exact.value();
    return m_fieldsByFoldedName.value(name.toCaseFolded(), -1);
}

// An attached cursor takes its table's fields without a new generation, so
// the count of fields also tells that the index is stale.
void TOxalDataSet::indexFieldNames() const
{
    m_fieldsByName.clear();
    m_fieldsByFoldedName.clear();
    m_fieldsByName.reserve(qsizetype(m_fields.size()));
    m_fieldsByFoldedName.reserve(qsizetype(m_fields.size()));
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fieldsByName.insert(m_fields[i]->name(), int(i));
        m_fieldsByFoldedName.insert(m_fields[i]->name().toCaseFolded(), int(i));
    }
    m_fieldsByNameGeneration = m_fieldListGeneration;
    m_fieldsByNameCount = m_fields.size();
}

TOxalField *TOxalDataSet::findField(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : m_fields[std::size_t(i)].get();
}

TOxalField &TOxalDataSet::fieldByName(const QString &name) const
{
    TOxalField *found = findField(name);
    if (!found)
        throw TOxalDataSetError(QStringLiteral("Field '%1' not found").arg(name));
    return *found;
}

QList<TOxalFieldDef> TOxalDataSet::fieldDefs() const
{
    QList<TOxalFieldDef> defs;
    for (const auto &f : m_fields)
        defs.append(f->def());
    return defs;
}

QList<int> TOxalDataSet::resolveFields(const QString &names) const
{
    // Look-ups in a loop name the same fields each time.
    if (names == m_resolvedNames && !m_resolvedNames.isNull())
        return m_resolvedFields;
    QList<int> result;
    for (const QString &name : splitNames(names)) {
        const int i = fieldIndex(name);
        if (i < 0)
            throw TOxalDataSetError(QStringLiteral("Field '%1' not found").arg(name));
        result.append(i);
    }
    m_resolvedNames = names;
    m_resolvedFields = result;
    return result;
}

void TOxalDataSet::copyStructureFrom(const TOxalDataSet &source)
{
    clearFields();
    for (const auto &f : source.m_fields) {
        TOxalField *copy = addField(f->def());
        copy->setReadOnly(f->isReadOnly());
        copy->setVisible(f->isVisible());
        copy->setDisplayLabel(f->displayLabel() == f->name() ? QString() : f->displayLabel());
        copy->setOrigin(f->origin());
        copy->setTableName(f->tableName());
    }
    for (const auto &index : source.m_indexes) {
        if (index->name() == SortIndexName)
            continue;
        QStringList names;
        for (int f : index->fields())
            names.append(source.field(f)->name());
        addIndex(index->name(), names.join(u';'), index->options());
    }
    emit structureChanged();
}

// ---- slots ----

void TOxalDataSet::resizeColumns(std::size_t capacity)
{
    for (auto &column : m_store->columns)
        column->resize(capacity);
    m_store->rowStates.resize(capacity, SlotInternal);
    m_store->originalSlots.resize(capacity, -1);
    m_store->generations.resize(capacity, 0);
    m_store->slotCapacity = capacity;
    m_store->slotCount = std::min(m_store->slotCount, capacity);
}

void TOxalDataSet::reserve(int rows)
{
    const std::size_t wanted = m_store->slotCount + std::size_t(qMax(0, rows));
    if (wanted > m_store->slotCapacity)
        resizeColumns(wanted);
    m_store->rows.reserve(m_store->rows.size() + std::size_t(qMax(0, rows)));
}

int TOxalDataSet::allocateSlot()
{
    if (!m_store->freeSlots.empty()) {
        const int slot = m_store->freeSlots.back();
        m_store->freeSlots.pop_back();
        return slot;
    }
    // Cells are made in blocks: growing every column by one per row costs
    // more than the row's own values.
    if (m_store->slotCount == m_store->slotCapacity)
        resizeColumns(std::max<std::size_t>(64, m_store->slotCapacity + m_store->slotCapacity / 2));
    return int(m_store->slotCount++);
}

void TOxalDataSet::releaseSlot(int slot)
{
    const int original = m_store->originalSlots[std::size_t(slot)];
    if (original >= 0)
        releaseSlot(original);
    clearRow(slot);
    ++m_store->generations[std::size_t(slot)];
    m_store->freeSlots.push_back(slot);
}

void TOxalDataSet::clearRow(int slot)
{
    for (auto &f : m_fields)
        f->column().setNull(slot);
    m_store->rowStates[std::size_t(slot)] = SlotInternal;
    m_store->originalSlots[std::size_t(slot)] = -1;
}

void TOxalDataSet::copyRow(int from, int to)
{
    for (auto &f : m_fields)
        f->column().copyCell(from, to);
}

// ---- open and close ----

void TOxalDataSet::open()
{
    if (isActive())
        return;
    if (beforeOpen && !beforeOpen(*this)) {
        fail(QStringLiteral("open stopped"));
        return;
    }
    if (!isAttached()) {
        m_store->slotCount = 0;
        resizeColumns(0);
    } else if (!m_store->owner->isActive()) {
        fail(QStringLiteral("the table of this cursor is closed"));
        return;
    }
    m_bufferSlot = allocateSlot();
    m_probeSlot = allocateSlot();
    m_rangeSlots[0] = allocateSlot();
    m_rangeSlots[1] = allocateSlot();
    m_activeSlot = m_currentSlot = -1;
    m_position = -1;
    m_positionValid = true;
    m_eof = m_bof = true;
    m_state = TOxalDataSetState::Browse;
    invalidateView();
    emit structureChanged();
    emit stateChanged(m_state);
    if (isAttached())
        resetRows();
    if (afterOpen)
        afterOpen(*this);
}

void TOxalDataSet::reopen()
{
    close();
    open();
}

void TOxalDataSet::close()
{
    if (!isActive())
        return;
    if (beforeClose && !beforeClose(*this)) {
        fail(QStringLiteral("close stopped"));
        return;
    }
    if (isAttached()) {
        releaseCursorSlots();
    } else {
        for (TOxalDataSet *cursor : m_store->cursors)
            cursor->close();
        m_store->rows.clear();
        m_store->deletedRows.clear();
        m_store->freeSlots.clear();
        m_store->slotCount = 0;
        resizeColumns(0);
    }
    m_filteredView.clear();
    for (auto &index : m_indexes)
        index->invalidate();
    m_ranged = false;
    m_modified = false;
    m_bufferSlot = m_probeSlot = m_rangeSlots[0] = m_rangeSlots[1] = -1;
    m_activeSlot = m_currentSlot = -1;
    m_position = -1;
    m_eof = m_bof = true;
    m_state = TOxalDataSetState::Inactive;
    emit structureChanged();
    emit stateChanged(m_state);
    if (afterClose)
        afterClose(*this);
}

void TOxalDataSet::emptyTable()
{
    if (!isActive())
        return;
    close();
    open();
    resetRows();
}

// ---- view and position ----

const std::vector<int> &TOxalDataSet::view() const
{
    const std::vector<int> &base = m_activeIndex ? m_activeIndex->order(m_store->rows) : m_store->rows;
    if (!m_filtered && !m_ranged)
        return base;
    if (!m_viewValid) {
        std::size_t from = 0, to = base.size();
        if (m_ranged && m_activeIndex) {
            from = std::size_t(m_activeIndex->lowerBound(m_rangeSlots[0], m_rangeFieldCounts[0], m_store->rows));
            to = std::size_t(m_activeIndex->upperBound(m_rangeSlots[1], m_rangeFieldCounts[1], m_store->rows));
        }
        m_filteredView.clear();
        for (std::size_t i = from; i < to; ++i)
            if (passes(base[i]))
                m_filteredView.push_back(base[i]);
        m_viewValid = true;
    }
    return m_filteredView;
}

bool TOxalDataSet::passes(int slot) const
{
    if (!m_filtered || !m_filter)
        return true;
    auto *self = const_cast<TOxalDataSet *>(this);
    const int saved = m_activeSlot;
    self->m_activeSlot = slot;
    const bool accepted = m_filter(*this);
    self->m_activeSlot = saved;
    return accepted;
}

void TOxalDataSet::invalidateView()
{
    m_viewValid = false;
    m_positionValid = false;
}

int TOxalDataSet::positionOfSlot(int slot) const
{
    if (slot < 0)
        return -1;
    const std::vector<int> &v = view();
    if (!v.empty() && v.back() == slot)
        return int(v.size()) - 1;
    if (m_activeIndex && !m_filtered && !m_ranged) {
        const int from = m_activeIndex->lowerBound(slot, -1, m_store->rows);
        const int to = m_activeIndex->upperBound(slot, -1, m_store->rows);
        const auto found = std::find(v.begin() + from, v.begin() + to, slot);
        if (found != v.begin() + to)
            return int(found - v.begin());
        return -1;
    }
    const auto found = std::find(v.begin(), v.end(), slot);
    return found == v.end() ? -1 : int(found - v.begin());
}

int TOxalDataSet::recordCount() const
{
    return isActive() ? int(view().size()) : 0;
}

int TOxalDataSet::position() const
{
    if (!m_positionValid) {
        m_position = positionOfSlot(m_currentSlot);
        m_positionValid = true;
    }
    return m_position;
}

void TOxalDataSet::setCurrent(int slot, int position)
{
    m_currentSlot = slot;
    m_position = position;
    m_positionValid = position >= 0 || slot < 0;
    if (m_state == TOxalDataSetState::Browse)
        m_activeSlot = slot;
}

void TOxalDataSet::jumpTo(int slot, int position)
{
    const int old = m_currentSlot;
    setCurrent(slot, position);
    m_eof = m_bof = false;
    scrolled(old);
}

void TOxalDataSet::scrolled(int oldSlot)
{
    if (m_currentSlot == oldSlot || m_scrollDeferred)
        return;
    if (afterScroll)
        afterScroll(*this);
    if (emitting())
        emit currentChanged();
}

bool TOxalDataSet::mayScroll()
{
    if (beforeScroll && !beforeScroll(*this))
        return fail(QStringLiteral("scroll stopped"));
    return true;
}

void TOxalDataSet::moveTo(int position)
{
    const int old = m_currentSlot;
    const std::vector<int> &v = view();
    if (v.empty()) {
        setCurrent(-1, -1);
        m_eof = m_bof = true;
    } else {
        const int p = qBound(0, position, int(v.size()) - 1);
        setCurrent(v[std::size_t(p)], p);
        m_eof = m_bof = false;
    }
    scrolled(old);
}

// Keeps the current row when it is still in the view; otherwise moves to the
// row now at the preferred position.
void TOxalDataSet::resyncCurrent(int preferredPosition)
{
    const int position = positionOfSlot(m_currentSlot);
    if (position >= 0) {
        m_position = position;
        m_positionValid = true;
        return;
    }
    moveTo(preferredPosition);
}

bool TOxalDataSet::setPosition(int position)
{
    if (!checkBrowseMode() || position < 0 || position >= recordCount() || !mayScroll())
        return false;
    moveTo(position);
    return true;
}

void TOxalDataSet::first()
{
    if (!checkBrowseMode() || !mayScroll())
        return;
    moveTo(0);
    m_bof = true;
}

void TOxalDataSet::last()
{
    if (!checkBrowseMode() || !mayScroll())
        return;
    moveTo(recordCount() - 1);
    m_eof = true;
}

void TOxalDataSet::next()
{
    if (!checkBrowseMode() || !mayScroll())
        return;
    const int p = position();
    if (p + 1 < recordCount()) {
        moveTo(p + 1);
    } else {
        m_eof = true;
    }
}

void TOxalDataSet::prior()
{
    if (!checkBrowseMode() || !mayScroll())
        return;
    const int p = position();
    if (p > 0) {
        moveTo(p - 1);
    } else {
        m_bof = true;
    }
}

// ---- editing ----

bool TOxalDataSet::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

void TOxalDataSet::failField(const TOxalField &field, const QString &message) const
{
    m_lastError = QStringLiteral("%1: %2").arg(field.name(), message);
}

void TOxalDataSet::setState(TOxalDataSetState state)
{
    m_state = state;
    if (emitting())
        emit stateChanged(state);
}

void TOxalDataSet::announceField(int fieldIndex)
{
    if (emitting())
        emit fieldValueChanged(fieldIndex);
}

bool TOxalDataSet::checkBrowseMode()
{
    if (m_state == TOxalDataSetState::Inactive)
        return fail(QStringLiteral("the dataset is closed"));
    if (m_state == TOxalDataSetState::Browse)
        return true;
    if (!writeLinks())
        return false;
    if (m_modified)
        return post();
    cancel();
    return m_state == TOxalDataSetState::Browse;
}

// What a control still holds (typed, not yet left) belongs to the row too.
bool TOxalDataSet::writeLinks()
{
    const std::vector<TOxalDataSetLink *> links = m_links; // a write may add or remove links
    for (TOxalDataSetLink *link : links) {
        if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
            continue;
        if (!link->writePending())
            return fail(link->pendingError());
    }
    return true;
}

void TOxalDataSet::addLink(TOxalDataSetLink *link)
{
    m_links.push_back(link);
}

void TOxalDataSet::removeLink(TOxalDataSetLink *link)
{
    std::erase(m_links, link);
}

void TOxalDataSet::calculate(int slot)
{
    if (!onCalcFields || m_inCalculation)
        return;
    const int saved = m_activeSlot;
    m_activeSlot = slot;
    m_inCalculation = true;
    onCalcFields(*this);
    m_inCalculation = false;
    m_activeSlot = saved;
}

bool TOxalDataSet::beginInsert(int before)
{
    if (m_readOnly)
        return fail(QStringLiteral("the dataset is read-only"));
    if (!checkBrowseMode())
        return false;
    if (beforeInsert && !beforeInsert(*this))
        return fail(QStringLiteral("insert stopped"));
    m_insertBefore = before;
    clearRow(m_bufferSlot);
    m_activeSlot = m_bufferSlot;
    setState(TOxalDataSetState::Insert);
    if (onNewRecord)
        onNewRecord(*this);
    calculate(m_bufferSlot);
    m_modified = false;
    if (afterInsert)
        afterInsert(*this);
    announceField(-1);
    return true;
}

bool TOxalDataSet::append()
{
    return beginInsert(-1);
}

bool TOxalDataSet::insert()
{
    return beginInsert(m_currentSlot);
}

bool TOxalDataSet::edit()
{
    if (m_state == TOxalDataSetState::Edit || m_state == TOxalDataSetState::Insert)
        return true;
    if (m_state == TOxalDataSetState::Inactive)
        return fail(QStringLiteral("the dataset is closed"));
    if (m_readOnly)
        return fail(QStringLiteral("the dataset is read-only"));
    if (m_currentSlot < 0)
        return fail(QStringLiteral("there is no current row to edit"));
    if (beforeEdit && !beforeEdit(*this))
        return fail(QStringLiteral("edit stopped"));
    copyRow(m_currentSlot, m_bufferSlot);
    m_activeSlot = m_bufferSlot;
    m_modified = false;
    setState(TOxalDataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
    return true;
}

bool TOxalDataSet::checkRequired()
{
    for (const auto &f : m_fields)
        if (f->kind() == TOxalFieldKind::Data && f->isRequired() && f->column().isNull(m_bufferSlot))
            return fail(QStringLiteral("Field '%1' must have a value").arg(f->name()));
    return true;
}

bool TOxalDataSet::checkUnique(int exceptSlot)
{
    for (const auto &index : m_indexes)
        if (index->isUnique() && index->holdsKeyOf(m_bufferSlot, exceptSlot, m_store->rows))
            return fail(QStringLiteral("Key violation: the index '%1' already holds this key").arg(index->name()));
    return true;
}

bool TOxalDataSet::post()
{
    if (m_state == TOxalDataSetState::Browse)
        return true;
    if (m_state == TOxalDataSetState::Inactive)
        return fail(QStringLiteral("the dataset is closed"));
    if (!writeLinks())
        return false;
    if (beforePost && !beforePost(*this))
        return fail(QStringLiteral("post stopped"));
    calculate(m_bufferSlot);
    const bool inserting = m_state == TOxalDataSetState::Insert;
    if (!checkRequired() || !checkUnique(inserting ? -1 : m_currentSlot))
        return false;
    const int old = m_currentSlot;
    m_scrollDeferred = true; // one scroll event once the post is done
    if (inserting)
        postInsert();
    else
        postEdit();
    m_scrollDeferred = false;
    m_modified = false;
    m_activeSlot = m_currentSlot;
    setState(TOxalDataSetState::Browse);
    shareRowChanges();
    if (afterPost)
        afterPost(*this);
    scrolled(old);
    return true;
}

int TOxalDataSet::insertionPosition(int slot, std::size_t physical) const
{
    if (m_filtered || m_ranged)
        return -1;
    if (m_activeIndex)
        return m_activeIndex->upperBound(slot, m_store->rows);
    return int(physical);
}

void TOxalDataSet::linkRow(int slot, std::size_t physical, bool placeNow)
{
    m_store->rows.insert(m_store->rows.begin() + std::ptrdiff_t(physical), slot);
    for (auto &index : m_indexes) {
        if (placeNow && index.get() == m_activeIndex)
            index->insertNow(slot, m_store->rows);
        else
            index->added(slot);
    }
    invalidateView();
}

void TOxalDataSet::unlinkRow(int slot)
{
    for (auto &index : m_indexes)
        index->removed(slot);
    m_store->rows.erase(std::find(m_store->rows.begin(), m_store->rows.end(), slot));
    invalidateView();
}

void TOxalDataSet::postInsert()
{
    const int slot = m_bufferSlot;
    m_bufferSlot = allocateSlot();
    m_store->rowStates[std::size_t(slot)] = m_logChanges ? SlotNew : SlotStored;
    std::size_t physical = m_store->rows.size();
    if (m_insertBefore >= 0)
        physical = std::size_t(std::find(m_store->rows.begin(), m_store->rows.end(), m_insertBefore) - m_store->rows.begin());
    // Controls need the new row's place at once; without them the indexes
    // take it in later, all pending rows together.
    const bool follow = emitting();
    const int place = follow ? insertionPosition(slot, physical) : -1;
    if (place >= 0)
        emit rowAboutToBeInserted(place);
    linkRow(slot, physical, place >= 0);
    m_activeSlot = slot;
    setCurrent(slot, place);
    if (m_filtered || m_ranged)
        resyncCurrent(0); // the new row may lie outside the view
    m_eof = m_bof = false;
    if (follow) {
        if (place >= 0)
            emit rowInserted();
        else
            emit rowsReset();
    }
}

void TOxalDataSet::postEdit()
{
    const int slot = m_currentSlot;
    const bool follow = emitting();
    const int oldPosition = follow ? position() : -1;
    if (m_logChanges && m_store->rowStates[std::size_t(slot)] == SlotStored) {
        const int original = allocateSlot();
        copyRow(slot, original);
        m_store->originalSlots[std::size_t(slot)] = original;
        m_store->rowStates[std::size_t(slot)] = SlotChanged;
    }
    std::vector<TOxalDataSetIndex *> moved;
    for (auto &index : m_indexes) {
        if (index->compare(slot, m_bufferSlot) != 0) {
            index->removed(slot);
            moved.push_back(index.get());
        }
    }
    copyRow(m_bufferSlot, slot);
    for (TOxalDataSetIndex *index : moved)
        index->added(slot);
    m_activeSlot = slot;
    const bool orderChanged = m_filtered || m_ranged
        || std::find(moved.begin(), moved.end(), m_activeIndex) != moved.end();
    if (!orderChanged) {
        if (follow && oldPosition >= 0)
            emit rowChanged(oldPosition);
        return;
    }
    invalidateView();
    const int newPosition = positionOfSlot(slot);
    if (newPosition < 0)
        resyncCurrent(oldPosition < 0 ? 0 : oldPosition);
    if (follow) {
        if (newPosition == oldPosition && newPosition >= 0)
            emit rowChanged(newPosition);
        else
            emit rowsReset();
    }
}

void TOxalDataSet::cancel()
{
    if (m_state != TOxalDataSetState::Edit && m_state != TOxalDataSetState::Insert)
        return;
    if (beforeCancel && !beforeCancel(*this))
        return;
    m_modified = false;
    m_activeSlot = m_currentSlot;
    setState(TOxalDataSetState::Browse);
    if (afterCancel)
        afterCancel(*this);
    announceField(-1);
}

bool TOxalDataSet::deleteRecord()
{
    if (m_state == TOxalDataSetState::Insert) {
        cancel();
        return m_state == TOxalDataSetState::Browse;
    }
    if (m_state == TOxalDataSetState::Edit)
        cancel();
    if (m_state != TOxalDataSetState::Browse)
        return fail(QStringLiteral("the dataset is closed"));
    if (m_readOnly)
        return fail(QStringLiteral("the dataset is read-only"));
    if (m_currentSlot < 0)
        return fail(QStringLiteral("there is no current row to delete"));
    if (beforeDelete && !beforeDelete(*this))
        return fail(QStringLiteral("delete stopped"));
    const int slot = m_currentSlot;
    const int oldPosition = position();
    const bool follow = emitting();
    if (follow)
        emit rowAboutToBeRemoved(oldPosition);
    unlinkRow(slot);
    const std::uint8_t rowState = m_store->rowStates[std::size_t(slot)];
    if (m_logChanges && rowState != SlotNew) {
        m_store->rowStates[std::size_t(slot)] = SlotDeleted;
        m_store->deletedRows.push_back(slot);
    } else {
        releaseSlot(slot);
    }
    if (follow)
        emit rowRemoved();
    moveTo(oldPosition);
    shareRowChanges();
    if (afterDelete)
        afterDelete(*this);
    return true;
}

TOxalRowState TOxalDataSet::rowState() const
{
    if (m_state == TOxalDataSetState::Insert)
        return TOxalRowState::New;
    if (m_currentSlot < 0)
        return TOxalRowState::Stored;
    return TOxalRowState(m_store->rowStates[std::size_t(m_currentSlot)]);
}

int TOxalDataSet::writableSlot(const TOxalField &field)
{
    if (m_inCalculation)
        return m_activeSlot;
    if (m_state != TOxalDataSetState::Edit && m_state != TOxalDataSetState::Insert) {
        failField(field, QStringLiteral("the dataset is not in edit or insert state"));
        return -1;
    }
    if (field.isReadOnly() || field.kind() == TOxalFieldKind::Lookup) {
        failField(field, QStringLiteral("the field is read-only"));
        return -1;
    }
    return m_bufferSlot;
}

void TOxalDataSet::fieldWritten(TOxalField &field)
{
    if (m_inCalculation)
        return;
    m_modified = true;
    if (onFieldChange)
        onFieldChange(field);
    if (field.kind() == TOxalFieldKind::Data)
        calculate(m_bufferSlot);
    announceField(field.index());
}

int TOxalDataSet::slotBeforeEdit() const
{
    return m_state == TOxalDataSetState::Insert ? -1 : m_currentSlot;
}

// Signals go out once per field write, so whether anyone listens is counted
// here rather than asked of QObject each time (which takes a lock).
void TOxalDataSet::connectNotify(const QMetaMethod &signal)
{
    Q_UNUSED(signal);
    ++m_listeners;
}

void TOxalDataSet::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method stands for a disconnect of everything at once.
    m_listeners = signal.isValid() ? qMax(0, m_listeners - 1) : 0;
}

void TOxalDataSet::enableControls()
{
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0)
        return;
    invalidateView();
    emit rowsReset();
    emit stateChanged(m_state);
    emit currentChanged();
    emit fieldValueChanged(-1);
}

void TOxalDataSet::resetRows()
{
    invalidateView();
    resyncCurrent(0);
    if (emitting()) {
        emit rowsReset();
        emit currentChanged();
        emit fieldValueChanged(-1);
    }
}

// ---- indexes ----

TOxalDataSetIndex *TOxalDataSet::findIndex(const QString &name) const
{
    for (const auto &index : m_indexes)
        if (index->name().compare(name, Qt::CaseInsensitive) == 0)
            return index.get();
    return nullptr;
}

bool TOxalDataSet::addIndex(const QString &name, const QString &fields, TOxalIndexOptions options)
{
    if (name.isEmpty() || findIndex(name))
        return fail(QStringLiteral("bad or duplicate index name '%1'").arg(name));
    const QList<int> resolved = resolveFields(fields);
    if (resolved.isEmpty())
        return fail(QStringLiteral("the index '%1' has no fields").arg(name));
    for (int f : resolved)
        if (field(f)->kind() == TOxalFieldKind::Lookup)
            return fail(QStringLiteral("the index '%1' is on a lookup field").arg(name));
    m_indexes.push_back(std::make_unique<TOxalDataSetIndex>(*this, name, resolved, options));
    return true;
}

bool TOxalDataSet::removeIndex(const QString &name)
{
    TOxalDataSetIndex *index = findIndex(name);
    if (!index)
        return fail(QStringLiteral("index '%1' not found").arg(name));
    if (index == m_activeIndex)
        setIndexName(QString());
    m_indexes.erase(std::find_if(m_indexes.begin(), m_indexes.end(), [index](const auto &i) { return i.get() == index; }));
    return true;
}

QStringList TOxalDataSet::indexNames() const
{
    QStringList names;
    for (const auto &index : m_indexes)
        names.append(index->name());
    return names;
}

bool TOxalDataSet::setIndexName(const QString &name)
{
    TOxalDataSetIndex *index = name.isEmpty() ? nullptr : findIndex(name);
    if (!name.isEmpty() && !index)
        return fail(QStringLiteral("index '%1' not found").arg(name));
    if (isActive() && !checkBrowseMode())
        return false;
    m_activeIndex = index;
    m_ranged = false;
    if (isActive())
        resetRows();
    return true;
}

QString TOxalDataSet::indexName() const
{
    return m_activeIndex ? m_activeIndex->name() : QString();
}

bool TOxalDataSet::sortOn(const QString &fields, TOxalIndexOptions options)
{
    if (findIndex(SortIndexName)) {
        m_activeIndex = nullptr;
        removeIndex(SortIndexName);
    }
    return addIndex(SortIndexName, fields, options) && setIndexName(SortIndexName);
}

// ---- locate ----

bool TOxalDataSet::fillProbe(const QList<int> &fields, const QVariantList &values) const
{
    if (fields.size() != values.size() || fields.isEmpty())
        return false;
    for (int i = 0; i < fields.size(); ++i)
        if (!field(fields[i])->column().assignVariant(m_probeSlot, values[i]))
            return false;
    return true;
}

bool TOxalDataSet::rowMatchesProbe(int slot, const QList<int> &fields, TOxalLocateOptions options) const
{
    const bool ci = options.testFlag(TOxalLocateOption::CaseInsensitive);
    const bool partial = options.testFlag(TOxalLocateOption::PartialKey);
    for (int f : fields)
        if (!field(f)->column().matches(slot, m_probeSlot, ci, partial))
            return false;
    return true;
}

TOxalDataSetIndex *TOxalDataSet::indexForLookup(const QList<int> &fields, TOxalLocateOptions options) const
{
    if (options.testFlag(TOxalLocateOption::PartialKey) || m_ranged)
        return nullptr;
    bool hasText = false;
    for (int f : fields)
        hasText = hasText || field(f)->column().storage() == TOxalDataColumn::Storage::Text;
    const bool ci = options.testFlag(TOxalLocateOption::CaseInsensitive);
    const auto fits = [&](const TOxalDataSetIndex *index) {
        return index && index->fields().mid(0, fields.size()) == fields
            && (!hasText || index->isCaseInsensitive() == ci);
    };
    if (fits(m_activeIndex))
        return m_activeIndex;
    for (const auto &index : m_indexes)
        if (fits(index.get()))
            return index.get();
    return nullptr;
}

int TOxalDataSet::findSlot(const QList<int> &fields, const QVariantList &values, TOxalLocateOptions options) const
{
    if (!isActive() || !fillProbe(fields, values))
        return -1;
    if (TOxalDataSetIndex *index = indexForLookup(fields, options)) {
        const int count = int(fields.size());
        const int from = index->lowerBound(m_probeSlot, count, m_store->rows);
        const int to = index->upperBound(m_probeSlot, count, m_store->rows);
        const std::vector<int> &order = index->order(m_store->rows);
        // The first candidate is the first of the view when the view follows
        // this index; otherwise only a single candidate settles the answer.
        if (from == to)
            return -1;
        if (index == m_activeIndex || to - from == 1) {
            for (int i = from; i < to; ++i)
                if (passes(order[std::size_t(i)]))
                    return order[std::size_t(i)];
            return -1;
        }
    }
    for (int slot : view())
        if (rowMatchesProbe(slot, fields, options))
            return slot;
    return -1;
}

bool TOxalDataSet::locate(const QString &fields, const QVariantList &values, TOxalLocateOptions options)
{
    if (!checkBrowseMode())
        return false;
    const int slot = findSlot(resolveFields(fields), values, options);
    if (slot < 0 || !mayScroll())
        return false;
    jumpTo(slot, -1);
    return true;
}

bool TOxalDataSet::locate(const QString &field, const QVariant &value, TOxalLocateOptions options)
{
    return locate(field, QVariantList{value}, options);
}

QVariant TOxalDataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields,
                              TOxalLocateOptions options) const
{
    const int slot = findSlot(resolveFields(keyFields), values, options);
    const QList<int> results = resolveFields(resultFields);
    if (slot < 0 || results.isEmpty())
        return QVariant();
    if (results.size() == 1)
        return field(results.first())->column().variantAt(slot);
    QVariantList list;
    for (int f : results)
        list.append(field(f)->column().variantAt(slot));
    return list;
}

bool TOxalDataSet::findKey(const QVariantList &values)
{
    if (!m_activeIndex)
        return fail(QStringLiteral("findKey needs an active index"));
    const QList<int> fields = m_activeIndex->fields().mid(0, values.size());
    if (!checkBrowseMode())
        return false;
    const int slot = findSlot(fields, values, m_activeIndex->isCaseInsensitive() ? TOxalLocateOption::CaseInsensitive
                                                                                 : TOxalLocateOptions());
    if (slot < 0 || !mayScroll())
        return false;
    jumpTo(slot, -1);
    return true;
}

bool TOxalDataSet::findNearest(const QVariantList &values)
{
    if (!m_activeIndex)
        return fail(QStringLiteral("findNearest needs an active index"));
    const QList<int> fields = m_activeIndex->fields().mid(0, values.size());
    if (!checkBrowseMode() || !fillProbe(fields, values) || !mayScroll())
        return false;
    const std::vector<int> &v = view();
    const int count = int(fields.size());
    const auto it = std::lower_bound(v.begin(), v.end(), m_probeSlot,
                                     [&](int row, int probe) { return m_activeIndex->compare(row, probe, count) < 0; });
    moveTo(int(it - v.begin()));
    return m_currentSlot >= 0;
}

bool TOxalDataSet::setRange(const QVariantList &start, const QVariantList &end)
{
    if (!m_activeIndex)
        return fail(QStringLiteral("a range needs an active index"));
    const QList<int> &fields = m_activeIndex->fields();
    if (start.size() > fields.size() || end.size() > fields.size() || !checkBrowseMode())
        return fail(QStringLiteral("the range has more values than the index has fields"));
    const QVariantList *limits[2] = {&start, &end};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < limits[side]->size(); ++i)
            if (!field(fields[i])->column().assignVariant(m_rangeSlots[side], limits[side]->at(i)))
                return fail(QStringLiteral("a range value does not fit its field"));
        m_rangeFieldCounts[side] = int(limits[side]->size());
    }
    m_ranged = true;
    m_currentSlot = -1;
    resetRows();
    return true;
}

void TOxalDataSet::cancelRange()
{
    if (!m_ranged)
        return;
    m_ranged = false;
    resetRows();
}

// ---- filter ----

void TOxalDataSet::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    if (m_filtered)
        refreshFilter();
}

void TOxalDataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    if (isActive() && !checkBrowseMode())
        return;
    m_filtered = filtered;
    if (isActive())
        resetRows();
}

void TOxalDataSet::refreshFilter()
{
    if (isActive() && checkBrowseMode())
        resetRows();
}

// ---- bookmarks ----

TOxalBookmark TOxalDataSet::bookmark() const
{
    if (m_currentSlot < 0)
        return {};
    return {m_currentSlot, m_store->generations[std::size_t(m_currentSlot)]};
}

bool TOxalDataSet::bookmarkValid(const TOxalBookmark &bookmark) const
{
    if (bookmark.slot < 0 || std::size_t(bookmark.slot) >= m_store->slotCount)
        return false;
    const auto s = std::size_t(bookmark.slot);
    return m_store->generations[s] == bookmark.generation && m_store->rowStates[s] <= SlotChanged;
}

bool TOxalDataSet::gotoBookmark(const TOxalBookmark &bookmark)
{
    if (!bookmarkValid(bookmark) || !checkBrowseMode())
        return false;
    const int p = positionOfSlot(bookmark.slot);
    if (p < 0 || !mayScroll())
        return false;
    jumpTo(bookmark.slot, p);
    return true;
}

TOxalBookmark TOxalDataSet::bookmarkAt(int position) const
{
    const std::vector<int> &v = view();
    if (position < 0 || std::size_t(position) >= v.size())
        return {};
    const int slot = v[std::size_t(position)];
    return {slot, m_store->generations[std::size_t(slot)]};
}

// ---- copies and loads ----

void TOxalDataSet::copyFrom(const TOxalDataSet &source)
{
    copyStructureFrom(source);
    open();
    appendRowsFrom(source);
}

int TOxalDataSet::appendRowsFrom(const TOxalDataSet &source)
{
    if (!isActive() || !source.isActive() || !checkBrowseMode())
        return 0;
    std::vector<std::pair<const TOxalDataColumn *, TOxalDataColumn *>> pairs;
    for (const auto &f : m_fields) {
        const TOxalField *from = source.findField(f->name());
        if (f->kind() != TOxalFieldKind::Lookup && from && from->kind() != TOxalFieldKind::Lookup)
            pairs.emplace_back(&from->column(), &f->column());
    }
    // A copy: the source may be this dataset, whose view grows below.
    const std::vector<int> rows = source.view();
    reserve(int(rows.size()));
    for (int from : rows) {
        const int slot = allocateSlot();
        for (auto &[sourceColumn, column] : pairs)
            if (!column->copyCellFrom(*sourceColumn, from, slot))
                column->setNull(slot);
        addStoredRow(slot);
    }
    finishLoad();
    return int(rows.size());
}

bool TOxalDataSet::appendStoredRows(const QList<QList<QVariant>> &rows, const QList<int> &targetFields)
{
    if (!isActive() || !checkBrowseMode())
        return fail(QStringLiteral("the dataset is closed"));
    bool allFit = true;
    reserve(int(rows.size()));
    for (const QList<QVariant> &values : rows) {
        const int slot = startStoredRow();
        const int count = int(qMin(values.size(), targetFields.size()));
        for (int i = 0; i < count; ++i) {
            const int f = targetFields[i];
            if (f < 0 || f >= fieldCount())
                continue;
            TOxalDataColumn &column = field(f)->column();
            if (!column.assignVariant(slot, values[i])) {
                column.setNull(slot);
                if (allFit)
                    fail(QStringLiteral("a value of field '%1' does not fit its type").arg(field(f)->name()));
                allFit = false;
            }
        }
        endStoredRow(slot);
    }
    finishStoredRows();
    return allFit;
}

int TOxalDataSet::startStoredRow()
{
    return allocateSlot();
}

void TOxalDataSet::endStoredRow(int slot)
{
    addStoredRow(slot);
}

void TOxalDataSet::finishStoredRows()
{
    finishLoad();
}

void TOxalDataSet::addStoredRow(int slot)
{
    m_store->rowStates[std::size_t(slot)] = SlotStored;
    calculate(slot);
    m_store->rows.push_back(slot);
}

void TOxalDataSet::finishLoad()
{
    for (auto &index : m_indexes)
        index->invalidate();
    invalidateView();
    m_currentSlot = -1;
    resetRows();
    moveTo(0);
    m_bof = true;
    shareRowChanges();
}

// ---- change log ----

QVariantList TOxalDataSet::rowValues(int slot) const
{
    QVariantList values;
    values.reserve(fieldCount());
    for (const auto &f : m_fields)
        values.append(f->kind() == TOxalFieldKind::Lookup ? QVariant() : f->column().imageValueAt(slot));
    return values;
}

QList<TOxalChange> TOxalDataSet::changes() const
{
    QList<TOxalChange> result;
    for (const TOxalChangeSlots &change : changeSlots())
        result.append({change.kind, change.row, rowValues(change.slot),
                       change.originalSlot >= 0 ? rowValues(change.originalSlot) : QVariantList()});
    return result;
}

QList<TOxalChangeSlots> TOxalDataSet::changeSlots() const
{
    QList<TOxalChangeSlots> result;
    const auto bookmarkOf = [this](int slot) { return TOxalBookmark{slot, m_store->generations[std::size_t(slot)]}; };
    for (int slot : m_store->rows) {
        const std::uint8_t state = m_store->rowStates[std::size_t(slot)];
        if (state == SlotNew)
            result.append({TOxalChangeKind::Inserted, bookmarkOf(slot), slot, -1});
        else if (state == SlotChanged)
            result.append({TOxalChangeKind::Modified, bookmarkOf(slot), slot, m_store->originalSlots[std::size_t(slot)]});
    }
    for (int slot : m_store->deletedRows) {
        const int original = m_store->originalSlots[std::size_t(slot)];
        result.append({TOxalChangeKind::Deleted, bookmarkOf(slot), slot, original >= 0 ? original : slot});
    }
    return result;
}

bool TOxalDataSet::hasChanges() const
{
    if (!m_store->deletedRows.empty())
        return true;
    return std::any_of(m_store->rows.begin(), m_store->rows.end(),
                       [this](int slot) { return m_store->rowStates[std::size_t(slot)] != SlotStored; });
}

void TOxalDataSet::clearChangeLog()
{
    for (int slot : m_store->rows) {
        int &original = m_store->originalSlots[std::size_t(slot)];
        if (original >= 0) {
            releaseSlot(original);
            original = -1;
        }
        m_store->rowStates[std::size_t(slot)] = SlotStored;
    }
    for (int slot : m_store->deletedRows)
        releaseSlot(slot);
    m_store->deletedRows.clear();
}

// ---- random access ----

QVariant TOxalDataSet::valueAt(int position, int fieldIndex) const
{
    const TOxalBookmark row = bookmarkAt(position);
    if (!row.isValid() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    const TOxalField *f = field(fieldIndex);
    if (f->kind() != TOxalFieldKind::Lookup)
        return f->column().variantAt(row.slot);
    auto *self = const_cast<TOxalDataSet *>(this);
    const int saved = m_activeSlot;
    self->m_activeSlot = row.slot;
    const QVariant value = f->value();
    self->m_activeSlot = saved;
    return value;
}

QString TOxalDataSet::stringAt(int position, int fieldIndex) const
{
    const TOxalBookmark row = bookmarkAt(position);
    if (!row.isValid() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QString();
    if (field(fieldIndex)->kind() == TOxalFieldKind::Lookup)
        return valueAt(position, fieldIndex).toString();
    return field(fieldIndex)->column().stringAt(row.slot);
}

QVariant TOxalDataSet::imageValueAt(int position, int fieldIndex) const
{
    const TOxalBookmark row = bookmarkAt(position);
    if (!row.isValid() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    if (field(fieldIndex)->kind() == TOxalFieldKind::Lookup)
        return valueAt(position, fieldIndex);
    return field(fieldIndex)->column().imageValueAt(row.slot);
}

bool TOxalDataSet::isNullAt(int position, int fieldIndex) const
{
    return valueAt(position, fieldIndex).isNull();
}

// ---- shared rows ----

bool TOxalDataSet::isAttached() const
{
    return m_store->owner != this;
}

bool TOxalDataSet::hasCursors() const
{
    return !isAttached() && !m_store->cursors.empty();
}

// The other cursors' indexes hold the rows by their keys, which a change
// through this one may have moved: they are made again on next use.
void TOxalDataSet::shareRowChanges()
{
    if (!isAttached() && m_store->cursors.empty())
        return;
    if (m_store->owner != this)
        m_store->owner->followSharedRows();
    for (TOxalDataSet *cursor : m_store->cursors)
        if (cursor != this)
            cursor->followSharedRows();
}

void TOxalDataSet::followSharedRows()
{
    if (!isActive())
        return;
    for (auto &index : m_indexes)
        index->invalidate();
    resetRows();
}

std::size_t TOxalDataSet::memoryUsage() const
{
    std::size_t bytes = m_store->slotCapacity * (sizeof(std::uint8_t) + sizeof(int) + sizeof(quint32));
    bytes += (m_store->rows.capacity() + m_store->freeSlots.capacity() + m_store->deletedRows.capacity()) * sizeof(int);
    for (const auto &index : m_indexes)
        bytes += index->order(m_store->rows).capacity() * sizeof(int);
    for (const auto &f : m_fields) {
        const TOxalDataColumn &column = f->column();
        bytes += m_store->slotCapacity * 1;
        switch (column.storage()) {
        case TOxalDataColumn::Storage::Integer: bytes += m_store->slotCapacity * sizeof(qint64); break;
        case TOxalDataColumn::Storage::Float: bytes += m_store->slotCapacity * sizeof(double); break;
        case TOxalDataColumn::Storage::Text: bytes += m_store->slotCapacity * sizeof(QString); break;
        case TOxalDataColumn::Storage::Bytes: bytes += m_store->slotCapacity * sizeof(QByteArray); break;
        }
        for (std::size_t s = 0; s < m_store->slotCount; ++s)
            bytes += column.heapBytes(int(s));
    }
    return bytes;
}
