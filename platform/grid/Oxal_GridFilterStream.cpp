/*
 * Writes a filter to a device and reads it back, checking a stream before any of it reaches the
 * caller's filter. The criteria are first built in memory, then framed by mark, version and size
 * in front and a checksum behind. Reading goes the other way: the frame is checked first, then
 * readCriteria rebuilds the levels through readConditions and readGroups. The write and read
 * functions mirror each other field by field, so a change to one needs the same change in the
 * other and a new version number.
 */
#include "Oxal_GridFilterStream.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 filterMark = 0x4F58464C; // "OXFL"
constexpr quint16 filterVersion = 2; // 2: groups of conditions
// Upper bound for the size a stream may claim, checked before the buffer is allocated.
constexpr quint32 largestCriteria = 16 * 1024 * 1024;

// Returns false in every case, so a caller can report and leave in one statement, or use it as the
// right side of an || after a test.
bool fail(QString *error, TOxalGridText text)
{
    if (error)
        *error = Oxal_GridText(text);
    return false;
}

// Bounds the recursion of readGroups, so that a stream cannot exhaust the stack by nesting.
constexpr int deepestGroup = 64;

// Writes a count, then name, operator and values for each condition. The operator goes out as its
// enum number, so reordering the enum would change the meaning of files already written.
void writeConditions(QDataStream &out, const TOxalGridTableView &view, const TOxalGridFilter &filter)
{
    out << quint32(filter.conditions().size());
    for (const auto &condition : filter.conditions())
        out << view.column(condition.column)->name << qint32(condition.op) << condition.values;
}

// Depth first: each group writes its join, negation and conditions, then its own groups, down to a
// group whose count is 0.
void writeGroups(QDataStream &out, const TOxalGridTableView &view, const TOxalGridFilter &filter)
{
    out << quint32(filter.groups().size());
    for (const TOxalGridFilter &group : filter.groups()) {
        out << quint8(group.join()) << group.isNegated();
        writeConditions(out, view, group);
        writeGroups(out, view, group);
    }
}

// The first version's criteria, then the groups, level by level.
QByteArray criteriaOf(const TOxalGridTableView &view, const TOxalGridFilter &filter)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the encoding of the values, so that a later Qt with another default still reads and
    // writes the same bytes. The readers set the same version.
    out.setVersion(QDataStream::Qt_6_0);
    out << quint8(filter.join()) << filter.isNegated() << filter.isActive() << filter.anyRunWildcard()
        << filter.oneCharWildcard();
    writeConditions(out, view, filter);
    writeGroups(out, view, filter);
    return bytes;
}

bool readConditions(QDataStream &in, const TOxalGridTableView &view, TOxalGridFilter &filter, QString *error)
{
    quint32 count = 0;
    in >> count;
    // The count comes from the stream, so the status is tested on each turn: a huge count over
    // short data ends at the first failed read.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString name;
        qint32 op = 0;
        QVariantList values;
        in >> name >> op >> values;
        // NonBlanks is the highest operator number accepted, so an operator added after it in the
        // enum would be refused here.
        if (in.status() != QDataStream::Ok || op < 0 || op > qint32(TOxalGridFilterOperator::NonBlanks))
            return fail(error, TOxalGridText::FilterFileDamaged);
        const TOxalGridColumn *column = view.columnByName(name);
        if (!column)
            return fail(error, TOxalGridText::FilterFileUnknownColumn);
        // The name becomes this view's own column index, which may differ from the index in the
        // view that wrote the file.
        filter.addCondition(view.indexOfColumn(column), TOxalGridFilterOperator(op), values);
    }
    return in.status() == QDataStream::Ok || fail(error, TOxalGridText::FilterFileDamaged);
}

bool readGroups(QDataStream &in, const TOxalGridTableView &view, TOxalGridFilter &filter, int depth, QString *error)
{
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        quint8 join = 0;
        bool negated = false;
        in >> join >> negated;
        // The groups of the top level are read at depth 0, so groups at depths 0 to 63 are
        // accepted and one at 64 is refused.
        if (in.status() != QDataStream::Ok || join > TOxalGridFilter::Or || depth >= deepestGroup)
            return fail(error, TOxalGridText::FilterFileDamaged);
        TOxalGridFilter &group = filter.addGroup(TOxalGridFilter::Join(join), negated);
        if (!readConditions(in, view, group, error) || !readGroups(in, view, group, depth + 1, error))
            return false;
    }
    return in.status() == QDataStream::Ok || fail(error, TOxalGridText::FilterFileDamaged);
}

bool readCriteria(const TOxalGridTableView &view, const QByteArray &bytes, quint16 version, TOxalGridFilter &filter,
                  QString *error)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint8 join = 0;
    bool negated = false;
    bool active = true;
    QChar anyRun;
    QChar oneChar;
    in >> join >> negated >> active >> anyRun >> oneChar;
    if (in.status() != QDataStream::Ok || join > TOxalGridFilter::Or)
        return fail(error, TOxalGridText::FilterFileDamaged);
    filter.setJoin(TOxalGridFilter::Join(join));
    filter.setNegated(negated);
    filter.setActive(active);
    filter.setWildcards(anyRun, oneChar);
    if (!readConditions(in, view, filter, error))
        return false;
    // Version 1 ends after the top level's conditions, so looking for a group count there would
    // fail.
    if (version >= 2 && !readGroups(in, view, filter, 0, error))
        return false;
    // Bytes left over mean that the content does not match its version, even though every field
    // could be read.
    return in.atEnd() || fail(error, TOxalGridText::FilterFileDamaged);
}

} // namespace

bool Oxal_SaveGridFilter(const TOxalGridTableView &view, QIODevice &device, QString *error)
{
    return Oxal_SaveGridFilter(view, view.dataController().filter(), device, error);
}

bool Oxal_SaveGridFilter(const TOxalGridTableView &view, const TOxalGridFilter &filter, QIODevice &device,
                         QString *error)
{
    // Size and checksum frame the criteria, so these must be complete before the first byte goes
    // out. An empty filter takes 15 bytes: 7 for join, flags and wildcards and 4 for each of the
    // two counts. With 10 bytes in front and 2 behind, the file has 27.
    const QByteArray criteria = criteriaOf(view, filter);
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out << filterMark << filterVersion << quint32(criteria.size());
    out.writeRawData(criteria.constData(), int(criteria.size()));
    out << quint16(qChecksum(criteria));
    if (out.status() != QDataStream::Ok) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}

bool Oxal_ReadGridFilter(const TOxalGridTableView &view, QIODevice &device, TOxalGridFilter &filter, QString *error)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 mark = 0;
    quint16 version = 0;
    quint32 size = 0;
    in >> mark >> version >> size;
    if (in.status() != QDataStream::Ok || mark != filterMark || version == 0)
        return fail(error, TOxalGridText::FilterFileUnknown);
    // Keeps the size small enough for the int casts below as well as for the allocation.
    if (version > filterVersion || size > largestCriteria)
        return fail(error, TOxalGridText::FilterFileDamaged);
    QByteArray criteria(qsizetype(size), Qt::Uninitialized);
    quint16 checksum = 0;
    // A short read leaves the rest of the buffer uninitialized, which is why its length is tested
    // along with the checksum.
    const bool complete = in.readRawData(criteria.data(), int(size)) == int(size);
    in >> checksum;
    if (!complete || in.status() != QDataStream::Ok || checksum != qChecksum(criteria))
        return fail(error, TOxalGridText::FilterFileDamaged);
    // Reads into a local filter and assigns it only after full success, so a failure halfway
    // leaves the caller's filter untouched.
    TOxalGridFilter read;
    if (!readCriteria(view, criteria, version, read, error))
        return false;
    filter = read;
    return true;
}

bool Oxal_LoadGridFilter(TOxalGridTableView &view, QIODevice &device, QString *error)
{
    TOxalGridFilter &current = view.dataController().filter();
    // Cleared before reading: a refused stream does not touch its target, so the old conditions
    // would otherwise survive the failure. applyFilter then runs in both cases, so the view shows
    // the outcome.
    current.clear();
    const bool loaded = Oxal_ReadGridFilter(view, device, current, error);
    view.applyFilter();
    return loaded;
}
